#include "layout/linelayout.h"

#include "layout/markplacement.h"

#include "layout/aligner.h"
#include "layout/alignitem.h"
#include "layout/kinkotimedots.h"
#include "layout/layouter.h"
#include "layout/levelbeams.h"
#include "layout/lyricroom.h"
#include "layout/lyricturn.h"
#include "layout/markplacement.h"
#include "layout/markrules.h"
#include "layout/measurenumber.h"
#include "layout/notationstack.h"
#include "layout/staffbeam.h"
#include "layout/tierules.h"
#include "model/direction.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notationstyle.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/partname.h"
#include "model/style.h"
#include "model/voice.h"
#include "score.h"

#include <QFontMetrics>
#include <QHash>
#include <QSet>
#include <QSvgRenderer>
#include <QGraphicsItem>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <tuple>

namespace {

// A setting that must be a finite positive number, or the fallback.
double finitePositive(double value, double fallback)
{
    return std::isfinite(value) && value > 0.0 ? value : fallback;
}

double measureUserScale(const Measure *measure)
{
    return finitePositive(measure->userScale, 1.0);
}

// The first direction of voice slot 0 of the first part; null when there is none.
const Direction *firstDirection(const Measure *measure)
{
    const Voice *voice = measure->voice(0, 0);
    return voice && !voice->directions.isEmpty() ? voice->directions.first() : nullptr;
}

// Marks after which the music goes elsewhere: the next measure cannot join the run before.
bool endsPassage(const Direction *direction)
{
    switch (direction ? direction->directionType : DirectionNone) {
    case DirectionFine:
    case DirectionToCoda:
    case DirectionDC:
    case DirectionDS:
    case DirectionDCalFine:
    case DirectionDCalCoda:
    case DirectionDSalCoda:
    case DirectionDSalFine:
        return true;
    default:
        return false;
    }
}

// Marks that must stay readable at their own measure.
bool startsPassage(const Direction *direction)
{
    switch (direction->directionType) {
    case DirectionWords:
    case DirectionCoda:
    case DirectionSegno:
    case DirectionMetronome:
        return true;
    default:
        return false;
    }
}

// Barlines, signatures and endings that a joined rest would hide.
bool barBreaks(const Measure *measure, const Measure *previous)
{
    if (measure->timeGiven || measure->keyGiven || measure->leftBarlineStyle != BarRegular
        || measure->leftRepeat != 0 || measure->endingType == EndingStart
        || measure->endingType == EndingStartStop)
        return true;
    if (!previous)
        return false;
    return (previous->rightBarLine && previous->rightBarlineStyle != BarRegular)
        || previous->rightRepeat != 0
        || (previous->endingType >= EndingStop && previous->endingType <= EndingStartDiscontinue);
}

bool breaksRun(const Measure *measure, const Measure *previous)
{
    if (previous && endsPassage(firstDirection(previous)))
        return true;
    if (const Direction *direction = firstDirection(measure))
        return startsPassage(direction);
    return barBreaks(measure, previous);
}

bool isWedge(const Direction *direction)
{
    return direction->directionType == DirectionWedgeCrescendo
        || direction->directionType == DirectionWedgeDiminuendo
        || direction->directionType == DirectionWedgeStop;
}

bool endsPage(BreakKind kind)
{
    return kind == BreakPage || kind == BreakWhitePage || kind == BreakPageNonFit
        || kind == BreakWhitePageNonFit;
}

// Room of a time signature in units of the note-font size, for the traditional styles,
// by writing direction: the vertical figures stand taller.
double timeSignatureRoom(const Flow &flow)
{
    static constexpr double room[] = {1.8, 1.0};
    return room[flow.horizontal()];
}

constexpr double staffTimeSignatureRoom = 0.9;
constexpr double clefRoom = 0.75;

// Places the frame along the time axis, keeping its place across it.
void setAlongSpan(QRectF &rect, const Flow &flow, double start, double length)
{
    const double acrossStart = flow.across(rect.topLeft());
    const double acrossLength = flow.across(rect.size());
    rect = flow.rect(start, acrossStart, length, acrossLength);
}

// Places the frame across the time axis, keeping its place along it.
void setAcrossSpan(QRectF &rect, const Flow &flow, double start, double length)
{
    const double alongStart = flow.along(rect.topLeft());
    const double alongLength = flow.along(rect.size());
    rect = flow.rect(alongStart, start, alongLength, length);
}

// The smaller coordinate of a span that runs `length` from `distance` away from `edge`,
// in the direction in which the parts follow each other.
double spanStart(const Flow &flow, double edge, double distance, double length)
{
    const double sign = flow.acrossSign();
    return std::min(edge + sign * distance, edge + sign * (distance + length));
}

// Factor that shrinks a line of natural length `natural` into `room` and never stretches it.
double shrinkOnly(double natural, double room)
{
    return natural > room && natural > 0.0 ? room / natural : 1.0;
}

// Factor that makes a line of natural length `natural` exactly `room` long.
double fitExactly(double natural, double room)
{
    return natural > 0.0 ? room / natural : 1.0;
}

// Lengths of measures of equal shares along a line of `total` length in which no measure is
// shorter than its content where the line has room for that: a measure whose share falls short
// takes its content's length and the others share what is left.
QList<double> sharedLengths(const QList<double> &shares, const QList<double> &contents, double total)
{
    const int count = int(shares.size());
    QList<bool> raised(count, false);
    double taken = 0.0;
    double free = std::accumulate(shares.cbegin(), shares.cend(), 0.0);
    const double allShares = free;
    QList<double> lengths;
    for (;;) {
        const double perShare = free > 0.0 ? (total - taken) / free : 0.0;
        bool more = false;
        for (int j = 0; j < count; ++j) {
            if (!raised[j] && shares[j] * perShare < contents[j]) {
                raised[j] = true;
                taken += contents[j];
                free -= shares[j];
                more = true;
            }
        }
        // Contents longer than the line are squeezed in equal shares, as before.
        if (taken > total || (free <= 0.0 && taken <= 0.0)) {
            for (const double share : shares)
                lengths.append(allShares > 0.0 ? share * total / allShares : 0.0);
            return lengths;
        }
        if (more && free > 0.0)
            continue;
        // Every measure raised: the room left goes to them by their contents.
        const double spread = free > 0.0 ? 1.0 : total / taken;
        for (int j = 0; j < count; ++j)
            lengths.append(raised[j] ? contents[j] * spread : shares[j] * perShare);
        return lengths;
    }
}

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
};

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
        for (int k = 0; k < voice->directions.size(); ++k) {
            // Dashes that run on from their words stand on the words' level, not past them.
            const Direction *direction = voice->directions[k];
            if (sized(*direction).side == side && onStaff(*direction, staff, staves)
                && !MarkRules::dashesAfterWords(voice->directions, k))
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
        const bool atNote = direction.refNoteNo >= 0;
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
            most.inOrder.append({mark.depth, mark.resting, mark.letters, direction, mark.drawn, mark.movesWith, false, mark.dashes, mark.dashLine});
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
        most.inOrder.append({mark.depth, mark.resting, mark.letters, direction, mark.drawn, mark.movesWith, mark.betweenBars, mark.dashes, mark.dashLine});
        most.room = std::max(most.room, stack.room());
        most.resting = std::max(most.resting, stack.restingReach());
    }
    std::stable_partition(most.inOrder.begin(), most.inOrder.end(), [](const Aligner::StaffReach::Mark &mark) {
        return mark.direction->directionType != DirectionMetronome;
    });
    return most;
}

// The first part the output shows: the marks that concern the whole line stand over its row.
int firstOutputPart(const Score &score)
{
    int first = 0;
    while (first < score.parts.size() && !score.parts[first]->partOutput)
        ++first;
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
                const QSizeF size = MarkRules::edgeMarkSize(direction, part, score);
                const bool atEnd = direction.refNoteNo == RefMeasureEnd;
                const double at = atEnd                                       ? span.length - span.startPad
                    : direction.refNoteNo == RefMeasureStart                  ? -span.startPad
                                                                              : alongOf(*voice, direction);
                const QPointF ratio = MarkRules::initialRatio(direction, *score.style, flow).value_or(QPointF());
                const double from = at + ratio.x() * part.noteFontSize;
                found.append({flow.across(size), 0.0, 0.0, &direction, {from, from + flow.along(size)},
                              atEnd ? span.endAnchor : std::max(0.0, at), crossed});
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
    if (p != firstOutputPart(score))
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
                found.append({depth, 0.0, 0.0, &direction, {along, along + tempoLength(score, direction)}, along});
            }
        }
    }
    return found;
}

// How far a span across reaches from the centre towards the first part's edge and towards the
// last, the lyrics' side.
std::pair<double, double> spanSides(const std::pair<double, double> &span, const Flow &flow)
{
    return flow.acrossSign() > 0.0 ? std::pair(-span.first, span.second) : std::pair(span.second, -span.first);
}

// A slur slot's slur open where a measure starts: whether it bows over the notes (towards the
// first part's edge), for a traditional one where its line stands across, and for a staff's how
// far out its start stands from its staff's centre (mm) where known.
struct CarriedSlur
{
    bool above = true;
    std::optional<double> line;
    std::optional<double> end;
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
        const auto [toFirst, toLast] = spanSides(glyphSpan(*head, flow, pixelsPerMm), flow);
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
    const auto [toFirst, toLast] = spanSides(glyphSpan(head, flow, pixelsPerMm), flow);
    if (stemTurned(note, above ? StemUp : StemDown))
        return beamed.value(&note, stemTip(toFirst, toLast, fs, above));
    return above ? toFirst : toLast;
}

// The slur of each slot of part `p`'s voice `v` open where measure `i` of `measures` starts, by
// its latest start in the measures before, as the build draws a slur by its start: its side
// (over the notes where none is found near), a traditional one's line and a staff one's start,
// by the stems `tipsOf` gives each measure before.
CarriedSlurs slursCarriedInto(const Score &score, const QList<Measure *> &measures, int i, int p, int v,
                              const std::function<const StemTips &(int)> &tipsOf)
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
                if (head && !note.inLongRepeat)
                    slur.end = staffSlurEnd(note, *head, flow, slur.above, fs, score.page->pixelPerMillimeter, tipsOf(m));
            }
        }
        if (std::all_of(found.cbegin(), found.cend(), [](bool known) { return known; }))
            break;
    }
    return carried;
}

