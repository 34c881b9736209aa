#include "shell/dialogdeletelyrics.h"

DialogDeleteLyrics::DialogDeleteLyrics(QWidget *parent) : QDialog(parent)
{
}

void DialogDeleteLyrics::retranslateUi()
{
    setWindowTitle(tr("Delete Lyrics"));
}
