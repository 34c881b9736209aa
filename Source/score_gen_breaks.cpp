/*
 * Resets the break flags and line sizes of the score and tells whether a generated measure opens a
 * line. Clearing walks measures, while beginsLine reads measuresGen.
 */
#include "score.h"

#include "measure.h"

void Score::clearBreaks()
{
    for (Measure *measure : std::as_const(measures)) {
        measure->lineBreak = false;
        measure->pageBreak = false;
    }
}

bool Score::clearMeasureLinePageBreaks()
{
    clearBreaks();
    return true;
}

bool Score::lineBreaksAuto()
{
    clearBreaks();
    lineSizes.clear();
    return true;
}

bool Score::lineBreaksFix()
{
    clearBreaks();
    lineSizes.clear();
    return true;
}

bool Score::pageBreaks()
{
    return true;
}

bool Score::beginsLine(int genIndex) const
{
    // Index 3 begins a line when measure 2 has lineBreak set; the range tests come first because
    // they guard the lookup.
    return genIndex <= 0 || genIndex > measuresGen.size()
        || measuresGen[genIndex - 1]->lineBreak;
}
