#ifndef LINEITEM_H
#define LINEITEM_H

#include <QGraphicsLineItem>
#include <QPainterPath>
#include <QPen>

// A line item that strokes its outline once. Qt's line item strokes the line anew at every
// question about its shape or bounds, and the scene asks for every item at each index update,
// each item query and each page painted. The outline is kept with the line and pen it was made
// from and made again when either differs.
class LineItem : public QGraphicsLineItem
{
public:
    using QGraphicsLineItem::QGraphicsLineItem;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;

private:
    void refresh() const;

    mutable QLineF outlinedLine;
    mutable QPen outlinedPen;
    mutable QPainterPath outline;
    mutable QRectF bounds;
    mutable bool outlined = false;
};

#endif
