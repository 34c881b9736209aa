#include "layout/creditlayout.h"
#include "layout/measurenumber.h"

#include "model/credit.h"
#include "model/page.h"
#include "model/style.h"
#include "score.h"

#include <QDomElement>
#include <QFontMetricsF>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The tenths of a file without scaling, in millimetres.
constexpr double defaultMillimetresPerTenth = 7.05556 / 40.0;
// The largest point size a file may give a credit: far more than any printed title, and small
// enough that the font engine measures it (an infinite size measures differently each run).
constexpr double largestCreditPointSize = 200.0;

QDomElement creditOf(const Credit &credit)
{
    return credit.element.parentNode().toElement();
}

// The page of the file's pages a credit is written for; 1 when the file names none.
int creditPageOf(const Credit &credit)
{
    bool ok = false;
    const int page = creditOf(credit).attribute(QStringLiteral("page")).toInt(&ok);
    return ok && page >= 1 ? page : 1;
}

// The first credit-type a credit states, empty when none.
QString creditTypeOf(const Credit &credit)
{
    return creditOf(credit).firstChildElement(QStringLiteral("credit-type")).text().trimmed();
}

// A number the file gives; `ok` only when it is one the page can place (no infinity, no NaN).
double numberAttribute(const QDomElement &element, const char *name, bool *ok)
{
    const double value = element.attribute(QLatin1String(name)).toDouble(ok);
    *ok = *ok && std::isfinite(value);
    return *ok ? value : 0.0;
}

// A positive size the file gives, or 0 where it gives none the page can use.
double positiveText(const QDomElement &element)
{
    const double value = element.text().toDouble();
    return std::isfinite(value) && value > 0.0 ? value : 0.0;
}

// The file's page size in tenths and its millimetres per tenth.
struct FilePage
{
    double height = 0.0;
    double width = 0.0;
    double millimetres = defaultMillimetresPerTenth;
};

FilePage filePageOf(const Score &score)
{
    const QDomElement defaults = score.domDocument.documentElement().firstChildElement(QStringLiteral("defaults"));
    const QDomElement scaling = defaults.firstChildElement(QStringLiteral("scaling"));
    const QDomElement layout = defaults.firstChildElement(QStringLiteral("page-layout"));
    FilePage page;
    page.height = positiveText(layout.firstChildElement(QStringLiteral("page-height")));
    page.width = positiveText(layout.firstChildElement(QStringLiteral("page-width")));
    const double mm = positiveText(scaling.firstChildElement(QStringLiteral("millimeters")));
    const double tenths = positiveText(scaling.firstChildElement(QStringLiteral("tenths")));
    if (mm > 0.0 && tenths > 0.0 && std::isfinite(mm / tenths))
        page.millimetres = mm / tenths;
    return page;
}

// The column and order of a credit that states no place, by its type or, without one, by its
// place in the list (the first two centred, then at the end, the start, the end, the start).
std::pair<int, int> columnAndRank(const QString &type, int index)
{
    if (type == QLatin1String("title"))
        return {1, 0};
    if (type == QLatin1String("subtitle"))
        return {1, 1};
    if (type == QLatin1String("composer") || type == QLatin1String("arranger"))
        return {2, 2};
    if (type == QLatin1String("lyricist") || type == QLatin1String("poet"))
        return {0, 2};
    if (!type.isEmpty())
        return {1, 3};
    static constexpr int columns[] = {1, 1, 2, 0, 2, 0};
    return {columns[std::min(index, 5)], std::min(index, 2)};
}

int columnOfAlign(const QString &align)
{
    if (align == QLatin1String("left"))
        return 0;
    if (align == QLatin1String("right"))
        return 2;
    return align == QLatin1String("center") ? 1 : -1;
}

