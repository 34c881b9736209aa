#include "layout/tierules.h"

#include "layout/flow.h"
#include "layout/layouter.h"
#include "model/measure.h"
#include "model/notationstyle.h"
#include "model/note.h"
#include "model/part.h"
#include "model/style.h"
#include "score.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace TieRules {

namespace {

// How deep a crescent bows (scene units): a share of its length, kept between 5 and a limit.
struct Bow
{
    double upRatio;
    double upLimit;
    double downRatio;
    double downLimit;
};

constexpr double shallowest = 5.0;

// What differs between the writing directions beyond the axes.
struct TieShape
{
    Bow bow;
    // Whether the style's right-or-bottom side is the upward one.
    bool rightBottomIsUp;
    // Across moves (in note-font sizes) of the given start and stop points of a traditional tie.
    double startShift;
    double stopShift;
    // How far (in note-font sizes) a traditional tie runs into its stop where another starts there.
    double restartStopInto;
    // The column of the staff ties' tables that holds the direction's values.
    int column;
};

constexpr TieShape horizontalTie {{0.2, 12.0, 0.25, 12.0}, false, 0.0, -0.1, 0.1, 0};
constexpr TieShape verticalTie {{0.25, 15.0, 0.25, 15.0}, true, -0.1, -0.1, 0.0, 1};

const TieShape &tieShapeOf(const Flow &flow)
{
    return flow.pick(horizontalTie, verticalTie);
}

// The staff-notation cases, by the start note and the stems of both notes.
enum StaffCase { ChordStart, WholeNote, UpUp, DownDown, UpDown, DownUp, OtherStems, StaffCaseCount };

StaffCase staffCase(const Note &start, const Note &stop)
{
    if (start.numChordNotes > 1)
        return ChordStart;
    if (start.type == 0 || start.type == 1)
        return WholeNote;
    const StemType s = start.stemType;
    const StemType e = stop.stemType;
    if (s == StemUp && e == StemUp)
        return UpUp;
    if (s == StemDown && e == StemDown)
        return DownDown;
    if (s == StemUp && e == StemDown)
        return UpDown;
    if (s == StemDown && e == StemUp)
        return DownUp;
    return OtherStems;
}

bool staffUpward(StaffCase c, const Note &start, int li)
{
    bool upward = true;
    if (c == ChordStart)
        upward = start.nthChord == start.numChordNotes - 1;
    else if (c == WholeNote)
        upward = li >= 0;
    else
        upward = c != UpUp;
    return start.tieReverse ? !upward : upward;
}

// The note scales a staff tie is measured in.
enum ScaleOf { AlongStop, AlongStart, AcrossStart };

struct EndRule
{
    double factor;
    ScaleOf scale;
};

// The stop end: E + factor × scale, one column per writing direction (horizontal, vertical).
const std::array<std::array<EndRule, 2>, StaffCaseCount> stopEnds = {{
    {{{-0.02, AlongStop}, {-0.02, AlongStop}}},  // chord start
    {{{1.1, AlongStop}, {1.1, AcrossStart}}},    // whole note or breve
    {{{1.1, AlongStop}, {1.1, AlongStop}}},      // stems up, up
    {{{1.1, AlongStop}, {1.1, AlongStop}}},      // stems down, down
    {{{1.1, AlongStart}, {1.1, AlongStop}}},     // stems up, down
    {{{1.1, AlongStop}, {1.1, AlongStop}}},      // stems down, up
    {{{1.1, AlongStart}, {1.1, AlongStart}}},    // any other stems
}};

// Across offsets (times the start note's across scale), upward and not upward.
struct Offsets
{
    double up;
    double down;
};

struct AcrossRule
{
    // A start this far from the middle line (strictly beyond, or from it on when inclusive).
    int far;
    bool inclusive;
    Offsets atFar;
    Offsets even;
    Offsets odd;
};

// Per writing direction (horizontal, vertical): the chord rule and the single-note rule.
const std::array<AcrossRule, 2> chordAcross = {{
    {4, true, {-0.01, 3.0}, {-0.01, 2.2}, {-0.01, 3.0}},
    {5, false, {2.2, -0.2}, {2.2, 0.6}, {2.2, -0.2}},
}};
const std::array<AcrossRule, 2> singleAcross = {{
    {5, false, {-0.35, 3.2}, {-1.2, 4.0}, {-0.35, 3.2}},
    {5, false, {3.0, -0.2}, {1.2, -0.2}, {3.0, -0.2}},
}};

double acrossFactor(const AcrossRule &rule, int li, bool upward)
{
    const int distance = std::abs(li);
    const bool far = rule.inclusive ? distance >= rule.far : distance > rule.far;
    const Offsets &o = far ? rule.atFar : (li % 2 == 0 ? rule.even : rule.odd);
    return upward ? o.up : o.down;
}

// Across moves (mm) of the second piece of a staff tie from the stop point, upward and not.
const std::array<Offsets, 2> secondPieceAcross = {{{0.0, 3.2}, {3.0, 0.0}}};

} // namespace

