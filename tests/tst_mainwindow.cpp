/*
 * Drives a real MainWindow through opening, importing, saving, closing, dropping, settings and
 * status notes, and checks tabs, titles, files on disk and the questions asked. Fixtures are
 * copied to paths under the home folder, and init() clears the stored settings before each test. A
 * ScriptedPrompter stands in for the dialogs: a test queues button answers and file names in it
 * before the command, then reads the recorded questions. Closed tabs are deleted later through the
 * event queue, so tests that care about this deliver those events themselves. The status note
 * tests near the end run a cause function on a window and look for words in the chosen language.
 */
#include "editfixture.h"
#include "edit/stepstack.h"
#include "testsupport.h"

#include "model/page.h"
#include "model/part.h"
#include "score.h"
#include "shell/dialogabout.h"
#include "shell/mainwindow.h"
#include "shell/navigator.h"
#include "shell/scorewindow.h"

#include <QAction>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QSizeGrip>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QTimerEvent>
#include <QTranslator>
#include <QTest>

#include <functional>

namespace {

// Joins with a slash and creates nothing; the copying and writing helpers make the folders.
QString home(const QString &relative)
{
    return QDir::homePath() + QLatin1Char('/') + relative;
}

// Gives a test its own copy of a fixture, so that saving or deleting it leaves the test data
// alone. Returns the absolute path.
QString copyFixture(const QString &fixture, const QString &relative)
{
    const QString target = home(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    // QFile::copy refuses to overwrite, so a copy left by an earlier row or run has to go first.
    QFile::remove(target);
    QFile::copy(testDataPath(fixture), target);
    return target;
}

// Replaces what the path held. The file closes when the function returns, so the caller finds all
// bytes on disk.
QString writeFile(const QString &relative, const QByteArray &bytes)
{
    const QString target = home(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return target;
}

// Finds an action by object name at any depth. The name has to exist, because callers use the
// result without a null check.
QAction *action(MainWindow &window, const char *name)
{
    return window.findChild<QAction *>(QLatin1String(name));
}

// The commands that need an open score: disabled at the start, enabled by the first score,
// disabled again after the last. Undo and Redo are missing here because they follow the undo
// stack.
const char *const scoreActionNames[] = {
    "actionExportPdf", "actionExportSvg", "actionClose", "actionCloseOtherScores", "actionSave",
    "actionSaveAs", "actionSaveAsOriginal", "actionDuplicate", "actionProperty", "actionLayoutController",
    "actionSetPart", "actionPageMeasure", "actionStyle", "actionCopySettings", "actionPasteSettings",
    "actionOutlineNoteFonts", "actionOpenCurrentfolder", "actionConvertLyricsToPitches", "actionDeleteLyrics",
    "actionOutputNoteNamesToLyrics", "actionInsertSNPart", "actionOpenLog",
};

// The window has a fixed set of entry actions and hides the unused ones, so the visible texts in
// array order are what the menu shows.
QStringList visibleRecentEntries(MainWindow &window)
{
    QStringList texts;
    for (QAction *entry : window.recentFileActions) {
        if (entry->isVisible())
            texts.append(entry->text());
    }
    return texts;
}

// A drag that enters the widget and drops the files there, as the toolkit delivers it.
void dropFiles(QWidget *target, const QStringList &paths)
{
    // The events keep just a pointer to this object, so it has to live until both have been
    // delivered.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    // A real drop reaches a widget that accepted the drag first, so both events are checked. A
    // failure leaves this helper but not the calling test.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
}

} // namespace

// Each test builds its own window, so tabs and score numbers start afresh; what carries over
// between tests is what lies on disk.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function, and again before every data row.
    void init();
    void startState();
    void shortcuts_data();
    void shortcuts();
    void menusInOrder();
    void firstScoreEnablesLastDisables();
    void commandLine_data();
    void commandLine();
    void brokenImportLeavesNoTab();
    void checkFileVersion_data();
    void checkFileVersion();
    void unreadableFileRefused();
    void unreadableAcceptedFileLeavesNoTab_data();
    void unreadableAcceptedFileLeavesNoTab();
    void recentFiles();
    void autosaveCopyNotRemembered();
    void drops();
    void duplicateStaysInMemory();
    void tabRemovalWhileDeletionPends();
    void closeWithUnsavedChanges();
    void importedScoreKeptWhenNotClosed_data();
    void importedScoreKeptWhenNotClosed();
    void hintClearedByTimer();
    void saveAsOriginal_data();
    void saveAsOriginal();
    void closeOtherFiles();
    void closingWindowCancelled();
    void failedSaveKeepsChanges();
    void tabChangeFollowsScore();
    void importFromAnotherProgram();
    void paletteKeepsItsWidth();
    void keysReachCommands();
    void saveOfAutosaveCopyAsksName();
    void sampleAndImportedCopies();
    void exitCancelledWritesNoSettings();
    void firstSaveOfCopy_data();
    void firstSaveOfCopy();
    void saveOfSampleAsksName();
    void imitatedImportTakesSettings();
    void closeButtonOfUnchangedTabDeletesCopy();
    void partDialogEditsCopies();
    void filePropertyInPlainLines();
    void aboutLabelsApart_data();
    void aboutLabelsApart();
    void statusNoteReadWhole_data();
    void statusNoteReadWhole();
    void statusNoteOutlivesMenus_data();
    void statusNoteOutlivesMenus();
    void commandFileCountsItsNotes_data();
    void commandFileCountsItsNotes();
};

// Recent files and the settings file of an imitating import would otherwise reach from one test
// into the next. The temporary QSettings object writes its change back when it is destroyed.
void TestMainWindow::init()
{
    QSettings(QStringLiteral("ziveriziriz"), QStringLiteral("Kolvarine_Main")).clear();
    QFile::remove(home(QStringLiteral("KolvarineEnv.xml")));
}

// Nothing is opened and the window isn't shown: what holds here comes from the constructor and the
// stored settings, which are empty.
void TestMainWindow::startState()
{
    MainWindow window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Kolvarine - Welcome!"));
    QCOMPARE(window.programVersion, QStringLiteral(KOLVARINE_VERSION));
    // The name is passed as the failure message, since the loop would otherwise not say which
    // action failed.
    for (const char *name : scoreActionNames)
        QVERIFY2(!action(window, name)->isEnabled(), name);
    QVERIFY(!action(window, "actionUndo")->isEnabled());
    QVERIFY(!action(window, "actionRedo")->isEnabled());
    // Zooming and stretching don't wait for a score.
    QVERIFY(action(window, "actionZoomIn")->isEnabled());
    QVERIFY(action(window, "actionStretch")->isEnabled());
    QVERIFY(action(window, "actionNavigator")->isChecked());
    QVERIFY(action(window, "actionPalleteNew")->isChecked());
    // This older entry still exists but can't be reached; keysReachCommands() shows that its F9
    // does nothing.
    QVERIFY(!action(window, "actionPallete")->isVisible());
    QVERIFY(!action(window, "actionPallete")->isEnabled());
    // Retranslated texts, and the form's own where the retranslation leaves them.
    QCOMPARE(action(window, "actionOpen")->text(), QStringLiteral("Open..."));
    QCOMPARE(action(window, "actionSaveAsOriginal")->text(),
             QStringLiteral("Save As Original File Name (without '_udate..' or '_copy..')"));
    QCOMPARE(action(window, "actionRunCommandFile")->text(), QStringLiteral("Run Command File..."));
    QCOMPARE(action(window, "actionReduceMeasures")->text(), QStringLiteral("Reduce Measures-"));
    // Counts the actions whose object names begin with "action"; a new or removed menu entry
    // changes this number.
    QCOMPARE(window.findChildren<QAction *>(QRegularExpression(QStringLiteral("^action"))).size(), 70);
    // The number of slots in the menu, not of files remembered; recentFiles() shows that the list
    // can be longer.
    QCOMPARE(std::size(window.recentFileActions), size_t(15));
    QVERIFY(visibleRecentEntries(window).isEmpty());
    QCOMPARE(window.size(), QSize(686, 572));
    QCOMPARE(window.font().pointSize(), 14);
    QVERIFY(QFile::exists(QStringLiteral(":/KolvarineMacIcon.icns")));
    // An icon whose image can't be found gives a null pixmap, so this catches a resource that was
    // not built in.
    QVERIFY(!window.windowIcon().pixmap(32, 32).isNull());
}

void TestMainWindow::shortcuts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("keys");
    // An empty key string means that the action must have no shortcut. In "Ctrl++" and "Alt++" the
    // last plus is the key itself.
    const QList<QPair<const char *, const char *>> table = {
        {"actionOpen", "Ctrl+O"}, {"actionImportExport", "Ctrl+Shift+X"}, {"actionExportPdf", "Ctrl+Shift+P"},
        {"actionSave", "Ctrl+S"}, {"actionSaveAs", "Ctrl+Shift+S"}, {"actionSaveAsOriginal", "Ctrl+Shift+O"},
        {"actionClose", "Ctrl+W"}, {"actionExit", "Ctrl+Q"}, {"actionSetPart", "Ctrl+P"},
        {"actionPageMeasure", "Ctrl+M"}, {"actionStyle", "Ctrl+T"}, {"actionMultimeasureRests", "Ctrl+Shift+M"},
        {"actionUndo", "Ctrl+Z"}, {"actionRedo", "Ctrl+Shift+Z"}, {"actionDelete", "Del"},
        {"actionLayoutController", "Ctrl+L"}, {"actionStretch", "Ctrl+]"}, {"actionStretchLittle", "Ctrl+Shift+]"},
        {"actionShorten", "Ctrl+["}, {"actionShortenLittle", "Ctrl+Shift+["}, {"actionLineBreak", "Ctrl+Return"},
        {"actionPageBreak", "Ctrl+Shift+Return"}, {"actionPallete", "F9"}, {"actionNavigator", "Ctrl+F10"},
        {"actionPalleteNew", "Ctrl+F9"}, {"actionRefresh", "Ctrl+R"}, {"actionZoomIn", "Ctrl++"},
        {"actionZoomOut", "Ctrl+-"}, {"actionZoomReset", "Ctrl+0"}, {"actionGoToMeasure", "Ctrl+G"},
        {"actionReduceMeasures", "Alt+-"}, {"actionEnlargeMeasures", "Alt++"}, {"actionImportUpdateNew", "Ctrl+I"},
        {"actionExportSvg", ""}, {"actionAbout", ""},
    };
    for (const auto &row : table)
        QTest::newRow(row.first) << QString::fromLatin1(row.first) << QString::fromLatin1(row.second);
}

