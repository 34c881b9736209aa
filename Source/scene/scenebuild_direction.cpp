#include "score.h"

#include "layout/alignitem.h"
#include "layout/aligner.h"
#include "layout/kinkotimedots.h"
#include "layout/layouter.h"
#include "layout/markrules.h"
#include "model/direction.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "model/voice.h"
#include "scene/directionline.h"
#include "scene/glyphitem.h"
#include "scene/itemref.h"
#include "scene/itemtags.h"
#include "scene/movableitem.h"
#include "scene/mytextitem.h"
#include "scene/scene.h"
#include "scene/scenebuilder.h"
#include "scene/wedge.h"

#include <QGraphicsItemGroup>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QPen>
#include <QSvgRenderer>

#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>

namespace {

// The glyph of a navigation sign, by direction type.
QString navigationGlyph(DirectionType type)
{
    switch (type) {
    case DirectionCoda: return QStringLiteral("Coda");
    case DirectionToCoda: return QStringLiteral("ToCoda");
    case DirectionSegno: return QStringLiteral("Segno");
    case DirectionDC: return QStringLiteral("D.C.");
    case DirectionDS: return QStringLiteral("D.S.");
    case DirectionFine: return QStringLiteral("Fine");
    case DirectionDCalFine: return QStringLiteral("D.C.alFine");
    case DirectionDCalCoda: return QStringLiteral("D.C.alCoda");
    case DirectionDSalCoda: return QStringLiteral("D.S.alCoda");
    case DirectionDSalFine: return QStringLiteral("D.S.alFine");
    default: return {};
    }
}

// The scene position of a direction from its reference point, then shifted by `extraX` scene
// units along x.
using Placement = std::function<QPointF(double extraX)>;

QGraphicsItem *makeWordsItem(Score *score, Direction *direction, const Placement &placed)
{
    const Page *page = score->page;
    const Style *style = score->style;
    const bool vertical = !page->flow().horizontal();
    const Rotation R = direction->rotation;
    const bool dot = direction->text.startsWith(QLatin1Char('.'));
    const bool one = direction->text.size() == 1;
    QString t = direction->text;
    if (R == RotationVerticalWriting || (R == RotationDefault && dot && vertical))
        t = Score::verticalWritingString(t);
    MyTextItem *item;
    if (dot) {
        t.remove(0, 1);
        item = new MyTextItem(t, vertical);
    } else {
        item = new MyTextItem(t, false);
    }
    item->setFont(MarkRules::wordsFont(*direction, *style));
    item->setZValue(ZSymbolGlyph);
    // Down the page, words the user has not moved stand one text line further right.
    const double lineShift = vertical && !direction->edited ? style->textFontHeight : 0.0;
    if ((R == RotationDefault && (!vertical || one)) || R == RotationHorizontal) {
        item->setVertWriting(false);
        if (vertical && R == RotationDefault && !dot)
            item->setRotation(90);
        item->setPos(placed(dot ? 0.0 : lineShift));
    } else if ((R != RotationVertical && dot && vertical) || R == RotationVerticalWriting) {
        item->setVertWriting(true);
        item->setPos(placed(lineShift));
    } else if ((R == RotationDefault && vertical) || R == RotationVertical) {
        item->setVertWriting(false);
        item->setRotation(90);
        item->setPos(placed(lineShift));
    }
    return item;
}

// A tempo mark: its glyphs one after another along time, as large as the direction texts.
QGraphicsItemGroup *makeMetronomeItem(Score *score, const QString &text)
{
    const MarkRules::TempoGlyphs tempo = MarkRules::tempoGlyphs(*score, text);
    const bool horizontal = score->page->flow().horizontal();
    // Down the page the glyphs follow one another along time, upright in the column of the
    // mark, in every notation: the digits read as the player reads the page's texts.
    const Flow run(horizontal);
    double a = 0;
    auto *group = new QGraphicsItemGroup;
    for (const MarkRules::TempoGlyph &glyph : tempo.glyphs) {
        FontGlyphItem *item = Score::makePartSvgItem(score, tempo.part, true, glyph.name, false, horizontal,
                                                     glyph.size, glyph.size);
        item->setPos(run.point(a, glyph.across));
        group->addToGroup(item);
        const QRectF drawn = item->transform().mapRect(item->boundingRect());
        a += run.along(QPointF(drawn.right(), drawn.bottom())) + glyph.air * tempo.unit;
    }
    return group;
}

// The vertical form of a navigation glyph: by the page for the default rotation (but for the
// coda and segno signs, which read either way), always when the user turned the mark.
QString navigationSuffix(DirectionType type, Rotation rotation, bool horizontal)
{
    const bool turn = (rotation == RotationDefault && !horizontal && type != DirectionCoda
                       && type != DirectionSegno)
        || rotation == RotationVertical;
    return turn ? QStringLiteral("_V") : QString();
}

// Draws a text or group of a mark at the direction's scale, about the corner it is set by, and
// hidden as the user hid it; answers the box it is drawn in, in its own units at that scale. A
// glyph takes the scale in its transform, with the glyph's size.
QRectF drawAtScale(const Score &score, QGraphicsItem *item, Direction *direction)
{
    item->setScale(MarkRules::markScale(*direction));
    DirectionLine::applyVisibility(score, item, direction);
    const QRectF r = item->boundingRect();
    return {r.topLeft() * item->scale(), r.size() * item->scale()};
}

// A mark drawn as a group of items stands with its grip at `pos`; the grip stands for the
// direction.
void placeWithHandle(Score *score, QGraphicsItemGroup *group, MovableItem *handle,
                     const QPointF &pos, const SymbolRef &tag, Direction *direction)
{
    group->setPos(pos);
    handle->setPos(pos);
    score->scene->addItem(group);
    DirectionLine::registerItem(*score, handle, tag, direction, true);
}

QGraphicsItemGroup *makeRehearsalItem(const Score *score, const QString &text)
{
    QGraphicsTextItem *label = score->makePartTextItem(text, score->style->rehearsalMarkSize);
    const QRectF bounds = label->boundingRect();
    auto *frame = new QGraphicsRectItem(0, 0, bounds.width(), 0.85 * bounds.height());
    frame->setPen(QPen(Qt::black, 1));
    auto *group = new QGraphicsItemGroup;
    group->addToGroup(label);
    group->addToGroup(frame);
    return group;
}

// The across extent of a scene rectangle, smaller coordinate first.
std::pair<double, double> acrossExtent(const Flow &flow, const QRectF &r)
{
    return {flow.across(r.topLeft()), flow.across(r.bottomRight())};
}

// Where a text item's letters lie, scene units: a text item writes its first line on the
// bottom edge of its box, so that its letters stand lower than the box by the font's descent.
// A mark kept off the box alone touches the descenders of a syllable over it.
QRectF letterBox(const QGraphicsItem &item)
{
    const auto *text = dynamic_cast<const MyTextItem *>(&item);
    if (!text)
        return item.sceneBoundingRect();
    return item.mapRectToScene(item.boundingRect().translated(0, MarkRules::letterDrop(text->font)));
}

// The box of a mark's pieces, the lines of its text by their letters: a text item's box
// reaches a descent past the lines its letters are set on, on the side away from them.
QRectF outline(const QList<QGraphicsItem *> &pieces)
{
    QRectF r;
    for (const QGraphicsItem *piece : pieces)
        r |= letterBox(*piece);
    return r;
}

// A syllable's letters and its box, whose top a mark set down between the notes and the
// syllables keeps below it.
QRectF syllableOutline(const QGraphicsItem &syllable)
{
    return syllable.sceneBoundingRect() | letterBox(syllable);
}

void moveBy(const QList<QGraphicsItem *> &pieces, const QPointF &by)
{
    for (QGraphicsItem *piece : pieces)
        piece->moveBy(by.x(), by.y());
}

// Whether `other`, of measure `measure`, is in the way of a direction of `part`: a note glyph of
// the part, or a text or mark of the part drawn before it. Keeping to the direction's measure
// (and the notes of the next, which never move with a direction) makes its place the same
// whatever else the scene holds, so that one direction can be placed again without the rest of
// the score.
bool blocks(const Score &score, const QGraphicsItem &other, int part, int measure)
{
    if (!other.isVisible() || itemTag(&other, KeyPart).toInt() != part || itemTag(&other, KeyMeasure).toInt() != measure)
        return false;
    const int kind = itemTag(&other, KeyItemType).isValid() ? itemTag(&other, KeyItemType).toInt() : -1;
    if (kind == ItemNote)
        return true;
    const Direction *mark = kind == ItemDirection ? score.directionAt(symbolRefOf(&other)) : nullptr;
    return mark && SceneBuilder::keepsClear(mark->directionType);
}


// How deep (scene units) what was moved to an edge may stand past it: the rounding of the
// millimetres the row fitting sets a mark's room in, turned into scene units and back.
constexpr double roundingDepth = 1e-3;

// Something a direction keeps clear of, and how near it may come.
struct Obstacle
{
    QRectF outline;
    // A glyph's outline carries air of its own: a graze shallower than `graze` is no overlap,
    // and a direction moved off it keeps that depth of air. A text or mark keeps a gap of
    // `air` all round: reaching into it counts.
    double graze = 0;
    double air = 0;
    // Another mark: a mark printed over it reads as neither.
    bool mark = false;

