/*
 * Turns one direction of the score into a graphics item and puts it in the scene. genDirectionItem
 * finds the reference point and builds a tag; placeDirection then filters by part, picks an item
 * maker by direction type, positions the result through a Placement closure, and flags, tags and
 * adds it. Reference points are in millimetres and become scene units when the closure multiplies
 * them by pixelPerMillimeter. borrowedDirectionRef supplies a reference point that does not depend
 * on drawn notes.
 */
#include "score.h"

#include "direction.h"
#include "measure.h"
#include "mytextitem.h"
#include "page.h"
#include "part.h"
#include "scene.h"
#include "style.h"
#include "watcheritem.h"

#include <QCursor>
#include <QGraphicsItemGroup>
#include <QGraphicsRectItem>
#include <QGraphicsSvgItem>
#include <QGraphicsTextItem>
#include <QRegularExpression>

#include <functional>

namespace {

// The glyph of a navigation sign, by direction type.
QString navigationGlyph(DirectionType type)
{
    // An empty name for the remaining types makes placeDirection skip the direction.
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

// The scene position of a direction from its reference point, the x shifted by `extraX`
// scene units in vertical writing.
using Placement = std::function<QPointF(double extraX)>;

// Types drawn even for a part whose partOutput is off. The range test relies on the enum keeping
// the navigation types together, so a type inserted between DirectionCoda and DirectionDSalFine is
// included too.
bool stageLevel(DirectionType type)
{
    return type == DirectionRehearsal || type == DirectionMetronome
        || (type >= DirectionCoda && type <= DirectionDSalFine);
}


// Chooses turned, stacked or plain text from the rotation setting, the page's writing direction
// and a leading dot in the text. As a side effect it updates direction->visible.
QGraphicsItem *makeWordsItem(const Score *score, Direction *direction, const Placement &placed)
{
    const Page *page = score->page;
    const Style *style = score->style;
    const bool vertical = !page->flow().horizontal();
    const Rotation R = direction->rotation;
    // A leading dot is a marker that is stripped before display. On a vertical page with default
    // rotation it asks for stacked writing instead of a turned line.
    const bool dot = direction->text.startsWith(QLatin1Char('.'));
    const bool one = direction->text.size() == 1;
    QString t = direction->text;
    // The dot is still in front here, and remove(0, 1) below counts on it being the first
    // character after the conversion.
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
    // Qt turns an item clockwise about its origin, so turned text lies to the left of its
    // position; one text height in x makes up for that. An edited direction gets no such shift, so
    // its offsets apply as they are.
    const double L = direction->edited ? 0.0 : style->textFontHeight;
    // The turn inside this branch applies to a single character under default rotation on a
    // vertical page: "f" is turned and shifted by L there, but stays upright at placed(0) on a
    // horizontal page.
    if ((R == RotationDefault && (!vertical || one)) || R == RotationHorizontal) {
        item->setVertWriting(false);
        if (vertical && R == RotationDefault && !dot)
            item->setRotation(90);
        item->setPos(!vertical || dot ? placed(0) : placed(L));
    } else if ((R != RotationVertical && dot && vertical) || R == RotationVerticalWriting) {
        // Text without a dot was constructed with vertical writing off, so the flag has to be set
        // here for RotationVerticalWriting.
        item->setVertWriting(true);
        item->setPos(vertical ? placed(L) : placed(0));
    } else if ((R == RotationDefault && vertical) || R == RotationVertical) {
        item->setVertWriting(false);
        item->setRotation(90);
        item->setPos(vertical ? placed(L) : placed(0));
    }
    // Any value other than these three leaves direction->visible as it was, and the output step
    // below reads that stored value.
    if (direction->visibility == VisibilityDefault || direction->visibility == VisibilityVisible)
        direction->visible = true;
    else if (direction->visibility == VisibilityInvisible)
        direction->visible = false;
    // Clean output really hides an invisible direction; otherwise it is drawn at half opacity and
    // can still be clicked.
    if (score->cleanOutput)
        item->setVisible(direction->visible);
    else
        item->setOpacity(direction->visible ? 1.0 : 0.5);
    return item;
}

// Reads the tempo text as a code, one glyph per character, with `a` as the running x position.
// "Q=120" gives a quarter at 0, the equal sign at 1u, then the digits at 2.2u, 3.0u and 3.8u.
QGraphicsItem *makeMetronomeItem(Score *score, int partNo, const QString &text)
{
    const QList<Part *> &parts = score->parts;
    const double maxNoteFontSize = score->maxNoteFontSize;
    const bool horizontal = score->page->flow().horizontal();
    const double f = parts[partNo]->notationstyle == StaffNotation ? 0.65 : 0.8;
    // Glyphs are made for the part with the largest note font, the lowest index winning a tie;
    // partNo only decides the factor f.
    int glyphPart = 0;
    for (int p = 1; p < parts.size(); ++p) {
        if (parts[p]->noteFontSize > parts[glyphPart]->noteFontSize)
            glyphPart = p;
    }
    // The unit of advance between glyphs: a largest font size of 10 with f at 0.8 gives 22.8.
    const double u = maxNoteFontSize * f * 0.095 * 30;
    double a = 0;
    auto *group = new QGraphicsItemGroup;
    const auto add = [&](const QString &name, double size, double across, double advance) {
        QGraphicsSvgItem *glyph = Score::makePartSvgItem(score, glyphPart, true, name, false, horizontal,
                                                  size, size);
        glyph->setPos(a, across);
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
            // The search covers the whole text and starts at a digit from 1 to 9, so leading zeros
            // drop out: "Q=096" shows 9 and 6. Every character from there on becomes a "_tempo"
            // glyph, which is why the loop ends afterwards.
            const int from = text.indexOf(firstDigit);
            if (from < 0)
                continue;
            for (const QChar digit : text.mid(from))
                add(QString(digit) + QStringLiteral("_tempo"), f * 1.1, maxNoteFontSize * f, 0.8);
            break;
        }
    }
    // A staff-notation score in vertical writing reads its tempo turned.
    if (!horizontal && parts.value(0) && parts[0]->notationstyle == StaffNotation)
        group->setRotation(90);
    return group;
}

} // namespace

