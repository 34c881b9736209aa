#include "score.h"

#include "io/scoreread.h"
#include "layout/aligner.h"
#include "layout/alignitem.h"
#include "layout/creditlayout.h"
#include "layout/layouter.h"
#include "layout/lyriclines.h"
#include "layout/lyricroom.h"
#include "layout/relayout.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/notationstyle.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "model/voice.h"
#include "scene/brackets.h"
#include "scene/octshift.h"
#include "scene/scene.h"
#include "scene/scenebuilder.h"
#include "model/prompter.h"

#include <QGraphicsItem>
#include <QGraphicsScene>

#include <algorithm>
#include <bitset>

namespace {

void hideLongRepeatGlyphs(const Voice *voice, int first, int last)
{
    // The repeat mark and breath marks stay: they are read over a long repeat too.
    const int from = std::max(0, first);
    const int to = std::min(int(voice->alignItems.size()) - 1, last);
    for (int i = from; i <= to; ++i) {
        const AlignItem *item = voice->alignItems[i];
        if (!item->item || item->name == QLatin1String("Prev")
            || item->name.startsWith(QLatin1String("Breath")))
            continue;
        item->item->setVisible(false);
    }
}

// Loads the note font of every part whose font or style changed. The fonts that some part
// asked for and its style lacks are told in one message, by the names the user chose; those
// parts now name the style's first font, so the message does not come again.
void loadNoteFonts(Score &score)
{
    QStringList missing;
    for (Part *part : std::as_const(score.parts)) {
        if (part->svgRendererCurrent())
            continue;
        const std::optional<QString> lost = part->setSvgRenderer();
        if (lost && !missing.contains(*lost))
            missing.append(*lost);
    }
    if (missing.isEmpty())
        return;
    QStringList quoted;
    for (const QString &name : std::as_const(missing))
        quoted.append(QLatin1Char('"') + name + QLatin1Char('"'));
    Prompter::warning(&score, Score::tr("The note font %1 is not available for the part's notation style; the "
                                        "style's first note font is used instead.", nullptr, int(quoted.size()))
                                  .arg(quoted.join(QStringLiteral(", "))));
}

// Calls `visit` with every align item of every voice.
template<typename Visit>
void forEachVoiceItem(const Score &score, Visit visit)
{
    for (const Measure *measure : std::as_const(score.measures)) {
        for (int p = 0; p < score.numParts; ++p) {
            for (int v = 0; v < MaxVoices; ++v) {
                if (const Voice *slot = measure->voice(p, v)) {
                    for (AlignItem *item : slot->alignItems)
                        visit(item);
                }
            }
        }
    }
}

// Whether every align item can be laid out again from what the filling left.
bool fillingKept(const Score &score)
{
    bool kept = true;
    forEachVoiceItem(score, [&kept](const AlignItem *item) { kept = kept && item->keepable; });
    return kept;
}

// Bracket and octave-shift slots are empty; the widest note font sets the bar room; the
// header's page keeps room for its credits.
void resetLayoutRoom(Score &score)
{
    CreditLayout::setRoom(score);
    score.maxNoteFontSize = 0.0;
    for (Part *part : std::as_const(score.parts)) {
        part->brackets->clear();
        part->octShift->clear();
        score.maxNoteFontSize = std::max(score.maxNoteFontSize, part->noteFontSize);
    }
}

// The ticks keep only their places, which the scene draws.
void keepTickMarks(const Score &score)
{
    for (Measure *measure : std::as_const(score.measures))
        measure->aligner->keepTickMarks();
}

// Lines, pages and measure frames over the voices' align items.
void layOutLines(Score &score)
{
    if (score.page->flow().horizontal())
        score.scaleMeasuresHori2();
    else
        score.scaleMeasuresVert2();
    keepTickMarks(score);
}

// What every build ends with: long repeats hidden, the scene's rectangle and a repaint.
void finishScene(Score &score)
{
    score.setItemVisibility();
    score.scene->mySetSceneRect();
    score.scene->update(QRectF());
}

// Lays out and draws the notes as the model passes left them: align items, lines, pages and
// measure frames, then the scene's items. The scene is empty when it begins.
void layOutAndDraw(Score &score)
{
    resetLayoutRoom(score);
    score.generateAligners();
    forEachVoiceItem(score, [](AlignItem *item) { item->rememberFilling(); });
    layOutLines(score);
    // The scene holds this build's items only.
    score.generateGraphicsItems();
    finishScene(score);
}

// Lays out again over the align items as the last filling left them, and draws again only
// the pages whose layout changed; the other pages keep the items the scene holds.
void layOutAndRedrawPages(Score &score)
{
    resetLayoutRoom(score);
    if (score.page->autoNewLine) {
        // Lines broken by content prepare each measure twice: all are laid out again.
        for (Measure *measure : std::as_const(score.measures))
            score.setupAligner(measure);
        forEachVoiceItem(score, [](AlignItem *item) { item->restoreFilling(); });
        layOutLines(score);
    } else {
        // A measure that keeps its pads and length keeps its items as laid out; the others are
        // laid out again from their filling.
        relayOutKeepingMeasures(score);
        keepTickMarks(score);
    }
    // A full build leaves nothing selected; neither does this one, on the pages it keeps.
    score.scene->clearSelection();
    // Glyphs kept from the last build carry the scale of a line drawn smaller, and a line
    // drawn smaller shrinks what it is given: such a score is drawn anew, with fresh glyphs.
    const bool smaller = score.scene->holdsShrunkItems()
        || std::any_of(score.measuresGen.cbegin(), score.measuresGen.cend(),
                       [](const Measure *measure) { return measure->lineScale < 1.0; });
    if (smaller || !SceneBuilder(score).rebuildChangedPages()) {
        // The glyphs the scene holds are freed with it: their twins are placed instead.
        forEachVoiceItem(score, [](AlignItem *item) { item->remakeGlyph(); });
        score.generateGraphicsItems();
    }
    finishScene(score);
}

} // namespace

