/*
 * Fills the one log dialog from the current score, which holds the log text, and passes the other
 * log commands on to that score. With no score open they do nothing, though refreshLog still shows
 * the text it is given.
 */
#include "shell/mainwindow.h"

#include "score.h"
#include "shell/dialoglog.h"

#include <QFileInfo>

void MainWindow::refreshLogTitle()
{
    if (Score *score = curScore()) {
        // An empty file path falls back on the XML path. baseName cuts at the first dot.
        const QString path = score->getFilePath().isEmpty() ? score->getXmlFilePath() : score->getFilePath();
        dialogLog->setWindowTitle(tr("Log Dialog: ") + QFileInfo(path).baseName());
    }
}

void MainWindow::refreshLog(QString log)
{
    refreshLogTitle();
    dialogLog->setLogText(log);
}

void MainWindow::openLog()
{
    Score *score = curScore();
    if (!score)
        return;
    refreshLog(score->logText);
    dialogLog->show();
    dialogLog->raise();
}

void MainWindow::clearLog()
{
    if (Score *score = curScore())
        score->clearLog();
}

void MainWindow::setDebugSwitch(bool on)
{
    if (Score *score = curScore())
        score->setDebugSwitch(on);
}

void MainWindow::listUndoCommands()
{
    if (Score *score = curScore())
        score->listUndoCommands();
}

void MainWindow::outputScoreInfo()
{
    if (Score *score = curScore())
        score->outputScoreInfo();
}
