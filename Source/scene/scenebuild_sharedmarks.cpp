#include "score.h"

#include "model/direction.h"
#include "model/measure.h"
#include "model/note.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/scenebuilder.h"

#include <limits>

namespace {

// When in its measure a direction stands, in the measure's divisions: at the note it refers
// to, at the measure's start where it refers to none the voice holds, or past every note at
// the measure's end.
int sharedMarkTime(const Voice &voice, const Direction &direction)
{
    if (direction.refNoteNo == RefMeasureEnd)
        return std::numeric_limits<int>::max();
    const Note *note = voice.notes.value(direction.refNoteNo);
    return note ? note->time : 0;
}

// The marks that concern the whole line, which stand over its first row whichever part the
// file gives them to.
bool marksWholeLine(DirectionType type)
{
    return type == DirectionMetronome || Score::directionStageRef(type);
}

} // namespace

bool SceneBuilder::repeatsDrawnMark(const Score &score, const SymbolRef &tag, const Direction &direction)
{
    const Measure *measure = score.measures.value(tag.measure);
    const Voice *own = measure ? measure->voice(tag.part, tag.voice) : nullptr;
    if (!own || !marksWholeLine(direction.directionType))
        return false;
    const int time = sharedMarkTime(*own, direction);
    // The copies before this one, part by part, voice by voice: the first of them is drawn.
    for (int p = 0; p <= tag.part; ++p) {
        // A tempo mark of a part left out of the output is not drawn.
        if (!score.parts[p]->partOutput && !Score::directionStageRef(direction.directionType))
            continue;
        for (int v = 0; v < MaxVoices && (p < tag.part || v <= tag.voice); ++v) {
            const Voice *slot = measure->voice(p, v);
            if (!slot)
                continue;
            const int before = p == tag.part && v == tag.voice ? tag.index : int(slot->directions.size());
            for (int k = 0; k < before && k < slot->directions.size(); ++k) {
                const Direction *other = slot->directions[k];
                if (other->directionType == direction.directionType && other->text == direction.text
                    && sharedMarkTime(*slot, *other) == time)
                    return true;
            }
        }
    }
    return false;
}
