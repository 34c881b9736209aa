/*
 * Creates the scene items for the notations attached to a note, with tremolo waves handled apart
 * from the stacked glyphs. Each item is tagged with its measure, part, voice, note and notation
 * indices, passed to addSymbolItem, and then placed from the final position of the note's top
 * glyph. Offsets are kept in the notation as ratios of the note font size: one marked as edited
 * keeps its own, the others get a fresh default on every pass. The notes must therefore be placed
 * before these methods run.
 */
#include "score.h"

#include "layout/markrules.h"
#include "layout/notationstack.h"
#include "model/measure.h"
#include "model/notation.h"
#include "model/notationstyle.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "model/voice.h"
#include "scene/glyphitem.h"
#include "scene/glyphs/notetranslation.h"
#include "scene/mypath.h"
#include "scene/scene.h"

#include <algorithm>

namespace {

// On screen a hidden notation shows at half opacity; on exported pages it is left out.
void applyVisibility(const Score &score, Notation *notation, const Note &note, QGraphicsItem *item)
{
    // Inside a long repeat a notation shows only if it is set to visible outright; elsewhere it
    // shows unless it is set to invisible. Any third setting is thus hidden in the repeat and
    // shown outside it.
    notation->visible = note.inLongRepeat ? notation->visibility == VisibilityVisible
                                          : notation->visibility != VisibilityInvisible;
    if (score.cleanOutput) {
        item->setVisible(notation->visible);
        // Adds 1 for a hidden notation and 0 for a shown one, so the scene counts what was left
        // off the page.
        score.scene->screenOnly += !notation->visible;
    } else
        item->setOpacity(notation->visible ? 1.0 : 0.5);
}

} // namespace

bool Score::genNotationItems(int measureNo, int part, int voice, int noteNo, Note *note,
                             qreal noteFontSize)
{
    Measure *measure = measures.value(measureNo);
    const Part *partObj = parts.value(part);
    const Voice *slot = measure ? measure->voice(part, voice) : nullptr;
    // Nothing can be placed without the top glyph's align item, so such a note is skipped. The
    // result is true all the same.
    if (!slot || !partObj || !note || noteNo < 0 || noteNo >= slot->notes.size()
        || !measure->alignItemExists(part, voice, note->topNoteItem))
        return true;
    const Flow flow = page->flow();
    const double k = page->pixelPerMillimeter;
    const double f = noteFontSize;
    const int notationStyle = partObj->notationstyle;
    const bool staff = notationStyle == StaffNotation;

    const QGraphicsItem *reference = measure->getItem(part, voice, note->topNoteItem);
    const QTransform refTransform = reference ? reference->transform() : QTransform();
    // The glyph's drawn size in millimetres: a 40 pixel wide box scaled by 0.5 at 10 pixels per
    // millimetre gives 2. A note without a glyph counts as having no size.
    const QSizeF noteSize = reference ? QSizeF(reference->boundingRect().width() * refTransform.m11(),
                                               reference->boundingRect().height() * refTransform.m22()) / k
                                      : QSizeF();
    const double thin = noteThinnerRatioPart(part, note->type);
    // The same ratio with the note type held at 4 or more: type 1 is looked up as 4, type 8 as 8.
    const double r4 = noteThinnerRatioPart(part, std::max(note->type, 4));
    const double w = style->notationOffset;
    // One stack serves the whole note, and its places are asked for in the order of the notation
    // list.
    NotationStack stack(*this, *measure, part, *slot, noteNo, f);

    for (int n = 0; n < note->notations.size(); ++n) {
        Notation *notation = note->notations[n];
        // A tremolo takes no place in the stack. It gets a wave instead, and in staff notation
        // nothing is drawn for it here.
        if (notation->notationType == Tremolo) {
            if (!staff)
                genNotationTremoloWave(measureNo, part, voice, noteNo, n, note, notation, f);
            continue;
        }
        if (!NotationStack::holds(*notation, *note))
            continue;
        const QString name = MarkRules::notationGlyph(*notation, *note, notationStyle, flow);
        if (name.isEmpty())
            continue;
        FontGlyphItem *item = makePartSvgItem(this, part, true, name, false, flow.horizontal(),
                                              1.0, 1.0);
        const QSizeF scale = stack.scale(thin);
        item->setTransform(QTransform::fromScale(scale.width(), scale.height()));
        // The size comes from the untransformed bounding box, with the thinning ratio passed along
        // to allow for the scale.
        const QSizeF size = stack.drawnSize(item->boundingRect().size(), thin);
        notation->item = item;
        // Asked for even when the notation was edited and the result goes unused, so the stack
        // meets every glyph that is drawn.
        const QPointF place = stack.place(size, r4, flow.along(noteSize));
        if (!notation->edited) {
            notation->setOffsetRatio(place.x(), place.y());
            // Leaves the flag false whatever setOffsetRatio does to it, so a default place is
            // worked out anew next time.
            notation->edited = false;
        }
        setItemDataNotation(item, measureNo, part, voice, noteNo, n);
        addSymbolItem(*this, item);

        applyVisibility(*this, notation, *note, item);
        const QPointF pf = measure->getItemFinalPosFrame(part, voice, note->topNoteItem);
        const double along = measure->getFinalLocation(part, voice, note->topNoteItem)
            + f * notation->offsetRatioX;
        // The style's offset is added on top of the stored ratio, for edited notations too. With
        // font size 4, ratio -1.5 and style offset 0.25 the shift is -5 mm.
        const double across = flow.across(pf) + f * (notation->offsetRatioY + w);
        item->setPos(flow.point(along, across) * k);
    }
    return true;
}

