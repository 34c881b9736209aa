/*
 * Frees a note's attached records and counts its beam levels and the Kinko lines beside it.
 */
#include "model/note.h"

#include "model/directive.h"
#include "model/fingering.h"
#include "model/harmonic.h"
#include "model/lyrics.h"
#include "model/notation.h"
#include "model/stopped.h"
#include "model/upbow.h"

#include <algorithm>

Note::~Note()
{
    qDeleteAll(notations);
    qDeleteAll(fingerings);
    qDeleteAll(lyrics);
    qDeleteAll(directives);
    delete upBowObj;
    delete stoppedObj;
    delete harmonicObj;
}

int Note::NumberOfBeams() const
{
    int count = 0;
    // The bound is tested first, so a full array is not read past its end.
    while (count < MaxBeamLevels && beams[count] != BeamNone)
        ++count;
    return count;
}

int kinkoLinesBeside(const Note *note, const Note *before)
{
    // A dotted eighth after a grace note gives max(0, 2) = 2.
    return std::max(kinkoLineCount(note), before ? kinkoLineCount(before) : 0);
}

int kinkoLineCount(const Note *note)
{
    // Tested before the value, so a grace dotted eighth still counts 2.
    if (note->grace)
        return 2;
    // A dotted eighth takes no line of its own.
    if (note->type == 8 && note->dots != 0)
        return 0;
    return flagLevels(note->type);
}
