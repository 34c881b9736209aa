/*
 * Keeps a corner position and has Qt skip its painting.
 */
#include "scene/pageholder.h"

PageHolder::PageHolder(const QPointF &corner) : at(corner)
{
    setFlag(ItemHasNoContents);
}

void PageHolder::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *)
{
}
