/*
 * Sends made-up mouse events straight to a score's scene and checks how a handle reacts:
 * selection, movement, and whether the score is built again. Rebuilding clears the scene, so the
 * tests plant a marker item and take its disappearance as proof. Because a rebuild is queued and
 * not run inside the release event, they call processEvents before looking at the marker, and they
 * read a handle only while it still exists. Two further tests cover the handle's hit area and its
 * painting.
 */
#include "modelbuilder.h"
#include "scene/movableitem.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionGraphicsItem>
#include <QTest>

class TstMovableItem : public QObject
{
    Q_OBJECT

private slots:
    void clickSelectsWithoutRegeneration();
    void dragRegeneratesOnceAfterTheEvent();
    void dragBackToTheStart();
    void twoSelectedHandlesMoveTogether();
    void truncatedBoxes_data();
    void truncatedBoxes();
    void paintsOnlyWhenSelected();
};

namespace {

// sendEvent delivers at once, so the scene has handled the event when this returns; work that was
// queued meanwhile waits for processEvents. No view is needed, since the positions are given in
// scene coordinates.
void sendMouse(QGraphicsScene *scene, QEvent::Type type, QPointF at, QPointF last)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setLastScenePos(last);
    event.setScreenPos(at.toPoint());
    // Qt's convention is followed: button() names the button that changed, none for a move, while
    // buttons() holds those still down, none after the release. An item is dragged only while
    // buttons() contains the left one.
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    QCoreApplication::sendEvent(scene, &event);
}

// A press at `from`, a move and a release at `to`.
void drag(QGraphicsScene *scene, QPointF from, QPointF to)
{
    sendMouse(scene, QEvent::GraphicsSceneMousePress, from, from);
    if (from != to)
        sendMouse(scene, QEvent::GraphicsSceneMouseMove, to, from);
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, to, to);
}

// The scene owns the handle once it is added, so a regeneration deletes it and the returned
// pointer must not be used after that. With the default size, a handle at (100, 100) covers the
// press point (110, 110).
MovableItem *addHandle(Score *score, QPointF at, int width = 40, int height = 20)
{
    auto *handle = new MovableItem(score, width, height);
    handle->setPos(at);
    score->scene->addItem(handle);
    // Without these two flags Qt's default handling neither selects nor moves an item, and
    // setSelected(true) has no effect.
    handle->setFlag(QGraphicsItem::ItemIsSelectable);
    handle->setFlag(QGraphicsItem::ItemIsMovable);
    return handle;
}

// An item that only a regeneration (which clears the scene) removes. It is followed by a guarded
// pointer: once freed, its address may well be taken by an item of the new build.
QPointer<QGraphicsObject> addMarker(Score *score)
{
    // A text item is a QObject, which QPointer needs in order to notice the deletion. It sits far
    // from the handles so that it cannot take their mouse events.
    auto *marker = new QGraphicsTextItem;
    marker->setPos(-500, -500);
    score->scene->addItem(marker);
    return marker;
}

// Compares addresses and does not dereference the item.
bool inScene(Score *score, QGraphicsItem *item)
{
    return score->scene->items().contains(item);
}

// A deleted marker has turned into a null pointer and counts as not in the scene.
bool inScene(Score *score, const QPointer<QGraphicsObject> &marker)
{
    return marker && inScene(score, marker.data());
}

} // namespace

void TstMovableItem::clickSelectsWithoutRegeneration()
{
    auto score = newScore();
    const QPointer<QGraphicsObject> marker = addMarker(score.get());
    MovableItem *handle = addHandle(score.get(), QPointF(100, 100));
    drag(score->scene, QPointF(110, 110), QPointF(110, 110));
    // Gives a queued regeneration the chance to run; without this the marker would still be there
    // in either case.
    QCoreApplication::processEvents();
    QVERIFY(inScene(score.get(), marker));
    QVERIFY(handle->isSelected());
    // pressPos holds the handle's position at the press, not the cursor's, which was (110, 110).
    QCOMPARE(handle->pressPos, QPointF(100, 100));
}

// The release does not regenerate inside its own event (that would delete the handle while it
// is being dispatched); one regeneration follows from the event loop.
void TstMovableItem::dragRegeneratesOnceAfterTheEvent()
{
    auto score = newScore();
    const QPointer<QGraphicsObject> marker = addMarker(score.get());
    MovableItem *handle = addHandle(score.get(), QPointF(100, 100));
    drag(score->scene, QPointF(110, 110), QPointF(135, 118));
    QVERIFY(inScene(score.get(), handle));
    // The cursor moved by (25, 8) and the handle with it, while pressPos keeps the old place.
    QCOMPARE(handle->pos(), QPointF(125, 108));
    QCOMPARE(handle->pressPos, QPointF(100, 100));
    QCoreApplication::processEvents();
    QVERIFY(!inScene(score.get(), marker));
    // A second marker, set after the rebuild, would vanish if another regeneration were still
    // queued.
    const QPointer<QGraphicsObject> after = addMarker(score.get());
    QCoreApplication::processEvents();
    QVERIFY(inScene(score.get(), after));
}

