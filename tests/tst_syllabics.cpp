#include "model/lyrics.h"
#include "model/style.h"
#include "modelbuilder.h"
#include "scene/syllabics.h"

#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QTest>

#include <algorithm>

class TstSyllabics : public QObject
{
    Q_OBJECT

private slots:
    void hyphenLines_data();
    void hyphenLines();
    void middleClosesAndOpens();
    void wordClosedByAnySyllable_data();
    void wordClosedByAnySyllable();
    void pairedByLine_data();
    void pairedByLine();
    void nothingFromAnEarlierBuild();
    void startMeasureGone();
    void noteLines_data();
    void noteLines();
    void linesToTheScoreEnd_data();
    void linesToTheScoreEnd();
    void noteEndWithoutItems();
};

namespace {

struct Box
{
    int measure;
    QPointF pos;
    QSizeF size;
};

// Two pixels to the millimetre keep the expected numbers short.
std::unique_ptr<Score> scoreOf(bool horizontal, const QList<QRectF> &rects, const QList<bool> &breaks)
{
    auto score = newScore(horizontal);
    score->page->pixelPerMillimeter = 2;
    score->style->trailingPad = 1;
    addPart(score.get());
    for (int m = 0; m < rects.size(); ++m) {
        Measure *measure = addMeasure(score.get());
        measure->measureRect = rects[m];
        measure->lineBreak = breaks.value(m);
    }
    return score;
}

QGraphicsItem *textBox(Score *score, QPointF pos, QSizeF size)
{
    auto *item = new QGraphicsRectItem(QRectF(QPointF(), size));
    item->setPen(Qt::NoPen);
    item->setPos(pos);
    score->scene->addItem(item);
    return item;
}

// A lyric on layout line `line`, numbered alike in the file unless `number` says otherwise.
Lyrics *lyricOf(Score *score, int line, int syllabic, QGraphicsItem *item, int number = -1)
{
    auto *lyric = new Lyrics(QStringLiteral("la"), score);
    lyric->line = line;
    lyric->number = number < 0 ? line : number;
    lyric->syllabic = syllabic;
    lyric->item = item;
    return lyric;
}

QStringList drawnLines(Score *score)
{
    QStringList lines;
    for (QGraphicsItem *item : score->scene->items()) {
        if (auto *line = qgraphicsitem_cast<QGraphicsLineItem *>(item)) {
            const QLineF l(line->mapToScene(line->line().p1()), line->mapToScene(line->line().p2()));
            lines << QStringLiteral("(%1,%2)-(%3,%4)").arg(l.x1()).arg(l.y1()).arg(l.x2()).arg(l.y2());
        }
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

QStringList sorted(QStringList lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Horizontal systems one under the other, 100 mm long; vertical ones right to left.
const QList<QRectF> rowsH = {QRectF(10, 20, 100, 40), QRectF(10, 80, 100, 40), QRectF(10, 140, 100, 40)};
const QList<QRectF> columnsV = {QRectF(60, 10, 40, 100), QRectF(10, 10, 40, 100), QRectF(-40, 10, 40, 100)};

} // namespace

// A word's syllables are joined by hyphens in the room between them: one for each stretch of
// five text heights, four tenths of a text height long, shortened to two tenths where the
// syllables stand close, and never left out; over a system break each system's piece has its own.
void TstSyllabics::hyphenLines_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("rotate");
    QTest::addColumn<QList<QRectF>>("rects");
    QTest::addColumn<QList<bool>>("breaks");
    QTest::addColumn<Box>("begin");
    QTest::addColumn<Box>("end");
    QTest::addColumn<QStringList>("lines");
    const QList<bool> none;
    QTest::newRow("one system")
        << true << false << rowsH << none << Box {0, {100, 50}, {30, 10}} << Box {0, {200, 50}, {20, 10}}
        << QStringList {"(146.5,57.5)-(150.5,57.5)", "(179.5,57.5)-(183.5,57.5)"};
    QTest::newRow("next measure, same system")
        << true << false << rowsH << none << Box {0, {100, 50}, {30, 10}} << Box {1, {200, 50}, {20, 10}}
        << QStringList {"(146.5,57.5)-(150.5,57.5)", "(179.5,57.5)-(183.5,57.5)"};
    QTest::newRow("too close")
        << true << false << rowsH << none << Box {0, {100, 50}, {30, 10}} << Box {0, {130, 50}, {20, 10}}
        << QStringList {"(129,57.5)-(131,57.5)"};
    QTest::newRow("over a break")
        << true << false << rowsH << QList<bool> {true} << Box {0, {150, 50}, {30, 10}}
        << Box {1, {60, 170}, {20, 10}}
        << QStringList {"(199,57.5)-(203,57.5)", "(37,174.7)-(41,174.7)"};
    QTest::newRow("over two breaks")
        << true << false << rowsH << QList<bool> {true, true} << Box {0, {150, 50}, {30, 10}}
        << Box {2, {60, 290}, {20, 10}}
        << QStringList {"(199,57.5)-(203,57.5)", "(37,294.7)-(41,294.7)", "(43,294.7)-(47,294.7)",
                        "(93,294.7)-(97,294.7)", "(143,294.7)-(147,294.7)", "(193,294.7)-(197,294.7)"};
    QTest::newRow("vertical, one system")
        << false << false << columnsV << none << Box {0, {50, 100}, {10, 30}} << Box {0, {50, 200}, {10, 20}}
        << QStringList {"(54.7,149.75)-(54.7,153.75)", "(54.7,181.25)-(54.7,185.25)"};
    QTest::newRow("vertical, turned lyrics")
        << false << true << columnsV << none << Box {0, {50, 100}, {30, 10}} << Box {0, {50, 200}, {20, 10}}
        << QStringList {"(42.5,149.5)-(42.5,153.5)", "(42.5,180.5)-(42.5,184.5)"};
    QTest::newRow("vertical, over a break")
        << false << false << columnsV << QList<bool> {true} << Box {0, {150, 150}, {10, 30}}
        << Box {1, {40, 60}, {10, 20}}
        << QStringList {"(154.7,201)-(154.7,205)", "(44.7,37.5)-(44.7,41.5)"};
    QTest::newRow("vertical, too close")
        << false << false << columnsV << none << Box {0, {50, 100}, {10, 30}} << Box {0, {50, 130}, {10, 20}}
        << QStringList {"(54.7,131.5)-(54.7,133.5)"};
}

void TstSyllabics::hyphenLines()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, rotate);
    QFETCH(QList<QRectF>, rects);
    QFETCH(QList<bool>, breaks);
    QFETCH(Box, begin);
    QFETCH(Box, end);
    QFETCH(QStringList, lines);
    auto score = scoreOf(horizontal, rects, breaks);
    score->page->rotateLyrics = rotate;
    Syllabics syllabics(score.get(), score->parts[0], 0);
    Lyrics *first = lyricOf(score.get(), 1, 1, textBox(score.get(), begin.pos, begin.size));
    Lyrics *second = lyricOf(score.get(), 1, 3, textBox(score.get(), end.pos, end.size));
    // A turned lyric is drawn turned by a quarter; its box keeps its own axes.
    for (Lyrics *lyric : {first, second})
        lyric->item->setRotation(rotate && !horizontal ? 90 : 0);
    syllabics.lyricDrawn(score->measures[begin.measure], first);
    QVERIFY(syllabics.isOpen(1));
    QVERIFY(drawnLines(score.get()).isEmpty());
    syllabics.lyricDrawn(score->measures[end.measure], second);
    QVERIFY(!syllabics.isOpen(1));
    QCOMPARE(drawnLines(score.get()), sorted(lines));
}

