#include "collisions.h"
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
#include <QGraphicsItemGroup>
#include <QGraphicsRectItem>
#include <QTest>

#include <algorithm>

// Marks that stand at a line's bar lines and at a hairpin's ends, read from the page: an octave
// mark of a measure's first note clear of the bar line before it, every octave mark inside the
// page's frame, a hairpin ending at a dynamic stopping short of it, one starting at a dynamic
// starting after it.
class TestLineClearance : public QObject
{
    Q_OBJECT
private slots:
    void octaveMarksClearOfBarLines_data();
    void octaveMarksClearOfBarLines();
    void octaveMarksInsideFrame_data();
    void octaveMarksInsideFrame();
    void wedgeEndsAtDynamic_data();
    void wedgeEndsAtDynamic();
    void wedgeStartsAfterDynamic_data();
    void wedgeStartsAfterDynamic();
    void wedgeClearOfOwnNotes_data();
    void wedgeClearOfOwnNotes();
    void wedgeEndsBeforeLineStartDynamic_data();
    void wedgeEndsBeforeLineStartDynamic();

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

// The pieces of the hairpins on the page: groups of their two lines.
QList<QRectF> wedgePieces(const Score &score)
{
    QList<QRectF> found;
    for (const QGraphicsItem *item : score.scene->items()) {
        const auto *group = dynamic_cast<const QGraphicsItemGroup *>(item);
        if (!group || group->childItems().size() != 2)
            continue;
        const QList<QGraphicsItem *> lines = group->childItems();
        if (std::all_of(lines.cbegin(), lines.cend(), [](const QGraphicsItem *line) { return dynamic_cast<const LineItem *>(line); }))
            found.append(group->sceneBoundingRect());
    }
    return found;
}

// The dynamics on the page.
QList<QRectF> dynamicBoxes(const Score &score)
{
    QList<QRectF> found;
    for (const QGraphicsItem *item : score.scene->items()) {
        if (itemTag(item, KeyItemType).toInt() != ItemDirection || !item->isVisible())
            continue;
        const Direction *direction = score.directionAt(symbolRefOf(item));
        if (direction && direction->directionType == DirectionDynamics)
            found.append(item->sceneBoundingRect());
    }
    return found;
}

// The page frames on the page: the grid's unfilled rectangles.
QList<QRectF> pageFrames(const Score &score)
{
    QList<QRectF> found;
    for (const QGraphicsItem *item : score.scene->items()) {
        const auto *frame = dynamic_cast<const QGraphicsRectItem *>(item);
        if (frame && frame->isVisible() && frame->zValue() == ZGrid && frame->brush().style() == Qt::NoBrush)
            found.append(frame->mapRectToScene(frame->rect()));
    }
    return found;
}

void addStyleRows(const QList<NotationStyle> &styles)
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    for (const bool horizontal : {true, false}) {
        for (const NotationStyle style : styles) {
            const QString name = QStringLiteral("%1, %2").arg(horizontal ? "horizontal" : "vertical",
                                                              style == TozanTrad ? "Tozan"
                                                              : style == KinkoTrad ? "Kinko"
                                                              : style == KinkoSimple ? "Kinko simple" : "staff");
            QTest::newRow(qPrintable(name)) << horizontal << int(style);
        }
    }
}

// The first hairpin piece drawn through a dynamic, said along time; empty where none is.
QString wedgeThroughDynamic(const Flow &flow, const QList<QRectF> &wedges, const QList<QRectF> &dynamics)
{
    for (const QRectF &wedge : wedges) {
        for (const QRectF &dynamic : dynamics) {
            if (wedge.intersects(dynamic))
                return QStringLiteral("a hairpin %1..%2 runs through a dynamic at %3..%4")
                    .arg(flow.start(wedge)).arg(flow.end(wedge)).arg(flow.start(dynamic)).arg(flow.end(dynamic));
        }
    }
    return {};
}

} // namespace

void TestLineClearance::octaveMarksClearOfBarLines_data()
{
    addStyleRows({TozanTrad, KinkoTrad, KinkoSimple});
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

void TestLineClearance::octaveMarksInsideFrame_data()
{
    addStyleRows({TozanTrad, KinkoTrad});
}

void TestLineClearance::octaveMarksInsideFrame()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    Score score(QStringLiteral("1.0.0"), 0, false);
    // Chords across two and three registers, one at the line's start, each note with its mark.
    readFixture(score, QStringLiteral("octave-marks-chords.xml"), horizontal, NotationStyle(style));
    QVERIFY(score.generateScore());
    const QList<QRectF> frames = pageFrames(score);
    QVERIFY(!frames.isEmpty());
    int marks = 0;
    for (const QGraphicsItem *item : score.scene->items()) {
        if (itemTag(item, KeyItemType).toInt() != ItemOctaveInstruction || !item->isVisible())
            continue;
        ++marks;
        const QRectF mark = item->sceneBoundingRect();
        const bool inside = std::any_of(frames.cbegin(), frames.cend(), [&mark](const QRectF &frame) {
            return frame.contains(mark);
        });
        QVERIFY2(inside, qPrintable(QStringLiteral("the octave mark of measure %1 from %2,%3 to %4,%5 is outside the frame from %6,%7 to %8,%9")
                                        .arg(itemTag(item, KeyMeasure).toInt() + 1)
                                        .arg(mark.left(), 0, 'f', 4).arg(mark.top(), 0, 'f', 4)
                                        .arg(mark.right(), 0, 'f', 4).arg(mark.bottom(), 0, 'f', 4)
                                        .arg(frames[0].left(), 0, 'f', 4).arg(frames[0].top(), 0, 'f', 4)
                                        .arg(frames[0].right(), 0, 'f', 4).arg(frames[0].bottom(), 0, 'f', 4)));
    }
    QVERIFY(marks >= 4);
}

