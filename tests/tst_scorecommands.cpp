/*
 * Drives a real MainWindow and the scores open in it, then checks the outcome in the model, the
 * undo stack, the log text, the status line and the questions asked. Tests that need a particular
 * score write its XML below the home folder and open it from there, and the command under test
 * then works on the current tab. Commands run through slots, named actions or clicks on dialog
 * buttons, and the state is compared before and after. Questions to the user go to a scripted
 * prompter that init renews for each test, so its answers must be queued before the command is
 * triggered.
 */
#include "editfixture.h"
#include "edit/stepstack.h"
#include "testsupport.h"

#include "model/measure.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "scene/scene.h"
#include "score.h"
#include "shell/dialogcontroller.h"
#include "shell/dialoglog.h"
#include "shell/dialogpastesettings.h"
#include "shell/dialogstyle.h"
#include "shell/mainwindow.h"
#include "shell/pagedialog.h"
#include "shell/partdialog.h"

#include <QAction>
#include <QBoxLayout>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QGraphicsItem>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QTest>

// The settings copy and paste between open scores, and the main window's commands on the
// current score: their log lines, undo and redo, going to a measure, duplicating a part.

namespace {

// Writes `text` as a score file in the home folder and opens it in a new tab.
Score *openText(MainWindow &window, const QString &name, const QString &text)
{
    // The name decides the file, so two scores open in one test need different names; the second
    // would otherwise overwrite the file of the first.
    const QString path = QDir::homePath() + QStringLiteral("/scores/") + name + QStringLiteral(".vtcx");
    // QFile::open does not create folders, so the scores folder must exist first; mkpath also
    // succeeds when it is already there.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A name may be used again by another test or table row, so the old content is dropped before
    // the new text goes in.
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text.toUtf8());
    // Closing flushes the buffered text; the window reads the file by its path and must find it
    // complete.
    file.close();
    window.openFile2(path);
    // Returns whatever score is current after the open, which the callers take to be the one just
    // opened. The tests use the pointer but never delete it.
    return window.curScore();
}

// Four measures are enough for the tests that only look at settings; a test that needs another
// number passes it, as the 31-part test does with 1.
Score *openGenerated(MainWindow &window, const QString &name, int parts, int measures = 4)
{
    return openText(window, name, generatedScore(parts, measures));
}

// One part of `measures` measures; the measures from `restFirst` to `restLast` (numbered from
// 1) hold a whole-measure rest, the others four quarter notes.
QString scoreWithRests(int measures, int restFirst, int restLast)
{
    // Collects the measures as one string, which is placed into the single part at the end.
    QString music;
    for (int m = 1; m <= measures; ++m) {
        music += QStringLiteral("<measure number=\"%1\">").arg(m);
        // With divisions of 1 a quarter note lasts 1 and a 4/4 measure lasts 4, so four notes of 1
        // and one rest of 4 both fill a measure. Attributes stay in force until changed, so only
        // the first measure carries them.
        if (m == 1)
            music += QStringLiteral("<attributes><divisions>1</divisions><time><beats>4</beats>"
                                    "<beat-type>4</beat-type></time></attributes>");
        // Both ends belong to the run: 3 and 5 give rests in measures 3, 4 and 5, which have the
        // indices 2, 3 and 4 in the score.
        if (m >= restFirst && m <= restLast)
            music += QStringLiteral("<note><rest measure=\"yes\"/><duration>4</duration><voice>1</voice></note>");
        else
            music += QStringLiteral("<note><pitch><step>D</step><octave>5</octave></pitch><duration>1</duration>"
                                    "<voice>1</voice><type>quarter</type></note>")
                         .repeated(4);
        music += QStringLiteral("</measure>");
    }
    // The creation-program version written here is the same one that the tests set as the window's
    // programVersion before they open such a score.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><score-partwise version=\"3.1\">"
                          "<vorne-property><creation-program version=\"5.0.8\"/></vorne-property>"
                          "<part-list><score-part id=\"P1\"><part-name>Flute</part-name></score-part></part-list>"
                          "<part id=\"P1\">%1</part></score-partwise>")
        .arg(music);
}

// The part value that the tests tell the scores apart by.
QList<double> fontSizes(const Score *score)
{
    // The list follows the order of the parts, so comparing two lists checks the number of parts
    // as well as the value at each position.
    QList<double> sizes;
    for (const Part *part : score->parts)
        sizes.append(part->noteFontSize);
    return sizes;
}

// Gives each part a size one above that of the part before it, so a setting that lands at the
// wrong position shows: 10 for four parts gives 10, 11, 12 and 13. The values are written straight
// into the model and take no undo step.
void setFontSizes(Score *score, double first)
{
    for (int i = 0; i < score->parts.size(); ++i)
        score->parts[i]->noteFontSize = first + i;
}

// Oldest step first. The stack's count also includes steps that were undone and can be redone, so
// a list read after an undo still holds the undone step.
QStringList undoTexts(const Score *score)
{
    QStringList texts;
    for (int i = 0; i < score->undoStack->count(); ++i)
        texts.append(score->undoStack->text(i));
    return texts;
}

// The measures whose frames are selected, by their index in the score.
QList<int> selectedMeasures(const Score *score)
{
    QList<int> indices;
    for (int i = 0; i < score->measures.size(); ++i) {
        // A measure can be without a frame; it then counts as not selected.
        const QGraphicsItem *frame = score->measures[i]->measureItem;
        if (frame && frame->isSelected())
            indices.append(i);
    }
    return indices;
}

