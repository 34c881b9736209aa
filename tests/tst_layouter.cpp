/*
 * Checks against hand-worked numbers how a measure's layouter divides a score's width among parts,
 * voices and notes. A test builds a score whose parts are 10 wide unless changed, adjusts page,
 * style and fonts, adds a measure and usually chords, calls setUpLayouter() and then compares the
 * computed lists or asks for single locations. Widths and chord counts are worked out in that
 * call, so whatever they depend on has to be set before it. The last test feeds in missing
 * contents and indices out of range and expects neutral or finite answers.
 */
#include "layout/layouter.h"
#include "model/style.h"
#include "modelbuilder.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

class TstLayouter : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot ending in _data first and then calls the slot of the same name once per
    // row. The paired names, and the column names and types behind each QFETCH, have to stay in
    // step.
    void partWidthsAndOrigins_data();
    void partWidthsAndOrigins();
    void voiceWidthsAndOrigins_data();
    void voiceWidthsAndOrigins();
    void noteScale_data();
    void noteScale();
    void noteLocations_data();
    void noteLocations();
    void chordBlockOfKinkoTrad();
    void beamLocation();
    void blockEnds_data();
    void blockEnds();
    void shamisenLanes_data();
    void shamisenLanes();
    void lyricNumbers_data();
    void lyricNumbers();
    void degenerateContents();
};

namespace {

// Parts of note-font size 5, width scale 1, one staff, on a page of line-width scale 2.
std::unique_ptr<Score> scoreWithParts(bool horizontal, int parts)
{
    auto score = newScore(horizontal);
    // A one-staff part comes out 5 × 2 = 10 wide, the figure the expected numbers start from.
    // Tests that need another width change this scale before setting up, for example to 4 for a
    // part of 20.
    score->page->lineWidthScale = 2;
    score->style->gapVoice = 0;
    for (int p = 0; p < parts; ++p) {
        Part *part = addPart(score.get());
        part->noteFontSize = 5;
        part->partWidthScale = 1;
    }
    return score;
}

} // namespace

void TstLayouter::partWidthsAndOrigins_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QList<int>>("staves");
    QTest::addColumn<QList<bool>>("output");
    QTest::addColumn<QList<double>>("widths");
    QTest::addColumn<QList<double>>("origins");

    QTest::newRow("horizontal") << true << QList<int> {1, 1} << QList<bool> {true, true}
                                << QList<double> {10, 10} << QList<double> {0, 10};
    // Vertically the order is mirrored: the last part starts at 0 and part 0 comes after all the
    // others.
    QTest::newRow("vertical") << false << QList<int> {1, 1} << QList<bool> {true, true}
                              << QList<double> {10, 10} << QList<double> {10, 0};
    // A second staff doubles the width, 2 × 10 = 20, which pushes part 1 to 20. In the vertical
    // row below, part 0 stays at 10, since only the width of part 1 lies before it.
    QTest::newRow("two staves, horizontal") << true << QList<int> {2, 1} << QList<bool> {true, true}
                                            << QList<double> {20, 10} << QList<double> {0, 20};
    QTest::newRow("two staves, vertical") << false << QList<int> {2, 1} << QList<bool> {true, true}
                                          << QList<double> {20, 10} << QList<double> {10, 0};
    // A part that is not output keeps its entry in the lists but has width 0, so it shares the
    // origin 10 with a neighbour and indices still match the score's parts.
    QTest::newRow("part not output") << true << QList<int> {1, 1, 1} << QList<bool> {true, false, true}
                                     << QList<double> {10, 0, 10} << QList<double> {0, 10, 10};
    QTest::newRow("part not output, vertical") << false << QList<int> {1, 1, 1} << QList<bool> {true, false, true}
                                               << QList<double> {10, 0, 10} << QList<double> {10, 10, 0};
}

