/*
 * Shows a whole score in a small second view and turns mouse and wheel input into requests for the
 * main view. The main view reports its visible area through navigateRect, which stores it and
 * forces a repaint, and drawForeground paints it as a translucent marker. Clicks, drags and Ctrl
 * with the wheel change nothing here: they only emit signals.
 */
#include "shell/navigator.h"

#include "model/page.h"
#include "scene/scene.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

Navigator::Navigator(Scene *shown, QWidget *parent)
    : QGraphicsView(parent), page(shown->page), scene(shown)
{
    setScene(shown);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setRenderHint(QPainter::Antialiasing, true);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void Navigator::navigateRect(QRectF rect)
{
    visibleArea = rect;
    // A resize by one pixel and back repaints the marker at the main view's new place.
    const QSize size = this->size();
    resize(size.width() + 1, size.height());
    resize(size);
}

QPointF Navigator::scenePointOf(const QMouseEvent *event) const
{
    return mapToScene(event->position().toPoint());
}

void Navigator::mousePressEvent(QMouseEvent *event)
{
    emit sigNaviPos(scenePointOf(event));
}

// Moves without the left button emit nothing, so hovering does not shift the main view.
void Navigator::mouseMoveEvent(QMouseEvent *event)
{
    event->ignore();
    if (event->buttons() & Qt::LeftButton)
        emit sigNaviPos(scenePointOf(event));
}

void Navigator::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    emit sigNaviMagnify(event->angleDelta().y() > 0);
    event->accept();
}

// The count is tested before it grows, so events 1, 4 and 7 refit the view and the two between
// them do not. The score's rectangle is in millimetres and is scaled to scene units by k.
void Navigator::resizeEvent(QResizeEvent *)
{
    if (resizeCount % 3 == 0) {
        const double k = page->pixelPerMillimeter;
        const QRectF score = page->scoreRect;
        fitInView(QRectF(score.topLeft() * k, score.size() * k), Qt::KeepAspectRatio);
        // Half the sum of position and size: the middle of the score in horizontal
        // writing, of the first page in vertical writing.
        centerOn((score.x() + score.width()) * k / 2, (score.y() + score.height()) * k / 2);
    }
    ++resizeCount;
}

// The painter works in scene coordinates here, so the stored area needs no conversion.
void Navigator::drawForeground(QPainter *painter, const QRectF &)
{
    const QColor marker(200, 0, 200, 100);
    painter->setPen(QPen(marker, 1));
    painter->setBrush(marker);
    const QRectF &area = visibleArea;
    painter->drawRect(QRect(int(area.x()), int(area.y()), int(area.width()), int(area.height())));
}
