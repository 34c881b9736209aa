#include "collisions.h"
#include "layout/flow.h"
#include "model/page.h"
#include "model/part.h"
#include "scene/itemtags.h"
#include "scene/mytextitem.h"
#include "scene/scene.h"
#include "sweepsupport.h"
#include "testsupport.h"

#include <QFileInfo>
#include <QTest>

#include <algorithm>
#include <limits>

// Every suite file regenerated in staff notation, a shakuhachi and a koto style, in both writing
// directions, lyrics shown: the overlaps of one part's lyrics, notes and direction texts with
// another part's row, and of lyrics with each other, are counted.
class TstCollisionSweep : public QObject
{
    Q_OBJECT

private slots:
    void songRowsHoldTheirSymbols_data();
    void songRowsHoldTheirSymbols();
    void syllablesKeepApart_data();
    void syllablesKeepApart();
    void lyricsClearOfRhythmLines_data();
    void lyricsClearOfRhythmLines();
    void lyricsKeepOffRowEdge_data();
    void lyricsKeepOffRowEdge();
    void syllableLinesJoinTheirOwn_data();
    void syllableLinesJoinTheirOwn();
    void linesOfVoicesInOrder_data();
    void linesOfVoicesInOrder();
    void directionsClearOfNotes_data();
    void directionsClearOfNotes();
    void directionsApartInsideFrame_data();
    void directionsApartInsideFrame();
    void namesInsidePaper_data();
    void namesInsidePaper();
    void nothingOverlaps_data();
    void nothingOverlaps();
    void marksAndWordsOfOwnPart_data();
    void marksAndWordsOfOwnPart();
    void wordsSpeltAsWritten_data();
    void wordsSpeltAsWritten();
    void markOnLyricSeen_data();
    void markOnLyricSeen();
    void dashesOnNoteSeen_data();
    void dashesOnNoteSeen();
    void suiteMarksAndWords_data();
    void suiteMarksAndWords();
    void staffNotesClear_data();
    void staffNotesClear();
    void deepSystemsClear_data();
    void deepSystemsClear();
    void deepSystemsReadable_data();
    void deepSystemsReadable();
    void directionsInOwnRow_data();
    void directionsInOwnRow();
    void cleanupTestCase();

private:
    QMap<QString, int> totals;
    // The suite's files the sweep of the music on the page ran.
    int suiteRows = 0;
};

namespace {

// The fault a sweep records for a file it could not read.
collisions::Faults unreadable()
{
    collisions::Faults faults;
    faults.add(collisions::Fault::Unreadable, QStringLiteral("unreadable"));
    return faults;
}

// The faults the sweeps below still find on one of their rows, by row and kind, and how many: a
// fault found more or fewer times, or of another kind, fails its row. None is open.
const QList<collisions::OpenFault> &openFaults()
{
    static const QList<collisions::OpenFault> faults {};
    return faults;
}

// What the current row finds beyond what the table of open faults lists for it, one a line.
QStringList beyondOpen(const collisions::Faults &found)
{
    return collisions::beyondOpenFaultsOfRow(openFaults(), found);
}

// The overlaps of a score read from `path`, every part in `style`, lyrics shown.
collisions::Faults overlapsOf(const QString &path, bool horizontal, NotationStyle style)
{
    const std::unique_ptr<Score> score = sweep::generated(path, horizontal, style);
    if (!score)
        return unreadable();
    return collisions::findOverlaps(*score);
}

// A row for each fixture in staff and Tozan notation, both writing directions.
void addFixtureRows(std::initializer_list<const char *> files)
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    for (const char *file : files) {
        for (const bool horizontal : {true, false}) {
            for (const NotationStyle style : {StaffNotation, TozanTrad})
                QTest::addRow("%s %s %d", file, horizontal ? "horizontal" : "vertical", int(style))
                    << QString::fromLatin1(file) << horizontal << int(style);
        }
    }
}

void addStyleRows()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    for (const bool horizontal : {true, false}) {
        for (const NotationStyle style : {StaffNotation, TozanTrad, KotoIkuta})
            QTest::addRow("%s %d", horizontal ? "horizontal" : "vertical", int(style)) << horizontal << int(style);
    }
}

// What `faultsOf` finds in the file at `path` in staff, Tozan and Koto notation, both writing
// directions, each fault led by the direction and style it was found in.
collisions::Faults inEveryStyle(const QString &path, collisions::Faults (*faultsOf)(const QString &, bool, NotationStyle))
{
    collisions::Faults found;
    for (const bool horizontal : {true, false}) {
        for (const NotationStyle style : {StaffNotation, TozanTrad, KotoIkuta}) {
            const QString where = QStringLiteral("%1 %2: ").arg(horizontal ? "horizontal" : "vertical").arg(style);
            const collisions::Faults faults = faultsOf(path, horizontal, style);
            for (int i = 0; i < faults.size(); ++i)
                found.add(faults.kinds[i], where + faults[i]);
        }
    }
    return found;
}

// Every page check over one generated score; a check that examined fewer items than its floor
// for the pages drawn is a fault too.
collisions::Faults everyPageCheck(const Score &score)
{
    return collisions::runChecks(score, collisions::everyPageCheck());
}

