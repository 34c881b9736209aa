#include "collisions.h"
#include "model/page.h"
#include "model/part.h"
#include "sweepsupport.h"
#include "testsupport.h"

#include <QTest>

#include <functional>

using collisions::Fault;
using collisions::Faults;

// The page checks the sweeps rely on, each shown to fire: a fixture it finds clean, in which it
// examines at least a floor of items, and then one item moved onto another, which it reports by
// kind. A check that stops seeing its items, or stops telling a fault, fails here rather than
// passing every sweep in silence.
class TstCollisionChecks : public QObject
{
    Q_OBJECT

private slots:
    void overlapsFound_data();
    void overlapsFound();
    void marksOverOwnPartFound_data();
    void marksOverOwnPartFound();
    void missingHyphensFound_data();
    void missingHyphensFound();
    void overprintedSyllablesFound_data();
    void overprintedSyllablesFound();
    void notesOverSignaturesFound_data();
    void notesOverSignaturesFound();
    void notesIntoOtherStavesFound_data();
    void notesIntoOtherStavesFound();
    void creditFaultsFound_data();
    void creditFaultsFound();
    void partNameFaultsFound_data();
    void partNameFaultsFound();
    void numbersOverFrameFound_data();
    void numbersOverFrameFound();
    void lineStartsOverFrameFound_data();
    void lineStartsOverFrameFound();
};