void TstSyllabics::middleClosesAndOpens()
{
    auto score = scoreOf(true, rowsH, {});
    Syllabics syllabics(score.get(), score->parts[0], 0);
    Measure *m = score->measures[0];
    syllabics.lyricDrawn(m, lyricOf(score.get(), 2, 1, textBox(score.get(), {100, 50}, {30, 10})));
    syllabics.lyricDrawn(m, lyricOf(score.get(), 2, 2, textBox(score.get(), {200, 50}, {30, 10})));
    QVERIFY(syllabics.isOpen(2));
    syllabics.lyricDrawn(m, lyricOf(score.get(), 2, 3, textBox(score.get(), {300, 50}, {20, 10})));
    QVERIFY(!syllabics.isOpen(2));
    QCOMPARE(drawnLines(score.get()), sorted({"(146.5,57.5)-(150.5,57.5)", "(179.5,57.5)-(183.5,57.5)", "(246.5,57.5)-(250.5,57.5)",
                                                 "(279.5,57.5)-(283.5,57.5)"}));
    // A single syllable opens and closes nothing.
    syllabics.lyricDrawn(m, lyricOf(score.get(), 2, 0, textBox(score.get(), {400, 50}, {20, 10})));
    QVERIFY(!syllabics.isOpen(2));
}

