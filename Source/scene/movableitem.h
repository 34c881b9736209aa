#ifndef MOVABLEITEM_H
#define MOVABLEITEM_H

#include <QGraphicsItem>
#include <QPointF>

class Score;

// The grip of a symbol drawn as a group of items: a hit area over the group, shown as a mint
// box while selected. A release at a new place asks the score for a regeneration, which draws
// the symbol again at the offset recorded for the move.
class MovableItem : public QGraphicsItem
{
public:
    MovableItem(Score *score, int width, int height);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The item's position at the last press; (0, 0) before the first one.
    QPointF pressPos;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    Score *score;
    int width;
    int height;
};

#endif
