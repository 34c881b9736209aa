/*
 * Turns part settings, note types and glyph bounds into layout numbers: frame widths, offsets that
 * place a glyph in a frame, and the anchor point of a direction. The width ratios build on one
 * another: the time frame variant picks a note type from the beat grid, noteThinnerRatioPart maps
 * a type to a ratio, and noteFrameSizePart multiplies that by the note interval. Part, voice and
 * note lookups fall back to a neutral value, such as ratio 1, size 0 or a null point.
 */
#include "score.h"

#include "alignitem.h"
#include "direction.h"
#include "measure.h"
#include "mepart.h"
#include "note.h"
#include "page.h"
#include "part.h"
#include "voice.h"

#include <QGraphicsItem>

#include <array>

namespace {

// Width (or height) in millimetres of a glyph drawn at `ratio` times note-font size `size`.
double glyphExtent(const Page *page, double itemExtent, double ratio, double size)
{
    // Guards the division below. With an extent of 0, centring returns half of size and right
    // alignment returns size itself.
    if (page->pixelPerMillimeter == 0.0)
        return 0.0;
    return ratio * itemExtent * size * page->glyphScale / page->pixelPerMillimeter;
}

double itemWidth(const QGraphicsItem *item)
{
    return item ? item->boundingRect().width() : 0.0;
}

double itemHeight(const QGraphicsItem *item)
{
    return item ? item->boundingRect().height() : 0.0;
}

Voice *voiceOf(const Score *score, int measureNo, int part, int voice)
{
    const Measure *measure = score->measures.value(measureNo);
    return measure ? measure->voice(part, voice) : nullptr;
}

} // namespace

int Score::layoutPartCount() const
{
    // The smaller of the two counts bounds the index, and a negative numParts becomes 0.
    return qMax(0, qMin(numParts, int(parts.size())));
}

Part *Score::layoutPart(int index) const
{
    return index >= 0 && index < layoutPartCount() ? parts[index] : nullptr;
}

double Score::noteThinnerRatioPart(int part, int type) const
{
    const Part *p = layoutPart(part);
    if (!p || p->notationstyle == StaffNotation)
        return 1.0;
    switch (type) {
    case 2:
        return p->noteWidth2;
    case 4:
        return p->noteWidth4;
    case 8:
        return p->noteWidth8;
    case 16:
        return p->noteWidth16;
    default:
        // Types of 1 or less share noteWidth1; other unlisted types, such as 32 or 64, share
        // noteWidth32.
        return type <= 1 ? p->noteWidth1 : p->noteWidth32;
    }
}

double Score::noteThinnerRatioLevel(int part, int level) const
{
    const Part *p = layoutPart(part);
    if (!p || level <= 0)
        return 1.0;
    // There is no exception for StaffNotation here, unlike in noteThinnerRatioPart.
    if (level == 1)
        return p->noteWidth8;
    return level == 2 ? p->noteWidth16 : p->noteWidth32;
}

double Score::noteThinnerRatioTimeFrame(int part, Measure *measure, Note *note, int time) const
{
    if (!note)
        return noteThinnerRatioPart(part, 4);
    int c = note->type;
    // A note with a time modification keeps the ratio of its own type and skips the grid tests.
    if (note->timeModification)
        return noteThinnerRatioPart(part, c);
    // A measure without divisions counts as one division per quarter: every note is on it.
    const int d = measure && measure->divisions > 0 ? measure->divisions : 1;
    const bool simpleTime = measure && measure->beat_type == 4;
    // The test for x > 0 prevents a modulo by zero: with d = 1, d / 2 is 0.
    const auto on = [time](int x) { return x > 0 && time % x == 0; };
    // Notes longer than a quarter take the quarter ratio wherever they start. With d = 4 in
    // quarter time, a quarter note at time 4 keeps its type, at time 2 it becomes type 8 and at
    // time 1 type 16.
    if (c < 4) {
        c = 4;
    } else if ((c == 4 || c == 8 || c == 16) && !on(d)) {
        // Off the beat, a note is drawn as thin as the finest grid line its start falls on.
        if (on(d / 2) && simpleTime)
            c = qMax(c, 8);
        else if (d >= 4 && on(d / 4))
            c = 16;
        else if (c != 4 && d >= 8 && on(d / 8))
            c = 32;
    }
    return noteThinnerRatioPart(part, c);
}

