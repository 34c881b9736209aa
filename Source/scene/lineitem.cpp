#include "scene/lineitem.h"

QRectF LineItem::boundingRect() const
{
    refresh();
    return bounds;
}

QPainterPath LineItem::shape() const
{
    refresh();
    return outline;
}

void LineItem::refresh() const
{
    const QLineF current = line();
    const QPen currentPen = pen();
    if (outlined && current == outlinedLine && currentPen == outlinedPen)
        return;
    outline = QGraphicsLineItem::shape();
    outlinedLine = current;
    outlinedPen = currentPen;
    outlined = true;
    // Qt's own bounds, which ask for the shape: the outline is current by now.
    bounds = QGraphicsLineItem::boundingRect();
}
