#include "generate.h"

#include "edit/measurecommands.h"
#include "edit/offsetcommands.h"
#include "edit/stepregeneration.h"
#include "edit/stepstack.h"
#include "io/scoreread.h"
#include "io/xmltext.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/pagerender.h"
#include "scene/scene.h"
#include "shell/heapsetup.h"
#include "score.h"
#include "model/prompter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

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

double cpuMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Wall and CPU time of one stage at a time, written as "<stage>_ms" and "<stage>_cpu_ms", and the
// peak memory so far as "<stage>_peak_kb", which tells the stage the peak is reached in.
class StageClock
{
public:
    explicit StageClock(QJsonObject &into) : result(into) { restart(); }

    void restart()
    {
        wall.start();
        cpu = cpuMilliseconds();
    }
    void record(const QString &stage)
    {
        result[stage + QStringLiteral("_ms")] = wall.nsecsElapsed() / 1e6;
        result[stage + QStringLiteral("_cpu_ms")] = cpuMilliseconds() - cpu;
        result[stage + QStringLiteral("_peak_kb")] = qint64(peakMemoryKb());
        restart();
    }

private:
    QJsonObject &result;
    QElapsedTimer wall;
    double cpu = 0.0;
};

// The first drawn single-item direction (a dynamics mark) from the middle measure on: the
// symbol a user drags.
SymbolRef middleDirection(const Score &score)
{
    for (int m = score.numMeasures / 2; m < score.numMeasures; ++m) {
        for (int p = 0; p < score.numParts; ++p) {
            const Voice *voice = score.measures[m]->voice(p, 0);
            for (int k = 0; voice && k < voice->directions.size(); ++k) {
                if (voice->directions[k]->directionType == DirectionDynamics && voice->directions[k]->item)
                    return {ItemDirection, m, p, 0, -1, k};
            }
        }
    }
    return {};
}

// Every drawn single-item dynamic of the score, in the order of its measures, parts and voices.
QList<SymbolRef> drawnDynamics(const Score &score)
{
    QList<SymbolRef> refs;
    for (int m = 0; m < score.numMeasures; ++m) {
        for (int p = 0; p < score.numParts; ++p) {
            for (int v = 0; v < MaxVoices; ++v) {
                const Voice *voice = score.measures[m]->voice(p, v);
                for (int k = 0; voice && k < voice->directions.size(); ++k) {
                    if (voice->directions[k]->directionType == DirectionDynamics && voice->directions[k]->item)
                        refs.append({ItemDirection, m, p, v, -1, k});
                }
            }
        }
    }
    return refs;
}

// `count` of `refs` spread evenly over them, the first among them; all of them where `count`
// is 0 or no fewer than there are.
QList<SymbolRef> spreadOver(const QList<SymbolRef> &refs, int count)
{
    if (count <= 0 || count >= refs.size())
        return refs;
    QList<SymbolRef> picked;
    for (int i = 0; i < count; ++i)
        picked.append(refs[int(qint64(i) * refs.size() / count)]);
    return picked;
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const qsizetype half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2.0;
}

// Drags each of `count` dynamics spread over the score (every one where `count` is 0) and
// undoes the drag, each through the undo stack with the regeneration the program runs after
// a redo and an undo: the median and longest of those regenerations, and how many dynamics
// took a whole rebuild for either.
void dragEveryDynamic(Score &score, int count, QJsonObject &result)
{
    const QList<SymbolRef> dragged = spreadOver(drawnDynamics(score), count);
    // The window shows the opened score before anything can be dragged: its event loop polishes
    // the build's items and its first paint asks the scene's index for items, which takes
    // them in.
    QCoreApplication::sendPostedEvents(score.scene);
    score.scene->items(QPointF());
    QList<double> times;
    QList<double> cpuTimes;
    int whole = 0;
    QElapsedTimer clock;
    // The regeneration after the step `stepAt` of the stack, timed on the wall and on the CPU.
    const auto regenerate = [&](int stepAt) {
        clock.start();
        const double cpu = cpuMilliseconds();
        const StepRedraw redraw = regenerateAfterStep(score, *score.undoStack->command(stepAt));
        cpuTimes.append(cpuMilliseconds() - cpu);
        times.append(clock.nsecsElapsed() / 1e6);
        return redraw;
    };
    for (const SymbolRef &ref : dragged) {
        score.undoStack->push(new DirectionMove(&score, ref, QPointF(1.5, 2.0)));
        const StepRedraw drag = regenerate(score.undoStack->index() - 1);
        score.undoStack->undo();
        const StepRedraw undo = regenerate(score.undoStack->index());
        whole += drag == StepRedraw::Whole || undo == StepRedraw::Whole;
    }
    result[QStringLiteral("drag_all_dynamics")] = int(dragged.size());
    result[QStringLiteral("drag_all_median_ms")] = median(times);
    result[QStringLiteral("drag_all_max_ms")] = times.isEmpty() ? 0.0 : *std::max_element(times.cbegin(), times.cend());
    result[QStringLiteral("drag_all_median_cpu_ms")] = median(cpuTimes);
    result[QStringLiteral("drag_all_max_cpu_ms")] =
        cpuTimes.isEmpty() ? 0.0 : *std::max_element(cpuTimes.cbegin(), cpuTimes.cend());
    result[QStringLiteral("drag_all_whole_rebuilds")] = whole;
}

