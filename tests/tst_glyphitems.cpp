/*
 * Checks the glyph items that Measure::addNoteItem3 makes from an SVG font: their scale, opacity
 * and renderer, and the frame size, location and offsets recorded for the aligner. GlyphFixture
 * builds a one-part, one-measure score. A test adjusts the part, style or score, calls add() or
 * addNoteItem3, then reads the returned graphics item and the AlignItem appended to the voice.
 * Settings have to be in place before that call, because the results are read straight after it
 * with no layout run between. Most expected numbers follow from font size 5, interval 1.2 and
 * quarter width 0.92, which give a frame of 5 × 1.2 × 0.92 = 5.52.
 */
#include "model/style.h"
#include "modelbuilder.h"
#include "scene/glyphitem.h"
#include "testsupport.h"

#include <QSvgRenderer>
#include <QTest>

// Glyph ids of the fixture font and their sizes in font units: "Note" 40 × 50,
// "Undefined" 20 × 30, "Prev" 10 × 10, "Dot" 8 × 8.
class TstGlyphItems : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its data function by the _data suffix, so the two have to be
    // renamed together or QFETCH finds no table.
    void workedExample_data();
    void workedExample();
    void locations_data();
    void locations();
    void frames_data();
    void frames();
    void grayState();
    void offsets_data();
    void offsets();
    void emptyNameIsUndefined();
    void renderers();
};

namespace {

// A score with one part and one measure, whose part 0 and voice 0 take the glyphs of add(). Only
// the score is held by a smart pointer; part and measure are plain pointers that this struct does
// not delete and that must not be used after it is gone.
struct GlyphFixture
{
    std::unique_ptr<Score> score;
    Part *part;
    Measure *measure;

    explicit GlyphFixture(bool horizontal) : score(newScore(horizontal))
    {
        part = addPart(score.get());
        // The part gets its own font here, so that glyphs with known sizes are drawn instead of
        // those of the common font.
        part->renderer.reset(new QSvgRenderer(testDataPath(QStringLiteral("glyph-fixture.svg"))));
        measure = addMeasure(score.get());
        voiceOf(measure, 0, 0);
    }

    // Defaults describe a plain, untruncated, unshifted quarter at time index 0 and natural scale,
    // so that a test names only what it varies. The `false` passed on asks for the part's font
    // rather than the common one.
    QGraphicsItem *add(const QString &name, ItemKind kind = KindPlain, FrameAlign align = AlignTime,
                       bool truncate = false, double shift = 0.0, double scaleMain = 1.0,
                       double scaleSub = 1.0, int type = 4)
    {
        return measure->addNoteItem3(0, 0, name, type, false, align, truncate, kind, shift, 0,
                                     scaleMain, scaleSub);
    }

    // The align item of the newest glyph. It needs an earlier add(), since last() on an empty list
    // is invalid. The pointer is writable, which locations() uses to plant its own numbers.
    AlignItem *last() const { return measure->meParts[0]->voices[0]->alignItems.last(); }
};

} // namespace

void TstGlyphItems::workedExample_data()
{
    // Column names and types must match the QFETCH calls exactly; a mismatch stops the test at run
    // time.
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<double>("scaleMain");
    QTest::addColumn<double>("scaleSub");
    QTest::addColumn<QPointF>("scale");
    QTest::addColumn<QPointF>("offset");

    const double shift = 1.5;
    // Scale is 5 × 0.095 = 0.475 both ways. The offset along time is 0.92 times the one that
    // centres the glyph across: for the 40-unit side 0.4889 × 0.92 = 0.4498. The shift of 1.5 is
    // added across only, so to y here and to x in a vertical score.
    QTest::newRow("horizontal") << true << 1.0 << 1.0 << QPointF(0.475, 0.475)
                                << QPointF(0.44979857360901465, -0.013860633683403734 + shift);
    QTest::newRow("vertical") << false << 1.0 << 1.0 << QPointF(0.475, 0.475)
                              << QPointF(0.4889114930532772 + shift, -0.012751782988731364);
    // The main scale follows the writing direction: x becomes 0.475 × 2 = 0.95 and y 0.475 × 0.5 =
    // 0.2375. The across offset is halved with scaleSub, from -0.01386 to -0.00693, while the
    // offset along time ignores scaleMain. The vertical row swaps the axes.
    QTest::newRow("horizontal, wide") << true << 2.0 << 0.5 << QPointF(0.95, 0.2375)
                                      << QPointF(0.44979857360901465, -0.006930316841701867 + shift);
    QTest::newRow("vertical, wide") << false << 2.0 << 0.5 << QPointF(0.2375, 0.95)
                                    << QPointF(0.2444557465266386 + shift, -0.012751782988731364);
}

