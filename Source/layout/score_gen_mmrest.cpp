/*
 * Joins runs of resting measures into multi-measure rests. setMultiMeasureRests stores the length
 * of each run in multiMeasureRestsJS of its first measure, either searched for or taken from the
 * given counts. setMeasuresGen then builds measuresGen, keeping only the first measure of a joined
 * run, and joinRun gives that measure what belongs to the end of the run. Lines and pages are laid
 * out from measuresGen, so both steps come before layout, in this order.
 */
#include "score.h"

#include "model/direction.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/part.h"
#include "model/style.h"
#include "model/voice.h"

namespace {

// The first direction of voice slot 0 of the first part; null when there is none.
const Direction *firstDirection(const Measure *measure)
{
    const Voice *voice = measure->voice(0, 0);
    return voice && !voice->directions.isEmpty() ? voice->directions.first() : nullptr;
}

// Marks after which the music goes elsewhere: the next measure cannot join the run before.
bool endsPassage(const Direction *direction)
{
    // A null direction is read as DirectionNone, which lets breaksRun pass the result of
    // firstDirection on unchecked.
    switch (direction ? direction->directionType : DirectionNone) {
    case DirectionFine:
    case DirectionToCoda:
    case DirectionDC:
    case DirectionDS:
    case DirectionDCalFine:
    case DirectionDCalCoda:
    case DirectionDSalCoda:
    case DirectionDSalFine:
        return true;
    default:
        return false;
    }
}

// Marks that must stay readable at their own measure.
bool startsPassage(const Direction *direction)
{
    // Unlike endsPassage this needs a direction that is not null; breaksRun tests for it first.
    switch (direction->directionType) {
    case DirectionWords:
    case DirectionCoda:
    case DirectionSegno:
    case DirectionMetronome:
        return true;
    default:
        return false;
    }
}

// Barlines, signatures and endings that a joined rest would hide.
bool barBreaks(const Measure *measure, const Measure *previous)
{
    // These marks stand at the start of the measure itself, so it may open a run but not continue
    // one.
    if (measure->timeGiven || measure->keyGiven || measure->leftBarlineStyle != 0
        || measure->leftRepeat != 0 || measure->endingType == 1 || measure->endingType == 4)
        return true;
    if (!previous)
        return false;
    // These stand at the end of the previous measure, which may still close a run but lets nothing
    // join after it.
    return (previous->rightBarLine && previous->rightBarlineStyle != 0) || previous->rightRepeat != 0
        || (previous->endingType >= 2 && previous->endingType <= 5);
}

bool breaksRun(const Measure *measure, const Measure *previous)
{
    if (previous && endsPassage(firstDirection(previous)))
        return true;
    if (const Direction *direction = firstDirection(measure))
        return startsPassage(direction);
    return barBreaks(measure, previous);
}

bool isWedge(const Direction *direction)
{
    return direction->directionType == DirectionWedgeCrescendo
        || direction->directionType == DirectionWedgeDiminuendo
        || direction->directionType == DirectionWedgeStop;
}

} // namespace

bool Score::measureRests(const Measure *measure) const
{
    for (int p = 0; p < layoutPartCount(); ++p) {
        if (!parts[p]->partOutput)
            continue;
        // A part that repeats the previous measure shows that measure again: no rest.
        if (p < measure->partMeasureRepeat.size() && measure->partMeasureRepeat[p])
            return false;
        // Only the first note of voice 0 is asked. A part without that voice or without notes
        // counts as resting, so a measure with no notes at all rests too.
        const Voice *voice = measure->voice(p, 0);
        if (!voice || voice->notes.isEmpty())
            continue;
        const Note *first = voice->notes.first();
        if (!first->rest || first->type != 0)
            return false;
    }
    return true;
}

