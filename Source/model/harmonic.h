#ifndef HARMONIC_H
#define HARMONIC_H

#include "model/offsetratio.h"

#include <QObject>

class QGraphicsItem;

// The harmonic mark of a note, movable by the user.
class Harmonic : public QObject, public OffsetRatio
{
    Q_OBJECT
public:
    explicit Harmonic(QObject *parent = nullptr) : QObject(parent) {}

    QGraphicsItem *item = nullptr;
};

#endif
