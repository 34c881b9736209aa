// The per-note pass of the scene build: octave marks, lyrics, hyphens and the lines held under
// lyrics, placed from a score read from a fixture and regenerated whole, in both writing
// directions.

#include "model/lyricfont.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "model/voice.h"
#include "scene/itemtags.h"
#include "scene/mytextitem.h"
#include "scene/scene.h"
#include "scene/scenebuilder.h"
#include "score.h"
#include "testsupport.h"

#include <QGraphicsLineItem>
#include <QTest>

#include <algorithm>
#include <limits>

class TestNoteSymbols : public QObject
{
    Q_OBJECT
private slots:
    void octaveMarkPlaces_data();
    void octaveMarkPlaces();
    void octaveMarkHidden_data();
    void octaveMarkHidden();
    void lyricLineSteps_data();
    void lyricLineSteps();
    void movedLyric_data();
    void movedLyric();
    void bracketShiftTable_data();
    void bracketShiftTable();
    void bracketShiftPlaced_data();
    void bracketShiftPlaced();
    void lyricsLeftOut_data();
    void lyricsLeftOut();
    void outputSwitches_data();
    void outputSwitches();
    void hyphens_data();
    void hyphens();
    void extensionLines_data();
    void extensionLines();
    void nothingInARestRun_data();
    void nothingInARestRun();
    void numbersOutsideTheCount_data();
    void numbersOutsideTheCount();

private:
    ScriptedPrompter prompter;
};

namespace {

constexpr double eps = 1e-6;

void addDirections()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

void load(Score &score, bool horizontal, const QString &name = QStringLiteral("lyrics-symbols.xml"))
{
    score.setXml(name, readTextFile(testDataPath(name)));
    score.parseScoreXml(false, false);
    QVERIFY2(!score.readFailed(), qPrintable(score.readError));
    score.page->scoreHorizontalQ = horizontal;
    score.creditDate = QDate(2026, 1, 2);
}

Note *noteAt(const Score &score, int measure, int note)
{
    return score.measures[measure]->voice(0, 0)->notes[note];
}

QGraphicsItem *lyricItem(const Score &score, int measure, int note, int lyric)
{
    return noteAt(score, measure, note)->lyrics[lyric]->item;
}

// The note's first glyph, millimetres.
QPointF glyphAt(const Score &score, int measure, int note)
{
    return score.measures[measure]->getItemFinalPosFrame(0, 0, noteAt(score, measure, note)->topNoteItem);
}

double lineHeight(const Score &score)
{
    return QFontMetrics(score.parts[0]->lyricsFont).height();
}

int countOfKind(const Score &score, int kind)
{
    int count = 0;
    for (const QGraphicsItem *item : score.scene->items()) {
        if (itemTag(item, KeyItemType).toInt() == kind)
            ++count;
    }
    return count;
}

// The plain lines of the scene that run along time, in scene units (start before end).
struct Run
{
    double from;
    double to;
    double across;
};

QList<Run> runsAlong(const Score &score)
{
    const Flow flow = score.page->flow();
    QList<Run> found;
    for (QGraphicsItem *item : score.scene->items()) {
        auto *line = dynamic_cast<QGraphicsLineItem *>(item);
        if (!line || itemTag(line, KeyItemType).isValid())
            continue;
        const QLineF l = line->line();
        if (qAbs(flow.across(l.p1()) - flow.across(l.p2())) > eps)
            continue;
        const double a = flow.along(l.p1());
        const double b = flow.along(l.p2());
        found.append({std::min(a, b), std::max(a, b), flow.across(l.p1())});
    }
    return found;
}

// The runs that stand across within the box of a lyric item and start right after it (within
// one lyric line height).
QList<Run> runsBy(const Score &score, const QGraphicsItem *lyric)
{
    const Flow flow = score.page->flow();
    const QRectF box = lyric->sceneBoundingRect();
    const double low = std::min(flow.firstPartEdge(box), flow.lastPartEdge(box));
    const double high = std::max(flow.firstPartEdge(box), flow.lastPartEdge(box));
    const double after = flow.end(box);
    QList<Run> found;
    for (const Run &run : runsAlong(score)) {
        if (run.across >= low - eps && run.across <= high + eps && run.from >= after - eps
            && run.from <= after + lineHeight(score))
            found.append(run);
    }
    return found;
}

} // namespace

