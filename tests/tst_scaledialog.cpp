/*
 * Opens the scale dialog on a directive in a loaded score and checks what its buttons do to the
 * rows, the directive text, the note names and the undo stack. KotoScore prepares the score with
 * an empty undo stack, and its edit() installs a prompter callback and then runs the edit command,
 * so the test's lambda acts while the dialog is up. Results inside the dialog are compared there,
 * and effects on the score after edit() returns. The template dialog is reached through the same
 * callback or built directly, and stored settings are wiped before each test.
 */
#include "editfixture.h"
#include "edit/stepstack.h"
#include "testsupport.h"

#include "model/directive.h"
#include "model/part.h"
#include "score.h"
#include "shell/dialogscaletemplate.h"
#include "shell/scaledialog.h"

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QSettings>
#include <QTest>

#include <functional>

// The scale dialog on a koto part's scale directive, worked through the prompter seam as the
// user would, and the template dialog it opens.

namespace {

// The numbers are semitone steps with 0 at A#3 and 2 at C4, one per string. So 4 reads as D4, -3
// as G3 and 23 as A5, which is 21 semitones above C4. Many expected texts below are worked out
// from this exact list, so changing it means recomputing them.
const QString koto13 = QStringLiteral(".scale{4,-3,-1,0,4,5,9,11,12,16,17,21,23}'Koto13(Hira_D)'");
const SymbolRef firstNote {ItemNote, 0, 0, 0, 0, -1};

// The twelve-measure fixture with a koto part 0 whose first note carries `scale`.
struct KotoScore
{
    edit::View view {QStringLiteral("page-twelve.xml"), true};
    Note *note = nullptr;
    int directive = -1;

    explicit KotoScore(const QString &scale = koto13)
    {
        // The style is set before the directive is added and the score generated, so the whole
        // setup runs on a koto part.
        view->parts[0]->notationstyle = KotoIkuta;
        view->addDirectiveToNote(firstNote, scale);
        note = view->noteAt(firstNote);
        // The new directive is taken to be the last on the note, so its index is found from the
        // size and holds even if the fixture note already carries others.
        directive = int(note->directives.size()) - 1;
        view->generateScore();
        // Adding the directive was itself an edit. Clearing the stack here makes count() start at
        // 0, so the numbers the tests compare are the steps the dialog pushed.
        view->undoStack->clear();
        view->setScoreModified(false);
        // Prompts raised while the score was being set up are dropped, so askedTexts() later holds
        // what the dialog alone caused to be asked.
        prompter.asked.clear();
    }
    // Collects the names from voice 0 of part 0 through all measures in order. Comparing two of
    // these lists shows whether a scale change reached the notes and whether undo brought the old
    // names back.
    QStringList noteNames() const
    {
        QStringList names;
        for (const Measure *measure : view->measures)
            for (const Note *n : measure->meParts[0]->voices[0]->notes)
                names.append(n->noteName);
        return names;
    }
    // Opens the dialog on the directive; `work` acts on it while it is open.
    void edit(const std::function<void(ScaleDialog &)> &work)
    {
        // The callback must be in place before the command below runs, since the command is what
        // brings up the dialog. It sorts dialogs by type: a ScaleDialog goes to `work`, anything
        // else to onOtherDialog. That member is looked up at the time of the call, so `work` may
        // set it just before pressing a button that opens a second dialog.
        prompter.onDialog = [this, work](QDialog *dialog) {
            if (auto *scale = qobject_cast<ScaleDialog *>(dialog))
                work(*scale);
            else if (onOtherDialog)
                onOtherDialog(dialog);
        };
        view->noteScaleEditCommand(note, 0, directive);
    }
    ScriptedPrompter prompter;
    // Acts on the dialogs the scale dialog opens in turn.
    std::function<void(QDialog *)> onOtherDialog;
};

template<typename W>
W *child(const QDialog &dialog, const char *name)
{
    // Both the object name and the widget type have to match, otherwise findChild gives null.
    // Renaming a widget in the dialog's form therefore means changing the string here too.
    return dialog.findChild<W *>(QLatin1String(name));
}

void press(const QDialog &dialog, const char *button)
{
    // Sends a real left click, so the button's enabled state counts: a disabled button ignores it
    // and the dialog stays as it was.
    QTest::mouseClick(child<QPushButton>(dialog, button), Qt::LeftButton);
}

QStringList rows(const ScaleDialog &dialog)
{
    // Each text is the string number, two spaces and the pitch name, such as "2  G3". Tests
    // compare these complete strings, so the spacing matters.
    QStringList texts;
    const QListWidget *list = child<QListWidget>(dialog, "listWidgetScale");
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

} // namespace

class TestScaleDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void kotoRows();
    void sangenWordKept();
    void westernNames_data();
    void westernNames();
    void shiftsKeepSelection();
    void transposeAndUndo();
    void pasteRefusals();
    void applyCounts_data();
    void applyCounts();
    void changeRenamesNotes();
    void goneDirectiveTakesNothing();
    void contextCommandOnlyOnScales();
    void nameRefusesBreakers();
    void scaleFile_data();
    void scaleFile();
    void templates_data();
    void templates();
    void templateChosenFromDialog();
    void geometryKept();
};

