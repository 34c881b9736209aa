// The directive editing commands of the score: adding directives to notes through the undo
// stack, long repeats over runs of notes, the double-quote octave mark and transpositions.
#include "score.h"

#include "edit/directivecommands.h"
#include "edit/onestep.h"
#include "edit/stepstack.h"
#include "model/directive.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/voice.h"
#include "scene/itemref.h"
#include "scene/scene.h"
#include "shell/dialogtranspose.h"
#include "model/prompter.h"

#include <QAction>

#include <algorithm>

namespace {

// A test that refuses a directive text on a note, with the warning it shows.
struct NoteCheck
{
    bool (*appliesTo)(const QString &text);
    bool (*refuses)(const SymbolRef &ref, const Note *note);
    const char *warning;
};

bool isScale(const QString &text)
{
    return text.startsWith(QLatin1String(".scale{"));
}

bool isSangenScale(const QString &text)
{
    return text.startsWith(QLatin1String(".scaleSangen{"));
}

bool isNoPrev(const QString &text)
{
    return text == QLatin1String(".noPrev");
}

bool isParenthesis(const QString &text)
{
    return text == QLatin1String(".(") || text == QLatin1String(".)");
}

bool isChordMember(const SymbolRef &, const Note *note)
{
    return note->chord;
}

const char *const lowestChordNote = QT_TRANSLATE_NOOP("Score", "Select the lowest note of chord notes.");
const char *const alreadyScale = QT_TRANSLATE_NOOP("Score", "This note already has a scale.");

// In this order; the first that refuses a note decides its warning.
const NoteCheck noteChecks[] = {
    {isScale, [](const SymbolRef &ref, const Note *) { return ref.voice > 0; },
     QT_TRANSLATE_NOOP("Score", "Select a voice 1 note.")},
    {isScale, [](const SymbolRef &, const Note *note) { return Score::directiveTypeIndex(note, DirectiveScale) >= 0; },
     alreadyScale},
    {isScale, isChordMember, lowestChordNote},
    {isSangenScale,
     [](const SymbolRef &, const Note *note) { return Score::directiveTypeIndex(note, DirectiveScaleSangen) >= 0; },
     alreadyScale},
    {isSangenScale, isChordMember, lowestChordNote},
    {isSangenScale, [](const SymbolRef &, const Note *note) { return note->voice != 1; },
     QT_TRANSLATE_NOOP("Score", "Select the voice 1 note.")},
    {isNoPrev, isChordMember, lowestChordNote},
    {isNoPrev, [](const SymbolRef &, const Note *note) { return Score::directiveTypeIndex(note, DirectiveNoPrev) >= 0; },
     QT_TRANSLATE_NOOP("Score", "This note already has a NoPrev.")},
    {isParenthesis, isChordMember, lowestChordNote},
};

// The warning that refuses `text` on the note, or null.
const char *refusal(const QString &text, const SymbolRef &ref, const Note *note)
{
    for (const NoteCheck &check : noteChecks) {
        if (check.appliesTo(text) && check.refuses(ref, note))
            return check.warning;
    }
    return nullptr;
}

// The reference of a note's directive.
SymbolRef directiveRef(const SymbolRef &note, const Directive *directive, const Note *owner)
{
    SymbolRef ref = note;
    ref.type = ItemDirective;
    ref.index = int(owner->directives.indexOf(directive));
    return ref;
}

// Hands the transpose directive to the score's dialog and runs it; each value the dialog
// reports comes back through its signal.
void runTransposeDialog(Score &score, const SymbolRef &directive)
{
    score.dialogTranspose->setDirective(directive);
    score.dialogTranspose->setupTransposeDialog(Score::directiveIntValue(score.directiveAt(directive)->text));
    Prompter::instance()->dialog(score.dialogTranspose);
}

// A voice's note list in a measure, or null.
const QList<Note *> *voiceNotes(const Score &score, int measure, const SymbolRef &ref)
{
    SymbolRef at = ref;
    at.measure = measure;
    const Voice *voice = score.voiceAt(at);
    return voice ? &voice->notes : nullptr;
}

bool anyInLongRepeat(const QList<Note *> &notes, int from, int to)
{
    for (int i = std::max(from, 0); i <= to && i < notes.size(); ++i) {
        if (notes.at(i)->inLongRepeat)
            return true;
    }
    return false;
}

// A run of notes for a long repeat: its first note and its count, or the refusal.
struct Run
{
    SymbolRef start;
    int count = 0;
    int result = 0;
};

// A run from `first` in one measure to `last` in the next one.
Run runAcrossBarline(const Score &score, const SymbolRef &first, const SymbolRef &last)
{
    const Note *start = score.noteAt(first);
    const QList<Note *> *before = voiceNotes(score, first.measure, first);
    const QList<Note *> *after = voiceNotes(score, last.measure, last);
    if (!start || !before || !after || !score.noteAt(last))
        return {};
    if (start->chord)
        return {{}, 0, 1};
    if (anyInLongRepeat(*before, first.note, int(before->size()) - 1) || anyInLongRepeat(*after, 0, last.note))
        return {{}, 0, 2};
    return {first, int(before->size()) - first.note + last.note + 1, 0};
}

Run runWithinMeasure(const Score &score, const SymbolRef &a, const SymbolRef &b)
{
    const Note *first = score.noteAt(a);
    const Note *second = score.noteAt(b);
    const QList<Note *> *notes = voiceNotes(score, a.measure, a);
    if (!first || !second || !notes)
        return {};
    if (first->chord || second->chord)
        return {{}, 0, 1};
    const SymbolRef &start = a.note <= b.note ? a : b;
    const int last = std::max(a.note, b.note);
    if (anyInLongRepeat(*notes, start.note, last))
        return {{}, 0, 2};
    return {start, last - start.note + 1, 0};
}

// The run that the selected notes name; a count of 0 when they name none.
Run selectedRun(const Score &score, const QList<SymbolRef> &notes)
{
    const SymbolRef &first = notes.first();
    if (notes.size() == 1) {
        const Note *note = score.noteAt(first);
        if (!note)
            return {};
        return note->chord ? Run{{}, 0, 1} : Run{first, 1, 0};
    }
    const SymbolRef &second = notes.at(1);
    if (second.part != first.part || second.voice != first.voice)
        return {};
    if (second.measure == first.measure)
        return runWithinMeasure(score, first, second);
    if (second.measure == first.measure + 1)
        return runAcrossBarline(score, first, second);
    if (first.measure == second.measure + 1)
        return runAcrossBarline(score, second, first);
    return {};
}

// The directive of the score's action: a long repeat goes over the selected run (a refusal
// shows nothing here), any other text onto each selected note.
void applyDirectiveAction(Score &score, int index)
{
    const QString text = score.directiveActions.at(index)->data().toString();
    if (isLongRepeatText(text))
        score.addDirective1(text);
    else
        score.addDirectives(text);
}

} // namespace

