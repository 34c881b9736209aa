/*
 * Checks how the aligner spaces one measure: it builds a lane of time ticks, lines up items that
 * fall on the same time, merges the parts into one common width and then scales that width to a
 * requested size. The tests follow that order of calls: setUpTicks and the pads first,
 * alignPartsMerge or one of its steps next, scaleWidth last. Before scaling, results are read from
 * each item's location; scaleWidth leaves its own in scaledLoc and glyphAlong. Item positions and
 * sizes are small hand-picked numbers, so each expected value can be worked out on paper. Several
 * tests feed zero, negative, huge or non-finite input and require finite results.
 */
#include "model/style.h"
#include "modelbuilder.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QTest>

#include <cmath>
#include <limits>

#include <climits>
#include <cmath>

// Qt Test runs the private slots as test functions. A slot whose name ends in _data is not a test
// itself: it fills the table for the slot of the same name, which then runs once per row. Each
// test builds its own score, so no state passes between them.
class TstAligner : public QObject
{
    Q_OBJECT

private slots:
    void tickLanes_data();
    void tickLanes();
    void tickWidthFromWidestPart();
    void degenerateTickInput_data();
    void degenerateTickInput();
    void sameTimeItemsAreAligned();
    void unmatchedTimeIsSpreadNotFixed();
    void noPartAlignedInTime();
    void partsNotAlignedStretchToWidest();
    void zeroContentKeepsRatioOne();
    void scaleWidthShrinks_data();
    void scaleWidthShrinks();
    void widthBelowPads_data();
    void widthBelowPads();
    void backwardRuns_data();
    void backwardRuns();
    void trailingBackwardRunEndsAtContentEnd();
    void repeatGlyphStretches_data();
    void repeatGlyphStretches();
    void alignedPartNotOutput();
    void zeroSizesFromFile_data();
    void zeroSizesFromFile();
};

// The tick count is duration * 16 / divisions, rounded up: 1920 * 16 / 480 = 64 for the first row
// and 6 * 16 / 2 = 48 for the second. Column types must match the QFETCH types in tickLanes
// exactly.
void TstAligner::tickLanes_data()
{
    QTest::addColumn<int>("beats");
    QTest::addColumn<int>("beatType");
    QTest::addColumn<int>("divisions");
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("count");
    // The levels of the first 48 ticks, one character each.
    QTest::addColumn<QString>("levels");

    // The pattern repeats every 16 ticks, one quarter. Three repeats cover 48 of the 64 ticks,
    // which is why tickLanes bounds its loop by the string length as well as by the count.
    const QString fourFour = QStringLiteral("2333033313330333").repeated(3);
    QTest::newRow("4/4 at 480") << 4 << 4 << 480 << 1920 << 64 << fourFour;
    // An eighth spans 8 ticks here. Level 2 comes at ticks 0 and 24, three eighths apart, while
    // the other eighths at 8, 16, 32 and 40 have level 1.
    QTest::newRow("6/8") << 6 << 8 << 2 << 6 << 48
                         << QStringLiteral("2333033313330333"
                                           "1333033323330333"
                                           "1333033313330333");
    // Unlike 6/8, the measure start gets level 1 here, the same as the eighths at ticks 8 and 16;
    // no tick reaches level 2.
    QTest::newRow("3/8") << 3 << 8 << 2 << 3 << 24
                         << QStringLiteral("1333033313330333"
                                           "13330333");
    QTest::newRow("3/16") << 3 << 16 << 4 << 3 << 12 << QStringLiteral("333333333333");
    // 1 * 16 / 3 is 5.33, so a sixth tick is needed to cover the end of the duration.
    QTest::newRow("partial last tick") << 4 << 4 << 3 << 1 << 6 << QStringLiteral("233303");
}