void TestNoteSymbols::octaveMarkPlaces_data()
{
    addDirections();
}

// The first note's "Otsu" follows the side and across offset of the style; the "DoubleQuote" of
// the flagged note ignores both; a moved mark stands by its offset ratio alone.
void TestNoteSymbols::octaveMarkPlaces()
{
    QFETCH(bool, horizontal);
    Score score(QStringLiteral("5.0.8"), 0, false);
    load(score, horizontal);
    score.style->octaveInstructionRightOrBottom = true;
    score.style->octaveInstructionOffsetW = 0.0;
    score.generateScore();
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    const double fs = score.parts[0]->noteFontSize;
    const double s = score.style->octaveInstructionScale;
    const double l = score.style->octaveInstructionOffsetL;

    Note *first = noteAt(score, 0, 0);
    Note *flagged = noteAt(score, 0, 3);
    QCOMPARE(first->octaveInstruction, QStringLiteral("Otsu"));
    QCOMPARE(flagged->octaveInstruction, QStringLiteral("DoubleQuote"));
    QCOMPARE(noteAt(score, 0, 4)->octaveInstruction, QStringLiteral("KanWhite"));
    QGraphicsItem *otsu = first->octaveInstructionItem;
    QVERIFY(otsu && otsu->scene() == score.scene && otsu->isVisible());
    QVERIFY(otsu->flags() & QGraphicsItem::ItemIsMovable);
    QCOMPARE(itemTag(otsu, KeyItemType).toInt(), int(ItemOctaveInstruction));
    int m = -1, p = -1, v = -1, n = -1;
    Score::getItemDataOctaveInstruction(flagged->octaveInstructionItem, &m, &p, &v, &n);
    QCOMPARE(QList<int>({m, p, v, n}), QList<int>({0, 0, 0, 3}));

    const QPointF at = glyphAt(score, 0, 0);
    const double alongBack = horizontal ? -0.3 : -0.1;
    QCOMPARE(flow.along(otsu->pos()), (flow.along(at) + (l + alongBack) * s * fs) * k);
    QCOMPARE(flow.across(otsu->pos()), (flow.across(at) + 1.3 * fs) * k);
    const QPointF otsuBefore = otsu->pos();
    const QPointF quoteBefore = flagged->octaveInstructionItem->pos();

    score.style->octaveInstructionRightOrBottom = false;
    score.style->octaveInstructionOffsetW = 1.0;
    score.generateScore();
    otsu = noteAt(score, 0, 0)->octaveInstructionItem;
    QCOMPARE(flow.along(otsu->pos()), flow.along(otsuBefore));
    QVERIFY(qAbs(flow.across(otsu->pos()) - flow.across(otsuBefore) - (-1.8 + 1.0) * fs * k) < 1e-6);
    QCOMPARE(noteAt(score, 0, 3)->octaveInstructionItem->pos(), quoteBefore);

    noteAt(score, 0, 0)->setOffsetRatio(1.0, 2.0);
    score.generateScore();
    otsu = noteAt(score, 0, 0)->octaveInstructionItem;
    QCOMPARE(otsu->pos(), (at + flow.point(1.0 * fs, 2.0 * fs)) * k);
}

void TestNoteSymbols::octaveMarkHidden_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("longRepeat");
    for (const bool h : {true, false}) {
        const char *d = h ? "horizontal" : "vertical";
        QTest::addRow("%s: invisible note", d) << h << false;
        QTest::addRow("%s: inside a long repeat", d) << h << true;
    }
}

