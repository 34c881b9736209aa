#include "model/measure.h"

#include "layout/aligner.h"
#include "layout/alignitem.h"
#include "layout/glyphgeometry.h"
#include "layout/layouter.h"
#include "model/mepart.h"
#include "model/notationstyle.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "model/voice.h"
#include "scene/glyphitem.h"
#include "scene/lineitem.h"
#include "scene/scene.h"
#include "score.h"

#include <QDebug>
#include <QPen>
#include <QSharedPointer>
#include <QSvgRenderer>

#include <cmath>

namespace {

// The gray state (the notes between a "gray(" and a "gray)" directive) draws a glyph a tenth
// smaller, at 60 % opacity and shifted across by 5 % of the note-font size, so that it reads
// as secondary beside the plain notes.
constexpr double grayScale = 0.9;
constexpr double grayOpacity = 0.6;
constexpr double grayShift = 0.05;
// A glyph with a frame size of its own in the font keeps 5 % air along time.
constexpr double ownFrameAir = 1.05;
// A truncated frame holds the glyph with a tenth to spare.
constexpr double truncatedFrame = 1.1;
// Glyphs that run as text take a frame proportional to their own drawn length: the font's
// glyph units to millimetres at note-font size 1.
constexpr double textRunFrame = 0.019;
// The "Prev" sign of the traditional Kinko notation stands closer to the note it repeats.
constexpr double kinkoPrevFrame = 0.8;

// Staff notation stands on staves; every other style on the part's line.
bool hasStaves(const Part &part)
{
    return NotationStyles::traits(part.notationstyle).family == FamilyStaff;
}

// Times on a measure's clock stay below this, so that the aligner's keys (sixteen to a time)
// keep within 64 bits whatever durations and divisions a file gives.
constexpr qint64 maxClockTime = qint64(1) << 58;

QPen tickPen(double width)
{
    return QPen(QBrush(Qt::black), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

Measure::Measure(Score *owner, QObject *parent)
    : QObject(parent), score(owner), layouter(new Layouter(owner, this, this))
{
}

Measure::~Measure()
{
    qDeleteAll(meParts);
    delete aligner;
}

qint64 Measure::clockTime(int p, qint64 time) const
{
    const int own = partDivisions(p);
    if (own <= 0 || divisions <= 0 || own == divisions)
        return time;
    const qint64 onClock = divisions % own == 0
        ? time * (divisions / own)
        : std::llround(double(time) * divisions / own);
    return qBound(-maxClockTime, onClock, maxClockTime);
}

Voice *Measure::makeVoice(int p, int v)
{
    MePart *part = meParts.value(p);
    return part ? part->makeVoice(v) : nullptr;
}

int Measure::kinkoLinesCarried(int p, int v) const
{
    const Voice *own = voice(p, v);
    const Voice *slot = own && own->used ? own : voice(p, 0);
    if (!slot || slot->notes.isEmpty())
        return 0;
    // A tremolo that ends on the last note ends its bundle there.
    const Note *last = slot->notes.last();
    return last->tremoloType == TremoloStop || last->tremoloType == TremoloSingle ? 0 : kinkoLineCount(last);
}

QList<AlignItem *> *Measure::alignItems(int p, int v) const
{
    Voice *slot = voice(p, v);
    return slot ? &slot->alignItems : nullptr;
}

AlignItem *Measure::itemAt(int p, int v, int i) const
{
    const QList<AlignItem *> *items = alignItems(p, v);
    return items ? items->value(i) : nullptr;
}

int Measure::getAlignItemsLength(int p, int v) const
{
    const QList<AlignItem *> *items = alignItems(p, v);
    return items ? int(items->size()) : 0;
}

bool Measure::alignItemExists(int p, int v, int i) const
{
    return itemAt(p, v, i) != nullptr;
}

QGraphicsItem *Measure::getItem(int p, int v, int i) const
{
    const AlignItem *item = itemAt(p, v, i);
    return item ? item->item : nullptr;
}

double Measure::getLocation(int p, int v, int i) const
{
    const AlignItem *item = itemAt(p, v, i);
    return item ? item->scaledLoc : 0.0;
}

double Measure::getEndLocation(int p, int v, int i) const
{
    const AlignItem *item = checkedItemAt("getEndLocation", p, v, i);
    if (!item)
        return 0.0;
    return item->scaledLoc + item->itemSizeMain;
}

QPointF Measure::finalRefPoint(const AlignItem *item) const
{
    // The glyph's own scale along the time axis carries its offset.
    const QTransform transform = item->item ? item->item->transform() : QTransform();
    const Flow flow = this->flow();
    const double offset = flow.alongOf(item->xOffset, item->yOffset);
    const double scale = flow.alongOf(transform.m11(), transform.m22());
    return flow.movedAlong(item->finalPos, offset * scale);
}

Flow Measure::flow() const
{
    return score->page->flow();
}

double Measure::getFinalLocation(int p, int v, int i) const
{
    const AlignItem *item = itemAt(p, v, i);
    return item ? flow().along(finalRefPoint(item)) : 0.0;
}

double Measure::getFinalEndLocation(int p, int v, int i) const
{
    const AlignItem *item = checkedItemAt("getFinalEndLocation", p, v, i);
    if (!item)
        return 0.0;
    return flow().along(finalRefPoint(item)) + item->itemSizeMain;
}

double Measure::getFinalCenterLocation(int p, int v, int i) const
{
    const AlignItem *item = itemAt(p, v, i);
    return item ? flow().along(item->finalPos) + 0.5 * item->itemSizeMain : 0.0;
}

QSizeF Measure::getItemSize(int p, int v, int i) const
{
    const AlignItem *item = itemAt(p, v, i);
    if (!item)
        return {};
    return flow().size(item->itemSizeMain, item->itemSizeSub);
}

QPointF Measure::getItemFinalPosFrame(int p, int v, int i) const
{
    // A multi-measure rest is drawn from its frame alone.
    if (multiMeasureRestsJS >= 2)
        return measureRect.topLeft();
    const AlignItem *item = checkedItemAt("getItemFinalPosFrame", p, v, i);
    if (!item)
        return {};
    return item->finalPos;
}

QPointF Measure::getItemFinalRefPoint(int p, int v, int i) const
{
    const AlignItem *item = checkedItemAt("getItemFinalRefPoint", p, v, i);
    if (!item)
        return {};
    return finalRefPoint(item);
}

AlignItem *Measure::checkedItemAt(const char *query, int p, int v, int i) const
{
    AlignItem *item = itemAt(p, v, i);
    if (!item)
        qDebug() << query << "asked for a missing item: measure, part, voice, item, length ="
                 << score->measures.indexOf(const_cast<Measure *>(this)) << p << v << i
                 << getAlignItemsLength(p, v);
    return item;
}

double Measure::shiftAcross(int p) const
{
    // Parts are shifted towards the first part's edge (the top, or the right).
    const Part *part = score->layoutPart(p);
    if (!part)
        return 0.0;
    return -flow().acrossSign() * part->partShift * part->noteFontSize;
}

double Measure::partStartAcross(int p) const
{
    const MePart *contents = mePart(p);
    const double origin = contents ? contents->partOrigin : 0.0;
    return flow().firstPartEdge(measureRect) + origin;
}

double Measure::partCenterNonShift(int p) const
{
    const MePart *contents = mePart(p);
    if (!contents)
        return partStartAcross(p);
    // A row fitted tight has its centre between its outer staves' centres.
    const QList<double> &centres = contents->staffCentres;
    const double middle = centres.isEmpty() ? 0.5 * contents->partWidth : 0.5 * (centres.first() + centres.last());
    return partStartAcross(p) + middle;
}

double Measure::partCenter(int p) const
{
    return partCenterNonShift(p) + shiftAcross(p);
}

double Measure::staffCenterNonShift(int s, int p) const
{
    const Part *part = score->layoutPart(p);
    if (!part || !hasStaves(*part) || part->nStaves <= 0)
        return partCenterNonShift(p);
    const MePart *contents = mePart(p);
    if (contents && s >= 0 && s < contents->staffCentres.size())
        return partStartAcross(p) + contents->staffCentres[s];
    const int n = part->nStaves;
    const double share = (contents ? contents->partWidth : 0.0) / n;
    // Staves stand in the order of the parts (from the top, or from the right).
    return partStartAcross(p) + (flow().partInSlot(s, n) + 0.5) * share;
}

double Measure::staffCenter(int s, int p) const
{
    const Part *part = score->layoutPart(p);
    if (!part || !hasStaves(*part))
        return partCenter(p);
    return staffCenterNonShift(s, p) + shiftAcross(p);
}

void Measure::generateTicks()
{
    if (!aligner || !score->scene)
        return;
    const Style *style = score->style;
    const Page *page = score->page;
    const Flow flow = page->flow();
    const double k = page->pixelPerMillimeter;
    const QPen majorPen = tickPen(style->tickMajorWidth);
    const QPen minorPen = tickPen(style->tickMinorWidth);

    // One line across the part at `alongPos` (mm from the page), from its edge towards the
    // first part.
    const auto addLine = [&](double alongPos, double edge, double length, const QPen *pen) {
        const QLineF line = flow.line(alongPos, edge, alongPos, edge - flow.acrossSign() * length);
        auto *item = new LineItem(QLineF(line.p1() * k, line.p2() * k));
        if (pen)
            item->setPen(*pen);
        item->setZValue(ZGrid);
        score->scene->addItem(item);
    };

    for (int p = 0; p < score->layoutPartCount(); ++p) {
        const Part *part = score->parts[p];
        const MePart *contents = mePart(p);
        if (!part->partOutput || !part->timeTicks || !part->alignInTime || !contents)
            continue;
        const double width = contents->partWidth;
        double majorLength = width * style->tickMajorLength / 100;
        double minorLength = width * style->tickMinorLength / 100;
        if (NotationStyles::traits(part->notationstyle).partLongTicks) {
            majorLength = width - part->partShift;
            minorLength = majorLength * 0.5;
        }
        // Ticks stand on the part's edge towards the last part.
        const QRectF band = flow.rect(flow.start(measureRect), partStartAcross(p),
                                      flow.along(measureRect.size()), width);
        const double edge = flow.lastPartEdge(band);
        const double start = flow.start(measureRect);

        for (int t = 1; t < aligner->tickMarks.size(); ++t) {
            const TickMark &tick = aligner->tickMarks[t];
            if (tick.level == TickSixteenth && part->timeTicks16th)
                addLine(start + tick.scaledLoc, edge, 0.3 * minorLength, &minorPen);
            else if (tick.level == TickBeat)
                addLine(start + tick.scaledLoc, edge, majorLength, &majorPen);
            else if (tick.level == TickEighth)
                addLine(start + tick.scaledLoc, edge, minorLength, &minorPen);
        }
        // A "tick" or "short" barline is itself drawn as a tick at the measure's end.
        if (rightBarlineStyle == BarTick)
            addLine(flow.end(measureRect), edge, majorLength, nullptr);
    }
}

QGraphicsItem *Measure::addNoteItem3(int p, int v, QString name, int itemType, bool useCommonFont,
                                     FrameAlign align, bool truncate, ItemKind itemKind,
                                     double shiftRatio, int time, double scaleMain,
                                     double scaleSub)
{
    QList<AlignItem *> *items = alignItems(p, v);
    const Part *part = score->layoutPart(p);
    if (!items || !part)
        return nullptr;
    const Style *style = score->style;
    const StyleTraits &traits = NotationStyles::traits(part->notationstyle);
    const Page &page = *score->page;
    const Flow flow = page.flow();
    const double fs = part->noteFontSize;

    // The gray state draws the glyph smaller, lighter and a little off the line.
    const bool gray = score->directiveNoteMode;
    if (gray) {
        scaleMain *= grayScale;
        scaleSub *= grayScale;
        shiftRatio += grayShift * fs;
    }

    // An empty name stands for the font's "Undefined" glyph.
    if (name.isEmpty())
        name = QStringLiteral("Undefined");
    FontGlyphItem *glyph = makeFontGlyph(part, score->commonRenderer, useCommonFont, name);
    double glyphScale = fs * page.glyphScale;
    if (gray)
        glyph->setOpacity(grayOpacity);
    if (itemKind == KindGrace)
        glyphScale *= style->graceNoteScale;
    else if (itemKind == KindSmallNote || itemKind == KindSmallGrace)
        glyphScale *= style->tozanSmallNoteScale;
    const QSizeF xy = flow.size(glyphScale * scaleMain, glyphScale * scaleSub);
    glyph->setTransform(QTransform::fromScale(xy.width(), xy.height()));

    const GlyphTables tables = flow.glyphTables(*part);
    const QSizeF bounds = glyph->boundingRect().size();
    const bool runAsText = flow.unalignedGlyphsRunAsText() && !part->alignInTime;

    // The frame: base extent F, thinness R and frame along W.
    double F = fs;
    double R = 1.0;
    double W;
    if (itemKind == KindSpacer) {
        R = style->noteSpacerRatio;
        W = R * F;
    } else if (itemKind == KindGrace) {
        R = GlyphGeometry::thinnerRatio(part, itemType);
        W = R * F * style->graceNoteScale;
    } else if (tables.frame.contains(name)) {
        F = fs * tables.frame.value(name);
        W = ownFrameAir * F;
    } else {
        W = GlyphGeometry::frameSize(part, itemType) * fs;
        R = GlyphGeometry::thinnerRatio(part, itemType);
        if (runAsText)
            W *= textRunFrame * flow.along(bounds);
    }
    if (truncate)
        W = truncatedFrame * F * R;
    if (traits.narrowPrev && name == QLatin1String("Prev"))
        W *= kinkoPrevFrame;

    auto *alignItem = new AlignItem;
    alignItem->frameSize = W;
    alignItem->name = name;
    alignItem->itemSizeMain = W;
    alignItem->itemSizeSub = fs;
    alignItem->frameAlign = align;
    alignItem->timeIndex = time;
    alignItem->item = glyph;
    alignItem->ownedGlyph = glyph;
    alignItem->shiftRatio = shiftRatio;
    alignItem->appendTo(*items);

    // Offsets are worked out along and across the time axis, then turned into page x and y.
    const auto centre = [&](bool alongAxis, double ratio, double size) {
        const double extent = alongAxis ? flow.along(bounds) : flow.across(bounds);
        return GlyphGeometry::centringOffset(page, extent, ratio, size);
    };
    const auto farEdge = [&](bool alongAxis, double ratio, double size) {
        const double extent = alongAxis ? flow.along(bounds) : flow.across(bounds);
        return GlyphGeometry::farEdgeOffset(page, extent, ratio, size);
    };
    double alongOffset;
    double acrossOffset;
    switch (itemKind) {
    case KindGrace: {
        // The style's grace ratio and shift are given by page axis: along x a grace glyph
        // is centred at full size and shifted by its own scale down y.
        alongOffset = centre(true, flow.alongOf(1.0, style->graceNoteScale), W);
        double graceShift = 0.0;
        if (!traits.graceOnNoteLine)
            graceShift = flow.acrossOf(style->graceOffsetX * fs,
                                       style->graceOffsetY * fs * style->graceNoteScale);
        acrossOffset = centre(false, style->graceNoteScale, F) + shiftRatio + graceShift;
        alignItem->shiftRatio += graceShift;
        break;
    }
    case KindSmallNote:
    case KindSmallGrace:
        alongOffset = centre(true, 1.0, F * R);
        acrossOffset = farEdge(false, style->tozanSmallNoteScale, F) + shiftRatio;
        break;
    default:
        if (tables.across.contains(name))
            acrossOffset = tables.across.value(name) * F;
        else if (traits.glyphsAtFarEdge && (!flow.fluteDotsCentred() || itemKind != KindDot))
            acrossOffset = farEdge(false, 1.0, fs);
        else
            acrossOffset = centre(false, 1.0, scaleSub * fs);
        acrossOffset += shiftRatio;
        if (tables.along.contains(name))
            alongOffset = tables.along.value(name) * F;
        else if (runAsText)
            alongOffset = 0.0;
        else
            alongOffset = centre(true, 1.0, R * F);
        break;
    }
    const QPointF offset = flow.point(alongOffset, acrossOffset);
    setItemOffset(p, v, int(items->size()) - 1, offset.x(), offset.y());
    return glyph;
}

void Measure::setItemOffset(int p, int v, int i, double x, double y)
{
    AlignItem *item = itemAt(p, v, i);
    if (!item)
        return;
    item->xOffset = x;
    item->yOffset = y;
}
