/*
 * Drives the main window through its ways of taking in a newer MusicXML file and checks what ends
 * up in the tabs. Scores are generated as text, written below the home folder and opened by path,
 * while a ScriptedPrompter supplies file names and button answers and logs what was asked. The
 * successful cases set adjustments on the open score in memory, run the import, then compare tabs,
 * names, paths, messages and model values. The scripted answers have to be in place before the
 * import that uses them.
 */
#include "testsupport.h"

#include "model/direction.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/voice.h"
#include "model/page.h"
#include "scorebuilder.h"
#include "shell/mainwindow.h"
#include "shell/scorewindow.h"

#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTest>

// The update imports of the main window: the command line's "-U" merges by comparison into a
// copy of the current score, the dialog's Update carries the current score's adjustments into
// a new score by position.
class TestUpdateFlows : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot ending in _data with the slot of the same name: the first fills a
    // table, the second runs once per row. Renaming one without the other breaks the pair.
    void commandLineUpdate_data();
    void commandLineUpdate();
    void commandLineRefusal_data();
    void commandLineRefusal();
    void commandLineWithoutScore();
    void dialogUpdate_data();
    void dialogUpdate();
    void dialogUpdateOfUnreadableFile();
    void museScoreUpdateWithoutScore();
    void museScoreUpdateOfNeverSavedScore();
};

namespace {

QString home(const QString &relative)
{
    return QDir::homePath() + QLatin1Char('/') + relative;
}

// Creates missing parent folders and replaces an existing file. It returns the absolute path, so a
// call can stand directly where a path is expected.
QString writeFile(const QString &relative, const QString &text)
{
    const QString target = home(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text.toUtf8());
    return target;
}

// A measure body whose third measure holds another note than the plain score's.
QString thirdMeasureChanged(int part, int measure)
{
    // Measures are counted from 0, so index 2 is the third. In a score of three measures, 0 and 1
    // stay equal to the plain score's and exactly one differs.
    return measure == 2 ? build::note("B", 1, QString(), "whole") : build::wholeNote(part, measure);
}

// The plain score's measures, the third with a direction before its note.
build::MeasureBody thirdMeasureDirected(const QString &type)
{
    // The type is captured by value because the returned function outlives this call and its
    // argument.
    return [type](int part, int measure) {
        const QString direction =
            QStringLiteral("<direction placement=\"below\"><direction-type>%1</direction-type></direction>").arg(type);
        // The direction goes in front of the note within the measure. The note itself stays the
        // plain one, so a comparison with the plain score can find no difference but the
        // direction.
        return (measure == 2 ? direction : QString()) + build::wholeNote(part, measure);
    };
}

// Opens the saved score /a/b/piece.vtcx (below the test's home) in the window.
Score *openPiece(MainWindow &window, int parts = 1, int measures = 3, const build::MeasureBody &body = build::wholeNote)
{
    QString text = build::scoreText(parts, measures, body);
    // Adds the program's own property element in front of the identification, which the generated
    // text lacks.
    text.replace(QStringLiteral("<identification>"),
                 QStringLiteral("<vorne-property><creation-program name=\"Kolvarine\" version=\"5.0.8\"/>"
                                "</vorne-property><identification>"));
    // The path is the same for each call, so a later test overwrites the piece of an earlier one.
    // Callers take the returned pointer as the original and compare it with the current score
    // after the import.
    window.openFile2(writeFile(QStringLiteral("a/b/piece.vtcx"), text));
    return window.curScore();
}

} // namespace

