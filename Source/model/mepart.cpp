#include "model/mepart.h"

#include "model/voice.h"

MePart::MePart(QObject *parent) : QObject(parent), wholeMeasureRest(MaxVoices, false)
{
    voices.reserve(MaxVoices);
    for (int v = 0; v < MaxVoices; ++v)
        voices.append(new Voice);
}

MePart::~MePart()
{
    qDeleteAll(voices);
}
