/*
 * Opens a score in a shown view, changes note names through the chooser dialog and checks the
 * result in the model, the drawn glyph, the undo stack and the saved text. A test first gives
 * ScriptedPrompter a callback in onChooser, then selects notes and triggers the action; the
 * callback works the dialog and stores what it saw in locals captured by reference. Those locals
 * are read as soon as trigger() returns, so the callback has to be in place before the action
 * runs. The view and the prompter are built anew in each test function, so undo counts start from
 * zero.
 */
#include "editfixture.h"
#include "model/directive.h"
#include "scene/glyphitem.h"
#include "scene/itemref.h"
#include "shell/notenamedialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The note-name chooser as the user meets it on the shown view: a note clicked, the score's
// "Change Note Name" action, the chooser driven by mouse and keys, and the chosen name pinned
// on every selected note as one undo step.
class TestNoteNameChooser : public QObject
{
    Q_OBJECT
private slots:
    void userPath_data();
    void userPath();
    void threeNotesOneStep_data();
    void threeNotesOneStep();
    void noChooser_data();
    void noChooser();
    void closedWithoutChoice_data();
    void closedWithoutChoice();
    void geometryKept_data();
    void geometryKept();
};

using edit::View;

// Lets a SymbolRef travel through addColumn and QFETCH in noChooser. The macro specialises a Qt
// template, so it has to stand at global scope, before the anonymous namespace.
Q_DECLARE_METATYPE(SymbolRef)

