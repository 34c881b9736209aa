/*
 * Checks how MyTextItem lays out and draws its text, in horizontal and in vertical writing.
 * paintRecorded() paints an item on a device whose engine stores each text run instead of drawing
 * it, and the tests compare the stored runs, baselines and colours with values worked out from the
 * QFontMetrics of the same font. A function ending in _data fills a table, and the test of the
 * same name without that ending runs once for each row. Each run makes its own item, so the tests
 * share no state and need no order.
 */
#include "scene/mytextitem.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTextItem>
#include <QTest>

class TstMyTextItem : public QObject
{
    Q_OBJECT

private slots:
    void baselines_data();
    void baselines();
    void boxes_data();
    void boxes();
    void selectedColour();
    void halfAdvanceCharacters();
    void lines_data();
    void lines();
};

namespace {

// A paint device that records where each text is drawn, with the pen it is drawn in.
struct DrawnText
{
    QPointF baseline;
    QString text;
    QColor colour;
};

class RecordingEngine : public QPaintEngine
{
public:
    // Claiming every feature gives QPainter no reason to replace a missing one with other drawing
    // calls, so texts arrive at drawTextItem().
    RecordingEngine() : QPaintEngine(AllFeatures) {}
    // Returning false would make QPainter refuse to start on the device, and nothing would be
    // recorded.
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        // The pen has to be read while the text is being drawn: selectedColour() expects paint()
        // to give the painter its old pen back before it returns.
        drawn.append({p, item.text(), painter()->pen().color()});
    }
    Type type() const override { return User; }
    // In drawing order, which baselines() and lines() compare as well.
    QList<DrawnText> drawn;
};

class RecordingDevice : public QPaintDevice
{
public:
    QPaintEngine *paintEngine() const override { return &engine; }
    // Mutable because paintEngine() is const but must hand out a pointer the painter can write
    // through. The device holds the engine by value, so that pointer is good for as long as the
    // device lives.
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 2000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatioScaled:
            // Qt defines this metric as the pixel ratio times the factor returned here, so the
            // ratio is exactly 1.
            return int(devicePixelRatioFScale());
        // This also answers for the unscaled pixel ratio, which has to agree with the ratio of 1
        // above.
        default:
            return 1;
        }
    }
};

// Sized in pixels and not in points, so that resolution plays no part: metrics taken without a
// device then hold on the 96 dpi recording device too.
QFont testFont(int pixelSize)
{
    QFont font;
    font.setPixelSize(pixelSize);
    return font;
}

// Paints the item once on a new device, so runs of an earlier call never mix with this one. The
// list is returned by value and outlives the device.
QList<DrawnText> paintRecorded(MyTextItem &item, bool selected = false)
{
    RecordingDevice device;
    QPainter painter(&device);
    QStyleOptionGraphicsItem option;
    // The item learns of its selection from this style flag, as it would from a graphics view; the
    // item itself is not selected.
    if (selected)
        option.state |= QStyle::State_Selected;
    item.paint(&painter, &option, nullptr);
    painter.end();
    return device.engine.drawn;
}

} // namespace

