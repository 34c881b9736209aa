#include "score.h"

// Settings pushes.
void Score::pageApply(Page *, bool) {}
void Score::styleApply(Style *) {}
void Score::partChanged(QList<Part *> *) {}
void Score::multiMeasureRests() {}
void Score::cleanRefresh() {}
QList<Part *> *Score::dupValueParts(const QList<Part *> *)
{
    return new QList<Part *>;
}
