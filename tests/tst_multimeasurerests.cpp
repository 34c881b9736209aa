/*
 * Writes short scores as text specs, lets the score count its runs of resting measures and build
 * the generated measure list, and checks both. setMultiMeasureRests must run first: it stores a
 * count in the measure that starts a run, taken from the file or found by a search, and
 * setMeasuresGen then leaves out the inner measures by those counts. The later tests check what
 * the first measure of a run takes over from the others, since it alone stands for them.
 */
#include "model/direction.h"
#include "model/style.h"
#include "modelbuilder.h"

#include <QTest>

// Runs of resting measures shown as one multi-measure rest, and the generated measure list.
class TstMultiMeasureRests : public QObject
{
    Q_OBJECT

private slots:
    void runCounts_data();
    void runCounts();
    void joinTakesLastMeasureEnd_data();
    void joinTakesLastMeasureEnd();
    void joinBorrowsDirections();
    void noMeasures();
};

namespace {

// The direction goes to the given part and voice slot only; the flags of a spec use the defaults,
// part 0 and voice 0.
Direction *addDirection(Measure *measure, DirectionType type, int part = 0, int voice = 0)
{
    auto *direction = new Direction;
    direction->directionType = type;
    voiceOf(measure, part, voice)->directions.append(direction);
    return direction;
}

// The same note type field serves both cases: a whole-measure rest is written as a rest of type 0,
// a played quarter as type 4.
void addFirstNote(Measure *measure, int part, bool rest, int type)
{
    auto *note = new Note;
    note->rest = rest;
    note->type = type;
    voiceOf(measure, part, 0)->notes.append(note);
}

// One measure from a spec: "R" a whole-measure rest, "P" a played quarter, "-" nothing in
// the first voice slot, "S" a repeat of the previous measure; flags after '+': words,
// rehearsal, fine, dynamics, time, key, stop, discontinue, backward, file<count>.
void addSpecMeasure(Score *score, const QString &spec)
{
    Measure *measure = addMeasure(score);
    const QStringList tokens = spec.split(QLatin1Char('+'));
    // The content before the first '+' goes into every part, so the parts rest or play together.
    // "-" matches no branch and leaves the slot without a note.
    for (int p = 0; p < score->numParts; ++p) {
        if (tokens[0] == QLatin1String("R"))
            addFirstNote(measure, p, true, 0);
        else if (tokens[0] == QLatin1String("P"))
            addFirstNote(measure, p, false, 4);
        else if (tokens[0] == QLatin1String("S"))
            measure->partMeasureRepeat[p] = true;
    }
    // "R+file4" splits into "R" and "file4", and the digits after the four letters become the
    // count 4 in multiMeasureRests, the field for counts read from a file.
    for (const QString &flag : tokens.mid(1)) {
        if (flag == QLatin1String("words"))
            addDirection(measure, DirectionWords);
        else if (flag == QLatin1String("rehearsal"))
            addDirection(measure, DirectionRehearsal);
        else if (flag == QLatin1String("fine"))
            addDirection(measure, DirectionFine);
        else if (flag == QLatin1String("dynamics"))
            addDirection(measure, DirectionDynamics);
        else if (flag == QLatin1String("time"))
            measure->timeGiven = true;
        else if (flag == QLatin1String("key"))
            measure->keyGiven = true;
        else if (flag == QLatin1String("stop"))
            measure->endingType = 2;
        else if (flag == QLatin1String("discontinue"))
            measure->endingType = 3;
        else if (flag == QLatin1String("backward"))
            measure->rightRepeat = 2;
        else if (flag.startsWith(QLatin1String("file")))
            measure->multiMeasureRests = flag.mid(4).toInt();
    }
}

// Parts are added before the measures, because addSpecMeasure loops over numParts when it fills a
// measure.
std::unique_ptr<Score> scoreOf(const QStringList &specs, int parts = 1)
{
    auto score = newScore();
    for (int p = 0; p < parts; ++p)
        addPart(score.get());
    for (const QString &spec : specs)
        addSpecMeasure(score.get(), spec);
    return score;
}

// Walks score.measures and not measuresGen, so that the zeros of the inner measures are compared
// too.
QList<int> generatedCounts(const Score &score)
{
    QList<int> counts;
    for (const Measure *measure : score.measures)
        counts.append(measure->multiMeasureRestsJS);
    return counts;
}

} // namespace