namespace {

// One item of the scene moved onto another, or off the paper.
enum class Move {
    NoteIntoNextPartRow,
    TextOntoOwnNote,
    TextOntoOwnLine,
    TextOntoOwnLyric,
    WedgeOntoOwnNote,
    LyricOntoOwnRhythmLine,
    SyllableOntoOneBefore,
    SyllableOntoOtherVerse,
    HyphenOntoNextSyllable,
    NoteOntoClef,
    NoteOntoKey,
    NoteIntoNextStaff,
    CreditOntoStaffLine,
    CreditOntoMeasure,
    CreditOntoCredit,
    CreditOntoMeasureNumber,
    CreditOffPaper,
    NameOntoStaffLine,
    CutNameOntoStaffLine,
    NameOntoNote,
    NameOntoName,
    NameOntoMeasureNumber,
    NameOffPaper,
    NumberOntoFrame,
    TimeSignatureOntoFrame,
    ClefOntoFrame,
    RehearsalMarkOntoFrame,
};

// The fixture `file` generated with every part in `style`, lyrics shown; given an
// `abbreviation`, every part takes it; null when the file does not read or lay out.
std::unique_ptr<Score> generated(const QString &file, bool horizontal, NotationStyle style, const QString &abbreviation)
{
    const QString path = testDataPath(file);
    QString text = readTextFile(path);
    // A long abbreviation is cut short over a narrow column in vertical writing.
    static const QRegularExpression partNames(QStringLiteral("(<part-name>[^<]*</part-name>)"));
    if (!abbreviation.isEmpty())
        text.replace(partNames, QStringLiteral("\\1<part-abbreviation>%1</part-abbreviation>").arg(abbreviation));
    auto score = std::make_unique<Score>(sweep::version, 0, false);
    score->setXml(path, text);
    score->parseScoreXml(false, false);
    if (score->readFailed())
        return nullptr;
    for (Part *part : std::as_const(score->parts)) {
        part->notationstyle = style;
        part->lyricsOutput = true;
    }
    score->page->scoreHorizontalQ = horizontal;
    // Full names first, the abbreviation on every later line.
    score->page->displayPartFullName = !abbreviation.isEmpty();
    score->page->displayPartAbbrName1st = abbreviation.isEmpty();
    if (!score->generateScore())
        return nullptr;
    return score;
}

bool shown(const QGraphicsItem *item)
{
    return item->isVisible() && !item->sceneBoundingRect().isEmpty();
}

// The shown items tagged as `type`, in the order of their place on the page.
QList<QGraphicsItem *> tagged(const Score &score, GraphicsItemType type)
{
    QList<QGraphicsItem *> found;
    for (QGraphicsItem *item : score.scene->items()) {
        if (shown(item) && itemTag(item, KeyItemType).isValid() && itemTag(item, KeyItemType).toInt() == type)
            found.append(item);
    }
    std::sort(found.begin(), found.end(), [](const QGraphicsItem *a, const QGraphicsItem *b) {
        const QPointF p = a->sceneBoundingRect().topLeft();
        const QPointF q = b->sceneBoundingRect().topLeft();
        return std::pair(p.y(), p.x()) < std::pair(q.y(), q.x());
    });
    return found;
}

int partOf(const QGraphicsItem *item)
{
    return itemTag(item, KeyPart).toInt();
}

// The words, dynamics and tempo marks, or the wedges.
QList<QGraphicsItem *> directions(const Score &score, bool wedges)
{
    QList<QGraphicsItem *> found;
    for (QGraphicsItem *item : tagged(score, ItemDirection)) {
        const Direction *direction = score.directionAt(symbolRefOf(item));
        const DirectionType type = direction ? direction->directionType : DirectionNone;
        const bool wedge = type == DirectionWedgeCrescendo || type == DirectionWedgeDiminuendo;
        const bool text = type == DirectionWords || type == DirectionDynamics || type == DirectionMetronome;
        if (wedges ? wedge : text)
            found.append(item);
    }
    return found;
}

// The items of a part that are no symbol: rhythm lines of the traditional notations.
QList<QGraphicsItem *> rhythmLines(const Score &score)
{
    QList<QGraphicsItem *> found;
    for (QGraphicsItem *item : score.scene->items()) {
        if (shown(item) && !itemTag(item, KeyItemType).isValid() && itemTag(item, KeyPart).isValid())
            found.append(item);
    }
    return found;
}

QList<QGraphicsItem *> texts(const Score &score, const std::function<bool(const QString &)> &wanted)
{
    QList<QGraphicsItem *> found;
    for (QGraphicsItem *item : score.scene->items()) {
        const auto *text = dynamic_cast<const MyTextItem *>(item);
        if (text && shown(item) && !itemTag(item, KeyItemType).isValid() && wanted(text->text))
            found.append(item);
    }
    return found;
}

QList<QGraphicsItem *> partNames(const Score &score)
{
    const QSet<QString> names = collisions::partNameTexts(score);
    return texts(score, [&](const QString &text) { return collisions::isPartName(names, text); });
}

// The part names cut short with an ellipsis.
QList<QGraphicsItem *> cutNames(const Score &score)
{
    QList<QGraphicsItem *> cut = partNames(score);
    cut.removeIf([](const QGraphicsItem *name) { return !dynamic_cast<const MyTextItem *>(name)->text.endsWith(QChar(0x2026)); });
    return cut;
}

QList<QGraphicsItem *> measureNumbers(const Score &score)
{
    return texts(score, [](const QString &text) {
        bool number = false;
        text.toInt(&number);
        return number;
    });
}

// Moves `item` so that its box's centre stands on `target`, in scene units.
void moveOnto(QGraphicsItem *item, const QPointF &target)
{
    const QPointF from = item->sceneBoundingRect().center();
    const QGraphicsItem *parent = item->parentItem();
    item->setPos(item->pos() + (parent ? parent->mapFromScene(target) - parent->mapFromScene(from) : target - from));
}

// The first of `items` moved onto the first of `targets` other than itself, of its part when
// `samePart`; false when there is no such pair.
bool moveOntoItem(const QList<QGraphicsItem *> &items, const QList<QGraphicsItem *> &targets, bool samePart)
{
    for (QGraphicsItem *item : items) {
        for (const QGraphicsItem *target : targets) {
            if (item != target && (!samePart || partOf(item) == partOf(target))) {
                moveOnto(item, target->sceneBoundingRect().center());
                return true;
            }
        }
    }
    return false;
}

bool moveOntoBox(const QList<QGraphicsItem *> &items, const QList<QRectF> &boxes)
{
    if (items.isEmpty() || boxes.isEmpty())
        return false;
    moveOnto(items.first(), boxes.first().center());
    return true;
}

QList<QGraphicsItem *> noteGlyphItems(const Score &score)
{
    QList<QGraphicsItem *> items;
    for (const collisions::StaffGlyph &note : collisions::noteGlyphs(score))
        items.append(const_cast<QGraphicsItem *>(note.item));
    return items;
}

// Words, a dynamic or a tempo mark moved onto a stem or beam of staff notation, or a rhythm line
// of the other notations, of its part, as the check finds them.
bool moveTextOntoOwnLine(const Score &score)
{
    const QList<collisions::Placed> drawn = collisions::stemsAndBeams(score);
    for (QGraphicsItem *text : directions(score, false)) {
        for (const collisions::Placed &line : drawn) {
            if (line.part == partOf(text)) {
                moveOnto(text, line.box.center());
                return true;
            }
        }
    }
    return false;
}

// The syllable after another on its line and system, moved onto the one before it, or onto the
// syllable of another line sung to the same note.
bool moveSyllable(const Score &score, bool otherVerse)
{
    const auto sung = collisions::sungSyllables(score);
    if (otherVerse) {
        for (auto a = sung.cbegin(); a != sung.cend(); ++a) {
            for (auto b = sung.cbegin(); b != sung.cend(); ++b) {
                if (std::get<2>(a.key()) == std::get<2>(b.key()) || a->isEmpty() || b->isEmpty())
                    continue;
                for (const collisions::SungSyllable &one : *a) {
                    for (const collisions::SungSyllable &other : *b) {
                        if (one.measure == other.measure) {
                            moveOnto(one.lyric->item, other.box.center());
                            return true;
                        }
                    }
                }
            }
        }
        return false;
    }
    for (const QList<collisions::SungSyllable> &line : sung) {
        for (int i = 0; i + 1 < line.size(); ++i) {
            if (collisions::oneSystem(score, line[i].measure, line[i + 1].measure)) {
                moveOnto(line[i + 1].lyric->item, line[i].box.center());
                return true;
            }
        }
    }
    return false;
}

// The hyphen after the first syllable of a word, moved onto the syllable after it.
bool moveHyphen(const Score &score)
{
    const Flow flow = score.page->flow();
    for (const QList<collisions::SungSyllable> &line : collisions::sungSyllables(score)) {
        for (int i = 0; i + 1 < line.size(); ++i) {
            const collisions::SungSyllable &a = line[i];
            if ((a.lyric->syllabic != 1 && a.lyric->syllabic != 2) || !collisions::oneSystem(score, a.measure, line[i + 1].measure))
                continue;
            for (QGraphicsItem *item : score.scene->items()) {
                const auto *hyphen = qgraphicsitem_cast<const QGraphicsLineItem *>(item);
                if (!hyphen || itemTag(item, KeyPart).isValid() || itemTag(item, KeyItemType).isValid())
                    continue;
                const QPointF start = item->mapToScene(hyphen->line().p1());
                const QRectF box = a.box;
                const double low = std::min(flow.across(box.topLeft()), flow.across(box.bottomRight()));
                const double high = std::max(flow.across(box.topLeft()), flow.across(box.bottomRight()));
                const double along = std::min(flow.along(start), flow.along(item->mapToScene(hyphen->line().p2())));
                if (flow.across(start) > low && flow.across(start) < high && along >= flow.end(box) - 1
                    && along <= flow.start(line[i + 1].box)) {
                    moveOnto(item, line[i + 1].box.center());
                    return true;
                }
            }
        }
    }
    return false;
}

// A clef or key signature glyph of the line starts.
QList<QRectF> signs(const Score &score, bool clefs)
{
    QList<QRectF> found;
    for (const QGraphicsItem *item : score.scene->items()) {
        const auto *glyph = qgraphicsitem_cast<const FontGlyphItem *>(item);
        if (!glyph || !shown(item) || itemTag(item, KeyItemType).isValid())
            continue;
        const QString name = glyph->elementId();
        if (clefs ? name.startsWith(QLatin1String("Clef")) : name.startsWith(QLatin1String("Flat")) || name.startsWith(QLatin1String("Key")))
            found.append(item->sceneBoundingRect());
    }
    return found;
}

// A note glyph moved into the next part's row, or onto the middle of the next staff of its part
// or the next part, in its measure.
bool moveNoteIntoNextPart(const Score &score, bool staff)
{
    for (const collisions::StaffGlyph &note : collisions::noteGlyphs(score)) {
        const Measure &measure = *score.measures[note.measure];
        const QRectF nextStaff = collisions::staffBand(score, measure, note.part, note.staff + 1);
        const QRectF target = staff && !nextStaff.isEmpty() ? nextStaff
            : staff                                         ? collisions::staffBand(score, measure, note.part + 1, 0)
                                                            : collisions::partRow(score, measure, note.part + 1);
        if (!target.isEmpty()) {
            moveOnto(const_cast<QGraphicsItem *>(note.item), target.center());
            return true;
        }
    }
    return false;
}

bool moveOffPaper(const Score &score, const QList<QGraphicsItem *> &items)
{
    if (items.isEmpty())
        return false;
    const double k = score.page->pixelPerMillimeter;
    moveOnto(items.first(), QPointF(-40 * k, -40 * k));
    return true;
}

// `item` moved onto the line of a page area's frame at the lines' start, where it stands
// across; false without an item or a frame.
bool moveOntoFrameStart(const Score &score, QGraphicsItem *item)
{
    const QList<QRectF> lines = collisions::pageFrameLines(score);
    if (!item || lines.isEmpty())
        return false;
    const QPointF at = item->sceneBoundingRect().center();
    const Flow flow = score.page->flow();
    // The first of a frame's lines is its left one, the lines' start in horizontal writing;
    // the third its top one, where vertical lines start.
    const QRectF line = lines[flow.horizontal() ? 0 : 2];
    moveOnto(item, flow.horizontal() ? QPointF(line.center().x(), at.y()) : QPointF(at.x(), line.center().y()));
    return true;
}

// The first measure number moved onto the line of a page area's frame at the lines' start.
bool moveNumberOntoFrame(const Score &score)
{
    return moveOntoFrameStart(score, measureNumbers(score).value(0));
}

// The first time signature, clef or rehearsal mark of a line's start moved onto that line.
bool moveLineStartOntoFrame(const Score &score, Move moved)
{
    QGraphicsItem *item = nullptr;
    for (QGraphicsItem *one : score.scene->items()) {
        const auto *glyph = qgraphicsitem_cast<const FontGlyphItem *>(one);
        if ((moved == Move::TimeSignatureOntoFrame && collisions::isTimeSignature(*one))
            || (moved == Move::ClefOntoFrame && glyph && !itemTag(one, KeyItemType).isValid()
                && glyph->elementId().startsWith(QLatin1String("Clef"))))
            item = one;
    }
    if (moved != Move::RehearsalMarkOntoFrame)
        return moveOntoFrameStart(score, item);
    // A rehearsal mark's grip goes with it.
    const auto marks = collisions::lineStartRehearsalMarks(score);
    if (marks.isEmpty())
        return false;
    const auto [grip, mark] = marks.first();
    const QPointF from = mark->pos();
    moveOntoFrameStart(score, mark);
    grip->setPos(grip->pos() + mark->pos() - from);
    return true;
}

bool move(Score &score, Move move)
{
    const QList<QGraphicsItem *> notes = tagged(score, ItemNote);
    const QList<QGraphicsItem *> credits = tagged(score, ItemCredit);
    switch (move) {
    case Move::NoteIntoNextPartRow: return moveNoteIntoNextPart(score, false);
    case Move::TextOntoOwnNote: return moveOntoItem(directions(score, false), notes, true);
    case Move::TextOntoOwnLine: return moveTextOntoOwnLine(score);
    case Move::TextOntoOwnLyric: return moveOntoItem(directions(score, false), tagged(score, ItemLyric), true);
    case Move::WedgeOntoOwnNote: return moveOntoItem(directions(score, true), notes, true);
    case Move::LyricOntoOwnRhythmLine: return moveOntoItem(tagged(score, ItemLyric), rhythmLines(score), true);
    case Move::SyllableOntoOneBefore: return moveSyllable(score, false);
    case Move::SyllableOntoOtherVerse: return moveSyllable(score, true);
    case Move::HyphenOntoNextSyllable: return moveHyphen(score);
    case Move::NoteOntoClef: return moveOntoBox(noteGlyphItems(score), signs(score, true));
    case Move::NoteOntoKey: return moveOntoBox(noteGlyphItems(score), signs(score, false));
    case Move::NoteIntoNextStaff: return moveNoteIntoNextPart(score, true);
    case Move::CreditOntoStaffLine: return moveOntoBox(credits, collisions::staffLineBoxes(score));
    case Move::CreditOntoMeasure: return moveOntoBox(credits, collisions::frameBoxes(score));
    case Move::CreditOntoCredit: return moveOntoItem(credits, credits, false);
    case Move::CreditOntoMeasureNumber: return moveOntoItem(credits, measureNumbers(score), false);
    case Move::CreditOffPaper: return moveOffPaper(score, credits);
    case Move::NameOntoStaffLine: return moveOntoBox(partNames(score), collisions::staffLineBoxes(score));
    case Move::CutNameOntoStaffLine: return moveOntoBox(cutNames(score), collisions::staffLineBoxes(score));
    case Move::NameOntoNote: return moveOntoItem(partNames(score), notes, false);
    case Move::NameOntoName: return moveOntoItem(partNames(score), partNames(score), false);
    case Move::NameOntoMeasureNumber: return moveOntoItem(partNames(score), measureNumbers(score), false);
    case Move::NameOffPaper: return moveOffPaper(score, partNames(score));
    case Move::NumberOntoFrame: return moveNumberOntoFrame(score);
    case Move::TimeSignatureOntoFrame:
    case Move::ClefOntoFrame:
    case Move::RehearsalMarkOntoFrame: return moveLineStartOntoFrame(score, move);
    }
    return false;
}

void addColumns()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("abbreviation");
    QTest::addColumn<int>("move");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("floor");
}