void TestMainWindow::shortcuts()
{
    QFETCH(QString, name);
    QFETCH(QString, keys);
    MainWindow window;
    // Compared as key sequences, so differences in how a platform writes the keys don't matter.
    QCOMPARE(window.findChild<QAction *>(name)->shortcut(), QKeySequence(keys));
}

void TestMainWindow::menusInOrder()
{
    MainWindow window;
    QStringList titles;
    const QList<QAction *> menus = window.menuBar()->actions();
    // The titles are compared before any menu is taken by its index, so 2 is known to be Edit and
    // 7 to be Help.
    for (QAction *menu : menus)
        titles.append(menu->text());
    QCOMPARE(titles, QStringList({"File", "Settings", "Edit", "Layout", "Display", "Tools", "Language", "Help"}));

    QStringList edit;
    const QList<QAction *> editEntries = menus[2]->menu()->actions();
    // Separators become "|", so that the grouping is checked together with the order.
    for (QAction *entry : editEntries)
        edit.append(entry->isSeparator() ? QStringLiteral("|") : entry->text());
    QCOMPARE(edit, QStringList({"Undo", "Redo", "|", "Delete"}));

    QStringList help;
    const QList<QAction *> helpEntries = menus[7]->menu()->actions();
    for (QAction *entry : helpEntries)
        help.append(entry->isSeparator() ? QStringLiteral("|") : entry->text());
    QCOMPARE(help, QStringList({"Online Handbook", "About Kolvarine", "|", "Development"}));
}

// Follows the enabled state from no score to one, two, one and none again.
void TestMainWindow::firstScoreEnablesLastDisables()
{
    MainWindow window;
    const QString song = copyFixture(QStringLiteral("shell-song.vtcx"), QStringLiteral("a/song.vtcx"));
    window.openFile2(song);
    // The path goes into the title whole, while the tab shows the file name without its suffix.
    QCOMPARE(window.tabWidget->count(), 1);
    QCOMPARE(window.windowTitle(), QStringLiteral("Kolvarine - ") + song);
    QCOMPARE(window.tabWidget->tabText(0), QStringLiteral("song"));
    for (const char *name : scoreActionNames)
        QVERIFY2(action(window, name)->isEnabled(), name);
    QVERIFY(!window.curScore()->modified);

    // A file that is open already gets a second tab with a score of its own.
    window.openFile2(song);
    QCOMPARE(window.tabWidget->count(), 2);
    // Score numbers count from 0, so the second score has 1.
    QCOMPARE(window.curScore()->scoreNumber, 1);
    window.closeFile();
    // One score is still open after the first close, so the commands must stay enabled.
    QVERIFY(action(window, "actionClose")->isEnabled());
    window.closeFile();
    QCOMPARE(window.tabWidget->count(), 0);
    QVERIFY(window.curScore() == nullptr);
    QCOMPARE(window.windowTitle(), QStringLiteral("Kolvarine - No file is open."));
    for (const char *name : scoreActionNames)
        QVERIFY2(!action(window, name)->isEnabled(), name);
    // No event loop runs here, so pages waiting for deleteLater() are deleted by hand while the
    // window still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestMainWindow::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("tabs");

    // The files are made while the rows are built, which is before init() runs; init() leaves them
    // alone.
    const QString xml = copyFixture(QStringLiteral("shell-import.musicxml"), QStringLiteral("in/piece.xml"));
    const QString musicXml = copyFixture(QStringLiteral("shell-import.musicxml"), QStringLiteral("in/piece.musicxml"));
    const QString capitals = copyFixture(QStringLiteral("shell-import.musicxml"), QStringLiteral("in/piece.XML"));
    // An import needs exactly "-I" and one file after the program name.
    QTest::newRow("-I .xml") << QStringList{"kolvarine", "-I", xml} << 1;
    QTest::newRow("-I .musicxml") << QStringList{"kolvarine", "-I", musicXml} << 1;
    // The ending is compared with its case, so ".XML" opens nothing and asks nothing.
    QTest::newRow("ending in capitals") << QStringList{"kolvarine", "-I", capitals} << 0;
    QTest::newRow("-i") << QStringList{"kolvarine", "-i", xml} << 0;
    QTest::newRow("three arguments") << QStringList{"kolvarine", "-I", xml, "more"} << 0;
    // A missing file is passed over without a message; the test expects no question for this row.
    QTest::newRow("missing file") << QStringList{"kolvarine", "-I", home(QStringLiteral("in/none.xml"))} << 0;
    QTest::newRow("-U without a score") << QStringList{"kolvarine", "-U", xml} << 0;
    QTest::newRow("nothing") << QStringList{"kolvarine"} << 0;
}

void TestMainWindow::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, tabs);
    ScriptedPrompter prompter;
    // This file shows whether an import took place: a plain import deletes it, and a refused
    // command line leaves it there.
    const QString env = writeFile(QStringLiteral("KolvarineEnv.xml"), "<vorneltide-env/>");
    MainWindow window;
    window.handleCommandLine(arguments);
    QCOMPARE(window.tabWidget->count(), tabs);
    // A merge with no score to merge into says so.
    if (arguments.value(1) == QLatin1String("-U"))
        QCOMPARE(prompter.askedTexts(), QStringList({QStringLiteral("No score is open!")}));
    else
        QVERIFY(prompter.asked.isEmpty());
    // An imported score knows the XML file it came from but has no file of its own yet, and still
    // counts as unchanged.
    if (tabs == 1) {
        Score *score = window.curScore();
        QCOMPARE(score->getXmlFilePath(), arguments[2]);
        QVERIFY(score->getFilePath().isEmpty());
        QCOMPARE(score->parts.size(), 1);
        QVERIFY(!score->modified);
        // The zoom an import starts with when no settings are stored.
        QCOMPARE(score->zoomScale, 0.6);
        QCOMPARE(window.tabWidget->tabText(0), QStringLiteral("piece"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Kolvarine - ") + arguments[2]);
        // The import that opened the tab is also what removed the settings file.
        QVERIFY(!QFile::exists(env));
    } else {
        QVERIFY(QFile::exists(env));
    }
}

void TestMainWindow::brokenImportLeavesNoTab()
{
    ScriptedPrompter prompter;
    // Well-formed as far as it goes, but cut off with both elements open.
    const QString broken = writeFile(QStringLiteral("in/broken.xml"), "<score-partwise><part-list>");
    MainWindow window;
    window.handleCommandLine({QStringLiteral("kolvarine"), QStringLiteral("-I"), broken});
    QCOMPARE(window.tabWidget->count(), 0);
    // Tabs and windowList are kept apart, so the failed window has to leave both.
    QVERIFY(window.windowList.isEmpty());
    // One message, not one for each stage of the import that fails.
    QCOMPARE(prompter.asked.size(), 1);
    QCOMPARE(prompter.asked[0].title, QStringLiteral("Kolvarine"));
    QVERIFY(!prompter.asked[0].text.isEmpty());
    QVERIFY(!action(window, "actionClose")->isEnabled());
}

void TestMainWindow::checkFileVersion_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message");

    // Splices attribute text into the element, so an empty argument means no version attribute at
    // all, not an empty one.
    const auto withVersion = [](const char *version) {
        return QByteArray("<score-partwise><vorne-property><creation-program ") + version
            + "/></vorne-property></score-partwise>";
    };
    const QString tooOld = QStringLiteral("Sorry, this file was too old. Please import the MusicXML file.");
    // The major number decides, not the first digit: 1.0.3 is refused while 10.2 in the next row
    // is accepted.
    QTest::newRow("1.0.3") << withVersion("version=\"1.0.3\"") << false << tooOld;
    QTest::newRow("10.2") << withVersion("version=\"10.2\"") << true << QString();
    QTest::newRow("4.4.7Beta") << withVersion("version=\"4.4.7Beta\"") << true << QString();
    // A creation program without a version is let through, while a property element without a
    // creation program is not.
    QTest::newRow("empty version") << withVersion("") << true << QString();
    QTest::newRow("no property") << QByteArray("<score-partwise/>") << false << tooOld;
    QTest::newRow("no creation program")
        << QByteArray("<score-partwise><vorne-property/></score-partwise>") << false << tooOld;
    // A text that holds no partwise score passes on to the read, which says why it refuses it.
    QTest::newRow("timewise") << QByteArray("<score-timewise/>") << true << QString();
    QTest::newRow("not XML") << QByteArray("plain text") << true << QString();
    // Only the first property element and its own first creation program count, a prefix needs
    // no namespace, and a text cut off after the version passes on to the read too.
    QTest::newRow("second property")
        << QByteArray("<score-partwise><vorne-property/><vorne-property><creation-program version=\"10.2\"/>"
                      "</vorne-property></score-partwise>")
        << false << tooOld;
    QTest::newRow("nested creation program")
        << QByteArray("<score-partwise><vorne-property><x><creation-program version=\"10.2\"/></x>"
                      "<creation-program version=\"1.2\"/><creation-program version=\"10.2\"/>"
                      "</vorne-property></score-partwise>")
        << false << tooOld;
    QTest::newRow("prefixed") << withVersion("version=\"10.2\" p:x=\"1\"") << true << QString();
    // Without its last three characters the closing root tag is incomplete, but the version stands
    // before the cut.
    QTest::newRow("cut off") << withVersion("version=\"10.2\"").chopped(3) << true << QString();
    // An unclosed comment hides whether a root follows, so the check has nothing to refuse.
    QTest::newRow("cut off before the root") << QByteArray("<!-- x") << true << QString();
    // A file nested past what any score needs is refused before it is read whole.
    QTest::newRow("nested too deep")
        << withVersion("version=\"10.2\"").replace("</score-partwise>",
                                                     QByteArray("<a>").repeated(300) + QByteArray("</a>").repeated(300)
                                                         + "</score-partwise>")
        << false
        << QStringLiteral("The file is nested more than 256 levels deep; a MusicXML score never nests that deep, so "
                          "it is not read.");
}

void TestMainWindow::checkFileVersion()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, accepted);
    QFETCH(QString, message);
    ScriptedPrompter prompter;
    MainWindow window;
    const QString path = writeFile(QStringLiteral("versions/file.vtcx"), content);
    QCOMPARE(window.checkFileVersion(path), accepted);
    // An empty message column means that nothing may be asked, even when the row is accepted
    // without a version.
    QCOMPARE(prompter.askedTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    // Opening goes through the same check, so a refused file gets no tab that way either. The
    // second message this brings isn't compared.
    if (!accepted) {
        window.openFile2(path);
        QCOMPARE(window.tabWidget->count(), 0);
    }
}

