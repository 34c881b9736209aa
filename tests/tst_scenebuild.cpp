/*
 * Builds scores from a fixture and compares the resulting scene with the model: item positions,
 * tags, counts and texts. Most tests call loadFixture(), adjust the style or breaks, run
 * generateScore() and then pick items out of the scene by type with itemsOf(). Tests that need
 * known line ends call layOutByHand() after that and then generateGraphicsItems(), which draws
 * from the layout as it stands. The model measures in millimetres and the scene in pixels, so
 * expected positions are multiplied by pixelPerMillimeter. Many tests run once for each writing
 * direction.
 */
#include "model/credit.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "model/voice.h"
#include "scene/breakitem.h"
#include "scene/glyphitem.h"
#include "scene/itemtags.h"
#include "scene/measureitem.h"
#include "scene/mytextitem.h"
#include "scene/pagerender.h"
#include "scene/scene.h"
#include "scene/watcheritem.h"
#include "score.h"
#include "testsupport.h"

#include <QGraphicsTextItem>
#include <QTest>

// The scene build of a whole score: measure frames, break markers, page furniture, directions
// and the credit line, placed from the model in both writing directions.
class TestSceneBuild : public QObject
{
    Q_OBJECT
private slots:
    void glyphScaleFollowsDirection_data();
    void glyphScaleFollowsDirection();
    void textItemPointSize_data();
    void textItemPointSize();
    void tagsRoundTrip();
    void repeatedChordTest_data();
    void repeatedChordTest();
    void directionDefaultOffset_data();
    void directionDefaultOffset();
    void breakMarkers_data();
    void breakMarkers();
    void framesCoverGeneratedMeasures_data();
    void framesCoverGeneratedMeasures();
    void creditLineOnLastPage_data();
    void creditLineOnLastPage();
    void regenerationKeepsNoStalePointers_data();
    void regenerationKeepsNoStalePointers();
    void runKeysFramesAndDirections_data();
    void runKeysFramesAndDirections();
    void lineStartsNumberedByFilePosition_data();
    void lineStartsNumberedByFilePosition();
    void whitePageBreakSkipsANumber_data();
    void whitePageBreakSkipsANumber();
    void outlineViewDrawsPadsAndAreas_data();
    void outlineViewDrawsPadsAndAreas();
    void timeTicksDrawnInEveryMeasure_data();
    void timeTicksDrawnInEveryMeasure();

private:
    // A missing note font is reported through a prompt; no test may block on one.
    ScriptedPrompter prompter;
};

