#ifndef NOTATIONSTACK_H
#define NOTATIONSTACK_H

#include "layout/flow.h"

#include <QPointF>
#include <QSizeF>

#include <utility>

class Measure;
class Notation;
class Note;
class Score;
class Voice;

// How the build stacks a note's articulations, ornaments and fermatas, one glyph after another
// outward from where the stack starts: the scene sets each glyph where `place` says, and the
// line layout reads from the same places how far the stack reaches, so that a row keeps the
// room the glyphs take and no more.
class NotationStack
{
public:
    // The stack of note `noteNo` of `voice` (part `part` of `measure`), drawn at `fontSize`.
    NotationStack(const Score &score, const Measure &measure, int part, const Voice &voice, int noteNo,
                  double fontSize);

    // Whether the stack holds `notation` of `note`: a glyph drawn at its note, not a fermata
    // over a grace note.
    static bool holds(const Notation &notation, const Note &note);

    // The offset (in note-font sizes, as a notation keeps it) of the next glyph, drawn `size`
    // (mm), centred along on a note whose glyph is `noteAlong` long (mm) as if `thin` times as
    // long as drawn.
    QPointF place(const QSizeF &size, double thin, double noteAlong);

    // How far across from its note's place a glyph at `offset` drawn `size` deep reaches (mm),
    // nearer edge first.
    std::pair<double, double> span(const QPointF &offset, const QSizeF &size) const;

    // How the build scales a glyph of the font to draw it `thin` times as long along the line
    // as it is across.
    QSizeF scale(double thin) const;

    // The glyph's size (mm) as the build draws it: `bounds` are the font's, and the glyph is
    // drawn `thin` times as long along the line as it is across.
    QSizeF drawnSize(const QSizeF &bounds, double thin) const;

private:
    Flow flow;
    bool staff = false;
    bool stemUp = false;
    double fs = 0.0;
    double pixelsPerMm = 1.0;
    // The style's offset of the stack from its note, in note-font sizes.
    double offset = 0.0;
    // The glyphs' size (mm) before they are made thinner along the line.
    double base = 0.0;
    // How far the stack has come across, in note-font sizes: `along` counts in horizontal
    // writing, `across` in vertical writing.
    double along = 0.0;
    double across = 0.0;
    int made = 0;
};

#endif // NOTATIONSTACK_H
