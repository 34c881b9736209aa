#ifndef NOTATION_H
#define NOTATION_H

#include "model/offsetratio.h"
#include "model/scoretypes.h"

#include <QObject>
#include <QString>

class QGraphicsItem;

// One notation of a note: fermata, slur, articulation, ornament, tremolo, tuplet, technical mark.
class Notation : public QObject, public OffsetRatio
{
    Q_OBJECT
public:
    explicit Notation(QObject *parent = nullptr) : QObject(parent) {}

    int notationType = -1;
    QString text;
    bool inverted = false;
    QGraphicsItem *item = nullptr;
    ItemVisibility visibility = VisibilityDefault;
    bool visible = true;
    double scale = 1.0;
    double slurShiftY1 = 0.0;
    double slurShiftY2 = 0.0;
};

#endif
