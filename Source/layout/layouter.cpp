#include "layout/layouter.h"

#include "model/measure.h"
#include "model/mepart.h"
#include "model/notationstyle.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/scoretypes.h"
#include "model/style.h"
#include "model/voice.h"
#include "model/voicewalk.h"
#include "score.h"

#include <algorithm>


Layouter::Layouter(Score *owner, Measure *ofMeasure, QObject *parent)
    : QObject(parent),
      score(owner),
      measure(ofMeasure),
      partOrigin(owner->numParts, 0.0),
      partWidth(owner->numParts, 20.0),
      partChordsTotal(owner->numParts, 0)
{
}

void Layouter::setUpLayouter()
{
    // Sized anew: a part list that changed since the measure was made must not be overrun.
    const int parts = score->layoutPartCount();
    partOrigin.resize(parts);
    partWidth.resize(parts);
    partChordsTotal.resize(parts);
    voiceMaxChords = QList<QList<int>>(parts, QList<int>(MaxVoices, 0));
    voiceChordSizes = QList<QList<QList<int>>>(parts, QList<QList<int>>(MaxVoices));
    voiceOrigin = QList<QList<double>>(parts, QList<double>(MaxVoices, 0.0));
    voiceWidth = QList<QList<double>>(parts, QList<double>(MaxVoices, 0.0));

    // The voice slots in use of a part, as the measure holds them.
    const auto usedVoices = [this](int p) {
        QList<int> voiceSlots;
        for (int v = 0; v < MaxVoices; ++v) {
            const Voice *slot = measure->voice(p, v);
            if (slot && slot->used)
                voiceSlots.append(v);
        }
        return voiceSlots;
    };

    for (int p = 0; p < parts; ++p) {
        int sum = 0;
        for (int v : usedVoices(p)) {
            int largest = 0;
            QList<int> &sizes = voiceChordSizes[p][v];
            walkMeasureVoice(0, measure, p, v, [&largest, &sizes](int, Measure *, int, const Note *note) {
                largest = qMax(largest, note->numChordNotes);
                if (note->numChordNotes > 0 && !sizes.contains(note->numChordNotes))
                    sizes.append(note->numChordNotes);
            });
            voiceMaxChords[p][v] = largest;
            sum += largest;
        }
        partChordsTotal[p] = sum;
    }

    const Flow flow = score->page->flow();
    const double gapVoice = score->style->gapVoice;
    double origin = 0.0;
    for (int n = 0; n < parts; ++n) {
        // Part 0 stands at the top in horizontal and at the right in vertical writing.
        const int p = flow.partInSlot(n, parts);
        const Part *part = score->parts[p];
        const double fs = part->noteFontSize;
        partWidth[p] = part->partOutput
            ? fs * part->partWidthScale * part->nStaves * score->page->lineWidthScale
            : 0.0;
        partOrigin[p] = origin;
        // Voices stand in the order of the parts.
        const QList<int> voiceSlots = usedVoices(p);
        double position = origin;
        for (int slot = 0; slot < voiceSlots.size(); ++slot) {
            const int v = voiceSlots[flow.partInSlot(slot, int(voiceSlots.size()))];
            // Voices share the part's width by their largest chords.
            voiceWidth[p][v] = partChordsTotal[p] > 0
                ? partWidth[p] * voiceMaxChords[p][v] / partChordsTotal[p]
                : 0.0;
            voiceOrigin[p][v] = position;
            position += voiceWidth[p][v] + gapVoice * fs;
        }
        origin += partWidth[p];
    }
}

bool Layouter::valid(int part, int voice) const
{
    return part >= 0 && part < voiceWidth.size() && part < partOrigin.size() && voice >= 0
        && voice < MaxVoices && score->layoutPart(part);
}

double Layouter::fontSize(int part) const
{
    return score->layoutPart(part)->noteFontSize;
}

double Layouter::partCentre(int part) const
{
    return partOrigin[part] + 0.5 * partWidth[part];
}

double Layouter::voiceMiddle(int part, int voice) const
{
    return voiceOrigin[part][voice] + 0.5 * voiceWidth[part][voice];
}

double Layouter::voiceNoteScale(int part, int voice, int n) const
{
    if (!valid(part, voice))
        return 1.0;
    const double available = voiceWidth[part][voice] * score->style->measureMaxChordWidth;
    const double needed = fontSize(part) * n;
    return needed <= 0.0 || available >= needed ? 1.0 : available / needed;
}

double Layouter::voiceNoteLocation(int part, int voice, int nChord, int k, bool farEdge) const
{
    if (!valid(part, voice))
        return 0.0;
    const double fs = fontSize(part);
    const StyleTraits &style = NotationStyles::traits(score->parts[part]->notationstyle);
    const int b = style.chordsTakeVoiceRoom ? voiceMaxChords[part][voice] : nChord;
    const double s = voiceNoteScale(part, voice, nChord);
    const double gap = score->style->gapChordNote * fs;
    // Chord members stand in the order of the parts.
    const int j = score->page->flow().partInSlot(k, nChord);

    double position;
    if (s == 1.0) {
        const double block = b * fs + (b - 1) * gap;
        position = voiceMiddle(part, voice) + 0.5 * block - fs * (j + 1) - j * gap;
    } else {
        const double block = s * (b * fs + (b - 1) * gap);
        position = voiceMiddle(part, voice) + 0.5 * block - fs * s * (j + 1) - (j - 1) * gap * s;
    }
    if (farEdge)
        position += s * fs;
    return position - partCentre(part);
}

