#ifndef SLURS_H
#define SLURS_H

#include <QObject>

#include <array>

class Measure;
class Notation;
class Note;
class Part;
class QGraphicsPathItem;
class Score;

// Draws the slurs of one voice slot of a part. A begin stores the start in the slot of its
// number; the stop draws the whole slur, one piece per system crossed.
class Slurs : public QObject
{
    Q_OBJECT
public:
    Slurs(Score *score, Part *part, int voice, QObject *parent = nullptr);

    static constexpr int slotCount = 5;

    // Empties every slot, so that no start survives into the next build.
    void reset();
    bool isOpen(int slot) const { return slurSlots.at(slot).startMeasure != nullptr; }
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

private:
    struct Slot
    {
        Measure *startMeasure = nullptr;
        Note *startNote = nullptr;
        Notation *startNotation = nullptr;
        double stageLoc = 0.0;
    };
    std::array<Slot, slotCount> slurSlots {};
};

#endif
