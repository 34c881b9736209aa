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
    FrameAlign frameAlign = AlignNone;
    QString name;
    double location = 0.0;
    bool fixed = false;
    double scaledLoc = 0.0;
    double itemSizeMain = 0.0;
    double itemSizeSub = 0.0;
    int timeIndex = -1;
    int staff = 0;
    double shiftRatio = 0.0;
    double xOffset = 0.0;
    double yOffset = 0.0;
    QGraphicsItem *item = nullptr;
    // The glyph made for this item, which it owns until a scene takes it; null once freed
    // (by a scene that cleared it) or for an item that owns none.
    HeldGlyph ownedGlyph;
    QPointF finalPos;
    int tickLevel = 0;
};

#endif
