#ifndef MEASURE_H
#define MEASURE_H

#include "layout/flow.h"
#include "model/mepart.h"
#include "model/scoretypes.h"

#include <QDomElement>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

class AlignItem;
class Aligner;
class Direction;
class Layouter;
class Score;
class Part;
class QGraphicsItem;
class Voice;

// How a glyph is sized, framed and offset in its frame.
enum ItemKind : int {
    KindPlain = 0,
    KindGrace = 2,
    KindSmallNote = 3,
    KindSmallGrace = 4,
    KindDot = 5,
    KindSpacer = 6
};

// One measure across all parts: what the document says of it, each part's measure element
// and contents, and the two objects that place its contents along and across the stage.
//
// Along is the time axis (x in horizontal, y in vertical writing), across the other one;
// lengths are page millimetres. Part and voice indices that address nothing (a part without
// contents in this measure, an index read from a file) are answered with neutral values.
class Measure : public QObject
{
    Q_OBJECT
public:
    explicit Measure(Score *score, QObject *parent = nullptr);
    ~Measure() override;

    // Queries on the align items of voice slot v of part p.
    int getAlignItemsLength(int p, int v) const;
    bool alignItemExists(int p, int v, int i) const;
    QGraphicsItem *getItem(int p, int v, int i) const;
    double getLocation(int p, int v, int i) const;
    double getEndLocation(int p, int v, int i) const;
    double getFinalLocation(int p, int v, int i) const;
    double getFinalEndLocation(int p, int v, int i) const;
    double getFinalCenterLocation(int p, int v, int i) const;
    QSizeF getItemSize(int p, int v, int i) const;
    QPointF getItemFinalPosFrame(int p, int v, int i) const;
    QPointF getItemFinalRefPoint(int p, int v, int i) const;

    // Centre lines across the stage.
    double partCenterNonShift(int p) const;
    double partCenter(int p) const;
    double staffCenterNonShift(int s, int p) const;
    double staffCenter(int s, int p) const;

    // Draws the time ticks of the parts that ask for them into the score's scene.
    void generateTicks();

    // Makes one glyph on the part's (or the common) font, appends its align item to the
    // voice and returns it; null when part or voice does not exist in this measure.
    QGraphicsItem *addNoteItem3(int p, int v, QString name, int itemType, bool useCommonFont,
                                FrameAlign align, bool truncate, ItemKind itemKind,
                                double shiftRatio, int time, double scaleMain, double scaleSub);
    void setItemOffset(int p, int v, int i, double x, double y);

    // Voice slot v of part p; null when the part does not exist here or the slot is unused.
    // Inline: the layout and the scene build ask for slots millions of times in a long score.
    Voice *voice(int p, int v) const
    {
        const MePart *part = mePart(p);
        return part ? part->voice(v) : nullptr;
    }
    // Voice slot v of part p, made on first use; null when the part or slot does not exist.
    Voice *makeVoice(int p, int v);
    // The Kinko line count a bundle carries from this measure into voice slot v of part p in
    // the next: that of the slot's last note, or where the slot is unused here, of slot 0's,
    // whose bundle the voice goes on from; none after a tremolo's end.
    int kinkoLinesCarried(int p, int v) const;
    // The align-item list of a voice; null when the part or voice does not exist here.
    QList<AlignItem *> *alignItems(int p, int v) const;

    // The divisions part p counts its notes in here; the measure's clock for a part that
    // gives none.
    int partDivisions(int p) const
    {
        const MePart *part = mePart(p);
        return part && part->divisions > 0 ? part->divisions : divisions;
    }
    // The divisions part p counts its notes in as the time ticks count them: one per quarter
    // note where neither the part nor the measure gives any.
    int countedDivisions(int p) const
    {
        const int given = partDivisions(p);
        return given > 0 ? given : 1;
    }
    // A time of part p within the int range, counted in its own divisions, on the measure's clock.
    qint64 clockTime(int p, qint64 time) const;

