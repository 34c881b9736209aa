/*
 * Checks page geometry in millimetres, and the copying and comparing of page settings. Each
 * geometry test takes a Page with the score's defaults from defaultPage(), changes settings, calls
 * clearPages() to lay out the first page and addNewPage() for later ones, then compares origins
 * and rectangles. Pages share one coordinate system, in which scoreRect spans all of them and
 * pageOrigin is the corner of the current one. Settings changed after a layout need another
 * clearPages() before the rectangles are read. The last test uses no new layout: it duplicates,
 * stores and compares settings field by field.
 */
#include "testsupport.h"

#include "model/page.h"
#include "score.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

// The caller owns the page; the score only fills in its defaults, so each test starts from the
// same settings.
std::unique_ptr<Page> defaultPage(const Score &score)
{
    auto page = std::make_unique<Page>();
    score.setPageDefault(page.get());
    return page;
}

} // namespace

class TestPage : public QObject
{
    Q_OBJECT

private slots:
    void paperSizes_data();
    void paperSizes();
    void defaultVerticalGeometry();
    void horizontalGeometry_data();
    void horizontalGeometry();
    void verticalPagesRunLeft();
    void coverPages_data();
    void coverPages();
    void blankPage();
    void moveToPageKeepsCount();
    void copiesAndComparison();
};

void TestPage::paperSizes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QSizeF>("size");

    QTest::newRow("A3") << 0 << false << QSizeF(297, 420);
    // Landscape swaps the sides of the portrait sheet, 210 x 297.
    QTest::newRow("A4 landscape") << 1 << true << QSizeF(297, 210);
    QTest::newRow("B4") << 2 << false << QSizeF(250, 353);
    QTest::newRow("B5") << 3 << false << QSizeF(176, 250);
    QTest::newRow("JIS B4") << 4 << false << QSizeF(257, 364);
    QTest::newRow("JIS B5") << 5 << false << QSizeF(182, 257);
    // The swap applies to the custom size too: 300 x 200 becomes 200 x 300.
    QTest::newRow("custom landscape") << 6 << true << QSizeF(200, 300);
    // The size is that of one half, 210 x 297, not of the whole A3 sheet.
    QTest::newRow("A3 as two A4") << 7 << false << QSizeF(210, 297);
    QTest::newRow("B4 as two B5") << 8 << false << QSizeF(176, 250);
    QTest::newRow("JIS B4 as two JIS B5") << 9 << false << QSizeF(182, 257);
    // 182 x 257 is the default size that the first setPageSize() call in the test has set.
    QTest::newRow("unknown code keeps the size") << 12 << false << QSizeF(182, 257);
    // Landscape is on here, yet the kept size is not swapped.
    QTest::newRow("negative code keeps the size") << -1 << true << QSizeF(182, 257);
}

void TestPage::paperSizes()
{
    QFETCH(int, code);
    QFETCH(bool, landscape);
    QFETCH(QSizeF, size);

    Score score(QString(), 0, false);
    auto page = defaultPage(score);
    // Gives the page a known size first, so that the rows with an unknown code have something to
    // keep.
    page->setPageSize();
    page->paperSize = code;
    page->paperCustom = QSizeF(300, 200);
    page->pageLandscapeQ = landscape;
    page->setPageSize();
    QCOMPARE(page->pageSize, size);
}

