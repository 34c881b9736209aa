/*
 * Drives a MainWindow through opening, importing, switching and closing scores, and checks that
 * its one log dialog shows the text kept by the current score. Log lines are added through the
 * score, then read back both from its own log text and from the dialog's text browser. Other tests
 * cover the dialog's kept size, its language and the amount of text changed while a file with many
 * messages is read.
 */
#include "testsupport.h"

#include "edit/stepstack.h"
#include "scene/scene.h"
#include "score.h"
#include "shell/dialoglog.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTest>

namespace {

// Gives a test its own copy of a fixture under the home directory. The base name in `relative`
// matters, since the log's title shows it: l/first.vtcx gives "Log Dialog: first".
QString copyFixture(const QString &fixture, const QString &relative)
{
    const QString target = QDir::homePath() + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(target).absolutePath());
    // QFile::copy does not overwrite, so a copy left by an earlier run has to go first.
    QFile::remove(target);
    QFile::copy(testDataPath(fixture), target);
    return target;
}

} // namespace

class TestLogWindow : public QObject
{
    Q_OBJECT
private slots:
    void followsCurrentScore();
    void clearEmptiesCurrentLogOnly();
    void markupShownAsText_data();
    void markupShownAsText();
    void hiddenWithLastScore();
    void geometryKept();
    void diagnosticsChangeNothing();
    void followsLanguage_data();
    void followsLanguage();
    void manyLinesFollowedOnce();
};

void TestLogWindow::followsCurrentScore()
{
    // Declared before the window and so destroyed after it, which keeps the prompter alive for as
    // long as the window is.
    ScriptedPrompter prompter;
    MainWindow window;
    DialogLog *log = window.dialogLog;
    // With no score yet the title has neither a colon nor a name.
    QCOMPARE(log->windowTitle(), QStringLiteral("Log Dialog"));
    QCOMPARE(log->pushButtonClear->text(), QStringLiteral("Clear"));
    QCOMPARE(log->pushButtonClose->text(), QStringLiteral("Close"));
    window.openFile2(copyFixture(QStringLiteral("shell-song.vtcx"), QStringLiteral("l/first.vtcx")));
    window.curScore()->appendLog(QStringLiteral("pageApply completed------------\n"));
    window.openLog();
    QVERIFY(log->isVisible());
    QCOMPARE(log->windowTitle(), QStringLiteral("Log Dialog: first"));
    // Only the end is compared, so lines logged while the file was opened do not matter.
    QVERIFY(log->textBrowserLog->toPlainText().endsWith(QStringLiteral("pageApply completed------------\n")));

    // The log stays open here and openLog() is not called again: the new tab alone has to bring
    // its text and title over.
    window.importXmlFile2(false, copyFixture(QStringLiteral("shell-import.musicxml"), QStringLiteral("l/second.musicxml")));
    window.curScore()->appendLog(QStringLiteral("second line\n"));
    QCOMPARE(log->windowTitle(), QStringLiteral("Log Dialog: second"));
    QVERIFY(log->textBrowserLog->toPlainText().endsWith(QStringLiteral("second line\n")));

    // Going back to the first tab must bring back that score's own lines, so the text has to be
    // kept per score and not just in the browser.
    window.tabWidget->setCurrentIndex(0);
    QCOMPARE(log->windowTitle(), QStringLiteral("Log Dialog: first"));
    QVERIFY(log->textBrowserLog->toPlainText().contains(QStringLiteral("pageApply completed")));
    QVERIFY(!log->textBrowserLog->toPlainText().contains(QStringLiteral("second line")));
}

void TestLogWindow::clearEmptiesCurrentLogOnly()
{
    ScriptedPrompter prompter;
    MainWindow window;
    window.openFile2(copyFixture(QStringLiteral("shell-song.vtcx"), QStringLiteral("l/a.vtcx")));
    window.curScore()->appendLog(QStringLiteral("line of a\n"));
    window.openFile2(copyFixture(QStringLiteral("shell-song.vtcx"), QStringLiteral("l/b.vtcx")));
    window.curScore()->appendLog(QStringLiteral("line of b\n"));
    window.openLog();
    // b was opened last and is the current score, so the click must empty its stored text as well
    // as the browser; emptying the browser alone would let the lines return at the next tab
    // switch.
    window.dialogLog->pushButtonClear->click();
    QVERIFY(window.curScore()->logText.isEmpty());
    QVERIFY(window.dialogLog->textBrowserLog->toPlainText().isEmpty());
    window.tabWidget->setCurrentIndex(0);
    QVERIFY(window.curScore()->logText.contains(QStringLiteral("line of a")));
    QVERIFY(window.dialogLog->textBrowserLog->toPlainText().contains(QStringLiteral("line of a")));
}

