/*
 * Changes the font and rotation of credits and directions as undoable steps. The two commands that
 * set a font first ask for it through Prompter, then fill a OneStep and close it themselves.
 * Resetting the font and rotating need no answer from the user, so they leave the step to
 * pushOneStep. Either way the score is regenerated only when the step reports success.
 */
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
    // The dialog starts from the font of the first selected credit, so the empty test has to come
    // before it. The chosen font then goes to every target, whatever font each had.
    const QFont chosen = Prompter::instance()->font(this, QString(), creditAt(targets.first())->font, &ok);
    if (!ok)
        return;
    // Opened only once the dialog is accepted, so cancelling leaves no step behind.
    OneStep step(*this, QStringLiteral("credit change"));
    for (const SymbolRef &credit : targets)
        step.push(withText(new CreditFontChange(this, credit, chosen), QStringLiteral("CreditFontChange")));
    if (step.close())
        generateScore();
    else
        tellUser(*this, unchangedNote(fontPropertyAction->text()));
}

void Score::setTextFontCommand()
{
    const QList<QGraphicsItem *> items = selectedItemsInOrder(*scene);
    if (items.isEmpty())
        return;
    // The menu offers this only when the first selected item is a direction.
    const SymbolRef firstRef = symbolRefOf(items.first());
    const Direction *first = firstRef.type == ItemDirection ? directionAt(firstRef) : nullptr;
    // A direction without a font of its own starts the dialog from the style's text font.
    const QFont start = first && first->ownFont ? first->font : style->textFont;
    bool ok = false;
    const QFont chosen = Prompter::instance()->font(this, QString(), start, &ok);
    if (!ok)
        return;
    OneStep step(*this, QStringLiteral("setTextFont"));
    // Only directions are taken here; other items selected along with them keep their font.
    for (const SymbolRef &direction : selectedSymbolRefs(*scene, ItemDirection))
        step.push(withText(new SetTextFont(this, direction, chosen), QStringLiteral("SetTextFont")));
    if (step.close())
        generateScore();
    else
        tellUser(*this, unchangedNote(setFontAction->text()));
}

void Score::resetTextFontCommand()
{
    const QString needed = tr("Select a mark first: %1 acts on the selected marks, and the selection holds none.")
                               .arg(defaultFontAction->text());
    if (!pushOneStep(*this, QStringLiteral("resetTextFont"), selectedTargets(*this, {ItemDirection}), needed,
                     unchangedNote(defaultFontAction->text()), [this](const SymbolRef &direction, OneStep &step) {
                         step.push(withText(new ResetTextFont(this, direction), QStringLiteral("ResetTextFont")));
                     }))
        return;
    generateScore();
}

void Score::setTextRotationCommand(Rotation rotation)
{
    // The action serves only for its text in the messages. A value that matches none of the three
    // tests takes the default entry.
    const QAction *entry = rotation == RotationHorizontal      ? horizontalAction
                         : rotation == RotationVertical        ? verticalAction
                         : rotation == RotationVerticalWriting ? verticalWritingAction
                                                               : defaultDirectionAction;
    const QString needed = tr("Select a text or a mark first: %1 acts on these, and the selection holds none.")
                               .arg(entry->text());
    if (!pushOneStep(*this, QStringLiteral("resetTextRotation"), selectedTargets(*this, {ItemCredit, ItemDirection}),
                     needed, unchangedNote(entry->text()), [&](const SymbolRef &ref, OneStep &step) {
                         // The selection was narrowed to credits and directions, so the else
                         // branch means a direction; the two kinds need different commands.
                         if (ref.type == ItemCredit)
                             step.push(withText(new SetCreditRotation(this, ref, rotation),
                                                QStringLiteral("Set Credit Rotation")));
                         else
                             step.push(withText(new SetTextRotation(this, ref, rotation),
                                                QStringLiteral("Set Text Rotation")));
                     }))
        return;
    generateScore();
}

// This method and the three after it differ only in the rotation they pass on.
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