// A row with the least number of items the check examines in the clean fixture.
void addRow(const char *name, const char *file, bool horizontal, NotationStyle style, Move moved, Fault fault, int floor,
            const QString &abbreviation = QString())
{
    QTest::addRow("%s, %s", name, horizontal ? "horizontal" : "vertical")
        << QString::fromLatin1(file) << horizontal << int(style) << abbreviation << int(moved) << fault << floor;
}

// A row in each writing direction.
void addRows(const char *name, const char *file, NotationStyle style, Move moved, Fault fault, int floor)
{
    for (const bool horizontal : {true, false})
        addRow(name, file, horizontal, style, moved, fault, floor);
}

// The clean fixture's check, then the moved item's.
void checkRow(Faults (*check)(const Score &))
{
    QFETCH(QString, file);
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    QFETCH(QString, abbreviation);
    QFETCH(int, move);
    QFETCH(Fault, fault);
    QFETCH(int, floor);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = generated(file, horizontal, NotationStyle(style), abbreviation);
    QVERIFY(score);
    const Faults clean = check(*score);
    QVERIFY2(clean.isEmpty(), qPrintable(clean.join(QLatin1String("; "))));
    QVERIFY2(clean.examined >= floor, qPrintable(QStringLiteral("%1 items examined").arg(clean.examined)));
    QVERIFY2(::move(*score, Move(move)), "nothing to move");
    const Faults moved = check(*score);
    QVERIFY2(moved.has(fault), qPrintable(moved.join(QLatin1String("; "))));
}

} // namespace

