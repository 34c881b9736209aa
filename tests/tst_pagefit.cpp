/*
 * Checks how the layout spreads lines across a page, in horizontal and vertical writing and in the
 * grid and banded styles. Most tests build a score with layoutScore, add one measure per line
 * through addLines, set the flags under test and then run scaleMeasuresHori2, which lays the lines
 * out from those flags. Results are read back as extents and distances across the page, so the
 * same expected numbers serve both writing directions. Three tests also call the page fit directly
 * with an invented scale and pad to see what it hands on. The last test builds a whole score and
 * inspects the drawn scene instead.
 */
#include "layoutmodel.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/page.h"
#include "scene/itemtags.h"
#include "scene/pagerender.h"
#include "scene/scene.h"
#include "score.h"
#include "testsupport.h"

#include <QGraphicsItem>
#include <QSet>
#include <QTest>

// Lines spread across their page in the grid and banded styles, and the parts across a line.
class TstPageFit : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot once per row of the slot with the same name plus _data, so the two must
    // be renamed together or QFETCH finds no columns.
    void fittedPage_data();
    void fittedPage();
    void unfittedLastPage_data();
    void unfittedLastPage();
    void onePageScore_data();
    void onePageScore();
    void degeneratePages_data();
    void degeneratePages();
    void laterSingleLinePageKeepsPad_data();
    void laterSingleLinePageKeepsPad();
    void partsBeyondThePage_data();
    void partsBeyondThePage();
};

namespace {

// Distance of the frame's first-part edge from that of the printable area of page `page`.
double acrossDistance(const Score &score, const Measure *measure, int page = 0)
{
    const Flow flow = score.page->flow();
    const QRectF area = score.page->pageArea.translated(score.page->pageOriginOf(page));
    return flow.acrossSign() * (flow.firstPartEdge(measure->measureRect) - flow.firstPartEdge(area));
}

// This is the extent in the layout, before lineScale; degeneratePages multiplies that in itself to
// get the drawn size.
double acrossExtent(const Score &score, const Measure *measure)
{
    return score.page->flow().across(measure->measureRect.size());
}

// The first index and the page must belong together: a line of the second page measured from the
// first page's area would be off by the distance between the page origins.
QList<double> distances(const Score &score, int first, int page = 0)
{
    QList<double> result;
    for (int i = first; i < score.measuresGen.size(); ++i)
        result.append(acrossDistance(score, score.measuresGen[i], page));
    return result;
}

QList<double> extents(const Score &score, int first = 0)
{
    QList<double> result;
    for (int i = first; i < score.measuresGen.size(); ++i)
        result.append(acrossExtent(score, score.measuresGen[i]));
    return result;
}

// One measure per line, of `count` measures.
void addLines(Score *score, int count)
{
    // With one measure to a line, an index into measuresGen is also a line number, which the
    // helpers below and the bounds given to fitPage rely on.
    score->page->measuresPerLine = 1;
    for (int i = 0; i < count; ++i)
        addTimedMeasure(score, 32);
    generateList(score);
}

// Both bounds are included: 2 and 3 fit two lines, 0 and 0 fit one. The point is not a position: x
// is the scale of grid rows and y the gap between banded lines, taken from the page before and
// returned for the page after.
QPointF fitPage(Score *score, int start, int stop, QPointF previous)
{
    return score->page->scoreHorizontalQ ? score->fitPageHori(start, stop, previous)
                                     : score->fitPageVert(start, stop, previous);
}

QString suffixOf(bool horizontal)
{
    return horizontal ? QStringLiteral(", horizontal") : QStringLiteral(", vertical");
}

// The parts that have a note drawn inside some page.
QSet<int> partsWithNotesOnPages(const Score &score)
{
    QSet<int> parts;
    for (const QGraphicsItem *item : score.scene->items()) {
        // The validity test comes before the number is read because an invalid tag converts to 0
        // and could pass for a real item type.
        if (!item->isVisible() || !itemTag(item, KeyItemType).isValid() || itemTag(item, KeyItemType).toInt() != ItemNote)
            continue;
        for (int n = 0; n < score.page->nPages; ++n) {
            // The whole box has to lie inside the page, so a note cut by the paper's edge does not
            // count for its part.
            if (pageSceneRect(score, n).contains(item->sceneBoundingRect()))
                parts.insert(itemTag(item, KeyPart).toInt());
        }
    }
    return parts;
}

} // namespace