// The items each check of the suite's pages examined, and the pages drawn, over every row run.
QMap<QString, int> suiteExamined;
int suitePages = 0;

// The faults of the music on the pages of a score read from `path`, every part in `style`,
// lyrics shown: overlaps between parts and of lyrics, bar lines and wedges through marks,
// marks over marks, marks printed twice, tempo marks off their measure, the lines bounding a
// line of measures through marks.
collisions::Faults musicFaultsOf(const QString &path, bool horizontal, NotationStyle style)
{
    const std::unique_ptr<Score> score = sweep::generated(path, horizontal, style);
    if (!score)
        return unreadable();
    suitePages += collisions::pagesDrawn(*score);
    return collisions::runChecks(*score, collisions::musicChecks(), &suiteExamined);
}

// One line per word, dynamic or tempo mark that lies over the row of another part of a measure
// beside its own (the next measure's, the next line's), which the checks by measure leave to
// the measure's own rows.
QStringList directionsOverRowsBeside(const Score &score)
{
    const double slack = 0.5 * score.page->pixelPerMillimeter;
    QStringList found;
    for (const collisions::Placed &text : collisions::placedSymbols(score)) {
        const Measure *own = score.measures.value(text.measure);
        if (!text.text || !own)
            continue;
        for (const Measure *measure : score.measuresGen) {
            for (int p = 0; measure != own && p < measure->meParts.size(); ++p) {
                const bool ownRow = p == text.part && measure->lineNumber == own->lineNumber;
                if (!ownRow && collisions::overlaps(text.box, collisions::partRow(score, *measure, p), slack))
                    found.append(QStringLiteral("direction of part %1 in measure %2 over part %3 of line %4")
                                     .arg(text.part).arg(text.measure + 1).arg(p).arg(measure->lineNumber + 1));
            }
        }
    }
    found.removeDuplicates();
    return found;
}

// One line per word, dynamic or tempo mark that lies over an octave mark of its own part.
QStringList directionsOverOctaveMarks(const Score &score)
{
    const double slack = 0.25 * score.page->pixelPerMillimeter;
    QList<const QGraphicsItem *> marks;
    QList<const QGraphicsItem *> texts;
    for (const QGraphicsItem *item : score.scene->items()) {
        const int kind = itemTag(item, KeyItemType).isValid() ? itemTag(item, KeyItemType).toInt() : -1;
        const Direction *direction = kind == ItemDirection ? score.directionAt(symbolRefOf(item)) : nullptr;
        if (!item->isVisible())
            continue;
        if (kind == ItemOctaveInstruction)
            marks.append(item);
        else if (direction
                 && (direction->directionType == DirectionWords || direction->directionType == DirectionDynamics
                     || direction->directionType == DirectionMetronome))
            texts.append(item);
    }
    QStringList found;
    for (const QGraphicsItem *text : std::as_const(texts)) {
        for (const QGraphicsItem *mark : std::as_const(marks)) {
            if (itemTag(mark, KeyPart) == itemTag(text, KeyPart)
                && collisions::overlaps(collisions::inkBox(*text), mark->sceneBoundingRect(), slack))
                found.append(QStringLiteral("direction of part %1 in measure %2 over an octave mark of measure %3")
                                 .arg(itemTag(text, KeyPart).toInt())
                                 .arg(itemTag(text, KeyMeasure).toInt() + 1)
                                 .arg(itemTag(mark, KeyMeasure).toInt() + 1));
        }
    }
    return found;
}

} // namespace

// A song of three verses over a piano whose chords reach above and below its staves: every
// part's row holds its lyric lines and glyphs.
void TstCollisionSweep::songRowsHoldTheirSymbols_data()
{
    addStyleRows();
}

void TstCollisionSweep::songRowsHoldTheirSymbols()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    ScriptedPrompter prompter;
    const QStringList found = overlapsOf(testDataPath(QStringLiteral("lied-verses.xml")), horizontal, NotationStyle(style));
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1String("; "))));
}

// Long words on short notes, three verses of Latin words and of kana: each note makes room for
// its syllables, so that no syllable reaches the next one of its line. Two voices of one staff
// singing at the same times, lines told apart by name only, two syllables of one number on a
// note: each stands on a line of its own.
void TstCollisionSweep::syllablesKeepApart_data()
{
    addStyleRows();
}

void TstCollisionSweep::syllablesKeepApart()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    ScriptedPrompter prompter;
    for (const char *name : {"lyrics-crowded.xml", "lied-verses.xml", "lyrics-voices.xml"}) {
        const QStringList found =
            overlapsOf(testDataPath(QLatin1String(name)), horizontal, NotationStyle(style))
                .select({collisions::Fault::LyricOverLyricAlongLine, collisions::Fault::LyricOverLyricOfOtherLine});
        QVERIFY2(found.isEmpty(), qPrintable(name + QStringLiteral(": ") + found.join(QLatin1String("; "))));
    }
}

void TstCollisionSweep::lyricsClearOfRhythmLines_data()
{
    addStyleRows();
}

