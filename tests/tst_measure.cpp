/*
 * Checks how a measure reports the places and sizes of its items, where it puts the centre lines
 * of parts and staves, and which tick lines it draws, for both writing directions. Scores are
 * built with small helpers and positions are assigned directly, so the expected values follow by
 * arithmetic from numbers in the test. The item queries share a fixture of one part with two
 * items, which the bad-index test widens with parts that have no contents in the measure. The
 * centre-line and tick tests build a new score for each data row, and the ticks are read back from
 * the scene as plain lines.
 */
#include "model/style.h"
#include "modelbuilder.h"
#include "scene/scene.h"

#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QTest>

// Qt Test finds the private slots through the meta-object and runs each as a test. A slot ending
// in _data runs first and fills the table, and its partner then runs once per row.
class TstMeasure : public QObject
{
    Q_OBJECT

private slots:
    void itemQueries_data();
    void itemQueries();
    void multiMeasureRestFrame();
    void badIndicesAreHarmless();
    void centreLines_data();
    void centreLines();
    void ticks_data();
    void ticks();
};

namespace {

// Two items in voice 0 of part 0; the second has a glyph scaled by (0.5, 0.25).
struct QueryFixture
{
    std::unique_ptr<Score> score;
    Measure *measure;
    AlignItem *glyph;

    explicit QueryFixture(bool horizontal) : score(newScore(horizontal))
    {
        // The part has to exist before the measure is made: parts added afterwards have no entry
        // in its meParts, which badIndicesAreHarmless relies on.
        addPart(score.get());
        measure = addMeasure(score.get());
        QList<AlignItem *> &items = voiceOf(measure, 0, 0)->alignItems;
        // The first item's location differs from the second's 10, so a query that picks the wrong
        // index shows up.
        appendItem(items, AlignTime, 0, 4)->scaledLoc = 3;
        glyph = appendItem(items, AlignTime, 4, 6);
        glyph->scaledLoc = 10;
        glyph->itemSizeSub = 5;
        glyph->finalPos = QPointF(30, 50);
        glyph->xOffset = 2;
        glyph->yOffset = 4;
        // The scene owns this rectangle. It is there to carry the transform, whose scale the final
        // locations take into account.
        glyph->item = score->scene->addRect(0, 0, 1, 1);
        glyph->item->setTransform(QTransform::fromScale(0.5, 0.25));
    }
};

} // namespace

// The final location is finalPos plus the offset times the item's scale along time: 30 + 2 * 0.5 =
// 31 in horizontal writing, 50 + 4 * 0.25 = 51 in vertical. The centre leaves the offset out: 30 +
// 6 / 2 = 33 and 50 + 6 / 2 = 53. The size swaps its sides with the direction, and the reference
// point is shifted along time only.
void TstMeasure::itemQueries_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<double>("finalLocation");
    QTest::addColumn<double>("centre");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QPointF>("refPoint");
    QTest::newRow("horizontal") << true << 31.0 << 33.0 << QSizeF(6, 5) << QPointF(31, 50);
    QTest::newRow("vertical") << false << 51.0 << 53.0 << QSizeF(5, 6) << QPointF(30, 51);
}

void TstMeasure::itemQueries()
{
    QFETCH(bool, horizontal);
    QFETCH(double, finalLocation);
    QFETCH(double, centre);
    QFETCH(QSizeF, size);
    QFETCH(QPointF, refPoint);
    QueryFixture f(horizontal);
    Measure *m = f.measure;

    QCOMPARE(m->getAlignItemsLength(0, 0), 2);
    QVERIFY(m->alignItemExists(0, 0, 1));
    // Index 2 is one past the last item. Queries there and further out give zero or an empty point
    // instead of reading beyond the list.
    QVERIFY(!m->alignItemExists(0, 0, 2));
    QVERIFY(!m->alignItemExists(0, 0, -1));
    QCOMPARE(m->getItem(0, 0, 1), f.glyph->item);
    QCOMPARE(m->getLocation(0, 0, 1), 10.0);
    // The end is the location plus the item's length along time, 10 + 6.
    QCOMPARE(m->getEndLocation(0, 0, 1), 16.0);
    QCOMPARE(m->getEndLocation(0, 0, 2), 0.0);
    QCOMPARE(m->getFinalLocation(0, 0, 1), finalLocation);
    QCOMPARE(m->getFinalEndLocation(0, 0, 1), finalLocation + 6);
    QCOMPARE(m->getFinalEndLocation(0, 0, 2), 0.0);
    QCOMPARE(m->getFinalCenterLocation(0, 0, 1), centre);
    QCOMPARE(m->getItemSize(0, 0, 1), size);
    QCOMPARE(m->getItemFinalPosFrame(0, 0, 1), QPointF(30, 50));
    QCOMPARE(m->getItemFinalPosFrame(0, 0, 2), QPointF());
    QCOMPARE(m->getItemFinalRefPoint(0, 0, 1), refPoint);
    QCOMPARE(m->getItemFinalRefPoint(0, 0, 5), QPointF());

    // This comes last, since the expected final positions above depend on the old offsets.
    m->setItemOffset(0, 0, 1, 7, 8);
    QCOMPARE(f.glyph->xOffset, 7.0);
    QCOMPARE(f.glyph->yOffset, 8.0);
}

