#ifndef DIALOGIMPORTEXPORT_H
#define DIALOGIMPORTEXPORT_H

#include <QDialog>

// The MusicXML import and export flows, one button each.
// Made once by the main window and hidden, not destroyed, when closed.
class DialogImportExport : public QDialog
{
    Q_OBJECT
public:
    explicit DialogImportExport(QWidget *parent = nullptr);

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
};

#endif
