/*
 * Frees the remaining tickItems on destruction, which needs AlignItem's full type.
 */
#include "aligner.h"

#include "alignitem.h"

Aligner::Aligner(Score *score, QObject *parent) : QObject(parent), score(score) {}

Aligner::~Aligner()
{
    qDeleteAll(tickItems);
}
