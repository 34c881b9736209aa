/*
 * Takes one voice of the build and adds nothing to the scene.
 */
#include "score.h"

#include "scenebuild.h"

void Score::generateVoiceItems(SceneBuild &, int, int, int)
{
}
