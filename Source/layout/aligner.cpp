#include "layout/aligner.h"

#include "layout/alignitem.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "model/voice.h"
#include "score.h"

#include <QDebug>
#include <QGraphicsItem>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Working record of the time alignment: one item aligned in time and its time key.
struct TimeItem
{
    int partNo;
    int listNo;
    int itemNo;
    qint64 time;
};

// Level of tick k of a measure (one tick per 64th note).
TickLevel tickLevel(int k, int beats, int beatType)
{
    int beatTicks;
    if (beatType <= 4)
        beatTicks = 16;
    else if ((beatType == 8 || beatType == 16) && beats % 6 == 0)
        beatTicks = 24;
    else if (beatType == 8)
        beatTicks = 0;
    else
        return TickFiner;
    if (beatTicks && k % beatTicks == 0)
        return TickBeat;
    if (k % 8 == 0)
        return TickEighth;
    return k % 4 == 0 ? TickSixteenth : TickFiner;
}

// Time key of an item in 64ths of the measure's clock: voice items count in their part's
// divisions, ticks already in 64ths of the clock.
qint64 timeKey(const Measure &measure, int part, const AlignItem *item, bool tick)
{
    return tick ? qint64(item->timeIndex) : measure.clockTime(part, item->timeIndex) * 16;
}

void scaleLocations(QList<AlignItem *> &items, double ratio)
{
    for (AlignItem *item : items)
        item->location *= ratio;
}

} // namespace

Aligner::Aligner(Score *owner, QObject *parent) : QObject(parent), score(owner) {}

Aligner::~Aligner() = default;

void Aligner::setUpTicks(int beats, int beatType, int divisions, int duration)
{
    // A measure without divisions is laid out as one division per quarter; this runs at every
    // regeneration, so it is a diagnostic line rather than an entry in the score's log.
    if (divisions <= 0) {
        qDebug().noquote()
            << QStringLiteral("setUpTics divisions = %1, changed to 1 to continue").arg(divisions);
        divisions = 1;
    }
    tickItems.clear();
    tickStore.reset();
    tickMarks.clear();
    laid = {};
    ticksUp = true;
    partReaches.clear();
    beamedStems.clear();

    double width = 0.0;
    for (int p = 0; p < score->layoutPartCount(); ++p)
        width = qMax(width, score->parts[p]->noteFontSize * score->style->timeTickRatio);

    // One tick per 64th note, the last partial one included.
    qint64 count = duration > 0 ? (qint64(duration) * 16 + divisions - 1) / divisions : 0;
    if (count > maxTicks) {
        score->appendLog(tr("Time ticks: a measure of %1 divisions at %2 per quarter note is "
                            "cut to %3 ticks.")
                             .arg(duration)
                             .arg(divisions)
                             .arg(maxTicks) + QLatin1Char('\n'));
        count = maxTicks;
    }
    tickStore = std::make_unique<AlignItem[]>(std::size_t(count));
    tickItems.reserve(count);
    for (int k = 0; k < count; ++k) {
        AlignItem *tick = &tickStore[k];
        // Huge divisions from a file must not overflow the time key; such ticks stay at the end.
        tick->timeIndex = int(qMin<qint64>(qint64(k) * divisions, std::numeric_limits<int>::max()));
        tick->frameSize = width;
        tick->frameAlign = AlignTime;
        tick->location = k * width;
        tick->tickLevel = tickLevel(k, beats, beatType);
        tickItems.append(tick);
    }
}

void Aligner::keepTickMarks()
{
    if (!std::exchange(ticksUp, false))
        return;
    tickMarks.clear();
    tickMarks.reserve(tickItems.size());
    for (const AlignItem *tick : std::as_const(tickItems))
        tickMarks.append({tick->scaledLoc, TickLevel(tick->tickLevel)});
    tickItems.clear();
    tickStore.reset();
}

QList<QList<AlignItem *> *> Aligner::collectLists(Measure *measure, bool inTime,
                                                  QList<int> *partNumbers) const
{
    QList<QList<AlignItem *> *> lists;
    const int parts = qMin(score->layoutPartCount(), int(measure->meParts.size()));
    for (int p = 0; p < parts; ++p) {
        const Part *part = score->parts[p];
        MePart *contents = measure->meParts[p];
        if (part->alignInTime != inTime || !part->partOutput || !contents)
            continue;
        for (Voice *voice : std::as_const(contents->voices)) {
            if (!voice || !voice->used)
                continue;
            lists.append(&voice->alignItems);
            if (partNumbers)
                partNumbers->append(p);
        }
    }
    return lists;
}

