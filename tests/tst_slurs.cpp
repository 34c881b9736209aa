// Slurs of one voice: the pieces a stop draws over the systems it crosses, which of them the
// user can take hold of, where they lie and how they bow, in both writing directions; and the
// end points of staff-notation slurs at heads, stem tips and staccato dots.

#include "model/notation.h"
#include "model/style.h"
#include "modelbuilder.h"
#include "scene/itemtags.h"
#include "scene/slurs.h"

#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// A drawn piece in millimetres: its start and end, the side it bows to (−1 toward smaller
// across coordinates, +1 toward larger ones, 0 flat), and what the user can do with it.
struct Piece
{
    // From and to run along the time axis; across and endAcross are read at the start and at the
    // end, so a piece that lies flat has the same value in both.
    double from;
    double to;
    double across;
    double endAcross;
    int side;
    // True for the first and last pieces of a slur. A piece that merely crosses a whole system in
    // between can't be selected.
    bool selectable;
    // Measure index from the item's tag, or −1 when the piece is not tagged as a notation. The
    // first piece carries the start's measure, the last one the stop's.
    int tagMeasure;
};

// Measures 0 and 1 stand on system 1 (along 20–70 and 70–120, across 20–60), measures 2 and 3
// on systems 2 and 3 (along 20–120; across 80–120 and 140–180), each with a start pad of 3 mm.
// Part width 40, so the part centre lies 60 mm further on each later system. Glyphs are 4 mm
// along and 2 mm across.
struct Line
{
    // Owns the score. The raw pointers below point to objects built for that score and must not be
    // used after it is gone.
    std::unique_ptr<Score> score;
    Part *part = nullptr;
    Note *start = nullptr;
    Note *stop = nullptr;
    // After a stop has been drawn, its item is the first piece of the slur, while the stop
    // notation's item is the last piece.
    Notation *startNotation = nullptr;
    Notation *stopNotation = nullptr;
};

// Appends a note to voice 0 of part 0 and places its glyph by hand, so no layout has to run before
// a slur is drawn. The new slur notation is handed back through the pointer, because slurBegin and
// slurStop take it separately from the note.
Note *noteWithGlyph(Measure *measure, QPointF pos, Notation **slur)
{
    Voice *voice = voiceOf(measure, 0, 0);
    auto *note = new Note;
    voice->notes.append(note);
    AlignItem *glyph = appendItem(voice->alignItems, AlignTime, 0, 4);
    glyph->itemSizeSub = 2;
    glyph->finalPos = pos;
    // The glyph was appended just above, so its index is the last one. The index is taken per
    // voice: in measure 0 the start's glyph is item 1, after the item of the leading note.
    note->topNoteItem = note->mainNoteItem = int(voice->alignItems.size()) - 1;
    // A staccato first, so that the slur is the note's second notation.
    auto *staccato = new Notation;
    staccato->notationType = Staccato;
    *slur = new Notation;
    (*slur)->notationType = Slur;
    // The slur stands at index 1, which is the notation index that firstPieceIsTheNotations
    // expects in the tags of both ends.
    note->notations = {staccato, *slur};
    return note;
}

// Builds four measures whatever the stop measure is. The breaks decide which of them share a
// system with the start: with none after measure 1 and a stop in measure 1, the later two simply
// stay empty.
Line lineOf(bool horizontal, const QList<int> &breaksAfter, int stopMeasure)
{
    Line line;
    line.score = newScore(horizontal);
    Score *score = line.score.get();
    const Flow flow = score->page->flow();
    line.part = addPart(score);
    // Offsets are shares of this size, called F in the comments below. At 5 mm the usual 0.3 F
    // comes to 1.5 mm.
    line.part->noteFontSize = 5.0;
    // Arguments are along, across, length along, length across; the flow turns them into scene
    // rectangles, so one table serves both writing directions.
    const QList<QRectF> rects = {flow.rect(20, 20, 50, 40), flow.rect(70, 20, 50, 40),
                                 flow.rect(20, 80, 100, 40), flow.rect(20, 140, 100, 40)};
    for (int m = 0; m < rects.size(); ++m) {
        Measure *measure = addMeasure(score);
        measure->measureRect = rects[m];
        measure->lineBreak = breaksAfter.contains(m);
        // The pad shows in the staff slurs, whose later pieces start at 20 + 3 = 23. Traditional
        // pieces start at the system's edge, 20.
        measure->aligner->setStartPad(3);
        measure->meParts[0]->partWidth = 40;
    }
    Measure *first = score->measures[0];
    // A note before the start note: the start is note 1 of its voice.
    Voice *voice = voiceOf(first, 0, 0);
    voice->notes.append(new Note);
    appendItem(voice->alignItems, AlignTime, 0, 4);
    line.start = noteWithGlyph(first, flow.point(30, 25), &line.startNotation);
    Measure *last = score->measures[stopMeasure];
    // Both notes lie 5 mm inside their measure across: the start at 25, the stop at 25, 85 or 145
    // depending on its system.
    const double across = flow.across(last->measureRect.topLeft()) + 5;
    // Measure 1 begins at 70 along, so its stop goes to 90. Measures 2 and 3 begin at 20 and get
    // theirs at 50. With half a glyph added, the slur ends at 92 or 52.
    line.stop = noteWithGlyph(last, flow.point(stopMeasure == 1 ? 90 : 50, across), &line.stopNotation);
    return line;
}

