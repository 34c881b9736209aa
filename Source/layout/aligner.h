#ifndef ALIGNER_H
#define ALIGNER_H

#include "layout/staffbeam.h"
#include "model/scoretypes.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <limits>
#include <memory>
#include <optional>

class AlignItem;
class Direction;
class Measure;
class Score;
class Voice;

// Where a tick of the measure's time grid stands once laid out (from the measure's start, along
// time) and which line it draws.
struct TickMark
{
    double scaledLoc = 0.0;
    TickLevel level = TickSixteenth;
};

// Places the items of a measure's voices along the time axis, across all parts.
//
// Parts aligned in time are pushed so that items of one time stand at one place in every
// such part and on a lane of tick items, one per 64th note; the other parts keep their own
// spacing, stretched to the widest. The voice lists are referred to, not copied.
class Aligner : public QObject
{
    Q_OBJECT
public:
    explicit Aligner(Score *score, QObject *parent = nullptr);
    ~Aligner() override;

    // No more ticks than this: a 64-quarter measure. Longer durations come only from
    // broken files.
    static constexpr int maxTicks = 4096;

    void setUpTicks(int beats, int beatType, int divisions, int duration);
    double alignParts2(Measure *measure);
    double alignPartsByTime4(Measure *measure);
    void alignPartsMerge(Measure *measure);
    double getMaxWidth() const { return maxWidth; }
    void scaleWidth(double width);
    // Where the aligner places each of a voice's `items` along its measure, and the place each
    // moves with as the measure is stretched: one aligned in time at `start` plus its location
    // times `scale`, centred in the middle of `content`, after the previous where that one ends,
    // or with the previous; one set before the next ends where the item after it begins, each
    // taking its frame times `shrink`, and moves with the item it stands back from; those left
    // before the measure's end end at `start + content`.
    struct Place
    {
        double at;
        double movesWith;
    };
    static QList<Place> places(const QList<AlignItem *> &items, double start, double content, double scale, double shrink);

    void setStartPad(double pad) { startPad = pad; }
    double getStartPad() const { return startPad; }
    void setStartPadUsed(double pad) { startPadUsed = pad; }
    double getStartPadUsed() const { return startPadUsed; }
    void setEndPad(double pad) { endPad = pad; }
    double getEndPad() const { return endPad; }
    double getScale() const { return scale; }

    // Keeps each tick's place and level in `tickMarks` and frees the tick items: only the
    // layout moves them, the scene only reads where they ended up. A measure whose ticks were
    // not set up for this layout keeps the marks it has.
    void keepTickMarks();

    // Whether the items stand as merged with the present pads and then scaled to `width`: a
    // relayout that gives the measure the same keeps them so. `mergedWithPads` asks the same
    // of the merge alone.
    bool laidOutAs(double width) const { return mergedWithPads() && laid.scaled && laid.width == width; }
    bool mergedWithPads() const { return laid.merged && laid.startPad == startPad && laid.endPad == endPad; }
    // Whether the tick lane is set up for this layout.
    bool ticksSetUp() const { return ticksUp; }

