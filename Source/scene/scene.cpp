#include "scene/scene.h"

#include "model/measure.h"
#include "model/page.h"
#include "model/scoretypes.h"
#include "scene/itemtags.h"
#include "scene/pageholder.h"
#include "scene/pagerender.h"
#include "scene/svgglyphs.h"

#include <QCoreApplication>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QSet>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <utility>
#include <vector>

Scene::Scene(Page *ofPage, QObject *parent) : QGraphicsScene(parent), page(ofPage)
{
    // Qt deepens its item index with the count of items, to 17 levels for a long score: the pages
    // stand in one row, so its cells end up slivers a millimetre high that every glyph spans by
    // the dozen (55 MB and half a second for 114 000 items). 12 levels keep a cell within a page
    // across, and a few pages along the row at most.
    setBspTreeDepth(12);
    mySetSceneRect();
    connect(this, &QGraphicsScene::selectionChanged, this, [this] {
        if (guideLineOn && selectedItems().isEmpty()) {
            deleteGuideLine();
            update();
        }
    });
}

void Scene::clearItems()
{
    QCoreApplication::sendPostedEvents(this);
    deleteGuideLine();
    clear();
    holders.clear();
    placed.clear();
    placedOutside.clear();
    ownLines.clear();
    shrunkItems = false;
    pageStarts.clear();
    tracked = true;
}

PageHolder *Scene::holderOf(int sheet, double z)
{
    if (holders.size() <= sheet)
        holders.resize(sheet + 1);
    for (PageHolder *holder : std::as_const(holders[sheet])) {
        if (holder->zValue() == z)
            return holder;
    }
    // A page's items stand about the page the build places them on.
    auto *holder = new PageHolder(page->pageOrigin * page->pixelPerMillimeter);
    holder->setZValue(z);
    QGraphicsScene::addItem(holder);
    holders[sheet].append(holder);
    // A page drawn again may hold a value it held not before: its holder stands under those of
    // the later pages, as a whole build adds it.
    for (int later = sheet + 1; later < holders.size(); ++later) {
        for (const PageHolder *next : std::as_const(holders[later])) {
            if (next->zValue() == z) {
                holder->stackBefore(next);
                return holder;
            }
        }
    }
    return holder;
}

void Scene::addItem(QGraphicsItem *item)
{
    // An item of a group not in the scene leaves the group, as Qt adds it; one in the scene
    // already stays where it is.
    if (placing >= 0 && item->scene() != this)
        item->setParentItem(holderOf(placing, item->zValue()));
    else
        QGraphicsScene::addItem(item);
    if (placing >= 0) {
        placed.append(item);
    } else if (placing == Outside) {
        tracked = false;
        placedOutside.append(item);
    }
}

void Scene::settlePlaced()
{
    // The items the build gave another stacking value after adding them, later ones first, so
    // that each finds the items added after it where they end up.
    for (qsizetype i = placed.size() - 1; i >= 0; --i) {
        QGraphicsItem *item = placed[i];
        const QGraphicsItem *holder = item->parentItem();
        if (!holder || parentOf(item) || holder->zValue() == item->zValue())
            continue;
        PageHolder *settled = holderOf(placing, item->zValue());
        const auto next = std::find_if(placed.cbegin() + i + 1, placed.cend(), [settled](const QGraphicsItem *later) {
            return later->parentItem() == settled;
        });
        item->setParentItem(settled);
        if (next != placed.cend())
            item->stackBefore(*next);
    }
    if (placing >= holders.size())
        return;
    // A holder left with nothing goes, as a whole build would not have made it.
    QList<PageHolder *> &own = holders[placing];
    for (qsizetype i = own.size() - 1; i >= 0; --i) {
        if (own[i]->childItems().isEmpty())
            delete own.takeAt(i);
    }
}

int Scene::sheetHolding(int measure) const
{
    int sheet = 0;
    while (sheet + 1 < pageStarts.size() && pageStarts[sheet + 1].measure <= measure)
        ++sheet;
    return sheet;
}

void Scene::notePlacedAgain(const QList<QGraphicsItem *> &placedAgain)
{
    for (QGraphicsItem *item : placedAgain) {
        const QVariant measure = itemTag(item, KeyMeasure);
        if (!item->parentItem() && measure.isValid())
            item->setParentItem(holderOf(sheetHolding(measure.toInt()), item->zValue()));
    }
    tracked = true;
}

QGraphicsItem *Scene::parentOf(const QGraphicsItem *item)
{
    QGraphicsItem *parent = item->parentItem();
    return parent && parent->type() == PageHolder::Type ? nullptr : parent;
}