// Opens slur slot 2 at the start note and closes it at the stop, in traditional or staff notation.
// Callers set grace, offsets, visibility or placement on the Line first, since the pieces are
// drawn during the stop call.
void slurAcross(Line &line, bool staff = false)
{
    Slurs *slurs = line.part->slurs[0];
    slurs->slurBegin(line.score->measures[0], line.start, line.startNotation, 2, 0.0);
    Measure *stopMeasure = line.score->measures[int(line.score->measures.size()) - 1];
    // Looks up the measure that holds the stop, so callers needn't pass it. Measures that were
    // given no notes may have no voice, hence the null test before the search.
    for (Measure *m : std::as_const(line.score->measures)) {
        if (m->voice(0, 0) && m->voice(0, 0)->notes.contains(line.stop))
            stopMeasure = m;
    }
    if (staff)
        slurs->slurStopSN(stopMeasure, line.stop, line.stopNotation, 2);
    else
        slurs->slurStop(stopMeasure, line.stop, line.stopNotation, 2);
    // A drawn slur must free its slot. QVERIFY returns from this helper alone, so a failure here
    // is recorded while the calling test goes on.
    QVERIFY(!slurs->isOpen(2));
}

// Reads the pieces back from the scene, converts scene units to millimetres and sorts them by
// their across place. With systems 60 mm apart, that puts them in system order, which
// scene->items() doesn't promise.
QList<Piece> drawn(const Score &score)
{
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    QList<Piece> found;
    for (QGraphicsItem *item : score.scene->items()) {
        const auto *path = qgraphicsitem_cast<QGraphicsPathItem *>(item);
        if (!path)
            continue;
        // Element 0 is the path's start point, 1 and 2 are the controls of the first curve and 3
        // is its end. mapToScene is needed because the item is rotated toward its end.
        const QPointF end = path->mapToScene(path->path().elementAt(3));
        // Taken in the item's own coordinates, before rotation, so the sign tells the bowing side
        // even when the two ends lie at different across places.
        const double bow = flow.across(QPointF(path->path().elementAt(1)));
        // The small threshold counts rounding noise around zero as flat instead of giving it a
        // side.
        const int side = qAbs(bow) < 1e-9 ? 0 : (bow < 0 ? -1 : 1);
        found.append({flow.along(path->pos()) / k, flow.along(end) / k, flow.across(path->pos()) / k,
                      flow.across(end) / k, side, bool(path->flags() & QGraphicsItem::ItemIsSelectable),
                      itemTag(path, KeyItemType).toInt() == ItemNotation ? itemTag(path, KeyMeasure).toInt() : -1});
    }
    std::sort(found.begin(), found.end(), [](const Piece &a, const Piece &b) { return a.across < b.across; });
    return found;
}

// Spells out the pieces for a failure message, since a bare false from same() would not show which
// value is off.
QString describe(const QList<Piece> &list)
{
    QStringList text;
    for (const Piece &p : list)
        text << QStringLiteral("%1–%2 @%3→%4 side %5 tag %6%7")
                    .arg(p.from).arg(p.to).arg(p.across).arg(p.endAcross).arg(p.side).arg(p.tagMeasure)
                    .arg(p.selectable ? " selectable" : "");
    return text.join(QStringLiteral("; "));
}

// Absolute tolerance in millimetres. The values have been multiplied and divided by the scale, so
// exact equality would fail on rounding.
bool near(double a, double b)
{
    return qAbs(a - b) < 1e-6;
}

// Compares piece by piece in list order, so an expected list has to be written in ascending across
// order, as drawn() sorts its result.
bool same(const QList<Piece> &a, const QList<Piece> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (!near(a[i].from, b[i].from) || !near(a[i].to, b[i].to) || !near(a[i].across, b[i].across)
            || !near(a[i].endAcross, b[i].endAcross) || a[i].side != b[i].side
            || a[i].selectable != b[i].selectable || a[i].tagMeasure != b[i].tagMeasure)
            return false;
    }
    return true;
}

} // namespace

