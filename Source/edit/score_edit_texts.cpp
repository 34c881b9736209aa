#include "score.h"

#include "edit/symbolcommands.h"
#include "model/style.h"
#include "scene/itemref.h"
#include "scene/scene.h"
#include "model/prompter.h"

#include <QGraphicsItem>
#include <QUndoStack>

// Text font and rotation commands.

void Score::fontChangeCommand()
{
    const QList<SymbolRef> targets = selectedSymbolRefs(*scene, ItemCredit);
    const Credit *first = targets.isEmpty() ? nullptr : creditAt(targets.first());
    bool ok = false;
    const QFont chosen = Prompter::instance()->font(this, QString(), first ? first->font : QFont(), &ok);
    if (!ok)
        return;
    undoStack->beginMacro(QStringLiteral("credit change"));
    for (const SymbolRef &credit : targets) {
        auto *command = new CreditFontChange(this, credit, chosen);
        command->setText(QStringLiteral("CreditFontChange"));
        undoStack->push(command);
    }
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
    undoStack->beginMacro(QStringLiteral("resetTextFont"));
    for (const SymbolRef &direction : selectedSymbolRefs(*scene, ItemDirection)) {
        auto *command = new ResetTextFont(this, direction);
        command->setText(QStringLiteral("ResetTextFont"));
        undoStack->push(command);
    }
    undoStack->endMacro();
    setScoreModified(true);
    generateScore();
}

void Score::setTextRotationCommand(Rotation rotation)
{
    undoStack->beginMacro(QStringLiteral("resetTextRotation"));
    const QList<QGraphicsItem *> items = selectedItemsInOrder(*scene);
    for (const QGraphicsItem *item : items) {
        const SymbolRef ref = symbolRefOf(item);
        QUndoCommand *command = nullptr;
        if (ref.type == ItemCredit) {
            command = new SetCreditRotation(this, ref, rotation);
            command->setText(QStringLiteral("Set Credit Rotation"));
        } else if (ref.type == ItemDirection) {
            command = new SetTextRotation(this, ref, rotation);
            command->setText(QStringLiteral("Set Text Rotation"));
        }
        if (command)
            undoStack->push(command);
    }
    undoStack->endMacro();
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
