#include "sweepsupport.h"
#include "edit/stepstack.h"
#include "testsupport.h"

#include "io/scorefile.h"
#include "model/measure.h"
#include "model/page.h"
#include "score.h"
#include "shell/mainwindow.h"

#include <QAbstractButton>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {

const QString minimalScore = QStringLiteral("<score-partwise version=\"3.1\"><part-list/></score-partwise>");

QString home(const QString &relative)
{
    return QDir::homePath() + QLatin1Char('/') + relative;
}

void writeText(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A folder that is a plain file: nothing can be written below it, even by root.
QString blockedPath(const QString &name)
{
    writeText(home(QStringLiteral("blocked")), "no folder");
    return home(QStringLiteral("blocked/") + name);
}

// What a user wrote in the fixtures, by element: texts, copyright lines, fingerings and lyric
// fonts with all their attributes.
const QStringList keptTags = {"work-title", "creator",   "rights",    "lyric-font", "credit-words",
                              "part-name",  "part-abbreviation", "text", "fingering"};

QStringList keptData(const QString &text)
{
    QDomDocument document;
    if (!document.setContent(text))
        return {QStringLiteral("unreadable")};
    QStringList kept;
    for (const QString &tag : keptTags)
        kept += sweep::writtenElements(document, tag);
    return kept;
}

// While it lives, no file of the process grows past `bytes`: a write beyond fails in the system,
// after the bytes below the limit went to the file, as a write on a disk that fills up does.
// The failure is "File too large" (EFBIG) rather than "No space left on device"; no test
// needs a disk of its own or root for it. The signal that would end the process is ignored
// (initTestCase).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &kept);
        rlimit limit = kept;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &kept); }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    static QString reason() { return QString::fromLocal8Bit(std::strerror(EFBIG)); }

private:
    rlimit kept{};
};

// Every file below `folder` with its bytes, so that a failed write is seen to leave no
// temporary and to change no file.
QMap<QString, QByteArray> folderBytes(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, fileBytes(path));
    }
    return files;
}

} // namespace

class TestScoreFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void readFileSetsPathsOnly();
    void readFailureChangesNothing();
    void writeFileAndSaveAs();
    void writeFailureKeepsScoreAndPath();
    void autoSaveName_data();
    void autoSaveName();
    void autoSaveTakenNameMovesOn();
    void autoSaveFailureWarnsOnce();
    void fileDateIsTheSaveDate();
    void deleteRemovesOnlyOwnCopy();
    void keepsWhatWasWritten_data();
    void keepsWhatWasWritten();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void openingUnreadableFileSaysWhy_data();
    void openingUnreadableFileSaysWhy();
    void svgSheetsReplacedTogether();
    void exportLeavesScoreAsItWas_data();
    void exportLeavesScoreAsItWas();
};

void TestScoreFile::initTestCase()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

void TestScoreFile::init()
{
    QDir(home(QStringLiteral("kolvarine_autosave"))).removeRecursively();
    QFile::remove(home(QStringLiteral("kolvarine_autosave")));
    QFile::remove(home(QStringLiteral("blocked")));
}

