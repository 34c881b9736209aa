// Ties of a part: how they pair begins with stops, where their crescents lie and how deep they
// bow, and that a tied run is drawn whole whichever order its notes list their ties in, in both
// writing directions, for the traditional notations and for staff notation.

#include "model/style.h"
#include "modelbuilder.h"
#include "scene/itemtags.h"
#include "scene/tie.h"
#include "testsupport.h"

#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A drawn crescent in millimetres: its ends along, its line across and the bow of its
// first curve (signed, in scene units, toward larger coordinates when positive).
struct Arc
{
    double from;
    double to;
    double across;
    double bow;
};

Arc arcOf(const QGraphicsPathItem *item, const Flow &flow, double k)
{
    const QPainterPath path = item->path();
    const QPointF start = path.elementAt(0);
    const QPointF end = path.elementAt(4);
    const double line = flow.across(start) + 0.1;
    // The first curve's middle lies half the bow beyond its ends (0.1 inside the line); the
    // return curve lies 1 further toward larger coordinates.
    const QRectF bounds = path.boundingRect();
    const double low = flow.horizontal() ? bounds.top() : bounds.left();
    const double high = flow.horizontal() ? bounds.bottom() : bounds.right();
    const double bow = low < line - 0.11 ? 2 * (low - line + 0.05) : 2 * (high - line - 1.05);
    return {flow.along(start) / k, flow.along(end) / k, line / k, bow};
}

QList<Arc> arcs(const Score &score)
{
    const Flow flow = score.page->flow();
    QList<Arc> found;
    for (QGraphicsItem *item : score.scene->items()) {
        if (const auto *path = qgraphicsitem_cast<QGraphicsPathItem *>(item))
            found.append(arcOf(path, flow, score.page->pixelPerMillimeter));
    }
    std::sort(found.begin(), found.end(), [](const Arc &a, const Arc &b) {
        return a.from < b.from || (a.from == b.from && a.across < b.across);
    });
    return found;
}

bool near(double a, double b)
{
    return qAbs(a - b) < 1e-6;
}

QString describe(const QList<Arc> &list)
{
    QStringList text;
    for (const Arc &a : list)
        text << QStringLiteral("%1–%2 @%3 bow %4").arg(a.from).arg(a.to).arg(a.across).arg(a.bow);
    return text.join(QStringLiteral("; "));
}

bool same(const QList<Arc> &a, const QList<Arc> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (!near(a[i].from, b[i].from) || !near(a[i].to, b[i].to) || !near(a[i].across, b[i].across)
            || qAbs(a[i].bow - b[i].bow) > 1e-6)
            return false;
    }
    return true;
}

Note *pitched(int pitch, int voice = 1)
{
    auto *note = new Note;
    note->chromaticIndex = pitch;
    note->voice = voice;
    return note;
}

// A staff part whose note heads carry a glyph scaled by 0.5 on both axes.
struct Staff
{
    std::unique_ptr<Score> score;
    Part *part = nullptr;
    QList<Measure *> measures;
    std::vector<std::unique_ptr<QGraphicsRectItem>> heads;

    Note *note(int measure, const char *step, int octave, StemType stem, int chord = 1, int nth = 0)
    {
        Voice *voice = voiceOf(measures[measure], 0, 0);
        auto *n = new Note;
        n->step = QLatin1String(step);
        n->octave = octave;
        n->stemType = stem;
        n->numChordNotes = chord;
        n->nthChord = nth;
        n->chord = nth > 0;
        n->type = 4;
        n->chromaticIndex = octave * 12 + int(QByteArray("C D EF G A B").indexOf(step));
        voice->notes.append(n);
        AlignItem *item = appendItem(voice->alignItems, AlignTime, 0, 2);
        heads.push_back(std::make_unique<QGraphicsRectItem>(0, 0, 1, 1));
        heads.back()->setTransform(QTransform::fromScale(0.5, 0.5));
        item->item = heads.back().get();
        n->topNoteItem = int(voice->alignItems.size()) - 1;
        return n;
    }
};

