#include "layoutrun.h"
#include "model/direction.h"
#include "scene/pagerender.h"
#include "testsupport.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Scores read from small files and laid out in the regeneration's order: the pages that
// breaks make, and a joined rest run that the next regeneration reads again.
class TstLayoutFixtures : public QObject
{
    Q_OBJECT

private slots:
    void pageCounts_data();
    void pageCounts();
    void joinedRunReadAgain();
    void scenePagesAndPdf_data();
    void scenePagesAndPdf();
};

namespace {

void readFixture(Score &score, const QString &name)
{
    score.fileText = readTextFile(testDataPath(name));
    score.parseScoreXml(false, false);
    QVERIFY2(!score.readFailed(), qPrintable(score.readError));
}

bool onPage(const Score &score, const Measure *measure, int page)
{
    const QRectF area = score.page->pageArea.translated(score.page->pageOriginOf(page));
    return area.contains(measure->measureRect.center());
}

int wedges(const Score &score)
{
    int count = 0;
    for (const Measure *measure : score.measures) {
        for (const MePart *mePart : measure->meParts) {
            for (const Voice *voice : mePart->voices) {
                if (!voice)
                    continue;
                for (const Direction *direction : voice->directions)
                    count += direction->directionType == DirectionWedgeCrescendo
                        || direction->directionType == DirectionWedgeStop;
            }
        }
    }
    return count;
}

// Pages of a PDF file, counted by their page objects.
int pdfPages(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString content = QString::fromLatin1(file.readAll());
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    return int(content.count(page));
}

} // namespace

void TstLayoutFixtures::pageCounts_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("automatic");
    for (bool horizontal : {true, false}) {
        for (bool automatic : {true, false}) {
            const QString name = QStringLiteral("%1, %2").arg(horizontal ? "horizontal" : "vertical",
                                                              automatic ? "automatic lines" : "fixed lines");
            QTest::newRow(qPrintable(name)) << horizontal << automatic;
        }
    }
}

void TstLayoutFixtures::pageCounts()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, automatic);
    ScriptedPrompter prompter;
    Score score(QStringLiteral("1.0.0"), 0, false);
    readFixture(score, QStringLiteral("layout-breaks.xml"));
    QCOMPARE(score.measures.size(), 5);
    prepareLayout(score);
    score.setMultiMeasureRests(false);
    score.setMeasuresGen();
    score.page->scoreHorizontalQ = horizontal;
    fillAligners(score);
    layOut(score, horizontal, automatic ? SizeMode::Automatic : SizeMode::Equal);

    // A page break after the second measure, a white page break after the third: the fourth
    // page follows a blank one.
    QCOMPARE(score.page->nPages, 4);
    const QList<int> pages {0, 0, 1, 3, 3};
    for (int m = 0; m < pages.size(); ++m)
        QVERIFY2(onPage(score, score.measures[m], pages[m]), qPrintable(QStringLiteral("measure %1").arg(m + 1)));
}

void TstLayoutFixtures::joinedRunReadAgain()
{
    ScriptedPrompter prompter;
    Score score(QStringLiteral("1.0.0"), 0, false);
    readFixture(score, QStringLiteral("layout-rests.xml"));
    QCOMPARE(wedges(score), 2);
    for (int build = 0; build < 3; ++build) {
        QVERIFY(score.generateScore());
        // The count of 6 at the third of five measures joins the three that are there.
        QCOMPARE(score.measures[2]->multiMeasureRestsJS, 3);
        QCOMPARE(score.measuresGen.size(), 3);
        QVERIFY(score.reparseNeeded);
        const Voice *first = score.measures[2]->voice(0, 0);
        QCOMPARE(first->borrowedDirections.size(), 2);
        QCOMPARE(first->borrowedDirections[0]->directionType, DirectionWedgeCrescendo);
        QCOMPARE(first->borrowedDirections[1]->directionType, DirectionWedgeStop);
        // Each direction has one owner: nothing was copied into the first measure's own list.
        QCOMPARE(wedges(score), 2);
    }
}

void TstLayoutFixtures::scenePagesAndPdf_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

// The whole regeneration of the fixture with a page break and a white-page break: the scene
// covers four pages, the blank one included, and the PDF export has four pages.
void TstLayoutFixtures::scenePagesAndPdf()
{
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    Score score(QStringLiteral("1.0.0"), 0, false);
    const QString path = testDataPath(QStringLiteral("layout-breaks.xml"));
    score.setXml(path, readTextFile(path));
    score.parseScoreXml(false, false);
    score.page->scoreHorizontalQ = horizontal;
    QVERIFY(score.generateScore());
    QCOMPARE(pageCount(score), 4);
    for (int n = 0; n < 4; ++n)
        QVERIFY(score.scene->sceneRect().contains(pageSceneRect(score, n)));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("breaks.pdf"));
    QVERIFY(renderPagesToPdf(score, pdf));
    QCOMPARE(pdfPages(pdf), 4);
}

QTEST_MAIN(TstLayoutFixtures)
#include "tst_layoutfixtures.moc"