void TestLogWindow::markupShownAsText_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("bold") << "<b>Part 1</b> is skipped";
    QTest::newRow("link") << "<a href=\"file:///etc/passwd\">click</a>";
    QTest::newRow("heading") << "<h1>Title</h1><img src=\"x.png\">";
}

void TestLogWindow::markupShownAsText()
{
    QFETCH(QString, line);
    ScriptedPrompter prompter;
    MainWindow window;
    window.openFile2(copyFixture(QStringLiteral("shell-song.vtcx"), QStringLiteral("l/m.vtcx")));
    // Drops what opening the file logged, so that the whole text can be compared with the one
    // line.
    window.curScore()->clearLog();
    window.curScore()->appendLog(line);
    QTextBrowser *browser = window.dialogLog->textBrowserLog;
    // Read as HTML, the tags would be missing from the plain text: the first row would give "Part
    // 1 is skipped". The log was never opened here, so its text must follow the score while hidden
    // too.
    QCOMPARE(browser->toPlainText(), line);
    // With both switched off, a click on a link neither loads it into the browser nor hands it to
    // the desktop.
    QVERIFY(!browser->openLinks());
    QVERIFY(!browser->openExternalLinks());
}

void TestLogWindow::hiddenWithLastScore()
{
    ScriptedPrompter prompter;
    MainWindow window;
    window.openFile2(copyFixture(QStringLiteral("shell-song.vtcx"), QStringLiteral("l/h.vtcx")));
    QVERIFY(window.findChild<QAction *>(QStringLiteral("actionOpenLog"))->isEnabled());
    window.openLog();
    QVERIFY(window.dialogLog->isVisible());
    window.closeTab(0);
    QVERIFY(!window.dialogLog->isVisible());
    QVERIFY(!window.findChild<QAction *>(QStringLiteral("actionOpenLog"))->isEnabled());
    // Without a score the slots change nothing.
    window.openLog();
    window.clearLog();
    QVERIFY(!window.dialogLog->isVisible());
}

void TestLogWindow::geometryKept()
{
    // Clears what an earlier run stored, so that the geometry found below can only come from this
    // test's dialog.
    QSettings(QStringLiteral("ziveriziriz"), QStringLiteral("Kolvarine_LogDialog")).clear();
    {
        DialogLog log;
        log.show();
        log.setGeometry(40, 50, 333, 222);
        log.pushButtonClose->click();
        QVERIFY(!log.isVisible());
    }
    QVERIFY(QSettings(QStringLiteral("ziveriziriz"), QStringLiteral("Kolvarine_LogDialog")).contains(QStringLiteral("geometry")));
    DialogLog again;
    // Checked without showing the dialog, so the stored size must already be restored when the
    // constructor returns.
    QCOMPARE(again.size(), QSize(333, 222));
}

void TestLogWindow::diagnosticsChangeNothing()
{
    ScriptedPrompter prompter;
    MainWindow window;
    window.openFile2(copyFixture(QStringLiteral("shell-song.vtcx"), QStringLiteral("l/d.vtcx")));
    Score *score = window.curScore();
    // A command with no effect of its own gives the undo list one entry, so the checks below would
    // notice if listing the commands added, dropped or undid one.
    score->undoStack->push(new QUndoCommand(QStringLiteral("edit")));
    const int items = score->scene->items().size();
    const QString text = score->updateSaveXml(ExportOwn);
    window.findChild<QAction *>(QStringLiteral("actionDebugSwitch2"))->trigger();
    QVERIFY(score->debugSwitch);
    window.findChild<QAction *>(QStringLiteral("actionListUndoCommands2"))->trigger();
    window.findChild<QAction *>(QStringLiteral("actionOutputScoreInfo2"))->trigger();
    QCOMPARE(score->undoStack->count(), 1);
    QCOMPARE(score->undoStack->index(), 1);
    QCOMPARE(score->scene->items().size(), items);
    // The two saves happen at different moments, so both texts go through withoutSaveTime() before
    // they are compared.
    QCOMPARE(withoutSaveTime(score->updateSaveXml(ExportOwn)), withoutSaveTime(text));
    window.closeFileForced();
    // With no score the entries do nothing.
    window.findChild<QAction *>(QStringLiteral("actionListUndoCommands2"))->trigger();
    window.findChild<QAction *>(QStringLiteral("actionOutputScoreInfo2"))->trigger();
}

