/*
 * Carries direction spanners (wedges, brackets and octave shifts) from the model to the scene.
 * handOffDirectionSpanner passes a start or stop to the object of the owning part that handles its
 * kind. The other methods cut a span into pieces at line breaks, turn a place on a staff into
 * scene pixels, work out which model entry a graphic stands for, and register the grip the user
 * can select and move. Positions stay in millimetres along and across the writing direction until
 * directionSpannerPos scales them.
 */
#include "score.h"

#include "layout/aligner.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/brackets.h"
#include "scene/movableitem.h"
#include "scene/octshift.h"
#include "scene/scene.h"
#include "scene/scenebuilder.h"
#include "scene/watcheritem.h"
#include "scene/wedge.h"

#include <QCursor>

#include <cmath>

// Closes a piece at each line break on the way and a last one at stopLocation. A piece names the
// measure it ends in, not the one it starts in, and its number counts from 1. With startIndex 2,
// stopIndex 5 and a line break at measure 3, the pieces are measure 3 with number 1, then measure
// 5 with number 2, flagged as last. A stopIndex beyond the measures yields no piece flagged as
// last.
QList<Score::SpannerPiece> Score::directionSpannerPieces(int startIndex, int stopIndex,
                                                         double startLocation, double stopLocation,
                                                         bool afterPad) const
{
    const Flow flow = page->flow();
    QList<SpannerPiece> pieces;
    double start = startLocation;
    for (int m = startIndex; m <= stopIndex && m < measures.size(); ++m) {
        const Measure *measure = measures[m];
        // The stop is tested before the line break, so a stop measure that also ends a line closes
        // the span once, at stopLocation.
        if (m == stopIndex) {
            pieces.append({m, start, stopLocation, int(pieces.size()) + 1, true});
            break;
        }
        if (!measure->lineBreak)
            continue;
        pieces.append({m, start, flow.end(measure->measureRect), int(pieces.size()) + 1, false});
        // The next system's piece starts at its first measure, after that measure's furniture
        // where the spanner asks for it.
        if (m + 1 < measures.size()) {
            const Measure *next = measures[m + 1];
            start = flow.start(next->measureRect);
            if (afterPad && next->aligner)
                start += next->aligner->getStartPad();
        }
    }
    return pieces;
}

// Starts from the staff's centre and adds the direction's across ratio times unit, signed by the
// way the across axis runs. The direction's other ratio is not applied here, so along must include
// it where it is wanted.
QPointF Score::directionSpannerPos(int index, int part, int staff, double along,
                                   const Direction *start, double unit) const
{
    const Flow flow = page->flow();
    const double across = measures[index]->staffCenter(staff, part)
        + flow.acrossSign() * unit * start->offsetFontRatioY;
    return flow.point(along, across) * page->pixelPerMillimeter;
}

// Settles the model's flag first, then shows it on the item. A visibility value other than the
// three tested leaves the flag as it was.
void Score::applyDirectionVisibility(QGraphicsItem *item, Direction *direction) const
{
    if (direction->visibility == VisibilityDefault || direction->visibility == VisibilityVisible)
        direction->visible = true;
    else if (direction->visibility == VisibilityInvisible)
        direction->visible = false;
    // An export hides what the user hid; the editing view dims it.
    if (cleanOutput)
        item->setVisible(direction->visible);
    else
        item->setOpacity(direction->visible ? 1.0 : 0.5);
}

SymbolRef Score::directionSpannerTag(int startIndex, int part, int voice,
                                     const Direction *direction) const
{
    const Voice *v = measures[startIndex]->voice(part, voice);
    // A missing voice counts as not found. The cast only fits the list's pointer type, as indexOf
    // compares pointers and changes nothing.
    const int k = v ? int(v->directions.indexOf(const_cast<Direction *>(direction))) : -1;
    if (k >= 0)
        return {ItemDirection, startIndex, part, voice, -1, k};
    // A start drawn at a run's first measure lives in a later measure of the run.
    const int span = std::max(1, measures[startIndex]->multiMeasureRestsJS);
    // The span passed on is at least 1, even where the measure's rest count is 0.
    return SceneBuilder::directionHome(*this, startIndex, span, part, direction);
}

