/*
 * Draws what frames the notes of one measure: bar lines, clef and signatures, ending numbers, part
 * boundary lines, string lines, the repeat sign and the on-screen break marker. It works on the
 * measure held in the builder's members and adds up the room taken at the measure's start in the
 * aligner's start pad, so the order of the steps matters. The bar line state and an open ending's
 * first measure carry over from measure to measure, so measures must be built in score order.
 */
#include "score.h"

#include "layout/aligner.h"
#include "layout/layouter.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "scene/breakitem.h"
#include "scene/glyphitem.h"
#include "scene/itemtags.h"
#include "scene/lineitem.h"
#include "scene/scene.h"
#include "scene/scenebuilder.h"

#include <QCursor>
#include <QFont>
#include <QGraphicsItemGroup>
#include <QGraphicsTextItem>
#include <QPen>

namespace {

// The unit of the leading furniture's spacing, a constant of the pass.
constexpr double padFactor = 0.06;

} // namespace

void SceneBuilder::generateMeasureFurniture()
{
    Aligner *aligner = measure->aligner;
    const Page *page = score.page;
    // Later steps only add to this pad, so without the reset, room left from an earlier pass would
    // be counted again.
    aligner->setStartPadUsed(0);
    const bool staffBarline = measure->leftRepeat != 0 && page->barlineStaffNotationMode;
    const double gap = score.maxNoteFontSize * (flow.horizontal() ? 0.15 : 0.25);
    const double advance = barlinePad(measure) / pixelsPerMm + gap;
    if (!staffBarline) {
        barlineCarry = painter.generateBarline(measure, barlineCarry);
        aligner->setStartPadUsed(aligner->getStartPadUsed() + advance);
    }
    const QPen pen = partLinePen();
    // Room for the full part names is added in the first measure only, before the clef and
    // signatures are drawn.
    if (im == 0 && page->displayPartFullName)
        aligner->setStartPadUsed(aligner->getStartPadUsed() + score.getPartFullNamePad());
    painter.genStaffMeasureClef(measure);
    painter.genStaffMeasureKeySignature(measure);
    painter.genStaffMeasureTimeSignature(measure);
    if (staffBarline) {
        // A repeat drawn the staff-notation way stands after the clef and signatures.
        if (lineStart)
            barlineCarry = false;
        barlineCarry = painter.generateBarline(measure, barlineCarry);
        aligner->setStartPadUsed(aligner->getStartPadUsed() + advance);
    }
    generateMeasureEnding();
    // The loop variable is the builder's own member, which generatePartFurniture reads; after the
    // loop it equals numParts and is no valid index.
    for (part = 0; part < score.numParts; ++part) {
        if (score.parts[part]->partOutput)
            generatePartFurniture(pen);
    }
    if (measure->multiMeasureRestsJS < 2)
        measure->generateTicks();
    generateBreakMarker();
}

// The extra room a left bar line needs, in scene units; the caller divides by pixelsPerMm. A
// repeat is tested first and so overrides the bar line's style. With a note size of 5 the unit is
// 0.3, so a double line spacing of 4 gives 1.2.
double SceneBuilder::barlinePad(const Measure *padded) const
{
    const Style *style = score.style;
    const double unit = padFactor * score.maxNoteFontSize;
    if (padded->leftRepeat == 1)
        return unit * (style->measureRepeatDotOffset + style->measureRepeatDotRadius);
    if (!padded->leftBarLine)
        return 0;
    if (padded->leftBarlineStyle == BarLightLight)
        return unit * style->measureDoubleLineSpacing;
    if (padded->leftBarlineStyle == BarHeavyLight)
        return unit * (style->measureThickLineWidth + style->measureDoubleLineSpacing);
    return 0;
}

QPen SceneBuilder::partLinePen() const
{
    QPen pen;
    // The width is cut to a whole number: 2.5 becomes 2, and anything under 1 becomes 0, which Qt
    // draws one pixel wide at any zoom.
    pen.setWidth(int(score.style->partLineWidth * 0.5 * pixelsPerMm));
    return pen;
}

