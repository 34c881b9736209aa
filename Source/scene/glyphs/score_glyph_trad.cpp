/*
 * Draws notes and rests for two traditional notations, Kinko and Tozan, and builds each note's
 * glyph string. Both entry methods find the note in its voice, skip a tremolo partner already
 * drawn with its start, add the note or rest, and then set the item indexes. Tozan also adds
 * spacers, bars for dots and shorter glyphs for the dots of some rests. addTremoloPartner replaces
 * the glyph string, so dot, octave and tie tags are appended after it.
 */
#include "score.h"

#include "layout/layouter.h"
#include "model/measure.h"
#include "model/note.h"
#include "model/page.h"
#include "model/style.h"
#include "model/voice.h"
#include "scene/glyphs/notetranslation.h"

#include <QGraphicsItem>

#include <algorithm>
#include <climits>

namespace {

// No note draws more dot bars than this, whatever its dot count says.
constexpr int MaxDotBars = 128;
// The shortest frame a dot bar takes (a 128th); finer values stop there.
constexpr int ShortestFrameExponent = 7;

// Returns -1 both for a missing voice and for a note that is not in it, so the entry methods can
// test their arguments with one comparison.
int noteIndexOf(Measure *measure, int part, int voice, const Note *note)
{
    const Voice *slot = measure->voice(part, voice);
    return slot ? int(slot->notes.indexOf(note)) : -1;
}

void tagRest(Score &score, QGraphicsItem *glyph, Measure *measure, int part, int voice,
             const Note *note)
{
    // A rest whose glyph was not created is left untagged.
    if (!glyph)
        return;
    glyph->setFlag(QGraphicsItem::ItemIsSelectable);
    Score::setItemDataNote(glyph, measureIndex(score.measures, measure), part, voice,
                           noteIndexOf(measure, part, voice, note));
}

// The octave mark and the tie stop close the glyph string of a shakuhachi note.
void appendTraditionalTags(Note *note)
{
    // Appends, so it runs as the last step on the string in both entry methods.
    if (note->octaveInstruction == QLatin1String("Kan")
        || note->octaveInstruction == QLatin1String("Otsu"))
        note->noteGlyph += QLatin1Char(':') + note->octaveInstruction;
    if (note->tie == SpanStop || note->tie == SpanStopAndStart)
        note->noteGlyph += QStringLiteral(":TieStop");
}

// The glyph and the glyph-string word of a Tozan rest by its type; an empty glyph draws nothing.
struct TozanRest
{
    // Decides whether anything is drawn; the word may be empty while this is not, as for a 128th.
    QString glyph;
    QString word;
};

TozanRest tozanRest(int type, const Flow &flow)
{
    const QString v = flow.glyphSuffix();
    switch (type) {
    case 0:
    case 1:
        return {QStringLiteral("RestWhole") + v, QStringLiteral("WholeRestTozan") + v};
    case 2:
        return {QStringLiteral("RestHalf") + v, QStringLiteral("HalfRestTozan") + v};
    case 4:
        return {QStringLiteral("QuarterRest"), QStringLiteral("QuarterRestTozan")};
    case 8:
        return {QStringLiteral("Rest8th"), QStringLiteral("8thRestTozan")};
    case 16:
        return {QStringLiteral("Rest16th"), QStringLiteral("16thRestTozan")};
    case 32:
        return {QStringLiteral("Rest32nd"), QStringLiteral("32thRestTozan")};
    case 64:
        return {QStringLiteral("Rest64th"), QStringLiteral("64thRestTozan")};
    case 128:
        return {QStringLiteral("Rest128th"), QString()};
    default:
        // An unlisted type above 8 shows a visible placeholder glyph, while one below 8, such as
        // 3, draws nothing.
        return {type > 8 ? QStringLiteral("Undefined") : QString(), QString()};
    }
}

// The frame type of dot bar `i` of a Tozan note: the first bar after a note value takes the
// frame of the next shorter value.
int dotBarFrame(int type, int i)
{
    // The exponent of the first bar's frame: 2 gives 4 for a half, 3 gives 8 for a quarter. Each
    // further dot halves the value, so three dots on a quarter give 8, 16 and 32. The cap at 7
    // also keeps the shift within an int when there are many dots.
    const int e = type == 2 ? 2 : type == 4 ? 3 : type == 8 ? 4 : 5;
    return 1 << std::min(i + e, ShortestFrameExponent);
}

} // namespace

