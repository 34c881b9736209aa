/*
 * Writes the settings of each part as a vorne-part element, either below the score-part elements
 * of a part list or into a separate environment text. Both ways run through the same table of rows
 * and ask partRowText for each text, which searches the typed field lists of Part. updatePartList
 * pairs the source score's parts with the score-part elements by position, while writeKolvarineEnv
 * puts the score's own parts behind its page and style.
 */
#include "score.h"

#include "io/xmlsave.h"
#include "io/xmlwrite.h"
#include "model/part.h"

namespace {

// The part settings in the order they are written.
const char *const partRows[] = {
    "part-name", "part-abbreviation", "part-output", "part-whole-rest-line", "note-output", "notation-style",
    "instrument-key", "note-font-name", "note-font-size", "part-width-scale", "part-shift",
    "boundary-left-bottom", "boundary-right-top", "time-ticks", "time-ticks-16th", "lyrics-font",
    "lyrics-output", "whole-rest-output", "slur-output", "staff-note-output", "staff-note-tie-stop-output",
    "staff-note-beams", "staff-note-inverse-order", "staff-note-octave-inst", "staff-note-breath-mark",
    "staff-note-tremolo-line", "staff-note-extension-bar-dot", "staff-note-rest-note", "staff-note-lyric-start",
    "align-in-time", "note-interval", "note-width-1", "note-width-2", "note-width-4", "note-width-8",
    "note-width-16", "note-width-32",
};

// The note interval and the note widths need six digits; the other decimals three.
int partPrecision(const QString &tag)
{
    // The prefix covers note-width-1 to note-width-32; part-width-scale does not begin with it and
    // keeps the default precision.
    return tag == QLatin1String("note-interval") || tag.startsWith(QLatin1String("note-width-"))
        ? XmlWrite::finePrecision
        : XmlWrite::defaultPrecision;
}

template<typename T, typename Convert>
bool fieldText(const Part *part, const QList<SettingsField<Part, T>> &fields, const QString &tag,
               Convert convert, QString *text)
{
    // Without a match `text` stays untouched and the result is false, which lets partRowText chain
    // the lists with ||.
    for (const auto &field : fields) {
        if (tag == QLatin1String(field.element)) {
            *text = convert(part->*field.member);
            return true;
        }
    }
    return false;
}

QString partRowText(const Part *part, const QString &tag)
{
    if (tag == QLatin1String("notation-style")) {
        const QString word = Part::notationStyleText(part->notationstyle);
        // A style number that has no word is written as a visible marker instead of an empty text.
        return word.isEmpty() ? QStringLiteral("Undefined(Error)") : word;
    }
    if (tag == QLatin1String("lyrics-font"))
        return XmlWrite::font(part->lyricsFont);
    const auto same = [](const QString &value) { return value; };
    const auto decimal = [&tag](double value) { return XmlWrite::decimal(value, partPrecision(tag)); };
    QString text;
    // The first list that holds the row ends the search. A row that none of them holds yields an
    // empty string, so a misspelt name in the table shows up as an element without a value.
    fieldText<QString>(part, Part::textFields(), tag, same, &text)
        || fieldText<bool>(part, Part::boolFields(), tag, XmlWrite::flag, &text)
        || fieldText<int>(part, Part::intFields(), tag, XmlWrite::integer, &text)
        || fieldText<double>(part, Part::doubleFields(), tag, decimal, &text);
    return text;
}

} // namespace

bool Score::updatePartList(const Score *source, QDomElement partList)
{
    // The part count and the list are separate members; the smaller one keeps the index inside the
    // list.
    const int count = qMin(source->numParts, int(source->parts.size()));
    int index = 0;
    for (QDomElement child = partList.firstChildElement(); !child.isNull() && index < count;
         child = child.nextSiblingElement()) {
        // Only a score-part uses up a part: in the order score-part, part-group, score-part the
        // two score-parts get parts 0 and 1.
        if (child.tagName() != QLatin1String("score-part"))
            continue;
        const Part *part = source->parts[index++];
        QDomElement settings = XmlWrite::append(child, QStringLiteral("vorne-part"));
        for (const char *row : partRows)
            XmlWrite::appendText(settings, QLatin1String(row), partRowText(part, QLatin1String(row)));
    }
    return true;
}

QString Score::writeKolvarineEnv()
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("vorneltide-env"));
    document.appendChild(root);
    updatePage(this, root);
    updateStyle(this, root);
    for (Part *part : std::as_const(parts)) {
        QDomElement settings = XmlWrite::append(root, QStringLiteral("vorne-part"));
        for (const char *row : partRows) {
            // The environment file names the whole-rest-line switch otherwise and leaves the
            // part shift to each import.
            QString tag = QLatin1String(row);
            if (tag == QLatin1String("part-shift"))
                continue;
            const QString text = partRowText(part, tag);
            // This changes the model as well: the part keeps the text just written, even when it
            // is the marker for an unknown style.
            if (tag == QLatin1String("notation-style"))
                part->notationStyleName = text;
            // The tag is exchanged only after the lookup, because partRowText was asked for the
            // row by its name in the table.
            if (tag == QLatin1String("part-whole-rest-line"))
                tag = QStringLiteral("part-collapse");
            XmlWrite::appendText(settings, tag, text);
        }
    }
    return xmlSaveText(document, XmlDeclaration::Omitted);
}