void TstMyTextItem::baselines_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QStringList>("characters");
    QTest::addColumn<QList<int>>("baselines");
    // Fonts of an odd and an even line height: every advance is truncated to whole units.
    for (const int pixelSize : {13, 17, 24}) {
        const int h = QFontMetrics(testFont(pixelSize)).height();
        // Moves a position on by a fraction of a line and drops the rest at once, so the steps
        // must be nested in the order of the characters. With h = 19, two blanks after 38 give 41
        // and then 44, while one step of 0.4 lines would give 45.
        const auto on = [h](int y, double lines) { return int(y + lines * h); };
        // The size goes into the row name to keep the names of the three passes apart.
        const QByteArray size = QByteArray::number(pixelSize) + " px, ";
        QTest::newRow(size + "horizontal") << pixelSize << "ab cd" << false << QStringList {"ab cd"}
                                           << QList<int> {h};
        // After "ab" the next baseline would be 3 * h; the blank draws nothing and adds a fifth of
        // a line. With h = 16 the "c" stands at int(51.2) = 51 and the "d" at 67.
        const int group2 = on(3 * h, 0.2);
        QTest::newRow(size + "two groups") << pixelSize << "ab cd" << true << QStringList {"a", "b", "c", "d"}
                                           << QList<int> {h, 2 * h, group2, group2 + h};
        QTest::newRow(size + "two blanks") << pixelSize << "a  b" << true << QStringList {"a", "b"}
                                           << QList<int> {h, on(on(2 * h, 0.2), 0.2)};
        // The first baseline is h even before a blank, so the blank pushes the "a" down from
        // there.
        QTest::newRow(size + "leading blank") << pixelSize << " a" << true << QStringList {"a"}
                                              << QList<int> {on(h, 0.2)};
        // Unlike the ordinary blank, U+3000 is expected among the drawn runs and takes a whole
        // line.
        QTest::newRow(size + "full-width space is a character")
            << pixelSize << QStringLiteral("a\u3000b") << true << QStringList {"a", QStringLiteral("\u3000"), "b"}
            << QList<int> {h, 2 * h, 3 * h};
        // The mark shortens the advance after itself, not its own position: with h = 17 the "a"
        // follows at int(25.5) = 25.
        QTest::newRow(size + "half advance") << pixelSize << QStringLiteral("\u00eaa") << true
                                             << QStringList {QStringLiteral("\u00ea"), "a"}
                                             << QList<int> {h, on(h, 0.5)};
        const int later = on(2 * h, 0.2);
        QTest::newRow(size + "half advance in a later group")
            << pixelSize << QStringLiteral("a \u00fdb") << true << QStringList {"a", QStringLiteral("\u00fd"), "b"}
            << QList<int> {h, later, on(later, 0.5)};
        // U+00EC and U+00F0 lie next to the half-advance codes but are not among them, so each
        // takes a full line.
        QTest::newRow(size + "other lyric marks advance a line")
            << pixelSize << QStringLiteral("\u00ec\u00f0a") << true
            << QStringList {QStringLiteral("\u00ec"), QStringLiteral("\u00f0"), "a"} << QList<int> {h, 2 * h, 3 * h};
        QTest::newRow(size + "empty, vertical") << pixelSize << QString() << true << QStringList() << QList<int>();
        // Horizontal writing may still draw its one empty run, hence a list with one empty string
        // where the vertical row has an empty list.
        QTest::newRow(size + "empty, horizontal") << pixelSize << QString() << false << QStringList {QString()}
                                                  << QList<int> {h};
    }
}

// Each character (the whole text in horizontal writing) is drawn alone, left-aligned on x = 0,
// with its baseline where the advances put it.
void TstMyTextItem::baselines()
{
    QFETCH(int, pixelSize);
    QFETCH(QString, text);
    QFETCH(bool, vertical);
    QFETCH(QStringList, characters);
    QFETCH(QList<int>, baselines);
    MyTextItem item(text, vertical);
    item.setFont(testFont(pixelSize));
    QStringList texts;
    QList<int> ys;
    for (const DrawnText &drawn : paintRecorded(item)) {
        QCOMPARE(drawn.baseline.x(), 0.0);
        texts << drawn.text;
        ys << int(drawn.baseline.y());
        // Fails for a baseline with a fraction, which the cast to int in the line before would
        // otherwise hide.
        QCOMPARE(drawn.baseline.y(), double(ys.last()));
    }
    // An empty horizontal text may draw nothing at all.
    if (texts.isEmpty() && characters == QStringList {QString()})
        return;
    QCOMPARE(texts, characters);
    QCOMPARE(ys, baselines);
}

void TstMyTextItem::boxes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("lines");
    QTest::newRow("horizontal") << "ab cd" << false << 1;
    QTest::newRow("horizontal, empty") << QString() << false << 1;
    // One full line per code unit, blanks and half-advance marks included.
    QTest::newRow("vertical") << "ab cd" << true << 5;
    // Drawn, these marks stand half a line apart, yet the box counts a whole line for each.
    QTest::newRow("vertical, half advances") << QStringLiteral("\u00ea\u00eb\u00fe") << true << 3;
    QTest::newRow("vertical, kana") << QStringLiteral("ろつれ") << true << 3;
    // No characters means no height, whereas an empty horizontal text keeps the height of one
    // line.
    QTest::newRow("vertical, empty") << QString() << true << 0;
}

