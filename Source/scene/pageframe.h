#ifndef PAGEFRAME_H
#define PAGEFRAME_H

class Score;

// Moves the unmoved rehearsal marks of the measure `index` of the file's list, where it begins
// a line, inside the lines of the frame drawn round the page that is current: standing at the
// line's start and on its first part's side, they would reach over the frame's line at the
// lines' start, and on the page's first line over its line on that side.
void keepLineStartMarksInFrame(Score &score, int index);

#endif