void TstSyllabics::wordClosedByAnySyllable_data()
{
    QTest::addColumn<int>("syllabic");
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("single") << 0 << false;
    QTest::newRow("begin") << 1 << true;
    QTest::newRow("middle") << 2 << true;
    QTest::newRow("end") << 3 << false;
}

// A word's hyphen reaches the next syllable of its line however that one is marked (files mark
// a word's last syllable single, or begin a word twice); the next one opens a line when its word
// goes on.
void TstSyllabics::wordClosedByAnySyllable()
{
    QFETCH(int, syllabic);
    QFETCH(bool, goesOn);
    auto score = scoreOf(true, rowsH, {});
    Syllabics syllabics(score.get(), score->parts[0], 0);
    Measure *m = score->measures[0];
    syllabics.lyricDrawn(m, lyricOf(score.get(), 1, 1, textBox(score.get(), {100, 50}, {30, 10})));
    syllabics.lyricDrawn(m, lyricOf(score.get(), 1, syllabic, textBox(score.get(), {200, 50}, {20, 10})));
    QCOMPARE(syllabics.isOpen(1), goesOn);
    QCOMPARE(drawnLines(score.get()), sorted({"(146.5,57.5)-(150.5,57.5)", "(179.5,57.5)-(183.5,57.5)"}));
}

void TstSyllabics::pairedByLine_data()
{
    QTest::addColumn<int>("beginNumber");
    QTest::addColumn<int>("beginLine");
    QTest::addColumn<int>("endNumber");
    QTest::addColumn<int>("endLine");
    QTest::addColumn<bool>("joined");
    QTest::newRow("same number and line") << 1 << 1 << 1 << 1 << true;
    QTest::newRow("same number, another line") << 1 << 1 << 1 << 2 << false;
    QTest::newRow("another number, same line") << 1 << 3 << 2 << 3 << true;
    QTest::newRow("numbers in words, same line") << 0 << 17 << 0 << 17 << true;
}