void TstAligner::tickLanes()
{
    QFETCH(int, beats);
    QFETCH(int, beatType);
    QFETCH(int, divisions);
    QFETCH(int, duration);
    QFETCH(int, count);
    QFETCH(QString, levels);

    auto score = newScore();
    // A tick is timeTickRatio * noteFontSize wide, 0.1 * 5.0 = 0.5, which gives the count * 0.5
    // lane end checked below.
    addPart(score.get())->noteFontSize = 5.0;
    score->style->timeTickRatio = 0.1;
    Aligner aligner(score.get());
    aligner.setUpTicks(beats, beatType, divisions, duration);

    QCOMPARE(aligner.tickItems.size(), count);
    for (int k = 0; k < qMin(count, int(levels.size())); ++k) {
        const AlignItem *tick = aligner.tickItems[k];
        // Times are kept as integers, 16 key units per division unit, so tick k lies at k *
        // divisions without rounding. With 3 divisions the keys run 0, 3, 6 and so on.
        QCOMPARE(tick->timeIndex, k * divisions);
        QCOMPARE(tick->frameAlign, AlignTime);
        // A tick has no graphics item: it takes part in the alignment as a width only.
        QCOMPARE(tick->item, nullptr);
        QVERIFY2(tick->tickLevel == levels[k].digitValue(), qPrintable(QString::number(k)));
    }
    const AlignItem *last = aligner.tickItems.last();
    QCOMPARE(last->location + last->frameSize, count * 0.5);
    // The level string stops at tick 47, so the last tick of the long row is checked separately:
    // 64 ticks of 0.5 end at 32.
    if (beats == 4 && divisions == 480) {
        QCOMPARE(aligner.tickItems[63]->timeIndex, 63 * 480);
        QCOMPARE(last->location + last->frameSize, 32.0);
    }
}

// The tick width comes from the largest note font size among the parts, whether or not a part is
// output: 0.1 * 8.0 = 0.8, not the 0.4 of the first part. With no parts at all the ticks exist but
// are 0 wide.
void TstAligner::tickWidthFromWidestPart()
{
    auto score = newScore();
    score->style->timeTickRatio = 0.1;
    Aligner empty(score.get());
    empty.setUpTicks(4, 4, 1, 1);
    QCOMPARE(empty.tickItems.first()->frameSize, 0.0);

    addPart(score.get())->noteFontSize = 4.0;
    Part *wide = addPart(score.get());
    wide->noteFontSize = 8.0;
    wide->partOutput = false; // whatever the switches
    Aligner aligner(score.get());
    aligner.setUpTicks(4, 4, 1, 1);
    QCOMPARE(aligner.tickItems[1]->location, 0.8);
    QCOMPARE(aligner.tickItems[1]->frameSize, 0.8);
}

// Two kinds of report are kept apart: a replaced divisions value gives a debug message, and a
// capped duration writes to the score's log. The row with both faults expects both.
void TstAligner::degenerateTickInput_data()
{
    QTest::addColumn<int>("divisions");
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("logged");
    // The diagnostic line of a missing divisions value; nothing of it reaches the score's log.
    QTest::addColumn<QString>("diagnostic");

    QTest::newRow("divisions 0 as 1") << 0 << 4 << 64 << false
                                      << QStringLiteral("setUpTics divisions = 0, changed to 1 to continue");
    QTest::newRow("negative divisions as 1") << -7 << 4 << 64 << false
                                             << QStringLiteral("setUpTics divisions = -7, changed to 1 to continue");
    // Uncapped, this duration would ask for INT_MAX * 16 ticks, so the lane stops at maxTicks and
    // the cut is logged.
    QTest::newRow("absurd duration capped") << 1 << INT_MAX << Aligner::maxTicks << true << QString();
    QTest::newRow("absurd duration, absurd divisions") << -1 << INT_MAX << Aligner::maxTicks << true
                                                       << QStringLiteral("setUpTics divisions = -1, changed to 1 to continue");
    // 2^30 * 16 / (2^31 - 1) is just above 8, so rounding up gives 9. The product is 2^34 and does
    // not fit in 32 bits, so the row also guards the width of the arithmetic.
    QTest::newRow("absurd divisions") << INT_MAX << (1 << 30) << 9 << false << QString();
    QTest::newRow("negative duration") << 4 << -100 << 0 << false << QString();
    QTest::newRow("zero duration") << 4 << 0 << 0 << false << QString();
}

void TstAligner::degenerateTickInput()
{
    QFETCH(int, divisions);
    QFETCH(int, duration);
    QFETCH(int, count);
    QFETCH(bool, logged);
    QFETCH(QString, diagnostic);

    auto score = newScore();
    addPart(score.get());
    Aligner aligner(score.get());
    // The expected message must be registered before the call that emits it. Qt Test also fails
    // the test if the message never arrives, so this checks the text as well as silencing it.
    if (!diagnostic.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(diagnostic));
    aligner.setUpTicks(4, 4, divisions, duration);
    QCOMPARE(aligner.tickItems.size(), count);
    QCOMPARE(!score->logText.isEmpty(), logged);
    // Rows with an empty lane have no second tick to index. For the others its key equals the
    // divisions actually used, which is 1 when the given value was zero or negative.
    if (count > 1)
        QCOMPARE(aligner.tickItems[1]->timeIndex, divisions > 0 ? divisions : 1);
    // A second call replaces the lane rather than adding to it.
    aligner.setUpTicks(4, 4, 1, 1);
    QCOMPARE(aligner.tickItems.size(), 16);
}

