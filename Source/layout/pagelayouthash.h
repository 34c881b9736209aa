#ifndef PAGELAYOUTHASH_H
#define PAGELAYOUTHASH_H

#include <QtGlobal>

class Score;

// A digest of what the layout left for the generated measures first up to end (not included)
// and what a layout-only change alters in them: each measure's width and break settings, its
// line, breaks and frame, its line's width, its pads, scale and ticks, where its parts lie,
// and where each item of its voices stands and how long it is. Two layouts that give a page
// the same digest give its build the same input.
quint64 pageLayoutHash(const Score &score, int first, int end);

#endif
