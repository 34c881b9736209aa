#ifndef ALIGNER_H
#define ALIGNER_H

#include <QList>
#include <QObject>

class AlignItem;
class Score;

// Places the items of a measure's voices along the time axis, across all parts.
class Aligner : public QObject
{
    Q_OBJECT
public:
    explicit Aligner(Score *score, QObject *parent = nullptr);
    ~Aligner() override;

    Score *score;
    QList<AlignItem *> tickItems;
};

#endif
