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
#include "scene/staff/staffitems.h"

#include <QDebug>
#include <QBrush>
#include <QGraphicsItemGroup>
#include <QGraphicsRectItem>
#include <QPen>
#include <QSvgRenderer>

#include <array>

namespace {

// Staff places beyond this many steps from the middle line are drawn there, far past any
// place a score means.
constexpr qint64 farthestStaffIndex = 1000;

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
    return LineLayout::beginsLine(score.measuresGen, generatedIndex(score.measuresGen, measure));
}

// A glyph of the part's font placed straight into the scene at (along, across) mm.
void addStaffGlyph(Score &score, int part, const QString &name, double along, double across)
{
    QGraphicsItem *glyph = score.makeSvgItemFromName(part, name, false);
    glyph->setPos(score.page->flow().point(along, across) * score.page->pixelPerMillimeter);
    score.scene->addItem(glyph);
}

// A clef's reference pitch (diatonic steps from C0) and the line it stands on by default.
struct ClefPitch
{
    const char *sign;
    int pitch;
    int line;
};

// Every sign that is neither F nor C places its notes as the treble clef does (the percussion
// clef among them).
const ClefPitch &clefPitch(const Clef &clef)
{
    static constexpr std::array<ClefPitch, 3> pitches {{{"G", 4 + 7 * 4, 2},
                                                        {"F", 3 + 7 * 3, 4},
                                                        {"C", 0 + 7 * 4, 3}}};
    for (const ClefPitch &entry : pitches) {
        if (clef.sign == QLatin1String(entry.sign))
            return entry;
    }
    return pitches[0];
}

// The staff index of the line the clef stands on; the percussion clef has no line.
int clefLineIndex(const Clef &clef)
{
    const ClefPitch &pitch = clefPitch(clef);
    const bool ownLine = clef.line >= 1 && clef.line <= 5 && clef.sign == QLatin1String(pitch.sign);
    return 2 * ((ownLine ? clef.line : pitch.line) - 3);
}

// One column of a key signature, in note-font sizes.
constexpr double keyColumn = 0.26;

// Staff indices of the sharps (F C G D A E B) and flats (B E A D G C F) in the treble clef.
constexpr std::array<int, 7> trebleSharps {4, 1, 5, 2, -1, 3, 0};
constexpr std::array<int, 7> trebleFlats {0, 3, -1, 2, -2, 1, -3};

// The staff indices of a key signature's accidentals under a clef. Each accidental takes the
// place of its letter that lies in a seven-step window, set by where the clef puts C, as
// engravers place them: the tenor clef's sharps, for one, start low and climb.
QList<int> keyPlaces(const Clef &clef, int fifths)
{
    const ClefPitch &pitch = clefPitch(clef);
    const int c4 = 7 * 4 - pitch.pitch + clefLineIndex(clef);
    // Lowest index of the window of sharps and of flats, by the clef's C modulo 7.
    static constexpr std::array<std::array<int, 2>, 7> windows {
        {{-2, -4}, {-1, -3}, {-2, -2}, {-1, -1}, {-1, -3}, {-4, -2}, {-3, -5}}};
    const std::array<int, 2> &window = windows[((c4 % 7) + 7) % 7];
    const int low = window[fifths > 0 ? 0 : 1];
    const std::array<int, 7> &treble = fifths > 0 ? trebleSharps : trebleFlats;
    // The treble clef's C4 is at -6: the same letters lie c4 + 6 steps (modulo 7) away.
    QList<int> places;
    for (int i = 0; i < std::abs(fifths); ++i)
        places.append(low + (((treble[i] + c4 + 6 - low) % 7) + 7) % 7);
    return places;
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

StaffClef staffClefGlyph(const Score &score, int part, const Clef &clef, bool change)
{
    // Glyph, anchor staff index and extra across offset (note-font sizes) by writing
    // direction, for the clef on its usual line; the anchor moves with the line. The G and
    // F clefs inside a line have places of their own, the G clef a smaller glyph.
    struct Shape
    {
        const char *sign;
        const char *glyph;
        std::array<int, 2> anchor;
        std::array<double, 2> extra;
        double StaffDirection::*changeAcross;
        double changeScale;
    };
    static constexpr std::array<Shape, 4> shapes {
        {{"G", "ClefG", {6, -7}, {-0.05, 0.0}, &StaffDirection::clefChangeG, 0.84},
         {"F", "ClefF", {4, -2}, {0.04, 0.0}, &StaffDirection::clefChangeF, 1.0},
         {"C", "ClefC", {4, -4}, {0.0, 0.0}, nullptr, 1.0},
         {"percussion", "ClefPercussion", {2, -2}, {0.0, 0.0}, nullptr, 1.0}}};
    const auto shape = std::find_if(shapes.begin(), shapes.end(), [&](const Shape &entry) {
        return clef.sign == QLatin1String(entry.sign);
    });
    if (shape == shapes.end())
        return {};
    const Flow flow = score.page->flow();
    const StaffDirection &dir = staffDirection(flow);
    const double fs = score.parts[part]->noteFontSize;
    const int moved = clefLineIndex(clef) - 2 * (clefPitch(clef).line - 3);
    StaffClef glyph;
    glyph.name = flow.glyphName(QLatin1String(shape->glyph));
    if (change && shape->changeAcross) {
        glyph.across = dir.*shape->changeAcross * fs + score.getStaffLineLocation(part, moved);
        glyph.scale = shape->changeScale;
    } else {
        glyph.across = score.getStaffLineLocation(part, shape->anchor[dir.column] + moved)
            + shape->extra[dir.column] * fs;
    }
    return glyph;
}

double Score::getStaffLineLocation(int part, double steps) const
{
    const Part *partObj = parts.value(part);
    const double fs = partObj ? partObj->noteFontSize : 0.0;
    // Higher pitches lie up (smaller y) in horizontal and right (larger x) in vertical writing.
    return fs * steps * staffStep * -page->flow().acrossSign();
}

int Score::getNote5LineIndex(const Measure *, int, const Note *note) const
{
    static const QString steps = QStringLiteral("CDEFGAB");
    const int step = int(steps.indexOf(note->step));
    // A note without a step letter stands on the middle line.
    if (step < 0)
        return note->octaveShiftIndex;
    const ClefPitch &clef = clefPitch(note->clef);
    // Worked out wide: a file may state any octave, and a place far off the staff is drawn
    // (or not) the same as one a little less far.
    const qint64 index = step + 7 * qint64(note->octave) - clef.pitch + clefLineIndex(note->clef)
        - 7 * qint64(note->clef.octaveChange) + note->octaveShiftIndex;
    return int(qBound<qint64>(-farthestStaffIndex, index, farthestStaffIndex));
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
            genStaffClef(measure, p, s, contents->clef[s]);
            attempted = true;
        }
    }
    if (attempted)
        setPadUsed(measure, padStart(measure) + 0.75 * maxNoteFontSize);
}

