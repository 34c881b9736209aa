// Staff furniture at a measure's start: clefs, key and time signatures, in both writing
// directions, checked on the scene items and on the used start pad they leave.

#include "modelbuilder.h"
#include "scene/glyphitem.h"
#include "testsupport.h"

#include <QGraphicsItemGroup>
#include <QTest>

namespace {

// The column name must stay "horizontal", because each test that takes its rows from here reads it
// back through QFETCH by that name.
void addDirections()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

// A score of `count` measures with one part of the given style, every measure one line.
std::unique_ptr<Score> staffScore(bool horizontal, NotationStyle style, int count = 2)
{
    auto score = newScore(horizontal);
    Part *part = addPart(score.get());
    // Style and font name are in place before setSvgRenderer() is called, so the renderer is set
    // up with the part's final values. The name is the first one listed for the style's folder;
    // value(0) gives an empty string if that list is empty.
    part->notationstyle = style;
    part->noteFontName = Part::noteFontNames(Part::noteFontFolder(style)).value(0);
    part->setSvgRenderer();
    score->maxNoteFontSize = part->noteFontSize;
    for (int i = 0; i < count; ++i) {
        Measure *measure = addMeasure(score.get());
        // Rectangles are in millimetres and abut along the writing direction: measure 0 covers 10
        // to 60 and measure 1 starts at 60, on x when horizontal and on y when vertical.
        measure->measureRect = horizontal ? QRectF(10 + 50 * i, 10, 50, 30) : QRectF(10, 10 + 50 * i, 30, 50);
        measure->meParts[0]->partWidth = 30;
        measure->meParts[0]->clef[0].sign = QStringLiteral("G");
    }
    score->measuresGen = score->measures;
    return score;
}

// Collects only glyphs that stand alone in the scene. Members of an item group, such as the digits
// of a time signature, are left out. The order is that of the scene's stacking, not of creation,
// so callers can't take the last entry for the newest glyph.
QList<FontGlyphItem *> glyphs(const Score &score)
{
    QList<FontGlyphItem *> result;
    for (QGraphicsItem *item : score.scene->items()) {
        if (auto *svg = qgraphicsitem_cast<FontGlyphItem *>(item); svg && !svg->group())
            result.append(svg);
    }
    return result;
}

} // namespace

class TstStaffFurniture : public QObject
{
    Q_OBJECT

private slots:
    void clefAtLineStartOnly_data() { addDirections(); }
    void clefAtLineStartOnly();
    void keySignature_data();
    void keySignature();
    void timeSignatureOfOtherStyles_data() { addDirections(); }
    void timeSignatureOfOtherStyles();
    void staffTimeSignature_data();
    void staffTimeSignature();
};

// All three generator calls draw into the same scene, so the glyph counts are running totals: 1
// after the first measure, still 1 after the bare second one, 2 once that measure has its own
// clef.
void TstStaffFurniture::clefAtLineStartOnly()
{
    QFETCH(bool, horizontal);
    auto score = staffScore(horizontal, StaffNotation);
    Measure *first = score->measures[0];
    Measure *second = score->measures[1];
    score->genStaffMeasureClef(first);
    QCOMPARE(glyphs(*score).size(), 1);
    QCOMPARE(glyphs(*score).first()->elementId(), horizontal ? QStringLiteral("ClefG") : QStringLiteral("ClefG_V"));
    // The factor 5.0 here and in the other tests is the note size the expected values assume, so
    // the pad is 3.75.
    QCOMPARE(first->aligner->getStartPadUsed(), 0.75 * 5.0);
    // Mid-line, only a clef the measure gives is drawn; none given, no pad.
    score->genStaffMeasureClef(second);
    QCOMPARE(glyphs(*score).size(), 1);
    QCOMPARE(second->aligner->getStartPadUsed(), 0.0);
    second->meParts[0]->clefGiven[0] = true;
    second->meParts[0]->clef[0].sign = QStringLiteral("F");
    score->genStaffMeasureClef(second);
    QCOMPARE(glyphs(*score).size(), 2);
    // Starts after the pad already used, 0.15 note sizes in.
    const Flow flow = score->page->flow();
    // Exactly two clefs exist by now, in stacking order, so the F clef is picked by its name.
    // Matching the prefix covers the vertical "_V" variant too.
    const FontGlyphItem *clef = glyphs(*score).first()->elementId().startsWith(QLatin1String("ClefF"))
        ? glyphs(*score).first() : glyphs(*score).last();
    // Dividing by pixelPerMillimeter brings the scene position back to the unit of measureRect.
    // The second measure starts at 60 and had no pad used, so the clef is expected at 60.75.
    QCOMPARE(flow.along(clef->pos()) / score->page->pixelPerMillimeter,
             flow.start(second->measureRect) + 0.15 * 5.0);
}

