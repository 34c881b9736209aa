/*
 * Builds small scores of four measures by hand and checks where a wavy line's pieces are drawn, in
 * horizontal and in vertical writing. lineOf places a start note and a stop note at known
 * millimetre positions, a test passes them to waveLineBegin and then waveLineStop, and drawn reads
 * the pieces back from the scene as millimetres along and across the writing direction. Expected
 * values can therefore be worked out from the measure rectangles alone. The order of the two calls
 * matters: begin draws nothing, and the stop makes the pieces.
 */
#include "model/notation.h"
#include "modelbuilder.h"
#include "scene/itemtags.h"
#include "scene/mypath.h"
#include "scene/wavyline.h"

#include <QTest>

#include <algorithm>

class TstWavyLine : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot ending in _data with the slot of the same name and runs that one once
    // per row, so the two names must stay in step.
    void pieces_data();
    void pieces();
    void firstPieceIsTheNotations();
    void hiddenByLongRepeat();
    void userOffset_data();
    void userOffset();
    void nothingWithoutAStart();
};

namespace {

// A drawn piece in millimetres: along its start and end, across its middle.
struct Piece
{
    double from;
    double to;
    double across;
    bool selectable;
};

// Measure 0 and 1 stand on system 1 (along 20–70 and 70–120, across 20–60), measures 2 and 3
// on systems 2 and 3 (along 20–120; across 80–120 and 140–180), each with a start pad of 3 mm.
// The start note's glyph stands in measure 0 at 30 along, 25 across; the stop note's glyph,
// 4 mm long, at 50 along in `stopMeasure` (90 in measure 1).
struct Line
{
    // Sole owner of the score. The pointers below lead to objects hung in its voices, so a Line
    // has to stay alive for the whole test.
    std::unique_ptr<Score> score;
    Note *start = nullptr;
    Note *stop = nullptr;
    Notation *notation = nullptr;
};

// Appends a note to voice 0 of part 0 together with one align item that stands for its glyph. The
// position is set directly as the item's final one, so no layout run is needed before the line is
// drawn.
Note *noteWithGlyph(Measure *measure, QPointF pos, double length)
{
    Voice *voice = voiceOf(measure, 0, 0);
    auto *note = new Note;
    voice->notes.append(note);
    AlignItem *glyph = appendItem(voice->alignItems, AlignTime, 0, length);
    glyph->finalPos = pos;
    // The note refers to its glyph by index in the voice's align items, so this must follow the
    // append. In measure 0 the filler item takes index 0 and the start glyph gets 1.
    note->topNoteItem = note->mainNoteItem = int(voice->alignItems.size()) - 1;
    return note;
}

// Stop measures 1, 2 and 3 lie on systems 1, 2 and 3, so breaksAfter has to match: {1} for a stop
// in measure 2, {1, 2} for one in measure 3.
Line lineOf(bool horizontal, const QList<int> &breaksAfter, int stopMeasure)
{
    Line line;
    line.score = newScore(horizontal);
    Score *score = line.score.get();
    const Flow flow = score->page->flow();
    addPart(score);
    // Flow turns along and across values into page coordinates, so the same numbers serve both
    // writing directions.
    const QList<QRectF> rects = {flow.rect(20, 20, 50, 40), flow.rect(70, 20, 50, 40),
                                 flow.rect(20, 80, 100, 40), flow.rect(20, 140, 100, 40)};
    for (int m = 0; m < rects.size(); ++m) {
        Measure *measure = addMeasure(score);
        measure->measureRect = rects[m];
        measure->lineBreak = breaksAfter.contains(m);
        measure->aligner->setStartPad(3);
        measure->meParts[0]->partWidth = 40;
    }
    Measure *first = score->measures[0];
    // A note before the start note: the start is note 1 of its voice.
    Voice *voice = voiceOf(first, 0, 0);
    // This filler note and the empty notation put before the real one shift both indices to 1. A
    // tag that was left at 0 would then be noticed by firstPieceIsTheNotations.
    voice->notes.append(new Note);
    appendItem(voice->alignItems, AlignTime, 0, 4);
    line.start = noteWithGlyph(first, flow.point(30, 25), 4);
    line.notation = new Notation;
    line.notation->notationType = 11;
    line.start->notations = {new Notation, line.notation};
    Measure *last = score->measures[stopMeasure];
    // The stop glyph stands 5 mm into its system across, just as the start glyph does (25 against
    // 20). In measure 2 that gives 80 + 5 = 85.
    const double across = flow.across(last->measureRect.topLeft()) + 5;
    line.stop = noteWithGlyph(last, flow.point(stopMeasure == 1 ? 90 : 50, across), 4);
    return line;
}

// Collects the MyPath items of the scene and measures their scene rectangles, so an item's own
// rotation and position are already included. Dividing by the pixels per millimetre gives the unit
// that the expected values use.
QList<Piece> drawn(Score *score)
{
    const Flow flow = score->page->flow();
    const double k = score->page->pixelPerMillimeter;
    QList<Piece> found;
    for (QGraphicsItem *item : score->scene->items()) {
        if (!dynamic_cast<MyPath *>(item))
            continue;
        const QRectF r = item->sceneBoundingRect();
        found.append({flow.start(r) / k, flow.end(r) / k, flow.across(r.center()) / k,
                      bool(item->flags() & QGraphicsItem::ItemIsSelectable)});
    }
    // The scene's item order is no part of the check. Sorting by the across position puts the
    // pieces in system order, since later systems lie further across.
    std::sort(found.begin(), found.end(), [](const Piece &a, const Piece &b) { return a.across < b.across; });
    return found;
}

// Text for the failure message, one entry per piece, so that a mismatch shows the real positions.
QString describe(const QList<Piece> &list)
{
    QStringList parts;
    for (const Piece &p : list)
        parts << QStringLiteral("%1–%2 @%3%4").arg(p.from).arg(p.to).arg(p.across).arg(p.selectable ? " selectable" : "");
    return parts.join(QStringLiteral("; "));
}

// Compares piece by piece, so both lists must be in the same order. The small tolerance takes up
// rounding from the way through pixels and back.
bool same(const QList<Piece> &a, const QList<Piece> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (qAbs(a[i].from - b[i].from) > 1e-6 || qAbs(a[i].to - b[i].to) > 1e-6
            || qAbs(a[i].across - b[i].across) > 1e-6 || a[i].selectable != b[i].selectable)
            return false;
    }
    return true;
}

} // namespace

