#ifndef XMLWRITE_H
#define XMLWRITE_H

#include "model/scoretypes.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFont>
#include <QString>

// How every writer of the score file turns values into element texts and attributes: the
// counterpart of XmlValue, kept in one place so that all writers agree.
namespace XmlWrite {

// Decimals in element text: %g with three significant digits, six where a setting needs them.
constexpr int defaultPrecision = 3;
constexpr int finePrecision = 6;

inline QString decimal(double value, int precision = defaultPrecision)
{
    return QString::number(value, 'g', precision);
}

inline QString integer(int value)
{
    return QString::number(value);
}

inline QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

inline QString font(const QFont &value)
{
    return value.toString();
}

// The word of a rotation or visibility; empty for the default and for unknown values.
inline QString rotationWord(int rotation)
{
    switch (rotation) {
    case RotationHorizontal: return QStringLiteral("horizontal");
    case RotationVertical: return QStringLiteral("vertical");
    case RotationVerticalWriting: return QStringLiteral("vertical-writing");
    default: return QString();
    }
}

inline QString visibilityWord(int visibility)
{
    switch (visibility) {
    case VisibilityVisible: return QStringLiteral("visible");
    case VisibilityInvisible: return QStringLiteral("invisible");
    default: return QString();
    }
}

// A value differs from its default unless it equals it exactly; a NaN always differs.
inline bool differs(double value, double byDefault)
{
    return !(value == byDefault);
}

// New nodes are made by the document that holds the parent, so that a parent of another
// document (the environment file's) receives them all the same.
inline QDomElement append(QDomNode parent, const QString &tag)
{
    QDomElement element = parent.ownerDocument().createElement(tag);
    parent.appendChild(element);
    return element;
}

inline QDomElement appendText(QDomNode parent, const QString &tag, const QString &text)
{
    QDomElement element = append(parent, tag);
    element.appendChild(parent.ownerDocument().createTextNode(text));
    return element;
}

// Pairs of extension attributes are single-precision values.
inline void setPair(QDomElement &element, const QString &first, double a, const QString &second, double b)
{
    element.setAttribute(first, float(a));
    element.setAttribute(second, float(b));
}

// "vorne-offset" with the two offset ratios.
inline QDomElement appendOffset(QDomNode parent, double x, double y)
{
    QDomElement offset = append(parent, QStringLiteral("vorne-offset"));
    setPair(offset, QStringLiteral("x"), x, QStringLiteral("y"), y);
    return offset;
}

// "vorne-rotation" / "vorne-visibility": the attribute only for a value that has a word.
inline void appendWordElement(QDomNode parent, const QString &tag, const QString &attribute, const QString &word)
{
    QDomElement element = append(parent, tag);
    if (!word.isEmpty())
        element.setAttribute(attribute, word);
}

} // namespace XmlWrite

#endif
