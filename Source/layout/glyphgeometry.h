#ifndef GLYPHGEOMETRY_H
#define GLYPHGEOMETRY_H

#include "layout/flow.h"

class Note;
class Page;
class Part;
class QGraphicsItem;
class Style;

// Geometry of a note-font glyph in its frame, from the values it depends on alone.
// Extents are the glyph's own (unscaled) bounding extent on one axis; sizes and offsets are
// page millimetres.
namespace GlyphGeometry {

// The length in millimetres of a glyph extent drawn at `ratio` times note-font size `size`.
double drawnExtent(const Page &page, double extent, double ratio, double size);
// The offset that centres such a glyph in a frame `size` long, and the one that pushes it
// to the frame's far edge.
double centringOffset(const Page &page, double extent, double ratio, double size);
double farEdgeOffset(const Page &page, double extent, double ratio, double size);

// How much thinner than the note-font size a note of this value (1 whole, 2 half, 4 quarter,
// …) is drawn along time, in a part; 1 for a missing part and in staff notation.
double thinnerRatio(const Part *part, int type);
// The same by beam level (0 none, 1 eighth, 2 sixteenth, 3 and more thirty-second).
double thinnerRatioLevel(const Part *part, int level);
// The thinness of a note by the stretch of time that it starts on, in a measure of these
// divisions (0: none given) and beat type.
double thinnerRatioTimeFrame(const Part *part, int divisions, int beatType, const Note *note, int time);
// The frame of a note of this value along time, in note-font sizes.
double frameSize(const Part *part, int type);

// Width and height of a scene item's bounding rectangle; 0 for no item.
double itemWidth(const QGraphicsItem *item);
double itemHeight(const QGraphicsItem *item);

// Where an octave mark stands from the note's first glyph when the user has not moved it, as
// multiples of the note-font size: L is the style's offset along, S its scale, W its offset
// across, side the side of the notes the style puts it on.
struct OctaveMarkPlaces
{
    // The double quote: along (L × dqL + dqAlong) × S, or dqAlong × S; across dqAcross.
    double dqL;
    double dqAlong;
    double dqAcross;
    // Every other mark: along (L + along) × S, across side + W.
    double along;
};
// Beside the notes in horizontal writing, below them in vertical writing.
const OctaveMarkPlaces &octaveMarkPlaces(const Flow &flow);
// The side + W of every mark but the double quote.
double octaveMarkAcross(const Style &style);

} // namespace GlyphGeometry

#endif
