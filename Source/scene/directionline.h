#ifndef DIRECTIONLINE_H
#define DIRECTIONLINE_H

#include "model/measure.h"
#include "model/scoretypes.h"
#include "scene/spannerstarts.h"
#include "score.h"

#include <QCoreApplication>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

class Direction;
class Part;
class QGraphicsItem;

// Whether a direction of this type is drawn as a line from its start to its stop: a wedge, a
// bracket or dashes line, an octave shift.
bool isDirectionSpanner(DirectionType type);

// The base of the lines a part draws from a start direction to a stop direction (wedges,
// bracket lines, octave shifts). A start waits in the slot of its number; the stop takes it
// out and draws the whole line, one piece per system crossed, the first piece with a grip that
// stands for the start. The line reads the score and writes only the scene and the directions'
// items.
class DirectionLine
{
    Q_DECLARE_TR_FUNCTIONS(DirectionLine)
public:
    // One piece of a line: the stretch `start` to `end` (mm along time) from measure `first` to
    // measure `index` of the score's measures, on one system; `count` 1 for the first piece;
    // `last` for the piece that ends at the stop.
    struct Piece
    {
        int first;
        int index;
        double start;
        double end;
        int count;
        bool last;
    };

    // Hands a spanner direction at `along` (mm) in `measure` to the line of `drawingPart` that
    // draws its kind.
    static void handOff(const Score &openScore, const Part *drawingPart, Measure *measure,
                        int voice, Direction *direction, double along, double partScale);
    // Writes the direction's effective visibility and shows, hides or dims the item by it.
    static void applyVisibility(const Score &openScore, QGraphicsItem *item, Direction *direction);
    // Makes `item` the selectable, movable item of the direction, tagged with `tag`.
    static void registerItem(const Score &openScore, QGraphicsItem *item, const SymbolRef &tag,
                             Direction *direction, bool hover);

protected:
    // What a stop found in its slot. Only an open stop holds a start to draw from; its slot is
    // empty again.
    struct Stop
    {
        bool open = false;
        // The start lay after the stop and was dropped: the stop still counts as handled.
        bool dropped = false;
        int slot = -1;
        int startIndex = 0;
        int stopIndex = 0;
        int partIndex = -1;
        int voice = 0;
        double startLocation = 0.0;
        Direction *start = nullptr;
        // Where the start direction lives, for the grip.
        SymbolRef tag;
    };

    // `kind` names the line in the log.
    DirectionLine(Score *openScore, Part *linePart, const QString &lineKind);
    ~DirectionLine() = default;

    // Keeps a start in the slot of its number; the slot, or -1 for a number beyond the slots.
    template<int N>
    int keepStart(SpannerStarts<N> &starts, Measure *measure, int voice, Direction *direction,
                  double location) const;
    // Takes the start of the stop's slot for a stop in `measure`.
    template<int N>
    Stop takeStart(SpannerStarts<N> &starts, Measure *measure, const Direction *direction) const;
    // The pieces from the start to `stopLocation` in the stop's measure, one per system
    // crossed; a piece after a system end starts at the next measure's start edge, plus that
    // measure's start pad when `afterPad`.
    QList<Piece> pieces(const Stop &stop, double stopLocation, bool afterPad) const;
    // Scene position of a piece starting at `along` (mm) on staff `staff` of the piece's
    // measure, moved across by the start direction's offset.
    QPointF piecePos(const Stop &stop, const Piece &piece, int staff, double along) const;
    // The grip over a line's first piece, halved across when the line runs on.
    void addHandle(QGraphicsItem *piece, const Stop &stop, bool halveAcross) const;
    // Where the line's placement set the line that `stop` closes; none where it did not.
    const Measure::PlacedMark *placedOf(const Stop &stop, const Piece &piece) const;
    // Moves the first piece of an unmoved line, drawn as `piece`, where its line's placement set
    // it, its ink on its staff's centre `centre` (scene units); answers the move across.
    double moveToPlaced(QGraphicsItem *piece, const Measure::PlacedMark &placed, double centre) const;
    // The scene box of what a drawn piece inks.
    static QRectF inkOf(const QGraphicsItem &piece);

    // The score the line reads; a part made outside a score (in tests) has none, so a pointer.
    const Score *const score;
    Part *const part;

private:
    // The slot of a direction's number among `count` slots; -1, with a log line, beyond them.
    int slotOf(const Direction *direction, int count) const;
    // Where a start direction lives: in measure `startIndex`, or in a later measure of the run
    // that the measure begins.
    SymbolRef tagOf(int startIndex, int partIndex, int voice, const Direction *direction) const;

    // The grips' score, which a move asks for a regeneration, and the log's.
    Score *const owner;
    const QString kind;
};

template<int N>
int DirectionLine::keepStart(SpannerStarts<N> &starts, Measure *measure, int voice,
                             Direction *direction, double location) const
{
    const int slot = slotOf(direction, N);
    if (slot >= 0)
        starts.storeStart(slot, measure, voice, direction, location);
    return slot;
}

template<int N>
DirectionLine::Stop DirectionLine::takeStart(SpannerStarts<N> &starts, Measure *measure,
                                             const Direction *direction) const
{
    using Span = typename SpannerStarts<N>::Span;
    Stop stop;
    stop.slot = slotOf(direction, N);
    if (stop.slot < 0)
        return stop;
    const Span found
        = starts.span(score->measures, stop.slot, measure, &stop.startIndex, &stop.stopIndex);
    if (found != Span::Open) {
        stop.dropped = found == Span::Dropped;
        return stop;
    }
    stop.open = true;
    stop.start = starts.startDirection[stop.slot];
    stop.voice = starts.startVoice[stop.slot];
    stop.startLocation = starts.startLocation[stop.slot];
    stop.partIndex = int(score->parts.indexOf(part));
    stop.tag = tagOf(stop.startIndex, stop.partIndex, stop.voice, stop.start);
    starts.emptySlot(stop.slot);
    return stop;
}

#endif
