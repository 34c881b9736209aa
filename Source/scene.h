#ifndef SCENE_H
#define SCENE_H

#include <QGraphicsScene>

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

    Page *page;

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
};

#endif