void TestScoreFile::readFileSetsPathsOnly()
{
    const QString path = home(QStringLiteral("song.vtcx"));
    // Encoded in Latin-1 as its declaration says: the text is decoded by it.
    writeText(path, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><score-partwise>\xe9</score-partwise>");
    Score score(QString(), 0, false);
    score.musicXmlFilePath = QStringLiteral("/kept.musicxml");
    QVERIFY(score.readFile(path));
    QCOMPARE(score.filePath, path);
    QCOMPARE(score.musicXmlFilePath, QStringLiteral("/kept.musicxml"));
    QVERIFY(score.fileText.contains(QStringLiteral("\u00e9")));
    QVERIFY(!score.modified);
    QVERIFY(!score.modifiedAfterAutoSave);

    QVERIFY(score.readMusicXmlFile(path));
    QCOMPARE(score.musicXmlFilePath, path);
    QVERIFY(score.filePath.isEmpty());
    QVERIFY(!score.modifiedAfterAutoSave);
}

void TestScoreFile::readFailureChangesNothing()
{
    ScriptedPrompter prompter;
    Score score(QString(), 0, false);
    score.filePath = QStringLiteral("/old.vtcx");
    score.fileText = QStringLiteral("old");
    const QString missing = home(QStringLiteral("missing.vtcx"));
    QVERIFY(!score.readFile(missing));
    QVERIFY(!score.readMusicXmlFile(missing));
    QCOMPARE(score.filePath, QStringLiteral("/old.vtcx"));
    QCOMPARE(score.fileText, QStringLiteral("old"));
    QCOMPARE(prompter.asked.size(), 2);
    QCOMPARE(prompter.asked[0].title, QStringLiteral("Kolvarine"));
    QVERIFY(prompter.asked[0].text.startsWith(QStringLiteral("Can't read file (%1)!:\n").arg(missing)));

    // Bytes that are no text in the encoding they claim are refused the same way.
    const QString undecodable = home(QStringLiteral("undecodable.musicxml"));
    writeText(undecodable, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><score-partwise>\xe9</score-partwise>");
    QVERIFY(!score.readFile(undecodable));
    QVERIFY(!score.readMusicXmlFile(undecodable));
    QCOMPARE(score.filePath, QStringLiteral("/old.vtcx"));
    QVERIFY(score.musicXmlFilePath.isEmpty());
    QCOMPARE(score.fileText, QStringLiteral("old"));
    QCOMPARE(prompter.asked.size(), 4);
    QVERIFY2(prompter.asked[3].text.contains(QStringLiteral("not valid UTF-8")), qPrintable(prompter.asked[3].text));
}

void TestScoreFile::writeFileAndSaveAs()
{
    Score score(QString(), 0, false);
    score.domDocument.setContent(minimalScore);
    QVERIFY(!score.writeFile()); // no path yet: nothing written, nothing asked

    const QString path = home(QStringLiteral("saved/piece.vtcx"));
    QDir().mkpath(home(QStringLiteral("saved")));
    score.setScoreModified(true);
    QVERIFY(score.saveAs(path));
    QCOMPARE(score.filePath, path);
    QVERIFY(score.modified); // the caller clears it
    QCOMPARE(withoutSaveTime(readTextFile(path)), withoutSaveTime(score.updateSaveXml(ExportOwn)));

    QVERIFY(score.writeFile());
    QVERIFY(!score.modified);
    QVERIFY(score.modifiedAfterAutoSave);
    QCOMPARE(QDir(home(QStringLiteral("saved"))).entryList(QDir::Files), QStringList{QStringLiteral("piece.vtcx")});
}

void TestScoreFile::writeFailureKeepsScoreAndPath()
{
    ScriptedPrompter prompter;
    Score score(QString(), 0, false);
    score.domDocument.setContent(minimalScore);
    const QString kept = home(QStringLiteral("kept.vtcx"));
    QVERIFY(score.saveAs(kept));
    const QString blocked = blockedPath(QStringLiteral("piece.vtcx"));

    QVERIFY(!score.saveAs(blocked));
    QCOMPARE(score.filePath, kept);
    QCOMPARE(prompter.asked.size(), 1);
    QVERIFY(prompter.asked[0].text.startsWith(QStringLiteral("Can't write file (%1)!:\n").arg(blocked)));

    score.filePath = blocked;
    score.setScoreModified(true);
    QVERIFY(!score.writeFile());
    QVERIFY(score.modified);
    QCOMPARE(prompter.asked.size(), 2);
}

void TestScoreFile::autoSaveName_data()
{
    QTest::addColumn<QString>("filePath");
    QTest::addColumn<QString>("musicXmlPath");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");

    QTest::newRow("score file") << "/a/song.vtcx" << "" << 3 << "song_3_autosave.vtcx";
    QTest::newRow("cut at first dot") << "/a/a.b.vtcx" << "" << 2 << "a_2_autosave.vtcx";
    QTest::newRow("own copy elsewhere") << "/b/x_autosave.vtcx" << "" << 9 << "x_autosave.vtcx";
    QTest::newRow("imported") << "" << "/c/piece.musicxml" << 5 << "piece_5_autosave.vtcx";
    QTest::newRow("file path wins") << "/a/song.vtcx" << "/c/piece.musicxml" << 1 << "song_1_autosave.vtcx";
}

void TestScoreFile::autoSaveName()
{
    QFETCH(QString, filePath);
    QFETCH(QString, musicXmlPath);
    QFETCH(int, number);
    QFETCH(QString, expected);

    Score score(QString(), number, false);
    score.domDocument.setContent(minimalScore);
    score.filePath = filePath;
    score.musicXmlFilePath = musicXmlPath;
    const QString target = home(QStringLiteral("kolvarine_autosave/") + expected);
    QCOMPARE(autoSavePath(score), target);

    score.setScoreModified(true);
    score.autoSave();
    // The copy is the own save with a record of the file it stands for after the declaration.
    const QString copy = readTextFile(target);
    const QString record = QStringLiteral("<?kolvarine-autosave-of %1?>\n")
                               .arg(QUrl::fromLocalFile(filePath.isEmpty() ? musicXmlPath : filePath).toString());
    QVERIFY(copy.contains(record));
    QCOMPARE(withoutSaveTime(QString(copy).remove(record)), withoutSaveTime(score.updateSaveXml(ExportOwn)));
    QVERIFY(!score.modifiedAfterAutoSave);
    QCOMPARE(QDir(autoSaveFolder()).entryList(QDir::Files), QStringList{expected});

    // A further timeout without a change writes nothing.
    QFile::remove(target);
    score.autoSave();
    QVERIFY(!QFile::exists(target));
}

void TestScoreFile::autoSaveTakenNameMovesOn()
{
    const QString leftover = home(QStringLiteral("kolvarine_autosave/song_3_autosave.vtcx"));
    writeText(leftover, "earlier run");

    Score score(QString(), 3, false);
    score.domDocument.setContent(minimalScore);
    score.filePath = QStringLiteral("/a/song.vtcx");
    score.setScoreModified(true);
    score.autoSave();
    const QString own = home(QStringLiteral("kolvarine_autosave/song_4_autosave.vtcx"));
    QVERIFY(QFile::exists(own));
    QCOMPARE(readTextFile(leftover), QStringLiteral("earlier run"));

    // The path is fixed once written: the next copy replaces it, though it now exists.
    score.setScoreModified(true);
    score.autoSave();
    QCOMPARE(autoSavePath(score), own);
    QCOMPARE(QDir(autoSaveFolder()).entryList(QDir::Files).size(), 2);
}

void TestScoreFile::autoSaveFailureWarnsOnce()
{
    ScriptedPrompter prompter;
    writeText(home(QStringLiteral("kolvarine_autosave")), "a file, not a folder");
    Score score(QString(), 0, false);
    score.domDocument.setContent(minimalScore);
    score.filePath = QStringLiteral("/a/song.vtcx");
    score.setScoreModified(true);

    score.autoSave();
    score.autoSave();
    QCOMPARE(prompter.asked.size(), 1);
    QVERIFY(prompter.asked[0].text.startsWith(QStringLiteral("Can't write file (")));
    QVERIFY(score.modifiedAfterAutoSave);
    QVERIFY(score.logText.contains(QStringLiteral("Can't write file (")));

    QFile::remove(home(QStringLiteral("kolvarine_autosave")));
    score.autoSave();
    QVERIFY(!score.modifiedAfterAutoSave);
    QVERIFY(QFile::exists(home(QStringLiteral("kolvarine_autosave/song_0_autosave.vtcx"))));
    QCOMPARE(prompter.asked.size(), 1);
}

// File Property shows the date of the file on disk: an autosave copy carries the date of the
// score it copies, a failed save leaves it, and only a written save dates the score anew.
void TestScoreFile::fileDateIsTheSaveDate()
{
    ScriptedPrompter prompter;
    const QString earlier = QStringLiteral("2021/03/04 - 12:34:56");
    const QString path = home(QStringLiteral("dated.vtcx"));
    QVERIFY(QFile::copy(testDataPath(QStringLiteral("read-document.xml")), path));
    const auto score = std::make_unique<Score>(QString(), 0, false);
    QVERIFY(score->readFile(path));
    score->parseScoreXml(false, false);
    QCOMPARE(score->filePath, path);
    QCOMPARE(score->lastUpdateDateTime, earlier);
    const auto property = [&score] {
        ScriptedPrompter shown;
        score->scoreProperty();
        return shown.asked.value(0).text;
    };
    QVERIFY(property().endsWith(earlier));

    score->setScoreModified(true);
    score->autoSave();
    QVERIFY(!score->modifiedAfterAutoSave);
    QVERIFY(readTextFile(autoSavePath(*score)).contains(QStringLiteral("<last-update-date-time>%1<").arg(earlier)));
    QVERIFY(property().endsWith(earlier));

    QVERIFY(!score->saveAs(blockedPath(QStringLiteral("dated.vtcx"))));
    QCOMPARE(score->lastUpdateDateTime, earlier);

    QVERIFY(score->writeFile());
    QVERIFY(score->lastUpdateDateTime != earlier);
    QVERIFY(readTextFile(path).contains(QStringLiteral("<last-update-date-time>%1<").arg(score->lastUpdateDateTime)));
    QVERIFY(property().endsWith(score->lastUpdateDateTime));
}

void TestScoreFile::deleteRemovesOnlyOwnCopy()
{
    const QString leftover = home(QStringLiteral("kolvarine_autosave/piece_0_autosave.vtcx"));
    writeText(leftover, "earlier run");

    Score imported(QString(), 0, false);
    imported.domDocument.setContent(minimalScore);
    imported.musicXmlFilePath = QStringLiteral("/c/piece.musicxml");
    QVERIFY(!imported.deleteAutoSavedFile()); // nothing written yet: the leftover stays
    QVERIFY(QFile::exists(leftover));

    imported.setScoreModified(true);
    imported.autoSave();
    const QString own = home(QStringLiteral("kolvarine_autosave/piece_1_autosave.vtcx"));
    QVERIFY(QFile::exists(own));
    QVERIFY(imported.deleteAutoSavedFile());
    QVERIFY(!QFile::exists(own));
    QVERIFY(QFile::exists(leftover));
    QVERIFY(!imported.deleteAutoSavedFile());

    // A score opened from a copy in the autosave folder owns that copy.
    Score reopened(QString(), 7, false);
    QVERIFY(reopened.readFile(leftover));
    QCOMPARE(autoSavePath(reopened), leftover);
    QVERIFY(reopened.deleteAutoSavedFile());
    QVERIFY(!QFile::exists(leftover));
}

// An SVG export whose sheets do not all fit, as on a disk that fills part way: every sheet
// file keeps its old bytes, whichever sheets were written before, no temporary is left, and
// the user hears which sheet failed. Where they fit, all are replaced; where one cannot take
// its place after all were written, the user hears which were.
void TestScoreFile::svgSheetsReplacedTogether()
{
    ScriptedPrompter prompter;
    Score score(QStringLiteral("5.0.8"), 0, false);
    const QString fixture = testDataPath(QStringLiteral("scene-run.xml"));
    score.setXml(fixture, readTextFile(fixture));
    score.parseScoreXml(false, false);
    score.page->paperSize = 1;
    for (const int m : {1, 6})
        score.measures[m]->userBreakType = BreakPage;
    score.generateScore();
    const QString trial = home(QStringLiteral("svg-trial"));
    QDir(trial).removeRecursively();
    QDir().mkpath(trial);
    QVERIFY(score.exportSvgFile(trial + QStringLiteral("/out.svg")));
    const QStringList names = QDir(trial).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    QCOMPARE(names, (QStringList {"out_p001.svg", "out_p002.svg", "out_p003.svg"}));
    // The limit lets the first sheets through and stops the first one larger than them.
    qint64 limit = 0;
    QString failing;
    for (const QString &name : names) {
        const qint64 size = QFileInfo(trial + QLatin1Char('/') + name).size();
        if (limit > 0 && size > limit) {
            failing = name;
            break;
        }
        limit = std::max(limit, size);
    }
    QVERIFY2(!failing.isEmpty() && failing != names.first(), "no later sheet is larger than the first");

    const QString folder = home(QStringLiteral("svg-sheets"));
    QDir(folder).removeRecursively();
    for (const QString &name : names)
        writeText(folder + QLatin1Char('/') + name, "the sheet as it was before\n");
    const QMap<QString, QByteArray> before = folderBytes(folder);
    prompter.buttons = {QMessageBox::Yes}; // replace the sheet files
    {
        const FileSizeLimit cut(static_cast<rlim_t>(limit));
        QVERIFY(!score.exportSvgFile(folder + QStringLiteral("/out.svg")));
    }
    QCOMPARE(folderBytes(folder), before);
    QCOMPARE(prompter.asked.last().text, QStringLiteral("Can't write file (%1)!:\n%2.")
                                             .arg(folder + QLatin1Char('/') + failing, FileSizeLimit::reason()));

    prompter.buttons = {QMessageBox::Yes};
    QVERIFY(score.exportSvgFile(folder + QStringLiteral("/out.svg")));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), names);
    for (const QString &name : names)
        QCOMPARE(fileBytes(folder + QLatin1Char('/') + name), fileBytes(trial + QLatin1Char('/') + name));

    // A sheet that cannot take its file's place, where a folder stands: the user hears which
    // files the export replaced before it, and no temporary is left.
    const QString blocked = folder + QStringLiteral("/out_p002.svg");
    QFile::remove(blocked);
    writeText(blocked + QStringLiteral("/inside"), "a folder's file\n");
    for (const QString &name : {names[0], names[2]})
        writeText(folder + QLatin1Char('/') + name, "the sheet as it was before\n");
    prompter.buttons = {QMessageBox::Yes};
    QVERIFY(!score.exportSvgFile(folder + QStringLiteral("/out.svg")));
    const QString first = folder + QLatin1Char('/') + names[0];
    QVERIFY2(prompter.asked.last().text.startsWith(QStringLiteral("Can't write file (%1)!:\n").arg(blocked)),
             qPrintable(prompter.asked.last().text));
    QVERIFY2(prompter.asked.last().text.endsWith(QStringLiteral("\nThese files of the export were replaced before it:\n")
                                                 + first),
             qPrintable(prompter.asked.last().text));
    QCOMPARE(fileBytes(first), fileBytes(trial + QLatin1Char('/') + names[0]));
    QCOMPARE(fileBytes(folder + QLatin1Char('/') + names[2]), QByteArray("the sheet as it was before\n"));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), (QStringList {names[0], names[2]}));
}

