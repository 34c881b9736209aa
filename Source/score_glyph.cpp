/*
 * Turns a note into glyphs and records which align items belong to it. addNoteTranslate is the
 * entry: it notes the length of the voice's align item list, may add a beat spacer, then passes
 * the note to staff notation or to TraditionalNote, which draws a rest, a grace note or a chord.
 * Fields such as topNoteItem and lastNoteItem are positions in that list, taken from its length
 * before or after an append, so the order of the appends matters. The names passed in are compared
 * with those of the current chord to decide whether a repeat mark replaces it.
 */
#include "score.h"

#include "alignitem.h"
#include "glyphitem.h"
#include "layouter.h"
#include "measure.h"
#include "note.h"
#include "page.h"
#include "part.h"
#include "style.h"
#include "voice.h"

#include <QGraphicsSvgItem>
#include <QSvgRenderer>

namespace {

// Styles that never get a beat spacer: their notes stand in time frames of their own.
bool takesBeatSpacer(int style)
{
    return style != KinkoTrad && style != KotoIkuta && style != SangenIkuta
        && style != StaffNotation;
}

// Styles in which a chord equal to the one before is drawn as the repeat mark.
bool drawsRepeats(int style)
{
    return style == KinkoTrad || style == KotoIkuta || style == SangenIkuta
        || style == SangenYamada;
}

// Marks a glyph as note `noteIndex` of the voice, selectable.
void tagNote(Score &score, QGraphicsItem *item, Measure *measure, int part, int voice,
             int noteIndex)
{
    if (!item)
        return;
    item->setFlag(QGraphicsItem::ItemIsSelectable);
    // The measure is identified by its index in score.measures, so it has to be in that list;
    // indexOf gives -1 otherwise.
    Score::setItemDataNote(item, int(score.measures.indexOf(measure)), part, voice, noteIndex);
}

// The note before note `noteIndex` of the voice: in the voice, or the last of the same voice
// in the previous measure.
const Note *previousNote(const Score &score, Measure *measure, int part, int voice, int noteIndex)
{
    const Voice *slot = measure->voice(part, voice);
    if (noteIndex > 0)
        return slot && slot->used ? slot->notes.value(noteIndex - 1) : nullptr;
    // The search goes back one measure and no further. The test im > 0 covers the first measure as
    // well as one that is not in the list, and an empty voice there ends the search with null.
    const int im = int(score.measures.indexOf(measure));
    const Measure *previous = im > 0 ? score.measures[im - 1] : nullptr;
    const Voice *before = previous ? previous->voice(part, voice) : nullptr;
    return before && !before->notes.isEmpty() ? before->notes.last() : nullptr;
}

// The vertical-writing forms of the names that have one in a style.
QString directionalName(const QString &name, int style, bool horizontal, const QString &firstName)
{
    if (horizontal)
        return name;
    static const QStringList karaNames {QStringLiteral("Koro"), QStringLiteral("KaraMeri"),
                                        QStringLiteral("KaraChuMeri"), QStringLiteral("Kara")};
    if (style == Fue && name != QLatin1String("Undefined"))
        return name + QStringLiteral("_V");
    // In vertical flow "Kara" becomes "Kara_V" in these two styles but keeps its name in
    // KotoSeiha, while "Koro" gets its suffix in every style through one of the branches.
    if ((style == KinkoSimple || style == TozanTrad) && karaNames.contains(name))
        return name + QStringLiteral("_V");
    // The test reads the first note of the chord, so a name starting with BarOsu there switches
    // every member to the vertical form.
    if (style == KotoSeiha && firstName.startsWith(QLatin1String("BarOsu")))
        return name + QStringLiteral("_V");
    if (name == QLatin1String("Koro"))
        return QStringLiteral("Koro_V");
    return name;
}

// The glyphs of one note of the traditional notations: its rest or name glyphs and a dot per
// dot of its value.
class TraditionalNote
{
public:
    // The voice, the note index and the part are used here unchecked, so they must be verified
    // beforehand, as addNoteTranslate does. The object holds references into the score and serves
    // a single translate call.
    TraditionalNote(Score &score, Measure *measure, int part, int voice, int noteIndex, int time)
        : score(score), measure(measure), part(part), voice(voice), noteIndex(noteIndex),
          time(time), note(measure->voice(part, voice)->notes[noteIndex]),
          partObj(score.parts[part])
    {
    }

