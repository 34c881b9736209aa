#ifndef LYRICS_H
#define LYRICS_H

#include <QDomElement>
#include <QObject>
#include <QString>

class QGraphicsItem;

// One lyric syllable of a note.
class Lyrics : public QObject
{
    Q_OBJECT
public:
    explicit Lyrics(const QString &syllable, QObject *parent = nullptr)
        : QObject(parent), text(syllable)
    {
    }

    void setOffsetRatio(double x, double y)
    {
        offsetFontRatioX = x;
        offsetFontRatioY = y;
        edited = true;
    }

    // What the lyric prints: every syllable of an elided lyric, joined by its elisions.
    QString text;
    int number = 0;
    // The number as the file writes it ("1", "iij", or none): kept for the writer and for
    // lines the file numbers in words.
    QString numberText;
    // The line's name, telling lines of one number apart (a verse from a chorus).
    QString name;
    // The line across it stands on as laid out, from 1; layout gives it from the number.
    int line = 1;
    bool deleted = false;
    QDomElement element;
    // The last syllable's code (0 single or none, 1 begin, 2 middle, 3 end): whether the word
    // goes on to the next lyric.
    int syllabic = 0;
    QGraphicsItem *item = nullptr;
    bool edited = false;
    double offsetFontRatioX = 0.0;
    double offsetFontRatioY = 0.0;
};

#endif