void TestMainWindow::unreadableFileRefused()
{
    ScriptedPrompter prompter;
    MainWindow window;
    const QString missing = home(QStringLiteral("versions/missing.vtcx"));
    QVERIFY(!window.checkFileVersion(missing));
    QCOMPARE(prompter.asked.size(), 1);
    // The system's own reason follows the line break and differs by platform, so just the start is
    // compared.
    QVERIFY(prompter.asked[0].text.startsWith(QStringLiteral("Can't read file (%1)!:\n").arg(missing)));
    window.openFile2(missing);
    QCOMPARE(window.tabWidget->count(), 0);
    // A refused file uses up no window number, so the next score still starts at 0.
    QCOMPARE(window.windowCounter, 0);
}

void TestMainWindow::unreadableAcceptedFileLeavesNoTab_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("scoreOpen");
    // Read as UTF-8 with replacement characters the version check sees a score; the strict
    // reading refuses it.
    const QByteArray badBytes = "<part-list><score-part id=\"P1\"><part-name>\xff\xfe</part-name></score-part></part-list>";
    // The refusal is tried with an empty window and beside an open score, because clean-up after a
    // failed read could take the wrong tab.
    for (const bool scoreOpen : {false, true}) {
        const char *beside = scoreOpen ? ", beside an open score" : "";
        QTest::newRow(qPrintable(QStringLiteral("bytes not UTF-8%1").arg(QLatin1String(beside))))
            << badBytes << QStringLiteral("The file's bytes are not valid") << scoreOpen;
    }
}

// A file that passes the version check and then fails to read is refused with a message and
// leaves no empty tab, opened directly or from the recent files; a score already open stays
// open and current.
void TestMainWindow::unreadableAcceptedFileLeavesNoTab()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    QFETCH(bool, scoreOpen);
    ScriptedPrompter prompter;
    MainWindow window;
    // Each row gets a folder named after it without blanks and commas, such as
    // "versionsbytesnotUTF-8", so rows don't share files.
    const QString folder = QStringLiteral("versions%1").arg(QTest::currentDataTag()).remove(QLatin1Char(' ')).remove(QLatin1Char(','));
    // Stays null without an open score, and curScore() and scoreOfTab(0) are then expected to be
    // null as well.
    Score *open = nullptr;
    if (scoreOpen) {
        window.openFile2(copyFixture(QStringLiteral("shell-song.vtcx"), folder + QStringLiteral("/song.vtcx")));
        open = window.curScore();
    }
    const int tabs = scoreOpen ? 1 : 0;
    const QString path = writeFile(folder + QStringLiteral("/unread.vtcx"),
                                   "<score-partwise><vorne-property><creation-program version=\"10.2\"/>"
                                   "</vorne-property>" + body + "</score-partwise>");
    // The file must pass this check, or the test would repeat the refusal of old versions instead
    // of reaching the strict read.
    QVERIFY(window.checkFileVersion(path));
    QVERIFY(prompter.asked.isEmpty());
    // Takes the number of messages expected so far. The comparisons inside leave the lambda alone,
    // which is why the caller asks whether the test has failed.
    const auto checkRefused = [&](int questions) {
        QCOMPARE(window.tabWidget->count(), tabs);
        QCOMPARE(window.windowList.size(), tabs);
        QCOMPARE(window.curScore(), open);
        QCOMPARE(window.scoreOfTab(0), open);
        QCOMPARE(prompter.asked.size(), questions);
        QVERIFY2(prompter.asked.last().text.startsWith(message), qPrintable(prompter.asked.last().text));
        // Closing stays possible exactly when another score is open.
        QCOMPARE(action(window, "actionClose")->isEnabled(), scoreOpen);
    };
    window.openFile2(path);
    checkRefused(1);
    if (QTest::currentTestFailed())
        return;
    QAction recent(QStringLiteral("recent"));
    recent.setData(path);
    connect(&recent, &QAction::triggered, &window, &MainWindow::openRecentFile);
    recent.trigger();
    checkRefused(2);
}

// Covers storing, order, limit, duplicates, vanished files, opening from the menu and clearing, on
// one growing list.
void TestMainWindow::recentFiles()
{
    ScriptedPrompter prompter;
    MainWindow window;
    const QString song = copyFixture(QStringLiteral("shell-song.vtcx"), QStringLiteral("r/song.vtcx"));
    window.openFile2(song);
    QCOMPARE(visibleRecentEntries(window), QStringList{QStringLiteral("&1 song.vtcx")});
    // The text shows a number and the bare name, while the data keeps the full path needed for
    // opening.
    QCOMPARE(window.recentFileActions[0]->data().toString(), song);
    // Stored at once.
    QCOMPARE(QSettings(QStringLiteral("ziveriziriz"), QStringLiteral("Kolvarine_Main"))
                 .value(QStringLiteral("recentFiles"))
                 .toStringList(),
             QStringList{song});

    // Sixteen more files make 17 with the song, two more than the menu has entries for.
    QStringList paths;
    for (int i = 0; i < 16; ++i)
        paths.append(copyFixture(QStringLiteral("shell-song.vtcx"), QStringLiteral("r/s%1.vtcx").arg(i)));
    for (const QString &path : paths)
        window.addRecentFile(path);
    // All of them are remembered although the menu shows 15.
    QCOMPARE(window.recentFiles.size(), 17);
    QStringList visible = visibleRecentEntries(window);
    QCOMPARE(visible.size(), 15);
    // The newest comes first: s15 is entry 1, so index 9 holds s15 minus 9, which is s6, under
    // number 10.
    QCOMPARE(visible.first(), QStringLiteral("&1 s15.vtcx"));
    QCOMPARE(visible[9], QStringLiteral("&10 s6.vtcx"));

    // Reopening moves to the top without a duplicate; a deleted file leaves at the next refresh.
    window.addRecentFile(song);
    // The song had sunk to the end of the list; adding it again has to move it and not leave two.
    QCOMPARE(window.recentFiles.count(song), 1);
    QCOMPARE(visibleRecentEntries(window).first(), QStringLiteral("&1 song.vtcx"));
    QFile::remove(paths[15]);
    // The file is gone from disk, and this refresh is what takes it off the list.
    window.updateRecentFileActions();
    QVERIFY(!window.recentFiles.contains(paths[15]));

    // Opening from the menu: a new tab and the folder becomes the current one.
    window.recentFileActions[0]->trigger();
    QCOMPARE(window.tabWidget->count(), 2);
    // Later relative paths and file dialogs start from the folder of the file opened last.
    QCOMPARE(QDir::currentPath(), QFileInfo(song).absolutePath());
    // The log line names the way the file was opened, so it tells the menu path from a plain open.
    QVERIFY(window.curScore()->logText.endsWith(QStringLiteral("openRecentFile completed--------------\n")));

    // The answer for the question whether to clear the list; with Yes the menu is empty
    // afterwards.
    prompter.buttons = {QMessageBox::Yes};
    window.clearRecentFiles();
    QVERIFY(visibleRecentEntries(window).isEmpty());
    QCOMPARE(prompter.askedTexts().last(), QStringLiteral("Do you really want to clear recent file list ?"));
}

void TestMainWindow::autosaveCopyNotRemembered()
{
    MainWindow window;
    // The path has both the autosave folder and the "_autosave" ending, as the program's own
    // copies do.
    const QString copy = copyFixture(QStringLiteral("shell-song.vtcx"), QStringLiteral("kolvarine_autosave/x_autosave.vtcx"));
    window.openFile2(copy);
    QCOMPARE(window.tabWidget->count(), 1);
    // The copy opens like any score but is not listed, as it goes away with a save or close.
    QVERIFY(window.recentFiles.isEmpty());
}

// One drop can hold scores and MusicXML files together; each goes the way its ending calls for.
void TestMainWindow::drops()
{
    ScriptedPrompter prompter;
    MainWindow window;
    window.show();
    const QString a = copyFixture(QStringLiteral("shell-song.vtcx"), QStringLiteral("d/a.vtcx"));
    const QString b = copyFixture(QStringLiteral("shell-import.musicxml"), QStringLiteral("d/b.musicxml"));
    const QString capitals = copyFixture(QStringLiteral("shell-import.musicxml"), QStringLiteral("d/song.XML"));

    // The drop itself is accepted, which dropFiles() checks, yet a file ending in capitals opens
    // nothing.
    dropFiles(&window, {capitals});
    QCOMPARE(window.tabWidget->count(), 0);

    // The tabs follow the order of the dropped files, and the last one is current afterwards.
    dropFiles(&window, {a, b});
    QCOMPARE(window.tabWidget->count(), 2);
    QCOMPARE(window.tabWidget->tabText(0), QStringLiteral("a"));
    QCOMPARE(window.tabWidget->tabText(1), QStringLiteral("b"));
    Score *imported = window.curScore();
    QCOMPARE(imported->getXmlFilePath(), b);
    // A dropped import counts as unchanged, as one from the command line does.
    QVERIFY(!imported->modified);
    QVERIFY(imported->logText.endsWith(QStringLiteral("dropOpenFile completed-------------\n")));
    QVERIFY(prompter.asked.isEmpty());

    // A score view hands its drops to the main window.
    dropFiles(imported->viewport(), {a});
    // Dropping file a again opened a further tab, just as opening a file twice does.
    QCOMPARE(window.tabWidget->count(), 3);
}

// A duplicate is a score under a new name that no file holds yet.
void TestMainWindow::duplicateStaysInMemory()
{
    MainWindow window;
    const QString song = copyFixture(QStringLiteral("shell-song.vtcx"), QStringLiteral("dup/song.vtcx"));
    window.openFile2(song);
    window.duplicate();
    QCOMPARE(window.tabWidget->count(), 2);
    QCOMPARE(window.tabWidget->tabText(1), QStringLiteral("song_copy"));
    // The suffix goes before the ending and the folder stays that of the source.
    const QString copyPath = QFileInfo(song).path() + QStringLiteral("/song_copy.vtcx");
    QCOMPARE(window.windowTitle(), QStringLiteral("Kolvarine - ") + copyPath);
    Score *copy = window.curScore();
    QCOMPARE(copy->getFilePath(), copyPath);
    // Marked as changed from the start, because the copy exists in memory alone until it is saved.
    QVERIFY(copy->modified);
    QVERIFY(!QFile::exists(copyPath));
    QVERIFY(copy->logText.endsWith(QStringLiteral("duplicate completed--------------\n")));
    QCOMPARE(copy->parts.size(), 1);
}

