/*
 * Turns staff-notation notes into aligner items and draws their stems and beams.
 * addNoteTranslateStaffNotation takes a rest or a whole chord, appends its glyphs in an order that
 * the "previous" alignments depend on, and records item indexes on the notes. genStaffNoteBeams
 * reads those indexes and the final item positions, so it has to run after the measure is laid
 * out; it draws straight into the scene. Lengths stay in millimetres until multiplied by
 * pixelPerMillimeter, and Flow maps along and across to x and y for both writing directions.
 */
#include "score.h"

#include "measure.h"
#include "note.h"
#include "page.h"
#include "part.h"
#include "scene.h"
#include "voice.h"

#include <QGraphicsLineItem>
#include <QPen>

#include <array>

namespace {

// Frame width of a note head or rest, in note-font sizes.
constexpr double headFrame = 0.556;

// widthFactor narrows the frame of slim rests: at font size 10 a quarter rest gets 5.56 * 0.65 =
// 3.614.
struct RestGlyph
{
    int type;
    const char *name;
    double widthFactor;
};

// The entry at index 2 doubles as the fallback for unlisted types, so the quarter rest must keep
// that place.
constexpr std::array<RestGlyph, 8> restGlyphs {{{1, "WholeRestFull", 1.0},
                                                {2, "HalfRestFull", 1.0},
                                                {4, "QuarterRest", 0.65},
                                                {8, "8thRest", 0.72},
                                                {16, "16thRest", 1.0},
                                                {32, "32ndRest", 1.0},
                                                {64, "64thRest", 1.0},
                                                {128, "128thRest", 1.0}}};

// The head glyph of a note value.
QString headName(int type)
{
    // Type 0 counts as a whole note, and 4 and every shorter value share one head.
    if (type == 1 || type == 0)
        return QStringLiteral("WholeNote");
    if (type == 2)
        return QStringLiteral("HalfNote");
    return QStringLiteral("QuarterNote");
}

// The extent of a glyph across the time axis, in millimetres.
double acrossExtent(const Score &score, const QGraphicsItem *glyph)
{
    // boundingRect() is in the glyph's own coordinates, so its transform has to be applied before
    // the size means anything in the scene.
    const QRectF bounds = glyph->transform().mapRect(glyph->boundingRect());
    return score.page->flow().across(bounds.size()) / score.page->pixelPerMillimeter;
}

// Appends a glyph of a staff-notation voice whose offsets are given along and across time.
int appendStaffItem(Score &score, Measure *measure, int part, int voice, const Note *note,
                    const QString &name, double width, FrameAlign align, int time, double along,
                    double across)
{
    const Flow flow = score.page->flow();
    const double fs = score.parts[part]->noteFontSize;
    QGraphicsItem *glyph = score.makeSvgItemFromName(part, flow.glyphName(name), false);
    const QPointF offset = flow.point(along, across);
    // The returned item number is what tagNoteItem and lastNoteItem work with.
    return score.addItemToAligners(measure, part, voice, note->staff, width, flow.glyphName(name),
                                   width, fs, align, time, glyph, across, offset.x(), offset.y());
}

// Makes the glyph selectable and stores its address on it. The measure number comes from a search,
// so the measure must already be in score.measures, or -1 is stored.
void tagNoteItem(Score &score, Measure *measure, int part, int voice, int item, int noteIndex)
{
    QGraphicsItem *glyph = measure->getItem(part, voice, item);
    if (!glyph)
        return;
    glyph->setFlag(QGraphicsItem::ItemIsSelectable);
    Score::setItemDataNote(glyph, int(score.measures.indexOf(measure)), part, voice, noteIndex);
}

// Has to be called straight after the head or rest is appended, because AlignAfterPrevious refers
// to the item before it.
void appendDots(Score &score, Measure *measure, int part, int voice, Note *note, int noteIndex,
                double width)
{
    if (note->dots < 1)
        return;
    // One glyph carries all the dots, up to four: 1 gives "Dot", 3 gives "Dot3", and 6 is drawn as
    // "Dot4".
    const int count = std::min(note->dots, 4);
    const QString name = count == 1 ? QStringLiteral("Dot") : QStringLiteral("Dot%1").arg(count);
    // The place is a fixed staff step, not the note's pitch: 3 for a rest of type 0 or 1,
    // otherwise 1.
    const int steps = note->rest && note->type <= 1 ? 3 : 1;
    const double fs = score.parts[part]->noteFontSize;
    const double across = score.getStaffLineLocation(part, steps) - 0.05 * fs;
    const int item = appendStaffItem(score, measure, part, voice, note, name, width,
                                     AlignAfterPrevious, note->time, 0.0, across);
    tagNoteItem(score, measure, part, voice, item, noteIndex);
}

} // namespace