// How far the slurs that start or end at a voice's notes bow out from their staff's centre on
// the side they bow to, for each of `staves` staves by its notes (mm): `bow` past where they
// end by their notes. A traditional slur bows to one side of the row, all of it from where its
// start note stands set off by the style's offset; a staff's bows to the side its start's file
// places it (over the notes unless it says under), from its note's head or from the end of a
// stem turned that way. `carried` holds the slurs that started before the measure. Each slur, or
// the part of it in the measure, is kept among its staff's pieces too, from its start to its end
// along (mm at the natural length, scaled by `scale`), as far out as it bows from either end:
// the marks beside it stand past it, however it tilts between its ends.
void slursReach(const Voice &voice, const Flow &flow, const Style &style, bool staffSlurs, double bow, double fs,
                double pixelsPerMm, const StemTips &beamed, const CarriedSlurs &carried, double scale,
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
    const auto keep = [&](const Open &from, double to, double until, double end) {
        const auto [low, high] = across(from.above, std::min(from.end, end), std::max(from.end, end) + bow);
        staves[qBound(0, from.staff, int(staves.size()) - 1)].spans.append({low, high, from.at, {from.from, to}, until, false});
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
            if (state != SpanStart) {
                const std::optional<Open> &started = open[i];
                const bool above = started ? started->above : sideOf(carried[i].above);
                const double line = started    ? started->end
                    : staffSlurs               ? carried[i].end.value_or(endOn(above, std::nullopt))
                                               : endOn(above, carried[i].line);
                const double end = staffSlurs ? endOn(above, std::nullopt) : line;
                keep(started.value_or(Open {-std::numeric_limits<double>::max(), 0.0, line, note->staff, above}), to * scale, at, end);
                open[i].reset();
            }
            if (state == SpanStart || state == SpanStopAndStart) {
                const bool above = sideOf(note->slurPlacement[i] != 2);
                open[i] = Open {from * scale, at, endOn(above, std::nullopt), note->staff, above};
            }
        }
    }
    // What runs on past the measure's end runs to it.
    for (int i = 0; i < MaxSlurs; ++i) {
        if (open[i])
            keep(*open[i], std::numeric_limits<double>::max(), open[i]->at, open[i]->end);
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

// Where the Kinko lines of a voice lie across from the part's centre (mm), the least and the
// greatest offset: its bundles run on the far side of its block, as many lines as its notes
// take (or the bundle `carried` over from the measure before), as far as their outermost
// line's pen. `Cleared`, they reach to where one line more would stand, as the Bunka lines do,
// so that the lyrics and the row's edge keep from the outermost line the room the lines keep
// from each other.
std::pair<double, double> kinkoLineSpan(const Measure &measure, int p, int v, const Voice &voice, int carried,
                                        bool cleared)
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

} // namespace

LineLayout::LineLayout(const Score &owner, QList<Measure *> &generated, QList<double> &lineWidths)
    : score(owner), page(*owner.page), measuresGen(generated), lineSizes(lineWidths), mode(sizeModeOf(page))
{
}

LineLayout::SizeMode LineLayout::sizeModeOf(const Page &page)
{
    if (page.autoNewLine)
        return SizeAutomatic;
    return page.measureEqualLength ? SizeEqual : SizeFree;
}

bool LineLayout::beginsLine(const QList<Measure *> &generated, int genIndex)
{
    return genIndex <= 0 || genIndex > generated.size() || generated[genIndex - 1]->lineBreak;
}

double LineLayout::finiteNonNegative(double value)
{
    return std::isfinite(value) && value > 0.0 ? value : 0.0;
}

// --- Generated measures: rest runs joined into their first measure

bool LineLayout::measureRests(const Measure *measure) const
{
    for (int p = 0; p < score.layoutPartCount(); ++p) {
        if (!score.parts[p]->partOutput)
            continue;
        // A part that repeats the previous measure shows that measure again: no rest.
        if (p < measure->partMeasureRepeat.size() && measure->partMeasureRepeat[p])
            return false;
        const Voice *voice = measure->voice(p, 0);
        if (!voice || voice->notes.isEmpty())
            continue;
        const Note *first = voice->notes.first();
        if (!first->rest || first->type != 0)
            return false;
    }
    return true;
}

void LineLayout::setMultiMeasureRests(bool searchRuns)
{
    const QList<Measure *> &measures = score.measures;
    const int count = int(measures.size());
    if (!searchRuns) {
        // A file count reaching past the last measure joins only the measures that are there.
        for (int i = 0; i < count; ++i)
            measures[i]->multiMeasureRestsJS = qMin(measures[i]->multiMeasureRests, count - i);
        return;
    }
    for (Measure *measure : measures)
        measure->multiMeasureRestsJS = 0;
    if (measures.isEmpty())
        return;

    Measure *runStart = measures.first();
    int runLength = 0;
    bool resting = false;
    bool breaking = false;
    const auto closeRun = [&] {
        if (runLength > 0)
            runStart->multiMeasureRestsJS = runLength;
    };
    for (int i = 0; i < count; ++i) {
        Measure *measure = measures[i];
        resting = measureRests(measure);
        breaking = breaksRun(measure, i > 0 ? measures[i - 1] : nullptr);
        if (breaking || !resting)
            closeRun();
        if (breaking && resting) {
            runStart = measure;
            runLength = 1;
        } else if (resting) {
            if (runLength == 0)
                runStart = measure;
            ++runLength;
        } else {
            runLength = 0;
        }
    }
    if (resting && !breaking)
        closeRun();
}

bool LineLayout::setMeasuresGen()
{
    const QList<Measure *> &measures = score.measures;
    measuresGen.clear();
    for (Measure *measure : measures) {
        for (MePart *mePart : std::as_const(measure->meParts)) {
            for (Voice *voice : std::as_const(mePart->voices)) {
                if (voice)
                    voice->borrowedDirections.clear();
            }
        }
    }
    const int count = int(measures.size());
    for (int i = 0; i < count; ++i)
        measures[i]->carriedIndex = i;
    for (int i = 0; i < count;) {
        Measure *first = measures[i];
        first->carriedGenIndex = int(measuresGen.size());
        measuresGen.append(first);
        const int length = qMin(first->multiMeasureRestsJS, count - i);
        if (length < 2) {
            ++i;
            continue;
        }
        joinRun(i, length);
        i += length;
    }
    return measuresGen.size() < measures.size();
}

void LineLayout::joinRun(int firstIndex, int length)
{
    const QList<Measure *> &measures = score.measures;
    Measure *first = measures[firstIndex];
    const Measure *last = measures[firstIndex + length - 1];
    first->rightBarLine = last->rightBarLine;
    first->rightBarlineStyle = last->rightBarlineStyle;
    first->rightRepeat = last->rightRepeat;
    if (last->endingType == EndingStop)
        first->endingType = EndingStartStop;
    else if (last->endingType == EndingDiscontinue)
        first->endingType = EndingStartDiscontinue;

    // Wedges of the inner measures come first, so that one starting inside the run and
    // stopping at its end is met start before stop.
    for (int p = 0; p < first->meParts.size(); ++p) {
        for (int v = 0; v < MaxVoices; ++v) {
            Voice *target = first->voice(p, v);
            if (!target)
                continue;
            for (int m = firstIndex + 1; m < firstIndex + length - 1; ++m) {
                if (const Voice *inner = measures[m]->voice(p, v)) {
                    for (Direction *direction : inner->directions) {
                        if (isWedge(direction))
                            target->borrowedDirections.append(direction);
                    }
                }
            }
            if (const Voice *end = last->voice(p, v))
                target->borrowedDirections.append(end->directions);
        }
    }
}

// --- Line and page breaks

void LineLayout::clearBreaks()
{
    for (Measure *measure : score.measures) {
        measure->lineBreak = false;
        measure->pageBreak = false;
    }
}

double LineLayout::automaticLength(const Measure *measure) const
{
    const double scale = measureUserScale(measure) * finitePositive(page.measureScale, 1.0);
    if (!page.measureTimeProportional)
        return finiteNonNegative(measure->aligner->getMaxWidth() * scale);
    // Eight length units per quarter note, each measure by its own divisions.
    const double perDivision = 8.0 / qMax(1, measure->divisions);
    return finiteNonNegative(qMax(0, measure->measureDuration) * perDivision * scale
                             + 0.8 * measure->aligner->getStartPad());
}

double LineLayout::lineLength() const
{
    return finiteNonNegative(page.flow().along(page.pageArea.size()));
}

double LineLayout::lineStartPad(int first) const
{
    double pad = 0.0;
    if (first == 0 && page.titleFirstStageTop)
        pad += finiteNonNegative(page.headerAreaSize);
    // The abbreviations stand before the line under its number: the wider of the two counts.
    pad += std::max(abbreviationRoom(first), measureNumberRoom(first));
    // A pad that leaves no room for music is dropped for that line.
    return pad < lineLength() ? pad : 0.0;
}

double LineLayout::abbreviationRoom(int first) const
{
    // Abbreviations stand before every line, or only before the first one when the full names
    // are off there.
    const bool opensPiece = first == 0;
    if (!page.displayPartAbbrName || (opensPiece && page.displayPartFullName) || (!opensPiece && page.displayPartAbbrName1st))
        return 0.0;
    return abbreviationsBeyondMargin(score);
}

double LineLayout::measureNumberRoom(int first) const
{
    if (!page.displayMeasureNumber || first >= measuresGen.size())
        return 0.0;
    return MeasureNumbers::beyondMargin(score, QString::number(measuresGen[first]->carriedIndex + 1));
}

double LineLayout::abbreviationsBeyondMargin(const Score &score)
{
    const Page &page = *score.page;
    const Flow flow = page.flow();
    const double k = page.pixelPerMillimeter;
    double needed = 0.0;
    for (int p = 0; p < score.layoutPartCount(); ++p) {
        const Part *part = score.parts[p];
        QString text = shownAbbreviation(*part);
        if (text.startsWith(QLatin1Char('.')))
            text.remove(0, 1);
        if (!part->partOutput || text.isEmpty())
            continue;
        // The abbreviation's font and gaps, as the name is drawn: before the line in horizontal
        // writing, above it in vertical writing.
        QFont font = score.style->userDefaultFont;
        font.setPixelSize(std::max(1, int(0.8 * 0.8 * part->noteFontSize * k)));
        const QFontMetrics metrics(font);
        // A name of several lines is drawn line under line: its widest line before the line in
        // horizontal writing, all its lines above it in vertical writing.
        const QStringList lines = text.split(QLatin1Char('\n'));
        int widest = 0;
        for (const QString &line : lines)
            widest = std::max(widest, metrics.size(Qt::TextSingleLine, line).width());
        const double length = flow.pick(widest / k + 1.8, (metrics.height() * lines.size() + 10) / k);
        needed = std::max(needed, length);
    }
    // A name keeps clear of the paper's edge, where a printer may cut it.
    constexpr double edgeGap = 2.0;
    return needed > 0.0 ? std::max(0.0, needed + edgeGap - flow.start(page.pageArea)) : 0.0;
}

void LineLayout::prepareMeasure(Measure *measure)
{
    setMeasureTotalStartPad(measure);
    if (!keepLaid)
        measure->aligner->alignPartsMerge(measure);
    else if (!measure->aligner->mergedWithPads())
        mergeFromFilling(measure);
}

void LineLayout::prepareMeasureAgain(Measure *measure)
{
    setMeasureTotalStartPad(measure);
    if (!measure->aligner->mergedWithPads())
        mergeFromFilling(measure);
}

void LineLayout::mergeFromFilling(Measure *measure)
{
    for (int p = 0; p < measure->meParts.size(); ++p) {
        for (int v = 0; v < MaxVoices; ++v) {
            if (const Voice *slot = measure->voice(p, v)) {
                for (AlignItem *item : slot->alignItems)
                    item->restoreFilling();
            }
        }
    }
    Aligner *aligner = measure->aligner;
    const double start = aligner->getStartPad();
    const double end = aligner->getEndPad();
    aligner->setUpTicks(measure->beats, measure->beat_type, measure->divisions, measure->measureDuration);
    aligner->setStartPad(start);
    aligner->setEndPad(end);
    aligner->alignPartsMerge(measure);
}

void LineLayout::closeLine(int end, bool endsLine)
{
    for (int p = 0; p < score.layoutPartCount(); ++p) {
        if (!score.parts[p]->partOutput)
            continue;
        bool resting = !score.parts[p]->partWholeRestLine;
        for (int i = lineStart; i <= end && resting; ++i) {
            const MePart *mePart = measuresGen[i]->meParts.value(p);
            resting = mePart && mePart->restOnlyPart;
        }
        for (int i = lineStart; i <= end; ++i) {
            if (MePart *mePart = measuresGen[i]->meParts.value(p))
                mePart->restOnlyLine = resting;
        }
    }
    // A part that rests the whole line draws no row on it.
    double width = 0.0;
    for (const Row &row : lineRows(lineStart, end))
        width += row.width;
    lineSizes.append(width);
    if (endsLine)
        measuresGen[end]->lineBreak = true;
}

