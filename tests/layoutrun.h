#ifndef LAYOUTRUN_H
#define LAYOUTRUN_H

// The regeneration's order up to page fitting, for tests that lay out a score read from a
// file: note fonts, naming run, layouters, the measure list, the aligners (one glyph per note
// or chord, named by the naming run) and the layout entry.

#include "aligner.h"
#include "layouter.h"
#include "measure.h"
#include "mepart.h"
#include "note.h"
#include "page.h"
#include "part.h"
#include "scene.h"
#include "score.h"
#include "style.h"
#include "voice.h"

#include <QGraphicsItem>

enum class SizeMode { Automatic, Equal, Free };

inline void prepareLayout(Score &score)
{
    score.maxNoteFontSize = 0.0;
    for (Part *part : std::as_const(score.parts)) {
        part->setSvgRenderer();
        score.maxNoteFontSize = qMax(score.maxNoteFontSize, part->noteFontSize);
    }
    score.setNoteScales();
    score.setNoteNames();
    score.setOctaveInstruction();
    for (Measure *measure : std::as_const(score.measures))
        measure->layouter->setUpLayouter();
    score.setLongRepeatNoteVisibility();
}

inline void fillAligners(Score &score)
{
    score.scene->clear();
    for (Measure *measure : std::as_const(score.measures)) {
        for (MePart *mePart : std::as_const(measure->meParts)) {
            for (Voice *voice : std::as_const(mePart->voices))
                voice->clearAlignItems();
        }
        measure->aligner->setUpTicks(measure->beats, measure->beat_type, measure->divisions,
                                     measure->measureDuration);
        for (int p = 0; p < measure->meParts.size(); ++p) {
            for (int v = 0; v < MaxVoices; ++v) {
                const Voice *voice = measure->voice(p, v);
                for (const Note *note : voice->notes) {
                    if (note->chord)
                        continue;
                    QGraphicsItem *item = measure->addNoteItem3(p, v, note->noteName, 0, false, AlignTime, false,
                                                                KindPlain, 0.0, note->time, 1.0, 1.0);
                    // The scene owns the glyphs, as after a scene build.
                    if (item)
                        score.scene->addItem(item);
                }
            }
        }
    }
}

inline void layOut(Score &score, bool horizontal, SizeMode mode)
{
    score.page->scoreHorizontalQ = horizontal;
    score.page->autoNewLine = mode == SizeMode::Automatic;
    score.page->measureEqualLength = mode == SizeMode::Equal;
    if (horizontal)
        score.scaleMeasuresHori2();
    else
        score.scaleMeasuresVert2();
}

#endif
