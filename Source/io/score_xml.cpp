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
// which is kept under 2 GB, within what a desktop machine has, and by the time it takes, kept
// under ten seconds. A file is weighed as it is, the program's own elements too (below). The
// measures and notes are bounded where the smallest of each (a rest) still opens.
constexpr qint64 maxMeasureCells = 48000;
constexpr qint64 maxNotes = 120000;
// A part is a row of every system and a credit a text of the first page: a score of a thousand
// of either is already far past any printed one. A score file may hold twice the parts, since
// the program's commands copy parts of a score it accepted.
constexpr qint64 maxParts = 1000;
constexpr qint64 maxOwnFileParts = 2 * maxParts;
constexpr qint64 maxCredits = 1000;
// The longest text (or attribute value) one element holds: a text is drawn as one item, which
// takes time and memory with every character.
constexpr qint64 maxTextLength = 100000;

// What opening a score takes for each kind of thing its file holds: the memory (bytes) and the
// processor time (nanoseconds) of the document, the model, the first layout and the scene
// together, as measured with the benchmark on real scores of every shape lengthened (22 parts,
// a song with lyrics, a chorale, a string quartet) and on the shapes a tool gone wrong writes
// (a hundred thousand fingerings or accents on a few notes, slurs piled on a note pair, a
// hundred verses, elements no reader knows with and without attributes, measures of a rest).
// An element is a node of the document; one with attributes also takes the document's table of
// them, each attribute a node of its own that takes time to file; a character of a text past
// its first `freeCharacters` (which its element covers) is held several times over and, drawn,
// laid out. A note, a part's measure, a measure of the score and a part are what the model and
// layout make of them past their elements; a notation mark (a slur, a fingering, an
// articulation …), a mark of a direction and a lyric are drawn, each as a few items that the
// layout keeps clear of the others; a rehearsal mark is looked for among the scene's items, which
// takes time with their count. The program's own elements weigh what any element does.
enum WeighedKind {
    WeighedElement,
    WeighedAttributes,
    WeighedAttribute,
    WeighedCharacter,
    WeighedNote,
    WeighedMeasureCell,
    WeighedMeasure,
    WeighedPart,
    WeighedNotationMark,
    WeighedDirectionMark,
    WeighedRehearsalMark,
    WeighedLyric,
    WeighedKinds
};

struct OpeningCost
{
    qint64 bytes;
    qint64 nanoseconds;
};

constexpr OpeningCost weights[WeighedKinds] = {
    {300, 2000},        // element
    {1450, 500},        // element with attributes
    {380, 1800},        // attribute
    {128, 400},         // character
    {2100, 38000},      // note
    {10300, 5000},      // part's measure
    {4400, 41000},      // measure of the score
    {102400, 1000000},  // part
    {1430, 9000},       // notation mark
    {1100, 60000},      // mark of a direction
    {1100, 16000000},   // rehearsal mark, kept inside the page's frame at a line's start
    {1950, 16300},      // lyric
};
constexpr qint64 freeCharacters = 32;

// What opening a score may take: 2 GB of memory and ten seconds, less the program's own (about
// 100 MB and a third of a second) and the weights' error on the shapes measured (up to a
// sixth of the memory, a seventh of the time). A score file may take all of it: its
// adjustments, the note names the program writes as lyrics and the parts its commands copy are
// the program's own work on a score it took, and the program says so where it makes or saves
// what it could not open again. A file from elsewhere gets a share of it, so that the program's
// work on it has room.
constexpr OpeningCost maxOpeningCost = {1750LL << 20, 8500000000LL};
constexpr qint64 importShare = 85;

// The marks of directions one part's measure holds at most: each mark a direction type holds
// (words, a wedge, a tempo mark, each dynamics mark). The marks of a measure keep clear of each
// other, which takes longer the more of them there are: a few dozen is a busy measure.
constexpr qint64 maxDirectionMarksInMeasure = 200;