// A hyphen and a held line join the syllables of one layout line, whatever the file numbers
// them: a syllable of another line neither ends nor takes over the line.
void TstSyllabics::pairedByLine()
{
    QFETCH(int, beginNumber);
    QFETCH(int, beginLine);
    QFETCH(int, endNumber);
    QFETCH(int, endLine);
    QFETCH(bool, joined);
    for (const bool held : {false, true}) {
        auto score = scoreOf(true, rowsH, {});
        Syllabics syllabics(score.get(), score->parts[0], 0);
        Measure *m = score->measures[0];
        Lyrics *begin = lyricOf(score.get(), beginLine, 1, textBox(score.get(), {100, 50}, {30, 10}), beginNumber);
        Lyrics *end = lyricOf(score.get(), endLine, 3, textBox(score.get(), {200, 50}, {30, 10}), endNumber);
        if (held) {
            syllabics.syllabicNoteBegin(m, begin);
            syllabics.syllabicNoteEnd(m, end->line, end->item);
        } else {
            syllabics.lyricDrawn(m, begin);
            syllabics.lyricDrawn(m, end);
        }
        QCOMPARE(syllabics.isOpen(beginLine), !joined);
        // Hyphens, or one held line.
        const QStringList drawn = held ? QStringList {"(132,57.5)-(198,57.5)"}
                                       : QStringList {"(146.5,57.5)-(150.5,57.5)", "(179.5,57.5)-(183.5,57.5)"};
        QCOMPARE(drawnLines(score.get()), joined ? drawn : QStringList());
    }
}

// A slot opened in one build draws nothing in the next; a lyric this build did not draw opens
// no line either.
void TstSyllabics::nothingFromAnEarlierBuild()
{
    auto score = scoreOf(true, rowsH, {});
    Syllabics syllabics(score.get(), score->parts[0], 0);
    Measure *m = score->measures[0];
    syllabics.syllabicBegin(m, lyricOf(score.get(), 1, 1, textBox(score.get(), {100, 50}, {30, 10})));
    syllabics.syllabicNoteBegin(m, lyricOf(score.get(), 2, 1, textBox(score.get(), {100, 80}, {30, 10})));
    syllabics.reset();
    QVERIFY(!syllabics.isOpen(1) && !syllabics.isOpen(2));
    syllabics.syllabicEnd(m, lyricOf(score.get(), 1, 3, textBox(score.get(), {200, 50}, {30, 10})));
    syllabics.syllabicLastNoteEnd(m, nullptr);
    QVERIFY(drawnLines(score.get()).isEmpty());

    syllabics.syllabicBegin(m, lyricOf(score.get(), 1, 1, nullptr));
    syllabics.syllabicEnd(m, lyricOf(score.get(), 1, 3, textBox(score.get(), {200, 50}, {30, 10})));
    syllabics.syllabicNoteBegin(m, lyricOf(score.get(), 3, 1, nullptr));
    syllabics.syllabicLastNoteEnd(m, nullptr);
    QVERIFY(drawnLines(score.get()).isEmpty());
    QVERIFY(!syllabics.isOpen(3));
}

void TstSyllabics::startMeasureGone()
{
    auto score = scoreOf(true, rowsH, {});
    Syllabics syllabics(score.get(), score->parts[0], 0);
    Measure *gone = score->measures[0];
    syllabics.syllabicBegin(gone, lyricOf(score.get(), 1, 1, textBox(score.get(), {100, 50}, {30, 10})));
    score->measures.removeFirst();
    syllabics.syllabicEnd(score->measures[0], lyricOf(score.get(), 1, 3, textBox(score.get(), {200, 50}, {30, 10})));
    syllabics.syllabicNoteBegin(gone, lyricOf(score.get(), 1, 1, textBox(score.get(), {100, 50}, {30, 10})));
    syllabics.syllabicLastNoteEnd(score->measures[0], nullptr);
    QVERIFY(drawnLines(score.get()).isEmpty());
    delete gone;
}

namespace {

// What a note of the note-line test carries.
struct NoteSpec
{
    QPointF lyric; // no lyric when negative
    bool rest = false;
    bool breath = false;
    int tie = 0;
    bool grace = false;
    // A lyric the build did not draw: a chord's syllable repeated on its other notes.
    bool drawn = true;
};

} // namespace

