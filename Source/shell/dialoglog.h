#ifndef DIALOGLOG_H
#define DIALOGLOG_H

#include <QDialog>

class QPushButton;
class QTextBrowser;

// Shows the current score's log and follows it as it grows.
// Made once by the main window and hidden, not destroyed, when closed.
class DialogLog : public QDialog
{
    Q_OBJECT
public:
    explicit DialogLog(QWidget *parent = nullptr);
    ~DialogLog() override;

    // Replaces the shown log. The log holds texts taken from the files read, so it is shown
    // as plain text: markup in it is never interpreted and no link in it can be followed.
    void setLogText(const QString &text);
    // Adds `text` to the end of the shown log, as plain text too.
    void appendLogText(const QString &text);
    // The texts of the buttons and the title in the language chosen.
    void retranslateUi();

    QTextBrowser *textBrowserLog;
    QPushButton *pushButtonClear;
    QPushButton *pushButtonClose;

signals:
    void sigClearLog();

public slots:
    void on_pushButtonClose_clicked();
    void on_pushButtonClear_clicked();
    void readSettings();
    void writeSettings();

protected:
    void closeEvent(QCloseEvent *event) override;
};

#endif
