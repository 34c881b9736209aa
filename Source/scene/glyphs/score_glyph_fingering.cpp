/*
 * Hangs fingerings, trail lines, up-bows, stopped marks and harmonics on notes whose align items
 * already have their final positions. Both entry points check the note with placedNote, then build
 * a short-lived helper object that holds the score, the note's address and the sizes, and draw
 * with it. Finished items are stored in their model record, tagged with the note's address and
 * added as symbols. Positions are worked out along and across the writing direction in page units
 * and multiplied by the pixel ratio when an item is placed.
 */
#include "score.h"

#include "layout/alignitem.h"
#include "layout/layouter.h"
#include "model/fingering.h"
#include "model/harmonic.h"
#include "model/measure.h"
#include "model/notationstyle.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/stopped.h"
#include "model/style.h"
#include "model/upbow.h"
#include "model/voice.h"
#include "scene/glyphitem.h"
#include "scene/glyphs/notetranslation.h"
#include "scene/lineitem.h"
#include "scene/movableitem.h"
#include "scene/scene.h"

#include <QGraphicsItemGroup>
#include <QPen>
#include <QSvgRenderer>

namespace {

// A fingering with this text has no glyph. It continues the mark before it, and the trail methods
// below search for it to find a line's length.
const QString TrailText = QStringLiteral("--");

// The glyph of a fingering text; empty for "--" and for texts without a glyph.
QString fingeringGlyph(const QString &text, int style)
{
    if (text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('5')) {
        // In KotoSeiha only 2, 3 and 4 have a variant: "3" gives "Fingering3_Seiha", while "1"
        // stays "Fingering1".
        const bool seiha = style == KotoSeiha && text[0] >= QLatin1Char('2')
            && text[0] <= QLatin1Char('4');
        return QStringLiteral("Fingering") + text + (seiha ? QStringLiteral("_Seiha") : QString());
    }
    if (text == QStringLiteral("中"))
        return QStringLiteral("FingeringNaka");
    if (text == QStringLiteral("エ"))
        return QStringLiteral("FingeringE");
    return {};
}

// Whether note `note` has a fingering in lane `lane` that `accept` takes.
template<typename Accept>
bool laneMatches(const Note *note, int lane, Accept accept)
{
    // A missing note or a note with fewer lanes counts as no match, so neighbouring notes may have
    // different numbers of fingerings.
    return note && lane < note->fingerings.size() && accept(note->fingerings[lane]->text);
}

// The fingerings of one note, with the trail lines that carry a mark on to later notes.
class FingeringItems
{
public:
    FingeringItems(Score &owner, int measureIndex, int partIndex, int voiceIndex, int noteIndex,
                   Note *noteRecord, double fontSize)
        : score(owner), measureNo(measureIndex), measure(owner.measures[measureIndex]),
          part(partIndex), voice(voiceIndex), noteNo(noteIndex), note(noteRecord),
          slot(measure->voice(partIndex, voiceIndex)), f(fontSize), flow(owner.page->flow()),
          k(owner.page->pixelPerMillimeter), style(owner.parts[partIndex]->notationstyle)
    {
    }

    void draw();

private:
    void drawLane(int lane);
    void setDefaultOffset(Fingering *fingering, int lane) const;
    bool startsTrail(int lane, const QString &text) const;
    int trailCount(int lane) const;
    bool endsTrail(int lane, int last, const QString &text) const;
    QLineF trailLine(bool start, bool end, int far, const Fingering &fingering) const;
    void finish(Fingering *fingering, QGraphicsItem *item, int lane);
    const Voice *voiceIn(int m) const
    {
        // Out-of-range numbers give null, so callers can ask for the measure before the first or
        // after the last one.
        const Measure *other = score.measures.value(m);
        const Voice *v = other ? other->voice(part, voice) : nullptr;
        return v && v->used ? v : nullptr;
    }