void Score::setMultiMeasureRests(bool searchRuns)
{
    const int count = int(measures.size());
    if (!searchRuns) {
        // A file count reaching past the last measure joins only the measures that are there.
        for (int i = 0; i < count; ++i)
            measures[i]->multiMeasureRestsJS = qMin(measures[i]->multiMeasureRests, count - i);
        return;
    }
    // After this only the first measure of a run holds a length, and setMeasuresGen can tell run
    // starts from the rest.
    for (Measure *measure : std::as_const(measures))
        measure->multiMeasureRestsJS = 0;
    if (measures.isEmpty())
        return;

    Measure *runStart = measures.first();
    int runLength = 0;
    bool resting = false;
    bool breaking = false;
    // Does nothing for an empty run, so it may be called at every measure that ends one.
    const auto closeRun = [&] {
        if (runLength > 0)
            runStart->multiMeasureRestsJS = runLength;
    };
    for (int i = 0; i < count; ++i) {
        Measure *measure = measures[i];
        resting = measureRests(measure);
        breaking = breaksRun(measure, i > 0 ? measures[i - 1] : nullptr);
        // The run has to be written before runStart and runLength change below. Take a note, two
        // rests, a rest with a new key and one more rest, at indices 0 to 4: index 3 writes 2 to
        // measure 1 and starts over, and the end of the score writes 2 to measure 3.
        if (breaking || !resting)
            closeRun();
        if (breaking && resting) {
            runStart = measure;
            runLength = 1;
        } else if (resting) {
            if (runLength == 0)
                runStart = measure;
            ++runLength;
        } else {
            runLength = 0;
        }
    }
    // A run still open at the end has met no measure that closes it. A last measure that breaks is
    // a run of one, which setMeasuresGen treats like no run.
    if (resting && !breaking)
        closeRun();
}

bool Score::setMeasuresGen()
{
    measuresGen.clear();
    // joinRun appends to these lists, so without clearing them a second call would list the same
    // directions twice.
    for (Measure *measure : std::as_const(measures)) {
        for (MePart *mePart : std::as_const(measure->meParts)) {
            for (Voice *voice : std::as_const(mePart->voices))
                voice->borrowedDirections.clear();
        }
    }
    const int count = int(measures.size());
    for (int i = 0; i < count;) {
        Measure *first = measures[i];
        measuresGen.append(first);
        const int length = qMin(first->multiMeasureRestsJS, count - i);
        // Lengths 0 and 1 both mean that the measure stands for itself.
        if (length < 2) {
            ++i;
            continue;
        }
        joinRun(i, length);
        i += length;
    }
    // True when at least one run was joined.
    return measuresGen.size() < measures.size();
}

void Score::joinRun(int firstIndex, int length)
{
    Measure *first = measures[firstIndex];
    const Measure *last = measures[firstIndex + length - 1];
    // The first measure stands for the whole run: it keeps its own left side and takes the right
    // side of the last measure, in place.
    first->rightBarLine = last->rightBarLine;
    first->rightBarlineStyle = last->rightBarlineStyle;
    first->rightRepeat = last->rightRepeat;
    if (last->endingType == 2)
        first->endingType = 4;
    else if (last->endingType == 3)
        first->endingType = 5;

    // Wedges of the inner measures come first, so that one starting inside the run and
    // stopping at its end is met start before stop.
    for (int p = 0; p < first->meParts.size(); ++p) {
        for (int v = 0; v < MaxVoices; ++v) {
            Voice *target = first->voice(p, v);
            if (!target)
                continue;
            // Leaves out the first measure, whose directions are already its own, and the last,
            // whose directions are all taken below and not just its wedges. In a run of two this
            // loop does nothing.
            for (int m = firstIndex + 1; m < firstIndex + length - 1; ++m) {
                if (const Voice *inner = measures[m]->voice(p, v)) {
                    for (Direction *direction : inner->directions) {
                        // The list receives pointers to the same Direction objects, not copies.
                        if (isWedge(direction))
                            target->borrowedDirections.append(direction);
                    }
                }
            }
            if (const Voice *end = last->voice(p, v))
                target->borrowedDirections.append(end->directions);
        }
    }
}
