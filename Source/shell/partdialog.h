#ifndef PARTDIALOG_H
#define PARTDIALOG_H

#include <QDialog>

// The part settings of a score; run modally it closes with 2 for its OK button.
// Made once by the main window and hidden, not destroyed, when closed.
class PartDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PartDialog(QWidget *parent = nullptr);

    void retranslateUi();
signals:
    void sigPartApply();
};

#endif
