#include "collisions.h"
#include "model/page.h"
#include "model/part.h"
#include "scene/scene.h"
#include "sweepsupport.h"
#include "testsupport.h"

#include <QFontMetricsF>
#include <QGraphicsPathItem>
#include <QGraphicsPolygonItem>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTest>

#include <cmath>
#include <functional>
#include <optional>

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
    void overprintedSyllablesAtTolerance_data();
    void overprintedSyllablesAtTolerance();
    void notesOverSignaturesFound_data();
    void notesOverSignaturesFound();
    void notesIntoOtherStavesFound_data();
    void notesIntoOtherStavesFound();
    void lyricsOverStavesFound_data();
    void lyricsOverStavesFound();
    void creditFaultsFound_data();
    void creditFaultsFound();
    void partNameFaultsFound_data();
    void partNameFaultsFound();
    void numbersOverFrameFound_data();
    void numbersOverFrameFound();
    void lineStartsOverFrameFound_data();
    void lineStartsOverFrameFound();
    void partsReachingOtherRowsFound_data();
    void partsReachingOtherRowsFound();
    void namesOverFrameFound_data();
    void namesOverFrameFound();
    void itemsOffPaperFound_data();
    void itemsOffPaperFound();
    void marksOutsideFrameFound_data();
    void marksOutsideFrameFound();
    void barLinesThroughMarksFound_data();
    void barLinesThroughMarksFound();
    void stageLinesThroughMarksFound_data();
    void stageLinesThroughMarksFound();
    void marksOverMarksFound_data();
    void marksOverMarksFound();
    void temposOffMeasureFound_data();
    void temposOffMeasureFound();
    void repeatedMarksFound_data();
    void repeatedMarksFound();
    void rhythmLinesThroughNotesFound_data();
    void rhythmLinesThroughNotesFound();
    void roomForNothingFound_data();
    void roomForNothingFound();
    void numbersOverStageBracketFound_data();
    void numbersOverStageBracketFound();
    void marksOffTheirSideFound_data();
    void marksOffTheirSideFound();
    void lineMarksOffTheirSideFound_data();
    void lineMarksOffTheirSideFound();
    void marksMovedByHandKeepTheirSide_data();
    void marksMovedByHandKeepTheirSide();
    void roomForNothingOnStretchedPages_data();
    void roomForNothingOnStretchedPages();
    void roomKeptForFacingMarks_data();
    void roomKeptForFacingMarks();
    void openFaultsHeld_data();
    void openFaultsHeld();
    void blindChecksReported_data();
    void blindChecksReported();
    void floorsOwed_data();
    void floorsOwed();
    void overlapsAtTolerance_data();
    void overlapsAtTolerance();
    void marksOverOwnPartAtTolerance_data();
    void marksOverOwnPartAtTolerance();
    void notesOverSignaturesAtTolerance_data();
    void notesOverSignaturesAtTolerance();
    void notesIntoOtherStavesAtTolerance_data();
    void notesIntoOtherStavesAtTolerance();
    void creditsAtTolerance_data();
    void creditsAtTolerance();
    void namesAtTolerance_data();
    void namesAtTolerance();
    void numbersAtTolerance_data();
    void numbersAtTolerance();
    void lineStartsAtTolerance_data();
    void lineStartsAtTolerance();
    void dashesAtTolerance_data();
    void dashesAtTolerance();
    void wordsBeforeTheirNoteFound_data();
    void wordsBeforeTheirNoteFound();
};

