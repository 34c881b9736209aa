#include "shell/dialogpastesettings.h"

DialogPasteSettings::DialogPasteSettings(QWidget *parent) : QDialog(parent)
{
}

void DialogPasteSettings::retranslateUi()
{
    setWindowTitle(tr("Paste Settings"));
}
