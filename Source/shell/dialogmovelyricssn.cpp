/*
 * Fills two lists that both end in "all", and maps the chosen entries and radio buttons to values
 * that are read after the accept signal. The two number getters count differently: parts from
 * zero, lyrics from one.
 */
#include "shell/dialogmovelyricssn.h"

#include "ui_dialogmovelyricssn.h"

// The lyric numbers the list offers before its "all" entry.
constexpr int listedLyrics = 5;

DialogMoveLyricsSN::DialogMoveLyricsSN(QWidget *parent) : QDialog(parent), ui(new Ui_DialogMoveLyricsSN)
{
    ui->setupUi(this);
}

DialogMoveLyricsSN::~DialogMoveLyricsSN()
{
    delete ui;
}

void DialogMoveLyricsSN::setDialog(int numParts)
{
    ui->comboBoxPartNumber->clear();
    ui->comboBoxLyricNumber->clear();
    // Unlike a plain refill of the lists, the side has to be reset explicitly; the lists fall back
    // to their first entries by being cleared and filled.
    ui->radioButtonCloseToNote->setChecked(true);
    for (int part = 1; part <= numParts; ++part)
        ui->comboBoxPartNumber->addItem(QString::number(part));
    ui->comboBoxPartNumber->addItem(tr("all"));
    for (int lyric = 1; lyric <= listedLyrics; ++lyric)
        ui->comboBoxLyricNumber->addItem(QString::number(lyric));
    ui->comboBoxLyricNumber->addItem(tr("all"));
}

int DialogMoveLyricsSN::getPartNumber() const
{
    return ui->comboBoxPartNumber->currentIndex();
}

int DialogMoveLyricsSN::getLyricNumber() const
{
    // Index 0 is lyric 1 and index 5, the "all" entry, gives 6. The value for "all" is thus
    // listedLyrics + 1 and shifts if that constant changes.
    return ui->comboBoxLyricNumber->currentIndex() + 1;
}

LyricSide DialogMoveLyricsSN::getLyricSide() const
{
    if (ui->radioButtonAboveNote->isChecked())
        return LyricAbove;
    // Close to the notes is the result whenever neither of the other two is checked.
    return ui->radioButtonBelowNote->isChecked() ? LyricBelow : LyricClose;
}

void DialogMoveLyricsSN::retranslateUi()
{
    setWindowTitle(tr("Kolvarine: Move Lyrics (for Staff Notation)"));
    ui->labelComment->setText(tr("Enter Part Number and Lyric Number."));
    ui->labelPartNumber->setText(tr("Part Number"));
    ui->labelLyricNumber->setText(tr("Lyric Number"));
    ui->groupBox->setTitle(tr("Options"));
    ui->radioButtonCloseToNote->setText(tr("Close to Notes"));
    ui->radioButtonAboveNote->setText(tr("Above Notes"));
    ui->radioButtonBelowNote->setText(tr("Below Notes"));
    for (QComboBox *list : {ui->comboBoxPartNumber, ui->comboBoxLyricNumber}) {
        // The last entry is "all" in both lists; they are empty until setDialog has run.
        if (list->count() > 0)
            list->setItemText(list->count() - 1, tr("all"));
    }
}

void DialogMoveLyricsSN::on_buttonBox_accepted()
{
    emit sigMoveLyricsSN();
}
