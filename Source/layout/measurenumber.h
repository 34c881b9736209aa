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

// How far the stage bracket drawn in the look of stage lines reaches before its line (mm), and
// its pen's width.
constexpr double stageLineBracketDepth = 1.5;
constexpr double stageLineBracketPen = 0.2;

// Whether the lines start with the stage bracket that joins their parts: the score has several
// parts and the page draws the bracket.
bool linesBracketed(const Score &score);

// How far number `text` reaches past the page's margin and the half millimetre it keeps from
// the paper's edge where a stage bracket stands between it and its line (mm): the room the
// line's start moves in by. A number longer than the margin can hold whole, as four digits may
// be, stands inside the area from half a millimetre past its start instead. Without the
// bracket a number short of room moves in towards its line, and keeps clear of the line's first
// measure by the rest of its gap. Where the page's area is framed, a line moved in takes its
// bracket past the frame's line, clear of it.
double beyondMargin(const Score &score, const QString &text);

} // namespace MeasureNumbers

#endif // MEASURENUMBER_H