namespace {

// Edit fixture notes of the Kinko part (measure, note): D4 "Ro" (three candidates), E4 with a
// single candidate, F4 "Tsu", and the D4 of the third measure.
const SymbolRef firstD4 {ItemNote, 0, 0, 0, 0, -1};
const SymbolRef e4 {ItemNote, 0, 0, 0, 1, -1};
const SymbolRef f4 {ItemNote, 0, 0, 0, 3, -1};
const SymbolRef thirdD4 {ItemNote, 2, 0, 0, 0, -1};
// Differs from firstD4 only in the third field, 1 instead of 0, which leads to the staff notation
// instead of the named notes.
const SymbolRef staffNote {ItemNote, 0, 1, 0, 0, -1};

// Searches the note items for the one whose reference equals ref and gives nullptr when none does.
// The tests call it again after a change to the score instead of keeping pointers, so they don't
// depend on an item surviving the change.
QGraphicsItem *itemOf(const View &view, const SymbolRef &ref)
{
    const QList<QGraphicsItem *> notes = view.itemsOfKind(ItemNote);
    for (QGraphicsItem *item : notes) {
        if (symbolRefOf(item) == ref)
            return item;
    }
    return nullptr;
}

QListWidget *namesOf(QDialog *dialog)
{
    return dialog->findChild<QListWidget *>(QStringLiteral("listWidgetNames"));
}

// Keeps the row order, so an index in the result can be compared with the list's currentRow().
QStringList listed(QDialog *dialog)
{
    QStringList names;
    const QListWidget *list = namesOf(dialog);
    for (int i = 0; i < list->count(); ++i)
        names.append(list->item(i)->text());
    return names;
}

// A name that isn't listed fails the test at the QVERIFY, but that leaves only this helper: the
// calling callback carries on with the dialog untouched.
void doubleClickName(QDialog *dialog, const QString &name)
{
    QListWidget *list = namesOf(dialog);
    const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    // visualItemRect() answers in viewport coordinates, which is why the mouse events below go to
    // the viewport and not to the list widget itself.
    const QPoint at = list->visualItemRect(found.first()).center();
    // The first click makes the row current, the second of the pair opens it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void clickButton(QDialog *dialog, const char *name)
{
    // Without a position mouseClick() hits the centre of the widget, so the button goes through
    // its real press and release handling.
    QTest::mouseClick(dialog->findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
}

// The texts of the note's free-text directives that count.
QStringList liveDirectives(const Note *note)
{
    QStringList texts;
    for (const Directive *directive : note->directives) {
        // A deleted directive can still sit in the note's list with its flag set, so the flag has
        // to be checked as well as the type.
        if (!directive->deleted && directive->type == DirectiveFreeText)
            texts.append(directive->text);
    }
    return texts;
}

// The glyph the scene draws for the note.
QString glyphOf(const View &view, const SymbolRef &ref)
{
    // The cast gives null both for a missing item and for an item of another class; the empty
    // string then fails the comparison with a glyph name instead of crashing the test.
    const auto *svg = dynamic_cast<const FontGlyphItem *>(itemOf(view, ref));
    return svg ? svg->elementId() : QString();
}

QString savedText(Score &score)
{
    // The directory is removed when dir goes out of scope, so the file is read into the returned
    // string before that. A failed save gives an empty string.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chosen.vtcx"));
    if (!score.saveAs(path))
        return QString();
    return readTextFile(path);
}

void addDirections()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

} // namespace

void TestNoteNameChooser::userPath_data()
{
    addDirections();
}

void TestNoteNameChooser::userPath()
{
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    View view(QStringLiteral("edit-symbols.xml"), horizontal);
    QVERIFY(view.exposed);
    // Taken before the first change, because the last undo at the end has to lead back to exactly
    // these lines.
    const QStringList startModel = edit::modelLines(*view);
    const QStringList startScene = edit::sceneLines(*view);
    QCOMPARE(view->noteAt(firstD4)->noteName, QStringLiteral("Ro"));
    QCOMPARE(glyphOf(view, firstD4), QStringLiteral("Ro"));

    // The callback fills both; starting at -1, current can't match the expected row 0 if the
    // callback never ran.
    QStringList shown;
    int current = -1;
    prompter.onChooser = [&](QDialog *dialog) {
        shown = listed(dialog);
        current = namesOf(dialog)->currentRow();
        doubleClickName(dialog, QStringLiteral("Nayashi"));
    };
    // The click makes the note the selection, and the action works on the selection, so the order
    // of these two calls matters.
    QVERIFY(view.click(itemOf(view, firstD4)));
    view->changeNoteNameAction->trigger();

    QCOMPARE(shown, (QStringList {QStringLiteral("Ro"), QStringLiteral("Nayashi"), QStringLiteral("RoMaru")}));
    QCOMPARE(current, 0);
    QCOMPARE(prompter.dialogs.size(), 1);
    QCOMPARE(prompter.dialogs.first().kind, QStringLiteral("chooser"));
    QCOMPARE(prompter.dialogs.first().title, QStringLiteral("Kolvarine: Change Note Name"));
    QCOMPARE(view->undoStack->count(), 1);
    QCOMPARE(view->undoStack->text(0), QStringLiteral("NoteNameChange"));
    // The pin is a free-text directive holding the name in single quotes, while noteName and the
    // drawn glyph carry the bare name.
    QCOMPARE(liveDirectives(view->noteAt(firstD4)), QStringList {QStringLiteral("'Nayashi'")});
    QCOMPARE(view->noteAt(firstD4)->noteName, QStringLiteral("Nayashi"));
    QCOMPARE(glyphOf(view, firstD4), QStringLiteral("Nayashi"));
    QVERIFY(savedText(*view).contains(QStringLiteral("<fingering>'Nayashi'</fingering>")));
    const QStringList chosenModel = edit::modelLines(*view);
    const QStringList chosenScene = edit::sceneLines(*view);

    // The chooser now shows the chosen name as current; the default again takes the pin away.
    prompter.onChooser = [&](QDialog *dialog) {
        current = namesOf(dialog)->currentRow();
        doubleClickName(dialog, QStringLiteral("Ro"));
    };
    QVERIFY(view.click(itemOf(view, firstD4)));
    view->changeNoteNameAction->trigger();
    // Row 1 is "Nayashi" in the list checked above, so the chooser starts on the pinned name and
    // not on the default.
    QCOMPARE(current, 1);
    // Going back to the default is an undo step of its own: the count rises from 1 to 2 while the
    // directive goes away.
    QCOMPARE(view->undoStack->count(), 2);
    QVERIFY(liveDirectives(view->noteAt(firstD4)).isEmpty());
    QCOMPARE(view->noteAt(firstD4)->noteName, QStringLiteral("Ro"));
    QCOMPARE(glyphOf(view, firstD4), QStringLiteral("Ro"));
    QVERIFY(!savedText(*view).contains(QStringLiteral("'Nayashi'")));

    // With two steps on the stack, the first undo must bring the pin back and the second the
    // untouched score; the redo then goes forward by one step only.
    view->undo();
    QCOMPARE(edit::modelLines(*view), chosenModel);
    QCOMPARE(edit::sceneLines(*view), chosenScene);
    view->undo();
    QCOMPARE(edit::modelLines(*view), startModel);
    QCOMPARE(edit::sceneLines(*view), startScene);
    view->redo();
    QCOMPARE(edit::modelLines(*view), chosenModel);
    QCOMPARE(edit::sceneLines(*view), chosenScene);
}

void TestNoteNameChooser::threeNotesOneStep_data()
{
    addDirections();
}

// Every selected note takes the chosen name in one step; the F4, which lacks "RoMaru", keeps
// the name it chose before. The scene gives its selection in an order of its own, so the
// chooser shows the candidates of any of the three.
void TestNoteNameChooser::threeNotesOneStep()
{
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    View view(QStringLiteral("edit-symbols.xml"), horizontal);
    QVERIFY(view.exposed);
    const QList<QGraphicsItem *> three {itemOf(view, firstD4), itemOf(view, f4), itemOf(view, thirdD4)};

    // "Nayashi" is a candidate of all three notes, so it can be picked whichever note's list the
    // chooser shows.
    prompter.onChooser = [](QDialog *dialog) { doubleClickName(dialog, QStringLiteral("Nayashi")); };
    QVERIFY(view.select(three));
    view->changeNoteNameAction->trigger();
    QCOMPARE(view->undoStack->count(), 1);
    QCOMPARE(view->undoStack->undoText(), QStringLiteral("NoteNameChange"));
    for (const SymbolRef &ref : {firstD4, f4, thirdD4})
        QCOMPARE(view->noteAt(ref)->noteName, QStringLiteral("Nayashi"));

    // Takes the common step back, then pins "Ru" on the F4 alone. The score is generated again
    // before noteName is read, so the check sees the new pin at work.
    view->undo();
    view->changeNoteName(f4, QStringLiteral("Ru"), true);
    view->generateScore();
    QCOMPARE(view->noteAt(f4)->noteName, QStringLiteral("Ru"));
    // QUndoStack::count() also counts undone steps until a new push drops them, so the number is
    // read here and the check below is relative to it.
    const int stepsBefore = view->undoStack->count();
    QVERIFY(view.select({itemOf(view, firstD4), itemOf(view, f4), itemOf(view, thirdD4)}));
    // Applies the name without the dialog, since the chooser might list the candidates of the F4,
    // where "RoMaru" is missing and couldn't be double-clicked.
    view->noteNameChangeApply(QStringLiteral("RoMaru"));
    QCOMPARE(view->undoStack->count(), stepsBefore + 1);
    QCOMPARE(view->noteAt(firstD4)->noteName, QStringLiteral("RoMaru"));
    QCOMPARE(view->noteAt(thirdD4)->noteName, QStringLiteral("RoMaru"));
    QCOMPARE(view->noteAt(f4)->noteName, QStringLiteral("Ru"));
    QCOMPARE(liveDirectives(view->noteAt(f4)), QStringList {QStringLiteral("'Ru'")});
    QCOMPARE(liveDirectives(view->noteAt(thirdD4)), QStringList {QStringLiteral("'RoMaru'")});
}

void TestNoteNameChooser::noChooser_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<SymbolRef>("note");
    // What the log then says: a single name is named, staff notation has none to speak of.
    QTest::addColumn<QString>("told");
    QTest::newRow("staff notation, horizontal") << true << staffNote << QString();
    QTest::newRow("staff notation, vertical") << false << staffNote << QString();
    // The %1 stays open here, because the name is known only after noChooser has loaded the score
    // and can read it from the note.
    const QString single = QStringLiteral("The selected note has a single possible name (%1): there is nothing to change.\n");
    QTest::newRow("one candidate, horizontal") << true << e4 << single;
    QTest::newRow("one candidate, vertical") << false << e4 << single;
}

void TestNoteNameChooser::noChooser()
{
    QFETCH(bool, horizontal);
    QFETCH(SymbolRef, note);
    QFETCH(QString, told);
    ScriptedPrompter prompter;
    View view(QStringLiteral("edit-symbols.xml"), horizontal);
    QVERIFY(view.exposed);
    QVERIFY(view.click(itemOf(view, note)));
    // noteAt() may give null for the reference, which leaves the name empty.
    const QString name = view->noteAt(note) ? view->noteAt(note)->noteName : QString();
    // Remembers the length of the log, so that mid(logged) later holds only what the action itself
    // added.
    const qsizetype logged = view->logText.size();
    // Drops whatever was recorded while opening the score and clicking, so the check below
    // concerns the action alone.
    prompter.asked.clear();
    view->changeNoteNameAction->trigger();
    QVERIFY(prompter.dialogs.isEmpty());
    QVERIFY(prompter.asked.isEmpty());
    QCOMPARE(view->undoStack->count(), 0);
    // A row that expects no message skips arg(), as QString::arg() prints a warning when the
    // string has no place marker.
    QCOMPARE(view->logText.mid(logged), told.isEmpty() ? told : told.arg(name));
}

void TestNoteNameChooser::closedWithoutChoice_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("OK without a row") << "ok";
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Esc") << "esc";
}