void TestScoreFile::exportLeavesScoreAsItWas_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("clean MusicXML export") << "clean";
    QTest::newRow("MusicXML export with note names") << "lyrics";
    QTest::newRow("clean export to MuseScore") << "to MuseScore";
    QTest::newRow("export to MuseScore with note names") << "lyrics to MuseScore";
}

// An export changes nothing the user made: an unchanged score stays unchanged, closing it asks
// nothing, and no autosave copy is written for it.
void TestScoreFile::exportLeavesScoreAsItWas()
{
    QFETCH(QString, kind);
    const QString scorePath = home(QStringLiteral("exports/piece.vtcx"));
    QDir(home(QStringLiteral("exports"))).removeRecursively();
    writeText(scorePath, fileBytes(testDataPath(QStringLiteral("shell-song.vtcx"))));
    ScriptedPrompter prompter;
    MainWindow window;
    window.openFile2(scorePath);
    Score *score = window.curScore();
    QVERIFY(score);
    QVERIFY(!score->modified);

    const QString target = home(QStringLiteral("exports/out.musicxml"));
    prompter.fileNames = {target};
    prompter.buttons = {QMessageBox::Ok}; // the part dialog's output settings
    if (kind == QLatin1String("clean"))
        window.exportMusicXMLFileClean();
    else if (kind == QLatin1String("lyrics"))
        window.exportMusicXMLWithLyrics();
    else if (kind == QLatin1String("to MuseScore"))
        window.exportToMuseScoreClean();
    else
        window.exportMusicXMLWithLyricsToMS();
    QVERIFY2(score->logText.contains(QStringLiteral("completed")), qPrintable(score->logText));

    QVERIFY(!score->modified);
    QVERIFY(!score->modifiedAfterAutoSave);
    score->autoSave();
    QVERIFY(!QDir(autoSaveFolder()).exists() || QDir(autoSaveFolder()).isEmpty());
    prompter.asked.clear();
    window.closeFile();
    QCOMPARE(prompter.askedTexts(), QStringList());
    QCOMPARE(window.tabWidget->count(), 0);
}

