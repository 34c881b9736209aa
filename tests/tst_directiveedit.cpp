/*
 * Drives the score's directive commands through Qt Test and compares the outcome in the model, the
 * undo stack, the scene and the prompts. A typical test creates a ScriptedPrompter to catch boxes
 * and dialogs, loads the fixture score, selects notes through the scene, runs one command, then
 * reads the notes' directives and the steps pushed. Positions are passed around as indices, so
 * notes and items can be looked up afresh after the score is regenerated or read again. The later
 * tests go through a real MainWindow with its palette tree, where mouse clicks take the place of
 * direct calls on the score.
 */
#include "editfixture.h"
#include "edit/stepstack.h"
#include "model/directive.h"
#include "scene/itemref.h"
#include "shell/dialogtranspose.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <QTest>

// The directive commands on the notes selected in the view: the checks of a plain directive,
// long repeats over runs, the double quote, the transpose dialog, and the palette that hands
// them its directive texts.
class TestDirectiveEdit : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void checks_data();
    void checks();
    void nothingAddedTakesNoStep_data();
    void nothingAddedTakesNoStep();
    void longRepeatRuns_data();
    void longRepeatRuns();
    void longRepeatSlotGoesOverTheRun();
    void doubleQuote();
    void typeIndexSkipsDeleted();
    void transposeFromPalette();
    void transposeDialog_data();
    void transposeDialog();
    void transposeOnOtherItems();
    void transposeAfterCleanRefresh();
    void palleteRows();
    void palleteClicks();
    void translated_data();
    void translated();
};

namespace {

// The score that the tests load. The hard-coded positions depend on its layout: for instance, note
// 1 of the second part's first measure has to be an upper member of a chord.
const QString fixture = QStringLiteral("directives-two-parts.xml");

// A note's place as plain indices, which stay usable when items and notes are rebuilt.
struct Ref
{
    // All four are zero-based; note counts chord members one by one, since a chord's upper member
    // has an index of its own.
    int measure, part, voice, note;
};

// Finds the scene item by comparing the indices tagged on the selectable note items.
QGraphicsItem *noteItem(const Score &score, const Ref &at)
{
    for (QGraphicsItem *item : edit::selectableItems(score, ItemNote)) {
        const SymbolRef ref = symbolRefOf(item);
        if (ref.measure == at.measure && ref.part == at.part && ref.voice == at.voice && ref.note == at.note)
            return item;
    }
    // No item carries these indices; selectNotes turns this into a failed selection.
    return nullptr;
}

// Reads from the model, not the scene. Only the note index may be out of range and then gives
// nullptr; measure, part and voice must exist, so a voice of -1 has to be resolved beforehand.
Note *noteOf(const Score &score, const Ref &at)
{
    return score.measures[at.measure]->meParts[at.part]->voices[at.voice]->notes.value(at.note);
}

// Selects the notes directly (the scene's own order of selected items then decides).
bool selectNotes(const Score &score, const QList<Ref> &refs)
{
    // Starting from an empty selection keeps notes of an earlier step out of the command under
    // test.
    score.scene->clearSelection();
    for (const Ref &ref : refs) {
        QGraphicsItem *item = noteItem(score, ref);
        if (!item)
            return false;
        // A hidden note (inside a long repeat) cannot be selected.
        item->setSelected(true);
        // Reporting the refusal stops the test at its QVERIFY; otherwise the command would run on
        // fewer notes than the row asks for.
        if (!item->isSelected())
            return false;
    }
    return true;
}

// The texts of a note's live directives.
QStringList liveTexts(const Note *note)
{
    QStringList texts;
    // An undone or removed directive stays in the list with its deleted flag set, so the list's
    // size says nothing about what the note still has.
    for (const Directive *directive : note->directives) {
        if (!directive->deleted)
            texts.append(directive->text);
    }
    return texts;
}

// The texts of the steps in the macro on top of the stack (the macro's own when it has none).
QStringList topSteps(const QUndoStack *stack)
{
    // On an empty stack the index is -1, for which QUndoStack::command returns nullptr, and the
    // result is an empty list.
    const QUndoCommand *top = stack->command(stack->count() - 1);
    if (!top)
        return {};
    QStringList texts{top->text()};
    // The macro's own text comes first and its direct children follow in the order they were
    // pushed.
    for (int i = 0; i < top->childCount(); ++i)
        texts.append(top->child(i)->text());
    return texts;
}

// The voice slot of the second voice of the first part's first measure.
int secondVoiceSlot(const Score &score)
{
    const auto &voices = score.measures[0]->meParts[0]->voices;
    // Voice slots may be empty, so the second voice is the first slot after 0 that holds notes,
    // not necessarily slot 1.
    for (int v = 1; v < voices.size(); ++v) {
        if (!voices[v]->notes.isEmpty())
            return v;
    }
    return -1;
}

// Whether the scene shows a directive of the note (an item tagged with it).
bool showsDirective(const Score &score, const Ref &at)
{
    const QList<QGraphicsItem *> items = score.scene->items();
    // The directive's own index is not compared: any directive shown for the note is enough. This
    // looks at the scene, so it also tells whether the score was redrawn after a change.
    return std::any_of(items.begin(), items.end(), [&at](const QGraphicsItem *item) {
        const SymbolRef ref = symbolRefOf(item);
        return ref.type == ItemDirective && ref.measure == at.measure && ref.part == at.part && ref.voice == at.voice
            && ref.note == at.note;
    });
}

// Shared by the rows whose target is an upper chord member.
const char *const lowest = "Select the lowest note of chord notes.";

} // namespace

