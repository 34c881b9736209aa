/*
 * Hides itself when constructed and sets a translated title on request.
 */
#include "dialogstyle.h"

DialogStyle::DialogStyle(QWidget *parent) : QDialog(parent)
{
    hide();
}

void DialogStyle::retranslateUi()
{
    setWindowTitle(tr("Style Settings"));
}
