#ifndef MARKRULES_H
#define MARKRULES_H

#include "model/scoretypes.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

#include <utility>

class Direction;
class Flow;
class Measure;
class Notation;
class Note;
class Page;
class Part;
class QFont;
class QPointF;
class QSizeF;
class QSvgRenderer;
class Score;
class Style;
class Voice;
struct SymbolRef;

// How the scene build sets words, dynamics, tempo marks and octave marks beside the notes: the
// row fitting makes room by the same rules, so that a mark never stands where no room was made.
namespace MarkRules {

// The air a mark keeps, millimetres: from a note glyph, an octave mark, a stem or a rhythm
// line; from another text or mark; from its part's lyrics.
constexpr double glyphAir = 0.25;
constexpr double markAir = 0.6;
constexpr double lyricAir = 0.4;
// The air the outermost mark keeps from a line the page draws past it: the frame's line, or
// the line bounding its line of measures at its row's edge (mm).
constexpr double edgeAir = 0.5;

// The side of its staff on which a mark stands: towards the first part's edge (1: words,
// bracket and dash lines, octave lines that raise their notes' reading, tempo marks) or towards
// the last (-1: dynamics, hairpins, octave lines that lower it), each but a tempo mark on the
// side its file names where it names one; 0 for a mark that stands on the notes' line or is
// not kept clear of them.
int side(const Direction &direction);

// A hairpin's lines open to this many note-font sizes on either side of its middle at the most,
// drawn with a pen this many sizes wide.
constexpr double wedgeOpening = 0.14;
constexpr double wedgePen = 0.03;

// The air a hairpin or bracket line keeps from the notes it is moved past (mm).
constexpr double lineAir = 0.4;
// A line's stop ends this many note-font sizes before the place it refers to.
constexpr double stopShort = 0.3;

// How many lines of a kind a part may hold open at once, numbered from 0: hairpins, octave
// shifts, and bracket lines with the dashes numbered after them. One numbered past them is not
// drawn.
constexpr int wedgeSlots = 5;
constexpr int octaveSlots = 5;
constexpr int bracketSlots = 10;

// The stop that closes a line opened by a direction of `type` (a hairpin, an octave shift or a
// bracket line), and the slots its kind numbers lines in; none and 0 for any other direction.
DirectionType lineStop(DirectionType type);
int lineSlots(DirectionType type);

// Where a hairpin `length` long runs along from its start, in a part of note-font size `F` (all
// in one unit), beside the dynamics drawn where it stands across, given as spans along from its
// start: it starts after a dynamic of `atStart` it opens at (one that starts no later than a
// note into it and ends past its start), a note long at least, and ends short of the first
// dynamic of `ahead` that starts later than that and before its end. A hairpin left shorter
// than half a note keeps its whole length: it would read as no hairpin.
struct HairpinSpan
{
    double head = 0.0;
    double tail = 0.0;
    bool trimmed = false;
    // A dynamic stands where it starts, and one where it ends.
    bool opened = false;
    bool led = false;
};
HairpinSpan hairpinSpan(double length, const QList<std::pair<double, double>> &atStart,
                        const QList<std::pair<double, double>> &ahead, double F);
// How far a hairpin's piece opens at its start and end, in halves of a full opening: one that
// runs on restarts each line 0.2 narrower (crescendo) or wider (diminuendo) than it left off.
// `count` is the piece's number from 1, `last` whether the hairpin ends on it.
std::pair<double, double> wedgeSpread(bool crescendo, int count, bool last);

// Whether a hairpin that runs into a mark of this kind on its side is moved past it: words and
// tempo marks; dynamics stand beside it along the line.
bool hairpinStandsPast(DirectionType type);

// Words, dynamics and tempo marks are kept clear of the notes and stacked outward past them.
bool stacksAtNote(DirectionType type);

// The lines of octave shifts, brackets and dashes are drawn `linePen` thick, in sizes of their
// part's note font, with a clear spacer reaching `lineSpacer` (scene units) to one side, so
// that a grip on them has some depth. An octave line's dashes start after its 8, which stands
// `octaveLift` off the line away from the staff; the hook at its end is `octaveHook` long,
// towards the staff. A bracket's hooks are `bracketHook` long, up or down as its ends say.
constexpr double linePen = 0.05;
constexpr double lineSpacer = 5.0;
constexpr double octaveLift = 0.15;
constexpr double octaveLead = 0.25;
constexpr double octaveHook = 0.5;
constexpr double bracketHook = 0.5;
inline const char *octaveGlyph = "8_Italic";
// The sign across (in scene coordinates) of the way an octave line's hook reaches from its
// line: towards the staff, on whichever side of it the line stands.
double octaveHookSign(const Direction &direction, const Flow &flow);

// How a bracket is drawn: as a wavy or zigzag path where its text ends in "~" or "^" (the
// reader's mark of those lines), else as a line with hooks.
enum class BracketShape { Line, Wave, Zigzag };
BracketShape bracketShape(const Direction &direction);

// How deep across (mm) a bracket line inks in `size` (mm, its part's note font as the user
// scaled the line): its line and the hooks its two ends give it.
double bracketDepth(LineEndType from, LineEndType to, double size);

// The first of the spanner slots a bracket line numbered by the reader takes for dashes: those
// from here on are dashes, always drawn dashed.
constexpr int dashesSlot = 5;

// Whether the mark at `index` of `directions` is dashes that run on from the words before it,
// at the same note, in the direction that opens both: they are drawn on the words' level.
bool dashesAfterWords(const QList<Direction *> &directions, int index);

// Where a direction of part `p` borrowed into the joined rest that starts at measure `first` of
// the score lives: the measure, the voice slot and its index among the voice's directions there
// (-1 each where no later measure of the run holds it), and how far through the run it stands
// (0 at its start, 1 at its end) by its time, where both the line's placement and the drawing
// set it along the rest's notes.
struct BorrowedHome
{
    int measure = -1;
    int voice = -1;
    int index = -1;
    double share = 0.0;
};
BorrowedHome borrowedHome(const Score &score, int first, int p, const Direction &direction);

// How a slur bows: its curve rises to this share of its height at its control points, and its
// crescent's return curve to as many scene units again past them. A slur bows its full height
// (scene units) once long enough: a staff's higher than a traditional row's. A traditional slur
// bows towards the first part's edge in horizontal writing and towards the last down the page.
constexpr double slurBowShare = 0.4;
constexpr double slurCrescent = 1.5;
constexpr double staffSlurHeight = 55.0;
constexpr double traditionalSlurHeight = 30.0;
bool traditionalSlurAbove(const Flow &flow);

// How far (mm) past where its ends stand a slur reaches at the most on the side it bows to, to
// its control points, which its curve keeps within.
double slurReach(bool staff, double pixelsPerMm);
// How far across (note-font sizes) a traditional slur stands from its start note's place: the
// whole slur stands there, set off by the style's offset (half of it at a grace note).
double traditionalSlurOffset(const Style &style, bool grace);
// The note of a chord a traditional slur stands by across: the chord's top note in horizontal
// writing, where it bows over the notes, its first note (`first`) in vertical writing.
Note *traditionalSlurNote(const Voice &voice, Note *first, const Flow &flow);

// A notation drawn as a glyph beside its note (an articulation, ornament, fermata or technical
// mark), which the marks beside the notes keep clear of; not a slur, wavy line or tremolo.
bool standsAtNote(const Notation &notation);

// A notation's glyph in the common font for a note of a part in `style`, or an empty name for
// one drawn otherwise or not at all.
QString notationGlyph(const Notation &notation, const Note &note, int style, const Flow &flow);

// How deep across a mark's line of text in `font` is drawn, in the font's units: a font height,
// from the line's ascent to its descent.
double textLineDepth(const QFont &font);

// How long along a line of text `line` in `font` is drawn, in the font's units: its box's
// width, whole units, as a text item sizes it and the build clears it of what it covers.
double textLineLength(const QFont &font, const QString &line);

// How far a text item's letters are drawn past its box's top, in the font's units: a descent,
// towards the last part's side in either writing direction (down, or to the left down the page).
double letterDrop(const QFont &font);

// How far (mm) the letters of unmoved words stand from where their offset sets them, by the
// edge the row fitting reads, towards the last part's side; 0 for another mark.
double wordsDrop(const Direction &direction, const Style &style, const Page &page);
// How far (mm) of that their box stands so, turned down the page; 0 along a row.
double wordsTurn(const Direction &direction, const Style &style, const Page &page);

// The bold text font, `ratio` times 14 points, that rehearsal marks and other part texts are set in.
QFont partTextFont(const Style &style, double ratio);

// The font words are set in: the one the file gives them, or the style's text font.
QFont wordsFont(const Direction &direction, const Style &style);

// The glyph a dynamic of a part in `notation` is drawn by, and its size in the part's glyph
// sizes: beside a staff the staff's own dynamics glyphs, a little smaller.
QString dynamicsGlyph(const Direction &direction, NotationStyle notation, const Flow &flow);
double dynamicsSize(const Style &style, NotationStyle notation);

// Whether a tempo, rehearsal or navigation mark repeats one drawn before it over the same
// line: a copy of the same kind and text at the same time in an earlier part (or earlier in
// its part), as files made for part extraction give every part; or words repeat a copy an
// earlier voice of the part gives at the same time, as files give each staff of a piano, or a
// dynamic does so in a part drawn on one staff (each staff of a piano drawn as staves keeps
// its own dynamics). Only the first is drawn, and only the first takes room; the others stay
// in the model and the file.
bool repeatsDrawnMark(const Score &score, const SymbolRef &tag, const Direction &direction);

// The factor a direction is drawn at, the user's size of it: its words, glyphs, frames and the
// opening, hooks and strokes of its lines grow and shrink by it alike. A size a file gives that
// cannot be drawn (none, negative, beyond reason) draws at the nearest one that can.
double markScale(const Direction &direction);
// The size a scale of `scale` draws at: a tenth to ten times the plain size.
double drawnScale(double scale);

// How deep across (mm) a word, dynamic or tempo mark of `part` is drawn, at its scale: its
// words' line of text in their own font, its dynamic's glyph in the common note font at its size,
// a hairpin as wide open as it gets, a tempo mark as deep as its glyphs stand across.
double markDepth(const Direction &direction, const Part &part, const Score &score);
// How long along time (mm) a dynamic's glyph is drawn at its scale; 0 for another mark.
double dynamicsLength(const Direction &direction, const Part &part, const Score &score);

// One glyph of a tempo mark, in its order along time: its element in the common note font, its
// size (times the glyph part's note-font size), where it stands across from the mark's corner
// (scene units; 0 down the page, where every glyph stands in the mark's column), and the air
// after it along time (in the mark's units).
struct TempoGlyph
{
    QString name;
    double size;
    double across;
    double air;
};

// The glyphs a tempo mark's text is drawn with, in the note font of the part with the largest
// (`part`), and the unit of the air between them (scene units).
struct TempoGlyphs
{
    int part = 0;
    double unit = 0.0;
    QList<TempoGlyph> glyphs;
};
TempoGlyphs tempoGlyphs(const Score &score, const QString &text);

// How long along time (mm) words are drawn, their text in their own font at their scale; 0 for
// another mark, which the build keeps inside its measure or is short.
double wordsLength(const Direction &direction, const Style &style, const Page &page);
// How much longer the run of dashes a file writes after words draws them at the most (mm); 0
// where none follows.
double dashesLength(const Direction &direction, const Style &style, const Page &page);

// Where the run of dashes or underscores that a file writes after words to show how long they
// last begins in `text`; the text's length where none follows words. The build draws the run
// only as far as the words' measure leaves room for it, so that it takes no room of its own.
int continuationStart(const QString &text);

// Where the build first sets an unmoved word, dynamic or hairpin from its staff's centre, in
// note-font sizes: along time, and across (negative towards the first part's edge). Words stand
// on the row above the part, dynamics on the row below it (to the right and to the left of it
// down the page); one whose file names the other side takes that row. A hairpin's middle stands
// below the staff by the style's offset, whichever side the file names.
QPointF restingRatio(const Direction &direction, const Style &style, const Flow &flow);

// Where the build first sets an unmoved mark from its reference point, in note-font sizes along
// time and across (negative towards the first part's edge); none for a kind it does not set by
// a ratio. Words, dynamics and hairpins stand at their resting ratio.
std::optional<QPointF> initialRatio(const Direction &direction, const Style &style, const Flow &flow);

// Whether a mark is a navigation sign: a coda, segno, to-coda, or a D.C., D.S. or Fine of any
// kind.
bool navigationSign(DirectionType type);
// Whether a mark stands over the line's first row wherever its part: a rehearsal mark or a
// navigation sign.
bool standsAtEdge(DirectionType type);
// The glyph of a navigation sign in the common note font, as the page turns it (the coda and
// segno read either way, the others turn down the page unless the user set them upright); empty
// for another mark.
QString navigationGlyph(const Direction &direction, const Flow &flow);
// Where a rehearsal mark or a navigation sign of `part` is drawn, at its scale, from the corner
// it is set by (mm, on the page's axes): a rehearsal mark's frame line reaches half its pen
// past the corner.
QRectF edgeMarkBox(const Direction &direction, const Part &part, const Score &score);

// The side of its staff the build sets an unmoved mark on: words on the side their resting
// ratio across puts them (down the page, those at a measure's end stand on the dynamics' side),
// any other mark on its `side`.
int drawnSide(const Direction &direction, const Style &style, const Flow &flow);

// Marks stacked at one note past the glyphs, in the order the build sets them: how many, how
// deep they are drawn together (mm), and how far from the staff's centre the outer edge of the
// last reaches where nothing but the marks before it moves it (mm). The build sets each where
// the style says, by the edge that faces the centre or with `restsFar` by its outer edge, and
// moves it outward past the marks set before it where it covers them.
struct Stack
{
    int marks = 0;
    double depth = 0.0;
    double outer = 0.0;
    bool restsFar = false;

