#ifndef COLLISIONS_H
#define COLLISIONS_H

// Overlaps on a regenerated scene: lyrics, note glyphs, octave marks, rhythm lines and direction
// texts of one part that lie over another part's row of the same measure, lyrics that lie over
// each other or over a rhythm line, and direction texts over a note glyph of their own part.

#include "model/direction.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/page.h"
#include "scene/itemref.h"
#include "scene/scene.h"
#include "score.h"

#include <QGraphicsItem>
#include <QStringList>

namespace collisions {

// The kind of a rhythm line or beam: an item of a part and measure that is no symbol.
constexpr int RhythmLine = -2;

// A symbol of a part drawn in a measure of the full list.
struct Placed
{
    int kind;
    int measure;
    int part;
    // The lyric line of a lyric, 0 for the other kinds.
    int line;
    QRectF box;
    // A direction drawn as text or glyphs (words, dynamics, a tempo mark), not as a line.
    bool text = false;
};

inline QList<Placed> placedSymbols(const Score &score)
{
    QList<Placed> found;
    for (const QGraphicsItem *item : score.scene->items()) {
        const bool line = !item->data(KeyItemType).isValid() && item->data(KeyPart).isValid();
        const int kind = line ? RhythmLine : item->data(KeyItemType).isValid() ? item->data(KeyItemType).toInt() : -1;
        if ((kind != ItemNote && kind != ItemLyric && kind != ItemDirection && kind != ItemOctaveInstruction
             && kind != RhythmLine)
            || !item->isVisible())
            continue;
        const QRectF box = item->sceneBoundingRect();
        if (box.isEmpty())
            continue;
        const Lyrics *lyric = kind == ItemLyric ? score.lyricAt(symbolRefOf(item)) : nullptr;
        const Direction *direction = kind == ItemDirection ? score.directionAt(symbolRefOf(item)) : nullptr;
        const DirectionType type = direction ? direction->directionType : DirectionNone;
        found.append({kind, item->data(KeyMeasure).toInt(), item->data(KeyPart).toInt(),
                      lyric ? lyric->number : 0, box,
                      type == DirectionWords || type == DirectionDynamics || type == DirectionMetronome});
    }
    return found;
}

// The row of part `p` in a generated measure, in scene units; empty when the part has no room.
inline QRectF partRow(const Score &score, const Measure &measure, int p)
{
    const MePart *mePart = measure.meParts.value(p);
    if (!mePart || mePart->partWidth <= 0.0)
        return {};
    const Flow flow = score.page->flow();
    const QRectF &frame = measure.measureRect;
    const double ppm = score.page->pixelPerMillimeter;
    // The part's origin counts from the first part's edge, towards the part's smaller coordinate.
    const QRectF row = flow.rect(flow.start(frame), flow.firstPartEdge(frame) + mePart->partOrigin,
                                 flow.along(frame.size()), mePart->partWidth);
    return QRectF(row.topLeft() * ppm, row.size() * ppm);
}

// Overlaps deeper than `slack` scene units on both axes count; glyph boxes carry some air.
inline bool overlaps(const QRectF &a, const QRectF &b, double slack)
{
    const QRectF common = a.intersected(b);
    return common.width() > slack && common.height() > slack;
}

// One line per overlap found, naming its kind, measure and parts.
inline QStringList findOverlaps(const Score &score)
{
    const auto kindName = [](int kind) {
        return QLatin1String(kind == RhythmLine ? "rhythm line"
                             : kind == ItemOctaveInstruction ? "octave mark"
                             : kind == ItemDirection ? "direction"
                             : kind == ItemNote ? "note" : "lyric");
    };
    const double slack = 0.5 * score.page->pixelPerMillimeter;
    const QList<Placed> symbols = placedSymbols(score);
    QStringList found;
    for (const Placed &symbol : symbols) {
        if (symbol.measure < 0 || symbol.measure >= score.measures.size())
            continue;
        const Measure *measure = score.measures[symbol.measure];
        if (!score.measuresGen.contains(measure))
            continue;
        for (int p = 0; p < measure->meParts.size(); ++p) {
            // A line is thinner than the slack: any crossing counts.
            if (p != symbol.part && overlaps(symbol.box, partRow(score, *measure, p), symbol.kind == RhythmLine ? 0.0 : slack))
                found.append(QStringLiteral("%1 of part %2 over part %3 in measure %4")
                                 .arg(kindName(symbol.kind))
                                 .arg(symbol.part)
                                 .arg(p)
                                 .arg(symbol.measure + 1));
        }
    }
    // Direction texts over a note glyph of their own part, in their measure or any other (the
    // notes that open the next measure lie as near to words at a measure's end).
    for (const Placed &text : symbols) {
        if (!text.text)
            continue;
        for (const Placed &note : symbols) {
            if (note.kind == ItemNote && note.part == text.part && overlaps(text.box, note.box, slack))
                found.append(QStringLiteral("direction over a note of part %1 in measure %2%3")
                                 .arg(text.part)
                                 .arg(text.measure + 1)
                                 .arg(note.measure == text.measure ? QString()
                                                                   : QStringLiteral(" (a note of measure %1)").arg(note.measure + 1)));
        }
    }
    for (int i = 0; i < symbols.size(); ++i) {
        if (symbols[i].kind != ItemLyric)
            continue;
        for (const Placed &line : symbols) {
            if (line.kind == RhythmLine && line.part == symbols[i].part && overlaps(symbols[i].box, line.box, 0.0))
                found.append(QStringLiteral("lyric over a rhythm line of its part in measure %1").arg(symbols[i].measure + 1));
        }
        for (int j = i + 1; j < symbols.size(); ++j) {
            if (symbols[j].kind == ItemLyric && overlaps(symbols[i].box, symbols[j].box, slack))
                found.append(QStringLiteral("lyric over lyric %1 in measure %2")
                                 .arg(QLatin1String(symbols[i].line == symbols[j].line ? "along its line"
                                                                                        : "of another line"))
                                 .arg(symbols[i].measure + 1));
        }
    }
    return found;
}

} // namespace collisions

#endif
