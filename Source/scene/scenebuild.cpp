/*
 * Fills a cleared scene with the items of a score, sheet by sheet, and passes from each page to
 * the next a PageStart holding the cursor, the measure indices and the spanners still open. A page
 * is built in two passes, the measure frames first and the music after, and is then drawn smaller
 * if its line asks for it. The music pass keeps its place in the builder's own members (measure,
 * part, voice), which the generating methods read, so these must be set before such a method is
 * called. Items that belong to no one page are added after the last page.
 */
#include "score.h"

#include "layout/aligner.h"
#include "layout/alignitem.h"
#include "layout/linelayout.h"
#include "layout/markrules.h"
#include "layout/measurenumber.h"
#include "layout/pagelayouthash.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/beams.h"
#include "scene/brackets.h"
#include "scene/itemtags.h"
#include "scene/longrep.h"
#include "scene/measureitem.h"
#include "scene/octshift.h"
#include "scene/pageframe.h"
#include "scene/scene.h"
#include "scene/scenebuilder.h"
#include "scene/slurs.h"
#include "scene/syllabics.h"
#include "scene/tie.h"
#include "scene/watcheritem.h"
#include "scene/wavyline.h"
#include "scene/wedge.h"

#include <algorithm>

namespace {

// The tag of a borrowed direction where it lives: its measure, part, voice and index there;
// none where it lives nowhere.
SymbolRef homeRef(const MarkRules::BorrowedHome &home, int part)
{
    if (home.measure < 0)
        return {};
    return {ItemDirection, home.measure, part, home.voice, -1, home.index};
}

// The generated count of a run's first measure; 1 for every other measure.
int generatedSpan(const Measure *measure)
{
    // Counts of 0 and 1 both give 1, so a loop that steps by this value moves on by at least one
    // measure. A run of 4 that starts at index 10 takes the main pass straight to index 14.
    return measure->multiMeasureRestsJS >= 2 ? measure->multiMeasureRestsJS : 1;
}

} // namespace

bool Score::generateGraphicsItems()
{
    forgetSceneItems();
    // This deletes the items that Measure::measureItem points at; the frame pass sets those
    // pointers anew.
    scene->clearItems();
    ++scene->builds;
    SceneBuilder(*this).run();
    return true;
}

// A score with no credit date of its own is credited with the day of the build; one that has a
// date prints that date whenever it is built.
SceneBuilder::SceneBuilder(Score &owner)
    : score(owner),
      painter(owner),
      flow(owner.page->flow()),
      pixelsPerMm(owner.page->pixelPerMillimeter),
      creditDate(owner.creditDate.isNull() ? QDate::currentDate() : owner.creditDate)
{
}

void SceneBuilder::run()
{
    score.page->clearPages();
    // The spanners are reset before their state is read below, so the first page's start holds
    // nothing left open by an earlier build.
    resetSpanners();
    Scene &scene = *score.scene;
    scene.pageStarts.clear();
    PageStart start;
    start.cursor = score.page->cursor();
    start.spanners = spannerState();
    for (int sheet = 0;; ++sheet) {
        // The start goes into the list before its page is built: buildPage writes the page's
        // layout hash into that entry, and Scene::pageFirstFrame reads the entry while the page is
        // under construction.
        scene.pageStarts.append(start);
        const std::optional<PageStart> next = buildPage(sheet, start);
        if (!next)
            break;
        start = *next;
    }
    // Leaving the last page settles its items into their holders. From here on items go to the
    // scene's top level, and the scene still counts its pages as tracked.
    scene.placeFor(Scene::SharedItems);
    generateClosingCredits();
    // The items of no one page come after all the pages': Qt takes an item out of its lists
    // fastest from their front, where the first page's items stand.
    scene.watcher = new WatcherItem(&painter);
    scene.addItem(scene.watcher);
    scene.buildEnd.cursor = score.page->cursor();
    // This comes after the watcher is added: an item added once placing has ended makes the scene
    // give up its bookkeeping by page.
    scene.endPlacing();
}