// The lyrics one note holds and the lines of lyrics (the numbers and names that tell them
// apart) one part holds at most. Laying out a note's lyrics takes time with the square of its
// lines, and ordering a part's lines with the square of their count: a song holds a few verses.
constexpr qint64 maxLyricsOnNote = 100;
constexpr qint64 maxLyricLinesInPart = 100;

bool isOwnElement(QStringView name)
{
    return name.startsWith(QLatin1String("vorne-"));
}

// What one streaming pass finds out about a document, up to its first syntax error or the
// first limit it passes, where it stops: the deepest nesting, the measures and the measures ×
// parts the model would hold, the parts, credits and notes, how many of each weighed kind it
// holds, the longest text (and where it stands), the most marks of directions in one part's
// measure (and which measure that is), and the most lyrics on one note and lines of lyrics in
// one part (and where). It stops at once, so that a file far past a limit costs no more than
// one just past it.
struct DocumentExtent
{
    // The parts a file of its origin may hold, and the share (in percent) of what opening may
    // take that it may.
    qint64 partLimit = maxParts;
    qint64 costShare = importShare;
    int depth = 0;
    qint64 measures = 0;
    qint64 measureCells = 0;
    qint64 parts = 0;
    qint64 credits = 0;
    qint64 notes = 0;
    // Of the weighed kinds past those above: the elements, those with attributes, the
    // attributes, the characters, the notation marks, the marks of directions and the lyrics.
    qint64 counted[WeighedKinds] = {};
    qint64 longestText = 0;
    // The element the longest text stands in (as its text or an attribute's value), and its
    // measure (its place in the part, from 1) and part (from 1); 0 outside a measure.
    QString longTextElement;
    qint64 longTextMeasure = 0;
    qint64 longTextPart = 0;
    qint64 directionMarksInMeasure = 0;
    // The part (from 1) and measure (its place in the part, from 1) of the most marks.
    qint64 crowdedPart = 0;
    qint64 crowdedMeasure = 0;
    // The most lyrics on one note, and where that note stands; the most lines of lyrics in one
    // part, and which part that is.
    qint64 lyricsOnNote = 0;
    qint64 lyricPart = 0;
    qint64 lyricMeasure = 0;
    qint64 lyricLinesInPart = 0;
    qint64 lyricLinesPart = 0;

    OpeningCost openingCost() const
    {
        qint64 counts[WeighedKinds];
        std::copy(std::begin(counted), std::end(counted), std::begin(counts));
        counts[WeighedNote] = notes;
        counts[WeighedMeasureCell] = measureCells;
        counts[WeighedMeasure] = measures;
        counts[WeighedPart] = parts;
        OpeningCost cost {0, 0};
        for (int kind = 0; kind < WeighedKinds; ++kind) {
            cost.bytes += counts[kind] * weights[kind].bytes;
            cost.nanoseconds += counts[kind] * weights[kind].nanoseconds;
        }
        return cost;
    }
    bool pastMemory() const { return openingCost().bytes * 100 > maxOpeningCost.bytes * costShare; }
    bool pastTime() const { return openingCost().nanoseconds * 100 > maxOpeningCost.nanoseconds * costShare; }

    bool pastLimit() const
    {
        return depth > maxNestingDepth || measureCells > maxMeasureCells || notes > maxNotes || parts > partLimit
            || credits > maxCredits || longestText > maxTextLength || pastMemory() || pastTime()
            || directionMarksInMeasure > maxDirectionMarksInMeasure || lyricsOnNote > maxLyricsOnNote
            || lyricLinesInPart > maxLyricLinesInPart;
    }
};

