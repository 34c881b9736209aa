#ifndef SLURS_H
#define SLURS_H

#include <QObject>

#include <algorithm>
#include <iterator>

class Part;
class Score;

// Draws the slurs of one voice slot of a part; its five slots hold the slurs in progress.
class Slurs : public QObject
{
    Q_OBJECT
public:
    Slurs(Score *score, Part *part, int slot, QObject *parent = nullptr)
        : QObject(parent), score(score), part(part), slot(slot)
    {
    }

    // Nothing stays open from one build to the next.
    void clear() { std::fill(std::begin(slurSlots), std::end(slurSlots), 0); }

    Score *score;
    Part *part;
    int slot;
    int slurSlots[5] = {};
};

#endif
