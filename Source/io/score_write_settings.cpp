/*
 * Writes the page and the style of a score as two elements with one child for each row of a table.
 * Most rows are looked up by name in the field lists of Page or Style through settingText, which
 * formats the value by its type; fonts, the page text and the rows made of several numbers are
 * picked out by name first. Some page settings travel in the style element, so a style row that
 * Style does not hold is looked for in the page too.
 */
#include "score.h"

#include "io/xmlwrite.h"
#include "model/page.h"
#include "model/style.h"

namespace {

// The text of the stored setting named `tag`, in the form of its type; false when none of the
// lists holds it. `inStyle` picks the page settings that the style element carries.
template<typename Owner>
bool settingText(const Owner *owner, const QString &tag, int precision, QString *text, bool inStyle = false)
{
    // Name and flag must both fit: a page field marked inStyle stays hidden from the page rows and
    // is found only when the style rows ask for it. The precision matters to this list alone,
    // since flags and integers have no decimals.
    for (const auto &field : Owner::doubleFields()) {
        if (field.inStyle == inStyle && tag == QLatin1String(field.element)) {
            *text = XmlWrite::decimal(owner->*field.member, precision);
            return true;
        }
    }
    for (const auto &field : Owner::boolFields()) {
        if (field.inStyle == inStyle && tag == QLatin1String(field.element)) {
            *text = XmlWrite::flag(owner->*field.member);
            return true;
        }
    }
    for (const auto &field : Owner::intFields()) {
        if (field.inStyle == inStyle && tag == QLatin1String(field.element)) {
            *text = XmlWrite::integer(owner->*field.member);
            return true;
        }
    }
    return false;
}

// The settings elements in the order they are written.
const char *const pageRows[] = {
    "paper-size", "paper-custom", "landscape", "horizontal", "rotate-lyrics", "display-page-number",
    "start-page-number", "page-text", "display-measure-number", "display-part-full-name",
    "display-part-abbr-name", "display-part-abbr-name-1st", "stage-bracket", "roll", "margin", "auto-newline",
    "measure-scale", "last-line-fit", "page-fit", "draw-stage-line", "grid-outline", "grid-outline-width",
    "measure-per-line", "measure-equal-length", "measure-time-proportional", "line-width-scale",
    "line-width-pad", "header-area-width", "header-bottom-pad", "insert-cover-page", "title-first-page-top",
    "draw-header-area-rectangle", "header-area-rectangle-line-width", "title-first-stage-top",
    "header-area-size",
};

// Each name serves as the lookup key and as the element name, so it must equal the field's name
// letter for letter, the underscores of barline_staff_notation_mode included. Changing one here
// also changes what is written.
const char *const styleRows[] = {
    "beam-line-offset", "beam-line-width", "beam-line-spacing", "dynamics-scale", "tozan-small-note-scale",
    // The scale of dynamics stands twice; readers take either.
    "dynamics-scale", "grace-note-scale", "grace-offset-x", "grace-offset-y", "slur-offset", "tuplet-offset",
    "tie-right-bottom", "tuplet-right-bottom", "tie-offset", "notation-offset", "tremolo-offset-l",
    "tremolo-offset-w", "octave-instruction-scale", "octave-instruction-right-or-bottom", "double-quote-otsu",
    "octave-instruction-offset-l", "insert-note-spacer", "tie-stop-bar", "multi-measure-rests",
    "erase-extension", "kinko-default-u", "note-spacer-ratio", "fingering-size", "draw-fingering-line",
    "fingering-line-width", "fingering-offset-l", "fingering-offset-w", "octave-instruction-offset-w",
    "lyrics-offset", "lyrics-offset-time-direction", "lyrics-line", "note-offset", "stage-line-width",
    "part-line-width", "measure-leading-pad", "measure-tailing-pad", "measure-max-chord-width",
    "measure-display-barline", "barline_staff_notation_mode", "measure-display-time-signature",
    "measure-display-time-signature-first-part", "measure-bar-line-width", "measure-thin-line-width",
    "measure-thick-line-width", "measure-double-line-spacing", "measure-repeat-dot-radius",
    "measure-repeat-dot-offset", "measure-repeat-dot-separation", "measure-time-signature-size",
    "time-tick-ratio", "tick-major-length", "tick-major-width", "tick-minor-length", "tick-minor-width",
    "gap-chord-note", "gap-voice", "staff-note-font-size", "rehearsal-mark-size", "text-offset",
    "dynamics-offset", "wedge-offset", "text-font", "default-font",
};

// Style values that need more than three digits.
bool isFineStyleValue(const QString &tag)
{
    // Whole names are compared, so text-offset gets the fine precision while tuplet-offset and the
    // other offsets keep the default.
    for (const char *name : {"rehearsal-mark-size", "text-offset", "dynamics-offset", "wedge-offset"}) {
        if (tag == QLatin1String(name))
            return true;
    }
    return false;
}

void writePageRow(const Page *page, QDomElement &parent, const QString &tag)
{
    QDomElement element = XmlWrite::append(parent, tag);
    // The custom paper size and the margins are several numbers under one name, so they become
    // attributes and the element gets no text. They go straight to setAttribute, so the default
    // precision of the other decimals does not apply to them.
    if (tag == QLatin1String("paper-custom")) {
        element.setAttribute(QStringLiteral("x"), page->paperCustom.width());
        element.setAttribute(QStringLiteral("y"), page->paperCustom.height());
    } else if (tag == QLatin1String("margin")) {
        element.setAttribute(QStringLiteral("top"), page->marginTop);
        element.setAttribute(QStringLiteral("left"), page->marginLeft);
        element.setAttribute(QStringLiteral("bottom"), page->marginBottom);
        element.setAttribute(QStringLiteral("right"), page->marginRight);
    } else {
        QString text;
        // The field lists searched by settingText hold decimals, flags and integers; the page text
        // is a string and has to be taken directly.
        if (tag == QLatin1String("page-text"))
            text = page->pageText;
        else
            settingText(page, tag, XmlWrite::defaultPrecision, &text);
        // The element already stands in the tree, so a row that no list holds remains as an
        // element with an empty text. QDom nodes are made by their document, hence the way through
        // ownerDocument.
        element.appendChild(parent.ownerDocument().createTextNode(text));
    }
}

QString styleRowText(const Style *style, const Page *page, const QString &tag)
{
    if (tag == QLatin1String("text-font"))
        return XmlWrite::font(style->textFont);
    if (tag == QLatin1String("default-font"))
        return XmlWrite::font(style->userDefaultFont);
    QString text;
    const int precision = isFineStyleValue(tag) ? XmlWrite::finePrecision : XmlWrite::defaultPrecision;
    // The style comes first, so a name held by both is taken from the style. The page is then
    // asked with inStyle set, which keeps its ordinary settings out of the style element.
    if (!settingText(style, tag, precision, &text))
        settingText(page, tag, precision, &text, true);
    return text;
}

} // namespace

// The values come from `source` alone, which must have a page, as it is used without a test; the
// score this is called on lends nothing to the result.
bool Score::updatePage(const Score *source, QDomElement &parent)
{
    QDomElement element = XmlWrite::append(parent, QStringLiteral("vorne-page"));
    for (const char *row : pageRows)
        writePageRow(source->page, element, QLatin1String(row));
    return true;
}

// Needs the page of `source` besides its style, because the page settings marked inStyle are
// written here.
bool Score::updateStyle(const Score *source, QDomElement &parent)
{
    QDomElement element = XmlWrite::append(parent, QStringLiteral("vorne-style"));
    for (const char *row : styleRows)
        XmlWrite::appendText(element, QLatin1String(row), styleRowText(source->style, source->page, QLatin1String(row)));
    return true;
}
