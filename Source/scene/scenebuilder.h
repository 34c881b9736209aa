#ifndef SCENEBUILD_H
#define SCENEBUILD_H

#include "layout/flow.h"
#include "model/page.h"

#include <QDate>
#include <QList>

class Measure;

// What one scene build carries from step to step: the writing direction, the scale, where the
// walk stands (measure, part, voice, line), the reference points of the current measure and
// part, and the progress of the measure furniture that runs on across measures. It lives for
// one call of the scene build and is handed down by reference; nothing of it is kept in the
// score between builds.
struct SceneBuild
{
    explicit SceneBuild(const Page &page)
        : flow(page.flow()), pixelsPerMm(page.pixelPerMillimeter), glyphScale(page.glyphScale)
    {
    }

    // Millimetres of the page to scene units.
    double px(double mm) const { return mm * pixelsPerMm; }

    const Flow flow;
    const double pixelsPerMm;
    const double glyphScale;

    // The measure being placed: its index in the file's measures and in the generated list,
    // and whether it begins a line.
    int im = -1;
    int genIndex = -1;
    Measure *measure = nullptr;
    bool lineStart = false;

    // The part and voice slot being placed.
    int part = -1;
    int voice = -1;

    // Step values of the current measure: its frame's left (XO) and top (YO) in millimetres;
    // then the reference point of the current part (the frame start and the part centre,
    // turned into page x and y by the flow).
    double XO = 0.0;
    double YO = 0.0;
    double partXO = 0.0;
    double partYO = 0.0;

    // Per part: the part names are carried to the next line start; a part whose voice drew
    // nothing there drops them (cleared by the voice pass).
    QList<bool> partNamesCarried;

    // Measure furniture that runs on across measures: the previous measure drew a styled
    // right barline standing in place of this one's plain left barline; the last measure
    // that started an ending.
    bool barlineCarry = false;
    Measure *endingStart = nullptr;

    // The date of the production credit line (today unless a test or export sets one).
    QDate creditDate = QDate::currentDate();
};

#endif
