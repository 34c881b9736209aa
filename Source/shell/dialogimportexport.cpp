#include "shell/dialogimportexport.h"

DialogImportExport::DialogImportExport(QWidget *parent) : QDialog(parent)
{
}

void DialogImportExport::retranslateUi()
{
    setWindowTitle(tr("Import/Export MusicXML"));
}