// Two parts aligned in time; the second's list begins with a 2 wide spacer before its note.
void TstAligner::sameTimeItemsAreAligned()
{
    auto score = newScore();
    addPart(score.get())->noteFontSize = 5.0;
    addPart(score.get())->noteFontSize = 5.0;
    score->style->timeTickRatio = 0.1;
    Measure *measure = addMeasure(score.get());
    measure->aligner->setUpTicks(4, 4, 1, 1); // 16 ticks of 0.5

    // The last argument of appendItem is the item's time; a0 and b0 both have time 0, as does tick
    // 0, so all three must end up at one location.
    QList<AlignItem *> &first = voiceOf(measure, 0, 0)->alignItems;
    AlignItem *a0 = appendItem(first, AlignTime, 0, 4, 0);
    AlignItem *a1 = appendItem(first, AlignAfterPrevious, 4, 4);
    QList<AlignItem *> &second = voiceOf(measure, 1, 0)->alignItems;
    AlignItem *spacer = appendItem(second, AlignBeforeNext, 0, 2);
    AlignItem *b0 = appendItem(second, AlignTime, 2, 4, 0);

    const double width = measure->aligner->alignPartsByTime4(measure);

    QVERIFY(a0->fixed);
    QVERIFY(b0->fixed);
    QVERIFY(measure->aligner->tickItems[0]->fixed);
    // The spacer keeps b0 from starting before 2, so a0 and tick 0 are pushed right to meet it.
    // Whatever follows them moves by the same 2: a1 from 4 to 6 and tick 1 from 0.5 to 2.5.
    QCOMPARE(a0->location, 2.0);
    QCOMPARE(b0->location, 2.0);
    QCOMPARE(measure->aligner->tickItems[0]->location, 2.0);
    QCOMPARE(a1->location, 6.0);
    QCOMPARE(measure->aligner->tickItems[1]->location, 2.5);
    QCOMPARE(spacer->location, 0.0);
    QVERIFY(!spacer->fixed);
    // Both the first part and the tick lane end at 10.
    QCOMPARE(width, 10.0);
    QCOMPARE(measure->aligner->tickItems[15]->location, 9.5);
    // The list holds one entry per voice list and then the tick lane, which comes last. It points
    // at the lists themselves, so the entry can be compared with the address of tickItems.
    QCOMPARE(measure->aligner->timeAlignItemList.size(), 3);
    QCOMPARE(measure->aligner->timeAlignItemList.last(), &measure->aligner->tickItems);
}

// An item whose time matches no tick is not fixed, but still has to move in proportion when a
// later item is pushed. Here the note at 4 goes to 8, a ratio of 2, so the unmatched one at 2 goes
// to 4.
void TstAligner::unmatchedTimeIsSpreadNotFixed()
{
    auto score = newScore();
    addPart(score.get())->noteFontSize = 5.0;
    score->style->timeTickRatio = 0.1;
    Measure *measure = addMeasure(score.get());
    Aligner *aligner = measure->aligner;
    aligner->setUpTicks(4, 4, 3, 6); // 32 ticks of 0.5 at time keys 0, 3, 6, ...

    QList<AlignItem *> &items = voiceOf(measure, 0, 0)->alignItems;
    AlignItem *quarter = appendItem(items, AlignTime, 0, 2, 0);
    // Time 1 of 3 divisions: time key 16 falls between the ticks at 15 and 18.
    AlignItem *triplet = appendItem(items, AlignTime, 2, 2, 1);
    // Time 3, key 48, meets tick 16 at 8 and is pushed there.
    AlignItem *next = appendItem(items, AlignTime, 4, 2, 3);

    aligner->alignPartsByTime4(measure);
    QVERIFY(quarter->fixed);
    QVERIFY(!triplet->fixed);
    QVERIFY(next->fixed);
    QVERIFY(aligner->tickItems[16]->fixed);
    QVERIFY(!aligner->tickItems[5]->fixed);
    QCOMPARE(next->location, 8.0);
    // The gap before the pushed note doubled; the triplet note follows it.
    QCOMPARE(triplet->location, 4.0);
    QCOMPARE(aligner->tickItems[16]->location, 8.0);
}