    bool covers(const QRectF &r) const
    {
        // What was moved to the edge of the air keeps a rounding error's depth in it.
        const double reach = air - graze - roundingDepth;
        const QRectF common = r.intersected(outline.adjusted(-reach, -reach, reach, reach));
        return common.width() > graze && common.height() > graze;
    }
};

} // namespace

QList<QRectF> SceneBuilder::stemOutlines(const Score &score, const Measure &measure, int part, int voice, int onlyStaff)
{
    const Voice *slot = measure.voice(part, voice);
    const double k = score.page->pixelPerMillimeter;
    const Flow flow = score.page->flow();
    QList<QRectF> found;
    QRectF group;
    for (const Note *note : slot ? slot->notes : QList<Note *>()) {
        if (note->rest || (note->stemType != StemUp && note->stemType != StemDown)
            || (onlyStaff >= 0 && note->staff != onlyStaff) || !measure.alignItemExists(part, voice, note->topNoteItem))
            continue;
        const QGraphicsItem *head = measure.getItem(part, voice, note->topNoteItem);
        if (!head || head->scene() != score.scene)
            continue;
        const QRectF box = head->sceneBoundingRect();
        const double tip = (measure.staffCenter(note->staff, part) + note->stemEndLoc) * k;
        const QRectF stem = flow.rect(flow.start(box), tip, flow.along(box.size()), 0).united(box).normalized();
        found.append(stem);
        const int beam = note->beams[0];
        if (beam == BeamBegin)
            group = stem;
        else if ((beam == BeamContinue || beam == BeamEnd) && !group.isNull())
            group |= stem;
        if (beam == BeamEnd && !group.isNull()) {
            found.append(group);
            group = QRectF();
        }
    }
    return found;
}

QList<QRectF> SceneBuilder::timeDotOutlines(const Score &score, const Measure &measure, int part, int voice)
{
    const double k = score.page->pixelPerMillimeter;
    const double dot = KinkoDotDepth * score.parts[part]->noteFontSize * k;
    QList<QRectF> found;
    for (const KinkoDotGlyph &glyph : placedKinkoDots(score, measure, part, voice))
        found.append(score.page->flow().rect(glyph.along * k, glyph.across * k, dot, dot));
    return found;
}

