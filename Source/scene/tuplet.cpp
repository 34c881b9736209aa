/*
 * Draws traditional tuplets from two given points and staff-notation tuplets from the notes they
 * span. Both forms keep their begin in the same slots, and a stop completes the slot, draws, and
 * only then clears begun, which the drawing methods require. In staff notation the drawing first
 * finds the notes' extremes, then steps past the tuplets recorded in drawnSN, and records itself
 * there. An inner tuplet therefore has to be stopped before the one around it, even when both end
 * on the same note.
 */
#include "scene/tuplet.h"

#include "layout/flow.h"
#include "model/measure.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "model/voice.h"
#include "scene/glyphitem.h"
#include "scene/lineitem.h"
#include "scene/scene.h"
#include "score.h"

#include <QGraphicsItemGroup>
#include <QPen>
#include <QSvgRenderer>

#include <algorithm>

namespace {

// The traditional form in each writing direction: the bracket glyph by the style's side, and
// where the number stands from the bracket's start (in units of 0.4 note-font sizes).
struct TraditionalShape
{
    const char *bracketRightBottom;
    const char *bracket;
    // Added to the middle of the bracket along time, so a negative value starts the number before
    // the middle. With a font size of 5 and 4 scene units per millimetre the unit is 0.4 * 5 * 4 =
    // 8, and -0.22 gives a shift of -1.76.
    double numberAlong;
    double numberAcrossRightBottom;
    double numberAcross;
};

constexpr TraditionalShape horizontalTuplet {"TupletBottom", "TupletTop", -0.22, 0.05, -0.3};
constexpr TraditionalShape verticalTuplet {"TupletRight", "TupletLeft", -0.45, 0.25, -0.25};

// Replaces the item's transform and returns the same item, so that it can wrap the call that makes
// the glyph.
FontGlyphItem *scaled(FontGlyphItem *item, QPointF scale)
{
    item->setTransform(QTransform::fromScale(scale.x(), scale.y()));
    return item;
}

QGraphicsLineItem *thinLine(QPointF from, QPointF to)
{
    auto *line = new LineItem(QLineF(from, to));
    QPen pen;
    pen.setWidth(0);
    line->setPen(pen);
    return line;
}

} // namespace

Tuplet::Tuplet(Score *owner, QObject *parent) : QObject(parent), score(owner) { }

void Tuplet::setPartIndex(int part)
{
    partIndex = part;
}

void Tuplet::tupletBegin(int index, int number, bool bracket, QPointF start)
{
    if (!valid(index))
        return;
    Slot &slot = tupletSlots[index];
    slot.begun = true;
    slot.tupletNumber = number;
    slot.tupletBracket = bracket;
    // The part is fixed at the begin: a later setPartIndex does not affect a tuplet already open.
    slot.part = partIndex;
    slot.startPos = start;
}

void Tuplet::tupletStop(int index, QPointF stop)
{
    if (!valid(index))
        return;
    tupletSlots[index].stopPos = stop;
    // Drawing comes before begun is cleared, since drawTuplet ignores a slot that is not begun.
    drawTuplet(index);
    tupletSlots[index].begun = false;
}