// Chords, sixteenths and several verses: a part's lyric lines begin beyond the rhythm lines
// beside its notes, which never cross a syllable.
void TstCollisionSweep::lyricsClearOfRhythmLines()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    ScriptedPrompter prompter;
    for (const char *name : {"lyrics-crowded.xml", "lied-verses.xml", "lyrics-voices.xml"}) {
        const QStringList found = overlapsOf(testDataPath(QLatin1String(name)), horizontal, NotationStyle(style))
                                      .select({collisions::Fault::LyricOverRhythmLine});
        QVERIFY2(found.isEmpty(), qPrintable(name + QStringLiteral(": ") + found.join(QLatin1String("; "))));
    }
}

void TstCollisionSweep::lyricsKeepOffRowEdge_data()
{
    addStyleRows();
}

// Three verses over a piano: the last lyric line keeps a quarter of a line's height from the
// edge of its part's row, where the frame or the next part's rhythm lines stand, so that
// neither runs along the descenders.
void TstCollisionSweep::lyricsKeepOffRowEdge()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = sweep::generated(testDataPath(QStringLiteral("lied-verses.xml")), horizontal,
                                                   NotationStyle(style));
    QVERIFY(score);
    const Flow flow = score->page->flow();
    const auto acrossSpan = [&flow](const QRectF &box) {
        const double first = flow.firstPartEdge(box);
        const double last = flow.lastPartEdge(box);
        return std::pair {std::min(first, last), std::max(first, last)};
    };
    int checked = 0;
    for (const collisions::Placed &lyric : collisions::placedSymbols(*score)) {
        if (lyric.kind != ItemLyric)
            continue;
        const Measure *measure = score->measures.value(lyric.measure);
        QVERIFY(measure);
        const double margin = 0.2 * QFontMetrics(score->parts[lyric.part]->lyricsFont).height();
        const QRectF row = collisions::partRow(*score, *measure, lyric.part);
        const auto [rowLow, rowHigh] = acrossSpan(row);
        const auto [low, high] = acrossSpan(lyric.box);
        QVERIFY2(low - rowLow >= margin && rowHigh - high >= margin,
                 qPrintable(QStringLiteral("measure %1: lyric %2..%3, row %4..%5")
                                .arg(lyric.measure + 1).arg(low).arg(high).arg(rowLow).arg(rowHigh)));
        ++checked;
    }
    QCOMPARE(checked, 24);
}

void TstCollisionSweep::syllableLinesJoinTheirOwn_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("turned");
    QTest::addColumn<int>("style");
    for (const auto &[horizontal, turned] : {std::pair {true, false}, {false, false}, {false, true}}) {
        for (const NotationStyle style : {StaffNotation, TozanTrad, KotoIkuta})
            QTest::addRow("%s %d", horizontal ? "horizontal" : turned ? "vertical turned" : "vertical", int(style))
                << horizontal << turned << int(style);
    }
}

// Words of the first voice, of a named line over the same notes and of the second voice, in
// Latin letters and in kana (upright in vertical columns unless turned), and syllables held
// over the notes after them: each hyphen, or each held line, joins two syllables one after the
// other on their own line and crosses no other lyric.
void TstCollisionSweep::syllableLinesJoinTheirOwn()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, turned);
    QFETCH(int, style);
    ScriptedPrompter prompter;
    for (const bool held : {false, true}) {
        std::unique_ptr<Score> score = sweep::readFile(testDataPath(QStringLiteral("lyrics-voices.xml")));
        QVERIFY(score);
        score->parts[0]->notationstyle = NotationStyle(style);
        score->parts[0]->lyricsOutput = true;
        score->page->scoreHorizontalQ = horizontal;
        score->page->rotateLyrics = turned;
        score->style->lyricsLine = held;
        QVERIFY(score->generateScore());
        const collisions::SyllableLineCheck check = collisions::checkSyllableLines(*score, held);
        QVERIFY2(check.faults.isEmpty(), qPrintable(check.faults.join(QLatin1String("; "))));
        // Hy-phen, at-ed, Sing-ing, Dou-ble and a kana word at least; held, every syllable
        // with room after it.
        QVERIFY2(check.joined >= (held ? 20 : 5), qPrintable(QString::number(check.joined)));
    }
}

void TstCollisionSweep::linesOfVoicesInOrder_data()
{
    addStyleRows();
}

// A staff's lines stand outward in the order a singer reads them: the first voice's verses by
// their numbers, then the second voice's, then a third voice's where the part has no staves;
// a verse numbered in other words comes after the counted ones.
void TstCollisionSweep::linesOfVoicesInOrder()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    ScriptedPrompter prompter;
    std::unique_ptr<Score> score = sweep::readFile(testDataPath(QStringLiteral("lyrics-voices.xml")));
    QVERIFY(score);
    score->parts[0]->notationstyle = NotationStyle(style);
    score->parts[0]->lyricsOutput = true;
    score->page->scoreHorizontalQ = horizontal;
    QVERIFY(score->generateScore());
    const Flow flow = score->page->flow();
    // How far out each syllable stands, by its text.
    QMap<QString, double> out;
    for (const QGraphicsItem *item : score->scene->items()) {
        const auto *text = dynamic_cast<const MyTextItem *>(item);
        if (text && itemTag(item, KeyItemType).toInt() == ItemLyric)
            out[text->text.simplified().remove(QLatin1Char(' '))] = flow.acrossSign() * flow.across(item->sceneBoundingRect().center());
    }
    for (const QString &k : {QStringLiteral("0"), QStringLiteral("3")}) {
        QVERIFY2(out.contains(QStringLiteral("Upper") + k) && out.contains(QStringLiteral("Bass") + k), qPrintable(QStringList(out.keys()).join(u' ')));
        QVERIFY(out[QStringLiteral("Upper") + k] < out[QStringLiteral("Second") + k]);
        QVERIFY(out[QStringLiteral("Second") + k] < out[QStringLiteral("Lower") + k]);
        // Without staves the third voice's line follows the second's.
        if (style != StaffNotation)
            QVERIFY(out[QStringLiteral("Bass") + k] > out[QStringLiteral("Lower") + k]);
    }
    // A number written in other words than a count follows the counted verses.
    QVERIFY(out.value(QStringLiteral("Plain2")) < out.value(QStringLiteral("Odd")));
    QVERIFY(out.value(QStringLiteral("Plain")) < out.value(QStringLiteral("Plain2")));
}

