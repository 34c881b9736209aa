#ifndef VOICEWALK_H
#define VOICEWALK_H

#include "model/measure.h"
#include "model/voice.h"

#include <QList>

// Calls `visit(measureIndex, measure, noteIndex, note)` for every note of voice slot `v` of
// part `p` in one measure, rests and chord members included; nothing when the measure has no
// such part or slot.
template<typename Visit>
void walkMeasureVoice(int m, Measure *measure, int p, int v, Visit &&visit)
{
    const Voice *slot = measure ? measure->voice(p, v) : nullptr;
    if (!slot)
        return;
    for (int i = 0; i < slot->notes.size(); ++i)
        visit(m, measure, i, slot->notes[i]);
}

// Walks voice slot `v` of part `p` through the measures in order and calls
// `visit(measureIndex, measure, noteIndex, note)` for every note, rests and chord members
// included. Measures without that part or slot are passed over.
template<typename Visit>
void walkVoice(const QList<Measure *> &measures, int p, int v, Visit &&visit)
{
    for (int m = 0; m < measures.size(); ++m)
        walkMeasureVoice(m, measures[m], p, v, visit);
}

// Walks every voice slot of part `p` measure by measure (all slots of a measure before the
// next measure), with the same calls as `walkVoice`.
template<typename Visit>
void walkPart(const QList<Measure *> &measures, int p, Visit &&visit)
{
    for (int m = 0; m < measures.size(); ++m) {
        for (int v = 0; v < MaxVoices; ++v)
            walkMeasureVoice(m, measures[m], p, v, visit);
    }
}

#endif