// A mark that the note cannot show is still placed, hidden.
void TestNoteSymbols::octaveMarkHidden()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, longRepeat);
    Score score(QStringLiteral("5.0.8"), 0, false);
    load(score, horizontal);
    Note *first = noteAt(score, 0, 0);
    if (longRepeat)
        first->longRepeat = 3;
    else
        first->visible = false;
    score.generateScore();
    QGraphicsItem *mark = first->octaveInstructionItem;
    QVERIFY(mark && mark->scene() == score.scene);
    QVERIFY(!mark->isVisible());
    // The run of three covers the grace note and the next note, not the flagged one.
    QVERIFY(noteAt(score, 0, 3)->octaveInstructionItem->isVisible());
    if (!longRepeat)
        QVERIFY(!score.measures[0]->getItem(0, 0, first->topNoteItem)->isVisible());
}

void TestNoteSymbols::lyricLineSteps_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("rotate");
    QTest::addColumn<bool>("kana");
    QTest::addColumn<double>("step");
    QTest::newRow("horizontal: one line down") << true << false << false << 1.0;
    QTest::newRow("vertical, kana in columns: one line left") << false << false << true << -1.0;
    QTest::newRow("vertical, Latin words turned: one line left") << false << false << false << -1.0;
    QTest::newRow("vertical, turned by the page: one line left") << false << true << true << -1.0;
}

namespace {

// Gives the first note's lyrics kana texts, which vertical writing sets in upright columns.
void kanaLyrics(Score &score)
{
    for (Lyrics *lyric : noteAt(score, 0, 0)->lyrics)
        lyric->text = QStringLiteral("かな");
}

} // namespace

// Lyric line 2 stands one line height from line 1, at the same place along time.
void TestNoteSymbols::lyricLineSteps()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, rotate);
    QFETCH(bool, kana);
    QFETCH(double, step);
    Score score(QStringLiteral("5.0.8"), 0, false);
    load(score, horizontal);
    score.page->rotateLyrics = rotate;
    if (kana)
        kanaLyrics(score);
    // Latin words turn in vertical writing whatever the page asks.
    const bool turned = !horizontal && (rotate || !kana);
    score.generateScore();
    const Flow flow = score.page->flow();
    const double h = lineHeight(score);
    const QGraphicsItem *one = lyricItem(score, 0, 0, 0);
    const QGraphicsItem *two = lyricItem(score, 0, 0, 1);
    QVERIFY(one && two);
    QCOMPARE(flow.along(two->pos()), flow.along(one->pos()));
    QCOMPARE(flow.across(two->pos()) - flow.across(one->pos()), step * h);
    QCOMPARE(two->rotation(), turned ? 90.0 : 0.0);
    const auto *text = dynamic_cast<const MyTextItem *>(two);
    QVERIFY(text);
    QCOMPARE(text->vertWriting, !horizontal && !turned);
    QCOMPARE(text->font, score.parts[0]->lyricsFont);
    // Line 1 stands the style's offset from the staff centre (beside it in vertical writing).
    const double k = score.page->pixelPerMillimeter;
    const double fs = score.parts[0]->noteFontSize;
    const double centre = score.measures[0]->staffCenter(0, 0);
    const double expected = horizontal ? (centre + score.style->lyricsOffset * fs) * k
                                       : (centre - score.style->lyricsOffset * fs) * k + ((turned ? 1 : 0) - 1) * h;
    QCOMPARE(flow.across(one->pos()), expected);
    QCOMPARE(flow.along(one->pos()),
             (flow.along(glyphAt(score, 0, 0)) + score.style->lyricsOffsetTimeDirection * fs) * k);
}

void TestNoteSymbols::movedLyric_data()
{
    lyricLineSteps_data();
}

