#include "shell/mainwindow.h"

#include "shell/dialogviewfile.h"
#include "model/prompter.h"

#include <QPointer>

namespace {

void runViewer(bool recent, MainWindow *window)
{
    QPointer<DialogViewFile> dialog = new DialogViewFile(recent, window, nullptr);
    Prompter::instance()->dialog(dialog);
    // Closing schedules the viewer's deletion; any other end of the dialog (Esc) does not,
    // so it goes here in every case.
    delete dialog;
}

} // namespace

void MainWindow::viewRecent()
{
    runViewer(true, this);
}

void MainWindow::viewSamples()
{
    runViewer(false, this);
}

void MainWindow::clickOpenFile(QString path)
{
    openFile2(path);
}