namespace {

// One item of the scene moved onto another, or off the paper.
enum class Move {
    NoteIntoNextPartRow,
    TextOntoOwnNote,
    TextOntoOwnLine,
    TextOntoOwnLyric,
    TextOntoOwnNotation,
    TextOntoAccidental,
    // Words whose letters, as they are painted, are centred on ink their part draws.
    LettersOntoOwnHead,
    LettersOntoOwnSlur,
    LettersOntoOwnBeam,
    WedgeOntoOwnNote,
    LyricOntoOwnRhythmLine,
    LyricOntoOwnStaff,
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
    RehearsalMarkOntoOwnNote,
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

// Words or a dynamic of a part moved onto the first of the flats of a chord of the part, found
// by their glyphs' names in the voices of its measures: the words end where the flat ends, along
// the middle of it, clear of the chord's heads after it.
bool moveTextOntoAccidental(const Score &score)
{
    const Flow flow = score.page->flow();
    for (const Measure *measure : score.measures) {
        for (int p = 0; p < measure->meParts.size(); ++p) {
            std::optional<QRectF> first;
            for (int v = 0; v < MaxVoices; ++v) {
                const Voice *slot = measure->voice(p, v);
                for (const AlignItem *item : slot ? slot->alignItems : QList<AlignItem *>()) {
                    const auto *glyph = qgraphicsitem_cast<const FontGlyphItem *>(item->item);
                    const QRectF box = glyph ? glyph->sceneBoundingRect() : QRectF();
                    if (glyph && glyph->isVisible() && glyph->elementId().startsWith(QLatin1String("Flat"))
                        && (!first || flow.start(box) < flow.start(*first)))
                        first = box;
                }
            }
            for (QGraphicsItem *text : first ? directions(score, false) : QList<QGraphicsItem *>()) {
                if (partOf(text) == p) {
                    const double half = 0.5 * flow.along(text->sceneBoundingRect().size());
                    moveOnto(text, flow.point(flow.end(*first) - half, flow.across(first->center())));
                    return true;
                }
            }
        }
    }
    return false;
}

QRectF paintedLetters(const QGraphicsItem &text);

// A point that a note head, a slur or a beam puts ink on, as this test reads the scene: the
// middle of a head's glyph, the middle of a slur's outer curve (a quarter along the outline it
// fills, which runs out along that curve and back along the inner one; the longest slur, which
// bows farthest from its notes), the middle of a beam's polygon; with the part it is drawn for
// (a beam carries none: the fixture's only part).
std::optional<std::pair<QPointF, int>> inkPoint(const Score &score, Move moved)
{
    std::optional<std::pair<QPointF, int>> found;
    double longest = 0.0;
    for (QGraphicsItem *item : score.scene->items()) {
        if (!shown(item))
            continue;
        const QVariant kind = itemTag(item, KeyItemType);
        const auto *slur = qgraphicsitem_cast<const QGraphicsPathItem *>(item);
        const auto *beam = qgraphicsitem_cast<const QGraphicsPolygonItem *>(item);
        if (moved == Move::LettersOntoOwnHead && kind.isValid() && kind.toInt() == ItemNote
            && qgraphicsitem_cast<const FontGlyphItem *>(item))
            return std::pair {item->sceneBoundingRect().center(), partOf(item)};
        if (moved == Move::LettersOntoOwnSlur && slur && kind.isValid() && kind.toInt() == ItemNotation
            && slur->path().length() > longest) {
            longest = slur->path().length();
            found = std::pair {item->mapToScene(slur->path().pointAtPercent(0.25)), partOf(item)};
        }
        if (moved == Move::LettersOntoOwnBeam && beam && !kind.isValid() && !Scene::parentOf(item))
            return std::pair {item->mapToScene(beam->polygon().boundingRect().center()), 0};
    }
    return found;
}

// Words of the part moved so that their letters as painted are centred on the ink point.
bool moveLettersOntoInk(const Score &score, Move moved)
{
    const std::optional<std::pair<QPointF, int>> target = inkPoint(score, moved);
    for (QGraphicsItem *words : target ? directions(score, false) : QList<QGraphicsItem *>()) {
        if (partOf(words) == target->second) {
            moveOnto(words, words->sceneBoundingRect().center() + target->first - paintedLetters(*words).center());
            return true;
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

// The first syllable moved onto the middle line of its note's staff, where the model centres
// that staff, at its own place along.
bool moveLyricOntoOwnStaff(const Score &score)
{
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    for (QGraphicsItem *item : tagged(score, ItemLyric)) {
        const Measure *measure = score.measures.value(itemTag(item, KeyMeasure).toInt());
        const Note *note = score.noteAt(symbolRefOf(item));
        if (!measure || !note)
            continue;
        const QRectF middle = measure->drawn(QRectF(flow.point(0.0, measure->staffCenter(note->staff, partOf(item))), QSizeF()));
        moveOnto(item, flow.point(flow.along(item->sceneBoundingRect().center()), flow.across(middle.topLeft()) * k));
        return true;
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

// The first rehearsal mark moved, with its grip, onto a note of the row it stands over.
bool moveRehearsalOntoNote(const Score &score, const QList<QGraphicsItem *> &notes)
{
    for (QGraphicsItem *grip : tagged(score, ItemDirection)) {
        const Direction *direction = score.directionAt(symbolRefOf(grip));
        if (!direction || direction->directionType != DirectionRehearsal)
            continue;
        const int row = collisions::directionRow(score, itemTag(grip, KeyMeasure).toInt(), partOf(grip), DirectionRehearsal);
        for (const QGraphicsItem *note : notes) {
            if (partOf(note) != row)
                continue;
            auto *mark = const_cast<QGraphicsItem *>(collisions::drawnBy(score, grip));
            const QPointF from = mark->pos();
            moveOnto(mark, note->sceneBoundingRect().center());
            if (mark != grip)
                grip->setPos(grip->pos() + mark->pos() - from);
            return true;
        }
    }
    return false;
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
    case Move::TextOntoOwnNotation: return moveOntoItem(directions(score, false), tagged(score, ItemNotation), true);
    case Move::TextOntoAccidental: return moveTextOntoAccidental(score);
    case Move::LettersOntoOwnHead:
    case Move::LettersOntoOwnSlur:
    case Move::LettersOntoOwnBeam: return moveLettersOntoInk(score, move);
    case Move::WedgeOntoOwnNote: return moveOntoItem(directions(score, true), notes, true);
    case Move::LyricOntoOwnRhythmLine: return moveOntoItem(tagged(score, ItemLyric), rhythmLines(score), true);
    case Move::LyricOntoOwnStaff: return moveLyricOntoOwnStaff(score);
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
    case Move::RehearsalMarkOntoOwnNote: return moveRehearsalOntoNote(score, notes);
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


// ---- Faults planted at a depth, from each side: a row just inside a check's tolerance it must
// pass, one just outside it must report. Depths are in millimetres, measured on the page
// between the drawn items; positive where the moved item reaches into its target.

// The side of a target an item comes from, in the writing direction's terms: before or after
// it along time, up (towards the line's first part) or down across.
enum class Side { Before, After, Up, Down };

const char *sideName(Side side)
{
    static const char *const names[] = {"before", "after", "up", "down"};
    return names[int(side)];
}

bool alongTime(Side side)
{
    return side == Side::Before || side == Side::After;
}

// The edge of `box` on `side`, as an along or across coordinate.
double edgeOf(const Flow &flow, const QRectF &box, Side side)
{
    switch (side) {
    case Side::Before: return flow.start(box);
    case Side::After: return flow.end(box);
    case Side::Up: return flow.firstPartEdge(box);
    case Side::Down: return flow.lastPartEdge(box);
    }
    return 0.0;
}

// Which way `side` lies, along its axis: -1 towards smaller coordinates.
double outward(const Flow &flow, Side side)
{
    switch (side) {
    case Side::Before: return -1.0;
    case Side::After: return 1.0;
    case Side::Up: return -flow.acrossSign();
    case Side::Down: return flow.acrossSign();
    }
    return 0.0;
}

Side opposite(Side side)
{
    static const Side sides[] = {Side::After, Side::Before, Side::Down, Side::Up};
    return sides[int(side)];
}

// `value` on the axis of `side` as a scene offset.
QPointF onAxis(const Flow &flow, Side side, double value)
{
    return alongTime(side) ? flow.point(value, 0) : flow.point(0, value);
}

// Moves `item` by `by` in scene units, with the group a grip stands for.
void shift(const Score &score, QGraphicsItem *item, const QPointF &by)
{
    const auto moveOne = [&by](QGraphicsItem *one) {
        const QGraphicsItem *parent = one->parentItem();
        one->setPos(one->pos() + (parent ? parent->mapFromScene(by) - parent->mapFromScene(QPointF()) : by));
    };
    QGraphicsItem *drawn = const_cast<QGraphicsItem *>(collisions::drawnBy(score, item));
    if (drawn != item)
        moveOne(drawn);
    moveOne(item);
}

// A paint device that keeps where each run of letters is painted, in the painter's own
// coordinates: the letters' tight box in their font's metrics at the point painted.
class LetterRecorder : public QPaintDevice
{
public:
    QList<QRectF> letters;

    QPaintEngine *paintEngine() const override { return &engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        return metric == PdmDpiX || metric == PdmDpiY || metric == PdmPhysicalDpiX || metric == PdmPhysicalDpiY ? 96
            : metric == PdmDepth                                                                              ? 32
            : metric == PdmDevicePixelRatioScaled                                                             ? int(devicePixelRatioFScale())
                                                                                                              : 1;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        explicit Engine(LetterRecorder &owner) : owner(owner) { }
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override { }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
        void drawTextItem(const QPointF &at, const QTextItem &text) override
        {
            owner.letters.append(state->transform().mapRect(QFontMetricsF(text.font()).tightBoundingRect(text.text()).translated(at)));
        }
        Type type() const override { return User; }

    private:
        LetterRecorder &owner;
    };
    mutable Engine engine {*this};
};

// Where a text's letters lie by the font's own metrics, read from where the text paints each
// run of them and not by any check's reckoning.
QRectF paintedLetters(const QGraphicsItem &text)
{
    LetterRecorder recorder;
    QPainter painter(&recorder);
    painter.setTransform(text.sceneTransform());
    QStyleOptionGraphicsItem option;
    const_cast<QGraphicsItem &>(text).paint(&painter, &option, nullptr);
    painter.end();
    QRectF ink;
    for (const QRectF &run : std::as_const(recorder.letters))
        ink |= run;
    return ink;
}

// Where an item's ink lies: a grip by the group it stands for, a group by its pieces and
// theirs; a text by its letters as painted, any other piece by its box.
QRectF inkAt(const Score &score, const QGraphicsItem *item)
{
    QList<const QGraphicsItem *> pieces {collisions::drawnBy(score, item)};
    QRectF ink;
    for (int i = 0; i < pieces.size(); ++i) {
        const QGraphicsItem *piece = pieces[i];
        for (const QGraphicsItem *child : piece->childItems())
            pieces.append(child);
        if (collisions::inks(*piece))
            ink |= dynamic_cast<const MyTextItem *>(piece) ? paintedLetters(*piece) : piece->sceneBoundingRect();
    }
    return ink;
}

// How an item is planted against its target: coming from a side into it, or crossing its
// edge on a side from within.
enum class Reach { Into, OutOf };

// The extent of the planted item a check reads: the letters of a text, its item's box, or
// the box a direction's text is read by where its letters hang below it.
enum class Extent { Letters, Box, HangingBox };

struct Plant
{
    QGraphicsItem *item = nullptr;
    QRectF target;
    Reach reach = Reach::Into;
    Extent extent = Extent::Letters;
};

QRectF extentOf(const Score &score, const Plant &plant)
{
    switch (plant.extent) {
    case Extent::Letters: return inkAt(score, plant.item);
    case Extent::Box: return plant.item->sceneBoundingRect();
    case Extent::HangingBox: return collisions::inkBox(*plant.item);
    }
    return {};
}

// Moves the item of `plant` `depth` millimetres into its target from `side` (its facing edge
// that far past the target's edge, centred on the target the other way), or out of it on
// `side` (its edge that far past the target's edge there).
void plantAt(const Score &score, const Plant &plant, Side side, double depth)
{
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    const QRectF box = extentOf(score, plant);
    double by = 0.0;
    QPointF centre;
    if (plant.reach == Reach::Into) {
        by = edgeOf(flow, plant.target, side) - outward(flow, side) * depth * k - edgeOf(flow, box, opposite(side));
        const QPointF off = plant.target.center() - box.center();
        centre = alongTime(side) ? flow.point(0, flow.across(off)) : flow.point(flow.along(off), 0);
    } else {
        by = edgeOf(flow, plant.target, side) + outward(flow, side) * depth * k - edgeOf(flow, box, side);
    }
    shift(score, plant.item, onAxis(flow, side, by) + centre);
}

// What an edge row plants.
enum class Planted {
    // A note of a part coming into the next part's row on its side: from below into the row
    // above, from above into the row below.
    NoteIntoRow,
    // A part name onto the drawn line of the frame at the lines' start (along) or at the first
    // part's side (across).
    NameOntoFrameLine,
    // Items across their paper's edge.
    NumberOffPaper,
    BarLineOffPaper,
    WedgeOffPaper,
    LyricOffPaper,
    // Marks across their frame's line.
    WordsOutOfFrame,
    LyricOutOfFrame,
    TempoOutOfFrame,
    OctaveMarkOutOfFrame,
    // Marks onto the middle of a bar line.
    WordsOntoBarLine,
    DynamicOntoBarLine,
    TempoOntoBarLine,
    OctaveMarkOntoBarLine,
    // Words onto a dynamic of another part, or onto a coda sign; a dynamic onto the tip of a
    // wedge.
    WordsOntoDynamic,
    WordsOntoCoda,
    DynamicOntoWedgeTip,
    // A tempo mark across a bar line of its measure.
    TempoPastBarLine,
    // Marks across the middle of a line bounding their line of measures.
    WordsOutOfLine,
    DynamicOutOfLine,
    TempoOutOfLine,
    WedgeOutOfLine,
    // What the older checks see, each against what it must keep clear of.
    WordsOntoOwnNote,
    WordsOntoOwnStem,
    WordsOntoOwnNotation,
    WedgeOntoOwnNote,
    SyllableOntoSyllable,
    SyllableOntoRhythmLine,
    NoteGlyphOntoClef,
    NoteGlyphIntoNextStaff,
    CreditOntoCredit,
    CreditOntoStaffLine,
    NameOntoNote,
    NumberOntoFrameLine,
    ClefOntoFrameLine,
    DashesOntoNote,
    // The syllable after another on its line, onto the one before it.
    SyllableOntoOneBefore,
};

QList<QGraphicsItem *> octaveMarks(const Score &score)
{
    return tagged(score, ItemOctaveInstruction);
}

QList<QGraphicsItem *> directionsOf(const Score &score, DirectionType type)
{
    QList<QGraphicsItem *> found;
    for (QGraphicsItem *item : score.scene->items()) {
        const QVariant kind = itemTag(item, KeyItemType);
        const Direction *direction = kind.isValid() && kind.toInt() == ItemDirection ? score.directionAt(symbolRefOf(item)) : nullptr;
        if (direction && direction->directionType == type && item->isVisible())
            found.append(item);
    }
    return found;
}

// The drawn frame line at the lines' start, or at the first part's side, as wide as its ink.
QRectF frameLine(const Score &score, bool along)
{
    const Flow flow = score.page->flow();
    for (const QGraphicsItem *item : score.scene->items()) {
        const auto *frame = qgraphicsitem_cast<const QGraphicsRectItem *>(item);
        if (!frame || item->zValue() != ZGrid || frame->brush().style() != Qt::NoBrush)
            continue;
        const QRectF r = item->mapRectToScene(frame->rect());
        const double half = 0.5 * frame->pen().widthF();
        const double at = along ? flow.start(r) : flow.firstPartEdge(r);
        return along ? flow.rect(at - half, std::min(flow.across(r.topLeft()), flow.across(r.bottomRight())), 2 * half,
                                 flow.across(r.size()))
                     : flow.rect(flow.start(r), at - half, flow.along(r.size()), 2 * half);
    }
    return {};
}

// The plain bar lines inside a line of measures, where the layout sets each measure's frame
// to end along time (a line's last measure may end on a double bar): each as its middle line,
// across the stretch of the line drawn there under the music, of no width along time; the
// longest first, a bar line through a row and not a tick.
QList<QRectF> barLineMiddles(const Score &score)
{
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    QList<QRectF> middles;
    for (const Measure *measure : score.measuresGen) {
        if (measure->lineBreak || measure->pageBreak || measure == score.measuresGen.last())
            continue;
        const QRectF frame = measure->drawn(measure->measureRect);
        const double at = flow.end(frame) * k;
        for (const QGraphicsItem *item : score.scene->items()) {
            const auto *line = qgraphicsitem_cast<const QGraphicsLineItem *>(item);
            if (!line || !item->isVisible() || item->zValue() != ZGrid)
                continue;
            const QPointF a = item->mapToScene(line->line().p1());
            const QPointF b = item->mapToScene(line->line().p2());
            const double low = std::min(flow.across(a), flow.across(b));
            if (qAbs(flow.along(a) - at) < 0.01 && qAbs(flow.along(b) - at) < 0.01
                && flow.across(a) != flow.across(b))
                middles.append(flow.rect(at, low, 0.0, qAbs(flow.across(b) - flow.across(a))));
        }
    }
    std::sort(middles.begin(), middles.end(),
              [&flow](const QRectF &a, const QRectF &b) { return flow.across(a.size()) > flow.across(b.size()); });
    return middles;
}

// The line of measures that holds `item`'s measure, between the middles of the lines the page
// draws to bound it.
QRectF lineOfMeasures(const Score &score, const QGraphicsItem *item)
{
    const Measure *measure = score.measures.value(itemTag(item, KeyMeasure).toInt());
    if (!measure)
        return {};
    const Flow flow = score.page->flow();
    const QList<QRectF> lines = collisions::stageLines(score);
    const auto [low, high] = collisions::lineOfMeasuresSpan(score, lines, *measure);
    const QRectF drawn = inkAt(score, item);
    return std::isfinite(low) && std::isfinite(high) ? flow.rect(flow.start(drawn), low, flow.along(drawn.size()), high - low)
                                                     : QRectF();
}

// The tip of the first crescendo (where its lines start) or diminuendo (where they end), as a
// box of no size; none without such a wedge.
std::optional<QRectF> wedgeTip(const Score &score, bool crescendo)
{
    for (const QGraphicsItem *item : score.scene->items()) {
        const QList<QGraphicsItem *> pieces = item->childItems();
        if (!qgraphicsitem_cast<const QGraphicsItemGroup *>(item) || pieces.size() != 2)
            continue;
        const auto *a = qgraphicsitem_cast<const QGraphicsLineItem *>(pieces[0]);
        const auto *b = qgraphicsitem_cast<const QGraphicsLineItem *>(pieces[1]);
        if (!a || !b)
            continue;
        const QPointF p = crescendo ? pieces[0]->mapToScene(a->line().p1()) : pieces[0]->mapToScene(a->line().p2());
        const QPointF q = crescendo ? pieces[1]->mapToScene(b->line().p1()) : pieces[1]->mapToScene(b->line().p2());
        if (QLineF(p, q).length() < 0.01)
            return QRectF(p, QSizeF(0, 0));
    }
    return std::nullopt;
}

QRectF paperOf(const Score &score, const QGraphicsItem *item)
{
    for (const QRectF &paper : collisions::paperRects(score)) {
        if (paper.contains(item->sceneBoundingRect().center()))
            return paper;
    }
    return {};
}

QRectF frameOf(const Score &score, const QGraphicsItem *item)
{
    for (const QRectF &frame : collisions::pageFrames(score)) {
        if (frame.contains(inkAt(score, item).center()))
            return frame;
    }
    return {};
}

// A note of a part in a measure that holds a row on `side` of its own.
Plant noteIntoRow(const Score &score, Side side)
{
    for (QGraphicsItem *note : tagged(score, ItemNote)) {
        const Measure *measure = score.measures.value(itemTag(note, KeyMeasure).toInt());
        const int other = partOf(note) + (side == Side::Down ? -1 : 1);
        const QRectF row = measure && other >= 0 ? collisions::partRow(score, *measure, other) : QRectF();
        if (!row.isEmpty())
            return {note, row};
    }
    return {};
}


// A planted item of a part onto the one of `targets` of its part that stands outermost on
// `side`, with none of them beyond it.
Plant ontoOwn(const Score &score, QGraphicsItem *item, QList<collisions::Placed> targets, Side side, Extent extent)
{
    const Flow flow = score.page->flow();
    const double sign = outward(flow, side);
    const auto place = [&](const QRectF &box) {
        return sign * (alongTime(side) ? flow.along(box.center()) : flow.across(box.center()));
    };
    std::stable_sort(targets.begin(), targets.end(),
                     [&](const collisions::Placed &a, const collisions::Placed &b) { return place(a.box) > place(b.box); });
    for (const collisions::Placed &target : std::as_const(targets)) {
        if (item && target.part == partOf(item))
            return {item, target.box, Reach::Into, extent};
    }
    return {};
}

QList<collisions::Placed> placedOf(const Score &score, int kind)
{
    QList<collisions::Placed> found;
    for (const collisions::Placed &placed : collisions::placedSymbols(score)) {
        if (placed.kind == kind)
            found.append(placed);
    }
    return found;
}

// The items that plant against the older checks.
Plant plantForOlder(const Score &score, Planted planted, Side side)
{
    const auto first = [](const QList<QGraphicsItem *> &items) { return items.value(0); };
    QGraphicsItem *words = first(directionsOf(score, DirectionWords));
    switch (planted) {
    case Planted::WordsOntoOwnNote: return ontoOwn(score, words, placedOf(score, ItemNote), side, Extent::HangingBox);
    case Planted::WordsOntoOwnStem: return ontoOwn(score, words, collisions::stemsAndBeams(score), side, Extent::HangingBox);
    case Planted::WordsOntoOwnNotation: return ontoOwn(score, words, collisions::notationGlyphs(score), side, Extent::HangingBox);
    case Planted::WedgeOntoOwnNote: {
        QGraphicsItem *wedge = first(directions(score, true));
        return ontoOwn(score, wedge, placedOf(score, ItemNote), side, Extent::Box);
    }
    case Planted::SyllableOntoSyllable:
    case Planted::SyllableOntoRhythmLine: {
        const QList<QGraphicsItem *> lyrics = tagged(score, ItemLyric);
        if (lyrics.size() < 2)
            return {};
        if (planted == Planted::SyllableOntoRhythmLine)
            return ontoOwn(score, lyrics.first(), placedOf(score, collisions::RhythmLine), side, Extent::Box);
        // A syllable of the middle onto the outermost on the side it comes from.
        return ontoOwn(score, lyrics[lyrics.size() / 2], placedOf(score, ItemLyric), side, Extent::Box);
    }
    case Planted::NoteGlyphOntoClef: {
        const QList<QRectF> clefs = signs(score, true);
        const QList<QGraphicsItem *> glyphs = noteGlyphItems(score);
        return clefs.isEmpty() || glyphs.isEmpty() ? Plant {} : Plant {glyphs.first(), clefs.first(), Reach::Into, Extent::Box};
    }
    case Planted::NoteGlyphIntoNextStaff: {
        for (const collisions::StaffGlyph &note : collisions::noteGlyphs(score)) {
            const Measure &measure = *score.measures[note.measure];
            const QRectF band = collisions::staffBand(score, measure, note.part, note.staff + (side == Side::Down ? -1 : 1));
            if (!band.isEmpty() && note.staff + (side == Side::Down ? -1 : 1) >= 0)
                return {const_cast<QGraphicsItem *>(note.item), band, Reach::Into, Extent::Box};
        }
        return {};
    }
    case Planted::CreditOntoCredit: {
        const QList<QGraphicsItem *> credits = tagged(score, ItemCredit);
        return credits.size() < 2 ? Plant {} : Plant {credits[0], credits[1]->sceneBoundingRect(), Reach::Into, Extent::Box};
    }
    case Planted::CreditOntoStaffLine: {
        // The outermost staff line on the side the credit comes from, with no other beyond it.
        QList<QRectF> lines = collisions::staffLineBoxes(score);
        const QList<QGraphicsItem *> credits = tagged(score, ItemCredit);
        if (lines.isEmpty() || credits.isEmpty())
            return {};
        const Flow flow = score.page->flow();
        const double sign = outward(flow, side);
        std::sort(lines.begin(), lines.end(),
                  [&](const QRectF &a, const QRectF &b) { return sign * flow.across(a.center()) > sign * flow.across(b.center()); });
        return {credits.first(), lines.first(), Reach::Into, Extent::Box};
    }
    case Planted::NameOntoNote: {
        const QList<QGraphicsItem *> names = partNames(score);
        const QList<QGraphicsItem *> notes = tagged(score, ItemNote);
        return names.isEmpty() || notes.isEmpty() ? Plant {} : Plant {names.first(), notes.first()->sceneBoundingRect(), Reach::Into, Extent::Box};
    }
    case Planted::NumberOntoFrameLine: {
        QGraphicsItem *number = first(measureNumbers(score));
        return number ? Plant {number, frameLine(score, alongTime(side)), Reach::Into, Extent::Box} : Plant {};
    }
    case Planted::ClefOntoFrameLine: {
        for (QGraphicsItem *item : score.scene->items()) {
            const auto *glyph = qgraphicsitem_cast<const FontGlyphItem *>(item);
            if (glyph && !itemTag(item, KeyItemType).isValid() && glyph->elementId().startsWith(QLatin1String("Clef")))
                return {item, frameLine(score, alongTime(side)), Reach::Into, Extent::Box};
        }
        return {};
    }
    case Planted::DashesOntoNote: {
        for (QGraphicsItem *item : score.scene->items()) {
            const auto *line = qgraphicsitem_cast<const QGraphicsLineItem *>(item);
            if (line && item->isVisible() && line->pen().style() == Qt::DashLine && line->pen().color().alpha() > 0) {
                const QList<collisions::Placed> notes = placedOf(score, ItemNote);
                return notes.isEmpty() ? Plant {} : Plant {item, notes.first().box, Reach::Into, Extent::Box};
            }
        }
        return {};
    }
    case Planted::SyllableOntoOneBefore: {
        for (const QList<collisions::SungSyllable> &line : collisions::sungSyllables(score)) {
            for (int i = 0; i + 1 < line.size(); ++i) {
                if (collisions::oneSystem(score, line[i].measure, line[i + 1].measure))
                    return {line[i + 1].lyric->item, line[i].box, Reach::Into, Extent::Box};
            }
        }
        return {};
    }
    default: return {};
    }
}

// The item the row plants, and where.
Plant plantFor(const Score &score, Planted planted, Side side)
{
    const auto first = [](const QList<QGraphicsItem *> &items) { return items.value(0); };
    const auto outOf = [&](QGraphicsItem *item, const QRectF &region) {
        return item && !region.isEmpty() ? Plant {item, region, Reach::OutOf} : Plant {};
    };
    const auto onto = [&](QGraphicsItem *item, const QList<QRectF> &targets) {
        return item && !targets.isEmpty() ? Plant {item, targets.first()} : Plant {};
    };
    const QList<QRectF> lines = collisions::barLines(score);
    QGraphicsItem *barLine = nullptr;
    for (QGraphicsItem *item : score.scene->items()) {
        if (!barLine && qgraphicsitem_cast<const QGraphicsLineItem *>(item) && lines.contains(item->sceneBoundingRect()))
            barLine = item;
    }
    // A wedge's piece: a group of two solid lines that show.
    QGraphicsItem *wedge = nullptr;
    for (QGraphicsItem *item : score.scene->items()) {
        const QList<QGraphicsItem *> pieces = item->childItems();
        if (!wedge && qgraphicsitem_cast<QGraphicsItemGroup *>(item) && pieces.size() == 2
            && std::all_of(pieces.cbegin(), pieces.cend(), [](const QGraphicsItem *piece) {
                   const auto *line = qgraphicsitem_cast<const QGraphicsLineItem *>(piece);
                   return line && collisions::inks(*piece) && line->pen().style() == Qt::SolidLine;
               }))
            wedge = item;
    }
    QGraphicsItem *tempo = first(directionsOf(score, DirectionMetronome));
    switch (planted) {
    case Planted::NoteIntoRow: return noteIntoRow(score, side);
    case Planted::NameOntoFrameLine: return onto(first(partNames(score)), {frameLine(score, alongTime(side))});
    case Planted::NumberOffPaper: {
        QGraphicsItem *number = first(measureNumbers(score));
        return outOf(number, number ? paperOf(score, number) : QRectF());
    }
    case Planted::BarLineOffPaper: return outOf(barLine, barLine ? paperOf(score, barLine) : QRectF());
    case Planted::WedgeOffPaper: return outOf(wedge, wedge ? paperOf(score, wedge) : QRectF());
    case Planted::LyricOffPaper: {
        QGraphicsItem *lyric = first(tagged(score, ItemLyric));
        return outOf(lyric, lyric ? paperOf(score, lyric) : QRectF());
    }
    case Planted::WordsOutOfFrame: {
        QGraphicsItem *words = first(directionsOf(score, DirectionWords));
        return outOf(words, words ? frameOf(score, words) : QRectF());
    }
    case Planted::LyricOutOfFrame: {
        QGraphicsItem *lyric = first(tagged(score, ItemLyric));
        return outOf(lyric, lyric ? frameOf(score, lyric) : QRectF());
    }
    case Planted::TempoOutOfFrame: return outOf(tempo, tempo ? frameOf(score, tempo) : QRectF());
    case Planted::OctaveMarkOutOfFrame: {
        QGraphicsItem *mark = first(octaveMarks(score));
        return outOf(mark, mark ? frameOf(score, mark) : QRectF());
    }
    case Planted::WordsOntoBarLine: return onto(first(directionsOf(score, DirectionWords)), barLineMiddles(score));
    case Planted::DynamicOntoBarLine: return onto(first(directionsOf(score, DirectionDynamics)), barLineMiddles(score));
    case Planted::TempoOntoBarLine: return onto(tempo, barLineMiddles(score));
    case Planted::OctaveMarkOntoBarLine: return onto(first(octaveMarks(score)), barLineMiddles(score));
    case Planted::WordsOutOfLine: {
        QGraphicsItem *words = first(directionsOf(score, DirectionWords));
        return outOf(words, words ? lineOfMeasures(score, words) : QRectF());
    }
    case Planted::DynamicOutOfLine: {
        QGraphicsItem *dynamic = first(directionsOf(score, DirectionDynamics));
        return outOf(dynamic, dynamic ? lineOfMeasures(score, dynamic) : QRectF());
    }
    case Planted::TempoOutOfLine: return outOf(tempo, tempo ? lineOfMeasures(score, tempo) : QRectF());
    case Planted::WedgeOutOfLine: {
        // The line of measures of the wedge's grip, across the wedge's own strokes.
        const QGraphicsItem *grip = first(directionsOf(score, DirectionWedgeCrescendo));
        const QRectF line = grip ? lineOfMeasures(score, grip) : QRectF();
        const Flow flow = score.page->flow();
        const QRectF strokes = wedge ? inkAt(score, wedge) : QRectF();
        const double low = std::min(flow.across(line.topLeft()), flow.across(line.bottomRight()));
        const double high = std::max(flow.across(line.topLeft()), flow.across(line.bottomRight()));
        return outOf(wedge, line.isEmpty() ? line : flow.rect(flow.start(strokes), low, flow.along(strokes.size()), high - low));
    }
    case Planted::WordsOntoDynamic: {
        QGraphicsItem *dynamic = first(directionsOf(score, DirectionDynamics));
        return dynamic ? onto(first(directionsOf(score, DirectionWords)), {inkAt(score, dynamic)}) : Plant {};
    }
    case Planted::WordsOntoCoda: {
        QGraphicsItem *coda = first(directionsOf(score, DirectionCoda));
        return coda ? onto(first(directionsOf(score, DirectionWords)), {inkAt(score, coda)}) : Plant {};
    }
    case Planted::DynamicOntoWedgeTip: {
        const std::optional<QRectF> tip = wedgeTip(score, side == Side::Before);
        return tip ? onto(first(directionsOf(score, DirectionDynamics)), {*tip}) : Plant {};
    }
    case Planted::TempoPastBarLine: {
        const Measure *measure = tempo ? score.measures.value(itemTag(tempo, KeyMeasure).toInt()) : nullptr;
        if (!measure)
            return {};
        const double k = score.page->pixelPerMillimeter;
        const QRectF drawn = measure->drawn(measure->measureRect);
        return outOf(tempo, QRectF(drawn.topLeft() * k, drawn.size() * k));
    }
    default: return plantForOlder(score, planted, side);
    }
}

void addEdgeColumns()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("planted");
    QTest::addColumn<int>("side");
    QTest::addColumn<double>("depth");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("seen");
    QTest::addColumn<int>("floor");
}

// Rows in both writing directions for each side: the item planted `inside` millimetres deep,
// which the check must pass, and `outside` deep, which it must report.
void addEdgeRows(const char *name, const char *file, NotationStyle style, Planted planted, std::initializer_list<Side> sides,
                 double inside, double outside, Fault fault, int floor)
{
    for (const bool horizontal : {true, false}) {
        for (const Side side : sides) {
            for (const bool seen : {false, true})
                QTest::addRow("%s, %s, from %s, %.2f mm", name, horizontal ? "horizontal" : "vertical", sideName(side),
                              seen ? outside : inside)
                    << QString::fromLatin1(file) << horizontal << int(style) << int(planted) << int(side)
                    << (seen ? outside : inside) << fault << seen << floor;
        }
    }
}

constexpr std::initializer_list<Side> allSides {Side::Before, Side::After, Side::Up, Side::Down};
// A note's notations stack across time, each as wide as its glyph: planted from before the
// outermost, words reach deeper into a wider one under it than the depth planted.
constexpr std::initializer_list<Side> notationSides {Side::After, Side::Up, Side::Down};

// The clean fixture's check, then the planted item's at the row's depth.
void checkEdgeRow(Faults (*check)(const Score &))
{
    QFETCH(QString, file);
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    QFETCH(int, planted);
    QFETCH(int, side);
    QFETCH(double, depth);
    QFETCH(Fault, fault);
    QFETCH(bool, seen);
    QFETCH(int, floor);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = generated(file, horizontal, NotationStyle(style), QString());
    QVERIFY(score);
    // The fixture may hold faults of the kind already, which the planted item must add to.
    const Faults clean = check(*score);
    QVERIFY2(clean.examined >= floor, qPrintable(QStringLiteral("%1 items examined").arg(clean.examined)));
    const Plant plant = plantFor(*score, Planted(planted), Side(side));
    QVERIFY2(plant.item, "nothing to plant");
    plantAt(*score, plant, Side(side), depth);
    const Faults moved = check(*score);
    const QStringList before = clean.select({fault});
    const QStringList after = moved.select({fault});
    QVERIFY2((after.size() > before.size()) == seen,
             qPrintable(QStringLiteral("%1 seen, %2 before: ").arg(after.size()).arg(before.size()) + after.join(QLatin1String("; "))));
}

// A second tempo mark of the fixture's, drawn: at the same time in its own voice, in another
// part's voice at the same time, at another time, or with another text.
enum class Repeat { SameTime, OtherPart, OtherTime, OtherText };

bool plantRepeat(Score &score, Repeat repeat)
{
    for (Measure *measure : score.measures) {
        for (int p = 0; p < measure->meParts.size(); ++p) {
            Voice *voice = measure->voice(p, 0);
            for (const Direction *direction : voice ? voice->directions : QList<Direction *>()) {
                if (direction->directionType != DirectionMetronome || !direction->item)
                    continue;
                const Note *note = voice->notes.value(direction->refNoteNo);
                Voice *into = voice;
                int ref = direction->refNoteNo;
                if (repeat == Repeat::OtherPart || repeat == Repeat::OtherTime) {
                    into = repeat == Repeat::OtherTime ? voice : measure->voice(p == 0 ? 1 : 0, 0);
                    ref = -3;
                    for (int n = 0; into && n < into->notes.size(); ++n) {
                        const bool sameTime = note && into->notes[n]->time == note->time;
                        if (sameTime == (repeat == Repeat::OtherPart) && ref == -3)
                            ref = n;
                    }
                    if (!into || ref == -3)
                        return false;
                }
                auto *copy = new Direction;
                copy->directionType = DirectionMetronome;
                copy->text = repeat == Repeat::OtherText ? direction->text + QLatin1Char('0') : direction->text;
                copy->refNoteNo = ref;
                auto *item = new MyTextItem(copy->text, false);
                score.scene->addItem(item);
                item->setPos(direction->item->scenePos() + QPointF(40, 0));
                copy->item = item;
                into->directions.append(copy);
                return true;
            }
        }
    }
    return false;
}


// How far a planted row is widened past its edge, millimetres: deeper than the widest room a
// row plants, so that its planted ink stands farther out than anything the row drew.
constexpr double widenedMm = 12.0;

// A row planted at a known depth: its part, the line's first measure, and its edge on the side
// planted, an across coordinate in scene units.
struct PlantedRow
{
    int part = -1;
    const Measure *first = nullptr;
    double edge = 0.0;
};

// The first line's row of the first part (Side::Up) or the last line's row of the last part
// (Side::Down), where no row stands beyond it, widened by `widened` mm on that side; or the first
// line's row of part `part` so. None where the line is drawn smaller than laid out.
PlantedRow widenRow(Score &score, Side side, int part = -1, double widened = widenedMm)
{
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    QList<QList<Measure *>> lines {{}};
    for (Measure *measure : score.measuresGen) {
        lines.last().append(measure);
        if (measure->lineBreak || measure->pageBreak)
            lines.append(QList<Measure *>());
    }
    lines.removeAll(QList<Measure *>());
    const QList<Measure *> line = side == Side::Up || part >= 0 ? lines.first() : lines.last();
    PlantedRow row {part >= 0 ? part : side == Side::Up ? 0 : int(score.parts.size()) - 1, line.first()};
    // Across, the row runs from its smaller coordinate: the first part's side is that one in
    // horizontal writing and the larger one in vertical writing.
    const bool smaller = (side == Side::Up) == flow.horizontal();
    for (Measure *measure : line) {
        MePart *mePart = measure->meParts.value(row.part);
        if (!mePart || mePart->partWidth <= 0.0 || measure->lineScale != 1.0)
            return {};
        // The staves stay where they were drawn: their centres count from the row's smaller
        // coordinate, which moves with a row widened there.
        if (smaller) {
            mePart->partOrigin -= widened;
            for (double &centre : mePart->staffCentres)
                centre += widened;
        }
        mePart->partWidth += widened;
        const double low = flow.firstPartEdge(measure->measureRect) + mePart->partOrigin;
        row.edge = (smaller ? low : low + mePart->partWidth) * k;
    }
    return row;
}

// A bar of ink a millimetre wide, in the row's first measure, from the row's middle out to
// `room` millimetres short of its edge on `side`: the bar, tagged as the row's part's.
QGraphicsItem *plantInk(Score &score, const PlantedRow &row, Side side, double room)
{
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    const QRectF &frame = row.first->measureRect;
    const MePart *mePart = row.first->meParts[row.part];
    const double middle = (flow.firstPartEdge(frame) + mePart->partOrigin + 0.5 * mePart->partWidth) * k;
    const double reach = row.edge - outward(flow, side) * room * k;
    const double along = (flow.start(frame) + 0.5 * flow.along(frame.size())) * k;
    auto *bar = new QGraphicsRectItem(flow.rect(along, std::min(middle, reach), k, std::abs(reach - middle)));
    bar->setPen(Qt::NoPen);
    bar->setBrush(Qt::black);
    setItemTags(bar, {{KeyPart, row.part}, {KeyMeasure, int(score.measures.indexOf(const_cast<Measure *>(row.first)))}});
    score.scene->addItem(bar);
    return bar;
}

// The room kept for nothing the check reports on the planted row's side `side`.
QStringList roomFaultsOf(const Score &score, const PlantedRow &row, Side side)
{
    const QString named = QStringLiteral("row of part %1 in the line from measure %2 ")
                              .arg(row.part).arg(score.measures.indexOf(const_cast<Measure *>(row.first)) + 1);
    const QString onSide = QLatin1String(side == Side::Up ? "the first part's side" : "the last part's side");
    QStringList faults = collisions::findRoomForNothing(score).select({Fault::RoomForNothing});
    faults.removeIf([&](const QString &fault) { return !fault.startsWith(named) || !fault.endsWith(onSide); });
    return faults;
}

// Where a planted number stands against a piece of the bracket: its letters clear of the
// piece's ink by 0.15 mm, 0.05 mm into it, or centred on it.
enum class Against { Clear, Through, On };

// The piece of the stage bracket before the page's first line that stands outermost on `side`:
// each line drawn under the music whose ends both stand before the first measure's start (the
// bar line there stands on it), by its box, and in the glyph look each glyph that is no symbol
// and ends before the measure's first millimetre; none where nothing stands there.
QRectF bracketPieceOn(const Score &score, Side side)
{
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    const Measure *first = score.measuresGen.value(0);
    if (!first)
        return {};
    const double start = flow.start(first->measureRect) * k;
    QList<QRectF> pieces;
    for (const QGraphicsItem *item : score.scene->items()) {
        const QRectF box = item->sceneBoundingRect();
        if (!item->isVisible() || flow.start(box) < start - 6 * k || flow.end(box) > start + k)
            continue;
        if (const auto *line = qgraphicsitem_cast<const QGraphicsLineItem *>(item)) {
            const double a = flow.along(item->mapToScene(line->line().p1()));
            const double b = flow.along(item->mapToScene(line->line().p2()));
            if (std::min(a, b) < start - 0.5 * k && std::max(a, b) <= start + 0.01)
                pieces.append(box);
        } else if (const auto *glyph = dynamic_cast<const FontGlyphItem *>(item);
                   glyph && !itemTag(item, KeyItemType).isValid() && glyph->elementId().startsWith(QLatin1String("Bracket"))) {
            pieces.append(box);
        }
    }
    const double sign = outward(flow, side);
    std::sort(pieces.begin(), pieces.end(),
              [&](const QRectF &a, const QRectF &b) { return sign * edgeOf(flow, a, side) > sign * edgeOf(flow, b, side); });
    return pieces.value(0);
}

// Where a note glyph's own painting puts ink (scene units): the item painted at 50 dots a
// millimetre, cut to the dots it darkens.
QRectF paintedInk(const QGraphicsItem &item, double pixelPerMillimeter)
{
    const QRectF bounds = item.boundingRect();
    const double dots = 50.0 / pixelPerMillimeter;
    QImage image(qCeil(bounds.width() * dots), qCeil(bounds.height() * dots), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.scale(dots, dots);
        painter.translate(-bounds.topLeft());
        QStyleOptionGraphicsItem option;
        const_cast<QGraphicsItem &>(item).paint(&painter, &option, nullptr);
    }
    QRect dark;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 127)
                dark |= QRect(x, y, 1, 1);
        }
    }
    return dark.isNull() ? QRectF()
                         : item.mapRectToScene(QRectF(bounds.left() + dark.left() / dots, bounds.top() + dark.top() / dots,
                                                      dark.width() / dots, dark.height() / dots));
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
    addRows("words on a fermata", "marks-notations.xml", StaffNotation, Move::TextOntoOwnNotation, Fault::MarkOverNotation, 7);
    addRows("words on an articulation", "marks-notations.xml", TozanTrad, Move::TextOntoOwnNotation,
            Fault::MarkOverNotation, 7);
    addRows("wedge on a note", "directions-own-notes.xml", StaffNotation, Move::WedgeOntoOwnNote, Fault::WedgeOverNote, 11);
    addRows("words on an accidental", "marks-words-accidentals.xml", StaffNotation, Move::TextOntoAccidental,
            Fault::MarkOverNote, 3);
    addRows("letters on a head", "words-slurs-beams.xml", StaffNotation, Move::LettersOntoOwnHead, Fault::MarkOverNote, 3);
    addRows("letters on a slur", "words-slurs-beams.xml", StaffNotation, Move::LettersOntoOwnSlur, Fault::MarkOverLine, 3);
    addRows("letters on a beam", "words-slurs-beams.xml", StaffNotation, Move::LettersOntoOwnBeam, Fault::MarkOverLine, 3);
    addRows("rehearsal mark on a note", "marks-rehearsal-repeat.xml", StaffNotation, Move::RehearsalMarkOntoOwnNote,
            Fault::MarkOverNote, 1);
    addRows("rehearsal mark on a note, Tozan", "marks-rehearsal-repeat.xml", TozanTrad, Move::RehearsalMarkOntoOwnNote,
            Fault::MarkOverNote, 1);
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

// A syllable whose start reaches back into the one before it by less than half a millimetre,
// the air of their boxes, and by more.
void TstCollisionChecks::overprintedSyllablesAtTolerance_data()
{
    addEdgeColumns();
    for (const NotationStyle style : {StaffNotation, TozanTrad})
        addEdgeRows(style == StaffNotation ? "syllable into the one before" : "syllable into the one before, Tozan",
                    "song-credits.xml", style, Planted::SyllableOntoOneBefore, {Side::After}, 0.4, 0.6,
                    Fault::OverprintedSyllables, 70);
}

void TstCollisionChecks::overprintedSyllablesAtTolerance()
{
    checkEdgeRow(collisions::findOverprintedSyllables);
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

void TstCollisionChecks::lyricsOverStavesFound_data()
{
    addColumns();
    addRows("syllable on its staff", "lied-verses.xml", StaffNotation, Move::LyricOntoOwnStaff,
            Fault::LyricOverStaff, 24);
}

void TstCollisionChecks::lyricsOverStavesFound()
{
    checkRow(collisions::findLyricsOverStaves);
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

// A note of the lower part reaching up into the row above, and of the upper part down into
// the row below: half a millimetre of a glyph's air is let pass.
void TstCollisionChecks::partsReachingOtherRowsFound_data()
{
    addEdgeColumns();
    addEdgeRows("note into the next row", "lied-verses.xml", StaffNotation, Planted::NoteIntoRow, {Side::Up, Side::Down},
                0.4, 0.6, Fault::OverOtherPart, 70);
    addEdgeRows("note into the next row, Tozan", "three-parts.xml", TozanTrad, Planted::NoteIntoRow, {Side::Up, Side::Down},
                0.4, 0.6, Fault::OverOtherPart, 25);
}

void TstCollisionChecks::partsReachingOtherRowsFound()
{
    checkEdgeRow(collisions::findOverlaps);
}

// A part name onto the drawn line of the frame, along time or across: no touch is let pass.
void TstCollisionChecks::namesOverFrameFound_data()
{
    addEdgeColumns();
    addEdgeRows("name onto the frame's line", "lied-verses.xml", StaffNotation, Planted::NameOntoFrameLine, allSides,
                -0.05, 0.05, Fault::NameOverFrame, 2);
}

void TstCollisionChecks::namesOverFrameFound()
{
    checkEdgeRow(collisions::findPartNameFaults);
}

// A measure number, a bar line, a wedge's piece and a syllable past the paper's edge on each
// side: a tenth of a millimetre of a box's air is let pass.
void TstCollisionChecks::itemsOffPaperFound_data()
{
    addEdgeColumns();
    addEdgeRows("measure number off the paper", "song-credits.xml", StaffNotation, Planted::NumberOffPaper, allSides,
                0.05, 0.15, Fault::OffPaper, 500);
    addEdgeRows("bar line off the paper", "directions.xml", TozanTrad, Planted::BarLineOffPaper, allSides, 0.05, 0.15,
                Fault::OffPaper, 45);
    addEdgeRows("wedge off the paper", "directions.xml", StaffNotation, Planted::WedgeOffPaper, allSides, 0.05, 0.15,
                Fault::OffPaper, 50);
    addEdgeRows("syllable off the paper", "lied-verses.xml", TozanTrad, Planted::LyricOffPaper, allSides, 0.05, 0.15,
                Fault::OffPaper, 150);
}

void TstCollisionChecks::itemsOffPaperFound()
{
    checkEdgeRow(collisions::findItemsOffPaper);
}

// Words, a syllable, a tempo mark and an octave mark across the frame's line on each side: the
// line's middle is the bound.
void TstCollisionChecks::marksOutsideFrameFound_data()
{
    addEdgeColumns();
    addEdgeRows("words out of the frame", "directions.xml", StaffNotation, Planted::WordsOutOfFrame, allSides, -0.05, 0.05,
                Fault::TextOutsideFrame, 5);
    addEdgeRows("syllable out of the frame", "lied-verses.xml", TozanTrad, Planted::LyricOutOfFrame, allSides, -0.05, 0.05,
                Fault::TextOutsideFrame, 20);
    addEdgeRows("tempo mark out of the frame", "directions.xml", TozanTrad, Planted::TempoOutOfFrame, allSides, -0.05,
                0.05, Fault::TextOutsideFrame, 5);
    addEdgeRows("octave mark out of the frame", "lied-verses.xml", TozanTrad, Planted::OctaveMarkOutOfFrame, allSides,
                -0.05, 0.05, Fault::TextOutsideFrame, 20);
}

void TstCollisionChecks::marksOutsideFrameFound()
{
    checkEdgeRow(collisions::findMarksOutsideFrame);
}

// Words, a dynamic, a tempo mark and an octave mark onto a bar line's middle, from either side
// along time and from either end across: a quarter millimetre of a box's air is let pass.
void TstCollisionChecks::barLinesThroughMarksFound_data()
{
    addEdgeColumns();
    addEdgeRows("words on a bar line", "directions.xml", StaffNotation, Planted::WordsOntoBarLine, allSides, 0.15, 0.35,
                Fault::BarLineThroughMark, 10);
    addEdgeRows("dynamic on a bar line", "directions.xml", TozanTrad, Planted::DynamicOntoBarLine, allSides, 0.15, 0.35,
                Fault::BarLineThroughMark, 10);
    addEdgeRows("tempo mark on a bar line", "directions.xml", StaffNotation, Planted::TempoOntoBarLine,
                {Side::Before, Side::After}, 0.15, 0.35, Fault::BarLineThroughMark, 10);
    addEdgeRows("octave mark on a bar line", "lied-verses.xml", TozanTrad, Planted::OctaveMarkOntoBarLine,
                {Side::Before, Side::After}, 0.15, 0.35, Fault::BarLineThroughMark, 10);
}

void TstCollisionChecks::barLinesThroughMarksFound()
{
    checkEdgeRow(collisions::findBarLinesThroughMarks);
}

// Words, a dynamic and a tempo mark reaching out of their line of measures across the line
// that bounds it towards the line before and towards the line after: a quarter millimetre of
// the mark's air past the line's middle is let pass.
void TstCollisionChecks::stageLinesThroughMarksFound_data()
{
    addEdgeColumns();
    const std::initializer_list<Side> across {Side::Up, Side::Down};
    addEdgeRows("words across a stage line", "directions.xml", StaffNotation, Planted::WordsOutOfLine, across, 0.15, 0.35,
                Fault::StageLineThroughMark, 6);
    addEdgeRows("dynamic across a stage line", "directions.xml", TozanTrad, Planted::DynamicOutOfLine, across, 0.15, 0.35,
                Fault::StageLineThroughMark, 6);
    addEdgeRows("tempo mark across a stage line", "directions.xml", StaffNotation, Planted::TempoOutOfLine, across, 0.15,
                0.35, Fault::StageLineThroughMark, 6);
    addEdgeRows("hairpin across a stage line", "directions.xml", StaffNotation, Planted::WedgeOutOfLine, across, 0.15,
                0.35, Fault::StageLineThroughMark, 6);
}

void TstCollisionChecks::stageLinesThroughMarksFound()
{
    checkEdgeRow(collisions::findStageLinesThroughMarks);
}

// Words onto a dynamic and onto a coda sign from each side: half a millimetre of the boxes'
// air is let pass; a dynamic onto a wedge's tip, before a crescendo and after a diminuendo: a quarter millimetre.
void TstCollisionChecks::marksOverMarksFound_data()
{
    addEdgeColumns();
    addEdgeRows("words on a dynamic", "directions.xml", StaffNotation, Planted::WordsOntoDynamic, allSides, 0.4, 0.6,
                Fault::MarkOverMark, 4);
    addEdgeRows("words on a dynamic, Tozan", "directions.xml", TozanTrad, Planted::WordsOntoDynamic, allSides, 0.4, 0.6,
                Fault::MarkOverMark, 4);
    addEdgeRows("words on a coda sign", "directions.xml", StaffNotation, Planted::WordsOntoCoda, allSides, 0.4, 0.6,
                Fault::MarkOverMark, 4);
    addEdgeRows("dynamic on a crescendo's tip", "wedge-break.xml", StaffNotation, Planted::DynamicOntoWedgeTip,
                {Side::Before}, 0.15, 0.35, Fault::WedgeThroughMark, 2);
    addEdgeRows("dynamic on a diminuendo's tip", "wedge-break.xml", StaffNotation, Planted::DynamicOntoWedgeTip,
                {Side::After}, 0.15, 0.35, Fault::WedgeThroughMark, 2);
}

void TstCollisionChecks::marksOverMarksFound()
{
    checkEdgeRow(collisions::findMarksOverMarks);
}

// A tempo mark past the bar line that opens its measure and the one that closes it: a quarter
// millimetre of its glyphs' air is let pass.
void TstCollisionChecks::temposOffMeasureFound_data()
{
    addEdgeColumns();
    for (const NotationStyle style : {StaffNotation, TozanTrad})
        addEdgeRows(style == StaffNotation ? "tempo mark past its bar line" : "tempo mark past its bar line, Tozan",
                    "directions.xml", style, Planted::TempoPastBarLine, {Side::Before, Side::After}, 0.15, 0.35,
                    Fault::TempoOffMeasure, 1);
}

void TstCollisionChecks::temposOffMeasureFound()
{
    checkEdgeRow(collisions::findTemposOffMeasure);
}

void TstCollisionChecks::repeatedMarksFound_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("repeat");
    QTest::addColumn<bool>("seen");
    for (const bool horizontal : {true, false}) {
        const char *direction = horizontal ? "horizontal" : "vertical";
        QTest::addRow("same mark at the same time, %s", direction) << horizontal << int(Repeat::SameTime) << true;
        QTest::addRow("same mark of another part, %s", direction) << horizontal << int(Repeat::OtherPart) << true;
        QTest::addRow("same mark at another time, %s", direction) << horizontal << int(Repeat::OtherTime) << false;
        QTest::addRow("another mark at the same time, %s", direction) << horizontal << int(Repeat::OtherText) << false;
    }
}

// A tempo mark drawn twice at one time of its measure, by its own part or another, is seen;
// one at another time, or another tempo, is not.
void TstCollisionChecks::repeatedMarksFound()
{
    QFETCH(bool, horizontal);
    QFETCH(int, repeat);
    QFETCH(bool, seen);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = generated(QStringLiteral("song-four-voices.xml"), horizontal, StaffNotation, QString());
    QVERIFY(score);
    const Faults clean = collisions::findRepeatedMarks(*score);
    QVERIFY2(clean.isEmpty(), qPrintable(clean.join(QLatin1String("; "))));
    // The song's one tempo mark.
    QVERIFY2(clean.examined >= 1, qPrintable(QString::number(clean.examined)));
    QVERIFY2(plantRepeat(*score, Repeat(repeat)), "nothing to plant");
    QCOMPARE(collisions::findRepeatedMarks(*score).has(Fault::RepeatedMark), seen);
}

void TstCollisionChecks::rhythmLinesThroughNotesFound_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("side");
    QTest::addColumn<double>("depth");
    QTest::addColumn<bool>("seen");
    for (const bool horizontal : {true, false}) {
        for (const NotationStyle style : {TozanTrad, KinkoTrad}) {
            for (const Side side : {Side::Up, Side::Down}) {
                for (const auto &[depth, seen] : {std::pair(-0.15, false), std::pair(0.05, false), std::pair(0.15, true), std::pair(1.0, true)})
                    QTest::addRow("%s, %d, from %s, %.2f mm", horizontal ? "horizontal" : "vertical", int(style), sideName(side), depth)
                        << horizontal << int(style) << int(side) << depth << seen;
            }
        }
    }
}

// A rhythm line of a note's voice drawn along its glyph, its pen's edge `depth` mm into the ink
// the glyph paints from either side across (short of it where negative): the lines a build
// draws beside the notes pass, one into the ink is reported.
void TstCollisionChecks::rhythmLinesThroughNotesFound()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    QFETCH(int, side);
    QFETCH(double, depth);
    QFETCH(bool, seen);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = generated(QStringLiteral("beams.xml"), horizontal, NotationStyle(style), QString());
    QVERIFY(score);
    const Faults clean = collisions::findRhythmLinesThroughNotes(*score);
    QVERIFY2(clean.examined >= 4, qPrintable(QStringLiteral("%1 lines examined").arg(clean.examined)));
    QVERIFY2(clean.isEmpty(), qPrintable(clean.join(QLatin1String("; "))));
    const double k = score->page->pixelPerMillimeter;
    const Flow flow = score->page->flow();
    const QGraphicsItem *note = nullptr;
    QRectF ink;
    for (const QGraphicsItem *item : score->scene->items()) {
        if (itemTag(item, KeyItemType).toInt() == ItemNote && dynamic_cast<const FontGlyphItem *>(item)
            && !(ink = paintedInk(*item, k)).isEmpty()) {
            note = item;
            break;
        }
    }
    QVERIFY(note);
    const double pen = 0.3 * k;
    const double low = std::min(flow.across(ink.topLeft()), flow.across(ink.bottomRight()));
    const double high = std::max(flow.across(ink.topLeft()), flow.across(ink.bottomRight()));
    const bool fromLow = Side(side) == Side::Up ? flow.acrossSign() > 0 : flow.acrossSign() < 0;
    const double across = fromLow ? low + depth * k - 0.5 * pen : high - depth * k + 0.5 * pen;
    const double from = std::min(flow.along(ink.topLeft()), flow.along(ink.bottomRight()));
    const double to = std::max(flow.along(ink.topLeft()), flow.along(ink.bottomRight()));
    auto *line = new QGraphicsLineItem(flow.line(from + 0.5 * pen, across, to - 0.5 * pen, across));
    line->setPen(QPen(Qt::black, pen, Qt::SolidLine, Qt::FlatCap));
    setItemTags(line, {{KeyPart, itemTag(note, KeyPart).toInt()}, {KeyVoice, itemTag(note, KeyVoice).toInt()},
                       {KeyMeasure, itemTag(note, KeyMeasure).toInt()}});
    score->scene->addItem(line);
    const Faults found = collisions::findRhythmLinesThroughNotes(*score);
    QVERIFY2(found.isEmpty() != seen, qPrintable(found.join(QLatin1String("; "))));
}

// The older checks at their tolerances: each item planted just short of what a check lets pass
// and just past it, from each side its target has.
// A row of the first part widened towards the first part's edge and one of the last part
// towards the last part's edge, each with a bar of ink planted at a known depth short of that
// edge: exactly at it and a little inside the tolerance (a quarter of the 5 mm note font) the
// row passes, a little past it and far past it the row keeps room for nothing.
void TstCollisionChecks::roomForNothingFound_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("side");
    QTest::addColumn<double>("room");
    QTest::addColumn<bool>("seen");
    for (const bool horizontal : {true, false}) {
        for (const Side side : {Side::Up, Side::Down}) {
            for (const auto &[room, seen] : {std::pair(0.0, false), std::pair(1.1, false), std::pair(1.4, true), std::pair(8.0, true)})
                QTest::addRow("%s, %s, %.1f mm", horizontal ? "horizontal" : "vertical", sideName(side), room)
                    << horizontal << int(side) << room << seen;
        }
    }
}

void TstCollisionChecks::roomForNothingFound()
{
    QFETCH(bool, horizontal);
    QFETCH(int, side);
    QFETCH(double, room);
    QFETCH(bool, seen);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = generated(QStringLiteral("marks-two-parts.xml"), horizontal, StaffNotation, QString());
    QVERIFY(score);
    QCOMPARE(score->parts.last()->noteFontSize, 5.0);
    const Faults clean = collisions::findRoomForNothing(*score);
    QVERIFY2(clean.examined >= 4, qPrintable(QStringLiteral("%1 rows examined").arg(clean.examined)));
    const PlantedRow row = widenRow(*score, Side(side));
    QVERIFY(row.first);
    plantInk(*score, row, Side(side), room);
    const QStringList faults = roomFaultsOf(*score, row, Side(side));
    QVERIFY2(faults.isEmpty() != seen, qPrintable(faults.join(QLatin1String("; "))));
}

// A row keeps past its notes as much room as the marks of the row beside it that face it stand
// off their own notes, and a seventh of a note-font size for them at the least, so that they
// read as their part's: the upper part's ink planted out to its edge and its dynamic moved over
// it, `standOff` mm past it (or, planted a beat `away`, past the notes beside the dynamic), the lower row widened towards it and its ink planted `room` mm short
// of its edge, the lower row passes up to that room and the tolerance (a quarter of the 5 mm
// note font) and is reported past it; with the dynamic hidden it keeps no room for it. In
// Tozan the upper part's notes are left as drawn, inside the room its row keeps whatever they
// draw, and the dynamic moved off them within that room: it stands off its notes all the same.
void TstCollisionChecks::roomKeptForFacingMarks_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("standOff");
    QTest::addColumn<double>("room");
    QTest::addColumn<bool>("seen");
    QTest::addColumn<bool>("away");
    const struct {
        NotationStyle style;
        double standOff;
        double room;
        bool seen;
        bool away = false;
    } cases[] = {{StaffNotation, 3.0, 4.0, false}, {StaffNotation, 3.0, 4.6, true}, {StaffNotation, 0.0, 1.8, false},
                 {StaffNotation, 0.0, 2.2, true},  {StaffNotation, -1.0, 1.8, true}, {StaffNotation, 3.0, 4.0, false, true},
                 {StaffNotation, 3.0, 4.6, true, true}, {TozanTrad, 3.0, 4.0, false}, {TozanTrad, 3.0, 4.6, true}};
    for (const bool horizontal : {true, false}) {
        for (const auto &c : cases) {
            QTest::addRow("%s, %s, %s%s, %.1f mm", horizontal ? "horizontal" : "vertical",
                          c.style == StaffNotation ? "staff" : "Tozan",
                          c.standOff < 0.0 ? "dynamic hidden" : qPrintable(QStringLiteral("dynamic %1 mm off").arg(c.standOff)),
                          c.away ? ", ink a beat away" : "", c.room)
                << horizontal << int(c.style) << c.standOff << c.room << c.seen << c.away;
        }
    }
}

void TstCollisionChecks::roomKeptForFacingMarks()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    QFETCH(double, standOff);
    QFETCH(double, room);
    QFETCH(bool, seen);
    QFETCH(bool, away);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = generated(QStringLiteral("dynamic-between-parts.xml"), horizontal, NotationStyle(style), QString());
    QVERIFY(score);
    QCOMPARE(score->parts.last()->noteFontSize, 5.0);
    const Flow flow = score->page->flow();
    const double k = score->page->pixelPerMillimeter;
    const Faults clean = collisions::findRoomForNothing(*score);
    QVERIFY2(clean.isEmpty() && clean.examined >= 2, qPrintable(clean.join(QLatin1String("; "))));
    // The upper part's dynamic, and what else is drawn in its row: its notes and their stems.
    QGraphicsItem *dynamic = nullptr;
    QList<QRectF> drawn;
    const QRectF upperRow = collisions::partRow(*score, *score->measures[0], 0);
    for (QGraphicsItem *item : score->scene->items()) {
        const auto *glyph = dynamic_cast<const FontGlyphItem *>(item);
        const QVariant part = itemTag(item, KeyPart);
        if (!collisions::inks(*item) || (glyph && glyph->elementId().startsWith(QLatin1String("Spacer"))))
            continue;
        if (part.isValid() ? part.toInt() != 0 : !upperRow.contains(collisions::inkOf(*item).center()))
            continue;
        if (itemTag(item, KeyItemType).toInt() == ItemDirection)
            dynamic = item;
        else
            drawn.append(collisions::inkOf(*item));
    }
    QVERIFY(dynamic);
    // Where along the dynamic stands, and how far the upper part's notes beside it there reach
    // towards the lower part: the dynamic stands off them.
    const QRectF at = collisions::roomKeptFor(*score, *dynamic);
    double along = flow.start(at);
    double notes = flow.across(collisions::partRow(*score, *score->measures[0], 0).center());
    for (const QRectF &ink : std::as_const(drawn)) {
        if (flow.start(ink) < flow.end(at) && flow.start(at) < flow.end(ink))
            notes = collisions::farther(notes, flow.lastPartEdge(ink), flow.acrossSign());
    }
    // In staff notation ink out to the row's edge, under the dynamic, which moves over it, or
    // a beat away from it, which the dynamic does not stand off.
    if (style == StaffNotation) {
        const PlantedRow upper = widenRow(*score, Side::Down, 0, 0.0);
        QVERIFY(upper.first);
        const QRectF bar = plantInk(*score, upper, Side::Down, 0.0)->sceneBoundingRect();
        QVERIFY(flow.start(bar) > flow.end(at));
        if (!away) {
            along = flow.start(bar);
            notes = upper.edge;
        }
    }
    if (standOff < 0.0) {
        dynamic->setVisible(false);
    } else {
        const QRectF ink = collisions::roomKeptFor(*score, *dynamic);
        const QPointF by = flow.point(along - flow.start(ink), notes + outward(flow, Side::Down) * standOff * k - flow.firstPartEdge(ink));
        dynamic->moveBy(by.x(), by.y());
    }
    const PlantedRow lower = widenRow(*score, Side::Up, 1);
    QVERIFY(lower.first);
    plantInk(*score, lower, Side::Up, room);
    const QStringList faults = roomFaultsOf(*score, lower, Side::Up);
    QVERIFY2(faults.isEmpty() != seen, qPrintable(faults.join(QLatin1String("; "))));
}

// A page fitted to its paper stretches its rows and their staves' centres alike to fill it:
// rows that keep only the style's room keep no room for nothing, and a row widened past its
// edge, its ink reaching out to within the room the stretch gives it, passes, a little or a lot
// short of that is reported, in both directions, on the first part's side and on the last's.
// The stretch is read from the page drawn without stage lines, where lines keep their widths.
void TstCollisionChecks::roomForNothingOnStretchedPages_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("side");
    QTest::addColumn<double>("beyond");
    QTest::addColumn<bool>("seen");
    for (const bool horizontal : {true, false}) {
        for (const Side side : {Side::Up, Side::Down}) {
            for (const auto &[beyond, seen] : {std::pair(-0.3, false), std::pair(0.3, true), std::pair(6.0, true)})
                QTest::addRow("%s, %s, %+.1f mm", horizontal ? "horizontal" : "vertical", sideName(side), beyond)
                    << horizontal << int(side) << beyond << seen;
        }
    }
}

