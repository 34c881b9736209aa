#include "layout/alignitem.h"

void AlignItem::appendTo(QList<AlignItem *> &items)
{
    if (!items.isEmpty()) {
        const AlignItem *last = items.last();
        location = frameAlign == AlignWithPrevious ? last->location : last->location + last->frameSize;
    }
    items.append(this);
}
