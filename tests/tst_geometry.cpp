/*
 * Checks the numbers the score's layout works with: note width ratios, frame sizes, glyph offsets,
 * anchor points of directions, and a few lookups by name or type. Nothing is drawn; each test
 * fills in the model fields a calculation reads, calls the Score method and compares the result.
 * Many rows give missing indexes, odd note types or empty names, because the fallback values are
 * part of what is being fixed. The lookups at the end are static and need no score.
 */
#include "model/direction.h"
#include "modelbuilder.h"

#include <QGraphicsRectItem>
#include <QPen>
#include <QTest>

class TstGeometry : public QObject
{
    Q_OBJECT

private slots:
    void thinnerRatioPart_data();
    void thinnerRatioPart();
    void thinnerRatioLevel_data();
    void thinnerRatioLevel();
    void thinnerRatioTimeFrame_data();
    void thinnerRatioTimeFrame();
    void frameSize();
    void glyphOffsets();
    void directionAnchors_data();
    void directionAnchors();
    void noteMainDirectionSize();
    void stageReference();
    void stringNumbers_data();
    void stringNumbers();
    void smallTozanNames_data();
    void smallTozanNames();
};

namespace {

// One part whose note widths tell every note value apart.
std::unique_ptr<Score> scoreWithPart(int style = TozanTrad)
{
    auto score = newScore();
    Part *part = addPart(score.get());
    part->notationstyle = NotationStyle(style);
    // Only the half note's width is set here. The other ratios the rows expect, such as 0.92 for a
    // quarter or 0.85 for an eighth, come from the part as addPart leaves it, so changing those
    // defaults breaks these tests.
    part->noteWidth2 = 0.97;
    return score;
}

} // namespace

void TstGeometry::thinnerRatioPart_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("ratio");
    const int tozan = TozanTrad;
    QTest::newRow("quarter") << tozan << 4 << 0.92;
    // A positive type that is not one of the usual note values gets the narrowest ratio, the same
    // as a 32nd.
    QTest::newRow("type 3") << tozan << 3 << 0.4;
    QTest::newRow("type 64") << tozan << 64 << 0.4;
    // Zero and negative types count as no usable value and keep the full width.
    QTest::newRow("type 0") << tozan << 0 << 1.0;
    QTest::newRow("negative type") << tozan << -3 << 1.0;
    QTest::newRow("whole") << tozan << 1 << 1.0;
    QTest::newRow("half") << tozan << 2 << 0.97;
    QTest::newRow("eighth") << tozan << 8 << 0.85;
    QTest::newRow("sixteenth") << tozan << 16 << 0.75;
    QTest::newRow("32nd") << tozan << 32 << 0.4;
    // In staff notation the note value does not narrow the note: a quarter and a 64th both give
    // 1.0.
    QTest::newRow("staff notation quarter") << int(StaffNotation) << 4 << 1.0;
    QTest::newRow("staff notation 64th") << int(StaffNotation) << 64 << 1.0;
}

void TstGeometry::thinnerRatioPart()
{
    QFETCH(int, style);
    QFETCH(int, type);
    QFETCH(double, ratio);
    auto score = scoreWithPart(style);
    QCOMPARE(score->noteThinnerRatioPart(0, type), ratio);
    // A part index no part has (from a broken file) draws at full width.
    QCOMPARE(score->noteThinnerRatioPart(1, type), 1.0);
    // A negative index has to be caught as well as one past the end, since either would read
    // outside the parts list.
    QCOMPARE(score->noteThinnerRatioPart(-1, type), 1.0);
}

// Levels map onto the widths of the note values: 1 gives the eighth's 0.85, 2 the sixteenth's
// 0.75, and 3 or more the 32nd's 0.4. Zero and below leave the full width.
void TstGeometry::thinnerRatioLevel_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("ratio");
    const int tozan = TozanTrad;
    QTest::newRow("level 0") << tozan << 0 << 1.0;
    QTest::newRow("level -1") << tozan << -1 << 1.0;
    QTest::newRow("level 1") << tozan << 1 << 0.85;
    QTest::newRow("level 2") << tozan << 2 << 0.75;
    QTest::newRow("level 3") << tozan << 3 << 0.4;
    QTest::newRow("level 5") << tozan << 5 << 0.4;
    // Unlike the ratio by note type, the ratio by level still narrows in staff notation.
    QTest::newRow("staff notation level 1") << int(StaffNotation) << 1 << 0.85;
}

