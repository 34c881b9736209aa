#ifndef DIALOGPASTESETTINGS_H
#define DIALOGPASTESETTINGS_H

#include <QDialog>

class Ui_DialogPasteSettings;

// Chooses which copied settings go into the current score: all of them, or the parts, the
// measure and page or the style settings alone. Modeless; made once by the main window and
// hidden, not destroyed, when closed.
class DialogPasteSettings : public QDialog
{
    Q_OBJECT
public:
    explicit DialogPasteSettings(QWidget *parent = nullptr);
    ~DialogPasteSettings() override;

    void retranslateUi();
    // Names the score the copied settings came from.
    void setScorePath(const QString &path);

signals:
    void sigPasteSettingsAll();
    void sigPasteSettingsParts();
    void sigPasteSettingsMeasurePage();
    void sigPasteSettingsStyle();

private slots:
    void on_pushButtonAllSettings_clicked();
    void on_pushButtonPartSettings_clicked();
    void on_pushButtonMeasurePageSettings_clicked();
    void on_pushButtonStyleSettings_clicked();
    void on_pushButtonClose_clicked();

private:
    Ui_DialogPasteSettings *ui;
};

#endif