bool LineLayout::lineBreaksAuto()
{
    clearBreaks();
    lineSizes.clear();
    page.clearPages();
    const double length = lineLength();
    int line = 0;
    lineStart = 0;
    double used = 0.0;
    for (int i = 0; i < measuresGen.size(); ++i) {
        Measure *measure = measuresGen[i];
        prepareMeasure(measure);
        const double a = automaticLength(measure);
        const double pad = lineStartPad(lineStart);
        // Strictly longer: a measure that fills the line exactly stays on it.
        if (i > lineStart
            && (pad + used + a > length || measuresGen[i - 1]->userBreakType != BreakNone)) {
            closeLine(i - 1, true);
            ++line;
            lineStart = i;
            used = 0.0;
        }
        used += a;
        measure->lineNumber = line;
    }
    if (!measuresGen.isEmpty())
        closeLine(int(measuresGen.size()) - 1, false);
    return true;
}

bool LineLayout::lineBreaksFix()
{
    clearBreaks();
    lineSizes.clear();
    page.clearPages();
    int line = 0;
    lineStart = 0;
    int onLine = 0;
    double used = 0.0;
    const double length = lineLength();
    const int count = int(measuresGen.size());
    for (int i = 0; i < count; ++i) {
        Measure *measure = measuresGen[i];
        const double kept = keptOpenerLength(measure);
        if (kept < 0.0)
            prepareMeasure(measure);
        // Among equal measures the count per line is the most a line holds: a measure that
        // would take the line's measures past its length, as words set under short notes do,
        // begins the next line. Free sizes keep their count and shrink instead.
        double natural = kept < 0.0 ? contentLength(measure) : kept;
        const bool overflows =
            page.measureEqualLength && onLine > 0 && lineStartPad(lineStart) + used + natural > length;
        if (overflows) {
            closeLine(i - 1, true);
            ++line;
            onLine = 0;
            lineStart = i;
            used = 0.0;
        }
        // Measured as one inside a line, the measure now opens one: it takes the clef, key and
        // time signature before its notes. A kept opener is prepared for its place only now.
        if (overflows || kept >= 0.0) {
            prepareMeasureAgain(measure);
            natural = contentLength(measure);
        }
        used += natural;
        measure->lineNumber = line;
        if (onLine == page.measuresPerLine - 1 || measure->userBreakType != BreakNone) {
            closeLine(i, true);
            ++line;
            onLine = 0;
            lineStart = i + 1;
            used = 0.0;
        } else {
            ++onLine;
        }
    }
    if (lineStart < count)
        closeLine(count - 1, false);
    return true;
}

bool LineLayout::pageBreaks()
{
    page.clearPages();
    const Flow flow = page.flow();
    double room = flow.across(page.pageArea.size());
    int line = 0;
    double used = 0.0;
    const int lines = int(lineSizes.size());
    for (Measure *measure : std::as_const(measuresGen)) {
        if (!measure->lineBreak && measure->userBreakType == BreakNone)
            continue;
        if (line >= lines)
            break;
        used += lineSizes[line] + page.lineWidthPad;
        if ((line < lines - 1 && used + lineSizes[line + 1] > room) || endsPage(measure->userBreakType)) {
            measure->pageBreak = true;
            page.addNewPage(measure->userBreakType == BreakWhitePage
                            || measure->userBreakType == BreakWhitePageNonFit);
            room = flow.across(page.pageArea.size());
            used = 0.0;
        }
        ++line;
    }
    return true;
}

// --- Measure sizes along the lines

bool LineLayout::layOutMeasures()
{
    if (mode == SizeAutomatic)
        lineBreaksAuto();
    else
        lineBreaksFix();
    pageBreaks();
    sizeMeasures();
    return fitAllPages();
}

double LineLayout::barStartPad(const Measure *measure) const
{
    const Style *s = score.style;
    const double unit = 0.06 * score.maxNoteFontSize;
    if (measure->leftRepeat == 1)
        return unit * (s->measureThickLineWidth + s->measureDoubleLineSpacing + s->measureRepeatDotOffset
                       + s->measureRepeatDotRadius)
            + 0.2 * score.maxNoteFontSize;
    if (!measure->leftBarLine)
        return 0.0;
    if (measure->leftBarlineStyle == BarLightLight)
        return unit * s->measureDoubleLineSpacing;
    if (measure->leftBarlineStyle == BarHeavyLight)
        return unit * (s->measureThickLineWidth + s->measureDoubleLineSpacing);
    return 0.0;
}

double LineLayout::barEndPad(const Measure *measure) const
{
    const Style *s = score.style;
    const double unit = 0.06 * score.maxNoteFontSize;
    double pad = s->trailingPad;
    if (measure->rightRepeat == 2)
        pad += unit * (s->measureThickLineWidth + s->measureDoubleLineSpacing + s->measureRepeatDotOffset
                       + s->measureRepeatDotRadius);
    else if (measure->rightBarLine && measure->rightBarlineStyle == BarLightLight)
        pad += unit * s->measureDoubleLineSpacing;
    else if (measure->rightBarLine && measure->rightBarlineStyle == BarLightHeavy)
        pad += unit * (s->measureThickLineWidth + s->measureDoubleLineSpacing);
    return pad + 0.1 * score.maxNoteFontSize;
}

void LineLayout::setMeasureTotalStartPad(Measure *measure)
{
    setMeasurePads(measure, beginsLine(measuresGen, generatedIndex(measuresGen, measure)));
}

double LineLayout::keptOpenerLength(Measure *measure)
{
    if (!keepLaid)
        return -1.0;
    Aligner *aligner = measure->aligner;
    setMeasurePads(measure, true);
    if (!aligner->mergedWithPads())
        return -1.0;
    const double opener = aligner->getStartPad();
    setMeasurePads(measure, false);
    const double inside = aligner->getStartPad();
    if (inside == opener)
        return contentLength(measure);
    return finiteNonNegative((aligner->getMaxWidth() - opener + inside) * measureUserScale(measure));
}

void LineLayout::setMeasurePads(Measure *measure, bool opensLine)
{
    const int genIndex = generatedIndex(measuresGen, measure);
    measure->aligner->setEndPad(finiteNonNegative(barEndPad(measure)));
    const int partCount = score.layoutPartCount();
    if (partCount == 0)
        return;

    double clef = 0.0;
    double key = 0.0;
    double time = 0.0;
    for (int p = 0; p < partCount; ++p) {
        const Part *part = score.parts[p];
        const bool staff = part->notationstyle == StaffNotation;
        if (staff && opensLine) {
            clef = clefRoom;
            key = keyRoom(measure->fifths);
        } else if (staff) {
            const MePart *mePart = measure->meParts.value(p);
            for (int s = 0; s < qBound(0, part->nStaves, MaxStaves); ++s) {
                if (mePart && mePart->clefGiven[s])
                    clef = clefRoom;
                if (measure->keyGiven)
                    key = keyRoom(measure->fifths);
            }
        }
        if (measure->timeGiven && page.measureDisplayTimeSignature)
            time = staff ? staffTimeSignatureRoom : timeSignatureRoom(page.flow());
    }
    const double name = genIndex == 0 && page.displayPartFullName ? score.getPartFullNamePad() : 0.0;
    const double pad =
        barStartPad(measure) + name + (clef + key + time + score.style->leadingPad) * score.maxNoteFontSize;
    measure->aligner->setStartPad(finiteNonNegative(pad));
}

double LineLayout::keyRoom(int fifths)
{
    return (fifths == Measure::NoKey ? 0 : std::abs(fifths)) * 0.26 + 0.3;
}

double LineLayout::naturalLength(const Measure *measure) const
{
    switch (mode) {
    case SizeAutomatic:
        return automaticLength(measure);
    case SizeEqual:
        return measureUserScale(measure);
    case SizeFree:
        break;
    }
    return contentLength(measure);
}

double LineLayout::contentLength(const Measure *measure) const
{
    return finiteNonNegative(measure->aligner->getMaxWidth() * measureUserScale(measure));
}

double LineLayout::notesLength(const Measure *measure) const
{
    const Aligner *aligner = measure->aligner;
    return (aligner->getMaxWidth() - aligner->getStartPad() - aligner->getEndPad()) * measureUserScale(measure);
}

double LineLayout::notesSpread(const Measure *measure, double length) const
{
    const double pads = measure->aligner->getStartPad() + measure->aligner->getEndPad();
    const double between = notesLength(measure);
    return between > 0.0 ? std::max(0.0, (length - pads) / between) : 1.0;
}

QList<double> LineLayout::lineLengths(int first, int last, double room) const
{
    double natural = 0.0;
    for (int j = first; j <= last; ++j)
        natural += naturalLength(measuresGen[j]);
    const double factor = lineFactor(first, last, natural, room);
    QList<double> lengths;
    QList<double> contents;
    for (int j = first; j <= last; ++j) {
        lengths.append(finiteNonNegative(naturalLength(measuresGen[j]) * factor));
        contents.append(contentLength(measuresGen[j]));
    }
    if (mode != SizeEqual)
        return lengths;
    // A line left short grows, up to the room, to hold its measures' contents.
    double held = 0.0;
    for (int j = 0; j < lengths.size(); ++j)
        held += std::max(lengths[j], contents[j]);
    const double total = std::max(std::accumulate(lengths.cbegin(), lengths.cend(), 0.0), std::min(room, held));
    return sharedLengths(lengths, contents, total);
}

double LineLayout::lineFactor(int first, int end, double natural, double room) const
{
    const Measure *last = measuresGen[end];
    const bool nonFit = nonFitBreak(last->userBreakType);
    const bool lastLine = end == measuresGen.size() - 1;
    const bool keepLength = nonFit || (lastLine && !page.lastLineFit);
    if (mode != SizeEqual)
        return keepLength ? shrinkOnly(natural, room) : fitExactly(natural, room);
    // Equal shares: a line left short keeps the share of a full line, counting each missing
    // measure as one share.
    const int before = end - first;
    const int perLine = qMax(page.measuresPerLine, before + 1);
    const bool shortLine = nonFit || (lastLine && !page.lastLineFit && before < perLine - 1);
    const double shares = shortLine ? natural + perLine - before - 1 : natural;
    return fitExactly(shares, room);
}

double LineLayout::lineScaleOf(int first) const
{
    return fitLine(first, finiteNonNegative(page.flow().across(page.pageArea.size()))).scale;
}

QPointF LineLayout::scaleOrigin(const Page &page)
{
    const Flow flow = page.flow();
    return flow.point(flow.along(page.pageOrigin) + flow.start(page.pageArea),
                      flow.firstPartEdge(page.pageArea.translated(page.pageOrigin)));
}

void LineLayout::placeLine(int end, double pad, double scale)
{
    // Drawn smaller, the names' pad and the measures together fill the page along.
    const double room = finiteNonNegative(lineLength() / scale - pad);
    const QList<double> lengths = lineLengths(lineStart, end, room);
    const Flow flow = page.flow();
    const double origin = pad + flow.along(page.pageOrigin) + flow.start(page.pageArea);
    double pos = 0.0;
    for (int j = lineStart; j <= end; ++j) {
        Measure *measure = measuresGen[j];
        const double length = lengths[j - lineStart];
        // A kept measure is scaled again from its merge, which the ticks are set up for.
        if (keepLaid && !measure->aligner->laidOutAs(length)) {
            if (!measure->aligner->ticksSetUp())
                mergeFromFilling(measure);
            measure->aligner->scaleWidth(length);
        } else if (!keepLaid) {
            measure->aligner->scaleWidth(length);
        }
        setAlongSpan(measure->measureRect, flow, origin + pos, length);
        measure->lineScale = scale;
        measure->lineScaleOrigin = scaleOrigin(page);
        pos += length;
    }
    squeezed = squeezed || scale < 1.0;
}

