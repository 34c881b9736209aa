#ifndef TIE_H
#define TIE_H

#include <QObject>

#include <algorithm>
#include <iterator>

class Part;
class Score;

// Draws the ties of a part; its five slots hold the ties in progress.
class Tie : public QObject
{
    Q_OBJECT
public:
    Tie(Score *score, Part *part, QObject *parent = nullptr)
        : QObject(parent), score(score), part(part)
    {
    }

    // Empties every slot: nothing stays open from one build to the next.
    void tieClear() { std::fill(std::begin(tieSlots), std::end(tieSlots), 0); }

    Score *score;
    Part *part;
    int tieSlots[5] = {};
};

#endif