// Finishes the tremolo of a note that has already been drawn. It indexes the voice without a
// check, so noteNo must be valid. A single-note tremolo only changes the glyph string.
void addTremoloPartner(Score &score, Measure *measure, int part, int voice, int noteNo, int time)
{
    const Voice *slot = measure->voice(part, voice);
    Note *note = slot->notes[noteNo];
    if (note->tremoloType == TremoloSingle) {
        note->noteGlyph = note->noteName + QStringLiteral(":Tremolo");
        return;
    }
    // Must come before the partner is fetched by index, since noteNo + 1 may lie past the end of
    // the voice.
    if (!isDrawnTremoloPartner(slot, noteNo + 1))
        return;
    Note *partner = slot->notes[noteNo + 1];
    // The length before drawing shows whether the partner added an item. If it did not, the
    // partner's indexes are left alone instead of pointing at the start note's item.
    const int before = measure->getAlignItemsLength(part, voice);
    score.addGraceNote(measure, part, voice, partner, time);
    const int last = measure->getAlignItemsLength(part, voice) - 1;
    note->mainNoteItem = note->lastNoteItem = last;
    if (last >= before)
        partner->topNoteItem = partner->firstNoteItem = partner->mainNoteItem =
            partner->lastNoteItem = last;
    // Assigned rather than appended: start A and partner B give A:B:Tremolo, and earlier text is
    // dropped.
    note->noteGlyph = note->noteName + QLatin1Char(':') + partner->noteName
        + QStringLiteral(":Tremolo");
}

// Returns the incoming names when the note is not found or is a tremolo partner, an empty list for
// a rest or grace note, and the result of addNoteWithChord for a main note.
QStringList Score::addNoteTranslateKinkoTrad(Measure *measure, int part, int voice, Note *note,
                                             int time, QStringList names)
{
    const int noteNo = measure && note ? noteIndexOf(measure, part, voice, note) : -1;
    if (noteNo < 0)
        return names;
    const Voice *slot = measure->voice(part, voice);
    // Cleared ahead of the partner test, so a skipped partner ends with an empty string. The tags
    // are added with +=, and without this they would pile up from one build to the next.
    note->noteGlyph.clear();
    if (isDrawnTremoloPartner(slot, noteNo))
        return names;
    const auto lastIndex = [&] { return measure->getAlignItemsLength(part, voice) - 1; };
    QStringList result;
    if (note->rest) {
        // Time is shown by the dots beside the column: any rest is one quarter-rest glyph.
        const int before = lastIndex() + 1;
        QGraphicsItem *glyph = measure->addNoteItem3(
            part, voice, QStringLiteral("QuarterRest"), note->type, false, AlignTime, false,
            KindPlain, measure->layouter->voiceNoteLocation(part, voice, 1, 0, false), time,
            noteThinnerRatioPart(part, note->type), 1.0);
        markNoteRange(note, before, lastIndex());
        tagRest(*this, glyph, measure, part, voice, note);
    } else {
        if (note->grace) {
            addGraceNote(measure, part, voice, note, time);
            note->noteGlyph = note->noteName;
            note->mainNoteItem = note->lastNoteItem = lastIndex();
        } else {
            result = addNoteWithChord(measure, part, voice, noteNo, time, names);
            note->mainNoteItem = note->lastNoteItem = lastIndex();
        }
        // Runs after the note's own indexes are set, because it moves them on to the partner's
        // item.
        addTremoloPartner(*this, measure, part, voice, noteNo, time);
    }
    appendTraditionalTags(note);
    return result;
}

