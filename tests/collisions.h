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
#include "scene/mytextitem.h"
#include "scene/scene.h"
#include "score.h"

#include <QGraphicsItem>
#include <QGraphicsLineItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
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
    // The grip of a crescendo or diminuendo wedge's first piece, which covers the piece.
    bool wedge = false;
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
                      type == DirectionWords || type == DirectionDynamics || type == DirectionMetronome,
                      type == DirectionWedgeCrescendo || type == DirectionWedgeDiminuendo});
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
    const QRectF row = measure.drawn(flow.rect(flow.start(frame), flow.firstPartEdge(frame) + mePart->partOrigin,
                                               flow.along(frame.size()), mePart->partWidth));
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

// The sung syllables of each lyric line of a voice slot (part, voice, line), in time order,
// with their boxes and measures; grace notes and deleted or hidden lyrics left out, and empty
// syllables, which print nothing, unless `withEmpty`.
struct SungSyllable
{
    const Lyrics *lyric;
    QRectF box;
    int measure;
};

inline QMap<std::tuple<int, int, int>, QList<SungSyllable>> sungSyllables(const Score &score, bool withEmpty = false)
{
    QMap<std::tuple<int, int, int>, QList<SungSyllable>> sung;
    for (int m = 0; m < score.measures.size(); ++m) {
        for (int p = 0; p < score.numParts; ++p) {
            for (int v = 0; v < MaxVoices; ++v) {
                const Voice *voice = score.measures[m]->voice(p, v);
                for (const Note *note : voice ? voice->notes : QList<Note *>()) {
                    for (const Lyrics *lyric : note->lyrics) {
                        if (lyric->deleted || note->grace || !lyric->item || !lyric->item->isVisible()
                            || (!withEmpty && lyric->text.trimmed().isEmpty()))
                            continue;
                        sung[{p, v, lyric->line}].append({lyric, lyric->item->sceneBoundingRect(), m});
                    }
                }
            }
        }
    }
    return sung;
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
    const auto sung = sungSyllables(score, true);
    QList<QRectF> boxes;
    for (const QList<SungSyllable> &line : sung) {
        for (const SungSyllable &syllable : line)
            boxes.append(syllable.box);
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
    // A held line starts just after its syllable; a word's hyphens stand anywhere in the room
    // before the next syllable of the system, spread over a long room.
    const auto startsAfter = [&](const QLineF &line, const QRectF &box, const QRectF *next) {
        const auto [low, high] = acrossRange(box);
        const double across = flow.across(line.p1());
        const double along = flow.along(line.p1());
        const double last = next ? std::max(flow.start(*next), flow.end(box) + reach(box)) : flow.end(box) + reach(box);
        return across > low && across < high && along > flow.end(box) - 0.5 * reach(box) && along < last;
    };
    const double slack = 0.5 * score.page->pixelPerMillimeter;
    const QList<QLineF> lines = syllableLines(score);
    SyllableLineCheck check;
    for (const QList<SungSyllable> &line : sung) {
        for (int i = 0; i < line.size(); ++i) {
            const SungSyllable &a = line[i];
            const SungSyllable *b = i + 1 < line.size() ? &line[i + 1] : nullptr;
            const bool wanted = b && (held || a.lyric->syllabic == 1 || a.lyric->syllabic == 2);
            const QString name = a.lyric->text;
            const bool sameSystem = b && std::none_of(score.measures.begin() + a.measure, score.measures.begin() + b->measure,
                                                      [](const Measure *measure) { return measure->lineBreak; });
            const QRectF *next = !held && sameSystem ? &b->box : nullptr;
            QList<QLineF> after;
            std::copy_if(lines.begin(), lines.end(), std::back_inserter(after),
                         [&](const QLineF &l) { return startsAfter(l, a.box, next); });
            // Under held lines the last syllable's line runs to the score's end.
            if (!wanted && !after.isEmpty() && !(held && !b))
                check.faults.append(QStringLiteral("a line after %1, which joins nothing").arg(name));
            if (held && after.size() > 1)
                check.faults.append(QStringLiteral("%1 lines after %2").arg(after.size()).arg(name));
            if (wanted && sameSystem && flow.start(b->box) - flow.end(a.box) > reach(a.box)) {
                const auto endsOff = [&](const QLineF &l) {
                    return flow.along(l.p2()) > flow.start(b->box) + slack
                        || (held && flow.along(l.p2()) < flow.start(b->box) - reach(b->box));
                };
                if (after.isEmpty())
                    check.faults.append(QStringLiteral("no line after %1").arg(name));
                else if (std::any_of(after.cbegin(), after.cend(), endsOff))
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

// ---------------------------------------------------------------------------------------------
// One part's marks and words against its own drawing: a word, dynamic or tempo mark over a
// note, stem, beam, rhythm line or lyric of its own part; two syllables of one word without a
// hyphen between them; syllables of one line over each other.
// ---------------------------------------------------------------------------------------------

// What a part draws besides its note glyphs: stems and beams of staff notation (lines across
// time and filled polygons that carry no symbol's data, by the part row they stand in) and the
// rhythm lines of the other notations, as kind RhythmLine.
inline QList<Placed> stemsAndBeams(const Score &score)
{
    const Flow flow = score.page->flow();
    struct Row
    {
        QRectF box;
        int measure;
        int part;
    };
    QList<Row> rows;
    for (const Measure *measure : score.measuresGen) {
        for (int p = 0; p < measure->meParts.size(); ++p) {
            const QRectF row = partRow(score, *measure, p);
            if (!row.isEmpty())
                rows.append({row, int(score.measures.indexOf(const_cast<Measure *>(measure))), p});
        }
    }
    QList<Placed> found;
    for (const QGraphicsItem *item : score.scene->items()) {
        if (!item->isVisible() || itemTag(item, KeyItemType).isValid() || item->zValue() == ZGrid)
            continue;
        const QRectF box = item->sceneBoundingRect();
        if (itemTag(item, KeyPart).isValid()) {
            found.append({RhythmLine, itemTag(item, KeyMeasure).toInt(), itemTag(item, KeyPart).toInt(), 0, box});
            continue;
        }
        const auto *line = qgraphicsitem_cast<const QGraphicsLineItem *>(item);
        const bool stem = line && !item->parentItem() && qAbs(flow.along(item->mapToScene(line->line().p1()))
                                                             - flow.along(item->mapToScene(line->line().p2()))) < 0.01;
        const bool beam = qgraphicsitem_cast<const QGraphicsPolygonItem *>(item) && !item->parentItem();
        if (!stem && !beam)
            continue;
        for (const Row &row : std::as_const(rows)) {
            if (row.box.contains(box.center())) {
                found.append({RhythmLine, row.measure, row.part, 0, box});
                break;
            }
        }
    }
    return found;
}

// One line per word, dynamic or tempo mark lying over a note glyph, a stem, beam or rhythm
// line, or a lyric of its own part, and per wedge over a note glyph of its part; a text's box
// carries air, so a line counts when it reaches past that air, a glyph or a lyric when the two
// boxes share more than the slack.
inline QStringList findMarksOverOwnPart(const Score &score)
{
    const double slack = 0.5 * score.page->pixelPerMillimeter;
    const QList<Placed> symbols = placedSymbols(score);
    QList<Placed> drawn = stemsAndBeams(score);
    for (const Placed &symbol : symbols) {
        if (symbol.kind == ItemNote || symbol.kind == ItemLyric)
            drawn.append(symbol);
    }
    QStringList found;
    // A wedge's lines are thin: a head reaching a fifth of a millimetre into its box touches them.
    const double wedgeSlack = 0.2 * score.page->pixelPerMillimeter;
    for (const Placed &wedge : symbols) {
        if (!wedge.wedge)
            continue;
        const bool hit = std::any_of(symbols.cbegin(), symbols.cend(), [&](const Placed &note) {
            return note.kind == ItemNote && note.part == wedge.part && overlaps(wedge.box, note.box, wedgeSlack);
        });
        if (hit)
            found.append(QStringLiteral("wedge over a note of its part %1 in measure %2").arg(wedge.part).arg(wedge.measure + 1));
    }
    for (const Placed &text : symbols) {
        if (!text.text)
            continue;
        const QRectF inner = text.box.adjusted(slack / 2, slack / 2, -slack / 2, -slack / 2);
        QStringList kinds;
        for (const Placed &other : std::as_const(drawn)) {
            if (other.part != text.part)
                continue;
            const bool hit = other.kind == RhythmLine ? inner.intersects(other.box) : overlaps(text.box, other.box, slack);
            const QString kind = other.kind == RhythmLine ? QStringLiteral("stem, beam or rhythm line")
                : other.kind == ItemNote                  ? QStringLiteral("note")
                                                          : QStringLiteral("lyric");
            if (hit && !kinds.contains(kind))
                kinds.append(kind);
        }
        for (const QString &kind : std::as_const(kinds))
            found.append(QStringLiteral("direction over a %1 of its part %2 in measure %3").arg(kind).arg(text.part).arg(text.measure + 1));
    }
    return found;
}

// Whether no system ends between the measures `from` and `to` of the score's list.
inline bool oneSystem(const Score &score, int from, int to)
{
    return to >= from && std::none_of(score.measures.begin() + from, score.measures.begin() + to,
                                      [](const Measure *measure) { return measure->lineBreak || measure->pageBreak; });
}

// One line per pair of syllables of one word, on one system, between which no hyphen is drawn:
// a line along time between the two, on the first one's band across, at least a sixth of a
// text line long. The words are drawn with hyphens (not under the style's held lines).
inline QStringList findWordsWithoutHyphens(const Score &score)
{
    const Flow flow = score.page->flow();
    const double slack = 0.5 * score.page->pixelPerMillimeter;
    const QList<QLineF> lines = syllableLines(score);
    QStringList found;
    for (const QList<SungSyllable> &line : sungSyllables(score)) {
        for (int i = 0; i + 1 < line.size(); ++i) {
            const SungSyllable &a = line[i];
            const SungSyllable &b = line[i + 1];
            if ((a.lyric->syllabic != 1 && a.lyric->syllabic != 2) || !oneSystem(score, a.measure, b.measure))
                continue;
            const double low = std::min(flow.across(a.box.topLeft()), flow.across(a.box.bottomRight()));
            const double high = std::max(flow.across(a.box.topLeft()), flow.across(a.box.bottomRight()));
            const double shortest = flow.across(a.box.size()) / 6;
            const bool hyphen = std::any_of(lines.begin(), lines.end(), [&](const QLineF &l) {
                const double across = flow.across(l.p1());
                return across > low && across < high && flow.along(l.p1()) >= flow.end(a.box) - slack
                    && flow.along(l.p2()) <= flow.start(b.box) + slack && l.length() >= shortest;
            });
            if (!hyphen)
                found.append(QStringLiteral("a hyphenated word without its hyphen in measure %1: %2-%3")
                                 .arg(a.measure + 1)
                                 .arg(a.lyric->text, b.lyric->text));
        }
    }
    return found;
}

// One line per syllable that starts before the one before it on its line ends, on one system:
// the two print over each other or in the wrong order.
inline QStringList findOverprintedSyllables(const Score &score)
{
    const Flow flow = score.page->flow();
    const double slack = 0.5 * score.page->pixelPerMillimeter;
    QStringList found;
    for (const QList<SungSyllable> &line : sungSyllables(score)) {
        for (int i = 0; i + 1 < line.size(); ++i) {
            const SungSyllable &a = line[i];
            const SungSyllable &b = line[i + 1];
            if (oneSystem(score, a.measure, b.measure) && flow.start(b.box) < flow.end(a.box) - slack)
                found.append(QStringLiteral("syllables over each other in measure %1: %2, %3").arg(b.measure + 1).arg(a.lyric->text, b.lyric->text));
        }
    }
    return found;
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
    const QRectF band = measure.drawn(flow.rect(flow.start(measure.measureRect), std::min(a, b),
                                                flow.along(measure.measureRect.size()), std::abs(b - a)));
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

// ---- Page furniture: credits and part names ----------------------------------------------
// Credits over a measure frame, a staff line, another credit or another text of the page, or
// off their paper; part names off the paper, over a staff line or a note, or over another
// part's name. Boxes are in scene units.

// The paper of each page of the score.
inline QList<QRectF> paperRects(const Score &score)
{
    const double k = score.page->pixelPerMillimeter;
    QList<QRectF> papers;
    for (int n = 0; n < score.page->nPages; ++n)
        papers.append(QRectF(score.page->pageOriginOf(n) * k, score.page->pageSize * k));
    return papers;
}

inline bool onPaper(const QList<QRectF> &papers, const QRectF &box, double slack)
{
    return std::any_of(papers.cbegin(), papers.cend(),
                       [&](const QRectF &paper) { return paper.adjusted(-slack, -slack, slack, slack).contains(box); });
}

// The staff lines drawn: thin filled rectangles along a line.
inline QList<QRectF> staffLineBoxes(const Score &score)
{
    const double k = score.page->pixelPerMillimeter;
    QList<QRectF> lines;
    for (const QGraphicsItem *item : score.scene->items()) {
        const auto *rect = qgraphicsitem_cast<const QGraphicsRectItem *>(item);
        if (!rect || !item->isVisible() || rect->brush().style() != Qt::SolidPattern)
            continue;
        const QRectF box = item->sceneBoundingRect();
        if (std::min(box.width(), box.height()) < 0.3 * k && std::max(box.width(), box.height()) > 5 * k)
            lines.append(box);
    }
    return lines;
}

// The lines that frame the music: the edges of the page area's frame, and the stage lines and
// bracket lines drawn under the music.
inline QList<QRectF> frameLineBoxes(const Score &score)
{
    const double k = score.page->pixelPerMillimeter;
    const double thin = 0.2 * k;
    QList<QRectF> lines;
    for (const QGraphicsItem *item : score.scene->items()) {
        if (!item->isVisible() || item->zValue() != ZGrid)
            continue;
        const QRectF box = item->sceneBoundingRect();
        if (const auto *rect = qgraphicsitem_cast<const QGraphicsRectItem *>(item); rect && rect->brush().style() == Qt::NoBrush) {
            lines += {QRectF(box.left(), box.top(), thin, box.height()), QRectF(box.right() - thin, box.top(), thin, box.height()),
                      QRectF(box.left(), box.top(), box.width(), thin), QRectF(box.left(), box.bottom() - thin, box.width(), thin)};
        } else if (qgraphicsitem_cast<const QGraphicsLineItem *>(item) && std::max(box.width(), box.height()) > 5 * k) {
            lines.append(box);
        }
    }
    return lines;
}

inline QList<QRectF> frameBoxes(const Score &score)
{
    const double k = score.page->pixelPerMillimeter;
    QList<QRectF> frames;
    for (const Measure *measure : score.measuresGen) {
        const QRectF frame = measure->drawn(measure->measureRect);
        frames.append(QRectF(frame.topLeft() * k, frame.size() * k));
    }
    return frames;
}

// The texts a part name may be shown as: its name and abbreviation, without the dot that asks
// for vertical writing, and in vertical writing.
inline QSet<QString> partNameTexts(const Score &score)
{
    QSet<QString> names;
    for (const Part *part : score.parts) {
        for (QString name : {part->partName, part->partabbre}) {
            if (name.startsWith(QLatin1Char('.')))
                name.remove(0, 1);
            if (name.trimmed().isEmpty())
                continue;
            names.insert(name);
            names.insert(Score::verticalWritingString(name));
        }
    }
    return names;
}

struct ShownText
{
    QString text;
    QRectF box;
    // A credit's index, -1 for the untagged texts.
    int credit = -1;
};

inline QList<ShownText> shownTexts(const Score &score)
{
    QList<ShownText> texts;
    for (const QGraphicsItem *item : score.scene->items()) {
        const auto *text = dynamic_cast<const MyTextItem *>(item);
        if (!text || !item->isVisible() || text->text.trimmed().isEmpty())
            continue;
        const QVariant kind = itemTag(item, KeyItemType);
        if (kind.isValid() && kind.toInt() != ItemCredit)
            continue;
        texts.append({text->text, item->sceneBoundingRect(), kind.isValid() ? itemTag(item, KeyCredit).toInt() : -1});
    }
    return texts;
}

// One line per credit that lies over the music, another credit or text, or off its paper.
inline QStringList findCreditFaults(const Score &score)
{
    const double slack = 0.5 * score.page->pixelPerMillimeter;
    const QList<ShownText> texts = shownTexts(score);
    const QList<QRectF> frames = frameBoxes(score);
    const QList<QRectF> lines = staffLineBoxes(score);
    const QList<QRectF> papers = paperRects(score);
    QStringList found;
    for (int i = 0; i < texts.size(); ++i) {
        const ShownText &credit = texts[i];
        if (credit.credit < 0)
            continue;
        const QString name = QStringLiteral("credit \"%1\"").arg(credit.text.left(24));
        if (!onPaper(papers, credit.box, 0.0))
            found.append(name + QStringLiteral(" off the paper"));
        for (int m = 0; m < frames.size(); ++m) {
            if (overlaps(credit.box, frames[m], slack))
                found.append(name + QStringLiteral(" over measure %1").arg(m + 1));
        }
        if (std::any_of(lines.cbegin(), lines.cend(), [&](const QRectF &line) { return credit.box.intersects(line); }))
            found.append(name + QStringLiteral(" over a staff line"));
        for (int j = 0; j < texts.size(); ++j) {
            if (j != i && (texts[j].credit < 0 || j > i) && overlaps(credit.box, texts[j].box, slack))
                found.append(name + QStringLiteral(" over %1 \"%2\"")
                                        .arg(QLatin1String(texts[j].credit < 0 ? "text" : "credit"), texts[j].text.left(24)));
        }
    }
    return found;
}

// One line per part name off the paper, over a staff line or a note, over another name or
// another text of the page.
inline QStringList findPartNameFaults(const Score &score)
{
    const double slack = 0.5 * score.page->pixelPerMillimeter;
    const QSet<QString> names = partNameTexts(score);
    QList<ShownText> shown = shownTexts(score);
    QList<ShownText> others;
    std::copy_if(shown.begin(), shown.end(), std::back_inserter(others),
                 [&](const ShownText &t) { return t.credit < 0 && !names.contains(t.text); });
    shown.erase(std::remove_if(shown.begin(), shown.end(),
                               [&](const ShownText &t) { return t.credit >= 0 || !names.contains(t.text); }),
                shown.end());
    const QList<QRectF> lines = staffLineBoxes(score);
    const QList<QRectF> frame = frameLineBoxes(score);
    const QList<QRectF> papers = paperRects(score);
    QList<QRectF> notes;
    for (const Placed &symbol : placedSymbols(score)) {
        if (symbol.kind == ItemNote)
            notes.append(symbol.box);
    }
    QStringList found;
    for (int i = 0; i < shown.size(); ++i) {
        const QString name = QStringLiteral("part name \"%1\"").arg(shown[i].text);
        const QRectF &box = shown[i].box;
        if (!onPaper(papers, box, 0.0))
            found.append(name + QStringLiteral(" off the paper"));
        if (std::any_of(lines.cbegin(), lines.cend(), [&](const QRectF &line) { return box.intersects(line); }))
            found.append(name + QStringLiteral(" over a staff line"));
        if (std::any_of(frame.cbegin(), frame.cend(), [&](const QRectF &line) { return overlaps(box, line, 0.0); }))
            found.append(name + QStringLiteral(" over the frame"));
        if (std::any_of(notes.cbegin(), notes.cend(), [&](const QRectF &note) { return overlaps(box, note, slack); }))
            found.append(name + QStringLiteral(" over a note"));
        for (int j = i + 1; j < shown.size(); ++j) {
            if (overlaps(box, shown[j].box, slack))
                found.append(name + QStringLiteral(" over part name \"%1\"").arg(shown[j].text));
        }
        // Measure and page numbers, the credit line.
        for (const ShownText &other : others) {
            if (overlaps(box, other.box, slack))
                found.append(name + QStringLiteral(" over text \"%1\"").arg(other.text));
        }
    }
    return found;
}

} // namespace collisions

#endif
