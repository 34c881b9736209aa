/*
 * Draws notes and rests by their written value: rests as quarter-rest glyphs with dots, held notes
 * as bars spread over their duration followed by dots. For a rest, RestMarks first works out a
 * list of marks without touching the scene, and addRestTimeValue then turns that list into items.
 * Alongside the items, the note's glyph string is built up by appending tags, so the steps that
 * assign the string must run before those that append to it.
 */
#include "score.h"

#include "layout/layouter.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notationstyle.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/glyphs/notetranslation.h"

#include <algorithm>
#include <functional>

namespace {

// No note or rest draws more marks than this: a hostile count must not hang the build.
constexpr int maxMarks = 128;

// A timed mark of a rest or note: its glyph, frame and scale types and time.
struct Mark
{
    QString name;
    int frameType;
    int scaleType;
    int time;
};

// Cuts a count of marks to the cap, with a log line when it had to.
int cappedCount(Score &score, int count, const QString &what)
{
    // A negative count becomes 0 without a log line, so callers can pass counts from the file
    // directly.
    if (count <= maxMarks)
        return std::max(count, 0);
    score.appendLog(QStringLiteral("%1: %2 marks, only the first %3 drawn\n").arg(what).arg(count).arg(maxMarks));
    return maxMarks;
}

// Integer division that counts a zero divisor as no time at all.
int divided(int value, int divisor)
{
    return divisor != 0 ? value / divisor : 0;
}

// The marks of a rest and the count its glyph tag names.
class RestMarks
{
public:
    // Keeps references to the score, measure and rest, so it must not outlive them. Nothing is
    // computed until build() is called.
    RestMarks(Score &owner, const Measure *ofMeasure, int ofPart, const Note *rest, int time, bool isHorizontal)
        : score(owner), measure(ofMeasure), part(ofPart), note(rest), t(time), d(rest->duration),
          horizontal(isHorizontal)
    {
    }

    void build();

    // Runs parallel to dotsAfter. Both grow only through add(), which keeps their lengths equal,
    // and addRestTimeValue relies on that when it uses one index for both.
    QList<Mark> marks;
    // The dots that follow a timed mark, by the index of that mark.
    QList<int> dotsAfter;
    // Stays 0 for measures counted in eighths and for a whole-measure rest without beats;
    // addRestTimeValue then writes no rest tag.
    int count = 0;
    // Changes the frame, scale and item kind of the dots when the marks are drawn.
    bool wholeMeasure = false;

private:
    void add(const QString &name, int frameType, int scaleType, int time, int dots = 0)
    {
        marks.append({name, frameType, scaleType, time});
        dotsAfter.append(dots);
    }
    void measureRest();
    void run(int n, int type, int scaleType, const std::function<int(int)> &at);

    Score &score;
    const Measure *measure;
    int part;
    const Note *note;
    int t;
    int d;
    bool horizontal;
};

void RestMarks::run(int n, int type, int scaleType, const std::function<int(int)> &at)
{
    // Capped here too, so `at` is called with indexes below the limit even when the caller passes
    // its raw count.
    n = cappedCount(score, n, QStringLiteral("Rest marks"));
    for (int i = 0; i < n; ++i)
        add(QStringLiteral("QuarterRest"), type, scaleType, at(i));
}

void RestMarks::measureRest()
{
    wholeMeasure = true;
    const int beats = measure->beats;
    const int bt = measure->beat_type;
    const QString quarter = QStringLiteral("QuarterRest");
    if (bt == 4) {
        count = cappedCount(score, beats, QStringLiteral("Rest marks"));
        // The step uses the real number of beats, so a cut run keeps its spacing. With 3 beats and
        // d = 12 the marks stand at t, t + 4 and t + 8.
        run(beats, 4, 4, [&](int i) { return t + i * divided(d, beats); });
    } else if (bt == 2) {
        count = cappedCount(score, 2 * beats, QStringLiteral("Rest marks"));
        run(2 * beats, 4, 4, [&](int i) { return t + i * divided(d, 2 * beats); });
    } else if (bt == 8 && beats % 3 == 0) {
        const int n = cappedCount(score, beats / 3, QStringLiteral("Rest marks"));
        for (int i = 0; i < n; ++i)
            add(quarter, 8, 8, t + 3 * i * divided(d, beats), 1);
    } else if (bt == 8) {
        // Eighths are taken in pairs: 5/8 with d = 10 gives marks at t and t + 4, and the second
        // gets a dot for the fifth eighth. A measure of a single eighth makes no pair, so the list
        // is empty and last() must not be called on it.
        run(beats / 2, 8, 8, [&](int i) { return t + 2 * i * divided(d, beats); });
        // An odd count leaves an eighth that the quarter marks do not cover.
        if (beats % 2 != 0 && !marks.isEmpty())
            dotsAfter.last() = 1;
    } else {
        count = 1;
        add(Flow(horizontal).glyphName(QStringLiteral("WholeRest")), 0, 0, t);
    }
}

void RestMarks::build()
{
    const QString quarter = QStringLiteral("QuarterRest");
    switch (note->type) {
    case 0:
        // A measure without beats leaves the list empty, and nothing is drawn for the rest.
        if (measure->beats > 0)
            measureRest();
        break;
    case 1: {
        // One mark for each counted beat: d = 16 over 4 divisions gives 4 marks at t, t + 4, t + 8
        // and t + 12. The divisor must not be zero. Unlike the measure rests, the step uses the
        // capped count, so a cut run still spans the whole rest.
        const int n = d / measure->countedDivisions(part);
        count = cappedCount(score, n, QStringLiteral("Rest marks"));
        run(n, 4, 1, [&](int i) { return t + i * divided(d, count); });
        break;
    }
    case 2: {
        // A half rest is two quarters and a dotted one three. Other dot counts are drawn like the
        // plain half.
        const int n = note->dots == 1 ? 3 : 2;
        count = n;
        run(n, 4, 2, [&](int i) { return t + i * (d / n); });
        break;
    }
    case 4:
    case 8:
    case 16:
    case 32:
    case 64:
    case 128:
        // From a quarter down, the rest is one glyph whose frame and scale carry its value, and
        // dots stay dots instead of becoming timed marks.
        count = 1;
        add(quarter, note->type, note->type, t,
            cappedCount(score, note->dots, QStringLiteral("Rest dots")));
        break;
    default:
        break;
    }
}

} // namespace

