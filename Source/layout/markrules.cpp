#include "layout/markrules.h"

#include "layout/flow.h"
#include "layout/glyphgeometry.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notation.h"
#include "model/notationstyle.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "score.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPointF>
#include <QString>
#include <QSvgRenderer>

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

bool standsAtNote(const Notation &notation)
{
    const int type = notation.notationType;
    return type != Slur && type != WavyLineStart && type != WavyLineStop && type != Tremolo;
}

QString notationGlyph(const Notation &notation, const Note &note, int style, const Flow &flow)
{
    const bool staff = style == StaffNotation;
    QString name;
    switch (notation.notationType) {
    case Fermata:
        if (note.grace)
            return {};
        name = notation.inverted ? QStringLiteral("FermataInverted") : QStringLiteral("Fermata");
        break;
    case Staccato:
        name = NotationStyles::traits(style).fingeringCharts ? QStringLiteral("Staccato_Fue")
                                                 : QStringLiteral("Staccato");
        break;
    case Staccatissimo:
        name = QStringLiteral("Staccatissimo");
        break;
    case Accent:
        name = QStringLiteral("Accent");
        break;
    case Trill:
        name = QStringLiteral("Trill");
        break;
    case Tenuto:
        name = QStringLiteral("Tenuto");
        break;
    case Mordent:
        name = QStringLiteral("Mordent");
        break;
    case InvertedMordent:
        name = QStringLiteral("InvertedMordent");
        break;
    case DetachedLegato:
        name = QStringLiteral("DetachedLegato");
        break;
    case StrongAccent:
        name = QStringLiteral("StrongAccent");
        break;
    case Stress:
        name = QStringLiteral("Stress");
        break;
    case Unstress:
        name = QStringLiteral("Unstress");
        break;
    case SoftAccent:
        name = QStringLiteral("SoftAccent");
        break;
    default:
        return {};
    }
    // These two read the same turned on their side and have no vertical drawing.
    const bool upright = name == QLatin1String("Staccato")
        || (name == QLatin1String("Accent") && !staff);
    return upright ? name : flow.glyphName(name);
}

double textLineDepth(const QFont &font)
{
    return QFontMetrics(font).height() + QFontMetricsF(font).descent();
}

QFont wordsFont(const Direction &direction, const Style &style)
{
    return direction.ownFont ? direction.font : style.textFont;
}

QString dynamicsGlyph(const Direction &direction, NotationStyle notation, const Flow &flow)
{
    return notation == StaffNotation ? flow.glyphName(direction.text) : direction.text;
}

double dynamicsSize(const Style &style, NotationStyle notation)
{
    return notation == StaffNotation ? 0.93 * style.dynamicsScale : style.dynamicsScale;
}

double markDepth(const Direction &direction, const Part &part, const Style &style, const Page &page,
                 const QSvgRenderer *glyphs)
{
    const double k = page.pixelPerMillimeter;
    if (direction.directionType == DirectionWords)
        return textLineDepth(wordsFont(direction, style)) / k;
    if (direction.directionType != DirectionDynamics || !glyphs)
        return textLineDepth(style.textFont) / k;
    // A glyph's item is as large as its element's bounds, scaled by the part's glyph size.
    const Flow flow = page.flow();
    const QString glyph = dynamicsGlyph(direction, part.notationstyle, flow);
    const QRectF bounds = glyphs->boundsOnElement(glyphs->elementExists(glyph) ? glyph : QStringLiteral("Undefined"));
    return flow.across(bounds.size()) * part.noteFontSize * page.glyphScale * dynamicsSize(style, part.notationstyle) / k;
}

double wordsLength(const Direction &direction, const Style &style, const Page &page)
{
    if (direction.directionType != DirectionWords)
        return 0.0;
    return QFontMetricsF(wordsFont(direction, style)).horizontalAdvance(direction.text) / page.pixelPerMillimeter;
}

QPointF restingRatio(const Direction &direction, const Style &style, const Flow &flow)
{
    const double above = flow.pick(-1.5 + style.textOffset, -0.8 - style.textOffset);
    const double below = flow.pick(1 + style.dynamicsOffset, 1.5 - style.dynamicsOffset);
    if (direction.directionType == DirectionDynamics)
        return {-0.1, side(direction) > 0 ? above : below};
    // Words at the measure's start or end stand on the row above too, unless the file sets them
    // below: the reader gives the measure's end to every word after its last note.
    if (direction.refNoteNo == RefMeasureStart)
        return {0, side(direction) > 0 ? -1 : below};
    if (direction.refNoteNo == RefMeasureEnd) {
        const QPointF end = flow.pick(QPointF(-1, -1), QPointF(-1.2, 0.5));
        return {end.x(), side(direction) > 0 ? end.y() : below};
    }
    if (!flow.horizontal() && direction.rotation == RotationHorizontal)
        return {0, 0};
    return {0, side(direction) > 0 ? above : below};
}

void Stack::add(double markDepth, double restingAt)
{
    shallowest = marks > 0 ? std::min(shallowest, markDepth) : markDepth;
    resting = std::max(resting, restingAt);
    ++marks;
    depth += markDepth;
}

double Stack::drawnDepth() const
{
    return marks > 0 ? depth + (marks - 1) * markAir : 0.0;
}

double Stack::room() const
{
    return marks > 0 ? glyphAir + drawnDepth() + edgeAir : 0.0;
}

double Stack::restingReach() const
{
    if (marks == 0)
        return 0.0;
    return resting + drawnDepth() - (restsFar ? shallowest : 0.0) + edgeAir;
}

bool restsFar(int side, const Flow &flow)
{
    return (side > 0) == (flow.acrossSign() > 0);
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
    if (!row)
        return {low, high};
    // The lines stop at the notes' reach on a side where the row bands its texts.
    const double centre = measure.staffCenter(0, p);
    const auto stop = [&](double reach, double sign, double edge) {
        return reach < 0.0 ? edge : std::clamp(centre + sign * reach, low, high);
    };
    const double towardFirst = stop(row->barReachFirst, -flow.acrossSign(), flow.acrossSign() > 0.0 ? low : high);
    const double towardLast = stop(row->barReachLast, flow.acrossSign(), flow.acrossSign() > 0.0 ? high : low);
    return {std::min(towardFirst, towardLast), std::max(towardFirst, towardLast)};
}

} // namespace MarkRules
