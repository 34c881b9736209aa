/*
 * Zeroes multiMeasureRestsJS and makes measuresGen a copy of the list that points to the same
 * measures.
 */
#include "score.h"

#include "measure.h"

void Score::setMultiMeasureRests(bool searchRuns)
{
    Q_UNUSED(searchRuns)
    for (Measure *measure : std::as_const(measures))
        measure->multiMeasureRestsJS = 0;
}

bool Score::setMeasuresGen()
{
    measuresGen = measures;
    return false;
}