// Expects noteIndex to be a rest, a single note or the base note of a chord whose members follow
// it directly in the voice.
void Score::addNoteTranslateStaffNotation(Measure *measure, int part, int voice, int noteIndex,
                                          int time)
{
    Voice *slot = measure->voice(part, voice);
    Note *note = slot->notes[noteIndex];
    const double fs = parts[part]->noteFontSize;
    note->noteGlyph.clear();
    // The voice's first note gets a spacer in front, tied to the next item and given -1 instead of
    // a time. It must be appended before the indexes below are read, or topNoteItem would point at
    // the spacer.
    if (noteIndex == 0) {
        QGraphicsItem *spacer = makeSvgItemFromName(part, QStringLiteral("Spacer"), true);
        addItemToAligners(measure, part, voice, note->staff, 0.3 * fs, QStringLiteral("Spacer"),
                          0.3 * fs, fs, AlignBeforeNext, -1, spacer, 0.0, 0.0, 0.0);
    }
    const double width = headFrame * fs;
    if (note->rest) {
        const int type = note->type == 0 ? 1 : note->type;
        const auto found = std::find_if(restGlyphs.begin(), restGlyphs.end(),
                                        [type](const RestGlyph &g) { return g.type == type; });
        const RestGlyph glyph = found != restGlyphs.end() ? *found : restGlyphs[2];
        // The list length before appending is the index the next item will get, so this is read
        // before appendStaffItem runs.
        note->topNoteItem = measure->getAlignItemsLength(part, voice);
        note->firstNoteItem = note->topNoteItem;
        const int item = appendStaffItem(*this, measure, part, voice, note, glyph.name,
                                         width * glyph.widthFactor, AlignTime, time,
                                         note->noteShiftMajor,
                                         getStaffLineLocation(part, 2) + note->noteShiftSub);
        tagNoteItem(*this, measure, part, voice, item, noteIndex);
        appendDots(*this, measure, part, voice, note, noteIndex, width);
        return;
    }
    // A count below 1 still covers the note itself, and the list size caps the end: index 3 with 4
    // chord notes in a list of 5 gives min(7, 5) = 5, so notes 3 and 4 are drawn.
    const int chordEnd = std::min<int>(noteIndex + std::max(1, note->numChordNotes),
                                       slot->notes.size());
    for (int i = noteIndex; i < chordEnd; ++i) {
        Note *member = slot->notes[i];
        const QString name = headName(member->type);
        // This glyph serves for measuring alone and is deleted at once; appendStaffItem makes the
        // one that is kept.
        QGraphicsItem *probe = makeSvgItemFromName(part, page->flow().glyphName(name), false);
        const double half = 0.5 * acrossExtent(*this, probe);
        delete probe;
        member->topNoteItem = measure->getAlignItemsLength(part, voice);
        member->firstNoteItem = member->topNoteItem;
        // Taking off half the extent puts the centre of the head, not its edge, on the staff step.
        const double across = getStaffLineLocation(part, getNote5LineIndex(measure, part, member))
            - half + member->noteShiftSub;
        // The base note fixes the time position; the other chord members line up with the item
        // before them, so the base must come first.
        const int item = appendStaffItem(*this, measure, part, voice, member, name, width,
                                         i == noteIndex ? AlignTime : AlignWithPrevious, time,
                                         member->noteShiftMajor, across);
        member->lastNoteItem = item;
        tagNoteItem(*this, measure, part, voice, item, i);
    }
    // Called once per chord, with the base note's dots.
    appendDots(*this, measure, part, voice, note, noteIndex, width);
}

