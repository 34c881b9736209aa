/*
 * Both generators ignore their arguments, draw nothing and return a constant.
 */
#include "score.h"

bool Score::genFingeringItems(int, int, int, int, Note *, qreal)
{
    return true;
}

bool Score::genTechnicalItems(int, int, int, int, Note *, qreal)
{
    return false;
}
