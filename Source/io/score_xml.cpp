#include "score.h"

#include "io/readcontext.h"
#include "io/scoreread.h"
#include "io/xmldocument.h"
#include "io/xmlsave.h"
#include "io/xmlvalues.h"
#include "model/credit.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "model/voice.h"
#include "scene/scene.h"

#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// MusicXML nests about a dozen levels. The document parser takes time that grows with the
// square of the depth, so a deeper document is refused after one streaming pass instead.
constexpr int maxNestingDepth = 256;

// The largest score that is read: measures × parts, notes, and what opening it costs. A score
// made of few elements is bounded by its measures and notes; any other by the memory its
// opening takes (the document, the model and the first layout), which is kept under 2 GB, within
// what a desktop machine has: a score of 11 000 measures × 3 parts, or 900 × 40, with four or
// five notes a measure in every part, still opens.
constexpr qint64 maxMeasureCells = 60000;
constexpr qint64 maxNotes = 300000;

// The memory of opening a score, in about kilobytes, as measured on long scores: an element
// costs one and as much again when it has attributes (the document keeps a table of its own
// for them), a note two more, a part's measure eight more, a measure of the score twelve more.
constexpr qint64 elementCost = 1;
constexpr qint64 attributesCost = 1;
constexpr qint64 noteCost = 2;
constexpr qint64 measureCellCost = 8;
constexpr qint64 measureCost = 12;
constexpr qint64 maxOpeningCost = 1900000;

// The marks of directions one part's measure holds at most. The marks of a measure keep clear
// of each other, which takes longer the more of them there are: a few dozen is a busy measure.
constexpr qint64 maxDirectionMarksInMeasure = 200;

// What one streaming pass finds out about a document, up to its first syntax error or the
// first limit it passes, where it stops: the deepest nesting, the measures and the measures ×
// parts the model would hold, the notes, the elements and those with attributes, and the most
// marks of directions in one part's measure. It stops at once, so that a file far past a limit
// costs no more than one just past it.
struct DocumentExtent
{
    int depth = 0;
    qint64 measures = 0;
    qint64 measureCells = 0;
    qint64 notes = 0;
    qint64 elements = 0;
    qint64 withAttributes = 0;
    qint64 directionMarksInMeasure = 0;

    qint64 openingCost() const
    {
        return elements * elementCost + withAttributes * attributesCost + notes * noteCost
            + measureCells * measureCellCost + measures * measureCost;
    }

    bool pastLimit() const
    {
        return depth > maxNestingDepth || measureCells > maxMeasureCells || notes > maxNotes
            || openingCost() > maxOpeningCost || directionMarksInMeasure > maxDirectionMarksInMeasure;
    }
};

DocumentExtent documentExtent(QXmlStreamReader &reader)
{
    DocumentExtent extent;
    int depth = 0;
    qint64 parts = 0;
    qint64 measuresInPart = 0;
    qint64 directionMarks = 0;
    // The depth of the direction type being read; 0 outside one. Every element inside it is a
    // mark of the direction (words, a dynamics mark, a wedge, ...).
    int directionTypeDepth = 0;
    while (!reader.atEnd() && !extent.pastLimit()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            extent.depth = std::max(extent.depth, ++depth);
            ++extent.elements;
            extent.withAttributes += reader.attributes().isEmpty() ? 0 : 1;
            const QStringView name = reader.name();
            if (depth == 2 && name == QLatin1String("part")) {
                ++parts;
                measuresInPart = 0;
            } else if (depth == 3 && name == QLatin1String("measure")) {
                extent.measures = std::max(extent.measures, ++measuresInPart);
                directionMarks = 0;
            } else if (name == QLatin1String("note")) {
                ++extent.notes;
            } else if (directionTypeDepth > 0) {
                extent.directionMarksInMeasure = std::max(extent.directionMarksInMeasure, ++directionMarks);
            } else if (name == QLatin1String("direction-type")) {
                directionTypeDepth = depth;
            }
            // Every part gets as many measures as the longest one: the cells so far only grow.
            extent.measureCells = parts * extent.measures;
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == directionTypeDepth)
                directionTypeDepth = 0;
            --depth;
        }
    }
    return extent;
}

