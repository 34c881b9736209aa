#include "scene/movableitem.h"

#include "score.h"

#include <QMetaObject>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

MovableItem::MovableItem(Score *owner, int itemWidth, int itemHeight)
    : score(owner), width(itemWidth), height(itemHeight)
{
}

QRectF MovableItem::boundingRect() const
{
    return QRectF(0, 0, width, height);
}

void MovableItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    if (!(option->state & QStyle::State_Selected))
        return;
    const QBrush brush = painter->brush();
    const QPen pen = painter->pen();
    painter->setBrush(QBrush(QColor(50, 250, 200, 200), Qt::SolidPattern));
    painter->setPen(QPen(QBrush(QColor(0, 0, 0, 50)), 0.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawRect(QRect(0, 0, width, height));
    painter->setBrush(brush);
    painter->setPen(pen);
}

void MovableItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsItem::mousePressEvent(event);
    pressPos = pos();
}

void MovableItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsItem::mouseMoveEvent(event);
}

void MovableItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsItem::mouseReleaseEvent(event);
    // Points compare fuzzily: a move below the tolerance is no move.
    if (pos() == pressPos)
        return;
    // The regeneration clears the scene and so deletes this item: it runs from the event loop,
    // after this event has been delivered, never inside it.
    QMetaObject::invokeMethod(score, [score = score] { score->generateScore(); }, Qt::QueuedConnection);
}
