/*
 * Keeps macros back as texts until a command that changes something arrives, so that an action
 * without effect never reaches the history.
 */
#include "edit/stepstack.h"

#include "edit/scorecommand.h"

namespace {

// A command that cannot tell is taken to change the model.
bool changesModel(const QUndoCommand &command)
{
    const auto *edit = dynamic_cast<const ScoreCommand *>(&command);
    return !edit || !edit->changesNothing();
}

} // namespace

bool StepStack::push(QUndoCommand *command)
{
    if (!changesModel(*command)) {
        delete command;
        return false;
    }
    // Waiting macros open outermost first and before the push, so the command lands inside the
    // innermost one.
    for (; opened < begun.size(); ++opened)
        QUndoStack::beginMacro(begun[opened]);
    QUndoStack::push(command);
    return true;
}

void StepStack::beginMacro(const QString &text)
{
    begun.append(text);
}

bool StepStack::endMacro()
{
    if (begun.isEmpty())
        return false;
    // Two begun with one opened means the innermost received nothing.
    const bool taken = opened == begun.size();
    if (taken) {
        QUndoStack::endMacro();
        --opened;
    }
    begun.removeLast();
    return taken;
}
