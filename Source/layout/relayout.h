#ifndef RELAYOUT_H
#define RELAYOUT_H

class Score;

// Whether the last build left nothing for the next one to do before its layout: no re-read,
// no note font to load, no mode that the next build ends.
bool buildCurrent(const Score &score);

// What a relayout does with the voices' align items and the scene: fills them again from the
// notes and draws every page, or keeps them as the last filling left them and draws again only
// the pages whose layout changed. Only a step that changes measure widths or breaks, and
// nothing the filling or the drawing reads besides, may keep them.
enum class AlignItems { Refill, Keep };

// Lays out lines and pages again over the align items as the last layout left them, with lines
// of fixed measure counts: a measure that keeps its pads and its length keeps its items as they
// are, any other is laid out again from its filling.
void relayOutKeepingMeasures(Score &score);

// Lays out and draws the score again over the model passes of the last build, for a change of
// measure widths, breaks or what a build for paper leaves out; the scene equals a full
// rebuild's. Where the last build left work for the next one, it is a full rebuild.
void relayoutScore(Score &score, AlignItems items = AlignItems::Refill);

#endif
