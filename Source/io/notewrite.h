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
// The note's first notations element, made at its MusicXML place when there is none.
QDomElement noteNotationsElement(Score &score, QDomElement &element);

#endif
