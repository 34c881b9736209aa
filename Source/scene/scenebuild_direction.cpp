#include "score.h"

#include "model/direction.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "scene/directionline.h"
#include "scene/movableitem.h"
#include "scene/mytextitem.h"
#include "scene/scene.h"
#include "scene/scenebuilder.h"

#include <QGraphicsItemGroup>
#include <QGraphicsRectItem>
#include <QGraphicsSvgItem>
#include <QGraphicsTextItem>
#include <QPen>
#include <QRegularExpression>

#include <functional>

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
    item->setFont(direction->ownFont ? direction->font : style->textFont);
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
    DirectionLine::applyVisibility(*score, item, direction);
    return item;
}

// A staff-notation score in vertical writing reads its tempo turned, whatever the part.
bool metronomeTurned(const Score *score)
{
    const Part *first = score->parts.value(0);
    return !score->page->flow().horizontal() && first && first->notationstyle == StaffNotation;
}

QGraphicsItemGroup *makeMetronomeItem(Score *score, int partNo, const QString &text)
{
    const QList<Part *> &parts = score->parts;
    const double maxNoteFontSize = score->maxNoteFontSize;
    const bool horizontal = score->page->flow().horizontal();
    const double f = parts[partNo]->notationstyle == StaffNotation ? 0.65 : 0.8;
    int glyphPart = 0;
    for (int p = 1; p < parts.size(); ++p) {
        if (parts[p]->noteFontSize > parts[glyphPart]->noteFontSize)
            glyphPart = p;
    }
    const double u = maxNoteFontSize * f * 0.095 * 30;
    // Down the page the glyphs follow one another along time, in the column of the mark; a
    // turned mark is laid out across and turned as a whole.
    const Flow run(horizontal || metronomeTurned(score));
    double a = 0;
    auto *group = new QGraphicsItemGroup;
    const auto add = [&](const QString &name, double size, double across, double advance) {
        QGraphicsSvgItem *glyph = Score::makePartSvgItem(score, glyphPart, true, name, false, horizontal,
                                                  size, size);
        glyph->setPos(run.point(a, run.horizontal() ? across : 0.0));
        group->addToGroup(glyph);
        a += advance * u;
    };
    static const QRegularExpression firstDigit(QStringLiteral("[1-9]"));
    for (const QChar c : text) {
        if (c == QLatin1Char('Q')) {
            add(QStringLiteral("Metronome-Quarter"), f, 0, 1);
        } else if (c == QLatin1Char('E')) {
            add(QStringLiteral("Metronome-Eigth"), f, 0, 1.6);
        } else if (c == QLatin1Char('H')) {
            add(QStringLiteral("Metronome-Half"), f, 0, 1);
        } else if (c == QLatin1Char('.')) {
            add(QStringLiteral("Metronome-Dot"), f, 0, 0.8);
        } else if (c == QLatin1Char('=')) {
            add(QStringLiteral("Metronome-Equal"), f, 0, 1.2);
        } else if (c != QLatin1Char(' ')) {
            const int from = text.indexOf(firstDigit);
            if (from < 0)
                continue;
            for (const QChar digit : text.mid(from))
                add(QString(digit) + QStringLiteral("_tempo"), f * 1.1, maxNoteFontSize * f, 0.8);
            break;
        }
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
    if (!drawn)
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
        double size = score.style->dynamicsScale;
        QString name = direction->text;
        if (part->notationstyle == StaffNotation) {
            size *= 0.93;
            name = flow.glyphName(name);
        }
        QGraphicsItem *item = Score::makePartSvgItem(&score, tag.part, true, name, false, horizontal, size, size);
        item->setZValue(ZSymbolGlyph);
        item->setPos(placed(0));
        DirectionLine::registerItem(score, item, tag, direction, false);
        break;
    }
    case DirectionWords:
        DirectionLine::registerItem(score, makeWordsItem(&score, direction, placed), tag, direction,
                                    true);
        break;
    case DirectionRehearsal: {
        QGraphicsItemGroup *group = makeRehearsalItem(&score, direction->text);
        const QRectF r = group->boundingRect();
        auto *handle = new MovableItem(&score, int(r.width()), int(0.7 * r.height()));
        placeWithHandle(&score, group, handle, placed(0), tag, direction);
        break;
    }
    case DirectionMetronome: {
        QGraphicsItemGroup *group = makeMetronomeItem(&score, tag.part, direction->text);
        const QRectF r = group->boundingRect();
        auto *handle = new MovableItem(&score, int(r.width()), int(r.height()));
        if (metronomeTurned(&score)) {
            group->setRotation(90);
            handle->setRotation(90);
        }
        // Unmoved on a vertical page, the mark stands one note-font size to the left whatever
        // its ratio across.
        const bool unmoved = !horizontal && !direction->edited;
        const QPointF anchor = unmoved ? at(direction->offsetFontRatioX, 1.0) : placed(0);
        placeWithHandle(&score, group, handle, anchor, tag, direction);
        break;
    }
    default: {
        const QString name = navigation + navigationSuffix(type, direction->rotation, horizontal);
        const double scale = direction->scale;
        QGraphicsItem *item = Score::makePartSvgItem(&score, tag.part, true, name, false, horizontal, scale, scale);
        item->setPos(placed(0));
        DirectionLine::registerItem(score, item, tag, direction, true);
        break;
    }
    }
    return true;
}