void TstSyllabics::noteLines_data()
{
    QTest::addColumn<QList<NoteSpec>>("notes");
    QTest::addColumn<QStringList>("lines");
    const QPointF none(-1, -1);
    QTest::newRow("ended by the next lyric")
        << QList<NoteSpec> {{{100, 50}}, {none}, {{300, 50}}}
        << QStringList {"(132,57.5)-(298,57.5)"};
    QTest::newRow("each lyric ends the one before")
        << QList<NoteSpec> {{{100, 50}}, {{200, 50}}, {{300, 50}}}
        << QStringList {"(132,57.5)-(198,57.5)", "(232,57.5)-(298,57.5)"};
    // The stop note of a tie holds the line on; its own lyric opens the next one.
    QTest::newRow("not by a tie stop")
        << QList<NoteSpec> {{{100, 50}}, {{200, 50}, false, false, 2}, {{300, 50}}}
        << QStringList {"(232,57.5)-(298,57.5)"};
    QTest::newRow("not by a tie stop and start")
        << QList<NoteSpec> {{{100, 50}}, {{200, 50}, false, false, 3}, {{300, 50}}}
        << QStringList {"(232,57.5)-(298,57.5)"};
    QTest::newRow("by a tie start")
        << QList<NoteSpec> {{{100, 50}}, {{200, 50}, false, false, 1}, {{300, 50}}}
        << QStringList {"(132,57.5)-(198,57.5)", "(232,57.5)-(298,57.5)"};
    QTest::newRow("ended by a rest")
        << QList<NoteSpec> {{{100, 50}}, {none}, {none, true}}
        << QStringList {"(132,57.5)-(258,57.5)"};
    QTest::newRow("ended by a breath mark")
        << QList<NoteSpec> {{{100, 50}}, {none, false, true}}
        << QStringList {"(132,57.5)-(198,57.5)"};
    QTest::newRow("a grace note's lyric opens nothing")
        << QList<NoteSpec> {{{100, 50}, false, false, 0, true}, {{300, 50}}}
        << QStringList();
    QTest::newRow("a lyric not drawn neither ends nor opens")
        << QList<NoteSpec> {{{100, 50}}, {{200, 50}, false, false, 0, false, false}, {{300, 50}}}
        << QStringList {"(132,57.5)-(298,57.5)"};
}

// Note lines through the scene build's calls, on a voice whose notes carry 10-unit glyph items:
// note n's glyph stands at 100 × n + 60 along, and a breath mark after it at 100 × (n + 1).
void TstSyllabics::noteLines()
{
    QFETCH(QList<NoteSpec>, notes);
    QFETCH(QStringList, lines);
    auto score = scoreOf(true, rowsH, {});
    Measure *m = score->measures[0];
    Voice *voice = voiceOf(m, 0, 0);
    Syllabics syllabics(score.get(), score->parts[0], 0);
    for (int n = 0; n < notes.size(); ++n) {
        const NoteSpec &spec = notes[n];
        auto *note = new Note;
        note->rest = spec.rest;
        note->breath = spec.breath;
        note->tie = spec.tie;
        note->grace = spec.grace;
        voice->notes.append(note);
        const double at = 100.0 * (n + 1);
        AlignItem *glyph = appendItem(voice->alignItems, AlignTime, at, 10);
        glyph->item = textBox(score.get(), {at - 40, 50}, {10, 10});
        note->firstNoteItem = note->topNoteItem = note->mainNoteItem = int(voice->alignItems.size()) - 1;
        AlignItem *after = appendItem(voice->alignItems, AlignTime, at + 10, 10);
        after->item = textBox(score.get(), {at + 100, 50}, {10, 10});
        if (spec.breath)
            after->item->setPos(at, 50);
        if (spec.lyric.x() >= 0) {
            auto *lyric = new Lyrics(QStringLiteral("la"));
            lyric->number = 1;
            lyric->item = spec.drawn ? textBox(score.get(), spec.lyric, {30, 10}) : nullptr;
            note->lyrics.append(lyric);
        }
    }
    // Only lines count: the boxes stand in for text and glyphs.
    for (Note *note : std::as_const(voice->notes))
        syllabics.noteLines(m, note, false);
    QCOMPARE(drawnLines(score.get()), sorted(lines));
}

