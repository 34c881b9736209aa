#ifndef NOTEFONTFACE_H
#define NOTEFONTFACE_H

#include <QFont>
#include <QHash>
#include <QString>

class QPainter;
class QSvgRenderer;

// The TrueType twin of a note font (tools/make_notefonts.py writes it beside the SVG): on a PDF
// page a glyph drawn as text in the embedded font costs a few bytes where its path costs
// kilobytes. Each glyph of the twin fills the box the SVG renderer gives its element: the box's
// left edge is the glyph's origin and its bottom edge the baseline.
class NoteFontFace
{
public:
    // The twin of the note font at `svgPath` (":/notefonts/<Folder>/<Font>.svg"), loaded once per
    // process; null when that font has none.
    static const NoteFontFace *of(const QString &svgPath);

    // The code point of a glyph id; 0 when the glyph keeps the path route (drawn in white or
    // grey, stroked, or without ink).
    char16_t codePoint(const QString &id) const { return codes.value(id); }

    // Draws glyph `code` into the box (0, 0, width, height) of its element.
    void draw(QPainter *painter, char16_t code, double height) const;

private:
    NoteFontFace(const QFont &loaded, QHash<QString, char16_t> table);

    QFont font;
    QHash<QString, char16_t> codes;
};

// The common note font that every score loads besides its parts' fonts.
QString commonNoteFontPath();
// That font, parsed once for every score of the program: it never changes while the program runs.
QSvgRenderer *commonNoteFont();

#endif