void TestPage::defaultVerticalGeometry()
{
    Score score(QString(), 0, false);
    auto page = defaultPage(score);
    QCOMPARE(page->pageNumber, 1);
    page->clearPages();
    QCOMPARE(page->pageSize, QSizeF(182, 257));
    QCOMPARE(page->headerPageIndex, 0);
    // In vertical writing the header stands at the right edge: 182 - 8 (margin) - 20 (depth) =
    // 154. Its height is 257 - 10 - 10 = 237.
    QCOMPARE(page->headerAreaRect, QRectF(154, 10, 20, 237));
    // A gap of 6 separates the area from the header, so the width is 154 - 6 - 8 = 140.
    QCOMPARE(page->pageArea, QRectF(8, 10, 140, 237));
    QCOMPARE(page->scoreRect, QRectF(0, 0, 182, 257));

    page->addNewPage(false);
    QCOMPARE(page->nPages, 2);
    QCOMPARE(page->pageNumber, 2);
    // The second page lies to the left of the first, one page width into negative x.
    QCOMPARE(page->pageOrigin, QPointF(-182, 0));
    // No header is taken off after the first page: 182 - 8 - 8 = 166.
    QCOMPARE(page->pageArea, QRectF(8, 10, 166, 237));
    QCOMPARE(page->headerAreaRect, QRectF(154, 10, 20, 237));
    QCOMPARE(page->scoreRect, QRectF(-182, 0, 364, 257));

    // Without the title on the first page, the header area has no depth.
    page->titleFirstPageTop = false;
    page->clearPages();
    // The empty header collapses onto the right margin, 182 - 8 = 174, and the gap of 6 goes with
    // it.
    QCOMPARE(page->headerAreaRect, QRectF(174, 10, 0, 237));
    QCOMPARE(page->pageArea, QRectF(8, 10, 166, 237));

    // Unequal margins: every edge keeps its own, in both writing directions.
    page->titleFirstPageTop = true;
    page->marginLeft = 7;
    page->marginRight = 11;
    page->marginTop = 12;
    page->marginBottom = 9;
    page->clearPages();
    // The right margin sets the left edge, 182 - 11 - 20 = 151, and the height is 257 - 12 - 9 =
    // 236.
    QCOMPARE(page->headerAreaRect, QRectF(151, 12, 20, 236));
    QCOMPARE(page->pageArea, QRectF(7, 12, 138, 236));
    page->addNewPage(false);
    QCOMPARE(page->pageArea, QRectF(7, 12, 164, 236));
    page->scoreHorizontalQ = true;
    page->clearPages();
    // In horizontal writing the header lies along the top, and its depth of 20 is now a height.
    QCOMPARE(page->headerAreaRect, QRectF(7, 12, 164, 20));
    // The top is 12 + 20 + 6 = 38, and the height is 257 - 9 - 38 = 210.
    QCOMPARE(page->pageArea, QRectF(7, 38, 164, 210));
    page->addNewPage(false);
    QCOMPARE(page->pageArea, QRectF(7, 12, 164, 236));
}

void TestPage::horizontalGeometry_data()
{
    QTest::addColumn<bool>("roll");
    QTest::addColumn<bool>("titleTop");
    QTest::addColumn<QPointF>("secondOrigin");
    QTest::addColumn<QRectF>("twoPageRect");
    QTest::addColumn<QRectF>("header");
    QTest::addColumn<QRectF>("firstArea");

    QTest::newRow("side by side") << false << true << QPointF(210, 0) << QRectF(0, 0, 420, 297)
                                  << QRectF(8, 10, 194, 20) << QRectF(8, 36, 194, 251);
    // A roll puts the second page below the first, so the height doubles, 2 x 297 = 594, and the
    // width stays.
    QTest::newRow("roll") << true << true << QPointF(0, 297) << QRectF(0, 0, 210, 594)
                          << QRectF(8, 10, 194, 20) << QRectF(8, 36, 194, 251);
    QTest::newRow("no title") << false << false << QPointF(210, 0) << QRectF(0, 0, 420, 297)
                              << QRectF(8, 10, 194, 0) << QRectF(8, 10, 194, 277);
}

void TestPage::horizontalGeometry()
{
    QFETCH(bool, roll);
    QFETCH(bool, titleTop);
    QFETCH(QPointF, secondOrigin);
    QFETCH(QRectF, twoPageRect);
    QFETCH(QRectF, header);
    QFETCH(QRectF, firstArea);

    Score score(QString(), 0, false);
    auto page = defaultPage(score);
    page->paperSize = 1;
    page->scoreHorizontalQ = true;
    page->pageRollQ = roll;
    page->titleFirstPageTop = titleTop;
    // Also applies the new paper code: setPageSize() is not called here, yet the page comes out as
    // 210 x 297.
    page->clearPages();
    QCOMPARE(page->pageOrigin, QPointF(0, 0));
    QCOMPARE(page->headerAreaRect, header);
    QCOMPARE(page->pageArea, firstArea);
    page->addNewPage(false);
    QCOMPARE(page->pageOrigin, secondOrigin);
    // The same for all rows, since header and title setting affect the first page only: 210 - 16 =
    // 194 and 297 - 20 = 277.
    QCOMPARE(page->pageArea, QRectF(8, 10, 194, 277));
    QCOMPARE(page->scoreRect, twoPageRect);
}