void TstCollisionChecks::roomForNothingOnStretchedPages()
{
    QFETCH(bool, horizontal);
    QFETCH(int, side);
    QFETCH(double, beyond);
    QFETCH(bool, seen);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = generated(QStringLiteral("song-credits.xml"), horizontal, StaffNotation, QString());
    QVERIFY(score);
    const Flow flow = score->page->flow();
    const double k = score->page->pixelPerMillimeter;
    score->page->pageFit = true;
    score->page->drawStageLine = false;
    QVERIFY(score->generateScore());
    const auto lineExtent = [&](Side which) {
        const Measure *opener = which == Side::Up ? score->measuresGen.first() : score->measuresGen.last();
        return std::abs(flow.across(opener->measureRect.size()));
    };
    const double natural = lineExtent(Side(side));
    score->page->drawStageLine = true;
    QVERIFY(score->generateScore());
    const double stretch = lineExtent(Side(side)) / natural;
    QVERIFY2(stretch > 1.05, qPrintable(QString::number(stretch)));
    const Faults clean = collisions::findRoomForNothing(*score);
    QVERIFY2(clean.isEmpty() && clean.examined >= 4, qPrintable(clean.join(QLatin1String("; "))));
    // The staff's centre across before the row is widened; the widened row keeps it.
    const Measure *opener = Side(side) == Side::Up ? score->measuresGen.first() : score->measuresGen.last();
    const int p = Side(side) == Side::Up ? 0 : int(score->parts.size()) - 1;
    const MePart *mePart = opener->meParts[p];
    const double centre = (flow.firstPartEdge(opener->measureRect) + mePart->partOrigin
                           + (mePart->staffCentres.isEmpty() ? 0.5 * mePart->partWidth : mePart->staffCentres.first())) * k;
    const PlantedRow row = widenRow(*score, Side(side));
    QVERIFY(row.first);
    // The row widened past the page's area reaches the credits, names and numbers drawn there,
    // which would stand in it: they are left out.
    for (QGraphicsItem *item : score->scene->items()) {
        if (dynamic_cast<MyTextItem *>(item) && !itemTag(item, KeyPart).isValid())
            item->setVisible(false);
    }
    const double tolerance = std::max(1.0, 0.25 * score->parts[p]->noteFontSize);
    const double stretched = (1.0 - 1.0 / stretch) * std::abs(row.edge - centre) / k;
    plantInk(*score, row, Side(side), tolerance + stretched + beyond);
    const QStringList faults = roomFaultsOf(*score, row, Side(side));
    QVERIFY2(faults.isEmpty() != seen, qPrintable(faults.join(QLatin1String("; "))));
}

