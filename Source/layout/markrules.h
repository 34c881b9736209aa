#ifndef MARKRULES_H
#define MARKRULES_H

#include "model/scoretypes.h"

#include <utility>

class Direction;
class Flow;
class Measure;
class QFont;
class QString;
class Score;
class Style;

// How the scene build sets words, dynamics, tempo marks and octave marks beside the notes: the
// row fitting makes room by the same rules, so that a mark never stands where no room was made.
namespace MarkRules {

// The air a mark keeps, millimetres: from a note glyph, an octave mark, a stem or a rhythm
// line; from another text or mark; from its part's lyrics.
constexpr double glyphAir = 0.25;
constexpr double markAir = 0.6;
constexpr double lyricAir = 0.4;
// The air a mark keeps from the page area's frame line, millimetres.
constexpr double frameAir = 0.5;

// The side of its staff on which a mark stands: towards the first part's edge (1: words and
// tempo marks, unless the file names the other side) or towards the last (-1: dynamics,
// wedges); 0 for a mark that stands on the notes' line or is not kept clear of them.
int side(const Direction &direction);

// Words, dynamics and tempo marks are kept clear of the notes and stacked outward past them.
bool stacksAtNote(DirectionType type);

// How deep across a mark's line of text in `font` is drawn, in the font's units: a text item is
// a font height deep, and writes its letters lower than its box by the font's descent.
double textLineDepth(const QFont &font);

// The room across (mm) that `marks` marks stacked past the glyphs take: the air off the glyphs,
// and a text line `textLine` mm deep each with the air between two of them.
double stackRoom(int marks, double textLine);

// Where an unmoved octave mark `instruction` stands across from its note's first glyph, in
// note-font sizes.
double octaveMarkAcross(const QString &instruction, const Style &style, const Flow &flow);

// The across span (mm, smaller coordinate first) over which the bar lines of part `p` are drawn
// in `measure`: its staves in staff notation, its row otherwise; a row whose bar lines stop
// short of the band its line's texts stand in (its `barReach`) only up to that reach from its
// centre, so that no bar line runs through words or a tempo mark longer than their measure.
std::pair<double, double> barSpan(const Score &score, const Measure &measure, int p);

} // namespace MarkRules

#endif
