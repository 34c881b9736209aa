#ifndef NOTATION_H
#define NOTATION_H

#include "model/offsetratio.h"
#include "model/scoretypes.h"

#include <QtGlobal>
#include <QString>

class QGraphicsItem;

// One notation of a note: fermata, slur, articulation, ornament, tremolo, tuplet, technical mark.
class Notation : public OffsetRatio
{
public:
    Notation() = default;
    Q_DISABLE_COPY_MOVE(Notation)

    int notationType = -1;
    QString text;
    bool inverted = false;
    QGraphicsItem *item = nullptr;
    ItemVisibility visibility = VisibilityDefault;
    bool visible = true;
    double scale = 1.0;
    double slurShiftY1 = 0.0;
    double slurShiftY2 = 0.0;

    // Whether the drawing follows `scale`: it sets the length of a wavy line and, outside staff
    // notation, of a tremolo's wave; every other notation is drawn at its one size.
    bool drawnToScale(bool staffNotation) const
    {
        return notationType == WavyLineStart || (notationType == Tremolo && !staffNotation);
    }
};

#endif