void TstSyllabics::linesToTheScoreEnd_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QList<bool>>("breaks");
    QTest::addColumn<Box>("begin");
    QTest::addColumn<int>("endMeasure");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("one system")
        << true << QList<bool>() << Box {0, {150, 50}, {30, 10}} << 0
        << QStringList {"(186,54.7)-(210,54.7)"};
    // After a break the line keeps its distance from the measure's top edge.
    QTest::newRow("over a break")
        << true << QList<bool> {true} << Box {0, {150, 50}, {30, 10}} << 1
        << QStringList {"(186,54.7)-(220,54.7)", "(20,174.7)-(210,174.7)"};
    QTest::newRow("vertical, one system")
        << false << QList<bool>() << Box {0, {150, 150}, {10, 30}} << 0
        << QStringList {"(154.7,186)-(154.7,210)"};
    QTest::newRow("vertical, over a break")
        << false << QList<bool> {true} << Box {0, {150, 150}, {10, 30}} << 1
        << QStringList {"(154.7,186)-(154.7,220)", "(54.7,20)-(54.7,210)"};
}

// At the score's last note every open line, hyphen or note line, runs to five trailing pads
// before the last measure's end.
void TstSyllabics::linesToTheScoreEnd()
{
    QFETCH(bool, horizontal);
    QFETCH(QList<bool>, breaks);
    QFETCH(Box, begin);
    QFETCH(int, endMeasure);
    QFETCH(QStringList, lines);
    auto score = scoreOf(horizontal, horizontal ? rowsH : columnsV, breaks);
    Syllabics syllabics(score.get(), score->parts[0], 0);
    syllabics.syllabicNoteBegin(score->measures[begin.measure],
                                lyricOf(score.get(), 1, 0, textBox(score.get(), begin.pos, begin.size)));
    auto *last = new Note;
    syllabics.noteLines(score->measures[endMeasure], last, true);
    delete last;
    QVERIFY(!syllabics.isOpen(1));
    QCOMPARE(drawnLines(score.get()), sorted(lines));
}

// A note line whose end has no item stays open; a later slot of an "end all" stays open too.
void TstSyllabics::noteEndWithoutItems()
{
    auto score = scoreOf(true, rowsH, {});
    Syllabics syllabics(score.get(), score->parts[0], 0);
    Measure *m = score->measures[0];
    syllabics.syllabicNoteBegin(m, lyricOf(score.get(), 1, 0, textBox(score.get(), {100, 50}, {30, 10})));
    syllabics.syllabicNoteBegin(m, lyricOf(score.get(), 2, 0, textBox(score.get(), {100, 80}, {30, 10})));
    syllabics.syllabicBegin(m, lyricOf(score.get(), 3, 1, textBox(score.get(), {100, 110}, {30, 10})));
    syllabics.syllabicNoteEnd(m, 1, nullptr);
    syllabics.syllabicNoteEndAll(m, nullptr);
    QVERIFY(syllabics.isOpen(1) && syllabics.isOpen(2));
    // A hyphen line is no note line: a note end leaves it.
    syllabics.syllabicNoteEnd(m, 3, textBox(score.get(), {300, 110}, {30, 10}));
    QVERIFY(syllabics.isOpen(3));
    syllabics.syllabicNoteEnd(m, 40, textBox(score.get(), {300, 110}, {30, 10}));
    syllabics.syllabicNoteEnd(m, 0, textBox(score.get(), {300, 110}, {30, 10}));
    QVERIFY(drawnLines(score.get()).isEmpty());
    syllabics.syllabicNoteEndAll(m, textBox(score.get(), {300, 50}, {20, 10}));
    QVERIFY(!syllabics.isOpen(1) && !syllabics.isOpen(2) && syllabics.isOpen(3));
    QCOMPARE(drawnLines(score.get()).size(), 2);
}

QTEST_MAIN(TstSyllabics)
#include "tst_syllabics.moc"
