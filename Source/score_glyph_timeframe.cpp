/*
 * Time-frame steps that add no items; the name list passed in comes back unchanged.
 */
#include "score.h"

QStringList Score::addNoteTranslateTimeFrame(Measure *, int, int, int, int, QStringList prevNames)
{
    return prevNames;
}

void Score::addRestTimeFrame(Measure *, int, int, Note *, int)
{
}

void Score::addNoteExtensionsTimeFrame(Note *, Measure *, int, int, int)
{
}
