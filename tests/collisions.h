#ifndef COLLISIONS_H
#define COLLISIONS_H

// Overlaps on a regenerated scene: lyrics, note glyphs, octave marks, rhythm lines and direction
// texts of one part that lie over another part's row of the same measure, lyrics that lie over
// each other or over a rhythm line, direction texts over a note glyph of their own part, and
// hyphens or held lines that join the wrong syllables or cross a lyric.

#include "model/direction.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/voice.h"
#include "model/page.h"
#include "model/part.h"
#include "scene/itemref.h"
#include "scene/itemtags.h"
#include "scene/mytextitem.h"
#include "scene/scene.h"
#include "score.h"

#include <QGraphicsItem>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QSet>
#include <QMap>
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

inline QList<QRectF> frameBoxes(const Score &score)
{
    const double k = score.page->pixelPerMillimeter;
    QList<QRectF> frames;
    for (const Measure *measure : score.measuresGen)
        frames.append(QRectF(measure->measureRect.topLeft() * k, measure->measureRect.size() * k));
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