Staff staffOf(bool horizontal, int measureCount = 1)
{
    Staff staff;
    staff.score = newScore(horizontal);
    staff.part = addPart(staff.score.get());
    staff.part->notationstyle = StaffNotation;
    for (int m = 0; m < measureCount; ++m)
        staff.measures.append(addMeasure(staff.score.get()));
    return staff;
}

} // namespace

Q_DECLARE_METATYPE(QList<Arc>)

class TstTie : public QObject
{
    Q_OBJECT

private slots:
    void bowDepth_data();
    void bowDepth();
    void traditional_data();
    void traditional();
    void matchedByPitch_data();
    void matchedByPitch();
    void stopWithoutOpenTie_data();
    void stopWithoutOpenTie();
    void sixTiedNotes_data();
    void sixTiedNotes();
    void staffSides_data();
    void staffSides();
    void staffChord_data();
    void staffChord();
    void staffOverBreak_data();
    void staffOverBreak();
    void throughTheDriver_data();
    void throughTheDriver();
    void suiteFiles_data();
    void suiteFiles();
    void startListedFirst_data();
    void startListedFirst();
};

void TstTie::bowDepth_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("upward");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("bow");
    // Horizontal writing: below 0.25 L within 5–12, above −0.2 L within −12 to −5.
    QTest::newRow("below, short") << true << false << 10.0 << 5.0;
    QTest::newRow("below, 40") << true << false << 40.0 << 10.0;
    QTest::newRow("below, 48") << true << false << 48.0 << 12.0;
    QTest::newRow("below, long") << true << false << 200.0 << 12.0;
    QTest::newRow("below, backwards") << true << false << -30.0 << 5.0;
    QTest::newRow("above, short") << true << true << 20.0 << -5.0;
    QTest::newRow("above, 40") << true << true << 40.0 << -8.0;
    QTest::newRow("above, 60") << true << true << 60.0 << -12.0;
    QTest::newRow("above, long") << true << true << 200.0 << -12.0;
    // Vertical writing: 0.25 L within 5–15, to the right when upward.
    QTest::newRow("right, short") << false << true << 20.0 << 5.0;
    QTest::newRow("right, 40") << false << true << 40.0 << 10.0;
    QTest::newRow("right, 60") << false << true << 60.0 << 15.0;
    QTest::newRow("left, 40") << false << false << 40.0 << -10.0;
    QTest::newRow("left, long") << false << false << 300.0 << -15.0;
}

void TstTie::bowDepth()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, upward);
    QFETCH(double, length);
    QFETCH(double, bow);
    auto score = newScore(horizontal);
    Part *part = addPart(score.get());
    Tie tie(score.get(), part);
    std::unique_ptr<QGraphicsItem> item(horizontal ? tie.drawHorizontalTie(upward, 100, 100 + length, 50)
                                                   : tie.drawVerticalTie(upward, 100, 100 + length, 50));
    const auto *path = qgraphicsitem_cast<QGraphicsPathItem *>(item.get());
    QVERIFY(path);
    const Arc arc = arcOf(path, Flow(horizontal), 1.0);
    QCOMPARE(arc.from, 100.0);
    QCOMPARE(arc.to, 100.0 + length);
    QVERIFY2(qAbs(arc.bow - bow) < 1e-6, qPrintable(QString::number(arc.bow)));
    QCOMPARE(path->pen().width(), 0);
    QCOMPARE(path->brush(), QBrush(Qt::black, Qt::SolidPattern));
    QVERIFY(!path->scene());
}

