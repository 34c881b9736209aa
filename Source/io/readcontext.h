#ifndef READCONTEXT_H
#define READCONTEXT_H

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

class Score;

// The working state of one read of a score's measures: where the reader is (for its log
// lines), the voices it has numbered from their names and the parts inside a measure-repeat
// style. Made by the read and handed to its workers; nothing of it outlives the read.
class ReadContext
{
public:
    explicit ReadContext(Score &owner) : score(owner) {}

    // Moves the reader to a measure and part, both counted from 1 (0: none yet).
    void moveTo(int measureNumber, int partNumber);
    // "Measure m, part p", the place every log line of the measure readers starts with.
    QString where() const;
    // Appends a log line about the place the reader is at.
    void log(const QString &text) const;
    // The index from 0 of a slur, tuplet or clef that the file numbers from 1; -1, with a log
    // line naming `what`, for a number outside 1 to `count`.
    int numberIndex(const QString &number, int count, const QString &what) const;
    // Voices named by a word instead of a number ("X", "upper") get voice numbers of their
    // own, from the last slot down, the same for the whole part.
    int namedVoiceNumber(const QString &name);
    // The numbers given so far: (part from 1, name) → voice number.
    const QHash<QPair<int, QString>, int> &namedVoiceNumbers() const { return namedVoices; }

    int measure = 0;
    int part = 0;
    // The parts (from 0) inside a measure-repeat style of the file, from its start to its stop.
    QSet<int> measureRepeatParts;

private:
    Score &score;
    // (part, name) → voice number.
    QHash<QPair<int, QString>, int> namedVoices;
};

#endif
