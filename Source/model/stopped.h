#ifndef STOPPED_H
#define STOPPED_H

#include "model/offsetratio.h"

#include <QtGlobal>

class QGraphicsItem;

// The stopped mark of a note, movable by the user.
class Stopped : public OffsetRatio
{
public:
    Stopped() = default;
    Q_DISABLE_COPY_MOVE(Stopped)

    QGraphicsItem *item = nullptr;
};

#endif
