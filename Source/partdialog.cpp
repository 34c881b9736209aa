/*
 * The dialog starts hidden and gets its title from retranslateUi.
 */
#include "partdialog.h"

PartDialog::PartDialog(QWidget *parent) : QDialog(parent)
{
    hide();
}

void PartDialog::retranslateUi()
{
    setWindowTitle(tr("Part Settings"));
}
