#ifndef OCTSHIFT_H
#define OCTSHIFT_H

#include "layout/markrules.h"
#include "scene/directionline.h"
#include "scene/spannerstarts.h"

#include <QObject>

#include <array>

class Direction;
class Measure;
class Part;
class QGraphicsItemGroup;
class Score;

// Draws the octave-shift lines of a part: an italic 8 and a dashed line with a hook toward the
// staff at its end. A begin remembers the start in the slot of its number; the stop draws the
// whole line, one piece per system crossed, each beginning with the 8.
class OctShift : public QObject, public DirectionLine, public SpannerStarts<MarkRules::octaveSlots>
{
    Q_OBJECT
public:

    OctShift(Score *openScore, Part *linePart, QObject *parent = nullptr);

    // Empties every slot: a line never outlives the build that opened it.
    void clear();
    void octShiftStart(Measure *measure, int voice, Direction *direction, double startLocation);
    // Draws the line of the stop's slot up to `stopLocation` (mm along time) in `measure`;
    // false when nothing was drawn for want of a start.
    bool octShiftStop(Measure *measure, Direction *direction, double stopLocation);
    // One piece `length` mm long into the group, its 8, hook and stroke as large as a line of size
    // `size` (mm: the note-font size at the line's scale) draws them; the hook reaches across
    // the way `hookSign` (scene coordinates' sign) gives, towards the staff.
    void drawOctShift(QGraphicsItemGroup *group, double length, double hookSign, bool hook, double size) const;
};

#endif
