#ifndef LEVELBEAMS_H
#define LEVELBEAMS_H

#include "model/scoretypes.h"

#include <QList>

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
// How many levels the deepest of `notes` that is not a grace note draws, in the codes the walk
// follows.
int deepestLevels(int notation, const QList<Note *> &notes);
// Where a group's first level stands across from the part's centre (mm), past its notes' far
// edge at `edge` by the style's offset. A style that steps back sets it two line spacings
// farther, and farther still where the `levels` of the voice's deepest note step back past
// those, so that no level stands nearer the notes than the offset and each level keeps one
// place along the voice: the levels of notes in a font of `fontSize` step as the beams space
// them.
double firstLevel(const Style &style, int notation, double edge, int levels, double fontSize);

} // namespace LevelBeams

#endif
