// The exchange with real MuseScore 3: the generated plug-ins run by mscore3 (its Plugins menu
// stands in as "mscore3 -p PLUGIN FILE"), and the files they pass compared note by note.

#include "model/part.h"
#include "musescore.h"
#include "score.h"
#include "shell/dialogmsplugin.h"
#include "shell/mainwindow.h"
#include "testsupport.h"

#include <QPushButton>
#include <QTest>

namespace {

QString home(const QString &name)
{
    return QDir::homePath() + QLatin1Char('/') + name;
}

QString pluginFolder()
{
    return home(QStringLiteral("Documents/MuseScore3/Plugins"));
}

QString fixture()
{
    return testDataPath(QStringLiteral("musescore-exchange.musicxml"));
}

// The plug-ins generated as the user makes them: the Tools entry, then Try.
void generatePlugins()
{
    QDir().mkpath(pluginFolder());
    ScriptedPrompter prompter;
    MainWindow window;
    prompter.onDialog = [](QDialog *dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonTry")), Qt::LeftButton);
        dialog->reject();
    };
    window.findChild<QAction *>(QStringLiteral("actionGenerateMuseScorePlugins"))->trigger();
}

// Runs the generated import plug-in inside MuseScore, opened on `file`: a harness plug-in
// makes it a component, emits its run signal and writes the score it opened to `written`.
int runImportPlugin(const QString &file, const QString &written)
{
    const QString harness = home(QStringLiteral("harness.qml"));
    QFile out(harness);
    if (!out.open(QIODevice::WriteOnly))
        return -1;
    out.write(QStringLiteral("import QtQuick 2.1\nimport MuseScore 3.0\n\nMuseScore {\n"
                             "    menuPath: \"Plugins.Harness\"\n    version: \"3.0\"\n    requiresScore: false\n"
                             "    onRun: {\n"
                             "        var plugin = Qt.createComponent(\"file://%1\").createObject(null);\n"
                             "        var before = scores.length;\n"
                             "        plugin.run();\n"
                             "        if (scores.length > before)\n"
                             "            writeScore(scores[scores.length - 1], \"%2\", \"musicxml\");\n"
                             "        Qt.quit();\n    }\n}\n")
                  .arg(pluginFolder() + QStringLiteral("/Kolvarine/ImportMusicXMLfromKolvarine.qml"), written)
                  .toUtf8());
    out.close();
    return musescore::run({QStringLiteral("-p"), harness, file}, QDir::homePath());
}

} // namespace

class TestMuseScore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void exportPluginToNewScore();
    void importPluginOpensExport_data();
    void importPluginOpensExport();
};

void TestMuseScore::initTestCase()
{
    if (musescore::program().isEmpty()) {
        if (musescore::required())
            QFAIL("mscore3 is required (KOLVARINE_REQUIRE_MUSESCORE=1) but not found");
        QSKIP("mscore3 (Debian's musescore3) is not installed");
    }
    generatePlugins();
    QVERIFY(QFile::exists(pluginFolder() + QStringLiteral("/Kolvarine/ExportMusicXMLtoKolvarine.qml")));
}

// MuseScore, with the fixture open, runs the export plug-in; the program's import from
// MuseScore reads what it wrote, without the note on an untested creator.
void TestMuseScore::exportPluginToNewScore()
{
    const QString exchange = home(QStringLiteral("musescore_exported.musicxml"));
    QFile::remove(exchange);
    const QString plugin = pluginFolder() + QStringLiteral("/Kolvarine/ExportMusicXMLtoKolvarine.qml");
    QCOMPARE(musescore::run({QStringLiteral("-p"), plugin, fixture()}, QDir::homePath()), 0);
    QVERIFY(QFile::exists(exchange));
    QCOMPARE(musescore::noteLines(exchange), musescore::noteLines(fixture()));

    ScriptedPrompter prompter;
    MainWindow window;
    QVERIFY(window.importXmlFile2(false, exchange));
    QCOMPARE(prompter.askedTexts(), QStringList());
    Score *score = window.curScore();
    QCOMPARE(score->parts.size(), 2);
    // What the program read of MuseScore's file, written out again clean.
    const QString again = home(QStringLiteral("read-back.musicxml"));
    QVERIFY(score->exportMusicXMLFile(again, ExportClean));
    QCOMPARE(musescore::noteLines(again), musescore::noteLines(fixture()));
}

void TestMuseScore::importPluginOpensExport_data()
{
    QTest::addColumn<QString>("flow");
    QTest::newRow("clean") << "exportToMuseScoreClean";
    QTest::newRow("note names") << "exportMusicXMLWithLyricsToMS";
}

// The program exports to MuseScore; MuseScore, running the import plug-in, opens that file
// and writes back the same notes, and in the note-name mode the same name lyrics.
void TestMuseScore::importPluginOpensExport()
{
    QFETCH(QString, flow);
    const bool names = flow.contains(QLatin1String("Lyrics"));
    ScriptedPrompter prompter;
    MainWindow window;
    QVERIFY(window.importXmlFile2(false, fixture()));
    // Note names in a traditional notation; the second part's output switched off.
    Score *score = window.curScore();
    for (Part *part : std::as_const(score->parts))
        part->notationstyle = TozanTrad;
    score->parts[1]->staffNoteOutput = false;
    score->generateScore();
    prompter.buttons = {QMessageBox::Ok};
    QVERIFY(QMetaObject::invokeMethod(&window, flow.toLatin1().constData()));
    const QString exchange = home(QStringLiteral("kolvarine_exported.musicxml"));
    const QStringList exported = musescore::noteLines(exchange, true);
    QCOMPARE(musescore::noteLines(exchange), musescore::noteLines(fixture()));
    const QStringList named = exported.filter(QRegularExpression(QStringLiteral("lyrics\\[1:.+\\]$")));
    QCOMPARE(named.isEmpty(), !names);
    QCOMPARE(named.filter(QStringLiteral("part 1 ")), QStringList());

    const QString written = home(QStringLiteral("opened-%1").arg(flow));
    QCOMPARE(runImportPlugin(fixture(), written), 0);
    const QString back = written + QStringLiteral(".musicxml");
    QCOMPARE(musescore::noteLines(back), musescore::noteLines(fixture()));
    QCOMPARE(musescore::chordLyrics(exported, true).isEmpty(), !names);
    // MuseScore writes no lyric on a rest.
    QCOMPARE(musescore::chordLyrics(musescore::noteLines(back, true), false),
             musescore::chordLyrics(exported, true));
}

QTEST_MAIN(TestMuseScore)
#include "tst_musescore.moc"
