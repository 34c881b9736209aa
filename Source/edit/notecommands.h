#ifndef NOTECOMMANDS_H
#define NOTECOMMANDS_H

#include "edit/scorecommand.h"
#include "model/lyrics.h"
#include "model/note.h"

#include <QPointF>
#include <QString>

// Reverses the note's tie; the same command again reverses it back.
class TieReverseUserCommand : public SwapCommand<FieldAccess<Note, &Score::noteAt, bool, &Note::tieReverse>>
{
public:
    TieReverseUserCommand(Score *score, const SymbolRef &note) : SwapCommand(score, note, !current(score, note)) {}
};

// The note shift along (major) and across (sub) the time axis.
struct NoteShiftAccess
{
    using Value = QPointF;
    static Note *resolve(const Score &score, const SymbolRef &ref) { return score.noteAt(ref); }
    static Value get(const Note *note) { return {note->noteShiftMajor, note->noteShiftSub}; }
    static void set(Note *note, const Value &value)
    {
        note->noteShiftMajor = value.x();
        note->noteShiftSub = value.y();
    }
};

class ResetNoteShift : public SwapCommand<NoteShiftAccess>
{
public:
    ResetNoteShift(Score *score, const SymbolRef &note) : SwapCommand(score, note, QPointF()) {}
};

// A staff note moved by the arrow keys: its new shift along time and across it.
class NoteShiftChange : public SwapCommand<NoteShiftAccess>
{
public:
    NoteShiftChange(Score *score, const SymbolRef &note, const QPointF &shift) : SwapCommand(score, note, shift) {}
};

// The user's note name. Undo gives back the name the note had chosen before, so a name that
// was pinned but hidden comes back as it was.
class NoteNameChange : public SwapCommand<FieldAccess<Note, &Score::noteAt, QString, &Note::noteNameUser>>
{
public:
    NoteNameChange(Score *score, const SymbolRef &note, const QString &name) : SwapCommand(score, note, name) {}
};

struct NotePitch
{
    QString step;
    int alter = 0;
    int octave = 0;

    bool operator==(const NotePitch &other) const
    {
        return step == other.step && alter == other.alter && octave == other.octave;
    }
};

struct NotePitchAccess
{
    using Value = NotePitch;
    static Note *resolve(const Score &score, const SymbolRef &ref) { return score.noteAt(ref); }
    static Value get(const Note *note) { return {note->step, note->alter, note->octave}; }
    static void set(Note *note, const Value &value)
    {
        note->step = value.step;
        note->alter = value.alter;
        note->writtenAlter = value.alter;
        note->octave = value.octave;
    }
};

class ReplaceNotePitch : public SwapCommand<NotePitchAccess>
{
public:
    ReplaceNotePitch(Score *score, const SymbolRef &note, const QString &step, int alter, int octave)
        : SwapCommand(score, note, NotePitch {step, alter, octave})
    {
    }
};

// Marks a lyric removed; it stays in its note's list so that undo only clears the mark.
class DeleteLyric : public SwapCommand<FieldAccess<Lyrics, &Score::lyricAt, bool, &Lyrics::deleted>>
{
public:
    DeleteLyric(Score *score, const SymbolRef &lyric) : SwapCommand(score, lyric, true) {}
};

#endif