// Returns the start of the following page, or nothing after the last one. The spanners must
// already stand as `start.spanners` says, since this method does not set them: in a whole build
// they simply run on from the page before, while a build that begins at a stored start needs
// setSpannerState first.
std::optional<PageStart> SceneBuilder::buildPage(int sheet, const PageStart &start)
{
    Scene &scene = *score.scene;
    // This also empties the lists of placed items and own lines, so the counts taken below are
    // positions within this page alone.
    scene.placeFor(sheet);
    // The first page's furniture stands under its frames, as every later page's stands over
    // its own.
    score.page->moveTo(start.cursor);
    if (sheet == 0)
        drawPageFurniture();
    const qsizetype framesFrom = scene.placedCount();
    const FrameEnd frames = generateFramePass(start);
    const qsizetype framesTo = scene.placedCount();
    // The hash goes into the scene's stored entry, as `start` is const here and is the caller's
    // own copy.
    scene.pageStarts[sheet].layout = pageLayoutHash(score, start.frame, frames.generated);
    score.page->moveTo(start.cursor);
    if (sheet > 0)
        drawPageFurniture();
    // The furniture of a later page falls between the two ranges. With 40 frame items and 3 of
    // furniture, the frames are items 0 to 39 and the music starts at 43, so items 40 to 42 keep
    // their size.
    const qsizetype musicFrom = scene.placedCount();
    std::optional<PageStart> next = generateMainPass(start, frames);
    // A line deeper than its page is built at full size and then drawn smaller whole, so
    // that what keeps clear at full size keeps clear on the page; the page's furniture keeps
    // its size. A spanner that stops here drew its pieces on earlier pages as well, each
    // noted with its own line.
    const auto [origin, scale] = pageShrink(score, start.frame);
    // Own lines count even where this page stands at full size: a piece noted on a smaller line of
    // an earlier page must still shrink with that line.
    if (scale < 1.0 || scene.placedOnOwnLines()) {
        scene.shrinkPlaced(framesFrom, framesTo, origin, scale);
        scene.shrinkPlaced(musicFrom, scene.placedCount(), origin, scale);
    }
    return next;
}

std::pair<QPointF, double> SceneBuilder::pageShrink(const Score &score, int frame)
{
    // An index past the end, as in a score without measures, gives null and so a scale of 1, which
    // shrinks nothing. Otherwise the page's first measure speaks for the whole page. An origin of
    // (10, 20) mm at 4 pixels per millimetre becomes (40, 80) in the scene.
    const Measure *first = score.measuresGen.value(frame);
    if (!first)
        return {QPointF(), 1.0};
    return {first->lineScaleOrigin * score.page->pixelPerMillimeter, first->lineScale};
}

namespace {

// Keeps the states that differ from a default one, each with its index, so that a page start stays
// small. Of four objects with the third alone open, the result is the single pair of 2 and its
// state. The pairs come out in rising order of index, which setOpenStates relies on.
template<typename Object>
OpenStates<Object> openStates(const QList<Object *> &objects)
{
    OpenStates<Object> open;
    for (int i = 0; i < objects.size(); ++i) {
        const typename Object::State state = objects[i]->state();
        if (!(state == typename Object::State {}))
            open.append({i, state});
    }
    return open;
}

// Walks the objects and the stored pairs side by side, and gives the default state to an object
// that has no pair, which closes whatever it held open. With pairs for 1 and 3 among four objects,
// 0 and 2 are set to the default. A pair out of order would not be reached in time, and its state
// would be lost.
template<typename Object>
void setOpenStates(const QList<Object *> &objects, const OpenStates<Object> &open)
{
    auto next = open.cbegin();
    for (int i = 0; i < objects.size(); ++i) {
        const bool stored = next != open.cend() && next->first == i;
        objects[i]->setState(stored ? next->second : typename Object::State {});
        if (stored)
            ++next;
    }
}

} // namespace

// The entries follow the order of the score's parts and carry no part number, so they fit back
// only while that order stands.
QList<PartSpanners> SceneBuilder::spannerState() const
{
    QList<PartSpanners> state;
    for (const Part *partObj : std::as_const(score.parts)) {
        PartSpanners one;
        // An idle tie leaves the entry's tie as it was constructed; setSpannerState clears the
        // part's tie when it finds that field empty.
        if (!partObj->tie->idle())
            one.tie = partObj->tie->state();
        one.syllabics = openStates(partObj->syllabics);
        one.slurs = openStates(partObj->slurs);
        one.beams = openStates(partObj->beams);
        one.longReps = openStates(partObj->longReps);
        one.waveLine = partObj->waveLine->state();
        one.wedge = partObj->wedge->starts();
        one.crescendo = partObj->wedge->crescendo;
        one.brackets = partObj->brackets->starts();
        one.octShift = partObj->octShift->starts();
        state.append(one);
    }
    return state;
}

