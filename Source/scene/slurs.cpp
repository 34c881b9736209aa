/*
 * Pairs the starts and stops of slurs and draws each slur as one filled curve per line of measures
 * it crosses. A start is kept in a numbered slot until its stop arrives, in the same voice or
 * another voice of the part; a stop that arrives first waits for its start. Once both are known,
 * draw() gathers the shared values in a Walk, sets the first end point, and goes through the
 * measures making a Piece at each line end and at the stop. Positions are kept in millimetres and
 * scaled to scene units when a piece is built. Staff and traditional notation differ only in how
 * the end points and offsets are found.
 */
#include "scene/slurs.h"

#include "layout/aligner.h"
#include "layout/flow.h"
#include "layout/markrules.h"
#include "layout/slurrules.h"
#include "model/measure.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "model/voice.h"
#include "scene/scene.h"
#include "score.h"

#include <QCursor>
#include <QGraphicsPathItem>
#include <QPainterPath>
#include <QPen>

#include <cmath>
#include <utility>

namespace {

// What differs between the writing directions beyond the axes.
struct SlurShape
{
    // A traditional slur takes the user's bow shifts only together with a user offset.
    bool traditionalShifts;
    // The stop notation's offset places a one-line slur too, not only the last piece of a
    // split one.
    bool stopOffsetOnOneLine;
    // The return curve of the crescent lies farther toward the bow (else to the left).
    bool returnTowardBow;
};

// Here the user's bow shifts do not reach a traditional slur at all, and the stop's offset counts
// only once the slur has been split.
constexpr SlurShape horizontalSlur {false, false, true};
constexpr SlurShape verticalSlur {true, true, false};

const SlurShape &slurShapeOf(const Flow &flow)
{
    return flow.pick(horizontalSlur, verticalSlur);
}

// Where along its glyph a traditional slur ends (and, from the other side, starts).
constexpr double endRatio = 0.5;

// The first note of the chord `note` belongs to in `voice`: where the chord's slurs hang.
Note *chordBaseOf(const Voice *voice, Note *note)
{
    // In a voice of A, B, C, D where C and D are chord notes, D at 3 walks back to B at 1. A note
    // that is not in the voice gives -1 and is returned as it came.
    qsizetype at = voice->notes.indexOf(note);
    while (at > 0 && voice->notes[at]->chord)
        --at;
    return at >= 0 ? voice->notes[at] : note;
}

} // namespace

// The values the pieces of one slur share, and the start of the piece being drawn. The start
// and stop notes are the first notes of the chords that hold the notations.
struct Slurs::Walk
{
    // Stands first because draw() initialises a Walk with the flow alone; the other members keep
    // their defaults until they are filled in.
    Flow flow;
    double k = 0.0;
    // The part's note font size; the user's offset ratios are multiplied by it to get millimetres.
    double f = 0.0;
    int partIndex = -1;
    int startIndex = -1;
    int stopIndex = -1;
    Measure *startMeasure = nullptr;
    Note *startNote = nullptr;
    // The note that holds the notation, perhaps a chord note further up. Placement and item tags
    // go by it, while positions go by startNote.
    Note *startOwner = nullptr;
    Notation *startNotation = nullptr;
    // Distance across from the part's centre line, used only for slurs the user has edited.
    double stageLoc = 0.0;
    Measure *stopMeasure = nullptr;
    Note *stopNote = nullptr;
    Note *stopOwner = nullptr;
    Notation *stopNotation = nullptr;
    // The voice slots of the start and the stop, and their voices in their measures.
    int startSlot = 0;
    int stopSlot = 0;
    const Voice *startVoice = nullptr;
    const Voice *stopVoice = nullptr;
    int index = 0;
    bool above = true;
    double height = MarkRules::traditionalSlurHeight;
    // The piece's start (mm).
    double a0 = 0.0;
    double c0 = 0.0;
    // Staff notation: the end points before any shift, the start as drawn and its distance
    // from the part's centre line.
    QPointF p0 {};
    QPointF p1 {};
    QPointF start {};
    // Carries the height over to later lines: a start at 46 with the centre line at 50 gives -4,
    // so on a line centred at 120 the slur lies at 116.
    double d0 = 0.0;
};

// One piece's curve (scene units) and its place across (mm); along it starts at the walk's a0.
struct Slurs::Piece
{
    QPointF vector;
    double shift1 = 0.0;
    double shift2 = 0.0;
    double across = 0.0;
};