namespace {

// The most marks of one voice a direction keeps clear of, on either side of it in the voice's
// list. A voice holds a few marks a measure; a file that crowds thousands into one measure
// would otherwise make every direction look at every other, and the build would take time
// growing with the square of their number.
constexpr int nearMarks = 32;

// The indices [from, to) of the marks of `slot` a direction keeps clear of: all of them in a
// voice of no more than twice the bound, else the bound's worth on either side of the
// direction's own index `at` (or of the end of the list, for another voice's marks).
std::pair<int, int> marksNear(const Voice &slot, int at)
{
    const int count = int(slot.directions.size());
    if (count <= 2 * nearMarks)
        return {0, count};
    const int centre = at >= 0 ? at : count;
    return {std::max(0, centre - nearMarks), std::min(count, centre + nearMarks)};
}

// What the direction `tag` names, drawn as `pieces` in measure `drawn`, keeps clear of: the
// glyphs, octave marks, stems, beams, rhythm lines and lyrics and the directions placed so far
// of its own measure, the glyphs, octave marks, stems, beams and lyrics that open the next
// measure of the line, which a direction at the measure's end reaches as easily (a long text
// down the page runs on past the bar line), and in staff notation the lines of its own
// staff, with the clef, key and time signs that stand on them. Glyphs and lyrics are taken from
// the measures' voices rather than from the scene's index, which is slow to ask once for every
// direction.
QList<Obstacle> obstacles(const Score &score, const SymbolRef &tag, const Direction &direction, const Measure &drawn,
                          const QList<QGraphicsItem *> &pieces)
{
    const double k = score.page->pixelPerMillimeter;
    const Part *part = score.parts[tag.part];
    const bool staffNotation = part->notationstyle == StaffNotation;
    QList<Obstacle> found;
    const auto take = [&](QGraphicsItem *item, int measure) {
        if (!item || item->scene() != score.scene || pieces.contains(item) || !blocks(score, *item, tag.part, measure))
            return;
        if (itemTag(item, KeyItemType).toInt() == ItemNote)
            found.append({item->sceneBoundingRect(), MarkRules::glyphAir * k, MarkRules::glyphAir * k});
        else
            found.append({letterBox(*item), 0.0, MarkRules::markAir * k, true});
    };
    const auto takeVoices = [&](int index, bool directions) {
        const Measure *measure = score.measures.value(index);
        for (int v = 0; measure && v < MaxVoices; ++v) {
            const Voice *slot = measure->voice(tag.part, v);
            if (!slot)
                continue;
            // A note's accidentals, flags and ledger lines are glyphs of their own, not tagged
            // with the note: a mark keeps a glyph's air off them as off the note's head.
            for (const AlignItem *item : slot->alignItems) {
                const QGraphicsItem *glyph = item->item;
                if (!glyph || itemTag(glyph, KeyItemType).isValid())
                    take(item->item, index);
                else if (glyph->scene() == score.scene && glyph->isVisible() && !item->holdsRoomOnly())
                    found.append({glyph->sceneBoundingRect(), MarkRules::glyphAir * k, MarkRules::glyphAir * k});
            }
            // Its time dots are drawn to their edges: a mark keeps a glyph's air off them.
            for (const QRectF &dot : SceneBuilder::timeDotOutlines(score, *measure, tag.part, v))
                found.append({dot, 0.0, MarkRules::glyphAir * k});
            const auto [from, to] = directions ? marksNear(*slot, v == tag.voice ? tag.index : -1) : std::pair(0, 0);
            for (int n = from; n < to; ++n)
                take(slot->directions[n]->item, index);
            for (const Note *note : slot->notes) {
                // A note's octave mark stands by it as a glyph of its own.
                const QGraphicsItem *octave = note->octaveInstructionItem;
                if (octave && octave->scene() == score.scene && octave->isVisible())
                    found.append({octave->sceneBoundingRect(), MarkRules::glyphAir * k, MarkRules::glyphAir * k});
                // Its articulations, ornaments and fermata, stacked past it: a word over a
                // fermata hides it. A tenuto's line is thinner than a glyph's graze.
                for (const Notation *notation : note->notations) {
                    const QGraphicsItem *glyph = notation->item;
                    if (MarkRules::standsAtNote(*notation) && glyph && glyph->scene() == score.scene && glyph->isVisible())
                        found.append({glyph->sceneBoundingRect(), 0.0, MarkRules::glyphAir * k});
                }
                for (const Lyrics *lyric : note->lyrics) {
                    if (lyric->item && lyric->item->scene() == score.scene && lyric->item->isVisible())
                        found.append({syllableOutline(*lyric->item), 0.0, MarkRules::lyricAir * k});
                }
            }
            if (staffNotation) {
                for (const QRectF &stem : SceneBuilder::stemOutlines(score, *measure, tag.part, v))
                    found.append({stem, 0.0, MarkRules::glyphAir * k});
            }
        }
        const MePart *mePart = measure && !staffNotation ? measure->meParts.value(tag.part) : nullptr;
        for (const QRectF &line : mePart ? mePart->rhythmLines : QList<QRectF>()) {
            if (line.isValid())
                found.append({line, 0.0, MarkRules::glyphAir * k});
        }
    };
    takeVoices(tag.measure, true);
    const int drawnIndex = score.measures.value(tag.measure) == &drawn ? tag.measure : int(score.measures.indexOf(&drawn));
    takeVoices(SceneBuilder::nextOnLine(score, drawnIndex), false);
    // The marks placed in the measures before on the line whose long texts run on past their
    // bar lines into this one: the part's own, and every part's for a tempo mark, which another
    // part's words reach as easily. Words may run on over a short measure into the next.
    const bool tempo = direction.directionType == DirectionMetronome;
    const int firstPart = tempo ? 0 : tag.part;
    const int endPart = tempo ? int(score.parts.size()) : tag.part + 1;
    const Flow flow = score.page->flow();
    const double start = flow.start(drawn.measureRect) * k;
    for (int after = drawnIndex, before = drawnIndex - 1;
         before >= 0 && SceneBuilder::nextOnLine(score, before) == after; after = before--) {
        const Measure *previous = score.measures[before];
        for (int p = firstPart; p < endPart; ++p) {
            for (int v = 0; v < MaxVoices; ++v) {
                const Voice *slot = previous->voice(p, v);
                const auto [from, to] = slot ? marksNear(*slot, -1) : std::pair(0, 0);
                for (int n = from; n < to; ++n) {
                    const Direction *mark = slot->directions[n];
                    const bool shown = mark->item && mark->item->scene() == score.scene && mark->item->isVisible();
                    if (!shown || (after != drawnIndex && flow.end(outline({mark->item})) <= start))
                        continue;
                    if (p == tag.part)
                        take(mark->item, before);
                    else if (SceneBuilder::keepsClear(mark->directionType))
                        found.append({outline({mark->item}), 0.0, MarkRules::markAir * k, true});
                }
            }
        }
    }
    if (staffNotation && direction.staff < std::max(1, part->nStaves)) {
        const QRectF &frame = drawn.measureRect;
        const double half = 0.5 * part->noteFontSize;
        const double centre = drawn.staffCenter(direction.staff, tag.part);
        found.append({QRectF(flow.rect(flow.start(frame), centre - half, flow.along(frame.size()), 2 * half).topLeft() * k,
                             flow.size(flow.along(frame.size()), 2 * half) * k),
                      0.0, MarkRules::glyphAir * k});
    }
    return found;
}

// Moves the pieces of a direction outward across the time axis, away from `centre` (the part's
// staff, scene units) on their side `side` (true before it, towards smaller coordinates), by
// default the side their middle stands on, until they cover none of `others`;
// answers how far they went (scene units, across). Each round moves them past at least one of
// `others` for good, however many words stack there.
double moveClear(const Flow &flow, const QList<Obstacle> &others, const QList<QGraphicsItem *> &pieces, double centre,
                 std::optional<bool> side = std::nullopt)
{
    double moved = 0;
    for (qsizetype round = 0; round <= others.size(); ++round) {
        const QRectF r = outline(pieces);
        const auto [low, high] = acrossExtent(flow, r);
        const bool before = side.value_or((low + high) / 2 < centre);
        double shift = 0;
        for (const Obstacle &other : others) {
            if (!other.covers(r))
                continue;
            const auto [otherLow, otherHigh] = acrossExtent(flow, other.outline);
            shift = before ? std::min(shift, otherLow - high - other.air) : std::max(shift, otherHigh - low + other.air);
        }
        if (shift == 0)
            break;
        moveBy(pieces, flow.point(0, shift));
        moved += shift;
    }
    return moved;
}

// The across span of the row of `part` in `measure`, scene units, smaller coordinate first, as
// the line's full-size layout gives it; none where the part takes no room there.
std::optional<std::pair<double, double>> partRowSpan(const Score &score, const Measure &measure, int part)
{
    const MePart *mePart = measure.meParts.value(part);
    if (!score.parts[part]->partOutput || !mePart || mePart->partWidth <= 0.0)
        return std::nullopt;
    const double k = score.page->pixelPerMillimeter;
    const double low = score.page->flow().firstPartEdge(measure.measureRect) + mePart->partOrigin;
    return std::pair(low * k, (low + mePart->partWidth) * k);
}

// The part whose row stands first across `measure`, by the first part's edge: the first shown
// part that has room there; the first part where none has.
int firstRowPart(const Score &score, const Measure &measure)
{
    for (int p = 0; p < score.parts.size(); ++p) {
        const MePart *mePart = measure.meParts.value(p);
        if (score.parts[p]->partOutput && mePart && mePart->partWidth > 0.0)
            return p;
    }
    return 0;
}

// Whether the line that holds the generated measure `at` ends with it, and whether the page does.
bool closesLine(const Measure &at)
{
    return at.lineBreak || at.pageBreak || leavesBlankPage(at.userBreakType);
}

bool closesPage(const Measure &at)
{
    return at.pageBreak || leavesBlankPage(at.userBreakType);
}

// The frames of the lines before and after the one that holds `measure` on its page, where it
// lays that line out at full size (mm).
QList<QRectF> neighbourLines(const Score &score, const Measure &measure)
{
    const QList<Measure *> &lines = score.measuresGen;
    const int at = generatedIndex(lines, &measure);
    if (at < 0)
        return {};
    QList<QRectF> found;
    int first = at;
    while (first > 0 && !closesLine(*lines[first - 1]))
        --first;
    if (first > 0 && !closesPage(*lines[first - 1]))
        found.append(measure.laid(lines[first - 1]->drawn(lines[first - 1]->measureRect)));
    int last = at;
    while (last + 1 < lines.size() && !closesLine(*lines[last]))
        ++last;
    if (last + 1 < lines.size() && !closesPage(*lines[last]))
        found.append(measure.laid(lines[last + 1]->drawn(lines[last + 1]->measureRect)));
    return found;
}

// The room across of a direction of the part whose row is `row` in `measure` (scene units): the
// row, reaching on a side where no other part of the line stands up to the next line of the
// page, or to the page's `frame` where none stands there. Where the page draws the lines that
// bound each line of measures, a row at its line's edge ends there, short of the line by the air
// a mark keeps from it.
std::pair<double, double> partRoom(const Score &score, const Measure &measure, const std::pair<double, double> &row,
                                   const QRectF &frame)
{
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    const auto [lineLow, lineHigh] = acrossExtent(flow, QRectF(measure.measureRect.topLeft() * k, measure.measureRect.size() * k));
    const auto [pageLow, pageHigh] = acrossExtent(flow, frame);
    // Rounding's worth: a row at the line's edge ends where the line does.
    const double near = 1e-3 * k;
    if (score.page->drawStageLine) {
        const double air = MarkRules::edgeAir * k;
        return {std::max(row.first > lineLow + near ? row.first : lineLow + air, pageLow),
                std::min(row.second < lineHigh - near ? row.second : lineHigh - air, pageHigh)};
    }
    double low = row.first > lineLow + near ? row.first : pageLow;
    double high = row.second < lineHigh - near ? row.second : pageHigh;
    for (const QRectF &line : neighbourLines(score, measure)) {
        const auto [otherLow, otherHigh] = acrossExtent(flow, QRectF(line.topLeft() * k, line.size() * k));
        if (otherHigh <= lineLow + near)
            low = std::max(low, otherHigh);
        else if (otherLow >= lineHigh - near)
            high = std::min(high, otherLow);
    }
    return {std::max(low, pageLow), std::min(high, pageHigh)};
}

// How far the pieces reach out of the across span `room` on either side (scene units, 0 inside).
// A mark the row fitting set at the very edge keeps a rounding error's depth past it.
double pastRoom(const Flow &flow, const QList<QGraphicsItem *> &pieces, const std::pair<double, double> &room)
{
    const auto [low, high] = acrossExtent(flow, outline(pieces));
    return std::max(0.0, room.first - low - roundingDepth) + std::max(0.0, high - room.second - roundingDepth);
}

// Whether the box `r` stands wholly out of the across span `room` (scene units).
bool outOfRoom(const Flow &flow, const QRectF &r, const std::pair<double, double> &room)
{
    const auto [low, high] = acrossExtent(flow, r);
    return high <= room.first || low >= room.second;
}

// Moves the pieces later along time, past what they cover, until they cover none of
// `others`; answers how far they went (scene units, along). Each round moves them past at
// least one of `others` for good.
double moveLater(const Flow &flow, const QList<Obstacle> &others, const QList<QGraphicsItem *> &pieces)
{
    double moved = 0;
    for (qsizetype round = 0; round <= others.size(); ++round) {
        const QRectF r = outline(pieces);
        double shift = 0;
        for (const Obstacle &other : others) {
            if (other.covers(r))
                shift = std::max(shift, flow.end(other.outline) + other.air - flow.start(r));
        }
        if (shift == 0)
            break;
        moveBy(pieces, flow.point(shift, 0));
        moved += shift;
    }
    return moved;
}

// The page area's frame of the current page, in the scene units of the full-size layout of
// `measure`'s line (a line drawn smaller is built at full size, in the frame that shrinks to
// the page's), less the air a mark keeps from the frame's line.
QRectF markFrame(const Page &page, const Measure &measure)
{
    const double k = page.pixelPerMillimeter;
    const double inset = MarkRules::edgeAir * k;
    const QRectF area = measure.laid(page.pageArea.translated(page.pageOrigin));
    const QRectF frame = QRectF(area.topLeft() * k, area.size() * k).adjusted(inset, inset, -inset, -inset);
    // A score drawn without pages has no frame to keep inside.
    const double far = 1e9;
    return frame.isEmpty() ? QRectF(-far, -far, 2 * far, 2 * far) : frame;
}

// The move that brings the span [low, high] inside [from, to], none where it is longer.
double moveInside(double low, double high, double from, double to)
{
    if (high - low > to - from)
        return 0.0;
    return low < from ? from - low : high > to ? to - high : 0.0;
}

// The across span (mm, smaller coordinate first) the bar lines of part `p` are drawn over in
// `measure`; none where the part takes no room.
std::optional<std::pair<double, double>> barSpan(const Score &score, const Measure &measure, int p)
{
    const MePart *mePart = measure.meParts.value(p);
    if (!score.parts[p]->partOutput || !mePart || mePart->partWidth <= 0.0)
        return std::nullopt;
    return MarkRules::barSpan(score, measure, p);
}

// The bar lines that close `measure` and, with `opening`, open it, over every part, each as
// deep into the measure as its strokes and repeat dots are drawn (scene units).
QList<Obstacle> barLines(const Score &score, const Measure &measure, bool opening)
{
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    const bool plain = score.page->measureDisplayBarline;
    const bool opens = opening && (plain || measure.leftBarLine);
    const bool closes = plain || measure.rightBarLine;
    const double left = flow.start(measure.measureRect) + measure.aligner->getStartPadUsed();
    const double right = flow.end(measure.measureRect);
    const double half = SceneBuilder::barPenHalf(*score.style);
    QList<Obstacle> found;
    for (int p = 0; p < score.parts.size(); ++p) {
        if (!barSpan(score, measure, p))
            continue;
        QList<std::pair<double, double>> bands;
        if (opens)
            bands.append({left - half, left + SceneBuilder::barLineDepth(score, measure, p, true)});
        if (closes)
            bands.append({right - SceneBuilder::barLineDepth(score, measure, p, false), right + half});
        for (const auto &[low, high] : MarkRules::barSpans(score, measure, p)) {
            for (const auto &[from, to] : std::as_const(bands)) {
                const QRectF line = flow.rect(from, low, to - from, high - low);
                found.append({QRectF(line.topLeft() * k, line.size() * k), 0.0, MarkRules::glyphAir * k});
            }
        }
    }
    return found;
}

// The box a rehearsal mark is drawn in, from its grip, which covers the mark's width and 0.7 of
// its height.
QRectF rehearsalBox(const QGraphicsItem &grip)
{
    QRectF mark = grip.sceneBoundingRect();
    mark.setHeight(mark.height() / 0.7);
    return mark;
}

// Appends to `found` the marks that `takes` of the parts before `endPart` in `measure` which the
// build has drawn already, but those of `pieces`: each kept a mark's air from.
void appendDrawnMarks(const Score &score, const Measure &measure, int endPart, bool (*takes)(DirectionType),
                      const QList<QGraphicsItem *> &pieces, QList<Obstacle> &found)
{
    const double k = score.page->pixelPerMillimeter;
    for (int p = 0; p < endPart; ++p) {
        for (int v = 0; v < MaxVoices; ++v) {
            const Voice *slot = measure.voice(p, v);
            const auto [from, to] = slot ? marksNear(*slot, -1) : std::pair(0, 0);
            for (int n = from; n < to; ++n) {
                const Direction *mark = slot->directions[n];
                const QGraphicsItem *item = mark->item;
                if (!takes(mark->directionType) || !item || item->scene() != score.scene || !item->isVisible()
                    || pieces.contains(mark->item))
                    continue;
                const QRectF box = mark->directionType == DirectionRehearsal ? rehearsalBox(*item) : outline({mark->item});
                found.append({box, 0.0, MarkRules::markAir * k, true});
            }
        }
    }
}

// The words and dynamics of the parts placed before `part` in measure `index` (the build
// places a measure's parts in order), and the tempo marks placed among them.
QList<Obstacle> earlierPartsMarks(const Score &score, int index, int part, const QList<QGraphicsItem *> &pieces)
{
    QList<Obstacle> found;
    if (const Measure *measure = score.measures.value(index))
        appendDrawnMarks(score, *measure, part, MarkRules::stacksAtNote, pieces, found);
    return found;
}

// The marks of the line that `takes` of every part in the measure drawn as `index` and in the
// one before it on its line: its rehearsal marks, which the build places first, and its tempo
// marks, which it places next, before the measure's other directions. A tempo mark too long
// for its measure stands over the measures beside it. Those of the next measure keep clear of
// the marks placed before them.
QList<Obstacle> lineMarks(const Score &score, int index, bool (*takes)(DirectionType), const QList<QGraphicsItem *> &pieces)
{
    QList<int> near {index};
    if (SceneBuilder::nextOnLine(score, index - 1) == index)
        near.append(index - 1);
    QList<Obstacle> found;
    for (const int m : std::as_const(near)) {
        if (const Measure *measure = score.measures.value(m))
            appendDrawnMarks(score, *measure, int(score.parts.size()), takes, pieces, found);
    }
    return found;
}

bool isRehearsal(DirectionType type)
{
    return type == DirectionRehearsal;
}

bool isRehearsalOrTempo(DirectionType type)
{
    return type == DirectionRehearsal || type == DirectionMetronome;
}

// The pieces of the wedges of the part of `tag` drawn on the line of `measure` before the build
// places the direction `tag` names: a hairpin's line through words reads as striking them out.
QList<Obstacle> wedgesBefore(const Score &score, const SymbolRef &tag, const Measure &measure)
{
    const double k = score.page->pixelPerMillimeter;
    const auto placedAt = [](const SymbolRef &at) { return std::tuple(at.measure, at.voice, at.index); };
    QList<Obstacle> found;
    for (const Wedge::DrawnPiece &piece : std::as_const(score.parts[tag.part]->wedge->drawnPieces)) {
        const Measure *first = score.measures.value(piece.measures.value(0, -1));
        if (first && first->lineNumber == measure.lineNumber && placedAt(piece.stop) < placedAt(tag))
            found.append({piece.outline, 0.0, MarkRules::markAir * k});
    }
    return found;
}

// The note glyphs and lyrics of the parts in the rows beside `part`'s in measure `index`, which
// a mark reaching out of its row keeps clear of.
QList<Obstacle> besideRows(const Score &score, int index, int part)
{
    const Measure *measure = score.measures.value(index);
    const double k = score.page->pixelPerMillimeter;
    QList<Obstacle> found;
    for (const int p : {part - 1, part + 1}) {
        if (!measure || p < 0 || p >= score.parts.size() || !score.parts[p]->partOutput)
            continue;
        for (int v = 0; v < MaxVoices; ++v) {
            const Voice *slot = measure->voice(p, v);
            for (const AlignItem *glyph : slot ? slot->alignItems : QList<AlignItem *>()) {
                const QGraphicsItem *item = glyph->item;
                if (item && item->scene() == score.scene && item->isVisible()
                    && itemTag(item, KeyItemType).toInt() == ItemNote)
                    found.append({item->sceneBoundingRect(), MarkRules::glyphAir * k, MarkRules::glyphAir * k});
            }
            for (const Note *note : slot ? slot->notes : QList<Note *>()) {
                for (const Lyrics *lyric : note->lyrics) {
                    if (lyric->item && lyric->item->scene() == score.scene && lyric->item->isVisible())
                        found.append({syllableOutline(*lyric->item), 0.0, MarkRules::lyricAir * k});
                }
            }
        }
    }
    return found;
}

bool coversAny(const QList<Obstacle> &others, const QRectF &r)
{
    return std::any_of(others.cbegin(), others.cend(), [&](const Obstacle &o) { return o.covers(r); });
}

// The across span (scene units, smaller coordinate first) no mark of `measure` leaves: the
// page's `frame` and, where the page draws the lines that bound each line of measures,
// `measure`'s line, clear of its lines by the air a mark keeps from them.
std::pair<double, double> hardAcross(const Score &score, const Measure &measure, const QRectF &frame)
{
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    auto [low, high] = acrossExtent(flow, frame);
    if (score.page->drawStageLine) {
        const auto [lineLow, lineHigh] = acrossExtent(flow, QRectF(measure.measureRect.topLeft() * k, measure.measureRect.size() * k));
        low = std::max(low, lineLow + MarkRules::edgeAir * k);
        high = std::min(high, lineHigh - MarkRules::edgeAir * k);
    }
    return {low, high};
}

// What a mark is placed against: what it keeps clear of, the bar lines of its measure, its
// row's room across clipped by the page's frame, the frame, the span across it never leaves,
// and its measure along (scene units).
// Words at a note start there and run on: a bar line draws them back over the notes before it
// only where no place at their note keeps clear of it.
struct MarkRoom
{
    QList<Obstacle> others;
    QList<Obstacle> bars;
    std::pair<double, double> row;
    QRectF frame;
    std::pair<double, double> bound;
    std::pair<double, double> measure;
    double centre = 0;
    bool startsAtNote = false;
    // The side of the centre the mark is set on (true before it), where the build sets it by a
    // corner rather than by its middle: words of several lines hang back from where they are
    // set, over the centre.
    std::optional<bool> before;
};

// Clears the pieces from where they stand, outward on their side `before` past what they
// cover; where a bar line then crosses them, they move along inside their measure if they fit
// there (with `holdStart` never back from where they start), and with `pastBars` outward past
// the bar lines as well. Answers the move (scene units).
QPointF settle(const Flow &flow, const MarkRoom &room, const QList<Obstacle> &others, bool pastBars, bool holdStart,
               const QList<QGraphicsItem *> &pieces, bool before)
{
    QPointF by = flow.point(0, moveClear(flow, others, pieces, room.centre, before));
    if (!coversAny(room.bars, outline(pieces)))
        return by;
    const QRectF r = outline(pieces);
    const double inside = moveInside(flow.start(r), flow.end(r), room.measure.first, room.measure.second);
    const QPointF along = flow.point(holdStart ? std::max(0.0, inside) : inside, 0);
    moveBy(pieces, along);
    return by + along + flow.point(0, moveClear(flow, pastBars ? others + room.bars : others, pieces, room.centre, before));
}

// Where a mark is tried: as drawn and cleared outward, set down just off the part's centre on
// its own side and cleared outward, set down so and then moved later along time inside its
// measure past the marks it covers, or set down on the other side.
enum class Place { AsDrawn, OwnSide, Later, OtherSide };

// One place tried for a mark: its move from where it was drawn, and how it stands there.
struct Tried
{
    QPointF by;
    bool overNotes = false; // over a note, stem, beam, rhythm line, lyric or staff it keeps clear of
    bool detached = false;  // wholly out of its row, beside no note of its part
    bool overMark = false;  // over another mark
    bool barFree = false;   // no bar line crosses it
    bool early = false;     // words drawn back from their note
    double pastRow = 0;

