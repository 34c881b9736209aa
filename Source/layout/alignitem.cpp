#include "layout/alignitem.h"

#include <QGraphicsScene>

AlignItem::~AlignItem()
{
    // A glyph that never reached a scene would be lost otherwise; one in a scene is the
    // scene's to free.
    if (ownedGlyph && !ownedGlyph->scene())
        delete ownedGlyph.data();
}

void AlignItem::appendTo(QList<AlignItem *> &items)
{
    if (!items.isEmpty()) {
        const AlignItem *last = items.last();
        location = frameAlign == AlignWithPrevious ? last->location : last->location + last->frameSize;
    }
    items.append(this);
}