void TstCollisionChecks::overlapsFound_data()
{
    addColumns();
    addRows("note into the next part's row", "lied-verses.xml", StaffNotation, Move::NoteIntoNextPartRow,
            Fault::OverOtherPart, 70);
    addRows("words on a note of their part", "directions.xml", StaffNotation, Move::TextOntoOwnNote,
            Fault::DirectionOverOwnNote, 12);
    addRows("syllable on a rhythm line of its part", "lied-verses.xml", TozanTrad, Move::LyricOntoOwnRhythmLine,
            Fault::LyricOverRhythmLine, 90);
    addRows("syllable on the one before", "lied-verses.xml", StaffNotation, Move::SyllableOntoOneBefore,
            Fault::LyricOverLyricAlongLine, 70);
    addRows("syllable on another verse's", "lied-verses.xml", TozanTrad, Move::SyllableOntoOtherVerse,
            Fault::LyricOverLyricOfOtherLine, 90);
}

void TstCollisionChecks::overlapsFound()
{
    checkRow(collisions::findOverlaps);
}

void TstCollisionChecks::marksOverOwnPartFound_data()
{
    addColumns();
    addRows("words on a note", "directions-own-notes.xml", StaffNotation, Move::TextOntoOwnNote, Fault::MarkOverNote, 11);
    addRows("words on a stem", "directions-own-notes.xml", StaffNotation, Move::TextOntoOwnLine, Fault::MarkOverLine, 11);
    addRows("words on a rhythm line", "directions-own-notes.xml", TozanTrad, Move::TextOntoOwnLine,
            Fault::MarkOverLine, 11);
    addRows("words on a syllable", "directions-own-notes.xml", TozanTrad, Move::TextOntoOwnLyric, Fault::MarkOverLyric, 11);
    addRows("wedge on a note", "directions-own-notes.xml", StaffNotation, Move::WedgeOntoOwnNote, Fault::WedgeOverNote, 11);
}