    // What a reader cannot read at all comes first: a mark over notes hides them and is hidden
    // by them, two marks on one spot hide each other; then a mark moved off its row altogether,
    // read as another part's or none's; then one a bar line crosses; then words that start
    // before their note, read at the notes before it; then a mark reaching out of its row, the
    // nearer the better. The frame and the drawn edges of the line of measures, the hard
    // bounds, are kept by every place tried.
    std::tuple<bool, bool, bool, bool, bool, bool, double> cost() const
    {
        return {overNotes, overMark, detached, !barFree, early, pastRow > 0.0, pastRow};
    }
    bool faultless() const { return !overNotes && !overMark && barFree && !early && pastRow <= 0.0; }
};

// Tries the places of one mark's pieces against its room, each from where the mark was drawn,
// and answers how the mark stands at each, leaving its pieces where they were drawn.
class MarkPlacer
{
public:
    MarkPlacer(const Flow &markFlow, const MarkRoom &markRoom, double noteColumn, const QList<QGraphicsItem *> &markPieces)
        : flow(markFlow), room(markRoom), pieces(markPieces), drawn(outline(markPieces)), column(noteColumn),
          withColumn(markRoom.others)
    {
        const auto [low, high] = acrossExtent(flow, drawn);
        before = markRoom.before.value_or((low + high) / 2 < room.centre);
        // The column of notes a mark set down by the centre moves out of, though its glyphs
        // leave gaps along time.
        withColumn.append({flow.rect(flow.start(drawn), room.centre - column / 2, flow.along(drawn.size()), column), 0.0, 0.0});
        for (const Obstacle &o : std::as_const(withColumn))
            (o.mark ? marks : notes).append(o);
    }

