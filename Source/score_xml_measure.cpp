/*
 * Holds the measure step that parseScoreXml runs after createMeasures.
 */
#include "score.h"

void Score::parseMeasures() {}
