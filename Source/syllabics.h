#ifndef SYLLABICS_H
#define SYLLABICS_H

#include <QObject>

#include <algorithm>
#include <iterator>

class Part;
class Score;

// Draws the lyric extension lines of one voice slot; one slot per lyric line.
class Syllabics : public QObject
{
    Q_OBJECT
public:
    Syllabics(Score *score, Part *part, int slot, QObject *parent = nullptr)
        : QObject(parent), score(score), part(part), slot(slot)
    {
    }

    // Empties every slot: nothing stays open from one build to the next.
    void reset() { std::fill(std::begin(lineSlots), std::end(lineSlots), 0); }

    Score *score;
    Part *part;
    int slot;
    int lineSlots[16] = {};
};

#endif