void TestMainWindow::tabRemovalWhileDeletionPends()
{
    MainWindow window;
    const QString first = copyFixture(QStringLiteral("shell-song.vtcx"), QStringLiteral("t/first.vtcx"));
    const QString second = copyFixture(QStringLiteral("shell-song.vtcx"), QStringLiteral("t/second.vtcx"));
    const QString third = copyFixture(QStringLiteral("shell-song.vtcx"), QStringLiteral("t/third.vtcx"));
    window.openFile2(first);
    window.openFile2(second);
    window.openFile2(third);
    // A QPointer turns null when its object is deleted, so it tells the moment of deletion from
    // the moment of removal.
    QPointer<ScoreWindow> removed = window.windowList[1];

    // The middle tab goes while its page still waits for deletion: every tab still answers
    // for its own score.
    window.tabWidget->setCurrentIndex(1);
    window.closeFileForced();
    // The page still exists after the close, while both the tab and the list entry are gone.
    QVERIFY(removed);
    QCOMPARE(window.windowList.size(), 2);
    QCOMPARE(window.tabWidget->count(), 2);
    // Cuts off "Kolvarine - ", nine letters plus three characters, and leaves the path.
    QCOMPARE(window.curScore()->getFilePath(), window.windowTitle().mid(12));
    QCOMPARE(window.scoreOfTab(0)->getFilePath(), first);
    QCOMPARE(window.scoreOfTab(1)->getFilePath(), third);
    window.tabWidget->setCurrentIndex(1);
    QCOMPARE(window.curScore()->getFilePath(), third);
    // Carries out the pending deletion; the tabs must match their scores afterwards just as
    // before.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!removed);
    QCOMPARE(window.scoreOfTab(1)->getFilePath(), third);
}

// Covers an unchanged score, a changed one with Cancel and then Yes, and an import with Cancel and
// then No.
void TestMainWindow::closeWithUnsavedChanges()
{
    ScriptedPrompter prompter;
    MainWindow window;
    const QString song = copyFixture(QStringLiteral("shell-song.vtcx"), QStringLiteral("c/song.vtcx"));
    window.openFile2(song);
    Score *score = window.curScore();

    // An unchanged score closes by its tab button without a question.
    window.closeTab(0);
    QCOMPARE(window.tabWidget->count(), 0);
    QVERIFY(prompter.asked.isEmpty());

    // A new score of the same file; the pointer to the closed one must not be used any more, so it
    // is fetched again.
    window.openFile2(song);
    score = window.curScore();
    // An empty command changes nothing in the score but leaves the undo stack with a step to take
    // back.
    score->undoStack->push(new QUndoCommand(QStringLiteral("edit")));
    score->setScoreModified(true);
    score->autoSave();
    // The copy is named after the file and the score number. The number is 1 because the score
    // closed above took 0, and numbers aren't given out again.
    const QString copy = home(QStringLiteral("kolvarine_autosave/song_1_autosave.vtcx"));
    QVERIFY(QFile::exists(copy));

    prompter.buttons = {QMessageBox::Cancel};
    // Cancel at the question makes the whole exit return false.
    QVERIFY(!window.exitProg());
    QCOMPARE(window.tabWidget->count(), 1);
    QCOMPARE(prompter.askedTexts().last(), QStringLiteral("Score:\n %1 \nis updated. Do you want to save?").arg(song));
    // The timer has to go on running, or later changes to the score would no longer be copied.
    QVERIFY(score->autoSaveTimer->isActive());

    // Yes saves, deletes the copy and lets the score go.
    prompter.buttons = {QMessageBox::Yes};
    window.closeTab(0);
    QCOMPARE(window.tabWidget->count(), 0);
    QVERIFY(!QFile::exists(copy));
    // The path now holds what the score wrote back.
    QVERIFY(readTextFile(song).contains(QStringLiteral("score-partwise")));

    // An imported score is asked about by its tab button even unchanged; Cancel keeps it open
    // with its autosave copy, No drops it and the copy.
    window.importXmlFile2(false, copyFixture(QStringLiteral("shell-import.musicxml"), QStringLiteral("c/piece.musicxml")));
    Score *imported = window.curScore();
    imported->setScoreModified(true);
    imported->autoSave();
    // The written path is taken from the score, since an import has no file name of its own to
    // derive it from here.
    const QString importedCopy = imported->autoSaveWrittenPath;
    QVERIFY(QFile::exists(importedCopy));
    // Earlier questions are forgotten so that the full list can be compared below.
    prompter.asked.clear();
    prompter.buttons = {QMessageBox::Cancel};
    window.closeTab(0);
    QCOMPARE(window.tabWidget->count(), 1);
    QCOMPARE(window.curScore(), imported);
    QVERIFY(QFile::exists(importedCopy));
    QVERIFY(imported->autoSaveTimer->isActive());
    // The wording differs from that for a changed file: an import is "not saved yet", named by its
    // XML path.
    const QString notSaved = QStringLiteral("Score:\n %1 \nis not saved yet. Do you want to save?").arg(home(QStringLiteral("c/piece.musicxml")));
    QCOMPARE(prompter.askedTexts(), QStringList {notSaved});
    prompter.buttons = {QMessageBox::No};
    window.closeTab(0);
    QCOMPARE(window.tabWidget->count(), 0);
    QCOMPARE(prompter.askedTexts().last(), notSaved);
    QVERIFY(!QFile::exists(importedCopy));
}

// Five ways of closing with two answers each make ten rows.
void TestMainWindow::importedScoreKeptWhenNotClosed_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    for (const char *how : {"tab button", "close command", "exit", "window closed", "close others"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, Cancel").arg(QLatin1String(how))))
            << QString::fromLatin1(how) << int(QMessageBox::Cancel);
        // Yes leads on to the save dialog, and the test queues no file name for it, which counts
        // as cancelling.
        QTest::newRow(qPrintable(QStringLiteral("%1, Yes without a name").arg(QLatin1String(how))))
            << QString::fromLatin1(how) << int(QMessageBox::Yes);
    }
}

// However an imported, never-saved score is closed, Cancel at the question, or Yes and then
// no file name, keeps it open and changed, with its autosave copy and the copy's timer: that
// copy may be all there is of the work.
void TestMainWindow::importedScoreKeptWhenNotClosed()
{
    QFETCH(QString, how);
    QFETCH(int, answer);
    ScriptedPrompter prompter;
    MainWindow window;
    // The row name without blanks and commas becomes the folder, which keeps the rows' files
    // apart.
    const QString folder = QStringLiteral("keep/%1").arg(QTest::currentDataTag()).remove(QLatin1Char(' ')).remove(QLatin1Char(','));
    const QString piece = copyFixture(QStringLiteral("shell-import.musicxml"), folder + QStringLiteral("/piece.musicxml"));
    QVERIFY(window.importXmlFile2(false, piece));
    Score *imported = window.curScore();
    // The order matters: the score is marked as changed before autoSave() is called to write the
    // copy.
    imported->setScoreModified(true);
    imported->autoSave();
    const QString copy = imported->autoSaveWrittenPath;
    QVERIFY(QFile::exists(copy));
    int tabs = 1;
    // The second score becomes current and leaves the import on its left, where closing the others
    // looks.
    if (how == QLatin1String("close others")) {
        window.openFile2(copyFixture(QStringLiteral("shell-song.vtcx"), folder + QStringLiteral("/song.vtcx")));
        tabs = 2;
    }
    // Whatever the import asked is dropped, since the questions are counted at the end.
    prompter.asked.clear();
    prompter.buttons = {QMessageBox::StandardButton(answer)};

    if (how == QLatin1String("tab button")) {
        window.closeTab(0);
    } else if (how == QLatin1String("close command")) {
        action(window, "actionClose")->trigger();
    } else if (how == QLatin1String("exit")) {
        action(window, "actionExit")->trigger();
    } else if (how == QLatin1String("window closed")) {
        window.show();
        // close() returns false when the window refuses the close event.
        QVERIFY(!window.close());
    } else {
        // "Close without saving?" No: each score on the left is asked about on its own.
        prompter.buttons.prepend(QMessageBox::No);
        window.closeOtherFiles();
    }

    // One tab remains, or two where a second score was opened for closing the others.
    QCOMPARE(window.tabWidget->count(), tabs);
    QCOMPARE(window.scoreOfTab(0), imported);
    QVERIFY(QFile::exists(copy));
    QVERIFY(imported->autoSaveTimer->isActive());
    QVERIFY(imported->modified);
    QVERIFY(imported->getFilePath().isEmpty());
    const QString notSaved =
        QStringLiteral("Score:\n %1 \nis not saved yet. Do you want to save?").arg(piece);
    // The question comes once, not again when the save dialog is cancelled.
    QCOMPARE(prompter.askedTexts().count(notSaved), 1);
    // After Yes the last thing asked is the save dialog; after Cancel it is the question itself.
    QCOMPARE(prompter.asked.last().kind,
             answer == QMessageBox::Yes ? QStringLiteral("save") : QStringLiteral("question"));
}

void TestMainWindow::hintClearedByTimer()
{
    MainWindow window;
    // Takes the first label found below the window as the one that shows the hints.
    auto *label = window.findChild<QLabel *>();
    QVERIFY(label);
    // hover() sends the signal that moving over a menu entry would, without opening the menu.
    action(window, "actionOpen")->hover();
    QCOMPARE(label->text(), QStringLiteral("Open Kolvarine file(*.vtcx)."));
    QVERIFY(window.msgTimer->isActive());
    // The hint stays for three seconds, in milliseconds here.
    QCOMPARE(window.msgTimer->interval(), 3000);

    // An entry without a hint leaves the text as it is.
    action(window, "actionViewRecent")->hover();
    QCOMPARE(label->text(), QStringLiteral("Open Kolvarine file(*.vtcx)."));

    action(window, "actionImportExport")->hover();
    QCOMPARE(label->text(), QStringLiteral("Open Import/Export MusicXML Dialog."));
    // The timer's event is delivered by hand, which saves waiting the three seconds.
    QTimerEvent tick(window.msgTimer->timerId());
    QCoreApplication::sendEvent(window.msgTimer, &tick);
    QVERIFY(label->text().isEmpty());
}

void TestMainWindow::saveAsOriginal_data()
{
    // The second column holds the path the score must have afterwards; an empty one means that the
    // command refuses the name.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("copy") << "o1/song_copy.vtcx" << "o1/song.vtcx";
    // Both suffixes go, in whichever order they stand, so "song_update_copy" and
    // "song_copy_update" both give "song".
    QTest::newRow("update then copy") << "o2/song_update_copy.vtcx" << "o2/song.vtcx";
    QTest::newRow("copy then update") << "o3/song_copy_update.vtcx" << "o3/song.vtcx";
    // What follows the suffix goes with it, here the 2.
    QTest::newRow("numbered copy") << "o4/a_copy2.vtcx" << "o4/a.vtcx";
    // Nothing is left of the name but the ending, and this is accepted.
    QTest::newRow("empty base") << "o5/_copy.vtcx" << "o5/.vtcx";
    // The suffix is looked for in the file name; the folder keeps its "_copy".
    QTest::newRow("folder named alike") << "song_copy_dir/song_copy.vtcx" << "song_copy_dir/song.vtcx";
    QTest::newRow("no suffix") << "o6/song.vtcx" << "";
}

