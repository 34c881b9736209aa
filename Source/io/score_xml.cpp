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

// The largest score that is read: measures × parts, notes, parts, credits, the longest text,
// and what opening it costs. A score made of few elements is bounded by its measures and notes;
// any other by the memory its opening takes (the document, the model and the first layout),
// which is kept under 2 GB, within what a desktop machine has: a score of 11 000 measures × 3
// parts, or 900 × 40, with four or five notes a measure in every part, still opens.
constexpr qint64 maxMeasureCells = 60000;
constexpr qint64 maxNotes = 300000;
// A part is a row of every system and a credit a text of the first page: a score of a thousand
// of either is already far past any printed one.
constexpr qint64 maxParts = 1000;
constexpr qint64 maxCredits = 1000;
// The longest text (or attribute value) one element holds: a text is drawn as one item, which
// takes time and memory with every character.
constexpr qint64 maxTextLength = 100000;

// The memory of opening a score, in about kilobytes, as measured on long scores: an element
// costs one and as much again when it has attributes (the document keeps a table of its own
// for them), a note two more, a part's measure eight more, a measure of the score twelve more,
// a part ninety-six (its row of every system); the characters of a text past its first
// `freeCharacters`, which its element's cost covers, one for every `charactersPerCost` (the
// file's bytes, the text's copies and, for a drawn text, its layout, which also takes time:
// fifteen million characters of words are laid out in about five seconds).
constexpr qint64 elementCost = 1;
constexpr qint64 attributesCost = 1;
constexpr qint64 noteCost = 2;
constexpr qint64 measureCellCost = 8;
constexpr qint64 measureCost = 12;
constexpr qint64 partCost = 96;
constexpr qint64 freeCharacters = 32;
constexpr qint64 charactersPerCost = 8;
constexpr qint64 maxOpeningCost = 1900000;

// The program's own elements (its settings and the adjustments of a symbol) cost what any
// element costs, but what the program writes of them is paid for ahead, whether the file has it
// or not, and is free within that: a mark of a direction and a credit pay for their adjustments
// (a place, font, turn, size and visibility), a part for its settings, the score for its page,
// style and program record. So the save of a score that opens, with every direction and credit
// adjusted, opens again.
constexpr qint64 markAdjustmentsCost = 16;
constexpr qint64 partSettingsCost = 48;
constexpr qint64 scoreSettingsCost = 256;

// The marks of directions one part's measure holds at most: each mark a direction type holds
// (words, a wedge, a tempo mark, each dynamics mark), never the program's own adjustments of
// it. The marks of a measure keep clear of each other, which takes longer the more of them
// there are: a few dozen is a busy measure.
constexpr qint64 maxDirectionMarksInMeasure = 200;

bool isOwnElement(QStringView name)
{
    return name.startsWith(QLatin1String("vorne-"));
}

// What one streaming pass finds out about a document, up to its first syntax error or the
// first limit it passes, where it stops: the deepest nesting, the measures and the measures ×
// parts the model would hold, the parts, credits and notes, the elements and those with
// attributes, the characters and the longest text, the program's own elements, and the most
// marks of directions in one part's measure (and which measure that is). It stops at once, so
// that a file far past a limit costs no more than one just past it.
struct DocumentExtent
{
    int depth = 0;
    qint64 measures = 0;
    qint64 measureCells = 0;
    qint64 parts = 0;
    qint64 credits = 0;
    qint64 notes = 0;
    qint64 elements = 0;
    qint64 withAttributes = 0;
    qint64 characters = 0;
    qint64 longestText = 0;
    // What the program's own elements cost past what the marks paid for them ahead, and what
    // the marks paid.
    qint64 ownCost = 0;
    qint64 reservedCost = 0;
    qint64 directionMarksInMeasure = 0;
    // The part (from 1) and measure (its place in the part, from 1) of the most marks.
    qint64 crowdedPart = 0;
    qint64 crowdedMeasure = 0;

    qint64 openingCost() const
    {
        return elements * elementCost + withAttributes * attributesCost + notes * noteCost
            + measureCells * measureCellCost + measures * measureCost + parts * partCost
            + characters / charactersPerCost + ownCost + reservedCost;
    }

    bool pastLimit() const
    {
        return depth > maxNestingDepth || measureCells > maxMeasureCells || notes > maxNotes || parts > maxParts
            || credits > maxCredits || longestText > maxTextLength || openingCost() > maxOpeningCost
            || directionMarksInMeasure > maxDirectionMarksInMeasure;
    }
};