// Draws one wave from the start of the note's top glyph to the end of its last one. Notes whose
// tremolo type is neither start nor single draw nothing, and the result is true in every case.
bool Score::genNotationTremoloWave(int measureNo, int part, int voice, int noteNo, int index,
                                   Note *note, Notation *notation, qreal noteFontSize)
{
    Measure *measure = measures.value(measureNo);
    if (!measure || !note || !notation
        || (note->tremoloType != TremoloStart && note->tremoloType != TremoloSingle)
        || !measure->alignItemExists(part, voice, note->topNoteItem)
        || !measure->alignItemExists(part, voice, note->lastNoteItem))
        return true;
    const Flow flow = page->flow();
    const double k = page->pixelPerMillimeter;
    const double f = noteFontSize;
    // In millimetres, and stretched by the notation's own scale: from 10 to 34 mm with scale 0.5
    // gives a wave of 12 mm.
    const double length = (measure->getEndLocation(part, voice, note->lastNoteItem)
                           - measure->getLocation(part, voice, note->topNoteItem))
        * notation->scale;
    auto *path = new MyPath;
    path->draw(PathFilledWave, length * k, true, f * k);
    notation->item = path;
    setItemDataNotation(path, measureNo, part, voice, noteNo, index);
    addSymbolItem(*this, path);

    const QPointF pf = measure->getItemFinalPosFrame(part, voice, note->topNoteItem);
    if (!notation->edited) {
        // In horizontal flow tremoloOffsetL enters through this default. In vertical flow it is
        // added when the path is placed, so the default along time is 0 there.
        if (flow.horizontal())
            notation->setOffsetRatio(style->tremoloOffsetL, style->tremoloOffsetW - 0.4);
        else
            notation->setOffsetRatio(0.0, 1.2 + style->tremoloOffsetW);
        notation->edited = false;
    }
    const double x = notation->offsetRatioX;
    const double y = notation->offsetRatioY;
    if (flow.horizontal()) {
        path->setPos(QPointF(pf.x() + f * x, pf.y() + f * (y + style->tremoloOffsetW)) * k);
    } else {
        // The wave is turned to run down the page, so the ratio across time moves it in x and the
        // one along time in y.
        path->setRotation(90);
        path->setPos(QPointF(pf.x() + f * (y + style->tremoloOffsetW),
                             pf.y() + f * (x + style->tremoloOffsetL))
                     * k);
    }
    applyVisibility(*this, notation, *note, path);
    return true;
}