// Qt Test calls this before each test function and each data row. With the settings emptied, the
// geometry that transposeDialog finds afterwards can only have been stored during that same row.
void TestDirectiveEdit::init()
{
    QSettings(QStringLiteral("ziveriziriz"), QStringLiteral("Kolvarine_Transpose")).clear();
}

void TestDirectiveEdit::checks_data()
{
    // The preset is put on the target note before the command runs, and an empty one means none.
    // An empty warning means that the text has to be accepted.
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("voice");
    QTest::addColumn<int>("note");
    QTest::addColumn<QString>("warning");

    const QString scale = QStringLiteral(".scale{4,-3,-1,0,4,5,9,11,12,16,17,21,23}'Koto13(Hira_D)'");
    const QString sangen = QStringLiteral(".scaleSangen{4,9,16}'Sangen_Honchoshi'");
    // voice -1: the second voice of the first part.
    QTest::newRow("scale in voice 2") << "" << scale << 0 << -1 << 0 << "Select a voice 1 note.";
    // The preset equals the new text, so the second one is refused and the note keeps a single
    // scale.
    QTest::newRow("scale twice") << scale << scale << 0 << 0 << 0 << "This note already has a scale.";
    QTest::newRow("scale on a chord member") << "" << scale << 1 << 0 << 1 << lowest;
    // The two kinds of scale are counted apart: each blocks a second one of its own kind but not
    // one of the other, as this row and its mirror below show.
    QTest::newRow("scale beside a sangen scale") << sangen << scale << 0 << 0 << 0 << "";
    QTest::newRow("sangen scale twice") << sangen << sangen << 0 << 0 << 0 << "This note already has a scale.";
    QTest::newRow("sangen scale on a chord member") << "" << sangen << 1 << 0 << 1 << lowest;
    QTest::newRow("sangen scale in voice 2") << "" << sangen << 0 << -1 << 0 << "Select the voice 1 note.";
    QTest::newRow("sangen scale beside a scale") << scale << sangen << 0 << 0 << 0 << "";
    // The target breaks two rules here, being a chord member and having a noPrev already. Just the
    // chord warning is expected, so that check has to come first and end the matter.
    QTest::newRow("noPrev on a chord member") << ".noPrev" << ".noPrev" << 1 << 0 << 1 << lowest;
    QTest::newRow("noPrev twice") << ".noPrev" << ".noPrev" << 0 << 0 << 0 << "This note already has a NoPrev.";
    QTest::newRow("left parenthesis on a chord member") << "" << ".(" << 1 << 0 << 1 << lowest;
    QTest::newRow("right parenthesis on a chord member") << "" << ".)" << 1 << 0 << 1 << lowest;
    // Unlike the plain parentheses, the gray one is allowed on an upper chord member.
    QTest::newRow("gray parenthesis on a chord member") << "" << ".gray(" << 1 << 0 << 1 << "";
    QTest::newRow("plain") << "" << ".su" << 0 << 0 << 0 << "";
}

// A refused note is warned about and keeps its directives; the other selected note is served.
void TestDirectiveEdit::checks()
{
    QFETCH(QString, preset);
    QFETCH(QString, text);
    QFETCH(int, part);
    QFETCH(int, voice);
    QFETCH(int, note);
    QFETCH(QString, warning);
    ScriptedPrompter prompter;
    edit::View view(fixture, true);
    // The rows are built before a score is loaded, so the slot behind -1 can be worked out only
    // here.
    if (voice < 0)
        voice = secondVoiceSlot(*view);
    QVERIFY(voice >= 0);
    const Ref target{0, part, voice, note};
    if (!preset.isEmpty()) {
        SymbolRef ref{ItemNote, 0, part, voice, note, -1};
        // Put on directly through the score, without the checks of addDirectives, which lets a row
        // start from a state that the command itself would refuse.
        QVERIFY(view->addDirectiveToNote(ref, preset));
        // Redraws with the preset in place before items are looked up and selected.
        view->generateScore();
    }
    const QStringList before = liveTexts(noteOf(*view, target));
    // A note in the next measure that no row's rule refuses; it shows that a refusal skips one
    // note and not the whole command.
    const Ref other{1, 0, 0, 0};
    QVERIFY(selectNotes(*view, {target, other}));
    // Taken after the preset, so a step pushed by the preset does not count.
    const int steps = view->undoStack->count();
    view->addDirectives(text);

    QCOMPARE(prompter.askedTexts(), warning.isEmpty() ? QStringList() : QStringList{warning});
    // A refused target keeps just what it had; an accepted one gets the text after its earlier
    // directives.
    QStringList expected = before;
    if (warning.isEmpty())
        expected.append(text);
    QCOMPARE(liveTexts(noteOf(*view, target)), expected);
    QCOMPARE(liveTexts(noteOf(*view, other)), QStringList{text});
    // Holds for refused rows too, because the other note still receives the directive and the
    // whole command is one macro.
    QCOMPARE(view->undoStack->count(), steps + 1);
    QCOMPARE(view->undoStack->undoText(), QStringLiteral("Add Directives"));
}

void TestDirectiveEdit::nothingAddedTakesNoStep_data()
{
    // The flag chooses between selecting a measure and selecting a second-voice note. Warning is
    // the text expected in a box, told the start of the text expected in the log.
    QTest::addColumn<bool>("measure");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("told");
    QTest::newRow("a measure only") << true << QString()
                                    << "Select a note first: a directive goes on the selected notes";
    QTest::newRow("every note refused") << false << "Select a voice 1 note." << QString();
}