void TstWavyLine::pieces_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QList<int>>("breaksAfter");
    QTest::addColumn<int>("stopMeasure");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QList<Piece>>("expected");
    // Without a move of its own the line stands 0.8 of the note-font size (5 mm) above the
    // start glyph in horizontal writing, 1.8 to its right in vertical writing; on a later
    // system it keeps its distance from the part's centre line.
    for (const bool h : {true, false}) {
        const char *d = h ? "horizontal" : "vertical";
        // The start glyph is at 25 across: 25 - 0.8 * 5 = 21 in horizontal writing, 25 + 1.8 * 5 =
        // 34 in vertical.
        const double a = h ? 21 : 34;
        // The line runs from the start glyph at 30 to the far end of the stop glyph, 90 + 4 = 94.
        QTest::addRow("%s: one system", d)
            << h << QList<int>() << 1 << 1.0 << QList<Piece> {{30, 94, a, true}};
        // The scale stretches the length from the fixed start: 94 - 30 = 64, times 1.5 is 96, so
        // the end is 126. That lies beyond the system's end at 120 and is not cut off there.
        QTest::addRow("%s: one system, scaled", d)
            << h << QList<int>() << 1 << 1.5 << QList<Piece> {{30, 126, a, true}};
        // The first piece runs to its system's end at 120. The next begins after the start pad, 20
        // + 3 = 23, and ends at 50 + 4 = 54. Only the first is selectable.
        QTest::addRow("%s: over a break", d)
            << h << QList<int> {1} << 2 << 1.0 << QList<Piece> {{30, 120, a, true}, {23, 54, a + 60, false}};
        // A system that lies wholly between start and stop is filled from its pad to its end, 23
        // to 120.
        QTest::addRow("%s: over two breaks", d)
            << h << QList<int> {1, 2} << 3 << 1.0
            << QList<Piece> {{30, 120, a, true}, {23, 120, a + 60, false}, {23, 54, a + 120, false}};
    }
}

void TstWavyLine::pieces()
{
    QFETCH(bool, horizontal);
    QFETCH(QList<int>, breaksAfter);
    QFETCH(int, stopMeasure);
    QFETCH(double, scale);
    QFETCH(QList<Piece>, expected);
    Line line = lineOf(horizontal, breaksAfter, stopMeasure);
    Score *score = line.score.get();
    line.notation->scale = scale;
    WaveLine *wave = score->parts[0]->waveLine;
    wave->waveLineBegin(score->measures[0], line.start, line.notation, 5);
    // Begin only remembers the start, because the pieces depend on where the stop is.
    QVERIFY(drawn(score).isEmpty());
    QVERIFY(wave->waveLineStop(score->measures[stopMeasure], line.stop));
    std::sort(expected.begin(), expected.end(), [](const Piece &a, const Piece &b) { return a.across < b.across; });
    QVERIFY2(same(drawn(score), expected), qPrintable(describe(drawn(score))));
    for (QGraphicsItem *item : score->scene->items()) {
        auto *path = dynamic_cast<MyPath *>(item);
        // Vertical writing turns the same wave by a quarter. The height checked below is in the
        // item's own coordinates, so it is 0.6 * 5 = 3 mm in both directions.
        QCOMPARE(path->rotation(), horizontal ? 0.0 : 90.0);
        QCOMPARE(path->zValue(), path == line.notation->item ? 10.0 : 0.0);
        // A filled wave as wide as the note-font size.
        QCOMPARE(path->boundingRect().height(), 0.6 * 5 * score->page->pixelPerMillimeter);
    }
}

