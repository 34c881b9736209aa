/*
 * Draws musical marks on scores built by hand and compares the resulting scene items with expected
 * positions, sizes, glyph names, texts and tags. A typical test builds a Score with measuresOf,
 * adds Direction records or sets ending and barline fields on a Measure, calls one generating
 * method of Score, and then searches the scene by item type. The fields must be set before the
 * generating call, because the items are made from them at that moment. Expected values are mostly
 * worked out in millimetres and related to the scene through the page's pixelPerMillimeter, while
 * Flow turns "along" and "across" into x and y, so one test body serves both writing directions.
 */
#include "model/direction.h"
#include "model/style.h"
#include "modelbuilder.h"
#include "scene/endingtext.h"
#include "scene/glyphitem.h"
#include "scene/itemtags.h"
#include "scene/movableitem.h"
#include "scene/mytextitem.h"
#include "scene/scene.h"
#include "scene/wedge.h"
#include "testsupport.h"

#include <QFontMetricsF>
#include <QGraphicsEllipseItem>
#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QTest>

// Direction items (dynamics, words, tempo, rehearsal and navigation marks), endings and
// barlines with repeat dots, drawn on hand-built measures in both writing directions.
class TestDirectionItems : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs the slots by name: the one ending in _data runs first and builds a table, then
    // the test slot runs once per row, with QFETCH reading that row's columns. A renamed slot
    // therefore needs its partner renamed too.
    void metronomeGlyphs_data();
    void metronomeGlyphs();
    void metronomeHandle_data();
    void metronomeHandle();
    void tempoOverFirstRow_data();
    void tempoOverFirstRow();
    void dynamics_data();
    void dynamics();
    void words_data();
    void words();
    void invisibleWords_data();
    void invisibleWords();
    void navigationGlyphs_data();
    void navigationGlyphs();
    void rehearsalHandle_data();
    void rehearsalHandle();
    void partWithoutOutput_data();
    void partWithoutOutput();
    void endingTexts_data();
    void endingTexts();
    void endingNumbersInRoom_data();
    void endingNumbersInRoom();
    void endingInOneMeasure_data();
    void endingInOneMeasure();
    void endingSplitAndMoved_data();
    void endingSplitAndMoved();
    void endingWithoutStart_data();
    void endingWithoutStart();
    void barlinePens_data();
    void barlinePens();
    void repeatDots_data();
    void repeatDots();
    void staffPartBarline_data();
    void staffPartBarline();
    void barlinesSwitchedOff_data();
    void barlinesSwitchedOff();

private:
    ScriptedPrompter prompter;
};

namespace {

// Note-font size given to the parts and to the score's maximum. Expected offsets and sizes below
// are multiples of it, so an offset ratio of 0.2 means 1 mm.
constexpr double F = 5.0;
constexpr double Pad = 3.0;

// `count` measures of `parts` parts, 30 mm along each from 10; a system ends after each
// measure in `ends`, the next one standing 40 mm further across. Each part's band is 12 mm, set
// by hand rather than fitted to what it holds, so the page draws no lines bounding the lines of
// measures, which would keep the marks inside the bands.
std::unique_ptr<Score> measuresOf(bool horizontal, int count, const QList<int> &ends = {}, int parts = 1)
{
    // The rectangles follow from count and ends alone. With three measures and ends {1}, measures
    // 0 and 1 start at 10 and 40 along in the first system, and measure 2 starts again at 10, with
    // 90 instead of 50 across.
    auto score = newScore(horizontal);
    score->page->drawStageLine = false;
    for (int p = 0; p < parts; ++p)
        addPart(score.get())->noteFontSize = F;
    // The ending tests multiply offsets and hook lengths by this maximum, so it has to agree with
    // the size of the parts.
    score->maxNoteFontSize = F;
    const Flow flow(horizontal);
    int system = 0;
    double along = 10;
    for (int i = 0; i < count; ++i) {
        Measure *measure = addMeasure(score.get());
        measure->measureRect = QRectF(flow.point(along, 50 + 40 * system), flow.size(30, 12.0 * parts));
        for (int p = 0; p < parts; ++p) {
            // Origins count from the first part's edge. Across the page part 1 starts at +12; down
            // the page the parts go leftward, so part 0 covers -12 to 0 and part 1 covers -24 to
            // -12.
            measure->meParts[p]->partOrigin = horizontal ? 12.0 * p : -12.0 * (p + 1);
            measure->meParts[p]->partWidth = 12;
        }
        // This pad shows up again in the split-ending test, where the piece on a later system
        // starts Pad further along than its measure.
        measure->aligner->setStartPad(Pad);
        measure->lineBreak = ends.contains(i);
        along += 30;
        // The break takes effect after the measure that carries it: that measure stays in the old
        // system and the following one starts at 10 in the next.
        if (measure->lineBreak) {
            ++system;
            along = 10;
        }
    }
    return score;
}

// Appends to the first voice of the part in the first measure, so the order of calls gives the
// index under which genDirectionItem and refPosOfDirection find the record. The returned pointer
// lets a test change fields before drawing and read the item afterwards.
Direction *addDirection(Score *score, DirectionType type, const QString &text = QString(), int part = 0)
{
    Voice *voice = voiceOf(score->measures[0], part, 0);
    auto *record = new Direction;
    record->directionType = type;
    record->text = text;
    // Anchoring to the measure's start lets the tests work on measures to which they add no notes.
    record->refNoteNo = RefMeasureStart;
    voice->directions.append(record);
    return record;
}

// Draws every direction of part `part`'s first voice in the first measure.
void drawDirections(Score *score, int part = 0)
{
    // Call this once, after the records are complete. It passes each record together with its
    // index in the voice, and the two must match because the index also ends up in the item's
    // KeyDirection tag.
    const Voice *voice = score->measures[0]->voice(part, 0);
    for (int k = 0; k < voice->directions.size(); ++k)
        score->genDirectionItem(0, part, 0, k, voice->directions[k], score->parts[part]->noteFontSize);
}

// Finds items by dynamic_cast, so objects of derived classes match as well. The scene's list also
// holds children of groups, which means a glyph or line inside a group is found without going
// through its parent.
template<typename T>
QList<T *> itemsOf(const Score &score)
{
    QList<T *> found;
    // Ascending order puts the bottom item first, and siblings with equal z values come in the
    // order they were inserted. Tests that index the result, such as the one on split endings,
    // depend on this.
    for (QGraphicsItem *item : score.scene->items(Qt::AscendingOrder)) {
        if (auto *typed = dynamic_cast<T *>(item))
            found.append(typed);
    }
    return found;
}

// Looks only at direct children and skips those that are not font glyphs. The names come in child
// order, so comparing the list also checks the sequence of the glyphs.
QStringList glyphNames(const QGraphicsItem *group)
{
    QStringList names;
    for (QGraphicsItem *child : group->childItems()) {
        if (const auto *glyph = dynamic_cast<FontGlyphItem *>(child))
            names.append(glyph->elementId());
    }
    return names;
}

// An absolute tolerance, because the relative comparison QCOMPARE makes for doubles is of no use
// when one side is 0, as with the hook that starts at 0 along.
bool near(double a, double b)
{
    return qAbs(a - b) < 1e-6;
}

bool near(const QPointF &a, const QPointF &b)
{
    return near(a.x(), b.x()) && near(a.y(), b.y());
}

// Table shared by the tests that vary nothing but the writing direction.
void directions()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

// The scene position of a direction placed by the placement rule of its writing direction,
// `shift` scene units further along x in vertical writing.
QPointF placed(const Score &score, const Direction *direction, double shift = 0)
{
    // Handles only part 0, voice 0 of the first measure. Call it after drawing, so that it uses
    // the offset ratios the record holds by then, including any that drawing wrote into it.
    const Voice *voice = score.measures[0]->voice(0, 0);
    // The list holds non-const pointers, so indexOf needs the const_cast; the record is not
    // changed.
    const QPointF r = score.refPosOfDirection(0, 0, 0, int(voice->directions.indexOf(const_cast<Direction *>(direction))));
    const double k = score.page->pixelPerMillimeter;
    const double rx = direction->offsetFontRatioX;
    const double ry = direction->offsetFontRatioY;
    // Ratios of 0.2 and 0.4 move a mark 1 mm right and 2 mm down across the page. Down the page
    // the axes turn: the same ratios move it 2 mm left and 1 mm down.
    if (score.page->flow().horizontal())
        return QPointF((r.x() + F * rx) * k, (r.y() + F * ry) * k);
    // The shift is added after the scaling because it is already in scene units, while the rest of
    // the sum is in millimetres.
    return QPointF((r.x() - F * ry) * k + shift, (r.y() + F * rx) * k);
}

} // namespace

