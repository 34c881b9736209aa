#include "shell/pagedialog.h"

PageDialog::PageDialog(Score *target, QWidget *parent) : QDialog(parent), score(target)
{
}

void PageDialog::retranslateUi()
{
    setWindowTitle(tr("Measure and Page Settings"));
}
