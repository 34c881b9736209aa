#ifndef SPANNERSTARTS_H
#define SPANNERSTARTS_H

#include "model/measure.h"

#include <QList>

#include <array>

class Direction;
class DirectionLine;

// The starts of one kind of direction line (wedge, bracket, octave shift) that wait for their
// stops, one per slot: the direction's number. A stop finds its start here and then draws the
// whole line at once.
template<int N>
class SpannerStarts
{
public:
    static constexpr int SlotCount = N;

    std::array<Measure *, N> startMeasure {};
    std::array<int, N> startVoice {};
    std::array<double, N> startLocation {};
    std::array<Direction *, N> startDirection {};

    // The open starts (see `Tie::State`).
    struct Starts
    {
        std::array<Measure *, N> measure;
        std::array<int, N> voice;
        std::array<double, N> location;
        std::array<Direction *, N> direction;
        bool operator==(const Starts &other) const
        {
            return measure == other.measure && voice == other.voice && location == other.location
                && direction == other.direction;
        }
    };
    Starts starts() const { return {startMeasure, startVoice, startLocation, startDirection}; }
    void setStarts(const Starts &starts)
    {
        startMeasure = starts.measure;
        startVoice = starts.voice;
        startLocation = starts.location;
        startDirection = starts.direction;
    }

protected:
    // The line's base keeps the starts and takes them out for the stops.
    friend class DirectionLine;

    // What a stop finds in its slot.
    enum class Span {
        NoStart, // nothing to draw: no start, or one whose measure left the score
        Dropped, // the start lay after the stop; the slot is emptied
        Open,    // a start to draw from
    };

    void emptySlot(int slot)
    {
        startMeasure[slot] = nullptr;
        startVoice[slot] = 0;
        startLocation[slot] = 0.0;
        startDirection[slot] = nullptr;
    }
    void emptySlots()
    {
        for (int i = 0; i < N; ++i)
            emptySlot(i);
    }
    void storeStart(int slot, Measure *measure, int voice, Direction *direction, double location)
    {
        startMeasure[slot] = measure;
        startVoice[slot] = voice;
        startLocation[slot] = location;
        startDirection[slot] = direction;
    }

    // The measures (indices in `measures`) from the slot's start to a stop in `measure`.
    Span span(const QList<Measure *> &measures, int slot, Measure *measure, int *startIndex,
              int *stopIndex)
    {
        if (!startMeasure[slot] || !startDirection[slot])
            return Span::NoStart;
        *startIndex = measureIndex(measures, startMeasure[slot]);
        if (*startIndex < 0) {
            emptySlot(slot);
            return Span::NoStart;
        }
        *stopIndex = measureIndex(measures, measure);
        if (*stopIndex < *startIndex) {
            emptySlot(slot);
            return Span::Dropped;
        }
        return Span::Open;
    }
};

#endif
