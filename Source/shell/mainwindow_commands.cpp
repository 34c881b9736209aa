/*
 * Carries out menu commands on the score of the current tab: undo, redo, layout, zoom and the
 * settings dialogs. The score is asked from curScore() at the time of the call, so a handler
 * follows the tab that is shown. Part, page and style are edited as copies: setPart2(), setPage2()
 * and setStyle2() make a copy and bind the dialog to it, and the apply methods hand it back to the
 * score. After undo and redo, updateDialogs() binds the open dialogs again, because their copies
 * may no longer match the score.
 */
#include "shell/mainwindow.h"

#include "edit/stepstack.h"
#include "model/page.h"
#include "model/style.h"
#include "score.h"
#include "shell/dialogcontroller.h"
#include "shell/dialogimportexport.h"
#include "shell/dialoglog.h"
#include "shell/dialogstyle.h"
#include "shell/pagedialog.h"
#include "shell/partdialog.h"
#include "model/prompter.h"
#include "shell/scorewindow.h"
#include "ui_mainwindow.h"

#include <QFrame>
#include <QTabWidget>
#include <QTimer>

// A visible settings dialog is bound again to a fresh copy of the current score's settings,
// so edits not yet applied are dropped.
void MainWindow::updateDialogs()
{
    if (Score *score = curScore()) {
        // Hidden dialogs are skipped, since the command that opens one loads the settings before
        // it is shown.
        if (dialogController->isVisible())
            dialogController->setScore(score);
        dialogLog->setLogText(score->logText);
        if (pageDialog->isVisible())
            setPage2();
        if (partDialog->isVisible())
            setPart2();
        if (dialogStyle->isVisible())
            setStyle2();
        return;
    }
    // With no score left there is nothing to bind to, so the dialogs close. The casts give the
    // list one element type.
    for (QDialog *dialog : {static_cast<QDialog *>(dialogController), static_cast<QDialog *>(pageDialog),
                            static_cast<QDialog *>(partDialog), static_cast<QDialog *>(dialogStyle),
                            static_cast<QDialog *>(dialogLog)})
        dialog->hide();
}

void MainWindow::refreshOnTimer()
{
    // Stopping first makes one start of the timer give one layout, even if the timer is a
    // repeating one.
    refreshTimer->stop();
    if (Score *score = curScore())
        score->generateScore();
}

void MainWindow::canUndo(bool flag)
{
    ui->actionUndo->setEnabled(flag);
    Score *score = curScore();
    // A step whose text ends in "Refresh" asks for a new layout, which waits 10 ms instead of
    // running inside the undo stack's signal. Starting a running timer begins its wait again, so
    // several such steps in quick succession share one layout.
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
    // The step taken back may have changed the page settings that decide the splitter's direction.
    resetSplitterOrientation();
    score->appendLog(QStringLiteral("undo completed--------------\n"));
    updateDialogs();
}

void MainWindow::redo()
{
    Score *score = curScore();
    if (!score || !score->undoStack->canRedo())
        return;
    score->redo();
    resetSplitterOrientation();
    score->appendLog(QStringLiteral("redo completed--------------\n"));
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
        // The choice is kept in the score, so tabs can differ; tabChanged() sets the menu's check
        // mark from it.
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
    // This check also protects setPage2(), which uses the score without testing it.
    if (!curScore())
        return;
    setPage2();
    pageDialog->show();
    pageDialog->raise();
}

void MainWindow::setStyle()
{
    if (!curScore())
        return;
    setStyle2();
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

// Needs an open score; the callers check that. The dialog is bound to the new copy before control
// leaves here, so it is not left working on the deleted one.
void MainWindow::setPage2()
{
    Score *score = curScore();
    delete pageCopy;
    pageCopy = score->page->dupPageValues();
    // As a child of the window, the last copy is freed along with it.
    pageCopy->setParent(this);
    pageDialog->setPageDialog(pageCopy, score->defaultPage);
}

// The score takes the page dialog's copy only where it differs; the rest runs every time.
void MainWindow::pageApply()
{
    Score *score = curScore();
    if (!score)
        return;
    score->pageApply(pageCopy);
    resetSplitterOrientation();
    dialogController->setScore(score);
    score->appendLog(QStringLiteral("pageApply completed------------\n"));
}

void MainWindow::partApply()
{
    Score *score = curScore();
    if (!score)
        return;
    // The score gets a pointer to the list, and the copies stay with the window until setPart2()
    // replaces them.
    score->partChanged(&partCopies);
    score->show();
    score->appendLog(QStringLiteral("partApply completed------------\n"));
}

// Needs an open score, as setPage2() does. It also runs from updateDialogs(), so the log line
// appears there as well, not just when the user opens the dialog.
void MainWindow::setStyle2()
{
    Score *score = curScore();
    delete styleCopy;
    styleCopy = score->style->dupStyleValues();
    dialogStyle->setDialogStyle(styleCopy, score->defaultStyle);
    score->appendLog(QStringLiteral("setStyle completed--------------\n"));
}

// The score takes the style dialog's copy only where it differs; the log line comes every time.
void MainWindow::styleApply()
{
    Score *score = curScore();
    if (!score)
        return;
    score->styleApply(styleCopy);
    score->appendLog(QStringLiteral("styleApply completed------------\n"));
}

void MainWindow::importExport()
{
    // There is no check for a score here: the dialog opens without one too and is then given null.
    dialogImportExport->setDialogImportExport(curScore());
    Prompter::instance()->dialog(dialogImportExport);
}