bool LineLayout::sizeMeasures()
{
    page.clearPages();
    if (measuresGen.isEmpty())
        return true;
    measuresGen.last()->lineBreak = true;
    lineStart = 0;
    for (int i = 0; i < measuresGen.size(); ++i) {
        Measure *measure = measuresGen[i];
        if (mode == SizeAutomatic)
            prepareMeasure(measure);
        // The full names' room is the first measure's own start pad, however short its line:
        // counted in the line's pad too, it would push a line of that measure alone past the
        // page's end.
        if (measure->lineBreak) {
            placeLine(i, lineStartPad(lineStart), lineScaleOf(lineStart));
            lineStart = i + 1;
        }
        if (leavesBlankPage(measure->userBreakType))
            page.addNewPage(true);
        else if (measure->pageBreak)
            page.addNewPage(false);
    }
    return true;
}

// --- Page fitting across the lines

bool LineLayout::fitAllPages()
{
    page.clearPages();
    QPointF scalePad(1.0, 0.0);
    int start = 0;
    const int count = int(measuresGen.size());
    for (int i = 0; i < count; ++i) {
        if (measuresGen[i]->pageBreak) {
            scalePad = fitPage(start, i, scalePad);
            start = i + 1;
        }
    }
    if (start <= count - 1)
        fitPage(start, count - 1, scalePad);
    return true;
}

bool LineLayout::endsLineOnPage(int genIndex) const
{
    return measuresGen[genIndex]->lineBreak || genIndex == measuresGen.size() - 1;
}

double LineLayout::lineWidthOf(const Measure *measure) const
{
    return finiteNonNegative(lineSizes.value(measure->lineNumber));
}

QPointF LineLayout::fitPage(int start, int stop, QPointF previous)
{
    const int count = int(measuresGen.size());
    if (start < 0 || stop >= count || start > stop)
        return previous;
    const Flow flow = page.flow();
    const double room = finiteNonNegative(flow.across(page.pageArea.size()));
    int lines = 0;
    double widths = 0.0;
    for (int i = start; i <= stop; ++i) {
        if (endsLineOnPage(i)) {
            ++lines;
            widths += lineWidthOf(measuresGen[i]);
        }
    }

    double scale = previous.x();
    double pad = start == 0 ? finiteNonNegative(page.lineWidthPad) : previous.y();
    if (page.pageFit || stop != count - 1) {
        // A page of no width keeps the scale before it, a page of one line the pad; so does a
        // page whose line is deeper than the page, which its own rows fit, so that no later
        // page draws rows narrower than what they hold by its scale.
        if (widths > 0.0 && widths <= room)
            scale = room / widths;
        if (lines > 1)
            pad = finiteNonNegative((room - widths) / (lines - 1));
    }
    // The banded style keeps natural widths, but a page narrower than its lines takes them in;
    // so does the grid style, whose scale may come from an earlier page, so that no part of a
    // line wider than the page is left off it.
    // A line deeper than the page is fitted by its own rows (and drawn smaller whole where
    // they do not fit either), never by rows narrower than what they hold.
    const double fitting = widths > room && widths > 0.0 ? room / widths : 1.0;
    const double pageScale = page.drawStageLine ? std::min(scale, widths > 0.0 ? room / widths : scale) : fitting;
    const double gap = page.drawStageLine ? 0.0 : pad;

    const double edge = flow.firstPartEdge(page.pageArea.translated(page.pageOrigin));
    double loc = 0.0;
    LineFit fit;
    for (int i = start; i <= stop; ++i) {
        Measure *measure = measuresGen[i];
        if (i == start || measuresGen[i - 1]->lineBreak) {
            fit = fitLine(i, room);
            stopBarsShortOfLongWords(i, fit.rows);
            recordPlacedMarks(i);
        }
        const double partScale = fit.fitted ? 1.0 : pageScale;
        const double extent = fit.fitted ? fit.extent : lineWidthOf(measure) * partScale;
        setAcrossSpan(measure->measureRect, flow, spanStart(flow, edge, loc, extent), extent);
        placeParts(measure, fit.rows, partScale);
        if (measure->lineBreak)
            loc += extent + gap;
    }

    if (leavesBlankPage(measuresGen[stop]->userBreakType))
        page.addNewPage(true);
    else if (stop != count - 1)
        page.addNewPage(false);
    return QPointF(scale, pad);
}

