/*
 * Places the note glyphs of a measure in the scene, voice by voice, and draws the bar and number
 * of a counted rest. Both writing directions share one routine: positions are worked out in
 * millimetres as a place along time and a place across it, the page's Flow turns the pair into x
 * and y, and pixelPerMillimeter turns that into scene pixels. The final position is stored in each
 * align item before its glyph is moved, and the outline frames are drawn last because they start
 * from those stored positions.
 */
#include "score.h"

#include "layout/aligner.h"
#include "layout/alignitem.h"
#include "layout/measureoutline.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "scene/lineitem.h"
#include "scene/mytextitem.h"
#include "scene/scene.h"

#include <QBrush>
#include <QCursor>
#include <QFontMetricsF>
#include <QGraphicsRectItem>
#include <QPen>

namespace {

// The outline view frames every item: its frame along time in blue, its glyph in red.
void outlineVoiceItems(Score &score, const QList<AlignItem *> &items, double fontSize)
{
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    for (const AlignItem *item : items) {
        // Both rectangles share this corner, so finalPos has to be set before the outline is
        // drawn.
        const QPointF at = item->finalPos * k;
        const QSizeF frame = flow.size(item->frameSize, fontSize) * k;
        const QSizeF glyph = flow.size(item->itemSizeMain, fontSize) * k;
        score.genRectDispItem(QColor(0, 0, 255, 255), at.x(), at.y(), frame.width(), frame.height());
        score.genRectDispItem(QColor(255, 0, 0, 255), at.x(), at.y(), glyph.width(), glyph.height());
    }
}

// Places the waiting glyphs of one voice at their final positions and hands them to the scene.
// `start` is where the measure's frame starts along time (mm).
void placeVoiceItems(Score &score, Measure *measure, int part, int voice, double start,
                     bool visible)
{
    const Part *partObj = score.parts.value(part);
    const MePart *contents = measure->meParts.value(part);
    QList<AlignItem *> *items = measure->alignItems(part, voice);
    if (!partObj || !contents || !items)
        return;
    // A row left out of its line draws nothing; its items still stand where the line's layout
    // set them, the places the marks the part holds there are drawn from.
    const bool drawn = !contents->restOnlyLine;
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    const bool staff = partObj->notationstyle == StaffNotation;
    // Glyphs shrink with a crowded measure but never grow with a roomy one.
    const double scale = std::min(measure->aligner ? measure->aligner->getScale() : 1.0, 1.0);
    const double noteShift = MeasureOutline::noteShift(*measure, *partObj, *score.style);

    for (int i = 0; i < items->size(); ++i) {
        // The loop runs by index because getLocation looks the item up by its place in the voice's
        // list.
        AlignItem *item = (*items)[i];
        const double loc = measure->getLocation(part, voice, i);
        const double staffCentre = measure->staffCenter(item->staff, part);
        // Kept in millimetres and set before the check below, so an item without a glyph gets its
        // position too.
        item->finalPos = flow.point(start + loc + noteShift, staffCentre + item->shiftRatio);
        if (!item->item || !drawn)
            continue;
        // Staff notation centres a glyph on the item's own staff; other notations centre it on the
        // part as a whole.
        const double centre = staff ? staffCentre : measure->partCenter(part);
        const QPointF offset(item->xOffset, item->yOffset);
        // The stretch multiplies the transform the glyph already has and acts along time only. It
        // has to come before the transform is read below, so that glyphScale includes it.
        if (item->glyphAlong != 1.0) {
            const QSizeF xy = flow.size(item->glyphAlong, 1.0);
            item->item->setTransform(item->item->transform().scale(xy.width(), xy.height()));
        }
        const QTransform transform = item->item->transform();
        const double glyphScale = flow.along(QPointF(transform.m11(), transform.m22()));
        // Only the offset's share along time is scaled: by the glyph's own factor on a staff,
        // elsewhere by the measure's capped scale. With a measure scale of 0.8 an offset of 2 mm
        // becomes 1.6 mm; with 1.3 the cap leaves it at 2 mm.
        const double along = flow.along(offset) * (staff ? glyphScale : scale);
        item->item->setPos(flow.point(start + loc + along + noteShift, centre + flow.across(offset))
                           * k);
        // Visibility can only be taken away here: a glyph that was hidden beforehand stays hidden
        // even when `visible` is true.
        if (item->item->isVisible())
            item->item->setVisible(visible);
        // With note output off the glyph has its position but is not added to the scene here.
        if (!partObj->noteOutput)
            continue;
        item->item->setAcceptHoverEvents(true);
        item->item->setCursor(Qt::ArrowCursor);
        score.scene->addItem(item->item);
        if (item->item->flags() & QGraphicsItem::ItemIsSelectable)
            Scene::watch(item->item);
    }
    if (score.outlineView && partObj->partOutput && drawn)
        outlineVoiceItems(score, *items, partObj->noteFontSize);
}

} // namespace

