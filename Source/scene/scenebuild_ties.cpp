#include "score.h"

#include "layout/aligner.h"
#include "layout/tierules.h"
#include "model/measure.h"
#include "model/notationstyle.h"
#include "model/note.h"
#include "model/part.h"
#include "model/style.h"
#include "scene/scenebuilder.h"
#include "scene/tie.h"
#include "scene/voicepass.h"

namespace {

// The ties of one voice in one measure, handed to the part's tie drawer note by note. Points
// are page millimetres of the frame.
class TieWalk
{
public:
    TieWalk(const Score &owner, const VoicePass &voicePass)
        : score(owner),
          pass(voicePass),
          notation(voicePass.partObj->notationstyle),
          staff(notation == StaffNotation),
          tie(voicePass.partObj->tie)
    {
    }

    void run();

private:
    double location(int item) const { return pass.measure->getFinalLocation(pass.part, pass.voice, item); }
    double extent(int item) const
    {
        return pass.flow.along(pass.measure->getItemSize(pass.part, pass.voice, item));
    }
    // The along place of a staff note's head, moved by the user's note shift.
    double staffHead(Note *note) const;
    void begin(Note *note);
    void stop(Note *note, bool restarts);

    const Score &score;
    const VoicePass &pass;
    const int notation;
    const bool staff;
    Tie *tie;
};

void TieWalk::run()
{
    for (int n = 0; n < pass.noteCount(); ++n) {
        Note *note = pass.note(n);
        // The traditional notations tie a chord by its base note; a note whose items the voice
        // does not hold ties nothing.
        if ((note->chord && !staff) || !pass.anchors(note))
            continue;
        switch (note->tie) {
        case SpanStart:
            begin(note);
            break;
        case SpanStop:
            stop(note, false);
            break;
        case SpanStopAndStart:
            stop(note, true);
            begin(note);
            break;
        default:
            break;
        }
    }
}

double TieWalk::staffHead(Note *note) const
{
    const double scale = pass.flow.horizontal()
        ? score.getNoteItemScaleX(pass.measure, note, pass.part, pass.voice)
        : score.getNoteItemScaleY(pass.measure, note, pass.part, pass.voice);
    return location(note->topNoteItem) + note->noteShiftMajor * scale / pass.fs;
}

void TieWalk::begin(Note *note)
{
    const Flow &flow = pass.flow;
    Measure *measure = pass.measure;
    // Where the first arc of a tie that changes lines ends: the start measure's frame edge.
    const QPointF split = flow.point(flow.end(measure->measureRect), pass.partCentre);
    const int line = measure->lineNumber;
    if (staff) {
        const double across = flow.across(measure->getItemFinalPosFrame(pass.part, pass.voice, note->topNoteItem));
        tie->tieBeginSN(measure, note, line, note->stemType, flow.point(staffHead(note), across), split);
        return;
    }
    const int last = note->mainNoteItem;
    const double along = location(last) + TieRules::traditionalStartInto * extent(last);
    const double across = pass.partCentre + TieRules::traditionalAcross(score, *measure, pass.part, pass.voice, *note, false);
    tie->tieBegin(measure, note, line, note->stemType, flow.point(along, across), split);
}

void TieWalk::stop(Note *note, bool restarts)
{
    const Flow &flow = pass.flow;
    Measure *measure = pass.measure;
    const int line = measure->lineNumber;
    const bool visible = !note->inLongRepeat;
    const double startPad = measure->aligner->getStartPad();
    if (staff) {
        const double across = flow.across(measure->getItemFinalPosFrame(pass.part, pass.voice, note->topNoteItem));
        tie->tieStopSN(measure, note, line, flow.point(staffHead(note), across), visible, startPad);
        return;
    }
    // The style marks the stop by a bar; the tie's start is closed all the same, so that
    // open starts do not pile up over the score.
    if (score.style->tieStopBar && NotationStyles::traits(notation).tieStopBar) {
        tie->tieClose(note);
        return;
    }
    const int top = note->topNoteItem;
    const double along = location(top) + TieRules::traditionalStopInto(flow, restarts) * extent(top);
    const double across = pass.partCentre + TieRules::traditionalAcross(score, *measure, pass.part, pass.voice, *note, true);
    tie->tieStop(note, line, flow.point(along, across), visible, startPad);
}

} // namespace

void SceneBuilder::generateVoiceTies(const VoicePass &pass)
{
    const Part *partObj = pass.partObj;
    const int notation = partObj->notationstyle;
    // A time frame shows a tied-to note itself.
    if (!partObj->partOutput || !partObj->noteOutput || pass.inRestRun()
        || NotationStyles::traits(notation).noteGlyphs == NotesInTimeFrames || !partObj->tie)
        return;
    TieWalk(score, pass).run();
}
