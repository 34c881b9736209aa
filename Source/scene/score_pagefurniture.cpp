#include "score.h"

#include "layout/creditlayout.h"
#include "layout/linelayout.h"
#include "layout/measurenumber.h"
#include "model/credit.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/page.h"
#include "model/part.h"
#include "model/partname.h"
#include "model/style.h"
#include "model/voice.h"
#include "scene/glyphitem.h"
#include "scene/lineitem.h"
#include "scene/mytextitem.h"
#include "scene/pageframe.h"
#include "scene/pagerender.h"
#include "scene/scene.h"
#include "scene/watcheritem.h"

#include <QCursor>
#include <QDomElement>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGraphicsItemGroup>
#include <QGraphicsRectItem>
#include <QMap>
#include <QPen>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// A text item in a copy of `font` with the given pixel size.
MyTextItem *textItem(const QString &text, bool vertical, QFont font, int pixelSize)
{
    auto *item = new MyTextItem(text, vertical);
    font.setPixelSize(std::max(1, pixelSize));
    item->setFont(font);
    return item;
}

// Whether a line of the page that is current draws the part abbreviations: the first line
// when the full names are off there, every later line unless they stand on the first only.
bool pageDrawsAbbreviations(const Score &score)
{
    const Page &page = *score.page;
    const QRectF paper(page.pageOrigin, page.pageSize);
    const QList<Measure *> &frames = score.measuresGen;
    const auto onPaper = [&paper](const Measure *measure) {
        return paper.contains(measure->drawn(measure->measureRect).center());
    };
    // A page begins with a line: one past the first that holds a measure of the page being
    // built draws the later lines' names. Walking every measure for each line start would
    // take a long score's build the square of its length.
    const int pageFirst = score.scene ? score.scene->pageFirstFrame() : 0;
    if (pageFirst > 0 && pageFirst < frames.size() && onPaper(frames[pageFirst]))
        return !page.displayPartAbbrName1st;
    for (int j = 0; j < frames.size(); ++j) {
        if (!LineLayout::beginsLine(frames, j) || !onPaper(frames[j]))
            continue;
        if (j == 0 ? !page.displayPartFullName : !page.displayPartAbbrName1st)
            return true;
    }
    return false;
}

// Whether the part abbreviations before the lines of the page that is current reach across
// the start of the page area's frame: the line start moves in for them, but not past the
// frame. A page whose lines show no abbreviation keeps its frame on its area.
bool namesBeforeFrame(const Score &score)
{
    return score.page->displayPartAbbrName && LineLayout::abbreviationsBeyondMargin(score) > 0.0
        && pageDrawsAbbreviations(score);
}

// The rectangle of the page that its area's frame is drawn round (mm, from the page's corner);
// `namesOut` when part abbreviations reach across the area's start.
QRectF framedArea(const Page &page, bool namesOut)
{
    const QRectF &area = page.pageArea;
    if (!namesOut)
        return area;
    // The abbreviations then stand from 2 mm inside the paper on: the frame starts 1 mm inside
    // it, so that its line does not run through them.
    const Flow flow = page.flow();
    const double start = std::min(flow.start(area), 1.0);
    return flow.rect(start, flow.across(area.topLeft()), flow.end(area) - start, flow.across(area.size()));
}

// The frame of the page's area; `namesOut` when part abbreviations reach across its start.
void addPageAreaBox(Scene *scene, const Page *page, const QPen &pen, bool namesOut)
{
    const double k = page->pixelPerMillimeter;
    const QRectF area = framedArea(*page, namesOut);
    auto *box = new QGraphicsRectItem(0, 0, area.width() * k, area.height() * k);
    box->setPos((page->pageOrigin + area.topLeft()) * k);
    box->setPen(pen);
    box->setZValue(ZGrid);
    scene->addItem(box);
}

// The pen of the stage lines and the page area's frame.
QPen stagePen(const Style &style, const Page &page)
{
    QPen pen;
    pen.setWidth(int(style.stageLineWidth * page.pixelPerMillimeter));
    return pen;
}

// The credit element of the file around a credit's words.
QDomElement creditElement(const Credit &credit)
{
    return credit.element.parentNode().toElement();
}

// The page of the file's pages that a credit is written for; 1 when the file names none.
int creditPage(const Credit &credit)
{
    bool ok = false;
    const int page = creditElement(credit).attribute(QStringLiteral("page")).toInt(&ok);
    return ok && page >= 1 ? page : 1;
}

