#ifndef BREAKITEM_H
#define BREAKITEM_H

#include "model/scoretypes.h"

#include <QGraphicsItem>

// The selectable marker of a measure's break mark, coloured by its kind (1 line, 2 page,
// 3 white page). It is drawn at the item position; x and y are kept, not used.
class BreakItem : public QGraphicsItem
{
public:
    BreakItem(BreakKind kind, int x, int y, int width, int height);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The marker kind of a break mark: 1 for line breaks, 2 page, 3 white page; 0 for none.
    static int kindOf(BreakKind breakKind);

    int kind;
    int x;
    int y;
    int width;
    int height;
};

#endif
