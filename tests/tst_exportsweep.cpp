#include "model/harmonic.h"
#include "model/stopped.h"
#include "model/upbow.h"

#include "io/notenamelyrics.h"
#include "model/notationstyle.h"
#include "scene/pagerender.h"
#include "sweepsupport.h"

#include <QDomDocument>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>

// Every file of the public MusicXML suite laid out and exported as SVG pages and as a PDF
// document, in one writing direction or the other by turns: every file is written whole and
// reads back, and the score is laid out for the screen again. Never a crash, hang or exit.
class TestExportSweep : public QObject
{
    Q_OBJECT
private slots:
    void exportEveryFile_data();
    void exportEveryFile();
    void noteNameLyricsOfEveryFile_data();
    void noteNameLyricsOfEveryFile();

private:
    ScriptedPrompter quiet;
};

void TestExportSweep::exportEveryFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("horizontal");
    const QStringList files = sweep::suiteFiles();
    if (files.isEmpty())
        QSKIP("The MusicXML test suite is not beside the clone.");
    for (int n = 0; n < files.size(); ++n)
        QTest::newRow(qPrintable(QFileInfo(files[n]).fileName())) << files[n] << (n % 2 == 0);
}

void TestExportSweep::exportEveryFile()
{
    QFETCH(QString, path);
    QFETCH(bool, horizontal);
    const std::unique_ptr<Score> score = sweep::readFile(path);
    if (!score)
        return;
    score->page->scoreHorizontalQ = horizontal;
    score->generateScore();

    QTemporaryDir folder(QDir::homePath() + QStringLiteral("/sweep-XXXXXX"));
    const QString svg = folder.filePath(QStringLiteral("out.svg"));
    const QStringList names = exportSvgFileNames(*score, svg);
    QVERIFY(score->exportSvgFile(svg));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), names.size());
    for (const QString &name : names) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QDomDocument document;
        QVERIFY2(document.setContent(&file), qPrintable(name));
        QCOMPARE(document.documentElement().tagName(), QStringLiteral("svg"));
    }

    const QString pdf = folder.filePath(QStringLiteral("out.pdf"));
    QVERIFY(score->exportPdfFile(pdf));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
    QVERIFY(score->page->drawBackgroundEnabled);
    QVERIFY(!score->cleanOutput);
}

void TestExportSweep::noteNameLyricsOfEveryFile_data()
{
    exportEveryFile_data();
}

namespace {

// A lyric line past any that the suite's files use: the note-name lyrics are the lines from it on.
constexpr int firstNameLine = 40;

// Every part's note names as lyrics, each switch on: each character the export writes is in the
// part's map or a blank (a part without a map writes blanks only, which read back as no text),
// and the lyric font draws it.
void checkNoteNameLyrics(Score &score, ExportMusicXMLMode mode, const QRawFont &font)
{
    const QString text = score.updateSaveXml(mode);
    QDomDocument document;
    QVERIFY(document.setContent(text));
    const QDomNodeList partElements = document.elementsByTagName(QStringLiteral("part"));
    // The writer takes the part elements in order; one past the part list has no part.
    for (int p = 0; p < std::min<qsizetype>(partElements.size(), score.parts.size()); ++p) {
        const Part *part = score.parts[p];
        const QStringList characters = staffNoteMap(part->notationstyle, part->noteFontName).values();
        const QDomNodeList lyrics = partElements.item(p).toElement().elementsByTagName(QStringLiteral("lyric"));
        for (int l = 0; l < lyrics.size(); ++l) {
            const QDomElement lyric = lyrics.item(l).toElement();
            if (lyric.attribute(QStringLiteral("number")).toInt() < firstNameLine)
                continue;
            const QString written = lyric.firstChildElement(QStringLiteral("text")).text();
            for (const QChar character : written) {
                if (character == QLatin1Char(' '))
                    continue;
                QVERIFY2(characters.contains(QString(character)), qPrintable(QString::number(character.unicode(), 16)));
                QVERIFY(font.glyphIndexesForString(QString(character)).value(0) != 0);
            }
        }
    }
}

} // namespace

// Each file in every notation style (a share of them under the sanitizers), the writing
// directions by turns, with every staff-note switch on, written with its note names as lyrics
// in both modes.
void TestExportSweep::noteNameLyricsOfEveryFile()
{
    QFETCH(QString, path);
    QFETCH(bool, horizontal);
    const QRawFont font(testDataPath(QStringLiteral("../../fonts/KolvarineStaff.ttf")), 20);
    QVERIFY(font.isValid());
    for (const int style : sweep::sweepStyles(path)) {
        const std::unique_ptr<Score> score = sweep::readFile(path);
        if (!score)
            return;
        score->page->scoreHorizontalQ = (style % 2 == 0) == horizontal;
        for (Part *part : std::as_const(score->parts)) {
            part->notationstyle = NotationStyle(style);
            for (bool Part::*flag : {&Part::staffNoteOutput, &Part::staffNoteTieStopOutput, &Part::staffNoteBeams,
                                     &Part::staffNoteOctaveInst, &Part::staffNoteBreathMark, &Part::staffNoteTremoloLine,
                                     &Part::staffNoteExtensionBarDot, &Part::staffNoteRestNote})
                part->*flag = true;
            part->staffNoteLyricStart = firstNameLine;
        }
        score->generateScore();
        for (const ExportMusicXMLMode mode : {ExportNoteNameLyrics, ExportNoteNameToOwnLyrics}) {
            checkNoteNameLyrics(*score, mode, font);
            if (QTest::currentTestFailed())
                return;
        }
    }
}

QTEST_MAIN(TestExportSweep)
#include "tst_exportsweep.moc"
