/*
 * Builds the dialog hidden, leaving its translated title to retranslateUi.
 */
#include "dialogmsplugin.h"

DialogMSPlugin::DialogMSPlugin(QWidget *parent) : QDialog(parent)
{
    hide();
}

void DialogMSPlugin::retranslateUi()
{
    setWindowTitle(tr("Generate MuseScore Plugins"));
}
