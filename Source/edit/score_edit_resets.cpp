#include "score.h"

// Reset, tie, slur and visibility commands.
void Score::resetMoveCommand() {}
void Score::resetAllMoveCommand(GraphicsItemType) {}
void Score::tieReverseUserCommand() {}
void Score::slurShiftUpDownCommand(bool, bool) {}
void Score::changeVisibilityCommand(ItemVisibility) {}
void Score::setDefaultVisibilityCommand() {}
void Score::setVisibleCommand() {}
void Score::setInvisibleCommand() {}