    // The place `place` tried, moved past the bar lines that cross it with `pastBars`, never
    // drawn back from its note with `holdStart`; none for a place that leaves the measure.
    std::optional<Tried> tryPlace(Place place, bool pastBars, bool holdStart) const
    {
        const auto [low, high] = acrossExtent(flow, drawn);
        const bool side = place == Place::OtherSide ? !before : before;
        const bool setDown = place != Place::AsDrawn;
        QPointF by = setDown ? flow.point(0, side ? room.centre - 1.0 - high : room.centre + 1.0 - low) : QPointF();
        moveBy(pieces, by);
        if (place == Place::Later) {
            // Off the notes, it moves along past the marks beside them, not over them.
            by += settle(flow, room, notes, pastBars, holdStart, pieces, side);
            by += flow.point(moveLater(flow, marks, pieces), 0);
            // It never leaves its measure.
            if (flow.end(outline(pieces)) > room.measure.second) {
                moveBy(pieces, -by);
                return std::nullopt;
            }
        }
        by += settle(flow, room, setDown ? withColumn : room.others, pastBars, holdStart, pieces, side);
        const auto [atLow, atHigh] = acrossExtent(flow, outline(pieces));
        const QPointF inFrame = flow.point(0, moveInside(atLow, atHigh, room.bound.first, room.bound.second));
        moveBy(pieces, inFrame);
        by += inFrame;
        const QRectF r = outline(pieces);
        const auto over = [&](bool mark) {
            return std::any_of(room.others.cbegin(), room.others.cend(), [&](const Obstacle &o) { return o.mark == mark && o.covers(r); });
        };
        // Words drawn back by less than half their note's column still start over their note,
        // where they are read: clear of a bar line so, they keep the side the file gives them.
        const bool early = room.startsAtNote && flow.along(by) < -0.5 * column;
        const Tried tried {by, over(false), outOfRoom(flow, r, room.row), over(true), !coversAny(room.bars, r), early,
                           pastRoom(flow, pieces, room.row)};
        moveBy(pieces, -by);
        return tried;
    }

private:
    const Flow &flow;
    const MarkRoom &room;
    const QList<QGraphicsItem *> &pieces;
    const QRectF drawn;
    const double column;
    bool before = false;
    QList<Obstacle> withColumn;
    QList<Obstacle> marks;
    QList<Obstacle> notes;
};

// Places the pieces of a mark once against `room`, trying its places in their order (a tempo
// mark, which stands over the line at its time, never on the other side): first each
// moved out past the bar lines that cross it, then each left where the bar lines cross it;
// words at a note first at their note, then drawn back from it, so that words drawn back a
// little, still over their note, keep their side. Every place is kept inside the frame and the
// drawn edges of its line, the hard bounds; the first of the least cost is kept. Answers the
// move.
QPointF placeOnce(const Flow &flow, const MarkRoom &room, double column, bool oneSide, const QList<QGraphicsItem *> &pieces)
{
    const MarkPlacer placer(flow, room, column, pieces);
    std::optional<Tried> best;
    for (const bool pastBars : {true, false}) {
        for (const Place place : {Place::AsDrawn, Place::OwnSide, Place::Later, Place::OtherSide}) {
            if (oneSide && place == Place::OtherSide)
                continue;
            for (const bool holdStart : {true, false}) {
                if (holdStart && !room.startsAtNote)
                    continue;
                const std::optional<Tried> tried = placer.tryPlace(place, pastBars, holdStart);
                if (tried && (!best || tried->cost() < best->cost()))
                    best = tried;
                if (best && best->faultless()) {
                    moveBy(pieces, best->by);
                    return best->by;
                }
            }
        }
    }
    const QPointF by = best ? best->by : QPointF();
    moveBy(pieces, by);
    return by;
}

// The span along time of `measure` between its bar lines, clear of their strokes, repeat dots
// and air (scene units).
std::pair<double, double> betweenBars(const Score &score, const Measure &measure)
{
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    double opening = SceneBuilder::barPenHalf(*score.style);
    double closing = opening;
    for (int p = 0; p < score.parts.size(); ++p) {
        if (barSpan(score, measure, p)) {
            opening = std::max(opening, SceneBuilder::barLineDepth(score, measure, p, true));
            closing = std::max(closing, SceneBuilder::barLineDepth(score, measure, p, false));
        }
    }
    const double air = MarkRules::glyphAir + 0.05;
    return {(flow.start(measure.measureRect) + measure.aligner->getStartPadUsed() + opening + air) * k,
            (flow.end(measure.measureRect) - closing - air) * k};
}

// Cuts the run of dashes a file writes after unmoved words to show how long they last where
// their measure's room ends, before the closing bar line or the frame: run on past the bar line
// it reads over the next measures' notes, and the line would need the room of the whole run.
void cutContinuation(const Score &score, const Measure &measure, const Direction &direction, QGraphicsItem *item)
{
    auto *words = dynamic_cast<MyTextItem *>(item);
    if (!words || direction.edited)
        return;
    const QString whole = words->text;
    const int kept = MarkRules::continuationStart(whole);
    const Flow flow = score.page->flow();
    const double end = std::min(betweenBars(score, measure).second, flow.end(markFrame(*score.page, measure)));
    // The longest run that fits, found by halves: a file may write thousands of dashes.
    const auto cutTo = [&](int length) {
        words->text = whole.left(length);
        while (words->text.size() > kept && words->text.back().isSpace())
            words->text.chop(1);
        return flow.end(outline({item})) <= end;
    };
    int fits = kept;
    int past = int(whole.size()) + 1;
    while (past - fits > 1) {
        const int middle = (fits + past) / 2;
        (cutTo(middle) ? fits : past) = middle;
    }
    cutTo(fits);
}

// Moves the pieces along time inside `measure` (a span along, scene units), or where they are
// too long for that, centred over it: a tempo mark read past a bar line reads a measure early or
// late. Answers the move.
QPointF keepInMeasure(const Flow &flow, const std::pair<double, double> &measure, const QList<QGraphicsItem *> &pieces)
{
    const QRectF r = outline(pieces);
    const double length = flow.end(r) - flow.start(r);
    const double room = measure.second - measure.first;
    // Too long for its measure, it stands centred over it.
    const double start = length <= room ? std::clamp(flow.start(r), measure.first, measure.second - length)
                                        : measure.first - (length - room) / 2;
    const QPointF by = flow.point(start - flow.start(r), 0);
    moveBy(pieces, by);
    return by;
}

// Places the drawn `pieces` of an unmoved direction once, clear of its part's notes and marks,
// of the bar lines and of the marks placed before it, inside the page's frame and as far as
// it can inside its row, and records the move in the direction.
void clearDirection(Score &score, const SymbolRef &tag, Direction *direction, double partScale,
                    const QList<QGraphicsItem *> &pieces, const Measure *host)
{
    direction->clearance = QPointF();
    if (direction->edited || !SceneBuilder::keepsClear(direction->directionType))
        return;
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    const Measure *measure = host ? host : score.measures.value(tag.measure);
    if (!measure)
        return;
    // A tempo mark belongs to the line: whichever part the file gives it to, it stands over the
    // line's first row and keeps clear of what stands there.
    SymbolRef row = tag;
    int staff = direction->staff;
    const bool tempo = Score::directionStageRef(direction->directionType);
    if (tempo) {
        row.part = firstRowPart(score, *measure);
        staff = 0;
    }
    MarkRoom room;
    room.centre = measure->staffCenter(staff, row.part) * k;
    room.others = obstacles(score, row, *direction, *measure, pieces) + besideRows(score, tag.measure, row.part);
    // A tempo mark, which an edit leaves where it stands, keeps clear of its own row alone.
    if (!tempo)
        room.others += earlierPartsMarks(score, tag.measure, tag.part, pieces);
    // Tempo marks keep clear of the rehearsal marks, placed before them, of every part; words
    // and dynamics of both, and words of their part's wedges drawn before them too. A dynamic
    // stands in line with the hairpins that lead to it and from it, which end short of it and
    // start after it.
    const bool metronome = direction->directionType == DirectionMetronome;
    room.others += lineMarks(score, int(score.measures.indexOf(measure)), metronome ? isRehearsal : isRehearsalOrTempo, pieces);
    if (direction->directionType == DirectionWords)
        room.others += wedgesBefore(score, tag, *measure);
    // A mark the file sets at the measure's start stands on its opening bar line.
    room.bars = barLines(score, *measure, direction->refNoteNo != RefMeasureStart);
    room.frame = markFrame(*score.page, *measure);
    room.bound = hardAcross(score, *measure, room.frame);
    const auto span = partRowSpan(score, *measure, row.part);
    room.row = span ? partRoom(score, *measure, *span, room.frame) : acrossExtent(flow, room.frame);
    room.measure = betweenBars(score, *measure);
    room.startsAtNote = direction->directionType == DirectionWords && direction->refNoteNo >= 0;
    // Words are set by their first line's corner at their ratio across, the lines after it
    // hanging back towards the last part's side.
    if (direction->directionType == DirectionWords && direction->offsetFontRatioY != 0.0)
        room.before = flow.acrossSign() * direction->offsetFontRatioY < 0.0;
    // Along time it keeps inside the frame: a long text at a line's end stands back from it.
    const QRectF drawn = outline(pieces);
    QPointF by = flow.point(moveInside(flow.start(drawn), flow.end(drawn), flow.start(room.frame), flow.end(room.frame)), 0);
    moveBy(pieces, by);
    if (tempo)
        by += keepInMeasure(flow, {flow.start(measure->measureRect) * k, flow.end(measure->measureRect) * k}, pieces);
    // Down the page the file's ratio across, set for a staff read across, says nothing of where
    // an unmoved tempo mark stands: it stands at its row's edge on the first part's side, past
    // the words and dynamics the row keeps room for there.
    if (metronome && !flow.horizontal() && span) {
        const double edge = flow.pick(span->first, span->second) + flow.acrossSign() * MarkRules::edgeAir * k;
        const QPointF toEdge = flow.point(0, edge - flow.firstPartEdge(outline(pieces)));
        moveBy(pieces, toEdge);
        by += toEdge;
    }
    by += placeOnce(flow, room, score.parts[row.part]->noteFontSize * k, tempo, pieces);
    // In the units of the offset ratio, across counted as the ratio counts it.
    direction->clearance = QPointF(flow.along(by), flow.acrossSign() * flow.across(by)) / (k * partScale);
}

// Moves the pieces inside the page's frame as laid out for `measure`, along time and across:
// the frame is the hard bound of every mark. Where the page draws the lines that bound each
// line of measures, the pieces keep inside `measure`'s line across as well, clear of its lines
// by the air a mark keeps from them. Answers the move (scene units).
QPointF keepInFrame(const Score &score, const Measure &measure, const QList<QGraphicsItem *> &pieces)
{
    const Flow flow = score.page->flow();
    const QRectF frame = markFrame(*score.page, measure);
    const QRectF r = outline(pieces);
    const auto [low, high] = acrossExtent(flow, r);
    const auto [frameLow, frameHigh] = hardAcross(score, measure, frame);
    const QPointF by = flow.point(moveInside(flow.start(r), flow.end(r), flow.start(frame), flow.end(frame)),
                                  moveInside(low, high, frameLow, frameHigh));
    moveBy(pieces, by);
    return by;
}

// Keeps the drawn `pieces` of an unmoved navigation mark inside the page's frame, and records
// the move in the direction.
void clearNavigation(const Score &score, const SymbolRef &tag, Direction *direction, double partScale,
                     const QList<QGraphicsItem *> &pieces, const Measure *host)
{
    direction->clearance = QPointF();
    const Measure *measure = host ? host : score.measures.value(tag.measure);
    if (direction->edited || !measure)
        return;
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    QPointF by = keepInFrame(score, *measure, pieces);
    // A bar line drawn through the sign hides it: it moves inside its measure, and stays in
    // the frame. A sign the file sets at the measure's start stands on its opening bar line.
    if (coversAny(barLines(score, *measure, direction->refNoteNo != RefMeasureStart), outline(pieces))) {
        by += keepInMeasure(flow, betweenBars(score, *measure), pieces);
        by += keepInFrame(score, *measure, pieces);
    }
    direction->clearance = QPointF(flow.along(by), flow.acrossSign() * flow.across(by)) / (k * partScale);
}

// Whether `measure` opens with more than a plain bar line: a repeat or a styled bar line, a
// key or a time signature shown.
bool opensWithSigns(const Score &score, const Measure &measure)
{
    return measure.leftRepeat != 0 || (measure.leftBarLine && measure.leftBarlineStyle != BarRegular)
        || measure.keyGiven || (measure.timeGiven && score.page->measureDisplayTimeSignature);
}

// What opens `measure` in every part, its styled bar lines, repeat dots, key and time
// signature, as the band along time the layout keeps for them, short of the air before the
// first note, across the part's bar lines, and the bar lines that close it (scene units).
QList<Obstacle> openingFurniture(const Score &score, const Measure &measure)
{
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    const double start = flow.start(measure.measureRect);
    const double kept = measure.aligner->getStartPad() - score.style->leadingPad * score.maxNoteFontSize;
    const double pad = std::max(kept, measure.aligner->getStartPadUsed());
    QList<Obstacle> found = barLines(score, measure, false);
    for (int p = 0; opensWithSigns(score, measure) && p < score.parts.size(); ++p) {
        if (const auto span = barSpan(score, measure, p)) {
            const QRectF band = flow.rect(start, span->first, pad, span->second - span->first);
            found.append({QRectF(band.topLeft() * k, band.size() * k), 0.0, MarkRules::glyphAir * k});
        }
    }
    return found;
}

// Moves the pieces of a rehearsal mark off what opens and closes its measure: outward from its
// row, where the frame leaves room for it there, else later along time past the opening.
// Answers the move (scene units).
QPointF clearOfOpening(const Score &score, const Measure &measure, const QList<QGraphicsItem *> &pieces)
{
    const QList<Obstacle> furniture = openingFurniture(score, measure);
    if (!coversAny(furniture, outline(pieces)))
        return {};
    const Flow flow = score.page->flow();
    const double centre = measure.staffCenter(0, firstRowPart(score, measure)) * score.page->pixelPerMillimeter;
    // Each move reads where the one before left the pieces.
    QPointF out = flow.point(0, moveClear(flow, furniture, pieces, centre));
    out += keepInFrame(score, measure, pieces);
    if (!coversAny(furniture, outline(pieces)))
        return out;
    moveBy(pieces, -out);
    QPointF later = flow.point(moveLater(flow, furniture, pieces), 0);
    later += keepInFrame(score, measure, pieces);
    return later;
}

// Moves the drawn `pieces` of an unmoved rehearsal mark later along time past the rehearsal
// marks of its measure and part placed before it, so that several marks of one measure stand
// in a row instead of over each other, keeps them inside the page's frame and off the signs and
// bar lines that open and close the measure, and records the move in the direction.
void clearRehearsal(const Score &score, const SymbolRef &tag, Direction *direction, double partScale,
                    const QList<QGraphicsItem *> &pieces, const Measure *host)
{
    direction->clearance = QPointF();
    const Measure *measure = host ? host : score.measures.value(tag.measure);
    if (direction->edited || !measure)
        return;
    const double k = score.page->pixelPerMillimeter;
    QList<Obstacle> marks;
    for (int v = 0; v < MaxVoices; ++v) {
        const Voice *slot = measure->voice(tag.part, v);
        if (!slot)
            continue;
        const auto [from, to] = marksNear(*slot, v == tag.voice ? tag.index : -1);
        for (int n = from; n < to; ++n) {
            const Direction *other = slot->directions[n];
            const QGraphicsItem *grip = other->item;
            if (other == direction || other->directionType != DirectionRehearsal || !grip || grip->scene() != score.scene)
                continue;
            marks.append({rehearsalBox(*grip), 0.0, MarkRules::markAir * k});
        }
    }
    const Flow flow = score.page->flow();
    QPointF by = flow.point(moveLater(flow, marks, pieces), 0);
    by += keepInFrame(score, *measure, pieces);
    by += clearOfOpening(score, *measure, pieces);
    direction->clearance = QPointF(flow.along(by), flow.acrossSign() * flow.across(by)) / (k * partScale);
}

} // namespace