void TestMainWindow::saveAsOriginal()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    ScriptedPrompter prompter;
    MainWindow window;
    const QString source = copyFixture(QStringLiteral("shell-song.vtcx"), name);
    window.openFile2(source);
    window.curScore()->setScoreModified(true);
    window.saveAsOriginal();
    // A name without a suffix has no original to go back to: the user is told, and path and
    // changes stay.
    if (expected.isEmpty()) {
        QCOMPARE(prompter.askedTexts(),
                 QStringList{QStringLiteral("File name: (song) does not have '_update...' nor '_copy' suffix!")});
        QCOMPARE(window.curScore()->getFilePath(), source);
        QVERIFY(window.curScore()->modified);
        return;
    }
    // With the original name free the save asks nothing, so no file may lie there before this
    // point.
    QVERIFY(prompter.asked.isEmpty());
    QCOMPARE(window.curScore()->getFilePath(), home(expected));
    QVERIFY(QFile::exists(home(expected)));
    QVERIFY(!window.curScore()->modified);
    QVERIFY(window.curScore()->logText.endsWith(QStringLiteral("saveAs completed-------------\n")));

    // Once the original exists, it is replaced only on Yes.
    prompter.buttons = {QMessageBox::No};
    // The first save wrote under another name, so the suffixed source is still there to open
    // again.
    window.openFile2(source);
    window.saveAsOriginal();
    QCOMPARE(prompter.askedTexts(),
             QStringList{QStringLiteral("File: '%1' already exists. Do you want to replace?").arg(home(expected))});
    // No leaves the second score under its suffixed name.
    QCOMPARE(window.curScore()->getFilePath(), source);
}

// The command closes the scores to the left of the current one, not those to its right.
void TestMainWindow::closeOtherFiles()
{
    ScriptedPrompter prompter;
    MainWindow window;
    QStringList paths;
    for (int i = 0; i < 4; ++i) {
        paths.append(copyFixture(QStringLiteral("shell-song.vtcx"), QStringLiteral("left/s%1.vtcx").arg(i)));
        window.openFile2(paths.last());
    }
    window.tabWidget->setCurrentIndex(0);
    // From the leftmost tab there is nothing to close, so nothing is asked either.
    window.closeOtherFiles();
    QCOMPARE(window.tabWidget->count(), 4);
    QVERIFY(prompter.asked.isEmpty());

    window.tabWidget->setCurrentIndex(2);
    // One changed score among those to be closed is enough to bring up the question.
    window.scoreOfTab(0)->setScoreModified(true);
    // Yes here means closing without saving, so the changed score goes without a further question.
    prompter.buttons = {QMessageBox::Yes};
    window.closeOtherFiles();
    QCOMPARE(prompter.asked.size(), 1);
    QCOMPARE(window.tabWidget->count(), 2);
    // Tabs 0 and 1 are gone, and the former tabs 2 and 3 have moved to their places.
    QCOMPARE(window.scoreOfTab(0)->getFilePath(), paths[2]);
    QCOMPARE(window.scoreOfTab(1)->getFilePath(), paths[3]);
}

// Closing the window goes through the scores one by one; Cancel stops it but brings none of the
// closed ones back.
void TestMainWindow::closingWindowCancelled()
{
    ScriptedPrompter prompter;
    MainWindow window;
    window.show();
    for (int i = 0; i < 3; ++i)
        window.openFile2(copyFixture(QStringLiteral("shell-song.vtcx"), QStringLiteral("x/s%1.vtcx").arg(i)));
    window.scoreOfTab(1)->setScoreModified(true);
    QSettings settings(QStringLiteral("ziveriziriz"), QStringLiteral("Kolvarine_Main"));
    // Emptied after the files were opened, so that what is found below was written by the close.
    settings.clear();
    settings.sync();

    prompter.buttons = {QMessageBox::Cancel};
    QVERIFY(!window.close());
    // An unchanged score had already been closed when the question about the changed one came,
    // which leaves two of three.
    QCOMPARE(window.tabWidget->count(), 2);
    QCOMPARE(prompter.asked.size(), 1);
    QVERIFY(window.isVisible());
    // Reads in what the window's own settings object has stored meanwhile.
    settings.sync();
    // Even a cancelled close stores the settings, unlike a cancelled exit from the menu.
    QCOMPARE(settings.value(QStringLiteral("programversion")).toString(), window.programVersion);
    QCOMPARE(settings.value(QStringLiteral("recentFiles")).toStringList().size(), 3);

    prompter.buttons = {QMessageBox::No};
    // No drops the changes, so no score is left to hold the window open.
    QVERIFY(window.close());
    QCOMPARE(window.tabWidget->count(), 0);
}

// A save that can't write must lose nothing: the changed flag and the autosave copy both stay.
void TestMainWindow::failedSaveKeepsChanges()
{
    ScriptedPrompter prompter;
    MainWindow window;
    const QString song = copyFixture(QStringLiteral("shell-song.vtcx"), QStringLiteral("f/song.vtcx"));
    window.openFile2(song);
    Score *score = window.curScore();
    score->setScoreModified(true);
    score->autoSave();
    const QString copy = score->autoSaveWrittenPath;
    QVERIFY(QFile::exists(copy));

    // The file's folder has become a plain file: nothing can be written there.
    QDir(home(QStringLiteral("f"))).removeRecursively();
    // With a plain file of this name the folder can't be made again, so writing fails on every
    // platform alike.
    writeFile(QStringLiteral("f"), "no folder");
    window.saveFile();
    QVERIFY(score->modified);
    QVERIFY(QFile::exists(copy));
    // A failed save must not be logged as completed.
    QVERIFY(!score->logText.contains(QStringLiteral("saveScoreFile completed")));
    QVERIFY(prompter.askedTexts().last().startsWith(QStringLiteral("Can't write file (%1)!:\n").arg(song)));

    // Closing after Yes and a failed save keeps the score open.
    prompter.buttons = {QMessageBox::Yes};
    // Yes leads to a save that fails again, and a failed save counts like Cancel.
    window.closeFile();
    QCOMPARE(window.tabWidget->count(), 1);
    QVERIFY(QFile::exists(copy));
    // Clears the plain file away, or a later run couldn't create the folder of that name.
    QFile::remove(home(QStringLiteral("f")));
}

// Title, Undo, log and navigator all belong to the score that is shown, so each must change with
// the tab.
void TestMainWindow::tabChangeFollowsScore()
{
    MainWindow window;
    const QString first = copyFixture(QStringLiteral("shell-song.vtcx"), QStringLiteral("tc/first.vtcx"));
    const QString second = copyFixture(QStringLiteral("shell-song.vtcx"), QStringLiteral("tc/second.vtcx"));
    window.openFile2(first);
    Score *firstScore = window.curScore();
    window.openFile2(second);
    Score *secondScore = window.curScore();
    QCOMPARE(secondScore->scoreNumber, 1);

    // The undo state of the current score drives Undo; a change of tab takes the other's.
    secondScore->undoStack->push(new QUndoCommand(QStringLiteral("edit")));
    QVERIFY(action(window, "actionUndo")->isEnabled());
    // Emptied so that the comparison below can demand exactly the one line that the tab change
    // writes.
    firstScore->logText.clear();
    window.tabWidget->setCurrentIndex(0);
    QCOMPARE(window.windowTitle(), QStringLiteral("Kolvarine - ") + first);
    // The first score has nothing to undo, although the second one still does.
    QVERIFY(!action(window, "actionUndo")->isEnabled());
    QCOMPARE(firstScore->logText, QStringLiteral("tabChanged completed------------\n"));
    window.tabWidget->setCurrentIndex(1);
    QVERIFY(action(window, "actionUndo")->isEnabled());

    // The navigator of the current tab follows its action; new tabs take its state.
    action(window, "actionNavigator")->trigger();
    auto *current = qobject_cast<ScoreWindow *>(window.tabWidget->currentWidget());
    // isHidden() tells whether the widget itself was hidden. isVisible() would be false in any
    // case, as this window isn't shown.
    QVERIFY(current->navigator->isHidden());
    window.openFile2(first);
    // The new tab was made after the switch and must begin with its navigator hidden.
    QVERIFY(qobject_cast<ScoreWindow *>(window.tabWidget->currentWidget())->navigator->isHidden());

    // Horizontal writing on a roll puts the navigator beside the view.
    window.curScore()->page->scoreHorizontalQ = true;
    window.curScore()->page->pageRollQ = true;
    // The two page settings were changed directly, so the window has to be told to look at them
    // again.
    window.resetSplitterOrientation();
    // A horizontal splitter sets its parts side by side; a vertical one would stack them.
    QCOMPARE(qobject_cast<ScoreWindow *>(window.tabWidget->currentWidget())->splitter->orientation(), Qt::Horizontal);
}

void TestMainWindow::importFromAnotherProgram()
{
    ScriptedPrompter prompter;
    MainWindow window;
    QString text = readTextFile(testDataPath(QStringLiteral("shell-import.musicxml")));
    // The rest of the fixture stays as it is, so the changed program name is the one cause of the
    // message.
    text.replace(QStringLiteral("MuseScore 3.6.2"), QStringLiteral("Finale"));
    const QString path = writeFile(QStringLiteral("other/piece.musicxml"), text.toUtf8());
    // The message is a warning and no refusal: the import returns true and opens its tab.
    QVERIFY(window.importXmlFile2(false, path));
    QCOMPARE(prompter.askedTexts(),
             QStringList{QStringLiteral("Imported MusicXML file was created by [Finale] which is not tested by "
                                        "Kolvarine. Please remake the musicxml file using MuseScore!")});
    QCOMPARE(window.tabWidget->count(), 1);
    // An empty path, as a cancelled file dialog would give, imports nothing and returns false.
    QVERIFY(!window.importXmlFile2(false, QString()));
    QCOMPARE(window.tabWidget->count(), 1);
}

void TestMainWindow::paletteKeepsItsWidth()
{
    MainWindow window;
    window.resize(900, 600);
    window.show();
    // The splitter gets its real sizes when the window is laid out, so the test waits for it to
    // appear.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Moves the divider away from the palette's own width; the next resize of the window has to
    // bring it back.
    window.splitter->setSizes({400, 500});
    window.resize(1000, 600);
    // Back to the width of the headings (at least 160), give or take what the splitter's handle
    // takes from the two.
    QVERIFY(window.palleteWidth() >= 160);
    QVERIFY(qAbs(window.splitter->sizes().first() - window.palleteWidth()) <= 2);
}