void TstTie::traditional_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("rightBottom");
    QTest::addColumn<int>("stopLine");
    QTest::addColumn<QList<Arc>>("expected");
    const double k = 4.72381;
    // From 10 to 18 along: L = 8 mm in scene units.
    const double l = 8 * k;
    // Horizontal writing: on the start's line, below unless the style says otherwise; over a
    // break the second arc starts at the printable left edge, 0.1 F above the stop point.
    QTest::newRow("horizontal, below") << true << true << 1 << QList<Arc> {{10, 18, 20, 0.25 * l}};
    QTest::newRow("horizontal, above") << true << false << 1 << QList<Arc> {{10, 18, 20, -0.2 * l}};
    QTest::newRow("horizontal, over a break")
        << true << true << 2 << QList<Arc> {{10, 50, 20, 12}, {15, 18, 79.5, 5}};
    // Vertical writing: 0.1 F left of both points, to the right unless the style says otherwise.
    QTest::newRow("vertical, right") << false << true << 1 << QList<Arc> {{10, 18, 19.5, 0.25 * l}};
    QTest::newRow("vertical, left") << false << false << 1 << QList<Arc> {{10, 18, 19.5, -0.25 * l}};
    QTest::newRow("vertical, over a break")
        << false << true << 2 << QList<Arc> {{10, 50, 19.5, 15}, {12, 18, 79.5, 0.25 * 6 * k}};
}

void TstTie::traditional()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, rightBottom);
    QFETCH(int, stopLine);
    QFETCH(QList<Arc>, expected);
    auto score = newScore(horizontal);
    Part *part = addPart(score.get());
    part->noteFontSize = 5.0;
    score->style->tieRightBottom = rightBottom;
    score->page->pageOrigin = QPointF(0, 0);
    score->page->pageArea = QRectF(15, 12, 180, 260);
    const Flow flow(horizontal);
    const QPointF stop = stopLine == 1 ? flow.point(18, 20) : flow.point(18, 80);
    std::unique_ptr<Note> start(pitched(5));
    std::unique_ptr<Note> end(pitched(5));
    part->tie->tieBegin(nullptr, start.get(), 1, StemNone, flow.point(10, 20), flow.point(50, 0));
    QVERIFY(part->tie->isOpen(0));
    part->tie->tieStop(end.get(), stopLine, stop, true, 3.0);
    QVERIFY(!part->tie->isOpen(0));
    const QList<Arc> found = arcs(*score);
    QVERIFY2(same(found, expected), qPrintable(describe(found)));
}

void TstTie::matchedByPitch_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("reversed");
    for (const bool h : {true, false}) {
        QTest::addRow("%s, stops in order", h ? "horizontal" : "vertical") << h << false;
        QTest::addRow("%s, stops reversed", h ? "horizontal" : "vertical") << h << true;
    }
}

void TstTie::matchedByPitch()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, reversed);
    auto score = newScore(horizontal);
    Part *part = addPart(score.get());
    score->style->tieRightBottom = true;
    const Flow flow(horizontal);
    std::unique_ptr<Note> low(pitched(3));
    std::unique_ptr<Note> high(pitched(7));
    part->tie->tieBegin(nullptr, low.get(), 1, StemNone, flow.point(10, 40), QPointF());
    part->tie->tieBegin(nullptr, high.get(), 1, StemNone, flow.point(10, 30), QPointF());
    std::unique_ptr<Note> lowStop(pitched(3));
    std::unique_ptr<Note> highStop(pitched(7));
    // Each stop ends at its own place; it must start where its own pitch began.
    const auto stopLow = [&] { part->tie->tieStop(lowStop.get(), 1, flow.point(30, 40), true, 0); };
    const auto stopHigh = [&] { part->tie->tieStop(highStop.get(), 1, flow.point(20, 30), true, 0); };
    if (reversed) {
        stopHigh();
        stopLow();
    } else {
        stopLow();
        stopHigh();
    }
    const QList<Arc> found = arcs(*score);
    QCOMPARE(found.size(), 2);
    const double shift = horizontal ? 0.0 : -0.5;
    QList<QPair<double, double>> ends;
    for (const Arc &a : found)
        ends.append({a.across - shift, a.to});
    std::sort(ends.begin(), ends.end());
    QCOMPARE(ends, (QList<QPair<double, double>> {{30, 20}, {40, 30}}));
    QCOMPARE(part->tie->openCount(), 0);
}

void TstTie::stopWithoutOpenTie_data()
{
    matchedByPitch_data();
}