// Reads the ids from the score's XML document and not from its list of parts, in document order,
// so a test can see where a new part was placed in the document.
QStringList partIds(const Score *score)
{
    QStringList ids;
    const QDomNodeList parts = score->domDocument.elementsByTagName(QStringLiteral("score-part"));
    for (int i = 0; i < parts.size(); ++i)
        ids.append(parts.at(i).toElement().attribute(QStringLiteral("id")));
    return ids;
}

} // namespace

// Each test builds its own MainWindow on the stack, so no tab, copied setting or undo step passes
// from one test to the next. A slot whose name ends in _data fills the table for the test of the
// same name, and Qt Test runs that test once for each row.
class TestScoreCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void pasteDialogForm();
    void pasteDialogFollowsLanguage_data();
    void pasteDialogFollowsLanguage();
    void pasteParts_data();
    void pasteParts();
    void pasteIntoSource();
    void pasteEqualPage();
    void pasteAllThenUndo();
    void pasteBeforeCopy();
    void copyOfImportNamesMusicXml();
    void copyKeepsThirtyParts();
    void nothingWithoutScore();
    void logLines_data();
    void logLines();
    void nothingToChangeTakesNoStep_data();
    void nothingToChangeTakesNoStep();
    void undoRedo();
    void refreshTimer();
    void dialogsHiddenAfterLastTab();
    void gotoMeasure_data();
    void gotoMeasure();
    void gotoTwiceSelectsBoth();
    void duplicatePartAsStaffNotation();

private:
    // Holds the answers for coming questions in texts and a record of the questions put so far in
    // asked, with their kind, title and text.
    std::unique_ptr<ScriptedPrompter> prompter;
};

// One scripted prompter a test, the last one gone before the next is installed.
void TestScoreCommands::init()
{
    // The assignment alone would build the new prompter while the old one still exists, and the
    // old one's destructor would then run last.
    prompter.reset();
    prompter = std::make_unique<ScriptedPrompter>();
}

// Checks the dialog as the window builds it, with no score open. Widgets and layouts are looked up
// by object name, so these names are fixed by the test just as the size and the texts are.
void TestScoreCommands::pasteDialogForm()
{
    MainWindow window;
    DialogPasteSettings *dialog = window.dialogPasteSettings;
    QCOMPARE(dialog->parent(), &window);
    QCOMPARE(dialog->size(), QSize(219, 279));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Kolvarine: Paste Settings"));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("labelText"))->text(), QStringLiteral("Settings copied from:"));
    const QList<QPair<const char *, const char *>> buttons = {
        {"pushButtonAllSettings", "All"},
        {"pushButtonPartSettings", "Parts"},
        {"pushButtonMeasurePageSettings", "Measure/Page"},
        {"pushButtonStyleSettings", "Style"},
        {"pushButtonClose", "Close"},
    };
    for (const auto &button : buttons)
        QCOMPARE(dialog->findChild<QPushButton *>(QLatin1String(button.first))->text(), QLatin1String(button.second));
    // The numbered name is the outer grid, and gridLayout sits inside it in the first row, with
    // the horizontal row next and Close at the bottom.
    auto *outer = dialog->findChild<QGridLayout *>(QStringLiteral("gridLayout_2"));
    QCOMPARE(outer->itemAtPosition(0, 0)->layout()->objectName(), QStringLiteral("gridLayout"));
    QCOMPARE(outer->itemAtPosition(1, 0)->layout()->objectName(), QStringLiteral("horizontalLayout"));
    QCOMPARE(outer->itemAtPosition(2, 0)->widget()->objectName(), QStringLiteral("pushButtonClose"));
    auto *column = dialog->findChild<QVBoxLayout *>(QStringLiteral("verticalLayout"));
    QCOMPARE(column->itemAt(0)->widget()->objectName(), QStringLiteral("pushButtonPartSettings"));
    QCOMPARE(column->itemAt(2)->widget()->objectName(), QStringLiteral("pushButtonStyleSettings"));

    // Each paste button reports its choice and leaves the dialog open; Close hides it.
    const QList<QPair<const char *, void (DialogPasteSettings::*)()>> signalOf = {
        {"pushButtonAllSettings", &DialogPasteSettings::sigPasteSettingsAll},
        {"pushButtonPartSettings", &DialogPasteSettings::sigPasteSettingsParts},
        {"pushButtonMeasurePageSettings", &DialogPasteSettings::sigPasteSettingsMeasurePage},
        {"pushButtonStyleSettings", &DialogPasteSettings::sigPasteSettingsStyle},
    };
    // The isVisible checks in the loop and after Close mean something only for a dialog that was
    // shown first.
    dialog->show();
    for (const auto &entry : signalOf) {
        // A new spy for each button starts at zero, so a count of 1 means that this click sent
        // this button's own signal exactly once.
        QSignalSpy spy(dialog, entry.second);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QLatin1String(entry.first)), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QVERIFY(dialog->isVisible());
    }
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonClose")), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
}

// The rows come from the shared helper; the test reads from them the name of the menu action in
// entry and the file with the expected texts in file.
void TestScoreCommands::pasteDialogFollowsLanguage_data()
{
    addLanguageRows();
}

