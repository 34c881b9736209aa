/*
 * Exports the current score as SVG page files or as a PDF file. Both commands ask for a name, pass
 * it to the score and log the export only if the score reports success. Without a score, or when
 * the user cancels the prompt, they end without a message.
 */
#include "shell/mainwindow.h"

#include "score.h"
#include "model/prompter.h"

void MainWindow::exportSvgFile()
{
    Score *score = curScore();
    if (!score)
        return;
    // The chosen name only names the page files, which the export asks about itself.
    const QString chosen = Prompter::instance()->saveFileName(this, tr("Kolvarine: Export SVG"), QString(),
                                                              tr("SVG files (*.svg)"));
    if (chosen.isEmpty())
        return;
    if (score->exportSvgFile(withEnding(chosen, {QStringLiteral("svg")})))
        score->appendLog(QStringLiteral("exportSvgFile completed--------------\n"));
}

void MainWindow::exportPdfFile()
{
    Score *score = curScore();
    if (!score)
        return;
    // The prompt settles the ending itself, because the returned path goes to the export
    // unchanged.
    const QString path = Prompter::saveFileNameEndingIn(this, tr("Kolvarine: Export PDF"), QString(),
                                                        tr("PDF files (*.pdf)"), {QStringLiteral("pdf")});
    if (path.isEmpty())
        return;
    if (score->exportPdfFile(path))
        score->appendLog(QStringLiteral("exportPdfFile completed--------------\n"));
}
