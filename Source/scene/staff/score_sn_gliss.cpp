#include "score.h"

#include "layout/aligner.h"
#include "model/measure.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/lineitem.h"
#include "scene/mypath.h"
#include "scene/scene.h"
#include "scene/staff/staffdirection.h"

#include <QGraphicsItemGroup>
#include <QtMath>

#include <array>
#include <cmath>

// Glissando and slide lines join a note to the note before its chord. A line whose notes lie
// on two systems is drawn in two pieces: to the end of the first system at the target's height
// on its staff, and from the start of the target's measure, tilted by 15 degrees.

namespace {

struct GlissEnds
{
    Measure *startMeasure = nullptr;
    Note *start = nullptr;
    bool sameMeasure = true;
};

// The note a line into `note` starts from: the last note of the chord before it in the
// voice, or the voice's last note in the measure before; none when there is no such note or
// either note lacks the items the line is measured from.
GlissEnds findStart(Score &score, Measure *measure, int part, int voice, Note *note)
{
    const Voice *slot = measure ? measure->voice(part, voice) : nullptr;
    const int i = slot ? int(slot->notes.indexOf(note)) : -1;
    if (i < 0)
        return {};
    const int chordStart = i - note->nthChord;
    GlissEnds ends;
    if (chordStart > 0) {
        ends = {measure, slot->notes[chordStart - 1], true};
    } else if (chordStart == 0) {
        const int m = measureIndex(score.measures, measure);
        const Voice *before = m > 0 ? score.measures[m - 1]->voice(part, voice) : nullptr;
        if (!before || before->notes.isEmpty())
            return {};
        ends = {score.measures[m - 1], before->notes.last(), false};
    } else {
        return {};
    }
    const Note *start = ends.start;
    for (const int item : {start->topNoteItem, start->mainNoteItem, start->lastNoteItem}) {
        if (!ends.startMeasure->alignItemExists(part, voice, item))
            return {};
    }
    if (!measure->alignItemExists(part, voice, note->topNoteItem))
        return {};
    return ends;
}

// Where along and across a point lies, as a pair (along, across).
struct Place
{
    double along;
    double across;
};

Place placeOf(const Flow &flow, const QPointF &point)
{
    return {flow.along(point), flow.across(point)};
}

// A line piece of `length` mm as an item lying along +x from its origin.
QGraphicsItem *linePiece(double length, bool gliss, MyPathType kind, double fs, double k)
{
    if (gliss) {
        auto *path = new MyPath;
        path->draw(kind, length * k, true, fs * k);
        return path;
    }
    return new LineItem(0, 0, length * k, 0);
}

// Turning of a piece lying along time, in the page's rotation: time runs along +x in
// horizontal writing and along +y in vertical writing.
double alongTurn(const Flow &flow)
{
    return flow.along(QPointF(0.0, 90.0));
}

struct GlissPlan
{
    Place start;
    Place end;
    // Second piece's tilt in degrees; the direction the line rises in.
    double tilt = 0.0;
    bool split = false;
    Place target;
};

// Draws both pieces of a line whose end points are known. `staffNotation` adds the
// "Glissando" word to a long first piece and fits the second piece to the target.
void drawGlissPieces(Score &score, Measure *endMeasure, int part, const GlissPlan &plan,
                            bool gliss, bool staffNotation, MyPathType secondKind)
{
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    const double fs = score.parts[part]->noteFontSize;
    const QPointF s = flow.point(plan.start.along, plan.start.across);
    const QPointF e = flow.point(plan.end.along, plan.end.across);
    const QPointF d = e - s;
    const double length = std::hypot(d.x(), d.y());
    if (length > 0.0) {
        const double angle = qRadiansToDegrees(std::atan2(d.y(), d.x()));
        QGraphicsItem *piece = linePiece(length, gliss, PathFilledWaveFine, fs, k);
        if (staffNotation && length > fs) {
            auto *group = new QGraphicsItemGroup;
            group->addToGroup(piece);
            QGraphicsItem *word = score.makeSvgItemFromName(part, QStringLiteral("Glissando"), false);
            word->setPos(0.2 * fs * k, (gliss ? -0.46 : -0.43) * fs * k);
            group->addToGroup(word);
            piece = group;
        }
        piece->setRotation(angle);
        piece->setPos(s * k);
        score.scene->addItem(piece);
    }
    if (!plan.split)
        return;
    const double start = flow.start(endMeasure->measureRect)
        + (staffNotation && endMeasure->aligner ? endMeasure->aligner->getStartPad() : 0.0);
    const double rest = plan.target.along - start;
    if (rest <= 0.0)
        return;
    const double turn = alongTurn(flow) + plan.tilt;
    QGraphicsItem *piece = linePiece(rest, gliss, secondKind, fs, k);
    piece->setRotation(turn);
    QPointF at = flow.point(start, plan.target.across);
    if (staffNotation) {
        // The tilted piece ends at the target's height.
        const double radians = qDegreesToRadians(turn);
        const QPointF reach(rest * std::cos(radians), rest * std::sin(radians));
        at = flow.point(start, plan.target.across - flow.across(reach));
    }
    piece->setPos(at * k);
    score.scene->addItem(piece);
}

} // namespace