// The dialog already exists when the language changes, so it has to renew its texts itself;
// choosing them only while it is built would not be enough.
void TestScoreCommands::pasteDialogFollowsLanguage()
{
    QFETCH(QString, entry);
    QFETCH(QString, file);
    const ExpectedTexts translated(file);
    MainWindow window;
    window.findChild<QAction *>(entry)->trigger();
    DialogPasteSettings *dialog = window.dialogPasteSettings;
    QCOMPARE(dialog->windowTitle(), translated("DialogPasteSettings", "Kolvarine: Paste Settings"));
    // If the expected text were itself the English one, the comparison above would pass without
    // any translation; this check rules that out.
    QVERIFY(dialog->windowTitle() != QLatin1String("Kolvarine: Paste Settings"));
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonMeasurePageSettings"))->text(),
             translated("DialogPasteSettings", "Measure/Page"));
    // The way back is checked too: the label has to show its English words again after the second
    // switch.
    window.findChild<QAction *>(QStringLiteral("actionEnglish"))->trigger();
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("labelText"))->text(), QStringLiteral("Settings copied from:"));
}

// One row has fewer parts in the target than were copied, the other has more. In "2 into 4" the
// positions 0 and 1 take the copied 10 and 11, while positions 2 and 3 keep their own 20 + 2 and
// 20 + 3.
void TestScoreCommands::pasteParts_data()
{
    QTest::addColumn<int>("sourceParts");
    QTest::addColumn<int>("targetParts");
    QTest::addColumn<QList<double>>("pasted");
    QTest::newRow("4 into 2") << 4 << 2 << QList<double>{10, 11};
    QTest::newRow("2 into 4") << 2 << 4 << QList<double>{10, 11, 22, 23};
}

// Parts go by position; the parts beyond the copied ones keep their settings; one undo step.
void TestScoreCommands::pasteParts()
{
    QFETCH(int, sourceParts);
    QFETCH(int, targetParts);
    QFETCH(QList<double>, pasted);
    MainWindow window;
    window.programVersion = QStringLiteral("5.0.8");
    Score *source = openGenerated(window, QStringLiteral("source"), sourceParts);
    // Source sizes start at 10, later at 40, and target sizes at 20, so each value found in the
    // target tells which score, moment and position it came from.
    setFontSizes(source, 10);
    // Differs from the single staff of the target, so the check after the paste would notice a
    // staff count that was carried over.
    source->parts[0]->nStaves = 2;
    window.copySettings();
    // Later edits of the source do not reach the snapshot.
    setFontSizes(source, 40);

    // The opened target becomes the current score, and that is the one the paste works on; the
    // copied settings stay with the window.
    Score *target = openGenerated(window, QStringLiteral("target"), targetParts);
    setFontSizes(target, 20);
    window.pasteSettingsParts();
    QCOMPARE(fontSizes(target), pasted);
    QCOMPARE(undoTexts(target), QStringList{"UpdatePart"});
    // A part's staff count comes from its music, not from the copied settings.
    QCOMPARE(target->parts[0]->nStaves, 1);
    // Names come with the copied settings.
    QCOMPARE(target->parts[1]->partName, QStringLiteral("Flute 2"));

    // A single undo has to bring back every changed part. The last size is 20 + targetParts - 1,
    // so 21 for two parts and 23 for four.
    target->undo();
    QCOMPARE(fontSizes(target).first(), 20.0);
    QCOMPARE(fontSizes(target).last(), 20.0 + targetParts - 1);
}

// The sizes are set before the copy and nothing is edited after it, so each pasted value equals
// the one already there.
void TestScoreCommands::pasteIntoSource()
{
    MainWindow window;
    window.programVersion = QStringLiteral("5.0.8");
    Score *score = openGenerated(window, QStringLiteral("self"), 2);
    setFontSizes(score, 7);
    window.copySettings();
    window.pasteSettingsParts();
    QCOMPARE(fontSizes(score), (QList<double>{7, 8}));
    // The parts pasted onto their own source change nothing: no step.
    QCOMPARE(undoTexts(score), QStringList());
}

// Two scores generated with the same arguments start with equal page and style settings, so
// neither of the two pastes may leave a step on the target's stack.
void TestScoreCommands::pasteEqualPage()
{
    MainWindow window;
    window.programVersion = QStringLiteral("5.0.8");
    openGenerated(window, QStringLiteral("a"), 1);
    window.copySettings();
    Score *target = openGenerated(window, QStringLiteral("b"), 1);
    window.pasteSettingsMeasurePage();
    window.pasteSettingsStyle();
    QCOMPARE(target->undoStack->count(), 0);
}

// Three steps, taken back in reverse: the style, then the page, then the parts.
void TestScoreCommands::pasteAllThenUndo()
{
    MainWindow window;
    window.programVersion = QStringLiteral("5.0.8");
    Score *source = openGenerated(window, QStringLiteral("source"), 2);
    setFontSizes(source, 9);
    // One value is set in each of the three groups of settings, so that each step of the paste and
    // each undo can be told from the others.
    source->page->measuresPerLine = 3;
    source->style->slurOffset = -0.7;
    window.copySettings();

    Score *target = openGenerated(window, QStringLiteral("target"), 2);
    // The target's own values are read before the paste, because the undos have to lead back to
    // these and not to fixed numbers.
    const double slur = target->style->slurOffset;
    const int perLine = target->page->measuresPerLine;
    const QList<double> sizes = fontSizes(target);
    // Clicking the button instead of calling the slot also checks that the dialog's signal is
    // connected to the window's paste.
    window.dialogPasteSettings->show();
    QTest::mouseClick(window.dialogPasteSettings->findChild<QPushButton *>(QStringLiteral("pushButtonAllSettings")),
                      Qt::LeftButton);
    QCOMPARE(undoTexts(target), (QStringList{"UpdatePart", "UpdatePage", "UpdateStyle"}));
    QCOMPARE(fontSizes(target), (QList<double>{9, 10}));
    QCOMPARE(target->page->measuresPerLine, 3);
    QCOMPARE(target->style->slurOffset, -0.7);

    // After each undo the test also looks at the group whose turn comes next, which must still
    // hold the pasted value: the style is back while measuresPerLine is still 3, then the page is
    // back while the sizes are still 9 and 10.
    target->undo();
    QCOMPARE(target->style->slurOffset, slur);
    QCOMPARE(target->page->measuresPerLine, 3);
    target->undo();
    QCOMPARE(target->page->measuresPerLine, perLine);
    QCOMPARE(fontSizes(target), (QList<double>{9, 10}));
    target->undo();
    QCOMPARE(fontSizes(target), sizes);
}