void TstPageFit::fittedPage_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<QList<double>>("extents");
    QTest::addColumn<QList<double>>("distances");
    QTest::addColumn<QList<double>>("widths");
    QTest::addColumn<QList<double>>("origins");

    // Grid rows fill the page by scaling: the lines add up to 100 on a page 200 across, so each
    // doubles, 30 to 60 and 40 to 80, and the parts of the last line from 30 and 10 to 60 and 20.
    QTest::newRow("grid, horizontal") << true << true << QList<double> {60, 60, 80} << QList<double> {0, 60, 120}
                                      << QList<double> {60, 20} << QList<double> {0, 60};
    // Vertical origins are left edges counted from the line's right side, so parts 60 and 20 wide
    // start at -60 and -80.
    QTest::newRow("grid, vertical") << false << true << QList<double> {60, 60, 80} << QList<double> {0, 60, 120}
                                    << QList<double> {60, 20} << QList<double> {-60, -80};
    // Banded lines keep their size and share the spare room: (200 - 100) / 2 leaves gaps of 50, so
    // the lines start at 0, 30 + 50 = 80 and 80 + 30 + 50 = 160.
    QTest::newRow("banded, horizontal") << true << false << QList<double> {30, 30, 40}
                                        << QList<double> {0, 80, 160} << QList<double> {30, 10}
                                        << QList<double> {0, 30};
    QTest::newRow("banded, vertical") << false << false << QList<double> {30, 30, 40}
                                      << QList<double> {0, 80, 160} << QList<double> {30, 10}
                                      << QList<double> {-30, -40};
}

void TstPageFit::fittedPage()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, grid);
    QFETCH(QList<double>, extents);
    QFETCH(QList<double>, distances);
    QFETCH(QList<double>, widths);
    QFETCH(QList<double>, origins);

    // Lines 30, 30 and 40 wide: the second part rests throughout the first two lines.
    auto score = layoutScore(horizontal, 100, 200, {30, 10});
    score->page->pageFit = true;
    score->page->drawStageLine = grid;
    // Both this flag and restOnlyPart below are needed to drop the second part from a line, which
    // takes 10 off the first two lines.
    score->parts[1]->partWholeRestLine = false;
    addLines(score.get(), 3);
    for (int m = 0; m < 2; ++m)
        score->measures[m]->meParts[1]->restOnlyPart = true;
    score->scaleMeasuresHori2();
    compareLengths(score->lineSizes, {30, 30, 40});
    // The leading colons reach the helper, since QFETCH has declared a local list of the same
    // name.
    compareLengths(::extents(*score), extents);
    compareLengths(::distances(*score, 0), distances);

    const Measure *last = score->measuresGen.last();
    compareLengths({last->meParts[0]->partWidth, last->meParts[1]->partWidth}, widths);
    compareLengths({last->meParts[0]->partOrigin, last->meParts[1]->partOrigin}, origins);
    // A part left out of its line takes no room: the part after it starts where it would.
    const Measure *first = score->measuresGen.first();
    QCOMPARE(first->meParts[1]->partWidth, 0.0);
    // With no width, the part's left edge falls on the boundary after the first part: 60 in the
    // horizontal grid, -60 in the vertical one, where that is also the first part's own origin.
    QCOMPARE(first->meParts[1]->partOrigin, horizontal ? widths[0] : origins[0]);
}

void TstPageFit::unfittedLastPage_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<QList<double>>("extents");
    QTest::addColumn<QList<double>>("distances");

    for (bool h : {true, false}) {
        // The scale of 1.25 handed in turns lines of 40 into 50. In the banded rows the lines stay
        // at 40 and the pad of 12 puts the second at 52.
        QTest::newRow(qPrintable("grid" + suffixOf(h))) << h << true << QList<double> {50, 50}
                                                        << QList<double> {0, 50};
        QTest::newRow(qPrintable("banded" + suffixOf(h))) << h << false << QList<double> {40, 40}
                                                          << QList<double> {0, 52};
    }
}