// Why a document's size keeps it from being read; empty when it can be. The pass stopped at
// the first limit passed, so the message names the limit, not the file's whole count.
QString sizeRefusal(const DocumentExtent &extent)
{
    if (extent.depth > maxNestingDepth)
        return Score::tr("The file is nested more than %1 levels deep; a MusicXML score never nests that "
                         "deep, so it is not read.")
            .arg(maxNestingDepth);
    if (extent.measureCells > maxMeasureCells)
        return Score::tr("The score has more than %1 measures across all its parts; at most %1 are read, so "
                         "it is not opened. Split it into smaller scores.")
            .arg(maxMeasureCells);
    if (extent.notes > maxNotes)
        return Score::tr("The score has more than %1 notes; at most %1 are read, so it is not opened. Split "
                         "it into smaller scores.")
            .arg(maxNotes);
    if (extent.openingCost() > maxOpeningCost)
        return Score::tr("The score is too large to open: its measures, notes and other elements would take "
                         "more than about 2 GB of memory, so it is not opened. Split it into smaller scores.");
    if (extent.directionMarksInMeasure > maxDirectionMarksInMeasure)
        return Score::tr("A measure of the score has more than %1 directions (words, dynamics, wedges and the "
                         "like); at most %1 are read in one measure, so the score is not opened.")
            .arg(maxDirectionMarksInMeasure);
    return QString();
}

// The refusal of a document whose root is no partwise score.
QString notPartwise()
{
    return Score::tr("The file holds no \"score-partwise\" element; it is no MusicXML score.");
}

// Why a document cannot be read as a score; empty when it can.
QString refusal(const QDomDocument &document, const QString &text, bool parsed, const QString &parseError,
                int line, int column)
{
    if (text.trimmed().isEmpty())
        return Score::tr("The file is empty; it holds no MusicXML score.");
    // A zip archive starts with "PK\3\4", whatever it was decoded as.
    if (text.startsWith(QStringLiteral("PK\u0003\u0004")))
        return Score::tr("The file is compressed MusicXML (.mxl), which is not read; export the score as "
                         "uncompressed MusicXML (.musicxml or .xml).");
    if (!parsed)
        return Score::tr("The file is not well-formed XML (line %1, column %2: %3).")
            .arg(line)
            .arg(column)
            .arg(parseError);
    if (!document.firstChildElement(XmlValue::partwiseTag).isNull())
        return QString();
    if (document.documentElement().tagName() == QLatin1String("score-timewise"))
        return Score::tr("The file is timewise MusicXML; only partwise MusicXML (\"score-partwise\") is read.");
    return notPartwise();
}

// Every id the document uses, so that a copy can be given one that is new.
void collectIds(const QDomElement &element, QSet<QString> *ids)
{
    if (element.hasAttribute(QStringLiteral("id")))
        ids->insert(element.attribute(QStringLiteral("id")));
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        collectIds(child, ids);
}

QString unusedId(const QString &base, const QSet<QString> &ids)
{
    QString id = base + QStringLiteral("-Dup");
    for (int n = 2; ids.contains(id); ++n)
        id = base + QStringLiteral("-Dup%1").arg(n);
    return id;
}

// The n-th child element of `parent` with `tag`; null when there are fewer.
QDomElement nthChild(const QDomElement &parent, const QString &tag, int n)
{
    if (n < 0)
        return QDomElement();
    QDomElement child = parent.firstChildElement(tag);
    for (int i = 0; i < n && !child.isNull(); ++i)
        child = child.nextSiblingElement(tag);
    return child;
}

// New names for the ids inside a copied score-part (its instruments), derived from the copy's
// own id: "P1-I1" of P1 becomes "P1-Dup-I1", so no id of the document occurs twice.
QHash<QString, QString> innerIdNames(const QDomElement &scorePart, const QString &base, const QString &id,
                                     QSet<QString> *ids)
{
    QSet<QString> inner;
    for (QDomElement child = scorePart.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        collectIds(child, &inner);
    QHash<QString, QString> renamed;
    for (const QString &old : std::as_const(inner)) {
        QString name = old.startsWith(base) ? id + old.mid(base.size()) : id + QLatin1Char('-') + old;
        while (ids->contains(name))
            name += QStringLiteral("-Dup");
        ids->insert(name);
        renamed.insert(old, name);
    }
    return renamed;
}

// Renames the ids below `element`, and the references to them ("instrument" of a note), alike.
void renameInnerIds(const QDomElement &element, const QHash<QString, QString> &renamed)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const auto found = renamed.constFind(child.attribute(QStringLiteral("id")));
        if (found != renamed.cend())
            child.setAttribute(QStringLiteral("id"), *found);
        renameInnerIds(child, renamed);
    }
}

void insertCopy(QDomElement &original, const QString &id, const QHash<QString, QString> &renamed)
{
    QDomElement copy = original.cloneNode(true).toElement();
    copy.setAttribute(QStringLiteral("id"), id);
    renameInnerIds(copy, renamed);
    original.parentNode().insertAfter(copy, original);
}

// Whether some note's written alteration lies between semitones.
bool holdsQuarterTones(const QList<Measure *> &measures)
{
    for (const Measure *measure : measures) {
        for (const MePart *mePart : measure->meParts) {
            for (const Voice *voice : mePart->voices) {
                if (!voice)
                    continue;
                for (const Note *note : voice->notes) {
                    if (note->writtenAlter != note->alter)
                        return true;
                }
            }
        }
    }
    return false;
}

} // namespace

