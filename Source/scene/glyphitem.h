#ifndef GLYPHITEM_H
#define GLYPHITEM_H

#include <QGraphicsSvgItem>
#include <QSharedPointer>
#include <QSvgRenderer>

class NoteFontFace;
class Part;
class QString;

// A note-font glyph. It keeps its font alive: a part may reload its renderer while the glyphs of
// the previous scene are still drawn or released. On a PDF page (an export or a print) it draws
// itself as text in the font's TrueType twin, in an SVG file as a use of its one definition
// there, elsewhere as the SVG element.
class FontGlyphItem : public QGraphicsSvgItem
{
public:
    FontGlyphItem(QSvgRenderer *renderer, const QSharedPointer<QSvgRenderer> &owned, const NoteFontFace *face);

    // Shows element `id` of the font.
    void setGlyph(const QString &id);
    // The code point the glyph is drawn with on PDF pages; 0 where it keeps the path.
    char16_t codePoint() const { return code; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QSharedPointer<QSvgRenderer> font;
    const NoteFontFace *face;
    char16_t code = 0;
};

// The one maker of font glyphs, without transform and not in any scene: on the part's note
// font, or on `common` (the common font) when asked or when the part has no font. A name the
// font lacks shows the font's "Undefined" sign, or nothing in a font without one, never the
// whole font.
FontGlyphItem *makeFontGlyph(const Part *part, QSvgRenderer *common, bool useCommon, const QString &name);

#endif