// The glyph lists are complete and ordered, so a glyph too many fails as surely as a missing one.
void TestDirectionItems::metronomeGlyphs_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("glyphs");
    for (const bool horizontal : {true, false}) {
        const char *dir = horizontal ? "H" : "V";
        QTest::addRow("%s dotted quarter", dir)
            << horizontal << QStringLiteral("Q. = 60")
            << QStringList {"Metronome-Quarter", "Metronome-Dot", "Metronome-Equal", "6_tempo", "0_tempo"};
        // A tempo of 0 yields no digit glyphs at all, so the list ends with the equals sign.
        QTest::addRow("%s eighth, zero", dir) << horizontal << QStringLiteral("E = 0")
                                              << QStringList {"Metronome-Eigth", "Metronome-Equal"};
        // The number is drawn by value and not character by character: 072 gives the digits 7 and
        // 2.
        QTest::addRow("%s half, leading zero", dir) << horizontal << QStringLiteral("H = 072")
                                                    << QStringList {"Metronome-Half", "Metronome-Equal", "7_tempo", "2_tempo"};
    }
}

void TestDirectionItems::metronomeGlyphs()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, text);
    QFETCH(QStringList, glyphs);
    auto score = measuresOf(horizontal, 1);
    addDirection(score.get(), DirectionMetronome, text);
    drawDirections(score.get());
    const QList<QGraphicsItemGroup *> groups = itemsOf<QGraphicsItemGroup>(*score);
    // The mark must form exactly one group; first() below relies on that.
    QCOMPARE(groups.size(), 1);
    QCOMPARE(glyphNames(groups.first()), glyphs);
    // The glyphs run along time one after the other; across the row the digits stand lower
    // than the notes, and down the page every glyph keeps the mark's column.
    const Flow flow(horizontal);
    const QList<QGraphicsItem *> children = groups.first()->childItems();
    // Starts at 1 because each glyph is compared with the one before it. The strict comparison
    // also rejects two glyphs at the same place.
    for (int i = 1; i < children.size(); ++i) {
        QVERIFY(flow.along(children[i]->pos()) > flow.along(children[i - 1]->pos()));
        if (!horizontal)
            QCOMPARE(children[i]->pos().x(), children[0]->pos().x());
    }
}

// Eight rows: two directions, two notations of the first part, and the mark either left in place
// or moved by the user.
void TestDirectionItems::metronomeHandle_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("staffFirst");
    QTest::addColumn<bool>("edited");
    for (const bool horizontal : {true, false}) {
        for (const bool staffFirst : {false, true}) {
            for (const bool edited : {false, true})
                QTest::addRow("%s %s %s", horizontal ? "H" : "V", staffFirst ? "staff" : "trad",
                              edited ? "moved" : "unmoved")
                    << horizontal << staffFirst << edited;
        }
    }
}

