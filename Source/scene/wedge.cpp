#include "scene/wedge.h"

#include "model/direction.h"
#include "model/measure.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/lineitem.h"
#include "scene/scene.h"

#include <QGraphicsItemGroup>
#include <QPen>

#include <algorithm>
#include <optional>

namespace {

// How far a piece opens at its start and end, in halves of a full opening X: a wedge that runs
// on restarts each system 0.2 X narrower (crescendo) or wider (diminuendo) than it left off.
QPair<double, double> spread(bool crescendo, int count, bool last)
{
    const bool first = count == 1;
    if (crescendo) {
        if (first)
            return {0.0, last ? 1.0 : 0.6};
        return {0.4, last ? 1.0 : 0.6};
    }
    if (first)
        return {1.0, last ? 0.0 : 0.4};
    return {0.6, last ? 0.0 : 0.4};
}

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

// Where, along time (scene units), the first dynamic of part `partIndex` drawn in measures
// `from` to `to` starts that stands across where the wedge's `piece` does and begins past
// `after` and before `before`; none where no dynamic does. A hairpin that runs to a dynamic
// ends at it.
std::optional<double> dynamicAhead(const Score &score, int partIndex, int from, int to, const QRectF &piece,
                                   double after, double before)
{
    const Flow flow = score.page->flow();
    std::optional<double> first;
    visitDynamicsBeside(score, partIndex, from, to, piece, [&](const QRectF &box) {
        const double start = flow.start(box);
        if (start > after && start < before && (!first || start < *first))
            first = start;
    });
    return first;
}

// Where, along time (scene units), the dynamic of part `partIndex` drawn in measures `from` to
// `to` ends that the wedge `piece` starts at: one standing across where the piece does that
// starts no later than `before` and ends past the piece's start; the latest end of such, none
// where no dynamic does. A hairpin that opens at a dynamic starts after it.
std::optional<double> dynamicAtStart(const Score &score, int partIndex, int from, int to, const QRectF &piece,
                                     double before)
{
    const Flow flow = score.page->flow();
    std::optional<double> last;
    visitDynamicsBeside(score, partIndex, from, to, piece, [&](const QRectF &box) {
        const double end = flow.end(box);
        if (flow.start(box) <= before && end > flow.start(piece) && (!last || end > *last))
            last = end;
    });
    return last;
}

} // namespace

Wedge::Wedge(Score *openScore, Part *linePart, QObject *parent)
    : QObject(parent), DirectionLine(openScore, linePart, QStringLiteral("wedge"))
{
}

void Wedge::clear()
{
    emptySlots();
    crescendo.fill(false);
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
    const double X = 0.14 * F;
    // The note the start refers to is one of the measure where the start lives.
    const Measure *home = score->measures.value(stop.tag.measure);
    const Voice *voice = home ? home->voice(stop.tag.part, stop.tag.voice) : nullptr;
    const Note *note = voice && D->refNoteNo >= 0 ? voice->notes.value(D->refNoteNo) : nullptr;
    const int staff = note ? note->staff : 0;
    const Flow flow = score->page->flow();
    const double k = score->page->pixelPerMillimeter;
    D->clearance = QPointF();
    QList<Piece> drawn = pieces(stop, stopLocation, true);
    // A wedge that ends on the next system's first note leaves it no room: a stub there would
    // only cross the mark that opens the system. The wedge ends, open, at the end of the
    // system before.
    if (drawn.size() > 1 && drawn.last().end - drawn.last().start < F) {
        drawn.removeLast();
        drawn.last().last = true;
    }
    for (const Piece &piece : std::as_const(drawn)) {
        auto *group = new QGraphicsItemGroup;
        applyVisibility(*score, group, D);
        const auto [s0, s1] = spread(crescendo[stop.slot], piece.count, piece.last);
        drawWedge(group, piece.start, piece.end, s0 * X, s1 * X);
        group->setPos(piecePos(stop, piece, staff, piece.start + F * D->offsetFontRatioX));
        score->scene->addItemOnLineOf(group, *score->measures[piece.index]);
        // A wedge the user has not moved stands clear of its part's note heads; the first
        // piece's move is kept, so that a drag starts where the wedge was drawn.
        if (!D->edited) {
            const double centre = score->measures[piece.index]->staffCenter(staff, stop.partIndex) * k;
            const double moved = moveOffNotes(group, piece.index, stop.partIndex, centre);
            if (piece.count == 1)
                D->clearance = QPointF(0.0, flow.acrossSign() * moved / (k * F));
        }
        // A first piece starts after a dynamic it starts at, the one it leads from, a note long
        // at least where its stop comes sooner; the last piece ends short of a dynamic it would
        // run through, the one it leads to.
        const double along = flow.along(group->pos());
        const QRectF outline = group->sceneBoundingRect();
        double head = 0.0;
        double tail = (piece.end - piece.start) * k;
        const auto from = piece.count == 1
            ? dynamicAtStart(*score, stop.partIndex, stop.startIndex, stop.stopIndex, outline, along + F * k)
            : std::nullopt;
        if (from) {
            head = *from - along + 0.1 * F * k;
            tail = std::max(tail, head + F * k);
        }
        const auto cut = piece.last ? dynamicAhead(*score, stop.partIndex, stop.startIndex, stop.stopIndex, outline,
                                                   along + F * k, along + tail)
                                    : std::nullopt;
        if (cut)
            tail = *cut - along - 0.1 * F * k;
        // A piece left shorter than half a note keeps its full length: it would read as no hairpin.
        if ((from || cut) && tail - head >= 0.5 * F * k) {
            // A group keeps the scene place of what it takes in, and its outline what it held:
            // the old lines leave it, and it takes the new ones at the origin.
            const QPointF at = group->pos() + flow.point(head, 0.0);
            for (QGraphicsItem *line : group->childItems()) {
                group->removeFromGroup(line);
                delete line;
            }
            group->setPos(QPointF());
            drawWedge(group, 0.0, (tail - head) / k, s0 * X, s1 * X);
            group->setPos(at);
        }
        if (piece.count == 1)
            addHandle(group, stop, true);
    }
    return true;
}

void Wedge::drawWedge(QGraphicsItemGroup *group, double from, double to, double s0, double s1) const
{
    const Flow flow = score->page->flow();
    const double k = score->page->pixelPerMillimeter;
    const QPen pen(QBrush(QColor(0, 0, 0, 255)), part->noteFontSize * 0.03 * k, Qt::SolidLine,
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
