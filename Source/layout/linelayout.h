#ifndef LINELAYOUT_H
#define LINELAYOUT_H

#include "layout/aligner.h"
#include "layout/linesidemarks.h"
#include "layout/markrules.h"
#include "layout/measureoutline.h"

#include <QHash>
#include <QList>
#include <QPointF>

#include <functional>
#include <optional>
#include <utility>

class Measure;
class Page;
class Score;

// One run of the line and page layout over the generated measures: which measures join into
// rest runs, where lines and pages break, how long each measure is along its line, and where
// each line and part lies across its page. It reads the document through the score and writes
// what layout produces: the generated list, the measures' run counts, breaks, pads, frames and
// part places, the line widths and the page list.
class LineLayout
{
    // The outline reads the measures' lengths and pads as the layout sets them.
    friend class MeasureOutline;

public:
    // How measures share their line: by content fitted to the line, all alike, or by content
    // on fixed lines.
    enum SizeMode { SizeAutomatic, SizeEqual, SizeFree };

    LineLayout(const Score &owner, QList<Measure *> &generated, QList<double> &lineWidths);

    // Gives every measure the count of measures joined with it into one rest: the file's
    // counts, or the runs of resting measures when `searchRuns`.
    void setMultiMeasureRests(bool searchRuns);
    // Builds the generated list; true when measures were joined into runs.
    bool setMeasuresGen();
    void clearBreaks();
    bool lineBreaksAuto();
    bool lineBreaksFix();
    bool pageBreaks();
    // Breaks, sizes and page fitting in the current writing direction.
    bool layOutMeasures();
    void setMeasureTotalStartPad(Measure *measure);
    bool fitAllPages();
    // Fits the page of generated measures start..stop in the current writing direction.
    QPointF fitPage(int start, int stop, QPointF previous);
    // Whether some line was wider than its page across and was scaled down to fit it.
    bool squeezedLines() const { return squeezed; }
    // The point of the current page about which a line drawn smaller shrinks: the page area's
    // start along the time axis, at its first part's edge (mm).
    static QPointF scaleOrigin(const Page &page);
    // Lays out again over the align items the last layout left: a measure that keeps its pads
    // and its length keeps its items as they are; any other is laid out again from its filling.
    // Only with lines of fixed measure counts, which prepare each measure once.
    void keepLaidMeasures() { keepLaid = true; }