bool Score::genDirectionItem(int measureNo, int partNo, int voiceNo, int directionNo,
                             Direction *direction, double partScale)
{
    const QPointF ref = refPosOfDirection(measureNo, partNo, voiceNo, directionNo);
    const SymbolRef tag {ItemDirection, measureNo, partNo, voiceNo, -1, directionNo};
    return SceneBuilder::placeDirection(*this, ref, tag, direction, partScale);
}

QPointF SceneBuilder::borrowedDirectionRef(const Direction *direction) const
{
    // The notes a borrowed direction refers to are not drawn: it stands at the start of the
    // run, or at its end when it belongs to the measure's end.
    const QRectF &frame = measure->measureRect;
    const double across = Score::directionStageRef(direction->directionType)
        ? flow.firstPartEdge(frame)
        : measure->staffCenter(direction->staff, part);
    const double along = direction->refNoteNo == RefMeasureEnd ? flow.end(frame) : flow.start(frame);
    return flow.point(along, across);
}

// Words, dynamics and tempo marks.
bool SceneBuilder::keepsClear(DirectionType type)
{
    return MarkRules::stacksAtNote(type);
}

bool SceneBuilder::placeDirection(Score &score, const QPointF &ref, const SymbolRef &tag,
                                  Direction *direction, double partScale, Measure *host)
{
    const Part *part = score.parts[tag.part];
    const DirectionType type = direction->directionType;
    const bool dcds = type == DirectionWords
        && (direction->text.startsWith(QLatin1String("D.C."))
            || direction->text.startsWith(QLatin1String("D.S.")));
    // A part left out of the output keeps only the marks that concern every player.
    if (!part->partOutput && !Score::directionStageRef(type) && !dcds)
        return true;
    const Flow flow = score.page->flow();
    if (isDirectionSpanner(type)) {
        DirectionLine::handOff(score, part, host ? host : score.measures[tag.measure], tag.voice,
                               direction, flow.along(ref), partScale);
        return true;
    }
    const QString navigation = navigationGlyph(type);
    const bool drawn = type == DirectionDynamics || type == DirectionWords
        || type == DirectionRehearsal || type == DirectionMetronome || !navigation.isEmpty();
    if (!drawn || MarkRules::repeatsDrawnMark(score, tag, *direction))
        return true;
    const bool horizontal = flow.horizontal();
    const double k = score.page->pixelPerMillimeter;
    const double s = partScale;
    if (type != DirectionMetronome)
        score.setDirectionInitialPos(direction);
    // The offset ratio runs along time and across it (down, or to the left).
    const auto at = [&](double rx, double ry) {
        return flow.point(flow.along(ref) + s * rx, flow.across(ref) + flow.acrossSign() * s * ry) * k;
    };
    const Placement placed = [&](double extraX) {
        return at(direction->offsetFontRatioX, direction->offsetFontRatioY) + QPointF(extraX, 0);
    };

    switch (type) {
    case DirectionDynamics: {
        const double size =
            MarkRules::dynamicsSize(*score.style, part->notationstyle) * MarkRules::markScale(*direction);
        const QString name = MarkRules::dynamicsGlyph(*direction, part->notationstyle, flow);
        QGraphicsItem *item = Score::makePartSvgItem(&score, tag.part, true, name, false, horizontal, size, size);
        item->setZValue(ZSymbolGlyph);
        item->setPos(placed(0));
        DirectionLine::applyVisibility(score, item, direction);
        DirectionLine::registerItem(score, item, tag, direction, false);
        clearDirection(score, tag, direction, s, {item}, host);
        break;
    }
    case DirectionWords: {
        QGraphicsItem *item = makeWordsItem(&score, direction, placed);
        drawAtScale(score, item, direction);
        if (const Measure *measure = host ? host : score.measures.value(tag.measure))
            cutContinuation(score, *measure, *direction, item);
        DirectionLine::registerItem(score, item, tag, direction, true);
        clearDirection(score, tag, direction, s, {item}, host);
        break;
    }
    case DirectionRehearsal: {
        QGraphicsItemGroup *group = makeRehearsalItem(&score, direction->text);
        const QRectF r = drawAtScale(score, group, direction);
        auto *handle = new MovableItem(&score, int(r.width()), int(0.7 * r.height()));
        placeWithHandle(&score, group, handle, placed(0), tag, direction);
        clearRehearsal(score, tag, direction, s, {group, handle}, host);
        break;
    }
    case DirectionMetronome: {
        QGraphicsItemGroup *group = makeMetronomeItem(&score, direction->text);
        const QRectF r = drawAtScale(score, group, direction);
        auto *handle = new MovableItem(&score, int(r.width()), int(r.height()));
        // Unmoved on a vertical page, the mark stands where clearing it sets it across, whatever
        // its ratio across.
        const bool unmoved = !horizontal && !direction->edited;
        const QPointF anchor = unmoved ? at(direction->offsetFontRatioX, 1.0) : placed(0);
        placeWithHandle(&score, group, handle, anchor, tag, direction);
        clearDirection(score, tag, direction, s, {group, handle}, host);
        break;
    }
    default: {
        const QString name = navigation + navigationSuffix(type, direction->rotation, horizontal);
        const double scale = MarkRules::markScale(*direction);
        QGraphicsItem *item = Score::makePartSvgItem(&score, tag.part, true, name, false, horizontal, scale, scale);
        item->setPos(placed(0));
        DirectionLine::applyVisibility(score, item, direction);
        DirectionLine::registerItem(score, item, tag, direction, true);
        clearNavigation(score, tag, direction, s, {item}, host);
        break;
    }
    }
    return true;
}
