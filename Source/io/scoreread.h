#ifndef SCOREREAD_H
#define SCOREREAD_H

#include "model/scoretypes.h"

class QIODevice;
class QString;
class Score;

// Why the score file open on `device` is too large (measures × parts, notes, parts, credits, a
// text's length, the lyrics of a note or part, the memory its opening takes) or too deeply nested to be read, with the room a
// file of `origin` has; empty when it is not. One streaming pass that stops at the first limit
// passed, so a huge file is refused in a moment and without being held in memory; a malformed
// file is left to the read, which says what is wrong. The device is put back where it was.
QString scoreSizeRefusal(QIODevice *device, ScoreTextOrigin origin);
// The same for a document text of `origin` (a save about to be written).
QString scoreTextSizeRefusal(const QString &text, ScoreTextOrigin origin);

// Frees the measures, parts and credits of the score's last read, after the scene items that
// may refer to them: every read starts from an empty model, and so does a score's end.
void clearModel(Score &score);

// Reads the model anew from the score's document as it stands (the regeneration after joined
// rests, a clean refresh, the restore after an export), so that the undo steps and selection
// records, which name their targets by index, still name the same records afterwards. The
// document is the score's own save of the model: the directives and lyrics counted as removed,
// which it does not hold, are carried over as copies at their places in their notes' lists.
void rereadOwnDocument(Score &score);

#endif
