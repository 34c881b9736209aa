#include "collisions.h"
#include "layout/linelayout.h"
#include "model/page.h"
#include "scene/mytextitem.h"
#include "score.h"
#include "sweepsupport.h"
#include "testsupport.h"

#include <QTest>

#include <algorithm>
#include <cmath>

// The measure numbers before the lines of a long score: every one at the style's size, two
// digits or three, whole on its paper and clear of the frame's lines, in both writing
// directions, where the page's margin is narrow and where abbreviations push the frame out to
// the paper's edge; and where the stage bracket joins two parts, numbers of three digits and
// of four clear of it, four being longer than the margin holds.
class TstMeasureNumbers : public QObject
{
    Q_OBJECT

private slots:
    void threeDigitsAtTheirSize_data();
    void threeDigitsAtTheirSize();
    void clearOfBracket_data();
    void clearOfBracket();
};

namespace {

// Where the lines' numbers stand: in the page's margin, in a margin narrower than a number
// of three digits with its gap before the line, or inside the frame that part names push out
// to the paper's edge.
enum class Room { Margin, NarrowMargin, Named };

// The score read from `written`, every part in `style`, its margins `margin` mm wide where
// given; null where it does not read.
std::unique_ptr<Score> drawn(const QString &written, bool horizontal, NotationStyle style, double margin)
{
    return sweep::builtText(written, horizontal, style, [margin](Score &score) {
        if (margin > 0.0) {
            Page &page = *score.page;
            page.marginTop = page.marginLeft = page.marginBottom = page.marginRight = margin;
        }
    });
}

// One part of 130 measures, four a line, with nothing before its lines: the lines from measure
// 101 on start with three digits in the page's margin.
QString marginScore()
{
    return readTextFile(testDataPath(QStringLiteral("numbers-three-digits.xml")));
}

// Two parts of 130 measures whose abbreviations of two lines reach across the page area's
// start, so that its frame moves out to the paper's edge and the numbers stand inside it.
QString namedScore()
{
    return generatedScore(2, 130).replace(QStringLiteral("<part-abbreviation>Fl. "),
                                          QStringLiteral("<part-abbreviation>Fl.\ntrav. "));
}

// A number with its box in millimetres, for a failure's message.
QString described(const Score &score, const MyTextItem &number)
{
    const double k = score.page->pixelPerMillimeter;
    const QRectF box = number.sceneBoundingRect();
    return QStringLiteral("%1 at (%2, %3) mm, %4 x %5 mm, %6 px")
        .arg(number.text)
        .arg(box.x() / k, 0, 'f', 1)
        .arg(box.y() / k, 0, 'f', 1)
        .arg(box.width() / k, 0, 'f', 1)
        .arg(box.height() / k, 0, 'f', 1)
        .arg(number.font.pixelSize());
}

// A point in millimetres, for a failure's message.
QString text(QPointF p)
{
    return QStringLiteral("frame's line at (%1, %2) mm on a bracket").arg(p.x(), 0, 'f', 1).arg(p.y(), 0, 'f', 1);
}

} // namespace

void TstMeasureNumbers::threeDigitsAtTheirSize_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("room");
    const std::pair<Room, const char *> rooms[] = {{Room::Margin, "in the margin"},
                                                   {Room::NarrowMargin, "in a narrow margin"},
                                                   {Room::Named, "frame at the paper's edge"}};
    for (const bool horizontal : {true, false}) {
        for (const NotationStyle style : {StaffNotation, TozanTrad}) {
            for (const auto &[room, name] : rooms)
                QTest::addRow("%s %s, %s", horizontal ? "horizontal" : "vertical",
                              style == StaffNotation ? "staff" : "Tozan", name)
                    << horizontal << int(style) << int(room);
        }
    }
}

// Every line's number, two digits or three, is drawn at the style's size, whole on its paper,
// off the frame's lines and clear of the part names.
void TstMeasureNumbers::threeDigitsAtTheirSize()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    QFETCH(int, room);
    const bool named = Room(room) == Room::Named;
    ScriptedPrompter prompter;
    const double margin = Room(room) == Room::NarrowMargin ? 4.0 : 0.0;
    const std::unique_ptr<Score> score = drawn(named ? namedScore() : marginScore(), horizontal, NotationStyle(style), margin);
    QVERIFY(score);
    // The case under test: the names reach across the area's start, and the frame moves out.
    QVERIFY(!named || LineLayout::abbreviationsBeyondMargin(*score) > 0.0);
    const QList<const MyTextItem *> numbers = collisions::measureNumberItems(*score);
    const auto digits = [&numbers](int count) {
        return std::count_if(numbers.cbegin(), numbers.cend(),
                             [count](const MyTextItem *number) { return number->text.size() == count; });
    };
    QVERIFY(digits(2) > 0);
    QVERIFY(digits(3) > 0);
    const int size = int(std::min(3, int(score->maxNoteFontSize)) * score->page->pixelPerMillimeter);
    const QList<QRectF> papers = collisions::paperRects(*score);
    for (const MyTextItem *number : numbers) {
        const QString where = described(*score, *number);
        QVERIFY2(number->font.pixelSize() == size, qPrintable(where + QStringLiteral(", not %1 px").arg(size)));
        QVERIFY2(collisions::onPaper(papers, number->sceneBoundingRect(), 0.0), qPrintable(where + QStringLiteral(" off the paper")));
    }
    const collisions::Faults overFrame = collisions::findMeasureNumbersOverFrame(*score);
    QVERIFY2(overFrame.isEmpty(), qPrintable(overFrame.join(QLatin1String("; "))));
    const QStringList overNames = collisions::findPartNameFaults(*score).select({collisions::Fault::NameOverText});
    QVERIFY2(overNames.isEmpty(), qPrintable(overNames.join(QLatin1String("; "))));
}