Slurs::Slurs(Score *owner, Part *ofPart, int voiceSlot, QObject *parent)
    : QObject(parent), score(owner), part(ofPart), voice(voiceSlot)
{
}

// Needed before each build, since both arrays hold plain pointers to measures and notes.
void Slurs::reset()
{
    slurSlots.fill(Slot());
    waiting.fill(Waiting());
}

bool Slurs::isOpen(int slot) const
{
    return slot >= 0 && slot < slotCount && slurSlots[slot].startMeasure;
}

// Opens a slur, or draws it at once if its stop has already come up in another voice. Missing
// arguments and indexes outside the slots are ignored, so an open slot has a measure, a note and a
// notation.
void Slurs::slurBegin(Measure *measure, Note *note, Notation *notation, int index, double stageLoc)
{
    if (index < 0 || index >= slotCount || !measure || !note || !notation)
        return;
    const Slot slot {measure, note, notation, stageLoc, stopsInVoice(measure, note, index)};
    // Only a start without a stop in its own voice may take a waiting one; otherwise it would
    // steal the stop of another slur with the same number.
    if (Slurs *stopVoice = slot.stopsInVoice ? nullptr : waitingStop(measure, note, index)) {
        const Waiting stop = stopVoice->waiting[index];
        stopVoice->waiting[index] = Waiting();
        // Drawn by the stop's tracker, because draw() takes its own voice as the stop's and is
        // handed the start's.
        stopVoice->draw(slot, *this, stop.measure, stop.note, stop.notation, index, stop.staff);
        return;
    }
    // A start still open under the same number is replaced and never drawn.
    slurSlots[index] = slot;
}

bool Slurs::slurStop(Measure *measure, Note *note, Notation *slurStopNotation, int stopIndex)
{
    return stop(measure, note, slurStopNotation, stopIndex, false);
}

bool Slurs::slurStopSN(Measure *measure, Note *note, Notation *slurStopNotation, int stopIndex)
{
    return stop(measure, note, slurStopNotation, stopIndex, true);
}

bool Slurs::stop(Measure *measure, Note *note, Notation *stopNotation, int i, bool staff)
{
    if (i < 0 || i >= slotCount)
        return false;
    // The voice's own open start goes before that of any other voice.
    Slurs *from = slurSlots[i].startMeasure ? this : foreignStart(i);
    if (!from) {
        // Voices are generated one after another, so the start may still follow from a later voice
        // of this measure.
        waiting[i] = {measure, note, stopNotation, staff};
        return false;
    }
    // The slot is copied and emptied in the tracker that held it before drawing, so the start
    // cannot be used twice, even if draw() finds nothing to draw.
    const Slot slot = from->slurSlots[i];
    from->slurSlots[i] = Slot();
    draw(slot, *from, measure, note, stopNotation, i, staff);
    return false;
}

bool Slurs::stopsInVoice(Measure *measure, const Note *note, int index) const
{
    return SlurRules::stopsInVoice(score->measures, measureIndex(score->measures, measure),
                                   int(score->parts.indexOf(part)), voice, *note, index);
}

// Looks for an open start in the part's other voices, passing over those whose stop is expected in
// their own voice.
Slurs *Slurs::foreignStart(int index) const
{
    Slurs *found = nullptr;
    const auto place = [this, index](const Slurs *slurs) {
        const Slot &slot = slurs->slurSlots[index];
        // Pairs compare by measure first and by time within it: measure 4 at time 0 is later than
        // measure 3 at time 12.
        return std::pair(measureIndex(score->measures, slot.startMeasure), SlurRules::timeOf(*slot.startNote));
    };
    // Of several, the latest start.
    for (Slurs *other : std::as_const(part->slurs)) {
        if (other && other != this && other->isOpen(index) && !other->slurSlots[index].stopsInVoice
            && (!found || place(other) > place(found)))
            found = other;
    }
    return found;
}

// Finds a stop in the same measure that came up before its start. It must lie strictly later in
// time: for a start at time 4, a stop at 8 is taken and one at 4 is not.
Slurs *Slurs::waitingStop(Measure *measure, const Note *note, int index) const
{
    // A grace note that names no voice of its own stands in the first voice at that voice's
    // time, not at the time of the note it leads to: its stop is taken whatever its time.
    for (Slurs *other : std::as_const(part->slurs)) {
        const Waiting &stop = other ? other->waiting[index] : Waiting();
        if (other != this && stop.measure == measure && stop.note
            && (stop.note->grace || SlurRules::timeOf(*stop.note) > SlurRules::timeOf(*note)))
            return other;
    }
    return nullptr;
}

