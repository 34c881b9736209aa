#ifndef GLYPHITEM_H
#define GLYPHITEM_H

#include <QGraphicsSvgItem>
#include <QSharedPointer>
#include <QSvgRenderer>

class Part;
class QString;

// A note-font glyph that keeps its font alive: a part may reload its renderer while the glyphs
// of the previous scene are still drawn or released.
class FontGlyphItem : public QGraphicsSvgItem
{
public:
    explicit FontGlyphItem(const QSharedPointer<QSvgRenderer> &noteFont) : font(noteFont)
    {
        setSharedRenderer(noteFont.data());
    }

private:
    QSharedPointer<QSvgRenderer> font;
};

// The one maker of font glyphs, without transform and not in any scene: on the part's note
// font, or on `common` (the common font) when asked or when the part has no font. A name the
// font lacks shows the font's "Undefined" sign, or nothing in a font without one, never the
// whole font.
QGraphicsSvgItem *makeFontGlyph(const Part *part, QSvgRenderer *common, bool useCommon,
                                const QString &name);

#endif
