#include "score.h"

#include <QUndoStack>

void Score::undo()
{
    if (!undoStack->canUndo())
        return;
    undoStack->undo();
    generateScore();
}

void Score::redo()
{
    if (!undoStack->canRedo())
        return;
    undoStack->redo();
    generateScore();
}