// Words, dynamics and tempo marks that would stand over their part's notes move outward until
// clear, in every style and both writing directions.
void TstCollisionSweep::directionsClearOfNotes_data()
{
    addStyleRows();
}

void TstCollisionSweep::directionsClearOfNotes()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    ScriptedPrompter prompter;
    for (const char *name : {"directions.xml", "directions-crowded.xml"}) {
        const QStringList found = overlapsOf(testDataPath(QLatin1String(name)), horizontal, NotationStyle(style))
                                      .select({collisions::Fault::DirectionOverOwnNote});
        QVERIFY2(found.isEmpty(), qPrintable(name + QStringLiteral(": ") + found.join(QLatin1String("; "))));
    }
}

void TstCollisionSweep::directionsApartInsideFrame_data()
{
    addStyleRows();
}

// Words, dynamics and tempo marks of one measure and part keep a gap between them, and stay
// inside the page's frame, clear of its line, where they stood out of it or were pushed out by
// what they cleared; only words that find no room in their measure stay outside (the crowded
// fixture's long words over high notes at the top of the page).
void TstCollisionSweep::directionsApartInsideFrame()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    ScriptedPrompter prompter;
    for (const auto &[name, roomy] : {std::pair("directions.xml", true), std::pair("directions-crowded.xml", false)}) {
        std::unique_ptr<Score> score = sweep::readFile(testDataPath(QLatin1String(name)));
        QVERIFY(score);
        for (Part *part : std::as_const(score->parts))
            part->notationstyle = NotationStyle(style);
        score->page->scoreHorizontalQ = horizontal;
        QVERIFY(score->generateScore());
        QCOMPARE(score->page->nPages, 1);
        const double k = score->page->pixelPerMillimeter;
        const QRectF frame(score->page->pageArea.translated(score->page->pageOrigin).topLeft() * k,
                           score->page->pageArea.size() * k);
        const double inset = 0.25 * k;
        const double gap = 0.5 * k;
        QList<collisions::Placed> texts = collisions::placedSymbols(*score);
        texts.erase(std::remove_if(texts.begin(), texts.end(), [](const collisions::Placed &p) { return !p.text; }),
                    texts.end());
        QVERIFY(texts.size() >= 3);
        for (int i = 0; i < texts.size(); ++i) {
            const QRectF &box = texts[i].box;
            QVERIFY2(!roomy || frame.adjusted(inset, inset, -inset, -inset).contains(box),
                     qPrintable(QStringLiteral("%1: direction of measure %2 out of the frame").arg(name).arg(texts[i].measure + 1)));
            for (int j = i + 1; j < texts.size(); ++j) {
                if (texts[j].part == texts[i].part && texts[j].measure == texts[i].measure)
                    QVERIFY2(!box.adjusted(-gap, -gap, gap, gap).intersects(texts[j].box),
                             qPrintable(QStringLiteral("%1: directions of measure %2 touch").arg(name).arg(texts[i].measure + 1)));
            }
        }
    }
}

void TstCollisionSweep::namesInsidePaper_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("abbreviation");
    for (const bool horizontal : {true, false}) {
        for (const char *abbreviation : {"Vl.", "Violoncello e contrabbasso", ".Koto"})
            QTest::addRow("%s %s", horizontal ? "horizontal" : "vertical", abbreviation) << horizontal << abbreviation;
    }
}

