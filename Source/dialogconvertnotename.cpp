/*
 * Starts the dialog hidden; retranslateUi sets its title in the current language.
 */
#include "dialogconvertnotename.h"

DialogConvertNoteName::DialogConvertNoteName(QWidget *parent) : QDialog(parent)
{
    hide();
}

void DialogConvertNoteName::retranslateUi()
{
    setWindowTitle(tr("Change Note Names and Pitches From Lyrics"));
}
