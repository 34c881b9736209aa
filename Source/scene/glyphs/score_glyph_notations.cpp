#include "score.h"

#include "layout/markrules.h"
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

bool isEven(int step)
{
    return step % 2 == 0;
}

// Where the stack of a note's notations starts across the note, in note-font sizes: `along` is
// used in horizontal writing, `across` in vertical writing.
struct StackStart
{
    double horizontal = 0.0;
    double vertical = 0.0;
};

StackStart staffStackStart(const Score &score, Measure *measure, int part, const Voice *slot,
                           int noteNo, Note *note)
{
    int base = noteNo;
    while (base > 0 && slot->notes[base]->chord)
        --base;
    const int chordSize = std::max(1, slot->notes[base]->numChordNotes);
    const int lastIndex = std::min<int>(base + chordSize, slot->notes.size()) - 1;
    const int l = score.getNote5LineIndex(measure, part, note);
    const int lc = score.getNote5LineIndex(measure, part, slot->notes[lastIndex]);
    const double d = lc - l;
    if (note->stemType == StemUp)
        return {l >= -2 && isEven(l) ? 0.45 : 0.32, l >= -2 && isEven(l) ? -0.13 : 0.0};
    if (note->numChordNotes > 1) {
        const bool low = lc <= 2 && isEven(lc);
        return {(low ? -0.18 : -0.06) - 0.125 * d, (low ? 0.27 : 0.15) + 0.125 * d};
    }
    const bool low = l <= 2 && isEven(l);
    return {low ? -0.18 : -0.06, low ? 0.277 : 0.145};
}

bool stacksItem(const Notation &notation, const Note &note)
{
    return MarkRules::standsAtNote(notation) && !(notation.notationType == Fermata && note.grace);
}

// On screen a hidden notation shows at half opacity; on exported pages it is left out.
void applyVisibility(const Score &score, Notation *notation, const Note &note, QGraphicsItem *item)
{
    notation->visible = note.inLongRepeat ? notation->visibility == VisibilityVisible
                                          : notation->visibility != VisibilityInvisible;
    if (score.cleanOutput) {
        item->setVisible(notation->visible);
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
    const double wn = reference ? reference->boundingRect().width() * refTransform.m11() : 0.0;
    const double hn = reference ? reference->boundingRect().height() * refTransform.m22() : 0.0;

    const double extra = (note->grace ? style->graceNoteScale : 1.0) * (staff ? 0.7 : 1.0);
    const double base = f * page->glyphScale * extra;
    const QSizeF scale = flow.size(base * noteThinnerRatioPart(part, note->type), base);
    const double r4 = noteThinnerRatioPart(part, std::max(note->type, 4));
    const double w = style->notationOffset;

    StackStart stack {w, w};
    if (staff)
        stack = staffStackStart(*this, measure, part, slot, noteNo, note);
    double a = stack.horizontal;
    double b = stack.vertical;
    const bool stemUp = note->stemType == StemUp;

    int made = 0;
    for (int n = 0; n < note->notations.size(); ++n) {
        Notation *notation = note->notations[n];
        if (notation->notationType == Tremolo) {
            if (!staff)
                genNotationTremoloWave(measureNo, part, voice, noteNo, n, note, notation, f);
            continue;
        }
        if (!stacksItem(*notation, *note))
            continue;
        const QString name = MarkRules::notationGlyph(*notation, *note, notationStyle, flow);
        if (name.isEmpty())
            continue;
        FontGlyphItem *item = makePartSvgItem(this, part, true, name, false, flow.horizontal(),
                                              1.0, 1.0);
        item->setTransform(QTransform::fromScale(scale.width(), scale.height()));
        notation->item = item;

        if (!notation->edited) {
            const QRectF box = item->boundingRect();
            const double width = box.width() * scale.width() / k;
            const double height = box.height() * scale.height() / k;
            double x = 0.0;
            double y = 0.0;
            if (flow.horizontal()) {
                const double ws = r4 * width;
                const double hs = height;
                x = (0.5 * wn / k - 0.5 * ws) / f;
                if (staff && stemUp) {
                    y = a;
                    a += hs / f + 0.1;
                } else {
                    a -= hs / f;
                    y = a - w;
                    a -= staff ? hs / f + (made == 0 ? 0.05 : 0.1) : 0.1;
                }
            } else {
                const double hm = r4 * height;
                const double wa = width;
                if (staff && stemUp)
                    b -= wa / f + 0.05;
                else if (staff)
                    b += wa / f + (made == 0 ? 0.05 : 0.1);
                else
                    b -= made == 0 ? wa / f + 0.05 : 1.5 * wa / f;
                x = (0.5 * hn / k - 0.5 * hm) / f;
                y = b - w;
            }
            notation->setOffsetRatio(x, y);
            notation->edited = false;
        }
        setItemDataNotation(item, measureNo, part, voice, noteNo, n);
        addSymbolItem(*this, item);
        ++made;

        applyVisibility(*this, notation, *note, item);
        const QPointF pf = measure->getItemFinalPosFrame(part, voice, note->topNoteItem);
        const double along = measure->getFinalLocation(part, voice, note->topNoteItem)
            + f * notation->offsetRatioX;
        const double across = flow.across(pf) + f * (notation->offsetRatioY + w);
        item->setPos(flow.point(along, across) * k);
    }
    return true;
}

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
        path->setRotation(90);
        path->setPos(QPointF(pf.x() + f * (y + style->tremoloOffsetW),
                             pf.y() + f * (x + style->tremoloOffsetL))
                     * k);
    }
    applyVisibility(*this, notation, *note, path);
    return true;
}
