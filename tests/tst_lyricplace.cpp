/*
 * Builds small one-part scores from generated MusicXML text, places or deletes their lyric lines
 * with moveLyrics2 and deleteLyrics2, and checks offsets, flags, undo steps and drawn positions.
 * Each test gets its score from readText(), which also empties the undo stack, so step counts
 * start at zero. The placement test takes its expected offsets from a table of linear formulas and
 * fills in the lyric height and staff index measured on the score itself. The other tests compare
 * text snapshots from lyricStates() or the scene positions of the lyric items, which
 * generateScore() has to refresh after a move.
 */
#include "editfixture.h"
#include "layout/flow.h"
#include "model/lyrics.h"
#include "model/part.h"

#include <QFontMetrics>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

// A part's lyric lines marked deleted and placed above, below or close to their notes, each as
// one undo step, in both writing directions.
class TestLyricPlace : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs a slot once per row of the slot of the same name ending in _data;
    // unusedVoiceUntouched has none and runs once.
    void place_data();
    void place();
    void lyricZeroAndLines_data();
    void lyricZeroAndLines();
    void unusedVoiceUntouched();
    void deletedBackByUndo_data();
    void deletedBackByUndo();
    void drawnWhereTheOffsetsSay_data();
    void drawnWhereTheOffsetsSay();
    void unnumberedOnItsOwnLine_data();
    void unnumberedOnItsOwnLine();

private:
    // Answers the reader's note-font notice.
    ScriptedPrompter prompter;
};

namespace {

// A staff-notation part of one note per measure from tokens "B4/up", "C4/down", "A4/none",
// "R/none" (rest), each with one lyric of line 1, an unnumbered lyric and a lyric of line 2.
QString fixture(const QStringList &notes)
{
    // One division per quarter and a 1/4 time signature, so the single quarter or rest of duration
    // 1 fills its measure.
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"4.0\">"
                                  "<part-list><score-part id=\"P1\"><part-name>Part</part-name><vorne-part>"
                                  "<notation-style>StaffNotation</notation-style></vorne-part></score-part>"
                                  "</part-list><part id=\"P1\">");
    for (int m = 0; m < notes.size(); ++m) {
        // "B4/up" gives "B4" and "up". The second half is read for notes alone, so what a rest
        // token says there has no effect.
        const QStringList parts = notes[m].split(QLatin1Char('/'));
        text += QStringLiteral("<measure number=\"%1\">").arg(m + 1);
        // Later measures carry on the clef, time and divisions of the first.
        if (m == 0)
            text += QStringLiteral("<attributes><divisions>1</divisions><time><beats>1</beats><beat-type>4</beat-type>"
                                   "</time><clef><sign>G</sign><line>2</line></clef></attributes>");
        text += QStringLiteral("<note>");
        // The first character is the step and the remainder the octave: "F5" gives F and 5. A
        // token with an accidental would not fit this split.
        text += parts[0] == QLatin1String("R")
            ? QStringLiteral("<rest/>")
            : QStringLiteral("<pitch><step>%1</step><octave>%2</octave></pitch>").arg(parts[0].left(1), parts[0].mid(1));
        text += QStringLiteral("<duration>1</duration><voice>1</voice><type>quarter</type>");
        if (parts[0] != QLatin1String("R"))
            text += QStringLiteral("<stem>%1</stem>").arg(parts[1]);
        // The order fixes the indexes the tests use: lyrics[0] is "one", lyrics[1] "zero",
        // lyrics[2] "two". The texts hold no blank, because lyricStates() output is split at
        // blanks.
        text += QStringLiteral("<lyric number=\"1\"><text>one</text></lyric><lyric><text>zero</text></lyric>"
                               "<lyric number=\"2\"><text>two</text></lyric></note></measure>");
    }
    return text + QStringLiteral("</part></score-partwise>\n");
}

