#ifndef DYNAMICSTEXT_H
#define DYNAMICSTEXT_H

#include <QFont>
#include <QSizeF>
#include <QString>

class Part;
class Score;

// Dynamics the common note font has no glyph for (a pppp, a text of the file's own such as
// "sub.") are written as their text in a bold italic face, its letters as tall as the font's
// dynamics at the part's size. The layout reckons their room and the scene draws them by these
// rules alone, so that the room kept is the room drawn.
namespace DynamicsText {

// Whether the common note font draws dynamic `text` as a glyph of its own.
bool hasGlyph(const QString &text);

// The face a dynamic without a glyph of part `part` is written in at its plain size.
QFont font(const Score &score, const Part &part);

// Whether such a dynamic is turned a quarter clockwise to run down the page: in vertical
// writing, as words are, in every notation; upright, a text of several letters would stand
// far across the column.
bool turned(const Score &score);

// How large (scene units, page width and height) dynamic `text` of part `part` is drawn as
// text at its plain size, turned where it is.
QSizeF plainSize(const Score &score, const Part &part, const QString &text);

} // namespace DynamicsText

#endif