void TstGeometry::thinnerRatioLevel()
{
    QFETCH(int, style);
    QFETCH(int, level);
    QFETCH(double, ratio);
    auto score = scoreWithPart(style);
    QCOMPARE(score->noteThinnerRatioLevel(0, level), ratio);
}

// The expected column names the note value whose width is used, not the width itself. With 8
// divisions and a beat type of 4 the beat is 8 ticks long, so the half beat falls on 4, the
// sixteenths on multiples of 2 and the 32nds on every tick.
void TstGeometry::thinnerRatioTimeFrame_data()
{
    QTest::addColumn<int>("divisions");
    QTest::addColumn<int>("beatType");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("tuplet");
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("drawnAs");

    QTest::newRow("quarter on the beat") << 8 << 4 << 4 << false << 0 << 4;
    QTest::newRow("quarter on the half beat") << 8 << 4 << 4 << false << 4 << 8;
    QTest::newRow("quarter on a sixteenth") << 8 << 4 << 4 << false << 2 << 16;
    // Tick 1 lies on the 32nd grid, yet a quarter there keeps its own width; the next row shows
    // that an eighth at the same tick is narrowed to a 32nd.
    QTest::newRow("quarter off the grid") << 8 << 4 << 4 << false << 1 << 4;
    QTest::newRow("eighth on a 32nd") << 8 << 4 << 8 << false << 1 << 32;
    // Tick 6 is not on a half beat but is a multiple of 2, so the sixteenth's width applies.
    QTest::newRow("eighth on a sixteenth") << 8 << 4 << 8 << false << 6 << 16;
    QTest::newRow("eighth at 3") << 8 << 4 << 8 << false << 3 << 32;
    QTest::newRow("sixteenth at 3") << 8 << 4 << 16 << false << 3 << 32;
    QTest::newRow("sixteenth at 2") << 8 << 4 << 16 << false << 2 << 16;
    // With 16 divisions a 32nd lasts 2 ticks, so tick 1 fits no grid and the note keeps its type.
    QTest::newRow("eighth off the grid") << 16 << 4 << 8 << false << 1 << 8;
    QTest::newRow("6/8 quarter on 2") << 4 << 8 << 4 << false << 2 << 16;
    // Outside a tuplet, whole and half notes are expected at the quarter's width, even on odd
    // ticks.
    QTest::newRow("whole anywhere") << 8 << 4 << 1 << false << 3 << 4;
    QTest::newRow("half anywhere") << 8 << 4 << 2 << false << 1 << 4;
    // The tuplet flag turns the grid off: at the same tick 1 a plain half is drawn as a quarter
    // and a plain eighth as a 32nd.
    QTest::newRow("tuplet half keeps its type") << 8 << 4 << 2 << true << 1 << 2;
    QTest::newRow("tuplet eighth keeps its type") << 8 << 4 << 8 << true << 1 << 8;
    QTest::newRow("32nd stays") << 8 << 4 << 32 << false << 1 << 32;
    QTest::newRow("one division: every note on it") << 1 << 4 << 8 << false << 7 << 8;
    // Grid steps worked out from 0 divisions would be 0, and an integer remainder by 0 is
    // undefined. Zero and negative divisions must therefore leave the note's type as it is.
    QTest::newRow("no divisions read") << 0 << 4 << 4 << false << 5 << 4;
    QTest::newRow("negative divisions") << -8 << 4 << 16 << false << 3 << 16;
}

void TstGeometry::thinnerRatioTimeFrame()
{
    QFETCH(int, divisions);
    QFETCH(int, beatType);
    QFETCH(int, type);
    QFETCH(bool, tuplet);
    QFETCH(int, time);
    QFETCH(int, drawnAs);

    auto score = scoreWithPart();
    Measure *measure = addMeasure(score.get());
    measure->divisions = divisions;
    measure->beat_type = beatType;
    // The note is a local object that belongs to no voice; its type and tuplet flag are set here,
    // and its time is passed separately.
    Note note;
    note.type = type;
    note.timeModification = tuplet;
    QCOMPARE(score->noteThinnerRatioTimeFrame(0, measure, &note, time),
             score->noteThinnerRatioPart(0, drawnAs));
}

// The frame size is the part's note interval times the ratio for the type: 1.5 × 0.85 = 1.275 for
// an eighth, and 1.5 in staff notation, where the ratio is 1.
void TstGeometry::frameSize()
{
    auto score = scoreWithPart();
    score->parts[0]->noteInterval = 1.5;
    QCOMPARE(score->noteFrameSizePart(0, 8), 1.5 * 0.85);
    score->parts[0]->notationstyle = StaffNotation;
    QCOMPARE(score->noteFrameSizePart(0, 8), 1.5);
    // A missing part has no interval to scale, so the size is 0, whereas the ratio alone falls
    // back to 1.
    QCOMPARE(score->noteFrameSizePart(3, 8), 0.0);
}

