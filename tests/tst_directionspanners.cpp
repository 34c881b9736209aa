/*
 * Runs begin and stop calls against small scores built in memory and measures what lands in the
 * scene. A test places measures at known millimetre positions, appends Direction records to a
 * voice, opens a slot with the begin call and closes it with the stop, which is the step that
 * draws. The helpers then collect the drawn groups, lines and handles, divide pixels by the page
 * scale, and compare along and across values through Flow, so one set of expectations serves both
 * writing directions. Begin must come before stop, because the stop takes its start measure and
 * start record from the slot.
 */
#include "model/direction.h"
#include "model/style.h"
#include "modelbuilder.h"
#include "scene/brackets.h"
#include "scene/glyphitem.h"
#include "scene/itemtags.h"
#include "scene/movableitem.h"
#include "scene/mypath.h"
#include "scene/octshift.h"
#include "scene/scene.h"
#include "scene/wedge.h"
#include "testsupport.h"

#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QTest>

// Wedges, bracket lines and octave shifts: the begin/stop slotCount, the pieces a stop draws over
// one or more systems, their handles, offsets and visibility, in both writing directions.
class TestDirectionSpanners : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs these slots by name: the one ending in _data fills a table first, then its
    // partner runs once per row and reads the row with QFETCH. Renaming one of a pair without the
    // other separates the test from its rows.
    void wedgeSpreads_data();
    void wedgeSpreads();
    void wedgeHandleAndOffset_data();
    void wedgeHandleAndOffset();
    void wedgeStandsOnItsNotesStaff_data();
    void wedgeStandsOnItsNotesStaff();
    void wedgeStopEndsBeforeItsPoint_data();
    void wedgeStopEndsBeforeItsPoint();
    void wedgeEndingOnSystemStart_data();
    void wedgeEndingOnSystemStart();
    void invisibleStart_data();
    void invisibleStart();
    void slotFailures_data();
    void slotFailures();
    void bracketHooks_data();
    void bracketHooks();
    void dashesBesideBracket_data();
    void dashesBesideBracket();
    void wavyBracketIsSelectable_data();
    void wavyBracketIsSelectable();
    void movedLineOverThreeSystems_data();
    void movedLineOverThreeSystems();
    void octaveShift_data();
    void octaveShift();

private:
    ScriptedPrompter prompter;
};

namespace {

constexpr double F = 5.0;      // note-font size of the part
constexpr double Pad = 3.0;    // start pad of every measure
constexpr double Width = 30.0; // every measure's length along time

// `count` measures of one part, 30 mm along each; a system ends after each measure in
// `ends`. Each system begins at along 10 and stands 40 mm further across than the one before;
// the part's band is 12 mm across with its centre 6 mm in.
std::unique_ptr<Score> systems(bool horizontal, int count, const QList<int> &ends, int staves = 1)
{
    auto score = newScore(horizontal);
    Part *part = addPart(score.get());
    part->noteFontSize = F;
    // With one staff the part keeps its default notation style. The two-staff case needs staff
    // notation as well as the count, so that staffCenter gives a separate centre for each staff.
    if (staves > 1) {
        part->notationstyle = StaffNotation;
        part->nStaves = staves;
    }
    score->maxNoteFontSize = F;
    const Flow flow(horizontal);
    int system = 0;
    double along = 10;
    // Positions restart whenever a system ends. Three measures with ends {1} begin at along 10, 40
    // and 10, the first two at across 50 and the third at 90. With ends {0, 1} all three begin at
    // 10, at across 50, 90 and 130. With no ends they run on at 10, 40 and 70.
    for (int i = 0; i < count; ++i) {
        Measure *measure = addMeasure(score.get());
        measure->measureRect = QRectF(flow.point(along, 50 + 40 * system), flow.size(Width, 12));
        measure->meParts[0]->partOrigin = horizontal ? 0 : -12;
        measure->meParts[0]->partWidth = 12;
        measure->aligner->setStartPad(Pad);
        // The break belongs to the last measure of a system, so the system number and the along
        // position change only after this measure has been placed.
        measure->lineBreak = ends.contains(i);
        along += Width;
        if (measure->lineBreak) {
            ++system;
            along = 10;
        }
    }
    return score;
}

// The centre line of the part across, in every system.
double centre(const Score &score, int measure)
{
    // The measure serves to pick the system: measures of one system share their across position,
    // so whichever of them is passed gives the same line. The first argument of staffCenter is the
    // staff, here the first one.
    return score.measures[measure]->staffCenter(0, 0);
}

// Appends a new record to the first voice of the measure's first part and returns it for further
// settings. Its index in the voice's list follows the order of the calls, which matters where a
// test checks the KeyDirection tag. `number` selects the slot a begin or stop works on, counted
// from 0, and the record refers to the measure's start unless a test changes refNoteNo.
Direction *direction(Score *score, int measure, DirectionType type, int number = 0)
{
    Voice *voice = voiceOf(score->measures[measure], 0, 0);
    auto *record = new Direction;
    record->directionType = type;
    record->number = number;
    record->refNoteNo = RefMeasureStart;
    voice->directions.append(record);
    return record;
}

// Collects the drawn pieces, leaving out groups nested in other items. Ascending order is stacking
// order, and items of equal z value stack in the order they were added, so the tests can take
// index 0 as the piece drawn first. Hidden groups are listed too, which the visibility test
// depends on.
QList<QGraphicsItemGroup *> groups(const Score &score)
{
    QList<QGraphicsItemGroup *> found;
    for (QGraphicsItem *item : score.scene->items(Qt::AscendingOrder)) {
        if (auto *group = dynamic_cast<QGraphicsItemGroup *>(item); group && !Scene::parentOf(group))
            found.append(group);
    }
    return found;
}

// Looks through the whole scene, children of groups included, so an empty result for line items
// also means that no group holds one. The cast accepts subclasses of T as well.
template<typename T>
QList<T *> itemsOf(const Score &score)
{
    QList<T *> found;
    for (QGraphicsItem *item : score.scene->items(Qt::AscendingOrder)) {
        if (auto *typed = dynamic_cast<T *>(item))
            found.append(typed);
    }
    return found;
}

// The visible lines of a group, in millimetres of the group's own axes.
QList<QLineF> visibleLines(const QGraphicsItemGroup *group, double k)
{
    // A child line has its own position inside the group, so that is added to both ends before
    // dividing by pixels per millimetre. The group's position is left out; a test that wants a
    // place on the page adds it. Children that are not lines, and lines with a transparent pen or
    // no pen, are skipped. The order of the children is kept, which lets callers take the first
    // line as the main one and later ones as hooks.
    QList<QLineF> lines;
    for (QGraphicsItem *child : group->childItems()) {
        const auto *line = dynamic_cast<QGraphicsLineItem *>(child);
        if (line && line->pen().color().alpha() > 0 && line->pen().style() != Qt::NoPen)
            lines.append(QLineF((line->line().p1() + line->pos()) / k, (line->line().p2() + line->pos()) / k));
    }
    return lines;
}

// The tolerance is absolute, in millimetres. QCOMPARE on doubles compares relative to the values
// and so is of little use around 0, where many of the expected offsets lie.
bool near(double a, double b)
{
    return qAbs(a - b) < 1e-6;
}

// Shared table for the tests whose only variable is the writing direction.
void directions()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

} // namespace

