#include "generate.h"

#include "io/xmltext.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/part.h"
#include "scene/pagerender.h"
#include "scene/scene.h"
#include "score.h"
#include "shell/prompter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

#include <cstdio>

namespace {

// The benchmark asks no one anything: a prompt is counted and answered with its default.
class SilentPrompter : public Prompter
{
public:
    int asked = 0;

    void message(QWidget *, Icon, const QString &, const QString &) override { ++asked; }
    QMessageBox::StandardButton question(QWidget *, Icon, const QString &, const QString &,
                                         QMessageBox::StandardButtons,
                                         QMessageBox::StandardButton defaultButton) override
    {
        ++asked;
        return defaultButton;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString existingDirectory(QWidget *, const QString &, const QString &) override { return {}; }
    QString text(QWidget *, const QString &, const QString &, const QString &, bool *ok) override
    {
        *ok = false;
        return {};
    }
    QFont font(QWidget *, const QString &, const QFont &initial, bool *ok) override
    {
        *ok = false;
        return initial;
    }
    QColor color(QWidget *, const QString &, const QColor &initial) override { return initial; }
};

long peakMemoryKb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int usage()
{
    std::fprintf(stderr,
                 "usage: kolvarine-bench FILE.musicxml [--vertical] [--staff] [--keep DIR]\n"
                 "       kolvarine-bench --generate OUT.musicxml [MEASURES]\n");
    return 2;
}

int generate(const QStringList &args)
{
    const int measures = args.size() > 3 ? args[3].toInt() : 240;
    if (measures <= 0)
        return usage();
    QSaveFile file(args[2]);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    file.write(generateBenchScore(measures).toUtf8());
    return file.commit() ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("--generate"))
        return generate(args);
    if (args.size() < 2 || args[1].startsWith(QLatin1String("--")))
        return usage();
    const QString path = args[1];
    const bool vertical = args.contains(QStringLiteral("--vertical"));
    const bool staff = args.contains(QStringLiteral("--staff"));
    const int keepAt = int(args.indexOf(QStringLiteral("--keep")));
    QTemporaryDir temporary;
    const QString outDir = keepAt > 0 && keepAt + 1 < args.size() ? args[keepAt + 1] : temporary.path();

    SilentPrompter prompter;
    Prompter::install(&prompter);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
    }
    QElapsedTimer wall;
    wall.start();
    QElapsedTimer stage;
    QJsonObject result;
    result[QStringLiteral("file")] = path;

    Score score(QStringLiteral(KOLVARINE_VERSION), 0, false);
    stage.start();
    score.setXml(path, xmlTextFromBytes(file.readAll()));
    score.parseScoreXml(false, false);
    if (score.readFailed()) {
        std::fprintf(stderr, "%s\n", qPrintable(score.readError));
        return 1;
    }
    // The writing direction is the command line's, whatever the page defaults say.
    score.page->scoreHorizontalQ = !vertical;
    if (staff) {
        for (Part *part : std::as_const(score.parts))
            part->notationstyle = StaffNotation;
    }
    result[QStringLiteral("read_ms")] = stage.nsecsElapsed() / 1e6;

    stage.restart();
    score.setNoteScales();
    score.setNoteNames();
    result[QStringLiteral("naming_ms")] = stage.nsecsElapsed() / 1e6;

    stage.restart();
    score.generateScore();
    result[QStringLiteral("regenerate_ms")] = stage.nsecsElapsed() / 1e6;

    // One model change, as an editing command makes it, then its regeneration.
    stage.restart();
    if (!score.measures.isEmpty())
        score.measures.first()->userScale *= 1.1;
    score.generateScore();
    result[QStringLiteral("regenerate_change_ms")] = stage.nsecsElapsed() / 1e6;

    stage.restart();
    const bool pdf = renderPagesToPdf(score, outDir + QStringLiteral("/bench.pdf"));
    result[QStringLiteral("pdf_ms")] = stage.nsecsElapsed() / 1e6;
    stage.restart();
    const int svgs = int(renderPagesToSvg(score, outDir, QStringLiteral("bench")).size());
    result[QStringLiteral("svg_ms")] = stage.nsecsElapsed() / 1e6;

    result[QStringLiteral("wall_ms")] = wall.nsecsElapsed() / 1e6;
    result[QStringLiteral("measures")] = score.numMeasures;
    result[QStringLiteral("parts")] = score.numParts;
    result[QStringLiteral("pages")] = pageCount(score);
    result[QStringLiteral("scene_items")] = int(score.scene->items().size());
    result[QStringLiteral("pdf_written")] = pdf;
    result[QStringLiteral("svg_pages")] = svgs;
    result[QStringLiteral("prompts")] = prompter.asked;
    result[QStringLiteral("peak_memory_kb")] = qint64(peakMemoryKb());
    Prompter::install(nullptr);
    QTextStream(stdout) << QJsonDocument(result).toJson(QJsonDocument::Compact) << Qt::endl;
    return pdf && svgs == pageCount(score) ? 0 : 1;
}
