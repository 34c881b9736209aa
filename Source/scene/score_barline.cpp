#include "score.h"

#include "layout/aligner.h"
#include "layout/markrules.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "scene/lineitem.h"
#include "scene/scene.h"
#include "scene/scenebuilder.h"

#include <QGraphicsEllipseItem>
#include <QPen>

#include <utility>

namespace {

// How one barline stroke is drawn.
enum LinePenStyle : int { PenNone = 0, PenSolid, PenDashed, PenDotted, PenThin };

// Where one part's barlines go in one measure, in millimetres.
struct BarGeometry
{
    double d;     // the unit of the style's barline spacings
    // The across spans of the part's strokes, each from its start to its end.
    QList<std::pair<double, double>> spans;
    double left;  // along positions of the left and right barlines
    double right;
    bool lineEnd; // the measure ends a line
};

// The unit of the style's barline spacings for part `p`.
double barUnit(const Score &score, int p)
{
    const Part *part = score.parts[p];
    return 0.06 * (part->notationstyle == StaffNotation ? part->noteFontSize : score.maxNoteFontSize);
}

// How far from the measure's edge the centre of a styled barline's inner stroke stands, in
// barline spacing units: a double line's second, a heavy line's thin companion.
double innerStroke(const Style &style, int barStyle)
{
    switch (barStyle) {
    case BarLightLight: return style.measureDoubleLineSpacing;
    case BarLightHeavy:
    case BarHeavyLight: return style.measureThickLineWidth + style.measureDoubleLineSpacing;
    default: return 0.0;
    }
}

// The repeat dots of part `p`: their radius (mm), their distance across from a staff's centre
// (in the note-font sizes the part's barlines are spaced by) and how far inside the measure
// from the barline their corners stand (in barline spacing units).
struct RepeatDots
{
    double radius;
    double across;
    double inset;
};

RepeatDots repeatDots(const Score &score, int p, bool left)
{
    const Style *style = score.style;
    const Part *part = score.parts[p];
    double r = part->noteFontSize * 0.125 * style->measureRepeatDotRadius;
    double across = 0.06 * part->noteFontSize * style->measureRepeatDotSeparation;
    double g = style->measureRepeatDotRadius;
    if (part->notationstyle == StaffNotation) {
        r = part->noteFontSize * 0.125 * 0.375;
        across = 0.125;
        g = 0.375;
    }
    const double reach = style->measureThickLineWidth + style->measureDoubleLineSpacing + style->measureRepeatDotOffset;
    return {r, across, left ? reach - 2 * g : reach + 2 * g};
}

// The share of its style width a bar line's pen is drawn at.
constexpr double barPenShare = 0.3;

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
    QPen pen(QBrush(Qt::black), width * barPenShare * k, line, Qt::FlatCap, Qt::BevelJoin);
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
    const bool staff = score.parts[p]->notationstyle == StaffNotation;
    BarGeometry g;
    g.d = barUnit(score, p);
    g.spans = MarkRules::barSpans(score, *measure, p);
    // A staff part's lines run from its first staff to its last.
    if (staff && flow.acrossSign() < 0.0) {
        for (auto &[from, to] : g.spans)
            std::swap(from, to);
    }
    g.left = flow.start(measure->measureRect) + measure->aligner->getStartPadUsed();
    g.right = flow.end(measure->measureRect);
    g.lineEnd = measure->lineBreak;

    const double thick = score.style->measureThickLineWidth;
    const auto inner = [&](int barStyle) { return g.d * innerStroke(*score.style, barStyle); };
    const auto stroke = [&](bool heavy, int pen, double at) {
        for (const auto &[from, to] : std::as_const(g.spans))
            drawBarLine(score, flow, heavy, pen, at, from, to);
    };

    bool leftDrawn = false;
    if (measure->leftBarLine) {
        leftDrawn = true;
        switch (measure->leftBarlineStyle) {
        case BarLightLight:
            stroke(false, PenThin, g.left);
            stroke(false, PenThin, g.left + inner(BarLightLight));
            break;
        case BarHeavyLight:
            stroke(true, PenSolid, g.left + g.d * thick / 2);
            stroke(false, PenThin, g.left + inner(BarHeavyLight));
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
            stroke(false, PenThin, g.right - inner(BarLightLight));
            break;
        case BarLightHeavy:
            stroke(true, PenSolid, g.right - g.d * thick / 2);
            stroke(false, PenThin, g.right - inner(BarLightHeavy));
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
    const Part *part = score.parts[p];
    const RepeatDots dots = repeatDots(score, p, left);
    const double F = part->notationstyle == StaffNotation ? part->noteFontSize : score.maxNoteFontSize;
    const double along = left ? at + d * dots.inset : at - d * dots.inset;
    for (int j = 0; j < std::max(1, part->nStaves); ++j) {
        const double c = measure->staffCenter(j, p);
        for (const double across : {c - dots.across * F - dots.radius, c + dots.across * F - dots.radius}) {
            const QPointF corner = flow.point(along, across);
            score.drawBarDot(corner.x(), corner.y(), dots.radius);
        }
    }
}

} // namespace

double SceneBuilder::barPenHalf(const Style &style)
{
    return 0.5 * style.measureThickLineWidth * barPenShare;
}

double SceneBuilder::barLineDepth(const Score &score, const Measure &measure, int p, bool opening)
{
    const Style &style = *score.style;
    const double d = barUnit(score, p);
    const int barStyle = opening ? (measure.leftBarLine ? measure.leftBarlineStyle : BarRegular)
                                 : (measure.rightBarLine ? measure.rightBarlineStyle : BarRegular);
    double depth = d * innerStroke(style, barStyle) + barPenHalf(style);
    if (opening ? measure.leftRepeat : measure.rightRepeat) {
        const RepeatDots dots = repeatDots(score, p, opening);
        depth = std::max(depth, opening ? d * dots.inset + 2 * dots.radius : d * dots.inset);
    }
    return depth;
}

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
