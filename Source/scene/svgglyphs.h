#ifndef SVGGLYPHS_H
#define SVGGLYPHS_H

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

class QGraphicsItem;
class FontGlyphItem;
class QPaintDevice;
class QPainter;
class QSvgGenerator;
class QSvgRenderer;
class QTransform;

// Note-font glyphs written once per SVG file: formatting every glyph's path numbers anew was
// most of an SVG export's time and size. While an instance watches a generator, each font glyph
// painted on it leaves only a mark in its place and transform, and a run of glyphs that the scene
// paints one after the other leaves one mark for all of them; resolve() turns the generator's
// text into one definition per font and glyph and the <use>s of them at each mark, in scene order.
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
    void place(QPainter *painter, const FontGlyphItem &glyph);

    // Whether `item` is a glyph that a run may place by its scene transform alone: a visible or
    // hidden font glyph, not inside a group, with nothing inside it, drawn fully opaque.
    static bool runsAlone(const QGraphicsItem *item);
    // Marks the glyphs of `items` (each one of runsAlone()) with one mark; `view` maps the
    // scene to the painter's device.
    void placeRun(QPainter *painter, const QTransform &view, QGraphicsItem *const items[], int count);

    // The generator's text with the definitions in its <defs> and a <use> at every mark.
    QByteArray resolve(const QByteArray &svg) const;

private:
    int define(const FontGlyphItem &glyph);
    // The <use> of the glyph at `transform`, in the coordinates of the mark.
    QByteArray use(const FontGlyphItem &glyph, const QTransform &transform);
    // Draws the mark of run `uses` in the painter's current state.
    void mark(QPainter *painter, const QByteArray &uses);

    const QSvgGenerator *generator;
    // The definitions watching another generator when this one began.
    SvgGlyphDefs *previous;
    QHash<QPair<const QSvgRenderer *, QString>, int> numbers;
    QHash<const QSvgRenderer *, int> fonts;
    QList<QByteArray> ids;
    QList<QByteArray> bodies;
    // The <use>s of each mark, by the mark's number.
    QList<QByteArray> runs;
};

#endif
