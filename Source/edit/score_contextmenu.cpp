/*
 * Builds and shows the menu for a right click on the score. The event handler takes the selected
 * items in order, turns the first into a symbol reference and passes it to MenuBuilder, which
 * branches on its type and looks up the model record where the entries depend on it. The actions
 * are shared by every menu built, so text, data and enabled state that vary are set again just
 * before an action is added. An empty menu is not shown.
 */
#include "score.h"

#include "model/direction.h"
#include "model/directive.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/part.h"
#include "scene/itemref.h"
#include "scene/scene.h"
#include "model/prompter.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

// The score view's context menu: a fresh menu of the score's own actions, chosen by the kind of
// the first selected symbol; the actions' slots then act on the whole selection.

namespace {

class MenuBuilder
{
public:
    MenuBuilder(Score &owner, QMenu &target, bool several) : score(owner), menu(target), severalSelected(several) {}

    void build(const SymbolRef &first);

private:
    void add(QAction *action) { menu.addAction(action); }
    // Titles come in as variables, so callers wrap them in QT_TRANSLATE_NOOP for the translation
    // tools to find; tr then looks them up here.
    void submenu(const char *title, std::initializer_list<QAction *> actions)
    {
        // The submenu belongs to the menu and goes with it, while addAction leaves the score's
        // actions with their owner.
        QMenu *sub = menu.addMenu(Score::tr(title));
        for (QAction *action : actions)
            sub->addAction(action);
    }
    void resetPosition(bool enabled = true)
    {
        // Set both ways each time: an unmoved direction disables this shared action, and it would
        // otherwise stay disabled in the next symbol's menu.
        score.resetPositionAction->setEnabled(enabled);
        add(score.resetPositionAction);
    }
    void align()
    {
        // Aligning needs at least two selected items, so a single one gets no such entry.
        if (severalSelected)
            submenu(QT_TRANSLATE_NOOP("Score", "Align"), {score.alignHorizontallyAction, score.alignVerticallyAction});
    }
    void visibility()
    {
        submenu(QT_TRANSLATE_NOOP("Score", "Set Visibility"),
                {score.defaultVisibilityAction, score.visibleAction, score.invisibleAction});
    }
    void note(const SymbolRef &ref);
    void octaveMark(const SymbolRef &ref);
    void direction(const SymbolRef &ref);
    void directive(const SymbolRef &ref);
    void notation(const SymbolRef &ref);

