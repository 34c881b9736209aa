/*
 * Builds small scores in memory, lets them draw barlines, endings and repeat signs into their
 * graphics scene, then reads the scene items back and checks where they stand. Every case runs in
 * both writing directions: Flow turns positions along and across the line into x and y, so one set
 * of millimetre values serves both. Scene positions are divided by the page's pixelPerMillimeter
 * before they are compared. The barline tests call generateBarline directly, while the ending and
 * repeat tests set up the ticks, fill measuresGen and then run generateGraphicsItems.
 */
#include "model/direction.h"
#include "model/style.h"
#include "modelbuilder.h"
#include "scene/glyphitem.h"
#include "scene/itemtags.h"
#include "testsupport.h"

#include <QGraphicsLineItem>
#include <QGraphicsTextItem>
#include <QTest>

// The measure furniture: barlines by bar style and line end, endings and the repeat sign of
// a part, in both writing directions.
class TestFurniture : public QObject
{
    Q_OBJECT
private slots:
    // QtTest feeds a test slot from the slot of the same name ending in _data, once for each row.
    // The two names must change together, or the QFETCH calls find no data.
    void barlines_data();
    void barlines();
    void partWithoutOutputGetsNoBarline_data();
    void partWithoutOutputGetsNoBarline();
    void endingStopWithoutStart_data();
    void endingStopWithoutStart();
    void endingStartServesOneStop_data();
    void endingStartServesOneStop();
    void simileOfARepeatingPart_data();
    void simileOfARepeatingPart();

private:
    ScriptedPrompter prompter;
};

namespace {

// A drawn line reduced to numbers that do not depend on the writing direction, so that barlines
// can be compared with one list for both.
struct Stroke
{
    // Taken from the line's first end point alone; the second is not looked at.
    double along;  // millimetres
    double width;  // millimetres
    Qt::PenStyle style;
};

// A score of `parts` parts and one measure 30 mm along from 10 mm, each part 12 mm across.
std::unique_ptr<Score> oneMeasure(bool horizontal, int parts)
{
    auto score = newScore(horizontal);
    for (int p = 0; p < parts; ++p)
        addPart(score.get())->noteFontSize = 5;
    // Set by hand to agree with the parts. The widths expected in barlines_data are multiples of
    // 0.06 × 5, so another font size here would change them all.
    score->maxNoteFontSize = 5;
    Measure *measure = addMeasure(score.get());
    const Flow flow(horizontal);
    // The frame runs from 10 to 40 mm along. Across it is 12 mm for each part, so two parts give
    // 24 mm.
    measure->measureRect = QRectF(flow.point(10, horizontal ? 50 : 150), flow.size(30, 12.0 * parts));
    for (int p = 0; p < parts; ++p) {
        // Across the page, parts follow one another in opposite senses in the two directions.
        // Three parts get the origins 0, 12, 24 in horizontal writing and -12, -24, -36 in
        // vertical writing; either way neighbours lie one part width apart and do not overlap.
        measure->meParts[p]->partOrigin = horizontal ? 12.0 * p : -12.0 * (p + 1);
        measure->meParts[p]->partWidth = 12;
    }
    return score;
}

// Reads every line item of the scene and skips all other kinds. End points are taken in the item's
// own coordinates, so an offset set with setPos would not show up in the result.
QList<Stroke> strokes(const Score &score)
{
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    QList<Stroke> found;
    for (QGraphicsItem *item : score.scene->items(Qt::AscendingOrder)) {
        if (const auto *line = dynamic_cast<QGraphicsLineItem *>(item)) {
            const double along = flow.along(line->line().p1()) / k;
            found.append({along, line->pen().widthF() / k, line->pen().style()});
        }
    }
    // The scene lists items by stacking, not by place, so they are sorted to match expected lists
    // written in ascending order. Strokes at the same place may come out in either order.
    std::sort(found.begin(), found.end(), [](const Stroke &a, const Stroke &b) { return a.along < b.along; });
    return found;
}

} // namespace

