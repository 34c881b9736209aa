#include "layout/levelbeams.h"

#include "model/notationstyle.h"
#include "model/note.h"
#include "model/style.h"

namespace LevelBeams {

const std::array<int, MaxBeamLevels> &walkedCodes(int notation, const Note *note)
{
    return NotationStyles::traits(notation).beamsFollowJoinedCodes ? note->beamsConnected : note->beams;
}

bool startsGroup(int code)
{
    return code == BeamBegin || code == BeamForwardHook || code == BeamBackwardHook || code == BeamUnbeamed;
}

bool stepsBack(int notation)
{
    return notation == KotoSeiha;
}

double firstLevel(const Style &style, int notation, double edge)
{
    return edge + style.beamLineOffset + (stepsBack(notation) ? 2 * style.beamLineSpacing : 0.0);
}

} // namespace LevelBeams