void TestScoreCommands::pasteBeforeCopy()
{
    MainWindow window;
    window.programVersion = QStringLiteral("5.0.8");
    openGenerated(window, QStringLiteral("a"), 1);
    // A score is open but nothing has been copied, so the call shows a message in place of the
    // dialog. The prompter records the message, and the test can go on without a user to close it.
    window.pasteSettings();
    QCOMPARE(prompter->asked.size(), 1);
    QCOMPARE(prompter->asked[0].title, QStringLiteral("Kolvarine: Paste Settings"));
    QCOMPARE(prompter->asked[0].text, QStringLiteral("No Settings copied yet!"));
    QVERIFY(!window.dialogPasteSettings->isVisible());
    // The buttons do nothing either.
    window.pasteSettingsAll();
    QCOMPARE(window.curScore()->undoStack->count(), 0);
}

// The dialog names the file that the settings came from. For an imported score that has not been
// saved yet, this is the path of the imported file.
void TestScoreCommands::copyOfImportNamesMusicXml()
{
    MainWindow window;
    const QString path = testDataPath(QStringLiteral("two-parts.xml"));
    QVERIFY(window.importXmlFile2(false, path));
    // Counted after the import, so a question that the import itself may ask is not held against
    // the copy and paste.
    const qsizetype asked = prompter->asked.size();
    window.copySettings();
    window.pasteSettings();
    QVERIFY(window.dialogPasteSettings->isVisible());
    QCOMPARE(window.dialogPasteSettings->findChild<QLabel *>(QStringLiteral("labelFilepath"))->text(), path);
    QCOMPARE(prompter->asked.size(), asked);
}

// The copy keeps settings for 30 parts but remembers the real count of 31. Pasted into 31 parts,
// index 29 gets the copied 1 + 29 = 30, while index 30 has nothing copied for it and keeps its own
// 15 + 30 = 45.
void TestScoreCommands::copyKeepsThirtyParts()
{
    MainWindow window;
    window.programVersion = QStringLiteral("5.0.8");
    Score *source = openGenerated(window, QStringLiteral("wide"), 31, 1);
    setFontSizes(source, 1);
    window.copySettings();
    QCOMPARE(window.copiedSettings.partCount, 31);
    QCOMPARE(int(window.copiedSettings.parts.size()), 30);

    Score *target = openGenerated(window, QStringLiteral("wide2"), 31, 1);
    setFontSizes(target, 15);
    window.pasteSettingsParts();
    QCOMPARE(target->parts[29]->noteFontSize, 30.0);
    QCOMPARE(target->parts[30]->noteFontSize, 45.0);
}

