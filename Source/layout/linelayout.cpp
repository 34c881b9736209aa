#include "layout/linelayout.h"

#include "layout/linesidemarks.h"
#include "layout/measureoutline.h"

#include "layout/alignitem.h"
#include "layout/layouter.h"
#include "layout/lyricturn.h"
#include "layout/markrules.h"
#include "layout/measurenumber.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notationstyle.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/partname.h"
#include "model/style.h"
#include "model/voice.h"
#include "score.h"

#include <QFontMetrics>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>

namespace {

// A setting that must be a finite positive number, or the fallback.
double finitePositive(double value, double fallback)
{
    return std::isfinite(value) && value > 0.0 ? value : fallback;
}

// The first direction of voice slot 0 of the first part; null when there is none.
const Direction *firstDirection(const Measure *measure)
{
    const Voice *voice = measure->voice(0, 0);
    return voice && !voice->directions.isEmpty() ? voice->directions.first() : nullptr;
}

// Marks after which the music goes elsewhere: the next measure cannot join the run before.
bool endsPassage(const Direction *direction)
{
    switch (direction ? direction->directionType : DirectionNone) {
    case DirectionFine:
    case DirectionToCoda:
    case DirectionDC:
    case DirectionDS:
    case DirectionDCalFine:
    case DirectionDCalCoda:
    case DirectionDSalCoda:
    case DirectionDSalFine:
        return true;
    default:
        return false;
    }
}

// Marks that must stay readable at their own measure.
bool startsPassage(const Direction *direction)
{
    switch (direction->directionType) {
    case DirectionWords:
    case DirectionCoda:
    case DirectionSegno:
    case DirectionMetronome:
        return true;
    default:
        return false;
    }
}

// Barlines, signatures and endings that a joined rest would hide.
bool barBreaks(const Measure *measure, const Measure *previous)
{
    if (measure->timeGiven || measure->keyGiven || measure->leftBarlineStyle != BarRegular
        || measure->leftRepeat != 0 || measure->endingType == EndingStart
        || measure->endingType == EndingStartStop)
        return true;
    if (!previous)
        return false;
    return (previous->rightBarLine && previous->rightBarlineStyle != BarRegular)
        || previous->rightRepeat != 0
        || (previous->endingType >= EndingStop && previous->endingType <= EndingStartDiscontinue);
}

bool breaksRun(const Measure *measure, const Measure *previous)
{
    if (previous && endsPassage(firstDirection(previous)))
        return true;
    if (const Direction *direction = firstDirection(measure))
        return startsPassage(direction);
    return barBreaks(measure, previous);
}

bool isWedge(const Direction *direction)
{
    return direction->directionType == DirectionWedgeCrescendo
        || direction->directionType == DirectionWedgeDiminuendo
        || direction->directionType == DirectionWedgeStop;
}

bool endsPage(BreakKind kind)
{
    return kind == BreakPage || kind == BreakWhitePage || kind == BreakPageNonFit
        || kind == BreakWhitePageNonFit;
}

// Room of a time signature in units of the note-font size, for the traditional styles,
// by writing direction: the vertical figures stand taller.
double timeSignatureRoom(const Flow &flow)
{
    static constexpr double room[] = {1.8, 1.0};
    return room[flow.horizontal()];
}

constexpr double staffTimeSignatureRoom = 0.9;
constexpr double clefRoom = 0.75;

// Places the frame along the time axis, keeping its place across it.
void setAlongSpan(QRectF &rect, const Flow &flow, double start, double length)
{
    const double acrossStart = flow.across(rect.topLeft());
    const double acrossLength = flow.across(rect.size());
    rect = flow.rect(start, acrossStart, length, acrossLength);
}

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
    const double sign = flow.acrossSign();
    return std::min(edge + sign * distance, edge + sign * (distance + length));
}

// Factor that shrinks a line of natural length `natural` into `room` and never stretches it.
double shrinkOnly(double natural, double room)
{
    return natural > room && natural > 0.0 ? room / natural : 1.0;
}

// Factor that makes a line of natural length `natural` exactly `room` long.
double fitExactly(double natural, double room)
{
    return natural > 0.0 ? room / natural : 1.0;
}

// Lengths of measures of equal shares along a line of `total` length in which no measure is
// shorter than its content where the line has room for that: a measure whose share falls short
// takes its content's length and the others share what is left.
QList<double> sharedLengths(const QList<double> &shares, const QList<double> &contents, double total)
{
    const int count = int(shares.size());
    QList<bool> raised(count, false);
    double taken = 0.0;
    double free = std::accumulate(shares.cbegin(), shares.cend(), 0.0);
    const double allShares = free;
    QList<double> lengths;
    for (;;) {
        const double perShare = free > 0.0 ? (total - taken) / free : 0.0;
        bool more = false;
        for (int j = 0; j < count; ++j) {
            if (!raised[j] && shares[j] * perShare < contents[j]) {
                raised[j] = true;
                taken += contents[j];
                free -= shares[j];
                more = true;
            }
        }
        // Contents longer than the line are squeezed in equal shares, as before.
        if (taken > total || (free <= 0.0 && taken <= 0.0)) {
            for (const double share : shares)
                lengths.append(allShares > 0.0 ? share * total / allShares : 0.0);
            return lengths;
        }
        if (more && free > 0.0)
            continue;
        // Every measure raised: the room left goes to them by their contents.
        const double spread = free > 0.0 ? 1.0 : total / taken;
        for (int j = 0; j < count; ++j)
            lengths.append(raised[j] ? contents[j] * spread : shares[j] * perShare);
        return lengths;
    }
}

// Whether two pieces of what the notes draw are one: the same place across and along, moving
// with the same notes.
bool samePiece(const Aligner::StaffReach::Covered &a, const Aligner::StaffReach::Covered &b)
{
    return a.low == b.low && a.high == b.high && a.at == b.at && a.along == b.along && a.until == b.until
        && a.grazes == b.grazes;
}

// `reach` with its beamed groups standing where `boxes` say too, among all it draws.
void addBeamed(Aligner::StaffReach &reach, const QList<Aligner::StaffReach::Covered> &boxes)
{
    reach.beamed.append(boxes);
    reach.spans.append(boxes);
}

// `reach` with its beamed groups standing where `boxes` say, in place of where it had them,
// among all it draws too.
void replaceBeamed(Aligner::StaffReach &reach, const QList<Aligner::StaffReach::Covered> &boxes)
{
    for (const Aligner::StaffReach::Covered &box : std::as_const(reach.beamed)) {
        const auto same = [&box](const Aligner::StaffReach::Covered &piece) { return samePiece(piece, box); };
        const auto found = std::find_if(reach.spans.begin(), reach.spans.end(), same);
        if (found != reach.spans.end())
            reach.spans.erase(found);
    }
    reach.beamed.clear();
    addBeamed(reach, boxes);
}

} // namespace

LineLayout::LineLayout(const Score &owner, QList<Measure *> &generated, QList<double> &lineWidths)
    : score(owner), page(*owner.page), measuresGen(generated), lineSizes(lineWidths), mode(sizeModeOf(page)),
      outline(*this, owner, page, generated)
{
}

LineLayout::SizeMode LineLayout::sizeModeOf(const Page &page)
{
    if (page.autoNewLine)
        return SizeAutomatic;
    return page.measureEqualLength ? SizeEqual : SizeFree;
}

bool LineLayout::beginsLine(const QList<Measure *> &generated, int genIndex)
{
    return genIndex <= 0 || genIndex > generated.size() || generated[genIndex - 1]->lineBreak;
}

double LineLayout::finiteNonNegative(double value)
{
    return std::isfinite(value) && value > 0.0 ? value : 0.0;
}

// --- Generated measures: rest runs joined into their first measure

