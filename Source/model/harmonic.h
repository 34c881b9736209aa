#ifndef HARMONIC_H
#define HARMONIC_H

#include "model/offsetratio.h"

#include <QtGlobal>

class QGraphicsItem;

// The harmonic mark of a note, movable by the user.
class Harmonic : public OffsetRatio
{
public:
    Harmonic() = default;
    Q_DISABLE_COPY_MOVE(Harmonic)

    QGraphicsItem *item = nullptr;
};

#endif
