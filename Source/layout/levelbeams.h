#ifndef LEVELBEAMS_H
#define LEVELBEAMS_H

#include "model/scoretypes.h"

#include <array>

class Note;
class Style;

// Where the beams of the styles that beam their notes by level stand across: the rule by which
// the beam walk draws them and the row fitting keeps their room.
namespace LevelBeams {

// The beam codes that the beam walk of a style follows: joined across rests, or as read.
const std::array<int, MaxBeamLevels> &walkedCodes(int notation, const Note *note);
// Whether a note of this first-level code opens a group, whose lines are set at its place.
bool startsGroup(int code);
// Whether the style steps its deeper levels back towards the notes rather than away from them.
bool stepsBack(int notation);
// Where a group's first level stands across from the part's centre (mm), past its notes' far
// edge at `edge` by the style's offset, and two line spacings more in a style that steps back.
double firstLevel(const Style &style, int notation, double edge);

} // namespace LevelBeams

#endif
