#ifndef PAGEHOLDER_H
#define PAGEHOLDER_H

#include <QGraphicsItem>

// The parent of the items a build places for one page at one stacking value; it draws nothing
// itself. Qt takes an item out of the scene's list of the items that hang from no other by a
// search of that list, and out of its parent's list at once from the list's front: held by
// page, the items of a page drawn again leave a list of their own, and the scene's list holds a
// few items a page.
class PageHolder : public QGraphicsItem
{
public:
    enum { Type = UserType + 2 };

    // The scene's index keeps the holder, an empty box, at `corner`: a question about the items
    // near it goes through all the holder's items, so it stands where its own page's items do.
    explicit PageHolder(const QPointF &corner);

    int type() const override { return Type; }
    QRectF boundingRect() const override { return QRectF(at, QSizeF()); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QPointF at;
};

#endif