void SceneBuilder::generateMeasureEnding()
{
    switch (measure->endingType) {
    case EndingStart:
        // Held until a later measure stops the ending; a second start before that replaces it.
        endingStart = measure;
        break;
    case EndingStop:
    case EndingDiscontinue:
        // A stop with no start before it closes an ending of its own measure. A start serves
        // one stop: a later stop without a start of its own must not reach back to it.
        painter.genEndingNumber(endingStart ? endingStart : measure, measure);
        endingStart = nullptr;
        break;
    case EndingStartStop:
    case EndingStartDiscontinue:
        painter.genEndingNumber(measure, measure);
        break;
    default:
        break;
    }
}

// The repeat sign needs no part contents and is drawn before the early return; the boundary and
// string lines need the part's origin and width.
void SceneBuilder::generatePartFurniture(const QPen &pen)
{
    Part *partObj = score.parts[part];
    const double k = pixelsPerMm;
    const QRectF &frame = measure->measureRect;
    const MePart *contents = measure->meParts.value(part);
    const double fs = partObj->noteFontSize;

    // Staff lines are laid once per line, from its start to its last measure.
    if (partObj->notationstyle == StaffNotation && measure->lineBreak && contents && !contents->restOnlyLine)
        painter.drawStaffLines(partObj, measure);
    if (measure->partMeasureRepeat.value(part)) {
        FontGlyphItem *simile = Score::makePartSvgItem(&painter, part, true, QStringLiteral("Simile"),
                                                       false, flow.horizontal(), 1, 1);
        // Half the note size is taken off to centre the sign: a frame starting at 10 and 40 long,
        // with size 4, gives 28.
        const double along = flow.start(frame) + flow.along(frame.size()) * 0.5 - fs * 0.5;
        simile->setPos(flow.point(along, measure->partCenter(part) - fs * 0.5) * k);
        score.scene->addItem(simile);
    }
    if (!contents)
        return;
    // The part's band across the frame, from its origin to its far edge.
    const double edge = flow.firstPartEdge(frame) + contents->partOrigin;
    const double farEdge = edge + contents->partWidth;
    const auto partLine = [&](double across, bool behind) {
        const QLineF line = flow.line(flow.start(frame), across, flow.end(frame), across);
        auto *item = new LineItem(QLineF(line.p1() * k, line.p2() * k));
        item->setPen(pen);
        if (behind)
            item->setZValue(ZGrid);
        score.scene->addItem(item);
    };
    // The far edge has the larger coordinate, so it is the bottom in horizontal writing and the
    // right side in vertical writing.
    if (partObj->boundaryLeftBottom)
        partLine(flow.horizontal() ? farEdge : edge, true);
    if (partObj->boundaryRightTop)
        partLine(flow.horizontal() ? edge : farEdge, true);
    // In horizontal writing a rest of two or more measures leaves the strings out; down the page
    // they run on through it.
    const bool strings = partObj->notationstyle == ShamisenBunka
        && (!flow.horizontal() || measure->multiMeasureRestsJS < 2);
    if (strings) {
        const double middle = measure->partCenterNonShift(part);
        for (int i = 0; i < 3; ++i) {
            const double loc = measure->layouter->noteLocationShamisenBunka(part, i, LaneCenter);
            // The part's shift runs against the across direction: a shift of 0.5 at size 4 moves
            // the strings 2 mm up, or to the right on a vertical page.
            partLine(middle + loc - flow.acrossSign() * partObj->partShift * fs, false);
        }
    }
}

void SceneBuilder::generateBreakMarker()
{
    const int kind = BreakItem::kindOf(measure->userBreakType);
    if (kind == 0)
        return;
    // The marker belongs to the screen, not to exported pages.
    if (score.cleanOutput) {
        ++score.scene->screenOnly;
        return;
    }
    const int side = int(pixelsPerMm * 5);
    auto *marker = new BreakItem(BreakKind(kind), 0, 0, side, side);
    const QRectF &frame = measure->measureRect;
    // The marker is 5 mm wide and high, so its far corner meets the frame's bottom right corner.
    marker->setPos((frame.left() + frame.width() - 5) * pixelsPerMm,
                   (frame.top() + frame.height() - 5) * pixelsPerMm);
    setItemTags(marker, {{KeyItemType, kind}, {KeyMeasure, im}});
    score.scene->addItem(marker);
    marker->setFlag(QGraphicsItem::ItemIsSelectable);
}
