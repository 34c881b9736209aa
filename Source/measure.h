#ifndef MEASURE_H
#define MEASURE_H

#include "scoretypes.h"

#include <QDomElement>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>

class Aligner;
class Layouter;
class MePart;
class Score;
class QGraphicsItem;

// One measure across all parts: what the document says of it, each part's measure element
// and contents, and the two objects that place its contents along and across the stage.
class Measure : public QObject
{
    Q_OBJECT
public:
    explicit Measure(Score *score, QObject *parent = nullptr);
    ~Measure() override;

    Score *score;
    bool divisionsGiven = false;
    int divisions = 0;
    bool timeGiven = false;
    int beats = 4;
    int beat_type = 4;
    int measureDuration = 0;
    bool keyGiven = false;
    int fifths = -99;
    QRectF measureRect;
    bool leftBarLine = false;
    bool rightBarLine = false;
    int leftBarlineStyle = 0;
    int rightBarlineStyle = 0;
    int leftRepeat = 0;
    int rightRepeat = 0;
    int endingNumber = 0;
    QString endingNumberText;
    int endingType = 0;
    QPointF endingOffset;
    QGraphicsItem *endingItem = nullptr;
    int lineNumber = 0;
    BreakKind userBreakType = BreakNone;
    bool lineBreak = false;
    bool pageBreak = false;
    double userScale = 1.0;
    int multiMeasureRests = 0;
    int multiMeasureRestsJS = 0;
    QList<QDomElement> mparts;
    QList<MePart *> meParts;
    Layouter *layouter;
    QList<bool> partMeasureRepeat;
    Aligner *aligner = nullptr;
    QGraphicsItem *measureItem = nullptr;
};

#endif
