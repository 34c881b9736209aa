#include "scene/mytextitem.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

MyTextItem::MyTextItem(const QString &shownText, bool vertical)
    : text(shownText),
      vertWriting(vertical),
      halfSizeChars {QStringLiteral("\u00ea"), QStringLiteral("\u00eb"), QStringLiteral("\u00ed"),
                     QStringLiteral("\u00ee"), QStringLiteral("\u00ef"), QStringLiteral("\u00fd"),
                     QStringLiteral("\u00fe")}
{
}

QRectF MyTextItem::boundingRect() const
{
    if (bounds && bounds->vertWriting == vertWriting && bounds->text == text && bounds->font == font)
        return bounds->rect;
    const QFontMetrics metrics(font);
    const int h = metrics.height();
    QRectF rect;
    if (vertWriting) {
        const int w = metrics.size(Qt::TextSingleLine, QStringLiteral("\u3042")).width();
        rect = QRectF(0, 0, w, qreal(h) * text.size());
    } else {
        rect = QRectF(0, 0, metrics.size(Qt::TextSingleLine, text).width(), h);
    }
    bounds = Bounds {text, font, vertWriting, rect};
    return rect;
}

void MyTextItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    const QBrush brush = painter->brush();
    const QPen pen = painter->pen();
    painter->setPen(option->state & QStyle::State_Selected ? QColor(0, 100, 200) : QColor(0, 0, 0));
    painter->setFont(font);
    const int h = QFontMetrics(font).height();
    if (!vertWriting) {
        painter->drawText(QPointF(0, h), text);
    } else {
        int y = h;
        for (const QString &group : text.split(QLatin1Char(' '))) {
            for (const QChar c : group) {
                painter->drawText(QPointF(0, y), QString(c));
                y = halfSizeChars.contains(QString(c)) ? int(y + 0.5 * h) : y + h;
            }
            y = int(y + 0.2 * h);
        }
    }
    painter->setBrush(brush);
    painter->setPen(pen);
}
