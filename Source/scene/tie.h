#ifndef TIE_H
#define TIE_H

#include "model/scoretypes.h"

#include <QObject>
#include <QPointF>

#include <vector>

class Flow;
class Measure;
class Note;
class Part;
class QGraphicsItem;
class Score;

// Draws the ties of a part. A begin opens a slot and draws nothing; the stop of the same pitch
// closes it and draws the tie as one crescent, or as two when it crosses a line. Positions are
// page millimetres; "upward" means toward the higher pitches (up the page in horizontal
// writing, to the right in vertical writing).
class Tie : public QObject
{
    Q_OBJECT
public:
    Tie(Score *score, Part *part, QObject *parent = nullptr);

    // The slots a part starts with; a chord of more notes opens more, so no open tie is lost.
    static constexpr int slotCount = 5;

    // Empties every slot: nothing stays open from one build to the next.
    void tieClear();
    bool isOpen(int slot) const;
    struct Slot;
    // The open starts, which a build that begins again at a page takes up where another
    // stood there.
    using State = std::vector<Slot>;
    const State &state() const { return tieSlots; }
    // No tie waits for its stop.
    bool idle() const { return openCount() == 0; }
    void setState(const State &state) { tieSlots = state; }
    int openCount() const;

    void tieBegin(Measure *measure, Note *note, int lineNumber, StemType stemType, QPointF startPos, QPointF splitPos);
    void tieBeginSN(Measure *measure, Note *note, int lineNumber, StemType stemType,
                    QPointF startPos, QPointF splitPos);
    // A stop whose pitch has no open tie draws nothing and changes no slot.
    // Closes the open tie `note` stops without drawing it: a style that marks a tie's stop by a
    // bar of its own.
    void tieClose(const Note *note);
    void tieStop(Note *note, int stopLineNumber, QPointF stopPos, bool visible, qreal startPad);
    void tieStopSN(Measure *measure, Note *note, int stopLineNumber, QPointF stopPos, bool visible,
                   qreal startPad);

    // One crescent in scene coordinates, not yet in the scene.
    QGraphicsItem *drawHorizontalTie(bool upward, qreal xs, qreal xt, qreal y);
    QGraphicsItem *drawVerticalTie(bool upward, qreal ys, qreal yt, qreal x);

    Score *score;
    Part *part;

    struct Slot
    {
        bool indexSet = false;
        Measure *startMeasure = nullptr;
        Note *startNote = nullptr;
        int startPitch = 0;
        int startVoice = 0;
        int startLineNumber = 0;
        QPointF startPos;
        QPointF splitPos;
        // Equal where it counts: a closed slot is read no more.
        bool operator==(const Slot &other) const
        {
            if (indexSet != other.indexSet)
                return false;
            return !indexSet
                || (startMeasure == other.startMeasure && startNote == other.startNote
                    && startPitch == other.startPitch && startVoice == other.startVoice
                    && startLineNumber == other.startLineNumber && startPos == other.startPos
                    && splitPos == other.splitPos);
        }
    };

private:

    void begin(Measure *measure, Note *note, int lineNumber, QPointF startPos, QPointF splitPos);
    // Closes the open tie `note` stops and hands it out; false when there is none.
    bool take(const Note *note, Slot *taken);
    // One crescent from `from` to `to` along time at `across` (all scene units).
    QGraphicsItem *drawTie(const Flow &flow, bool upward, qreal from, qreal to, qreal across) const;
    // A piece of the line that holds `line`, where it is given: the first arc of a tie across
    // a line's end stands on the start's line, which may be drawn smaller than the stop's.
    void addPiece(QGraphicsItem *piece, bool visible, const Measure *line = nullptr) const;

    std::vector<Slot> tieSlots;
};

#endif
