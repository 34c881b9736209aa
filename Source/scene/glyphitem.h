#ifndef GLYPHITEM_H
#define GLYPHITEM_H

#include <QGraphicsItem>
#include <QSharedPointer>
#include <QString>
#include <QSvgRenderer>

class HeldGlyph;
class NoteFontFace;
class Part;

// A note-font glyph. It keeps its font alive: a part may reload its renderer while the glyphs of
// the previous scene are still drawn or released. On a PDF page (an export or a print) it draws
// itself as text in the font's TrueType twin, in an SVG file as a use of its one definition
// there, elsewhere as the SVG element. A plain item, not an object: a long score has a hundred
// thousand of them.
class FontGlyphItem : public QGraphicsItem
{
public:
    enum { Type = UserType + 1 };

    FontGlyphItem(QSvgRenderer *renderer, const QSharedPointer<QSvgRenderer> &owned, const NoteFontFace *face);
    ~FontGlyphItem() override;
    FontGlyphItem(const FontGlyphItem &) = delete;
    FontGlyphItem &operator=(const FontGlyphItem &) = delete;

    int type() const override { return Type; }

    // Shows element `id` of the font, in a box of the element's size at the item's origin.
    void setGlyph(const QString &id);
    QString elementId() const { return id; }
    // The font drawn from; null when none loaded.
    QSvgRenderer *renderer() const { return shared; }
    // The code point the glyph is drawn with on PDF pages; 0 where it keeps the path.
    char16_t codePoint() const { return code; }

    QRectF boundingRect() const override { return bounds; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    // Draws the element into the bounds, as on screen.
    void render(QPainter *painter) const;

    // The glyphs alive in the program, so that checks can see each one made is freed once.
    static int liveCount();

    // How the glyph was made, before layout and drawing changed it: its scale and whether it
    // showed. A relayout makes its twins so.
    struct Made
    {
        qreal scaleX = 1.0;
        qreal scaleY = 1.0;
        bool visible = true;
    };
    Made made;
    // The made transform.
    QTransform madeTransform() const { return QTransform::fromScale(made.scaleX, made.scaleY); }
    // A new glyph, in no scene, as this one was made: the same element of the same font, with
    // its flags, tags, opacity, stacking value, rotation and scale, and the transform
    // `transform`; where it stands and whether it shows is left to the caller.
    FontGlyphItem *twin(const QTransform &transform) const;

private:
    friend class HeldGlyph;

    QSvgRenderer *shared;
    QSharedPointer<QSvgRenderer> font;
    const NoteFontFace *face;
    QString id;
    QRectF bounds;
    char16_t code = 0;
    HeldGlyph *holder = nullptr;
};

// A glyph held until a scene takes it: freed with its holder while it is in no scene, and let
// go of when something else frees it (a scene that cleared it).
class HeldGlyph
{
public:
    HeldGlyph() = default;
    ~HeldGlyph();
    HeldGlyph(const HeldGlyph &) = delete;
    HeldGlyph &operator=(const HeldGlyph &) = delete;

    // Holds `item` when it is a font glyph, nothing otherwise; lets go of the glyph held before.
    HeldGlyph &operator=(QGraphicsItem *item);

    FontGlyphItem *data() const { return glyph; }
    FontGlyphItem *operator->() const { return glyph; }
    explicit operator bool() const { return glyph != nullptr; }

private:
    friend class FontGlyphItem;
    void letGo();

    FontGlyphItem *glyph = nullptr;
};

// The one maker of font glyphs, without transform and not in any scene: on the part's note
// font, or on `common` (the common font) when asked or when the part has no font. A name the
// font lacks shows the font's "Undefined" sign, or nothing in a font without one, never the
// whole font.
FontGlyphItem *makeFontGlyph(const Part *part, QSvgRenderer *common, bool useCommon, const QString &name);

#endif
