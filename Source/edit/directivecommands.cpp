/*
 * Computes the states that the directive steps swap in and out of a directive and its note. Each
 * constructor reads the present state, changes what the directive's type governs and hands the
 * result to the base command. Adding first appends the directive to the note's list, then goes on
 * to a private constructor that works from its reference. Replacing the text goes through a
 * separate access that rewrites the directive alone.
 */
#include "edit/directivecommands.h"

#include "model/directive.h"
#include "model/note.h"

NoteDirective DirectiveStateAccess::resolve(const Score &score, const SymbolRef &ref)
{
    return {score.noteAt(ref), score.directiveAt(ref)};
}

DirectiveState DirectiveStateAccess::get(const NoteDirective &target)
{
    const Note *note = target.note;
    // The values must follow the member order of DirectiveState: several neighbours are bools, so
    // a swapped pair would still compile.
    return {target.directive->deleted, note->noPrev,          note->pizz,       note->visible,
            note->otsuDoubleQuote,     note->noteNameUser,    note->longRepeat, note->longRepeatType};
}

void DirectiveStateAccess::set(const NoteDirective &target, const DirectiveState &state)
{
    Note *note = target.note;
    target.directive->deleted = state.deleted;
    note->noPrev = state.noPrev;
    note->pizz = state.pizz;
    note->visible = state.visible;
    note->otsuDoubleQuote = state.otsuDoubleQuote;
    note->noteNameUser = state.noteNameUser;
    note->longRepeat = state.longRepeat;
    note->longRepeatType = state.longRepeatType;
}

// A new member belongs here as well as in get and set, or states differing only in it would pass
// as equal.
bool DirectiveState::operator==(const DirectiveState &other) const
{
    return deleted == other.deleted && noPrev == other.noPrev && pizz == other.pizz && visible == other.visible
        && otsuDoubleQuote == other.otsuDoubleQuote && noteNameUser == other.noteNameUser
        && longRepeat == other.longRepeat && longRepeatType == other.longRepeatType;
}

namespace {

int typeAt(const Score *score, const SymbolRef &target)
{
    const Directive *directive = score->directiveAt(target);
    return directive ? directive->type : -1;
}

// The note properties with the directive counted (`on`) or removed.
DirectiveState withDirective(DirectiveState state, int type, bool on)
{
    state.deleted = !on;
    switch (type) {
    case DirectiveFreeText:
        // Only removal touches the name; adding free text leaves noteNameUser as it was.
        if (!on)
            state.noteNameUser.clear();
        break;
    case DirectiveNoPrev:
        state.noPrev = on;
        break;
    case DirectivePizz:
        state.pizz = on;
        break;
    case DirectiveOtsuDoubleQuote:
        state.otsuDoubleQuote = on;
        break;
    case DirectiveInvisible:
        // The flag is inverted: adding the directive makes visible false, removing it makes
        // visible true.
        state.visible = !on;
        break;
    default:
        break;
    }
    return state;
}

// The long-repeat count and kind a long-repeat directive gives its note.
DirectiveState withLongRepeat(DirectiveState state, int type, bool on, int count)
{
    state.deleted = !on;
    state.longRepeat = on ? count : 0;
    // A kind of 0 keeps the note's present type. Removal sets the count to 0 but still writes a
    // nonzero kind.
    if (const int kind = longRepeatKind(type))
        state.longRepeatType = kind;
    return state;
}

} // namespace

SymbolRef DirectiveCommand::append(Score *score, const SymbolRef &note, Directive *directive)
{
    Note *owner = score->noteAt(note);
    if (!owner) {
        delete directive;
        return SymbolRef();
    }
    // Marked before stateOf reads it, so the added state differs at least in `deleted`, even when
    // the note's properties already match.
    directive->deleted = true;
    owner->directives.append(directive);
    SymbolRef target = note;
    target.type = ItemDirective;
    // The new directive is last: appended to a list of three, it gets index 3.
    target.index = int(owner->directives.size()) - 1;
    return target;
}

// The append runs while the argument is evaluated, so the private constructor already finds the
// directive in the list.
DirectiveAdd::DirectiveAdd(Score *score, const SymbolRef &note, Directive *directive)
    : DirectiveAdd(score, append(score, note, directive))
{
}

DirectiveAdd::DirectiveAdd(Score *score, const SymbolRef &added)
    : DirectiveCommand(score, added, withDirective(stateOf(score, added), typeAt(score, added), true))
{
}

DirectiveDelete::DirectiveDelete(Score *score, const SymbolRef &directive)
    : DirectiveCommand(score, directive, withDirective(stateOf(score, directive), typeAt(score, directive), false))
{
}

DirectiveAddLongRepeat::DirectiveAddLongRepeat(Score *score, const SymbolRef &note, int count, Directive *directive)
    : DirectiveAddLongRepeat(score, append(score, note, directive), count)
{
}

DirectiveAddLongRepeat::DirectiveAddLongRepeat(Score *score, const SymbolRef &added, int count)
    : DirectiveCommand(score, added, withLongRepeat(stateOf(score, added), typeAt(score, added), true, count))
{
}

DirectiveDeleteLongRepeat::DirectiveDeleteLongRepeat(Score *score, const SymbolRef &directive)
    : DirectiveCommand(score, directive, withLongRepeat(stateOf(score, directive), typeAt(score, directive), false, 0))
{
}

QString DirectiveTextAccess::get(const Directive *directive)
{
    return directive->text;
}

void DirectiveTextAccess::set(Directive *directive, const QString &text)
{
    directive->text = text;
    // Trimmed text and type are derived from the text and must change with it; the note's
    // properties are left alone.
    directive->trimmedText = Score::directiveTrimmedText(text);
    directive->type = Score::directiveType(text);
}
