/*
 * Starts hidden and takes its translated title only when retranslateUi runs.
 */
#include "dialogpastesettings.h"

DialogPasteSettings::DialogPasteSettings(QWidget *parent) : QDialog(parent)
{
    hide();
}

void DialogPasteSettings::retranslateUi()
{
    setWindowTitle(tr("Paste Settings"));
}