// With no part aligned in time, the time step returns 0 and collects nothing, not even the ticks.
// The merge then takes its width from the widest list plus pads, 10 + 1 + 2 = 13, and leaves the
// tick lane out, so it cannot widen the measure.
void TstAligner::noPartAlignedInTime()
{
    auto score = newScore();
    addPart(score.get())->alignInTime = false;
    addPart(score.get())->alignInTime = false;
    Measure *measure = addMeasure(score.get());
    Aligner *aligner = measure->aligner;
    aligner->setUpTicks(4, 4, 1, 4);
    aligner->setStartPad(1);
    aligner->setEndPad(2);
    appendItem(voiceOf(measure, 0, 0)->alignItems, AlignTime, 0, 10);
    appendItem(voiceOf(measure, 1, 0)->alignItems, AlignTime, 0, 4);

    QCOMPARE(aligner->alignPartsByTime4(measure), 0.0);
    QVERIFY(aligner->timeAlignItemList.isEmpty());
    aligner->alignPartsMerge(measure);
    QCOMPARE(aligner->getMaxWidth(), 13.0);
    QCOMPARE(aligner->partAlignItemList.size(), 2);
    QVERIFY(!aligner->partAlignItemList.contains(&aligner->tickItems));
}

void TstAligner::partsNotAlignedStretchToWidest()
{
    auto score = newScore();
    addPart(score.get())->alignInTime = false;
    Part *hidden = addPart(score.get());
    hidden->alignInTime = false;
    hidden->partOutput = false;
    Measure *measure = addMeasure(score.get());
    Aligner *aligner = measure->aligner;
    aligner->setStartPad(1);
    aligner->setEndPad(1);
    QList<AlignItem *> &wide = voiceOf(measure, 0, 0)->alignItems;
    appendItem(wide, AlignTime, 0, 5);
    appendItem(wide, AlignTime, 5, 5);
    QList<AlignItem *> &narrow = voiceOf(measure, 0, 1)->alignItems;
    appendItem(narrow, AlignTime, 0, 2);
    AlignItem *second = appendItem(narrow, AlignTime, 2, 3);
    QList<AlignItem *> &notOutput = voiceOf(measure, 1, 0)->alignItems;
    // This would need a width of 37 and dominate the measure if counted. As its part is not
    // output, it must neither widen the result nor be moved.
    AlignItem *ignored = appendItem(notOutput, AlignTime, 7, 30);

    // The wide list has a content of 10, and the pads add 2. The narrow list is 5 wide and is
    // stretched by 10 / 5, so its second item goes from 2 to 4. Locations are measured from the
    // content start; the start pad is not part of them.
    QCOMPARE(aligner->alignParts2(measure), 12.0);
    QCOMPARE(second->location, 4.0);
    QCOMPARE(ignored->location, 7.0);
    QCOMPARE(aligner->partAlignItemList.size(), 2);
}

// A note-font size or note interval of 0 read from a file leaves lists of no natural width;
// nothing may divide by it.
void TstAligner::zeroContentKeepsRatioOne()
{
    auto score = newScore();
    addPart(score.get())->alignInTime = false;
    Measure *measure = addMeasure(score.get());
    Aligner *aligner = measure->aligner;
    aligner->setStartPad(2);
    aligner->setEndPad(1);
    QList<AlignItem *> &flat = voiceOf(measure, 0, 0)->alignItems;
    AlignItem *a = appendItem(flat, AlignTime, 0, 0);
    AlignItem *b = appendItem(flat, AlignTime, 0, 0);
    voiceOf(measure, 0, 1); // an empty list: the width of the pads alone

    // Nothing but zero content: the merge and the final scale keep a ratio of 1.
    aligner->alignPartsMerge(measure);
    QCOMPARE(aligner->getMaxWidth(), 3.0);
    // The target leaves 17 after the pads but the content is 0 wide, so there is no ratio to form.
    // The scale stays 1 and both items sit at the start pad.
    aligner->scaleWidth(20);
    QCOMPARE(aligner->getScale(), 1.0);
    QCOMPARE(a->scaledLoc, 2.0);
    QCOMPARE(b->scaledLoc, 2.0);

    // Beside a list with content, the zero-content list is not stretched to it.
    appendItem(voiceOf(measure, 0, 2)->alignItems, AlignTime, 0, 7);
    aligner->alignPartsMerge(measure);
    // Now 7 of content plus 3 of pads. Stretching the flat list to 7 would mean 7 / 0, and that is
    // what the finite checks below would catch.
    QCOMPARE(aligner->getMaxWidth(), 10.0);
    aligner->scaleWidth(10);
    for (const AlignItem *item : {a, b}) {
        QVERIFY(std::isfinite(item->location));
        QVERIFY(std::isfinite(item->scaledLoc));
    }
    QCOMPARE(a->location, 0.0);
}