// The rank of a credit among the names of a score: that of its type where the file gives one
// (title, subtitle, composer, lyricist, arranger, rights), else its index; 0 is the title's.
int creditPlace(const Credit &credit, int index)
{
    static const QStringList types = {"title", "subtitle", "composer", "lyricist", "arranger", "rights"};
    const QDomElement element = creditElement(credit);
    for (QDomElement type = element.firstChildElement(QStringLiteral("credit-type")); !type.isNull();
         type = type.nextSiblingElement(QStringLiteral("credit-type"))) {
        const int place = int(types.indexOf(type.text().trimmed()));
        if (place >= 0)
            return place;
    }
    return index;
}

// The item's font made smaller, a point at a time, until the drawn text fits `room` (scene
// units); never below a readable size.
void shrinkToFit(MyTextItem *item, QFont font, const QSizeF &room)
{
    constexpr int smallest = 6;
    const auto fits = [&] {
        const QSizeF drawn = item->mapRectToParent(item->boundingRect()).size();
        return drawn.width() <= room.width() && drawn.height() <= room.height();
    };
    while (!fits() && font.pointSize() > smallest) {
        font.setPointSize(font.pointSize() - 1);
        item->setFont(font);
    }
}

// The generated measure whose frame holds `at`, or the measure of the file's list that a
// multi-measure rest stands for; null where none does. What is placed stands on the page
// being built, so its measures are looked at first: a long score's line starts would each
// walk every measure before them, and a line of an earlier page drawn smaller, whose frames
// are laid out at full size, may reach over this one's points.
const Measure *measureHolding(const Score &score, const QPointF &at)
{
    const auto holds = [&at](const Measure *measure) {
        return measure->measureRect.adjusted(-0.01, -0.01, 0.01, 0.01).contains(at);
    };
    const QList<Measure *> &generated = score.measuresGen;
    const qsizetype pageFirst = std::clamp<qsizetype>(score.scene ? score.scene->pageFirstFrame() : 0, 0, generated.size());
    const auto onPage = std::find_if(generated.cbegin() + pageFirst, generated.cend(), holds);
    if (onPage != generated.cend())
        return *onPage;
    const auto before = std::find_if(generated.cbegin(), generated.cbegin() + pageFirst, holds);
    if (before != generated.cbegin() + pageFirst)
        return *before;
    const auto listed = std::find_if(score.measures.cbegin(), score.measures.cend(), holds);
    return listed != score.measures.cend() ? *listed : nullptr;
}

// The extent across (smaller and larger coordinate, millimetres) of part `part`'s row in the
// measure whose frame holds `at`, and that frame; empty when no frame holds it.
std::optional<std::pair<QPointF, QRectF>> partColumnAt(const Score &score, const QPointF &at, int part)
{
    const Measure *measure = measureHolding(score, at);
    const MePart *row = measure ? measure->meParts.value(part) : nullptr;
    if (!row)
        return {};
    const QRectF &frame = measure->measureRect;
    const double low = score.page->flow().firstPartEdge(frame) + row->partOrigin;
    return std::pair {QPointF(low, low + row->partWidth), frame};
}

// The page's area as the line through `at` is built, where a measure stands there.
std::optional<QRectF> pageAreaAt(const Score &score, const QPointF &at)
{
    const Page &page = *score.page;
    if (const Measure *measure = measureHolding(score, at))
        return measure->laid(page.pageArea.translated(page.pageOrigin));
    return {};
}

// The group that draws the rehearsal mark whose grip is `grip`: it stands where the grip does.
QGraphicsItem *rehearsalGroupAt(const Score &score, const QGraphicsItem &grip)
{
    for (QGraphicsItem *item : score.scene->items(grip.sceneBoundingRect())) {
        if (item != &grip && !Scene::parentOf(item) && qgraphicsitem_cast<QGraphicsItemGroup *>(item) && item->pos() == grip.pos())
            return item;
    }
    return nullptr;
}

// How far inside a frame's line a name or number stands clear of it, in the size the line of
// `measure` is built at: half a millimetre as the page shows it.
double frameInset(const Measure &measure)
{
    return 0.5 / measure.lineScale;
}

// Moves `item` by `along` and `across` (mm) in the writing direction `flow`.
void moveItemBy(QGraphicsItem *item, const Flow &flow, double along, double across, double k)
{
    item->setPos(item->pos() + flow.point(along, across) * k);
}

// Moves `item` in across the line where the side of its box that faces the first part stands
// beyond `edge` (mm), the frame's line there, or nearer it than the inset.
void keepInsideFirstPartEdge(QGraphicsItem *item, const Flow &flow, double edge, double inset, double k)
{
    const QRectF box = item->sceneBoundingRect();
    const double inside = flow.acrossSign() * (flow.firstPartEdge(box) / k - edge);
    if (inside < inset)
        moveItemBy(item, flow, 0.0, flow.acrossSign() * (inset - inside), k);
}

