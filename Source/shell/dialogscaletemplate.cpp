/*
 * Offers the fixed tunings that match the number in the spin box. A change of that number refills
 * the list, each item showing a translated name and carrying its scale text as hidden data. OK
 * emits the text of the current item as a directive and closes the dialog; Cancel closes it
 * without a signal.
 */
#include "shell/dialogscaletemplate.h"

#include "ui_dialogscaletemplate.h"

namespace {

// One tuning: `notes` is the key the list is filtered by, `display` is the source text for
// translation, and `scale` goes into the directive untranslated.
struct Template
{
    int notes;
    const char *display;
    const char *scale;
};

// `notes` has to equal the count of numbers inside the braces, since nothing computes or checks
// it. Rows appear in the list in this order.
const Template templates[] = {
    {3, QT_TRANSLATE_NOOP("DialogScaleTemplate", "Sangen Honchoshi"), "{4,9,16}'Sangen_Honchoshi'"},
    {3, QT_TRANSLATE_NOOP("DialogScaleTemplate", "Sangen 2Agari"), "{4,11,16}'Sangen_2Agari'"},
    {3, QT_TRANSLATE_NOOP("DialogScaleTemplate", "Sangen 3Sagari"), "{4,9,14}'Sangen_3Sagari'"},
    {13, QT_TRANSLATE_NOOP("DialogScaleTemplate", "Doremi C"), "{2,4,6,7,9,11,13,14,16,18,19,21,23}'Doremi_C'"},
    {13, QT_TRANSLATE_NOOP("DialogScaleTemplate", "Hira Chosi D"), "{4,-3,-1,0,4,5,9,11,12,16,17,21,23}'Hira_D'"},
    {13, QT_TRANSLATE_NOOP("DialogScaleTemplate", "Hira Chosi G"), "{9,2,4,5,9,10,14,16,17,21,22,26,28}'Hira_G'"},
    {13, QT_TRANSLATE_NOOP("DialogScaleTemplate", "HanKumoi Chosi D"), "{4,-3,-1,0,4,5,9,10,14,16,17,21,23}'HanKumoi_D'"},
    {13, QT_TRANSLATE_NOOP("DialogScaleTemplate", "HanKumoi Chosi G"), "{9,2,4,5,9,10,14,15,19,21,22,26,28}'HanKumoi_G'"},
    {13, QT_TRANSLATE_NOOP("DialogScaleTemplate", "Kumoi Chosi D"), "{4,-3,-2,2,4,5,9,10,14,16,17,21,23}'Kumoi_D'"},
    {13, QT_TRANSLATE_NOOP("DialogScaleTemplate", "kumoi Chosi G"), "{9,2,3,7,9,10,14,15,19,21,22,26,28}'Kumoi_G'"},
    {13, QT_TRANSLATE_NOOP("DialogScaleTemplate", "HonKumoi Chosi D"), "{4,-3,-2,2,4,5,9,10,14,16,17,21,22}'HonKumoi_D'"},
    {13, QT_TRANSLATE_NOOP("DialogScaleTemplate", "HonKumoi Chosi G"), "{9,2,3,7,9,10,14,15,19,21,22,26,27}'HonKumoi_G'"},
    {13, QT_TRANSLATE_NOOP("DialogScaleTemplate", "Kokin Chosi D"), "{4,-3,-1,2,4,5,9,11,14,16,17,21,23}'Kokin'"},
    {13, QT_TRANSLATE_NOOP("DialogScaleTemplate", "Nakazora Chosi D"), "{4,-3,-1,0,4,6,7,11,12,16,18,19,23}'Nakazora'"},
    {13, QT_TRANSLATE_NOOP("DialogScaleTemplate", "Nakazora Chosi G"), "{9,2,4,5,9,11,12,16,17,21,23,24,28}'Nakazora_G'"},
    {13, QT_TRANSLATE_NOOP("DialogScaleTemplate", "Nogi Chosi D"), "{4,-3,-1,1,4,6,9,11,13,16,18,21,23}'Nogi_D'"},
    {13, QT_TRANSLATE_NOOP("DialogScaleTemplate", "Nogi Chosi G"), "{9,2,4,6,9,11,14,16,18,21,23,26,28}'Nogi_G'"},
    {13, QT_TRANSLATE_NOOP("DialogScaleTemplate", "Gaku Chosi D"), "{4,-3,-1,2,4,6,9,11,14,16,18,21,23}'Gaku_D'"},
    {13, QT_TRANSLATE_NOOP("DialogScaleTemplate", "Gaku Chosi G"), "{9,2,4,7,9,11,14,16,19,21,23,26,28}'Gaku_G'"},
    {13, QT_TRANSLATE_NOOP("DialogScaleTemplate", "Haru No Umi"), "{-11,-8,-6,-5,-1,1,4,6,7,11,13,16,18}'HaruNoUmi'"},
    {13, QT_TRANSLATE_NOOP("DialogScaleTemplate", "DenEnShi"), "{-3,2,4,5,7,9,11,12,14,16,17,19,21}'DeEnShi'"},
    {17, QT_TRANSLATE_NOOP("DialogScaleTemplate", "Doremi17 C3"),
     "{-10,-8,-6,-5,-7,-9,1,2,4,6,7,9,11,13,14,16,18}'Doremi17_C'"},
    {17, QT_TRANSLATE_NOOP("DialogScaleTemplate", "DenEnshi17String"),
     "{-22,-20,-19,-17,-15,-13,-12,-10,-8,-7,-5,-3,-1,0,2,4,5}'DenEnShi17'"},
};

} // namespace

DialogScaleTemplate::DialogScaleTemplate(int scaleNotes, QWidget *parent)
    : QDialog(parent), ui(new Ui_DialogScaleTemplate)
{
    ui->setupUi(this);
    // A change of value here runs on_spinBox_valueChanged, which fills the list, so setupUi must
    // already have connected that slot.
    ui->spinBox->setValue(scaleNotes);
    ui->pushButtonOK->setFocus();
}

DialogScaleTemplate::~DialogScaleTemplate()
{
    delete ui;
}

void DialogScaleTemplate::retranslateUi()
{
    setWindowTitle(tr("Scale Templates"));
    ui->labelNumScaleNotes->setText(tr("Number of Scale Notes: "));
}

void DialogScaleTemplate::on_pushButtonCancel_clicked()
{
    reject();
}

void DialogScaleTemplate::on_pushButtonOK_clicked()
{
    // With no current item nothing is emitted, yet the dialog still closes as accepted. Choosing
    // the first row sends .scale{4,9,16}'Sangen_Honchoshi'.
    if (const QListWidgetItem *chosen = ui->listWidgetScaleList->currentItem())
        emit sigTemplateUpdated(QStringLiteral(".scale") + chosen->data(Qt::UserRole).toString());
    accept();
}

// Rebuilds the list from nothing; a number no row has, such as 5, leaves it empty.
void DialogScaleTemplate::on_spinBox_valueChanged(int scaleNotes)
{
    ui->listWidgetScaleList->clear();
    for (const Template &entry : templates) {
        if (entry.notes != scaleNotes)
            continue;
        // Passing the list as parent both appends the item and gives the list ownership, so the
        // next clear() deletes it.
        auto *item = new QListWidgetItem(tr(entry.display), ui->listWidgetScaleList);
        item->setData(Qt::UserRole, QLatin1String(entry.scale));
    }
}
