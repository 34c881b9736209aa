/*
 * Copies settings from XML elements into the Page, Style and Part objects of a score. A child's
 * tag is first compared with the few names that need their own handling, then looked up in the
 * field tables of the target's class, whose entry gives the member to write. Once an element's
 * children are read, the target is clamped to its ranges and the changes are logged. The
 * environment file in the home directory goes through the same helpers, onto the score's own page,
 * style and parts. Parts must exist before that read to receive anything, and creationVersion must
 * be set before a style is parsed.
 */
#include "score.h"

#include "io/xmltext.h"
#include "io/xmlvalues.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "model/prompter.h"

#include <QDir>
#include <QFile>

namespace {

// Sets the setting that `tag` names; a page setting kept in the style element answers only
// when read from there.
template<typename Owner, typename T, typename Convert>
bool applySetting(const QList<SettingsField<Owner, T>> &fields, Owner *target, const QString &tag,
                  const QString &text, Convert convert, bool inStyle = false)
{
    // The first entry that matches ends the search, and only then is the text converted. A false
    // result means that nothing was written, so a caller can go on to its next table.
    for (const auto &field : fields) {
        if (field.inStyle == inStyle && tag == QLatin1String(field.element)) {
            target->*field.member = convert(text);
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
        // A negative result stands for an unknown name and falls back to KinkoSimple, while
        // notationStyleName still keeps the text as it was read.
        const int found = Part::notationStyleFromText(text);
        part->notationstyle = found < 0 ? KinkoSimple : NotationStyle(found);
        return;
    }
    if (tag == QLatin1String("lyrics-font")) {
        XmlValue::applyFont(&part->lyricsFont, text);
        return;
    }
    // Every offset ratio of the part is divided by its size, and every width multiplied by
    // its scale: a value that is no positive number keeps the part's own.
    if (tag == QLatin1String("note-font-size") || tag == QLatin1String("part-width-scale")) {
        // A size of "-2" or "0" fails the test below, and the return still ends the work here, so
        // the tables further down never see the rejected value.
        const double value = XmlValue::number(text);
        if (value > 0)
            part->*(tag == QLatin1String("note-font-size") ? &Part::noteFontSize : &Part::partWidthScale) = value;
        return;
    }
    const auto same = [](const QString &value) { return value; };
    // The operators serve only to stop at the first table that knows the tag; the final result is
    // dropped, so an unknown tag changes nothing.
    applySetting<Part, QString>(Part::textFields(), part, tag, text, same)
        || applySetting<Part, bool>(Part::boolFields(), part, tag, text, XmlValue::flag)
        || applySetting<Part, int>(Part::intFields(), part, tag, text, XmlValue::integer)
        || applySetting<Part, double>(Part::doubleFields(), part, tag, text, XmlValue::number);
}

// The environment file names the whole-rest-line switch "part-collapse" and carries no part
// shift; its other part elements are those of the score file.
QString envPartTag(const QString &tag)
{
    if (tag == QLatin1String("part-collapse"))
        return QStringLiteral("part-whole-rest-line");
    // The empty result tells the caller to skip the element. The score file's own name for the
    // switch is refused here too, so "part-collapse" is the one way to set it from the environment
    // file.
    if (tag == QLatin1String("part-whole-rest-line") || tag == QLatin1String("part-shift"))
        return QString();
    return tag;
}


// One log line for each setting that the read took at a bound of its range.
template<typename Owner>
void clampRead(Score &score, Owner *target)
{
    // The target corrects itself in place and lists what it changed; an empty list logs nothing.
    QList<ClampedSetting> clamped;
    target->clampToRanges(&clamped);
    for (const ClampedSetting &setting : std::as_const(clamped))
        score.appendLog(clampedSettingLine(setting) + QLatin1Char('\n'));
}

// Older versions stored the tick ratio in other units.
double timeTickFactor(const QString &version)
{
    // The dot belongs to the prefix: "2.5" matches "2.", but "20.5" does not.
    for (const char *prefix : {"1.", "2.", "3."}) {
        if (version.startsWith(QLatin1String(prefix)))
            return 0.25;
    }
    // "4.0" covers every version that starts so, such as "4.0.3", whereas "4.1" needs its third
    // number: "4.1.2" gets 1.0.
    for (const char *prefix : {"4.0", "4.1.0", "4.1.1"}) {
        if (version.startsWith(QLatin1String(prefix)))
            return 0.5;
    }
    return 1.0;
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
            for (QDomElement value = child.firstChildElement(); !value.isNull(); value = value.nextSiblingElement())
                applyPartValue(part, value.tagName(), value.text());
        }
    }
    // Clamping waits until the last child is read, so the order of the elements does not affect
    // it.
    clampRead(*this, part);
    return true;
}