void TstLayouter::partWidthsAndOrigins()
{
    QFETCH(bool, horizontal);
    QFETCH(QList<int>, staves);
    QFETCH(QList<bool>, output);
    QFETCH(QList<double>, widths);
    QFETCH(QList<double>, origins);

    auto score = scoreWithParts(horizontal, int(staves.size()));
    for (int p = 0; p < staves.size(); ++p) {
        score->parts[p]->nStaves = staves[p];
        score->parts[p]->partOutput = output[p];
    }
    Measure *m = addMeasure(score.get());
    // Before set-up each part has the same starting width of 20, whatever its staves, output flag
    // or direction. This shows that the widths compared next come from setUpLayouter().
    QCOMPARE(m->layouter->partWidth, QList<double>(staves.size(), 20.0));
    m->layouter->setUpLayouter();
    QCOMPARE(m->layouter->partWidth, widths);
    QCOMPARE(m->layouter->partOrigin, origins);
    QCOMPARE(m->layouter->voiceMaxChords.size(), staves.size());
    // Each part has a slot for every possible voice, used or not, so voice numbers can index the
    // list directly.
    QCOMPARE(m->layouter->voiceWidth[0].size(), MaxVoices);
}

void TstLayouter::voiceWidthsAndOrigins_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<double>("gapVoice");
    QTest::addColumn<QList<double>>("origins");

    // Part 1 of width 12 (font 6) after part 0 of width 10: o = 10 horizontally, 0 vertically.
    QTest::newRow("horizontal") << true << 0.0 << QList<double> {10, 13};
    // Mirrored like the parts: voice 1, 9 wide, starts at 0 and voice 0 follows it at 9.
    QTest::newRow("vertical") << false << 0.0 << QList<double> {9, 0};
    // The gap is a multiple of the part's font size, 0.5 × 6 = 3, so voice 1 starts at 10 + 3 + 3
    // = 16. It only moves origins: the voice widths stay 3 and 9 in all rows.
    QTest::newRow("voice gap") << true << 0.5 << QList<double> {10, 16};
    QTest::newRow("voice gap, vertical") << false << 0.5 << QList<double> {12, 0};
}

void TstLayouter::voiceWidthsAndOrigins()
{
    QFETCH(bool, horizontal);
    QFETCH(double, gapVoice);
    QFETCH(QList<double>, origins);

    auto score = scoreWithParts(horizontal, 2);
    score->parts[1]->noteFontSize = 6;
    score->style->gapVoice = gapVoice;
    Measure *m = addMeasure(score.get());
    appendChord(voiceOf(m, 1, 0), 1);
    Voice *second = voiceOf(m, 1, 1);
    // A voice counts by its largest chord, not by the sum of its chords: 3 here, not 5. With the 1
    // of voice 0 the part's total is 4, and its width of 12 is shared as 12 × 1/4 = 3 and 12 × 3/4
    // = 9.
    appendChord(second, 2);
    appendChord(second, 3);
    m->layouter->setUpLayouter();

    Layouter *l = m->layouter;
    QCOMPARE(l->partWidth[1], 12.0);
    QCOMPARE(l->voiceMaxChords[1][0], 1);
    QCOMPARE(l->voiceMaxChords[1][1], 3);
    QCOMPARE(l->voiceMaxChords[1][2], 0);
    QCOMPARE(l->partChordsTotal[1], 4);
    QCOMPARE(l->partChordsTotal[0], 0);
    QCOMPARE(l->voiceWidth[1][0], 3.0);
    QCOMPARE(l->voiceWidth[1][1], 9.0);
    QCOMPARE(l->voiceOrigin[1][0], origins[0]);
    QCOMPARE(l->voiceOrigin[1][1], origins[1]);
    QCOMPARE(l->voiceWidth[1][2], 0.0);
}

