#ifndef DIALOGLOG_H
#define DIALOGLOG_H

#include <QDialog>

// Shows the current score's log.
// Made once by the main window and hidden, not destroyed, when closed.
class DialogLog : public QDialog
{
    Q_OBJECT
public:
    explicit DialogLog(QWidget *parent = nullptr);

    void retranslateUi();
    void setLogText(const QString &text);

    QString logText;

signals:
    void sigClearLog();
};

#endif