double Aligner::alignParts2(Measure *measure)
{
    partAlignItemList = collectLists(measure, false);
    QList<double> widths;
    double widest = 0.0;
    for (const QList<AlignItem *> *items : std::as_const(partAlignItemList)) {
        const double width = items->isEmpty()
            ? pads()
            : startPad + items->last()->location + items->last()->frameSize + endPad;
        widths.append(width);
        widest = qMax(widest, width);
    }
    for (int l = 0; l < partAlignItemList.size(); ++l) {
        // A list without natural content keeps its places rather than divide by zero.
        const double content = widths[l] - pads();
        if (widths[l] != widest && content > 0.0)
            scaleLocations(*partAlignItemList[l], (widest - pads()) / content);
    }
    return widest;
}

double Aligner::alignPartsByTime4(Measure *measure)
{
    QList<int> partNumbers;
    timeAlignItemList = collectLists(measure, true, &partNumbers);
    if (timeAlignItemList.isEmpty())
        return 0.0;
    timeAlignItemList.append(&tickItems);
    // The tick lane sorts after every part at the same time.
    partNumbers.append(score->layoutPartCount());

    for (QList<AlignItem *> *items : std::as_const(timeAlignItemList)) {
        for (AlignItem *item : std::as_const(*items))
            item->fixed = false;
    }
    alignSameTimes(*measure, partNumbers);

    double contentEnd = 0.0;
    for (const QList<AlignItem *> *items : std::as_const(timeAlignItemList)) {
        if (!items->isEmpty())
            contentEnd = qMax(contentEnd, items->last()->location + items->last()->frameSize);
    }
    for (QList<AlignItem *> *items : std::as_const(timeAlignItemList))
        stretchGaps(*items, contentEnd);
    return startPad + contentEnd + endPad;
}

void Aligner::alignSameTimes(const Measure &measure, const QList<int> &partNumbers)
{
    const int tickList = int(timeAlignItemList.size()) - 1;
    QList<TimeItem> records;
    for (int l = 0; l < timeAlignItemList.size(); ++l) {
        const QList<AlignItem *> &items = *timeAlignItemList[l];
        for (int i = 0; i < items.size(); ++i) {
            if (items[i]->frameAlign == AlignTime)
                records.append({partNumbers[l], l, i, timeKey(measure, partNumbers[l], items[i], l == tickList)});
        }
    }
    // Equal times and parts keep their creation order.
    std::stable_sort(records.begin(), records.end(), [](const TimeItem &a, const TimeItem &b) {
        return a.time < b.time || (a.time == b.time && a.partNo < b.partNo);
    });

    for (int first = 0; first < records.size();) {
        int end = first + 1;
        while (end < records.size() && records[end].time == records[first].time)
            ++end;
        if (end - first >= 2) {
            double peak = 0.0;
            for (int r = first; r < end; ++r)
                peak = qMax(peak, timeAlignItemList[records[r].listNo]->at(records[r].itemNo)->location);
            for (int r = first; r < end; ++r) {
                QList<AlignItem *> &items = *timeAlignItemList[records[r].listNo];
                items[records[r].itemNo]->fixed = true;
                const double shift = peak - items[records[r].itemNo]->location;
                if (shift > 0.0) {
                    for (int i = records[r].itemNo; i < items.size(); ++i)
                        items[i]->location += shift;
                }
            }
        }
        first = end;
    }
}

void Aligner::stretchGaps(QList<AlignItem *> &items, double contentEnd)
{
    QList<int> pending;
    double prev = 0.0;
    // Widens the gap before `prev`'s next anchor by u, spreading the pending items by their
    // own frame sizes; gaps are never narrowed.
    const auto spread = [&](double u) {
        if (u > 1.0) {
            double acc = 0.0;
            for (int j : std::as_const(pending)) {
                if (items[j]->frameAlign != AlignWithPrevious)
                    acc += items[j]->frameSize;
                items[j]->location = prev + acc * u;
            }
        }
        pending.clear();
    };
    // Ratio of the anchored span to the natural span ending at `naturalEnd`; 1 without one.
    const auto ratio = [&](double anchored, double naturalEnd) {
        const double natural = naturalEnd - prev;
        return natural > 0.0 ? (anchored - prev) / natural : 1.0;
    };

    for (int i = 0; i < items.size(); ++i) {
        if (!items[i]->fixed) {
            pending.append(i);
            continue;
        }
        const double u = i == 0
            ? 1.0
            : ratio(items[i]->location, items[i - 1]->location + items[i - 1]->frameSize);
        spread(u);
        prev = items[i]->location;
    }
    const double tail = items.isEmpty()
        ? 1.0
        : ratio(contentEnd, items.last()->location + items.last()->frameSize);
    spread(tail);
    scale = tail;
}