// A moved lyric stands by its offset ratio from the note and the staff centre, whatever its line.
void TestNoteSymbols::movedLyric()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, rotate);
    QFETCH(bool, kana);
    Score score(QStringLiteral("5.0.8"), 0, false);
    load(score, horizontal);
    score.page->rotateLyrics = rotate;
    if (kana)
        kanaLyrics(score);
    const bool turned = !horizontal && (rotate || !kana);
    noteAt(score, 0, 0)->lyrics[1]->setOffsetRatio(0.5, 2.0);
    score.generateScore();
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    const double fs = score.parts[0]->noteFontSize;
    const double h = lineHeight(score);
    const double centre = score.measures[0]->staffCenter(0, 0);
    const QGraphicsItem *moved = lyricItem(score, 0, 0, 1);
    QCOMPARE(flow.along(moved->pos()), (flow.along(glyphAt(score, 0, 0)) + 0.5 * fs) * k);
    const double across = horizontal ? (centre + 2.0 * fs) * k : (centre - 2.0 * fs) * k + (turned ? h : 0.0);
    QCOMPARE(flow.across(moved->pos()), across);
}

void TestNoteSymbols::bracketShiftTable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<double>("lines");
    QTest::newRow("no mark") << "la" << true << 0.0;
    QTest::newRow("bracket first") << u8"āla" << true << 0.0;
    QTest::newRow("bracket at 2") << u8"xyā" << true << -1.6;
    QTest::newRow("bracket at 2 before Kan") << u8"xyāĄ" << true << -2.0;
    QTest::newRow("bracket at 1 before Otsu") << u8"xāą" << true << -1.0;
    QTest::newRow("leading Kan") << u8"Ąro" << true << -0.3;
    QTest::newRow("leading tie") << u8"ăro" << true << -0.3;
    QTest::newRow("leading pizz") << u8"ƅro" << true << -0.3;
    QTest::newRow("vertical form in horizontal writing") << u8"xyë" << true << 0.0;
    QTest::newRow("vertical: bracket at 2") << u8"xyë" << false << -1.5;
    QTest::newRow("vertical: bracket at 2 before Otsu") << u8"xyëï" << false << -2.0;
    QTest::newRow("vertical: leading Kan") << u8"îro" << false << -0.5;
    QTest::newRow("vertical: leading tie") << u8"íro" << false << -0.5;
    QTest::newRow("vertical: bracket first") << u8"ëro" << false << 0.0;
}

void TestNoteSymbols::bracketShiftTable()
{
    QFETCH(QString, text);
    QFETCH(bool, horizontal);
    QFETCH(double, lines);
    QCOMPARE(SceneBuilder::lyricBracketShift(text, horizontal, 10.0) + 1.0, lines * 10.0 + 1.0);
}

void TestNoteSymbols::bracketShiftPlaced_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("note");
    QTest::addColumn<double>("lines");
    QTest::newRow("horizontal: bracket at 2") << true << 2 << -1.6;
    QTest::newRow("horizontal: bracket before Kan") << true << 3 << -2.0;
    // Vertical writing converts the texts to the vertical marks first.
    QTest::newRow("vertical: bracket at 2") << false << 2 << -1.5;
    QTest::newRow("vertical: bracket before Kan") << false << 3 << -2.0;
}

// A lyric written with a closing bracket moves along time against the note's other lyric.
void TestNoteSymbols::bracketShiftPlaced()
{
    QFETCH(bool, horizontal);
    QFETCH(int, note);
    QFETCH(double, lines);
    Score score(QStringLiteral("5.0.8"), 0, false);
    load(score, horizontal);
    // The bracket is a mark of the staff-note lyric font; in another font it is a letter.
    score.parts[0]->lyricsFont = QFont(staffNoteLyricFamily);
    score.generateScore();
    const Flow flow = score.page->flow();
    const QGraphicsItem *plain = lyricItem(score, 0, note, 0);
    const QGraphicsItem *bracketed = lyricItem(score, 0, note, 1);
    QVERIFY(qAbs(flow.along(bracketed->pos()) - flow.along(plain->pos()) - lines * lineHeight(score)) < 1e-6);
}

void TestNoteSymbols::lyricsLeftOut_data()
{
    addDirections();
}

