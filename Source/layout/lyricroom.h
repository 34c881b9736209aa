#ifndef LYRICROOM_H
#define LYRICROOM_H

#include "layout/flow.h"

#include <QFontMetricsF>
#include <QHash>

#include <utility>

class Note;
class Part;

// The room along time that a part's shown syllables take, in millimetres: the extent of the
// text as the scene sets it (a line of text, turned text, or a column of characters, one line
// height each) and a gap of 0.3 line heights before the next syllable of its line.
class LyricRoom
{
public:
    LyricRoom(const Part &part, const Flow &flow, bool rotate, double pixelsPerMm);

    // Whether the part shows its lyrics.
    bool shown() const;
    // The room of `note`'s syllable on lyric line `line`; 0 where it shows none there or the
    // user moved it, since a moved syllable stands where the user put it.
    double of(const Note &note, int line) const;

private:
    double measure(const Note &note, int line) const;

    const Part &part;
    const Flow flow;
    const bool rotate;
    const double pixelsPerMm;
    // Measured once for every syllable the room is asked of.
    const QFontMetricsF metrics;
    // The rooms worked out so far, by note and line: the walks back over a voice for the
    // syllable before each note ask for the same ones again and again, and setting text to
    // measure it is the dear part.
    mutable QHash<std::pair<const Note *, int>, double> known;
};

#endif