// The number of a line of two parts planted against each side of the stage bracket before it,
// drawn in the stage lines' look and in glyphs: clear of it by a little more than the tenth of
// a millimetre that counts as touching, a little into it, and on it.
void TstCollisionChecks::numbersOverStageBracketFound_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("stageLines");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("against");
    QTest::addColumn<bool>("seen");
    static const char *const names[] = {"clear of", "through", "on"};
    for (const bool horizontal : {true, false}) {
        for (const bool stageLines : {true, false}) {
            for (const Side side : allSides) {
                for (const Against against : {Against::Clear, Against::Through, Against::On})
                    QTest::addRow("%s, %s, %s the piece from %s", horizontal ? "horizontal" : "vertical",
                                  stageLines ? "stage lines" : "glyphs", names[int(against)], sideName(side))
                        << horizontal << stageLines << int(side) << int(against) << (against != Against::Clear);
            }
        }
    }
}

void TstCollisionChecks::numbersOverStageBracketFound()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, stageLines);
    QFETCH(int, side);
    QFETCH(int, against);
    QFETCH(bool, seen);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = generated(QStringLiteral("lied-verses.xml"), true, StaffNotation, QString());
    QVERIFY(score);
    score->page->scoreHorizontalQ = horizontal;
    score->page->drawStageLine = stageLines;
    QVERIFY(score->generateScore());
    const Faults clean = collisions::findMeasureNumbersOverStageBracket(*score);
    QVERIFY2(clean.isEmpty() && clean.examined >= 1, qPrintable(clean.join(QLatin1String("; "))));
    QGraphicsItem *number = measureNumbers(*score).value(0);
    QVERIFY(number);
    const QRectF piece = bracketPieceOn(*score, Side(side));
    QVERIFY(!piece.isEmpty());
    const Plant plant {number, piece, Reach::Into, Extent::Letters};
    if (Against(against) == Against::On)
        shift(*score, number, piece.center() - inkAt(*score, number).center());
    else
        plantAt(*score, plant, Side(side), Against(against) == Against::Clear ? -0.15 : 0.05);
    const QStringList found = collisions::findMeasureNumbersOverStageBracket(*score).select({Fault::NumberOverStageBracket});
    QVERIFY2(found.isEmpty() != seen, qPrintable(found.join(QLatin1String("; "))));
}

