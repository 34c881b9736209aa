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

double MeasureNumbers::reach(const Score &score, const QString &text)
{
    const Page &page = *score.page;
    const int d = size(score);
    if (!page.flow().horizontal())
        return page.stageBracket ? 2 * d : 1.5 * d;
    const double gap = page.stageBracket ? d : 0.8 * d;
    const int length = QFontMetrics(font(score)).size(Qt::TextSingleLine, text).width();
    return gap + length / page.pixelPerMillimeter;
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
    const double room = std::max(0.0, reach(score, text) + edgeGap - page.flow().start(page.pageArea));
    if (room <= 0.0 || !page.drawStageLine)
        return room;
    // The frame stays on the area's start, where the bracket would run along its line.
    const double pens = 0.5 * (stageLineBracketPen + score.style->stageLineWidth);
    return std::max(room, stageLineBracketDepth + pens + edgeGap);
}
