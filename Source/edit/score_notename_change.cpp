// The note-name chooser's commands: which names a selected note may take, and pinning the
// chosen one on every selected note as one undo step.
#include "score.h"

#include "edit/directivecommands.h"
#include "edit/notecommands.h"
#include "edit/stepstack.h"
#include "edit/telluser.h"
#include "model/directive.h"
#include "model/note.h"
#include "scene/itemref.h"
#include "scene/scene.h"
#include "shell/notenamedialog.h"
#include "model/prompter.h"

namespace {

// The candidates at the note's pitch as it stands now, so that a pitch replaced earlier in the
// same undo step counts.
QStringList candidatesAtPitch(const Note *note)
{
    const int key = Score::chromaticIndex(note->step, note->alter, note->octave) + note->transpose;
    return Score::validNoteNames2(note, key);
}

} // namespace

void Score::noteNameChangeCommand()
{
    const QList<SymbolRef> notes = selectedSymbolRefs(*scene, ItemNote);
    const Note *note = notes.isEmpty() ? nullptr : noteAt(notes.first());
    if (!note)
        return;
    QStringList candidates = validNoteNames(note);
    // A grace note cannot stand for a repeat of the note before it.
    if (note->grace)
        candidates.removeOne(QStringLiteral("Repeat"));
    // A note of staff notation has no names; one with a single name has nothing to choose,
    // which the user is told rather than shown a list of one.
    if (candidates.size() == 1)
        tellUser(*this, tr("The selected note has a single possible name (%1): there is nothing to change.")
                            .arg(candidates.first()));
    if (candidates.size() < 2)
        return;
    const QString current = note->noteNameUser.isEmpty() ? note->noteName : note->noteNameUser;
    noteNameDialog->setNames(candidates, qMax(0, int(candidates.indexOf(current))));
    // The choice arrives through the dialog's signal while it is open.
    Prompter::instance()->chooser(noteNameDialog);
}

void Score::noteNameChangeApply(QString newName)
{
    setSelectedNotes();
    undoStack->beginMacro(QStringLiteral("NoteNameChange"));
    for (const SymbolRef &ref : std::as_const(selectedNotes)) {
        // A note that cannot take the name keeps the one it has chosen.
        const Note *note = noteAt(ref);
        if (note && candidatesAtPitch(note).contains(newName))
            changeNoteName(ref, newName, true);
    }
    if (!undoStack->endMacro()) {
        tellUser(*this, tr("The note name changed nothing: the selected notes have it already."));
        return;
    }
    generateScore();
    reselectNoteItems();
}

void Score::changeNoteName(const SymbolRef &note, const QString &newName, bool onlyNonDefault)
{
    const Note *target = noteAt(note);
    if (!target)
        return;
    const QStringList candidates = candidatesAtPitch(target);
    // A typed name takes the spelling of the candidate it stands for ("ta" is "Ta").
    QString name = newName;
    for (const QString &candidate : candidates) {
        if (candidate.compare(newName, Qt::CaseInsensitive) == 0) {
            name = candidate;
            break;
        }
    }
    if (target->noteName == name)
        return;
    const int old = directiveTypeIndex(target, DirectiveFreeText);
    if (old >= 0) {
        SymbolRef directive = note;
        directive.type = ItemDirective;
        directive.index = old;
        undoStack->push(withText(new DirectiveDelete(this, directive), QStringLiteral("DirectiveDelete")));
    }
    if (!onlyNonDefault || candidates.indexOf(name) > 0) {
        auto *directive = new Directive;
        directive->type = DirectiveFreeText;
        directive->text = QLatin1Char('\'') + name + QLatin1Char('\'');
        directive->trimmedText = name;
        undoStack->push(withText(new DirectiveAdd(this, note, directive), QStringLiteral("DirectiveAdd")));
    }
    undoStack->push(withText(new NoteNameChange(this, note, name), QStringLiteral("NoteNameChange")));
}