// A directive that goes on no note takes no step: with no note selected the status line says
// to select one; a note every check refuses is warned about, as ever.
void TestDirectiveEdit::nothingAddedTakesNoStep()
{
    QFETCH(bool, measure);
    QFETCH(QString, warning);
    QFETCH(QString, told);
    ScriptedPrompter prompter;
    edit::View view(fixture, true);
    if (measure) {
        QVERIFY(view.select({view.first(ItemMeasure)}));
    } else {
        const int voice = secondVoiceSlot(*view);
        QVERIFY(voice >= 0);
        // A scale is accepted in voice 1 only, so with this single note selected nothing is left
        // to serve.
        QVERIFY(selectNotes(*view, {Ref{0, 0, voice, 0}}));
    }
    const QStringList model = edit::modelLines(*view);
    // Remembering the length lets the test look only at what the command itself appends.
    const qsizetype logged = view->logText.size();
    view->addDirectives(QStringLiteral(".scale{4,-3,-1,0,4,5,9,11,12,16,17,21,23}'Koto13(Hira_D)'"));
    QCOMPARE(prompter.askedTexts(), warning.isEmpty() ? QStringList() : QStringList {warning});
    // An empty macro would still count as a step, so the command must not leave one behind.
    QCOMPARE(view->undoStack->count(), 0);
    QCOMPARE(edit::modelLines(*view), model);
    const QString log = view->logText.mid(logged);
    // With nothing to tell, the log has to stay untouched; otherwise only the beginning is
    // compared, which leaves room for text after it.
    QVERIFY2(told.isEmpty() ? log.isEmpty() : log.startsWith(told), qPrintable(log));
}

void TestDirectiveEdit::longRepeatRuns_data()
{
    // Result is the return value of addDirective1: 1 for a chord member, 2 for a nested repeat,
    // and 0 both for an accepted run and for a selection that makes no run. An empty added text
    // therefore marks the rows where nothing may change.
    QTest::addColumn<QList<Ref>>("preset");
    QTest::addColumn<QList<Ref>>("selected");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("added");
    QTest::addColumn<int>("onMeasure");
    QTest::addColumn<int>("onNote");

    const QList<Ref> none;
    QTest::newRow("one note") << none << QList<Ref>{{0, 0, 0, 1}} << 0 << ".longRepeat{1}" << 0 << 1;
    // Both ends count: notes 2, 3, 4 and 5 make 4. The next row gives the same ends in the other
    // order and expects the same run.
    QTest::newRow("2 to 5") << none << QList<Ref>{{0, 0, 0, 2}, {0, 0, 0, 5}} << 0 << ".longRepeat{4}" << 0 << 2;
    QTest::newRow("5 to 2") << none << QList<Ref>{{0, 0, 0, 5}, {0, 0, 0, 2}} << 0 << ".longRepeat{4}" << 0 << 2;
    // Notes 3, 4 and 5 of the first measure plus 0 and 1 of the second make 5, so the row relies
    // on note 5 being the first measure's last.
    QTest::newRow("across a barline") << none << QList<Ref>{{0, 0, 0, 3}, {1, 0, 0, 1}} << 0 << ".longRepeat{5}" << 0 << 3;
    QTest::newRow("across a barline backwards") << none << QList<Ref>{{1, 0, 0, 1}, {0, 0, 0, 3}} << 0
                                                << ".longRepeat{5}" << 0 << 3;
    // A run may cross one barline but not skip a measure; this selection is passed over with
    // result 0 and no step.
    QTest::newRow("two measures apart") << none << QList<Ref>{{0, 0, 0, 1}, {2, 0, 0, 1}} << 0 << "" << 0 << 0;
    QTest::newRow("another part") << none << QList<Ref>{{0, 0, 0, 1}, {0, 1, 0, 2}} << 0 << "" << 0 << 0;
    QTest::newRow("a chord member alone") << none << QList<Ref>{{0, 1, 0, 1}} << 1 << "" << 0 << 0;
    // A chord member as the start is refused even though the other end could be used.
    QTest::newRow("from a chord member") << none << QList<Ref>{{0, 1, 0, 1}, {0, 1, 0, 3}} << 1 << "" << 0 << 0;
    // The notes that a long repeat covers are hidden: the new run goes around them.
    QTest::newRow("nested") << QList<Ref>{{0, 0, 0, 1}, {0, 0, 0, 3}} << QList<Ref>{{0, 0, 0, 0}, {0, 0, 0, 4}} << 2
                            << "" << 0 << 0;
    // The existing repeat covers notes 0 to 2 of the second measure and the new run would enclose
    // it from both sides of the barline.
    QTest::newRow("nested across a barline") << QList<Ref>{{1, 0, 0, 0}, {1, 0, 0, 2}}
                                             << QList<Ref>{{0, 0, 0, 4}, {1, 0, 0, 3}} << 2 << "" << 0 << 0;
}

