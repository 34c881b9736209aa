/*
 * Steps for the traditional notations that add no items; the two translating methods hand back the
 * name list they were given.
 */
#include "score.h"

QStringList Score::addNoteTranslateKinkoTrad(Measure *, int, int, Note *, int, QStringList names)
{
    return names;
}

QStringList Score::addNoteTranslateTozanTrad(Measure *, int, int, Note *, int, QStringList names)
{
    return names;
}

void Score::addSpacer(Measure *, int, int, int, int)
{
}

void Score::addNoteExtensionsTozanTrad(Note *, Measure *, int, int, int)
{
}

void Score::addRestTozanTrad(Measure *, int, int, Note *, int)
{
}