// An empty glyph name means that no glyph may be drawn. That holds for 0 fifths and also for 9.
void TstStaffFurniture::keySignature_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("fifths");
    QTest::addColumn<QString>("glyph");
    for (const bool horizontal : {true, false}) {
        const QString suffix = horizontal ? QString() : QStringLiteral("_V");
        const char *direction = horizontal ? "horizontal" : "vertical";
        QTest::addRow("none %s", direction) << horizontal << 0 << QString();
        QTest::addRow("three flats %s", direction) << horizontal << -3 << QStringLiteral("KeyFlat3") + suffix;
        QTest::addRow("two sharps %s", direction) << horizontal << 2 << QStringLiteral("KeySharp2") + suffix;
        QTest::addRow("out of range %s", direction) << horizontal << 9 << QString();
    }
}

void TstStaffFurniture::keySignature()
{
    QFETCH(bool, horizontal);
    QFETCH(int, fifths);
    QFETCH(QString, glyph);
    auto score = staffScore(horizontal, StaffNotation);
    Measure *first = score->measures[0];
    first->fifths = fifths;
    // A pad that is not zero beforehand shows that the key signature adds to the used space
    // instead of overwriting it.
    first->aligner->setStartPadUsed(1.0);
    score->genStaffMeasureKeySignature(first);
    QCOMPARE(glyphs(*score).size(), glyph.isEmpty() ? 0 : 1);
    if (!glyph.isEmpty())
        QCOMPARE(glyphs(*score).first()->elementId(), glyph);
    // The pad grows at a line start even when no glyph is drawn.
    QCOMPARE(first->aligner->getStartPadUsed(), 1.0 + (std::abs(fifths) * 0.26 + 0.3) * 5.0);
    // Mid-line without a key of its own: nothing, no pad.
    Measure *second = score->measures[1];
    // Setting fifths alone does not count as giving a key, so even a non-zero value must leave the
    // pad untouched here.
    second->fifths = fifths;
    score->genStaffMeasureKeySignature(second);
    QCOMPARE(second->aligner->getStartPadUsed(), 0.0);
}

void TstStaffFurniture::timeSignatureOfOtherStyles()
{
    QFETCH(bool, horizontal);
    auto score = staffScore(horizontal, KinkoSimple);
    Measure *measure = score->measures[0];
    measure->timeGiven = true;
    measure->beats = 3;
    measure->beat_type = 4;
    score->genStaffMeasureTimeSignature(measure);
    QGraphicsItemGroup *group = nullptr;
    for (QGraphicsItem *item : score->scene->items()) {
        if (auto *g = qgraphicsitem_cast<QGraphicsItemGroup *>(item))
            group = g;
    }
    QVERIFY(group);
    const QList<QGraphicsItem *> numbers = group->childItems();
    QCOMPARE(numbers.size(), 2);
    const double k = score->page->pixelPerMillimeter;
    // Offsets from the group's origin, in note sizes. In both directions the two numbers lie 0.65
    // apart on y; only the shift on x differs.
    const QPointF upper = horizontal ? QPointF(0.16, -0.15) : QPointF(-0.76, 0);
    const QPointF lower = horizontal ? QPointF(0.16, 0.5) : QPointF(-0.76, 0.65);
    for (QGraphicsItem *item : numbers) {
        const auto *svg = static_cast<FontGlyphItem *>(item);
        // Upright digits in both directions, a quarter larger than a note.
        QVERIFY(svg->elementId() == QLatin1String("3") || svg->elementId() == QLatin1String("4"));
        QCOMPARE(svg->transform().m11(), 5.0 * 0.095 * 1.25);
        const QPointF expected = (svg->elementId() == QLatin1String("3") ? upper : lower) * 5.0 * k;
        // The tolerance is absolute because an expected coordinate can be 0, as y is for the upper
        // number in vertical writing, where a relative comparison would allow no rounding error.
        QVERIFY(qAbs(svg->pos().x() - expected.x()) < 1e-9 && qAbs(svg->pos().y() - expected.y()) < 1e-9);
    }
    // Only vertical writing makes room along the measure for it.
    QCOMPARE(measure->aligner->getStartPadUsed(), horizontal ? 0.0 : 0.8 * 5.0);
}