// Runs on the tracker of the stop's voice; startVoice is the tracker that held the start, which
// may be the same one. The start method must run before the pieces, since it sets the first a0,
// the side and the height.
void Slurs::draw(const Slot &slot, const Slurs &startVoice, Measure *measure, Note *note, Notation *stopNotation,
                 int i, bool staff)
{
    if (!slot.startMeasure || !measure || !note)
        return;
    Walk walk {score->page->flow()};
    walk.k = score->page->pixelPerMillimeter;
    walk.f = part->noteFontSize;
    walk.partIndex = int(score->parts.indexOf(part));
    walk.startIndex = measureIndex(score->measures, slot.startMeasure);
    walk.stopIndex = measureIndex(score->measures, measure);
    // A start whose measure is gone from the list (or lies after the stop), or a note that is
    // not in its voice, leaves nothing to draw from.
    if (walk.startIndex < 0 || walk.stopIndex < walk.startIndex)
        return;
    walk.startSlot = startVoice.voice;
    walk.stopSlot = voice;
    walk.startVoice = slot.startMeasure->voice(walk.partIndex, walk.startSlot);
    walk.stopVoice = measure->voice(walk.partIndex, walk.stopSlot);
    if (!walk.startVoice || !walk.stopVoice || !walk.startVoice->notes.contains(slot.startNote)
        || !walk.stopVoice->notes.contains(note))
        return;
    walk.startMeasure = slot.startMeasure;
    walk.startOwner = slot.startNote;
    walk.startNote = chordBaseOf(walk.startVoice, slot.startNote);
    walk.startNotation = slot.startNotation;
    walk.stageLoc = slot.stageLoc;
    walk.stopMeasure = measure;
    walk.stopOwner = note;
    walk.stopNote = chordBaseOf(walk.stopVoice, note);
    walk.stopNotation = stopNotation;
    walk.index = i;

    Notation *s = slot.startNotation;
    // A slur touching a long repeat is hidden by default, but an explicit visible setting on the
    // start notation overrides that.
    const bool hidden = walk.startNote->inLongRepeat || walk.stopNote->inLongRepeat;
    if (s->visibility == VisibilityVisible)
        s->visible = true;
    else if (s->visibility == VisibilityInvisible || (s->visibility == VisibilityDefault && hidden))
        s->visible = false;
    else if (s->visibility == VisibilityDefault)
        s->visible = true;

    if (staff)
        startStaff(walk);
    else
        startTraditional(walk);
    int n = 0;
    // A piece is made only where a line ends or at the stop. From measure 3 to 9 with breaks after
    // 5 and 8, that gives piece 1 at 5, piece 2 at 8 and piece 3 at 9.
    for (int m = walk.startIndex; m <= walk.stopIndex; ++m) {
        Measure *current = score->measures[m];
        if (m != walk.stopIndex && !current->lineBreak)
            continue;
        ++n;
        makePiece(walk, m, n, staff ? staffPiece(walk, m, n) : traditionalPiece(walk, m, n));
        // The next piece starts at the head of the next line, in staff notation after its start
        // pad. This must follow makePiece(), which still reads the old a0.
        if (current->lineBreak && m + 1 < score->measures.size()) {
            const Measure *next = score->measures[m + 1];
            walk.a0 = walk.flow.start(next->measureRect);
            if (staff && next->aligner)
                walk.a0 += next->aligner->getStartPad();
        }
    }
}

// The side follows from the writing direction alone; the placement stored on the note is not
// consulted here.
void Slurs::startTraditional(Walk &walk) const
{
    const Flow &flow = walk.flow;
    const Note *n0 = walk.startNote;
    const Notation *s = walk.startNotation;
    const int p = walk.partIndex;
    walk.above = MarkRules::traditionalSlurAbove(flow);
    walk.height = MarkRules::traditionalSlurHeight;
    if (s->edited) {
        walk.a0 = flow.along(walk.startMeasure->getItemFinalPosFrame(p, walk.startSlot, n0->topNoteItem))
            + s->offsetRatioX * walk.f;
        return;
    }
    const Note *reference = MarkRules::traditionalSlurNote(*walk.startVoice, walk.startNote, flow);
    const double size = flow.along(walk.startMeasure->getItemSize(p, walk.startSlot, n0->topNoteItem));
    // With a location of 20 mm and a glyph 6 mm long, the slur starts at 23, the middle of the
    // glyph.
    walk.a0 = walk.startMeasure->getFinalLocation(p, walk.startSlot, reference->topNoteItem) + (1.0 - endRatio) * size;
}