void TestNoteNameChooser::closedWithoutChoice()
{
    QFETCH(QString, way);
    ScriptedPrompter prompter;
    View view(QStringLiteral("edit-symbols.xml"), true);
    QVERIFY(view.exposed);
    const QStringList startModel = edit::modelLines(*view);
    bool closed = false;
    QString label;
    prompter.onChooser = [&](QDialog *dialog) {
        label = dialog->findChild<QLabel *>(QStringLiteral("labelSelectNoteName"))->text();
        // Row 1 is not the default name, so a Cancel or Esc that applied the current row would
        // leave an undo step and be noticed. The OK case clears the row again first, leaving
        // nothing to apply.
        namesOf(dialog)->setCurrentRow(1);
        if (way == QLatin1String("ok")) {
            namesOf(dialog)->setCurrentRow(-1);
            clickButton(dialog, "pushButtonOK");
        } else if (way == QLatin1String("cancel")) {
            clickButton(dialog, "pushButtonCancel");
        } else {
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
        // Read inside the callback, right after the key or click, to show that this action itself
        // closed the dialog.
        closed = !dialog->isVisible();
    };
    QVERIFY(view.click(itemOf(view, firstD4)));
    view->changeNoteNameAction->trigger();
    QCOMPARE(prompter.dialogs.size(), 1);
    QCOMPARE(label, QStringLiteral("Select Note Name"));
    QVERIFY(closed);
    QCOMPARE(view->undoStack->count(), 0);
    QCOMPARE(edit::modelLines(*view), startModel);
}

void TestNoteNameChooser::geometryKept_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QSize>("size");
    // The sizes differ in each row, so a size remembered from an earlier row can't make a later
    // one pass.
    QTest::newRow("OK") << "ok" << QSize(301, 281);
    QTest::newRow("Cancel") << "cancel" << QSize(302, 282);
    QTest::newRow("double click") << "double click" << QSize(303, 283);
    QTest::newRow("close button") << "close" << QSize(304, 284);
    QTest::newRow("Esc") << "esc" << QSize(305, 285);
}