bool Score::genDirectionItem(int measureNo, int partNo, int voiceNo, int directionNo,
                             Direction *direction, double partScale)
{
    const QPointF ref = refPosOfDirection(measureNo, partNo, voiceNo, directionNo);
    // The tag carries the direction's address, which placeDirection uses to pick the part and to
    // label the finished item.
    const SymbolRef tag {ItemDirection, measureNo, partNo, voiceNo, -1, directionNo};
    return placeDirection(ref, tag, direction, partScale);
}

QPointF Score::borrowedDirectionRef(const Measure *host, int part, const Direction *direction) const
{
    // The notes a borrowed direction refers to are not drawn: it stands at the start of the
    // run, or at its end when it belongs to the measure's end.
    const Flow flow = page->flow();
    const QRectF &frame = host->measureRect;
    // Stage-wide types measure from the edge of the first part, the others from the centre of the
    // direction's own staff.
    const double across = directionStageRef(direction->directionType)
        ? flow.firstPartEdge(frame)
        : host->staffCenter(direction->staff, part);
    const double along = direction->refNoteNo == RefMeasureEnd ? flow.end(frame) : flow.start(frame);
    return flow.point(along, across);
}

// Returns true also when nothing is drawn; a skipped direction keeps whatever direction->item
// held.
bool Score::placeDirection(const QPointF &ref, const SymbolRef &tag, Direction *direction,
                           double partScale)
{
    const Part *part = parts[tag.part];
    const DirectionType type = direction->directionType;
    // Navigation typed as plain words passes the part filter too. The prefix is case-sensitive:
    // "D.S. al Coda" passes, "d.s." does not.
    const bool dcds = type == DirectionWords
        && (direction->text.startsWith(QLatin1String("D.C."))
            || direction->text.startsWith(QLatin1String("D.S.")));
    if (!part->partOutput && !stageLevel(type) && !dcds)
        return true;
    const bool horizontal = page->flow().horizontal();
    const double k = page->pixelPerMillimeter;
    const double s = partScale;
    // Comes before any call of `placed`, which reads the offsets at call time, not when the
    // closure is made.
    if (type != DirectionMetronome)
        setDirectionInitialPos(direction);
    // On a vertical page the offsets turn: the X ratio runs down and the Y ratio leftwards. With
    // ref (100, 50), s 2, ratios (1, 3) and k 10, horizontal gives (1020, 560) and vertical (940,
    // 520) plus extraX. The closure captures by reference and must not outlive this call.
    const Placement placed = [&](double extraX) {
        const double rx = direction->offsetFontRatioX;
        const double ry = direction->offsetFontRatioY;
        return horizontal ? QPointF((ref.x() + s * rx) * k, (ref.y() + s * ry) * k)
                          : QPointF((ref.x() - s * ry) * k + extraX, (ref.y() + s * rx) * k);
    };

    QGraphicsItem *item = nullptr;
    bool hover = true;
    switch (type) {
    case DirectionDynamics: {
        double size = style->dynamicsScale;
        QString name = direction->text;
        if (part->notationstyle == StaffNotation) {
            size *= 0.93;
            name = page->flow().glyphName(name);
        }
        item = makePartSvgItem(this, tag.part, true, name, false, horizontal, size, size);
        item->setZValue(ZSymbolGlyph);
        item->setPos(placed(0));
        // Dynamics go without hover events and the arrow cursor, but stay selectable and movable.
        hover = false;
        break;
    }
    case DirectionWords:
        item = makeWordsItem(this, direction, placed);
        break;
    case DirectionRehearsal: {
        QGraphicsTextItem *text = makePartTextItem(direction->text, style->rehearsalMarkSize);
        const QRectF bounds = text->boundingRect();
        auto *frame = new QGraphicsRectItem(0, 0, bounds.width(), 0.85 * bounds.height());
        // Grouping makes text and frame move and select as one item; position, flags and tag go on
        // the group.
        auto *group = new QGraphicsItemGroup;
        group->addToGroup(text);
        group->addToGroup(frame);
        group->setPos(placed(0));
        item = group;
        break;
    }
    case DirectionMetronome: {
        item = makeMetronomeItem(this, tag.part, direction->text);
        // An unedited metronome on a vertical page stands one partScale left of the reference and
        // ignores offsetFontRatioY: ref x 100, s 2 and k 10 give 980.
        const QPointF unmoved((ref.x() - s) * k, (ref.y() + s * direction->offsetFontRatioX) * k);
        item->setPos(horizontal || direction->edited ? placed(0) : unmoved);
        break;
    }
    default: {
        QString name = navigationGlyph(type);
        if (name.isEmpty())
            return true;
        // Turning picks a separate "_V" glyph instead of rotating the item. Coda and Segno stay
        // upright under default rotation, but an explicit RotationVertical turns them as well.
        const bool turn = (direction->rotation == RotationDefault && !horizontal
                           && type != DirectionCoda && type != DirectionSegno)
            || direction->rotation == RotationVertical;
        if (turn)
            name += QStringLiteral("_V");
        const double scale = direction->scale;
        item = makePartSvgItem(this, tag.part, true, name, false, horizontal, scale, scale);
        item->setPos(placed(0));
        break;
    }
    }
    item->setFlag(QGraphicsItem::ItemIsSelectable);
    item->setFlag(QGraphicsItem::ItemIsMovable);
    if (hover) {
        item->setAcceptHoverEvents(true);
        item->setCursor(Qt::ArrowCursor);
    }
    direction->item = item;
    setItemDataDirection(item, tag.measure, tag.part, tag.voice, tag.index);
    scene->addItem(item);
    // Qt wants both items in the same scene before a filter is installed, so this has to follow
    // addItem.
    if (watcherItem)
        item->installSceneEventFilter(watcherItem);
    return true;
}

