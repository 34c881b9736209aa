#ifndef VOICEBEAMWALK_H
#define VOICEBEAMWALK_H

#include "layout/flow.h"
#include "layout/staffbeam.h"
#include "model/scoretypes.h"

#include <array>

class Beams;
class Measure;
class Note;
class Part;
class Score;
class Voice;

// What the beam walk of one voice of one part in one measure works with. Positions are page
// millimetres; along is the time axis, across the other one.
struct VoiceStep
{
    Score *score;
    Measure *measure;
    int im;
    int part;
    int voice;
    Flow flow;
    Part *partObj;
    Voice *voiceObj;
    Beams *beams;
    // The across coordinate of the part's centre line.
    double partCentre;
    // A run of Tozan grace notes is open in this measure.
    bool tozanGrace = false;
    // The staff-notation beam groups open in the voice.
    StaffBeam::Walk staffGroups;

    Note *note(int n) const;
    // Start, end, centre and end after the dots of note n's first glyph along time.
    double start(int n) const;
    double end(int n) const;
    double centre(int n) const;
    double endAfterDots(int n) const;
    // Note n is the voice's last note, or the first of the voice's last chord.
    bool lastOfVoice(int n) const;
};

// Begins and ends the beam levels of note n by its codes; a beam ended here draws the KotoSeiha
// grace end mark when `endMark` is set.
void beginAndEndBeams(VoiceStep &step, int n, const std::array<int, 5> &code, bool endMark);

// Opens the Kinko bundle that runs into the measure's first note: the one the measure before
// left open, by the count the layout gave room to, from this measure's start. A bundle the voice
// left open before measures it sat out, or before a build began, ended there.
void kinkoTradMeasureStart(VoiceStep &step);
// The traditional shakuhachi beams of note n, handed over by the beam walk.
void tozanTradBeams(VoiceStep &step, int n);
void kinkoTradBeams(VoiceStep &step, int n);

#endif
