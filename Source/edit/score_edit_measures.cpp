#include "score.h"

#include "edit/directivecommands.h"
#include "edit/measurecommands.h"
#include "edit/notecommands.h"
#include "edit/onestep.h"
#include "edit/stepregeneration.h"
#include "edit/stepstack.h"
#include "edit/symbolcommands.h"
#include "layout/markrules.h"
#include "model/direction.h"
#include "model/directive.h"
#include "model/measure.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "scene/itemref.h"
#include "scene/scene.h"

#include <QCoreApplication>
#include <QGraphicsItem>

#include <algorithm>

// Breaks, deletion and measure scale commands: each takes the scene's selected items in the
// scene's order, passes over the kinds it does not handle and records its changes in one step,
// or takes none and says what it needs where nothing is left to change.

namespace {

// Brings the scene up to date after the step just pushed, by the route its undo and redo take.
void regenerateAfterPush(Score &score)
{
    const QUndoStack &stack = *score.undoStack;
    if (stack.index() > 0)
        regenerateAfterStep(score, *stack.command(stack.index() - 1));
    else
        score.generateScore();
}

// What a command over measures needs, named by its menu entry's words.
QString measureNeeded(const char *entry)
{
    return Score::tr("Select a measure first: %1 acts on the selected measures, and the selection holds none.")
        .arg(QCoreApplication::translate("MainWindow", entry));
}

template<typename Insert>
void insertBreak(Score &score, const char *entry, const QString &macro, const QString &text)
{
    score.setSelectedMeasures();
    const QList<SymbolRef> measures = selectedTargets(score, {ItemMeasure});
    const QString unchanged = unchangedNote(QCoreApplication::translate("MainWindow", entry));
    if (!pushOneStep(score, macro, measures, measureNeeded(entry), unchanged, [&](const SymbolRef &measure, OneStep &step) {
            step.push(withText(new Insert(&score, measure), text));
        }))
        return;
    regenerateAfterPush(score);
    score.reselectMeasures();
}

// The delete of a break marker's kind; null for items that are no break marker.
QUndoCommand *deleteBreak(Score &score, const SymbolRef &marker)
{
    switch (marker.type) {
    case ItemLineBreak:
        return new DeleteLineBreak(&score, marker);
    case ItemPageBreak:
        return new DeletePageBreak(&score, marker);
    case ItemWhitePageBreak:
        return new DeleteWhitePageBreak(&score, marker);
    default:
        return nullptr;
    }
}

QString deleteBreakText(int markerKind)
{
    switch (markerKind) {
    case ItemLineBreak:
        return QStringLiteral("DeleteLineBreak");
    case ItemPageBreak:
        return QStringLiteral("DeletePageBreak");
    default:
        return QStringLiteral("DeleteWhitePageBreak");
    }
}

bool isBreakMarker(int kind)
{
    return kind == ItemLineBreak || kind == ItemPageBreak || kind == ItemWhitePageBreak;
}

// Pushes the delete of a selected directive, where the item names one.
void deleteDirective(Score &score, const SymbolRef &ref, OneStep &step)
{
    const Directive *directive = score.directiveAt(ref);
    if (!directive)
        return;
    if (longRepeatKind(Score::directiveType(directive->text)) != 0)
        step.push(withText(new DirectiveDeleteLongRepeat(&score, ref), QStringLiteral("delete directive long repeat")));
    else
        step.push(withText(new DirectiveDelete(&score, ref), QStringLiteral("delete directive")));
}

// Delete takes breaks and directives only. A selected lyric is left to the command that
// deletes lyrics, which the user is sent to by its menu's words; any other selection that
// Delete left whole, an empty one too, is said to be so.
void tellWhatDeleteLeaves(Score &score, const QList<SymbolRef> &refs, bool deleted)
{
    const bool lyric = std::any_of(refs.cbegin(), refs.cend(),
                                   [](const SymbolRef &ref) { return ref.type == ItemLyric; });
    if (lyric) {
        const QString command = QCoreApplication::translate("MainWindow", "Tools") + QStringLiteral(" > ")
                              + QCoreApplication::translate("MainWindow", "Delete Lyrics...");
        tellUser(score, Score::tr("Use %1 to delete lyrics: Delete removes only stage and page breaks and "
                                  "directives.")
                            .arg(command));
    } else if (!deleted) {
        tellUser(score, Score::tr("Nothing deleted: Delete removes only stage and page breaks and directives, "
                                  "and the selection holds none."));
    }
}

} // namespace

