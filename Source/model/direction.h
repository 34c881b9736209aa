#ifndef DIRECTION_H
#define DIRECTION_H

#include "model/scoretypes.h"

#include <QFont>
#include <QtGlobal>
#include <QPointF>
#include <QString>

class QGraphicsItem;

// The side of its part a direction stands on where the user has not moved it: the side its
// kind takes, or the one its file names.
enum DirectionSide { SideOfKind, SideAbove, SideBelow };

// One direction of a voice: dynamics, words, wedges, brackets, octave shifts, tempo marks.
class Direction
{
public:
    Direction() : font(QString(), 12) {}
    Q_DISABLE_COPY_MOVE(Direction)

    void setOffsetRatio(double x, double y)
    {
        offsetFontRatioX = x;
        offsetFontRatioY = y;
        edited = true;
    }

    DirectionType directionType = DirectionNone;
    int number = 0;
    LineType lineType = LineNone;
    LineEndType lineEnd = LineEndNone;
    QString text = QStringLiteral("nothing");
    bool ownFont = false;
    QFont font;
    Rotation rotation = RotationDefault;
    DirectionSide side = SideOfKind;
    int staff = 0;
    int refNoteNo = 0;
    QGraphicsItem *item = nullptr;
    bool edited = false;
    double offsetFontRatioX = 0.0;
    double offsetFontRatioY = 0.0;
    // How far (in units of the offset ratio, along and across) the last build moved this unmoved
    // direction off its part's notes or into its page; never saved, so that a drag starts from
    // where it was drawn.
    QPointF clearance;
    double scale = 1.0;
    ItemVisibility visibility = VisibilityDefault;
    bool visible = true;
};

#endif
