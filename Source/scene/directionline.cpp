/*
 * Routes each start or stop direction to the wedge, bracket or octave-shift line of its part, and
 * holds the drawing steps those lines share. A start has to be kept in its slot before its stop
 * comes; the stop's data then passes through pieces, which cuts the stretch at system ends, and
 * piecePos, which finds where each piece stands. Lengths are reckoned along and across time
 * through the page's flow, which turns them into horizontal and vertical ones.
 */
#include "scene/directionline.h"

#include "layout/aligner.h"
#include "layout/alignitem.h"
#include "layout/markrules.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notation.h"
#include "model/notationstyle.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/brackets.h"
#include "scene/itemtags.h"
#include "scene/movableitem.h"
#include "scene/octshift.h"
#include "scene/scene.h"
#include "scene/scenebuilder.h"
#include "scene/watcheritem.h"
#include "scene/wedge.h"

#include <QCursor>
#include <QGraphicsLineItem>
#include <QPen>

#include <algorithm>
#include <cmath>

bool isDirectionSpanner(DirectionType type)
{
    // Both tests rely on the order of the enum: a type inserted between the bounds counts as a
    // line at once, and then needs a case in handOff, whose default draws nothing.
    return (type >= DirectionWedgeCrescendo && type <= DirectionWedgeStop)
        || (type >= DirectionBracketStart && type <= DirectionOctaveShiftStop);
}

DirectionLine::DirectionLine(Score *openScore, Part *linePart, const QString &lineKind)
    : score(openScore), part(linePart), owner(openScore), kind(lineKind)
{
}

void DirectionLine::handOff(const Score &openScore, const Part *drawingPart, Measure *measure,
                            int voice, Direction *direction, double along, double partScale)
{
    // A stop ends a little before the point it refers to.
    const double stopAlong = along - MarkRules::stopShort * partScale;
    // Starts pass the location as given, stops the shortened one.
    switch (direction->directionType) {
    case DirectionWedgeCrescendo:
    case DirectionWedgeDiminuendo:
        openScore.setDirectionInitialPos(direction);
        drawingPart->wedge->wedgeBegin(measure, voice, direction, along,
                                       direction->directionType == DirectionWedgeCrescendo);
        break;
    case DirectionWedgeStop:
        drawingPart->wedge->wedgeStop(measure, direction, stopAlong);
        break;
    case DirectionBracketStart:
        openScore.setDirectionInitialPos(direction);
        drawingPart->brackets->bracketBegin2(measure, voice, direction, along);
        break;
    case DirectionBracketStop:
        // The answer whether a line was drawn is not used: a stop that finds no start simply
        // leaves nothing behind.
        drawingPart->brackets->bracketStop2(measure, direction, stopAlong);
        break;
    case DirectionOctaveShiftDown:
    case DirectionOctaveShiftUp:
        openScore.setDirectionInitialPos(direction);
        drawingPart->octShift->octShiftStart(measure, voice, direction, along);
        break;
    case DirectionOctaveShiftStop:
        drawingPart->octShift->octShiftStop(measure, direction, stopAlong);
        break;
    default:
        break;
    }
}

void DirectionLine::applyVisibility(const Score &openScore, QGraphicsItem *item,
                                    Direction *direction)
{
    // Any other visibility value leaves the direction's visible flag as it was, and the item then
    // follows that older flag.
    if (direction->visibility == VisibilityDefault || direction->visibility == VisibilityVisible)
        direction->visible = true;
    else if (direction->visibility == VisibilityInvisible)
        direction->visible = false;
    // An export hides what the user hid; the editing view dims it.
    if (openScore.cleanOutput) {
        item->setVisible(direction->visible);
        // Adds one for a hidden item and nothing for a shown one.
        openScore.scene->screenOnly += !direction->visible;
    } else
        item->setOpacity(direction->visible ? 1.0 : 0.5);
}

void DirectionLine::registerItem(const Score &openScore, QGraphicsItem *item, const SymbolRef &tag,
                                 Direction *direction, bool hover)
{
    // A direction points to one item only, so a later registration for the same direction replaces
    // the earlier one.
    direction->item = item;
    if (hover) {
        item->setAcceptHoverEvents(true);
        item->setCursor(Qt::ArrowCursor);
    }
    Score::setItemDataDirection(item, tag.measure, tag.part, tag.voice, tag.index);
    openScore.scene->addItem(item);
    // The watcher filters only items that are in the scene already.
    Scene::watch(item);
    item->setFlag(QGraphicsItem::ItemIsSelectable);
    item->setFlag(QGraphicsItem::ItemIsMovable);
}

int DirectionLine::slotOf(const Direction *direction, int count) const
{
    // Numbers count from 0 in the model and from 1 in the log: with 10 slots, number 10 is logged
    // as 11 and answers -1. Negative numbers are turned away too.
    const int slot = direction->number;
    if (slot >= 0 && slot < count)
        return slot;
    owner->appendLog(tr("A %1 numbered %2 lies outside its %3 slots and is not drawn.")
                         .arg(kind)
                         .arg(slot + 1)
                         .arg(count) + QLatin1Char('\n'));
    return -1;
}

SymbolRef DirectionLine::tagOf(int startIndex, int partIndex, int voice,
                               const Direction *direction) const
{
    const Measure *measure = score->measures[startIndex];
    const Voice *v = measure->voice(partIndex, voice);
    // The cast only allows the pointer comparison; nothing is written through it. A missing voice
    // gives -1, just like a direction that is not in the list, so both fall through to the search
    // of the run.
    const int k = v ? int(v->directions.indexOf(const_cast<Direction *>(direction))) : -1;
    if (k >= 0)
        return {ItemDirection, startIndex, partIndex, voice, -1, k};
    // A start drawn at a run's first measure lives in a later measure of the run.
    return SceneBuilder::directionHome(*score, startIndex, partIndex, direction);
}

