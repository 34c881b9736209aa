#ifndef DIALOGPASTESETTINGS_H
#define DIALOGPASTESETTINGS_H

#include <QDialog>

// Chooses which copied settings go into the current score.
// Made once by the main window and hidden, not destroyed, when closed.
class DialogPasteSettings : public QDialog
{
    Q_OBJECT
public:
    explicit DialogPasteSettings(QWidget *parent = nullptr);

    void retranslateUi();
signals:
    void sigPasteSettingsAll();
    void sigPasteSettingsParts();
    void sigPasteSettingsMeasurePage();
    void sigPasteSettingsStyle();
};

#endif
