/*
 * Works out the beam codes of a note and draws beam lines, slashes and strokes as scene items.
 * beamCodesOf gathers the note's group from the level-0 codes and fills in the levels that no
 * member states from the note values. Beams keeps open starts: a begin stores one, and a stop
 * turns it into a line. Location, interval, line width, directions and owner must be set before a
 * drawing call, since they are read at that moment. Every line goes through addSegment, which maps
 * along and across to the page axes and scales millimetres to pixels.
 */
#include "scene/beams.h"

#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "scene/itemtags.h"
#include "scene/lineitem.h"
#include "scene/scene.h"
#include "score.h"

#include <QPen>

#include <algorithm>

namespace {

// Slot of `from` that holds the start of the level-0 beam or of the Tozan grace beam.
constexpr int markSlot = Beams::levels;

// The beamed groups' members: the chords' first notes of the same kind (grace or not).
class BeamedGroup
{
public:
    BeamedGroup(const QList<Note *> &voiceNotes, int n, BeamCodes Note::*codes)
        : notes(voiceNotes), stated(codes), grace(voiceNotes[n]->grace)
    {
        members.append(n);
        // Back to the group's begin, then on to its end; a damaged run stops where its
        // codes stop fitting.
        for (int j = n; continues(first(j));) {
            const int previous = step(j, -1);
            if (previous < 0 || !opens(first(previous)))
                break;
            // Prepending keeps the members in time order, so that position - 1 and position + 1
            // are the neighbours in time.
            members.prepend(previous);
            j = previous;
        }
        for (int j = n; opens(first(j));) {
            const int next = step(j, 1);
            if (next < 0 || !continues(first(next)))
                break;
            members.append(next);
            j = next;
        }
        position = members.indexOf(n);
    }

    BeamCodes codes() const
    {
        BeamCodes result = notes[members[position]]->*stated;
        // A lone note keeps its codes as stated; deriving them would give it hooks on the levels
        // its value reaches.
        if (members.size() < 2)
            return result;
        for (int level = 1; level < MaxBeamLevels; ++level) {
            if (!statesLevel(level))
                result[level] = derived(level);
        }
        return result;
    }

private:
    int first(int j) const { return (notes[j]->*stated)[0]; }
    static bool opens(int code) { return code == BeamBegin || code == BeamContinue; }
    static bool continues(int code) { return code == BeamContinue || code == BeamEnd; }
    // The next chord's first note of the group's kind from `j` in direction `by`; -1 none.
    int step(int j, int by) const
    {
        // Chord members and notes of the other kind are passed over, so a grace note between two
        // beamed notes does not break their group.
        for (j += by; j >= 0 && j < notes.size(); j += by) {
            if (!notes[j]->chord && notes[j]->grace == grace)
                return j;
        }
        return -1;
    }
    bool statesLevel(int level) const
    {
        // One note stating the level is enough to leave the whole group's codes on it untouched,
        // BeamNone included.
        return std::any_of(members.begin(), members.end(),
                           [&](int j) { return (notes[j]->*stated)[level] != BeamNone; });
    }
    bool reaches(int at, int level) const
    {
        // A place outside the group reaches nothing, so the first and last members need no test of
        // their own.
        return at >= 0 && at < members.size() && flagLevels(notes[members[at]]->type) > level;
    }
    int derived(int level) const
    {
        if (!reaches(position, level))
            return BeamNone;
        const bool before = reaches(position - 1, level);
        const bool after = reaches(position + 1, level);
        if (before && after)
            return BeamContinue;
        if (before)
            return BeamEnd;
        if (after)
            return BeamBegin;
        // In a pair with flag levels 1 and 2, level 1 gives the first note BeamNone and the
        // second, whose neighbour does not reach it, a backward hook.
        return position == 0 ? BeamForwardHook : BeamBackwardHook;
    }

    const QList<Note *> &notes;
    BeamCodes Note::*const stated;
    const bool grace;
    QList<int> members;
    int position = 0;
};

} // namespace

BeamCodes beamCodesOf(const QList<Note *> &notes, int n, BeamCodes Note::*stated)
{
    if (n < 0 || n >= notes.size())
        return {};
    const int code = (notes[n]->*stated)[0];
    // A note outside a level-0 run has no group to derive from, so its codes are returned as
    // stated.
    if (code != BeamBegin && code != BeamContinue && code != BeamEnd)
        return notes[n]->*stated;
    return BeamedGroup(notes, n, stated).codes();
}

Beams::Beams(Score *owner, QObject *parent) : QObject(parent), score(owner)
{
    from.fill(0.0);
    through.fill(0.0);
}

void Beams::reset()
{
    from.fill(0.0);
    through.fill(0.0);
    begun.fill(false);
    numLines = 0;
    kinkoFrom = 0.0;
}

void Beams::setState(const State &state)
{
    from = state.from;
    through = state.through;
    begun = state.begun;
    numLines = state.numLines;
    kinkoFrom = state.kinkoFrom;
}

double Beams::partFontSize(int partIndex) const
{
    const Part *part = score->parts.value(partIndex);
    return part ? part->noteFontSize : 0.0;
}