QTEST_MAIN(TestScoreFile)
#include "tst_scorefile.moc"

void TestScoreFile::keepsWhatWasWritten_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("sample");
    QTest::newRow("Latin-1") << "kept-latin1.xml" << QStringLiteral("Fl\u00fbte traversi\u00e8re");
    QTest::newRow("UTF-16") << "kept-utf16.xml" << QStringLiteral("Shakuhachi \u5c3a\u516b");
    QTest::newRow("fingerings") << "kept-fingerings.xml" << QStringLiteral("Koto");
}

// Imported, saved, reopened and saved again, then exported clean: every written file is
// UTF-8 and says so, holds what the user wrote, and the two saves are the same bytes.
void TestScoreFile::keepsWhatWasWritten()
{
    QFETCH(QString, fixture);
    QFETCH(QString, sample);
    ScriptedPrompter prompter;
    Score imported(QString(), 0, false);
    QVERIFY(imported.readMusicXmlFile(testDataPath(fixture)));
    const QStringList expected = keptData(imported.fileText);
    imported.parseScoreXml(false, false);
    QVERIFY(!imported.readFailed());
    QVERIFY(expected.join(QLatin1Char('|')).contains(sample));

    const QString first = home(QStringLiteral("first.vtcx"));
    QVERIFY(imported.saveAs(first));
    Score reopened(QString(), 0, false);
    QVERIFY(reopened.readFile(first));
    reopened.parseScoreXml(false, false);
    QVERIFY(!reopened.readFailed());
    const QString second = home(QStringLiteral("second.vtcx"));
    QVERIFY(reopened.saveAs(second));
    const QString clean = home(QStringLiteral("clean.musicxml"));
    QVERIFY(reopened.exportMusicXMLFile(clean, ExportClean));

    QCOMPARE(withoutSaveTime(QString::fromUtf8(fileBytes(second))), withoutSaveTime(QString::fromUtf8(fileBytes(first))));
    for (const QString &path : {first, second, clean}) {
        const QByteArray bytes = fileBytes(path);
        QVERIFY2(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\""), qPrintable(path));
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString text = utf8.decode(bytes);
        QVERIFY2(!utf8.hasError(), qPrintable(path));
        QCOMPARE(keptData(text), expected);
    }
    QVERIFY(prompter.asked.isEmpty());

    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty()
        || !QFileInfo::exists(sweep::schemaFolder() + QStringLiteral("/musicxml.xsd")))
        QSKIP("xmllint or the MusicXML schema is not at hand.");
    QCOMPARE(sweep::validFiles({clean}), QSet<QString>{clean});
}