// Part abbreviations before the first line never run past the paper's edge: the line begins
// further in where the margin is too narrow for them.
void TstCollisionSweep::namesInsidePaper()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, abbreviation);
    ScriptedPrompter prompter;
    const QString path = testDataPath(QStringLiteral("lied-verses.xml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The abbreviations are written into the file, which regeneration may read again.
    QString text = xmlTextFromBytes(file.readAll());
    static const QRegularExpression partNames(QStringLiteral("(<part-name>[^<]*</part-name>)"));
    text.replace(partNames, QStringLiteral("\\1<part-abbreviation>%1</part-abbreviation>").arg(abbreviation));
    auto score = std::make_unique<Score>(sweep::version, 0, false);
    const sweep::SceneCase sceneCase {horizontal, StaffNotation};
    QVERIFY(sweep::readForCase(*score, path, text, sceneCase));
    QVERIFY(score->generateScore());
    const double k = score->page->pixelPerMillimeter;
    const QRectF paper(QPointF(), score->page->pageSize * k);
    // A leading dot asks for vertical writing and is not shown.
    const QString shown = abbreviation.startsWith(QLatin1Char('.')) ? abbreviation.mid(1) : abbreviation;
    int names = 0;
    for (const QGraphicsItem *item : score->scene->items()) {
        const auto *name = dynamic_cast<const MyTextItem *>(item);
        if (!name || name->text != shown)
            continue;
        ++names;
        QVERIFY2(paper.contains(item->sceneBoundingRect()), qPrintable(name->text));
    }
    QCOMPARE(names, int(score->parts.size()));
}

void TstCollisionSweep::nothingOverlaps_data()
{
    QTest::addColumn<QString>("path");
    const QStringList files = sweep::suiteFiles();
    if (files.isEmpty())
        QSKIP("The MusicXML suite is not there.");
    for (const QString &path : files)
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
}

void TstCollisionSweep::nothingOverlaps()
{
    QFETCH(QString, path);
    ScriptedPrompter prompter;
    ++suiteRows;
    const collisions::Faults found = inEveryStyle(path, musicFaultsOf);
    // Totals by writing direction, style and kind, without parts, measures and texts.
    static const QRegularExpression details(QStringLiteral(" \\d+| \"[^\"]*\""));
    for (const QString &fault : std::as_const(found)) {
        const qsizetype where = fault.indexOf(QLatin1String(": "));
        ++totals[fault.left(where) + QString(fault.mid(where)).remove(details)];
    }
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 faults: ").arg(found.size()) + found.mid(0, 12).join(QLatin1String("; "))));
}

// ---------------------------------------------------------------------------------------------
// One part's marks and words against its own drawing.
// ---------------------------------------------------------------------------------------------

namespace {

// The faults of one part's marks and words in a score read from `path`, every part in `style`,
// lyrics shown: directions over their own part's notes, stems, beams and lyrics, words without
// their hyphens, syllables over each other, marks on the other side of their staff.
collisions::Faults ownPartFaults(const QString &path, bool horizontal, NotationStyle style)
{
    const std::unique_ptr<Score> score = sweep::generated(path, horizontal, style);
    if (!score)
        return unreadable();
    collisions::Faults faults = collisions::findMarksOverOwnPart(*score);
    faults += collisions::findMarksTouchingLyrics(*score);
    faults += collisions::findDashesOverNotes(*score);
    if (!score->style->lyricsLine)
        faults += collisions::findWordsWithoutHyphens(*score);
    faults += collisions::findOverprintedSyllables(*score);
    faults += collisions::findMarksOffTheirSide(*score);
    return faults;
}

} // namespace

void TstCollisionSweep::marksAndWordsOfOwnPart_data()
{
    addStyleRows();
}

// A ragtime's tempo words and tempo mark over its first beamed notes, a dynamic under a sung
// syllable, words over a change of time, a crescendo under low notes; a measure filling a whole
// line with two verses, close syllables of one word on eighths, German and Italian words: each
// mark stands clear of its part's notes, stems, beams and lyrics, each word keeps its hyphens
// and no syllable prints over another.
void TstCollisionSweep::marksAndWordsOfOwnPart()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    ScriptedPrompter prompter;
    collisions::Faults found;
    for (const char *name : {"directions-own-notes.xml", "directions.xml", "directions-crowded.xml",
                             "lyrics-accents.xml", "lied-verses.xml", "lyrics-voices.xml", "lyrics-crowded.xml",
                             "lyrics-whole-line.xml", "marks-sides.xml", "tempo-vertical.xml", "words-dashes.xml",
                             "wedge-break.xml"}) {
        const collisions::Faults faults = ownPartFaults(testDataPath(QLatin1String(name)), horizontal, NotationStyle(style));
        for (int i = 0; i < faults.size(); ++i)
            found.add(faults.kinds[i], name + QStringLiteral(": ") + faults[i]);
    }
    for (const QString &fault : std::as_const(found))
        qInfo().noquote() << fault;
    const QStringList beyond = beyondOpen(found);
    QVERIFY2(beyond.isEmpty(), qPrintable(beyond.join(QLatin1String("; "))));
}

void TstCollisionSweep::wordsSpeltAsWritten_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QStringList>("shown");
    const QStringList written {"Köpf", "più", "Öl", "se", "ñor", "No", "ël"};
    QTest::newRow("horizontal, text font") << true << QString() << written;
    QTest::newRow("vertical turned, text font") << false << QString() << written;
    // The staff-note lyric font's marks take each direction's forms.
    QTest::newRow("horizontal, note-name font") << true << QStringLiteral("KolvarineStaff")
                                                << QStringList {"KÒpf", "piÕ", "Öl"};
    QTest::newRow("vertical turned, note-name font") << false << QStringLiteral("KolvarineStaff")
                                                     << QStringList {"Köpf", "più", "úl"};
}

