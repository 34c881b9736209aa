/*
 * Reports success for score generation without touching any state.
 */
#include "score.h"

bool Score::generateScore()
{
    return true;
}