void TestScoreFile::failedWriteKeepsOldFile_data()
{
    // What the user does, and the file that the write would replace (below the home folder).
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("target");
    QTest::newRow("save") << "save" << "work/piece.vtcx";
    QTest::newRow("save as") << "save as" << "work/other.vtcx";
    QTest::newRow("autosave") << "autosave" << "the copy written before";
    QTest::newRow("clean MusicXML export") << "clean" << "work/out.musicxml";
    QTest::newRow("MusicXML export with note names") << "lyrics" << "work/out.musicxml";
    QTest::newRow("MusicXML export to MuseScore") << "to MuseScore" << "kolvarine_exported.musicxml";
    QTest::newRow("SVG export") << "svg" << "work/out_p001.svg";
    QTest::newRow("PDF export") << "pdf" << "work/out.pdf";
    QTest::newRow("environment file") << "environment" << "KolvarineEnv.xml";
    QTest::newRow("plug-in files") << "plug-ins"
                                   << "Documents/MuseScore3/Plugins/Kolvarine/ExportMusicXMLtoKolvarine.qml";
}

// A write that fails part way, as on a full disk: the user is told the system's reason, the
// file that was there keeps its bytes, no temporary is left, and the score stays changed,
// under its name and not counted as saved or autosaved.
void TestScoreFile::failedWriteKeepsOldFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, target);
    if (kind != QLatin1String("autosave"))
        target = home(target);
    const QString scorePath = home(QStringLiteral("work/piece.vtcx"));
    QDir(home(QStringLiteral("work"))).removeRecursively();
    QFile::remove(home(QStringLiteral("KolvarineEnv.xml")));
    QFile::remove(home(QStringLiteral("kolvarine_exported.musicxml")));
    QDir(home(QStringLiteral("Documents"))).removeRecursively();
    writeText(scorePath, fileBytes(testDataPath(QStringLiteral("shell-song.vtcx"))));

    ScriptedPrompter prompter;
    MainWindow window;
    window.openFile2(scorePath);
    Score *score = window.curScore();
    QVERIFY(score);
    // An edit of the user's: a measure scaled, then every size reset.
    const auto edit = [score] {
        score->measures[0]->userScale = 1.1;
        score->resetSizeMeasures();
    };
    edit();
    if (kind == QLatin1String("autosave")) {
        score->autoSave();
        QVERIFY(!score->modifiedAfterAutoSave);
        target = autoSavePath(*score);
        edit();
    }
    if (kind == QLatin1String("plug-ins")) {
        // The plug-ins as an earlier run generated them.
        QDir().mkpath(QFileInfo(target).absolutePath());
        prompter.onDialog = [](QDialog *dialog) {
            dialog->findChild<QAbstractButton *>(QStringLiteral("pushButtonTry"))->click();
            dialog->reject();
        };
        window.generateMuseScorePlugin();
    } else if (kind != QLatin1String("save") && kind != QLatin1String("autosave")) {
        writeText(target, "the file as it was before\n");
    }
    QVERIFY(QFile::exists(target));
    const QMap<QString, QByteArray> before = folderBytes(QDir::homePath());
    const QString tabText = window.tabWidget->tabText(0);
    prompter.asked.clear();
    prompter.dialogs.clear();
    score->logText.clear();

    {
        const FileSizeLimit limit(128);
        if (kind == QLatin1String("save")) {
            window.saveFile();
        } else if (kind == QLatin1String("save as")) {
            prompter.fileNames = {target};
            window.saveAs();
        } else if (kind == QLatin1String("autosave")) {
            score->autoSave();
        } else if (kind == QLatin1String("clean")) {
            prompter.fileNames = {target};
            window.exportMusicXMLFileClean();
        } else if (kind == QLatin1String("lyrics")) {
            prompter.buttons = {QMessageBox::Ok};
            prompter.fileNames = {target};
            window.exportMusicXMLWithLyrics();
        } else if (kind == QLatin1String("to MuseScore")) {
            window.exportToMuseScoreClean();
        } else if (kind == QLatin1String("svg")) {
            prompter.buttons = {QMessageBox::Yes}; // replace the page file
            prompter.fileNames = {home(QStringLiteral("work/out.svg"))};
            window.exportSvgFile();
        } else if (kind == QLatin1String("pdf")) {
            prompter.fileNames = {target};
            window.exportPdfFile();
        } else if (kind == QLatin1String("environment")) {
            QVERIFY(!window.importXmlFile2(true, testDataPath(QStringLiteral("musescore-exchange.musicxml"))));
        } else if (kind == QLatin1String("plug-ins")) {
            window.generateMuseScorePlugin();
        }
    }

    const QString message = QStringLiteral("Can't write file (%1)!:\n%2.").arg(target, FileSizeLimit::reason());
    QVERIFY2(prompter.askedTexts().contains(message), qPrintable(prompter.askedTexts().join(QLatin1String(" | "))));
    QCOMPARE(prompter.asked.last().text, message);
    QCOMPARE(folderBytes(QDir::homePath()), before);
    QCOMPARE(window.tabWidget->count(), 1);
    QCOMPARE(window.curScore(), score);
    QCOMPARE(window.tabWidget->tabText(0), tabText);
    QCOMPARE(score->getFilePath(), scorePath);
    QVERIFY(score->modifiedAfterAutoSave);
    QVERIFY(!score->undoStack->isClean());
    QVERIFY2(!score->logText.contains(QStringLiteral("completed")), qPrintable(score->logText));
}