// The style columns hold raw barline numbers, with 0 for no styled barline on that side. The carry
// column is the value generateBarline must return, and suppress is the flag handed to it.
void TestFurniture::barlines_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("lineEnd");
    QTest::addColumn<bool>("suppress");
    QTest::addColumn<QList<double>>("expected"); // along, width, along, width, …
    QTest::addColumn<bool>("carry");
    // d = 0.06 × 5 mm; thin 0.8, bar 1.6, thick 2.0 → 0.24, 0.48, 0.6 mm; spacing 1.8.
    for (const bool horizontal : {true, false}) {
        const char *dir = horizontal ? "H" : "V";
        QTest::addRow("%s plain inside a line", dir) << horizontal << 0 << 0 << false << false
                                                    << QList<double> {10, 0.48} << false;
        // The frame begins at 10 and is 30 long, so the closing stroke of the line stands at 40.
        QTest::addRow("%s plain at a line end", dir) << horizontal << 0 << 0 << true << false
                                                    << QList<double> {10, 0.48, 40, 0.48} << false;
        // With the flag set the plain stroke at the start is left out, so nothing at all is drawn.
        QTest::addRow("%s after a styled right barline", dir) << horizontal << 0 << 0 << false << true
                                                             << QList<double> {} << false;
        // The second thin line ends the frame at 40, and the first stands one spacing before it:
        // 1.8 × 0.3 = 0.54, giving 39.46. This is the one case that expects true back.
        QTest::addRow("%s light-light right inside a line", dir)
            << horizontal << 0 << 2 << false << false << QList<double> {10, 0.48, 39.46, 0.24, 40, 0.24} << true;
        // The thick line keeps inside the frame, so its middle is at 40 - 0.6 / 2 = 39.7. The thin
        // one is a spacing plus half the thick width further back: 39.7 - 0.54 - 0.3 = 38.86. The
        // plain stroke of the line end is still added at 40.
        QTest::addRow("%s light-heavy right at a line end", dir)
            << horizontal << 0 << 1 << true << false
            << QList<double> {10, 0.48, 38.86, 0.24, 39.7, 0.6, 40, 0.48} << false;
        // Style 3 on the right is not drawn either, and it does not make the call return true;
        // only the plain stroke remains.
        QTest::addRow("%s light-heavy on the left is not drawn", dir)
            << horizontal << 1 << 3 << false << false << QList<double> {10, 0.48} << false;
        // The mirror image of the light-heavy sums: 10 + 0.3 = 10.3 for the thick line, then 10.3
        // + 0.3 + 0.54 = 11.14 for the thin one. They replace the plain stroke at 10.
        QTest::addRow("%s heavy-light left", dir) << horizontal << 3 << 0 << false << false
                                                 << QList<double> {10.3, 0.6, 11.14, 0.24} << false;
    }
}

void TestFurniture::barlines()
{
    QFETCH(bool, horizontal);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(bool, lineEnd);
    QFETCH(bool, suppress);
    QFETCH(QList<double>, expected);
    QFETCH(bool, carry);
    auto score = oneMeasure(horizontal, 1);
    Measure *measure = score->measures.first();
    // The flag and the style are separate fields, so both are set from the one column.
    measure->leftBarLine = left != 0;
    measure->leftBarlineStyle = left;
    measure->rightBarLine = right != 0;
    measure->rightBarlineStyle = right;
    measure->lineBreak = lineEnd;
    QCOMPARE(score->generateBarline(measure, suppress), carry);
    const QList<Stroke> found = strokes(*score);
    // Checked before the loop, which would otherwise index past the end of the expected list. Each
    // stroke takes two entries there.
    QCOMPARE(found.size(), expected.size() / 2);
    for (int i = 0; i < found.size(); ++i) {
        // Positions went from millimetres to pixels and back, so they are compared with a small
        // tolerance, and a failure prints the value found.
        QVERIFY2(qAbs(found[i].along - expected[2 * i]) < 1e-6, qPrintable(QString::number(found[i].along)));
        QVERIFY2(qAbs(found[i].width - expected[2 * i + 1]) < 1e-6, qPrintable(QString::number(found[i].width)));
        QCOMPARE(found[i].style, Qt::SolidLine);
    }
}