// German and Italian words keep their letters in any font but the one that writes note names.
void TstCollisionSweep::wordsSpeltAsWritten()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, family);
    QFETCH(QStringList, shown);
    ScriptedPrompter prompter;
    std::unique_ptr<Score> score = sweep::readFile(testDataPath(QStringLiteral("lyrics-accents.xml")));
    QVERIFY(score);
    score->parts[0]->notationstyle = StaffNotation;
    score->parts[0]->lyricsOutput = true;
    if (!family.isEmpty())
        score->parts[0]->lyricsFont = QFont(family, 18);
    score->page->scoreHorizontalQ = horizontal;
    score->page->rotateLyrics = true;
    QVERIFY(score->generateScore());
    QStringList texts;
    for (const QGraphicsItem *item : score->scene->items()) {
        if (const auto *text = dynamic_cast<const MyTextItem *>(item); text && itemTag(item, KeyItemType).toInt() == ItemLyric)
            texts.append(text->text);
    }
    for (const QString &word : shown)
        QVERIFY2(texts.contains(word), qPrintable(word + QStringLiteral(" not in ") + texts.join(u' ')));
}

void TstCollisionSweep::markOnLyricSeen_data()
{
    addStyleRows();
}

// The check of marks against lyrics sees a dynamic set down on the letters of a syllable, and a
// word laid on the descenders of one (its box meeting the syllable's only below the box the
// syllable's item claims), and nothing in the fixture as drawn.
void TstCollisionSweep::markOnLyricSeen()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = sweep::generated(testDataPath(QStringLiteral("marks-sides.xml")), horizontal, NotationStyle(style));
    QVERIFY(score);
    QVERIFY(collisions::findMarksTouchingLyrics(*score).isEmpty());
    const Voice *voice = score->measures[0]->voice(0, 0);
    QGraphicsItem *syllable = voice->notes[0]->lyrics[0]->item;
    QGraphicsItem *mark = voice->directions[0]->item;
    QVERIFY(syllable && mark);
    const QPointF kept = mark->pos();
    mark->setPos(mark->pos() + syllable->sceneBoundingRect().center() - mark->sceneBoundingRect().center());
    QCOMPARE(collisions::findMarksTouchingLyrics(*score).kinds, QList<collisions::Fault>{collisions::Fault::MarkTouchingLyric});
    // Just past the syllable's box, by a tenth of its font's descent, on the side its letters
    // hang over.
    mark->setPos(kept);
    const auto *text = dynamic_cast<const MyTextItem *>(syllable);
    QVERIFY(text);
    const QRectF box = syllable->sceneBoundingRect();
    const QRectF markBox = mark->sceneBoundingRect();
    const QPointF hang = syllable->mapToScene(QPointF(0, 1)) - syllable->mapToScene(QPointF(0, 0));
    const double gap = 0.1 * QFontMetricsF(text->font).descent();
    const QPointF past = hang.x() > 0.5   ? QPointF(box.right() + gap - markBox.left(), box.top() - markBox.top())
                       : hang.x() < -0.5 ? QPointF(box.left() - gap - markBox.right(), box.top() - markBox.top())
                                         : QPointF(box.left() - markBox.left(), box.bottom() + gap - markBox.top());
    mark->moveBy(past.x(), past.y());
    QVERIFY(!collisions::overlaps(mark->sceneBoundingRect(), box, 0.0));
    QCOMPARE(collisions::findMarksTouchingLyrics(*score).kinds, QList<collisions::Fault>{collisions::Fault::MarkTouchingLyric});
}

void TstCollisionSweep::dashesOnNoteSeen_data()
{
    addStyleRows();
}

// The check of dashed lines sees the dashes after "dim." laid through a note of their part, and
// nothing in the fixture as drawn.
void TstCollisionSweep::dashesOnNoteSeen()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = sweep::generated(testDataPath(QStringLiteral("words-dashes.xml")), horizontal, NotationStyle(style));
    QVERIFY(score);
    QVERIFY(collisions::findDashesOverNotes(*score).isEmpty());
    QGraphicsItem *dashes = nullptr;
    for (QGraphicsItem *item : score->scene->items()) {
        const auto *line = qgraphicsitem_cast<const QGraphicsLineItem *>(item);
        if (line && line->pen().style() == Qt::DashLine && Scene::parentOf(item))
            dashes = Scene::parentOf(item);
    }
    QVERIFY(dashes);
    const Flow flow = score->page->flow();
    QRectF note;
    for (const AlignItem *item : score->measures[0]->voice(0, 0)->alignItems) {
        if (note.isNull() && item->item && itemTag(item->item, KeyItemType).toInt() == ItemNote)
            note = item->item->sceneBoundingRect();
    }
    QVERIFY(!note.isNull());
    const QRectF line = dashes->sceneBoundingRect();
    // The line's start onto the note's start, its middle across onto the note's.
    const QPointF by = flow.point(flow.start(note) - flow.start(line),
                                  flow.across(note.center()) - flow.across(dashes->mapToScene(QPointF())));
    dashes->moveBy(by.x(), by.y());
    QVERIFY(collisions::findDashesOverNotes(*score).has(collisions::Fault::DashesOverNote));
}

void TstCollisionSweep::suiteMarksAndWords_data()
{
    nothingOverlaps_data();
}

void TstCollisionSweep::suiteMarksAndWords()
{
    QFETCH(QString, path);
    ScriptedPrompter prompter;
    const collisions::Faults found = inEveryStyle(path, ownPartFaults);
    static const QRegularExpression details(QStringLiteral(" in measure \\d+.*$| \\d+:| \\d+"));
    for (const QString &fault : std::as_const(found))
        ++totals[QString(fault).remove(details)];
    const QStringList beyond = beyondOpen(found);
    QVERIFY2(beyond.isEmpty(), qPrintable(beyond.join(QLatin1String("; "))));
}

