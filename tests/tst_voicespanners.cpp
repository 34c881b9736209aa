// The spanner passes of the scene build: ties, glissandi, tuplets, slurs, wavy lines and long
// repeats handed to the part's drawers, checked on what a whole regeneration of a fixture puts
// into the scene, in both writing directions.

#include "layout/aligner.h"
#include "model/measure.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "model/voice.h"
#include "scene/glyphitem.h"
#include "scene/itemtags.h"
#include "scene/mypath.h"
#include "scene/pagerender.h"
#include "scene/scene.h"
#include "score.h"
#include "testsupport.h"

#include <QDomDocument>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

class TestVoiceSpanners : public QObject
{
    Q_OBJECT
private slots:
    void tieArcsByStyle_data();
    void tieArcsByStyle();
    void tieOverALineBreak_data();
    void tieOverALineBreak();
    void tieStopPlaces_data();
    void tieStopPlaces();
    void tieSideAndOffset_data();
    void tieSideAndOffset();
    void tieHiddenInLongRepeat_data();
    void tieHiddenInLongRepeat();
    void tiesPairedInTheirVoice_data();
    void tiesPairedInTheirVoice();
    void nestedTuplets_data();
    void nestedTuplets();
    void nestedTupletNumbersInStaff_data();
    void nestedTupletNumbersInStaff();
    void noTupletsUnderAWholeVoiceRepeat_data();
    void noTupletsUnderAWholeVoiceRepeat();
    void tupletStopInTheNextMeasure_data();
    void tupletStopInTheNextMeasure();
    void slurs_data();
    void slurs();
    void oneNoteWavyLineAndLongRepeat_data();
    void oneNoteWavyLineAndLongRepeat();
    void inhibitedLongRepeat_data();
    void inhibitedLongRepeat();
    void glissandoBeforeSlide_data();
    void glissandoBeforeSlide();
    void glissandoChain_data();
    void glissandoChain();
    void exportedPages_data();
    void exportedPages();

private:
    ScriptedPrompter prompter;
};

namespace {

using Change = std::function<void(Score &)>;

void addDirections()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

// Reads a fixture, lets `change` adjust the model and regenerates the whole score.
void build(Score &score, const QString &name, bool horizontal, const Change &change = {})
{
    score.setXml(name, readTextFile(testDataPath(name)));
    score.parseScoreXml(false, false);
    QVERIFY2(!score.readFailed(), qPrintable(score.readError));
    score.page->scoreHorizontalQ = horizontal;
    score.creditDate = QDate(2026, 1, 2);
    if (change)
        change(score);
    score.generateScore();
}

Note *noteAt(const Score &score, int measure, int voice, int note)
{
    return score.measures[measure]->voice(0, voice)->notes[note];
}

// A filled, untagged path: a tie arc (the only such paths of the fixtures).
QList<QGraphicsPathItem *> arcs(const Score &score)
{
    QList<QGraphicsPathItem *> found;
    for (QGraphicsItem *item : score.scene->items(Qt::AscendingOrder)) {
        auto *path = dynamic_cast<QGraphicsPathItem *>(item);
        if (path && !dynamic_cast<MyPath *>(item) && !itemTag(path, KeyItemType).isValid()
            && path->brush().style() == Qt::SolidPattern)
            found.append(path);
    }
    return found;
}

// Along-time spans of the arcs, scene units, sorted.
QList<QPair<double, double>> arcSpans(const Score &score)
{
    const Flow flow = score.page->flow();
    QList<QPair<double, double>> spans;
    for (const QGraphicsPathItem *arc : arcs(score)) {
        const QRectF r = arc->sceneBoundingRect();
        spans.append({flow.start(r), flow.end(r)});
    }
    std::sort(spans.begin(), spans.end());
    return spans;
}

QList<FontGlyphItem *> glyphsNamed(const Score &score, const QRegularExpression &name)
{
    QList<FontGlyphItem *> found;
    for (QGraphicsItem *item : score.scene->items(Qt::AscendingOrder)) {
        auto *svg = dynamic_cast<FontGlyphItem *>(item);
        if (svg && name.match(svg->elementId()).hasMatch())
            found.append(svg);
    }
    return found;
}

// The along place where the tie pass stops a traditional tie at a note: a tenth into its first
// glyph, or at its very start (`into` 0).
double stopAlong(const Score &score, int measure, int voice, int note, double into)
{
    const Measure *m = score.measures[measure];
    const int top = noteAt(score, measure, voice, note)->topNoteItem;
    const double extent = score.page->flow().along(m->getItemSize(0, voice, top));
    return (m->getFinalLocation(0, voice, top) + into * extent) * score.page->pixelPerMillimeter;
}

// The drawn shapes of a score's pages written to SVG.
int svgPaths(Score &score)
{
    QTemporaryDir dir;
    int paths = 0;
    for (const QString &svg : renderPagesToSvg(score, dir.path(), QStringLiteral("page"))) {
        QFile file(svg);
        QDomDocument document;
        if (file.open(QIODevice::ReadOnly) && document.setContent(&file))
            paths += int(document.elementsByTagName(QStringLiteral("path")).size());
    }
    return paths;
}

// Every tie, slur and tuplet mark of a note taken away.
void withoutSpanners(Score &score)
{
    for (Measure *measure : std::as_const(score.measures)) {
        for (int v = 0; v < MaxVoices; ++v) {
            const Voice *voice = measure->voice(0, v);
            for (Note *note : voice ? voice->notes : QList<Note *>()) {
                note->tie = 0;
                note->slur.fill(0);
                note->tuplet.fill(0);
            }
        }
    }
}

bool near(double a, double b)
{
    return qAbs(a - b) < 1e-3;
}

} // namespace

