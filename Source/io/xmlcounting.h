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

// A mark of a dynamics element: every mark MusicXML names, the sff the program has always read,
// and a text of the file's own that writes something.
inline bool isDynamicsMark(const QDomElement &mark)
{
    const QString tag = mark.tagName();
    if (tag == QLatin1String("other-dynamics"))
        return !XmlValue::ownText(mark).trimmed().isEmpty();
    return isOneOf(tag, {"p",  "pp",  "ppp", "pppp", "ppppp", "pppppp", "f",   "ff", "fff", "ffff",
                         "fffff", "ffffff", "mp", "mf", "sf", "sfp", "sfpp", "fp", "rf", "rfz",
                         "sfz", "sffz", "fz", "n", "pf", "sfzp", "sff"});
}

// What a dynamics mark writes: the mark's own name, or the text of the file's own.
inline QString dynamicsText(const QDomElement &mark)
{
    return mark.tagName() == QLatin1String("other-dynamics") ? XmlValue::ownText(mark) : mark.tagName();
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
