#ifndef XMLCOUNTING_H
#define XMLCOUNTING_H

#include "io/xmlvalues.h"
#include "model/scoretypes.h"

#include <QDomElement>
#include <QString>

// Which elements of a note's notations and of a direction become records of the model. The
// writers pair records with elements by counting, so they count exactly what the readers read.
namespace XmlCount {

inline bool isOneOf(const QString &tag, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        if (tag == QLatin1String(name))
            return true;
    }
    return false;
}

inline bool isArticulation(const QString &tag)
{
    return isOneOf(tag, {"staccato", "accent", "staccatissimo", "tenuto", "detached-legato", "strong-accent",
                         "stress", "unstress", "soft-accent"});
}

// Ornament marks, every wavy line, and tremolos that begin (single or start).
inline bool isCountedOrnament(const QDomElement &element)
{
    const QString tag = element.tagName();
    if (tag == QLatin1String("tremolo"))
        return isOneOf(element.attribute(QStringLiteral("type")), {"single", "start"});
    return isOneOf(tag, {"trill-mark", "mordent", "inverted-mordent", "wavy-line"});
}

// A slur numbered 1 to 5 (1 where the number is left out) that starts or stops.
inline bool isCountedSlur(const QDomElement &slur)
{
    const QString number = slur.attribute(QStringLiteral("number"), QStringLiteral("1"));
    const qint64 index = XmlValue::indexFromNumber(number);
    return index >= 0 && index < MaxSlurs && isOneOf(slur.attribute(QStringLiteral("type")), {"start", "stop"});
}

inline bool isDynamicsMark(const QString &tag)
{
    return isOneOf(tag, {"ppp", "pp", "p", "mp", "mf", "f", "ff", "fff", "fp", "sf", "sfz", "sff", "sffz", "sfp",
                         "sfpp", "rfz", "rf", "fz"});
}

// A child of "direction-type" other than dynamics that makes one direction record.
inline bool isCountedDirectionChild(const QDomElement &element)
{
    const QString tag = element.tagName();
    if (tag == QLatin1String("wedge"))
        return isOneOf(element.attribute(QStringLiteral("type")), {"crescendo", "diminuendo", "stop"});
    return isOneOf(tag, {"words", "metronome", "rehearsal", "coda", "segno", "bracket", "dashes", "octave-shift"});
}

} // namespace XmlCount

#endif
