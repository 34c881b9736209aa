/*
 * Draws long-repeat marks from calls made note by note. noteMark works out where a note begins and
 * ends on the page and, by its place in the run, makes a begin, an end or both. The begin is held
 * in the object's fields until the end arrives, so a run's first note must come before its last,
 * with one mark open at a time. longRepDraw then walks the measures between the two and adds a
 * stretched glyph to the scene for each system. Places stay in millimetres until drawing
 * multiplies them by the pixel scale.
 */
#include "scene/longrep.h"

#include "layout/layouter.h"
#include "model/measure.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "scene/glyphitem.h"
#include "scene/scene.h"
#include "score.h"

#include <algorithm>

namespace {

// A note's place in a long-repeat run, as the naming pass marks it.
constexpr int RunFirst = 1;
constexpr int RunLast = 2;
constexpr int RunOfOne = 3;

// Indexed by the value of LongRepeatType, so the names must keep the order of the enumeration.
const char *const glyphNames[] = {
    "",           "Simile",       "LongRepeat1",     "LongRepeat2",     "LongRepeat3", "LongRepeat4",
    "LongRepeatAc", "LongRepeatBeat1", "LongRepeatBeat2", "StepUp",     "StepDown",
};

// How far before the frame's end a mark that ends its measure stops, in extents of the note's
// last item.
double frameEndPullBack(const Flow &flow)
{
    return flow.horizontal() ? 0.0 : 0.2;
}

} // namespace

LongRep::LongRep(Score *owner, Part *ofPart, QObject *parent)
    : QObject(parent), score(owner), part(ofPart)
{
}

void LongRep::reset()
{
    startMeasure = nullptr;
    open = false;
    startNote = nullptr;
    longRepeatType = LongRepeatNone;
    startCrossLoc = 0.0;
    startLoc = 0.0;
}

void LongRep::setState(const State &state)
{
    startMeasure = state.startMeasure;
    open = state.open;
    startNote = state.startNote;
    longRepeatType = state.longRepeatType;
    startCrossLoc = state.startCrossLoc;
    startLoc = state.startLoc;
}

// A begin while another mark is open overwrites its start, and that earlier mark is not drawn.
void LongRep::longRepBegin(Measure *measure, Note *note, double crossLoc, double beginLoc,
                           LongRepeatType type)
{
    startMeasure = measure;
    startNote = note;
    startCrossLoc = crossLoc;
    startLoc = beginLoc;
    longRepeatType = type;
    open = true;
}

void LongRep::longRepEnd(Measure *measure, double crossLoc, double endLoc)
{
    // An end with no open begin draws nothing, which is how a run whose first note was inhibited
    // stays without a mark.
    if (open)
        longRepDraw(measure, crossLoc, endLoc);
    open = false;
}

void LongRep::longRepBeginEnd(Measure *measure, Note *note, double crossLoc, double beginLoc,
                              double endLoc, LongRepeatType type)
{
    longRepBegin(measure, note, crossLoc, beginLoc, type);
    longRepDraw(measure, crossLoc, endLoc);
    open = false;
}

void LongRep::noteMark(Measure *measure, int voice, Note *note)
{
    const int p = int(score->parts.indexOf(part));
    const Flow flow = score->page->flow();
    const double crossLoc = part->notationstyle == StaffNotation
        ? measure->staffCenter(note->staff, p)
        : measure->partCenter(p) + measure->layouter->voiceNoteLocation(p, voice, 1, 0, false)
            + 0.5 * part->noteFontSize;
    const double beginLoc = flow.along(measure->getItemFinalPosFrame(p, voice, note->topNoteItem));
    // The mark ends half the last glyph before the item that follows the note; a note that
    // ends the voice's measure runs it to the frame's end (short of it in vertical writing,
    // where the next measure's first glyph stands right below).
    const int after = note->lastNoteItem + 1;
    // With a last glyph 4 mm long, a following item at 50 mm ends the mark at 48 mm; without one,
    // a frame ending at 100 mm ends it at 100 mm in horizontal writing and at 99.2 mm in vertical.
    const double lastExtent = flow.along(measure->getItemSize(p, voice, note->lastNoteItem));
    const double endLoc = measure->alignItemExists(p, voice, after)
        ? flow.along(measure->getItemFinalPosFrame(p, voice, after)) - 0.5 * lastExtent
        : flow.end(measure->measureRect) - frameEndPullBack(flow) * lastExtent;
    const auto type = LongRepeatType(note->longRepeatType);
    switch (note->longRepeatPosition) {
    case RunFirst:
        if (!note->longRepeatEdge)
            longRepBegin(measure, note, crossLoc, beginLoc, type);
        break;
    case RunLast:
        longRepEnd(measure, crossLoc, endLoc);
        break;
    case RunOfOne:
        if (!note->longRepeatEdge)
            longRepBeginEnd(measure, note, crossLoc, beginLoc, endLoc, type);
        break;
    default:
        break;
    }
}

