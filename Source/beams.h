#ifndef BEAMS_H
#define BEAMS_H

#include <QObject>

class Part;
class Score;

// Draws the beams of one voice slot.
class Beams : public QObject
{
    Q_OBJECT
public:
    Beams(Score *score, QObject *parent = nullptr)
        : QObject(parent), score(score)
    {
    }

    Score *score;
    bool inProgress = false;
};

#endif
