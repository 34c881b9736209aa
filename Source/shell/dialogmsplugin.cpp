#include "shell/dialogmsplugin.h"

DialogMSPlugin::DialogMSPlugin(QWidget *parent) : QDialog(parent)
{
}

void DialogMSPlugin::retranslateUi()
{
    setWindowTitle(tr("Generate MuseScore Plugins"));
}