double Layouter::tozanLinesLocation(int part, int voice, const QList<Note *> &notes, int n) const
{
    const auto besideColumn = [&](const Note &note) {
        const int chordIndex = score->page->flow().partInSlot(0, note.numChordNotes);
        return voiceNoteLocation(part, voice, note.numChordNotes, chordIndex, false) + fontSize(part)
            + score->style->beamLineOffset;
    };
    const auto beamed = [&](int k) {
        const int at = notes[k]->beams[0];
        return at == BeamBegin || at == BeamContinue || at == BeamEnd;
    };
    const Note &own = *notes[n];
    if (own.grace || !beamed(n))
        return besideColumn(own);
    // The group's notes, its chord members and grace notes left out: from the note that
    // begins it to the one that ends it. A rest no beam reaches lies under the group's lines.
    const auto inGroup = [&](int k) { return !notes[k]->chord && !notes[k]->grace && (beamed(k) || !notes[k]->rest); };
    const auto goesOn = [&](int k) { return notes[k]->beams[0] == BeamBegin || notes[k]->beams[0] == BeamContinue; };
    int first = n;
    for (int k = n - 1; k >= 0 && notes[first]->beams[0] != BeamBegin; --k) {
        if (!inGroup(k))
            continue;
        if (!goesOn(k))
            break;
        first = k;
    }
    double location = besideColumn(own);
    for (int k = first; k < notes.size(); ++k) {
        if (!inGroup(k))
            continue;
        // A begin ends the group before it.
        if (k > n && notes[k]->beams[0] == BeamBegin)
            break;
        if (!notes[k]->rest)
            location = std::max(location, besideColumn(*notes[k]));
        if (k >= n && !goesOn(k))
            break;
    }
    return location;
}

double Layouter::voiceBeamLocation(int part, int voice, bool side) const
{
    if (!valid(part, voice))
        return 0.0;
    const QList<int> &sizes = voiceChordSizes[part][voice];
    if (sizes.isEmpty())
        return voiceMiddle(part, voice) - partCentre(part);
    // The ends of the block the voice's chords take, where their notes are set: a chord shrunk
    // to its voice's width ends where its outer notes do, not where a block of full size
    // would, and a smaller chord set at full size in the largest one's slots may end past it.
    const Flow flow = score->page->flow();
    const auto end = [&](int n) {
        return side ? voiceNoteLocation(part, voice, n, flow.partInSlot(0, n), true)
                    : voiceNoteLocation(part, voice, n, flow.partInSlot(n - 1, n), false);
    };
    double reach = end(sizes.first());
    for (const int n : sizes)
        reach = side ? std::max(reach, end(n)) : std::min(reach, end(n));
    return reach;
}

std::pair<double, double> Layouter::kinkoDotSpan(int part, int voice, bool right) const
{
    // The right-hand side of the column faces the first part: above the notes in horizontal
    // writing, to their right down the page. Those on the near side stand in by their depth,
    // so that both sides keep the same gap.
    const bool high = right == (score->page->flow().acrossSign() < 0.0);
    const double fs = fontSize(part);
    const double from = voiceBeamLocation(part, voice, high) + (high ? KinkoDotGap : -(KinkoDotGap + KinkoDotDepth)) * fs;
    return {from, from + KinkoDotDepth * fs};
}

double Layouter::kinkoFirstLine(int part, int voice) const
{
    if (!valid(part, voice))
        return 0.0;
    // The beam-line offset beyond the far side of the voice's block and the time dots there,
    // or a small gap where the style gives none, so that the line runs beside the kana and
    // their dots, not through them.
    const double fs = fontSize(part);
    const double offset = score->style->beamLineOffset;
    const double gap = offset > 0.0 ? offset : 0.1 * fs;
    return voiceBeamLocation(part, voice, true) + (KinkoDotGap + KinkoDotDepth) * fs + gap;
}

double Layouter::kinkoLine(int part, int voice, int n) const
{
    return kinkoFirstLine(part, voice) + n * score->style->beamLineSpacing * fontSize(part) * 0.2;
}

std::pair<double, double> Layouter::kinkoBundleSpan(int part, int voice, int count) const
{
    const double halfPen = rhythmLineHalfPen(part);
    return {kinkoLine(part, voice, 0) - halfPen, kinkoLine(part, voice, count - 1) + halfPen};
}

double Layouter::rhythmLineHalfPen(int part) const
{
    // The pen is set in pixels, as the beams draw it.
    return 0.5 * score->style->beamLineWidth * fontSize(part) * 0.2 / score->page->pixelPerMillimeter;
}

double Layouter::noteLocationShamisenBunka(int part, int stringNo, ShamisenBunkaLocType type) const
{
    if (!valid(part, 0))
        return 0.0;
    const double fs = fontSize(part);
    const double s = voiceNoteScale(part, 0, 3);
    const int j = score->page->flow().partInSlot(stringNo, 3);
    const double block = s == 1.0 ? 3 * fs : voiceWidth[part][0] * score->style->measureMaxChordWidth;
    const double farEnd = voiceMiddle(part, 0) + 0.5 * block;
    double a = 0.0;
    if (type == LaneLowEdge)
        a = s == 1.0 ? 1.0 : 1.25;
    else if (type == LaneCenter)
        a = 0.5;
    return farEnd - fs * s * (j + a) - partCentre(part);
}

int Layouter::voiceNoteLyricNumber(int part, int voice, int nChords, int k, bool reversed) const
{
    if (!valid(part, voice))
        return 0;
    const QList<int> &chords = voiceMaxChords[part];
    if (!reversed) {
        int sum = 0;
        for (int u = 0; u < voice; ++u)
            sum += chords[u];
        return sum + voice + nChords - k;
    }
    int sum = 0;
    for (int u = MaxVoices - 1; u > voice; --u)
        sum += chords[u];
    const int voiceSlots = MaxVoices - 1 - voice;
    return sum + voiceSlots - voice + k + 1;
}