// A grace note shows no lyric, nor does a deleted one; every drawn lyric carries its tag.
void TestNoteSymbols::lyricsLeftOut()
{
    QFETCH(bool, horizontal);
    Score score(QStringLiteral("5.0.8"), 0, false);
    load(score, horizontal);
    noteAt(score, 0, 2)->lyrics[0]->deleted = true;
    score.generateScore();
    QVERIFY(!lyricItem(score, 0, 1, 0));
    QVERIFY(!lyricItem(score, 0, 2, 0));
    QVERIFY(lyricItem(score, 0, 2, 1));
    // ka, mi, xyā, la, xyāĄ, lo, ve, end.
    QCOMPARE(countOfKind(score, ItemLyric), 8);
    int m = -1, p = -1, v = -1, n = -1, k = -1;
    Score::getItemDataLyric(lyricItem(score, 0, 2, 1), &m, &p, &v, &n, &k);
    QCOMPARE(QList<int>({m, p, v, n, k}), QList<int>({0, 0, 0, 2, 1}));
    QVERIFY(lyricItem(score, 0, 2, 1)->flags() & QGraphicsItem::ItemIsMovable);
}

void TestNoteSymbols::outputSwitches_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("partOutput");
    QTest::addColumn<bool>("noteOutput");
    QTest::addColumn<int>("lyrics");
    QTest::addColumn<int>("marks");
    for (const bool h : {true, false}) {
        const char *d = h ? "horizontal" : "vertical";
        QTest::addRow("%s: all shown", d) << h << true << true << 9 << 4;
        QTest::addRow("%s: notes off keep lyrics", d) << h << true << false << 9 << 0;
        QTest::addRow("%s: part off", d) << h << false << true << 0 << 0;
    }
}

void TestNoteSymbols::outputSwitches()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, partOutput);
    QFETCH(bool, noteOutput);
    QFETCH(int, lyrics);
    QFETCH(int, marks);
    Score score(QStringLiteral("5.0.8"), 0, false);
    load(score, horizontal);
    score.parts[0]->partOutput = partOutput;
    score.parts[0]->noteOutput = noteOutput;
    score.generateScore();
    QCOMPARE(countOfKind(score, ItemLyric), lyrics);
    QCOMPARE(countOfKind(score, ItemOctaveInstruction), marks);
}

void TestNoteSymbols::hyphens_data()
{
    addDirections();
}

// Without the style's lyric lines, one hyphen stands between "ka" (begin) and "ze" (end);
// with them, the same lyrics are joined by a held line instead.
void TestNoteSymbols::hyphens()
{
    QFETCH(bool, horizontal);
    Score score(QStringLiteral("5.0.8"), 0, false);
    load(score, horizontal);
    score.style->lyricsLine = false;
    score.generateScore();
    const Flow flow = score.page->flow();
    const QRectF ka = lyricItem(score, 0, 0, 0)->sceneBoundingRect();
    const QRectF ze = lyricItem(score, 0, 2, 0)->sceneBoundingRect();
    const double low = std::min(flow.firstPartEdge(ka), flow.lastPartEdge(ka));
    const double high = std::max(flow.firstPartEdge(ka), flow.lastPartEdge(ka));
    QList<Run> runs = runsAlong(score);
    runs.erase(std::remove_if(runs.begin(), runs.end(),
                              [&](const Run &run) {
                                  return run.across < low - eps || run.across > high + eps
                                      || run.from < flow.end(ka) - eps || run.to > flow.start(ze) + eps;
                              }),
               runs.end());
    QCOMPARE(runs.size(), 1);
    // "ze" ends the word: nothing runs on from it.
    QVERIFY(runsBy(score, lyricItem(score, 0, 3, 0)).isEmpty());
}

void TestNoteSymbols::extensionLines_data()
{
    addDirections();
}