void TstAligner::scaleWidthShrinks_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

// Runs in both score orientations, since the positions and sizes are along the time direction and
// must come out the same whichever screen axis that is.
void TstAligner::scaleWidthShrinks()
{
    QFETCH(bool, horizontal);
    auto score = newScore(horizontal);
    addPart(score.get())->alignInTime = false;
    Measure *measure = addMeasure(score.get());
    Aligner *aligner = measure->aligner;
    aligner->setStartPad(3);
    aligner->setEndPad(1);
    QList<AlignItem *> &items = voiceOf(measure, 0, 0)->alignItems;
    AlignItem *first = appendItem(items, AlignTime, 10, 5);
    AlignItem *after = appendItem(items, AlignAfterPrevious, 15, 21);
    for (AlignItem *item : {first, after}) {
        // The scene takes ownership of the rectangles, so the test does not delete them.
        item->item = new QGraphicsRectItem(0, 0, 1, 1);
        score->scene->addItem(item->item);
    }

    aligner->alignPartsMerge(measure);
    // The last item ends at 15 + 21 = 36, and the pads add 4.
    QCOMPARE(aligner->getMaxWidth(), 40.0);

    // At the natural width nothing changes size.
    aligner->scaleWidth(40);
    QCOMPARE(aligner->getScale(), 1.0);
    QCOMPARE(first->scaledLoc, 13.0);
    QCOMPARE(after->scaledLoc, 18.0);
    QCOMPARE(first->item->transform(), QTransform());
    QCOMPARE(first->itemSizeMain, 5.0);

    aligner->scaleWidth(22);
    // Pads do not scale: (22 - 4) / (40 - 4) = 0.5. The first item lands at 3 + 10 * 0.5 = 8.
    QCOMPARE(aligner->getScale(), 0.5);
    QCOMPARE(first->scaledLoc, 3.0 + 5.0);
    // An AlignAfterPrevious item follows the end of the glyph before it rather than its own scaled
    // location. That glyph is 5 long and drawn at 0.6, so it ends at 8 + 3 = 11, whereas 3 + 15 *
    // 0.5 would give 10.5.
    QCOMPARE(after->scaledLoc, 8.0 + 0.6 * 5.0);
    // The glyph shrinks along time when the scene build places it; the layout leaves it be.
    QCOMPARE(first->glyphAlong, 0.6);
    QCOMPARE(first->item->transform(), QTransform());
    // The item's size follows the scale, 5 * 0.5, and so differs from the glyph factor of 0.6
    // checked above.
    QCOMPARE(first->itemSizeMain, 2.5);
}

// A width smaller than the pads of 4 would give a negative scale and reverse the items, so it is
// held at 0. A width that is not finite falls back to a scale of 1.
void TstAligner::widthBelowPads_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("scale");
    QTest::newRow("below the pads") << 2.0 << 0.0;
    QTest::newRow("no width") << 0.0 << 0.0;
    QTest::newRow("not a number") << std::nan("") << 1.0;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 1.0;
}

// A measure squeezed into less than its pads: items stay at the start pad and keep their order.
void TstAligner::widthBelowPads()
{
    QFETCH(double, width);
    QFETCH(double, scale);
    auto score = newScore();
    addPart(score.get())->alignInTime = false;
    Measure *measure = addMeasure(score.get());
    Aligner *aligner = measure->aligner;
    aligner->setStartPad(3);
    aligner->setEndPad(1);
    QList<AlignItem *> &items = voiceOf(measure, 0, 0)->alignItems;
    AlignItem *first = appendItem(items, AlignTime, 0, 5);
    AlignItem *second = appendItem(items, AlignTime, 10, 5);
    aligner->alignPartsMerge(measure);
    aligner->scaleWidth(width);
    QCOMPARE(aligner->getScale(), scale);
    QCOMPARE(first->scaledLoc, 3.0);
    QVERIFY(std::isfinite(second->scaledLoc));
    // Equality is allowed, because at scale 0 the items may coincide; only a reversed order is
    // wrong.
    QVERIFY(second->scaledLoc >= first->scaledLoc);
}

