#ifndef MEASUREOUTLINE_H
#define MEASUREOUTLINE_H

#include "layout/aligner.h"
#include "layout/markrules.h"

#include <QList>

#include <utility>

class Flow;
class LineLayout;
class LyricRoom;
class Measure;
class Page;
class Part;
class Score;
class Style;
class Voice;
struct BeamedStems;

// What each part draws across in one generated measure, on either side of each of its staves,
// at the measure's natural length: its notes' glyphs, stems, beams, slurs, ties, articulations,
// rhythm lines and lyrics, and the marks it stacks past them. The line's placement reads it to
// set each mark once, past what the line draws, and the row fitting to know how deep each row
// is. Worked out once per layout of a measure and kept with its aligner.
class MeasureOutline
{
public:
    MeasureOutline(const LineLayout &layout, const Score &score, const Page &page, const QList<Measure *> &measuresGen);

    // What part `p` draws in generated measure `i`, a Kinko bundle carried into it left out.
    const Aligner::PartReach &measureReach(int p, int i) const;
    // The beamed groups of part `p`'s voices on staff `s` of generated measure `i`, each as one
    // box, fitted to their notes set `spread` times as far apart as at the natural length.
    QList<Aligner::StaffReach::Covered> spreadBeams(int p, int i, int s, double spread) const;

    // The measure's user scale: 1 where it is not a finite positive number.
    static double userScale(const Measure *measure);
    // How far along the glyphs of `part` stand past their items' places in `measure` (mm), by
    // the style's note offset: they shrink with a crowded measure but never grow with a roomy
    // one. What is set at a note (its marks, slurs and beams) is set from where it is drawn.
    static double noteShift(const Measure &measure, const Part &part, const Style &style);
    // How far a span across reaches from the centre towards the first part's edge and towards
    // the last, the lyrics' side.
    static std::pair<double, double> spanSides(const std::pair<double, double> &span, const Flow &flow);
    // Where the Kinko lines of a voice lie across from the part's centre (mm), the least and the
    // greatest offset: its bundles run on the far side of its block, as many lines as its notes
    // take (or the bundle `carried` over from the measure before), as far as their outermost
    // line's pen. `Cleared`, they reach to where one line more would stand, as the Bunka lines
    // do, so that the lyrics and the row's edge keep from the outermost line the room the lines
    // keep from each other.
    static std::pair<double, double> kinkoLineSpan(const Measure &measure, int p, int v, const Voice &voice, int carried,
                                                   bool cleared);

private:
    // What the notes of the part in generated measure `i` that stand in `window` along it (mm)
    // draw across, on each staff: how far their glyphs, lines and octave marks reach towards
    // the first part's edge and towards the last, their stems towards the first, their
    // articulations on either side; and how far they reach on the lyrics' side. The Tozan
    // rhythm lines reach a line's room past their outermost line, as the lyrics, the marks and
    // the frame keep clear of them; `ink` counts them to that line.
    struct NotesDrawn
    {
        QList<std::pair<double, double>> sides;
        QList<std::pair<double, double>> ink;
        QList<double> stems;
        // How far the beamed groups of each staff reach towards either edge: the marks stand
        // past them, and the next row where its marks face them.
        QList<std::pair<double, double>> beams;
        QList<std::pair<double, double>> notations;
        double lyricSide = 0.0;
        // Each staff's glyphs and lines one by one, as a stack keeps them, but across from the
        // part's centre (mm, smaller coordinate first) rather than outward on a side.
        using Piece = Aligner::StaffReach::Covered;
        QList<QList<Piece>> spans;
        // Each staff's beamed groups, each as one box.
        QList<QList<Piece>> beamed;

        // How far the marks of staff `s` stand past them at the least on either side, `staffLines`
        // from its centre at the least.
        std::pair<double, double> underMarks(int s, double staffLines) const;
    };
    NotesDrawn notesDrawn(int p, int i, const std::pair<double, double> &window) const;
    // The beamed groups of voice `v` of part `p` in generated measure `i`, fitted as the build
    // fits them at the measure's natural length; worked out once per layout of the measure,
    // since every stack of marks reads them.
    const BeamedStems &beamedStems(int p, int i, int v) const;
    // Where the staves of part `p` stand across from its first staff's centre at the least (mm):
    // as far apart as the style spaces them, or as the notes of `staves` reach towards each
    // other with the air between rows, as a line sets them where no mark stands between.
    QList<double> leastStaffCentres(int p, const QList<Aligner::StaffReach> &staves) const;
    // The syllables drawn by staff `s`'s notes in measure `i`, where each stands along the
    // measure at its natural length (mm); `syllables` measures part `p`'s.
    QList<Aligner::StaffReach::Syllable> syllablesOf(int p, int i, int s, const LyricRoom &syllables) const;
    // Where generated measure `i`'s notes start along it at its natural length (mm).
    double notesStart(int i) const;
    // How far along from where generated measure `i`'s notes start those of measure `j` start,
    // the measures between laid end to end at their natural lengths (mm).
    double notesApart(int i, int j) const;
    // The room across (mm) a stack of marks `room` deep takes with the tempo marks of other
    // parts `tempo` stacked on it.
    static double withTempoMarks(double room, const MarkRules::Stack &tempo);
    // The same with a mark `depth` deep (mm) set past the stack at the row's edge, where the
    // build sets a rehearsal mark; the bar lines of a banded row stop short of it.
    static double withEdgeMark(double room, double depth);

    // The measures' lengths and pads, as the line layout sets them.
    const LineLayout &layout;
    const Score &score;
    const Page &page;
    const QList<Measure *> &measuresGen;
};

#endif
