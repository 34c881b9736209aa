#include "score.h"

#include "edit/notecommands.h"
#include "edit/offsetcommands.h"
#include "edit/symbolcommands.h"
#include "model/mepart.h"
#include "model/part.h"
#include "model/voice.h"
#include "model/voicewalk.h"
#include "scene/itemref.h"
#include "scene/scene.h"

#include <QGraphicsItem>
#include <QUndoStack>

// Reset, tie, slur and visibility commands.

namespace {

// The reset of the offset of the symbol `ref` names, with its text; null for kinds that
// have no offset of their own (measures, break marks, notes).
QUndoCommand *resetFor(Score *score, const SymbolRef &ref)
{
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
                    visit(*note, SymbolRef {ItemNote, at, p, v, n, -1});
                });
            }
        }
    }
}

} // namespace

void Score::resetMoveCommand()
{
    const QList<SymbolRef> refs = selectedSymbolRefs(*scene);
    if (refs.isEmpty())
        return;
    undoStack->beginMacro(QStringLiteral("resetMoveCommand"));
    for (const SymbolRef &ref : refs) {
        if (QUndoCommand *command = resetFor(this, ref))
            undoStack->push(command);
    }
    undoStack->endMacro();
    scene->deleteGuideLine();
    setScoreModified(true);
    generateScore();
}

void Score::resetAllMoveCommand(GraphicsItemType kind)
{
    undoStack->beginMacro(QStringLiteral("resetMoveCommand"));
    forEachNote(*this, [this, kind](const Note &note, SymbolRef ref) {
        ref.type = kind;
        if (kind == ItemNotation) {
            // Slurs keep their offset, and a notation never moved has none to reset.
            for (ref.index = 0; ref.index < note.notations.size(); ++ref.index) {
                const Notation *notation = note.notations[ref.index];
                if (notation->edited && notation->notationType != Slur)
                    undoStack->push(withText(new NotationMoveReset(this, ref), QStringLiteral("NotationMoveReset")));
            }
        } else if (kind == ItemLyric) {
            for (ref.index = 0; ref.index < note.lyrics.size(); ++ref.index)
                undoStack->push(withText(new LyricMoveReset(this, ref), QStringLiteral("LyricMoveReset")));
        }
    });
    undoStack->endMacro();
    setScoreModified(true);
    generateScore();
}

void Score::tieReverseUserCommand()
{
    const QList<SymbolRef> refs = selectedSymbolRefs(*scene);
    if (refs.isEmpty())
        return;
    undoStack->beginMacro(QStringLiteral("tieReverseUser"));
    for (const SymbolRef &ref : refs) {
        const Part *part = ref.type == ItemNote ? parts.value(ref.part) : nullptr;
        if (part && part->notationstyle == StaffNotation)
            undoStack->push(withText(new TieReverseUserCommand(this, ref), QStringLiteral("TieReverseUserCommand")));
    }
    undoStack->endMacro();
    setScoreModified(true);
    setSelectedNotes();
    generateScore();
    reselectNoteItems();
}

void Score::slurShiftUpDownCommand(bool first, bool up)
{
    const QList<SymbolRef> refs = selectedSymbolRefs(*scene);
    if (refs.isEmpty())
        return;
    setSelectedNotationItems();
    const double step = up ? 5.0 : -5.0;
    for (const SymbolRef &ref : refs) {
        const Notation *slur = ref.type == ItemNotation ? notationAt(ref) : nullptr;
        if (!slur || slur->notationType != Slur)
            continue;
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
    const QList<SymbolRef> refs = selectedSymbolRefs(*scene);
    if (refs.isEmpty())
        return;
    undoStack->beginMacro(QStringLiteral("change notation visibility"));
    for (const SymbolRef &ref : refs) {
        if (ref.type == ItemNotation)
            undoStack->push(withText(new ChangeVisibilityNotation(this, ref, visibility), QStringLiteral("ChangeVisibilityNotation")));
        else if (ref.type == ItemDirection)
            undoStack->push(withText(new ChangeVisibilityDirection(this, ref, visibility), QStringLiteral("ChangeVisibilityDirection")));
    }
    undoStack->endMacro();
    setScoreModified(true);
    generateScore();
}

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
