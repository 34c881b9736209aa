#ifndef WEDGE_H
#define WEDGE_H

#include <QObject>

class Part;
class Score;

// Draws the crescendo and diminuendo wedges of a part.
class Wedge : public QObject
{
    Q_OBJECT
public:
    Wedge(Score *score, Part *part, QObject *parent = nullptr)
        : QObject(parent), score(score), part(part)
    {
    }

    Score *score;
    Part *part;
};

#endif