// Goes through the keyboard, so it catches shortcuts that are set but don't fire.
void TestMainWindow::keysReachCommands()
{
    ScriptedPrompter prompter;
    MainWindow window;
    window.show();
    window.activateWindow();
    // Shortcuts work in the active window, so without this wait the keys could be lost.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QString song = copyFixture(QStringLiteral("shell-song.vtcx"), QStringLiteral("k/song.vtcx"));

    // The open dialog takes its answer from this queue.
    prompter.fileNames = {song};
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(prompter.asked.size(), 1);
    QCOMPARE(prompter.asked[0].title, QStringLiteral("Kolvarine: Open Kolvarine file"));
    QCOMPARE(window.tabWidget->count(), 1);

    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(window.tabWidget->count(), 0);
    // Still one question, that of the open dialog: an unchanged score closes without asking.
    QCOMPARE(prompter.asked.size(), 1);

    // F9 belongs to the hidden entry and does nothing; Ctrl+F9 switches the palette pane.
    QTest::keyClick(&window, Qt::Key_F9);
    QVERIFY(window.palleteFrame->isVisible());
    QTest::keyClick(&window, Qt::Key_F9, Qt::ControlModifier);
    QVERIFY(!window.palleteFrame->isVisible());
    QVERIFY(!action(window, "actionPalleteNew")->isChecked());
}

// A score opened from an autosave copy must not be saved into the copy, so Save behaves like Save
// As.
void TestMainWindow::saveOfAutosaveCopyAsksName()
{
    ScriptedPrompter prompter;
    MainWindow window;
    const QString copy = copyFixture(QStringLiteral("shell-song.vtcx"),
                                     QStringLiteral("kolvarine_autosave/song_3_autosave.vtcx"));
    window.openFile2(copy);
    window.curScore()->setScoreModified(true);

    // A cancelled dialog keeps everything, the copy included.
    window.saveFile();
    // No file name is queued, so the dialog counts as cancelled.
    QCOMPARE(prompter.asked.size(), 1);
    QCOMPARE(prompter.asked[0].title, QStringLiteral("Kolvarine: Save file"));
    QVERIFY(QFile::exists(copy));
    QVERIFY(window.curScore()->modified);

    const QString saved = home(QStringLiteral("as/song.vtcx"));
    // The folder is made beforehand; the save is given a path and not asked to create folders.
    QDir().mkpath(home(QStringLiteral("as")));
    prompter.fileNames = {saved};
    window.saveFile();
    QCOMPARE(window.curScore()->getFilePath(), saved);
    QVERIFY(QFile::exists(saved));
    // The copy goes once the score is in a file of the user's choice.
    QVERIFY(!QFile::exists(copy));
    QVERIFY(!window.curScore()->modified);
    QCOMPARE(window.tabWidget->tabText(0), QStringLiteral("song"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Kolvarine - ") + saved);
    // The new path is remembered, though the copy it came from was not.
    QCOMPARE(window.recentFiles.first(), saved);
}

void TestMainWindow::sampleAndImportedCopies()
{
    MainWindow window;
    const QString piece = copyFixture(QStringLiteral("shell-import.musicxml"), QStringLiteral("b/piece.musicxml"));
    {
        // The prompter lives for the import alone; duplicating and opening the sample below go
        // without one.
        ScriptedPrompter prompter;
        QVERIFY(window.importXmlFile2(false, piece));
    }
    window.duplicate();
    // An import without a file of its own lends its XML path: the copy takes folder and name from
    // there and the program's own ending.
    QCOMPARE(window.curScore()->getFilePath(), home(QStringLiteral("b/piece_copy.vtcx")));
    QCOMPARE(window.tabWidget->tabText(1), QStringLiteral("piece_copy"));

    // A sample entry opens the file its data names and says so in the log.
    const QString song = copyFixture(QStringLiteral("shell-song.vtcx"), QStringLiteral("b/sample.vtcx"));
    // The slot reads the path from the data of the action that was triggered, as the recent files
    // do.
    QAction sample(QStringLiteral("sample"));
    sample.setData(song);
    connect(&sample, &QAction::triggered, &window, &MainWindow::openSampleFile);
    sample.trigger();
    QCOMPARE(window.tabWidget->count(), 3);
    QVERIFY(window.curScore()->logText.endsWith(QStringLiteral("openSampleFile completed--------------\n")));
}

// The exit command asks before it stores anything, so Cancel leaves the settings empty.
void TestMainWindow::exitCancelledWritesNoSettings()
{
    ScriptedPrompter prompter;
    MainWindow window;
    window.openFile2(copyFixture(QStringLiteral("shell-song.vtcx"), QStringLiteral("e/song.vtcx")));
    window.curScore()->setScoreModified(true);
    QSettings settings(QStringLiteral("ziveriziriz"), QStringLiteral("Kolvarine_Main"));
    // Emptied after opening, because opening a file stores the recent files at once.
    settings.clear();
    settings.sync();
    prompter.buttons = {QMessageBox::Cancel};
    action(window, "actionExit")->trigger();
    QCOMPARE(window.tabWidget->count(), 1);
    settings.sync();
    QVERIFY(settings.allKeys().isEmpty());
}

void TestMainWindow::firstSaveOfCopy_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");

    // The last column follows from the others: the file is written when the name is free or the
    // answer is Yes.
    QTest::newRow("copy over a file, Yes") << "_copy" << true << int(QMessageBox::Yes) << true;
    QTest::newRow("copy over a file, No") << "_copy" << true << int(QMessageBox::No) << false;
    QTest::newRow("copy over a file, Cancel") << "_copy" << true << int(QMessageBox::Cancel) << false;
    // With a free name nothing is asked, so the queued No stays unused and the save goes through.
    QTest::newRow("copy, free name") << "_copy" << false << int(QMessageBox::No) << true;
    QTest::newRow("update over a file, No") << "_update" << true << int(QMessageBox::No) << false;
    QTest::newRow("update over a file, Yes") << "_update" << true << int(QMessageBox::Yes) << true;
}

// A duplicate's path was made up by the program, so its first save must not overwrite a file found
// there without asking.
void TestMainWindow::firstSaveOfCopy()
{
    QFETCH(QString, suffix);
    QFETCH(bool, exists);
    QFETCH(int, answer);
    QFETCH(bool, written);

    ScriptedPrompter prompter;
    MainWindow window;
    const QString folder = QStringLiteral("fs%1").arg(QTest::currentDataTag()).remove(QLatin1Char(' ')).remove(QLatin1Char(','));
    window.openFile2(copyFixture(QStringLiteral("shell-song.vtcx"), folder + QStringLiteral("/song.vtcx")));
    // Takes the suffix as an argument, so one test covers copies and updates alike.
    window.duplicate2(suffix);
    Score *copy = window.curScore();
    const QString target = home(folder + QStringLiteral("/song") + suffix + QStringLiteral(".vtcx"));
    QCOMPARE(copy->getFilePath(), target);
    // The file appears after the duplicate was made, so the save itself has to look for it.
    if (exists)
        writeFile(folder + QStringLiteral("/song") + suffix + QStringLiteral(".vtcx"), "another score");
    copy->setScoreModified(true);
    // Writes an autosave copy, whose fate below shows whether the save counted as done.
    copy->autoSave();
    const QString autosaved = copy->autoSaveWrittenPath;
    QVERIFY(QFile::exists(autosaved));

    prompter.buttons = {QMessageBox::StandardButton(answer)};
    window.saveFile();
    const QStringList questions = exists
        ? QStringList {QStringLiteral("File: '%1' already exists. Do you want to replace?").arg(target)}
        : QStringList();
    QCOMPARE(prompter.askedTexts(), questions);
    // The file put there reads "another score" and lacks this word, so finding it proves that the
    // score was written.
    QCOMPARE(readTextFile(target).contains(QStringLiteral("score-partwise")), written);
    QCOMPARE(copy->modified, !written);
    // The autosave copy goes with the save that wrote the score, and only then.
    QCOMPARE(QFile::exists(autosaved), !written);
    // Both sides must agree: a refused save must not end the log with this line.
    QCOMPARE(copy->logText.endsWith(QStringLiteral("saveScoreFile completed--------------\n")), written);

    // Once written, the file is the copy's own: later saves ask nothing.
    if (written) {
        copy->setScoreModified(true);
        window.saveFile();
        // The number of questions stays what the first save needed, 0 or 1.
        QCOMPARE(prompter.asked.size(), questions.size());
        QVERIFY(!copy->modified);
    }
}

// A score whose path lies in the program's resources needs a name from the user before it can be
// saved.
void TestMainWindow::saveOfSampleAsksName()
{
    ScriptedPrompter prompter;
    MainWindow window;
    window.openFile2(copyFixture(QStringLiteral("shell-song.vtcx"), QStringLiteral("sample/song.vtcx")));
    Score *score = window.curScore();
    // A score read from the program's resources has no file that could take it.
    score->setXml(QStringLiteral(":/samples/song.vtcx"), score->updateSaveXml(ExportOwn));
    const QString saved = home(QStringLiteral("sample/mine.vtcx"));
    prompter.fileNames = {saved};
    window.saveFile();
    QCOMPARE(prompter.asked.size(), 1);
    // The kind tells a save dialog from a plain question.
    QCOMPARE(prompter.asked[0].kind, QStringLiteral("save"));
    QCOMPARE(prompter.asked[0].title, QStringLiteral("Kolvarine: Save file"));
    QCOMPARE(score->getFilePath(), saved);
    QVERIFY(QFile::exists(saved));
    QVERIFY(!score->modified);
    QCOMPARE(window.tabWidget->tabText(0), QStringLiteral("mine"));
    // The log names the save under a new name and not the plain save that was called.
    QVERIFY(score->logText.endsWith(QStringLiteral("saveAs completed-------------\n")));
}

// An import can take over the settings of the current score, which travel through the settings
// file in the home folder.
void TestMainWindow::imitatedImportTakesSettings()
{
    ScriptedPrompter prompter;
    MainWindow window;
    const QString env = home(QStringLiteral("KolvarineEnv.xml"));
    const QString piece = copyFixture(QStringLiteral("shell-import.musicxml"), QStringLiteral("im/piece.musicxml"));
    window.openFile2(copyFixture(QStringLiteral("shell-song.vtcx"), QStringLiteral("im/song.vtcx")));
    Score *source = window.curScore();
    // The values set here differ from an import's own, so finding them later shows that they were
    // carried over.
    source->page->paperSize = 3;
    source->page->pageLandscapeQ = true;
    Part *part = source->parts.first();
    part->partName = QStringLiteral("Carried");
    part->notationstyle = KotoIkuta;
    part->partWholeRestLine = false;
    // More digits than the file keeps: written with six significant digits, 1.4567891 comes back
    // as 1.45679.
    part->noteInterval = 1.4567891;
    part->partShift = 7.5;

    // True asks for the settings of the score that is current at the time of the call.
    QVERIFY(window.importXmlFile2(true, piece));
    Score *imitated = window.curScore();
    // The import is a score of its own; the source gives its settings and stays open.
    QVERIFY(imitated != source);
    QCOMPARE(imitated->page->paperSize, 3);
    QVERIFY(imitated->page->pageLandscapeQ);
    Part *taken = imitated->parts.first();
    QCOMPARE(taken->partName, QStringLiteral("Carried"));
    QCOMPARE(taken->notationstyle, KotoIkuta);
    QVERIFY(!taken->partWholeRestLine);
    QCOMPARE(taken->noteInterval, 1.45679);
    // The part shift is the import's own.
    QCOMPARE(taken->partShift, 0.0);

    // The file: page, style, one part element of 36 settings, the switch under its own name.
    QDomDocument document;
    QVERIFY(document.setContent(readTextFile(env)));
    const QDomElement root = document.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("vorneltide-env"));
    QStringList children;
    // Collects the names of child elements in file order, passing over text and comments.
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        children.append(child.tagName());
    QCOMPARE(children, (QStringList {"vorne-page", "vorne-style", "vorne-part"}));
    const QDomElement settings = root.firstChildElement(QStringLiteral("vorne-part"));
    // A setting added to or dropped from the part element changes this number.
    QCOMPARE(settings.childNodes().size(), 36);
    QCOMPARE(settings.firstChildElement(QStringLiteral("part-collapse")).text(), QStringLiteral("false"));
    QCOMPARE(settings.firstChildElement(QStringLiteral("notation-style")).text(), QStringLiteral("KotoIkuta"));
    // The shift is missing from the file itself, which is why the import above kept its own 0.
    QVERIFY(settings.firstChildElement(QStringLiteral("part-shift")).isNull());
    QVERIFY(settings.firstChildElement(QStringLiteral("part-whole-rest-line")).isNull());

    // A plain import removes the file and starts from the defaults.
    QVERIFY(window.importXmlFile2(false, piece));
    QVERIFY(!QFile::exists(env));
    // Compared with a freshly made Page, so the test doesn't repeat the default's value.
    QCOMPARE(window.curScore()->page->paperSize, Page().paperSize);
    QVERIFY(window.curScore()->parts.first()->partName != QLatin1String("Carried"));

    // With no score open an imitating import leaves an older file as it is.
    while (window.tabWidget->count() > 0)
        window.closeFileForced();
    // A leftover with different content; with no score to take settings from, the import must not
    // replace it.
    writeFile(QStringLiteral("KolvarineEnv.xml"), "<older/>");
    QVERIFY(window.importXmlFile2(true, piece));
    // The whole text is compared, so a rewritten file of the same name would be noticed.
    QCOMPARE(readTextFile(env), QStringLiteral("<older/>"));
}