void TstTie::stopWithoutOpenTie()
{
    QFETCH(bool, horizontal);
    auto score = newScore(horizontal);
    Part *part = addPart(score.get());
    // The first tie mark of the part is a stop: nothing to draw, no slot touched.
    std::unique_ptr<Note> stray(pitched(4));
    part->tie->tieStop(stray.get(), 1, QPointF(30, 30), true, 0);
    part->tie->tieStopSN(nullptr, stray.get(), 1, QPointF(30, 30), true, 0);
    QVERIFY(score->scene->items().isEmpty());
    QCOMPARE(part->tie->openCount(), 0);
    // With a tie of another pitch open, that one stays open and is not drawn.
    std::unique_ptr<Note> other(pitched(9));
    part->tie->tieBegin(nullptr, other.get(), 1, StemNone, QPointF(10, 10), QPointF());
    part->tie->tieStop(stray.get(), 1, QPointF(30, 30), true, 0);
    QVERIFY(score->scene->items().isEmpty());
    QVERIFY(part->tie->isOpen(0));
    // A tie into another voice still finds its start; one of the stop's own voice goes first.
    std::unique_ptr<Note> inVoiceOne(pitched(9, 1));
    std::unique_ptr<Note> inVoiceTwo(pitched(9, 2));
    part->tie->tieBegin(nullptr, inVoiceTwo.get(), 1, StemNone, QPointF(12, 12), QPointF());
    std::unique_ptr<Note> stopTwo(pitched(9, 2));
    part->tie->tieStop(stopTwo.get(), 1, QPointF(40, 40), true, 0);
    QVERIFY(part->tie->isOpen(0) && !part->tie->isOpen(1));
    std::unique_ptr<Note> stopThree(pitched(9, 3));
    part->tie->tieStop(stopThree.get(), 1, QPointF(40, 40), true, 0);
    QCOMPARE(part->tie->openCount(), 0);
    QCOMPARE(arcs(*score).size(), 2);
}

void TstTie::sixTiedNotes_data()
{
    matchedByPitch_data();
}

void TstTie::sixTiedNotes()
{
    QFETCH(bool, horizontal);
    auto score = newScore(horizontal);
    Part *part = addPart(score.get());
    const Flow flow(horizontal);
    std::vector<std::unique_ptr<Note>> notes;
    for (int i = 0; i < 6; ++i) {
        notes.emplace_back(pitched(i * 2));
        part->tie->tieBegin(nullptr, notes.back().get(), 1, StemNone, flow.point(10, 20 + i), QPointF());
    }
    QCOMPARE(part->tie->openCount(), 6);
    for (int i = 5; i >= 0; --i) {
        notes.emplace_back(pitched(i * 2));
        part->tie->tieStop(notes.back().get(), 1, flow.point(30, 20 + i), true, 0);
    }
    QCOMPARE(arcs(*score).size(), 6);
    QCOMPARE(part->tie->openCount(), 0);
    part->tie->tieClear();
    QVERIFY(!part->tie->isOpen(0) && !part->tie->isOpen(5));
}

