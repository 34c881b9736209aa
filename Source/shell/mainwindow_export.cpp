#include "shell/mainwindow.h"

#include "score.h"
#include "shell/prompter.h"

void MainWindow::exportSvgFile()
{
    Score *score = curScore();
    if (!score)
        return;
    const QString path = Prompter::instance()->saveFileName(this, tr("Kolvarine: Export SVG"), QString(),
                                                            tr("SVG files (*.svg)"));
    if (path.isEmpty())
        return;
    if (score->exportSvgFile(path))
        score->appendLog(QStringLiteral("exportSvgFile completed--------------"));
}

void MainWindow::exportPdfFile()
{
    Score *score = curScore();
    if (!score)
        return;
    const QString path = Prompter::instance()->saveFileName(this, tr("Kolvarine: Export PDF"), QString(),
                                                            tr("PDF files (*.pdf)"));
    if (path.isEmpty())
        return;
    if (score->exportPdfFile(path))
        score->appendLog(QStringLiteral("exportPdfFile completed--------------"));
}
