#include "score.h"

#include "scene/scene.h"

#include <QDropEvent>
#include <QGraphicsItem>
#include <QMimeData>
#include <QUndoStack>

void Score::canUndo(bool flag)
{
    canUndoFlag = flag;
    emit sigCanUndo(flag);
}

void Score::canRedo(bool flag)
{
    canRedoFlag = flag;
    emit sigCanRedo(flag);
}

void Score::undoIndexChanged(int)
{
    modifiedAfterAutoSave = true;
}

// Selected items are drawn differently (a measure frame only while selected): the whole
// scene is repainted. What is selected is recorded only by the commands that need it.
void Score::selectionChanged()
{
    if (!scene->selectedItems().isEmpty())
        scene->update(QRectF());
}

// The editing commands of the context menu; each acts on the current selection.
void Score::alignItemsHorizontallyCommand() {}
void Score::alignItemsVerticallyCommand() {}
void Score::otsuDoubleQuoteCommand() {}
void Score::otsuResetDoubleQuoteCommand() {}
void Score::noteDirectiveScaleChangeCommand() {}
void Score::noteDirectiveTransposeChangeCommand() {}
void Score::transposeChange(int) {}
void Score::directiveCommand1() { addDirective(0); }
void Score::directiveCommand2() { addDirective(1); }
void Score::directiveCommand3() { addDirective(2); }
void Score::directiveCommand4() { addDirective(3); }
void Score::directiveCommand5() { addDirective(4); }
void Score::addDirective(int) {}

void Score::wheelEvent(QWheelEvent *event)
{
    QGraphicsView::wheelEvent(event);
}

void Score::keyPressEvent(QKeyEvent *event)
{
    QGraphicsView::keyPressEvent(event);
}

void Score::keyReleaseEvent(QKeyEvent *event)
{
    QGraphicsView::keyReleaseEvent(event);
}

void Score::paintEvent(QPaintEvent *event)
{
    // The navigator marks what this view shows, from its top-left corner to (width, height).
    emit sigScoreRepainted(QRectF(mapToScene(0, 0), mapToScene(width(), height())));
    QGraphicsView::paintEvent(event);
}

void Score::contextMenuEvent(QContextMenuEvent *event)
{
    QGraphicsView::contextMenuEvent(event);
}

void Score::dragEnterEvent(QDragEnterEvent *event)
{
    event->acceptProposedAction();
}

void Score::dragMoveEvent(QDragMoveEvent *event)
{
    event->acceptProposedAction();
}

// Dropped files are opened by the main window, in the order given.
void Score::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    for (const QUrl &url : urls) {
        if (url.isLocalFile())
            emit sigDropFile(url.toLocalFile());
    }
    event->acceptProposedAction();
}
