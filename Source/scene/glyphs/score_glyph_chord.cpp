/*
 * Draws a note or chord as glyphs, one align item per drawn part, and returns the chord's note
 * names. addNoteWithChord first tries two shortcuts, extension marks for a tied note in a time
 * frame style and a single repeat mark for a chord like the one before, and only then draws the
 * members one by one. Grace notes and the extension marks have methods of their own, which place
 * their items through the same measure call. The item indices kept in the notes must match the
 * voice's list, so they are read back right after an item is added.
 */
#include "score.h"

#include "layout/layouter.h"
#include "model/measure.h"
#include "model/notationstyle.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "model/voice.h"
#include "scene/glyphs/notetranslation.h"

#include <algorithm>

namespace {

// A time on a grid of `step` divisions; a grid of no width is never met.
bool onGrid(int time, int step)
{
    // The step is tested first, so that a quotient such as 2 / 4 = 0 does not lead to a division
    // by zero.
    return step > 0 && time % step == 0;
}

bool tieStops(const Note *note)
{
    // A note in the middle of a tied chain both stops and starts a tie, so it counts as well.
    return note->tie == SpanStop || note->tie == SpanStopAndStart;
}

// The note before note `noteIndex` of the voice: in the voice, or the last of the same voice
// in the previous measure of the score.
const Note *previousNote(const Score &score, Measure *measure, int part, int voice, int noteIndex)
{
    const Voice *slot = measure->voice(part, voice);
    // Within a chord this is the neighbouring member, not the chord before.
    if (noteIndex > 0)
        return slot && slot->used ? slot->notes.value(noteIndex - 1) : nullptr;
    // The first measure has no predecessor, and a measure that is not found is treated the same
    // way if its index is not above 0.
    const int im = measureIndex(score.measures, measure);
    const Measure *previous = im > 0 ? score.measures[im - 1] : nullptr;
    const Voice *before = previous ? previous->voice(part, voice) : nullptr;
    return before && !before->notes.isEmpty() ? before->notes.last() : nullptr;
}

// The name a chord note is drawn with in the writing direction and style: only these names
// have a vertical drawing of their own.
QString directionalName(const QString &name, int style, const Flow &flow, const QString &firstName)
{
    static const QStringList karaNames {QStringLiteral("Koro"), QStringLiteral("KaraMeri"),
                                        QStringLiteral("KaraChuMeri"), QStringLiteral("Kara")};
    // In this style every name except "Undefined" depends on the writing direction. The tests that
    // follow are narrower and go by the name, or by the chord's first note.
    if (style == Fue && name != QLatin1String("Undefined"))
        return flow.glyphName(name);
    if (NotationStyles::traits(style).verticalKaraGlyphs && karaNames.contains(name))
        return flow.glyphName(name);
    // The first note decides for the whole chord here, so all its members switch drawing together.
    if (style == KotoSeiha && firstName.startsWith(QLatin1String("BarOsu")))
        return flow.glyphName(name);
    if (name == QLatin1String("Koro"))
        return flow.glyphName(name);
    return name;
}

// The pizzicato circle of chord note `c` of `n`, from the pizzicato flags of its neighbours.
int pizzicatoShape(const QList<Note *> &notes, int first, int c, int n)
{
    // Three plucked notes in a row get the shapes 2, 3 and 4. If only the first and third are
    // plucked, both get 1, a closed circle. Only the pizz flag links neighbours; a note that is
    // merely stopped does not.
    const bool before = c > 0 && notes[first + c - 1]->pizz;
    const bool after = c < n - 1 && notes[first + c + 1]->pizz;
    if (before && after)
        return 3;
    if (before)
        return 4;
    return after ? 2 : 1;
}

QString pizzicatoGlyph(int shape, bool horizontal)
{
    // The linked shapes of the fonts are drawn for the other writing direction's names.
    const QString suffix = horizontal ? QStringLiteral("_V") : QString();
    // Shape 1 falls to the default and takes no suffix, as the single circle is the same in both
    // directions.
    switch (shape) {
    case 2:
        return QStringLiteral("PizzCircleStart") + suffix;
    case 3:
        return QStringLiteral("PizzCircleContinue") + suffix;
    case 4:
        return QStringLiteral("PizzCircleStop") + suffix;
    default:
        return QStringLiteral("PizzCircle");
    }
}

void clearIndices(Note *note)
{
    // The value -1 means that the note has no item, so members covered by another note's glyph are
    // not mistaken for drawn ones.
    note->topNoteItem = note->firstNoteItem = note->mainNoteItem = note->lastNoteItem = -1;
}

} // namespace