void TestVoiceSpanners::tieArcsByStyle_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("stopBar");
    QTest::addColumn<int>("count");
    // Four ties in one line, a tie over the line end (two arcs) and a tied chord: the chord's
    // base note alone in the traditional notations, each of its notes in staff notation.
    const QList<std::tuple<const char *, int, bool, int>> rows = {
        {"TozanTrad", TozanTrad, true, 6},       {"KinkoTrad", KinkoTrad, true, 6},
        {"SangenYamada", SangenYamada, true, 6}, {"ShamisenBunka", ShamisenBunka, true, 6},
        {"StaffNotation", StaffNotation, true, 7}, {"KinkoSimple, stop bar", KinkoSimple, true, 0},
        {"KinkoSimple", KinkoSimple, false, 6},  {"Fue, stop bar", Fue, true, 0},
        {"Traverso, stop bar", Traverso, true, 0}, {"KotoIkuta", KotoIkuta, false, 0},
        {"SangenIkuta", SangenIkuta, false, 0},
    };
    for (const bool h : {true, false}) {
        for (const auto &[name, style, stopBar, count] : rows)
            QTest::addRow("%s: %s", h ? "horizontal" : "vertical", name) << h << style << stopBar << count;
    }
}

void TestVoiceSpanners::tieArcsByStyle()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    QFETCH(bool, stopBar);
    QFETCH(int, count);
    Score score(QStringLiteral("5.0.8"), 0, false);
    build(score, QStringLiteral("ties.xml"), horizontal, [&](Score &s) {
        s.parts[0]->notationstyle = NotationStyle(style);
        s.parts[0]->noteFontName = Part::noteFontNames(Part::noteFontFolder(style)).value(0);
        s.style->tieStopBar = stopBar;
    });
    QCOMPARE(arcs(score).size(), count);
}

void TestVoiceSpanners::tieOverALineBreak_data()
{
    addDirections();
}

