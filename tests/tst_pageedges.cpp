#include "model/credit.h"
#include "model/measure.h"
#include "model/page.h"
#include "scene/itemtags.h"
#include "scene/mytextitem.h"
#include "scene/pagerender.h"
#include "scene/scene.h"
#include "score.h"
#include "sweepsupport.h"
#include "testsupport.h"

#include <QGraphicsItem>
#include <QGraphicsRectItem>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

// What a reader finds at a page's edges: every piece of a line drawn smaller on its own sheet,
// the measure numbers before the lines whole on the paper, a later page's credits at its head
// as large as the file sets them.
class TstPageEdges : public QObject
{
    Q_OBJECT

private slots:
    void deepLinePiecesOnPaper_data();
    void deepLinePiecesOnPaper();
    void measureNumbersOnPaper_data();
    void measureNumbersOnPaper();
    void laterPageCredits_data();
    void laterPageCredits();
};

namespace {

// The page whose paper holds the whole of `box` (scene units); -1 where none does.
int paperHolding(const Score &score, const QRectF &box)
{
    for (int n = 0; n < score.page->nPages; ++n) {
        if (pageSceneRect(score, n).adjusted(-0.01, -0.01, 0.01, 0.01).contains(box))
            return n;
    }
    return -1;
}

// The items a reader sees that no sheet holds whole, with where they stand (mm).
QStringList itemsOffPaper(const Score &score)
{
    const double k = score.page->pixelPerMillimeter;
    QStringList found;
    for (const QGraphicsItem *item : score.scene->items()) {
        if (Scene::parentOf(item) || !item->isVisible())
            continue;
        const QRectF box = item->sceneBoundingRect();
        if (box.isEmpty() && box.width() <= 0.0 && box.height() <= 0.0)
            continue;
        if (paperHolding(score, box) < 0)
            found.append(QStringLiteral("item of type %1 at (%2, %3) mm, %4 x %5 mm")
                             .arg(item->type())
                             .arg(box.x() / k, 0, 'f', 1)
                             .arg(box.y() / k, 0, 'f', 1)
                             .arg(box.width() / k, 0, 'f', 1)
                             .arg(box.height() / k, 0, 'f', 1));
    }
    return found;
}

// The drawn frame of generated measure `index`, as its measure item stands on the page.
QRectF drawnFrame(const Score &score, int index)
{
    for (const QGraphicsItem *item : score.scene->items()) {
        if (itemTag(item, KeyItemType).toInt() == ItemMeasure && itemTag(item, KeyMeasure).toInt() == index
            && itemTag(item, KeyItemType).isValid())
            return item->sceneBoundingRect();
    }
    return {};
}

void addDirectionAndStyleRows()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    for (const bool horizontal : {true, false}) {
        for (const NotationStyle style : {StaffNotation, TozanTrad})
            QTest::addRow("%s %d", horizontal ? "horizontal" : "vertical", int(style)) << horizontal << int(style);
    }
}

} // namespace

// 22 parts, four measures a line, each line deeper than its page and drawn smaller: a tie in
// the first and in the last part, a slur in a middle part and a crescendo under the last part
// run from the first line's end into the second line, on the next page. Every piece stands on
// the sheet of its own line, wholly on the paper.
void TstPageEdges::deepLinePiecesOnPaper_data()
{
    addDirectionAndStyleRows();
}

void TstPageEdges::deepLinePiecesOnPaper()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score =
        sweep::generated(testDataPath(QStringLiteral("deep-break-spanners.xml")), horizontal, NotationStyle(style));
    QVERIFY(score);
    // The case under test: the first line is drawn smaller, and the spanners' stop is a page on.
    QVERIFY(score->measuresGen.size() == 8);
    QVERIFY(score->measuresGen[0]->lineScale < 1.0);
    QCOMPARE(score->page->nPages, 2);
    const QStringList found = itemsOffPaper(*score);
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 off the paper: ").arg(found.size()) + found.join(QLatin1String("; "))));
}

// One part, four measures a line and 130 measures: the lines from measure 101 on start with a
// number of three digits, before the line in the page's margin. Each number stands whole on
// its line's sheet, before its line's first frame.
void TstPageEdges::measureNumbersOnPaper_data()
{
    addDirectionAndStyleRows();
}