void Tuplet::drawTuplet(int index)
{
    if (!valid(index) || !tupletSlots[index].begun)
        return;
    const Slot &slot = tupletSlots[index];
    const Part *part = score->parts.value(slot.part);
    if (!part)
        return;
    const Flow flow = score->page->flow();
    const TraditionalShape &shape = flow.pick(horizontalTuplet, verticalTuplet);
    const bool rightBottom = score->style->tupletRightBottom;
    const double k = score->page->pixelPerMillimeter;
    const double f = part->noteFontSize;
    const double g = f * score->page->glyphScale;
    const double m = 0.4 * f * k;
    const double from = flow.along(slot.startPos) * k;
    const double to = flow.along(slot.stopPos) * k;
    // The bracket runs straight along time even if its two points differ: the smaller across
    // counts, less 0.2 font sizes. For 30 and 28 mm at font size 5 that is 27 mm.
    const double across = (std::min(flow.across(slot.startPos), flow.across(slot.stopPos)) - 0.2 * f) * k;

    // Only the time axis is stretched, by the tuplet's length in font sizes. For 10 mm at font
    // size 5 and k = 4 the length is 40 / 20 = 2, so the glyph is scaled by 2g along and g across.
    const QSizeF bracketScale = flow.size(g * (to - from) / (f * k), g);
    auto *bracket = scaled(makeFontGlyph(nullptr, score->commonRenderer, true,
                                         QLatin1String(rightBottom ? shape.bracketRightBottom : shape.bracket)),
                           QPointF(bracketScale.width(), bracketScale.height()));
    bracket->setPos(flow.point(from, across));
    score->scene->addItem(bracket);

    const QString name = QStringLiteral("Tup") + QString::number(slot.tupletNumber);
    // The font holds the numbers 2 to 16; another one leaves the bracket alone.
    if (!score->commonRenderer->elementExists(name))
        return;
    auto *number = scaled(makeFontGlyph(nullptr, score->commonRenderer, true, name), QPointF(0.4 * g, 0.4 * g));
    const double numberAcross = rightBottom ? shape.numberAcrossRightBottom : shape.numberAcross;
    number->setPos(flow.point(0.5 * (from + to) + shape.numberAlong * m, across + numberAcross * m));
    score->scene->addItem(number);
}

void Tuplet::tupletBeginSN(int index, int noteNo)
{
    if (!valid(index))
        return;
    // Only the note number is stored; number and bracket are read from the first note when the
    // tuplet is drawn.
    tupletSlots[index].begun = true;
    tupletSlots[index].startNoteNo = noteNo;
}

void Tuplet::tupletStopSN(int index, Measure *measure, int part, int voice, int noteNo)
{
    if (!valid(index))
        return;
    tupletSlots[index].stopNoteNo = noteNo;
    drawTupletSN(score->page->flow(), index, measure, part, voice);
    tupletSlots[index].begun = false;
}

void Tuplet::drawTupletSN_Hori(int index, Measure *measure, int part, int voice)
{
    drawTupletSN(Flow(true), index, measure, part, voice);
}

void Tuplet::drawTupletSN_Vert(int index, Measure *measure, int part, int voice)
{
    drawTupletSN(Flow(false), index, measure, part, voice);
}