// A quarter of a part with note-font size 5, note interval 1.2 and quarter width 0.92.
void TstGlyphItems::workedExample()
{
    QFETCH(bool, horizontal);
    QFETCH(double, scaleMain);
    QFETCH(double, scaleSub);
    QFETCH(QPointF, scale);
    QFETCH(QPointF, offset);

    GlyphFixture f(horizontal);
    QGraphicsItem *glyph = f.measure->addNoteItem3(0, 0, QStringLiteral("Note"), 4, false,
                                                   AlignTime, false, KindPlain, 1.5, 960,
                                                   scaleMain, scaleSub);
    QVERIFY(glyph);
    // The glyph is handed back outside any scene; placing it there is a separate step.
    QCOMPARE(glyph->scene(), nullptr);
    auto *svg = qgraphicsitem_cast<FontGlyphItem *>(glyph);
    QVERIFY(svg);
    QCOMPARE(svg->elementId(), QStringLiteral("Note"));
    // The bounding rectangle stays in font units, because the size on the page comes from the
    // transform alone.
    QCOMPARE(svg->boundingRect().size(), QSizeF(40, 50));
    QCOMPARE(glyph->cacheMode(), QGraphicsItem::NoCache);
    QCOMPARE(glyph->opacity(), 1.0);
    QCOMPARE(glyph->transform().m11(), scale.x());
    QCOMPARE(glyph->transform().m22(), scale.y());

    const AlignItem *item = f.last();
    QCOMPARE(item->item, glyph);
    QCOMPARE(item->name, QStringLiteral("Note"));
    // These sizes hold for the wide rows too: scaleMain and scaleSub stretch the drawing but not
    // the space reserved for it.
    QCOMPARE(item->frameSize, 5.52);
    QCOMPARE(item->itemSizeMain, 5.52);
    QCOMPARE(item->itemSizeSub, 5.0);
    QCOMPARE(item->frameAlign, AlignTime);
    QCOMPARE(item->timeIndex, 960);
    QCOMPARE(item->shiftRatio, 1.5);
    QCOMPARE(item->location, 0.0);
    QCOMPARE(item->xOffset, offset.x());
    QCOMPARE(item->yOffset, offset.y());
}

void TstGlyphItems::locations_data()
{
    // Enums travel as int and are cast back in the test, so they need no metatype registration.
    QTest::addColumn<int>("align");
    QTest::addColumn<double>("location");
    // With the previous item planted at 10 with frame 4, sharing its place gives 10, and the other
    // rules start at its end, 10 + 4 = 14.
    QTest::newRow("with previous") << int(AlignWithPrevious) << 10.0;
    QTest::newRow("after previous") << int(AlignAfterPrevious) << 14.0;
    QTest::newRow("time") << int(AlignTime) << 14.0;
    QTest::newRow("before next") << int(AlignBeforeNext) << 14.0;
}

void TstGlyphItems::locations()
{
    QFETCH(int, align);
    QFETCH(double, location);
    GlyphFixture f(true);
    // The first item stands at 0 whatever its rule.
    f.add(QStringLiteral("Note"), KindPlain, AlignWithPrevious);
    // QCOMPARE compares doubles by relative difference, so an expected 0.0 is met only by an exact
    // zero.
    QCOMPARE(f.last()->location, 0.0);
    // Overwriting the first item's computed values shows that the second location is taken from
    // the stored location and frameSize of its predecessor.
    f.last()->location = 10;
    f.last()->frameSize = 4;
    f.add(QStringLiteral("Note"), KindPlain, FrameAlign(align));
    QCOMPARE(f.last()->location, location);
    QCOMPARE(f.measure->getAlignItemsLength(0, 0), 2);
}