bool LineLayout::measureRests(const Measure *measure) const
{
    for (int p = 0; p < score.layoutPartCount(); ++p) {
        if (!score.parts[p]->partOutput)
            continue;
        // A part that repeats the previous measure shows that measure again: no rest.
        if (p < measure->partMeasureRepeat.size() && measure->partMeasureRepeat[p])
            return false;
        const Voice *voice = measure->voice(p, 0);
        if (!voice || voice->notes.isEmpty())
            continue;
        const Note *first = voice->notes.first();
        if (!first->rest || first->type != 0)
            return false;
    }
    return true;
}

void LineLayout::setMultiMeasureRests(bool searchRuns)
{
    const QList<Measure *> &measures = score.measures;
    const int count = int(measures.size());
    if (!searchRuns) {
        // A file count reaching past the last measure joins only the measures that are there.
        for (int i = 0; i < count; ++i)
            measures[i]->multiMeasureRestsJS = qMin(measures[i]->multiMeasureRests, count - i);
        return;
    }
    for (Measure *measure : measures)
        measure->multiMeasureRestsJS = 0;
    if (measures.isEmpty())
        return;

    Measure *runStart = measures.first();
    int runLength = 0;
    bool resting = false;
    bool breaking = false;
    const auto closeRun = [&] {
        if (runLength > 0)
            runStart->multiMeasureRestsJS = runLength;
    };
    for (int i = 0; i < count; ++i) {
        Measure *measure = measures[i];
        resting = measureRests(measure);
        breaking = breaksRun(measure, i > 0 ? measures[i - 1] : nullptr);
        if (breaking || !resting)
            closeRun();
        if (breaking && resting) {
            runStart = measure;
            runLength = 1;
        } else if (resting) {
            if (runLength == 0)
                runStart = measure;
            ++runLength;
        } else {
            runLength = 0;
        }
    }
    if (resting && !breaking)
        closeRun();
}

bool LineLayout::setMeasuresGen()
{
    const QList<Measure *> &measures = score.measures;
    measuresGen.clear();
    for (Measure *measure : measures) {
        for (MePart *mePart : std::as_const(measure->meParts)) {
            for (Voice *voice : std::as_const(mePart->voices)) {
                if (voice)
                    voice->borrowedDirections.clear();
            }
        }
    }
    const int count = int(measures.size());
    for (int i = 0; i < count; ++i)
        measures[i]->carriedIndex = i;
    for (int i = 0; i < count;) {
        Measure *first = measures[i];
        first->carriedGenIndex = int(measuresGen.size());
        measuresGen.append(first);
        const int length = qMin(first->multiMeasureRestsJS, count - i);
        if (length < 2) {
            ++i;
            continue;
        }
        joinRun(i, length);
        i += length;
    }
    return measuresGen.size() < measures.size();
}

void LineLayout::joinRun(int firstIndex, int length)
{
    const QList<Measure *> &measures = score.measures;
    Measure *first = measures[firstIndex];
    const Measure *last = measures[firstIndex + length - 1];
    first->rightBarLine = last->rightBarLine;
    first->rightBarlineStyle = last->rightBarlineStyle;
    first->rightRepeat = last->rightRepeat;
    if (last->endingType == EndingStop)
        first->endingType = EndingStartStop;
    else if (last->endingType == EndingDiscontinue)
        first->endingType = EndingStartDiscontinue;

    // Wedges of the inner measures come first, so that one starting inside the run and
    // stopping at its end is met start before stop.
    for (int p = 0; p < first->meParts.size(); ++p) {
        for (int v = 0; v < MaxVoices; ++v) {
            Voice *target = first->voice(p, v);
            if (!target)
                continue;
            for (int m = firstIndex + 1; m < firstIndex + length - 1; ++m) {
                if (const Voice *inner = measures[m]->voice(p, v)) {
                    for (Direction *direction : inner->directions) {
                        if (isWedge(direction))
                            target->borrowedDirections.append(direction);
                    }
                }
            }
            if (const Voice *end = last->voice(p, v))
                target->borrowedDirections.append(end->directions);
        }
    }
}

// --- Line and page breaks

void LineLayout::clearBreaks()
{
    for (Measure *measure : score.measures) {
        measure->lineBreak = false;
        measure->pageBreak = false;
    }
}

double LineLayout::automaticLength(const Measure *measure) const
{
    const double scale = MeasureOutline::userScale(measure) * finitePositive(page.measureScale, 1.0);
    if (!page.measureTimeProportional)
        return finiteNonNegative(measure->aligner->getMaxWidth() * scale);
    // Eight length units per quarter note, each measure by its own divisions.
    const double perDivision = 8.0 / qMax(1, measure->divisions);
    return finiteNonNegative(qMax(0, measure->measureDuration) * perDivision * scale
                             + 0.8 * measure->aligner->getStartPad());
}

double LineLayout::lineLength() const
{
    return finiteNonNegative(page.flow().along(page.pageArea.size()));
}

double LineLayout::lineStartPad(int first) const
{
    double pad = 0.0;
    if (first == 0 && page.titleFirstStageTop)
        pad += finiteNonNegative(page.headerAreaSize);
    // The abbreviations stand before the line under its number: the wider of the two counts.
    pad += std::max(abbreviationRoom(first), measureNumberRoom(first));
    // A pad that leaves no room for music is dropped for that line.
    return pad < lineLength() ? pad : 0.0;
}

double LineLayout::abbreviationRoom(int first) const
{
    // Abbreviations stand before every line, or only before the first one when the full names
    // are off there.
    const bool opensPiece = first == 0;
    if (!page.displayPartAbbrName || (opensPiece && page.displayPartFullName) || (!opensPiece && page.displayPartAbbrName1st))
        return 0.0;
    return abbreviationsBeyondMargin(score);
}

double LineLayout::measureNumberRoom(int first) const
{
    if (!page.displayMeasureNumber || first >= measuresGen.size())
        return 0.0;
    return MeasureNumbers::beyondMargin(score, QString::number(measuresGen[first]->carriedIndex + 1));
}

double LineLayout::abbreviationsBeyondMargin(const Score &score)
{
    const Page &page = *score.page;
    const Flow flow = page.flow();
    const double k = page.pixelPerMillimeter;
    double needed = 0.0;
    for (int p = 0; p < score.layoutPartCount(); ++p) {
        const Part *part = score.parts[p];
        QString text = shownAbbreviation(*part);
        if (text.startsWith(QLatin1Char('.')))
            text.remove(0, 1);
        if (!part->partOutput || text.isEmpty())
            continue;
        // The abbreviation's font and gaps, as the name is drawn: before the line in horizontal
        // writing, above it in vertical writing.
        QFont font = score.style->userDefaultFont;
        font.setPixelSize(std::max(1, int(0.8 * 0.8 * part->noteFontSize * k)));
        const QFontMetrics metrics(font);
        // A name of several lines is drawn line under line: its widest line before the line in
        // horizontal writing, all its lines above it in vertical writing.
        const QStringList lines = text.split(QLatin1Char('\n'));
        int widest = 0;
        for (const QString &line : lines)
            widest = std::max(widest, metrics.size(Qt::TextSingleLine, line).width());
        const double length = flow.pick(widest / k + 1.8, (metrics.height() * lines.size() + 10) / k);
        needed = std::max(needed, length);
    }
    // A name keeps clear of the paper's edge, where a printer may cut it.
    constexpr double edgeGap = 2.0;
    return needed > 0.0 ? std::max(0.0, needed + edgeGap - flow.start(page.pageArea)) : 0.0;
}

void LineLayout::prepareMeasure(Measure *measure)
{
    setMeasureTotalStartPad(measure);
    if (!keepLaid)
        measure->aligner->alignPartsMerge(measure);
    else if (!measure->aligner->mergedWithPads())
        mergeFromFilling(measure);
}

void LineLayout::prepareMeasureAgain(Measure *measure)
{
    setMeasureTotalStartPad(measure);
    if (!measure->aligner->mergedWithPads())
        mergeFromFilling(measure);
}

