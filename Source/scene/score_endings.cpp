#include "score.h"

#include "layout/aligner.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/style.h"
#include "scene/brackets.h"
#include "scene/endingtext.h"
#include "scene/movableitem.h"
#include "scene/scene.h"

#include <QCursor>
#include <QFont>
#include <QGraphicsItemGroup>
#include <QGraphicsTextItem>
#include <QTextDocument>

#include <cmath>

namespace {

bool discontinued(const Measure *stop)
{
    return stop->endingType == EndingDiscontinue || stop->endingType == EndingStartDiscontinue;
}

// The grip of an ending, over its first piece `group`; it leads back to measure `startIndex`.
void addEndingHandle(Score &score, QGraphicsItemGroup *group, Measure *start, int startIndex)
{
    const Flow flow = score.page->flow();
    const QRectF r = group->boundingRect();
    const double along = std::trunc(flow.along(r.size()));
    const double across = std::trunc(std::trunc(flow.across(r.size())) * 0.5);
    const QSizeF size = flow.size(along, across);
    auto *handle = new MovableItem(&score, int(size.width()), int(size.height()));
    // Where the across axis runs against x (vertical writing), the hooks lie on the grip's
    // negative side: the grip moves 15 units toward them.
    handle->setPos(group->pos() + flow.point(0, (flow.acrossSign() - 1) * 7.5));
    start->endingItem = handle;
    handle->setAcceptHoverEvents(true);
    handle->setCursor(Qt::ArrowCursor);
    Score::setItemDataEnding(handle, startIndex);
    handle->setFlag(QGraphicsItem::ItemIsSelectable);
    handle->setFlag(QGraphicsItem::ItemIsMovable);
    score.scene->addItem(handle);
    Scene::watch(handle);
}

// The room (millimetres) beside an ending's line standing at `across`, outward to the edge of
// its page or to the header standing there; none where the line stands on or past it.
double roomOutside(const Page &page, const Flow &flow, double across)
{
    const QRectF paper(page.pageOrigin, page.pageSize);
    const QRectF &header = page.headerAreaRect;
    const double outward = -flow.acrossSign();
    double edge = flow.firstPartEdge(paper);
    if (!header.isEmpty() && paper.contains(header) && (flow.lastPartEdge(header) - across) * outward > 0)
        edge = flow.lastPartEdge(header);
    return std::max(0.0, (edge - across) * outward);
}

} // namespace

QGraphicsTextItem *endingText(const Score &score, const QString &numbers, double room)
{
    QFont font = score.style->userDefaultFont;
    font.setBold(true);
    const double k = score.page->pixelPerMillimeter;
    font.setPixelSize(std::max(1, int(score.maxNoteFontSize * 0.77 * k)));
    const bool outside = score.page->flow().endingNumbersOutside();
    const QStringList parts = numbers.split(QStringLiteral(", "));
    // Outside the system the numbers stand one under the other, as they are sung through.
    auto *item = new QGraphicsTextItem(outside ? parts.join(QStringLiteral(".\n")) + QLatin1Char('.')
                                               : parts.join(QStringLiteral("., ")) + QLatin1Char('.'));
    item->setFont(font);
    item->setCacheMode(QGraphicsItem::NoCache);
    // The item's margins stay; the characters are set smaller until the widest line fits.
    const double margins = 2 * item->document()->documentMargin();
    const double wide = item->boundingRect().width() - margins;
    const double fits = room * k - margins;
    if (outside && room > 0 && wide > fits && fits > 0) {
        font.setPixelSize(std::max(1, int(font.pixelSize() * fits / wide)));
        item->setFont(font);
    }
    // Upright in both directions: down the page they stand beside the line, outside the
    // hooks, clear of the notes and their rhythm lines.
    return item;
}

void Score::genEndingNumber(Measure *start, Measure *stop)
{
    const int startIndex = measureIndex(measures, start);
    const int stopIndex = measureIndex(measures, stop);
    // No start of this score, or a stop before it: nothing to draw.
    if (!start || !stop || startIndex < 0 || stopIndex < startIndex)
        return;
    const Flow flow = page->flow();
    const double k = page->pixelPerMillimeter;
    const double L = maxNoteFontSize;
    const QPointF offset = start->endingOffset * L;
    const double endAlong = flow.end(stop->measureRect);
    double a = flow.start(start->measureRect);
    int segCount = 0;
    for (int m = startIndex; m <= stopIndex; ++m) {
        const Measure *measure = measures[m];
        const bool last = m == stopIndex;
        if (!last && !measure->lineBreak)
            continue;
        ++segCount;
        const LineEndType from = segCount == 1 ? LineEndDown : LineEndNone;
        const LineEndType to = last && !discontinued(stop) ? LineEndDown : LineEndNone;
        // The line stops 2 mm short of the stop measure's end.
        const double length = last ? endAlong - a - 2.0 : flow.end(measure->measureRect) - a;
        a += flow.along(offset);
        auto *group = new QGraphicsItemGroup;
        drawEndingNumber(group, LineSolid, length, from, to);
        // The numbers stand at the corner of the start hook.
        const double across = flow.firstPartEdge(measure->measureRect) + flow.across(offset);
        if (segCount == 1)
            group->addToGroup(endingText(*this, start->endingNumberText, roomOutside(*page, flow, across)));
        group->setPos(flow.point(a, across) * k);
        scene->addItem(group);
        if (segCount == 1)
            addEndingHandle(*this, group, start, startIndex);
        if (!last && m + 1 < numMeasures) {
            const Measure *next = measures[m + 1];
            a = flow.start(next->measureRect) + next->aligner->getStartPad();
        }
    }
}

void Score::drawEndingNumber(QGraphicsItemGroup *group, LineType lineType, double length,
                             LineEndType fromEndType, LineEndType toEndType)
{
    const double k = page->pixelPerMillimeter;
    Brackets::drawLinePiece(group, page->flow(), lineType, length * k, fromEndType, toEndType,
                            maxNoteFontSize * 0.8 * k, 0.25 * k);
}
