#include "edit/stepregeneration.h"

#include "edit/measurecommands.h"
#include "edit/offsetcommands.h"
#include "layout/markrules.h"
#include "layout/relayout.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/itemtags.h"
#include "scene/movableitem.h"
#include "scene/scene.h"
#include "scene/scenebuilder.h"
#include "scene/wedge.h"

#include <QGraphicsItem>
#include <QGraphicsRectItem>
#include <QSet>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// What a step asks of the scene: the items of one symbol (or of the marks of one note that are
// drawn together) placed again, or the pages of its line where other marks keep clear of it;
// the score laid out again over unchanged notes (a measure's width or break), or, when it may
// have touched anything else, the whole score.
struct Redraw
{
    enum What { All, Layout, Direction, Credits, Technical, Fingerings, Directive, OctaveMark };
    What what = All;
    SymbolRef ref;
};

// The directions placed as one item with its offset from a fixed reference point. Spanners
// reach across measures and lines; rehearsal and metronome marks are a group beside their grip.
bool singleItemDirection(DirectionType type)
{
    return type == DirectionDynamics || type == DirectionWords || MarkRules::navigationSign(type);
}

// Whether the scene build visits measure `index` itself: it passes over the later measures of
// a joined rest run, whose directions it draws at the run's first measure.
bool visitedMeasure(const Score &score, int index)
{
    for (int im = 0; im < score.numMeasures && im <= index;) {
        if (im == index)
            return true;
        const Measure *measure = score.measures[im];
        im += measure->multiMeasureRestsJS >= 2 ? measure->multiMeasureRestsJS : 1;
    }
    return false;
}

template<typename Access>
bool isMoveOf(const QUndoCommand *command)
{
    return dynamic_cast<const SwapCommand<Access> *>(command) != nullptr;
}

Redraw directionRedraw(const Score &score, const SymbolRef &ref)
{
    const Direction *direction = score.directionAt(ref);
    if (direction && singleItemDirection(direction->directionType) && visitedMeasure(score, ref.measure))
        return {Redraw::Direction, ref};
    return {};
}

// Whether a part from `first` to `last` has a direction of `type` in measure `index`.
bool holdsDirection(const Score &score, int index, int first, int last, DirectionType type)
{
    const Measure *measure = score.measures.value(index);
    for (int p = first; measure && p <= last; ++p) {
        for (int v = 0; v < MaxVoices; ++v) {
            const Voice *slot = measure->voice(p, v);
            for (const Direction *direction : slot ? slot->directions : QList<Direction *>()) {
                if (direction->directionType == type)
                    return true;
            }
        }
    }
    return false;
}

// Whether part `part` has a tempo mark in measure `index` or in the measure before it on its
// line, which keeps clear of the part's octave marks there and of those that open the next
// measure: an edit leaves tempo marks where they stand, so an octave mark moved by one asks
// for a whole build.
bool tempoMarkNear(const Score &score, int index, int part)
{
    return holdsDirection(score, index, part, part, DirectionMetronome)
        || (SceneBuilder::nextOnLine(score, index - 1) == index
            && holdsDirection(score, index - 1, part, part, DirectionMetronome));
}

// A fingering with a trail stands in a group beside its grip: that note's fingerings are
// not placed again on their own.
Redraw fingeringsRedraw(const Score &score, const SymbolRef &ref)
{
    const Note *note = score.noteAt(ref);
    if (!note)
        return {};
    for (const Fingering *fingering : note->fingerings) {
        if (dynamic_cast<const MovableItem *>(fingering->item))
            return {};
    }
    return {Redraw::Fingerings, ref};
}

Redraw redrawOf(const Score &score, const QUndoCommand *command)
{
    const auto *edit = dynamic_cast<const ScoreCommand *>(command);
    if (!edit)
        return {};
    const SymbolRef &ref = edit->target();
    if (isMoveOf<BreakAccess>(command) || isMoveOf<MeasureScaleAccess>(command)
        || isMoveOf<MeasureScalesAccess>(command))
        return {Redraw::Layout, ref};
    if (isMoveOf<DirectionOffset>(command))
        return directionRedraw(score, ref);
    if (isMoveOf<CreditOffset>(command))
        return {Redraw::Credits, ref};
    if (!score.noteAt(ref))
        return {};
    if (isMoveOf<UpBowOffset>(command) || isMoveOf<StoppedOffset>(command) || isMoveOf<HarmonicOffset>(command))
        return {Redraw::Technical, ref};
    if (isMoveOf<FingeringOffset>(command))
        return fingeringsRedraw(score, ref);
    if (isMoveOf<DirectiveOffset>(command) && score.directiveAt(ref))
        return {Redraw::Directive, ref};
    if (isMoveOf<OctaveInstOffset>(command) && !tempoMarkNear(score, ref.measure, ref.part))
        return {Redraw::OctaveMark, ref};
    return {};
}

