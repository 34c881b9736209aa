#ifndef MEASURENUMBER_H
#define MEASURENUMBER_H

class QFont;
class QString;
class Score;

// The number of a line's first measure, set in the margin before the line's start beside its
// first part: the scene draws it by these numbers, and the line layout gives a line the room
// its number lacks in the margin, so that the number keeps its size, its paper and its gap from
// the stage bracket.
namespace MeasureNumbers {

// The numbers' size (mm): the note font's, three at the most.
int size(const Score &score);

// The numbers' font at their size on the scene.
QFont font(const Score &score);

// How far before its line's start, along the line, number `text` begins (mm): its gap from the
// line, wide enough to clear the stage bracket, and its length in horizontal writing; its
// height above the line in vertical writing.
double reach(const Score &score, const QString &text);

// How far number `text` reaches past the page's margin and the half millimetre it keeps from
// the paper's edge (mm): the room the line's start moves in by.
double beyondMargin(const Score &score, const QString &text);

} // namespace MeasureNumbers

#endif // MEASURENUMBER_H
