#include "scene/glyphitem.h"

#include "model/part.h"
#include "scene/itemtags.h"
#include "scene/notefontface.h"
#include "scene/pagerender.h"
#include "scene/scene.h"
#include "scene/svgglyphs.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionGraphicsItem>

#include <atomic>

namespace {

std::atomic<int> liveGlyphs {0};

// The dashed frame of a selected item, as Qt's own items draw it.
void drawSelectionFrame(QPainter *painter, const QStyleOptionGraphicsItem *option, const QRectF &bounds)
{
    const QRectF unit = painter->transform().mapRect(QRectF(0, 0, 1, 1));
    if (qFuzzyIsNull(qMax(unit.width(), unit.height())))
        return;
    const QRectF mapped = painter->transform().mapRect(bounds);
    if (qMin(mapped.width(), mapped.height()) < 1.0)
        return;
    const QRectF frame = bounds.adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor foreground = option->palette.windowText().color();
    // The solid pen in the opposite colour keeps the dashes readable on any background.
    const QColor background(foreground.red() > 127 ? 0 : 255, foreground.green() > 127 ? 0 : 255,
                            foreground.blue() > 127 ? 0 : 255);
    painter->setPen(QPen(background, 0, Qt::SolidLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(frame);
    painter->setPen(QPen(option->palette.windowText(), 0, Qt::DashLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(frame);
}

} // namespace

FontGlyphItem::FontGlyphItem(QSvgRenderer *renderer, const QSharedPointer<QSvgRenderer> &owned,
                             const NoteFontFace *twin)
    : shared(renderer), font(owned), face(twin)
{
    ++liveGlyphs;
}

FontGlyphItem::~FontGlyphItem()
{
    if (holder)
        holder->glyph = nullptr;
    --liveGlyphs;
}

int FontGlyphItem::liveCount()
{
    return liveGlyphs;
}

FontGlyphItem *FontGlyphItem::twin(const QTransform &transform) const
{
    auto *copy = new FontGlyphItem(shared, font, face);
    copy->id = id;
    copy->code = code;
    copy->bounds = bounds;
    // Each setter of an item notifies and may allocate: only what differs from a new item is set.
    if (flags())
        copy->setFlags(flags());
    copyItemTags(this, copy);
    if (opacity() != 1.0)
        copy->setOpacity(opacity());
    if (zValue() != 0.0)
        copy->setZValue(zValue());
    if (rotation() != 0.0 || scale() != 1.0 || !transformOriginPoint().isNull()) {
        copy->setTransformOriginPoint(transformOriginPoint());
        copy->setRotation(rotation());
        copy->setScale(scale() / Scene::shrunkBy(this));
    }
    copy->setTransform(transform);
    return copy;
}

void FontGlyphItem::setGlyph(const QString &glyphId)
{
    id = glyphId;
    code = face ? face->codePoint(id) : 0;
    const QSizeF size = shared ? shared->boundsOnElement(id).size() : QSizeF();
    if (size != bounds.size()) {
        prepareGeometryChange();
        bounds.setSize(size);
    }
}

void FontGlyphItem::render(QPainter *painter) const
{
    shared->render(painter, id, bounds);
}

void FontGlyphItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    // PDF writers and printers share the PDF engine; an SVG file defines each glyph once; the
    // screen and images keep the path, and a font that did not load shows nothing there.
    if (SvgGlyphDefs *defs = SvgGlyphDefs::watching(painter->device())) {
        defs->place(painter, *this);
    } else if (code && paintsPdf(painter)) {
        face->draw(painter, code, bounds.height());
    } else if (shared && shared->isValid()) {
        render(painter);
        if (option->state & QStyle::State_Selected)
            drawSelectionFrame(painter, option, bounds);
    }
}

HeldGlyph::~HeldGlyph()
{
    if (glyph && !glyph->scene())
        delete glyph;
    else
        letGo();
}

HeldGlyph &HeldGlyph::operator=(QGraphicsItem *item)
{
    letGo();
    glyph = qgraphicsitem_cast<FontGlyphItem *>(item);
    if (glyph)
        glyph->holder = this;
    return *this;
}

void HeldGlyph::letGo()
{
    if (glyph)
        glyph->holder = nullptr;
    glyph = nullptr;
}

FontGlyphItem *makeFontGlyph(const Part *part, QSvgRenderer *common, bool useCommon, const QString &name)
{
    FontGlyphItem *glyph;
    QSvgRenderer *renderer;
    if (!useCommon && part && part->renderer) {
        renderer = part->renderer.data();
        glyph = new FontGlyphItem(renderer, part->renderer, NoteFontFace::of(part->rendererPath));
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
