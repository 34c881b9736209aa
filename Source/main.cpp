/*
 * Prepares the heap, then runs the main window until the event loop ends.
 */
#include "shell/heapsetup.h"
#include "shell/mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    prepareHeap();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ziveriziriz"));
    QApplication::setApplicationName(QStringLiteral("Kolvarine"));
    // Declared outside the block so the exit code outlives the window, destroyed while app still
    // exists.
    int result = 0;
    {
        MainWindow window;
        window.show();
        window.handleCommandLine(QCoreApplication::arguments());
        result = app.exec();
    }
    return result;
}