void TestDirectionItems::metronomeHandle()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, staffFirst);
    QFETCH(bool, edited);
    // Two parts are needed because the mark is put in the second one while the style is varied on
    // the first, which shows whether the drawing depends on the wrong part.
    auto score = measuresOf(horizontal, 1, {}, 2);
    if (staffFirst)
        score->parts[0]->notationstyle = StaffNotation;
    // The mark of the second part turns by the first part's style.
    Voice *voice = voiceOf(score->measures[0], 1, 0);
    auto *tempo = new Direction;
    tempo->directionType = DirectionMetronome;
    tempo->text = QStringLiteral("Q = 96");
    tempo->refNoteNo = RefMeasureStart;
    // Set before drawing, since the offset decides where the group goes. The check on
    // tempo->edited further down expects this call to have marked the record as edited.
    if (edited)
        tempo->setOffsetRatio(0.5, -1.0);
    voice->directions.append(tempo);
    score->genDirectionItem(0, 1, 0, 0, tempo, F);

    const QList<QGraphicsItemGroup *> groups = itemsOf<QGraphicsItemGroup>(*score);
    const QList<MovableItem *> handles = itemsOf<MovableItem>(*score);
    QCOMPARE(groups.size(), 1);
    QCOMPARE(handles.size(), 1);
    // The record points to the handle and not to the group of glyphs, so code that starts from a
    // direction's item gets the movable part.
    QCOMPARE(tempo->item, handles.first());
    QCOMPARE(itemTag(handles.first(), KeyItemType).toInt(), int(ItemDirection));
    QCOMPARE(itemTag(handles.first(), KeyPart).toInt(), 1);
    // The group itself must not be selectable; the handle lying over it is the item to pick.
    QVERIFY(!(groups.first()->flags() & QGraphicsItem::ItemIsSelectable));
    const QRectF r = groups.first()->boundingRect();
    // The handle's size is cut down to whole scene units: a group 42.7 wide gets a handle 42 wide.
    QCOMPARE(handles.first()->boundingRect(), QRectF(0, 0, int(r.width()), int(r.height())));
    // Upright in every notation and both directions: down the page the digits read upright in
    // the mark's column, not turned with a staff.
    QCOMPARE(groups.first()->rotation(), 0.0);
    QCOMPARE(handles.first()->rotation(), 0.0);
    const Flow flow(horizontal);
    for (const QGraphicsItem *glyph : groups.first()->childItems()) {
        QCOMPARE(glyph->rotation(), 0.0);
        // A rotation can sit in the transform as well as in rotation(). With m12 and m21 both zero
        // the matrix can scale a glyph but neither turn nor shear it.
        QVERIFY(glyph->transform().m12() == 0 && glyph->transform().m21() == 0);
        if (!horizontal)
            QCOMPARE(glyph->pos().x(), 0.0);
    }
    // As large as the direction texts: the digits as tall as the text font's capitals.
    const QList<QGraphicsItem *> glyphs = groups.first()->childItems();
    // The last glyph is the 6 of 96. Its scene rectangle includes the scaling, so it can be
    // compared with the font's cap height, within half a unit.
    const QRectF digit = glyphs.last()->sceneBoundingRect();
    QVERIFY(qAbs(digit.height() - QFontMetricsF(score->style->textFont).capHeight()) < 0.5);
    QCOMPARE(groups.first()->pos(), handles.first()->pos());
    // The metronome keeps the offset it has: no default is written for it.
    QCOMPARE(tempo->edited, edited);
    // Taken with part 1, the part that holds the mark; placed() cannot serve here because it looks
    // only at part 0.
    const QPointF ref = score->refPosOfDirection(0, 1, 0, 0);
    const double k = score->page->pixelPerMillimeter;
    const double rx = tempo->offsetFontRatioX;
    const double ry = tempo->offsetFontRatioY;
    // For the moved rows the ratios 0.5 and -1.0 give 2.5 mm right and 5 mm up across the page,
    // and 5 mm right and 2.5 mm down when writing down the page. An unmoved mark down the page is
    // expected one F left of the reference, whatever its second ratio.
    QPointF expected = QPointF((ref.x() + F * rx) * k, (ref.y() + F * ry) * k);
    if (!horizontal)
        expected = edited ? QPointF((ref.x() - F * ry) * k, (ref.y() + F * rx) * k)
                          : QPointF((ref.x() - F) * k, (ref.y() + F * rx) * k);
    // Moved, it stands where the user put it. Unmoved, it keeps its place along time, and across
    // it enters no row of the line but the first, whichever part it belongs to.
    QVERIFY(!edited || tempo->clearance.isNull());
    // A moved mark has to match in both axes, and the row check is skipped because the user may
    // put it over any row.
    if (edited) {
        QVERIFY(near(groups.first()->pos(), expected));
        return;
    }
    // For an unmoved mark only the position along time is fixed here. Across, it may have been
    // shifted to clear the other rows, so that axis is judged by the rows alone.
    QVERIFY(qAbs(flow.along(groups.first()->pos()) - flow.along(expected)) < 0.01);
    const QRectF mark = groups.first()->sceneBoundingRect();
    const Measure *measure = score->measures[0];
    for (int p = 1; p < score->parts.size(); ++p) {
        const MePart *row = measure->meParts[p];
        // Row limits in scene units: the origin counts from the first part's edge of the measure.
        // For part 1 down the page this gives the stretch from 24 mm to 12 mm left of that edge.
        const double from = (flow.firstPartEdge(measure->measureRect) + row->partOrigin) * k;
        const double to = from + row->partWidth * k;
        // Passes if the mark ends before the row begins or begins after it ends; touching is
        // allowed within 1e-6. Taking minimum and maximum keeps the test independent of which
        // corner comes first across.
        QVERIFY2(std::max(flow.across(mark.topLeft()), flow.across(mark.bottomRight())) <= std::min(from, to) + 1e-6
                     || std::min(flow.across(mark.topLeft()), flow.across(mark.bottomRight())) >= std::max(from, to) - 1e-6,
                 qPrintable(QStringLiteral("tempo mark over the row of part %1").arg(p)));
    }
}

// Twelve rows: the mark is placed in each of three parts, for both notations and both directions.
void TestDirectionItems::tempoOverFirstRow_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("staff");
    QTest::addColumn<int>("part");
    for (const bool horizontal : {true, false}) {
        for (const bool staff : {false, true}) {
            for (const int part : {0, 1, 2})
                QTest::addRow("%s %s part %d", horizontal ? "H" : "V", staff ? "staff" : "trad", part)
                    << horizontal << staff << part;
        }
    }
}

// An unmoved tempo mark of any part of three belongs to the line: it stands over the first
// part's row and enters no other; the words after it stand in their own part's row.
void TestDirectionItems::tempoOverFirstRow()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, staff);
    QFETCH(int, part);
    constexpr int parts = 3;
    // Depth of a row in millimetres, twice what measuresOf sets, so the rectangle, origins and
    // widths are all rewritten below before anything is drawn.
    constexpr double row = 24.0;
    auto score = measuresOf(horizontal, 1, {}, parts);
    const Flow flow(horizontal);
    Measure *measure = score->measures[0];
    // Rows as deep as the layout makes them for a mark on either side of the notes.
    measure->measureRect.setSize(flow.size(30, row * parts));
    // The three parts get the same style and are laid edge to edge, using the same signs as in
    // measuresOf: positive origins across the page, negative ones down it.
    for (int p = 0; p < parts; ++p) {
        score->parts[p]->notationstyle = staff ? StaffNotation : TozanTrad;
        measure->meParts[p]->partOrigin = horizontal ? row * p : -row * (p + 1);
        measure->meParts[p]->partWidth = row;
    }
    // Both marks hang on the same part and the same measure start, so the only thing that can send
    // them to different rows is their type.
    Direction *tempo = addDirection(score.get(), DirectionMetronome, QStringLiteral("Q = 96"), part);
    Direction *words = addDirection(score.get(), DirectionWords, QStringLiteral("Allegro"), part);
    drawDirections(score.get(), part);
    const double k = score->page->pixelPerMillimeter;
    const QList<QGraphicsItemGroup *> groups = itemsOf<QGraphicsItemGroup>(*score);
    QCOMPARE(groups.size(), 1);
    for (const Direction *mark : {tempo, words}) {
        QVERIFY(mark->item);
        // The tempo's item is just its handle, cut down to whole units, so the glyph group is
        // measured in its place. The words are a single item and are measured directly.
        const QRectF box = (mark == tempo ? groups.first() : mark->item)->sceneBoundingRect();
        const double low = flow.across(box.topLeft());
        const double high = flow.across(box.bottomRight());
        for (int p = 0; p < parts; ++p) {
            const double rowLow = (flow.firstPartEdge(measure->measureRect) + measure->meParts[p]->partOrigin) * k;
            const double rowHigh = rowLow + row * k;
            // The one row a mark may enter: row 0 for the tempo, the part's own row for the words.
            // With part 2 the tempo must stay clear of rows 1 and 2, and the words clear of rows 0
            // and 1.
            const int own = mark == tempo ? 0 : part;
            QVERIFY2(p == own || high <= rowLow + 1e-6 || low >= rowHigh - 1e-6,
                     qPrintable(QStringLiteral("%1 across %2..%3 over the row of part %4, %5..%6")
                                    .arg(mark->text).arg(low).arg(high).arg(p).arg(rowLow).arg(rowHigh)));
        }
    }
}

// Staff notation draws the sign at 0.93 of the usual size, and only staff notation written down
// the page uses the glyph with the _V ending.
void TestDirectionItems::dynamics_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("staff");
    QTest::addColumn<QString>("glyph");
    QTest::addColumn<double>("size");
    QTest::newRow("H traditional") << true << false << "mf" << 1.0;
    QTest::newRow("V traditional") << false << false << "mf" << 1.0;
    QTest::newRow("H staff") << true << true << "mf" << 0.93;
    QTest::newRow("V staff") << false << true << "mf_V" << 0.93;
}