namespace {

// The marks of the fixture of named sides, by kind, part and measure, and the side each is to
// stand on, 1 towards the first part's edge: words and a dynamic of the first part on their
// kinds' sides, words the file sets below, a dynamic set above and words set below in the
// second part, the second part's tempo mark, set below, which stands over the first row, and
// words a piano's lower staff sets above, between its staves.
struct NamedSide
{
    const char *name;
    DirectionType type;
    int part;
    int measure;
    int side;
    // The staff, counted from the first part's edge, whose middle line the mark is set by.
    int staff;
};

const NamedSide namedSides[] = {
    {"words of their kind", DirectionWords, 0, 0, 1, 0},
    {"dynamic of its kind", DirectionDynamics, 0, 0, -1, 0},
    {"words set below", DirectionWords, 0, 1, -1, 0},
    {"dynamic set above", DirectionDynamics, 1, 0, 1, 1},
    {"words set below, second part", DirectionWords, 1, 0, -1, 1},
    {"tempo mark of the second part", DirectionMetronome, 1, 1, 1, 0},
    {"words set above a lower staff", DirectionWords, 2, 0, 1, 3},
};

// The grip of the fixture's mark `named`; null when it is not drawn.
QGraphicsItem *namedMark(const Score &score, const NamedSide &named)
{
    for (QGraphicsItem *item : directions(score, false)) {
        const Direction *direction = score.directionAt(symbolRefOf(item));
        if (direction->directionType == named.type && partOf(item) == named.part
            && itemTag(item, KeyMeasure).toInt() == named.measure)
            return item;
    }
    return nullptr;
}

// Across, the middle line of staff `staff` (counted from the first part's edge) among the
// staff lines drawn over the along middle of `ink`, each staff of five lines; NaN for none.
double staffMiddle(const Score &score, const QRectF &ink, int staff)
{
    const Flow flow = score.page->flow();
    QList<double> lines;
    for (const QRectF &line : collisions::staffLineBoxes(score)) {
        const bool alongTimeLine = flow.along(line.size()) > flow.across(line.size());
        if (alongTimeLine && flow.start(line) <= flow.along(ink.center()) && flow.along(ink.center()) <= flow.end(line))
            lines.append(flow.across(line.center()));
    }
    std::sort(lines.begin(), lines.end(), [&flow](double a, double b) { return flow.acrossSign() * a < flow.acrossSign() * b; });
    return lines.size() >= 5 * (staff + 1) ? lines[5 * staff + 2] : std::nan("");
}

// Across, the middle of the column of note glyphs that part `part` draws in measure
// `measure`, where a traditional row stands without staff lines; NaN for none.
double noteColumnMiddle(const Score &score, int part, int measure)
{
    QRectF column;
    for (const QGraphicsItem *note : tagged(score, ItemNote)) {
        if (partOf(note) == part && itemTag(note, KeyMeasure).toInt() == measure)
            column |= note->sceneBoundingRect();
    }
    return column.isNull() ? std::nan("") : score.page->flow().across(column.center());
}

// Across, the middle a mark of the fixture of named sides stands on a side of: in staff
// notation its staff's middle line, in a traditional notation its row's column of notes (a
// tempo mark's, the first row's).
double middleOf(const Score &score, const NamedSide &named, const QRectF &ink, NotationStyle style)
{
    if (style == StaffNotation)
        return staffMiddle(score, ink, named.staff);
    return noteColumnMiddle(score, named.type == DirectionMetronome ? 0 : named.part, named.measure);
}

// How far (mm) the middle of `ink` across stands past `middle` on side `side`, 1 towards the
// first part's edge.
double pastMiddle(const Score &score, const QRectF &ink, double middle, int side)
{
    const Flow flow = score.page->flow();
    return side * flow.acrossSign() * (middle - flow.across(ink.center())) / score.page->pixelPerMillimeter;
}

} // namespace

