#include "model/voice.h"

#include "layout/alignitem.h"
#include "model/direction.h"
#include "model/note.h"

Voice::~Voice()
{
    qDeleteAll(notes);
    qDeleteAll(directions);
    qDeleteAll(alignItems);
}

Note *Voice::topChordNote(Note *note) const
{
    // A chord group longer than this is not musical; stop there rather than walk on.
    constexpr int maxChordMembers = 100;
    const int start = notes.indexOf(note);
    const int end = qMin<qsizetype>(notes.size(), qsizetype(start) + 1 + maxChordMembers);
    for (int i = start + 1; i < end; ++i) {
        if (!notes[i]->chord)
            return i > 0 ? notes[i - 1] : note;
    }
    if (start + 1 < end && end == notes.size())
        return notes.last();
    return note;
}

void Voice::clearAlignItems()
{
    // The glyphs that never reached a scene go with their align items.
    qDeleteAll(alignItems);
    alignItems.clear();
    // No index into the emptied list stays valid; a note left untranslated points at nothing.
    for (Note *note : std::as_const(notes))
        note->topNoteItem = note->mainNoteItem = note->firstNoteItem = note->lastNoteItem = -1;
}