void SceneBuilder::setSpannerState(const QList<PartSpanners> &state)
{
    // Stops at the shorter of the two lists: a part without a stored entry keeps the state it has.
    for (int p = 0; p < score.parts.size() && p < state.size(); ++p) {
        Part *partObj = score.parts[p];
        const PartSpanners &one = state[p];
        if (one.tie.empty())
            partObj->tie->tieClear();
        else
            partObj->tie->setState(one.tie);
        setOpenStates(partObj->syllabics, one.syllabics);
        setOpenStates(partObj->slurs, one.slurs);
        setOpenStates(partObj->beams, one.beams);
        setOpenStates(partObj->longReps, one.longReps);
        partObj->waveLine->setState(one.waveLine);
        partObj->wedge->setStarts(one.wedge);
        partObj->wedge->crescendo = one.crescendo;
        partObj->brackets->setStarts(one.brackets);
        partObj->octShift->setStarts(one.octShift);
    }
}

// The kinds of spanner handled here are those that spannerState stores and setSpannerState puts
// back. A new kind has to join all three, or a page built from a stored start could differ from
// the same page in a whole build.
void SceneBuilder::resetSpanners()
{
    // Nothing stays open from one build to the next.
    for (Part *partObj : std::as_const(score.parts)) {
        partObj->tie->tieClear();
        for (Syllabics *syllabics : std::as_const(partObj->syllabics))
            syllabics->reset();
        for (Slurs *slurs : std::as_const(partObj->slurs))
            slurs->reset();
        for (Beams *beams : std::as_const(partObj->beams))
            beams->reset();
        for (LongRep *longRep : std::as_const(partObj->longReps))
            longRep->reset();
        partObj->waveLine->reset();
        partObj->wedge->clear();
        partObj->brackets->clear();
        partObj->octShift->clear();
    }
}

void SceneBuilder::drawPageFurniture()
{
    painter.drawCurrentPageNumber();
    if (score.page->drawStageLine)
        painter.drawCurrentPageAreaBox();
    if (score.outlineView)
        painter.drawPageArea();
}

// Returns the index just past the page's last frame, and the number of the measure that follows.
// `j` counts generated frames while `n` counts measures, so the two drift apart at a run: from
// frame 5 and number 7, two plain measures and a run of 4 that ends the page give 8 and 13.
SceneBuilder::FrameEnd SceneBuilder::generateFramePass(const PageStart &start)
{
    const double k = pixelsPerMm;
    Page *page = score.page;
    const QList<Measure *> &frames = score.measuresGen;
    int n = start.measureNumber;
    for (int j = start.frame; j < frames.size(); ++j) {
        Measure *framed = frames[j];
        const QRectF &frame = framed->measureRect;
        if (score.outlineView)
            drawPadOutlines(framed);
        // The item's size is cut down to whole pixels while its position keeps its fraction: a
        // frame 50.3 mm wide at 4 pixels per millimetre is 201 wide, not 201.2.
        auto *item = new MeasureItem(&painter, int(frame.width() * k), int(frame.height() * k));
        item->setPos(frame.topLeft() * k);
        setItemTags(item, {{KeyItemType, ItemMeasure}, {KeyMeasure, j}});
        framed->measureItem = item;
        score.scene->addItem(item);
        item->setFlag(QGraphicsItem::ItemIsSelectable);

        if (LineLayout::beginsLine(score.measuresGen, j)) {
            if (MeasureNumbers::linesBracketed(score))
                painter.generateStageBracket(framed, page->drawStageLine);
            if (page->displayMeasureNumber) {
                // The number stands at the line's start, beside its first part.
                const QPointF corner = flow.point(flow.start(frame), flow.firstPartEdge(frame));
                painter.generateMeasureNo(corner.x(), corner.y(), n);
            }
        }
        // The second test serves the score's last line, which may end without a break.
        if (page->drawStageLine && (framed->lineBreak || j == frames.size() - 1)) {
            // The two lines bounding the line of measures, across the page.
            const double first = flow.firstPartEdge(frame);
            const double last = flow.lastPartEdge(frame);
            painter.drawStageLine(flow, std::min(first, last));
            painter.drawStageLine(flow, std::max(first, last));
        }
        // Added after the number is drawn, so a run shows the number of its first measure.
        n += generatedSpan(framed);
        if (framed->pageBreak || leavesBlankPage(framed->userBreakType))
            return {j + 1, n};
    }
    return {int(frames.size()), n};
}

