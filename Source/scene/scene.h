#ifndef SCENE_H
#define SCENE_H

#include "scene/pagestart.h"

#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QHash>
#include <QLineF>
#include <QPointer>

#include <utility>

class Measure;
class Page;
class PageHolder;

// The graphics scene of a score: its rectangle follows the page geometry, and it paints
// the page backgrounds unless an export has switched them off.
class Scene : public QGraphicsScene
{
    Q_OBJECT
public:
    Scene(Page *page, QObject *parent = nullptr);

    // Removes every item. The scene's posted events go first: items made in this event-loop
    // turn still wait in its polish list, and taking them out of it one by one is quadratic.
    // The scene then keeps its items by page again, from the next build on.
    void clearItems();

    // Adds `item` as QGraphicsScene does. An item placed for a page stands in the holder of that
    // page's items (unless it comes in a group), so that a relayout can replace that page's items
    // alone. An item added outside a build (a symbol placed again by itself) ends that
    // bookkeeping until the next full build, unless the step that placed it puts it on its page
    // (`notePlacedAgain`).
    void addItem(QGraphicsItem *item);
    // The page the items added from now on are placed for: a sheet index in build order, or
    // `SharedItems` for those of no one page (the credits, the press watcher).
    static constexpr int SharedItems = -1;
    void placeFor(int sheet);
    // The build is over: items added from now on are added outside one.
    void endPlacing();
    // Whether every item the scene holds was placed by a build and stands on its page.
    bool pagesTracked() const { return tracked; }
    // The page that holds measure `measure` (a file index) as the last build placed it.
    int sheetHolding(int measure) const;
    // Puts the items a step placed again outside a build, which are those of `placed`, on the
    // pages that hold their measures, as the build places them; an item of no measure stands on
    // no one page, as the credits do. The pages hold all their items again.
    void notePlacedAgain(const QList<QGraphicsItem *> &placed);
    // The item `item` is drawn as a part of: its group, or the item it hangs from; null for an
    // item that stands by itself, on its page or on none.
    static QGraphicsItem *parentOf(const QGraphicsItem *item);
    // How many items have been placed so far for the page being built.
    qsizetype placedCount() const;
    // The first generated measure of the page being built; 0 outside a build.
    int pageFirstFrame() const;
    // Draws the items placed for the page being built from `from` up to `to` smaller by
    // `scale`, as if the page were shrunk about `origin` (scene coordinates); an item noted on
    // a line of its own is drawn as that line is.
    void shrinkPlaced(qsizetype from, qsizetype to, const QPointF &origin, double scale);
    // Adds `item` as a piece of the line that holds `measure`, which is drawn smaller as that
    // line is, whichever page is being built: a spanner drawn at its stop places its pieces on
    // every line it crosses, those of earlier pages too.
    void addItemOnLineOf(QGraphicsItem *item, const Measure &measure);
    // Notes `item`, added already, as a piece of the line that holds `measure`.
    void noteLineOf(const QGraphicsItem *item, const Measure &measure);
    // Notes `item` as standing on the line `other` was noted on, where it was.
    void keepOnLineOf(QGraphicsItem *item, const QGraphicsItem *other);
    // Whether an item placed for the page being built was noted on a line of its own.
    bool placedOnOwnLines() const { return !ownLines.isEmpty(); }
    // The items added outside a build since the last call, which a step placed again alone.
    QList<QGraphicsItem *> takePlacedOutside() { return std::exchange(placedOutside, {}); }
    // Draws `item` smaller by `scale`, as if its page were shrunk about `origin`.
    void shrink(QGraphicsItem *item, const QPointF &origin, double scale);
    // Draws `item`, shrunk about `origin`, at its full size again, as it stood before.
    static void unshrink(QGraphicsItem *item, const QPointF &origin);
    // The factor `item` was last drawn smaller by; 1 for an item never shrunk. A glyph kept for
    // another build or copied keeps its own scale without it.
    static double shrunkBy(const QGraphicsItem *item);
    // Whether some item was drawn smaller since the scene was last cleared: glyphs kept for
    // another build would carry that scale.
    bool holdsShrunkItems() const { return shrunkItems; }
    // Deletes the items of page `sheet` (with the items they hold).
    void dropPage(int sheet);
    // The state of the build where each page began, and where the last one ended.
    QList<PageStart> pageStarts;
    PageStart buildEnd;

    // Sets the scene rectangle from the page's score rectangle and scene margin.
    void mySetSceneRect();

    // Marks `item` as one whose presses, moves and releases the watcher follows. The watcher is
    // installed as an item's scene-event filter only when a press reaches it: Qt walks every
    // filter of the scene each time it removes an item, so a filter on every symbol would make
    // taking out some items cost as much as the whole scene.
    static void watch(QGraphicsItem *item);

    // The line shown over the score while a symbol is held or dragged. Neither repaints: the
    // press that calls them updates the scene. A release, a deselection and a new build take
    // the line away.
    void setGuideLine(const QLineF &line);
    void deleteGuideLine();

    Page *page;
    bool guideLineOn = false;
    // Set while the scene is painted for paper (an export): editing aids, the guide line and
    // the frames of selected symbols, are the screen's alone.
    bool paintsPaper = false;
    // The scene builds made so far, so that the regenerations of an export can be counted.
    int builds = 0;
    // The symbols a build for paper left out or hid that the screen shows; where there were
    // none, that build is the screen's as well.
    int screenOnly = 0;
    QLineF guideLine;
    // The item that follows the presses on watched items; each build makes its own, and the
    // scene owns it.
    QPointer<QGraphicsObject> watcher;

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    // Into an SVG file that defines each glyph once, each run of glyphs that paint one after the
    // other goes as one mark; the rest is painted as the scene paints it.
    void drawItems(QPainter *painter, int numItems, QGraphicsItem *items[], const QStyleOptionGraphicsItem options[],
                   QWidget *widget = nullptr) override;

private:
    static constexpr int Outside = -2;
    int placing = Outside;
    bool tracked = false;
    // The holders of each page's items, by sheet, one for each stacking value the page's items
    // take. The scene stacks its top-level items by their stacking value, then in the order they
    // were added: the holders stack as the items they hold would, among the items of no page
    // (the credits stand over every page's items of their value, and under those of a greater
    // one). A page keeps its holders, and so their places, when it is drawn again.
    QList<QList<PageHolder *>> holders;
    PageHolder *holderOf(int sheet, double z);
    // Moves each item placed for the page being built whose stacking value changed since it was
    // added into the holder of its value, where it stands as if it had been added there; the
    // page's holders left empty go.
    void settlePlaced();
    // The items placed for the page being built, in the order they were added.
    QList<QGraphicsItem *> placed;
    QList<QGraphicsItem *> placedOutside;
    bool shrunkItems = false;
    // How the lines of items noted on their own line are drawn smaller: the point they shrink
    // about (scene coordinates) and the factor; kept for the page being built.
    struct LineShrink
    {
        QPointF origin;
        double scale = 1.0;
    };
    QHash<const QGraphicsItem *, LineShrink> ownLines;
};

#endif
