#ifndef UPBOW_H
#define UPBOW_H

#include "model/offsetratio.h"

#include <QObject>

class QGraphicsItem;

// The up-bow mark of a note, movable by the user.
class UpBow : public QObject, public OffsetRatio
{
    Q_OBJECT
public:
    explicit UpBow(QObject *parent = nullptr) : QObject(parent) {}

    QGraphicsItem *item = nullptr;
};

#endif
