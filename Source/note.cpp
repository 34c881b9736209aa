/*
 * Frees the objects a note owns when it is destroyed and counts its leading beam levels.
 */
#include "note.h"

#include "directive.h"
#include "fingering.h"
#include "harmonic.h"
#include "lyrics.h"
#include "notation.h"
#include "stopped.h"
#include "upbow.h"

Note::Note(QObject *parent) : QObject(parent) {}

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
    // A gap ends the count: codes on levels 0 and 2 alone give 1.
    int count = 0;
    while (count < MaxBeamLevels && beams[count] != BeamNone)
        ++count;
    return count;
}