void TestDirectionItems::dynamics()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, staff);
    QFETCH(QString, glyph);
    QFETCH(double, size);
    auto score = measuresOf(horizontal, 1);
    if (staff)
        score->parts[0]->notationstyle = StaffNotation;
    // The words come first so that the dynamic has index 1; a tag wrongly left at 0 would
    // otherwise go unnoticed.
    addDirection(score.get(), DirectionWords, QStringLiteral("dolce"));
    Direction *dynamic = addDirection(score.get(), DirectionDynamics, QStringLiteral("mf"));
    drawDirections(score.get());
    auto *item = dynamic_cast<FontGlyphItem *>(dynamic->item);
    QVERIFY(item);
    QCOMPARE(item->elementId(), glyph);
    QCOMPARE(item->zValue(), 20.0);
    QCOMPARE(itemTag(item, KeyItemType).toInt(), int(ItemDirection));
    QCOMPARE(itemTag(item, KeyDirection).toInt(), 1);
    // Unlike words and navigation signs, a dynamic does not take hover events, yet it can still be
    // moved.
    QVERIFY(!item->acceptHoverEvents());
    QVERIFY(item->flags() & QGraphicsItem::ItemIsMovable);
    // The scale lies on the diagonal of the transform: 5 × 0.095 = 0.475 in traditional notation
    // and 0.44175 with the staff factor 0.93, each times the style's dynamicsScale.
    QVERIFY(near(item->transform().m22(), F * 0.095 * size * score->style->dynamicsScale));
    QVERIFY(near(item->pos(), placed(*score, dynamic)));
}

// The rotation column is cast to Rotation; as the row names show, 0 is the default, 1 horizontal,
// 2 vertical and 3 vertical writing. The remaining columns give the class of result: how far the
// item turns, which text it shows and whether it is shifted by a line height.
void TestDirectionItems::words_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<bool>("vertWriting");
    QTest::addColumn<double>("turn");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("shifted"); // by the style's text line height, in vertical writing
    const QString rit = QStringLiteral("rit.");
    const QString dotted = QStringLiteral(".ritardando");
    QTest::newRow("A H default") << true << 0 << rit << false << false << 0.0 << rit << false;
    // A leading dot steers the placement and is not shown: ".ritardando" appears as "ritardando".
    QTest::newRow("A H dot") << true << 0 << dotted << false << false << 0.0 << QStringLiteral("ritardando") << false;
    // Down the page even a single character is turned by 90 degrees under the default rotation.
    QTest::newRow("A V one character") << false << 0 << QStringLiteral("p") << false << false << 90.0 << "p" << true;
    QTest::newRow("A V horizontal") << false << 1 << rit << false << false << 0.0 << rit << true;
    // Differs from the row above only by the leading dot, which here removes the shift by the line
    // height.
    QTest::newRow("A V horizontal dot") << false << 1 << dotted << false << false << 0.0 << QStringLiteral("ritardando") << false;
    // In this direction a leading dot selects vertical writing without any rotation being set. The
    // expected string is converted first and then loses its first character, the converted dot.
    QTest::newRow("B V dot") << false << 0 << dotted << false << true << 0.0
                             << Score::verticalWritingString(dotted).mid(1) << true;
    QTest::newRow("B H vertical writing") << true << 3 << QStringLiteral("ritardando、") << false << true << 0.0
                                          << Score::verticalWritingString(QStringLiteral("ritardando、")) << false;
    QTest::newRow("C V default") << false << 0 << rit << false << false << 90.0 << rit << true;
    // Same words as the row above, but moved by the user: the turn stays and the shift goes, so
    // the item stands exactly at its stored offset.
    QTest::newRow("C V moved") << false << 0 << rit << true << false << 90.0 << rit << false;
    QTest::newRow("C H vertical") << true << 2 << rit << false << false << 90.0 << rit << false;
    // With an explicit vertical rotation the dot no longer selects vertical writing; the words are
    // turned as a whole and keep the shift.
    QTest::newRow("C V vertical dot") << false << 2 << dotted << false << false << 90.0 << QStringLiteral("ritardando") << true;
}

void TestDirectionItems::words()
{
    QFETCH(bool, horizontal);
    QFETCH(int, rotation);
    QFETCH(QString, text);
    QFETCH(bool, edited);
    QFETCH(bool, vertWriting);
    QFETCH(double, turn);
    QFETCH(QString, shown);
    QFETCH(bool, shifted);
    auto score = measuresOf(horizontal, 1);
    Direction *words = addDirection(score.get(), DirectionWords, text);
    words->rotation = Rotation(rotation);
    if (edited)
        words->setOffsetRatio(0.2, 0.4);
    // Rotation and offset must be on the record by now, as both choose between the cases of the
    // table.
    drawDirections(score.get());
    auto *item = dynamic_cast<MyTextItem *>(words->item);
    QVERIFY(item);
    QCOMPARE(item->text, shown);
    QCOMPARE(item->vertWriting, vertWriting);
    QCOMPARE(item->rotation(), turn);
    QCOMPARE(item->zValue(), 20.0);
    QVERIFY(item->acceptHoverEvents());
    QCOMPARE(item->font, score->style->textFont);
    // The shift is one text line height of the style, along x, and is expected only in rows
    // written down the page.
    QVERIFY(near(item->pos(), placed(*score, words, shifted ? score->style->textFontHeight : 0.0)));
}

// Clean output and editing are both covered, since an invisible mark is hidden in the first and
// merely faded in the second.
void TestDirectionItems::invisibleWords_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("clean");
    for (const bool horizontal : {true, false}) {
        QTest::addRow("%s editing", horizontal ? "H" : "V") << horizontal << false;
        QTest::addRow("%s clean", horizontal ? "H" : "V") << horizontal << true;
    }
}

void TestDirectionItems::invisibleWords()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, clean);
    auto score = measuresOf(horizontal, 1);
    score->cleanOutput = clean;
    Direction *words = addDirection(score.get(), DirectionWords, QStringLiteral("dolce"));
    // The visibility setting wins over the visible flag. This record is set invisible through it
    // alone, and the next one is set visible while its flag says false; after drawing both flags
    // must follow the setting.
    words->visibility = VisibilityInvisible;
    Direction *shown = addDirection(score.get(), DirectionWords, QStringLiteral("cantabile"));
    shown->visible = false;
    shown->visibility = VisibilityVisible;
    drawDirections(score.get());
    QVERIFY(!words->visible);
    QVERIFY(shown->visible);
    QCOMPARE(words->item->isVisible(), !clean);
    // In clean output the opacity stays at 1.0, because the item is hidden outright; the 0.5 is
    // only for showing it while editing.
    QCOMPARE(words->item->opacity(), clean ? 1.0 : 0.5);
    QVERIFY(shown->item->isVisible());
    QCOMPARE(shown->item->opacity(), 1.0);
}