void TestScaleDialog::init()
{
    // QTest runs a slot with this name before every test function and data row. Clearing the store
    // keeps a geometry saved by one test or an earlier run from shaping the next dialog.
    QSettings(QStringLiteral("ziveriziriz"), QStringLiteral("Kolvarine_Scale")).clear();
}

void TestScaleDialog::kotoRows()
{
    KotoScore koto;
    QStringList shown;
    // The rows are copied out and compared after the dialog is done. A failing QCOMPARE returns
    // from the function it stands in, which inside this lambda means the lambda and not the test.
    koto.edit([&](ScaleDialog &dialog) {
        shown = rows(dialog);
        QCOMPARE(child<QLabel>(dialog, "labelNumber")->text(), QStringLiteral("13"));
        QCOMPARE(child<QLineEdit>(dialog, "lineEditScaleName")->text(), QStringLiteral("Koto13(Hira_D)"));
        QCOMPARE(child<QLineEdit>(dialog, "lineEditScaleText")->text(), koto13);
        QCOMPARE(child<QLabel>(dialog, "labelMessage")->text(),
                 QStringLiteral("Edit scale for part: 1.\nSelect a scale note in the list and change pitch."));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Scale"));
        press(dialog, "pushButtonCancel");
    });
    QCOMPARE(shown.size(), 13);
    QCOMPARE(shown.first(), QStringLiteral("1  D4"));
    QCOMPARE(shown.mid(1, 3), (QStringList {"2  G3", "3  A3", "4  Bb/A#3"}));
    QCOMPARE(shown.last(), QStringLiteral("13  A5"));
    // Opening the dialog, reading it and cancelling must leave no undo step behind.
    QCOMPARE(koto.view->undoStack->count(), 0);
}

void TestScaleDialog::sangenWordKept()
{
    // The directive is written with the word .scaleSangen, but the dialog's text field shows the
    // plain .scale form. The word has to come back when the change is stored.
    KotoScore sangen(QStringLiteral(".scaleSangen{4,9,16}'Sangen_Honchoshi'"));
    sangen.edit([](ScaleDialog &dialog) {
        QCOMPARE(rows(dialog), (QStringList {"1  D4", "2  G4", "3  D5"}));
        QCOMPARE(child<QLineEdit>(dialog, "lineEditScaleText")->text(),
                 QStringLiteral(".scale{4,9,16}'Sangen_Honchoshi'"));
        // No row is selected by the test, yet the first number alone goes from 4 to 5. The dialog
        // thus opens with its first row ready to be shifted.
        press(dialog, "pushButtonUp");
        press(dialog, "pushButtonOK");
    });
    QCOMPARE(sangen.note->directives[sangen.directive]->text, QStringLiteral(".scaleSangen{5,9,16}'Sangen_Honchoshi'"));
    // The type is checked beside the text, because replacing the directive with the displayed
    // .scale text would turn it into another kind.
    QCOMPARE(sangen.note->directives[sangen.directive]->type, int(DirectiveScaleSangen));
}

void TestScaleDialog::westernNames_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    // Index 2 is C4, so every further 12 down is one octave: -46 is 2 - 48 and gives C0. The next
    // step down, -47, is B-1, because the octave number changes between B and C. Rounding the
    // division toward zero instead of down would go wrong from there on.
    QTest::newRow("middle C") << 2 << "C4";
    QTest::newRow("below it") << -3 << "G3";
    QTest::newRow("lowest named") << -46 << "C0";
    QTest::newRow("one below") << -47 << "B-1";
    QTest::newRow("an octave below") << -58 << "C-1";
    QTest::newRow("far below") << -59 << "B-2";
    // The expected text comes from the same function, so this row runs the smallest int through
    // the arithmetic and asks for a repeatable answer without fixing its spelling.
    QTest::newRow("integer limit") << std::numeric_limits<int>::min() << ScaleDialog::westernName(std::numeric_limits<int>::min());
}

