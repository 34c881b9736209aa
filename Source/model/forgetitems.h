#ifndef FORGETITEMS_H
#define FORGETITEMS_H

class Score;

// Nulls the scene item pointers that measures first up to end (not included) keep, as
// `Score::forgetSceneItems` does for every measure: a relayout frees those measures' items
// alone.
void forgetMeasureItems(Score &score, int first, int end);

#endif
