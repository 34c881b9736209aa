#include "edit/stepregeneration.h"

#include "edit/offsetcommands.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/scene.h"

#include <QGraphicsItem>

#include <algorithm>
#include <variant>

namespace {

// What a step asks of the scene: a direction's item placed again, the credits placed again,
// or (when it may have touched anything else) the whole score.
struct RedrawDirection
{
    SymbolRef ref;
};
struct RedrawCredits
{
};
struct RedrawAll
{
};
using Redraw = std::variant<RedrawDirection, RedrawCredits, RedrawAll>;

// The directions placed as one item with its offset from a fixed reference point. Spanners
// reach across measures and lines; rehearsal and metronome marks are a group beside their grip.
bool singleItemDirection(DirectionType type)
{
    switch (type) {
    case DirectionDynamics:
    case DirectionWords:
    case DirectionCoda:
    case DirectionToCoda:
    case DirectionSegno:
    case DirectionDC:
    case DirectionDS:
    case DirectionFine:
    case DirectionDCalFine:
    case DirectionDCalCoda:
    case DirectionDSalCoda:
    case DirectionDSalFine:
        return true;
    default:
        return false;
    }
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

Redraw redrawOf(const Score &score, const QUndoCommand *command)
{
    if (const auto *move = dynamic_cast<const SwapCommand<DirectionOffset> *>(command)) {
        const SymbolRef &ref = move->target();
        const Direction *direction = score.directionAt(ref);
        if (direction && singleItemDirection(direction->directionType) && visitedMeasure(score, ref.measure))
            return RedrawDirection {ref};
        return RedrawAll {};
    }
    // The header's frame is drawn with the credits; it is not placed again on its own.
    const Page *page = score.page;
    if (dynamic_cast<const SwapCommand<CreditOffset> *>(command)
        && !(page->titleFirstPageTop && page->drawHeaderAreaRectangle))
        return RedrawCredits {};
    return RedrawAll {};
}

void collectLeaves(const QUndoCommand *command, QList<const QUndoCommand *> &leaves)
{
    if (command->childCount() == 0) {
        leaves.append(command);
        return;
    }
    for (int i = 0; i < command->childCount(); ++i)
        collectLeaves(command->child(i), leaves);
}

// Whether the last build left nothing for the next one to do before its layout: no re-read,
// no note font to load, no mode that the next build ends.
bool buildCurrent(const Score &score)
{
    if (score.reparseNeeded || score.grayState || score.directiveNoteMode)
        return false;
    for (const Part *part : std::as_const(score.parts)) {
        if (!part->svgRendererCurrent())
            return false;
    }
    return true;
}

void redrawDirection(Score &score, const SymbolRef &ref)
{
    Direction *direction = score.directionAt(ref);
    // A direction the build left undrawn (a part left out, a repeated measure) stays so.
    if (!direction->item)
        return;
    delete direction->item;
    direction->item = nullptr;
    score.genDirectionItem(ref.measure, ref.part, ref.voice, ref.index, direction,
                           score.parts[ref.part]->noteFontSize);
}

// Credits keep clear of one another where they stand by default, so one moved credit may
// move the others: they are placed again together.
void redrawCredits(Score &score)
{
    for (Credit *credit : std::as_const(score.credits)) {
        delete credit->item;
        credit->item = nullptr;
    }
    score.generateCredits();
}

} // namespace

void regenerateAfterStep(Score &score, const QUndoCommand &step)
{
    QList<const QUndoCommand *> leaves;
    collectLeaves(&step, leaves);
    QList<Redraw> redraws;
    for (const QUndoCommand *leaf : std::as_const(leaves))
        redraws.append(redrawOf(score, leaf));
    const bool partial = buildCurrent(score)
        && std::none_of(redraws.cbegin(), redraws.cend(),
                        [](const Redraw &redraw) { return std::holds_alternative<RedrawAll>(redraw); });
    if (!partial) {
        score.generateScore();
        return;
    }
    // A full build leaves nothing selected; neither does this one.
    score.scene->clearSelection();
    bool creditsDone = false;
    for (const Redraw &redraw : std::as_const(redraws)) {
        if (const auto *direction = std::get_if<RedrawDirection>(&redraw)) {
            redrawDirection(score, direction->ref);
        } else if (!creditsDone) {
            redrawCredits(score);
            creditsDone = true;
        }
    }
    score.scene->update(QRectF());
}
