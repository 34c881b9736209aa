#ifndef LYRICLINES_H
#define LYRICLINES_H

class Score;

// Gives every lyric of every part the line across it stands on, counted from 1 outward from
// its staff. A voice's verses keep the order of their numbers; syllables that would share a
// line with another voice's on the same staff, with a differently named line of the same
// number, or with another of the same number on the same note get lines of their own after
// them, so that no two lines of one staff overprint. Lines no syllable uses are left out; lines
// that only lyrics moved by hand or deleted sing follow the others, taking no room.
void assignLyricLines(Score &score);

#endif
