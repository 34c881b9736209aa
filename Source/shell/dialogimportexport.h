#ifndef DIALOGIMPORTEXPORT_H
#define DIALOGIMPORTEXPORT_H

#include "shell/geometrydialog.h"

class Score;
class Ui_DialogImportExport;

// The MusicXML imports and exports: a source and an option to import by, a target to export
// to. Import and Export hide the dialog and signal the one flow chosen; Close and the window's
// close control keep its geometry. Made once by the main window and hidden, not destroyed.
class DialogImportExport : public GeometryDialog
{
    Q_OBJECT
public:
    explicit DialogImportExport(QWidget *parent = nullptr);
    ~DialogImportExport() override;

    // What may be chosen with `score` current: without a score only a new import is offered.
    void setDialogImportExport(Score *score);
    void retranslateUi();

signals:
    void sigImportNew();
    void sigImportNewMuseScore();
    void sigImportImitate();
    void sigImportImitateMuseScore();
    void sigImportUpdatePure();
    void sigImportUpdateFromMuseScore();
    void sigExportMusicXMLFileClean();
    void sigExportToMuseScoreClean();
    void sigExportMusicXMLWithLyrics();
    void sigExportMusicXMLWithLyricsToMS();

private:
    void importChosen();
    void exportChosen();

    Ui_DialogImportExport *ui;
};

#endif
