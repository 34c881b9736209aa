#include "alignitem.h"

#include <QGraphicsScene>

AlignItem::~AlignItem()
{
    // A glyph that never reached a scene would be lost otherwise; one in a scene is the
    // scene's to free.
    if (ownedGlyph && !ownedGlyph->scene())
        delete ownedGlyph.data();
}