void TestScoreFile::openingUnreadableFileSaysWhy_data()
{
    // The saved bytes kept, cut to their first `length` (a negative length leaves that many out
    // at the end), or replaced by `bytes` when it is given.
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << 0 << QByteArray("") << "The file is empty; it holds no MusicXML score.";
    QTest::newRow("blanks") << 0 << QByteArray(" \n\t\n") << "The file is empty; it holds no MusicXML score.";
    const QString malformed = QStringLiteral("The file is not well-formed XML (line ");
    QTest::newRow("cut in the declaration") << 20 << QByteArray() << malformed + "1, ";
    QTest::newRow("cut before the root") << 39 << QByteArray() << malformed;
    QTest::newRow("cut in the root's tag") << 50 << QByteArray() << malformed + "2, ";
    QTest::newRow("cut at 4096 bytes") << 4096 << QByteArray() << malformed;
    QTest::newRow("cut before the root's end") << -20 << QByteArray() << malformed;
    QTest::newRow("another document") << 0 << QByteArray("<?xml version=\"1.0\"?><opus/>")
                                      << "The file holds no \"score-partwise\" element; it is no MusicXML score.";
}

// An empty, cut or foreign score file opens no tab, and the user is told what is wrong with it,
// in the words an import of such a file uses.
void TestScoreFile::openingUnreadableFileSaysWhy()
{
    QFETCH(int, length);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    ScriptedPrompter prompter;
    MainWindow window;
    const QString path = home(QStringLiteral("unreadable/piece.vtcx"));
    if (bytes.isNull()) {
        Score score(QString(), 0, false);
        QVERIFY(score.readFile(testDataPath(QStringLiteral("shell-song.vtcx"))));
        score.parseScoreXml(false, false);
        const QByteArray whole = score.updateSaveXml(ExportOwn).toUtf8();
        QVERIFY(whole.size() > 4096);
        bytes = length < 0 ? whole.chopped(-length) : whole.left(length);
    }
    writeText(path, bytes);
    window.openFile2(path);
    QCOMPARE(window.tabWidget->count(), 0);
    QCOMPARE(prompter.asked.size(), 1);
    QCOMPARE(prompter.asked[0].title, QStringLiteral("Kolvarine"));
    QVERIFY2(prompter.asked[0].text.startsWith(expected), qPrintable(prompter.asked[0].text));
}
