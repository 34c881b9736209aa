/*
 * Splits the generated measures into lines and pages. lineBreaksAuto fills each line up to its
 * length and lineBreaksFix counts measures per line; both leave lineBreak flags, line numbers and
 * one lineSizes entry per line. pageBreaks then walks those flags and sizes and marks the measures
 * that end a page, so it has to run after one of the two. The finite helpers turn NaN, infinite
 * and negative numbers into usable ones before they reach the sums.
 */
#include "score.h"

#include "layout/aligner.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/page.h"
#include "model/part.h"

#include <cmath>

namespace {

// The NonFit kinds end a page just as their plain twins do; they differ only in how the closing
// line is stretched.
bool endsPage(BreakKind kind)
{
    return kind == BreakPage || kind == BreakWhitePage || kind == BreakPageNonFit
        || kind == BreakWhitePageNonFit;
}

} // namespace

double Score::finitePositive(double value, double fallback)
{
    return std::isfinite(value) && value > 0.0 ? value : fallback;
}

double Score::finiteNonNegative(double value)
{
    return std::isfinite(value) && value > 0.0 ? value : 0.0;
}

void Score::clearBreaks()
{
    // Walks all measures, not only the generated ones, so flags from an earlier layout also go
    // from measures now hidden in a joined rest. The line breakers rely on it, as they only ever
    // set flags.
    for (Measure *measure : std::as_const(measures)) {
        measure->lineBreak = false;
        measure->pageBreak = false;
    }
}

bool Score::clearMeasureLinePageBreaks()
{
    clearBreaks();
    return true;
}

double Score::partLineWidth(int part) const
{
    const Part *p = parts[part];
    return finiteNonNegative(p->noteFontSize * p->partWidthScale * p->nStaves * page->lineWidthScale);
}

double Score::measureUserScale(const Measure *measure)
{
    return finitePositive(measure->userScale, 1.0);
}

double Score::automaticLength(const Measure *measure) const
{
    const double scale = measureUserScale(measure) * finitePositive(page->measureScale, 1.0);
    if (!page->measureTimeProportional)
        return finiteNonNegative(measure->aligner->getMaxWidth() * scale);
    // Eight length units per quarter note, each measure by its own divisions.
    const double perDivision = 8.0 / qMax(1, measure->divisions);
    // With 2 divisions per quarter and a duration of 8 this is 8 * 4.0 = 32 units before scaling.
    // The share of the start pad is added after the scale, so it does not grow with it.
    return finiteNonNegative(qMax(0, measure->measureDuration) * perDivision * scale
                             + 0.8 * measure->aligner->getStartPad());
}

double Score::lineLength() const
{
    return finiteNonNegative(page->flow().along(page->pageArea.size()));
}

// lineStart is an index into measuresGen, so 0 means the first line of the score, the only one
// that gives up room to the header area.
double Score::lineStartPad(int lineStart, bool nameRoom) const
{
    double pad = 0.0;
    if (nameRoom && page->displayPartFullName)
        pad += getPartFullNamePad();
    if (lineStart == 0 && page->titleFirstStageTop)
        pad += finiteNonNegative(page->headerAreaSize);
    // A pad that leaves no room for music is dropped for that line.
    return pad < lineLength() ? pad : 0.0;
}

void Score::prepareMeasure(Measure *measure)
{
    setMeasureTotalStartPad(measure);
    measure->aligner->alignPartsMerge(measure);
}

void Score::closeLine(int start, int end, bool endsLine)
{
    double width = 0.0;
    for (int p = 0; p < layoutPartCount(); ++p) {
        if (!parts[p]->partOutput)
            continue;
        // A part with partWholeRestLine set keeps its width even when it rests through the whole
        // line. Otherwise one measure that is missing or not rest-only is enough to keep it.
        bool resting = !parts[p]->partWholeRestLine;
        for (int i = start; i <= end && resting; ++i) {
            const MePart *mePart = measuresGen[i]->meParts.value(p);
            resting = mePart && mePart->restOnlyPart;
        }
        // The flag is written when false as well, replacing the result of an earlier layout;
        // placeParts reads it to give the part no width.
        for (int i = start; i <= end; ++i) {
            if (MePart *mePart = measuresGen[i]->meParts.value(p))
                mePart->restOnlyLine = resting;
        }
        if (!resting)
            width += partLineWidth(p);
    }
    // Callers close lines in order, which makes the index in lineSizes equal to the lineNumber of
    // the measures on that line.
    lineSizes.append(width);
    if (endsLine)
        measuresGen[end]->lineBreak = true;
}

