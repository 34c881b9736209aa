#include "score.h"

QStringList Score::addNoteTranslate(Measure *, int, int, int, int, QStringList names)
{
    return names;
}