void Score::drawStageLine(const Flow &flow, double across)
{
    if (flow.horizontal())
        drawStageLineHori(across);
    else
        drawStageLineVert(across);
}

void SceneBuilder::drawPadOutlines(const Measure *frameMeasure)
{
    const double k = pixelsPerMm;
    const QColor colour(125, 0, 125, 255);
    const QRectF &frame = frameMeasure->measureRect;
    const double start = frameMeasure->aligner->getStartPad();
    const double end = frameMeasure->aligner->getEndPad();
    const double across = flow.across(frame.size());
    const QPointF origin = frame.topLeft();
    // The start pad from the frame's start, the end pad back from its end.
    const QRectF startPad(origin, flow.size(start, across));
    // In a frame 60 mm along the line with an end pad of 5 mm, the rectangle starts at 55 mm and
    // ends with the frame.
    const QRectF endPad(origin + flow.point(flow.along(frame.size()) - end, 0), flow.size(end, across));
    for (const QRectF &pad : {startPad, endPad})
        painter.genRectDispItem(colour, pad.x() * k, pad.y() * k, pad.width() * k, pad.height() * k);
}

// Places the music from `start` up to the first measure that ends a page, and returns nothing if
// the measures run out before one does. It steps through the file's measures, taking a run as one,
// and keeps `genIndex` on the matching generated measure.
std::optional<PageStart> SceneBuilder::generateMainPass(const PageStart &start, const FrameEnd &frames)
{
    barlineCarry = start.barlineCarry;
    endingStart = start.endingStart;
    genIndex = start.generated;
    // A measure's directions keep clear of the notes that open the next measure of its line,
    // so they wait until that measure's notes are placed.
    int waiting = -1;
    for (im = start.measure; im < score.numMeasures; im += generatedSpan(score.measures[im])) {
        measure = score.measures[im];
        genIndex = nextGenIndex(genIndex, measure);
        lineStart = LineLayout::beginsLine(score.measuresGen, genIndex);
        generateMeasureFurniture();
        for (MePart *mePart : std::as_const(measure->meParts)) {
            if (mePart)
                mePart->rhythmLines.clear();
        }
        for (part = 0; part < score.numParts; ++part)
            generatePartItems();
        // For measures 0, 1 and 2 on one line, the directions of 0 are placed after the notes of
        // 1, those of 1 after the notes of 2, and those of 2 at once, as nothing follows on its
        // line.
        if (waiting >= 0)
            generateDirectionsOf(waiting);
        // A page break also makes nextOnLine give -1, so no directions are still waiting when the
        // method returns at a page's end; `waiting` is local and would be lost.
        waiting = nextOnLine(score, im) >= 0 ? im : -1;
        if (waiting < 0)
            generateDirectionsOf(im);
        // The page turns after every part of the page's last measure is placed.
        if (measure->pageBreak || leavesBlankPage(measure->userBreakType)) {
            // The page is added before the cursor is read, so the next start points at the new
            // page.
            score.page->addNewPage(leavesBlankPage(measure->userBreakType));
            PageStart next;
            next.cursor = score.page->cursor();
            next.measure = im + generatedSpan(measure);
            // This is the measure just placed, while `frame` below is the first one still to come:
            // after generated measure 7 the next page starts with 7 here and 8 there, and
            // nextGenIndex adds the one.
            next.generated = genIndex;
            next.frame = frames.generated;
            next.measureNumber = frames.measureNumber;
            next.barlineCarry = barlineCarry;
            next.endingStart = endingStart;
            next.spanners = spannerState();
            return next;
        }
    }
    return std::nullopt;
}