// Lets QTest carry the type in a data column. The macro specialises a template of the global
// namespace, so it has to stand outside the anonymous one.
Q_DECLARE_METATYPE(QList<Piece>)

class TstSlurs : public QObject
{
    Q_OBJECT

private slots:
    void traditionalPieces_data();
    void traditionalPieces();
    void firstPieceIsTheNotations();
    void graceStartAndOffsets_data();
    void graceStartAndOffsets();
    void hiddenByLongRepeat();
    void nothingToDraw_data();
    void nothingToDraw();
    void bowHeight_data();
    void bowHeight();
    void staffPieces_data();
    void staffPieces();
    void staffEndPoints_data();
    void staffEndPoints();
};

void TstSlurs::traditionalPieces_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QList<int>>("breaksAfter");
    QTest::addColumn<int>("stopMeasure");
    QTest::addColumn<QList<Piece>>("expected");
    // From the middle of the start glyph (30 + 2) to the middle of the stop glyph, 0.3 F
    // (1.5 mm) before the start glyph across; bowing up, or to the left. On a later system the
    // slur keeps its distance from the part's centre line (60 mm further per system).
    for (const bool h : {true, false}) {
        const char *d = h ? "horizontal" : "vertical";
        // Up the page, or to the left of the notes.
        const int side = -1;
        // The ends are 30 + 2 and 90 + 2, and the across place is 25 − 1.5 = 23.5. One piece
        // serves as both first and last, and its tag names the start's measure.
        QTest::addRow("%s: one system", d)
            << h << QList<int> {} << 1 << QList<Piece> {{32, 92, 23.5, 23.5, side, true, 0}};
        // The first piece runs to the end of its system at 120. The second starts at the edge of
        // the next at 20 and ends at 50 + 2, lying at 23.5 + 60 = 83.5.
        QTest::addRow("%s: two systems", d)
            << h << QList<int> {1} << 2
            << QList<Piece> {{32, 120, 23.5, 23.5, side, true, 0}, {20, 52, 83.5, 83.5, side, true, 2}};
        // The middle piece spans its whole system, 20 to 120. It belongs to neither end, so it is
        // not selectable and has no notation tag.
        QTest::addRow("%s: three systems", d)
            << h << QList<int> {1, 2} << 3
            << QList<Piece> {{32, 120, 23.5, 23.5, side, true, 0},
                             {20, 120, 83.5, 83.5, side, false, -1},
                             {20, 52, 143.5, 143.5, side, true, 3}};
    }
}

void TstSlurs::traditionalPieces()
{
    QFETCH(bool, horizontal);
    QFETCH(QList<int>, breaksAfter);
    QFETCH(int, stopMeasure);
    QFETCH(QList<Piece>, expected);
    Line line = lineOf(horizontal, breaksAfter, stopMeasure);
    slurAcross(line);
    const QList<Piece> found = drawn(*line.score);
    QVERIFY2(same(found, expected), qPrintable(describe(found)));
}

void TstSlurs::firstPieceIsTheNotations()
{
    // A break after measure 1 gives two pieces, so the items of the start and stop notations can
    // be told apart.
    Line line = lineOf(true, {1}, 2);
    slurAcross(line);
    auto *first = qgraphicsitem_cast<QGraphicsPathItem *>(line.startNotation->item);
    auto *last = qgraphicsitem_cast<QGraphicsPathItem *>(line.stopNotation->item);
    QVERIFY(first && last && first != last);
    QCOMPARE(first->zValue(), double(ZSymbol));
    QVERIFY(first->flags() & QGraphicsItem::ItemIsMovable);
    QVERIFY(first->acceptHoverEvents());
    int measure = -1, part = -1, voice = -1, note = -1, notation = -1;
    Score::getItemDataNotation(first, &measure, &part, &voice, &note, &notation);
    // Note 1, because a plain note precedes the start in measure 0; notation 1, because a staccato
    // comes first.
    QCOMPARE(QList<int>({measure, part, voice, note, notation}), QList<int>({0, 0, 0, 1, 1}));
    Score::getItemDataNotation(last, &measure, &part, &voice, &note, &notation);
    // In measure 2 the stop is the sole note, so its index is 0, while the slur is again the
    // second notation.
    QCOMPARE(QList<int>({measure, part, voice, note, notation}), QList<int>({2, 0, 0, 0, 1}));
    // Width 0 is Qt's cosmetic pen: the outline stays one pixel wide at any zoom. The body of the
    // slur comes from the solid brush.
    QCOMPARE(first->pen().width(), 0);
    QCOMPARE(first->brush(), QBrush(Qt::black, Qt::SolidPattern));
}