void TstTie::staffSides_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("startStem");
    QTest::addColumn<int>("stopStem");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("across");
    QTest::addColumn<bool>("upward");
    // Heads at 10 and 30 along, 20 across; head scale 0.5 on both axes. B4 is on the middle
    // line (even staff index), C5 in the space above it (odd).
    // Stems up on both: below (horizontal k 4.0 even, 3.2 odd; vertical −0.2).
    QTest::newRow("h, up up, line") << true << "B" << 1 << 1 << false << 11.0 << 30.55 << 22.0 << false;
    QTest::newRow("h, up up, space") << true << "C" << 1 << 1 << false << 11.0 << 30.55 << 21.6 << false;
    QTest::newRow("v, up up, line") << false << "B" << 1 << 1 << false << 11.0 << 30.55 << 19.9 << false;
    // The reversal flag turns it above (horizontal k −1.2 even, −0.35 odd; vertical 1.2, 3.0).
    QTest::newRow("h, up up, reversed") << true << "B" << 1 << 1 << true << 11.0 << 30.55 << 19.4 << true;
    QTest::newRow("h, up up, reversed, space") << true << "C" << 1 << 1 << true << 11.0 << 30.55 << 19.825 << true;
    QTest::newRow("v, up up, reversed") << false << "B" << 1 << 1 << true << 11.0 << 30.55 << 20.6 << true;
    QTest::newRow("v, up up, reversed, space") << false << "C" << 1 << 1 << true << 11.0 << 30.55 << 21.5 << true;
    // Stems down on both: above.
    QTest::newRow("h, down down") << true << "B" << 2 << 2 << false << 11.0 << 30.55 << 19.4 << true;
    QTest::newRow("v, down down") << false << "B" << 2 << 2 << false << 11.0 << 30.55 << 20.6 << true;
    // Up then down starts later (3.5 × scale).
    QTest::newRow("h, up down") << true << "B" << 1 << 2 << false << 11.75 << 30.55 << 19.4 << true;
    QTest::newRow("v, down up") << false << "B" << 2 << 1 << false << 11.75 << 30.55 << 20.6 << true;
}

void TstTie::staffSides()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, step);
    QFETCH(int, startStem);
    QFETCH(int, stopStem);
    QFETCH(bool, reverse);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, across);
    QFETCH(bool, upward);
    Staff staff = staffOf(horizontal);
    const QByteArray name = step.toLatin1();
    Note *start = staff.note(0, name.constData(), step == QLatin1String("B") ? 4 : 5, StemType(startStem));
    start->tieReverse = reverse;
    Note *stop = staff.note(0, name.constData(), step == QLatin1String("B") ? 4 : 5, StemType(stopStem));
    const Flow flow(horizontal);
    Tie *tie = staff.part->tie;
    tie->tieBeginSN(staff.measures[0], start, 1, start->stemType, flow.point(10, 20), flow.point(60, 0));
    tie->tieStopSN(staff.measures[0], stop, 1, flow.point(30, 20), true, 2.0);
    const QList<Arc> found = arcs(*staff.score);
    QCOMPARE(found.size(), 1);
    const Arc &arc = found.first();
    QVERIFY2(near(arc.from, from) && near(arc.to, to) && near(arc.across, across), qPrintable(describe(found)));
    // Upward is up the page, or to the right.
    QCOMPARE(arc.bow * flow.acrossSign() < 0, upward);
}

void TstTie::staffChord_data()
{
    matchedByPitch_data();
}

void TstTie::staffChord()
{
    QFETCH(bool, horizontal);
    Staff staff = staffOf(horizontal);
    const char *steps[] = {"G", "B", "D"};
    const int octaves[] = {4, 4, 5};
    QList<Note *> starts;
    QList<Note *> stops;
    for (int i = 0; i < 3; ++i)
        starts.append(staff.note(0, steps[i], octaves[i], StemUp, 3, i));
    for (int i = 0; i < 3; ++i)
        stops.append(staff.note(0, steps[i], octaves[i], StemUp, 3, i));
    const Flow flow(horizontal);
    for (int i = 0; i < 3; ++i)
        staff.part->tie->tieBeginSN(staff.measures[0], starts[i], 1, StemUp, flow.point(10, 30 - 2 * i), QPointF());
    for (int i = 0; i < 3; ++i)
        staff.part->tie->tieStopSN(staff.measures[0], stops[i], 1, flow.point(30, 30 - 2 * i), true, 0);
    const QList<Arc> found = arcs(*staff.score);
    QCOMPARE(found.size(), 3);
    // The chord's last (top) note is tied above, the others below; all from 3.5 × scale on.
    int above = 0;
    for (const Arc &a : found) {
        QVERIFY(near(a.from, 11.75) && near(a.to, 29.99));
        const bool up = a.bow * flow.acrossSign() < 0;
        above += up ? 1 : 0;
        // The top note (across 26) carries the arc above.
        QCOMPARE(up, near(a.across, horizontal ? 26 - 0.005 : 26 + 1.1));
    }
    QCOMPARE(above, 1);
}