void TestScaleDialog::westernNames()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QCOMPARE(ScaleDialog::westernName(index), name);
}

void TestScaleDialog::shiftsKeepSelection()
{
    KotoScore koto;
    koto.edit([](ScaleDialog &dialog) {
        auto *list = child<QListWidget>(dialog, "listWidgetScale");
        // With the selection emptied, the shift below has no rows to act on and row 1 stays at G3.
        list->clearSelection();
        press(dialog, "pushButtonUp4th");
        QCOMPARE(rows(dialog).value(1), QStringLiteral("2  G3"));
        list->item(1)->setSelected(true);
        list->item(4)->setSelected(true);
        // A fourth is 5 semitones. Row 1 goes from -3 to 2, which is C4, and row 4 from 4 to 9,
        // which is G4.
        press(dialog, "pushButtonUp4th");
        QCOMPARE(rows(dialog).value(1), QStringLiteral("2  C4"));
        QCOMPARE(rows(dialog).value(4), QStringLiteral("5  G4"));
        QList<int> selected;
        for (const QListWidgetItem *item : list->selectedItems())
            selected.append(list->row(item));
        // Sorted so that the comparison doesn't depend on the order in which selectedItems() lists
        // them. Keeping rows 1 and 4 selected lets the user press a shift button several times in
        // a row.
        std::sort(selected.begin(), selected.end());
        QCOMPARE(selected, (QList<int> {1, 4}));
        press(dialog, "pushButtonCancel");
    });
    QCOMPARE(koto.view->undoStack->count(), 0);
}

void TestScaleDialog::transposeAndUndo()
{
    KotoScore koto;
    koto.edit([](ScaleDialog &dialog) {
        auto *combo = child<QComboBox>(dialog, "comboBoxTranspose");
        auto *undo = child<QPushButton>(dialog, "pushButtonUndoTranspose");
        // The entries run an octave down to an octave up with the unison in the middle, at index
        // 12. The shift in semitones is therefore the index minus 12: 19 means up 7 and 10 means
        // down 2.
        QCOMPARE(combo->count(), 25);
        QCOMPARE(combo->currentText(), QStringLiteral("0/Perfect Unison"));
        QVERIFY(!undo->isEnabled());
        const QStringList start = rows(dialog);
        combo->setCurrentIndex(19);
        press(dialog, "pushButtonTranspose");
        // From 4, up 7 gives 11, which is A4. The second transposition takes 2 off again and
        // leaves 9, which is G4.
        QCOMPARE(rows(dialog).first(), QStringLiteral("1  A4"));
        combo->setCurrentIndex(10);
        press(dialog, "pushButtonTranspose");
        QCOMPARE(rows(dialog).first(), QStringLiteral("1  G4"));
        press(dialog, "pushButtonUndoTranspose");
        // Two transpositions were made and one undone, so one is still waiting and the button must
        // stay enabled. It goes grey again once the second undo has restored the starting rows.
        QVERIFY(undo->isEnabled());
        press(dialog, "pushButtonUndoTranspose");
        QCOMPARE(rows(dialog), start);
        QVERIFY(!undo->isEnabled());
        // A transposition by 0 leaves the pitches alone but still counts as a step that can be
        // undone.
        combo->setCurrentIndex(12);
        press(dialog, "pushButtonTranspose");
        QVERIFY(undo->isEnabled());
        press(dialog, "pushButtonCancel");
    });
}