// The counts column has one entry per measure: the run length at the first measure of a run and 0
// at the inner ones. A joined run of n measures shortens the generated list by n - 1. With search
// off, the file's counts are used; with search on, runs are found from the content.
void TstMultiMeasureRests::runCounts_data()
{
    QTest::addColumn<QStringList>("specs");
    QTest::addColumn<bool>("search");
    QTest::addColumn<bool>("partOutput");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<int>("generated");

    QTest::newRow("off, no counts") << QStringList {"R", "R", "R", "R"} << false << true
                                    << QList<int> {0, 0, 0, 0} << 4;
    // The count of 4 hides three inner measures, so 9 measures give a list of 6.
    QTest::newRow("off, count 4 at measure 5")
        << QStringList {"P", "P", "P", "P", "R+file4", "R", "R", "R", "P"} << false << true
        << QList<int> {0, 0, 0, 0, 4, 0, 0, 0, 0} << 6;
    // A count of 5 at the third of four measures is cut to the 2 that are left.
    QTest::newRow("off, count past the last measure")
        << QStringList {"P", "P", "R+file5", "R"} << false << true << QList<int> {0, 0, 2, 0} << 3;
    QTest::newRow("off, count 1") << QStringList {"R+file1", "R"} << false << true
                                  << QList<int> {1, 0} << 2;
    QTest::newRow("on, three rests after a played measure")
        << QStringList {"P", "R", "R", "R"} << true << true << QList<int> {0, 3, 0, 0} << 2;
    // Words start a new run at their own measure: the rest before them is left as a run of 1, and
    // the words and the rest after them make 2.
    QTest::newRow("on, words in the second resting measure")
        << QStringList {"P", "R", "R+words", "R"} << true << true << QList<int> {0, 1, 2, 0} << 3;
    // A rehearsal mark, unlike words, does not split the run.
    QTest::newRow("on, rehearsal mark in the second resting measure")
        << QStringList {"P", "R", "R+rehearsal", "R"} << true << true << QList<int> {0, 3, 0, 0} << 2;
    // Fine closes the run after its own measure, where a time or key change, as in the rows below,
    // closes it before.
    QTest::newRow("on, after Fine") << QStringList {"R", "R+fine", "R", "R"} << true << true
                                    << QList<int> {2, 0, 2, 0} << 2;
    QTest::newRow("on, time change") << QStringList {"R", "R", "R+time", "R"} << true << true
                                     << QList<int> {2, 0, 2, 0} << 2;
    QTest::newRow("on, key change") << QStringList {"R", "R", "R+key", "R"} << true << true
                                    << QList<int> {2, 0, 2, 0} << 2;
    QTest::newRow("on, time change under a dynamics mark")
        << QStringList {"R", "R", "R+time+dynamics", "R"} << true << true << QList<int> {4, 0, 0, 0} << 1;
    QTest::newRow("on, after an ending stop") << QStringList {"R", "R+stop", "R", "R"} << true << true
                                              << QList<int> {2, 0, 2, 0} << 2;
    QTest::newRow("on, after a backward repeat") << QStringList {"R", "R+backward", "R"} << true << true
                                                 << QList<int> {2, 0, 0} << 2;
    // A single measure left over at the end gets 0, while a single rest earlier in the score gets
    // 1. Neither is joined with another.
    QTest::newRow("on, last measure breaks alone") << QStringList {"R", "R", "R+words"} << true << true
                                                   << QList<int> {2, 0, 0} << 2;
    QTest::newRow("on, switch ignores file counts") << QStringList {"P+file2", "P"} << true << true
                                                    << QList<int> {0, 0} << 2;
    // With no part switched on there is nothing that plays, so even measures with notes form one
    // run.
    QTest::newRow("on, every part switched off") << QStringList {"P", "P", "P"} << true << false
                                                 << QList<int> {3, 0, 0} << 1;
    QTest::newRow("on, empty first voice slot rests") << QStringList {"R", "-", "R"} << true << true
                                                      << QList<int> {3, 0, 0} << 1;
    // The repeat sign counts as content. It ends the first run at 1, and the next run starts after
    // it.
    QTest::newRow("on, a repeated measure does not rest") << QStringList {"R", "S", "R", "R"} << true
                                                          << true << QList<int> {1, 0, 2, 0} << 3;
}

void TstMultiMeasureRests::runCounts()
{
    QFETCH(QStringList, specs);
    QFETCH(bool, search);
    QFETCH(bool, partOutput);
    QFETCH(QList<int>, counts);
    QFETCH(int, generated);

    // Two parts with the same notes, but the flags' directions sit in the first part alone.
    auto score = scoreOf(specs, 2);
    for (Part *part : std::as_const(score->parts))
        part->partOutput = partOutput;
    score->setMultiMeasureRests(search);
    QCOMPARE(generatedCounts(*score), counts);
    // setMeasuresGen returns whether a run was joined, that is, whether the list came out shorter
    // than the score.
    QCOMPARE(score->setMeasuresGen(), generated < specs.size());
    QCOMPARE(score->measuresGen.size(), generated);
    // The generated list keeps file order and leaves out exactly the inner measures of runs.
    int next = 0;
    for (const Measure *measure : std::as_const(score->measuresGen)) {
        QCOMPARE(measure, score->measures[next]);
        // A count of 0 still stands for one measure, hence the qMax. With a run of 4 at index 4,
        // the index goes 0, 1, 2, 3, 4, 8 and ends at 9.
        next += qMax(1, measure->multiMeasureRestsJS);
    }
    QCOMPARE(next, specs.size());
}

