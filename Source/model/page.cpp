#include "model/page.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Portrait width × height of one page for each paper code; the two-page sheets
// (codes 7 to 9) give the half sheet. Code 6 takes the custom size.
const std::array<QSizeF, 10> paperSizes = {{
    {297, 420}, {210, 297}, {250, 353}, {176, 250}, {257, 364},
    {182, 257}, {0, 0},     {210, 297}, {176, 250}, {182, 257},
}};

constexpr int customPaper = 6;

constexpr SettingRange paperRange {50, 2000};
constexpr SettingRange marginRange {0, 99.99};
// The part of an extent that two margins across it may take at most, so that the score
// always has room on the page.
constexpr double marginShare = 0.8;

// Notes a second change of a setting in the entry of the first, so that each setting gets one
// log line.
void noteChange(QList<ClampedSetting> *clamped, const QString &name, double was, double now)
{
    for (ClampedSetting &setting : *clamped) {
        if (setting.name == name) {
            setting.now = now;
            return;
        }
    }
    clamped->append({name, was, now});
}

// The score file holds these settings to three significant digits. A fitted value is taken
// down to that form, so that the file gives back the very value and the pair fits again as it
// is: rounded up to nearest, a saved pair would no longer fit and each reopening would fit it
// anew to another value.
constexpr int storedDigits = 3;

double downToStoredDigits(double value)
{
    if (!(value > 0) || !std::isfinite(value))
        return value;
    const int exponent = int(std::floor(std::log10(value))) - (storedDigits - 1);
    // Dividing by the exact power of ten gives the double that the decimal text reads as.
    if (exponent < 0) {
        const double scale = std::pow(10.0, -exponent);
        return std::floor(value * scale) / scale;
    }
    const double unit = std::pow(10.0, exponent);
    return std::floor(value / unit) * unit;
}

// Takes two margins across one extent of the page (or of its printable area) into their share
// of it, both by the same factor.
void fitMargins(double &first, double &second, const char *firstName, const char *secondName, double extent,
                QList<ClampedSetting> *clamped)
{
    const double total = first + second;
    const double most = marginShare * extent;
    // Some room for rounding, so that a fitted pair fits again.
    if (total <= most * (1 + 1e-9))
        return;
    const double factor = most / total;
    const double fittedFirst = downToStoredDigits(first * factor);
    const double fittedSecond = downToStoredDigits(second * factor);
    noteChange(clamped, QLatin1String(firstName), first, fittedFirst);
    noteChange(clamped, QLatin1String(secondName), second, fittedSecond);
    first = fittedFirst;
    second = fittedSecond;
}

// Exact comparison in which a NaN differs from everything, itself included.
bool differ(double a, double b)
{
    return !(a == b);
}

} // namespace

Page::Page(QObject *parent) : QObject(parent)
{
    setPageSize();
    setScoreRect();
}

void Page::setPageSize()
{
    if (paperSize < 0 || paperSize >= int(paperSizes.size()))
        return;
    const QSizeF portrait = paperSize == customPaper ? paperCustom : paperSizes[paperSize];
    pageSize = pageLandscapeQ ? portrait.transposed() : portrait;
}

void Page::setScoreRect()
{
    scoreRect = flow().pagesRect(nPages, pageSize, pageRollQ);
}

void Page::setPageOrigin()
{
    const double w = pageSize.width();
    const double h = pageSize.height();
    const double areaWidth = w - marginLeft - marginRight;
    const double areaHeight = h - marginTop - marginBottom;

    pageOrigin = pageOriginOf(curPage);

    pageArea = QRectF(marginLeft, marginTop, areaWidth, areaHeight);
    if (curPage != headerPageIndex) {
        // A later page's credits stand at its head, as the header's page's do, and the music
        // after them.
        pageArea = flow().withoutFirstPartBand(pageArea, laterCreditRoom(curPage));
        return;
    }

    // The header stands where the first part does: at the top, or at the right; it grows to
    // hold the credits, which also keep a band at the foot.
    const double header = std::max(titleFirstPageTop ? headerAreaWidth : 0.0, creditHeadRoom);
    const double pad = titleFirstPageTop || header > 0.0 ? headerBottomPad : 0.0;
    const Flow flow = this->flow();
    headerAreaRect = flow.firstPartBand(pageArea.translated(pageOrigin), header);
    pageArea = flow.withoutLastPartBand(flow.withoutFirstPartBand(pageArea, header + pad), creditFootRoom);
}

