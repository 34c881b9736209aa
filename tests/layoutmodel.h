#ifndef LAYOUTMODEL_H
#define LAYOUTMODEL_H

// Score models for the line, size and page-fitting tests: a page whose printable area is
// exactly `along` by `across` millimetres in either writing direction, and measures whose
// lengths are set directly.

#include "model/style.h"
#include "modelbuilder.h"

#include <QTest>

#include <cmath>

// The printable area is the whole page; no header, no pads, measure scale 1; part widths are
// their note-font sizes.
inline std::unique_ptr<Score> layoutScore(bool horizontal, double along, double across,
                                          const QList<double> &partWidths = {10})
{
    auto score = newScore(horizontal);
    Page *page = score->page;
    page->paperSize = 6;
    page->paperCustom = page->flow().size(along, across);
    page->marginTop = page->marginBottom = page->marginLeft = page->marginRight = 0;
    page->titleFirstPageTop = false;
    page->insertCoverPage = false;
    page->lineWidthScale = 1;
    page->lineWidthPad = 0;
    page->measureScale = 1;
    page->measureTimeProportional = true;
    page->lastLineFit = false;
    page->pageFit = false;
    score->style->leadingPad = 0;
    score->style->trailingPad = 0;
    score->maxNoteFontSize = 0;
    for (double width : partWidths) {
        Part *part = addPart(score.get());
        part->noteFontSize = width;
        part->partWidthScale = 1;
        part->alignInTime = false;
    }
    return score;
}

// A measure of `length` time-proportional units (eight per quarter note).
inline Measure *addTimedMeasure(Score *score, int length, BreakKind kind = BreakNone)
{
    Measure *measure = addMeasure(score);
    measure->divisions = 8;
    measure->measureDuration = length;
    measure->userBreakType = kind;
    return measure;
}

// Gives the measure a natural width through one item of its first part.
inline void setNaturalWidth(Measure *measure, double width)
{
    Voice *voice = measure->meParts[0]->makeVoice(0);
    voice->used = true;
    appendItem(voice->alignItems, AlignNone, 0, width);
}

inline void generateList(Score *score)
{
    score->setMultiMeasureRests(false);
    score->setMeasuresGen();
}

// Where the frame starts along the time axis, from the printable area's start edge.
inline double alongStart(const Score &score, const Measure *measure)
{
    const Flow flow = score.page->flow();
    return flow.start(measure->measureRect) - flow.along(score.page->pageOrigin)
        - flow.start(score.page->pageArea);
}

inline double alongLength(const Score &score, const Measure *measure)
{
    return score.page->flow().along(measure->measureRect.size());
}

inline bool finite(const QRectF &rect)
{
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
        && std::isfinite(rect.height());
}

inline void compareLengths(const QList<double> &actual, const QList<double> &expected)
{
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i) {
        if (std::abs(actual[i] - expected[i]) > 1e-6)
            QFAIL(qPrintable(QStringLiteral("entry %1: %2, expected %3").arg(i).arg(actual[i]).arg(expected[i])));
    }
}

#endif
