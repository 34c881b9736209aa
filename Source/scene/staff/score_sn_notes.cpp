/*
 * Turns one voice's notes and rests into glyph items for staff notation and appends them to the
 * measure's item list for that part and voice. Score::addNoteTranslateStaffNotation drives the
 * work for one note or chord: clef change and arpeggio first, then either the rest, or
 * accidentals, heads, stem and ledger lines followed by dots and tremolo strokes. The order of
 * appending matters, because the align modes place an item relative to the one before or after it,
 * and each Note keeps indices into the same list. Sizes are given in note-font sizes and
 * multiplied by the part's noteFontSize, while positions are worked out along time and across it
 * and turned into page offsets by the flow.
 */
#include "score.h"

#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/staff/staffdirection.h"
#include "scene/staff/staffitems.h"

#include <QGraphicsItem>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// The voice slot whose items draw a staff's end clef, once: the staff's first voice, or the
// part's where the staff holds no note; -1 for none.
int endClefVoice(const MePart *mePart, int staff)
{
    // The lowest voice flagged on the staff wins, so calling addEndClefsStaffNotation for another
    // voice of that staff does not draw the clef a second time.
    for (int v = 0; v < MaxVoices; ++v) {
        if (mePart->staffVoices[staff][v])
            return v;
    }
    // With no voice flagged on the staff, the clef goes to the part's first voice that has notes,
    // even though those notes stand on another staff.
    for (int v = 0; v < MaxVoices; ++v) {
        if (const Voice *voice = mePart->voice(v); voice && !voice->notes.isEmpty())
            return v;
    }
    // A voice index is never negative, so the comparison in addEndClefsStaffNotation fails and no
    // clef is drawn.
    return -1;
}

// Frame width of an ordinary head without seconds, in note-font sizes.
constexpr double headFrame = 0.4 * 1.39;

// Glyph and placement of one rest value. Both arrays are indexed by the column of
// staffDirection(), and addRestStaffNotation adds the two: the quarter rest in the second column
// stands at staff index -3 plus 0.05 font sizes.
struct RestGlyph
{
    int type;
    const char *name;
    // Multiplies headFrame, so a quarter rest is 0.4 * 1.39 * 0.65, about 0.36 font sizes wide.
    double widthFactor;
    // Anchor staff index and extra across offset (note-font sizes), by writing direction.
    std::array<int, 2> anchor;
    std::array<double, 2> extra;
};

// Looked up by type, except that restGlyph falls back on the entry at index 2; the quarter rest
// has to stay there.
constexpr std::array<RestGlyph, 8> restGlyphs {{{1, "WholeRestFull", 1.0, {2, 1}, {0, 0}},
                                                {2, "HalfRestFull", 1.0, {1, 0}, {0, 0}},
                                                {4, "QuarterRest", 0.65, {3, -3}, {0, 0.05}},
                                                {8, "8thRest", 0.72, {2, -2}, {0.05, 0}},
                                                {16, "16thRest", 1.0, {2, -4}, {0.05, 0}},
                                                {32, "32ndRest", 1.0, {4, -4}, {0.05, 0.05}},
                                                {64, "64thRest", 1.0, {4, -6}, {0.05, 0}},
                                                {128, "128thRest", 1.0, {6, -6}, {0.05, 0}}}};

// Glyph, frame width and placement of one accidental. The across value is subtracted from the
// location of the head's staff index, so a larger value moves the glyph further from it.
struct AccidentalGlyph
{
    const char *name;
    // In note-font sizes; used both as the frame width and as the main size of the item.
    double width;
    // Across offset by writing direction.
    std::array<double, 2> across;
};

