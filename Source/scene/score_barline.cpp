#include "score.h"

#include "layout/aligner.h"
#include "layout/markrules.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "scene/lineitem.h"
#include "scene/scene.h"

#include <QGraphicsEllipseItem>
#include <QPen>

#include <tuple>
#include <utility>

namespace {

// How one barline stroke is drawn.
enum LinePenStyle : int { PenNone = 0, PenSolid, PenDashed, PenDotted, PenThin };

// Where one part's barlines go in one measure, in millimetres.
struct BarGeometry
{
    double d;     // the unit of the style's barline spacings
    double from;  // across extent of the part
    double to;
    double left;  // along positions of the left and right barlines
    double right;
    bool lineEnd; // the measure ends a line
};

// One barline stroke at `position` along time, from `from` to `to` across, in millimetres.
void drawBarLine(Score &score, const Flow &flow, bool heavy, int penStyle, double position,
                 double from, double to)
{
    const Style *style = score.style;
    double width = style->measureBarLineWidth;
    Qt::PenStyle line = Qt::SolidLine;
    if (heavy) {
        width = style->measureThickLineWidth;
    } else if (penStyle == PenNone) {
        line = Qt::NoPen;
    } else if (penStyle == PenDashed) {
        line = Qt::DashLine;
    } else if (penStyle == PenDotted) {
        line = Qt::DotLine;
    } else if (penStyle == PenThin) {
        width = style->measureThinLineWidth;
    }
    const double k = score.page->pixelPerMillimeter;
    QPen pen(QBrush(Qt::black), width * 0.3 * k, line, Qt::FlatCap, Qt::BevelJoin);
    const QLineF stroke = flow.line(position, from, position, to);
    auto *item = new LineItem(QLineF(stroke.p1() * k, stroke.p2() * k));
    item->setPen(pen);
    item->setZValue(ZGrid);
    score.scene->addItem(item);
}

// Draws the barlines and repeat dots of one measure, part by part.
class MeasureBarlines
{
public:
    MeasureBarlines(Score &owner, Measure *barMeasure) : score(owner), measure(barMeasure) { }

    // Draws the barlines of part `p`; true when a styled right barline stands in place of
    // the next measure's plain left one.
    bool drawPart(int p, bool suppress);

private:
    // The dots of a repeat sign beside the barline at `at`, `d` the barline spacing unit.
    void drawRepeatDots(int p, bool left, double at, double d);

