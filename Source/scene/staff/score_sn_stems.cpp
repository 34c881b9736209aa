/*
 * Places the marks that hang on a note head: stem, flag, ledger lines and the strokes of a
 * single-note tremolo. Vertical positions are worked out in staff steps, with 0 at the staff's
 * middle and up positive, and become coordinates only through getStaffLineLocation; each glyph is
 * then picked by name for the page's flow and handed to appendStaffItem. The tremolo code does not
 * read where the stem was drawn but derives the free end again from the same length functions, so
 * a change to those lengths moves stems and strokes together.
 */
#include "score.h"

#include "model/measure.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/staff/staffdirection.h"
#include "scene/staff/staffitems.h"

#include <QGraphicsItem>

#include <array>
#include <cmath>

namespace {

// Staff steps between a tremolo's strokes and its stem's free end.
double strokeClearance(int type, int strokes)
{
    // Flagged types take a fixed clearance that grows with the type, whatever the stroke count.
    // Other types fall through to the table by strokes.
    switch (type) {
    case 8:
    case 16:
        return 4.0;
    case 32:
        return 5.0;
    case 64:
        return 6.5;
    case 128:
        return 8.0;
    default:
        break;
    }
    static constexpr std::array<double, 4> byStrokes {1.8, 1.0, 0.8, 0.6};
    // The bounds test guards the table read; a count outside 1 to 4 gives no clearance.
    return strokes >= 1 && strokes <= 4 ? byStrokes[strokes - 1] : 0.0;
}

// The base length by staff position of a note with a head of its own (whole to quarter), for
// a stem going up; a stem going down reads it at the mirrored position.
double stemLengthByPosition(int i)
{
    // Far below the staff the length equals the distance to the middle, so the free end lands on
    // 0: at -10 the length is 10.
    if (i <= -7)
        return std::max(-i, 7);
    if (i >= 8)
        return 4.0;
    static constexpr std::array<double, 15> lengths {7,    7,    7,    7,    6.67, 6.33, 6,   6,
                                                     6,    5.67, 5.33, 5,    4.67, 4.33, 4};
    // The tests above leave -6 to 7 here, so the +6 keeps the index within the table. Position 0
    // reads entry 6, a length of 6.
    return lengths[i + 6];
}

int singleTremoloStrokes(const Note *note)
{
    // Any other tremolo type counts as zero strokes, so the stem gets no extra length and
    // addTremoloSingleStaffNotation draws nothing.
    return note->tremoloType == TremoloSingle ? tremoloStrokes(note->tremoloUnit) : 0;
}

} // namespace

void Score::transformItem(QGraphicsItem *item, int part, double sx, double sy) const
{
    // The part's font size and the page's glyph scale are folded into both factors, so callers
    // pass only the stretch relative to the glyph's normal size.
    const double k = parts[part]->noteFontSize * page->glyphScale;
    item->setTransform(QTransform::fromScale(sx * k, sy * k));
}

double Score::getStemLengthMin(int type)
{
    // Kept as the single-precision values they have always had.
    switch (type) {
    case 4:
    case 8:
    case 16:
        return double(6.6f);
    case 32:
        return double(7.6f);
    case 64:
        return double(8.6f);
    case 128:
        return double(10.6f);
    default:
        return 0.0;
    }
}