// A run's long repeat sits on its first note with the run's count, as one step; a refused or
// unusable selection changes nothing.
void TestDirectiveEdit::longRepeatRuns()
{
    QFETCH(QList<Ref>, preset);
    QFETCH(QList<Ref>, selected);
    QFETCH(int, result);
    QFETCH(QString, added);
    QFETCH(int, onMeasure);
    QFETCH(int, onNote);
    ScriptedPrompter prompter;
    edit::View view(fixture, true);
    if (!preset.isEmpty()) {
        QVERIFY(selectNotes(*view, preset));
        // The preset goes through the command under test, so the notes inside it become hidden as
        // they would in use.
        QCOMPARE(view->addDirective1(QStringLiteral(".longRepeat{1}")), 0);
    }
    // The baseline is taken after the preset, so a refused run has to leave the preset's repeat as
    // it was.
    const QStringList model = edit::modelLines(*view);
    const int steps = view->undoStack->count();
    // Runs the row twice, with the ends selected in either order, because the result must not
    // depend on which end was selected first.
    for (const bool reversed : {false, true}) {
        if (reversed) {
            std::reverse(selected.begin(), selected.end());
            view->generateScore();
        }
        QVERIFY(selectNotes(*view, selected));
        QCOMPARE(view->addDirective1(QStringLiteral(".longRepeat{1}")), result);
        if (added.isEmpty()) {
            QCOMPARE(view->undoStack->count(), steps);
            QCOMPARE(edit::modelLines(*view), model);
            // Nothing was pushed, so the undo at the end of the loop would take back the preset
            // instead.
            continue;
        }
        // Also true in the second pass: the undo of the first pass only moved the stack's index
        // back, and the new push replaces the undone step.
        QCOMPARE(view->undoStack->count(), steps + 1);
        QCOMPARE(view->undoStack->undoText(), QStringLiteral("addDirectiveLongRepeat") + added);
        // The accepted rows all lie in the first part's first voice, so measure and note are
        // enough to find the start.
        const Note *start = noteOf(*view, {onMeasure, 0, 0, onNote});
        QCOMPARE(liveTexts(start), QStringList{added});
        // The note's own fields have to agree with the directive's text, not only the text itself.
        QCOMPARE(start->longRepeat, Score::directiveIntValue(added));
        QCOMPARE(start->longRepeatType, 2);
        view->undo();
        QCOMPARE(edit::modelLines(*view), model);
    }
    // addDirective1 tells a refusal by its return value alone; the boxes for it are seen when the
    // palette is clicked, in palleteClicks.
    QVERIFY(prompter.asked.isEmpty());
}

// The directive action of a long repeat goes over the run alone: an accepted run leaves only its
// one directive, a refused one nothing.
void TestDirectiveEdit::longRepeatSlotGoesOverTheRun()
{
    ScriptedPrompter prompter;
    edit::View view(fixture, false);
    // The action carries its directive as data, so any slot can be given another text for the
    // test.
    view->directiveActions[1]->setData(QStringLiteral(".longRepeat{1}"));
    QVERIFY(selectNotes(*view, {{0, 0, 0, 1}, {0, 0, 0, 3}}));
    view->directiveActions[1]->trigger();
    // Notes 1, 2 and 3 make the count 3, whatever number the action's own text holds.
    QCOMPARE(liveTexts(noteOf(*view, {0, 0, 0, 1})), QStringList{".longRepeat{3}"});
    // The last note would have a directive of its own if the action also added its text to the
    // selected notes one by one.
    QCOMPARE(liveTexts(noteOf(*view, {0, 0, 0, 3})), QStringList());
    QCOMPARE(view->undoStack->count(), 1);

    QVERIFY(selectNotes(*view, {{0, 1, 0, 1}}));
    view->directiveActions[1]->trigger();
    QCOMPARE(liveTexts(noteOf(*view, {0, 1, 0, 1})), QStringList());
    // Still the one step of the accepted run: a refusal pushes nothing.
    QCOMPARE(view->undoStack->count(), 1);
    QVERIFY(prompter.asked.isEmpty());

    // An ordinary directive in another slot still takes the note by note way and sets the note's
    // flag.
    view->directiveActions[0]->setData(QStringLiteral(".noPrev"));
    QVERIFY(selectNotes(*view, {{0, 0, 0, 4}}));
    view->directiveActions[0]->trigger();
    QCOMPARE(liveTexts(noteOf(*view, {0, 0, 0, 4})), QStringList{".noPrev"});
    QVERIFY(noteOf(*view, {0, 0, 0, 4})->noPrev);
}

// The double quote goes on a note once; its removal clears it and the note's flag together.
void TestDirectiveEdit::doubleQuote()
{
    ScriptedPrompter prompter;
    edit::View view(fixture, true);
    const QList<QGraphicsItem *> marks = edit::selectableItems(*view, ItemOctaveInstruction);
    QVERIFY(!marks.isEmpty());
    const SymbolRef mark = symbolRefOf(marks.first());
    // The mark's indices lead to the note it belongs to, which is where the directive is stored.
    const Ref at{mark.measure, mark.part, mark.voice, mark.note};
    const QStringList model = edit::modelLines(*view);

    for (int round = 0; round < 2; ++round) {
        view->scene->clearSelection();
        // The item is looked up again in each round, since the command may have redrawn the scene.
        edit::selectableItems(*view, ItemOctaveInstruction).first()->setSelected(true);
        view->setDoubleQuoteOtsu(true);
        QCOMPARE(liveTexts(noteOf(*view, at)), QStringList{".otsuDoubleQuote"});
        QVERIFY(noteOf(*view, at)->otsuDoubleQuote);
        QCOMPARE(view->undoStack->undoText(), QStringLiteral("otsuDoubleQuoteCommand"));
    }
    // The second round found the double quote there already: no step of its own.
    QCOMPARE(view->undoStack->count(), 1);

    view->scene->clearSelection();
    edit::selectableItems(*view, ItemOctaveInstruction).first()->setSelected(true);
    view->setDoubleQuoteOtsu(false);
    QCOMPARE(liveTexts(noteOf(*view, at)), QStringList());
    QVERIFY(!noteOf(*view, at)->otsuDoubleQuote);
    // The removal is a macro under the same name as the addition; its child step tells the two
    // apart.
    QCOMPARE(topSteps(view->undoStack), QStringList({"otsuDoubleQuoteCommand", "delete directive"}));
    // One undo for the removal and one for the addition. The undone steps stay on the stack, so
    // the index is compared, not the count.
    view->undo();
    view->undo();
    QCOMPARE(view->undoStack->index(), 0);
    QCOMPARE(edit::modelLines(*view), model);
}

