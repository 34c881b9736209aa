#include "score.h"

#include "layout/layouter.h"
#include "layout/markrules.h"
#include "model/directive.h"
#include "model/measure.h"
#include "model/notationstyle.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "model/voice.h"
#include "scene/glyphitem.h"
#include "scene/scene.h"
#include "scene/scenebuilder.h"
#include "scene/syllabics.h"
#include "scene/tuplet.h"
#include "scene/voicepass.h"

#include <QCursor>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// The most rhythm lines that run beside note `n` of the pass's voice: those that start at it
// and those that end at it, from the note before (in the previous measure for the first).
int linesBeside(const Score &score, const VoicePass &pass, int n)
{
    const Note *before = n > 0 ? pass.note(n - 1) : nullptr;
    if (n == 0 && pass.im > 0) {
        const Voice *slot = score.measures[pass.im - 1]->voice(pass.part, pass.voice);
        before = slot && !slot->notes.isEmpty() ? slot->notes.last() : nullptr;
    }
    return kinkoLinesBeside(pass.note(n), before);
}

// The across extent (millimetres, pen included) of the bundle of rhythm lines beside note `n`
// of the pass's voice, as the row fitting reads it; nothing when its part draws no bundles or
// none runs there.
std::optional<std::pair<double, double>> bundleAcross(const Score &score, const VoicePass &pass, int n)
{
    if (NotationStyles::traits(pass.partObj->notationstyle).beams != BeamsKinkoTrad)
        return {};
    const int count = linesBeside(score, pass, n);
    if (count <= 0)
        return {};
    const auto [least, most] = pass.measure->layouter->kinkoBundleSpan(pass.part, pass.voice, count);
    return std::pair(pass.partCentre + least, pass.partCentre + most);
}

// Moves an octave mark standing across the bundle of rhythm lines beside its note to the side
// of the bundle it stands on, a gap clear of it.
void keepOffBundle(QGraphicsItem *mark, const Flow &flow, const std::pair<double, double> &bundle, double k)
{
    const QRectF r = mark->sceneBoundingRect();
    const double low = flow.across(r.topLeft());
    const double high = flow.across(r.bottomRight());
    const double first = bundle.first * k;
    const double last = bundle.second * k;
    if (high <= first || low >= last)
        return;
    const double gap = 0.5 * k;
    const double shift = low + high >= first + last ? last + gap - low : first - gap - high;
    mark->moveBy(flow.point(0, shift).x(), flow.point(0, shift).y());
}

// Moves an octave mark that reaches back over the bar line at its measure's start (`frameStart`,
// mm) later along time, clear of the line: a measure's first note stands close after its bar
// line, closest at a line's start, and the mark set before the note would stand on the line.
void keepOffStartBarline(QGraphicsItem *mark, const Flow &flow, const Style &style, double frameStart, double k)
{
    // Half the pen of the widest bar line, and air.
    const double clear = frameStart + SceneBuilder::barPenHalf(style) + 0.3;
    const double over = clear * k - flow.start(mark->sceneBoundingRect());
    if (over > 0.0)
        mark->moveBy(flow.point(over, 0).x(), flow.point(over, 0).y());
}

// Moves an octave mark that reaches past its line's frame (`frame`, mm) across back inside it,
// clear of the frame's line: the row keeps room for a mark about half its scaled size deep, and
// a glyph a little deeper than that beside the line's outermost notes would cross the page's
// frame.
void keepInLine(QGraphicsItem *mark, const Flow &flow, const QRectF &frame, double k)
{
    const double air = 0.1 * k;
    const QRectF r = mark->sceneBoundingRect();
    const auto [low, high] = std::minmax({flow.across(r.topLeft()), flow.across(r.bottomRight())});
    const auto [frameLow, frameHigh] = std::minmax({flow.across(frame.topLeft() * k), flow.across(frame.bottomRight() * k)});
    const double shift = low < frameLow + air ? frameLow + air - low : high > frameHigh - air ? frameHigh - air - high : 0.0;
    mark->moveBy(flow.point(0, shift).x(), flow.point(0, shift).y());
}

} // namespace

VoicePass::VoicePass(const Score &score, Measure *host, int measureIndex, int partIndex,
                     int voiceIndex)
    : measure(host),
      im(measureIndex),
      part(partIndex),
      voice(voiceIndex),
      flow(score.page->flow()),
      partObj(score.parts.value(partIndex)),
      voiceObj(host->voice(partIndex, voiceIndex)),
      fs(partObj ? partObj->noteFontSize : 0.0),
      partCentre(host->partCenter(partIndex)),
      wholeVoiceRepeat(voiceObj && !voiceObj->notes.isEmpty()
                       && voiceObj->notes.first()->longRepeat == voiceObj->notes.size())
{
}

int VoicePass::noteCount() const
{
    return voiceObj ? int(voiceObj->notes.size()) : 0;
}

Note *VoicePass::note(int n) const
{
    return voiceObj->notes[n];
}

int VoicePass::itemCount() const
{
    return measure->getAlignItemsLength(part, voice);
}

bool VoicePass::hasItem(int index) const
{
    return index >= 0 && index < itemCount();
}

bool VoicePass::inRestRun() const
{
    return measure->multiMeasureRestsJS >= 2;
}