void TstTie::staffOverBreak_data()
{
    matchedByPitch_data();
}

void TstTie::staffOverBreak()
{
    QFETCH(bool, horizontal);
    Staff staff = staffOf(horizontal, 2);
    staff.score->page->pageOrigin = QPointF(0, 0);
    staff.score->page->pageArea = QRectF(15, 12, 180, 260);
    Note *start = staff.note(0, "B", 4, StemUp);
    Note *stop = staff.note(1, "B", 4, StemUp);
    const Flow flow(horizontal);
    staff.part->tie->tieBeginSN(staff.measures[0], start, 1, StemUp, flow.point(40, 20), flow.point(60, 0));
    staff.part->tie->tieStopSN(staff.measures[1], stop, 2, flow.point(30, 70), true, 4.0);
    const QList<Arc> found = arcs(*staff.score);
    // Below the heads: the first arc to the end of the start measure, the second from after
    // the stop measure's start pad, 3.2 mm below the stop head (on it in vertical writing).
    const double pageStart = horizontal ? 15 : 12;
    const QList<Arc> expected = {
        {pageStart + 4.0, 30.55, horizontal ? 73.2 : 70.0, found.value(0).bow},
        {41.0, 60.0, horizontal ? 22.0 : 19.9, found.value(1).bow},
    };
    QVERIFY2(same(found, expected), qPrintable(describe(found)));
}

namespace {

// Tie arcs are drawn in scene coordinates from the origin; slur pieces are placed at their
// start and tagged as their notation.
void countArcs(const Score &score, int *ties, int *slurs)
{
    *ties = 0;
    *slurs = 0;
    for (QGraphicsItem *item : score.scene->items()) {
        if (item->type() != QGraphicsPathItem::Type)
            continue;
        const auto *path = static_cast<QGraphicsPathItem *>(item);
        if (itemTag(path, KeyItemType).toInt() == ItemNotation)
            ++*slurs;
        else if (path->pos().isNull() && !path->path().isEmpty())
            ++*ties;
    }
}

// The tie arcs of a scene, as countArcs tells them from slur pieces.
QList<Arc> tieArcs(const Score &score)
{
    const Flow flow = score.page->flow();
    QList<Arc> found;
    for (QGraphicsItem *item : score.scene->items()) {
        const auto *path = qgraphicsitem_cast<QGraphicsPathItem *>(item);
        if (path && itemTag(path, KeyItemType).toInt() != ItemNotation && path->pos().isNull()
            && !path->path().isEmpty())
            found.append(arcOf(path, flow, score.page->pixelPerMillimeter));
    }
    return found;
}

// The along extent (mm) of the first glyph of a note of the first part's first voice, written
// "measure.note".
QPair<double, double> noteAlong(const Score &score, const QString &ref)
{
    const Measure *measure = score.measures.value(ref.section(QLatin1Char('.'), 0, 0).toInt());
    const int item = measure->voice(0, 0)->notes.value(ref.section(QLatin1Char('.'), 1, 1).toInt())->topNoteItem;
    return {measure->getFinalLocation(0, 0, item), measure->getFinalEndLocation(0, 0, item)};
}

// Each tie of `ties` ("start-stop" notes) is drawn by an arc of its own from the start's glyph
// to the stop's, within a glyph's length of each, and no other arc is drawn.
void verifyTiesDrawn(const Score &score, const QStringList &ties)
{
    QList<Arc> arcs = tieArcs(score);
    QVERIFY2(arcs.size() == ties.size(), qPrintable(describe(arcs)));
    const double reach = score.parts[0]->noteFontSize;
    for (const QString &tie : ties) {
        // A lambda may not take structured bindings in C++17: the spans are kept as pairs.
        const std::pair<double, double> start = noteAlong(score, tie.section(QLatin1Char('-'), 0, 0));
        const std::pair<double, double> stop = noteAlong(score, tie.section(QLatin1Char('-'), 1, 1));
        const auto [startLow, startHigh] = start;
        const auto [stopLow, stopHigh] = stop;
        const auto found = std::find_if(arcs.begin(), arcs.end(), [&](const Arc &a) {
            return a.from > start.first - reach && a.from < start.second + reach && a.to > stop.first - reach
                && a.to < stop.second + reach;
        });
        QVERIFY2(found != arcs.end(), qPrintable(QStringLiteral("%1 (%2–%3 to %4–%5) among %6")
                                                     .arg(tie).arg(startLow).arg(startHigh).arg(stopLow)
                                                     .arg(stopHigh).arg(describe(tieArcs(score)))));
        arcs.erase(found);
    }
}

// How the fixture reaches the build: as the file is, or written and read back.
enum class TieFile { AsRead, SavedAndReopened, ExportedAndOpened };

} // namespace