double Page::laterCreditRoom(int sheet) const
{
    return laterCreditRooms.value(sheet - headerPageIndex - 1);
}

QPointF Page::pageOriginOf(int n) const
{
    return flow().pageOrigin(n, pageSize, pageRollQ);
}

void Page::advancePage(int pages)
{
    nPages += pages;
    curPage += pages;
    ++pageNumber;
}

void Page::clearPages()
{
    nPages = 1;
    curPage = 0;
    pageNumber = startPageNumber;
    headerPageIndex = insertCoverPage ? (twoPageSheet() ? 2 : 1) : 0;
    setPageSize();
    setPageOrigin();
    setScoreRect();
    if (!insertCoverPage)
        return;
    advancePage(1);
    setPageOrigin();
    if (twoPageSheet()) {
        setScoreRect();
        advancePage(1);
        setPageOrigin();
    }
    setScoreRect();
}

void Page::addNewPage(bool blank)
{
    advancePage(blank ? 2 : 1);
    setPageOrigin();
    setScoreRect();
}

void Page::moveToPage(int n)
{
    curPage = n;
    setPageOrigin();
}

void Page::moveTo(const Cursor &to)
{
    nPages = to.pages;
    curPage = to.current;
    pageNumber = to.number;
    setPageOrigin();
    setScoreRect();
}

void Page::setDrawBackgroundEnabled(bool enabled)
{
    drawBackgroundEnabled = enabled;
}

void Page::clampToRanges(QList<ClampedSetting> *clamped)
{
    SettingsFields::clamp(this, doubleFields(), clamped);
    SettingsFields::clamp(this, intFields(), clamped);
    double customWidth = paperCustom.width();
    double customHeight = paperCustom.height();
    SettingsFields::clampInto(customWidth, paperRange, QStringLiteral("paper-custom x"), clamped);
    SettingsFields::clampInto(customHeight, paperRange, QStringLiteral("paper-custom y"), clamped);
    paperCustom = QSizeF(customWidth, customHeight);
    SettingsFields::clampInto(marginTop, marginRange, QStringLiteral("margin top"), clamped);
    SettingsFields::clampInto(marginLeft, marginRange, QStringLiteral("margin left"), clamped);
    SettingsFields::clampInto(marginBottom, marginRange, QStringLiteral("margin bottom"), clamped);
    SettingsFields::clampInto(marginRight, marginRange, QStringLiteral("margin right"), clamped);
    setPageSize();
    fitMargins(marginLeft, marginRight, "margin left", "margin right", pageSize.width(), clamped);
    fitMargins(marginTop, marginBottom, "margin top", "margin bottom", pageSize.height(), clamped);
    // The header band and its pad stand across the first part in either writing direction.
    const double area = std::min(pageSize.width() - marginLeft - marginRight,
                                 pageSize.height() - marginTop - marginBottom);
    fitMargins(headerAreaWidth, headerBottomPad, "header-area-width", "header-bottom-pad", area, clamped);
}

Page *Page::dupPageValues() const
{
    auto *copy = new Page;
    copy->storePageValues(this);
    copy->pageSize = pageSize;
    copy->pageArea = pageArea;
    return copy;
}