void TstCollisionChecks::marksOffTheirSideFound_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("mark");
    QTest::addColumn<double>("past");
    for (const bool horizontal : {true, false}) {
        for (const NotationStyle style : {StaffNotation, TozanTrad}) {
            for (int i = 0; i < int(std::size(namedSides)); ++i) {
                for (const double past : {0.3, 8.0})
                    QTest::addRow("%s, %s, %s, %.1f mm past the middle", namedSides[i].name,
                                  horizontal ? "horizontal" : "vertical", style == StaffNotation ? "staff" : "Tozan", past)
                        << horizontal << int(style) << i << past;
            }
        }
    }
}

// Words, dynamics and a tempo mark of two parts, on the sides of their kinds and on those their
// file names: the build sets each on its side, which the check passes; moved by `past` mm past
// the middle line of its staff (a tempo mark's, the first row's top staff), or in Tozan
// notation the middle of its row's notes, to the other side, a little or far, it is reported.
void TstCollisionChecks::marksOffTheirSideFound()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    QFETCH(int, mark);
    QFETCH(double, past);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = generated(QStringLiteral("marks-named-sides.xml"), horizontal, NotationStyle(style), QString());
    QVERIFY(score);
    const Faults clean = collisions::findMarksOffTheirSide(*score);
    QVERIFY2(clean.isEmpty(), qPrintable(clean.join(QLatin1String("; "))));
    QCOMPARE(clean.examined, int(std::size(namedSides)));
    const NamedSide &named = namedSides[mark];
    QGraphicsItem *item = namedMark(*score, named);
    QVERIFY(item);
    const QRectF ink = inkAt(*score, item);
    const double middle = middleOf(*score, named, ink, NotationStyle(style));
    QVERIFY(!std::isnan(middle));
    QVERIFY2(pastMiddle(*score, ink, middle, named.side) > 1.0, "the mark is not drawn on its side");
    const Flow flow = score->page->flow();
    const double k = score->page->pixelPerMillimeter;
    shift(*score, item, flow.point(0.0, (pastMiddle(*score, ink, middle, named.side) + past) * named.side * flow.acrossSign() * k));
    QVERIFY(qAbs(pastMiddle(*score, inkAt(*score, item), middle, -named.side) - past) < 0.01);
    const Faults moved = collisions::findMarksOffTheirSide(*score);
    QVERIFY2(moved.has(Fault::MarkOnOtherSide) && moved.size() == 1, qPrintable(moved.join(QLatin1String("; "))));
}

