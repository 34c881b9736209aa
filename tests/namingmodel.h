/*
 * Keeps one Score that a test fills step by step and then has named. Parts come first, because a
 * note is placed by the index of an existing part, while measures and voices appear when a note
 * needs them. Every measure is kept at one MePart per part, whichever of the two was added first.
 * Naming comes last, once the notes are in place.
 */
#ifndef NAMINGMODEL_H
#define NAMINGMODEL_H

// Builds small score models in memory for the note-naming tests: parts of a style, measures
// with one MePart per part, and notes appended to voice slots.

#include "model/directive.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/part.h"
#include "model/voice.h"
#include "score.h"

#include <QStringList>

#include <memory>

class NamingModel
{
public:
    NamingModel() : score(std::make_unique<Score>(QString(), 0, false)) {}

    Part *addPart(NotationStyle style, int instKey = 0)
    {
        // The style and key are assigned after setPartDefault(), so the arguments win over any
        // defaults. Measures that already exist then get a MePart for the new part.
        auto *part = new Part(score.get());
        score->setPartDefault(part);
        part->notationstyle = style;
        part->instKey = instKey;
        score->parts.append(part);
        score->numParts = int(score->parts.size());
        for (Measure *measure : std::as_const(score->measures))
            fillMeParts(measure);
        return part;
    }

    Measure *measure(int index)
    {
        // Fills every gap up to the index: asking for measure 2 of an empty model appends measures
        // 0, 1 and 2. The index must not be negative.
        while (score->measures.size() <= index) {
            auto *measure = new Measure(score.get());
            fillMeParts(measure);
            score->measures.append(measure);
        }
        score->numMeasures = int(score->measures.size());
        return score->measures[index];
    }

    // A note of a pitch such as "C4", "F#4", "Bb3" or "Ebb5"; "r" makes a rest.
    Note *add(int measureIndex, int part, int voiceSlot, const QString &pitch)
    {
        auto *note = new Note;
        note->voice = voiceSlot + 1;
        note->numChordNotes = 1;
        note->type = 4;
        if (pitch == QLatin1String("r")) {
            note->rest = true;
        } else {
            note->step = pitch.left(1);
            // What lies between the step letter and the one-digit octave is the accidentals:
            // "Ebb5" leaves "bb" and gives alter -2, "F#4" gives 1 and "C4" gives 0.
            const QString middle = pitch.mid(1, pitch.size() - 2);
            note->alter = int(middle.count(QLatin1Char('#')) - middle.count(QLatin1Char('b')));
            note->octave = pitch.right(1).toInt();
        }
        Voice *voice = measure(measureIndex)->meParts[part]->makeVoice(voiceSlot);
        voice->notes.append(note);
        voice->used = true;
        return note;
    }

    // A chord of the given pitches; returns its notes, base first.
    QList<Note *> addChord(int measureIndex, int part, int voiceSlot, const QStringList &pitches)
    {
        QList<Note *> chord;
        for (const QString &pitch : pitches) {
            Note *note = add(measureIndex, part, voiceSlot, pitch);
            note->chord = !chord.isEmpty();
            note->nthChord = int(chord.size());
            chord.append(note);
        }
        // add() counted each note as a chord of one, so the real size is written to all of them
        // once the chord is complete.
        for (Note *note : chord)
            note->numChordNotes = int(chord.size());
        return chord;
    }

    // The type and trimmed text come from the same Score functions for any text. A deleted
    // directive still joins the note's list, with only its flag set.
    static Directive *addDirective(Note *note, const QString &text, bool deleted = false)
    {
        auto *directive = new Directive;
        directive->text = text;
        directive->type = Score::directiveType(text);
        directive->trimmedText = Score::directiveTrimmedText(text);
        directive->deleted = deleted;
        note->directives.append(directive);
        return directive;
    }

    void name()
    {
        score->setNoteScales();
        score->setNoteNames();
    }

    std::unique_ptr<Score> score;

private:
    // Grows both lists in step so that they share the part index; it never removes entries.
    void fillMeParts(Measure *measure) const
    {
        while (measure->meParts.size() < score->parts.size()) {
            measure->meParts.append(new MePart);
            measure->partMeasureRepeat.append(false);
        }
    }
};

#endif