void TstStaffFurniture::staffTimeSignature_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("beats");
    QTest::addColumn<int>("barStyle");
    QTest::addColumn<QStringList>("glyphs");
    for (const bool h : {true, false}) {
        const QString v = h ? QString() : QStringLiteral("_V");
        const char *d = h ? "horizontal" : "vertical";
        QTest::addRow("12/8, %s", d) << h << 12 << 0 << QStringList {"12" + v, "8" + v};
        // A number the font lacks is set from its digits.
        QTest::addRow("11/8, %s", d) << h << 11 << 0 << QStringList {"1" + v, "1" + v, "8" + v};
        QTest::addRow("tick barline shows none, %s", d) << h << 12 << 6 << QStringList {};
    }
}

void TstStaffFurniture::staffTimeSignature()
{
    QFETCH(bool, horizontal);
    QFETCH(int, beats);
    QFETCH(int, barStyle);
    QFETCH(QStringList, glyphs);
    auto score = staffScore(horizontal, StaffNotation);
    Measure *measure = score->measures[0];
    measure->timeGiven = true;
    measure->beats = beats;
    measure->beat_type = 8;
    measure->rightBarlineStyle = barStyle;
    score->genStaffMeasureTimeSignature(measure);
    QList<FontGlyphItem *> numbers;
    for (QGraphicsItem *item : score->scene->items()) {
        if (auto *svg = qgraphicsitem_cast<FontGlyphItem *>(item); svg && svg->group())
            numbers.append(svg);
    }
    // Scene order says nothing about reading order, so the digits are sorted top to bottom, then
    // left to right. For horizontal 11/8 that yields 1, 1, 8.
    std::sort(numbers.begin(), numbers.end(), [](const FontGlyphItem *a, const FontGlyphItem *b) {
        return a->pos().y() != b->pos().y() ? a->pos().y() < b->pos().y() : a->pos().x() < b->pos().x();
    });
    QStringList names;
    for (const FontGlyphItem *svg : std::as_const(numbers))
        names << svg->elementId();
    // In vertical writing the position sort does not follow reading order, so both lists are
    // sorted by name and only the set of glyphs, with repeats, is compared.
    if (!horizontal)
        std::sort(names.begin(), names.end());
    QStringList expected = glyphs;
    if (!horizontal)
        std::sort(expected.begin(), expected.end());
    QCOMPARE(names, expected);
    // Without glyphs there is no lower number to look up, and the search below would fail the
    // test.
    if (glyphs.isEmpty())
        return;
    const double k = score->page->pixelPerMillimeter;
    // The lower number below 10 stands at its offset of the direction's table.
    const QPointF lower = (horizontal ? QPointF(0.16, 0.5) : QPointF(-1.0, 0.16)) * 5.0 * k;
    // Only the beat type contains an 8 in these rows, so the prefix finds the lower number in
    // either direction.
    const auto found = std::find_if(numbers.begin(), numbers.end(), [&](const FontGlyphItem *svg) {
        return svg->elementId().startsWith(QLatin1Char('8'));
    });
    QVERIFY(found != numbers.end());
    QVERIFY(qAbs((*found)->pos().x() - lower.x()) < 1e-9 && qAbs((*found)->pos().y() - lower.y()) < 1e-9);
    // Digits of one number follow one another without overlapping.
    QList<QRectF> ones;
    // Comparing with "1" and the prefix "1_" keeps out the single glyph "12". Rectangles are
    // mapped to the parent, since each item's own bounding rectangle ignores its position and
    // scale.
    for (const FontGlyphItem *svg : std::as_const(numbers)) {
        if (svg->elementId().startsWith(QLatin1String("1_")) || svg->elementId() == QLatin1String("1"))
            ones << svg->mapRectToParent(svg->boundingRect());
    }
    if (beats == 11) {
        QCOMPARE(ones.size(), 2);
        // One rectangle is shrunk by a millionth on each side, so digits that merely touch, or
        // overlap by a rounding error, still pass.
        QVERIFY(!ones[0].intersects(ones[1].adjusted(1e-6, 1e-6, -1e-6, -1e-6)));
    }
}

QTEST_MAIN(TstStaffFurniture)
#include "tst_stafffurniture.moc"