    // Whether generated measure `genIndex` begins a line: the first one, or the one after a
    // generated measure that ends a line.
    static bool beginsLine(const QList<Measure *> &generated, int genIndex);
    // How far the longest part abbreviation, set before a line, reaches past the page's margin
    // and the gap it keeps from the paper's edge (mm): the room the line start moves in by.
    static double abbreviationsBeyondMargin(const Score &score);
    // A length that must be finite and not negative; 0 otherwise.
    static double finiteNonNegative(double value);
    // The room a key signature keeps along a staff's start, in note-font sizes; the unset key
    // counts as no accidentals. The staff's drawing of the key keeps the same.
    static double keyRoom(int fifths);

private:
    // The start and end pads of a measure that opens a line or stands inside one.
    void setMeasurePads(Measure *measure, bool opensLine);
    // The length inside a line of a measure that the kept layout merged as a line's opener,
    // known without merging it again: its items count from the start pad, so only the pad
    // differs. Negative for any other measure, which is merged to learn its length.
    double keptOpenerLength(Measure *measure);
    // Every output part rests: its first voice slot begins with a whole-measure rest or is
    // empty; a part that repeats the previous measure does not rest.
    bool measureRests(const Measure *measure) const;
    // Gives the run's first measure what its later measures carry that must still be drawn.
    void joinRun(int firstIndex, int length);
    // The measure's length before its line is fitted (time-proportional or natural width).
    double automaticLength(const Measure *measure) const;
    // The page area's extent along the time axis, the same on every page.
    double lineLength() const;
    // The room before the line that opens at generated measure `first`: the title's on the
    // first line, and that of the abbreviations or the line's measure number reaching into the
    // margin.
    double lineStartPad(int first) const;
    // The room that the part abbreviations before the line opening at `first` need beyond the
    // page margin.
    double abbreviationRoom(int first) const;
    // The room that the number of the line's first measure needs beyond the page margin.
    double measureNumberRoom(int first) const;
    // Pads and natural width of a measure, before it is judged or sized.
    void prepareMeasure(Measure *measure);
    // The same for a measure this layout prepared or kept for another place: merged again from
    // its filling, as a first merge would, so that a full build and a relayout agree.
    void prepareMeasureAgain(Measure *measure);
    // Sets the measure's items back to their filling and its ticks up, and merges its parts.
    void mergeFromFilling(Measure *measure);
    // Records the width of the line from the current line start to `end` and its shown parts.
    void closeLine(int end, bool endsLine);
    // How the page sizes its measures: the line breaking and the row fitting measure each
    // measure as it will be drawn.
    static SizeMode sizeModeOf(const Page &page);
    bool sizeMeasures();
    double barStartPad(const Measure *measure) const;
    double barEndPad(const Measure *measure) const;
    double naturalLength(const Measure *measure) const;
    // The length a measure's items take along the line at its own scale.
    double contentLength(const Measure *measure) const;
    // The length along (mm) between a measure's pads at its natural length, which a line spreads.
    double notesLength(const Measure *measure) const;
    // How many times farther apart than at its natural length a measure drawn `length` long
    // (mm) sets its notes: the aligner spreads what lies between the measure's pads, and the
    // pads keep their length.
    double notesSpread(const Measure *measure, double length) const;
    // How long along time each measure of the line first..last is drawn where the measures
    // fill `room` (mm): stretched or shrunk to it, in equal shares or by their natural lengths.
    QList<double> lineLengths(int first, int last, double room) const;
    double lineFactor(int first, int end, double natural, double room) const;
    // The factor by which the line that begins at generated measure `first` is drawn smaller:
    // below 1 only where its rows, tight as what they hold allows, are deeper than its page.
    double lineScaleOf(int first) const;
    // Sizes the measures of the current line up to `end` and places their frames along it: a
    // line drawn smaller by `scale` is laid out as long as the page then holds.
    void placeLine(int end, double pad, double scale);
    // Generated measure `genIndex` is the last of its line.
    bool endsLineOnPage(int genIndex) const;
    // The extent across the time axis of the line that holds the measure.
    double lineWidthOf(const Measure *measure) const;
    // A part's extent across on a line, and how much further out than the style's offset its
    // lyrics begin there (mm).
    struct Row
    {
        double width;
        double lyricShift;
        // Where each staff's centre stands, from the row's edge towards the first part (mm);
        // empty where each stands in the middle of its share.
        QList<double> centres;
        // How far its bar lines reach from its centre towards the first part's edge and towards
        // the last, short of the texts stacked past its notes (mm); negative where they run to
        // the row's edge.
        double barReachFirst = -1.0;
        double barReachLast = -1.0;
        // Whether its staves' bar lines stop at each staff.
        bool barsByStaff = false;
    };
    // The rows of the line that begins at generated measure `first`, fitted into `room` across:
    // the parts at their widths, or, on a line deeper than its page (`fitted`), rows that gave
    // up their air for it, and the scale that draws them smaller where that was not enough.
    struct LineFit
    {
        QList<Row> rows;
        double extent = 0.0;
        double scale = 1.0;
        bool fitted = false;
    };
    LineFit fitLine(int first, double room) const;
    // A part's row as tight as what its staves reach allows, with `rowGap` note-font sizes
    // between rows; its full row `full`, staves in the middle of their shares, where that is not
    // wider.
    Row tightRow(int p, int first, int last, const Row &full) const;
    // The rows of every part on the line of generated measures first..last at their set
    // widths, those of parts not shown there empty: each staff keeps the room the style gives
    // it on either side of its centre, and more only where what it and its neighbour draw
    // between them needs it.
    QList<Row> lineRows(int first, int last) const;
    static constexpr double rowGap = 0.4;
    // The share of a lyric line past the last line that keeps its descenders off the row's edge.
    static constexpr double lyricsEdgeShare = 0.25;
    // How far a staff reaches at the least from its centre, in note-font sizes: its lines
    // (half a size) and its clef beyond them.
    static constexpr double staffSide = 0.85;
    // Where each shown part lies across the measure's frame, its parts as wide as `rows` scaled
    // by `scale`, and where their lyrics begin.
    void placeParts(Measure *measure, const QList<Row> &rows, double scale);
    // Where the Kinko bundles carried into each measure of the line from the measure before
    // lie across from the centre, the least and the greatest offset: each goes on from the
    // measure's start; `cleared`, to where one line more would stand.
    std::pair<double, double> carriedKinkoSpan(int p, int first, int last, bool cleared) const;
    // How far from their staff's centre the part's first lyric line starts on the line, and how
    // far `lines` lyric lines reach, their syllables set `scale` times their size.
    double lyricsStart(int p, int first, int last) const;
    double lyricsReach(int p, int first, int last, int lines, double scale) const;
    // How far apart (mm) the part's lyric lines follow each other.
    double lyricLineHeight(int p) const;
    // How far a staff holding `line` reaches from its centre on its line, towards the first
    // part's edge and towards the last, lyrics and marks included (mm).
    static std::pair<double, double> reachOf(const Aligner::StaffReach &line);
    // How far the marks of `line` on `side` (1 towards the first part's edge) reach with the air
    // off the row's edge, where that edge is the frame's (`framed`) or another row's (mm).
    static double marksReach(const Aligner::StaffReach &line, int side, bool framed);
    // How far (mm) the marks a staff holding `line` sets past its notes towards the first part's
    // edge and towards the last stand off them, its note font `fs` mm: a neighbour keeps as much
    // room from them.
    static std::pair<double, double> markGaps(const Aligner::StaffReach &line, double fs);
    using PlacedMarks = LineSideMarks::PlacedMarks;
    using PlacedMark = LineSideMarks::PlacedMark;
    using LyricSpan = LineSideMarks::LyricSpan;
    // What staff `s` of the part holds on the line of generated measures first..last: how far
    // its glyphs, lines and lyrics reach from its centre on either side, and the marks it
    // stacks past them there. With `placed`, keeps there where each mark of the line was set.
    Aligner::StaffReach lineStaffReach(int p, int s, int first, int last, PlacedMarks *placed = nullptr) const;
    // The lines (hairpins, octave shifts, bracket lines) on side `side` of staff `s` of part `p`
    // that open before generated measure `first` and run on into it.
    const QList<Aligner::StaffReach::Mark> &openLinesAt(int p, int s, int side, int first) const;
    // Adds to `line` where along it each beamed group of a measure reach `r` stands and how far
    // out on either side, the measure starting `start` along the line and drawn `length` long
    // (mm).
    void addBeamsAlong(const Aligner::StaffReach &r, double start, double length, Aligner::StaffReach &line) const;
    // Records in each measure of the line opening with generated measure `first` where the
    // line's placement set its marks, which the build draws there.
    void recordPlacedMarks(int first) const;
    // Whether the part's row is drawn on the line opening with generated measure `first`.
    bool shownOnLine(int p, int first) const;
    // How long along time (mm) each measure of the line of generated measures first..last is
    // drawn: as the line is placed, at full size.
    QList<double> drawnLengths(int first, int last) const;
    // The part of the line's first row (`side` 1) or its last (-1) where it stands in
    // traditional notation, or -1: its bar lines stop short of the texts the row stacks towards
    // the line's edge on that side.
    int bandedRow(int first, int side) const;
    // How far the bar lines of the part's row reach from its centre towards the first part's
    // edge (`side` 1) or the last (-1) on the line of generated measures first..last: up to its
    // notes where it is the line's banded row on that side and stacks texts past them there;
    // negative where they run to the row's edge.
    double barReach(int p, int first, int last, int side) const;
    // Whether the part's row holds, on the line of generated measures first..last as laid
    // along, words that `stand` picks longer than the room between their measure's bar lines,
    // where no place keeps a bar line out of them.
    bool wordsPastMeasure(int p, int first, int last, const std::function<bool(const Direction &)> &stand) const;
    // Stops the bar lines of every row of the line that begins at generated measure `first`,
    // as laid along, short of the words longer than their measure it holds: a traditional
    // row's short of its texts on their side, as the banded rows' stop short of theirs; a part
    // drawn on staves at each staff, where the words stand between its staves.
    void stopBarsShortOfLongWords(int first, QList<Row> &rows) const;
    // The room across (mm) the words, dynamics and tempo marks the part stacks at one note
    // towards the first part's edge (`side` 1) or the last (-1) take on the line at the most.
    double lineTexts(int p, int first, int last, int side) const;
    // The staves a part's row holds: its staves in staff notation, one centre otherwise.
    int staffCount(int p) const;
    // How much further out than the style's offset the part's lyrics begin on the line of
    // generated measures first..last (mm): in the traditional styles, past the glyphs and Tozan
    // rhythm lines that stand on the lyrics' side of the notes, so that none crosses the text.
    double lyricShift(int p, int first, int last) const;
    double lineLyricShift(int p, int first, int last) const;
    // A line's rows and a part's lyric shift are asked for while lines are closed and again
    // while pages are fitted, and the lengths of a line's measures and the room along it by
    // every staff of every part: each is worked out once per line, and per part.
    static quint64 lineKey(int p, int first, int last);
    mutable QHash<quint64, QList<Row>> rowsOfLines;
    mutable QHash<quint64, double> lyricShifts;
    mutable QHash<quint64, QList<double>> lengthsOfLines;
    mutable QHash<int, double> roomsOfLines;
    // For each part, staff and side, the lines open at the start of each generated measure
    // walked so far, and those open after the last.
    struct OpenLines
    {
        QList<QList<Aligner::StaffReach::Mark>> at;
        QHash<std::pair<int, int>, Aligner::StaffReach::Mark> open;
    };
    mutable QHash<quint64, OpenLines> openLines;
    // How long along time (mm) the frame leaves the measures of a line opening with generated
    // measure `first`, past what stands before them.
    double lineRoom(int first) const;

    const Score &score;
    // Layout fills the page list as lines are placed.
    Page &page;
    QList<Measure *> &measuresGen;
    QList<double> &lineSizes;
    const SizeMode mode;
    const MeasureOutline outline;
    // The generated index of the first measure of the line being laid out.
    int lineStart = 0;
    bool squeezed = false;
    bool keepLaid = false;
};

#endif