void TestUpdateFlows::commandLineUpdate_data()
{
    // An empty originalDirection opens the plain score. The count is the number the closing
    // message must report, and directions lists the texts expected in the copy's third measure, in
    // order.
    QTest::addColumn<QString>("originalDirection");
    QTest::addColumn<QString>("update");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("directions");
    // Even an update without differences is expected to open a copy; only the reported count is 0.
    QTest::newRow("same content") << QString() << build::scoreText(1, 3) << 0 << QStringList();
    QTest::newRow("third measure changed") << QString() << build::scoreText(1, 3, thirdMeasureChanged) << 1
                                           << QStringList();
    // A direction alone makes the measure differ, and the copy takes it.
    const QString forte = QStringLiteral("<dynamics><f/></dynamics>");
    const QString piano = QStringLiteral("<dynamics><p/></dynamics>");
    const QString ritardando = QStringLiteral("<words>rit.</words>");
    const auto directed = [](const QString &type) { return build::scoreText(1, 3, thirdMeasureDirected(type)); };
    QTest::newRow("same dynamic") << forte << directed(forte) << 0 << QStringList {"f"};
    QTest::newRow("dynamic added") << QString() << directed(forte) << 1 << QStringList {"f"};
    // The expected list holds the new text alone, so a copy that kept the old dynamic beside the
    // new one would fail here.
    QTest::newRow("dynamic changed") << forte << directed(piano) << 1 << QStringList {"p"};
    // The update has no direction where the open score has one; the copy has to lose it, and the
    // loss counts as one update.
    QTest::newRow("dynamic removed") << forte << build::scoreText(1, 3) << 1 << QStringList();
    QTest::newRow("words added") << QString() << directed(ritardando) << 1 << QStringList {"rit."};
    QTest::newRow("words changed") << ritardando << directed(QStringLiteral("<words>a tempo</words>")) << 1
                                   << QStringList {"a tempo"};
}

void TestUpdateFlows::commandLineUpdate()
{
    QFETCH(QString, originalDirection);
    QFETCH(QString, update);
    QFETCH(int, count);
    QFETCH(QStringList, directions);
    // Locals are destroyed in reverse order, so a prompter declared before the window is still
    // there while the window is torn down.
    ScriptedPrompter prompter;
    MainWindow window;
    Score *original = originalDirection.isEmpty() ? openPiece(window)
                                                  : openPiece(window, 1, 3, thirdMeasureDirected(originalDirection));
    QVERIFY(original);
    // Set in memory after opening and never saved, so the copy can show 1.5 only if it comes from
    // the open score and not from the file on disk. Measure 1 is the same in each update row, so
    // no row gives a reason to replace it.
    original->measures[1]->userScale = 1.5;
    const QString path = writeFile(QStringLiteral("in/piece.musicxml"), update);
    // The list is laid out like argv: program name, switch, then the file.
    window.handleCommandLine({QStringLiteral("kolvarine"), QStringLiteral("-U"), path});

    QCOMPARE(window.tabWidget->count(), 2);
    QCOMPARE(window.tabWidget->tabText(1), QStringLiteral("piece_update"));
    Score *copy = window.curScore();
    QVERIFY(copy != original);
    // Both files have the base name "piece", so it is the folder that tells them apart: a/b
    // belongs to the open score, in/ to the update.
    QCOMPARE(copy->getFilePath(), home(QStringLiteral("a/b/piece_update.vtcx")));
    QCOMPARE(window.windowTitle(), QStringLiteral("Kolvarine - ") + home(QStringLiteral("a/b/piece_update.vtcx")));
    QVERIFY(copy->modified);
    // The whole list is compared, so a second message would fail the test as well as a wrong
    // number.
    QCOMPARE(prompter.askedTexts(),
             QStringList({QStringLiteral("%1 elements (measures and/or title texts) were updated.").arg(count)}));
    QCOMPARE(prompter.asked[0].title, QStringLiteral("Kolvarine"));
    // The unchanged measure kept its adjustment; the original stays as it was.
    QCOMPARE(copy->measures[1]->userScale, 1.5);
    QCOMPARE(original->measures[1]->userScale, 1.5);
    // Checked before the loop below indexes part 0; QCOMPARE leaves the function when it fails.
    QCOMPARE(copy->measures[2]->meParts.size(), 1);
    QStringList texts;
    for (const Direction *direction : copy->measures[2]->meParts[0]->voices[0]->directions)
        texts.append(direction->text);
    QCOMPARE(texts, directions);
}

void TestUpdateFlows::commandLineRefusal_data()
{
    QTest::addColumn<QString>("update");
    QTest::addColumn<QString>("warning");
    // The message names the open score's count first: the piece has one part, the update two,
    // hence "1 vs 2".
    QTest::newRow("more parts") << build::scoreText(2, 3)
                                << "Can't Import Update: Numbers of parts are not the same: 1 vs 2.";
    // Well-formed XML with another root element, so the refusal is about the content and not about
    // a parse error.
    QTest::newRow("no score") << QStringLiteral("<?xml version=\"1.0\"?><opus/>")
                              << "The file holds no \"score-partwise\" element; it is no MusicXML score.";
}

