#ifndef MEASURECOMMANDS_H
#define MEASURECOMMANDS_H

#include "edit/scorecommand.h"
#include "model/measure.h"

#include <QList>

using BreakAccess = FieldAccess<Measure, &Score::measureAt, BreakKind, &Measure::userBreakType>;

// Sets or removes a measure's break. Undo gives back the break the measure had, nonfit
// variant included, whatever kind the command set.
template<BreakKind kind>
class SetBreak : public SwapCommand<BreakAccess>
{
public:
    SetBreak(Score *score, const SymbolRef &measure) : SwapCommand(score, measure, kind) {}
};

using InsertLineBreak = SetBreak<BreakLine>;
using InsertPageBreak = SetBreak<BreakPage>;
using InsertWhitePageBreak = SetBreak<BreakWhitePage>;

// The three deletes differ only by the marker they are pushed for.
template<BreakKind marker>
class DeleteBreak : public SwapCommand<BreakAccess>
{
public:
    DeleteBreak(Score *score, const SymbolRef &measure) : SwapCommand(score, measure, BreakNone) {}
};

using DeleteLineBreak = DeleteBreak<BreakLine>;
using DeletePageBreak = DeleteBreak<BreakPage>;
using DeleteWhitePageBreak = DeleteBreak<BreakWhitePage>;

// The same break in the other fitting: a line, page or white-page break and its nonfit
// variant trade places; no break stays none.
BreakKind otherFitting(BreakKind kind);

class ChangeBreakFitting : public SwapCommand<BreakAccess>
{
public:
    ChangeBreakFitting(Score *score, const SymbolRef &measure)
        : SwapCommand(score, measure, otherFitting(current(score, measure)))
    {
    }
};

using MeasureScaleAccess = FieldAccess<Measure, &Score::measureAt, double, &Measure::userScale>;

class ScaleMeasure : public SwapCommand<MeasureScaleAccess>
{
public:
    ScaleMeasure(Score *score, const SymbolRef &measure, double scale) : SwapCommand(score, measure, scale) {}
};

// The user scale of every measure, in measure order.
struct MeasureScalesAccess
{
    using Value = QList<double>;
    static Score *resolve(const Score &score, const SymbolRef &) { return const_cast<Score *>(&score); }
    static Value get(const Score *score);
    // Writes by index as far as both lists reach.
    static void set(Score *score, const Value &scales);
};

class ResetMeasureScale : public SwapCommand<MeasureScalesAccess>
{
public:
    explicit ResetMeasureScale(Score *score);
};

#endif
