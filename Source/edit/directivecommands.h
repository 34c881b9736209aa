#ifndef DIRECTIVECOMMANDS_H
#define DIRECTIVECOMMANDS_H

#include "edit/scorecommand.h"

#include <QString>

class Directive;
class Note;

// A directive with its note.
struct NoteDirective
{
    Note *note = nullptr;
    Directive *directive = nullptr;
    explicit operator bool() const { return note && directive; }
};

// Whether a directive counts, and the note properties that directives set: a step on a
// directive gives all of them back on undo, as they were before it.
struct DirectiveState
{
    bool deleted = false;
    bool noPrev = false;
    bool pizz = false;
    bool visible = true;
    bool otsuDoubleQuote = false;
    QString noteNameUser;
    int longRepeat = 0;
    int longRepeatType = 0;

    bool operator==(const DirectiveState &other) const;
};

struct DirectiveStateAccess
{
    using Value = DirectiveState;
    static NoteDirective resolve(const Score &score, const SymbolRef &ref);
    static Value get(const NoteDirective &target);
    static void set(const NoteDirective &target, const Value &state);
};

// The base of the directive steps: the state they give is the present one with their change.
class DirectiveCommand : public SwapCommand<DirectiveStateAccess>
{
protected:
    using SwapCommand::SwapCommand;
    // Appends `directive` to the note's list, counted as removed until the first redo, and
    // names it as the target. A note that does not resolve takes no directive: it is freed.
    static SymbolRef append(Score *score, const SymbolRef &note, Directive *directive);
    static DirectiveState stateOf(Score *score, const SymbolRef &target) { return current(score, target); }
};

// Adds a directive to a note (the constructor appends it to the note's list).
class DirectiveAdd : public DirectiveCommand
{
public:
    DirectiveAdd(Score *score, const SymbolRef &note, Directive *directive);

private:
    DirectiveAdd(Score *score, const SymbolRef &added);
};

// Removes a note's directive; it stays in the list, counted as removed.
class DirectiveDelete : public DirectiveCommand
{
public:
    // `directive` names the note and the directive's index in its list.
    DirectiveDelete(Score *score, const SymbolRef &directive);
};

// Adds a long-repeat directive with its repeat count (appended by the constructor).
class DirectiveAddLongRepeat : public DirectiveCommand
{
public:
    DirectiveAddLongRepeat(Score *score, const SymbolRef &note, int count, Directive *directive);

private:
    DirectiveAddLongRepeat(Score *score, const SymbolRef &added, int count);
};

// Removes a long-repeat directive: its note repeats nothing any more.
class DirectiveDeleteLongRepeat : public DirectiveCommand
{
public:
    DirectiveDeleteLongRepeat(Score *score, const SymbolRef &directive);
};

// A directive's text (with its trimmed text and type derived from it).
struct DirectiveTextAccess
{
    using Value = QString;
    static Directive *resolve(const Score &score, const SymbolRef &ref) { return score.directiveAt(ref); }
    static Value get(const Directive *directive);
    static void set(Directive *directive, const Value &text);
};

class DirectiveReplace : public SwapCommand<DirectiveTextAccess>
{
public:
    DirectiveReplace(Score *score, const SymbolRef &directive, const QString &text)
        : SwapCommand(score, directive, text)
    {
    }
};

#endif