// Each piece is flat: the vector has no part across, and only its place across differs by case. An
// edited stop notation is looked at first, then an edited start, then the default offset from the
// reference note.
Slurs::Piece Slurs::traditionalPiece(const Walk &walk, int m, int n) const
{
    const Flow &flow = walk.flow;
    const SlurShape &shape = slurShapeOf(flow);
    const Notation *s = walk.startNotation;
    const Notation *e = walk.stopNotation;
    const int p = walk.partIndex;
    const Measure *measure = score->measures[m];
    const Note *stopNote = walk.stopNote;
    // Holds for a piece that runs on to the next line; the stop measure replaces it below.
    double end = flow.end(measure->measureRect);
    if (m == walk.stopIndex) {
        // An edited slur moves as a whole, so the stop takes the start's offset: a ratio of 0.5 at
        // font size 6 moves both ends by 3 mm.
        end = s->edited
            ? flow.along(walk.stopMeasure->getItemFinalPosFrame(p, walk.stopSlot, stopNote->topNoteItem)) + s->offsetRatioX * walk.f
            : walk.stopMeasure->getFinalLocation(p, walk.stopSlot, stopNote->topNoteItem)
                + endRatio * flow.along(walk.stopMeasure->getItemSize(p, walk.stopSlot, stopNote->topNoteItem));
    }
    const double o = score->style->slurOffset;
    Piece piece;
    piece.vector = flow.point((end - walk.a0) * walk.k, 0.0);
    if (m == walk.stopIndex && e && e->edited && (n >= 2 || shape.stopOffsetOnOneLine)) {
        piece.across = flow.across(walk.stopMeasure->getItemFinalPosFrame(p, walk.stopSlot, stopNote->topNoteItem))
            + (o + e->offsetRatioY) * walk.f;
    } else if (s->edited) {
        // Measured from the centre line of the piece's own measure, so the offset carries over to
        // each line.
        piece.across = measure->partCenter(p) + walk.stageLoc + (o + s->offsetRatioY) * walk.f;
        if (shape.traditionalShifts) {
            piece.shift1 = s->slurShiftY1;
            piece.shift2 = s->slurShiftY2;
        }
    } else {
        const Note *reference = MarkRules::traditionalSlurNote(*walk.startVoice, walk.startNote, flow);
        piece.across = flow.across(walk.startMeasure->getItemFinalPosFrame(p, walk.startSlot, reference->topNoteItem));
        // On a later system the slur keeps its distance from the part's centre line.
        if (n > 1)
            piece.across += measure->partCenter(p) - walk.startMeasure->partCenter(p);
        piece.across += (MarkRules::traditionalSlurOffset(*score->style, walk.startNote->grace) + s->offsetRatioY) * walk.f;
    }
    return piece;
}

// Asks the score for the end points of both notes and keeps them in p0 and p1, then works out
// where the start is really drawn. The two are kept apart because staffPiece() needs the
// difference between them.
void Slurs::startStaff(Walk &walk) const
{
    const Flow &flow = walk.flow;
    const int p = walk.partIndex;
    Note *n0 = walk.startNote;
    const Notation *s = walk.startNotation;
    const int i = walk.index;
    // Only the value 2 puts the slur below; every other placement puts it above.
    walk.above = walk.startOwner->slurPlacement.at(i) != 2;
    walk.height = MarkRules::staffSlurHeight;
    if (flow.horizontal())
        score->getSlurStartEndPosHori(walk.startMeasure, n0, walk.stopMeasure, walk.stopNote, p, walk.startSlot,
                                      walk.stopSlot, walk.above, &walk.p0, &walk.p1);
    else
        score->getSlurStartEndPosVert(walk.startMeasure, n0, walk.stopMeasure, walk.stopNote, p, walk.startSlot,
                                      walk.stopSlot, walk.above, &walk.p0, &walk.p1);
    if (s->edited) {
        walk.start = walk.startMeasure->getItemFinalPosFrame(p, walk.startSlot, n0->topNoteItem)
            + flow.point(s->offsetRatioX * walk.f, flow.acrossSign() * s->offsetRatioY * walk.f);
    } else {
        const QPointF scale(score->getNoteItemScaleX(walk.startMeasure, n0, p, walk.startSlot),
                            score->getNoteItemScaleY(walk.startMeasure, n0, p, walk.startSlot));
        // Without an edit the start just follows the note's own shift along the line, scaled like
        // the note's glyph.
        walk.start = flow.movedAlong(walk.p0, n0->noteShiftMajor * flow.along(scale));
    }
    walk.a0 = flow.along(walk.start);
    walk.c0 = flow.across(walk.start);
    walk.d0 = walk.c0 - walk.startMeasure->partCenter(p);
}