// Items that lean on a later one are placed backwards from the next anchored item, at 10. Before
// next: 10 - 3 = 7, then 7 - 2 = 5. With previous: the first two share one start, 3 before the
// anchor, so both are at 7.
void TstAligner::backwardRuns_data()
{
    QTest::addColumn<int>("middleAlign");
    QTest::addColumn<QList<double>>("expected");
    QTest::newRow("before next") << int(AlignBeforeNext) << QList<double> {5, 7, 10};
    QTest::newRow("with previous") << int(AlignWithPrevious) << QList<double> {7, 7, 10};
}

void TstAligner::backwardRuns()
{
    QFETCH(int, middleAlign);
    QFETCH(QList<double>, expected);
    auto score = newScore();
    Aligner aligner(score.get());
    // maxWidth and partAlignItemList are normally the result of the merge. Setting them by hand
    // lets scaleWidth be tested alone; maxWidth equals the target, so the scale is 1.
    aligner.maxWidth = 20;
    QList<AlignItem *> items;
    appendItem(items, AlignBeforeNext, 0, 2);
    appendItem(items, FrameAlign(middleAlign), 2, 3);
    appendItem(items, AlignTime, 10, 4);
    aligner.partAlignItemList = {&items};
    aligner.scaleWidth(20);
    QCOMPARE(aligner.getScale(), 1.0);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(items[i]->scaledLoc, expected[i]);
    // The list is a local one that no measure holds, so the test deletes its items itself.
    qDeleteAll(items);
}

// A run that leans on a next item which does not exist is placed back from the scaled end of the
// content instead. The end pad stays clear: the content is 25 - 5 = 20 and the scale (45 - 5) / 20
// = 2, so it ends at 2 + 40 = 42.
void TstAligner::trailingBackwardRunEndsAtContentEnd()
{
    auto score = newScore();
    Aligner aligner(score.get());
    aligner.setStartPad(2);
    aligner.setEndPad(3);
    aligner.maxWidth = 25;
    QList<AlignItem *> items;
    appendItem(items, AlignTime, 0, 4);
    AlignItem *a = appendItem(items, AlignBeforeNext, 4, 2);
    AlignItem *b = appendItem(items, AlignBeforeNext, 6, 1);
    aligner.partAlignItemList = {&items};
    aligner.scaleWidth(45); // scale 2
    QCOMPARE(aligner.getScale(), 2.0);
    // The widths of the run are taken off unscaled: b starts at 42 - 1 = 41 and a at 41 - 2 = 39.
    QCOMPARE(b->scaledLoc, 2.0 + 20 * 2.0 - 1);
    QCOMPARE(a->scaledLoc, b->scaledLoc - 2);
    qDeleteAll(items);
}

// A glyph whose name starts with Repeat, in that exact case, is stretched to fill the room up to
// the next item: 12 of room over a size of 6 gives 2. Other names keep a factor of 1 at scale 1.
void TstAligner::repeatGlyphStretches_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<double>("stretch");
    QTest::newRow("Repeat, horizontal") << QStringLiteral("RepeatQuarter") << true << 2.0;
    QTest::newRow("Repeat, vertical") << QStringLiteral("RepeatQuarter") << false << 2.0;
    QTest::newRow("lower case is no repeat") << QStringLiteral("repeatQuarter") << true << 1.0;
}