// Every command slot, the paste buttons too, returns at once without a score.
void TestScoreCommands::nothingWithoutScore()
{
    MainWindow window;
    window.programVersion = QStringLiteral("5.0.8");
    openGenerated(window, QStringLiteral("a"), 1);
    // Settings are copied while a score is still open, so that the paste commands below stop for
    // want of a score and not for want of a copy.
    window.copySettings();
    window.closeFileForced();
    QVERIFY(!window.curScore());
    // The slots are called directly and not through their actions, so the check inside each slot
    // is what gets tested, whatever state the menu is in.
    const QList<void (MainWindow::*)()> commands = {
        &MainWindow::pasteSettingsAll, &MainWindow::pasteSettingsParts, &MainWindow::pasteSettingsMeasurePage,
        &MainWindow::pasteSettingsStyle, &MainWindow::copySettings, &MainWindow::longerItems,
        &MainWindow::longerItemsByLittle, &MainWindow::shorterItems, &MainWindow::shorterItemsByLittle,
        &MainWindow::resetSizeMeasure, &MainWindow::insertLineBreak, &MainWindow::insertPageBreak,
        &MainWindow::insertWhitePageBreak, &MainWindow::deleteSelectedSymbol, &MainWindow::zoomIn,
        &MainWindow::zoomOut, &MainWindow::zoomReset, &MainWindow::refresh, &MainWindow::refreshOnTimer,
        &MainWindow::on_actionRefreshClean_triggered, &MainWindow::on_actionClean_Refresh_triggered,
        &MainWindow::on_actionMultimeasureRests_triggered, &MainWindow::on_actionArticulationPositionReset_triggered,
        &MainWindow::on_actionLyricPositionReset_triggered, &MainWindow::outlineNoteFonts,
        &MainWindow::displayNavigator, &MainWindow::undo, &MainWindow::redo,
        &MainWindow::on_actionGoToMeasure_triggered, &MainWindow::on_actionInsertSNPart_triggered,
    };
    // Go To Measure and Duplicate Part each ask for a number. With answers ready, a slot that
    // asked in spite of the missing score would run on, and the question would show in asked.
    prompter->texts = {QStringLiteral("1"), QStringLiteral("1")};
    for (const auto command : commands)
        (window.*command)();
    QVERIFY(prompter->asked.isEmpty());
    QCOMPARE(window.tabWidget->count(), 0);
    // The undo entry follows the value passed in even when no score is open.
    window.canUndo(true);
    QVERIFY(window.findChild<QAction *>(QStringLiteral("actionUndo"))->isEnabled());
    // None of the calls above, canUndo included, may start the timer when there is no score to
    // regenerate.
    QVERIFY(!window.refreshTimer->isActive());
    // Deletions queued with deleteLater wait for an event loop, which the test does not run here;
    // sending the events carries them out while the window still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// An empty line marks an action that logs no completion line of its own. The "Little" actions log
// the same text as their full-sized counterparts.
void TestScoreCommands::logLines_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("line");
    const QList<QPair<const char *, const char *>> rows = {
        {"actionStretch", "longerMeasure completed------------\n"},
        {"actionStretchLittle", "longerMeasure completed------------\n"},
        {"actionShorten", "shorterMeasure completed------------\n"},
        {"actionShortenLittle", "shorterMeasure completed------------\n"},
        {"actionMesSizeReset", "resetSizeMeasure completed------------\n"},
        {"actionLineBreak", "insertLineBreak completed------------\n"},
        {"actionPageBreak", "insertPageBreak completed------------\n"},
        {"actionWhitePageBreak", "insertWhitePageBreak completed------------\n"},
        {"actionDelete", "deleteSelectedSymbol completed------------\n"},
        {"actionZoomIn", ""},
        {"actionRefresh", ""},
        {"actionRefreshClean", ""},
        {"actionClean_Refresh", ""},
        {"actionArticulationPositionReset", ""},
        {"actionLyricPositionReset", ""},
    };
    for (const auto &row : rows)
        QTest::newRow(row.first) << QString::fromLatin1(row.first) << QString::fromLatin1(row.second);
}

// Triggered from the menu with nothing selected: the line follows whether or not anything
// changed, after what the command said it needs.
void TestScoreCommands::logLines()
{
    QFETCH(QString, action);
    QFETCH(QString, line);
    MainWindow window;
    window.programVersion = QStringLiteral("5.0.8");
    Score *score = openGenerated(window, QStringLiteral("log"), 2);
    score->generateScore();
    // Read only after the score was generated, so that anything logged while opening and
    // generating does not count as output of the command.
    const QString before = score->logText;
    window.findChild<QAction *>(action)->trigger();
    const QString told = window.statusBar()->currentMessage();
    // The hint shown in the status line is expected in the log first, followed by the completion
    // line. For actionLineBreak with nothing selected the log grows by the hint and a newline,
    // then by the insertLineBreak line; with an empty status line only the completion line is
    // added.
    QCOMPARE(score->logText, before + (told.isEmpty() ? QString() : told + QLatin1Char('\n')) + line);
    QVERIFY(prompter->asked.isEmpty());
}

// In each row, selected is a kind of item for edit::selectableItems, or 0 for no selection; entry
// is the object name of a window action or the visible text of one of the score's own actions;
// told is how the expected hint begins.
void TestScoreCommands::nothingToChangeTakesNoStep_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("told");
    // The placeholder takes the command's words as the user reads them, which can differ from the
    // action's name: actionLineBreak is told as Insert Stage Break.
    const QString measure = QStringLiteral("Select a measure first: %1 acts on the selected measures");
    const QString scalable = QStringLiteral("Select a measure, an articulation or a mark first: %1 acts on these");
    const QString marks = QStringLiteral("Select an articulation or a mark first: %1 acts on these");
    // A local struct, since the columns differ in type; told is a QString because many rows build
    // it with arg.
    const struct
    {
        const char *name;
        int selected;
        const char *entry;
        QString told;
    } rows[] = {
        {"stage break, nothing selected", 0, "actionLineBreak", measure.arg("Insert Stage Break")},
        {"stage break, a note", ItemNote, "actionLineBreak", measure.arg("Insert Stage Break")},
        {"page break, nothing selected", 0, "actionPageBreak", measure.arg("Insert Page Break")},
        {"white page, nothing selected", 0, "actionWhitePageBreak", measure.arg("Insert White Page")},
        {"scale up, nothing selected", 0, "actionStretch", scalable.arg("Scale up")},
        {"scale down, a note", ItemNote, "actionShorten", scalable.arg("Scale down")},
        {"scale up a little, nothing selected", 0, "actionStretchLittle", scalable.arg("Scale up a little")},
        {"scale down a little, nothing selected", 0, "actionShortenLittle", scalable.arg("Scale down a little")},
        {"fitting, nothing selected", 0, "Change Fitting",
         "Select a stage or page break first: Change Fitting acts on the selected breaks"},
        {"fitting, a measure", ItemMeasure, "Change Fitting",
         "Select a stage or page break first: Change Fitting acts on the selected breaks"},
        {"note shift, nothing selected", 0, "Reset Note Shift",
         "Select a note first: Reset Note Shift acts on the selected notes"},
        {"note shift, a measure", ItemMeasure, "Reset Note Shift",
         "Select a note first: Reset Note Shift acts on the selected notes"},
        {"reset scale, a note", ItemNote, "Reset Scale",
         "Select a measure or an articulation first: Reset Scale acts on these"},
        {"reset position, a measure", ItemMeasure, "Reset Position",
         "Select a symbol or text moved by hand first: Reset Position acts on these"},
        {"invisible, a note", ItemNote, "Invisible", marks.arg("Invisible")},
        {"visible, a measure", ItemMeasure, "Visible", marks.arg("Visible")},
        {"default font, a note", ItemNote, "Default Font",
         "Select a mark first: Default Font acts on the selected marks"},
        {"horizontal, a note", ItemNote, "Horizontal",
         "Select a text or a mark first: Horizontal acts on these"},
        {"vertical writing, a measure", ItemMeasure, "Vertical Writing",
         "Select a text or a mark first: Vertical Writing acts on these"},
        {"otsu to double quote, a note", ItemNote, "Change Otsu to \"",
         "Select an octave mark that Change Otsu to \" changes first"},
        {"double quote to otsu, a note", ItemNote, "Change \" to Otsu",
         "Select an octave mark that Change \" to Otsu changes first"},
        {"multimeasure rests, no rests", 0, "actionMultimeasureRests",
         "Multimeasure Rests changed nothing: no two measures in a row rest in every part"},
        {"articulation positions, none moved", 0, "actionArticulationPositionReset",
         "Reset All Articulation Positions changed nothing: no articulation was moved by hand"},
        {"lyric positions, none moved", 0, "actionLyricPositionReset",
         "Reset All Lyrics Positions changed nothing: no lyric was moved by hand"},
        {"measure sizes, none changed", 0, "actionMesSizeReset",
         "Reset All Measure Sizes changed nothing: every measure has its own size"},
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << row.selected << QString::fromLatin1(row.entry) << row.told;
}

