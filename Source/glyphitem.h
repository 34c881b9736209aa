#ifndef GLYPHITEM_H
#define GLYPHITEM_H

#include <QGraphicsSvgItem>
#include <QSharedPointer>
#include <QSvgRenderer>

// A note-font glyph that keeps its font alive: a part may reload its renderer while the glyphs
// of the previous scene are still drawn or released.
class FontGlyphItem : public QGraphicsSvgItem
{
public:
    explicit FontGlyphItem(const QSharedPointer<QSvgRenderer> &font) : font(font)
    {
        setSharedRenderer(font.data());
    }

private:
    QSharedPointer<QSvgRenderer> font;
};

#endif
