#include "scene/wedge.h"

#include "layout/markrules.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/lineitem.h"
#include "scene/mytextitem.h"
#include "scene/scene.h"
#include "scene/scenebuilder.h"

#include <QFontMetricsF>
#include <QGraphicsItemGroup>
#include <QPen>

#include <algorithm>
#include <optional>
#include <tuple>

namespace {

// Calls `visit` with the scene box of each dynamic of part `partIndex` drawn in measures `from`
// to `to` that stands across where the wedge's `piece` does.
template<typename Visit>
void visitDynamicsBeside(const Score &score, int partIndex, int from, int to, const QRectF &piece, Visit visit)
{
    const Flow flow = score.page->flow();
    const auto acrossOf = [&flow](const QRectF &r) {
        return std::minmax({flow.across(r.topLeft()), flow.across(r.bottomRight())});
    };
    const auto [pieceLow, pieceHigh] = acrossOf(piece);
    for (int m = std::max(0, from); m <= to && m < score.measures.size(); ++m) {
        for (int v = 0; v < MaxVoices; ++v) {
            const Voice *voice = score.measures[m]->voice(partIndex, v);
            for (const Direction *direction : voice ? voice->directions : QList<Direction *>()) {
                const QGraphicsItem *item = direction->item;
                if (direction->directionType != DirectionDynamics || !item || item->scene() != score.scene
                    || !item->isVisible())
                    continue;
                const QRectF box = item->sceneBoundingRect();
                const auto [low, high] = acrossOf(box);
                if (high > pieceLow && low < pieceHigh)
                    visit(box);
            }
        }
    }
}

// The spans along time of the dynamics of part `partIndex` drawn in measures `from` to `to`
// that stand across where the wedge's `piece` does, from `along` (scene units).
QList<std::pair<double, double>> dynamicsBeside(const Score &score, int partIndex, int from, int to, const QRectF &piece,
                                                double along)
{
    const Flow flow = score.page->flow();
    QList<std::pair<double, double>> spans;
    visitDynamicsBeside(score, partIndex, from, to, piece, [&](const QRectF &box) {
        spans.append({flow.start(box) - along, flow.end(box) - along});
    });
    return spans;
}

// The part of a wedge and the measures of its start and stop.
struct WedgeSpan
{
    int partIndex;
    int startIndex;
    int stopIndex;
};

// Where a piece's lines run along time, in scene units from where the piece stands.
struct PieceSpan
{
    double head = 0.0;
    double tail = 0.0;
    // The lines run from `head` to `tail` rather than the piece's whole length.
    bool trimmed = false;
    // A last piece on a later system that opens with the dynamic it leads to: it would only
    // cross it, and the wedge ends on the system before.
    bool leadsToOpening = false;
};

// The span of a drawn `piece` of `wedge` `length` mm long that stands at `along` (scene units
// along time) with the outline `outline`, in a part of note-font size `F`: a first piece starts after a dynamic
// it starts at, the one it leads from, a note long at least where its stop comes sooner; the
// last piece ends short of a dynamic it would run through, the one it leads to. A piece left
// shorter than half a note keeps its full length: it would read as no hairpin.
PieceSpan pieceSpan(const Score &score, const DirectionLine::Piece &piece, const WedgeSpan &wedge, double along,
                    double length, const QRectF &outline, double F)
{
    const double k = score.page->pixelPerMillimeter;
    const QList<std::pair<double, double>> atStart = piece.count == 1 || piece.last
        ? dynamicsBeside(score, wedge.partIndex, piece.first, wedge.stopIndex, outline, along)
        : QList<std::pair<double, double>>();
    const QList<std::pair<double, double>> ahead = piece.last
        ? dynamicsBeside(score, wedge.partIndex, wedge.startIndex, wedge.stopIndex, outline, along)
        : QList<std::pair<double, double>>();
    const MarkRules::HairpinSpan run = MarkRules::hairpinSpan(length * k, atStart, ahead, F * k);
    PieceSpan span;
    span.leadsToOpening = run.opened && piece.count > 1;
    if (span.leadsToOpening || !run.trimmed)
        return span;
    span.head = run.head;
    span.tail = run.tail;
    span.trimmed = true;
    return span;
}

// Where the stop `direction` of part `partIndex` lives in measure `index`: its voice and index
// in the voice's list, voice MaxVoices where no voice lists it.
SymbolRef stopRef(const Score &score, int index, int partIndex, const Direction *direction)
{
    const Measure *measure = score.measures.value(index);
    for (int v = 0; measure && v < MaxVoices; ++v) {
        const Voice *voice = measure->voice(partIndex, v);
        const int at = voice ? int(voice->directions.indexOf(direction)) : -1;
        if (at >= 0)
            return {ItemDirection, index, partIndex, v, -1, at};
    }
    return {ItemDirection, index, partIndex, MaxVoices, -1, 0};
}

// The measures a drawn `piece` that starts in measure `index` runs over along its line.
QList<int> measuresCrossed(const Score &score, const QGraphicsItem &piece, int index)
{
    const Flow flow = score.page->flow();
    const double end = flow.end(piece.sceneBoundingRect());
    QList<int> crossed;
    for (int i = index; i >= 0 && i < score.measures.size(); i = SceneBuilder::nextOnLine(score, i)) {
        if (flow.start(score.measures[i]->measureRect) * score.page->pixelPerMillimeter >= end)
            break;
        crossed.append(i);
    }
    return crossed;
}

} // namespace