void TestScaleDialog::pasteRefusals()
{
    KotoScore koto;
    koto.edit([&](ScaleDialog &dialog) {
        // A well formed scale with 3 notes is refused on a 13 note scale, and so is text that
        // holds no scale. The first row still being D4 shows that neither attempt altered the
        // list.
        QApplication::clipboard()->setText(QStringLiteral("{1,2,3}'Three'"));
        press(dialog, "pushButtonPasteScale");
        QApplication::clipboard()->setText(QStringLiteral("no scale here"));
        press(dialog, "pushButtonPasteScale");
        QCOMPARE(rows(dialog).first(), QStringLiteral("1  D4"));
        // Thirteen notes match the count, so this one is accepted. The name loses its slash and
        // braces on the way in, turning Fl/at{Na}me into FlatName.
        QApplication::clipboard()->setText(QStringLiteral("{2,2,2,2,2,2,2,2,2,2,2,2,2}'Fl/at{Na}me'"));
        press(dialog, "pushButtonPasteScale");
        QCOMPARE(rows(dialog).first(), QStringLiteral("1  C4"));
        QCOMPARE(child<QLineEdit>(dialog, "lineEditScaleName")->text(), QStringLiteral("FlatName"));
        press(dialog, "pushButtonCopyPreviousScale");
        press(dialog, "pushButtonCancel");
    });
    // The accepted paste adds no message, so the list holds the two refusals and the answer to
    // copying a previous scale, in the order the buttons were pressed.
    QCOMPARE(koto.prompter.askedTexts(),
             (QStringList {"Error!\nPasted scale data:\n[ {1,2,3}'Three' ]\n has a different number of scale notes: 3 vs 13 !",
                           "Error:\nPasted scale data:\n[ no scale here ]\n is not a valid scale data!",
                           "There is no previous scale."}));
    QCOMPARE(koto.view->undoStack->count(), 0);
}

void TestScaleDialog::applyCounts_data()
{
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("steps");
    QTest::newRow("OK unchanged") << QStringList {"pushButtonOK"} << 0;
    QTest::newRow("Cancel after a change") << QStringList {"pushButtonUp", "pushButtonCancel"} << 0;
    // The second Apply finds nothing new to store, so the two presses make one step.
    QTest::newRow("Apply twice") << QStringList {"pushButtonUp", "pushButtonApply", "pushButtonApply", "pushButtonCancel"}
                                 << 1;
    // The first Apply stores the raised scale. Revert brings the original back into the dialog,
    // and applying that is a second step. OK then has nothing left to store.
    QTest::newRow("Apply, Revert, Apply")
        << QStringList {"pushButtonUp", "pushButtonApply", "pushButtonRevert", "pushButtonApply", "pushButtonOK"} << 2;
}

void TestScaleDialog::applyCounts()
{
    QFETCH(QStringList, buttons);
    QFETCH(int, steps);
    KotoScore koto;
    const QStringList model = edit::modelLines(*koto.view);
    koto.edit([&](ScaleDialog &dialog) {
        for (const QString &button : buttons)
            press(dialog, button.toLatin1().constData());
    });
    QCOMPARE(koto.view->undoStack->count(), steps);
    QCOMPARE(!koto.view->undoStack->isClean(), steps > 0);
    // With no step nothing was touched, and with two the second cancels the first, so in both
    // cases the model must read as before. The one-step row is left out because its change stays.
    if (steps == 0 || steps == 2)
        QCOMPARE(edit::modelLines(*koto.view), model);
}

void TestScaleDialog::changeRenamesNotes()
{
    KotoScore koto;
    const QStringList names = koto.noteNames();
    const QStringList model = edit::modelLines(*koto.view);
    const QStringList scene = edit::sceneLines(*koto.view);
    koto.edit([](ScaleDialog &dialog) {
        child<QListWidget>(dialog, "listWidgetScale")->clearSelection();
        // All 13 rows are selected and index 19 means up 7, so each number in the expected text is
        // the old one plus 7: 4 becomes 11, -3 becomes 4 and 23 becomes 30.
        for (int row = 0; row < 13; ++row)
            child<QListWidget>(dialog, "listWidgetScale")->item(row)->setSelected(true);
        child<QComboBox>(dialog, "comboBoxTranspose")->setCurrentIndex(19);
        press(dialog, "pushButtonTranspose");
        press(dialog, "pushButtonApply");
        press(dialog, "pushButtonCancel");
    });
    QCOMPARE(koto.view->undoStack->count(), 1);
    QCOMPARE(koto.view->undoStack->undoText(), QStringLiteral("directive replace for scale change"));
    QCOMPARE(koto.note->directives[koto.directive]->text,
             QStringLiteral(".scale{11,4,6,7,11,12,16,18,19,23,24,28,30}'Koto13(Hira_D)'"));
    QVERIFY(koto.noteNames() != names);
    koto.view->undo();
    QCOMPARE(koto.noteNames(), names);
    QCOMPARE(edit::modelLines(*koto.view), model);
    // Undo has to restore the drawn scene as well as the model, so the scene lines taken before
    // the edit are compared too.
    QCOMPARE(edit::sceneLines(*koto.view), scene);
    koto.view->redo();
    QVERIFY(koto.noteNames() != names);
}