// Mirrors the position for a stem going down, so one set of rules serves both directions.
// Unflagged notes start from the position table and are raised to a floor set by the strokes;
// flagged notes start from the minimum for their type and add an amount for the strokes.
double Score::getStemLengthSingle0(const Note *note, bool stemDir, int index, int strokes)
{
    const int t = tremoloStrokes(strokes);
    const int i = stemDir ? index : -index;
    if (note->type == 1 || note->type == 2 || note->type == 4) {
        double length = stemLengthByPosition(i);
        const bool near = i >= -7;
        // Up to two strokes need at least 6 steps: position 7 gives 4.33 and is raised to 6.
        // Beyond -7 the length is already 8 or more and stays as it is.
        if (t <= 2)
            return near ? std::max(length, 6.0) : length;
        // Three strokes give 8 at -7 and 9 at -8, so the length goes on growing by one step per
        // position.
        if (t == 3)
            return near && length < 8 ? 8.0 : length + 1;
        return near && length < 9.5 ? 9.5 : length + 3;
    }
    // Added to the minimum is the distance beyond -7, which keeps the free end in place. An eighth
    // at -10 gets about 6.6 + 3 = 9.6 and ends near -0.4, just as one at -7 does.
    double length = getStemLengthMin(note->type);
    // A note far outside the staff reaches back to its middle region.
    if (i <= -8)
        length += -7 - i;
    static constexpr std::array<double, 5> strokesUp {0, 1, 2.7, 4.1, 6};
    static constexpr std::array<double, 5> strokesDown {0, 0, 2, 3.2, 5};
    // The stroke count indexes these tables directly, so it must stay within 0 to 4.
    return length + (stemDir ? strokesUp : strokesDown)[t];
}

double Score::getStemLengthSingle(const Note *note, bool stemDir, int index)
{
    return getStemLengthSingle0(note, stemDir, index, singleTremoloStrokes(note));
}

// Type and position come from the top note but the tremolo from the chord's first note, which is
// the one that carries it.
double Score::getStemLengthSingleChordTopNote(const Note *note, const Note *topNote, bool stemDir,
                                              int index)
{
    return getStemLengthSingle0(topNote, stemDir, index, singleTremoloStrokes(note));
}

double Score::getStemLengthChord(const Note *note, bool stemDir, int indexBase, int indexTop)
{
    // The free end is set by the note nearest to it, and the chord's span is added to reach the
    // farthest head. For a quarter chord from 0 to 4, stem up and without tremolo, the top note
    // gives 6 and the span 4, so the length is 10.
    return getStemLengthSingle(note, stemDir, stemDir ? indexTop : indexBase) + indexTop
        - indexBase;
}

