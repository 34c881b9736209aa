#ifndef TIE_H
#define TIE_H

#include "scoretypes.h"

#include <QObject>
#include <QPointF>

#include <array>

class Measure;
class Note;
class Part;
class QGraphicsItem;
class Score;

// Draws the ties of a part. A begin opens one of five slotCount and draws nothing; the stop of the
// same pitch closes it and draws the tie as one crescent, or as two when it crosses a line.
class Tie : public QObject
{
    Q_OBJECT
public:
    Tie(Score *score, Part *part, QObject *parent = nullptr);

    static constexpr int slotCount = 5;

    // Empties every slot: nothing stays open from one build to the next.
    void tieClear();
    bool isOpen(int slot) const { return tieSlots.at(slot).indexSet; }
    void tieBegin(Note *note, int lineNumber, StemType stemType, QPointF startPos, QPointF splitPos);
    void tieBeginSN(Measure *measure, Note *note, int lineNumber, StemType stemType,
                    QPointF startPos, QPointF splitPos);
    void tieStop(Note *note, int stopLineNumber, QPointF stopPos, bool visible, qreal startPad);
    void tieStopSN(Measure *measure, Note *note, int stopLineNumber, QPointF stopPos, bool visible,
                   qreal startPad);

    // One crescent in scene coordinates, not yet in the scene.
    QGraphicsItem *drawHorizontalTie(bool upward, qreal xs, qreal xt, qreal y);
    QGraphicsItem *drawVerticalTie(bool upward, qreal ys, qreal yt, qreal x);

    Score *score;
    Part *part;

private:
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
    };
    std::array<Slot, slotCount> tieSlots {};
};

#endif