void TestFurniture::partWithoutOutputGetsNoBarline_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

void TestFurniture::partWithoutOutputGetsNoBarline()
{
    QFETCH(bool, horizontal);
    auto score = oneMeasure(horizontal, 3);
    // The silent part is the middle one, so a stroke drawn straight through from the first part to
    // the last would be noticed.
    score->parts[1]->partOutput = false;
    Measure *measure = score->measures.first();
    measure->leftBarLine = true;
    measure->leftBarlineStyle = 6; // a tick: drawn without a pen, in place of the plain stroke
    score->generateBarline(measure, false);
    const QList<Stroke> found = strokes(*score);
    QCOMPARE(found.size(), 2);
    for (const Stroke &stroke : found)
        QCOMPARE(stroke.style, Qt::NoPen);
    // The strokes stand over parts 0 and 2, not over the gap of part 1.
    const Flow flow(horizontal);
    const double k = score->page->pixelPerMillimeter;
    for (QGraphicsItem *item : score->scene->items()) {
        // The cast is unchecked: it relies on the scene holding nothing but line items after
        // generateBarline.
        const auto *line = static_cast<QGraphicsLineItem *>(item);
        const double a = flow.across(line->line().p1()) / k;
        const double b = flow.across(line->line().p2()) / k;
        // One part is 12 mm across, so each stroke covers exactly one part.
        QVERIFY(qAbs(qAbs(b - a) - 12) < 1e-9);
        // The centre of part 1 less 6 is that part's lower edge. A stroke over part 1 would start
        // there and give 0, whereas strokes over its neighbours start 12 mm away.
        QVERIFY(qAbs(std::min(a, b) - measure->partCenterNonShift(1) + 6) > 1);
    }
}

void TestFurniture::endingStopWithoutStart_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

void TestFurniture::endingStopWithoutStart()
{
    QFETCH(bool, horizontal);
    auto score = oneMeasure(horizontal, 1);
    Measure *measure = score->measures.first();
    measure->endingType = 2; // a stop, with no start before it
    measure->endingNumberText = QStringLiteral("1, 2");
    measure->aligner->setUpTicks(4, 4, 1, 4);
    score->measuresGen = score->measures;
    score->generateGraphicsItems();
    // The ending closes on its own measure, tagged with it, its numbers each with a point.
    QVERIFY(measure->endingItem);
    QCOMPARE(itemTag(measure->endingItem, KeyItemType).toInt(), int(ItemEnding));
    QCOMPARE(itemTag(measure->endingItem, KeyMeasure).toInt(), 0);
    // The handle stands over the group of the line, the hooks and the numbers.
    const QGraphicsItemGroup *group = nullptr;
    for (QGraphicsItem *item : score->scene->items()) {
        if (auto *found = dynamic_cast<QGraphicsItemGroup *>(item))
            group = found;
    }
    QVERIFY(group);
    QCOMPARE(group->pos().y(), measure->endingItem->pos().y());
    QStringList texts;
    int hooks = 0;
    // The group holds texts and lines side by side. A line counts only if its pen has some
    // opacity, which keeps the transparent spacer out of the total.
    for (QGraphicsItem *child : group->childItems()) {
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(child))
            texts.append(text->toPlainText());
        else if (const auto *line = dynamic_cast<QGraphicsLineItem *>(child))
            hooks += line->pen().color().alpha() > 0;
    }
    // Down the page the numbers stand one a line beside the ending.
    QCOMPARE(texts, QStringList {horizontal ? QStringLiteral("1., 2.") : QStringLiteral("1.\n2.")});
    QCOMPARE(hooks, 3); // the line and both hooks, beside the invisible spacer
    const Flow flow(horizontal);
    const double k = score->page->pixelPerMillimeter;
    // The group begins where the measure does, 10 mm along.
    QCOMPARE(flow.along(group->pos()) / k, 10.0);
}

void TestFurniture::endingStartServesOneStop_data()
{
    endingStopWithoutStart_data();
}

