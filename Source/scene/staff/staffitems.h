#ifndef STAFFITEMS_H
#define STAFFITEMS_H

// Small helpers that the staff notation files share.

#include "model/scoretypes.h"

class Measure;
class Note;
class QGraphicsItem;
class QString;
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

// Ledger lines from the staff out to `lineIndex`, above or below it (score_sn_stems.cpp).
void addNoteLedgerLines(Score &score, Measure *measure, Note *note, int part, int voice,
                        int lineIndex, int flipIndex, bool flipDown, bool flipExists, bool above);

#endif
