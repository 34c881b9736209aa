/*
 * Copies part, page and style settings from XML elements into the Part, Page and Style objects,
 * for a score's own elements as well as for the environment file in the home directory. Most
 * settings go through tables that pair an element name with a member pointer, while a converter
 * turns the element's text into the member's type. The few settings that need more than a
 * conversion are picked out by name before the tables are tried. The environment file goes through
 * the same code once its part elements are renamed.
 */
#include "score.h"

#include "page.h"
#include "part.h"
#include "prompter.h"
#include "style.h"
#include "xmlvalues.h"

#include <QDir>
#include <QFile>

namespace {

// One row ties an element name to a Part member of type T. Each member type needs its own table,
// since a member pointer carries the type of what it points to.
template<typename T>
struct PartField
{
    const char *element;
    T Part::*member;
};

// The part settings as the score file's "vorne-part" names them.
const PartField<QString> partTextFields[] = {
    {"part-name", &Part::partName},
    {"part-abbreviation", &Part::partabbre},
    {"note-font-name", &Part::noteFontName},
};

// The element names are the file format and need not match the members: "staff-note-inverse-order"
// sets staffNoteReverseOrder. A changed name here would leave the value in existing files unread.
const PartField<bool> partFlagFields[] = {
    {"part-output", &Part::partOutput},
    {"part-whole-rest-line", &Part::partWholeRestLine},
    {"note-output", &Part::noteOutput},
    {"boundary-left-bottom", &Part::boundaryLeftBottom},
    {"boundary-right-top", &Part::boundaryRightTop},
    {"time-ticks", &Part::timeTicks},
    {"time-ticks-16th", &Part::timeTicks16th},
    {"lyrics-output", &Part::lyricsOutput},
    {"whole-rest-output", &Part::wholeRestOutput},
    {"slur-output", &Part::slurOutput},
    {"staff-note-output", &Part::staffNoteOutput},
    {"staff-note-tie-stop-output", &Part::staffNoteTieStopOutput},
    {"staff-note-beams", &Part::staffNoteBeams},
    {"staff-note-inverse-order", &Part::staffNoteReverseOrder},
    {"staff-note-octave-inst", &Part::staffNoteOctaveInst},
    {"staff-note-breath-mark", &Part::staffNoteBreathMark},
    {"staff-note-tremolo-line", &Part::staffNoteTremoloLine},
    {"staff-note-extension-bar-dot", &Part::staffNoteExtensionBarDot},
    {"staff-note-rest-note", &Part::staffNoteRestNote},
    {"align-in-time", &Part::alignInTime},
};

const PartField<int> partIntFields[] = {
    {"instrument-key", &Part::instKey},
    {"staff-note-lyric-start", &Part::staffNoteLyricStart},
};

const PartField<double> partNumberFields[] = {
    {"note-font-size", &Part::noteFontSize},
    {"part-width-scale", &Part::partWidthScale},
    {"part-shift", &Part::partShift},
    {"note-interval", &Part::noteInterval},
    {"note-width-1", &Part::noteWidth1},
    {"note-width-2", &Part::noteWidth2},
    {"note-width-4", &Part::noteWidth4},
    {"note-width-8", &Part::noteWidth8},
    {"note-width-16", &Part::noteWidth16},
    {"note-width-32", &Part::noteWidth32},
};

// Sets the member of the first row whose name equals the tag, and tells whether there was one. The
// array size N is deduced from the table, so a new row needs no change here.
template<typename T, std::size_t N, typename Convert>
bool applyField(const PartField<T> (&fields)[N], Part *part, const QString &tag, const QString &text,
                Convert convert)
{
    for (const PartField<T> &field : fields) {
        if (tag == QLatin1String(field.element)) {
            part->*field.member = convert(text);
            return true;
        }
    }
    return false;
}

// Sets the part setting that a "vorne-part" child of the score file names.
void applyPartValue(Part *part, const QString &tag, const QString &text)
{
    if (tag == QLatin1String("notation-style")) {
        part->notationStyleName = text;
        const int found = Part::notationStyleFromText(text);
        // A negative answer means that the name is not known; the style then falls back to
        // KinkoSimple, while notationStyleName keeps the text as it was read.
        part->notationstyle = found < 0 ? KinkoSimple : NotationStyle(found);
        return;
    }
    if (tag == QLatin1String("lyrics-font")) {
        XmlValue::applyFont(&part->lyricsFont, text);
        return;
    }
    // Text needs no conversion, so this lambda only fills the converter's place. The || chain
    // below stops at the first table that takes the tag; when none does, the part stays as it is.
    const auto same = [](const QString &value) { return value; };
    applyField(partTextFields, part, tag, text, same) || applyField(partFlagFields, part, tag, text, XmlValue::flag)
        || applyField(partIntFields, part, tag, text, XmlValue::integer)
        || applyField(partNumberFields, part, tag, text, XmlValue::number);
}

// The environment file names the whole-rest-line switch "part-collapse" and carries no part
// shift; its other part elements are those of the score file.
QString envPartTag(const QString &tag)
{
    if (tag == QLatin1String("part-collapse"))
        return QStringLiteral("part-whole-rest-line");
    // An empty name tells the caller to skip the element. The score file's own name for the switch
    // is refused too, so in the environment file only "part-collapse" sets it.
    if (tag == QLatin1String("part-whole-rest-line") || tag == QLatin1String("part-shift"))
        return QString();
    return tag;
}

// T appears only inside a nested type, from which the compiler cannot deduce it, so callers spell
// out the owner and the value type.
template<typename Owner, typename T, typename Convert>
bool applySetting(const QList<typename Owner::template Field<T>> &fields, Owner *target, const QString &tag,
                  const QString &text, Convert convert, bool inStyle = false)
{
    for (const auto &field : fields) {
        // Only the rows of Page are asked for inStyle; for another owner the test is not even
        // compiled. A page row is used only when its mark equals the caller's, so a switch that
        // travels in the style element is not taken from the page element.
        if constexpr (std::is_same_v<Owner, Page>) {
            if (field.inStyle != inStyle)
                continue;
        }
        if (tag == QLatin1String(field.element)) {
            target->*field.member = convert(text);
            return true;
        }
    }
    return false;
}

// Older versions stored the tick ratio in other units.
double timeTickFactor(const QString &version)
{
    // The dot belongs to the prefix: "1.5" matches "1." but "10.2" does not. In the second list
    // "4.0" covers all of 4.0, while of 4.1 only the versions that begin with "4.1.0" or "4.1.1"
    // get the 0.5.
    for (const char *prefix : {"1.", "2.", "3."}) {
        if (version.startsWith(QLatin1String(prefix)))
            return 0.25;
    }
    for (const char *prefix : {"4.0", "4.1.0", "4.1.1"}) {
        if (version.startsWith(QLatin1String(prefix)))
            return 0.5;
    }
    return 1.0;
}

double attributeNumber(const QDomElement &element, const char *name)
{
    return XmlValue::number(element.attribute(QLatin1String(name)));
}

} // namespace

