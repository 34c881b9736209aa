#ifndef DIALOGMSPLUGIN_H
#define DIALOGMSPLUGIN_H

#include <QDialog>

class Ui_DialogMSPlugin;

// Chooses where and for which MuseScore version the plug-ins are written.
// Made once by the main window and hidden, not destroyed, when closed.
class DialogMSPlugin : public QDialog
{
    Q_OBJECT
public:
    explicit DialogMSPlugin(QWidget *parent = nullptr);
    ~DialogMSPlugin() override;

    void retranslateUi();
    // The folder field shows the default plug-in folder of MuseScore 3.
    void setFolderText();
    QString pluginPath() const;
    QString museScoreVersion() const;

signals:
    void sigMSPluginOK();

public slots:
    void on_radioButtonMS3_clicked();
    void on_pushButtonFolderChange_clicked();
    void on_pushButtonTry_clicked();
    void on_pushButtonClose_clicked();

private:
    Ui_DialogMSPlugin *ui;
};

#endif
