/*
 * Checks the page layout that a score's scene draws, and the Navigator, a second view on that same
 * scene. The tests of the scene sample single pixels of it through drawnAt(). Those of the
 * navigator follow the traffic both ways: the score view reports the area it shows, and mouse and
 * wheel events on the navigator come back as signals that scroll or zoom the score view. Tests
 * that need this link build a ScoreWindow, which joins the two views; the others work on a Score
 * alone.
 */
#include "testsupport.h"

#include "model/page.h"
#include "scene/scene.h"
#include "score.h"
#include "shell/navigator.h"
#include "shell/scorewindow.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QSplitter>
#include <QWheelEvent>
#include <QTest>

namespace {

// Scene units per millimetre: an A4 page 210 mm wide takes 992.0001 units.
constexpr double k = 4.72381;

// Four A4 portrait pages in the given writing direction.
void fourA4Pages(Score &score, bool horizontal)
{
    Page *page = score.page;
    page->paperSize = 1;
    page->pageLandscapeQ = false;
    page->insertCoverPage = false;
    page->scoreHorizontalQ = horizontal;
    page->clearPages();
    // One page remains after clearPages(), so three more make four.
    for (int i = 0; i < 3; ++i)
        page->addNewPage(false);
    score.scene->mySetSceneRect();
}

// The colour of the scene at a point given in millimetres, as drawn.
QColor drawnAt(Scene *scene, QPointF mm)
{
    QImage image(1, 1, QImage::Format_ARGB32);
    // A spot where the scene draws nothing stays transparent, which the tests compare against.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // One scene unit square goes to one pixel, so the view's zoom has no influence. The point is
    // the top left corner of that square, not its centre.
    scene->render(&painter, QRectF(0, 0, 1, 1), QRectF(mm * k, QSizeF(1, 1)));
    painter.end();
    return QColor::fromRgba(image.pixel(0, 0));
}

// A wheel event with a vertical turn only; 120 is the usual delta for one notch.
QWheelEvent wheel(int delta, Qt::KeyboardModifiers modifiers)
{
    return QWheelEvent(QPointF(20, 20), QPointF(20, 20), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                       Qt::NoScrollPhase, false);
}

} // namespace

class TestNavigator : public QObject
{
    Q_OBJECT

private slots:
    void fourPages_data();
    void fourPages();
    void tabPage();
    void refitsEveryThirdResize();
    void mouseCentresMainView();
    void wheelZoomsWithControlOnly();
    void guideLineWhileOn();
};

void TestNavigator::fourPages_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QRectF>("sceneRect");
    QTest::addColumn<double>("step");

    // The rectangle is the pages plus a margin of 1000 at each side and 800 above and below: 4 *
    // 210 * k + 2000 = 5968.0004 wide and 297 * k + 1600 = 3002.97157 high.
    QTest::newRow("horizontal") << true << QRectF(-1000, -800, 5968.0004, 3002.97157) << 210.0;
    // Here the pages run leftward from the first, so the left edge moves out by three page widths
    // while the size stays the same.
    QTest::newRow("vertical") << false << QRectF(-3 * 210 * k - 1000, -800, 5968.0004, 3002.97157) << -210.0;
}

