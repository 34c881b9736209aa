#ifndef UPBOW_H
#define UPBOW_H

#include "model/offsetratio.h"

#include <QtGlobal>

class QGraphicsItem;

// The up-bow mark of a note, movable by the user.
class UpBow : public OffsetRatio
{
public:
    UpBow() = default;
    Q_DISABLE_COPY_MOVE(UpBow)

    QGraphicsItem *item = nullptr;
};

#endif