int Score::directiveTypeIndex(const Note *note, int type)
{
    if (!note)
        return -1;
    // The text is classified again: a stored type can predate a change of the text.
    for (int i = 0; i < note->directives.size(); ++i) {
        const Directive *directive = note->directives.at(i);
        if (!directive->deleted && directiveType(directive->text) == type)
            return i;
    }
    return -1;
}

Directive *Score::addDirectiveToNote(const SymbolRef &note, const QString &text)
{
    if (!noteAt(note))
        return nullptr;
    auto *directive = new Directive;
    directive->type = directiveType(text);
    directive->text = text;
    directive->trimmedText = directiveTrimmedText(text);
    auto *command = new DirectiveAdd(this, note, directive);
    command->setText(QStringLiteral("addDirective") + text);
    undoStack->push(command);
    return directive;
}

void Score::addDirectives(const QString &text)
{
    if (text.isEmpty())
        return;
    // By reference: the transpose dialog regenerates the scene, which frees the selected items.
    const QList<SymbolRef> notes = selectedTargets(*this, {ItemNote});
    if (notes.isEmpty()) {
        tellUser(*this, tr("Select a note first: a directive goes on the selected notes, and the selection holds "
                           "none."));
        return;
    }
    // The notes the text's checks refuse are warned about; the others take it in one step, and
    // with none the warnings have said why.
    QList<SymbolRef> taken;
    for (const SymbolRef &ref : notes) {
        if (const char *warning = refusal(text, ref, noteAt(ref)))
            Prompter::warning(this, tr(warning));
        else
            taken.append(ref);
    }
    if (!pushOneStep(*this, QStringLiteral("Add Directives"), taken, QString(), QString(), [&](const SymbolRef &ref, OneStep &) {
            const Directive *directive = addDirectiveToNote(ref, text);
            if (directive && directive->type == DirectiveTranspose)
                runTransposeDialog(*this, directiveRef(ref, directive, noteAt(ref)));
        }))
        return;
    generateScore();
}

