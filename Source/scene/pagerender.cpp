/*
 * Renders the pages of a built score to SVG files or one PDF, and works out the sheets and file
 * names of an SVG export. Both writers switch the scene to paper painting while they run, render
 * page by page into memory and hand the finished bytes to writeFileWhole. exportSheets divides the
 * same scene into a roll, pairs or single pages, and exportSvgFileNames names one file per sheet.
 */
#include "scene/pagerender.h"

#include "io/xmlsave.h"
#include "model/page.h"
#include "scene/scene.h"
#include "scene/svgglyphs.h"
#include "score.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QScreen>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace {

// Paints the scene for paper, without page backgrounds or editing aids, and for the screen
// again however an export ends.
class ExportBackground
{
public:
    // Members are initialised in declaration order, so `page` and `scene` must stay declared
    // before the two flags that are read through them.
    explicit ExportBackground(const Score &score)
        : page(score.page), scene(score.scene), was(page->drawBackgroundEnabled), wasPaper(scene->paintsPaper)
    {
        page->setDrawBackgroundEnabled(false);
        scene->paintsPaper = true;
    }
    ~ExportBackground()
    {
        page->setDrawBackgroundEnabled(was);
        scene->paintsPaper = wasPaper;
    }
    // A copy would restore the flags a second time, perhaps while another export still needs them
    // off.
    ExportBackground(const ExportBackground &) = delete;
    ExportBackground &operator=(const ExportBackground &) = delete;

private:
    Page *page;
    Scene *scene;
    bool was;
    bool wasPaper;
};

// A scene rectangle with every edge value cut to a whole number toward zero.
QRectF wholeRect(double x, double y, double width, double height)
{
    // Position and size are cut separately: a left edge of 10.9 and a width of 99.9 become 10 and
    // 99.
    return QRectF(std::trunc(x), std::trunc(y), std::trunc(width), std::trunc(height));
}

QString pageFileName(const QString &base, int page)
{
    // Page index 0 gives "_p001"; numbers above 999 simply grow longer.
    return base + QStringLiteral("_p") + QStringLiteral("%1").arg(page + 1, 3, 10, QLatin1Char('0'))
        + QStringLiteral(".svg");
}

} // namespace

int textResolution()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen the usual 96 dots per inch stand in.
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

bool paintsPdf(const QPainter *painter)
{
    const QPaintEngine *engine = painter->paintEngine();
    return engine && engine->type() == QPaintEngine::Pdf;
}

int pageCount(const Score &score)
{
    return score.page->nPages;
}

QRectF pageSceneRect(const Score &score, int n)
{
    const Page *page = score.page;
    const double k = page->pixelPerMillimeter;
    // Origins and sizes are kept in millimetres; k turns them into scene units.
    return QRectF(page->pageOriginOf(n) * k, page->pageSize * k);
}

QStringList renderPagesToSvg(const Score &score, const QString &folder, const QString &baseName)
{
    Page *page = score.page;
    const ExportBackground background(score);
    QStringList written;
    const QSizeF size = page->pageSize * page->pixelPerMillimeter;
    const int dpi = textResolution();
    for (int n = 0; n < pageCount(score); ++n) {
        const QString path = QDir(folder).filePath(QStringLiteral("%1-%2.svg").arg(baseName).arg(n + 1));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        // One scene unit to one SVG unit; the size keeps the page's millimetres.
        generator.setResolution(dpi);
        // A width of 210 mm at 96 dpi is 793.7 and rounds to 794, while the view box keeps the
        // exact scene size.
        generator.setSize((page->pageSize * dpi / 25.4).toSize());
        generator.setViewBox(QRectF(QPointF(0, 0), size));
        generator.setTitle(scoreTitle(score));
        const SvgGlyphDefs glyphs(&generator);
        QPainter painter;
        if (!painter.begin(&generator))
            return {};
        score.scene->render(&painter, QRectF(QPointF(0, 0), size), pageSceneRect(score, n));
        // The generator completes its document when painting ends, so this must come before the
        // buffer is read.
        painter.end();
        QString error;
        // A failure here returns an empty list, but files already written for earlier pages stay
        // in the folder.
        if (!writeFileWhole(path, glyphs.resolve(buffer.data()), &error))
            return {};
        written.append(path);
    }
    return written;
}

