#include "scene/tie.h"

#include "layout/flow.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "scene/scene.h"
#include "score.h"

#include <QGraphicsPathItem>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <array>

namespace {

// How deep a crescent bows (scene units): a share of its length, kept between 5 and a limit.
struct Bow
{
    double upRatio;
    double upLimit;
    double downRatio;
    double downLimit;
};

// What differs between the writing directions beyond the axes.
struct TieShape
{
    Bow bow;
    // Whether the style's right-or-bottom side is the upward one.
    bool rightBottomIsUp;
    // Across moves (in note-font sizes) of the given start and stop points of a traditional tie.
    double startShift;
    double stopShift;
};

constexpr TieShape horizontalTie {{0.2, 12.0, 0.25, 12.0}, false, 0.0, -0.1};
constexpr TieShape verticalTie {{0.25, 15.0, 0.25, 15.0}, true, -0.1, -0.1};

const TieShape &tieShapeOf(const Flow &flow)
{
    return flow.pick(horizontalTie, verticalTie);
}

// The staff-notation cases, by the start note and the stems of both notes.
enum StaffCase { ChordStart, WholeNote, UpUp, DownDown, UpDown, DownUp, OtherStems, StaffCaseCount };

StaffCase staffCase(const Note *start, const Note *stop)
{
    if (start->numChordNotes > 1)
        return ChordStart;
    if (start->type == 0 || start->type == 1)
        return WholeNote;
    const StemType s = start->stemType;
    const StemType e = stop->stemType;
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

bool staffUpward(StaffCase c, const Note *start, int li)
{
    bool upward = true;
    if (c == ChordStart)
        upward = start->nthChord == start->numChordNotes - 1;
    else if (c == WholeNote)
        upward = li >= 0;
    else
        upward = c != UpUp;
    return start->tieReverse ? !upward : upward;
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

Tie::Tie(Score *owner, Part *ofPart, QObject *parent)
    : QObject(parent), score(owner), part(ofPart), tieSlots(slotCount)
{
}

void Tie::tieClear()
{
    tieSlots.assign(slotCount, Slot());
}

bool Tie::isOpen(int slot) const
{
    return slot >= 0 && slot < int(tieSlots.size()) && tieSlots[slot].indexSet;
}

int Tie::openCount() const
{
    return int(std::count_if(tieSlots.begin(), tieSlots.end(), [](const Slot &s) { return s.indexSet; }));
}

void Tie::tieBegin(Measure *measure, Note *note, int lineNumber, StemType, QPointF startPos, QPointF splitPos)
{
    begin(measure, note, lineNumber, startPos, splitPos);
}

void Tie::tieBeginSN(Measure *measure, Note *note, int lineNumber, StemType, QPointF startPos,
                     QPointF splitPos)
{
    begin(measure, note, lineNumber, startPos, splitPos);
}

void Tie::begin(Measure *measure, Note *note, int lineNumber, QPointF startPos, QPointF splitPos)
{
    if (!note)
        return;
    auto free = std::find_if(tieSlots.begin(), tieSlots.end(), [](const Slot &s) { return !s.indexSet; });
    if (free == tieSlots.end())
        free = tieSlots.insert(tieSlots.end(), Slot());
    *free = {true, measure, note, note->chromaticIndex, note->voice, lineNumber, startPos, splitPos};
}

bool Tie::take(const Note *note, Slot *taken)
{
    if (!note)
        return false;
    const auto open = [&](bool sameVoice) {
        return std::find_if(tieSlots.begin(), tieSlots.end(), [&](const Slot &s) {
            return s.indexSet && s.startPitch == note->chromaticIndex
                && (!sameVoice || s.startVoice == note->voice);
        });
    };
    // A tie into another voice still finds its start, after the ties of the stop's own voice.
    auto found = open(true);
    if (found == tieSlots.end())
        found = open(false);
    if (found == tieSlots.end())
        return false;
    found->indexSet = false;
    *taken = *found;
    return true;
}

void Tie::tieClose(const Note *note)
{
    Slot closed;
    take(note, &closed);
}

void Tie::tieStop(Note *note, int stopLineNumber, QPointF stopPos, bool visible, qreal)
{
    Slot slot;
    if (!take(note, &slot))
        return;
    const Flow flow = score->page->flow();
    const TieShape &shape = tieShapeOf(flow);
    const double k = score->page->pixelPerMillimeter;
    const double f = part->noteFontSize;
    const bool upward = score->style->tieRightBottom == shape.rightBottomIsUp;
    const QPointF s = slot.startPos;
    const double startAcross = flow.across(s) + shape.startShift * f;
    const double stopAcross = flow.across(stopPos) + shape.stopShift * f;
    if (slot.startLineNumber == stopLineNumber) {
        addPiece(drawTie(flow, upward, flow.along(s) * k, flow.along(stopPos) * k, startAcross * k), visible);
        return;
    }
    const double lineStart = flow.along(score->page->pageOrigin) + flow.start(score->page->pageArea);
    addPiece(drawTie(flow, upward, flow.along(s) * k, flow.along(slot.splitPos) * k, startAcross * k), visible,
             slot.startMeasure);
    addPiece(drawTie(flow, upward, lineStart * k, flow.along(stopPos) * k, stopAcross * k), visible);
}

void Tie::tieStopSN(Measure *measure, Note *note, int stopLineNumber, QPointF stopPos, bool visible,
                    qreal startPad)
{
    Slot slot;
    if (!take(note, &slot) || !slot.startNote)
        return;
    const Flow flow = score->page->flow();
    const int column = flow.horizontal() ? 0 : 1;
    const double k = score->page->pixelPerMillimeter;
    const int p = int(score->parts.indexOf(part));
    const Note *start = slot.startNote;
    const QPointF startScale(score->getNoteItemScaleX(slot.startMeasure, slot.startNote, p, start->voice - 1),
                             score->getNoteItemScaleY(slot.startMeasure, slot.startNote, p, start->voice - 1));
    const QPointF stopScale(score->getNoteItemScaleX(measure, note, p, note->voice - 1),
                            score->getNoteItemScaleY(measure, note, p, note->voice - 1));
    const double scales[] = {flow.along(stopScale), flow.along(startScale), flow.across(startScale)};
    const int li = score->getNote5LineIndex(slot.startMeasure, p, slot.startNote);
    const StaffCase c = staffCase(start, note);
    const bool upward = staffUpward(c, start, li);

    const double aS = flow.along(startScale);
    const double a0 = flow.along(slot.startPos) + ((c == ChordStart || c == UpDown || c == DownUp) ? 3.5 : 2.0) * aS;
    const EndRule &end = stopEnds[c][column];
    const double a1 = flow.along(stopPos) + end.factor * scales[end.scale];
    const AcrossRule &rule = (c == ChordStart ? chordAcross : singleAcross)[column];
    const double across = flow.across(slot.startPos) + acrossFactor(rule, li, upward) * scales[AcrossStart];

    if (slot.startLineNumber == stopLineNumber) {
        addPiece(drawTie(flow, upward, a0 * k, a1 * k, across * k), visible);
        return;
    }
    const Offsets &second = secondPieceAcross[column];
    const double b = flow.along(score->page->pageOrigin) + flow.start(score->page->pageArea) + startPad;
    const double c2 = flow.across(stopPos) + (upward ? second.up : second.down);
    addPiece(drawTie(flow, upward, a0 * k, flow.along(slot.splitPos) * k, across * k), visible, slot.startMeasure);
    addPiece(drawTie(flow, upward, b * k, a1 * k, c2 * k), visible);
}

QGraphicsItem *Tie::drawHorizontalTie(bool upward, qreal xs, qreal xt, qreal y)
{
    return drawTie(Flow(true), upward, xs, xt, y);
}

QGraphicsItem *Tie::drawVerticalTie(bool upward, qreal ys, qreal yt, qreal x)
{
    return drawTie(Flow(false), upward, ys, yt, x);
}

QGraphicsItem *Tie::drawTie(const Flow &flow, bool upward, qreal from, qreal to, qreal across) const
{
    const Bow &bow = tieShapeOf(flow).bow;
    const double length = to - from;
    const double mid = (from + to) * 0.5;
    // Upward is toward the first part's edge: up the page, or to the right.
    const double sign = upward ? -flow.acrossSign() : flow.acrossSign();
    const double depth = upward ? std::clamp(bow.upRatio * length, 5.0, bow.upLimit)
                                : std::clamp(bow.downRatio * length, 5.0, bow.downLimit);
    const double h = sign * depth;
    QPainterPath path(flow.point(from, across - 0.1));
    path.quadTo(flow.point(mid, across + h), flow.point(to, across - 0.1));
    path.lineTo(flow.point(to, across + 0.1));
    path.quadTo(flow.point(mid, across + h + 2.0), flow.point(from, across + 0.1));
    path.lineTo(flow.point(from, across - 0.1));
    auto *item = new QGraphicsPathItem(path);
    QPen pen;
    pen.setWidth(0);
    item->setPen(pen);
    item->setBrush(QBrush(Qt::black, Qt::SolidPattern));
    return item;
}

void Tie::addPiece(QGraphicsItem *piece, bool visible, const Measure *line) const
{
    if (line)
        score->scene->addItemOnLineOf(piece, *line);
    else
        score->scene->addItem(piece);
    piece->setVisible(visible);
}
