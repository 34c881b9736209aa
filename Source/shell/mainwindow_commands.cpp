#include "shell/mainwindow.h"

#include "score.h"
#include "shell/dialogcontroller.h"
#include "shell/dialogimportexport.h"
#include "shell/dialoglog.h"
#include "shell/dialogstyle.h"
#include "shell/pagedialog.h"
#include "shell/partdialog.h"
#include "shell/scorewindow.h"
#include "ui_mainwindow.h"

#include <QFrame>
#include <QTabWidget>
#include <QTimer>
#include <QUndoStack>

void MainWindow::updateDialogs()
{
    if (Score *score = curScore()) {
        dialogLog->setLogText(score->logText);
        return;
    }
    for (QDialog *dialog : {static_cast<QDialog *>(dialogController), static_cast<QDialog *>(pageDialog),
                            static_cast<QDialog *>(partDialog), static_cast<QDialog *>(dialogStyle),
                            static_cast<QDialog *>(dialogLog)})
        dialog->hide();
}

void MainWindow::refreshOnTimer()
{
    refreshTimer->stop();
    if (Score *score = curScore())
        score->generateScore();
}

void MainWindow::canUndo(bool flag)
{
    ui->actionUndo->setEnabled(flag);
    Score *score = curScore();
    if (score && score->undoStack->undoText().endsWith(QLatin1String("Refresh")))
        refreshTimer->start(10);
}

void MainWindow::canRedo(bool flag)
{
    ui->actionRedo->setEnabled(flag);
}

void MainWindow::displayNavigator()
{
    if (auto *window = qobject_cast<ScoreWindow *>(tabWidget->currentWidget()))
        window->displayNavigator(ui->actionNavigator->isChecked());
}

void MainWindow::displayPallete()
{
    palleteFrame->setVisible(ui->actionPalleteNew->isChecked());
}

void MainWindow::undo()
{
    Score *score = curScore();
    if (!score || !score->undoStack->canUndo())
        return;
    score->undo();
    resetSplitterOrientation();
    score->appendLog(QStringLiteral("undo completed--------------"));
    updateDialogs();
}

void MainWindow::redo()
{
    Score *score = curScore();
    if (!score || !score->undoStack->canRedo())
        return;
    score->redo();
    resetSplitterOrientation();
    score->appendLog(QStringLiteral("redo completed--------------"));
    updateDialogs();
}

void MainWindow::refresh()
{
    if (Score *score = curScore())
        score->generateScore();
}

void MainWindow::zoomIn()
{
    if (Score *score = curScore())
        score->zoomIn();
}

void MainWindow::zoomOut()
{
    if (Score *score = curScore())
        score->zoomOut();
}

void MainWindow::zoomReset()
{
    if (Score *score = curScore())
        score->zoomReset();
}

void MainWindow::outlineNoteFonts()
{
    if (Score *score = curScore()) {
        score->outlineView = ui->actionOutlineNoteFonts->isChecked();
        score->generateScore();
    }
}

void MainWindow::setPart()
{
    if (!curScore())
        return;
    setPart2();
    partDialog->show();
    partDialog->raise();
}

void MainWindow::setPage()
{
    if (!curScore())
        return;
    pageDialog->show();
    pageDialog->raise();
}

void MainWindow::setStyle()
{
    if (!curScore())
        return;
    dialogStyle->show();
    dialogStyle->raise();
}

void MainWindow::layoutController()
{
    Score *score = curScore();
    if (!score)
        return;
    dialogController->setScore(score);
    dialogController->show();
    dialogController->raise();
}

// The part dialog applies its edited copies to the current score; the page and style dialogs
// hold no copies of their own yet, so their apply only lays the score out again.
void MainWindow::pageApply()
{
    if (Score *score = curScore())
        score->generateScore();
}

void MainWindow::partApply()
{
    if (Score *score = curScore())
        score->partChanged(&partCopies);
}

void MainWindow::styleApply()
{
    if (Score *score = curScore())
        score->generateScore();
}

void MainWindow::importExport()
{
    dialogImportExport->show();
    dialogImportExport->raise();
    dialogImportExport->exec();
}