QStringList Score::addNoteWithChord(Measure *measure, int part, int voice, int noteIndex, int time,
                                    const QStringList &names)
{
    Voice *slot = measure->voice(part, voice);
    if (!slot || noteIndex < 0 || noteIndex >= slot->notes.size())
        return {};
    Note *first = slot->notes[noteIndex];
    const Part *partObj = parts[part];
    const int notation = partObj->notationstyle;
    const bool timeFrames = NotationStyles::traits(notation).noteGlyphs == NotesInTimeFrames;
    const bool horizontal = page->flow().horizontal();
    // The end is cut at the voice's size, so a chord count that is too large cannot run past the
    // list.
    const int end = std::min<int>(noteIndex + std::max(1, first->numChordNotes),
                                  int(slot->notes.size()));
    const int n = end - noteIndex;
    QStringList result;
    for (int i = noteIndex; i < end; ++i) {
        Note *member = slot->notes[i];
        // The returned names carry the pizzicato state, so that two chords that differ only in it
        // do not compare as equal below.
        result.append(member->pizz ? member->noteName + QStringLiteral("-pizz") : member->noteName);
        // The glyph name starts afresh on each drawing; ":TieStop", ":Pizz" and ":Breath" are
        // appended to it later and would otherwise pile up.
        member->noteGlyph = member->noteName;
    }
    const auto others = [&](const auto &apply) {
        for (int i = noteIndex + 1; i < end; ++i)
            apply(slot->notes[i]);
    };

    if (timeFrames && tieStops(first)) {
        // The extension marks stand for the whole chord, so only the first note keeps indices and
        // the other members are cleared.
        addNoteExtensionsTieStop(first, measure, part, voice, time);
        first->mainNoteItem = first->lastNoteItem = lastItemIndex(measure, part, voice);
        first->noteGlyph += QStringLiteral(":TieStop");
        others(clearIndices);
        return result;
    }

    const Note *before = previousNote(*this, measure, part, voice, noteIndex);
    const bool repeatStyle = NotationStyles::traits(notation).chordRepeatMark;
    // There are two ways to a repeat mark: the chord matches what went before, or the note is
    // itself named "Prev". KinkoTrad compares the name keys of the two notes and lets their
    // durations differ; the other repeating styles need equal durations. A breath or rest before,
    // a tremolo or noPrev rules out the first way.
    const bool repeat = repeatStyle
        && ((!first->noPrev && !first->inLongRepeat && before && !before->breath && !before->rest
             && first->tremoloType == TremoloNone && first->noteName != QLatin1String("Undefined")
             && !(notation == SangenIkuta
                  && (first->noteName == QLatin1String("Hajiki")
                      || first->noteName == QLatin1String("Sukui")))
             && (notation != KinkoTrad || before->noteNameKey == first->noteNameKey)
             && compareStringList(names, result)
             && (notation == KinkoTrad || before->duration == first->duration))
            || first->noteName == QLatin1String("Prev"));
    const Layouter *layouter = measure->layouter;
    // The flag is written for false as well, so a mark from an earlier drawing does not linger.
    for (int i = noteIndex; i < end; ++i)
        slot->notes[i]->repeatMark = repeat;
    if (repeat) {
        // One glyph replaces the chord, so it takes the place and size of a single note whatever
        // the number of members.
        QGraphicsItem *glyph = measure->addNoteItem3(
            part, voice, QStringLiteral("Prev"), first->type, false, AlignTime, false, KindPlain,
            singleNoteLocation(measure, part, voice), time,
            noteThinnerRatioPart(part, first->type), layouter->voiceNoteScale(part, voice, 1));
        if (glyph) {
            // Inside a long repeat the mark is hidden but its item stays in the list, so indices
            // and spacing still have something to refer to.
            if (first->inLongRepeat)
                glyph->setVisible(false);
            first->mainNoteItem = first->lastNoteItem = lastItemIndex(measure, part, voice);
            tagNoteGlyph(*this, glyph, measure, part, voice, noteIndex);
        }
        others(clearIndices);
        return result;
    }

    const int dv = measure->partDivisions(part);
    for (int c = 0; c < n; ++c) {
        const int index = noteIndex + c;
        Note *member = slot->notes[index];
        const int tremolo = drawnTremolo(slot, index);
        // Later members read their index from the list itself. If the first note is item 10 and
        // its circle item 11, the second note is item 12, not the 11 that addNoteTranslate
        // assumed.
        if (c > 0)
            member->topNoteItem = member->firstNoteItem = measure->getAlignItemsLength(part, voice);
        QString name = directionalName(member->noteName, notation, page->flow(), first->noteName);
        // This comes after the directional name because it replaces it: a tied note shows a bar
        // instead of its own name. The drawn glyph and the name kept in noteGlyph differ on
        // purpose of size, "QuarterBar" against "Bar".
        if (style->tieStopBar && !first->noteName.startsWith(QLatin1String("BarOsu"))
            && tieStops(member) && NotationStyles::traits(notation).tieStopBar) {
            name = page->flow().glyphName(QStringLiteral("QuarterBar"));
            member->noteGlyph = page->flow().glyphName(QStringLiteral("Bar"));
        }
        double scaleSub = layouter->voiceNoteScale(part, voice, member->numChordNotes);
        double scaleMain = timeFrames
            ? noteThinnerRatioTimeFrame(part, measure, member, time)
            : noteThinnerRatioPart(part, member->type);
        // Only the first member is aligned on its own; the others follow it, so the chord stays at
        // one time. The second note of a tremolo goes straight after the item before it.
        const FrameAlign align = c > 0 ? AlignWithPrevious
                                       : (tremolo == TremoloStop ? AlignAfterPrevious : AlignTime);
        // The exception goes by the name the user typed: "Repeat" and "I" stay plain even if the
        // resulting note name belongs to the small ones.
        const ItemKind kind = notation == TozanTrad && tozanSmallNoteName(member->noteName)
                && member->noteNameUser != QLatin1String("Repeat")
                && member->noteNameUser != QLatin1String("I")
            ? KindSmallNote
            : KindPlain;
        const auto spanStarts = [](int state) { return state == SpanStart || state == SpanStopAndStart; };
        // True when the note starts a tremolo or glissando, has an arpeggio or is a dotted
        // TozanTrad note. The circle gets the same flag, so that it is laid out like its note.
        const bool truncate = tremolo == TremoloStart || spanStarts(member->gliss[0])
            || spanStarts(member->gliss[1]) || member->arpeggio
            || (notation == TozanTrad && member->dots > 0);
        // In ShamisenBunka the lane follows the string number held in the note name, and a rest
        // takes lane 1. Elsewhere the place depends on the member's position in the chord.
        double shift = notation == ShamisenBunka
            ? layouter->noteLocationShamisenBunka(
                  part, member->rest ? 1 : stringNumber(member->noteName), LaneLowEdge)
            : layouter->voiceNoteLocation(part, voice, member->numChordNotes, c, false);
        if (tremolo == TremoloStop) {
            // At font size 10 the second tremolo note moves back by 2 and shrinks to 85 percent in
            // both directions.
            shift -= 0.2 * partObj->noteFontSize;
            scaleMain *= 0.85;
            scaleSub *= 0.85;
        }
        int frameType = member->type;
        if (timeFrames) {
            // Types 1 and 2 get the frame of a quarter, type 4, since the type number falls as the
            // note gets longer.
            frameType = std::max(frameType, 4);
            if (frameType == 8 && !onGrid(time, dv) && !onGrid(time, dv / 2)
                && onGrid(time, dv / 4)) {
                // An eighth that starts on an odd sixteenth gets a sixteenth's frame. With dv = 4,
                // time 1 misses the steps 4 and 2 but meets 1, so it becomes 16, while time 2
                // stays 8. With dv = 2 the last step is 0 and the type is kept.
                frameType = 16;
                scaleMain = noteThinnerRatioPart(part, 16);
            }
        }
        QGraphicsItem *glyph = measure->addNoteItem3(part, voice, name, frameType, false, align,
                                                     truncate, kind, shift, time, scaleMain,
                                                     scaleSub);
        if (!glyph)
            continue;
        member->mainNoteItem = member->lastNoteItem = lastItemIndex(measure, part, voice);
        tagNoteGlyph(*this, glyph, measure, part, voice, index);

        if ((member->pizz || member->stopped) && NotationStyles::traits(notation).family == FamilyKoto) {
            // The shape is stored in the note, and the glyph below is chosen from it, so the two
            // agree.
            member->pizzCircle = pizzicatoShape(slot->notes, noteIndex, c, n);
            // The circle lies over its note. It extends lastNoteItem but leaves mainNoteItem on
            // the note glyph.
            if (measure->addNoteItem3(part, voice, pizzicatoGlyph(member->pizzCircle, horizontal),
                                      member->type, true, AlignWithPrevious, truncate, kind, shift,
                                      time, noteThinnerRatioPart(part, member->type),
                                      layouter->voiceNoteScale(part, voice, member->numChordNotes)))
                member->lastNoteItem = lastItemIndex(measure, part, voice);
            member->noteGlyph += QStringLiteral(":Pizz");
        }
    }
    return result;
}