// The tie from the last note of the first line: its first arc ends at the edge of the measure
// it starts in, the second begins at the next line's start and ends at the stop note.
void TestVoiceSpanners::tieOverALineBreak()
{
    QFETCH(bool, horizontal);
    Score score(QStringLiteral("5.0.8"), 0, false);
    build(score, QStringLiteral("ties.xml"), horizontal);
    QVERIFY(score.measures[1]->lineBreak);
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    const double edge = flow.end(score.measures[1]->measureRect) * k;
    const double stop = stopAlong(score, 2, 0, 0, 0.1);
    const QList<QPair<double, double>> spans = arcSpans(score);
    QCOMPARE(spans.size(), 6);
    const double lineStart = flow.start(score.measures[2]->measureRect) * k;
    int first = 0;
    int second = 0;
    for (const auto &[from, to] : spans) {
        first += near(to, edge) ? 1 : 0;
        second += near(from, lineStart) && near(to, stop) ? 1 : 0;
    }
    QCOMPARE(first, 1);
    QCOMPARE(second, 1);
}

void TestVoiceSpanners::tieStopPlaces_data()
{
    addDirections();
}

// A tie stops a tenth into the stop note's glyph; in vertical writing a note that also starts
// the next tie takes the stop at its very start. A chain of three notes gives two arcs, one of
// them over the bar line within the line.
void TestVoiceSpanners::tieStopPlaces()
{
    QFETCH(bool, horizontal);
    Score score(QStringLiteral("5.0.8"), 0, false);
    build(score, QStringLiteral("ties.xml"), horizontal);
    const QList<QPair<double, double>> spans = arcSpans(score);
    const auto endsAt = [&](double along) {
        return std::any_of(spans.begin(), spans.end(), [&](const auto &span) { return near(span.second, along); });
    };
    QVERIFY(endsAt(stopAlong(score, 0, 0, 1, 0.1)));
    QVERIFY(endsAt(stopAlong(score, 0, 0, 3, horizontal ? 0.1 : 0.0)));
    QVERIFY(endsAt(stopAlong(score, 1, 0, 0, 0.1)));
    QVERIFY(!endsAt(stopAlong(score, 0, 0, 3, horizontal ? 0.0 : 0.1)));
}

void TestVoiceSpanners::tieSideAndOffset_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("rightBottom");
    for (const bool h : {true, false}) {
        for (const bool rb : {true, false})
            QTest::addRow("%s, %s", h ? "horizontal" : "vertical", rb ? "right or bottom" : "left or top")
                << h << rb;
    }
}

// The style's tie offset moves the arcs away from the notes on the side the style names.
void TestVoiceSpanners::tieSideAndOffset()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, rightBottom);
    QList<double> across;
    for (const double offset : {0.0, 0.5}) {
        Score score(QStringLiteral("5.0.8"), 0, false);
        build(score, QStringLiteral("ties.xml"), horizontal, [&](Score &s) {
            s.style->tieRightBottom = rightBottom;
            s.style->tieOffset = offset;
        });
        const QRectF first = arcs(score).first()->sceneBoundingRect();
        across.append(score.page->flow().across(first.center()));
    }
    const double fs = 5.0 * 4.72381;
    const double sign = rightBottom ? 1.0 : -1.0;
    QVERIFY2(near(across[1] - across[0], sign * 0.5 * fs), qPrintable(QString::number(across[1] - across[0])));
}

void TestVoiceSpanners::tieHiddenInLongRepeat_data()
{
    addDirections();
}

// A stop note hidden under a long repeat still closes its tie, with an arc not shown.
void TestVoiceSpanners::tieHiddenInLongRepeat()
{
    QFETCH(bool, horizontal);
    Score score(QStringLiteral("5.0.8"), 0, false);
    build(score, QStringLiteral("ties.xml"), horizontal, [](Score &s) {
        s.measures[0]->voice(0, 0)->notes[1]->longRepeat = 1;
    });
    QVERIFY(noteAt(score, 0, 0, 1)->inLongRepeat);
    const QList<QGraphicsPathItem *> drawn = arcs(score);
    QCOMPARE(drawn.size(), 6);
    const int hidden = int(std::count_if(drawn.begin(), drawn.end(), [](const QGraphicsItem *a) { return !a->isVisible(); }));
    QCOMPARE(hidden, 1);
}

