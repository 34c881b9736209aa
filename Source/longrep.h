#ifndef LONGREP_H
#define LONGREP_H

#include <QObject>

class Part;
class Score;

// Draws the long-repeat marks of one voice slot of a part.
class LongRep : public QObject
{
    Q_OBJECT
public:
    LongRep(Score *score, Part *part, QObject *parent = nullptr)
        : QObject(parent), score(score), part(part)
    {
    }

    // Nothing stays open from one build to the next.
    void clear() { inProgress = false; }

    Score *score;
    Part *part;
    bool inProgress = false;
};

#endif