namespace {

// Passed to each Score and expected again in the credit line's text, so the two must be changed
// together.
const QString version = QStringLiteral("5.0.8");

void addDirections()
{
    // Gives the calling test one row per writing direction. The column name has to match the
    // QFETCH in the test.
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

// The fixture, read, in the asked writing direction.
void loadFixture(Score &score, bool horizontal, const QString &name = QStringLiteral("scene-run.xml"))
{
    // The text is set, parsed and checked before the direction is chosen, so the flag given here
    // is the one in force when the caller builds the scene. The fixed credit date keeps the credit
    // line's text the same on every day the test runs.
    score.setXml(name, readTextFile(testDataPath(name)));
    score.parseScoreXml(false, false);
    QVERIFY2(!score.readFailed(), qPrintable(score.readError));
    score.page->scoreHorizontalQ = horizontal;
    score.creditDate = QDate(2026, 1, 2);
}

template<typename T>
QList<T *> itemsOf(const Score &score)
{
    // Walks the scene in stacking order and keeps what dynamic_cast accepts, so items of classes
    // derived from T are returned as well. The pointers still belong to the scene and go stale
    // when it is built again.
    QList<T *> found;
    for (QGraphicsItem *item : score.scene->items(Qt::AscendingOrder)) {
        if (auto *typed = dynamic_cast<T *>(item))
            found.append(typed);
    }
    return found;
}

QStringList texts(const Score &score)
{
    QStringList found;
    for (MyTextItem *item : itemsOf<MyTextItem>(score))
        found.append(item->text);
    return found;
}

// Lays the generated measures out by hand, `perLine` to a line, 30 mm along and 20 mm across
// each, lines stacked across from the page area's first edge, and marks the line ends; then
// builds the scene again from that layout.
void layOutByHand(Score &score, int perLine)
{
    // Flow hides the writing direction: along is the way measures follow each other and across is
    // the way lines stack. Only rectangles and break flags are written in this function, so the
    // caller has to run generateGraphicsItems() afterwards to see the layout drawn.
    const Flow flow = score.page->flow();
    score.page->clearPages();
    // Moved by the page origin, because measure rectangles are placed in the coordinates of the
    // whole score and not of one page.
    const QRectF area = score.page->pageArea.translated(score.page->pageOrigin);
    for (int j = 0; j < score.measuresGen.size(); ++j) {
        Measure *measure = score.measuresGen[j];
        const int line = j / perLine;
        const double along = flow.start(area) + 30 * (j % perLine);
        // Lines are 25 mm apart and 20 mm deep, which leaves a 5 mm gap. Vertical lines stack from
        // the right edge leftwards, and the extra 20 turns the frame's right edge into the left
        // edge that the rectangle needs.
        const double across = flow.horizontal() ? area.top() + 25 * line : area.right() - 25 * line - 20;
        measure->measureRect = QRectF(flow.point(along, across), flow.size(30, 20));
        // The last measure ends a line even when the line is short. For 7 measures at 3 to a line
        // the breaks fall on indices 2, 5 and 6.
        measure->lineBreak = (j + 1) % perLine == 0 || j + 1 == score.measuresGen.size();
        // Clears page breaks for every measure, so a test that wants one must set it after calling
        // this function.
        measure->pageBreak = false;
    }
}

// The measure numbers of the scene: bold italic texts of digits only.
QStringList measureNumbers(const Score &score)
{
    QStringList found;
    for (MyTextItem *item : itemsOf<MyTextItem>(score)) {
        // The font alone decides, so this relies on measure numbers being the only bold italic
        // texts in the fixture's scene.
        if (item->font.bold() && item->font.italic())
            found.append(item->text);
    }
    // Sorted as strings and not as numbers, which puts "10" before "7".
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

void TestSceneBuild::glyphScaleFollowsDirection_data()
{
    addDirections();
}

void TestSceneBuild::glyphScaleFollowsDirection()
{
    QFETCH(bool, horizontal);
    Score score(version, 0, false);
    loadFixture(score, horizontal);
    // The glyph scale is derived from the part's font size, so it is fixed here instead of being
    // left to the fixture.
    score.parts[0]->noteFontSize = 5.0;
    // The last two arguments stretch the glyph along and across the writing direction. With 2 and
    // 1, the base of 0.475 becomes 0.95 along and stays 0.475 across, and the axes swap places in
    // vertical writing.
    FontGlyphItem *item = Score::makePartSvgItem(&score, 0, true, QStringLiteral("Simile"), false,
                                                 horizontal, 2, 1);
    const QTransform t = item->transform();
    // 5 mm × 0.095 = 0.475; the time axis takes the main factor.
    const double along = horizontal ? t.m11() : t.m22();
    const double across = horizontal ? t.m22() : t.m11();
    QCOMPARE(along, 0.95);
    QCOMPARE(across, 0.475);
    // The item comes back without a scene or parent, so the caller owns it and this test deletes
    // both glyphs itself.
    QVERIFY(!item->scene() && !item->parentItem());
    QCOMPARE(item->cacheMode(), QGraphicsItem::NoCache);
    FontGlyphItem *grace = Score::makePartSvgItem(&score, 0, true, QStringLiteral("Simile"), true,
                                                  horizontal, 1, 1);
    // Both factors are 1 here, so m11 is the same in either direction and needs no case of its
    // own.
    QCOMPARE(grace->transform().m11(), 0.475 * score.style->graceNoteScale);
    delete item;
    delete grace;
}

void TestSceneBuild::textItemPointSize_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("points");
    // The base size is 14 points and the product is cut, not rounded: 14 × 1.07 is 14.98 and gives
    // 14.
    QTest::newRow("1.07 cut to 14") << 1.07 << 14;
    QTest::newRow("half") << 0.5 << 7;
    QTest::newRow("double") << 2.0 << 28;
}

void TestSceneBuild::textItemPointSize()
{
    QFETCH(double, ratio);
    QFETCH(int, points);
    Score score(version, 0, false);
    // The item is in no scene, so the scoped pointer has to free it.
    QScopedPointer<QGraphicsTextItem> item(score.makePartTextItem(QStringLiteral("A"), ratio));
    QCOMPARE(item->font().pointSize(), points);
    QVERIFY(item->font().bold());
    QCOMPARE(item->font().family(), score.style->textFont.family());
}

void TestSceneBuild::tagsRoundTrip()
{
    QGraphicsRectItem item;
    // The five numbers all differ, so a getter that mixed up two keys would be caught.
    Score::setItemDataFingering(&item, 4, 1, 2, 7, 3);
    QCOMPARE(itemTag(&item, KeyItemType).toInt(), int(ItemFingering));
    int m, p, v, n, f;
    Score::getItemDataFingering(&item, &m, &p, &v, &n, &f);
    QCOMPARE(QList<int>({m, p, v, n, f}), QList<int>({4, 1, 2, 7, 3}));

    QGraphicsRectItem direction;
    Score::setItemDataDirection(&direction, 6, 1, 0, 2);
    QCOMPARE(itemTag(&direction, KeyItemType).toInt(), int(ItemDirection));
    // A direction carries no note key.
    QCOMPARE(itemTag(&direction, KeyNote), QVariant());
    Score::getItemDataNote(&direction, &m, &p, &v, &n);
    // The note getter reports 0 for a missing key, which looks the same as the first note. Code
    // that must tell them apart has to ask itemTag() and look for an empty QVariant, as the line
    // above does.
    QCOMPARE(n, 0);
    int d;
    Score::getItemDataDirection(&direction, &m, &p, &v, &d);
    QCOMPARE(QList<int>({m, p, v, d}), QList<int>({6, 1, 0, 2}));

    QGraphicsRectItem credit;
    Score::setItemDataCredit(&credit, 5);
    int c;
    Score::getItemDataCredit(&credit, &c);
    QCOMPARE(itemTag(&credit, KeyItemType).toInt(), int(ItemCredit));
    QCOMPARE(c, 5);

    // Marks at a measure's end and far measure indices read back whole.
    QGraphicsRectItem note;
    // An index of 100000 doesn't fit in 16 bits, and RefMeasureEnd is a marker in place of a real
    // note index. Both must come back unchanged, so the tags can't be packed into narrow fields.
    Score::setItemDataNote(&note, 100000, 3, 31, RefMeasureEnd);
    Score::getItemDataNote(&note, &m, &p, &v, &n);
    QCOMPARE(QList<int>({m, p, v, n}), QList<int>({100000, 3, 31, RefMeasureEnd}));

    // A line of a part tells its part and measure and reads as untagged; an item never tagged
    // carries nothing.
    QGraphicsRectItem line;
    setItemTags(&line, {{KeyPart, 2}, {KeyMeasure, 9}});
    // A missing tag is an empty QVariant and not a number. Since toInt() would turn it into 0, the
    // comparison is made on the variant itself.
    QCOMPARE(itemTag(&line, KeyItemType), QVariant());
    QCOMPARE(itemTag(&line, KeyPart), QVariant(2));
    QCOMPARE(itemTag(&line, KeyMeasure), QVariant(9));
    QGraphicsRectItem plain;
    QCOMPARE(itemTag(&plain, KeyItemType), QVariant());
    QCOMPARE(itemTag(&plain, KeyMeasure), QVariant());
}

void TestSceneBuild::repeatedChordTest_data()
{
    QTest::addColumn<QStringList>("a");
    QTest::addColumn<QStringList>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("equal") << QStringList {"Ro", "Tsu"} << QStringList {"Ro", "Tsu"} << true;
    // Two empty lists count as different, unlike with the == operator, so nothing is taken for a
    // repeat of nothing.
    QTest::newRow("both empty") << QStringList() << QStringList() << false;
    QTest::newRow("one empty") << QStringList {"Ro"} << QStringList() << false;
    QTest::newRow("lengths differ") << QStringList {"Ro"} << QStringList {"Ro", "Ro"} << false;
    // Case and order both matter, and lists of unequal length differ even when one starts with the
    // other.
    QTest::newRow("case differs") << QStringList {"ro"} << QStringList {"Ro"} << false;
    QTest::newRow("order differs") << QStringList {"Ro", "Tsu"} << QStringList {"Tsu", "Ro"} << false;
}

void TestSceneBuild::repeatedChordTest()
{
    QFETCH(QStringList, a);
    QFETCH(QStringList, b);
    QFETCH(bool, same);
    QCOMPARE(Score::compareStringList(a, b), same);
}

void TestSceneBuild::directionDefaultOffset_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("refNote");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QPointF>("ratio");
    // The row names tell the reference note values apart: 0 is a note, -1 no note and -2 the
    // measure's end. The expected ratio depends on the kind, the direction and, for words, on that
    // reference and the rotation.
    QTest::newRow("dynamics H") << true << int(DirectionDynamics) << 0 << 0 << QPointF(-0.1, 1);
    QTest::newRow("dynamics V") << false << int(DirectionDynamics) << 0 << 0 << QPointF(-0.1, 1.5);
    QTest::newRow("words, no note") << false << int(DirectionWords) << -1 << 0 << QPointF(0, -1);
    QTest::newRow("words, measure end H") << true << int(DirectionWords) << -2 << 0 << QPointF(-1, -1);
    QTest::newRow("words, measure end V") << false << int(DirectionWords) << -2 << 0 << QPointF(-1.2, 0.5);
    QTest::newRow("words H") << true << int(DirectionWords) << 0 << 0 << QPointF(0, -1.5);
    QTest::newRow("words V") << false << int(DirectionWords) << 0 << 0 << QPointF(0, -0.8);
    // Words turned horizontal in vertical writing get no offset, where the same words unturned get
    // -0.8.
    QTest::newRow("words V horizontal") << false << int(DirectionWords) << 0 << int(RotationHorizontal) << QPointF(0, 0);
    QTest::newRow("rehearsal V") << false << int(DirectionRehearsal) << -1 << 0 << QPointF(0, 0.45);
    QTest::newRow("crescendo V") << false << int(DirectionWedgeCrescendo) << 0 << 0 << QPointF(0, 1);
    QTest::newRow("coda V") << false << int(DirectionCoda) << -1 << 0 << QPointF(0.5, 0.5);
    QTest::newRow("segno H") << true << int(DirectionSegno) << -1 << 0 << QPointF(-1.5, 0);
    QTest::newRow("metronome V") << false << int(DirectionMetronome) << 0 << 0 << QPointF(-1, -1);
    QTest::newRow("octave up") << true << int(DirectionOctaveShiftUp) << 0 << 0 << QPointF(0, 1.2);
    QTest::newRow("wedge stop unchanged") << true << int(DirectionWedgeStop) << 0 << 0 << QPointF(7, 7);
}

void TestSceneBuild::directionDefaultOffset()
{
    QFETCH(bool, horizontal);
    QFETCH(int, type);
    QFETCH(int, refNote);
    QFETCH(int, rotation);
    QFETCH(QPointF, ratio);
    Score score(version, 0, false);
    score.page->scoreHorizontalQ = horizontal;
    Direction direction;
    direction.directionType = DirectionType(type);
    direction.refNoteNo = refNote;
    direction.rotation = Rotation(rotation);
    // Seeded with 7, which no other row expects. The wedge stop row can thus show that the offsets
    // were left alone and not merely set to 0.
    direction.offsetFontRatioX = 7;
    direction.offsetFontRatioY = 7;
    score.setDirectionInitialPos(&direction);
    QCOMPARE(QPointF(direction.offsetFontRatioX, direction.offsetFontRatioY), ratio);
    // Placing a direction by default must not mark it as edited, otherwise the next call would
    // take the default for a position chosen by the user.
    QVERIFY(!direction.edited);

    // A moved direction keeps its place.
    direction.setOffsetRatio(3, 4);
    score.setDirectionInitialPos(&direction);
    QCOMPARE(QPointF(direction.offsetFontRatioX, direction.offsetFontRatioY), QPointF(3, 4));
}

void TestSceneBuild::breakMarkers_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("clean");
    QTest::newRow("horizontal") << true << false;
    QTest::newRow("vertical") << false << false;
    QTest::newRow("horizontal, clean") << true << true;
    QTest::newRow("vertical, clean") << false << true;
}

