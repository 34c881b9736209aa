#ifndef ENDINGTEXT_H
#define ENDINGTEXT_H

class QGraphicsTextItem;
class QString;
class Score;

// The numbers of an ending as they stand at its start hook ("1, 2" reads "1., 2."), bold and
// upright in both writing directions (score_endings.cpp). Where they stand outside the system
// they are set one number a line, and smaller where the widest would be wider than `room`
// (millimetres; no limit when 0).
QGraphicsTextItem *endingText(const Score &score, const QString &numbers, double room = 0);

#endif