void TstSlurs::graceStartAndOffsets_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

void TstSlurs::graceStartAndOffsets()
{
    QFETCH(bool, horizontal);
    {
        // From a grace note the style offset is halved.
        Line line = lineOf(horizontal, {}, 1);
        // Must be set before the slur is drawn. The offset drops from 1.5 to 0.75 mm, so the piece
        // lies at 24.25 instead of 23.5.
        line.start->grace = true;
        slurAcross(line);
        const QList<Piece> found = drawn(*line.score);
        QCOMPARE(found.size(), 1);
        QVERIFY2(near(found[0].across, 25 - 0.75), qPrintable(describe(found)));
    }
    {
        // The user's offset moves both ends along by rx × F, and the piece across from the part
        // centre by ry × F.
        Line line = lineOf(horizontal, {}, 1);
        // With F = 5 these are 2 mm along and 5 mm across. The ends come to 30 + 2 and 90 + 2,
        // counted from the glyphs' beginnings, and the across place to the part centre + 5 − 1.5.
        line.startNotation->setOffsetRatio(0.4, 1.0);
        slurAcross(line);
        const QList<Piece> found = drawn(*line.score);
        QCOMPARE(found.size(), 1);
        const double centre = line.score->measures[1]->partCenter(0);
        QVERIFY2(near(found[0].from, 32) && near(found[0].to, 92) && near(found[0].across, centre + 3.5),
                 qPrintable(describe(found)));
    }
}

// A slur whose stop lies in a long repeat counts as not visible. Its item is made all the same:
// hidden in clean output, otherwise shown at half opacity.
void TstSlurs::hiddenByLongRepeat()
{
    for (const bool clean : {false, true}) {
        Line line = lineOf(true, {}, 1);
        line.score->cleanOutput = clean;
        // Marking the stop alone is enough; the start note stays outside the repeat.
        line.stop->inLongRepeat = true;
        slurAcross(line);
        QVERIFY(!line.startNotation->visible);
        QGraphicsItem *piece = line.startNotation->item;
        QVERIFY(piece);
        QCOMPARE(piece->isVisible(), !clean);
        QCOMPARE(piece->opacity(), clean ? 1.0 : 0.5);
    }
    // "visible" shows it whatever the repeat; "invisible" hides it in any case.
    Line shown = lineOf(true, {}, 1);
    shown.stop->inLongRepeat = true;
    // An explicit visibility on the start notation outranks the repeat. It is read while the slur
    // is drawn, so it has to be set before slurAcross.
    shown.startNotation->visibility = VisibilityVisible;
    slurAcross(shown);
    QVERIFY(shown.startNotation->visible);
    Line hidden = lineOf(true, {}, 1);
    hidden.startNotation->visibility = VisibilityInvisible;
    slurAcross(hidden);
    QVERIFY(!hidden.startNotation->visible);
}

void TstSlurs::nothingToDraw_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("what");
    for (const bool h : {true, false}) {
        const char *d = h ? "horizontal" : "vertical";
        // The names double as the switch in nothingToDraw, which compares them as text. A name
        // changed here must be changed there too, or its case quietly runs the plain setup.
        for (const char *what : {"stop without start", "start left by an earlier build", "start measure gone",
                                 "stop before start", "no length"})
            QTest::addRow("%s: %s", d, what) << h << QString::fromLatin1(what);
    }
}