void TestPage::verticalPagesRunLeft()
{
    Score score(QString(), 0, false);
    auto page = defaultPage(score);
    page->clearPages();
    page->addNewPage(false);
    page->addNewPage(false);
    const double w = page->pageSize.width();
    QCOMPARE(page->nPages, 3);
    // With w = 182 the third page starts at -364 and the three together are 546 wide.
    QCOMPARE(page->scoreRect.left(), -2 * w);
    QCOMPARE(page->scoreRect.width(), 3 * w);
    QCOMPARE(page->pageOrigin, QPointF(-2 * w, 0));
    // Roll has no effect in vertical writing.
    page->pageRollQ = true;
    // Recomputes the rectangle from the settings as they are now; without this call the check
    // below would see the old value.
    page->setScoreRect();
    QCOMPARE(page->scoreRect.left(), -2 * w);
}

void TestPage::coverPages_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("header");

    QTest::newRow("A4") << 1 << 2 << 1;
    // Paper that carries two pages to a sheet gets two pages ahead of the score, so the header
    // page has index 2.
    QTest::newRow("B4 as two B5") << 8 << 3 << 2;
    QTest::newRow("A3 as two A4") << 7 << 3 << 2;
}

void TestPage::coverPages()
{
    QFETCH(int, code);
    QFETCH(int, pages);
    QFETCH(int, header);

    Score score(QString(), 0, false);
    auto page = defaultPage(score);
    page->paperSize = code;
    page->insertCoverPage = true;
    page->startPageNumber = 5;
    page->clearPages();
    QCOMPARE(page->nPages, pages);
    QCOMPARE(page->curPage, pages - 1);
    // The pages put in front are numbered as well: with A4 the score starts on page 6, with the
    // two-page papers on page 7.
    QCOMPARE(page->pageNumber, 5 + pages - 1);
    QCOMPARE(page->headerPageIndex, header);
    // The score's first page is the header page and carries the header area.
    QCOMPARE(page->headerAreaRect.left(),
             page->pageOrigin.x() + page->pageSize.width() - page->marginRight - page->headerAreaWidth);
    QCOMPARE(page->scoreRect.width(), pages * page->pageSize.width());
}

void TestPage::blankPage()
{
    Score score(QString(), 0, false);
    auto page = defaultPage(score);
    page->clearPages();
    page->addNewPage(true);
    // The blank page counts in nPages and curPage but takes no page number, so the number goes
    // only from 1 to 2.
    QCOMPARE(page->nPages, 3);
    QCOMPARE(page->curPage, 2);
    QCOMPARE(page->pageNumber, 2);
}

void TestPage::moveToPageKeepsCount()
{
    Score score(QString(), 0, false);
    auto page = defaultPage(score);
    page->clearPages();
    page->addNewPage(false);
    page->addNewPage(false);
    const QRectF rect = page->scoreRect;
    // Going back changes the current page, its origin and its area; the count, the whole rectangle
    // and pageNumber stay as the last addNewPage() left them.
    page->moveToPage(0);
    QCOMPARE(page->curPage, 0);
    QCOMPARE(page->nPages, 3);
    QCOMPARE(page->pageNumber, 3);
    QCOMPARE(page->scoreRect, rect);
    QCOMPARE(page->pageOrigin, QPointF(0, 0));
    // Page 0 gets its first-page area back, with the header and the gap taken off.
    QCOMPARE(page->pageArea, QRectF(8, 10, 140, 237));
}