void TestLogWindow::followsLanguage_data()
{
    // The rows have to supply the columns fetched below: `entry`, the object name of a language's
    // action, and `file`, which the expected texts are loaded from.
    addLanguageRows();
}

// The log's buttons and title speak the language chosen while it is open, and English again
// when that is chosen.
void TestLogWindow::followsLanguage()
{
    QFETCH(QString, entry);
    QFETCH(QString, file);
    const ExpectedTexts translated(file);
    QVERIFY(translated.loaded);
    ScriptedPrompter prompter;
    MainWindow window;
    window.openFile2(copyFixture(QStringLiteral("shell-song.vtcx"), QStringLiteral("l/words.vtcx")));
    window.openLog();
    DialogLog *log = window.dialogLog;
    // Reads the labels afresh on each call; its order must match that of both lists below.
    const auto texts = [log] {
        return QStringList {log->pushButtonClear->text(), log->pushButtonClose->text(), log->windowTitle()};
    };
    const QStringList english = {"Clear", "Close", "Log Dialog: words"};
    QCOMPARE(texts(), english);
    // The title's prefix is looked up in the MainWindow context, unlike the buttons' texts, and
    // the score's name stays untranslated.
    const QStringList expected = {translated("DialogLog", "Clear"), translated("DialogLog", "Close"),
                                  translated("MainWindow", "Log Dialog: ") + QStringLiteral("words")};
    // A translation equal to the English would let the comparison after the switch pass with
    // unchanged labels.
    for (int i = 0; i < english.size(); ++i)
        QVERIFY2(expected[i] != english[i], qPrintable(english[i]));
    window.findChild<QAction *>(entry)->trigger();
    QCOMPARE(texts(), expected);
    window.findChild<QAction *>(QStringLiteral("actionEnglish"))->trigger();
    QCOMPARE(texts(), english);
}

// A file whose read logs thousands of lines (slurs numbered past those a note holds) is followed
// by adding each line: the log shown takes each character about once, not the whole log again
// for every line, which took minutes for twenty thousand lines.
void TestLogWindow::manyLinesFollowedOnce()
{
    // The first string collects 200 slur starts, the second the 200 matching stops.
    QString slurs[2];
    for (int n = 1; n <= 200; ++n) {
        for (int end = 0; end < 2; ++end)
            slurs[end] += QStringLiteral("<slur type=\"%1\" number=\"%2\"/>").arg(QLatin1String(end ? "stop" : "start")).arg(n);
    }
    QString measures;
    for (int m = 1; m <= 10; ++m) {
        measures += QStringLiteral("<measure number=\"%1\">").arg(m);
        if (m == 1)
            measures += QStringLiteral("<attributes><divisions>1</divisions></attributes>");
        // Two notes per measure, one with all the starts and one with all the stops: 10 × 2 × 200
        // = 4000 marks.
        for (const QString &marks : slurs)
            measures += QStringLiteral("<note><pitch><step>D</step><octave>4</octave></pitch><duration>2</duration>"
                                       "<type>half</type><notations>%1</notations></note>")
                            .arg(marks);
        measures += QStringLiteral("</measure>");
    }
    const QString path = QDir::homePath() + QStringLiteral("/l/slurs.musicxml");
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<?xml version=\"1.0\"?><score-partwise version=\"3.1\"><part-list><score-part id=\"P1\">"
                              "<part-name>S</part-name></score-part></part-list><part id=\"P1\">%1</part></score-partwise>")
                   .arg(measures)
                   .toUtf8());
    // Closing flushes the buffered text, so the import below reads the whole file.
    file.close();

    ScriptedPrompter prompter;
    MainWindow window;
    qint64 changed = 0;
    // Connected before the import, so that the edits made during the read are counted as well; a
    // replacement counts both the characters taken out and those put in.
    connect(window.dialogLog->textBrowserLog->document(), &QTextDocument::contentsChange, this,
            [&changed](int, int removed, int added) { changed += removed + added; });
    QVERIFY(window.importXmlFile2(false, path));
    const QString log = window.curScore()->logText;
    // With one line for each refused mark, 3800 of 4000 leaves room for 10 accepted marks on each
    // of the 20 notes.
    QVERIFY2(log.count(QLatin1Char('\n')) >= 3800, qPrintable(log.left(300)));
    QCOMPARE(window.dialogLog->textBrowserLog->toPlainText(), log);
    // Each line added once, and the whole log taken once more as the new tab is shown.
    QVERIFY2(changed <= 4 * log.size(), qPrintable(QStringLiteral("%1 for %2").arg(changed).arg(log.size())));
}

QTEST_MAIN(TestLogWindow)
#include "tst_logwindow.moc"