bool Score::generateScore()
{
    // The scene is empty: the last build's items are freed before this build makes its own,
    // so the two never take memory at once.
    forgetSceneItems();
    scene->clearItems();
    // The model equals the document again: joined multi-measure rests are undone.
    if (reparseNeeded) {
        fileText = updateSaveXml(ExportOwn);
        rereadOwnDocument(*this);
        reparseNeeded = false;
    }
    grayState = false;
    directiveNoteMode = false;
    // Note fonts follow the part settings.
    loadNoteFonts(*this);
    // Every note carries its names, octave marks and long-repeat flags.
    setNoteScales();
    setNoteNames();
    setOctaveInstruction();
    for (Measure *measure : std::as_const(measures))
        measure->layouter->setUpLayouter();
    setLongRepeatNoteVisibility();
    // The generated run counts and measure list; joined runs ask for a re-read next time.
    setMultiMeasureRests(style->multiMeasureRestsOn);
    if (setMeasuresGen())
        reparseNeeded = true;
    // Lyrics stand on their lines.
    assignLyricLines(*this);
    layOutAndDraw(*this);
    return true;
}

bool buildCurrent(const Score &score)
{
    if (score.reparseNeeded || score.grayState || score.directiveNoteMode)
        return false;
    return std::all_of(score.parts.cbegin(), score.parts.cend(),
                       [](const Part *part) { return part->svgRendererCurrent(); });
}

void relayoutScore(Score &score, AlignItems items)
{
    if (!buildCurrent(score)) {
        score.generateScore();
        return;
    }
    // The notes, their names and marks, the generated measure list and the lyric lines stand as
    // the last build left them; only what layout and drawing read changed since.
    if (items == AlignItems::Keep && score.scene->pagesTracked() && fillingKept(score)) {
        layOutAndRedrawPages(score);
        return;
    }
    score.forgetSceneItems();
    score.scene->clearItems();
    layOutAndDraw(score);
}

namespace {

// Where the items of a voice end along time so far.
double itemsEnd(const QList<AlignItem *> &items)
{
    return items.isEmpty() ? 0.0 : items.last()->location + items.last()->frameSize;
}

// The room the last syllable on lyric line `line` before note `before` of `slot` still wants
// beyond the end of the voice's items; 0 where the voice sings no such syllable before it.
double roomWanted(const LyricRoom &room, const Voice &slot, int before, int line)
{
    const QList<AlignItem *> &items = slot.alignItems;
    for (int i = before - 1; i >= 0; --i) {
        const Note *note = slot.notes[i];
        const double need = room.of(*note, line);
        if (need > 0.0 && note->topNoteItem >= 0 && note->topNoteItem < items.size())
            return need - (itemsEnd(items) - items[note->topNoteItem]->location);
    }
    return 0.0;
}

// The room still wanting before note `before` of `slot` (or the measure's end, at the voice's
// end) on the lyric lines of `lines`: the syllable before it on each of them ends a gap before.
double lyricShortfall(const LyricRoom &room, const Voice &slot, int before, const QList<Lyrics *> &lines)
{
    double shortfall = 0.0;
    for (const Lyrics *lyric : lines)
        shortfall = std::max(shortfall, roomWanted(room, slot, before, lyric->line));
    return shortfall;
}

// The lyric lines sung by the chord at `noteIndex`, or by any note of the voice for the end of
// the measure, so that a measure's last syllables stay inside it.
QList<Lyrics *> lyricLines(const LyricRoom &room, const Voice &slot, int noteIndex, int end)
{
    QList<Lyrics *> lines;
    for (int i = noteIndex; i < end; ++i) {
        for (Lyrics *lyric : std::as_const(slot.notes[i]->lyrics)) {
            if (room.of(*slot.notes[i], lyric->line) > 0.0)
                lines.append(lyric);
        }
    }
    return lines;
}

// For each part, the voice slots that hold notes in some measure.
QList<std::bitset<MaxVoices>> voicesWithNotes(const Score &score)
{
    QList<std::bitset<MaxVoices>> used(score.numParts);
    for (const Measure *measure : std::as_const(score.measures)) {
        for (int p = 0; p < score.numParts; ++p) {
            for (int v = 0; v < MaxVoices; ++v) {
                const Voice *slot = measure->voice(p, v);
                if (slot && !slot->notes.isEmpty())
                    used[p].set(std::size_t(v));
            }
        }
    }
    return used;
}

} // namespace