// Moves `item`, drawn for the line through `at`, in across the lines where it reaches beyond
// the side of the page's area that the first part faces, clear of the frame's line there.
void keepInsideAreaSide(const Score &score, QGraphicsItem *item, const QPointF &at)
{
    const Measure *measure = measureHolding(score, at);
    if (!measure)
        return;
    const Page &page = *score.page;
    const Flow flow = page.flow();
    const QRectF area = measure->laid(page.pageArea.translated(page.pageOrigin));
    keepInsideFirstPartEdge(item, flow, flow.firstPartEdge(area), frameInset(*measure), page.pixelPerMillimeter);
}

// Moves a line's measure number, drawn for the line that starts at `at`, whole onto its paper
// and clear of the lines of the frame drawn round the page's area, which moves out to the paper
// where abbreviations reach across the area's start. Every line's number keeps the style's
// size: one longer than the room before its line, as three digits may be in a narrow margin,
// moves in along the line by what it lacks.
void keepMeasureNumberInFrame(const Score &score, QGraphicsItem *item, const QPointF &at)
{
    const Measure *measure = measureHolding(score, at);
    if (!measure)
        return;
    const Page &page = *score.page;
    const Flow flow = page.flow();
    const double k = page.pixelPerMillimeter;
    const QRectF frame = measure->laid(framedArea(page, namesBeforeFrame(score)).translated(page.pageOrigin));
    const double inset = frameInset(*measure);
    const double paper = flow.start(measure->laid(QRectF(page.pageOrigin, page.pageSize))) + inset;
    const double before = flow.start(item->sceneBoundingRect()) / k;
    if (before < paper)
        moveItemBy(item, flow, paper - before, 0.0, k);
    // A number on the frame's line at the lines' start moves in along the line; one that stands
    // before it, in the margin, stays.
    const double start = flow.start(frame);
    const QRectF box = item->sceneBoundingRect();
    const double from = flow.start(box) / k;
    if (from < start + inset && flow.end(box) / k > start - inset)
        moveItemBy(item, flow, start + inset - from, 0.0, k);
    // A horizontal line's number stands beside its first part, and keeps inside the frame's
    // line on that side wherever it stands; a vertical line's number stands above the line,
    // and keeps inside that line only where it stands inside the frame, not in the margin
    // above it.
    if (flow.horizontal() || flow.start(item->sceneBoundingRect()) / k >= start)
        keepInsideFirstPartEdge(item, flow, flow.firstPartEdge(frame), inset, k);
    // One that reaches into the page's area, as a number longer than the margin does, stands
    // where the line before it runs from its own start: it keeps inside its own line's edge.
    const double area = flow.start(measure->laid(page.pageArea.translated(page.pageOrigin)));
    if (flow.end(item->sceneBoundingRect()) / k > area)
        keepInsideFirstPartEdge(item, flow, flow.across(at), inset, k);
}

// Moves an abbreviation before a horizontal line below the line's number, which stands before
// the same start and moves down with it from the area's top.
void keepBelowMeasureNumber(const Score &score, QGraphicsItem *item, const QPointF &at, int part)
{
    const auto column = partColumnAt(score, at, part);
    const auto area = pageAreaAt(score, at);
    if (!column || !area)
        return;
    const double k = score.page->pixelPerMillimeter;
    const int d = MeasureNumbers::size(score);
    const QFont font = MeasureNumbers::font(score);
    const double inset = frameInset(*measureHolding(score, at));
    const double top = std::max((column->second.top() - 0.3 * d) * k, (area->top() + inset) * k);
    const double bottom = top + QFontMetrics(font).height();
    const QRectF box = item->sceneBoundingRect();
    if (bottom - box.top() > 0.5 * k && box.bottom() > top)
        item->moveBy(0, bottom - box.top());
}

// The width of a measure number of three digits (scene units).
double measureNumberWidth(const Score &score)
{
    return QFontMetricsF(MeasureNumbers::font(score)).horizontalAdvance(QStringLiteral("888"));
}

// The items of one line of credits, in order along, and which of them were moved by hand and
// keep their place.
struct CreditLineItems
{
    CreditLine line;
    QList<MyTextItem *> items;
    QList<bool> moved;
};

// A band of a page that lines of credits are set in (scene units): where they start along and
// how far they may run, and the edge they are set from, towards the music.
struct CreditBandFrame
{
    double start;
    double length;
    double edge;
};

