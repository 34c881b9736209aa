/*
 * Fits a straight beam to the heads of a beamed group and moves it out until the stems have room.
 * Walk turns the begin and end codes of a voice into index pairs, and a StaffBeam can then be
 * built on such a pair. fit() gathers one point per chord and picks a slope through their mean;
 * edge() starts from that fit and shifts the line by the head nearest it. Results are computed
 * anew on each call from the measure and score, which must outlive the object.
 */
#include "layout/staffbeam.h"

#include "model/measure.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "score.h"

#include <algorithm>

namespace {

// Room for the stack of levels beyond the stems' reserve, by the group's shortest value.
double stackRoom(int typeMax, const StaffBeam::Sizes &size)
{
    const double t = size.thickness;
    const double g = size.gap;
    // Several levels take one thickness each and a gap between neighbours. With the ordinary sizes
    // 0.12 and 0.07, a shortest value of 16 gives 2 * 0.12 + 0.07 = 0.31 note-font sizes.
    switch (typeMax) {
    case 8:
        return 0.2 + t;
    case 16:
        return 2 * t + g;
    case 32:
        return 3 * t + 2 * g;
    case 64:
        return 4 * t + 3 * g;
    case 128:
        return 5 * t + 4 * g;
    default:
        return 0.0;
    }
}

} // namespace

// `notes` refers to the voice's own list, so the voice must exist and `first` must be a valid
// index. Members are initialised in the header's order: `grace` has to stay declared before
// `size`, which is computed from it.
StaffBeam::StaffBeam(const Score &owner, Measure *groupMeasure, int partIndex, int voiceIndex, int first, int last,
                     Frame frameOf, const QSizeF &head, double higher)
    : notes(groupMeasure->voice(partIndex, voiceIndex)->notes), begin(first), end(last),
      grace(notes[first]->grace), size(sizes(grace)), fs(owner.parts[partIndex]->noteFontSize),
      headAlong(head.width()), headAcross(head.height()), upSign(higher), score(owner), measure(groupMeasure),
      part(partIndex), voice(voiceIndex), frame(std::move(frameOf))
{
}

std::optional<std::pair<int, int>> StaffBeam::Walk::step(const Note &note, int n)
{
    // Separate open indices keep a grace group inside an ordinary one from overwriting its begin.
    int &open = note.grace ? graceStart : start;
    const int code = note.beams[0];
    if (code == BeamBegin) {
        open = n;
    } else if (code == BeamEnd) {
        // An end whose begin was never seen in this measure has no group to draw.
        const int first = std::exchange(open, -1);
        if (first >= 0)
            return std::pair(first, n);
    }
    return std::nullopt;
}

bool StaffBeam::walksPast(const Measure &measure, int part, int voice, int n)
{
    const QList<Note *> &notes = measure.voice(part, voice)->notes;
    const Note *note = notes[n];
    // A long repeat over the whole voice stands for all of its notes.
    const bool wholeVoiceRepeat = notes.first()->longRepeat == notes.size();
    return measure.multiMeasureRestsJS >= 2 || note->chord || note->inLongRepeat || wholeVoiceRepeat
        || note->topNoteItem < 0 || note->topNoteItem >= measure.getAlignItemsLength(part, voice);
}

StaffBeam::Sizes StaffBeam::sizes(bool grace)
{
    return grace ? Sizes {0.07, 0.055, 3.5} : Sizes {0.12, 0.07, 4.0};
}

// Grace notes amid an ordinary group are left out here, so they neither tilt the line nor push it
// outward.
bool StaffBeam::counted(int i) const
{
    const Note *note = notes[i];
    return !note->rest && (grace || !note->grace) && measure->alignItemExists(part, voice, note->topNoteItem);
}

int StaffBeam::nextChord(int i) const
{
    // A chord count of 0 still advances by one, so the walks over a group always end.
    return i + std::max(1, notes[i]->numChordNotes);
}

int StaffBeam::topOf(int i) const
{
    return std::min<int>(nextChord(i), notes.size()) - 1;
}

bool StaffBeam::up(int i) const
{
    return notes[i]->stemType == StemUp;
}

double StaffBeam::anchor(int i, int base, bool stemUp) const
{
    // `i` is the head measured from, while `base` names the chord whose flipped heads also put the
    // stem on the far side.
    const double at = headFrame(i).x();
    if (stemUp || score.flipExistsInChord(measure, part, voice, base))
        return at + headAlong;
    return at;
}