void TstGlyphItems::frames_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("fontSize");
    QTest::addColumn<bool>("alignInTime");
    QTest::addColumn<bool>("truncate");
    QTest::addColumn<double>("frame");
    QTest::addColumn<double>("sub");

    const int tozan = TozanTrad;
    const QString note = QStringLiteral("Note");
    const QString framed = QStringLiteral("Framed");
    // A frame from the font's table is ratio × font size × 1.05: 0.5 × 5 × 1.05 = 2.625. The
    // vertical table gives 0.6 × 5 × 1.05 = 3.15, and truncation replaces 1.05 by 1.1, giving
    // 2.75.
    QTest::newRow("table frame") << true << int(KindPlain) << framed << tozan << 5.0 << true << false << 2.625 << 5.0;
    QTest::newRow("table frame, vertical table") << false << int(KindPlain) << framed << tozan << 5.0 << true << false << 3.15 << 5.0;
    QTest::newRow("table frame, truncated") << true << int(KindPlain) << framed << tozan << 5.0 << true << true << 2.75 << 5.0;
    // Without a table entry, truncation puts 1.1 in place of the note interval 1.2: 5.06 instead
    // of 5.52.
    QTest::newRow("truncated note") << true << int(KindPlain) << note << tozan << 5.0 << true << true << 1.1 * 5 * 0.92 << 5.0;
    // Font size 6 tells the spacer's two sizes apart: the frame is noteSpacerRatio 0.5 × 6 = 3,
    // while the size across stays 6.
    QTest::newRow("spacer") << true << int(KindSpacer) << QStringLiteral("Spacer") << tozan << 6.0 << true << false << 3.0 << 6.0;
    // A grace note drops the note interval and takes 0.8: 0.92 × 5 × 0.8 = 3.68.
    QTest::newRow("grace") << true << int(KindGrace) << note << tozan << 5.0 << true << false << 0.92 * 5 * 0.8 << 5.0;
    // The narrower frame, 0.8 × 5.52 = 4.416, depends on both the name and the style; the same
    // glyph in Tozan keeps 5.52.
    QTest::newRow("Prev of Kinko") << true << int(KindPlain) << QStringLiteral("Prev") << int(KinkoTrad) << 5.0 << true << false << 0.8 * 5.52 << 5.0;
    QTest::newRow("Prev of Tozan") << true << int(KindPlain) << QStringLiteral("Prev") << tozan << 5.0 << true << false << 5.52 << 5.0;
    // Out of time, a vertical frame follows the glyph's height of 50 units: 0.019 × 50 × 5.52 =
    // 5.244. A horizontal one keeps 5.52.
    QTest::newRow("not in time, vertical") << false << int(KindPlain) << note << tozan << 5.0 << false << false << 0.019 * 50 * 5.52 << 5.0;
    QTest::newRow("not in time, horizontal") << true << int(KindPlain) << note << tozan << 5.0 << false << false << 5.52 << 5.0;
    // Staff notation leaves out the quarter width: 1.2 × 5 = 6.
    QTest::newRow("staff notation") << true << int(KindPlain) << note << int(StaffNotation) << 5.0 << true << false << 6.0 << 5.0;
}

void TstGlyphItems::frames()
{
    QFETCH(bool, horizontal);
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(int, style);
    QFETCH(double, fontSize);
    QFETCH(bool, alignInTime);
    QFETCH(bool, truncate);
    QFETCH(double, frame);
    QFETCH(double, sub);

    GlyphFixture f(horizontal);
    f.part->notationstyle = NotationStyle(style);
    f.part->noteFontSize = fontSize;
    f.part->alignInTime = alignInTime;
    // Different ratios for the two directions reveal a lookup in the wrong table. "Framed" needs
    // only these entries, not a drawing in the fixture font.
    f.part->noteFontHorFrameSize.insert(QStringLiteral("Framed"), 0.5);
    f.part->noteFontVerFrameSize.insert(QStringLiteral("Framed"), 0.6);
    f.score->style->noteSpacerRatio = 0.5;
    QVERIFY(f.add(name, ItemKind(kind), AlignTime, truncate));
    QCOMPARE(f.last()->frameSize, frame);
    QCOMPARE(f.last()->itemSizeMain, frame);
    QCOMPARE(f.last()->itemSizeSub, sub);
    // Without time alignment a vertical glyph takes no offset along time.
    if (!horizontal && !alignInTime)
        QCOMPARE(f.last()->yOffset, 0.0);
}

// Directive note mode is read when a glyph is made, so switching it between two add() calls gives
// one gray and one normal glyph in the same voice.
void TstGlyphItems::grayState()
{
    GlyphFixture f(true);
    f.score->directiveNoteMode = true;
    QGraphicsItem *glyph = f.add(QStringLiteral("Note"), KindPlain, AlignTime, false, 1.0);
    QCOMPARE(glyph->opacity(), 0.6);
    QCOMPARE(glyph->transform().m11(), 0.9 * 5 * 0.095);
    QCOMPARE(glyph->transform().m22(), 0.9 * 5 * 0.095);
    // The glyph shrinks to 0.9, and half of the lost tenth, 0.05 × 5 = 0.25, goes into the shift:
    // 1.0 becomes 1.25.
    QCOMPARE(f.last()->shiftRatio, 1.0 + 0.05 * 5);
    // The across offset centres the smaller glyph on the shifted line.
    QCOMPARE(f.last()->yOffset, -0.012474570315063271 + 1.25);
    // Only the drawing shrinks. The frame stays full, so the spacing does not depend on the mode.
    QCOMPARE(f.last()->frameSize, 5.52);

    f.score->directiveNoteMode = false;
    glyph = f.add(QStringLiteral("Note"), KindPlain, AlignTime, false, 1.0);
    QCOMPARE(glyph->opacity(), 1.0);
    QCOMPARE(f.last()->shiftRatio, 1.0);
}

