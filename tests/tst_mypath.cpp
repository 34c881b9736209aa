/*
 * Checks the geometry, pens and painting of MyPath's wavy and zigzag lines. Most cases call draw()
 * with a kind, a length, a direction and a width W, then inspect the resulting path, box or pen
 * without painting; only the last one renders into an image. Expected sizes are given in terms of
 * W, since amplitude, pen and shortest drawable length all depend on it. The kinds travel through
 * the data tables as int and are cast back to MyPathType for the call.
 */
#include "scene/mypath.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTest>

#include <limits>

class TstMyPath : public QObject
{
    Q_OBJECT

private slots:
    void waveOfTwoWidths_data();
    void waveOfTwoWidths();
    void bandsHoldTheLine_data();
    void bandsHoldTheLine();
    void pens_data();
    void pens();
    void tooShortDrawsNothing_data();
    void tooShortDrawsNothing();
    void fineAndCoarseMotifs();
    void hugeSpanIsCapped();
    void paintsIntoImage();
};

namespace {

// A path opens each subpath with a move element, so counting the moves counts the separate pieces:
// one for a continuous wave, one per motif for the filled kinds.
int subpaths(const QPainterPath &path)
{
    int count = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        count += path.elementAt(i).type == QPainterPath::MoveToElement;
    return count;
}

// Needs a path that is not empty; with no elements the index would be -1.
QPointF lastPoint(const QPainterPath &path)
{
    const QPainterPath::Element e = path.elementAt(path.elementCount() - 1);
    return QPointF(e.x, e.y);
}

} // namespace

void TstMyPath::waveOfTwoWidths_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

// Four half-waves over twice the width: the first bulges to −y (to +x when vertical), the
// second the other way, and the line ends 2 W along.
void TstMyPath::waveOfTwoWidths()
{
    QFETCH(bool, horizontal);
    const double w = 20;
    MyPath path;
    path.draw(PathWave, 2 * w, horizontal, w);
    const QPainterPath line = path.linePath();
    QCOMPARE(subpaths(line), 1);
    // A quadratic arc becomes one cubic: three elements each after the move.
    QCOMPARE(line.elementCount(), 1 + 4 * 3);
    // The line must return to its axis at the end, exactly 2 W from the origin.
    const QPointF end = lastPoint(line);
    QCOMPARE(end, horizontal ? QPointF(2 * w, 0) : QPointF(0, 2 * w));
    // The offset from the axis at a fraction of the path's length. The four half-waves are equally
    // long, so 0.125, 0.375, 0.625 and 0.875 fall on their crests.
    const auto across = [&](double percent) {
        const QPointF p = line.pointAtPercent(percent);
        return horizontal ? p.y() : p.x();
    };
    // Multiplying by this sign lets the same four checks serve both directions. With W = 20 the
    // limit is 5, a little under the full reach of 0.3 W = 6.
    const double firstSign = horizontal ? -1 : 1;
    QVERIFY(across(0.125) * firstSign > 0.25 * w);
    QVERIFY(across(0.375) * firstSign < -0.25 * w);
    QVERIFY(across(0.625) * firstSign > 0.25 * w);
    QVERIFY(across(0.875) * firstSign < -0.25 * w);
}

void TstMyPath::bandsHoldTheLine_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("wave, horizontal") << int(PathWave) << true;
    QTest::newRow("wave, vertical") << int(PathWave) << false;
    QTest::newRow("zigzag, horizontal") << int(PathZigzag) << true;
    QTest::newRow("zigzag, vertical") << int(PathZigzag) << false;
}

// Wave and zigzag reach exactly 0.3 W on either side of the line, the band of the box.
void TstMyPath::bandsHoldTheLine()
{
    QFETCH(int, kind);
    QFETCH(bool, horizontal);
    const double w = 10;
    MyPath path;
    path.draw(MyPathType(kind), 7.3 * w, horizontal, w);
    const QRectF band = path.boundingRect();
    // With W = 10 the length is 73 and the band runs from -3 to 3 across the line; the vertical
    // box is the same with its axes swapped.
    QCOMPARE(band, horizontal ? QRectF(0, -3, 73, 6) : QRectF(-3, 0, 6, 73));
    const QRectF drawn = path.linePath().boundingRect();
    // The margin of 1e-9 absorbs rounding in the curve's computed extent. The message prints the
    // drawn rectangle if it sticks out.
    QVERIFY2(band.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(drawn), qPrintable(QString("%1 %2 %3 %4")
        .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())));
    // Being inside the band is not enough: the drawn line must also fill it, 6 units across for W
    // = 10.
    QCOMPARE(horizontal ? drawn.height() : drawn.width(), 0.6 * w);
}

// The rows for the plain kinds fit a fifth of the width with the fraction dropped: 14.9 gives 2,
// 15 gives 3, and 4.9 gives 0. Qt draws a pen of width 0 one pixel wide at any scale, and the
// filled kinds have it even at width 40.
void TstMyPath::pens_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("penWidth");
    QTest::newRow("wave, 12 wide") << int(PathWave) << 12.0 << 2;
    QTest::newRow("zigzag, 14.9 wide") << int(PathZigzag) << 14.9 << 2;
    QTest::newRow("wave, 15 wide") << int(PathWave) << 15.0 << 3;
    QTest::newRow("wave below 5: cosmetic") << int(PathWave) << 4.9 << 0;
    QTest::newRow("filled wave: cosmetic") << int(PathFilledWave) << 40.0 << 0;
    QTest::newRow("fine filled wave: cosmetic") << int(PathFilledWaveFine) << 40.0 << 0;
}

