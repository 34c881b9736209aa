/*
 * Sizes the per-part lists once from numParts, giving each part origin 0 and width 20.
 */
#include "layouter.h"

#include "score.h"

Layouter::Layouter(Score *score, Measure *measure, QObject *parent)
    : QObject(parent),
      score(score),
      measure(measure),
      partOrigin(score->numParts, 0.0),
      partWidth(score->numParts, 20.0),
      partChordsTotal(score->numParts, 0)
{
}
