#include "score.h"

#include "edit/stepregeneration.h"

#include <QUndoStack>

void Score::undo()
{
    if (!undoStack->canUndo())
        return;
    undoStack->undo();
    regenerateAfterStep(*this, *undoStack->command(undoStack->index()));
}

void Score::redo()
{
    if (!undoStack->canRedo())
        return;
    undoStack->redo();
    regenerateAfterStep(*this, *undoStack->command(undoStack->index() - 1));
}
