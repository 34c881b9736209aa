#include "shell/mainwindow.h"

#include "layout/relayout.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/part.h"
#include "scene/scene.h"
#include "score.h"
#include "model/prompter.h"

#include <QGraphicsItem>

#include <functional>

#include <algorithm>

// The menus' commands on the current score. Each reaches a command of the score and follows
// it up with what the menu promises (a log line, a regeneration, the dialogs bound again);
// with no score open they do nothing.

namespace {

// A measure's frame in the scene now shown; null for a measure that this scene does not draw
// (inside a joined multi-measure rest), whatever frame an earlier scene gave it.
QGraphicsItem *shownFrame(const Score &score, const Measure *measure)
{
    QGraphicsItem *frame = measure ? measure->measureItem : nullptr;
    return frame && frame->scene() == score.scene ? frame : nullptr;
}

// The part is written in staff notation from now on, without time ticks. A note font that
// staff notation lacks gives way to its first one here, as a regeneration would do with a
// warning: the user chose the command, not a font.
void toStaffNotation(Part *part)
{
    part->notationstyle = StaffNotation;
    part->timeTicks = false;
    part->timeTicks16th = false;
    const QStringList fonts = Part::noteFontNames(Part::noteFontFolder(StaffNotation));
    if (!fonts.contains(part->noteFontName))
        part->noteFontName = fonts.value(0);
}

void runLogged(Score *score, const std::function<void(Score &)> &command, const char *line)
{
    if (!score)
        return;
    command(*score);
    // Written whether or not the command found anything to change.
    score->appendLog(QLatin1String(line));
}

} // namespace

void MainWindow::longerItems()
{
    runLogged(curScore(), [](Score &s) { s.scaleSelectedItems(true, false); }, "longerMeasure completed------------\n");
}

void MainWindow::longerItemsByLittle()
{
    runLogged(curScore(), [](Score &s) { s.scaleSelectedItems(true, true); }, "longerMeasure completed------------\n");
}

void MainWindow::shorterItems()
{
    runLogged(curScore(), [](Score &s) { s.scaleSelectedItems(false, false); },
              "shorterMeasure completed------------\n");
}

void MainWindow::shorterItemsByLittle()
{
    runLogged(curScore(), [](Score &s) { s.scaleSelectedItems(false, true); },
              "shorterMeasure completed------------\n");
}

void MainWindow::resetSizeMeasure()
{
    runLogged(curScore(), [](Score &s) { s.resetSizeMeasures(); }, "resetSizeMeasure completed------------\n");
}

void MainWindow::insertLineBreak()
{
    runLogged(curScore(), [](Score &s) { s.insertLineBreak(); }, "insertLineBreak completed------------\n");
}

void MainWindow::insertPageBreak()
{
    runLogged(curScore(), [](Score &s) { s.insertPageBreak(); }, "insertPageBreak completed------------\n");
}

void MainWindow::insertWhitePageBreak()
{
    runLogged(curScore(), [](Score &s) { s.insertWhitePageBreak(); }, "insertWhitePageBreak completed------------\n");
}

// The picture as it is exported, until the next regeneration draws the editing picture again.
void MainWindow::on_actionRefreshClean_triggered()
{
    Score *score = curScore();
    if (!score)
        return;
    score->cleanOutput = true;
    relayoutScore(*score);
    score->cleanOutput = false;
}

void MainWindow::on_actionClean_Refresh_triggered()
{
    if (Score *score = curScore())
        score->cleanRefresh();
}

void MainWindow::on_actionMultimeasureRests_triggered()
{
    if (Score *score = curScore()) {
        score->multiMeasureRests();
        updateDialogs();
    }
}

void MainWindow::on_actionArticulationPositionReset_triggered()
{
    if (Score *score = curScore())
        score->resetAllMoveCommand(ItemNotation);
}

void MainWindow::on_actionLyricPositionReset_triggered()
{
    if (Score *score = curScore())
        score->resetAllMoveCommand(ItemLyric);
}

// The number counts the score's measures from 1, not the numbers printed. A measure inside a
// joined multi-measure rest is found as the first measure of its run.
void MainWindow::on_actionGoToMeasure_triggered()
{
    Score *score = curScore();
    if (!score)
        return;
    bool ok = false;
    const int number =
        Prompter::instance()->integer(this, tr("Go To Measure"), tr("Measure Number:"), 1, 1, 10000, &ok);
    if (!ok)
        return;
    for (int i = std::min(number, int(score->measures.size())) - 1; i >= 0; --i) {
        const Measure *measure = score->measures[i];
        QGraphicsItem *frame = shownFrame(*score, measure);
        if (!frame)
            continue;
        const double k = score->page->pixelPerMillimeter;
        const QRectF &mm = measure->measureRect;
        score->ensureVisible(QRectF(mm.topLeft() * k, mm.size() * k), 20, 20);
        frame->setSelected(true);
        return;
    }
}

// The chosen part goes to staff notation in a copy of the score; the copy of the part that
// follows it keeps the settings the part had. Straight into the model, without an undo step.
void MainWindow::on_actionInsertSNPart_triggered()
{
    Score *source = curScore();
    if (!source || source->numParts < 1)
        return;
    bool ok = false;
    const int number = Prompter::instance()->integer(this, tr("Duplicate Part"), tr("Part Number:"), 1, 1,
                                                     source->numParts, &ok);
    if (!ok)
        return;
    const int index = number - 1;
    Score *copy = duplicate2(QStringLiteral("_duppart"));
    if (!copy)
        return;
    const QString text = copy->duplicateScoreXmlPart(index);
    if (text.isEmpty() || !rereadCopy(copy, text))
        return;
    resetSplitterOrientation();
    if (Part *part = copy->parts.value(index))
        toStaffNotation(part);
    copy->generateScore();
    copy->zoomReset();
    updateDialogs();
}