QString scoreSizeRefusal(QIODevice *device)
{
    const qint64 start = device->pos();
    QXmlStreamReader reader(device);
    const QString refusal = sizeRefusal(documentExtent(reader));
    device->seek(start);
    return refusal;
}

QString Score::parseScoreXml(bool readEnv, bool strip)
{
    readError.clear();
    if (!setupDom(fileText))
        return QString();
    // The document holds the text now; a large score's second copy would stay for nothing.
    fileText.clear();
    if (strip) {
        QDomElement root = domDocument.firstChildElement(XmlValue::partwiseTag);
        deleteVorneElements(root);
    }
    const QString software = parseFirtChildren();
    createMeasures();
    // The measure readers' working state lives for this read only.
    ReadContext context(*this);
    parseMeasures(context);
    if (holdsQuarterTones(measures))
        appendLog(tr("The score holds quarter-tone alterations; the notations name the nearest semitone, the "
                     "score keeps them as written.") + QLatin1Char('\n'));
    if (readEnv)
        readKolvarineEnv();
    return software;
}

bool Score::setupDom(const QString &text)
{
    QXmlStreamReader reader(text);
    const QString tooLarge = sizeRefusal(documentExtent(reader));
    if (!tooLarge.isEmpty()) {
        readError = tooLarge;
        return false;
    }
    XmlDocumentRead read = readXmlDocument(text);
    const QString why = refusal(read.document, text, read.ok, read.error, read.line, read.column);
    if (!why.isEmpty()) {
        readError = why;
        return false;
    }
    domDocument = std::move(read.document);
    return true;
}

void clearModel(Score &score)
{
    score.forgetSceneItems();
    score.scene->clearItems();
    qDeleteAll(score.measures);
    score.measures.clear();
    score.measuresGen.clear();
    score.numMeasures = 0;
    qDeleteAll(score.parts);
    score.parts.clear();
    score.numParts = 0;
    qDeleteAll(score.credits);
    score.credits.clear();
}

QString Score::parseFirtChildren()
{
    const QDomElement root = domDocument.firstChildElement(XmlValue::partwiseTag);
    if (root.isNull()) {
        readError = notPartwise();
        return QString();
    }
    readError.clear();
    QString software = QStringLiteral("Unknow");
    clearModel(*this);
    partElements.clear();
    partListElement = QDomElement();

    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("vorne-property")) {
            parseProperty(child);
        } else if (tag == QLatin1String("identification")) {
            const QDomElement encoding = child.firstChildElement(QStringLiteral("encoding"));
            if (!encoding.isNull())
                software = encoding.firstChildElement(QStringLiteral("software")).text();
        } else if (tag == QLatin1String("defaults")) {
            parseDefaults(child);
        } else if (tag == QLatin1String("credit")) {
            parseCredit(child);
        } else if (tag == QLatin1String("part-list")) {
            partListElement = child;
            parsePartList(partListElement);
        } else if (tag == QLatin1String("part")) {
            partElements.append(child);
        } else if (tag == QLatin1String("vorne-page")) {
            parsePage(page, child);
        } else if (tag == QLatin1String("vorne-style")) {
            parseStyle(style, child);
        }
    }
    if (partElements.size() != numParts)
        appendLog(tr("The part list declares %1 parts, the document holds %2 part elements.")
                      .arg(numParts)
                      .arg(partElements.size()) + QLatin1Char('\n'));
    return software;
}

bool Score::deleteVorneElements(QDomNode &node)
{
    QList<QDomNode> found;
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement() && child.toElement().tagName().startsWith(QLatin1String("vorne-")))
            found.append(child);
        else
            deleteVorneElements(child);
    }
    for (QDomNode &child : found)
        node.removeChild(child);
    return true;
}

QString Score::duplicateScoreXmlPart(int index)
{
    const QDomElement root = domDocument.firstChildElement(XmlValue::partwiseTag);
    if (root.isNull()) {
        readError = notPartwise();
        return QString();
    }
    readError.clear();
    QDomElement scorePart =
        nthChild(root.firstChildElement(QStringLiteral("part-list")), QStringLiteral("score-part"), index);
    QDomElement part = nthChild(root, QStringLiteral("part"), index);

    // Both copies share one new id, so that the copied score-part and part still pair up.
    QString base = scorePart.attribute(QStringLiteral("id"));
    if (base.isEmpty())
        base = part.attribute(QStringLiteral("id"));
    if (base.isEmpty())
        base = QStringLiteral("P%1").arg(index + 1);
    QSet<QString> ids;
    collectIds(root, &ids);
    const QString id = unusedId(base, ids);
    ids.insert(id);
    const QHash<QString, QString> renamed = innerIdNames(scorePart, base, id, &ids);

    if (!scorePart.isNull())
        insertCopy(scorePart, id, renamed);
    if (!part.isNull())
        insertCopy(part, id, renamed);
    return xmlSaveText(domDocument);
}

