/*
 * Turns one note of a voice into align items, the entries that pair a glyph with its frame size,
 * alignment and offsets. addNoteTranslate leads: it adds prefix directives, an optional spacer,
 * the glyphs that the notation style calls for, suffix directives and a breath mark, in that
 * order. Items are appended to the voice's list, and a note remembers its own as indices read from
 * the list's length between those steps. Reordering the steps or inserting an item further up the
 * list would therefore make stored indices point at the wrong glyphs.
 */
#include "score.h"

#include "layout/alignitem.h"
#include "model/measure.h"
#include "model/notationstyle.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "model/voice.h"
#include "scene/glyphitem.h"
#include "scene/glyphs/notetranslation.h"

#include <algorithm>

namespace {

// The notes of the chord that begins at `noteIndex`, stopped at the voice's end.
int chordEnd(const Voice *slot, int noteIndex)
{
    const Note *note = slot->notes[noteIndex];
    // A count of 0 is taken as one note. A chord of 3 that starts at index 5 in a voice of 7 notes
    // ends at 7, not 8.
    return std::min<int>(noteIndex + std::max(1, note->numChordNotes), int(slot->notes.size()));
}

} // namespace

QStringList Score::addNoteTranslate(Measure *measure, int part, int voice, int noteIndex, int time,
                                    QStringList names)
{
    Voice *slot = measure ? measure->voice(part, voice) : nullptr;
    const Part *partObj = parts.value(part);
    if (!slot || !partObj || noteIndex < 0 || noteIndex >= slot->notes.size())
        return {};
    Note *note = slot->notes[noteIndex];
    const int notation = partObj->notationstyle;
    // Read afresh at every use, because the calls below append to the list.
    const auto length = [&] { return measure->getAlignItemsLength(part, voice); };
    // The stop note of a two-note tremolo is drawn with its start note and keeps its items.
    const bool tremoloStop = drawnTremolo(slot, noteIndex) == TremoloStop;
    // The length is the index the next item will get. It is taken before the prefix directives so
    // that their glyphs fall inside the note's range.
    if (!tremoloStop)
        note->topNoteItem = note->firstNoteItem = length();
    addNoteTranslateDirectiveBeforeNote(measure, part, voice, note, time);
    if (style->insertNoteSpacer && NotationStyles::traits(notation).beatSpacer)
        addBeamSpacer(measure, part, voice, noteIndex, time);
    const int base = length();
    const int end = chordEnd(slot, noteIndex);
    if (!tremoloStop) {
        // Prefix glyphs and the spacer have moved the list's end, so the top index is set again.
        // With 10 items before and one "(" added, firstNoteItem stays 10 and topNoteItem becomes
        // 11. One item per chord note is assumed here; addNoteWithChord corrects the later members
        // when circles come in between.
        for (int i = noteIndex; i < end; ++i)
            slot->notes[i]->topNoteItem = base + i - noteIndex;
    }

    QStringList result;
    switch (NotationStyles::traits(notation).noteGlyphs) {
    case NotesKinkoTrad:
        result = addNoteTranslateKinkoTrad(measure, part, voice, note, time, names);
        break;
    case NotesTozanTrad:
        result = addNoteTranslateTozanTrad(measure, part, voice, note, time, names);
        break;
    case NotesInTimeFrames:
        result = addNoteTranslateTimeFrame(measure, part, voice, noteIndex, time, names);
        break;
    case NotesOnStaff:
        addNoteTranslateStaffNotation(measure, part, voice, noteIndex, time);
        break;
    case NotesByTimeValue:
        result = addNoteTranslateTimeValue(measure, part, voice, noteIndex, time, names);
        break;
    case NotesUndrawn:
        break;
    }
    // A note that drew no glyph of its own points at none, so that nothing is placed against
    // a neighbour's glyph.
    if (!tremoloStop && length() == base) {
        for (int i = noteIndex; i < end; ++i)
            slot->notes[i]->topNoteItem = slot->notes[i]->mainNoteItem = -1;
    }
    addNoteTranslateDirectiveAfterNote(measure, part, voice, note, time);
    // Suffix glyphs count as part of the note. If the list held 10 items and none was added, first
    // is 10 and last is 9, which the check at the end turns into -1 for both.
    note->lastNoteItem = length() - 1;
    if (note->breath) {
        addNoteTranslateBreathMark(measure, part, voice, note, time);
        note->lastNoteItem = length() - 1;
    }
    // A note that added no item at all has no range.
    if (note->lastNoteItem < note->firstNoteItem)
        note->firstNoteItem = note->lastNoteItem = -1;
    return result;
}

