#ifndef VOICEWALK_H
#define VOICEWALK_H

#include "measure.h"
#include "voice.h"

#include <QList>

// Walks voice slot `v` of part `p` through the measures in order and calls
// `visit(measureIndex, measure, noteIndex, note)` for every note, rests and chord members
// included. Measures without that part or slot are passed over.
template<typename Visit>
void walkVoice(const QList<Measure *> &measures, int p, int v, Visit &&visit)
{
    for (int m = 0; m < measures.size(); ++m) {
        Measure *measure = measures[m];
        const Voice *slot = measure ? measure->voice(p, v) : nullptr;
        if (!slot)
            continue;
        for (int i = 0; i < slot->notes.size(); ++i)
            visit(m, measure, i, slot->notes[i]);
    }
}

#endif
