#ifndef COLLISIONS_H
#define COLLISIONS_H

// Overlaps on a regenerated scene: lyrics, note glyphs, octave marks, rhythm lines and direction
// texts of one part that lie over another part's row of the same measure, lyrics that lie over
// each other or over a rhythm line, direction texts over a note glyph of their own part, and
// hyphens or held lines that join the wrong syllables or cross a lyric.

#include "layout/alignitem.h"
#include "layout/linelayout.h"
#include "layout/measurenumber.h"
#include "model/direction.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/voice.h"
#include "model/page.h"
#include "model/part.h"
#include "scene/breakitem.h"
#include "scene/glyphitem.h"
#include "scene/itemref.h"
#include "scene/itemtags.h"
#include "scene/measureitem.h"
#include "scene/movableitem.h"
#include "scene/mytextitem.h"
#include "scene/scene.h"
#include "scene/wedge.h"
#include "score.h"

#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTest>
#include <QtMath>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <cmath>
#include <limits>
#include <initializer_list>
#include <tuple>

namespace collisions {

// The kind of a rhythm line or beam: an item of a part and measure that is no symbol.
constexpr int RhythmLine = -2;

// What is wrong, for a test to select faults by: a fault's text is for people and may be worded
// anew.
enum class Fault {
    // A note, lyric, direction, octave mark or rhythm line of one part over another part's row.
    OverOtherPart,
    // Words, a dynamic or a tempo mark over a note glyph of its part.
    DirectionOverOwnNote,
    LyricOverRhythmLine,
    LyricOverLyricAlongLine,
    LyricOverLyricOfOtherLine,
    // A syllable whose letters reach between the outer lines of a staff of its own part.
    LyricOverStaff,
    // A wedge, or words, a dynamic or a tempo mark, over what its own part draws.
    WedgeOverNote,
    MarkOverLine,
    MarkOverNote,
    MarkOverLyric,
    // Words, a dynamic or a tempo mark over an articulation, ornament or fermata of its part.
    MarkOverNotation,
    // Two syllables of one word with no hyphen between them.
    MissingHyphen,
    // A syllable that starts before the one before it ends.
    OverprintedSyllables,
    NoteOverSignature,
    NoteIntoOtherStaff,
    CreditOffPaper,
    CreditOverMeasure,
    CreditOverStaffLine,
    CreditOverCredit,
    CreditOverText,
    NameOffPaper,
    NameOverStaffLine,
    NameOverNote,
    NameOverName,
    NameOverText,
    NameOverFrame,
    // A line's measure number whose digits touch or cross a line of the page area's frame.
    NumberOverFrame,
    // A line's measure number whose digits touch or cross the bracket or line drawn before the
    // line's first measure.
    NumberOverStageBracket,
    // A clef, key or time signature, or a rehearsal mark, at a line's start that touches or
    // crosses a line of the page area's frame.
    LineStartOverFrame,
    // A word, dynamic or tempo mark whose letters meet a lyric of its own part.
    MarkTouchingLyric,
    // Dashes that extend words running through a note of their part.
    DashesOverNote,
    // Unmoved words at a note that start before it, over the notes or rests before it, where
    // the line's end does not draw them back.
    WordsBeforeNote,
    // A rhythm line of a traditional notation drawn through a note glyph of its voice.
    RhythmLineThroughNote,
    // A header of credits deeper than its share of the page, or on a page without a system.
    HeaderOverShare,
    HeaderWithoutSystem,
    // A file a sweep could not read, so that no check ran on it.
    Unreadable,
    // Any item whose ink reaches past the edge of its paper, or lies on no paper.
    OffPaper,
    // Words, a dynamic, a tempo, rehearsal or navigation mark, a lyric or an octave mark whose
    // ink reaches onto or past a line of its page area's frame.
    TextOutsideFrame,
    // A bar line drawn through words, a dynamic, a tempo or rehearsal mark or an octave mark.
    BarLineThroughMark,
    // Two marks (words, dynamics, tempo or rehearsal marks) over each other, of any parts.
    MarkOverMark,
    // A wedge's line drawn through words, a dynamic or a tempo mark.
    WedgeThroughMark,
    // The same tempo, rehearsal or navigation mark drawn more than once at one time of a line.
    RepeatedMark,
    // A tempo mark whose ink reaches past a bar line of its own measure.
    TempoOffMeasure,
    // A mark read as text crossed by a line bounding its line of measures, or past it.
    StageLineThroughMark,
    // Words, a dynamic or a tempo mark left where the build set it, drawn on the other side of
    // its staff than the one its file names, or its kind takes where the file names none.
    MarkOnOtherSide,
    // A check that examined fewer items than its floor for the pages drawn: it stopped seeing
    // what it checks.
    TooFewExamined,
    // A row deeper on one side than what is drawn in it and its staves' own room need.
    RoomForNothing,
};

// What a check found: one text a fault (the list itself, for people), the kind of each, and how
// many items the check examined, so that a check that stops seeing its items shows.
struct Faults : QStringList
{
    QList<Fault> kinds;
    int examined = 0;

    void add(Fault kind, const QString &text)
    {
        append(text);
        kinds.append(kind);
    }
    bool has(Fault kind) const { return kinds.contains(kind); }
    // The texts of the faults of the kinds wanted.
    QStringList select(std::initializer_list<Fault> wanted) const
    {
        QStringList selected;
        for (int i = 0; i < size(); ++i) {
            if (std::find(wanted.begin(), wanted.end(), kinds[i]) != wanted.end())
                selected.append(at(i));
        }
        return selected;
    }
    Faults &operator+=(const Faults &other)
    {
        append(other);
        kinds += other.kinds;
        examined += other.examined;
        return *this;
    }
};

inline Faults operator+(Faults a, const Faults &b)
{
    return a += b;
}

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
    // A rehearsal mark or navigation sign, which stands over the line's first shown row.
    bool edge = false;
    // The grip of a crescendo or diminuendo wedge's first piece, which covers the piece.
    bool wedge = false;
    // The item drawn, for a check that reads its letters.
    const QGraphicsItem *item = nullptr;
};

// Where the letters of a text item lie: it writes its first line on the bottom edge of its
// box, so they stand lower than the box by the font's descent. Other items by their box.
inline QRectF inkBox(const QGraphicsItem &item)
{
    const auto *text = dynamic_cast<const MyTextItem *>(&item);
    if (!text)
        return item.sceneBoundingRect();
    return item.mapRectToScene(item.boundingRect().translated(0, QFontMetricsF(text->font).descent()));
}

// Where a text item's letters are drawn, in scene units: the tight box of each line, or of
// each character of a column of vertical writing, where the item paints it. Null for a text
// of blanks.
inline QRectF letterBox(const MyTextItem &item)
{
    const QFontMetrics metrics(item.font);
    const QFontMetricsF exact(item.font);
    const int h = metrics.height();
    const QStringList lines = item.text.split(QLatin1Char('\n'));
    QList<double> lengths;
    for (const QString &line : lines)
        lengths.append(item.vertWriting ? double(h) * line.size() : metrics.size(Qt::TextSingleLine, line).width());
    const double longest = *std::max_element(lengths.cbegin(), lengths.cend());
    const auto offset = [&](double length) {
        return item.alignment & Qt::AlignHCenter ? 0.5 * (longest - length)
            : item.alignment & Qt::AlignRight    ? longest - length
                                                 : 0.0;
    };
    const double column = item.vertWriting ? metrics.size(Qt::TextSingleLine, QStringLiteral("\u3042")).width() : 0.0;
    QRectF ink;
    for (int i = 0; i < lines.size(); ++i) {
        if (!item.vertWriting) {
            ink |= exact.tightBoundingRect(lines[i]).translated(offset(lengths[i]), double(h) * (i + 1));
            continue;
        }
        const double x = column * (lines.size() - 1 - i);
        int y = int(offset(lengths[i])) + h;
        for (const QString &group : lines[i].split(QLatin1Char(' '))) {
            for (const QChar c : group) {
                ink |= exact.tightBoundingRect(QString(c)).translated(x, y);
                y = item.halfSizeChars.contains(QString(c)) ? int(y + 0.5 * h) : y + h;
            }
            y = int(y + 0.2 * h);
        }
    }
    return ink.isNull() ? QRectF() : item.mapRectToScene(ink);
}

// Where an item's ink lies: a text by its letters, anything else by its box.
inline QRectF inkOf(const QGraphicsItem &item)
{
    const auto *text = dynamic_cast<const MyTextItem *>(&item);
    return text ? letterBox(*text) : item.sceneBoundingRect();
}

// The part whose row a direction stands in: its own, or for a mark of the whole line (a tempo
// mark, a rehearsal or navigation sign) the line's first row, whichever part the file gave it.
inline int directionRow(const Score &score, int measure, int part, DirectionType type)
{
    const Measure *held = score.measures.value(measure);
    if (!held || !Score::directionStageRef(type))
        return part;
    for (int p = 0; p < score.parts.size(); ++p) {
        const MePart *mePart = held->meParts.value(p);
        if (score.parts[p]->partOutput && mePart && mePart->partWidth > 0.0)
            return p;
    }
    return part;
}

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
        // A direction's text by its letters, which hang below its box.
        const QRectF box = kind == ItemDirection ? inkBox(*item) : item->sceneBoundingRect();
        if (box.isEmpty())
            continue;
        const Lyrics *lyric = kind == ItemLyric ? score.lyricAt(symbolRefOf(item)) : nullptr;
        const Direction *direction = kind == ItemDirection ? score.directionAt(symbolRefOf(item)) : nullptr;
        const DirectionType type = direction ? direction->directionType : DirectionNone;
        const int measure = itemTag(item, KeyMeasure).toInt();
        found.append({kind, measure, direction ? directionRow(score, measure, itemTag(item, KeyPart).toInt(), type)
                                               : itemTag(item, KeyPart).toInt(),
                      lyric ? lyric->line : 0, box,
                      type == DirectionWords || type == DirectionDynamics || type == DirectionMetronome,
                      type == DirectionRehearsal || (type >= DirectionCoda && type <= DirectionDSalFine),
                      type == DirectionWedgeCrescendo || type == DirectionWedgeDiminuendo, item});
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