void TestSceneBuild::breakMarkers()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, clean);
    Score score(version, 0, false);
    loadFixture(score, horizontal);
    // With rests not joined, generated and file measures share the same indices. The loop below
    // depends on that when it uses an item's measure tag to look into score.measures.
    score.style->multiMeasureRestsOn = false;
    // Break kinds 1 to 6 on file measures 1, 2, 7, 8, 9 and 10 (outside the rest run).
    const QList<int> marked {0, 1, 6, 7, 8, 9};
    // Measure 0 gets kind 1, measure 1 kind 2, measure 6 kind 3 and so on up to kind 6 on measure
    // 9.
    for (int i = 0; i < marked.size(); ++i)
        score.measures[marked[i]]->userBreakType = BreakKind(i + 1);
    score.cleanOutput = clean;
    score.generateScore();

    QMap<int, int> kindByMeasure;
    for (BreakItem *marker : itemsOf<BreakItem>(score)) {
        // A marker's item type tag holds its break kind, so the two must agree.
        QCOMPARE(itemTag(marker, KeyItemType).toInt(), marker->kind);
        QVERIFY(marker->flags() & QGraphicsItem::ItemIsSelectable);
        kindByMeasure.insert(itemTag(marker, KeyMeasure).toInt(), marker->kind);
        // 5 mm square, 5 mm inside the frame's far corner.
        const QRectF frame = score.measures[itemTag(marker, KeyMeasure).toInt()]->measureRect;
        const double k = score.page->pixelPerMillimeter;
        QCOMPARE(marker->pos(), (frame.bottomRight() - QPointF(5, 5)) * k);
        // The side is cut to whole pixels, so the expected width goes through int as well.
        QCOMPARE(marker->boundingRect().width(), double(int(5 * k)));
    }
    // Clean output must draw no markers at all, although the breaks are still set in the model.
    if (clean) {
        QVERIFY(kindByMeasure.isEmpty());
        return;
    }
    // Kinds 4 to 6 are drawn with the markers of 1 to 3, so measure 7 with kind 4 shows 1 and
    // measure 9 with kind 6 shows 3.
    const QMap<int, int> expected {{0, 1}, {1, 2}, {6, 3}, {7, 1}, {8, 2}, {9, 3}};
    QCOMPARE(kindByMeasure, expected);
}

