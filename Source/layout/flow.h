#ifndef FLOW_H
#define FLOW_H

#include <QHash>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

class Part;

// A note font's per-glyph tables for one writing direction: the frame sizes, and the offsets
// along and across the time axis (in note-font sizes).
struct GlyphTables
{
    const QHash<QString, double> &frame;
    const QHash<QString, double> &along;
    const QHash<QString, double> &across;
};

// The axis of a writing direction. Layout and scene code works in "along" (the time axis) and
// "across" (the axis on which parts stand side by side) and lets the flow turn that into page x
// and y. Horizontal writing runs time along x with parts from top to bottom; vertical writing
// runs time along y with parts from right to left.
class Flow
{
public:
    constexpr explicit Flow(bool horizontal) : horizontalQ(horizontal) { }

    constexpr bool horizontal() const { return horizontalQ; }

    // Of a pair of per-direction tables (shapes, places), the one this flow uses.
    template<typename T>
    constexpr const T &pick(const T &horizontalTable, const T &verticalTable) const
    {
        return horizontalQ ? horizontalTable : verticalTable;
    }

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

    // Of a pair given by page axis (x, y), the value along time and the one across.
    double alongOf(double x, double y) const { return along(QSizeF(x, y)); }
    double acrossOf(double x, double y) const { return across(QSizeF(x, y)); }
    // The point moved by `distance` along time.
    QPointF movedAlong(const QPointF &point, double distance) const
    {
        return point + this->point(distance, 0.0);
    }
    // A rectangle from its start along time and smaller across coordinate, and its extents.
    QRectF rect(double along, double across, double alongLength, double acrossLength) const
    {
        return QRectF(point(along, across), size(alongLength, acrossLength));
    }

    // The band `thickness` deep at the first part's edge of a rectangle (its top, or right),
    // and the rectangle without a band `depth` deep there.
    QRectF firstPartBand(const QRectF &rect, double thickness) const
    {
        return horizontalQ ? QRectF(rect.left(), rect.top(), rect.width(), thickness)
                           : QRectF(rect.right() - thickness, rect.top(), thickness, rect.height());
    }
    QRectF withoutFirstPartBand(const QRectF &rect, double depth) const
    {
        return horizontalQ ? rect.adjusted(0, depth, 0, 0) : rect.adjusted(0, 0, -depth, 0);
    }
    // The rectangle without a band `depth` deep at the last part's edge (its bottom, or left):
    // the band at the first part's edge that the rest makes up.
    QRectF withoutLastPartBand(const QRectF &rect, double depth) const
    {
        return firstPartBand(rect, across(rect.size()) - depth);
    }

    // Where page n of a score stands, from page 0 at the origin: pages follow to the right
    // (below, on a roll) in horizontal writing, and to the left in vertical writing, as the
    // leaves of a book that opens the other way.
    QPointF pageOrigin(int n, const QSizeF &pageSize, bool roll) const
    {
        if (!horizontalQ)
            return QPointF(-n * pageSize.width(), 0);
        return roll ? QPointF(0, n * pageSize.height()) : QPointF(n * pageSize.width(), 0);
    }

    // The rectangle of `count` pages laid out so, from the first page to the last.
    QRectF pagesRect(int count, const QSizeF &pageSize, bool roll) const
    {
        const double w = pageSize.width();
        const double h = pageSize.height();
        if (!horizontalQ)
            return QRectF(-(count - 1) * w, 0, count * w, h);
        return roll ? QRectF(0, 0, w, count * h) : QRectF(0, 0, count * w, h);
    }

    // The glyph tables of this direction in a part's note font.
    GlyphTables glyphTables(const Part &part) const;

    // Where the two directions differ beyond the axis, as the note fonts are drawn.
    // In vertical writing a part not aligned in time runs its glyphs one after another at
    // their own lengths, as text does; in horizontal writing it keeps the note frames.
    constexpr bool unalignedGlyphsRunAsText() const { return !horizontalQ; }
    // A flute dot (the octave dot under a note) is centred across the part in horizontal
    // writing; in vertical writing it stands at the far edge with the flute's other glyphs.
    constexpr bool fluteDotsCentred() const { return horizontalQ; }

    // The numbers of an ending stand inside its start hook, under the line, in horizontal
    // writing; in vertical writing they stand beside the line outside the system, in the
    // narrow room before the page's edge, one number a line.
    constexpr bool endingNumbersOutside() const { return !horizontalQ; }

    // A tempo mark's note and digits stand staggered across, as printed over a staff, in
    // horizontal writing; in vertical writing they stand upright one after another in the
    // mark's column, as the page's texts read.
    constexpr bool tempoGlyphsInColumn() const { return !horizontalQ; }

    // The glyph-name suffix of this direction's drawing of a symbol.
    QString glyphSuffix() const { return horizontalQ ? QString() : QStringLiteral("_V"); }
    QString glyphName(const QString &name) const { return name + glyphSuffix(); }

private:
    bool horizontalQ;
};

#endif
