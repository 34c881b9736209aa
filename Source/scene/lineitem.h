#ifndef LINEITEM_H
#define LINEITEM_H

#include <QGraphicsLineItem>
#include <QPen>

// A line item that strokes its outline once for its bounds. Qt's line item strokes the line anew
// at every question about its bounds, and the scene asks for every item at each index update,
// each item query and each page painted. The bounds are kept with the line and pen they were
// made from and made again when either differs. The outline itself is stroked only when asked
// for (a hit test at a point): kept for every line of a long score, it would hold megabytes
// that painting and the index never read.
class LineItem : public QGraphicsLineItem
{
public:
    using QGraphicsLineItem::QGraphicsLineItem;

    QRectF boundingRect() const override;

private:
    mutable QLineF boundedLine;
    mutable QPen boundedPen;
    mutable QRectF bounds;
    mutable bool bounded = false;
};

#endif
