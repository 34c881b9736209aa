#include "layout/measureoutline.h"

#include "layout/alignitem.h"
#include "layout/kinkotimedots.h"
#include "layout/layouter.h"
#include "layout/levelbeams.h"
#include "layout/linelayout.h"
#include "layout/lyricroom.h"
#include "layout/notationstack.h"
#include "layout/slurrules.h"
#include "layout/staffbeam.h"
#include "layout/tierules.h"
#include "model/direction.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/notationstyle.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "model/voice.h"
#include "score.h"

#include <QHash>
#include <QSet>
#include <QGraphicsItem>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <tuple>

namespace {

// The extent of an item's shown glyph about the point it is placed by (scene units, unscaled by
// the layout); none where it shows no glyph. A glyph kept from the last build is read as the
// filling left it, not as drawn.
std::optional<QRectF> shownExtent(const AlignItem &item)
{
    if (!item.item || !(item.keepable ? item.filledVisible() : item.item->isVisible()))
        return std::nullopt;
    return item.keepable ? item.filledExtent()
                         : item.item->mapRectToParent(item.item->boundingRect()).translated(-item.item->pos());
}

// Where a shown glyph lies across from the centre it is placed by (mm): the least and the
// greatest offset of its drawn extent, scaled as placed.
std::pair<double, double> glyphSpan(const AlignItem &item, const Flow &flow, double pixelsPerMm)
{
    const std::optional<QRectF> drawn = shownExtent(item);
    if (!drawn || item.holdsRoomOnly())
        return {0.0, 0.0};
    const double near = flow.across(QPointF(item.xOffset, item.yOffset)) + flow.across(drawn->topLeft()) / pixelsPerMm;
    return {near, near + flow.across(drawn->size()) / pixelsPerMm};
}

// The most measures and directions a line's close is looked for in, from its opening on: a
// file that leaves thousands of lines open, or crowds thousands of marks after one, would
// otherwise have each look through the rest of it.
constexpr int bracketReach = 64;
constexpr int bracketLookups = 4096;

// How the build closes the line (a hairpin, an octave, bracket or dash line) opened at index
// `k` of voice `v` of part `p` in `measures[i]`: by `close`, the part's next stop of its kind
// and number, as the build pairs them (after it in its voice, in the voices after its own,
// then in the measures after); not at all, so that it is never drawn, where another start of
// its kind and number opens first or the part ends first. Where the bounds above end the
// search it is taken as drawn, its close unknown.
struct LineClose
{
    const Direction *close = nullptr;
    bool drawn = true;
};

LineClose lineClose(const QList<Measure *> &measures, int p, int i, int v, int k)
{
    const Direction &start = *measures[i]->voice(p, v)->directions[k];
    const DirectionType stop = MarkRules::lineStop(start.directionType);
    int looked = 0;
    for (int m = i; m < measures.size(); ++m) {
        if (m >= i + bracketReach)
            return {};
        for (int w = m == i ? v : 0; w < MaxVoices; ++w) {
            const Voice *voice = measures[m]->voice(p, w);
            for (int n = m == i && w == v ? k + 1 : 0; voice && n < voice->directions.size(); ++n) {
                if (++looked > bracketLookups)
                    return {};
                const Direction *other = voice->directions[n];
                if (other->number != start.number)
                    continue;
                if (other->directionType == stop)
                    return {other, true};
                if (MarkRules::lineStop(other->directionType) == stop)
                    return {nullptr, false};
            }
        }
    }
    return {nullptr, false};
}

// Whether the build draws the mark at index `k` of voice `v` of part `p` in `measures[i]`
// where it does not repeat one before it: any mark but a line start, and a start it closes.
bool drawnWhereNew(const QList<Measure *> &measures, int p, int i, int v, int k)
{
    const Direction &direction = *measures[i]->voice(p, v)->directions[k];
    return MarkRules::lineStop(direction.directionType) == DirectionNone || lineClose(measures, p, i, v, k).drawn;
}

// How deep across (mm) the mark at index `k` of voice `v` of part `p` in `measures[i]` is
// drawn: a bracket line, but dashes, waves and zigzags, as deep as its hooks where its close
// is found; any other mark, and a bracket whose close is not, as its kind says.
double drawnMarkDepth(const Score &score, const QList<Measure *> &measures, int p, int i, int v, int k)
{
    const Direction &direction = *measures[i]->voice(p, v)->directions[k];
    const Part &part = *score.parts[p];
    const bool line = direction.directionType == DirectionBracketStart && direction.number < MarkRules::dashesSlot
        && MarkRules::bracketShape(direction) == MarkRules::BracketShape::Line;
    const Direction *close = line ? lineClose(measures, p, i, v, k).close : nullptr;
    if (!close)
        return MarkRules::markDepth(direction, part, score);
    return MarkRules::bracketDepth(direction.lineEnd, close->lineEnd, part.noteFontSize * MarkRules::markScale(direction));
}

// Where an item stands along its measure (mm, unscaled by the user): the room it takes, less
// what its glyph leaves empty at either end, as a clef's, key's or time signature's room ends
// well past its glyph.
std::pair<double, double> glyphAlongSpan(const AlignItem &item, const Flow &flow, double pixelsPerMm)
{
    const std::pair<double, double> room {item.location, item.location + item.itemSizeMain};
    const std::optional<QRectF> drawn = shownExtent(item);
    if (!drawn)
        return room;
    const double near = item.location + flow.alongOf(item.xOffset, item.yOffset) + flow.along(drawn->topLeft()) / pixelsPerMm;
    const double far = near + flow.along(drawn->size()) / pixelsPerMm;
    if (far <= room.first || near >= room.second)
        return room;
    return {std::max(room.first, near), std::min(room.second, far)};
}

// How the row fitting sizes a mark: how deep it is drawn and how far from the centre the style
// first sets it (mm), and where it stands along its measure.
struct SizedMark
{
    double depth = 0.0;
    double resting = 0.0;
    // Whether the build draws the mark beside this voice's notes at all: a mark that concerns
    // the whole line stands over its first row, and only the first copy of one is drawn.
    bool drawnHere = true;
    // Where its note stands along the measure and how long its words are drawn (mm).
    double along = 0.0;
    double words = 0.0;
    // The side of the notes the build sets it on.
    int side = 0;
    // How far out past its box its letters stand, which the placement clears of what they cover
    // (mm): words on the last part's side.
    double letters = 0.0;
    // Where it is drawn along its measure at the natural length (mm), the place it moves with
    // where a line stretches the measure, and whether it keeps between the bar lines.
    std::pair<double, double> drawn {0.0, 0.0};
    double movesWith = 0.0;
    bool betweenBars = false;
    // How much further the run of dashes after its words runs on at the most (mm).
    double dashes = 0.0;
    // The line of dashes opened after its words at their note.
    const Direction *dashLine = nullptr;
    // Whether it is such dashes, which stand on their words' level.
    bool afterWords = false;
    // For a mark set by the measure's end, where it starts from there (mm).
    std::optional<double> pastEnd;
    // For a mark set at a note, the note's item and where the mark starts from the note (mm).
    const AlignItem *note = nullptr;
    double pastNote = 0.0;
};

// The dashes opened after the words at `index` of `directions`, if any.
const Direction *dashLineAfter(const QList<Direction *> &directions, int index)
{
    return MarkRules::dashesAfterWords(directions, index + 1) ? directions[index + 1] : nullptr;
}

// What the marks on one side of a voice's notes take across (mm): their room and how far from
// their staff's centre they reach at the least, stacked at one note, and every mark in turn.
struct SideMarks
{
    double room = 0.0;
    double resting = 0.0;
    // Every mark in the order the line's placement sets them: the tempo marks last, over the
    // others.
    QList<Aligner::StaffReach::Mark> inOrder;
};

// Whether a mark stands by staff `staff` of a part's `staves` (any with -1): the build sets it
// by the staff its file gives it, whichever staff its note is drawn on; by the last where the
// file names one past it.
bool onStaff(const Direction &direction, int staff, int staves)
{
    return staff < 0 || qBound(0, direction.staff, staves - 1) == staff;
}

bool isHairpin(const Direction &direction)
{
    return direction.directionType == DirectionWedgeCrescendo || direction.directionType == DirectionWedgeDiminuendo;
}

// The marks that stand at one place along a measure, on the side `side` of the notes of its
// voices: the build sets them down where the style says and stacks them outward past the
// notes, each as deep as it is drawn, those of every voice at that place together. Hidden and
// hand-moved ones count too, so that showing or moving a mark never lays the line out anew.
// `staff` picks the marks of one of the part's `staves` staves, or any with -1; `stacked` only
// words, dynamics and tempo marks; `restsFar` whether the build sets a mark of this side by its
// outer edge.
SideMarks stackedMarkRoom(const QList<const Voice *> &voices, int side, int staff, int staves, bool stacked,
                          bool restsFar, const std::function<SizedMark(const Direction &)> &sized)
{
    using Place = std::pair<int, qint64>;
    // Each place's marks as the build stacks them.
    QHash<Place, MarkRules::Stack> atPlace;
    SideMarks most;
    QList<std::pair<const Voice *, const Direction *>> setOrder;
    for (const Voice *voice : voices) {
        for (const Direction *direction : voice->directions + voice->borrowedDirections) {
            // Dashes that run on from their words stand on the words' level, not past them.
            const SizedMark mark = sized(*direction);
            if (mark.side == side && onStaff(*direction, staff, staves) && !mark.afterWords)
                setOrder.append({voice, direction});
        }
    }
    // A hairpin stacks with the words and tempo marks on its side: it is moved past the words
    // it runs into, and the words set after it are moved past it. A dynamic stands in line
    // with it: the hairpin starts after the dynamic it opens at.
    const bool texts = std::any_of(setOrder.cbegin(), setOrder.cend(), [](const auto &mark) {
        return MarkRules::hairpinStandsPast(mark.second->directionType);
    });
    // The build sets the tempo marks before the others.
    std::stable_partition(setOrder.begin(), setOrder.end(),
                          [](const auto &mark) { return mark.second->directionType == DirectionMetronome; });
    // A voice's marks at one note stack together; those at the measure's start or end stand
    // apart from those at its first note. The words of several voices at one place are set
    // out one past the other, with the marks of those voices there: such stacks are one.
    const auto placeOf = [&voices, &sized](const Voice *voice, const Direction &direction, bool shared) {
        // A mark a joined rest borrows stands at its time along the rest, as one at a note.
        const bool atNote = direction.refNoteNo >= 0 || voice->borrowedDirections.contains(&direction);
        const int group = shared ? 0 : int(voices.indexOf(voice)) + 1;
        return Place {(atNote ? 0 : -direction.refNoteNo) * (MaxVoices + 1) + group,
                      atNote ? qRound64(sized(direction).along * 1000.0) : 0};
    };
    QSet<Place> wordsAt;
    for (const auto &[voice, direction] : std::as_const(setOrder)) {
        if (MarkRules::hairpinStandsPast(direction->directionType) && sized(*direction).drawnHere)
            wordsAt.insert(placeOf(voice, *direction, false));
    }
    // Where the words set so far stand along, and the stack each went to: a hairpin that starts
    // under words set at an earlier note is moved past them as past those at its own.
    QList<std::tuple<double, double, Place>> wordsAlong;
    const auto underWords = [&wordsAlong](double along) -> std::optional<Place> {
        for (const auto &[from, to, place] : std::as_const(wordsAlong)) {
            if (from < along && along < to)
                return place;
        }
        return std::nullopt;
    };
    for (const auto &[voice, direction] : std::as_const(setOrder)) {
        if (stacked && !MarkRules::stacksAtNote(direction->directionType))
            continue;
        const SizedMark mark = sized(*direction);
        if (!mark.drawnHere)
            continue;
        // The line's placement sets every hairpin; only one that runs into words stacks with them.
        // A line numbered past its kind's slots is not drawn.
        const int openSlots = MarkRules::lineSlots(direction->directionType);
        if (openSlots > 0 && (direction->number < 0 || direction->number >= openSlots))
            continue;
        if (isHairpin(*direction) && !texts) {
            most.inOrder.append({mark.depth, mark.resting, mark.letters, direction, mark.drawn, mark.movesWith, false, mark.dashes, mark.dashLine, mark.pastEnd, mark.note, mark.pastNote});
            continue;
        }
        const Place own = placeOf(voice, *direction, false);
        const std::optional<Place> words = isHairpin(*direction) ? underWords(mark.along) : std::nullopt;
        const Place place = words ? *words : wordsAt.contains(own) ? placeOf(voice, *direction, true) : own;
        if (direction->directionType == DirectionWords && direction->refNoteNo >= 0)
            wordsAlong.append({mark.along, mark.along + mark.words + MarkRules::markAir, place});
        MarkRules::Stack &stack = atPlace[place];
        stack.restsFar = restsFar;
        stack.add(mark.depth, mark.resting);
        most.inOrder.append({mark.depth, mark.resting, mark.letters, direction, mark.drawn, mark.movesWith, mark.betweenBars, mark.dashes, mark.dashLine, mark.pastEnd, mark.note, mark.pastNote});
        most.room = std::max(most.room, stack.room());
        most.resting = std::max(most.resting, stack.restingReach());
    }
    std::stable_partition(most.inOrder.begin(), most.inOrder.end(), [](const Aligner::StaffReach::Mark &mark) {
        return mark.direction->directionType != DirectionMetronome;
    });
    return most;
}

// The first part whose row the line of `measure` shows: the marks that concern the whole line
// stand over its row, whichever part holds them. A part that rests the whole line where its
// rows are left out of such lines shows none there.
int firstShownPart(const Score &score, const Measure &measure)
{
    int first = 0;
    while (first < score.parts.size()) {
        const MePart *mePart = measure.meParts.value(first);
        if (score.parts[first]->partOutput && mePart && !mePart->restOnlyLine)
            break;
        ++first;
    }
    return first;
}

// Whether direction `k` of voice `v` of part `q` in `measure` repeats a mark drawn before it.
bool repeatsMark(const Score &score, const Measure &measure, int q, int v, int k)
{
    const Voice *voice = measure.voice(q, v);
    if (!voice || k < 0 || k >= voice->directions.size())
        return false;
    SymbolRef tag;
    tag.measure = measureIndex(score.measures, &measure);
    tag.part = q;
    tag.voice = v;
    tag.index = k;
    return MarkRules::repeatsDrawnMark(score, tag, *voice->directions[k]);
}

// Where a measure's notes start and how long it is at its natural length, and the place its
// end moves with where a line stretches it (mm).
struct MeasureSpan
{
    double startPad;
    double length;
    double endAnchor;
};

// The rehearsal marks and navigation signs the build draws over the line's first row in
// `measure`, whichever part holds them (each copy parts share drawn once), in the order it sets
// them: each as deep across and as long along as it is drawn, along the measure from where
// its notes start, as its reference and its first offset set it, and whether the row's bar
// lines cross it (`crossed`). `alongOf` answers where a direction's note stands along (mm, at
// the natural length).
QList<Aligner::StaffReach::Mark> edgeMarksOver(const Score &score, const Measure &measure, const MeasureSpan &span,
                                               bool crossed,
                                               const std::function<double(const Voice &, const Direction &)> &alongOf)
{
    const Flow flow = score.page->flow();
    QList<Aligner::StaffReach::Mark> found;
    for (int q = 0; q < score.parts.size(); ++q) {
        for (int v = 0; v < MaxVoices; ++v) {
            const Voice *voice = measure.voice(q, v);
            for (int k = 0; voice && k < voice->directions.size(); ++k) {
                const Direction &direction = *voice->directions[k];
                if (!MarkRules::standsAtEdge(direction.directionType) || repeatsMark(score, measure, q, v, k))
                    continue;
                const Part &part = *score.parts[q];
                const QRectF box = MarkRules::edgeMarkBox(direction, part, score);
                const bool atEnd = direction.refNoteNo == RefMeasureEnd;
                const double at = atEnd                                       ? span.length - span.startPad
                    : direction.refNoteNo == RefMeasureStart                  ? -span.startPad
                                                                              : alongOf(*voice, direction);
                const QPointF ratio = MarkRules::initialRatio(direction, *score.style, flow).value_or(QPointF());
                const double from = at + ratio.x() * part.noteFontSize + flow.along(box.topLeft());
                found.append({flow.across(box.size()), 0.0, 0.0, &direction, {from, from + flow.along(box.size())},
                              atEnd ? span.endAnchor : std::max(0.0, at), crossed, 0.0, nullptr,
                              atEnd ? std::optional(from - at) : std::nullopt, nullptr, 0.0});
            }
        }
    }
    return found;
}

// The depth of the deepest of `marks` (mm); 0 for none.
double deepestMark(const QList<Aligner::StaffReach::Mark> &marks)
{
    double deepest = 0.0;
    for (const Aligner::StaffReach::Mark &mark : marks)
        deepest = std::max(deepest, mark.depth);
    return deepest;
}

// The tempo marks of other parts than `p` the build draws in one voice of `measure` at the most,
// stacked as deep as each is drawn, where `p` is the line's first row: the build sets a tempo
// mark over the first row whichever part holds it, and draws the copies of one mark that parts
// share only once.
MarkRules::Stack firstRowTempoMarks(const Score &score, const Measure &measure, int p)
{
    MarkRules::Stack most;
    if (p != firstShownPart(score, measure))
        return most;
    for (int q = 0; q < score.parts.size(); ++q) {
        for (int v = 0; q != p && v < MaxVoices; ++v) {
            const Voice *voice = measure.voice(q, v);
            MarkRules::Stack drawn;
            for (int k = 0; voice && k < voice->directions.size(); ++k) {
                const Direction &direction = *voice->directions[k];
                const DirectionType type = direction.directionType;
                if (Score::directionStageRef(type) && MarkRules::stacksAtNote(type) && !repeatsMark(score, measure, q, v, k))
                    drawn.add(MarkRules::markDepth(direction, *score.parts[q], score), 0.0);
            }
            if (drawn.depth > most.depth)
                most = drawn;
        }
    }
    return most;
}

// How long along time (mm) a tempo mark is drawn at the most: its glyphs, each about as long as
// the largest note font is large.
double tempoLength(const Score &score, const Direction &direction)
{
    return 0.7 * score.maxNoteFontSize * MarkRules::markScale(direction) * direction.text.size();
}

// The tempo marks of other parts than `p` the build draws over `p`'s first staff in `measure`,
// where `p` is the line's first row, in the line's placement's terms: the build sets a tempo
// mark over the first row whichever part holds it, and draws the copies of one mark that parts
// share only once. `length` is the measure's length at its natural length (mm); `alongOf`
// answers where a direction's note stands along at that length.
QList<Aligner::StaffReach::Mark> otherPartsTempo(const Score &score, const Measure &measure, int p, double length,
                                                 const std::function<double(const Voice &, const Direction &)> &alongOf)
{
    QList<Aligner::StaffReach::Mark> found;
    for (int q = 0; q < score.parts.size(); ++q) {
        for (int v = 0; q != p && v < MaxVoices; ++v) {
            const Voice *voice = measure.voice(q, v);
            for (int k = 0; voice && k < voice->directions.size(); ++k) {
                const Direction &direction = *voice->directions[k];
                const DirectionType type = direction.directionType;
                if (!Score::directionStageRef(type) || !MarkRules::stacksAtNote(type) || repeatsMark(score, measure, q, v, k))
                    continue;
                const double along = direction.refNoteNo == RefMeasureEnd ? length : alongOf(*voice, direction);
                const double depth = MarkRules::markDepth(direction, *score.parts[q], score);
                found.append({depth, 0.0, 0.0, &direction, {along, along + tempoLength(score, direction)}, along, false, 0.0, nullptr, std::nullopt, nullptr, 0.0});
            }
        }
    }
    return found;
}

// A slur slot's slur open across one of a measure's bar lines, by its end on the far side:
// whether it bows over the notes (towards the first part's edge), for a traditional one where
// its line stands across, for a staff's how far out that end stands from its staff's centre
// (mm), and where it stands along the measure (from where its notes start, at the natural
// lengths of the measures between laid end to end, mm) with the place it moves with, where known.
struct CarriedSlur
{
    bool above = true;
    std::optional<double> line;
    std::optional<double> end;
    std::optional<std::pair<double, double>> along;
    // Whether that end stands in the measure next to it.
    bool neighbouring = false;
};
using CarriedSlurs = std::array<CarriedSlur, MaxSlurs>;

// Which notes of a voice a reach counts: all of them, or those beside one stack of marks.
using NoteFilter = std::function<bool(const Note &)>;

// How far a stem reaches from its staff's centre past its head's middle, `up` towards the first
// part's edge, for a head whose glyph reaches `toFirst` and `toLast` (mm): three and a half
// staff spaces, the length the build gives a lone stem.
double stemTip(double toFirst, double toLast, double fs, bool up)
{
    return 0.5 * (up ? toFirst - toLast : toLast - toFirst) + 0.875 * fs;
}

// Whether a note is drawn with a stem turned to `side` on a staff: no rest, no whole note.
bool stemTurned(const Note &note, StemType side)
{
    return !note.rest && !note.stemless() && note.stemType == side;
}

// The beamed groups of a voice on one staff, each stem ending at its beam's outer edge, fitted
// to the heads where the aligner sets them at the natural length, scaled by `scale`, and set
// `spread` times as far apart as a line sets them. A group across staves is left to the lone
// stem's length.
BeamedStems beamedGroups(const Score &score, Measure *measure, int p, int v, double scale, double spread)
{
    BeamedStems beamed;
    const Voice *voice = measure->voice(p, v);
    const QList<Note *> &notes = voice->notes;
    const Flow flow = score.page->flow();
    const double pixelsPerMm = score.page->pixelPerMillimeter;
    StaffBeam::Walk walk;
    for (int n = 0; n < notes.size(); ++n) {
        if (StaffBeam::walksPast(*measure, p, v, n))
            continue;
        const auto group = walk.step(*notes[n], n);
        if (!group)
            continue;
        const auto [first, last] = *group;
        const int staff = notes[first]->staff;
        const auto otherStaff = [staff](const Note *note) { return note->staff != staff; };
        const AlignItem *head = voice->alignItems.value(notes[first]->topNoteItem);
        const std::optional<QRectF> extent = head ? shownExtent(*head) : std::nullopt;
        if (!extent || std::any_of(notes.begin() + first, notes.begin() + last + 1, otherStaff))
            continue;
        const double centre = measure->staffCenter(staff, p);
        const auto frame = [&](int i) {
            const AlignItem *item = voice->alignItems.value(notes[i]->topNoteItem);
            return item ? QPointF(item->location * scale * spread, centre + item->shiftRatio) : QPointF();
        };
        const QSizeF size = extent->size() / pixelsPerMm;
        const StaffBeam beam(score, measure, p, v, first, last, frame, {flow.along(size), flow.across(size)},
                             -flow.acrossSign());
        const std::optional<StaffBeam::Edge> edge = beam.edge();
        if (!edge)
            continue;
        const bool up = notes[first]->stemType == StemUp;
        for (int i = first; i <= last; i = beam.nextChord(i)) {
            if (!beam.counted(i))
                continue;
            const double tip = beam.stemSide(up) * (edge->at(beam.stemAlong(i, up)) - centre);
            for (int j = i; j <= beam.topOf(i); ++j)
                beamed.tips.insert(notes[j], tip);
        }
        beamed.groups.append({first, last, up});
    }
    return beamed;
}

// Where a beamed group stands as the build keeps marks off it, one box for its heads, stems
// and beam: across from its staff's centre (mm on the page's axis, smaller first), out to its
// farthest stem; along from its first head to its last, moving with its first and last notes
// (mm at the natural length, scaled by `scale`).
std::pair<std::pair<double, double>, Aligner::StaffReach::Covered>
beamedBox(const Voice &voice, const BeamedStems::Group &group, const StemTips &tips, const Flow &flow,
          double pixelsPerMm, double scale)
{
    const double higher = -flow.acrossSign();
    std::pair<double, double> across {std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    std::pair<double, double> along = across;
    std::pair<double, double> at {0.0, 0.0};
    for (int j = group.first; j <= group.last; ++j) {
        const Note *note = voice.notes[j];
        const AlignItem *head = voice.alignItems.value(note->topNoteItem);
        if (!head)
            continue;
        const double tip = (group.up ? higher : -higher) * tips.value(note, 0.0);
        const auto [low, high] = glyphSpan(*head, flow, pixelsPerMm);
        across = {std::min({across.first, low, tip}), std::max({across.second, high, tip})};
        const auto [from, to] = glyphAlongSpan(*head, flow, pixelsPerMm);
        along = {std::min(along.first, from * scale), std::max(along.second, to * scale)};
        if (j == group.first)
            at.first = head->location * scale;
        at.second = std::max(at.second, head->location * scale);
    }
    return {across, {0.0, 0.0, at.first, along, at.second, false}};
}

// How far towards the first part's edge the lone stems of a voice's notes reach from their
// staff's centre, for each of `reach`'s staves (mm); a beamed stem (in `beamed`) stands with
// its group.
void stemsReach(const Voice &voice, const Flow &flow, double fs, double pixelsPerMm, const NoteFilter &keep,
                const StemTips &beamed, QList<double> &reach)
{
    // High notes face the first part in either writing direction (up, or to the right down
    // the page): so do the stems turned up.
    for (const Note *note : voice.notes) {
        const AlignItem *head = voice.alignItems.value(note->topNoteItem);
        if (!keep(*note) || !stemTurned(*note, StemUp) || note->inLongRepeat || !head || reach.isEmpty()
            || beamed.contains(note))
            continue;
        double &staff = reach[qBound(0, note->staff, int(reach.size()) - 1)];
        const auto [toFirst, toLast] = MeasureOutline::spanSides(glyphSpan(*head, flow, pixelsPerMm), flow);
        staff = std::max(staff, stemTip(toFirst, toLast, fs, true));
    }
}

// Where a traditional slur that starts at note `n` of `voice` stands across from its row's centre
// all along (mm): where the note of its chord the build draws it by stands, set off by the
// style's offset.
double traditionalSlurLine(const Voice &voice, qsizetype n, const Flow &flow, const Style &style, double fs)
{
    qsizetype first = n;
    while (first > 0 && voice.notes[first]->chord)
        --first;
    const Note *by = MarkRules::traditionalSlurNote(voice, voice.notes[first], flow);
    const AlignItem *head = voice.alignItems.value(by->topNoteItem);
    return (head ? head->shiftRatio : 0.0) + MarkRules::traditionalSlurOffset(style, voice.notes[first]->grace) * fs;
}

// How far out from its staff's centre a staff slur on one side stands at a note: past its head,
// or at the end of a stem turned that way (`beamed` where a beam sets it).
double staffSlurEnd(const Note &note, const AlignItem &head, const Flow &flow, bool above, double fs, double pixelsPerMm,
                    const StemTips &beamed)
{
    const auto [toFirst, toLast] = MeasureOutline::spanSides(glyphSpan(head, flow, pixelsPerMm), flow);
    if (stemTurned(note, above ? StemUp : StemDown))
        return beamed.value(&note, stemTip(toFirst, toLast, fs, above));
    return above ? toFirst : toLast;
}

// The slur of each slot of part `p`'s voice `v` open where measure `i` of `measures` starts, by
// its latest start in the measures before, as the build draws a slur by its start: its side
// (over the notes where none is found near), a traditional one's line and a staff one's start,
// by the stems `tipsOf` gives each measure before, and the start along measure `i`, `apart`
// giving how far along from measure `i`'s notes each other measure's notes start (mm).
CarriedSlurs slursCarriedInto(const Score &score, const QList<Measure *> &measures, int i, int p, int v,
                              const std::function<const StemTips &(int)> &tipsOf, const std::function<double(int)> &apart)
{
    CarriedSlurs carried;
    std::array<bool, MaxSlurs> found {};
    const double fs = score.parts[p]->noteFontSize;
    const Flow flow = score.page->flow();
    for (int m = i - 1; m >= 0 && m >= i - bracketReach; --m) {
        const Voice *voice = measures[m]->voice(p, v);
        for (qsizetype n = voice ? voice->notes.size() - 1 : -1; n >= 0; --n) {
            const Note &note = *voice->notes[n];
            const AlignItem *head = voice->alignItems.value(note.topNoteItem);
            for (int k = 0; k < MaxSlurs; ++k) {
                if (found[k] || (note.slur[k] != SpanStart && note.slur[k] != SpanStopAndStart))
                    continue;
                found[k] = true;
                CarriedSlur &slur = carried[k];
                slur.above = note.slurPlacement[k] != 2;
                slur.line = traditionalSlurLine(*voice, n, flow, *score.style, fs);
                if (!head || note.inLongRepeat)
                    continue;
                slur.end = staffSlurEnd(note, *head, flow, slur.above, fs, score.page->pixelPerMillimeter, tipsOf(m));
                const double scale = MeasureOutline::userScale(measures[m]);
                const double shift = apart(m);
                slur.along = std::pair(glyphAlongSpan(*head, flow, score.page->pixelPerMillimeter).first * scale + shift,
                                       head->location * scale + shift);
                slur.neighbouring = m == i - 1;
            }
        }
        if (std::all_of(found.cbegin(), found.cend(), [](bool known) { return known; }))
            break;
    }
    return carried;
}

// The stop of each slot's slur that part `p`'s voice `v` leaves open where measure `i` of
// `measures` ends, where that voice stops it in a measure after, as the build draws a slur to its
// stop: how far out the stop stands from its staff's centre (mm), by the stems `tipsOf` fits in
// each measure after, and where it ends along measure `i`, `apart` giving how far along from
// measure `i`'s notes each other measure's notes start (mm).
CarriedSlurs slursRunningOn(const Score &score, const QList<Measure *> &measures, int i, int p, int v,
                            const std::function<StemTips(int)> &tipsOf, const std::function<double(int)> &apart)
{
    CarriedSlurs running;
    const Voice *voice = measures[i]->voice(p, v);
    const Flow flow = score.page->flow();
    const double fs = score.parts[p]->noteFontSize;
    const double pixelsPerMm = score.page->pixelPerMillimeter;
    // The stop of slot `k` the voice holds first after measure `i`.
    const auto stopOf = [&](int k, bool above) -> std::optional<CarriedSlur> {
        for (int m = i + 1; m < measures.size() && m <= i + bracketReach; ++m) {
            const Voice *later = measures[m]->voice(p, v);
            for (const Note *note : later ? later->notes : QList<Note *>()) {
                if (note->slur[k] != SpanStop && note->slur[k] != SpanStopAndStart)
                    continue;
                const AlignItem *head = later->alignItems.value(note->topNoteItem);
                if (!head || note->inLongRepeat)
                    return std::nullopt;
                const double scale = MeasureOutline::userScale(measures[m]);
                const double shift = apart(m);
                return CarriedSlur {above, std::nullopt, staffSlurEnd(*note, *head, flow, above, fs, pixelsPerMm, tipsOf(m)),
                                    std::pair(glyphAlongSpan(*head, flow, pixelsPerMm).second * scale + shift,
                                              head->location * scale + shift),
                                    m == i + 1};
            }
        }
        return std::nullopt;
    };
    for (int k = 0; k < MaxSlurs; ++k) {
        // The voice's last start or stop of the slot in the measure: a start stays open.
        for (qsizetype n = voice ? voice->notes.size() - 1 : -1; n >= 0; --n) {
            const Note &note = *voice->notes[n];
            const int state = note.slur[k];
            if (state == SpanNone)
                continue;
            if (state != SpanStop && SlurRules::stopsInVoice(measures, i, p, v, note, k))
                running[k] = stopOf(k, note.slurPlacement[k] != 2).value_or(CarriedSlur());
            break;
        }
    }
    return running;
}

// How many steps along a slur is kept in, start to stop, each as far out as its curve reaches.
constexpr int slurSteps = 8;

// A slur with both of its ends known as the outline keeps it: where its ends stand across (mm on
// the page's axis, from one centre) and along (mm at the natural length, scaled), the places the
// ends move with, the sign across of the side it bows to and how far out past its chord its
// outer curve's control points stand at the most (mm). Only its part in `window` along (its
// measure, where its ends stand in others) is kept.
struct SlurArc
{
    std::pair<double, double> across;
    std::pair<double, double> along;
    std::pair<double, double> at;
    double side;
    double bow;
    std::pair<double, double> window {-std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
};

// Keeps a slur among a staff's pieces, its across taken from the staff's centre `centre`: in
// steps from its start to its stop, each out to where its curve reaches there. The curve stands
// off its chord across it, so a tilted one's bow leans along towards the end its side faces:
// each step reaches along as far as that lean. A line set farther apart draws it flatter, never
// higher.
void keepSlurArc(const SlurArc &arc, double centre, Aligner::StaffReach &staff)
{
    const auto lerp = [](const std::pair<double, double> &ends, double t) { return ends.first + t * (ends.second - ends.first); };
    const double rise = arc.across.second - arc.across.first;
    const double length = std::hypot(arc.along.second - arc.along.first, rise);
    // How far along the curve stands off its chord for each mm it stands out, and which way.
    const double lean = length > 0.0 ? -arc.side * rise / length : 0.0;
    QPointF before = SlurRules::curveShare(0.0);
    for (int k = 1; k <= slurSteps; ++k) {
        const QPointF after = SlurRules::curveShare(double(k) / slurSteps);
        const double out = arc.bow * std::max(before.y(), after.y());
        const double first = lerp(arc.across, before.x());
        const double second = lerp(arc.across, after.x());
        const double outer = arc.side * out + (arc.side > 0.0 ? std::max(first, second) : std::min(first, second));
        const double low = std::min({first, second, outer}) - centre;
        const double high = std::max({first, second, outer}) - centre;
        const std::pair<double, double> along {lerp(arc.along, before.x()) + std::min(0.0, lean * out),
                                               lerp(arc.along, after.x()) + std::max(0.0, lean * out)};
        if (along.second >= arc.window.first && along.first <= arc.window.second)
            staff.spans.append({low, high, lerp(arc.at, before.x()), along, lerp(arc.at, after.x()), false});
        before = after;
    }
}

// The starts and stops of slur slots that a slur from one voice to another pairs: note and slot.
struct CrossedEnds
{
    QSet<std::pair<const Note *, int>> starts;
    QSet<std::pair<const Note *, int>> stops;
};

// How far the slurs that start or end at a voice's notes bow out from their staff's centre on
// the side they bow to, for each of `staves` staves by its notes (mm): `bow` past where they
// end by their notes. A traditional slur bows to one side of the row, all of it from where its
// start note stands set off by the style's offset; a staff's bows to the side its start's file
// places it (over the notes unless it says under), from its note's head or from the end of a
// stem turned that way. `carried` holds the slurs that started before the measure, `runningOn`
// the stops of those that run on past it. Each slur that starts and stops in the measure is
// kept among its staff's pieces too, along its curve from its start to its stop (mm at the
// natural length, scaled by `scale`). One that runs in or on past the measure's bar lines is
// drawn as one curve from its start to its stop where they stand on one line, so its part in
// the measure (`window` along) is kept as that curve's, where its other end is known; as a line
// may end or begin between, it is kept too as the build draws its piece on either side of the
// line's end: the one that ends the line, from its start flat out to the measure's edge, as far
// out as it bows from there, and the one that begins the next line, from the line's start flat
// to its stop. The ends another voice pairs (`crossed`) are left to that slur's own reach.
void slursReach(const Voice &voice, const Flow &flow, const Style &style, bool staffSlurs, double bow, double fs,
                double pixelsPerMm, const StemTips &beamed, const CarriedSlurs &carried, const CarriedSlurs &runningOn,
                double scale, const std::pair<double, double> &window, const CrossedEnds &crossed,
                QList<Aligner::StaffReach> &staves)
{
    // Where each open slur of the voice started along (its place and the place it moves with),
    // how far out its end stood and the side it bows to.
    struct Open
    {
        double from = -std::numeric_limits<double>::max();
        double at = 0.0;
        double end = 0.0;
        int staff = 0;
        bool above = true;
    };
    std::array<std::optional<Open>, MaxSlurs> open;
    // A slur's piece across from the centre, smaller coordinate first, from its ends' reach out
    // to its bow on its side.
    const auto across = [&flow](bool above, double low, double high) {
        const double sign = above ? -flow.acrossSign() : flow.acrossSign();
        return std::pair(std::min(sign * low, sign * high), std::max(sign * low, sign * high));
    };
    // A slur from `from` to `to` along (the place `until` it moves with), ending `end` out; `far`
    // is its other end where that stands past the measure's bar lines.
    const auto keep = [&](const Open &from, double to, double until, double end, const CarriedSlur &far) {
        Aligner::StaffReach &staff = staves[qBound(0, from.staff, int(staves.size()) - 1)];
        const double sign = from.above ? -flow.acrossSign() : flow.acrossSign();
        // A traditional slur stands all along where its start sets it.
        const double stop = staffSlurs ? end : from.end;
        const bool runsIn = from.from == -std::numeric_limits<double>::max();
        const bool runsOn = to == std::numeric_limits<double>::max();
        if (!runsIn && !runsOn) {
            keepSlurArc({{sign * from.end, sign * stop}, {from.from, to}, {from.at, until}, sign, bow}, 0.0, staff);
            return;
        }
        if (runsIn && far.along) {
            keepSlurArc({{sign * from.end, sign * stop}, {far.along->first, to}, {far.along->second, until}, sign, bow, window},
                        0.0, staff);
            // The piece that begins a line at the measure runs from where the line's notes start
            // (a traditional one from its edge); one that begins it at a measure between, from
            // there: as far out as it bows, all over the measure.
            if (far.neighbouring) {
                keepSlurArc({{sign * stop, sign * stop}, {staffSlurs ? 0.0 : window.first, to}, {0.0, until}, sign, bow}, 0.0,
                            staff);
            } else {
                const auto [low, high] = across(from.above, stop, stop + bow);
                staff.spans.append({low, high, 0.0, {-std::numeric_limits<double>::max(), to}, until, false});
            }
            return;
        }
        if (runsOn && far.along) {
            const double other = staffSlurs ? far.end.value_or(from.end) : from.end;
            keepSlurArc({{sign * from.end, sign * other}, {from.from, far.along->first}, {from.at, far.along->second}, sign,
                         bow, window},
                        0.0, staff);
        }
        const auto [low, high] = across(from.above, std::min(from.end, end), std::max(from.end, end) + bow);
        staff.spans.append({low, high, from.at, {from.from, to}, until, false});
    };
    const auto sideOf = [&](bool placed) { return staffSlurs ? placed : MarkRules::traditionalSlurAbove(flow); };
    for (qsizetype n = 0; n < voice.notes.size(); ++n) {
        const Note *note = voice.notes[n];
        const AlignItem *head = voice.alignItems.value(note->topNoteItem);
        if (!head || note->inLongRepeat)
            continue;
        Aligner::StaffReach &staff = staves[qBound(0, note->staff, int(staves.size()) - 1)];
        const auto [from, to] = glyphAlongSpan(*head, flow, pixelsPerMm);
        const double at = head->location * scale;
        // How far out a slur on one side stands at the note (a traditional one where it stands
        // all along: `line` across), and how far out it bows there.
        const auto endOn = [&](bool above, std::optional<double> line) {
            const double sign = above ? -flow.acrossSign() : flow.acrossSign();
            const double end = staffSlurs ? staffSlurEnd(*note, *head, flow, above, fs, pixelsPerMm, beamed)
                                          : sign * line.value_or(traditionalSlurLine(voice, n, flow, style, fs));
            double &slurs = above ? staff.firstSlurs : staff.lastSlurs;
            slurs = std::max(slurs, end + bow);
            return end;
        };
        for (int i = 0; i < MaxSlurs; ++i) {
            const int state = note->slur[i];
            if (state == SpanNone)
                continue;
            // A slur that started before the measure runs in from its start.
            if (state != SpanStart && !crossed.stops.contains({note, i})) {
                const std::optional<Open> &started = open[i];
                const bool above = started ? started->above : sideOf(carried[i].above);
                const double line = started    ? started->end
                    : staffSlurs               ? carried[i].end.value_or(endOn(above, std::nullopt))
                                               : endOn(above, carried[i].line);
                const double end = staffSlurs ? endOn(above, std::nullopt) : line;
                keep(started.value_or(Open {-std::numeric_limits<double>::max(), 0.0, line, note->staff, above}), to * scale, at, end,
                     carried[i]);
                open[i].reset();
            }
            if ((state == SpanStart || state == SpanStopAndStart) && !crossed.starts.contains({note, i})) {
                const bool above = sideOf(note->slurPlacement[i] != 2);
                open[i] = Open {from * scale, at, endOn(above, std::nullopt), note->staff, above};
            }
        }
    }
    // What runs on past the measure's end runs to it.
    for (int i = 0; i < MaxSlurs; ++i) {
        if (open[i])
            keep(*open[i], std::numeric_limits<double>::max(), open[i]->at, open[i]->end, runningOn[i]);
    }
}

// One end of a slur one voice starts and another stops: its voice slot, voice, note and head.
struct CrossEnd
{
    int slot;
    const Voice *voice;
    const Note *note;
    const AlignItem *head;
};

// Where the slurs that one voice of part `p` starts and another stops in `measure` (`pairs`)
// run, as the build draws each: straight from its start's end to its stop's, across the gap
// between the staves where the two stand on different staves, bowing `bow` to its side. A staff
// slur's ends stand by their notes on their own staves (`tipsOf` gives each voice's beamed
// stems), the staves `centres` apart (mm across, from the first staff's centre); a traditional
// one stands all along where its start sets it. Every staff it spans keeps it, by its own
// centre, in steps along from start to stop, each as far out as the slur reaches there.
void crossSlursReach(const Measure &measure, int p, const QList<SlurRules::CrossPair> &pairs, const Flow &flow,
                     const Style &style, bool staffSlurs, double bow, double fs, double pixelsPerMm,
                     const std::function<const StemTips &(int)> &tipsOf, const QList<double> &centres, double scale,
                     QList<Aligner::StaffReach> &staves)
{
    const auto endOf = [&](int v, qsizetype n) -> std::optional<CrossEnd> {
        const Voice *voice = measure.voice(p, v);
        const Note *note = voice ? voice->notes.value(n) : nullptr;
        const AlignItem *head = note ? voice->alignItems.value(note->topNoteItem) : nullptr;
        if (!head || note->inLongRepeat)
            return std::nullopt;
        return CrossEnd {v, voice, note, head};
    };
    const int last = int(staves.size()) - 1;
    for (const SlurRules::CrossPair &pair : pairs) {
        const std::optional<CrossEnd> start = endOf(pair.startVoice, pair.start);
        const std::optional<CrossEnd> stop = endOf(pair.stopVoice, pair.stop);
        if (!start || !stop)
            continue;
        const bool above = staffSlurs ? start->note->slurPlacement[pair.slot] != 2 : MarkRules::traditionalSlurAbove(flow);
        const double side = above ? -flow.acrossSign() : flow.acrossSign();
        const int from = qBound(0, start->note->staff, last);
        const int to = staffSlurs ? qBound(0, stop->note->staff, last) : from;
        // How far out each end stands from its staff's centre, and where across from the first
        // staff's centre.
        const auto reach = [&](const CrossEnd &end, int staff) {
            const double out = staffSlurs ? staffSlurEnd(*end.note, *end.head, flow, above, fs, pixelsPerMm, tipsOf(end.slot))
                                          : side * traditionalSlurLine(*start->voice, pair.start, flow, style, fs);
            double &slurs = above ? staves[staff].firstSlurs : staves[staff].lastSlurs;
            slurs = std::max(slurs, out + bow);
            return flow.acrossSign() * centres.value(staff) + side * out;
        };
        const std::pair<double, double> across {reach(*start, from), reach(*stop, to)};
        const std::pair<double, double> along {glyphAlongSpan(*start->head, flow, pixelsPerMm).first * scale,
                                               glyphAlongSpan(*stop->head, flow, pixelsPerMm).second * scale};
        const std::pair<double, double> at {start->head->location * scale, stop->head->location * scale};
        for (int s = std::min(from, to); s <= std::max(from, to); ++s)
            keepSlurArc({across, along, at, side, bow}, flow.acrossSign() * centres.value(s), staves[s]);
    }
}

// One end of a tie: its note, the note's first glyph and the measure that holds it.
struct TieEnd
{
    const Note *note;
    const AlignItem *head;
    const Measure *measure;
};

// The scales of a note's head glyph along and across, as the build measures a tie by them.
QPointF headScale(const AlignItem &head)
{
    const QTransform transform = head.item ? head.item->transform() : QTransform();
    return {transform.m11(), transform.m22()};
}

// Where the ties of part `p`'s voice `v` run in `measure` (whose user scale is `scale`, between
// the measures `beside`), by the rules the build draws them with, each kept among its staff's
// pieces: along from its start to its stop, moving with both (one that runs on past the
// measure's end runs to it, one that runs in from the measure before from its start), across
// from its line out to its bow. A tie that runs in stands both as it is drawn on one line and as
// its piece on the next line stands.
void tiesReach(const Score &score, const Measure &measure, std::pair<const Measure *, const Measure *> beside, int p, int v,
               double scale, QList<Aligner::StaffReach> &staves)
{
    const Part &part = *score.parts[p];
    const StyleTraits &traits = NotationStyles::traits(part.notationstyle);
    const bool staff = traits.family == FamilyStaff;
    const Measure *previous = beside.first;
    const Measure *next = beside.second;
    const Voice *voice = measure.voice(p, v);
    if (!voice || !part.partOutput || !part.noteOutput || !part.tie || measure.multiMeasureRestsJS >= 2
        || traits.noteGlyphs == NotesInTimeFrames || (!staff && score.style->tieStopBar && traits.tieStopBar))
        return;
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    const double fs = part.noteFontSize;
    const auto tied = [staff](const Note &note) { return (staff || !note.chord) && !note.inLongRepeat; };
    // A tie across from its staff's centre, smaller coordinate first: from its line out to its bow.
    const auto across = [&](double line, bool upward) {
        const double sign = upward ? -flow.acrossSign() : flow.acrossSign();
        const double out = line + sign * TieRules::bowReach(flow, upward, k);
        const double in = line - sign * TieRules::tieEdge / k;
        return std::pair(std::min(in, out), std::max(in, out));
    };
    // A tie from `start` to `stop`: where its line stands across, and its side, along past the
    // start's head and past the stop's, and across where its piece on the next line stands.
    struct Drawn
    {
        std::pair<double, double> across;
        std::pair<double, double> split;
        double fromStart;
        double pastStop;
    };
    const auto drawn = [&](const TieEnd &start, const TieEnd &stop) {
        if (!staff) {
            const bool upward = TieRules::traditionalUpward(*score.style, flow);
            const double from = TieRules::traditionalAcross(score, *start.measure, p, v, *start.note, false)
                + TieRules::traditionalShift(flow, false) * fs;
            const double to = TieRules::traditionalAcross(score, *stop.measure, p, v, *stop.note, true)
                + TieRules::traditionalShift(flow, true) * fs;
            const AlignItem *main = start.measure->voice(p, v)->alignItems.value(start.note->mainNoteItem);
            const double into = main ? main->location + TieRules::traditionalStartInto * main->itemSizeMain - start.head->location : 0.0;
            return Drawn {across(from, upward), across(to, upward), into,
                          TieRules::traditionalStopInto(flow, stop.note->tie == SpanStopAndStart) * stop.head->itemSizeMain};
        }
        const int li = score.getNote5LineIndex(start.measure, p, start.note);
        const TieRules::StaffTie tie = TieRules::staffTie(flow, *start.note, *stop.note, li, headScale(*start.head), headScale(*stop.head));
        return Drawn {across(start.head->shiftRatio + tie.across, tie.upward),
                      across(stop.head->shiftRatio + TieRules::splitAcross(flow, tie.upward), tie.upward), tie.fromStart,
                      tie.pastStop};
    };
    const auto keep = [&](const TieEnd &end, const std::pair<double, double> &span, double at, const std::pair<double, double> &along,
                          double until) {
        staves[qBound(0, end.note->staff, int(staves.size()) - 1)].spans.append({span.first, span.second, at, along, until, false});
    };
    // The open starts by pitch; a stop with none here closes the start of its pitch before the
    // measure.
    QHash<int, TieEnd> open;
    const Voice *earlier = previous ? previous->voice(p, v) : nullptr;
    for (const Note *note : earlier ? earlier->notes : QList<Note *>()) {
        const AlignItem *head = earlier->alignItems.value(note->topNoteItem);
        if (head && tied(*note) && (note->tie == SpanStart || note->tie == SpanStopAndStart))
            open.insert(note->chromaticIndex, {note, head, previous});
        else if (tied(*note) && note->tie == SpanStop)
            open.remove(note->chromaticIndex);
    }
    QHash<int, TieEnd> here;
    constexpr double far = std::numeric_limits<double>::max();
    for (const Note *note : voice->notes) {
        const AlignItem *head = voice->alignItems.value(note->topNoteItem);
        if (!head || !tied(*note))
            continue;
        const TieEnd end {note, head, &measure};
        const double at = head->location * scale;
        if (note->tie == SpanStop || note->tie == SpanStopAndStart) {
            if (const auto started = here.find(note->chromaticIndex); started != here.end()) {
                const Drawn tie = drawn(*started, end);
                const double from = started->head->location * scale;
                keep(*started, tie.across, from, {from + tie.fromStart, at + tie.pastStop}, at);
                here.erase(started);
            } else if (const auto carried = open.find(note->chromaticIndex); carried != open.end()) {
                const Drawn tie = drawn(*carried, end);
                const std::pair<double, double> both {std::min(tie.across.first, tie.split.first),
                                                      std::max(tie.across.second, tie.split.second)};
                keep(end, both, 0.0, {-far, at + tie.pastStop}, at);
                open.erase(carried);
            }
        }
        if (note->tie == SpanStart || note->tie == SpanStopAndStart)
            here.insert(note->chromaticIndex, end);
    }
    // What runs on past the measure's end runs to it, as drawn from its start to its stop in the
    // measure after.
    const Voice *later = next ? next->voice(p, v) : nullptr;
    const auto stopOf = [&](const TieEnd &start) {
        for (const Note *note : later ? later->notes : QList<Note *>()) {
            const AlignItem *head = later->alignItems.value(note->topNoteItem);
            if (head && tied(*note) && note->chromaticIndex == start.note->chromaticIndex
                && (note->tie == SpanStop || note->tie == SpanStopAndStart))
                return TieEnd {note, head, next};
        }
        return start;
    };
    for (const TieEnd &start : std::as_const(here)) {
        const Drawn tie = drawn(start, stopOf(start));
        const double from = start.head->location * scale;
        keep(start, tie.across, from, {from + tie.fromStart, far}, from);
    }
}

// The number of lyric lines a voice's notes reach to where the layout places them, for each
// of `staves` staves by its notes; lyrics moved by hand keep their own place.
void lyricLines(const Voice &voice, QList<Aligner::StaffReach> &staves)
{
    for (const Note *note : voice.notes) {
        if (note->grace || note->inLongRepeat)
            continue;
        Aligner::StaffReach &staff = staves[qBound(0, note->staff, int(staves.size()) - 1)];
        for (const Lyrics *lyric : note->lyrics) {
            if (!lyric->deleted && !lyric->edited)
                staff.lines = std::max(staff.lines, lyric->line);
        }
    }
}

// Where along its measure (mm, at its natural length) the build sets a note's stack of
// notations from, and how long the note's glyph is drawn along the line that it centres them
// on: the glyph's place carries its offset as scaled with the glyph, not the extent it inks.
std::pair<double, double> stackAlong(const AlignItem &head, const Flow &flow, double pixelsPerMm)
{
    const QGraphicsItem *glyph = head.item;
    const QTransform transform = glyph ? glyph->transform() : QTransform();
    const double glyphScale = flow.alongOf(transform.m11(), transform.m22());
    const QSizeF drawn = glyph ? QSizeF(glyph->boundingRect().width() * transform.m11(),
                                        glyph->boundingRect().height() * transform.m22())
                               : QSizeF();
    return {head.location + flow.alongOf(head.xOffset, head.yOffset) * glyphScale, flow.along(drawn) / pixelsPerMm};
}

// Where the articulations, ornaments and fermatas stacked at a voice's notes stand, as the
// build sets them: `placed` gets each one's staff, its note's glyph, and its span across from
// the staff's centre and along the measure (mm, at its natural length), as long as it is drawn,
// centred on the glyph's place as the build centres it. Hidden and hand-moved ones count where
// the build would set them.
void notationSpans(const Measure &measure, const Voice &voice, const Score &score, int p, const NoteFilter &keep,
                   const std::function<void(int, const AlignItem &, const std::pair<double, double> &,
                                            const std::pair<double, double> &)> &placed)
{
    const Flow flow = score.page->flow();
    const double pixelsPerMm = score.page->pixelPerMillimeter;
    for (int n = 0; n < voice.notes.size() && score.commonRenderer; ++n) {
        const Note &note = *voice.notes[n];
        const AlignItem *head = voice.alignItems.value(note.topNoteItem);
        if (!head || note.notations.isEmpty() || !keep(note))
            continue;
        const double fs = score.parts[p]->noteFontSize;
        NotationStack stack(score, measure, p, voice, n, fs);
        const double thin = score.noteThinnerRatioPart(p, note.type);
        const double r4 = score.noteThinnerRatioPart(p, std::max(note.type, 4));
        const auto [from, noteAlong] = stackAlong(*head, flow, pixelsPerMm);
        for (const Notation *notation : note.notations) {
            if (!NotationStack::holds(*notation, note))
                continue;
            const QString name = MarkRules::notationGlyph(*notation, note, score.parts[p]->notationstyle, flow);
            if (name.isEmpty())
                continue;
            const QSizeF size = stack.drawnSize(score.commonRenderer->boundsOnElement(name).size(), thin);
            const QPointF at = stack.place(size, r4, noteAlong);
            const auto [near, far] = stack.span(at, size);
            // Set along time from its note's glyph's place, as the build sets it, as long as it is drawn.
            const double start = from + fs * at.x();
            placed(note.staff, *head, {head->shiftRatio + near, head->shiftRatio + far}, {start, start + flow.along(size)});
        }
    }
}

// `span` widened to hold `from`..`to` (mm across, in either order); the first a span holds
// makes it, where `empty` says it holds none yet. A span of what a voice draws off its centre
// starts where the first of it does, so that a mark set between it and the centre stays there.
void widen(std::pair<double, double> &span, bool &empty, double from, double to)
{
    const auto [low, high] = std::minmax(from, to);
    span = empty ? std::pair(low, high) : std::pair(std::min(span.first, low), std::max(span.second, high));
    empty = false;
}

// Where each of a voice's octave marks lies from its note's top glyph (mm), as the build sets
// them beside those glyphs: across from the centre, a mark about half its scaled size deep,
// moved off the Kinko bundle `bundleBeside` gives for its note where it would stand across it,
// to the side of the bundle its middle stands on, half a millimetre clear; along from the
// place of the note's frame by the style's offset, as long as it is deep. Hidden and hand-moved
// marks count at that place too, so that showing or moving one never lays the line out anew.
struct OctaveMarkSpan
{
    const AlignItem *top;
    std::pair<double, double> across;
    std::pair<double, double> along;
};

QList<OctaveMarkSpan> octaveMarkSpans(const Voice &voice, const Style &style, const Flow &flow, double fs,
                                      const NoteFilter &keep, const std::function<std::pair<double, double>(int)> &bundleBeside)
{
    QList<OctaveMarkSpan> spans;
    const double depth = 0.5 * style.octaveInstructionScale * fs;
    for (int n = 0; n < voice.notes.size(); ++n) {
        const Note *note = voice.notes[n];
        const AlignItem *top = voice.alignItems.value(note->topNoteItem);
        if (note->octaveInstruction.isEmpty() || note->inLongRepeat || !top || !keep(*note))
            continue;
        double near = top->shiftRatio + MarkRules::octaveMarkAcross(note->octaveInstruction, style, flow) * fs;
        const auto [least, most] = bundleBeside(n);
        if (least < most && near < most && near + depth > least)
            near = 2.0 * near + depth >= least + most ? most + 0.5 : least - 0.5 - depth;
        const double along = MarkRules::octaveMarkAlong(note->octaveInstruction, style, flow) * fs;
        spans.append({top, {near, near + depth}, {along, along + depth}});
    }
    return spans;
}

// How far from the part's centre the rhythm lines of a Bunka shamisen voice reach: each note
// draws its lines outward from the edge of its string's lane, the one nearest the part's far
// side, so a short note on the outer string hangs its lines past the lanes (below them in
// horizontal writing, right of them in vertical writing, where they face the line before).
// The row reaches to where one line more would stand, so that the frame keeps from the
// outermost line the gap the lines keep from each other, and never runs over it.
double shamisenLineReach(const Measure &measure, int p, const Voice &voice, const Style &style, const NoteFilter &keep)
{
    double reach = 0.0;
    for (const Note *note : voice.notes) {
        const int levels = flagLevels(note->type);
        if (levels == 0 || note->inLongRepeat || !keep(*note))
            continue;
        const int string = note->rest ? 1 : Score::stringNumber(note->noteName);
        const double first = measure.layouter->noteLocationShamisenBunka(p, string, LaneHighEdge)
            + style.beamLineOffset;
        const double beyond = first + levels * style.beamLineSpacing;
        reach = std::max({reach, std::abs(first), std::abs(beyond)});
    }
    return reach;
}

// How far apart the Kinko and Tozan rhythm lines stand (mm): as far as the beams space them.
double rhythmLineInterval(const Style &style, const Part &part)
{
    return style.beamLineSpacing * part.noteFontSize * 0.2;
}

// Where the Tozan rhythm lines of each of a voice's notes reach across, from the part's centre
// (mm): the least and the greatest offset. They lie where the layouter sets them beside the
// note column, one line for a quarter note and one per flag for shorter notes, the slash of an
// eighth that no beam joins ending one and a half lines out. `Cleared`, they reach to where one
// line more would stand, as the Kinko lines do.
QList<std::pair<int, std::pair<double, double>>> tozanLineSpans(const Measure &measure, int p, int v, const Voice &voice,
                                                                double interval, const NoteFilter &keep, bool cleared)
{
    QList<std::pair<int, std::pair<double, double>>> spans;
    for (int n = 0; n < voice.notes.size(); ++n) {
        const Note *note = voice.notes[n];
        if (note->chord || note->grace || note->rest || note->inLongRepeat || note->type < 4 || !keep(*note))
            continue;
        const double first = measure.layouter->tozanLinesLocation(p, v, voice.notes, n);
        const double lines = double(std::max(1, flagLevels(note->type)));
        const bool eighth = note->type == 8 && note->beams[0] == BeamUnbeamed;
        const double beyond = first + (cleared ? (eighth ? 2.0 : lines) : eighth ? 1.5 : lines - 1.0) * interval;
        spans.append({n, std::minmax(first, beyond)});
    }
    return spans;
}

// Where the level beams of voice v lie across from the part's centre (mm), the least and the
// greatest offset: each group's first level stands where the beam walk sets it, past its notes'
// far edge, and its deeper levels step away from the notes, or back towards them in a style that
// steps back. As a Tozan eighth's slash, they keep half a line beyond the outermost.
std::pair<double, double> levelBeamSpan(const Score &score, Measure *measure, int p, int v, const Voice &voice,
                                        double interval, const NoteFilter &keep)
{
    const int notation = score.parts[p]->notationstyle;
    const double step = LevelBeams::stepsBack(notation) ? -interval : interval;
    const int voiceLevels = LevelBeams::deepestLevels(notation, voice.notes);
    std::pair<double, double> span {0.0, 0.0};
    bool empty = true;
    double first = 0.0;
    for (int n = 0; n < voice.notes.size(); ++n) {
        const Note *note = voice.notes[n];
        if (note->chord || note->grace || note->inLongRepeat)
            continue;
        if (LevelBeams::startsGroup(LevelBeams::walkedCodes(notation, note)[0]))
            first = LevelBeams::firstLevel(*score.style, notation, score.getMaxBeamLocation(measure, p, v, n), voiceLevels,
                                           score.parts[p]->noteFontSize);
        const auto &codes = note->beamsConnected;
        const int levels = int(std::find(codes.begin(), codes.end(), int(BeamNone)) - codes.begin());
        if (levels == 0 || !keep(*note))
            continue;
        const double deepest = first + (levels - 1) * step;
        widen(span, empty, std::min(first, deepest), std::max(first, deepest) + 0.5 * interval);
    }
    return span;
}

} // namespace

MeasureOutline::MeasureOutline(const LineLayout &lineLayout, const Score &owner, const Page &drawnOn,
                               const QList<Measure *> &generated)
    : layout(lineLayout), score(owner), page(drawnOn), measuresGen(generated)
{
}

double MeasureOutline::userScale(const Measure *measure)
{
    return std::isfinite(measure->userScale) && measure->userScale > 0.0 ? measure->userScale : 1.0;
}

double MeasureOutline::noteShift(const Measure &measure, const Part &part, const Style &style)
{
    const double glyphScale = std::min(measure.aligner ? measure.aligner->getScale() : 1.0, 1.0);
    return glyphScale * part.noteFontSize * style.noteOffset;
}

std::pair<double, double> MeasureOutline::spanSides(const std::pair<double, double> &span, const Flow &flow)
{
    return flow.acrossSign() > 0.0 ? std::pair(-span.first, span.second) : std::pair(span.second, -span.first);
}

std::pair<double, double> MeasureOutline::kinkoLineSpan(const Measure &measure, int p, int v, const Voice &voice,
                                                        int carried, bool cleared)
{
    int count = carried;
    for (const Note *note : voice.notes) {
        if (!note->inLongRepeat)
            count = std::max(count, kinkoLineCount(note));
    }
    if (count == 0)
        return {0.0, 0.0};
    const Layouter &layouter = *measure.layouter;
    return cleared ? std::pair(layouter.kinkoLine(p, v, 0), layouter.kinkoLine(p, v, count))
                   : layouter.kinkoBundleSpan(p, v, count);
}

MeasureOutline::NotesDrawn MeasureOutline::notesDrawn(int p, int i, const std::pair<double, double> &window) const
{
    Measure *measure = measuresGen[i];
    const Part *part = score.parts[p];
    const Flow flow = page.flow();
    const StyleTraits &traits = NotationStyles::traits(part->notationstyle);
    const double lineInterval = rhythmLineInterval(*score.style, *part);
    const double scale = userScale(measure);
    const int staves = layout.staffCount(p);
    const QList<std::pair<double, double>> none(staves, {0.0, 0.0});
    using Piece = NotesDrawn::Piece;
    NotesDrawn drawn {none, none, QList<double>(staves, 0.0), none, none, 0.0, QList<QList<Piece>>(staves), QList<QList<Piece>>(staves)};
    const auto reachTo = [&](QList<std::pair<double, double>> &reach, const std::pair<double, double> &span, int staff) {
        const auto [toFirst, toLast] = spanSides(span, flow);
        auto &own = reach[qBound(0, staff, staves - 1)];
        own = {std::max(own.first, toFirst), std::max(own.second, toLast)};
        return toLast;
    };
    // What is drawn as far as it reaches; the Tozan rhythm lines with a line's room past them
    // (`inked` short of it, by the lines' middles), which the lyrics and the frame keep clear
    // of them. A mark beside one keeps a glyph's air off its ink, `pen` past the middles.
    const auto reachInked = [&](const std::pair<double, double> &span, int staff, bool lyricSide,
                                const std::pair<double, double> &inked, const Piece &place = {}, double pen = 0.0) {
        const double toLast = reachTo(drawn.sides, span, staff);
        reachTo(drawn.ink, inked, staff);
        Piece piece = place;
        std::tie(piece.low, piece.high) = std::pair(inked.first - pen, inked.second + pen);
        drawn.spans[qBound(0, staff, staves - 1)].append(piece);
        if (lyricSide)
            drawn.lyricSide = std::max(drawn.lyricSide, toLast);
    };
    const auto reachOut = [&](const std::pair<double, double> &span, int staff, bool lyricSide,
                              const Piece &place = {}) {
        reachInked(span, staff, lyricSide, span, place);
    };
    // Where a voice's note `n` stands along the measure and where the next note does, at its
    // natural length (mm; -1 where it has no glyph), and how far into their glyphs their middles
    // stand, which the line's stretch does not widen: the Tozan lines it holds run between the
    // notes' places, a Kinko bundle between their middles.
    struct Held
    {
        double at;
        double until;
        double atMiddle = 0.0;
        double untilMiddle = 0.0;
    };
    const auto heldAlong = [&](const Voice &voice, int n) {
        const auto placeOf = [&voice](const Note *note) {
            const AlignItem *head = voice.alignItems.value(note->topNoteItem);
            return head ? std::pair(head->location, 0.5 * head->itemSizeMain) : std::pair(-1.0, 0.0);
        };
        const auto [at, atMiddle] = placeOf(voice.notes[n]);
        for (int k = n + 1; k < voice.notes.size(); ++k) {
            const Note *next = voice.notes[k];
            const auto [until, untilMiddle] = placeOf(next);
            if (!next->chord && !next->grace && until >= at)
                return Held {at, until, atMiddle, untilMiddle};
        }
        return Held {at, std::max(at, layout.contentLength(measure) / scale), atMiddle};
    };
    // Whether an item's stretch along the measure (mm, unscaled by the user) reaches the window.
    const auto inWindow = [&](const std::pair<double, double> &along) {
        const auto [from, to] = along;
        return to * scale >= window.first && from * scale <= window.second;
    };
    for (int v = 0; v < MaxVoices; ++v) {
        const Voice *voice = measure->voice(p, v);
        if (!voice)
            continue;
        // A beam joins its group's stems where the highest of them ends: a note in the window
        // brings its whole group.
        QHash<const Note *, int> groupOf;
        QSet<int> groups;
        int group = 0;
        for (const Note *note : voice->notes) {
            const int code = note->beams[0];
            if (!note->chord && code != BeamContinue && code != BeamEnd)
                ++group;
            groupOf.insert(note, group);
            const AlignItem *head = voice->alignItems.value(note->topNoteItem);
            if (head && inWindow(glyphAlongSpan(*head, flow, page.pixelPerMillimeter)))
                groups.insert(group);
        }
        const NoteFilter keep = [&](const Note &note) { return groups.contains(groupOf.value(&note, -1)); };
        // A glyph's outline carries air of its own, but the head of a note with a stem: the build
        // keeps a mark a glyph's air off the stem and head together.
        QSet<const AlignItem *> stemmed;
        for (const Note *note : traits.family == FamilyStaff ? voice->notes : QList<Note *>()) {
            if (stemTurned(*note, StemUp) || stemTurned(*note, StemDown))
                stemmed.insert(voice->alignItems.value(note->topNoteItem));
        }
        // Each item where the aligner places it at the natural length: an accidental stands
        // just before its note and moves with it, not where its filling left it.
        const QList<Aligner::Place> placed = Aligner::places(voice->alignItems, 0.0, layout.notesLength(measure) / scale, 1.0, 1.0);
        for (int n = 0; n < voice->alignItems.size(); ++n) {
            const AlignItem *item = voice->alignItems[n];
            const double by = placed[n].at - item->location;
            const auto [from, to] = glyphAlongSpan(*item, flow, page.pixelPerMillimeter);
            if (!inWindow({from + by, to + by}))
                continue;
            const double at = placed[n].movesWith * scale;
            reachOut(glyphSpan(*item, flow, page.pixelPerMillimeter), item->staff, true,
                     {0.0, 0.0, at, {(from + by) * scale, (to + by) * scale}, at, !stemmed.contains(item)});
        }
        // The Kinko time dots stand beside the notes, on the side their count sets: glyphs
        // drawn to their edges, which the marks keep a glyph's air off and the frame a row
        // edge's. Between two rows a dot may stand in its row's own air, never past its edge.
        const double dot = KinkoDotDepth * part->noteFontSize;
        const double rowAir = 0.5 * LineLayout::rowGap * part->noteFontSize;
        const auto placeOf = [voice](int index) {
            const AlignItem *item = voice->alignItems.value(index);
            return item ? std::optional(std::pair(item->location, item->itemSizeMain)) : std::nullopt;
        };
        for (const KinkoDotGlyph &glyph : kinkoDotGlyphs(score, *measure, p, v, placeOf)) {
            if (!inWindow({glyph.along, glyph.along + dot}))
                continue;
            const auto [low, high] = std::pair(glyph.across, glyph.across + dot);
            reachTo(drawn.sides, {low - MarkRules::edgeAir, high + MarkRules::edgeAir}, 0);
            reachTo(drawn.ink, {low + rowAir, high - rowAir}, 0);
            const double at = glyph.movesWith * scale;
            drawn.spans[0].append({low, high, at, {glyph.along * scale, (glyph.along + dot) * scale}, at, false});
        }
        // Only staff notation draws stems. A beamed group's heads, stems and beam stand as one
        // box, as the build keeps marks off them: from its first head to its last along, out to
        // its farthest stem across. The marks beside it stand past its stems on the side they
        // turn to; a group over the staff covers the marks over it along its own span, moving
        // with its notes, so that words a spread line moves off it keep no room for it.
        if (traits.family == FamilyStaff) {
            const BeamedStems &beamed = beamedStems(p, i, v);
            for (const BeamedStems::Group &stems : beamed.groups) {
                const auto [across, place] = beamedBox(*voice, stems, beamed.tips, flow, page.pixelPerMillimeter, scale);
                if (place.along.second < window.first || place.along.first > window.second)
                    continue;
                const int staff = qBound(0, voice->notes[stems.first]->staff, staves - 1);
                reachTo(drawn.beams, across, staff);
                drawn.spans[staff].append({across.first, across.second, place.at, place.along, place.until, false});
                drawn.beamed[staff].append(drawn.spans[staff].last());
            }
            // A lone stem runs from its head to its tip, on the side it turns to.
            for (const Note *note : voice->notes) {
                const AlignItem *head = voice->alignItems.value(note->topNoteItem);
                const bool up = stemTurned(*note, StemUp);
                if (!head || !keep(*note) || note->inLongRepeat || beamed.tips.contains(note)
                    || (!up && !stemTurned(*note, StemDown)))
                    continue;
                const std::pair<double, double> span = glyphSpan(*head, flow, page.pixelPerMillimeter);
                const auto [toFirst, toLast] = spanSides(span, flow);
                const double tip = (up ? -flow.acrossSign() : flow.acrossSign()) * stemTip(toFirst, toLast, part->noteFontSize, up);
                const auto [from, to] = glyphAlongSpan(*head, flow, page.pixelPerMillimeter);
                const Aligner::Place natural = placed.value(note->topNoteItem, {head->location, head->location});
                const double by = natural.at - head->location;
                const double at = natural.movesWith * scale;
                drawn.spans[qBound(0, note->staff, staves - 1)].append(
                    {std::min(span.first, tip), std::max(span.second, tip), at, {(from + by) * scale, (to + by) * scale}, at, false});
            }
            stemsReach(*voice, flow, part->noteFontSize, page.pixelPerMillimeter, keep, beamed.tips, drawn.stems);
        }
        // An articulation covers its note's column out to its far edge, beside its note alone:
        // a mark further along stands clear of it. On a staff the column runs from the centre;
        // a traditional row sets the notes of a chord, or of a piano's staves, in columns off
        // its centre with room between them that the build sets marks in, and the column runs
        // from the note's glyph.
        const bool fromCentre = traits.family == FamilyStaff;
        notationSpans(*measure, *voice, score, p, keep,
                      [&](int staff, const AlignItem &head, const std::pair<double, double> &across,
                          const std::pair<double, double> &along) {
                          reachTo(drawn.notations, across, staff);
                          const double at = head.location * scale;
                          const auto [low, high] = fromCentre ? std::pair(0.0, 0.0) : glyphSpan(head, flow, page.pixelPerMillimeter);
                          drawn.spans[qBound(0, staff, staves - 1)].append(
                              {std::min(low, across.first), std::max(high, across.second), at,
                               {along.first * scale, along.second * scale}, at, true});
                      });
        if (traits.beams == BeamsTozanTrad) {
            const auto cleared = tozanLineSpans(*measure, p, v, *voice, lineInterval, keep, true);
            const auto inked = tozanLineSpans(*measure, p, v, *voice, lineInterval, keep, false);
            const double pen = measure->layouter->rhythmLineHalfPen(p);
            for (int k = 0; k < cleared.size(); ++k) {
                const Held held = heldAlong(*voice, cleared[k].first);
                const double at = held.at * scale;
                const double until = held.until * scale;
                reachInked(cleared[k].second, 0, true, inked[k].second,
                           held.at < 0.0 ? Piece {} : Piece {0.0, 0.0, at, {at, until}, until}, pen);
            }
        }
        if (traits.beams == BeamsLevel && traits.beamAtGroupLocation)
            reachOut(levelBeamSpan(score, measure, p, v, *voice, lineInterval, keep), 0, true);
        if (traits.beams == BeamsShamisen) {
            const double lines = shamisenLineReach(*measure, p, *voice, *score.style, keep);
            reachOut({-lines, lines}, 0, false);
        }
        // A Kinko bundle's lines run on from a note's middle to the next's: those of the notes
        // in the window, and those that run into it from the note before, or from the measure
        // before up to the first note. Each stands beside the notes it runs between.
        const bool kinko = traits.beams == BeamsKinkoTrad;
        const Measure *previous = measuresGen.value(i - 1);
        if (kinko) {
            // From the note `held` holds to the next, or up to it from the measure's start.
            const auto bundle = [&](int count, const Held &held, bool intoNote) {
                const std::pair<double, double> along = intoNote ? std::pair(0.0, held.at + held.atMiddle)
                                                                 : std::pair(held.at + held.atMiddle, held.until + held.untilMiddle);
                const std::pair<double, double> moves = intoNote ? std::pair(0.0, held.at) : std::pair(held.at, held.until);
                if (count > 0 && inWindow(along))
                    reachOut(measure->layouter->kinkoBundleSpan(p, v, count), 0, false,
                             {0.0, 0.0, moves.first * scale, {along.first * scale, along.second * scale}, moves.second * scale, false});
            };
            bool first = true;
            for (int n = 0; n < voice->notes.size(); ++n) {
                const Note *note = voice->notes[n];
                if (note->inLongRepeat || note->chord || !voice->alignItems.value(note->topNoteItem))
                    continue;
                const Held held = heldAlong(*voice, n);
                if (first)
                    bundle(previous ? previous->kinkoLinesCarried(p, v) : 0, held, true);
                first = false;
                bundle(kinkoLineCount(note), held, false);
            }
        }
        // The bundle beside a note: the lines that start at it and those that end at it.
        const Voice *earlier = previous ? previous->voice(p, v) : nullptr;
        const auto bundleBeside = [&](int n) {
            const Note *before = n > 0 ? voice->notes[n - 1]
                : earlier && !earlier->notes.isEmpty() ? earlier->notes.last() : nullptr;
            const int count = kinko ? kinkoLinesBeside(voice->notes[n], before) : 0;
            return count > 0 ? measure->layouter->kinkoBundleSpan(p, v, count) : std::pair(0.0, 0.0);
        };
        // Octave marks keep inside the row; the lyrics keep their place past the notes.
        for (const OctaveMarkSpan &mark : octaveMarkSpans(*voice, *score.style, flow, part->noteFontSize, keep, bundleBeside)) {
            const double at = mark.top->location * scale;
            reachOut(mark.across, 0, false, {0.0, 0.0, at, {at + mark.along.first, at + mark.along.second}, at, true});
        }
    }
    return drawn;
}

const BeamedStems &MeasureOutline::beamedStems(int p, int i, int v) const
{
    Measure *measure = measuresGen[i];
    const double scale = userScale(measure);
    QHash<int, std::pair<double, BeamedStems>> &kept = measure->aligner->beamedStems;
    const int key = p * MaxVoices + v;
    auto found = kept.find(key);
    if (found == kept.end() || found->first != scale)
        found = kept.insert(key, {scale, beamedGroups(score, measure, p, v, scale, 1.0)});
    return found->second;
}

QList<Aligner::StaffReach::Covered> MeasureOutline::spreadBeams(int p, int i, int s, double spread) const
{
    QList<Aligner::StaffReach::Covered> boxes;
    if (NotationStyles::traits(score.parts[p]->notationstyle).family != FamilyStaff)
        return boxes;
    Measure *measure = measuresGen[i];
    const double scale = userScale(measure);
    for (int v = 0; v < MaxVoices; ++v) {
        const Voice *voice = measure->voice(p, v);
        if (!voice)
            continue;
        const BeamedStems beamed = beamedGroups(score, measure, p, v, scale, spread);
        for (const BeamedStems::Group &group : beamed.groups) {
            if (qBound(0, voice->notes[group.first]->staff, layout.staffCount(p) - 1) != s)
                continue;
            auto [across, box] = beamedBox(*voice, group, beamed.tips, page.flow(), page.pixelPerMillimeter, scale);
            std::tie(box.low, box.high) = across;
            boxes.append(box);
        }
    }
    return boxes;
}

std::pair<double, double> MeasureOutline::NotesDrawn::underMarks(int s, double staffLines) const
{
    return {std::max({sides[s].first, stems[s], beams[s].first, staffLines, notations[s].first}),
            std::max({sides[s].second, beams[s].second, staffLines, notations[s].second})};
}

double MeasureOutline::notesStart(int i) const
{
    const Measure *measure = measuresGen[i];
    const double length = layout.contentLength(measure);
    return measure->aligner ? std::min(length, measure->aligner->getStartPad() * userScale(measure)) : 0.0;
}

double MeasureOutline::notesApart(int i, int j) const
{
    double apart = notesStart(j) - notesStart(i);
    for (int m = std::min(i, j); m < std::max(i, j); ++m)
        apart += (j > i ? 1.0 : -1.0) * layout.contentLength(measuresGen[m]);
    return apart;
}

const Aligner::PartReach &MeasureOutline::measureReach(int p, int i) const
{
    const Measure *measure = measuresGen[i];
    Aligner *aligner = measure->aligner;
    if (aligner->partReaches.size() <= p)
        aligner->partReaches.resize(p + 1);
    Aligner::PartReach &reach = aligner->partReaches[p];
    // The line's first shown row holds the marks of the whole line: a part whose row above it
    // is left out of the line holds them there.
    const bool firstRow = p == firstShownPart(score, *measure);
    if (reach.known && reach.scale == userScale(measure) && reach.firstRow == firstRow)
        return reach;
    const Part *part = score.parts[p];
    const Flow flow = page.flow();
    const double fs = part->noteFontSize;
    const BeamDrawing beams = NotationStyles::traits(part->notationstyle).beams;
    reach = {true, userScale(measure), 0.0, QList<Aligner::StaffReach>(layout.staffCount(p)), 0.0};
    reach.firstRow = firstRow;
    const auto staffOf = [&](int staff) -> Aligner::StaffReach & {
        return reach.staves[qBound(0, staff, int(reach.staves.size()) - 1)];
    };
    // How far a span across reaches towards the first part's edge and towards the last.
    const auto sides = [&](const std::pair<double, double> &span) { return spanSides(span, flow); };
    // What every note of the measure draws: the glyphs and lines, the stems and articulations.
    constexpr double everywhere = std::numeric_limits<double>::max();
    const NotesDrawn all = notesDrawn(p, i, {-everywhere, everywhere});
    for (int s = 0; s < reach.staves.size(); ++s) {
        std::tie(reach.staves[s].toFirst, reach.staves[s].toLast) = all.sides[s];
        std::tie(reach.staves[s].firstInk, reach.staves[s].lastInk) = all.ink[s];
        reach.staves[s].spans = all.spans[s];
    }
    reach.lyricSide = all.lyricSide;
    // How deep a mark is drawn and how far from the centre the build first sets it (mm), where
    // it sets a word or dynamic by the style's offset on the mark's own side. Words longer than
    // the room from their note to the measure's end run on past its bar line, unless the line
    // stretches the measure enough to hold them.
    const double length = layout.contentLength(measure);
    // The notes stand from the measure's start pad on (a line's first measure holds its clef
    // and signatures there).
    const double startPad = notesStart(i);
    // Their glyphs, and what is set at them, are drawn a shift further on.
    const double shift = noteShift(*measure, *part, *score.style);
    const double notes = startPad + shift;
    // The bar lines' strokes and dots, as the page pads the measure for them, with a mark's air.
    const double barAir = MarkRules::glyphAir + 0.35;
    const double closingBar = layout.barEndPad(measure) - score.style->trailingPad - 0.1 * score.maxNoteFontSize + barAir;
    for (Aligner::StaffReach &staff : reach.staves) {
        staff.startPad = startPad;
        staff.noteShift = shift;
        staff.openingBar = std::min(startPad, layout.barStartPad(measure) + barAir);
        staff.closingBar = closingBar;
    }
    const bool staffNotation = NotationStyles::traits(part->notationstyle).family == FamilyStaff;
    const bool barsCrossMarks = !staffNotation;
    const double slurBow = MarkRules::slurReach(staffNotation, page.pixelPerMillimeter);
    const int staves = layout.staffCount(p);
    // The measure's end moves on by as much as the line lengthens the measure: as far as a note
    // would stand there whose place the aligner spreads.
    const double endAnchor = std::max(0.0, layout.notesLength(measure));
    // Where the aligner sets each item of a voice at the measure's natural length: an item's own
    // location is where the last layout along set it, which may have stretched the measure.
    QHash<const Voice *, QList<Aligner::Place>> natural;
    // The note a direction stands at where the voice draws it: a joined rest is drawn from its
    // frame alone.
    const auto drawnNote = [&](const Voice &voice, const Direction &direction) -> const Note * {
        const Note *note = voice.notes.value(direction.refNoteNo);
        return measure->multiMeasureRestsJS < 2 && note && voice.alignItems.value(note->topNoteItem) ? note : nullptr;
    };
    const auto alongOf = [&](const Voice &voice, const Direction &direction) {
        // A direction at no note drawn stands by the measure's start, before whatever opens it.
        const Note *note = drawnNote(voice, direction);
        if (!note)
            return -notes;
        auto known = natural.find(&voice);
        if (known == natural.end())
            known = natural.insert(&voice, Aligner::places(voice.alignItems, 0.0, layout.notesLength(measure) / userScale(measure), 1.0, 1.0));
        return std::clamp(known->value(note->topNoteItem).at * userScale(measure), 0.0, length);
    };
    // Each mark is sized once: the stacks of every staff and side read it.
    QHash<const Direction *, SizedMark> sizes;
    const auto sized = [&sizes](const Direction &direction) { return sizes.value(&direction); };
    // The slurs one voice starts and another stops run from the one to the other.
    const QList<SlurRules::CrossPair> crossPairs = SlurRules::crossVoicePairs(score.measures, measureIndex(score.measures, measure), p);
    CrossedEnds crossed;
    for (const SlurRules::CrossPair &pair : crossPairs) {
        crossed.starts.insert({measure->voice(p, pair.startVoice)->notes[pair.start], pair.slot});
        crossed.stops.insert({measure->voice(p, pair.stopVoice)->notes[pair.stop], pair.slot});
    }
    QList<const Voice *> voices;
    for (int v = 0; v < MaxVoices; ++v) {
        const Voice *voice = measure->voice(p, v);
        if (!voice)
            continue;
        // Sized as drawn `depth` deep, where the build draws it (`drawnHere`), set `along` the
        // measure from where its notes start, moving with the place `anchor`; `dashLine` the
        // dashes opened after its words.
        const auto sizeOf = [&](const Direction &direction, double depth, bool drawnHere, double along, double anchor,
                                const Direction *dashLine) {
            const bool wedge = isHairpin(direction);
            const bool placed = wedge || direction.directionType == DirectionWords
                || direction.directionType == DirectionDynamics;
            const QPointF rest = placed ? MarkRules::restingRatio(direction, *score.style, flow) : QPointF();
            const double ratio = rest.y();
            const int side = MarkRules::drawnSide(direction, *score.style, flow);
            const bool ownSide = (ratio < 0.0) == (side > 0);
            // A hairpin is set by its middle; the stack reads a mark's place by its edge.
            const double middle = wedge ? (MarkRules::restsFar(side, flow) ? 0.5 : -0.5) * depth : 0.0;
            const bool drawn = drawnHere && (!Score::directionStageRef(direction.directionType) || firstRow);
            const double words = MarkRules::wordsLength(direction, *score.style, page);
            // Words' letters stand a drop past their box towards the last part's side: on the
            // first part's side nearer their notes, on the last part's side further out.
            const double drop = MarkRules::wordsDrop(direction, *score.style, page);
            const double resting = ownSide ? std::max(0.0, std::abs(ratio) * part->noteFontSize + middle - (side > 0 ? drop : 0.0)) : 0.0;
            // The letters of words under the notes stand past their box by their own drop.
            const double letters = side < 0 ? drop - MarkRules::wordsTurn(direction, *score.style, page) : 0.0;
            // A word or dynamic is as long as it is drawn along time (a dynamic as its glyph), a
            // tempo mark as its glyphs; any other mark is set at its start.
            const bool beside = direction.directionType == DirectionWords || direction.directionType == DirectionDynamics;
            const double glyphLength = MarkRules::dynamicsLength(direction, *part, score);
            const double drawnLength = words > 0.0                                   ? words
                : glyphLength > 0.0                                                  ? glyphLength
                : direction.directionType == DirectionMetronome                      ? tempoLength(score, direction)
                                                                                     : depth;
            const double start = along + rest.x() * fs;
            // The bar lines cross a word or dynamic in a traditional row, and between two staves
            // of a part, which its bar lines join: there it keeps between them, but words at a
            // note, which start there however far they run on.
            const bool crossedByBars = barsCrossMarks || (side > 0 ? direction.staff > 0 : direction.staff < staves - 1);
            const bool atNote = direction.directionType == DirectionWords && direction.refNoteNo >= 0;
            return SizedMark {depth,        resting, drawn, along, words, side, letters, {start, start + drawnLength},
                              anchor, beside && crossedByBars && !atNote,
                              MarkRules::dashesLength(direction, *score.style, page), dashLine, false, std::nullopt, nullptr, 0.0};
        };
        // The build pairs a line's start with its stop through the measures of the whole
        // piece, those a joined rest draws included.
        const int inScore = measureIndex(score.measures, measure);
        for (int k = 0; k < voice->directions.size(); ++k) {
            const Direction &direction = *voice->directions[k];
            // A mark at the measure's end is set by the measure's end, which stands its start pad
            // further from where the notes start than the measure is long; one at its start by
            // its opening bar line, before the notes and whatever opens the measure.
            const bool atEnd = direction.refNoteNo == RefMeasureEnd;
            const bool atStart = direction.refNoteNo == RefMeasureStart;
            const double along = atEnd ? length - notes : atStart ? -notes : alongOf(*voice, direction);
            SizedMark mark = sizeOf(direction, drawnMarkDepth(score, measuresGen, p, i, v, k),
                                    !repeatsMark(score, *measure, p, v, k) && drawnWhereNew(score.measures, p, inScore, v, k), along,
                                    atEnd ? endAnchor : atStart ? 0.0 : along, dashLineAfter(voice->directions, k));
            // Where it starts from what sets it.
            const double past = mark.drawn.first - along;
            if (atEnd)
                mark.pastEnd = past;
            if (const Note *note = drawnNote(*voice, direction)) {
                mark.note = voice->alignItems.value(note->topNoteItem);
                mark.pastNote = past;
            }
            if (atEnd || atStart)
                mark.along = 0.0;
            mark.afterWords = MarkRules::dashesAfterWords(voice->directions, k);
            sizes.insert(&direction, mark);
        }
        // A mark a joined rest borrows from its later measures stands along the rest at its time
        // in the run, sized as where it lives.
        for (const Direction *direction : voice->borrowedDirections) {
            const MarkRules::BorrowedHome home = MarkRules::borrowedHome(score, measure->carriedIndex, p, *direction);
            if (home.measure < 0)
                continue;
            const Measure &lives = *score.measures[home.measure];
            const QList<Direction *> &own = lives.voice(p, home.voice)->directions;
            // The rest is drawn from the measure's start pad, unshifted.
            const double along = home.share * endAnchor - shift;
            SizedMark mark = sizeOf(*direction, drawnMarkDepth(score, score.measures, p, home.measure, home.voice, home.index),
                                    !repeatsMark(score, lives, p, home.voice, home.index)
                                        && drawnWhereNew(score.measures, p, home.measure, home.voice, home.index),
                                    along, along,
                                    dashLineAfter(own, home.index));
            mark.afterWords = MarkRules::dashesAfterWords(own, home.index);
            sizes.insert(direction, mark);
        }
        voices.append(voice);
        lyricLines(*voice, reach.staves);
        const auto tipsOf = [&](int m) -> const StemTips & { return beamedStems(p, m, v).tips; };
        const auto apart = [&](int m) { return notesApart(i, m); };
        // A line may be closed before the measures after it are laid out: their beamed stems
        // are fitted here without keeping them, so that what they keep is fitted once they are.
        const auto fittedAfresh = [&](int m) {
            return beamedGroups(score, measuresGen[m], p, v, userScale(measuresGen[m]), 1.0).tips;
        };
        slursReach(*voice, flow, *score.style, staffNotation, slurBow, fs, page.pixelPerMillimeter,
                   staffNotation ? beamedStems(p, i, v).tips : StemTips(),
                   slursCarriedInto(score, measuresGen, i, p, v, tipsOf, apart),
                   slursRunningOn(score, measuresGen, i, p, v, fittedAfresh, apart),
                   userScale(measure), {-startPad, length - startPad}, crossed, reach.staves);
        tiesReach(score, *measure, {measuresGen.value(i - 1), measuresGen.value(i + 1)}, p, v, userScale(measure),
                  reach.staves);
        // Where the voice's lines stop, for the line's placement to run each to its stop; one a
        // joined rest borrows at its time along the rest.
        const QList<Direction *> drawnDirections = voice->directions + voice->borrowedDirections;
        for (int k = 0; k < drawnDirections.size(); ++k) {
            const Direction *direction = drawnDirections[k];
            const DirectionType type = direction->directionType;
            if (type != DirectionWedgeStop && type != DirectionOctaveShiftStop && type != DirectionBracketStop)
                continue;
            const bool borrowed = k >= voice->directions.size();
            const bool atEnd = !borrowed && direction->refNoteNo == RefMeasureEnd;
            const double along = atEnd ? length - notes
                : borrowed             ? sizes.value(direction).along
                                       : alongOf(*voice, *direction);
            for (int s = 0; s < reach.staves.size(); ++s) {
                if (onStaff(*direction, reach.staves.size() > 1 ? s : -1, staves))
                    reach.staves[s].lineStops.append({type, direction->number, along, atEnd ? endAnchor : along,
                                                      MarkRules::stopShort * fs, voice, k});
            }
        }
        // A Kinko bundle's lines stand on one side of the glyphs; the lyrics and the frame stand
        // past it on their side, a line's room clear of it.
        if (beams == BeamsKinkoTrad) {
            const auto [clearFirst, clearLast] = sides(kinkoLineSpan(*measure, p, v, *voice, 0, true));
            reach.lyricSide = std::max(reach.lyricSide, clearLast);
            staffOf(0).firstLinesClear = std::max(staffOf(0).firstLinesClear, clearFirst);
            staffOf(0).lastLinesClear = std::max(staffOf(0).lastLinesClear, clearLast);
        }
    }
    const StemTips noTips;
    crossSlursReach(*measure, p, crossPairs, flow, *score.style, staffNotation, slurBow, fs, page.pixelPerMillimeter,
                    [&](int v) -> const StemTips & { return staffNotation ? beamedStems(p, i, v).tips : noTips; },
                    leastStaffCentres(p, reach.staves), userScale(measure), reach.staves);
    if (firstRow)
        reach.staves[0].edgeMarks = edgeMarksOver(score, *measure, {notes, length, endAnchor}, barsCrossMarks, alongOf);
    const double rehearsal = deepestMark(reach.staves[0].edgeMarks);
    double marks = stackedMarkRoom(voices, 1, -1, staves, true, MarkRules::restsFar(1, flow), sized).room;
    reach.lastTexts = stackedMarkRoom(voices, -1, -1, staves, true, MarkRules::restsFar(-1, flow), sized).room;
    for (int s = 0; s < reach.staves.size(); ++s) {
        Aligner::StaffReach &own = reach.staves[s];
        // A part drawn on one staff stacks the marks of every staff its file writes.
        const int only = reach.staves.size() > 1 ? s : -1;
        const SideMarks first = stackedMarkRoom(voices, 1, only, staves, false, MarkRules::restsFar(1, flow), sized);
        const SideMarks last = stackedMarkRoom(voices, -1, only, staves, false, MarkRules::restsFar(-1, flow), sized);
        own.firstMarks = first.room;
        own.lastMarks = last.room;
        own.firstResting = first.resting;
        own.lastResting = last.resting;
        own.firstInOrder = first.inOrder;
        own.lastInOrder = last.inOrder;
    }
    const MarkRules::Stack tempo = firstRowTempoMarks(score, *measure, p);
    marks = withEdgeMark(withTempoMarks(marks, tempo), rehearsal);
    reach.firstTexts = marks;
    reach.staves[0].firstMarks = withEdgeMark(withTempoMarks(reach.staves[0].firstMarks, tempo), rehearsal);
    // The marks over a staff stand past its lines, half a note-font size from its centre.
    const double staffLines = staffNotation ? 0.5 * fs : 0.0;
    // Measured once for every staff: setting a syllable's text to measure it is the dear part.
    const LyricRoom syllables(*part, flow, page.rotateLyrics, page.pixelPerMillimeter);
    if (firstRow)
        reach.staves[0].tempo = otherPartsTempo(score, *measure, p, length, alongOf);
    for (int s = 0; s < reach.staves.size(); ++s) {
        Aligner::StaffReach &staff = reach.staves[s];
        staff.syllables = syllablesOf(p, i, s, syllables);
        staff.staffLines = staffLines;
        staff.beamed = all.beamed[s];
        const auto [underFirst, underLast] = all.underMarks(s, staffLines);
        if (staff.firstMarks > 0)
            staff.toFirst = underFirst;
        if (staff.lastMarks > 0)
            staff.toLast = underLast;
    }
    return reach;
}

QList<double> MeasureOutline::leastStaffCentres(int p, const QList<Aligner::StaffReach> &staves) const
{
    const double half = 0.5 * score.partLineWidth(p) / layout.staffCount(p);
    const double air = LineLayout::rowGap * score.parts[p]->noteFontSize;
    QList<double> centres {0.0};
    for (int s = 1; s < staves.size(); ++s)
        centres.append(centres.last() + std::max(2.0 * half, staves[s - 1].toLast + air + staves[s].toFirst));
    return centres;
}

QList<Aligner::StaffReach::Syllable> MeasureOutline::syllablesOf(int p, int i, int s,
                                                                    const LyricRoom &syllables) const
{
    const Measure *measure = measuresGen[i];
    const Part *part = score.parts[p];
    QList<Aligner::StaffReach::Syllable> found;
    if (!syllables.shown())
        return found;
    const double scale = userScale(measure);
    const double offset = score.style->lyricsOffsetTimeDirection * part->noteFontSize;
    const int staves = layout.staffCount(p);
    for (int v = 0; v < MaxVoices; ++v) {
        const Voice *voice = measure->voice(p, v);
        // Where the aligner sets the notes at the measure's natural length.
        const QList<Aligner::Place> natural = voice ? Aligner::places(voice->alignItems, 0.0, layout.notesLength(measure) / scale, 1.0, 1.0)
                                                    : QList<Aligner::Place>();
        for (const Note *note : voice ? voice->notes : QList<Note *>()) {
            const AlignItem *head = voice->alignItems.value(note->topNoteItem);
            if (!head || (staves > 1 && qBound(0, note->staff, staves - 1) != s))
                continue;
            const double at = natural.value(note->topNoteItem, {head->location, head->location}).at * scale;
            for (const Lyrics *lyric : note->lyrics) {
                const double room = lyric->deleted || lyric->edited ? 0.0 : syllables.of(*note, lyric->line);
                if (room > 0.0)
                    found.append({at + offset, at + offset + room, at, lyric->line});
            }
        }
    }
    return found;
}

double MeasureOutline::withTempoMarks(double room, const MarkRules::Stack &tempo)
{
    if (room <= 0.0)
        return tempo.room();
    return room + tempo.depth + tempo.marks * MarkRules::markAir;
}

double MeasureOutline::withEdgeMark(double room, double depth)
{
    if (depth <= 0.0)
        return room;
    MarkRules::Stack alone;
    alone.add(depth, 0.0);
    return room > 0.0 ? room + MarkRules::markAir + depth : alone.room();
}