bool Score::parseScorePart(Part *part, const QDomElement &element)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("part-name")) {
            part->partName = child.text();
        } else if (tag == QLatin1String("part-abbreviation")) {
            part->partabbre = child.text();
        } else if (tag == QLatin1String("vorne-part")) {
            // These values can name the same members as the two elements above, such as partName,
            // so whichever comes later in the file wins.
            for (QDomElement value = child.firstChildElement(); !value.isNull(); value = value.nextSiblingElement())
                applyPartValue(part, value.tagName(), value.text());
        }
    }
    return true;
}

bool Score::parsePage(Page *target, const QDomElement &element)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        const QString text = child.text();
        if (tag == QLatin1String("paper-custom")) {
            target->paperCustom = QSizeF(attributeNumber(child, "x"), attributeNumber(child, "y"));
        } else if (tag == QLatin1String("margin")) {
            // One element sets all four margins. A side whose attribute is missing is overwritten
            // as well, with the number read from an empty text.
            target->marginTop = attributeNumber(child, "top");
            target->marginLeft = attributeNumber(child, "left");
            target->marginBottom = attributeNumber(child, "bottom");
            target->marginRight = attributeNumber(child, "right");
        } else if (tag == QLatin1String("page-text")) {
            target->pageText = text;
        } else {
            // The tables are tried by type until one knows the tag. As inStyle stays false here,
            // page switches marked for the style element are passed over.
            applySetting<Page, double>(Page::doubleFields(), target, tag, text, XmlValue::number)
                || applySetting<Page, bool>(Page::boolFields(), target, tag, text, XmlValue::flag)
                || applySetting<Page, int>(Page::intFields(), target, tag, text, XmlValue::integer);
        }
    }
    return true;
}

