#ifndef NOTETRANSLATION_H
#define NOTETRANSLATION_H

// Small helpers that the note translation files share.

#include "layout/layouter.h"
#include "model/measure.h"
#include "model/note.h"
#include "model/voice.h"
#include "score.h"

#include <QGraphicsItem>

#include <algorithm>

// Marks a glyph as note `noteIndex` of the voice, selectable; a null glyph is left alone.
inline void tagNoteGlyph(const Score &score, QGraphicsItem *glyph, Measure *measure, int part,
                         int voice, int noteIndex)
{
    if (!glyph)
        return;
    glyph->setFlag(QGraphicsItem::ItemIsSelectable);
    Score::setItemDataNote(glyph, measureIndex(score.measures, measure), part, voice, noteIndex);
}

// The index of the voice's last align item; -1 while it has none.
inline int lastItemIndex(const Measure *measure, int part, int voice)
{
    return measure->getAlignItemsLength(part, voice) - 1;
}

// Across the time axis, where a single note of the voice stands relative to the part centre.
inline double singleNoteLocation(const Measure *measure, int part, int voice)
{
    return measure->layouter->voiceNoteLocation(part, voice, 1, 0, false);
}

// Whether note `noteNo` of the voice is the stop of a two-note tremolo that its start note,
// the note before it, drew.
inline bool isDrawnTremoloPartner(const Voice *slot, int noteNo)
{
    return slot && noteNo > 0 && noteNo < slot->notes.size()
        && slot->notes[noteNo]->tremoloType == TremoloStop
        && slot->notes[noteNo - 1]->tremoloType == TremoloStart;
}

// Records the item range of a note after its glyphs: -1 when it drew none.
inline void markNoteRange(Note *note, int firstNew, int lastIndex)
{
    note->lastNoteItem = lastIndex;
    if (lastIndex < firstNew) {
        note->topNoteItem = -1;
        note->mainNoteItem = -1;
        return;
    }
    note->topNoteItem = std::max(note->topNoteItem, firstNew);
    note->mainNoteItem = lastIndex;
}

// Names the tremolo glyph of note `noteNo` and draws the stop of its two-note tremolo beside
// it (score_glyph_trad.cpp).
void addTremoloPartner(Score &score, Measure *measure, int part, int voice, int noteNo, int time);

// Hands a per-note symbol to the scene: movable, selectable, over the notes, watched
// (score_glyph_symbols.cpp).
void addSymbolItem(Score &score, QGraphicsItem *item);

// The tremolo role the note at `index` is drawn with: a stop that does not directly follow its
// start is drawn as a plain note rather than lost.
inline int drawnTremolo(const Voice *slot, int index)
{
    const Note *note = slot->notes.value(index);
    if (!note)
        return TremoloNone;
    if (note->tremoloType == TremoloStop && !isDrawnTremoloPartner(slot, index))
        return TremoloNone;
    return note->tremoloType;
}

#endif