bool VoicePass::anchors(const Note *note) const
{
    return hasItem(note->topNoteItem) && hasItem(note->mainNoteItem) && hasItem(note->lastNoteItem);
}

bool VoicePass::lastOfVoice(int n) const
{
    return n == noteCount() - 1;
}

void SceneBuilder::generateVoiceSymbols()
{
    const Voice *slot = measure ? measure->voice(part, voice) : nullptr;
    if (!slot || !score.parts.value(part))
        return;
    const VoicePass pass(score, measure, im, part, voice);
    Tuplet tuplet(&painter);
    tuplet.setPartIndex(part);
    generateNoteSymbols(pass);
    generateVoiceTies(pass);
    generateVoiceSpanners(pass, tuplet);
}

void SceneBuilder::generateNoteSymbols(const VoicePass &pass)
{
    if (pass.inRestRun())
        return;
    const Part *partObj = pass.partObj;
    Syllabics *syllabics = partObj->syllabics.value(pass.voice);
    for (int n = 0; n < pass.noteCount(); ++n) {
        Note *note = pass.note(n);
        // A note without a glyph of its own in this voice has nothing to hang symbols on.
        if (!pass.hasItem(note->topNoteItem))
            continue;
        const QPointF at = pass.measure->getItemFinalPosFrame(pass.part, pass.voice, note->topNoteItem);
        if (!note->visible) {
            for (int i = note->topNoteItem; i <= note->mainNoteItem && pass.hasItem(i); ++i)
                pass.measure->getItem(pass.part, pass.voice, i)->setVisible(false);
        }
        if (partObj->partOutput && partObj->noteOutput) {
            generateNoteGlyphSymbols(pass, n);
            if (!note->octaveInstruction.isEmpty())
                generateOctaveMark(pass, n, at);
        }
        generateNoteLyrics(pass, n, at);
        // Lines under the lyrics run whatever the part shows: a line that no drawn lyric opened
        // draws nothing.
        if (score.style->lyricsLine && syllabics)
            syllabics->noteLines(pass.measure, note,
                                 pass.im == score.numMeasures - 1 && pass.lastOfVoice(n));
    }
}

void SceneBuilder::generateNoteGlyphSymbols(const VoicePass &pass, int noteIndex)
{
    Note *note = pass.note(noteIndex);
    const int m = pass.im;
    const int p = pass.part;
    const int v = pass.voice;
    if (!note->notations.isEmpty())
        painter.genNotationItems(m, p, v, noteIndex, note, pass.fs);
    // A repeated chord's fingerings belong to the chord it repeats.
    if (!note->fingerings.isEmpty() && !note->inLongRepeat
        && !(note->repeatMark && note->numChordNotes > 1))
        painter.genFingeringItems(m, p, v, noteIndex, note, pass.fs);
    if (!note->inLongRepeat)
        painter.genTechnicalItems(m, p, v, noteIndex, note, pass.fs);
    for (int k = 0; k < note->directives.size(); ++k) {
        Directive *directive = note->directives[k];
        // The long repeat's mark stands in place of the symbols of the notes it hides.
        if (directive->deleted || (note->inLongRepeat && directive->type == DirectiveSymbol))
            continue;
        painter.genDirectiveAddedSymbol(m, p, v, noteIndex, note, k, directive);
    }
}

void SceneBuilder::generateOctaveMark(const VoicePass &pass, int noteIndex, const QPointF &at)
{
    Note *note = pass.note(noteIndex);
    const Style *style = score.style;
    const double s = style->octaveInstructionScale;
    const double fs = pass.fs;
    FontGlyphItem *item = Score::makePartSvgItem(&painter, pass.part, true, note->octaveInstruction,
                                                 false, flow.horizontal(), s, s);
    item->setFlag(QGraphicsItem::ItemIsSelectable);
    item->setFlag(QGraphicsItem::ItemIsMovable);
    Score::setItemDataOctaveInstruction(item, pass.im, pass.part, pass.voice, noteIndex);
    item->setVisible(!pass.wholeVoiceRepeat && !note->inLongRepeat && note->visible);

    double along = 0.0;
    double across = 0.0;
    if (note->edited) {
        along = note->offsetRatioX * fs;
        across = note->offsetRatioY * fs;
    } else {
        along = MarkRules::octaveMarkAlong(note->octaveInstruction, *style, flow) * fs;
        across = MarkRules::octaveMarkAcross(note->octaveInstruction, *style, flow) * fs;
    }
    item->setPos(flow.point(flow.along(at) + along, flow.across(at) + across) * pixelsPerMm);
    const std::optional<std::pair<double, double>> bundle = bundleAcross(score, pass, noteIndex);
    if (!note->edited && bundle)
        keepOffBundle(item, flow, *bundle, pixelsPerMm);
    if (!note->edited) {
        keepOffStartBarline(item, flow, *style, flow.start(pass.measure->measureRect), pixelsPerMm);
        keepInLine(item, flow, pass.measure->measureRect, pixelsPerMm);
    }
    item->setAcceptHoverEvents(true);
    item->setCursor(Qt::ArrowCursor);
    score.scene->addItem(item);
    Scene::watch(item);
    note->octaveInstructionItem = item;
}
