/*
 * Sets a LineItem beside a QGraphicsLineItem given the same line and pen, and asks a scene for a
 * LineItem at points near it. Each data row runs through one test body that compares at three
 * moments: after setup, after the line changes and after the pen changes.
 */
#include "scene/lineitem.h"

#include <QGraphicsScene>
#include <QTest>

// A line item answers for its bounds and outline as Qt's own line item does, also after its
// line or pen changed, and the scene finds it by them.
class TstLineItem : public QObject
{
    Q_OBJECT

private slots:
    void outlineFollowsLineAndPen_data();
    void outlineFollowsLineAndPen();
    void sceneFindsMovedLine();
};

namespace {

void compareWithQt(const LineItem &item)
{
    // Built anew on each call, so the reference carries nothing over from the line or pen the item
    // had before.
    QGraphicsLineItem reference(item.line());
    reference.setPen(item.pen());
    QCOMPARE(item.boundingRect(), reference.boundingRect());
    QCOMPARE(item.shape(), reference.shape());
}

} // namespace

void TstLineItem::outlineFollowsLineAndPen_data()
{
    QTest::addColumn<QLineF>("line");
    QTest::addColumn<QPen>("pen");
    QTest::addColumn<QLineF>("nextLine");
    QTest::addColumn<QPen>("nextPen");
    const QPen flat(QBrush(Qt::black), 2.5, Qt::SolidLine, Qt::FlatCap);
    const QPen square(QBrush(Qt::black), 4.0, Qt::SolidLine, Qt::SquareCap);
    // Qt takes width 0 as a cosmetic pen, for which QGraphicsLineItem adds no margin to its
    // bounds.
    const QPen hairline(QBrush(Qt::black), 0.0);
    QTest::newRow("horizontal, wider pen") << QLineF(0, 0, 40, 0) << flat << QLineF(0, 0, 40, 0) << square;
    QTest::newRow("vertical, moved") << QLineF(3, 0, 3, 50) << flat << QLineF(8, 10, 8, 90) << flat;
    QTest::newRow("slanted, to a hairline") << QLineF(0, 0, 30, 12) << square << QLineF(0, 0, 30, 12) << hairline;
    QTest::newRow("hairline, to a pen") << QLineF(5, 5, 5, 25) << hairline << QLineF(5, 5, 5, 25) << flat;
    QTest::newRow("empty, then drawn") << QLineF() << flat << QLineF(0, 0, 12, 7) << flat;
}

void TstLineItem::outlineFollowsLineAndPen()
{
    QFETCH(QLineF, line);
    QFETCH(QPen, pen);
    QFETCH(QLineF, nextLine);
    QFETCH(QPen, nextPen);
    LineItem item(line);
    item.setPen(pen);
    compareWithQt(item);
    item.setLine(nextLine);
    compareWithQt(item);
    item.setPen(nextPen);
    compareWithQt(item);
}

void TstLineItem::sceneFindsMovedLine()
{
    QGraphicsScene scene;
    auto *item = new LineItem(0, 0, 100, 0);
    item->setPen(QPen(QBrush(Qt::black), 6.0, Qt::SolidLine, Qt::FlatCap));
    scene.addItem(item);
    // The flat pen of 6 covers y from -3 to 3, so y = 2 hits.
    QCOMPARE(scene.items(QPointF(50, 2)).size(), 1);
    item->setLine(0, 200, 100, 200);
    // The scene's index finds items by their bounds, so a move it isn't told of would leave the
    // old place answering.
    QVERIFY(scene.items(QPointF(50, 2)).isEmpty());
    QCOMPARE(scene.items(QPointF(50, 202)).size(), 1);
    item->setPen(QPen(QBrush(Qt::black), 1.0));
    // A pen of 1 covers only 199.5 to 200.5, so 202 now misses.
    QVERIFY(scene.items(QPointF(50, 202)).isEmpty());
}

QTEST_MAIN(TstLineItem)
#include "tst_lineitem.moc"