void TstGlyphItems::offsets_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<double>("shiftRatio");

    const double s = 2.0; // shift across
    const int tozan = TozanTrad;
    const QString note = QStringLiteral("Note");
    const QString dot = QStringLiteral("Dot");
    // The full-size scale, 0.475, which the grace and small rows multiply by 0.8 or 0.7.
    const double S = 5 * 0.095;

    // The full glyph is about 5.0277 across, so at 0.8 centring leaves (5 − 4.0222) / 2 = 0.4889,
    // and the time offset shrinks to 0.4498 × 0.8 = 0.3598. The shift is reduced by 0.15 × 5 × 0.8
    // = 0.6 here but by 0.15 × 5 = 0.75 in the vertical row, and the reduced value is also what
    // shiftRatio records.
    QTest::newRow("grace") << true << int(KindGrace) << tozan << note << S * 0.8
                           << QPointF(0.3598388588872119, 0.4889114930532772 + s - 0.15 * 5 * 0.8) << s - 0.6;
    QTest::newRow("grace, vertical") << false << int(KindGrace) << tozan << note << S * 0.8
                                     << QPointF(0.8911291944426216 + s - 0.15 * 5, 0.3598388588872119) << s - 0.75;
    // Kinko and Bunka grace notes are centred in the same way but keep the whole shift of 2.
    QTest::newRow("grace of Kinko") << true << int(KindGrace) << int(KinkoTrad) << note << S * 0.8
                                    << QPointF(0.3598388588872119, 0.4889114930532772 + s) << s;
    QTest::newRow("grace of Bunka, vertical") << false << int(KindGrace) << int(ShamisenBunka) << note << S * 0.8
                                              << QPointF(0.8911291944426216 + s, 0.3598388588872119) << s;
    // A small note is set against the far edge instead of centred: 5 − 0.7 × 5.0277 = 1.4806. Its
    // time offset stays that of the full-size glyph, unlike a grace note's.
    QTest::newRow("small note") << true << int(KindSmallNote) << tozan << note << S * 0.7
                                << QPointF(0.44979857360901465, 1.4805951128432349 + s) << s;
    QTest::newRow("small note, vertical") << false << int(KindSmallNote) << tozan << note << S * 0.7
                                          << QPointF(2.184476090274588 + s, -0.012751782988731364) << s;
    QTest::newRow("small grace") << true << int(KindSmallGrace) << tozan << note << S * 0.7
                                 << QPointF(0.44979857360901465, 1.4805951128432349 + s) << s;
    // The whole slack across is used rather than half of it: 5 − 5.0277 = -0.0277, twice the
    // centred -0.01386.
    QTest::newRow("Fue note") << true << int(KindPlain) << int(Fue) << note << S
                              << QPointF(0.44979857360901465, -0.027721267366807467 + s) << s;
    // The 8-unit dot measures about 0.8044, so centring gives (5 − 0.8044) / 2 = 2.0978 in a
    // horizontal score. In a vertical one it takes the full 4.1956.
    QTest::newRow("Fue dot, centred across") << true << int(KindDot) << int(Fue) << dot << S
                                             << QPointF(1.9299597147218028, 2.0977822986106553 + s) << s;
    QTest::newRow("Fue dot, vertical, right-aligned") << false << int(KindDot) << int(Fue) << dot << S
                                                      << QPointF(4.195564597221311 + s, 1.9299597147218028) << s;
    QTest::newRow("Traverso note, vertical") << false << int(KindPlain) << int(Traverso) << note << S
                                             << QPointF(0.9778229861065544 + s, -0.012751782988731364) << s;
    // Offsets from the font's table are multiplied by the font size alone, without the quarter
    // width, and replace the centring. The shift across is still added.
    QTest::newRow("table offsets") << true << int(KindPlain) << tozan << QStringLiteral("Table") << S
                                   << QPointF(0.1 * 5, 0.2 * 5 + s) << s;
    QTest::newRow("table offsets, vertical") << false << int(KindPlain) << tozan << QStringLiteral("Table") << S
                                             << QPointF(0.3 * 5 + s, 0.4 * 5) << s;
}

