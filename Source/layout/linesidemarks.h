#ifndef LINESIDEMARKS_H
#define LINESIDEMARKS_H

#include "layout/aligner.h"
#include "layout/flow.h"
#include "layout/markplacement.h"

#include <QHash>
#include <QList>

#include <optional>
#include <utility>

class Direction;

// The marks of one side (1 towards the first part's edge) of a staff on a line, set once: each
// along the line where its note and offset set it, lines run to their stops and hairpins beside
// the dynamics at their ends, then outward past what the line draws there and the marks placed
// before it. The row fitting reads how far they reach; the build draws each where it was set.
class LineSideMarks
{
public:
    // Where the placement set a mark: in generated measure `measure`, on side `side` of its
    // staff, the edge of its letters facing the centre `near` from it (mm), and moved along by
    // `along` from where its note and offset set it (mm).
    struct PlacedMark
    {
        int measure;
        const Direction *direction;
        int side;
        double near;
        double along;
        double length;
        double from;
    };
    using PlacedMarks = QList<PlacedMark>;
    // Where the lyrics on one side of a line's notes stand: where their first line starts and
    // how far their `verses` lines reach from the centre (mm), each `lineHeight` past the one
    // before; none where the side holds none.
    struct LyricSpan
    {
        double start = 0.0;
        double reach = 0.0;
        double lineHeight = 0.0;
        int verses = 0;
        // How far the lyrics reach up to verse `verse`.
        double reachOf(int verse) const;
    };
    // What the side holds on the line: what each measure holds and how long it is drawn (mm),
    // the lyrics on that side, how far a banded row's bar lines reach there, how long the line's
    // measures run, and how far the bar lines reach that stop short of the marks running on past
    // them (mm, 0 where the bar lines cross no mark).
    struct LineMarks
    {
        const QList<Aligner::StaffReach> &measures;
        const QList<double> &lengths;
        int side;
        LyricSpan lyrics;
        double barred;
        // Where the page's area starts and ends along, from the line's first measure's start
        // (mm): the frame stands a mark's air inside them.
        double start;
        double end;
        double overBars;
        // The part's note-font size (mm).
        double fontSize;
        // The lines opened on earlier lines that run on into this one.
        const QList<Aligner::StaffReach::Mark> &runningIn;
    };

    LineSideMarks(const LineMarks &marks, const Flow &lineFlow) : line(marks), flow(lineFlow) { }

    // How far the marks of a side reach from the centre with the air off the row's edge (mm):
    // between rows, and where the row's edge is the frame's.
    struct Reach
    {
        double between = 0.0;
        double framed = 0.0;
    };
    // Places the marks of the line opening with generated measure `first`; answers how far they
    // reach, and adds to `standing` where along the line each stands and how far out with a
    // mark's air. With `placed`, keeps there where each was set.
    Reach place(int first, PlacedMarks *placed, QList<Aligner::StaffReach::Standing> &standing);

    // Whether `stop`, standing at `at`, closes the line `start` opens at `from`: one of its kind
    // and number after it, or at its place and listed after it in the same measure.
    static bool closes(const Aligner::StaffReach::LineStop &stop, double at, const Direction &start, double from, bool sameMeasure);
    // Closes in `open` the lines measure reach `r` stops and opens those it starts and does not stop.
    static void openOrClose(const Aligner::StaffReach &r, int side, QHash<std::pair<int, int>, Aligner::StaffReach::Mark> &open);

private:
    // Where along the line (mm) the line (a hairpin, an octave shift or a bracket line) that
    // `start` opens at `from` in measure `i` stops: at the first stop of its kind and number
    // after it on the line, and the stop there; none where it runs on past the line's end.
    struct StopAt
    {
        double at;
        const Aligner::StaffReach::LineStop *stop;
        // The bar line before the stop's measure when the line runs into it, else below zero.
        double barBefore;
    };
    std::optional<StopAt> lineStop(int i, const Direction &start, double from) const;
    // A mark of the side, where it is set along before it is set across: its measure on the
    // line, where its note and offset set it and where it stands (mm along the line), how long
    // it runs, whether it is a line and its stop where that is on this line.
    struct AlongMark
    {
        int measure;
        Aligner::StaffReach::Mark mark;
        double drawnAt;
        double from;
        double length;
        bool runs;
        std::optional<StopAt> stop;
        // Whether a hairpin opens at a dynamic and whether it leads to one: it stands nearer
        // those along than marks stand off each other.
        bool opensBeside = false;
        bool leadsBeside = false;
        // A line opened on an earlier line, which runs on into this one from its start.
        bool runsIn = false;
    };
    // How deep a mark set along the line is drawn on it.
    static double depthOnLine(const AlongMark &along, double fontSize);
    // The lines that run on into this line from earlier ones, each where it starts there.
    void addRunningIn(QList<AlongMark> &along) const;
    // The marks of the side in the order they are placed, each where it stands along.
    QList<AlongMark> marksAlong() const;
    // Runs each hairpin of `along` as the build draws it beside the dynamics it opens at and
    // runs to.
    void trimHairpins(QList<AlongMark> &along) const;
    // Sets the dynamics of `along` listed after `hairpin`'s stop where it stops past its end,
    // where the notes give the hairpin no room to lead to them.
    void waitForHairpin(AlongMark &hairpin, QList<AlongMark> &along) const;
    // Where along the line (mm) `along`, set at `from` in its measure starting `start` along
    // the line, stands inside the page's frame, and a tempo mark inside its measure.
    double keptInside(const AlongMark &along, double start, double from) const;
    // Where along the line (mm) the build draws `along`, placed in its measure starting `start`
    // along the line, once the line is laid out.
    double finalFrom(const AlongMark &along, double start) const;
    // Where along the line (mm) the build draws `mark` of measure `i`, which starts `start` along
    // it, before the placement moves it.
    double drawnAlong(const Aligner::StaffReach::Mark &mark, int i, double start) const;
    // Adds to the outline what measure `i` of the line, starting `start` along it (mm), draws on
    // the side.
    void outlineMeasure(int i, double start);
    // Sets the rehearsal marks and navigation signs of the line's first row, after the other
    // marks, past everything each covers, recording each in `placed`: those of one measure one
    // after another along time.
    void placeEdgeMarks(int first, PlacedMarks *placed);
    // Where along (mm) a mark `length` long set at `from` stands past the spans `taken` it would
    // come nearer than a mark's air, later along time.
    static double laterPast(const QList<std::pair<double, double>> &taken, double from, double length);

    const LineMarks &line;
    const Flow flow;
    MarkPlacement placement;
};

#endif
