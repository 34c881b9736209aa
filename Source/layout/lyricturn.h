#ifndef LYRICTURN_H
#define LYRICTURN_H

#include <QList>
#include <QString>

class Flow;
class Lyrics;

// A text of Latin words: some ASCII letter and no East Asian character.
bool latinText(const QString &text);

// Whether a note's lyrics are set as text turned by a quarter: in vertical writing, where the
// page asks for it (`rotate`) or some lyric of the note is in Latin words, whose letters would
// overprint one under the other in upright columns. The lines of one note turn together, so
// that none stands in another's place. The scene and the moves that measure from a lyric's
// place ask this one rule.
bool lyricsTurned(const QList<Lyrics *> &lyrics, const Flow &flow, bool rotate);

// How large a measure drawn `scale` times its contents' length sets its syllables: a measure
// squeezed below the room its contents ask for (one longer than its line) sets them smaller
// by the same factor, so that each keeps its room between the notes; a roomy one at their size.
// Its lyric lines stay a full line height apart.
double syllableScale(double scale);

#endif