// The size a line's items take along and across.
QSizeF creditLineSize(const CreditLineItems &line, const Flow &flow)
{
    QSizeF size(0, 0);
    for (const MyTextItem *item : line.items) {
        const QSizeF drawn = item->mapRectToParent(item->boundingRect()).size();
        size = QSizeF(size.width() + flow.along(drawn), std::max(size.height(), flow.across(drawn)));
    }
    return size;
}

// Sets the lines of a band at the places `CreditLayout::arrange` gives them, each line's items
// one after another along; answers the depth they take.
double placeCreditBand(const QList<CreditLineItems> &band, const CreditBandFrame &frame, const Flow &flow,
                       bool fileDepths, double k)
{
    QList<CreditLine> lines;
    QList<QSizeF> sizes;
    for (const CreditLineItems &line : band) {
        lines.append(line.line);
        sizes.append(creditLineSize(line, flow));
    }
    const QList<QPointF> places = CreditLayout::arrange(lines, sizes, frame.length, CreditLayout::gap * k, k, fileDepths);
    for (int i = 0; i < band.size(); ++i) {
        double along = frame.start + places[i].x();
        // The items of a line stand on its far side, where their baselines meet.
        const double far = frame.edge + flow.acrossSign() * (places[i].y() + sizes[i].height());
        for (int j = 0; j < band[i].items.size(); ++j) {
            MyTextItem *item = band[i].items[j];
            const QRectF drawn = item->mapRectToParent(item->boundingRect()).translated(-item->pos());
            const double across = flow.acrossSign() > 0 ? far - flow.across(drawn.size()) : far;
            if (!band[i].moved[j])
                item->setPos(flow.point(along, across) - drawn.topLeft());
            along += flow.along(drawn.size());
        }
    }
    return CreditLayout::depthOf(places, sizes);
}

// Sets the lines of a band that is `depth` deep: as deep as the file sets them where they fit
// and `fileDepths` asks for it, else one after another, their fonts made smaller a point at a
// time until they fit, never below a readable size.
void placeCreditBandWithin(const QList<CreditLineItems> &band, const CreditBandFrame &frame, double depth,
                           const Flow &flow, double k, bool fileDepths)
{
    constexpr double smallest = 6;
    if (fileDepths && placeCreditBand(band, frame, flow, true, k) <= depth)
        return;
    for (int tries = 0; tries < 40; ++tries) {
        if (placeCreditBand(band, frame, flow, false, k) <= depth)
            return;
        bool smaller = false;
        for (const CreditLineItems &line : band) {
            for (MyTextItem *item : line.items) {
                if (item->font.pointSizeF() - 1 < smallest)
                    continue;
                QFont font = item->font;
                font.setPointSizeF(font.pointSizeF() - 1);
                item->setFont(font);
                smaller = true;
            }
        }
        if (!smaller)
            return;
    }
}

// The band at the head of a later page: the room its credits keep before its area, from inside
// the margin on, to clear of the measure numbers that stand out of the first system.
std::pair<CreditBandFrame, double> pageHeadBand(const Score &score)
{
    const Page &page = *score.page;
    const Flow flow = page.flow();
    const double k = page.pixelPerMillimeter;
    const QRectF area = page.pageArea.translated(page.pageOrigin);
    const double room = page.laterCreditRoom(page.curPage);
    // Credits the layout kept no room for (drawn before a layout) stand in the margin, from
    // 1 mm inside the paper. The inset before the numbers is room to spare for a text drawn a
    // little deeper than the layout measured it.
    const double edge = room > 0.0 ? flow.firstPartEdge(area) - flow.acrossSign() * (room - CreditLayout::inset)
                                   : flow.firstPartEdge(QRectF(page.pageOrigin, page.pageSize)) + flow.acrossSign();
    const double depth = std::abs(flow.firstPartEdge(area) - edge) - CreditLayout::numberReach(score);
    return {{flow.start(area) * k, flow.along(area.size()) * k, edge * k}, std::max(0.0, depth) * k};
}

// The glyph pair of a stage bracket in one writing direction, the second mirroring the first
// and taking its size, and where they hang from the bracket's ends: the glyphs along and
// across in fractions of their size, the line along in millimetres.
struct StageBracketGlyphs
{
    const char *first;
    const char *second;
    double glyphBack;
    double firstBack;
    double secondBack;
    double lineBack;
};

// Indexed by `Flow::horizontal()`: vertical writing, then horizontal.
constexpr StageBracketGlyphs stageBracketGlyphs[] = {
    {"Bracket_Left", "Bracket_Right", 0.488, 0.55, 0.32, 1.1},
    {"Bracket_Top", "Bracket_Bottom", 0.455, 0.7, 0.3, 0.92},
};

} // namespace