// A command that finds nothing to change in the score or the selection takes no undo step,
// leaves the score unmodified and says, in the status line and the log, what it needs.
void TestScoreCommands::nothingToChangeTakesNoStep()
{
    QFETCH(int, selected);
    QFETCH(QString, entry);
    QFETCH(QString, told);
    MainWindow window;
    window.programVersion = QStringLiteral("5.0.8");
    Score *score = openGenerated(window, QStringLiteral("nothing"), 2);
    score->generateScore();
    if (selected != 0) {
        const QList<QGraphicsItem *> items = edit::selectableItems(*score, selected);
        QVERIFY(!items.isEmpty());
        items.first()->setSelected(true);
        // Makes sure that selecting the item did not select others with it, so the command sees
        // the one kind that the row names.
        QCOMPARE(score->scene->selectedItems().size(), 1);
    }
    // The text that a save would write is kept for comparison after the command, with the save
    // time left out. A change to the saved content that took no undo step would still show.
    const QString text = withoutSaveTime(score->updateSaveXml(ExportOwn));
    // The menu's entries are named; the context menu's are found by their words.
    QAction *action = window.findChild<QAction *>(entry);
    // An action found in the window by name wins. Otherwise the first of the score's own actions
    // with the right words is taken, and later ones are passed over because action is then set.
    for (QAction *own : score->findChildren<QAction *>()) {
        if (!action && own->text() == entry)
            action = own;
    }
    QVERIFY(action);
    action->trigger();
    QCOMPARE(score->undoStack->count(), 0);
    QVERIFY(!score->modified);
    QCOMPARE(withoutSaveTime(score->updateSaveXml(ExportOwn)), text);
    const QString shown = window.statusBar()->currentMessage();
    // Only the beginning is compared, so a hint may go on after the words given in the table.
    QVERIFY2(shown.startsWith(told), qPrintable(shown));
    QVERIFY2(score->logText.contains(shown), qPrintable(score->logText));
}

void TestScoreCommands::undoRedo()
{
    MainWindow window;
    window.programVersion = QStringLiteral("5.0.8");
    // Rests in a row, which Multimeasure Rests joins.
    Score *score = openText(window, QStringLiteral("undo"), scoreWithRests(8, 3, 5));
    const QString before = score->logText;
    // Nothing is on the stack yet, and an undo without a step must not write a completion line.
    window.undo();
    QCOMPARE(score->logText, before);

    // The page dialog is opened before the edits because pageCopy is its working copy, and what an
    // undo does to that copy is checked below.
    window.setPage();
    window.findChild<QAction *>(QStringLiteral("actionMultimeasureRests"))->trigger();
    QVERIFY(score->style->multiMeasureRestsOn);
    QVERIFY(window.findChild<QAction *>(QStringLiteral("actionUndo"))->isEnabled());
    // An edit in the page dialog not yet applied.
    window.pageCopy->measuresPerLine = 77;

    window.findChild<QAction *>(QStringLiteral("actionUndo"))->trigger();
    QVERIFY(!score->style->multiMeasureRestsOn);
    // The log was read before Multimeasure Rests ran, yet it has grown by the undo line alone: the
    // command writes nothing to the log when it succeeds.
    QCOMPARE(score->logText, before + QStringLiteral("undo completed--------------\n"));
    QVERIFY(window.findChild<QAction *>(QStringLiteral("actionRedo"))->isEnabled());
    // The visible page dialog is bound again to the score as it is now.
    QCOMPARE(window.pageCopy->measuresPerLine, score->page->measuresPerLine);

    window.redo();
    QVERIFY(score->style->multiMeasureRestsOn);
    QCOMPARE(score->logText,
             before + QStringLiteral("undo completed--------------\nredo completed--------------\n"));
    // The redo used up the only undone step, so the entry has to be off again.
    QVERIFY(!window.findChild<QAction *>(QStringLiteral("actionRedo"))->isEnabled());
}