// With a start in measure 3, a stop in measure 9 and line breaks on 5 and 7, this gives the pieces
// 3 to 5, 6 to 7 and 8 to 9, counted 1 to 3, and only the third is marked last.
QList<DirectionLine::Piece> DirectionLine::pieces(const Stop &stop, double stopLocation,
                                                  bool afterPad) const
{
    const QList<Measure *> &measures = score->measures;
    const Flow flow = score->page->flow();
    QList<Piece> found;
    double start = stop.startLocation;
    int first = stop.startIndex;
    // If the stop index lies beyond the score, the loop runs out and no piece is marked last.
    for (int m = stop.startIndex; m <= stop.stopIndex && m < measures.size(); ++m) {
        const Measure *measure = measures[m];
        // Tested before the line break, so a break on the stop's own measure does not open a
        // further piece.
        if (m == stop.stopIndex) {
            found.append({first, m, start, stopLocation, int(found.size()) + 1, true});
            break;
        }
        if (!measure->lineBreak)
            continue;
        found.append({first, m, start, flow.end(measure->measureRect), int(found.size()) + 1, false});
        first = m + 1;
        // The next system's piece starts at its first measure, after that measure's furniture
        // where the line asks for it.
        if (m + 1 < measures.size()) {
            const Measure *next = measures[m + 1];
            start = flow.start(next->measureRect);
            if (afterPad && next->aligner)
                start += next->aligner->getStartPad();
        }
    }
    return found;
}

QPointF DirectionLine::piecePos(const Stop &stop, const Piece &piece, int staff,
                                double along) const
{
    const Flow flow = score->page->flow();
    // The staff centre is read in the piece's last measure. The start's offset is a share of the
    // note-font size, so it scales with the part: a ratio of 0.5 at size 8 shifts every piece by 4
    // mm, in the direction the flow's sign gives.
    const double across = score->measures[piece.index]->staffCenter(staff, stop.partIndex)
        + flow.acrossSign() * part->noteFontSize * stop.start->offsetFontRatioY;
    return flow.point(along, across) * score->page->pixelPerMillimeter;
}

void DirectionLine::addHandle(QGraphicsItem *piece, const Stop &stop, bool halveAcross) const
{
    const Flow flow = score->page->flow();
    const QRectF r = piece->boundingRect();
    // The grip takes whole units, always rounded down: a depth of 15.9 becomes 15, and halved 7.
    const double along = std::trunc(flow.along(r.size()));
    double across = std::trunc(flow.across(r.size()));
    // Over a piece that runs on to the next system the grip covers one side of the line only.
    if (halveAcross)
        across = std::trunc(across * 0.5);
    const QSizeF size = flow.size(along, across);
    auto *handle = new MovableItem(owner, int(size.width()), int(size.height()));
    // Copies the position the piece has now, so the piece should be placed before its grip is
    // made.
    handle->setPos(piece->pos());
    // This makes the grip, not the drawn piece, the direction's item, carrying the tag of the
    // place where the start lives.
    registerItem(*score, handle, stop.tag, stop.start, true);
    score->scene->keepOnLineOf(handle, piece);
}

const Measure::PlacedMark *DirectionLine::placedOf(const Stop &stop, const Piece &piece) const
{
    // The line's placement sets its first piece at the measure that draws its start (the first
    // of a joined rest for a start that lives later in it), each later one at the first measure
    // of its line.
    const Measure *home = score->measures.value(piece.count == 1 ? stop.startIndex : piece.first);
    // An index outside the score yields null here and reads as a line that was not placed.
    if (!home)
        return nullptr;
    const auto placed = home->placedMarks.constFind(stop.start);
    // The pointer leads into the measure's own container, so it must be used before those marks
    // change.
    return placed == home->placedMarks.cend() ? nullptr : &*placed;
}

double DirectionLine::moveToPlaced(QGraphicsItem *piece, const Measure::PlacedMark &placed, double centre) const
{
    const Flow flow = score->page->flow();
    // The shift is worked out from where the ink stands now, so the piece needs its position and
    // its children first.
    const QPointF by = SceneBuilder::moveToPlaced(flow, placed.side, placed.near, placed.along, centre,
                                                  score->page->pixelPerMillimeter, inkOf(*piece));
    piece->moveBy(by.x(), by.y());
    // Signed and in scene units, like the shift itself.
    return flow.across(by);
}

QRectF DirectionLine::inkOf(const QGraphicsItem &piece)
{
    // A line's clear spacer only gives its grip depth.
    const auto inks = [](const QGraphicsItem &item) {
        // Anything that is not a line item counts as ink; a line counts unless its pen is fully
        // transparent.
        const auto *line = dynamic_cast<const QGraphicsLineItem *>(&item);
        return !line || line->pen().color().alpha() > 0;
    };
    const QList<QGraphicsItem *> children = piece.childItems();
    // A piece without children is measured whole, even if its own pen is clear.
    if (children.isEmpty())
        return piece.sceneBoundingRect();
    // Starts as a null box, which a union ignores, so the origin does not stretch the result; it
    // stays null when no child inks.
    QRectF ink;
    for (const QGraphicsItem *child : children) {
        if (inks(*child))
            ink |= child->sceneBoundingRect();
    }
    return ink;
}
