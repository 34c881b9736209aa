#ifndef OFFSETCOMMANDS_H
#define OFFSETCOMMANDS_H

#include "edit/scorecommand.h"
#include "model/credit.h"
#include "model/direction.h"
#include "model/directive.h"
#include "model/fingering.h"
#include "model/harmonic.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/stopped.h"
#include "model/upbow.h"

#include <QPointF>

// A symbol's user offset with the flag that it is set. A move keeps a set pair, a reset the
// unset (0, 0), and undoing either gives back pair and flag as they were, so a symbol that was
// never moved is unmoved again.
struct OffsetState
{
    bool edited = false;
    double x = 0.0;
    double y = 0.0;

    // The pair of a symbol never moved is the place the last build computed, which the next
    // build computes again: two unset states are alike whatever their pairs.
    bool operator==(const OffsetState &other) const
    {
        return edited == other.edited && (!edited || (x == other.x && y == other.y));
    }
};

inline OffsetState offsetOf(const OffsetRatio &record)
{
    return {record.edited, record.offsetRatioX, record.offsetRatioY};
}

inline void setOffset(OffsetRatio &record, const OffsetState &state)
{
    record.offsetRatioX = state.x;
    record.offsetRatioY = state.y;
    record.edited = state.edited;
}

// Directions and lyrics keep their pair in note-font ratios under their own names.
template<typename Record>
OffsetState fontOffsetOf(const Record &record)
{
    return {record.edited, record.offsetFontRatioX, record.offsetFontRatioY};
}

template<typename Record>
void setFontOffset(Record &record, const OffsetState &state)
{
    record.offsetFontRatioX = state.x;
    record.offsetFontRatioY = state.y;
    record.edited = state.edited;
}

inline OffsetState offsetOf(const Direction &record)
{
    return fontOffsetOf(record);
}
inline void setOffset(Direction &record, const OffsetState &state)
{
    setFontOffset(record, state);
}
inline OffsetState offsetOf(const Lyrics &record)
{
    return fontOffsetOf(record);
}
inline void setOffset(Lyrics &record, const OffsetState &state)
{
    setFontOffset(record, state);
}

template<typename Record, Record *(Score::*resolver)(const SymbolRef &) const>
struct OffsetAccess
{
    using Value = OffsetState;
    static Record *resolve(const Score &score, const SymbolRef &ref) { return (score.*resolver)(ref); }
    static Value get(const Record *record) { return offsetOf(*record); }
    static void set(Record *record, const Value &value) { setOffset(*record, value); }
};

// Moves the target's offset to a new ratio.
template<typename Access>
class OffsetMove : public SwapCommand<Access>
{
public:
    OffsetMove(Score *score, const SymbolRef &target, const QPointF &ratio)
        : SwapCommand<Access>(score, target, OffsetState {true, ratio.x(), ratio.y()})
    {
    }
};

// Puts the target back at its default place: (0, 0), unedited.
template<typename Access>
class OffsetMoveReset : public SwapCommand<Access>
{
public:
    OffsetMoveReset(Score *score, const SymbolRef &target) : SwapCommand<Access>(score, target, OffsetState {}) {}
};

using DirectionOffset = OffsetAccess<Direction, &Score::directionAt>;
using FingeringOffset = OffsetAccess<Fingering, &Score::fingeringAt>;
using UpBowOffset = OffsetAccess<UpBow, &Score::upBowAt>;
using StoppedOffset = OffsetAccess<Stopped, &Score::stoppedAt>;
using HarmonicOffset = OffsetAccess<Harmonic, &Score::harmonicAt>;
using DirectiveOffset = OffsetAccess<Directive, &Score::directiveAt>;
using CreditOffset = OffsetAccess<Credit, &Score::creditAt>;
using NotationOffset = OffsetAccess<Notation, &Score::notationAt>;
// The octave-instruction mark's offset is its note's.
using OctaveInstOffset = OffsetAccess<Note, &Score::noteAt>;
using LyricOffset = OffsetAccess<Lyrics, &Score::lyricAt>;

// The ten offset families: a move and a reset each.
using DirectionMove = OffsetMove<DirectionOffset>;
using DirectionMoveReset = OffsetMoveReset<DirectionOffset>;
using FingeringMove = OffsetMove<FingeringOffset>;
using FingeringMoveReset = OffsetMoveReset<FingeringOffset>;
using UpBowMove = OffsetMove<UpBowOffset>;
using UpBowMoveReset = OffsetMoveReset<UpBowOffset>;
using StoppedMove = OffsetMove<StoppedOffset>;
using StoppedMoveReset = OffsetMoveReset<StoppedOffset>;
using HarmonicMove = OffsetMove<HarmonicOffset>;
using HarmonicMoveReset = OffsetMoveReset<HarmonicOffset>;
using DirectiveMove = OffsetMove<DirectiveOffset>;
using DirectiveMoveReset = OffsetMoveReset<DirectiveOffset>;
using CreditMove = OffsetMove<CreditOffset>;
using CreditMoveReset = OffsetMoveReset<CreditOffset>;
using NotationMove = OffsetMove<NotationOffset>;
using NotationMoveReset = OffsetMoveReset<NotationOffset>;
using OctaveInstMove = OffsetMove<OctaveInstOffset>;
using OctaveInstMoveReset = OffsetMoveReset<OctaveInstOffset>;
using LyricMove = OffsetMove<LyricOffset>;
using LyricMoveReset = OffsetMoveReset<LyricOffset>;

// A measure's ending bracket keeps a plain point, without a flag.
using EndingOffset = FieldAccess<Measure, &Score::measureAt, QPointF, &Measure::endingOffset>;

class EndingMove : public SwapCommand<EndingOffset>
{
public:
    EndingMove(Score *score, const SymbolRef &measure, const QPointF &offset)
        : SwapCommand(score, measure, offset)
    {
    }
};

class EndingMoveReset : public SwapCommand<EndingOffset>
{
public:
    EndingMoveReset(Score *score, const SymbolRef &measure) : SwapCommand(score, measure, QPointF()) {}
};

#endif