void TestScaleDialog::goneDirectiveTakesNothing()
{
    KotoScore koto;
    koto.edit([&](ScaleDialog &dialog) {
        press(dialog, "pushButtonUp");
        // The directive is marked deleted while the dialog is still open on it. Apply must then
        // store nothing, even though a changed scale is waiting.
        koto.note->directives[koto.directive]->deleted = true;
        press(dialog, "pushButtonApply");
        press(dialog, "pushButtonCancel");
    });
    QCOMPARE(koto.view->undoStack->count(), 0);
    // A directive of another kind is not opened.
    koto.note->directives[koto.directive]->deleted = false;
    koto.view->addDirectiveToNote(firstNote, QStringLiteral(".pizz"));
    bool opened = false;
    // Replaces the handler that edit() installed, so any dialog at all would now set the flag.
    koto.prompter.onDialog = [&](QDialog *) { opened = true; };
    koto.view->noteScaleEditCommand(koto.note, 0, int(koto.note->directives.size()) - 1);
    // An index past the end of the note's directives must be turned away without opening a dialog.
    koto.view->noteScaleEditCommand(koto.note, 0, 99);
    QVERIFY(!opened);
}

void TestScaleDialog::contextCommandOnlyOnScales()
{
    KotoScore koto;
    bool opened = false;
    koto.prompter.onDialog = [&](QDialog *dialog) {
        opened = true;
        // Opened from the context command the message has no line naming the part, unlike the one
        // kotoRows() expects.
        QCOMPARE(child<QLabel>(*dialog, "labelMessage")->text(),
                 QStringLiteral("Select a scale note in the list and change pitch."));
    };
    // The command works from the scene selection. It is tried with nothing selected, then with a
    // note, and lastly with the scale directive's own item, which is the one case that opens the
    // dialog.
    koto.view->noteDirectiveScaleChangeCommand();
    QVERIFY(!opened);
    koto.view.first(ItemNote)->setSelected(true);
    koto.view->noteDirectiveScaleChangeCommand();
    QVERIFY(!opened);
    koto.view->scene->clearSelection();
    QGraphicsItem *directive = koto.note->directives[koto.directive]->item;
    QVERIFY(directive);
    directive->setSelected(true);
    koto.view->noteDirectiveScaleChangeCommand();
    QVERIFY(opened);
}

void TestScaleDialog::nameRefusesBreakers()
{
    KotoScore koto;
    koto.edit([](ScaleDialog &dialog) {
        auto *name = child<QLineEdit>(dialog, "lineEditScaleName");
        name->clear();
        // Typed key by key as a user would. Quotes enclose the name and braces the numbers in the
        // directive text, so letting them into the name would break its form. The refused keys are
        // dropped and the other letters kept.
        QTest::keyClicks(name, QStringLiteral("a/b'c{d}e"));
        QCOMPARE(name->text(), QStringLiteral("abcde"));
        QCOMPARE(child<QLineEdit>(dialog, "lineEditScaleText")->text(),
                 QStringLiteral(".scale{4,-3,-1,0,4,5,9,11,12,16,17,21,23}'abcde'"));
        press(dialog, "pushButtonCancel");
    });
}

void TestScaleDialog::scaleFile_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("choice");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("messages");
    // The directive as KotoScore sets it up. Rows expecting this text say that the file left the
    // dialog's scale unchanged.
    const QString kept = QStringLiteral(".scale{4,-3,-1,0,4,5,9,11,12,16,17,21,23}'Koto13(Hira_D)'");
    QTest::newRow("13 notes before a rest, a chord among them")
        << "scale-file.xml" << QStringList {"Hira_Chord"}
        << ".scale{4,-3,-1,2,4,6,11,13,14,16,18,23,19}'Hira_Chord'" << QStringList {};
    QTest::newRow("another count") << "scale-file.xml" << QStringList {"Short"} << kept
                                   << QStringList {"Number of scale notes are not the same! (13 vs 3) \n"};
    QTest::newRow("choice cancelled") << "scale-file.xml" << QStringList {} << kept << QStringList {};
    QTest::newRow("no parts") << "scale-noparts.xml" << QStringList {} << kept
                              << QStringList {"Scale file cannot be opened!"};
}

