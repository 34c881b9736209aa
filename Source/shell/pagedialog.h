#ifndef PAGEDIALOG_H
#define PAGEDIALOG_H

#include <QDialog>

class Score;

// The page and measure settings of a score, kept modeless beside the main window.
// Made once by the main window and hidden, not destroyed, when closed.
class PageDialog : public QDialog
{
    Q_OBJECT
public:
    PageDialog(Score *score, QWidget *parent = nullptr);

    void retranslateUi();
    Score *score;

signals:
    void sigPageApply();
};

#endif
