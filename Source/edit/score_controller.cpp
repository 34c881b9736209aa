#include "score.h"

#include "edit/telluser.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"

#include <algorithm>
#include <memory>

// The layout controller's steps: the score's own settings change in place, outside undo.

namespace {

constexpr double partWidthFactor = 1.01;
constexpr double measureLengthFactor = 1.05;
constexpr double chordWidthFactor = 1.05;
constexpr double noteFontSizeFactor = 1.05;
constexpr double stageSpaceStep = 1.0;
constexpr double headerWidthStep = 0.5;
constexpr double gapStep = 0.05;
constexpr double noteOffsetStep = 0.02;
constexpr double chordWidthMinimum = 0.15;
constexpr double chordWidthMaximum = 1.5;

QList<double> noteFontSizes(const Score &score)
{
    QList<double> sizes;
    for (const Part *part : score.parts)
        sizes.append(part->noteFontSize);
    return sizes;
}

// The page, style and note-font settings as a step found them: a step that leaves them as they
// were, a value held at its bound, has changed nothing to save.
class StepStart
{
public:
    explicit StepStart(const Score &score)
        : page(score.page->dupPageValues()), style(score.style->dupStyleValues()), fontSizes(noteFontSizes(score))
    {
    }

    bool changed(const Score &score) const
    {
        return score.page->pageValuesDifferFrom(page.get()) || score.style->styleValuesDifferFrom(style.get())
            || noteFontSizes(score) != fontSizes;
    }

private:
    const std::unique_ptr<Page> page;
    const std::unique_ptr<Style> style;
    const QList<double> fontSizes;
};

// Every step ends alike, also where the value held at a bound; only a change marks the score
// modified.
void finishStep(Score &score, const StepStart &start)
{
    if (start.changed(score))
        score.setScoreModified(true);
    score.generateScore();
}

// The line that holds each generated measure: the page's stages as far as a step can change them.
QList<int> lineNumbers(const Score &score)
{
    QList<int> lines;
    for (const Measure *measure : score.measuresGen)
        lines.append(measure->lineNumber);
    return lines;
}

// Whether a stage ends before the fixed count where the user put no break: the count gave way
// to the line's length.
bool stageEndedByLength(const Score &score)
{
    const QList<Measure *> &measures = score.measuresGen;
    int onLine = 0;
    for (int i = 0; i + 1 < measures.size(); ++i) {
        ++onLine;
        if (!measures[i]->lineBreak)
            continue;
        if (measures[i]->userBreakType == BreakNone && onLine < score.page->measuresPerLine)
            return true;
        onLine = 0;
    }
    return false;
}

double scaled(double value, double factor, bool up)
{
    return up ? value * factor : value / factor;
}

double stepped(double value, double step, bool up)
{
    return up ? value + step : value - step;
}

} // namespace

void Score::controllPartWidth(bool wider)
{
    const StepStart start(*this);
    page->lineWidthScale = scaled(page->lineWidthScale, partWidthFactor, wider);
    finishStep(*this, start);
}

void Score::controllSpaceBtStages(bool wider)
{
    const StepStart start(*this);
    page->lineWidthPad = std::max(0.0, stepped(page->lineWidthPad, stageSpaceStep, wider));
    finishStep(*this, start);
}

// The count is the layout's only while measures per stage are fixed; a stored count of one
// or less is not lowered further.
void Score::controllNumMeasuresPerStage(bool more)
{
    const StepStart start(*this);
    const QList<int> before = lineNumbers(*this);
    if (!page->autoNewLine) {
        if (more)
            ++page->measuresPerLine;
        else if (page->measuresPerLine > 1)
            --page->measuresPerLine;
    }
    finishStep(*this, start);
    // Equal lengths keep a stage within the line: a stage already full by its measures' contents
    // takes no further one, which the user, who saw nothing happen, is told, remedy first.
    if (more && !page->autoNewLine && page->measureEqualLength && lineNumbers(*this) == before
        && stageEndedByLength(*this))
        tellUser(*this, tr("Turn Equal Length off to keep %1 measures per stage: with equal lengths no stage "
                           "took another measure, as it would be longer than the line.")
                            .arg(page->measuresPerLine));
}

void Score::controllMeasureLength(bool longer)
{
    const StepStart start(*this);
    page->measureScale = scaled(page->measureScale, measureLengthFactor, longer);
    finishStep(*this, start);
}

void Score::controllHeaderWidth(bool wider)
{
    const StepStart start(*this);
    page->headerAreaWidth = std::max(0.0, stepped(page->headerAreaWidth, headerWidthStep, wider));
    finishStep(*this, start);
}

void Score::controllGapVoice(bool wider)
{
    const StepStart start(*this);
    style->gapVoice = stepped(style->gapVoice, gapStep, wider);
    finishStep(*this, start);
}

void Score::controllGapChordNote(bool wider)
{
    const StepStart start(*this);
    style->gapChordNote = stepped(style->gapChordNote, gapStep, wider);
    finishStep(*this, start);
}

// The width holds at its ends, and a stored width beyond an end is not stepped back across it:
// Wider never makes the chords narrower, nor Narrower wider.
void Score::controllMaxChordWidth(bool wider)
{
    const StepStart start(*this);
    const double width = style->measureMaxChordWidth;
    const double next = scaled(width, chordWidthFactor, wider);
    style->measureMaxChordWidth = wider ? std::max(width, std::min(next, chordWidthMaximum))
                                        : std::min(width, std::max(next, chordWidthMinimum));
    finishStep(*this, start);
}

void Score::controllNotePositionOffset(bool larger)
{
    const StepStart start(*this);
    style->noteOffset = stepped(style->noteOffset, noteOffsetStep, larger);
    finishStep(*this, start);
}

// Every part alike, shown or not.
void Score::controllNoteFontSize(bool larger)
{
    const StepStart start(*this);
    for (Part *part : std::as_const(parts))
        part->noteFontSize = scaled(part->noteFontSize, noteFontSizeFactor, larger);
    finishStep(*this, start);
}

void Score::controllMeasureDirection(bool horizontal)
{
    const StepStart start(*this);
    page->scoreHorizontalQ = horizontal;
    finishStep(*this, start);
}

void Score::controllMeasureStyle(bool grid)
{
    const StepStart start(*this);
    page->drawStageLine = grid;
    finishStep(*this, start);
}

void Score::controllMeasureAutomatic(bool automatic)
{
    const StepStart start(*this);
    page->autoNewLine = automatic;
    finishStep(*this, start);
}

void Score::controllMeasureEqualLength(bool on)
{
    const StepStart start(*this);
    page->measureEqualLength = on;
    finishStep(*this, start);
}

void Score::controllMeasureTimeProportional(bool on)
{
    const StepStart start(*this);
    page->measureTimeProportional = on;
    finishStep(*this, start);
}

void Score::controllFittingLastStage(bool on)
{
    const StepStart start(*this);
    page->lastLineFit = on;
    finishStep(*this, start);
}

void Score::controllFittingLastPage(bool on)
{
    const StepStart start(*this);
    page->pageFit = on;
    finishStep(*this, start);
}

void Score::controllUniformitySetValue(int position)
{
    const StepStart start(*this);
    style->timeTickRatio =
        style->timeTickRatioMin + ((style->timeTickRatioMax - style->timeTickRatioMin) * position) / 100;
    finishStep(*this, start);
}
