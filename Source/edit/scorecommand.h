#ifndef SCORECOMMAND_H
#define SCORECOMMAND_H

#include "score.h"

#include <QUndoCommand>

#include <type_traits>
#include <utility>

// The base of every edit on a score's undo stack. The target is named by its indices and
// resolved against the model each time the step runs, so that a rebuild of the model from the
// document between two steps leaves it naming the same record; a target that no longer
// resolves makes the step do nothing.
class ScoreCommand : public QUndoCommand
{
public:
    Score *score() const { return owner; }
    const SymbolRef &target() const { return ref; }
    // Whether a redo now would leave the model as it stands, so that pushing the command would
    // only cost the user an undo of nothing. A command that cannot tell says it changes.
    virtual bool changesNothing() const { return false; }

protected:
    ScoreCommand(Score *score, const SymbolRef &target) : owner(score), ref(target) {}
    void retarget(const SymbolRef &target) { ref = target; }

private:
    Score *owner;
    SymbolRef ref;
};

// A command with its text, ready to push: the text the pusher names it by, or its class name
// where the pusher names none, so that every step of the history can be told apart.
template<typename Command>
Command *withText(Command *command, const QString &text)
{
    command->setText(text);
    return command;
}

// An edit whose redo and undo are one swap of the value it keeps with the model's: built
// holding the new value, it holds the old one after its redo, so the two can never drift
// apart. `Access` names the record (`resolve`, null or false when gone) and its value
// (`get`, `set`).
template<typename Access>
class SwapCommand : public ScoreCommand
{
public:
    using Value = typename Access::Value;

    void redo() override { swap(); }
    void undo() override { swap(); }
    // The new value before the first redo and after each undo, the old one after a redo.
    const Value &keptValue() const { return kept; }
    // A target that no longer resolves is left alone by the swap.
    bool changesNothing() const override
    {
        const auto record = Access::resolve(*score(), target());
        return !record || sameValue(Access::get(record), kept);
    }

protected:
    SwapCommand(Score *score, const SymbolRef &target, Value value)
        : ScoreCommand(score, target), kept(std::move(value))
    {
    }
    // The value the target holds now; a default value when it does not resolve.
    static Value current(const Score *score, const SymbolRef &target)
    {
        const auto record = Access::resolve(*score, target);
        return record ? Access::get(record) : Value();
    }

private:
    // Values whose equality is not their own (copies held by pointer) are compared by the
    // access's `same`.
    template<typename A, typename = void>
    struct ComparedByAccess : std::false_type
    {
    };
    template<typename A>
    struct ComparedByAccess<A, std::void_t<decltype(A::same(std::declval<const Value &>(), std::declval<const Value &>()))>>
        : std::true_type
    {
    };
    static bool sameValue(const Value &a, const Value &b)
    {
        if constexpr (ComparedByAccess<Access>::value)
            return Access::same(a, b);
        else
            return a == b;
    }

    void swap()
    {
        const auto record = Access::resolve(*score(), target());
        if (!record)
            return;
        Value now = Access::get(record);
        Access::set(record, std::move(kept));
        kept = std::move(now);
    }

    Value kept;
};

// Access to one field of the record that a resolver of the score finds.
template<typename Record, Record *(Score::*resolver)(const SymbolRef &) const, typename T, T Record::*field>
struct FieldAccess
{
    using Value = T;
    static Record *resolve(const Score &score, const SymbolRef &ref) { return (score.*resolver)(ref); }
    static Value get(const Record *record) { return record->*field; }
    static void set(Record *record, Value value) { record->*field = std::move(value); }
};

#endif
