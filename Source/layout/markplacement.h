#ifndef MARKPLACEMENT_H
#define MARKPLACEMENT_H

#include <QList>

#include <utility>

// Places the marks of one side of one staff along a line once, against an outline of what the
// line draws there: each mark is set where the style sets it and moved outward from the staff's
// centre past everything it covers (the notes' glyphs, stems, beams, lines and lyrics, and the
// marks placed before it), and becomes part of the outline for those after it. The row is as
// deep on that side as the farthest mark placed. Along is the line's time axis from where its
// first measure starts (mm), across the distance from the staff's centre outward (mm).
class MarkPlacement
{
public:
    // Something a mark stands clear of: where it lies along and outward, the air a mark keeps
    // off it all round, and how deep a graze of it is no cover (a glyph's outline carries air of
    // its own).
    struct Box
    {
        double from;
        double to;
        double low;
        double high;
        double air;
        double graze = 0.0;
        // A mark placed before, which a hairpin may stand beside along.
        bool placed = false;
    };
    // A mark to place: where it is drawn along, how deep it is, where the style first sets its
    // box's edge facing the centre, and how far past its box its letters stand outward: they are
    // what it clears.
    // A hairpin that opens at a dynamic or leads to one keeps only nearer its ends than other
    // marks do: `inset` at either end (mm) it clears the marks placed before it over less.
    struct Mark
    {
        double from;
        double to;
        double depth;
        double resting;
        double letters = 0.0;
        std::pair<double, double> inset = {0.0, 0.0};
    };

    void add(const Box &box) { boxes.append(box); }
    // Places `mark` and adds it to the outline; answers where the edge of its letters facing the
    // centre stands.
    double place(const Mark &mark);
    // How far the marks placed reach outward at the most with the air their boxes keep off the
    // row's edge (mm); 0 where none was placed.
    double reach() const { return farthest; }
    // How far they reach where the row's edge is the frame's: there their letters keep that
    // air too (mm); 0 where none was placed.
    double framedReach() const;

private:
    bool alongside(const Box &box, const Mark &mark) const;
    QList<Box> boxes;
    double farthest = 0.0;
    double inked = 0.0;
};

#endif