// The rotation chooses between a plain glyph and one with the _V ending. An explicit vertical
// rotation gives _V even across the page, and horizontal or vertical writing gives the plain one.
void TestDirectionItems::navigationGlyphs_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QString>("glyph");
    QTest::newRow("Coda H") << true << int(DirectionCoda) << 0 << "Coda";
    QTest::newRow("Coda V default") << false << int(DirectionCoda) << 0 << "Coda";
    QTest::newRow("Coda V vertical") << false << int(DirectionCoda) << 2 << "Coda_V";
    QTest::newRow("Coda H vertical") << true << int(DirectionCoda) << 2 << "Coda_V";
    QTest::newRow("Segno V default") << false << int(DirectionSegno) << 0 << "Segno";
    // The default depends on the sign: down the page the worded signs D.C. and To Coda take the
    // turned glyph, whereas the Coda and Segno symbols stay upright.
    QTest::newRow("D.C. V default") << false << int(DirectionDC) << 0 << "D.C._V";
    QTest::newRow("D.C. V horizontal") << false << int(DirectionDC) << 1 << "D.C.";
    QTest::newRow("Fine H") << true << int(DirectionFine) << 0 << "Fine";
    QTest::newRow("D.S. al Coda V writing") << false << int(DirectionDSalCoda) << 3 << "D.S.alCoda";
    QTest::newRow("To Coda V default") << false << int(DirectionToCoda) << 0 << "ToCoda_V";
}

void TestDirectionItems::navigationGlyphs()
{
    QFETCH(bool, horizontal);
    QFETCH(int, type);
    QFETCH(int, rotation);
    QFETCH(QString, glyph);
    auto score = measuresOf(horizontal, 1);
    Direction *sign = addDirection(score.get(), DirectionType(type));
    sign->rotation = Rotation(rotation);
    // The record's own scale multiplies the base size, so the expected factor is 5 × 0.095 × 1.5 =
    // 0.7125.
    sign->scale = 1.5;
    drawDirections(score.get());
    auto *item = dynamic_cast<FontGlyphItem *>(sign->item);
    QVERIFY(item);
    QCOMPARE(item->elementId(), glyph);
    // These signs stay at z value 0, below the dynamics and words at 20.
    QCOMPARE(item->zValue(), 0.0);
    QVERIFY(item->acceptHoverEvents());
    QVERIFY(near(item->transform().m11(), F * 0.095 * 1.5));
    // Stage marks stand on the system's first edge.
    QVERIFY(near(item->pos(), placed(*score, sign)));
}

void TestDirectionItems::rehearsalHandle_data()
{
    directions();
}

// A rehearsal mark consists of a group that draws and a handle that is grabbed, like the tempo
// mark, but the handle covers only part of the height.
void TestDirectionItems::rehearsalHandle()
{
    QFETCH(bool, horizontal);
    auto score = measuresOf(horizontal, 1);
    Direction *mark = addDirection(score.get(), DirectionRehearsal, QStringLiteral("B"));
    drawDirections(score.get());
    const QList<QGraphicsItemGroup *> groups = itemsOf<QGraphicsItemGroup>(*score);
    QCOMPARE(groups.size(), 1);
    auto *handle = dynamic_cast<MovableItem *>(mark->item);
    QVERIFY(handle);
    QCOMPARE(itemTag(handle, KeyItemType).toInt(), int(ItemDirection));
    const QRectF r = groups.first()->boundingRect();
    // The height is scaled before it is cut to a whole number: a group 31 high gives int(21.7) =
    // 21.
    QCOMPARE(handle->boundingRect(), QRectF(0, 0, int(r.width()), int(0.7 * r.height())));
    QCOMPARE(handle->pos(), groups.first()->pos());
    QVERIFY(near(handle->pos(), placed(*score, mark)));
    QCOMPARE(groups.first()->rotation(), 0.0);
    // A bold text in a frame 0.85 of its height.
    const QList<QGraphicsTextItem *> texts = itemsOf<QGraphicsTextItem>(*score);
    const QList<QGraphicsRectItem *> frames = itemsOf<QGraphicsRectItem>(*score);
    // Exactly one text and one frame may be in the scene, as the checks below look at the first of
    // each.
    QCOMPARE(texts.size(), 1);
    QCOMPARE(frames.size(), 1);
    QVERIFY(texts.first()->font().bold());
    QVERIFY(near(frames.first()->rect().height(), 0.85 * texts.first()->boundingRect().height()));
}

void TestDirectionItems::partWithoutOutput_data()
{
    directions();
}

// With output of the part switched off, marks such as rehearsal letters, the coda sign, the tempo
// and words with navigation text must still be drawn, while the part's own dynamics, words and
// wedges must not.
void TestDirectionItems::partWithoutOutput()
{
    QFETCH(bool, horizontal);
    auto score = measuresOf(horizontal, 1);
    score->parts[0]->partOutput = false;
    QList<Direction *> kept;
    QList<Direction *> dropped;
    dropped << addDirection(score.get(), DirectionDynamics, QStringLiteral("p"));
    dropped << addDirection(score.get(), DirectionWords, QStringLiteral("dolce"));
    kept << addDirection(score.get(), DirectionWords, QStringLiteral("D.C. al Fine"));
    kept << addDirection(score.get(), DirectionWords, QStringLiteral("D.S."));
    // Lower-case "d.c." counts as ordinary words and is dropped, so the recognition of navigation
    // text is case-sensitive.
    dropped << addDirection(score.get(), DirectionWords, QStringLiteral("d.c."));
    kept << addDirection(score.get(), DirectionRehearsal, QStringLiteral("A"));
    kept << addDirection(score.get(), DirectionCoda);
    kept << addDirection(score.get(), DirectionMetronome, QStringLiteral("Q = 60"));
    // Start and stop are both added, so a wedge begun by mistake would also be closed and leave
    // lines in the scene.
    Direction *wedge = addDirection(score.get(), DirectionWedgeCrescendo);
    dropped << wedge;
    dropped << addDirection(score.get(), DirectionWedgeStop);
    drawDirections(score.get());
    // A null item is how a direction that was not drawn is recognised. std::as_const keeps the
    // range loop from detaching the list.
    for (const Direction *direction : std::as_const(kept))
        QVERIFY2(direction->item, qPrintable(direction->text));
    for (const Direction *direction : std::as_const(dropped))
        QVERIFY2(!direction->item, qPrintable(direction->text));
    // The wedge was neither begun nor ended.
    QVERIFY(!score->parts[0]->wedge->startDirection[0]);
    QVERIFY(itemsOf<QGraphicsLineItem>(*score).isEmpty());
}

// The number is split at a comma followed by a blank, and each piece gets a full stop. So "1,2"
// stays one piece and becomes "1,2.", while "1, , 3" has an empty middle piece that becomes a lone
// ".".
void TestDirectionItems::endingTexts_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("text");
    // Down the page the numbers stand outside the system, one a line.
    QTest::newRow("H one") << true << "1" << "1.";
    QTest::newRow("H two") << true << "1, 2" << "1., 2.";
    QTest::newRow("H no blank") << true << "1,2" << "1,2.";
    QTest::newRow("H empty part kept") << true << "1, , 3" << "1., ., 3.";
    QTest::newRow("V one") << false << "1" << "1.";
    QTest::newRow("V two") << false << "1, 2" << "1.\n2.";
    QTest::newRow("V no blank") << false << "1,2" << "1,2.";
    QTest::newRow("V empty part kept") << false << "1, , 3" << "1.\n.\n3.";
}

