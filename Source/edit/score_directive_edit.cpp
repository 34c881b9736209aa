// The directive editing commands of the score: adding directives to notes through the undo stack.
#include "score.h"

#include "edit/directivecommands.h"
#include "model/directive.h"
#include "model/note.h"

#include <QUndoStack>

int Score::directiveTypeIndex(const Note *note, int type)
{
    if (!note)
        return -1;
    // The text is classified again: a stored type can predate a change of the text.
    for (int i = 0; i < note->directives.size(); ++i) {
        const Directive *directive = note->directives.at(i);
        if (!directive->deleted && directiveType(directive->text) == type)
            return i;
    }
    return -1;
}

Directive *Score::addDirectiveToNote(const SymbolRef &note, const QString &text)
{
    if (!noteAt(note))
        return nullptr;
    auto *directive = new Directive;
    directive->type = directiveType(text);
    directive->text = text;
    directive->trimmedText = directiveTrimmedText(text);
    auto *command = new DirectiveAdd(this, note, directive);
    command->setText(QStringLiteral("addDirective") + text);
    undoStack->push(command);
    return directive;
}
