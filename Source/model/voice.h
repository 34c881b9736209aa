#ifndef VOICE_H
#define VOICE_H

#include <QList>
#include <QtGlobal>

class AlignItem;
class Direction;
class Note;

// One voice slot of a part in a measure: its notes, directions and, once generated, its align items.
class Voice
{
public:
    Voice() = default;
    ~Voice();
    Q_DISABLE_COPY_MOVE(Voice)

    // The last note of the chord group that begins at `note`.
    Note *topChordNote(Note *note) const;
    // Frees the align items of the last generation, with the glyphs no scene took, and
    // points every note's item indices at nothing.
    void clearAlignItems();

    // Whether the build draws the voice's marks: those of its notes, or those of a measure a
    // file fills with a forward alone ("Tacet", "a tempo" over a silent measure).
    bool drawsMarks() const { return used || !directions.isEmpty(); }

    bool used = false;
    QList<Note *> notes;
    QList<Direction *> directions;
    // Directions of a joined run's later measures drawn with this one; owned by those measures.
    QList<Direction *> borrowedDirections;
    QList<AlignItem *> alignItems;
};

#endif