void TestLineClearance::wedgeEndsAtDynamic_data()
{
    addStyleRows({StaffNotation, TozanTrad});
}

void TestLineClearance::wedgeEndsAtDynamic()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    Score score(QStringLiteral("1.0.0"), 0, false);
    // A crescendo to the "p" of a measure's last note and a diminuendo to the "p" of a later
    // measure's second note, each stopped, as exports write it, after the note of its "p"; a
    // crescendo to the "p" of a measure's last note stopped at the next measure's first note.
    readFixture(score, QStringLiteral("wedge-to-dynamic.xml"), horizontal, NotationStyle(style));
    QVERIFY(score.generateScore());
    const Flow flow = score.page->flow();
    const QList<QRectF> wedges = wedgePieces(score);
    const QList<QRectF> dynamics = dynamicBoxes(score);
    QCOMPARE(wedges.size(), 3);
    QCOMPARE(dynamics.size(), 4);
    const QString crossing = wedgeThroughDynamic(flow, wedges, dynamics);
    QVERIFY2(crossing.isEmpty(), qPrintable(crossing));
    // Each still leads to its "p": it ends less than a note-font size before it.
    const double near = score.parts[0]->noteFontSize * score.page->pixelPerMillimeter;
    for (const QRectF &wedge : wedges) {
        const bool leads = std::any_of(dynamics.cbegin(), dynamics.cend(), [&](const QRectF &dynamic) {
            const double gap = flow.start(dynamic) - flow.end(wedge);
            return gap >= 0.0 && gap < near;
        });
        QVERIFY2(leads, qPrintable(QStringLiteral("the hairpin ending at %1 leads to no dynamic").arg(flow.end(wedge))));
    }
}

void TestLineClearance::wedgeStartsAfterDynamic_data()
{
    addStyleRows({StaffNotation, TozanTrad});
}

void TestLineClearance::wedgeStartsAfterDynamic()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    Score score(QStringLiteral("1.0.0"), 0, false);
    // An "f" and a diminuendo at a whole note; a crescendo a beat into a whole note with a "p";
    // an "f" and a diminuendo at the first of four grace notes, stopped before the "p" of the
    // note they lead to.
    readFixture(score, QStringLiteral("wedge-from-dynamic.xml"), horizontal, NotationStyle(style));
    QVERIFY(score.generateScore());
    const Flow flow = score.page->flow();
    const QList<QRectF> wedges = wedgePieces(score);
    const QList<QRectF> dynamics = dynamicBoxes(score);
    QCOMPARE(wedges.size(), 3);
    QCOMPARE(dynamics.size(), 4);
    const QString crossing = wedgeThroughDynamic(flow, wedges, dynamics);
    QVERIFY2(crossing.isEmpty(), qPrintable(crossing));
    // Each still leads from its dynamic: it starts at it, beside it or less than a note-font
    // size after it, and is at least half that long.
    const double near = score.parts[0]->noteFontSize * score.page->pixelPerMillimeter;
    for (const QRectF &wedge : wedges) {
        const bool leads = std::any_of(dynamics.cbegin(), dynamics.cend(), [&](const QRectF &dynamic) {
            return flow.start(wedge) >= flow.start(dynamic) && flow.start(wedge) - flow.end(dynamic) < near;
        });
        QVERIFY2(leads, qPrintable(QStringLiteral("the hairpin starting at %1 leads from no dynamic").arg(flow.start(wedge))));
        QVERIFY2(flow.end(wedge) - flow.start(wedge) >= 0.5 * near,
                 qPrintable(QStringLiteral("the hairpin %1..%2 is too short to read").arg(flow.start(wedge)).arg(flow.end(wedge))));
    }
}

