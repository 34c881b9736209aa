#include "model/direction.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/itemref.h"
#include "scene/itemtags.h"
#include "scene/lineitem.h"
#include "scene/scene.h"
#include "score.h"
#include "testsupport.h"

#include <QGraphicsItem>
#include <QTest>

// Marks that stand at a line's bar lines and at a hairpin's end, read from the page: an octave
// mark of a measure's first note clear of the bar line before it, a hairpin ending at a dynamic
// stopping short of it.
class TestLineClearance : public QObject
{
    Q_OBJECT
private slots:
    void octaveMarksClearOfBarLines_data();
    void octaveMarksClearOfBarLines();

private:
    ScriptedPrompter prompter;
};

namespace {

void readFixture(Score &score, const QString &name, bool horizontal, NotationStyle style)
{
    score.fileText = readTextFile(testDataPath(name));
    score.parseScoreXml(false, false);
    QVERIFY2(!score.readFailed(), qPrintable(score.readError));
    for (Part *part : std::as_const(score.parts))
        part->notationstyle = style;
    score.page->scoreHorizontalQ = horizontal;
}

// The bar lines on the page: the lines of the grid that run across time.
QList<QRectF> barLines(const Score &score)
{
    const bool horizontal = score.page->flow().horizontal();
    QList<QRectF> found;
    for (const QGraphicsItem *item : score.scene->items()) {
        const auto *line = dynamic_cast<const LineItem *>(item);
        if (!line || line->zValue() != ZGrid || !line->isVisible() || line->pen().style() == Qt::NoPen)
            continue;
        const QLineF l = line->line();
        if ((horizontal ? l.dx() : l.dy()) == 0.0 && l.length() > 0.0)
            found.append(line->sceneBoundingRect());
    }
    return found;
}

} // namespace

void TestLineClearance::octaveMarksClearOfBarLines_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    for (const bool horizontal : {true, false}) {
        for (const NotationStyle style : {TozanTrad, KinkoTrad, KinkoSimple}) {
            const QString name = QStringLiteral("%1, %2").arg(horizontal ? "horizontal" : "vertical",
                                                              style == TozanTrad ? "Tozan"
                                                              : style == KinkoTrad ? "Kinko" : "Kinko simple");
            QTest::newRow(qPrintable(name)) << horizontal << int(style);
        }
    }
}

void TestLineClearance::octaveMarksClearOfBarLines()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    Score score(QStringLiteral("1.0.0"), 0, false);
    // Six lines of one measure each, every line's first note a change of register.
    readFixture(score, QStringLiteral("octave-marks-line-start.xml"), horizontal, NotationStyle(style));
    QVERIFY(score.generateScore());
    const QList<QRectF> bars = barLines(score);
    QVERIFY(bars.size() >= 6);
    int marks = 0;
    for (const QGraphicsItem *item : score.scene->items()) {
        if (itemTag(item, KeyItemType).toInt() != ItemOctaveInstruction || !item->isVisible())
            continue;
        ++marks;
        const QRectF mark = item->sceneBoundingRect();
        for (const QRectF &bar : bars) {
            QVERIFY2(!mark.intersects(bar),
                     qPrintable(QStringLiteral("the octave mark of measure %1 at %2,%3 %4x%5 stands on the bar line at %6,%7")
                                    .arg(itemTag(item, KeyMeasure).toInt() + 1)
                                    .arg(mark.x()).arg(mark.y()).arg(mark.width()).arg(mark.height())
                                    .arg(bar.x()).arg(bar.y())));
        }
    }
    QVERIFY(marks >= 6);
}

QTEST_MAIN(TestLineClearance)
#include "tst_lineclearance.moc"