void TestVoiceSpanners::tiesPairedInTheirVoice_data()
{
    addDirections();
}

// Two voices tie the same pitch: voice 2 from the first measure into the second, voice 1 within
// the second. Each stop takes its own voice's tie.
void TestVoiceSpanners::tiesPairedInTheirVoice()
{
    QFETCH(bool, horizontal);
    Score score(QStringLiteral("5.0.8"), 0, false);
    build(score, QStringLiteral("unison-ties.xml"), horizontal);
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    const double secondStart = flow.start(score.measures[1]->measureRect) * k;
    const QList<QPair<double, double>> spans = arcSpans(score);
    QCOMPARE(spans.size(), 2);
    // Voice 2's arc starts in the first measure and ends at its own stop at the second's start.
    QVERIFY(spans[0].first < secondStart);
    QVERIFY(near(spans[0].second, stopAlong(score, 1, 1, 0, 0.1)));
    // Voice 1's arc lies in the second measure, to its second note.
    QVERIFY(spans[1].first > secondStart);
    QVERIFY(near(spans[1].second, stopAlong(score, 1, 0, 1, 0.1)));
}

void TestVoiceSpanners::nestedTuplets_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("rightBottom");
    for (const bool h : {true, false}) {
        for (const bool rb : {true, false})
            QTest::addRow("%s, %s", h ? "horizontal" : "vertical", rb ? "right or bottom" : "left or top")
                << h << rb;
    }
}

// Tuplets 1, 2 and 3 over the same notes stand 0.3 note sizes apart, level 1 (number 1) on the
// style's side, in the reverse order on the other side.
void TestVoiceSpanners::nestedTuplets()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, rightBottom);
    Score score(QStringLiteral("5.0.8"), 0, false);
    build(score, QStringLiteral("spanners.xml"), horizontal, [&](Score &s) {
        s.style->tupletRightBottom = rightBottom;
        s.style->tupletOffset = 0.0;
    });
    const Flow flow = score.page->flow();
    const QString name = horizontal ? (rightBottom ? "TupletBottom" : "TupletTop")
                                    : (rightBottom ? "TupletRight" : "TupletLeft");
    const QList<FontGlyphItem *> brackets = glyphsNamed(score, QRegularExpression(QStringLiteral("^Tuplet")));
    QCOMPARE(brackets.size(), 3);
    for (const FontGlyphItem *bracket : brackets)
        QCOMPARE(bracket->elementId(), name);
    // Brackets in the order drawn: levels 0, 1, 2.
    const double k = score.page->pixelPerMillimeter;
    const double fs = score.parts[0]->noteFontSize;
    // Each level shows its own number (3 from the time modification, 5 and 7 given), beside
    // its own bracket.
    for (const auto &[level, number] : {std::pair(0, 3), std::pair(1, 5), std::pair(2, 7)}) {
        const QList<FontGlyphItem *> numbers =
            glyphsNamed(score, QRegularExpression(QStringLiteral("^Tup%1$").arg(number)));
        QCOMPARE(numbers.size(), 1);
        const double across = flow.across(numbers[0]->pos());
        for (int other = 0; other < 3; ++other) {
            if (other != level)
                QVERIFY(qAbs(across - flow.across(brackets[level]->pos()))
                        < qAbs(across - flow.across(brackets[other]->pos())));
        }
    }
    const double sign = rightBottom ? 1.0 : -1.0;
    const double a0 = flow.across(brackets[0]->pos());
    const double a1 = flow.across(brackets[1]->pos());
    const double a2 = flow.across(brackets[2]->pos());
    // A bracket stands at the nearer of its start and stop places across: the start's, which
    // the stop's lift in horizontal writing never passes. With the style's side at the right or
    // bottom, level 0 lies furthest that way.
    const double step = -sign * 0.3 * fs * k;
    QVERIFY2(near(a1 - a0, step), qPrintable(QString::number((a1 - a0) / (fs * k))));
    QVERIFY2(near(a2 - a1, step), qPrintable(QString::number((a2 - a1) / (fs * k))));
}

