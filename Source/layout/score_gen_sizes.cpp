/*
 * Gives the generated measures their length and place along the line, and runs the whole layout.
 * layOutMeasures breaks lines, then pages, then calls sizeMeasures and at last fitAllPages, which
 * turns to the other axis. sizeMeasures goes through the measures and hands each closed line to
 * placeLine, which multiplies natural lengths by one common factor. The pads worked out here go to
 * the aligners and so also affect where lineBreaksAuto breaks.
 */
#include "score.h"

#include "layout/aligner.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"

#include <algorithm>
#include <cmath>

namespace {

// Room of a time signature in units of the note-font size, for the traditional styles,
// by writing direction: the vertical figures stand taller.
double timeSignatureRoom(const Flow &flow)
{
    static constexpr double room[] = {1.8, 1.0};
    // The bool is the index: false, for vertical writing, reads 1.8 and true reads 1.0.
    return room[flow.horizontal()];
}

constexpr double staffTimeSignatureRoom = 0.9;
constexpr double clefRoom = 0.75;

// Room of a key signature; the unset key counts as no accidentals.
double keyRoom(int fifths)
{
    // Three sharps and three flats both take 3 * 0.26 + 0.3 = 1.08; no accidentals still leave
    // 0.3.
    return (fifths == -99 ? 0 : std::abs(fifths)) * 0.26 + 0.3;
}

// Places the frame along the time axis, keeping its place across it.
void setAlongSpan(QRectF &rect, const Flow &flow, double start, double length)
{
    const double acrossStart = flow.across(rect.topLeft());
    const double acrossLength = flow.across(rect.size());
    rect = flow.rect(start, acrossStart, length, acrossLength);
}

// Factor that shrinks a line of natural length `natural` into `room` and never stretches it.
double shrinkOnly(double natural, double room)
{
    // A natural length of 125 in a room of 100 gives 0.8, one of 80 gives 1.
    return natural > room && natural > 0.0 ? room / natural : 1.0;
}

// Factor that makes a line of natural length `natural` exactly `room` long.
double fitExactly(double natural, double room)
{
    // A line without length keeps the factor 1, which avoids a division by zero.
    return natural > 0.0 ? room / natural : 1.0;
}

} // namespace

bool Score::leavesBlankPage(BreakKind kind)
{
    return kind == BreakWhitePage || kind == BreakWhitePageNonFit;
}

bool Score::nonFitBreak(BreakKind kind)
{
    // lineFactor lets a line that ends with one of these kinds fall short of the full length.
    return kind == BreakLineNonFit || kind == BreakPageNonFit || kind == BreakWhitePageNonFit;
}

bool Score::scaleMeasuresHori2()
{
    // The writing direction comes from the page's Flow, so both entry points can run the same
    // layout.
    return layOutMeasures();
}

bool Score::scaleMeasuresVert2()
{
    return layOutMeasures();
}

bool Score::layOutMeasures()
{
    if (page->autoNewLine) {
        lineBreaksAuto();
        // Has to follow the line breaks, whose lineSizes it adds up, and come before sizeMeasures,
        // which opens a new page at each pageBreak.
        pageBreaks();
        sizeMeasures(SizeAutomatic);
    } else {
        lineBreaksFix();
        pageBreaks();
        sizeMeasures(page->measureEqualLength ? SizeEqual : SizeFree);
    }
    return fitAllPages();
}

double Score::getPartFullNamePad() const
{
    qsizetype longest = 0;
    for (const Part *part : parts)
        longest = std::max(longest, part->partName.size());
    // Counts 0.8 of the largest note font for each character: a longest name of 5 at size 10 takes
    // 40. Hidden parts count too.
    return double(longest) * maxNoteFontSize * 0.8;
}

double Score::barStartPad(const Measure *measure) const
{
    const Style *s = style;
    // The style's bar measures are multiplied by this unit, so the pads grow with the largest note
    // font.
    const double unit = 0.06 * maxNoteFontSize;
    // A repeat decides before the barline style does, and needs no leftBarLine to get its room.
    if (measure->leftRepeat == 1)
        return unit * (s->measureThickLineWidth + s->measureDoubleLineSpacing + s->measureRepeatDotOffset
                       + s->measureRepeatDotRadius)
            + 0.2 * maxNoteFontSize;
    if (!measure->leftBarLine)
        return 0.0;
    if (measure->leftBarlineStyle == 2)
        return unit * s->measureDoubleLineSpacing;
    if (measure->leftBarlineStyle == 3)
        return unit * (s->measureThickLineWidth + s->measureDoubleLineSpacing);
    return 0.0;
}

double Score::barEndPad(const Measure *measure) const
{
    const Style *s = style;
    const double unit = 0.06 * maxNoteFontSize;
    // The trailing pad and the tenth of a font size at the end are added for any barline; the
    // branches only add what the bar itself takes. Style 1 brings the thick line on this side,
    // where barStartPad looks for 3.
    double pad = s->trailingPad;
    if (measure->rightRepeat == 2)
        pad += unit * (s->measureThickLineWidth + s->measureDoubleLineSpacing + s->measureRepeatDotOffset
                       + s->measureRepeatDotRadius);
    else if (measure->rightBarLine && measure->rightBarlineStyle == 2)
        pad += unit * s->measureDoubleLineSpacing;
    else if (measure->rightBarLine && measure->rightBarlineStyle == 1)
        pad += unit * (s->measureThickLineWidth + s->measureDoubleLineSpacing);
    return pad + 0.1 * maxNoteFontSize;
}