// Draws the stem and flag of an unbeamed note or chord, and records the stem's end in the note. It
// is called with the chord's first note, and one stem serves the whole chord.
void addNoteStemStaffNotation(Score &score, Measure *measure, int part, int voice, int noteNo,
                              bool flipExists)
{
    const Voice *slot = measure->voice(part, voice);
    Note *note = slot->notes[noteNo];
    if ((note->beams[0] != BeamNone && note->beams[0] != BeamUnbeamed) || note->stemless())
        return;
    const Flow flow = score.page->flow();
    const StaffDirection &dir = staffDirection(flow);
    const double fs = score.parts[part]->noteFontSize;
    const double width = fs * score.staffNoteFrameSizeRatio(note, note->flipExists);
    // A chord's notes lie one after another in the voice, starting at noteNo. A count of 0 is
    // taken as 1, and the end is clipped to the voice's size.
    const int last = std::min<int>(noteNo + std::max(1, note->numChordNotes), slot->notes.size()) - 1;
    const bool chord = last > noteNo;
    if (!chord && note->stemType != StemUp && note->stemType != StemDown)
        return;
    const bool up = note->stemType == StemUp;
    // A grace chord does not count as grace here: it takes the chord offsets and length, though
    // its flag name below still gets the grace prefix.
    const bool grace = note->grace && !chord;
    const int i = score.getNote5LineIndex(measure, part, note);
    double head = i;
    double length;
    double along;
    double stemShift;
    double flagShift;
    if (chord) {
        const int top = score.getNote5LineIndex(measure, part, slot->notes[last]);
        // The fraction is dropped, so an eighth chord whose length comes to 10.6 is drawn with 10.
        // The tremolo placement works from the length before this cut.
        length = std::trunc(Score::getStemLengthChord(note, up, i, top));
        // The stem starts at the head farthest from its free end: the lowest note when going up,
        // the top note when going down.
        head = up ? i : top;
        along = up ? dir.chordStemUpAlong : (flipExists ? secondShift : 0.0);
        stemShift = up ? dir.chordStemUp : dir.chordStemDown;
        flagShift = up ? dir.chordFlagUp : dir.chordFlagDown;
    } else if (grace) {
        length = 5.0;
        along = up ? dir.graceStemUpAlong : 0.0;
        stemShift = up ? dir.graceStemUp : dir.graceStemDown;
        flagShift = up ? dir.graceFlagUp : dir.graceFlagDown;
    } else {
        length = Score::getStemLengthSingle(note, up, i);
        along = up ? dir.stemUpAlong : 0.0;
        stemShift = up ? dir.stemUp : dir.stemDown;
        flagShift = up ? dir.flagUp : dir.flagDown;
    }
    along += note->noteShiftMajor;
    const double toFree = up ? 1.0 : -1.0;
    const double free = head + toFree * length;

    const QString stemName = flow.glyphName(grace ? QStringLiteral("Grace_Stem")
                                                  : QStringLiteral("Stem"));
    QGraphicsItem *stem = score.makeSvgItemFromName(part, stemName, false);
    // The stem glyph counts as 8 steps long at normal scale, so a length of 6 shrinks it to 0.75
    // along its length and leaves its thickness alone.
    const QSizeF scale = flow.size(1.0, length / 8.0);
    score.transformItem(stem, part, scale.width(), scale.height());
    // The glyph's origin is its end at the smaller across coordinate.
    const double stemAcross = std::min(score.getStaffLineLocation(part, head),
                                       score.getStaffLineLocation(part, free)) + stemShift * fs;
    appendStaffItem(score, measure, part, voice, note->staff, stem, stemName, width, width,
                    AlignWithPrevious, -1, along, stemAcross);
    // Stored with the same shift as the drawn stem. Beamed and stemless notes have returned above,
    // so their value is not touched here.
    note->stemEndLoc = score.getStaffLineLocation(part, free) + stemShift * fs;

    if (note->type <= 4)
        return;
    const bool slash = !chord && note->type == 8 && note->graceSlash;
    // The pieces join to names such as Grace_Flag_Up_8_Slash, which the flow then maps to its own
    // glyph name.
    const QString flagName = flow.glyphName((note->grace ? QStringLiteral("Grace_") : QString())
                                            + (up ? QStringLiteral("Flag_Up_")
                                                  : QStringLiteral("Flag_Down_"))
                                            + QString::number(note->type)
                                            + (slash ? QStringLiteral("_Slash") : QString()));
    // The flag covers a fixed stretch measured back from the free end, not the whole stem, so a
    // lengthened stem moves the flag without stretching it.
    const double flagLength = grace ? length : Score::getStemLengthMin(note->type);
    const double flagAcross = std::min(score.getStaffLineLocation(part, free),
                                       score.getStaffLineLocation(part, free - toFree * flagLength))
        + flagShift * fs;
    appendStaffItem(score, measure, part, voice, note->staff,
                    score.makeSvgItemFromName(part, flagName, false), flagName, width, width,
                    AlignWithPrevious, -1,
                    along + (slash ? (up ? dir.slashUp : dir.slashDown) : 0.0), flagAcross);
}