void TstLayouter::noteScale_data()
{
    QTest::addColumn<double>("maxChordWidth");
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("scale");
    QTest::newRow("two fit") << 1.0 << 2 << 1.0;
    // Three notes of 5 need 15 but the voice has 12, so they are scaled by 12 / 15 = 0.8. Two
    // notes need 10 and keep full size, as the scale does not grow above 1.
    QTest::newRow("three shrink") << 1.0 << 3 << 0.8;
    // The style widens the allowed room to 12 × 1.25 = 15, exactly what three notes need.
    QTest::newRow("wider allowance") << 1.25 << 3 << 1.0;
    // Zero notes need no room; the answer has to be 1 rather than the result of a division by
    // zero.
    QTest::newRow("no notes") << 1.0 << 0 << 1.0;
}

void TstLayouter::noteScale()
{
    QFETCH(double, maxChordWidth);
    QFETCH(int, n);
    QFETCH(double, scale);
    auto score = scoreWithParts(true, 1);
    score->style->measureMaxChordWidth = maxChordWidth;
    Measure *m = addMeasure(score.get());
    m->layouter->setUpLayouter();
    // Set by hand after the set-up, which would otherwise leave 0 for this voice without chords.
    // Calling setUpLayouter() again would overwrite it.
    m->layouter->voiceWidth[0][0] = 12;
    QCOMPARE(m->layouter->voiceNoteScale(0, 0, n), scale);
}

void TstLayouter::noteLocations_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("nChord");
    QTest::addColumn<int>("k");
    QTest::addColumn<bool>("farEdge");
    QTest::addColumn<double>("location");

    // A part of width 10 whose one voice is centred on the part's centre; font 5, no gap.
    QTest::newRow("single note") << true << 1 << 0 << false << -2.5;
    QTest::newRow("single note, far edge") << true << 1 << 0 << true << 2.5;
    QTest::newRow("single note, vertical") << false << 1 << 0 << false << -2.5;
    // Horizontally the first note takes the high end of the block from -5 to 5, so its near edge
    // is at 0 and the second note's at -5. QCOMPARE allows doubles a relative tolerance only, so
    // an expected 0 has to be met exactly.
    QTest::newRow("chord of 2, first note lowest") << true << 2 << 0 << false << 0.0;
    QTest::newRow("chord of 2, second note") << true << 2 << 1 << false << -5.0;
    QTest::newRow("chord of 2, vertical first note left") << false << 2 << 0 << false << -5.0;
    QTest::newRow("chord of 2, vertical second note") << false << 2 << 1 << false << 0.0;
    // Three notes of 5 in a voice of 10 shrink by 2/3: block 10, notes 10/3 wide.
    QTest::newRow("chord of 3, shrunk, first") << true << 3 << 0 << false << 5.0 - 10.0 / 3;
    QTest::newRow("chord of 3, shrunk, last") << true << 3 << 2 << false << -5.0;
    QTest::newRow("chord of 3, shrunk, last, far edge") << true << 3 << 2 << true << -5.0 + 10.0 / 3;
}

void TstLayouter::noteLocations()
{
    QFETCH(bool, horizontal);
    QFETCH(int, nChord);
    QFETCH(int, k);
    QFETCH(bool, farEdge);
    QFETCH(double, location);

    auto score = scoreWithParts(horizontal, 1);
    score->style->gapChordNote = 0;
    Measure *m = addMeasure(score.get());
    // Being the only voice with notes, it gets the whole part width whatever the size of its
    // chord. The locations below depend on the nChord passed in: a single note is centred by
    // itself although the voice holds a chord of 3.
    appendChord(voiceOf(m, 0, 0), 3);
    m->layouter->setUpLayouter();
    QCOMPARE(m->layouter->voiceWidth[0][0], 10.0);
    QCOMPARE(m->layouter->voiceNoteLocation(0, 0, nChord, k, farEdge), location);
}

