#ifndef TUPLET_H
#define TUPLET_H

#include <QList>
#include <QObject>
#include <QPointF>

#include <array>

class Flow;
class Measure;
class Score;

// Draws the tuplets of one voice of one part within one measure: a begin stores the start of a
// slot, the matching stop draws the bracket and the number at once. A stop whose slot this
// object never began (a tuplet across a barline) draws nothing. In staff notation a tuplet
// stands beyond the ones drawn inside it.
class Tuplet : public QObject
{
    Q_OBJECT
public:
    explicit Tuplet(Score *score, QObject *parent = nullptr);

    static constexpr int slotCount = 5;

    // The part whose voice the object serves; its note-font size scales the traditional form.
    void setPartIndex(int part);

    // Traditional notations: the start and stop points are page millimetres.
    void tupletBegin(int index, int number, bool bracket, QPointF start);
    void tupletStop(int index, QPointF stop);
    void drawTuplet(int index);

    // Staff notation: the notes are given by their place in the voice's note list.
    void tupletBeginSN(int index, int noteNo);
    void tupletStopSN(int index, Measure *measure, int part, int voice, int noteNo);
    void drawTupletSN_Hori(int index, Measure *measure, int part, int voice);
    void drawTupletSN_Vert(int index, Measure *measure, int part, int voice);

    Score *score;

private:
    struct Slot
    {
        bool begun = false;
        bool tupletBracket = false;
        int tupletNumber = 0;
        int part = 0;
        QPointF startPos;
        QPointF stopPos;
        int startNoteNo = -1;
        int stopNoteNo = -1;
    };

    // A staff-notation tuplet drawn: its notes, its side and the pitchward place (mm) of the
    // far edge of its number, which a tuplet holding it stands beyond.
    struct DrawnSN
    {
        int start = 0;
        int stop = 0;
        bool down = false;
        double edge = 0.0;
    };

    static bool valid(int index) { return index >= 0 && index < slotCount; }
    void drawTupletSN(const Flow &flow, int index, Measure *measure, int part, int voice);

    std::array<Slot, slotCount> tupletSlots {};
    QList<DrawnSN> drawnSN;
    int partIndex = 0;
};

#endif