// By accidental code from 1.
constexpr std::array<AccidentalGlyph, 19> accidentalGlyphs {{{"Natural", 0.21, {0.265, 0.265}},
                                                             {"Sharp", 0.24, {0.265, 0.265}},
                                                             {"DoubleSharp", 0.27, {0.12, 0.265}},
                                                             {"Flat", 0.22, {0.36, 0.14}},
                                                             {"DoubleFlat", 0.35, {0.365, 0.14}},
                                                             {"NaturalFlat", 0.4, {0.372, 0.265}},
                                                             {"NaturalSharp", 0.45, {0.265, 0.25}},
                                                             {"TripleSharp", 0.46, {0.265, 0.265}},
                                                             {"TripleFlat", 0.56, {0.371, 0.13}},
                                                             {"QuarterSharp", 0.21, {0.236, 0.235}},
                                                             {"QuarterFlat", 0.22, {0.371, 0.13}},
                                                             {"ThreeQuartersSharp", 0.32, {0.265, 0.265}},
                                                             {"ThreeQuartersFlat", 0.36, {0.371, 0.13}},
                                                             {"SharpUp", 0.27, {0.464, 0.265}},
                                                             {"SharpDown", 0.27, {0.265, 0.464}},
                                                             {"NaturalUp", 0.24, {0.455, 0.265}},
                                                             {"NaturalDown", 0.24, {0.265, 0.455}},
                                                             {"FlatUp", 0.3, {0.523, 0.13}},
                                                             {"FlatDown", 0.29, {0.371, 0.423}}}};

// A rest that is its voice's only note and the file's measure rest, or as long as the
// measure, stands for the whole measure.
bool fillsMeasure(const Measure *measure, int part, const Voice *voice, const Note *note)
{
    if (voice->notes.size() != 1 || !note->rest)
        return false;
    // The measure's length in the part's divisions: 6/8 with 2 divisions gives 6 * 2 * 4 / 8 = 6.
    // Widening beats first keeps the product in 64 bits. Without a beat type the length is 0,
    // which the test below takes as unknown.
    const qint64 full = measure->beat_type > 0
        ? qint64(measure->beats) * measure->partDivisions(part) * 4 / measure->beat_type
        : 0;
    // A rest without a type counts as a measure rest, and so does one longer than the measure,
    // since the duration is compared with >=.
    return note->measureRest || note->type == 0 || (full > 0 && note->duration >= full);
}

// Type 0 is drawn as a whole rest, and a value the table lacks, such as 256, as a quarter rest, so
// there is a glyph for any type. The reference points into the constant table and does not expire.
const RestGlyph &restGlyph(int type)
{
    const int wanted = type == 0 ? 1 : type;
    for (const RestGlyph &glyph : restGlyphs) {
        if (glyph.type == wanted)
            return glyph;
    }
    return restGlyphs[2];
}

// Gives "Dot" for one dot and "Dot2" to "Dot4" above that. The callers return early without dots
// and cap the count at 4 before asking for a name.
QString dotName(int dots)
{
    return dots == 1 ? QStringLiteral("Dot") : QStringLiteral("Dot%1").arg(dots);
}

// Dot width by count 1 to 4, in note-font sizes.
double dotWidth(int dots)
{
    // One and two dots share a width of 0.2; three take 0.3 and four 0.4.
    return dots <= 2 ? 0.2 : 0.1 * dots;
}

// The head glyph: the one of the note's value, filled or hollow and of the shape the file
// states; a shape the font has no heads of draws the ordinary head.
QString headName(const Note *note)
{
    // A glyph name already set on the note wins over the one derived from its value.
    QString name = note->noteName.isEmpty() ? Score::noteNameSN(note) : note->noteName;
    // The lines below address these by position: 0 whole, 1 half, 2 quarter, 3 grace. Reordering
    // the list changes which head a fill setting picks.
    static const QStringList heads {QStringLiteral("WholeNote"), QStringLiteral("HalfNote"),
                                    QStringLiteral("QuarterNote"), QStringLiteral("GraceNote")};
    // A name outside the four, such as a repeat sign's, is passed through without fill or shape.
    if (!heads.contains(name))
        return name;
    // An unset fill leaves the name alone. Filled turns a whole or half head into the quarter
    // head; hollow turns only the quarter head into the half head, as the other two are hollow
    // already. Grace heads keep their glyph.
    if (note->noteheadFilled && name != heads[3])
        name = *note->noteheadFilled ? heads[2] : (name == heads[2] ? heads[1] : name);
    static const std::array<std::pair<const char *, const char *>, 6> shapes {
        {{"x", "X"}, {"diamond", "Diamond"}, {"triangle", "Triangle"}, {"slash", "Slash"},
         {"square", "Square"}, {"circle-x", "CircleX"}}};
    // The shape is appended to the name chosen by fill: a quarter head with "x" becomes
    // "QuarterNote_X". Text that matches no entry falls through to the plain name.
    for (const auto &[text, suffix] : shapes) {
        if (note->notehead == QLatin1String(text))
            return name + QLatin1Char('_') + QLatin1String(suffix);
    }
    return name;
}

