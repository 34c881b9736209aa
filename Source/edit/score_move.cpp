#include "score.h"

#include "edit/notecommands.h"
#include "edit/offsetcommands.h"
#include "edit/onestep.h"
#include "edit/stepstack.h"
#include "layout/flow.h"
#include "layout/lyricturn.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "model/voice.h"
#include "scene/itemref.h"
#include "scene/movableitem.h"
#include "scene/scene.h"
#include "scene/watcheritem.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGraphicsItem>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Moving symbols by hand: a drag, the arrow keys and the align commands record each moved
// symbol's new place as its offset, one undo macro for all the symbols of one user action.
// The offset of each kind is the exact inverse of the place the scene build gives it, so a
// moved symbol stays where the user put it when the scene is built again.

namespace {

const QString macroText = QStringLiteral("move selected items");

// A moved symbol: where its item stands now and how far it went from the place that its
// model offset was drawn at, both in millimetres.
struct Move
{
    Score &score;
    SymbolRef ref;
    QPointF at;
    QPointF by;

    Flow flow() const { return score.page->flow(); }
};

double fontSizeOf(const Score &score, int part)
{
    const Part *record = score.parts.value(part);
    return record ? record->noteFontSize : 0.0;
}

// The frame position of the note's top glyph (mm); none when the note or its glyph is gone.
std::optional<QPointF> noteFrame(const Score &score, const SymbolRef &ref)
{
    const Note *note = score.noteAt(ref);
    const Measure *measure = score.measureAt(ref);
    if (!note || !measure || !measure->alignItemExists(ref.part, ref.voice, note->topNoteItem))
        return {};
    return measure->getItemFinalPosFrame(ref.part, ref.voice, note->topNoteItem);
}

// The offset of a symbol that the build places `unit` millimetres along time and across it
// per unit of its ratio, across turned with the writing direction where `turned`: its ratio
// moved `by` further.
QPointF shifted(const Flow &flow, const QPointF &ratio, const QPointF &by, double unit, bool turned)
{
    const double sign = turned ? flow.acrossSign() : 1.0;
    return ratio + QPointF(flow.along(by), sign * flow.across(by)) / unit;
}

// The corner of the header area that credits are measured from (mm).
QPointF creditCorner(const Page &page)
{
    const Flow flow = page.flow();
    const QRectF &area = page.headerAreaRect;
    return page.pageOriginOf(0) + flow.point(flow.start(area), flow.firstPartEdge(area));
}

// Credits keep millimetres from the header's corner, along and across.
std::optional<QPointF> creditRatio(const Move &m)
{
    if (!m.score.creditAt(m.ref))
        return {};
    const Flow flow = m.flow();
    const QPointF d = m.at - creditCorner(*m.score.page);
    return QPointF(flow.along(d), flow.acrossSign() * flow.across(d));
}

// Notations run down or right across; only staff-notation slurs turn with the writing.
std::optional<QPointF> notationRatio(const Move &m)
{
    const Notation *notation = m.score.notationAt(m.ref);
    const double f = fontSizeOf(m.score, m.ref.part);
    if (!notation || f <= 0.0)
        return {};
    const bool turned = notation->notationType == Slur
        && m.score.parts[m.ref.part]->notationstyle == StaffNotation;
    return shifted(m.flow(), {notation->offsetRatioX, notation->offsetRatioY}, m.by, f, turned);
}

// Down the page, words the user has not moved stand one text line further right, unless they
// are upright words written with a leading dot.
bool wordsShiftedALine(const Direction &direction, const Flow &flow)
{
    if (direction.directionType != DirectionWords || direction.edited || flow.horizontal())
        return false;
    const Rotation rotation = direction.rotation;
    const bool upright = (rotation == RotationDefault && direction.text.size() == 1) || rotation == RotationHorizontal;
    return !(upright && direction.text.startsWith(QLatin1Char('.')));
}

std::optional<QPointF> directionRatio(const Move &m)
{
    const Direction *direction = m.score.directionAt(m.ref);
    const double f = fontSizeOf(m.score, m.ref.part);
    if (!direction || f <= 0.0)
        return {};
    const Flow flow = m.flow();
    QPointF ratio(direction->offsetFontRatioX, direction->offsetFontRatioY);
    // Unmoved on a vertical page, a metronome mark stands one size to the left.
    if (direction->directionType == DirectionMetronome && !direction->edited && !flow.horizontal())
        ratio.setY(1.0);
    // An unmoved direction was drawn moved off its part's notes: the drag starts there.
    if (!direction->edited)
        ratio += direction->clearance;
    const double lineShift = wordsShiftedALine(*direction, flow) ? m.score.style->textFontHeight : 0.0;
    return shifted(flow, ratio, m.by + QPointF(lineShift / m.score.page->pixelPerMillimeter, 0.0), f, true);
}

// A directive's offset counts from the note's top glyph; an unmoved effect line hangs from the
// note's last glyph (but in Kinko notation).
std::optional<QPointF> directiveRatio(const Move &m)
{
    const Directive *directive = m.score.directiveAt(m.ref);
    const std::optional<QPointF> frame = noteFrame(m.score, m.ref);
    const double f = fontSizeOf(m.score, m.ref.part);
    if (!directive || !frame || f <= 0.0)
        return {};
    QPointF hung;
    const Note *note = m.score.noteAt(m.ref);
    const Measure *measure = m.score.measureAt(m.ref);
    if (directive->type == DirectiveEffect && !directive->edited
        && m.score.parts[m.ref.part]->notationstyle != KinkoTrad
        && measure->alignItemExists(m.ref.part, m.ref.voice, note->mainNoteItem))
        hung = measure->getItemFinalPosFrame(m.ref.part, m.ref.voice, note->mainNoteItem) - *frame;
    return shifted(m.flow(), {directive->offsetRatioX, directive->offsetRatioY}, m.by + hung, f, true);
}

std::optional<QPointF> fingeringRatio(const Move &m)
{
    const Fingering *fingering = m.score.fingeringAt(m.ref);
    const double f = fontSizeOf(m.score, m.ref.part);
    if (!fingering || f <= 0.0)
        return {};
    return shifted(m.flow(), {fingering->offsetRatioX, fingering->offsetRatioY}, m.by, f, false);
}

// Up-bow, stopped and harmonic marks: along time from the note's final location, across from
// its frame, turned with the writing.
std::optional<QPointF> technicalRatio(const Move &m, bool resolved)
{
    const std::optional<QPointF> frame = noteFrame(m.score, m.ref);
    const double f = fontSizeOf(m.score, m.ref.part);
    if (!resolved || !frame || f <= 0.0)
        return {};
    const Flow flow = m.flow();
    const double start = m.score.measureAt(m.ref)->getFinalLocation(m.ref.part, m.ref.voice,
                                                                       m.score.noteAt(m.ref)->topNoteItem);
    return QPointF((flow.along(m.at) - start) / f, flow.acrossSign() * (flow.across(m.at) - flow.across(*frame)) / f);
}

std::optional<QPointF> octaveMarkRatio(const Move &m)
{
    const std::optional<QPointF> frame = noteFrame(m.score, m.ref);
    const double f = fontSizeOf(m.score, m.ref.part);
    if (!frame || f <= 0.0 || m.score.noteAt(m.ref)->octaveInstruction.isEmpty())
        return {};
    const Flow flow = m.flow();
    return QPointF((flow.along(m.at) - flow.along(*frame)) / f, (flow.across(m.at) - flow.across(*frame)) / f);
}

// Lyrics: along time from the note's frame, across from its staff centre (a shamisen part's
// from the part centre); turned lyrics of a vertical page stand one line further.
std::optional<QPointF> lyricRatio(const Move &m)
{
    const std::optional<QPointF> frame = noteFrame(m.score, m.ref);
    const double f = fontSizeOf(m.score, m.ref.part);
    if (!m.score.lyricAt(m.ref) || !frame || f <= 0.0)
        return {};
    const Part *part = m.score.parts[m.ref.part];
    const Measure *measure = m.score.measureAt(m.ref);
    const Flow flow = m.flow();
    const double centre = part->notationstyle == ShamisenBunka
        ? measure->partCenter(m.ref.part)
        : measure->staffCenter(m.score.noteAt(m.ref)->staff, m.ref.part);
    const double k = m.score.page->pixelPerMillimeter;
    const double turn = lyricsTurned(m.score.noteAt(m.ref)->lyrics, flow, m.score.page->rotateLyrics)
        ? QFontMetrics(part->lyricsFont).height() / k
        : 0.0;
    return QPointF((flow.along(m.at) - flow.along(*frame)) / f,
                   flow.acrossSign() * (flow.across(m.at) - turn - centre) / f);
}

// An ending keeps its shift in the page's axes, in sizes of the largest note font.
std::optional<QPointF> endingOffset(const Move &m)
{
    const Measure *measure = m.score.measureAt(m.ref);
    const double f = m.score.maxNoteFontSize;
    if (!measure || f <= 0.0)
        return {};
    return measure->endingOffset + m.by / f;
}

bool isSpanningDirection(int type)
{
    return type == DirectionWedgeCrescendo || type == DirectionWedgeDiminuendo || type == DirectionBracketStart;
}

// Spanning symbols are drawn whole only by a regeneration; their commands say so.
bool drawnWhole(const Score &score, const SymbolRef &ref)
{
    if (ref.type == ItemNotation) {
        const Notation *notation = score.notationAt(ref);
        return notation && (notation->notationType == Slur || notation->notationType == WavyLineStart);
    }
    if (ref.type == ItemDirection) {
        const Direction *direction = score.directionAt(ref);
        return direction && isSpanningDirection(direction->directionType);
    }
    return false;
}

template<typename Command>
std::unique_ptr<QUndoCommand> made(const Move &m, const std::optional<QPointF> &ratio, const QString &text)
{
    if (!ratio)
        return nullptr;
    return std::unique_ptr<QUndoCommand>(withText(new Command(&m.score, m.ref, *ratio), text));
}

// The move command that records the symbol's new place; none for other kinds and for a symbol
// whose item no longer names a record.
std::unique_ptr<QUndoCommand> moveCommand(const Move &m)
{
    const QString refresh = drawnWhole(m.score, m.ref) ? QStringLiteral(" Refresh") : QString();
    switch (m.ref.type) {
    case ItemCredit:
        return made<CreditMove>(m, creditRatio(m), QStringLiteral("CreditMove"));
    case ItemNotation:
        return made<NotationMove>(m, notationRatio(m), QStringLiteral("NotationMove") + refresh);
    case ItemDirection:
        return made<DirectionMove>(m, directionRatio(m), QStringLiteral("DirectionMove") + refresh);
    case ItemDirective:
        return made<DirectiveMove>(m, directiveRatio(m), QStringLiteral("DirectiveMove"));
    case ItemFingering:
        return made<FingeringMove>(m, fingeringRatio(m), QStringLiteral("FingeringMove"));
    case ItemUpBow:
        return made<UpBowMove>(m, technicalRatio(m, m.score.upBowAt(m.ref)), QStringLiteral("UpBowMove"));
    case ItemStopped:
        return made<StoppedMove>(m, technicalRatio(m, m.score.stoppedAt(m.ref)), QStringLiteral("StoppedMove"));
    case ItemHarmonic:
        return made<HarmonicMove>(m, technicalRatio(m, m.score.harmonicAt(m.ref)), QStringLiteral("HarmonicMove"));
    case ItemOctaveInstruction:
        return made<OctaveInstMove>(m, octaveMarkRatio(m), QStringLiteral("OctaveInstMove"));
    case ItemLyric:
        return made<LyricMove>(m, lyricRatio(m), QStringLiteral("LyricMove"));
    case ItemEnding:
        return made<EndingMove>(m, endingOffset(m), QStringLiteral("EndingMove"));
    default:
        return nullptr;
    }
}

bool isSymbol(int kind)
{
    return kind == ItemNotation || kind == ItemDirective || kind == ItemDirection || kind == ItemCredit
        || kind == ItemOctaveInstruction || kind == ItemLyric || kind == ItemEnding || kind == ItemFingering
        || kind == ItemHarmonic || kind == ItemUpBow || kind == ItemStopped;
}

// Puts an item at its new place and answers the distance (scene units) it went from where its
// offset was drawn, or none to pass it over.
using Displacement = std::function<std::optional<QPointF>(QGraphicsItem *item, const SymbolRef &ref)>;

// The moves of one user action, made before any is pushed, so that an action that moves
// nothing takes no step.
struct Moves
{
    std::vector<std::unique_ptr<QUndoCommand>> commands;
    // One of the symbols is drawn whole only by a regeneration, or a grip moved without the
    // group it holds.
    bool refresh = false;
};

// The move of each selected symbol that `displacement` puts at a new place.
Moves movesOf(Score &score, const QList<QGraphicsItem *> &items, const Displacement &displacement)
{
    const double k = score.page->pixelPerMillimeter;
    Moves moves;
    for (QGraphicsItem *item : items) {
        const SymbolRef ref = symbolRefOf(item);
        // Glyphs that belong to a note's own drawing can be selected, not moved.
        if (!isSymbol(ref.type) || !(item->flags() & QGraphicsItem::ItemIsMovable))
            continue;
        const std::optional<QPointF> by = displacement(item, ref);
        if (!by)
            continue;
        std::unique_ptr<QUndoCommand> command = moveCommand({score, ref, item->scenePos() / k, *by / k});
        if (!command)
            continue;
        moves.refresh = moves.refresh || drawnWhole(score, ref) || dynamic_cast<MovableItem *>(item);
        moves.commands.push_back(std::move(command));
    }
    return moves;
}

// Pushes the moves as one step; where none moves a symbol, no step is taken. True when one was.
bool pushMoves(Score &score, Moves &moves)
{
    OneStep step(score, macroText);
    for (std::unique_ptr<QUndoCommand> &command : moves.commands)
        step.push(command.release());
    return step.close();
}

// Spanning symbols and the groups that a grip holds follow a move only through a regeneration,
// which must not run inside the event that moved them (it deletes the items). The selection is
// recorded at once; the regeneration runs from the event loop after the one that a dragged grip
// queues at its release (after this), and selects the same symbols again.
void queueRefresh(Score *score)
{
    score->setSelectedNotationItems();
    score->setSelectedDirections();
    score->setSelectedNotes();
    const auto refresh = [score] {
        score->generateScore();
        score->reselectNotationItems();
        score->reselectDirectionItems();
        score->reselectNoteItems();
    };
    QMetaObject::invokeMethod(
        score, [score, refresh] { QMetaObject::invokeMethod(score, refresh, Qt::QueuedConnection); },
        Qt::QueuedConnection);
}

// The point (mm) that a dragged symbol's guide line runs to; none for kinds without one.
std::optional<QPointF> guideEnd(const Score &score, const SymbolRef &ref)
{
    const Flow flow = score.page->flow();
    switch (ref.type) {
    case ItemCredit:
        return creditCorner(*score.page);
    case ItemDirection:
        if (!score.directionAt(ref))
            return {};
        return score.refPosOfDirection(ref.measure, ref.part, ref.voice, ref.index);
    case ItemNotation: {
        const std::optional<QPointF> frame = noteFrame(score, ref);
        if (!frame)
            return {};
        Measure *measure = score.measureAt(ref);
        Note *note = score.noteAt(ref);
        const double scale = flow.horizontal() ? score.getNoteItemScaleX(measure, note, ref.part, ref.voice)
                                               : score.getNoteItemScaleY(measure, note, ref.part, ref.voice);
        return *frame + flow.point(note->noteShiftMajor * scale, 0.0);
    }
    case ItemFingering: {
        if (!noteFrame(score, ref))
            return {};
        return score.measureAt(ref)->getItemFinalRefPoint(ref.part, ref.voice, score.noteAt(ref)->topNoteItem);
    }
    case ItemDirective:
    case ItemHarmonic:
    case ItemOctaveInstruction:
    case ItemLyric:
        return noteFrame(score, ref);
    case ItemEnding: {
        const Measure *measure = score.measureAt(ref);
        if (!measure)
            return {};
        // An ending starts at its measure's start, on the edge of the first part.
        const QRectF &rect = measure->measureRect;
        return flow.point(flow.start(rect), flow.firstPartEdge(rect));
    }
    default:
        return {};
    }
}

// The shift of a staff-notation note moved by one key: `along` steps along time, `across`
// steps across it (a rest only).
QPointF shiftedNote(const Note &note, double step, int along, int across)
{
    return {note.noteShiftMajor + along * step, note.noteShiftSub + (note.rest ? across * step / 2 : 0.0)};
}

// Adds the shift of a selected staff chord (or rest) to the moves; later notes of a chord and
// notes of other notations are passed over.
void addNoteShift(Score &score, const SymbolRef &ref, Score::MoveDirection direction, Moves &moves)
{
    const Note *note = score.noteAt(ref);
    const Part *part = score.parts.value(ref.part);
    if (!note || !part || part->notationstyle != StaffNotation || note->chord)
        return;
    // Right and left step along a horizontal line, down and up along a vertical one.
    static constexpr int horizontalSteps[4][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
    static constexpr int verticalSteps[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    const int(&steps)[2] = (score.page->flow().horizontal() ? horizontalSteps : verticalSteps)[direction];
    const double step = 0.075 * part->noteFontSize;
    const Voice *voice = score.voiceAt(ref);
    const int end = std::min(ref.note + std::max(1, note->numChordNotes), int(voice->notes.size()));
    for (int i = ref.note; i < end; ++i) {
        SymbolRef chordNote = ref;
        chordNote.note = i;
        const QPointF shift = shiftedNote(*voice->notes[i], step, steps[0], steps[1]);
        moves.commands.emplace_back(
            withText(new NoteShiftChange(&score, chordNote, shift), QStringLiteral("NoteShiftChange")));
    }
}

} // namespace

bool Score::moveItemsCommand(MoveDirection direction)
{
    const QList<QGraphicsItem *> items = selectedItemsInOrder(*scene);
    if (items.isEmpty())
        return false;
    static constexpr QPointF steps[4] = {{1.0, 0.0}, {-1.0, 0.0}, {0.0, -1.0}, {0.0, 1.0}};
    const QPointF step = steps[direction];
    Moves moves = movesOf(*this, items, [step](QGraphicsItem *item, const SymbolRef &) {
        item->moveBy(step.x(), step.y());
        return std::optional<QPointF>(step);
    });
    for (const SymbolRef &ref : selectedSymbolRefs(*scene, ItemNote))
        addNoteShift(*this, ref, direction, moves);
    pushMoves(*this, moves);

    setSelectedNotes();
    if (!selectedNotes.isEmpty()) {
        generateScore();
        reselectNoteItems();
    } else if (moves.refresh) {
        queueRefresh(this);
    }
    return true;
}

void Score::alignItemsCommand(bool horizontally)
{
    const QList<QGraphicsItem *> items = selectedItemsInOrder(*scene);
    std::optional<double> line;
    Moves moves = movesOf(*this, items, [&](QGraphicsItem *item, const SymbolRef &ref) -> std::optional<QPointF> {
        const QPointF at = item->scenePos();
        if (!line)
            line = horizontally ? at.y() : at.x();
        const QPointF target = horizontally ? QPointF(at.x(), *line) : QPointF(*line, at.y());
        const QPointF by = target - at;
        // A lyric left where it stands gets no command.
        if (ref.type == ItemLyric && by.isNull())
            return {};
        item->setPos(item->pos() + by);
        return by;
    });
    if (!moves.commands.empty() && !pushMoves(*this, moves))
        tellUser(*this, unchangedNote((horizontally ? alignHorizontallyAction : alignVerticallyAction)->text()));
    // Also after no step: an item of a kind without an offset of its own goes back to its place.
    generateScore();
}

void Score::alignItemsHorizontallyCommand()
{
    alignItemsCommand(true);
}

void Score::alignItemsVerticallyCommand()
{
    alignItemsCommand(false);
}

void WatcherItem::moveSelectedItems()
{
    const QPointF by = currentPos - pressPos;
    Score *owner = score;
    // The scene moved every selected movable item along with the dragged one.
    Moves moves = movesOf(*owner, selectedItemsInOrder(*owner->scene),
                          [by](QGraphicsItem *, const SymbolRef &) { return std::optional<QPointF>(by); });
    if (pushMoves(*owner, moves) && moves.refresh)
        queueRefresh(owner);
}

// Watches the items the user may drag: shows the guide line from the held item to the point
// its offset counts from while the button is down, and records a drag that moved when the
// mouse is released.
// The event always goes on to the watched item.
bool WatcherItem::sceneEventFilter(QGraphicsItem *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::GraphicsSceneMousePress && type != QEvent::GraphicsSceneMouseMove
        && type != QEvent::GraphicsSceneMouseRelease && type != QEvent::DragMove)
        return false;
    if (type == QEvent::GraphicsSceneMousePress)
        pressPos = watched->scenePos();
    currentPos = watched->scenePos();
    if (const std::optional<QPointF> end = guideEnd(*score, symbolRefOf(watched)))
        score->scene->setGuideLine(QLineF(currentPos, *end * score->page->pixelPerMillimeter));
    // The line goes with the release, whether the symbol moved or was only clicked.
    if (type == QEvent::GraphicsSceneMouseRelease) {
        score->scene->deleteGuideLine();
        if (currentPos != pressPos)
            moveSelectedItems();
    }
    score->scene->update(QRectF());
    return false;
}
