#ifndef NOTETRANSLATION_H
#define NOTETRANSLATION_H

// Small helpers that the note translation files share.

#include "layout/layouter.h"
#include "model/measure.h"
#include "model/note.h"
#include "model/voice.h"
#include "score.h"

#include <QGraphicsItem>

// Marks a glyph as note `noteIndex` of the voice, selectable; a null glyph is left alone.
inline void tagNoteGlyph(const Score &score, QGraphicsItem *glyph, Measure *measure, int part,
                         int voice, int noteIndex)
{
    if (!glyph)
        return;
    glyph->setFlag(QGraphicsItem::ItemIsSelectable);
    Score::setItemDataNote(glyph, int(score.measures.indexOf(measure)), part, voice, noteIndex);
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

// The tremolo role the note at `index` is drawn with: a stop that does not directly follow its
// start is drawn as a plain note rather than lost.
inline int drawnTremolo(const Voice *slot, int index)
{
    const Note *note = slot->notes.value(index);
    if (!note)
        return TremoloNone;
    if (note->tremoloType == TremoloStop && !Score::isDrawnTremoloPartner(slot, index))
        return TremoloNone;
    return note->tremoloType;
}

#endif
