#include "scene/brackets.h"

#include "layout/markrules.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/lineitem.h"
#include "scene/mypath.h"
#include "scene/scene.h"

#include <QGraphicsItemGroup>
#include <QPen>

#include <algorithm>

Brackets::Brackets(Score *openScore, Part *linePart, QObject *)
    : DirectionLine(openScore, linePart, QStringLiteral("bracket line"))
{
    clear();
}

void Brackets::clear()
{
    emptySlots();
}

void Brackets::bracketBegin2(Measure *measure, int voice, Direction *direction, double location)
{
    keepStart(*this, measure, voice, direction, location);
}

bool Brackets::bracketStop2(Measure *measure, Direction *direction, double stopLocation)
{
    const Stop stop = takeStart(*this, measure, direction);
    if (!stop.open)
        return stop.dropped;
    Direction *D = stop.start;
    const Flow flow = score->page->flow();
    const double k = score->page->pixelPerMillimeter;
    const double F = part->noteFontSize;
    // Hooks, waves and strokes are as large as the user sized the line; its length is its notes'.
    const double size = F * MarkRules::markScale(*D);
    const MarkRules::BracketShape shape = MarkRules::bracketShape(*D);
    const bool wave = shape == MarkRules::BracketShape::Wave;
    const bool zigzag = shape == MarkRules::BracketShape::Zigzag;
    const bool dashes = stop.slot >= DashesSlot;
    const LineType lineType = dashes ? LineDashed : D->lineType;
    // A line the user has not moved stands clear of the notes, its hooks as long as its scale
    // makes them; dashes run on from the words they extend.
    const bool clearing = !D->edited;
    const QRectF words = clearing && dashes ? openingWords(stop) : QRectF();
    for (const Piece &piece : pieces(stop, stopLocation, true)) {
        const LineEndType from = piece.count == 1 ? D->lineEnd : LineEndNone;
        const LineEndType to = piece.last ? direction->lineEnd : LineEndNone;
        // The user's move along time shifts the first and the last piece, not those between.
        const bool moved = piece.last || piece.count == 1;
        double along = piece.start + (moved ? F * D->offsetFontRatioX : 0.0);
        const bool afterWords = piece.count == 1 && !words.isNull();
        if (afterWords)
            along = std::max(along, flow.end(words) / k + 0.3 * F);
        const double length = piece.end - along + (moved ? F * D->offsetFontRatioX : 0.0);
        if (afterWords && length <= 0.0)
            continue;
        QGraphicsItem *item;
        if (wave || zigzag) {
            auto *path = new MyPath;
            path->draw(wave ? PathWave : PathZigzag, length * k, flow.horizontal(), size * k * 0.3);
            item = path;
        } else {
            auto *group = new QGraphicsItemGroup;
            drawBracket(group, lineType, length, from, to, size);
            item = group;
        }
        item->setPos(piecePos(stop, piece, D->staff, along));
        if (afterWords) {
            const QPointF level = flow.point(0.0, flow.across(words.center()) - flow.across(item->pos()));
            item->moveBy(level.x(), level.y());
        }
        // Dashes after words stand on the words' level, which the placement set clear of what
        // the dashes run over.
        if (clearing && !afterWords) {
            const double centre = score->measures[piece.index]->staffCenter(D->staff, stop.partIndex) * k;
            if (const Measure::PlacedMark *placed = placedOf(stop, piece))
                moveToPlaced(item, *placed, centre);
        }
        applyVisibility(*score, item, D);
        const Measure &line = *score->measures[piece.index];
        if (piece.count > 1) {
            score->scene->addItemOnLineOf(item, line);
        } else if (wave || zigzag) {
            registerItem(*score, item, stop.tag, D, true);
            score->scene->noteLineOf(item, line);
        } else {
            score->scene->addItemOnLineOf(item, line);
            addHandle(item, stop, true);
        }
    }
    return true;
}

QRectF Brackets::openingWords(const Stop &stop) const
{
    // The words stand before the dashes in the direction that opens both, read one after the
    // other at one note.
    const Measure *home = score->measures.value(stop.tag.measure);
    const Voice *voice = home ? home->voice(stop.tag.part, stop.tag.voice) : nullptr;
    if (!voice || !MarkRules::dashesAfterWords(voice->directions, stop.tag.index))
        return {};
    const Direction *words = voice->directions[stop.tag.index - 1];
    if (!words->item || words->item->scene() != score->scene || !words->item->isVisible())
        return {};
    return words->item->sceneBoundingRect();
}

void Brackets::drawBracket(QGraphicsItemGroup *group, LineType lineType, double length,
                           LineEndType fromEndType, LineEndType toEndType, double size) const
{
    const double k = score->page->pixelPerMillimeter;
    drawLinePiece(group, score->page->flow(), lineType, length * k, fromEndType, toEndType,
                  size * MarkRules::bracketHook * k, size * MarkRules::linePen * k);
}

void Brackets::drawLinePiece(QGraphicsItemGroup *group, const Flow &flow, LineType lineType,
                             double length, LineEndType fromEndType, LineEndType toEndType,
                             double hook, double penWidth)
{
    Qt::PenStyle style = Qt::SolidLine;
    if (lineType == LineDashed)
        style = Qt::DashLine;
    else if (lineType == LineDotted)
        style = Qt::DotLine;
    QPen pen(QColor(0, 0, 0, 255));
    pen.setWidthF(penWidth);
    pen.setStyle(style);
    pen.setCapStyle(Qt::FlatCap);
    const auto add = [group](const QLineF &line, const QPen &linePen) {
        auto *item = new LineItem(line);
        item->setPen(linePen);
        group->addToGroup(item);
    };
    add(flow.line(0, 0, length, 0), pen);
    // Invisible: it reaches to one side so that the piece's grip has some depth.
    QPen spacer;
    spacer.setColor(QColor(0, 0, 0, 0));
    add(flow.line(0, MarkRules::lineSpacer, length, 0), spacer);
    // "Up" points against the across axis's page direction: up the page, or to the right.
    const auto hookAcross = [&](LineEndType end) {
        return end == LineEndUp ? -flow.acrossSign() * hook : flow.acrossSign() * hook;
    };
    if (fromEndType == LineEndUp || fromEndType == LineEndDown)
        add(flow.line(0, 0, 0, hookAcross(fromEndType)), pen);
    if (toEndType == LineEndUp || toEndType == LineEndDown)
        add(flow.line(length, 0, length, hookAcross(toEndType)), pen);
}
