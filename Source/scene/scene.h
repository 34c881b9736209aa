#ifndef SCENE_H
#define SCENE_H

#include <QGraphicsScene>
#include <QLineF>

class Page;

// The graphics scene of a score: its rectangle follows the page geometry, and it paints
// the page backgrounds unless an export has switched them off.
class Scene : public QGraphicsScene
{
    Q_OBJECT
public:
    Scene(Page *page, QObject *parent = nullptr);

    // Sets the scene rectangle from the page's score rectangle and scene margin.
    void mySetSceneRect();

    // The line shown over the score while selected symbols are dragged. Neither repaints:
    // the drag that calls them updates the scene.
    void setGuideLine(const QLineF &line);
    void deleteGuideLine();

    Page *page;
    bool guideLineOn = false;
    QLineF guideLine;

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;
};

#endif
