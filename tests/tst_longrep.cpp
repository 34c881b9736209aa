#include "model/style.h"
#include "modelbuilder.h"
#include "scene/glyphitem.h"
#include "scene/longrep.h"

#include <QTest>

#include <algorithm>
#include <tuple>

class TstLongRep : public QObject
{
    Q_OBJECT

private slots:
    void marks_data();
    void marks();
    void endWithoutBegin();
    void nothingFromAnEarlierBuild();
    void startMeasureGone();
    void runOfNotes_data();
    void runOfNotes();
};

namespace {

// A drawn piece: its glyph, where it begins and ends along time and its middle across, in
// millimetres.
struct Piece
{
    QString glyph;
    double from;
    double to;
    double across;
};

// Systems of measures given along and across (millimetres): system 1 holds measures 0 and 1
// (along 20–70 and 70–120, across 20–60); systems 2 and 3 hold measures 2 and 3 (along 20–120,
// across 80–120 and 140–180). The page's printable area begins 10 mm along.
std::unique_ptr<Score> systems(bool horizontal, QList<int> breaksAfter)
{
    auto score = newScore(horizontal);
    const Flow flow = score->page->flow();
    score->page->pageOrigin = QPointF(0, 0);
    score->page->pageArea = QRectF(10, 10, 190, 190);
    addPart(score.get());
    const QList<QRectF> rects = {flow.rect(20, 20, 50, 40), flow.rect(70, 20, 50, 40),
                                 flow.rect(20, 80, 100, 40), flow.rect(20, 140, 100, 40)};
    for (int m = 0; m < rects.size(); ++m) {
        Measure *measure = addMeasure(score.get());
        measure->measureRect = rects[m];
        measure->lineBreak = breaksAfter.contains(m);
    }
    return score;
}

QList<Piece> sorted(QList<Piece> list)
{
    std::sort(list.begin(), list.end(), [](const Piece &a, const Piece &b) {
        return std::tie(a.across, a.from, a.to) < std::tie(b.across, b.from, b.to);
    });
    return list;
}

QList<Piece> pieces(Score *score)
{
    const Flow flow = score->page->flow();
    const double k = score->page->pixelPerMillimeter;
    QList<Piece> found;
    for (QGraphicsItem *item : score->scene->items()) {
        auto *svg = dynamic_cast<FontGlyphItem *>(item);
        if (!svg)
            continue;
        const QRectF r = svg->sceneBoundingRect();
        found.append({svg->elementId(), flow.start(r) / k, flow.end(r) / k,
                      flow.across(r.center()) / k});
    }
    return sorted(found);
}

QString describe(const QList<Piece> &list)
{
    QStringList parts;
    for (const Piece &p : list)
        parts << QStringLiteral("%1 %2–%3 @%4").arg(p.glyph).arg(p.from, 0, 'f', 2).arg(p.to, 0, 'f', 2)
                     .arg(p.across, 0, 'f', 2);
    return parts.join(QStringLiteral("; "));
}

bool same(const QList<Piece> &a, const QList<Piece> &b)
{
    if (a.size() != b.size())
        return false;
    // A glyph's drawing may fall short of its frame by a hundredth of the note-font size.
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].glyph != b[i].glyph || qAbs(a[i].from - b[i].from) > 0.05 || qAbs(a[i].to - b[i].to) > 0.05
            || qAbs(a[i].across - b[i].across) > 0.05)
            return false;
    }
    return true;
}

QList<Piece> vertical(QList<Piece> list, bool horizontal)
{
    if (!horizontal)
        for (Piece &p : list)
            p.glyph += QStringLiteral("_V");
    return sorted(list);
}

} // namespace

void TstLongRep::marks_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("breaksAfter");
    QTest::addColumn<int>("endMeasure");
    QTest::addColumn<double>("endLoc");
    QTest::addColumn<QList<Piece>>("expected");
    // Begun in measure 0 at 30 mm along, 40 mm across.
    for (const bool h : {true, false}) {
        const char *d = h ? "horizontal" : "vertical";
        QTest::addRow("%s: one system", d)
            << h << int(LongRepeat1) << QList<int>() << 1 << 100.0
            << QList<Piece> {{"LongRepeat1", 30, 100, 40}};
        QTest::addRow("%s: over a break", d)
            << h << int(LongRepeat1) << QList<int> {1} << 2 << 60.0
            << QList<Piece> {{"LongRepeat1Head", 30, 120, 40}, {"LongRepeat1Tail", 10, 60, 100}};
        QTest::addRow("%s: over two breaks", d)
            << h << int(LongRepeat1) << QList<int> {1, 2} << 3 << 60.0
            << QList<Piece> {{"LongRepeat1Head", 30, 120, 40}, {"LongRepeat1Head", 10, 120, 160},
                             {"LongRepeat1Tail", 10, 60, 160}};
        QTest::addRow("%s: other marks keep their glyph over a break", d)
            << h << int(LongRepeatStepUp) << QList<int> {1} << 2 << 60.0
            << QList<Piece> {{"StepUp", 30, 120, 40}, {"StepUp", 10, 60, 100}};
        // Longer than the note-font size (5 mm): natural size, 0.7 of it before the middle.
        QTest::addRow("%s: simile over a long span", d)
            << h << int(LongRepeatSimile) << QList<int>() << 0 << 60.0
            << QList<Piece> {{"Simile", 41.5, 46.5, 40}};
    }
    QTest::addRow("horizontal: simile over a short span")
        << true << int(LongRepeatSimile) << QList<int>() << 0 << 33.0
        << QList<Piece> {{"Simile", 30, 33, 40}};
    QTest::addRow("vertical: simile over a short span")
        << false << int(LongRepeatSimile) << QList<int>() << 0 << 33.0
        << QList<Piece> {{"Simile", 28, 33, 40}};
}