void TestDirectiveEdit::typeIndexSkipsDeleted()
{
    edit::View view(fixture, true);
    const SymbolRef ref{ItemNote, 0, 0, 0, 0, -1};
    const QString scale = QStringLiteral(".scale{4,9,16}'a'");
    // The pointer is kept through the adds and the undo, which change the note in place.
    Note *note = view->noteAt(ref);
    QCOMPARE(Score::directiveTypeIndex(note, DirectiveScale), -1);
    view->addDirectiveToNote(ref, scale);
    QCOMPARE(Score::directiveTypeIndex(note, DirectiveScale), 0);
    view->undo();
    // The undone scale is still in the list at position 0, marked deleted, and must not be found.
    QCOMPARE(Score::directiveTypeIndex(note, DirectiveScale), -1);
    view->addDirectiveToNote(ref, QStringLiteral(".su"));
    view->addDirectiveToNote(ref, scale);
    // The list now holds the deleted scale at 0, ".su" at 1 and the new scale at 2. The index
    // returned counts the deleted entry, so it can be used on the list directly.
    QCOMPARE(int(note->directives.size()), 3);
    QCOMPARE(Score::directiveTypeIndex(note, DirectiveScale), 2);
    QCOMPARE(Score::directiveTypeIndex(note, DirectiveScaleSangen), -1);
}

namespace {

// Acts on the transpose dialog while it runs: each step is a button to click or a value to set.
void driveTranspose(QDialog *dialog, const QStringList &steps)
{
    auto *spin = dialog->findChild<QSpinBox *>(QStringLiteral("spinBoxTransposeSteps"));
    for (const QString &step : steps) {
        bool number = false;
        const int value = step.toInt(&number);
        if (number)
            spin->setValue(value);
        else
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButton") + step), Qt::LeftButton);
    }
}

// Runs the dialog modally, driven from the event loop by a timer as a user would.
void runDriven(ScriptedPrompter &prompter, const QStringList &steps, int *opened = nullptr)
{
    prompter.onDialog = [steps, opened](QDialog *dialog) {
        // Read before any step is played, so this is the value the dialog opened with.
        if (opened)
            *opened = dialog->findChild<QSpinBox *>(QStringLiteral("spinBoxTransposeSteps"))->value();
        // The zero timer fires only once exec() runs its event loop. Having the dialog as context
        // drops the call if the dialog is gone, and the steps are copied because the lambda
        // outlives this function.
        QTimer::singleShot(0, dialog, [dialog, steps] { driveTranspose(dialog, steps); });
        dialog->exec();
    };
}

// The glyph names of a voice's notes, as the last regeneration named them.
QStringList noteNames(const Score &score, int part)
{
    QStringList names;
    for (const Measure *measure : score.measures) {
        for (const Note *note : measure->meParts[part]->voices[0]->notes)
            names.append(note->noteGlyph);
    }
    return names;
}

} // namespace

// "Transpose" on three notes runs the dialog once for each new directive, in one macro.
void TestDirectiveEdit::transposeFromPalette()
{
    ScriptedPrompter prompter;
    edit::View view(fixture, true);
    const QStringList names = noteNames(*view, 0);
    // The same steps are played for each dialog that opens. The Cancel only closes it: what Apply
    // has set before stays.
    runDriven(prompter, {"-3", "Apply", "Cancel"});
    QVERIFY(selectNotes(*view, {{0, 0, 0, 1}, {0, 0, 0, 3}, {1, 0, 0, 0}}));
    view->addDirectives(QStringLiteral(".transpose{0}"));
    QCOMPARE(int(prompter.dialogs.size()), 3);
    for (const Ref &at : {Ref{0, 0, 0, 1}, Ref{0, 0, 0, 3}, Ref{1, 0, 0, 0}})
        QCOMPARE(liveTexts(noteOf(*view, at)), QStringList{".transpose{-3}"});
    const QStringList steps = topSteps(view->undoStack);
    QCOMPARE(steps.first(), QStringLiteral("Add Directives"));
    // Each note takes two steps inside the macro, first the directive as given and then the change
    // to -3, so three notes make six.
    QCOMPARE(int(steps.count(QStringLiteral("addDirective.transpose{0}"))), 3);
    QCOMPARE(int(steps.count(QStringLiteral("directive transpose change"))), 3);
    QVERIFY(noteNames(*view, 0) != names);
    // A single undo takes back all three notes, since their steps are children of one macro.
    view->undo();
    QCOMPARE(noteNames(*view, 0), names);
}

void TestDirectiveEdit::transposeDialog_data()
{
    // Opened is the value the spin box shows at first, pushed the texts of the steps left on the
    // stack, and after the directive's final text.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("opened");
    QTest::addColumn<QStringList>("pushed");
    QTest::addColumn<QString>("after");

    QTest::newRow("-3 and Apply") << ".transpose{2}" << QStringList{"-3", "Apply", "Cancel"} << 2
                                  << QStringList{"directive transpose change"} << ".transpose{-3}";
    // The dialog shows 36 for a directive of 50. An OK without a change must not write the shown
    // value back, so 50 is kept.
    QTest::newRow("OK unchanged") << ".transpose{50}" << QStringList{"Ok"} << 36 << QStringList() << ".transpose{50}";
    // Apply sends the shown value even when untouched, which turns 50 into 36; the OK after it
    // adds nothing.
    QTest::newRow("Apply at once") << ".transpose{50}" << QStringList{"Apply", "Ok"} << 36
                                   << QStringList{"directive transpose change"} << ".transpose{36}";
    // The OK sends the value the Apply set already: no second step.
    QTest::newRow("change, Apply, OK") << ".transpose{5}" << QStringList{"7", "Apply", "Ok"} << 5
                                       << QStringList{"directive transpose change"} << ".transpose{7}";
    // A text without its closing brace opens at -1 and is left as it is by an unchanged OK.
    QTest::newRow("no closing brace") << ".transpose{4" << QStringList{"Ok"} << -1 << QStringList() << ".transpose{4";
    QTest::newRow("Cancel") << ".transpose{1}" << QStringList{"9", "Cancel"} << 1 << QStringList() << ".transpose{1}";
}