void TestDirectionSpanners::wedgeSpreads_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("crescendo");
    QTest::addColumn<QList<int>>("ends");
    // Two numbers per piece, so the list is twice as long as the count of pieces, which is one
    // more than the entries in `ends`. At a system break the wedge does not carry on from where it
    // stopped: a crescendo opens to 0.6 and resumes at 0.4, a diminuendo closes to 0.4 and resumes
    // at 0.6. A middle piece of a crescendo therefore goes from 0.4 to 0.6.
    QTest::addColumn<QList<double>>("spreads"); // s0, s1 of each piece, in units of X
    for (const bool horizontal : {true, false}) {
        const char *dir = horizontal ? "H" : "V";
        QTest::addRow("%s crescendo in one system", dir) << horizontal << true << QList<int> {}
                                                         << QList<double> {0, 1};
        QTest::addRow("%s diminuendo over two", dir) << horizontal << false << QList<int> {1}
                                                     << QList<double> {1, 0.4, 0.6, 0};
        QTest::addRow("%s crescendo over three", dir) << horizontal << true << QList<int> {0, 1}
                                                      << QList<double> {0, 0.6, 0.4, 0.6, 0.4, 1};
        QTest::addRow("%s diminuendo over three", dir) << horizontal << false << QList<int> {0, 1}
                                                       << QList<double> {1, 0.4, 0.6, 0.4, 0.6, 0};
    }
}

void TestDirectionSpanners::wedgeSpreads()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, crescendo);
    QFETCH(QList<int>, ends);
    QFETCH(QList<double>, spreads);
    auto score = systems(horizontal, 3, ends);
    const Flow flow(horizontal);
    const double k = score->page->pixelPerMillimeter;
    Wedge *wedge = score->parts[0]->wedge;
    Direction *start = direction(score.get(), 0, crescendo ? DirectionWedgeCrescendo : DirectionWedgeDiminuendo);
    Direction *stop = direction(score.get(), 2, DirectionWedgeStop);
    // Measured from the last measure's own start, so it follows the breaks: 70 + 20 = 90 when all
    // three measures share a system, 10 + 20 = 30 when the third opens a new one.
    const double stopAt = flow.start(score->measures[2]->measureRect) + 20;
    wedge->wedgeBegin(score->measures[0], 0, start, 15, crescendo);
    QVERIFY(itemsOf<QGraphicsLineItem>(*score).isEmpty()); // a begin draws nothing
    QVERIFY(wedge->wedgeStop(score->measures[2], stop, stopAt));

    const QList<QGraphicsItemGroup *> pieces = groups(*score);
    QCOMPARE(pieces.size(), spreads.size() / 2);
    const double X = 0.14 * F;
    for (int i = 0; i < pieces.size(); ++i) {
        const QList<QLineF> lines = visibleLines(pieces[i], k);
        QCOMPARE(lines.size(), 2);
        for (const QLineF &line : lines) {
            QVERIFY(near(qAbs(flow.across(line.p1())), spreads[2 * i] * X));
            QVERIFY(near(qAbs(flow.across(line.p2())), spreads[2 * i + 1] * X));
            QVERIFY(near(flow.along(line.p1()), 0));
        }
        // Each piece lies on the centre line of its own system.
        const QPointF at = pieces[i]->pos() / k;
        // The measure that ends piece i, or the last measure for the final piece, which has no
        // entry in `ends`. With ends {1}, piece 0 gives measure 1 and piece 1 gives measure 2.
        const int m = ends.value(i, 2);
        QVERIFY(near(flow.across(at), centre(*score, qMin(m, 2))));
        // Later pieces begin after the start pad of their system's first measure.
        QVERIFY(near(flow.along(at), i == 0 ? 15 : 10 + Pad));
    }
    // The last piece ends at the stop; the first of several at its system's end.
    const QList<QLineF> last = visibleLines(pieces.last(), k);
    // Line ends are relative to their group, so the group's position is added to get the place in
    // the system. With ends {1} the last piece starts at 13 and its lines are 17 long, which gives
    // the stop at 30.
    QVERIFY(near(flow.along(pieces.last()->pos() / k) + flow.along(last.first().p2()), stopAt));
    // With ends {1} the first system reaches to 70, so a wedge begun at 15 has a first piece 55
    // long; with ends {0, 1} the system ends at 40 and the piece is 25 long.
    if (pieces.size() > 1) {
        const QList<QLineF> first = visibleLines(pieces.first(), k);
        QVERIFY(near(15 + flow.along(first.first().p2()), flow.end(score->measures[ends.first()]->measureRect)));
    }
    // One handle for the whole wedge, however many pieces it is drawn in.
    QCOMPARE(itemsOf<MovableItem>(*score).size(), 1);
    // The slot is closed: a second stop draws nothing.
    QVERIFY(!wedge->wedgeStop(score->measures[2], stop, stopAt));
    QCOMPARE(groups(*score).size(), pieces.size());
}