    Score &score;
    int measureNo;
    Measure *measure;
    int part;
    int voice;
    int noteNo;
    Note *note;
    // Must stay declared after measure, because the constructor reads that member to set this one.
    const Voice *slot;
    double f;
    Flow flow;
    double k;
    int style;
    // This and the next two members are filled by draw before any lane is drawn; the lane methods
    // rely on them.
    double scale = 0.0;
    QPen pen;
    QSizeF reference;
};

void FingeringItems::draw()
{
    const Style *st = score.style;
    // The size for a grace note comes from the part's font size and the style's grace scale, not
    // from the size passed in. Staff notation takes 70 percent of the result.
    const double f0 = note->grace ? score.parts[part]->noteFontSize * st->graceNoteScale : f;
    scale = st->fingeringSize * f0 * score.page->glyphScale * (style == StaffNotation ? 0.7 : 1.0);
    pen = QPen(QColor(0, 0, 0, 255), st->fingeringLineWidth, Qt::SolidLine, Qt::FlatCap,
               Qt::BevelJoin);
    // The glyph for 5 serves as the measure for all texts, so trail lines start at the same
    // distance whichever finger they follow.
    reference = score.commonRenderer->boundsOnElement(QStringLiteral("Fingering5")).size() * scale;
    for (int lane = 0; lane < note->fingerings.size(); ++lane)
        drawLane(lane);
}

bool FingeringItems::startsTrail(int lane, const QString &text) const
{
    // Only the first note of a measure can take up a trail from the measure before. It does so
    // with "--", or, if the style draws fingering lines, when the last note there has the same
    // text in this lane.
    if (noteNo != 0)
        return false;
    if (text == TrailText)
        return true;
    const Voice *before = score.style->drawFingeringLine ? voiceIn(measureNo - 1) : nullptr;
    return before && !before->notes.isEmpty()
        && laneMatches(before->notes.last(), lane, [&](const QString &t) { return t == text; });
}

int FingeringItems::trailCount(int lane) const
{
    const bool chord = note->numChordNotes > 1;
    int t = 0;
    // Counts the notes that directly continue the mark: the lane texts 3, --, --, 2 give 2. For a
    // chord the count also ends with the chord, since its trail runs across the notes and not
    // along time.
    for (int j = noteNo + 1; j < slot->notes.size(); ++j) {
        const Note *next = slot->notes[j];
        if (!laneMatches(next, lane, [](const QString &s) { return s == TrailText; })
            || (chord && !next->chord))
            break;
        ++t;
    }
    return t;
}

bool FingeringItems::endsTrail(int lane, int last, const QString &text) const
{
    // A trail goes on into the next measure only if it reaches this voice's last note. The first
    // note there must then carry "--", or repeat the text when the style draws fingering lines.
    if (last != slot->notes.size() - 1)
        return false;
    const Voice *after = voiceIn(measureNo + 1);
    const bool line = score.style->drawFingeringLine;
    return after && !after->notes.isEmpty()
        && laneMatches(after->notes.first(), lane, [&](const QString &s) {
               return s == TrailText || (line && s == text);
           });
}

void FingeringItems::setDefaultOffset(Fingering *fingering, int lane) const
{
    const bool chord = note->numChordNotes > 1;
    const bool horizontal = flow.horizontal();
    const Style *st = score.style;
    QPointF offset;
    if (style == StaffNotation) {
        // A staff fingering's first place counts as the user's from now on.
        fingering->setOffsetRatio(0.03, 0.3);
        return;
    }
    // For chords the distance shrinks with the note scale, so a scale of 0.5 gives 0.45 instead of
    // 0.9 in vertical writing. Horizontal writing takes both offsets from the style.
    if (NotationStyles::traits(style).family == FamilyKoto) {
        const double across = chord ? 0.9 * measure->layouter->voiceNoteScale(part, voice,
                                                                                 note->numChordNotes)
                                    : 0.9;
        offset = horizontal ? QPointF(st->fingeringOffsetL, st->fingeringOffsetW)
                            : QPointF(-0.2, across);
    } else if (chord) {
        offset = horizontal ? QPointF(1.1, 0.2) : QPointF(1.0, 0.2);
    } else {
        // Lanes of a single note are stacked: lane 0 stands at 1.05 font sizes, lane 1 at 1.45 and
        // lane 2 at 1.85.
        offset = QPointF(horizontal ? 0.2 : 0.0, 1.05 + 0.4 * lane);
    }
    fingering->setOffsetRatio(offset.x(), offset.y());
    // setOffsetRatio counts as an edit, so the flag is taken back; the default is then worked out
    // anew at the next drawing and follows changes of style or chord.
    fingering->edited = false;
}

QLineF FingeringItems::trailLine(bool start, bool end, int far, const Fingering &fingering) const
{
    const Note *farNote = slot->notes[far];
    QPointF p1 = measure->getItemFinalPosFrame(part, voice, note->topNoteItem);
    const QPointF p2 = measure->getItemFinalPosFrame(part, voice, farNote->topNoteItem);
    // The index is used unchecked; drawLane calls this only after alignItemExists has confirmed
    // the far note's item.
    const AlignItem *farItem = slot->alignItems[farNote->topNoteItem];
    const double m = farItem->itemSizeMain;
    const double c = farItem->itemSizeSub;
    const QRectF &rect = measure->measureRect;
    const double x = fingering.offsetRatioX;
    const double w = reference.width();
    const double h = reference.height();
    if (note->numChordNotes < 2) {
        // A single note's trail runs along time, halfway across the glyph, from the glyph's
        // start (or the measure's) to the far note (or the measure's end).
        const double across = 0.5 * flow.across(reference);
        // A line that starts with the measure has no glyph in front of it. Otherwise it begins 1.2
        // glyph lengths along, which leaves a gap after the mark.
        const double from = start ? 0.0 : 1.2 * flow.along(reference);
        double to = 0.0;
        if (start && end) {
            // A trail that comes in from one measure and goes out to the next spans this measure
            // from edge to edge.
            to = flow.end(rect) - flow.start(rect);
        } else if (start) {
            to = flow.along(p2) - flow.start(rect) + m;
        } else if (end) {
            to = flow.end(rect) - flow.along(p1) - f * x;
        } else {
            // Horizontal writing reaches on past the far note's start.
            const double span = flow.along(p2) - flow.along(p1);
            // With the far note 20 away, an item size of 5 and a font size of 10, the line ends at
            // 25 in vertical writing and at 20 + 2 + 3.5 = 25.5 in horizontal writing.
            to = flow.horizontal() ? span + 0.2 * f + 0.7 * m : span + m;
        }
        // Only the end is multiplied by k. The start and the cross position come from the
        // reference glyph, whose size is already in scene units.
        return flow.line(from, across, to * k, across);
    }
    // A chord's trail runs across the part to its far note; the two directions' glyphs hang it
    // from different points.
    if (flow.horizontal())
        return {0.5 * w, 0, 0.5 * w, (p2.y() - p1.y() + 0.2 * f) * k};
    if (style == KotoSeiha)
        p1.rx() += 0.5 * f;
    return {1.4 * w, 0.5 * h, (p2.x() - p1.x() - 0.2 * f + 0.7 * c) * k, 0.5 * h};
}

void FingeringItems::finish(Fingering *fingering, QGraphicsItem *item, int lane)
{
    // The record keeps the item that stands for the fingering, be it the glyph, the line or the
    // handle over both.
    fingering->item = item;
    Score::setItemDataFingering(item, measureNo, part, voice, noteNo, lane);
    addSymbolItem(score, item);
}

void FingeringItems::drawLane(int lane)
{
    Fingering *fingering = note->fingerings[lane];
    const QString text = fingering->text;
    const bool start = startsTrail(lane, text);
    const QString glyphName = fingeringGlyph(text, style);
    // A "--" in mid-measure draws nothing, because the line of the note that began the trail
    // already passes over it.
    if (glyphName.isEmpty() && !start)
        return;
    // A fingering the user has moved keeps its place. The offsets are read further down, so this
    // has to come first.
    if (!fingering->edited)
        setDefaultOffset(fingering, lane);

    const int t = trailCount(lane);
    const bool end = endsTrail(lane, noteNo + t, text);
    const double x = fingering->offsetRatioX;
    const double y = fingering->offsetRatioY;
    const Style *st = score.style;
    const QPointF pf = measure->getItemFinalPosFrame(part, voice, note->topNoteItem);
    // The glyph's offset is given along time (x) and across (y), in font sizes.
    const double lead = f * (st->fingeringOffsetL + x);
    const double across = flow.across(pf) + f * (st->fingeringOffsetW + y);
    const QPointF glyphPos = flow.point(flow.along(pf) + lead, across) * k;

    // The far note of a trail must have been placed; a trail without one is left out.
    const bool trail = (t > 0 || start || end)
        && measure->alignItemExists(part, voice, slot->notes[noteNo + t]->topNoteItem);
    QGraphicsLineItem *line = nullptr;
    if (trail) {
        line = new LineItem(trailLine(start, end, noteNo + t, *fingering));
        line->setPen(pen);
    }
    if (start) {
        // A trail carried over from the last measure is drawn as a line alone, without repeating
        // the glyph. If the line could not be built, there is nothing to draw.
        if (!line)
            return;
        // A trail from the measure's start keeps the glyph's lead in horizontal writing only.
        const double measureStart = flow.start(measure->measureRect);
        line->setPos(flow.point(flow.horizontal() ? measureStart + lead : measureStart, across) * k);
        finish(fingering, line, lane);
        return;
    }

    FontGlyphItem *glyph = Score::makePartSvgItem(&score, part, true, glyphName, false, true,
                                                  1.0, 1.0);
    glyph->setTransform(QTransform::fromScale(scale, scale));
    glyph->setVisible(note->visible);
    if (!line) {
        // Without a trail the glyph itself is the symbol, and needs neither group nor handle.
        glyph->setPos(glyphPos);
        finish(fingering, glyph, lane);
        return;
    }
    // Glyph and trail move together through one handle over both.
    glyph->setZValue(ZSymbolGlyph);
    auto *group = new QGraphicsItemGroup;
    // Glyph and line join while the group is still at the origin, so the line's coordinates are
    // relative to the glyph; moving the group afterwards carries both.
    group->addToGroup(glyph);
    group->addToGroup(line);
    score.scene->addItem(group);
    group->setPos(glyphPos);
    const QRectF bounds = group->boundingRect();
    // The handle is the size of the group, cut to whole numbers, and lies at the same point. It,
    // not the group, is tagged and recorded as the fingering's item.
    auto *handle = new MovableItem(&score, int(bounds.width()), int(bounds.height()));
    handle->setPos(glyphPos);
    finish(fingering, handle, lane);
}

// The technical marks of a note: up-bow and stopped in staff notation, a harmonic anywhere.
class TechnicalItems
{
public:
    TechnicalItems(Score &owner, int measureIndex, int partIndex, int voiceIndex, int noteIndex,
                   Note *noteRecord, double fontSize)
        : score(owner), measureNo(measureIndex), measure(owner.measures[measureIndex]),
          part(partIndex), voice(voiceIndex), noteNo(noteIndex), note(noteRecord), f(fontSize),
          flow(owner.page->flow()), k(owner.page->pixelPerMillimeter),
          staff(owner.parts[partIndex]->notationstyle == StaffNotation),
          f0(noteRecord->grace
                 ? owner.parts[partIndex]->noteFontSize * owner.style->graceNoteScale
                 : fontSize)
    {
    }

