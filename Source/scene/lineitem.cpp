/*
 * Answers bounds queries from a cache checked against the current line and pen, so setters need
 * not invalidate it.
 */
#include "scene/lineitem.h"

QRectF LineItem::boundingRect() const
{
    const QLineF current = line();
    const QPen currentPen = pen();
    if (!bounded || current != boundedLine || currentPen != boundedPen) {
        bounds = QGraphicsLineItem::boundingRect();
        boundedLine = current;
        boundedPen = currentPen;
        bounded = true;
    }
    return bounds;
}