void TstPageFit::unfittedLastPage()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, grid);
    QFETCH(QList<double>, extents);
    QFETCH(QList<double>, distances);

    // Four lines of 40 on pages of 100: two pages of two lines.
    auto score = layoutScore(horizontal, 100, 100, {40});
    score->page->drawStageLine = grid;
    addLines(score.get(), 4);
    score->scaleMeasuresHori2();
    QVERIFY(score->measuresGen[1]->pageBreak);
    QCOMPARE(score->page->nPages, 2);

    // Makes the second page current again before its lines are fitted, as the distances below are
    // measured from that page's area.
    score->page->clearPages();
    score->page->addNewPage(false);
    const QPointF handed = fitPage(score.get(), 2, 3, QPointF(1.25, 12));
    QCOMPARE(handed, QPointF(1.25, 12));
    compareLengths(::extents(*score, 2), extents);
    compareLengths(::distances(*score, 2, 1), distances);
}

void TstPageFit::onePageScore_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<bool>("pageFit");
    QTest::addColumn<QList<double>>("extents");
    QTest::addColumn<QList<double>>("distances");

    for (bool h : {true, false}) {
        const QString s = suffixOf(h);
        QTest::newRow(qPrintable("grid, page-fit off" + s))
            << h << true << false << QList<double> {40, 40} << QList<double> {0, 40};
        // Two lines of 40 on 200 scale by 200 / 80 = 2.5 to 100 each; with page-fit off there is
        // no page before to take a scale from, and they stay at 40.
        QTest::newRow(qPrintable("grid, page-fit on" + s))
            << h << true << true << QList<double> {100, 100} << QList<double> {0, 100};
        QTest::newRow(qPrintable("banded, page-fit off" + s))
            << h << false << false << QList<double> {40, 40} << QList<double> {0, 47};
        // The single gap takes all the spare room, 200 - 80 = 120, so the second line starts at
        // 160; with page-fit off it starts at 40 + 7, after lineWidthPad.
        QTest::newRow(qPrintable("banded, page-fit on" + s))
            << h << false << true << QList<double> {40, 40} << QList<double> {0, 160};
    }
}

void TstPageFit::onePageScore()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, grid);
    QFETCH(bool, pageFit);
    QFETCH(QList<double>, extents);
    QFETCH(QList<double>, distances);

    auto score = layoutScore(horizontal, 100, 200, {40});
    score->page->drawStageLine = grid;
    score->page->pageFit = pageFit;
    score->page->lineWidthPad = 7;
    addLines(score.get(), 2);
    score->scaleMeasuresHori2();
    compareLengths(::extents(*score), extents);
    compareLengths(::distances(*score, 0), distances);
}

void TstPageFit::degeneratePages_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<bool>("resting");
    QTest::addColumn<double>("partWidth");
    QTest::addColumn<QPointF>("handed");
    QTest::addColumn<double>("extent");

    for (bool h : {true, false}) {
        const QString s = suffixOf(h);
        // One line: no gap between lines to spread; the pad of the page before stays.
        QTest::newRow(qPrintable("single line, banded" + s)) << h << false << false << 50.0
                                                             << QPointF(4, 7) << 50.0;
        QTest::newRow(qPrintable("single line, grid" + s)) << h << true << false << 50.0
                                                           << QPointF(4, 7) << 200.0;
        // No width at all: the scale of the page before stays.
        QTest::newRow(qPrintable("no width, grid" + s)) << h << true << true << 50.0
                                                        << QPointF(1.5, 7) << 0.0;
        // A line wider than its page is taken into it in both styles, by its own rows: the
        // scale of the page before stays for the pages after it, which draw no rows narrower
        // than what they hold by this page's.
        QTest::newRow(qPrintable("wide line, banded" + s)) << h << false << false << 300.0
                                                           << QPointF(1.5, 7) << 200.0;
        // The layout keeps the width of 300 and lineScale brings the drawn line to 200; the scale
        // handed on is the 1.5 passed in, not 200 / 300.
        QTest::newRow(qPrintable("wide line, grid" + s)) << h << true << false << 300.0
                                                         << QPointF(1.5, 7) << 200.0;
    }
}

