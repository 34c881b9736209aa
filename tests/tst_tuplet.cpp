// Tuplets of one voice in one measure: the stretched bracket and number of the traditional
// notations, and the italic number with its broken bracket beyond the stems in staff notation,
// in both writing directions.

#include "model/style.h"
#include "modelbuilder.h"
#include "scene/glyphitem.h"
#include "scene/tuplet.h"

#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QTest>

#include <algorithm>

namespace {

// The pointers stay owned by the scene, so they are good only while the score lives. items() also
// returns the children of groups, so a number inside a QGraphicsItemGroup is found as well.
QList<FontGlyphItem *> glyphs(const Score &score)
{
    QList<FontGlyphItem *> found;
    for (QGraphicsItem *item : score.scene->items()) {
        if (auto *svg = dynamic_cast<FontGlyphItem *>(item))
            found.append(svg);
    }
    return found;
}

// Returns the first glyph whose element id is the given name, or null when none was drawn; callers
// check the result with QVERIFY before they use it.
FontGlyphItem *glyphNamed(const Score &score, const QString &name)
{
    const QList<FontGlyphItem *> all = glyphs(score);
    const auto it = std::find_if(all.begin(), all.end(), [&](FontGlyphItem *g) { return g->elementId() == name; });
    return it == all.end() ? nullptr : *it;
}

QList<QLineF> lines(const Score &score)
{
    QList<QLineF> found;
    for (QGraphicsItem *item : score.scene->items()) {
        // A line inside a group holds its ends in local coordinates, so both are mapped to the
        // scene before they are compared with places on the page.
        if (const auto *line = qgraphicsitem_cast<QGraphicsLineItem *>(item))
            found.append(QLineF(line->mapToScene(line->line().p1()), line->mapToScene(line->line().p2())));
    }
    return found;
}

// The tolerance is absolute, in scene units. Places taken from a glyph's bounding rectangle are
// compared with a wider 1e-3.
bool near(double a, double b, double tolerance = 1e-6)
{
    return qAbs(a - b) < tolerance;
}

// A staff-notation measure whose middle line lies at 40 across; notes at along 30, 40, 50.
struct Staff
{
    // Owns the measure and the voice that the two plain pointers below refer to, so these must not
    // outlive it.
    std::unique_ptr<Score> score;
    Measure *measure = nullptr;
    Voice *voice = nullptr;

    // head is the across place of the note head in millimetres, stemEnd the signed distance of the
    // stem's tip from the middle line: with that line at 40, a stemEnd of -4 puts the tip at 36.
    void note(double head, StemType stem, double stemEnd, bool bracket = false)
    {
        const Flow flow = score->page->flow();
        auto *n = new Note;
        n->stemType = stem;
        n->stemEndLoc = stemEnd;
        n->actualNote = 3;
        n->tupletBracket[0] = bracket;
        voice->notes.append(n);
        AlignItem *item = appendItem(voice->alignItems, AlignTime, 0, 2);
        // The note is already in the list here, so the size less one is its own index: the first
        // note gets 30, the second 40, the third 50.
        item->finalPos = flow.point(30 + 10 * (voice->notes.size() - 1), head);
        // Points at the item appended just above, so it must be set after appendItem().
        n->topNoteItem = int(voice->alignItems.size()) - 1;
    }
};

Staff staffOf(bool horizontal)
{
    Staff staff;
    staff.score = newScore(horizontal);
    Part *part = addPart(staff.score.get());
    part->notationstyle = StaffNotation;
    part->noteFontSize = 5.0;
    part->noteFontName = QStringLiteral("Staff_Notation");
    part->setSvgRenderer();
    staff.measure = addMeasure(staff.score.get());
    // The measure spans 20 to 60 across, which puts its middle at 40, the value that the expected
    // places are counted from.
    staff.measure->measureRect = Flow(horizontal).rect(0, 20, 100, 40);
    staff.measure->meParts[0]->partWidth = 40;
    staff.measure->meParts[0]->partOrigin = horizontal ? 0 : -40;
    staff.voice = voiceOf(staff.measure, 0, 0);
    return staff;
}

} // namespace

// A slot ending in _data fills the rows for the slot of the same name, which Qt Test then runs
// once per row. QFETCH finds a column by its name and needs the type that addColumn gave it.
class TstTuplet : public QObject
{
    Q_OBJECT

private slots:
    void traditional_data();
    void traditional();
    void traditionalWithoutNumberGlyph();
    void staff_data();
    void staff();
    void stopWithoutStart_data();
    void stopWithoutStart();
};

void TstTuplet::traditional_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("rightBottom");
    QTest::addColumn<QString>("bracket");
    QTest::addColumn<QPointF>("numberOffset");
    // The number's place from the bracket's start (middle along, bracket edge across), in
    // units of m = 0.4 F: above the bracket or below its top; left or right of it.
    QTest::newRow("horizontal, top") << true << false << "TupletTop" << QPointF(-0.22, -0.3);
    QTest::newRow("horizontal, bottom") << true << true << "TupletBottom" << QPointF(-0.22, 0.05);
    QTest::newRow("vertical, left") << false << false << "TupletLeft" << QPointF(-0.25, -0.45);
    QTest::newRow("vertical, right") << false << true << "TupletRight" << QPointF(0.25, -0.45);
}

