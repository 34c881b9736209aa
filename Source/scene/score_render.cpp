/*
 * Exports the laid-out scene page by page, as one SVG per page or as a single PDF. Both exports
 * switch the page backgrounds off while they run and have the scene render each page's rectangle
 * onto a painter. Output goes through QSaveFile, so a target appears under its name only after a
 * successful commit, and an early return discards the unfinished one.
 */
#include "score.h"

#include "model/page.h"
#include "scene/scene.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace {

// Paints the page backgrounds again however an export ends.
class ExportBackground
{
public:
    // The flag is read in the initialiser list, before the body clears it, so the destructor can
    // put back whatever value it had.
    explicit ExportBackground(Page *page) : page(page), was(page->drawBackgroundEnabled)
    {
        page->setDrawBackgroundEnabled(false);
    }
    ~ExportBackground() { page->setDrawBackgroundEnabled(was); }
    ExportBackground(const ExportBackground &) = delete;
    ExportBackground &operator=(const ExportBackground &) = delete;

private:
    Page *page;
    bool was;
};

// Text items are measured at the screen's logical resolution; a page device of another
// resolution would draw point-sized fonts larger or smaller than their measured boxes.
int textResolution()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

} // namespace

int Score::pageCount() const
{
    return page->nPages;
}

QRectF Score::pageSceneRect(int n) const
{
    const double k = page->pixelPerMillimeter;
    // Page origins and sizes are in millimetres: an origin at 220 mm with 4 units per millimetre
    // starts at 880 in the scene.
    return QRectF(page->pageOriginOf(n) * k, page->pageSize * k);
}

QStringList Score::renderPagesToSvg(const QString &folder, const QString &baseName)
{
    const ExportBackground background(page);
    QStringList written;
    const QSizeF size = page->pageSize * page->pixelPerMillimeter;
    const int dpi = textResolution();
    for (int n = 0; n < pageCount(); ++n) {
        const QString path = QDir(folder).filePath(QStringLiteral("%1-%2.svg").arg(baseName).arg(n + 1));
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        QSvgGenerator generator;
        generator.setOutputDevice(&file);
        // One scene unit to one SVG unit; the size keeps the page's millimetres.
        generator.setResolution(dpi);
        // At 96 dpi a 210 x 297 mm page gives 793.7 x 1122.5, rounded to 794 x 1123; the view box
        // keeps the unrounded scene size.
        generator.setSize((page->pageSize * dpi / 25.4).toSize());
        generator.setViewBox(QRectF(QPointF(0, 0), size));
        generator.setTitle(QFileInfo(filePath).completeBaseName());
        QPainter painter;
        if (!painter.begin(&generator))
            return {};
        scene->render(&painter, QRectF(QPointF(0, 0), size), pageSceneRect(n));
        // Ending the painter makes the generator write its document to the file, so it has to come
        // before the commit.
        painter.end();
        if (!file.commit())
            return {};
        written.append(path);
    }
    return written;
}

bool Score::renderPagesToPdf(const QString &path)
{
    const ExportBackground background(page);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter writer(&file);
    writer.setResolution(textResolution());
    writer.setPageSize(QPageSize(page->pageSize, QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setCreator(QStringLiteral("Kolvarine ") + programVersion);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int n = 0; n < pageCount(); ++n) {
        // The writer already starts on its first page, so a page is added only before the second
        // and later ones.
        if (n > 0)
            writer.newPage();
        const QRectF target(0, 0, writer.width(), writer.height());
        scene->render(&painter, target, pageSceneRect(n));
    }
    painter.end();
    return file.commit();
}