// Works out where this piece ends and from that its vector and place across. The walk is not const
// because flattening a piece overwrites c0.
Slurs::Piece Slurs::staffPiece(Walk &walk, int m, int n) const
{
    const Flow &flow = walk.flow;
    const Notation *s = walk.startNotation;
    const Notation *e = walk.stopNotation;
    const int p = walk.partIndex;
    const Measure *measure = score->measures[m];
    Note *stopNote = walk.stopNote;
    QPointF end = flow.point(flow.end(measure->measureRect), measure->partCenter(p) + walk.d0);
    if (m == walk.stopIndex && s->edited) {
        // The stop moves by as much as the start did: p0 (20, 40) drawn at (22, 37) takes p1 from
        // (60, 42) to (62, 39).
        end = walk.p1 + (walk.start - walk.p0);
    } else if (m == walk.stopIndex) {
        const QPointF scale(score->getNoteItemScaleX(walk.stopMeasure, stopNote, p, walk.stopSlot),
                            score->getNoteItemScaleY(walk.stopMeasure, stopNote, p, walk.stopSlot));
        end = flow.movedAlong(walk.p1, stopNote->noteShiftMajor * flow.along(scale));
    }
    // A piece that ends a line, and every piece after the first, lies flat.
    if (n >= 2 || m != walk.stopIndex)
        walk.c0 = flow.across(end);
    const double dA = (flow.along(end) - walk.a0) * walk.k;
    const double dC = (flow.across(end) - walk.c0) * walk.k;
    // Bow shifts take the opposite sign from offsets, so a positive shift pushes the curve against
    // the direction in which a positive offset moves the slur.
    const double bowShift = -flow.acrossSign();
    Piece piece;
    piece.vector = flow.point(dA, dC);
    if (m == walk.stopIndex && e && e->edited && (n >= 2 || slurShapeOf(flow).stopOffsetOnOneLine)) {
        piece.across = flow.across(walk.stopMeasure->getItemFinalPosFrame(p, walk.stopSlot, stopNote->topNoteItem))
            + e->offsetRatioY * walk.f;
    } else if (s->edited) {
        piece.shift1 = bowShift * s->slurShiftY1;
        piece.shift2 = bowShift * s->slurShiftY2;
        piece.across = measure->partCenter(p) + walk.stageLoc + flow.acrossSign() * s->offsetRatioY * walk.f;
    } else if (n == 1) {
        piece.shift1 = bowShift * s->slurShiftY1;
        piece.shift2 = bowShift * s->slurShiftY2;
        piece.across = walk.c0;
    } else {
        piece.vector = flow.point(dA, 0.0);
        piece.across = flow.across(end);
    }
    return piece;
}

// Builds the item for one piece and ties it to a notation. The first piece stands for the start
// notation and the last piece of a split slur for the stop; pieces between them are tagged with
// neither and cannot be selected.
QGraphicsPathItem *Slurs::makePiece(const Walk &walk, int m, int n, const Piece &piece)
{
    // A piece without length has no direction to bow from: nothing is drawn for it.
    if (qFuzzyIsNull(std::hypot(piece.vector.x(), piece.vector.y())))
        return nullptr;
    auto *item = new QGraphicsPathItem;
    drawSlur(walk.flow, item, walk.above, piece.vector, piece.shift1, piece.shift2, walk.height);
    item->setPos(walk.flow.point(walk.a0 * walk.k, piece.across * walk.k));
    Notation *s = walk.startNotation;
    // A slur on one line ends here too, so its single item belongs to the start notation.
    if (n == 1) {
        score->scene->addItemOnLineOf(item, *score->measures[m]);
        tag(item, s, true, walk);
    } else if (m == walk.stopIndex && walk.stopNotation) {
        score->scene->addItemOnLineOf(item, *score->measures[m]);
        tag(item, walk.stopNotation, false, walk);
        item->setVisible(walk.stopNotation->visible);
    } else {
        applyVisibility(item, s);
        score->scene->addItemOnLineOf(item, *score->measures[m]);
        return item;
    }
    applyVisibility(item, s);
    return item;
}