void TestDirectionSpanners::wedgeHandleAndOffset_data()
{
    directions();
}

void TestDirectionSpanners::wedgeHandleAndOffset()
{
    QFETCH(bool, horizontal);
    auto score = systems(horizontal, 2, {0});
    const Flow flow(horizontal);
    const double k = score->page->pixelPerMillimeter;
    // Takes index 0 in the voice's list and so moves the wedge's start to index 1. The
    // KeyDirection check further down then tells a real index from a plain 0.
    Direction *other = direction(score.get(), 0, DirectionWords);
    Direction *start = direction(score.get(), 0, DirectionWedgeCrescendo);
    // Ratios of the note-font size, along first and then across: 0.4 × 5 = 2 mm and 2.0 × 5 = 10
    // mm. The pieces that would begin at 15 and 13 are expected at 17 and 15.
    start->setOffsetRatio(0.4, 2.0);
    Direction *stop = direction(score.get(), 1, DirectionWedgeStop);
    score->parts[0]->wedge->wedgeBegin(score->measures[0], 0, start, 15, true);
    score->parts[0]->wedge->wedgeStop(score->measures[1], stop, 30);
    Q_UNUSED(other);

    const QList<QGraphicsItemGroup *> pieces = groups(*score);
    QCOMPARE(pieces.size(), 2);
    // Every piece moves along by F × rx and across by F × ry (downward, or to the left).
    for (int i = 0; i < 2; ++i) {
        const QPointF at = pieces[i]->pos() / k;
        QVERIFY(near(flow.along(at), (i == 0 ? 15 : 10 + Pad) + F * 0.4));
        QVERIFY(near(flow.across(at), centre(*score, i) + flow.acrossSign() * F * 2.0));
    }
    // One handle, over the first piece, across only half as deep as the piece.
    const QList<MovableItem *> handles = itemsOf<MovableItem>(*score);
    QCOMPARE(handles.size(), 1);
    MovableItem *handle = handles.first();
    QCOMPARE(handle->pos(), pieces.first()->pos());
    const QRectF r = pieces.first()->boundingRect();
    // Handle sizes are whole pixels with the fraction cut off, not rounded. A piece 9.8 pixels
    // deep counts as 9, and half of that gives a handle 4 pixels deep.
    QCOMPARE(flow.along(handle->boundingRect().size()), std::trunc(flow.along(r.size())));
    QCOMPARE(flow.across(handle->boundingRect().size()), std::trunc(std::trunc(flow.across(r.size())) * 0.5));
    // The start record keeps a pointer to the handle, and the tags on the handle lead back from it
    // to the measure and to the record's index in the voice.
    QCOMPARE(start->item, handle);
    QCOMPARE(itemTag(handle, KeyItemType).toInt(), int(ItemDirection));
    QCOMPARE(itemTag(handle, KeyMeasure).toInt(), 0);
    QCOMPARE(itemTag(handle, KeyDirection).toInt(), 1);
    QVERIFY(handle->flags() & QGraphicsItem::ItemIsSelectable);
    QVERIFY(handle->flags() & QGraphicsItem::ItemIsMovable);
}

void TestDirectionSpanners::wedgeStandsOnItsNotesStaff_data()
{
    directions();
}

