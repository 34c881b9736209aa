#include "layout/markrules.h"

#include "layout/flow.h"
#include "layout/glyphgeometry.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/page.h"
#include "model/part.h"
#include "score.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>

#include <algorithm>

namespace MarkRules {

int side(const Direction &direction)
{
    switch (direction.directionType) {
    case DirectionMetronome:
    case DirectionOctaveShiftDown:
        return 1;
    case DirectionWords:
    case DirectionBracketStart:
        return direction.side == SideBelow ? -1 : 1;
    case DirectionDynamics:
        return direction.side == SideAbove ? 1 : -1;
    case DirectionWedgeCrescendo:
    case DirectionWedgeDiminuendo:
    case DirectionOctaveShiftUp:
        return -1;
    default:
        return 0;
    }
}

bool stacksAtNote(DirectionType type)
{
    return type == DirectionMetronome || type == DirectionWords || type == DirectionDynamics;
}

double textLineDepth(const QFont &font)
{
    return QFontMetrics(font).height() + QFontMetricsF(font).descent();
}

double stackRoom(int marks, double textLine)
{
    return marks > 0 ? glyphAir + marks * textLine + (marks - 1) * markAir : 0.0;
}

double octaveMarkAcross(const QString &instruction, const Style &style, const Flow &flow)
{
    return instruction == QLatin1String("DoubleQuote") ? GlyphGeometry::octaveMarkPlaces(flow).dqAcross
                                                       : GlyphGeometry::octaveMarkAcross(style);
}

std::pair<double, double> barSpan(const Score &score, const Measure &measure, int p)
{
    const Part *part = score.parts[p];
    if (part->notationstyle == StaffNotation) {
        const double half = part->noteFontSize / 2;
        const double first = measure.staffCenter(0, p);
        const double last = measure.staffCenter(std::max(1, part->nStaves) - 1, p);
        return {std::min(first, last) - half, std::max(first, last) + half};
    }
    const Flow flow = score.page->flow();
    const MePart *row = measure.meParts.value(p);
    const double low = flow.firstPartEdge(measure.measureRect) + (row ? row->partOrigin : 0.0);
    const double high = low + (row ? row->partWidth : 0.0);
    if (!row || row->barReach < 0.0)
        return {low, high};
    // The lines stop at the notes' reach, on the side of the first part's edge.
    const double stop = std::clamp(measure.staffCenter(0, p) - flow.acrossSign() * row->barReach, low, high);
    return flow.acrossSign() > 0.0 ? std::pair(stop, high) : std::pair(low, stop);
}

} // namespace MarkRules
