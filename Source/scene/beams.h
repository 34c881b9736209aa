#ifndef BEAMS_H
#define BEAMS_H

#include "model/scoretypes.h"

#include <QList>
#include <QObject>

#include <array>

class Note;
class QGraphicsLineItem;
class Score;

using BeamCodes = std::array<int, MaxBeamLevels>;

// The beam codes of note `n` of a voice's `notes`, read from `stated` (the codes as read, or as
// joined across rests). A level that no note of the note's beamed group states is derived from
// the note values: many files state the first level alone, and their sixteenths would read as
// eighths. A note shares a level with its neighbour in the group when both are short enough for
// it; a note that shares it with neither gets a hook, forward at the group's start, else back.
BeamCodes beamCodesOf(const QList<Note *> &notes, int n, BeamCodes Note::*stated);

// Draws the beam lines of one voice slot of a traditional-notation part: level beams, the
// parallel lines of the Kinko notation, the Tozan grace beam and eighth stroke, and single
// lines over one note. Positions are page millimetres: along is the time axis, across the
// other one. The open starts live on from measure to measure (and from one build to the next),
// so a beam begun in one measure closes in the next on its line, where the first measure's
// last note carries it on.
class Beams : public QObject
{
    Q_OBJECT
public:
    explicit Beams(Score *score, QObject *parent = nullptr);

    static constexpr int levels = 5;

    // Forgets every open start, so that no beam of one build closes in the next.
    void reset();
    bool isOpen(int level) const { return begun.at(level); }
    // The open starts (see `Tie::State`).
    struct State
    {
        std::array<double, levels + 1> from;
        std::array<double, levels + 1> through;
        std::array<bool, levels + 1> begun;
        int numLines;
        double kinkoFrom;
        // Equal where it counts: a start is read only while its level is open, the bundle's
        // only while it has lines.
        bool operator==(const State &other) const
        {
            if (begun != other.begun || numLines != other.numLines || (numLines > 0 && kinkoFrom != other.kinkoFrom))
                return false;
            for (std::size_t level = 0; level < begun.size(); ++level) {
                if (begun[level] && (from[level] != other.from[level] || through[level] != other.through[level]))
                    return false;
            }
            return true;
        }
    };
    State state() const { return {from, through, begun, numLines, kinkoFrom}; }
    void setState(const State &state);

    void setScoreDirection(bool horizontal) { scoreDirection = horizontal; }
    void setLocation(double value) { location = value; }
    void setReverseDirection(bool reverse) { reverseDirection = reverse; }
    void setInterval(double value, int partIndex);
    void setLineWidth(double value, int partIndex);
    // The part, voice and measure the lines drawn next belong to, kept on their items.
    void setOwner(int partIndex, int voiceIndex, int measureIndex);

    void beamBegin(int level, double from);
    // The open level runs on through a note that ends at `to`.
    void beamThrough(int level, double to);
    void beamStop(int level, double to, bool mark);
    // Closes the open level at the end of the last note it ran through: its group ends there.
    void beamClose(int level, bool mark);
    void draw(int level, double from, double to);

    void beamBeginKinkoTrad(int lines, double from);
    void beamStopKinkoTrad(bool reset, double to);
    // Where the first line of a bundle of `lines` lies from the location (across).
    double kinkoFirstOffset(int lines) const;
    int GetNumLines() const { return numLines; }
    void ResetNumLines() { numLines = 0; }

    void beamBeginTozanGrace(double from);
    void beamStopTozanGrace(double to);
    void drawTozan8thMark(double centerLoc, double factor);

    Score *score;

private:
    // The across position of a level's line.
    double levelAcross(int level) const;
    double partFontSize(int partIndex) const;
    // One line from `from` to `to` along time at `across`.
    QGraphicsLineItem *addLine(double from, double to, double across);
    // A slanted stroke of half-size `half` centred at (along, across).
    void addSlash(double along, double across, double half);
    QGraphicsLineItem *addSegment(double along1, double across1, double along2, double across2);

    bool scoreDirection = true;
    double location = 0.0;
    bool reverseDirection = false;
    double interval = 0.8;
    double lineWidth = 2.0;
    int ownerPart = 0;
    int ownerVoice = 0;
    int ownerMeasure = 0;
    // Open starts of levels 0 to 4, and the start of the level-0 or Tozan grace beam that
    // the slash marks span. A stop draws only from an open start and closes it, so a stop
    // without its begin (a damaged beam, or a begin of an earlier build) draws nothing.
    std::array<double, levels + 1> from;
    // Where the last note an open level runs through ends.
    std::array<double, levels + 1> through;
    std::array<bool, levels + 1> begun {};
    int numLines = 0;
    double kinkoFrom = 0.0;
};

#endif
