#include "scene/watcheritem.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainterPath>

WatcherItem::WatcherItem(Score *owner) : score(owner) {}

QRectF WatcherItem::boundingRect() const
{
    return {};
}

QPainterPath WatcherItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void WatcherItem::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}

bool WatcherItem::sceneEventFilter(QGraphicsItem *, QEvent *event)
{
    // Watching only: every event goes on to the watched item.
    if (event->type() == QEvent::GraphicsSceneMousePress)
        pressPos = currentPos = static_cast<QGraphicsSceneMouseEvent *>(event)->scenePos();
    else if (event->type() == QEvent::GraphicsSceneMouseMove)
        currentPos = static_cast<QGraphicsSceneMouseEvent *>(event)->scenePos();
    return false;
}