Wedge::Wedge(Score *openScore, Part *linePart, QObject *parent)
    : QObject(parent), DirectionLine(openScore, linePart, QStringLiteral("wedge"))
{
}

QList<Wedge::Written> Wedge::drawnBeside(const Score &score, const SymbolRef &dynamic)
{
    // The build's order: measure by measure, each voice's directions in their order; a stop
    // draws its hairpin against the dynamics drawn before it from its start's measure on.
    std::array<std::optional<SymbolRef>, SlotCount> opened {};
    QList<Written> beside;
    const auto before = [&dynamic](int m, int v, int k) {
        return std::make_tuple(dynamic.measure, dynamic.voice, dynamic.index) < std::make_tuple(m, v, k);
    };
    for (int m = 0; m < score.measures.size(); ++m) {
        for (int v = 0; v < MaxVoices; ++v) {
            const Voice *voice = score.measures[m]->voice(dynamic.part, v);
            for (int k = 0; voice && k < voice->directions.size(); ++k) {
                const Direction *direction = voice->directions[k];
                const int slot = direction->number;
                if (slot < 0 || slot >= SlotCount)
                    continue;
                const DirectionType type = direction->directionType;
                const SymbolRef at {ItemDirection, m, dynamic.part, v, -1, k};
                if (type == DirectionWedgeCrescendo || type == DirectionWedgeDiminuendo)
                    opened[slot] = at;
                if (type != DirectionWedgeStop)
                    continue;
                if (opened[slot] && opened[slot]->measure <= dynamic.measure && before(m, v, k))
                    beside.append({*opened[slot], at});
                opened[slot].reset();
            }
        }
    }
    return beside;
}

QList<QGraphicsItem *> Wedge::drawnBy(const Direction *stop) const
{
    QList<QGraphicsItem *> items;
    for (const DrawnPiece &drawn : drawnPieces) {
        if (drawn.stopDirection == stop)
            items.append(drawn.item);
    }
    return items;
}

void Wedge::dropDrawn(const Direction *stop)
{
    qDeleteAll(drawnBy(stop));
    drawnPieces.removeIf([stop](const DrawnPiece &drawn) { return drawn.stopDirection == stop; });
}

void Wedge::clear()
{
    emptySlots();
    crescendo.fill(false);
    drawnPieces.clear();
}

void Wedge::wedgeBegin(Measure *measure, int voice, Direction *direction, double location,
                       bool opens)
{
    const int i = keepStart(*this, measure, voice, direction, location);
    if (i >= 0)
        crescendo[i] = opens;
}