void keepLineStartMarksInFrame(Score &score, int index)
{
    const Measure *measure = score.measures.value(index);
    const int genIndex = generatedIndex(score.measuresGen, measure);
    if (!measure || genIndex < 0 || !LineLayout::beginsLine(score.measuresGen, genIndex))
        return;
    const Page &page = *score.page;
    const Flow flow = page.flow();
    const double k = page.pixelPerMillimeter;
    const QRectF frame = measure->laid(framedArea(page, namesBeforeFrame(score)).translated(page.pageOrigin));
    const double inset = frameInset(*measure);
    for (int p = 0; p < measure->meParts.size(); ++p) {
        for (int v = 0; v < MaxVoices; ++v) {
            const Voice *slot = measure->voice(p, v);
            for (Direction *direction : slot ? slot->directions : QList<Direction *>()) {
                QGraphicsItem *grip = direction->item;
                if (direction->directionType != DirectionRehearsal || direction->edited || !grip || grip->scene() != score.scene)
                    continue;
                QList<QGraphicsItem *> pieces {grip};
                if (QGraphicsItem *mark = rehearsalGroupAt(score, *grip))
                    pieces.append(mark);
                const QRectF box = pieces.last()->sceneBoundingRect();
                const double along = std::max(0.0, (flow.start(frame) + inset) * k - flow.start(box));
                const double inside = flow.acrossSign() * (flow.firstPartEdge(box) / k - flow.firstPartEdge(frame));
                const double across = flow.acrossSign() * std::max(0.0, inset - inside) * k;
                for (QGraphicsItem *piece : std::as_const(pieces))
                    piece->setPos(piece->pos() + flow.point(along, across));
                // A drag of the mark starts where it is drawn.
                const double size = score.parts[p]->noteFontSize * k;
                direction->clearance += QPointF(along, flow.acrossSign() * across) / size;
            }
        }
    }
}

QString scoreTitle(const Score &score)
{
    // The credit that takes the title's place on page 1 is the title a reader sees there.
    for (int i = 0; i < score.credits.size(); ++i) {
        const Credit &credit = *score.credits[i];
        if (creditPage(credit) == 1 && creditPlace(credit, i) == 0) {
            const QString text = credit.text.startsWith(QLatin1Char('.')) ? credit.text.mid(1) : credit.text;
            if (!text.trimmed().isEmpty())
                return text.simplified();
        }
    }
    const QString title = CreditLayout::documentTitle(score.domDocument);
    return title.isEmpty() ? QFileInfo(score.filePath).completeBaseName() : title;
}

bool Score::generatePartName(double x, double y, int part, bool full)
{
    const Part *owner = parts[part];
    const double k = page->pixelPerMillimeter;
    QString text = full ? owner->partName : shownAbbreviation(*owner);
    const bool dotted = text.startsWith(QLatin1Char('.'));
    if (dotted)
        text.remove(0, 1);
    const bool vertical = page->flow().horizontal() == false;
    const bool upright = dotted && full && vertical;
    if (upright)
        text = verticalWritingString(text);
    const double size = (full ? 1.0 : 0.8) * 0.8 * owner->noteFontSize * k;
    MyTextItem *item = textItem(text, upright, style->userDefaultFont, int(size));
    if (vertical && !full) {
        // Above its part's column and no wider, so that the names of narrow parts stand side
        // by side, and clear of the measure number over the line's first column.
        if (const auto column = partColumnAt(*this, QPointF(x, y), part)) {
            double low = column->first.x();
            double high = column->first.y();
            if (page->displayMeasureNumber) {
                // The number of this line stands from its frame's right edge less d, that of
                // the next line reaches out of its frame by the rest of its width.
                const int d = MeasureNumbers::size(*this);
                high = std::min(high, column->second.right() - d - 0.5);
                low = std::max(low, column->second.left() + measureNumberWidth(*this) / k - d + 0.5);
            }
            if (high - low > 1.0)
                x = 0.5 * (low + high);
            // Smaller down to half its size, then cut short.
            const double room = (high - low - 0.5) * k;
            QFont font = item->font;
            const int smallest = std::max(6, font.pixelSize() / 2);
            while (item->boundingRect().width() > room && font.pixelSize() > smallest) {
                font.setPixelSize(font.pixelSize() - 1);
                item->setFont(font);
            }
            if (item->boundingRect().width() > room)
                item->text = QFontMetrics(font).elidedText(item->text, Qt::ElideRight, int(std::max(0.0, room)));
        }
    }
    const QRectF bounds = item->boundingRect();
    const int w = int(bounds.width());
    const int h = int(bounds.height());
    // A one-line name stands with its letters on its part's centre; the lines of a longer one
    // stand around the centre, half of them to each side.
    const double line = text.contains(QLatin1Char('\n')) ? QFontMetrics(item->font).height() : h;
    const double across = 0.7 * line + 0.5 * (h - line);
    if (!vertical && full) {
        item->setPos((x + 2) * k, y * k - across);
    } else if (!vertical) {
        item->setPos((x - 1.8) * k - w, y * k - across);
    } else if (!full) {
        // The letters hang below the box by the font's descent: they keep the gap to the line.
        item->setPos(x * k - 0.5 * w, y * k - h - 10 - QFontMetricsF(item->font).descent());
    } else if (dotted) {
        item->setPos(x * k - 0.4 * h, (y + 2) * k);
    } else {
        item->setPos(x * k + across, (y + 2) * k);
        item->setRotation(90);
    }
    // The lines of a name around the centre of the page's first part may reach beyond the
    // area's side.
    keepInsideAreaSide(*this, item, QPointF(x, y));
    if (!vertical && !full && page->displayMeasureNumber)
        keepBelowMeasureNumber(*this, item, QPointF(x, y), part);
    scene->addItem(item);
    return true;
}