void Score::insertLineBreak()
{
    insertBreak<InsertLineBreak>(*this, "Insert Stage Break", QStringLiteral("InsertLineBreak"),
                                 QStringLiteral("InsertLineBreak"));
}

void Score::insertPageBreak()
{
    insertBreak<InsertPageBreak>(*this, "Insert Page Break", QStringLiteral("insertPageBreak"),
                                 QStringLiteral("InsertPageBreak"));
}

void Score::insertWhitePageBreak()
{
    insertBreak<InsertWhitePageBreak>(*this, "Insert White Page", QStringLiteral("InsertWhitePageBreak"),
                                      QStringLiteral("InsertWhitePageBreak"));
}

void Score::changeBreakFitting()
{
    const QList<SymbolRef> breaks = selectedTargets(*this, {ItemLineBreak, ItemPageBreak, ItemWhitePageBreak});
    const QString needed = tr("Select a stage or page break first: %1 acts on the selected breaks, and the selection "
                              "holds none.")
                               .arg(changeFittingAction->text());
    if (pushOneStep(*this, QStringLiteral("Change Break Fitting"), breaks, needed, unchangedNote(changeFittingAction->text()),
                    [this](const SymbolRef &marker, OneStep &step) {
                        step.push(withText(new ChangeBreakFitting(this, marker), QStringLiteral("ChangeBreakFitting")));
                    }))
        regenerateAfterPush(*this);
}

void Score::deleteSelectedSymbol()
{
    const QList<SymbolRef> refs = selectedSymbolRefs(*scene);
    const bool deletable = std::any_of(refs.cbegin(), refs.cend(), [this](const SymbolRef &ref) {
        return isBreakMarker(ref.type) || (ref.type == ItemDirective && directiveAt(ref));
    });
    // A step that changes nothing would only take an undo of the user's for nothing.
    if (deletable) {
        OneStep step(*this, QStringLiteral("Delete Directives"));
        for (const SymbolRef &ref : refs) {
            if (QUndoCommand *command = deleteBreak(*this, ref))
                step.push(withText(command, deleteBreakText(ref.type)));
            else if (ref.type == ItemDirective)
                deleteDirective(*this, ref, step);
        }
        if (step.close())
            regenerateAfterPush(*this);
    }
    tellWhatDeleteLeaves(*this, refs, deletable);
}