void TestSceneBuild::framesCoverGeneratedMeasures_data()
{
    addDirections();
}

void TestSceneBuild::framesCoverGeneratedMeasures()
{
    QFETCH(bool, horizontal);
    Score score(version, 0, false);
    loadFixture(score, horizontal);
    score.style->multiMeasureRestsOn = false;
    score.generateScore();
    const double k = score.page->pixelPerMillimeter;
    const QList<MeasureItem *> frames = itemsOf<MeasureItem>(score);
    QCOMPARE(frames.size(), score.measuresGen.size());
    for (int j = 0; j < score.measuresGen.size(); ++j) {
        const Measure *measure = score.measuresGen[j];
        // The model keeps the frame as a plain item pointer, so it is cast back before its width
        // can be read.
        auto *frame = static_cast<MeasureItem *>(measure->measureItem);
        QVERIFY(frame);
        QCOMPARE(itemTag(frame, KeyItemType).toInt(), int(ItemMeasure));
        QCOMPARE(itemTag(frame, KeyMeasure).toInt(), j);
        QCOMPARE(frame->pos(), measure->measureRect.topLeft() * k);
        // The width is held in whole pixels and cut, while the position above keeps its fraction.
        QCOMPARE(frame->width, int(measure->measureRect.width() * k));
        QVERIFY(frame->flags() & QGraphicsItem::ItemIsSelectable);
    }
    // The first line is numbered from 1; the scene covers every page and its margin.
    QVERIFY(texts(score).contains(QStringLiteral("1")));
    const QRectF pages(score.page->scoreRect.topLeft() * k, score.page->scoreRect.size() * k);
    // The margin is given in pixels, 1000 at the left and right and 800 at the top and bottom, and
    // doesn't scale with the page.
    QCOMPARE(score.scene->sceneRect(), pages.adjusted(-1000, -800, 1000, 800));
}