// The first measure of the run has ending type 1. Joined with a last measure of type 2 it becomes
// 4, with type 3 it becomes 5, and with no ending it stays 1.
void TstMultiMeasureRests::joinTakesLastMeasureEnd_data()
{
    QTest::addColumn<int>("lastEnding");
    QTest::addColumn<int>("firstEnding");

    QTest::newRow("ending stop") << 2 << 4;
    QTest::newRow("ending discontinue") << 3 << 5;
    QTest::newRow("no ending") << 0 << 1;
}

void TstMultiMeasureRests::joinTakesLastMeasureEnd()
{
    QFETCH(int, lastEnding);
    QFETCH(int, firstEnding);

    auto score = scoreOf({"R+file3", "R", "R"});
    Measure *first = score->measures[0];
    Measure *last = score->measures[2];
    first->endingType = 1;
    last->endingType = lastEnding;
    last->rightBarLine = true;
    last->rightBarlineStyle = 1;
    last->rightRepeat = 2;
    // Search is off, so the run of three comes from the file count in the first spec.
    score->setMultiMeasureRests(false);
    QVERIFY(score->setMeasuresGen());
    QCOMPARE(first->endingType, firstEnding);
    // These fields were set on the last measure only, so the values found here were taken over
    // when the run was joined.
    QVERIFY(first->rightBarLine);
    QCOMPARE(first->rightBarlineStyle, 1);
    QCOMPARE(first->rightRepeat, 2);
}

// The directions sit in part 1, voice 3, so borrowing has to keep the part and voice slot and not
// just look at the first one.
void TstMultiMeasureRests::joinBorrowsDirections()
{
    auto score = scoreOf({"R", "R", "R", "R", "P"}, 2);
    Direction *own = addDirection(score->measures[0], DirectionWedgeCrescendo, 1, 3);
    Direction *innerStart = addDirection(score->measures[1], DirectionWedgeCrescendo, 1, 3);
    // This dynamics mark in an inner measure is missing from the expected list below, although the
    // wedges of the inner measures are in it. The last measure hands over its dynamics mark as
    // well as its wedge stop.
    addDirection(score->measures[2], DirectionDynamics, 1, 3);
    Direction *innerStop = addDirection(score->measures[2], DirectionWedgeStop, 1, 3);
    Direction *lastStop = addDirection(score->measures[3], DirectionWedgeStop, 1, 3);
    Direction *lastWords = addDirection(score->measures[3], DirectionDynamics, 1, 3);

    score->setMultiMeasureRests(true);
    QCOMPARE(score->measures[0]->multiMeasureRestsJS, 4);
    // Joined again at the next build of the same model: nothing is borrowed twice.
    score->setMeasuresGen();
    QVERIFY(score->setMeasuresGen());

    const Voice *first = score->measures[0]->voice(1, 3);
    QCOMPARE(first->directions, QList<Direction *> {own});
    // The order is that of the measures, then of the directions within a measure. The list is
    // built outside QCOMPARE because the preprocessor would take the commas between the braces as
    // argument separators.
    const QList<Direction *> borrowed {innerStart, innerStop, lastStop, lastWords};
    QCOMPARE(first->borrowedDirections, borrowed);
    // The owners keep their own lists: each direction has one owner.
    QCOMPARE(score->measures[3]->voice(1, 3)->directions, (QList<Direction *> {lastStop, lastWords}));
    QCOMPARE(score->measures[1]->voice(1, 3)->directions, QList<Direction *> {innerStart});

    // Once the run is gone, nothing stays borrowed.
    score->setMultiMeasureRests(false);
    QVERIFY(!score->setMeasuresGen());
    QVERIFY(score->measures[0]->voice(1, 3)->borrowedDirections.isEmpty());
}

// With no measures there is no first or last one to look at; both calls must cope with the empty
// list and report that nothing was joined.
void TstMultiMeasureRests::noMeasures()
{
    auto score = scoreOf({});
    score->setMultiMeasureRests(true);
    QVERIFY(!score->setMeasuresGen());
    QVERIFY(score->measuresGen.isEmpty());
}

QTEST_MAIN(TstMultiMeasureRests)
#include "tst_multimeasurerests.moc"