void LineLayout::mergeFromFilling(Measure *measure)
{
    for (int p = 0; p < measure->meParts.size(); ++p) {
        for (int v = 0; v < MaxVoices; ++v) {
            if (const Voice *slot = measure->voice(p, v)) {
                for (AlignItem *item : slot->alignItems)
                    item->restoreFilling();
            }
        }
    }
    Aligner *aligner = measure->aligner;
    const double start = aligner->getStartPad();
    const double end = aligner->getEndPad();
    aligner->setUpTicks(measure->beats, measure->beat_type, measure->divisions, measure->measureDuration);
    aligner->setStartPad(start);
    aligner->setEndPad(end);
    aligner->alignPartsMerge(measure);
}

void LineLayout::closeLine(int end, bool endsLine)
{
    for (int p = 0; p < score.layoutPartCount(); ++p) {
        if (!score.parts[p]->partOutput)
            continue;
        bool resting = !score.parts[p]->partWholeRestLine;
        for (int i = lineStart; i <= end && resting; ++i) {
            const MePart *mePart = measuresGen[i]->meParts.value(p);
            resting = mePart && mePart->restOnlyPart;
        }
        for (int i = lineStart; i <= end; ++i) {
            if (MePart *mePart = measuresGen[i]->meParts.value(p))
                mePart->restOnlyLine = resting;
        }
    }
    // A part that rests the whole line draws no row on it.
    double width = 0.0;
    for (const Row &row : lineRows(lineStart, end))
        width += row.width;
    lineSizes.append(width);
    if (endsLine)
        measuresGen[end]->lineBreak = true;
}

bool LineLayout::lineBreaksAuto()
{
    clearBreaks();
    lineSizes.clear();
    page.clearPages();
    const double length = lineLength();
    int line = 0;
    lineStart = 0;
    double used = 0.0;
    for (int i = 0; i < measuresGen.size(); ++i) {
        Measure *measure = measuresGen[i];
        prepareMeasure(measure);
        const double a = automaticLength(measure);
        const double pad = lineStartPad(lineStart);
        // Strictly longer: a measure that fills the line exactly stays on it.
        if (i > lineStart
            && (pad + used + a > length || measuresGen[i - 1]->userBreakType != BreakNone)) {
            closeLine(i - 1, true);
            ++line;
            lineStart = i;
            used = 0.0;
        }
        used += a;
        measure->lineNumber = line;
    }
    if (!measuresGen.isEmpty())
        closeLine(int(measuresGen.size()) - 1, false);
    return true;
}

bool LineLayout::lineBreaksFix()
{
    clearBreaks();
    lineSizes.clear();
    page.clearPages();
    int line = 0;
    lineStart = 0;
    int onLine = 0;
    double used = 0.0;
    const double length = lineLength();
    const int count = int(measuresGen.size());
    for (int i = 0; i < count; ++i) {
        Measure *measure = measuresGen[i];
        const double kept = keptOpenerLength(measure);
        if (kept < 0.0)
            prepareMeasure(measure);
        // Among equal measures the count per line is the most a line holds: a measure that
        // would take the line's measures past its length, as words set under short notes do,
        // begins the next line. Free sizes keep their count and shrink instead.
        double natural = kept < 0.0 ? contentLength(measure) : kept;
        const bool overflows =
            page.measureEqualLength && onLine > 0 && lineStartPad(lineStart) + used + natural > length;
        if (overflows) {
            closeLine(i - 1, true);
            ++line;
            onLine = 0;
            lineStart = i;
            used = 0.0;
        }
        // Measured as one inside a line, the measure now opens one: it takes the clef, key and
        // time signature before its notes. A kept opener is prepared for its place only now.
        if (overflows || kept >= 0.0) {
            prepareMeasureAgain(measure);
            natural = contentLength(measure);
        }
        used += natural;
        measure->lineNumber = line;
        if (onLine == page.measuresPerLine - 1 || measure->userBreakType != BreakNone) {
            closeLine(i, true);
            ++line;
            onLine = 0;
            lineStart = i + 1;
            used = 0.0;
        } else {
            ++onLine;
        }
    }
    if (lineStart < count)
        closeLine(count - 1, false);
    return true;
}

bool LineLayout::pageBreaks()
{
    page.clearPages();
    const Flow flow = page.flow();
    double room = flow.across(page.pageArea.size());
    int line = 0;
    double used = 0.0;
    const int lines = int(lineSizes.size());
    for (Measure *measure : std::as_const(measuresGen)) {
        if (!measure->lineBreak && measure->userBreakType == BreakNone)
            continue;
        if (line >= lines)
            break;
        used += lineSizes[line] + page.lineWidthPad;
        if ((line < lines - 1 && used + lineSizes[line + 1] > room) || endsPage(measure->userBreakType)) {
            measure->pageBreak = true;
            page.addNewPage(measure->userBreakType == BreakWhitePage
                            || measure->userBreakType == BreakWhitePageNonFit);
            room = flow.across(page.pageArea.size());
            used = 0.0;
        }
        ++line;
    }
    return true;
}

// --- Measure sizes along the lines

bool LineLayout::layOutMeasures()
{
    if (mode == SizeAutomatic)
        lineBreaksAuto();
    else
        lineBreaksFix();
    pageBreaks();
    sizeMeasures();
    return fitAllPages();
}

double LineLayout::barStartPad(const Measure *measure) const
{
    const Style *s = score.style;
    const double unit = 0.06 * score.maxNoteFontSize;
    if (measure->leftRepeat == 1)
        return unit * (s->measureThickLineWidth + s->measureDoubleLineSpacing + s->measureRepeatDotOffset
                       + s->measureRepeatDotRadius)
            + 0.2 * score.maxNoteFontSize;
    if (!measure->leftBarLine)
        return 0.0;
    if (measure->leftBarlineStyle == BarLightLight)
        return unit * s->measureDoubleLineSpacing;
    if (measure->leftBarlineStyle == BarHeavyLight)
        return unit * (s->measureThickLineWidth + s->measureDoubleLineSpacing);
    return 0.0;
}

double LineLayout::barEndPad(const Measure *measure) const
{
    const Style *s = score.style;
    const double unit = 0.06 * score.maxNoteFontSize;
    double pad = s->trailingPad;
    if (measure->rightRepeat == 2)
        pad += unit * (s->measureThickLineWidth + s->measureDoubleLineSpacing + s->measureRepeatDotOffset
                       + s->measureRepeatDotRadius);
    else if (measure->rightBarLine && measure->rightBarlineStyle == BarLightLight)
        pad += unit * s->measureDoubleLineSpacing;
    else if (measure->rightBarLine && measure->rightBarlineStyle == BarLightHeavy)
        pad += unit * (s->measureThickLineWidth + s->measureDoubleLineSpacing);
    return pad + 0.1 * score.maxNoteFontSize;
}

void LineLayout::setMeasureTotalStartPad(Measure *measure)
{
    setMeasurePads(measure, beginsLine(measuresGen, generatedIndex(measuresGen, measure)));
}

double LineLayout::keptOpenerLength(Measure *measure)
{
    if (!keepLaid)
        return -1.0;
    Aligner *aligner = measure->aligner;
    setMeasurePads(measure, true);
    if (!aligner->mergedWithPads())
        return -1.0;
    const double opener = aligner->getStartPad();
    setMeasurePads(measure, false);
    const double inside = aligner->getStartPad();
    if (inside == opener)
        return contentLength(measure);
    return finiteNonNegative((aligner->getMaxWidth() - opener + inside) * MeasureOutline::userScale(measure));
}