void TestDirectionSpanners::wedgeStandsOnItsNotesStaff()
{
    QFETCH(bool, horizontal);
    auto score = systems(horizontal, 2, {0}, 2);
    const Flow flow(horizontal);
    const double k = score->page->pixelPerMillimeter;
    Voice *voice = voiceOf(score->measures[0], 0, 0);
    appendChord(voice, 1);
    voice->notes.first()->staff = 1;
    Direction *start = direction(score.get(), 0, DirectionWedgeDiminuendo);
    // Ties the start to the voice's first note, which was just moved to the second staff. The stop
    // keeps its reference to the measure's start, so the staff of both pieces can come only from
    // the start record, even in the second system, where no note was added.
    start->refNoteNo = 0;
    Direction *stop = direction(score.get(), 1, DirectionWedgeStop);
    score->parts[0]->wedge->wedgeBegin(score->measures[0], 0, start, 15, false);
    score->parts[0]->wedge->wedgeStop(score->measures[1], stop, 30);
    const QList<QGraphicsItemGroup *> pieces = groups(*score);
    QCOMPARE(pieces.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const double second = score->measures[i]->staffCenter(1, 0);
        // Guards the next check: if the two staves had the same centre, a wedge on the wrong staff
        // would pass too.
        QVERIFY(!near(second, score->measures[i]->staffCenter(0, 0)));
        QVERIFY(near(flow.across(pieces[i]->pos() / k), second));
    }
}

void TestDirectionSpanners::wedgeEndingOnSystemStart_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("crescendo");
    for (const bool horizontal : {true, false}) {
        for (const bool crescendo : {true, false})
            QTest::addRow("%s %s", horizontal ? "horizontal" : "vertical", crescendo ? "crescendo" : "diminuendo")
                << horizontal << crescendo;
    }
}

// A wedge that stops at the first note of the next system draws no stub before that note, where
// the system's opening dynamic stands: it ends at the end of its own system, opened (or closed)
// as a wedge ends.
void TestDirectionSpanners::wedgeEndingOnSystemStart()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, crescendo);
    auto score = systems(horizontal, 2, {0});
    const Flow flow(horizontal);
    const double k = score->page->pixelPerMillimeter;
    Direction *start = direction(score.get(), 0, crescendo ? DirectionWedgeCrescendo : DirectionWedgeDiminuendo);
    Direction *stop = direction(score.get(), 1, DirectionWedgeStop);
    score->parts[0]->wedge->wedgeBegin(score->measures[0], 0, start, 15, crescendo);
    // Half a millimetre past the start pad: 10 + 3 + 0.5 = 13.5. A second piece would run from 13
    // to 13.5, and that is the stub that must not appear.
    score->parts[0]->wedge->wedgeStop(score->measures[1], stop, 10 + Pad + 0.5);
    const QList<QGraphicsItemGroup *> pieces = groups(*score);
    QCOMPARE(pieces.size(), 1);
    const QList<QLineF> lines = visibleLines(pieces.first(), k);
    QCOMPARE(lines.size(), 2);
    // The system ends at 40 and the wedge begins at 15, so its lines are 25 long.
    QVERIFY(near(flow.along(lines[0].p2()), 10 + Width - 15));
    const double opening = qAbs(flow.across(lines[0].p2()) - flow.across(lines[1].p2()));
    // The single piece has to reach its final spread, not the one used at a system break. A
    // crescendo ends 2 × 0.7 = 1.4 mm open, where a break would leave 0.84 mm; a diminuendo closes
    // to 0, where a break would leave 0.56 mm.
    QVERIFY(near(opening, crescendo ? 2 * 0.14 * F : 0.0));
}

void TestDirectionSpanners::wedgeStopEndsBeforeItsPoint_data()
{
    directions();
}

void TestDirectionSpanners::wedgeStopEndsBeforeItsPoint()
{
    QFETCH(bool, horizontal);
    auto score = systems(horizontal, 1, {});
    const Flow flow(horizontal);
    const double k = score->page->pixelPerMillimeter;
    Direction *start = direction(score.get(), 0, DirectionWedgeCrescendo);
    Direction *stop = direction(score.get(), 0, DirectionWedgeStop);
    // Moves the stop's reference from the measure's start to its end. Both records stand in the
    // same measure, so without this the wedge would have no length to measure.
    stop->refNoteNo = RefMeasureEnd;
    // Through the direction walk: the start at the measure's start, the stop 0.3 F before
    // the measure's end.
    score->genDirectionItem(0, 0, 0, 0, start, F);
    // The fourth argument follows the record's place in the voice's list, 0 for the start and 1
    // for the stop. The start has to go first, since the stop draws only when it finds an open
    // slot.
    score->genDirectionItem(0, 0, 0, 1, stop, F);
    const QList<QGraphicsItemGroup *> pieces = groups(*score);
    QCOMPARE(pieces.size(), 1);
    const QList<QLineF> lines = visibleLines(pieces.first(), k);
    QVERIFY(near(flow.along(pieces.first()->pos() / k), 10));
    // The measure is 30 long and the piece begins at its start, so the lines measure 30 - 0.3 × 5
    // = 28.5 mm.
    QVERIFY(near(flow.along(lines.first().p2()), Width - 0.3 * F));
    // The start took the wedge's default offset across.
    QCOMPARE(start->offsetFontRatioY, 1 + flow.acrossSign() * score->style->wedgeOffset);
    // The default is written into the start record itself, and the piece is then placed with that
    // stored ratio, each unit of it being 5 mm across.
    QVERIFY(near(flow.across(pieces.first()->pos() / k), centre(*score, 0) + flow.acrossSign() * F * start->offsetFontRatioY));
}

void TestDirectionSpanners::invisibleStart_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("clean");
    QTest::addColumn<int>("kind");
    for (const bool horizontal : {true, false}) {
        for (const bool clean : {false, true}) {
            for (const int kind : {int(DirectionWedgeCrescendo), int(DirectionBracketStart), int(DirectionOctaveShiftDown)})
                QTest::addRow("%s %s %d", horizontal ? "H" : "V", clean ? "clean" : "editing", kind)
                    << horizontal << clean << kind;
        }
    }
}