// Makes the glyph selectable and attaches the measure's index, part, voice and note index to it,
// which link the drawn item back to its note. An item index without a glyph is skipped.
void tagNoteItem(Score &score, Measure *measure, int part, int voice, int item, int noteIndex)
{
    QGraphicsItem *glyph = measure->getItem(part, voice, item);
    if (!glyph)
        return;
    glyph->setFlag(QGraphicsItem::ItemIsSelectable);
    Score::setItemDataNote(glyph, measureIndex(score.measures, measure), part, voice, noteIndex);
}

// The chord's flipped heads (seconds set on the other side of the stem) and the staff
// indices of the outermost flipped heads outside the staff.
struct Seconds
{
    // One entry per chord note, in the order of the chord's notes in the voice.
    QList<bool> flipped;
    bool exists = false;
    // Stays 0 when the lowest flipped head lies inside the staff; only an index of -5 or less is
    // recorded. indexAbove mirrors this from 5 upwards.
    int indexBelow = 0;
    int indexAbove = 0;
};

// Expects the indices in ascending order, lowest head first; a descending pair gives a negative
// gap and is not flipped. With the stem up, 0, 1, 2 gives false, true, false: the middle head
// flips, and the third stays because its neighbour has already moved away.
Seconds findSeconds(const QList<int> &index, bool stemDown)
{
    Seconds seconds;
    const int n = int(index.size());
    seconds.flipped = QList<bool>(n, false);
    // Walk away from the stem's end: a head a second (or unison) from an unflipped neighbour
    // goes to the other side.
    for (int step = 1; step < n; ++step) {
        // For a downward stem the walk starts at the highest head and goes down, otherwise it
        // starts at the lowest and goes up. With three heads and the stem down, the first step
        // compares j = 1 with before = 2.
        const int j = stemDown ? n - 1 - step : step;
        const int before = stemDown ? j + 1 : j - 1;
        const int gap = stemDown ? index[before] - index[j] : index[j] - index[before];
        if ((gap == 0 || gap == 1) && !seconds.flipped[before])
            seconds.flipped[j] = true;
    }
    // Only the lowest flipped head is looked at: the loop stops there whether or not it lies
    // outside the staff.
    for (int j = 0; j < n; ++j) {
        if (seconds.flipped[j]) {
            seconds.exists = true;
            if (index[j] <= -5)
                seconds.indexBelow = index[j];
            break;
        }
    }
    // The same search from the top, for the highest flipped head.
    for (int j = n - 1; j >= 0; --j) {
        if (seconds.flipped[j]) {
            if (index[j] >= 5)
                seconds.indexAbove = index[j];
            break;
        }
    }
    return seconds;
}

// The strokes between the two notes of a tremolo, drawn with its start note.
void addTremoloDoubleStaffNotation(Score &score, Measure *measure, int part, int voice,
                                   const Note *note, int time)
{
    // A unit that yields no strokes adds no item at all.
    const int marks = tremoloStrokes(note->tremoloUnit);
    if (marks == 0)
        return;
    const Flow flow = score.page->flow();
    const double fs = score.parts[part]->noteFontSize;
    const QString name = flow.glyphName(QStringLiteral("Tremolo%1_Double").arg(marks));
    // More strokes move the glyph further across: three marks shift it by -0.3 font sizes.
    appendStaffItem(score, measure, part, voice, note->staff,
                    score.makeSvgItemFromName(part, name, false), name, 0.4 * fs, 0.4 * fs,
                    AlignNone, time, 0.0, -0.1 * marks * fs);
}

} // namespace