void TestVoiceSpanners::nestedTupletNumbersInStaff_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("file");
    // By measure, the tuplet numbers from the staff outward.
    QTest::addColumn<QList<QList<int>>>("outward");
    for (const bool h : {true, false}) {
        const char *d = h ? "horizontal" : "vertical";
        QTest::addRow("three levels over the same notes, %s", d)
            << h << "spanners.xml" << QList<QList<int>> {{7, 5, 3}};
        // The second measure's quintuplet ends on the triplet's last note.
        QTest::addRow("a quintuplet inside a triplet, %s", d)
            << h << "tuplets-nested.xml" << QList<QList<int>> {{5, 3}, {5, 3}};
    }
}

// In staff notation too, each of the nested tuplets shows its own number, and a tuplet stands
// beyond the ones inside it (the lower level beyond where they cover the same notes), clear
// of their numbers.
void TestVoiceSpanners::nestedTupletNumbersInStaff()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, file);
    QFETCH(QList<QList<int>>, outward);
    Score score(QStringLiteral("5.0.8"), 0, false);
    build(score, file, horizontal, [](Score &s) {
        s.parts[0]->notationstyle = StaffNotation;
        s.parts[0]->noteFontName = Part::noteFontNames(Part::noteFontFolder(StaffNotation)).value(0);
    });
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    const QString suffix = horizontal ? QString() : QStringLiteral("_V");
    for (int m = 0; m < outward.size(); ++m) {
        const Measure *measure = score.measures[m];
        const double start = flow.start(measure->measureRect) * k;
        const double end = flow.end(measure->measureRect) * k;
        const double middle = measure->staffCenter(0, 0) * k;
        QList<QRectF> rects;
        for (const int number : outward[m]) {
            const QString name = QStringLiteral("^%1_Italic%2$").arg(number).arg(suffix);
            QList<QRectF> inMeasure;
            for (const FontGlyphItem *glyph : glyphsNamed(score, QRegularExpression(name))) {
                const QRectF r = glyph->sceneBoundingRect();
                if (flow.along(r.center()) > start && flow.along(r.center()) < end)
                    inMeasure.append(r);
            }
            QCOMPARE(inMeasure.size(), 1);
            rects.append(inMeasure[0]);
        }
        for (int i = 1; i < rects.size(); ++i) {
            QVERIFY2(!rects[i].intersects(rects[i - 1]), qPrintable(QStringLiteral("measure %1, number %2").arg(m).arg(i)));
            QVERIFY(qAbs(flow.across(rects[i].center()) - middle) > qAbs(flow.across(rects[i - 1].center()) - middle));
        }
    }
}

void TestVoiceSpanners::noTupletsUnderAWholeVoiceRepeat_data()
{
    addDirections();
}

void TestVoiceSpanners::noTupletsUnderAWholeVoiceRepeat()
{
    QFETCH(bool, horizontal);
    Score score(QStringLiteral("5.0.8"), 0, false);
    build(score, QStringLiteral("spanners.xml"), horizontal, [](Score &s) {
        s.measures[0]->voice(0, 0)->notes[0]->longRepeat = 4;
    });
    QVERIFY(glyphsNamed(score, QRegularExpression(QStringLiteral("^Tup"))).isEmpty());
}

void TestVoiceSpanners::tupletStopInTheNextMeasure_data()
{
    addDirections();
}

