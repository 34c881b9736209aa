#ifndef WAVYLINE_H
#define WAVYLINE_H

#include <QObject>

class Measure;
class MyPath;
class Notation;
class Note;
class Part;
class Score;

// Draws the wavy lines (trills and vibrato) of a part: one open line per part, whatever the
// voice. A begin stores the start; the stop draws the whole line, one filled wave per system
// crossed, the first one selectable as the start notation's item.
class WaveLine : public QObject
{
    Q_OBJECT
public:
    WaveLine(Score *score, Part *part, QObject *parent = nullptr);

    // Forgets the open start: a build never draws from a start of an earlier one.
    void reset();
    // The open start (see `Tie::State`).
    struct State
    {
        Measure *startMeasure;
        Note *startNote;
        Notation *startNotation;
        double stageLoc;
        bool operator==(const State &other) const
        {
            return startMeasure == other.startMeasure && startNote == other.startNote
                && startNotation == other.startNotation && stageLoc == other.stageLoc;
        }
    };
    State state() const { return {startMeasure, startNote, startNotation, stageLoc}; }
    void setState(const State &state)
    {
        startMeasure = state.startMeasure;
        startNote = state.startNote;
        startNotation = state.startNotation;
        stageLoc = state.stageLoc;
    }

    // `stageLoc`: the across place of the start note's first item from the part's centre line,
    // in millimetres.
    void waveLineBegin(Measure *measure, Note *note, Notation *notation, double stageLoc);
    // Draws the line from the open start to `note` and closes it; always true.
    bool waveLineStop(Measure *measure, Note *note);

    Score *score;
    Part *part;
    Measure *startMeasure = nullptr;
    Note *startNote = nullptr;
    Notation *startNotation = nullptr;
    double stageLoc = 0.0;

private:
    struct Walk;
    void drawPieces(Walk &walk, int stopIndex, Measure *stopMeasure, Note *stopNote);
    void makeSelectable(MyPath *piece, const Walk &walk);
    // Whether the line is drawn: as its notes' long repeat has it, unless the user set it
    // shown or hidden, which the start notation keeps as `visible`; a line the user hid is
    // still drawn on screen.
    bool shownAsSet(bool byRepeat) const;
};

#endif