// The size the user gave the chooser comes back with the next score's chooser.
void TestNoteNameChooser::geometryKept()
{
    QFETCH(QString, way);
    QFETCH(QSize, size);
    ScriptedPrompter prompter;
    {
        // The inner block destroys the view before the next score is built, so the size has to
        // outlive the score it was set in. The prompter stands outside and lives longer than the
        // view.
        View view(QStringLiteral("edit-symbols.xml"), true);
        QVERIFY(view.exposed);
        prompter.onChooser = [&](QDialog *dialog) {
            dialog->resize(size);
            if (way == QLatin1String("ok"))
                clickButton(dialog, "pushButtonOK");
            else if (way == QLatin1String("cancel"))
                clickButton(dialog, "pushButtonCancel");
            else if (way == QLatin1String("double click"))
                doubleClickName(dialog, QStringLiteral("RoMaru"));
            else if (way == QLatin1String("close"))
                dialog->close();
            else
                QTest::keyClick(dialog, Qt::Key_Escape);
        };
        QVERIFY(view.click(itemOf(view, firstD4)));
        view->changeNoteNameAction->trigger();
        QCOMPARE(prompter.dialogs.size(), 1);
    }
    // A fresh score is enough here: its dialog is asked for its size without being shown.
    Score next(QString(), 1, false);
    QCOMPARE(next.noteNameDialog->size(), size);
}

// Provides main() with the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestNoteNameChooser)
#include "tst_notenamechooser.moc"
