/*
 * Assembles a score from the outside in: parts join the score, measures take their per-part
 * contents from the parts present, and voices are then filled with notes or align items. Parts
 * have to be added before measures, because a measure's contents are created once and a later part
 * gets no entry in it.
 */
#ifndef MODELBUILDER_H
#define MODELBUILDER_H

// Builds score models in memory for the layout tests, without reading any file.

#include "layout/aligner.h"
#include "layout/alignitem.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/scene.h"
#include "score.h"

#include <memory>

inline std::unique_ptr<Score> newScore(bool horizontal = true)
{
    auto score = std::make_unique<Score>(QString(), 0, false);
    score->page->scoreHorizontalQ = horizontal;
    return score;
}

inline Part *addPart(Score *score)
{
    auto *part = new Part(score);
    score->setPartDefault(part);
    score->parts.append(part);
    // Kept equal to the list's size, since addMeasure counts parts by this field and not by the
    // list.
    score->numParts = int(score->parts.size());
    return part;
}

// A measure with one (empty) contents object per part of the score.
inline Measure *addMeasure(Score *score)
{
    auto *measure = new Measure(score);
    measure->aligner = new Aligner(score);
    for (int p = 0; p < score->numParts; ++p) {
        measure->meParts.append(new MePart);
        // Grows in step with meParts, so one part index serves both lists.
        measure->partMeasureRepeat.append(false);
    }
    score->measures.append(measure);
    score->numMeasures = int(score->measures.size());
    return measure;
}

inline Voice *voiceOf(Measure *measure, int part, int voice)
{
    Voice *v = measure->meParts[part]->makeVoice(voice);
    v->used = true;
    return v;
}

inline AlignItem *appendItem(QList<AlignItem *> &list, FrameAlign align, double location,
                             double frameSize, int time = -1)
{
    auto *item = new AlignItem;
    item->frameAlign = align;
    item->location = location;
    item->frameSize = frameSize;
    item->itemSizeMain = frameSize;
    item->timeIndex = time;
    list.append(item);
    return item;
}

// A chord group of `size` notes appended to the voice.
inline void appendChord(Voice *voice, int size, int time = 0)
{
    for (int n = 0; n < size; ++n) {
        auto *note = new Note;
        // The first note leads the group and only the followers carry the flag: size 3 gives
        // false, true, true with nthChord 0, 1, 2, all at the same time.
        note->chord = n > 0;
        note->numChordNotes = size;
        note->nthChord = n;
        note->time = time;
        voice->notes.append(note);
    }
}

#endif
