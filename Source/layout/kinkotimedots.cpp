#include "layout/kinkotimedots.h"

#include "layout/layouter.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notationstyle.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "score.h"

#include <algorithm>

namespace {

// The sum of the durations of the tuplet that starts at note `n`, through its stop note.
qint64 tupletDuration(const QList<Note *> &notes, int n)
{
    qint64 sum = 0;
    for (int i = n; i < notes.size(); ++i) {
        sum += notes[i]->duration;
        if (notes[i]->tuplet[0] == 2)
            break;
    }
    return sum;
}

// How far apart a note's dots stand along, in note-font sizes: as close as its glyph is thin.
double dotSpacing(const Score &score, int part, const Note &note)
{
    return note.tremoloType == 1 ? score.noteThinnerRatioLevel(part, note.normalNote)
                                 : score.noteThinnerRatioPart(part, note.type);
}

} // namespace

QList<KinkoTimeDots> kinkoTimeDots(const QList<Note *> &notes, int eighth)
{
    QList<KinkoTimeDots> marks;
    if (eighth <= 0)
        return marks;
    // Counted in 64 bits: durations read from a file may be far beyond a measure.
    qint64 clock = 0;
    qint64 time = 0;
    // The last note that is not a grace note, by its index.
    int prev = -1;
    for (int i = 0; i < notes.size(); ++i) {
        const Note *note = notes[i];
        if (note->chord)
            continue;
        qint64 d = note->duration;
        if (note->tremoloType == 1)
            d *= 2;
        else if (note->tremoloType == 2)
            d = 0;
        if (!note->grace && note->tremoloType != 2) {
            if (clock * eighth < time && prev >= 0) {
                marks.append({notes[prev], notes[prev + 1], clock % 2 == 0, 0, 0});
                ++clock;
            }
            if (time % eighth == 0) {
                const bool right = clock % 2 == 0;
                const qint64 n = 2 * d / eighth;
                if (note->tuplet[0] == 1) {
                    const qint64 tuplet = 2 * tupletDuration(notes, i) / eighth;
                    marks.append({note, nullptr, right, tuplet / 2, tuplet % 2});
                    clock += tuplet;
                } else if (n < 1) {
                    marks.append({note, nullptr, right, 0, 1});
                    clock += 1;
                } else {
                    const qint64 black = n % 2;
                    marks.append({note, nullptr, right, n / 2, black});
                    // An even count started off the beat ends one eighth short of the clock.
                    clock += right || black == 1 ? n : n - 1;
                }
            }
        }
        time += 2 * d;
        if (!note->grace)
            prev = i;
    }
    return marks;
}

bool drawsKinkoTimeDots(const Score &score, const Measure &measure, int p, int v)
{
    const Part *part = score.parts.value(p);
    const MePart *contents = measure.meParts.value(p);
    if (!part || !contents || !measure.voice(p, v) || !part->partOutput || !part->noteOutput
        || NotationStyles::traits(part->notationstyle).beams != BeamsKinkoTrad)
        return false;
    // A measure repeat, a run of rests and a whole rest the part hides draw no notes to count.
    if (measure.partMeasureRepeat.value(p) || measure.multiMeasureRestsJS >= 2 || contents->restOnlyLine)
        return false;
    return !(contents->wholeMeasureRest.value(v) && !part->wholeRestOutput);
}

QList<KinkoDotGlyph> kinkoDotGlyphs(const Score &score, const Measure &measure, int p, int v,
                                    const KinkoGlyphPlace &placeOf)
{
    QList<KinkoDotGlyph> glyphs;
    if (!drawsKinkoTimeDots(score, measure, p, v))
        return glyphs;
    const double fs = score.parts[p]->noteFontSize;
    for (const KinkoTimeDots &mark : kinkoTimeDots(measure.voice(p, v)->notes, measure.partDivisions(p))) {
        const double across = measure.layouter->kinkoDotSpan(p, v, mark.right).first;
        const auto top = placeOf(mark.note->topNoteItem);
        if (mark.betweenNotes()) {
            // Halfway between the end of the note before and the start of the next.
            const auto next = placeOf(mark.next->topNoteItem);
            if (!top || !next)
                continue;
            const double after = top->first + 0.7 * top->second;
            glyphs.append({mark.note, mark.right ? QStringLiteral("DotCircle") : QStringLiteral("DotTri"),
                           after + ((next->first - after) - 0.1 * fs) * 0.5, across, 0.5 * (top->first + next->first)});
            continue;
        }
        // A note without placed glyphs has nothing to set its dots against.
        const auto main = placeOf(mark.note->mainNoteItem);
        if (!top || !main)
            continue;
        const qint64 white = std::min<qint64>(mark.white, KinkoMostDots);
        const qint64 count = white + std::min<qint64>(mark.black, KinkoMostDots - white);
        const double spacing = dotSpacing(score, p, *mark.note);
        for (int k = 0; k < count; ++k)
            glyphs.append({mark.note, k < white ? QStringLiteral("DotWhite") : QStringLiteral("DotBlack"),
                           top->first + 0.5 * main->second - 0.2 * fs + 0.35 * k * spacing * fs, across, top->first});
    }
    return glyphs;
}

QList<KinkoDotGlyph> placedKinkoDots(const Score &score, const Measure &measure, int p, int v)
{
    const Flow flow = score.page->flow();
    QList<KinkoDotGlyph> glyphs = kinkoDotGlyphs(score, measure, p, v, [&](int item) {
        return measure.alignItemExists(p, v, item)
            ? std::optional(std::pair(flow.along(measure.getItemFinalPosFrame(p, v, item)),
                                      flow.along(measure.getItemSize(p, v, item))))
            : std::nullopt;
    });
    const double centre = measure.partCenter(p);
    for (KinkoDotGlyph &glyph : glyphs)
        glyph.across += centre;
    return glyphs;
}