// In the traditional Kinko notation a single note takes the room of the voice's largest chord.
void TstLayouter::chordBlockOfKinkoTrad()
{
    auto score = scoreWithParts(true, 1);
    score->page->lineWidthScale = 4; // part 20 wide: a chord of 3 fits
    score->style->gapChordNote = 0;
    Measure *m = addMeasure(score.get());
    Voice *voice = voiceOf(m, 0, 0);
    appendChord(voice, 1);
    appendChord(voice, 3);
    m->layouter->setUpLayouter();

    QCOMPARE(m->layouter->voiceNoteLocation(0, 0, 1, 0, false), -2.5);
    // The block is now that of the largest chord, 3 × 5 = 15, reaching from -7.5 to 7.5. The
    // single note takes the first slot at the high end, so its near edge is 7.5 - 5 = 2.5. No new
    // set-up is needed, as the query follows the part's current style.
    score->parts[0]->notationstyle = KinkoTrad;
    QCOMPARE(m->layouter->voiceNoteLocation(0, 0, 1, 0, false), 2.5);
    // A style number outside the ones used elsewhere here gives the same location as KinkoTrad.
    score->parts[0]->notationstyle = NotationStyle(99);
    QCOMPARE(m->layouter->voiceNoteLocation(0, 0, 1, 0, false), 2.5);
}

void TstLayouter::beamLocation()
{
    auto score = scoreWithParts(true, 1);
    score->page->lineWidthScale = 4;
    // The gap between the notes of a chord is a multiple of the font size: 0.2 × 5 = 1.
    score->style->gapChordNote = 0.2;
    Measure *m = addMeasure(score.get());
    appendChord(voiceOf(m, 0, 0), 2);
    m->layouter->setUpLayouter();
    // Block of 2 notes and one gap: 5 + 5 + 1, centred on the part.
    QCOMPARE(m->layouter->voiceBeamLocation(0, 0, true), 5.5);
    QCOMPARE(m->layouter->voiceBeamLocation(0, 0, false), -5.5);
}

void TstLayouter::blockEnds_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    QTest::addColumn<QList<int>>("chords");

    for (const bool horizontal : {true, false}) {
        const QString direction = QLatin1String(horizontal ? "horizontal" : "vertical");
        // A chord of 3 shrunk to a part 10 wide ends where its outer notes are set.
        QTest::newRow(qPrintable(QStringLiteral("chord of 3 shrunk, %1").arg(direction)))
            << horizontal << int(TozanTrad) << QList<int> {3};
        // A chord of 2 fits at full size, wider than the shrunk chord of 3.
        QTest::newRow(qPrintable(QStringLiteral("chord of 2 beside a shrunk chord of 3, %1").arg(direction)))
            << horizontal << int(TozanTrad) << QList<int> {2, 3};
        // A single note takes its full-size slot of the largest chord's block, past the shrunk
        // chord's end.
        QTest::newRow(qPrintable(QStringLiteral("Kinko note beside a shrunk chord of 3, %1").arg(direction)))
            << horizontal << int(KinkoTrad) << QList<int> {3, 1};
    }
}

// The ends of a voice's block, where the Kinko lines, time dots and ties beside it are set, are
// those of its chords where their notes are drawn, each chord shrunk or not: none of its notes
// stands past them.
void TstLayouter::blockEnds()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    QFETCH(QList<int>, chords);
    auto score = scoreWithParts(horizontal, 1);
    score->style->gapChordNote = 0.2;
    score->parts[0]->notationstyle = NotationStyle(style);
    Measure *m = addMeasure(score.get());
    for (const int size : std::as_const(chords))
        appendChord(voiceOf(m, 0, 0), size);
    m->layouter->setUpLayouter();
    // Makes sure the rows really cover shrinking; if three notes fitted, the comparison of ends
    // would no longer test that case.
    QVERIFY(m->layouter->voiceNoteScale(0, 0, 3) < 1.0);
    double least = std::numeric_limits<double>::max();
    // Starts at the lowest finite double, so that the first location replaces it even when
    // negative. std::numeric_limits<double>::min() would not do, being the smallest positive
    // normal value.
    double most = -least;
    for (const int size : std::as_const(chords)) {
        for (int k = 0; k < size; ++k) {
            least = std::min(least, m->layouter->voiceNoteLocation(0, 0, size, k, false));
            most = std::max(most, m->layouter->voiceNoteLocation(0, 0, size, k, true));
        }
    }
    QCOMPARE(m->layouter->voiceBeamLocation(0, 0, true), most);
    QCOMPARE(m->layouter->voiceBeamLocation(0, 0, false), least);
}