void TestDirectionItems::endingTexts()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, number);
    QFETCH(QString, text);
    auto score = measuresOf(horizontal, 1);
    // The returned item is in no scene and has no parent, so the test owns it and has to delete
    // it.
    std::unique_ptr<QGraphicsTextItem> item(endingText(*score, number));
    QCOMPARE(item->toPlainText(), text);
    QVERIFY(item->font().bold());
    // The pixel size is truncated, not rounded: 5 × 0.77 = 3.85 mm times the page scale, cut to a
    // whole number.
    QCOMPARE(item->font().pixelSize(), int(F * 0.77 * score->page->pixelPerMillimeter));
    // Upright in both directions.
    QCOMPARE(item->rotation(), 0.0);
}

// Room is in millimetres, and 0 means that there is no limit. The text is expected to shrink only
// down the page, so the same narrow rooms must have no effect across it.
void TestDirectionItems::endingNumbersInRoom_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("number");
    QTest::addColumn<double>("room");
    QTest::addColumn<bool>("smaller");
    for (const bool horizontal : {true, false}) {
        const char *dir = horizontal ? "H" : "V";
        QTest::addRow("%s wide room", dir) << horizontal << "1, 2" << 20.0 << false;
        QTest::addRow("%s one in a narrow room", dir) << horizontal << "1" << 3.0 << !horizontal;
        QTest::addRow("%s long in a narrow room", dir) << horizontal << "10, 11" << 4.0 << !horizontal;
        QTest::addRow("%s no limit", dir) << horizontal << "10, 11" << 0.0 << false;
    }
}

// Beside the line (down the page) the widest number is set smaller until it fits the room to
// the page's edge; under the line (across the page) the numbers keep their size.
void TestDirectionItems::endingNumbersInRoom()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, number);
    QFETCH(double, room);
    QFETCH(bool, smaller);
    auto score = measuresOf(horizontal, 1);
    const double k = score->page->pixelPerMillimeter;
    std::unique_ptr<QGraphicsTextItem> item(endingText(*score, number, room));
    // The size endingText uses when nothing limits it; anything below this counts as set smaller.
    const int full = int(F * 0.77 * k);
    QCOMPARE(item->font().pixelSize() < full, smaller);
    // The half unit of slack is in scene units, like the width of the item. How small the font
    // becomes is left open; only the fit is checked.
    if (smaller)
        QVERIFY(item->boundingRect().width() <= room * k + 0.5);
}

namespace {

// The top-level groups of the scene: the pieces of the endings.
QList<QGraphicsItemGroup *> pieces(const Score &score)
{
    // itemsOf also returns groups lying inside other groups, so those with a parent are left out.
    // The order stays that of the scene, which puts the piece with the start hook first.
    QList<QGraphicsItemGroup *> found;
    for (QGraphicsItemGroup *group : itemsOf<QGraphicsItemGroup>(score)) {
        if (!Scene::parentOf(group))
            found.append(group);
    }
    return found;
}

// What a test needs to know of one ending piece, freed from the page scale. The lines keep child
// order: the long line along time first, then the hooks.
struct Piece
{
    QList<QLineF> lines; // visible lines, millimetres of the group's axes
    QStringList texts;
    double width = 0;    // pen width of the lines, millimetres
};

// Reads the lines in the group's own coordinates, so a piece that has been moved still starts at 0
// along; the group's position is checked separately.
Piece pieceOf(const QGraphicsItemGroup *group, double k)
{
    Piece piece;
    for (QGraphicsItem *child : group->childItems()) {
        if (const auto *text = dynamic_cast<QGraphicsTextItem *>(child)) {
            // The numbers stand at the corner of the start hook.
            if (text->pos().isNull())
                piece.texts.append(text->toPlainText());
        } else if (const auto *line = dynamic_cast<QGraphicsLineItem *>(child)) {
            // Fully transparent lines are skipped, so the number of lines in a Piece is the number
            // of strokes that can be seen.
            if (line->pen().color().alpha() == 0)
                continue;
            piece.lines.append(QLineF(line->line().p1() / k, line->line().p2() / k));
            // Overwritten by every visible line, so the value comes from the last one read, and it
            // stays 0 when there is none.
            piece.width = line->pen().widthF() / k;
        }
    }
    return piece;
}

// The numbers' outline in the axes of their ending piece.
QRectF numbersRect(const QGraphicsItemGroup *group)
{
    // Takes the first text child and ignores any other. A piece without text gives an empty
    // rectangle, which the caller's check for positive width and height catches.
    for (QGraphicsItem *child : group->childItems()) {
        if (dynamic_cast<QGraphicsTextItem *>(child))
            return child->mapRectToParent(child->boundingRect());
    }
    return {};
}

} // namespace

// Type 4 closes the ending with a hook and is expected to give three lines; type 5 leaves the end
// open and gives two.
void TestDirectionItems::endingInOneMeasure_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("type");
    for (const bool horizontal : {true, false}) {
        QTest::addRow("%s start and stop", horizontal ? "H" : "V") << horizontal << 4;
        QTest::addRow("%s start and discontinue", horizontal ? "H" : "V") << horizontal << 5;
    }
}

void TestDirectionItems::endingInOneMeasure()
{
    QFETCH(bool, horizontal);
    QFETCH(int, type);
    // The ending stands on the second measure so that its start at 40 and its index 1 cannot be
    // mistaken for defaults.
    auto score = measuresOf(horizontal, 2);
    const Flow flow(horizontal);
    const double k = score->page->pixelPerMillimeter;
    Measure *measure = score->measures[1];
    measure->endingType = type;
    measure->endingNumberText = QStringLiteral("1");
    // The same measure is passed as start and stop, so one call must produce the whole ending in
    // one piece.
    score->genEndingNumber(measure, measure);
    const QList<QGraphicsItemGroup *> groups = pieces(*score);
    QCOMPARE(groups.size(), 1);
    const Piece piece = pieceOf(groups.first(), k);
    QCOMPARE(piece.texts, QStringList {"1."});
    QVERIFY(near(piece.width, 0.25));
    // The numbers run from the start hook's corner along time; down the page they stand on the
    // far side of the line from the hooks, clear of the notes.
    const QRectF numbers = numbersRect(groups.first());
    QVERIFY(flow.along(numbers.topLeft()) >= 0);
    // Across, they start at the line: under it inside the hook, or right of it down the page.
    QVERIFY(flow.across(numbers.topLeft()) >= 0);
    QVERIFY(numbers.width() > 0 && numbers.height() > 0);
    // From the measure's start to 2 mm before its end, hooks L × 0.8 down (left).
    QVERIFY(near(flow.along(groups.first()->pos() / k), 40));
    QVERIFY(near(flow.across(groups.first()->pos() / k), flow.firstPartEdge(measure->measureRect)));
    QCOMPARE(piece.lines.size(), type == 4 ? 3 : 2);
    // The measure is 30 mm long and the line stops 2 mm short, hence 28 in the group's axes.
    QVERIFY(near(flow.along(piece.lines[0].p2()), 28));
    // The hooks are 5 × 0.8 = 4 mm long. The sign of the across axis makes them point down across
    // the page and left down the page.
    for (const QLineF &hook : piece.lines.mid(1))
        QVERIFY(near(flow.across(hook.p2()), flow.acrossSign() * F * 0.8));
    QVERIFY(near(flow.along(piece.lines[1].p1()), 0));
    // The handle, tagged with the start measure, is the measure's ending item.
    auto *handle = dynamic_cast<MovableItem *>(measure->endingItem);
    QVERIFY(handle);
    QCOMPARE(itemTag(handle, KeyItemType).toInt(), int(ItemEnding));
    QCOMPARE(itemTag(handle, KeyMeasure).toInt(), 1);
    QVERIFY(handle->flags() & QGraphicsItem::ItemIsSelectable);
    const QRectF r = groups.first()->boundingRect();
    // The extent across is cut to a whole number both before and after halving: 25.6 becomes 25,
    // then 12.5, then 12. Along time it is cut once.
    const QSizeF size = flow.size(std::trunc(flow.along(r.size())), std::trunc(std::trunc(flow.across(r.size())) * 0.5));
    QCOMPARE(handle->boundingRect().size(), size);
    // Down the page the grip moves 15 units toward the numbers.
    QCOMPARE(handle->pos(), groups.first()->pos() + QPointF(horizontal ? 0 : -15, 0));
}

