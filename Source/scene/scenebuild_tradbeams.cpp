#include "layout/layouter.h"
#include "model/measure.h"
#include "model/note.h"
#include "model/part.h"
#include "model/style.h"
#include "model/voice.h"
#include "scene/beams.h"
#include "scene/voicebeamwalk.h"
#include "score.h"

namespace {

// Tozan beams lie beside the note column: beside the first chord note in horizontal writing,
// the last in vertical writing, and along a beamed group past the outermost of its notes.
void setTozanLocation(VoiceStep &step, int n)
{
    const double loc = step.measure->layouter->tozanLinesLocation(step.part, step.voice, step.voiceObj->notes, n);
    step.beams->setLocation(step.partCentre + loc);
}

// A Kinko bundle runs beside the voice's block of notes, on its far side, never through the
// kana: whatever its count, its first line lies where the layouter puts it, and the bundle's
// location (its middle) is set back from there by the bundle's own shape.
void setKinkoLocation(VoiceStep &step)
{
    const double first = step.measure->layouter->kinkoFirstLine(step.part, step.voice);
    step.beams->setLocation(step.partCentre + first
                            - step.beams->kinkoFirstOffset(step.beams->GetNumLines()));
}

} // namespace

void tozanTradBeams(VoiceStep &step, int n)
{
    const Note *note = step.note(n);
    Beams *beams = step.beams;
    setTozanLocation(step, n);
    const bool plain = !note->grace && !note->rest;
    // A grace run keeps the beam its style gives it, whatever the grace notes' values.
    const BeamCodes code = note->grace ? note->beams : beamCodesOf(step.voiceObj->notes, n, &Note::beams);
    if (plain && note->type == 4)
        beams->draw(0, step.start(n), step.end(n));
    if (plain && note->type >= 8) {
        for (int level = 0; level < Beams::levels; ++level) {
            if (code[level] == BeamUnbeamed)
                beams->draw(level, step.start(n), step.end(n));
        }
    }
    if (plain && note->type == 8 && code[0] == BeamUnbeamed) {
        const double start = step.start(n);
        beams->drawTozan8thMark(start + (step.end(n) - start) * 0.4, 1.0);
    }

    if (!step.tozanGrace && note->grace) {
        beams->beamBeginTozanGrace(step.start(n));
        step.tozanGrace = true;
    }
    if (step.tozanGrace && !note->grace) {
        beams->beamStopTozanGrace(step.end(n - 1));
        step.tozanGrace = false;
    }
    if (note->grace && step.lastOfVoice(n))
        beams->beamStopTozanGrace(step.end(n));

    beginAndEndBeams(step, n, code, false);
}

void kinkoTradMeasureStart(VoiceStep &step)
{
    const Measure *previous = step.score->measures.value(step.im - 1);
    const int carried = previous ? previous->kinkoLinesCarried(step.part, step.voice) : 0;
    if (carried == 0) {
        step.beams->ResetNumLines();
        return;
    }
    step.beams->beamBeginKinkoTrad(carried, step.flow.start(step.measure->measureRect));
    setKinkoLocation(step);
}

void kinkoTradBeams(VoiceStep &step, int n)
{
    const Note *note = step.note(n);
    Beams *beams = step.beams;
    const int previous = beams->GetNumLines();
    const int count = kinkoLineCount(note);
    const Flow &flow = step.flow;

    if (count != previous || note->tremoloType != 0) {
        if (previous > 0) {
            beams->beamStopKinkoTrad(true, step.centre(n));
            setKinkoLocation(step);
        }
        if (count > 0) {
            beams->beamBeginKinkoTrad(count, step.centre(n));
            setKinkoLocation(step);
        }
    }
    if (note->tremoloType == 2 || note->tremoloType == 3)
        beams->beamStopKinkoTrad(true, step.centre(n));
    // The bundle runs on to the measure's end; the next measure takes it on from its start.
    if (count > 0 && step.lastOfVoice(n))
        beams->beamStopKinkoTrad(false, flow.end(step.measure->measureRect));
}
