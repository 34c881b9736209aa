#ifndef MEASUREITEM_H
#define MEASUREITEM_H

#include <QGraphicsItem>

class Score;

// The frame of one generated measure: transparent, selectable for measure commands, painted
// only while selected.
class MeasureItem : public QGraphicsItem
{
public:
    MeasureItem(Score *score, int width, int height);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    Score *score;
    int width;
    int height;
};

#endif