    Score *score;
    // The measure's clock: divisions of a quarter note on which the times of every part fall
    // whole, the least common multiple of the parts' own divisions (the largest of them where
    // that multiple grows past reason). The time ticks, the time alignment of the parts and
    // the measure's length count in it.
    int divisions = 0;
    bool timeGiven = false;
    int beats = 4;
    int beat_type = 4;
    TimeSymbol timeSymbol = TimeNumbers;
    // The measure's length on its clock.
    int measureDuration = 0;
    bool keyGiven = false;
    // The key as the file gives it, in fifths; `NoKey` until one is given.
    static constexpr int NoKey = -99;
    int fifths = NoKey;
    QRectF measureRect;
    bool leftBarLine = false;
    bool rightBarLine = false;
    int leftBarlineStyle = BarRegular;
    int rightBarlineStyle = BarRegular;
    int leftRepeat = 0;
    int rightRepeat = 0;
    int endingNumber = 0;
    QString endingNumberText;
    int endingType = EndingNone;
    QPointF endingOffset;
    QGraphicsItem *endingItem = nullptr;
    int lineNumber = 0;
    // The factor by which the line that holds the measure is drawn smaller, so that a line
    // deeper than its page across fits it: the line is laid out at full size and drawn smaller
    // whole; 1 for a line that fits.
    double lineScale = 1.0;
    // The point about which the line shrinks (mm).
    QPointF lineScaleOrigin;
    // Where the line's placement set each unmoved mark and line drawn in this
    // measure: the side of its staff it stands on (1 towards the first part's edge) and how far
    // from that staff's centre the edge of its letters facing the centre stands (mm), and how far
    // along it moved from where its note and offset set it (mm), and for a line (a hairpin, an
    // octave shift or a bracket line) how long it runs from there (mm; 0 for any other mark);
    // and where along the measure it starts (mm from the measure's start). The build draws it
    // there.
    struct PlacedMark
    {
        int side = 0;
        double near = 0.0;
        double along = 0.0;
        double length = 0.0;
        double from = 0.0;
    };
    QHash<const Direction *, PlacedMark> placedMarks;
    // Where a rectangle of the line's full-size layout is drawn on the page (mm).
    QRectF drawn(const QRectF &laid) const
    {
        return QRectF(lineScaleOrigin + (laid.topLeft() - lineScaleOrigin) * lineScale, laid.size() * lineScale);
    }
    // The rectangle of the line's full-size layout that is drawn as `shown` (mm).
    QRectF laid(const QRectF &shown) const
    {
        return QRectF(lineScaleOrigin + (shown.topLeft() - lineScaleOrigin) / lineScale, shown.size() / lineScale);
    }
    // The measure's places in the score's measure list and in the generated list, carried
    // from the last time the generated list was built so that the passes of a regeneration
    // need not search for them; see `measureIndex`.
    int carriedIndex = -1;
    int carriedGenIndex = -1;
    BreakKind userBreakType = BreakNone;
    bool lineBreak = false;
    bool pageBreak = false;
    double userScale = 1.0;
    int multiMeasureRests = 0;
    int multiMeasureRestsJS = 0;
    QList<QDomElement> mparts;
    QList<MePart *> meParts;
    // Made with the measure and owned by it as its child.
    Layouter *layouter;
    QList<bool> partMeasureRepeat;
    Aligner *aligner = nullptr;
    QGraphicsItem *measureItem = nullptr;

private:
    AlignItem *itemAt(int p, int v, int i) const;
    // itemAt with a diagnostic line when the caller asked for an item that is not there.
    AlignItem *checkedItemAt(const char *query, int p, int v, int i) const;
    const MePart *mePart(int p) const
    {
        return p >= 0 && p < meParts.size() ? meParts[p] : nullptr;
    }
    // The glyph's reference point: its frame's start moved by its offset along time.
    QPointF finalRefPoint(const AlignItem *item) const;
    // The axis of the score's writing direction.
    Flow flow() const;
    double shiftAcross(int p) const;
    double partStartAcross(int p) const;
};

// A measure's index in the score's list (`measures`) or in the generated list: the carried one
// while it still holds, otherwise found by a search; -1 for a measure not in the list or none.
inline int measureIndex(const QList<Measure *> &measures, const Measure *measure)
{
    if (measure && measures.value(measure->carriedIndex) == measure)
        return measure->carriedIndex;
    return int(measures.indexOf(const_cast<Measure *>(measure)));
}

inline int generatedIndex(const QList<Measure *> &generated, const Measure *measure)
{
    if (measure && generated.value(measure->carriedGenIndex) == measure)
        return measure->carriedGenIndex;
    return int(generated.indexOf(const_cast<Measure *>(measure)));
}

#endif
