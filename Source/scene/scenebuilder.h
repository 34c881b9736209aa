#ifndef SCENEBUILDER_H
#define SCENEBUILDER_H

#include "layout/flow.h"
#include "scene/pagestart.h"

#include <QDate>
#include <QList>
#include <QPointF>
#include <QRectF>

#include <optional>
#include <utility>

class Direction;
class Measure;
class QPen;
class QString;
class Score;
class Style;
class Tuplet;
struct SymbolRef;
struct VoicePass;

// One build of the scene from the laid-out score: the frames of the generated measures, then
// measure by measure the measure furniture and each part's voices with their symbols, lyrics,
// ties, spanners and directions, then the closing credits. The members are the build's running
// state (the writing direction, the scale, where the walk stands and the furniture that runs
// on across measures); it lives for one build, so nothing of it is kept in the score between
// builds.
class SceneBuilder
{
public:
    explicit SceneBuilder(Score &owner);

    // Places every item of the score in its cleared scene, page by page, noting where each
    // page began.
    void run();
    // Draws again, after a relayout, the pages whose layout changed, and after each the pages
    // that do not begin as before (a spanner open across the turn, measures that moved); the
    // other pages keep their items.
    // Answers false when the pages cannot be matched with the last build's (another count of
    // pages): the scene must then be built whole.
    bool rebuildChangedPages();
    // Draws again, over the layout as the last build left it, the pages that hold the measures
    // of `measures` (file indices), and after each the pages that do not begin as before; the
    // other pages keep their items. Answers false, having changed nothing, when the scene's
    // items are not all noted by their pages or a grid is drawn over every measure; false after
    // dropping pages when the build turns pages elsewhere: the scene must then be built whole.
    bool rebuildPagesOf(const QList<int> &measures);

    // Draws a direction from its reference point (millimetres) and tags it with `tag`; the
    // spanner directions go to their part's spanner objects, as of measure `host` (the tag's
    // measure when null). Also used outside a build, to place one direction again.
    static bool placeDirection(Score &score, const QPointF &ref, const SymbolRef &tag,
                               Direction *direction, double partScale, Measure *host = nullptr);
    // Whether a direction of this type moves off its part's notes and earlier marks in its
    // measure, so that placing one such direction again may move the others of the measure.
    static bool keepsClear(DirectionType type);
    // Where a direction drawn at a run's first measure lives: measure, part, voice and its
    // index in that voice's list (as `index`); measure -1 when it is found nowhere.
    static SymbolRef directionHome(const Score &score, int im, int part, const Direction *direction);
    // The index of the measure drawn after measure `index` on the same line; -1 when that
    // measure ends its line.
    static int nextOnLine(const Score &score, int index);
    // How far into `measure` from its edge (mm) the strokes and repeat dots of the bar line that
    // opens it, or with `opening` false closes it, reach in part `p`, pens included: a
    // double bar line or a repeat stands a few strokes deep inside its measure.
    static double barLineDepth(const Score &score, const Measure &measure, int p, bool opening);
    // Half the widest bar line's pen (mm), a heavy one's: a bar line's pen is 0.3 of its style
    // width.
    static double barPenHalf(const Style &style);
    // The move (scene units) that sets a mark drawn as `drawn` where the line's placement set
    // it: on `side` of its staff's centre `centre` (scene units; 1 towards the first part's
    // edge), its edge facing the centre `near` mm from it, and `along` mm along.
    static QPointF moveToPlaced(const Flow &flow, int side, double near, double along, double centre, double k,
                                const QRectF &drawn);
    // The point about which (scene units) and the factor by which the build draws the music of
    // a page smaller: those of the line of the page's first generated measure `frame`.
    static std::pair<QPointF, double> pageShrink(const Score &score, int frame);
    // How far along time a converted lyric text moves so that a bracket or mark written before
    // the note name stands before the note; `lineHeight` in scene units.
    static double lyricBracketShift(const QString &text, bool horizontal, double lineHeight);

private:
    // Where the frame pass ended a page: the next page's first generated measure and the
    // measure number it counts on from.
    struct FrameEnd
    {
        int generated;
        int measureNumber;
    };

