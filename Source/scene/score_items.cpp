/*
 * Makes glyph and text items for parts, and links scene items to the model through integer tags.
 * The setters write an item's kind together with the indices that lead to its model entry, and the
 * getters read the same indices back through pointers, so a setter and its getter must agree on
 * their keys. The tags hold positions in lists, not pointers, so they fit the model only while
 * those lists keep their order. Two small helpers draw outlines in scene coordinates, and
 * setDirectionInitialPos fills in the default offsets of a direction the user has not moved.
 */
#include "score.h"

#include "layout/flow.h"
#include "layout/markrules.h"
#include "model/direction.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "scene/glyphitem.h"
#include "scene/graphicsitemtype.h"
#include "scene/itemtags.h"
#include "scene/lineitem.h"
#include "scene/scene.h"

#include <QGraphicsItem>
#include <QGraphicsTextItem>
#include <QPen>

#include <initializer_list>
#include <optional>
#include <utility>

namespace {

using Tag = std::pair<ItemDataKey, int>;

// The kind and the measure, part, voice and note tags of a symbol of a note, with the list
// index its kind carries (without one, the kind once more).
void setNoteTags(QGraphicsItem *item, GraphicsItemType kind, int measure, int part, int voice,
                 int note, Tag index = {})
{
    // A default index has a key of value 0, and the test takes that as KeyItemType, so the default
    // relies on this enumerator being 0. The kind is then written twice with the same value, which
    // lets one fixed list of six tags serve symbols with and without an index of their own.
    setItemTags(item, {{KeyItemType, kind}, {KeyMeasure, measure}, {KeyPart, part}, {KeyVoice, voice},
                       {KeyNote, note}, index.first == KeyItemType ? Tag(KeyItemType, kind) : index});
}

// Writes through each pointer without a test, so callers must pass a valid target for every key,
// even for values they do not need.
void getTags(const QGraphicsItem *item, std::initializer_list<std::pair<ItemDataKey, int *>> wanted)
{
    for (const auto &[key, out] : wanted)
        *out = itemTag(item, key).toInt();
}

QPen outlinePen(const QColor &colour)
{
    return QPen(colour, 0.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

// Sizes a glyph by the part's note font and the page's glyph scale, with grace notes reduced by
// the style's factor. scaleMain stretches it along the writing direction and scaleSub across it.
// The item is returned without being added to the scene, so the caller still has to place and add
// it.
FontGlyphItem *Score::makePartSvgItem(Score *score, int part, bool common, const QString &name,
                                      bool grace, bool horizontal, double scaleMain,
                                      double scaleSub)
{
    const Part *owner = score->parts[part];
    FontGlyphItem *item = makeFontGlyph(owner, score->commonRenderer, common, name);
    double s = owner->noteFontSize * score->page->glyphScale;
    if (grace)
        s *= score->style->graceNoteScale;
    // Width holds the along factor and height the across factor until Flow maps them to x and y.
    // With s 8, scaleMain 1 and scaleSub 0.5 the factors are 8 along and 4 across: x 8 and y 4 in
    // horizontal writing, x 4 and y 8 in vertical. The direction comes from the horizontal
    // argument, not from the page.
    const QSizeF along(s * scaleMain, s * scaleSub);
    const QSizeF xy = Flow(horizontal).size(along.width(), along.height());
    item->setTransform(QTransform::fromScale(xy.width(), xy.height()));
    return item;
}

// The font depends on the style and ratio alone, not on a part's note font size. The caller places
// the item and adds it to the scene.
QGraphicsTextItem *Score::makePartTextItem(const QString &text, double ratio) const
{
    auto *item = new QGraphicsTextItem(text);
    // Without a cache the text is painted afresh at each repaint, not scaled from a stored pixmap.
    item->setCacheMode(QGraphicsItem::NoCache);
    item->setFont(MarkRules::partTextFont(*style, ratio));
    return item;
}

// The kind is what tells this item from an octave instruction, harmonic, bow or stopped mark of
// the same note, since their other tags are the same.
void Score::setItemDataNote(QGraphicsItem *item, int measure, int part, int voice, int note)
{
    setNoteTags(item, ItemNote, measure, part, voice, note);
}

void Score::setItemDataOctaveInstruction(QGraphicsItem *item, int measure, int part, int voice,
                                         int note)
{
    setNoteTags(item, ItemOctaveInstruction, measure, part, voice, note);
}

void Score::setItemDataHarmonic(QGraphicsItem *item, int measure, int part, int voice, int note)
{
    setNoteTags(item, ItemHarmonic, measure, part, voice, note);
}

void Score::setItemDataUpBow(QGraphicsItem *item, int measure, int part, int voice, int note)
{
    setNoteTags(item, ItemUpBow, measure, part, voice, note);
}

void Score::setItemDataStopped(QGraphicsItem *item, int measure, int part, int voice, int note)
{
    setNoteTags(item, ItemStopped, measure, part, voice, note);
}

// A note can have several notations, so the position in its list is stored as well. Directives,
// lyrics and fingerings follow the same pattern, each under its own key.
void Score::setItemDataNotation(QGraphicsItem *item, int measure, int part, int voice, int note,
                                int notation)
{
    setNoteTags(item, ItemNotation, measure, part, voice, note, {KeyNotation, notation});
}

void Score::setItemDataDirective(QGraphicsItem *item, int measure, int part, int voice, int note,
                                 int directive)
{
    setNoteTags(item, ItemDirective, measure, part, voice, note, {KeyDirective, directive});
}

void Score::setItemDataLyric(QGraphicsItem *item, int measure, int part, int voice, int note,
                             int lyric)
{
    setNoteTags(item, ItemLyric, measure, part, voice, note, {KeyLyric, lyric});
}

void Score::setItemDataFingering(QGraphicsItem *item, int measure, int part, int voice, int note,
                                 int fingering)
{
    setNoteTags(item, ItemFingering, measure, part, voice, note, {KeyFingering, fingering});
}

// A direction is found through its voice, not through a note, so no note tag is written.
void Score::setItemDataDirection(QGraphicsItem *item, int measure, int part, int voice,
                                 int direction)
{
    setItemTags(item, {{KeyItemType, ItemDirection}, {KeyMeasure, measure}, {KeyPart, part}, {KeyVoice, voice},
                       {KeyDirection, direction}});
}

// A credit is found by its own index alone and has no measure, part or voice tag.
void Score::setItemDataCredit(QGraphicsItem *item, int credit)
{
    setItemTags(item, {{KeyItemType, ItemCredit}, {KeyCredit, credit}});
}

// The measure is the one where the ending starts, even when its line runs on over later measures.
void Score::setItemDataEnding(QGraphicsItem *item, int measure)
{
    setItemTags(item, {{KeyItemType, ItemEnding}, {KeyMeasure, measure}});
}

// The kind is not checked here or in the getters below, so the caller must know it before choosing
// one. The plain note symbols share this reader because they are stored under the same four keys.
void Score::getItemDataNote(const QGraphicsItem *item, int *measure, int *part, int *voice,
                            int *note)
{
    getTags(item, {{KeyMeasure, measure}, {KeyPart, part}, {KeyVoice, voice}, {KeyNote, note}});
}

void Score::getItemDataOctaveInstruction(const QGraphicsItem *item, int *measure, int *part,
                                         int *voice, int *note)
{
    getItemDataNote(item, measure, part, voice, note);
}

void Score::getItemDataHarmonic(const QGraphicsItem *item, int *measure, int *part, int *voice,
                                int *note)
{
    getItemDataNote(item, measure, part, voice, note);
}

void Score::getItemDataUpBow(const QGraphicsItem *item, int *measure, int *part, int *voice,
                             int *note)
{
    getItemDataNote(item, measure, part, voice, note);
}

void Score::getItemDataStopped(const QGraphicsItem *item, int *measure, int *part, int *voice,
                               int *note)
{
    getItemDataNote(item, measure, part, voice, note);
}

// Reads the four note tags first, then the one key that setItemDataNotation adds. Calling this for
// another kind of item would look up a key its setter did not write.
void Score::getItemDataNotation(const QGraphicsItem *item, int *measure, int *part, int *voice,
                                int *note, int *notation)
{
    getItemDataNote(item, measure, part, voice, note);
    getTags(item, {{KeyNotation, notation}});
}

void Score::getItemDataDirective(const QGraphicsItem *item, int *measure, int *part, int *voice,
                                 int *note, int *directive)
{
    getItemDataNote(item, measure, part, voice, note);
    getTags(item, {{KeyDirective, directive}});
}

void Score::getItemDataLyric(const QGraphicsItem *item, int *measure, int *part, int *voice,
                             int *note, int *lyric)
{
    getItemDataNote(item, measure, part, voice, note);
    getTags(item, {{KeyLyric, lyric}});
}

void Score::getItemDataFingering(const QGraphicsItem *item, int *measure, int *part, int *voice,
                                 int *note, int *fingering)
{
    getItemDataNote(item, measure, part, voice, note);
    getTags(item, {{KeyFingering, fingering}});
}

// Does not go through getItemDataNote, because a direction has no note tag to read.
void Score::getItemDataDirection(const QGraphicsItem *item, int *measure, int *part, int *voice,
                                 int *direction)
{
    getTags(item, {{KeyMeasure, measure}, {KeyPart, part}, {KeyVoice, voice},
                   {KeyDirection, direction}});
}

void Score::getItemDataCredit(const QGraphicsItem *item, int *credit)
{
    getTags(item, {{KeyCredit, credit}});
}

void Score::getItemDataEnding(const QGraphicsItem *item, int *measure)
{
    getTags(item, {{KeyMeasure, measure}});
}

// Takes scene coordinates as they are, with no scaling from millimetres. Only a pen is set, so the
// inside stays unfilled and what lies beneath shows through.
void Score::genRectDispItem(const QColor &colour, double x, double y, double w, double h)
{
    auto *item = new QGraphicsRectItem(x, y, w, h);
    item->setPen(outlinePen(colour));
    scene->addItem(item);
}

// As with the rectangle, the ends are scene coordinates and must be scaled by the caller if they
// come from the layout.
void Score::genLineDispItem(const QColor &colour, double x1, double y1, double x2, double y2)
{
    auto *item = new LineItem(x1, y1, x2, y2);
    item->setPen(outlinePen(colour));
    scene->addItem(item);
}

// Stores the offsets as ratios, not as lengths: directionSpannerPos multiplies the across one by a
// unit when it places a piece. It has to run before the direction is placed, as
// handOffDirectionSpanner does for starts.
void Score::setDirectionInitialPos(Direction *direction) const
{
    // A moved direction keeps its place; the default is worked out again at every build and
    // never saved as a user offset.
    if (direction->edited)
        return;
    // The result depends on the style and the writing direction, so a change of either gives new
    // defaults at the next call. Where the rules offer no default, both ratios keep their present
    // values.
    const std::optional<QPointF> ratio = MarkRules::initialRatio(*direction, *style, page->flow());
    if (!ratio)
        return;
    direction->offsetFontRatioX = ratio->x();
    direction->offsetFontRatioY = ratio->y();
}
