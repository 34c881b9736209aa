#include "score.h"

#include "layout/linelayout.h"
#include "layout/relayout.h"
#include "model/page.h"
#include "model/part.h"

#include <algorithm>

// The layout entry points run a LineLayout over this score's generated measures and line
// widths; the name room and part widths it reads are numbers of the document alone.

namespace {

// Breaks lines and pages and sizes the measures; a line whose parts do not fit the page across
// is scaled down to fit, which the log says once for the layout.
bool layOutLinesAndPages(Score &score, bool keepLaid = false)
{
    LineLayout layout(score, score.measuresGen, score.lineSizes);
    if (keepLaid)
        layout.keepLaidMeasures();
    const bool done = layout.layOutMeasures();
    if (layout.squeezedLines())
        score.appendLog(Score::tr("The parts of a line do not fit across the page; the line is scaled down to fit.") + QLatin1Char('\n'));
    return done;
}

} // namespace

void relayOutKeepingMeasures(Score &score)
{
    layOutLinesAndPages(score, true);
}

void Score::setMultiMeasureRests(bool searchRuns)
{
    LineLayout(*this, measuresGen, lineSizes).setMultiMeasureRests(searchRuns);
}

bool Score::setMeasuresGen()
{
    return LineLayout(*this, measuresGen, lineSizes).setMeasuresGen();
}

void Score::clearBreaks()
{
    LineLayout(*this, measuresGen, lineSizes).clearBreaks();
}

bool Score::clearMeasureLinePageBreaks()
{
    clearBreaks();
    return true;
}

bool Score::lineBreaksAuto()
{
    return LineLayout(*this, measuresGen, lineSizes).lineBreaksAuto();
}

bool Score::lineBreaksFix()
{
    return LineLayout(*this, measuresGen, lineSizes).lineBreaksFix();
}

bool Score::pageBreaks()
{
    return LineLayout(*this, measuresGen, lineSizes).pageBreaks();
}

bool Score::scaleMeasuresHori2()
{
    return layOutLinesAndPages(*this);
}

bool Score::scaleMeasuresVert2()
{
    return layOutLinesAndPages(*this);
}

void Score::setMeasureTotalStartPad(Measure *measure)
{
    LineLayout(*this, measuresGen, lineSizes).setMeasureTotalStartPad(measure);
}

double Score::getPartFullNamePad() const
{
    // A name of several lines is drawn line under line (column beside column when written
    // upright): its longest line is what the name takes along the line.
    qsizetype longest = 0;
    for (const Part *part : parts) {
        for (const QString &line : part->partName.split(QLatin1Char('\n')))
            longest = std::max(longest, line.size());
    }
    return double(longest) * maxNoteFontSize * 0.8;
}

double Score::partLineWidth(int part) const
{
    const Part *p = parts[part];
    return LineLayout::finiteNonNegative(p->noteFontSize * p->partWidthScale * p->nStaves
                                         * page->lineWidthScale);
}

bool Score::fitAllPages()
{
    return LineLayout(*this, measuresGen, lineSizes).fitAllPages();
}

QPointF Score::fitPageHori(int startMe, int stopMe, QPointF scalePad)
{
    return LineLayout(*this, measuresGen, lineSizes).fitPage(startMe, stopMe, scalePad);
}

QPointF Score::fitPageVert(int startMe, int stopMe, QPointF scalePad)
{
    return LineLayout(*this, measuresGen, lineSizes).fitPage(startMe, stopMe, scalePad);
}
