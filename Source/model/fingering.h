#ifndef FINGERING_H
#define FINGERING_H

#include "model/offsetratio.h"

#include <QDomElement>
#include <QtGlobal>
#include <QString>

class QGraphicsItem;

// One ordinary fingering piece of a note's fingering text.
class Fingering : public OffsetRatio
{
public:
    Fingering() = default;
    Q_DISABLE_COPY_MOVE(Fingering)

    QString text;
    QDomElement element;
    QGraphicsItem *item = nullptr;
};

#endif