// With multiMeasureRestsJS above zero, the frame position is the measure's top left corner
// whatever the index, even 99, which has no item.
void TstMeasure::multiMeasureRestFrame()
{
    QueryFixture f(true);
    f.measure->measureRect = QRectF(12, 34, 50, 20);
    f.measure->multiMeasureRestsJS = 3;
    QCOMPARE(f.measure->getItemFinalPosFrame(0, 0, 1), QPointF(12, 34));
    QCOMPARE(f.measure->getItemFinalPosFrame(0, 0, 99), QPointF(12, 34));
}

// Indices that may come from a file, and parts without contents in the measure.
void TstMeasure::badIndicesAreHarmless()
{
    QueryFixture f(true);
    addPart(f.score.get());
    addPart(f.score.get());
    Measure *m = f.measure;
    m->meParts.append(nullptr); // part 1: no contents; part 2: none at all
    // Part 1 has a null entry, part 2 is in the score but past the end of meParts, and -1 and 7
    // are in neither. The other addresses pair the valid part 0 with voices it does not have.
    const QList<QPair<int, int>> addresses = {{-1, 0}, {1, 0}, {2, 0}, {7, 0},
                                              {0, -1}, {0, 32}, {0, 1000}};
    for (const auto &[p, v] : addresses) {
        QCOMPARE(m->getAlignItemsLength(p, v), 0);
        QVERIFY(!m->alignItemExists(p, v, 0));
        QCOMPARE(m->getItem(p, v, 0), nullptr);
        QCOMPARE(m->getLocation(p, v, 0), 0.0);
        QCOMPARE(m->getEndLocation(p, v, 0), 0.0);
        QCOMPARE(m->getFinalLocation(p, v, 0), 0.0);
        QCOMPARE(m->getFinalEndLocation(p, v, 0), 0.0);
        QCOMPARE(m->getFinalCenterLocation(p, v, 0), 0.0);
        QCOMPARE(m->getItemSize(p, v, 0), QSizeF());
        QCOMPARE(m->getItemFinalPosFrame(p, v, 0), QPointF());
        QCOMPARE(m->getItemFinalRefPoint(p, v, 0), QPointF());
        m->setItemOffset(p, v, 0, 1, 1);
        QCOMPARE(m->addNoteItem3(p, v, QStringLiteral("Note"), 4, false, AlignTime, false,
                                 KindPlain, 0, 0, 1, 1),
                 nullptr);
    }
    // A part without contents has no origin or width to measure from, so its centre lines fall
    // back to the top of the frame.
    for (int p : {-1, 1, 2, 7}) {
        QCOMPARE(m->partCenter(p), m->measureRect.top());
        QCOMPARE(m->staffCenter(3, p), m->measureRect.top());
    }
    // Nothing is compared here: the check is that drawing returns despite the null entry and the
    // part with no entry.
    m->generateTicks();
}