// The pass's place in the document: the depth, the part and measure, and the depths of the
// direction type, dynamics, notations, group of notation marks (articulations, ornaments,
// technical) and own element being read (0 outside one).
struct ScanState
{
    int depth = 0;
    // The element being read, and whether it is in a measure.
    QString element;
    bool inMeasure = false;
    qint64 partElements = 0;
    qint64 scoreParts = 0;
    qint64 measuresInPart = 0;
    qint64 directionMarks = 0;
    // The depth of the note being read (0 outside one), the lyrics it holds so far, and the
    // lines of lyrics of the part: each a number and a name.
    int noteDepth = 0;
    qint64 noteLyrics = 0;
    QSet<QString> lyricLines;
    int directionTypeDepth = 0;
    int dynamicsDepth = 0;
    int notationsDepth = 0;
    int markGroupDepth = 0;
    int ownDepth = 0;
    // The characters of the text being read, since the last tag.
    qint64 textRun = 0;
};

// Notes a text of `length` in the element being read, and where the longest stands.
void noteTextLength(DocumentExtent &extent, const ScanState &state, qint64 length)
{
    if (length <= extent.longestText)
        return;
    extent.longestText = length;
    extent.longTextElement = state.element;
    extent.longTextMeasure = state.inMeasure ? state.measuresInPart : 0;
    extent.longTextPart = state.inMeasure ? state.partElements : 0;
}