// A tuplet's stop in the measure after its start meets a tuplet object of its own measure that
// holds no start: no bracket, the other levels drawn as before.
void TestVoiceSpanners::tupletStopInTheNextMeasure()
{
    QFETCH(bool, horizontal);
    Score score(QStringLiteral("5.0.8"), 0, false);
    build(score, QStringLiteral("spanners.xml"), horizontal, [](Score &s) {
        s.measures[0]->voice(0, 0)->notes[2]->tuplet[0] = 0;
        s.measures[1]->voice(0, 0)->notes[0]->tuplet[0] = SpanStop;
    });
    QCOMPARE(glyphsNamed(score, QRegularExpression(QStringLiteral("^Tuplet"))).size(), 2);
}

void TestVoiceSpanners::slurs_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("slurOutput");
    for (const bool h : {true, false}) {
        QTest::addRow("%s", h ? "horizontal" : "vertical") << h << true;
        QTest::addRow("%s, slurs off", h ? "horizontal" : "vertical") << h << false;
    }
}

// Slur 2 inside slur 1 of voice 1, slur 1 of voice 2 at the same time, and a slur that stops
// and starts again on one note: four slurs, each selectable as its start notation.
void TestVoiceSpanners::slurs()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, slurOutput);
    Score score(QStringLiteral("5.0.8"), 0, false);
    build(score, QStringLiteral("spanners.xml"), horizontal, [&](Score &s) {
        s.parts[0]->slurOutput = slurOutput;
    });
    QList<QPair<int, int>> starts;
    for (QGraphicsItem *item : score.scene->items()) {
        if (!dynamic_cast<QGraphicsPathItem *>(item) || itemTag(item, KeyItemType).toInt() != ItemNotation)
            continue;
        int m = -1, p = -1, v = -1, n = -1, k = -1;
        Score::getItemDataNotation(item, &m, &p, &v, &n, &k);
        const Note *note = noteAt(score, m, v, n);
        bool isStart = false;
        for (int i = 0; i < MaxSlurs; ++i)
            isStart = isStart || note->slurStartNotation[i] == note->notations.value(k);
        if (isStart)
            starts.append({v * 100 + m * 10 + n, 0});
    }
    std::sort(starts.begin(), starts.end());
    if (!slurOutput) {
        QVERIFY(starts.isEmpty());
        return;
    }
    // Voice 1: slur 1 from note 0, slur 2 from note 1, slur 1 again from note 3; voice 2 from
    // its note 0.
    const QList<QPair<int, int>> expected = {{0, 0}, {1, 0}, {3, 0}, {100, 0}};
    QCOMPARE(starts, expected);
}

void TestVoiceSpanners::oneNoteWavyLineAndLongRepeat_data()
{
    addDirections();
}

// A wavy line that starts and stops on one note, and a long repeat of one note, are drawn at
// once at their note.
void TestVoiceSpanners::oneNoteWavyLineAndLongRepeat()
{
    QFETCH(bool, horizontal);
    Score score(QStringLiteral("5.0.8"), 0, false);
    build(score, QStringLiteral("spanners.xml"), horizontal);
    const Note *wavy = noteAt(score, 1, 0, 0);
    QVERIFY(wavy->waveLineNotation && wavy->waveLineNotation->item);
    QVERIFY(dynamic_cast<MyPath *>(wavy->waveLineNotation->item));
    const QList<FontGlyphItem *> marks = glyphsNamed(score, QRegularExpression(QStringLiteral("^LongRepeat")));
    QCOMPARE(marks.size(), 1);
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    const Note *repeated = noteAt(score, 1, 0, 1);
    QCOMPARE(repeated->longRepeatPosition, 3);
    const double start = flow.along(score.measures[1]->getItemFinalPosFrame(0, 0, repeated->topNoteItem)) * k;
    QVERIFY(near(flow.start(marks[0]->sceneBoundingRect()), start)
            || flow.start(marks[0]->sceneBoundingRect()) >= start);
    QVERIFY(flow.end(marks[0]->sceneBoundingRect()) <= flow.end(score.measures[1]->measureRect) * k + 1e-3);
}

void TestVoiceSpanners::inhibitedLongRepeat_data()
{
    addDirections();
}

