#ifndef SYLLABICS_H
#define SYLLABICS_H

#include <QObject>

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

    Score *score;
    Part *part;
    int slot;
    int lineSlots[16] = {};
};

#endif
