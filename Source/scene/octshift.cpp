/*
 * Turns the start and stop of an octave shift into drawn groups, one for each piece of the line.
 * octShiftStart files the start, and octShiftStop takes it back, cuts the line into pieces, has
 * drawOctShift fill a group for each and then puts that group into the scene. Pieces are first
 * positioned from the direction's own values and afterwards moved to the layout's placement, if
 * there is one and the line is unedited.
 */
#include "scene/octshift.h"

#include "layout/markrules.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/part.h"
#include "scene/glyphitem.h"
#include "scene/lineitem.h"
#include "scene/scene.h"

#include <QGraphicsItemGroup>
#include <QPen>

OctShift::OctShift(Score *openScore, Part *linePart, QObject *parent)
    : QObject(parent), DirectionLine(openScore, linePart, QStringLiteral("octave shift"))
{
    clear();
}

void OctShift::clear()
{
    emptySlots();
}

void OctShift::octShiftStart(Measure *measure, int voice, Direction *direction, double location)
{
    keepStart(*this, measure, voice, direction, location);
}

bool OctShift::octShiftStop(Measure *measure, Direction *direction, double stopLocation)
{
    const Stop stop = takeStart(*this, measure, direction);
    // Without an open start nothing is drawn and the result is what takeStart reports in
    // `dropped`, so true alone does not prove that a line was drawn.
    if (!stop.open)
        return stop.dropped;
    Direction *D = stop.start;
    const double F = part->noteFontSize;
    const double k = score->page->pixelPerMillimeter;
    const Flow flow = score->page->flow();
    // Reset first, because only a placed line in a single piece sets it below; otherwise the value
    // of an earlier build would remain.
    D->clearance = QPointF();
    // A piece after a system end starts at the measure's edge: its 8 stands before the clef.
    for (const Piece &piece : pieces(stop, stopLocation, false)) {
        auto *group = new QGraphicsItemGroup;
        drawOctShift(group, piece.end - piece.start, MarkRules::octaveHookSign(*D, flow), piece.last, F * MarkRules::markScale(*D));
        // The sideways offset, counted in note-font sizes, shifts a piece without changing its
        // length.
        const bool moved = piece.last || piece.count == 1;
        const double along = piece.start + (moved ? F * D->offsetFontRatioX : 0.0);
        group->setPos(piecePos(stop, piece, D->staff, along));
        applyVisibility(*score, group, D);
        score->scene->addItemOnLineOf(group, *score->measures[piece.index]);
        // A line the user has not moved stands where each line's placement set its piece, past
        // the notes it spans. The first piece's move is kept, so that a drag starts where the
        // line was drawn.
        const Measure::PlacedMark *placed = D->edited ? nullptr : placedOf(stop, piece);
        if (placed) {
            const double centre = score->measures[piece.index]->staffCenter(D->staff, stop.partIndex) * k;
            const double by = moveToPlaced(group, *placed, centre);
            // Dividing by k * F turns scene units into note-font sizes: a move of 30 with k = 10
            // and F = 6 gives 0.5, signed by the flow.
            if (piece.count == 1)
                D->clearance = QPointF(0.0, flow.acrossSign() * by / (k * F));
        }
        // A line within one system gets a grip over all of it.
        if (piece.count == 1)
            addHandle(group, stop, !piece.last);
    }
    return true;
}

void OctShift::drawOctShift(QGraphicsItemGroup *group, double length, double hookSign, bool hook, double size) const
{
    const Flow flow = score->page->flow();
    const double k = score->page->pixelPerMillimeter;
    const double L = length * k;
    const double e = size * MarkRules::octaveLead * k;
    const double H = size * MarkRules::octaveHook * k;
    QPen pen(QColor(0, 0, 0, 255));
    pen.setWidthF(size * MarkRules::linePen * k);
    pen.setStyle(Qt::DashLine);
    // Qt's default square cap would lengthen every dash and narrow the gaps.
    pen.setCapStyle(Qt::FlatCap);
    QPen spacer;
    spacer.setColor(QColor(0, 0, 0, 0));

    // The dashes leave room for the 8: with L = 100 and e = 15 the item is 85 long and, set at 15,
    // ends at 100, where the hook stands.
    auto *line = new LineItem(flow.line(0, 0, L - e, 0));
    line->setPen(pen);
    line->setPos(flow.point(e, 0));
    group->addToGroup(line);
    // The pad's pen is fully transparent, so it adds extent to the group but no ink.
    auto *pad = new LineItem(flow.line(0, MarkRules::lineSpacer, L - e, 0));
    pad->setPen(spacer);
    group->addToGroup(pad);

    FontGlyphItem *glyph =
        makeFontGlyph(nullptr, score->commonRenderer, true, flow.glyphName(QLatin1String(MarkRules::octaveGlyph)));
    const double scale = size * score->page->glyphScale;
    glyph->setTransform(QTransform::fromScale(scale, scale));
    glyph->setPos(flow.point(0, -MarkRules::octaveLift * size * k));
    group->addToGroup(glyph);

    if (hook) {
        const double across = hookSign * H;
        auto *end = new LineItem(flow.line(L, 0, L, across));
        end->setPen(pen);
        group->addToGroup(end);
    }
}