// The pass's place in the document: the depth, the part and measure, and the depths of the
// direction type, dynamics and own element being read (0 outside one).
struct ScanState
{
    int depth = 0;
    qint64 partElements = 0;
    qint64 scoreParts = 0;
    qint64 measuresInPart = 0;
    qint64 directionMarks = 0;
    int directionTypeDepth = 0;
    int dynamicsDepth = 0;
    int ownDepth = 0;
    // The direction, credit or part of the part list being read (its depth, 0 outside one) and
    // what it paid ahead for the program's own elements that is not yet spent; and what the
    // score paid for those outside any.
    int holderDepth = 0;
    qint64 prepaid = 0;
    qint64 scorePrepaid = 0;
    // The characters of the text being read, since the last tag.
    qint64 textRun = 0;
};

// Charges `cost` of the program's own elements: to what the direction, credit, part or score
// they stand in paid ahead, as far as that goes.
void chargeOwn(DocumentExtent &extent, ScanState &state, qint64 cost)
{
    qint64 &prepaid = state.holderDepth > 0 ? state.prepaid : state.scorePrepaid;
    const qint64 covered = std::min(cost, prepaid);
    prepaid -= covered;
    extent.ownCost += cost - covered;
}

// Counts the characters of a text or attribute value of `length`.
void countText(DocumentExtent &extent, ScanState &state, qint64 length)
{
    extent.longestText = std::max(extent.longestText, length);
    const qint64 counted = std::max<qint64>(0, length - freeCharacters);
    if (state.ownDepth > 0)
        chargeOwn(extent, state, counted / charactersPerCost);
    else
        extent.characters += counted;
}

// Pays `cost` ahead for the program's own elements of what is being read.
void prepay(DocumentExtent &extent, qint64 &into, qint64 cost)
{
    extent.reservedCost += cost;
    into += cost;
}

// Whether the element just started is a mark of a direction: a child of a direction type, or
// a mark of its dynamics, never one of the program's own.
bool isDirectionMark(const ScanState &state, QStringView name)
{
    if (state.directionTypeDepth == 0)
        return false;
    if (state.depth == state.directionTypeDepth + 1)
        return name != QLatin1String("dynamics");
    return state.dynamicsDepth > 0 && state.depth == state.dynamicsDepth + 1;
}

void startElement(DocumentExtent &extent, ScanState &state, const QXmlStreamReader &reader)
{
    extent.depth = std::max(extent.depth, ++state.depth);
    const QStringView name = reader.name();
    if (state.ownDepth > 0 || isOwnElement(name)) {
        if (state.ownDepth == 0)
            state.ownDepth = state.depth;
        chargeOwn(extent, state, elementCost + (reader.attributes().isEmpty() ? 0 : attributesCost));
        for (const QXmlStreamAttribute &attribute : reader.attributes())
            countText(extent, state, attribute.value().size());
        return;
    }
    ++extent.elements;
    extent.withAttributes += reader.attributes().isEmpty() ? 0 : 1;
    for (const QXmlStreamAttribute &attribute : reader.attributes())
        countText(extent, state, attribute.value().size());
    if (state.depth == 1) {
        prepay(extent, state.scorePrepaid, scoreSettingsCost);
    } else if (state.depth == 2 && name == QLatin1String("part")) {
        ++state.partElements;
        state.measuresInPart = 0;
    } else if (state.depth == 3 && name == QLatin1String("score-part")) {
        ++state.scoreParts;
        state.holderDepth = state.depth;
        state.prepaid = 0;
        prepay(extent, state.prepaid, partSettingsCost);
    } else if (state.depth == 3 && name == QLatin1String("measure")) {
        extent.measures = std::max(extent.measures, ++state.measuresInPart);
        state.directionMarks = 0;
    } else if (state.depth == 3 && name == QLatin1String("credit-words")) {
        ++extent.credits;
        prepay(extent, state.prepaid, markAdjustmentsCost);
    } else if (name == QLatin1String("note")) {
        ++extent.notes;
    } else if (isDirectionMark(state, name)) {
        prepay(extent, state.prepaid, markAdjustmentsCost);
        if (++state.directionMarks > extent.directionMarksInMeasure) {
            extent.directionMarksInMeasure = state.directionMarks;
            extent.crowdedPart = state.partElements;
            extent.crowdedMeasure = state.measuresInPart;
        }
    } else if (name == QLatin1String("direction-type")) {
        state.directionTypeDepth = state.depth;
    } else if (name == QLatin1String("direction") || (state.depth == 2 && name == QLatin1String("credit"))) {
        state.holderDepth = state.depth;
        state.prepaid = 0;
    }
    if (state.depth == state.directionTypeDepth + 1 && name == QLatin1String("dynamics"))
        state.dynamicsDepth = state.depth;
    // The model holds a part for each of the part list and each part element; every part gets
    // as many measures as the longest one: the cells so far only grow.
    extent.parts = std::max(state.partElements, state.scoreParts);
    extent.measureCells = state.partElements * extent.measures;
}