// Every command the step ran, macros opened; a macro of nothing stands for itself.
void collectLeaves(const QUndoCommand *command, QList<const QUndoCommand *> &leaves)
{
    if (command->childCount() == 0) {
        leaves.append(command);
        return;
    }
    for (int i = 0; i < command->childCount(); ++i)
        collectLeaves(command->child(i), leaves);
}

// Deletes the scene item of a record that has one; answers whether there was one. The build
// gives a record an item whatever its offset, so a record without one stays without.
template<typename Record>
bool deleteItem(Record *record)
{
    if (!record || !record->item)
        return false;
    delete record->item;
    record->item = nullptr;
    return true;
}

template<typename Record>
bool deleteItems(const QList<Record *> &records)
{
    bool any = false;
    for (Record *record : records)
        any = deleteItem(record) || any;
    return any;
}

// The frame of the first page's header, which the credits' placing draws after them: the
// untagged rectangle over the header area. Null when the page draws none, or it is not found.
QGraphicsRectItem *headerFrame(const Score &score)
{
    const Page *page = score.page;
    if (!page->titleFirstPageTop || !page->drawHeaderAreaRectangle)
        return nullptr;
    const double k = page->pixelPerMillimeter;
    const QRectF &area = page->headerAreaRect;
    const QPointF at = area.topLeft() * k;
    const QRectF shape(QPointF(), area.size() * k);
    for (QGraphicsItem *item : score.scene->items(at)) {
        auto *frame = qgraphicsitem_cast<QGraphicsRectItem *>(item);
        if (frame && !itemTag(frame, KeyItemType).isValid() && frame->pos() == at && frame->rect() == shape)
            return frame;
    }
    return nullptr;
}

// Credits keep clear of one another where they stand by default, so one moved credit may move
// the others: they are placed again together, with the header's frame, from the first page
// as the build places them; the page shown before stays the current one. Answers false, having
// changed nothing, when the frame the page draws is not found.
bool redrawCredits(Score &score)
{
    Page *page = score.page;
    const int shown = page->curPage;
    page->moveToPage(0);
    QGraphicsRectItem *frame = headerFrame(score);
    const bool framed = page->titleFirstPageTop && page->drawHeaderAreaRectangle;
    if (framed && !frame) {
        page->moveToPage(shown);
        return false;
    }
    delete frame;
    deleteItems(score.credits);
    score.generateCredits();
    page->moveToPage(shown);
    return true;
}

double noteFontSize(const Score &score, const SymbolRef &ref)
{
    return score.parts[ref.part]->noteFontSize;
}

// Makes the page whose frame holds `measure` the current one, as the build has it while it
// places the measure: a mark keeps inside its page's frame. Stays on the page it was when no
// page holds the measure.
void moveToPageOf(Page &page, const Measure &measure)
{
    const int shown = page.curPage;
    for (int n = 0; n < page.nPages; ++n) {
        page.moveToPage(n);
        if (page.pageArea.translated(page.pageOrigin).contains(measure.drawn(measure.measureRect).center()))
            return;
    }
    page.moveToPage(shown);
}

// The symbols placed again alone stand where the line's full-size layout puts them: on a line
// drawn smaller, they are drawn smaller with it. Each is noted by the page that holds its
// measure, as the build notes it, so that a later step may draw that page again alone.
void finishPlacedAgain(Score &score, bool tracked)
{
    const double k = score.page->pixelPerMillimeter;
    const QList<QGraphicsItem *> placed = score.scene->takePlacedOutside();
    for (QGraphicsItem *item : placed) {
        const Measure *measure = score.measures.value(itemTag(item, KeyMeasure).toInt());
        if (!item->parentItem() && itemTag(item, KeyMeasure).isValid() && measure && measure->lineScale < 1.0)
            score.scene->shrink(item, measure->lineScaleOrigin * k, measure->lineScale);
    }
    if (tracked)
        score.scene->notePlacedAgain(placed);
}

// Whether other marks are drawn against where the direction `ref` stands: words open the
// dashes of a bracket line, and a hairpin drawn after a dynamic of its part over its measure
// starts or ends beside it. The line's placement sets every other mark where it stands
// whatever the hand moves.
bool drawnWithOthers(const Score &score, const SymbolRef &ref)
{
    const DirectionType type = score.directionAt(ref)->directionType;
    if (type == DirectionDynamics)
        return !Wedge::drawnBeside(score, ref).isEmpty();
    return SceneBuilder::keepsClear(type);
}

