#ifndef STAFFDIRECTION_H
#define STAFFDIRECTION_H

#include "layout/flow.h"
#include "layout/staffbeam.h"

// The few places where staff notation is drawn differently in the two writing directions
// beyond the turn of the axes, as the staff font's glyphs of each direction are drawn.
// Across values are in note-font sizes, along values in glyph units.
struct StaffDirection
{
    // Across offsets of a clef change inside a measure.
    double clefChangeG;
    double clefChangeF;
    // Whether an arpeggio hangs from the chord's top (else it stands on its bottom).
    bool arpeggioFromTop;
    // A dot beside a head with a second above it: staff steps above the head and the offset.
    int dotBelowStep;
    double dotBelowShift;
    // Along offsets of a stem going up: single note, single grace note, chord.
    double stemUpAlong;
    double graceStemUpAlong;
    double chordStemUpAlong;
    // Across offsets of a stem's origin: single note up and down, grace note up and down,
    // chord up and down.
    double stemUp, stemDown, graceStemUp, graceStemDown, chordStemUp, chordStemDown;
    // Across offsets of a flag's origin, the same cases.
    double flagUp, flagDown, graceFlagUp, graceFlagDown, chordFlagUp, chordFlagDown;
    // The slashed grace flag's along shift with the stem up and down.
    double slashUp, slashDown;
    // Whether a ledger line's main size is its frame width (else the note-font size).
    bool ledgerMainIsWidth;
    // Where a beamed stem starts across its head frame: going up, going down, going down in
    // a grace group; the cross-staff variants up and down.
    double beamStemStartUp, beamStemStartDown, beamStemStartDownGrace;
    double crossStemStartUp, crossStemStartDown, crossStemStartDownGrace;
    // The column of this direction in tables that give a value per direction.
    int column;
};

inline const StaffDirection &staffDirection(const Flow &flow)
{
    static const StaffDirection hori {-0.64, -0.45, true,   1,     0.2,   3.0,  2.27,  3.0,
                                      -0.04, 0.06,  -0.03,  0.04,  -0.04, 0.04, -0.04, 0.0,
                                      -0.03, 0.04,  0.0,    0.0,   -1.3,  -1.35, true, 0.1,
                                      0.185, 0.125, 0.1,    0.185, 0.125, 0};
    static const StaffDirection vert {-0.75, -0.25, false,  0,     -0.2,  3.06, 2.275, 3.0,
                                      0.05,  -0.06, 0.03,   -0.04, 0.04,  -0.04, 0.0, 0.0,
                                      0.04,  0.0,   0.0,    0.05,  -1.3,  -1.3, false, 0.164,
                                      0.1,   0.1,   0.18,   0.09,  0.09,  1};
    return flow.pick(hori, vert);
}

// How far along a head moves to the other side of its stem (a second in a chord), in glyph
// units.
constexpr double secondShift = 3.0;

#endif