// The stages after the opening: one edit and its regeneration, a dragged symbol's undo and
// redo, the pages and the exports. Whether every page and export was written.
bool editAndExport(Score &score, StageClock &stage, QJsonObject &result, const QString &outDir, bool pdfOnly)
{
    // One model change, as the editing command makes it (the first measure 10 % wider: the
    // measures of its line share the line anew, and every other line keeps its measures and
    // place), then its regeneration by the route the program takes.
    if (!score.measures.isEmpty()) {
        SymbolRef first;
        first.type = ItemMeasure;
        first.measure = 0;
        auto *wider = new ScaleMeasure(&score, first, score.measures.first()->userScale * 1.1);
        score.undoStack->push(wider);
        regenerateAfterStep(score, *wider);
    }
    stage.record(QStringLiteral("regenerate_change"));

    // A dragged symbol through the undo stack: the move's push (which draws nothing, the
    // item stands where it was dropped), then its undo and redo, each with its regeneration.
    const SymbolRef moved = middleDirection(score);
    if (moved.measure >= 0) {
        score.undoStack->push(new DirectionMove(&score, moved, QPointF(1.5, 2.0)));
        stage.restart();
        score.undo();
        stage.record(QStringLiteral("undo_move"));
        score.redo();
        stage.record(QStringLiteral("redo_move"));
    }

    // The pages of the current build, then the exports as the program's commands write them
    // (laid out for paper and back for the screen).
    const bool pdf = renderPagesToPdf(score, outDir + QStringLiteral("/bench.pdf"));
    stage.record(QStringLiteral("pdf"));
    const bool exportedPdf = score.exportPdfFile(outDir + QStringLiteral("/export.pdf"));
    stage.record(QStringLiteral("export_pdf"));
    int svgs = 0;
    bool exportedSvg = true;
    if (!pdfOnly) {
        svgs = int(renderPagesToSvg(score, outDir, QStringLiteral("bench")).size());
        stage.record(QStringLiteral("svg"));
        exportedSvg = score.exportSvgFile(outDir + QStringLiteral("/export.svg"));
        stage.record(QStringLiteral("export_svg"));
    }

    result[QStringLiteral("pdf_written")] = pdf && exportedPdf;
    result[QStringLiteral("svg_pages")] = svgs;
    result[QStringLiteral("svg_exported")] = exportedSvg;
    return pdf && exportedPdf && exportedSvg && (pdfOnly || svgs == pageCount(score));
}

int usage()
{
    std::fprintf(stderr,
                 "usage: kolvarine-bench FILE.musicxml [--vertical] [--staff] [--open-only] [--check-only] [--pdf-only] [--keep DIR]\n"
                 "                       [--drag-all [COUNT]]\n"
                 "       kolvarine-bench --generate OUT.musicxml [MEASURES [PARTS]]\n"
                 "       kolvarine-bench --generate-directions OUT.musicxml MEASURES DIRECTIONS\n"
                 "       kolvarine-bench --generate-credits OUT.musicxml CREDITS\n"
                 "       kolvarine-bench --generate-text OUT.musicxml CHARACTERS [WORDS]\n"
                 "       kolvarine-bench --generate-parts OUT.musicxml PARTS\n"
                 "       kolvarine-bench --generate-marked OUT.musicxml MEASURES [adjusted]\n"
                 "       kolvarine-bench --generate-unknown OUT.musicxml ELEMENTS [ATTRIBUTES]\n"
                 "       kolvarine-bench --generate-hairpins OUT.musicxml MEASURES [PARTS]\n"
                 "       kolvarine-bench --generate-lyric-lines OUT.musicxml NOTES LINES\n"
                 "       kolvarine-bench --generate-piled OUT.musicxml MEASURES MARKS fingering|accent\n"
                 "       kolvarine-bench --generate-slur-pile OUT.musicxml PAIRS SLURS\n"
                 "       kolvarine-bench --generate-lengthened OUT.musicxml MEASURES SOURCE.musicxml [PARTS]\n");
    return 2;
}

// The number at `args[index]`, `fallback` where the argument is left out; 0 where it is no
// positive number.
int countArgument(const QStringList &args, int index, int fallback)
{
    if (index >= args.size())
        return fallback;
    const int value = args[index].toInt();
    return value > 0 ? value : 0;
}