void TestDirectionSpanners::invisibleStart()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, clean);
    QFETCH(int, kind);
    auto score = systems(horizontal, 2, {0});
    score->cleanOutput = clean;
    Part *part = score->parts[0];
    Direction *start = direction(score.get(), 0, DirectionType(kind));
    start->visibility = VisibilityInvisible;
    // The stop's type is computed from the start's number: one further on for the wedge and the
    // bracket, two for the octave shift. This leans on the order of the DirectionType enumerators,
    // so changing that order changes the type these records get.
    Direction *stop = direction(score.get(), 1, DirectionType(kind + 1 + (kind == DirectionOctaveShiftDown)));
    if (kind == DirectionWedgeCrescendo) {
        part->wedge->wedgeBegin(score->measures[0], 0, start, 15, true);
        part->wedge->wedgeStop(score->measures[1], stop, 30);
    } else if (kind == DirectionBracketStart) {
        part->brackets->bracketBegin2(score->measures[0], 0, start, 15);
        part->brackets->bracketStop2(score->measures[1], stop, 30);
    } else {
        part->octShift->octShiftStart(score->measures[0], 0, start, 15);
        part->octShift->octShiftStop(score->measures[1], stop, 30);
    }
    // The test sets only `visibility`; `visible` has to follow from it by the time the stop has
    // drawn.
    QVERIFY(!start->visible);
    const QList<QGraphicsItemGroup *> pieces = groups(*score);
    QCOMPARE(pieces.size(), 2);
    for (const QGraphicsItemGroup *piece : pieces) {
        // Clean output hides an invisible line's pieces altogether and leaves their opacity at 1.
        // While editing they stay on screen at half opacity. In both modes the groups exist in the
        // scene, so the count above is 2 either way.
        QCOMPARE(piece->isVisible(), !clean);
        QCOMPARE(piece->opacity(), clean ? 1.0 : 0.5);
    }
    // The handle is made all the same, so that the user can show the line again.
    QCOMPARE(itemsOf<MovableItem>(*score).size(), 1);
}

void TestDirectionSpanners::slotFailures_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("kind");
    for (const bool horizontal : {true, false}) {
        for (const int kind : {int(DirectionWedgeCrescendo), int(DirectionBracketStart), int(DirectionOctaveShiftDown)})
            QTest::addRow("%s %d", horizontal ? "H" : "V", kind) << horizontal << kind;
    }
}

void TestDirectionSpanners::slotFailures()
{
    QFETCH(bool, horizontal);
    QFETCH(int, kind);
    auto score = systems(horizontal, 3, {});
    Part *part = score->parts[0];
    const DirectionType stopKind = DirectionType(kind + 1 + (kind == DirectionOctaveShiftDown));
    // The three lambdas give wedge, bracket and octave shift one common form, so that the same
    // sequence of failures runs against each. Which one is used depends on the row's `kind`.
    const auto begin = [&](Measure *measure, Direction *d) {
        if (kind == DirectionWedgeCrescendo)
            part->wedge->wedgeBegin(measure, 0, d, 15, true);
        else if (kind == DirectionBracketStart)
            part->brackets->bracketBegin2(measure, 0, d, 15);
        else
            part->octShift->octShiftStart(measure, 0, d, 15);
    };
    const auto stop = [&](Measure *measure, Direction *d) {
        if (kind == DirectionWedgeCrescendo)
            return part->wedge->wedgeStop(measure, d, 60);
        if (kind == DirectionBracketStart)
            return part->brackets->bracketStop2(measure, d, 60);
        return part->octShift->octShiftStop(measure, d, 60);
    };
    // Reads the slot array directly. A non-null start measure is what marks a slot as open, and
    // the tests use it to tell a slot left alone from one that was closed.
    const auto open = [&](int slot) {
        if (kind == DirectionWedgeCrescendo)
            return part->wedge->startMeasure[slot] != nullptr;
        if (kind == DirectionBracketStart)
            return part->brackets->startMeasure[slot] != nullptr;
        return part->octShift->startMeasure[slot] != nullptr;
    };
    // Valid numbers run from 0 to slotCount - 1, so slotCount itself is the first one out of
    // range. Brackets have their own count, while the octave shift is tested with the wedge's.
    const int slotCount = kind == DirectionBracketStart ? Brackets::SlotCount : Wedge::SlotCount;

    // A stop without a start draws nothing.
    QVERIFY(!stop(score->measures[1], direction(score.get(), 1, stopKind)));
    // A number beyond the slotCount is left out, with a line in the log, and touches no slot.
    Direction *wide = direction(score.get(), 0, DirectionType(kind), slotCount);
    // Slot 1 is opened before the out-of-range calls, so that a begin or stop that strayed into a
    // valid slot could be noticed by `open(1)` below.
    Direction *keep = direction(score.get(), 0, DirectionType(kind), 1);
    begin(score->measures[0], keep);
    begin(score->measures[0], wide);
    // The log counts from one: a record whose number is n is reported as n + 1.
    QVERIFY(score->logText.contains(QString::number(slotCount + 1)));
    QVERIFY(!stop(score->measures[2], direction(score.get(), 2, stopKind, slotCount)));
    // Negative numbers are refused by the stop as well, without reaching the arrays.
    QVERIFY(!stop(score->measures[2], direction(score.get(), 2, stopKind, -1)));
    QVERIFY(open(1));
    QVERIFY(groups(*score).isEmpty());
    // A stop before its start draws nothing and closes the slot.
    begin(score->measures[2], keep);
    // The result is true although nothing is drawn. It tells the caller that an open start was
    // found and its slot closed, not that pieces were added to the scene.
    QVERIFY(stop(score->measures[0], direction(score.get(), 0, stopKind, 1)));
    QVERIFY(!open(1));
    QVERIFY(groups(*score).isEmpty());
    // A start whose measure is gone from the score draws nothing.
    Measure stray(score.get());
    // The measure knows its score but was not added to the score's list. The begin still accepts
    // it; the stop then cannot find it among the measures and returns false, unlike the reversed
    // pair above, which returns true.
    begin(&stray, keep);
    QVERIFY(!stop(score->measures[2], direction(score.get(), 2, stopKind, 1)));
    QVERIFY(groups(*score).isEmpty());
}