void TstCollisionChecks::marksOverOwnPartFound()
{
    checkRow(collisions::findMarksOverOwnPart);
}

void TstCollisionChecks::missingHyphensFound_data()
{
    addColumns();
    addRows("hyphen on the syllable after it", "song-credits.xml", StaffNotation, Move::HyphenOntoNextSyllable,
            Fault::MissingHyphen, 24);
    addRows("hyphen on the syllable after it, Tozan", "song-credits.xml", TozanTrad, Move::HyphenOntoNextSyllable,
            Fault::MissingHyphen, 24);
}

void TstCollisionChecks::missingHyphensFound()
{
    checkRow(collisions::findWordsWithoutHyphens);
}

void TstCollisionChecks::overprintedSyllablesFound_data()
{
    addColumns();
    addRows("syllable on the one before", "song-credits.xml", StaffNotation, Move::SyllableOntoOneBefore,
            Fault::OverprintedSyllables, 70);
    addRows("syllable on the one before, Tozan", "song-credits.xml", TozanTrad, Move::SyllableOntoOneBefore,
            Fault::OverprintedSyllables, 70);
}

void TstCollisionChecks::overprintedSyllablesFound()
{
    checkRow(collisions::findOverprintedSyllables);
}

void TstCollisionChecks::notesOverSignaturesFound_data()
{
    addColumns();
    addRows("note on a clef", "line-start-flats.xml", StaffNotation, Move::NoteOntoClef, Fault::NoteOverSignature, 300);
    addRows("note on a key", "line-start-flats.xml", StaffNotation, Move::NoteOntoKey, Fault::NoteOverSignature, 300);
}