void TestNavigator::fourPages()
{
    QFETCH(bool, horizontal);
    QFETCH(QRectF, sceneRect);
    QFETCH(double, step);

    Score score(QString(), 0, false);
    fourA4Pages(score, horizontal);
    const QRectF rect = score.scene->sceneRect();
    QVERIFY(qAbs(rect.x() - sceneRect.x()) < 1e-6);
    QVERIFY(qAbs(rect.y() - sceneRect.y()) < 1e-6);
    QVERIFY(qAbs(rect.width() - sceneRect.width()) < 1e-6);
    QVERIFY(qAbs(rect.height() - sceneRect.height()) < 1e-6);

    // White pages side by side from x = 0, each 210 mm on in the direction of writing; the
    // desk shows below them and beyond the last one.
    const QColor white(Qt::white);
    // Two points a page, near its middle and close to its top left corner. With a step of -210 the
    // second page is sampled at x = -105 and -208.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(drawnAt(score.scene, QPointF(i * step + 105, 150)), white);
        QCOMPARE(drawnAt(score.scene, QPointF(i * step + 2, 2)), white);
    }
    // An A4 page ends at 297 mm, so 310 is below it. The next two points lie one step past the
    // last page and one step before the first.
    QVERIFY(drawnAt(score.scene, QPointF(105, 310)) != white);
    QVERIFY(drawnAt(score.scene, QPointF(4 * step + 105, 150)) != white);
    QVERIFY(drawnAt(score.scene, QPointF(-step + 105, 150)) != white);

    // Without the background, the pages themselves are not painted either.
    score.page->setDrawBackgroundEnabled(false);
    QCOMPARE(drawnAt(score.scene, QPointF(105, 150)), QColor(Qt::transparent));
}

void TestNavigator::tabPage()
{
    // On the heap because the splitter becomes the parent of the score and deletes it with the
    // window; a local object would be destroyed twice.
    auto *score = new Score(QString(), 0, false);
    ScoreWindow window(score);
    QCOMPARE(window.splitter->orientation(), Qt::Vertical);
    QCOMPARE(window.splitter->widget(0), score);
    QCOMPARE(window.splitter->widget(1), window.navigator);
    // The navigator has a member named scene that hides QGraphicsView::scene(), so both are
    // compared.
    QCOMPARE(window.navigator->scene, score->scene);
    QCOMPARE(window.navigator->QGraphicsView::scene(), score->scene);
    window.displayNavigator(false);
    // isHidden() tells an explicit hide apart from a window not shown yet; isVisible() would be
    // false here in either case.
    QVERIFY(window.navigator->isHidden());

    // Each repaint of the score view reports what it shows to the navigator.
    window.displayNavigator(true);
    window.resize(600, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // repaint() paints before it returns, so the navigator has its report by the next lines.
    score->viewport()->repaint();
    // Measured to the size of the whole widget, not of its viewport.
    const QRectF shown(score->mapToScene(0, 0), score->mapToScene(score->width(), score->height()));
    QCOMPARE(window.navigator->visibleArea, shown);
}

void TestNavigator::refitsEveryThirdResize()
{
    Score score(QString(), 0, false);
    fourA4Pages(score, false);
    Navigator navigator(score.scene);
    navigator.resize(300, 100);
    navigator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&navigator));
    // Showing the view brings the first resize event, and that one fits the score.
    QCOMPARE(navigator.resizeCount, 1);
    const QTransform fitted = navigator.transform();
    QVERIFY(fitted.m11() < 0.2);
    // The whole score fits: four pages across, with room to spare upward and downward.
    const QRectF seen = navigator.mapToScene(navigator.viewport()->rect()).boundingRect();
    QVERIFY(seen.width() >= 4 * 210 * k - 1);

    // A scale the fit would not choose, so that a refit shows up as a change.
    navigator.setTransform(QTransform::fromScale(2, 2));
    const QRectF area(10, 20, 300.7, 400.2);
    // Each call makes two resize events and leaves the widget at its old size. Refits fall on
    // events 1, 4 and so on, so the first call keeps the scale of 2.
    navigator.navigateRect(area); // resize events 2 and 3: no refit
    QCOMPARE(navigator.resizeCount, 3);
    QCOMPARE(navigator.visibleArea, area);
    QCOMPARE(navigator.transform().m11(), 2.0);
    QCOMPARE(navigator.size(), QSize(300, 100));
    // This call brings events 4 and 5; the fit made at 4 survives 5.
    navigator.navigateRect(area); // resize event 4 refits
    QCOMPARE(navigator.resizeCount, 5);
    QCOMPARE(navigator.transform().m11(), fitted.m11());
}