// The offset is a ratio in page axes, not in along and across, so the same value moves the ending
// differently in the two directions.
void TestDirectionItems::endingSplitAndMoved_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QPointF>("offset");
    for (const bool horizontal : {true, false}) {
        QTest::addRow("%s in place", horizontal ? "H" : "V") << horizontal << QPointF();
        QTest::addRow("%s moved", horizontal ? "H" : "V") << horizontal << QPointF(0.5, -1.0);
    }
}

void TestDirectionItems::endingSplitAndMoved()
{
    QFETCH(bool, horizontal);
    QFETCH(QPointF, offset);
    // The break after measure 1 puts the first two measures on one system and the third on the
    // next, so the ending must be drawn in two pieces.
    auto score = measuresOf(horizontal, 3, {1});
    const Flow flow(horizontal);
    const double k = score->page->pixelPerMillimeter;
    Measure *start = score->measures[0];
    Measure *stop = score->measures[2];
    start->endingType = 1;
    start->endingNumberText = QStringLiteral("1, 2");
    start->endingOffset = offset;
    stop->endingType = 2;
    // The stop measure has a number of its own, but only the start's numbers may appear; the empty
    // text list of the second piece checks this.
    stop->endingNumberText = QStringLiteral("2");
    score->genEndingNumber(start, stop);
    const QList<QGraphicsItemGroup *> groups = pieces(*score);
    QCOMPARE(groups.size(), 2);
    const Piece first = pieceOf(groups[0], k);
    const Piece second = pieceOf(groups[1], k);
    // The start's numbers, the start hook on the first piece and the end hook on the second.
    QCOMPARE(first.texts, QStringList {horizontal ? "1., 2." : "1.\n2."});
    QVERIFY(second.texts.isEmpty());
    QCOMPARE(first.lines.size(), 2);
    QCOMPARE(second.lines.size(), 2);
    QVERIFY(near(flow.along(first.lines[1].p1()), 0));
    // The end hook must stand exactly where the long line ends.
    QVERIFY(near(flow.along(second.lines[1].p1()), flow.along(second.lines[0].p2())));
    // Every piece moves by the offset times the largest note-font size, in page axes.
    const QPointF shift = offset * F;
    // The offset (0.5, -1.0) times 5 is (2.5, -5) mm. Across the page that means 2.5 along and -5
    // across; down the page it is -5 along and 2.5 across.
    const double along = flow.along(shift);
    const double across = flow.across(shift);
    QVERIFY(near(flow.along(groups[0]->pos() / k), 10 + along));
    // The first piece covers two measures of 30 mm in full. The 2 mm gap belongs to the end of the
    // ending and does not apply at a system break.
    QVERIFY(near(flow.along(first.lines[0].p2()), 60));
    // The continuation starts after the measure's start pad, at 10 + 3 = 13, and stops 2 mm before
    // the measure's end at 40, which leaves a length of 25.
    QVERIFY(near(flow.along(groups[1]->pos() / k), 10 + Pad + along));
    QVERIFY(near(flow.along(second.lines[0].p2()), 40 - 10 - Pad - 2));
    QVERIFY(near(flow.across(groups[0]->pos() / k), flow.firstPartEdge(start->measureRect) + across));
    QVERIFY(near(flow.across(groups[1]->pos() / k), flow.firstPartEdge(stop->measureRect) + across));
    // However many pieces an ending has, it gets a single handle.
    QCOMPARE(itemsOf<MovableItem>(*score).size(), 1);
}

void TestDirectionItems::endingWithoutStart_data()
{
    directions();
}

// Three calls that describe no proper ending: no start, a start outside the score's list of
// measures, and a stop that precedes its start. None may add an item or set endingItem.
void TestDirectionItems::endingWithoutStart()
{
    QFETCH(bool, horizontal);
    auto score = measuresOf(horizontal, 2);
    Measure *stop = score->measures[1];
    stop->endingType = 2;
    score->genEndingNumber(nullptr, stop);
    // Built with the score but not put into its measures by this test, so looking it up there
    // finds nothing. As it is declared after the score, it is destroyed first.
    Measure stray(score.get());
    score->genEndingNumber(&stray, stop);
    // A stop before its start.
    score->genEndingNumber(stop, score->measures[0]);
    QVERIFY(score->scene->items().isEmpty());
    QVERIFY(!stop->endingItem);
}

