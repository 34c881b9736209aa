#ifndef ONESTEP_H
#define ONESTEP_H

#include "edit/telluser.h"
#include "scene/itemref.h"
#include "scene/scene.h"

#include <QUndoStack>

#include <algorithm>
#include <initializer_list>

// The rule every editing command keeps: what it does is one undo step, and a command that
// finds nothing to change takes no step at all, which would only cost the user an undo of
// nothing; it says instead, in the status line and the log, what it needs (what to select).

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

// Pushes, by `push`, the commands of each target as one step named `text`; with no target,
// pushes nothing and tells the user `needed`, unless the command has said why already (an
// empty `needed`). True when the step was taken.
template<typename Push>
bool pushOneStep(Score &score, const QString &text, const QList<SymbolRef> &targets, const QString &needed, Push push)
{
    if (targets.isEmpty()) {
        if (!needed.isEmpty())
            tellUser(score, needed);
        return false;
    }
    score.undoStack->beginMacro(text);
    for (const SymbolRef &target : targets)
        push(target);
    score.undoStack->endMacro();
    return true;
}

#endif