StaffTie staffTie(const Flow &flow, const Note &start, const Note &stop, int li, QPointF startScale, QPointF stopScale)
{
    const int column = tieShapeOf(flow).column;
    const double scales[] = {flow.along(stopScale), flow.along(startScale), flow.across(startScale)};
    const StaffCase c = staffCase(start, stop);
    const bool upward = staffUpward(c, start, li);
    const EndRule &end = stopEnds[c][column];
    const AcrossRule &rule = (c == ChordStart ? chordAcross : singleAcross)[column];
    const double fromStart = ((c == ChordStart || c == UpDown || c == DownUp) ? 3.5 : 2.0) * flow.along(startScale);
    return {upward, fromStart, end.factor * scales[end.scale], acrossFactor(rule, li, upward) * scales[AcrossStart]};
}

double splitAcross(const Flow &flow, bool upward)
{
    const Offsets &second = secondPieceAcross[tieShapeOf(flow).column];
    return upward ? second.up : second.down;
}

bool traditionalUpward(const Style &style, const Flow &flow)
{
    return style.tieRightBottom == tieShapeOf(flow).rightBottomIsUp;
}

double traditionalAcross(const Score &score, const Measure &measure, int p, int v, const Note &note, bool stops)
{
    const Part &part = *score.parts[p];
    const double offset = (score.style->tieRightBottom ? 1.0 : -1.0) * score.style->tieOffset * part.noteFontSize;
    if (!stops && part.notationstyle == ShamisenBunka)
        return offset
            + measure.layouter->noteLocationShamisenBunka(p, Score::stringNumber(note.noteName), LaneHighEdge);
    return measure.layouter->voiceBeamLocation(p, v, score.style->tieRightBottom) + offset;
}

double traditionalShift(const Flow &flow, bool stops)
{
    return stops ? tieShapeOf(flow).stopShift : tieShapeOf(flow).startShift;
}

double traditionalStopInto(const Flow &flow, bool restarts)
{
    return restarts ? tieShapeOf(flow).restartStopInto : 0.1;
}

double bow(const Flow &flow, bool upward, double length)
{
    const Bow &shape = tieShapeOf(flow).bow;
    const double sign = upward ? -flow.acrossSign() : flow.acrossSign();
    return sign * (upward ? std::clamp(shape.upRatio * length, shallowest, shape.upLimit)
                          : std::clamp(shape.downRatio * length, shallowest, shape.downLimit));
}

double bowReach(const Flow &flow, bool upward, double pixelsPerMm)
{
    const Bow &shape = tieShapeOf(flow).bow;
    return (0.5 * ((upward ? shape.upLimit : shape.downLimit) + tieThickness) + tieEdge) / pixelsPerMm;
}

} // namespace TieRules