// Takes a score through file, parse and layout, and returns null when the file can't be opened,
// which callers check first.
std::unique_ptr<Score> readText(const QTemporaryDir &dir, const QString &text, bool horizontal)
{
    const QString path = dir.filePath(QStringLiteral("lyrics.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return nullptr;
    file.write(text.toUtf8());
    // Closed before the score reads the path, so that no bytes are still waiting in the buffer.
    file.close();
    auto score = std::make_unique<Score>(QString(), 0, false);
    score->readFile(path);
    score->parseScoreXml(false, false);
    // The direction is set after parsing and before generateScore(), so that the first layout
    // already runs in the wanted direction.
    score->page->scoreHorizontalQ = horizontal;
    score->generateScore();
    // Whatever reading left on the stack is dropped; the tests count their own steps from zero.
    score->undoStack->clear();
    return score;
}

// Needs a score with at least one measure, since a missing one would be dereferenced here. The
// note stays the score's own, and place() changes it through this pointer.
Note *firstNote(const Score &score)
{
    return score.measures.value(0)->meParts[0]->voices[0]->notes.value(0);
}

// The lyric height in note-font sizes, from the metrics of the part's lyric font.
double heightRatio(const Score &score)
{
    // Pixels over pixels per millimetre over font size: a height of 20 px at 5 px per mm is 4 mm,
    // or 0.5 of a note font of size 8.
    const Part *part = score.parts[0];
    return QFontMetrics(part->lyricsFont).height() / score.page->pixelPerMillimeter / part->noteFontSize;
}

// Writes each lyric of the first part's first voice as "text deleted edited x y", so tests can
// pick fields 0 to 4 or compare whole lists. Offsets are equal here when they agree to four
// decimals. The voice's used flag is not looked at.
QStringList lyricStates(const Score &score)
{
    QStringList states;
    for (const Measure *measure : score.measures) {
        for (const Note *note : measure->meParts[0]->voices[0]->notes) {
            for (const Lyrics *lyric : note->lyrics)
                states.append(QStringLiteral("%1 %2 %3 %4 %5")
                                  .arg(lyric->text)
                                  .arg(int(lyric->deleted))
                                  .arg(int(lyric->edited))
                                  .arg(lyric->offsetFontRatioX, 0, 'f', 4)
                                  .arg(lyric->offsetFontRatioY, 0, 'f', 4));
        }
    }
    return states;
}

} // namespace

void TestLyricPlace::place_data()
{
    // The columns are filled by position, so their order has to match the chain of values in the
    // row lambda below.
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("note");
    // In note-font sizes; NaN leaves the stem end as the layout computed it.
    QTest::addColumn<double>("stemEnd");
    // The table value: constant + rFactor × r + lFactor × L (y in horizontal, w in vertical).
    QTest::addColumn<double>("constant");
    QTest::addColumn<double>("rFactor");
    QTest::addColumn<double>("lFactor");
    const double keep = NAN;
    // Adds the direction to the name, so that one case can stand in the table twice under
    // different row names.
    const auto row = [](const char *name, bool horizontal, LyricSide side, const char *note, double stemEnd,
                        double constant, double rFactor, double lFactor = 0.0) {
        QTest::newRow(qPrintable(QString::fromLatin1(name) + (horizontal ? QStringLiteral(", horizontal")
                                                                          : QStringLiteral(", vertical"))))
            << horizontal << int(side) << QString::fromLatin1(note) << stemEnd << constant << rFactor << lFactor;
    };
    // Close to the notes.
    row("close, rest", true, LyricClose, "R/none", keep, 0.6, 0);
    // The vertical rows give the value before place() negates it. An rFactor of -1 takes one whole
    // lyric height off the constant.
    row("close, rest", false, LyricClose, "R/none", keep, -0.6, -1);
    row("close, up, L 0", true, LyricClose, "B4/up", keep, 0.6, 0);
    // C4 lies six steps under the middle line B4: 0.225 + 6 × 0.125 = 0.975. For B4 the same sum
    // is 0.225, and the row above expects 0.6 instead.
    row("close, up, L -6", true, LyricClose, "C4/up", keep, 0.975, 0);
    row("close, up, L 0", false, LyricClose, "B4/up", keep, -0.6, -1);
    row("close, up, L -6", false, LyricClose, "C4/up", keep, -0.775, -1);
    row("close, down, L 0", true, LyricClose, "B4/down", keep, -0.6, -1);
    // F5 is four steps over B4, which gives 0.225 + 4 × 0.125 = 0.725, here on the negative side.
    row("close, down, L 4", true, LyricClose, "F5/down", keep, -0.725, -1);
    row("close, down, L 0", false, LyricClose, "B4/down", keep, 0.6, 0);
    row("close, down, L 4", false, LyricClose, "F5/down", keep, 0.725, 0);
    row("close, none, L 0", true, LyricClose, "B4/none", keep, -0.6, -1);
    // Without a stem the side turns between B4 and A4: index 0 goes the way of a downward stem,
    // index -1 that of an upward one.
    row("close, none, L -1", true, LyricClose, "A4/none", keep, 0.6, 0);
    row("close, none, L 4", true, LyricClose, "F5/none", keep, -0.725, -1);
    row("close, none, L -4", true, LyricClose, "E4/none", keep, 0.725, 0);
    row("close, none, L 0", false, LyricClose, "B4/none", keep, 0.6, 0);
    row("close, none, L -1", false, LyricClose, "A4/none", keep, -0.6, -1);
    // Below the notes.
    row("below, up, L -6", true, LyricBelow, "C4/up", keep, 0.975, 0);
    // The least distance is 0.55 here, where the close placement of the same note has 0.6.
    row("below, up, L 0", true, LyricBelow, "B4/up", keep, 0.55, 0);
    row("below, none, L -4", true, LyricBelow, "E4/none", keep, 0.725, 0);
    row("below, up, L -6", false, LyricBelow, "C4/up", keep, -0.85, -1);
    row("below, up, L 0", false, LyricBelow, "B4/up", keep, -0.6, -1);
    // A stem reaching 0.8 asks for 0.1 more, 0.9. In the next row 0.4 + 0.1 = 0.5 falls short of
    // 0.6, so 0.6 is expected.
    row("below, down, A 0.8", true, LyricBelow, "B4/down", 0.8, 0.9, 0);
    row("below, down, A 0.4", true, LyricBelow, "B4/down", 0.4, 0.6, 0);
    row("below, down, A -0.8", false, LyricBelow, "B4/down", -0.8, -0.9, -1);
    row("below, down, A -0.4", false, LyricBelow, "B4/down", -0.4, -0.6, -1);
    // A rest's staff index isn't known in this table, so L enters as a factor and place() supplies
    // the index.
    row("below, rest", true, LyricBelow, "R/none", keep, 0.225, 0, -0.125);
    row("below, rest", false, LyricBelow, "R/none", keep, -0.1, -1, 0.125);
    // Above the notes.
    row("above, up, A -0.4", true, LyricAbove, "B4/up", -0.4, -0.6, -1);
    row("above, up, A -0.8", true, LyricAbove, "B4/up", -0.8, -0.9, -1);
    row("above, up, A 0.8", false, LyricAbove, "B4/up", 0.8, 0.9, 0);
    row("above, up, A 0.4", false, LyricAbove, "B4/up", 0.4, 0.6, 0);
    row("above, down, L 0", true, LyricAbove, "B4/down", keep, -0.6, -1);
    row("above, down, L 4", true, LyricAbove, "F5/down", keep, -0.725, -1);
    row("above, down, L 4", false, LyricAbove, "F5/down", keep, 0.725, 0);
    row("above, none, L 0", false, LyricAbove, "B4/none", keep, 0.6, 0);
    row("above, rest", true, LyricAbove, "R/none", keep, -0.6, -1);
    row("above, rest", false, LyricAbove, "R/none", keep, 0.6, 0);
}

void TestLyricPlace::place()
{
    QFETCH(bool, horizontal);
    QFETCH(int, side);
    QFETCH(QString, note);
    QFETCH(double, stemEnd);
    QFETCH(double, constant);
    QFETCH(double, rFactor);
    QFETCH(double, lFactor);
    QTemporaryDir dir;
    const std::unique_ptr<Score> score = readText(dir, fixture({note}), horizontal);
    QVERIFY(score);
    Note *target = firstNote(*score);
    // Set after the layout and not followed by another generateScore(), so moveLyrics2 sees this
    // stem end. A table value of 0.8 with font size 8 becomes 6.4.
    if (!std::isnan(stemEnd))
        target->stemEndLoc = stemEnd * score->parts[0]->noteFontSize;
    const double r = heightRatio(*score);
    // With a height near zero the rFactor column would make no difference, and wrong rows could
    // pass.
    QVERIFY(r > 0.1);
    const double L = score->getNote5LineIndex(score->measures[0], 0, target);
    const double value = constant + rFactor * r + lFactor * L;

    score->moveLyrics2(0, 1, LyricSide(side));

    // One call is one step on the undo stack, whatever the number of lyrics it changes.
    QCOMPARE(score->undoStack->count(), 1);
    QCOMPARE(score->undoStack->text(0), QStringLiteral("moveLyrics2"));
    const Lyrics *moved = target->lyrics[0];
    QVERIFY(moved->edited);
    // The offset along the line depends on the direction and the lyric height, not on the chosen
    // side.
    QCOMPARE(moved->offsetFontRatioX, (horizontal ? -0.2 : -0.3) * r);
    // In vertical writing the stored ratio has the opposite sign of the table value.
    QCOMPARE(moved->offsetFontRatioY, horizontal ? value : -value);
    // The lyrics of other lines stay where they were.
    QVERIFY(!target->lyrics[1]->edited);
    QVERIFY(!target->lyrics[2]->edited);
}

// These two rows also serve three later tests, whose data slots call this one.
void TestLyricPlace::lyricZeroAndLines_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

// Line 0 deletes every line, but places only the lyrics without a number.
void TestLyricPlace::lyricZeroAndLines()
{
    QFETCH(bool, horizontal);
    QTemporaryDir dir;
    const std::unique_ptr<Score> score =
        readText(dir, fixture({QStringLiteral("B4/up"), QStringLiteral("R/none")}), horizontal);
    QVERIFY(score);
    score->moveLyrics2(0, 0, LyricAbove);
    score->deleteLyrics2(0, 2);
    const QStringList states = lyricStates(*score);
    // Two measures with three lyrics each; those under the rest count too.
    QCOMPARE(states.size(), 6);
    for (int i = 0; i < states.size(); ++i) {
        const QStringList fields = states[i].split(QLatin1Char(' '));
        QCOMPARE(fields[2], QString::number(int(fields[0] == QLatin1String("zero"))));
        QCOMPARE(fields[1], QString::number(int(fields[0] == QLatin1String("two"))));
    }
    score->deleteLyrics2(0, 0);
    for (const QString &state : lyricStates(*score))
        QCOMPARE(state.split(QLatin1Char(' '))[1], QStringLiteral("1"));
    // One move and two deletes, so the last delete is step 2 counted from 0.
    QCOMPARE(score->undoStack->count(), 3);
    QCOMPARE(score->undoStack->text(2), QStringLiteral("deleteLyrics2"));
}

void TestLyricPlace::unusedVoiceUntouched()
{
    QTemporaryDir dir;
    const std::unique_ptr<Score> score = readText(dir, fixture({QStringLiteral("B4/up")}), true);
    QVERIFY(score);
    // Cleared after the layout, so the notes and lyrics are still there and a change to them would
    // show in the snapshot.
    score->measures[0]->meParts[0]->voices[0]->used = false;
    const QStringList before = lyricStates(*score);
    score->moveLyrics2(0, 1, LyricBelow);
    score->deleteLyrics2(0, 0);
    QCOMPARE(lyricStates(*score), before);
}

void TestLyricPlace::deletedBackByUndo_data()
{
    lyricZeroAndLines_data();
}

// A lyric already deleted is deleted again and still placed; one undo each gives all back.
void TestLyricPlace::deletedBackByUndo()
{
    QFETCH(bool, horizontal);
    QTemporaryDir dir;
    const std::unique_ptr<Score> score =
        readText(dir, fixture({QStringLiteral("B4/up"), QStringLiteral("C4/down")}), horizontal);
    QVERIFY(score);
    // Three snapshots: the model, the drawn scene and the lyric flags. A step could restore one of
    // them and miss another.
    const QStringList startModel = edit::modelLines(*score);
    const QStringList startScene = edit::sceneLines(*score);
    const QStringList startLyrics = lyricStates(*score);
    score->deleteLyrics2(0, 1);
    score->deleteLyrics2(0, 0);
    score->moveLyrics2(0, 1, LyricClose);
    score->generateScore();
    // Shows that the scene snapshot notices these edits; otherwise the comparison after the undos
    // would prove nothing.
    QVERIFY(edit::sceneLines(*score) != startScene);
    for (const QString &state : lyricStates(*score)) {
        const QStringList fields = state.split(QLatin1Char(' '));
        QCOMPARE(fields[1], QStringLiteral("1"));
        QCOMPARE(fields[2], QString::number(int(fields[0] == QLatin1String("one"))));
    }
    const QStringList endLyrics = lyricStates(*score);
    // No generateScore() follows the undos, so the scene comparison below also holds score->undo()
    // to redrawing.
    while (score->undoStack->canUndo())
        score->undo();
    QCOMPARE(lyricStates(*score), startLyrics);
    QCOMPARE(edit::modelLines(*score), startModel);
    QCOMPARE(edit::sceneLines(*score), startScene);
    while (score->undoStack->canRedo())
        score->redo();
    QCOMPARE(lyricStates(*score), endLyrics);
}

void TestLyricPlace::drawnWhereTheOffsetsSay_data()
{
    lyricZeroAndLines_data();
}

// The scene draws a placed lyric by its offsets: from above to below the item moves across by
// the difference of the two ratios, and not along.
void TestLyricPlace::drawnWhereTheOffsetsSay()
{
    QFETCH(bool, horizontal);
    QTemporaryDir dir;
    const std::unique_ptr<Score> score = readText(dir, fixture({QStringLiteral("B4/up")}), horizontal);
    QVERIFY(score);
    const Flow flow(horizontal);
    const Note *target = firstNote(*score);
    // Each placement is undone before the next, so both start from the same lyric. Position and
    // ratio are copied out before the undo changes them.
    const auto placedAt = [&](LyricSide side) {
        score->moveLyrics2(0, 1, side);
        score->generateScore();
        // A lyric that wasn't drawn gives NaN, and the last check then fails, because NaN is not
        // less than anything.
        const QPointF at = target->lyrics[0]->item ? target->lyrics[0]->item->pos() : QPointF(NAN, NAN);
        const double ratio = target->lyrics[0]->offsetFontRatioY;
        score->undo();
        return std::make_pair(at, ratio);
    };
    const auto [abovePos, aboveRatio] = placedAt(LyricAbove);
    const auto [belowPos, belowRatio] = placedAt(LyricBelow);
    // Turns an offset ratio into scene pixels: font size times pixels per millimetre.
    const double scale = score->parts[0]->noteFontSize * score->page->pixelPerMillimeter;
    // Equal ratios would let the distance check below pass without any movement.
    QVERIFY(belowRatio != aboveRatio);
    QCOMPARE(flow.along(belowPos), flow.along(abovePos));
    // With a ratio difference of 1.5 and a scale of 40 the item has to move 60 px, in the sense
    // acrossSign() gives for the direction.
    QVERIFY(std::abs(flow.across(belowPos) - flow.across(abovePos)
                     - flow.acrossSign() * (belowRatio - aboveRatio) * scale) < 1e-6);
}

void TestLyricPlace::unnumberedOnItsOwnLine_data()
{
    lyricZeroAndLines_data();
}

// A lyric without a number sings with the first verse; beside a first-verse lyric of the same
// note it takes a line of its own after it, one line height further out, and the second verse
// follows: none overprints another.
void TestLyricPlace::unnumberedOnItsOwnLine()
{
    QFETCH(bool, horizontal);
    QTemporaryDir dir;
    const std::unique_ptr<Score> score = readText(dir, fixture({QStringLiteral("B4/up")}), horizontal);
    QVERIFY(score);
    const Flow flow(horizontal);
    const Note *target = firstNote(*score);
    QList<QRectF> boxes;
    for (const Lyrics *lyric : target->lyrics) {
        QVERIFY(lyric->item);
        boxes.append(lyric->item->sceneBoundingRect());
    }
    // "one", "zero", "two" outward from the staff, each past the one before.
    QCOMPARE(boxes.size(), 3);
    // Multiplying back by font size and scale undoes heightRatio(), which leaves the font's line
    // height in pixels.
    const double h = heightRatio(*score) * score->parts[0]->noteFontSize * score->page->pixelPerMillimeter;
    for (int k = 1; k < boxes.size(); ++k) {
        // acrossSign() makes outward positive in both directions, so a lyric stacked the wrong way
        // gives a negative step and fails.
        const double step = flow.acrossSign() * (flow.across(boxes[k].center()) - flow.across(boxes[k - 1].center()));
        QVERIFY2(std::abs(step - h) < 0.5, qPrintable(QString::number(step)));
        // The earlier box is shrunk by a pixel on every side, so edges that just touch don't count
        // as an overlap.
        QVERIFY(!boxes[k].intersects(boxes[k - 1].adjusted(1, 1, -1, -1)));
    }
}

// The class is declared in this source file, so its moc output has to be included here as well.
QTEST_MAIN(TestLyricPlace)
#include "tst_lyricplace.moc"
