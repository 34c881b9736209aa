#include "score.h"

#include "layout/flow.h"
#include "model/page.h"

#include <QKeyEvent>
#include <QWheelEvent>

// The view's keys and wheel: arrow keys move the selected symbols (or scroll when nothing is
// selected), Control and Alt with the keys that mean up and down shift slurs, X reverses
// ties; the wheel scrolls, or zooms with Control.

namespace {

// How far one key or wheel step scrolls the view, in view pixels.
constexpr double scrollStep = 30.0;

struct ArrowKey
{
    int key;
    Score::MoveDirection direction;
    QPointF scroll;
};

constexpr ArrowKey arrowKeys[] = {
    {Qt::Key_Up, Score::MoveUp, {0.0, -scrollStep}},
    {Qt::Key_Down, Score::MoveDown, {0.0, scrollStep}},
    {Qt::Key_Left, Score::MoveLeft, {-scrollStep, 0.0}},
    {Qt::Key_Right, Score::MoveRight, {scrollStep, 0.0}},
};

} // namespace

void Score::keyPressEvent(QKeyEvent *event)
{
    setTransformationAnchor(QGraphicsView::NoAnchor);
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const int key = event->key();
    event->accept();
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) {
        // Up and down of a slur are across the time axis: Right and Left on a vertical page.
        const bool horizontal = page->flow().horizontal();
        const bool first = modifiers & Qt::ControlModifier;
        if (key == (horizontal ? Qt::Key_Up : Qt::Key_Right))
            slurShiftUpDownCommand(first, true);
        else if (key == (horizontal ? Qt::Key_Down : Qt::Key_Left))
            slurShiftUpDownCommand(first, false);
        return;
    }
    if (key == Qt::Key_X) {
        tieReverseUserCommand();
        return;
    }
    for (const ArrowKey &arrow : arrowKeys) {
        if (key == arrow.key && !moveItemsCommand(arrow.direction))
            translate(arrow.scroll.x(), arrow.scroll.y());
    }
}

void Score::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
}

void Score::wheelEvent(QWheelEvent *event)
{
    const bool forward = event->angleDelta().y() > 0;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    event->accept();
    if (modifiers & Qt::AltModifier) {
        setTransformationAnchor(QGraphicsView::NoAnchor);
        translate(forward ? -scrollStep : scrollStep, 0.0);
    } else if (modifiers & Qt::ControlModifier) {
        setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
        setupMatrix(forward ? zoomScale * 1.05 : zoomScale / 1.05);
    } else {
        setTransformationAnchor(QGraphicsView::NoAnchor);
        translate(0.0, forward ? scrollStep : -scrollStep);
    }
}