void endElement(ScanState &state)
{
    if (state.depth == state.ownDepth)
        state.ownDepth = 0;
    if (state.depth == state.holderDepth) {
        state.holderDepth = 0;
        state.prepaid = 0;
    }
    if (state.depth == state.dynamicsDepth)
        state.dynamicsDepth = 0;
    if (state.depth == state.directionTypeDepth)
        state.directionTypeDepth = 0;
    --state.depth;
}

// Reads the tokens the reader has, until its end, an error or a limit passed.
void scanTokens(QXmlStreamReader &reader, DocumentExtent &extent, ScanState &state)
{
    while (!reader.atEnd() && !extent.pastLimit()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement || token == QXmlStreamReader::EndElement) {
            state.textRun = 0;
            if (token == QXmlStreamReader::StartElement)
                startElement(extent, state, reader);
            else
                endElement(state);
        } else {
            // Text, comments and the like: what the document holds of them grows with their
            // length. A text cut by a comment or entity still counts as one.
            const qint64 length = reader.text().size();
            state.textRun += length;
            extent.longestText = std::max(extent.longestText, state.textRun);
            const qint64 counted = std::max<qint64>(0, std::min(length, state.textRun - freeCharacters));
            if (state.ownDepth > 0)
                chargeOwn(extent, state, counted / charactersPerCost);
            else
                extent.characters += counted;
        }
    }
}

DocumentExtent documentExtent(const QString &text)
{
    QXmlStreamReader reader(text);
    DocumentExtent extent;
    ScanState state;
    scanTokens(reader, extent, state);
    return extent;
}

// The bytes a device's document is given to the reader in at a time.
constexpr qint64 scanChunk = 1 << 16;

// The extent of the document on `device`, given to the reader a piece at a time. The reader
// holds a text whole before it tells of it, so the bytes between two tags are counted as they
// come: a character takes at most four, and a run of bytes without a tag four times as long as
// the longest text holds a text (or a tag) longer than any score's; it is refused before it is
// held in memory.
DocumentExtent documentExtent(QIODevice *device)
{
    QXmlStreamReader reader;
    DocumentExtent extent;
    ScanState state;
    // The bytes since the last tag's start.
    qint64 untagged = 0;
    while (!extent.pastLimit()) {
        scanTokens(reader, extent, state);
        if (reader.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            break;
        const QByteArray chunk = device->read(scanChunk);
        if (chunk.isEmpty())
            break;
        const qsizetype firstTag = chunk.indexOf('<');
        const qint64 run = untagged + (firstTag < 0 ? chunk.size() : firstTag);
        untagged = firstTag < 0 ? run : chunk.size() - chunk.lastIndexOf('<') - 1;
        extent.longestText = std::max(extent.longestText, run / 4);
        reader.addData(chunk);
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
    if (extent.parts > maxParts)
        return Score::tr("The score has more than %1 parts; at most %1 are read, so it is not opened. Split "
                         "it into smaller scores.")
            .arg(maxParts);
    if (extent.credits > maxCredits)
        return Score::tr("The score has more than %1 credits (texts of its pages such as the title); at most "
                         "%1 are read, so it is not opened.")
            .arg(maxCredits);
    if (extent.longestText > maxTextLength)
        return Score::tr("The file holds a text of more than %1 characters; no text of a score is that long, "
                         "so it is not opened.")
            .arg(maxTextLength);
    if (extent.openingCost() > maxOpeningCost)
        return Score::tr("The score is too large to open: its measures, notes, texts and other elements would "
                         "take more than about 2 GB of memory, so it is not opened. Split it into smaller scores.");
    if (extent.directionMarksInMeasure > maxDirectionMarksInMeasure)
        return Score::tr("Measure %2 of part %3 has more than %1 directions (words, dynamics marks, wedges and "
                         "the like, each mark counted once); at most %1 are read in one measure, so the score "
                         "is not opened.")
            .arg(maxDirectionMarksInMeasure)
            .arg(extent.crowdedMeasure)
            .arg(extent.crowdedPart);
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
    const QString refusal = sizeRefusal(documentExtent(device));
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
    const QString tooLarge = sizeRefusal(documentExtent(text));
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