void TstPageFit::degeneratePages()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, grid);
    QFETCH(bool, resting);
    QFETCH(double, partWidth);
    QFETCH(QPointF, handed);
    QFETCH(double, extent);

    auto score = layoutScore(horizontal, 100, 200, {partWidth});
    score->page->drawStageLine = grid;
    score->page->pageFit = true;
    score->page->lineWidthPad = 7;
    score->parts[0]->partWholeRestLine = !resting;
    addLines(score.get(), 1);
    score->measures[0]->meParts[0]->restOnlyPart = resting;
    score->scaleMeasuresHori2();
    score->page->clearPages();
    const QPointF result = fitPage(score.get(), 0, 0, QPointF(1.5, 3));
    // A NaN fails this comparison as well, so a division by the zero width of the resting line
    // cannot slip through.
    QVERIFY(std::abs(result.x() - handed.x()) < 1e-9);
    QCOMPARE(result.y(), handed.y());
    const Measure *measure = score->measures[0];
    QVERIFY(finite(measure->measureRect));
    // A line wider than the page keeps its width in the layout and is drawn smaller.
    QVERIFY(std::abs(acrossExtent(*score, measure) * measure->lineScale - extent) < 1e-9);
    QVERIFY(std::abs(measure->meParts[0]->partWidth * measure->lineScale - extent) < 1e-9);
    // QCOMPARE's tolerance is relative and vanishes at zero, so the line has to sit exactly on the
    // page's edge.
    QCOMPARE(acrossDistance(*score, measure), 0.0);
}

void TstPageFit::laterSingleLinePageKeepsPad_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

// A single line on a later fitted page hands on the pad of the page before, not line-width-pad.
void TstPageFit::laterSingleLinePageKeepsPad()
{
    QFETCH(bool, horizontal);
    auto score = layoutScore(horizontal, 100, 200, {50});
    score->page->pageFit = true;
    score->page->lineWidthPad = 7;
    addLines(score.get(), 2);
    // Two lines of 50 would fit on one page of 200, so the break is what puts the second line
    // alone on a later page.
    score->measures[0]->userBreakType = BreakPage;
    score->scaleMeasuresHori2();
    QCOMPARE(score->page->nPages, 2);
    // The scale becomes 200 / 50 = 4, while the pad stays at the 3 passed in; on the first page,
    // in degeneratePages, the result carries lineWidthPad, 7, instead.
    const QPointF handed = fitPage(score.get(), 1, 1, QPointF(1.5, 3));
    QCOMPARE(handed, QPointF(4, 3));
}

void TstPageFit::partsBeyondThePage_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("grid");
    for (const bool horizontal : {true, false}) {
        for (const bool grid : {true, false}) {
            QTest::addRow("%s, %s", horizontal ? "horizontal" : "vertical", grid ? "grid" : "banded")
                << horizontal << grid;
        }
    }
}

// A hundred parts do not fit a page across: the system is scaled down until they do, so every
// part has its notes on a page, and the log says so once.
void TstPageFit::partsBeyondThePage()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, grid);
    // Stands in for the user before the score is read and built, so that the last check can prove
    // the scaling asked nothing.
    ScriptedPrompter prompter;
    Score score(QStringLiteral(KOLVARINE_VERSION), 0, false);
    score.setXml(QStringLiteral("hundred.vtcx"), generatedScore(100, 3));
    score.parseScoreXml(false, false);
    QVERIFY(!score.readFailed());
    score.page->scoreHorizontalQ = horizontal;
    score.page->drawStageLine = grid;
    QVERIFY(score.generateScore());
    // The set holds part numbers, so a part with many notes counts once and 100 means no part was
    // lost off the paper.
    QCOMPARE(partsWithNotesOnPages(score).size(), 100);
    QCOMPARE(score.logText.count(QLatin1String("scaled down")), 1);
    QVERIFY(prompter.asked.isEmpty());
}

QTEST_MAIN(TstPageFit)
#include "tst_pagefit.moc"
