#ifndef EDITSTEPS_H
#define EDITSTEPS_H

// One edit of a shown score as an undo step: the symbols the user clicks, the state the score
// is given before, and the checks that the step changed the model as expected, that undo gives
// back model and scene exactly and that redo gives the change again.

#include "edit/stepstack.h"
#include "editfixture.h"
#include "scene/itemref.h"

#include <functional>

namespace edit {

// A symbol of a fixture: its kind and its place among the shown items of that kind.
struct Pick
{
    int kind = -1;
    int nth = 0;
};

// Acts on the model records of a row's picks, given by reference in the row's order.
using ModelChange = std::function<void(Score &, const QList<SymbolRef> &)>;

inline QList<QGraphicsItem *> itemsOf(const View &view, const QList<Pick> &picks)
{
    QList<QGraphicsItem *> items;
    for (const Pick &pick : picks)
        items.append(view.itemsOfKind(pick.kind).value(pick.nth));
    return items;
}

inline QList<SymbolRef> refsOf(const View &view, const QList<Pick> &picks)
{
    QList<SymbolRef> refs;
    for (QGraphicsItem *item : itemsOf(view, picks))
        refs.append(symbolRefOf(item));
    return refs;
}

// Gives the score a state of its own before a test, as if read so from its file.
inline void prepare(View &view, const QList<SymbolRef> &refs, const ModelChange &change)
{
    if (!change)
        return;
    change(*view, refs);
    view->generateScore();
    view->undoStack->clear();
}

struct Snapshot
{
    QStringList model;
    QStringList scene;
    int steps = 0;
};

inline Snapshot snapshot(const Score &score)
{
    return {modelLines(score), sceneLines(score), int(score.undoStack->count())};
}

// Checks the one step the command just pushed: named `text`, undone to `before` exactly in
// model and scene, redone to the state the command left. Leaves the step done.
inline void checkStep(View &view, const Snapshot &before, const QString &text)
{
    const Snapshot after = snapshot(*view);
    QCOMPARE(after.steps, before.steps + 1);
    QCOMPARE(view->undoStack->index(), after.steps);
    QCOMPARE(view->undoStack->undoText(), text);
    view->undo();
    QCOMPARE(modelLines(*view), before.model);
    QCOMPARE(sceneLines(*view), before.scene);
    view->redo();
    QCOMPARE(modelLines(*view), after.model);
    QCOMPARE(sceneLines(*view), after.scene);
}

// Checks that the last step changed the model exactly as `byHand` changes it: undoes the step
// and makes the change by hand. Leaves the score off its undo stack.
inline void checkChangedAs(View &view, const QList<SymbolRef> &refs, const ModelChange &byHand)
{
    const QStringList after = modelLines(*view);
    view->undo();
    QVERIFY(modelLines(*view) != after);
    byHand(*view, refs);
    QCOMPARE(modelLines(*view), after);
}

} // namespace edit

Q_DECLARE_METATYPE(edit::Pick)
Q_DECLARE_METATYPE(edit::ModelChange)

#endif