// Staff notation in both writing directions, over the suite and the fixtures of line starts,
// stacked staves and beams: no note glyph stands on a clef or key signature (at the first line
// or any later one), and none of one staff reaches between another staff's lines. The
// traditional styles draw no clef or key.
void TstCollisionSweep::staffNotesClear_data()
{
    QTest::addColumn<QString>("path");
    QStringList files = sweep::suiteFiles();
    for (const char *name : {"line-start-flats.xml", "staves-reach.xml", "beams-level-one.xml", "lied-verses.xml", "orchestra-22.xml",
                             "song-four-voices.xml"})
        files.append(testDataPath(QLatin1String(name)));
    for (const QString &path : std::as_const(files))
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
}

void TstCollisionSweep::staffNotesClear()
{
    QFETCH(QString, path);
    ScriptedPrompter prompter;
    QStringList found;
    for (const bool horizontal : {true, false}) {
        const std::unique_ptr<Score> score = sweep::generated(path, horizontal, StaffNotation);
        QVERIFY(score);
        const QString where = QLatin1String(horizontal ? "horizontal: " : "vertical: ");
        for (const QString &fault : collisions::notesOverSignatures(*score))
            found.append(where + fault);
        for (const QString &fault : collisions::notesIntoOtherStaves(*score))
            found.append(where + fault);
    }
    static const QRegularExpression details(QStringLiteral(" \\d+"));
    for (const QString &fault : std::as_const(found))
        ++totals[QString(fault).remove(details)];
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1String("; "))));
}

// A prelude of 22 parts, a harp's high chords under the percussion, words and tempo marks over
// sung parts, in both writing directions; a song of four voices with long words over a piano
// whose chords reach far out, down the page, where only the page's width holds its system: each
// system is deeper than its page, and drawn smaller whole it keeps clear what is clear at full
// size. Staff and Tozan notation, every page check.
void TstCollisionSweep::deepSystemsClear_data()
{
    addFixtureRows({"orchestra-22.xml"});
    for (const NotationStyle style : {StaffNotation, TozanTrad})
        QTest::addRow("song-four-voices.xml vertical %d", int(style)) << QStringLiteral("song-four-voices.xml") << false << int(style);
}

void TstCollisionSweep::deepSystemsClear()
{
    QFETCH(QString, file);
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = sweep::generated(testDataPath(file), horizontal, NotationStyle(style));
    QVERIFY(score);
    // The fixtures are meant to be too deep for their page at their parts' widths: the case
    // under test, where rows give up their air and the line may still be drawn smaller.
    const Score &built = *score;
    QVERIFY(std::any_of(built.measuresGen.cbegin(), built.measuresGen.cend(), [&built](const Measure *measure) {
        double drawn = 0.0;
        for (const MePart *row : measure->meParts)
            drawn += row ? row->partWidth : 0.0;
        return measure->lineScale < 1.0 || drawn < built.lineSizes.value(measure->lineNumber) - 0.01;
    }));
    const QStringList found = everyPageCheck(*score);
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 faults: ").arg(found.size()) + found.mid(0, 12).join(QLatin1String("; "))));
}

// The same systems as a player reads them: the smallest staff (or note column) the page draws,
// at least as high as the table asks; in staff notation a conductor reads an orchestral staff of
// 3 mm. Vertical writing has only the page's width, less the title's strip, for 24 staves and
// three rows of words.
void TstCollisionSweep::deepSystemsReadable_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("least");
    const struct {
        const char *file;
        bool horizontal;
        NotationStyle style;
        double least;
    } cases[] = {
        {"orchestra-22.xml", true, StaffNotation, 3.0},   {"orchestra-22.xml", true, TozanTrad, 3.0},
        {"orchestra-22.xml", false, StaffNotation, 1.9},  {"orchestra-22.xml", false, TozanTrad, 1.9},
        {"song-four-voices.xml", true, StaffNotation, 5.0}, {"song-four-voices.xml", true, TozanTrad, 5.0},
        {"song-four-voices.xml", false, StaffNotation, 3.5}, {"song-four-voices.xml", false, TozanTrad, 3.5},
    };
    for (const auto &row : cases)
        QTest::addRow("%s %s %d", row.file, row.horizontal ? "horizontal" : "vertical", int(row.style))
            << QString::fromLatin1(row.file) << row.horizontal << int(row.style) << row.least;
}