void TstWavyLine::firstPieceIsTheNotations()
{
    Line line = lineOf(true, {1}, 2);
    Score *score = line.score.get();
    WaveLine *wave = score->parts[0]->waveLine;
    wave->waveLineBegin(score->measures[0], line.start, line.notation, 5);
    wave->waveLineStop(score->measures[2], line.stop);
    // Of the two pieces, the notation keeps the first as its item. That one has to carry the flags
    // and the tags that lead from the item back to the model.
    QGraphicsItem *first = line.notation->item;
    QVERIFY(first);
    QVERIFY(first->flags() & QGraphicsItem::ItemIsMovable);
    QVERIFY(first->acceptHoverEvents());
    QCOMPARE(itemTag(first, KeyItemType).toInt(), int(ItemNotation));
    QCOMPARE(itemTag(first, KeyMeasure).toInt(), 0);
    QCOMPARE(itemTag(first, KeyPart).toInt(), 0);
    QCOMPARE(itemTag(first, KeyVoice).toInt(), 0);
    QCOMPARE(itemTag(first, KeyNote).toInt(), 1);
    QCOMPARE(itemTag(first, KeyNotation).toInt(), 1);
}

void TstWavyLine::hiddenByLongRepeat()
{
    // Either end inside a long repeat is enough to hide the whole line, so each end is tried alone
    // with a fresh score.
    for (const bool startHidden : {true, false}) {
        Line line = lineOf(true, {1}, 2);
        Score *score = line.score.get();
        (startHidden ? line.start : line.stop)->inLongRepeat = true;
        WaveLine *wave = score->parts[0]->waveLine;
        wave->waveLineBegin(score->measures[0], line.start, line.notation, 5);
        wave->waveLineStop(score->measures[2], line.stop);
        const QList<QGraphicsItem *> items = score->scene->items();
        // The pieces are still made, one per system, and only set invisible.
        // QGraphicsScene::items() also lists hidden items, so the count is 2.
        QCOMPARE(items.size(), 2);
        for (QGraphicsItem *item : items)
            QVERIFY(!item->isVisible());
        QVERIFY(line.notation->item);
    }
}

void TstWavyLine::userOffset_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

// A moved line: both ends move along by the offset, and every piece stands at its system's part
// centre + the start's distance from it + the offset across, without the default clearance.
void TstWavyLine::userOffset()
{
    QFETCH(bool, horizontal);
    Line line = lineOf(horizontal, {1}, 2);
    Score *score = line.score.get();
    line.notation->setOffsetRatio(0.4, -1);
    WaveLine *wave = score->parts[0]->waveLine;
    wave->waveLineBegin(score->measures[0], line.start, line.notation, 5);
    wave->waveLineStop(score->measures[2], line.stop);
    const double first = score->measures[0]->partCenter(0) + 5 - 5;
    const double second = score->measures[2]->partCenter(0) + 5 - 5;
    // Along, only the true ends move: 30 becomes 32 and 54 becomes 56. The edges at the break stay
    // at 120 and 23.
    const QList<Piece> expected = {{32, 120, first, true}, {23, 56, second, false}};
    QVERIFY2(same(drawn(score), expected), qPrintable(describe(drawn(score))));
}

// A stop draws only from a start of this build, and closes it.
void TstWavyLine::nothingWithoutAStart()
{
    Line line = lineOf(true, {}, 1);
    Score *score = line.score.get();
    WaveLine *wave = score->parts[0]->waveLine;
    // A stop with no open start still returns true, so the return value does not tell whether
    // something was drawn.
    QVERIFY(wave->waveLineStop(score->measures[1], line.stop));
    QVERIFY(drawn(score).isEmpty());
    wave->waveLineBegin(score->measures[0], line.start, line.notation, 5);
    wave->waveLineStop(score->measures[1], line.stop);
    // The scene is not emptied between the steps below, so a count that stays at 1 means that the
    // step added nothing.
    QCOMPARE(drawn(score).size(), 1);
    wave->waveLineStop(score->measures[1], line.stop);
    QCOMPARE(drawn(score).size(), 1);
    wave->waveLineBegin(score->measures[0], line.start, line.notation, 5);
    // reset drops the open start, so the stop after it finds none.
    wave->reset();
    wave->waveLineStop(score->measures[1], line.stop);
    QCOMPARE(drawn(score).size(), 1);
    // A stop before its start, or a start measure gone from the list, draws nothing.
    wave->waveLineBegin(score->measures[1], line.start, line.notation, 5);
    wave->waveLineStop(score->measures[0], line.stop);
    // The list gives up the measure here, so the test must delete it, and does so only after the
    // last call that takes it. The former measure 1 is now measures[0].
    Measure *gone = score->measures.takeFirst();
    wave->waveLineBegin(gone, line.start, line.notation, 5);
    wave->waveLineStop(score->measures[0], line.stop);
    QCOMPARE(drawn(score).size(), 1);
    delete gone;
}

// The test class is declared in this source file, so the code moc generates for it has to be
// included here at the end.
QTEST_MAIN(TstWavyLine)
#include "tst_wavyline.moc"