void TstTuplet::traditional()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, rightBottom);
    QFETCH(QString, bracket);
    QFETCH(QPointF, numberOffset);
    auto score = newScore(horizontal);
    addPart(score.get());
    Part *part = addPart(score.get());
    part->noteFontSize = 5.0;
    score->style->tupletRightBottom = rightBottom;
    const Flow flow(horizontal);
    const double k = score->page->pixelPerMillimeter;
    // With F = 5 the glyph scale is 0.475, and the unit m below comes to 2 mm.
    const double g = 5.0 * 0.095;
    const double m = 0.4 * 5.0 * k;
    Tuplet tuplet(score.get());
    tuplet.setPartIndex(1);
    tuplet.tupletBegin(1, 3, false, flow.point(10, 30));
    tuplet.tupletStop(1, flow.point(30, 28));
    QCOMPARE(glyphs(*score).size(), 2);
    // Stretched from the start to the stop, 0.2 F beyond the nearer of the two points.
    const FontGlyphItem *b = glyphNamed(*score, bracket);
    QVERIFY(b);
    // The start lies at 30 across and the stop at 28; 28 less 0.2 × 5 gives 27, for either side of
    // the bracket.
    QVERIFY(near(b->pos().x(), flow.point(10 * k, 27 * k).x()) && near(b->pos().y(), flow.point(10 * k, 27 * k).y()));
    // Only the direction along the notes is stretched: 20 mm over a font size of 5 makes 4 × 0.475
    // = 1.9, while the scale across stays 0.475.
    const QSizeF scale = flow.size(g * 20 * k / (5.0 * k), g);
    QVERIFY(near(b->transform().m11(), scale.width()) && near(b->transform().m22(), scale.height()));
    const FontGlyphItem *number = glyphNamed(*score, QStringLiteral("Tup3"));
    QVERIFY(number);
    QVERIFY(near(number->transform().m11(), 0.4 * g) && near(number->transform().m22(), 0.4 * g));
    // numberOffset is in x and y, not along and across, hence the two forms. In the horizontal top
    // row x is 20 - 0.22 × 2 = 19.56 mm and y is 27 - 0.3 × 2 = 26.4 mm.
    const QPointF expected = horizontal
        ? QPointF(20 * k + numberOffset.x() * m, 27 * k + numberOffset.y() * m)
        : QPointF(27 * k + numberOffset.x() * m, 20 * k + numberOffset.y() * m);
    QVERIFY2(near(number->pos().x(), expected.x()) && near(number->pos().y(), expected.y()),
             qPrintable(QStringLiteral("(%1, %2)").arg(number->pos().x()).arg(number->pos().y())));
}

void TstTuplet::traditionalWithoutNumberGlyph()
{
    auto score = newScore(true);
    addPart(score.get());
    Tuplet tuplet(score.get());
    // No number glyph is expected for 17, so the stop must still draw the bracket and leave out
    // the number.
    tuplet.tupletBegin(0, 17, false, QPointF(10, 30));
    tuplet.tupletStop(0, QPointF(30, 30));
    const QList<FontGlyphItem *> found = glyphs(*score);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first()->elementId(), QStringLiteral("TupletTop"));
}

void TstTuplet::staff_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("stems");
    QTest::addColumn<bool>("bracket");
    QTest::addColumn<double>("across");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    for (const bool h : {true, false}) {
        const char *d = h ? "horizontal" : "vertical";
        // Tips 3, 3.5 and 4 mm from the middle line (40): 0.2 F (1 mm) beyond the farthest.
        const double up = h ? 35 : 45;
        const double down = h ? 45 : 35;
        // Without a bracket only the middle of from and to is checked, here (30.5 + 51.65) / 2 =
        // 41.075; with one they are also the places of the two hooks.
        QTest::addRow("%s, stems up", d) << h << "up" << false << up << 30.5 << 51.65;
        QTest::addRow("%s, stems down, bracket", d) << h << "down" << true << down << 30.0 << 51.0;
        // The side follows the first stem; a note stemmed the other way counts by its head.
        QTest::addRow("%s, mixed stems", d) << h << "mixed" << false << (h ? 34.0 : 46.0) << 30.5 << 51.65;
    }
}