void Tuplet::drawTupletSN(const Flow &flow, int index, Measure *measure, int part, int voice)
{
    if (!valid(index) || !tupletSlots[index].begun || !measure)
        return;
    const Slot &slot = tupletSlots[index];
    const Voice *v = measure->voice(part, voice);
    const Part *owner = score->parts.value(part);
    // Refuses a start never set (-1), a stop before its start and a stop beyond the voice's notes,
    // so the indexing below stays within the list.
    if (!v || !owner || slot.startNoteNo < 0 || slot.stopNoteNo < slot.startNoteNo
        || slot.stopNoteNo >= v->notes.size())
        return;
    Note *first = v->notes[slot.startNoteNo];
    const Note *last = v->notes[slot.stopNoteNo];
    // The note's own tuplet arrays are read only below MaxTuplets; a higher slot gets no bracket
    // and takes its number from actualNote, as does an entry below 1.
    const bool bracketed = index < MaxTuplets && first->tupletBracket[index];
    const int actual = index < MaxTuplets ? first->tupletActual[index] : 0;
    const int n = actual >= 1 ? actual : first->actualNote;
    const double k = score->page->pixelPerMillimeter;
    const double f = owner->noteFontSize;
    const double g = f * score->page->glyphScale;
    // The first note's stem picks the side for the whole tuplet, even if later stems point the
    // other way.
    const bool down = first->stemType == StemDown;

    // Extremes by pitch (up the page, or to the right): u = pitchward(across).
    const auto pitchward = [&](double across) { return -flow.acrossSign() * across; };
    const double centre = measure->staffCenter(first->staff, part);
    double high = -10000;
    double low = 10000;
    for (int i = slot.startNoteNo; i <= slot.stopNoteNo; ++i) {
        const Note *note = v->notes[i];
        const double stemEnd = pitchward(note->stemEndLoc + centre);
        const double head = flow.across(measure->getItemFinalPosFrame(part, voice, note->topNoteItem));
        // A stem down has its end on the low side and its head on the high side. Any other stem
        // type is taken the other way round.
        if (note->stemType == StemDown) {
            low = std::min(low, stemEnd);
            high = std::max(high, pitchward(head));
        } else {
            high = std::max(high, stemEnd);
            if (pitchward(head) < low)
                low = pitchward(head + 0.25 * f);
        }
    }
    const double scale = flow.along(QPointF(score->getNoteItemScaleX(measure, first, part, voice),
                                            score->getNoteItemScaleY(measure, first, part, voice)));
    double from = flow.along(measure->getItemFinalPosFrame(part, voice, first->topNoteItem)) + first->noteShiftMajor * scale;
    double to = flow.along(measure->getItemFinalPosFrame(part, voice, last->topNoteItem)) + last->noteShiftMajor * scale;
    // These shifts move the number too, as it is centred between from and to. With stems down and
    // no bracket it stays centred between the unshifted places.
    if (first->stemType == StemUp) {
        from += 0.1 * f * scale;
        to += 0.33 * f * scale;
    } else if (bracketed) {
        to += 0.2 * f * scale;
    }
    QSizeF size;
    const QString name = flow.glyphName(QString::number(n) + QStringLiteral("_Italic"));
    QSvgRenderer *renderer = owner->renderer.data();
    FontGlyphItem *number = nullptr;
    // A number the font lacks leaves the bracket alone.
    if (renderer && renderer->elementExists(name)) {
        // The number is made before the place is chosen, because its scaled size decides how far
        // out it must stand and how wide the gap in the bracket is.
        number = scaled(makeFontGlyph(owner, score->commonRenderer, false, name), QPointF(0.7 * g, 0.7 * g));
        const QRectF bounds = number->boundingRect();
        size = QSizeF(bounds.width() * number->transform().m11(), bounds.height() * number->transform().m22());
    }
    // Beyond the stems on the first note's side, and beyond the tuplets drawn inside this one
    // on that side, so that nested numbers do not cover each other.
    const double outward = down ? -1.0 : 1.0;
    const double halfNumber = 0.5 * flow.across(size) / k;
    double place = down ? low - 0.2 * f : high + 0.2 * f;
    for (const DrawnSN &inner : std::as_const(drawnSN)) {
        // Multiplying by outward lets one max serve both sides. At font size 5 with half a number
        // of 1 mm and an inner edge at 23, a place of 21 moves to 23 + 0.5 + 1 = 24.5. Downward,
        // with an inner edge at 7, a place of 9 moves to 5.5.
        if (inner.down == down && inner.start >= slot.startNoteNo && inner.stop <= slot.stopNoteNo)
            place = outward * std::max(outward * place, outward * inner.edge + 0.1 * f + halfNumber);
    }
    // Recorded after the loop, or the tuplet would find its own range and move away from itself.
    drawnSN.append({slot.startNoteNo, slot.stopNoteNo, down, place + outward * halfNumber});
    // pitchward is its own inverse.
    const double across = pitchward(place);

    auto *group = new QGraphicsItemGroup;
    if (number)
        number->setPos(flow.point(0.5 * (from + to) * k, across * k) - QPointF(size.width() / 2, size.height() / 2));
    if (bracketed) {
        // The hooks point toward the notes.
        const double hook = pitchward(down ? 0.1 * f : -0.1 * f);
        // Each half stops 0.8 number lengths short of the middle. A bracket of 100 units with a
        // number 10 long has halves of 42 and a gap of 16.
        const double half = (to - from) * 0.5 * k - 0.8 * flow.along(size);
        group->addToGroup(thinLine(flow.point(from * k, across * k), flow.point(from * k, (across + hook) * k)));
        group->addToGroup(thinLine(flow.point(to * k, across * k), flow.point(to * k, (across + hook) * k)));
        group->addToGroup(thinLine(flow.point(from * k, across * k), flow.point(from * k + half, across * k)));
        group->addToGroup(thinLine(flow.point(to * k - half, across * k), flow.point(to * k, across * k)));
    }
    if (number)
        group->addToGroup(number);
    // The group is the parent of its lines and number, so adding it brings them all into the
    // scene.
    score->scene->addItem(group);
}