// Each case spoils one condition for drawing, then expects the same outcome: the stop reports
// false, the slot is closed and the scene stays empty.
void TstSlurs::nothingToDraw()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, what);
    Line line = lineOf(horizontal, {}, 1);
    Slurs *slurs = line.part->slurs[0];
    Measure *first = line.score->measures[0];
    Measure *stopMeasure = line.score->measures[1];
    Note *stop = line.stop;
    // The other four cases open the slur properly first and spoil the situation afterwards.
    if (what != QLatin1String("stop without start"))
        slurs->slurBegin(first, line.start, line.startNotation, 2, 0.0);
    // A reset forgets open starts, so a stop in the next build can't pair with a note of the
    // previous one.
    if (what == QLatin1String("start left by an earlier build"))
        slurs->reset();
    // The start still refers to the removed measure, so slurStop has to notice that the score no
    // longer lists it.
    if (what == QLatin1String("start measure gone"))
        line.score->measures.removeFirst();
    if (what == QLatin1String("stop before start")) {
        // Swaps the two measures in the score's list. The pointers stay the same, so what changes
        // is the order that slurStop finds.
        line.score->measures.move(0, 1);
    }
    // Stopping on the start note itself makes both ends coincide, leaving a curve with no
    // direction.
    if (what == QLatin1String("no length")) {
        stopMeasure = first;
        stop = line.start;
    }
    QVERIFY(!slurs->slurStop(stopMeasure, stop, line.stopNotation, 2));
    QVERIFY(!slurs->isOpen(2));
    // The fixture adds no scene items of its own, so an empty scene proves that no piece was left
    // behind.
    QVERIFY(line.score->scene->items().isEmpty());
    // The score gets its measure back before it is destroyed at the end of the test. The checks
    // come first, as they need the measure to be missing.
    if (what == QLatin1String("start measure gone"))
        line.score->measures.prepend(first);
}

// Bow = height × min(length / 100, 1): at length 50 a height of 30 gives 15, and at 300 it stays
// 30. The heights 30 and 55 are those of traditional and staff slurs.
void TstSlurs::bowHeight_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("above");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("bow");
    // The bow grows with the length up to 100 scene units: 15 / 27.5 at 50, 30 / 55 from 100.
    for (const bool h : {true, false}) {
        const char *d = h ? "horizontal" : "vertical";
        QTest::addRow("%s, traditional, 50", d) << h << true << 50.0 << 30.0 << 15.0;
        QTest::addRow("%s, traditional, 100", d) << h << true << 100.0 << 30.0 << 30.0;
        QTest::addRow("%s, traditional, 300", d) << h << false << 300.0 << 30.0 << 30.0;
        QTest::addRow("%s, staff, 50", d) << h << true << 50.0 << 55.0 << 27.5;
        QTest::addRow("%s, staff, 150", d) << h << false << 150.0 << 55.0 << 55.0;
    }
}

void TstSlurs::bowHeight()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, above);
    QFETCH(double, length);
    QFETCH(double, height);
    QFETCH(double, bow);
    auto score = newScore(horizontal);
    Part *part = addPart(score.get());
    // Drawn through a Slurs object of its own, without notes or measures, so the result depends on
    // the arguments alone.
    Slurs slurs(score.get(), part, 0);
    const Flow flow(horizontal);
    QGraphicsPathItem item;
    // A vector at 30 degrees from the time axis, turned by the item's rotation.
    const QPointF vector = flow.point(length * std::cos(M_PI / 6), length * std::sin(M_PI / 6));
    if (horizontal)
        slurs.drawHorizontalSlur(&item, above, vector.x(), vector.y(), 0, 0, height);
    else
        slurs.drawVerticalSlur(&item, above, vector.x(), vector.y(), 0, 0, height);
    // The curve is built along a level axis and then turned, so its end meets the vector only
    // after mapping to the scene.
    const QPointF end = item.mapToScene(item.path().elementAt(3));
    QVERIFY2(qAbs(end.x() - vector.x()) < 1e-3 && qAbs(end.y() - vector.y()) < 1e-3,
             qPrintable(QStringLiteral("%1, %2").arg(end.x()).arg(end.y())));
    // The first curve's controls lie 0.4 × the bow off the local time axis, on its side:
    // "above" is up the page, or to the right.
    const double control = flow.across(QPointF(item.path().elementAt(1)));
    // A bow of 30 puts the control 12 units off the axis, one of 27.5 puts it 11 off.
    QVERIFY2(qAbs(qAbs(control) - 0.4 * bow) < 1e-9, qPrintable(QString::number(control)));
    // The across sign differs between the writing directions. Multiplying by it makes a negative
    // product mean "above" in both.
    QCOMPARE(control * flow.acrossSign() < 0, above);
    // A piece without length has no direction: no curve at all.
    QGraphicsPathItem empty;
    // Both vector components are zero, so no angle can be derived; the path must stay empty rather
    // than hold a degenerate curve.
    slurs.drawHorizontalSlur(&empty, true, 0, 0, 0, 0, 30);
    QVERIFY(empty.path().isEmpty());
}

