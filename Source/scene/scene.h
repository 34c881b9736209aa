#ifndef SCENE_H
#define SCENE_H

#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QLineF>
#include <QPointer>

class Page;

// The graphics scene of a score: its rectangle follows the page geometry, and it paints
// the page backgrounds unless an export has switched them off.
class Scene : public QGraphicsScene
{
    Q_OBJECT
public:
    Scene(Page *page, QObject *parent = nullptr);

    // Removes every item. The scene's posted events go first: items made in this event-loop
    // turn still wait in its polish list, and taking them out of it one by one is quadratic.
    void clearItems();

    // Sets the scene rectangle from the page's score rectangle and scene margin.
    void mySetSceneRect();

    // Marks `item` as one whose presses, moves and releases the watcher follows. The watcher is
    // installed as an item's scene-event filter only when a press reaches it: Qt walks every
    // filter of the scene each time it removes an item, so a filter on every symbol would make
    // taking out some items cost as much as the whole scene.
    static void watch(QGraphicsItem *item);

    // The line shown over the score while selected symbols are dragged. Neither repaints:
    // the drag that calls them updates the scene.
    void setGuideLine(const QLineF &line);
    void deleteGuideLine();

    Page *page;
    bool guideLineOn = false;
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
};

#endif
