/*
 * Hides the dialog on construction and sets its translated title on request.
 */
#include "dialogdeletelyrics.h"

DialogDeleteLyrics::DialogDeleteLyrics(QWidget *parent) : QDialog(parent)
{
    hide();
}

void DialogDeleteLyrics::retranslateUi()
{
    setWindowTitle(tr("Delete Lyrics"));
}