    QStringList translate(const QStringList &names);

private:
    void addRest();
    void addDots();
    // Chord size 1 and member 0 give the place of a lone note; rests and dots use it, even when
    // the dots belong to a larger chord.
    double singleShift() const
    {
        return measure->layouter->voiceNoteLocation(part, voice, 1, 0, false);
    }

    Score &score;
    Measure *measure;
    int part;
    int voice;
    int noteIndex;
    int time;
    Note *note;
    const Part *partObj;
};

// Only a chord returns names; a rest or grace note returns an empty list. The rest test comes
// first, so a note with both flags is drawn as a rest.
QStringList TraditionalNote::translate(const QStringList &names)
{
    if (note->rest) {
        addRest();
        return {};
    }
    if (note->grace) {
        score.addGraceNote(measure, part, voice, note, time);
        return {};
    }
    const QStringList result = score.addNoteWithChord(measure, part, voice, noteIndex, time, names);
    // Names that start with Repeat get no dots, and neither does the stop note of a two-note
    // tremolo.
    if (!note->noteName.startsWith(QLatin1String("Repeat")) && note->tremoloType != 2)
        addDots();
    return result;
}

void TraditionalNote::addRest()
{
    // A rest run that the file counts is drawn as one multi-measure rest by the scene build.
    if (measure->multiMeasureRests >= 2)
        return;
    // The same QuarterRest glyph serves all rest types. The type, taken as 4 when it is not
    // positive, still selects the width ratio.
    const int type = note->type > 0 ? note->type : 4;
    QGraphicsItem *glyph = measure->addNoteItem3(
        part, voice, QStringLiteral("QuarterRest"), type, false, AlignTime, false, KindPlain,
        singleShift(), time, score.noteThinnerRatioPart(part, type),
        measure->layouter->voiceNoteScale(part, voice, 1));
    tagNote(score, glyph, measure, part, voice, noteIndex);
    addDots();
}

void TraditionalNote::addDots()
{
    const bool flute = partObj->notationstyle == Fue || partObj->notationstyle == Traverso;
    // Each dot follows the glyph before it and carries -1 in place of a time index. A note with
    // two dots therefore adds two items, which addNoteTranslate later includes in lastNoteItem.
    for (int d = 0; d < note->dots; ++d)
        measure->addNoteItem3(part, voice, QStringLiteral("Dot"), 32, true, AlignAfterPrevious,
                              false, flute ? KindDot : KindPlain, singleShift(), -1,
                              score.noteThinnerRatioPart(part, note->type),
                              measure->layouter->voiceNoteScale(part, voice, 1));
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
    const int style = partObj->notationstyle;
    // The stop note of a two-note tremolo is drawn with its start note and keeps its items.
    const bool tremoloStop = note->tremoloType == 2;
    // Both fields point at the next item to be appended, which may be the spacer. Once that is in,
    // topNoteItem is set again below while firstNoteItem stays: with 5 items in the list and a
    // spacer added, firstNoteItem is 5 and topNoteItem is 6.
    if (!tremoloStop) {
        note->topNoteItem = measure->getAlignItemsLength(part, voice);
        note->firstNoteItem = note->topNoteItem;
    }
    // The member needs this-> because the local style, the notation style of the part, hides it.
    if (this->style->insertNoteSpacer && takesBeatSpacer(style))
        addBeamSpacer(measure, part, voice, noteIndex, time);
    const int base = measure->getAlignItemsLength(part, voice);
    if (!tremoloStop) {
        // A chord count of 0 is treated as 1, and a count that runs past the voice is cut at its
        // last note.
        const int chordEnd = std::min<int>(noteIndex + std::max(1, note->numChordNotes),
                                           slot->notes.size());
        for (int i = noteIndex; i < chordEnd; ++i)
            slot->notes[i]->topNoteItem = base + i - noteIndex;
    }
    // Staff notation, and a style outside the known range, leave this list empty.
    QStringList result;
    if (style == StaffNotation)
        addNoteTranslateStaffNotation(measure, part, voice, noteIndex, time);
    else if (style >= 0 && style < NotationStyleCount)
        result = TraditionalNote(*this, measure, part, voice, noteIndex, time).translate(names);
    // Dots count too, so this replaces the value addNoteWithChord stored for the first member. If
    // nothing was appended, as for a rest within a multi-measure run, the result lies one below
    // topNoteItem.
    note->lastNoteItem = measure->getAlignItemsLength(part, voice) - 1;
    return result;
}

void Score::addBeamSpacer(Measure *measure, int part, int voice, int noteIndex, int time)
{
    const Voice *slot = measure->voice(part, voice);
    const Note *note = slot->notes[noteIndex];
    // Time 0 has to be excluded here because it passes the modulo tests below and would put a
    // spacer at the start of the measure.
    if (note->grace || time == 0 || note->beams[0] == 2)
        return;
    // A grace note or a breath directly before the note suppresses the spacer; the first note of
    // the voice has no such neighbour to check.
    if (noteIndex > 0) {
        const Note *before = slot->notes[noteIndex - 1];
        if (before->grace || before->breath)
            return;
    }
    const int dv = measure->divisions;
    // With dv = 4, boundaries fall at 4, 8 and 12 in quarter time and at every 4 / 2 * 3 = 6 in
    // 6/8. The checks for a positive step precede each modulo because integer division can give 0,
    // as with dv = 1 in 6/8. Quarter notes in TozanTrad count as boundaries at any nonzero time.
    bool boundary = false;
    if (parts[part]->notationstyle == TozanTrad && note->type == 4)
        boundary = true;
    else if (measure->beat_type == 4)
        boundary = dv > 0 && time % dv == 0;
    else if (measure->beat_type == 8 && measure->beats % 3 == 0)
        boundary = dv / 2 * 3 > 0 && time % (dv / 2 * 3) == 0;
    if (boundary)
        measure->addNoteItem3(part, voice, QStringLiteral("Spacer"), 32, true, AlignBeforeNext,
                              false, KindSpacer, 0.0, time, style->noteSpacerRatio, 1.0);
}

QStringList Score::addNoteWithChord(Measure *measure, int part, int voice, int noteIndex, int time,
                                    const QStringList &names)
{
    Voice *slot = measure->voice(part, voice);
    Note *first = slot->notes[noteIndex];
    const int style = parts[part]->notationstyle;
    const bool horizontal = page->flow().horizontal();
    const int chordEnd = std::min<int>(noteIndex + std::max(1, first->numChordNotes),
                                       slot->notes.size());
    QStringList result;
    // The names of the whole chord are collected before anything is drawn, since the repeat test
    // needs the complete list. The pizzicato suffix goes only into this list, so it takes part in
    // the comparison while noteGlyph keeps the plain name.
    for (int i = noteIndex; i < chordEnd; ++i) {
        Note *member = slot->notes[i];
        result.append(member->pizz ? member->noteName + QStringLiteral("-pizz") : member->noteName);
        member->noteGlyph = member->noteName;
    }

    const Note *before = previousNote(*this, measure, part, voice, noteIndex);
    // A repeat needs a previous note that is neither a breath nor a rest. KinkoTrad compares
    // noteNameKey and ignores durations; the other styles require equal durations, so the same
    // chord with duration 4 after duration 2 is written out again.
    bool repeat = drawsRepeats(style) && !first->noPrev && !first->inLongRepeat && before
        && !before->breath && !before->rest && first->tremoloType == 0
        && first->noteName != QLatin1String("Undefined")
        && !(style == SangenIkuta
             && (first->noteName == QLatin1String("Hajiki")
                 || first->noteName == QLatin1String("Sukui")))
        && (style != KinkoTrad || before->noteNameKey == first->noteNameKey)
        && compareStringList(names, result)
        && (style == KinkoTrad || before->duration == first->duration);
    // A note named Prev becomes the mark in these styles even when the test above fails, for
    // instance after a rest.
    repeat = repeat || (drawsRepeats(style) && first->noteName == QLatin1String("Prev"));
    Layouter *layouter = measure->layouter;
    if (repeat) {
        // One mark stands for the whole chord, and it carries the data of the first note.
        QGraphicsItem *glyph = measure->addNoteItem3(
            part, voice, QStringLiteral("Prev"), first->type, false, AlignTime, false, KindPlain,
            layouter->voiceNoteLocation(part, voice, 1, 0, false), time,
            noteThinnerRatioPart(part, first->type), layouter->voiceNoteScale(part, voice, 1));
        // This is reached only by a note named Prev, because inLongRepeat rules out the automatic
        // repeat. The mark is added first and then hidden, not skipped.
        if (glyph && first->inLongRepeat)
            glyph->setVisible(false);
        tagNote(*this, glyph, measure, part, voice, noteIndex);
        return result;
    }

    for (int i = noteIndex; i < chordEnd; ++i) {
        Note *member = slot->notes[i];
        const int c = i - noteIndex;
        // The first member keeps the positions set by addNoteTranslate. Later members read the
        // list length again, because the members before them may have appended more than one item.
        if (c > 0) {
            member->topNoteItem = measure->getAlignItemsLength(part, voice);
            member->firstNoteItem = member->topNoteItem;
        }
        const QString name = directionalName(member->noteName, style, horizontal, first->noteName);
        double scaleSub = layouter->voiceNoteScale(part, voice, member->numChordNotes);
        double scaleMain = noteThinnerRatioPart(part, member->type);
        // Only the first member is aligned by time; the others go with the glyph before them. The
        // stop note of a tremolo follows its start note instead of taking a time position.
        FrameAlign align = c > 0 ? AlignWithPrevious
                                 : (member->tremoloType == 2 ? AlignAfterPrevious : AlignTime);
        // A small note entered by the user as "Repeat" or "I" stays KindPlain although its name is
        // in the small list.
        const ItemKind kind = style == TozanTrad && tozanSmallNoteName(member->noteName)
                && member->noteNameUser != QLatin1String("Repeat")
                && member->noteNameUser != QLatin1String("I")
            ? KindSmallNote
            : KindPlain;
        const bool truncate = member->tremoloType == 1 || member->gliss[0] == 1
            || member->gliss[0] == 3 || member->gliss[1] == 1 || member->gliss[1] == 3
            || member->arpeggio || (style == TozanTrad && member->dots > 0);
        double shift = layouter->voiceNoteLocation(part, voice, member->numChordNotes, c, false);
        // In this style the string prefix of the name decides the position, so it replaces the
        // location computed from the chord index: "3-" selects string 2, whichever member carries
        // it.
        if (style == ShamisenBunka)
            shift = layouter->noteLocationShamisenBunka(part, stringNumber(member->noteName),
                                                        LaneLowEdge);
        // With a noteFontSize of 10, the stop note moves by -2 and both of its scales shrink to 85
        // percent.
        if (member->tremoloType == 2) {
            shift -= 0.2 * parts[part]->noteFontSize;
            scaleMain *= 0.85;
            scaleSub *= 0.85;
        }
        QGraphicsItem *glyph = measure->addNoteItem3(part, voice, name, member->type, false, align,
                                                     truncate, kind, shift, time, scaleMain,
                                                     scaleSub);
        member->lastNoteItem = measure->getAlignItemsLength(part, voice) - 1;
        tagNote(*this, glyph, measure, part, voice, i);
    }
    return result;
}

void Score::addGraceNote(Measure *measure, int part, int voice, Note *note, int time)
{
    const int style = parts[part]->notationstyle;
    // TozanTrad distinguishes small names from plain ones even among grace notes; the other styles
    // use KindGrace throughout.
    const ItemKind kind = style == TozanTrad
        ? (tozanSmallNoteName(note->noteName) ? KindSmallGrace : KindPlain)
        : KindGrace;
    Layouter *layouter = measure->layouter;
    double shift;
    if (style == ShamisenBunka) {
        shift = layouter->noteLocationShamisenBunka(part, stringNumber(note->noteName),
                                                    LaneLowEdge);
    } else {
        shift = layouter->voiceNoteLocation(part, voice, 1, 0, false);
        // The stop note of a tremolo moves by 0.4 of the font size here, against 0.2 for full
        // notes, and its scales are left alone.
        if (note->tremoloType == 2 && (style == KinkoTrad || style == TozanTrad))
            shift -= 0.4 * parts[part]->noteFontSize;
    }
    // The scale follows the voice's entry in voiceMaxChords, not the chord count of the grace note
    // itself, and falls back to 1 without an entry.
    const int maxChords = layouter->voiceMaxChords.value(part).value(voice, 1);
    const FrameAlign align = note->tremoloType == 2 ? AlignAfterPrevious : AlignBeforeNext;
    // The type is fixed at 16, so the value of the grace note itself does not influence its width.
    QGraphicsItem *glyph = measure->addNoteItem3(
        part, voice, note->noteName, 16, false, align, false, kind, shift, time,
        noteThinnerRatioPart(part, 16), layouter->voiceNoteScale(part, voice, maxChords));
    const Voice *slot = measure->voice(part, voice);
    // The note arrives as a pointer, so its index in the voice has to be looked up for the item
    // data.
    tagNote(*this, glyph, measure, part, voice, int(slot->notes.indexOf(note)));
}

QGraphicsItem *Score::makeSvgItemFromName(int part, const QString &name, bool commonFont) const
{
    const Part *partObj = parts.value(part);
    // A part that is missing or has no renderer of its own falls back to the common renderer, as
    // does an explicit request for it.
    const bool common = commonFont || !partObj || !partObj->renderer;
    QGraphicsSvgItem *glyph = common ? new QGraphicsSvgItem : new FontGlyphItem(partObj->renderer);
    if (common)
        glyph->setSharedRenderer(commonRenderer);
    glyph->setElementId(name);
    glyph->setCacheMode(QGraphicsItem::NoCache);
    // An unknown part gives scale 0, so its glyph has no visible extent. The transform leaves
    // boundingRect in unscaled item coordinates, which is why glyphExtent applies the font size
    // and glyphScale itself.
    const double scale = (partObj ? partObj->noteFontSize : 0.0) * page->glyphScale;
    glyph->setTransform(QTransform::fromScale(scale, scale));
    // The item has no parent or scene yet, so whoever receives it must pass it on or delete it.
    return glyph;
}

int Score::addItemToAligners(Measure *measure, int part, int voice, int staff, double width,
                             const QString &name, double sizeMain, double sizeSub,
                             FrameAlign align, int timeIndex, QGraphicsItem *item,
                             double shiftRatio, double xOffset, double yOffset)
{
    QList<AlignItem *> *items = measure->alignItems(part, voice);
    // Without a list the item is deleted here, so a caller that gets -1 must not use its pointer
    // any more.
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
    // The glyphs from makeSvgItemFromName are QGraphicsObjects, so the cast below finds them; for
    // an item of another kind, or a null one, it gives null.
    alignItem->item = item;
    // A glyph that never reaches the scene is freed with its align item.
    alignItem->ownedGlyph = dynamic_cast<QGraphicsObject *>(item);
    alignItem->appendTo(*items);
    // This is the position of the entry just appended, 0 for the first one, and the same numbering
    // that topNoteItem and lastNoteItem use.
    return int(items->size()) - 1;
}
