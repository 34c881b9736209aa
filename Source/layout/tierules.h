#ifndef TIERULES_H
#define TIERULES_H

#include <QPointF>

class Flow;
class Measure;
class Note;
class Score;
class Style;

// Where a tie stands and how far its crescent bows: the build draws each tie by these rules and
// the line's placement keeps the marks beside its notes clear of it. "Upward" is toward the
// first part's edge: up the page, or to the right in vertical writing.
namespace TieRules {

// A staff tie from the start note's head to the stop note's: along past the start head's place
// and past the stop head's place, across from the start head's place (mm), and its side.
struct StaffTie
{
    bool upward;
    double fromStart;
    double pastStop;
    double across;
};

// `li` is the start note's place on the five lines, the scales those of the notes' head glyphs.
StaffTie staffTie(const Flow &flow, const Note &start, const Note &stop, int li, QPointF startScale, QPointF stopScale);

// Across from the stop head's place (mm), where the piece of a staff tie that a line's end splits
// runs in on the next line.
double splitAcross(const Flow &flow, bool upward);

// Whether a traditional row's ties bow upward, by the style's side of ties.
bool traditionalUpward(const Style &style, const Flow &flow);

// Where a traditional tie's end is given across from the part's centre at note `note` of voice
// `v` of part `p` (mm): beside the voice's beams on the style's side, or a Bunka start on its
// string's lane. `stops` tells the stop's end from the start's.
double traditionalAcross(const Score &score, const Measure &measure, int p, int v, const Note &note, bool stops);
// How far across (note-font sizes) a traditional tie's line stands from its start's end as
// given, and from its stop's.
double traditionalShift(const Flow &flow, bool stops);

// How far into its glyph a traditional tie starts, and stops (shares of the glyph's length
// along): a tie its stop note also restarts ends at the note's very start in vertical writing.
constexpr double traditionalStartInto = 0.7;
double traditionalStopInto(const Flow &flow, bool restarts);

// How deep the crescent of a tie `length` long bows past its line (scene units, signed toward
// its side).
double bow(const Flow &flow, bool upward, double length);

// The crescent's half thickness at its ends and its thickness at its middle (scene units).
constexpr double tieEdge = 0.1;
constexpr double tieThickness = 2.0;

// How far a tie's ink reaches past its line at the most, towards its side (mm): half its deepest
// bow, and its thickness.
double bowReach(const Flow &flow, bool upward, double pixelsPerMm);

} // namespace TieRules

#endif
