#ifndef DIALOGCONTROLLER_H
#define DIALOGCONTROLLER_H

#include <QDialog>

class Score;

// The layout controller, bound to one score at a time.
// Made once by the main window and hidden, not destroyed, when closed.
class DialogController : public QDialog
{
    Q_OBJECT
public:
    explicit DialogController(QWidget *parent = nullptr);

    void retranslateUi();
    void setScore(Score *score);

    Score *score = nullptr;

signals:
    void sigUpdateDialogs();
};

#endif
