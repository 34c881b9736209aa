#ifndef FLOW_H
#define FLOW_H

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// The axis of a writing direction. Layout and scene code works in "along" (the time axis) and
// "across" (the axis on which parts stand side by side) and lets the flow turn that into page x
// and y. Horizontal writing runs time along x with parts from top to bottom; vertical writing
// runs time along y with parts from right to left.
class Flow
{
public:
    constexpr explicit Flow(bool horizontal) : horizontalQ(horizontal) { }

    constexpr bool horizontal() const { return horizontalQ; }

    double along(const QPointF &point) const { return horizontalQ ? point.x() : point.y(); }
    double across(const QPointF &point) const { return horizontalQ ? point.y() : point.x(); }
    double along(const QSizeF &size) const { return horizontalQ ? size.width() : size.height(); }
    double across(const QSizeF &size) const { return horizontalQ ? size.height() : size.width(); }

    QPointF point(double along, double across) const
    {
        return horizontalQ ? QPointF(along, across) : QPointF(across, along);
    }
    QSizeF size(double along, double across) const
    {
        return horizontalQ ? QSizeF(along, across) : QSizeF(across, along);
    }
    QLineF line(double along1, double across1, double along2, double across2) const
    {
        return QLineF(point(along1, across1), point(along2, across2));
    }

    // Where a rectangle starts and ends in time (left and right, or top and bottom).
    double start(const QRectF &rect) const { return horizontalQ ? rect.left() : rect.top(); }
    double end(const QRectF &rect) const { return horizontalQ ? rect.right() : rect.bottom(); }
    // The edge of a rectangle at which the first part stands (top, or right), and the other one.
    double firstPartEdge(const QRectF &rect) const { return horizontalQ ? rect.top() : rect.right(); }
    double lastPartEdge(const QRectF &rect) const { return horizontalQ ? rect.bottom() : rect.left(); }
    // +1 where the across axis grows from the first part to the last (down), −1 where it shrinks
    // (parts stand from right to left).
    constexpr double acrossSign() const { return horizontalQ ? 1.0 : -1.0; }

    // The part standing in slot `n` of `count` slots counted along the across axis from its
    // smaller coordinate: top to bottom, or left to right (the last part first).
    constexpr int partInSlot(int n, int count) const { return horizontalQ ? n : count - 1 - n; }

    // The glyph-name suffix of this direction's drawing of a symbol.
    QString glyphSuffix() const { return horizontalQ ? QString() : QStringLiteral("_V"); }
    QString glyphName(const QString &name) const { return name + glyphSuffix(); }

private:
    bool horizontalQ;
};

#endif
