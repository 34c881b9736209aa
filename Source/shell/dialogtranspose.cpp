/*
 * Reports a number of half steps through sigTransposeUpdated and leaves the transposing to the
 * receiver. Apply emits on every press, whereas OK emits only if the value has changed since
 * setupTransposeDialog. The window geometry is restored on construction and saved on both ways of
 * closing.
 */
#include "shell/dialogtranspose.h"

#include "shell/windowgeometry.h"
#include "ui_dialogtranspose.h"

#include <QCloseEvent>

namespace {
const QString settingsName = QStringLiteral("Kolvarine_Transpose");
}

DialogTranspose::DialogTranspose(QWidget *parent) : QDialog(parent), ui(new Ui_DialogTranspose)
{
    ui->setupUi(this);
    changed = false;
    // Follows setupUi, whose own resize would otherwise replace the restored size.
    readSettings();
}

DialogTranspose::~DialogTranspose()
{
    delete ui;
}

void DialogTranspose::setupTransposeDialog(int steps)
{
    ui->spinBoxTransposeSteps->setValue(steps);
    // Reset after setValue, because that call can run the valueChanged slot and set the flag.
    changed = false;
}

void DialogTranspose::retranslateUi()
{
    setWindowTitle(tr("Transpose of Note"));
    ui->labelTranspose->setText(tr("Transpose (in half steps)"));
    ui->pushButtonApply->setText(tr("Apply"));
    ui->pushButtonCancel->setText(tr("Cancel"));
}

void DialogTranspose::closeEvent(QCloseEvent *event)
{
    writeSettings();
    QDialog::closeEvent(event);
}

void DialogTranspose::reject()
{
    writeSettings();
    QDialog::reject();
}

void DialogTranspose::readSettings()
{
    WindowGeometry::restore(this, settingsName);
}

void DialogTranspose::writeSettings()
{
    WindowGeometry::save(this, settingsName);
}

void DialogTranspose::on_pushButtonApply_clicked()
{
    // Leaves `changed` as it is: after editing to 3, Apply sends 3 and a following OK sends 3
    // again.
    emit sigTransposeUpdated(ui->spinBoxTransposeSteps->value());
}

void DialogTranspose::on_pushButtonCancel_clicked()
{
    close();
}

void DialogTranspose::on_spinBoxTransposeSteps_valueChanged(int)
{
    changed = true;
}

void DialogTranspose::on_pushButtonOk_clicked()
{
    if (changed)
        emit sigTransposeUpdated(ui->spinBoxTransposeSteps->value());
    close();
}