// The context action opens the dialog on the selected transpose directive; each Apply, and an
// OK after a change, is one step; the geometry is kept on every close.
void TestDirectiveEdit::transposeDialog()
{
    QFETCH(QString, text);
    QFETCH(QStringList, steps);
    QFETCH(int, opened);
    QFETCH(QStringList, pushed);
    QFETCH(QString, after);
    ScriptedPrompter prompter;
    edit::View view(fixture, false);
    const SymbolRef noteRef{ItemNote, 0, 0, 0, 2, -1};
    view->addDirectiveToNote(noteRef, text);
    view->generateScore();
    // Drops the step of the addition, so the stack holds the dialog's steps alone.
    view->undoStack->clear();
    QGraphicsItem *item = edit::selectableItems(*view, ItemDirective).value(0);
    QVERIFY(item);
    view->scene->clearSelection();
    item->setSelected(true);
    // A value that no row expects, so the comparison fails if the dialog never opens.
    int shown = 1000;
    runDriven(prompter, steps, &shown);
    // Moves the dialog off its default place, so that a restored geometry can be told from a fresh
    // one.
    view->dialogTranspose->move(40, 50);
    view->noteDirectiveTransposeChangeCommand();
    QCOMPARE(int(prompter.dialogs.size()), 1);
    QCOMPARE(shown, opened);
    QStringList texts;
    for (int i = 0; i < view->undoStack->count(); ++i)
        texts.append(view->undoStack->command(i)->text());
    QCOMPARE(texts, pushed);
    QCOMPARE(view->noteAt(noteRef)->directives.first()->text, after);
    QVERIFY(QSettings(QStringLiteral("ziveriziriz"), QStringLiteral("Kolvarine_Transpose")).contains("geometry"));
    // A newly built dialog has to come up where the first one was closed, in the rows closed by
    // Cancel as well as by OK.
    DialogTranspose restored;
    QCOMPARE(restored.geometry(), view->dialogTranspose->geometry());
    // One undo for each step pushed has to bring back the text the row started with.
    if (!pushed.isEmpty()) {
        for (int i = 0; i < pushed.size(); ++i)
            view->undo();
        QCOMPARE(view->noteAt(noteRef)->directives.first()->text, text);
    }
}

// Nothing opens on another kind of directive or on an item that is no directive.
void TestDirectiveEdit::transposeOnOtherItems()
{
    ScriptedPrompter prompter;
    edit::View view(fixture, true);
    view->addDirectiveToNote({ItemNote, 0, 0, 0, 2, -1}, QStringLiteral(".noPrev"));
    view->generateScore();
    // The first kind picks the ".noPrev" just added, the second a plain note; the command has to
    // ignore both.
    for (const int kind : {int(ItemDirective), int(ItemNote)}) {
        QGraphicsItem *item = edit::selectableItems(*view, kind).value(0);
        QVERIFY(item);
        view->scene->clearSelection();
        item->setSelected(true);
        view->noteDirectiveTransposeChangeCommand();
    }
    // With nothing selected there is no directive to open either.
    view->scene->clearSelection();
    view->noteDirectiveTransposeChangeCommand();
    QVERIFY(prompter.dialogs.isEmpty());
}

// The dialog holds its directive by indices: an Apply after the model was read again edits the
// same directive, and one whose directive is gone changes nothing.
void TestDirectiveEdit::transposeAfterCleanRefresh()
{
    ScriptedPrompter prompter;
    edit::View view(fixture, true);
    const SymbolRef noteRef{ItemNote, 0, 1, 0, 2, -1};
    view->addDirectiveToNote(noteRef, QStringLiteral(".transpose{2}"));
    view->generateScore();
    QGraphicsItem *item = edit::selectableItems(*view, ItemDirective).value(0);
    QVERIFY(item);
    view->scene->clearSelection();
    item->setSelected(true);
    // Acts on the dialog directly instead of running it, so no event loop or timer is needed.
    prompter.onDialog = [&view](QDialog *dialog) {
        // Reads the model again while the dialog is in use; a note or directive pointer kept from
        // before would no longer be the one to edit.
        view->cleanRefresh();
        dialog->findChild<QSpinBox *>()->setValue(-4);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonApply")), Qt::LeftButton);
    };
    view->noteDirectiveTransposeChangeCommand();
    QCOMPARE(liveTexts(view->noteAt(noteRef)), QStringList{".transpose{-4}"});

    const int steps = view->undoStack->count();
    // The note has a single directive, so index 7 points at none. The signal is emitted by hand,
    // as an Apply would send it.
    view->dialogTranspose->setDirective({ItemDirective, 0, 1, 0, 2, 7});
    emit view->dialogTranspose->sigTransposeUpdated(3);
    QCOMPARE(view->undoStack->count(), steps);
}

namespace {

// A main window with the fixture open in a tab, shown so that the palette takes clicks.
struct PalleteWindow
{
    MainWindow window;
    // The cast is unchecked and relies on the palette tree using a QStandardItemModel directly,
    // with no proxy in between.
    QStandardItemModel *model() const { return static_cast<QStandardItemModel *>(window.palleteTree->model()); }

