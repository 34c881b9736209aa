#ifndef GLYPHWALKER_H
#define GLYPHWALKER_H

// Note translation without the scene build: reads a fixture, gives its parts a notation style,
// names its notes and sets up each measure's layouter as the regeneration does, then translates
// each voice measure by measure as the regeneration's aligner pass does, carrying the names one
// measure hands to the next. Tests read the align items the translation left.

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
#include "score.h"
#include "testsupport.h"

#include <QGraphicsItem>
#include <QStringList>

#include <memory>

// Gives a part a notation style and the first note font of that style.
inline void useNotationStyle(Part *part, int style)
{
    part->notationstyle = NotationStyle(style);
    part->noteFontName = Part::noteFontNames(Part::noteFontFolder(style)).value(0);
}

// A score read from a fixture under tests/data, before any naming or layout.
inline std::unique_ptr<Score> readFixture(const QString &fixture)
{
    auto score = std::make_unique<Score>(QString(), 0, false);
    score->fileText = readTextFile(testDataPath(fixture));
    score->parseScoreXml(false, false);
    return score;
}

// Note fonts, names, octave marks, layouters and long-repeat flags, in the regeneration's
// order; every part takes `style` unless it is negative.
inline void setUpFixture(Score &score, bool horizontal, int style = -1)
{
    score.page->scoreHorizontalQ = horizontal;
    score.grayState = false;
    score.directiveNoteMode = false;
    score.maxNoteFontSize = 0.0;
    for (Part *part : std::as_const(score.parts)) {
        if (style >= 0)
            useNotationStyle(part, style);
        part->setSvgRenderer();
        score.maxNoteFontSize = std::max(score.maxNoteFontSize, part->noteFontSize);
    }
    score.setNoteScales();
    score.setNoteNames();
    score.setOctaveInstruction();
    for (Measure *measure : std::as_const(score.measures))
        measure->layouter->setUpLayouter();
    score.setLongRepeatNoteVisibility();
    score.measuresGen = score.measures;
}

// Empties every voice's align items and sets up each measure's time grid.
inline void clearTranslation(Score &score)
{
    for (Measure *measure : std::as_const(score.measures)) {
        for (int p = 0; p < score.numParts; ++p) {
            for (int v = 0; v < MaxVoices; ++v) {
                if (Voice *voice = measure->voice(p, v))
                    voice->clearAlignItems();
            }
        }
        score.setupAligner(measure);
    }
}

// Translates one voice of one part through every measure, the names carried across measures.
inline void translateVoice(Score &score, int part, int voice)
{
    QStringList names;
    for (Measure *measure : std::as_const(score.measures))
        names = score.populateAligner(measure, part, voice, names);
}

// Every voice of every part, voice by voice as the regeneration walks them.
inline void translateAll(Score &score)
{
    clearTranslation(score);
    for (int v = 0; v < MaxVoices; ++v) {
        for (int p = 0; p < score.numParts; ++p)
            translateVoice(score, p, v);
    }
}

// Reads, sets up and translates a fixture in one step.
inline std::unique_ptr<Score> translateFixture(const QString &fixture, bool horizontal, int style = -1)
{
    auto score = readFixture(fixture);
    setUpFixture(*score, horizontal, style);
    translateAll(*score);
    return score;
}

inline const QList<AlignItem *> &walkedItems(const Score &score, int measure, int part = 0, int voice = 0)
{
    return *score.measures[measure]->alignItems(part, voice);
}

// The names of a voice's align items in one measure, spacers and ticks included.
inline QStringList walkedNames(const Score &score, int measure, int part = 0, int voice = 0)
{
    QStringList names;
    for (const AlignItem *item : walkedItems(score, measure, part, voice))
        names.append(item->name);
    return names;
}

// The names of the items of one note, from its first to its last index.
inline QStringList noteItemNames(const Score &score, int measure, const Note *note, int part = 0,
                                 int voice = 0)
{
    QStringList names;
    const QList<AlignItem *> &items = walkedItems(score, measure, part, voice);
    if (note->firstNoteItem < 0)
        return names;
    for (int i = note->firstNoteItem; i <= note->lastNoteItem && i < items.size(); ++i)
        names.append(items[i]->name);
    return names;
}

inline Note *walkedNote(const Score &score, int measure, int index, int part = 0, int voice = 0)
{
    const Voice *slot = score.measures[measure]->voice(part, voice);
    return slot ? slot->notes.value(index) : nullptr;
}

#endif
