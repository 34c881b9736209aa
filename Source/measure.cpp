/*
 * Ties a measure to its Layouter, which gets no QObject parent and is deleted by hand.
 */
#include "measure.h"

#include "aligner.h"
#include "layouter.h"
#include "mepart.h"

Measure::Measure(Score *score, QObject *parent)
    : QObject(parent), score(score), layouter(new Layouter(score, this))
{
}

Measure::~Measure()
{
    qDeleteAll(meParts);
    delete layouter;
    delete aligner;
}
