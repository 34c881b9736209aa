/*
 * Hides the dialog when built; its title is set by retranslateUi alone.
 */
#include "dialogmovelyricssn.h"

DialogMoveLyricsSN::DialogMoveLyricsSN(QWidget *parent) : QDialog(parent)
{
    hide();
}

void DialogMoveLyricsSN::retranslateUi()
{
    setWindowTitle(tr("Move Lyrics"));
}