void Score::addGraceNote(Measure *measure, int part, int voice, Note *note, int time)
{
    const Voice *slot = measure->voice(part, voice);
    // The note is looked up by pointer, so one that does not belong to this voice draws nothing.
    const int index = slot ? int(slot->notes.indexOf(note)) : -1;
    if (index < 0)
        return;
    const int notation = parts[part]->notationstyle;
    const bool tremoloStop = drawnTremolo(slot, index) == TremoloStop;
    // TozanTrad tells small names from plain ones even for grace notes, so the general grace kind
    // is left to the other styles.
    const ItemKind kind = notation == TozanTrad
        ? (tozanSmallNoteName(note->noteName) ? KindSmallGrace : KindPlain)
        : KindGrace;
    const Layouter *layouter = measure->layouter;
    double shift;
    if (notation == ShamisenBunka) {
        shift = layouter->noteLocationShamisenBunka(part, stringNumber(note->noteName),
                                                    LaneLowEdge);
    } else {
        shift = singleNoteLocation(measure, part, voice);
        if (tremoloStop && NotationStyles::traits(notation).tremoloGraceShifted)
            shift -= 0.4 * parts[part]->noteFontSize;
    }
    const bool circled = (note->pizz || note->stopped)
        && NotationStyles::traits(notation).family == FamilyKoto;
    // A grace note normally leans on the note that follows. It leans back after a slur's end or as
    // the second tremolo note, and a circled one is aligned by time, which overrides both.
    FrameAlign align = AlignBeforeNext;
    if (graceAfterNote(measure, part, voice, note) || tremoloStop)
        align = AlignAfterPrevious;
    if (circled)
        align = AlignTime;
    // The scale follows the largest chord in the voice, so grace notes match the size of the notes
    // around them. A part or voice without an entry counts as 1.
    const int maxChords = layouter->voiceMaxChords.value(part).value(voice, 1);
    QGraphicsItem *glyph = measure->addNoteItem3(
        part, voice, note->noteName, 16, false, align, false, kind, shift, time,
        noteThinnerRatioPart(part, 16), layouter->voiceNoteScale(part, voice, maxChords));
    tagNoteGlyph(*this, glyph, measure, part, voice, index);
    // The circle is aligned with the item before it, so it may only follow a grace glyph that was
    // really added.
    if (glyph && circled)
        measure->addNoteItem3(part, voice, QStringLiteral("PizzCircle"), 16, true, AlignWithPrevious,
                              false, kind, shift, time, noteThinnerRatioPart(part, 16), 1.0);
}