namespace {

// The line marks of the fixture of line sides, one part on one staff, by the measure their
// start lives in, the piece (0 the first, 1 the one on the next line) and the side each is to
// stand on, 1 towards the first part's edge: a crescendo the file sets above, running on over
// a line's end, a diminuendo set below, an octave line raising the notes' reading above them
// and one lowering it below.
struct NamedLine
{
    const char *name;
    DirectionType type;
    int measure;
    int piece;
    int side;
};

const NamedLine namedLines[] = {
    {"crescendo set above", DirectionWedgeCrescendo, 0, 0, 1},
    {"crescendo set above, on the next line", DirectionWedgeCrescendo, 0, 1, 1},
    {"diminuendo set below", DirectionWedgeDiminuendo, 1, 0, -1},
    {"octave line above", DirectionOctaveShiftDown, 2, 0, 1},
    {"octave line below", DirectionOctaveShiftUp, 3, 0, -1},
};

// The item the fixture's line `named` draws its piece with: for the first piece the grip over
// it, which moves with it; for a later piece of a hairpin the piece the hairpin drew after its
// first. Null when it is not drawn.
QGraphicsItem *namedLinePiece(const Score &score, const NamedLine &named)
{
    for (QGraphicsItem *grip : tagged(score, ItemDirection)) {
        const Direction *direction = score.directionAt(symbolRefOf(grip));
        if (!direction || direction->directionType != named.type || itemTag(grip, KeyMeasure).toInt() != named.measure)
            continue;
        if (named.piece == 0)
            return grip;
        const QGraphicsItem *first = collisions::drawnBy(score, grip);
        const QList<Wedge::DrawnPiece> &pieces = score.parts[0]->wedge->drawnPieces;
        const auto own = std::find_if(pieces.cbegin(), pieces.cend(), [first](const Wedge::DrawnPiece &p) { return p.item == first; });
        if (own == pieces.cend() || own + named.piece >= pieces.cend())
            return nullptr;
        const auto later = own + named.piece;
        return later->stopDirection == own->stopDirection ? later->item : nullptr;
    }
    return nullptr;
}

// Across, the middle line of the staff nearest `ink` among the staves of five lines drawn over
// its along middle, on whichever line of measures; NaN for none.
double nearestStaffMiddle(const Score &score, const QRectF &ink)
{
    const double across = score.page->flow().across(ink.center());
    double nearest = std::nan("");
    for (int staff = 0; !std::isnan(staffMiddle(score, ink, staff)); ++staff) {
        const double middle = staffMiddle(score, ink, staff);
        if (std::isnan(nearest) || std::abs(middle - across) < std::abs(nearest - across))
            nearest = middle;
    }
    return nearest;
}

} // namespace

void TstCollisionChecks::lineMarksOffTheirSideFound_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("line");
    QTest::addColumn<double>("past");
    for (const bool horizontal : {true, false}) {
        for (const NotationStyle style : {StaffNotation, TozanTrad}) {
            for (int i = 0; i < int(std::size(namedLines)); ++i) {
                for (const double past : {0.3, 8.0})
                    QTest::addRow("%s, %s, %s, %.1f mm past the middle", namedLines[i].name,
                                  horizontal ? "horizontal" : "vertical", style == StaffNotation ? "staff" : "Tozan", past)
                        << horizontal << int(style) << i << past;
            }
        }
    }
}

// Hairpins and octave lines on their kinds' sides and on those their file names, a hairpin's
// piece on the next line too: the build sets each piece on its side, which the check passes;
// a piece moved by `past` mm past the middle line of its staff (the nearest drawn where it
// runs), or in Tozan notation the
// middle of its measure's notes, to the other side, a little or far, is reported.
void TstCollisionChecks::lineMarksOffTheirSideFound()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    QFETCH(int, line);
    QFETCH(double, past);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = generated(QStringLiteral("marks-line-sides.xml"), horizontal, NotationStyle(style), QString());
    QVERIFY(score);
    const Faults clean = collisions::findMarksOffTheirSide(*score);
    QVERIFY2(clean.isEmpty(), qPrintable(clean.join(QLatin1String("; "))));
    QCOMPARE(clean.examined, int(std::size(namedLines)));
    const NamedLine &named = namedLines[line];
    QGraphicsItem *item = namedLinePiece(*score, named);
    QVERIFY(item);
    const QRectF ink = inkAt(*score, item);
    const int measure = named.measure + named.piece;
    const double middle = style == StaffNotation ? nearestStaffMiddle(*score, ink) : noteColumnMiddle(*score, 0, measure);
    QVERIFY(!std::isnan(middle));
    QVERIFY2(pastMiddle(*score, ink, middle, named.side) > 1.0, "the line is not drawn on its side");
    const Flow flow = score->page->flow();
    const double k = score->page->pixelPerMillimeter;
    shift(*score, item, flow.point(0.0, (pastMiddle(*score, ink, middle, named.side) + past) * named.side * flow.acrossSign() * k));
    QVERIFY(qAbs(pastMiddle(*score, inkAt(*score, item), middle, -named.side) - past) < 0.01);
    const Faults moved = collisions::findMarksOffTheirSide(*score);
    QVERIFY2(moved.has(Fault::MarkOnOtherSide) && moved.size() == 1, qPrintable(moved.join(QLatin1String("; "))));
}

void TstCollisionChecks::marksMovedByHandKeepTheirSide_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("mark");
    for (const bool horizontal : {true, false}) {
        for (int i = 0; i < int(std::size(namedSides)); ++i)
            QTest::addRow("%s, %s", namedSides[i].name, horizontal ? "horizontal" : "vertical") << horizontal << i;
    }
}

// A mark the user moved to the other side of its staff stands where it was put: the check
// leaves it alone.
void TstCollisionChecks::marksMovedByHandKeepTheirSide()
{
    QFETCH(bool, horizontal);
    QFETCH(int, mark);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = generated(QStringLiteral("marks-named-sides.xml"), horizontal, StaffNotation, QString());
    QVERIFY(score);
    const NamedSide &named = namedSides[mark];
    QGraphicsItem *item = namedMark(*score, named);
    QVERIFY(item);
    Direction *direction = score->directionAt(symbolRefOf(item));
    // The offset ratio counts across in note-font sizes towards the last part's side.
    direction->setOffsetRatio(direction->offsetFontRatioX, direction->offsetFontRatioY + 3.0 * named.side);
    QVERIFY(score->generateScore());
    item = namedMark(*score, named);
    QVERIFY(item);
    const QRectF ink = inkAt(*score, item);
    const double middle = staffMiddle(*score, ink, named.staff);
    QVERIFY(!std::isnan(middle));
    QVERIFY2(pastMiddle(*score, ink, middle, -named.side) > 1.0, "the mark is not moved to the other side");
    const Faults found = collisions::findMarksOffTheirSide(*score);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1String("; "))));
    QCOMPARE(found.examined, int(std::size(namedSides)) - 1);
}

// A sweep's table of open faults holds a case to what it lists: as many faults of each kind as
// listed pass; one fewer (a fault mended, to be taken off), one more, or a kind not listed
// for the case is told, and a case's entries count for it alone.
void TstCollisionChecks::blindChecksReported_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("blind");
    QTest::addColumn<bool>("reported");
    for (const bool horizontal : {true, false}) {
        const char *d = horizontal ? "horizontal" : "vertical";
        QTest::addRow("blind, a page of lines, %s", d) << "one-part.xml" << horizontal << true << true;
        QTest::addRow("blind, lines beside a blank page, %s", d) << "layout-breaks.xml" << horizontal << true << true;
        QTest::addRow("rows, lines beside a blank page, %s", d) << "layout-breaks.xml" << horizontal << false << false;
        QTest::addRow("blind, a score without parts, %s", d) << "scale-noparts.xml" << horizontal << true << false;
    }
}

