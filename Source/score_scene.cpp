/*
 * Rebuilds the scene from the score: one SceneBuild walks measures, parts and voices in that
 * order, and each used voice goes to generateVoiceItems.
 */
#include "score.h"

#include "measure.h"
#include "page.h"
#include "scene.h"
#include "scenebuild.h"
#include "voice.h"

bool Score::generateGraphicsItems()
{
    // Comes before clear(), which deletes the scene's items, so that no pointer to them is used
    // afterwards.
    forgetSceneItems();
    scene->clear();
    SceneBuild build(*page);
    if (!creditDate.isNull())
        build.creditDate = creditDate;
    build.partNamesCarried = QList<bool>(numParts, true);
    page->clearPages();
    page->clearPages();
    for (int im = 0; im < numMeasures; ++im) {
        build.im = im;
        build.measure = measures[im];
        for (int p = 0; p < numParts; ++p) {
            build.part = p;
            for (int v = 0; v < MaxVoices; ++v) {
                const Voice *slot = build.measure->voice(p, v);
                if (!slot || !slot->used)
                    continue;
                build.voice = v;
                generateVoiceItems(build, im, p, v);
            }
        }
    }
    return true;
}
