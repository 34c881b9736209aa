#include "io/hiddenmarks.h"

#include "io/xmlcounting.h"
#include "io/xmlvalues.h"

namespace HiddenMarks {

namespace {

const QString printObjectName = QStringLiteral("print-object");
const QString colourName = QStringLiteral("color");
const QString notationsName = QStringLiteral("notations");

// "#00RRGGBB": the alpha comes first in a MusicXML colour, and 00 draws nothing.
bool isTransparent(const QString &colour)
{
    return colour.size() == 9 && colour.startsWith(QLatin1String("#00"));
}

bool carriesHiding(const QDomElement &element)
{
    return element.attribute(printObjectName) == QLatin1String("no") || isTransparent(element.attribute(colourName));
}

// The document's head names the program: a score file, which says what the user hid in its own
// children.
bool inScoreFile(const QDomElement &element)
{
    return !element.ownerDocument().documentElement().firstChildElement(QStringLiteral("vorne-property")).isNull();
}

bool userHid(const QDomElement &holder)
{
    return holder.firstChildElement(QStringLiteral("vorne-visibility")).attribute(QStringLiteral("visibility"))
        == QLatin1String("invisible");
}

void showElement(QDomElement &element)
{
    if (element.attribute(printObjectName) == QLatin1String("no"))
        element.removeAttribute(printObjectName);
    const QString colour = element.attribute(colourName);
    if (isTransparent(colour))
        element.setAttribute(colourName, QLatin1Char('#') + colour.mid(3));
}

// A metronome has a print-object of its own; every other direction keeps its colour, made
// transparent.
void hideDirectionElement(QDomElement &element)
{
    if (element.tagName() == QLatin1String("metronome")) {
        element.setAttribute(printObjectName, QStringLiteral("no"));
        return;
    }
    const QString colour = element.attribute(colourName);
    const QString rgb = colour.size() == 7   ? colour.mid(1).toUpper()
                      : colour.size() == 9 ? colour.mid(3).toUpper()
                                           : QStringLiteral("000000");
    element.setAttribute(colourName, QStringLiteral("#00") + rgb);
}

void writeDirectionElement(QDomElement &element, bool hidden)
{
    if (hidden)
        hideDirectionElement(element);
    else
        showElement(element);
}

// One colour covers every mark of a dynamics element: it is hidden when all its marks are.
void writeDynamics(QDomElement &dynamics)
{
    int marks = 0;
    int hidden = 0;
    for (const QDomElement &mark : XmlValue::childElements(dynamics)) {
        if (XmlCount::isDynamicsMark(mark.tagName())) {
            ++marks;
            hidden += userHid(mark);
        }
    }
    if (marks > 0)
        writeDirectionElement(dynamics, hidden == marks);
}

void writeDirection(const QDomElement &direction)
{
    for (const QDomElement &type : XmlValue::childElements(direction, QStringLiteral("direction-type"))) {
        for (QDomElement child : XmlValue::childElements(type)) {
            if (child.tagName() == QLatin1String("dynamics"))
                writeDynamics(child);
            else if (XmlCount::isCountedDirectionChild(child))
                writeDirectionElement(child, userHid(child));
        }
    }
}

// The elements of a notations element that the reader makes records of, in its order.
QList<QDomElement> recordMarks(const QDomElement &notations)
{
    QList<QDomElement> marks;
    for (const QDomElement &child : XmlValue::childElements(notations)) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("fermata") || (tag == QLatin1String("slur") && XmlCount::isCountedSlur(child))) {
            marks.append(child);
        } else if (tag == QLatin1String("articulations") || tag == QLatin1String("ornaments")) {
            const bool ornaments = tag == QLatin1String("ornaments");
            for (const QDomElement &mark : XmlValue::childElements(child)) {
                if (ornaments ? XmlCount::isCountedOrnament(mark) : XmlCount::isArticulation(mark.tagName()))
                    marks.append(mark);
            }
        }
    }
    return marks;
}

// Moves a mark into `target`, within a group of its own kind where it stood in one; an
// ornament takes the accidental marks that follow it along.
void moveMark(QDomElement &mark, QDomElement &source, QDomElement &target)
{
    QDomElement group = mark.parentNode().toElement();
    if (group == source) {
        target.appendChild(mark);
        return;
    }
    QDomElement into = target.firstChildElement(group.tagName());
    if (into.isNull())
        into = target.appendChild(target.ownerDocument().createElement(group.tagName())).toElement();
    QList<QDomElement> moving = {mark};
    for (QDomElement next = mark.nextSiblingElement(); next.tagName() == QLatin1String("accidental-mark");
         next = next.nextSiblingElement())
        moving.append(next);
    for (QDomElement &element : moving)
        into.appendChild(element);
    if (group.firstChildElement().isNull())
        source.removeChild(group);
}

// Each record mark of `notations` goes where its hidden state is printed as it should be: a
// notations element beside it, printed or not, takes those that differ from it.
void writeNotations(QDomElement &note, QDomElement &notations)
{
    const bool hidden = notations.attribute(printObjectName) == QLatin1String("no");
    QDomElement beside;
    for (QDomElement mark : recordMarks(notations)) {
        const bool hide = userHid(mark);
        if (!hide)
            showElement(mark);
        if (hide == hidden)
            continue;
        if (beside.isNull()) {
            beside = note.ownerDocument().createElement(notationsName);
            if (hide)
                beside.setAttribute(printObjectName, QStringLiteral("no"));
            note.insertAfter(beside, notations);
        }
        moveMark(mark, notations, beside);
    }
    if (notations.firstChildElement().isNull())
        note.removeChild(notations);
}

} // namespace

bool hiddenByFile(const QDomElement &holder)
{
    for (QDomElement element = holder; !element.isNull(); element = element.parentNode().toElement()) {
        const QString tag = element.tagName();
        if (tag == QLatin1String("direction-type") || tag == QLatin1String("note"))
            return false;
        if (carriesHiding(element))
            return !inScoreFile(element);
        if (tag == notationsName)
            return false;
    }
    return false;
}

void writeForExport(const QDomElement &root)
{
    for (const QDomElement &part : XmlValue::childElements(root, QStringLiteral("part"))) {
        for (const QDomElement &measure : XmlValue::childElements(part, QStringLiteral("measure"))) {
            for (QDomElement child : XmlValue::childElements(measure)) {
                if (child.tagName() == QLatin1String("direction")) {
                    writeDirection(child);
                } else if (child.tagName() == QLatin1String("note")) {
                    for (QDomElement notations : XmlValue::childElements(child, notationsName))
                        writeNotations(child, notations);
                }
            }
        }
    }
}

} // namespace HiddenMarks