bool Score::generateMeasureNo(double x, double y, int number)
{
    const double k = page->pixelPerMillimeter;
    const int d = MeasureNumbers::size(*this);
    const QFont font = MeasureNumbers::font(*this);
    MyTextItem *item = textItem(QString::number(number + 1), false, font, font.pixelSize());
    // The line's start gives the number the room it reaches before the line.
    const double reach = MeasureNumbers::reach(*this, item->text);
    if (page->flow().horizontal())
        item->setPos((x - reach) * k, (y - 0.3 * d) * k);
    else
        item->setPos((x - d) * k, (y - reach) * k);
    // A line at the area's top, or whose start stands by the frame's line where names reach
    // across the area's start, would have its number over the frame's line.
    keepMeasureNumberInFrame(*this, item, QPointF(x, y));
    scene->addItem(item);
    return true;
}

bool Score::generateKolvarineCredit(const QString &text)
{
    const double k = page->pixelPerMillimeter;
    MyTextItem *item = textItem(text, false, style->userDefaultFont, int(2 * 1.2 * k));
    // The foot of the last page, wherever the pages are laid out.
    item->setPos((page->pageOrigin.x() + page->pageArea.left()) * k,
                 (page->pageOrigin.y() + page->pageSize.height() - 4) * k);
    scene->addItem(item);
    return true;
}