void Scene::placeFor(int sheet)
{
    if (placing >= 0)
        settlePlaced();
    placing = sheet;
    placed.clear();
    ownLines.clear();
}

int Scene::pageFirstFrame() const
{
    return placing >= 0 && placing < pageStarts.size() ? pageStarts[placing].frame : 0;
}

void Scene::endPlacing()
{
    placeFor(Outside);
}

qsizetype Scene::placedCount() const
{
    return placed.size();
}

void Scene::shrinkPlaced(qsizetype from, qsizetype to, const QPointF &origin, double scale)
{
    // An item placed again during the build is noted once more, and shrinks once.
    QSet<QGraphicsItem *> shrunk;
    for (qsizetype i = std::max<qsizetype>(from, 0); i < std::min(to, placed.size()); ++i) {
        QGraphicsItem *item = placed[i];
        // An item put into a group goes with its group.
        if (parentOf(item) || shrunk.contains(item))
            continue;
        shrunk.insert(item);
        const auto own = ownLines.constFind(item);
        const LineShrink line = own != ownLines.cend() ? *own : LineShrink {origin, scale};
        if (line.scale < 1.0)
            shrink(item, line.origin, line.scale);
    }
}

void Scene::addItemOnLineOf(QGraphicsItem *item, const Measure &measure)
{
    addItem(item);
    noteLineOf(item, measure);
}

void Scene::noteLineOf(const QGraphicsItem *item, const Measure &measure)
{
    ownLines.insert(item, {measure.lineScaleOrigin * page->pixelPerMillimeter, measure.lineScale});
}

void Scene::keepOnLineOf(QGraphicsItem *item, const QGraphicsItem *other)
{
    // A copy: inserting may grow the table and free what `own` points at.
    const auto own = ownLines.constFind(other);
    if (own == ownLines.cend())
        return;
    const LineShrink line = *own;
    ownLines.insert(item, line);
}

namespace {

// The item data key of the factor an item was drawn smaller by, kept on shrunk items only.
constexpr int shrunkKey = 0x5c1e;

} // namespace

double Scene::shrunkBy(const QGraphicsItem *item)
{
    const QVariant by = item->data(shrunkKey);
    return by.isValid() ? by.toDouble() : 1.0;
}

void Scene::shrink(QGraphicsItem *item, const QPointF &origin, double scale)
{
    // The item scales about its transform origin, before its own transform matrix: that point
    // keeps its place in the item, moved towards `origin`, and the item shrinks about it.
    shrunkItems = true;
    const QPointF pivot = item->mapToParent(item->transformOriginPoint());
    item->setPos(origin + (pivot - origin) * scale - (pivot - item->pos()));
    item->setScale(item->scale() / shrunkBy(item) * scale);
    item->setData(shrunkKey, scale);
}

void Scene::unshrink(QGraphicsItem *item, const QPointF &origin)
{
    // The point the item scales about keeps its place in the item whatever its scale.
    const double by = shrunkBy(item);
    const QPointF pivot = item->mapToParent(item->transformOriginPoint());
    item->setPos(origin + (pivot - origin) / by - (pivot - item->pos()));
    item->setScale(item->scale() / by);
    item->setData(shrunkKey, QVariant());
}

void Scene::dropPage(int sheet)
{
    if (sheet < 0 || sheet >= holders.size())
        return;
    // Items made in this turn still wait in the polish list, and outside the index, which Qt
    // searches for each one taken out: a query of the index takes them in first. It asks below
    // the pages, far from the corners where the holders stand: a question near a holder goes
    // through all its items.
    QCoreApplication::sendPostedEvents(this);
    items(sceneRect().bottomRight() + QPointF(1.0, 1.0));
    // Qt takes a child out of its parent's list at once from the list's front: the items go in
    // the order their holder keeps them. The holders stay, and the page drawn again stands
    // where it stood among the scene's items.
    for (const PageHolder *holder : std::as_const(holders[sheet])) {
        const QList<QGraphicsItem *> held = holder->childItems();
        for (QGraphicsItem *item : held)
            delete item;
    }
}

void Scene::watch(QGraphicsItem *item)
{
    setItemTags(item, {{KeyWatched, 1}});
}

void Scene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Every watched item the press may reach gets the watcher, once.
    if (watcher) {
        for (QGraphicsItem *item : items(event->scenePos(), Qt::IntersectsItemBoundingRect)) {
            if (itemTag(item, KeyWatched).isValid()) {
                item->removeSceneEventFilter(watcher);
                item->installSceneEventFilter(watcher);
            }
        }
    }
    QGraphicsScene::mousePressEvent(event);
}