double StaffBeam::staffPosition(int i, bool stemUp) const
{
    const Note *note = notes[i];
    // The limit works on one side per stem direction: with stems up an index of -10 is fitted as
    // -7, while +10 stays as it is.
    int index = score.getNote5LineIndex(measure, part, note);
    if (stemUp && index < -6)
        index = -7;
    if (!stemUp && index > 6)
        index = 7;
    return score.getStaffLineLocation(part, index) + measure->staffCenter(note->staff, part);
}

double StaffBeam::noteShift(int i) const
{
    Note *note = notes[i];
    const Flow flow = score.page->flow();
    return note->noteShiftMajor
        * flow.alongOf(score.getNoteItemScaleX(measure, note, part, voice),
                       score.getNoteItemScaleY(measure, note, part, voice));
}

double StaffBeam::bestTilt(const QList<QPointF> &points, const QPointF &centre) const
{
    // The candidates run from -0.05 to 0.05 note-font sizes of rise per head length, which keeps
    // any beam nearly flat.
    const double step = 0.01 * fs / headAlong;
    double best = 0.0;
    double bestError = 100000.0;
    for (int j = -5; j <= 5; ++j) {
        const double tilt = j * step;
        double error = 0.0;
        for (const QPointF &p : points) {
            const double d = tilt * (p.x() - centre.x()) + centre.y() - p.y();
            error += d * d;
        }
        if (error < bestError) {
            bestError = error;
            best = tilt;
        }
    }
    return best;
}

std::optional<StaffBeam::Fit> StaffBeam::fit(const std::function<bool(int)> &stemUp) const
{
    Fit fit;
    for (int i = begin; i <= end; i = nextChord(i)) {
        const bool turnedUp = stemUp(i);
        // Chord notes follow their base note in the list, so an upward stem is fitted to the
        // chord's last note and a downward one to its base.
        const int used = turnedUp ? topOf(i) : i;
        if (!counted(used))
            continue;
        fit.typeMax = std::max(fit.typeMax, notes[used]->type);
        fit.points.append({anchor(used, i, turnedUp), staffPosition(used, turnedUp)});
    }
    if (fit.points.isEmpty())
        return std::nullopt;
    for (const QPointF &p : std::as_const(fit.points))
        fit.centre += p;
    fit.centre /= double(fit.points.size());
    fit.tilt = bestTilt(fit.points, fit.centre);
    return fit;
}

std::optional<StaffBeam::Edge> StaffBeam::edge() const
{
    const int stemType = notes[begin]->stemType;
    if (stemType != StemUp && stemType != StemDown)
        return std::nullopt;
    const bool stemUp = stemType == StemUp;
    const double side = stemSide(stemUp);

    const std::optional<Fit> fitted = fit([stemUp](int) { return stemUp; });
    if (!fitted)
        return std::nullopt;
    Edge edge;
    edge.centre = fitted->centre;
    edge.tilt = fitted->tilt;

    // The head that comes nearest the fitted line sets how far the line moves out.
    double clearance = 100000.0;
    int strokes = 0;
    // Upward stems check every chord note, downward ones only the base notes.
    for (int i = begin; i <= end; i = stemUp ? i + 1 : nextChord(i)) {
        if (!counted(i))
            continue;
        int base = i;
        while (base > begin && notes[base]->nthChord > 0)
            --base;
        // `edge.shift` is still 0 here, so this measures from the fitted line itself, set out by
        // half a note-font size.
        const double line = edge.at(anchor(i, base, stemUp)) + side * 0.5 * fs;
        const double head = headFrame(i).y() + 0.5 * headAcross;
        clearance = std::min(clearance, side * (line - head));
        if (notes[i]->tremoloType == TremoloSingle)
            strokes = std::max(strokes, tremoloStrokes(notes[i]->tremoloUnit));
    }
    const double reserve = size.reserve * 0.125 * fs;
    const double room = (stackRoom(fitted->typeMax, size) + 0.14 * strokes) * fs;
    // Taking the clearance away puts the nearest head at a fixed distance from the edge. For an
    // ordinary group of eighths without tremolo, that is 2 * 0.5 - 0.5 + 0.32 = 0.82 note-font
    // sizes, the 0.5 taken off being the half size added to `line`.
    edge.shift = side * (2 * reserve - clearance + room);
    return edge;
}
