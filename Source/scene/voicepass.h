#ifndef VOICEPASS_H
#define VOICEPASS_H

#include "layout/flow.h"

class Measure;
class Note;
class Part;
class Score;
class Voice;

// What the per-note passes of one used voice in one measure work with: the symbols hung on
// each note, its lyrics and lines, its ties and its other spanners. Positions are page
// millimetres; along is the time axis, across the other one.
struct VoicePass
{
    VoicePass(const Score &score, Measure *host, int measureIndex, int partIndex, int voiceIndex);

    Measure *measure;
    int im;
    int part;
    int voice;
    Flow flow;
    Part *partObj;
    Voice *voiceObj;
    // The part's note-font size and the across coordinate of its centre line in this measure.
    double fs;
    double partCentre;
    // One long repeat stands for every note of the voice in this measure.
    bool wholeVoiceRepeat;

    int noteCount() const;
    Note *note(int n) const;
    // The align items the voice holds in this measure.
    int itemCount() const;
    bool hasItem(int index) const;
    // The note heads a run of joined measures: nothing of it is drawn note by note.
    bool inRestRun() const;
    // The note's first glyph, its last own glyph and its last item all lie in the voice's
    // list: only such a note anchors a spanner.
    bool anchors(const Note *note) const;
    // Note n is the last note of the voice in this measure.
    bool lastOfVoice(int n) const;
};

#endif
