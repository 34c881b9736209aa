#ifndef FINGERING_H
#define FINGERING_H

#include "model/offsetratio.h"

#include <QDomElement>
#include <QObject>
#include <QString>

class QGraphicsItem;

// One ordinary fingering piece of a note's fingering text.
class Fingering : public QObject, public OffsetRatio
{
    Q_OBJECT
public:
    explicit Fingering(QObject *parent = nullptr) : QObject(parent) {}

    QString text;
    QDomElement element;
    QGraphicsItem *item = nullptr;
};

#endif