void TestSceneBuild::creditLineOnLastPage_data()
{
    addDirections();
}

void TestSceneBuild::creditLineOnLastPage()
{
    QFETCH(bool, horizontal);
    Score score(version, 0, false);
    loadFixture(score, horizontal);
    // File measure 5 ends the first page, which gives the score two pages. It lies inside the run
    // of rests, so joining is switched off below to keep it as a measure of its own.
    score.measures[4]->userBreakType = BreakPage;
    score.style->multiMeasureRestsOn = false;
    score.generateScore();
    QCOMPARE(pageCount(score), 2);
    // Made up from the version and date that the test itself supplied, so the text can be compared
    // whole.
    const QString line = QStringLiteral("Produced by Kolvarine version 5.0.8 on 2026/01/02.");
    MyTextItem *credit = nullptr;
    for (MyTextItem *item : itemsOf<MyTextItem>(score)) {
        if (item->text == line)
            credit = item;
    }
    QVERIFY(credit);
    // Pages count from 0, so the last is pageCount() - 1. A credit line left on the first page
    // would fail here because there are two.
    const QRectF last = pageSceneRect(score, pageCount(score) - 1);
    QVERIFY2(last.contains(credit->pos()), "the credit line stands on the last page");
    // The score's own credit is movable and tagged.
    QGraphicsItem *title = score.credits.value(0) ? score.credits[0]->item : nullptr;
    QVERIFY(title);
    QCOMPARE(itemTag(title, KeyItemType).toInt(), int(ItemCredit));
    QCOMPARE(itemTag(title, KeyCredit).toInt(), 0);
    QVERIFY(title->flags() & QGraphicsItem::ItemIsMovable);
}

