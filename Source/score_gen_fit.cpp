/*
 * Page fitting keeps the scale as it is: both fit functions hand scalePad back, and fitAllPages
 * reports success.
 */
#include "score.h"

bool Score::fitAllPages()
{
    return true;
}

QPointF Score::fitPageHori(int startMe, int stopMe, QPointF scalePad)
{
    Q_UNUSED(startMe)
    Q_UNUSED(stopMe)
    return scalePad;
}

QPointF Score::fitPageVert(int startMe, int stopMe, QPointF scalePad)
{
    Q_UNUSED(startMe)
    Q_UNUSED(stopMe)
    return scalePad;
}