// The measures whose lines a step's redraws draw again: those of the words and dynamics that
// other marks are drawn against; the marks near an octave mark keep clear of it, in its measure
// and in the one before it on its line, whose marks keep clear of the notes that open the next
// measure. Empty where the step moves none of those.
QList<int> measuresOfMovedLines(const Score &score, const QList<Redraw> &redraws)
{
    QList<int> measures;
    for (const Redraw &one : redraws) {
        const SymbolRef &ref = one.ref;
        if (one.what == Redraw::Direction && drawnWithOthers(score, ref))
            measures.append(ref.measure);
        else if (one.what == Redraw::OctaveMark && score.noteAt(ref)->octaveInstructionItem)
            measures << ref.measure << (SceneBuilder::nextOnLine(score, ref.measure - 1) == ref.measure ? ref.measure - 1 : ref.measure);
    }
    if (measures.isEmpty())
        return measures;
    for (const Redraw &one : redraws)
        measures.append(one.ref.measure);
    return measures;
}

// The pages that hold the step's measures drawn again, over the layout as the last build left
// it (a hand move changes no line's depth nor any break), as the build draws them: long repeats
// hidden and nothing selected. Answers false where the pages cannot be drawn alone, having
// changed nothing, or having dropped some: a whole build follows.
bool redrawPagesOfStep(Score &score, const QList<int> &measures)
{
    score.scene->clearSelection();
    if (!SceneBuilder(score).rebuildPagesOf(measures))
        return false;
    score.setItemVisibility();
    score.scene->update(QRectF());
    return true;
}

// Draws smaller, as the build does once a page's music is placed, the items placed for page
// `sheet` since the scene began placing for it.
void shrinkPlacedOn(Score &score, int sheet)
{
    const auto [origin, scale] = SceneBuilder::pageShrink(score, score.scene->pageStarts[sheet].frame);
    score.scene->shrinkPlaced(0, score.scene->placedCount(), origin, scale);
}

// Whether the line's placement set every piece of `hairpin`: the first where its start lives,
// each later one at the first measure of its line. A piece it did not set moves off what the
// build drew before it, which a hairpin drawn again alone would not find as the build left it.
bool placedOnItsLines(const Score &score, const Wedge::Written &hairpin)
{
    const Direction *start = score.directionAt(hairpin.start);
    for (int m = hairpin.start.measure; m <= hairpin.stop.measure; ++m) {
        const bool home = m == hairpin.start.measure || SceneBuilder::nextOnLine(score, m - 1) != m;
        if (home && !score.measures[m]->placedMarks.contains(start))
            return false;
    }
    return true;
}

// Whether `hairpin`, drawn by `wedge`, can be drawn again alone: the build drew it where its
// line's placement set it, and its pieces and grip are known.
bool drawableAlone(const Score &score, const Wedge &wedge, const Wedge::Written &hairpin)
{
    const Direction *start = score.directionAt(hairpin.start);
    const Direction *stop = score.directionAt(hairpin.stop);
    const bool gripped = start && !start->edited && start->item && start->item->scene() == score.scene;
    return gripped && stop && !wedge.drawnBy(stop).isEmpty() && placedOnItsLines(score, hairpin);
}

// Draws `hairpin` again on page `sheet`, for which the scene is placing, as the build draws it
// at its stop: over the part's dynamics from its start's measure that the build drew before the
// stop, those of this page at their full size, as they stand before the page is drawn smaller.
void drawHairpinAgain(Score &score, const Wedge::Written &hairpin, int sheet)
{
    Wedge &wedge = *score.parts[hairpin.start.part]->wedge;
    const QPointF origin = SceneBuilder::pageShrink(score, score.scene->pageStarts[sheet].frame).first;
    const auto later = [&hairpin](int v, int k) {
        return std::make_pair(v, k) > std::make_pair(hairpin.stop.voice, hairpin.stop.index);
    };
    QList<std::pair<Direction *, QGraphicsItem *>> undrawn;
    QList<std::pair<QGraphicsItem *, double>> grown;
    for (int m = hairpin.start.measure; m <= hairpin.stop.measure; ++m) {
        const bool onSheet = score.scene->sheetHolding(m) == sheet;
        for (int v = 0; v < MaxVoices; ++v) {
            const Voice *slot = score.measures[m]->voice(hairpin.start.part, v);
            for (int k = 0; slot && k < slot->directions.size(); ++k) {
                Direction *direction = slot->directions[k];
                QGraphicsItem *item = direction->item;
                if (direction->directionType != DirectionDynamics || !item)
                    continue;
                if (m == hairpin.stop.measure && later(v, k)) {
                    undrawn.append({direction, std::exchange(direction->item, nullptr)});
                } else if (onSheet && Scene::shrunkBy(item) < 1.0) {
                    grown.append({item, Scene::shrunkBy(item)});
                    Scene::unshrink(item, origin);
                }
            }
        }
    }
    wedge.setStarts({});
    Page &page = *score.page;
    for (const SymbolRef &end : {hairpin.start, hairpin.stop}) {
        moveToPageOf(page, *score.measures[end.measure]);
        score.genDirectionItem(end.measure, end.part, end.voice, end.index, score.directionAt(end),
                               noteFontSize(score, end));
    }
    for (const auto &[item, by] : std::as_const(grown))
        score.scene->shrink(item, origin, by);
    for (const auto &[direction, item] : std::as_const(undrawn))
        direction->item = item;
}

