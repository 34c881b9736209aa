#include "scene/glyphitem.h"

#include "model/part.h"

QGraphicsSvgItem *makeFontGlyph(const Part *part, QSvgRenderer *common, bool useCommon,
                                const QString &name)
{
    QGraphicsSvgItem *glyph;
    QSvgRenderer *renderer;
    if (!useCommon && part && part->renderer) {
        glyph = new FontGlyphItem(part->renderer);
        renderer = part->renderer.data();
    } else {
        glyph = new QGraphicsSvgItem;
        if (common)
            glyph->setSharedRenderer(common);
        renderer = common;
    }
    static const QString undefined = QStringLiteral("Undefined");
    // An empty or unknown id would draw the whole document or an empty box.
    QString id = name.isEmpty() ? undefined : name;
    if (renderer && !renderer->elementExists(id) && renderer->elementExists(undefined))
        id = undefined;
    glyph->setElementId(id);
    glyph->setCacheMode(QGraphicsItem::NoCache);
    return glyph;
}
