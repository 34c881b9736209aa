/*
 * Finds symbols of the score from the indices in a SymbolRef, and drops the model's pointers to
 * scene items. The lookups build on one another: a voice is found through its measure, notes and
 * directions through the voice, and notations, lyrics and fingerings through the note, with null
 * passed on as soon as one step finds nothing. Forgetting walks down the same tree and then the
 * credits; it resets pointers and deletes no item.
 */
#include "score.h"

#include "alignitem.h"
#include "credit.h"
#include "direction.h"
#include "directive.h"
#include "fingering.h"
#include "harmonic.h"
#include "lyrics.h"
#include "measure.h"
#include "mepart.h"
#include "notation.h"
#include "note.h"
#include "stopped.h"
#include "upbow.h"
#include "voice.h"

#include <QGraphicsItem>

namespace {

// Forgets the item of a record that may have one.
template<typename Record>
void forgetItem(Record *record)
{
    if (record)
        record->item = nullptr;
}

template<typename Record>
void forgetItems(const QList<Record *> &records)
{
    for (Record *record : records)
        forgetItem(record);
}

// The octave instruction's item pointer sits in the note itself, while the other symbols are
// records with their own. The last three records may be null, which forgetItem lets pass.
void forgetNoteItems(Note *note)
{
    note->octaveInstructionItem = nullptr;
    forgetItems(note->notations);
    forgetItems(note->fingerings);
    forgetItems(note->lyrics);
    forgetItems(note->directives);
    forgetItem(note->upBowObj);
    forgetItem(note->stoppedObj);
    forgetItem(note->harmonicObj);
}

void forgetVoiceItems(Voice *voice)
{
    if (!voice)
        return;
    for (Note *note : std::as_const(voice->notes)) {
        if (note)
            forgetNoteItems(note);
    }
    forgetItems(voice->directions);
    // Only a glyph that its align item still owns (alive and off the scene) stays; the item
    // of any other may be gone with the scene's, so it is not even looked at.
    for (AlignItem *item : std::as_const(voice->alignItems)) {
        // The order of the tests matters: scene() is called through ownedGlyph, and only once that
        // is known to be set. The item pointer itself is just compared as an address.
        const bool kept = item->ownedGlyph && item->item == item->ownedGlyph.data()
            && !item->ownedGlyph->scene();
        if (!kept)
            item->item = nullptr;
    }
}

} // namespace

int Score::layoutPartCount() const
{
    // With numParts 4 and two parts in the list this gives 2, and a negative numParts gives 0, so
    // indices below the count are valid in the list.
    return qMax(0, qMin(numParts, int(parts.size())));
}

Part *Score::layoutPart(int index) const
{
    return index >= 0 && index < layoutPartCount() ? parts[index] : nullptr;
}

Voice *Score::voiceAt(const SymbolRef &ref) const
{
    // value() gives null for an index outside the list, so an outdated reference ends in null
    // instead of reading past the end.
    const Measure *measure = measures.value(ref.measure);
    return measure ? measure->voice(ref.part, ref.voice) : nullptr;
}

Note *Score::noteAt(const SymbolRef &ref) const
{
    const Voice *voice = voiceAt(ref);
    return voice ? voice->notes.value(ref.note) : nullptr;
}

Direction *Score::directionAt(const SymbolRef &ref) const
{
    const Voice *voice = voiceAt(ref);
    return voice ? voice->directions.value(ref.index) : nullptr;
}

Notation *Score::notationAt(const SymbolRef &ref) const
{
    const Note *note = noteAt(ref);
    return note ? note->notations.value(ref.index) : nullptr;
}

Lyrics *Score::lyricAt(const SymbolRef &ref) const
{
    const Note *note = noteAt(ref);
    return note ? note->lyrics.value(ref.index) : nullptr;
}

Fingering *Score::fingeringAt(const SymbolRef &ref) const
{
    const Note *note = noteAt(ref);
    return note ? note->fingerings.value(ref.index) : nullptr;
}

Credit *Score::creditAt(const SymbolRef &ref) const
{
    // Credits belong to the score and not to a measure, so only the index of the reference counts.
    return credits.value(ref.index);
}

void Score::forgetSceneItems()
{
    for (Measure *measure : std::as_const(measures)) {
        if (!measure)
            continue;
        measure->measureItem = nullptr;
        measure->endingItem = nullptr;
        for (const MePart *mePart : std::as_const(measure->meParts)) {
            if (!mePart)
                continue;
            for (Voice *voice : mePart->voices)
                forgetVoiceItems(voice);
        }
    }
    forgetItems(credits);
}
