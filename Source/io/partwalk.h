#ifndef PARTWALK_H
#define PARTWALK_H

#include <QDomElement>

#include <functional>

class Note;
class Score;

// Pairs the elements of one part element of `target`'s document with the records of
// `source`'s model in the order the reader made them: the k-th measure element with measure
// k, the n-th note of a voice slot with note n of that voice, directions with the voice of the
// note that follows them. Measure marks, ending offsets and direction adjustments of `source`
// are written as a save writes them; each paired note goes to `visitNote`. A save writes a
// score into its own document (target and source alike); an import-update writes the old
// score's adjustments into the new score's document.
struct NotePlace
{
    int measure = 0;
    int voice = 0;
    // The note's position in its voice's note list.
    int index = 0;
};
using NoteVisit = std::function<void(QDomElement &element, Note *note, const NotePlace &place)>;

// The index of the first measure element that `source` has no measure for, or -1 when every
// measure element was paired.
int walkPartElement(Score *target, const Score *source, const QDomElement &part, int partNo,
                    const NoteVisit &visitNote);

// The voice slot in which the reader put a note element of part `partNo`; -1 for a note that
// it skipped.
int noteVoiceSlot(const Score &score, int partNo, const QDomElement &note);

#endif
