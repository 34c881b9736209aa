/*
 * Defines the undoable edits of a single symbol's looks: font, rotation, visibility, scale and
 * slur shape. Each command pairs SwapCommand with an access type that finds the record a SymbolRef
 * names in the score and reads or writes one value there. The constructors only work out the new
 * value and hand it on. Where a value spans two fields of the record, an access type of its own
 * joins them, so that both change in one step.
 */
#ifndef SYMBOLCOMMANDS_H
#define SYMBOLCOMMANDS_H

#include "edit/scorecommand.h"
#include "model/credit.h"
#include "model/direction.h"
#include "model/notation.h"

#include <QFont>
#include <QPointF>

// A text's font with the flag that the text uses it rather than the style's.
struct TextFont
{
    QFont font;
    bool own = false;

    // The flag counts as much as the font: giving a text its own font that equals the stored one
    // is still a change while the flag is off.
    bool operator==(const TextFont &other) const { return own == other.own && font == other.font; }
};

// The resolver is a member function of Score fixed at compile time, so directions and credits
// share this code as long as their records have both font and ownFont.
template<typename Record, Record *(Score::*resolver)(const SymbolRef &) const>
struct TextFontAccess
{
    using Value = TextFont;
    static Record *resolve(const Score &score, const SymbolRef &ref) { return (score.*resolver)(ref); }
    static Value get(const Record *record) { return {record->font, record->ownFont}; }
    // Font and flag are written together; setting the font alone would leave a text that follows
    // the style still following it.
    static void set(Record *record, const Value &value)
    {
        record->font = value.font;
        record->ownFont = value.own;
    }
};

using DirectionFont = TextFontAccess<Direction, &Score::directionAt>;
using CreditFont = TextFontAccess<Credit, &Score::creditAt>;

// Gives a direction a font of its own.
class SetTextFont : public SwapCommand<DirectionFont>
{
public:
    SetTextFont(Score *score, const SymbolRef &direction, const QFont &font)
        : SwapCommand(score, direction, TextFont {font, true})
    {
    }
};

// Lets a direction use the style's text font again; the font it had stays stored with it.
class ResetTextFont : public SwapCommand<DirectionFont>
{
public:
    // The stored font is read from the score while the base is still being built, and goes back in
    // unchanged with the flag off, so only the flag differs.
    ResetTextFont(Score *score, const SymbolRef &direction)
        : SwapCommand(score, direction, TextFont {current(score, direction).font, false})
    {
    }
};

// Gives a credit a font of its own. It changes the model only; the pusher regenerates.
class CreditFontChange : public SwapCommand<CreditFont>
{
public:
    CreditFontChange(Score *score, const SymbolRef &credit, const QFont &font)
        : SwapCommand(score, credit, TextFont {font, true})
    {
    }
};

class SetTextRotation : public SwapCommand<FieldAccess<Direction, &Score::directionAt, Rotation, &Direction::rotation>>
{
public:
    SetTextRotation(Score *score, const SymbolRef &direction, Rotation rotation)
        : SwapCommand(score, direction, rotation)
    {
    }
};

class SetCreditRotation : public SwapCommand<FieldAccess<Credit, &Score::creditAt, Rotation, &Credit::rotation>>
{
public:
    SetCreditRotation(Score *score, const SymbolRef &credit, Rotation rotation) : SwapCommand(score, credit, rotation) {}
};

class ChangeVisibilityNotation
    : public SwapCommand<FieldAccess<Notation, &Score::notationAt, ItemVisibility, &Notation::visibility>>
{
public:
    ChangeVisibilityNotation(Score *score, const SymbolRef &notation, ItemVisibility visibility)
        : SwapCommand(score, notation, visibility)
    {
    }
};

class ChangeVisibilityDirection
    : public SwapCommand<FieldAccess<Direction, &Score::directionAt, ItemVisibility, &Direction::visibility>>
{
public:
    ChangeVisibilityDirection(Score *score, const SymbolRef &direction, ItemVisibility visibility)
        : SwapCommand(score, direction, visibility)
    {
    }
};

// The scale given is the new value itself, not a factor on the old one: 1.5 given to a notation at
// 2.0 asks for 1.5, not 3.0.
class ScaleNotation : public SwapCommand<FieldAccess<Notation, &Score::notationAt, double, &Notation::scale>>
{
public:
    ScaleNotation(Score *score, const SymbolRef &notation, double scale) : SwapCommand(score, notation, scale) {}
};

class ScaleDirection : public SwapCommand<FieldAccess<Direction, &Score::directionAt, double, &Direction::scale>>
{
public:
    ScaleDirection(Score *score, const SymbolRef &direction, double scale) : SwapCommand(score, direction, scale) {}
};

// The shifts of a slur's two control points (y1, y2).
struct SlurControlAccess
{
    using Value = QPointF;
    static Notation *resolve(const Score &score, const SymbolRef &ref) { return score.notationAt(ref); }
    // The point is only a pair of numbers, not a position: x carries the shift of the first
    // control point and y that of the second, both vertical. Shifts of 4 and -2 travel as (4, -2),
    // and set must unpack them in the same order.
    static Value get(const Notation *slur) { return {slur->slurShiftY1, slur->slurShiftY2}; }
    static void set(Notation *slur, const Value &value)
    {
        slur->slurShiftY1 = value.x();
        slur->slurShiftY2 = value.y();
    }
};

class SlurShiftChange : public SwapCommand<SlurControlAccess>
{
public:
    SlurShiftChange(Score *score, const SymbolRef &slur, double first, double second)
        : SwapCommand(score, slur, QPointF(first, second))
    {
    }
};

#endif
