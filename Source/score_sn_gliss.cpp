/*
 * Both glissando calls draw nothing and leave measure and note unchanged.
 */
#include "score.h"

#include "measure.h"
#include "note.h"

void Score::drawGlissandoSlideSN(Measure *, int, int, Note *, bool)
{
}

void Score::drawGlissandoSlide(Measure *, int, int, Note *, bool)
{
}