// A check that examines nothing on pages that draw lines of measures is told, beside a blank
// page too; the floors count no page that draws no line, where a check finds nothing to examine.
void TstCollisionChecks::blindChecksReported()
{
    QFETCH(QString, file);
    QFETCH(bool, horizontal);
    QFETCH(bool, blind);
    QFETCH(bool, reported);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = generated(file, horizontal, StaffNotation, QString());
    QVERIFY(score);
    const collisions::Check seesNothing {"sees nothing", [](const Score &) { return Faults(); }, 1.0};
    const Faults found = collisions::runChecks(*score, {blind ? seesNothing : collisions::roomCheck()});
    QVERIFY2(found.has(Fault::TooFewExamined) == reported, qPrintable(found.join(QLatin1String("; "))));
}

// Each check with a floor, stopped from examining, is told on a page that draws what it
// examines: notes, lyrics, rhythm lines, a line start's number beside the bracket. It is not
// told where the score truly lacks them: no lyrics, staff notation, one part without a
// bracket, pages of nothing but rests joined over many measures, where every check as it
// stands passes its floor.
void TstCollisionChecks::floorsOwed_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("check");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<bool>("reported");
    const char *const floored[] = {"overlaps", "notes over signatures", "notes into other staves",
                                   "syllables beside their staves", "rhythm lines beside their notes",
                                   "measure numbers clear of the bracket", "items on the paper", "bar lines through marks",
                                   "stage lines through marks", "room kept for nothing"};
    for (const bool horizontal : {true, false}) {
        const char *d = horizontal ? "horizontal" : "vertical";
        for (const char *check : floored)
            QTest::addRow("%s stopped, a song of two parts, %s", check, d)
                << "lied-verses.xml" << horizontal << int(TozanTrad) << QString::fromLatin1(check) << true << true;
        const auto lacking = [&](const char *check, const char *what, const char *file, NotationStyle style) {
            QTest::addRow("%s stopped, %s, %s", check, what, d)
                << QString::fromLatin1(file) << horizontal << int(style) << QString::fromLatin1(check) << true << false;
        };
        lacking("syllables beside their staves", "no lyrics", "one-part.xml", StaffNotation);
        lacking("rhythm lines beside their notes", "staff notation", "lied-verses.xml", StaffNotation);
        lacking("measure numbers clear of the bracket", "one part", "one-part.xml", TozanTrad);
        for (const char *check : {"overlaps", "notes over signatures", "notes into other staves"})
            lacking(check, "rests alone", "rests-only.xml", StaffNotation);
        for (const NotationStyle style : {StaffNotation, TozanTrad, KinkoTrad})
            QTest::addRow("every check, rests alone, %s %d", d, int(style))
                << "rests-only.xml" << horizontal << int(style) << QString() << false << false;
    }
}

void TstCollisionChecks::floorsOwed()
{
    QFETCH(QString, file);
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    QFETCH(QString, check);
    QFETCH(bool, stopped);
    QFETCH(bool, reported);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = generated(file, horizontal, NotationStyle(style), QString());
    QVERIFY(score);
    QList<collisions::Check> run;
    for (collisions::Check one : collisions::pageAndRoomChecks()) {
        if (stopped)
            one.find = [](const Score &) { return Faults(); };
        if (check.isEmpty() || check == QLatin1String(one.name))
            run.append(one);
    }
    QVERIFY(!run.isEmpty());
    const Faults found = collisions::runChecks(*score, run);
    QVERIFY2(found.has(Fault::TooFewExamined) == reported, qPrintable(found.join(QLatin1String("; "))));
}

void TstCollisionChecks::openFaultsHeld_data()
{
    QTest::addColumn<int>("overprinted");
    QTest::addColumn<int>("offPaper");
    QTest::addColumn<int>("told");
    QTest::newRow("as listed") << 2 << 0 << 0;
    QTest::newRow("one mended") << 1 << 0 << 1;
    QTest::newRow("one more") << 3 << 0 << 1;
    QTest::newRow("a kind not listed") << 2 << 1 << 1;
    QTest::newRow("all mended") << 0 << 0 << 1;
}

void TstCollisionChecks::openFaultsHeld()
{
    QFETCH(int, overprinted);
    QFETCH(int, offPaper);
    QFETCH(int, told);
    const QList<collisions::OpenFault> open {{"a.xml horizontal staff", Fault::OverprintedSyllables, 2},
                                             {"a.xml vertical staff", Fault::OffPaper, 1}};
    Faults found;
    for (int i = 0; i < overprinted; ++i)
        found.add(Fault::OverprintedSyllables, QStringLiteral("syllables over each other"));
    for (int i = 0; i < offPaper; ++i)
        found.add(Fault::OffPaper, QStringLiteral("glyph off the paper"));
    const QStringList beyond = collisions::beyondOpenFaults(open, QStringLiteral("a.xml horizontal staff"), found);
    QVERIFY2(beyond.size() == told, qPrintable(beyond.join(QLatin1String("; "))));
}

void TstCollisionChecks::overlapsAtTolerance_data()
{
    addEdgeColumns();
    addEdgeRows("words on a note of their part", "directions.xml", StaffNotation, Planted::WordsOntoOwnNote, allSides, 0.4,
                0.6, Fault::DirectionOverOwnNote, 5);
    addEdgeRows("syllable on the one before", "song-credits.xml", StaffNotation, Planted::SyllableOntoSyllable,
                {Side::Before, Side::After}, 0.4, 0.6, Fault::LyricOverLyricAlongLine, 50);
    addEdgeRows("syllable on a rhythm line", "lied-verses.xml", TozanTrad, Planted::SyllableOntoRhythmLine, allSides, -0.05,
                0.05, Fault::LyricOverRhythmLine, 50);
}

void TstCollisionChecks::overlapsAtTolerance()
{
    checkEdgeRow(collisions::findOverlaps);
}

void TstCollisionChecks::marksOverOwnPartAtTolerance_data()
{
    addEdgeColumns();
    addEdgeRows("words on a note", "directions.xml", StaffNotation, Planted::WordsOntoOwnNote, allSides, 0.4, 0.6,
                Fault::MarkOverNote, 3);
    addEdgeRows("words on a stem", "directions-own-notes.xml", StaffNotation, Planted::WordsOntoOwnStem, {Side::Before},
                0.15, 0.35, Fault::MarkOverLine, 5);
    addEdgeRows("words on a rhythm line", "directions-own-notes.xml", TozanTrad, Planted::WordsOntoOwnStem,
                {Side::Before, Side::After}, 0.15, 0.35, Fault::MarkOverLine, 5);
    addEdgeRows("words on a notation", "marks-notations.xml", StaffNotation, Planted::WordsOntoOwnNotation, notationSides, 0.15,
                0.35, Fault::MarkOverNotation, 7);
    addEdgeRows("words on a notation", "marks-notations.xml", TozanTrad, Planted::WordsOntoOwnNotation, notationSides, 0.15,
                0.35, Fault::MarkOverNotation, 7);
    addEdgeRows("wedge on a note", "directions.xml", StaffNotation, Planted::WedgeOntoOwnNote, allSides, 0.1, 0.3,
                Fault::WedgeOverNote, 3);
}

void TstCollisionChecks::marksOverOwnPartAtTolerance()
{
    checkEdgeRow(collisions::findMarksOverOwnPart);
}

void TstCollisionChecks::notesOverSignaturesAtTolerance_data()
{
    addEdgeColumns();
    addEdgeRows("note on a clef", "directions.xml", StaffNotation, Planted::NoteGlyphOntoClef, allSides, 0.2, 0.4,
                Fault::NoteOverSignature, 4);
}

void TstCollisionChecks::notesOverSignaturesAtTolerance()
{
    checkEdgeRow(collisions::notesOverSignatures);
}

void TstCollisionChecks::notesIntoOtherStavesAtTolerance_data()
{
    addEdgeColumns();
    addEdgeRows("note into the next staff", "staves-reach.xml", StaffNotation, Planted::NoteGlyphIntoNextStaff,
                {Side::Up, Side::Down}, 0.2, 0.4, Fault::NoteIntoOtherStaff, 200);
}

void TstCollisionChecks::notesIntoOtherStavesAtTolerance()
{
    checkEdgeRow(collisions::notesIntoOtherStaves);
}

void TstCollisionChecks::creditsAtTolerance_data()
{
    addEdgeColumns();
    addEdgeRows("credit on a credit", "song-credits.xml", StaffNotation, Planted::CreditOntoCredit, allSides, 0.4, 0.6,
                Fault::CreditOverCredit, 9);
    addEdgeRows("credit on a staff line", "song-credits.xml", StaffNotation, Planted::CreditOntoStaffLine,
                {Side::Up, Side::Down}, -0.05, 0.05, Fault::CreditOverStaffLine, 9);
}

void TstCollisionChecks::creditsAtTolerance()
{
    checkEdgeRow(collisions::findCreditFaults);
}

void TstCollisionChecks::namesAtTolerance_data()
{
    addEdgeColumns();
    addEdgeRows("name on a note", "song-credits.xml", TozanTrad, Planted::NameOntoNote, allSides, 0.4, 0.6,
                Fault::NameOverNote, 2);
}

void TstCollisionChecks::namesAtTolerance()
{
    checkEdgeRow(collisions::findPartNameFaults);
}

// A measure number and a clef a fifth of a millimetre and half a tenth from the frame's drawn
// line: a tenth of a millimetre off it counts as touching it.
void TstCollisionChecks::numbersAtTolerance_data()
{
    addEdgeColumns();
    addEdgeRows("number near the frame's line", "song-credits.xml", StaffNotation, Planted::NumberOntoFrameLine, allSides,
                -0.15, -0.05, Fault::NumberOverFrame, 6);
}

void TstCollisionChecks::numbersAtTolerance()
{
    checkEdgeRow(collisions::findMeasureNumbersOverFrame);
}

void TstCollisionChecks::lineStartsAtTolerance_data()
{
    addEdgeColumns();
    addEdgeRows("clef near the frame's line", "directions.xml", StaffNotation, Planted::ClefOntoFrameLine, allSides, -0.15,
                -0.05, Fault::LineStartOverFrame, 3);
}

void TstCollisionChecks::lineStartsAtTolerance()
{
    checkEdgeRow(collisions::findLineStartGlyphsOverFrame);
}

// Dashes a quarter millimetre into a note's box pass, its air; deeper they run through it.
void TstCollisionChecks::dashesAtTolerance_data()
{
    addEdgeColumns();
    addEdgeRows("dashes into a note", "words-dashes.xml", StaffNotation, Planted::DashesOntoNote, allSides, 0.15, 0.35,
                Fault::DashesOverNote, 1);
}

void TstCollisionChecks::dashesAtTolerance()
{
    checkEdgeRow(collisions::findDashesOverNotes);
}

void TstCollisionChecks::wordsBeforeTheirNoteFound_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("byHand");
    for (const bool horizontal : {true, false}) {
        const char *direction = horizontal ? "horizontal" : "vertical";
        QTest::addRow("drawn back, %s", direction) << horizontal << false;
        QTest::addRow("moved back by hand, %s", direction) << horizontal << true;
    }
}

// Words at the chord after two rests, which staff notation lets run on from their note: found
// clean, then each word drawn back by three note-font sizes over the rests, which the check
// reports, unless the user moved it there.
void TstCollisionChecks::wordsBeforeTheirNoteFound()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, byHand);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = generated(QStringLiteral("marks-words-after-rest.xml"), horizontal, StaffNotation, {});
    QVERIFY(score);
    const Faults clean = collisions::findWordsBeforeTheirNote(*score);
    QVERIFY2(clean.isEmpty(), qPrintable(clean.join(QLatin1String("; "))));
    QCOMPARE(clean.examined, 4);
    const Flow flow = score->page->flow();
    const double k = score->page->pixelPerMillimeter;
    int moved = 0;
    for (Measure *measure : std::as_const(score->measures)) {
        for (int p = 0; p < score->parts.size(); ++p) {
            const Voice *voice = measure->voice(p, 0);
            for (Direction *words : voice ? voice->directions : QList<Direction *>()) {
                if (words->directionType != DirectionWords || !words->item)
                    continue;
                const QPointF back = flow.point(-3.0 * score->parts[p]->noteFontSize * k, 0.0);
                words->item->moveBy(back.x(), back.y());
                words->edited = byHand;
                ++moved;
            }
        }
    }
    QCOMPARE(moved, 4);
    const Faults found = collisions::findWordsBeforeTheirNote(*score);
    QCOMPARE(found.select({Fault::WordsBeforeNote}).size(), byHand ? 0 : 4);
}

QTEST_MAIN(TstCollisionChecks)
#include "tst_collisionchecks.moc"