LineLayout::NotesDrawn LineLayout::notesDrawn(int p, int i, const std::pair<double, double> &window) const
{
    Measure *measure = measuresGen[i];
    const Part *part = score.parts[p];
    const Flow flow = page.flow();
    const StyleTraits &traits = NotationStyles::traits(part->notationstyle);
    const double lineInterval = rhythmLineInterval(*score.style, *part);
    const double scale = measureUserScale(measure);
    const int staves = staffCount(p);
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
        return Held {at, std::max(at, contentLength(measure) / scale), atMiddle};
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
        const QList<Aligner::Place> placed = Aligner::places(voice->alignItems, 0.0, notesLength(measure) / scale, 1.0, 1.0);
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
        const double rowAir = 0.5 * rowGap * part->noteFontSize;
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

const BeamedStems &LineLayout::beamedStems(int p, int i, int v) const
{
    Measure *measure = measuresGen[i];
    const double scale = measureUserScale(measure);
    QHash<int, std::pair<double, BeamedStems>> &kept = measure->aligner->beamedStems;
    const int key = p * MaxVoices + v;
    auto found = kept.find(key);
    if (found == kept.end() || found->first != scale)
        found = kept.insert(key, {scale, beamedGroups(score, measure, p, v, scale, 1.0)});
    return found->second;
}

QList<Aligner::StaffReach::Covered> LineLayout::spreadBeams(int p, int i, int s, double spread) const
{
    QList<Aligner::StaffReach::Covered> boxes;
    if (NotationStyles::traits(score.parts[p]->notationstyle).family != FamilyStaff)
        return boxes;
    Measure *measure = measuresGen[i];
    const double scale = measureUserScale(measure);
    for (int v = 0; v < MaxVoices; ++v) {
        const Voice *voice = measure->voice(p, v);
        if (!voice)
            continue;
        const BeamedStems beamed = beamedGroups(score, measure, p, v, scale, spread);
        for (const BeamedStems::Group &group : beamed.groups) {
            if (qBound(0, voice->notes[group.first]->staff, staffCount(p) - 1) != s)
                continue;
            auto [across, box] = beamedBox(*voice, group, beamed.tips, page.flow(), page.pixelPerMillimeter, scale);
            std::tie(box.low, box.high) = across;
            boxes.append(box);
        }
    }
    return boxes;
}

std::pair<double, double> LineLayout::NotesDrawn::underMarks(int s, double staffLines) const
{
    return {std::max({sides[s].first, stems[s], beams[s].first, staffLines, notations[s].first}),
            std::max({sides[s].second, beams[s].second, staffLines, notations[s].second})};
}

const Aligner::PartReach &LineLayout::measureReach(int p, int i) const
{
    const Measure *measure = measuresGen[i];
    Aligner *aligner = measure->aligner;
    if (aligner->partReaches.size() <= p)
        aligner->partReaches.resize(p + 1);
    Aligner::PartReach &reach = aligner->partReaches[p];
    if (reach.known && reach.scale == measureUserScale(measure))
        return reach;
    const Part *part = score.parts[p];
    const Flow flow = page.flow();
    const double fs = part->noteFontSize;
    const BeamDrawing beams = NotationStyles::traits(part->notationstyle).beams;
    reach = {true, measureUserScale(measure), 0.0, QList<Aligner::StaffReach>(staffCount(p)), 0.0};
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
    const double length = contentLength(measure);
    // The notes stand from the measure's start pad on (a line's first measure holds its clef
    // and signatures there).
    const double startPad = std::min(length, measure->aligner->getStartPad() * measureUserScale(measure));
    // The bar lines' strokes and dots, as the page pads the measure for them, with a mark's air.
    const double barAir = MarkRules::glyphAir + 0.35;
    const double closingBar = barEndPad(measure) - score.style->trailingPad - 0.1 * score.maxNoteFontSize + barAir;
    for (Aligner::StaffReach &staff : reach.staves) {
        staff.startPad = startPad;
        staff.openingBar = std::min(startPad, barStartPad(measure) + barAir);
        staff.closingBar = closingBar;
    }
    const bool staffNotation = NotationStyles::traits(part->notationstyle).family == FamilyStaff;
    const bool barsCrossMarks = !staffNotation;
    const double slurBow = MarkRules::slurReach(staffNotation, page.pixelPerMillimeter);
    const int staves = staffCount(p);
    // The measure's end moves on by as much as the line lengthens the measure: as far as a note
    // would stand there whose place the aligner spreads.
    const double endAnchor = std::max(0.0, notesLength(measure));
    // Where the aligner sets each item of a voice at the measure's natural length: an item's own
    // location is where the last layout along set it, which may have stretched the measure.
    QHash<const Voice *, QList<Aligner::Place>> natural;
    const auto alongOf = [&](const Voice &voice, const Direction &direction) {
        const Note *note = voice.notes.value(direction.refNoteNo);
        if (!note || !voice.alignItems.value(note->topNoteItem))
            return 0.0;
        auto known = natural.find(&voice);
        if (known == natural.end())
            known = natural.insert(&voice, Aligner::places(voice.alignItems, 0.0, notesLength(measure) / measureUserScale(measure), 1.0, 1.0));
        return std::clamp(known->value(note->topNoteItem).at * measureUserScale(measure), 0.0, length);
    };
    const bool firstRow = p == firstOutputPart(score);
    // Each mark is sized once: the stacks of every staff and side read it.
    QHash<const Direction *, SizedMark> sizes;
    const auto sized = [&sizes](const Direction &direction) { return sizes.value(&direction); };
    QList<const Voice *> voices;
    for (int v = 0; v < MaxVoices; ++v) {
        const Voice *voice = measure->voice(p, v);
        if (!voice)
            continue;
        const auto sizeOf = [&](const Direction &direction, int k) {
            const double depth = drawnMarkDepth(score, measuresGen, p, i, v, k);
            const bool wedge = isHairpin(direction);
            const bool placed = wedge || direction.directionType == DirectionWords
                || direction.directionType == DirectionDynamics;
            const QPointF rest = placed ? MarkRules::restingRatio(direction, *score.style, flow) : QPointF();
            const double ratio = rest.y();
            const int side = MarkRules::drawnSide(direction, *score.style, flow);
            const bool ownSide = (ratio < 0.0) == (side > 0);
            // A hairpin is set by its middle; the stack reads a mark's place by its edge.
            const double middle = wedge ? (MarkRules::restsFar(side, flow) ? 0.5 : -0.5) * depth : 0.0;
            const bool opensLine = MarkRules::lineStop(direction.directionType) != DirectionNone;
            const bool drawn = !repeatsMark(score, *measure, p, v, k) && (!opensLine || lineClose(measuresGen, p, i, v, k).drawn)
                && (!Score::directionStageRef(direction.directionType) || firstRow);
            const double words = MarkRules::wordsLength(direction, *score.style, page);
            const bool atEnd = direction.refNoteNo == RefMeasureEnd;
            const double along = atEnd ? 0.0 : alongOf(*voice, direction);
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
            // A mark at the measure's end is set by the measure's end, which stands its start pad
            // further from where the notes start than the measure is long.
            const double start = (atEnd ? length - startPad : along) + rest.x() * fs;
            // The bar lines cross a word or dynamic in a traditional row, and between two staves
            // of a part, which its bar lines join: there it keeps between them, but words at a
            // note, which start there however far they run on.
            const bool crossedByBars = barsCrossMarks || (side > 0 ? direction.staff > 0 : direction.staff < staves - 1);
            const bool atNote = direction.directionType == DirectionWords && direction.refNoteNo >= 0;
            return SizedMark {depth,        resting, drawn, along, words, side, letters, {start, start + drawnLength},
                              atEnd ? endAnchor : along, beside && crossedByBars && !atNote,
                              MarkRules::dashesLength(direction, *score.style, page),
                              MarkRules::dashesAfterWords(voice->directions, k + 1) ? voice->directions[k + 1] : nullptr};
        };
        for (int k = 0; k < voice->directions.size(); ++k)
            sizes.insert(voice->directions[k], sizeOf(*voice->directions[k], k));
        voices.append(voice);
        lyricLines(*voice, reach.staves);
        slursReach(*voice, flow, *score.style, staffNotation, slurBow, fs, page.pixelPerMillimeter,
                   staffNotation ? beamedStems(p, i, v).tips : StemTips(),
                   slursCarriedInto(score, measuresGen, i, p, v, [&](int m) -> const StemTips & { return beamedStems(p, m, v).tips; }),
                   measureUserScale(measure), reach.staves);
        tiesReach(score, *measure, {measuresGen.value(i - 1), measuresGen.value(i + 1)}, p, v, measureUserScale(measure),
                  reach.staves);
        // Where the voice's lines stop, for the line's placement to run each to its stop.
        for (int k = 0; k < voice->directions.size(); ++k) {
            const Direction *direction = voice->directions[k];
            const DirectionType type = direction->directionType;
            if (type != DirectionWedgeStop && type != DirectionOctaveShiftStop && type != DirectionBracketStop)
                continue;
            const bool atEnd = direction->refNoteNo == RefMeasureEnd;
            const double along = atEnd ? length - startPad : alongOf(*voice, *direction);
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
    if (firstRow)
        reach.staves[0].edgeMarks = edgeMarksOver(score, *measure, {startPad, length, endAnchor}, barsCrossMarks, alongOf);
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

QList<Aligner::StaffReach::Syllable> LineLayout::syllablesOf(int p, int i, int s,
                                                                    const LyricRoom &syllables) const
{
    const Measure *measure = measuresGen[i];
    const Part *part = score.parts[p];
    QList<Aligner::StaffReach::Syllable> found;
    if (!syllables.shown())
        return found;
    const double scale = measureUserScale(measure);
    const double offset = score.style->lyricsOffsetTimeDirection * part->noteFontSize;
    const int staves = staffCount(p);
    for (int v = 0; v < MaxVoices; ++v) {
        const Voice *voice = measure->voice(p, v);
        // Where the aligner sets the notes at the measure's natural length.
        const QList<Aligner::Place> natural = voice ? Aligner::places(voice->alignItems, 0.0, notesLength(measure) / scale, 1.0, 1.0)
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

double LineLayout::withTempoMarks(double room, const MarkRules::Stack &tempo)
{
    if (room <= 0.0)
        return tempo.room();
    return room + tempo.depth + tempo.marks * MarkRules::markAir;
}

double LineLayout::withEdgeMark(double room, double depth)
{
    if (depth <= 0.0)
        return room;
    MarkRules::Stack alone;
    alone.add(depth, 0.0);
    return room > 0.0 ? room + MarkRules::markAir + depth : alone.room();
}

int LineLayout::staffCount(int p) const
{
    const Part *part = score.parts[p];
    const bool staves = NotationStyles::traits(part->notationstyle).family == FamilyStaff;
    return staves ? qBound(1, part->nStaves, MaxStaves) : 1;
}

std::pair<double, double> LineLayout::carriedKinkoSpan(int p, int first, int last, bool cleared) const
{
    const Part *part = score.parts[p];
    std::pair<double, double> span {0.0, 0.0};
    if (NotationStyles::traits(part->notationstyle).beams != BeamsKinkoTrad)
        return span;
    for (int i = first; i <= last; ++i) {
        const Measure *measure = measuresGen[i];
        const Measure *previous = measuresGen.value(i - 1);
        for (int v = 0; v < MaxVoices; ++v) {
            const Voice *voice = measure->voice(p, v);
            const int carried = previous ? previous->kinkoLinesCarried(p, v) : 0;
            if (!voice || carried == 0)
                continue;
            const auto [least, most] = kinkoLineSpan(*measure, p, v, *voice, carried, cleared);
            span = {std::min(span.first, least), std::max(span.second, most)};
        }
    }
    return span;
}

double LineLayout::lyricsStart(int p, int first, int last) const
{
    return std::abs(score.style->lyricsOffset) * score.parts[p]->noteFontSize + lyricShift(p, first, last);
}

double LineLayout::lyricsReach(int p, int first, int last, int lines, double scale) const
{
    const Part *part = score.parts[p];
    if (!part->lyricsOutput || lines == 0)
        return 0.0;
    // Lyric lines follow each other outward from where the first starts, one font height apart;
    // a quarter line more keeps the last line's descenders off the row's edge, where the frame
    // or the next part's marks stand. Syllables set smaller take that much less of their line.
    return lyricsStart(p, first, last) + (lines - 1 + (1.0 + lyricsEdgeShare) * scale) * lyricLineHeight(p);
}

double LineLayout::lyricLineHeight(int p) const
{
    return QFontMetrics(score.parts[p]->lyricsFont).height() / page.pixelPerMillimeter;
}

double LineLayout::LyricSpan::reachOf(int verse) const
{
    return verse >= verses ? reach : reach - (verses - verse) * lineHeight;
}

Aligner::StaffReach LineLayout::lineStaffReach(int p, int s, int first, int last, PlacedMarks *placed) const
{
    Aligner::StaffReach line;
    const QList<double> lengths = drawnLengths(first, last);
    QList<Aligner::StaffReach> measures;
    // How large the line's largest syllables are set: a measure squeezed below its contents'
    // length sets them smaller.
    double syllables = 0.0;
    double along = 0.0;
    for (int i = first; i <= last; ++i) {
        Aligner::StaffReach reach = measureReach(p, i).staves.value(s);
        const double content = contentLength(measuresGen[i]);
        const double stretch = content > 0.0 ? lengths[i - first] / content : 1.0;
        if (reach.lines > 0)
            syllables = std::max(syllables, syllableScale(stretch));
        reach.spread = notesSpread(measuresGen[i], lengths[i - first]);
        // A beam tilts as the distances between its notes ask: where the line sets them apart
        // otherwise than the natural length, its beam reaches as fitted there too.
        if (reach.spread != 1.0) {
            for (const Aligner::StaffReach::Covered &box : spreadBeams(p, i, s, reach.spread)) {
                reach.spans.append(box);
                reach.beamed.append(box);
            }
        }
        // A Kinko bundle carried in from the measure before runs on from this measure's start
        // to its first note: the marks over the row stand past it, and the stacks beside it
        // have it among their notes' drawing; the line's other measures' marks do not.
        if (s == 0) {
            const auto [toFirst, toLast] = spanSides(carriedKinkoSpan(p, i, i, false), page.flow());
            for (double *towardFirst : {&reach.toFirst, &reach.firstInk})
                *towardFirst = std::max(*towardFirst, toFirst);
            for (double *towardLast : {&reach.toLast, &reach.lastInk})
                *towardLast = std::max(*towardLast, toLast);
            // The bundle runs from the measure's start up to its first note.
            const std::pair<double, double> carried = carriedKinkoSpan(p, i, i, false);
            if (carried.first < carried.second)
                reach.spans.append({carried.first, carried.second, 0.0, {-std::numeric_limits<double>::max(), 0.0}, 0.0, false});
            const auto [clearFirst, clearLast] = spanSides(carriedKinkoSpan(p, i, i, true), page.flow());
            reach.firstLinesClear = std::max(reach.firstLinesClear, clearFirst);
            reach.lastLinesClear = std::max(reach.lastLinesClear, clearLast);
        }
        line.toFirst = std::max(line.toFirst, reach.toFirst);
        line.toLast = std::max(line.toLast, reach.toLast);
        line.firstInk = std::max(line.firstInk, reach.firstInk);
        line.lastInk = std::max(line.lastInk, reach.lastInk);
        line.firstMarks = std::max(line.firstMarks, reach.firstMarks);
        line.lastMarks = std::max(line.lastMarks, reach.lastMarks);
        line.firstResting = std::max(line.firstResting, reach.firstResting);
        line.lastResting = std::max(line.lastResting, reach.lastResting);
        line.firstSlurs = std::max(line.firstSlurs, reach.firstSlurs);
        line.lastSlurs = std::max(line.lastSlurs, reach.lastSlurs);
        line.lines = std::max(line.lines, reach.lines);
        line.firstLinesClear = std::max(line.firstLinesClear, reach.firstLinesClear);
        line.lastLinesClear = std::max(line.lastLinesClear, reach.lastLinesClear);
        addBeamsAlong(reach, along, lengths[i - first], line);
        along += lengths[i - first];
        measures.append(reach);
    }
    // What every measure's marks stand past: the lyrics, on the far side of the notes or on the
    // near side where a negative offset sets them there.
    std::pair<double, double> floor;
    const double lyrics = lyricsReach(p, first, last, line.lines, syllables);
    const bool lyricsNear = score.style->lyricsOffset < 0.0;
    // The lyrics stand from where their first line starts to their reach: a stack whose marks
    // end short of the first line stands between them and the notes.
    const LyricSpan sung = lyrics > 0.0 ? LyricSpan {lyricsStart(p, first, last), lyrics, lyricLineHeight(p), line.lines} : LyricSpan {};
    floor.first = std::max(floor.first, lyricsNear ? lyrics : 0.0);
    floor.second = std::max(floor.second, lyricsNear ? 0.0 : lyrics);
    line.toFirst = std::max(line.toFirst, floor.first);
    line.toLast = std::max(line.toLast, floor.second);
    line.firstInk = std::max(line.firstInk, floor.first);
    line.lastInk = std::max(line.lastInk, floor.second);
    // The bar lines of a banded row run up to its notes' farthest reach on the line: marks over
    // them stand past that.
    const auto barred = [&](int side, double glyphs) {
        return p == bandedRow(first, side) && lineTexts(p, first, last, side) > 0.0 ? glyphs : 0.0;
    };
    const LyricSpan none;
    const double lineEnd = lineRoom(first);
    // The bar lines of a traditional row that cross words running on past them stop short at
    // the row's notes: such words stand past those.
    const bool barsCross = NotationStyles::traits(score.parts[p]->notationstyle).family != FamilyStaff;
    line.firstMarkReach = placeMarks({measures, lengths, 1, lyricsNear ? sung : none, barred(1, line.toFirst), lineEnd,
                                      barsCross ? line.toFirst : 0.0, score.parts[p]->noteFontSize, openLinesAt(p, s, 1, first)},
                                     first, placed, line.firstFacing);
    line.lastMarkReach = placeMarks({measures, lengths, -1, lyricsNear ? none : sung, barred(-1, line.toLast), lineEnd,
                                     barsCross ? line.toLast : 0.0, score.parts[p]->noteFontSize, openLinesAt(p, s, -1, first)},
                                    first, placed, line.lastFacing);
    // The lyrics run along the whole line on their side, their letters with a mark's air.
    if (lyrics > 0.0) {
        const double letters = lyrics - lyricsEdgeShare * syllables * lyricLineHeight(p) + MarkRules::markAir;
        (lyricsNear ? line.firstFacing : line.lastFacing).append({{0.0, lineEnd}, letters});
    }
    return line;
}

void LineLayout::addBeamsAlong(const Aligner::StaffReach &r, double start, double length, Aligner::StaffReach &line) const
{
    const auto alongAt = [&](double natural, double movesWith) {
        return std::clamp(start + r.startPad + natural + movesWith * (r.spread - 1.0), start, start + length);
    };
    for (const Aligner::StaffReach::Covered &group : r.beamed) {
        const auto [toFirst, toLast] = spanSides({group.low, group.high}, page.flow());
        const std::pair<double, double> along {alongAt(group.along.first, group.at), alongAt(group.along.second, group.until)};
        line.firstBeams.append({along, toFirst});
        line.lastBeams.append({along, toLast});
    }
}

void LineLayout::outlineMeasure(const LineMarks &line, int i, double start, MarkPlacement &placement) const
{
    const Aligner::StaffReach &r = line.measures[i];
    const Flow flow = page.flow();
    const int side = line.side;
    const double notes = start + r.startPad;
    const double end = start + line.lengths[i];
    const double spread = r.spread;
    const auto alongAt = [&](double natural, double movesWith) {
        return std::clamp(notes + natural + movesWith * (spread - 1.0), start, end);
    };
    // The staff's lines, and the stems, glyphs, beams, lines and articulations of its notes.
    placement.add({start, end, 0.0, r.staffLines, MarkRules::glyphAir});
    for (const Aligner::StaffReach::Covered &piece : r.spans) {
        const auto [toFirst, toLast] = spanSides({piece.low, piece.high}, flow);
        const auto [low, high] = side > 0 ? std::pair(-toLast, toFirst) : std::pair(-toFirst, toLast);
        if (high <= 0.0)
            continue;
        placement.add({alongAt(piece.along.first, piece.at), alongAt(piece.along.second, piece.until), low, high,
                       MarkRules::glyphAir, piece.grazes ? MarkRules::glyphAir : 0.0});
    }
    // The lyrics on their side, verse by verse past the notes.
    for (const Aligner::StaffReach::Syllable &syllable : line.lyrics.verses > 0 ? r.syllables
                                                                                       : QList<Aligner::StaffReach::Syllable>()) {
        placement.add({alongAt(syllable.from, syllable.note), alongAt(syllable.to, syllable.note), line.lyrics.start,
                       line.lyrics.reachOf(syllable.verse), MarkRules::lyricAir});
    }
    // A banded row's bar lines, which reach up to its notes' farthest.
    if (line.barred > 0.0) {
        for (const double bar : {start, end})
            placement.add({bar, bar, 0.0, line.barred, MarkRules::glyphAir});
    }
}

bool LineLayout::closes(const Aligner::StaffReach::LineStop &stop, double at, const Direction &start, double from, bool sameMeasure)
{
    const qsizetype listed = sameMeasure ? stop.voice->directions.indexOf(&start) : -1;
    const bool after = at > from + 1e-6 || (at > from - 1e-6 && listed >= 0 && listed < stop.order);
    return stop.type == MarkRules::lineStop(start.directionType) && stop.number == start.number && after;
}

std::optional<LineLayout::StopAt> LineLayout::lineStop(const LineMarks &line, int i, const Direction &start, double from)
{
    double measureStart = 0.0;
    for (int j = 0; j < i; ++j)
        measureStart += line.lengths[j];
    for (int j = i; j < line.measures.size(); measureStart += line.lengths[j++]) {
        const Aligner::StaffReach &r = line.measures[j];
        for (const Aligner::StaffReach::LineStop &stop : r.lineStops) {
            const double at = measureStart + r.startPad + stop.along + stop.movesWith * (r.spread - 1.0);
            if (closes(stop, at, start, from, j == i))
                return StopAt {at, &stop, j > i ? measureStart - line.measures[j - 1].closingBar : -1.0};
        }
    }
    return std::nullopt;
}

const QList<Aligner::StaffReach::Mark> &LineLayout::openLinesAt(int p, int s, int side, int first) const
{
    static const QList<Aligner::StaffReach::Mark> none;
    if (first < 0 || first >= measuresGen.size())
        return none;
    // Walked up to the line's first measure only: the reach of the measures after it is not
    // laid out yet.
    OpenLines &lines = openLines[(quint64(p) << 32) | (quint64(s) << 1) | (side > 0 ? 1u : 0u)];
    while (lines.at.size() <= first) {
        const int j = int(lines.at.size()) - 1;
        if (j >= 0)
            openOrClose(measureReach(p, j).staves.value(s), side, lines.open);
        lines.at.append(lines.open.values());
    }
    return lines.at[first];
}

void LineLayout::openOrClose(const Aligner::StaffReach &r, int side, QHash<std::pair<int, int>, Aligner::StaffReach::Mark> &open)
{
    // A stop closes what opened before its measure; a start opens unless its own measure stops
    // it after it.
    for (const Aligner::StaffReach::LineStop &stop : r.lineStops)
        open.remove({int(stop.type), stop.number});
    for (const Aligner::StaffReach::Mark &mark : side > 0 ? r.firstInOrder : r.lastInOrder) {
        const DirectionType type = MarkRules::lineStop(mark.direction->directionType);
        if (type == DirectionNone)
            continue;
        const bool stopped = std::any_of(r.lineStops.cbegin(), r.lineStops.cend(), [&](const Aligner::StaffReach::LineStop &stop) {
            return closes(stop, stop.along, *mark.direction, mark.drawn.first, true);
        });
        if (!stopped)
            open.insert({int(type), mark.direction->number}, mark);
    }
}

void LineLayout::addRunningIn(const LineMarks &line, QList<AlongMark> &along)
{
    if (line.measures.isEmpty())
        return;
    for (const Aligner::StaffReach::Mark &mark : line.runningIn) {
        const DirectionType type = mark.direction->directionType;
        const bool hairpin = type == DirectionWedgeCrescendo || type == DirectionWedgeDiminuendo;
        // Hairpins and bracket lines start past the line's opening furniture, octave lines at
        // its start.
        const bool octave = type == DirectionOctaveShiftDown || type == DirectionOctaveShiftUp;
        const double from = octave ? 0.0 : line.measures.first().startPad;
        const std::optional<StopAt> stop = lineStop(line, 0, *mark.direction, -1.0);
        const double until = stop ? std::max(from, stop->at - stop->stop->shortBy) : line.end;
        // The build leaves out a hairpin's stub shorter than a note-font size at a line's start,
        // measured to its stop.
        if (hairpin && stop && stop->at - from < line.fontSize)
            continue;
        AlongMark running {0, mark, from, from, until - from, true, stop};
        running.runsIn = true;
        along.append(running);
    }
}

QList<LineLayout::AlongMark> LineLayout::marksAlong(const LineMarks &line)
{
    QList<AlongMark> along;
    addRunningIn(line, along);
    double start = 0.0;
    for (int i = 0; i < line.measures.size(); start += line.lengths[i++]) {
        const Aligner::StaffReach &r = line.measures[i];
        QList<Aligner::StaffReach::Mark> marks = line.side > 0 ? r.firstInOrder : r.lastInOrder;
        if (line.side > 0)
            marks += r.tempo;
        for (const Aligner::StaffReach::Mark &mark : std::as_const(marks)) {
            const double drawnAt = start + r.startPad + mark.drawn.first + mark.movesWith * (r.spread - 1.0);
            double from = drawnAt;
            const bool runs = MarkRules::lineStop(mark.direction->directionType) != DirectionNone;
            const std::optional<StopAt> stop = runs ? lineStop(line, i, *mark.direction, from) : std::nullopt;
            double until = stop ? std::max(from, stop->at - stop->stop->shortBy) : line.end;
            // A banded row's bar lines reach as far as its notes: a line that closes at the next
            // measure's first note ends at the bar line before it rather than crossing it.
            if (stop && line.overBars > 0.0 && stop->stop->along <= 1e-6 && stop->barBefore > from)
                until = std::min(until, std::max(from, stop->barBefore - MarkRules::glyphAir));
            const double opening = start + r.openingBar;
            const double closing = start + line.lengths[i] - r.closingBar;
            double length = runs ? until - from : mark.drawn.second - mark.drawn.first;
            // The dashes a file writes after words run on up to the closing bar line as the
            // build draws them: the marks further along the measure stand clear of them too.
            if (!runs && mark.dashes > 0.0)
                length = std::max(length, std::min(length + mark.dashes, closing - from));
            // So does a line of dashes opened after them, on to its stop.
            if (mark.dashLine) {
                const std::optional<StopAt> dashStop = lineStop(line, i, *mark.dashLine, from);
                length = std::max(length, (dashStop ? dashStop->at - dashStop->stop->shortBy : line.end) - from);
            }
            // A mark the bar lines cross stands back from the closing one where it fits between
            // them; the build keeps every mark inside the frame along, one that would run past
            // the line's end back from it.
            if (mark.betweenBars && length <= closing - opening)
                from = std::clamp(from, opening, closing - length);
            from = std::max(0.0, std::min(from, line.end - length));
            along.append({i, mark, drawnAt, from, length, runs, stop});
        }
    }
    trimHairpins(line, along);
    return along;
}

void LineLayout::trimHairpins(const LineMarks &line, QList<AlongMark> &along)
{
    for (AlongMark &hairpin : along) {
        const DirectionType type = hairpin.mark.direction->directionType;
        // A piece running on into the line is placed along all its length; the build sets it
        // beside the dynamics at its ends within that length.
        if ((type != DirectionWedgeCrescendo && type != DirectionWedgeDiminuendo) || hairpin.runsIn)
            continue;
        QList<std::pair<double, double>> dynamics;
        for (const AlongMark &other : std::as_const(along)) {
            if (other.mark.direction->directionType == DirectionDynamics)
                dynamics.append({other.from - hairpin.from, other.from + other.length - hairpin.from});
        }
        const MarkRules::HairpinSpan run = MarkRules::hairpinSpan(hairpin.length, dynamics, hairpin.stop ? dynamics : QList<std::pair<double, double>>(),
                                                                  line.fontSize);
        hairpin.from += run.head;
        hairpin.length = run.tail - run.head;
        hairpin.opensBeside = run.trimmed && run.opened;
        hairpin.leadsBeside = run.trimmed && run.led;
        if (hairpin.stop)
            waitForHairpin(line, hairpin, along);
    }
}

void LineLayout::waitForHairpin(const LineMarks &line, AlongMark &hairpin, QList<AlongMark> &along)
{
    const Aligner::StaffReach::LineStop &stop = *hairpin.stop->stop;
    const double end = hairpin.from + hairpin.length;
    for (AlongMark &dynamic : along) {
        const qsizetype listed = stop.voice->directions.indexOf(dynamic.mark.direction);
        if (dynamic.mark.direction->directionType != DirectionDynamics || listed <= stop.order
            || std::abs(dynamic.drawnAt - hairpin.stop->at) > 1e-6 || dynamic.from >= end)
            continue;
        dynamic.from = std::min(end + 0.1 * line.fontSize, line.end - dynamic.length);
        hairpin.leadsBeside = true;
    }
}

double LineLayout::depthOnLine(const AlongMark &along, double fontSize)
{
    // A hairpin that runs on past the line opens there only as far as its first piece does.
    const DirectionType type = along.mark.direction->directionType;
    if (type != DirectionWedgeCrescendo && type != DirectionWedgeDiminuendo)
        return along.mark.depth;
    const auto [start, end] = MarkRules::wedgeSpread(type == DirectionWedgeCrescendo, along.runsIn ? 2 : 1, along.stop.has_value());
    const double size = fontSize * MarkRules::markScale(*along.mark.direction);
    return along.mark.depth - 2.0 * MarkRules::wedgeOpening * (1.0 - std::max(start, end)) * size;
}

double LineLayout::placeMarks(const LineMarks &line, int first, PlacedMarks *placed,
                              QList<Aligner::StaffReach::Standing> &standing) const
{
    MarkPlacement placement;
    double start = 0.0;
    for (int i = 0; i < line.measures.size(); ++i) {
        outlineMeasure(line, i, start, placement);
        start += line.lengths[i];
    }
    const bool restsFar = MarkRules::restsFar(line.side, page.flow());
    start = 0.0;
    QList<double> closings;
    for (int i = 0; i < line.measures.size(); start += line.lengths[i++])
        closings.append(start + line.lengths[i] - line.measures[i].closingBar);
    for (const AlongMark &along : marksAlong(line)) {
        const Aligner::StaffReach::Mark &mark = along.mark;
        double resting = mark.resting > 0.0 ? std::max(0.0, restsFar ? mark.resting - mark.depth : mark.resting) : 0.0;
        if (line.overBars > 0.0 && along.from + along.length > closings[along.measure])
            resting = std::max(resting, line.overBars + MarkRules::glyphAir);
        const double head = along.opensBeside ? MarkRules::markAir : 0.0;
        const double tail = along.leadsBeside ? MarkRules::markAir : 0.0;
        // A line as short as its start's own glyph still covers that glyph.
        const double covers = std::max(along.length, mark.drawn.second - mark.drawn.first);
        const double near = placement.place({along.from, along.from + covers, depthOnLine(along, line.fontSize), resting, mark.letters, {head, tail}});
        standing.append({{along.from, along.from + covers}, near + depthOnLine(along, line.fontSize) + MarkRules::markAir});
        if (placed && mark.direction)
            placed->append({first + along.measure, mark.direction, line.side, near, along.from - along.drawnAt, along.runs ? along.length : 0.0});
    }
    if (line.side > 0)
        placeEdgeMarks(line, first, placement, placed);
    double reach = placement.reach();
    for (const Aligner::StaffReach &r : line.measures)
        reach = std::max(reach, line.side > 0 ? r.firstResting : r.lastResting);
    return reach;
}

void LineLayout::placeEdgeMarks(const LineMarks &line, int first, MarkPlacement &placement, PlacedMarks *placed)
{
    double start = 0.0;
    for (int i = 0; i < line.measures.size(); start += line.lengths[i++]) {
        const Aligner::StaffReach &r = line.measures[i];
        // Several marks of one measure stand one after another along, each past what it covers.
        QList<std::pair<double, double>> taken;
        for (const Aligner::StaffReach::Mark &mark : r.edgeMarks) {
            const double drawnAt = start + r.startPad + mark.drawn.first + mark.movesWith * (r.spread - 1.0);
            const double length = mark.drawn.second - mark.drawn.first;
            // Where the row's bar lines cross it, it keeps off them and off the signs that open
            // the measure, between them where it fits; but a sign the file sets at the measure's
            // start stands on its opening bar line.
            const bool rehearsal = mark.direction->directionType == DirectionRehearsal;
            const bool onOpening = !rehearsal && mark.direction->refNoteNo == RefMeasureStart;
            double from = drawnAt;
            const double opening = onOpening ? start : start + r.startPad;
            const double closing = start + line.lengths[i] - r.closingBar;
            if (mark.betweenBars && length <= closing - opening)
                from = std::clamp(from, opening, closing - length);
            // Inside the frame, which stands a mark's air inside the line's ends.
            from = std::clamp(laterPast(taken, from, length), MarkRules::edgeAir, std::max(MarkRules::edgeAir, line.end - length));
            taken.append({from, from + length});
            // A rehearsal mark stands past everything its measure draws on the side, a sign past
            // what it covers; both past the marks they cover.
            const double near = placement.place({from, from + length, mark.depth, rehearsal ? r.toFirst + MarkRules::edgeAir : 0.0});
            if (placed)
                placed->append({first + i, mark.direction, 1, near, from - drawnAt, 0.0});
        }
    }
}

double LineLayout::laterPast(const QList<std::pair<double, double>> &taken, double from, double length)
{
    // Each round moves past one of them for good.
    for (qsizetype round = 0; round <= taken.size(); ++round) {
        double past = from;
        for (const auto &[low, high] : taken) {
            if (from < high + MarkRules::markAir && low < from + length + MarkRules::markAir)
                past = std::max(past, high + MarkRules::markAir);
        }
        if (past == from)
            break;
        from = past;
    }
    return from;
}

QList<double> LineLayout::drawnLengths(int first, int last) const
{
    const quint64 key = lineKey(0, first, last);
    if (const auto known = lengthsOfLines.constFind(key); known != lengthsOfLines.cend())
        return *known;
    return lengthsOfLines[key] = lineLengths(first, last, lineRoom(first));
}

double LineLayout::lineRoom(int first) const
{
    if (const auto known = roomsOfLines.constFind(first); known != roomsOfLines.cend())
        return *known;
    return roomsOfLines[first] = finiteNonNegative(lineLength() - lineStartPad(first));
}

std::pair<double, double> LineLayout::reachOf(const Aligner::StaffReach &line)
{
    // The marks of a side stand past the notes and lyrics, and no nearer than they are set; a
    // Kinko bundle keeps a line's room to the edge.
    return {std::max({line.toFirst, line.firstLinesClear, line.firstMarkReach}),
            std::max({line.toLast, line.lastLinesClear, line.lastMarkReach})};
}

std::pair<double, double> LineLayout::markGaps(const Aligner::StaffReach &line, double fs)
{
    // Marks stand off their notes by the air the build keeps, and further where they are set
    // further out than their stack reaches: the neighbour keeps that much more again, and a
    // share of the gap between rows at the least, so that they read as this staff's. A slur
    // bowing out under them fills that room.
    const double least = 0.35 * rowGap * fs;
    const auto gap = [least](double glyphs, double marks, double resting) {
        return marks > 0.0 ? std::max(least, resting - glyphs - marks) : 0.0;
    };
    return {gap(std::max(line.toFirst, line.firstSlurs), line.firstMarks, line.firstResting),
            gap(std::max(line.toLast, line.lastSlurs), line.lastMarks, line.lastResting)};
}

int LineLayout::bandedRow(int first, int side) const
{
    const Measure *opener = measuresGen[first];
    const int count = score.layoutPartCount();
    for (int n = 0; n < count; ++n) {
        const int p = side > 0 ? n : count - 1 - n;
        const MePart *mePart = opener->meParts.value(p);
        if (!score.parts[p]->partOutput || !mePart || mePart->restOnlyLine)
            continue;
        return NotationStyles::traits(score.parts[p]->notationstyle).family == FamilyStaff ? -1 : p;
    }
    return -1;
}

double LineLayout::lineTexts(int p, int first, int last, int side) const
{
    double texts = 0.0;
    for (int i = first; i <= last; ++i) {
        const Aligner::PartReach &reach = measureReach(p, i);
        texts = std::max(texts, side > 0 ? reach.firstTexts : reach.lastTexts);
    }
    return texts;
}

double LineLayout::barReach(int p, int first, int last, int side) const
{
    if (p != bandedRow(first, side) || lineTexts(p, first, last, side) <= 0.0)
        return -1.0;
    const Aligner::StaffReach reach = lineStaffReach(p, 0, first, last);
    return side > 0 ? reach.toFirst : reach.toLast;
}

bool LineLayout::wordsPastMeasure(int p, int first, int last, const std::function<bool(const Direction &)> &stand) const
{
    const Flow flow = page.flow();
    // The air the build keeps inside a measure, off its bar lines' strokes on either side.
    const double air = 4.0 * MarkRules::glyphAir;
    for (int i = first; i <= last; ++i) {
        const Measure *measure = measuresGen[i];
        const double room = flow.along(measure->measureRect.size()) - measure->aligner->getStartPadUsed() - air;
        const double end = flow.along(measure->measureRect.size()) - air;
        for (int v = 0; v < MaxVoices; ++v) {
            const Voice *voice = measure->voice(p, v);
            for (const Direction *direction : voice ? voice->directions : QList<Direction *>()) {
                if (direction->directionType != DirectionWords || !stand(*direction))
                    continue;
                // Words at a note run on from it: drawn back to keep off the bar line, they
                // would be read over the notes or rests before it.
                const double length = MarkRules::wordsLength(*direction, *score.style, page);
                const Note *note = voice->notes.value(direction->refNoteNo);
                const bool atNote = note && measure->alignItemExists(p, v, note->topNoteItem);
                if (length > room || (atNote && measure->getLocation(p, v, note->topNoteItem) + length > end))
                    return true;
            }
        }
    }
    return false;
}

void LineLayout::stopBarsShortOfLongWords(int first, QList<Row> &rows) const
{
    int last = first;
    while (!endsLineOnPage(last))
        ++last;
    const Flow flow = page.flow();
    const auto sideOf = [this, &flow](const Direction &direction) {
        return MarkRules::drawnSide(direction, *score.style, flow);
    };
    for (int p = 0; p < rows.size(); ++p) {
        const int staves = staffCount(p);
        if (NotationStyles::traits(score.parts[p]->notationstyle).family == FamilyStaff) {
            // Words on the side of a staff that faces another of the part's.
            const auto between = [staves, &sideOf](const Direction &direction) {
                const int side = sideOf(direction);
                return (side > 0 && direction.staff > 0) || (side < 0 && direction.staff < staves - 1);
            };
            rows[p].barsByStaff = staves > 1 && wordsPastMeasure(p, first, last, between);
            continue;
        }
        for (const int side : {1, -1}) {
            double &reach = side > 0 ? rows[p].barReachFirst : rows[p].barReachLast;
            const auto onSide = [side, &sideOf](const Direction &direction) { return sideOf(direction) == side; };
            if (reach < 0.0 && lineTexts(p, first, last, side) > 0.0 && wordsPastMeasure(p, first, last, onSide)) {
                const Aligner::StaffReach notes = lineStaffReach(p, 0, first, last);
                reach = side > 0 ? notes.toFirst : notes.toLast;
            }
        }
    }
}

double LineLayout::lyricShift(int p, int first, int last) const
{
    const quint64 key = lineKey(p, first, last);
    if (const auto known = lyricShifts.constFind(key); known != lyricShifts.cend())
        return *known;
    return lyricShifts[key] = lineLyricShift(p, first, last);
}

quint64 LineLayout::lineKey(int p, int first, int last)
{
    return (quint64(quint32(p)) << 48) ^ (quint64(quint32(first)) << 24) ^ quint64(quint32(last));
}

double LineLayout::lineLyricShift(int p, int first, int last) const
{
    const Part *part = score.parts[p];
    const StyleTraits &traits = NotationStyles::traits(part->notationstyle);
    const double offset = score.style->lyricsOffset * part->noteFontSize;
    // Staff lyrics keep their distance under the staff; lyrics set on the other side of the
    // notes by a negative offset stay where the user set them.
    if (traits.family == FamilyStaff || offset < 0.0)
        return 0.0;
    // How far out the glyphs and lines reach on the lyrics' side of the centre, a Kinko bundle
    // carried on into a measure's start too.
    double reach = spanSides(carriedKinkoSpan(p, first, last, true), page.flow()).second;
    for (int i = first; i <= last; ++i)
        reach = std::max(reach, measureReach(p, i).lyricSide);
    return std::max(0.0, reach - offset);
}

QList<LineLayout::Row> LineLayout::lineRows(int first, int last) const
{
    const quint64 key = lineKey(0, first, last);
    if (const auto known = rowsOfLines.constFind(key); known != rowsOfLines.cend())
        return *known;
    // The line's shown staves in their order across, each with what it reaches towards the
    // first part's edge and towards the last, and the half of its share of its part's set
    // width: the room the style gives a staff on either side of its centre.
    struct Staff
    {
        int part;
        double toFirst;
        double toLast;
        double half;
        double air;
        // The room between the staff's notes and the marks set past them on either side.
        std::pair<double, double> gaps;
        // The air its reach keeps past the marks that set it on either side, which counts
        // towards the air between rows.
        std::pair<double, double> edgeAir;
    };
    QList<Staff> staves;
    QList<Aligner::StaffReach> held;
    QList<Row> rows;
    for (int p = 0; p < score.layoutPartCount(); ++p) {
        rows.append({0.0, lyricShift(p, first, last), {}, barReach(p, first, last, 1), barReach(p, first, last, -1)});
        if (!shownOnLine(p, first))
            continue;
        const double half = 0.5 * score.partLineWidth(p) / staffCount(p);
        const double air = 0.5 * rowGap * score.parts[p]->noteFontSize;
        for (int s = 0; s < staffCount(p); ++s) {
            held.append(lineStaffReach(p, s, first, last));
            staves.append({p, 0.0, 0.0, half, air, markGaps(held.last(), score.parts[p]->noteFontSize), {}});
        }
    }
    if (staves.isEmpty())
        return rowsOfLines[key] = rows;
    // A staff's beams hang out past its notes' heads into the air between rows: only where the
    // neighbouring staff's marks or lyrics face them along the line do the two keep clear of
    // each other. How far the faced groups reach, and how far apart the staves stand for them.
    using Standing = Aligner::StaffReach::Standing;
    const auto faced = [](const QList<Standing> &beams, const QList<Standing> &facing) {
        std::pair<double, double> reach;
        for (const Standing &group : beams) {
            for (const Standing &other : facing) {
                if (other.along.first < group.along.second && group.along.first < other.along.second)
                    reach = {std::max(reach.first, group.reach), std::max(reach.second, group.reach + other.reach)};
            }
        }
        return reach;
    };
    // The frame stands past the line's outer rows: there the rhythm lines keep a line's room
    // clear of it. Between rows the air of each keeps them off the next part's ink.
    for (int i = 0; i < staves.size(); ++i) {
        const Aligner::StaffReach &line = held[i];
        const auto side = [](double glyphs, double clear, double ink, double marks, bool framed) {
            const double under = framed ? std::max(glyphs, clear) : ink;
            return std::pair(finiteNonNegative(std::max(under, marks)), marks > under ? MarkRules::edgeAir : 0.0);
        };
        std::tie(staves[i].toFirst, staves[i].edgeAir.first) =
            side(line.toFirst, line.firstLinesClear, line.firstInk, line.firstMarkReach, i == 0);
        std::tie(staves[i].toLast, staves[i].edgeAir.second) =
            side(line.toLast, line.lastLinesClear, line.lastInk, line.lastMarkReach, i + 1 == staves.size());
    }
    // Two neighbouring staves stand as far apart as the style spaces them, or further where
    // what the one reaches towards the other and what the other reaches back need more, with
    // the gap between rows between them: a staff widened for the marks over its notes keeps
    // no empty room under them. A row ends between its last staff and the next row's first,
    // at the style's place where what each draws allows it.
    double centre = std::max(staves.first().toFirst, staves.first().half);
    double rowStart = 0.0;
    for (int i = 0; i < staves.size(); ++i) {
        const Staff &staff = staves[i];
        Row &row = rows[staff.part];
        row.centres.append(centre - rowStart);
        const bool rowEnds = i + 1 == staves.size() || staves[i + 1].part != staff.part;
        if (i + 1 == staves.size()) {
            row.width = centre + std::max(staff.toLast, staff.half) - rowStart;
            break;
        }
        const Staff &next = staves[i + 1];
        // Marks set off their notes keep at least as much room from the neighbour's notes, so
        // that they read as their own staff's.
        const double gap = std::max(staff.gaps.second, next.gaps.first);
        const double ownAir = std::max(0.0, staff.air - staff.edgeAir.second);
        const double between = ownAir + std::max(0.0, next.air - next.edgeAir.first) + gap;
        const auto [ownBeams, ownApart] = faced(held[i].lastBeams, held[i + 1].firstFacing);
        const auto [nextBeams, nextApart] = faced(held[i + 1].firstBeams, held[i].lastFacing);
        const double apart = std::max({staff.half + next.half, staff.toLast + between + next.toFirst, ownApart, nextApart});
        if (rowEnds) {
            // Each row keeps its own air past what it reaches; the gap that sets marks off
            // the neighbour's notes lies in the neighbour's row, past the notes it is kept from.
            // A row holds the beams the neighbour's marks face as far as those marks leave room.
            const bool ownMarks = staff.gaps.second >= next.gaps.first;
            const double near = ownAir + (ownMarks ? 0.0 : gap);
            const double nextMarks = apart - next.toFirst;
            const double least = std::min(std::max(staff.toLast + near, ownBeams), nextMarks);
            const double most = std::max(least, std::min(nextMarks - (between - near), apart - nextBeams));
            const double edge = centre + std::clamp(staff.half, least, most);
            row.width = edge - rowStart;
            rowStart = edge;
        }
        centre += apart;
    }
    return rowsOfLines[key] = rows;
}

bool LineLayout::shownOnLine(int p, int first) const
{
    const MePart *mePart = measuresGen[first]->meParts.value(p);
    return score.parts[p]->partOutput && mePart && !mePart->restOnlyLine;
}

void LineLayout::recordPlacedMarks(int first) const
{
    int last = first;
    while (!endsLineOnPage(last))
        ++last;
    PlacedMarks placed;
    for (int p = 0; p < score.layoutPartCount(); ++p) {
        for (int s = 0; shownOnLine(p, first) && s < staffCount(p); ++s)
            lineStaffReach(p, s, first, last, &placed);
    }
    for (int i = first; i <= last; ++i)
        measuresGen[i]->placedMarks.clear();
    for (const PlacedMark &mark : std::as_const(placed))
        measuresGen[mark.measure]->placedMarks.insert(mark.direction, {mark.side, mark.near, mark.along, mark.length});
}

LineLayout::Row LineLayout::tightRow(int p, int first, int last, const Row &full) const
{
    const Part *part = score.parts[p];
    // A staff keeps beyond its lines the room its clef reaches out to, whatever else reaches
    // out from it; and half the gap between rows on either side of what does. Marks that set
    // its reach keep their own air past them, which counts towards that half gap as in the
    // full row; at the frame it is all they keep.
    const double half = staffSide * part->noteFontSize;
    const double air = 0.5 * rowGap * part->noteFontSize;
    const auto shownPast = [&](int side) {
        for (int q = p - side; q >= 0 && q < score.layoutPartCount(); q -= side) {
            if (shownOnLine(q, first))
                return true;
        }
        return false;
    };
    const auto airPast = [&](bool framed, double marks, double under) {
        if (marks <= under)
            return air;
        return framed ? 0.0 : std::max(0.0, air - MarkRules::edgeAir);
    };
    Row row {0.0, full.lyricShift, {}, full.barReachFirst, full.barReachLast};
    const int staves = staffCount(p);
    for (int s = 0; s < staves; ++s) {
        const Aligner::StaffReach line = lineStaffReach(p, s, first, last);
        const auto [toFirst, toLast] = reachOf(line);
        const double before = std::max(finiteNonNegative(toFirst), half)
            + airPast(s == 0 && !shownPast(1), line.firstMarkReach, std::max({line.toFirst, line.firstLinesClear, half}));
        row.centres.append(row.width + before);
        row.width += before + std::max(finiteNonNegative(toLast), half)
            + airPast(s + 1 == staves && !shownPast(-1), line.lastMarkReach, std::max({line.toLast, line.lastLinesClear, half}));
    }
    return row;
}

LineLayout::LineFit LineLayout::fitLine(int first, double room) const
{
    int last = first;
    while (!endsLineOnPage(last))
        ++last;
    LineFit fit;
    fit.rows = lineRows(first, last);
    const Measure *opener = measuresGen[first];
    double full = 0.0;
    QList<bool> shown;
    for (int p = 0; p < score.layoutPartCount(); ++p) {
        const MePart *mePart = opener->meParts.value(p);
        shown.append(score.parts[p]->partOutput && mePart && !mePart->restOnlyLine);
        if (shown.last())
            full += fit.rows[p].width;
    }
    fit.extent = full;
    if (full <= room || room <= 0.0)
        return fit;
    // The line is deeper than its page: every row gives up the same share of the air between
    // what its staves reach and its width, as much as the page asks; a line that still does
    // not fit is drawn smaller.
    QList<Row> tight;
    double least = 0.0;
    for (int p = 0; p < fit.rows.size(); ++p) {
        tight.append(tightRow(p, first, last, fit.rows[p]));
        if (shown[p])
            least += tight.last().width;
    }
    const double kept = full > least ? std::clamp((room - least) / (full - least), 0.0, 1.0) : 0.0;
    fit.fitted = true;
    fit.extent = 0.0;
    for (int p = 0; p < fit.rows.size(); ++p) {
        const Row wide = fit.rows[p];
        Row &row = fit.rows[p];
        row.width = tight[p].width + kept * (wide.width - tight[p].width);
        row.centres.clear();
        for (int s = 0; s < wide.centres.size(); ++s)
            row.centres.append(tight[p].centres[s] + kept * (wide.centres[s] - tight[p].centres[s]));
        if (shown[p])
            fit.extent += row.width;
    }
    fit.scale = fit.extent > room ? room / fit.extent : 1.0;
    return fit;
}

void LineLayout::placeParts(Measure *measure, const QList<Row> &rows, double scale)
{
    const Flow flow = page.flow();
    double distance = 0.0;
    for (int p = 0; p < score.layoutPartCount(); ++p) {
        MePart *mePart = measure->meParts.value(p);
        if (!score.parts[p]->partOutput || !mePart)
            continue;
        const Row row = rows.value(p);
        const double width = mePart->restOnlyLine ? 0.0 : row.width * scale;
        mePart->partWidth = width;
        mePart->lyricShift = row.lyricShift;
        // The glyphs keep their size in a row drawn narrower: so does their reach.
        mePart->barReachFirst = mePart->restOnlyLine ? -1.0 : row.barReachFirst;
        mePart->barReachLast = mePart->restOnlyLine ? -1.0 : row.barReachLast;
        mePart->barsByStaff = row.barsByStaff;
        mePart->partOrigin = spanStart(flow, 0.0, distance, width);
        // The centres count from the row's first edge; the measure reads them from its
        // smaller coordinate.
        mePart->staffCentres.clear();
        for (const double centre : row.centres)
            mePart->staffCentres.append(flow.acrossSign() > 0.0 ? centre * scale : width - centre * scale);
        distance += width;
    }
}