const QList<Page::Field<double>> &Page::doubleFields()
{
    static const QList<Field<double>> fields = {
        {"header-area-width", &Page::headerAreaWidth, {0, 500}},
        {"header-bottom-pad", &Page::headerBottomPad, {0, 200}},
        {"header-area-rectangle-line-width", &Page::headerAreaRectangleLineWidth, {0.1, 3}},
        {"header-area-size", &Page::headerAreaSize, {0, 1000}},
        {"measure-scale", &Page::measureScale, {0.1, 5}},
        {"grid-outline-width", &Page::gridOutlineWidth, {0, 99.99}},
        {"line-width-scale", &Page::lineWidthScale, {0.1, 10}},
        {"line-width-pad", &Page::lineWidthPad, {0, 20}},
    };
    return fields;
}

const QList<Page::Field<bool>> &Page::boolFields()
{
    static const QList<Field<bool>> fields = {
        {"landscape", &Page::pageLandscapeQ},
        {"horizontal", &Page::scoreHorizontalQ},
        {"rotate-lyrics", &Page::rotateLyrics},
        {"display-page-number", &Page::displayPageNumber},
        {"stage-bracket", &Page::stageBracket},
        {"display-measure-number", &Page::displayMeasureNumber},
        {"display-part-full-name", &Page::displayPartFullName},
        {"display-part-abbr-name", &Page::displayPartAbbrName},
        {"display-part-abbr-name-1st", &Page::displayPartAbbrName1st},
        {"roll", &Page::pageRollQ},
        {"insert-cover-page", &Page::insertCoverPage},
        {"title-first-page-top", &Page::titleFirstPageTop},
        {"draw-header-area-rectangle", &Page::drawHeaderAreaRectangle},
        {"title-first-stage-top", &Page::titleFirstStageTop},
        {"auto-newline", &Page::autoNewLine},
        {"last-line-fit", &Page::lastLineFit},
        {"page-fit", &Page::pageFit},
        {"draw-stage-line", &Page::drawStageLine},
        {"grid-outline", &Page::gridOutline},
        {"measure-equal-length", &Page::measureEqualLength},
        {"measure-time-proportional", &Page::measureTimeProportional},
        {"measure-display-barline", &Page::measureDisplayBarline, {}, true},
        {"barline_staff_notation_mode", &Page::barlineStaffNotationMode, {}, true},
        {"measure-display-time-signature", &Page::measureDisplayTimeSignature, {}, true},
        {"measure-display-time-signature-first-part", &Page::measureDisplayTimeSignatureFirstPart, {}, true},
    };
    return fields;
}

const QList<Page::Field<int>> &Page::intFields()
{
    static const QList<Field<int>> fields = {
        {"paper-size", &Page::paperSize, {0, 9}},
        {"start-page-number", &Page::startPageNumber, {0, 9999}},
        {"measure-per-line", &Page::measuresPerLine, {1, 99}},
    };
    return fields;
}

void Page::storePageValues(const Page *other)
{
    SettingsFields::copy(this, other, doubleFields());
    SettingsFields::copy(this, other, boolFields());
    SettingsFields::copy(this, other, intFields());
    paperCustom = other->paperCustom;
    pageText = other->pageText;
    marginTop = other->marginTop;
    marginLeft = other->marginLeft;
    marginBottom = other->marginBottom;
    marginRight = other->marginRight;
    headerAreaRect = other->headerAreaRect;
    creditHeadRoom = other->creditHeadRoom;
    creditFootRoom = other->creditFootRoom;
    laterCreditRooms = other->laterCreditRooms;
}

bool Page::pageValuesDifferFrom(const Page *other) const
{
    if (paperSize == customPaper
        && (differ(paperCustom.width(), other->paperCustom.width())
            || differ(paperCustom.height(), other->paperCustom.height())))
        return true;
    if (SettingsFields::differ(this, other, doubleFields())
        || SettingsFields::differ(this, other, boolFields())
        || SettingsFields::differ(this, other, intFields()))
        return true;
    return differ(marginTop, other->marginTop) || differ(marginLeft, other->marginLeft)
        || differ(marginBottom, other->marginBottom) || differ(marginRight, other->marginRight)
        || pageText != other->pageText;
}
