#ifndef STAFFITEMS_H
#define STAFFITEMS_H

// Small helpers that the staff notation files share.

#include "model/scoretypes.h"

#include <QString>

struct Clef;
class Measure;
class Note;
class QGraphicsItem;
class Score;

// Appends a staff glyph whose offsets are given along time (glyph units) and across it
// (mm); the across offset is also its shift ratio. Returns the item's index
// (score_sn_notes.cpp).
int appendStaffItem(Score &score, Measure *measure, int part, int voice, int staff,
                    QGraphicsItem *glyph, const QString &name, double width, double mainSize,
                    FrameAlign align, int time, double along, double across);

// The stem and flag of note `noteNo` of the voice, a single note or a chord's base, when it is
// not beamed (score_sn_stems.cpp).
void addNoteStemStaffNotation(Score &score, Measure *measure, int part, int voice, int noteNo,
                              bool flipExists);

// The glyph of a clef (empty when the font has none for it) and the across offset of its
// box from the staff's middle line, in mm; `change` asks for the smaller clef that changes
// the clef inside a line (score_sn.cpp).
struct StaffClef
{
    QString name;
    double across = 0.0;
    double scale = 1.0;
};
StaffClef staffClefGlyph(const Score &score, int part, const Clef &clef, bool change);

// Ledger lines from the staff out to `lineIndex`, above or below it (score_sn_stems.cpp).
void addNoteLedgerLines(Score &score, Measure *measure, Note *note, int part, int voice,
                        int lineIndex, int flipIndex, bool flipDown, bool flipExists, bool above);

#endif