void Score::drawGlissandoSlideSN(Measure *measure, int part, int voice, Note *note, bool gliss)
{
    const GlissEnds ends = findStart(*this, measure, part, voice, note);
    if (!ends.start || !parts.value(part))
        return;
    const Flow flow = page->flow();
    const double fs = parts[part]->noteFontSize;
    static constexpr std::array<double, 2> acrossShift {0.14, 0.15};
    const double across = acrossShift[staffDirection(flow).column] * fs;
    GlissPlan plan;
    plan.end = placeOf(flow, measure->getItemFinalRefPoint(part, voice, note->topNoteItem));
    plan.start = placeOf(flow, ends.startMeasure->getItemFinalRefPoint(part, voice,
                                                                      ends.start->topNoteItem));
    plan.start.along += 0.4 * fs;
    plan.start.across += across;
    plan.end.along -= 0.1 * fs;
    plan.end.across += across;
    plan.target = plan.end;
    plan.split = !ends.sameMeasure && ends.startMeasure->lineBreak;
    if (plan.split) {
        plan.end.along = flow.end(ends.startMeasure->measureRect);
        plan.end.across = plan.target.across
            + ends.startMeasure->staffCenter(ends.start->staff, part)
            - measure->staffCenter(note->staff, part);
    }
    // The second piece climbs as the first one does.
    const bool rising = -flow.acrossSign() * (plan.end.across - plan.start.across) > 0.0;
    plan.tilt = rising ? -15.0 : 15.0;
    drawGlissPieces(*this, measure, part, plan, gliss, true, PathFilledWaveFine);
}

void Score::drawGlissandoSlide(Measure *measure, int part, int voice, Note *note, bool gliss)
{
    const GlissEnds ends = findStart(*this, measure, part, voice, note);
    if (!ends.start || !parts.value(part))
        return;
    const Flow flow = page->flow();
    const double fs = parts[part]->noteFontSize;
    const Note *start = ends.start;
    const bool rising = !(start->noteNameKey > note->noteNameKey);
    // Across shifts of the start and end, rising and falling, and the end's along shift.
    struct Shifts
    {
        double startRising, startFalling, endRising, endFalling, endAlong;
    };
    static constexpr std::array<Shifts, 2> shifts {{{0.65, 0.35, 0.35, 0.65, 0.06},
                                                     {0.35, 0.65, 0.65, 0.35, 0.1}}};
    const int column = staffDirection(flow).column;
    const Shifts &shift = shifts[column];
    GlissPlan plan;
    plan.end = placeOf(flow, measure->getItemFinalRefPoint(part, voice, note->topNoteItem));
    plan.start.along = ends.startMeasure->getFinalEndLocation(part, voice, start->mainNoteItem);
    plan.start.across = flow.across(ends.startMeasure->getItemFinalRefPoint(
        part, voice, ends.sameMeasure ? start->lastNoteItem : start->topNoteItem));
    plan.start.across += (rising ? shift.startRising : shift.startFalling) * fs;
    plan.end.across += (rising ? shift.endRising : shift.endFalling) * fs;
    plan.end.along -= shift.endAlong * fs;
    plan.target = plan.end;
    plan.split = !ends.sameMeasure && ends.startMeasure->lineBreak;
    if (plan.split) {
        plan.end.along = flow.end(ends.startMeasure->measureRect);
        plan.end.across = plan.target.across
            + ends.startMeasure->staffCenter(start->staff, part)
            - measure->staffCenter(note->staff, part);
    }
    plan.tilt = rising ? -15.0 : 15.0;
    // The coarse wave is drawn across a page, the fine one down it.
    static constexpr std::array<MyPathType, 2> secondKind {PathFilledWave, PathFilledWaveFine};
    drawGlissPieces(*this, measure, part, plan, gliss, false, secondKind[column]);
}
