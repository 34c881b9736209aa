/*
 * Measures and paints a text in rows or in columns. Both boundingRect and paint split it at line
 * breaks and take each line's length from lineLengths, and the longest line then sets the box and
 * the alignment of the others. The box is remembered together with the values it was measured for,
 * since the setters and public fields can change those without notice.
 */
#include "scene/mytextitem.h"

#include "layout/markrules.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>

MyTextItem::MyTextItem(const QString &shownText, bool vertical)
    : text(shownText),
      vertWriting(vertical),
      halfSizeChars {QStringLiteral("\u00ea"), QStringLiteral("\u00eb"), QStringLiteral("\u00ed"),
                     QStringLiteral("\u00ee"), QStringLiteral("\u00ef"), QStringLiteral("\u00fd"),
                     QStringLiteral("\u00fe")}
{
}

double MyTextItem::lineOffset(double length, double longest) const
{
    // With a longest line of 100, a line of 40 starts at 30 when centred, at 60 when right-aligned
    // and at 0 otherwise.
    if (alignment & Qt::AlignHCenter)
        return 0.5 * (longest - length);
    return alignment & Qt::AlignRight ? longest - length : 0.0;
}

QList<double> MyTextItem::lineLengths(const QStringList &lines) const
{
    const QFontMetrics metrics(font);
    QList<double> lengths;
    // A vertical line counts one full height per character, blanks included, although paint
    // advances less for a blank or a half-size character.
    for (const QString &line : lines)
        lengths.append(vertWriting ? double(metrics.height()) * line.size() : MarkRules::textLineLength(font, line));
    return lengths;
}

double MyTextItem::columnWidth() const
{
    return QFontMetrics(font).size(Qt::TextSingleLine, QStringLiteral("\u3042")).width();
}

QRectF MyTextItem::boundingRect() const
{
    // Alignment is not compared because it only moves lines inside the box of the longest one.
    if (bounds && bounds->vertWriting == vertWriting && bounds->text == text && bounds->font == font)
        return bounds->rect;
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QList<double> lengths = lineLengths(lines);
    // Splitting an empty text still gives one empty line, so there is a largest element to read.
    const double longest = *std::max_element(lengths.cbegin(), lengths.cend());
    const QRectF rect = vertWriting ? QRectF(0, 0, columnWidth() * lines.size(), longest)
                                    : QRectF(0, 0, longest, double(QFontMetrics(font).height()) * lines.size());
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
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QList<double> lengths = lineLengths(lines);
    const double longest = *std::max_element(lengths.cbegin(), lengths.cend());
    const double column = vertWriting ? columnWidth() : 0.0;
    for (int i = 0; i < lines.size(); ++i) {
        const double offset = lineOffset(lengths[i], longest);
        if (!vertWriting) {
            painter->drawText(QPointF(offset, double(h) * (i + 1)), lines[i]);
            continue;
        }
        // The first line is the rightmost column.
        const double x = column * (lines.size() - 1 - i);
        // Text is drawn from its baseline, so the first character goes one height below the
        // offset.
        int y = int(offset) + h;
        for (const QString &group : lines[i].split(QLatin1Char(' '))) {
            for (const QChar c : group) {
                painter->drawText(QPointF(x, y), QString(c));
                y = halfSizeChars.contains(QString(c)) ? int(y + 0.5 * h) : y + h;
            }
            // At a height of 20 a blank adds 4; the gap after the last group has no effect, as y
            // starts afresh for the next line.
            y = int(y + 0.2 * h);
        }
    }
    painter->setBrush(brush);
    painter->setPen(pen);
}