void TstAligner::repeatGlyphStretches()
{
    QFETCH(QString, name);
    QFETCH(bool, horizontal);
    QFETCH(double, stretch);
    auto score = newScore(horizontal);
    Aligner aligner(score.get());
    aligner.maxWidth = 30;
    QList<AlignItem *> items;
    AlignItem *repeat = appendItem(items, AlignTime, 0, 6);
    repeat->name = name;
    appendItem(items, AlignTime, 12, 6);
    QGraphicsScene scene;
    for (AlignItem *item : std::as_const(items)) {
        item->item = new QGraphicsRectItem(0, 0, 1, 1);
        scene.addItem(item->item);
    }
    aligner.partAlignItemList = {&items};
    aligner.scaleWidth(30);
    QCOMPARE(aligner.getScale(), 1.0);
    QCOMPARE(repeat->glyphAlong, stretch);
    // The last item stretches to the end of the content: a repeat there fills 30 - 12.
    items.last()->name = QStringLiteral("RepeatHalf");
    aligner.scaleWidth(30);
    QCOMPARE(items.last()->glyphAlong, 3.0);
    // An end pad is space after the content: the last repeat stops before it (34 - 4 - 12).
    aligner.maxWidth = 34;
    aligner.setEndPad(4);
    aligner.scaleWidth(34);
    QCOMPARE(aligner.getScale(), 1.0);
    QCOMPARE(items.last()->glyphAlong, 3.0);
    qDeleteAll(items);
}

// A part that is aligned in time but not output leaves the merge with no lists and a width of 0,
// even though ticks were set up. Scaling such an empty measure must do nothing, so the item keeps
// its scaledLoc of 0.
void TstAligner::alignedPartNotOutput()
{
    auto score = newScore();
    Part *hidden = addPart(score.get());
    hidden->partOutput = false;
    Measure *measure = addMeasure(score.get());
    Aligner *aligner = measure->aligner;
    aligner->setUpTicks(4, 4, 1, 4);
    AlignItem *item = appendItem(voiceOf(measure, 0, 0)->alignItems, AlignTime, 0, 4);
    aligner->alignPartsMerge(measure);
    QVERIFY(aligner->partAlignItemList.isEmpty());
    QCOMPARE(aligner->getMaxWidth(), 0.0);
    aligner->scaleWidth(10);
    QCOMPARE(item->scaledLoc, 0.0);
}

// Each zero size is tried both with time alignment and without, because the two ways of placing a
// part compute their ratios separately.
void TstAligner::zeroSizesFromFile_data()
{
    QTest::addColumn<bool>("alignInTime");
    QTest::addColumn<double>("fontSize");
    QTest::addColumn<double>("interval");
    QTest::newRow("font size 0, in time") << true << 0.0 << 1.2;
    QTest::newRow("font size 0, spread") << false << 0.0 << 1.2;
    QTest::newRow("note interval 0, in time") << true << 5.0 << 0.0;
    QTest::newRow("note interval 0, spread") << false << 5.0 << 0.0;
}

// A whole measure's pass over glyphs of no extent, as a file with such settings gives.
void TstAligner::zeroSizesFromFile()
{
    QFETCH(bool, alignInTime);
    QFETCH(double, fontSize);
    QFETCH(double, interval);
    auto score = newScore();
    Part *part = addPart(score.get());
    part->alignInTime = alignInTime;
    part->noteFontSize = fontSize;
    part->noteInterval = interval;
    Measure *measure = addMeasure(score.get());
    voiceOf(measure, 0, 0);
    Aligner *aligner = measure->aligner;
    aligner->setUpTicks(4, 4, 1, 4);
    for (int t = 0; t < 4; ++t)
        measure->addNoteItem3(0, 0, QStringLiteral("Dot"), 4, true, AlignTime, false, KindPlain, 0, t, 1, 1);
    aligner->setStartPad(1);
    aligner->setEndPad(1);
    aligner->alignPartsMerge(measure);
    // The second merge runs on items the first has already placed, so repeating it must not turn
    // zero widths into infinities or NaN either.
    aligner->alignPartsMerge(measure);
    aligner->scaleWidth(10);
    QVERIFY(std::isfinite(aligner->getMaxWidth()));
    QVERIFY(std::isfinite(aligner->getScale()));
    for (const QList<AlignItem *> *items : std::as_const(aligner->partAlignItemList)) {
        for (const AlignItem *item : *items) {
            QVERIFY(std::isfinite(item->location));
            QVERIFY(std::isfinite(item->scaledLoc));
            QVERIFY(std::isfinite(item->itemSizeMain));
            // Not every item needs to carry a graphics item, so the transform is read only where
            // there is one.
            if (item->item)
                QVERIFY(std::isfinite(item->item->transform().m11()));
        }
    }
}

// Supplies the main function that runs the slots. The moc output is included below because the
// Q_OBJECT class is declared in a .cpp file, not in a header.
QTEST_MAIN(TstAligner)
#include "tst_aligner.moc"