void TstTuplet::staff()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, stems);
    QFETCH(bool, bracket);
    QFETCH(double, across);
    QFETCH(double, from);
    QFETCH(double, to);
    Staff staff = staffOf(horizontal);
    const Flow flow(horizontal);
    const double k = staff.score->page->pixelPerMillimeter;
    // Toward the higher pitches: up the page, or to the right.
    const double pitchward = -flow.acrossSign();
    const StemType stem = stems == QLatin1String("down") ? StemDown : StemUp;
    const double sign = stem == StemUp ? pitchward : -pitchward;
    // Only the first note carries the bracket flag; the others keep the default false.
    staff.note(40, stem, 3.5 * sign, bracket);
    // In horizontal writing the second head lies at 35, farther out than the first stem's tip at
    // 36.5. One millimetre more gives the 34 of the data row.
    if (stems == QLatin1String("mixed"))
        staff.note(40 + 5 * pitchward, StemDown, -3.5 * pitchward);
    else
        staff.note(40 + pitchward, stem, 4 * sign);
    staff.note(40 - pitchward, stem, 3 * sign);
    Tuplet tuplet(staff.score.get());
    tuplet.tupletBeginSN(0, 0);
    tuplet.tupletStopSN(0, staff.measure, 0, 0, 2);
    const QList<FontGlyphItem *> found = glyphs(*staff.score);
    QCOMPARE(found.size(), 1);
    const FontGlyphItem *number = found.first();
    QCOMPARE(number->elementId(), flow.glyphName(QStringLiteral("3_Italic")));
    QVERIFY(dynamic_cast<QGraphicsItemGroup *>(number->parentItem()));
    // The number sits in a group, so its place is taken from the scene rectangle and not from
    // pos().
    const QPointF centre = number->sceneBoundingRect().center();
    QVERIFY2(near(flow.along(centre), 0.5 * (from + to) * k, 1e-3) && near(flow.across(centre), across * k, 1e-3),
             qPrintable(QStringLiteral("(%1, %2)").arg(centre.x() / k).arg(centre.y() / k)));
    const QList<QLineF> drawn = lines(*staff.score);
    QCOMPARE(drawn.size(), bracket ? 4 : 0);
    if (!bracket)
        return;
    // Hooks 0.1 F toward the notes at both ends; the line broken 1.6 × the number's length
    // around it.
    double gapStart = 1e9;
    double gapEnd = -1e9;
    int hooks = 0;
    for (const QLineF &line : drawn) {
        // A hook has both ends at the same place along; whatever else was drawn is a half of the
        // bracket's broken line.
        if (near(flow.along(line.p1()), flow.along(line.p2()))) {
            ++hooks;
            QVERIFY(near(flow.across(line.p1()), across * k));
            // The one bracketed row has its stems down, so its notes lie pitchward of the bracket,
            // and the product is positive in both writing directions.
            QVERIFY(near((flow.across(line.p2()) - flow.across(line.p1())) * pitchward, 0.5 * k));
            QVERIFY(near(flow.along(line.p1()), from * k) || near(flow.along(line.p1()), to * k));
        } else {
            // With halves from 30 to a and from b to 51, the smaller far end is a and the larger
            // near end is b, so the gap is found whichever half comes first.
            gapStart = std::min(gapStart, std::max(flow.along(line.p1()), flow.along(line.p2())));
            gapEnd = std::max(gapEnd, std::min(flow.along(line.p1()), flow.along(line.p2())));
        }
    }
    QCOMPARE(hooks, 2);
    const double length = flow.along(number->sceneBoundingRect().size());
    QVERIFY(near(gapEnd - gapStart, 1.6 * length, 1e-3));
    QVERIFY(near(0.5 * (gapStart + gapEnd), 0.5 * (from + to) * k, 1e-3));
}

void TstTuplet::stopWithoutStart_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

void TstTuplet::stopWithoutStart()
{
    QFETCH(bool, horizontal);
    Staff staff = staffOf(horizontal);
    // Both notes ask for a bracket, so a tuplet drawn by mistake would leave lines in the scene.
    staff.note(40, StemUp, 3.5, true);
    staff.note(40, StemUp, 3.5, true);
    // A tuplet begun in the previous measure: this measure's object holds no start.
    Tuplet tuplet(staff.score.get());
    tuplet.tupletStop(0, QPointF(30, 30));
    tuplet.tupletStopSN(1, staff.measure, 0, 0, 1);
    // Both drawing methods are called whatever the writing direction, on a slot that was not
    // begun.
    tuplet.drawTupletSN_Hori(2, staff.measure, 0, 0);
    tuplet.drawTupletSN_Vert(2, staff.measure, 0, 0);
    // Slots outside the object's five.
    tuplet.tupletBegin(-1, 3, true, QPointF());
    // The slots run from 0 to 4, so 5 is the first index past them.
    tuplet.tupletStop(5, QPointF(30, 30));
    tuplet.tupletBeginSN(7, 0);
    tuplet.tupletStopSN(7, staff.measure, 0, 0, 1);
    // A stop index beyond the voice's notes.
    tuplet.tupletBeginSN(0, 0);
    tuplet.tupletStopSN(0, staff.measure, 0, 0, 9);
    QVERIFY(staff.score->scene->items().isEmpty());
    // A stop closes its slot: a second stop draws nothing more.
    tuplet.tupletBegin(0, 3, false, QPointF(10, 30));
    tuplet.tupletStop(0, QPointF(30, 30));
    // The scene was empty until this tuplet, so the count is that of its own items.
    const qsizetype drawn = staff.score->scene->items().size();
    QVERIFY(drawn > 0);
    tuplet.tupletStop(0, QPointF(40, 30));
    QCOMPARE(staff.score->scene->items().size(), drawn);
}

QTEST_MAIN(TstTuplet)
#include "tst_tuplet.moc"
