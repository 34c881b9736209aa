/*
 * Turns the state of two groups of buttons into one of ten signals: six for imports, four for
 * exports. setDialogImportExport first limits the choices to what the current score allows, and
 * importChosen or exportChosen later reads the buttons, hides the dialog and emits. The form's
 * labels come from a table that retranslateUi applies by object name.
 */
#include "shell/dialogimportexport.h"

#include "ui_dialogimportexport.h"

namespace {

// Pairs an object name of the form with its source text. QT_TRANSLATE_NOOP only marks the text for
// extraction and leaves it untranslated here, so its context has to equal the one that
// retranslateUi passes along. A widget renamed in the form needs the same change in this table.
const FormText importExportFormTexts[] = {
    {"groupBoxImportMusicXML", QT_TRANSLATE_NOOP("DialogImportExport", "Import MusicXML")},
    {"groupBoxImportSource", QT_TRANSLATE_NOOP("DialogImportExport", "Source")},
    {"radioButtonImportFile", QT_TRANSLATE_NOOP("DialogImportExport", "File")},
    {"radioButtonImportMS", QT_TRANSLATE_NOOP("DialogImportExport", "MuseScore")},
    {"groupBoxImportOptions", QT_TRANSLATE_NOOP("DialogImportExport", "Options")},
    {"radioButtonImportNew", QT_TRANSLATE_NOOP("DialogImportExport", "New (with defaut settings)")},
    {"radioButtonImportImitate", QT_TRANSLATE_NOOP("DialogImportExport", "Imitate (with active score's settings)")},
    {"radioButtonImportUpdate", QT_TRANSLATE_NOOP("DialogImportExport", "Update (replacing active score)")},
    {"pushButtonImport", QT_TRANSLATE_NOOP("DialogImportExport", "Import")},
    {"groupBoxExportMusicXML", QT_TRANSLATE_NOOP("DialogImportExport", "Export MusicXML")},
    {"groupBoxExportTarget", QT_TRANSLATE_NOOP("DialogImportExport", "Target")},
    {"radioButtonExportFile", QT_TRANSLATE_NOOP("DialogImportExport", "File")},
    {"radioButtonExportMS", QT_TRANSLATE_NOOP("DialogImportExport", "MuseScore")},
    {"groupBoxExportOptions", QT_TRANSLATE_NOOP("DialogImportExport", "Options")},
    {"checkBoxStaffNote", QT_TRANSLATE_NOOP("DialogImportExport", "With Note Names in Lyrics")},
    {"pushButtonExport", QT_TRANSLATE_NOOP("DialogImportExport", "Export")},
    {"pushButtonClose", QT_TRANSLATE_NOOP("DialogImportExport", "Close")},
};

} // namespace

DialogImportExport::DialogImportExport(QWidget *parent)
    : GeometryDialog(parent, QStringLiteral("Kolvarine_ImportExport")), ui(new Ui_DialogImportExport)
{
    ui->setupUi(this);
    readSettings();
    connect(ui->pushButtonImport, &QPushButton::clicked, this, &DialogImportExport::importChosen);
    connect(ui->pushButtonExport, &QPushButton::clicked, this, &DialogImportExport::exportChosen);
    connect(ui->pushButtonClose, &QPushButton::clicked, this, &DialogImportExport::close);
}

DialogImportExport::~DialogImportExport()
{
    delete ui;
}

// The choices persist from one run to the next; only a missing score forces New.
void DialogImportExport::setDialogImportExport(Score *current)
{
    const bool open = current != nullptr;
    if (!open) {
        // Disabling a radio button does not uncheck it. Without this step an Update left checked
        // from earlier would stay checked though greyed out, and importChosen would still follow
        // it.
        ui->radioButtonImportNew->setEnabled(true);
        ui->radioButtonImportNew->setChecked(true);
    }
    ui->radioButtonImportImitate->setEnabled(open);
    ui->radioButtonImportUpdate->setEnabled(open);
    // Disabling the group disables the Export button inside it too, so exportChosen cannot be
    // clicked without a score.
    ui->groupBoxExportMusicXML->setEnabled(open);
}

void DialogImportExport::retranslateUi()
{
    setWindowTitle(tr("Kolvarine: Import/Export MusicXML"));
    setFormTexts("DialogImportExport", importExportFormTexts);
}

// Hidden first, so that the flow runs with the dialog's modal run already ended.
void DialogImportExport::importChosen()
{
    hide();
    const bool museScore = ui->radioButtonImportMS->isChecked();
    // New is the fall-through case, taken when neither Imitate nor Update is checked. The
    // conditional operator evaluates only the side it selects, so one signal goes out per click:
    // Update with MuseScore as source emits sigImportUpdateFromMuseScore alone.
    if (ui->radioButtonImportImitate->isChecked())
        emit museScore ? sigImportImitateMuseScore() : sigImportImitate();
    else if (ui->radioButtonImportUpdate->isChecked())
        emit museScore ? sigImportUpdateFromMuseScore() : sigImportUpdatePure();
    else
        emit museScore ? sigImportNewMuseScore() : sigImportNew();
}

void DialogImportExport::exportChosen()
{
    // Hidden before the signal as in importChosen. hide() sends no close event, unlike the Close
    // button.
    hide();
    const bool museScore = ui->radioButtonExportMS->isChecked();
    if (ui->checkBoxStaffNote->isChecked())
        emit museScore ? sigExportMusicXMLWithLyricsToMS() : sigExportMusicXMLWithLyrics();
    else
        emit museScore ? sigExportToMuseScoreClean() : sigExportMusicXMLFileClean();
}
