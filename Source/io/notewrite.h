#ifndef NOTEWRITE_H
#define NOTEWRITE_H

#include "model/scoretypes.h"

#include <QDomElement>

class Note;
class Score;

// Writing a model note into its note element of the score's document.

// Pitch, extension elements, fingerings and lyrics.
void updateNote(Score &score, QDomElement &element, const Note *note, ExportMusicXMLMode mode);
// The adjustments of `note` (of any score) that go with the note's own elements.
void updateNoteAdjustments(Score &score, QDomElement &element, const Note *note);
// The note's first notations element that is printed, made at its MusicXML place when there
// is none: what the program writes into it shows in every program that reads the file.
QDomElement noteNotationsElement(Score &score, QDomElement &element);
// A fingering element of `text` appended to `technical`, with the attributes of the element
// `source` it was read from: its placement, substitution, alternate and print style are the
// user's. A null `source` gives none.
QDomElement appendFingeringElement(QDomElement &technical, const QString &text, const QDomElement &source);

#endif