// A run whose note is beamed to its neighbour stays visible and draws no mark.
void TestVoiceSpanners::inhibitedLongRepeat()
{
    QFETCH(bool, horizontal);
    Score score(QStringLiteral("5.0.8"), 0, false);
    build(score, QStringLiteral("spanners.xml"), horizontal, [](Score &s) {
        Note *note = s.measures[1]->voice(0, 0)->notes[1];
        note->beams[0] = BeamEnd;
        note->beams[1] = BeamNone;
    });
    QVERIFY(noteAt(score, 1, 0, 1)->longRepeatEdge);
    QVERIFY(glyphsNamed(score, QRegularExpression(QStringLiteral("^LongRepeat"))).isEmpty());
}

void TestVoiceSpanners::glissandoBeforeSlide_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("staff");
    for (const bool h : {true, false}) {
        QTest::addRow("%s, traditional", h ? "horizontal" : "vertical") << h << false;
        QTest::addRow("%s, staff notation", h ? "horizontal" : "vertical") << h << true;
    }
}

// A note that ends a glissando and a slide gets both lines, the glissando's first.
void TestVoiceSpanners::glissandoBeforeSlide()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, staff);
    const auto setUp = [&](bool slides) {
        return [=](Score &s) {
            if (staff) {
                s.parts[0]->notationstyle = StaffNotation;
                s.parts[0]->noteFontName = Part::noteFontNames(Part::noteFontFolder(StaffNotation)).value(0);
            }
            if (!slides) {
                for (Note *note : s.measures[1]->voice(0, 0)->notes)
                    note->gliss[1] = 0;
            }
        };
    };
    // The glissando is a wave; the slide is the straight line that only the slides bring.
    const auto straightLines = [](const Score &s) {
        QList<QPointF> found;
        for (const QGraphicsItem *item : s.scene->items(Qt::AscendingOrder)) {
            if (const auto *line = dynamic_cast<const QGraphicsLineItem *>(item))
                found.append(line->scenePos() + line->line().p2());
        }
        return found;
    };
    Score plain(QStringLiteral("5.0.8"), 0, false);
    build(plain, QStringLiteral("spanners.xml"), horizontal, setUp(false));
    const QList<QPointF> without = straightLines(plain);
    Score score(QStringLiteral("5.0.8"), 0, false);
    build(score, QStringLiteral("spanners.xml"), horizontal, setUp(true));
    int wave = -1;
    int slide = -1;
    const QList<QGraphicsItem *> items = score.scene->items(Qt::AscendingOrder);
    for (int i = 0; i < items.size(); ++i) {
        const QGraphicsItem *item = items[i];
        if (dynamic_cast<const MyPath *>(item) && !itemTag(item, KeyItemType).isValid() && wave < 0)
            wave = i;
        const auto *line = dynamic_cast<const QGraphicsLineItem *>(item);
        if (line && !without.contains(line->scenePos() + line->line().p2()) && slide < 0)
            slide = i;
    }
    QCOMPARE(straightLines(score).size(), without.size() + 1);
    QVERIFY(wave >= 0);
    QVERIFY(slide > wave);
}

void TestVoiceSpanners::glissandoChain_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("staff");
    for (const bool h : {true, false}) {
        QTest::addRow("%s, traditional", h ? "horizontal" : "vertical") << h << false;
        QTest::addRow("%s, staff notation", h ? "horizontal" : "vertical") << h << true;
    }
}