bool Score::parseStyle(Style *target, const QDomElement &element)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        const QString text = child.text();
        if (tag == QLatin1String("dynamics-scale")) {
            const double scale = XmlValue::number(text);
            // A scale below 0.5 is replaced and not raised to the limit: 0.4 becomes 1.0, while
            // 0.5 stays 0.5.
            target->dynamicsScale = scale < 0.5 ? 1.0 : scale;
        } else if (tag == QLatin1String("time-tick-ratio")) {
            // creationVersion must be known before the style is read, since it picks the factor: a
            // stored 0.8 from version "3.5" becomes 0.8 * 0.25 = 0.2.
            target->timeTickRatio = XmlValue::number(text) * timeTickFactor(creationVersion);
        } else if (tag == QLatin1String("tremolo-offset")) {
            target->tremoloOffsetW = XmlValue::number(text);
        } else if (tag == QLatin1String("text-font")) {
            // The text is applied to a copy, and the style gets the font through setTextFont only
            // if that worked, so a text that cannot be applied leaves the style's font alone.
            QFont font = target->textFont;
            if (XmlValue::applyFont(&font, text))
                target->setTextFont(font);
        } else if (tag == QLatin1String("default-font")) {
            XmlValue::applyFont(&target->userDefaultFont, text);
        } else {
            // The measure display switches travel in the style element but are page settings
            // of the score itself.
            applySetting<Style, double>(Style::doubleFields(), target, tag, text, XmlValue::number)
                || applySetting<Style, bool>(Style::boolFields(), target, tag, text, XmlValue::flag)
                || applySetting<Style, int>(Style::intFields(), target, tag, text, XmlValue::integer)
                || applySetting<Page, bool>(Page::boolFields(), page, tag, text, XmlValue::flag, true);
        }
    }
    return true;
}

bool Score::readKolvarineEnv()
{
    QFile file(QDir::homePath() + QStringLiteral("/KolvarineEnv.xml"));
    // Having no environment file is an ordinary case and raises no warning, unlike a file that
    // exists but cannot be opened.
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly)) {
        Prompter::warning(this, tr("Can't read file (%1)!:\n%2.").arg(file.fileName(), file.errorString()));
        return false;
    }
    QDomDocument document;
    document.setContent(QString::fromUtf8(file.readAll()));
    // With another root element this is a null element without children, so the loop below does
    // not run and the settings stay as they are.
    const QDomElement root = document.firstChildElement(QStringLiteral("vorneltide-env"));

    // Counts only the "vorne-part" elements. It stays a valid index into parts, because such
    // elements are skipped when there are no parts and the loop ends as soon as the count reaches
    // their number: with two parts, right after the second element.
    int partIndex = 0;
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("vorne-page")) {
            parsePage(page, child);
        } else if (tag == QLatin1String("vorne-style")) {
            parseStyle(style, child);
        } else if (tag == QLatin1String("vorne-part") && !parts.isEmpty()) {
            // Parts are matched by position; the file's surplus parts, and whatever follows
            // them, are not read.
            Part *part = parts[partIndex];
            for (QDomElement value = child.firstChildElement(); !value.isNull(); value = value.nextSiblingElement()) {
                const QString partTag = envPartTag(value.tagName());
                if (!partTag.isEmpty())
                    applyPartValue(part, partTag, value.text());
            }
            if (++partIndex >= parts.size())
                return true;
        }
    }
    return true;
}
