/*
 * Finds model records from a SymbolRef and drops the pointers those records hold to scene items.
 * Lookups build on each other, from measure to voice to note to the note's own records, and a step
 * that finds nothing makes the rest of the chain return null. The forgetting half walks the same
 * tree and only resets pointers; it deletes nothing, so it can run when the items are already
 * gone.
 */
#include "score.h"

#include "layout/alignitem.h"
#include "model/forgetitems.h"
#include "model/credit.h"
#include "model/direction.h"
#include "model/directive.h"
#include "model/fingering.h"
#include "model/harmonic.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/stopped.h"
#include "model/upbow.h"
#include "model/voice.h"

#include <QGraphicsItem>

namespace {

// Forgets the item of a record that may have one.
template<typename Record>
void forgetItem(Record *record)
{
    // A note's up-bow, stopped and harmonic records are optional, so null is a normal argument
    // here.
    if (record)
        record->item = nullptr;
}

template<typename Record>
void forgetItems(const QList<Record *> &records)
{
    for (Record *record : records)
        forgetItem(record);
}

// The note itself must not be null; the caller checks it. A new kind of record with an item
// pointer has to be added here, or it would keep pointing at a deleted item.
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
        // The tests run left to right, so scene() is asked only of a glyph that exists. A glyph
        // that is on a scene loses its pointer even while it is alive.
        const bool kept = item->ownedGlyph && item->item == item->ownedGlyph.data()
            && !item->ownedGlyph->scene();
        if (!kept)
            item->item = nullptr;
    }
}

// Record `index` of an owner's list; null for a missing owner or an index outside the list.
template<typename Owner, typename Record>
Record *recordIn(const Owner *owner, QList<Record *> Owner::*list, int index)
{
    // QList::value() returns null for a negative or too large index, which is what lets stale
    // references be looked up without a range check first.
    return owner ? (owner->*list).value(index) : nullptr;
}

} // namespace

int Score::layoutPartCount() const
{
    // The smaller of the stated count and the real list, never below zero: numParts 3 with two
    // parts gives 2, and numParts -1 gives 0.
    return qMax(0, qMin(numParts, int(parts.size())));
}

Part *Score::layoutPart(int index) const
{
    // Checked against layoutPartCount(), so a part that is in the list but beyond numParts is null
    // too.
    return index >= 0 && index < layoutPartCount() ? parts[index] : nullptr;
}

Measure *Score::measureAt(const SymbolRef &ref) const
{
    return measures.value(ref.measure);
}

Voice *Score::voiceAt(const SymbolRef &ref) const
{
    const Measure *measure = measureAt(ref);
    return measure ? measure->voice(ref.part, ref.voice) : nullptr;
}

Note *Score::noteAt(const SymbolRef &ref) const
{
    // A missing measure or voice arrives here as a null owner, and recordIn() passes it on as
    // null.
    return recordIn(voiceAt(ref), &Voice::notes, ref.note);
}

Direction *Score::directionAt(const SymbolRef &ref) const
{
    return recordIn(voiceAt(ref), &Voice::directions, ref.index);
}

Notation *Score::notationAt(const SymbolRef &ref) const
{
    return recordIn(noteAt(ref), &Note::notations, ref.index);
}

Lyrics *Score::lyricAt(const SymbolRef &ref) const
{
    return recordIn(noteAt(ref), &Note::lyrics, ref.index);
}

Fingering *Score::fingeringAt(const SymbolRef &ref) const
{
    return recordIn(noteAt(ref), &Note::fingerings, ref.index);
}

Credit *Score::creditAt(const SymbolRef &ref) const
{
    // Credits belong to the score, so only the index of the reference counts.
    return credits.value(ref.index);
}

Directive *Score::directiveAt(const SymbolRef &ref) const
{
    return recordIn(noteAt(ref), &Note::directives, ref.index);
}

UpBow *Score::upBowAt(const SymbolRef &ref) const
{
    // The note holds a single pointer instead of a list, so the reference's index is not used.
    // Null means either no such note or a note without the mark; the next two methods work alike.
    const Note *note = noteAt(ref);
    return note ? note->upBowObj : nullptr;
}

Stopped *Score::stoppedAt(const SymbolRef &ref) const
{
    const Note *note = noteAt(ref);
    return note ? note->stoppedObj : nullptr;
}

Harmonic *Score::harmonicAt(const SymbolRef &ref) const
{
    const Note *note = noteAt(ref);
    return note ? note->harmonicObj : nullptr;
}

void Score::forgetSceneItems()
{
    forgetMeasureItems(*this, 0, int(measures.size()));
    // Credits hang on no measure, so the walk over the measures does not reach them.
    forgetItems(credits);
}

void forgetMeasureItems(Score &score, int first, int end)
{
    // Covers `first` up to but not including `end`, cut to the measures that exist: with ten
    // measures, -1 and 3 reach measures 0, 1 and 2.
    for (int m = std::max(0, first); m < end && m < score.measures.size(); ++m) {
        Measure *measure = score.measures[m];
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
}
