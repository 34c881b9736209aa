/*
 * Both generators report success without reading their arguments or drawing.
 */
#include "score.h"

bool Score::genNotationItems(int, int, int, int, Note *, qreal)
{
    return true;
}

bool Score::genNotationTremoloWave(int, int, int, int, int, Note *, Notation *, qreal)
{
    return true;
}
