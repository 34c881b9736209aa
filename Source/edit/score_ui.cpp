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

void Score::paintEvent(QPaintEvent *event)
{
    // The navigator marks what this view shows, from its top-left corner to (width, height).
    emit sigScoreRepainted(QRectF(mapToScene(0, 0), mapToScene(width(), height())));
    QGraphicsView::paintEvent(event);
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
