#include "score.h"

// Text font and rotation commands.
void Score::fontChangeCommand() {}
void Score::setTextFontCommand() {}
void Score::resetTextFontCommand() {}
void Score::setTextRotationCommand(Rotation) {}
void Score::setTextHorizontalCommand() {}
void Score::setTextVerticalCommand() {}
void Score::setTextVerticalWritingCommand() {}
void Score::setTextDefaultDirectionCommand() {}
