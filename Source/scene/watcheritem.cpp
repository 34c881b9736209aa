/*
 * Gives the scene an item without extent: its bounding rectangle is empty and its paint method
 * draws nothing.
 */
#include "scene/watcheritem.h"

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
