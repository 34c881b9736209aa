#include "shell/dialogstyle.h"

DialogStyle::DialogStyle(QWidget *parent) : QDialog(parent)
{
}

void DialogStyle::retranslateUi()
{
    setWindowTitle(tr("Style Settings"));
}
