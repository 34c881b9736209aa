#include "shell/dialogconvertnotename.h"

DialogConvertNoteName::DialogConvertNoteName(QWidget *parent) : QDialog(parent)
{
}

void DialogConvertNoteName::retranslateUi()
{
    setWindowTitle(tr("Change Note Names and Pitches From Lyrics"));
}
