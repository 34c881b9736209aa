/*
 * Turns the user's commands for hand-moved positions, tie direction, slur shifts and visibility
 * into undo commands. References to symbols come from the selection, or from a walk over the whole
 * score, and each one kept gets its own undo command. The slur shift pushes these straight onto
 * undoStack; the others pass a builder lambda and the messages for the user to pushOneStep, and
 * stop without redrawing when it returns false. After a change generateScore brings the drawing in
 * line with the model.
 */
#include "score.h"

#include "edit/notecommands.h"
#include "edit/offsetcommands.h"
#include "edit/onestep.h"
#include "edit/stepstack.h"
#include "edit/symbolcommands.h"
#include "model/mepart.h"
#include "model/part.h"
#include "model/voice.h"
#include "model/voicewalk.h"
#include "scene/itemref.h"
#include "scene/scene.h"

#include <QAction>
#include <QCoreApplication>
#include <QGraphicsItem>

// Reset, tie, slur and visibility commands.

namespace {

// The reset of the offset of the symbol `ref` names, with its text; null for kinds that
// have no offset of their own (measures, break marks, notes).
QUndoCommand *resetFor(Score *score, const SymbolRef &ref)
{
    // The cases match the kinds that resetMoveCommand selects. A kind added there needs a case
    // here too, or null would be handed to step.push.
    switch (ref.type) {
    case ItemCredit:
        return withText(new CreditMoveReset(score, ref), QStringLiteral("CreditMoveReset"));
    case ItemNotation:
        return withText(new NotationMoveReset(score, ref), QStringLiteral("NotationMoveReset"));
    case ItemDirection:
        return withText(new DirectionMoveReset(score, ref), QStringLiteral("DirectionMoveReset"));
    case ItemDirective:
        return withText(new DirectiveMoveReset(score, ref), QStringLiteral("DirectiveMoveReset"));
    case ItemOctaveInstruction:
        return withText(new OctaveInstMoveReset(score, ref), QStringLiteral("OctaveInstMoveReset"));
    case ItemLyric:
        return withText(new LyricMoveReset(score, ref), QStringLiteral("LyricMoveReset"));
    case ItemFingering:
        return withText(new FingeringMoveReset(score, ref), QStringLiteral("FingeringMoveReset"));
    case ItemEnding:
        return withText(new EndingMoveReset(score, ref), QStringLiteral("EndingMoveReset"));
    case ItemHarmonic:
        return withText(new HarmonicMoveReset(score, ref), QStringLiteral("HarmonicMoveReset"));
    case ItemStopped:
        return withText(new StoppedMoveReset(score, ref), QStringLiteral("StoppedMoveReset"));
    case ItemUpBow:
        return withText(new UpBowMoveReset(score, ref), QStringLiteral("UpBowMoveReset"));
    default:
        return nullptr;
    }
}

// Calls `visit` with every note of the score and its reference: measures in order, within
// each the parts, their voice slots in use and the voice's notes.
template<typename Visit>
void forEachNote(const Score &score, Visit visit)
{
    for (int m = 0; m < score.measures.size(); ++m) {
        Measure *measure = score.measures[m];
        for (int p = 0; p < measure->meParts.size(); ++p) {
            for (int v = 0; v < MaxVoices; ++v) {
                const Voice *voice = measure->voice(p, v);
                if (!voice || !voice->used)
                    continue;
                walkMeasureVoice(m, measure, p, v, [&visit, p, v](int at, Measure *, int n, const Note *note) {
                    // The measure comes from the walk's `at`, not from `m`. Index -1 goes with
                    // ItemNote, the note itself; a visitor after a symbol on the note sets type
                    // and index on its own copy.
                    visit(*note, SymbolRef {ItemNote, at, p, v, n, -1});
                });
            }
        }
    }
}

} // namespace

void Score::resetMoveCommand()
{
    const QList<SymbolRef> moved = selectedTargets(*this, {ItemCredit, ItemNotation, ItemDirection, ItemDirective,
                                                           ItemOctaveInstruction, ItemLyric, ItemFingering,
                                                           ItemEnding, ItemHarmonic, ItemStopped, ItemUpBow});
    const QString needed = tr("Select a symbol or text moved by hand first: %1 acts on these, and the selection "
                              "holds none.")
                               .arg(resetPositionAction->text());
    if (!pushOneStep(*this, QStringLiteral("resetMoveCommand"), moved, needed, unchangedNote(resetPositionAction->text()),
                     [this](const SymbolRef &ref, OneStep &step) { step.push(resetFor(this, ref)); }))
        return;
    // Reached only when pushOneStep returned true, so otherwise this method leaves the guide line
    // and the drawing as they were.
    scene->deleteGuideLine();
    generateScore();
}

