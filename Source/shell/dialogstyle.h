#ifndef DIALOGSTYLE_H
#define DIALOGSTYLE_H

#include <QDialog>

// The style settings of a score, kept modeless beside the main window.
// Made once by the main window and hidden, not destroyed, when closed.
class DialogStyle : public QDialog
{
    Q_OBJECT
public:
    explicit DialogStyle(QWidget *parent = nullptr);

    void retranslateUi();
signals:
    void sigStyleApply();
};

#endif