void TstGlyphItems::offsets()
{
    QFETCH(bool, horizontal);
    QFETCH(int, kind);
    QFETCH(int, style);
    QFETCH(QString, name);
    QFETCH(double, scale);
    QFETCH(QPointF, offset);
    QFETCH(double, shiftRatio);

    GlyphFixture f(horizontal);
    f.part->notationstyle = NotationStyle(style);
    f.score->style->tozanSmallNoteScale = 0.7;
    // Four different values make a swapped axis or direction show up in the "Table" rows.
    f.part->noteFontHorOffsetX.insert(QStringLiteral("Table"), 0.1);
    f.part->noteFontHorOffsetY.insert(QStringLiteral("Table"), 0.2);
    f.part->noteFontVerOffsetX.insert(QStringLiteral("Table"), 0.3);
    f.part->noteFontVerOffsetY.insert(QStringLiteral("Table"), 0.4);
    // The glyph of a missing id has no size; "Table" stands for a glyph that has its offsets.
    QGraphicsItem *glyph = f.add(name, ItemKind(kind), AlignTime, false, 2.0);
    QCOMPARE(glyph->transform().m11(), scale);
    QCOMPARE(glyph->transform().m22(), scale);
    QCOMPARE(f.last()->xOffset, offset.x());
    QCOMPARE(f.last()->yOffset, offset.y());
    QCOMPARE(f.last()->shiftRatio, shiftRatio);
}

// The replacement name is used throughout: it is recorded, it selects the drawing, and it finds
// the table frame 0.5 × 5 × 1.05 = 2.625.
void TstGlyphItems::emptyNameIsUndefined()
{
    GlyphFixture f(true);
    f.part->noteFontHorFrameSize.insert(QStringLiteral("Undefined"), 0.5);
    QGraphicsItem *glyph = f.add(QString());
    QCOMPARE(f.last()->name, QStringLiteral("Undefined"));
    QCOMPARE(f.last()->frameSize, 2.625);
    auto *svg = qgraphicsitem_cast<FontGlyphItem *>(glyph);
    QCOMPARE(svg->elementId(), QStringLiteral("Undefined"));
    QCOMPARE(svg->boundingRect().size(), QSizeF(20, 30));
}

void TstGlyphItems::renderers()
{
    GlyphFixture f(true);
    auto *own = qgraphicsitem_cast<FontGlyphItem *>(f.add(QStringLiteral("Note")));
    QCOMPARE(own->renderer(), f.part->renderer.data());

    // The `true` selects the score's common font even though the part has one loaded.
    QGraphicsItem *common = f.measure->addNoteItem3(0, 0, QStringLiteral("Dot"), 4, true,
                                                    AlignAfterPrevious, false, KindPlain, 0, -1, 1, 1);
    QCOMPARE(qgraphicsitem_cast<FontGlyphItem *>(common)->renderer(), f.score->commonRenderer);
    // A time index of -1 is stored unchanged.
    QCOMPARE(f.last()->timeIndex, -1);

    // A reload of the part's font leaves the glyphs made before it drawing with the old one.
    const QSvgRenderer *before = f.part->renderer.data();
    // A QPointer turns null when its object is destroyed, so it shows when the old renderer goes
    // without keeping it alive.
    QPointer<const QSvgRenderer> watch(before);
    f.part->renderer.reset(new QSvgRenderer(testDataPath(QStringLiteral("glyph-fixture.svg"))));
    // `own` still holds the old renderer at this point, so dropping the part's reference must not
    // delete it.
    QVERIFY(watch);
    QCOMPARE(own->renderer(), before);
    // It goes with the last of them, which go with their align items.
    f.measure->voice(0, 0)->clearAlignItems();
    QVERIFY(!watch);

    // A part without a loaded font draws from the common font rather than from nothing.
    f.part->renderer.reset();
    // The call still asks for the part's font; the fallback comes from the null renderer, not from
    // the flag.
    auto *fallback = qgraphicsitem_cast<FontGlyphItem *>(f.add(QStringLiteral("Note")));
    QVERIFY(fallback);
    QCOMPARE(fallback->renderer(), f.score->commonRenderer);
}

// Q_OBJECT is used in a source file here, so the generated .moc has to be included after the
// class, or its meta-object code is missing at link time.
QTEST_MAIN(TstGlyphItems)
#include "tst_glyphitems.moc"
