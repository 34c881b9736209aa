#ifndef XMLVALUES_H
#define XMLVALUES_H

#include "model/scoretypes.h"

#include <QDomElement>
#include <QFont>
#include <QList>
#include <QString>

#include <cmath>

// How the readers turn element texts and attributes into values: a flag is true only for
// "true", a number that does not convert (or is not finite) reads as 0, a font description
// that the toolkit rejects leaves the font as it was.
namespace XmlValue {

// The root element of a partwise MusicXML document; the score file has the same root.
inline const QString partwiseTag = QStringLiteral("score-partwise");

// The child elements of `parent`, of the tag `tag` (of every tag where it is empty), in order.
inline QList<QDomElement> childElements(const QDomNode &parent, const QString &tag = QString())
{
    QList<QDomElement> found;
    for (QDomElement child = parent.firstChildElement(tag); !child.isNull(); child = child.nextSiblingElement(tag))
        found.append(child);
    return found;
}

inline bool flag(const QString &text)
{
    return text == QLatin1String("true");
}

inline int integer(const QString &text)
{
    return text.trimmed().toInt();
}

// A number counted from 1 in the file (a staff, a tuplet, a clef number) as an index from 0;
// -1 for text that is no number. Wide enough that the smallest int cannot overflow.
inline qint64 indexFromNumber(const QString &text)
{
    return qint64(integer(text)) - 1;
}

inline double number(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// An attribute read as a decimal number, by the same rule as element texts.
inline double attributeNumber(const QDomElement &element, const char *name)
{
    return number(element.attribute(QLatin1String(name)));
}

inline bool applyFont(QFont *font, const QString &description)
{
    QFont parsed(*font);
    if (description.isEmpty() || !parsed.fromString(description))
        return false;
    *font = parsed;
    return true;
}

// The element's own text, without the texts of its child elements (extension elements
// may carry text of their own).
inline QString ownText(const QDomElement &element)
{
    QString text;
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isText() || child.isCDATASection())
            text += child.toCharacterData().data();
    }
    return text;
}

// The rotation keyword of a "vorne-rotation" element; -1 for any other text.
inline int rotation(const QString &text)
{
    if (text == QLatin1String("horizontal"))
        return RotationHorizontal;
    if (text == QLatin1String("vertical"))
        return RotationVertical;
    if (text == QLatin1String("vertical-writing"))
        return RotationVerticalWriting;
    return -1;
}

} // namespace XmlValue

#endif