bool Score::generateCredits()
{
    const double k = page->pixelPerMillimeter;
    const Flow flow = page->flow();
    const bool vertical = !flow.horizontal();
    const QRectF A = page->headerAreaRect;
    // Every credit's item first, then the lines of each band placed together: a line's place
    // depends on the lines of its band, moved by hand or not, and never on where one was moved.
    QMap<std::pair<int, int>, QList<CreditLineItems>> bands;
    // A credit the page leaves out has no item.
    for (Credit *credit : std::as_const(credits))
        credit->item = nullptr;
    const double wordSize = CreditLayout::fileWordSize(domDocument);
    for (const CreditLine &line : CreditLayout::lines(*this)) {
        // A credit of a later page stands at the head of that page, and not at all without it.
        const int pageIndex = page->headerPageIndex + line.page - 1;
        CreditLineItems items {line, {}, {}};
        for (const int i : line.credits) {
            Credit *credit = credits[i];
            credit->item = nullptr;
            if (pageIndex >= page->nPages)
                continue;
            const CreditText text = CreditLayout::textOf(*credit, i, vertical, wordSize);
            auto *item = new MyTextItem(text.text, text.upright);
            item->setFlag(QGraphicsItem::ItemIsSelectable);
            item->setFlag(QGraphicsItem::ItemIsMovable);
            credit->item = item;
            if (!credit->ownFont)
                credit->font = text.font;
            item->setFont(text.font);
            item->setAlignment(text.alignment);
            if (text.turned)
                item->setRotation(90);
            if (credit->edited) {
                // The offset runs from the header's corner at its start and first part's edge.
                const QPointF corner = page->pageOriginOf(0) + flow.point(flow.start(A), flow.firstPartEdge(A));
                item->setPos((corner + flow.point(credit->offsetRatioX, flow.acrossSign() * credit->offsetRatioY)) * k);
            }
            setItemDataCredit(item, i);
            item->setAcceptHoverEvents(true);
            item->setCursor(Qt::ArrowCursor);
            scene->addItem(item);
            Scene::watch(item);
            items.items.append(item);
            items.moved.append(credit->edited);
        }
        if (line.credits.isEmpty()) {
            // The file's title shown as a credit, but not one of the file's: it cannot be
            // selected or moved.
            auto *item = new MyTextItem(CreditLayout::documentTitle(domDocument), false);
            item->setFont(CreditLayout::titleFont(*this));
            if (vertical)
                item->setRotation(90);
            scene->addItem(item);
            items.items.append(item);
            items.moved.append(false);
        }
        if (!items.items.isEmpty())
            bands[{pageIndex, pageIndex == page->headerPageIndex ? int(line.band) : 0}].append(items);
    }
    for (auto it = bands.cbegin(); it != bands.cend(); ++it) {
        const auto [pageIndex, band] = it.key();
        page->moveToPage(pageIndex);
        const QRectF area = page->pageArea.translated(page->pageOrigin);
        constexpr double inset = CreditLayout::inset;
        // A line wider than its band is made smaller to fit it.
        for (const CreditLineItems &line : it.value()) {
            for (MyTextItem *item : line.items)
                shrinkToFit(item, item->font, flow.size((flow.along(area.size()) - 2 * inset) * k, 1e9));
        }
        if (pageIndex != page->headerPageIndex) {
            const auto [frame, depth] = pageHeadBand(*this);
            placeCreditBandWithin(it.value(), frame, depth, flow, k, false);
        } else if (band == int(CreditBand::Head)) {
            const CreditBandFrame frame {(flow.start(A) + inset) * k, (flow.along(A.size()) - 2 * inset) * k,
                                         (flow.firstPartEdge(A) + flow.acrossSign() * inset) * k};
            placeCreditBandWithin(it.value(), frame, CreditLayout::bandLimit(*this, CreditBand::Head) * k, flow, k, true);
        } else {
            const CreditBandFrame frame {(flow.start(area) + inset) * k, (flow.along(area.size()) - 2 * inset) * k,
                                         (flow.lastPartEdge(area) + flow.acrossSign()) * k};
            placeCreditBandWithin(it.value(), frame, CreditLayout::bandLimit(*this, CreditBand::Foot) * k, flow, k, true);
        }
    }
    page->moveToPage(0);
    if (page->titleFirstPageTop && page->drawHeaderAreaRectangle) {
        auto *frame = new QGraphicsRectItem(0, 0, A.width() * k, A.height() * k);
        frame->setPos(A.left() * k, A.top() * k);
        QPen pen(QColor(100, 100, 100, 255));
        pen.setWidth(int(page->headerAreaRectangleLineWidth * k));
        frame->setPen(pen);
        scene->addItem(frame);
    }
    return true;
}

bool Score::drawCurrentPageAreaBox()
{
    addPageAreaBox(scene, page, stagePen(*style, *page), namesBeforeFrame(*this));
    return true;
}

bool Score::drawStageLineHori(double y)
{
    const double k = page->pixelPerMillimeter;
    auto *line = new LineItem(0, 0, page->pageArea.width() * k, 0);
    line->setPos((page->pageOrigin.x() + page->pageArea.left()) * k, y * k);
    line->setPen(stagePen(*style, *page));
    line->setZValue(ZGrid);
    scene->addItem(line);
    return true;
}

bool Score::drawStageLineVert(double x)
{
    const double k = page->pixelPerMillimeter;
    auto *line = new LineItem(0, 0, 0, page->pageArea.height() * k);
    line->setPos(x * k, (page->pageOrigin.y() + page->pageArea.top()) * k);
    line->setPen(stagePen(*style, *page));
    line->setZValue(ZGrid);
    scene->addItem(line);
    return true;
}

bool Score::drawCurrentPageNumber()
{
    if (!page->displayPageNumber)
        return true;
    const double k = page->pixelPerMillimeter;
    int n = page->pageNumber;
    if (page->insertCoverPage)
        n -= (page->paperSize >= 7 && page->paperSize <= 9) ? 2 : 1;
    QString text = QStringLiteral("( %1 )").arg(n);
    if (!page->pageText.isEmpty())
        text = page->pageText + QStringLiteral("  ") + text;
    MyTextItem *item = textItem(text, false, style->userDefaultFont, int(4 * k));
    item->setCacheMode(QGraphicsItem::NoCache);
    const QRectF bounds = item->boundingRect();
    const QRectF &area = page->pageArea;
    double width = area.width();
    if (!page->flow().horizontal() && page->curPage == page->headerPageIndex && !page->headerAreaRect.isEmpty())
        width += page->headerAreaRect.width() + page->headerBottomPad;
    const double cx = page->pageOrigin.x() + area.left() + width / 2;
    item->setPos(cx * k - bounds.width() / 2, (page->pageSize.height() - bounds.height() / 2) * k);
    scene->addItem(item);
    return true;
}

