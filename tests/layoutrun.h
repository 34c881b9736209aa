#ifndef LAYOUTRUN_H
#define LAYOUTRUN_H

// The regeneration's order up to page fitting, for tests that lay out a score read from a
// file: note fonts, naming run, layouters, the measure list, the aligners (one glyph per note
// or chord, named by the naming run) and the layout entry.

#include "layout/aligner.h"
#include "layout/alignitem.h"
#include "layout/layouter.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "model/voice.h"
#include "scene/scene.h"
#include "score.h"

#include <cmath>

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
    for (Measure *measure : std::as_const(score.measures)) {
        for (MePart *mePart : std::as_const(measure->meParts)) {
            for (Voice *voice : std::as_const(mePart->voices)) {
                if (voice)
                    voice->clearAlignItems();
            }
        }
        measure->aligner->setUpTicks(measure->beats, measure->beat_type, measure->divisions,
                                     measure->measureDuration);
        for (int p = 0; p < measure->meParts.size(); ++p) {
            for (int v = 0; v < MaxVoices; ++v) {
                const Voice *voice = measure->voice(p, v);
                if (!voice)
                    continue;
                for (const Note *note : voice->notes) {
                    if (note->chord)
                        continue;
                    measure->addNoteItem3(p, v, note->noteName, 0, false, AlignTime, false, KindPlain, 0.0,
                                          note->time, 1.0, 1.0);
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

inline bool finiteNonNegative(double value)
{
    return std::isfinite(value) && value >= 0.0;
}

// What the layout leaves for the scene build: the reason for the first value that is not a
// number it can draw, or the empty text.
inline QString layoutFault(const Score &score)
{
    for (double width : score.lineSizes) {
        if (!finiteNonNegative(width))
            return QStringLiteral("line width %1").arg(width);
    }
    for (int i = 0; i < score.measuresGen.size(); ++i) {
        const Measure *measure = score.measuresGen[i];
        const QRectF frame = measure->measureRect;
        if (!std::isfinite(frame.x()) || !std::isfinite(frame.y()) || !finiteNonNegative(frame.width())
            || !finiteNonNegative(frame.height()))
            return QStringLiteral("frame of measure %1").arg(i);
        if (!finiteNonNegative(measure->aligner->getStartPad()) || !finiteNonNegative(measure->aligner->getEndPad()))
            return QStringLiteral("pads of measure %1").arg(i);
        for (const MePart *mePart : measure->meParts) {
            if (!std::isfinite(mePart->partOrigin) || !finiteNonNegative(mePart->partWidth))
                return QStringLiteral("part place in measure %1").arg(i);
            for (const Voice *voice : mePart->voices) {
                if (!voice)
                    continue;
                for (const AlignItem *item : voice->alignItems) {
                    if (!std::isfinite(item->scaledLoc))
                        return QStringLiteral("item place in measure %1").arg(i);
                }
            }
        }
    }
    return QString();
}

// Reading done: names, lays out with rests joined or not, in both writing directions and all
// size modes; the first fault found, or the empty text.
inline QString layOutEveryWay(Score &score)
{
    prepareLayout(score);
    for (bool joinRests : {false, true}) {
        score.setMultiMeasureRests(joinRests);
        score.setMeasuresGen();
        if (score.measuresGen.size() > score.measures.size()
            || score.measuresGen.isEmpty() != score.measures.isEmpty())
            return QStringLiteral("generated measure list");
        for (bool horizontal : {true, false}) {
            score.page->scoreHorizontalQ = horizontal;
            fillAligners(score);
            for (SizeMode mode : {SizeMode::Automatic, SizeMode::Equal, SizeMode::Free}) {
                layOut(score, horizontal, mode);
                const QString fault = layoutFault(score);
                if (!fault.isEmpty())
                    return QStringLiteral("%1 (rests joined %2, horizontal %3, size mode %4)")
                        .arg(fault)
                        .arg(joinRests)
                        .arg(horizontal)
                        .arg(int(mode));
            }
        }
    }
    return QString();
}

#endif
