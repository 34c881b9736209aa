#ifndef ONESTEP_H
#define ONESTEP_H

#include "edit/stepstack.h"
#include "edit/telluser.h"
#include "scene/itemref.h"
#include "scene/scene.h"

#include <algorithm>
#include <initializer_list>

// The rule every editing command keeps: what it does is one undo step, and a command that
// finds nothing to change, no target or only targets that already are as it would leave them,
// takes no step at all, which would only cost the user an undo of nothing; it says instead, in
// the status line and the log, what it needs (what to select) or that it changed nothing.

// A measure frame names its entry of the generated measure list; the commands name measures
// of the full list. A frame whose entry is gone gives measure -1, which resolves to nothing.
inline SymbolRef measureOfFrame(const Score &score, SymbolRef frame)
{
    frame.measure = int(score.measures.indexOf(score.measuresGen.value(frame.measure)));
    return frame;
}

// Whether the symbol still stands in the model; kinds without a record of their own (break
// markers) always do.
inline bool resolvesSelected(const Score &score, const SymbolRef &ref)
{
    switch (ref.type) {
    case ItemMeasure:
        return score.measureAt(ref);
    case ItemNote:
        return score.noteAt(ref);
    case ItemNotation:
        return score.notationAt(ref);
    case ItemDirection:
        return score.directionAt(ref);
    case ItemCredit:
        return score.creditAt(ref);
    default:
        return true;
    }
}

// The selected symbols of the `kinds` given that resolve, in the selection's order; a frame
// gives the measure it names.
inline QList<SymbolRef> selectedTargets(const Score &score, std::initializer_list<int> kinds)
{
    QList<SymbolRef> targets;
    for (SymbolRef ref : selectedSymbolRefs(*score.scene)) {
        if (std::find(kinds.begin(), kinds.end(), ref.type) == kinds.end())
            continue;
        if (ref.type == ItemMeasure)
            ref = measureOfFrame(score, ref);
        if (resolvesSelected(score, ref))
            targets.append(ref);
    }
    return targets;
}

// What the user is told of a command that found its targets as it would leave them.
inline QString unchangedNote(const QString &entry)
{
    return Score::tr("%1 changed nothing: the selection is already as it would leave it.").arg(entry);
}

// The commands of one user action as one undo step named `text`; the stack drops each command
// that would change nothing, and takes a step only where one changes something.
class OneStep
{
public:
    OneStep(Score &score, const QString &text) : owner(score) { owner.undoStack->beginMacro(text); }
    ~OneStep() { close(); }
    Q_DISABLE_COPY_MOVE(OneStep)

    void push(QUndoCommand *command) { owner.undoStack->push(command); }

    // Ends the step; true when one was taken.
    bool close()
    {
        if (!closed)
            taken = owner.undoStack->endMacro();
        closed = true;
        return taken;
    }

private:
    Score &owner;
    bool closed = false;
    bool taken = false;
};

// Pushes a command of its own as one step, when it changes something; otherwise tells the
// user `unchanged` and frees it. True when the step was taken.
inline bool pushChange(Score &score, QUndoCommand *command, const QString &unchanged)
{
    if (score.undoStack->push(command))
        return true;
    tellUser(score, unchanged);
    return false;
}

// Pushes, by `push` into the step it is given, the commands of each target as one step named
// `text`; with no target, pushes nothing and tells the user `needed`, unless the command has
// said why already (an empty `needed`), and where no command would change anything, tells the
// user `unchanged` (a command that always changes its target names none). True when the step
// was taken.
template<typename Push>
bool pushOneStep(Score &score, const QString &text, const QList<SymbolRef> &targets, const QString &needed,
                 const QString &unchanged, Push push)
{
    if (targets.isEmpty()) {
        if (!needed.isEmpty())
            tellUser(score, needed);
        return false;
    }
    OneStep step(score, text);
    for (const SymbolRef &target : targets)
        push(target, step);
    if (step.close())
        return true;
    if (!unchanged.isEmpty())
        tellUser(score, unchanged);
    return false;
}

#endif