    void draw();

private:
    template<typename Record>
    void mark(Record *record, const QString &name, double c, GraphicsItemType kind);

    Score &score;
    int measureNo;
    Measure *measure;
    int part;
    int voice;
    int noteNo;
    Note *note;
    double f;
    Flow flow;
    double k;
    bool staff;
    double f0;
};

void TechnicalItems::draw()
{
    // Flag and record are both needed here, while a harmonic depends on its record alone and is
    // drawn in any notation style.
    if (staff && note->upBow && note->upBowObj)
        mark(note->upBowObj, flow.glyphName(QStringLiteral("UpBow")), 0.1, ItemUpBow);
    if (staff && note->stopped && note->stoppedObj)
        mark(note->stoppedObj, QStringLiteral("Stopped"), 0.1, ItemStopped);
    if (note->harmonicObj) {
        const bool seiha = score.parts[part]->notationstyle == KotoSeiha;
        mark(note->harmonicObj, seiha ? QStringLiteral("Harmonic_8") : QStringLiteral("Harmonic"),
             0.02, ItemHarmonic);
    }
}

// Works for any record that has item, edited and the two offset ratios, so the three marks share
// one placement.
template<typename Record>
void TechnicalItems::mark(Record *record, const QString &name, double c, GraphicsItemType kind)
{
    const double base = score.style->fingeringSize * f0 * score.page->glyphScale;
    // The type is raised to at least 4, so whole and half notes use the ratio of a quarter.
    const double r4 = score.noteThinnerRatioPart(part, std::max(note->type, 4));
    // Staff marks are half size in both directions. Elsewhere the mark is narrowed along the
    // writing direction by the ratio for the note's type, like the note itself.
    const QSizeF scale = staff ? QSizeF(0.5 * base, 0.5 * base)
                               : flow.size(base * score.noteThinnerRatioPart(part, note->type),
                                           base);
    FontGlyphItem *item = Score::makePartSvgItem(&score, part, true, name, false, true, 1.0,
                                                 1.0);
    item->setTransform(QTransform::fromScale(scale.width(), scale.height()));
    record->item = item;

    const int top = note->topNoteItem;
    const QPointF pf = measure->getItemFinalPosFrame(part, voice, top);
    const double g = measure->getFinalLocation(part, voice, top);
    QPointF at;
    if (record->edited) {
        // A moved mark is placed from the note, with offsets counted in the font size passed in.
        // The sign turns the cross offset to suit the writing direction.
        const double x = record->offsetRatioX;
        const double y = record->offsetRatioY;
        at = flow.point(g + f * x, flow.across(pf) + flow.acrossSign() * f * y);
    } else if (staff) {
        const double sc = measure->staffCenter(note->staff, part);
        // Vertical writing keeps the up-bow's lead for every staff mark.
        const double lead = flow.horizontal() ? c : 0.1;
        // An unmoved staff mark is placed from the staff's centre, one font size away, so its
        // height does not depend on the note's pitch.
        at = flow.point(g + lead * f0, sc - flow.acrossSign() * f0);
    } else {
        const double s = f0 * r4;
        const QRectF box = item->boundingRect();
        // The division by k brings the glyph's length back to page units, because the finished
        // position is multiplied by k.
        const double length = r4 * flow.along(box.size()) * s * score.page->glyphScale / k;
        // Half the note size minus half the glyph length centres the mark on the note: a size of
        // 10 and a length of 4 give a lead of 3.
        at = flow.point(flow.along(pf) + 0.5 * s - 0.5 * length, flow.across(pf) - 0.5 * s);
    }
    item->setPos(at * k);
    const int m = measureNo;
    // The kind only selects which tag is written; any value other than the first two is tagged as
    // a harmonic.
    if (kind == ItemUpBow)
        Score::setItemDataUpBow(item, m, part, voice, noteNo);
    else if (kind == ItemStopped)
        Score::setItemDataStopped(item, m, part, voice, noteNo);
    else
        Score::setItemDataHarmonic(item, m, part, voice, noteNo);
    addSymbolItem(score, item);
}

// The note, its voice and its first glyph, when all are there to hang symbols from.
bool placedNote(const Score &score, int measureNo, int part, int voice, int noteNo,
                const Note *note)
{
    const Measure *measure = score.measures.value(measureNo);
    const Voice *slot = measure ? measure->voice(part, voice) : nullptr;
    // The helper constructors index measures and parts without checks, so this test has to pass
    // before one is built. A note whose topNoteItem is -1 drew no glyph, and gets no symbols.
    return slot && note && score.parts.value(part) && noteNo >= 0 && noteNo < slot->notes.size()
        && measure->alignItemExists(part, voice, note->topNoteItem);
}

} // namespace

bool Score::genFingeringItems(int measureNo, int part, int voice, int noteNo, Note *note,
                              qreal noteFontSize)
{
    if (placedNote(*this, measureNo, part, voice, noteNo, note))
        FingeringItems(*this, measureNo, part, voice, noteNo, note, noteFontSize).draw();
    // The result is true whether or not anything was drawn, so it does not tell a caller that a
    // fingering exists.
    return true;
}

bool Score::genTechnicalItems(int measureNo, int part, int voice, int noteNo, Note *note,
                              qreal noteFontSize)
{
    if (placedNote(*this, measureNo, part, voice, noteNo, note))
        TechnicalItems(*this, measureNo, part, voice, noteNo, note, noteFontSize).draw();
    // The result is false even after marks have been drawn, unlike that of genFingeringItems.
    return false;
}