void LineLayout::setMeasurePads(Measure *measure, bool opensLine)
{
    const int genIndex = generatedIndex(measuresGen, measure);
    measure->aligner->setEndPad(finiteNonNegative(barEndPad(measure)));
    const int partCount = score.layoutPartCount();
    if (partCount == 0)
        return;

    double clef = 0.0;
    double key = 0.0;
    double time = 0.0;
    for (int p = 0; p < partCount; ++p) {
        const Part *part = score.parts[p];
        const bool staff = part->notationstyle == StaffNotation;
        if (staff && opensLine) {
            clef = clefRoom;
            key = keyRoom(measure->fifths);
        } else if (staff) {
            const MePart *mePart = measure->meParts.value(p);
            for (int s = 0; s < qBound(0, part->nStaves, MaxStaves); ++s) {
                if (mePart && mePart->clefGiven[s])
                    clef = clefRoom;
                if (measure->keyGiven)
                    key = keyRoom(measure->fifths);
            }
        }
        if (measure->timeGiven && page.measureDisplayTimeSignature)
            time = staff ? staffTimeSignatureRoom : timeSignatureRoom(page.flow());
    }
    const double name = genIndex == 0 && page.displayPartFullName ? score.getPartFullNamePad() : 0.0;
    const double pad =
        barStartPad(measure) + name + (clef + key + time + score.style->leadingPad) * score.maxNoteFontSize;
    measure->aligner->setStartPad(finiteNonNegative(pad));
}

double LineLayout::keyRoom(int fifths)
{
    return (fifths == Measure::NoKey ? 0 : std::abs(fifths)) * 0.26 + 0.3;
}

double LineLayout::naturalLength(const Measure *measure) const
{
    switch (mode) {
    case SizeAutomatic:
        return automaticLength(measure);
    case SizeEqual:
        return MeasureOutline::userScale(measure);
    case SizeFree:
        break;
    }
    return contentLength(measure);
}

double LineLayout::contentLength(const Measure *measure) const
{
    return finiteNonNegative(measure->aligner->getMaxWidth() * MeasureOutline::userScale(measure));
}

double LineLayout::notesLength(const Measure *measure) const
{
    const Aligner *aligner = measure->aligner;
    return (aligner->getMaxWidth() - aligner->getStartPad() - aligner->getEndPad()) * MeasureOutline::userScale(measure);
}

double LineLayout::notesSpread(const Measure *measure, double length) const
{
    const double pads = measure->aligner->getStartPad() + measure->aligner->getEndPad();
    const double between = notesLength(measure);
    return between > 0.0 ? std::max(0.0, (length - pads) / between) : 1.0;
}

QList<double> LineLayout::lineLengths(int first, int last, double room) const
{
    double natural = 0.0;
    for (int j = first; j <= last; ++j)
        natural += naturalLength(measuresGen[j]);
    const double factor = lineFactor(first, last, natural, room);
    QList<double> lengths;
    QList<double> contents;
    for (int j = first; j <= last; ++j) {
        lengths.append(finiteNonNegative(naturalLength(measuresGen[j]) * factor));
        contents.append(contentLength(measuresGen[j]));
    }
    if (mode != SizeEqual)
        return lengths;
    // A line left short grows, up to the room, to hold its measures' contents.
    double held = 0.0;
    for (int j = 0; j < lengths.size(); ++j)
        held += std::max(lengths[j], contents[j]);
    const double total = std::max(std::accumulate(lengths.cbegin(), lengths.cend(), 0.0), std::min(room, held));
    return sharedLengths(lengths, contents, total);
}

double LineLayout::lineFactor(int first, int end, double natural, double room) const
{
    const Measure *last = measuresGen[end];
    const bool nonFit = nonFitBreak(last->userBreakType);
    const bool lastLine = end == measuresGen.size() - 1;
    const bool keepLength = nonFit || (lastLine && !page.lastLineFit);
    if (mode != SizeEqual)
        return keepLength ? shrinkOnly(natural, room) : fitExactly(natural, room);
    // Equal shares: a line left short keeps the share of a full line, counting each missing
    // measure as one share.
    const int before = end - first;
    const int perLine = qMax(page.measuresPerLine, before + 1);
    const bool shortLine = nonFit || (lastLine && !page.lastLineFit && before < perLine - 1);
    const double shares = shortLine ? natural + perLine - before - 1 : natural;
    return fitExactly(shares, room);
}

double LineLayout::lineScaleOf(int first) const
{
    return fitLine(first, finiteNonNegative(page.flow().across(page.pageArea.size()))).scale;
}

QPointF LineLayout::scaleOrigin(const Page &page)
{
    const Flow flow = page.flow();
    return flow.point(flow.along(page.pageOrigin) + flow.start(page.pageArea),
                      flow.firstPartEdge(page.pageArea.translated(page.pageOrigin)));
}

void LineLayout::placeLine(int end, double pad, double scale)
{
    // Drawn smaller, the names' pad and the measures together fill the page along.
    const double room = finiteNonNegative(lineLength() / scale - pad);
    const QList<double> lengths = lineLengths(lineStart, end, room);
    const Flow flow = page.flow();
    const double origin = pad + flow.along(page.pageOrigin) + flow.start(page.pageArea);
    double pos = 0.0;
    for (int j = lineStart; j <= end; ++j) {
        Measure *measure = measuresGen[j];
        const double length = lengths[j - lineStart];
        // A kept measure is scaled again from its merge, which the ticks are set up for.
        if (keepLaid && !measure->aligner->laidOutAs(length)) {
            if (!measure->aligner->ticksSetUp())
                mergeFromFilling(measure);
            measure->aligner->scaleWidth(length);
        } else if (!keepLaid) {
            measure->aligner->scaleWidth(length);
        }
        setAlongSpan(measure->measureRect, flow, origin + pos, length);
        measure->lineScale = scale;
        measure->lineScaleOrigin = scaleOrigin(page);
        pos += length;
    }
    squeezed = squeezed || scale < 1.0;
}

bool LineLayout::sizeMeasures()
{
    page.clearPages();
    if (measuresGen.isEmpty())
        return true;
    measuresGen.last()->lineBreak = true;
    lineStart = 0;
    for (int i = 0; i < measuresGen.size(); ++i) {
        Measure *measure = measuresGen[i];
        if (mode == SizeAutomatic)
            prepareMeasure(measure);
        // The full names' room is the first measure's own start pad, however short its line:
        // counted in the line's pad too, it would push a line of that measure alone past the
        // page's end.
        if (measure->lineBreak) {
            placeLine(i, lineStartPad(lineStart), lineScaleOf(lineStart));
            lineStart = i + 1;
        }
        if (leavesBlankPage(measure->userBreakType))
            page.addNewPage(true);
        else if (measure->pageBreak)
            page.addNewPage(false);
    }
    return true;
}

// --- Page fitting across the lines

bool LineLayout::fitAllPages()
{
    page.clearPages();
    QPointF scalePad(1.0, 0.0);
    int start = 0;
    const int count = int(measuresGen.size());
    for (int i = 0; i < count; ++i) {
        if (measuresGen[i]->pageBreak) {
            scalePad = fitPage(start, i, scalePad);
            start = i + 1;
        }
    }
    if (start <= count - 1)
        fitPage(start, count - 1, scalePad);
    return true;
}

bool LineLayout::endsLineOnPage(int genIndex) const
{
    return measuresGen[genIndex]->lineBreak || genIndex == measuresGen.size() - 1;
}

double LineLayout::lineWidthOf(const Measure *measure) const
{
    return finiteNonNegative(lineSizes.value(measure->lineNumber));
}

