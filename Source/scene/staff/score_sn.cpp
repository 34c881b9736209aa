#include "score.h"

#include "layout/aligner.h"
#include "layout/linelayout.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "scene/scene.h"
#include "scene/staff/staffdirection.h"

#include <QDebug>
#include <QBrush>
#include <QGraphicsItemGroup>
#include <QGraphicsRectItem>
#include <QPen>
#include <QSvgRenderer>

#include <array>

namespace {

// A staff step is an eighth of the note-font size; a line lies every two steps.
constexpr double staffStep = 0.125;

bool staffPartShown(const Score &score, const Measure *measure, int part)
{
    const Part *partObj = score.parts.value(part);
    const MePart *contents = measure->meParts.value(part);
    return partObj && partObj->notationstyle == StaffNotation && contents
        && !contents->restOnlyLine;
}

// Whether a measure begins a line of the generated measures.
bool measureBeginsLine(const Score &score, const Measure *measure)
{
    return LineLayout::beginsLine(score.measuresGen, int(score.measuresGen.indexOf(const_cast<Measure *>(measure))));
}

// A glyph of the part's font placed straight into the scene at (along, across) mm.
void addStaffGlyph(Score &score, int part, const QString &name, double along, double across)
{
    QGraphicsItem *glyph = score.makeSvgItemFromName(part, name, false);
    glyph->setPos(score.page->flow().point(along, across) * score.page->pixelPerMillimeter);
    score.scene->addItem(glyph);
}

double padStart(const Measure *measure)
{
    return measure->aligner ? measure->aligner->getStartPadUsed() : 0.0;
}

void setPadUsed(Measure *measure, double pad)
{
    if (measure->aligner)
        measure->aligner->setStartPadUsed(pad);
}

} // namespace

double Score::getStaffLineLocation(int part, double steps) const
{
    const Part *partObj = parts.value(part);
    const double fs = partObj ? partObj->noteFontSize : 0.0;
    // Higher pitches lie up (smaller y) in horizontal and right (larger x) in vertical writing.
    return fs * steps * staffStep * -page->flow().acrossSign();
}

int Score::getNote5LineIndex(Measure *, int, Note *note) const
{
    static const QString steps = QStringLiteral("CDEFGAB");
    const int step = int(steps.indexOf(note->step));
    int index = 0;
    if (note->clefSign == QLatin1String("G"))
        index = (step < 0 ? 0 : step - 6) + 7 * (note->octave - 4);
    else if (note->clefSign == QLatin1String("F"))
        index = (step < 0 ? 0 : step - 1) + 7 * (note->octave - 3);
    return index + note->octaveShiftIndex;
}

void Score::genStaffMeasureClef(Measure *measure)
{
    const bool lineStart = measureBeginsLine(*this, measure);
    bool attempted = false;
    for (int p = 0; p < numParts; ++p) {
        if (!staffPartShown(*this, measure, p) || !parts[p]->partOutput)
            continue;
        const MePart *contents = measure->meParts[p];
        for (int s = 0; s < std::min(parts[p]->nStaves, MaxStaves); ++s) {
            if (!lineStart && !contents->clefGiven[s])
                continue;
            const QString &sign = contents->clefSign[s];
            genStaffClef(measure, p, s, sign, sign == QLatin1String("F") ? 4 : 2);
            attempted = true;
        }
    }
    if (attempted)
        setPadUsed(measure, padStart(measure) + 0.75 * maxNoteFontSize);
}

void Score::genStaffClef(Measure *measure, int part, int staff, const QString &sign, int line)
{
    const double fs = parts[part]->noteFontSize;
    const Flow flow = page->flow();
    const int column = staffDirection(flow).column;
    // Anchor staff index and extra across offset of a clef glyph, by writing direction.
    struct ClefPlace
    {
        int steps;
        double extra;
    };
    static constexpr std::array<ClefPlace, 2> treble {{{6, -0.05}, {-7, 0.0}}};
    static constexpr std::array<ClefPlace, 2> bass {{{4, 0.04}, {-2, 0.0}}};
    QString name;
    ClefPlace place {};
    if (sign == QLatin1String("G") && line == 2) {
        name = QStringLiteral("ClefG");
        place = treble[column];
    } else if (sign == QLatin1String("F") && line == 4) {
        name = QStringLiteral("ClefF");
        place = bass[column];
    } else {
        qDebug() << "no clef glyph for sign" << sign << "on line" << line;
        return;
    }
    const double along = flow.start(measure->measureRect) + padStart(measure) + 0.15 * fs;
    addStaffGlyph(*this, part, flow.glyphName(name), along,
                  measure->staffCenter(staff, part) + getStaffLineLocation(part, place.steps)
                      + place.extra * fs);
}

