#include "scene/syllabics.h"

#include "model/lyrics.h"
#include "model/measure.h"
#include "model/note.h"
#include "model/page.h"
#include "model/style.h"
#include "scene/lineitem.h"
#include "scene/scene.h"
#include "score.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {

// A lyric's syllabic code as the reader stores it.
constexpr int SyllabicBegin = 1;
constexpr int SyllabicMiddle = 2;
constexpr int SyllabicEnd = 3;

// A hyphen's length, the shortest it is drawn, the air it keeps from each syllable where the
// room allows, and the stretch of room each hyphen of a spread word stands for, in lyric line
// heights.
constexpr double hyphenLength = 0.4;
constexpr double shortestHyphen = 0.2;
constexpr double hyphenAir = 0.1;
constexpr double hyphenStretch = 5.0;

// Where a lyric line runs from its start item, ends before its end item and stands across,
// as multiples of the items' box sides (width w, height h): the line starts along at the
// start item's place + startW × w + startH × h, stands across at its place + acrossW × w +
// acrossH × h, ends at the end item's place + endW × w + endH × h (of the end item's box),
// and, after a system break, stands at the end item's across place + breakW × w + breakH × h.
struct LyricLineRule
{
    double startW, startH;
    double acrossW, acrossH;
    double endW, endH;
    double breakW, breakH;
};

// Horizontal syllables: beside the text's box, under its middle.
constexpr LyricLineRule besideText {1.0, 0.2, 0.0, 0.75, 0.0, -0.2, 0.0, 0.47};
// Vertical writing: below the text's column, in its middle.
constexpr LyricLineRule belowColumn {0.0, 1.2, 0.47, 0.0, -0.1, 0.0, 0.47, 0.0};
// Syllables turned by 90 degrees in vertical writing: the item's width runs down the page.
constexpr LyricLineRule belowTurnedText {1.2, 0.0, 0.0, -0.75, -0.1, 0.0, 0.47, 0.0};

} // namespace

Syllabics::Syllabics(Score *owner, Part *ofPart, int voiceSlot, QObject *parent)
    : QObject(parent), score(owner), part(ofPart), slot(voiceSlot)
{
}

void Syllabics::reset()
{
    starts.clear();
}

void Syllabics::lyricDrawn(Measure *measure, Lyrics *lyric)
{
    // A word that goes on is joined to the next syllable of its line whatever that one is
    // marked: a begin or middle followed by a single still reads as one word.
    if (lyric->syllabic == SyllabicMiddle || lyric->syllabic == SyllabicEnd || isOpen(lyric->line))
        syllabicEnd(measure, lyric);
    if (lyric->syllabic == SyllabicBegin || lyric->syllabic == SyllabicMiddle)
        syllabicBegin(measure, lyric);
}

void Syllabics::noteLines(Measure *measure, Note *note, bool lastOfScore)
{
    // A line is ended by the note's lyric on the line itself, not by the lyric that happens
    // to stand at that place of the note's list.
    if (note->tie != SpanStop && note->tie != SpanStopAndStart) {
        for (const int line : starts.keys()) {
            if (const Lyrics *lyric = lyricOfLine(note, line))
                syllabicNoteEnd(measure, line, lyric->item);
            else if (note->rest)
                syllabicNoteEnd(measure, line, glyph(measure, note->topNoteItem));
        }
    }
    QGraphicsItem *breathMark = note->breath ? glyph(measure, note->mainNoteItem + 1) : nullptr;
    if (note->lyrics.isEmpty() && note->breath)
        syllabicNoteEndAll(measure, breathMark);
    for (Lyrics *lyric : std::as_const(note->lyrics)) {
        if (note->grace || lyric->deleted || !lyric->item)
            continue;
        syllabicNoteBegin(measure, lyric);
        if (note->breath)
            syllabicNoteEnd(measure, lyric->line, breathMark);
    }
    if (lastOfScore)
        syllabicLastNoteEnd(measure, note);
}

const Lyrics *Syllabics::lyricOfLine(const Note *note, int line)
{
    for (const Lyrics *lyric : note->lyrics) {
        if (lyric->line == line && lyric->item)
            return lyric;
    }
    return nullptr;
}

QGraphicsItem *Syllabics::glyph(const Measure *measure, int index) const
{
    const int p = int(score->parts.indexOf(part));
    return measure->alignItemExists(p, slot, index) ? measure->getItem(p, slot, index) : nullptr;
}

bool Syllabics::isOpen(int line) const
{
    return starts.contains(line);
}

void Syllabics::open(Measure *measure, Lyrics *lyric, bool asNoteLine)
{
    starts.insert(lyric->line, {measure, lyric, asNoteLine});
}

void Syllabics::syllabicBegin(Measure *measure, Lyrics *lyric)
{
    open(measure, lyric, false);
}

void Syllabics::syllabicNoteBegin(Measure *measure, Lyrics *lyric)
{
    open(measure, lyric, true);
}

void Syllabics::syllabicEnd(Measure *measure, Lyrics *lyric)
{
    if (!starts.contains(lyric->line)) {
        qDebug() << "Syllabics: end of lyric line" << lyric->line << "without a begin";
        return;
    }
    drawLyricLine(lyric->line, measure, lyric->item);
    starts.remove(lyric->line);
}

bool Syllabics::closeNoteLine(Measure *measure, int line, QGraphicsItem *endItem)
{
    if (!starts[line].lyric->item || !endItem) {
        qDebug() << "Syllabics: lyric line" << line << "has no start or no end item";
        return false;
    }
    drawLyricLine(line, measure, endItem);
    starts.remove(line);
    return true;
}

void Syllabics::syllabicNoteEnd(Measure *measure, int line, QGraphicsItem *endItem)
{
    if (starts.contains(line) && starts[line].noteLine)
        closeNoteLine(measure, line, endItem);
}

