#include "layout/measurenumber.h"

#include "layout/flow.h"
#include "model/page.h"
#include "model/style.h"
#include "score.h"

#include <QFontMetrics>

#include <algorithm>

int MeasureNumbers::size(const Score &score)
{
    return std::min(3, int(score.maxNoteFontSize));
}

QFont MeasureNumbers::font(const Score &score)
{
    QFont font = score.style->userDefaultFont;
    font.setItalic(true);
    font.setBold(true);
    font.setPixelSize(std::max(1, int(size(score) * score.page->pixelPerMillimeter)));
    return font;
}

namespace {

// How far number `text` runs along its line (mm): its length in horizontal writing, its
// height in vertical writing.
double measureNumberExtent(const Score &score, const QString &text)
{
    const QFontMetrics metrics(MeasureNumbers::font(score));
    const QSizeF drawn(metrics.size(Qt::TextSingleLine, text).width(), metrics.height());
    return score.page->flow().along(drawn) / score.page->pixelPerMillimeter;
}

} // namespace

double MeasureNumbers::reach(const Score &score, const QString &text)
{
    const Page &page = *score.page;
    const int d = size(score);
    if (!page.flow().horizontal())
        return page.stageBracket ? 2 * d : 1.5 * d;
    const double gap = page.stageBracket ? d : 0.8 * d;
    return gap + measureNumberExtent(score, text);
}

bool MeasureNumbers::linesBracketed(const Score &score)
{
    return score.numParts > 1 && score.page->stageBracket;
}

double MeasureNumbers::beyondMargin(const Score &score, const QString &text)
{
    constexpr double edgeGap = 0.5;
    const Page &page = *score.page;
    if (!linesBracketed(score))
        return 0.0;
    const double margin = page.flow().start(page.pageArea);
    const double before = reach(score, text);
    double room = std::max(0.0, before + edgeGap - margin);
    // A number longer than the margin holds, half a millimetre clear of the paper's edge and of
    // the area's start, would stand across that start, where the frame's line runs and where the
    // scene moves it in past the line, over the bracket: it stands inside the area instead.
    if (room > 0.0 && measureNumberExtent(score, text) + 2 * edgeGap > margin)
        room = before + edgeGap;
    if (room <= 0.0 || !page.drawStageLine)
        return room;
    // The frame stays on the area's start, where the bracket would run along its line.
    const double pens = 0.5 * (stageLineBracketPen + score.style->stageLineWidth);
    return std::max(room, stageLineBracketDepth + pens + edgeGap);
}