void TestDirectionSpanners::bracketHooks_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QList<int>>("ends");
    for (const bool horizontal : {true, false}) {
        QTest::addRow("%s one system", horizontal ? "H" : "V") << horizontal << QList<int> {};
        QTest::addRow("%s two systems", horizontal ? "H" : "V") << horizontal << QList<int> {0};
    }
}

void TestDirectionSpanners::bracketHooks()
{
    QFETCH(bool, horizontal);
    QFETCH(QList<int>, ends);
    auto score = systems(horizontal, 2, ends);
    const Flow flow(horizontal);
    const double k = score->page->pixelPerMillimeter;
    Direction *start = direction(score.get(), 0, DirectionBracketStart);
    start->lineEnd = LineEndDown;
    start->lineType = LineSolid;
    Direction *stop = direction(score.get(), 1, DirectionBracketStop);
    // The two ends get opposite hooks, so a start hook and an end hook swapped by mistake would
    // show up as a wrong sign.
    stop->lineEnd = LineEndUp;
    Brackets *brackets = score->parts[0]->brackets;
    brackets->bracketBegin2(score->measures[0], 0, start, 15);
    QVERIFY(brackets->bracketStop2(score->measures[1], stop, flow.start(score->measures[1]->measureRect) + 20));
    // A stop clears the measure and the record together, leaving the slot ready for the next
    // begin.
    QVERIFY(!brackets->startMeasure[0] && !brackets->startDirection[0]);

    const QList<QGraphicsItemGroup *> pieces = groups(*score);
    QCOMPARE(pieces.size(), ends.size() + 1);
    // Hooks F / 2 long: "down" points down (left), "up" points up (right).
    const double H = F * 0.5;
    // 2.5 mm, with the sign of the across axis: positive in horizontal writing, where down is
    // positive, and negative in vertical writing, where "down" means to the left.
    const double down = flow.acrossSign() * H;
    QList<double> hooks; // across end of each hook, piece by piece
    for (const QGraphicsItemGroup *piece : pieces) {
        const QList<QLineF> lines = visibleLines(piece, k);
        // The main line comes first and starts at the group's own origin. The visible lines after
        // it are taken as hooks, and the far end of each gives its direction.
        QCOMPARE(lines.first().p1(), QPointF());
        for (const QLineF &line : lines.mid(1))
            hooks.append(flow.across(line.p2()));
        for (QGraphicsItem *child : piece->childItems()) {
            // The cast is unchecked and assumes that a straight bracket's group holds nothing but
            // line items. Transparent lines are exempt from the solid-style check.
            const auto *line = static_cast<QGraphicsLineItem *>(child);
            QCOMPARE(line->pen().style() == Qt::SolidLine || line->pen().color().alpha() == 0, true);
        }
    }
    // Two hooks in total, whatever the number of systems: the start hook stands on the first piece
    // and the end hook on the last. In one system they share a piece, which then has three visible
    // lines.
    QCOMPARE(hooks.size(), 2);
    QVERIFY(near(hooks[0], down));
    QVERIFY(near(hooks[1], -down));
    if (pieces.size() == 2) {
        QCOMPARE(visibleLines(pieces[0], k).size(), 2); // the line and the start hook
        QCOMPARE(visibleLines(pieces[1], k).size(), 2); // the line and the end hook
        QVERIFY(near(flow.along(pieces[1]->pos() / k), 10 + Pad));
    }
    for (const QGraphicsItemGroup *piece : pieces)
        QVERIFY(near(flow.across(piece->pos() / k), score->measures[pieces.indexOf(piece) == 0 ? 0 : 1]->staffCenter(0, 0)));
}

void TestDirectionSpanners::dashesBesideBracket_data()
{
    directions();
}