// Common way of appending a glyph: the caller gives its offset along time and across it, and the
// flow turns that into page x and y. The across value is also handed over unturned. The result is
// the item index that callers store in Note fields or pass to tagNoteItem.
int appendStaffItem(Score &score, Measure *measure, int part, int voice, int staff,
                    QGraphicsItem *glyph, const QString &name, double width, double mainSize,
                    FrameAlign align, int time, double along, double across)
{
    const double fs = score.parts[part]->noteFontSize;
    const QPointF offset = score.page->flow().point(along, across);
    return score.addItemToAligners(measure, part, voice, staff, width, name, mainSize, fs, align,
                                   time, glyph, across, offset.x(), offset.y());
}

// Expects noteIndex to be the first note of a chord, since the heads, accidentals and dots of the
// remaining chord notes are drawn in the same call. Indices outside the voice are ignored.
void Score::addNoteTranslateStaffNotation(Measure *measure, int part, int voice, int noteIndex,
                                          int time)
{
    Voice *slot = measure ? measure->voice(part, voice) : nullptr;
    if (!slot || !parts.value(part) || noteIndex < 0 || noteIndex >= slot->notes.size())
        return;
    Note *note = slot->notes[noteIndex];
    // Points the note at the item appended last. It runs again after each stage, so the final
    // value covers the dots but not the tremolo strokes and spacers added after the last call.
    // Glissando lines measure from these two indices.
    const auto recordLast = [&] {
        note->mainNoteItem = measure->getAlignItemsLength(part, voice) - 1;
        note->lastNoteItem = note->mainNoteItem;
    };
    note->noteGlyph.clear();
    // Opens a gap of 0.3 font sizes before the voice's first item in the measure.
    if (noteIndex == 0)
        addSpacerScaled(0.3, measure, part, voice, noteIndex);
    // The clef is aligned before the next item, so it has to be appended ahead of the arpeggio,
    // accidentals and heads.
    if (note->clefChange)
        addClefStaffNotation(measure, part, voice, note->staff, note->clef);
    if (note->arpeggio) {
        addNoteTranslateArpeggioSN(measure, part, voice, note);
        recordLast();
    }
    if (note->rest) {
        addRestStaffNotation(measure, part, voice, note, time);
        recordLast();
        return;
    }
    addNoteStaffNotation(measure, part, voice, noteIndex, time);
    recordLast();
    // Repeat signs and the closing note of a two-note tremolo get no dots.
    if (!note->noteName.startsWith(QLatin1String("Repeat")) && note->tremoloType != TremoloStop) {
        addNoteExtensionsStaffNotation(measure, part, voice, noteIndex, time);
        recordLast();
    }
    if (note->tremoloType == TremoloStart)
        addTremoloDoubleStaffNotation(*this, measure, part, voice, note, time);
    const int beam = note->beams[0];
    // A beamed note that starts a tie gets 0.2 font sizes of extra room behind it, unless dots
    // already take up space there.
    if ((note->tie == SpanStart || note->tie == SpanStopAndStart) && beam != BeamNone
        && note->dots == 0)
        addSpacerScaled(0.2, measure, part, voice, noteIndex);
    // An unbeamed eighth or shorter with its stem up carries its flag on the far side of the head,
    // so 0.3 font sizes are kept free after it.
    if ((beam == BeamNone || beam == BeamUnbeamed) && note->stemType == StemUp && note->type >= 8)
        addSpacerScaled(0.3, measure, part, voice, noteIndex);
}

