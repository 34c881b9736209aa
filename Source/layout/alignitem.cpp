#include "layout/alignitem.h"

#include "scene/glyphitem.h"

#include <QTransform>

void AlignItem::appendTo(QList<AlignItem *> &items)
{
    if (!items.isEmpty()) {
        const AlignItem *last = items.last();
        location = frameAlign == AlignWithPrevious ? last->location : last->location + last->frameSize;
    }
    items.append(this);
}

void AlignItem::rememberFilling()
{
    filled.location = location;
    filled.sizeMain = itemSizeMain;
    filled.keepable = !item;
    if (const auto *glyph = qgraphicsitem_cast<const FontGlyphItem *>(item)) {
        // Rotation and item scale would stand between the glyph and its transform.
        const QTransform transform = glyph->transform();
        filled.keepable = transform.type() <= QTransform::TxScale && glyph->rotation() == 0.0
            && glyph->scale() == 1.0 && item == ownedGlyph.data();
        filled.scaleX = transform.m11();
        filled.scaleY = transform.m22();
        filled.visible = glyph->isVisible();
    }
}

void AlignItem::restoreFilling()
{
    location = filled.location;
    itemSizeMain = filled.sizeMain;
    glyphAlong = 1.0;
    FontGlyphItem *glyph = ownedGlyph.data();
    if (!glyph || glyph->scene())
        return;
    item = glyph;
    glyph->setTransform(QTransform::fromScale(filled.scaleX, filled.scaleY));
    glyph->setVisible(filled.visible);
}

void AlignItem::takeFilledTwin()
{
    FontGlyphItem *glyph = ownedGlyph.data();
    if (!glyph || !glyph->scene())
        return;
    FontGlyphItem *twin = glyph->twin(QTransform::fromScale(filled.scaleX, filled.scaleY));
    twin->setVisible(filled.visible);
    item = twin;
    ownedGlyph = twin;
}

QRectF AlignItem::filledExtent() const
{
    if (!item || !filled.visible)
        return {};
    return QTransform::fromScale(filled.scaleX, filled.scaleY).mapRect(item->boundingRect());
}