    // Sets a mark `markDepth` deep at `restingAt` from the centre past the marks before it.
    void add(double markDepth, double restingAt);
    // How deep across (mm) the marks are drawn together, with the air between them.
    double drawnDepth() const;
    // The room across (mm) the stack takes: the air off the glyphs, the marks, the air
    // between two of them, and the air off its row's edge.
    double room() const;
    // How far from the centre the stack reaches at the least (mm): its first mark where the
    // build sets it, the others stacked past it, and the air off its row's edge.
    double restingReach() const;
};

// Whether a mark set down on `side` of its notes (1 towards the first part's edge) is set by its
// outer edge: a mark is drawn from its set corner towards greater coordinates across.
bool restsFar(int side, const Flow &flow);

// Where an unmoved octave mark `instruction` stands across from its note's first glyph, in
// note-font sizes.
double octaveMarkAcross(const QString &instruction, const Style &style, const Flow &flow);
// Where it stands along from the place of its note's frame, in note-font sizes.
double octaveMarkAlong(const QString &instruction, const Style &style, const Flow &flow);

// The across span (mm, smaller coordinate first) over which the bar lines of part `p` are drawn
// in `measure`: its staves in staff notation, its row otherwise; a row whose bar lines stop
// short of the band its line's texts stand in on a side (its `barReachFirst`, `barReachLast`)
// only up to that reach from its centre there, so that no bar line runs through words or a
// tempo mark longer than their measure.
std::pair<double, double> barSpan(const Score &score, const Measure &measure, int p);
// The across spans (mm, smaller coordinate first) the bar lines of part `p` are drawn in
// `measure`, one stroke each: the bar span, or in staff notation each staff's own where the
// part's bar lines stop at each staff (its `barsByStaff`), so that no bar line runs through
// words between its staves longer than their measure.
QList<std::pair<double, double>> barSpans(const Score &score, const Measure &measure, int p);

} // namespace MarkRules

#endif
