#ifndef SLURS_H
#define SLURS_H

#include "model/scoretypes.h"

#include <QObject>
#include <QPointF>

#include <array>

class Flow;
class Measure;
class Notation;
class Note;
class Part;
class QGraphicsPathItem;
class Score;

// Draws the slurs of one voice slot of a part. A begin stores the start in the slot of its
// number; the stop draws the whole slur at once, one piece per system crossed. The first piece
// (and the last of a split slur) is the user's handle: selectable and tagged as its notation.
// A slur hangs on the chord of the note that holds its notation. A stop its own voice holds no
// start for takes the start of its number that another voice of the part holds and does not
// stop itself; one that comes before such a start in the build, at a later time of the same
// measure, waits there for it. Whether a start stops in its own voice is the slurs' one rule
// (SlurRules), which the line's outline pairs the slurs by too.
class Slurs : public QObject
{
    Q_OBJECT
public:
    Slurs(Score *score, Part *part, int voice, QObject *parent = nullptr);

    static constexpr int slotCount = MaxSlurs;

    // Empties every slot, so that no start survives into the next build.
    void reset();
    bool isOpen(int slot) const;
    struct Slot;
    // The open starts (see `Tie::State`).
    using State = std::array<Slot, slotCount>;
    const State &state() const { return slurSlots; }
    void setState(const State &state)
    {
        slurSlots = state;
        waiting.fill(Waiting());
    }

    // `note` holds the notation; `stageLoc`: the across place (mm) of its chord's first item
    // from the part's centre.
    void slurBegin(Measure *measure, Note *note, Notation *notation, int index, double stageLoc);
    // Both stops return false: the caller has nothing to learn from them.
    bool slurStop(Measure *measure, Note *note, Notation *slurStopNotation, int stopIndex);
    bool slurStopSN(Measure *measure, Note *note, Notation *slurStopNotation, int stopIndex);

    // Gives `item` the curve of a piece whose end lies (x, y) scene units from its start.
    void drawHorizontalSlur(QGraphicsPathItem *item, bool above, qreal x, qreal y, qreal shift1,
                            qreal shift2, qreal height);
    void drawVerticalSlur(QGraphicsPathItem *item, bool above, qreal x, qreal y, qreal shift1,
                          qreal shift2, qreal height);

    Score *score;
    Part *part;
    int voice;

    struct Slot
    {
        Measure *startMeasure = nullptr;
        Note *startNote = nullptr;
        Notation *startNotation = nullptr;
        double stageLoc = 0.0;
        // The start's own voice stops it later: no other voice takes it.
        bool stopsInVoice = false;
        bool operator==(const Slot &other) const
        {
            return startMeasure == other.startMeasure && startNote == other.startNote
                && startNotation == other.startNotation && stageLoc == other.stageLoc
                && stopsInVoice == other.stopsInVoice;
        }
    };

private:
    struct Walk;
    struct Piece;
    // A stop that found no start, kept until the build leaves its measure.
    struct Waiting
    {
        Measure *measure = nullptr;
        Note *note = nullptr;
        Notation *notation = nullptr;
        bool staff = false;
    };

    bool stop(Measure *measure, Note *note, Notation *stopNotation, int stopIndex, bool staff);
    bool stopsInVoice(Measure *measure, const Note *note, int index) const;
    // The voice of the part whose open start of slot `index` a stop at `note` of this voice
    // takes; null when none.
    Slurs *foreignStart(int index) const;
    // The voice of the part whose stop waits in `measure` for a start at `note` of this voice.
    Slurs *waitingStop(Measure *measure, const Note *note, int index) const;
    void draw(const Slot &slot, const Slurs &startVoice, Measure *measure, Note *note, Notation *stopNotation,
              int index, bool staff);
    void startTraditional(Walk &walk) const;
    void startStaff(Walk &walk) const;
    // The curve and place of piece `n` of the walk, which ends at measure `m`.
    Piece traditionalPiece(const Walk &walk, int m, int n) const;
    Piece staffPiece(Walk &walk, int m, int n) const;
    QGraphicsPathItem *makePiece(const Walk &walk, int m, int n, const Piece &piece);
    // Tags a handle as the notation at the slur's start or at its stop.
    void tag(QGraphicsPathItem *item, Notation *notation, bool atStart, const Walk &walk) const;
    void applyVisibility(QGraphicsPathItem *item, const Notation *notation) const;
    void drawSlur(const Flow &flow, QGraphicsPathItem *item, bool above, QPointF vector,
                  qreal shift1, qreal shift2, qreal height) const;

    std::array<Slot, slotCount> slurSlots {};
    std::array<Waiting, slotCount> waiting {};
};

#endif