void TstMyTextItem::boxes()
{
    QFETCH(QString, text);
    QFETCH(bool, vertical);
    QFETCH(int, lines);
    const QFont font = testFont(19);
    const QFontMetrics metrics(font);
    MyTextItem item(text, vertical);
    item.setFont(font);
    const QRectF box = item.boundingRect();
    QCOMPARE(box.topLeft(), QPointF(0, 0));
    QCOMPARE(box.height(), double(lines * metrics.height()));
    // A column is as wide as one full-width kana, whatever characters it holds.
    const QString widest = vertical ? QStringLiteral("\u3042") : text;
    QCOMPARE(box.width(), double(metrics.size(Qt::TextSingleLine, widest).width()));
    // The writing direction may be switched before the item is shown.
    item.setVertWriting(!vertical);
    // Both directions of the switch are covered: "ab cd" goes from one line to five or back, and
    // the empty text from one line to none or back.
    QCOMPARE(item.boundingRect().height(), double((vertical ? 1 : text.size()) * metrics.height()));
}

// Selected text is drawn in blue, other text in black; the painter keeps its pen and brush.
void TstMyTextItem::selectedColour()
{
    for (const bool vertical : {false, true}) {
        MyTextItem item(QStringLiteral("ab"), vertical);
        // Large glyphs have strokes thick enough to hold fully covered pixels, which the search
        // below needs: a pixel blended at an edge does not have the exact colour.
        item.setFont(testFont(40));
        QCOMPARE(paintRecorded(item, false).first().colour, QColor(0, 0, 0));
        QCOMPARE(paintRecorded(item, true).first().colour, QColor(0, 100, 200));

        QImage image(200, 200, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Colour, width and style all differ from the defaults, so a pen that is reset instead of
        // restored would be noticed. The brush serves the same end.
        const QPen pen(QColor(10, 20, 30), 3, Qt::DashLine);
        const QBrush brush(QColor(40, 50, 60), Qt::CrossPattern);
        painter.setPen(pen);
        painter.setBrush(brush);
        QStyleOptionGraphicsItem option;
        option.state |= QStyle::State_Selected;
        item.paint(&painter, &option, nullptr);
        QCOMPARE(painter.pen(), pen);
        QCOMPARE(painter.brush(), brush);
        painter.end();
        // The loops stop at the first pixel of the exact selection colour; one is enough to show
        // that the colour reaches a real image.
        bool blue = false;
        for (int y = 0; y < image.height() && !blue; ++y)
            for (int x = 0; x < image.width() && !blue; ++x)
                blue = image.pixelColor(x, y) == QColor(0, 100, 200);
        QVERIFY(blue);
    }
}

// The seven vertical lyric-font marks that advance half a line, and no other character.
void TstMyTextItem::halfAdvanceCharacters()
{
    MyTextItem item(QString(), true);
    // Lists are compared element by element, so the order counts as well as the contents.
    QCOMPARE(item.halfSizeChars,
             QStringList({QStringLiteral("\u00ea"), QStringLiteral("\u00eb"), QStringLiteral("\u00ed"),
                          QStringLiteral("\u00ee"), QStringLiteral("\u00ef"), QStringLiteral("\u00fd"),
                          QStringLiteral("\u00fe")}));
}

void TstMyTextItem::lines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("vertical");
    // Carried as an int and turned back into Qt::Alignment by the test.
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QStringList>("runs");
    QTest::addColumn<QList<QPointF>>("baselines");
    QTest::addColumn<QSizeF>("box");
    const QFontMetrics metrics(testFont(19));
    const double h = metrics.height();
    const double wide = metrics.size(Qt::TextSingleLine, QStringLiteral("Long line")).width();
    const double narrow = metrics.size(Qt::TextSingleLine, QStringLiteral("ab")).width();
    const double middle = metrics.size(Qt::TextSingleLine, QStringLiteral("mid")).width();
    const QString three = QStringLiteral("ab\nLong line\nmid");
    const QStringList runs = {"ab", "Long line", "mid"};
    // The middle line is the widest, so it sets the box width and stays at x = 0 under all three
    // alignments.
    const QSizeF threeBox(wide, 3 * h);
    QTest::newRow("three lines, left") << three << false << int(Qt::AlignLeft) << runs
                                       << QList<QPointF> {{0, h}, {0, 2 * h}, {0, 3 * h}} << threeBox;
    // A shorter line moves in by half of the width it leaves free: if wide is 80 and narrow 20,
    // "ab" starts at 30. Aligned right, it takes all of it and starts at 60.
    QTest::newRow("three lines, centred")
        << three << false << int(Qt::AlignHCenter) << runs
        << QList<QPointF> {{0.5 * (wide - narrow), h}, {0, 2 * h}, {0.5 * (wide - middle), 3 * h}} << threeBox;
    QTest::newRow("three lines, right") << three << false << int(Qt::AlignRight) << runs
                                        << QList<QPointF> {{wide - narrow, h}, {0, 2 * h}, {wide - middle, 3 * h}}
                                        << threeBox;
    // A blank line before an empty one: two lines deep, as wide as the blank.
    QTest::newRow("blank line") << QStringLiteral(" \n") << false << int(Qt::AlignLeft) << QStringList {" ", ""}
                                << QList<QPointF> {{0, h}, {0, 2 * h}}
                                << QSizeF(metrics.size(Qt::TextSingleLine, QStringLiteral(" ")).width(), 2 * h);
    // In vertical writing each line is a column, the first at the right, aligned along it.
    const double w = metrics.size(Qt::TextSingleLine, QStringLiteral("\u3042")).width();
    const QString columns = QStringLiteral("abc\nd");
    const QStringList glyphs = {"a", "b", "c", "d"};
    // Two columns, and as deep as the longer one with its three characters.
    const QSizeF columnsBox(2 * w, 3 * h);
    QTest::newRow("vertical, start") << columns << true << int(Qt::AlignLeft) << glyphs
                                     << QList<QPointF> {{w, h}, {w, 2 * h}, {w, 3 * h}, {0, h}} << columnsBox;
    // The "d" leaves two of three lines free and moves down by half of them, from h to 2 * h. At
    // the end alignment it moves by both, to 3 * h.
    QTest::newRow("vertical, centred") << columns << true << int(Qt::AlignHCenter) << glyphs
                                       << QList<QPointF> {{w, h}, {w, 2 * h}, {w, 3 * h}, {0, 2 * h}}
                                       << columnsBox;
    QTest::newRow("vertical, end") << columns << true << int(Qt::AlignRight) << glyphs
                                   << QList<QPointF> {{w, h}, {w, 2 * h}, {w, 3 * h}, {0, 3 * h}} << columnsBox;
}

// A text of several lines draws each line on its own line, or in its own column in vertical
// writing, at the start, the centre or the end of the longest; its box holds them all.
void TstMyTextItem::lines()
{
    QFETCH(QString, text);
    QFETCH(bool, vertical);
    QFETCH(int, alignment);
    QFETCH(QStringList, runs);
    QFETCH(QList<QPointF>, baselines);
    QFETCH(QSizeF, box);
    MyTextItem item(text, vertical);
    item.setFont(testFont(19));
    item.setAlignment(Qt::Alignment(alignment));
    QCOMPARE(item.boundingRect(), QRectF(QPointF(0, 0), box));
    QStringList texts;
    QList<QPointF> drawn;
    for (const DrawnText &run : paintRecorded(item)) {
        texts << run.text;
        drawn << run.baseline;
    }
    // An empty line may draw nothing at all.
    if (texts.size() + 1 == runs.size() && runs.last().isEmpty()) {
        runs.removeLast();
        baselines.removeLast();
    }
    QCOMPARE(texts, runs);
    QCOMPARE(drawn, baselines);
}

// Creates the application object that fonts need before the tests run. The moc output is included
// after it because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstMyTextItem)
#include "tst_mytextitem.moc"