void Score::genStaffMeasureKeySignature(Measure *measure)
{
    const double p0 = padStart(measure);
    const int key = measure->fifths;
    const bool lineStart = measureBeginsLine(*this, measure);
    bool drawn = false;
    for (int p = 0; p < numParts; ++p) {
        if (!staffPartShown(*this, measure, p) || (!lineStart && !measure->keyGiven))
            continue;
        for (int s = 0; s < std::min(parts[p]->nStaves, MaxStaves); ++s)
            genStaffKeySignature(measure, p, s, key);
        drawn = true;
    }
    // A score that never gives a key draws none and keeps no room for one.
    if (drawn)
        setPadUsed(measure, p0 + (std::abs(key == -99 ? 0 : key) * 0.26 + 0.3) * maxNoteFontSize);
}

void Score::genStaffKeySignature(Measure *measure, int part, int staff, int fifths)
{
    if (fifths == 0 || !parts[part]->partOutput)
        return;
    if (fifths < -7 || fifths > 7) {
        qDebug() << "illegal key" << fifths;
        return;
    }
    // Anchor staff steps of the key glyphs, from seven flats to seven sharps, by direction.
    static constexpr std::array<std::array<int, 15>, 2> bases {
        {{3, 3, 3, 3, 3, 3, 0, 0, 4, 4, 5, 5, 5, 5, 5},
         {-3, -3, -2, -2, -1, 0, 0, 0, 4, 1, 1, 1, -1, -1, -1}}};
    static constexpr std::array<double, 2> flatExtra {-0.45, -0.18};
    const Flow flow = page->flow();
    const int column = staffDirection(flow).column;
    const double fs = parts[part]->noteFontSize;
    const MePart *contents = measure->meParts[part];
    const int clefOffset = contents->clefSign[staff] == QLatin1String("F") ? 2 : 0;
    const int base = bases[column][fifths + 7];
    const QString name = fifths > 0 ? QStringLiteral("KeySharp%1").arg(fifths)
                                    : QStringLiteral("KeyFlat%1").arg(-fifths);
    const double extra = (fifths > 0 ? -0.335 : flatExtra[column]) * fs;
    const double along = flow.start(measure->measureRect) + padStart(measure) + 0.1 * fs;
    const double across = measure->staffCenter(staff, part)
        + getStaffLineLocation(part, base - clefOffset) + extra;
    addStaffGlyph(*this, part, flow.glyphName(name), along, across);
}

void Score::genStaffMeasureTimeSignature(Measure *measure)
{
    // A "tick" or "short" right barline stands for a measure that shows no signature.
    if (!measure->timeGiven || !page->measureDisplayTimeSignature
        || measure->rightBarlineStyle == BarTick)
        return;
    for (int p = 0; p < numParts; ++p) {
        if (p > 0 && page->measureDisplayTimeSignatureFirstPart)
            break;
        const MePart *contents = measure->meParts.value(p);
        if (!contents || contents->restOnlyLine)
            continue;
        for (int s = 0; s < std::min(std::max(1, parts[p]->nStaves), MaxStaves); ++s)
            genStaffTimeSignature(measure, p, s, measure->beats, measure->beat_type);
    }
    if (!page->flow().horizontal())
        setPadUsed(measure, padStart(measure) + 0.8 * maxNoteFontSize);
}

