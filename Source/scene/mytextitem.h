#ifndef MYTEXTITEM_H
#define MYTEXTITEM_H

#include <QFont>
#include <QGraphicsItem>
#include <QString>
#include <QStringList>

#include <optional>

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

private:
    // The rectangle measured last and what it was measured for: the scene's index and every
    // page drawn ask for it again and again, and measuring shapes the text.
    struct Bounds
    {
        QString text;
        QFont font;
        bool vertWriting = false;
        QRectF rect;
    };
    mutable std::optional<Bounds> bounds;
};

#endif
