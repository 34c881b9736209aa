/*
 * Supplies the values that measure commands write: a break with its fitting switched, and the user
 * scales of the whole score as one list.
 */
#include "edit/measurecommands.h"

BreakKind otherFitting(BreakKind kind)
{
    switch (kind) {
    case BreakLine:
        return BreakLineNonFit;
    case BreakPage:
        return BreakPageNonFit;
    case BreakWhitePage:
        return BreakWhitePageNonFit;
    case BreakLineNonFit:
        return BreakLine;
    case BreakPageNonFit:
        return BreakPage;
    case BreakWhitePageNonFit:
        return BreakWhitePage;
    default:
        return kind;
    }
}

QList<double> MeasureScalesAccess::get(const Score *score)
{
    QList<double> scales;
    scales.reserve(score->measures.size());
    for (const Measure *measure : score->measures)
        scales.append(measure->userScale);
    return scales;
}

void MeasureScalesAccess::set(Score *score, const QList<double> &scales)
{
    // Three scales for five measures leave the last two unchanged.
    for (int m = 0; m < score->measures.size() && m < scales.size(); ++m)
        score->measures[m]->userScale = scales[m];
}

// The reference stays empty because MeasureScalesAccess::resolve ignores it and returns the score.
ResetMeasureScale::ResetMeasureScale(Score *score)
    : SwapCommand(score, SymbolRef(), QList<double>(score->measures.size(), 1.0))
{
}