void TstSlurs::staffPieces_data()
{
    QTest::addColumn<bool>("horizontal");
    // 1 asks for above and 2 for below. 0 names no side, and for these stemless notes the slur
    // then comes out above.
    QTest::addColumn<int>("placement");
    QTest::addColumn<QList<int>>("breaksAfter");
    QTest::addColumn<int>("stopMeasure");
    QTest::addColumn<int>("pieces");
    QTest::addColumn<int>("side");
    for (const bool h : {true, false}) {
        const char *d = h ? "horizontal" : "vertical";
        // Above means smaller across coordinates in horizontal writing and larger ones in vertical
        // writing, so the expected side changes sign with the direction.
        const int up = h ? -1 : 1;
        QTest::addRow("%s, above, one system", d) << h << 1 << QList<int> {} << 1 << 1 << up;
        QTest::addRow("%s, below, one system", d) << h << 2 << QList<int> {} << 1 << 1 << -up;
        QTest::addRow("%s, above, three systems", d) << h << 0 << QList<int> {1, 2} << 3 << 3 << up;
    }
}

// Checks how staff slurs divide over systems and which way they bow; the exact end points are left
// to staffEndPoints.
void TstSlurs::staffPieces()
{
    QFETCH(bool, horizontal);
    QFETCH(int, placement);
    QFETCH(QList<int>, breaksAfter);
    QFETCH(int, stopMeasure);
    QFETCH(int, pieces);
    QFETCH(int, side);
    Line line = lineOf(horizontal, breaksAfter, stopMeasure);
    line.part->notationstyle = StaffNotation;
    // Staff slurs look at pitch, so both notes get the same one. With equal pitches, no step
    // between them influences the ends.
    for (Note *note : {line.start, line.stop}) {
        note->step = QStringLiteral("B");
        note->octave = 4;
    }
    // The arrays are indexed by slur slot, and 2 matches the slot that slurAcross opens. Both are
    // filled by hand, as no file is read here.
    line.start->slurPlacement[2] = placement;
    line.start->slurStartNotation[2] = line.startNotation;
    slurAcross(line, true);
    const QList<Piece> found = drawn(*line.score);
    QCOMPARE(found.size(), pieces);
    // Stemless notes: the ends lie at fixed shares of the head, the later pieces flat at the
    // start's distance from their own system's part centre, after the start pad.
    const Flow flow(horizontal);
    for (int i = 0; i < found.size(); ++i) {
        const Piece &p = found[i];
        QVERIFY2(p.side == side, qPrintable(describe(found)));
        QCOMPARE(p.selectable, i == 0 || i == pieces - 1);
        if (i > 0)
            QVERIFY2(near(p.from, 23) && near(p.across, p.endAcross), qPrintable(describe(found)));
    }
    // Breaks follow measures 1 and 2, so the second piece lies in measure 2. Its distance from
    // that measure's part centre must equal the distance d0 of the slur's start.
    if (pieces > 1) {
        const double d0 = found[0].across - line.score->measures[0]->partCenter(0);
        QVERIFY(near(found[1].across - line.score->measures[2]->partCenter(0), d0));
        QVERIFY(near(found[0].to, 120));
    }
}

namespace {

// One end of a staff slur: the note's pitch, stem and marks.
struct End
{
    const char *step;
    int octave;
    StemType stem;
    // A beam shifts the slur's end at the stem tip outward by 0.1 of the head's across size, here
    // 0.16 mm: 36.5 becomes 36.34.
    bool beamed;
    // 0 none, 1 a staccato as the second notation, 2 a staccato as the first one only.
    int staccato;
};

// Adds a note whose head stands on the middle line whatever its pitch. Step and octave therefore
// affect the result through the rules for pitch, not through the head's place.
Note *staffNote(Measure *measure, double along, const End &end, const Flow &flow)
{
    Voice *voice = voiceOf(measure, 0, 0);
    auto *note = new Note;
    note->step = QLatin1String(end.step);
    note->octave = end.octave;
    note->stemType = end.stem;
    // The stem's free end 3.5 mm from the middle line, toward the higher pitches when up.
    const double pitchward = -flow.acrossSign();
    // Relative to the middle line at 40. In horizontal writing up gives −3.5, a tip at 36.5; in
    // vertical writing up gives +3.5, a tip at 43.5.
    note->stemEndLoc = end.stem == StemUp ? 3.5 * pitchward : -3.5 * pitchward;
    note->beams[0] = end.beamed ? BeamBegin : 0;
    auto *other = new Notation;
    other->notationType = Fermata;
    auto *staccato = new Notation;
    staccato->notationType = Staccato;
    // The order matters: a staccato in second place moves the slur's end, while one in first place
    // leaves it as without a dot.
    if (end.staccato == 1)
        note->notations = {other, staccato};
    else if (end.staccato == 2)
        note->notations = {staccato, other};
    else
        qDeleteAll(QList<Notation *> {other, staccato});
    voice->notes.append(note);
    // Head 2 mm along and 1.6 mm across, on the middle line (40).
    AlignItem *head = appendItem(voice->alignItems, AlignTime, 0, 2);
    head->itemSizeSub = 1.6;
    head->finalPos = flow.point(along, 40);
    // Two notes share the voice in staffEndPoints, so the index has to come from the list's size
    // instead of being fixed.
    note->topNoteItem = int(voice->alignItems.size()) - 1;
    return note;
}

} // namespace