// A glissando that ends on the note starting the next one is drawn, whichever of the note's
// two glissando elements the file writes first: two waves in each measure.
void TestVoiceSpanners::glissandoChain()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, staff);
    Score score(QStringLiteral("5.0.8"), 0, false);
    build(score, QStringLiteral("glissando-chain.xml"), horizontal, [&](Score &s) {
        if (staff) {
            s.parts[0]->notationstyle = StaffNotation;
            s.parts[0]->noteFontName = Part::noteFontNames(Part::noteFontFolder(StaffNotation)).value(0);
        }
    });
    for (int m = 0; m < 2; ++m)
        QCOMPARE(noteAt(score, m, 0, 1)->gliss[0], int(SpanStopAndStart));
    const Flow flow = score.page->flow();
    QList<QRectF> waves;
    for (const QGraphicsItem *item : score.scene->items()) {
        if (dynamic_cast<const MyPath *>(item) && !itemTag(item, KeyItemType).isValid())
            waves.append(item->sceneBoundingRect());
    }
    QCOMPARE(waves.size(), 4);
    std::sort(waves.begin(), waves.end(), [&](const QRectF &a, const QRectF &b) { return flow.start(a) < flow.start(b); });
    // Each wave runs from its note's head to the next one's, the chain's second from the
    // middle note on.
    const auto headCentre = [&](int m, int n) {
        const Note *note = noteAt(score, m, 0, n);
        return flow.along(score.measures[m]->getItem(0, 0, note->topNoteItem)->sceneBoundingRect().center());
    };
    for (int w = 0; w < 4; ++w) {
        const int m = w / 2;
        const int from = w % 2;
        QVERIFY2(flow.start(waves[w]) > headCentre(m, from) && flow.end(waves[w]) < headCentre(m, from + 1),
                 qPrintable(QString::number(w)));
    }
}

void TestVoiceSpanners::exportedPages_data()
{
    addDirections();
}

// The pages written to SVG hold the lyric texts, tie arcs, slurs and tuplet brackets of the
// scene; the PDF has as many pages as the scene.
void TestVoiceSpanners::exportedPages()
{
    QFETCH(bool, horizontal);
    Score score(QStringLiteral("5.0.8"), 0, false);
    // Turned lyrics keep each text in one run of the page's text.
    build(score, QStringLiteral("lyrics-symbols.xml"), horizontal, [](Score &s) { s.page->rotateLyrics = true; });
    QTemporaryDir dir;
    const QStringList svgs = renderPagesToSvg(score, dir.path(), QStringLiteral("lyrics"));
    QCOMPARE(svgs.size(), pageCount(score));
    QStringList texts;
    for (const QString &svg : svgs) {
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QDomDocument document;
        QVERIFY(document.setContent(&file));
        const QDomNodeList nodes = document.elementsByTagName(QStringLiteral("text"));
        for (int i = 0; i < nodes.size(); ++i)
            texts.append(nodes.at(i).toElement().text().simplified());
    }
    for (const QString &lyric : {QStringLiteral("ka"), QStringLiteral("lo"), QStringLiteral("end")})
        QVERIFY2(texts.contains(lyric), qPrintable(lyric));

    // The arcs, slur pieces and tuplet marks of the scene are drawn shapes of the pages.
    for (const QString &name : {QStringLiteral("ties.xml"), QStringLiteral("spanners.xml")}) {
        Score full(QStringLiteral("5.0.8"), 0, false);
        build(full, name, horizontal);
        int marks = int(arcs(full).size() + glyphsNamed(full, QRegularExpression(QStringLiteral("^Tup"))).size());
        for (const QGraphicsItem *item : full.scene->items()) {
            if (dynamic_cast<const QGraphicsPathItem *>(item) && itemTag(item, KeyItemType).toInt() == ItemNotation
                && !dynamic_cast<const MyPath *>(item))
                ++marks;
        }
        QVERIFY(marks >= 6);
        Score bare(QStringLiteral("5.0.8"), 0, false);
        build(bare, name, horizontal, withoutSpanners);
        QVERIFY2(svgPaths(full) - svgPaths(bare) >= marks, qPrintable(name));
    }

    const QString pdf = dir.filePath(QStringLiteral("lyrics.pdf"));
    QVERIFY(renderPagesToPdf(score, pdf));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    QCOMPARE(int(QString::fromLatin1(file.readAll()).count(page)), pageCount(score));
}

QTEST_MAIN(TestVoiceSpanners)
#include "tst_voicespanners.moc"
