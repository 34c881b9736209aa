/*
 * Keeps the new dialog hidden and gives it a translated title on request.
 */
#include "dialogimportexport.h"

DialogImportExport::DialogImportExport(QWidget *parent) : QDialog(parent)
{
    hide();
}

void DialogImportExport::retranslateUi()
{
    setWindowTitle(tr("Import/Export MusicXML"));
}
