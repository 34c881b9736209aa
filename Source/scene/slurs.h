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
    void setState(const State &state) { slurSlots = state; }

    // `stageLoc`: the across place (mm) of the start note's first item from the part's centre.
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
        bool operator==(const Slot &other) const
        {
            return startMeasure == other.startMeasure && startNote == other.startNote
                && startNotation == other.startNotation && stageLoc == other.stageLoc;
        }
    };

private:
    struct Walk;
    struct Piece;

    bool stop(Measure *measure, Note *note, Notation *stopNotation, int stopIndex, bool staff);
    void startTraditional(Walk &walk) const;
    void startStaff(Walk &walk) const;
    // The curve and place of piece `n` of the walk, which ends at measure `m`.
    Piece traditionalPiece(const Walk &walk, int m, int n) const;
    Piece staffPiece(Walk &walk, int m, int n) const;
    QGraphicsPathItem *makePiece(const Walk &walk, int m, int n, const Piece &piece);
    void tag(QGraphicsPathItem *item, Notation *notation, int measure, const Note *note,
             const Walk &walk) const;
    void applyVisibility(QGraphicsPathItem *item, const Notation *notation) const;
    void drawSlur(const Flow &flow, QGraphicsPathItem *item, bool above, QPointF vector,
                  qreal shift1, qreal shift2, qreal height) const;

    std::array<Slot, slotCount> slurSlots {};
};

#endif