// Appends an item that only takes up room along time: the ratio scales that axis, and the other
// one keeps a factor of 1. It is aligned before the next item and passes -1 instead of a note's
// time.
void Score::addSpacerScaled(double ratio, Measure *measure, int part, int voice, int noteIndex)
{
    const Flow flow = page->flow();
    const double fs = parts[part]->noteFontSize;
    const double s = fs * page->glyphScale;
    QGraphicsItem *spacer = makeSvgItemFromName(part, QStringLiteral("Spacer"), true);
    const QSizeF scale = flow.size(s * ratio, 1.0);
    spacer->setTransform(QTransform::fromScale(scale.width(), scale.height()));
    // An index outside the list yields a null note, and the spacer then goes to staff 0.
    const Note *note = measure->voice(part, voice)->notes.value(noteIndex);
    addItemToAligners(measure, part, voice, note ? note->staff : 0, fs * ratio,
                      QStringLiteral("Spacer"), fs * ratio, fs, AlignBeforeNext, -1, spacer, 0.0,
                      0.0, 0.0);
}

void Score::addClefStaffNotation(Measure *measure, int part, int voice, int staff, const Clef &change)
{
    const StaffClef clef = staffClefGlyph(*this, part, change, true);
    if (clef.name.isEmpty()) {
        qDebug() << "no clef glyph for a clef change to" << change.sign;
        return;
    }
    const double fs = parts[part]->noteFontSize;
    QGraphicsItem *glyph = makeSvgItemFromName(part, clef.name, false);
    // The clef's scale is combined with the transform the glyph already has; replacing that
    // transform would lose the glyph's own scaling.
    glyph->setTransform(glyph->transform().scale(clef.scale, clef.scale));
    appendStaffItem(*this, measure, part, voice, staff, glyph, clef.name, 0.75 * fs,
                    0.75 * fs, AlignBeforeNext, -1, 0.0, clef.across);
}

// Call this after the voice's notes have been added, because the clef is appended at the current
// end of the voice's items.
void Score::addEndClefsStaffNotation(Measure *measure, int part, int voice)
{
    const MePart *mePart = measure->meParts.value(part);
    if (!mePart)
        return;
    // Standing before the next item of the voice, and with none after it, the clef ends at the
    // bar line.
    for (int s = 0; s < std::min(parts[part]->nStaves, MaxStaves); ++s) {
        // A staff's end clef is drawn only in the call for the voice that endClefVoice picks.
        if (mePart->endClef[s] && endClefVoice(mePart, s) == voice)
            addClefStaffNotation(measure, part, voice, s, *mePart->endClef[s]);
    }
}

void Score::addRestStaffNotation(Measure *measure, int part, int voice, Note *note, int time)
{
    const Flow flow = page->flow();
    const int column = staffDirection(flow).column;
    const double fs = parts[part]->noteFontSize;
    const int noteIndex = int(measure->voice(part, voice)->notes.indexOf(note));
    // Such a rest is centred instead of being aligned at its time.
    const bool wholeMeasure = fillsMeasure(measure, part, measure->voice(part, voice), note);
    // A measure rest takes the whole-rest glyph whatever its type says.
    const RestGlyph &rest = restGlyph(note->measureRest ? 1 : note->type);
    const double width = headFrame * fs * rest.widthFactor;
    const double anchor = getStaffLineLocation(part, rest.anchor[column]) + rest.extra[column] * fs;
    const QString name = flow.glyphName(QLatin1String(rest.name));
    // The list's length before appending is the index the rest itself is about to get.
    note->topNoteItem = measure->getAlignItemsLength(part, voice);
    note->firstNoteItem = note->topNoteItem;
    const int item = appendStaffItem(*this, measure, part, voice, note->staff,
                                     makeSvgItemFromName(part, name, false), name, width, width,
                                     wholeMeasure ? AlignCenter : AlignTime, time,
                                     note->noteShiftMajor, anchor + note->noteShiftSub);
    tagNoteItem(*this, measure, part, voice, item, noteIndex);
    note->extensionCount = note->dots > 0 ? 1 : 0;
    if (note->dots < 1)
        return;
    // Dots of voices sharing a staff stand apart across it.
    const int lane = (note->voice - 1) % 4;
    // The dots sit at staff index 3 for a whole rest and at 1 for shorter ones. Each lane adds
    // 0.25 font sizes: voice 1 adds nothing, voice 2 adds 0.25, and voice 5 starts again at
    // nothing.
    const double across = getStaffLineLocation(part, note->type <= 1 ? 3 : 1) - 0.05 * fs
        + note->noteShiftSub + lane * 0.25 * fs;
    const QString dot = flow.glyphName(dotName(std::min(note->dots, 4)));
    // All dots are one glyph aligned after the previous item, so it has to be appended directly
    // after the rest.
    const int dotItem = appendStaffItem(*this, measure, part, voice, note->staff,
                                        makeSvgItemFromName(part, dot, false), dot, width, width,
                                        AlignAfterPrevious, time, 0.0, across);
    tagNoteItem(*this, measure, part, voice, dotItem, noteIndex);
}