QPointF LineLayout::fitPage(int start, int stop, QPointF previous)
{
    const int count = int(measuresGen.size());
    if (start < 0 || stop >= count || start > stop)
        return previous;
    const Flow flow = page.flow();
    const double room = finiteNonNegative(flow.across(page.pageArea.size()));
    int lines = 0;
    double widths = 0.0;
    for (int i = start; i <= stop; ++i) {
        if (endsLineOnPage(i)) {
            ++lines;
            widths += lineWidthOf(measuresGen[i]);
        }
    }

    double scale = previous.x();
    double pad = start == 0 ? finiteNonNegative(page.lineWidthPad) : previous.y();
    if (page.pageFit || stop != count - 1) {
        // A page of no width keeps the scale before it, a page of one line the pad; so does a
        // page whose line is deeper than the page, which its own rows fit, so that no later
        // page draws rows narrower than what they hold by its scale.
        if (widths > 0.0 && widths <= room)
            scale = room / widths;
        if (lines > 1)
            pad = finiteNonNegative((room - widths) / (lines - 1));
    }
    // The banded style keeps natural widths, but a page narrower than its lines takes them in;
    // so does the grid style, whose scale may come from an earlier page, so that no part of a
    // line wider than the page is left off it.
    // A line deeper than the page is fitted by its own rows (and drawn smaller whole where
    // they do not fit either), never by rows narrower than what they hold.
    const double fitting = widths > room && widths > 0.0 ? room / widths : 1.0;
    const double pageScale = page.drawStageLine ? std::min(scale, widths > 0.0 ? room / widths : scale) : fitting;
    const double gap = page.drawStageLine ? 0.0 : pad;

    const double edge = flow.firstPartEdge(page.pageArea.translated(page.pageOrigin));
    double loc = 0.0;
    LineFit fit;
    for (int i = start; i <= stop; ++i) {
        Measure *measure = measuresGen[i];
        if (i == start || measuresGen[i - 1]->lineBreak) {
            fit = fitLine(i, room);
            stopBarsShortOfLongWords(i, fit.rows);
            recordPlacedMarks(i);
        }
        const double partScale = fit.fitted ? 1.0 : pageScale;
        const double extent = fit.fitted ? fit.extent : lineWidthOf(measure) * partScale;
        setAcrossSpan(measure->measureRect, flow, spanStart(flow, edge, loc, extent), extent);
        placeParts(measure, fit.rows, partScale);
        if (measure->lineBreak)
            loc += extent + gap;
    }

    if (leavesBlankPage(measuresGen[stop]->userBreakType))
        page.addNewPage(true);
    else if (stop != count - 1)
        page.addNewPage(false);
    return QPointF(scale, pad);
}

int LineLayout::staffCount(int p) const
{
    const Part *part = score.parts[p];
    const bool staves = NotationStyles::traits(part->notationstyle).family == FamilyStaff;
    return staves ? qBound(1, part->nStaves, MaxStaves) : 1;
}

std::pair<double, double> LineLayout::carriedKinkoSpan(int p, int first, int last, bool cleared) const
{
    const Part *part = score.parts[p];
    std::pair<double, double> span {0.0, 0.0};
    if (NotationStyles::traits(part->notationstyle).beams != BeamsKinkoTrad)
        return span;
    for (int i = first; i <= last; ++i) {
        const Measure *measure = measuresGen[i];
        const Measure *previous = measuresGen.value(i - 1);
        for (int v = 0; v < MaxVoices; ++v) {
            const Voice *voice = measure->voice(p, v);
            const int carried = previous ? previous->kinkoLinesCarried(p, v) : 0;
            if (!voice || carried == 0)
                continue;
            const auto [least, most] = MeasureOutline::kinkoLineSpan(*measure, p, v, *voice, carried, cleared);
            span = {std::min(span.first, least), std::max(span.second, most)};
        }
    }
    return span;
}

double LineLayout::lyricsStart(int p, int first, int last) const
{
    return std::abs(score.style->lyricsOffset) * score.parts[p]->noteFontSize + lyricShift(p, first, last);
}

double LineLayout::lyricsReach(int p, int first, int last, int lines, double scale) const
{
    const Part *part = score.parts[p];
    if (!part->lyricsOutput || lines == 0)
        return 0.0;
    // Lyric lines follow each other outward from where the first starts, one font height apart;
    // a quarter line more keeps the last line's descenders off the row's edge, where the frame
    // or the next part's marks stand. Syllables set smaller take that much less of their line.
    return lyricsStart(p, first, last) + (lines - 1 + (1.0 + lyricsEdgeShare) * scale) * lyricLineHeight(p);
}

double LineLayout::lyricLineHeight(int p) const
{
    return QFontMetrics(score.parts[p]->lyricsFont).height() / page.pixelPerMillimeter;
}

Aligner::StaffReach LineLayout::lineStaffReach(int p, int s, int first, int last, PlacedMarks *placed) const
{
    Aligner::StaffReach line;
    const QList<double> lengths = drawnLengths(first, last);
    QList<Aligner::StaffReach> measures;
    // How large the line's largest syllables are set: a measure squeezed below its contents'
    // length sets them smaller.
    double syllables = 0.0;
    double along = 0.0;
    for (int i = first; i <= last; ++i) {
        Aligner::StaffReach reach = outline.measureReach(p, i).staves.value(s);
        const double content = contentLength(measuresGen[i]);
        const double stretch = content > 0.0 ? lengths[i - first] / content : 1.0;
        if (reach.lines > 0)
            syllables = std::max(syllables, syllableScale(stretch));
        reach.spread = notesSpread(measuresGen[i], lengths[i - first]);
        // A beam tilts as the distances between its notes ask: where the line sets them farther
        // apart than at the natural length, its group stands as fitted there and nowhere else.
        // A line squeezed shorter packs its heads closer otherwise than in proportion, and the
        // fit to heads set in proportion falls short of the beams drawn there: it keeps both.
        if (reach.spread != 1.0) {
            const QList<Aligner::StaffReach::Covered> boxes = outline.spreadBeams(p, i, s, reach.spread);
            if (reach.spread > 1.0)
                replaceBeamed(reach, boxes);
            else
                addBeamed(reach, boxes);
        }
        // A Kinko bundle carried in from the measure before runs on from this measure's start
        // to its first note: the marks over the row stand past it, and the stacks beside it
        // have it among their notes' drawing; the line's other measures' marks do not.
        if (s == 0) {
            const auto [toFirst, toLast] = MeasureOutline::spanSides(carriedKinkoSpan(p, i, i, false), page.flow());
            for (double *towardFirst : {&reach.toFirst, &reach.firstInk})
                *towardFirst = std::max(*towardFirst, toFirst);
            for (double *towardLast : {&reach.toLast, &reach.lastInk})
                *towardLast = std::max(*towardLast, toLast);
            // The bundle runs from the measure's start up to its first note.
            const std::pair<double, double> carried = carriedKinkoSpan(p, i, i, false);
            if (carried.first < carried.second)
                reach.spans.append({carried.first, carried.second, 0.0, {-std::numeric_limits<double>::max(), 0.0}, 0.0, false});
            const auto [clearFirst, clearLast] = MeasureOutline::spanSides(carriedKinkoSpan(p, i, i, true), page.flow());
            reach.firstLinesClear = std::max(reach.firstLinesClear, clearFirst);
            reach.lastLinesClear = std::max(reach.lastLinesClear, clearLast);
        }
        line.toFirst = std::max(line.toFirst, reach.toFirst);
        line.toLast = std::max(line.toLast, reach.toLast);
        line.firstInk = std::max(line.firstInk, reach.firstInk);
        line.lastInk = std::max(line.lastInk, reach.lastInk);
        line.firstMarks = std::max(line.firstMarks, reach.firstMarks);
        line.lastMarks = std::max(line.lastMarks, reach.lastMarks);
        line.firstResting = std::max(line.firstResting, reach.firstResting);
        line.lastResting = std::max(line.lastResting, reach.lastResting);
        line.firstSlurs = std::max(line.firstSlurs, reach.firstSlurs);
        line.lastSlurs = std::max(line.lastSlurs, reach.lastSlurs);
        line.lines = std::max(line.lines, reach.lines);
        line.firstLinesClear = std::max(line.firstLinesClear, reach.firstLinesClear);
        line.lastLinesClear = std::max(line.lastLinesClear, reach.lastLinesClear);
        addBeamsAlong(reach, along, lengths[i - first], line);
        along += lengths[i - first];
        measures.append(reach);
    }
    // What every measure's marks stand past: the lyrics, on the far side of the notes or on the
    // near side where a negative offset sets them there.
    std::pair<double, double> floor;
    const double lyrics = lyricsReach(p, first, last, line.lines, syllables);
    const bool lyricsNear = score.style->lyricsOffset < 0.0;
    // The lyrics stand from where their first line starts to their reach: a stack whose marks
    // end short of the first line stands between them and the notes.
    const LyricSpan sung = lyrics > 0.0 ? LyricSpan {lyricsStart(p, first, last), lyrics, lyricLineHeight(p), line.lines} : LyricSpan {};
    floor.first = std::max(floor.first, lyricsNear ? lyrics : 0.0);
    floor.second = std::max(floor.second, lyricsNear ? 0.0 : lyrics);
    line.toFirst = std::max(line.toFirst, floor.first);
    line.toLast = std::max(line.toLast, floor.second);
    line.firstInk = std::max(line.firstInk, floor.first);
    line.lastInk = std::max(line.lastInk, floor.second);
    // The bar lines of a banded row run up to its notes' farthest reach on the line: marks over
    // them stand past that.
    const auto barred = [&](int side, double glyphs) {
        return p == bandedRow(first, side) && lineTexts(p, first, last, side) > 0.0 ? glyphs : 0.0;
    };
    const LyricSpan none;
    const double lineEnd = lineRoom(first);
    // The page's area starts the line's start pad before its first measure.
    const double areaStart = lineEnd - lineLength();
    // The bar lines of a traditional row that cross words running on past them stop short at
    // the row's notes: such words stand past those.
    const bool barsCross = NotationStyles::traits(score.parts[p]->notationstyle).family != FamilyStaff;
    const LineSideMarks::Reach firstMarks = LineSideMarks({measures, lengths, 1, lyricsNear ? sung : none, barred(1, line.toFirst), areaStart, lineEnd,
                                                           barsCross ? line.toFirst : 0.0, score.parts[p]->noteFontSize, openLinesAt(p, s, 1, first)},
                                                          page.flow())
                                                .place(first, placed, line.firstFacing);
    const LineSideMarks::Reach lastMarks = LineSideMarks({measures, lengths, -1, lyricsNear ? none : sung, barred(-1, line.toLast), areaStart, lineEnd,
                                                          barsCross ? line.toLast : 0.0, score.parts[p]->noteFontSize, openLinesAt(p, s, -1, first)},
                                                         page.flow())
                                               .place(first, placed, line.lastFacing);
    line.firstMarkReach = firstMarks.between;
    line.firstFramedReach = firstMarks.framed;
    line.lastMarkReach = lastMarks.between;
    line.lastFramedReach = lastMarks.framed;
    // The lyrics run along the whole line on their side, their letters with a mark's air.
    if (lyrics > 0.0) {
        const double letters = lyrics - lyricsEdgeShare * syllables * lyricLineHeight(p) + MarkRules::markAir;
        (lyricsNear ? line.firstFacing : line.lastFacing).append({{0.0, lineEnd}, letters});
    }
    return line;
}