// One fault per overlap found, naming its kind, measure and parts; the symbols examined.
inline Faults findOverlaps(const Score &score)
{
    const auto kindName = [](int kind) {
        return QLatin1String(kind == RhythmLine ? "rhythm line"
                             : kind == ItemOctaveInstruction ? "octave mark"
                             : kind == ItemDirection ? "direction"
                             : kind == ItemNote ? "note" : "lyric");
    };
    const double slack = 0.5 * score.page->pixelPerMillimeter;
    const QList<Placed> symbols = placedSymbols(score);
    Faults found;
    found.examined = symbols.size();
    for (const Placed &symbol : symbols) {
        if (symbol.measure < 0 || symbol.measure >= score.measures.size())
            continue;
        const Measure *measure = score.measures[symbol.measure];
        if (!score.measuresGen.contains(measure))
            continue;
        for (int p = 0; p < measure->meParts.size(); ++p) {
            // A line is thinner than the slack: any crossing counts.
            if (p != symbol.part && overlaps(symbol.box, partRow(score, *measure, p), symbol.kind == RhythmLine ? 0.0 : slack))
                found.add(Fault::OverOtherPart, QStringLiteral("%1 of part %2 over part %3 in measure %4")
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
                found.add(Fault::DirectionOverOwnNote,
                          QStringLiteral("direction over a note of part %1 in measure %2%3")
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
                found.add(Fault::LyricOverRhythmLine,
                          QStringLiteral("lyric over a rhythm line of its part in measure %1").arg(symbols[i].measure + 1));
        }
        for (int j = i + 1; j < symbols.size(); ++j) {
            const bool alongLine = symbols[i].line == symbols[j].line;
            if (symbols[j].kind == ItemLyric && overlaps(symbols[i].box, symbols[j].box, slack))
                found.add(alongLine ? Fault::LyricOverLyricAlongLine : Fault::LyricOverLyricOfOtherLine,
                          QStringLiteral("lyric over lyric %1 in measure %2")
                              .arg(QLatin1String(alongLine ? "along its line" : "of another line"))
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
        const bool stem = line && !Scene::parentOf(item) && qAbs(flow.along(item->mapToScene(line->line().p1()))
                                                             - flow.along(item->mapToScene(line->line().p2()))) < 0.01;
        const bool beam = qgraphicsitem_cast<const QGraphicsPolygonItem *>(item) && !Scene::parentOf(item);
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
// line, a slur or tie it crosses the letters of, an articulation, ornament or fermata, or a lyric of its own part, and per wedge over a note glyph of its part; a text's box
// carries air, so a line counts when it reaches past that air, a glyph or a lyric when the two
// boxes share more than the slack. The marks and wedges examined.
// The articulations, ornaments, fermatas and technical marks drawn and shown, by their boxes.
inline QList<Placed> notationGlyphs(const Score &score)
{
    QList<Placed> found;
    for (const QGraphicsItem *item : score.scene->items()) {
        if (itemTag(item, KeyItemType).toInt() != ItemNotation || !item->isVisible() || item->opacity() < 1.0)
            continue;
        // Slurs and wavy lines run past the notes; a tremolo crosses its stem.
        const Notation *notation = score.notationAt(symbolRefOf(item));
        const int type = notation ? notation->notationType : NotationUnset;
        if (type == Slur || type == WavyLineStart || type == WavyLineStop || type == Tremolo)
            continue;
        const QRectF box = inkOf(*item);
        if (!box.isEmpty())
            found.append({ItemNotation, itemTag(item, KeyMeasure).toInt(), itemTag(item, KeyPart).toInt(), 0, box});
    }
    return found;
}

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

// The glyphs a note draws that carry none of its data: accidentals, flags, ledger lines, as
// kind ItemNote.
inline QList<Placed> untaggedNoteGlyphs(const Score &score)
{
    QList<Placed> found;
    for (const StaffGlyph &glyph : noteGlyphs(score)) {
        if (!itemTag(glyph.item, KeyItemType).isValid())
            found.append({ItemNote, glyph.measure, glyph.part, 0, glyph.box});
    }
    return found;
}

// A curve a part draws from note to note: a slur, a slur's piece running on through a measure,
// a tie, by the outline it fills in scene units.
struct Curve
{
    int part;
    QPainterPath outline;
};

// The slurs by the part they carry, the pieces and ties that carry none by the part row their
// box's middle stands in. A box is no measure of a curve: it spans the notes a slur bows over.
inline QList<Curve> slursAndTies(const Score &score)
{
    QList<std::pair<QRectF, int>> rows;
    for (const Measure *measure : score.measuresGen) {
        for (int p = 0; p < measure->meParts.size(); ++p) {
            const QRectF row = partRow(score, *measure, p);
            if (!row.isEmpty())
                rows.append({row, p});
        }
    }
    QList<Curve> found;
    for (const QGraphicsItem *item : score.scene->items()) {
        if (!qgraphicsitem_cast<const QGraphicsPathItem *>(item) || Scene::parentOf(item) || !item->isVisible()
            || item->opacity() < 1.0)
            continue;
        const QVariant kind = itemTag(item, KeyItemType);
        const Notation *notation = kind.isValid() && kind.toInt() == ItemNotation ? score.notationAt(symbolRefOf(item)) : nullptr;
        int part = notation && notation->notationType == Slur ? itemTag(item, KeyPart).toInt() : -1;
        for (int i = 0; !kind.isValid() && !itemTag(item, KeyPart).isValid() && part < 0 && i < rows.size(); ++i) {
            if (rows[i].first.contains(item->sceneBoundingRect().center()))
                part = rows[i].second;
        }
        if (part >= 0)
            found.append({part, item->mapToScene(item->shape())});
    }
    return found;
}

inline Faults findMarksOverOwnPart(const Score &score)
{
    const double slack = 0.5 * score.page->pixelPerMillimeter;
    // A curve grazing the letters by less than a tenth of a millimetre passes.
    const double graze = 0.1 * score.page->pixelPerMillimeter;
    const QList<Placed> symbols = placedSymbols(score);
    const QList<Curve> curves = slursAndTies(score);
    QList<Placed> drawn = stemsAndBeams(score) + notationGlyphs(score) + untaggedNoteGlyphs(score);
    for (const Placed &symbol : symbols) {
        if (symbol.kind == ItemNote || symbol.kind == ItemLyric)
            drawn.append(symbol);
    }
    Faults found;
    // A wedge's lines are thin: a head reaching a fifth of a millimetre into its box touches them.
    const double wedgeSlack = 0.2 * score.page->pixelPerMillimeter;
    for (const Placed &wedge : symbols) {
        if (!wedge.wedge)
            continue;
        ++found.examined;
        const bool hit = std::any_of(symbols.cbegin(), symbols.cend(), [&](const Placed &note) {
            return note.kind == ItemNote && note.part == wedge.part && overlaps(wedge.box, note.box, wedgeSlack);
        });
        if (hit)
            found.add(Fault::WedgeOverNote,
                      QStringLiteral("wedge over a note of its part %1 in measure %2").arg(wedge.part).arg(wedge.measure + 1));
    }
    for (const Placed &text : symbols) {
        if (!text.text && !text.edge)
            continue;
        ++found.examined;
        const QRectF inner = text.box.adjusted(slack / 2, slack / 2, -slack / 2, -slack / 2);
        QList<Fault> kinds;
        for (const Placed &other : std::as_const(drawn)) {
            if (other.part != text.part)
                continue;
            // A line, or a tenuto's or staccato's thin glyph, counts where it reaches past the air.
            const bool thin = other.kind == RhythmLine || other.kind == ItemNotation;
            const bool hit = thin ? inner.intersects(other.box) : overlaps(text.box, other.box, slack);
            const Fault kind = other.kind == RhythmLine ? Fault::MarkOverLine
                : other.kind == ItemNote                ? Fault::MarkOverNote
                : other.kind == ItemNotation            ? Fault::MarkOverNotation
                                                        : Fault::MarkOverLyric;
            if (hit && !kinds.contains(kind))
                kinds.append(kind);
        }
        // A curve by the letters it crosses; a glyph's box carries air, as for a line.
        const auto *words = dynamic_cast<const MyTextItem *>(text.item);
        const QRectF letters = words ? letterBox(*words).adjusted(graze, graze, -graze, -graze) : inner;
        const bool crossed = std::any_of(curves.cbegin(), curves.cend(), [&](const Curve &curve) {
            return curve.part == text.part && curve.outline.intersects(letters);
        });
        if (crossed && !kinds.contains(Fault::MarkOverLine))
            kinds.append(Fault::MarkOverLine);
        for (const Fault kind : std::as_const(kinds)) {
            const char *what = kind == Fault::MarkOverLine ? "a stem, beam, slur, tie or rhythm line"
                : kind == Fault::MarkOverNote              ? "a note"
                : kind == Fault::MarkOverNotation          ? "an articulation, ornament or fermata"
                                                           : "a lyric";
            found.add(kind, QStringLiteral("direction over %1 of its part %2 in measure %3")
                                .arg(QLatin1String(what)).arg(text.part).arg(text.measure + 1));
        }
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
// text line long. The words are drawn with hyphens (not under the style's held lines). The pairs
// examined.
inline Faults findWordsWithoutHyphens(const Score &score)
{
    const Flow flow = score.page->flow();
    const double slack = 0.5 * score.page->pixelPerMillimeter;
    const QList<QLineF> lines = syllableLines(score);
    Faults found;
    for (const QList<SungSyllable> &line : sungSyllables(score)) {
        for (int i = 0; i + 1 < line.size(); ++i) {
            const SungSyllable &a = line[i];
            const SungSyllable &b = line[i + 1];
            if ((a.lyric->syllabic != 1 && a.lyric->syllabic != 2) || !oneSystem(score, a.measure, b.measure))
                continue;
            ++found.examined;
            const double low = std::min(flow.across(a.box.topLeft()), flow.across(a.box.bottomRight()));
            const double high = std::max(flow.across(a.box.topLeft()), flow.across(a.box.bottomRight()));
            const double shortest = flow.across(a.box.size()) / 6;
            const bool hyphen = std::any_of(lines.begin(), lines.end(), [&](const QLineF &l) {
                const double across = flow.across(l.p1());
                return across > low && across < high && flow.along(l.p1()) >= flow.end(a.box) - slack
                    && flow.along(l.p2()) <= flow.start(b.box) + slack && l.length() >= shortest;
            });
            if (!hyphen)
                found.add(Fault::MissingHyphen, QStringLiteral("a hyphenated word without its hyphen in measure %1: %2-%3")
                                                    .arg(a.measure + 1)
                                                    .arg(a.lyric->text, b.lyric->text));
        }
    }
    return found;
}

// One line per syllable that starts before the one before it on its line ends, on one system:
// the two print over each other or in the wrong order. The pairs on one system examined.
inline Faults findOverprintedSyllables(const Score &score)
{
    const Flow flow = score.page->flow();
    const double slack = 0.5 * score.page->pixelPerMillimeter;
    Faults found;
    for (const QList<SungSyllable> &line : sungSyllables(score)) {
        for (int i = 0; i + 1 < line.size(); ++i) {
            const SungSyllable &a = line[i];
            const SungSyllable &b = line[i + 1];
            if (!oneSystem(score, a.measure, b.measure))
                continue;
            ++found.examined;
            if (flow.start(b.box) < flow.end(a.box) - slack)
                found.add(Fault::OverprintedSyllables, QStringLiteral("syllables over each other in measure %1: %2, %3")
                                                           .arg(b.measure + 1)
                                                           .arg(a.lyric->text, b.lyric->text));
        }
    }
    return found;
}

// ---- Staff glyphs: notes clear of the signatures at a line's start, and of other staves ----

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

// One fault per note glyph that lies over a clef or a key signature; the note glyphs and signs
// examined.
inline Faults notesOverSignatures(const Score &score)
{
    const double slack = 0.3 * score.page->pixelPerMillimeter;
    const QList<StaffGlyph> notes = noteGlyphs(score);
    const QList<QRectF> signs = signatureGlyphs(score, notes);
    Faults found;
    found.examined = notes.size() + signs.size();
    for (const StaffGlyph &note : notes) {
        if (std::any_of(signs.begin(), signs.end(), [&](const QRectF &sign) { return overlaps(note.box, sign, slack); }))
            found.add(Fault::NoteOverSignature,
                      QStringLiteral("note of part %1 over a clef or key in measure %2").arg(note.part).arg(note.measure + 1));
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
// lines of another staff, of its part or another, in its measure. The note glyphs examined.
inline Faults notesIntoOtherStaves(const Score &score)
{
    const double slack = 0.3 * score.page->pixelPerMillimeter;
    Faults found;
    for (const StaffGlyph &note : noteGlyphs(score)) {
        ++found.examined;
        const Measure &measure = *score.measures[note.measure];
        for (int p = 0; p < measure.meParts.size(); ++p) {
            for (int s = 0; s < MaxStaves; ++s) {
                if ((p == note.part && s == note.staff) || !overlaps(note.box, staffBand(score, measure, p, s), slack))
                    continue;
                found.add(Fault::NoteIntoOtherStaff, QStringLiteral("note of part %1 staff %2 into part %3 staff %4 in measure %5")
                                                         .arg(note.part).arg(note.staff + 1).arg(p).arg(s + 1).arg(note.measure + 1));
            }
        }
    }
    return found;
}

// One line per syllable whose letters reach between the outer lines of a staff of its own
// part in its measure, by more than the slack: a syllable stands beside the staff, never on its
// lines. The syllables examined.
inline Faults findLyricsOverStaves(const Score &score)
{
    const double slack = 0.3 * score.page->pixelPerMillimeter;
    Faults found;
    for (const QGraphicsItem *item : score.scene->items()) {
        const auto *syllable = dynamic_cast<const MyTextItem *>(item);
        if (!syllable || !item->isVisible() || !itemTag(item, KeyItemType).isValid() || itemTag(item, KeyItemType).toInt() != ItemLyric)
            continue;
        const int m = itemTag(item, KeyMeasure).toInt();
        const Measure *measure = score.measures.value(m);
        const int p = itemTag(item, KeyPart).toInt();
        const QRectF letters = inkOf(*item);
        if (!measure || !score.measuresGen.contains(measure) || letters.isEmpty())
            continue;
        ++found.examined;
        for (int s = 0; s < MaxStaves; ++s) {
            if (overlaps(letters, staffBand(score, *measure, p, s), slack))
                found.add(Fault::LyricOverStaff, QStringLiteral("syllable \"%1\" of part %2 over staff %3 in measure %4")
                                                     .arg(syllable->text)
                                                     .arg(p).arg(s + 1).arg(m + 1));
        }
    }
    return found;
}

// The syllables the build drew, by the notes of the measures built: the items the check of
// syllables beside their staves owes; none in a score without lyrics.
inline int lyricsDrawn(const Score &score)
{
    int drawn = 0;
    for (const Measure *measure : score.measuresGen) {
        for (int p = 0; p < measure->meParts.size(); ++p) {
            for (int v = 0; v < MaxVoices; ++v) {
                const Voice *voice = measure->voice(p, v);
                for (const Note *note : voice ? voice->notes : QList<Note *>()) {
                    drawn += int(std::count_if(note->lyrics.cbegin(), note->lyrics.cend(), [&](const Lyrics *lyric) {
                        return !lyric->deleted && lyric->item && lyric->item->scene() == score.scene
                            && lyric->item->isVisible() && !lyric->text.trimmed().isEmpty();
                    }));
                }
            }
        }
    }
    return drawn;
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

// Whether `box` lies inside `outer`, its edges within `slack` past the outer ones; a line drawn
// with a hairline pen has a box of no width or height, which counts too.
inline bool within(const QRectF &outer, const QRectF &box, double slack)
{
    return box.left() >= outer.left() - slack && box.right() <= outer.right() + slack && box.top() >= outer.top() - slack
        && box.bottom() <= outer.bottom() + slack;
}

inline bool onPaper(const QList<QRectF> &papers, const QRectF &box, double slack)
{
    return std::any_of(papers.cbegin(), papers.cend(), [&](const QRectF &paper) { return within(paper, box, slack); });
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
    QList<QRectF> lines;
    for (const QGraphicsItem *item : score.scene->items()) {
        if (!item->isVisible() || item->zValue() != ZGrid)
            continue;
        const QRectF box = item->sceneBoundingRect();
        // The frame's lines by their ink: as wide as the pen, about the rectangle's edges.
        if (const auto *rect = qgraphicsitem_cast<const QGraphicsRectItem *>(item); rect && rect->brush().style() == Qt::NoBrush) {
            const QRectF edges = item->mapRectToScene(rect->rect());
            const double half = 0.5 * rect->pen().widthF();
            lines += {QRectF(edges.left() - half, edges.top(), 2 * half, edges.height()),
                      QRectF(edges.right() - half, edges.top(), 2 * half, edges.height()),
                      QRectF(edges.left(), edges.top() - half, edges.width(), 2 * half),
                      QRectF(edges.left(), edges.bottom() - half, edges.width(), 2 * half)};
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

// Whether a shown text is one of the part names `names`, whole or cut short with an ellipsis
// where its column is narrow.
inline bool isPartName(const QSet<QString> &names, const QString &text)
{
    if (names.contains(text))
        return true;
    const QChar ellipsis(0x2026);
    if (!text.endsWith(ellipsis))
        return false;
    const QString kept = text.chopped(1);
    return std::any_of(names.cbegin(), names.cend(), [&](const QString &name) { return name.startsWith(kept); });
}

struct ShownText
{
    QString text;
    QRectF box;
    // A credit's index, -1 for the untagged texts.
    int credit = -1;
    // Where its letters lie.
    QRectF ink;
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
        texts.append({text->text, item->sceneBoundingRect(), kind.isValid() ? itemTag(item, KeyCredit).toInt() : -1,
                      letterBox(*text)});
    }
    return texts;
}

// One fault per credit that lies over the music, another credit or text, or off its paper; the
// credits examined.
inline Faults findCreditFaults(const Score &score)
{
    const double slack = 0.5 * score.page->pixelPerMillimeter;
    const QList<ShownText> texts = shownTexts(score);
    const QList<QRectF> frames = frameBoxes(score);
    const QList<QRectF> lines = staffLineBoxes(score);
    const QList<QRectF> papers = paperRects(score);
    Faults found;
    for (int i = 0; i < texts.size(); ++i) {
        const ShownText &credit = texts[i];
        if (credit.credit < 0)
            continue;
        ++found.examined;
        const QString name = QStringLiteral("credit \"%1\"").arg(credit.text.left(24));
        if (!onPaper(papers, credit.box, 0.0))
            found.add(Fault::CreditOffPaper, name + QStringLiteral(" off the paper"));
        for (int m = 0; m < frames.size(); ++m) {
            if (overlaps(credit.box, frames[m], slack))
                found.add(Fault::CreditOverMeasure, name + QStringLiteral(" over measure %1").arg(m + 1));
        }
        if (std::any_of(lines.cbegin(), lines.cend(), [&](const QRectF &line) { return credit.box.intersects(line); }))
            found.add(Fault::CreditOverStaffLine, name + QStringLiteral(" over a staff line"));
        for (int j = 0; j < texts.size(); ++j) {
            const bool text = texts[j].credit < 0;
            if (j != i && (text || j > i) && overlaps(credit.box, texts[j].box, slack))
                found.add(text ? Fault::CreditOverText : Fault::CreditOverCredit,
                          name + QStringLiteral(" over %1 \"%2\"").arg(QLatin1String(text ? "text" : "credit"), texts[j].text.left(24)));
        }
    }
    return found;
}

// One fault per part name off the paper, over a staff line or a note, over another name or
// another text of the page; the names examined.
inline Faults findPartNameFaults(const Score &score)
{
    const double slack = 0.5 * score.page->pixelPerMillimeter;
    const QSet<QString> names = partNameTexts(score);
    QList<ShownText> shown = shownTexts(score);
    QList<ShownText> others;
    std::copy_if(shown.begin(), shown.end(), std::back_inserter(others),
                 [&](const ShownText &t) { return t.credit < 0 && !isPartName(names, t.text); });
    shown.erase(std::remove_if(shown.begin(), shown.end(),
                               [&](const ShownText &t) { return t.credit >= 0 || !isPartName(names, t.text); }),
                shown.end());
    const QList<QRectF> lines = staffLineBoxes(score);
    const QList<QRectF> frame = frameLineBoxes(score);
    const QList<QRectF> papers = paperRects(score);
    QList<QRectF> notes;
    for (const Placed &symbol : placedSymbols(score)) {
        if (symbol.kind == ItemNote)
            notes.append(symbol.box);
    }
    Faults found;
    found.examined = shown.size();
    for (int i = 0; i < shown.size(); ++i) {
        const QString name = QStringLiteral("part name \"%1\"").arg(shown[i].text);
        const QRectF &box = shown[i].box;
        if (!onPaper(papers, box, 0.0))
            found.add(Fault::NameOffPaper, name + QStringLiteral(" off the paper"));
        if (std::any_of(lines.cbegin(), lines.cend(), [&](const QRectF &line) { return box.intersects(line); }))
            found.add(Fault::NameOverStaffLine, name + QStringLiteral(" over a staff line"));
        // Its letters meeting the ink of a line.
        if (std::any_of(frame.cbegin(), frame.cend(), [&](const QRectF &line) { return overlaps(shown[i].ink, line, 0.0); }))
            found.add(Fault::NameOverFrame, name + QStringLiteral(" over the frame"));
        if (std::any_of(notes.cbegin(), notes.cend(), [&](const QRectF &note) { return overlaps(box, note, slack); }))
            found.add(Fault::NameOverNote, name + QStringLiteral(" over a note"));
        for (int j = i + 1; j < shown.size(); ++j) {
            if (overlaps(box, shown[j].box, slack))
                found.add(Fault::NameOverName, name + QStringLiteral(" over part name \"%1\"").arg(shown[j].text));
        }
        // Measure and page numbers, the credit line.
        for (const ShownText &other : others) {
            if (overlaps(box, other.box, slack))
                found.add(Fault::NameOverText, name + QStringLiteral(" over text \"%1\"").arg(other.text));
        }
    }
    return found;
}

// ---- Measure numbers against the page area's frame ------------------------------------------

// The measure numbers shown: texts of bold italic digits that carry no tag.
inline QList<const MyTextItem *> measureNumberItems(const Score &score)
{
    QList<const MyTextItem *> numbers;
    for (const QGraphicsItem *item : score.scene->items()) {
        const auto *text = dynamic_cast<const MyTextItem *>(item);
        if (!text || !item->isVisible() || itemTag(item, KeyItemType).isValid() || !text->font.italic()
            || !text->font.bold())
            continue;
        bool number = false;
        text->text.toInt(&number);
        if (number)
            numbers.append(text);
    }
    return numbers;
}

// The four lines of each page area's frame as drawn, each as wide as its pen and a tenth of a
// millimetre more to each side, within which a number counts as touching it.
inline QList<QRectF> pageFrameLines(const Score &score)
{
    const double near = 0.1 * score.page->pixelPerMillimeter;
    QList<QRectF> lines;
    for (const QGraphicsItem *item : score.scene->items()) {
        const auto *frame = qgraphicsitem_cast<const QGraphicsRectItem *>(item);
        if (!frame || !item->isVisible() || item->zValue() != ZGrid || frame->brush().style() != Qt::NoBrush)
            continue;
        const QRectF edges = item->mapRectToScene(frame->rect());
        const double half = 0.5 * frame->pen().widthF() + near;
        lines += {QRectF(edges.left() - half, edges.top(), 2 * half, edges.height()),
                  QRectF(edges.right() - half, edges.top(), 2 * half, edges.height()),
                  QRectF(edges.left(), edges.top() - half, edges.width(), 2 * half),
                  QRectF(edges.left(), edges.bottom() - half, edges.width(), 2 * half)};
    }
    return lines;
}

// One line per measure number that touches or crosses a line of a page area's frame; the
// numbers examined. Digits stand on the baseline at the box's far edge and hang no lower, so
// the box is where they are drawn.
inline Faults findMeasureNumbersOverFrame(const Score &score)
{
    const QList<QRectF> lines = pageFrameLines(score);
    const QList<const MyTextItem *> numbers = measureNumberItems(score);
    Faults found;
    found.examined = int(numbers.size());
    for (const MyTextItem *number : numbers) {
        const QRectF box = number->sceneBoundingRect();
        if (std::any_of(lines.cbegin(), lines.cend(), [&](const QRectF &line) { return box.intersects(line); }))
            found.add(Fault::NumberOverFrame, QStringLiteral("measure number %1 over the frame").arg(number->text));
    }
    return found;
}

// A time signature: a group of no symbol whose pieces are all glyphs of digits or of a
// signature's sign.
inline bool isTimeSignature(const QGraphicsItem &item)
{
    const QList<QGraphicsItem *> pieces = item.childItems();
    return qgraphicsitem_cast<const QGraphicsItemGroup *>(&item) && !itemTag(&item, KeyItemType).isValid()
        && !pieces.isEmpty() && std::all_of(pieces.cbegin(), pieces.cend(), [](const QGraphicsItem *piece) {
               const auto *glyph = qgraphicsitem_cast<const FontGlyphItem *>(piece);
               return glyph && (glyph->elementId().front().isDigit() || glyph->elementId().startsWith(QLatin1String("Time")));
           });
}

// The rehearsal marks of the measures that begin a line: each mark's grip, and the group
// drawn where the grip stands.
inline QList<std::pair<QGraphicsItem *, QGraphicsItem *>> lineStartRehearsalMarks(const Score &score)
{
    QList<std::pair<QGraphicsItem *, QGraphicsItem *>> marks;
    for (int j = 0; j < score.measuresGen.size(); ++j) {
        const Measure *measure = score.measuresGen[j];
        if (j > 0 && !score.measuresGen[j - 1]->lineBreak)
            continue;
        for (int p = 0; p < measure->meParts.size(); ++p) {
            for (int v = 0; v < MaxVoices; ++v) {
                const Voice *slot = measure->voice(p, v);
                for (const Direction *direction : slot ? slot->directions : QList<Direction *>()) {
                    QGraphicsItem *grip = direction->item;
                    if (direction->directionType != DirectionRehearsal || !grip || grip->scene() != score.scene)
                        continue;
                    for (QGraphicsItem *item : score.scene->items(grip->sceneBoundingRect())) {
                        if (item != grip && !Scene::parentOf(item) && qgraphicsitem_cast<QGraphicsItemGroup *>(item)
                            && item->pos() == grip->pos())
                            marks.append(std::pair(grip, item));
                    }
                }
            }
        }
    }
    return marks;
}

// One line per clef, key or time signature, or rehearsal mark of a line's start, that touches
// or crosses a line of a page area's frame; the glyphs examined. Clefs and keys are drawn at
// every line's start, time signatures where they are given.
inline Faults findLineStartGlyphsOverFrame(const Score &score)
{
    const QList<QRectF> lines = pageFrameLines(score);
    QList<std::pair<QString, QRectF>> glyphs;
    for (const QRectF &sign : signatureGlyphs(score, noteGlyphs(score)))
        glyphs.append({QStringLiteral("clef or key"), sign});
    for (const QGraphicsItem *item : score.scene->items()) {
        if (item->isVisible() && isTimeSignature(*item))
            glyphs.append({QStringLiteral("time signature"), item->sceneBoundingRect()});
    }
    for (const auto &[grip, mark] : lineStartRehearsalMarks(score)) {
        if (mark->isVisible())
            glyphs.append({QStringLiteral("rehearsal mark"), mark->sceneBoundingRect()});
    }
    Faults found;
    found.examined = int(glyphs.size());
    for (const auto &glyph : std::as_const(glyphs)) {
        const QRectF &box = glyph.second;
        if (std::any_of(lines.cbegin(), lines.cend(), [&box](const QRectF &line) { return box.intersects(line); }))
            found.add(Fault::LineStartOverFrame, glyph.first + QStringLiteral(" over the frame"));
    }
    return found;
}

// ---- The header: within its share of the page, beside a system ---------------------------

// The share of the printable page a header of credits may take across: two fifths.
constexpr double headerShare = 0.4;

// One line when the header of the credits, as drawn, is deeper across than its share of the
// printable page: from the printable page's edge on the first part's side to the far edge of
// the letters of the credits whose middle stands in that half of the page; and one when the
// header's page holds no system.
inline Faults findHeaderFaults(const Score &score)
{
    const Page &page = *score.page;
    const Flow flow = page.flow();
    const double k = page.pixelPerMillimeter;
    const double printable = flow.across(page.pageSize)
        - flow.across(QSizeF(page.marginLeft + page.marginRight, page.marginTop + page.marginBottom));
    const QRectF paper(page.pageOriginOf(page.headerPageIndex) * k, page.pageSize * k);
    // Across, measured from the printable page's edge on the first part's side inwards.
    const double edge = flow.horizontal() ? paper.top() + page.marginTop * k : paper.right() - page.marginRight * k;
    const auto depth = [&](double across) { return flow.acrossSign() * (across - edge) / k; };
    double header = 0.0;
    for (const QGraphicsItem *item : score.scene->items()) {
        const auto *text = dynamic_cast<const MyTextItem *>(item);
        const QVariant kind = itemTag(item, KeyItemType);
        if (!text || !item->isVisible() || !kind.isValid() || kind.toInt() != ItemCredit)
            continue;
        const QRectF ink = letterBox(*text);
        if (!ink.isNull() && paper.contains(ink.center()) && depth(flow.across(ink.center())) < printable / 2)
            header = std::max(header, depth(flow.horizontal() ? ink.bottom() : ink.left()));
    }
    Faults found;
    found.examined = 1;
    if (header > headerShare * printable + 0.5)
        found.add(Fault::HeaderOverShare,
                  QStringLiteral("a header taller than its share: %1 of %2 mm").arg(header).arg(printable));
    const QList<QRectF> frames = frameBoxes(score);
    const bool system = std::any_of(frames.cbegin(), frames.cend(), [&](const QRectF &frame) { return paper.contains(frame.center()); });
    if (!frames.isEmpty() && !system)
        found.add(Fault::HeaderWithoutSystem, QStringLiteral("a header page that holds no system"));
    return found;
}

// ---- Words at their note ------------------------------------------------------------------
// Words the file sets at a note are read from that note on: drawn back over the notes or rests
// before it, they are read a beat or a bar early.

// One line per unmoved words at a note whose letters start before the note's head by more than
// a note-font size past where the file's offset sets them, unless they end at their line's end,
// which draws words too long for the rest of the line back inside it. The words examined.
inline Faults findWordsBeforeTheirNote(const Score &score)
{
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    // The far end along of each line of measures, as drawn.
    QHash<int, double> lineEnds;
    for (const Measure *measure : score.measuresGen) {
        const QRectF frame = measure->drawn(measure->measureRect);
        double &end = lineEnds[measure->lineNumber];
        end = std::max(end, flow.end(QRectF(frame.topLeft() * k, frame.size() * k)));
    }
    Faults found;
    for (int m = 0; m < score.measures.size(); ++m) {
        const Measure *measure = score.measures[m];
        for (int p = 0; p < score.parts.size(); ++p) {
            const double fs = score.parts[p]->noteFontSize * k;
            for (int v = 0; v < MaxVoices; ++v) {
                const Voice *voice = measure->voice(p, v);
                for (const Direction *words : voice ? voice->directions : QList<Direction *>()) {
                    const Note *note = words->refNoteNo >= 0 ? voice->notes.value(words->refNoteNo) : nullptr;
                    const QGraphicsItem *item = words->item;
                    if (words->directionType != DirectionWords || words->edited || !note || !item
                        || item->scene() != score.scene || !item->isVisible()
                        || !measure->alignItemExists(p, v, note->topNoteItem))
                        continue;
                    const QGraphicsItem *head = measure->getItem(p, v, note->topNoteItem);
                    const QRectF ink = inkOf(*item);
                    if (!head || head->scene() != score.scene || ink.isNull())
                        continue;
                    ++found.examined;
                    const double allowed = (1.0 + std::max(0.0, -words->offsetFontRatioX)) * fs;
                    const double early = flow.start(head->sceneBoundingRect()) - flow.start(ink);
                    const bool atLineEnd = flow.end(ink) >= lineEnds.value(measure->lineNumber) - 2.0 * k;
                    if (early > allowed && !atLineEnd)
                        found.add(Fault::WordsBeforeNote,
                                  QStringLiteral("words \"%1\" of part %2 in measure %3 start %4 mm before their note")
                                      .arg(words->text.left(24)).arg(p).arg(m + 1).arg(early / k, 0, 'f', 1));
                }
            }
        }
    }
    return found;
}

// ---- Marks against lyrics, and words that run on in dashes ------------------------------------
// A word, dynamic or tempo mark that touches a lyric of its own part, however shallow the
// contact; words whose dashes extension starts on or runs through a note glyph of their part.
// Boxes are in scene units.

// One line per word, dynamic or tempo mark whose letters or glyphs meet the letters of a lyric
// of its own part.
inline Faults findMarksTouchingLyrics(const Score &score)
{
    QList<std::pair<int, QRectF>> lyrics;
    QList<std::tuple<int, int, QRectF>> marks;
    for (const QGraphicsItem *item : score.scene->items()) {
        const QVariant kind = itemTag(item, KeyItemType);
        if (!kind.isValid() || !item->isVisible())
            continue;
        const int part = itemTag(item, KeyPart).toInt();
        if (kind.toInt() == ItemLyric) {
            lyrics.append({part, inkBox(*item)});
            continue;
        }
        const Direction *direction = kind.toInt() == ItemDirection ? score.directionAt(symbolRefOf(item)) : nullptr;
        const DirectionType type = direction ? direction->directionType : DirectionNone;
        if (type != DirectionWords && type != DirectionDynamics && type != DirectionMetronome)
            continue;
        // A tempo mark's grip covers the glyphs grouped under it.
        marks.append({part, itemTag(item, KeyMeasure).toInt(), inkBox(*item)});
    }
    Faults found;
    found.examined = int(marks.size() + lyrics.size());
    for (const auto &[part, measure, box] : std::as_const(marks)) {
        for (const auto &[lyricPart, lyric] : std::as_const(lyrics)) {
            if (lyricPart == part && overlaps(box, lyric, 0.0))
                found.add(Fault::MarkTouchingLyric,
                          QStringLiteral("mark touching a lyric of part %1 in measure %2").arg(part).arg(measure + 1));
        }
    }
    return found;
}

// One line per dashed line (the dashes that extend words, or a dashed bracket) that runs
// through a note glyph: a glyph's box carries a quarter millimetre of air, inside which the
// line may pass.
inline Faults findDashesOverNotes(const Score &score)
{
    const double air = 0.25 * score.page->pixelPerMillimeter;
    QList<QRectF> dashes;
    for (const QGraphicsItem *item : score.scene->items()) {
        const auto *line = qgraphicsitem_cast<const QGraphicsLineItem *>(item);
        if (line && item->isVisible() && line->pen().style() == Qt::DashLine && line->pen().color().alpha() > 0)
            dashes.append(item->sceneBoundingRect());
    }
    Faults found;
    found.examined = int(dashes.size());
    for (const Placed &note : placedSymbols(score)) {
        const QRectF inner = note.box.adjusted(air, air, -air, -air);
        for (const QRectF &line : std::as_const(dashes)) {
            if (note.kind == ItemNote && !line.intersected(inner).isEmpty())
                found.add(Fault::DashesOverNote, QStringLiteral("dashes over a note of part %1 in measure %2")
                                                     .arg(note.part)
                                                     .arg(note.measure + 1));
        }
    }
    return found;
}

// Where a note-font glyph puts ink, in scene units: its box drawn at 20 dots a millimetre and
// cut to the dots it darkens, measured once per glyph and size. Null for a glyph that draws
// nothing; the box of anything that is not a glyph.
inline QRectF glyphInk(const QGraphicsItem &item, double pixelPerMillimeter)
{
    const auto *glyph = dynamic_cast<const FontGlyphItem *>(&item);
    if (!glyph || !glyph->renderer())
        return item.sceneBoundingRect();
    const QRectF bounds = glyph->boundingRect();
    static QHash<QString, QRectF> measured;
    const QString key = QStringLiteral("%1 %2 %3 %4").arg(glyph->elementId()).arg(quintptr(glyph->renderer())).arg(bounds.width()).arg(bounds.height());
    auto known = measured.constFind(key);
    if (known == measured.cend()) {
        const double dots = 20.0 / pixelPerMillimeter;
        QImage image(qMax(1, qCeil(bounds.width() * dots)), qMax(1, qCeil(bounds.height() * dots)), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.scale(dots, dots);
            painter.translate(-bounds.topLeft());
            glyph->render(&painter);
        }
        int left = image.width(), top = image.height(), right = -1, bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(row[x]) > 64) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                    top = qMin(top, y);
                    bottom = qMax(bottom, y);
                }
            }
        }
        const QRectF ink = right < 0 ? QRectF()
                                     : QRectF(bounds.left() + left / dots, bounds.top() + top / dots,
                                              (right - left + 1) / dots, (bottom - top + 1) / dots);
        known = measured.insert(key, ink);
    }
    return known->isNull() ? QRectF() : item.mapRectToScene(*known);
}

// One line per rhythm line of a traditional notation (the Tozan and Kinko lines, level beams)
// drawn through the ink of a note glyph of its own voice: they stand beside the voice's note
// column, a beamed group's past the outermost of its notes. The ink is measured to a twentieth
// of a millimetre: a line that grazes its edge by less than a tenth passes. The lines examined.
inline Faults findRhythmLinesThroughNotes(const Score &score)
{
    const double k = score.page->pixelPerMillimeter;
    const double graze = 0.1 * k;
    // A line by its stroke: the slash of a Tozan eighth or grace run crosses its box slantwise.
    struct Stroke
    {
        int part;
        int voice;
        QPainterPath path;
    };
    QList<Stroke> lines;
    struct Ink
    {
        int part;
        int voice;
        int measure;
        QRectF box;
    };
    QList<Ink> notes;
    for (const QGraphicsItem *item : score.scene->items()) {
        if (!item->isVisible())
            continue;
        const QVariant kind = itemTag(item, KeyItemType);
        const int part = itemTag(item, KeyPart).toInt();
        const int voice = itemTag(item, KeyVoice).toInt();
        if (!kind.isValid() && itemTag(item, KeyPart).isValid()) {
            lines.append({part, voice, item->mapToScene(item->shape())});
        } else if (kind.isValid() && kind.toInt() == ItemNote) {
            const QRectF ink = glyphInk(*item, k);
            if (!ink.isEmpty())
                notes.append({part, voice, itemTag(item, KeyMeasure).toInt(), ink.adjusted(graze, graze, -graze, -graze)});
        }
    }
    Faults found;
    found.examined = int(lines.size());
    for (const Stroke &line : std::as_const(lines)) {
        for (const Ink &note : std::as_const(notes)) {
            if (note.part == line.part && note.voice == line.voice && line.path.intersects(note.box))
                found.add(Fault::RhythmLineThroughNote,
                          QStringLiteral("rhythm line through a note of part %1 in measure %2").arg(note.part).arg(note.measure + 1));
        }
    }
    return found;
}

// The rhythm lines the build drew, as each measure keeps them for its parts: the lines the
// check of rhythm lines beside their notes owes; none in staff notation.
inline int rhythmLinesDrawn(const Score &score)
{
    int drawn = 0;
    for (const Measure *measure : score.measuresGen) {
        for (const MePart *mePart : measure->meParts)
            drawn += mePart ? int(mePart->rhythmLines.size()) : 0;
    }
    return drawn;
}

// ---- What a reader sees: every item on its paper, every mark inside its page's frame, clear
// of the bar lines and of other marks, printed once and over its own measure. Boxes are in
// scene units; each check counts every item it looked at, however thin.

// Whether an item puts ink on the printed page: groups draw only through their pieces; grips,
// measure boxes, break markers and the scene's watchers only on the screen; a line or shape
// only with a pen or a brush that shows.
inline bool inks(const QGraphicsItem &item)
{
    if (!item.isVisible() || qgraphicsitem_cast<const QGraphicsItemGroup *>(&item) || dynamic_cast<const QGraphicsObject *>(&item)
        || dynamic_cast<const MovableItem *>(&item) || dynamic_cast<const MeasureItem *>(&item)
        || dynamic_cast<const BreakItem *>(&item))
        return false;
    const auto shows = [](const QColor &colour) { return colour.alpha() > 0; };
    if (const auto *line = qgraphicsitem_cast<const QGraphicsLineItem *>(&item))
        return line->pen().style() != Qt::NoPen && shows(line->pen().color());
    if (const auto *shape = dynamic_cast<const QAbstractGraphicsShapeItem *>(&item))
        return (shape->pen().style() != Qt::NoPen && shows(shape->pen().color()))
            || (shape->brush().style() != Qt::NoBrush && shows(shape->brush().color()));
    return true;
}

// What an item is, for a fault's text: its kind, or the shape it is drawn as.
inline QString itemName(const QGraphicsItem &item)
{
    static const QMap<int, QString> kinds {{ItemNote, "note"}, {ItemLyric, "lyric"}, {ItemDirection, "direction"},
                                           {ItemOctaveInstruction, "octave mark"}, {ItemCredit, "credit"},
                                           {ItemNotation, "notation"}, {ItemDirective, "directive"},
                                           {ItemEnding, "ending"}, {ItemFingering, "fingering"}};
    const QVariant kind = itemTag(&item, KeyItemType);
    QString name = kind.isValid() ? kinds.value(kind.toInt(), QStringLiteral("symbol")) : QString();
    if (name.isEmpty()) {
        if (const auto *text = dynamic_cast<const MyTextItem *>(&item))
            name = QStringLiteral("text \"%1\"").arg(text->text.left(24));
        else if (qgraphicsitem_cast<const QGraphicsLineItem *>(&item))
            name = QStringLiteral("line");
        else if (dynamic_cast<const FontGlyphItem *>(&item))
            name = QStringLiteral("glyph");
        else
            name = QStringLiteral("shape");
    }
    if (itemTag(&item, KeyMeasure).isValid())
        name += QStringLiteral(" of measure %1").arg(itemTag(&item, KeyMeasure).toInt() + 1);
    return name;
}

// How far past its paper's edge an item's box may reach unseen: the air glyph boxes carry.
constexpr double paperAirMm = 0.1;

// One fault per item that puts ink on the page, however thin (a tie, a wedge's line, a bar
// line, a measure number), whose box reaches more than a tenth of a millimetre past the edge
// of the paper it starts on, or that starts on no paper; the items examined.
inline Faults findItemsOffPaper(const Score &score)
{
    const double air = paperAirMm * score.page->pixelPerMillimeter;
    const QList<QRectF> papers = paperRects(score);
    Faults found;
    for (const QGraphicsItem *item : score.scene->items()) {
        if (!inks(*item))
            continue;
        const QRectF box = inkOf(*item);
        if (box.isNull())
            continue;
        ++found.examined;
        if (!onPaper(papers, box, air))
            found.add(Fault::OffPaper, itemName(*item) + QStringLiteral(" off the paper"));
    }
    return found;
}

// The page areas' frames as drawn: unfilled rectangles under the music, by their lines'
// middles.
inline QList<QRectF> pageFrames(const Score &score)
{
    QList<QRectF> frames;
    for (const QGraphicsItem *item : score.scene->items()) {
        const auto *frame = qgraphicsitem_cast<const QGraphicsRectItem *>(item);
        if (frame && item->isVisible() && item->zValue() == ZGrid && frame->brush().style() == Qt::NoBrush)
            frames.append(item->mapRectToScene(frame->rect()));
    }
    return frames;
}

// The marks of the music a reader reads as text, with the item that draws each: words,
// dynamics, tempo, rehearsal and navigation marks (by the group their grip stands on), lyrics
// and octave marks.
struct Mark
{
    const QGraphicsItem *item;
    int kind;
    DirectionType type;
    int measure;
    int part;
    QRectF box;
};

inline bool textMark(DirectionType type)
{
    return type == DirectionDynamics || type == DirectionWords || type == DirectionRehearsal
        || (type >= DirectionCoda && type <= DirectionDSalFine);
}

// What draws the mark a grip stands for: a tempo or rehearsal mark is drawn by the group its
// grip stands on, anything else by its own item.
inline const QGraphicsItem *drawnBy(const Score &score, const QGraphicsItem *grip)
{
    if (!dynamic_cast<const MovableItem *>(grip))
        return grip;
    for (const QGraphicsItem *group : score.scene->items(grip->sceneBoundingRect())) {
        if (group != grip && !Scene::parentOf(group) && qgraphicsitem_cast<const QGraphicsItemGroup *>(group)
            && group->pos() == grip->pos())
            return group;
    }
    return grip;
}

inline QList<Mark> textMarks(const Score &score)
{
    QList<Mark> marks;
    for (const QGraphicsItem *item : score.scene->items()) {
        const QVariant kind = itemTag(item, KeyItemType);
        if (!kind.isValid() || !item->isVisible()
            || (kind.toInt() != ItemDirection && kind.toInt() != ItemLyric && kind.toInt() != ItemOctaveInstruction))
            continue;
        const Direction *direction = kind.toInt() == ItemDirection ? score.directionAt(symbolRefOf(item)) : nullptr;
        const DirectionType type = direction ? direction->directionType : DirectionNone;
        if (kind.toInt() == ItemDirection && !textMark(type))
            continue;
        const QGraphicsItem *drawn = drawnBy(score, item);
        const QRectF box = drawn == item ? inkOf(*item) : drawn->sceneBoundingRect();
        if (!box.isEmpty() && drawn->isVisible())
            marks.append({item, kind.toInt(), type, itemTag(item, KeyMeasure).toInt(), itemTag(item, KeyPart).toInt(), box});
    }
    return marks;
}

inline QString markName(const Mark &mark)
{
    static const QMap<int, QString> types {{DirectionDynamics, "dynamic"}, {DirectionWords, "words"},
                                           {DirectionMetronome, "tempo mark"}, {DirectionRehearsal, "rehearsal mark"}};
    const QString name = mark.kind == ItemLyric ? QStringLiteral("lyric")
        : mark.kind == ItemOctaveInstruction    ? QStringLiteral("octave mark")
                                                : types.value(mark.type, QStringLiteral("navigation mark"));
    return name + QStringLiteral(" of part %1 in measure %2").arg(mark.part).arg(mark.measure + 1);
}

// How far a mark's box may reach onto its frame's line, past the line's middle: none.
constexpr double frameAirMm = 0.0;

// The lines of the wedges drawn: the two lines of each group of two lines alone.
inline QList<QLineF> wedgeLines(const Score &score)
{
    QList<QLineF> lines;
    for (const QGraphicsItem *item : score.scene->items()) {
        const QList<QGraphicsItem *> pieces = item->childItems();
        if (!qgraphicsitem_cast<const QGraphicsItemGroup *>(item) || !item->isVisible() || pieces.size() != 2)
            continue;
        QList<QLineF> two;
        for (const QGraphicsItem *piece : pieces) {
            const auto *line = qgraphicsitem_cast<const QGraphicsLineItem *>(piece);
            if (line && inks(*piece) && line->pen().style() == Qt::SolidLine)
                two.append(QLineF(piece->mapToScene(line->line().p1()), piece->mapToScene(line->line().p2())));
        }
        if (two.size() == 2)
            lines += two;
    }
    return lines;
}

// One fault per mark read as text (words, a dynamic, a tempo, rehearsal or navigation mark, a
// lyric, an octave mark) whose ink is not inside a page area's frame, clear of its lines'
// middles; the marks examined. Part names, credits and page and measure numbers stand outside
// the frame by design, and are checked against their paper.
inline Faults findMarksOutsideFrame(const Score &score)
{
    const double air = frameAirMm * score.page->pixelPerMillimeter;
    const QList<QRectF> frames = pageFrames(score);
    const QList<Mark> marks = textMarks(score);
    Faults found;
    found.examined = int(marks.size());
    for (const Mark &mark : marks) {
        const bool inside = std::any_of(frames.cbegin(), frames.cend(), [&](const QRectF &frame) {
            return within(frame, mark.box, air);
        });
        if (!inside)
            found.add(Fault::TextOutsideFrame, markName(mark) + QStringLiteral(" outside the frame"));
    }
    return found;
}

// The bar lines drawn: lines under the music across time, of any pen that shows, but the
// ticks of the beats, which are drawn with square ends.
inline QList<QRectF> barLines(const Score &score)
{
    const Flow flow = score.page->flow();
    QList<QRectF> lines;
    for (const QGraphicsItem *item : score.scene->items()) {
        const auto *line = qgraphicsitem_cast<const QGraphicsLineItem *>(item);
        if (!line || item->zValue() != ZGrid || !inks(*item) || line->pen().capStyle() == Qt::SquareCap)
            continue;
        const QLineF l(item->mapToScene(line->line().p1()), item->mapToScene(line->line().p2()));
        if (qAbs(flow.along(l.p1()) - flow.along(l.p2())) < 0.01 && l.length() > 0)
            lines.append(item->sceneBoundingRect());
    }
    return lines;
}

// How deep a bar line may stand inside a mark's box, along time and across, unseen: the air
// a glyph's or a text's box carries at its sides.
constexpr double barLineAirMm = 0.25;

// One fault per word, dynamic, tempo or rehearsal mark or octave mark a bar line is drawn
// through: the line's middle stands more than a quarter millimetre inside the mark's ink along
// time and runs more than that across it. The marks and bar lines examined.
inline Faults findBarLinesThroughMarks(const Score &score)
{
    const Flow flow = score.page->flow();
    const double air = barLineAirMm * score.page->pixelPerMillimeter;
    const QList<QRectF> lines = barLines(score);
    QList<Mark> marks = textMarks(score);
    marks.erase(std::remove_if(marks.begin(), marks.end(), [](const Mark &m) { return m.kind == ItemLyric; }), marks.end());
    Faults found;
    found.examined = int(marks.size() + lines.size());
    const auto acrossSpan = [&flow](const QRectF &box) {
        const double a = flow.across(box.topLeft());
        const double b = flow.across(box.bottomRight());
        return std::pair {std::min(a, b), std::max(a, b)};
    };
    for (const Mark &mark : std::as_const(marks)) {
        // A lambda may not take structured bindings in C++17, so the mark's span is a pair.
        const std::pair<double, double> span = acrossSpan(mark.box);
        const double low = span.first;
        const double high = span.second;
        const bool through = std::any_of(lines.cbegin(), lines.cend(), [&](const QRectF &line) {
            const double along = flow.along(line.center());
            const auto [from, to] = acrossSpan(line);
            return along > flow.start(mark.box) + air && along < flow.end(mark.box) - air
                && std::min(high, to) - std::max(low, from) > air;
        });
        if (through)
            found.add(Fault::BarLineThroughMark, QStringLiteral("bar line through the ") + markName(mark));
    }
    return found;
}

// The lines bounding each line of measures, drawn along time across the whole page area from
// its start: a line drawn smaller shrinks with its lines towards that start. The page area ends
// where its frame does, which may reach before the area for the part names.
inline QList<QRectF> stageLines(const Score &score)
{
    const Flow flow = score.page->flow();
    const double areaAlong = flow.along(score.page->pageArea.size()) * score.page->pixelPerMillimeter;
    const double near = 0.5 * score.page->pixelPerMillimeter;
    const QList<QRectF> frames = pageFrames(score);
    QList<QRectF> lines;
    for (const QGraphicsItem *item : score.scene->items()) {
        const auto *line = qgraphicsitem_cast<const QGraphicsLineItem *>(item);
        if (!line || item->zValue() != ZGrid || !inks(*item))
            continue;
        const QLineF l(item->mapToScene(line->line().p1()), item->mapToScene(line->line().p2()));
        const double start = std::min(flow.along(l.p1()), flow.along(l.p2()));
        const double length = qAbs(flow.along(l.p2()) - flow.along(l.p1()));
        const bool fromAreaStart = std::any_of(frames.cbegin(), frames.cend(), [&](const QRectF &frame) {
            return qAbs(flow.end(frame) - areaAlong - start) < near && frame.adjusted(-near, -near, near, near).contains(l.p1());
        });
        if (qAbs(flow.across(l.p1()) - flow.across(l.p2())) < 0.01 && fromAreaStart && length > 0.25 * areaAlong)
            lines.append(item->sceneBoundingRect());
    }
    return lines;
}

// The span across (scene units, smaller coordinate first) between the middles of the two lines
// that bound the line of measures holding `measure` on its page: the nearest drawn on either side
// of the measure's middle over its stretch of time. Unbounded on a side where none is drawn.
inline std::pair<double, double> lineOfMeasuresSpan(const Score &score, const QList<QRectF> &lines, const Measure &measure)
{
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    const QRectF frame = measure.drawn(measure.measureRect);
    const QPointF middle = QRectF(frame.topLeft() * k, frame.size() * k).center();
    std::pair<double, double> span {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    for (const QRectF &line : lines) {
        if (flow.along(middle) < flow.start(line) || flow.along(middle) > flow.end(line))
            continue;
        const double across = flow.across(line.center());
        if (across <= flow.across(middle))
            span.first = std::max(span.first, across);
        else
            span.second = std::min(span.second, across);
    }
    return span;
}

// One fault per mark read as text (words, a dynamic, a tempo, rehearsal or navigation mark, a
// lyric, an octave mark) or hairpin whose ink reaches more than a quarter millimetre past the middle of a
// line bounding its measure's line of measures: a bounding line runs through it, or it stands
// in the next line or past the last. The marks and lines examined.
inline Faults findStageLinesThroughMarks(const Score &score)
{
    const Flow flow = score.page->flow();
    const double air = barLineAirMm * score.page->pixelPerMillimeter;
    const QList<QRectF> lines = stageLines(score);
    const QList<Mark> marks = textMarks(score);
    Faults found;
    found.examined = int(marks.size() + lines.size());
    // A hairpin's strokes drawn on a bounding line read as the line's, or as the next line's:
    // each piece by its two strokes, in the line of measures whose frame holds its middle.
    const QList<QLineF> strokes = wedgeLines(score);
    const QList<QRectF> frames = frameBoxes(score);
    for (int i = 0; i + 1 < strokes.size(); i += 2) {
        const QRectF ink = QRectF(strokes[i].p1(), strokes[i].p2()).normalized() | QRectF(strokes[i + 1].p1(), strokes[i + 1].p2()).normalized();
        const auto at = std::find_if(frames.cbegin(), frames.cend(), [&](const QRectF &frame) {
            return flow.start(frame) <= flow.along(ink.center()) && flow.along(ink.center()) <= flow.end(frame)
                && std::min(flow.across(frame.topLeft()), flow.across(frame.bottomRight())) <= flow.across(ink.center())
                && flow.across(ink.center()) <= std::max(flow.across(frame.topLeft()), flow.across(frame.bottomRight()));
        });
        if (at == frames.cend())
            continue;
        ++found.examined;
        const auto [low, high] = lineOfMeasuresSpan(score, lines, *score.measuresGen[int(at - frames.cbegin())]);
        const double inkLow = std::min(flow.across(ink.topLeft()), flow.across(ink.bottomRight()));
        const double inkHigh = std::max(flow.across(ink.topLeft()), flow.across(ink.bottomRight()));
        if (inkLow < low - air || inkHigh > high + air)
            found.add(Fault::StageLineThroughMark, QStringLiteral("hairpin in generated measure %1 across its line of measures' edge")
                                                       .arg(int(at - frames.cbegin()) + 1));
    }
    for (const Mark &mark : marks) {
        const Measure *measure = score.measures.value(mark.measure);
        if (!measure)
            continue;
        const auto [low, high] = lineOfMeasuresSpan(score, lines, *measure);
        const double markLow = std::min(flow.across(mark.box.topLeft()), flow.across(mark.box.bottomRight()));
        const double markHigh = std::max(flow.across(mark.box.topLeft()), flow.across(mark.box.bottomRight()));
        if (markLow < low - air || markHigh > high + air)
            found.add(Fault::StageLineThroughMark, markName(mark) + QStringLiteral(" across its line of measures' edge"));
    }
    return found;
}

// ---- Measure numbers against the bracket at a line's start ----------------------------------

// A piece of ink drawn before a line's first measure: a line by its stroke and half its pen,
// a glyph by its box (a null stroke).
struct LineStartPiece
{
    QLineF stroke;
    double halfPen = 0.0;
    QRectF box;
};

// The stage bracket of each line of measures, or its line in the stage lines' look, and any
// other line or glyph that is no text drawn there: what stands before the line's first measure
// (starting more than 0.6 mm before it, within 6 mm) and reaches no farther into it than half
// a millimetre, across the line. The bar line at the measure's start is no piece of it.
inline QList<LineStartPiece> lineStartPieces(const Score &score)
{
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    QList<QRectF> starts;
    for (int j = 0; j < score.measuresGen.size(); ++j) {
        const Measure *previous = j > 0 ? score.measuresGen[j - 1] : nullptr;
        if (previous && !previous->lineBreak && !previous->pageBreak)
            continue;
        const QRectF frame = score.measuresGen[j]->drawn(score.measuresGen[j]->measureRect);
        starts.append(QRectF(frame.topLeft() * k, frame.size() * k));
    }
    QList<LineStartPiece> pieces;
    for (const QGraphicsItem *item : score.scene->items()) {
        const auto *line = qgraphicsitem_cast<const QGraphicsLineItem *>(item);
        const bool glyph = dynamic_cast<const FontGlyphItem *>(item) != nullptr;
        if ((!line && !glyph) || Scene::parentOf(item) || !inks(*item) || itemTag(item, KeyItemType).isValid())
            continue;
        const QRectF box = item->sceneBoundingRect();
        const bool before = std::any_of(starts.cbegin(), starts.cend(), [&](const QRectF &frame) {
            const double start = flow.start(frame);
            const double across = flow.across(box.center());
            return flow.start(box) < start - 0.6 * k && flow.start(box) > start - 6.0 * k && flow.end(box) < start + 0.5 * k
                && across >= std::min(flow.across(frame.topLeft()), flow.across(frame.bottomRight())) - k
                && across <= std::max(flow.across(frame.topLeft()), flow.across(frame.bottomRight())) + k;
        });
        if (!before)
            continue;
        if (line)
            pieces.append({QLineF(item->mapToScene(line->line().p1()), item->mapToScene(line->line().p2())),
                           0.5 * line->pen().widthF(), box});
        else
            pieces.append({QLineF(), 0.0, box});
    }
    return pieces;
}

// The distance from a point to a segment.
inline double distanceToSegment(const QPointF &point, const QLineF &segment)
{
    const QPointF d = segment.p2() - segment.p1();
    const double length = QPointF::dotProduct(d, d);
    const double t = length > 0.0 ? std::clamp(QPointF::dotProduct(point - segment.p1(), d) / length, 0.0, 1.0) : 0.0;
    const QPointF nearest = segment.p1() + t * d;
    return std::hypot(point.x() - nearest.x(), point.y() - nearest.y());
}

// How far the ink of `piece` stands from `box`: 0 where they meet.
inline double distanceToPiece(const QRectF &box, const LineStartPiece &piece)
{
    if (piece.stroke.isNull()) {
        const double along = std::max({0.0, piece.box.left() - box.right(), box.left() - piece.box.right()});
        const double across = std::max({0.0, piece.box.top() - box.bottom(), box.top() - piece.box.bottom()});
        return std::hypot(along, across);
    }
    const QList<QLineF> edges {QLineF(box.topLeft(), box.topRight()), QLineF(box.topRight(), box.bottomRight()),
                               QLineF(box.bottomRight(), box.bottomLeft()), QLineF(box.bottomLeft(), box.topLeft())};
    const QLineF &s = piece.stroke;
    if (box.contains(s.p1()) || box.contains(s.p2())
        || std::any_of(edges.cbegin(), edges.cend(), [&](const QLineF &edge) { return edge.intersects(s) == QLineF::BoundedIntersection; }))
        return 0.0;
    double nearest = std::numeric_limits<double>::infinity();
    for (const QLineF &edge : edges) {
        nearest = std::min({nearest, distanceToSegment(s.p1(), edge), distanceToSegment(s.p2(), edge),
                            distanceToSegment(edge.p1(), s)});
    }
    return std::max(0.0, nearest - piece.halfPen);
}

// One line per measure number whose letters come within a tenth of a millimetre of the stage
// bracket, or its line, drawn before a line's first measure; the numbers examined. A number
// kept to its size where the margin lacks room for it moves in along its line: it must still
// keep clear of the bracket.
inline Faults findMeasureNumbersOverStageBracket(const Score &score)
{
    const double near = 0.1 * score.page->pixelPerMillimeter;
    const QList<LineStartPiece> pieces = lineStartPieces(score);
    const QList<const MyTextItem *> numbers = measureNumberItems(score);
    Faults found;
    found.examined = int(numbers.size());
    for (const MyTextItem *number : numbers) {
        const QRectF letters = letterBox(*number);
        if (std::any_of(pieces.cbegin(), pieces.cend(), [&](const LineStartPiece &piece) { return distanceToPiece(letters, piece) < near; }))
            found.add(Fault::NumberOverStageBracket,
                      QStringLiteral("measure number %1 over the bracket at its line's start").arg(number->text));
    }
    return found;
}

// The starts of lines that draw both a measure number and the stage bracket, by the page's
// settings and the lines built: the numbers the check of numbers clear of the bracket owes;
// none for a score of one part, or a page that draws no numbers or no bracket.
inline int bracketedLineNumbers(const Score &score)
{
    if (!MeasureNumbers::linesBracketed(score) || !score.page->displayMeasureNumber)
        return 0;
    int starts = 0;
    for (int j = 0; j < score.measuresGen.size(); ++j)
        starts += LineLayout::beginsLine(score.measuresGen, j) ? 1 : 0;
    return starts;
}

// Whether the segment `line` runs into `box`.
inline bool crosses(const QLineF &line, const QRectF &box)
{
    if (box.isEmpty())
        return false;
    if (box.contains(line.p1()) || box.contains(line.p2()))
        return true;
    const QLineF edges[] = {{box.topLeft(), box.topRight()}, {box.topRight(), box.bottomRight()},
                            {box.bottomRight(), box.bottomLeft()}, {box.bottomLeft(), box.topLeft()}};
    return std::any_of(std::begin(edges), std::end(edges),
                       [&](const QLineF &edge) { return line.intersects(edge, nullptr) == QLineF::BoundedIntersection; });
}

// How deep two marks may overlap, on both axes, unseen: the air their boxes carry.
constexpr double markAirMm = 0.5;

// One fault per two marks (words, dynamics, tempo, rehearsal or navigation marks, a segno's
// or coda's sign too, of any parts and measures) whose ink overlaps by more than half a
// millimetre both ways, and per mark a wedge's line runs into more than a quarter millimetre
// inside its ink; the marks examined.
inline Faults findMarksOverMarks(const Score &score)
{
    const double slack = markAirMm * score.page->pixelPerMillimeter;
    const double air = barLineAirMm * score.page->pixelPerMillimeter;
    QList<Mark> marks = textMarks(score);
    marks.erase(std::remove_if(marks.begin(), marks.end(), [](const Mark &m) { return m.kind != ItemDirection; }), marks.end());
    const QList<QLineF> wedges = wedgeLines(score);
    Faults found;
    found.examined = int(marks.size());
    for (int i = 0; i < marks.size(); ++i) {
        for (int j = i + 1; j < marks.size(); ++j) {
            if (overlaps(marks[i].box, marks[j].box, slack))
                found.add(Fault::MarkOverMark, markName(marks[i]) + QStringLiteral(" over the ") + markName(marks[j]));
        }
        const QRectF inner = marks[i].box.adjusted(air, air, -air, -air);
        if (std::any_of(wedges.cbegin(), wedges.cend(), [&](const QLineF &line) { return crosses(line, inner); }))
            found.add(Fault::WedgeThroughMark, QStringLiteral("wedge through the ") + markName(marks[i]));
    }
    return found;
}

// Marks a line prints once whichever parts the file gives them to: tempo, rehearsal and
// navigation marks.
inline bool lineMark(DirectionType type)
{
    return type == DirectionRehearsal || (type >= DirectionCoda && type <= DirectionDSalFine);
}

// The time in its measure a direction stands at: its note's, or the measure's start or end.
inline int directionTime(const Voice &voice, const Direction &direction)
{
    if (direction.refNoteNo == RefMeasureStart)
        return -1;
    const Note *note = voice.notes.value(direction.refNoteNo);
    return note ? note->time : std::numeric_limits<int>::max();
}

// One fault per tempo, rehearsal or navigation mark drawn again at the time of one drawn
// before it in the same measure, with the same text, by any part or voice; the marks
// examined.
inline Faults findRepeatedMarks(const Score &score)
{
    Faults found;
    for (int m = 0; m < score.measures.size(); ++m) {
        const Measure *measure = score.measures[m];
        if (!score.measuresGen.contains(measure))
            continue;
        QMap<std::tuple<int, QString, int>, int> drawn;
        for (int p = 0; p < measure->meParts.size(); ++p) {
            for (int v = 0; v < MaxVoices; ++v) {
                const Voice *voice = measure->voice(p, v);
                for (const Direction *direction : voice ? voice->directions : QList<Direction *>()) {
                    const QGraphicsItem *item = direction->item;
                    if (!lineMark(direction->directionType) || !item || item->scene() != score.scene || !item->isVisible())
                        continue;
                    ++found.examined;
                    const auto key = std::tuple(int(direction->directionType), direction->text, directionTime(*voice, *direction));
                    // A sign keeps no text of its own: it is named by its kind.
                    const QString name = direction->directionType == DirectionMetronome ? QStringLiteral("tempo mark")
                        : direction->directionType == DirectionRehearsal                 ? QStringLiteral("rehearsal mark")
                                                                                         : QStringLiteral("navigation mark");
                    if (drawn[key]++ == 1)
                        found.add(Fault::RepeatedMark, QStringLiteral("%1 drawn again in measure %2 by part %3")
                                                           .arg(name).arg(m + 1).arg(p));
                }
            }
        }
    }
    return found;
}

// How far a tempo mark's ink may reach past a bar line of its measure unseen: the air its
// glyphs' boxes carry.
constexpr double tempoAirMm = 0.25;

// One fault per tempo mark whose ink reaches more than a quarter millimetre past the bar line
// that opens or closes its own measure (the measure's drawn box along time), where a player
// reads it a measure early or late; the tempo marks examined.
inline Faults findTemposOffMeasure(const Score &score)
{
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    const double air = tempoAirMm * k;
    Faults found;
    for (const Mark &mark : textMarks(score)) {
        const Measure *measure = score.measures.value(mark.measure);
        if (mark.type != DirectionMetronome || !measure || !score.measuresGen.contains(measure))
            continue;
        ++found.examined;
        const QRectF drawn = measure->drawn(measure->measureRect);
        const QRectF frame(drawn.topLeft() * k, drawn.size() * k);
        if (flow.start(mark.box) < flow.start(frame) - air || flow.end(mark.box) > flow.end(frame) + air)
            found.add(Fault::TempoOffMeasure, QStringLiteral("the ") + markName(mark) + QStringLiteral(" past its bar line"));
    }
    return found;
}


// The side of its staff an unmoved word, dynamic, tempo or line mark is to stand on: 1 towards
// the first part's edge (above in horizontal writing, to the right down the page), -1 towards
// the last. The side its file names, else its kind's: words, bracket and dash lines and an
// octave line raising its notes' reading above, dynamics, hairpins and an octave line lowering
// it below, and down the page words at a measure's end (a "D.C." or "Fine" after the last note)
// on the dynamics' side. A tempo mark is a mark of the whole line: it stands over the line's
// first row, above, whichever part the file gives it to and whatever side it names there.
inline int namedSide(const Direction &direction, const Flow &flow)
{
    const DirectionType type = direction.directionType;
    if (type == DirectionMetronome)
        return 1;
    if (direction.side != SideOfKind)
        return direction.side == SideAbove ? 1 : -1;
    if (type == DirectionWords && direction.refNoteNo == RefMeasureEnd)
        return flow.pick(1, -1);
    const bool below = type == DirectionDynamics || type == DirectionWedgeCrescendo || type == DirectionWedgeDiminuendo
        || type == DirectionOctaveShiftUp;
    return below ? -1 : 1;
}

// The generated measure that draws the measure at index `m` of the full list: itself, or the
// first of the run of measures drawn as one that it closes; null before the first drawn.
inline const Measure *drawingMeasure(const Score &score, int m)
{
    for (int i = m; i >= 0; --i) {
        const Measure *measure = score.measures.value(i);
        if (measure && score.measuresGen.contains(measure))
            return measure;
    }
    return nullptr;
}

// Whether a direction starts a line drawn on to its stop: a hairpin, an octave line, a bracket
// or dash line.
inline bool lineStart(DirectionType type)
{
    return type == DirectionWedgeCrescendo || type == DirectionWedgeDiminuendo || type == DirectionOctaveShiftDown
        || type == DirectionOctaveShiftUp || type == DirectionBracketStart;
}

// One drawn piece of a line mark: the direction that starts the line, the measure and part
// whose staff it is set by, and its ink (scene units).
struct LinePiece
{
    const Direction *start;
    int measure;
    int part;
    QRectF ink;
};

// What a drawn piece inks: its inking pieces, or itself; a clear spacer only gives a grip depth.
inline QRectF pieceInk(const QGraphicsItem &piece)
{
    if (piece.childItems().isEmpty())
        return piece.sceneBoundingRect();
    QRectF ink;
    for (const QGraphicsItem *child : piece.childItems()) {
        if (inks(*child))
            ink |= child->sceneBoundingRect();
    }
    return ink;
}

// Every drawn piece of the line marks: the first piece of each line by the grip that stands for
// its start, and each later piece a hairpin runs on to over the next lines.
inline QList<LinePiece> linePieces(const Score &score)
{
    QList<LinePiece> found;
    for (const QGraphicsItem *grip : score.scene->items()) {
        if (itemTag(grip, KeyItemType).toInt() != ItemDirection || !grip->isVisible())
            continue;
        const Direction *start = score.directionAt(symbolRefOf(grip));
        if (!start || !lineStart(start->directionType))
            continue;
        const QGraphicsItem *first = drawnBy(score, grip);
        const int part = itemTag(grip, KeyPart).toInt();
        if (first->isVisible())
            found.append({start, itemTag(grip, KeyMeasure).toInt(), part, pieceInk(*first)});
        const Part *drawing = score.parts.value(part);
        if (!drawing || !drawing->wedge)
            continue;
        const QList<Wedge::DrawnPiece> &pieces = drawing->wedge->drawnPieces;
        const auto own = std::find_if(pieces.cbegin(), pieces.cend(), [first](const Wedge::DrawnPiece &piece) { return piece.item == first; });
        for (auto later = own; own != pieces.cend() && later != pieces.cend(); ++later) {
            if (later != own && later->stopDirection == own->stopDirection && later->item->isVisible() && !later->measures.isEmpty())
                found.append({start, later->measures.first(), part, pieceInk(*later->item)});
        }
    }
    return found;
}

// One fault per word, dynamic, tempo mark or drawn piece of a line mark (a hairpin, an octave,
// bracket or dash line) the user has not moved whose ink's middle across does not stand
// strictly on its named side of the centre of the staff it belongs to, as the measure drawing
// it draws that centre: a mark exactly over the centre stands on neither side. A tempo mark is
// measured against the top staff of the line's first row, where it is drawn; a line's later
// piece against its staff in the first measure of the line it is drawn on. A mark set on its
// side stands clear of its staff's notes, far off the centre; one past the centre reads as the
// other side's, or as the next part's. The marks and pieces examined.
inline Faults findMarksOffTheirSide(const Score &score)
{
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    Faults found;
    const auto check = [&](const Direction &direction, int m, int part, const QRectF &ink, const QString &name) {
        const Measure *measure = drawingMeasure(score, m);
        if (!measure || ink.isNull())
            return;
        ++found.examined;
        const bool tempo = direction.directionType == DirectionMetronome;
        const int row = directionRow(score, int(score.measures.indexOf(const_cast<Measure *>(measure))), part, direction.directionType);
        const double laid = measure->staffCenter(tempo ? 0 : direction.staff, row);
        const double centre = flow.across(measure->drawn(QRectF(flow.point(0.0, laid), QSizeF())).topLeft()) * k;
        const int side = namedSide(direction, flow);
        // Towards the first part's edge is against the across axis.
        if (side * flow.acrossSign() * (centre - flow.across(ink.center())) <= 0.0)
            found.add(Fault::MarkOnOtherSide, QStringLiteral("the %1 on the %2 side of its staff, its side the %3")
                                                  .arg(name, QLatin1String(side > 0 ? "last part's" : "first part's"),
                                                       QLatin1String(side > 0 ? "first part's" : "last part's")));
    };
    for (const Mark &mark : textMarks(score)) {
        const Direction *direction = mark.kind == ItemDirection ? score.directionAt(symbolRefOf(mark.item)) : nullptr;
        if (direction && !direction->edited
            && (mark.type == DirectionWords || mark.type == DirectionDynamics || mark.type == DirectionMetronome))
            check(*direction, mark.measure, mark.part, mark.box, markName(mark));
    }
    static const QMap<int, QString> lines {{DirectionWedgeCrescendo, "crescendo hairpin"}, {DirectionWedgeDiminuendo, "diminuendo hairpin"},
                                           {DirectionOctaveShiftDown, "octave line"}, {DirectionOctaveShiftUp, "octave line"},
                                           {DirectionBracketStart, "bracket line"}};
    for (const LinePiece &piece : linePieces(score)) {
        if (!piece.start->edited)
            check(*piece.start, piece.measure, piece.part, piece.ink,
                  lines.value(piece.start->directionType) + QStringLiteral(" piece of part %1 in measure %2").arg(piece.part).arg(piece.measure + 1));
    }
    return found;
}


// ---- Rows as deep as what they draw ----------------------------------------------------------

// How much empty room a row may keep on a side past its farthest ink, in a part's note-font
// sizes and at least in millimetres: the row fitting keeps half its gap between rows (a fifth
// of a note-font size) past what a staff reaches, and a glyph's or text's box a quarter
// millimetre of air past its ink; more than that is room a reader sees kept for nothing.
constexpr double roomShare = 0.25;
constexpr double roomLeastMm = 1.0;
// The least room, in the part's note-font sizes, a row keeps past its notes for the marks of
// the row beside it that face it: the row fitting sets marks off the next part's notes by a
// share of the gap between rows at the least.
constexpr double markStandOffShare = 0.14;

// A part's band across a line of measures, in scene units, and the first of its measures.
struct LineRow
{
    int part;
    int firstMeasure;
    int lastMeasure;
    QRectF box;
    // Across, the farthest the part's staves reach by their own room: half the part's line
    // width shared among its staves, from the centre of its outermost staff on each side.
    double plainFirst;
    double plainLast;
    // Across, the centres of the outermost staves on the first part's side and on the last's.
    double centreFirst;
    double centreLast;
    // How many times its natural width the page stretched the line to fill the page across: 1
    // for a line drawn at its width or narrower.
    double stretch;
};

// How many times the width the line fitting gave it the line of `measure` is drawn across:
// its rows and their staves' centres stretched alike where a fitted page spreads its lines to
// fill the page, never less than 1.
inline double pageStretch(const Score &score, const Measure &measure)
{
    const double natural = score.lineSizes.value(measure.lineNumber);
    const double drawn = std::abs(score.page->flow().across(measure.measureRect.size()));
    return natural > 0.0 ? std::max(1.0, drawn / natural) : 1.0;
}

// Of two across coordinates, the one farther out towards `sign` (+1 the larger).
inline double farther(double a, double b, double sign)
{
    return sign * a > sign * b ? a : b;
}

// The rows of every line of measures drawn, each as the union of its measures' rows.
inline QList<LineRow> lineRows(const Score &score)
{
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    QList<LineRow> rows;
    QMap<int, int> open;
    for (const Measure *measure : score.measuresGen) {
        const int m = int(score.measures.indexOf(const_cast<Measure *>(measure)));
        for (int p = 0; p < measure->meParts.size(); ++p) {
            const QRectF row = partRow(score, *measure, p);
            const Part *part = score.parts.value(p);
            if (row.isEmpty() || !part)
                continue;
            const int staves = part->notationstyle == StaffNotation ? std::max(1, part->nStaves) : 1;
            const double half = 0.5 * score.partLineWidth(p) / staves;
            // The staves' centres, drawn as the line is: mapped as a point across.
            const auto centre = [&](int s) {
                return flow.across(measure->drawn(QRectF(flow.point(0.0, measure->staffCenter(s, p)), QSizeF())).topLeft()) * k;
            };
            // Towards the first part's edge is against the across axis.
            const double out = half * measure->lineScale * k * flow.acrossSign();
            double first = centre(0) - out;
            double last = centre(0) + out;
            for (int s = 1; s < staves; ++s) {
                first = farther(first, centre(s) - out, -flow.acrossSign());
                last = farther(last, centre(s) + out, flow.acrossSign());
            }
            const double centreFirst = first + out;
            const double centreLast = last - out;
            if (!open.contains(p)) {
                open[p] = int(rows.size());
                rows.append({p, m, m, row, first, last, centreFirst, centreLast, pageStretch(score, *measure)});
                continue;
            }
            LineRow &line = rows[open[p]];
            line.lastMeasure = m;
            line.box |= row;
            line.plainFirst = farther(line.plainFirst, first, -flow.acrossSign());
            line.plainLast = farther(line.plainLast, last, flow.acrossSign());
            line.centreFirst = farther(line.centreFirst, centreFirst, -flow.acrossSign());
            line.centreLast = farther(line.centreLast, centreLast, flow.acrossSign());
        }
        if (measure->lineBreak || measure->pageBreak || measure == score.measuresGen.last())
            open.clear();
    }
    return rows;
}

// The index of the row in `rows` an inking item is drawn in: for an item of a part and measure,
// that part's row of the line holding the measure (a line mark by the line's first row), for
// any other the row its middle stands in; -1 for none, and for the page's furniture drawn
// under the music or across more than a row's depth.
inline int rowOfItem(const Score &score, const QList<LineRow> &rows, const QGraphicsItem &item, const QRectF &ink)
{
    if (item.zValue() == ZGrid)
        return -1;
    const Flow flow = score.page->flow();
    const QVariant part = itemTag(&item, KeyPart);
    const QVariant measure = itemTag(&item, KeyMeasure);
    if (part.isValid() && measure.isValid()) {
        const Direction *direction = itemTag(&item, KeyItemType).toInt() == ItemDirection ? score.directionAt(symbolRefOf(&item)) : nullptr;
        const int m = measure.toInt();
        const int p = direction ? directionRow(score, m, part.toInt(), direction->directionType) : part.toInt();
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i].part == p && rows[i].firstMeasure <= m && m <= rows[i].lastMeasure)
                return i;
        }
        return -1;
    }
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].box.contains(ink.center()))
            return flow.across(ink.size()) <= flow.across(rows[i].box.size()) ? i : -1;
    }
    return -1;
}

// The room an item takes in its row: its ink; for a text its lines' whole height, whatever
// letters they hold, as a reader sees lines of text set; for a syllable a quarter of that
// height more on either side across, which the style keeps between a row's last lyric line
// and its edge.
inline QRectF roomKeptFor(const Score &score, const QGraphicsItem &item)
{
    const auto *text = dynamic_cast<const MyTextItem *>(&item);
    if (!text)
        return inkOf(item);
    if (itemTag(&item, KeyItemType).toInt() != ItemLyric)
        return inkBox(item);
    const Flow flow = score.page->flow();
    const QRectF line = inkBox(item);
    const QTransform drawn = item.sceneTransform();
    const double margin = 0.25 * QFontMetricsF(text->font).height() * std::hypot(drawn.m11(), drawn.m12());
    return line.adjusted(flow.horizontal() ? 0.0 : -margin, flow.horizontal() ? -margin : 0.0,
                         flow.horizontal() ? 0.0 : margin, flow.horizontal() ? margin : 0.0);
}

// The row of `rows` beside row `i` on its line towards the first part's edge (`side` 1) or the
// last (-1): the nearest part's row that opens on the same measure; -1 for none.
inline int neighbourRow(const QList<LineRow> &rows, int i, int side)
{
    int found = -1;
    for (int j = 0; j < rows.size(); ++j) {
        if (rows[j].firstMeasure != rows[i].firstMeasure || side * (rows[i].part - rows[j].part) <= 0)
            continue;
        if (found < 0 || side * (rows[j].part - rows[found].part) > 0)
            found = j;
    }
    return found;
}

// One fault per side of a row (a part's band across a line of measures) that keeps more empty
// room between its edge and the farthest ink drawn in it, or its staves' own room where that
// reaches farther, than a quarter of the part's note-font size (a millimetre at least) and the
// room the page's stretch added there. A page fitted to its paper draws each row and its
// staves' centres some times wider than the line fitting gave them: a side gains that share
// of its distance from the edge to its outermost staff's centre, which it did not keep for
// nothing. A row keeps as much room again as the marks of the row beside it that face it stand
// off their own notes (a seventh of that part's note-font size at least), so that they read as
// their part's and not as this one's. The rows examined.
inline Faults findRoomForNothing(const Score &score)
{
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    const QList<LineRow> rows = lineRows(score);
    // How far each row's ink reaches towards the first part's edge and towards the last, as
    // distances outward (the first part's side counts against the across axis), its staves' own
    // room included; and the ink of its marks and of all else drawn in it apart.
    QList<std::pair<double, double>> reach;
    for (const LineRow &row : rows)
        reach.append({-flow.acrossSign() * row.plainFirst, flow.acrossSign() * row.plainLast});
    QList<QList<QRectF>> notes(rows.size());
    QList<QList<QRectF>> marks(rows.size());
    // A line's strokes are drawn in a group of no tags of its own, where its grip, a mark's,
    // stands.
    QSet<std::pair<qreal, qreal>> grips;
    for (const QGraphicsItem *item : score.scene->items()) {
        if (itemTag(item, KeyItemType).toInt() == ItemDirection)
            grips.insert({item->scenePos().x(), item->scenePos().y()});
    }
    const auto isMark = [&grips](const QGraphicsItem &item) {
        const QVariant type = itemTag(&item, KeyItemType);
        if (type.isValid())
            return type.toInt() == ItemDirection;
        const QGraphicsItem *group = item.parentItem();
        return group && qgraphicsitem_cast<const QGraphicsItemGroup *>(group) && !itemTag(group, KeyItemType).isValid()
            && grips.contains({group->scenePos().x(), group->scenePos().y()});
    };
    for (const QGraphicsItem *item : score.scene->items()) {
        // A spacer holds room along the line and draws nothing.
        const auto *glyph = dynamic_cast<const FontGlyphItem *>(item);
        if (!inks(*item) || (glyph && glyph->elementId().startsWith(QLatin1String("Spacer"))))
            continue;
        const QRectF ink = roomKeptFor(score, *item);
        const int i = ink.isNull() ? -1 : rowOfItem(score, rows, *item, ink);
        if (i < 0)
            continue;
        const std::pair<double, double> out {-flow.acrossSign() * flow.firstPartEdge(ink), flow.acrossSign() * flow.lastPartEdge(ink)};
        reach[i] = {std::max(reach[i].first, out.first), std::max(reach[i].second, out.second)};
        (isMark(*item) ? marks : notes)[i].append(ink);
    }
    // How far past the notes beside them along the row's marks that stand on its side `side`
    // (their middle past its outermost staff's centre there) stand off them at the most; -1 for
    // none. A mark stands off its own notes, not off those a measure away, nor off the room a
    // traditional row keeps however little its notes draw.
    const auto standOff = [&](int i, int side) {
        const auto outward = [&](const QRectF &ink) {
            return side > 0 ? -flow.acrossSign() * flow.firstPartEdge(ink) : flow.acrossSign() * flow.lastPartEdge(ink);
        };
        double most = -1.0;
        for (const QRectF &ink : std::as_const(marks[i])) {
            const double middle = flow.acrossSign() * flow.across(ink.center());
            const double centre = flow.acrossSign() * (side > 0 ? rows[i].centreFirst : rows[i].centreLast);
            if (side * (centre - middle) <= 0.0)
                continue;
            double beside = -side * centre;
            for (const QRectF &note : std::as_const(notes[i])) {
                if (flow.start(note) < flow.end(ink) && flow.start(ink) < flow.end(note))
                    beside = std::max(beside, outward(note));
            }
            const double near = side > 0 ? -flow.acrossSign() * flow.lastPartEdge(ink) : flow.acrossSign() * flow.firstPartEdge(ink);
            most = std::max({most, 0.0, near - beside});
        }
        return most;
    };
    // The room kept on side `side` of row `i` for the marks of the row beside it there.
    const auto keptForMarks = [&](int i, int side) {
        const int j = neighbourRow(rows, i, side);
        const double off = j < 0 ? -1.0 : standOff(j, -side);
        return off < 0.0 ? 0.0 : std::max(off, markStandOffShare * score.parts[rows[j].part]->noteFontSize * k);
    };
    Faults found;
    found.examined = int(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const LineRow &row = rows[i];
        const double tolerance = std::max(roomLeastMm, roomShare * score.parts[row.part]->noteFontSize) * k;
        const double added = 1.0 - 1.0 / row.stretch;
        const double first = -flow.acrossSign() * flow.firstPartEdge(row.box) - reach[i].first
            - added * std::abs(flow.firstPartEdge(row.box) - row.centreFirst) - keptForMarks(i, 1);
        const double last = flow.acrossSign() * flow.lastPartEdge(row.box) - reach[i].second
            - added * std::abs(flow.lastPartEdge(row.box) - row.centreLast) - keptForMarks(i, -1);
        for (const auto &[room, side] : {std::pair(first, "first"), std::pair(last, "last")}) {
            if (room > tolerance)
                found.add(Fault::RoomForNothing, QStringLiteral("row of part %1 in the line from measure %2 keeps %3 mm "
                                                                "for nothing on the %4 part's side")
                                                     .arg(row.part).arg(row.firstMeasure + 1)
                                                     .arg(room / k, 0, 'f', 1).arg(QLatin1String(side)));
        }
    }
    return found;
}


// A page check as a sweep runs it: its name, and the least number of items it examines on
// each page that draws lines of measures, which any such page holds (it draws items and bar
// lines). Where not every such page holds what the check examines (notes, lyrics, rhythm
// lines, a bracket), the floor is as many items for each thing `owed` counts the build drew,
// apart from the check: a score without them owes none, and a check that stops examining
// them is told wherever they are drawn.
struct Check
{
    const char *name;
    Faults (*find)(const Score &);
    double perPage = 0.0;
    int (*owed)(const Score &) = nullptr;
};

// The pages the score's last build drew.
inline int pagesDrawn(const Score &score)
{
    return score.page->nPages;
}

// The pages of the score's last build that draw a row of a line of measures. A blank page the
// user asked for, the page of a score without parts or a page of titles alone holds none of
// what the checks with floors examine.
inline int pagesWithLines(const Score &score)
{
    const QList<QRectF> papers = paperRects(score);
    QSet<int> pages;
    for (const Measure *measure : score.measuresGen) {
        for (int p = 0; p < measure->meParts.size(); ++p) {
            const QRectF row = partRow(score, *measure, p);
            for (int n = 0; !row.isEmpty() && n < papers.size(); ++n) {
                if (papers[n].contains(row.center()))
                    pages.insert(n);
            }
        }
    }
    return int(pages.size());
}

// The pages of the score's last build that draw a note, rest or chord of a measure (an item
// of a note): a page of nothing but rests joined over many measures draws none, and holds no
// note for the checks of notes to examine.
inline int pagesWithNotes(const Score &score)
{
    const QList<QRectF> papers = paperRects(score);
    QSet<int> pages;
    for (const QGraphicsItem *item : score.scene->items()) {
        const QVariant kind = itemTag(item, KeyItemType);
        if (!kind.isValid() || kind.toInt() != ItemNote || !item->isVisible())
            continue;
        for (int n = 0; n < papers.size(); ++n) {
            if (papers[n].contains(item->sceneBoundingRect().center()))
                pages.insert(n);
        }
    }
    return int(pages.size());
}

// The faults of every check, and one more for each check that examined fewer items than its
// floor: for the pages that draw lines of measures, or for what it owes; the items each check
// examined are added to `examined` by name.
inline Faults runChecks(const Score &score, const QList<Check> &checks, QMap<QString, int> *examined = nullptr)
{
    Faults found;
    const int pages = pagesWithLines(score);
    for (const Check &check : checks) {
        const Faults faults = check.find(score);
        found += faults;
        if (examined)
            (*examined)[QLatin1String(check.name)] += faults.examined;
        const int owed = check.owed ? check.owed(score) : pages;
        const int floor = int(std::ceil(check.perPage * owed));
        if (faults.examined < floor)
            found.add(Fault::TooFewExamined, QStringLiteral("%1 examined %2 items, fewer than %3 for %4 %5")
                                                 .arg(QLatin1String(check.name)).arg(faults.examined).arg(floor).arg(owed)
                                                 .arg(QLatin1String(check.owed ? "drawn it owes" : "pages of lines")));
    }
    return found;
}

// The checks of what a reader sees, with their floors: every page of lines puts items on its
// paper and draws bar lines and the lines bounding its lines of measures; each line start that
// draws a number and the bracket owes that number.
inline const QList<Check> &readerChecks()
{
    static const QList<Check> checks {{"items on the paper", findItemsOffPaper, 8.0},
                                      {"marks inside the frame", findMarksOutsideFrame},
                                      {"bar lines through marks", findBarLinesThroughMarks, 1.0},
                                      {"marks over marks", findMarksOverMarks},
                                      {"marks printed once", findRepeatedMarks},
                                      {"tempo marks at their measure", findTemposOffMeasure},
                                      {"stage lines through marks", findStageLinesThroughMarks, 1.0},
                                      {"measure numbers clear of the bracket", findMeasureNumbersOverStageBracket, 1.0,
                                       bracketedLineNumbers}};
    return checks;
}

// The name of a fault's kind, as the sweeps' tables of open faults write it.
inline QString faultName(Fault kind)
{
    static const char *const names[] = {
        "OverOtherPart",
        "DirectionOverOwnNote",
        "LyricOverRhythmLine",
        "LyricOverLyricAlongLine",
        "LyricOverLyricOfOtherLine",
        "LyricOverStaff",
        "WedgeOverNote",
        "MarkOverLine",
        "MarkOverNote",
        "MarkOverLyric",
        "MarkOverNotation",
        "MissingHyphen",
        "OverprintedSyllables",
        "NoteOverSignature",
        "NoteIntoOtherStaff",
        "CreditOffPaper",
        "CreditOverMeasure",
        "CreditOverStaffLine",
        "CreditOverCredit",
        "CreditOverText",
        "NameOffPaper",
        "NameOverStaffLine",
        "NameOverNote",
        "NameOverName",
        "NameOverText",
        "NameOverFrame",
        "NumberOverFrame",
        "NumberOverStageBracket",
        "LineStartOverFrame",
        "MarkTouchingLyric",
        "DashesOverNote",
        "WordsBeforeNote",
        "RhythmLineThroughNote",
        "HeaderOverShare",
        "HeaderWithoutSystem",
        "Unreadable",
        "OffPaper",
        "TextOutsideFrame",
        "BarLineThroughMark",
        "MarkOverMark",
        "WedgeThroughMark",
        "RepeatedMark",
        "TempoOffMeasure",
        "StageLineThroughMark",
        "MarkOnOtherSide",
        "TooFewExamined",
        "RoomForNothing",
    };
    const int i = int(kind);
    return i >= 0 && i < int(std::size(names)) ? QLatin1String(names[i]) : QStringLiteral("fault %1").arg(i);
}

// The checks of the music on the page with their floors: every page that draws notes owes
// them, each rhythm line drawn itself.
inline const QList<Check> &musicChecks()
{
    static const QList<Check> checks = QList<Check> {{"overlaps", findOverlaps, 1.0, pagesWithNotes},
                                                     {"rhythm lines beside their notes", findRhythmLinesThroughNotes, 1.0,
                                                      rhythmLinesDrawn}}
        + readerChecks().mid(2);
    return checks;
}

// Every page check a sweep runs on a score: what a part draws against its own notes and lyrics,
// its syllables, its notes against signatures and other staves, the credits and part names, the
// music checks and the rest of what a reader sees.
inline const QList<Check> &everyPageCheck()
{
    static const QList<Check> checks = QList<Check> {
        {"marks over their own part", findMarksOverOwnPart},
        {"marks touching lyrics", findMarksTouchingLyrics},
        {"marks on their side", findMarksOffTheirSide},
        {"dashes over notes", findDashesOverNotes},
        {"words at their note", findWordsBeforeTheirNote},
        {"words without hyphens", findWordsWithoutHyphens},
        {"overprinted syllables", findOverprintedSyllables},
        {"notes over signatures", notesOverSignatures, 1.0, pagesWithNotes},
        {"notes into other staves", notesIntoOtherStaves, 1.0, pagesWithNotes},
        {"syllables beside their staves", findLyricsOverStaves, 1.0, lyricsDrawn},
        {"credits", findCreditFaults},
        {"part names", findPartNameFaults},
    } + musicChecks() + readerChecks().mid(0, 2);
    return checks;
}

// The check of the rows' depth, with its floor: every page of lines draws a row. The sweeps
// with tables of open faults run it, which list what the row fitting still keeps for nothing.
inline const Check &roomCheck()
{
    static const Check check {"room kept for nothing", findRoomForNothing, 1.0};
    return check;
}

// Every page check and the check of the rows' depth: what the sweeps with tables of open faults
// run on each of their rows.
inline const QList<Check> &pageAndRoomChecks()
{
    static const QList<Check> checks = everyPageCheck() + QList<Check> {roomCheck()};
    return checks;
}

// Faults a sweep still finds on one of its rows and no placement mends yet: how many of a kind.
struct OpenFault
{
    const char *row;
    Fault kind;
    int count;
};

// For each kind of fault found on `row` as many times as `open` lists for it, nothing; for
// any other kind, or a listed kind found more or fewer times, a line naming the row, the kind,
// the counts and the first of its faults, written as the table's entry it would take. A table
// so checked can only be made shorter by a change that mends what it lists.
inline QStringList beyondOpenFaults(const QList<OpenFault> &open, const QString &row, const Faults &found)
{
    QMap<int, int> listed;
    for (const OpenFault &fault : open) {
        if (row == QLatin1String(fault.row))
            listed[int(fault.kind)] += fault.count;
    }
    QMap<int, QStringList> seen;
    for (int i = 0; i < found.size(); ++i)
        seen[int(found.kinds[i])].append(found[i]);
    QStringList beyond;
    for (int kind = 0; kind <= int(Fault::RoomForNothing); ++kind) {
        const int count = int(seen.value(kind).size());
        if (count == listed.value(kind))
            continue;
        beyond.append(QStringLiteral("{\"%1\", Fault::%2, %3}, (%4 listed) %5")
                          .arg(row, faultName(Fault(kind))).arg(count).arg(listed.value(kind))
                          .arg(seen.value(kind).value(0)));
    }
    return beyond;
}

// The same for the row of the test function running, each line printed, so that a case's
// entries can be taken into its table as the run prints them.
inline QStringList beyondOpenFaultsOfRow(const QList<OpenFault> &open, const Faults &found)
{
    const QStringList beyond = beyondOpenFaults(open, QString::fromUtf8(QTest::currentDataTag()), found);
    for (const QString &line : beyond)
        qInfo().noquote() << line;
    return beyond;
}

} // namespace collisions

// Fault kinds stand in test tables.
Q_DECLARE_METATYPE(collisions::Fault)

#endif
