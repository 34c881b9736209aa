/*
 * Rebuilds the whole graphics scene from the laid-out measures in two passes. The frame pass walks
 * measuresGen and places the measure frames, numbers, brackets and stage lines; the main pass
 * walks the file's measures, steps over those a run's first measure stands for, and fills in the
 * voices of each part. Both passes turn pages at measure ends, so the page list is cleared before
 * each of them. A SceneBuild carries the current measure, part, voice and position from method to
 * method, and the spanner trackers are reset before either pass starts.
 */
#include "score.h"

#include "layout/aligner.h"
#include "layout/alignitem.h"
#include "layout/linelayout.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/beams.h"
#include "scene/brackets.h"
#include "scene/longrep.h"
#include "scene/measureitem.h"
#include "scene/octshift.h"
#include "scene/scene.h"
#include "scene/scenebuild.h"
#include "scene/slurs.h"
#include "scene/syllabics.h"
#include "scene/tie.h"
#include "scene/watcheritem.h"
#include "scene/wavyline.h"
#include "scene/wedge.h"

namespace {

// The generated count of a run's first measure; 1 for every other measure.
int generatedSpan(const Measure *measure)
{
    // Values of 0 and 1 both give 1, so a loop stepping by the result moves on; a 4 at index 10
    // leads to index 14.
    return measure->multiMeasureRestsJS >= 2 ? measure->multiMeasureRestsJS : 1;
}

} // namespace

bool Score::generateGraphicsItems()
{
    // This has to come before clear(), which deletes the scene's items and would leave pointers to
    // them dangling.
    forgetSceneItems();
    scene->clear();
    watcherItem = new WatcherItem(this);
    scene->addItem(watcherItem);

    SceneBuild build(*page);
    // A date set on the score wins; a null one leaves the value the build started with.
    if (!creditDate.isNull())
        build.creditDate = creditDate;
    build.partNamesCarried = QList<bool>(numParts, true);

    page->clearPages();
    resetSpanners();
    drawPageFurniture();
    generateFramePass(build);
    page->clearPages();
    generateMainPass(build);
    generateClosingCredits(build);
    return true;
}

// A start or stop left over from the last build could otherwise be paired with one of this build.
// For slurs the reset covers both the open starts and the stops still waiting for a start.
void Score::resetSpanners()
{
    // Nothing stays open from one build to the next.
    for (Part *part : std::as_const(parts)) {
        part->tie->tieClear();
        for (Syllabics *syllabics : std::as_const(part->syllabics))
            syllabics->reset();
        for (Slurs *slurs : std::as_const(part->slurs))
            slurs->reset();
        for (Beams *beams : std::as_const(part->beams))
            beams->reset();
        for (LongRep *longRep : std::as_const(part->longReps))
            longRep->reset();
        part->waveLine->reset();
        part->wedge->clear();
        part->brackets->clear();
        part->octShift->clear();
    }
}

// The first page gets this from generateGraphicsItems(), each later page from the main pass right
// after its page turn; the frame pass turns pages without drawing it.
void Score::drawPageFurniture()
{
    drawCurrentPageNumber();
    if (page->drawStageLine)
        drawCurrentPageAreaBox();
    if (outlineView)
        drawPageArea();
}

void Score::generateFramePass(SceneBuild &build)
{
    const double k = build.pixelsPerMm;
    const Flow &flow = build.flow;
    // Counts the file's measures before the current one, not the generated ones: spans of 1, 4 and
    // 1 give 0, 1 and 5.
    int n = 0;
    for (int j = 0; j < measuresGen.size(); ++j) {
        Measure *measure = measuresGen[j];
        const QRectF &frame = measure->measureRect;
        if (outlineView)
            drawPadOutlines(measure);
        auto *item = new MeasureItem(this, int(frame.width() * k), int(frame.height() * k));
        item->setPos(frame.topLeft() * k);
        item->setData(KeyItemType, int(ItemMeasure));
        // The index is into measuresGen, which no longer equals the index into measures once a run
        // of several measures has passed.
        item->setData(KeyMeasure, j);
        measure->measureItem = item;
        scene->addItem(item);
        item->setFlag(QGraphicsItem::ItemIsSelectable);

        if (LineLayout::beginsLine(measuresGen, j)) {
            if (numParts > 1 && page->stageBracket)
                generateStageBracket(measure, page->drawStageLine);
            if (page->displayMeasureNumber)
                generateMeasureNo(flow.horizontal() ? frame.left() : frame.right(), frame.top(), n);
        }
        // The last measure closes its line even when it carries no line break.
        if (page->drawStageLine && (measure->lineBreak || j == measuresGen.size() - 1)) {
            // The two lines bounding the line of measures, across the page.
            const double first = flow.firstPartEdge(frame);
            const double last = flow.lastPartEdge(frame);
            drawStageLine(flow, std::min(first, last));
            drawStageLine(flow, std::max(first, last));
        }
        // The blank-page break is tested first, so a measure with both kinds turns the page once.
        // The main pass must turn at the same measures, or its items would land on other pages
        // than the frames.
        if (leavesBlankPage(measure->userBreakType))
            page->addNewPage(true);
        else if (measure->pageBreak)
            page->addNewPage(false);
        n += generatedSpan(measure);
    }
}

void Score::drawStageLine(const Flow &flow, double across)
{
    if (flow.horizontal())
        drawStageLineHori(across);
    else
        drawStageLineVert(across);
}

