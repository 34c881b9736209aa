#include "collisions.h"
#include "generate.h"
#include "model/page.h"
#include "model/part.h"
#include "sweepsupport.h"
#include "testsupport.h"

#include <QTest>

// Every suite file and the fixtures with credits, many parts or names of several lines, in
// staff notation, a shakuhachi and a koto style, in both writing directions, with the names as
// the page shows them by default and with full names first and abbreviations on every later
// line: no credit lies over the music, another credit or a text of the page, the header keeps
// within its share of the page beside a system, no part name lies off the paper, over a staff
// line, a note or another part's name, and no measure number, clef, key or time signature or
// rehearsal mark of a line's start touches the page area's frame. A long generated score
// shows the frames of many later pages, in both writing directions.
class TstPageFurnitureSweep : public QObject
{
    Q_OBJECT

private slots:
    void furnitureClear_data();
    void furnitureClear();
    void cleanupTestCase();

private:
    QMap<QString, int> totals;
};

namespace {

// The faults of the score read from `path`, its parts in `style`, lyrics shown, its names
// everywhere when `names`.
QStringList furnitureFaults(const QString &path, bool horizontal, NotationStyle style, bool names)
{
    std::unique_ptr<Score> score;
    if (path.isEmpty()) {
        score = std::make_unique<Score>(sweep::version, 0, false);
        score->fileText = generateBenchScore(140, 2);
        score->parseScoreXml(false, false);
    } else {
        score = sweep::readFile(path);
    }
    if (!score || score->readFailed())
        return {QStringLiteral("unreadable")};
    for (Part *part : std::as_const(score->parts)) {
        part->notationstyle = style;
        part->lyricsOutput = true;
    }
    score->page->scoreHorizontalQ = horizontal;
    score->page->displayPartFullName = names;
    score->page->displayPartAbbrName1st = !names;
    score->generateScore();
    return collisions::findCreditFaults(*score) + collisions::findPartNameFaults(*score)
        + collisions::findHeaderFaults(*score) + collisions::findMeasureNumbersOverFrame(*score)
        + collisions::findLineStartGlyphsOverFrame(*score);
}

} // namespace

void TstPageFurnitureSweep::furnitureClear_data()
{
    QTest::addColumn<QString>("path");
    for (const char *name : {"song-credits.xml", "credit-lines.xml", "credit-deep.xml", "credit-sizes.xml",
                             "lied-verses.xml", "three-parts.xml", "scene-run.xml", "one-part.xml", "kinko-lines.musicxml",
                             "bunka-strings.musicxml", "write-score.xml", "orchestra-22.xml", "song-four-voices.xml",
                             "names-linebroken.xml"})
        QTest::newRow(name) << testDataPath(QLatin1String(name));
    // An empty path stands for the benchmark's long score of a shakuhachi and a koto part.
    QTest::newRow("generated long score") << QString();
    for (const QString &path : sweep::suiteFiles())
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
}

void TstPageFurnitureSweep::furnitureClear()
{
    QFETCH(QString, path);
    ScriptedPrompter prompter;
    QStringList found;
    for (const bool names : {false, true}) {
        for (const bool horizontal : {true, false}) {
            for (const NotationStyle style : {StaffNotation, TozanTrad, KotoIkuta}) {
                const QString where = QStringLiteral("%1 %2%3: ")
                                          .arg(QLatin1String(horizontal ? "horizontal" : "vertical"))
                                          .arg(int(style))
                                          .arg(QLatin1String(names ? " names" : ""));
                for (const QString &fault : furnitureFaults(path, horizontal, style, names))
                    found.append(where + fault);
            }
        }
    }
    // Totals by kind: without style, measures and texts.
    static const QRegularExpression details(QStringLiteral(" \\d+| \"[^\"]*\""));
    for (const QString &fault : std::as_const(found))
        ++totals[QString(fault).remove(details)];
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 faults: ").arg(found.size()) + found.mid(0, 12).join(QLatin1String("; "))));
}

void TstPageFurnitureSweep::cleanupTestCase()
{
    int all = 0;
    for (auto it = totals.cbegin(); it != totals.cend(); ++it) {
        qInfo().noquote() << it.value() << it.key();
        all += it.value();
    }
    qInfo().noquote() << all << "in all";
}

QTEST_MAIN(TstPageFurnitureSweep)
#include "tst_pagefurnituresweep.moc"