// With the style's lyric lines every drawn lyric holds a line to the next lyric of its number:
// a tie stop holds it on, a lyric of another number does not end it, a rest does, and the
// score's last note runs every open line to the end.
void TestNoteSymbols::extensionLines()
{
    QFETCH(bool, horizontal);
    Score score(QStringLiteral("5.0.8"), 0, false);
    load(score, horizontal);
    score.style->lyricsLine = true;
    score.generateScore();
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;

    const QRectF ze = lyricItem(score, 0, 2, 0)->sceneBoundingRect();
    const QList<Run> fromKa = runsBy(score, lyricItem(score, 0, 0, 0));
    QCOMPARE(fromKa.size(), 1);
    QVERIFY(fromKa[0].to <= flow.start(ze) + eps);

    // "lo" (line 1) holds over the tie stop and past "ve" (line 2 only) to the rest.
    const QGraphicsItem *lo = lyricItem(score, 0, 4, 0);
    const QGraphicsItem *ve = lyricItem(score, 1, 1, 0);
    const Note *rest = noteAt(score, 1, 2);
    QVERIFY(rest->rest);
    const double restAlong = flow.along(score.measures[1]->getItem(0, 0, rest->topNoteItem)->pos());
    const QList<Run> fromLo = runsBy(score, lo);
    QCOMPARE(fromLo.size(), 1);
    QVERIFY2(fromLo[0].to > flow.end(ve->sceneBoundingRect()), "ended by a lyric of another number");
    QVERIFY(fromLo[0].to <= restAlong + eps);

    // "end" is held to the last measure's end, less five trailing pads.
    const QGraphicsItem *end = lyricItem(score, 2, 0, 0);
    const QList<Run> fromEnd = runsBy(score, end);
    QCOMPARE(fromEnd.size(), 1);
    const double last = (flow.end(score.measures[3]->measureRect) - 5 * score.style->trailingPad) * k;
    QVERIFY(qAbs(fromEnd[0].to - last) < 1e-6);
}

void TestNoteSymbols::nothingInARestRun_data()
{
    addDirections();
}

// A joined run of resting measures draws none of its lyrics; unjoined, the rest shows its lyric.
void TestNoteSymbols::nothingInARestRun()
{
    QFETCH(bool, horizontal);
    for (const bool joined : {false, true}) {
        Score score(QStringLiteral("5.0.8"), 0, false);
        load(score, horizontal, QStringLiteral("lyrics-rests.xml"));
        score.style->multiMeasureRestsOn = joined;
        score.generateScore();
        QCOMPARE(score.measures[1]->multiMeasureRestsJS >= 2, joined);
        QCOMPARE(lyricItem(score, 1, 0, 0) != nullptr, !joined);
        QVERIFY(lyricItem(score, 0, 0, 0));
    }
}

void TestNoteSymbols::numbersOutsideTheCount_data()
{
    addDirections();
}

// A lyric number outside 1 to 16, whatever integer the file gives, is drawn on a layout line of
// its own and holds that line up to a breath mark like any other.
void TestNoteSymbols::numbersOutsideTheCount()
{
    QFETCH(bool, horizontal);
    Score score(QStringLiteral("5.0.8"), 0, false);
    load(score, horizontal);
    score.style->lyricsLine = true;
    Note *first = noteAt(score, 0, 0);
    first->breath = true;
    first->lyrics[0]->number = std::numeric_limits<int>::min();
    first->lyrics[1]->number = 17;
    score.generateScore();
    QVERIFY(lyricItem(score, 0, 0, 0) && lyricItem(score, 0, 0, 1));
    const QList<Run> runs = runsBy(score, lyricItem(score, 0, 0, 0));
    const QList<Run> others = runsBy(score, lyricItem(score, 0, 0, 1));
    QCOMPARE(runs.size(), 1);
    QCOMPARE(others.size(), 1);
    QVERIFY(qAbs(runs[0].across - others[0].across) > eps);
}

QTEST_MAIN(TestNoteSymbols)
#include "tst_notesymbols.moc"