void LineLayout::addBeamsAlong(const Aligner::StaffReach &r, double start, double length, Aligner::StaffReach &line) const
{
    const auto alongAt = [&](double natural, double movesWith) {
        return std::clamp(start + r.notesFrom() + natural + movesWith * (r.spread - 1.0), start, start + length);
    };
    for (const Aligner::StaffReach::Covered &group : r.beamed) {
        const auto [toFirst, toLast] = MeasureOutline::spanSides({group.low, group.high}, page.flow());
        const std::pair<double, double> along {alongAt(group.along.first, group.at), alongAt(group.along.second, group.until)};
        line.firstBeams.append({along, toFirst});
        line.lastBeams.append({along, toLast});
    }
}

const QList<Aligner::StaffReach::Mark> &LineLayout::openLinesAt(int p, int s, int side, int first) const
{
    static const QList<Aligner::StaffReach::Mark> none;
    if (first < 0 || first >= measuresGen.size())
        return none;
    // Walked up to the line's first measure only: the reach of the measures after it is not
    // laid out yet.
    OpenLines &lines = openLines[(quint64(p) << 32) | (quint64(s) << 1) | (side > 0 ? 1u : 0u)];
    while (lines.at.size() <= first) {
        const int j = int(lines.at.size()) - 1;
        if (j >= 0)
            LineSideMarks::openOrClose(outline.measureReach(p, j).staves.value(s), side, lines.open);
        lines.at.append(lines.open.values());
    }
    return lines.at[first];
}

QList<double> LineLayout::drawnLengths(int first, int last) const
{
    const quint64 key = lineKey(0, first, last);
    if (const auto known = lengthsOfLines.constFind(key); known != lengthsOfLines.cend())
        return *known;
    return lengthsOfLines[key] = lineLengths(first, last, lineRoom(first));
}

double LineLayout::lineRoom(int first) const
{
    if (const auto known = roomsOfLines.constFind(first); known != roomsOfLines.cend())
        return *known;
    return roomsOfLines[first] = finiteNonNegative(lineLength() - lineStartPad(first));
}

std::pair<double, double> LineLayout::reachOf(const Aligner::StaffReach &line)
{
    // The marks of a side stand past the notes and lyrics, and no nearer than they are set; a
    // Kinko bundle keeps a line's room to the edge.
    return {std::max({line.toFirst, line.firstLinesClear, line.firstMarkReach}),
            std::max({line.toLast, line.lastLinesClear, line.lastMarkReach})};
}

double LineLayout::marksReach(const Aligner::StaffReach &line, int side, bool framed)
{
    // At the frame the marks' letters keep its air too.
    if (side > 0)
        return framed ? line.firstFramedReach : line.firstMarkReach;
    return framed ? line.lastFramedReach : line.lastMarkReach;
}

std::pair<double, double> LineLayout::markGaps(const Aligner::StaffReach &line, double fs)
{
    // Marks stand off their notes by the air the build keeps, and further where they are set
    // further out than their stack reaches: the neighbour keeps that much more again, and a
    // share of the gap between rows at the least, so that they read as this staff's. A slur
    // bowing out under them fills that room.
    const double least = 0.35 * rowGap * fs;
    const auto gap = [least](double glyphs, double marks, double resting) {
        return marks > 0.0 ? std::max(least, resting - glyphs - marks) : 0.0;
    };
    return {gap(std::max(line.toFirst, line.firstSlurs), line.firstMarks, line.firstResting),
            gap(std::max(line.toLast, line.lastSlurs), line.lastMarks, line.lastResting)};
}

int LineLayout::bandedRow(int first, int side) const
{
    const Measure *opener = measuresGen[first];
    const int count = score.layoutPartCount();
    for (int n = 0; n < count; ++n) {
        const int p = side > 0 ? n : count - 1 - n;
        const MePart *mePart = opener->meParts.value(p);
        if (!score.parts[p]->partOutput || !mePart || mePart->restOnlyLine)
            continue;
        return NotationStyles::traits(score.parts[p]->notationstyle).family == FamilyStaff ? -1 : p;
    }
    return -1;
}

double LineLayout::lineTexts(int p, int first, int last, int side) const
{
    double texts = 0.0;
    for (int i = first; i <= last; ++i) {
        const Aligner::PartReach &reach = outline.measureReach(p, i);
        texts = std::max(texts, side > 0 ? reach.firstTexts : reach.lastTexts);
    }
    return texts;
}

double LineLayout::barReach(int p, int first, int last, int side) const
{
    if (p != bandedRow(first, side) || lineTexts(p, first, last, side) <= 0.0)
        return -1.0;
    const Aligner::StaffReach reach = lineStaffReach(p, 0, first, last);
    return side > 0 ? reach.toFirst : reach.toLast;
}