void Syllabics::syllabicNoteEndAll(Measure *measure, QGraphicsItem *endItem)
{
    for (const int line : starts.keys())
        syllabicNoteEnd(measure, line, endItem);
}

void Syllabics::syllabicLastNoteEnd(Measure *measure, Note *)
{
    for (const int line : starts.keys())
        drawLineToEnd(line, measure);
    starts.clear();
}

namespace {

// A syllable's box in its own turn, at the size it is drawn: a squeezed measure sets its
// syllables smaller.
QRectF syllableBox(const QGraphicsItem *item)
{
    const QRectF r = item->boundingRect();
    return QRectF(r.topLeft() * item->scale(), r.size() * item->scale());
}

} // namespace

void Syllabics::drawLyricLine(int line, Measure *endMeasure, const QGraphicsItem *endItem)
{
    const Start &start = starts[line];
    const QGraphicsItem *begin = start.lyric->item;
    // A start lyric that this build did not draw, or an end without an item: no line.
    if (!begin || !endItem)
        return;
    const Flow flow = score->page->flow();
    // A lyric turned by a quarter (the page's choice, or Latin words) runs along time as text.
    const LyricLineRule &rule = flow.horizontal() ? besideText
        : begin->rotation() != 0.0                 ? belowTurnedText
                                                   : belowColumn;
    const QRectF rb = syllableBox(begin);
    const QRectF re = syllableBox(endItem);
    const double along = flow.along(begin->pos()) + rule.startW * rb.width() + rule.startH * rb.height();
    const double across = flow.across(begin->pos()) + rule.acrossW * rb.width() + rule.acrossH * rb.height();
    const double endAlong = flow.along(endItem->pos()) + rule.endW * re.width() + rule.endH * re.height();
    const double acrossAfterBreak = flow.across(endItem->pos()) + rule.breakW * rb.width() + rule.breakH * rb.height();
    // A hyphen's size follows the text's height across the line.
    const double textHeight = rule.acrossW != 0.0 ? rb.width() : rb.height();
    drawSplitLine(measureIndex(score->measures, start.measure), measureIndex(score->measures, endMeasure),
                  along, across, endAlong, [acrossAfterBreak](const Measure *) { return acrossAfterBreak; },
                  start.noteLine ? 0.0 : textHeight);
}

void Syllabics::drawLineToEnd(int line, Measure *endMeasure)
{
    const Start &start = starts[line];
    const QGraphicsItem *begin = start.lyric->item;
    const int from = measureIndex(score->measures, start.measure);
    if (!begin || from < 0)
        return;
    const Flow flow = score->page->flow();
    const double k = score->page->pixelPerMillimeter;
    const QSizeF box = syllableBox(begin).size();
    // The line keeps its distance from the measure's first-part edge on every system.
    const auto acrossEdge = [&flow, k](const Measure *measure) {
        return flow.across(measure->measureRect.topLeft()) * k;
    };
    // A turned syllable runs its width along time and stands its height across, like the
    // turned text of a held line.
    const bool turned = !flow.horizontal() && begin->rotation() != 0.0;
    const double alongBox = turned ? box.width() : flow.along(box);
    const double acrossShift = turned ? belowTurnedText.acrossH * box.height() : 0.47 * flow.across(box);
    const double fromEdge = flow.across(begin->pos()) - acrossEdge(score->measures[from]);
    const double along = flow.along(begin->pos()) + 1.2 * alongBox;
    const double across = flow.across(begin->pos()) + acrossShift;
    const double endAlong = (flow.end(endMeasure->measureRect) - 5 * score->style->trailingPad) * k;
    drawSplitLine(from, measureIndex(score->measures, endMeasure), along, across, endAlong,
                  [&](const Measure *next) { return acrossEdge(next) + fromEdge + acrossShift; });
}

void Syllabics::drawSplitLine(int from, int to, double along, double across, double endAlong,
                              const std::function<double(const Measure *)> &acrossAfterBreak, double hyphen)
{
    // A start or end measure no longer in the score's list draws nothing.
    if (from < 0 || to < from)
        return;
    const Flow flow = score->page->flow();
    const double k = score->page->pixelPerMillimeter;
    for (int m = from; m <= to; ++m) {
        const Measure *measure = score->measures[m];
        if (m == to) {
            addSegment(*measure, along, endAlong, across, hyphen);
        } else if (measure->lineBreak) {
            addSegment(*measure, along, flow.end(measure->measureRect) * k, across, hyphen);
            const Measure *next = score->measures[m + 1];
            along = flow.start(next->measureRect) * k;
            across = acrossAfterBreak(next);
        }
    }
}

void Syllabics::addSegment(const Measure &line, double along, double endAlong, double across, double h)
{
    const Flow flow = score->page->flow();
    if (h <= 0.0) {
        if (endAlong > along)
            score->scene->addItemOnLineOf(new LineItem(flow.line(along, across, endAlong, across)), line);
        return;
    }
    // A word's syllables are always joined: one hyphen in the middle of the room between them,
    // shortened where the room is short, and one more for every further stretch of a long
    // room, so that a spread word never reads as a held line.
    const double room = endAlong - along;
    const int count = std::max(1, int(std::ceil(room / (hyphenStretch * h))));
    const double stretch = room / count;
    const double length = std::clamp(stretch - 2 * hyphenAir * h, shortestHyphen * h, hyphenLength * h);
    for (int i = 0; i < count; ++i) {
        const double middle = along + (i + 0.5) * stretch;
        score->scene->addItemOnLineOf(new LineItem(flow.line(middle - length / 2, across, middle + length / 2, across)),
                                      line);
    }
}