void Score::registerDirectionItem(QGraphicsItem *item, const SymbolRef &tag, Direction *direction,
                                  bool hover)
{
    // A direction holds one item, so a later registration replaces the earlier one.
    direction->item = item;
    if (hover) {
        item->setAcceptHoverEvents(true);
        item->setCursor(Qt::ArrowCursor);
    }
    setItemDataDirection(item, tag.measure, tag.part, tag.voice, tag.index);
    scene->addItem(item);
    // The watcher filters only items that are in the scene already.
    if (watcherItem)
        item->installSceneEventFilter(watcherItem);
    item->setFlag(QGraphicsItem::ItemIsSelectable);
    item->setFlag(QGraphicsItem::ItemIsMovable);
}

// The grip copies the piece's position once, so the piece must be placed before this call.
// Afterwards direction->item is the grip, not the piece.
MovableItem *Score::addDirectionSpannerHandle(QGraphicsItem *piece, const SymbolRef &tag,
                                              Direction *direction, bool halveAcross)
{
    const Flow flow = page->flow();
    const QRectF r = piece->boundingRect();
    const double along = std::trunc(flow.along(r.size()));
    // Fractions are cut off at both steps: an across size of 25.7 becomes 25, and its half, 12.5,
    // becomes 12.
    double across = std::trunc(flow.across(r.size()));
    // Over a piece that runs on to the next system the grip covers one side of the line only.
    if (halveAcross)
        across = std::trunc(across * 0.5);
    const QSizeF size = flow.size(along, across);
    auto *handle = new MovableItem(this, int(size.width()), int(size.height()));
    handle->setPos(piece->pos());
    registerDirectionItem(handle, tag, direction, true);
    return handle;
}

// The slot counts from 0 but the message counts from 1: slot 6 of 6 is refused and logged as
// number 7.
bool Score::spannerSlotInRange(int slot, int count, const QString &kind)
{
    if (slot >= 0 && slot < count)
        return true;
    appendLog(tr("A %1 numbered %2 lies outside its %3 slots and is not drawn.")
                  .arg(kind)
                  .arg(slot + 1)
                  .arg(count));
    return false;
}

// Starts are handed over at along itself, stops at stopAlong: with along 50 and partScale 4 a stop
// goes to 48.8. Types without a case are ignored.
void Score::handOffDirectionSpanner(Measure *measure, int part, int voice, Direction *direction,
                                    double along, double partScale)
{
    Part *owner = parts[part];
    // A stop ends a little before the point it refers to.
    const double stopAlong = along - 0.3 * partScale;
    switch (direction->directionType) {
    case DirectionWedgeCrescendo:
    case DirectionWedgeDiminuendo:
        // The default offsets are settled before the wedge receives the direction; stops do not
        // get this step.
        setDirectionInitialPos(direction);
        owner->wedge->wedgeBegin(measure, voice, direction, along,
                                 direction->directionType == DirectionWedgeCrescendo);
        break;
    case DirectionWedgeStop:
        owner->wedge->wedgeStop(measure, direction, stopAlong);
        break;
    case DirectionBracketStart:
        setDirectionInitialPos(direction);
        owner->brackets->bracketBegin2(measure, voice, direction, along);
        break;
    case DirectionBracketStop:
        owner->brackets->bracketStop2(measure, direction, stopAlong);
        break;
    case DirectionOctaveShiftDown:
    case DirectionOctaveShiftUp:
        setDirectionInitialPos(direction);
        owner->octShift->octShiftStart(measure, voice, direction, along);
        break;
    case DirectionOctaveShiftStop:
        owner->octShift->octShiftStop(measure, direction, stopAlong);
        break;
    default:
        break;
    }
}

// Rests on the order of the enumerators: a type inserted inside either range counts as a spanner
// at once, and also needs a case in handOffDirectionSpanner or it is dropped there.
bool Score::isDirectionSpanner(DirectionType type)
{
    return (type >= DirectionWedgeCrescendo && type <= DirectionWedgeStop)
        || (type >= DirectionBracketStart && type <= DirectionOctaveShiftStop);
}