double Score::noteFrameSizePart(int part, int type) const
{
    const Part *p = layoutPart(part);
    return p ? p->noteInterval * noteThinnerRatioPart(part, type) : 0.0;
}

double Score::getXOffsetCentering(QGraphicsItem *item, double ratio, double size) const
{
    // The value size both scales the glyph and is the frame to centre in. With size 6 and a glyph
    // extent of 4 the offset is 1; a glyph larger than the frame gets a negative offset and
    // overhangs both sides equally.
    return 0.5 * (size - glyphExtent(page, itemWidth(item), ratio, size));
}

double Score::getYOffsetCentering(QGraphicsItem *item, double ratio, double size) const
{
    return 0.5 * (size - glyphExtent(page, itemHeight(item), ratio, size));
}

double Score::getXOffsetAlignRight(QGraphicsItem *item, double ratio, double size) const
{
    return size - glyphExtent(page, itemWidth(item), ratio, size);
}

double Score::getYOffsetAlignBottom(QGraphicsItem *item, double ratio, double size) const
{
    return size - glyphExtent(page, itemHeight(item), ratio, size);
}

double Score::getNoteMainDirectionSize(int measureNo, int part, int voice, int noteNo) const
{
    const Voice *v = voiceOf(this, measureNo, part, voice);
    const Note *note = v ? v->notes.value(noteNo) : nullptr;
    // The index leads to the align item whose itemSizeMain is filled by addItemToAligners; a
    // missing link on the way gives 0.
    const AlignItem *item = note ? v->alignItems.value(note->topNoteItem) : nullptr;
    return item ? item->itemSizeMain : 0.0;
}

QPointF Score::refPosOfDirection(int measureNo, int part, int voice, int directionNo) const
{
    Measure *measure = measures.value(measureNo);
    const Voice *v = voiceOf(this, measureNo, part, voice);
    const Direction *direction = v ? v->directions.value(directionNo) : nullptr;
    // A direction can be found only through an existing measure and voice, so this one test covers
    // the uses of measure and v below.
    if (!direction)
        return {};
    const QRectF frame = measure->measureRect;
    const bool horizontal = page->scoreHorizontalQ;

    double across;
    // Stage references sit on the top or right edge of the measure whatever their staff; other
    // directions sit on the centre of their staff.
    if (directionStageRef(direction->directionType))
        across = horizontal ? frame.top() : frame.right();
    else
        across = measure->staffCenter(direction->staff, part);

    double along;
    const Note *note = v->notes.value(direction->refNoteNo);
    // The value -2 anchors to the end of the measure. It must be tested before the note, since an
    // index that finds no note falls through to the start.
    if (direction->refNoteNo == -2) {
        along = horizontal ? frame.right() : frame.bottom();
    } else if (note) {
        const QPointF at = measure->getItemFinalPosFrame(part, voice, note->topNoteItem);
        along = horizontal ? at.x() : at.y();
    } else {
        // The measure's start, also for a note index that the voice does not hold.
        along = horizontal ? frame.left() : frame.top();
    }
    return horizontal ? QPointF(along, across) : QPointF(across, along);
}

bool Score::directionStageRef(DirectionType type)
{
    // The range test depends on the order of the enumerators: a type inserted between
    // DirectionCoda and DirectionDSalFine becomes a stage reference as well.
    return type == DirectionRehearsal || (type >= DirectionCoda && type <= DirectionDSalFine);
}

int Score::stringNumber(const QString &noteName)
{
    static const std::array<QLatin1String, 3> prefixes = {
        QLatin1String("1-"), QLatin1String("2-"), QLatin1String("3-")};
    for (int s = 0; s < int(prefixes.size()); ++s) {
        if (noteName.startsWith(prefixes[s]))
            return s;
    }
    // A prefix gives a zero-based string, so "1-" yields 0 and "3-" yields 2; a name without one
    // counts as the middle string, 1.
    return 1;
}

bool Score::tozanSmallNoteName(const QString &noteName)
{
    static const QStringList smallNames = {
        QStringLiteral("TsuMeri"), QStringLiteral("ReMeri"),    QStringLiteral("ChiMeri"),
        QStringLiteral("HaMeri"),  QStringLiteral("HiMeri"),    QStringLiteral("HiDaiMeri"),
        QStringLiteral("ReDaiMeri"), QStringLiteral("RoMeri")};
    // The whole name has to match, including case, so a name with a suffix is not found.
    return smallNames.contains(noteName);
}