// Picks one of six arpeggio glyphs by the chord's height and stretches it to fit. The chord's last
// note is taken as its highest.
void Score::addNoteTranslateArpeggioSN(Measure *measure, int part, int voice, Note *note)
{
    const Flow flow = page->flow();
    const double fs = parts[part]->noteFontSize;
    const Voice *slot = measure->voice(part, voice);
    const int first = int(slot->notes.indexOf(note));
    const int last = std::min<int>(first + std::max(1, note->numChordNotes), slot->notes.size()) - 1;
    const int low = getNote5LineIndex(measure, part, note) - 2;
    const int high = getNote5LineIndex(measure, part, slot->notes[last]) + 1;
    // One staff index is an eighth of the font size. A chord from -4 to 3 gives low = -6 and high
    // = 4, so the span is 10 * 0.125 = 1.25 font sizes.
    const double span = (high - low) * 0.125 * fs;
    static constexpr std::array<double, 5> limits {3, 6, 8, 11, 14};
    // The number runs from 1 to 6. A font size of 4 makes the span above 5, which lies between 3
    // and 6 and gives Arpeggio2; a span exactly on a limit takes the next glyph up.
    const int number = 1 + int(std::upper_bound(limits.begin(), limits.end(), span) - limits.begin());
    const QString name = flow.glyphName(QStringLiteral("Arpeggio%1").arg(number));
    QGraphicsItem *glyph = makeSvgItemFromName(part, name, true);
    const double s = fs * page->glyphScale;
    // The glyph stretches along the pitch axis to the chord's span.
    const QSizeF scale = flow.size(s, s * span / fs);
    glyph->setTransform(QTransform::fromScale(scale.width(), scale.height()));
    const StaffDirection &dir = staffDirection(flow);
    const int anchor = dir.arpeggioFromTop ? high : low + 1;
    const QPointF offset = flow.point(0.0, getStaffLineLocation(part, anchor));
    addItemToAligners(measure, part, voice, note->staff, 0.3 * fs, name, 0.3 * fs, 1.0,
                      AlignBeforeNext, 0, glyph, flow.across(offset), offset.x(), offset.y());
}

// Width of a head's frame in note-font sizes. An ordinary head gives 0.4 * 1.39 = 0.556, the same
// as headFrame; heads on both sides of the stem widen it to 0.58 * 1.39, about 0.806. For grace
// notes the type, beam and stem decide, and the seconds have no effect.
double Score::staffNoteFrameSizeRatio(const Note *note, bool flipExists) const
{
    double ratio = flipExists ? 0.58 : 0.4;
    if (note->grace) {
        if (note->type == 4)
            ratio = 0.33;
        else if (note->beams[0] != BeamNone)
            ratio = 0.22;
        else
            ratio = note->stemType == StemDown ? 0.25 : 0.33;
    }
    return ratio * 1.39;
}