// The score a generating mode asks for; empty where its counts are no positive numbers.
QString generatedScore(const QStringList &args)
{
    const QString mode = args[1];
    const int first = countArgument(args, 3, mode == QLatin1String("--generate") ? 240 : 0);
    if (first <= 0)
        return {};
    if (mode == QLatin1String("--generate-credits"))
        return generateCreditsScore(first);
    if (mode == QLatin1String("--generate-text")) {
        const int words = countArgument(args, 4, 1);
        return words > 0 ? generateLongTextScore(first, words) : QString();
    }
    if (mode == QLatin1String("--generate-parts"))
        return generatePartsScore(first);
    if (mode == QLatin1String("--generate-marked"))
        return generateMarkedScore(first, args.value(4) == QLatin1String("adjusted"));
    if (mode == QLatin1String("--generate-unknown"))
        return generateUnknownScore(first, std::max(0, args.value(4).toInt()));
    if (mode == QLatin1String("--generate-hairpins")) {
        const int parts = countArgument(args, 4, 22);
        return parts > 0 ? generateHairpinScore(first, parts) : QString();
    }
    if (mode == QLatin1String("--generate-piled")) {
        const int marks = countArgument(args, 4, 0);
        const QString kind = args.value(5);
        const QString mark = kind == QLatin1String("fingering") ? QStringLiteral("<technical><fingering>3</fingering></technical>")
            : kind == QLatin1String("accent")                   ? QStringLiteral("<articulations><accent/></articulations>")
                                                                : QString();
        return marks > 0 && !mark.isEmpty() ? generatePiledMarksScore(first, marks, mark) : QString();
    }
    if (mode == QLatin1String("--generate-slur-pile")) {
        const int slurs = countArgument(args, 4, 0);
        return slurs > 0 ? generateSlurPileScore(first, slurs) : QString();
    }
    if (mode == QLatin1String("--generate-lengthened")) {
        QFile source(args.value(4));
        if (!source.open(QIODevice::ReadOnly))
            return {};
        return lengthenedScore(xmlTextFromBytes(source.readAll()), first, countArgument(args, 5, 0));
    }
    if (mode == QLatin1String("--generate-lyric-lines")) {
        const int lines = countArgument(args, 4, 0);
        return lines > 0 ? generateLyricLinesScore(first, lines) : QString();
    }
    const bool directions = mode == QLatin1String("--generate-directions");
    if (!directions && mode != QLatin1String("--generate"))
        return {};
    const int second = countArgument(args, 4, directions ? 0 : 3);
    if (second <= 0 || (!directions && second > 3))
        return {};
    return directions ? generateDirectionsScore(first, second) : generateBenchScore(first, second);
}

int generate(const QStringList &args)
{
    const QString score = generatedScore(args);
    if (score.isEmpty())
        return usage();
    QSaveFile file(args[2]);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    file.write(score.toUtf8());
    return file.commit() ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    prepareHeap();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1].startsWith(QLatin1String("--generate")))
        return generate(args);
    if (args.size() < 2 || args[1].startsWith(QLatin1String("--")))
        return usage();
    const QString path = args[1];
    const bool vertical = args.contains(QStringLiteral("--vertical"));
    const bool staff = args.contains(QStringLiteral("--staff"));
    const bool pdfOnly = args.contains(QStringLiteral("--pdf-only"));
    const bool openOnly = args.contains(QStringLiteral("--open-only"));
    const int keepAt = int(args.indexOf(QStringLiteral("--keep")));
    const int dragAllAt = int(args.indexOf(QStringLiteral("--drag-all")));
    QTemporaryDir temporary;
    const QString outDir = keepAt > 0 && keepAt + 1 < args.size() ? args[keepAt + 1] : temporary.path();

    SilentPrompter prompter;
    Prompter::install(&prompter);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
    }
    QJsonObject result;
    result[QStringLiteral("file")] = path;
    StageClock whole(result);
    StageClock stage(result);

    // The program's size gate comes first: a file far too large is never read whole.
    const ScoreTextOrigin origin =
        path.endsWith(QLatin1String(".vtcx")) ? ScoreTextOrigin::OwnFile : ScoreTextOrigin::Import;
    const QString tooLarge = scoreSizeRefusal(&file, origin);
    if (!tooLarge.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(tooLarge));
        return 1;
    }
    // Whether the size gate takes the file, and nothing more.
    if (args.contains(QStringLiteral("--check-only")))
        return 0;
    Score score(QStringLiteral(KOLVARINE_VERSION), 0, false);
    score.setXml(path, xmlTextFromBytes(file.readAll()), origin);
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
    stage.record(QStringLiteral("read"));

    score.setNoteScales();
    score.setNoteNames();
    stage.record(QStringLiteral("naming"));

    score.generateScore();
    stage.record(QStringLiteral("regenerate"));

    // Dragging every dynamic stands instead of the edit and the exports.
    if (dragAllAt > 0)
        dragEveryDynamic(score, countArgument(args, dragAllAt + 1, 0), result);
    const bool done = openOnly || dragAllAt > 0 || editAndExport(score, stage, result, outDir, pdfOnly);

    whole.record(QStringLiteral("wall"));
    result[QStringLiteral("measures")] = score.numMeasures;
    result[QStringLiteral("parts")] = score.numParts;
    result[QStringLiteral("pages")] = pageCount(score);
    result[QStringLiteral("scene_items")] = int(score.scene->items().size());
    result[QStringLiteral("prompts")] = prompter.asked;
    result[QStringLiteral("peak_memory_kb")] = qint64(peakMemoryKb());
    Prompter::install(nullptr);
    QTextStream(stdout) << QJsonDocument(result).toJson(QJsonDocument::Compact) << Qt::endl;
    return done ? 0 : 1;
}
