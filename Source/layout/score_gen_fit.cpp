/*
 * Places lines and parts across the page. fitAllPages cuts the generated measures at pageBreak and
 * hands each page to fitPage, which chooses a scale for the widths and a pad between lines, sets
 * the span of each measure and lets placeParts divide it. Scale and pad travel from page to page
 * as a QPointF, x the scale and y the pad, so pages must be fitted in order. Breaks, line numbers
 * and lineSizes must be in place beforehand.
 */
#include "score.h"

#include "model/measure.h"
#include "model/mepart.h"
#include "model/page.h"
#include "model/part.h"

#include <algorithm>

namespace {

// Places the frame across the time axis, keeping its place along it.
void setAcrossSpan(QRectF &rect, const Flow &flow, double start, double length)
{
    const double alongStart = flow.along(rect.topLeft());
    const double alongLength = flow.along(rect.size());
    rect = flow.rect(alongStart, start, alongLength, length);
}

// The smaller coordinate of a span that runs `length` from `distance` away from `edge`,
// in the direction in which the parts follow each other.
double spanStart(const Flow &flow, double edge, double distance, double length)
{
    // With a sign of -1, an edge of 100, a distance of 10 and a length of 20, the span runs from
    // 90 down to 70 and the result is 70.
    const double sign = flow.acrossSign();
    return std::min(edge + sign * distance, edge + sign * (distance + length));
}

} // namespace

bool Score::fitAllPages()
{
    page->clearPages();
    QPointF scalePad(1.0, 0.0);
    int start = 0;
    const int count = int(measuresGen.size());
    for (int i = 0; i < count; ++i) {
        if (measuresGen[i]->pageBreak) {
            scalePad = fitPage(start, i, scalePad);
            start = i + 1;
        }
    }
    // The measures after the last page break form the final page; there are none when the last
    // measure carries the break itself.
    if (start <= count - 1)
        fitPage(start, count - 1, scalePad);
    return true;
}

QPointF Score::fitPageHori(int startMe, int stopMe, QPointF scalePad)
{
    return fitPage(startMe, stopMe, scalePad);
}

QPointF Score::fitPageVert(int startMe, int stopMe, QPointF scalePad)
{
    return fitPage(startMe, stopMe, scalePad);
}

bool Score::endsLineOnPage(int genIndex) const
{
    // The last measure closes its line even where its flag was left unset.
    return measuresGen[genIndex]->lineBreak || genIndex == measuresGen.size() - 1;
}

double Score::lineWidthOf(const Measure *measure) const
{
    return finiteNonNegative(lineSizes.value(measure->lineNumber));
}

QPointF Score::fitPage(int start, int stop, QPointF previous)
{
    const int count = int(measuresGen.size());
    // A range that is empty or out of bounds passes the previous values on and opens no page.
    if (start < 0 || stop >= count || start > stop)
        return previous;
    const Flow flow = page->flow();
    const double room = finiteNonNegative(flow.across(page->pageArea.size()));
    int lines = 0;
    double widths = 0.0;
    for (int i = start; i <= stop; ++i) {
        if (endsLineOnPage(i)) {
            ++lines;
            widths += lineWidthOf(measuresGen[i]);
        }
    }

    double scale = previous.x();
    double pad = start == 0 ? finiteNonNegative(page->lineWidthPad) : previous.y();
    // The last page is stretched only with pageFit; otherwise it takes over the scale and pad of
    // the page before. With room 100 and three lines of 20, the scale is 100 / 60 and the pad (100
    // - 60) / 2 = 20.
    if (page->pageFit || stop != count - 1) {
        // A page of no width keeps the scale before it, a page of one line the pad.
        if (widths > 0.0)
            scale = room / widths;
        if (lines > 1)
            pad = finiteNonNegative((room - widths) / (lines - 1));
    }
    // The banded style keeps natural widths, but a page narrower than its lines takes them in.
    const double bandScale = widths > room && widths > 0.0 ? room / widths : 1.0;
    // The two styles fill the page differently: with drawStageLine the widths are scaled and lines
    // touch, without it the widths stay and the pad goes between the lines.
    const double partScale = page->drawStageLine ? scale : bandScale;
    const double gap = page->drawStageLine ? 0.0 : pad;

    const double edge = flow.firstPartEdge(page->pageArea.translated(page->pageOrigin));
    double loc = 0.0;
    for (int i = start; i <= stop; ++i) {
        Measure *measure = measuresGen[i];
        const double extent = lineWidthOf(measure) * partScale;
        setAcrossSpan(measure->measureRect, flow, spanStart(flow, edge, loc, extent), extent);
        placeParts(measure, partScale);
        // Measures of one line share the same loc; it moves on only after the measure that closes
        // the line.
        if (measure->lineBreak)
            loc += extent + gap;
    }

    // A blank-page break adds its page even after the last measure, while a plain new page is
    // opened only when more measures follow.
    if (leavesBlankPage(measuresGen[stop]->userBreakType))
        page->addNewPage(true);
    else if (stop != count - 1)
        page->addNewPage(false);
    return QPointF(scale, pad);
}

void Score::placeParts(Measure *measure, double scale)
{
    const Flow flow = page->flow();
    double distance = 0.0;
    for (int p = 0; p < layoutPartCount(); ++p) {
        MePart *mePart = measure->meParts.value(p);
        if (!parts[p]->partOutput || !mePart)
            continue;
        // A part resting through the line takes no width, so the parts after it close up. Origins
        // count from the measure's own edge, not from the page.
        const double width = mePart->restOnlyLine ? 0.0 : partLineWidth(p) * scale;
        mePart->partWidth = width;
        mePart->partOrigin = spanStart(flow, 0.0, distance, width);
        distance += width;
    }
}