// Draws a whole chord from its first note. Accidentals come before the heads because they are
// aligned before the next item, and the seconds have to be known before any head is placed, since
// they set both the frame width and the sideways shift.
void Score::addNoteStaffNotation(Measure *measure, int part, int voice, int noteIndex, int time)
{
    const Flow flow = page->flow();
    const double fs = parts[part]->noteFontSize;
    Voice *slot = measure->voice(part, voice);
    Note *base = slot->notes[noteIndex];
    // A chord count of 0 is treated as a single note, and a count running past the voice is cut at
    // its end.
    const int end = std::min<int>(noteIndex + std::max(1, base->numChordNotes), slot->notes.size());
    QList<int> index;
    for (int j = noteIndex; j < end; ++j)
        index.append(getNote5LineIndex(measure, part, slot->notes[j]));

    // Accidentals, a column each unless far enough from the one before to share it.
    int previous = 0;
    bool firstAccidental = true;
    for (int j = noteIndex; j < end; ++j) {
        const Note *note = slot->notes[j];
        // Codes count from 1, so 0 means no accidental; codes beyond the table are skipped.
        if (note->accidental < 1 || note->accidental > int(accidentalGlyphs.size()))
            continue;
        const AccidentalGlyph &glyph = accidentalGlyphs[note->accidental - 1];
        const int i = index[j - noteIndex];
        const QString name = flow.glyphName(QLatin1String(glyph.name)
                                            + (note->grace ? QStringLiteral("_Grace") : QString()));
        const double across = getStaffLineLocation(part, i)
            - fs * glyph.across[staffDirection(flow).column]
            + (note->grace ? 0.05 * fs : 0.0);
        // Only the accidental drawn just before is compared. After one at index -3, one at 3 is
        // six steps away and shares its column; a further one at 5 is two steps from that and gets
        // its own.
        const FrameAlign align = firstAccidental || std::abs(i - previous) < 5 ? AlignBeforeNext
                                                                               : AlignWithPrevious;
        appendStaffItem(*this, measure, part, voice, note->staff,
                        makeSvgItemFromName(part, name, false), name, fs * glyph.width,
                        fs * glyph.width, align, time, note->noteShiftMajor, across);
        previous = i;
        firstAccidental = false;
    }

    const bool stemDown = base->stemType == StemDown;
    const Seconds seconds = findSeconds(index, stemDown);
    // The flags stay on the notes, where flipExistsInChord reads them.
    for (int j = noteIndex; j < end; ++j)
        slot->notes[j]->flipped = seconds.flipped[j - noteIndex];
    base->flipExists = seconds.exists;
    const bool flipDown = stemDown && seconds.exists;

    // All heads of the chord share the frame width worked out from its first note.
    const double width = fs * staffNoteFrameSizeRatio(base, seconds.exists);
    for (int j = noteIndex; j < end; ++j) {
        Note *note = slot->notes[j];
        const QString glyphName = headName(note);
        const QString name = flow.glyphName(glyphName);
        const int itemIndex = measure->getAlignItemsLength(part, voice);
        if (j > noteIndex) {
            note->topNoteItem = itemIndex;
            note->firstNoteItem = itemIndex;
        }
        // The first head fixes the chord's place: at its time, or before the next item for a grace
        // note. The other heads follow that first one.
        const FrameAlign align = j > noteIndex ? AlignWithPrevious
                                               : (note->grace ? AlignBeforeNext : AlignTime);
        // Heads move in one direction only. With the stem up the flipped heads move; with it down
        // the unflipped ones move and the flipped ones stay, which leaves those on the other side.
        // For heads at 0 and 1 the upper head moves in both cases. A chord without seconds moves
        // nothing.
        const bool moved = stemDown ? flipDown && !note->flipped : note->flipped;
        const double across = getStaffLineLocation(part, index[j - noteIndex])
            - (note->grace ? 0.095 : 0.125) * fs;
        const int item = appendStaffItem(*this, measure, part, voice, note->staff,
                                         makeSvgItemFromName(part, name, false),
                                         glyphName.isEmpty() ? QStringLiteral("Undefined") : name,
                                         width, width, align, time,
                                         note->noteShiftMajor + (moved ? secondShift : 0.0),
                                         across);
        note->mainNoteItem = item;
        note->lastNoteItem = item;
        note->topNoteItem = item;
        tagNoteItem(*this, measure, part, voice, item, j);
    }

    addTremoloSingleStaffNotation(measure, part, voice, noteIndex, seconds.exists);
    addNoteStemStaffNotation(*this, measure, part, voice, noteIndex, seconds.exists);

    Note *top = slot->notes[end - 1];
    const int i0 = index.first();
    const int i1 = index.last();
    // Ledger lines begin at index 6 on either side. A wide chord can need them above and below, so
    // both ends are tested: the last index for above, the first for below.
    if (end - noteIndex >= 2) {
        if (i1 >= 6)
            addNoteLedgerLines(*this, measure, top, part, voice, i1, seconds.indexAbove,
                               flipDown, seconds.exists, true);
        if (i0 <= -6)
            addNoteLedgerLines(*this, measure, base, part, voice, i0, seconds.indexBelow,
                               flipDown, seconds.exists, false);
    } else if (i0 <= -6 || i0 >= 6) {
        // A single head has no flipped neighbour, hence the 0; the last argument tells above from
        // below.
        addNoteLedgerLines(*this, measure, base, part, voice, i0, 0, flipDown, seconds.exists,
                           i0 >= 6);
    }
}