void Beams::setInterval(double value, int partIndex)
{
    // The value counts in fifths of the part's font size: 1 at size 4 gives 0.8. A missing part
    // gives 0, which puts all levels on one line.
    interval = value * partFontSize(partIndex) * 0.2;
}

void Beams::setLineWidth(double value, int partIndex)
{
    lineWidth = value * partFontSize(partIndex) * 0.2;
}

void Beams::setOwner(int partIndex, int voiceIndex, int measureIndex)
{
    ownerPart = partIndex;
    ownerVoice = voiceIndex;
    ownerMeasure = measureIndex;
}

double Beams::levelAcross(int level) const
{
    // At location 10 with interval 0.8, level 2 lies at 11.6, or at 8.4 when reversed.
    return reverseDirection ? location - level * interval : location + level * interval;
}

void Beams::beamBegin(int level, double start)
{
    from[level] = start;
    // Until beamThrough moves it on, the end equals the start, so an immediate beamClose gives a
    // line of no length.
    through[level] = start;
    begun[level] = true;
    if (level == 0) {
        from[markSlot] = start;
        begun[markSlot] = true;
    }
}

void Beams::beamStop(int level, double to, bool mark)
{
    // Cleared before the test, so a stop ends the Kinko bundle even when its level is not open.
    numLines = 0;
    if (!begun[level])
        return;
    // The stop closes its level: a second stop without a new begin has nothing to draw from.
    begun[level] = false;
    addLine(from[level], to, levelAcross(level));
    if (mark && level == 0) {
        const double across = reverseDirection ? location - 0.5 * interval
                                               : location + 0.5 * interval;
        // The slash is centred between levels 0 and 1, halfway from start to stop, and reaches 1.5
        // intervals each way.
        addSlash(0.5 * (from[markSlot] + to), across, 1.5 * interval);
    }
}

void Beams::beamThrough(int level, double to)
{
    through[level] = to;
}

void Beams::beamClose(int level, bool mark)
{
    beamStop(level, through[level], mark);
}

void Beams::draw(int level, double start, double to)
{
    addLine(start, to, levelAcross(level));
}

void Beams::beamBeginKinkoTrad(int lines, double start)
{
    numLines = lines;
    kinkoFrom = start;
}

void Beams::beamStopKinkoTrad(bool reset, double to)
{
    const int n = numLines;
    // Its lines always step to larger coordinates.
    const double first = location + kinkoFirstOffset(n);
    for (int i = 0; i < n; ++i)
        addLine(kinkoFrom, to, first + i * interval);
    // Without reset the count and start stay, so the same bundle can be drawn again to a later
    // end.
    if (reset)
        numLines = 0;
}

double Beams::kinkoFirstOffset(int lines) const
{
    // One or two lines start a quarter interval before the location, each two more one
    // interval earlier, so that the bundle lies about it.
    const double offset = -(0.25 + 0.5 * (lines - 1)) * interval;
    // Three lines give -1.25 intervals; four give -1.75 + 0.5, the same -1.25.
    return lines % 2 == 0 ? offset + 0.5 * interval : offset;
}

void Beams::beamBeginTozanGrace(double start)
{
    from[markSlot] = start;
    begun[markSlot] = true;
}

void Beams::beamStopTozanGrace(double to)
{
    if (!begun[markSlot])
        return;
    begun[markSlot] = false;
    const double start = from[markSlot];
    addLine(start, to, location);
    addLine(start, to, location + interval);
    addSlash(0.5 * (start + to), location + 0.5 * interval, 1.5 * interval);
}

void Beams::drawTozan8thMark(double centerLoc, double factor)
{
    const double d = 1.5 * factor * interval;
    // The stroke starts at centerLoc and runs 1.5 * factor intervals along both axes: 1.2 for
    // factor 1 and interval 0.8.
    addSegment(centerLoc, location, centerLoc + d, location + d);
}

QGraphicsLineItem *Beams::addLine(double start, double to, double across)
{
    return addSegment(start, across, to, across);
}

void Beams::addSlash(double along, double across, double half)
{
    addSegment(along - half, across - half, along + half, across + half);
}

QGraphicsLineItem *Beams::addSegment(double along1, double across1, double along2,
                                     double across2)
{
    const Flow flow(scoreDirection);
    const double k = score->page->pixelPerMillimeter;
    const QLineF line = flow.line(along1, across1, along2, across2);
    auto *item = new LineItem(QLineF(line.p1() * k, line.p2() * k));
    item->setPen(QPen(QBrush(Qt::black), lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    // A line tells its part, voice and measure, with no kind: it is no symbol of the model.
    setItemTags(item, {{KeyPart, ownerPart}, {KeyVoice, ownerVoice}, {KeyMeasure, ownerMeasure}});
    score->scene->addItem(item);
    // The rectangle is taken after the pen is set, because a line item's bounds include the pen
    // width. Without the measure or its part the line is still drawn, but not recorded.
    if (const Measure *measure = score->measures.value(ownerMeasure)) {
        if (MePart *mePart = measure->meParts.value(ownerPart))
            mePart->rhythmLines.append(item->sceneBoundingRect());
    }
    return item;
}