// An undo text ending in "Refresh" asks for one regeneration 10 ms later; a move of symbols,
// whose inner commands carry such texts, does not.
void TestScoreCommands::refreshTimer()
{
    MainWindow window;
    window.programVersion = QStringLiteral("5.0.8");
    Score *score = openGenerated(window, QStringLiteral("timer"), 1);
    // Pushes inside an open macro do not change the stack's undo text. After endMacro that text is
    // the macro's own, "move selected items", which does not end in "Refresh", so the timer stays
    // off.
    score->undoStack->beginMacro(QStringLiteral("move selected items"));
    score->undoStack->push(new QUndoCommand(QStringLiteral("NotationMove Refresh")));
    score->undoStack->endMacro();
    QVERIFY(!window.refreshTimer->isActive());

    // Pushed outside a macro, so the command's own text becomes the undo text. The stack takes
    // ownership of each pushed command.
    score->undoStack->push(new QUndoCommand(QStringLiteral("Some Refresh")));
    QVERIFY(window.refreshTimer->isActive());
    QVERIFY(window.refreshTimer->isSingleShot());
    QCOMPARE(window.refreshTimer->interval(), 10);
    // QTRY_VERIFY runs the event loop while it waits, so the timer can fire; being single-shot, it
    // is inactive afterwards.
    QTRY_VERIFY(!window.refreshTimer->isActive());
}