// Draws the stems and level beams for the notes from beginNoteNo to endNoteNo, both included. The
// first note decides stem side, head width and grace size for the whole group, and an invalid
// range draws nothing.
void Score::genStaffNoteBeams(Measure *measure, int part, int voice, int beginNoteNo,
                              int endNoteNo)
{
    const Voice *slot = measure->voice(part, voice);
    if (!slot || beginNoteNo < 0 || endNoteNo >= slot->notes.size() || beginNoteNo > endNoteNo)
        return;
    const Note *first = slot->notes[beginNoteNo];
    if (first->stemType != StemUp && first->stemType != StemDown)
        return;
    const Flow flow = page->flow();
    const double k = page->pixelPerMillimeter;
    const double fs = parts[part]->noteFontSize;
    const bool graceGroup = first->grace;
    // Towards higher pitches along the across axis, and the side the stems go to.
    const double up = -flow.acrossSign();
    // A signed factor along the across axis: its sign also decides below whether the farthest stem
    // end is the maximum or the minimum.
    const double stemSide = first->stemType == StemUp ? up : -up;
    const QGraphicsItem *head = measure->getItem(part, voice, first->topNoteItem);
    const double noteWidth = head ? head->transform().mapRect(head->boundingRect()).width() / k
                                  : headFrame * fs;

    struct Stem
    {
        Note *note;
        double along;
        double across;
        double centre;
    };
    QList<Stem> stems;
    int levels = 1;
    for (int i = beginNoteNo; i <= endNoteNo; ++i) {
        Note *note = slot->notes[i];
        // Chord members share the base note's stem and rests have none. Grace notes are left out
        // unless the group starts with one.
        if (note->chord || note->rest || (note->grace && !graceGroup))
            continue;
        const double frame = flow.along(measure->getItemFinalPosFrame(part, voice, note->topNoteItem));
        const double centre = measure->staffCenter(note->staff, part);
        const double across = centre
            + getStaffLineLocation(part, getNote5LineIndex(measure, part, note));
        // A stem going up stands at the far edge of the head, one going down at the near edge.
        stems.append({note, first->stemType == StemUp ? frame + noteWidth : frame, across, centre});
        levels = std::max(levels, note->NumberOfBeams());
    }
    if (stems.isEmpty())
        return;
    // A level beam a stem's length beyond the farthest head on the stem side.
    const double stemLength = (graceGroup ? 3.5 : 4.0) * 2 * 0.125 * fs;
    // With font size 8 a normal stem is 8 long. If stems go to the negative side and heads lie at
    // 2 and 5, the ends are -6 and -3, so the beam goes to -6 and no stem falls below 8.
    double beam = stems.first().across + stemSide * stemLength;
    for (const Stem &stem : std::as_const(stems)) {
        const double end = stem.across + stemSide * stemLength;
        beam = stemSide > 0 ? std::max(beam, end) : std::min(beam, end);
    }
    const double thickness = (graceGroup ? 0.07 : 0.12) * fs;
    const double gap = (graceGroup ? 0.055 : 0.07) * fs;
    const QPen stemPen(QBrush(Qt::black), 0.015 * fs * k, Qt::SolidLine, Qt::FlatCap);
    for (const Stem &stem : std::as_const(stems)) {
        const QLineF line = flow.line(stem.along, stem.across, stem.along, beam);
        scene->addLine(QLineF(line.p1() * k, line.p2() * k), stemPen);
        // Stored relative to the note's own staff centre, since notes of one group may name
        // different staves.
        stem.note->stemEndLoc = beam - stem.centre;
    }
    // The pen width is the beam's thickness, and the flat cap keeps the beam from sticking out
    // past the outer stems.
    const QPen beamPen(QBrush(Qt::black), thickness * k, Qt::SolidLine, Qt::FlatCap);
    for (int level = 0; level < levels; ++level) {
        // A pen is centred on its line, so half a thickness brings the first beam's outer edge
        // level with the stem ends; further levels step back towards the heads. At font size 10 a
        // normal group has thickness 1.2 and gap 0.7, putting the levels 0.6 and 2.5 inside the
        // stem ends.
        const double across = beam - stemSide * (0.5 * thickness + level * (thickness + gap));
        const QLineF line = flow.line(stems.first().along, across, stems.last().along, across);
        scene->addLine(QLineF(line.p1() * k, line.p2() * k), beamPen);
    }
}