void TstGeometry::glyphOffsets()
{
    auto score = scoreWithPart();
    QGraphicsRectItem glyph(0, 0, 10, 20);
    // A pen would widen the item's bounding rectangle by its own width; without one it is exactly
    // 10 by 20.
    glyph.setPen(Qt::NoPen);
    // Scaling the item changes nothing: its own rectangle counts.
    glyph.setTransform(QTransform::fromScale(3, 3));

    // A glyph 10 wide drawn at size 5 is 1.00554 mm wide.
    const auto near = [](double actual, double expected) { return qAbs(actual - expected) < 1e-5; };
    // Half of the space left over: (5 - 1.00554) / 2 = 1.99723. Aligning right uses all of it,
    // 3.99446.
    QVERIFY(near(score->getXOffsetCentering(&glyph, 1, 5), 1.99723));
    QVERIFY(near(score->getXOffsetAlignRight(&glyph, 1, 5), 3.99446));
    // The glyph is twice as high as it is wide, hence the factor 2.
    QVERIFY(near(score->getYOffsetCentering(&glyph, 1, 5), 0.5 * (5 - 2 * 1.005541)));
    // The ratio 0.5 shrinks the glyph but not the space around it: a height of 2.01108 becomes
    // 1.00554, and 5 less that is the offset.
    QVERIFY(near(score->getYOffsetAlignBottom(&glyph, 0.5, 5), 5 - 1.005541));
    // Without a glyph its size counts as 0, so centring gives half the space and aligning to the
    // bottom gives all of it.
    QCOMPARE(score->getXOffsetCentering(nullptr, 1, 5), 2.5);
    QCOMPARE(score->getYOffsetAlignBottom(nullptr, 1, 5), 5.0);
}

void TstGeometry::directionAnchors_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("refNoteNo");
    QTest::addColumn<QPointF>("anchor");

    // Frame: left 250, top 100, right 300, bottom 180; the part's centre 120 (or 320 across).
    const int words = DirectionWords;
    const int rehearsal = DirectionRehearsal;
    // Marks like these hang on the measure's frame and ignore the part. Writing starts at the left
    // in horizontal scores and at the top in vertical ones, where the corner used is on the right.
    QTest::newRow("rehearsal at the start") << true << rehearsal << int(RefMeasureStart) << QPointF(250, 100);
    QTest::newRow("rehearsal, vertical") << false << rehearsal << int(RefMeasureStart) << QPointF(300, 100);
    QTest::newRow("Fine at the end") << true << int(DirectionFine) << int(RefMeasureEnd) << QPointF(300, 100);
    QTest::newRow("Fine at the end, vertical") << false << int(DirectionFine) << int(RefMeasureEnd) << QPointF(300, 180);
    // Words take their place along from the note and their place across from the part's centre.
    // Horizontal: x from the note, y = 100 + 10 + 20 / 2 = 120. Vertical: y from the note, x = 300
    // + 10 + 20 / 2 = 320, counted from the right edge.
    QTest::newRow("words at a note") << true << words << 0 << QPointF(270, 120);
    QTest::newRow("words at a note, vertical") << false << words << 0 << QPointF(320, 140);
    QTest::newRow("words at the end") << true << words << int(RefMeasureEnd) << QPointF(300, 120);
    // Note 5 does not exist, so the anchor falls back to the start of the measure while the place
    // across stays on the part's centre.
    QTest::newRow("words at a missing note") << true << words << 5 << QPointF(250, 120);
    QTest::newRow("words at a missing note, vertical") << false << words << 5 << QPointF(320, 100);
}