    // Builds page `sheet` from `start`: its furniture, frames and measures; answers where the
    // next page begins, or nothing when the score ended on this one.
    std::optional<PageStart> buildPage(int sheet, const PageStart &start);
    // Frees the items of page `sheet` as the last build drew it, with the model's pointers to
    // them; its voices' glyphs give way to twins made as they were.
    void dropOldPage(const QList<PageStart> &old, int sheet);
    // Draws again the pages marked in `changed` (one flag per page of the last build) and
    // after each those that do not begin as before.
    bool rebuildPages(const QList<bool> &changed);
    // Whether a grid is drawn over every measure, after the pages.
    bool gridDrawn() const;
    // What every part's spanners hold open, and their setting back to such a state.
    QList<PartSpanners> spannerState() const;
    void setSpannerState(const QList<PartSpanners> &state);
    void resetSpanners();
    void drawPageFurniture();
    FrameEnd generateFramePass(const PageStart &start);
    void drawPadOutlines(const Measure *frameMeasure);
    std::optional<PageStart> generateMainPass(const PageStart &start, const FrameEnd &frames);
    int nextGenIndex(int previous, const Measure *next) const;
    void generateClosingCredits();

    // The measure's barlines, set-ups, ending, part furniture and break marker.
    void generateMeasureFurniture();
    double barlinePad(const Measure *padded) const;
    QPen partLinePen() const;
    void generateMeasureEnding();
    void generatePartFurniture(const QPen &pen);
    void generateBreakMarker();

    // The part's voices at the cursor's measure, but for their directions.
    void generatePartItems();
    // The directions of every part at measure `index`, after every voice's notes, so that they
    // can stand clear of all of them.
    void generateDirectionsOf(int index);
    // The set-ups, part names, note items and beams of the cursor's voice.
    void generateVoiceItems();
    // The passes that follow a voice's note items and beams in one measure.
    void generateVoiceSymbols();
    // The passes over a measure's directions: the rehearsal marks of every part at the line's
    // edge, the tempo marks over its first row clear of them, then the others clear of both.
    enum class DirectionPass { Rehearsal, Tempo, Others };
    // The voice's directions of one pass.
    void generateVoiceDirections(DirectionPass pass);
    // Where a direction a joined rest borrows stands: `share` of the way along the rest's notes.
    QPointF borrowedDirectionRef(const Direction *direction, double share) const;
    void generateNoteSymbols(const VoicePass &pass);
    void generateNoteGlyphSymbols(const VoicePass &pass, int noteIndex);
    void generateOctaveMark(const VoicePass &pass, int noteIndex, const QPointF &at);
    void generateNoteLyrics(const VoicePass &pass, int noteIndex, const QPointF &at);
    void generateVoiceTies(const VoicePass &pass);
    // `tuplet` is the voice step's own: a tuplet never runs on into the next measure.
    void generateVoiceSpanners(const VoicePass &pass, Tuplet &tuplet);

    // The document, read only.
    const Score &score;
    // The same score for its drawing methods (page furniture, barlines, endings, part names,
    // measure numbers, stage brackets, note items and glyph symbols), which place items in the
    // scene and set the model's scene pointers: the build writes nothing else through it.
    Score &painter;

    const Flow flow;
    // Millimetres of the page to scene units.
    const double pixelsPerMm;
    // The date of the production credit line (today unless a test or export sets one).
    const QDate creditDate;

    // The measure being placed: its index in the file's measures and in the generated list,
    // and whether it begins a line; the part and voice slot being placed.
    int im = -1;
    int genIndex = -1;
    Measure *measure = nullptr;
    bool lineStart = false;
    int part = -1;
    int voice = -1;

    // Measure furniture that runs on across measures: the previous measure drew a styled
    // right barline standing in place of this one's plain left barline; the last measure
    // that started an ending and is not yet closed.
    bool barlineCarry = false;
    Measure *endingStart = nullptr;
};

#endif