void Score::scaleSelectedItems(bool larger, bool little)
{
    static const char *const entries[2][2] = {{"Scale down", "Scale down a little"}, {"Scale up", "Scale up a little"}};
    setSelectedMeasures();
    setSelectedNotationItems();
    setSelectedDirections();
    const double factor = little ? 1.01 : 1.1;
    const auto scaled = [&](double value) { return larger ? value * factor : value / factor; };
    const QString command = QCoreApplication::translate("MainWindow", entries[larger][little]);
    QList<SymbolRef> targets = selectedTargets(*this, {ItemMeasure, ItemNotation, ItemDirection});
    // A mark is drawn no larger than ten times its size and no smaller than a tenth: one at
    // that size already takes no step.
    const auto atLimit = [&](const SymbolRef &ref) {
        const double scale = ref.type == ItemDirection ? directionAt(ref)->scale : 1.0;
        return ref.type == ItemDirection && MarkRules::drawnScale(scaled(scale)) == MarkRules::drawnScale(scale);
    };
    // A scale that no drawing follows would change only the file.
    const auto drawnAtOneSize = [this](const SymbolRef &ref) {
        const Part *part = parts.value(ref.part);
        return ref.type == ItemNotation && !notationAt(ref)->drawnToScale(part && part->notationstyle == StaffNotation);
    };
    const bool selected = !targets.isEmpty();
    const bool marks = std::any_of(targets.cbegin(), targets.cend(), atLimit);
    targets.removeIf([&](const SymbolRef &ref) { return atLimit(ref) || drawnAtOneSize(ref); });
    if (selected && targets.isEmpty()) {
        tellUser(*this, (!marks ? tr("%1 changed nothing: the selected articulations are drawn at one size.")
                         : larger ? tr("%1 changed nothing: the selected marks are drawn at their largest size already.")
                                  : tr("%1 changed nothing: the selected marks are drawn at their smallest size already."))
                            .arg(command));
        return;
    }
    const QString needed = tr("Select a measure, an articulation or a mark first: %1 acts on these, and the "
                              "selection holds none.")
                               .arg(command);
    if (!pushOneStep(*this, QStringLiteral("measure scale change"), targets, needed, unchangedNote(command),
                     [&](const SymbolRef &ref, OneStep &step) {
                         if (ref.type == ItemMeasure)
                             step.push(withText(new ScaleMeasure(this, ref, scaled(measureAt(ref)->userScale)),
                                                QStringLiteral("ScaleMeasure")));
                         else if (ref.type == ItemNotation)
                             step.push(withText(new ScaleNotation(this, ref, scaled(notationAt(ref)->scale)),
                                                QStringLiteral("ScaleNotation")));
                         else
                             step.push(withText(new ScaleDirection(this, ref,
                                                                   MarkRules::drawnScale(scaled(directionAt(ref)->scale))),
                                                QStringLiteral("ScaleDirection")));
                     }))
        return;
    // With automatic line breaks the lines are broken anew for the new widths.
    if (page->autoNewLine)
        clearMeasureLinePageBreaks();
    regenerateAfterPush(*this);
    reselectMeasures();
    reselectNotationItems();
    reselectDirectionItems();
}

void Score::resetScaleCommand()
{
    const QList<SymbolRef> targets = selectedTargets(*this, {ItemMeasure, ItemNotation});
    const QString needed = tr("Select a measure or an articulation first: %1 acts on these, and the selection holds "
                              "none.")
                               .arg(resetScaleAction->text());
    if (!pushOneStep(*this, QStringLiteral("resetScaleCommand"), targets, needed, unchangedNote(resetScaleAction->text()),
                     [this](const SymbolRef &ref, OneStep &step) {
                         if (ref.type == ItemMeasure)
                             step.push(withText(new ScaleMeasure(this, ref, 1.0), QStringLiteral("Scale")));
                         else
                             step.push(withText(new ScaleNotation(this, ref, 1.0), QStringLiteral("ScaleNotation")));
                     }))
        return;
    regenerateAfterPush(*this);
}

void Score::resetSizeMeasures()
{
    const bool sized = std::any_of(measures.cbegin(), measures.cend(),
                                   [](const Measure *measure) { return measure->userScale != 1.0; });
    if (!sized) {
        tellUser(*this, tr("%1 changed nothing: every measure has its own size.")
                            .arg(QCoreApplication::translate("MainWindow", "Reset All Measure Sizes")));
        return;
    }
    undoStack->push(withText(new ResetMeasureScale(this), QStringLiteral("ResetMeasureScale")));
    regenerateAfterPush(*this);
}

void Score::resetNoteShiftCommand()
{
    setSelectedNotes();
    const QList<SymbolRef> notes = selectedTargets(*this, {ItemNote});
    const QString needed = tr("Select a note first: %1 acts on the selected notes, and the selection holds none.")
                               .arg(resetNoteShiftAction->text());
    if (!pushOneStep(*this, QStringLiteral("ResetNoteShift"), notes, needed, unchangedNote(resetNoteShiftAction->text()),
                     [this](const SymbolRef &ref, OneStep &step) {
                         // The count is the chord's; the members after this note follow it in its
                         // voice. Every member carries the count, so the walk ends where the chord does.
                         step.push(withText(new ResetNoteShift(this, ref), QStringLiteral("ResetNoteShift")));
                         SymbolRef member = ref;
                         for (int n = 1; n < noteAt(ref)->numChordNotes; ++n) {
                             ++member.note;
                             const Note *next = noteAt(member);
                             if (!next || !next->chord)
                                 break;
                             step.push(withText(new ResetNoteShift(this, member), QStringLiteral("ResetNoteShift")));
                         }
                     }))
        return;
    generateScore();
}