// Here the opened file is itself an autosave copy, and closing it unchanged removes that file.
void TestMainWindow::closeButtonOfUnchangedTabDeletesCopy()
{
    ScriptedPrompter prompter;
    MainWindow window;
    const QString copy = copyFixture(QStringLiteral("shell-song.vtcx"),
                                     QStringLiteral("kolvarine_autosave/left_2_autosave.vtcx"));
    window.openFile2(copy);
    // Being unchanged is what lets the tab close without a question.
    QVERIFY(!window.curScore()->modified);
    window.closeTab(0);
    QCOMPARE(window.tabWidget->count(), 0);
    QVERIFY(prompter.asked.isEmpty());
    QVERIFY(!QFile::exists(copy));
}

// The part dialog works on copies, so that nothing reaches the score before the dialog is
// accepted.
void TestMainWindow::partDialogEditsCopies()
{
    MainWindow window;
    window.openFile2(copyFixture(QStringLiteral("shell-song.vtcx"), QStringLiteral("pc/song.vtcx")));
    Score *score = window.curScore();
    // Changed in the score beforehand, so that equal values show a copy of the present state and
    // not of the file.
    score->parts.first()->partName = QStringLiteral("Edited");
    score->parts.first()->noteFontSize = 6.5;
    window.setPart();
    QCOMPARE(window.partCopies.size(), score->parts.size());
    Part *copy = window.partCopies.first();
    // The pointers have to differ, or the edit below would go straight into the score.
    QVERIFY(copy != score->parts.first());
    QCOMPARE(copy->partName, QStringLiteral("Edited"));
    QCOMPARE(copy->noteFontSize, 6.5);
    copy->noteFontSize = 9.0;
    // The copy's 9.0 must not show here.
    QCOMPARE(score->parts.first()->noteFontSize, 6.5);
    // Opened again, the dialog starts from the score's values.
    window.setPart();
    // The list is built anew each time; appending to the old copies would double it.
    QCOMPARE(window.partCopies.size(), score->parts.size());
    // The 9.0 of the first round is gone along with its copy.
    QCOMPARE(window.partCopies.first()->noteFontSize, 6.5);
}

// File > File Property: the score's path, the version that made it and its last update, on
// lines of their own and without markup.
void TestMainWindow::filePropertyInPlainLines()
{
    ScriptedPrompter prompter;
    MainWindow window;
    window.show();
    // The name holds angle brackets, which a text shown as markup would swallow.
    const QString song = copyFixture(QStringLiteral("shell-song.vtcx"), QStringLiteral("property/a<b>.vtcx"));
    prompter.fileNames = {song};
    action(window, "actionOpen")->trigger();
    QCOMPARE(window.tabWidget->count(), 1);
    // The open dialog was recorded too and would upset the count below.
    prompter.asked.clear();
    action(window, "actionProperty")->trigger();
    QCOMPARE(prompter.asked.size(), 1);
    const QStringList lines = prompter.asked.first().text.split(QLatin1Char('\n'));
    // Three entries with an empty line between each two of them.
    QCOMPARE(lines.size(), 5);
    // The brackets of the file name must come through unchanged.
    QCOMPARE(lines[0], QStringLiteral("File Path: ") + song);
    QVERIFY(lines[1].isEmpty() && lines[3].isEmpty());
    QVERIFY(lines[2].startsWith(QLatin1String("Created by Kolvarine Version: ")));
    QVERIFY(lines[4].startsWith(QLatin1String("Last Updated On: ")));
    QVERIFY(!prompter.asked.first().text.contains(QLatin1String("<br>")));
}

void TestMainWindow::aboutLabelsApart_data()
{
    QTest::addColumn<QString>("latest");
    QTest::newRow("latest unknown") << QString();
    // The same as the version the dialog is given in the test below, so this row means that the
    // user is up to date.
    QTest::newRow("this is the latest") << "5.0.8";
    QTest::newRow("a newer one is out") << "5.1.0";
}

// The about box as it opens: the message and the notice each get the height their wrapped
// text needs, one below the other.
void TestMainWindow::aboutLabelsApart()
{
    QFETCH(QString, latest);
    DialogAbout about(QStringLiteral("5.0.8"), QStringLiteral("Dec 14 2026"), latest);
    about.show();
    // The labels have no final geometry until the dialog is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // Layout requests are posted events, so this lets a late one take effect before anything is
    // measured.
    QCoreApplication::sendPostedEvents();
    // heightForWidth() gives the height the wrapped text needs at the present width; less than
    // that would cut off lines.
    for (const QLabel *label : {about.labelMessage, about.labelNotice})
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                 qPrintable(QStringLiteral("%1: %2 of %3").arg(label->objectName()).arg(label->height())
                                .arg(label->heightForWidth(label->width()))));
    // Neither the two texts nor the notice and the button may overlap, whichever notice is shown.
    QVERIFY(!about.labelMessage->geometry().intersects(about.labelNotice->geometry()));
    QVERIFY(!about.labelNotice->geometry().intersects(about.pushButtonOK->geometry()));
}

namespace {

// What brings up a note in the status bar, done on a window with one score open before, and
// the words of the remedy the note must show.
using NoteCause = std::function<void(MainWindow &, ScriptedPrompter &)>;
using NoteRemedy = std::function<QString(const ExpectedTexts &)>;

// Fixed measures per stage, equal lengths and notes so large that every stage is full: "+ 1"
// moves no measure.
void fullStagesMoreMeasures(MainWindow &window, ScriptedPrompter &)
{
    // A failed check here ends this helper but not the test, so the tests ask for failures after
    // running their cause.
    QVERIFY(window.importXmlFile2(false, testDataPath(QStringLiteral("page-twelve.xml"))));
    Score *score = window.curScore();
    score->page->scoreHorizontalQ = true;
    // The note depends on both settings, so a change to the fixture would show here first.
    QVERIFY(score->page->measureEqualLength && !score->page->autoNewLine);
    // The view as const keeps the loop from making the list copy itself; the parts are changed
    // through their pointers.
    for (Part *part : std::as_const(score->parts))
        part->noteFontSize *= 4.0;
    score->generateScore();
    // True asks for one more measure per stage, which the full stages can't take, so the note
    // appears.
    score->controllNumMeasuresPerStage(true);
}

// Runs a command file that imports `count` files made by a program not tested, each of which
// the import notes.
void runCommandFileWithNotes(MainWindow &window, ScriptedPrompter &prompter, int count)
{
    QString text = readTextFile(testDataPath(QStringLiteral("shell-import.musicxml")));
    // A program name the import doesn't know makes every file bring one note.
    text.replace(QLatin1String("MuseScore 3.6.2"), QLatin1String("Finale 27"));
    QByteArray lines;
    // One command per line with the path after the colon. A count of 2 gives two files, Fin0 and
    // Fin1, and so two notes.
    for (int i = 0; i < count; ++i)
        lines += "-Import new:" + writeFile(QStringLiteral("notes/Fin%1.musicxml").arg(i), text.toUtf8()).toUtf8() + "\n";
    // The menu command asks for the command file, and this path is its answer.
    prompter.fileNames = {writeFile(QStringLiteral("notes/commands.txt"), lines)};
    action(window, "actionRunCommandFile")->trigger();
}

// A command file whose import notes a file made by a program not tested.
void commandFileWithNotes(MainWindow &window, ScriptedPrompter &prompter)
{
    // A single note, which is enough to bring the hint about the log into the status bar.
    runCommandFileWithNotes(window, prompter, 1);
}

// Edit > Delete on a selected lyric, which has a command of its own.
void deleteOfLyric(MainWindow &window, ScriptedPrompter &)
{
    QVERIFY(window.importXmlFile2(false, testDataPath(QStringLiteral("edit-symbols.xml"))));
    window.curScore()->generateScore();
    // Needs the layout above, as the items exist in the scene once it is generated.
    const QList<QGraphicsItem *> lyrics = edit::selectableItems(*window.curScore(), ItemLyric);
    QVERIFY(!lyrics.isEmpty());
    // Delete works on the selection, so the lyric has to be selected as by a click.
    lyrics.first()->setSelected(true);
    action(window, "actionDelete")->trigger();
}

// Layout > Insert Stage Break with nothing selected, which asks for a measure.
void stageBreakOfNothing(MainWindow &window, ScriptedPrompter &)
{
    QVERIFY(window.importXmlFile2(false, testDataPath(QStringLiteral("edit-symbols.xml"))));
    window.curScore()->generateScore();
    // No item was selected after the layout, so the command has no measure to work on.
    action(window, "actionLineBreak")->trigger();
}

} // namespace

