#ifndef LAYOUTER_H
#define LAYOUTER_H

#include <QList>
#include <QObject>
#include <utility>

class Measure;
class Note;
class Part;
class Score;

// The band the Kinko time dots take on either side of a voice's block of notes, in note-font
// sizes: they stand this far beyond its edge and are this deep.
constexpr double KinkoDotGap = 0.1;
constexpr double KinkoDotDepth = 0.2;

// A point of a string lane of the Bunka shamisen notation.
enum ShamisenBunkaLocType : int { LaneLowEdge = 0, LaneCenter = 1, LaneHighEdge = 2 };

// Places the parts, voices and chord notes of a measure across the stage.
//
// Across runs y in horizontal writing (parts top to bottom) and x in vertical writing (parts
// right to left). The queries answer relative to the part's centre line; part and voice
// indices that address nothing are answered with neutral values.
class Layouter : public QObject
{
    Q_OBJECT
public:
    Layouter(Score *score, Measure *measure, QObject *parent = nullptr);

    void setUpLayouter();
    // Shrink factor of a chord of n notes in the voice: 1 while it fits the voice's width.
    double voiceNoteScale(int part, int voice, int n) const;
    double voiceNoteLocation(int part, int voice, int nChord, int k, bool farEdge) const;
    double voiceBeamLocation(int part, int voice, bool side) const;
    // Where the Tozan rhythm lines of note `n` of a voice's `notes` lie across, from the part's
    // centre (mm): beside the note column, past its outer chord note by the note font's size
    // and the line offset. A beamed group's lines run straight along the group, past the
    // outermost of its notes: its chords would stand on them otherwise.
    double tozanLinesLocation(int part, int voice, const QList<Note *> &notes, int n) const;
    // Where the Kinko time dots of a voice stand across on the right-hand side of its column
    // of notes or on the left, from the part's centre (mm): from their smaller coordinate to
    // their larger.
    std::pair<double, double> kinkoDotSpan(int part, int voice, bool right) const;
    // Where the first Kinko line of a voice lies across, from the part's centre.
    double kinkoFirstLine(int part, int voice) const;
    // Where line `n` (from 0) of a bundle of Kinko lines of a voice lies across, from the part's
    // centre (mm): as far apart as the beams space them, towards larger coordinates.
    double kinkoLine(int part, int voice, int n) const;
    // Where a bundle of `count` Kinko lines of a voice is drawn across, pens included, from the
    // part's centre: the least and the greatest offset (mm).
    std::pair<double, double> kinkoBundleSpan(int part, int voice, int count) const;
    // Half the pen the rhythm lines and bundles of `part` are drawn with (mm).
    double rhythmLineHalfPen(int part) const;
    double noteLocationShamisenBunka(int part, int stringNo, ShamisenBunkaLocType type) const;
    int voiceNoteLyricNumber(int part, int voice, int nChords, int k, bool reversed) const;

    Score *score;
    Measure *measure;
    QList<double> partOrigin;
    QList<double> partWidth;
    QList<int> partChordsTotal;
    QList<QList<int>> voiceMaxChords;
    // The chord sizes each voice holds, in the order they first come.
    QList<QList<QList<int>>> voiceChordSizes;
    QList<QList<double>> voiceOrigin;
    QList<QList<double>> voiceWidth;

private:
    bool valid(int part, int voice) const;
    double fontSize(int part) const;
    double partCentre(int part) const;
    double voiceMiddle(int part, int voice) const;
};

#endif
