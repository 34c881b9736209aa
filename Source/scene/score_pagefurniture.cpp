#include "score.h"

#include "model/credit.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "scene/glyphitem.h"
#include "scene/lineitem.h"
#include "scene/mytextitem.h"
#include "scene/pagerender.h"
#include "scene/scene.h"
#include "scene/watcheritem.h"

#include <QCursor>
#include <QDomElement>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGraphicsRectItem>
#include <QPen>

#include <algorithm>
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

// A rectangle over the printable area of the page that is current.
void addPageAreaBox(Scene *scene, const Page *page, const QPen &pen)
{
    const double k = page->pixelPerMillimeter;
    const QRectF &area = page->pageArea;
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

// Where a credit standing at place `i` of the header area stands until it is moved: placed in
// the header area `A` of the page at `o` (millimetres), its text measured in `font`, the result
// in scene units of `k` per millimetre.
QPointF defaultCreditPos(int i, const Credit *credit, const QFont &font, QPointF o, const QRectF &A,
                         bool vertical, double k)
{
    const double cx = (o.x() + A.left() + 0.5 * A.width()) * k;
    const double cy = (o.y() + A.top() + 0.5 * A.height()) * k;
    const QRectF R(QPointF(o.x() + A.left(), o.y() + A.top()) * k, A.size() * k);
    const QFontMetrics metrics(font);
    const QSize box = metrics.size(Qt::TextSingleLine, credit->text);
    const double w = box.width();
    const double h = box.height();
    const double pad = 15;
    if (!vertical) {
        switch (std::min(i, 5)) {
        case 0: return {cx - 0.5 * w, cy - h};
        case 1: return {cx - 0.5 * w, cy + 0.2 * h};
        case 2: return {R.right() - w - pad, cy - h};
        case 3: return {R.left() + pad, R.bottom() - h - pad};
        case 4: return {R.right() - w - pad, R.bottom() - h - pad};
        default: return {R.left() + pad, R.top() + pad};
        }
    }
    const double sh = credit->text.startsWith(QLatin1Char('.')) ? 0 : h;
    switch (std::min(i, 5)) {
    case 0: return {cx + sh, cy - 0.5 * w};
    case 1: return {cx - 1.2 * h + sh, cy - 0.5 * w};
    case 2: return {cx + sh, R.bottom() - w - pad};
    case 3: return {R.left() + pad + sh, R.top() + pad};
    case 4: return {R.left() + pad + sh, R.bottom() - w - pad};
    default: return {R.right() - h - pad + sh, R.top() + pad};
    }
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

// The place a credit takes in the header area: that of its type where the file gives one (title,
// subtitle, composer, lyricist, arranger, rights, as the credits of those indices stand), else
// that of its index.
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

// The title a file gives in its work or movement, for a file without credits; empty when none.
QString documentTitle(const QDomDocument &document)
{
    const QDomElement root = document.documentElement();
    const QString work = root.firstChildElement(QStringLiteral("work")).firstChildElement(QStringLiteral("work-title")).text();
    if (!work.trimmed().isEmpty())
        return work.trimmed();
    return root.firstChildElement(QStringLiteral("movement-title")).text().trimmed();
}

// Places an item centred over the printable area of the page that is current, just above it:
// the head of a later page, its text set along the margin and made smaller where the margin is
// narrower.
void placeAtPageHead(MyTextItem *item, const Page &page)
{
    item->setRotation(0);
    item->setVertWriting(false);
    const double k = page.pixelPerMillimeter;
    const QRectF area = page.pageArea.translated(page.pageOrigin);
    shrinkToFit(item, item->font, QSizeF(area.width(), page.pageArea.top() - 1.0) * k);
    const QRectF drawn = item->mapRectToParent(item->boundingRect()).translated(-item->pos());
    const QPointF target(area.center().x() * k - 0.5 * drawn.width(), area.top() * k - drawn.height() - k);
    item->setPos(target - drawn.topLeft());
}

// Moves a credit across, in the direction the parts follow one another, until it covers none of
// the credits placed before it: a long text at one place of the header would otherwise run
// over the text of another place.
void moveClearOf(MyTextItem *item, const QList<QRectF> &placed, const Flow &flow)
{
    constexpr double gap = 1.0;
    for (int tries = 0; tries <= placed.size(); ++tries) {
        const QRectF rect = item->mapRectToParent(item->boundingRect());
        const auto covered = std::find_if(placed.cbegin(), placed.cend(),
                                          [&rect](const QRectF &other) { return other.intersects(rect); });
        if (covered == placed.cend())
            return;
        const double step = flow.acrossSign() > 0 ? flow.across(covered->bottomRight()) - flow.across(rect.topLeft()) + gap
                                                  : flow.across(covered->topLeft()) - flow.across(rect.bottomRight()) - gap;
        item->moveBy(flow.point(0, step).x(), flow.point(0, step).y());
    }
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
    const QString title = documentTitle(score.domDocument);
    return title.isEmpty() ? QFileInfo(score.filePath).completeBaseName() : title;
}

bool Score::generatePartName(double x, double y, int part, bool full)
{
    const Part *owner = parts[part];
    const double k = page->pixelPerMillimeter;
    QString text = full ? owner->partName : owner->partabbre;
    const bool dotted = text.startsWith(QLatin1Char('.'));
    if (dotted)
        text.remove(0, 1);
    const bool vertical = page->flow().horizontal() == false;
    const bool upright = dotted && full && vertical;
    if (upright)
        text = verticalWritingString(text);
    const double size = (full ? 1.0 : 0.8) * 0.8 * owner->noteFontSize * k;
    MyTextItem *item = textItem(text, upright, style->userDefaultFont, int(size));
    const QRectF bounds = item->boundingRect();
    const int w = int(bounds.width());
    const int h = int(bounds.height());
    if (!vertical && full) {
        item->setPos((x + 2) * k, y * k - 0.7 * h);
    } else if (!vertical) {
        item->setPos((x - 1.8) * k - w, y * k - 0.7 * h);
    } else if (!full) {
        item->setPos(x * k - 0.5 * w, y * k - h - 10);
    } else if (dotted) {
        item->setPos(x * k - 0.4 * h, (y + 2) * k);
    } else {
        item->setPos(x * k + 0.7 * h, (y + 2) * k);
        item->setRotation(90);
    }
    scene->addItem(item);
    return true;
}

bool Score::generateMeasureNo(double x, double y, int number)
{
    const double k = page->pixelPerMillimeter;
    QFont font = style->userDefaultFont;
    font.setItalic(true);
    font.setBold(true);
    const int d = std::min(3, int(maxNoteFontSize));
    MyTextItem *item = textItem(QString::number(number + 1), false, font, int(d * k));
    const int w = int(item->boundingRect().width());
    if (page->flow().horizontal()) {
        const double back = page->stageBracket ? d : 0.8 * d;
        item->setPos((x - back) * k - w, (y - 0.3 * d) * k);
    } else {
        const double up = page->stageBracket ? 2 * d : 1.5 * d;
        item->setPos((x - d) * k, (y - up) * k);
    }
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
    page->moveToPage(0);
    const QPointF o = page->pageOrigin;
    const QRectF A = page->headerAreaRect;
    // How far further credits of one place stand from the first, across (scene units).
    QHash<int, double> stacked;
    // The credits already placed where they stand by default, which a later one must not cover.
    QList<QRectF> placed;
    for (int i = 0; i < credits.size(); ++i) {
        Credit *credit = credits[i];
        credit->item = nullptr;
        // A credit of a later page stands at the head of that page, and not at all without it.
        const int pageIndex = page->headerPageIndex + creditPage(*credit) - 1;
        if (pageIndex >= page->nPages)
            continue;
        const bool dotted = credit->text.startsWith(QLatin1Char('.'));
        QString t = credit->text;
        if (credit->rotation == RotationVerticalWriting
            || (credit->rotation == RotationDefault && dotted && vertical))
            t = verticalWritingString(t);
        if (dotted)
            t.remove(0, 1);
        // Vertical writing for a dotted text on a vertical page, or as the credit asks.
        const bool upright = credit->rotation == RotationVerticalWriting
            || (credit->rotation == RotationDefault && dotted && vertical);
        auto *item = new MyTextItem(t, upright);
        item->setFlag(QGraphicsItem::ItemIsSelectable);
        item->setFlag(QGraphicsItem::ItemIsMovable);
        credit->item = item;
        if (!credit->ownFont)
            credit->font.setPointSize(i == 0 ? 36 : i <= 2 ? 24 : 18);
        item->setFont(credit->font);
        const bool turned = credit->rotation == RotationVertical
            || (credit->rotation == RotationDefault && vertical && !dotted);
        if (turned)
            item->setRotation(90);

        if (credit->edited) {
            const double ox = credit->offsetRatioX;
            const double oy = credit->offsetRatioY;
            // The offset runs from the header's corner at its start and first part's edge.
            const QPointF corner = o + flow.point(flow.start(A), flow.firstPartEdge(A));
            item->setPos((corner + flow.point(ox, flow.acrossSign() * oy)) * k);
        } else if (pageIndex != page->headerPageIndex) {
            page->moveToPage(pageIndex);
            placeAtPageHead(item, *page);
            page->moveToPage(0);
        } else {
            if (!A.isEmpty())
                shrinkToFit(item, credit->font, A.size() * k);
            const int place = creditPlace(*credit, i);
            const QSizeF drawn = item->mapRectToParent(item->boundingRect()).size();
            double &shift = stacked[std::min(place, 5)];
            item->setPos(defaultCreditPos(place, credit, item->font, o, A, vertical, k)
                         + flow.point(0, flow.acrossSign() * shift));
            shift += flow.across(drawn);
            moveClearOf(item, placed, flow);
            placed.append(item->mapRectToParent(item->boundingRect()));
        }
        setItemDataCredit(item, i);
        item->setAcceptHoverEvents(true);
        item->setCursor(Qt::ArrowCursor);
        scene->addItem(item);
        Scene::watch(item);
    }
    const QString title = credits.isEmpty() ? documentTitle(domDocument) : QString();
    if (!title.isEmpty()) {
        // Shown as a title credit, but not one of the file's: it cannot be selected or moved.
        auto *item = new MyTextItem(title, false);
        QFont font = style->userDefaultFont;
        font.setPointSize(36);
        item->setFont(font);
        if (vertical)
            item->setRotation(90);
        if (!A.isEmpty())
            shrinkToFit(item, font, A.size() * k);
        Credit shown(domDocument, title);
        item->setPos(defaultCreditPos(0, &shown, item->font, o, A, vertical, k));
        scene->addItem(item);
    }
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
    addPageAreaBox(scene, page, stagePen(*style, *page));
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
    if (!page->flow().horizontal() && page->titleFirstPageTop
        && page->curPage == page->headerPageIndex)
        width += page->headerAreaWidth + page->headerBottomPad;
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
    addPageAreaBox(scene, page, stage);
    for (const Measure *measure : std::as_const(measuresGen)) {
        // The edges across time carry the barline look, those along time the stage-line look.
        const QRectF &r = measure->measureRect;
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
            addPageAreaBox(scene, page, stage);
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
        const QPen pen(QBrush(Qt::black), 0.2 * k, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        const double e = 1.5;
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
