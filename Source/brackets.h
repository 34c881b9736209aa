#ifndef BRACKETS_H
#define BRACKETS_H

#include <array>

class Part;
class Score;
class QObject;

// Draws the bracket and dashes lines of a part; its slots hold the lines in progress.
class Brackets
{
public:
    Brackets(Score *score, Part *part, QObject * = nullptr) : score(score), part(part) {}

    void clear() { bracketSlots.fill(0); }

    Score *score;
    Part *part;
    std::array<int, 5> bracketSlots {};
};

#endif
