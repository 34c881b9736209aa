#ifndef WATCHERITEM_H
#define WATCHERITEM_H

#include <QGraphicsObject>
#include <QPointF>

class Score;

// The invisible item of one scene build through which the view follows presses, moves and
// releases on movable items: the build installs it as their scene-event filter. It is never
// hit by a click and never selected.
class WatcherItem : public QGraphicsObject
{
    Q_OBJECT
public:
    explicit WatcherItem(Score *score);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Records the place of every selected symbol after a drag (edit/score_move.cpp).
    void moveSelectedItems();

    Score *score;
    QPointF pressPos;
    QPointF currentPos;

protected:
    // Editing behaviour: defined with the moves it records (edit/score_move.cpp).
    bool sceneEventFilter(QGraphicsItem *watched, QEvent *event) override;
};

#endif