// The line of one credit's words that state their place, or of a credit without positions.
CreditLine lineOf(const Credit &credit, int index, const FilePage &file)
{
    const QDomElement words = credit.element;
    CreditLine line;
    line.credits = {index};
    line.page = creditPageOf(credit);
    const QString type = creditTypeOf(credit);
    const auto [column, rank] = columnAndRank(type, index);
    line.column = column;
    line.rank = rank;
    bool hasX = false;
    const double x = numberAttribute(words, "default-x", &hasX);
    QString align = words.attribute(QStringLiteral("halign"));
    if (align.isEmpty())
        align = words.attribute(QStringLiteral("justify"));
    if (columnOfAlign(align) >= 0)
        line.column = columnOfAlign(align);
    else if (hasX && file.width > 0.0)
        line.column = x < file.width / 3 ? 0 : x > 2 * file.width / 3 ? 2 : 1;
    else if (hasX)
        line.column = 0;
    bool hasY = false;
    const double y = numberAttribute(words, "default-y", &hasY);
    if (hasY && file.height > 0.0) {
        line.fileDepth = (file.height - y) * file.millimetres;
        // The foot holds what the file sets in the lower half of its page: the head before the
        // music never reaches deep into the page.
        line.band = y < file.height / 2 ? CreditBand::Foot : CreditBand::Head;
    } else {
        line.band = type == QLatin1String("rights") ? CreditBand::Foot : CreditBand::Head;
    }
    const QString valign = words.attribute(QStringLiteral("valign"));
    line.hang = valign == QLatin1String("top") ? 0.0 : valign == QLatin1String("middle") ? 0.5 : 1.0;
    return line;
}

// Words that state no place of their own and follow other words of their credit run on after
// them.
bool runsOn(const Credit &credit)
{
    const QDomElement words = credit.element;
    return !words.hasAttribute(QStringLiteral("default-x")) && !words.hasAttribute(QStringLiteral("default-y"))
        && !words.previousSiblingElement(QStringLiteral("credit-words")).isNull();
}

// A page number the file prints: a credit of that type, or words of a number alone (between
// blanks, dashes or brackets).
bool isFilePageNumber(const Credit &credit)
{
    static const QRegularExpression number(QStringLiteral("^[\\s\\-\u2013\u2014(\\[]*\\d+[\\s\\-\u2013\u2014)\\]]*$"));
    return creditTypeOf(credit) == QLatin1String("page number") || number.match(credit.text).hasMatch();
}

} // namespace

QString CreditLayout::documentTitle(const QDomDocument &document)
{
    const QDomElement root = document.documentElement();
    const QString work = root.firstChildElement(QStringLiteral("work")).firstChildElement(QStringLiteral("work-title")).text();
    if (!work.trimmed().isEmpty())
        return work.trimmed();
    return root.firstChildElement(QStringLiteral("movement-title")).text().trimmed();
}

namespace {

// A formatting attribute of credit words, which words that do not state it take from the words
// before them in their credit.
QString inheritedAttribute(QDomElement words, const char *name)
{
    for (; !words.isNull(); words = words.previousSiblingElement(QStringLiteral("credit-words"))) {
        if (words.hasAttribute(QLatin1String(name)))
            return words.attribute(QLatin1String(name));
    }
    return {};
}

// The size a text takes on the page, along and across, as a text item draws it.
QSizeF creditTextSize(const CreditText &shown, const Flow &flow)
{
    const QFontMetricsF metrics(shown.font);
    const double h = std::ceil(metrics.height());
    const QStringList lines = shown.text.split(QLatin1Char('\n'));
    double longest = 0.0;
    for (const QString &line : lines)
        longest = std::max(longest, shown.upright ? h * line.size() : metrics.size(Qt::TextSingleLine, line).width());
    // A line of vertical writing is a column.
    QSizeF drawn = shown.upright
        ? QSizeF(metrics.size(Qt::TextSingleLine, QStringLiteral("\u3042")).width() * lines.size(), longest)
        : QSizeF(longest, h * lines.size());
    if (shown.turned)
        drawn.transpose();
    return {flow.along(drawn), flow.across(drawn)};
}

// The size of a credit's type against the file's size of words: a title largest, a subtitle,
// then the names of those who made the piece.
double typeScale(const QString &type)
{
    if (type == QLatin1String("title"))
        return 2.2;
    if (type == QLatin1String("subtitle"))
        return 1.6;
    const bool name = type == QLatin1String("composer") || type == QLatin1String("lyricist")
        || type == QLatin1String("arranger") || type == QLatin1String("poet");
    return name ? 1.2 : 1.0;
}

// The point size of a credit without a size of its own words: the file's size of words made
// larger by its type, else a size by its type or, without one, by its place in the list. A
// later page's credits run at its head, where a title is no larger than other words.
double defaultCreditSize(const Credit &credit, int index, double wordSize)
{
    const bool firstPage = creditPageOf(credit) == 1;
    const QString type = creditTypeOf(credit);
    if (wordSize > 0.0)
        return std::min(wordSize * (firstPage ? typeScale(type) : 1.0), largestCreditPointSize);
    if (!type.isEmpty())
        index = type == QLatin1String("title") ? 0 : type == QLatin1String("subtitle") ? 1 : 3;
    return !firstPage ? 18 : index == 0 ? 36 : index <= 2 ? 24 : 18;
}

// Where the lines of a credit stand against its longest: as its words are justified, else
// aligned, else at the start for words the file places, else at the column of its type.
Qt::Alignment creditAlignment(const Credit &credit, int index)
{
    QString align = inheritedAttribute(credit.element, "justify");
    if (align.isEmpty())
        align = inheritedAttribute(credit.element, "halign");
    int column = columnOfAlign(align);
    if (column < 0 && !inheritedAttribute(credit.element, "default-x").isEmpty())
        column = 0;
    if (column < 0)
        column = columnAndRank(creditTypeOf(credit), index).first;
    return column == 0 ? Qt::AlignLeft : column == 2 ? Qt::AlignRight : Qt::AlignHCenter;
}

} // namespace