// A rest takes its whole glyph string from addRestTozanTrad and returns before the octave and tie
// tags; other notes get them at the end.
QStringList Score::addNoteTranslateTozanTrad(Measure *measure, int part, int voice, Note *note,
                                             int time, QStringList names)
{
    const int noteNo = measure && note ? noteIndexOf(measure, part, voice, note) : -1;
    if (noteNo < 0)
        return names;
    const Voice *slot = measure->voice(part, voice);
    note->noteGlyph.clear();
    if (isDrawnTremoloPartner(slot, noteNo))
        return names;
    const auto lastIndex = [&] { return measure->getAlignItemsLength(part, voice) - 1; };
    if (note->rest) {
        const int before = lastIndex() + 1;
        addRestTozanTrad(measure, part, voice, note, time);
        // A whole-measure rest's spacer stands before the rest's own glyph.
        const int spacers = note->type == 0 && lastIndex() >= before ? 1 : 0;
        markNoteRange(note, before + spacers, lastIndex());
        return {};
    }
    // Null for the last note of the voice, which the tests below allow for.
    const Note *next = slot->notes.value(noteNo + 1);
    QStringList result;
    if (note->grace) {
        addGraceNote(measure, part, voice, note, time);
        note->mainNoteItem = note->lastNoteItem = lastIndex();
        note->noteGlyph = note->noteName;
        // The last grace note before its main note makes room for it.
        if (next && !next->grace)
            addSpacer(measure, part, voice, noteNo, time);
    } else {
        result = addNoteWithChord(measure, part, voice, noteNo, time, names);
        // Room is added after a quarter of a tuplet and before a following grace note. The
        // spacer's time is the end of the note, added in 64 bits and limited to INT_MAX.
        if ((note->type == 4 && note->timeModification) || (next && next->grace))
            addSpacer(measure, part, voice, noteNo,
                      int(std::min<qint64>(qint64(time) + note->duration, INT_MAX)));
        // Set after the spacer, so the note's range takes it in.
        note->mainNoteItem = note->lastNoteItem = lastIndex();
    }
    addTremoloPartner(*this, measure, part, voice, noteNo, time);
    // The extensions must follow the tremolo step, which would otherwise overwrite their dot tag.
    if (!note->noteName.startsWith(QLatin1String("Repeat"))) {
        addNoteExtensionsTozanTrad(note, measure, part, voice, time);
        note->mainNoteItem = note->lastNoteItem = lastIndex();
    }
    appendTraditionalTags(note);
    return result;
}

void Score::addSpacer(Measure *measure, int part, int voice, int, int time)
{
    // Aligned before the next item, so the item that needs the room has to be added after it.
    if (measure)
        measure->addNoteItem3(part, voice, QStringLiteral("Spacer"), 32, true, AlignBeforeNext,
                              false, KindSpacer, 0.0, time, style->noteSpacerRatio, 1.0);
}