void TstTie::throughTheDriver_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("ties");
    for (const bool h : {true, false}) {
        const char *d = h ? "horizontal" : "vertical";
        // Staff notation ties every chord note; the traditional notations the chord's first.
        QTest::addRow("%s, staff notation", d) << h << int(StaffNotation) << 3;
        QTest::addRow("%s, TozanTrad", d) << h << int(TozanTrad) << 2;
    }
}

void TstTie::throughTheDriver()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    QFETCH(int, ties);
    ScriptedPrompter prompter;
    Score score(QString(), 0, false);
    score.fileText = readTextFile(testDataPath(QStringLiteral("ties-slurs.xml")));
    score.parseScoreXml(false, false);
    score.page->scoreHorizontalQ = horizontal;
    Part *part = score.parts.first();
    part->notationstyle = NotationStyle(style);
    part->noteFontName = Part::noteFontNames(Part::noteFontFolder(style)).value(0);
    // A stray tie stop and a stray slur stop draw nothing; the slur left open at the end of
    // the first build does not close at the stray stop of the second.
    for (int build = 0; build < 2; ++build) {
        score.generateScore();
        QCOMPARE(score.measures[0]->lineNumber, score.measures[1]->lineNumber);
        int tieArcs = 0;
        int slurPieces = 0;
        countArcs(score, &tieArcs, &slurPieces);
        QCOMPARE(tieArcs, ties);
        QCOMPARE(slurPieces, 1);
    }
    QVERIFY(prompter.asked.isEmpty());
}

void TstTie::suiteFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    const QStringList files = {"23a-Tuplets.xml", "23b-Tuplets-Styles.xml", "23c-Tuplet-Display-NonStandard.xml",
                               "23d-Tuplets-Nested.xml", "23e-Tuplets-Tremolo.xml",
                               "23f-Tuplets-DurationButNoBracket.xml", "24f-GraceNote-Slur.xml",
                               "33b-Spanners-Tie.xml", "33c-Spanners-Slurs.xml", "33g-Slur-ChordedNotes.xml",
                               "33i-Ties-NotEnded.xml", "33k-Tie-Types.xml"};
    for (const QString &file : files) {
        for (const bool h : {true, false}) {
            for (const int style : {int(StaffNotation), int(TozanTrad)})
                QTest::addRow("%s, %s, %d", qPrintable(file), h ? "horizontal" : "vertical", style)
                    << file << h << style;
        }
    }
}