QFont CreditLayout::titleFont(const Score &score)
{
    QFont font = score.style->userDefaultFont;
    font.setPointSize(36);
    return font;
}

double CreditLayout::fileWordSize(const QDomDocument &document)
{
    const QDomElement wordFont = document.documentElement()
                                     .firstChildElement(QStringLiteral("defaults"))
                                     .firstChildElement(QStringLiteral("word-font"));
    const double size = wordFont.attribute(QStringLiteral("font-size")).toDouble();
    return size > 0.0 && std::isfinite(size) ? size : 0.0;
}

CreditText CreditLayout::textOf(const Credit &credit, int index, bool vertical, double wordSize)
{
    CreditText shown;
    const bool dotted = credit.text.startsWith(QLatin1Char('.'));
    // Vertical writing for a dotted text on a vertical page, or as the credit asks.
    shown.upright = credit.rotation == RotationVerticalWriting || (credit.rotation == RotationDefault && dotted && vertical);
    shown.turned = credit.rotation == RotationVertical || (credit.rotation == RotationDefault && vertical && !dotted);
    shown.text = credit.text;
    if (shown.text.endsWith(QLatin1Char('\n')))
        shown.text.chop(1);
    shown.alignment = creditAlignment(credit, index);
    if (shown.upright)
        shown.text = Score::verticalWritingString(shown.text);
    if (dotted)
        shown.text.remove(0, 1);
    shown.font = credit.font;
    if (credit.ownFont)
        return shown;
    const QDomElement words = credit.element;
    const double size = inheritedAttribute(words, "font-size").toDouble();
    shown.font.setPointSizeF(size > 0.0 && std::isfinite(size) ? std::min(size, largestCreditPointSize)
                                                               : defaultCreditSize(credit, index, wordSize));
    if (inheritedAttribute(words, "font-style") == QLatin1String("italic"))
        shown.font.setItalic(true);
    if (inheritedAttribute(words, "font-weight") == QLatin1String("bold"))
        shown.font.setBold(true);
    return shown;
}

