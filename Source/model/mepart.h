#ifndef MEPART_H
#define MEPART_H

#include "model/clef.h"
#include "model/scoretypes.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>

class Voice;

// The contents of one part in one measure: 32 voice slots and the per-staff tables.
class MePart : public QObject
{
    Q_OBJECT
public:
    explicit MePart(QObject *parent = nullptr);
    ~MePart() override;

    QList<Voice *> voices;
    QList<bool> wholeMeasureRest;
    bool restOnlyPart = false;
    bool restOnlyLine = false;
    std::array<std::array<bool, MaxVoices>, MaxStaves> staffVoices {};
    std::array<bool, MaxStaves> clefGiven {};
    std::array<Clef, MaxStaves> clef;
    double partOrigin = 0.0;
    double partWidth = 0.0;
};

#endif
