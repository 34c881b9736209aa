/*
 * Answers questions about sizes and positions of notes and directions. The ratio, frame and offset
 * methods hand the score's part and page data to GlyphGeometry. getNoteMainDirectionSize and
 * refPosOfDirection look up a voice by its indices and read frames and align items, so their
 * answers are meaningful only after layout has filled these. The static helpers at the end depend
 * on nothing but their argument.
 */
#include "score.h"

#include "layout/alignitem.h"
#include "layout/glyphgeometry.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"

#include <array>

namespace {

Voice *voiceOf(const Score *score, int measureNo, int part, int voice)
{
    // Only these three fields are set; the others keep their defaults. Callers check the result
    // for null.
    SymbolRef ref;
    ref.measure = measureNo;
    ref.part = part;
    ref.voice = voice;
    return score->voiceAt(ref);
}

} // namespace

double Score::noteThinnerRatioPart(int part, int type) const
{
    return GlyphGeometry::thinnerRatio(layoutPart(part), type);
}

double Score::noteThinnerRatioLevel(int part, int level) const
{
    return GlyphGeometry::thinnerRatioLevel(layoutPart(part), level);
}

double Score::noteThinnerRatioTimeFrame(int part, Measure *measure, Note *note, int time) const
{
    // Without a measure, divisions and beat type are passed as 0.
    const int divisions = measure ? measure->partDivisions(part) : 0;
    const int beatType = measure ? measure->beat_type : 0;
    return GlyphGeometry::thinnerRatioTimeFrame(layoutPart(part), divisions, beatType, note, time);
}

double Score::noteFrameSizePart(int part, int type) const
{
    return GlyphGeometry::frameSize(layoutPart(part), type);
}

double Score::getXOffsetCentering(QGraphicsItem *item, double ratio, double size) const
{
    // The X methods take the item's width and the Y methods its height; the page is passed along,
    // and the calculation is otherwise the same for both axes.
    return GlyphGeometry::centringOffset(*page, GlyphGeometry::itemWidth(item), ratio, size);
}

double Score::getYOffsetCentering(QGraphicsItem *item, double ratio, double size) const
{
    return GlyphGeometry::centringOffset(*page, GlyphGeometry::itemHeight(item), ratio, size);
}

double Score::getXOffsetAlignRight(QGraphicsItem *item, double ratio, double size) const
{
    return GlyphGeometry::farEdgeOffset(*page, GlyphGeometry::itemWidth(item), ratio, size);
}

double Score::getYOffsetAlignBottom(QGraphicsItem *item, double ratio, double size) const
{
    return GlyphGeometry::farEdgeOffset(*page, GlyphGeometry::itemHeight(item), ratio, size);
}

double Score::getNoteMainDirectionSize(int measureNo, int part, int voice, int noteNo) const
{
    const Voice *v = voiceOf(this, measureNo, part, voice);
    // Each lookup is checked before the next one uses it, so a missing voice, note or align item
    // ends in a size of 0.
    const Note *note = v ? v->notes.value(noteNo) : nullptr;
    const AlignItem *item = note ? v->alignItems.value(note->topNoteItem) : nullptr;
    return item ? item->itemSizeMain : 0.0;
}

QPointF Score::refPosOfDirection(int measureNo, int part, int voice, int directionNo) const
{
    // measureNo counts in measures, not in measuresGen, so it stays the same when rests are
    // joined.
    Measure *measure = measures.value(measureNo);
    const Voice *v = voiceOf(this, measureNo, part, voice);
    const Direction *direction = v ? v->directions.value(directionNo) : nullptr;
    if (!direction)
        return {};
    const QRectF frame = measure->measureRect;
    const Flow flow = page->flow();

    // Marks that refer to the whole stage sit at the edge of the first part, whichever part holds
    // them; the others sit at the centre of their own staff.
    const double across = directionStageRef(direction->directionType)
        ? flow.firstPartEdge(frame)
        : measure->staffCenter(direction->staff, part);

    double along;
    const Note *note = v->notes.value(direction->refNoteNo);
    // The end marker is tested before the note, so it wins whatever the lookup above returned.
    if (direction->refNoteNo == RefMeasureEnd)
        along = flow.end(frame);
    else if (note)
        along = flow.along(measure->getItemFinalPosFrame(part, voice, note->topNoteItem));
    else
        // The measure's start, also for a note index that the voice does not hold.
        along = flow.start(frame);
    // Up to here the position is kept as along and across; Flow turns it into x and y for the
    // writing direction.
    return flow.point(along, across);
}

bool Score::directionStageRef(DirectionType type)
{
    // The range relies on the order of the enum: a type inserted between DirectionCoda and
    // DirectionDSalFine becomes a stage mark without any change here.
    return type == DirectionRehearsal || (type >= DirectionCoda && type <= DirectionDSalFine);
}

int Score::stringNumber(const QString &noteName)
{
    static const std::array<QLatin1String, 3> prefixes = {
        QLatin1String("1-"), QLatin1String("2-"), QLatin1String("3-")};
    for (int s = 0; s < int(prefixes.size()); ++s) {
        // The result counts from 0, so a name that starts with "3-" gives 2.
        if (noteName.startsWith(prefixes[s]))
            return s;
    }
    // A name without a prefix gives the same string as "2-".
    return 1;
}

bool Score::tozanSmallNoteName(const QString &noteName)
{
    static const QStringList smallNames = {
        QStringLiteral("TsuMeri"), QStringLiteral("ReMeri"),    QStringLiteral("ChiMeri"),
        QStringLiteral("HaMeri"),  QStringLiteral("HiMeri"),    QStringLiteral("HiDaiMeri"),
        QStringLiteral("ReDaiMeri"), QStringLiteral("RoMeri")};
    // The whole name must match, including upper and lower case; a name with a prefix or suffix is
    // not found.
    return smallNames.contains(noteName);
}