// Links the notation to its item and stores the indexes that lead back from the item to the
// notation. They must name the note that owns the notation, not the chord's first note, or the
// notation's index would not fit the note.
void Slurs::tag(QGraphicsPathItem *item, Notation *notation, bool atStart, const Walk &walk) const
{
    const Voice *v = atStart ? walk.startVoice : walk.stopVoice;
    const Note *note = atStart ? walk.startOwner : walk.stopOwner;
    notation->item = item;
    Scene::watch(item);
    Score::setItemDataNotation(item, atStart ? walk.startIndex : walk.stopIndex, walk.partIndex,
                               atStart ? walk.startSlot : walk.stopSlot, int(v->notes.indexOf(note)),
                               int(note->notations.indexOf(notation)));
    item->setFlag(QGraphicsItem::ItemIsSelectable);
    item->setFlag(QGraphicsItem::ItemIsMovable);
    item->setZValue(ZSymbol);
    item->setAcceptHoverEvents(true);
    item->setCursor(Qt::ArrowCursor);
}

// For clean output a hidden slur is really hidden and adds one to screenOnly. Otherwise it stays
// in the scene at half opacity, so it can still be seen and picked.
void Slurs::applyVisibility(QGraphicsPathItem *item, const Notation *notation) const
{
    if (score->cleanOutput) {
        item->setVisible(notation->visible);
        score->scene->screenOnly += !notation->visible;
    } else
        item->setOpacity(notation->visible ? 1.0 : 0.5);
}

// Here the vector is given directly as x and y in scene units, with the writing direction fixed
// instead of taken from the page.
void Slurs::drawHorizontalSlur(QGraphicsPathItem *item, bool above, qreal x, qreal y, qreal shift1,
                               qreal shift2, qreal height)
{
    drawSlur(Flow(true), item, above, QPointF(x, y), shift1, shift2, height);
}

void Slurs::drawVerticalSlur(QGraphicsPathItem *item, bool above, qreal x, qreal y, qreal shift1,
                             qreal shift2, qreal height)
{
    drawSlur(Flow(false), item, above, QPointF(x, y), shift1, shift2, height);
}

// Draws the slur as a closed outline of two curves, lying flat from the origin, and then rotates
// the item. Bow and shifts therefore apply at right angles to the slur, whatever its slope. A
// vector of no length clears the path, as it has no angle.
void Slurs::drawSlur(const Flow &flow, QGraphicsPathItem *item, bool above, QPointF vector,
                     qreal shift1, qreal shift2, qreal height) const
{
    QPen pen;
    // Width 0 gives a cosmetic pen, which stays one pixel wide at any zoom.
    pen.setWidth(0);
    item->setPen(pen);
    item->setBrush(QBrush(Qt::black, Qt::SolidPattern));
    const double length = std::hypot(vector.x(), vector.y());
    if (qFuzzyIsNull(length)) {
        item->setPath(QPainterPath());
        return;
    }
    // The curve is drawn along the local time axis and turned onto the vector.
    double angle = std::acos(std::clamp(flow.along(vector) / length, -1.0, 1.0)) * 57.2958;
    // acos() gives no sign, so it comes from the across part. For 30 along and 40 across the
    // length is 50 and the angle 53.13 degrees, made negative when the across part points against
    // acrossSign().
    if (flow.across(vector) * flow.acrossSign() < 0)
        angle = -angle;
    const double c = SlurRules::controlShare * length;
    const double k = SlurRules::controlBow(length, height);
    // "Above" bows toward the first part's edge: up the page, or to the right.
    const double side = above ? -flow.acrossSign() : flow.acrossSign();
    const double bow = side * k;
    const double back = slurShapeOf(flow).returnTowardBow ? side * MarkRules::slurCrescent : -MarkRules::slurCrescent;
    QPainterPath path(QPointF(0, 0));
    // Halfway along, each control point weighs 3/8, so a bow of 8 without shifts reaches 6, and a
    // shift of 4 on one control moves the middle by 1.5.
    path.cubicTo(flow.point(c, bow + shift1), flow.point(length - c, bow + shift2), flow.point(length, 0));
    path.lineTo(flow.point(length, side * 0.1));
    // The way back uses the same controls displaced by `back`, while the ends stay 0.1 apart; the
    // brush fills what lies between the two curves.
    path.cubicTo(flow.point(length - c, bow + shift2 + back), flow.point(c, bow + shift1 + back),
                 flow.point(0, side * 0.1));
    path.lineTo(0, 0);
    // The item turns about its own origin, where the path starts, so the start stays at the
    // position makePiece() sets.
    item->setRotation(angle);
    item->setPath(path);
}