    // Clicks the row of a group as the user would, the group opened first.
    void click(int group, int row = -1)
    {
        const QModelIndex groupIndex = model()->index(group, 0);
        // A row inside a closed group has no rectangle to click.
        window.palleteTree->expand(groupIndex);
        const QModelIndex index = row < 0 ? groupIndex : model()->index(row, 0, groupIndex);
        // The row has to be scrolled into view and the layout brought up to date before its
        // rectangle is read, or the click would miss it.
        window.palleteTree->scrollTo(index);
        QApplication::processEvents();
        const QRect rect = window.palleteTree->visualRect(index);
        // Item views take their mouse events on the viewport, and visualRect is given in its
        // coordinates.
        QTest::mouseClick(window.palleteTree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }
};

} // namespace

void TestDirectiveEdit::palleteRows()
{
    ScriptedPrompter prompter;
    PalleteWindow w;
    QStandardItemModel *model = w.model();
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("Note Directives (Select a note (notes) and click a directive)."));
    // The rows of the ten groups in order; they add up to the 93 compared below.
    const QList<int> sizes{9, 12, 19, 21, 3, 7, 2, 1, 8, 11};
    QCOMPARE(model->rowCount(), int(sizes.size()));
    QSet<QString> texts;
    QList<QImage> images;
    int rows = 0;
    for (int g = 0; g < sizes.size(); ++g) {
        const QStandardItem *group = model->item(g);
        QCOMPARE(group->rowCount(), sizes[g]);
        // The role is 257, the one in which the rows keep their directive text. A heading has
        // none, so a click on it has nothing to add.
        QVERIFY(!group->data(Qt::UserRole + 1).isValid());
        QVERIFY(group->icon().isNull());
        QVERIFY(!group->text().isEmpty());
        QVERIFY(!group->isSelectable() && !group->isEditable());
        for (int r = 0; r < group->rowCount(); ++r) {
            const QStandardItem *row = group->child(r);
            const QString text = row->data(257).toString();
            QVERIFY(text.startsWith(QLatin1Char('.')));
            // Collected in a set, so comparing its size with the row count shows that no two rows
            // share a text.
            texts.insert(text);
            QVERIFY2(!row->icon().isNull(), qPrintable(text));
            // QImage compares size, format and pixels; both sides are converted to one format so
            // that only the picture matters.
            images.append(row->icon().pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32));
            QVERIFY(!row->isSelectable() && !row->isEditable());
            // These two rows show an icon alone; the others need a text beside it.
            const bool alone = text == QLatin1String(".koto_ChirashiZumeReverse") || text == QLatin1String(".koto_WarenReverse");
            QCOMPARE(row->text().isEmpty(), alone);
            ++rows;
        }
    }
    QCOMPARE(rows, 93);
    QCOMPARE(int(texts.size()), 93);
    // Every palette image of the resources shows on a row.
    QStringList files = QDir(QStringLiteral(":/images")).entryList({QStringLiteral("*.png")});
    // The application's icon lies in the same folder but belongs to no row.
    files.removeAll(QStringLiteral("kolvarine-icon.png"));
    QCOMPARE(int(files.size()), 85);
    // The check goes one way: there are 85 files for 93 rows, so rows may share a picture but no
    // file may be left out.
    for (const QString &file : std::as_const(files)) {
        const QImage image = QImage(QStringLiteral(":/images/") + file).convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(images.contains(image), qPrintable(file));
    }
    QCOMPARE(model->item(0)->child(0)->text(), QStringLiteral("Left parenthesis"));
    QCOMPARE(model->item(0)->child(0)->font().pointSize(), 14);
    QCOMPARE(model->item(8)->child(0)->text(), QStringLiteral("Koto 13 Strings"));
    QVERIFY(model->item(8)->child(0)->font().pointSize() != 14);

    QAction *pallete = w.window.findChild<QAction *>(QStringLiteral("actionPalleteNew"));
    QVERIFY(pallete);
    QCOMPARE(pallete->text(), QStringLiteral("Pallete"));
    QCOMPARE(pallete->shortcut(), QKeySequence(QStringLiteral("Ctrl+F9")));
    // The frame counts as visible only while its window is shown, so the window comes first; the
    // action then hides the frame and brings it back.
    w.window.show();
    QVERIFY(w.window.palleteFrame->isVisible());
    pallete->trigger();
    QVERIFY(!w.window.palleteFrame->isVisible());
    pallete->trigger();
    QVERIFY(w.window.palleteFrame->isVisible());
}

