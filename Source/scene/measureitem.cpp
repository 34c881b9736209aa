/*
 * Paints a pale yellow box only in the selected state. The bounding rectangle does not depend on
 * that state, so the default shape derived from it still takes clicks on an unpainted frame.
 */
#include "scene/measureitem.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

MeasureItem::MeasureItem(Score *owner, int itemWidth, int itemHeight)
    : score(owner), width(itemWidth), height(itemHeight)
{
}

QRectF MeasureItem::boundingRect() const
{
    return QRectF(0, 0, width, height);
}

void MeasureItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    if (!(option->state & QStyle::State_Selected))
        return;
    painter->save();
    painter->setBrush(QColor(250, 250, 200));
    painter->setPen(QPen(Qt::black, 0.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawRect(boundingRect());
    painter->restore();
}
