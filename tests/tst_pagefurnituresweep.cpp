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
// rehearsal mark of a line's start touches the page area's frame; every item, however thin,
// stays on its paper, and every mark read as text inside its page's frame. A long generated
// score shows the frames of many later pages, in both writing directions. Each check examines
// at least its floor of items for the pages drawn, and over the whole run each examines some.
class TstPageFurnitureSweep : public QObject
{
    Q_OBJECT

private slots:
    void furnitureClear_data();
    void furnitureClear();
    void cleanupTestCase();

private:
    QMap<QString, int> totals;
    // The items each check examined, and the pages drawn, over every row run.
    QMap<QString, int> examined;
    int pages = 0;
    int rows = 0;
};

namespace {

// The checks of the page's furniture and of what a reader sees at its edges, with their floors
// of items for each page: a page holds at least its header's check, items on its paper.
const QList<collisions::Check> &furnitureChecks()
{
    static const QList<collisions::Check> checks {
        {"credits", collisions::findCreditFaults},
        {"part names", collisions::findPartNameFaults},
        {"header", collisions::findHeaderFaults},
        {"measure numbers at the frame", collisions::findMeasureNumbersOverFrame},
        {"measure numbers clear of the bracket", collisions::findMeasureNumbersOverStageBracket, 1.0,
         collisions::bracketedLineNumbers},
        {"line starts at the frame", collisions::findLineStartGlyphsOverFrame},
        collisions::readerChecks()[0],
        collisions::readerChecks()[1],
    };
    return checks;
}

// The faults of the score read from `path`, its parts in `style`, lyrics shown, its names
// everywhere when `names`; the items each check examined added to `examined`, the pages drawn
// to `pages`.
QStringList furnitureFaults(const QString &path, bool horizontal, NotationStyle style, bool names,
                            QMap<QString, int> &examined, int &pages)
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
    pages += collisions::pagesDrawn(*score);
    return collisions::runChecks(*score, furnitureChecks(), &examined);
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
    ++rows;
    QStringList found;
    // Totals by direction, style and kind: without measures and texts.
    static const QRegularExpression details(QStringLiteral(" \\d+| \"[^\"]*\""));
    for (const bool names : {false, true}) {
        for (const bool horizontal : {true, false}) {
            for (const NotationStyle style : {StaffNotation, TozanTrad, KotoIkuta}) {
                const QString where = QStringLiteral("%1 %2%3: ")
                                          .arg(QLatin1String(horizontal ? "horizontal" : "vertical"))
                                          .arg(int(style))
                                          .arg(QLatin1String(names ? " names" : ""));
                for (const QString &fault : furnitureFaults(path, horizontal, style, names, examined, pages)) {
                    found.append(where + fault);
                    ++totals[where + QString(fault).remove(details)];
                }
            }
        }
    }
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
    // A run over many files meets items of every check: one in fifty pages at least.
    for (const collisions::Check &check : furnitureChecks()) {
        const int seen = examined.value(QLatin1String(check.name));
        qInfo().noquote() << seen << "items examined by" << check.name << "on" << pages << "pages";
        if (rows >= 20)
            QVERIFY2(seen * 50 >= pages, check.name);
    }
}

QTEST_MAIN(TstPageFurnitureSweep)
#include "tst_pagefurnituresweep.moc"
