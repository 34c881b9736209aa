/*
 * Places the rest glyphs and held-sound marks of one note at fractions of its duration, so that a
 * long value shows where later beats fall. addNoteTranslateTimeFrame takes one note of a voice,
 * draws it or its rest, then its arpeggio, tremolo partner and marks, and records the item indexes
 * after these steps. The marks come from a short-lived TimeFrameGlyphs, which tests the start time
 * against the beat grid to choose glyphs and times. Indexes are read back from the measure's item
 * list, so a step that adds items must come before the index that covers them.
 */
#include "score.h"

#include "layout/layouter.h"
#include "model/measure.h"
#include "model/note.h"
#include "model/page.h"
#include "model/style.h"
#include "model/voice.h"
#include "scene/glyphs/notetranslation.h"

#include <QGraphicsItem>

#include <algorithm>
#include <limits>

namespace {

// No note draws more rest or continuation marks than this, whatever its numbers say.
constexpr int MaxMarks = 128;

// A frame test at a fraction of the beat: a divisor of 0 (too few divisions) is never met.
bool onGrid(qint64 time, int divisor)
{
    // The divisor test comes first because a remainder by zero is undefined. With 3 divisions, dv
    // / 4 is 0 and the answer is false for any time.
    return divisor > 0 && time % divisor == 0;
}

// Times are worked out in 64 bits, so that no duration read from a file overflows them, and
// handed on clamped to the int range.
int clampedTime(qint64 time)
{
    // The clamp has to run in 64 bits before the cast, since a narrowing cast of a larger value
    // would not keep the nearest int.
    return int(std::clamp<qint64>(time, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

// The glyphs of one rest or note of the Ikuta styles, each placed by its own time in the measure.
class TimeFrameGlyphs
{
public:
    // Dereferences both pointers while initialising, so callers check them first. The duration
    // goes into a 64-bit field, which makes products such as 6 * D further down 64-bit as well.
    TimeFrameGlyphs(Score &owner, Measure *glyphMeasure, int partIndex, int voiceIndex,
                    Note *glyphNote, int time)
        : score(owner), measure(glyphMeasure), part(partIndex), voice(voiceIndex),
          note(glyphNote), t(time), d(glyphNote->duration), dv(glyphMeasure->partDivisions(partIndex)),
          bt(glyphMeasure->beat_type)
    {
    }

    void rest();
    void extensions();

private:
    // One glyph: its name, its frame type, its scale type and its time.
    QGraphicsItem *add(const QString &name, int frame, int scaleType, qint64 time,
                       int crossNotes);
    // Draws a rest glyph that selects its note. The glyphs that follow it in a run go through
    // add() and carry no note data.
    void restMark(const QString &name, int frame, int scaleType, qint64 time);
    // `count` rest glyphs spread evenly over the rest, of which the first one stands for it.
    void restRun(const QString &name, qint64 count, int frame, int scaleType, qint64 step);
    void mark(const QString &name, int frame, int scaleType, qint64 time)
    {
        add(name, frame, scaleType, time, 1);
    }
    // With dv = 4, time 4 is on the beat, 2 on the half and 1 on the quarter. When dv is even, a
    // time on the beat also passes the half test, so the methods below ask for the coarser grid
    // first.
    bool onBeat() const { return onGrid(t, dv); }
    bool onHalf() const { return onGrid(t, dv / 2); }
    bool onQuarter() const { return onGrid(t, dv / 4); }
    bool onEighth() const { return onGrid(t, dv / 8); }
    int capped(qint64 count) const;
    void wholeNote(qint64 D);
    void halfNote(qint64 D);
    void quarterNote(qint64 D);
    void eighthNote();

    Score &score;
    Measure *measure;
    int part;
    int voice;
    Note *note;
    qint64 t;
    qint64 d;
    int dv;
    int bt;
};

// Common exit for rests and marks, which keeps part, voice, location and clamping the same for
// both. The scale type selects the thinning ratio and may differ from the frame type: an 8th rest
// in an off-beat quarter has frame 4 and scale 8.
QGraphicsItem *TimeFrameGlyphs::add(const QString &name, int frame, int scaleType, qint64 time,
                                    int crossNotes)
{
    Layouter *layouter = measure->layouter;
    return measure->addNoteItem3(part, voice, name, frame, false, AlignTime, false, KindPlain,
                                 layouter->voiceNoteLocation(part, voice, 1, 0, false),
                                 clampedTime(time), score.noteThinnerRatioPart(part, scaleType),
                                 layouter->voiceNoteScale(part, voice, crossNotes));
}

void TimeFrameGlyphs::restMark(const QString &name, int frame, int scaleType, qint64 time)
{
    QGraphicsItem *glyph = add(name, frame, scaleType, time, note->numChordNotes);
    if (!glyph)
        return;
    // Clicking the rest's glyph leads back to the rest.
    glyph->setFlag(QGraphicsItem::ItemIsSelectable);
    // The voice is used unchecked here; addRestTimeFrame has already made sure that it exists.
    const Voice *slot = measure->voice(part, voice);
    Score::setItemDataNote(glyph, measureIndex(score.measures, measure), part, voice,
                           int(slot->notes.indexOf(note)));
}

// The step comes from the caller's full count, so a run that is cut keeps its spacing and loses
// its tail. With count 3 and step 4 the glyphs stand at t, t + 4 and t + 8.
void TimeFrameGlyphs::restRun(const QString &name, qint64 count, int frame, int scaleType,
                              qint64 step)
{
    const int n = capped(count);
    for (int i = 0; i < n; ++i) {
        if (i == 0)
            restMark(name, frame, scaleType, t);
        else
            add(name, frame, scaleType, t + i * step, note->numChordNotes);
    }
}

// Negative counts become 0, so a loop over the result does nothing. Only a count above the limit
// writes to the log.
int TimeFrameGlyphs::capped(qint64 count) const
{
    if (count <= MaxMarks)
        return int(std::max<qint64>(count, 0));
    score.appendLog(QStringLiteral("Rest or extension marks cut to %1 (Measure: %2)\n")
                        .arg(MaxMarks)
                        .arg(measureIndex(score.measures, measure)));
    return MaxMarks;
}

void TimeFrameGlyphs::rest()
{
    // A rest run that the file counts is drawn as one multi-measure rest by the scene build.
    if (measure->multiMeasureRests >= 2)
        return;
    const qint64 beats = measure->beats;
    switch (note->type) {
    case 0:
        if (bt == 4 || bt == 2 || bt == 8) {
            // A half-note beat is shown as two quarter rests: 2 beats give 4 glyphs, each d / 4
            // apart.
            const qint64 count = bt == 2 ? 2 * beats : beats;
            // Also protects the division d / count below from a zero beat count.
            if (count <= 0)
                return;
            const bool eighths = bt == 8;
            restRun(eighths ? QStringLiteral("8thRest") : QStringLiteral("QuarterRest"), count,
                    eighths ? 8 : 4, eighths ? 8 : 4, d / count);
        } else {
            restMark(QStringLiteral("WholeRest") + score.page->flow().glyphSuffix(), 0, 0, t);
        }
        return;
    case 1:
        restRun(QStringLiteral("QuarterRest"), 4, 4, 1, d / 4);
        return;
    case 2:
        if (note->dots == 1)
            restRun(QStringLiteral("QuarterRest"), 3, 4, 2, d / 3);
        else
            restRun(QStringLiteral("QuarterRest"), 2, 4, 2, d / 2);
        return;
    case 4:
        // A quarter rest on the beat is one glyph, and its dot becomes an 8th rest at two thirds:
        // with d = 6 it stands at t + 4. Off the beat in a quarter-note meter the rest is split
        // into two 8ths, so that the second one falls on the beat: with dv = 4, t = 2 and d = 4
        // they stand at 2 and 4.
        if (onBeat()) {
            restMark(QStringLiteral("QuarterRest"), 4, 4, t);
            if (note->dots == 1)
                restMark(QStringLiteral("8thRest"), 8, 8, t + 2 * d / 3);
        } else if (onHalf() && bt == 4) {
            restMark(QStringLiteral("8thRest"), 4, 8, t);
            restMark(QStringLiteral("8thRest"), 4, 8, t + d / 2);
        } else {
            restMark(QStringLiteral("QuarterRest"), 4, 4, t);
        }
        return;
    case 8:
        // The dot becomes a 16th rest where the undotted part ends: with d = 3 that is t + 2.
        restMark(QStringLiteral("8thRest"), 8, 8, t);
        if (note->dots == 1)
            restMark(QStringLiteral("16thRest"), 16, 16, t + 2 * d / 3);
        return;
    case 16:
        restMark(QStringLiteral("16thRest"), 16, 16, t);
        return;
    case 32:
        restMark(QStringLiteral("32ndRest"), 32, 32, t);
        return;
    case 64:
        restMark(QStringLiteral("64thRest"), 64, 64, t);
        return;
    default:
        return;
    }
}

void TimeFrameGlyphs::extensions()
{
    // A tremolo pair shares one span, held by its start note.
    const qint64 span = note->tremoloType == TremoloStart ? 2 * d : d;
    switch (note->type) {
    case 1:
        wholeNote(span);
        return;
    case 2:
        halfNote(span);
        return;
    case 4:
        quarterNote(span);
        return;
    case 8:
        eighthNote();
        return;
    default:
        // Shorter values get a mark only for a single dot: with dv = 8 and d = 3 at time 0 it
        // stands at 2, where the undotted part ends.
        if (note->dots == 1 && onQuarter())
            mark(QStringLiteral("32ndExtension"), 32, 32, t + 2 * d / 3);
        return;
    }
}

// One mark for each further beat, the note itself standing for the first. With D = 16 and dv = 4,
// n is 3 and the marks fall at t + 4, t + 8 and t + 12. Dividing by n + 1 spreads a capped count
// over the whole span, and multiplying before dividing keeps rounding errors from adding up. A
// span shorter than a beat gives -1, which capped() turns into no marks.
void TimeFrameGlyphs::wholeNote(qint64 D)
{
    if (dv <= 0)
        return;
    const int n = capped(D / dv - 1);
    for (int k = 0; k < n; ++k)
        mark(QStringLiteral("QuarterExtension"), 4, 4, t + (k + 1) * D / (n + 1));
}

void TimeFrameGlyphs::halfNote(qint64 D)
{
    const QString quarter = QStringLiteral("QuarterExtension");
    const bool simple = bt == 4 || bt == 2;
    switch (note->dots) {
    case 0:
        // On the beat one mark at the middle is enough. Starting half a beat late, the sound
        // crosses two beats: with dv = 4, t = 2 and D = 8 the marks stand at 4 and 8, the second
        // as an 8th because only half a beat is left.
        if (simple && onBeat()) {
            mark(quarter, 4, 4, t + D / 2);
        } else if (simple && onHalf()) {
            mark(quarter, 4, 4, t + D / 4);
            mark(QStringLiteral("8thExtension"), 8, 8, t + 3 * D / 4);
        }
        return;
    case 1:
        // The thirds of a dotted half are its quarters. In eighth-note meters the pulse is a
        // dotted quarter, dv / 2 * 3, so with dv = 4 a note starting on a multiple of 6 with D =
        // 12 gets a single mark at t + 6.
        if (simple) {
            mark(quarter, 4, 4, t + D / 3);
            mark(quarter, 4, 4, t + 2 * D / 3);
        } else if (bt == 8 && onGrid(t, dv / 2 * 3)) {
            mark(quarter, 4, 4, t + D / 2);
        }
        return;
    case 2:
        if (!simple) {
            score.appendLog(Score::tr("addNoteExtensionsTimeFrame Error not processed note type "
                                      "(Measure: %1)")
                                .arg(measureIndex(score.measures, measure)) + QLatin1Char('\n'));
        } else if (onBeat()) {
            mark(quarter, 4, 4, t + 2 * D / 7);
            mark(quarter, 4, 4, t + 4 * D / 7);
            mark(QStringLiteral("8thExtension"), 4, 8, t + 6 * D / 7);
        } else if (onHalf()) {
            mark(quarter, 4, 4, t + D / 7);
            mark(quarter, 4, 4, t + 3 * D / 7);
            mark(quarter, 4, 4, t + 5 * D / 7);
        }
        return;
    default:
        return;
    }
}

void TimeFrameGlyphs::quarterNote(qint64 D)
{
    const QString quarter = QStringLiteral("QuarterExtension");
    const QString eighth = QStringLiteral("8thExtension");
    const QString sixteenth = QStringLiteral("16thExtension");
    switch (note->dots) {
    case 0:
        // An undotted quarter needs a mark only when it is held across a beat: with dv = 4, t = 2
        // and D = 4 it stands at 4. The style can switch this one off, while the marks of dotted
        // quarters ignore that setting.
        if (!onBeat() && onHalf() && bt == 4 && !score.style->eraseExtension)
            mark(eighth, 8, 8, t + D / 2);
        return;
    case 1:
        // On the beat the dot is the 8th left after the first beat: D = 6 puts it at t + 4. Half a
        // beat late, the sound enters the next beat after a third and fills it: t = 2 gives a
        // quarter mark at 4. In other meters an on-beat start goes to the second test, which it
        // also passes when dv is even.
        if (onBeat() && bt == 4)
            mark(eighth, 8, 8, t + 2 * D / 3);
        else if (onHalf())
            mark(quarter, 4, 4, t + D / 3);
        return;
    case 2:
        // Sevenths of a double-dotted quarter are 16ths. With D = 7 and dv = 4, a start at 0 gives
        // marks at 4 and 6, a start at 2 gives 4 and 8, and a start at 1 gives 2 and 4.
        if (onBeat() && bt == 4) {
            mark(eighth, 8, 8, t + 4 * D / 7);
            mark(sixteenth, 16, 16, t + 6 * D / 7);
        } else if (onHalf()) {
            // The held sound enters the next beat two sevenths into the note.
            mark(quarter, 4, 4, t + 2 * D / 7);
            mark(sixteenth, 16, 16, t + 6 * D / 7);
        } else if (onQuarter()) {
            mark(eighth, 8, 8, t + D / 7);
            mark(quarter, 4, 4, t + 3 * D / 7);
        }
        return;
    default:
        return;
    }
}

void TimeFrameGlyphs::eighthNote()
{
    const bool tuplet = note->timeModification;
    const QString eighth = QStringLiteral("8thExtension");
    const QString sixteenth = QStringLiteral("16thExtension");
    switch (note->dots) {
    case 0:
        // Draws a mark only when the 8th straddles a half beat: with dv = 4, t = 1 and d = 2 it
        // stands at 2. Divisions that are not a multiple of 4 have no exact quarter grid and get
        // none.
        if (!onHalf() && dv % 4 == 0 && onQuarter())
            mark(sixteenth, 16, 16, t + d / 2);
        return;
    case 1:
        // On the half grid the dot begins half a beat after the start, so dv / 2 is used instead
        // of a share of d: dv = 4 gives t + 2. From a quarter position the held part after the
        // next half beat is a full 8th: t = 1 and d = 3 give 2.
        if (onHalf())
            mark(sixteenth, 16, 16, t + dv / 2);
        else if (!tuplet && dv > 3 && onQuarter())
            mark(eighth, 8, 8, t + d / 3);
        return;
    case 2:
        if (tuplet)
            return;
        // The two dots follow the plain 8th at half and three quarters of a beat: with dv = 8, t +
        // 4 and t + 6.
        if (onHalf()) {
            mark(sixteenth, 16, 16, t + dv / 2);
            mark(QStringLiteral("32ndExtension"), 16, 32, t + 3 * dv / 4);
        } else if (dv > 3 && onQuarter()) {
            mark(eighth, 16, 8, t + d / 3);
        } else if (dv > 3 && onEighth()) {
            mark(sixteenth, 32, 16, t + d / 7);
            mark(eighth, 16, 8, t + 3 * d / 7);
        }
        return;
    default:
        return;
    }
}

} // namespace

// Returns prevNames unchanged for a rest, a tremolo partner or a bad index, so the names of the
// last sounding note stay in force for the caller. A grace note returns an empty list, and a main
// note returns what addNoteWithChord gives.
QStringList Score::addNoteTranslateTimeFrame(Measure *measure, int part, int voice, int noteNo,
                                             int time, QStringList prevNames)
{
    Voice *slot = measure ? measure->voice(part, voice) : nullptr;
    if (!slot || noteNo < 0 || noteNo >= slot->notes.size())
        return prevNames;
    Note *note = slot->notes[noteNo];
    // Cleared before the early return below, so a tremolo partner does not keep the text of an
    // earlier build.
    note->noteGlyph.clear();
    if (isDrawnTremoloPartner(slot, noteNo))
        return prevNames;
    // Reads the current length at each call, so its result depends on where it is called. It is -1
    // while the voice has no items.
    const auto lastIndex = [&] { return measure->getAlignItemsLength(part, voice) - 1; };

    if (note->rest) {
        // The old length is the index that the rest's first item will take. If nothing is drawn,
        // the end of the range lies one below its start.
        const int before = measure->getAlignItemsLength(part, voice);
        addRestTimeFrame(measure, part, voice, note, time);
        markNoteRange(note, before, lastIndex());
        return prevNames;
    }
    QStringList result;
    if (note->grace) {
        addGraceNote(measure, part, voice, note, time);
        note->mainNoteItem = note->lastNoteItem = lastIndex();
        note->noteGlyph = note->noteName;
    } else {
        result = addNoteWithChord(measure, part, voice, noteNo, time, prevNames);
        note->lastNoteItem = lastIndex();
    }
    if (note->arpeggio) {
        addNoteTranslateArpeggio(measure, part, voice, note, time);
        note->lastNoteItem = lastIndex();
    }
    addTremoloPartner(*this, measure, part, voice, noteNo, time);
    // A note that ends a tie gets no marks of its own, whether or not it starts another. This runs
    // after the partner and arpeggio so that the final index covers their items too.
    if (note->tie != SpanStop && note->tie != SpanStopAndStart
        && !note->noteName.startsWith(QLatin1String("Repeat"))) {
        addNoteExtensionsTimeFrame(note, measure, part, voice, time);
        note->mainNoteItem = note->lastNoteItem = lastIndex();
    }
    return result;
}

void Score::addRestTimeFrame(Measure *measure, int part, int voice, Note *note, int time)
{
    // These tests have to precede construction, because the constructor and restMark dereference
    // what is checked here.
    if (measure && note && measure->voice(part, voice))
        TimeFrameGlyphs(*this, measure, part, voice, note, time).rest();
}

void Score::addNoteExtensionsTimeFrame(Note *note, Measure *measure, int part, int voice, int time)
{
    if (measure && note && measure->voice(part, voice))
        TimeFrameGlyphs(*this, measure, part, voice, note, time).extensions();
}