    Score &score;
    QMenu &menu;
    const bool severalSelected;
};

void MenuBuilder::build(const SymbolRef &first)
{
    switch (first.type) {
    case ItemMeasure:
        add(score.resetScaleAction);
        break;
    case ItemLineBreak:
    case ItemPageBreak:
    case ItemWhitePageBreak:
        add(score.deleteAction);
        add(score.changeFittingAction);
        break;
    case ItemCredit:
        add(score.fontPropertyAction);
        resetPosition();
        align();
        submenu(QT_TRANSLATE_NOOP("Score", "Direction"), {score.horizontalAction, score.verticalAction,
                                                          score.verticalWritingAction, score.defaultDirectionAction});
        break;
    case ItemNote:
        note(first);
        break;
    case ItemOctaveInstruction:
        octaveMark(first);
        break;
    case ItemDirection:
        direction(first);
        break;
    case ItemDirective:
        directive(first);
        break;
    case ItemNotation:
        notation(first);
        break;
    case ItemLyric:
    case ItemEnding:
    case ItemFingering:
    case ItemHarmonic:
    case ItemUpBow:
    case ItemStopped:
        resetPosition();
        align();
        break;
    // Other types add nothing, which leaves the menu empty and keeps it from being shown.
    default:
        break;
    }
}

void MenuBuilder::note(const SymbolRef &ref)
{
    // An index outside the part list gives null here instead of failing.
    const Part *part = score.parts.value(ref.part);
    if (!part)
        return;
    if (part->notationstyle == StaffNotation) {
        // In staff notation this is the note's only entry; the name and directive entries are for
        // the other styles.
        add(score.resetNoteShiftAction);
        return;
    }
    add(score.changeNoteNameAction);
    // The two directive entries carry the directive their slot adds.
    const struct
    {
        const char *text;
        const char *data;
    } directives[] = {
        {QT_TRANSLATE_NOOP("Score", "Inhibit Note Repeat"), ".noPrev"},
        {QT_TRANSLATE_NOOP("Score", "Add Long Repeat 1"), ".longRepeat{1}"},
    };
    // The bound must match the table above, whose rows pair by position with directiveActions; an
    // absent action is skipped.
    for (int i = 0; i < 2; ++i) {
        QAction *action = score.directiveActions.value(i);
        if (!action)
            continue;
        action->setText(Score::tr(directives[i].text));
        // The data is the directive's text, so the second action carries ".longRepeat{1}".
        action->setData(QString::fromLatin1(directives[i].data));
        add(action);
    }
}

void MenuBuilder::octaveMark(const SymbolRef &ref)
{
    // Added before the lookup, so these entries appear even when the note does not resolve.
    resetPosition();
    align();
    const Note *record = score.noteAt(ref);
    if (!record)
        return;
    // The double quote is tested first: a note with that flag is offered only the change to Otsu,
    // whatever its octaveInstruction says.
    if (record->otsuDoubleQuote)
        add(score.doubleQuoteToOtsuAction);
    else if (record->octaveInstruction == QLatin1String("Otsu"))
        add(score.otsuToDoubleQuoteAction);
}

void MenuBuilder::direction(const SymbolRef &ref)
{
    const Direction *record = score.directionAt(ref);
    if (!record)
        return;
    // Only a moved direction can be put back.
    resetPosition(record->edited);
    align();
    const int type = record->directionType;
    if (type == DirectionWedgeCrescendo || type == DirectionWedgeDiminuendo || type == DirectionBracketStart) {
        visibility();
    } else if (type >= DirectionCoda && type <= DirectionDSalFine) {
        // The range test relies on the enum keeping the kinds from DirectionCoda to
        // DirectionDSalFine together. They get no vertical writing entry, unlike words.
        submenu(QT_TRANSLATE_NOOP("Score", "Direction"),
                {score.horizontalAction, score.verticalAction, score.defaultDirectionAction});
    } else if (type == DirectionWords) {
        // Going back to the default font is possible only for words that have their own font.
        score.defaultFontAction->setEnabled(record->ownFont);
        submenu(QT_TRANSLATE_NOOP("Score", "Font"), {score.setFontAction, score.defaultFontAction});
        submenu(QT_TRANSLATE_NOOP("Score", "Direction"), {score.horizontalAction, score.verticalAction,
                                                          score.verticalWritingAction, score.defaultDirectionAction});
        visibility();
    }
}

void MenuBuilder::directive(const SymbolRef &ref)
{
    const Directive *record = score.directiveAt(ref);
    if (!record)
        return;
    // Scale and transpose directives get an editing entry ahead of the common ones; other types
    // start with the position reset.
    if (record->type == DirectiveScale || record->type == DirectiveScaleSangen)
        add(score.editScaleAction);
    else if (record->type == DirectiveTranspose)
        add(score.transposeStepAction);
    resetPosition();
    align();
    add(score.deleteAction);
}

void MenuBuilder::notation(const SymbolRef &ref)
{
    const Notation *record = score.notationAt(ref);
    if (!record)
        return;
    resetPosition();
    visibility();
    // Tremolos and wavy line starts share the scale reset action with measures.
    if (record->notationType == Tremolo || record->notationType == WavyLineStart)
        add(score.resetScaleAction);
    align();
}

} // namespace

void Score::contextMenuEvent(QContextMenuEvent *event)
{
    // The scene's items never see the request.
    event->accept();
    const QList<QGraphicsItem *> selected = selectedItemsInOrder(*scene);
    // With nothing selected there is no first item to choose a menu by.
    if (selected.isEmpty())
        return;
    QMenu menu(this);
    // Two selected items pass true and bring in the align entries; one passes false.
    MenuBuilder(*this, menu, selected.size() >= 2).build(symbolRefOf(selected.first()));
    if (!menu.isEmpty())
        Prompter::instance()->menu(&menu, event->globalPos());
}
