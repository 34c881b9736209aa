#ifndef SVGGLYPHS_H
#define SVGGLYPHS_H

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

class QGraphicsSvgItem;
class QPaintDevice;
class QPainter;
class QSvgGenerator;
class QSvgRenderer;

// Note-font glyphs written once per SVG file: formatting every glyph's path numbers anew was
// most of an SVG export's time and size. While an instance watches a generator, each font glyph
// painted on it leaves only a mark in its place and transform; resolve() turns the generator's
// text into one definition per font and glyph and a <use> of it at each mark, in scene order.
class SvgGlyphDefs
{
public:
    explicit SvgGlyphDefs(const QSvgGenerator *generator);
    ~SvgGlyphDefs();
    SvgGlyphDefs(const SvgGlyphDefs &) = delete;
    SvgGlyphDefs &operator=(const SvgGlyphDefs &) = delete;

    // The definitions that watch `device`, or null.
    static SvgGlyphDefs *watching(const QPaintDevice *device);

    // Marks where the glyph stands, in the painter's transform.
    void place(QPainter *painter, const QGraphicsSvgItem &glyph);

    // The generator's text with the definitions in its <defs> and a <use> at every mark.
    QByteArray resolve(const QByteArray &svg) const;

private:
    int define(const QGraphicsSvgItem &glyph);

    const QSvgGenerator *generator;
    // The definitions watching another generator when this one began.
    SvgGlyphDefs *previous;
    QHash<QPair<const QSvgRenderer *, QString>, int> numbers;
    QHash<const QSvgRenderer *, int> fonts;
    QList<QByteArray> ids;
    QList<QByteArray> bodies;
};

#endif