void Score::drawPadOutlines(const Measure *measure)
{
    const double k = page->pixelPerMillimeter;
    const Flow flow = page->flow();
    const QColor colour(125, 0, 125, 255);
    const QRectF &frame = measure->measureRect;
    const double start = measure->aligner->getStartPad();
    const double end = measure->aligner->getEndPad();
    const double across = flow.across(frame.size());
    const QPointF origin = frame.topLeft();
    // The start pad from the frame's start, the end pad back from its end.
    const QRectF startPad(origin, flow.size(start, across));
    // With a frame 80 mm long and an end pad of 4 mm, this one starts at 76 mm.
    const QRectF endPad(origin + flow.point(flow.along(frame.size()) - end, 0), flow.size(end, across));
    for (const QRectF &pad : {startPad, endPad})
        genRectDispItem(colour, pad.x() * k, pad.y() * k, pad.width() * k, pad.height() * k);
}

void Score::generateMainPass(SceneBuild &build)
{
    build.barlineCarry = false;
    build.endingStart = nullptr;
    // Starting from -1 makes the first lookup try index 0.
    build.genIndex = -1;
    for (int im = 0; im < numMeasures; im += generatedSpan(measures[im])) {
        Measure *measure = measures[im];
        build.im = im;
        build.measure = measure;
        build.genIndex = nextGenIndex(build.genIndex, measure);
        build.lineStart = LineLayout::beginsLine(measuresGen, build.genIndex);
        build.XO = measure->measureRect.left();
        build.YO = measure->measureRect.top();
        generateMeasureFurniture(build);
        for (int p = 0; p < numParts; ++p)
            generatePartItems(build, p);
        // The page turns after every part of the page's last measure is placed.
        if (measure->pageBreak || leavesBlankPage(measure->userBreakType)) {
            page->addNewPage(leavesBlankPage(measure->userBreakType));
            drawPageFurniture();
        }
    }
}

int Score::nextGenIndex(int previous, const Measure *measure) const
{
    // The main pass visits the generated measures in order; a list that lost step with the
    // file's measures is searched instead.
    const int next = previous + 1;
    // Past the end of the list value() yields a null pointer, which equals no measure, so the
    // search below runs there too.
    if (measuresGen.value(next) == measure)
        return next;
    // A measure missing from the list gives -1; the next call then tries index 0 before it
    // searches.
    return int(measuresGen.indexOf(const_cast<Measure *>(measure)));
}

// Turns the part's centre line at the measure's start into the build's reference point, in
// millimetres, then generates each used voice. A part flagged in partMeasureRepeat still gets its
// voice items, but no symbols or directions.
void Score::generatePartItems(SceneBuild &build, int p)
{
    Measure *measure = build.measure;
    build.part = p;
    const QPointF ref = build.flow.point(build.flow.start(measure->measureRect),
                                         measure->partCenter(p));
    build.partXO = ref.x();
    build.partYO = ref.y();
    const bool repeats = measure->partMeasureRepeat.value(p);
    for (int v = 0; v < MaxVoices; ++v) {
        const Voice *voice = measure->voice(p, v);
        if (!voice || !voice->used)
            continue;
        build.voice = v;
        generateVoiceItems(build, build.im, p, v);
        if (repeats)
            continue;
        generateVoiceSymbols(build, p, v);
        generateVoiceDirections(build, p, v);
    }
}

void Score::generateVoiceDirections(SceneBuild &build, int p, int v)
{
    const int im = build.im;
    Measure *measure = build.measure;
    const Voice *voice = measure->voice(p, v);
    const double size = parts[p]->noteFontSize;
    for (int k = 0; k < voice->directions.size(); ++k)
        genDirectionItem(im, p, v, k, voice->directions[k], size);
    // Directions of the run's later measures stand at its first measure, tagged where they
    // live so that editing finds them.
    for (Direction *direction : voice->borrowedDirections) {
        const SymbolRef home = directionHome(im, generatedSpan(measure), p, direction);
        // A direction found in none of the run's later measures has no home to be tagged with, so
        // it is left out.
        if (home.measure < 0)
            continue;
        placeDirection(borrowedDirectionRef(measure, p, direction), home, direction, size, measure);
    }
}

// Searches the measures after im up to the end of the run, in every voice of the part, since a
// borrowed direction may live in another voice than the one that shows it. With im 10 and span 4
// that is 11 to 13; a span of 1 searches nothing. The caller reads a negative measure as not
// found.
SymbolRef Score::directionHome(int im, int span, int p, const Direction *direction) const
{
    for (int m = im + 1; m < im + span && m < numMeasures; ++m) {
        for (int v = 0; v < MaxVoices; ++v) {
            const Voice *voice = measures[m]->voice(p, v);
            const int k = voice ? int(voice->directions.indexOf(direction)) : -1;
            if (k >= 0)
                return {ItemDirection, m, p, v, -1, k};
        }
    }
    return {};
}

void Score::generateClosingCredits(SceneBuild &build)
{
    const QString date = build.creditDate.toString(QStringLiteral("yyyy/MM/dd"));
    // Passing both texts in one arg() call fills the two places together, so a percent sign in the
    // first is not taken for the place of the second.
    generateKolvarineCredit(tr("Produced by Kolvarine version %1 on %2.").arg(programVersion, date));
    generateCredits();
    if (page->drawStageLine && page->gridOutline)
        drawMeasureOutline();
}