void TstCollisionChecks::notesOverSignaturesFound()
{
    checkRow(collisions::notesOverSignatures);
}

void TstCollisionChecks::notesIntoOtherStavesFound_data()
{
    addColumns();
    addRows("note into the next staff", "staves-reach.xml", StaffNotation, Move::NoteIntoNextStaff,
            Fault::NoteIntoOtherStaff, 200);
    addRows("note into the next staff, flats", "line-start-flats.xml", StaffNotation, Move::NoteIntoNextStaff,
            Fault::NoteIntoOtherStaff, 290);
}

void TstCollisionChecks::notesIntoOtherStavesFound()
{
    checkRow(collisions::notesIntoOtherStaves);
}

void TstCollisionChecks::creditFaultsFound_data()
{
    addColumns();
    // The fixture's nine credits on the page; its own page number is left out beside the
    // program's.
    addRows("credit on a staff line", "song-credits.xml", StaffNotation, Move::CreditOntoStaffLine,
            Fault::CreditOverStaffLine, 9);
    addRows("credit on a measure", "song-credits.xml", TozanTrad, Move::CreditOntoMeasure, Fault::CreditOverMeasure, 9);
    addRows("credit on a credit", "song-credits.xml", StaffNotation, Move::CreditOntoCredit, Fault::CreditOverCredit, 9);
    addRows("credit on a measure number", "song-credits.xml", StaffNotation, Move::CreditOntoMeasureNumber,
            Fault::CreditOverText, 9);
    addRows("credit off the paper", "song-credits.xml", StaffNotation, Move::CreditOffPaper, Fault::CreditOffPaper, 9);
}