QList<CreditLine> CreditLayout::lines(const Score &score)
{
    const FilePage file = filePageOf(score);
    QList<CreditLine> found;
    const bool ownNumbers = score.page->displayPageNumber;
    for (int i = 0; i < score.credits.size(); ++i) {
        const Credit &credit = *score.credits[i];
        if (ownNumbers && isFilePageNumber(credit))
            continue;
        const bool follows = runsOn(credit) && !found.isEmpty() && found.last().credits.last() == i - 1;
        if (follows && score.credits[i - 1]->text.endsWith(QLatin1Char('\n'))) {
            // The next line of the words before: at their place, ordered after them.
            CreditLine next = found.last();
            next.credits = {i};
            found.append(next);
        } else if (follows) {
            found.last().credits.append(i);
        } else {
            found.append(lineOf(credit, i, file));
        }
    }
    if (score.credits.isEmpty() && !documentTitle(score.domDocument).isEmpty()) {
        CreditLine title;
        title.rank = 0;
        found.append(title);
    }
    // Lines with a place stand in the file's order across; those without, a title first and
    // the others after them.
    const auto key = [](const CreditLine &line) {
        const int group = line.fileDepth ? 1 : line.rank <= 1 ? 0 : 2;
        return std::tuple(line.page, int(line.band), group, line.fileDepth.value_or(line.rank));
    };
    std::stable_sort(found.begin(), found.end(),
                     [&key](const CreditLine &a, const CreditLine &b) { return key(a) < key(b); });
    return found;
}

namespace {

// The deepest far side (across) of the lines set so far over each stretch along, kept in a tree
// over the ranks of the lines' edges, so that setting a line and asking what it must clear each
// take a logarithmic time: a band of thousands of lines is arranged at once. A node's `covering`
// is the deepest line that covers the whole of its stretch, `deepest` the deepest that reaches
// into it anywhere.
class BandSkyline
{
public:
    explicit BandSkyline(int places) : count(std::max(1, places)), covering(4 * count, none), deepest(4 * count, none) {}

    // Slots `first` to `last` (inclusive) are covered as far as `depth`.
    void raise(int first, int last, double depth) { raise(1, 0, count - 1, first, last, depth); }
    // How far across slots `first` to `last` are covered; none where no line covers them.
    double depthOver(int first, int last) const { return depthOver(1, 0, count - 1, first, last); }

    static constexpr double none = -std::numeric_limits<double>::infinity();

private:
    void raise(int node, int low, int high, int first, int last, double depth)
    {
        if (last < low || high < first)
            return;
        deepest[node] = std::max(deepest[node], depth);
        if (first <= low && high <= last) {
            covering[node] = std::max(covering[node], depth);
            return;
        }
        const int middle = (low + high) / 2;
        raise(2 * node, low, middle, first, last, depth);
        raise(2 * node + 1, middle + 1, high, first, last, depth);
    }
    double depthOver(int node, int low, int high, int first, int last) const
    {
        if (last < low || high < first)
            return none;
        if (first <= low && high <= last)
            return deepest[node];
        const int middle = (low + high) / 2;
        return std::max({covering[node], depthOver(2 * node, low, middle, first, last),
                         depthOver(2 * node + 1, middle + 1, high, first, last)});
    }

    int count;
    QList<double> covering;
    QList<double> deepest;
};

} // namespace

// Two lines must clear each other where their stretches along, each widened by the air at its
// end, overlap: the stretch of a line from its start to its reach (start, width and air) is
// taken half-open, and the widths are never negative and the air positive, so two stretches
// overlap exactly where each starts before the other's reach. The stretches are compared by the
// ranks of their edges among all of the band's.
QList<QPointF> CreditLayout::arrange(const QList<CreditLine> &band, const QList<QSizeF> &sizes, double length,
                                     double air, double unit, bool fileDepths)
{
    QList<double> starts;
    QList<double> reaches;
    for (int i = 0; i < band.size(); ++i) {
        const double w = std::min(sizes[i].width(), length);
        const int column = band[i].column;
        starts.append(column == 0 ? 0.0 : column == 2 ? length - w : 0.5 * (length - w));
        reaches.append(starts[i] + w + air);
    }
    QList<double> edges = starts + reaches;
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    const auto rank = [&edges](double edge) { return int(std::lower_bound(edges.cbegin(), edges.cend(), edge) - edges.cbegin()); };

    BandSkyline skyline(int(edges.size()));
    QList<QPointF> places;
    std::optional<double> firstTop;
    for (int i = 0; i < band.size(); ++i) {
        const double h = sizes[i].height();
        double across = 0.0;
        if (fileDepths && band[i].fileDepth) {
            const double top = *band[i].fileDepth * unit - band[i].hang * h;
            if (!firstTop)
                firstTop = top;
            across = std::max(0.0, top - *firstTop);
        }
        const int first = rank(starts[i]);
        const int last = rank(reaches[i]) - 1;
        across = std::max(across, skyline.depthOver(first, last));
        places.append({starts[i], across});
        skyline.raise(first, last, across + h + air);
    }
    return places;
}

