/*
 * Draws a coloured rectangle for a break and maps break kinds to marker numbers. The rectangle
 * starts at the item's own origin, so boundingRect and paint share one box.
 */
#include "scene/breakitem.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

BreakItem::BreakItem(BreakKind breakKind, int left, int top, int markerWidth, int markerHeight)
    : kind(breakKind), x(left), y(top), width(markerWidth), height(markerHeight)
{
}

int BreakItem::kindOf(BreakKind breakKind)
{
    switch (breakKind) {
    case BreakLine:
    case BreakLineNonFit:
        return 1;
    case BreakPage:
    case BreakPageNonFit:
        return 2;
    case BreakWhitePage:
    case BreakWhitePageNonFit:
        return 3;
    default:
        return 0;
    }
}

QRectF BreakItem::boundingRect() const
{
    return QRectF(0, 0, width, height);
}

void BreakItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    QColor colour(240, 240, 240);
    // Selection wins over the kind; a kind outside 1 to 3 keeps the light grey.
    if (option->state & QStyle::State_Selected)
        colour = QColor(250, 250, 200);
    else if (kind == 1)
        colour = QColor(100, 240, 240);
    else if (kind == 2)
        colour = QColor(240, 0, 100);
    else if (kind == 3)
        colour = QColor(100, 100, 100);
    // The painter gets its own brush back, so this fill does not reach later drawing.
    const QBrush previous = painter->brush();
    painter->setBrush(colour);
    painter->drawRect(boundingRect());
    painter->setBrush(previous);
}
