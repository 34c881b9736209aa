/*
 * Sets both slur ends to the origin in either writing direction; `start` and `end` are written
 * unchecked, so neither may be null.
 */
#include "score.h"

void Score::getSlurStartEndPosHori(Measure *, Note *, Measure *, Note *, int, int, int, bool,
                                   QPointF *start, QPointF *end) const
{
    *start = QPointF();
    *end = QPointF();
}

void Score::getSlurStartEndPosVert(Measure *, Note *, Measure *, Note *, int, int, int, bool,
                                   QPointF *start, QPointF *end) const
{
    *start = QPointF();
    *end = QPointF();
}
