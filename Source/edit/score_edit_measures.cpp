#include "score.h"

// Breaks, deletion and measure scale commands.
void Score::insertLineBreak() {}
void Score::insertPageBreak() {}
void Score::insertWhitePageBreak() {}
void Score::changeBreakFitting() {}
void Score::deleteSelectedSymbol() {}
void Score::scaleSelectedItems(bool, bool) {}
void Score::resetScaleCommand() {}
void Score::resetSizeMeasures() {}
void Score::resetNoteShiftCommand() {}