Q_DECLARE_METATYPE(End)

void TstSlurs::staffEndPoints_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("above");
    QTest::addColumn<End>("start");
    QTest::addColumn<End>("stop");
    // Tells which end the row checks. The other end is computed as well but not compared.
    QTest::addColumn<bool>("atStart");
    // A scene point in x and y: horizontal writing has along first, vertical writing has across
    // first.
    QTest::addColumn<QPointF>("expected");
    const End upB {"B", 4, StemUp, false, 0};
    const End upBeamed {"B", 4, StemUp, true, 0};
    const End downB {"B", 4, StemDown, false, 0};
    const End downBeamed {"B", 4, StemDown, true, 0};
    const End noStem {"B", 4, StemNone, false, 0};
    // Horizontal writing: head at (30, 40) and (60, 40), w 2, h 1.6; up stems end at 36.5,
    // down stems at 43.5.
    QTest::newRow("h start: up stem, above, at the tip") << true << true << upB << upB << true << QPointF(31.6, 36.5);
    // 31.6 is 30 + 0.8 × 2, the right part of the head where the up stem stands; the beam adds the
    // 0.16 beyond the tip.
    QTest::newRow("h start: up stem, above, beamed") << true << true << upBeamed << upB << true << QPointF(31.6, 36.34);
    QTest::newRow("h start: down stem, above") << true << true << downB << upB << true << QPointF(30.6, 39.92);
    // The dot pushes the end away from the head: 40 − 0.35 × 1.6 = 39.44, against 39.92 without
    // it.
    QTest::newRow("h start: down stem, above, staccato on line 0")
        << true << true << End {"B", 4, StemDown, false, 1} << upB << true << QPointF(30.6, 39.44);
    QTest::newRow("h start: down stem, above, staccato on line 1")
        << true << true << End {"C", 5, StemDown, false, 1} << upB << true << QPointF(30.6, 39.6);
    QTest::newRow("h start: staccato as first notation counts as none")
        << true << true << End {"B", 4, StemDown, false, 2} << upB << true << QPointF(30.6, 39.92);
    QTest::newRow("h start: down stem, below, beamed") << true << false << downBeamed << upB << true << QPointF(30, 43.66);
    QTest::newRow("h start: down stem, below") << true << false << downB << upB << true << QPointF(30.6, 43.5);
    QTest::newRow("h start: up stem, below, staccato on line 0")
        << true << false << End {"B", 4, StemUp, false, 1} << upB << true << QPointF(30.6, 41.008);
    QTest::newRow("h start: no stem, above") << true << true << noStem << upB << true << QPointF(30.52, 39.92);
    QTest::newRow("h start: no stem, below") << true << false << noStem << upB << true << QPointF(30.4, 40.48);
    QTest::newRow("h end: up, above, from an up stem") << true << true << upB << upB << false << QPointF(60.6, 36.5);
    QTest::newRow("h end: up, above, beamed") << true << true << upB << upBeamed << false << QPointF(61.6, 36.34);
    QTest::newRow("h end: up, above, start lower")
        << true << true << End {"G", 4, StemDown, false, 0} << upB << false << QPointF(60.6, 39.84);
    QTest::newRow("h end: up, above, start up to five steps higher")
        << true << true << End {"D", 5, StemDown, false, 0} << upB << false << QPointF(60.6, 39.68);
    // A5 lies six steps above B4. From there on the end leaves the head for the stem, 0.2 × 1.6 =
    // 0.32 short of the tip: 36.5 + 0.32 = 36.82.
    QTest::newRow("h end: up, above, start six steps higher")
        << true << true << End {"A", 5, StemDown, false, 0} << upB << false << QPointF(60.6, 36.82);
    QTest::newRow("h end: down, below, start higher")
        << true << false << End {"D", 5, StemUp, false, 0} << downB << false << QPointF(59.8, 40.16);
    QTest::newRow("h end: down, below, start up to five steps lower")
        << true << false << End {"G", 4, StemUp, false, 0} << downB << false << QPointF(59.8, 40.96);
    // Mirror image of the six-step case above: C4 is six steps below B4, so the end goes to 43.5 −
    // 0.32 = 43.18.
    QTest::newRow("h end: down, below, start six steps lower")
        << true << false << End {"C", 4, StemUp, false, 0} << downB << false << QPointF(59.8, 43.18);
    QTest::newRow("h end: down, below, from a down stem") << true << false << downB << downB << false << QPointF(59.8, 43.5);
    QTest::newRow("h end: down, above") << true << true << upB << downB << false << QPointF(60.6, 39.92);
    // Vertical writing: heads at (40, 30) and (40, 60), w 1.6, h 2; up stems end at 43.5 (to
    // the right), down stems at 36.5.
    QTest::newRow("v start: up, above, to an up stem") << false << true << upB << upB << true << QPointF(43.5, 31.4);
    QTest::newRow("v start: up, above, beamed, to a down stem")
        << false << true << upBeamed << downB << true << QPointF(41.46, 30.4);
    QTest::newRow("v start: down, above") << false << true << downB << upB << true << QPointF(41.14, 30.6);
    QTest::newRow("v start: down, above, staccato on line 0")
        << false << true << End {"B", 4, StemDown, false, 1} << upB << true << QPointF(42.2, 30.6);
    QTest::newRow("v start: down, below, to an up stem") << false << false << downB << upB << true << QPointF(39.84, 30.2);
    // The stop's stem decides here: with a down stem at the stop the start goes to the tip, 36.5 −
    // 0.08, while with an up stem it stays at the head.
    QTest::newRow("v start: down, below, to a down stem") << false << false << downB << downB << true << QPointF(36.42, 30.2);
    QTest::newRow("v start: up, below") << false << false << upB << upB << true << QPointF(39.92, 30.6);
    QTest::newRow("v start: no stem, above") << false << true << noStem << upB << true << QPointF(40.544, 30.5);
    QTest::newRow("v start: no stem, below") << false << false << noStem << upB << true << QPointF(39.872, 30.4);
    QTest::newRow("v end: up, above, from an up stem") << false << true << upB << upB << false << QPointF(43.5, 60.6);
    QTest::newRow("v end: up, above, from a down stem") << false << true << downB << upB << false << QPointF(40.56, 60.6);
    // Same shares as in horizontal writing with the axes exchanged: 43.5 + 0.16 across and 60 +
    // 0.8 × 2 along.
    QTest::newRow("v end: up, above, beamed") << false << true << upB << upBeamed << false << QPointF(43.66, 61.6);
    QTest::newRow("v end: down, below, from an up stem") << false << false << upB << downB << false << QPointF(39.68, 59.8);
    QTest::newRow("v end: down, below, from a down stem") << false << false << downB << downB << false << QPointF(36.5, 59.8);
}