double CreditLayout::depthOf(const QList<QPointF> &places, const QList<QSizeF> &sizes)
{
    double depth = 0.0;
    for (int i = 0; i < places.size(); ++i)
        depth = std::max(depth, places[i].y() + sizes[i].height());
    return depth;
}

double CreditLayout::bandLimit(const Score &score, CreditBand band)
{
    const Page &page = *score.page;
    const Flow flow = page.flow();
    const double across = flow.across(page.pageSize)
        - flow.across(QSizeF(page.marginLeft + page.marginRight, page.marginTop + page.marginBottom));
    return std::max(0.0, across) * (band == CreditBand::Head ? headShare : footShare);
}

namespace {

// The size of a line of credits, its credits one after another along (the file's title where
// it has none).
QSizeF creditLineExtent(const Score &score, const CreditLine &line, const Flow &flow, double wordSize)
{
    QSizeF size(0, 0);
    for (const int i : line.credits) {
        const QSizeF one =
            creditTextSize(CreditLayout::textOf(*score.credits[i], i, !flow.horizontal(), wordSize), flow);
        size = QSizeF(size.width() + one.width(), std::max(size.height(), one.height()));
    }
    if (line.credits.isEmpty()) {
        CreditText shown {CreditLayout::documentTitle(score.domDocument), CreditLayout::titleFont(score), false,
                          !flow.horizontal()};
        size = creditTextSize(shown, flow);
    }
    return size;
}

} // namespace

double CreditLayout::numberReach(const Score &score)
{
    const double numberSize = MeasureNumbers::size(score);
    return score.page->flow().pick(0.3 * numberSize + 0.5, 1.0);
}

void CreditLayout::setRoom(Score &score)
{
    Page &page = *score.page;
    page.creditHeadRoom = 0.0;
    page.creditFootRoom = 0.0;
    page.laterCreditRooms.clear();
    const Flow flow = page.flow();
    const double k = page.pixelPerMillimeter;
    const double paperAlong = flow.along(page.pageSize);
    const double margins = flow.along(QSizeF(page.marginLeft + page.marginRight, page.marginTop + page.marginBottom));
    const double length = (paperAlong - margins - 2 * inset) * k;
    const QList<CreditLine> all = lines(score);
    const double wordSize = fileWordSize(score.domDocument);
    for (const CreditBand band : {CreditBand::Head, CreditBand::Foot}) {
        QList<CreditLine> here;
        QList<QSizeF> sizes;
        for (const CreditLine &line : all) {
            if (line.page != 1 || line.band != band)
                continue;
            here.append(line);
            sizes.append(creditLineExtent(score, line, flow, wordSize));
        }
        if (here.isEmpty())
            continue;
        // Lines set as deep as the file sets them, or one after another where that is too deep.
        const double limit = bandLimit(score, band);
        double depth = depthOf(arrange(here, sizes, length, gap * k, k, true), sizes) / k;
        if (depth > limit)
            depth = std::min(limit, depthOf(arrange(here, sizes, length, gap * k, k, false), sizes) / k);
        if (band == CreditBand::Head)
            page.creditHeadRoom = depth + 2 * inset;
        else
            page.creditFootRoom = depth + inset + 1.0;
    }
    // A later page sets all its lines at its head, one after another, clear of the numbers of
    // its first line.
    for (int from = 0; from < all.size();) {
        const int sheet = all[from].page;
        QList<CreditLine> here;
        QList<QSizeF> sizes;
        for (; from < all.size() && all[from].page == sheet; ++from) {
            here.append(all[from]);
            sizes.append(creditLineExtent(score, all[from], flow, wordSize));
        }
        if (sheet < 2)
            continue;
        const double depth = std::min(bandLimit(score, CreditBand::Head),
                                      depthOf(arrange(here, sizes, length, gap * k, k, false), sizes) / k);
        page.laterCreditRooms.resize(sheet - 1);
        page.laterCreditRooms[sheet - 2] = depth + 2 * inset + numberReach(score);
    }
}
