#include "shell/partdialog.h"

PartDialog::PartDialog(QWidget *parent) : QDialog(parent)
{
}

void PartDialog::retranslateUi()
{
    setWindowTitle(tr("Part Settings"));
}