// The items that draw the dynamic `dynamic` and the hairpins `hairpins` of its part, as
// `wedge` drew them: the dynamic's, then each hairpin's pieces and its grip.
QList<QGraphicsItem *> itemsOf(const Score &score, const Direction &dynamic, const Wedge &wedge,
                               const QList<Wedge::Written> &hairpins)
{
    QList<QGraphicsItem *> items {dynamic.item};
    for (const Wedge::Written &hairpin : hairpins)
        items << wedge.drawnBy(score.directionAt(hairpin.stop)) << score.directionAt(hairpin.start)->item;
    return items;
}

// For each of `items`, the item that stands next above it in its page's holder and stays, which
// the item drawn again in its place stacks under, as the build stacked it; null where none does.
QList<QGraphicsItem *> nextKept(const QList<QGraphicsItem *> &items)
{
    const QSet<const QGraphicsItem *> going(items.cbegin(), items.cend());
    QList<QGraphicsItem *> next;
    for (const QGraphicsItem *item : items) {
        const QGraphicsItem *holder = item->parentItem();
        const QList<QGraphicsItem *> held = holder ? holder->childItems() : QList<QGraphicsItem *>();
        const auto after = std::find_if(held.cbegin() + held.indexOf(item) + 1, held.cend(),
                                        [&going](const QGraphicsItem *other) { return !going.contains(other); });
        next.append(holder && after != held.cend() ? *after : nullptr);
    }
    return next;
}

// Draws the dynamic `ref` again with the hairpins of its part drawn beside it, each item on the
// page the build places it on, drawn smaller with that page and stacked where the one it
// replaces stood, and the part's hairpins left open as they were. Answers false, having
// changed nothing, where a hairpin cannot be drawn again alone.
bool redrawWithHairpins(Score &score, const SymbolRef &ref)
{
    Scene &scene = *score.scene;
    Direction *dynamic = score.directionAt(ref);
    const QList<Wedge::Written> hairpins = Wedge::drawnBeside(score, ref);
    Wedge &wedge = *score.parts[ref.part]->wedge;
    const bool alone = std::all_of(hairpins.cbegin(), hairpins.cend(), [&](const Wedge::Written &hairpin) {
        return drawableAlone(score, wedge, hairpin);
    });
    if (!alone || !scene.pagesTracked() || scene.pageStarts.isEmpty() || !dynamic->item)
        return false;
    scene.clearSelection();
    const QList<QGraphicsItem *> old = itemsOf(score, *dynamic, wedge, hairpins);
    const QList<QGraphicsItem *> next = nextKept(old);
    deleteItem(dynamic);
    for (const Wedge::Written &hairpin : hairpins) {
        wedge.dropDrawn(score.directionAt(hairpin.stop));
        deleteItem(score.directionAt(hairpin.start));
    }
    const Wedge::Starts open = wedge.starts();
    const auto opening = wedge.crescendo;
    Page &page = *score.page;
    const int shown = page.curPage;
    int sheet = scene.sheetHolding(ref.measure);
    scene.placeFor(sheet);
    moveToPageOf(page, *score.measures[ref.measure]);
    score.genDirectionItem(ref.measure, ref.part, ref.voice, ref.index, dynamic, noteFontSize(score, ref));
    // The build draws each hairpin at its stop, after the dynamic.
    for (const Wedge::Written &hairpin : hairpins) {
        const int on = scene.sheetHolding(hairpin.stop.measure);
        if (on != sheet) {
            shrinkPlacedOn(score, sheet);
            scene.placeFor(sheet = on);
        }
        drawHairpinAgain(score, hairpin, sheet);
    }
    shrinkPlacedOn(score, sheet);
    scene.endPlacing();
    wedge.setStarts(open);
    wedge.crescendo = opening;
    page.moveToPage(shown);
    const QList<QGraphicsItem *> drawn = itemsOf(score, *dynamic, wedge, hairpins);
    for (qsizetype i = 0; drawn.size() == old.size() && i < drawn.size(); ++i) {
        if (drawn[i] && next[i] && drawn[i]->parentItem() == next[i]->parentItem())
            drawn[i]->stackBefore(next[i]);
    }
    scene.update(QRectF());
    return true;
}

