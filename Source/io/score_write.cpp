/*
 * Brings the score's DOM document in line with the model and returns it as save text.
 * updateSaveXml strips the extension elements, writes fresh ones under the root, then walks the
 * root's children in document order and hands credits, the part list and parts to their own
 * writers. The document is edited in place, so each call starts from what the last one left.
 */
#include "score.h"

#include "io/xmlsave.h"
#include "io/xmlvalues.h"
#include "io/xmlwrite.h"
#include "model/credit.h"
#include "model/lyricfont.h"
#include "model/part.h"
#include "model/style.h"


QString Score::updateSaveXml(ExportMusicXMLMode mode)
{
    QDomElement root = domDocument.firstChildElement(XmlValue::partwiseTag);
    if (root.isNull())
        return xmlSaveText(domDocument);
    // This has to come before the writers below: they add new extension elements, and those of an
    // earlier save would otherwise stand beside them.
    deleteVorneElements(root);
    updateProperty(root);
    updatePage(this, root);
    updateStyle(this, root);
    // The defaults' lyric font names the staff-note lyric font in the exports that write note
    // names as lyrics, and keeps the file's own font in every other save and export.
    if (mode == ExportNoteNameLyrics || mode == ExportNoteNameToOwnLyrics)
        updateDefaultLyricFont(root, staffNoteLyricFamily);
    if (mode == ExportNoteNameToOwnLyrics) {
        // This changes the model as well as the document: the parts keep this font after the call
        // returns.
        for (Part *part : std::as_const(parts)) {
            if (part->lyricsOutput)
                part->lyricsFont = QFont(staffNoteLyricFamily);
        }
    }

    // creditIndex counts credit-words, not credit elements: a credit with two of them and then one
    // with a single one take 0, 1 and 2.
    int creditIndex = 0;
    int partIndex = 0;
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("credit")) {
            for (QDomElement words = child.firstChildElement(QStringLiteral("credit-words")); !words.isNull();
                 words = words.nextSiblingElement(QStringLiteral("credit-words")))
                updateCredit(this, words, creditIndex++, mode);
        } else if (tag == QLatin1String("part-list")) {
            updatePartList(this, child);
        } else if (tag == QLatin1String("part")) {
            updatePart(child, partIndex++, mode);
        }
    }
    return xmlSaveText(domDocument);
}

bool Score::updateProperty(QDomElement &root)
{
    const QDomElement first = root.firstChildElement();
    QDomElement property = domDocument.createElement(QStringLiteral("vorne-property"));
    // For a root without child elements `first` is null, and Qt then inserts the property as the
    // first child.
    root.insertBefore(property, first);

    QDomElement program = XmlWrite::append(property, QStringLiteral("creation-program"));
    program.setAttribute(QStringLiteral("name"), QStringLiteral("Kolvarine"));
    program.setAttribute(QStringLiteral("version"), programVersion);

    // The date a save gave the score: an autosave copy or an export carries it unchanged.
    XmlWrite::appendText(property, QStringLiteral("last-update-date-time"), lastUpdateDateTime);
    return true;
}

bool Score::updateDefaultLyricFont(QDomElement &root, const QString &family)
{
    QDomElement lyricFont =
        root.firstChildElement(QStringLiteral("defaults")).firstChildElement(QStringLiteral("lyric-font"));
    // A missing defaults element ends up here too, since a null element has only null children; no
    // lyric-font is created.
    if (lyricFont.isNull())
        return true;
    lyricFont.setAttribute(QStringLiteral("font-family"), family);
    lyricFont.setAttribute(QStringLiteral("font-size"), XmlWrite::integer(style->staffNoteFontSize));
    return true;
}

bool Score::updateCredit(const Score *source, QDomElement creditWords, int index, ExportMusicXMLMode mode)
{
    const Credit *credit = source->credits.value(index);
    // An index past the model's credits is logged, counted from 1, and still returns true.
    if (!credit) {
        appendLog(tr("Credit text %1 has no credit of the model; its settings are not saved.").arg(index + 1) + QLatin1Char('\n'));
        return true;
    }
    if (mode == ExportOwn && credit->edited)
        XmlWrite::appendOffset(creditWords, credit->offsetRatioX, credit->offsetRatioY);
    if (mode == ExportOwn && credit->rotation != RotationDefault)
        XmlWrite::appendWordElement(creditWords, QStringLiteral("vorne-rotation"), QStringLiteral("rotation"),
                                    XmlWrite::rotationWord(credit->rotation));
    // A credit's own font goes into more modes than its offset and rotation, which only ExportOwn
    // writes.
    if (mode != ExportClean && mode != ExportNoteNameLyrics && credit->ownFont)
        XmlWrite::appendText(creditWords, QStringLiteral("vorne-font"), XmlWrite::font(credit->font));
    return true;
}

bool Score::deleteElements(QDomNode &node, const QString &tagName)
{
    // Matches are removed after the loop, because a removed child has no next sibling to go on
    // from. They are not searched inside, as their whole subtree goes with them.
    QList<QDomNode> found;
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement() && child.toElement().tagName() == tagName)
            found.append(child);
        else
            deleteElements(child, tagName);
    }
    for (QDomNode &child : found)
        node.removeChild(child);
    return true;
}