// Returns an empty list for anything but a main note, including a rest or an index out of range.
// The measure itself must not be null, as it is used before any test.
QStringList Score::addNoteTranslateTimeValue(Measure *measure, int part, int voice, int noteNo,
                                             int time, QStringList prevNames)
{
    Voice *slot = measure->voice(part, voice);
    if (!slot || noteNo < 0 || noteNo >= slot->notes.size())
        return {};
    Note *note = slot->notes[noteNo];
    const int tremolo = drawnTremolo(slot, noteNo);
    const auto last = [&] { return lastItemIndex(measure, part, voice); };
    // Points both indexes at the newest item. It is repeated after the drawing steps below because
    // each of them can move the end of the note.
    const auto closeNote = [&](Note *which) { which->mainNoteItem = which->lastNoteItem = last(); };
    QStringList result;
    note->noteGlyph.clear();
    if (note->rest) {
        addRestTimeValue(measure, part, voice, note, time);
        closeNote(note);
    } else {
        // The stop of a two-note tremolo was drawn with its start.
        if (tremolo != TremoloStop && note->grace) {
            addGraceNote(measure, part, voice, note, time);
            closeNote(note);
            note->noteGlyph = note->noteName;
        } else if (tremolo != TremoloStop) {
            result = addNoteWithChord(measure, part, voice, noteNo, time, prevNames);
            closeNote(note);
        }
        if (note->arpeggio) {
            addNoteTranslateArpeggio(measure, part, voice, note, time);
            note->lastNoteItem = last();
        }
        // value() gives a null pointer past the end of the list, so the last note of a voice
        // simply has no partner.
        Note *partner = slot->notes.value(noteNo + 1);
        // The partner is drawn at the start note's time. Both notes are then closed on the same
        // item, so the start note's range includes its partner.
        if (tremolo == TremoloStart && partner && partner->tremoloType == TremoloStop) {
            addGraceNote(measure, part, voice, partner, time);
            partner->topNoteItem = partner->firstNoteItem = last();
            closeNote(partner);
            closeNote(note);
            // Replaces the string, so it has to come before the extensions, which append their
            // tags to it.
            note->noteGlyph = note->noteName + QStringLiteral(":Tremolo");
        } else if (tremolo == TremoloStop) {
            note->noteGlyph = note->noteName;
        } else if (tremolo == TremoloSingle) {
            note->noteGlyph = note->noteName + QStringLiteral(":Tremolo");
        }
        if (!note->noteName.startsWith(QLatin1String("Repeat")) && tremolo != TremoloStop) {
            addNoteExtensionsTimeValue(note, measure, part, voice, time);
            closeNote(note);
        }
    }
    // These two tags close the string. A half note X with a single tremolo, a Kan mark and a tie
    // stop reads X:Tremolo:NBar1:Kan:TieStop.
    if (note->octaveInstruction == QLatin1String("Kan")
        || note->octaveInstruction == QLatin1String("Otsu"))
        note->noteGlyph += QLatin1Char(':') + note->octaveInstruction;
    if (note->tie == SpanStop || note->tie == SpanStopAndStart)
        note->noteGlyph += QStringLiteral(":TieStop");
    return result;
}

