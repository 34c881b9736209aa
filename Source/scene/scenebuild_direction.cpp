#include "score.h"

#include "layout/alignitem.h"
#include "layout/aligner.h"
#include "layout/dynamicstext.h"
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

// A dynamic: the common note font's glyph of it, or where the font has none, its text in the
// dynamics' face, turned down the page in vertical writing, at the dynamic's scale.
QGraphicsItem *makeDynamicsItem(Score &score, int partNo, const Direction &direction)
{
    const Part &part = *score.parts[partNo];
    const Flow flow = score.page->flow();
    const double scale = MarkRules::markScale(direction);
    if (DynamicsText::hasGlyph(direction.text)) {
        const double size = MarkRules::dynamicsSize(*score.style, part.notationstyle) * scale;
        const QString name = MarkRules::dynamicsGlyph(direction, part.notationstyle, flow);
        return Score::makePartSvgItem(&score, partNo, true, name, false, flow.horizontal(), size, size);
    }
    auto *item = new MyTextItem(direction.text, false);
    item->setFont(DynamicsText::font(score, part));
    item->setScale(scale);
    // Turned a quarter clockwise and moved right by its line's depth, the text stands right of its
    // corner, as a turned glyph does.
    if (DynamicsText::turned(score))
        item->setTransform(QTransform(0, 1, -1, 0, item->boundingRect().height(), 0));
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

void moveBy(const QList<QGraphicsItem *> &pieces, const QPointF &by)
{
    for (QGraphicsItem *piece : pieces)
        piece->moveBy(by.x(), by.y());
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

// The across span (mm, smaller coordinate first) the bar lines of part `p` are drawn over in
// `measure`; none where the part takes no room.
std::optional<std::pair<double, double>> barSpan(const Score &score, const Measure &measure, int p)
{
    const MePart *mePart = measure.meParts.value(p);
    if (!score.parts[p]->partOutput || !mePart || mePart->partWidth <= 0.0)
        return std::nullopt;
    return MarkRules::barSpan(score, measure, p);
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

// Sets the drawn `pieces` of an unmoved word, dynamic, tempo or rehearsal mark or navigation
// sign where the line's placement set it, and records the move in the direction. The placement
// keeps it clear of its part's notes and marks and the marks placed before it, inside the
// page's frame and a tempo mark inside its measure; the row was fitted to it.
void clearDirection(Score &score, const SymbolRef &tag, Direction *direction, double partScale,
                    const QList<QGraphicsItem *> &pieces, const Measure *host)
{
    direction->clearance = QPointF();
    const DirectionType type = direction->directionType;
    if (direction->edited || !(SceneBuilder::keepsClear(type) || MarkRules::standsAtEdge(type)))
        return;
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    const Measure *measure = host ? host : score.measures.value(tag.measure);
    if (!measure)
        return;
    // A tempo, rehearsal mark or sign belongs to the line: whichever part the file gives it to,
    // it stands over the line's first row.
    const bool ofLine = Score::directionStageRef(type);
    const int part = ofLine ? firstRowPart(score, *measure) : tag.part;
    const int staff = ofLine ? 0 : direction->staff;
    const auto placed = measure->placedMarks.constFind(direction);
    if (placed == measure->placedMarks.cend())
        return;
    // Set by where along its measure it starts, so that the bounds it was placed in (the
    // page's frame, a tempo mark's measure) hold as drawn.
    const QRectF drawn = outline(pieces);
    const double along = flow.start(measure->measureRect) + placed->from - flow.start(drawn) / k;
    const QPointF by = SceneBuilder::moveToPlaced(flow, placed->side, placed->near, along, measure->staffCenter(staff, part) * k, k, drawn);
    moveBy(pieces, by);
    // In the units of the offset ratio, across counted as the ratio counts it.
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

QPointF SceneBuilder::borrowedDirectionRef(const Direction *direction, double share) const
{
    // The notes a borrowed direction refers to are not drawn: it stands along the run's rest at
    // its time in the run, where the line's placement set it.
    const QRectF &frame = measure->measureRect;
    const double across = Score::directionStageRef(direction->directionType)
        ? flow.firstPartEdge(frame)
        : measure->staffCenter(direction->staff, part);
    const double notes = flow.start(frame) + measure->aligner->getStartPad();
    const double end = flow.end(frame) - measure->aligner->getEndPad();
    return flow.point(notes + share * std::max(0.0, end - notes), across);
}

QPointF SceneBuilder::moveToPlaced(const Flow &flow, int side, double near, double along, double centre, double k,
                                   const QRectF &drawn)
{
    const auto [low, high] = acrossExtent(flow, drawn);
    const double outward = -side * flow.acrossSign();
    const double edge = centre + outward * near * k;
    return flow.point(along * k, outward < 0 ? edge - high : edge - low);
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
    const QString navigation = MarkRules::navigationGlyph(*direction, flow);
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
        QGraphicsItem *item = makeDynamicsItem(score, tag.part, *direction);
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
        clearDirection(score, tag, direction, s, {group, handle}, host);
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
        const QString &name = navigation;
        const double scale = MarkRules::markScale(*direction);
        QGraphicsItem *item = Score::makePartSvgItem(&score, tag.part, true, name, false, horizontal, scale, scale);
        item->setPos(placed(0));
        DirectionLine::applyVisibility(score, item, direction);
        DirectionLine::registerItem(score, item, tag, direction, true);
        clearDirection(score, tag, direction, s, {item}, host);
        break;
    }
    }
    return true;
}