// The dynamic a step moved alone.
std::optional<SymbolRef> movedDynamic(const Score &score, const QList<Redraw> &redraws)
{
    if (redraws.size() != 1 || redraws[0].what != Redraw::Direction)
        return std::nullopt;
    const SymbolRef &ref = redraws[0].ref;
    if (score.directionAt(ref)->directionType != DirectionDynamics)
        return std::nullopt;
    return ref;
}

void redraw(Score &score, const Redraw &step)
{
    const SymbolRef &ref = step.ref;
    Note *note = score.noteAt(ref);
    switch (step.what) {
    case Redraw::Direction: {
        Direction *moved = score.directionAt(ref);
        if (!deleteItem(moved))
            break;
        Page &page = *score.page;
        const int shown = page.curPage;
        moveToPageOf(page, *score.measures[ref.measure]);
        score.genDirectionItem(ref.measure, ref.part, ref.voice, ref.index, moved, noteFontSize(score, ref));
        page.moveToPage(shown);
        break;
    }
    case Redraw::Credits:
        if (!redrawCredits(score))
            score.generateScore();
        break;
    case Redraw::Technical:
    {
        // A note's technical marks are drawn together.
        bool any = deleteItem(note->upBowObj);
        any = deleteItem(note->stoppedObj) || any;
        any = deleteItem(note->harmonicObj) || any;
        if (any)
            score.genTechnicalItems(ref.measure, ref.part, ref.voice, ref.note, note, noteFontSize(score, ref));
        break;
    }
    case Redraw::Fingerings:
        if (deleteItems(note->fingerings))
            score.genFingeringItems(ref.measure, ref.part, ref.voice, ref.note, note, noteFontSize(score, ref));
        break;
    case Redraw::Directive: {
        ::Directive *directive = score.directiveAt(ref);
        if (deleteItem(directive))
            score.genDirectiveAddedSymbol(ref.measure, ref.part, ref.voice, ref.note, note, ref.index, directive);
        break;
    }
    // A moved octave mark's line is drawn again whole.
    case Redraw::OctaveMark:
    case Redraw::All:
    case Redraw::Layout:
        break;
    }
}

} // namespace

StepRedraw regenerateAfterStep(Score &score, const QUndoCommand &step)
{
    QList<const QUndoCommand *> leaves;
    collectLeaves(&step, leaves);
    QList<Redraw> redraws;
    for (const QUndoCommand *leaf : std::as_const(leaves))
        redraws.append(redrawOf(score, leaf));
    const auto any = [&](Redraw::What what) {
        return std::any_of(redraws.cbegin(), redraws.cend(), [what](const Redraw &r) { return r.what == what; });
    };
    if (!buildCurrent(score) || any(Redraw::All)) {
        score.generateScore();
        return StepRedraw::Whole;
    }
    // The layout's scene build reads every hand offset, the step's moves among them.
    if (any(Redraw::Layout)) {
        relayoutScore(score, AlignItems::Keep);
        return StepRedraw::Layout;
    }
    // A step that moves marks others keep clear of draws their lines' pages again: the credits
    // stand on no one page.
    // A dynamic moved alone is drawn again with the hairpins beside it.
    const std::optional<SymbolRef> dynamic = movedDynamic(score, redraws);
    if (dynamic && redrawWithHairpins(score, *dynamic))
        return StepRedraw::Symbols;
    const QList<int> lines = measuresOfMovedLines(score, redraws);
    if (!lines.isEmpty()) {
        if (!any(Redraw::Credits) && redrawPagesOfStep(score, lines))
            return StepRedraw::Pages;
        score.generateScore();
        return StepRedraw::Whole;
    }
    // A full build leaves nothing selected; neither does this one.
    score.scene->clearSelection();
    const bool tracked = score.scene->pagesTracked();
    score.scene->takePlacedOutside();
    bool creditsDone = false;
    for (const Redraw &one : std::as_const(redraws)) {
        if (one.what == Redraw::Credits && std::exchange(creditsDone, true))
            continue;
        redraw(score, one);
    }
    finishPlacedAgain(score, tracked);
    score.scene->update(QRectF());
    return StepRedraw::Symbols;
}