bool Score::generateAligners()
{
    for (Measure *measure : std::as_const(measures)) {
        for (int p = 0; p < numParts; ++p) {
            for (int v = 0; v < MaxVoices; ++v) {
                if (Voice *voice = measure->voice(p, v))
                    voice->clearAlignItems();
            }
        }
        setupAligner(measure);
    }
    // A voice slot that holds notes in no measure of its part gets no items: its walk across
    // the measures is skipped, which in a long score is most of the walks.
    const QList<std::bitset<MaxVoices>> used = voicesWithNotes(*this);
    for (int v = 0; v < MaxVoices; ++v) {
        for (int p = 0; p < numParts; ++p) {
            if (!used.value(p).test(std::size_t(v)))
                continue;
            QStringList names;
            for (Measure *measure : std::as_const(measures))
                names = populateAligner(measure, p, v, names);
        }
    }
    return true;
}

bool Score::setupAligner(Measure *measure)
{
    measure->aligner->setUpTicks(measure->beats, measure->beat_type, measure->divisions,
                                 measure->measureDuration);
    return true;
}

QStringList Score::populateAligner(Measure *measure, int part, int voice, QStringList names)
{
    // A measure drawn as a repeat of the previous one, or a rest run the file counts, gets
    // no items, and the names carried to the next chord are dropped.
    if (measure->partMeasureRepeat.value(part) || measure->multiMeasureRests >= 2)
        return {};
    const Voice *slot = measure->voice(part, voice);
    if (!slot || slot->notes.isEmpty())
        return {};
    // Syllables take room along time: a note whose line's previous syllable would reach its
    // own is set further on by the shortfall, and the measure's last syllables end in it.
    const LyricRoom room(*parts[part], page->flow(), page->rotateLyrics, page->pixelPerMillimeter);
    const int count = int(slot->notes.size());
    const auto makeRoom = [&](int before, int linesFrom, int linesEnd) {
        const double shortfall = room.shown()
            ? lyricShortfall(room, *slot, before, lyricLines(room, *slot, linesFrom, linesEnd))
            : 0.0;
        if (shortfall > 0.0)
            addItemToAligners(measure, part, voice, slot->notes[before - 1]->staff, shortfall,
                              QStringLiteral("LyricRoom"), shortfall, 0.0, AlignAfterPrevious, -1, nullptr,
                              0.0, 0.0, 0.0);
    };
    for (int k = 0; k < count;) {
        const Note *note = slot->notes[k];
        if (k > 0)
            makeRoom(k, k, std::min(count, k + std::max(1, note->numChordNotes)));
        names = addNoteTranslate(measure, part, voice, k, note->time, names);
        k += std::max(1, note->numChordNotes);
    }
    makeRoom(count, 0, count);
    if (NotationStyles::traits(parts[part]->notationstyle).noteGlyphs == NotesOnStaff)
        addEndClefsStaffNotation(measure, part, voice);
    return names;
}

bool Score::compareStringList(const QList<QString> &a, const QList<QString> &b)
{
    return !a.isEmpty() && a == b;
}

void Score::setItemVisibility()
{
    for (Measure *measure : std::as_const(measures)) {
        for (int p = 0; p < numParts; ++p) {
            if (!parts[p]->partOutput)
                continue;
            for (int v = 0; v < MaxVoices; ++v) {
                const Voice *slot = measure->voice(p, v);
                if (!slot)
                    continue;
                for (const Note *note : slot->notes) {
                    if (note->topNoteItem < 0 || !note->inLongRepeat)
                        continue;
                    hideLongRepeatGlyphs(slot, note->firstNoteItem, note->lastNoteItem);
                }
            }
        }
    }
}

