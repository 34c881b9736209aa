#include "score.h"

// Selection records.
void Score::setSelectedMeasures() {}
void Score::reselectMeasures() {}
void Score::setSelectedNotes() {}
void Score::reselectNoteItems() {}
void Score::setSelectedNotationItems() {}
void Score::reselectNotationItems() {}
void Score::setSelectedDirections() {}
void Score::reselectDirectionItems() {}