void TestDirectionSpanners::dashesBesideBracket()
{
    QFETCH(bool, horizontal);
    auto score = systems(horizontal, 3, {});
    const double k = score->page->pixelPerMillimeter;
    Brackets *brackets = score->parts[0]->brackets;
    Direction *bracket = direction(score.get(), 0, DirectionBracketStart, 0);
    bracket->lineType = LineSolid;
    Direction *dashes = direction(score.get(), 0, DirectionBracketStart, Brackets::DashesSlot);
    dashes->lineType = LineSolid; // as a file may say: the dashes stay dashed
    brackets->bracketBegin2(score->measures[0], 0, bracket, 12);
    brackets->bracketBegin2(score->measures[0], 0, dashes, 14);
    // Closing the dashes while the bracket is still open shows that their slots are independent:
    // only the dashes' own slot may be empty afterwards.
    brackets->bracketStop2(score->measures[1], direction(score.get(), 1, DirectionBracketStop, Brackets::DashesSlot), 50);
    QVERIFY(brackets->startMeasure[0]);
    QVERIFY(!brackets->startMeasure[Brackets::DashesSlot]);
    brackets->bracketStop2(score->measures[2], direction(score.get(), 2, DirectionBracketStop, 0), 80);
    const QList<QGraphicsItemGroup *> pieces = groups(*score);
    QCOMPARE(pieces.size(), 2);
    // Pen style and width in millimetres of the first visible line in a group. A group without one
    // gives no pen and zero width, which fails the comparisons below.
    const auto styleOf = [k](const QGraphicsItemGroup *group) {
        for (QGraphicsItem *child : group->childItems()) {
            const auto *line = static_cast<QGraphicsLineItem *>(child);
            if (line->pen().color().alpha() > 0)
                return std::make_pair(line->pen().style(), line->pen().widthF() / k);
        }
        return std::make_pair(Qt::NoPen, 0.0);
    };
    // Pieces come in the order of the stops, not of the begins, so the dashes are first although
    // the bracket was begun before them.
    QCOMPARE(styleOf(pieces[0]).first, Qt::DashLine);
    QCOMPARE(styleOf(pieces[1]).first, Qt::SolidLine);
    // The line width scales with the note font: 0.05 × 5 = 0.25 mm.
    QVERIFY(near(styleOf(pieces[1]).second, F * 0.05));
}

void TestDirectionSpanners::wavyBracketIsSelectable_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("text");
    for (const bool horizontal : {true, false}) {
        QTest::addRow("%s wave", horizontal ? "H" : "V") << horizontal << QStringLiteral("~");
        QTest::addRow("%s zigzag", horizontal ? "H" : "V") << horizontal << QStringLiteral("^");
    }
}

void TestDirectionSpanners::wavyBracketIsSelectable()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, text);
    auto score = systems(horizontal, 2, {0});
    const Flow flow(horizontal);
    const double k = score->page->pixelPerMillimeter;
    Direction *start = direction(score.get(), 0, DirectionBracketStart);
    start->text = text;
    // A hook is asked for on purpose: the check that no line item exists then shows that wavy
    // lines leave it out.
    start->lineEnd = LineEndDown;
    Brackets *brackets = score->parts[0]->brackets;
    brackets->bracketBegin2(score->measures[0], 0, start, 15);
    brackets->bracketStop2(score->measures[1], direction(score.get(), 1, DirectionBracketStop), 30);
    // Wavy pieces are single paths rather than groups, and there is no separate handle, so both
    // helpers must come back empty.
    QVERIFY(groups(*score).isEmpty());
    QVERIFY(itemsOf<MovableItem>(*score).isEmpty());
    const QList<MyPath *> paths = itemsOf<MyPath>(*score);
    QCOMPARE(paths.size(), 2);
    // The first piece is itself the start's item; no hooks.
    QCOMPARE(start->item, paths.first());
    QCOMPARE(itemTag(paths.first(), KeyItemType).toInt(), int(ItemDirection));
    QVERIFY(paths.first()->flags() & QGraphicsItem::ItemIsSelectable);
    QVERIFY(paths.first()->flags() & QGraphicsItem::ItemIsMovable);
    // Only the first piece can be picked; the piece in the second system follows it and takes no
    // selection of its own.
    QVERIFY(!(paths.last()->flags() & QGraphicsItem::ItemIsSelectable));
    QVERIFY(itemsOf<QGraphicsLineItem>(*score).isEmpty());
    QVERIFY(near(flow.along(paths.first()->pos() / k), 15));
    QVERIFY(near(flow.along(paths.last()->pos() / k), 10 + Pad));
    // A wave and a zigzag differ in their outline, both run along time.
    QVERIFY(!paths.first()->linePath().isEmpty());
    const QRectF band = paths.first()->boundingRect();
    // Longer along than across in both writing directions, so the wave is turned with the text and
    // not always drawn left to right.
    QVERIFY(flow.along(band.size()) > flow.across(band.size()));
}

void TestDirectionSpanners::movedLineOverThreeSystems_data()
{
    directions();
}

void TestDirectionSpanners::movedLineOverThreeSystems()
{
    QFETCH(bool, horizontal);
    auto score = systems(horizontal, 3, {0, 1});
    const Flow flow(horizontal);
    const double k = score->page->pixelPerMillimeter;
    for (const bool octave : {false, true}) {
        // The same score serves the bracket and then the octave shift. Emptying the scene in
        // between keeps the first round's pieces out of the count of three.
        score->scene->clear();
        Direction *start = direction(score.get(), 0, octave ? DirectionOctaveShiftDown : DirectionBracketStart);
        // One font size along and half of one across: 5 mm and 2.5 mm.
        start->setOffsetRatio(1.0, 0.5);
        Direction *stop = direction(score.get(), 2, octave ? DirectionOctaveShiftStop : DirectionBracketStop);
        if (octave) {
            score->parts[0]->octShift->octShiftStart(score->measures[0], 0, start, 15);
            score->parts[0]->octShift->octShiftStop(score->measures[2], stop, 30);
        } else {
            score->parts[0]->brackets->bracketBegin2(score->measures[0], 0, start, 15);
            score->parts[0]->brackets->bracketStop2(score->measures[2], stop, 30);
        }
        const QList<QGraphicsItemGroup *> pieces = groups(*score);
        QCOMPARE(pieces.size(), 3);
        // The middle piece keeps its place along; the first and the last move by F.
        const double pad = octave ? 0 : Pad;
        // For the bracket the three pieces are expected at 20, 13 and 18; for the octave shift,
        // which skips the start pad, at 20, 10 and 15. The across offset of 2.5 mm applies to all
        // three, the middle one included.
        QVERIFY(near(flow.along(pieces[0]->pos() / k), 15 + F));
        QVERIFY(near(flow.along(pieces[1]->pos() / k), 10 + pad));
        QVERIFY(near(flow.along(pieces[2]->pos() / k), 10 + pad + F));
        for (int i = 0; i < 3; ++i)
            QVERIFY(near(flow.across(pieces[i]->pos() / k), centre(*score, i) + flow.acrossSign() * F * 0.5));
    }
}