void TstLayouter::shamisenLanes_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("stringNo");
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("location");
    QTest::addColumn<double>("widthScale");

    // Voice of width 20 centred on the part: block 15, far end E = +7.5.
    QTest::newRow("string 0 centre") << true << 0 << int(LaneCenter) << 5.0 << 4.0;
    QTest::newRow("string 0 low edge") << true << 0 << int(LaneLowEdge) << 2.5 << 4.0;
    QTest::newRow("string 0 high edge") << true << 0 << int(LaneHighEdge) << 7.5 << 4.0;
    // Each string has a lane of 5, counted down from the far end: 7.5 - 2.5 × 5 = -5 for the
    // centre of the third lane.
    QTest::newRow("string 2 centre") << true << 2 << int(LaneCenter) << -5.0 << 4.0;
    // Vertically the strings run the other way, so string 0 has the place that string 2 has
    // horizontally.
    QTest::newRow("vertical string 0 centre") << false << 0 << int(LaneCenter) << -5.0 << 4.0;
    // Voice of width 10: the block shrinks to 10 (scale 2/3), E = +5, and the low edge lies a
    // quarter lane further on: 5 - 5 × 2/3 × 1.25; the centre lies at 5 - 5 × 2/3 × 0.5.
    QTest::newRow("shrunk string 0 low edge") << true << 0 << int(LaneLowEdge) << 5.0 / 6 << 2.0;
    QTest::newRow("shrunk string 0 centre") << true << 0 << int(LaneCenter) << 10.0 / 3 << 2.0;
    // Mirrored, string 2 takes the lane of the horizontal string 0, and the low edge still points
    // to the lower coordinate, hence the same 5/6.
    QTest::newRow("vertical shrunk string 2 low edge") << false << 2 << int(LaneLowEdge) << 5.0 / 6 << 2.0;
    QTest::newRow("vertical string 2 centre") << false << 2 << int(LaneCenter) << 5.0 << 4.0;
}

void TstLayouter::shamisenLanes()
{
    QFETCH(bool, horizontal);
    QFETCH(int, stringNo);
    QFETCH(int, type);
    QFETCH(double, location);
    QFETCH(double, widthScale);

    auto score = scoreWithParts(horizontal, 1);
    score->page->lineWidthScale = widthScale;
    score->parts[0]->notationstyle = ShamisenBunka;
    Measure *m = addMeasure(score.get());
    appendChord(voiceOf(m, 0, 0), 1);
    m->layouter->setUpLayouter();
    QCOMPARE(m->layouter->noteLocationShamisenBunka(0, stringNo, ShamisenBunkaLocType(type)),
             location);
}

void TstLayouter::lyricNumbers_data()
{
    QTest::addColumn<int>("voice");
    QTest::addColumn<int>("nChords");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<QList<int>>("numbers");

    QTest::newRow("voice 0, chord of 3") << 0 << 3 << false << QList<int> {3, 2, 1};
    // Each lower slot adds its largest chord plus one. Voice 0 therefore takes 2 + 1 = 3 numbers,
    // and the chord of 3 counts down from 3 + 3 = 6 to 4.
    QTest::newRow("voice 1 after a voice of 2") << 1 << 3 << false << QList<int> {6, 5, 4};
    // Slot 2 is empty but still adds its one: chords 2 + 3, three lower slots and the note itself
    // make 9.
    QTest::newRow("voice 3 after an empty slot") << 3 << 1 << false << QList<int> {2 + 3 + 3 + 1};
    // Reversed: the chords of the higher slots (1 in slot 3, 3 in slot 1) and the slot counts.
    QTest::newRow("reversed voice 1") << 1 << 3 << true << QList<int> {1 + 30 - 1 + 1, 32, 33};
    // Reversed numbers rise along the chord instead of falling. Slots 1 and 3 above hold 3 + 1 = 4
    // chord notes, so the first note gets 4 + 31 + 1 = 36 and the next 37.
    QTest::newRow("reversed voice 0") << 0 << 2 << true << QList<int> {4 + 31 - 0 + 1, 37};
}

