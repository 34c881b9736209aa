#ifndef SCOREFILECHECK_H
#define SCOREFILECHECK_H

#include <QString>

// What a score file's text says about the program that wrote it, before it is read.
enum class ScoreFileCheck {
    Accepted,
    NotScore, // no partwise score at all
    TooOld    // written by a first version, whose files must be imported again
};

ScoreFileCheck checkScoreFileText(const QString &text);

#endif
