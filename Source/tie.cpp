/*
 * Ties a fixed set of tie slots to one score and part.
 */
#include "tie.h"

#include <QGraphicsItem>

Tie::Tie(Score *score, Part *part, QObject *parent) : QObject(parent), score(score), part(part) { }

void Tie::tieClear()
{
    // A default Slot has indexSet false, the flag isOpen returns, and drops the old note and
    // measure pointers.
    tieSlots.fill(Slot());
}

void Tie::tieBegin(Note *, int, StemType, QPointF, QPointF) { }

void Tie::tieBeginSN(Measure *, Note *, int, StemType, QPointF, QPointF) { }

void Tie::tieStop(Note *, int, QPointF, bool, qreal) { }

void Tie::tieStopSN(Measure *, Note *, int, QPointF, bool, qreal) { }

QGraphicsItem *Tie::drawHorizontalTie(bool, qreal, qreal, qreal)
{
    return nullptr;
}

QGraphicsItem *Tie::drawVerticalTie(bool, qreal, qreal, qreal)
{
    return nullptr;
}