void TestLineClearance::wedgeClearOfOwnNotes_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    const QList<std::pair<const char *, QList<NotationStyle>>> cases {
        // Snare-drum crescendos below beamed eighths and quarters, each note with a staccato and
        // an accent below it.
        {"wedge-percussion.xml", {StaffNotation, TozanTrad, KinkoTrad}},
        // A diminuendo below whole notes under the staff, a crescendo below half notes there.
        {"wedge-low-note.xml", {StaffNotation}},
        // A piano's hairpins below its upper staff, over the high notes of the lower one.
        {"wedge-two-staves.xml", {StaffNotation}},
    };
    for (const auto &[fixture, styles] : cases) {
        for (const bool horizontal : {true, false}) {
            for (const NotationStyle style : styles)
                QTest::addRow("%s, %s, %s", fixture, horizontal ? "horizontal" : "vertical",
                              style == StaffNotation ? "staff" : style == TozanTrad ? "Tozan" : "Kinko")
                    << QString::fromLatin1(fixture) << horizontal << int(style);
        }
    }
}

// Each line of a hairpin stands past what its own part draws at the notes it runs under: note
// glyphs and octave marks, articulations, stems, beams and rhythm lines, with air between; and
// nearer the staff it hangs from, the first of its part in these files, than any other.
void TestLineClearance::wedgeClearOfOwnNotes()
{
    QFETCH(QString, fixture);
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    Score score(QStringLiteral("1.0.0"), 0, false);
    readFixture(score, fixture, horizontal, NotationStyle(style));
    QVERIFY(score.generateScore());
    const double air = 0.2 * score.page->pixelPerMillimeter;
    QList<collisions::Placed> drawn = collisions::stemsAndBeams(score) + collisions::notationGlyphs(score);
    for (const collisions::Placed &symbol : collisions::placedSymbols(score)) {
        if (symbol.kind == ItemNote || symbol.kind == ItemOctaveInstruction)
            drawn.append(symbol);
    }
    const QList<QLineF> lines = collisions::wedgeLines(score);
    QVERIFY(lines.size() >= 4);
    QVERIFY(drawn.size() >= 4);
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    for (const QLineF &line : lines) {
        const QPointF middle = line.center() / k;
        const auto measure = std::find_if(score.measures.cbegin(), score.measures.cend(),
                                          [&middle](const Measure *m) { return m->measureRect.contains(middle); });
        QVERIFY(measure != score.measures.cend());
        const auto away = [&](int staff) { return qAbs(flow.across(middle) - (*measure)->staffCenter(staff, 0)); };
        for (int staff = 1; staff < score.parts[0]->nStaves; ++staff)
            QVERIFY2(away(0) < away(staff), qPrintable(QStringLiteral("a hairpin's line at %1,%2 stands nearer staff %3")
                                                           .arg(middle.x()).arg(middle.y()).arg(staff + 1)));
        for (const collisions::Placed &glyph : std::as_const(drawn)) {
            QVERIFY2(!collisions::crosses(line, glyph.box.adjusted(-air, -air, air, air)),
                     qPrintable(QStringLiteral("a hairpin's line %1,%2 to %3,%4 runs within %5 of a drawing of kind %6 "
                                               "in measure %7 at %8,%9 %10x%11")
                                    .arg(line.x1()).arg(line.y1()).arg(line.x2()).arg(line.y2()).arg(air)
                                    .arg(glyph.kind).arg(glyph.measure + 1).arg(glyph.box.x()).arg(glyph.box.y())
                                    .arg(glyph.box.width()).arg(glyph.box.height())));
        }
    }
}

void TestLineClearance::wedgeEndsBeforeLineStartDynamic_data()
{
    addStyleRows({StaffNotation, TozanTrad, KinkoTrad});
}

// A diminuendo run on to the next line, stopped after that line's first note, whose "f" opens
// the line: no piece runs through the "f", and the diminuendo still closes at the end of the
// line before.
void TestLineClearance::wedgeEndsBeforeLineStartDynamic()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    Score score(QStringLiteral("1.0.0"), 0, false);
    readFixture(score, QStringLiteral("wedge-line-start.xml"), horizontal, NotationStyle(style));
    QVERIFY(score.generateScore());
    QVERIFY(score.measures[1]->lineBreak);
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    const QList<QRectF> wedges = wedgePieces(score);
    const QList<QRectF> dynamics = dynamicBoxes(score);
    QCOMPARE(dynamics.size(), 2);
    QVERIFY(!wedges.isEmpty());
    const QString crossing = wedgeThroughDynamic(flow, wedges, dynamics);
    QVERIFY2(crossing.isEmpty(), qPrintable(crossing));
    const double lineEnd = flow.end(score.measures[1]->measureRect) * k;
    const bool closes = std::any_of(wedges.cbegin(), wedges.cend(), [&](const QRectF &wedge) {
        return qAbs(flow.end(wedge) - lineEnd) < score.parts[0]->noteFontSize * k;
    });
    QVERIFY2(closes, "the diminuendo does not reach the end of its first line");
}

QTEST_MAIN(TestLineClearance)
#include "tst_lineclearance.moc"
