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
        if (XmlCount::isDynamicsMark(mark)) {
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

bool isMarkGroup(const QString &tag)
{
    return tag == QLatin1String("articulations") || tag == QLatin1String("ornaments");
}

// Whether the reader makes a record of `element`, a child of the group `group` or, where that
// is empty, of the notations element itself.
bool isRecordMark(const QDomElement &element, const QString &group)
{
    const QString tag = element.tagName();
    if (group == QLatin1String("articulations"))
        return XmlCount::isArticulation(tag);
    if (group == QLatin1String("ornaments"))
        return XmlCount::isCountedOrnament(element);
    return tag == QLatin1String("fermata") || (tag == QLatin1String("slur") && XmlCount::isCountedSlur(element));
}

// Whether a record mark of `notations` is to be printed otherwise than the element prints it;
// a mark shown loses a transparent colour of its own.
bool differsFrom(const QDomElement &notations, bool hidden)
{
    bool differs = false;
    for (const QDomElement &child : XmlValue::childElements(notations)) {
        const bool grouped = isMarkGroup(child.tagName());
        const QList<QDomElement> marks = grouped ? XmlValue::childElements(child) : QList<QDomElement> {child};
        for (QDomElement mark : marks) {
            if (!isRecordMark(mark, grouped ? child.tagName() : QString()))
                continue;
            const bool hide = userHid(mark);
            if (!hide)
                showElement(mark);
            differs = differs || hide != hidden;
        }
    }
    return differs;
}

// Writes the children of a notations element again as a row of notations elements, each
// printed or not, that keeps the marks the reader makes records of in their order: the reader
// then makes its records in the order it made them before, so that whatever pairs records by
// their count (a later update of the score from this file) pairs them as before. What is no
// record (a tuplet, a technical element) keeps the state of the element it stood in and goes
// to the first element of that state, where the program's own writers put what they add; an
// accidental mark goes with the ornament before it.
class NotationsRow
{
public:
    NotationsRow(QDomElement &noteElement, QDomElement &source)
        : note(noteElement), notations(source), own(source.attribute(printObjectName) == QLatin1String("no"))
    {
    }

    void write()
    {
        for (QDomElement child : XmlValue::childElements(notations)) {
            const QString tag = child.tagName();
            const QList<QDomElement> marks = isMarkGroup(tag) ? XmlValue::childElements(child) : QList<QDomElement>();
            if (marks.isEmpty()) {
                (isRecordMark(child, QString()) ? runFor(userHid(child)) : home()).appendChild(child);
                continue;
            }
            bool record = false;
            bool hidden = own;
            for (QDomElement mark : marks) {
                if (mark.tagName() != QLatin1String("accidental-mark")) {
                    record = isRecordMark(mark, tag);
                    hidden = record && userHid(mark);
                }
                groupIn(record ? runFor(hidden) : home(), tag).appendChild(mark);
            }
        }
        note.removeChild(notations);
    }

private:
    // The last element of the row while it has the state; a new one after it otherwise.
    QDomElement runFor(bool hidden)
    {
        if (current.isNull() || currentHidden != hidden) {
            current = note.ownerDocument().createElement(notationsName);
            if (hidden)
                current.setAttribute(printObjectName, QStringLiteral("no"));
            note.insertBefore(current, notations);
            currentHidden = hidden;
        }
        return current;
    }

    QDomElement home()
    {
        if (homeRun.isNull())
            homeRun = runFor(own);
        return homeRun;
    }

    // The group of the kind that ends `run`, or a new one after it.
    static QDomElement groupIn(QDomElement run, const QString &tag)
    {
        const QDomElement last = run.lastChildElement();
        if (last.tagName() == tag)
            return last;
        return run.appendChild(run.ownerDocument().createElement(tag)).toElement();
    }

    QDomElement &note;
    QDomElement &notations;
    const bool own;
    QDomElement current;
    bool currentHidden = false;
    QDomElement homeRun;
};

void writeNotations(QDomElement &note, QDomElement &notations)
{
    if (differsFrom(notations, notations.attribute(printObjectName) == QLatin1String("no")))
        NotationsRow(note, notations).write();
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
        for (const QDomElement &measure : XmlValue::childElements(part, QStringLiteral("measure")))
            writeMeasure(measure);
    }
}

void writeMeasure(const QDomElement &measure)
{
    for (QDomElement child : XmlValue::childElements(measure)) {
        if (child.tagName() == QLatin1String("direction")) {
            writeDirection(child);
        } else if (child.tagName() == QLatin1String("note")) {
            for (QDomElement notations : XmlValue::childElements(child, notationsName))
                writeNotations(child, notations);
        }
    }
}

} // namespace HiddenMarks