void TestScaleDialog::scaleFile()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, choice);
    QFETCH(QString, shown);
    QFETCH(QStringList, messages);
    KotoScore koto;
    // The answers are queued before the button is pressed: the file for the file prompt and
    // `choice` for the part prompt. An empty `choice` stands for cancelling.
    koto.prompter.fileNames = {testDataPath(fixture)};
    koto.prompter.texts = choice;
    QString text;
    koto.edit([&](ScaleDialog &dialog) {
        press(dialog, "pushButtonSetFromScaleFile");
        text = child<QLineEdit>(dialog, "lineEditScaleText")->text();
        press(dialog, "pushButtonCancel");
    });
    QCOMPARE(text, shown);
    QStringList shownMessages;
    // The prompter also records the file and choice questions, so entries of kind "message" are
    // picked out before comparing.
    for (const ScriptedPrompter::Asked &asked : koto.prompter.asked) {
        if (asked.kind == QLatin1String("message"))
            shownMessages.append(asked.text);
    }
    QCOMPARE(shownMessages, messages);
}

void TestScaleDialog::templates_data()
{
    QTest::addColumn<int>("notes");
    QTest::addColumn<int>("entries");
    // The second number is how many templates exist for that many notes. Counts without templates,
    // such as 4, must give an empty list.
    QTest::newRow("3") << 3 << 3;
    QTest::newRow("13") << 13 << 18;
    QTest::newRow("17") << 17 << 2;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("4") << 4 << 0;
    QTest::newRow("99") << 99 << 0;
}

void TestScaleDialog::templates()
{
    QFETCH(int, notes);
    QFETCH(int, entries);
    DialogScaleTemplate dialog(notes);
    dialog.retranslateUi();
    auto *list = child<QListWidget>(dialog, "listWidgetScaleList");
    QCOMPARE(list->count(), entries);
    QVERIFY(!list->currentItem());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Scale Templates"));
    // Rebuilt, never appended to.
    child<QSpinBox>(dialog, "spinBox")->setValue(17);
    // Going to 17 and back forces the list to be filled again. In the row for 17 neither call
    // changes the value, so the spin box sends no signal and the list stays as it was.
    child<QSpinBox>(dialog, "spinBox")->setValue(notes);
    QCOMPARE(list->count(), entries);

    QStringList sent;
    connect(&dialog, &DialogScaleTemplate::sigTemplateUpdated, this, [&](const QString &text) { sent.append(text); });
    // With no current row, OK must send no template. The signal is expected once a row has been
    // chosen.
    press(dialog, "pushButtonOK");
    QVERIFY(sent.isEmpty());
    if (entries > 0) {
        list->setCurrentRow(0);
        press(dialog, "pushButtonOK");
        QCOMPARE(sent.size(), 1);
        if (notes == 3)
            QCOMPARE(sent.first(), QStringLiteral(".scale{4,9,16}'Sangen_Honchoshi'"));
    }
}

void TestScaleDialog::templateChosenFromDialog()
{
    KotoScore koto;
    koto.edit([&](ScaleDialog &dialog) {
        // Set from inside the first dialog's callback, since pressing the template button below
        // brings up the second dialog before press() returns.
        koto.onOtherDialog = [](QDialog *templates) {
            child<QListWidget>(*templates, "listWidgetScaleList")->setCurrentRow(4);
            press(*templates, "pushButtonOK");
        };
        press(dialog, "pushButtonSetFromTemplate");
        QCOMPARE(child<QLineEdit>(dialog, "lineEditScaleText")->text(),
                 QStringLiteral(".scale{9,2,4,5,9,10,14,15,19,21,22,26,28}'HanKumoi_G'"));
        // The template dialog must be gone once it has been answered, or each use would leave
        // another child on the scale dialog.
        QVERIFY(dialog.findChildren<DialogScaleTemplate *>().isEmpty());
        press(dialog, "pushButtonOK");
    });
    QCOMPARE(koto.view->undoStack->count(), 1);
}

void TestScaleDialog::geometryKept()
{
    QWidget parent;
    {
        ScaleDialog dialog(&parent);
        dialog.show();
        dialog.resize(477, 640);
        // Escape rejects the dialog without any button, and the size must be stored on this way
        // out too. The inner block destroys the first dialog before the second reads the settings.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    }
    ScaleDialog again(&parent);
    QCOMPARE(again.height(), 640);
}

QTEST_MAIN(TestScaleDialog)
#include "tst_scaledialog.moc"
