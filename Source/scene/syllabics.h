#ifndef SYLLABICS_H
#define SYLLABICS_H

#include <QMap>
#include <QObject>

#include <functional>

class Lyrics;
class Measure;
class Note;
class Part;
class QGraphicsItem;
class QPointF;
class QRectF;
class Score;

// Draws the lines between the lyrics of one voice slot of a part: hyphen lines joining the
// syllables of a word, or, under the style's lyric lines, lines held under the notes after a
// lyric. One slot per lyric line as laid out (the lyric's `line`), so that a line joins only
// syllables that stand on it; a line is drawn whole at its end, one segment per system.
class Syllabics : public QObject
{
    Q_OBJECT
public:
    Syllabics(Score *score, Part *part, int slot, QObject *parent = nullptr);

    // Empties every slot: a line never runs on from an item of an earlier build.
    void reset();

    // Opens the lyric's line, as a hyphen line or as a note line.
    void syllabicBegin(Measure *measure, Lyrics *lyric);
    void syllabicNoteBegin(Measure *measure, Lyrics *lyric);
    // Closes the hyphen line of the lyric's line at the lyric's item.
    void syllabicEnd(Measure *measure, Lyrics *lyric);
    // Closes the note line of lyric line `line` at `endItem`; without a start item or an end
    // item it stays open.
    void syllabicNoteEnd(Measure *measure, int line, QGraphicsItem *endItem);
    // Closes every note line at `endItem` that can close there.
    void syllabicNoteEndAll(Measure *measure, QGraphicsItem *endItem);
    // Runs every open line to the end of the score's last measure.
    void syllabicLastNoteEnd(Measure *measure, Note *note);

    // The calls of the scene build. Without the style's lyric lines: after the item of a lyric
    // is drawn, by its syllabic (a begin opens, a middle closes and opens, an end closes); any
    // syllable closes the word its line holds open.
    void lyricDrawn(Measure *measure, Lyrics *lyric);
    // With them, for each note of the voice slot: its lyrics, a rest or a breath mark close the
    // lines held so far (a tie's stop note holds them on), its lyrics open new ones, and the
    // score's last note runs every open line to the end.
    void noteLines(Measure *measure, Note *note, bool lastOfScore);

    bool isOpen(int line) const;
    struct Start;
    // The open lines (see `Tie::State`).
    using State = QMap<int, Start>;
    const State &state() const { return starts; }
    void setState(const State &state) { starts = state; }

    Score *score;
    Part *part;
    int slot;

    // Where an open line starts.
    struct Start
    {
        Measure *measure;
        Lyrics *lyric;
        bool noteLine;
        bool operator==(const Start &other) const
        {
            return measure == other.measure && lyric == other.lyric && noteLine == other.noteLine;
        }
    };

private:
    // The open lines by lyric line.
    QMap<int, Start> starts;

    // The note's drawn lyric of line `line`; null when it has none. A lyric not drawn (a
    // chord's syllable repeated on its other notes) neither ends nor opens a line.
    static const Lyrics *lyricOfLine(const Note *note, int line);
    // The scene item of an align item of this voice slot; null when there is none.
    QGraphicsItem *glyph(const Measure *measure, int index) const;
    void open(Measure *measure, Lyrics *lyric, bool asNoteLine);
    // Closes a note line at `endItem`; false when it has no start item or no end item.
    bool closeNoteLine(Measure *measure, int line, QGraphicsItem *endItem);
    void drawLyricLine(int line, Measure *endMeasure, const QGraphicsItem *endItem);
    void drawLineToEnd(int line, Measure *endMeasure);
    // Draws a line from `along` to `endAlong` at `across` over the measures `from` to `to` of
    // the score's list, broken at every system end; a new system's segment starts at its first
    // measure, at the across place `acrossAfterBreak` gives for that measure.
    // A hyphen line (`hyphen`, the text's height across, is not 0) is drawn as hyphens spread
    // over each segment.
    void drawSplitLine(int from, int to, double along, double across, double endAlong,
                       const std::function<double(const Measure *)> &acrossAfterBreak, double hyphen = 0.0);
    // One segment, on the line that holds `line`.
    void addSegment(const Measure &line, double along, double endAlong, double across, double hyphen);
};

#endif
