#include "score.h"

#include "layout/alignitem.h"
#include "layout/pagelayouthash.h"
#include "model/forgetitems.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/voice.h"
#include "scene/scene.h"
#include "scene/scenebuilder.h"

namespace {

// The first generated measure of each page as the layout broke them, and the end of the list
// after the last page.
QList<int> pageFrames(const QList<Measure *> &generated)
{
    QList<int> frames {0};
    for (int j = 0; j < generated.size(); ++j) {
        if (generated[j]->pageBreak || leavesBlankPage(generated[j]->userBreakType))
            frames.append(j + 1);
    }
    frames.append(int(generated.size()));
    return frames;
}

} // namespace

bool SceneBuilder::rebuildChangedPages()
{
    const Scene &scene = *score.scene;
    const QList<PageStart> &old = scene.pageStarts;
    const QList<int> frames = pageFrames(score.measuresGen);
    const int pages = int(old.size());
    if (frames.size() - 1 != pages || gridDrawn())
        return false;
    QList<bool> changed;
    for (int k = 0; k < pages; ++k)
        changed.append(old[k].frame != frames[k] || old[k].layout != pageLayoutHash(score, frames[k], frames[k + 1]));
    return rebuildPages(changed);
}

bool SceneBuilder::rebuildPagesOf(const QList<int> &measures)
{
    const Scene &scene = *score.scene;
    const QList<PageStart> &old = scene.pageStarts;
    if (!scene.pagesTracked() || old.isEmpty() || gridDrawn())
        return false;
    QList<bool> changed(old.size(), false);
    for (const int index : measures)
        changed[scene.sheetHolding(index)] = true;
    return rebuildPages(changed);
}

bool SceneBuilder::gridDrawn() const
{
    // The grid's white strokes are drawn over every measure after the pages: a page drawn
    // again would stand over them.
    return score.page->drawStageLine && score.page->gridOutline;
}

bool SceneBuilder::rebuildPages(const QList<bool> &changed)
{
    Scene &scene = *score.scene;
    const QList<PageStart> old = scene.pageStarts;
    const int pages = int(old.size());
    ++scene.builds;

    for (int k = 0; k < pages;) {
        if (!changed[k]) {
            ++k;
            continue;
        }
        // The build starts again where the last one began the page, and goes on until it
        // stands where the last build stood at a page that did not change.
        int last = k;
        while (last + 1 < pages && changed[last + 1])
            ++last;
        for (int j = k; j <= last; ++j)
            dropOldPage(old, j);
        PageStart start = old[k];
        setSpannerState(start.spanners);
        int sheet = k;
        for (;; ++sheet) {
            if (sheet > last)
                dropOldPage(old, sheet);
            scene.pageStarts[sheet] = start;
            const std::optional<PageStart> next = buildPage(sheet, start);
            // A build that turns pages elsewhere than the layout broke them is left to a whole one.
            if (next.has_value() != (sheet + 1 < pages))
                return false;
            if (!next)
                break;
            start = *next;
            if (sheet + 1 > last && start.sameStart(old[sheet + 1]))
                break;
        }
        k = sheet + 1;
    }
    score.page->moveTo(scene.buildEnd.cursor);
    scene.endPlacing();
    return true;
}

void SceneBuilder::dropOldPage(const QList<PageStart> &old, int sheet)
{
    const int from = old[sheet].measure;
    const int to = sheet + 1 < old.size() ? old[sheet + 1].measure : score.numMeasures;
    for (int m = from; m < to && m < score.numMeasures; ++m) {
        const Measure *dropped = score.measures[m];
        for (int p = 0; p < score.numParts; ++p) {
            for (int v = 0; v < MaxVoices; ++v) {
                if (const Voice *slot = dropped->voice(p, v)) {
                    for (AlignItem *item : slot->alignItems)
                        item->remakeGlyph();
                }
            }
        }
    }
    forgetMeasureItems(painter, from, to);
    score.scene->dropPage(sheet);
}