    // The tick lane, in time order; its items live in `tickStore`, one block per measure, since
    // a long score makes and frees hundreds of thousands of them at every layout.
    QList<AlignItem *> tickItems;
    QList<TickMark> tickMarks;
    Score *score;
    // How far a part's glyphs and rhythm lines reach across from its centre in the measure on
    // the lyrics' side (mm), and what each of its staves reaches. Worked out once per filling:
    // the filling's glyphs give it, whatever the layout does to them.
    // How far one staff's glyphs reach from its own centre towards the first part's edge and
    // towards the last (mm), the room across the marks its notes stack on either side take
    // and how far out they reach at the least where the build sets them (mm), and how many
    // lyric lines they sing.
    struct StaffReach
    {
        double toFirst = 0.0;
        double toLast = 0.0;
        // How far the glyphs and lines reach as inked, the Tozan rhythm lines to their outermost
        // line: between rows nothing keeps clear of them but the next part's ink.
        double firstInk = 0.0;
        double lastInk = 0.0;
        double firstMarks = 0.0;
        double lastMarks = 0.0;
        double firstResting = 0.0;
        double lastResting = 0.0;
        // How far the slurs over its notes bow out on either side (mm): a mark set past a slur
        // stands off the slur, not off the notes.
        double firstSlurs = 0.0;
        double lastSlurs = 0.0;
        // Over a line, how far the marks of either side reach at the most (mm), as the line's
        // placement set them.
        double firstMarkReach = 0.0;
        double lastMarkReach = 0.0;
        // As far again where the row's edge is the frame's, which keeps its air from the marks'
        // letters too.
        double firstFramedReach = 0.0;
        double lastFramedReach = 0.0;
        // Over a line, what stands along it on either side, the beamed groups of its notes and
        // the marks and lyrics past them: where along the line (mm from its start), and how far
        // out from the centre with the air it keeps (mm). The next row keeps clear of a group
        // only where its marks or lyrics face it; elsewhere the group hangs into the air
        // between the rows.
        struct Standing
        {
            std::pair<double, double> along;
            double reach;
        };
        QList<Standing> firstBeams;
        QList<Standing> lastBeams;
        QList<Standing> firstFacing;
        QList<Standing> lastFacing;
        // On a line, how many times farther apart than at its natural length the measure sets
        // its notes.
        double spread = 1.0;
        // A word, dynamic, tempo mark or hairpin beside the notes, as the line's placement sets
        // it: its depth and where the build first sets it from the centre (mm), by its outer edge
        // where the side sets marks so, else by the edge facing the centre; how far out past its
        // box its letters stand, which it clears (mm); the mark itself, which the placement
        // records where it set it; where it is drawn along its measure at the natural length
        // (mm, from where the notes start), and the place it moves with where a line stretches
        // the measure; and whether its measure's bar lines cross where it stands across, so
        // that it keeps between them.
        struct Mark
        {
            double depth;
            double resting;
            double letters = 0.0;
            const Direction *direction = nullptr;
            std::pair<double, double> drawn {0.0, 0.0};
            double movesWith = 0.0;
            bool betweenBars = false;
            // How much further the run of dashes after words runs on at the most (mm): the
            // build draws it up to the closing bar line.
            double dashes = 0.0;
            // The line of dashes a file opens after the words at their note, which the build
            // draws on from the words on their level: the words are placed as long as it runs.
            const Direction *dashLine = nullptr;
            // For a mark set by its measure's end, where it starts from there (mm): it stands by
            // the end wherever the line sets it, however little the measure holds.
            std::optional<double> pastEnd;
            // For a mark set at a note, the note's item and where the mark starts from where the
            // note is drawn (mm).
            const AlignItem *note = nullptr;
            double pastNote = 0.0;
        };
        // What the notes draw, piece by piece: across from the centre (mm), and along the
        // measure at its natural length, with the places its start and its end move with where
        // a line stretches the measure (its note's, and for a rhythm line the next note's). What
        // runs along all the notes stands all along.
        struct Covered
        {
            double low = 0.0;
            double high = 0.0;
            double at = 0.0;
            std::pair<double, double> along {-std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
            double until = 0.0;
            // A glyph's outline carries air of its own: a mark grazing it covers nothing.
            bool grazes = false;
        };
        // A syllable of the staff's notes: where it starts and ends along the measure at its
        // natural length, where its note stands, which it moves with, and its verse, counted
        // from 1: the verses stand one after the other outward.
        struct Syllable
        {
            double from;
            double to;
            double note;
            int verse = 1;
        };
        // Where a line of the staff (a hairpin, an octave shift or a bracket line) stops: the
        // stop's kind and number, where its note stands along the measure at the natural length
        // (mm, from where the notes start), the place it moves with, and the voice that lists it
        // and where: a stop at its start's note closes it only if listed after it. The line ends
        // a little short of its stop (mm).
        struct LineStop
        {
            DirectionType type;
            int number;
            double along;
            double movesWith;
            double shortBy;
            const Voice *voice;
            int order;
        };
        QList<LineStop> lineStops;
        // The marks of either side in the order the build sets them, and the tempo marks of
        // other parts drawn over the staff, which the line's placement sets one by one.
        QList<Mark> firstInOrder;
        QList<Mark> lastInOrder;
        QList<Mark> tempo;
        // What the measure's notes draw, piece by piece, across from the centre (mm, smaller
        // coordinate first), and the syllables they sing.
        QList<Covered> spans;
        QList<Syllable> syllables;
        // The measure's beamed groups, each as one box among the spans.
        QList<Covered> beamed;
        // How far the staff's lines reach from the centre on either side (mm).
        double staffLines = 0.0;
        // The rehearsal marks and navigation signs over the line's first row, which stand at
        // the row's edge past everything else the measure draws there, in the order they are set.
        QList<Mark> edgeMarks;
        int lines = 0;
        // How far along (mm) the measure's notes stand from its opening bar line at the least,
        // and how much further on their glyphs, and what is set at them, are drawn.
        double startPad = 0.0;
        double noteShift = 0.0;
        double notesFrom() const { return startPad + noteShift; }
        // How far into the measure its opening and closing bar lines' strokes and repeat dots
        // reach, with the air a mark keeps off them (mm).
        double openingBar = 0.0;
        double closingBar = 0.0;
        // How far the Kinko bundles reach on either side with the room past their outermost
        // line that the row's edge keeps, as a line's room (mm): the marks stand past the lines.
        double firstLinesClear = 0.0;
        double lastLinesClear = 0.0;
    };
    struct PartReach
    {
        bool known = false;
        // The user scale of the measure it was measured at: the notes stand farther apart
        // along a measure drawn wider, beside marks as long as before.
        double scale = 0.0;
        double lyricSide = 0.0;
        QList<StaffReach> staves;
        // The room across (mm) the words, dynamics and tempo marks stacked at one note towards
        // the first part's edge take past the glyphs at the most.
        double firstTexts = 0.0;
        // The same towards the last part's edge.
        double lastTexts = 0.0;
        // Whether the part was measured as its line's first shown row, over which the
        // rehearsal marks, signs and tempo marks of the whole line stand.
        bool firstRow = false;
    };
    QList<PartReach> partReaches;
    // The beamed groups of each part's voices on one staff (by part and voice, `MaxVoices` to a
    // part) and the user scale they were fitted at: the row fitting works them out once per
    // layout of the measure.
    QHash<int, std::pair<double, BeamedStems>> beamedStems;
    QList<QList<AlignItem *> *> partAlignItemList;
    QList<QList<AlignItem *> *> timeAlignItemList;
    double startPad = 0.0;
    double startPadUsed = 0.0;
    double endPad = 0.0;
    double maxWidth = 0.0;
    double scale = 1.0;

private:
    // What the items were last merged and scaled with.
    struct Laid
    {
        bool merged = false;
        bool scaled = false;
        double startPad = 0.0;
        double endPad = 0.0;
        double width = 0.0;
    };
    Laid laid;
    bool ticksUp = false;
    std::unique_ptr<AlignItem[]> tickStore;
    double pads() const { return startPad + endPad; }
    // The voice lists in use of the output parts whose `alignInTime` is `inTime`.
    QList<QList<AlignItem *> *> collectLists(Measure *measure, bool inTime,
                                             QList<int> *partNumbers = nullptr) const;
    // Pushes the items aligned in time so that those of one time on the measure's clock
    // stand together.
    void alignSameTimes(const Measure &measure, const QList<int> &partNumbers);
    void stretchGaps(QList<AlignItem *> &items, double contentEnd);
    void placeList(QList<AlignItem *> &items, double shrink);
    void sizeGlyphs(QList<AlignItem *> &items, double width, double shrink);
};

#endif