// Counts the characters of a text or attribute value of `length`.
void countText(DocumentExtent &extent, const ScanState &state, qint64 length)
{
    noteTextLength(extent, state, length);
    extent.counted[WeighedCharacter] += std::max<qint64>(0, length - freeCharacters);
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

bool isMarkGroup(QStringView name)
{
    return name == QLatin1String("articulations") || name == QLatin1String("ornaments")
        || name == QLatin1String("technical");
}

// Whether the element just started is a drawn mark of a note's notations: a child of its
// notations other than a group of marks, or a mark of such a group.
bool isNotationMark(const ScanState &state, QStringView name)
{
    if (state.notationsDepth > 0 && state.depth == state.notationsDepth + 1)
        return !isMarkGroup(name);
    return state.markGroupDepth > 0 && state.depth == state.markGroupDepth + 1;
}

// Notes the depth of a notations element, of a group of its marks and of a direction type and
// its dynamics, as each starts.
void enterGroup(ScanState &state, QStringView name)
{
    if (name == QLatin1String("notations")) {
        state.notationsDepth = state.depth;
    } else if (state.notationsDepth > 0 && state.depth == state.notationsDepth + 1 && isMarkGroup(name)) {
        state.markGroupDepth = state.depth;
    } else if (name == QLatin1String("direction-type")) {
        state.directionTypeDepth = state.depth;
    } else if (state.depth == state.directionTypeDepth + 1 && name == QLatin1String("dynamics")) {
        state.dynamicsDepth = state.depth;
    }
}

// Counts a note as it starts, and a lyric of it: on the note and among the lines of the part.
void countLyrics(DocumentExtent &extent, ScanState &state, QStringView name, const QXmlStreamAttributes &attributes)
{
    if (name == QLatin1String("note")) {
        state.noteDepth = state.depth;
        state.noteLyrics = 0;
        return;
    }
    if (name != QLatin1String("lyric") || state.noteDepth == 0 || state.depth != state.noteDepth + 1)
        return;
    if (++state.noteLyrics > extent.lyricsOnNote) {
        extent.lyricsOnNote = state.noteLyrics;
        extent.lyricPart = state.partElements;
        extent.lyricMeasure = state.measuresInPart;
    }
    state.lyricLines.insert(attributes.value(QLatin1String("number")).toString() + QChar(0x1f)
                            + attributes.value(QLatin1String("name")).toString());
    if (state.lyricLines.size() > extent.lyricLinesInPart) {
        extent.lyricLinesInPart = state.lyricLines.size();
        extent.lyricLinesPart = state.partElements;
    }
}

// Counts an element and its attributes and their values.
void countElement(DocumentExtent &extent, const ScanState &state, const QXmlStreamAttributes &attributes)
{
    ++extent.counted[WeighedElement];
    extent.counted[WeighedAttributes] += attributes.isEmpty() ? 0 : 1;
    extent.counted[WeighedAttribute] += attributes.size();
    for (const QXmlStreamAttribute &attribute : attributes)
        countText(extent, state, attribute.value().size());
}

// Counts a measure, a part, a part of the list or a credit as it starts.
void startStructure(DocumentExtent &extent, ScanState &state, QStringView name)
{
    if (state.depth == 2 && name == QLatin1String("part")) {
        ++state.partElements;
        state.measuresInPart = 0;
        state.lyricLines.clear();
    } else if (state.depth == 3 && name == QLatin1String("score-part")) {
        ++state.scoreParts;
    } else if (state.depth == 3 && name == QLatin1String("measure")) {
        extent.measures = std::max(extent.measures, ++state.measuresInPart);
        state.directionMarks = 0;
        state.inMeasure = true;
    } else if (state.depth == 3 && name == QLatin1String("credit-words")) {
        ++extent.credits;
    }
}

// Counts the drawn marks the element just started is: a notation mark, a mark of a direction
// (and the most of them in one part's measure) or a lyric.
void countMarks(DocumentExtent &extent, ScanState &state, QStringView name)
{
    if (isNotationMark(state, name))
        ++extent.counted[WeighedNotationMark];
    if (name == QLatin1String("lyric"))
        ++extent.counted[WeighedLyric];
    if (!isDirectionMark(state, name))
        return;
    ++extent.counted[name == QLatin1String("rehearsal") ? WeighedRehearsalMark : WeighedDirectionMark];
    if (++state.directionMarks > extent.directionMarksInMeasure) {
        extent.directionMarksInMeasure = state.directionMarks;
        extent.crowdedPart = state.partElements;
        extent.crowdedMeasure = state.measuresInPart;
    }
}

void startElement(DocumentExtent &extent, ScanState &state, const QXmlStreamReader &reader)
{
    extent.depth = std::max(extent.depth, ++state.depth);
    const QStringView name = reader.name();
    state.element = name.toString();
    const QXmlStreamAttributes attributes = reader.attributes();
    countElement(extent, state, attributes);
    // The program's own elements (its settings and adjustments) are never notes, parts or marks.
    if (state.ownDepth > 0 || isOwnElement(name)) {
        if (state.ownDepth == 0)
            state.ownDepth = state.depth;
        return;
    }
    startStructure(extent, state, name);
    if (name == QLatin1String("note"))
        ++extent.notes;
    countLyrics(extent, state, name, attributes);
    countMarks(extent, state, name);
    enterGroup(state, name);
    // The model holds a part for each of the part list and each part element; every part gets
    // as many measures as the longest one: the cells so far only grow.
    extent.parts = std::max(state.partElements, state.scoreParts);
    extent.measureCells = state.partElements * extent.measures;
}

void endElement(ScanState &state)
{
    if (state.depth == state.ownDepth)
        state.ownDepth = 0;
    // Only a part's measures stand three deep in a part.
    if (state.depth == 3)
        state.inMeasure = false;
    for (int *group : {&state.dynamicsDepth, &state.directionTypeDepth, &state.markGroupDepth, &state.notationsDepth,
                       &state.noteDepth}) {
        if (state.depth == *group)
            *group = 0;
    }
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
            noteTextLength(extent, state, state.textRun);
            extent.counted[WeighedCharacter] += std::max<qint64>(0, std::min(length, state.textRun - freeCharacters));
        }
    }
}

// The extent and scan state a pass over a text of `origin` starts from.
std::pair<DocumentExtent, ScanState> startOfScan(ScoreTextOrigin origin)
{
    std::pair<DocumentExtent, ScanState> start;
    const bool ownFile = origin != ScoreTextOrigin::Import;
    start.first.partLimit = ownFile ? maxOwnFileParts : maxParts;
    start.first.costShare = ownFile ? 100 : importShare;
    return start;
}

