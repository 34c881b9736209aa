#ifndef LAYOUTER_H
#define LAYOUTER_H

#include <QList>
#include <QObject>

class Measure;
class Score;

// Places the parts, voices and chord notes of a measure across the stage.
class Layouter : public QObject
{
    Q_OBJECT
public:
    Layouter(Score *score, Measure *measure, QObject *parent = nullptr);

    Score *score;
    Measure *measure;
    QList<double> partOrigin;
    QList<double> partWidth;
    QList<int> partChordsTotal;
    QList<QList<int>> voiceMaxChords;
    QList<QList<double>> voiceOrigin;
    QList<QList<double>> voiceWidth;
};

#endif
