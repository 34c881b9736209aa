/*
 * Holds a plug-in folder and a MuseScore version for whoever handles sigMSPluginOK, which reads
 * them through pluginPath and museScoreVersion. The folder field is the only store of the path:
 * setFolderText, the folder prompt and typing all write to it, and the latest one wins.
 */
#include "shell/dialogmsplugin.h"

#include "model/prompter.h"
#include "ui_dialogmsplugin.h"

#include <QDir>

DialogMSPlugin::DialogMSPlugin(QWidget *parent) : QDialog(parent), ui(new Ui_DialogMSPlugin)
{
    ui->setupUi(this);
    ui->pushButtonTry->setFocus();
}

DialogMSPlugin::~DialogMSPlugin()
{
    delete ui;
}

void DialogMSPlugin::retranslateUi()
{
    setWindowTitle(tr("Generate MuseScore 3 Plugins"));
    ui->labelNote->setText(tr("Caution!: Plugin for MuseScore 4 is not supported."));
    ui->groupBoxMSVersion->setTitle(tr("Select the MuseScore Version (2 or 3)"));
    ui->pushButtonTry->setText(tr("Try Generating Plugins"));
    ui->labelMSPlugin->setText(
        tr("If unsuccesful (the plugin folder is not found), check the plugin folder on MuseScore\nby 'Preferences' "
           "command > 'General' tab > 'Folders' > 'Plugin'.\nand change the folder to point to the correct one, then "
           "retry."));
    ui->pushButtonFolderChange->setText(tr("Change Folder"));
    ui->pushButtonClose->setText(tr("Close"));
}

// MuseScore 3 names its plug-in folder in the language it was installed in: the Japanese name
// or the English one where it exists, else the singular English name, whether or not it exists.
void DialogMSPlugin::setFolderText()
{
    const QString folder = QDir::homePath() + QStringLiteral("/Documents/MuseScore3/");
    QString path = folder + QStringLiteral("プラグイン");
    // The singular English name is the last resort and is not tested. If neither the Japanese
    // folder nor "Plugins" exists, the field shows the path ending in "Plugin".
    if (!QDir(path).exists())
        path = QDir(folder + QStringLiteral("Plugins")).exists() ? folder + QStringLiteral("Plugins")
                                                                 : folder + QStringLiteral("Plugin");
    ui->lineEditMSPluginFolder->setText(path);
}

QString DialogMSPlugin::pluginPath() const
{
    return ui->lineEditMSPluginFolder->text();
}

QString DialogMSPlugin::museScoreVersion() const
{
    // Any state other than MuseScore 3 checked counts as "V2".
    return ui->radioButtonMS3->isChecked() ? QStringLiteral("V3") : QStringLiteral("V2");
}

void DialogMSPlugin::on_radioButtonMS3_clicked()
{
    // Clicking MuseScore 3 puts the default folder back, replacing a path chosen or typed before.
    setFolderText();
}

void DialogMSPlugin::on_pushButtonFolderChange_clicked()
{
    // The prompt starts from the path now in the field, and an empty answer leaves that path
    // unchanged.
    const QString chosen = Prompter::instance()->existingDirectory(this, tr("Open Directory"), pluginPath());
    if (!chosen.isEmpty())
        ui->lineEditMSPluginFolder->setText(chosen);
}

void DialogMSPlugin::on_pushButtonTry_clicked()
{
    // The dialog stays open, so the folder can be changed and the step tried again.
    emit sigMSPluginOK();
}

void DialogMSPlugin::on_pushButtonClose_clicked()
{
    close();
}
