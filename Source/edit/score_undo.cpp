/*
 * Steps the undo stack and has the scene redrawn for the command that ran.
 */
#include "score.h"

#include "edit/stepregeneration.h"
#include "edit/stepstack.h"

#include <QDebug>

void Score::undo()
{
    if (!undoStack->canUndo())
        return;
    undoStack->undo();
    // Undo has lowered the index onto the undone step: from 3 to 2, command 2.
    regenerateAfterStep(*this, *undoStack->command(undoStack->index()));
}

void Score::redo()
{
    if (!undoStack->canRedo())
        return;
    undoStack->redo();
    regenerateAfterStep(*this, *undoStack->command(undoStack->index() - 1));
}

void Score::listUndoCommands() const
{
    for (int i = 0; i < undoStack->count(); ++i)
        qDebug().noquote() << i << undoStack->text(i);
    qDebug().noquote() << "undo stack index" << undoStack->index();
}