void Scene::mySetSceneRect()
{
    const double k = page->pixelPerMillimeter;
    const QRectF pages(page->scoreRect.topLeft() * k, page->scoreRect.size() * k);
    const double mx = page->sceneMargin.width();
    const double my = page->sceneMargin.height();
    setSceneRect(pages.adjusted(-mx, -my, mx, my));
}

void Scene::drawBackground(QPainter *painter, const QRectF &rect)
{
    if (!page->drawBackgroundEnabled)
        return;
    painter->fillRect(rect, QColor(0xd8, 0xd8, 0xd8));
    const double k = page->pixelPerMillimeter;
    const QSizeF size = page->pageSize * k;
    for (int n = 0; n < page->nPages; ++n) {
        const QRectF sheet(page->pageOriginOf(n) * k, size);
        if (sheet.intersects(rect))
            painter->fillRect(sheet, Qt::white);
    }
}

void Scene::setGuideLine(const QLineF &line)
{
    guideLine = line;
    guideLineOn = true;
}

void Scene::deleteGuideLine()
{
    guideLineOn = false;
}

void Scene::drawForeground(QPainter *painter, const QRectF &)
{
    if (!guideLineOn || paintsPaper)
        return;
    painter->setPen(QPen(QColor(255, 0, 50, 125), 1));
    painter->drawLine(guideLine);
}

namespace {

// Paints the items in the order given (their stacking order), each in its scene place and
// opacity, without saving the painter around each one. Qt's own painting of a list of items
// draws the whole tree of each one's top-level item, which for an item that hangs from
// another holds more than the list.
void paintItemsInOrder(QPainter *painter, int numItems, QGraphicsItem *const items[],
                       const QStyleOptionGraphicsItem options[], QWidget *widget)
{
    const QTransform view = painter->worldTransform();
    const double opacity = painter->opacity();
    const QPen pen = painter->pen();
    const QBrush brush = painter->brush();
    const QFont font = painter->font();
    for (int i = 0; i < numItems; ++i) {
        QGraphicsItem *item = items[i];
        const double itemOpacity = item->effectiveOpacity();
        if ((item->flags() & QGraphicsItem::ItemHasNoContents) || itemOpacity <= 0.0)
            continue;
        // Each item starts from the state the page began with, as it would after a restore;
        // the painter passes on only what changes, so nothing is written twice.
        painter->setWorldTransform(item->sceneTransform() * view);
        painter->setOpacity(opacity * itemOpacity);
        painter->setPen(pen);
        painter->setBrush(brush);
        painter->setFont(font);
        QStyleOptionGraphicsItem option = options[i];
        option.exposedRect = item->boundingRect();
        item->paint(painter, &option, widget);
    }
    painter->setWorldTransform(view);
    painter->setOpacity(opacity);
}

} // namespace

void Scene::drawItems(QPainter *painter, int numItems, QGraphicsItem *items[], const QStyleOptionGraphicsItem options[],
                      QWidget *widget)
{
    // Paper shows each symbol as it stands, selected or not.
    std::vector<QStyleOptionGraphicsItem> unselected;
    if (paintsPaper) {
        unselected.assign(options, options + numItems);
        for (QStyleOptionGraphicsItem &option : unselected)
            option.state &= ~QStyle::State_Selected;
        options = unselected.data();
    }
    // Qt would save and restore the painter around every item, which a PDF writes out as a copy
    // of the whole graphics state, clip path included, per item: most of a page's content.
    SvgGlyphDefs *defs = SvgGlyphDefs::watching(painter->device());
    if (paintsPdf(painter) || !defs || painter->opacity() != 1.0) {
        paintItemsInOrder(painter, numItems, items, options, widget);
        return;
    }
    // The items come in stacking order, each group's items right after it: the runs keep
    // the order of everything painted.
    const QTransform view = painter->worldTransform();
    int from = 0;
    while (from < numItems) {
        int end = from;
        while (end < numItems && !SvgGlyphDefs::runsAlone(items[end]))
            ++end;
        if (end > from)
            paintItemsInOrder(painter, end - from, items + from, options + from, widget);
        from = end;
        while (end < numItems && SvgGlyphDefs::runsAlone(items[end]))
            ++end;
        if (end > from)
            defs->placeRun(painter, view, items + from, end - from);
        from = end;
    }
}