void TestUpdateFlows::commandLineRefusal()
{
    QFETCH(QString, update);
    QFETCH(QString, warning);
    ScriptedPrompter prompter;
    MainWindow window;
    Score *original = openPiece(window);
    const QString path = writeFile(QStringLiteral("in/other.xml"), update);
    window.handleCommandLine({QStringLiteral("kolvarine"), QStringLiteral("-U"), path});
    // A refused update must leave no half-made tab behind, and the original has to stay the
    // current score.
    QCOMPARE(window.tabWidget->count(), 1);
    QCOMPARE(window.curScore(), original);
    QCOMPARE(prompter.askedTexts(), QStringList({warning}));
}

void TestUpdateFlows::commandLineWithoutScore()
{
    ScriptedPrompter prompter;
    MainWindow window;
    // The update itself is a complete score, which leaves the missing open score as the reason for
    // the message.
    const QString path = writeFile(QStringLiteral("in/piece.xml"), build::scoreText(1, 3));
    window.handleCommandLine({QStringLiteral("kolvarine"), QStringLiteral("-U"), path});
    QCOMPARE(window.tabWidget->count(), 0);
    QCOMPARE(prompter.askedTexts(), QStringList({QStringLiteral("No score is open!")}));
    QCOMPARE(prompter.asked[0].title, QStringLiteral("Kolvarine"));
}

void TestUpdateFlows::dialogUpdate_data()
{
    // The answers are handed out to the questions in the import, questions is how many must have
    // been asked, and merged tells whether a new tab is expected. The open piece has 1 part and 3
    // measures, so a row with other numbers provokes a question.
    QTest::addColumn<int>("parts");
    QTest::addColumn<int>("measures");
    QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("merged");
    using Answers = QList<QMessageBox::StandardButton>;
    QTest::newRow("same counts") << 1 << 3 << Answers() << 0 << true;
    QTest::newRow("both differ, Yes twice") << 2 << 4 << Answers({QMessageBox::Yes, QMessageBox::Yes}) << 2 << true;
    // The measures agree here, so the single question is the one about the parts. The next row
    // does the same for the measures and shows that Cancel stops the import just as No does.
    QTest::newRow("parts differ, No") << 2 << 3 << Answers({QMessageBox::No}) << 1 << false;
    QTest::newRow("measures differ, Cancel") << 1 << 4 << Answers({QMessageBox::Cancel}) << 1 << false;
}

void TestUpdateFlows::dialogUpdate()
{
    QFETCH(int, parts);
    QFETCH(int, measures);
    QFETCH(QList<QMessageBox::StandardButton>, answers);
    QFETCH(int, questions);
    QFETCH(bool, merged);
    ScriptedPrompter prompter;
    MainWindow window;
    Score *original = openPiece(window);
    // One adjustment sits on a measure and one on the page, so both kinds of carrying over are
    // covered.
    original->measures[2]->userBreakType = BreakLine;
    original->page->marginTop = 33;
    // The update's name shares nothing with the piece and has a second dot, yet the result must
    // still be called "piece_update".
    prompter.fileNames = {writeFile(QStringLiteral("in/song.v2.musicxml"), build::scoreText(parts, measures))};
    prompter.buttons = answers;
    window.importUpdateFile2();

    QCOMPARE(window.tabWidget->count(), merged ? 2 : 1);
    QStringList asked;
    for (const ScriptedPrompter::Asked &entry : std::as_const(prompter.asked)) {
        // The log also holds entries of other kinds, such as the file dialog, so the questions are
        // picked out before they are counted.
        if (entry.kind == QLatin1String("question"))
            asked.append(entry.text);
    }
    QCOMPARE(asked.size(), questions);
    // The parts are asked about before the measures, and each text gives the open score's number
    // first: 1 vs 2, then 3 vs 4.
    if (questions == 2) {
        QVERIFY(asked[0].startsWith(QStringLiteral("Number of parts are different! (1 vs 2) \n")));
        QVERIFY(asked[1].startsWith(QStringLiteral("Number of measures are different! (3 vs 4) \n")));
    }
    if (!merged) {
        QCOMPARE(window.curScore(), original);
        return;
    }
    Score *fresh = window.curScore();
    QCOMPARE(window.tabWidget->tabText(1), QStringLiteral("piece_update"));
    QCOMPARE(fresh->getFilePath(), home(QStringLiteral("a/b/piece_update.vtcx")));
    QCOMPARE(window.windowTitle(), QStringLiteral("Kolvarine - ") + home(QStringLiteral("a/b/piece_update.vtcx")));
    // The break was set on measure 2 and must sit on measure 2 of the new score, also in the row
    // where that score has 4 measures and a second part.
    QCOMPARE(fresh->measures[2]->userBreakType, BreakLine);
    QCOMPARE(fresh->page->marginTop, 33.0);
    QVERIFY(fresh->modified);
}