bool LineLayout::wordsPastMeasure(int p, int first, int last, const std::function<bool(const Direction &)> &stand) const
{
    const Flow flow = page.flow();
    // The air the build keeps inside a measure, off its bar lines' strokes on either side.
    const double air = 4.0 * MarkRules::glyphAir;
    for (int i = first; i <= last; ++i) {
        const Measure *measure = measuresGen[i];
        const double room = flow.along(measure->measureRect.size()) - measure->aligner->getStartPadUsed() - air;
        const double end = flow.along(measure->measureRect.size()) - air;
        for (int v = 0; v < MaxVoices; ++v) {
            const Voice *voice = measure->voice(p, v);
            for (const Direction *direction : voice ? voice->directions : QList<Direction *>()) {
                if (direction->directionType != DirectionWords || !stand(*direction))
                    continue;
                // Words at a note run on from it: drawn back to keep off the bar line, they
                // would be read over the notes or rests before it.
                const double length = MarkRules::wordsLength(*direction, *score.style, page);
                const Note *note = voice->notes.value(direction->refNoteNo);
                const bool atNote = note && measure->alignItemExists(p, v, note->topNoteItem);
                if (length > room || (atNote && measure->getLocation(p, v, note->topNoteItem) + length > end))
                    return true;
            }
        }
    }
    return false;
}

void LineLayout::stopBarsShortOfLongWords(int first, QList<Row> &rows) const
{
    int last = first;
    while (!endsLineOnPage(last))
        ++last;
    const Flow flow = page.flow();
    const auto sideOf = [this, &flow](const Direction &direction) {
        return MarkRules::drawnSide(direction, *score.style, flow);
    };
    for (int p = 0; p < rows.size(); ++p) {
        const int staves = staffCount(p);
        if (NotationStyles::traits(score.parts[p]->notationstyle).family == FamilyStaff) {
            // Words on the side of a staff that faces another of the part's.
            const auto between = [staves, &sideOf](const Direction &direction) {
                const int side = sideOf(direction);
                return (side > 0 && direction.staff > 0) || (side < 0 && direction.staff < staves - 1);
            };
            rows[p].barsByStaff = staves > 1 && wordsPastMeasure(p, first, last, between);
            continue;
        }
        for (const int side : {1, -1}) {
            double &reach = side > 0 ? rows[p].barReachFirst : rows[p].barReachLast;
            const auto onSide = [side, &sideOf](const Direction &direction) { return sideOf(direction) == side; };
            if (reach < 0.0 && lineTexts(p, first, last, side) > 0.0 && wordsPastMeasure(p, first, last, onSide)) {
                const Aligner::StaffReach notes = lineStaffReach(p, 0, first, last);
                reach = side > 0 ? notes.toFirst : notes.toLast;
            }
        }
    }
}

double LineLayout::lyricShift(int p, int first, int last) const
{
    const quint64 key = lineKey(p, first, last);
    if (const auto known = lyricShifts.constFind(key); known != lyricShifts.cend())
        return *known;
    return lyricShifts[key] = lineLyricShift(p, first, last);
}

quint64 LineLayout::lineKey(int p, int first, int last)
{
    return (quint64(quint32(p)) << 48) ^ (quint64(quint32(first)) << 24) ^ quint64(quint32(last));
}

double LineLayout::lineLyricShift(int p, int first, int last) const
{
    const Part *part = score.parts[p];
    const StyleTraits &traits = NotationStyles::traits(part->notationstyle);
    const double offset = score.style->lyricsOffset * part->noteFontSize;
    // Staff lyrics keep their distance under the staff; lyrics set on the other side of the
    // notes by a negative offset stay where the user set them.
    if (traits.family == FamilyStaff || offset < 0.0)
        return 0.0;
    // How far out the glyphs and lines reach on the lyrics' side of the centre, a Kinko bundle
    // carried on into a measure's start too.
    double reach = MeasureOutline::spanSides(carriedKinkoSpan(p, first, last, true), page.flow()).second;
    for (int i = first; i <= last; ++i)
        reach = std::max(reach, outline.measureReach(p, i).lyricSide);
    return std::max(0.0, reach - offset);
}

QList<LineLayout::Row> LineLayout::lineRows(int first, int last) const
{
    const quint64 key = lineKey(0, first, last);
    if (const auto known = rowsOfLines.constFind(key); known != rowsOfLines.cend())
        return *known;
    // The line's shown staves in their order across, each with what it reaches towards the
    // first part's edge and towards the last, and the half of its share of its part's set
    // width: the room the style gives a staff on either side of its centre.
    struct Staff
    {
        int part;
        double toFirst;
        double toLast;
        double half;
        double air;
        // The room between the staff's notes and the marks set past them on either side.
        std::pair<double, double> gaps;
        // The air its reach keeps past the marks that set it on either side, which counts
        // towards the air between rows.
        std::pair<double, double> edgeAir;
    };
    QList<Staff> staves;
    QList<Aligner::StaffReach> held;
    QList<Row> rows;
    for (int p = 0; p < score.layoutPartCount(); ++p) {
        rows.append({0.0, lyricShift(p, first, last), {}, barReach(p, first, last, 1), barReach(p, first, last, -1)});
        if (!shownOnLine(p, first))
            continue;
        const double half = 0.5 * score.partLineWidth(p) / staffCount(p);
        const double air = 0.5 * rowGap * score.parts[p]->noteFontSize;
        for (int s = 0; s < staffCount(p); ++s) {
            held.append(lineStaffReach(p, s, first, last));
            staves.append({p, 0.0, 0.0, half, air, markGaps(held.last(), score.parts[p]->noteFontSize), {}});
        }
    }
    if (staves.isEmpty())
        return rowsOfLines[key] = rows;
    // A staff's beams hang out past its notes' heads into the air between rows: only where the
    // neighbouring staff's marks or lyrics face them along the line do the two keep clear of
    // each other. How far the faced groups reach, and how far apart the staves stand for them.
    using Standing = Aligner::StaffReach::Standing;
    const auto faced = [](const QList<Standing> &beams, const QList<Standing> &facing) {
        std::pair<double, double> reach;
        for (const Standing &group : beams) {
            for (const Standing &other : facing) {
                if (other.along.first < group.along.second && group.along.first < other.along.second)
                    reach = {std::max(reach.first, group.reach), std::max(reach.second, group.reach + other.reach)};
            }
        }
        return reach;
    };
    // The frame stands past the line's outer rows: there the rhythm lines keep a line's room
    // clear of it. Between rows the air of each keeps them off the next part's ink.
    for (int i = 0; i < staves.size(); ++i) {
        const Aligner::StaffReach &line = held[i];
        const auto side = [](double glyphs, double clear, double ink, double marks, bool framed) {
            const double under = framed ? std::max(glyphs, clear) : ink;
            return std::pair(finiteNonNegative(std::max(under, marks)), marks > under ? MarkRules::edgeAir : 0.0);
        };
        const bool framedFirst = i == 0;
        const bool framedLast = i + 1 == staves.size();
        std::tie(staves[i].toFirst, staves[i].edgeAir.first) =
            side(line.toFirst, line.firstLinesClear, line.firstInk, marksReach(line, 1, framedFirst), framedFirst);
        std::tie(staves[i].toLast, staves[i].edgeAir.second) =
            side(line.toLast, line.lastLinesClear, line.lastInk, marksReach(line, -1, framedLast), framedLast);
    }
    // Two neighbouring staves stand as far apart as the style spaces them, or further where
    // what the one reaches towards the other and what the other reaches back need more, with
    // the gap between rows between them: a staff widened for the marks over its notes keeps
    // no empty room under them. A row ends between its last staff and the next row's first,
    // at the style's place where what each draws allows it.
    double centre = std::max(staves.first().toFirst, staves.first().half);
    double rowStart = 0.0;
    for (int i = 0; i < staves.size(); ++i) {
        const Staff &staff = staves[i];
        Row &row = rows[staff.part];
        row.centres.append(centre - rowStart);
        const bool rowEnds = i + 1 == staves.size() || staves[i + 1].part != staff.part;
        if (i + 1 == staves.size()) {
            row.width = centre + std::max(staff.toLast, staff.half) - rowStart;
            break;
        }
        const Staff &next = staves[i + 1];
        // Marks set off their notes keep at least as much room from the neighbour's notes, so
        // that they read as their own staff's.
        const double gap = std::max(staff.gaps.second, next.gaps.first);
        const double ownAir = std::max(0.0, staff.air - staff.edgeAir.second);
        const double between = ownAir + std::max(0.0, next.air - next.edgeAir.first) + gap;
        const auto [ownBeams, ownApart] = faced(held[i].lastBeams, held[i + 1].firstFacing);
        const auto [nextBeams, nextApart] = faced(held[i + 1].firstBeams, held[i].lastFacing);
        const double apart = std::max({staff.half + next.half, staff.toLast + between + next.toFirst, ownApart, nextApart});
        if (rowEnds) {
            // Each row keeps its own air past what it reaches; the gap that sets marks off
            // the neighbour's notes lies in the neighbour's row, past the notes it is kept from.
            // A row holds the beams the neighbour's marks face as far as those marks leave room.
            const bool ownMarks = staff.gaps.second >= next.gaps.first;
            const double near = ownAir + (ownMarks ? 0.0 : gap);
            const double nextMarks = apart - next.toFirst;
            const double least = std::min(std::max(staff.toLast + near, ownBeams), nextMarks);
            const double most = std::max(least, std::min(nextMarks - (between - near), apart - nextBeams));
            const double edge = centre + std::clamp(staff.half, least, most);
            row.width = edge - rowStart;
            rowStart = edge;
        }
        centre += apart;
    }
    return rowsOfLines[key] = rows;
}