void Score::addTremoloSingleStaffNotation(Measure *measure, int part, int voice, int noteNo,
                                          bool flipExists)
{
    const Voice *slot = measure->voice(part, voice);
    const Note *base = slot->notes[noteNo];
    const int strokes = singleTremoloStrokes(base);
    if (strokes == 0)
        return;
    // From here on the strokes are set against the free end of the stem, or against where it would
    // be for a note without one.
    const Flow flow = page->flow();
    const double fs = parts[part]->noteFontSize;
    const double block = 1.6 * strokes;
    const int last = std::min<int>(noteNo + std::max(1, base->numChordNotes), slot->notes.size()) - 1;
    const Note *top = slot->notes[last];
    const int iB = getNote5LineIndex(measure, part, const_cast<Note *>(base));
    const int iT = getNote5LineIndex(measure, part, const_cast<Note *>(top));
    const bool chord = last > noteNo;
    // The chord's top note decides the side; a note without stem takes the side away from
    // the staff's middle.
    const bool up = top->stemType == StemUp || (top->stemType == StemNone && iT < 0);
    // Going up, the chord's top note is nearest the free end and supplies position, shift and
    // staff; going down, the first note does.
    const Note *owner = chord && up ? top : base;
    const int i = chord && up ? iT : iB;
    const int clearanceType = chord && up && base->type > 4 ? top->type : base->type;
    const double clearance = strokeClearance(clearanceType, strokes);
    double along = 0.0;
    // Without a stem the strokes get no sideways offset. A chord with a flipped head uses the
    // positive offset even when its stem goes down.
    if (owner->stemType != StemNone)
        along = up || (chord && flipExists) ? 1.5 : -1.5;
    along += owner->noteShiftMajor;
    const double length = chord && up ? getStemLengthSingleChordTopNote(base, top, up, iT)
                                      : getStemLengthSingle(base, up, i);
    const double toFree = up ? 1.0 : -1.0;
    const double free = i + toFree * length;
    // The strokes fill a block that starts one clearance inside the free end. For a quarter with
    // its free end at 6 and two strokes, the block runs from 5 to 1.8; the smaller coordinate of
    // the two ends is the glyph's origin in either direction.
    const double across = std::min(getStaffLineLocation(part, free - toFree * clearance),
                                   getStaffLineLocation(part, free - toFree * (clearance + block)));
    const QString name = flow.glyphName(QStringLiteral("Tremolo%1").arg(strokes));
    appendStaffItem(*this, measure, part, voice, owner->staff,
                    makeSvgItemFromName(part, name, false), name, 0.55 * fs, 0.55 * fs,
                    AlignWithPrevious, -1, along, across);
}

// Adds the ledger lines on one side of the staff, chosen by above, out to lineIndex.
void addNoteLedgerLines(Score &score, Measure *measure, Note *note, int part, int voice,
                        int lineIndex, int flipIndex, bool flipDown, bool flipExists, bool above)
{
    // The outer staff lines are at 4 and -4, and a note at 5 or -5 still touches them, so the
    // first ledger line is at 6 or -6.
    if (above ? lineIndex <= 5 : lineIndex >= -5)
        return;
    const Flow flow = score.page->flow();
    const StaffDirection &dir = staffDirection(flow);
    const double fs = score.parts[part]->noteFontSize;
    const double width = (flipExists ? (above ? 0.84 : 0.78) : 0.58) * fs;
    const bool whole = note->type <= 1;
    // Below the staff the lines go from the staff outward, above it from the note inward.
    const int first = above ? lineIndex : -6;
    const int step = -1;
    // Visits each position between the note and the staff. With lineIndex 9 above, k takes 9, 8, 7
    // and 6.
    const int count = above ? lineIndex - 5 : -5 - lineIndex;
    for (int n = 0, k = first; n < count; ++n, k += step) {
        // Lines lie on even positions only. Comparing with 0 also works for negative odd k, whose
        // remainder is -1.
        if (k % 2 != 0)
            continue;
        // A long line reaches past a head set on the other side of the stem.
        const bool longLine = above ? k <= flipIndex + 1 : k >= flipIndex - 1;
        QString name;
        // The grace glyph exists for short lines only here; a long line of a grace note uses the
        // ordinary long name.
        if (!longLine && note->grace)
            name = QStringLiteral("AddedLineGrace");
        else
            name = QStringLiteral("AddedLine") + (longLine ? QStringLiteral("Long") : QStringLiteral("Short"))
                + (whole ? QStringLiteral("Whole") : QString());
        name = flow.glyphName(name);
        double along = longLine && above ? 2.4 : -0.65;
        // Short lines follow a head moved by the flip, while long ones already reach across both
        // sides.
        if (!longLine && flipDown)
            along += secondShift;
        appendStaffItem(score, measure, part, voice, note->staff,
                        score.makeSvgItemFromName(part, name, false), name, width,
                        dir.ledgerMainIsWidth ? width : fs, AlignWithPrevious, note->time,
                        along + note->noteShiftMajor,
                        score.getStaffLineLocation(part, k) - 0.01 * fs);
    }
}