void TstLongRep::marks()
{
    QFETCH(bool, horizontal);
    QFETCH(int, type);
    QFETCH(QList<int>, breaksAfter);
    QFETCH(int, endMeasure);
    QFETCH(double, endLoc);
    QFETCH(QList<Piece>, expected);
    auto score = systems(horizontal, breaksAfter);
    LongRep mark(score.get(), score->parts[0]);
    Note note;
    mark.longRepBegin(score->measures[0], &note, 40, 30, LongRepeatType(type));
    QVERIFY(pieces(score.get()).isEmpty());
    const double endCross = score->page->flow().across(score->measures[endMeasure]->measureRect.center());
    mark.longRepEnd(score->measures[endMeasure], endCross, endLoc);
    QVERIFY(!mark.open);
    const QList<Piece> drawn = pieces(score.get());
    QVERIFY2(same(drawn, vertical(expected, horizontal)), qPrintable(describe(drawn)));
    // A second end draws nothing more.
    mark.longRepEnd(score->measures[endMeasure], endCross, endLoc);
    QCOMPARE(pieces(score.get()).size(), drawn.size());
}

void TstLongRep::endWithoutBegin()
{
    auto score = systems(true, {});
    LongRep mark(score.get(), score->parts[0]);
    mark.longRepEnd(score->measures[0], 40, 60);
    QVERIFY(pieces(score.get()).isEmpty());
}

void TstLongRep::nothingFromAnEarlierBuild()
{
    auto score = systems(true, {});
    LongRep mark(score.get(), score->parts[0]);
    Note note;
    mark.longRepBegin(score->measures[0], &note, 40, 30, LongRepeat1);
    mark.reset();
    QVERIFY(!mark.open && !mark.startMeasure && !mark.startNote);
    mark.longRepEnd(score->measures[1], 40, 60);
    QVERIFY(pieces(score.get()).isEmpty());
}

// A start measure gone from the score's list draws nothing (no index before the list).
void TstLongRep::startMeasureGone()
{
    auto score = systems(true, {});
    LongRep mark(score.get(), score->parts[0]);
    Note note;
    Measure *gone = score->measures.takeFirst();
    mark.longRepBegin(gone, &note, 40, 30, LongRepeat1);
    mark.longRepEnd(score->measures[0], 40, 60);
    // An end measure before the start draws nothing either.
    mark.longRepBegin(score->measures[2], &note, 40, 30, LongRepeat1);
    mark.longRepEnd(score->measures[0], 40, 60);
    QVERIFY(pieces(score.get()).isEmpty());
    delete gone;
}

void TstLongRep::runOfNotes_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<bool>("inhibited");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("end");
    // The measure ends at 70 mm; in vertical writing a run that ends the measure stops a fifth
    // of its last glyph (4 mm) short of it.
    for (const bool h : {true, false}) {
        const char *d = h ? "horizontal" : "vertical";
        const double measureEnd = h ? 70.0 : 69.2;
        QTest::addRow("%s: first to last", d) << h << QList<int> {1, 0, 2} << false << 1 << measureEnd;
        QTest::addRow("%s: a note after the run", d) << h << QList<int> {1, 0, 2, 0} << false << 1 << 53.0;
        QTest::addRow("%s: a run of one note", d) << h << QList<int> {3} << false << 1 << measureEnd;
        QTest::addRow("%s: inhibited run", d) << h << QList<int> {1, 0, 2} << true << 0 << 0.0;
        QTest::addRow("%s: inhibited single note", d) << h << QList<int> {3} << true << 0 << 0.0;
    }
}

// The scene build's calls over a voice of notes 10 mm apart along measure 0: the mark runs from
// the first note's glyph to half the last note's glyph before the glyph that follows it, or to
// the measure's end when nothing follows.
void TstLongRep::runOfNotes()
{
    QFETCH(bool, horizontal);
    QFETCH(QList<int>, positions);
    QFETCH(bool, inhibited);
    QFETCH(int, count);
    QFETCH(double, end);
    auto score = systems(horizontal, {});
    const Flow flow = score->page->flow();
    Measure *m = score->measures[0];
    m->meParts[0]->partOrigin = 0;
    m->meParts[0]->partWidth = 40;
    Voice *voice = voiceOf(m, 0, 0);
    LongRep mark(score.get(), score->parts[0]);
    for (int n = 0; n < positions.size(); ++n) {
        auto *note = new Note;
        note->longRepeatPosition = positions[n];
        note->longRepeatType = LongRepeat2;
        note->longRepeatEdge = inhibited;
        voice->notes.append(note);
        AlignItem *glyph = appendItem(voice->alignItems, AlignTime, 0, 4);
        glyph->finalPos = flow.point(25 + 10 * n, 30);
        note->topNoteItem = note->mainNoteItem = note->lastNoteItem = n;
    }
    for (Note *note : std::as_const(voice->notes))
        mark.noteMark(m, 0, note);
    const QList<Piece> drawn = pieces(score.get());
    QCOMPARE(drawn.size(), count);
    if (count == 0)
        return;
    QCOMPARE(drawn[0].glyph, flow.glyphName(QStringLiteral("LongRepeat2")));
    QVERIFY2(qAbs(drawn[0].from - 25) < 0.02, qPrintable(describe(drawn)));
    QVERIFY2(qAbs(drawn[0].to - end) < 0.02, qPrintable(describe(drawn)));
}

QTEST_MAIN(TstLongRep)
#include "tst_longrep.moc"
