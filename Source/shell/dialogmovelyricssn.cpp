#include "shell/dialogmovelyricssn.h"

DialogMoveLyricsSN::DialogMoveLyricsSN(QWidget *parent) : QDialog(parent)
{
}

void DialogMoveLyricsSN::retranslateUi()
{
    setWindowTitle(tr("Move Lyrics"));
}
