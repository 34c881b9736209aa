/*
 * Shows score files as a grid of clickable thumbnails in a scroll area. The constructor builds the
 * frame and then fills it from the main window's recent files or from the embedded samples, both
 * through viewFiles. Clicks go from each thumbnail straight to the main window, and the dialog
 * deletes itself on a close event.
 */
#include "shell/dialogviewfile.h"

#include "shell/fileview.h"
#include "shell/mainwindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QPushButton>
#include <QScrollArea>

DialogViewFile::DialogViewFile(bool recent, MainWindow *window, QWidget *parent)
    : QDialog(parent), mainWindow(window)
{
    setObjectName(QStringLiteral("DialogViewFile"));
    resize(626, 548);
    auto *grid = new QGridLayout(this);
    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    pushButtonClose = new QPushButton(this);
    pushButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    grid->addWidget(scrollArea, 2, 0);
    grid->addWidget(pushButtonClose, 3, 0);
    // Matches slots to children by object name, so the button must exist and be named before this
    // call.
    QMetaObject::connectSlotsByName(this);
    pushButtonClose->setText(tr("Close"));
    if (recent)
        viewRecent();
    else
        viewSamples();
}

void DialogViewFile::viewRecent()
{
    setWindowTitle(tr("Kolvarine: Recently Opened Files"));
    viewFiles(mainWindow->recentFiles, 15);
}

void DialogViewFile::viewSamples()
{
    setWindowTitle(tr("Kolvarine: Sample Files"));
    QStringList paths;
    const QFileInfoList entries = QDir(QStringLiteral(":/samples")).entryInfoList();
    for (const QFileInfo &entry : entries)
        paths.append(entry.filePath());
    viewFiles(paths, 50);
}

void DialogViewFile::viewFiles(const QStringList &paths, int limit)
{
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    // The limit counts paths, including those skipped below for their suffix, so fewer thumbnails
    // may appear.
    const int count = qMin(limit, int(paths.size()));
    int shown = 0;
    for (int i = 0; i < count; ++i) {
        if (!paths.at(i).endsWith(QLatin1String(".vtcx")))
            continue;
        auto *view = new FileView;
        view->setScale(0.2);
        view->setFilePath(paths.at(i));
        // `shown` counts only displayed files, so skipped paths leave no gaps: the fifth thumbnail
        // (shown = 4) lands in row 1, column 1.
        grid->addWidget(view, shown / 3, shown % 3);
        connect(view, &FileView::sigClicked, mainWindow, &MainWindow::clickOpenFile);
        ++shown;
    }
    scrollArea->setWidget(content);
    resize(1000, 600);
    update();
}

void DialogViewFile::on_pushButtonClose_clicked()
{
    close();
}

void DialogViewFile::closeEvent(QCloseEvent *event)
{
    // Deletion waits for the event loop, so the base handler can still use the object.
    deleteLater();
    QDialog::closeEvent(event);
}
