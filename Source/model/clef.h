#ifndef CLEF_H
#define CLEF_H

#include <QString>

// A clef as the file states it: its sign ("G", "F", "C", "percussion", ...), the staff line it
// stands on counted from the bottom (0 when the file names none: the sign's usual line) and
// the octaves its notes sound away from where they are written.
struct Clef
{
    QString sign;
    int line = 0;
    int octaveChange = 0;

    bool operator==(const Clef &other) const
    {
        return sign == other.sign && line == other.line && octaveChange == other.octaveChange;
    }
    bool operator!=(const Clef &other) const { return !(*this == other); }
};

#endif
