#ifndef MYPATH_H
#define MYPATH_H

#include <QGraphicsItem>
#include <QPainterPath>
#include <QPen>
#include <QRectF>

// What a path item draws: a wave of quadratic arcs, a zigzag, or a filled wave of a repeated
// motif, coarse or fine.
enum MyPathType : int { PathWave = 0, PathZigzag, PathFilledWave, PathFilledWaveFine };

// A wavy or zigzag line of a given length and width, built at paint time. The owner places,
// turns and adds it; the line runs from the item's origin along +x (horizontal) or +y.
class MyPath : public QGraphicsItem
{
public:
    MyPath();

    // Sets the line and its bounding band of 0.3 width on either side.
    void draw(MyPathType kind, double length, bool horizontal, double width);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The outline painted and the pen it is painted with.
    QPainterPath linePath() const;
    QPen linePen() const;

    // Most half-waves or motifs one line is built of: a span far beyond any page (a size read
    // from a file) must not stall painting, so longer lines get wider steps.
    static constexpr int MaxSteps = 4096;

private:
    bool drawable() const;
    int stepCount(double perWidth) const;
    QPainterPath strokedPath() const;
    QPainterPath filledPath() const;

    QRectF rect;
    MyPathType kind = PathWave;
    double length = 0.0;
    bool horizontal = true;
    double width = 0.0;
};

#endif
