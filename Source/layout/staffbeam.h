#ifndef STAFFBEAM_H
#define STAFFBEAM_H

#include <QHash>
#include <QList>
#include <QPointF>
#include <QSizeF>

#include <functional>
#include <optional>
#include <utility>

class Measure;
class Note;
class Score;

// Stroke count of a tremolo mark: the glyphs go to four strokes; more strokes draw four,
// none draw nothing.
inline int tremoloStrokes(int marks)
{
    return marks <= 0 ? 0 : (marks > 4 ? 4 : marks);
}

// How far each beamed stem reaches from its staff's centre on the side it turns to (mm), by
// every note of its chord.
using StemTips = QHash<const Note *, double>;

// A voice's beamed groups on one staff as the build draws them: each group's first and last
// notes and the side its stems turn to, and the tips of their stems.
struct BeamedStems
{
    struct Group
    {
        int first;
        int last;
        bool up;
    };
    QList<Group> groups;
    StemTips tips;
};

// How a beamed group of staff notation stands: the heads it is fitted to, where its stems
// stand along, and on one staff the outer edge of its beam, a line fitted to the heads and
// moved out until the head nearest it keeps the stems' reserve and the room of the beam's
// levels. The rule by which the build draws the beam and its stems and the row fitting keeps
// their room. Along and across are page millimetres on the flow's axes.
class StaffBeam
{
public:
    // A level's thickness, the gap between levels (note-font sizes) and the stems' reserve
    // past the heads (eighths of a note-font size).
    struct Sizes
    {
        double thickness;
        double gap;
        double reserve;
    };
    // Where the frame of note `i`'s head stands (along, across): where the layout placed it for
    // the build, where it places it at the natural length for the row fitting.
    using Frame = std::function<QPointF(int i)>;
    // The line fitted to a group's heads, each chord by its head nearest the beam: where they
    // stand, their centre and the line's slope through it, and the group's shortest value.
    struct Fit
    {
        QList<QPointF> points;
        QPointF centre;
        double tilt = 0.0;
        int typeMax = 0;
    };
    // The outer edge of a one-staff group's beam: across at a place along.
    struct Edge
    {
        double tilt = 0.0;
        QPointF centre;
        double shift = 0.0;
        double at(double along) const { return tilt * (along - centre.x()) + centre.y() + shift; }
    };

    // The groups of a voice's notes, walked one base note at a time as the build draws them: a
    // note that begins a beam opens a group, one that ends it closes the group; grace notes
    // group apart from the others.
    class Walk
    {
    public:
        // The group (first and last note) that note `n` closes, if any.
        std::optional<std::pair<int, int>> step(const Note &note, int n);

    private:
        int start = -1;
        int graceStart = -1;
    };

    // Whether the build walks past note `n` of a voice: a note without a glyph of its own in
    // this build has nothing to beam.
    static bool walksPast(const Measure &measure, int part, int voice, int n);

    // The group of notes `begin`..`end` of a voice; `head` is the size of its first head
    // (along, across) and `upSign` the across sign of higher pitches on the page.
    StaffBeam(const Score &score, Measure *measure, int part, int voice, int begin, int end, Frame frame,
              const QSizeF &head, double upSign);

    static Sizes sizes(bool grace);

    // Whether note `i` hangs a stem on the beam: no rest, a grace note only in a grace group,
    // one the layout gave an item.
    bool counted(int i) const;
    // The next index of a walk over base notes only; the last note of the chord at `i`.
    int nextChord(int i) const;
    int topOf(int i) const;
    bool up(int i) const;
    // Across direction from the heads toward the beam.
    double stemSide(bool stemUp) const { return stemUp ? upSign : -upSign; }
    // Where the frame of note `i`'s head stands (along, across).
    QPointF headFrame(int i) const { return frame(i); }
    // Where along the stem of the chord at base index `base` stands, from note `i`'s head.
    double anchor(int i, int base, bool stemUp) const;
    // Where along the stem of the chord at `i` is drawn: its anchor, moved as its notes are.
    double stemAlong(int i, bool stemUp) const { return anchor(i, i, stemUp) + noteShift(i); }
    // The fit of the group's heads, each chord's stem turned as `stemUp` gives (by its base
    // note); none for a group without a note to hang a stem on.
    std::optional<Fit> fit(const std::function<bool(int)> &stemUp) const;
    // The edge of a group on one staff, its stems turned as its first note's: the room past the
    // nearest head grows with the group's shortest value and its most tremolo strokes. None
    // for a group without stem direction or without a note to hang a stem on.
    std::optional<Edge> edge() const;

    const QList<Note *> &notes;
    const int begin;
    const int end;
    const bool grace;
    const Sizes size;
    const double fs;
    const double headAlong;
    const double headAcross;
    const double upSign;

private:
    // A head's place on the staff, kept near the staff for the fit.
    double staffPosition(int i, bool stemUp) const;
    double noteShift(int i) const;
    // The slope among eleven candidates whose line through `centre` fits `points` best.
    double bestTilt(const QList<QPointF> &points, const QPointF &centre) const;

    const Score &score;
    Measure *measure;
    const int part;
    const int voice;
    const Frame frame;
};

#endif