void TestPage::copiesAndComparison()
{
    Score score(QString(), 0, false);
    auto page = defaultPage(score);
    page->clearPages();
    // Every setting away from its default, so that one the copy skips shows.
    changeFields(page.get(), Page::doubleFields());
    changeFields(page.get(), Page::boolFields());
    changeFields(page.get(), Page::intFields());
    page->pageText = QStringLiteral("Page");
    page->paperCustom = QSizeF(123, 456);
    // Four different values, so that a copy which mixed up two edges would show.
    page->marginTop = 11;
    page->marginLeft = 12;
    page->marginBottom = 13;
    page->marginRight = 14;
    page->headerAreaRect = QRectF(1, 2, 3, 4);
    // Has to be true at this point, because the check on target further down expects the stored
    // value to be true.
    QVERIFY(page->measureDisplayTimeSignatureFirstPart);
    const auto differ = [](const Page *a, const Page *b) { return a->pageValuesDifferFrom(b); };
    const std::unique_ptr<Page> defaults = defaultPage(score);
    // Makes sure every double really left its default; a field still at its default could be
    // skipped by the copy unnoticed.
    QCOMPARE(differingFields(page.get(), defaults.get(), Page::doubleFields()).size(), Page::doubleFields().size());

    // dupPageValues() returns a page that the caller must delete.
    std::unique_ptr<Page> copy(page->dupPageValues());
    QVERIFY(!copy->pageValuesDifferFrom(page.get()));
    QCOMPARE(differingFields(copy.get(), page.get(), Page::doubleFields()), QStringList());
    QCOMPARE(differingFields(copy.get(), page.get(), Page::boolFields()), QStringList());
    QCOMPARE(differingFields(copy.get(), page.get(), Page::intFields()), QStringList());
    QCOMPARE(uncomparedFields(copy.get(), page.get(), Page::doubleFields(), differ), QStringList());
    QCOMPARE(uncomparedFields(copy.get(), page.get(), Page::boolFields(), differ), QStringList());
    QCOMPARE(uncomparedFields(copy.get(), page.get(), Page::intFields(), differ), QStringList());
    QCOMPARE(copy->pageText, page->pageText);
    QCOMPARE(copy->paperCustom, page->paperCustom);
    // Shifts one margin at a time and puts it back, so each difference is seen alone and the pages
    // are equal again afterwards.
    for (double Page::*margin : {&Page::marginTop, &Page::marginLeft, &Page::marginBottom, &Page::marginRight}) {
        QCOMPARE(copy.get()->*margin, page.get()->*margin);
        copy.get()->*margin += 1;
        QVERIFY(copy->pageValuesDifferFrom(page.get()));
        copy.get()->*margin -= 1;
    }
    QCOMPARE(copy->pageArea, page->pageArea);
    QCOMPARE(copy->pageSize, page->pageSize);
    QCOMPARE(copy->headerAreaRect, page->headerAreaRect);
    page->paperCustom = copy->paperCustom = QSizeF(200, 200);

    // The custom size counts only for the custom paper code.
    copy->paperCustom = QSizeF(123, 456);
    QVERIFY(!copy->pageValuesDifferFrom(page.get()));
    // With code 6 on both pages, the same two sizes, 123 x 456 and 200 x 200, now count as a
    // difference.
    copy->paperSize = page->paperSize = 6;
    QVERIFY(copy->pageValuesDifferFrom(page.get()));
    copy->paperCustom = page->paperCustom;

    // Each kind of setting is compared, letter case of the page text included.
    copy->pageText = QStringLiteral("page");
    QVERIFY(copy->pageValuesDifferFrom(page.get()));
    copy->pageText = page->pageText;
    copy->marginRight = 9;
    QVERIFY(copy->pageValuesDifferFrom(page.get()));
    copy->marginRight = page->marginRight;
    copy->measureDisplayBarline = !page->measureDisplayBarline;
    QVERIFY(copy->pageValuesDifferFrom(page.get()));
    copy->measureDisplayBarline = page->measureDisplayBarline;
    // NaN is unequal even to itself, so two pages that both hold it are reported as different.
    // From here on page keeps its NaN, and the later comparison is made between target and copy.
    copy->lineWidthPad = std::numeric_limits<double>::quiet_NaN();
    page->lineWidthPad = std::numeric_limits<double>::quiet_NaN();
    QVERIFY(copy->pageValuesDifferFrom(page.get()));

    // Storing copies the settings but not the geometry of a layout run.
    Page target;
    // A marker value that storePageValues() must leave alone, whereas dupPageValues() does carry
    // pageArea over.
    target.pageArea = QRectF(1, 2, 3, 4);
    target.storePageValues(copy.get());
    QCOMPARE(target.pageArea, QRectF(1, 2, 3, 4));
    QCOMPARE(target.pageText, page->pageText);
    QVERIFY(target.measureDisplayTimeSignatureFirstPart);
    // Storing brought the NaN along, so both sides need an ordinary number before they can compare
    // equal.
    copy->lineWidthPad = target.lineWidthPad = 0;
    QVERIFY(!target.pageValuesDifferFrom(copy.get()));
    QCOMPARE(differingFields(&target, copy.get(), Page::boolFields()), QStringList());
    QCOMPARE(differingFields(&target, copy.get(), Page::intFields()), QStringList());
    QCOMPARE(differingFields(&target, copy.get(), Page::doubleFields()), QStringList());
    // The header rectangle travels with the stored settings, unlike pageArea.
    QCOMPARE(target.headerAreaRect, copy->headerAreaRect);
}

QTEST_MAIN(TestPage)
#include "tst_page.moc"
