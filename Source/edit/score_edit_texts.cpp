#include "score.h"

#include "edit/onestep.h"
#include "edit/symbolcommands.h"
#include "model/style.h"
#include "scene/itemref.h"
#include "scene/scene.h"
#include "model/prompter.h"

#include <QAction>
#include <QGraphicsItem>
#include <QUndoStack>

// Text font and rotation commands.

void Score::fontChangeCommand()
{
    const QList<SymbolRef> targets = selectedTargets(*this, {ItemCredit});
    if (targets.isEmpty()) {
        tellUser(*this, tr("Select a text of the page first: %1 acts on these, and the selection holds none.")
                            .arg(fontPropertyAction->text()));
        return;
    }
    bool ok = false;
    const QFont chosen = Prompter::instance()->font(this, QString(), creditAt(targets.first())->font, &ok);
    if (!ok)
        return;
    undoStack->beginMacro(QStringLiteral("credit change"));
    for (const SymbolRef &credit : targets)
        undoStack->push(withText(new CreditFontChange(this, credit, chosen), QStringLiteral("CreditFontChange")));
    undoStack->endMacro();
    generateScore();
}

void Score::setTextFontCommand()
{
    const QList<QGraphicsItem *> items = selectedItemsInOrder(*scene);
    if (items.isEmpty())
        return;
    // The menu offers this only when the first selected item is a direction.
    const SymbolRef firstRef = symbolRefOf(items.first());
    const Direction *first = firstRef.type == ItemDirection ? directionAt(firstRef) : nullptr;
    const QFont start = first && first->ownFont ? first->font : style->textFont;
    bool ok = false;
    const QFont chosen = Prompter::instance()->font(this, QString(), start, &ok);
    if (!ok)
        return;
    undoStack->beginMacro(QStringLiteral("setTextFont"));
    for (const SymbolRef &direction : selectedSymbolRefs(*scene, ItemDirection)) {
        auto *command = new SetTextFont(this, direction, chosen);
        command->setText(QStringLiteral("SetTextFont"));
        undoStack->push(command);
    }
    undoStack->endMacro();
    generateScore();
}

void Score::resetTextFontCommand()
{
    const QString needed = tr("Select a mark first: %1 acts on the selected marks, and the selection holds none.")
                               .arg(defaultFontAction->text());
    if (!pushOneStep(*this, QStringLiteral("resetTextFont"), selectedTargets(*this, {ItemDirection}), needed,
                     [this](const SymbolRef &direction) {
                         undoStack->push(withText(new ResetTextFont(this, direction), QStringLiteral("ResetTextFont")));
                     }))
        return;
    setScoreModified(true);
    generateScore();
}

void Score::setTextRotationCommand(Rotation rotation)
{
    const QAction *entry = rotation == RotationHorizontal      ? horizontalAction
                         : rotation == RotationVertical        ? verticalAction
                         : rotation == RotationVerticalWriting ? verticalWritingAction
                                                               : defaultDirectionAction;
    const QString needed = tr("Select a text or a mark first: %1 acts on these, and the selection holds none.")
                               .arg(entry->text());
    if (!pushOneStep(*this, QStringLiteral("resetTextRotation"), selectedTargets(*this, {ItemCredit, ItemDirection}),
                     needed, [&](const SymbolRef &ref) {
                         if (ref.type == ItemCredit)
                             undoStack->push(withText(new SetCreditRotation(this, ref, rotation),
                                                      QStringLiteral("Set Credit Rotation")));
                         else
                             undoStack->push(withText(new SetTextRotation(this, ref, rotation),
                                                      QStringLiteral("Set Text Rotation")));
                     }))
        return;
    setScoreModified(true);
    generateScore();
}

void Score::setTextHorizontalCommand()
{
    setTextRotationCommand(RotationHorizontal);
}

void Score::setTextVerticalCommand()
{
    setTextRotationCommand(RotationVertical);
}

void Score::setTextVerticalWritingCommand()
{
    setTextRotationCommand(RotationVerticalWriting);
}

void Score::setTextDefaultDirectionCommand()
{
    setTextRotationCommand(RotationDefault);
}