void TestDirectiveEdit::palleteClicks()
{
    ScriptedPrompter prompter;
    PalleteWindow w;
    w.window.resize(1200, 800);
    w.window.show();
    // The clicks need a window that is really on the screen with its layout done.
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // No tab: nothing happens.
    w.click(0, 0);
    QVERIFY(prompter.asked.isEmpty());
    QVERIFY(!w.window.curScore());

    // The first entry stands in the program name's place, as in a real argument list. This opens
    // the fixture in a tab, which makes it the current score.
    w.window.handleCommandLine({QStringLiteral("kolvarine"), QStringLiteral("-I"), testDataPath(fixture)});
    Score *score = w.window.curScore();
    QVERIFY(score);
    const Ref at{0, 0, 0, 2};
    const QStringList before = edit::modelLines(*score);
    QVERIFY(selectNotes(*score, {at}));
    // A click on a group's heading adds no directive even though a note is selected.
    w.click(0);
    QCOMPARE(score->undoStack->count(), 0);
    QCOMPARE(edit::modelLines(*score), before);

    QVERIFY(selectNotes(*score, {at}));
    w.click(0, 0);
    QCOMPARE(topSteps(score->undoStack), QStringList({"Add Directives", "addDirective.("}));
    QCOMPARE(liveTexts(noteOf(*score, at)), QStringList{".("});
    QVERIFY(showsDirective(*score, at));
    // The rows are not selectable, so the tree keeps no mark of the last click.
    QVERIFY(w.window.palleteTree->selectionModel()->selectedIndexes().isEmpty());
    score->undo();
    QVERIFY(!showsDirective(*score, at));
    QCOMPARE(edit::modelLines(*score), before);

    // A long repeat refused: its box, nothing else.
    const int asked = int(prompter.asked.size());
    QVERIFY(selectNotes(*score, {{0, 1, 0, 1}}));
    w.click(9, 2);
    QCOMPARE(prompter.askedTexts().mid(asked), QStringList{"Select base chord note!"});
    // The one step counted is the undone parenthesis, which stays on the stack until another is
    // pushed.
    QCOMPARE(score->undoStack->count(), 1);
    QVERIFY(selectNotes(*score, {{0, 0, 0, 1}, {0, 0, 0, 2}}));
    w.click(9, 2);
    QCOMPARE(liveTexts(noteOf(*score, {0, 0, 0, 1})), QStringList{".longRepeat{2}"});
    // The run from note 0 to note 3 encloses the repeat just made on notes 1 and 2, so it is
    // refused as nested.
    QVERIFY(selectNotes(*score, {{0, 0, 0, 0}, {0, 0, 0, 3}}));
    w.click(9, 3);
    QCOMPARE(prompter.askedTexts().last(), QStringLiteral("Long repeats cannot be nested!"));
    QCOMPARE(liveTexts(noteOf(*score, {0, 0, 0, 2})), QStringList());
}

void TestDirectiveEdit::translated_data()
{
    // Fills in the columns that the test fetches: the name of the menu entry that switches the
    // language, and the file with the texts expected afterwards.
    addLanguageRows();
}

// After a switch of language the palette, the warnings and the transpose dialog speak it; the
// directive texts, the icons, the dialog's "OK" and the font of "Koto 13 Strings" stay.
void TestDirectiveEdit::translated()
{
    QFETCH(QString, entry);
    QFETCH(QString, file);
    const ExpectedTexts translated(file);
    QVERIFY(translated.loaded);
    ScriptedPrompter prompter;
    PalleteWindow w;
    w.window.resize(1200, 800);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.window.handleCommandLine({QStringLiteral("kolvarine"), QStringLiteral("-I"), testDataPath(fixture)});
    Score *score = w.window.curScore();
    QVERIFY(score);
    QStandardItemModel *model = w.model();
    // Both items are taken before the switch and read after it, so the switch has to change their
    // texts in place and not build the rows anew.
    QStandardItem *parenthesis = model->item(0)->child(0);
    QStandardItem *koto13 = model->item(8)->child(0);
    const QImage icon = parenthesis->icon().pixmap(48, 48).toImage();
    // The score is open already, so its transpose dialog has to follow the switch as well.
    w.window.findChild<QAction *>(entry)->trigger();

    // A source text, the context it is translated in, and what the window shows for it after the
    // switch.
    struct Text
    {
        const char *context;
        const char *source;
        QString shown;
    };
    auto *dialog = score->dialogTranspose;
    const QList<Text> texts = {
        {"MainWindow", "Note Directives (Select a note (notes) and click a directive).", model->headerData(0, Qt::Horizontal).toString()},
        {"MainWindow", "Inserted Symbols", model->item(0)->text()},
        {"MainWindow", "Repeat Symbols", model->item(9)->text()},
        {"MainWindow", "Left parenthesis", parenthesis->text()},
        {"MainWindow", "Koto 13 Strings", koto13->text()},
        {"MainWindow", "Long step down (Select one or two notes)", model->item(9)->child(10)->text()},
        {"DialogTranspose", "Transpose of Note", dialog->windowTitle()},
        {"DialogTranspose", "Transpose (in half steps)", dialog->findChild<QLabel *>()->text()},
        {"DialogTranspose", "Apply", dialog->findChild<QPushButton *>(QStringLiteral("pushButtonApply"))->text()},
        {"DialogTranspose", "Cancel", dialog->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->text()},
    };
    for (const Text &text : texts) {
        QCOMPARE(text.shown, translated(text.context, text.source));
        // A text missing from the translation would fall back to its source, so being equal to the
        // source counts as a failure.
        QVERIFY2(text.shown != QLatin1String(text.source), text.source);
    }
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOk"))->text(), QStringLiteral("OK"));
    // One of the rows with an icon alone; it must not gain a text through the switch.
    QCOMPARE(model->item(3)->child(6)->text(), QString());
    QCOMPARE(parenthesis->data(257).toString(), QStringLiteral(".("));
    QCOMPARE(parenthesis->icon().pixmap(48, 48).toImage(), icon);
    QCOMPARE(parenthesis->font().pointSize(), 14);
    QVERIFY(koto13->font().pointSize() != 14);

    const int voice = secondVoiceSlot(*score);
    QVERIFY(selectNotes(*score, {{0, 0, voice, 0}}));
    // A refused directive is the quickest way to a box: a second-voice note for the score's
    // warning, then a chord member for the main window's.
    score->addDirectives(QStringLiteral(".scale{4,9}'a'"));
    QCOMPARE(prompter.askedTexts().last(), translated("Score", "Select a voice 1 note."));
    QVERIFY(selectNotes(*score, {{0, 1, 0, 1}}));
    w.click(9, 2);
    QCOMPARE(prompter.askedTexts().last(), translated("MainWindow", "Select base chord note!"));
}

// Supplies main() with an application object, which the scenes, dialogs and windows need.
QTEST_MAIN(TestDirectiveEdit)
#include "tst_directiveedit.moc"
