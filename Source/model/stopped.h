#ifndef STOPPED_H
#define STOPPED_H

#include "model/offsetratio.h"

#include <QObject>

class QGraphicsItem;

// The stopped mark of a note, movable by the user.
class Stopped : public QObject, public OffsetRatio
{
    Q_OBJECT
public:
    explicit Stopped(QObject *parent = nullptr) : QObject(parent) {}

    QGraphicsItem *item = nullptr;
};

#endif
