#ifndef NOTENAMELYRICS_H
#define NOTENAMELYRICS_H

#include "score.h"

class Measure;
class Note;
class Part;

// The map a part's note-name lyrics use; empty for the styles that have none.
Score::LyricMap staffNoteMap(NotationStyle style, const QString &noteFontName);

// Writes the note names of one part as lyrics in the staff-note lyric font, and its beams as
// a second lyric line, while the part writer writes the part in an export mode that asks for
// them (3 and 4). Idle in the other modes and for parts whose staff-note output is off.
class NoteNameLyricWriter
{
public:
    NoteNameLyricWriter(Score *owner, int partIndex, ExportMusicXMLMode exportMode);

    // The note-name and beam lyrics of `note`, the `index`-th note of voice slot `voice` in
    // `measure`, into its element.
    void write(Note *note, const Measure *measure, int voice, int index);

private:
    // The writing form: the plain names, or the vertical forms ("_V").
    QString form(const QString &name) const;
    QString lookUp(const QString &name) const;
    bool takesNoteName(const Note *note) const;
    int lyricLine(const Note *note, const Measure *measure, int voice) const;
    QString beamText(const Note *note) const;

    Score *score;
    const Part *part = nullptr;
    int partNo;
    ExportMusicXMLMode mode;
    bool active = false;
    bool plainForms = true;
    int lyricStart = 1;
    Score::LyricMap map;
};

#endif
