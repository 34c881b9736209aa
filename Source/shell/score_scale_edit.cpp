/*
 * Two commands lead here by different routes, one from the selected item and one from a note and a
 * directive index. Both reduce the directive to a set of indices, check it with isScale and run
 * the dialog on it. What the user applies comes back through sigScaleUpdated to
 * Score::scaleChange, which replaces the directive by way of the undo stack. The two directions
 * share score.scaleDialog, which openScaleDialog sets just before the dialog runs and clears right
 * after.
 */
#include "score.h"

#include "edit/directivecommands.h"
#include "edit/stepstack.h"
#include "model/directive.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/itemref.h"
#include "scene/scene.h"
#include "model/prompter.h"
#include "shell/scaledialog.h"

// The scale dialog's commands: opening it on a scale directive, and taking its scale back
// into the directive.

namespace {

// Takes null, so callers can pass the result of directiveAt straight in.
bool isScale(const Directive *directive)
{
    return directive && !directive->deleted
        && (directive->type == DirectiveScale || directive->type == DirectiveScaleSangen);
}

// The scale in force before the note's own, as the naming pass listed the part's scales.
QString previousScale(const Score &score, const SymbolRef &directive)
{
    const Note *note = score.noteAt(directive);
    const Part *part = score.parts.value(directive.part);
    // The first scale has nothing before it. A note with scaleNo 2 gets entry 1 of scaleNames, and
    // an index past the end gives an empty string.
    if (!note || !part || note->scaleNo <= 0)
        return QString();
    return part->scaleNames.value(note->scaleNo - 1);
}

// The indices of `note` in part `p`; an empty reference when it is not there.
SymbolRef referenceOf(const Score &score, const Note *note, int p)
{
    for (int m = 0; m < score.measures.size(); ++m) {
        const MePart *mePart = score.measures[m]->meParts.value(p);
        if (!mePart)
            continue;
        for (int v = 0; v < mePart->voices.size(); ++v) {
            const Voice *voice = mePart->voice(v);
            // The search compares pointers, so it finds this very note and not an equal one. The
            // directive index stays -1 for the caller to fill in.
            const int n = voice ? int(voice->notes.indexOf(note)) : -1;
            if (n >= 0)
                return {ItemDirective, m, p, v, n, -1};
        }
    }
    return {};
}

// The directive's text is read without a null check, so callers must have passed the reference
// through isScale first.
void openScaleDialog(Score &score, const SymbolRef &directive, const QString &message)
{
    ScaleDialog dialog(&score);
    dialog.retranslateUi();
    QObject::connect(&dialog, &ScaleDialog::sigScaleUpdated, &score, &Score::scaleChange);
    dialog.setupScaleDialog(directive, previousScale(score, directive), score.directiveAt(directive)->text);
    dialog.setMessage(message);
    // The dialog lives on this stack frame. The pointer has to be reset before returning, or
    // scaleChange would read a destroyed dialog.
    score.scaleDialog = &dialog;
    Prompter::instance()->dialog(&dialog);
    score.scaleDialog = nullptr;
}

} // namespace

void Score::noteDirectiveScaleChangeCommand()
{
    const QList<QGraphicsItem *> selected = selectedItemsInOrder(*scene);
    if (selected.isEmpty())
        return;
    // With several items selected, only the first in order counts.
    const SymbolRef directive = symbolRefOf(selected.first());
    if (directive.type != ItemDirective || !isScale(directiveAt(directive)))
        return;
    openScaleDialog(*this, directive, QString());
}

void Score::noteScaleEditCommand(Note *note, int partIndex, int directiveIndex)
{
    SymbolRef directive = referenceOf(*this, note, partIndex);
    directive.index = directiveIndex;
    // A negative note index means that referenceOf did not find the note in this part.
    if (directive.note < 0 || !isScale(directiveAt(directive)))
        return;
    openScaleDialog(*this, directive,
                    tr("Edit scale for part: %1.\nSelect a scale note in the list and change pitch.").arg(partIndex + 1));
}

void Score::scaleChange(QString scaleText)
{
    if (!scaleDialog)
        return;
    // The directive is looked up again by its indices at each signal, since an earlier apply may
    // have regenerated the score.
    const SymbolRef ref = scaleDialog->directive();
    const Directive *directive = directiveAt(ref);
    if (!isScale(directive))
        return;
    const QString word = directive->type == DirectiveScale ? QStringLiteral(".scale") : QStringLiteral(".scaleSangen");
    // The dialog's text comes without the directive word, so the word that fits the type is put
    // back in front of it.
    auto *command = new DirectiveReplace(this, ref, word + scaleText);
    command->setText(QStringLiteral("directive replace for scale change"));
    if (undoStack->push(command))
        generateScore();
}
