#ifndef NAVIGATOR_H
#define NAVIGATOR_H

#include <QGraphicsView>

class Page;
class Scene;

// A small second view of a score's scene that always shows the whole score, marks the main
// view's visible area on it, and moves and zooms the main view by mouse and wheel.
class Navigator : public QGraphicsView
{
    Q_OBJECT
public:
    Navigator(Scene *scene, QWidget *parent = nullptr);

    Page *page;
    Scene *scene;
    // The main view's visible area in scene units, as last reported.
    QRectF visibleArea;
    // Resize events received; every third one refits the whole score into the view.
    int resizeCount = 0;

signals:
    void sigNaviPos(QPointF pos);
    void sigNaviMagnify(bool magnify);

public slots:
    void navigateRect(QRectF rect);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;

private:
    QPointF scenePointOf(const QMouseEvent *event) const;
};

#endif
