#ifndef STEPREGENERATION_H
#define STEPREGENERATION_H

class QUndoCommand;
class Score;

// How a step's regeneration brought the scene up to date.
enum class StepRedraw {
    // Only the items of the symbols it moved and of the marks that keep clear of them.
    Symbols,
    // The score laid out again over the notes as they were named.
    Layout,
    // The whole score regenerated.
    Whole
};

// Brings the scene up to date after `step` ran (its redo or its undo). A step made only of
// hand moves that change no measure, no line and no other symbol (a single-item direction
// or a credit) replaces just the items of the symbols it moved; one that changed measure
// widths or breaks besides lays the score out again over the notes as they were named;
// anything else regenerates the whole score. Either way the scene equals a full
// regeneration's, item for item.
StepRedraw regenerateAfterStep(Score &score, const QUndoCommand &step);

#endif
