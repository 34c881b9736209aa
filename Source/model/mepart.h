#ifndef MEPART_H
#define MEPART_H

#include "model/clef.h"
#include "model/scoretypes.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <array>
#include <bitset>
#include <optional>

class Voice;

// The contents of one part in one measure: 32 voice slots and the per-staff tables. A slot's
// voice is made when the slot is first used, so most slots of most measures hold none.
class MePart
{
public:
    MePart();
    ~MePart();
    Q_DISABLE_COPY_MOVE(MePart)

    // The voice of slot v; null when the slot is unused or out of range.
    Voice *voice(int v) const { return voices.value(v); }
    // The voice of slot v, made on first use; null when v is out of range.
    Voice *makeVoice(int v);

    // Always MaxVoices long; null where the slot has no voice.
    QList<Voice *> voices;
    QList<bool> wholeMeasureRest;
    // The divisions of a quarter note the part counts its notes in here: those its measure
    // element gives, or where it gives none, its previous measure's; 0 where none is known.
    int divisions = 0;
    bool restOnlyPart = false;
    bool restOnlyLine = false;
    // The voice slots each staff holds notes of, one bit per slot.
    std::array<std::bitset<MaxVoices>, MaxStaves> staffVoices {};
    std::array<bool, MaxStaves> clefGiven {};
    std::array<Clef, MaxStaves> clef;
    // The clef a staff changes to after its last note here: it holds from the next measure on
    // and is drawn small before the bar line.
    std::array<std::optional<Clef>, MaxStaves> endClef {};
    double partOrigin = 0.0;
    double partWidth = 0.0;
    // Where each staff's centre stands across the row, from its smaller coordinate (mm): set on
    // a line whose rows gave up their air to fit the page; empty where each staff stands in the
    // middle of its share.
    QList<double> staffCentres;
    // How much further out than the style's offset the part's lyrics begin on this measure's
    // line (mm), clear of its rhythm lines.
    double lyricShift = 0.0;
    // How far the row's bar lines reach from its centre towards the first part's edge and towards
    // the last (mm): on a traditional line's first row and its last, where they stop short of the
    // band the words and tempo marks stacked past its notes stand in at the line's edge, and on
    // any traditional row on a side where it holds words longer than the room between their
    // measure's bar lines; negative where they run to the row's edge.
    double barReachFirst = -1.0;
    double barReachLast = -1.0;
    // Whether the bar lines of a part drawn on staves stop at each staff, apart between them,
    // where it holds words between its staves longer than the room between their measure's bar
    // lines.
    bool barsByStaff = false;
    // The outlines (scene units) of the rhythm lines and beams the last build of the measure
    // drew for the part: a direction keeps clear of them, without asking the scene's index
    // once for every direction.
    QList<QRectF> rhythmLines;
};

#endif