    Score &score;
    Measure *const measure;
};

bool MeasureBarlines::drawPart(int p, bool suppress)
{
    const Flow flow = score.page->flow();
    const Part *part = score.parts[p];
    const bool staff = part->notationstyle == StaffNotation;
    const double F = staff ? part->noteFontSize : score.maxNoteFontSize;
    BarGeometry g;
    g.d = 0.06 * F;
    std::tie(g.from, g.to) = MarkRules::barSpan(score, *measure, p);
    // A staff part's lines run from its first staff to its last.
    if (staff && flow.acrossSign() < 0.0)
        std::swap(g.from, g.to);
    g.left = flow.start(measure->measureRect) + measure->aligner->getStartPadUsed();
    g.right = flow.end(measure->measureRect);
    g.lineEnd = measure->lineBreak;

    const double thick = score.style->measureThickLineWidth;
    const double spacing = score.style->measureDoubleLineSpacing;
    const auto stroke = [&](bool heavy, int pen, double at) {
        drawBarLine(score, flow, heavy, pen, at, g.from, g.to);
    };

    bool leftDrawn = false;
    if (measure->leftBarLine) {
        leftDrawn = true;
        switch (measure->leftBarlineStyle) {
        case BarLightLight:
            stroke(false, PenThin, g.left);
            stroke(false, PenThin, g.left + g.d * spacing);
            break;
        case BarHeavyLight:
            stroke(true, PenSolid, g.left + g.d * thick / 2);
            stroke(false, PenThin, g.left + g.d * (thick + spacing));
            break;
        case BarDotted:
            stroke(false, PenDotted, g.left);
            break;
        case BarDashed:
            stroke(false, PenDashed, g.left);
            break;
        case BarTick:
            stroke(false, PenNone, g.left);
            break;
        default:
            leftDrawn = false;
        }
    }
    if (measure->leftRepeat)
        drawRepeatDots(p, true, g.left, g.d);
    if (measure->rightRepeat)
        drawRepeatDots(p, false, g.right, g.d);

    bool rightDrawn = false;
    if (measure->rightBarLine) {
        rightDrawn = true;
        switch (measure->rightBarlineStyle) {
        case BarLightLight:
            stroke(false, PenThin, g.right);
            stroke(false, PenThin, g.right - g.d * spacing);
            break;
        case BarLightHeavy:
            stroke(true, PenSolid, g.right - g.d * thick / 2);
            stroke(false, PenThin, g.right - g.d * (thick + spacing));
            break;
        case BarDotted:
            stroke(false, PenDotted, g.right);
            break;
        case BarDashed:
            stroke(false, PenDashed, g.right);
            break;
        case BarTick:
            stroke(false, PenNone, g.right);
            break;
        default:
            rightDrawn = false;
        }
        // A styled right barline at a line end still gets the closing stroke.
        rightDrawn = rightDrawn && !g.lineEnd;
    }

    if (score.page->measureDisplayBarline) {
        if (!suppress && !leftDrawn)
            stroke(false, PenSolid, g.left);
        if (g.lineEnd && !rightDrawn)
            stroke(false, PenSolid, g.right);
    }
    return rightDrawn;
}

void MeasureBarlines::drawRepeatDots(int p, bool left, double at, double d)
{
    const Flow flow = score.page->flow();
    const Style *style = score.style;
    const Part *part = score.parts[p];
    const double F = part->notationstyle == StaffNotation ? part->noteFontSize
                                                          : score.maxNoteFontSize;
    double r;
    double k;
    double g;
    if (part->notationstyle == StaffNotation) {
        r = F * 0.125 * 0.375;
        k = 0.125;
        g = 0.375;
    } else {
        r = part->noteFontSize * 0.125 * style->measureRepeatDotRadius;
        k = 0.06 * part->noteFontSize * style->measureRepeatDotSeparation;
        g = style->measureRepeatDotRadius;
    }
    const double reach = style->measureThickLineWidth + style->measureDoubleLineSpacing
        + style->measureRepeatDotOffset;
    const double along = left ? at + d * (reach - 2 * g) : at - d * (reach + 2 * g);
    for (int j = 0; j < std::max(1, part->nStaves); ++j) {
        const double c = measure->staffCenter(j, p);
        for (const double across : {c - k * F - r, c + k * F - r}) {
            const QPointF corner = flow.point(along, across);
            score.drawBarDot(corner.x(), corner.y(), r);
        }
    }
}

} // namespace

bool Score::generateBarline(Measure *measure, bool suppress)
{
    MeasureBarlines barlines(*this, measure);
    bool rightDrawn = false;
    for (int p = 0; p < numParts; ++p) {
        if (parts[p]->partOutput)
            rightDrawn = barlines.drawPart(p, suppress) || rightDrawn;
    }
    return rightDrawn && !measure->lineBreak;
}

void Score::drawBarLineHori(bool heavy, int penStyle, double position, double from, double to)
{
    drawBarLine(*this, Flow(true), heavy, penStyle, position, from, to);
}

void Score::drawBarLineVert(bool heavy, int penStyle, double position, double from, double to)
{
    drawBarLine(*this, Flow(false), heavy, penStyle, position, from, to);
}

void Score::drawBarDot(double x, double y, double radius)
{
    const double k = page->pixelPerMillimeter;
    auto *item = new QGraphicsEllipseItem(x * k, y * k, 2 * radius * k, 2 * radius * k);
    item->setBrush(Qt::black);
    item->setPen(QPen(Qt::black, 0));
    scene->addItem(item);
}