void TestScoreCommands::dialogsHiddenAfterLastTab()
{
    MainWindow window;
    window.programVersion = QStringLiteral("5.0.8");
    openGenerated(window, QStringLiteral("a"), 1);
    window.setPage();
    window.setStyle();
    window.setPart();
    window.layoutController();
    window.openLog();
    // Shows that the log dialog really was open; without this, the hidden check at the end would
    // also pass for a dialog that never appeared.
    QVERIFY(window.dialogLog->isVisible());
    // The copy has to come before pasteSettings, which would otherwise show its message and leave
    // the paste dialog closed.
    window.copySettings();
    window.pasteSettings();
    window.closeFileForced();
    // Called directly, so the checks below do not depend on when the window next updates its
    // dialogs by itself.
    window.updateDialogs();
    QVERIFY(!window.pageDialog->isVisible());
    QVERIFY(!window.dialogStyle->isVisible());
    QVERIFY(!window.dialogLog->isVisible());
    QVERIFY(!window.partDialog->isVisible());
    QVERIFY(!window.dialogController->isVisible());
    // The paste dialog stays; its buttons then do nothing.
    QVERIFY(window.dialogPasteSettings->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The answer counts measures from 1, while selected holds indices from 0. In 40 measures, 10000 is
// taken as the last one, index 39. Measures 5 to 12 rest; once they are joined, 9 leads to the
// start of the run at index 4, and 13 to index 12, just after it. Without joining, 9 is simply
// index 8.
void TestScoreCommands::gotoMeasure_data()
{
    QTest::addColumn<QString>("score");
    QTest::addColumn<bool>("joined");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QList<int>>("selected");
    const QString forty = generatedScore(1, 40);
    const QString rests = scoreWithRests(16, 5, 12);
    QTest::newRow("beyond the last") << forty << false << "10000" << QList<int>{39};
    QTest::newRow("first") << forty << false << "1" << QList<int>{0};
    QTest::newRow("cancelled") << forty << false << "" << QList<int>{};
    QTest::newRow("inside a joined run") << rests << true << "9" << QList<int>{4};
    QTest::newRow("after a joined run") << rests << true << "13" << QList<int>{12};
    QTest::newRow("rests not joined") << rests << false << "9" << QList<int>{8};
}

void TestScoreCommands::gotoMeasure()
{
    QFETCH(QString, score);
    QFETCH(bool, joined);
    QFETCH(QString, answer);
    QFETCH(QList<int>, selected);
    MainWindow window;
    window.programVersion = QStringLiteral("5.0.8");
    Score *opened = openText(window, QStringLiteral("goto"), score);
    if (joined) {
        opened->multiMeasureRests();
        // Index 4 is measure 5, the first rest. If it did not head a run of more than one measure,
        // the joined rows would test nothing.
        QVERIFY(opened->measures[4]->multiMeasureRestsJS > 1);
    }
    // An empty answer leaves the prompter without a text, which stands for a cancelled question:
    // it is still asked once, but no measure gets selected.
    if (!answer.isEmpty())
        prompter->texts = {answer};
    window.findChild<QAction *>(QStringLiteral("actionGoToMeasure"))->trigger();
    QCOMPARE(prompter->asked.size(), 1);
    QCOMPARE(prompter->asked[0].kind, QStringLiteral("integer"));
    QCOMPARE(prompter->asked[0].title, QStringLiteral("Go To Measure"));
    QCOMPARE(prompter->asked[0].text, QStringLiteral("Measure Number:"));
    QCOMPARE(selectedMeasures(opened), selected);
}

// The search takes frames of the scene now shown only: a measure that an earlier scene framed
// and that is now inside a joined run leads back to its run's first measure.
void TestScoreCommands::gotoTwiceSelectsBoth()
{
    MainWindow window;
    window.programVersion = QStringLiteral("5.0.8");
    Score *score = openText(window, QStringLiteral("twice"), generatedScore(1, 12));
    // The two calls take these answers in order. The numbers 3 and 11 select the indices 2 and 10,
    // and the second call adds to the selection instead of replacing it.
    prompter->texts = {QStringLiteral("3"), QStringLiteral("11")};
    window.on_actionGoToMeasure_triggered();
    window.on_actionGoToMeasure_triggered();
    QCOMPARE(selectedMeasures(score), (QList<int>{2, 10}));

    // A frame left from a scene that is no longer shown counts as none.
    Measure *measure = score->measures[5];
    // Sets up a leftover frame by hand: measure 6, at index 5, gets a frame that sits in another
    // scene. Going to 6 then has to step back to the measure before it, index 4, whose frame is in
    // the scene shown.
    auto *stale = new QGraphicsRectItem(0, 0, 10, 10);
    // setSelected has no effect on an item without this flag, and the check that the frame stays
    // unselected would then prove nothing.
    stale->setFlag(QGraphicsItem::ItemIsSelectable);
    // The scene owns the frame once it is added and deletes it at the end of the test.
    QGraphicsScene other;
    other.addItem(stale);
    QGraphicsItem *shown = measure->measureItem;
    measure->measureItem = stale;
    prompter->texts = {QStringLiteral("6")};
    window.on_actionGoToMeasure_triggered();
    QVERIFY(!stale->isSelected());
    QVERIFY(score->measures[4]->measureItem->isSelected());
    // The real frame goes back before the test ends. The other scene is destroyed ahead of the
    // window, and the measure would otherwise be left pointing at a deleted frame.
    measure->measureItem = shown;
}

void TestScoreCommands::duplicatePartAsStaffNotation()
{
    MainWindow window;
    window.programVersion = QStringLiteral("5.0.8");
    // Tick marks switched on and a font size of 6.5 give the chosen part settings that can be
    // followed into the new score, where one of the two parts keeps them and the other loses the
    // ticks.
    const QString ticks = QStringLiteral("<time-ticks>true</time-ticks><time-ticks-16th>true</time-ticks-16th>"
                                         "<note-font-size>6.5</note-font-size>");
    Score *source = openText(window, QStringLiteral("three"), generatedScore(3, 2, ticks));
    QVERIFY(source->parts[1]->timeTicks);
    // Part numbers count from 1, so 2 means index 1 and the id P2.
    prompter->texts = {QStringLiteral("2")};
    window.findChild<QAction *>(QStringLiteral("actionInsertSNPart"))->trigger();
    QCOMPARE(prompter->asked.size(), 1);
    QCOMPARE(prompter->asked[0].title, QStringLiteral("Duplicate Part"));
    QCOMPARE(prompter->asked[0].text, QStringLiteral("Part Number:"));

    // The result opens as a second tab and becomes the current score, while the source stays open
    // in the first.
    QCOMPARE(window.tabWidget->count(), 2);
    QCOMPARE(window.tabWidget->tabText(1), QStringLiteral("three_duppart"));
    Score *copy = window.curScore();
    QVERIFY(copy != source);
    QCOMPARE(copy->numParts, 4);
    QCOMPARE(partIds(copy), (QStringList{"P1", "P2", "P2-Dup", "P3"}));
    // Of the two parts made from P2, index 1 is the one in staff notation, with both kinds of
    // ticks off; index 2 keeps the style, ticks and font size of the source part.
    const Part *staff = copy->parts[1];
    QCOMPARE(int(staff->notationstyle), int(StaffNotation));
    QVERIFY(!staff->timeTicks);
    QVERIFY(!staff->timeTicks16th);
    const Part *kept = copy->parts[2];
    QCOMPARE(int(kept->notationstyle), int(source->parts[1]->notationstyle));
    QVERIFY(kept->timeTicks);
    QCOMPARE(kept->noteFontSize, 6.5);
    // The new score counts as modified because it has yet to be saved, but its undo stack is
    // empty, so the duplication cannot be undone there.
    QVERIFY(copy->modified);
    QCOMPARE(copy->undoStack->count(), 0);
    QVERIFY(copy->getFilePath().endsWith(QStringLiteral("/three_duppart.vtcx")));
    // The path is already set, but the command alone writes no file to it.
    QVERIFY(!QFile::exists(copy->getFilePath()));
    // No warning about the note font: the command chose the style, not the user.
    QCOMPARE(prompter->asked.size(), 1);

    // The source must be untouched: it still has three parts, its ticks and its own notation
    // style.
    QCOMPARE(source->numParts, 3);
    QVERIFY(source->parts[1]->timeTicks);
    QVERIFY(source->parts[1]->notationstyle != StaffNotation);

    // The highest number is the score's last part.
    prompter->texts = {QStringLiteral("99")};
    // The command works on the current score, so the source's tab is chosen again first. With
    // three parts, 99 is taken as 3, and the staff notation part lands at index 2 of a new score
    // with four parts.
    window.tabWidget->setCurrentIndex(0);
    window.on_actionInsertSNPart_triggered();
    QCOMPARE(int(window.curScore()->parts[2]->notationstyle), int(StaffNotation));
    QCOMPARE(window.curScore()->numParts, 4);
}

// Provides main with the application object that the widgets need and runs the test class. The
// generated moc file is included below because a class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(TestScoreCommands)
#include "tst_scorecommands.moc"