void TstTie::suiteFiles()
{
    QFETCH(QString, file);
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    const QString folder = corpusPath();
    if (folder.isEmpty())
        QSKIP("The MusicXML suite is not there.");
    ScriptedPrompter prompter;
    Score score(QString(), 0, false);
    score.fileText = readTextFile(QDir(folder).absoluteFilePath(file));
    QVERIFY(!score.fileText.isEmpty());
    score.parseScoreXml(false, false);
    score.page->scoreHorizontalQ = horizontal;
    for (Part *part : std::as_const(score.parts)) {
        part->notationstyle = NotationStyle(style);
        part->noteFontName = Part::noteFontNames(Part::noteFontFolder(style)).value(0);
    }
    // Every build draws the same: nothing stays open from one build into the next.
    QList<int> counts;
    for (int build = 0; build < 2; ++build) {
        score.generateScore();
        int tieArcs = 0;
        int slurPieces = 0;
        countArcs(score, &tieArcs, &slurPieces);
        counts << tieArcs << slurPieces;
    }
    QCOMPARE(counts.mid(2), counts.mid(0, 2));
    // One tied pair of whole notes over the barline: one arc per system crossed.
    if (file.startsWith(QLatin1String("33b"))) {
        const bool oneSystem = score.measures.first()->lineNumber == score.measures.last()->lineNumber;
        QCOMPARE(counts[0], oneSystem ? 1 : 2);
    }
}

void TstTie::startListedFirst_data()
{
    QTest::addColumn<int>("written");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    QTest::addColumn<QStringList>("ties");
    // "measure.note-measure.note": the notes a tie joins. The middle note of each run lists its
    // start first in measures 1 and 3, its stop first in 2; the chords' run crosses the barline.
    const QStringList firsts = {"0.0-0.1", "0.1-0.2", "1.0-1.1", "1.1-1.2", "2.1-2.3", "2.3-3.0"};
    // Staff notation ties the chords' upper notes too; the traditional notations a chord's first.
    const QStringList upper = {"2.2-2.4", "2.4-3.1"};
    const QList<QPair<TieFile, const char *>> ways = {
        {TieFile::AsRead, "as read"},
        {TieFile::SavedAndReopened, "saved and reopened"},
        {TieFile::ExportedAndOpened, "exported and opened"},
    };
    for (const auto &[written, name] : ways) {
        for (const bool h : {true, false}) {
            const char *d = h ? "horizontal" : "vertical";
            QTest::addRow("%s, %s, staff", name, d) << int(written) << h << int(StaffNotation) << firsts + upper;
            QTest::addRow("%s, %s, Tozan", name, d) << int(written) << h << int(TozanTrad) << firsts;
        }
    }
}

// A note in the middle of a tied run holds both its ties whichever it lists first, so every
// tie of the run is drawn; a save or a clean export writes the tie and tied elements as the
// file had them.
void TstTie::startListedFirst()
{
    QFETCH(int, written);
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    QFETCH(QStringList, ties);
    ScriptedPrompter prompter;
    const QString original = readTextFile(testDataPath(QStringLiteral("ties-order.xml")));
    QString text = original;
    if (TieFile(written) != TieFile::AsRead) {
        Score first(QString(), 0, false);
        QVERIFY(first.setXml(QStringLiteral("ties-order.xml"), original));
        first.parseScoreXml(false, false);
        QVERIFY(first.generateScore());
        const QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString exported = folder.filePath(QStringLiteral("exported.musicxml"));
        if (TieFile(written) == TieFile::SavedAndReopened) {
            text = first.updateSaveXml(ExportOwn);
        } else {
            QVERIFY(first.exportMusicXMLFile(exported, ExportClean));
            text = readTextFile(exported);
        }
        const QStringList tieElements = {QStringLiteral("tie"), QStringLiteral("notations")};
        QCOMPARE(noteElementsOf(text, tieElements), noteElementsOf(original, tieElements));
    }
    Score score(QString(), 0, false);
    QVERIFY(score.setXml(QStringLiteral("ties-order.xml"), text));
    score.parseScoreXml(false, false);
    QVERIFY2(!score.readFailed(), qPrintable(score.readError));
    score.page->scoreHorizontalQ = horizontal;
    Part *part = score.parts.first();
    part->notationstyle = NotationStyle(style);
    part->noteFontName = Part::noteFontNames(Part::noteFontFolder(style)).value(0);
    QVERIFY(score.generateScore());
    QCOMPARE(score.measures.first()->lineNumber, score.measures.last()->lineNumber);
    verifyTiesDrawn(score, ties);
    QVERIFY(prompter.asked.isEmpty());
}

QTEST_MAIN(TstTie)
#include "tst_tie.moc"
