#include "score.h"

#include "layout/layouter.h"
#include "model/measure.h"
#include "model/notationstyle.h"
#include "model/note.h"
#include "model/part.h"
#include "model/style.h"
#include "scene/longrep.h"
#include "scene/scenebuilder.h"
#include "scene/slurs.h"
#include "scene/tuplet.h"
#include "scene/voicepass.h"
#include "scene/wavyline.h"

namespace {

// The across place of a note's first glyph from the part's centre line, where slurs and wavy
// lines take their side from.
double stageLocation(const VoicePass &pass, const Note *note)
{
    const QPointF at = pass.measure->getItemFinalPosFrame(pass.part, pass.voice, note->topNoteItem);
    return pass.flow.across(at) - pass.partCentre;
}

// The glissando and the slide that end at a note, the glissando first.
void glissandi(Score &score, const VoicePass &pass, Note *note)
{
    const bool staff = pass.partObj->notationstyle == StaffNotation;
    for (const bool gliss : {true, false}) {
        const int state = note->gliss[gliss ? 0 : 1];
        if (state != SpanStop && state != SpanStopAndStart)
            continue;
        if (staff)
            score.drawGlissandoSlideSN(pass.measure, pass.part, pass.voice, note, gliss);
        else
            score.drawGlissandoSlide(pass.measure, pass.part, pass.voice, note, gliss);
    }
}

// The tuplets of a voice's base notes, handed to the voice step's tuplet object.
class TupletWalk
{
public:
    TupletWalk(const Score &owner, const VoicePass &voicePass, Tuplet &voiceTuplet)
        : score(owner),
          pass(voicePass),
          tuplet(voiceTuplet),
          notation(voicePass.partObj->notationstyle),
          rightBottom(owner.style->tupletRightBottom)
    {
    }

    void note(int n);

private:
    // The across place of level `level`'s bracket at note n.
    double across(const Note *note, int level, bool stop) const;

    const Score &score;
    const VoicePass &pass;
    Tuplet &tuplet;
    const int notation;
    const bool rightBottom;
};

void TupletWalk::note(int n)
{
    const Note *note = pass.note(n);
    const int top = note->topNoteItem;
    const double extent = pass.flow.along(pass.measure->getItemSize(pass.part, pass.voice, top));
    for (int i = 0; i < MaxTuplets; ++i) {
        // Staff notation draws the higher levels first: of two tuplets ending on one note, the
        // lower level holds the higher one and stands beyond it.
        const int level = notation == StaffNotation ? MaxTuplets - 1 - i : i;
        const int state = note->tuplet[level];
        if (state != SpanStart && state != SpanStop)
            continue;
        if (notation == StaffNotation) {
            if (state == SpanStart)
                tuplet.tupletBeginSN(level, n);
            else
                tuplet.tupletStopSN(level, pass.measure, pass.part, pass.voice, n);
        } else if (state == SpanStart) {
            const int number = note->tupletActual[level] > 0 ? note->tupletActual[level] : note->actualNote;
            const double along = pass.measure->getFinalLocation(pass.part, pass.voice, top) + 0.5 * extent;
            tuplet.tupletBegin(level, number, note->tupletBracket[level],
                               pass.flow.point(along, across(note, level, false)));
        } else {
            const double along = pass.measure->getFinalEndLocation(pass.part, pass.voice, top) - 0.5 * extent;
            tuplet.tupletStop(level, pass.flow.point(along, across(note, level, true)));
        }
    }
}

double TupletWalk::across(const Note *note, int level, bool stop) const
{
    const Style *style = score.style;
    const double fs = pass.fs;
    const Layouter *layouter = pass.measure->layouter;
    double l = 0.0;
    if (notation == ShamisenBunka) {
        l = layouter->noteLocationShamisenBunka(pass.part, 2, LaneLowEdge);
    } else {
        const int chord = std::max(1, note->numChordNotes);
        // The chord note on the bracket's side.
        const int k = pass.flow.partInSlot(rightBottom ? 0 : chord - 1, chord);
        l = layouter->voiceNoteLocation(pass.part, pass.voice, chord, k, rightBottom) + style->beamLineOffset;
        if (rightBottom && NotationStyles::traits(notation).tupletClearsBeams)
            l += note->NumberOfBeams() * style->beamLineSpacing;
        // Along x a stop's number steps away from the notes by level, clear of the level below.
        if (stop && pass.flow.horizontal())
            l += 0.5 * level * fs;
    }
    // Nested levels stand 0.3 note sizes apart, level 0 outermost on the bracket's side.
    const double sign = rightBottom ? 1.0 : -1.0;
    const double side = sign * 0.3 * (1 - level) * fs;
    return pass.partCentre + l + side + sign * style->tupletOffset * fs;
}

// The slurs of the chord from note n: a chord's slurs are the chord's, whichever of its notes
// holds them. Every stop of the chord goes before any start, so that a slur stopped on one of
// its notes and started again on another does not stop itself.
void slurs(const VoicePass &pass, int n)
{
    Slurs *slurs = pass.partObj->slurs.value(pass.voice);
    if (!slurs)
        return;
    int end = n + 1;
    while (end < pass.noteCount() && pass.note(end)->chord)
        ++end;
    const bool staff = pass.partObj->notationstyle == StaffNotation;
    for (int k = n; k < end; ++k) {
        Note *note = pass.note(k);
        for (int i = 0; i < MaxSlurs; ++i) {
            if (note->slur[i] != SpanStop && note->slur[i] != SpanStopAndStart)
                continue;
            if (staff)
                slurs->slurStopSN(pass.measure, note, note->slurStopNotation[i], i);
            else
                slurs->slurStop(pass.measure, note, note->slurStopNotation[i], i);
        }
    }
    const double stage = stageLocation(pass, pass.note(n));
    for (int k = n; k < end; ++k) {
        Note *note = pass.note(k);
        for (int i = 0; i < MaxSlurs; ++i) {
            if (note->slur[i] == SpanStart || note->slur[i] == SpanStopAndStart)
                slurs->slurBegin(pass.measure, note, note->slurStartNotation[i], i, stage);
        }
    }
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

void SceneBuilder::generateVoiceSpanners(const VoicePass &pass, Tuplet &tuplet)
{
    const Part *partObj = pass.partObj;
    if (!partObj->partOutput || !partObj->noteOutput || pass.inRestRun())
        return;
    LongRep *longRep = partObj->longReps.value(pass.voice);
    TupletWalk tuplets(score, pass, tuplet);
    for (int n = 0; n < pass.noteCount(); ++n) {
        Note *note = pass.note(n);
        // Spanners hang only on a note whose items the voice holds.
        if (!pass.anchors(note))
            continue;
        glissandi(painter, pass, note);
        // The rest hang on a chord's base note.
        if (note->chord)
            continue;
        if (!pass.wholeVoiceRepeat && !note->inLongRepeat)
            tuplets.note(n);
        if (partObj->slurOutput)
            slurs(pass, n);
        waveLine(pass, note);
        if (longRep && note->longRepeatPosition != 0)
            longRep->noteMark(pass.measure, pass.voice, note);
    }
}
