#include "shell/dialogcontroller.h"

DialogController::DialogController(QWidget *parent) : QDialog(parent)
{
}

void DialogController::retranslateUi()
{
    setWindowTitle(tr("Layout Controller"));
}

void DialogController::setScore(Score *target)
{
    score = target;
}
