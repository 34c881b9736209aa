#include "layout/markrules.h"

#include "layout/glyphgeometry.h"
#include "model/direction.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>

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

} // namespace MarkRules