void TstMeasure::centreLines_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("partShift");
    QTest::addColumn<int>("staff");
    QTest::addColumn<double>("partNonShift");
    QTest::addColumn<double>("part");
    QTest::addColumn<double>("staffNonShift");
    QTest::addColumn<double>("staffShifted");

    // A part of width 20 at origin 10 in a frame whose top is 100 and right edge 300.
    QTest::newRow("staff 0, horizontal") << true << int(StaffNotation) << 0.0 << 0 << 120.0 << 120.0 << 115.0 << 115.0;
    // Horizontal parts are measured down from the top: 100 + 10 + 20 / 2 = 120. Two staves share
    // the width of 20, so their centres lie at 115 and 125.
    QTest::newRow("staff 1, horizontal") << true << int(StaffNotation) << 0.0 << 1 << 120.0 << 120.0 << 125.0 << 125.0;
    // Vertical parts are measured from the right edge, 300 + 10 + 20 / 2 = 320, and the staves run
    // the other way: staff 0 at 325, staff 1 at 315.
    QTest::newRow("staff 0, vertical") << false << int(StaffNotation) << 0.0 << 0 << 320.0 << 320.0 << 325.0 << 325.0;
    QTest::newRow("staff 1, vertical") << false << int(StaffNotation) << 0.0 << 1 << 320.0 << 320.0 << 315.0 << 315.0;
    // The shift counts in note-font sizes, 0.5 * 5 = 2.5. It is subtracted in horizontal writing
    // and added in vertical.
    QTest::newRow("shifted staff, horizontal") << true << int(StaffNotation) << 0.5 << 1 << 120.0 << 117.5 << 125.0 << 122.5;
    QTest::newRow("shifted staff, vertical") << false << int(StaffNotation) << 0.5 << 1 << 320.0 << 322.5 << 315.0 << 317.5;
    // Outside staff notation the staff number has no effect, so staff 1 gets the part's own
    // centre.
    QTest::newRow("shifted part, horizontal") << true << int(TozanTrad) << 0.5 << 1 << 120.0 << 117.5 << 120.0 << 117.5;
    QTest::newRow("shifted part, vertical") << false << int(TozanTrad) << 0.5 << 1 << 320.0 << 322.5 << 320.0 << 322.5;
}

void TstMeasure::centreLines()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    QFETCH(double, partShift);
    QFETCH(int, staff);
    QFETCH(double, partNonShift);
    QFETCH(double, part);
    QFETCH(double, staffNonShift);
    QFETCH(double, staffShifted);

    auto score = newScore(horizontal);
    Part *p = addPart(score.get());
    p->notationstyle = NotationStyle(style);
    p->nStaves = 2;
    p->noteFontSize = 5;
    p->partShift = partShift;
    Measure *m = addMeasure(score.get());
    m->measureRect = QRectF(250, 100, 50, 80);
    m->meParts[0]->partOrigin = 10;
    m->meParts[0]->partWidth = 20;

    QCOMPARE(m->partCenterNonShift(0), partNonShift);
    QCOMPARE(m->partCenter(0), part);
    QCOMPARE(m->staffCenterNonShift(staff, 0), staffNonShift);
    QCOMPARE(m->staffCenter(staff, 0), staffShifted);
}

void TstMeasure::ticks_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("sixteenths");
    QTest::addColumn<bool>("alignInTime");
    QTest::addColumn<bool>("output");
    QTest::addColumn<int>("barStyle");
    QTest::addColumn<double>("width");
    // Expected lines by length: major, minor, sixteenth, and the bar's extra line.
    QTest::addColumn<double>("majorLength");
    QTest::addColumn<double>("minorLength");
    QTest::addColumn<QList<int>>("counts");

    const int koto = KotoIkuta;
    const int tozan = TozanTrad;
    QTest::newRow("4/4, horizontal") << true << tozan << false << true << true << 0 << 20.0 << 8.0 << 4.0 << QList<int> {3, 4, 0, 0};
    QTest::newRow("4/4, vertical") << false << tozan << false << true << true << 0 << 20.0 << 8.0 << 4.0 << QList<int> {3, 4, 0, 0};
    QTest::newRow("sixteenths") << true << tozan << true << true << true << 0 << 20.0 << 8.0 << 4.0 << QList<int> {3, 4, 8, 0};
    // With either alignInTime or partOutput off no tick is drawn, though sixteenths are asked for
    // in both rows.
    QTest::newRow("not aligned in time") << true << tozan << true << false << true << 0 << 20.0 << 8.0 << 4.0 << QList<int> {0, 0, 0, 0};
    QTest::newRow("not output") << true << tozan << true << true << false << 0 << 20.0 << 8.0 << 4.0 << QList<int> {0, 0, 0, 0};
    // Here minor ticks are half the part's width, 15 of 30, where the Tozan rows have 8 of 20.
    QTest::newRow("Ikuta koto") << true << koto << false << true << true << 0 << 30.0 << 30.0 << 15.0 << QList<int> {3, 4, 0, 0};
    // This bar style adds one line at the measure's end, as long as a major tick.
    QTest::newRow("short barline") << true << tozan << false << true << true << 6 << 20.0 << 8.0 << 4.0 << QList<int> {3, 4, 0, 1};
    QTest::newRow("short barline, vertical") << false << tozan << false << true << true << 6 << 20.0 << 8.0 << 4.0 << QList<int> {3, 4, 0, 1};
}