bool Score::parsePage(Page *target, const QDomElement &element)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        const QString text = child.text();
        if (tag == QLatin1String("paper-custom")) {
            // Width and height are replaced together, from the attributes of one element.
            target->paperCustom =
                QSizeF(XmlValue::attributeNumber(child, "x"), XmlValue::attributeNumber(child, "y"));
        } else if (tag == QLatin1String("margin")) {
            target->marginTop = XmlValue::attributeNumber(child, "top");
            target->marginLeft = XmlValue::attributeNumber(child, "left");
            target->marginBottom = XmlValue::attributeNumber(child, "bottom");
            target->marginRight = XmlValue::attributeNumber(child, "right");
        } else if (tag == QLatin1String("page-text")) {
            target->pageText = text;
        } else {
            // The default inStyle of false applies here, so a switch marked as kept in the style
            // element is ignored when it stands in a page element.
            applySetting<Page, double>(Page::doubleFields(), target, tag, text, XmlValue::number)
                || applySetting<Page, bool>(Page::boolFields(), target, tag, text, XmlValue::flag)
                || applySetting<Page, int>(Page::intFields(), target, tag, text, XmlValue::integer);
        }
    }
    clampRead(*this, target);
    return true;
}

bool Score::parseStyle(Style *target, const QDomElement &element)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        const QString text = child.text();
        if (tag == QLatin1String("dynamics-scale")) {
            const double scale = XmlValue::number(text);
            // A scale under 0.5 becomes 1.0, not 0.5: 0.4 gives 1.0, while 0.5 stays 0.5.
            target->dynamicsScale = scale < 0.5 ? 1.0 : scale;
        } else if (tag == QLatin1String("time-tick-ratio")) {
            // The factor is applied before the clamp below, so the range is checked in current
            // units. A stored 8 becomes 2 for version "3.2" and 4 for "4.0.1".
            target->timeTickRatio = XmlValue::number(text) * timeTickFactor(creationVersion);
        } else if (tag == QLatin1String("tremolo-offset")) {
            target->tremoloOffsetW = XmlValue::number(text);
        } else if (tag == QLatin1String("text-font")) {
            // The change is made on a copy and handed to setTextFont only when applyFont reports
            // success; otherwise the style's text font stays untouched.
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
    clampRead(*this, target);
    return true;
}

bool Score::readKolvarineEnv()
{
    QFile file(QDir::homePath() + QStringLiteral("/KolvarineEnv.xml"));
    // A missing file is an ordinary case and gives false without a message; one that exists but
    // cannot be opened also warns the user.
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly)) {
        Prompter::warning(this, tr("Can't read file (%1)!:\n%2.").arg(file.fileName(), file.errorString()));
        return false;
    }
    QDomDocument document;
    document.setContent(xmlTextFromBytes(file.readAll()));
    const QDomElement root = document.firstChildElement(QStringLiteral("vorneltide-env"));

    // Counts only the part elements, so page and style elements between them do not shift the
    // matching.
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
            clampRead(*this, part);
            // Returning here keeps the index inside the list: with two parts, the second part
            // element raises it to 2 and ends the read. A page or style element must therefore
            // stand before the last matched part to take effect.
            if (++partIndex >= parts.size())
                return true;
        }
    }
    return true;
}
