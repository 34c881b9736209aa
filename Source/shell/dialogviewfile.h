#ifndef DIALOGVIEWFILE_H
#define DIALOGVIEWFILE_H

#include <QDialog>
#include <QStringList>

class MainWindow;
class QPushButton;
class QScrollArea;

// A modal window of thumbnails of the recent files or of the sample scores; pressing one
// opens that score in a new tab behind the window. Made anew for each showing.
class DialogViewFile : public QDialog
{
    Q_OBJECT
public:
    DialogViewFile(bool recent, MainWindow *mainWindow, QWidget *parent = nullptr);

    void viewRecent();
    void viewSamples();
    void viewFiles(const QStringList &paths, int limit);

    MainWindow *mainWindow;
    QScrollArea *scrollArea;
    QPushButton *pushButtonClose;

public slots:
    void on_pushButtonClose_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;
};

#endif