DocumentExtent documentExtent(const QString &text, ScoreTextOrigin origin)
{
    QXmlStreamReader reader(text);
    auto [extent, state] = startOfScan(origin);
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
DocumentExtent documentExtent(QIODevice *device, ScoreTextOrigin origin)
{
    QXmlStreamReader reader;
    auto [extent, state] = startOfScan(origin);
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
        noteTextLength(extent, state, run / 4);
        reader.addData(chunk);
    }
    return extent;
}

// Where the longest text of a document stands, for its refusal.
QString longTextPlace(const DocumentExtent &extent)
{
    if (extent.longTextMeasure > 0)
        return Score::tr("in <%1> of measure %2 of part %3")
            .arg(extent.longTextElement)
            .arg(extent.longTextMeasure)
            .arg(extent.longTextPart);
    return Score::tr("in <%1>").arg(extent.longTextElement);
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
        return Score::tr("The score has more than %1 measures across all its parts, more than a score may have "
                         "to be opened, so it is not opened. Split it into smaller scores.")
            .arg(maxMeasureCells);
    if (extent.notes > maxNotes)
        return Score::tr("The score has more than %1 notes, more than a score may have to be opened, so it is "
                         "not opened. Split it into smaller scores.")
            .arg(maxNotes);
    if (extent.parts > extent.partLimit)
        return Score::tr("The score has more than %1 parts, more than a score may have to be opened, so it is "
                         "not opened. Split it into smaller scores.")
            .arg(extent.partLimit);
    if (extent.credits > maxCredits)
        return Score::tr("The score has more than %1 credits (texts of its pages such as the title), more than "
                         "a score may have to be opened, so it is not opened.")
            .arg(maxCredits);
    if (extent.longestText > maxTextLength)
        return Score::tr("The file holds a text of more than %1 characters %2; no text of a score is that long, "
                         "so it is not opened.")
            .arg(maxTextLength)
            .arg(longTextPlace(extent));
    if (extent.pastMemory())
        return Score::tr("The score is too large to open: its measures, notes, texts and other elements would "
                         "take more than about 2 GB of memory, so it is not opened. Split it into smaller scores.");
    if (extent.pastTime())
        return Score::tr("The score is too large to open: its measures, notes, texts and other elements would "
                         "take more than about ten seconds to open, so it is not opened. Split it into smaller "
                         "scores.");
    if (extent.directionMarksInMeasure > maxDirectionMarksInMeasure)
        return Score::tr("Measure %2 of part %3 has more than %1 directions (words, dynamics marks, wedges and "
                         "the like, each mark counted once), more than a measure may have, so the score is not "
                         "opened.")
            .arg(maxDirectionMarksInMeasure)
            .arg(extent.crowdedMeasure)
            .arg(extent.crowdedPart);
    if (extent.lyricsOnNote > maxLyricsOnNote)
        return Score::tr("A note in measure %2 of part %3 has more than %1 lyrics, more than a note may have, so "
                         "the score is not opened.")
            .arg(maxLyricsOnNote)
            .arg(extent.lyricMeasure)
            .arg(extent.lyricPart);
    if (extent.lyricLinesInPart > maxLyricLinesInPart)
        return Score::tr("Part %2 has more than %1 lines of lyrics (lyrics of different numbers or names), more "
                         "than a part may have, so the score is not opened.")
            .arg(maxLyricLinesInPart)
            .arg(extent.lyricLinesPart);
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

QString scoreSizeRefusal(QIODevice *device, ScoreTextOrigin origin)
{
    const qint64 start = device->pos();
    const QString refusal = sizeRefusal(documentExtent(device, origin));
    device->seek(start);
    return refusal;
}

QString scoreTextSizeRefusal(const QString &text, ScoreTextOrigin origin)
{
    return sizeRefusal(documentExtent(text, origin));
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
    const QString tooLarge = sizeRefusal(documentExtent(text, textOrigin));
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
        // A CDATA section is text too, though no character data to QDom.
        QString text = first.isText() ? first.nodeValue() : QString();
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
