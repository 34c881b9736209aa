#ifndef COLLISIONS_H
#define COLLISIONS_H

// Overlaps on a regenerated scene: lyrics, note glyphs, octave marks, rhythm lines and direction
// texts of one part that lie over another part's row of the same measure, lyrics that lie over
// each other or over a rhythm line, direction texts over a note glyph of their own part, and
// hyphens or held lines that join the wrong syllables or cross a lyric.

#include "layout/alignitem.h"
#include "model/direction.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/voice.h"
#include "model/page.h"
#include "model/part.h"
#include "scene/glyphitem.h"
#include "scene/itemref.h"
#include "scene/itemtags.h"
#include "scene/scene.h"
#include "score.h"

#include <QGraphicsItem>
#include <QGraphicsLineItem>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <tuple>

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
        const bool line = !itemTag(item, KeyItemType).isValid() && itemTag(item, KeyPart).isValid();
        const int kind = line ? RhythmLine : itemTag(item, KeyItemType).isValid() ? itemTag(item, KeyItemType).toInt() : -1;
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
        found.append({kind, itemTag(item, KeyMeasure).toInt(), itemTag(item, KeyPart).toInt(),
                      lyric ? lyric->line : 0, box,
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

// The lines drawn between syllables: line items along time that carry no symbol's data,
// pointing forward in time.
inline QList<QLineF> syllableLines(const Score &score)
{
    const Flow flow = score.page->flow();
    QList<QLineF> lines;
    for (const QGraphicsItem *item : score.scene->items()) {
        const auto *line = qgraphicsitem_cast<const QGraphicsLineItem *>(item);
        if (!line || itemTag(item, KeyPart).isValid() || itemTag(item, KeyItemType).isValid())
            continue;
        QLineF l(item->mapToScene(line->line().p1()), item->mapToScene(line->line().p2()));
        if (qAbs(flow.across(l.p1()) - flow.across(l.p2())) > 0.01)
            continue;
        if (flow.along(l.p2()) < flow.along(l.p1()))
            l = QLineF(l.p2(), l.p1());
        lines.append(l);
    }
    return lines;
}

struct SyllableLineCheck
{
    QStringList faults;
    // The pairs of syllables found joined.
    int joined = 0;
};

// Each pair of syllables one after the other on a layout line of a voice slot that a line
// should join (under `held` lines every pair, else a word's syllables) is joined by one line
// from just after the first to just before the second, across the first's box; no other line
// starts after a syllable, and none crosses a lyric besides its two.
inline SyllableLineCheck checkSyllableLines(const Score &score, bool held)
{
    const Flow flow = score.page->flow();
    struct Sung
    {
        const Lyrics *lyric;
        QRectF box;
        int measure;
    };
    QMap<std::tuple<int, int, int>, QList<Sung>> sung;
    QList<QRectF> boxes;
    for (int m = 0; m < score.measures.size(); ++m) {
        for (int p = 0; p < score.numParts; ++p) {
            for (int v = 0; v < MaxVoices; ++v) {
                const Voice *voice = score.measures[m]->voice(p, v);
                for (const Note *note : voice ? voice->notes : QList<Note *>()) {
                    for (const Lyrics *lyric : note->lyrics) {
                        if (lyric->deleted || note->grace || !lyric->item || !lyric->item->isVisible())
                            continue;
                        sung[{p, v, lyric->line}].append({lyric, lyric->item->sceneBoundingRect(), m});
                        boxes.append(lyric->item->sceneBoundingRect());
                    }
                }
            }
        }
    }
    const auto acrossRange = [&flow](const QRectF &box) {
        const double a = flow.across(box.topLeft());
        const double b = flow.across(box.bottomRight());
        return std::pair {std::min(a, b), std::max(a, b)};
    };
    // How far off a box a line may start or end: a text height, or a fifth of a long text.
    const auto reach = [&flow](const QRectF &box) {
        return std::max(flow.across(box.size()), 0.3 * flow.along(box.size()));
    };
    const auto startsAfter = [&](const QLineF &line, const QRectF &box) {
        const auto [low, high] = acrossRange(box);
        const double across = flow.across(line.p1());
        const double along = flow.along(line.p1());
        return across > low && across < high && along > flow.end(box) - 0.5 * reach(box)
            && along < flow.end(box) + reach(box);
    };
    const double slack = 0.5 * score.page->pixelPerMillimeter;
    const QList<QLineF> lines = syllableLines(score);
    SyllableLineCheck check;
    for (const QList<Sung> &line : sung) {
        for (int i = 0; i < line.size(); ++i) {
            const Sung &a = line[i];
            const Sung *b = i + 1 < line.size() ? &line[i + 1] : nullptr;
            const bool wanted = b && (held || a.lyric->syllabic == 1 || a.lyric->syllabic == 2);
            const QString name = a.lyric->text;
            QList<QLineF> after;
            std::copy_if(lines.begin(), lines.end(), std::back_inserter(after),
                         [&](const QLineF &l) { return startsAfter(l, a.box); });
            // Under held lines the last syllable's line runs to the score's end.
            if (!wanted && !after.isEmpty() && !(held && !b))
                check.faults.append(QStringLiteral("a line after %1, which joins nothing").arg(name));
            if (after.size() > 1)
                check.faults.append(QStringLiteral("%1 lines after %2").arg(after.size()).arg(name));
            const bool sameSystem = b && std::none_of(score.measures.begin() + a.measure, score.measures.begin() + b->measure,
                                                      [](const Measure *measure) { return measure->lineBreak; });
            if (wanted && sameSystem && flow.start(b->box) - flow.end(a.box) > reach(a.box)) {
                if (after.isEmpty())
                    check.faults.append(QStringLiteral("no line after %1").arg(name));
                else if (flow.along(after[0].p2()) > flow.start(b->box) + slack
                         || flow.along(after[0].p2()) < flow.start(b->box) - reach(b->box))
                    check.faults.append(QStringLiteral("the line after %1 ends off %2").arg(name, b->lyric->text));
                else
                    ++check.joined;
            }
            for (const QLineF &l : std::as_const(after)) {
                for (const QRectF &box : std::as_const(boxes)) {
                    const auto [low, high] = acrossRange(box);
                    const double across = flow.across(l.p1());
                    const double common = std::min(flow.along(l.p2()), flow.end(box))
                        - std::max(flow.along(l.p1()), flow.start(box));
                    if (box != a.box && !(b && box == b->box) && across > low && across < high && common > slack)
                        check.faults.append(QStringLiteral("the line after %1 crosses a lyric").arg(name));
                }
            }
        }
    }
    return check;
}

// ---- Staff glyphs: notes clear of the signatures at a line's start, and of other staves ----

// A glyph of a note (head, accidental, dot, stem, flag, ledger line, rest) drawn in the scene,
// with the part and staff it belongs to.
struct StaffGlyph
{
    int measure;
    int part;
    int staff;
    QRectF box;
    const QGraphicsItem *item;
};

inline QList<StaffGlyph> noteGlyphs(const Score &score)
{
    QList<StaffGlyph> found;
    for (int m = 0; m < score.measures.size(); ++m) {
        const Measure *measure = score.measures[m];
        if (!score.measuresGen.contains(measure))
            continue;
        for (int p = 0; p < measure->meParts.size(); ++p) {
            for (int v = 0; v < MaxVoices; ++v) {
                const Voice *voice = measure->voice(p, v);
                for (const AlignItem *item : voice ? voice->alignItems : QList<AlignItem *>()) {
                    const QGraphicsItem *glyph = item->item;
                    // A spacer holds room and draws nothing.
                    if (!glyph || glyph->scene() != score.scene || !glyph->isVisible()
                        || item->name.startsWith(QLatin1String("Spacer")))
                        continue;
                    const QRectF box = glyph->sceneBoundingRect();
                    if (!box.isEmpty())
                        found.append({m, p, item->staff, box, glyph});
                }
            }
        }
    }
    return found;
}

// The clefs and key signatures drawn in the scene: font glyphs of no symbol nor note whose
// names are those of a clef, a key or an accidental (a key in another shape is drawn sign by
// sign).
inline QList<QRectF> signatureGlyphs(const Score &score, const QList<StaffGlyph> &notes)
{
    QSet<const QGraphicsItem *> ofNotes;
    for (const StaffGlyph &note : notes)
        ofNotes.insert(note.item);
    QList<QRectF> found;
    for (const QGraphicsItem *item : score.scene->items()) {
        const auto *glyph = qgraphicsitem_cast<const FontGlyphItem *>(item);
        if (!glyph || !glyph->isVisible() || itemTag(item, KeyItemType).isValid() || ofNotes.contains(item))
            continue;
        const QString name = glyph->elementId();
        if (name.startsWith(QLatin1String("Clef")) || name.startsWith(QLatin1String("Key"))
            || name.startsWith(QLatin1String("Sharp")) || name.startsWith(QLatin1String("Flat")))
            found.append(item->sceneBoundingRect());
    }
    return found;
}

// One line per note glyph that lies over a clef or a key signature.
inline QStringList notesOverSignatures(const Score &score)
{
    const double slack = 0.3 * score.page->pixelPerMillimeter;
    const QList<StaffGlyph> notes = noteGlyphs(score);
    const QList<QRectF> signs = signatureGlyphs(score, notes);
    QStringList found;
    for (const StaffGlyph &note : notes) {
        if (std::any_of(signs.begin(), signs.end(), [&](const QRectF &sign) { return overlaps(note.box, sign, slack); }))
            found.append(QStringLiteral("note of part %1 over a clef or key in measure %2").arg(note.part).arg(note.measure + 1));
    }
    return found;
}

// The band between the outer lines of staff `s` of staff-notation part `p` in a generated
// measure, in scene units; empty when the part draws no staff there.
inline QRectF staffBand(const Score &score, const Measure &measure, int p, int s)
{
    const Part *part = score.parts.value(p);
    if (!part || part->notationstyle != StaffNotation || !part->partOutput || s >= part->nStaves
        || !measure.meParts.value(p) || measure.meParts[p]->restOnlyLine)
        return {};
    const Flow flow = score.page->flow();
    const double centre = measure.staffCenter(s, p);
    const double a = centre + score.getStaffLineLocation(p, -4);
    const double b = centre + score.getStaffLineLocation(p, 4);
    const QRectF band = flow.rect(flow.start(measure.measureRect), std::min(a, b), flow.along(measure.measureRect.size()),
                                  std::abs(b - a));
    const double ppm = score.page->pixelPerMillimeter;
    return QRectF(band.topLeft() * ppm, band.size() * ppm);
}

// One line per note glyph (head, ledger line, stem, ...) of one staff that reaches between the
// lines of another staff, of its part or another, in its measure.
inline QStringList notesIntoOtherStaves(const Score &score)
{
    const double slack = 0.3 * score.page->pixelPerMillimeter;
    QStringList found;
    for (const StaffGlyph &note : noteGlyphs(score)) {
        const Measure &measure = *score.measures[note.measure];
        for (int p = 0; p < measure.meParts.size(); ++p) {
            for (int s = 0; s < MaxStaves; ++s) {
                if ((p == note.part && s == note.staff) || !overlaps(note.box, staffBand(score, measure, p, s), slack))
                    continue;
                found.append(QStringLiteral("note of part %1 staff %2 into part %3 staff %4 in measure %5")
                                 .arg(note.part).arg(note.staff + 1).arg(p).arg(s + 1).arg(note.measure + 1));
            }
        }
    }
    return found;
}

} // namespace collisions

#endif
