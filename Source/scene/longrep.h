#ifndef LONGREP_H
#define LONGREP_H

#include <QObject>
#include <QString>

class Measure;
class Note;
class Part;
class Score;

// The mark that stands for a run of notes of a long repeat (a note's long-repeat kind).
enum LongRepeatType : int {
    LongRepeatNone = 0,
    LongRepeatSimile,
    LongRepeat1,
    LongRepeat2,
    LongRepeat3,
    LongRepeat4,
    LongRepeatAc,
    LongRepeatBeat1,
    LongRepeatBeat2,
    LongRepeatStepUp,
    LongRepeatStepDown
};

// Draws the long-repeat marks of one voice slot of a part: a begin at the run's first note
// stores the start, the end at its last note draws the mark stretched over the run, one glyph
// per system crossed. Places are page millimetres.
class LongRep : public QObject
{
    Q_OBJECT
public:
    LongRep(Score *score, Part *part, QObject *parent = nullptr);

    // Forgets the open mark: a build never draws from a start of an earlier one.
    void reset();
    // The open start (see `Tie::State`).
    struct State
    {
        Measure *startMeasure;
        bool open;
        Note *startNote;
        LongRepeatType longRepeatType;
        double startCrossLoc;
        double startLoc;
        // Equal where it counts: the start is read only while the repeat is open.
        bool operator==(const State &other) const
        {
            if (open != other.open)
                return false;
            return !open
                || (startMeasure == other.startMeasure && startNote == other.startNote
                    && longRepeatType == other.longRepeatType && startCrossLoc == other.startCrossLoc
                    && startLoc == other.startLoc);
        }
    };
    State state() const { return {startMeasure, open, startNote, longRepeatType, startCrossLoc, startLoc}; }
    void setState(const State &state);

    void longRepBegin(Measure *measure, Note *note, double crossLoc, double startLoc,
                      LongRepeatType type);
    void longRepEnd(Measure *measure, double crossLoc, double endLoc);
    void longRepBeginEnd(Measure *measure, Note *note, double crossLoc, double startLoc,
                         double endLoc, LongRepeatType type);
    void longRepDraw(Measure *endMeasure, double endCrossLoc, double endLoc);

    // The scene build's call for a note of voice slot `voice` with a long-repeat position: the
    // first note of a run begins the mark, the last ends it, a run of one note draws it at once;
    // a note whose run the naming pass inhibited begins nothing.
    void noteMark(Measure *measure, int voice, Note *note);

    // The glyph of a piece that ends at a system break (atBreak) or begins after one.
    static QString glyphName(LongRepeatType type, bool atBreak, bool afterBreak);

    Score *score;
    Part *part;
    Measure *startMeasure = nullptr;
    bool open = false;
    Note *startNote = nullptr;
    LongRepeatType longRepeatType = LongRepeatNone;
    double startCrossLoc = 0.0;
    double startLoc = 0.0;
};

#endif
