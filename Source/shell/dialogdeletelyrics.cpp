/*
 * Offers the numbered parts plus a closing "all" entry, and signals when the button box accepts.
 * The signal carries nothing; the choice is read through the getters. Both the getters and the
 * retranslation rely on "all" being the last entry.
 */
#include "shell/dialogdeletelyrics.h"

#include "ui_dialogdeletelyrics.h"

#include <QPushButton>

DialogDeleteLyrics::DialogDeleteLyrics(QWidget *parent) : QDialog(parent), ui(new Ui_DialogDeleteLyrics)
{
    ui->setupUi(this);
}

DialogDeleteLyrics::~DialogDeleteLyrics()
{
    delete ui;
}

void DialogDeleteLyrics::setDialog(int numParts)
{
    ui->comboBoxPartNumber->clear();
    for (int part = 1; part <= numParts; ++part)
        ui->comboBoxPartNumber->addItem(QString::number(part));
    ui->comboBoxPartNumber->addItem(tr("all"));
    // The index of "all": with 3 parts the numbers take 0 to 2 and "all" takes 3.
    ui->comboBoxPartNumber->setCurrentIndex(numParts);
}

int DialogDeleteLyrics::getPartNumber() const
{
    return ui->comboBoxPartNumber->currentIndex();
}

int DialogDeleteLyrics::getLyricNumber() const
{
    return ui->spinBoxLyricNumber->value();
}

void DialogDeleteLyrics::retranslateUi()
{
    setWindowTitle(tr("Kolvarine: Delete Lyrics"));
    ui->labelComment->setText(tr("Enter Part Number and Lyric Number."));
    ui->labelPartNumber->setText(tr("Part Number"));
    ui->labelLyricNumber->setText(tr("Lyric Number (0:All)"));
    // The "all" entry, shown last while the dialog is open.
    const int all = ui->comboBoxPartNumber->count() - 1;
    // Before the first setDialog the list is empty and `all` is -1, so there is no entry to
    // rename.
    if (all >= 0)
        ui->comboBoxPartNumber->setItemText(all, tr("all"));
}

void DialogDeleteLyrics::on_buttonBox_accepted()
{
    emit sigDeleteLyrics();
}
