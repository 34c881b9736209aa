// Command files run from the Tools menu, as a user runs them: the main window as the program
// builds it, the menu entry chosen, the file chooser answered; then the files written, the
// boxes shown, the tabs left and whether the program closed.

#include "model/page.h"
#include "model/prompter.h"
#include "scene/pagerender.h"
#include "score.h"
#include "shell/mainwindow.h"
#include "testsupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

QString home(const QString &name)
{
    return QDir::homePath() + QLatin1Char('/') + name;
}

QString writeText(const QString &name, const QByteArray &text)
{
    const QString path = home(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(text);
    return path;
}

int pdfPages(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    if (!process.waitForFinished() || process.exitCode() != 0)
        return -1;
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pages.match(QString::fromUtf8(process.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The sheets of a PDF of the file as the command-line import makes its score.
int expectedSheets(const QString &path)
{
    Score score(QStringLiteral("5.0.8"), 0, false);
    if (!score.readMusicXmlFile(path))
        return -1;
    score.parseScoreXml(true, false);
    score.checkPartOutput(true);
    score.generateScore();
    const int pages = pageCount(score);
    return twoPageSheet(score.page->paperSize) ? (pages + 1) / 2 : pages;
}

// The boxes a run showed, but the note on the program that wrote an imported file.
QStringList warnings(const ScriptedPrompter &prompter)
{
    QStringList texts;
    for (const auto &entry : prompter.asked) {
        if (entry.kind != QLatin1String("open") && !entry.text.startsWith(QLatin1String("Imported MusicXML file was created")))
            texts.append(entry.text);
    }
    return texts;
}

} // namespace

class TestCommandFile : public QObject
{
    Q_OBJECT
private slots:
    void suiteFilesToPdf();
    void lines_data();
    void lines();
    void otherProgramsNoted_data();
    void otherProgramsNoted();
    void warningsReachTheRealDialogs();
    void noteFollowsTheLanguage_data();
    void noteFollowsTheLanguage();
};

// Four suite files, each written as PDF, then "-Exit": four PDFs of the scores' pages, and the
// program closes without asking about the scores it imported.
void TestCommandFile::suiteFilesToPdf()
{
    const QString suite = corpusPath();
    if (suite.isEmpty())
        QSKIP("The MusicXML test suite is not beside the clone");
    const QStringList names = {"01a-Pitches-Pitches", "23a-Tuplets", "41a-MultiParts-Partorder", "61a-Lyrics"};
    QByteArray commands;
    for (const QString &name : names) {
        commands += "-Import new:" + (suite + QLatin1Char('/') + name + QStringLiteral(".xml")).toUtf8() + '\n';
        commands += "-Export pdf:" + home(QStringLiteral("suite/") + name + QStringLiteral(".pdf")).toUtf8() + '\n';
    }
    commands += "-Exit\n";
    const QString file = writeText(QStringLiteral("suite/commands.txt"), commands);

    ScriptedPrompter prompter;
    prompter.fileNames = {file};
    MainWindow window;
    window.show();
    window.findChild<QAction *>(QStringLiteral("actionRunCommandFile"))->trigger();

    QCOMPARE(prompter.asked.first().kind, QStringLiteral("open"));
    QCOMPARE(prompter.asked.first().title, QStringLiteral("Kolvarine: Run Command file"));
    QCOMPARE(warnings(prompter), QStringList());
    for (const QString &name : names) {
        const int sheets = expectedSheets(suite + QLatin1Char('/') + name + QStringLiteral(".xml"));
        QVERIFY(sheets > 0);
        QCOMPARE(pdfPages(home(QStringLiteral("suite/") + name + QStringLiteral(".pdf"))), sheets);
    }
    QCOMPARE(window.tabWidget->count(), 0);
    QVERIFY(!window.isVisible());
}

// Each file of commands with its expectations: the boxes shown (their texts' starts), the
// files written and not written, the tabs left (a user's edited score is open before the run
// in every row) and whether the program closed. "-Exit" asks about the user's score: the rows
// that close give it up, the others cancel. In a file, {home} is the home folder and {song} a
// small MusicXML file.
void TestCommandFile::lines_data()
{
    QTest::addColumn<QByteArray>("commands");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QStringList>("notWritten");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<bool>("closed");

    const QString cantRun = "Command file line %1 can't be run:\n";
    QTest::newRow("import, export, exit") << QByteArray("-Import new:{song}\n-Export pdf:{home}/a.pdf\n-Exit\n")
                                          << QStringList {"Score:\n"} << QStringList {"a.pdf"} << QStringList() << 1
                                          << false;
    QTest::newRow("no exit: the last empty line ends the run")
        << QByteArray("-Import new:{song}\n-Export pdf:{home}/a.pdf\n") << QStringList() << QStringList {"a.pdf"}
        << QStringList() << 2 << false;
    QTest::newRow("an import path that does not exist")
        << QByteArray("-Import new:{home}/missing.musicxml\n-Export pdf:{home}/a.pdf\n")
        << QStringList {"Can't read file"} << QStringList() << QStringList {"a.pdf"} << 1 << false;
    QTest::newRow("an output under a plain file")
        << QByteArray("-Import new:{song}\n-Export pdf:{home}/plain/a.pdf\n-Export pdf:{home}/b.pdf\n")
        << QStringList {"Can't write file"} << QStringList() << QStringList {"b.pdf"} << 2 << false;
    QTest::newRow("a PDF export to another kind of name")
        << QByteArray("-Import new:{song}\n-Export pdf:{home}/notes.txt\n-Export pdf:{home}/a.pdf\n")
        << QStringList {cantRun.arg(2) + "-Export pdf:"} << QStringList() << QStringList {"notes.txt", "a.pdf"} << 2
        << false;
    QTest::newRow("a PDF name in capitals") << QByteArray("-Import new:{song}\n-Export pdf:{home}/A.PDF\n")
                                            << QStringList() << QStringList {"A.PDF"} << QStringList() << 2 << false;
    QTest::newRow("an import without its kind")
        << QByteArray("-Import {song}\n-Export pdf:{home}/a.pdf\n") << QStringList {cantRun.arg(1) + "-Import /"}
        << QStringList() << QStringList {"a.pdf"} << 1 << false;
    QTest::newRow("another kind of import is passed over")
        << QByteArray("-Import old:{song}\n-Import new:{song}\n") << QStringList() << QStringList() << QStringList()
        << 2 << false;
    QTest::newRow("a path with a blank")
        << QByteArray("-Import new:{home}/my song.musicxml\n-Export pdf:{home}/a.pdf\n")
        << QStringList {cantRun.arg(1) + "-Import new:"} << QStringList() << QStringList {"a.pdf"} << 1 << false;
    QTest::newRow("-exit in lower case") << QByteArray("-Import new:{song}\n-exit\n-Export pdf:{home}/a.pdf\n")
                                         << QStringList {cantRun.arg(2) + "-exit"} << QStringList()
                                         << QStringList {"a.pdf"} << 2 << false;
    QTest::newRow("CRLF lines") << QByteArray("-Import new:{song}\r\n-Export pdf:{home}/a.pdf\r\n-Exit\r\n")
                                << QStringList {"Score:\n"} << QStringList {"a.pdf"} << QStringList() << 1 << false;
    QTest::newRow("nothing after the colon") << QByteArray("-Import new:\n-Import new:{song}\n") << QStringList()
                                             << QStringList() << QStringList() << 2 << false;
    QTest::newRow("an unreadable command file") << QByteArray() << QStringList {"Can't read file (commands)!:\n"}
                                                << QStringList() << QStringList() << 1 << false;
    QTest::newRow("exit, the user's score given up")
        << QByteArray("-Import new:{song}\n-Export pdf:{home}/a.pdf\n-Exit\n") << QStringList {"Score:\n"}
        << QStringList {"a.pdf"} << QStringList() << 0 << true;
    QTest::newRow("nothing runs after the exit")
        << QByteArray("-Exit\n-Import new:{song}\n-Export pdf:{home}/a.pdf\n") << QStringList {"Score:\n"}
        << QStringList() << QStringList {"a.pdf"} << 0 << true;
    QTest::newRow("CRLF exit") << QByteArray("-Import new:{song}\r\n-Exit\r\n") << QStringList {"Score:\n"}
                               << QStringList() << QStringList() << 0 << true;
}

void TestCommandFile::lines()
{
    QFETCH(QByteArray, commands);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, written);
    QFETCH(QStringList, notWritten);
    QFETCH(int, tabs);
    QFETCH(bool, closed);

    static int row = 0;
    const QString folder = QStringLiteral("lines/%1").arg(++row);
    const QString song = writeText(folder + QStringLiteral("/song.musicxml"),
                                   readTextFile(testDataPath(QStringLiteral("shell-import.musicxml"))).toUtf8());
    writeText(folder + QStringLiteral("/my song.musicxml"), readTextFile(song).toUtf8());
    writeText(folder + QStringLiteral("/plain"), "a plain file");
    commands.replace("{home}", home(folder).toUtf8()).replace("{song}", song.toUtf8());
    // A folder in the command file's place cannot be read as a file.
    const QString file = commands.isEmpty() ? home(folder + QStringLiteral("/commands"))
                                            : writeText(folder + QStringLiteral("/commands.txt"), commands);
    QDir().mkpath(home(folder + QStringLiteral("/commands")));

    ScriptedPrompter prompter;
    MainWindow window;
    window.show();
    // The user's own score, edited and never saved: "-Exit" asks about it.
    QVERIFY(window.importXmlFile2(false, song));
    Score *own = window.curScore();
    own->setScoreModified(true);
    prompter.asked.clear();
    prompter.fileNames = {file};
    prompter.buttons = {closed ? QMessageBox::No : QMessageBox::Cancel};
    window.findChild<QAction *>(QStringLiteral("actionRunCommandFile"))->trigger();

    const QStringList texts = warnings(prompter);
    QCOMPARE(texts.size(), shown.size());
    for (int n = 0; n < shown.size(); ++n)
        QVERIFY2(texts[n].startsWith(shown[n]), qPrintable(texts[n]));
    for (const QString &name : written)
        QVERIFY2(QFileInfo(home(folder + QLatin1Char('/') + name)).size() > 0, qPrintable(name));
    for (const QString &name : notWritten)
        QVERIFY2(!QFileInfo::exists(home(folder + QLatin1Char('/') + name)), qPrintable(name));
    QCOMPARE(window.tabWidget->count(), tabs);
    QCOMPARE(!window.isVisible(), closed);
    if (closed)
        return;
    // The user's score is still the first tab, still marked as changed.
    QCOMPARE(window.scoreOfTab(0), own);
    QVERIFY(own->modified);
}

void TestCommandFile::otherProgramsNoted_data()
{
    QTest::addColumn<bool>("exit");
    QTest::newRow("the run ends with the file") << false;
    QTest::newRow("the run ends with -Exit") << true;
}

// Two files written by programs this one is not tested with: the run asks nothing but the
// command file, writes both PDFs, and the note on each file goes to that score's log and into
// the run's summary.
void TestCommandFile::otherProgramsNoted()
{
    QFETCH(bool, exit);
    static int row = 0;
    const QString folder = QStringLiteral("others/%1").arg(++row);
    const QString text = readTextFile(testDataPath(QStringLiteral("shell-import.musicxml")));
    QStringList songs;
    for (const QString &program : {QStringLiteral("Finale 27"), QStringLiteral("Sibelius 2024")}) {
        QString written = text;
        written.replace(QLatin1String("MuseScore 3.6.2"), program);
        songs.append(writeText(folder + QLatin1Char('/') + program.left(3) + QStringLiteral(".musicxml"),
                               written.toUtf8()));
    }
    QByteArray commands = "-Import new:" + songs[0].toUtf8() + "\n-Export pdf:" + home(folder + "/a.pdf").toUtf8()
                        + "\n-Import new:" + songs[1].toUtf8() + "\n-Export pdf:" + home(folder + "/b.pdf").toUtf8()
                        + "\n";
    if (exit)
        commands += "-Exit\n";
    const QString file = writeText(folder + QStringLiteral("/commands.txt"), commands);

    ScriptedPrompter prompter;
    prompter.fileNames = {file};
    MainWindow window;
    window.show();
    window.findChild<QAction *>(QStringLiteral("actionRunCommandFile"))->trigger();

    QCOMPARE(prompter.asked.size(), 1);
    QCOMPARE(prompter.asked.first().kind, QStringLiteral("open"));
    QVERIFY(prompter.dialogs.isEmpty());
    QVERIFY(QFileInfo(home(folder + "/a.pdf")).size() > 0);
    QVERIFY(QFileInfo(home(folder + "/b.pdf")).size() > 0);
    QCOMPARE(!window.isVisible(), exit);
    if (exit)
        return;
    QCOMPARE(window.tabWidget->count(), 2);
    const QString note = "Imported MusicXML file was created by [%1] which is not tested by Kolvarine. Please remake "
                         "the musicxml file using MuseScore!";
    QVERIFY(window.scoreOfTab(0)->logText.contains(note.arg("Finale 27")));
    QVERIFY(!window.scoreOfTab(0)->logText.contains(note.arg("Sibelius 2024")));
    const QString last = window.scoreOfTab(1)->logText;
    const QString summary = "Command file commands.txt ran with 2 notes:\n" + note.arg("Finale 27") + '\n'
                          + note.arg("Sibelius 2024") + '\n';
    QVERIFY2(last.endsWith(summary), qPrintable(last));
    // The status bar sends the user to the log first, then gives the count and the first note;
    // where the bar cuts it, its tooltip holds the whole.
    const QStatusBar *bar = window.statusBar();
    const QString whole = "See the log (Tools > Open Log Dialog) for the 2 notes of command file commands.txt. The first: "
                        + note.arg("Finale 27");
    const QString shown = bar->currentMessage();
    QVERIFY2(shown.startsWith("See the log (Tools > Open Log Dialog)"), qPrintable(shown));
    QVERIFY2(whole.startsWith(shown.chopped(shown.endsWith(QChar(0x2026)) ? 1 : 0)), qPrintable(shown));
    QCOMPARE(bar->toolTip().isEmpty() ? shown : bar->toolTip(), whole);
}

// Without a test's answerer the run passes its warnings on to the program's real dialogs: the
// box on a note font the file names and the program lacks comes up (closed here as by the
// user), and the run goes on to its tab and summary.
void TestCommandFile::warningsReachTheRealDialogs()
{
    const QString file = writeText(QStringLiteral("real/commands.txt"),
                                   "-Import new:" + testDataPath(QStringLiteral("edit-symbols.xml")).toUtf8() + '\n');
    // The program's own state: no prompter installed, so the real dialogs answer.
    const struct RealDialogs
    {
        Prompter *const saved = Prompter::install(nullptr);
        ~RealDialogs() { Prompter::install(saved); }
    } realDialogs;
    MainWindow window;
    window.show();
    QStringList boxes;
    QTimer closer;
    connect(&closer, &QTimer::timeout, &window, [&boxes] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            boxes.append(box->text());
            box->reject();
        }
    });
    closer.start(20);
    window.runCommandFile2(file);
    closer.stop();
    QCOMPARE(window.tabWidget->count(), 1);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().contains(QLatin1String("\"Tozan_Brush\" is not available")), qPrintable(boxes.first()));
    QVERIFY(window.statusBar()->currentMessage().startsWith(QLatin1String("See the log")));
}

