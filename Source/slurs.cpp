/*
 * Ties a set of slur slots to one score, part and voice.
 */
#include "slurs.h"

Slurs::Slurs(Score *score, Part *part, int voice, QObject *parent)
    : QObject(parent), score(score), part(part), voice(voice)
{
}

void Slurs::reset()
{
    // A default Slot has a null startMeasure, which is what isOpen tests, so every slot reads as
    // closed afterwards.
    slurSlots.fill(Slot());
}

void Slurs::slurBegin(Measure *, Note *, Notation *, int, double) { }

bool Slurs::slurStop(Measure *, Note *, Notation *, int)
{
    return false;
}

bool Slurs::slurStopSN(Measure *, Note *, Notation *, int)
{
    return false;
}

void Slurs::drawHorizontalSlur(QGraphicsPathItem *, bool, qreal, qreal, qreal, qreal, qreal) { }

void Slurs::drawVerticalSlur(QGraphicsPathItem *, bool, qreal, qreal, qreal, qreal, qreal) { }
