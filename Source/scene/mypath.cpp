#include "scene/mypath.h"

#include "layout/flow.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// One motif of the filled wave, point-symmetric about its centre, in units of the along and
// across steps: a move, then lines and quadratic arcs (control point first).
struct MotifStep
{
    enum Kind { Move, Line, Quad } kind;
    double ca, cb;
    double a, b;
};

const MotifStep motif[] = {
    {MotifStep::Move, 0, 0, -1, -0.08},
    {MotifStep::Line, 0, 0, -0.65, -0.5},
    {MotifStep::Quad, -0.275, -0.8, 0, -0.6},
    {MotifStep::Line, 0, 0, 0.6, -0.075},
    {MotifStep::Quad, 0.65, -0.01, 0.7, -0.075},
    {MotifStep::Line, 0, 0, 0.75, -0.15},
    {MotifStep::Quad, 0.8, -0.2, 0.89, -0.15},
    {MotifStep::Line, 0, 0, 1, -0.05},
    {MotifStep::Quad, 1.05, -0.03, 1, 0.08},
    {MotifStep::Line, 0, 0, 0.65, 0.5},
    {MotifStep::Quad, 0.275, 0.8, 0, 0.6},
    {MotifStep::Line, 0, 0, -0.6, 0.075},
    {MotifStep::Quad, -0.65, 0.01, -0.7, 0.075},
    {MotifStep::Line, 0, 0, -0.75, 0.15},
    {MotifStep::Quad, -0.8, 0.2, -0.89, 0.15},
    {MotifStep::Line, 0, 0, -1, 0.05},
    {MotifStep::Quad, -1.05, 0.03, -1, -0.08},
};

bool filled(MyPathType kind)
{
    return kind == PathFilledWave || kind == PathFilledWaveFine;
}

} // namespace

MyPath::MyPath() = default;

void MyPath::draw(MyPathType pathKind, double pathLength, bool isHorizontal, double lineWidth)
{
    prepareGeometryChange();
    kind = pathKind;
    length = pathLength;
    horizontal = isHorizontal;
    width = lineWidth;
    // A size that is no number (read from a file) gives no box at all: the scene's index
    // cannot place one.
    if (!std::isfinite(length) || !std::isfinite(width))
        rect = QRectF();
    else if (horizontal)
        rect = QRectF(0, -0.3 * width, length, 0.6 * width);
    else
        rect = QRectF(-0.3 * width, 0, 0.6 * width, length);
}

QRectF MyPath::boundingRect() const
{
    return rect;
}

void MyPath::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QPainterPath path = linePath();
    painter->setPen(linePen());
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
    if (filled(kind))
        painter->fillPath(path, QBrush(Qt::black));
}

QPen MyPath::linePen() const
{
    QPen pen(Qt::black);
    pen.setCapStyle(Qt::RoundCap);
    // Whole-numbered, as wide as a fifth of the line's width; 0 is the cosmetic pen.
    if (!filled(kind) && drawable())
        pen.setWidth(int(std::min(0.2 * width, 1e6)));
    else
        pen.setWidth(0);
    return pen;
}

QPainterPath MyPath::linePath() const
{
    if (!drawable())
        return QPainterPath();
    return filled(kind) ? filledPath() : strokedPath();
}

// Only a finite line of some length and width has a shape; the checks come before any
// division by the width.
bool MyPath::drawable() const
{
    return std::isfinite(length) && std::isfinite(width) && length > 0 && width > 0;
}

// Steps of `perWidth` per width over the length, truncated and capped.
int MyPath::stepCount(double perWidth) const
{
    return int(std::min(length / width * perWidth, double(MaxSteps)));
}

QPainterPath MyPath::strokedPath() const
{
    QPainterPath path;
    const int n = stepCount(2);
    if (n <= 0)
        return path;
    const double s = length / n;
    const double amplitude = kind == PathWave ? 0.6 * width : 0.3 * width;
    // The first half-wave bulges to −y along x, to +x along y.
    const Flow flow(horizontal);
    const double firstSign = -flow.acrossSign();
    const auto at = [flow](double along, double across) { return flow.point(along, across); };
    path.moveTo(0, 0);
    for (int i = 0; i < n; ++i) {
        const double across = (i % 2 == 0 ? firstSign : -firstSign) * amplitude;
        const QPointF corner = at(i * s + s / 2, across);
        const QPointF end = at((i + 1) * s, 0);
        if (kind == PathWave) {
            path.quadTo(corner, end);
        } else {
            path.lineTo(corner);
            path.lineTo(end);
        }
    }
    return path;
}

QPainterPath MyPath::filledPath() const
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const bool fine = kind == PathFilledWaveFine;
    const int n = stepCount(fine ? 5 : 3);
    if (n <= 0)
        return path;
    const double h = (fine ? 0.1 : 0.13) * width;
    const double s = length / n;
    const double u = s / 1.7;
    for (int k = 0; k < n; ++k) {
        const double c = u + k * s;
        const auto at = [&](double a, double b) { return QPointF(c + a * u, b * h); };
        for (const MotifStep &step : motif) {
            switch (step.kind) {
            case MotifStep::Move:
                path.moveTo(at(step.a, step.b));
                break;
            case MotifStep::Line:
                path.lineTo(at(step.a, step.b));
                break;
            case MotifStep::Quad:
                path.quadTo(at(step.ca, step.cb), at(step.a, step.b));
                break;
            }
        }
        path.closeSubpath();
    }
    return path;
}