void TstMeasureNumbers::clearOfBracket_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("digits");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("stageLines");
    const std::pair<NotationStyle, const char *> styles[] = {{StaffNotation, "staff"}, {TozanTrad, "Tozan"}, {KinkoSimple, "Kinko"}};
    // Two parts of 130 measures, and two of 1130 whose lines from measure 1001 on start with
    // numbers longer than the margin holds.
    const std::pair<const char *, int> fixtures[] = {{"numbers-stage-bracket.xml", 3}, {"numbers-four-digits.xml", 4}};
    for (const auto &[fixture, digits] : fixtures) {
        for (const bool horizontal : {true, false}) {
            for (const auto &[style, name] : styles) {
                for (const bool stageLines : {false, true})
                    QTest::addRow("%d digits, %s %s, %s", digits, horizontal ? "horizontal" : "vertical", name,
                                  stageLines ? "stage lines" : "bracket glyphs")
                        << QString::fromLatin1(fixture) << digits << horizontal << int(style) << stageLines;
            }
        }
    }
}

// Two parts joined by the stage bracket, lines from measure 101 on, or from measure 1001 on:
// every line's number keeps its size, stands whole on its paper, clear of the bracket and half
// a millimetre before the line's first measure.
void TstMeasureNumbers::clearOfBracket()
{
    QFETCH(QString, fixture);
    QFETCH(int, digits);
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    QFETCH(bool, stageLines);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score =
        sweep::builtText(readTextFile(testDataPath(fixture)), horizontal,
                         NotationStyle(style), [stageLines](Score &built) { built.page->drawStageLine = stageLines; });
    QVERIFY(score);
    QVERIFY(score->page->stageBracket);
    const QList<const MyTextItem *> numbers = collisions::measureNumberItems(*score);
    QVERIFY(std::any_of(numbers.cbegin(), numbers.cend(), [digits](const MyTextItem *number) { return number->text.size() == digits; }));
    // The check looks at every number drawn, or its silence says nothing.
    const collisions::Faults bracket = collisions::findMeasureNumbersOverStageBracket(*score);
    QCOMPARE(bracket.examined, int(numbers.size()));
    const QStringList over = bracket.select({collisions::Fault::NumberOverStageBracket});
    QVERIFY2(over.isEmpty(), qPrintable(over.join(QLatin1String("; "))));
    const double k = score->page->pixelPerMillimeter;
    const int size = int(std::min(3, int(score->maxNoteFontSize)) * k);
    const QList<QRectF> papers = collisions::paperRects(*score);
    for (const MyTextItem *number : numbers) {
        const QString where = described(*score, *number);
        QVERIFY2(number->font.pixelSize() == size, qPrintable(where + QStringLiteral(", not %1 px").arg(size)));
        QVERIFY2(collisions::onPaper(papers, number->sceneBoundingRect(), 0.0), qPrintable(where + QStringLiteral(" off the paper")));
        const QRectF clear = number->sceneBoundingRect().adjusted(-0.5 * k, -0.5 * k, 0.5 * k, 0.5 * k);
        for (const Measure *measure : std::as_const(score->measuresGen))
            QVERIFY2(!clear.intersects(measure->measureItem->sceneBoundingRect()), qPrintable(where + QStringLiteral(" on a measure")));
    }
    // The frame's line at the lines' start (every fourth from the first in horizontal writing,
    // from the third in vertical writing) runs along no bracket's line, which the bracket's
    // hooks join to its line of measures.
    const QList<QRectF> frameLines = collisions::pageFrameLines(*score);
    QVERIFY(stageLines == !frameLines.isEmpty());
    for (int i = horizontal ? 0 : 2; i < frameLines.size(); i += 4) {
        for (const collisions::LineStartPiece &piece : collisions::lineStartPieces(*score)) {
            const bool along = std::abs(horizontal ? piece.stroke.dx() : piece.stroke.dy()) < 1e-6;
            QVERIFY2(piece.stroke.isNull() || !along || collisions::distanceToPiece(frameLines[i], piece) > 0.0,
                     qPrintable(text(frameLines[i].center() / k)));
        }
    }
}

QTEST_MAIN(TstMeasureNumbers)
#include "tst_measurenumbers.moc"