void Score::addRestTimeValue(Measure *measure, int part, int voice, Note *note, int time)
{
    if (measure->multiMeasureRests >= 2)
        return;
    const Voice *slot = measure->voice(part, voice);
    const int noteIndex = int(slot->notes.indexOf(note));
    const Part *partObj = parts[part];
    const Layouter *layouter = measure->layouter;
    RestMarks rest(*this, measure, part, note, time, page->flow().horizontal());
    rest.build();
    // In the ShamisenBunka style a rest is placed as on string 1; other styles use the normal
    // place of a single note in the voice.
    const double shift = partObj->notationstyle == ShamisenBunka
        ? layouter->noteLocationShamisenBunka(part, 1, LaneLowEdge)
        : singleNoteLocation(measure, part, voice);
    const double scaleSub = layouter->voiceNoteScale(part, voice, 1);
    const bool flute = NotationStyles::traits(partObj->notationstyle).fingeringCharts;
    const ItemKind dotKind = flute && !rest.wholeMeasure ? KindDot : KindPlain;
    for (int i = 0; i < rest.marks.size(); ++i) {
        const Mark &mark = rest.marks[i];
        QGraphicsItem *glyph = measure->addNoteItem3(part, voice, mark.name, mark.frameType, false,
                                                     AlignTime, false, KindPlain, shift, mark.time,
                                                     noteThinnerRatioPart(part, mark.scaleType),
                                                     scaleSub);
        // The first glyph alone is tied to the rest in the model; the later marks carry no note
        // data.
        if (i == 0)
            tagNoteGlyph(*this, glyph, measure, part, voice, noteIndex);
        const int dotFrame = rest.wholeMeasure ? 8 : 32;
        const int dotScale = rest.wholeMeasure ? 0 : mark.scaleType;
        // Dots are aligned after the previous item and pass -1 instead of a time, so they must be
        // added right after the mark they belong to.
        for (int k = 0; k < rest.dotsAfter[i]; ++k)
            measure->addNoteItem3(part, voice, QStringLiteral("Dot"), dotFrame, true,
                                  AlignAfterPrevious, false, dotKind, shift, -1,
                                  noteThinnerRatioPart(part, dotScale), scaleSub);
    }
    const MePart *contents = measure->meParts.value(part);
    const bool wholeRestVoice = contents && contents->wholeMeasureRest.value(voice);
    // A voice that holds a whole-measure rest gets the tag only if its part asks for such rests to
    // be output. The number in the tag counts the glyphs after the first: four marks give
    // QuarterRestKinko:Rest3.
    if ((!wholeRestVoice || partObj->wholeRestOutput) && rest.count > 0)
        note->noteGlyph = rest.count == 1
            ? QStringLiteral("QuarterRestKinko")
            : QStringLiteral("QuarterRestKinko:Rest%1").arg(rest.count - 1);
}

void Score::addNoteExtensionsTimeValue(Note *note, Measure *measure, int part, int voice, int time)
{
    // The other members of a chord draw nothing here, which keeps the bars and dots from being
    // repeated for each of them.
    if (note->chord)
        return;
    int bars = 0;
    int dots = 0;
    if (note->type == 1 && note->dots <= 2) {
        // A whole note with 0, 1 or 2 dots lasts 4, 6 or 7 quarters, and the note itself stands
        // for the first, which leaves 3, 5 or 6 bars.
        bars = QList<int> {3, 5, 6}[note->dots];
    } else if (note->type == 2 && note->dots <= 2) {
        // A half note leaves one further quarter, a dotted one two. The second dot is worth only
        // an eighth, so it is drawn as a dot after the two bars.
        bars = note->dots == 0 ? 1 : 2;
        dots = note->dots == 2 ? 1 : 0;
    } else if (note->type >= 4) {
        dots = cappedCount(*this, note->dots, QStringLiteral("Note dots"));
    } else {
        return;
    }
    const Part *partObj = parts[part];
    const Layouter *layouter = measure->layouter;
    const double shift = partObj->notationstyle == ShamisenBunka
        ? layouter->noteLocationShamisenBunka(part, stringNumber(note->noteName), LaneLowEdge)
        : singleNoteLocation(measure, part, voice);
    const double scaleSub = layouter->voiceNoteScale(part, voice, 1);
    const double scaleMain = noteThinnerRatioPart(part, note->type);
    // The partner of a tremolo pair gets no bars of its own, so those of the start note spread
    // over both durations.
    const int span = note->tremoloType == TremoloStart ? 2 * note->duration : note->duration;
    const QString bar = page->flow().glyphName(QStringLiteral("QuarterBar"));
    // The bars split the span into bars + 1 equal parts: with a span of 16 and 3 bars they stand
    // at time + 4, + 8 and + 12.
    for (int k = 0; k < bars; ++k)
        measure->addNoteItem3(part, voice, bar, 4, false, AlignTime, false, KindPlain, shift,
                              time + (k + 1) * span / (bars + 1), scaleMain, scaleSub);
    const bool flute = NotationStyles::traits(partObj->notationstyle).fingeringCharts;
    // Follows the bars because a dot attaches to the item before it: the last bar if there is one,
    // otherwise the note.
    for (int k = 0; k < dots; ++k)
        measure->addNoteItem3(part, voice, QStringLiteral("Dot"), 32, true, AlignAfterPrevious,
                              false, flute ? KindDot : KindPlain, shift, -1, scaleMain, scaleSub);
    if (bars > 0)
        note->noteGlyph += QStringLiteral(":NBar%1").arg(bars);
    if (dots > 0)
        note->noteGlyph += QStringLiteral(":Dot%1").arg(dots);
}
