/*
 * Adds the extra glyphs that stand around a note: those asked for by its prefix and suffix
 * directives, the breath mark and the arpeggio sign. A directive's trimmed text selects the glyph,
 * and the result is tagged with the directive's place in the note's list. Prefix glyphs have to be
 * added before the note's own items and suffix glyphs after them, since most are aligned with the
 * neighbouring item. The two gray brackets also switch a mode on the score, which lasts from the
 * opening bracket to the closing one, even across notes.
 */
#include "score.h"

#include "layout/layouter.h"
#include "model/directive.h"
#include "model/measure.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/glyphs/notetranslation.h"

namespace {

// Tags a directive glyph with its note and directive, selectable, so that it can be deleted.
void tagDirective(const Score &score, QGraphicsItem *glyph, Measure *measure, int part, int voice,
                  const Note *note, int directive)
{
    // A directive whose text matches none of the known ones arrives here without a glyph, and is
    // passed over.
    if (!glyph)
        return;
    const Voice *slot = measure->voice(part, voice);
    glyph->setFlag(QGraphicsItem::ItemIsSelectable);
    Score::setItemDataDirective(glyph, measureIndex(score.measures, measure), part, voice,
                                int(slot->notes.indexOf(const_cast<Note *>(note))), directive);
}

} // namespace

void Score::addNoteTranslateDirectiveBeforeNote(Measure *measure, int part, int voice, Note *note,
                                                int time)
{
    const Flow flow = page->flow();
    const int noteIndex = int(measure->voice(part, voice)->notes.indexOf(note));
    for (int d = 0; d < note->directives.size(); ++d) {
        const Directive *directive = note->directives[d];
        // Deleted directives are skipped but still counted, so d remains the true index into the
        // list when the glyph is tagged.
        if (directive->deleted || directive->type != DirectivePrefixGlyph)
            continue;
        const QString &text = directive->trimmedText;
        QGraphicsItem *glyph = nullptr;
        if (text == QLatin1String("(")) {
            glyph = addItemSizeScaled(flow.glyphName(QStringLiteral("LPar")), 0.6, 1.0,
                                      measure, part, voice, noteIndex, AlignBeforeNext);
        } else if (text == QLatin1String("gray(")) {
            // The mode is set before the bracket is built and stays on for the notes that follow,
            // until a suffix directive "gray)" ends it.
            directiveNoteMode = true;
            glyph = addItemSizeScaled(flow.glyphName(QStringLiteral("GrayLPar")), 0.6, 1.0,
                                      measure, part, voice, noteIndex, AlignBeforeNext);
        } else if (text == QLatin1String("whiteSpaceBefore")) {
            // The blank takes a frame of 1.2 font sizes, which pushes the note away from what
            // stands before it.
            glyph = addItemSizeScaled(flow.glyphName(QStringLiteral("WhiteSpace")), 1.2,
                                      1.0, measure, part, voice, noteIndex, AlignBeforeNext);
        } else if (text == QLatin1String("kinkoRa")) {
            glyph = measure->addNoteItem3(part, voice, QStringLiteral("KinkoRa"), 4, true,
                                          AlignBeforeNext, false, KindPlain,
                                          singleNoteLocation(measure, part, voice), time,
                                          noteThinnerRatioPart(part, 4), 1.0);
        }
        tagDirective(*this, glyph, measure, part, voice, note, d);
    }
}

