/*
 * Fills a part list, reads the form's widgets back through getters, and signals on Apply without
 * passing any values. A receiver of the signal therefore asks the getters for the choice. The on_
 * slots are connected by name inside setupUi, so a slot's name has to match its widget's object
 * name.
 */
#include "shell/dialogconvertnotename.h"

#include "ui_dialogconvertnotename.h"

DialogConvertNoteName::DialogConvertNoteName(QWidget *parent) : QDialog(parent), ui(new Ui_DialogConvertNoteName)
{
    ui->setupUi(this);
}

DialogConvertNoteName::~DialogConvertNoteName()
{
    delete ui;
}

void DialogConvertNoteName::setDialog(int numParts)
{
    // Clearing leaves no current entry; the first one added to the empty list becomes current.
    ui->comboBoxPartNumber->clear();
    for (int part = 1; part <= numParts; ++part)
        ui->comboBoxPartNumber->addItem(QString::number(part));
    // The tick outlasts a refill, so the list's state is taken from it again here.
    ui->comboBoxPartNumber->setEnabled(!ui->checkBoxAllParts->isChecked());
}

int DialogConvertNoteName::getPartNumber() const
{
    // Counted from zero: the entry "3" gives 2.
    return ui->comboBoxPartNumber->currentIndex();
}

int DialogConvertNoteName::getLyricNumber() const
{
    return ui->spinBoxLyricNumber->value();
}

bool DialogConvertNoteName::getDeleteLyrics() const
{
    return ui->checkBoxDeleteLyrics->isChecked();
}

bool DialogConvertNoteName::getAllParts() const
{
    return ui->checkBoxAllParts->isChecked();
}

void DialogConvertNoteName::retranslateUi()
{
    setWindowTitle(tr("Kolvarine: Change Pitch"));
    ui->labelComment->setText(tr("Enter Part Number and Lyric Number."));
    ui->checkBoxAllParts->setText(tr("All Parts"));
    ui->labelPartNumber->setText(tr("Part Number"));
    ui->labelLyricNumber->setText(tr("Lyric Number (0:All)"));
    ui->checkBoxDeleteLyrics->setText(tr("Delete Lyrics"));
    ui->pushButtonCancel->setText(tr("Cancel"));
    ui->pushButtonApply->setText(tr("Apply"));
    ui->pushButtonClose->setText(tr("Close"));
}

void DialogConvertNoteName::on_checkBoxAllParts_toggled(bool checked)
{
    ui->comboBoxPartNumber->setEnabled(!checked);
}

void DialogConvertNoteName::on_pushButtonApply_clicked()
{
    emit sigConvertNoteName();
}

void DialogConvertNoteName::on_pushButtonCancel_clicked()
{
    close();
}

void DialogConvertNoteName::on_pushButtonClose_clicked()
{
    close();
}