void Score::setMeasureTotalStartPad(Measure *measure)
{
    const int genIndex = int(measuresGen.indexOf(measure));
    // Depends on the lineBreak of the measure before, so the pad is final only once that break is
    // decided.
    const bool lineStart = beginsLine(genIndex);
    measure->aligner->setEndPad(finiteNonNegative(barEndPad(measure)));
    const int partCount = layoutPartCount();
    if (partCount == 0)
        return;

    double clef = 0.0;
    double key = 0.0;
    double time = 0.0;
    // Clef, key and time are set and not summed: the parts share one start pad, so several staff
    // parts need the room of one clef, not of several.
    for (int p = 0; p < partCount; ++p) {
        const Part *part = parts[p];
        const bool staff = part->notationstyle == StaffNotation;
        // At the start of a line a staff repeats clef and key, so their room is taken even when
        // the measure gives neither.
        if (staff && lineStart) {
            clef = clefRoom;
            key = keyRoom(measure->fifths);
        } else if (staff) {
            const MePart *mePart = measure->meParts.value(p);
            // clefGiven is read by staff, so the count is held between 0 and MaxStaves.
            for (int s = 0; s < qBound(0, part->nStaves, MaxStaves); ++s) {
                if (mePart && mePart->clefGiven[s])
                    clef = clefRoom;
                if (measure->keyGiven)
                    key = keyRoom(measure->fifths);
            }
        }
        if (measure->timeGiven && page->measureDisplayTimeSignature)
            time = staff ? staffTimeSignatureRoom : timeSignatureRoom(page->flow());
    }
    const double name = genIndex == 0 && page->displayPartFullName ? getPartFullNamePad() : 0.0;
    // For a staff at a line start with a time signature and no accidentals, the sum is 0.75 + 0.3
    // + 0.9 = 1.95 font sizes, plus the leading pad.
    const double pad = barStartPad(measure) + name + (clef + key + time + style->leadingPad) * maxNoteFontSize;
    measure->aligner->setStartPad(finiteNonNegative(pad));
}

double Score::naturalLength(const Measure *measure, SizeMode mode) const
{
    switch (mode) {
    case SizeAutomatic:
        return automaticLength(measure);
    case SizeEqual:
        // This is a number of shares, not a length; placeLine turns it into one through the
        // factor.
        return measureUserScale(measure);
    case SizeFree:
        break;
    }
    return finiteNonNegative(measure->aligner->getMaxWidth() * measureUserScale(measure));
}

double Score::lineFactor(int start, int end, double natural, double room, SizeMode mode) const
{
    const Measure *last = measuresGen[end];
    const bool nonFit = nonFitBreak(last->userBreakType);
    const bool lastLine = end == measuresGen.size() - 1;
    const bool keepLength = nonFit || (lastLine && !page->lastLineFit);
    if (mode != SizeEqual)
        return keepLength ? shrinkOnly(natural, room) : fitExactly(natural, room);
    // Equal shares: a line left short keeps the share of a full line, counting each missing
    // measure as one share.
    const int before = end - start;
    // The line holds before + 1 measures. A user break may leave fewer than measuresPerLine, and
    // taking the larger number keeps the missing shares from going negative.
    const int perLine = qMax(page->measuresPerLine, before + 1);
    const bool shortLine = nonFit || (lastLine && !page->lastLineFit && before < perLine - 1);
    // With 4 per line and two measures of one share each, before is 1 and this gives 2 + 4 - 1 - 1
    // = 4, so each measure takes a quarter of the room.
    const double shares = shortLine ? natural + perLine - before - 1 : natural;
    return fitExactly(shares, room);
}

void Score::placeLine(int start, int end, double pad, SizeMode mode)
{
    double natural = 0.0;
    for (int j = start; j <= end; ++j)
        natural += naturalLength(measuresGen[j], mode);
    const double room = finiteNonNegative(lineLength() - pad);
    const double factor = lineFactor(start, end, natural, room, mode);
    const Flow flow = page->flow();
    const double origin = pad + flow.along(page->pageOrigin) + flow.start(page->pageArea);
    double pos = 0.0;
    for (int j = start; j <= end; ++j) {
        Measure *measure = measuresGen[j];
        // The aligner and the frame get the same length, so the contents fill the frame exactly as
        // it is placed.
        const double length = finiteNonNegative(naturalLength(measure, mode) * factor);
        measure->aligner->scaleWidth(length);
        setAlongSpan(measure->measureRect, flow, origin + pos, length);
        pos += length;
    }
}

bool Score::sizeMeasures(SizeMode mode)
{
    // pageBreaks has already added pages, so the pages are gone through again from the start;
    // placeLine reads the origin of the current one.
    page->clearPages();
    if (measuresGen.isEmpty())
        return true;
    // The line breakers may leave the last line open. Without this flag the loop would never place
    // it.
    measuresGen.last()->lineBreak = true;
    int start = 0;
    double pad = 0.0;
    for (int i = 0; i < measuresGen.size(); ++i) {
        Measure *measure = measuresGen[i];
        // The breaks are known now, so measures that begin a line get their clef and key room.
        // lineBreaksFix sets each break before it prepares the next measure and needs no second
        // pass.
        if (mode == SizeAutomatic)
            prepareMeasure(measure);
        // The name room counts only where the first line closes at the first measure.
        pad = lineStartPad(start, i == 0);
        // The line is placed before a new page is opened, so it lands on the page that it closes.
        if (measure->lineBreak) {
            placeLine(start, i, pad, mode);
            start = i + 1;
        }
        if (leavesBlankPage(measure->userBreakType))
            page->addNewPage(true);
        else if (measure->pageBreak)
            page->addNewPage(false);
    }
    return true;
}