void TestSceneBuild::regenerationKeepsNoStalePointers_data()
{
    addDirections();
}

void TestSceneBuild::regenerationKeepsNoStalePointers()
{
    QFETCH(bool, horizontal);
    Score score(version, 0, false);
    loadFixture(score, horizontal);
    score.generateScore();
    // The second build replaces the items of the first, so any pointer the model failed to renew
    // now refers to a deleted item.
    score.generateScore();
    // Every pointer the model keeps leads into the current scene.
    const QList<QGraphicsItem *> items = score.scene->items();
    // Pointers are only looked up by address and not followed. A stale one is therefore reported
    // as a failure instead of being read after deletion.
    const QSet<QGraphicsItem *> live(items.begin(), items.end());
    for (const Measure *measure : score.measures) {
        if (measure->measureItem)
            QVERIFY(live.contains(measure->measureItem));
        for (int p = 0; p < score.numParts; ++p) {
            const Voice *voice = measure->voice(p, 0);
            // A part may have no voice in a measure, and the empty list then skips the loop.
            for (const Direction *direction : voice ? voice->directions : QList<Direction *>()) {
                if (direction->item)
                    QVERIFY(live.contains(direction->item));
            }
        }
    }
    // Cast to QGraphicsItem first, so that the address looked up is of the same kind as those the
    // scene lists.
    QVERIFY(score.scene->watcher && live.contains(static_cast<QGraphicsItem *>(score.scene->watcher.data())));
}

void TestSceneBuild::runKeysFramesAndDirections_data()
{
    addDirections();
}

void TestSceneBuild::runKeysFramesAndDirections()
{
    QFETCH(bool, horizontal);
    Score score(version, 0, false);
    loadFixture(score, horizontal);
    // Built twice: the second build reads the model again, since the first joined a run.
    for (int build = 0; build < 2; ++build) {
        score.generateScore();
        QVERIFY(score.reparseNeeded);
        // Measures 3 to 6 are joined into one, so the ten file measures become 7 generated ones.
        QCOMPARE(score.measuresGen.size(), 7);
        QList<int> keys;
        for (MeasureItem *frame : itemsOf<MeasureItem>(score))
            keys.append(itemTag(frame, KeyMeasure).toInt());
        std::sort(keys.begin(), keys.end());
        // Frames are keyed by generated index, without gaps, whatever the file positions are.
        // Directions further down are keyed by file index, so the two must not be mixed.
        QCOMPARE(keys, QList<int>({0, 1, 2, 3, 4, 5, 6}));
        // File measure 7 follows the run of measures 3 to 6.
        QCOMPARE(itemTag(score.measures[6]->measureItem, KeyMeasure).toInt(), 3);
        // Index 3 is file measure 4, which lies within the run and so has no frame of its own.
        QVERIFY(!score.measures[3]->measureItem);

        QMap<QString, QList<int>> directionTags;
        for (QGraphicsItem *item : score.scene->items()) {
            // An untagged item gives an empty QVariant, which converts to 0. The null check keeps
            // such items out whatever number the direction kind has.
            if (itemTag(item, KeyItemType).toInt() != ItemDirection || itemTag(item, KeyItemType).isNull())
                continue;
            int m, p, v, d;
            Score::getItemDataDirection(item, &m, &p, &v, &d);
            // The tags must lead back to the very direction that owns the item. Indexing
            // score.measures with m works because the key is the file index.
            const Direction *direction = score.measures[m]->voice(p, v)->directions.value(d);
            QVERIFY(direction && direction->item == item);
            directionTags[direction->text].append(m);
        }
        // Measure 7's words and dynamics are keyed 6; the dynamics the run's
        // first measure borrows are keyed where they live.
        QCOMPARE(directionTags.value(QStringLiteral("dolce")), QList<int>({6}));
        QCOMPARE(directionTags.value(QStringLiteral("p")), QList<int>({6}));
        // Index 5 is file measure 6, the last of the run. The dynamics keep that key even though
        // the run's first measure is the one that shows them.
        QCOMPARE(directionTags.value(QStringLiteral("pp")), QList<int>({5}));
    }
}

