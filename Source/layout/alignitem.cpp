/*
 * Chains items along a line and lets a relayout start over. rememberFilling records place, size
 * and the glyph's transform and visibility; restoreFilling and remakeGlyph later rebuild from that
 * record, so it has to run before them.
 */
#include "layout/alignitem.h"

#include "scene/glyphitem.h"

#include <QTransform>

void AlignItem::appendTo(QList<AlignItem *> &items)
{
    if (!items.isEmpty()) {
        const AlignItem *last = items.last();
        // After an item at 10 that is 4 wide, this one lands at 14, or at 10 when aligned with it.
        location = frameAlign == AlignWithPrevious ? last->location : last->location + last->frameSize;
    }
    items.append(this);
}

void AlignItem::rememberFilling()
{
    filledLocation = location;
    filledSizeMain = itemSizeMain;
    keepable = !item;
    if (FontGlyphItem *glyph = qgraphicsitem_cast<FontGlyphItem *>(item)) {
        // Rotation and item scale would stand between the glyph and its transform.
        const QTransform transform = glyph->transform();
        // A glyph this item does not own fails too, since remakeGlyph works from ownedGlyph alone.
        keepable = transform.type() <= QTransform::TxScale && glyph->rotation() == 0.0 && glyph->scale() == 1.0
            && item == ownedGlyph.data();
        glyph->made = {transform.m11(), transform.m22(), glyph->isVisible()};
    }
}

void AlignItem::restoreFilling()
{
    location = filledLocation;
    itemSizeMain = filledSizeMain;
    glyphAlong = 1.0;
    if (ownedGlyph && !ownedGlyph->scene())
        remakeGlyph();
}

void AlignItem::remakeGlyph()
{
    FontGlyphItem *glyph = ownedGlyph.data();
    if (!glyph)
        return;
    if (!glyph->scene()) {
        item = glyph;
        glyph->setTransform(glyph->madeTransform());
        glyph->setVisible(glyph->made.visible);
        return;
    }
    FontGlyphItem *twin = glyph->twin(glyph->madeTransform());
    // The twin inherits the record, so a later relayout can start from it in turn.
    twin->made = glyph->made;
    twin->setVisible(glyph->made.visible);
    item = twin;
    ownedGlyph = twin;
}

bool AlignItem::filledVisible() const
{
    return ownedGlyph && ownedGlyph->made.visible;
}

QRectF AlignItem::filledExtent() const
{
    const FontGlyphItem *glyph = ownedGlyph.data();
    // A freed glyph gives an empty rectangle.
    return glyph ? glyph->madeTransform().mapRect(glyph->boundingRect()) : QRectF();
}