// Handles ItemNotation and ItemLyric; any other kind collects nothing and falls to the lyric
// wording of the message.
void Score::resetAllMoveCommand(GraphicsItemType kind)
{
    // Slurs keep their offset, and a symbol never moved has none to reset.
    QList<SymbolRef> moved;
    forEachNote(*this, [kind, &moved](const Note &note, SymbolRef ref) {
        ref.type = kind;
        // The index of the copied reference doubles as the loop counter, so an appended reference
        // already names its symbol. Testing `kind` in the condition lets at most one of the two
        // loops run. With three notations of which 0 and 2 are edited and 2 is a slur, only index
        // 0 is collected.
        for (ref.index = 0; kind == ItemNotation && ref.index < note.notations.size(); ++ref.index) {
            if (note.notations[ref.index]->edited && note.notations[ref.index]->notationType != Slur)
                moved.append(ref);
        }
        for (ref.index = 0; kind == ItemLyric && ref.index < note.lyrics.size(); ++ref.index) {
            if (note.lyrics[ref.index]->edited)
                moved.append(ref);
        }
    });
    const QString needed = kind == ItemNotation
                             ? tr("%1 changed nothing: no articulation was moved by hand.")
                                   .arg(QCoreApplication::translate("MainWindow", "Reset All Articulation Positions"))
                             : tr("%1 changed nothing: no lyric was moved by hand.")
                                   .arg(QCoreApplication::translate("MainWindow", "Reset All Lyrics Positions"));
    // Both message arguments get the same text: the list holds only moved symbols, so an empty
    // list and no change are the same news.
    if (!pushOneStep(*this, QStringLiteral("resetMoveCommand"), moved, needed, needed,
                     [this](const SymbolRef &ref, OneStep &step) { step.push(resetFor(this, ref)); }))
        return;
    generateScore();
}

void Score::tieReverseUserCommand()
{
    const QList<SymbolRef> notes = selectedTargets(*this, {ItemNote});
    QList<SymbolRef> staffNotes;
    // parts.value gives null for an index out of range, and such a note is dropped. So are notes
    // of other notation styles, which lets a mixed selection still reverse the ties of its staff
    // notes.
    std::copy_if(notes.cbegin(), notes.cend(), std::back_inserter(staffNotes), [this](const SymbolRef &ref) {
        const Part *part = parts.value(ref.part);
        return part && part->notationstyle == StaffNotation;
    });
    const QString needed = tr("Select a note in staff notation first: the tie reverses only there, and the selection "
                              "holds none.");
    if (!pushOneStep(*this, QStringLiteral("tieReverseUser"), staffNotes, needed, QString(),
                     [this](const SymbolRef &ref, OneStep &step) {
                         step.push(withText(new TieReverseUserCommand(this, ref), QStringLiteral("TieReverseUserCommand")));
                     }))
        return;
    // Selected notes are recorded before generateScore and reselected after it, so keep these
    // three calls in this order.
    setSelectedNotes();
    generateScore();
    reselectNoteItems();
}

// `first` picks the end that moves, Y1 or Y2, and `up` the sign of the step; the other end keeps
// its shift.
void Score::slurShiftUpDownCommand(bool first, bool up)
{
    const QList<SymbolRef> refs = selectedSymbolRefs(*scene);
    if (refs.isEmpty())
        return;
    setSelectedNotationItems();
    const double step = up ? 5.0 : -5.0;
    for (const SymbolRef &ref : refs) {
        // notationAt is asked only for references of type ItemNotation. Everything else in a mixed
        // selection gives null here and is skipped.
        const Notation *slur = ref.type == ItemNotation ? notationAt(ref) : nullptr;
        if (!slur || slur->notationType != Slur)
            continue;
        // The command takes the new shifts, not the difference. From Y1 = 2 and Y2 = -3, `first`
        // with `up` gives 7 and -3; with both false the result is 2 and -8.
        const double y1 = slur->slurShiftY1 + (first ? step : 0.0);
        const double y2 = slur->slurShiftY2 + (first ? 0.0 : step);
        // Each slur is a step of its own: no macro.
        undoStack->push(withText(new SlurShiftChange(this, ref, y1, y2), QStringLiteral("SlurShiftChange")));
    }
    generateScore();
    reselectNotationItems();
}

void Score::changeVisibilityCommand(ItemVisibility visibility)
{
    const QAction *entry = visibility == VisibilityVisible     ? visibleAction
                         : visibility == VisibilityInvisible ? invisibleAction
                                                             : defaultVisibilityAction;
    const QString needed = tr("Select an articulation or a mark first: %1 acts on these, and the selection holds "
                              "none.")
                               .arg(entry->text());
    if (!pushOneStep(*this, QStringLiteral("change notation visibility"),
                     selectedTargets(*this, {ItemNotation, ItemDirection}), needed, unchangedNote(entry->text()),
                     [&](const SymbolRef &ref, OneStep &step) {
                         // Only two kinds were asked of selectedTargets, so the else branch stands
                         // for ItemDirection. A third kind in that list would need a branch of its
                         // own.
                         if (ref.type == ItemNotation)
                             step.push(withText(new ChangeVisibilityNotation(this, ref, visibility),
                                                QStringLiteral("ChangeVisibilityNotation")));
                         else
                             step.push(withText(new ChangeVisibilityDirection(this, ref, visibility),
                                                QStringLiteral("ChangeVisibilityDirection")));
                     }))
        return;
    generateScore();
}

// This method and the two after it only fix the argument; messages, undo step and redraw are
// shared in changeVisibilityCommand.
void Score::setDefaultVisibilityCommand()
{
    changeVisibilityCommand(VisibilityDefault);
}

void Score::setVisibleCommand()
{
    changeVisibilityCommand(VisibilityVisible);
}

void Score::setInvisibleCommand()
{
    changeVisibilityCommand(VisibilityInvisible);
}