void TestSceneBuild::lineStartsNumberedByFilePosition_data()
{
    addDirections();
}

void TestSceneBuild::lineStartsNumberedByFilePosition()
{
    QFETCH(bool, horizontal);
    Score score(version, 0, false);
    loadFixture(score, horizontal);
    score.generateScore();
    QCOMPARE(score.measuresGen.size(), 7);
    // Lines of generated measures 0-2, 3-5 and 6: the second begins with file measure 7, after
    // the run of measures 3 to 6, the third with file measure 10.
    layOutByHand(score, 3);
    score.generateGraphicsItems();
    // The numbers are file positions, not generated ones: generated measure 3 begins the second
    // line and is numbered 7, not 4.
    QCOMPARE(measureNumbers(score), QStringList({"1", "10", "7"}));
    const double k = score.page->pixelPerMillimeter;
    for (MyTextItem *item : itemsOf<MyTextItem>(score)) {
        // Italic sets the measure number apart from any other text that happens to read 7.
        if (item->text != QLatin1String("7") || !item->font.italic())
            continue;
        // Just before the line's first frame, at its first part edge.
        const QRectF frame = score.measures[6]->measureRect;
        // A line begins at the frame's top in both directions, but the first part lies at the left
        // corner in horizontal writing and at the right corner in vertical.
        const QPointF corner = horizontal ? frame.topLeft() : frame.topRight();
        QVERIFY(QLineF(item->pos(), corner * k).length() < 20 * k);
    }
    // A stage bracket (three thin strokes) and two stage lines per line.
    const double lineLength = score.page->flow().along(score.page->pageArea.size()) * k;
    int stageLines = 0;
    for (QGraphicsLineItem *line : itemsOf<QGraphicsLineItem>(score)) {
        // Stage lines are recognised by running the full length of the page area. Half a pixel is
        // allowed for rounding.
        if (qAbs(line->line().length() - lineLength) < 0.5)
            ++stageLines;
    }
    // Three lines of measures with two stage lines each make 6.
    QCOMPARE(stageLines, 6);
}

void TestSceneBuild::whitePageBreakSkipsANumber_data()
{
    addDirections();
}

void TestSceneBuild::whitePageBreakSkipsANumber()
{
    QFETCH(bool, horizontal);
    Score score(version, 0, false);
    loadFixture(score, horizontal);
    score.generateScore();
    layOutByHand(score, 3);
    // Generated measure 2 (the run) ends the first page with a blank page after it.
    score.measuresGen[2]->userBreakType = BreakWhitePage;
    // Set after layOutByHand(), which clears this flag on every measure. Index 2 is also where the
    // first line ends, so the page breaks at a line end.
    score.measuresGen[2]->pageBreak = true;
    score.generateGraphicsItems();
    // The first page, the blank one and the page with the remaining lines.
    QCOMPARE(pageCount(score), 3);
    QMap<int, QString> numbers;
    for (MyTextItem *item : itemsOf<MyTextItem>(score)) {
        // Page numbers are recognised by their opening bracket and space, then assigned to the
        // page whose rectangle holds their centre.
        if (!item->text.startsWith(QLatin1String("( ")))
            continue;
        for (int n = 0; n < pageCount(score); ++n) {
            if (pageSceneRect(score, n).contains(item->sceneBoundingRect().center()))
                numbers.insert(n, item->text);
        }
    }
    // The blank page takes no number and no furniture.
    const QMap<int, QString> expected {{0, QStringLiteral("( 1 )")}, {2, QStringLiteral("( 2 )")}};
    QCOMPARE(numbers, expected);
}

