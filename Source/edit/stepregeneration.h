#ifndef STEPREGENERATION_H
#define STEPREGENERATION_H

class QUndoCommand;
class Score;

// How a step's regeneration brought the scene up to date.
enum class StepRedraw {
    // Only the items of the symbols it moved.
    Symbols,
    // The pages of the lines of the symbols it moved drawn again, over the layout as it stood.
    Pages,
    // The score laid out again over the notes as they were named.
    Layout,
    // The whole score regenerated.
    Whole
};

// Brings the scene up to date after `step` ran (its redo or its undo). A hand move changes
// no line's depth nor any break: a step made only of hand moves of symbols drawn alone (a
// single-item direction, a credit, a note's marks) replaces just the items of the symbols it
// moved, a dynamic with the hairpins of its part drawn beside it; where it moved words or an
// octave mark, which other marks of the line are drawn against, it draws again the pages of
// their lines (and those after, as far as they begin otherwise); one that changed measure
// widths or breaks besides lays the score out again over the notes as they were named;
// anything else regenerates the whole score. Either way the scene equals a full
// regeneration's, item for item.
StepRedraw regenerateAfterStep(Score &score, const QUndoCommand &step);

#endif
