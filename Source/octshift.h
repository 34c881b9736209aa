#ifndef OCTSHIFT_H
#define OCTSHIFT_H

#include <QObject>

#include <algorithm>
#include <iterator>

class Part;
class Score;

// Draws the octave-shift lines of a part; its five slots hold the shifts in progress.
class OctShift : public QObject
{
    Q_OBJECT
public:
    OctShift(Score *score, Part *part, QObject *parent = nullptr)
        : QObject(parent), score(score), part(part)
    {
    }

    void clear() { std::fill(std::begin(shiftSlots), std::end(shiftSlots), 0); }

    Score *score;
    Part *part;
    int shiftSlots[5] = {};
};

#endif
