#include "score.h"

#include "layout/aligner.h"
#include "layout/layouter.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "scene/breakitem.h"
#include "scene/scene.h"
#include "scene/scenebuild.h"
#include "scene/watcheritem.h"

#include <QCursor>
#include <QFont>
#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QGraphicsSvgItem>
#include <QGraphicsTextItem>
#include <QPen>

namespace {

// The unit of the leading furniture's spacing, a constant of the pass.
constexpr double padFactor = 0.06;

// The ending types a barline element gives.
enum EndingKind : int {
    EndingNone = 0,
    EndingStart,
    EndingStop,
    EndingDiscontinue,
    EndingStartStop,
    EndingStartDiscontinue
};

} // namespace

void Score::generateMeasureFurniture(SceneBuild &build)
{
    Measure *measure = build.measure;
    Aligner *aligner = measure->aligner;
    const Flow &flow = build.flow;
    aligner->setStartPadUsed(0);
    const bool staffBarline = measure->leftRepeat != 0 && page->barlineStaffNotationMode;
    const double gap = maxNoteFontSize * (flow.horizontal() ? 0.15 : 0.25);
    const double advance = barlinePad(measure) / build.pixelsPerMm + gap;
    if (!staffBarline) {
        build.barlineCarry = generateBarline(measure, build.barlineCarry);
        aligner->setStartPadUsed(aligner->getStartPadUsed() + advance);
    }
    const QPen partLinePen = partLinePenOf(build);
    if (build.im == 0 && page->displayPartFullName)
        aligner->setStartPadUsed(aligner->getStartPadUsed() + getPartFullNamePad());
    genStaffMeasureClef(measure);
    genStaffMeasureKeySignature(measure);
    genStaffMeasureTimeSignature(measure);
    if (staffBarline) {
        // A repeat drawn the staff-notation way stands after the clef and signatures.
        if (build.lineStart)
            build.barlineCarry = false;
        build.barlineCarry = generateBarline(measure, build.barlineCarry);
        aligner->setStartPadUsed(aligner->getStartPadUsed() + advance);
    }
    generateMeasureEnding(build);
    for (int p = 0; p < numParts; ++p) {
        if (parts[p]->partOutput)
            generatePartFurniture(build, p, partLinePen);
    }
    if (measure->multiMeasureRestsJS < 2)
        measure->generateTicks();
    if (!cleanOutput)
        generateBreakMarker(build);
}

double Score::barlinePad(const Measure *measure) const
{
    const double unit = padFactor * maxNoteFontSize;
    if (measure->leftRepeat == 1)
        return unit * (style->measureRepeatDotOffset + style->measureRepeatDotRadius);
    if (!measure->leftBarLine)
        return 0;
    if (measure->leftBarlineStyle == BarLightLight)
        return unit * style->measureDoubleLineSpacing;
    if (measure->leftBarlineStyle == BarHeavyLight)
        return unit * (style->measureThickLineWidth + style->measureDoubleLineSpacing);
    return 0;
}

QPen Score::partLinePenOf(const SceneBuild &build) const
{
    QPen pen;
    pen.setWidth(int(style->partLineWidth * 0.5 * build.pixelsPerMm));
    return pen;
}

void Score::generateMeasureEnding(SceneBuild &build)
{
    Measure *measure = build.measure;
    switch (measure->endingType) {
    case EndingStart:
        build.endingStart = measure;
        break;
    case EndingStop:
    case EndingDiscontinue:
        // A stop with no start before it closes an ending of its own measure.
        genEndingNumber(build.endingStart ? build.endingStart : measure, measure);
        break;
    case EndingStartStop:
    case EndingStartDiscontinue:
        genEndingNumber(measure, measure);
        break;
    default:
        break;
    }
}

void Score::generatePartFurniture(SceneBuild &build, int p, const QPen &partLinePen)
{
    Measure *measure = build.measure;
    const Part *part = parts[p];
    const Flow &flow = build.flow;
    const double k = build.pixelsPerMm;
    const QRectF &frame = measure->measureRect;
    const MePart *contents = measure->meParts.value(p);
    const double fs = part->noteFontSize;

    // Staff lines are laid once per line, from its start to its last measure.
    if (part->notationstyle == StaffNotation && measure->lineBreak && contents && !contents->restOnlyLine)
        drawStaffLines(parts[p], measure);
    if (measure->partMeasureRepeat.value(p)) {
        QGraphicsSvgItem *simile = makePartSvgItem(this, p, true, QStringLiteral("Simile"), false,
                                                   flow.horizontal(), 1, 1);
        const double along = flow.start(frame) + flow.along(frame.size()) * 0.5 - fs * 0.5;
        simile->setPos(flow.point(along, measure->partCenter(p) - fs * 0.5) * k);
        scene->addItem(simile);
    }
    if (!contents)
        return;
    // The part's band across the frame, from its origin to its far edge.
    const double edge = flow.firstPartEdge(frame) + contents->partOrigin;
    const double farEdge = edge + contents->partWidth;
    const auto partLine = [&](double across, bool behind) {
        const QLineF line = flow.line(flow.start(frame), across, flow.end(frame), across);
        auto *item = new QGraphicsLineItem(QLineF(line.p1() * k, line.p2() * k));
        item->setPen(partLinePen);
        if (behind)
            item->setZValue(ZGrid);
        scene->addItem(item);
    };
    if (part->boundaryLeftBottom)
        partLine(flow.horizontal() ? farEdge : edge, true);
    if (part->boundaryRightTop)
        partLine(flow.horizontal() ? edge : farEdge, true);
    const bool strings = part->notationstyle == ShamisenBunka
        && (!flow.horizontal() || measure->multiMeasureRestsJS < 2);
    if (strings) {
        const double middle = edge + contents->partWidth * 0.5;
        for (int i = 0; i < 3; ++i) {
            const double loc = measure->layouter->noteLocationShamisenBunka(p, i, LaneCenter);
            partLine(middle + loc - flow.acrossSign() * part->partShift * fs, false);
        }
    }
}

void Score::generateBreakMarker(SceneBuild &build)
{
    const Measure *measure = build.measure;
    const int kind = BreakItem::kindOf(measure->userBreakType);
    if (kind == 0)
        return;
    const int side = int(build.pixelsPerMm * 5);
    auto *marker = new BreakItem(BreakKind(kind), 0, 0, side, side);
    const QRectF &frame = measure->measureRect;
    marker->setPos((frame.left() + frame.width() - 5) * build.pixelsPerMm,
                   (frame.top() + frame.height() - 5) * build.pixelsPerMm);
    marker->setData(KeyItemType, kind);
    marker->setData(KeyMeasure, build.im);
    scene->addItem(marker);
    marker->setFlag(QGraphicsItem::ItemIsSelectable);
}