bool Score::graceAfterNote(Measure *measure, int part, int voice, Note *note) const
{
    const Voice *slot = measure->voice(part, voice);
    int index = slot ? int(slot->notes.indexOf(note)) : -1;
    if (index < 0)
        return false;
    // Walks to the last grace note of the run, so that every note in it gets the same answer. For
    // graces at 3, 4 and 5 it is the slur of note 5 that decides.
    while (index + 1 < slot->notes.size() && slot->notes[index + 1]->grace)
        ++index;
    const Note *reached = slot->notes[index];
    // The first three slur states are read, so the container must hold at least that many. A state
    // that stops one slur and starts another does not count as a stop here.
    return std::any_of(reached->slur.begin(), reached->slur.begin() + 3,
                       [](int state) { return state == SpanStop; });
}

void Score::addNoteExtensionsTieStop(Note *note, Measure *measure, int part, int voice, int time)
{
    const Voice *slot = measure->voice(part, voice);
    const int index = slot ? int(slot->notes.indexOf(note)) : -1;
    if (index < 0)
        return;
    const int t = time;
    const int d = note->duration;
    const int D = measure->partDivisions(part);
    const bool tuplet = note->actualNote > 0;
    struct Mark
    {
        int type;
        int time;
    };
    QList<Mark> marks;
    switch (note->type) {
    // Four quarter marks share the duration: with d = 16 they fall at t, t + 4, t + 8 and t + 12.
    // Multiplying before dividing keeps the rounding of each mark from adding up.
    case 1:
        for (int i = 0; i < 4; ++i)
            marks.append({4, t + i * d / 4});
        break;
    case 2: {
        // A dotted half splits into three: with d = 12 the marks stand at t, t + 4 and t + 8. A
        // tuplet half gets one mark only.
        const int k = tuplet ? 1 : (note->dots > 0 ? 3 : 2);
        for (int i = 0; i < k; ++i)
            marks.append({4, t + i * d / k});
        break;
    }
    case 4:
        if (note->dots == 0) {
            // A quarter on the beat needs one mark. Off the beat it is split: with D = 4, d = 4
            // and t = 2, eighth marks stand at 2 and 4, so the second meets the next beat. Other
            // starts give no mark.
            if (tuplet || onGrid(t, D)) {
                marks.append({4, t});
            } else if (onGrid(t, D / 2)) {
                marks.append({8, t});
                marks.append({8, t + d / 2});
            }
        } else if (note->dots == 1 && onGrid(t, D)) {
            // With d = 6 the quarter mark is at t and the eighth mark at t + 4, two thirds of the
            // way through.
            marks.append({4, t});
            marks.append({8, t + 2 * d / 3});
        }
        break;
    case 8:
        // The style may leave out an eighth's mark on the beat, and its dot's mark goes with it.
        if (style->eraseExtension && onGrid(t, D))
            break;
        marks.append({8, t});
        // With D = 4 the dotted eighth lasts 3, and the dot's sixteenth begins at t + 2.
        if (note->dots == 1)
            marks.append({16, t + D / 2});
        break;
    case 16:
        marks.append({16, t});
        break;
    default:
        break;
    }
    const double shift = singleNoteLocation(measure, part, voice);
    const double scaleSub = measure->layouter->voiceNoteScale(part, voice, 1);
    bool firstMark = true;
    for (const Mark &mark : std::as_const(marks)) {
        const QString name = mark.type == 4 ? QStringLiteral("QuarterExtension")
                                            : (mark.type == 8 ? QStringLiteral("8thExtension")
                                                              : QStringLiteral("16thExtension"));
        QGraphicsItem *glyph = measure->addNoteItem3(part, voice, name, mark.type, false, AlignTime,
                                                     false, KindPlain, shift, mark.time,
                                                     noteThinnerRatioPart(part, mark.type), scaleSub);
        // Only the first mark that yields a glyph is tagged as the note. If the first gives none,
        // the flag stays set and the next one is tried.
        if (glyph && firstMark)
            tagNoteGlyph(*this, glyph, measure, part, voice, index);
        firstMark = firstMark && !glyph;
    }
}
