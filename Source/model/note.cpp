#include "model/note.h"

#include "model/directive.h"
#include "model/fingering.h"
#include "model/harmonic.h"
#include "model/lyrics.h"
#include "model/notation.h"
#include "model/stopped.h"
#include "model/upbow.h"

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
    int count = 0;
    while (count < MaxBeamLevels && beams[count] != BeamNone)
        ++count;
    return count;
}
