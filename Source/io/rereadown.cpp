#include "io/scoreread.h"

#include "score.h"

void rereadOwnDocument(Score &score)
{
    score.parseScoreXml(false, false);
}