void TstPageEdges::measureNumbersOnPaper()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score =
        sweep::generated(testDataPath(QStringLiteral("numbers-three-digits.xml")), horizontal, NotationStyle(style));
    QVERIFY(score);
    const Flow flow = score->page->flow();
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    int threeDigits = 0;
    for (const QGraphicsItem *item : score->scene->items()) {
        const auto *text = dynamic_cast<const MyTextItem *>(item);
        if (!text || !digits.match(text->text).hasMatch())
            continue;
        const int number = text->text.toInt();
        threeDigits += number >= 100;
        const QRectF box = item->sceneBoundingRect();
        QVERIFY2(paperHolding(*score, box) >= 0, qPrintable(QStringLiteral("measure number %1 off the paper").arg(number)));
        // The number of the line that begins at measure `number`, before that line.
        const QRectF frame = drawnFrame(*score, number - 1);
        QVERIFY(!frame.isEmpty());
        QCOMPARE(paperHolding(*score, box), paperHolding(*score, frame));
        if (horizontal)
            QVERIFY2(flow.end(box) <= flow.start(frame) + 0.01,
                     qPrintable(QStringLiteral("measure number %1 over its line").arg(number)));
    }
    // Measures 101 to 129 begin the lines with numbers of three digits.
    QCOMPARE(threeDigits, 8);
}

// A file of four pages with credits on its first three: a 17-point title on page 1; a running
// title of 10 points and two translations of 8 points at the head of page 2; on page 3 a
// running title of the title's type that gives no size, in a file whose words are 8.5 points.
// Each stands at the size the file gives it, no larger than the first page's title, on its
// page's paper, before the page's frame and clear of every measure.
void TstPageEdges::laterPageCredits_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addRow("horizontal") << true;
    QTest::addRow("vertical") << false;
}

void TstPageEdges::laterPageCredits()
{
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score =
        sweep::generated(testDataPath(QStringLiteral("credits-later-pages.xml")), horizontal, StaffNotation);
    QVERIFY(score);
    QVERIFY(score->page->nPages >= 3);
    const struct {
        const char *text;
        int page;
        double points;
    } expected[] = {{"Sea Songs", 1, 17}, {"Sea Songs", 2, 10}, {"Over the Sea", 2, 8}, {"\u00dcber das Meer", 2, 8},
                    {"Sea Songs", 3, 8.5}};
    QList<QRectF> frames;
    QList<QRectF> pageFrames;
    for (const QGraphicsItem *item : score->scene->items()) {
        if (itemTag(item, KeyItemType).isValid() && itemTag(item, KeyItemType).toInt() == ItemMeasure)
            frames.append(item->sceneBoundingRect());
        else if (const auto *box = qgraphicsitem_cast<const QGraphicsRectItem *>(item))
            pageFrames.append(box->sceneBoundingRect());
    }
    for (const auto &row : expected) {
        const QString text = QString::fromUtf8(row.text);
        const MyTextItem *found = nullptr;
        for (const Credit *credit : std::as_const(score->credits)) {
            const auto *item = dynamic_cast<const MyTextItem *>(credit->item);
            if (item && credit->text == text && paperHolding(*score, item->sceneBoundingRect()) == row.page - 1)
                found = item;
        }
        const QString where = QStringLiteral("\"%1\" of page %2").arg(text).arg(row.page);
        QVERIFY2(found, qPrintable(where + QStringLiteral(" not whole on its paper")));
        QCOMPARE(found->font.pointSizeF(), row.points);
        const QRectF box = found->sceneBoundingRect();
        for (const QRectF &frame : std::as_const(frames))
            QVERIFY2(!frame.intersects(box), qPrintable(where + QStringLiteral(" over a measure")));
        if (row.page == 1)
            continue;
        // Clear of the frame drawn round the page's area: wholly outside it.
        for (const QRectF &frame : std::as_const(pageFrames))
            QVERIFY2(!frame.intersects(box), qPrintable(where + QStringLiteral(" on the page's frame")));
    }
}

QTEST_MAIN(TstPageEdges)
#include "tst_pageedges.moc"
