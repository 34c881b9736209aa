#include "score.h"

#include "io/xmlsave.h"
#include "layout/relayout.h"
#include "model/page.h"
#include "scene/pagerender.h"
#include "scene/scene.h"
#include "scene/svgglyphs.h"
#include "model/prompter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <utility>

namespace {

// Millimetres per inch as the exported pixel sizes have always been reckoned, and the small
// stretch that goes with it; together they keep the sizes of earlier exports.
constexpr double exportMillimetresPerInch = 25.3998;
constexpr double exportStretch = 250.0 / 249.8;

// For the length of an export: no page backgrounds, no measure selection, no screen-only
// marks. The score is laid out that way at once and for the screen again at the end, unless
// the paper's build left nothing out that the screen shows. What is left out is the drawing's
// alone: both builds lay out over the notes as the last build named them.
class ExportLayout
{
public:
    explicit ExportLayout(Score *owner) : score(owner)
    {
        score->page->setDrawBackgroundEnabled(false);
        score->scene->paintsPaper = true;
        score->selectedMeasures.clear();
        score->cleanOutput = true;
        score->scene->screenOnly = 0;
        relayoutScore(*score);
    }
    ~ExportLayout()
    {
        score->page->setDrawBackgroundEnabled(true);
        score->scene->paintsPaper = false;
        score->cleanOutput = false;
        if (score->scene->screenOnly > 0)
            relayoutScore(*score);
        else
            score->scene->update();
    }
    ExportLayout(const ExportLayout &) = delete;
    ExportLayout &operator=(const ExportLayout &) = delete;

private:
    Score *score;
};

// Renders one sheet into the text of an SVG file.
QByteArray svgSheet(QGraphicsScene *scene, const ExportSheet &sheet)
{
    QSvgGenerator generator;
    // The pixel sizes follow the generator's own resolution; it then takes the resolution
    // texts are measured at, with a size that keeps the sheet's physical size.
    const double resolution = generator.resolution();
    const double k = resolution / exportMillimetresPerInch * exportStretch;
    const QSizeF view = sheet.millimetres * k;
    const int dpi = textResolution();
    generator.setResolution(dpi);
    const QSize pixels(int(view.width()), int(view.height()));
    generator.setSize((QSizeF(pixels) * dpi / resolution).toSize());
    generator.setViewBox(QRectF(QPointF(0, 0), view));
    generator.setTitle(QStringLiteral("Kolvarine svg file made by Kolvarine"));
    generator.setDescription(QStringLiteral("An SVG drawing created by the Kolvarine"));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    generator.setOutputDevice(&buffer);
    const SvgGlyphDefs glyphs(&generator);
    QPainter painter;
    if (!painter.begin(&generator))
        return {};
    scene->render(&painter, QRectF(QPointF(0, 0), view), sheet.source, Qt::KeepAspectRatio);
    painter.end();
    return glyphs.resolve(buffer.data());
}

// The PDF page of a paper kind; the custom size for kind 6 and unknown kinds.
QPageSize pdfPageSize(int paperKind, const QSizeF &portrait)
{
    static const QPageSize::PageSizeId ids[] = {QPageSize::A3, QPageSize::A4, QPageSize::B4, QPageSize::B5,
                                                 QPageSize::JisB4, QPageSize::JisB5, QPageSize::Custom,
                                                 QPageSize::A3, QPageSize::B4, QPageSize::JisB4};
    if (paperKind < 0 || paperKind > 9 || ids[paperKind] == QPageSize::Custom)
        return QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageSize(ids[paperKind]);
}

void warnNotWritten(const QString &path, const QString &reason)
{
    Prompter::warning(nullptr, Score::tr("Can't write file (%1)!:\n%2.").arg(path, reason));
}

} // namespace

bool Score::exportSvgFile(const QString &path)
{
    const ExportLayout layout(this);
    const QStringList names = exportSvgFileNames(*this, path);
    for (const QString &name : names) {
        if (!QFileInfo::exists(name))
            continue;
        // One question covers every file of the export.
        const auto answer = Prompter::instance()->question(
            this, Prompter::Icon::Warning, tr("Kolvarine"),
            tr("File: '%1' already exists. Do you want to replace?").arg(name), QMessageBox::Yes | QMessageBox::No,
            QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return false;
        break;
    }
    // Each sheet is written as soon as it is drawn: the text of a long score's every sheet
    // held at once took tens of megabytes. The sheets replace the files there only when all
    // are written, so that no export leaves new sheets beside old ones.
    const bool pairs = page->pageLandscapeQ || twoPageSheet(page->paperSize);
    const QList<ExportSheet> sheets = exportSheets(*this, pairs);
    WholeFiles files;
    for (int n = 0; n < names.size(); ++n) {
        const QByteArray text = svgSheet(scene, sheets[n]);
        QString error;
        if (text.isEmpty())
            error = tr("The sheet could not be drawn");
        if (!error.isEmpty() || !files.add(names[n], text, &error)) {
            warnNotWritten(names[n], error);
            return false;
        }
    }
    QStringList replaced;
    QString error;
    if (!files.replaceAll(&replaced, &error)) {
        const QString failed = names.value(int(replaced.size()));
        if (replaced.isEmpty())
            warnNotWritten(failed, error);
        else
            Prompter::warning(nullptr, tr("Can't write file (%1)!:\n%2.\nThese files of the export were replaced "
                                          "before it:\n%3")
                                           .arg(failed, error, replaced.join(QLatin1Char('\n'))));
        return false;
    }
    return true;
}

bool Score::exportPdfFile(const QString &path)
{
    const ExportLayout layout(this);
    // Drawn in memory and then written whole: the PDF writer does not report a device's
    // failure, so a full disk would pass unseen.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(textResolution());
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setCreator(QStringLiteral("Kolvarine ") + programVersion);
    writer.setTitle(scoreTitle(*this));
    const bool pairs = twoPageSheet(page->paperSize);
    if (page->pageRollQ) {
        writer.setPageSize(QPageSize(page->scoreRect.size(), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    } else {
        const QSizeF portrait = page->pageLandscapeQ ? page->pageSize.transposed() : page->pageSize;
        writer.setPageSize(pdfPageSize(page->paperSize, portrait));
        writer.setPageOrientation(page->pageLandscapeQ || pairs ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
    QPainter painter;
    if (!painter.begin(&writer)) {
        warnNotWritten(path, tr("The sheet could not be drawn"));
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing, !page->pageRollQ);
    const QList<ExportSheet> sheets = exportSheets(*this, pairs && !page->pageRollQ);
    for (int n = 0; n < sheets.size(); ++n) {
        if (n > 0)
            writer.newPage();
        // Every kind fills the whole sheet, the custom size too.
        scene->render(&painter, QRectF(0, 0, writer.width(), writer.height()), sheets[n].source, Qt::KeepAspectRatio);
    }
    painter.end();
    QString error;
    if (!writeFileWhole(path, buffer.data(), &error)) {
        warnNotWritten(path, error);
        return false;
    }
    return true;
}