bool Score::lineBreaksAuto()
{
    clearBreaks();
    lineSizes.clear();
    page->clearPages();
    const double length = lineLength();
    int line = 0;
    int start = 0;
    double used = 0.0;
    for (int i = 0; i < measuresGen.size(); ++i) {
        Measure *measure = measuresGen[i];
        // The break before this measure is not decided yet, so apart from the first measure it is
        // prepared as if it stood inside a line. sizeMeasures prepares it again once the flags
        // stand.
        prepareMeasure(measure);
        const double a = automaticLength(measure);
        const double pad = lineStartPad(start, false);
        // Strictly longer: a measure that fills the line exactly stays on it.
        if (i > start
            && (pad + used + a > length || measuresGen[i - 1]->userBreakType != BreakNone)) {
            // The measure that did not fit opens the next line, whatever its own length, so one
            // longer than a line gets a line to itself. With a length of 100, no pad and measures
            // of 40, 60 and 10, the first two share a line and the third starts another.
            closeLine(start, i - 1, true);
            ++line;
            start = i;
            used = 0.0;
        }
        used += a;
        measure->lineNumber = line;
    }
    if (!measuresGen.isEmpty())
        closeLine(start, int(measuresGen.size()) - 1, false);
    return true;
}

bool Score::lineBreaksFix()
{
    clearBreaks();
    lineSizes.clear();
    page->clearPages();
    int line = 0;
    int start = 0;
    int onLine = 0;
    const int count = int(measuresGen.size());
    for (int i = 0; i < count; ++i) {
        Measure *measure = measuresGen[i];
        prepareMeasure(measure);
        measure->lineNumber = line;
        // onLine counts the measures already on the line: with 4 per line the break falls when it
        // is 3, at the fourth measure. A user break ends the line after its own measure.
        if (onLine == page->measuresPerLine - 1 || measure->userBreakType != BreakNone) {
            closeLine(start, i, true);
            ++line;
            onLine = 0;
            start = i + 1;
        } else {
            ++onLine;
        }
    }
    // When the last measure has closed its line, start equals count and no empty line is added.
    if (start < count)
        closeLine(start, count - 1, false);
    return true;
}

bool Score::pageBreaks()
{
    page->clearPages();
    const Flow flow = page->flow();
    double room = flow.across(page->pageArea.size());
    int line = 0;
    double used = 0.0;
    const int lines = int(lineSizes.size());
    for (Measure *measure : std::as_const(measuresGen)) {
        if (!measure->lineBreak && measure->userBreakType == BreakNone)
            continue;
        if (line >= lines)
            break;
        used += lineSizes[line] + page->lineWidthPad;
        // Looks one line ahead, so the pad behind the last line of a page does not count against
        // the room. With room 100, pad 5 and lines of 30, used is 70 after two lines and 70 + 30
        // still fits; after the third it is 105 and the page ends.
        if ((line < lines - 1 && used + lineSizes[line + 1] > room) || endsPage(measure->userBreakType)) {
            measure->pageBreak = true;
            page->addNewPage(measure->userBreakType == BreakWhitePage
                             || measure->userBreakType == BreakWhitePageNonFit);
            room = flow.across(page->pageArea.size());
            used = 0.0;
        }
        ++line;
    }
    return true;
}

bool Score::beginsLine(int genIndex) const
{
    // An index outside the list, such as the -1 of a measure that was not found, counts as the
    // beginning of a line.
    return genIndex <= 0 || genIndex > measuresGen.size() || measuresGen[genIndex - 1]->lineBreak;
}