// Places the directions of a measure that may lie behind the one the main pass stands on. Each
// pass goes through all the parts before the next begins, so the marks of a later pass find those
// of the earlier ones in place. `part` and `voice` are left at their ends, and callers have to set
// them again.
void SceneBuilder::generateDirectionsOf(int index)
{
    const int current = im;
    Measure *const currentMeasure = measure;
    im = index;
    measure = score.measures[index];
    for (const DirectionPass pass : {DirectionPass::Rehearsal, DirectionPass::Tempo, DirectionPass::Others}) {
        for (part = 0; part < score.numParts; ++part) {
            if (measure->partMeasureRepeat.value(part))
                continue;
            for (voice = 0; voice < MaxVoices; ++voice) {
                const Voice *slot = measure->voice(part, voice);
                if (slot && slot->drawsMarks())
                    generateVoiceDirections(pass);
            }
        }
        // Placed from the line's start, its rehearsal marks may reach over the page's frame;
        // the marks placed after them keep clear of where they stand.
        if (pass == DirectionPass::Rehearsal)
            keepLineStartMarksInFrame(painter, index);
    }
    // The main pass goes on from these two: it tests `measure` for a page break and steps from
    // `im`, so leaving the waiting measure in them would send it back.
    im = current;
    measure = currentMeasure;
}

// Gives the index of the measure after `index` on the same line, or -1 at a break, at the score's
// end or for an index out of range. A run of 4 at index 10 gives 14 if the score has more than 14
// measures, and -1 if it has just 14.
int SceneBuilder::nextOnLine(const Score &score, int index)
{
    const Measure *at = score.measures.value(index);
    if (!at || at->lineBreak || at->pageBreak || leavesBlankPage(at->userBreakType))
        return -1;
    const int next = index + generatedSpan(at);
    return next < score.numMeasures ? next : -1;
}

int SceneBuilder::nextGenIndex(int previous, const Measure *next) const
{
    // The main pass visits the generated measures in order; a list that lost step with the
    // file's measures is searched instead.
    const int following = previous + 1;
    if (score.measuresGen.value(following) == next)
        return following;
    // Gives -1 for a measure that is not in the list; the following call then tries index 0 first.
    return int(score.measuresGen.indexOf(const_cast<Measure *>(next)));
}

// A part that repeats an earlier measure still gets its voice items, but not the voice's symbols,
// and generateDirectionsOf passes over its directions too.
void SceneBuilder::generatePartItems()
{
    const bool repeats = measure->partMeasureRepeat.value(part);
    for (voice = 0; voice < MaxVoices; ++voice) {
        const Voice *slot = measure->voice(part, voice);
        if (!slot || !slot->used)
            continue;
        generateVoiceItems();
        if (!repeats)
            generateVoiceSymbols();
    }
}

void SceneBuilder::generateVoiceDirections(DirectionPass pass)
{
    const Voice *slot = measure->voice(part, voice);
    const double size = score.parts[part]->noteFontSize;
    // A direction matches exactly one of the three passes, with any type not named here falling to
    // the last, so the three calls together place each one once.
    const auto chosen = [pass](const Direction *direction) {
        switch (direction->directionType) {
        case DirectionRehearsal:
            return pass == DirectionPass::Rehearsal;
        case DirectionMetronome:
            return pass == DirectionPass::Tempo;
        default:
            return pass == DirectionPass::Others;
        }
    };
    // `k` counts the skipped directions as well, so the index handed on is the direction's place
    // in the voice's full list, whichever pass draws it.
    for (int k = 0; k < slot->directions.size(); ++k) {
        if (chosen(slot->directions[k]))
            painter.genDirectionItem(im, part, voice, k, slot->directions[k], size);
    }
    // Directions of the run's later measures stand at its first measure, tagged where they
    // live so that editing finds them.
    for (Direction *direction : slot->borrowedDirections) {
        if (!chosen(direction))
            continue;
        const MarkRules::BorrowedHome home = MarkRules::borrowedHome(score, im, part, *direction);
        if (home.measure < 0)
            continue;
        placeDirection(painter, borrowedDirectionRef(direction, home.share), homeRef(home, part), direction, size, measure);
    }
}

SymbolRef SceneBuilder::directionHome(const Score &score, int im, int part, const Direction *direction)
{
    return homeRef(MarkRules::borrowedHome(score, im, part, *direction), part);
}

void SceneBuilder::generateClosingCredits()
{
    const QString date = creditDate.toString(QStringLiteral("yyyy/MM/dd"));
    // Both values go in with one call of arg, so a percent sign and digit inside the version text
    // would not be taken for a place to fill.
    painter.generateKolvarineCredit(
        Score::tr("Produced by Kolvarine version %1 on %2.").arg(score.programVersion, date));
    painter.generateCredits();
    if (score.page->drawStageLine && score.page->gridOutline)
        painter.drawMeasureOutline();
}
