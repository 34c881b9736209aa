/*
 * Turns glyph extents, note values and beam levels into lengths, offsets and thinness ratios. Both
 * offset functions build on drawnExtent, and frameSize and the time-frame ratio on thinnerRatio,
 * so a change to either carries through. Nothing is kept between calls, so their order is free.
 */
#include "layout/glyphgeometry.h"

#include "model/notationstyle.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"

#include <QGraphicsItem>

namespace GlyphGeometry {

double drawnExtent(const Page &page, double extent, double ratio, double size)
{
    // Dividing by a zero scale would send infinity or NaN into the offsets; a zero extent leaves
    // them finite.
    if (page.pixelPerMillimeter == 0.0)
        return 0.0;
    return ratio * extent * size * page.glyphScale / page.pixelPerMillimeter;
}

double centringOffset(const Page &page, double extent, double ratio, double size)
{
    // Negative for a glyph longer than its frame: size 4 and drawn extent 5 give -0.5, an equal
    // overhang at both ends.
    return 0.5 * (size - drawnExtent(page, extent, ratio, size));
}

double farEdgeOffset(const Page &page, double extent, double ratio, double size)
{
    return size - drawnExtent(page, extent, ratio, size);
}

double thinnerRatio(const Part *part, int type)
{
    if (!part || NotationStyles::traits(part->notationstyle).family == FamilyStaff)
        return 1.0;
    switch (type) {
    case 2:
        return part->noteWidth2;
    case 4:
        return part->noteWidth4;
    case 8:
        return part->noteWidth8;
    case 16:
        return part->noteWidth16;
    default:
        // Values outside the cases land here too: 0 takes the whole-note ratio, 64 the
        // thirty-second one.
        return type <= 1 ? part->noteWidth1 : part->noteWidth32;
    }
}

double thinnerRatioLevel(const Part *part, int level)
{
    if (!part || level <= 0)
        return 1.0;
    if (level == 1)
        return part->noteWidth8;
    return level == 2 ? part->noteWidth16 : part->noteWidth32;
}

double thinnerRatioTimeFrame(const Part *part, int divisions, int beatType, const Note *note, int time)
{
    if (!note)
        return thinnerRatio(part, 4);
    int c = note->type;
    // A note with a time modification keeps its own value, as its starts need not fall on the
    // halved grid tested below.
    if (note->timeModification)
        return thinnerRatio(part, c);
    // A measure without divisions counts as one division per quarter: every note is on it.
    const int d = divisions > 0 ? divisions : 1;
    const bool simpleTime = beatType == 4;
    const auto on = [time](int x) { return x > 0 && time % x == 0; };
    if (c < 4) {
        // Whole and half notes take the quarter's ratio wherever they start.
        c = 4;
    } else if ((c == 4 || c == 8 || c == 16) && !on(d)) {
        // Off the beat, a note is drawn as thin as the finest grid line its start falls on.
        if (on(d / 2) && simpleTime)
            c = qMax(c, 8);
        else if (d >= 4 && on(d / 4))
            c = 16;
        else if (c != 4 && d >= 8 && on(d / 8))
            c = 32;
    }
    // With 4 divisions and beat type 4, a quarter starting at 2 gets the eighth's ratio, at 1 the
    // sixteenth's.
    return thinnerRatio(part, c);
}

double frameSize(const Part *part, int type)
{
    return part ? part->noteInterval * thinnerRatio(part, type) : 0.0;
}

double itemWidth(const QGraphicsItem *item)
{
    return item ? item->boundingRect().width() : 0.0;
}

double itemHeight(const QGraphicsItem *item)
{
    return item ? item->boundingRect().height() : 0.0;
}

const OctaveMarkPlaces &octaveMarkPlaces(const Flow &flow)
{
    // Static, so that a reference to either set can outlive the call.
    static constexpr OctaveMarkPlaces besideNotes {1.0, 0.3, -0.2, -0.3};
    static constexpr OctaveMarkPlaces belowNotes {0.0, -0.2, 0.7, -0.1};
    return flow.pick(besideNotes, belowNotes);
}

double octaveMarkAcross(const Style &style)
{
    return (style.octaveInstructionRightOrBottom ? 1.3 : -0.5) + style.octaveInstructionOffsetW;
}

} // namespace GlyphGeometry