bool Score::drawPageArea()
{
    if (!outlineView)
        return true;
    const double k = page->pixelPerMillimeter;
    const QPen red(QColor(255, 0, 0, 255));
    if (page->curPage == 0) {
        const QRectF &header = page->headerAreaRect;
        auto *rect = new QGraphicsRectItem(0, 0, header.width() * k, header.height() * k);
        rect->setPos((page->pageOrigin + header.topLeft()) * k);
        rect->setPen(red);
        scene->addItem(rect);
    }
    const QRectF &area = page->pageArea;
    auto *rect = new QGraphicsRectItem(0, 0, area.width() * k, area.height() * k);
    rect->setPos((page->pageOrigin + area.topLeft()) * k);
    rect->setPen(red);
    scene->addItem(rect);
    return true;
}

bool Score::drawMeasureOutline()
{
    const double k = page->pixelPerMillimeter;
    const double f = 1 - 2 * page->gridOutlineWidth / 100;
    QPen barPen(Qt::white);
    barPen.setWidth(int(0.3 * style->measureBarLineWidth * k * f));
    QPen stage(Qt::white);
    stage.setWidth(int(style->stageLineWidth * k * f));
    const Flow flow = page->flow();
    const auto add = [&](const QLineF &line, const QPen &pen) {
        auto *item = new LineItem(QLineF(line.p1() * k, line.p2() * k));
        item->setPen(pen);
        item->setZValue(-10);
        scene->addItem(item);
    };
    // The walk turns the pages as the scene build did, so that every page frame drawn there
    // gets its white stroke here.
    page->clearPages();
    addPageAreaBox(scene, page, stage, namesBeforeFrame(*this));
    for (const Measure *measure : std::as_const(measuresGen)) {
        // The edges across time carry the barline look, those along time the stage-line look.
        const QRectF r = measure->drawn(measure->measureRect);
        const double s = flow.start(r);
        const double e = flow.end(r);
        const double a = flow.firstPartEdge(r);
        const double b = flow.lastPartEdge(r);
        add(flow.line(s, a, s, b), barPen);
        add(flow.line(e, a, e, b), barPen);
        add(flow.line(s, a, e, a), stage);
        add(flow.line(s, b, e, b), stage);
        const bool whitePage = leavesBlankPage(measure->userBreakType);
        if (whitePage || measure->pageBreak) {
            page->addNewPage(whitePage);
            addPageAreaBox(scene, page, stage, namesBeforeFrame(*this));
        }
    }
    return true;
}

bool Score::generateStageBracket(Measure *measure, bool stageLines)
{
    const double k = page->pixelPerMillimeter;
    const QRectF &r = measure->measureRect;
    const Flow flow = page->flow();
    // The bracket stands before the measure's start, over its extent across from the smaller
    // coordinate (top, or left) to the larger.
    const double start = flow.start(r);
    const double low = flow.across(r.topLeft());
    const double high = flow.across(r.bottomRight());
    const auto addLine = [&](double along1, double across1, double along2, double across2,
                             const QPen &pen, bool behind) {
        const QLineF line = flow.line(along1, across1, along2, across2);
        auto *item = new LineItem(QLineF(line.p1() * k, line.p2() * k));
        item->setPen(pen);
        if (behind)
            item->setZValue(ZGrid);
        scene->addItem(item);
    };
    if (stageLines) {
        const QPen pen(QBrush(Qt::black), MeasureNumbers::stageLineBracketPen * k, Qt::SolidLine, Qt::SquareCap,
                       Qt::BevelJoin);
        const double e = MeasureNumbers::stageLineBracketDepth;
        addLine(start, low, start - e, low + e, pen, true);
        addLine(start - e, low + e, start - e, high - e, pen, true);
        addLine(start - e, high - e, start, high, pen, true);
        return true;
    }
    const QPen pen(QBrush(Qt::black), 0.8 * k, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    const auto glyph = [&](const QString &name) { return makeFontGlyph(nullptr, commonRenderer, true, name); };
    const StageBracketGlyphs &shape = stageBracketGlyphs[flow.horizontal()];
    FontGlyphItem *first = glyph(QLatin1String(shape.first));
    FontGlyphItem *second = glyph(QLatin1String(shape.second));
    const QSizeF size = first->boundingRect().size();
    const double glyphAlong = start * k - shape.glyphBack * flow.along(size);
    first->setPos(flow.point(glyphAlong, low * k - shape.firstBack * flow.across(size)));
    scene->addItem(first);
    addLine(start - shape.lineBack, low + 0.9, start - shape.lineBack, high - 0.9, pen, false);
    second->setPos(flow.point(glyphAlong, high * k - shape.secondBack * flow.across(size)));
    scene->addItem(second);
    return true;
}
