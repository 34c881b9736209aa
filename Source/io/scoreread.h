#ifndef SCOREREAD_H
#define SCOREREAD_H

class Score;

// Frees the measures, parts and credits of the score's last read, after the scene items that
// may refer to them: every read starts from an empty model, and so does a score's end.
void clearModel(Score &score);

#endif