namespace {

// One barline stroke reduced to what the tests compare. The position is in millimetres while the
// width stays in scene units.
struct Stroke
{
    double along;
    double width; // scene units
    double z;
};

QList<Stroke> strokes(const Score &score)
{
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    QList<Stroke> found;
    // A stroke runs across the system, so one end point is enough for its place along time. The
    // line's own coordinates are read without the item's position.
    for (QGraphicsLineItem *line : itemsOf<QGraphicsLineItem>(score))
        found.append({flow.along(line->line().p1()) / k, line->pen().widthF(), line->zValue()});
    // The order in the scene depends on stacking and insertion, so the strokes are sorted to be
    // compared from the start of the measure to its end.
    std::sort(found.begin(), found.end(), [](const Stroke &a, const Stroke &b) { return a.along < b.along; });
    return found;
}

// Centres of the dots, millimetres, sorted along then across.
QList<QPointF> dotCentres(const Score &score, double *radius)
{
    // The radius is an output, written anew for each dot and left untouched when there are none,
    // so callers set it to 0 first.
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    QList<QPointF> centres;
    for (QGraphicsEllipseItem *dot : itemsOf<QGraphicsEllipseItem>(score)) {
        const QRectF r = dot->rect();
        *radius = r.width() / 2 / k;
        centres.append(QPointF(flow.along(r.center()) / k, flow.across(r.center()) / k));
    }
    std::sort(centres.begin(), centres.end(), [](const QPointF &a, const QPointF &b) {
        // Dots count as a pair only when their positions along are exactly equal; then the one
        // with the smaller across value comes first. The callers rely on pairs being adjacent.
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    return centres;
}

} // namespace

void TestDirectionItems::barlinePens_data()
{
    directions();
}

void TestDirectionItems::barlinePens()
{
    QFETCH(bool, horizontal);
    auto score = measuresOf(horizontal, 1);
    Measure *measure = score->measures[0];
    measure->leftBarLine = true;
    // The left side gives two strokes, heavy before light, and the line break adds the stroke that
    // closes the system, three in all.
    measure->leftBarlineStyle = BarHeavyLight;
    measure->lineBreak = true;
    score->generateBarline(measure, false);
    // Thin, bar and thick widths of the default style in scene units, behind the notes.
    QList<double> widths;
    for (const Stroke &stroke : strokes(*score)) {
        // Rounded to three decimals so that the widths can be compared with the short literals
        // below.
        widths.append(std::round(stroke.width * 1000) / 1000);
        QCOMPARE(stroke.z, -20.0);
    }
    // Sorted along time: the heavy and the light stroke at the left edge, then the ordinary bar at
    // the end.
    QCOMPARE(widths, (QList<double> {2.834, 1.134, 2.267}));
}

// In these columns 0 means no repeat, 1 forward and 2 backward. Both kinds are tried on both
// sides, because the position of the dots should depend on the side and not on the kind.
void TestDirectionItems::repeatDots_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    for (const bool horizontal : {true, false}) {
        const char *dir = horizontal ? "H" : "V";
        QTest::addRow("%s forward on the left", dir) << horizontal << 1 << 0;
        QTest::addRow("%s backward on the left", dir) << horizontal << 2 << 0;
        QTest::addRow("%s backward on the right", dir) << horizontal << 0 << 2;
        QTest::addRow("%s forward on the right", dir) << horizontal << 0 << 1;
        QTest::addRow("%s both sides", dir) << horizontal << 1 << 2;
    }
}

void TestDirectionItems::repeatDots()
{
    QFETCH(bool, horizontal);
    QFETCH(int, left);
    QFETCH(int, right);
    auto score = measuresOf(horizontal, 1);
    Measure *measure = score->measures[0];
    measure->leftRepeat = left;
    measure->rightRepeat = right;
    score->generateBarline(measure, false);
    double r = 0;
    const QList<QPointF> centres = dotCentres(*score, &r);
    // Each side with a repeat has one pair of dots, whichever way the repeat points.
    QCOMPARE(centres.size(), 2 * ((left != 0) + (right != 0)));
    // d = 0.06 F; thick 2.0, spacing 1.8, offset 2.6, radius 0.5, separation 0.7.
    const double d = 0.06 * F;
    const double reach = 2.0 + 1.8 + 2.6;
    // The radius is 5 × 0.125 × 0.5 = 0.3125 mm.
    QVERIFY(near(r, F * 0.125 * 0.5));
    const double c = measure->staffCenter(0, 0);
    // Not the page scale that k stands for elsewhere, but a ratio: 0.06 × 5 × 0.7 = 0.21, which
    // times F puts each dot 1.05 mm from the centre.
    const double k = 0.06 * F * 0.7;
    // Expected centres, left side first to match the sorted dots. With d = 0.3 and reach = 6.4 the
    // left pair is at 10 + 1.62 + 0.3125 = 11.9325 and the right pair at 40 - 2.22 + 0.3125 =
    // 38.0925.
    QList<double> alongs;
    if (left)
        alongs << 10 + d * (reach - 2 * 0.5) + r;
    if (right)
        alongs << 40 - d * (reach + 2 * 0.5) + r;
    for (int i = 0; i < centres.size(); ++i) {
        // Dots 0 and 1 share the first expected position and dots 2 and 3 the second, hence i / 2;
        // within a pair the even index is the one with the smaller across value.
        QVERIFY2(near(centres[i].x(), alongs[i / 2]), qPrintable(QString::number(centres[i].x())));
        QVERIFY(near(centres[i].y(), c + (i % 2 ? 1 : -1) * k * F));
    }
}

void TestDirectionItems::staffPartBarline_data()
{
    directions();
}

void TestDirectionItems::staffPartBarline()
{
    QFETCH(bool, horizontal);
    auto score = measuresOf(horizontal, 1);
    Part *part = score->parts[0];
    part->notationstyle = StaffNotation;
    part->nStaves = 3;
    // Deliberately different from F, so that a size wrongly taken from the score's maximum of 5
    // shows in the stroke's ends and in the dots.
    part->noteFontSize = 8; // the barline unit of a staff part is its own size
    Measure *measure = score->measures[0];
    measure->meParts[0]->partWidth = 36;
    measure->leftRepeat = 1;
    score->generateBarline(measure, false);
    const Flow flow(horizontal);
    const double k = score->page->pixelPerMillimeter;
    const QList<QGraphicsLineItem *> lines = itemsOf<QGraphicsLineItem>(*score);
    // One stroke must run through the three staves instead of one stroke for each.
    QCOMPARE(lines.size(), 1);
    const double a = flow.across(lines.first()->line().p1()) / k;
    const double b = flow.across(lines.first()->line().p2()) / k;
    // The stroke reaches 4 mm beyond the centres of the outermost staves. The sign of the across
    // axis makes "beyond" point the right way when the staves follow each other leftward.
    const double top = measure->staffCenter(0, 0) - flow.acrossSign() * 4;
    const double bottom = measure->staffCenter(2, 0) + flow.acrossSign() * 4;
    QVERIFY(near(a, top));
    QVERIFY(near(b, bottom));
    double r = 0;
    const QList<QPointF> centres = dotCentres(*score, &r);
    QCOMPARE(centres.size(), 6);
    // The radius scales with the part's own size: 0.046875 × 8 = 0.375 mm.
    QVERIFY(near(r, 0.046875 * 8));
    // A pair about each staff's centre, 0.125 F from it.
    QList<double> expected;
    for (int s = 0; s < 3; ++s)
        expected << measure->staffCenter(s, 0) - 1 << measure->staffCenter(s, 0) + 1;
    // Down the page the staff centres decrease across, while dotCentres sorts upward, so the
    // expected values have to be sorted the same way.
    std::sort(expected.begin(), expected.end());
    for (int i = 0; i < 6; ++i)
        QVERIFY(near(centres[i].y(), expected[i]));
}

void TestDirectionItems::barlinesSwitchedOff_data()
{
    directions();
}

void TestDirectionItems::barlinesSwitchedOff()
{
    QFETCH(bool, horizontal);
    auto score = measuresOf(horizontal, 2);
    // Switches off the ordinary barlines only; a style or a repeat set on a measure is still
    // drawn.
    score->page->measureDisplayBarline = false;
    Measure *plain = score->measures[0];
    plain->lineBreak = true;
    score->generateBarline(plain, false);
    // Even the line break draws nothing here. The empty scene also means that the counts at the
    // end belong to the second measure alone.
    QVERIFY(score->scene->items().isEmpty());
    Measure *styled = score->measures[1];
    styled->rightBarLine = true;
    styled->rightBarlineStyle = BarLightHeavy;
    styled->rightRepeat = 2;
    styled->lineBreak = true;
    score->generateBarline(styled, false);
    // Only the styled strokes and the dots; no closing stroke at the system's end.
    QCOMPARE(itemsOf<QGraphicsLineItem>(*score).size(), 2);
    // One pair of dots for the right-hand repeat.
    QCOMPARE(itemsOf<QGraphicsEllipseItem>(*score).size(), 2);
}

// Supplies main() with the application object that fonts and graphics items need. The class is
// declared in a source file, so its moc output has to be included below for Q_OBJECT to link.
QTEST_MAIN(TestDirectionItems)
#include "tst_directionitems.moc"