void TestDirectionSpanners::octaveShift_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QList<int>>("ends");
    for (const bool horizontal : {true, false}) {
        for (const bool up : {false, true}) {
            const char *dir = horizontal ? "H" : "V";
            // The label follows the notation rather than the type's name: an "up" shift is the 8vb
            // line below the staff, a "down" shift the 8va line above it.
            const char *kind = up ? "8vb" : "8va";
            QTest::addRow("%s %s one system", dir, kind) << horizontal << up << QList<int> {};
            QTest::addRow("%s %s two systems", dir, kind) << horizontal << up << QList<int> {0};
        }
    }
}

void TestDirectionSpanners::octaveShift()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, up);
    QFETCH(QList<int>, ends);
    auto score = systems(horizontal, 2, ends);
    const Flow flow(horizontal);
    const double k = score->page->pixelPerMillimeter;
    // Number 1 puts the line in the second slot, so the checks on `startMeasure[1]` and
    // `startDirection[1]` also show that the number is used as the index.
    Direction *start = direction(score.get(), 0, up ? DirectionOctaveShiftUp : DirectionOctaveShiftDown, 1);
    OctShift *shift = score->parts[0]->octShift;
    shift->octShiftStart(score->measures[0], 0, start, 15);
    const double stopAt = flow.start(score->measures[1]->measureRect) + 20;
    QVERIFY(shift->octShiftStop(score->measures[1], direction(score.get(), 1, DirectionOctaveShiftStop, 1), stopAt));
    QVERIFY(!shift->startMeasure[1] && !shift->startDirection[1]);

    const QList<QGraphicsItemGroup *> pieces = groups(*score);
    QCOMPARE(pieces.size(), ends.size() + 1);
    for (int i = 0; i < pieces.size(); ++i) {
        const QGraphicsItemGroup *piece = pieces[i];
        const bool last = i == pieces.size() - 1;
        // Every piece begins with the 8, of the writing direction's form.
        QStringList glyphs;
        for (QGraphicsItem *child : piece->childItems()) {
            if (const auto *glyph = dynamic_cast<FontGlyphItem *>(child))
                glyphs.append(glyph->elementId());
        }
        // Exactly one glyph per piece. Flow supplies the name, since the glyph differs between
        // horizontal and vertical writing.
        QCOMPARE(glyphs, QStringList {flow.glyphName(QStringLiteral("8_Italic"))});
        const QList<QLineF> lines = visibleLines(piece, k);
        // Only the last piece has a hook beside its dashed line, because the shift ends there.
        QCOMPARE(lines.size(), last ? 2 : 1);
        // The dashed line starts a quarter F after the piece's start.
        QVERIFY(near(flow.along(lines.first().p1()), F * 0.25));
        if (last) {
            // The hook points toward the staff: down (left) above it, up (right) below it.
            const double across = flow.across(lines[1].p2());
            // The hook is 2.5 mm long. In horizontal writing it ends at +2.5 for 8va and -2.5 for
            // 8vb; in vertical writing the signs swap.
            QVERIFY(near(across, (up ? -1 : 1) * flow.acrossSign() * F * 0.5));
            // The hook stands exactly at the stop's position, 60 in one system or 30 when the
            // second measure opens a new one.
            QVERIFY(near(flow.along(piece->pos() / k) + flow.along(lines[1].p1()), stopAt));
        }
    }
    // A later piece starts at its measure's edge, without the start pad.
    if (pieces.size() == 2)
        QVERIFY(near(flow.along(pieces[1]->pos() / k), 10));
    // The handle covers the whole line in one system, half of it across otherwise.
    const QList<MovableItem *> handles = itemsOf<MovableItem>(*score);
    QCOMPARE(handles.size(), 1);
    const QRectF r = pieces.first()->boundingRect();
    const double across = std::trunc(flow.across(r.size()));
    // Unlike the wedge's handle, this one depends on the number of systems: full depth when the
    // line is in one piece, half of it, cut to whole pixels, when it is split.
    QCOMPARE(flow.across(handles.first()->boundingRect().size()), ends.isEmpty() ? across : std::trunc(across * 0.5));
    QCOMPARE(start->item, handles.first());
}

// Supplies main() with an application object, which the graphics scene needs, and runs the test
// slots. The moc include after it is required because a class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_MAIN(TestDirectionSpanners)
#include "tst_directionspanners.moc"