// Adds the bars that follow a note head and the dot tag. A whole note first gets one combined bar
// glyph, and then each dot adds a bar with a shorter frame than the one before, down to the 128th
// limit.
void Score::addNoteExtensionsTozanTrad(Note *note, Measure *measure, int part, int voice, int time)
{
    if (!measure || !note || !measure->voice(part, voice))
        return;
    const Flow flow = page->flow();
    const Layouter *layouter = measure->layouter;
    const double shift = layouter->voiceNoteLocation(part, voice, 1, 0, false);
    const double cross = layouter->voiceNoteScale(part, voice, 1);
    if (note->type == 1)
        measure->addNoteItem3(part, voice, flow.glyphName(QStringLiteral("Bar3Quarter")),
                              note->type, false, AlignAfterPrevious, true, KindPlain, shift, time,
                              1.0, cross);
    // A negative dot count is treated as none.
    int dots = std::max(0, note->dots);
    if (dots > MaxDotBars) {
        appendLog(QStringLiteral("Dot bars cut to %1 (Measure: %2)\n")
                      .arg(MaxDotBars)
                      .arg(measureIndex(measures, measure)));
        dots = MaxDotBars;
    }
    for (int i = 0; i < dots; ++i) {
        const int frame = dotBarFrame(note->type, i);
        // Chained to the previous item, with -1 instead of a time, so the order of these calls is
        // the order on the page.
        measure->addNoteItem3(part, voice, flow.glyphName(QStringLiteral("BarQuarter")), frame,
                              false, AlignAfterPrevious, false, KindPlain, shift, -1,
                              noteThinnerRatioPart(part, frame), cross);
    }
    // Uses the limited count, so the tag agrees with the bars drawn: 200 dots are written as
    // :Dot128.
    if (dots > 0)
        note->noteGlyph += QStringLiteral(":Dot") + QString::number(dots);
}

void Score::addRestTozanTrad(Measure *measure, int part, int voice, Note *note, int time)
{
    if (!measure || !note || !measure->voice(part, voice))
        return;
    const Flow flow = page->flow();
    const TozanRest rest = tozanRest(note->type, flow);
    // Set before the early return, so a rest inside a multi-measure run still has its word
    // although nothing is drawn for it here.
    note->noteGlyph = rest.word;
    // A rest run that the file counts is drawn as one multi-measure rest by the scene build.
    if (measure->multiMeasureRests >= 2 || rest.glyph.isEmpty())
        return;
    // Has to come before the rest glyph, as the caller skips exactly one leading item for this
    // type.
    if (note->type == 0)
        addSpacer(measure, part, voice, noteIndexOf(measure, part, voice, note), time);
    const Layouter *layouter = measure->layouter;
    const double shift = layouter->voiceNoteLocation(part, voice, 1, 0, false);
    const double cross = layouter->voiceNoteScale(part, voice, 1);
    // Later times are worked out in 64 bits, so that no duration read from a file overflows.
    const auto add = [&](const QString &glyph, qint64 at, int widthType) {
        return measure->addNoteItem3(part, voice, glyph, note->type, false, AlignTime, false,
                                     KindPlain, shift, int(std::min<qint64>(at, INT_MAX)),
                                     noteThinnerRatioPart(part, widthType), cross);
    };
    // Only this first glyph leads back to the rest; the shorter ones below are added without note
    // data.
    tagRest(*this, add(rest.glyph, time, note->type), measure, part, voice, note);

    // Dotted rests carry on with shorter rest glyphs at their later times.
    const qint64 d = note->duration;
    const QString half = flow.glyphName(QStringLiteral("RestHalf"));
    const QString quarter = QStringLiteral("QuarterRest");
    const int type = note->type;
    // The later glyph starts where the undotted value ends. A dotted whole of 24 puts a half rest
    // at time + 16, a double-dotted one of 28 puts a half at + 16 and a quarter at + 24, and a
    // dotted quarter of 6 puts an 8th at + 4. Combinations not listed here show the first glyph
    // alone.
    if (note->dots == 1 && type == 1) {
        add(half, time + 2 * d / 3, 2);
    } else if (note->dots == 2 && type == 1) {
        add(half, time + 4 * d / 7, 2);
        add(quarter, time + 6 * d / 7, 4);
    } else if (note->dots == 1 && type == 2) {
        add(quarter, time + 2 * d / 3, 2);
    } else if (note->dots == 1 && type == 4) {
        add(QStringLiteral("Rest8th"), time + 2 * d / 3, 4);
    } else if (note->dots == 1 && type == 8) {
        add(QStringLiteral("Rest16th"), time + 2 * d / 3, 8);
    }
}