void Score::genStaffTimeSignature(Measure *measure, int part, int staff, int beats, int beatType)
{
    const Part *partObj = parts[part];
    if (!partObj->partOutput)
        return;
    const Flow flow = page->flow();
    const double k = page->pixelPerMillimeter;
    const double fs = partObj->noteFontSize;
    const bool staffPart = partObj->notationstyle == StaffNotation;
    const QString suffix = staffPart ? flow.glyphSuffix() : QString();
    const double scale = fs * page->glyphScale * (staffPart ? 1.0 : 1.25);

    // Offsets of the two numbers in note-font sizes, by the part's notation and the writing
    // direction: (upper below 10, upper from 10, lower below 10, lower from 10).
    struct Offsets
    {
        QPointF upperSmall, upperLarge, lowerSmall, lowerLarge;
    };
    static const std::array<Offsets, 2> staffOffsets {{{{0.16, 0}, {0, 0}, {0.16, 0.5}, {0, 0.5}},
                                                       {{-0.5, 0.16}, {-0.5, 0}, {-1.0, 0.16}, {-1.0, 0}}}};
    static const std::array<Offsets, 2> otherOffsets {{{{0.16, -0.15}, {0, -0.15}, {0.16, 0.5}, {0, 0.5}},
                                                       {{-0.76, 0}, {-0.92, 0}, {-0.76, 0.65}, {-0.92, 0.65}}}};
    const Offsets &offsets = (staffPart ? staffOffsets : otherOffsets)[staffDirection(flow).column];

    auto *group = new QGraphicsItemGroup;
    const auto addNumber = [&](int number, const QPointF &small, const QPointF &large) {
        QPointF at = (number < 10 ? small : large) * fs * k;
        const QString whole = QString::number(number);
        // A number the font has no glyph for is set digit by digit, in the digits' own
        // reading direction (down the page for the turned forms).
        const bool known = commonRenderer->elementExists(whole + suffix);
        const QStringList glyphs = known ? QStringList {whole} : whole.split(QString(), Qt::SkipEmptyParts);
        for (const QString &text : glyphs) {
            QGraphicsItem *glyph = makeSvgItemFromName(part, text + suffix, true);
            glyph->setTransform(QTransform::fromScale(scale, scale));
            glyph->setPos(at);
            group->addToGroup(glyph);
            const QRectF bounds = glyph->transform().mapRect(glyph->boundingRect());
            at += suffix.isEmpty() ? QPointF(bounds.width(), 0) : QPointF(0, bounds.height());
        }
    };
    if (staffPart && (measure->timeSymbol == TimeCommon || measure->timeSymbol == TimeCut)) {
        // The sign's box is the staff's height; its corner lies on the top line (horizontal)
        // or the bottom line (vertical), eight steps below the group's origin.
        const QString name = (measure->timeSymbol == TimeCommon ? QStringLiteral("TimeCommon")
                                                                : QStringLiteral("TimeCut"))
            + suffix;
        QGraphicsItem *glyph = makeSvgItemFromName(part, name, false);
        glyph->setPos(flow.point(0.16 * fs, std::min(0.0, getStaffLineLocation(part, -8))) * k);
        group->addToGroup(glyph);
    } else if (measure->timeSymbol == TimeSingleNumber) {
        // The one number stands across the middle line.
        addNumber(beats, 0.5 * (offsets.upperSmall + offsets.lowerSmall),
                  0.5 * (offsets.upperLarge + offsets.lowerLarge));
    } else {
        addNumber(beats, offsets.upperSmall, offsets.upperLarge);
        addNumber(beatType, offsets.lowerSmall, offsets.lowerLarge);
    }
    const double along = flow.start(measure->measureRect) + padStart(measure) + 0.1 * fs;
    const double across = measure->staffCenter(staff, part) + getStaffLineLocation(part, 4);
    group->setPos(flow.point(along, across) * k);
    scene->addItem(group);
}

void Score::drawStaffLines(Part *part, Measure *measure)
{
    const int p = int(parts.indexOf(part));
    if (p < 0)
        return;
    const Flow flow = page->flow();
    const double k = page->pixelPerMillimeter;
    const double fs = part->noteFontSize;
    const double start = flow.along(page->pageOrigin) + flow.start(page->pageArea);
    const double length = flow.end(measure->measureRect) * k - start * k;
    const double thickness = fs * 0.015 * k;
    for (int s = 0; s < std::min(part->nStaves, MaxStaves); ++s) {
        const double c = measure->staffCenter(s, p);
        for (int i = 0; i < 5; ++i) {
            const double across = (c + (i - 2) * fs * 0.25) * k;
            auto *line = new QGraphicsRectItem(QRectF(QPointF(), flow.size(length, thickness)));
            line->setBrush(QBrush(Qt::black, Qt::SolidPattern));
            line->setPen(QPen(Qt::black, 0));
            line->setPos(flow.point(start * k, across));
            scene->addItem(line);
        }
    }
}

namespace {

const QGraphicsItem *noteHeadItem(const Measure *measure, const Note *note, int part, int voice)
{
    if (!measure || !note || !measure->alignItemExists(part, voice, note->topNoteItem))
        return nullptr;
    return measure->getItem(part, voice, note->topNoteItem);
}

} // namespace

double Score::getNoteItemScaleX(Measure *measure, Note *note, int part, int voice) const
{
    const QGraphicsItem *item = noteHeadItem(measure, note, part, voice);
    return item ? item->transform().m11() : 1.0;
}

double Score::getNoteItemScaleY(Measure *measure, Note *note, int part, int voice) const
{
    const QGraphicsItem *item = noteHeadItem(measure, note, part, voice);
    return item ? item->transform().m22() : 1.0;
}