void TestCommandFile::noteFollowsTheLanguage_data()
{
    QTest::addColumn<bool>("commandFile");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("logEntry");
    QTest::newRow("command file, Japanese") << true << "actionJapanese" << QString::fromUtf8("ツール > ログを開く");
    QTest::newRow("command file, Chinese") << true << "actionChinese" << QString::fromUtf8("工具 > 打开日志");
    QTest::newRow("a score's note, Japanese") << false << "actionJapanese" << QString();
}

// The note the status bar holds is said again in the language chosen, naming the menus by
// their names there; a note a score gave, which cannot be said again, goes. Back in English,
// the command file's note is English again.
void TestCommandFile::noteFollowsTheLanguage()
{
    QFETCH(bool, commandFile);
    QFETCH(QString, language);
    QFETCH(QString, logEntry);
    // A file another program wrote: its import leaves a note.
    QString text = readTextFile(testDataPath(QStringLiteral("shell-import.musicxml")));
    text.replace(QLatin1String("MuseScore 3.6.2"), QLatin1String("Finale 27"));
    const QString song = writeText(QStringLiteral("language/song.musicxml"), text.toUtf8());
    const QString file = writeText(QStringLiteral("language/commands.txt"), "-Import new:" + song.toUtf8() + '\n');
    ScriptedPrompter prompter;
    MainWindow window;
    window.show();
    if (commandFile) {
        window.runCommandFile2(file);
    } else {
        QVERIFY(window.importXmlFile2(false, testDataPath(QStringLiteral("shell-import.musicxml"))));
        window.curScore()->setInvisibleCommand();
    }
    const QStatusBar *bar = window.statusBar();
    // Where the bar cuts the note, its tooltip holds the whole.
    const auto whole = [bar] { return bar->toolTip().isEmpty() ? bar->currentMessage() : bar->toolTip(); };
    const QString english = whole();
    QVERIFY2(english.startsWith(commandFile ? "See the log (Tools > Open Log Dialog)" : "Select an articulation"),
             qPrintable(english));

    window.findChild<QAction *>(language)->trigger();
    QCoreApplication::processEvents();
    const QString shown = whole();
    window.findChild<QAction *>(QStringLiteral("actionEnglish"))->trigger();
    QCoreApplication::processEvents();
    if (!commandFile) {
        QCOMPARE(shown, QString());
        return;
    }
    QVERIFY2(shown.contains(QStringLiteral("commands.txt")) && shown.contains(logEntry), qPrintable(shown));
    QVERIFY2(!shown.contains(QLatin1String("See the log")), qPrintable(shown));
    QCOMPARE(whole(), english);
}

QTEST_MAIN(TestCommandFile)
#include "tst_commandfile.moc"