// Appends a dot glyph for each head of the chord. Call it straight after the heads, since the
// first dot is aligned after the previous item.
void Score::addNoteExtensionsStaffNotation(Measure *measure, int part, int voice, int noteIndex,
                                           int time)
{
    Voice *slot = measure->voice(part, voice);
    const Note *base = slot->notes[noteIndex];
    if (base->dots < 1)
        return;
    const Flow flow = page->flow();
    const StaffDirection &dir = staffDirection(flow);
    const double fs = parts[part]->noteFontSize;
    // Every head of the chord takes the base note's dots.
    const int dots = std::min(base->dots, 4);
    const QString name = flow.glyphName(dotName(dots));
    const double width = dotWidth(dots) * fs;
    const int end = std::min<int>(noteIndex + std::max(1, base->numChordNotes), slot->notes.size());
    for (int j = noteIndex; j < end; ++j) {
        const Note *note = slot->notes[j];
        const int i = getNote5LineIndex(measure, part, slot->notes[j]);
        double across;
        // An odd index is a space, where the dot stays level with its head; testing against 0 also
        // covers negative indices, as -3 % 2 is -1. A head on a line has its dot moved into a
        // neighbouring space: heads at 0 and 2 get dots at 1 and 3, but with heads at 0 and 1 the
        // lower dot goes below its line, because the upper head's dot takes the space between.
        if (i % 2 != 0) {
            across = getStaffLineLocation(part, i) - 0.04 * fs;
        } else if (j + 1 < end && getNote5LineIndex(measure, part, slot->notes[j + 1]) == i + 1) {
            // A second above takes the space above the line: the dot goes below it.
            across = getStaffLineLocation(part, i + dir.dotBelowStep) + dir.dotBelowShift * fs;
        } else {
            across = getStaffLineLocation(part, i + 1) - 0.05 * fs;
        }
        // The first dot opens a column after the heads, and the others join it so that they line
        // up.
        const int item = appendStaffItem(*this, measure, part, voice, note->staff,
                                         makeSvgItemFromName(part, name, false), name, width,
                                         width, j == noteIndex ? AlignAfterPrevious
                                                               : AlignWithPrevious,
                                         time, note->noteShiftMajor - 1.45, across);
        // Each dot is tagged with its own head's note, although the number of dots comes from the
        // first note.
        tagNoteItem(*this, measure, part, voice, item, j);
    }
}
