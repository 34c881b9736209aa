#ifndef BRACKETS_H
#define BRACKETS_H

#include "layout/markrules.h"
#include "model/scoretypes.h"
#include "scene/directionline.h"
#include "scene/spannerstarts.h"

#include <array>

class Direction;
class Flow;
class Measure;
class Part;
class QGraphicsItemGroup;
class QObject;
class Score;

// Draws the bracket and dashes lines of a part: slots 0 to 4 hold brackets, 5 to 9 dashes. A
// begin remembers the start; the stop draws the whole line, one piece per system crossed, or a
// wavy or zigzag line when the start's words ended in "~" or "^".
class Brackets : public DirectionLine, public SpannerStarts<MarkRules::bracketSlots>
{
public:
    // The first slot of the dashes lines, which are always drawn dashed.
    static constexpr int DashesSlot = MarkRules::dashesSlot;

    Brackets(Score *openScore, Part *linePart, QObject *parent = nullptr);

    // Empties every slot: a line never outlives the build that opened it.
    void clear();
    void bracketBegin2(Measure *measure, int voice, Direction *direction, double startLocation);
    // Draws the line of the stop's slot up to `stopLocation` (mm along time) in `measure`;
    // false when nothing was drawn for want of a start.
    bool bracketStop2(Measure *measure, Direction *direction, double stopLocation);
    // One piece `length` mm long with its hooks, into the group, hooked and stroked for a line of
    // size `size` (mm: the note-font size at the line's scale).
    void drawBracket(QGraphicsItemGroup *group, LineType lineType, double length,
                     LineEndType fromEndType, LineEndType toEndType, double size) const;
    // The lines of one piece in scene units: the line, an invisible spacer that widens the
    // piece's bounds to one side, and hooks `hook` long at the ends that ask for one.
    static void drawLinePiece(QGraphicsItemGroup *group, const Flow &flow, LineType lineType,
                              double length, LineEndType fromEndType, LineEndType toEndType,
                              double hook, double penWidth);

private:
    // The box of the words that open the dashes of `stop` in one direction (scene units); null
    // where no drawn words stand right before them at their note.
    QRectF openingWords(const Stop &stop) const;
};

#endif