void TstMyPath::pens()
{
    QFETCH(int, kind);
    QFETCH(double, width);
    QFETCH(int, penWidth);
    MyPath path;
    path.draw(MyPathType(kind), 100, true, width);
    const QPen pen = path.linePen();
    QCOMPARE(pen.width(), penWidth);
    QCOMPARE(pen.color(), QColor(Qt::black));
    QCOMPARE(pen.capStyle(), Qt::RoundCap);
}

void TstMyPath::tooShortDrawsNothing_data()
{
    // The shortest length drawn is W/2 for wave and zigzag, W/3 for the filled wave and W/5 for
    // the fine one. Each limit is tried from both sides, for W = 10 at 5.0 and 4.99, for example.
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("wave, half a width") << int(PathWave) << 5.0 << 10.0 << true;
    QTest::newRow("wave, under half") << int(PathWave) << 4.99 << 10.0 << false;
    QTest::newRow("zigzag, under half") << int(PathZigzag) << 4.99 << 10.0 << false;
    // The tiny addition keeps the length above the limit, since 10/3 has no exact binary form.
    QTest::newRow("filled, a third") << int(PathFilledWave) << 10.0 / 3 + 1e-9 << 10.0 << true;
    QTest::newRow("filled, under a third") << int(PathFilledWave) << 3.3 << 10.0 << false;
    QTest::newRow("fine, a fifth") << int(PathFilledWaveFine) << 2.0 << 10.0 << true;
    QTest::newRow("fine, under a fifth") << int(PathFilledWaveFine) << 1.99 << 10.0 << false;
    QTest::newRow("negative length") << int(PathWave) << -50.0 << 10.0 << false;
    QTest::newRow("zero width") << int(PathWave) << 50.0 << 0.0 << false;
    QTest::newRow("zero width, filled") << int(PathFilledWave) << 50.0 << 0.0 << false;
    QTest::newRow("negative width") << int(PathZigzag) << 50.0 << -10.0 << false;
    // NaN makes every ordered comparison false, so a test of the form "length below the minimum"
    // alone would not stop it.
    QTest::newRow("no number") << int(PathWave) << std::numeric_limits<double>::quiet_NaN() << 10.0 << false;
    QTest::newRow("endless") << int(PathFilledWave) << std::numeric_limits<double>::infinity() << 10.0 << false;
}

void TstMyPath::tooShortDrawsNothing()
{
    QFETCH(int, kind);
    QFETCH(double, length);
    QFETCH(double, width);
    QFETCH(bool, drawn);
    MyPath path;
    path.draw(MyPathType(kind), length, true, width);
    QCOMPARE(!path.linePath().isEmpty(), drawn);
    // The box is set whatever is drawn, but for sizes that are no numbers.
    if (std::isfinite(length))
        QCOMPARE(path.boundingRect().width(), length);
    else
        QCOMPARE(path.boundingRect(), QRectF());
}

// Over the same length the fine wave has 5/3 as many motifs, each 10/13 as tall.
void TstMyPath::fineAndCoarseMotifs()
{
    MyPath coarse;
    coarse.draw(PathFilledWave, 120, true, 20);
    MyPath fine;
    fine.draw(PathFilledWaveFine, 120, true, 20);
    // The length is six widths: three motifs per width make 18, five make 30, each a subpath of
    // its own.
    QCOMPARE(subpaths(coarse.linePath()), 18);
    QCOMPARE(subpaths(fine.linePath()), 30);
    QCOMPARE(coarse.linePath().fillRule(), Qt::WindingFill);
    const double ratio = fine.linePath().boundingRect().height() / coarse.linePath().boundingRect().height();
    QVERIFY(qAbs(ratio - 10.0 / 13.0) < 1e-6);
    // The motifs run from the start to about 0.18 of a pitch beyond the end.
    const QRectF extent = coarse.linePath().boundingRect();
    QVERIFY(extent.left() > -0.1 && extent.left() < 0.5);
    // A pitch is 120/18, about 6.67, so the last motif may end up to about 1.67 beyond 120 but
    // must pass it.
    QVERIFY(extent.right() > 120 && extent.right() < 120 + 0.25 * 120 / 18);
}

// A span far beyond any page is built of a bounded number of steps.
void TstMyPath::hugeSpanIsCapped()
{
    // Uncapped, this span would hold 1e15 widths. The limit allows 40 path elements for each of
    // MaxSteps steps, and the path must still not be empty.
    for (const int kind : {int(PathWave), int(PathZigzag), int(PathFilledWave), int(PathFilledWaveFine)}) {
        MyPath path;
        path.draw(MyPathType(kind), 1e12, true, 0.001);
        const QPainterPath line = path.linePath();
        QVERIFY(!line.isEmpty());
        QVERIFY(line.elementCount() <= MyPath::MaxSteps * 40);
    }
}

void TstMyPath::paintsIntoImage()
{
    QImage image(200, 60, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Moves the start of the line to x = 10 at half the image's height, so the 180 units end at x
    // = 190, inside the 200 pixels.
    painter.translate(10, 30);
    QStyleOptionGraphicsItem option;
    MyPath wave;
    wave.draw(PathFilledWave, 180, true, 30);
    wave.paint(&painter, &option, nullptr);
    MyPath nothing;
    // Width 0 gives an empty path; painting it must be harmless as well.
    nothing.draw(PathWave, 100, true, 0);
    nothing.paint(&painter, &option, nullptr);
    // Ends painting before the pixels are read back.
    painter.end();
    // Counts dark pixels rather than pure black ones, so greyish edge pixels may count too.
    int black = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            black += qGray(image.pixel(x, y)) < 100;
    QVERIFY(black > 200);
}

QTEST_MAIN(TstMyPath)
#include "tst_mypath.moc"