void TstLayouter::lyricNumbers()
{
    QFETCH(int, voice);
    QFETCH(int, nChords);
    QFETCH(bool, reversed);
    QFETCH(QList<int>, numbers);

    auto score = scoreWithParts(true, 1);
    Measure *m = addMeasure(score.get());
    appendChord(voiceOf(m, 0, 0), 2);
    appendChord(voiceOf(m, 0, 1), 3);
    appendChord(voiceOf(m, 0, 3), 1);
    m->layouter->setUpLayouter();
    for (int k = 0; k < numbers.size(); ++k)
        QCOMPARE(m->layouter->voiceNoteLyricNumber(0, voice, nChords, k, reversed), numbers[k]);
}

// Contents and indices that a broken file can produce.
void TstLayouter::degenerateContents()
{
    auto score = scoreWithParts(true, 1);
    Measure *m = addMeasure(score.get());
    voiceOf(m, 0, 0); // in use, but without notes: no chord to share the width by
    Layouter *l = m->layouter;

    // Before any set-up the queries answer neutrally.
    QCOMPARE(l->voiceNoteScale(0, 0, 2), 1.0);
    QCOMPARE(l->voiceNoteLocation(0, 0, 1, 0, false), 0.0);

    l->setUpLayouter();
    QCOMPARE(l->partChordsTotal[0], 0);
    QCOMPARE(l->voiceWidth[0][0], 0.0);
    // The width is shared in proportion to a chord total that is 0 here, so a plain division would
    // give NaN and spread into every location derived from it.
    QVERIFY(std::isfinite(l->voiceNoteLocation(0, 0, 1, 0, false)));
    QVERIFY(std::isfinite(l->voiceBeamLocation(0, 0, true)));

    // A part added after the measure was made, and one whose contents are missing.
    addPart(score.get())->noteFontSize = 5;
    m->meParts.append(nullptr);
    addPart(score.get())->noteFontSize = 5;
    l->setUpLayouter();
    QCOMPARE(l->partWidth.size(), 3);
    // Parts 0 and 1 take 10 each. A part keeps its width even where the measure has no contents
    // for it, so the parts after it stay in place.
    QCOMPARE(l->partOrigin[2], 20.0);
    QCOMPARE(l->partChordsTotal[2], 0);

    // Part indices just below and just above the three parts, then voice indices on either side of
    // the slots of an existing part.
    for (const auto &[part, voice] : QList<QPair<int, int>> {{-1, 0}, {3, 0}, {0, -1}, {0, 32}}) {
        QCOMPARE(l->voiceNoteScale(part, voice, 2), 1.0);
        QCOMPARE(l->voiceNoteLocation(part, voice, 2, 0, true), 0.0);
        QCOMPARE(l->voiceBeamLocation(part, voice, true), 0.0);
        QCOMPARE(l->voiceNoteLyricNumber(part, voice, 2, 0, false), 0);
        // This query takes no voice, so with part 0 it would be a valid request and not an
        // out-of-range one.
        if (part != 0)
            QCOMPARE(l->noteLocationShamisenBunka(part, 0, LaneCenter), 0.0);
    }
    // The part list shrinking under the measure leaves the lists bounded by it.
    score->numParts = 1;
    l->setUpLayouter();
    QCOMPARE(l->partWidth.size(), 1);
}

// Supplies main() and runs the private slots in order of declaration. The moc output has to be
// included after it because a class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TstLayouter)
#include "tst_layouter.moc"