void TstMeasure::ticks()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    QFETCH(bool, sixteenths);
    QFETCH(bool, alignInTime);
    QFETCH(bool, output);
    QFETCH(int, barStyle);
    QFETCH(double, width);
    QFETCH(double, majorLength);
    QFETCH(double, minorLength);
    QFETCH(QList<int>, counts);

    auto score = newScore(horizontal);
    // The score lets go of its items first, because clear() deletes everything in the scene.
    // Afterwards the scene holds only what the test draws, so the loop below can demand that each
    // item is a line.
    score->forgetSceneItems();
    score->scene->clear();
    Part *part = addPart(score.get());
    part->notationstyle = NotationStyle(style);
    part->timeTicks = true;
    part->timeTicks16th = sixteenths;
    part->alignInTime = alignInTime;
    part->partOutput = output;
    Measure *m = addMeasure(score.get());
    m->measureRect = QRectF(250, 100, 50, 80);
    m->rightBarlineStyle = barStyle;
    m->meParts[0]->partOrigin = 10;
    m->meParts[0]->partWidth = width;
    m->aligner->setUpTicks(4, 4, 1, 4);
    QCOMPARE(m->aligner->tickItems.size(), 64);
    // Half a unit per tick puts tick 16 at 8 and the last, tick 63, at 31.5.
    for (int k = 0; k < 64; ++k)
        m->aligner->tickItems[k]->scaledLoc = k * 0.5;
    m->aligner->keepTickMarks();

    m->generateTicks();

    const double k = score->page->pixelPerMillimeter;
    // Lines start at the part's far edge, 130 for a width of 20 in horizontal writing, or at its
    // near edge, 310, in vertical.
    const double edge = horizontal ? 100 + 10 + width : 300 + 10;
    QList<int> found(4, 0);
    const QList<QGraphicsItem *> items = score->scene->items();
    for (QGraphicsItem *item : items) {
        auto *line = qgraphicsitem_cast<QGraphicsLineItem *>(item);
        QVERIFY(line);
        QCOMPARE(line->zValue(), double(ZGrid));
        const QLineF l = line->line();
        // Every line starts at the part's edge and runs across the stage.
        QCOMPARE(horizontal ? l.y1() : l.x1(), edge * k);
        QCOMPARE(horizontal ? l.x1() : l.y1(), horizontal ? l.x2() : l.y2());
        const double along = (horizontal ? l.x1() : l.y1()) / k;
        const double length = (horizontal ? l.y1() - l.y2() : l.x2() - l.x1()) / k;
        QVERIFY(length > 0);
        // The measure ends at 300 or 180, well past the last tick at 281.5 or 131.5, so a line
        // here can only be the bar's extra one.
        if (qFuzzyCompare(along, horizontal ? 300.0 : 180.0)) {
            QCOMPARE(length, majorLength);
            QCOMPARE(line->pen().widthF(), 1.0);
            ++found[3];
            continue;
        }
        // Tick t lies at scaledLoc t / 2 from the frame's start.
        const int t = qRound((along - (horizontal ? 250 : 100)) * 2);
        // Tick 0, the measure's start, gets no line. Of the others, 16, 32 and 48 are major, 8,
        // 24, 40 and 56 minor, and the eight remaining multiples of 4, from 4 to 60, are
        // sixteenths.
        QVERIFY(t > 0 && t % 4 == 0);
        if (t % 16 == 0) {
            QCOMPARE(length, majorLength);
            QCOMPARE(line->pen().widthF(), score->style->tickMajorWidth);
            ++found[0];
        } else if (t % 8 == 0) {
            QCOMPARE(length, minorLength);
            QCOMPARE(line->pen().widthF(), score->style->tickMinorWidth);
            ++found[1];
        } else {
            QCOMPARE(length, 0.3 * minorLength);
            QCOMPARE(line->pen().widthF(), score->style->tickMinorWidth);
            ++found[2];
        }
        QCOMPARE(line->pen().capStyle(), Qt::SquareCap);
    }
    QCOMPARE(found, counts);
}

// The macro supplies main() with the application object that graphics items need. The moc output
// is included below it because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TstMeasure)
#include "tst_measure.moc"