// The handle does move, but ends where it was pressed. The net displacement decides, not the fact
// that move events came in. drag() sends a single move, so the events are sent one by one.
void TstMovableItem::dragBackToTheStart()
{
    auto score = newScore();
    const QPointer<QGraphicsObject> marker = addMarker(score.get());
    addHandle(score.get(), QPointF(100, 100));
    sendMouse(score->scene, QEvent::GraphicsSceneMousePress, QPointF(110, 110), QPointF(110, 110));
    sendMouse(score->scene, QEvent::GraphicsSceneMouseMove, QPointF(150, 150), QPointF(110, 110));
    sendMouse(score->scene, QEvent::GraphicsSceneMouseMove, QPointF(110, 110), QPointF(150, 150));
    sendMouse(score->scene, QEvent::GraphicsSceneMouseRelease, QPointF(110, 110), QPointF(110, 110));
    QCoreApplication::processEvents();
    QVERIFY(inScene(score.get(), marker));
}

void TstMovableItem::twoSelectedHandlesMoveTogether()
{
    auto score = newScore();
    const QPointer<QGraphicsObject> marker = addMarker(score.get());
    MovableItem *first = addHandle(score.get(), QPointF(100, 100));
    MovableItem *second = addHandle(score.get(), QPointF(300, 100));
    first->setSelected(true);
    second->setSelected(true);
    // The press lands on a handle that is already selected, so both stay selected and both move by
    // (10, 20).
    drag(score->scene, QPointF(110, 110), QPointF(120, 130));
    QVERIFY(first->isSelected() && second->isSelected());
    QCOMPARE(first->pos(), QPointF(110, 120));
    QCOMPARE(second->pos(), QPointF(310, 120));
    QCoreApplication::processEvents();
    QVERIFY(!inScene(score.get(), marker));
    const QPointer<QGraphicsObject> after = addMarker(score.get());
    QCoreApplication::processEvents();
    QVERIFY(inScene(score.get(), after));
}

// Truncation drops the fraction: 30.7 by 12.9 becomes 30 by 12, 0.99 becomes 0, and 1.99 / 2 =
// 0.995 also becomes 0, while 2.0 / 2 = 1 is just enough. A side of 0 leaves a box that cannot be
// hit.
void TstMovableItem::truncatedBoxes_data()
{
    QTest::addColumn<double>("groupWidth");
    QTest::addColumn<double>("groupHeight");
    QTest::addColumn<bool>("halfAcross");
    QTest::addColumn<bool>("hit");
    QTest::newRow("whole box") << 30.7 << 12.9 << false << true;
    QTest::newRow("under one unit along") << 0.99 << 12.0 << false << false;
    QTest::newRow("halved side under two units") << 30.0 << 1.99 << true << false;
    QTest::newRow("halved side of two units") << 30.0 << 2.0 << true << true;
}

// An owner sizes its handle from the group's box, each side truncated to whole units.
void TstMovableItem::truncatedBoxes()
{
    QFETCH(double, groupWidth);
    QFETCH(double, groupHeight);
    QFETCH(bool, halfAcross);
    QFETCH(bool, hit);
    auto score = newScore();
    const int width = int(groupWidth);
    const int height = int(halfAcross ? groupHeight / 2 : groupHeight);
    MovableItem *handle = addHandle(score.get(), QPointF(50, 50), width, height);
    QCOMPARE(handle->boundingRect(), QRectF(0, 0, width, height));
    QCOMPARE(handle->boundingRect().isEmpty(), !hit);
    // The point lies half a unit inside the corner, so a box only one unit high still contains it.
    QCOMPARE(score->scene->items(QPointF(50.5, 50.5)).contains(handle), hit);
}

void TstMovableItem::paintsOnlyWhenSelected()
{
    auto score = newScore();
    // This handle is not added to the scene; it lives on the stack and is painted directly.
    MovableItem handle(score.get(), 20, 10);
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // An unusual pen and brush make it visible if paint changes the painter's state without
    // restoring it.
    const QPen pen(QColor(1, 2, 3), 7);
    const QBrush brush(QColor(4, 5, 6), Qt::Dense3Pattern);
    painter.setPen(pen);
    painter.setBrush(brush);
    QStyleOptionGraphicsItem option;
    handle.paint(&painter, &option, nullptr);
    QCOMPARE(image.pixelColor(10, 5), QColor(Qt::white));
    option.state |= QStyle::State_Selected;
    handle.paint(&painter, &option, nullptr);
    QCOMPARE(painter.pen(), pen);
    QCOMPARE(painter.brush(), brush);
    painter.end();
    // Mint at alpha 200 over white.
    const QColor inside = image.pixelColor(10, 5);
    // Blending gives (50 * 200 + 255 * 55) / 255 = 94 for red, and likewise 251 for green and 211
    // for blue. The tolerance of 2 allows for rounding in the paint engine.
    QVERIFY(qAbs(inside.red() - (50 * 200 + 255 * 55) / 255) <= 2);
    QVERIFY(qAbs(inside.green() - (250 * 200 + 255 * 55) / 255) <= 2);
    QVERIFY(qAbs(inside.blue() - (200 * 200 + 255 * 55) / 255) <= 2);
    // x = 30 lies beyond the handle's width of 20 and must stay untouched.
    QCOMPARE(image.pixelColor(30, 5), QColor(Qt::white));
}

QTEST_MAIN(TstMovableItem)
#include "tst_movableitem.moc"
