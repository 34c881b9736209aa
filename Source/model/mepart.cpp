/*
 * Creates a voice only when its slot is first asked for, and deletes them all with the part.
 */
#include "model/mepart.h"

#include "model/voice.h"

MePart::MePart()
    : voices(MaxVoices, nullptr), wholeMeasureRest(MaxVoices, false)
{
}

Voice *MePart::makeVoice(int v)
{
    if (v < 0 || v >= voices.size())
        return nullptr;
    if (!voices[v])
        voices[v] = new Voice;
    return voices[v];
}

MePart::~MePart()
{
    qDeleteAll(voices);
}