void Aligner::alignPartsMerge(Measure *measure)
{
    const double spread = alignParts2(measure);
    const double aligned = alignPartsByTime4(measure);
    maxWidth = aligned > spread ? aligned : spread;
    const double content = spread - pads();
    if (content > 0.0) {
        const double ratio = (maxWidth - pads()) / content;
        for (QList<AlignItem *> *items : std::as_const(partAlignItemList))
            scaleLocations(*items, ratio);
    }
    partAlignItemList.append(timeAlignItemList);
    laid = {true, false, startPad, endPad, 0.0};
}

void Aligner::scaleWidth(double width)
{
    const double content = maxWidth - pads();
    const double ratio = content > 0.0 ? (width - pads()) / content : 1.0;
    // A measure squeezed below its pads keeps its items at the start pad, never reversed.
    scale = std::isfinite(ratio) ? qMax(0.0, ratio) : 1.0;
    // Glyphs shrink less than the spacing does: at half the width they keep 0.6 of their size.
    const double shrink = scale < 1.0 ? 1.0 - (1.0 - scale) * 0.8 : 1.0;
    for (QList<AlignItem *> *items : std::as_const(partAlignItemList))
        placeList(*items, shrink);
    for (QList<AlignItem *> *items : std::as_const(partAlignItemList)) {
        if (items != &tickItems)
            sizeGlyphs(*items, width, shrink);
    }
    laid.scaled = true;
    laid.width = width;
}

QList<Aligner::Place> Aligner::places(const QList<AlignItem *> &items, double start, double content, double scale,
                                      double shrink)
{
    QList<Place> placed;
    placed.reserve(items.size());
    double cursor = start;
    QList<int> backward;
    const auto extent = [&](int i) { return items[i]->frameSize * shrink; };
    // Places the stacked items backwards, each ending where the one after it begins.
    const auto placeBackward = [&](double anchor) {
        const double movesWith = anchor;
        bool previousWasWith = false;
        while (!backward.isEmpty()) {
            const int j = backward.takeLast();
            placed[j] = {previousWasWith ? anchor : anchor - extent(j), movesWith};
            anchor = placed[j].at;
            previousWasWith = items[j]->frameAlign == AlignWithPrevious;
        }
    };

    for (int i = 0; i < items.size(); ++i) {
        const AlignItem *item = items[i];
        placed.append({0.0, 0.0});
        double at;
        switch (item->frameAlign) {
        case AlignBeforeNext:
            backward.append(i);
            continue;
        case AlignCenter:
            // What follows a centred item (its dots) goes after it.
            at = start + 0.5 * content - 0.5 * item->frameSize;
            break;
        case AlignAfterPrevious:
            at = cursor;
            break;
        case AlignWithPrevious:
            if (!backward.isEmpty()) {
                backward.append(i);
                continue;
            }
            at = i > 0 ? placed[i - 1].at : 0.0;
            break;
        default:
            at = start + item->location * scale;
            break;
        }
        placed[i] = {at, at};
        placeBackward(at);
        cursor = at + extent(i);
    }
    placeBackward(start + content);
    return placed;
}

void Aligner::placeList(QList<AlignItem *> &items, double shrink)
{
    const QList<Place> placed = places(items, startPad, (maxWidth - pads()) * scale, scale, shrink);
    for (int i = 0; i < items.size(); ++i)
        items[i]->scaledLoc = placed[i].at;
}

void Aligner::sizeGlyphs(QList<AlignItem *> &items, double width, double shrink)
{
    // The glyphs themselves are stretched when the scene build places them.
    for (int i = 0; i < items.size(); ++i) {
        AlignItem *item = items[i];
        if (!item->item)
            continue;
        if (item->name.startsWith(QLatin1String("Repeat"))) {
            // A repeat glyph fills the space up to the next item, whatever the scale.
            const double next = i + 1 < items.size() ? items[i + 1]->scaledLoc : width - endPad;
            if (item->frameSize != 0.0)
                item->glyphAlong = (next - item->scaledLoc) / item->frameSize;
        } else if (scale < 1.0) {
            item->glyphAlong = shrink;
            item->itemSizeMain *= scale;
        }
    }
}