void TstGeometry::directionAnchors()
{
    QFETCH(bool, horizontal);
    QFETCH(int, type);
    QFETCH(int, refNoteNo);
    QFETCH(QPointF, anchor);

    auto score = newScore(horizontal);
    addPart(score.get());
    Measure *measure = addMeasure(score.get());
    measure->measureRect = QRectF(250, 100, 50, 80);
    measure->meParts[0]->partOrigin = 10;
    measure->meParts[0]->partWidth = 20;
    Voice *voice = voiceOf(measure, 0, 0);
    appendChord(voice, 1);
    // An index into alignItems. It picks the second item appended below, the one given a final
    // position, so the order of the two appendItem calls matters.
    voice->notes[0]->topNoteItem = 1;
    appendItem(voice->alignItems, AlignBeforeNext, 0, 2);
    appendItem(voice->alignItems, AlignTime, 2, 5)->finalPos = QPointF(270, 140);
    auto *direction = new Direction;
    direction->directionType = DirectionType(type);
    direction->refNoteNo = refNoteNo;
    voice->directions.append(direction);

    QCOMPARE(score->refPosOfDirection(0, 0, 0, 0), anchor);
    // The voice has one direction only, so index 1 is missing. This call and the next two each
    // spoil one index and expect a default point, not a crash.
    QCOMPARE(score->refPosOfDirection(0, 0, 0, 1), QPointF());
    QCOMPARE(score->refPosOfDirection(1, 0, 0, 0), QPointF());
    QCOMPARE(score->refPosOfDirection(0, 0, 40, 0), QPointF());
}

void TstGeometry::noteMainDirectionSize()
{
    auto score = scoreWithPart();
    Measure *measure = addMeasure(score.get());
    Voice *voice = voiceOf(measure, 0, 2);
    appendChord(voice, 1);
    appendChord(voice, 1);
    voice->notes[0]->topNoteItem = 1;
    voice->notes[1]->topNoteItem = -1; // a note without items
    // Its size of 2 differs from the note's 5.5, so reading the wrong item would show in the
    // result.
    appendItem(voice->alignItems, AlignBeforeNext, 0, 2);
    appendItem(voice->alignItems, AlignTime, 2, 5.5);

    QCOMPARE(score->getNoteMainDirectionSize(0, 0, 2, 0), 5.5);
    QCOMPARE(score->getNoteMainDirectionSize(0, 0, 2, 1), 0.0);
    // There is no third note in the voice. Missing notes, like missing parts and measures in the
    // last two calls, give a size of 0.
    QCOMPARE(score->getNoteMainDirectionSize(0, 0, 2, 2), 0.0);
    QCOMPARE(score->getNoteMainDirectionSize(0, 1, 2, 0), 0.0);
    QCOMPARE(score->getNoteMainDirectionSize(3, 0, 2, 0), 0.0);
}

void TstGeometry::stageReference()
{
    QList<int> stage;
    // The range begins one below zero and ends one past DirectionOctaveShiftStop, so values
    // outside the named types are tried too.
    for (int type = -1; type <= DirectionOctaveShiftStop + 1; ++type) {
        if (Score::directionStageRef(DirectionType(type)))
            stage.append(type);
    }
    // These are raw enum values, so inserting or reordering a direction type means renumbering
    // this list.
    QCOMPARE(stage, (QList<int> {2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
}

// The result counts from 0: "1-", "2-" and "3-" at the start of a name give 0, 1 and 2. Anything
// else, an empty name included, gives 1.
void TstGeometry::stringNumbers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("string");
    QTest::newRow("1-") << QStringLiteral("1-") << 0;
    QTest::newRow("2- and more") << QStringLiteral("2-Ko") << 1;
    QTest::newRow("3-") << QStringLiteral("3-7") << 2;
    QTest::newRow("4-") << QStringLiteral("4-1") << 1;
    QTest::newRow("empty") << QString() << 1;
    // The hyphen is part of the match; a leading digit alone is not enough.
    QTest::newRow("1 without hyphen") << QStringLiteral("13") << 1;
}

void TstGeometry::stringNumbers()
{
    QFETCH(QString, name);
    QFETCH(int, string);
    QCOMPARE(Score::stringNumber(name), string);
}

void TstGeometry::smallTozanNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("small");
    // These eight names must match whole and in this exact case. The rows after the loop show that
    // a different first letter case, a missing ending or an extra character is enough to fail.
    for (const char *name : {"TsuMeri", "ReMeri", "ChiMeri", "HaMeri", "HiMeri", "HiDaiMeri",
                             "ReDaiMeri", "RoMeri"})
        QTest::newRow(name) << QString::fromLatin1(name) << true;
    QTest::newRow("lower case") << QStringLiteral("tsuMeri") << false;
    QTest::newRow("plain note") << QStringLiteral("Tsu") << false;
    QTest::newRow("longer") << QStringLiteral("RoMeri2") << false;
    QTest::newRow("empty") << QString() << false;
}

void TstGeometry::smallTozanNames()
{
    QFETCH(QString, name);
    QFETCH(bool, small);
    QCOMPARE(Score::tozanSmallNoteName(name), small);
}

QTEST_MAIN(TstGeometry)
#include "tst_geometry.moc"