// Time runs along x here, so XO is the measure's start and the y offset is ignored.
bool Score::genNoteItemsHori(Measure *measure, int part, int voice, qreal XO, qreal, bool visible)
{
    placeVoiceItems(*this, measure, part, voice, XO, visible);
    return true;
}

// Time runs down the page here, so YO is the measure's start and the x offset is ignored.
bool Score::genNoteItemsVert(Measure *measure, int part, int voice, qreal, qreal YO, bool visible)
{
    placeVoiceItems(*this, measure, part, voice, YO, visible);
    return true;
}

// Draws, on each staff, a thick bar closed by a stroke at both ends, with `count` beside its
// middle. A part that isn't found draws nothing and still returns true.
bool Score::genMutipleRestNumber(Measure *measure, int part, int count)
{
    const Part *partObj = parts.value(part);
    if (!partObj)
        return true;
    const Flow flow = page->flow();
    const double k = page->pixelPerMillimeter;
    const double fs = partObj->noteFontSize;
    const bool staff = partObj->notationstyle == StaffNotation;
    const double padStart = measure->aligner ? measure->aligner->getStartPad() : 0.0;
    // The bar keeps clear of both measure edges by a share of the font size, and of the aligner's
    // start padding as well. For a frame from 0 to 40 mm, padding 2 and font size 4, it runs from
    // 4.8 to 36.8 mm, a length of 32.
    const double start = flow.start(measure->measureRect) + padStart + 0.7 * fs;
    const double end = flow.end(measure->measureRect) - 0.8 * fs;
    const double length = end - start;
    const double thickness = 0.125 * fs;

    // A part with a staff count of 0 still gets one bar.
    for (int s = 0; s < std::max(1, partObj->nStaves); ++s) {
        const double c = measure->staffCenter(s, part);
        auto *bar = new QGraphicsRectItem(QRectF(QPointF(), flow.size(length, thickness) * k));
        bar->setBrush(QBrush(Qt::black, Qt::SolidPattern));
        bar->setPos(flow.point(start, c - 0.5 * thickness) * k);
        scene->addItem(bar);
        for (double at : {start, end}) {
            // The stroke runs across time, half a font size long, and starts a quarter above the
            // centre line so that it is centred on the bar's end.
            auto *stroke = new LineItem(QLineF(QPointF(), flow.point(0.0, 0.5 * fs) * k));
            stroke->setPos(flow.point(at, c - 0.25 * fs) * k);
            scene->addItem(stroke);
        }

        QFont font = style->userDefaultFont;
        font.setBold(true);
        // Qt needs a pixel size greater than zero, so a tiny page scale is held at 1. Font size 4
        // at 10 pixels per millimetre gives 32 on a staff and 40 elsewhere.
        font.setPixelSize(std::max(1, int((staff ? fs * 0.8 : fs) * k)));
        auto *text = new MyTextItem(QString::number(count), false);
        text->setFont(font);
        text->setCacheMode(QGraphicsItem::NoCache);
        const QFontMetricsF metrics(font);
        const double w = text->boundingRect().width();
        const double h = metrics.height();
        // Already in pixels, like w and h, while c, fs and start are still millimetres.
        const double middle = (start + 0.5 * length) * k;
        QPointF at;
        if (flow.horizontal()) {
            at = QPointF(middle - 0.5 * w, (staff ? (c - 0.5 * fs) * k : c * k) - 1.2 * h);
        } else if (staff) {
            // The quarter turn is clockwise about the item's origin, so the text runs down from
            // there and its height reaches to the left. Hence x is pushed right by 1.3 h, and half
            // the width, not the height, centres it along time.
            text->setRotation(90);
            at = QPointF((c + 0.5 * fs) * k + 1.3 * h, middle - 0.5 * w);
        } else {
            // The number stays upright here, so half its height centres it along time.
            at = QPointF((c + 0.4 * fs) * k, middle - 0.5 * h);
        }
        text->setPos(at);
        scene->addItem(text);
    }
    return true;
}

void Score::drawStaffNoteAddedLines(Note *)
{
}
