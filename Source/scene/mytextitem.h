#ifndef MYTEXTITEM_H
#define MYTEXTITEM_H

#include <QFont>
#include <QGraphicsItem>
#include <QString>
#include <QStringList>

#include <optional>

// A free text of a page, drawn on horizontal lines or in vertical writing: one character
// under the other, a blank making a small gap, a few lyric-font characters advancing half a
// line. A line break starts a new line: the next line under the one before, or in vertical
// writing the next column to the left. The lines stand at the start, centre or end of the
// longest one, as `alignment` asks (along the column in vertical writing). It draws the
// characters it is given; presentation forms are the caller's.
class MyTextItem : public QGraphicsItem
{
public:
    MyTextItem(const QString &text, bool vertWriting);

    void setFont(const QFont &textFont) { font = textFont; }
    void setVertWriting(bool on) { vertWriting = on; }
    void setAlignment(Qt::Alignment lines) { alignment = lines; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    QString text;
    QFont font;
    bool vertWriting;
    QStringList halfSizeChars;
    // Only the horizontal part counts: left, centred or right.
    Qt::Alignment alignment = Qt::AlignLeft;

private:
    // Where a line of `length` stands in a text whose longest line is `longest`.
    double lineOffset(double length, double longest) const;
    // The length of each line, along the line, and the width of a column of vertical writing.
    QList<double> lineLengths(const QStringList &lines) const;
    double columnWidth() const;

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