void Score::addBeamSpacer(Measure *measure, int part, int voice, int noteIndex, int time)
{
    const Voice *slot = measure->voice(part, voice);
    const Note *note = slot->notes[noteIndex];
    // No spacer goes before a grace note, at the measure's start or inside a beam, where it would
    // pull beamed notes apart.
    if (note->grace || time == 0 || note->beams[0] == BeamContinue)
        return;
    if (noteIndex > 0) {
        const Note *before = slot->notes[noteIndex - 1];
        // noteIndex must be above 0 here, as the note before is read without a further check.
        if (before->grace || before->breath)
            return;
    }
    // A boundary whose divisor is zero is never met.
    const auto onBoundary = [time](int divisor) { return divisor > 0 && time % divisor == 0; };
    const int dv = measure->partDivisions(part);
    // With dv = 4, a beat type of 4 gives boundaries at 4, 8 and 12, and 6/8 gives them at 6 and
    // 12. With dv = 1 the 6/8 step is 1 / 2 * 3 = 0, so no boundary is found. Other metres get no
    // spacer, except before a TozanTrad note of type 4.
    bool boundary = false;
    if (parts[part]->notationstyle == TozanTrad && note->type == 4)
        boundary = true;
    else if (measure->beat_type == 4)
        boundary = onBoundary(dv);
    else if (measure->beat_type == 8 && measure->beats % 3 == 0)
        boundary = onBoundary(dv / 2 * 3);
    if (boundary)
        measure->addNoteItem3(part, voice, QStringLiteral("Spacer"), 32, true, AlignBeforeNext,
                              false, KindSpacer, 0.0, time, style->noteSpacerRatio, 1.0);
}

QGraphicsItem *Score::makeSvgItemFromName(int part, const QString &name, bool commonFont) const
{
    const Part *partObj = parts.value(part);
    FontGlyphItem *glyph = makeFontGlyph(partObj, commonRenderer, commonFont, name);
    // A missing part gives a scale of 0, so the glyph exists but has no size.
    const double scale = (partObj ? partObj->noteFontSize : 0.0) * page->glyphScale;
    glyph->setTransform(QTransform::fromScale(scale, scale));
    return glyph;
}

int Score::addItemToAligners(Measure *measure, int part, int voice, int staff, double width,
                             const QString &name, double sizeMain, double sizeSub,
                             FrameAlign align, int timeIndex, QGraphicsItem *item,
                             double shiftRatio, double xOffset, double yOffset)
{
    QList<AlignItem *> *items = measure->alignItems(part, voice);
    // This method takes over the item. Without a list the glyph is deleted, so a caller that gets
    // -1 must not touch its pointer again.
    if (!items) {
        delete item;
        return -1;
    }
    auto *alignItem = new AlignItem;
    alignItem->name = name;
    alignItem->frameSize = width;
    alignItem->frameAlign = align;
    alignItem->itemSizeMain = sizeMain;
    alignItem->itemSizeSub = sizeSub;
    alignItem->timeIndex = timeIndex;
    alignItem->staff = staff;
    alignItem->shiftRatio = shiftRatio;
    alignItem->xOffset = xOffset;
    alignItem->yOffset = yOffset;
    alignItem->item = item;
    // A glyph that never reaches the scene is freed with its align item.
    alignItem->ownedGlyph = item;
    alignItem->appendTo(*items);
    return int(items->size()) - 1;
}

QGraphicsItem *Score::addItemSizeScaled(const QString &name, double widthRatio, double scale,
                                        Measure *measure, int part, int voice, int noteIndex,
                                        FrameAlign align)
{
    const Part *partObj = parts.value(part);
    const Voice *slot = measure->voice(part, voice);
    if (!partObj || !slot)
        return nullptr;
    const double fs = partObj->noteFontSize;
    QGraphicsItem *glyph = makeSvgItemFromName(part, name, true);
    const double s = fs * page->glyphScale * scale;
    // This replaces the transform set by makeSvgItemFromName rather than multiplying it. The extra
    // scale changes the drawn size only; the frame stays fs * widthRatio, so a ratio of 0.6 at
    // font size 10 reserves 6.
    glyph->setTransform(QTransform::fromScale(s, s));
    const double position = singleNoteLocation(measure, part, voice);
    const QPointF offset = page->flow().point(0.0, position);
    const Note *note = slot->notes.value(noteIndex);
    // The time index of -1 ties the item to no time of its own; its place comes from the alignment
    // with its neighbour.
    addItemToAligners(measure, part, voice, note ? note->staff : 0, fs * widthRatio, name,
                      fs * widthRatio, fs, align, -1, glyph, 0.0, offset.x(), offset.y());
    return glyph;
}