bool LineLayout::shownOnLine(int p, int first) const
{
    const MePart *mePart = measuresGen[first]->meParts.value(p);
    return score.parts[p]->partOutput && mePart && !mePart->restOnlyLine;
}

void LineLayout::recordPlacedMarks(int first) const
{
    int last = first;
    while (!endsLineOnPage(last))
        ++last;
    PlacedMarks placed;
    for (int p = 0; p < score.layoutPartCount(); ++p) {
        for (int s = 0; shownOnLine(p, first) && s < staffCount(p); ++s)
            lineStaffReach(p, s, first, last, &placed);
    }
    for (int i = first; i <= last; ++i)
        measuresGen[i]->placedMarks.clear();
    for (const PlacedMark &mark : std::as_const(placed))
        measuresGen[mark.measure]->placedMarks.insert(mark.direction, {mark.side, mark.near, mark.along, mark.length, mark.from});
}

LineLayout::Row LineLayout::tightRow(int p, int first, int last, const Row &full) const
{
    const Part *part = score.parts[p];
    // A staff keeps beyond its lines the room its clef reaches out to, whatever else reaches
    // out from it; and half the gap between rows on either side of what does. Marks that set
    // its reach keep their own air past them, which counts towards that half gap as in the
    // full row; at the frame it is all they keep.
    const double half = staffSide * part->noteFontSize;
    const double air = 0.5 * rowGap * part->noteFontSize;
    const auto shownPast = [&](int side) {
        for (int q = p - side; q >= 0 && q < score.layoutPartCount(); q -= side) {
            if (shownOnLine(q, first))
                return true;
        }
        return false;
    };
    const auto airPast = [&](bool framed, double marks, double under) {
        if (marks <= under)
            return air;
        return framed ? 0.0 : std::max(0.0, air - MarkRules::edgeAir);
    };
    Row row {0.0, full.lyricShift, {}, full.barReachFirst, full.barReachLast};
    const int staves = staffCount(p);
    for (int s = 0; s < staves; ++s) {
        const Aligner::StaffReach line = lineStaffReach(p, s, first, last);
        const bool framedFirst = s == 0 && !shownPast(1);
        const bool framedLast = s + 1 == staves && !shownPast(-1);
        const double firstMarks = marksReach(line, 1, framedFirst);
        const double lastMarks = marksReach(line, -1, framedLast);
        const auto [toFirst, toLast] = reachOf(line);
        const double before = std::max({finiteNonNegative(toFirst), half, firstMarks})
            + airPast(framedFirst, firstMarks, std::max({line.toFirst, line.firstLinesClear, half}));
        row.centres.append(row.width + before);
        row.width += before + std::max({finiteNonNegative(toLast), half, lastMarks})
            + airPast(framedLast, lastMarks, std::max({line.toLast, line.lastLinesClear, half}));
    }
    return row;
}

LineLayout::LineFit LineLayout::fitLine(int first, double room) const
{
    int last = first;
    while (!endsLineOnPage(last))
        ++last;
    LineFit fit;
    fit.rows = lineRows(first, last);
    const Measure *opener = measuresGen[first];
    double full = 0.0;
    QList<bool> shown;
    for (int p = 0; p < score.layoutPartCount(); ++p) {
        const MePart *mePart = opener->meParts.value(p);
        shown.append(score.parts[p]->partOutput && mePart && !mePart->restOnlyLine);
        if (shown.last())
            full += fit.rows[p].width;
    }
    fit.extent = full;
    if (full <= room || room <= 0.0)
        return fit;
    // The line is deeper than its page: every row gives up the same share of the air between
    // what its staves reach and its width, as much as the page asks; a line that still does
    // not fit is drawn smaller.
    QList<Row> tight;
    double least = 0.0;
    for (int p = 0; p < fit.rows.size(); ++p) {
        tight.append(tightRow(p, first, last, fit.rows[p]));
        if (shown[p])
            least += tight.last().width;
    }
    const double kept = full > least ? std::clamp((room - least) / (full - least), 0.0, 1.0) : 0.0;
    fit.fitted = true;
    fit.extent = 0.0;
    for (int p = 0; p < fit.rows.size(); ++p) {
        const Row wide = fit.rows[p];
        Row &row = fit.rows[p];
        row.width = tight[p].width + kept * (wide.width - tight[p].width);
        row.centres.clear();
        for (int s = 0; s < wide.centres.size(); ++s)
            row.centres.append(tight[p].centres[s] + kept * (wide.centres[s] - tight[p].centres[s]));
        if (shown[p])
            fit.extent += row.width;
    }
    fit.scale = fit.extent > room ? room / fit.extent : 1.0;
    return fit;
}

void LineLayout::placeParts(Measure *measure, const QList<Row> &rows, double scale)
{
    const Flow flow = page.flow();
    double distance = 0.0;
    for (int p = 0; p < score.layoutPartCount(); ++p) {
        MePart *mePart = measure->meParts.value(p);
        if (!score.parts[p]->partOutput || !mePart)
            continue;
        const Row row = rows.value(p);
        const double width = mePart->restOnlyLine ? 0.0 : row.width * scale;
        mePart->partWidth = width;
        mePart->lyricShift = row.lyricShift;
        // The glyphs keep their size in a row drawn narrower: so does their reach.
        mePart->barReachFirst = mePart->restOnlyLine ? -1.0 : row.barReachFirst;
        mePart->barReachLast = mePart->restOnlyLine ? -1.0 : row.barReachLast;
        mePart->barsByStaff = row.barsByStaff;
        mePart->partOrigin = spanStart(flow, 0.0, distance, width);
        // The centres count from the row's first edge; the measure reads them from its
        // smaller coordinate.
        mePart->staffCentres.clear();
        for (const double centre : row.centres)
            mePart->staffCentres.append(flow.acrossSign() > 0.0 ? centre * scale : width - centre * scale);
        distance += width;
    }
}