bool renderPagesToPdf(const Score &score, const QString &path)
{
    Page *page = score.page;
    const ExportBackground background(score);
    // Drawn in memory and then written whole: the PDF writer does not report a device's failure.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(textResolution());
    writer.setPageSize(QPageSize(page->pageSize, QPageSize::Millimeter));
    // Without margins the writer's width and height cover the whole sheet, which the target
    // rectangle below relies on.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setCreator(QStringLiteral("Kolvarine ") + score.programVersion);
    writer.setTitle(scoreTitle(score));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int n = 0; n < pageCount(score); ++n) {
        // The writer opens with its first page ready, so a new page before page 0 would leave a
        // blank one in front.
        if (n > 0)
            writer.newPage();
        const QRectF target(0, 0, writer.width(), writer.height());
        score.scene->render(&painter, target, pageSceneRect(score, n));
    }
    // Ending the painter completes the PDF in the buffer; read earlier, it would be cut short.
    painter.end();
    QString error;
    return writeFileWhole(path, buffer.data(), &error);
}

bool twoPageSheet(int paperKind)
{
    return paperKind >= 7 && paperKind <= 9;
}

QList<ExportSheet> exportSheets(const Score &score, bool pairs)
{
    const Page *page = score.page;
    const double k = page->pixelPerMillimeter;
    const QSizeF size = page->pageSize;
    QList<ExportSheet> sheets;
    // A roll is one sheet whatever `pairs` says; its millimetre size stays uncut, unlike the
    // source rectangle.
    if (page->pageRollQ) {
        const QRectF all = page->scoreRect;
        sheets.append({0, wholeRect(all.left() * k, 0, all.width() * k, all.height() * k), all.size()});
        return sheets;
    }
    // Five pages in pairs give sheets starting at 0, 2 and 4, the last still two pages wide.
    const int step = pairs ? 2 : 1;
    for (int n = 0; n < page->nPages; n += step) {
        // A pair's left page is the later one in vertical writing.
        double left = page->pageOriginOf(n).x();
        // With page origins at 210 and 0 the sheet starts at 0, while its firstPage remains n.
        if (pairs)
            left = std::min(left, page->pageOriginOf(n + 1).x());
        const QSizeF sheet(size.width() * step, size.height());
        sheets.append({n, wholeRect(left * k, 0, sheet.width() * k, sheet.height() * k), sheet});
    }
    return sheets;
}

QStringList exportSvgFileNames(const Score &score, const QString &path)
{
    const Page *page = score.page;
    const QFileInfo info(path);
    // Only the ending goes: dots inside the name ("Sonata No.1") keep the names of
    // different scores apart.
    QString base = info.fileName();
    if (base.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        base.chop(4);
    // Exporting again to "Song_p001.svg" thus starts from "Song" instead of producing
    // "Song_p001_p001.svg".
    base.remove(QStringLiteral("_roll"));
    static const QRegularExpression pageSuffix(QStringLiteral("_p\\d+"));
    base.remove(pageSuffix);
    const QDir folder = info.dir();
    if (page->pageRollQ)
        return {folder.filePath(base + QStringLiteral("_roll.svg"))};
    const bool pairs = page->pageLandscapeQ || twoPageSheet(page->paperSize);
    QStringList names;
    // The number is that of the sheet's first page, so the second pair is named "_p003".
    for (const ExportSheet &sheet : exportSheets(score, pairs))
        names.append(folder.filePath(pageFileName(base, sheet.firstPage)));
    return names;
}
