/*
 * Both scaling passes run line breaks, page breaks and page fitting in that order and return the
 * result of the fitting.
 */
#include "score.h"

bool Score::scaleMeasuresHori2()
{
    lineBreaksFix();
    pageBreaks();
    return fitAllPages();
}

bool Score::scaleMeasuresVert2()
{
    lineBreaksFix();
    pageBreaks();
    return fitAllPages();
}

void Score::setMeasureTotalStartPad(Measure *measure)
{
    Q_UNUSED(measure)
}

double Score::getPartFullNamePad() const
{
    return 0.0;
}