void TestUpdateFlows::dialogUpdateOfUnreadableFile()
{
    ScriptedPrompter prompter;
    MainWindow window;
    Score *original = openPiece(window);
    // The elements are never closed, so the XML cannot be parsed.
    prompter.fileNames = {writeFile(QStringLiteral("in/broken.musicxml"), QStringLiteral("<score-partwise><part-list>"))};
    window.importUpdateFile2();
    QCOMPARE(window.tabWidget->count(), 1);
    QCOMPARE(window.curScore(), original);
    // Two entries: the file dialog and one more after it. Only the first is pinned down in detail.
    QCOMPARE(prompter.asked.size(), 2);
    QCOMPARE(prompter.asked[0].kind, QStringLiteral("open"));
    QCOMPARE(prompter.asked[0].title, QStringLiteral("Kolvarine: Import MusicXML file"));
}

void TestUpdateFlows::museScoreUpdateWithoutScore()
{
    ScriptedPrompter prompter;
    MainWindow window;
    window.importUpdateFromMuseScore2();
    QCOMPARE(window.tabWidget->count(), 0);
    QCOMPARE(prompter.askedTexts(), QStringList({QStringLiteral("No score is open!")}));
}

// A score imported and never saved takes its update's name from the exchange file; the
// environment file of an earlier imitation plays no part.
void TestUpdateFlows::museScoreUpdateOfNeverSavedScore()
{
    ScriptedPrompter prompter;
    MainWindow window;
    // Importing gives the score no file path, which the check near the end confirms; the update
    // therefore cannot be named after it.
    QVERIFY(window.importXmlFile2(false, writeFile(QStringLiteral("c/piece.musicxml"), build::scoreText(1, 3))));
    Score *original = window.curScore();
    original->page->marginTop = 27;
    // The margins of 5 differ from the 27 set above, so a value taken from this file would show in
    // the margin check.
    writeFile(QStringLiteral("KolvarineEnv.xml"), QStringLiteral("<vorneltide-env><vorne-page><margin top=\"5\" "
                                                                 "left=\"5\" bottom=\"5\" right=\"5\"/>"
                                                                 "</vorne-page></vorneltide-env>"));
    writeFile(QStringLiteral("musescore_exported.musicxml"), build::scoreText(1, 3, thirdMeasureChanged));
    // Drops what the first import may have logged, so the last check sees the update's entries
    // alone.
    prompter.asked.clear();
    window.importUpdateFromMuseScore2();

    QCOMPARE(window.tabWidget->count(), 2);
    Score *fresh = window.curScore();
    QVERIFY(fresh != original);
    const QString updatePath = home(QStringLiteral("musescore_exported_update.vtcx"));
    QCOMPARE(window.tabWidget->tabText(1), QStringLiteral("musescore_exported_update"));
    QCOMPARE(fresh->getFilePath(), updatePath);
    QCOMPARE(window.windowTitle(), QStringLiteral("Kolvarine - ") + updatePath);
    // The new tab already has a path, but nothing is written there yet; the score is just marked
    // as modified.
    QVERIFY(!QFile::exists(updatePath));
    QVERIFY(!QFile::exists(home(QStringLiteral("KolvarineEnv.xml"))));
    QCOMPARE(fresh->page->marginTop, 27.0);
    QVERIFY(fresh->modified);
    QCOMPARE(original->getFilePath(), QString());
    // Both scores have 1 part and 3 measures, so no question about differing numbers may appear.
    QVERIFY(prompter.askedTexts().filter(QStringLiteral("different")).isEmpty());
}

QTEST_MAIN(TestUpdateFlows)
#include "tst_updateflows.moc"