// Qt Test keeps column values in QVariant, which needs both function types declared as metatypes.
// The macro has to stand at global scope and before the first use.
Q_DECLARE_METATYPE(NoteCause)
Q_DECLARE_METATYPE(NoteRemedy)

void TestMainWindow::statusNoteReadWhole_data()
{
    // The first column is the language's menu action, the second its translation file.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("file");
    QTest::addColumn<NoteCause>("cause");
    QTest::addColumn<NoteRemedy>("remedy");
    // Pairs each cause with a function that looks up the remedy's words, so one table serves all
    // languages.
    const struct
    {
        const char *name;
        NoteCause cause;
        NoteRemedy remedy;
    } notes[] = {
        {"equal lengths", fullStagesMoreMeasures,
         [](const ExpectedTexts &text) { return text("DialogController", "Equal Length"); }},
        {"command file", commandFileWithNotes,
         [](const ExpectedTexts &text) { return text("MainWindow", "Tools") + QStringLiteral(" > ") + text("MainWindow", "Open Log Dialog"); }},
        {"lyric deleted", deleteOfLyric,
         [](const ExpectedTexts &text) {
             // The remedy is a menu path, put together from the translated menu title and entry.
             return text("MainWindow", "Tools") + QStringLiteral(" > ") + text("MainWindow", "Delete Lyrics...");
         }},
        {"stage break of nothing", stageBreakOfNothing,
         [](const ExpectedTexts &text) { return text("MainWindow", "Insert Stage Break"); }},
    };
    // English is the language of the source texts, so its file name is empty.
    const struct
    {
        const char *name;
        const char *entry;
        const char *file;
    } languages[] = {
        {"English", "actionEnglish", ""},
        {"Japanese", "actionJapanese", ":/languages/kolvarine_ja"},
        {"Chinese", "actionChinese", ":/languages/kolvarine_zh"},
    };
    // Three languages with four notes each make twelve rows.
    for (const auto &language : languages) {
        for (const auto &note : notes)
            QTest::addRow("%s, %s", note.name, language.name)
                << language.entry << language.file << note.cause << note.remedy;
    }
}

// A note in the status bar of the window at its full width on a 1366 px screen shows its
// remedy within the bar, in each language; where the bar cuts the rest, its tooltip holds the
// whole. The note goes when another score is shown.
void TestMainWindow::statusNoteReadWhole()
{
    QFETCH(QString, entry);
    QFETCH(QString, file);
    QFETCH(NoteCause, cause);
    QFETCH(NoteRemedy, remedy);
    // Looks up the expected words in the same translation file as the window, so the test holds no
    // translated text itself.
    const ExpectedTexts translated(file);
    // A file that fails to load would give English words and a misleading failure further down.
    QVERIFY(file.isEmpty() || translated.loaded);
    ScriptedPrompter prompter;
    MainWindow window;
    window.resize(1366, 768);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The language is switched before the cause runs, so the note is written in it.
    action(window, qPrintable(entry))->trigger();
    // This score takes tab 0; the cause opens a second one, and going back to tab 0 later shows
    // another score.
    window.openFile2(copyFixture(QStringLiteral("shell-song.vtcx"), QStringLiteral("notes/other.vtcx")));
    cause(window, prompter);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(window.tabWidget->count(), 2);

    const QStatusBar *bar = window.statusBar();
    // The bar has to span the window, as the room for the text is worked out from its width.
    QCOMPARE(bar->width(), 1366);
    const QString shown = bar->currentMessage();
    QVERIFY(!shown.isEmpty());
    // The bar draws its message from 6 px in on the left to 12 px in on the right, or to its
    // size grip.
    int room = bar->width() - 18;
    // A visible grip takes the place of the right margin, which leaves grip x minus 6. With the
    // grip at 1350 in a bar of 1366 that is 1348 - 4 = 1344.
    if (const auto *grip = bar->findChild<QSizeGrip *>(); grip && grip->isVisible())
        room -= bar->width() - 12 - grip->x();
    // Measured in the bar's own font: text that is wider would be cut off on screen.
    QVERIFY2(bar->fontMetrics().horizontalAdvance(shown) <= room, qPrintable(shown));
    QVERIFY2(shown.contains(remedy(translated)), qPrintable(shown));
    const QString ellipsis(QChar(0x2026));
    // A shortened note ends in an ellipsis; without it, the text must be the start of the tooltip,
    // which holds the whole.
    if (shown.endsWith(ellipsis))
        QVERIFY2(bar->toolTip().startsWith(shown.chopped(1)), qPrintable(bar->toolTip()));
    else
        QVERIFY(bar->toolTip().isEmpty());

    // The tooltip has to go with the message, or it would explain a note that is no longer there.
    window.tabWidget->setCurrentIndex(0);
    QVERIFY(bar->currentMessage().isEmpty());
    QVERIFY(bar->toolTip().isEmpty());
}

void TestMainWindow::statusNoteOutlivesMenus_data()
{
    // The same causes and languages; the remedy column isn't fetched in this test.
    statusNoteReadWhole_data();
}

// A note in the status bar stays while the user goes through the menus, the one it points to
// among them: the entries, which have no status tip of their own, leave it where it is.
void TestMainWindow::statusNoteOutlivesMenus()
{
    QFETCH(QString, entry);
    QFETCH(NoteCause, cause);
    ScriptedPrompter prompter;
    MainWindow window;
    window.resize(1366, 768);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The menus are found by object name below, so their translated titles don't matter.
    action(window, qPrintable(entry))->trigger();
    cause(window, prompter);
    if (QTest::currentTestFailed())
        return;
    // Remembered once; every menu has to leave exactly this text.
    const QString note = window.statusBar()->currentMessage();
    QVERIFY(!note.isEmpty());
    auto *bar = window.findChild<QMenuBar *>();
    for (const char *name : {"menuTools", "menuEdit", "menuLayout"}) {
        auto *menu = window.findChild<QMenu *>(QLatin1String(name));
        // Making the title active opens its menu, as moving along the bar would.
        bar->setActiveAction(menu->menuAction());
        QTRY_VERIFY(menu->isVisible());
        // Each entry is made active in turn, as the pointer would do. An entry with a status tip
        // would put its tip in place of the note.
        for (QAction *item : menu->actions())
            menu->setActiveAction(item);
        menu->hide();
        // Checked after the menu has closed, since Qt clears the bar when a tip's entry is left.
        QCOMPARE(window.statusBar()->currentMessage(), note);
    }
}

void TestMainWindow::commandFileCountsItsNotes_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("status");
    // One and two, because English and other languages may use different forms for them.
    for (const int count : {1, 2}) {
        // The English words are written out here, so the singular is checked against plain text
        // and not against a translation.
        const QString notes = count == 1 ? QStringLiteral("1 note") : QStringLiteral("%1 notes").arg(count);
        QTest::addRow("English, %d", count) << "actionEnglish" << QString() << count
                                            << "Command file commands.txt ran with " + notes + ':'
                                            << "See the log (Tools > Open Log Dialog) for the " + notes
                                                   + " of command file commands.txt.";
        // The expected texts stay empty for translated rows; the test works them out from the
        // translation file.
        QTest::addRow("Japanese, %d", count) << "actionJapanese" << ":/languages/kolvarine_ja" << count << QString()
                                             << QString();
        QTest::addRow("Chinese, %d", count) << "actionChinese" << ":/languages/kolvarine_zh" << count << QString()
                                            << QString();
    }
}

// The summary of a command file's notes counts them in the words of the language: "1 note",
// "2 notes" in English, each language's own form in the others.
void TestMainWindow::commandFileCountsItsNotes()
{
    QFETCH(QString, entry);
    QFETCH(QString, file);
    QFETCH(int, count);
    QFETCH(QString, summary);
    QFETCH(QString, status);
    ScriptedPrompter prompter;
    MainWindow window;
    window.resize(1366, 768);
    action(window, qPrintable(entry))->trigger();
    // Builds the expected texts the way the window should, from the same source strings and count.
    if (!file.isEmpty()) {
        QTranslator translator;
        QVERIFY(translator.load(file));
        const QString number = QString::number(count);
        // The count picks the plural form. A translator returns the text with %n still in it, so
        // the number is put in by hand below.
        summary = translator.translate("MainWindow", "Command file %1 ran with %n notes:", nullptr, count);
        status = translator.translate("MainWindow", "See the log (%1) for the %n notes of command file %2. The first: %3",
                                      nullptr, count);
        // An empty text would be found in anything, so a missing translation has to fail here.
        QVERIFY(!summary.isEmpty() && !status.isEmpty());
        summary.replace(QStringLiteral("%n"), number).replace(QStringLiteral("%1"), QStringLiteral("commands.txt"));
        // The menu path that stands for the log entry in the status text, in the language of the
        // row.
        const QString logEntry = translator.translate("MainWindow", "Tools") + QStringLiteral(" > ")
                               + translator.translate("MainWindow", "Open Log Dialog");
        // Cut before %3, where the first note's own words begin; the start is enough for the
        // comparison.
        status = status.left(status.indexOf(QStringLiteral("%3")))
                     .replace(QStringLiteral("%n"), number)
                     .replace(QStringLiteral("%1"), logEntry)
                     .replace(QStringLiteral("%2"), QStringLiteral("commands.txt"));
    }
    runCommandFileWithNotes(window, prompter, count);
    // The line break is part of the search, so the summary has to end its line in the log.
    QVERIFY2(window.curScore()->logText.contains(summary + QLatin1Char('\n')), qPrintable(window.curScore()->logText));
    const QString shown = window.statusBar()->currentMessage();
    // The bar may go on with the first note or be shortened, so just the beginning is compared.
    QVERIFY2(shown.startsWith(status), qPrintable(shown));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