void Score::addNoteTranslateDirectiveAfterNote(Measure *measure, int part, int voice, Note *note,
                                               int time)
{
    const Flow flow = page->flow();
    const int noteIndex = int(measure->voice(part, voice)->notes.indexOf(note));
    const double fs = parts[part]->noteFontSize;
    // Kept outside the loop on purpose, since directives on the same note may move it for the ones
    // after them.
    double position = singleNoteLocation(measure, part, voice);
    for (int d = 0; d < note->directives.size(); ++d) {
        const Directive *directive = note->directives[d];
        if (directive->deleted || directive->type != DirectiveSuffixGlyph)
            continue;
        const QString &text = directive->trimmedText;
        QGraphicsItem *glyph = nullptr;
        if (text == QLatin1String(")")) {
            glyph = addItemSizeScaled(flow.glyphName(QStringLiteral("RPar")), 0.6, 1.0,
                                      measure, part, voice, noteIndex, AlignAfterPrevious);
        } else if (text == QLatin1String("gray)")) {
            glyph = addItemSizeScaled(flow.glyphName(QStringLiteral("GrayRPar")), 0.6, 1.0,
                                      measure, part, voice, noteIndex, AlignAfterPrevious);
            // Cleared only once the closing bracket exists, so the mode covers that glyph too.
            directiveNoteMode = false;
        } else if (text == QLatin1String("su") || text == QStringLiteral("ス")) {
            // Each further mark moves another 0.3 font sizes. At font size 10, two of them stand 3
            // and 6 below the note's position, and a "restKinko" after them uses the moved value
            // as well.
            position -= 0.3 * fs;
            glyph = measure->addNoteItem3(part, voice, QStringLiteral("Suru"), 16, true, AlignNone,
                                          false, KindPlain, position, time,
                                          noteThinnerRatioPart(part, 4), 1.0);
        } else if (text == QLatin1String("whiteSpaceAfter")) {
            glyph = addItemSizeScaled(flow.glyphName(QStringLiteral("WhiteSpace")), 1.2,
                                      1.0, measure, part, voice, noteIndex, AlignAfterPrevious);
        } else if (text == QLatin1String("restKinko")) {
            // The spacer must come first, as both items line up after the one before and it is
            // what holds the rest away from the note. Only the rest glyph is tagged with the
            // directive.
            measure->addNoteItem3(part, voice, QStringLiteral("Spacer"), 32, true,
                                  AlignAfterPrevious, false, KindSpacer, 0.0, time, 1.0, 1.0);
            glyph = measure->addNoteItem3(part, voice, QStringLiteral("RestKinko"), 16, true,
                                          AlignAfterPrevious, false, KindPlain, position, time,
                                          noteThinnerRatioPart(part, 4), 1.0);
        }
        tagDirective(*this, glyph, measure, part, voice, note, d);
    }
}

void Score::addNoteTranslateBreathMark(Measure *measure, int part, int voice, Note *note, int time)
{
    const Part *partObj = parts[part];
    const Flow flow = page->flow();
    const double fs = partObj->noteFontSize;
    // The frame is 0.36 font sizes long, smaller than the scale that makeSvgItemFromName gives the
    // glyph.
    const double s = fs * 0.36;
    const QString name = flow.glyphName(QStringLiteral("Breath"));
    QGraphicsItem *glyph = makeSvgItemFromName(part, name, false);
    double shift;
    QPointF offset;
    if (flow.horizontal()) {
        shift = -fs;
        offset = QPointF(0.0, -fs);
    } else if (partObj->notationstyle == StaffNotation) {
        shift = 0.6 * fs;
        offset = QPointF(0.6 * fs, 0.0);
    } else {
        shift = partObj->notationstyle == ShamisenBunka
            ? measure->layouter->noteLocationShamisenBunka(part, 2, LaneLowEdge)
            : singleNoteLocation(measure, part, voice);
        offset = QPointF(shift, 0.25 * s);
    }
    // Must happen before the glyph is handed on, because addItemToAligners deletes it if the voice
    // has no list. A hidden mark still takes up its space.
    if (note->inLongRepeat)
        glyph->setVisible(false);
    addItemToAligners(measure, part, voice, note->staff, s, name, s, 1.0, AlignBeforeNext, time,
                      glyph, shift, offset.x(), offset.y());
    // Appended after the note's glyphs are drawn, since addNoteWithChord resets this name.
    note->noteGlyph += QStringLiteral(":Breath");
}

void Score::addNoteTranslateArpeggio(Measure *measure, int part, int voice, Note *note, int time)
{
    // A note without a chord count is treated as a chord of one.
    const int n = std::max(1, note->numChordNotes);
    const Layouter *layouter = measure->layouter;
    const bool horizontal = page->flow().horizontal();
    const double k = layouter->voiceNoteScale(part, voice, n);
    // The sign is hung from the last chord note in horizontal writing and from the first in
    // vertical writing. Its cross scale covers the whole chord: 3 notes at scale 0.5 give 1.5.
    const double position = layouter->voiceNoteLocation(part, voice, n, horizontal ? n - 1 : 0,
                                                         false);
    measure->addNoteItem3(part, voice, page->flow().glyphName(QStringLiteral("Arpeggio")), 16,
                          true, AlignAfterPrevious, false, KindPlain, position, time,
                          noteThinnerRatioPart(part, 16), k * n);
}
