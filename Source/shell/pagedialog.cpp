#include "shell/pagedialog.h"

PageDialog::PageDialog(Score *score, QWidget *parent) : QDialog(parent), score(score)
{
}

void PageDialog::retranslateUi()
{
    setWindowTitle(tr("Measure and Page Settings"));
}