int Score::addDirective1(const QString &text)
{
    const QList<SymbolRef> notes = selectedSymbolRefs(*scene, ItemNote);
    if (notes.isEmpty())
        return 0;
    const Run run = selectedRun(*this, notes);
    if (run.count == 0)
        return run.result;
    const QString built = text.left(text.indexOf(QLatin1Char('{'))) + QLatin1Char('{')
        + QString::number(run.count) + QLatin1Char('}');
    auto *directive = new Directive;
    directive->type = directiveType(built);
    directive->text = built;
    directive->trimmedText = directiveTrimmedText(built);
    auto *command = new DirectiveAddLongRepeat(this, run.start, directiveIntValue(built), directive);
    command->setText(QStringLiteral("addDirectiveLongRepeat") + built);
    undoStack->push(command);
    generateScore();
    return 0;
}

void Score::directiveCommand1()
{
    applyDirectiveAction(*this, 0);
}

void Score::directiveCommand2()
{
    applyDirectiveAction(*this, 1);
}

void Score::directiveCommand3()
{
    applyDirectiveAction(*this, 2);
}

void Score::directiveCommand4()
{
    applyDirectiveAction(*this, 3);
}

void Score::directiveCommand5()
{
    applyDirectiveAction(*this, 4);
}

void Score::setDoubleQuoteOtsu(bool on)
{
    // The marks whose note the command changes: one without a live double quote to take one,
    // one with it to lose it. A second live double quote would outlive a removal that clears
    // the note's flag.
    QList<SymbolRef> notes;
    for (SymbolRef note : selectedSymbolRefs(*scene, ItemOctaveInstruction)) {
        note.type = ItemNote;
        if (noteAt(note) && (directiveTypeIndex(noteAt(note), DirectiveOtsuDoubleQuote) >= 0) != on)
            notes.append(note);
    }
    const QAction *entry = on ? otsuToDoubleQuoteAction : doubleQuoteToOtsuAction;
    if (!pushOneStep(*this, QStringLiteral("otsuDoubleQuoteCommand"), notes,
                     tr("Select an octave mark that %1 changes first: the selection holds none.").arg(entry->text()),
                     QString(), [this, on](const SymbolRef &note, OneStep &step) {
                         if (on) {
                                              addDirectiveToNote(note, QStringLiteral(".otsuDoubleQuote"));
                             return;
                         }
                         SymbolRef directive = note;
                         directive.type = ItemDirective;
                         directive.index = directiveTypeIndex(noteAt(note), DirectiveOtsuDoubleQuote);
                         step.push(withText(new DirectiveDelete(this, directive), QStringLiteral("delete directive")));
                     }))
        return;
    generateScore();
}

void Score::otsuDoubleQuoteCommand()
{
    setDoubleQuoteOtsu(true);
}

void Score::otsuResetDoubleQuoteCommand()
{
    setDoubleQuoteOtsu(false);
}

void Score::noteDirectiveTransposeChangeCommand()
{
    const SymbolRef ref = selectedSymbolRefs(*scene).value(0);
    if (ref.type != ItemDirective)
        return;
    const Directive *directive = directiveAt(ref);
    if (directive && directive->type == DirectiveTranspose)
        runTransposeDialog(*this, ref);
}

void Score::transposeChange(int steps)
{
    // The dialog holds the directive by its indices: a directive gone since it opened takes nothing.
    const SymbolRef ref = dialogTranspose->getDirective();
    const Directive *directive = directiveAt(ref);
    if (!directive || directive->deleted || directive->type != DirectiveTranspose)
        return;
    const QString text = QStringLiteral(".transpose{%1}").arg(steps);
    if (pushChange(*this, withText(new DirectiveReplace(this, ref, text), QStringLiteral("directive transpose change")),
                   tr("The transposition changed nothing: the directive transposes by %1 already.").arg(steps)))
        generateScore();
}
