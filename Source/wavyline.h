#ifndef WAVYLINE_H
#define WAVYLINE_H

#include <QObject>

class Part;
class Score;

// Draws the wavy lines (trills and vibrato) of a part.
class WaveLine : public QObject
{
    Q_OBJECT
public:
    WaveLine(Score *score, Part *part, QObject *parent = nullptr)
        : QObject(parent), score(score), part(part)
    {
    }

    Score *score;
    Part *part;
};

#endif