// A first ending over measures 0 and 1, then a stop without a start on measure 2: the second
// ending closes on its own measure and does not draw again from the first ending's start.
void TestFurniture::endingStartServesOneStop()
{
    QFETCH(bool, horizontal);
    auto score = oneMeasure(horizontal, 1);
    const Flow flow(horizontal);
    const QRectF first = score->measures.first()->measureRect;
    // The added measures follow the first without a gap and start at 40 and 70 mm. Their part
    // origin and width are copied by hand, since addMeasure is not given them.
    for (int m = 1; m < 3; ++m) {
        Measure *next = addMeasure(score.get());
        next->measureRect = first.translated(flow.point(30.0 * m, 0));
        next->meParts[0]->partOrigin = score->measures.first()->meParts[0]->partOrigin;
        next->meParts[0]->partWidth = 12;
    }
    const EndingKind types[] = {EndingStart, EndingStop, EndingStop};
    for (int m = 0; m < 3; ++m) {
        Measure *measure = score->measures[m];
        measure->endingType = types[m];
        measure->endingNumberText = m < 2 ? QStringLiteral("1") : QStringLiteral("2");
        measure->aligner->setUpTicks(4, 4, 1, 4);
    }
    score->measuresGen = score->measures;
    score->generateGraphicsItems();

    QStringList texts;
    for (QGraphicsItem *item : score->scene->items()) {
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item))
            texts.append(text->toPlainText());
    }
    // Scene order says nothing about reading order, hence the sort. Exactly one text for each
    // ending is expected; a second "1." would mean the first start had been used again.
    texts.sort();
    QCOMPARE(texts, (QStringList {QStringLiteral("1."), QStringLiteral("2.")}));
    const double k = score->page->pixelPerMillimeter;
    // Measure 0 holds the handle of the ending that spans two measures, and measure 2 that of the
    // lone stop. They start at 10 and 70 mm.
    for (int m : {0, 2}) {
        const QGraphicsItem *handle = score->measures[m]->endingItem;
        QVERIFY2(handle, qPrintable(QStringLiteral("measure %1").arg(m)));
        QCOMPARE(itemTag(handle, KeyMeasure).toInt(), m);
        QCOMPARE(flow.along(handle->pos()) / k, 10.0 + 30.0 * m);
    }
}

void TestFurniture::simileOfARepeatingPart_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

void TestFurniture::simileOfARepeatingPart()
{
    QFETCH(bool, horizontal);
    auto score = oneMeasure(horizontal, 2);
    Measure *measure = score->measures.first();
    measure->aligner->setUpTicks(4, 4, 1, 4);
    // Only the second part repeats, so exactly one sign must appear although the score has two
    // parts.
    measure->partMeasureRepeat[1] = true;
    // The repeating part's voice has a direction but no note: neither is drawn.
    Voice *voice = voiceOf(measure, 1, 0);
    auto *direction = new Direction;
    direction->directionType = DirectionDynamics;
    direction->text = QStringLiteral("mf");
    voice->directions.append(direction);
    score->measuresGen = score->measures;
    score->generateGraphicsItems();
    QList<FontGlyphItem *> similes;
    for (QGraphicsItem *item : score->scene->items()) {
        auto *glyph = dynamic_cast<FontGlyphItem *>(item);
        if (glyph && glyph->elementId() == QLatin1String("Simile"))
            similes.append(glyph);
    }
    QCOMPARE(similes.size(), 1);
    // In the middle of the frame along time, on the part's centre across.
    const Flow flow(horizontal);
    const double k = score->page->pixelPerMillimeter;
    const QPointF corner = similes.first()->pos() / k;
    // The item's position is its corner. The frame's middle is 10 + 30 / 2 = 25, and half of a 5
    // mm glyph is taken off, which leaves 22.5.
    QCOMPARE(flow.along(corner), 10 + 15 - 2.5);
    QCOMPARE(flow.across(corner), measure->partCenter(1) - 2.5);
    // The direction's item pointer must stay null, which shows that nothing was created for it.
    QVERIFY(!direction->item);
}

// Text items need a running GUI application for their fonts, and this macro creates one before the
// tests run.
QTEST_MAIN(TestFurniture)
#include "tst_furniture.moc"