void TstSlurs::staffEndPoints()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, above);
    QFETCH(End, start);
    QFETCH(End, stop);
    QFETCH(bool, atStart);
    QFETCH(QPointF, expected);
    auto score = newScore(horizontal);
    const Flow flow(horizontal);
    Part *part = addPart(score.get());
    part->notationstyle = StaffNotation;
    Measure *measure = addMeasure(score.get());
    measure->measureRect = flow.rect(0, 20, 100, 40);
    measure->meParts[0]->partWidth = 40;
    // The staff's middle line at 40 across in both directions.
    measure->meParts[0]->partOrigin = horizontal ? 0 : -40;
    // The expected points count from a middle line at 40. Checking it first separates a wrong
    // setup from a wrong end point.
    QCOMPARE(measure->staffCenter(0, 0), 40.0);
    // Both notes go into the same measure and voice, so they must be added in time order, the
    // start first.
    Note *first = staffNote(measure, 30, start, flow);
    Note *last = staffNote(measure, 60, stop, flow);
    QPointF from;
    QPointF to;
    if (horizontal)
        score->getSlurStartEndPosHori(measure, first, measure, last, 0, 0, 0, above, &from, &to);
    else
        score->getSlurStartEndPosVert(measure, first, measure, last, 0, 0, 0, above, &from, &to);
    // Each call fills both ends, as the place of one can depend on the pitch or stem of the other
    // note.
    const QPointF found = atStart ? from : to;
    QVERIFY2(qAbs(found.x() - expected.x()) < 1e-9 && qAbs(found.y() - expected.y()) < 1e-9,
             qPrintable(QStringLiteral("(%1, %2)").arg(found.x()).arg(found.y())));
}

// Supplies main() with the application object that graphics items need. As the test class is
// declared in a .cpp file, its moc output has to be included after it.
QTEST_MAIN(TstSlurs)
#include "tst_slurs.moc"