void Score::genStaffClef(Measure *measure, int part, int staff, const Clef &clef)
{
    const StaffClef glyph = staffClefGlyph(*this, part, clef, false);
    if (glyph.name.isEmpty()) {
        qDebug() << "no clef glyph for sign" << clef.sign << "on line" << clef.line;
        return;
    }
    const Flow flow = page->flow();
    const double along = flow.start(measure->measureRect) + padStart(measure)
        + 0.15 * parts[part]->noteFontSize;
    addStaffGlyph(*this, part, glyph.name, along, measure->staffCenter(staff, part) + glyph.across);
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
        setPadUsed(measure, p0 + LineLayout::keyRoom(key) * maxNoteFontSize);
}

void Score::genStaffKeySignature(Measure *measure, int part, int staff, int fifths)
{
    if (fifths == 0 || fifths == Measure::NoKey || !parts[part]->partOutput)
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
    const double along = flow.start(measure->measureRect) + padStart(measure) + 0.1 * fs;
    const double centre = measure->staffCenter(staff, part);
    const QList<int> places = keyPlaces(measure->meParts[part]->clef[staff], fifths);
    const std::array<int, 7> &treble = fifths > 0 ? trebleSharps : trebleFlats;
    const int shift = places[0] - treble[0];
    bool trebleShape = true;
    for (int i = 0; i < places.size(); ++i)
        trebleShape = trebleShape && places[i] == treble[i] + shift;
    if (trebleShape) {
        // The font draws the treble shape whole; other clefs move it up or down.
        const QString name = fifths > 0 ? QStringLiteral("KeySharp%1").arg(fifths)
                                        : QStringLiteral("KeyFlat%1").arg(-fifths);
        const double extra = (fifths > 0 ? -0.335 : flatExtra[column]) * fs;
        const int base = bases[column][fifths + 7];
        addStaffGlyph(*this, part, flow.glyphName(name), along,
                      centre + getStaffLineLocation(part, base + shift) + extra);
        return;
    }
    // Another shape (the tenor clef's sharps): one accidental after another.
    static constexpr std::array<double, 2> flatTop {0.36, 0.14};
    const double top = (fifths > 0 ? 0.265 : flatTop[column]) * fs;
    const QString name = flow.glyphName(fifths > 0 ? QStringLiteral("Sharp") : QStringLiteral("Flat"));
    for (int i = 0; i < places.size(); ++i)
        addStaffGlyph(*this, part, name, along + i * keyColumn * fs,
                      centre + getStaffLineLocation(part, places[i]) - top);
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
    // From the line's first frame, after the room of the full names at the score's start:
    // the names before the line stand clear of the lines.
    int first = generatedIndex(measuresGen, measure);
    while (first > 0 && !measuresGen[first - 1]->lineBreak && !measuresGen[first - 1]->pageBreak)
        --first;
    const Measure *opening = measuresGen.value(first, measure);
    const double namePad = first == 0 && page->displayPartFullName ? getPartFullNamePad() : 0.0;
    const double start = flow.start(opening->measureRect) + namePad;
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
