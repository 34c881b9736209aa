/*
 * Pairs the starts of ties with their stops by pitch and turns each drawn pair into filled paths
 * in the scene. Both begin methods store a start in tieSlots, the state all methods share; both
 * stop methods take it out again, so a start has to be registered before its stop. The stops work
 * out the ends in millimetres, multiply by pixelPerMillimeter for drawTie, and hand the result to
 * addPiece.
 */
#include "scene/tie.h"

#include "layout/flow.h"
#include "layout/tierules.h"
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


Tie::Tie(Score *owner, Part *ofPart, QObject *parent)
    : QObject(parent), score(owner), part(ofPart), tieSlots(slotCount)
{
}

void Tie::tieClear()
{
    // Assigning also shrinks the list back to slotCount when a large chord had made it grow.
    tieSlots.assign(slotCount, Slot());
}

bool Tie::isOpen(int slot) const
{
    // The bound is the current size, not slotCount, since begin may have added slots.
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
    // The first closed slot is reused, so slot order need not be the order of the begins. Pitch
    // and voice are copied here: take matches against these copies, not against the start note as
    // it stands later.
    auto free = std::find_if(tieSlots.begin(), tieSlots.end(), [](const Slot &s) { return !s.indexSet; });
    if (free == tieSlots.end())
        free = tieSlots.insert(tieSlots.end(), Slot());
    *free = {true, measure, note, note->chromaticIndex, note->voice, lineNumber, startPos, splitPos};
}

bool Tie::take(const Note *note, Slot *taken)
{
    if (!note)
        return false;
    // With several matches the lowest slot wins. If slots 0 and 2 both hold pitch 40 in voice 1, a
    // stop of that pitch and voice closes slot 0 and leaves slot 2 for the next stop.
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
    // The slot is closed before it is copied, so the copy carries indexSet false; callers must go
    // by the return value. On failure the copy is left untouched.
    found->indexSet = false;
    *taken = *found;
    return true;
}

void Tie::tieClose(const Note *note)
{
    Slot closed;
    // The copy is dropped; what counts is that the slot is freed, so that a later stop of this
    // pitch does not draw from this start.
    take(note, &closed);
}

void Tie::tieStop(Note *note, int stopLineNumber, QPointF stopPos, bool visible, qreal)
{
    Slot slot;
    if (!take(note, &slot))
        return;
    const Flow flow = score->page->flow();
    const double k = score->page->pixelPerMillimeter;
    const double f = part->noteFontSize;
    const bool upward = TieRules::traditionalUpward(*score->style, flow);
    const QPointF s = slot.startPos;
    // The shifts are in note-font sizes, hence the factor f. Within one line the start alone sets
    // the height; stopAcross serves only the second piece of a split tie.
    const double startAcross = flow.across(s) + TieRules::traditionalShift(flow, false) * f;
    const double stopAcross = flow.across(stopPos) + TieRules::traditionalShift(flow, true) * f;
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
    const double k = score->page->pixelPerMillimeter;
    const int p = int(score->parts.indexOf(part));
    const Note *start = slot.startNote;
    // Note voices count from 1, the score's lookups from 0, hence the minus one.
    const QPointF startScale(score->getNoteItemScaleX(slot.startMeasure, slot.startNote, p, start->voice - 1),
                             score->getNoteItemScaleY(slot.startMeasure, slot.startNote, p, start->voice - 1));
    const QPointF stopScale(score->getNoteItemScaleX(measure, note, p, note->voice - 1),
                            score->getNoteItemScaleY(measure, note, p, note->voice - 1));
    const int li = score->getNote5LineIndex(slot.startMeasure, p, slot.startNote);
    const TieRules::StaffTie tie = TieRules::staffTie(flow, *start, *note, li, startScale, stopScale);
    const double a0 = flow.along(slot.startPos) + tie.fromStart;
    const double a1 = flow.along(stopPos) + tie.pastStop;
    const double across = flow.across(slot.startPos) + tie.across;

    if (slot.startLineNumber == stopLineNumber) {
        addPiece(drawTie(flow, tie.upward, a0 * k, a1 * k, across * k), visible);
        return;
    }
    // The pad moves only the start of the second piece; a tie within one line does not use it.
    const double b = flow.along(score->page->pageOrigin) + flow.start(score->page->pageArea) + startPad;
    // The stop's line has an across position of its own, so the second arc is placed from stopPos
    // and not from the start's height.
    const double c2 = flow.across(stopPos) + TieRules::splitAcross(flow, tie.upward);
    addPiece(drawTie(flow, tie.upward, a0 * k, flow.along(slot.splitPos) * k, across * k), visible, slot.startMeasure);
    addPiece(drawTie(flow, tie.upward, b * k, a1 * k, c2 * k), visible);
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
    const double mid = (from + to) * 0.5;
    const double h = TieRules::bow(flow, upward, to - from);
    const double edge = TieRules::tieEdge;
    // Two quadratic curves joined by short end edges. A quadratic curve reaches only halfway to
    // its control point, so the ends are 2 * tieEdge thick and the middle is tieEdge +
    // tieThickness / 2. The bow's sign, from upward and the flow, decides the side.
    QPainterPath path(flow.point(from, across - edge));
    path.quadTo(flow.point(mid, across + h), flow.point(to, across - edge));
    path.lineTo(flow.point(to, across + edge));
    path.quadTo(flow.point(mid, across + h + TieRules::tieThickness), flow.point(from, across + edge));
    path.lineTo(flow.point(from, across - edge));
    auto *item = new QGraphicsPathItem(path);
    QPen pen;
    // Width 0 is a cosmetic pen: the outline stays one pixel wide at any zoom.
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
    // A hidden tie is still added to the scene; only its visibility differs.
    piece->setVisible(visible);
}