namespace {

// The smallest staff the page draws, in millimetres: four spaces between the nearest two staff
// lines drawn side by side over the same stretch of a line.
double smallestStaff(const Score &score)
{
    const Flow flow = score.page->flow();
    const QList<QRectF> lines = collisions::staffLineBoxes(score);
    double space = std::numeric_limits<double>::max();
    for (int i = 0; i < lines.size(); ++i) {
        for (int j = i + 1; j < lines.size(); ++j) {
            const double common = std::min(flow.end(lines[i]), flow.end(lines[j])) - std::max(flow.start(lines[i]), flow.start(lines[j]));
            const double gap = qAbs(flow.across(lines[i].center()) - flow.across(lines[j].center()));
            if (common > 0 && gap > 0.01)
                space = std::min(space, gap);
        }
    }
    return 4 * space / score.page->pixelPerMillimeter;
}

// The smallest note column the page draws, in millimetres: each part's note size as set, times
// how much smaller its note glyphs of a measure are drawn than the same glyphs of the same
// score drawn on a paper large enough that no line is drawn smaller (the middle of the
// measure's ratios).
double smallestColumn(const Score &score, const QString &path, bool horizontal, NotationStyle style)
{
    std::unique_ptr<Score> full = sweep::readFile(path);
    if (!full)
        return 0.0;
    for (Part *part : std::as_const(full->parts)) {
        part->notationstyle = style;
        part->lyricsOutput = true;
    }
    full->page->scoreHorizontalQ = horizontal;
    full->page->paperSize = 6;
    full->page->paperCustom = QSizeF(2000, 2000);
    full->page->setPageSize();
    full->generateScore();
    const QList<collisions::StaffGlyph> drawn = collisions::noteGlyphs(score);
    const QList<collisions::StaffGlyph> whole = collisions::noteGlyphs(*full);
    QMap<std::pair<int, int>, QList<double>> ratios;
    for (int i = 0; i < std::min(drawn.size(), whole.size()); ++i) {
        if (drawn[i].part == whole[i].part && drawn[i].measure == whole[i].measure && whole[i].box.height() > 0)
            ratios[{drawn[i].part, drawn[i].measure}].append(drawn[i].box.height() / whole[i].box.height());
    }
    double smallest = std::numeric_limits<double>::max();
    for (auto it = ratios.begin(); it != ratios.end(); ++it) {
        std::sort(it->begin(), it->end());
        smallest = std::min(smallest, score.parts[it.key().first]->noteFontSize * it->at(it->size() / 2));
    }
    return smallest;
}

} // namespace

void TstCollisionSweep::deepSystemsReadable()
{
    QFETCH(QString, file);
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    QFETCH(double, least);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = sweep::generated(testDataPath(file), horizontal, NotationStyle(style));
    QVERIFY(score);
    // Staff notation by its staff lines as drawn, the other notations by their note glyphs.
    const double smallest = style == StaffNotation ? smallestStaff(*score)
                                                   : smallestColumn(*score, testDataPath(file), horizontal, NotationStyle(style));
    qInfo("smallest staff %.2f mm", smallest);
    QVERIFY2(smallest >= least - 0.005, qPrintable(QStringLiteral("%1 mm").arg(smallest)));
}

// Tempo words and marks over a piano's high beamed notes, dynamics and words on either side of
// a song's part whose lyrics fill its row, a lower part's tempo mark, crowded words, wedges at a
// line's end, words over the time of a crescendo wedge drawn after them and before them, tempo
// marks at notes that open an octave, verses over a piano, long words down the page by a note's octave mark, a tempo
// mark, a rehearsal mark and a sign written in every part: each direction stands in its own
// part's row, entering no other part's row of its measure, of the measures beside it or of the
// next line, and clear of its own part's notes and octave marks, and a mark of the whole line is
// printed once; staff and Tozan notation, both writing directions, every page check.
void TstCollisionSweep::directionsInOwnRow_data()
{
    addFixtureRows({"directions-own-notes.xml", "directions.xml", "directions-crowded.xml", "marks-sides.xml",
                    "tempo-vertical.xml", "words-dashes.xml", "wedge-break.xml", "lied-verses.xml", "lyrics-voices.xml",
                    "lyrics-crowded.xml", "lyrics-whole-line.xml", "three-parts.xml", "directives-two-parts.xml",
                    "tempo-every-part.xml", "wedge-words.xml", "tempo-octave.xml", "marks-notations.xml",
                    "marks-stacked-words.xml"});
}

void TstCollisionSweep::directionsInOwnRow()
{
    QFETCH(QString, file);
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = sweep::generated(testDataPath(file), horizontal, NotationStyle(style));
    QVERIFY(score);
    const collisions::Faults checked = everyPageCheck(*score);
    const QStringList others = directionsOverRowsBeside(*score) + directionsOverOctaveMarks(*score);
    for (const QString &fault : checked + others)
        qInfo().noquote() << fault;
    const QStringList beyond = beyondOpen(checked) + others;
    QVERIFY2(beyond.isEmpty(), qPrintable(QStringLiteral("%1 faults: ").arg(beyond.size()) + beyond.join(QLatin1String("; "))));
}

void TstCollisionSweep::cleanupTestCase()
{
    for (auto it = totals.cbegin(); it != totals.cend(); ++it)
        qInfo().noquote() << it.value() << it.key();
    // A run over many of the suite's files meets items of every check: one in fifty pages at
    // least.
    for (const collisions::Check &check : collisions::musicChecks()) {
        const int seen = suiteExamined.value(QLatin1String(check.name));
        qInfo().noquote() << seen << "items examined by" << check.name << "on" << suitePages << "pages";
        if (suiteRows >= 20)
            QVERIFY2(seen * 50 >= suitePages, check.name);
    }
}

QTEST_MAIN(TstCollisionSweep)
#include "tst_collisionsweep.moc"
