#include "scene/wedge.h"

#include "model/direction.h"
#include "model/measure.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/scene.h"
#include "score.h"

#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QPen>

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

} // namespace

Wedge::Wedge(Score *score, Part *part, QObject *parent) : QObject(parent), score(score), part(part)
{
}

void Wedge::clear()
{
    emptySlots();
    crescendo.fill(false);
}

int Wedge::slotOf(const Direction *direction) const
{
    return score->spannerSlotInRange(direction->number, SlotCount, QStringLiteral("wedge"))
        ? direction->number
        : -1;
}

void Wedge::wedgeBegin(Measure *measure, int voice, Direction *direction, double location,
                       bool opens)
{
    const int i = slotOf(direction);
    if (i < 0)
        return;
    storeStart(i, measure, voice, direction, location);
    crescendo[i] = opens;
}

bool Wedge::wedgeStop(Measure *measure, Direction *direction, double stopLocation)
{
    const int i = slotOf(direction);
    if (i < 0)
        return false;
    int startIndex = 0;
    int stopIndex = 0;
    if (const Span found = span(score->measures, i, measure, &startIndex, &stopIndex); found != Span::Open)
        return found == Span::Dropped;
    Direction *D = startDirection[i];
    const int partIndex = int(score->parts.indexOf(part));
    const int v = startVoice[i];
    const double F = part->noteFontSize;
    const double X = 0.14 * F;
    const SymbolRef tag = score->directionSpannerTag(startIndex, partIndex, v, D);
    // The note the start refers to is one of the measure where the start lives.
    const Voice *voice = score->voiceAt(tag);
    const Note *note = voice && D->refNoteNo >= 0 ? voice->notes.value(D->refNoteNo) : nullptr;
    const int staff = note ? note->staff : 0;
    const QList<Score::SpannerPiece> pieces
        = score->directionSpannerPieces(startIndex, stopIndex, startLocation[i], stopLocation, true);
    for (const Score::SpannerPiece &piece : pieces) {
        auto *group = new QGraphicsItemGroup;
        score->applyDirectionVisibility(group, D);
        const auto [s0, s1] = spread(crescendo[i], piece.count, piece.last);
        drawWedge(group, piece.start, piece.end, s0 * X, s1 * X);
        group->setPos(score->directionSpannerPos(piece.index, partIndex, staff,
                                                 piece.start + F * D->offsetFontRatioX, D, F));
        score->scene->addItem(group);
        if (piece.count == 1)
            score->addDirectionSpannerHandle(group, tag, D, true);
    }
    emptySlot(i);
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
        auto *line = new QGraphicsLineItem(flow.line(0, side * a0, L, side * a1));
        line->setPen(pen);
        group->addToGroup(line);
    }
}
