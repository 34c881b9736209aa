/*
 * Counts how many beam levels a voice's notes use and turns that count into the place of a group's
 * first beam; only the style that steps back needs the count.
 */
#include "layout/levelbeams.h"

#include "model/notationstyle.h"
#include "model/note.h"
#include "model/style.h"

#include <algorithm>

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

int deepestLevels(int notation, const QList<Note *> &notes)
{
    int deepest = 0;
    for (const Note *note : notes) {
        if (note->grace)
            continue;
        const auto &codes = walkedCodes(notation, note);
        // Counting stops at the first BeamNone, so codes after a gap are ignored; without one the
        // count is MaxBeamLevels.
        deepest = std::max(deepest, int(std::find(codes.begin(), codes.end(), int(BeamNone)) - codes.begin()));
    }
    return deepest;
}

double firstLevel(const Style &style, int notation, double edge, int levels, double fontSize)
{
    if (!stepsBack(notation))
        return edge + style.beamLineOffset;
    // At font size 5, three levels give 2 * 5 * 0.2 = 2 spacings, just the minimum below; four
    // give 3 and win.
    const double stepBack = (levels - 1) * style.beamLineSpacing * fontSize * 0.2;
    return edge + style.beamLineOffset + std::max(2 * style.beamLineSpacing, stepBack);
}

} // namespace LevelBeams