void TstCollisionChecks::creditFaultsFound()
{
    checkRow(collisions::findCreditFaults);
}

void TstCollisionChecks::partNameFaultsFound_data()
{
    addColumns();
    addRows("name on a staff line", "song-credits.xml", StaffNotation, Move::NameOntoStaffLine, Fault::NameOverStaffLine, 2);
    addRows("name on a note", "song-credits.xml", TozanTrad, Move::NameOntoNote, Fault::NameOverNote, 2);
    addRows("name on a name", "song-credits.xml", StaffNotation, Move::NameOntoName, Fault::NameOverName, 2);
    addRows("name on a measure number", "song-credits.xml", StaffNotation, Move::NameOntoMeasureNumber,
            Fault::NameOverText, 2);
    addRows("name off the paper", "song-credits.xml", StaffNotation, Move::NameOffPaper, Fault::NameOffPaper, 2);
    // Abbreviations cut short over narrow columns in vertical writing are still part names.
    addRow("cut name on a staff line", "song-credits.xml", false, StaffNotation, Move::CutNameOntoStaffLine,
           Fault::NameOverStaffLine, 10, QStringLiteral("Violoncelli e contrabbassi con sordino, divisi in tre"));
}

void TstCollisionChecks::partNameFaultsFound()
{
    checkRow(collisions::findPartNameFaults);
}

void TstCollisionChecks::numbersOverFrameFound_data()
{
    addColumns();
    // The fixture's lines each start with a number: ten horizontal lines, six vertical ones.
    addRows("number on the frame's line", "song-credits.xml", StaffNotation, Move::NumberOntoFrame,
            Fault::NumberOverFrame, 6);
    addRows("number on the frame's line, Tozan", "song-credits.xml", TozanTrad, Move::NumberOntoFrame,
            Fault::NumberOverFrame, 6);
}

void TstCollisionChecks::numbersOverFrameFound()
{
    checkRow(collisions::findMeasureNumbersOverFrame);
}

void TstCollisionChecks::lineStartsOverFrameFound_data()
{
    addColumns();
    // The fixture's one line starts with a clef, a time signature and a rehearsal mark, which
    // stands at the page's first part's side.
    addRows("time signature on the frame's line", "directions.xml", StaffNotation, Move::TimeSignatureOntoFrame,
            Fault::LineStartOverFrame, 3);
    addRows("clef on the frame's line", "directions.xml", StaffNotation, Move::ClefOntoFrame, Fault::LineStartOverFrame, 3);
    addRows("rehearsal mark on the frame's line", "directions.xml", StaffNotation, Move::RehearsalMarkOntoFrame,
            Fault::LineStartOverFrame, 3);
    addRows("time signature on the frame's line, Kinko", "directions.xml", KinkoSimple, Move::TimeSignatureOntoFrame,
            Fault::LineStartOverFrame, 2);
    addRows("rehearsal mark on the frame's line, Koto", "directions.xml", KotoIkuta, Move::RehearsalMarkOntoFrame,
            Fault::LineStartOverFrame, 2);
}

void TstCollisionChecks::lineStartsOverFrameFound()
{
    checkRow(collisions::findLineStartGlyphsOverFrame);
}

QTEST_MAIN(TstCollisionChecks)
#include "tst_collisionchecks.moc"
