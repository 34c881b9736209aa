/*
 * Turns presses on the paste form into signals: each paste button emits its own signal and touches
 * no score, so the receiver does the pasting. The constructor does not call retranslateUi, so the
 * owner calls it to put these translated texts in place.
 */
#include "shell/dialogpastesettings.h"

#include "ui_dialogpastesettings.h"

DialogPasteSettings::DialogPasteSettings(QWidget *parent) : QDialog(parent), ui(new Ui_DialogPasteSettings)
{
    // Besides creating the widgets, setupUi connects the on_<object>_<signal> slots by name, so
    // renaming a slot here drops its connection without a compile error.
    ui->setupUi(this);
}

DialogPasteSettings::~DialogPasteSettings()
{
    delete ui;
}

void DialogPasteSettings::retranslateUi()
{
    setWindowTitle(tr("Kolvarine: Paste Settings"));
    ui->labelText->setText(tr("Settings copied from:"));
    ui->pushButtonAllSettings->setText(tr("All"));
    ui->pushButtonPartSettings->setText(tr("Parts"));
    ui->pushButtonMeasurePageSettings->setText(tr("Measure/Page"));
    ui->pushButtonStyleSettings->setText(tr("Style"));
    ui->pushButtonClose->setText(tr("Close"));
}

void DialogPasteSettings::setScorePath(const QString &path)
{
    ui->labelFilepath->setText(path);
}

// The paste buttons leave the dialog open: the same settings may go into several scores.
void DialogPasteSettings::on_pushButtonAllSettings_clicked()
{
    emit sigPasteSettingsAll();
}

void DialogPasteSettings::on_pushButtonPartSettings_clicked()
{
    emit sigPasteSettingsParts();
}

void DialogPasteSettings::on_pushButtonMeasurePageSettings_clicked()
{
    emit sigPasteSettingsMeasurePage();
}

void DialogPasteSettings::on_pushButtonStyleSettings_clicked()
{
    emit sigPasteSettingsStyle();
}

void DialogPasteSettings::on_pushButtonClose_clicked()
{
    hide();
}
