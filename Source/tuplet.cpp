/*
 * Holds the score and a current part index, which setPartIndex replaces, so one object can serve
 * several parts in turn.
 */
#include "tuplet.h"

Tuplet::Tuplet(Score *score, QObject *parent) : QObject(parent), score(score) { }

void Tuplet::setPartIndex(int part)
{
    partIndex = part;
}

void Tuplet::tupletBegin(int, int, bool, QPointF) { }

void Tuplet::tupletStop(int, QPointF) { }

void Tuplet::drawTuplet(int) { }

void Tuplet::tupletBeginSN(int, int) { }

void Tuplet::tupletStopSN(int, Measure *, int, int, int) { }

void Tuplet::drawTupletSN_Hori(int, Measure *, int, int) { }

void Tuplet::drawTupletSN_Vert(int, Measure *, int, int) { }