void TestNavigator::mouseCentresMainView()
{
    auto *score = new Score(QString(), 0, false);
    ScoreWindow window(score);
    window.resize(600, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Navigator *navigator = window.navigator;
    QSignalSpy positions(navigator, &Navigator::sigNaviPos);

    const QPoint press = navigator->viewport()->rect().center();
    QTest::mousePress(navigator->viewport(), Qt::LeftButton, {}, press);
    QCOMPARE(positions.size(), 1);
    QCOMPARE(positions[0][0].toPointF(), navigator->mapToScene(press));
    QTest::mouseMove(navigator->viewport(), press + QPoint(3, 2));
    QCOMPARE(positions.size(), 2);
    QTest::mouseRelease(navigator->viewport(), Qt::LeftButton, {}, press + QPoint(3, 2));
    // With the button up, a move sends nothing, so the count stays at 2.
    QTest::mouseMove(navigator->viewport(), press + QPoint(6, 4));
    QCOMPARE(positions.size(), 2);

    // The score view centres on the point it was sent.
    const QPointF target = positions[1][0].toPointF();
    const QPointF centre = score->mapToScene(score->viewport()->rect().center());
    // The allowance is five pixels of the view turned into scene units: at a zoom of 0.5 that is
    // 10 units.
    QVERIFY(QLineF(centre, target).length() < 5 / score->zoomScale);
}

void TestNavigator::wheelZoomsWithControlOnly()
{
    auto *score = new Score(QString(), 0, false);
    ScoreWindow window(score);
    // Starts from the known zoom of 0.6, on which the expected values below rest.
    score->zoomReset();
    Navigator *navigator = window.navigator;
    QSignalSpy magnify(navigator, &Navigator::sigNaviMagnify);

    QWheelEvent up = wheel(120, Qt::ControlModifier);
    QCoreApplication::sendEvent(navigator->viewport(), &up);
    QCOMPARE(magnify.size(), 1);
    QCOMPARE(magnify[0][0].toBool(), true);
    // One notch up multiplies by 1.05, to 0.63; the notch down that follows divides by it again.
    // The tolerance covers rounding.
    QVERIFY(qAbs(score->zoomScale - 0.6 * 1.05) < 1e-12);
    QCOMPARE(score->transform().m11(), score->zoomScale);

    QWheelEvent down = wheel(-120, Qt::ControlModifier);
    QCoreApplication::sendEvent(navigator->viewport(), &down);
    QCOMPARE(magnify[1][0].toBool(), false);
    QVERIFY(qAbs(score->zoomScale - 0.6) < 1e-12);

    // Without Control neither the signal count nor the zoom may change.
    QWheelEvent plain = wheel(120, Qt::NoModifier);
    QCoreApplication::sendEvent(navigator->viewport(), &plain);
    QCOMPARE(magnify.size(), 2);
    QVERIFY(qAbs(score->zoomScale - 0.6) < 1e-12);
}

void TestNavigator::guideLineWhileOn()
{
    Score score(QString(), 0, false);
    fourA4Pages(score, true);
    score.page->setDrawBackgroundEnabled(false);
    // A line along the middle of a pixel row, 100 mm down the first page.
    const double y = 100 * k + 0.5;
    score.scene->setGuideLine(QLineF(0, y, 200 * k, y));
    const QColor drawn = drawnAt(score.scene, QPointF(50, 100));
    QCOMPARE(drawn.red(), 255);
    QCOMPARE(drawn.green(), 0);
    // The line is translucent, and with the background off its own alpha reaches the image
    // unblended.
    QCOMPARE(drawn.alpha(), 125);
    QCOMPARE(drawnAt(score.scene, QPointF(50, 120)), QColor(Qt::transparent));
    score.scene->deleteGuideLine();
    QCOMPARE(drawnAt(score.scene, QPointF(50, 100)), QColor(Qt::transparent));
}

QTEST_MAIN(TestNavigator)
#include "tst_navigator.moc"
