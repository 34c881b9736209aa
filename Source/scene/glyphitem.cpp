#include "scene/glyphitem.h"

#include "model/part.h"
#include "scene/notefontface.h"
#include "scene/svgglyphs.h"

#include <QPaintEngine>
#include <QPainter>

FontGlyphItem::FontGlyphItem(QSvgRenderer *renderer, const QSharedPointer<QSvgRenderer> &owned,
                             const NoteFontFace *twin)
    : font(owned), face(twin)
{
    if (renderer)
        setSharedRenderer(renderer);
    setCacheMode(QGraphicsItem::NoCache);
}

void FontGlyphItem::setGlyph(const QString &id)
{
    setElementId(id);
    code = face ? face->codePoint(id) : 0;
}

void FontGlyphItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // PDF writers and printers share the PDF engine; an SVG file defines each glyph once; the
    // screen and images keep the path.
    if (SvgGlyphDefs *defs = SvgGlyphDefs::watching(painter->device()))
        defs->place(painter, *this);
    else if (code && painter->paintEngine() && painter->paintEngine()->type() == QPaintEngine::Pdf)
        face->draw(painter, code, boundingRect().height());
    else
        QGraphicsSvgItem::paint(painter, option, widget);
}

FontGlyphItem *makeFontGlyph(const Part *part, QSvgRenderer *common, bool useCommon, const QString &name)
{
    FontGlyphItem *glyph;
    QSvgRenderer *renderer;
    if (!useCommon && part && part->renderer) {
        renderer = part->renderer.data();
        const QString path = Part::noteFontFolder(part->rendererStyle) + part->rendererFontName
                             + QStringLiteral(".svg");
        glyph = new FontGlyphItem(renderer, part->renderer, NoteFontFace::of(path));
    } else {
        renderer = common;
        glyph = new FontGlyphItem(common, {}, common ? NoteFontFace::of(commonNoteFontPath()) : nullptr);
    }
    static const QString undefined = QStringLiteral("Undefined");
    // An empty or unknown id would draw the whole document or an empty box.
    QString id = name.isEmpty() ? undefined : name;
    if (renderer && !renderer->elementExists(id) && renderer->elementExists(undefined))
        id = undefined;
    glyph->setGlyph(id);
    return glyph;
}
