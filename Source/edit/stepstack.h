#ifndef STEPSTACK_H
#define STEPSTACK_H

#include <QStringList>
#include <QUndoStack>

// The score's undo history, keeping the rule every edit keeps: a command whose redo would
// change nothing is dropped as it comes, unpushed, and a macro goes on the stack only with the
// first command that changes something, so that an action of no change leaves the history as
// it was, its redo steps and clean state included. Its pushes and macros hide those of
// QUndoStack: every edit reaches the stack through the score's pointer of this type.
class StepStack : public QUndoStack
{
public:
    using QUndoStack::QUndoStack;

    // Pushes the command, or frees it when it would change nothing; true when pushed.
    bool push(QUndoCommand *command);
    void beginMacro(const QString &text);
    // Ends the innermost macro begun; true when it received a command.
    bool endMacro();

private:
    // The texts of the macros begun and not ended, outermost first; the first `opened` of
    // them are on the stack.
    QStringList begun;
    qsizetype opened = 0;
};

#endif