void TestSceneBuild::outlineViewDrawsPadsAndAreas_data()
{
    addDirections();
}

void TestSceneBuild::outlineViewDrawsPadsAndAreas()
{
    QFETCH(bool, horizontal);
    Score score(version, 0, false);
    loadFixture(score, horizontal);
    score.style->multiMeasureRestsOn = false;
    score.generateScore();
    // Counts by pen colour, the only thing that tells the kinds of outline apart here. The lambda
    // reads the scene on each call, so it can be used again after the second build.
    const auto outlines = [&](const QColor &colour) {
        int count = 0;
        for (QGraphicsRectItem *rect : itemsOf<QGraphicsRectItem>(score)) {
            if (rect->pen().color() == colour)
                ++count;
        }
        return count;
    };
    // Counted once with the outline view off, to show that neither colour is drawn in an ordinary
    // build.
    QCOMPARE(outlines(QColor(125, 0, 125)), 0);
    QCOMPARE(outlines(QColor(255, 0, 0)), 0);
    score.outlineView = true;
    score.generateScore();
    // Two pad outlines per generated measure; the header area, and each page's area.
    QCOMPARE(outlines(QColor(125, 0, 125)), 2 * int(score.measuresGen.size()));
    // Each note item's glyph outline (red) goes with its frame outline (blue).
    QCOMPARE(outlines(QColor(255, 0, 0)), 1 + pageCount(score) + outlines(QColor(0, 0, 255)));
}

void TestSceneBuild::timeTicksDrawnInEveryMeasure_data()
{
    addDirections();
}

// The time grid is drawn from where layout left the ticks, in every measure and alike in every
// build.
void TestSceneBuild::timeTicksDrawnInEveryMeasure()
{
    QFETCH(bool, horizontal);
    Score score(version, 0, false);
    loadFixture(score, horizontal);
    // Both flags are set on every part before the build, since the ticks are placed during layout
    // and drawn from there.
    for (Part *part : std::as_const(score.parts)) {
        part->timeTicks = true;
        part->alignInTime = true;
    }
    const auto tickLines = [&score] {
        QList<QLineF> lines;
        for (const QGraphicsLineItem *line : itemsOf<QGraphicsLineItem>(score)) {
            // Grid lines are picked out by their stacking level, as other line items share the
            // same class.
            if (line->zValue() == ZGrid)
                lines.append(line->line());
        }
        // Sorted by starting point, so the comparison of two builds doesn't depend on the order in
        // which the scene lists the items.
        std::sort(lines.begin(), lines.end(), [](const QLineF &a, const QLineF &b) {
            return std::make_pair(a.x1(), a.y1()) < std::make_pair(b.x1(), b.y1());
        });
        return lines;
    };
    score.generateScore();
    const QList<QLineF> first = tickLines();
    const double k = score.page->pixelPerMillimeter;
    for (const Measure *measure : std::as_const(score.measuresGen)) {
        // A joined run of rests is passed over, as it stands for several measures at once.
        if (measure->multiMeasureRestsJS >= 2)
            continue;
        const QRectF frame(measure->measureRect.topLeft() * k, measure->measureRect.size() * k);
        const auto inside = [&](const QLineF &line) {
            const double along = horizontal ? line.x1() : line.y1();
            // The margin of 0.01 pixel shuts out lines lying on the frame's own edges, so a tick
            // must fall strictly inside the measure. Across the writing direction the edges count
            // as inside.
            return along > (horizontal ? frame.left() : frame.top()) + 0.01
                && along < (horizontal ? frame.right() : frame.bottom()) - 0.01
                && (horizontal ? frame.top() <= line.y1() && line.y1() <= frame.bottom()
                               : frame.left() <= line.x1() && line.x1() <= frame.right());
        };
        QVERIFY(std::any_of(first.begin(), first.end(), inside));
    }
    score.generateScore();
    // A second build must put every tick where the first did. Ticks that moved or piled up between
    // builds would make the lists differ.
    QCOMPARE(tickLines(), first);
}

QTEST_MAIN(TestSceneBuild)
#include "tst_scenebuild.moc"
