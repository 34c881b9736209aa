#include "score.h"

#include "edit/directivecommands.h"
#include "edit/measurecommands.h"
#include "edit/notecommands.h"
#include "edit/stepregeneration.h"
#include "edit/symbolcommands.h"
#include "edit/telluser.h"
#include "model/direction.h"
#include "model/directive.h"
#include "model/measure.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/page.h"
#include "scene/itemref.h"
#include "scene/scene.h"

#include <QCoreApplication>
#include <QGraphicsItem>
#include <QUndoStack>

#include <algorithm>

// Breaks, deletion and measure scale commands: each takes the scene's selected items in the
// scene's order, passes over the kinds it does not handle and records its changes in one macro.

namespace {

// A measure frame names its entry of the generated measure list; the commands name measures
// of the full list. A frame whose entry is gone gives measure -1, which resolves to nothing.
SymbolRef measureOfFrame(const Score &score, SymbolRef frame)
{
    frame.measure = int(score.measures.indexOf(score.measuresGen.value(frame.measure)));
    return frame;
}

// Brings the scene up to date after the step just pushed, by the route its undo and redo take.
void regenerateAfterPush(Score &score)
{
    const QUndoStack &stack = *score.undoStack;
    if (stack.index() > 0)
        regenerateAfterStep(score, *stack.command(stack.index() - 1));
    else
        score.generateScore();
}

template<typename Insert>
void insertBreak(Score &score, const QString &macro, const QString &text)
{
    score.setSelectedMeasures();
    score.undoStack->beginMacro(macro);
    for (const SymbolRef &ref : selectedSymbolRefs(*score.scene)) {
        if (ref.type != ItemMeasure)
            continue;
        const SymbolRef measure = measureOfFrame(score, ref);
        if (score.measureAt(measure))
            score.undoStack->push(withText(new Insert(&score, measure), text));
    }
    score.undoStack->endMacro();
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
void deleteDirective(Score &score, const SymbolRef &ref)
{
    const Directive *directive = score.directiveAt(ref);
    if (!directive)
        return;
    if (longRepeatKind(Score::directiveType(directive->text)) != 0)
        score.undoStack->push(withText(new DirectiveDeleteLongRepeat(&score, ref), QStringLiteral("delete directive long repeat")));
    else
        score.undoStack->push(withText(new DirectiveDelete(&score, ref), QStringLiteral("delete directive")));
}

// Delete takes breaks and directives only. A selected lyric is left to the command that
// deletes lyrics, which the user is sent to by its menu's words; any other selection that
// Delete left whole is said to be so.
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
    } else if (!deleted && !refs.isEmpty()) {
        tellUser(score, Score::tr("Nothing deleted: Delete removes only stage and page breaks and directives, "
                                  "and the selection holds none."));
    }
}

} // namespace

void Score::insertLineBreak()
{
    insertBreak<InsertLineBreak>(*this, QStringLiteral("InsertLineBreak"), QStringLiteral("InsertLineBreak"));
}

void Score::insertPageBreak()
{
    insertBreak<InsertPageBreak>(*this, QStringLiteral("insertPageBreak"), QStringLiteral("InsertPageBreak"));
}

void Score::insertWhitePageBreak()
{
    insertBreak<InsertWhitePageBreak>(*this, QStringLiteral("InsertWhitePageBreak"),
                                      QStringLiteral("InsertWhitePageBreak"));
}

void Score::changeBreakFitting()
{
    const QList<SymbolRef> refs = selectedSymbolRefs(*scene);
    bool pushed = false;
    undoStack->beginMacro(QStringLiteral("Change Break Fitting"));
    for (const SymbolRef &ref : refs) {
        if (!isBreakMarker(ref.type))
            continue;
        undoStack->push(withText(new ChangeBreakFitting(this, ref), QStringLiteral("ChangeBreakFitting")));
        pushed = true;
    }
    undoStack->endMacro();
    if (pushed)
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
        undoStack->beginMacro(QStringLiteral("Delete Directives"));
        for (const SymbolRef &ref : refs) {
            if (QUndoCommand *command = deleteBreak(*this, ref))
                undoStack->push(withText(command, deleteBreakText(ref.type)));
            else if (ref.type == ItemDirective)
                deleteDirective(*this, ref);
        }
        undoStack->endMacro();
        regenerateAfterPush(*this);
    }
    tellWhatDeleteLeaves(*this, refs, deletable);
}

void Score::scaleSelectedItems(bool larger, bool little)
{
    setSelectedMeasures();
    setSelectedNotationItems();
    setSelectedDirections();
    const double factor = little ? 1.01 : 1.1;
    const auto scaled = [&](double value) { return larger ? value * factor : value / factor; };
    undoStack->beginMacro(QStringLiteral("measure scale change"));
    for (const SymbolRef &ref : selectedSymbolRefs(*scene)) {
        if (ref.type == ItemMeasure) {
            const SymbolRef measure = measureOfFrame(*this, ref);
            if (const Measure *record = measureAt(measure))
                undoStack->push(withText(new ScaleMeasure(this, measure, scaled(record->userScale)),
                                         QStringLiteral("ScaleMeasure")));
        } else if (ref.type == ItemNotation) {
            if (const Notation *notation = notationAt(ref))
                undoStack->push(withText(new ScaleNotation(this, ref, scaled(notation->scale)), QStringLiteral("ScaleNotation")));
        } else if (ref.type == ItemDirection) {
            if (const Direction *direction = directionAt(ref))
                undoStack->push(withText(new ScaleDirection(this, ref, scaled(direction->scale)), QStringLiteral("ScaleDirection")));
        }
    }
    undoStack->endMacro();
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
    const QList<SymbolRef> refs = selectedSymbolRefs(*scene);
    if (refs.isEmpty())
        return;
    undoStack->beginMacro(QStringLiteral("resetScaleCommand"));
    for (const SymbolRef &ref : refs) {
        if (ref.type == ItemMeasure) {
            const SymbolRef measure = measureOfFrame(*this, ref);
            if (measureAt(measure))
                undoStack->push(withText(new ScaleMeasure(this, measure, 1.0), QStringLiteral("Scale")));
        } else if (ref.type == ItemNotation && notationAt(ref)) {
            undoStack->push(withText(new ScaleNotation(this, ref, 1.0), QStringLiteral("ScaleNotation")));
        }
    }
    undoStack->endMacro();
    setScoreModified(true);
    regenerateAfterPush(*this);
}

void Score::resetSizeMeasures()
{
    undoStack->push(withText(new ResetMeasureScale(this), QStringLiteral("ResetMeasureScale")));
    setScoreModified(true);
    regenerateAfterPush(*this);
}

void Score::resetNoteShiftCommand()
{
    setSelectedNotes();
    undoStack->beginMacro(QStringLiteral("ResetNoteShift"));
    for (const SymbolRef &ref : selectedSymbolRefs(*scene)) {
        const Note *note = ref.type == ItemNote ? noteAt(ref) : nullptr;
        if (!note)
            continue;
        // The count is the chord's; the members after this note follow it in its voice. Every
        // member carries the count, so the walk ends where the chord does.
        undoStack->push(withText(new ResetNoteShift(this, ref), QStringLiteral("ResetNoteShift")));
        SymbolRef member = ref;
        for (int n = 1; n < note->numChordNotes; ++n) {
            ++member.note;
            const Note *next = noteAt(member);
            if (!next || !next->chord)
                break;
            undoStack->push(withText(new ResetNoteShift(this, member), QStringLiteral("ResetNoteShift")));
        }
    }
    undoStack->endMacro();
    setScoreModified(true);
    generateScore();
}
