#ifndef DIALOGABOUT_H
#define DIALOGABOUT_H

#include <QDialog>

class QLabel;
class QPushButton;

// The about box: the program's version and build date, and whether a newer version is out.
// Made anew for each opening, so it takes the language in force at that moment.
class DialogAbout : public QDialog
{
    Q_OBJECT
public:
    DialogAbout(QString programVersion, QString buildDate, QString latestVersion, QWidget *parent = nullptr);
    ~DialogAbout() override;

    QLabel *labelMessage;
    QLabel *labelNotice;
    QPushButton *pushButtonOK;
};

#endif
