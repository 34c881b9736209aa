#ifndef ALIGNITEM_H
#define ALIGNITEM_H

#include "model/scoretypes.h"
#include "scene/glyphitem.h"

#include <QList>
#include <QPointF>
#include <QString>

// One slot of an align-item list: a glyph, a spacer or a tick of the measure's time grid.
// A plain value with no object machinery, since a score holds hundreds of thousands of them.
class AlignItem
{
public:
    AlignItem() = default;
    AlignItem(const AlignItem &) = delete;
    AlignItem &operator=(const AlignItem &) = delete;

    // Places this item after the last one of `items` (or where it stands, when aligned with
    // it) and appends it there.
    void appendTo(QList<AlignItem *> &items);

    double frameSize = 0.0;
    QString name;
    double location = 0.0;
    double scaledLoc = 0.0;
    double itemSizeMain = 0.0;
    double itemSizeSub = 0.0;
    double shiftRatio = 0.0;
    double xOffset = 0.0;
    double yOffset = 0.0;
    QGraphicsItem *item = nullptr;
    // The glyph made for this item, which it owns until a scene takes it; null once freed
    // (by a scene that cleared it) or for an item that owns none.
    HeldGlyph ownedGlyph;
    QPointF finalPos;
    // How much the layout stretches or shrinks the glyph along time; the scene build applies
    // it when it places the glyph, so that the layout never touches a glyph the scene holds.
    double glyphAlong = 1.0;
    // Where the item stood and how long it was as the filling of its voice left it, before
    // layout moved and sized it: a relayout starts again from here, over items whose glyphs may
    // stand in the scene as the last build drew them (the glyph keeps how it was made).
    double filledLocation = 0.0;
    double filledSizeMain = 0.0;
    FrameAlign frameAlign = AlignNone;
    int timeIndex = -1;
    int staff = 0;
    int tickLevel = 0;
    bool fixed = false;
    // Whether the item can be laid out again so: it has no glyph, or a glyph of its own whose
    // transform is a plain scale. A score holds hundreds of thousands of items, so the small
    // fields come last, packed.
    bool keepable = false;

    // Whether it is a spacer, which holds room along the line and draws nothing across it.
    bool holdsRoomOnly() const { return name == QLatin1String("Spacer"); }

    // Notes what the filling left, before layout.
    void rememberFilling();
    // Sets the item back to what the filling left. A glyph the scene holds is left as the build
    // drew it: the scene keeps it, or a relayout gives way to a twin (`remakeGlyph`).
    void restoreFilling();
    // The glyph as the filling made it, for the scene build to place again: a twin in place of
    // one the scene holds (and is about to free), the glyph itself set back otherwise.
    void remakeGlyph();
    // Whether the item's glyph showed as filled, and where it lay about its own origin. Only for
    // a keepable item.
    bool filledVisible() const;
    QRectF filledExtent() const;
};

#endif
