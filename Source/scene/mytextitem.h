#ifndef MYTEXTITEM_H
#define MYTEXTITEM_H

#include <QFont>
#include <QGraphicsItem>
#include <QString>
#include <QStringList>

// A free text of a page, drawn on one horizontal line or in vertical writing: one character
// under the other, a blank making a small gap, a few lyric-font characters advancing half a
// line. It draws the characters it is given; presentation forms are the caller's.
class MyTextItem : public QGraphicsItem
{
public:
    MyTextItem(const QString &text, bool vertWriting);

    void setFont(const QFont &textFont) { font = textFont; }
    void setVertWriting(bool on) { vertWriting = on; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    QString text;
    QFont font;
    bool vertWriting;
    QStringList halfSizeChars;
};

#endif