bool Score::parseProperty(const QDomElement &element)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("creation-program")) {
            creationVersion = child.attribute(QStringLiteral("version"));
        } else if (child.tagName() == QLatin1String("last-update-date-time")) {
            lastUpdateDateTime = child.text();
            lastUpdateDate = lastUpdateDateTime.section(QStringLiteral(" - "), 0, 0);
        }
    }
    return true;
}

bool Score::parseDefaults(const QDomElement &element)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("word-font"))
            wordFontFamily = child.attribute(QStringLiteral("font-family"));
        else if (child.tagName() == QLatin1String("lyric-font"))
            lyricFontFamily = child.attribute(QStringLiteral("font-family"));
    }
    return true;
}

bool Score::parseCredit(const QDomElement &element)
{
    for (QDomElement words = element.firstChildElement(QStringLiteral("credit-words")); !words.isNull();
         words = words.nextSiblingElement(QStringLiteral("credit-words"))) {
        const QDomNode first = words.firstChild();
        QString text = first.isText() ? first.toCharacterData().data() : QString();
        bool fontFound = false;
        QFont font;
        text = trimFontInfo(text, &fontFound, &font);
        bool offsetFound = false;
        QPointF offset;
        text = trimOffsetInfo(text, &offsetFound, &offset);

        auto *credit = new Credit(domDocument, text);
        credit->element = words;
        credit->ownFont = fontFound;
        credit->font = fontFound ? font : style->userDefaultFont;
        if (offsetFound)
            credit->setOffsetRatio(offset.x(), offset.y());

        const QDomElement offsetElement = words.firstChildElement(QStringLiteral("vorne-offset"));
        if (!offsetElement.isNull()) {
            const QPointF stored = parseOffset(offsetElement);
            credit->setOffsetRatio(stored.x(), stored.y());
        }
        const QDomElement fontElement = words.firstChildElement(QStringLiteral("vorne-font"));
        if (!fontElement.isNull()) {
            credit->font = parseFont(fontElement);
            credit->ownFont = true;
        }
        const QDomElement rotationElement = words.firstChildElement(QStringLiteral("vorne-rotation"));
        const int rotation = XmlValue::rotation(rotationElement.attribute(QStringLiteral("rotation")));
        if (rotation >= 0)
            credit->rotation = Rotation(rotation);
        credits.append(credit);
    }
    return true;
}

bool Score::parsePartList(const QDomElement &element)
{
    // A later part list replaces an earlier one.
    qDeleteAll(parts);
    parts.clear();
    for (QDomElement child = element.firstChildElement(QStringLiteral("score-part")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("score-part"))) {
        auto *part = new Part(this);
        setPartDefault(part);
        parts.append(part);
        parseScorePart(part, child);
    }
    numParts = parts.size();
    return true;
}

QString Score::trimFontInfo(QString text, bool *found, QFont *font)
{
    if (found)
        *found = false;
    const int open = text.lastIndexOf(QLatin1Char('{'));
    if (!text.endsWith(QLatin1Char('}')) || open < 0)
        return text;
    const QString inner = text.mid(open + 1, text.size() - open - 2);
    if (!inner.startsWith(QLatin1String("f:")))
        return text;
    if (found)
        *found = true;
    if (font)
        XmlValue::applyFont(font, inner.mid(2));
    return text.left(open);
}

QString Score::trimOffsetInfo(QString text, bool *found, QPointF *offset)
{
    if (found)
        *found = false;
    const int open = text.lastIndexOf(QLatin1Char('{'));
    if (!text.endsWith(QLatin1Char('}')) || open < 0)
        return text;
    // Only two numbers in the braces make an offset; any other braced ending (a title's
    // "{draft}", a font suffix) is part of the text.
    const QStringList pieces = text.mid(open + 1, text.size() - open - 2).split(QLatin1Char(','));
    if (pieces.size() != 2)
        return text;
    bool okX = false;
    bool okY = false;
    const double x = pieces[0].toDouble(&okX);
    const double y = pieces[1].toDouble(&okY);
    if (!okX || !okY || !std::isfinite(x) || !std::isfinite(y))
        return text;
    if (found)
        *found = true;
    if (offset)
        *offset = QPointF(x, y);
    return text.left(open);
}

QPointF Score::parseOffset(const QDomElement &element)
{
    return QPointF(XmlValue::attributeNumber(element, "x"), XmlValue::attributeNumber(element, "y"));
}

QFont Score::parseFont(const QDomElement &element)
{
    QFont font;
    XmlValue::applyFont(&font, element.text());
    return font;
}