bool Wedge::wedgeStop(Measure *measure, Direction *direction, double stopLocation)
{
    const Stop stop = takeStart(*this, measure, direction);
    if (!stop.open)
        return stop.dropped;
    Direction *D = stop.start;
    const double F = part->noteFontSize;
    // The wedge opens and strokes as large as the user sized it; its length is its notes'.
    const double size = F * MarkRules::markScale(*D);
    const double X = MarkRules::wedgeOpening * size;
    // The note the start refers to is one of the measure where the start lives.
    const Measure *home = score->measures.value(stop.tag.measure);
    const Voice *voice = home ? home->voice(stop.tag.part, stop.tag.voice) : nullptr;
    const Note *note = voice && D->refNoteNo >= 0 ? voice->notes.value(D->refNoteNo) : nullptr;
    const int staff = note ? note->staff : 0;
    const Flow flow = score->page->flow();
    const double k = score->page->pixelPerMillimeter;
    D->clearance = QPointF();
    QList<Piece> drawn = pieces(stop, stopLocation, true);
    // A stop drawn again leaves no piece of its last drawing behind.
    drawnPieces.removeIf([direction](const DrawnPiece &old) { return old.stopDirection == direction; });
    const SymbolRef stopAt = stopRef(*score, stop.stopIndex, stop.partIndex, direction);
    // A wedge that ends on the next system's first note leaves it no room: a stub there would
    // only cross the mark that opens the system. The wedge ends, open, at the end of the
    // system before.
    if (drawn.size() > 1 && drawn.last().end - drawn.last().start < F) {
        drawn.removeLast();
        drawn.last().last = true;
    }
    // The piece drawn last, its length (mm) and count: the wedge ends there, opened (or closed)
    // as a wedge ends, where the piece after it leads to a dynamic that opens its system.
    QGraphicsItemGroup *previous = nullptr;
    double previousLength = 0.0;
    int previousCount = 0;
    for (const Piece &piece : std::as_const(drawn)) {
        auto *group = new QGraphicsItemGroup;
        const auto [s0, s1] = MarkRules::wedgeSpread(crescendo[stop.slot], piece.count, piece.last);
        drawWedge(group, piece.start, piece.end, s0 * X, s1 * X, size);
        group->setPos(piecePos(stop, piece, staff, piece.start + F * D->offsetFontRatioX));
        const QList<int> crossed = measuresCrossed(*score, *group, piece.first);
        // A wedge the user has not moved stands where each line's placement set its piece, clear
        // of its part's notes and marks, and as far along as it is drawn beside its dynamics.
        // The first piece's move is kept, so that a drag starts where the wedge was drawn.
        const Measure::PlacedMark *placed = D->edited ? nullptr : placedOf(stop, piece);
        const double length = !placed ? piece.end - piece.start
            : piece.last              ? placed->length
                                      : std::min(placed->length, piece.end - piece.start - placed->along);
        if (placed)
            redrawWedge(group, length, s0 * X, s1 * X, size);
        if (placed) {
            const double centre = score->measures[piece.index]->staffCenter(staff, stop.partIndex) * k;
            const double moved = moveToPlaced(group, *placed, centre);
            if (piece.count == 1)
                D->clearance = QPointF(0.0, flow.acrossSign() * moved / (k * F));
        }
        const PieceSpan span = pieceSpan(*score, piece, {stop.partIndex, stop.startIndex, stop.stopIndex},
                                         flow.along(group->pos()), length, group->sceneBoundingRect(), F);
        if (span.leadsToOpening) {
            delete group;
            const auto [p0, p1] = MarkRules::wedgeSpread(crescendo[stop.slot], previousCount, true);
            redrawWedge(previous, previousLength, p0 * X, p1 * X, size);
            drawnPieces.last().outline = previous->sceneBoundingRect();
            break;
        }
        previousLength = length;
        if (span.trimmed) {
            const QPointF by = flow.point(span.head, 0.0);
            group->moveBy(by.x(), by.y());
            previousLength = (span.tail - span.head) / k;
            redrawWedge(group, previousLength, s0 * X, s1 * X, size);
        }
        applyVisibility(*score, group, D);
        score->scene->addItemOnLineOf(group, *score->measures[piece.index]);
        if (piece.count == 1)
            addHandle(group, stop, true);
        drawnPieces.append({crossed, group->sceneBoundingRect(), stopAt, direction, stop.startIndex, group});
        previous = group;
        previousCount = piece.count;
    }
    return true;
}

void Wedge::redrawWedge(QGraphicsItemGroup *group, double length, double s0, double s1, double size) const
{
    // A group keeps the scene place of what it takes in, and its outline what it held: the old
    // lines leave it, and it takes the new ones at the origin.
    const QPointF at = group->pos();
    for (QGraphicsItem *line : group->childItems()) {
        group->removeFromGroup(line);
        delete line;
    }
    group->setPos(QPointF());
    drawWedge(group, 0.0, length, s0, s1, size);
    group->setPos(at);
}

void Wedge::drawWedge(QGraphicsItemGroup *group, double from, double to, double s0, double s1, double size) const
{
    const Flow flow = score->page->flow();
    const double k = score->page->pixelPerMillimeter;
    const QPen pen(QBrush(QColor(0, 0, 0, 255)), size * MarkRules::wedgePen * k, Qt::SolidLine,
                   Qt::FlatCap, Qt::BevelJoin);
    const double L = (to - from) * k;
    const double a0 = s0 * k;
    const double a1 = s1 * k;
    for (const double side : {-1.0, 1.0}) {
        auto *line = new LineItem(flow.line(0, side * a0, L, side * a1));
        line->setPen(pen);
        group->addToGroup(line);
    }
}