QString LongRep::glyphName(LongRepeatType type, bool atBreak, bool afterBreak)
{
    // noteMark casts a plain number from the note to this type, so a value outside the table is
    // possible; it gives an empty name, on which longRepDraw draws nothing.
    if (type <= LongRepeatNone || type > LongRepeatStepDown)
        return QString();
    QString name = QLatin1String(glyphNames[type]);
    // The plain repeat line shows its end strokes only where the mark really begins or ends.
    if (type == LongRepeat1 && atBreak)
        name += QLatin1String("Head");
    else if (type == LongRepeat1 && afterBreak)
        name += QLatin1String("Tail");
    return name;
}

void LongRep::longRepDraw(Measure *endMeasure, double endCrossLoc, double endLoc)
{
    const int from = measureIndex(score->measures, startMeasure);
    const int to = measureIndex(score->measures, endMeasure);
    if (!startMeasure || from < 0 || to < from || glyphName(longRepeatType, false, false).isEmpty())
        return;
    const Page *page = score->page;
    const Flow flow = page->flow();
    const double k = page->pixelPerMillimeter;
    const double unit = part->noteFontSize * k;
    const double g = part->noteFontSize * page->glyphScale;
    // The simile sign keeps its size; only along x may it shrink to a span shorter than itself.
    const bool simileShrinks = flow.horizontal();
    int pieces = 0;
    bool afterBreak = false;
    for (int m = from; m <= to; ++m) {
        const Measure *measure = score->measures[m];
        bool atBreak = false;
        // Only a measure that ends a system, or the last one, closes a piece: from measure 3 to 7
        // with breaks after 4 and 6, glyphs are made at 4, 6 and 7.
        if (m != to && !measure->lineBreak)
            continue;
        ++pieces;
        double breakPos = 0.0;
        if (m != to) {
            atBreak = true;
            breakPos = flow.end(measure->measureRect) * k;
        }
        FontGlyphItem *item = makeFontGlyph(nullptr, score->commonRenderer, true,
                                            flow.glyphName(glyphName(longRepeatType, atBreak, afterBreak)));
        // A piece after a break starts at the edge of the page area, as the stored start belongs
        // to an earlier system.
        const double a0 = afterBreak ? flow.along(page->pageOrigin + page->pageArea.topLeft()) * k
                                     : startLoc * k;
        const double a1 = atBreak ? breakPos : endLoc * k;
        // The length in note font sizes: a 20 mm span at size 4 gives 5, and the glyph is then
        // scaled five times as much along the line as across it.
        double ratio = (a1 - a0) / unit;
        if (longRepeatType == LongRepeatSimile)
            ratio = simileShrinks ? std::min(ratio, 1.0) : 1.0;
        const QSizeF scale = flow.size(g * ratio, g);
        item->setTransform(QTransform::fromScale(scale.width(), scale.height()));
        const double cross = pieces == 1 ? startCrossLoc : endCrossLoc;
        const double across = cross * k - 0.5 * flow.across(item->boundingRect().size()) * g;
        double along = a0;
        // A simile shrunk to ratio 0.6 starts 0.3 units before the middle of the span, a full one
        // 0.7 units before it.
        if (longRepeatType == LongRepeatSimile)
            along = (a0 + a1) / 2 - (ratio < 1 ? 0.5 * ratio : 0.7) * unit;
        item->setPos(flow.point(along, across));
        // The scene takes ownership of the glyph; this object keeps no pointer to it.
        score->scene->addItem(item);
        afterBreak = true;
    }
}
