#include "score.h"

#include "longrep.h"
#include "measure.h"
#include "note.h"
#include "part.h"
#include "voicepass.h"
#include "wavyline.h"

namespace {

// The across place of a note's first glyph from the part's centre line, where slurs and wavy
// lines take their side from.
double stageLocation(const VoicePass &pass, const Note *note)
{
    const QPointF at = pass.measure->getItemFinalPosFrame(pass.part, pass.voice, note->topNoteItem);
    return pass.flow.across(at) - pass.partCentre;
}

void waveLine(const VoicePass &pass, Note *note)
{
    WaveLine *line = pass.partObj->waveLine;
    switch (note->waveLine) {
    case SpanStart:
        line->waveLineBegin(pass.measure, note, note->waveLineNotation, stageLocation(pass, note));
        break;
    case SpanStopAndStart:
        // A wavy line over this note alone.
        line->waveLineBegin(pass.measure, note, note->waveLineNotation, stageLocation(pass, note));
        line->waveLineStop(pass.measure, note);
        break;
    case SpanStop:
        line->waveLineStop(pass.measure, note);
        break;
    default:
        break;
    }
}

} // namespace

void Score::generateVoiceSpanners(const VoicePass &pass)
{
    const Part *partObj = pass.partObj;
    if (!partObj->partOutput || !partObj->noteOutput || pass.inRestRun())
        return;
    LongRep *longRep = partObj->longReps.value(pass.voice);
    for (int n = 0; n < pass.noteCount(); ++n) {
        Note *note = pass.note(n);
        // Spanners hang on a chord's base note, and only on a note whose items the voice holds.
        if (note->chord || !pass.anchors(note))
            continue;
        waveLine(pass, note);
        if (longRep && note->longRepeatPosition != 0)
            longRep->noteMark(pass.measure, pass.voice, note);
    }
}
