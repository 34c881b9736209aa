/*
 * Edits one musical scale, held as a list of chromatic indexes and a name. Its written form is
 * like ".scale{2,4,6}'Name'": splitScale() cuts it apart, and scaleTextFromIndexes() builds the
 * part from the brace on again. Input from the opening directive, the preceding scale, the
 * clipboard, a template or a MusicXML file ends up in scaleIndexes, and populateTree() redraws the
 * list and the text line from there. The pitch and transpose buttons change the same indexes in
 * place. The result goes out when apply() emits sigScaleUpdated.
 */
#include "shell/scaledialog.h"

#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/part.h"
#include "model/voice.h"
#include "shell/dialogscaletemplate.h"
#include "model/prompter.h"
#include "ui_scaledialog.h"

#include <QApplication>
#include <QClipboard>
#include <QRegularExpressionValidator>

namespace {

const QString scaleWord = QStringLiteral(".scale");
constexpr int basicWidth = 477;
constexpr int wideWidth = 770;
// The index named C0, so an index minus this value counts semitones above C0: 2 gives 48, which is
// C4.
constexpr int lowestNamedIndex = -46;

// Characters that would split the directive or its saved fingering text.
const QRegularExpression nameBreakers(QStringLiteral("[/'{}]"));

// Order matters: entry n stands for n - 12 semitones, which is how the transpose button turns the
// chosen row into steps. The constructor translates the entries when it fills the combo box.
const char *const transposeIntervals[] = {
    QT_TRANSLATE_NOOP("ScaleDialog", "-12/Octave"),       QT_TRANSLATE_NOOP("ScaleDialog", "-11"),
    QT_TRANSLATE_NOOP("ScaleDialog", "-10"),              QT_TRANSLATE_NOOP("ScaleDialog", "-9/Major Sixth"),
    QT_TRANSLATE_NOOP("ScaleDialog", "-8"),               QT_TRANSLATE_NOOP("ScaleDialog", "-7/Perfect Fifth"),
    QT_TRANSLATE_NOOP("ScaleDialog", "-6"),               QT_TRANSLATE_NOOP("ScaleDialog", "-5/Perfect Fourth"),
    QT_TRANSLATE_NOOP("ScaleDialog", "-4/Major Third"),   QT_TRANSLATE_NOOP("ScaleDialog", "-3/Minor Third"),
    QT_TRANSLATE_NOOP("ScaleDialog", "-2"),               QT_TRANSLATE_NOOP("ScaleDialog", "-1"),
    QT_TRANSLATE_NOOP("ScaleDialog", "0/Perfect Unison"), QT_TRANSLATE_NOOP("ScaleDialog", "+1"),
    QT_TRANSLATE_NOOP("ScaleDialog", "+2"),               QT_TRANSLATE_NOOP("ScaleDialog", "+3/Minor Third"),
    QT_TRANSLATE_NOOP("ScaleDialog", "+4/Major Third"),   QT_TRANSLATE_NOOP("ScaleDialog", "+5/Perfect Fourth"),
    QT_TRANSLATE_NOOP("ScaleDialog", "+6"),               QT_TRANSLATE_NOOP("ScaleDialog", "+7/Perfect Fifth"),
    QT_TRANSLATE_NOOP("ScaleDialog", "+8"),               QT_TRANSLATE_NOOP("ScaleDialog", "+9/Major Sixth"),
    QT_TRANSLATE_NOOP("ScaleDialog", "+10"),              QT_TRANSLATE_NOOP("ScaleDialog", "+11"),
    QT_TRANSLATE_NOOP("ScaleDialog", "+12/Octave"),
};
constexpr int unisonEntry = 12;

const FormText scaleFormTexts[] = {
    {"pushButtonSetFromTemplate", QT_TRANSLATE_NOOP("ScaleDialog", "Select Scale from Templates")},
    {"pushButtonSetFromScaleFile", QT_TRANSLATE_NOOP("ScaleDialog", "Read Scale from File")},
    {"labelNumStrings", QT_TRANSLATE_NOOP("ScaleDialog", "Number of Scale Notes: ")},
    {"labeList", QT_TRANSLATE_NOOP("ScaleDialog", "Note Number - Note Pitch")},
    {"pushButtonUpOctave", QT_TRANSLATE_NOOP("ScaleDialog", "⇑ (Oct)")},
    {"pushButtonUp4th", QT_TRANSLATE_NOOP("ScaleDialog", "↑ (4th)")},
    {"pushButtonUp", QT_TRANSLATE_NOOP("ScaleDialog", "⇡ (half)")},
    {"pushButtonDown", QT_TRANSLATE_NOOP("ScaleDialog", "⇣ (half)")},
    {"pushButtonDown4th", QT_TRANSLATE_NOOP("ScaleDialog", "↓ (4th)")},
    {"pushButtonDownOctave", QT_TRANSLATE_NOOP("ScaleDialog", "⇓ (Oct)")},
    {"pushButtonRevert", QT_TRANSLATE_NOOP("ScaleDialog", "Revert")},
    {"pushButtonCopyPreviousScale", QT_TRANSLATE_NOOP("ScaleDialog", "Copy Preceding Scale")},
    {"pushButtonCopyScale", QT_TRANSLATE_NOOP("ScaleDialog", "Copy")},
    {"pushButtonPasteScale", QT_TRANSLATE_NOOP("ScaleDialog", "Paste")},
    {"pushButtonTranspose", QT_TRANSLATE_NOOP("ScaleDialog", "Transpose")},
    {"pushButtonUndoTranspose", QT_TRANSLATE_NOOP("ScaleDialog", "Undo")},
    {"labelTransposeInterval", QT_TRANSLATE_NOOP("ScaleDialog", "Interval")},
    {"labelDirectiveText", QT_TRANSLATE_NOOP("ScaleDialog", "Directive Text")},
};

// A scale text cut at "}'": the numbers after the first "{" and the name before the last "'".
struct ScaleParts
{
    // Stays false for a text that cannot be cut; the other two fields are then empty, so test it
    // first.
    bool valid = false;
    QStringList numbers;
    QString name;
};

ScaleParts splitScale(const QString &text)
{
    // Exactly one "}'" must occur. ".scale{2,4,6}'Dorian'" splits into ".scale{2,4,6" and
    // "Dorian'", giving the numbers 2, 4, 6 and the name Dorian. Without a "{" indexOf() is -1 and
    // the whole head is taken as numbers.
    const QStringList pieces = text.split(QStringLiteral("}'"));
    if (pieces.size() != 2)
        return {};
    const QString &head = pieces[0];
    const QString numbers = head.mid(head.indexOf(QLatin1Char('{')) + 1);
    const QString &tail = pieces[1];
    const int quote = tail.lastIndexOf(QLatin1Char('\''));
    return {true, numbers.split(QLatin1Char(',')), quote < 0 ? tail : tail.left(quote)};
}

QList<int> indexesOf(const QStringList &numbers)
{
    QList<int> indexes;
    // toInt() gives 0 for text that is no number, so the result has one index per entry and note
    // counts can still be compared.
    for (const QString &number : numbers)
        indexes.append(number.toInt());
    return indexes;
}

// The name field's validator restrains typing but not setText(), so names from a paste or a file
// are stripped here; a "}'" inside a name would make the scale text impossible to split.
QString withoutNameBreakers(QString name)
{
    return name.remove(nameBreakers);
}

void refuse(const QString &text)
{
    QApplication::beep();
    Prompter::instance()->message(nullptr, Prompter::Icon::NoIcon, QString(), text);
}

// The chromatic indexes of part `p`, voice slot 0, up to its first rest.
QList<int> indexesBeforeFirstRest(const Score &score, int p)
{
    QList<int> indexes;
    for (const Measure *measure : score.measures) {
        const MePart *mePart = measure->meParts.value(p);
        const Voice *voice = mePart ? mePart->voice(0) : nullptr;
        if (!voice)
            continue;
        for (const Note *note : voice->notes) {
            // Returns rather than leaving the inner loop, so a rest in one measure also shuts out
            // the notes of later measures.
            if (note->rest)
                return indexes;
            indexes.append(note->chromaticIndex);
        }
    }
    return indexes;
}

} // namespace

ScaleDialog::ScaleDialog(QWidget *parent) : GeometryDialog(parent, QStringLiteral("Kolvarine_Scale")), ui(new Ui_ScaleDialog)
{
    ui->setupUi(this);
    ui->listWidgetScale->setSelectionMode(QAbstractItemView::MultiSelection);
    setMessage(QString());
    ui->groupBoxMore->hide();
    setFixedWidth(basicWidth);
    readSettings();
    ui->listWidgetScale->setFont(QFont(QStringLiteral("Yu Gothic")));
    ui->lineEditScaleText->setReadOnly(true);
    ui->lineEditScaleName->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^/'{}]*")), this));
    setWindowTitle(tr("Edit Scale"));
    for (const char *interval : transposeIntervals)
        ui->comboBoxTranspose->addItem(tr(interval));
    ui->comboBoxTranspose->setCurrentIndex(unisonEntry);
    ui->pushButtonUndoTranspose->setEnabled(false);
    ui->groupBoxDirectiveText->hide();
}

ScaleDialog::~ScaleDialog()
{
    delete ui;
}

void ScaleDialog::setupScaleDialog(const SymbolRef &scaleDirective, const QString &previousScale,
                                   const QString &scaleText)
{
    readSettings();
    directiveRef = scaleDirective;
    prevScaleText = previousScale;
    openingScaleText = scaleText;
    // Drops the word before "{" so that the text has the form scaleTextFromIndexes() builds;
    // otherwise apply() would see a change in an untouched scale and signal it.
    currentScaleText = scaleText.mid(scaleText.indexOf(QLatin1Char('{')));
    setupFromScaleText(scaleText);
}

void ScaleDialog::setMessage(const QString &text)
{
    message = text.isEmpty() ? tr("Select a scale note in the list and change pitch.") : text;
    ui->labelMessage->setText(message);
}

void ScaleDialog::retranslateUi()
{
    setFormTexts("ScaleDialog", scaleFormTexts);
    ui->groupBoxScaleName->setTitle(tr("Scale Name"));
}

// The indexes go in before the name, because setText() with a different name already runs
// populateTree() through on_lineEditScaleName_textChanged(). The call at the end covers an
// unchanged name, for which no signal comes.
void ScaleDialog::takeScale(const QList<int> &indexes, const QString &name)
{
    scaleIndexes = indexes;
    ui->labelNumber->setText(QString::number(indexes.size()));
    ui->lineEditScaleName->setText(name);
    populateTree();
}

// Text that cannot be split is dropped silently and the scale shown stays. The number of notes may
// differ from the present one, unlike in pasteScaleText().
void ScaleDialog::setupFromScaleText(const QString &text)
{
    const ScaleParts scale = splitScale(text);
    if (scale.valid)
        takeScale(indexesOf(scale.numbers), scale.name);
}

void ScaleDialog::pasteScaleText(const QString &text)
{
    const ScaleParts scale = splitScale(text);
    if (!scale.valid) {
        refuse(tr("Error:\nPasted scale data:\n[ %1 ]\n is not a valid scale data!").arg(text));
        return;
    }
    // A paste may change pitches and name but not the number of notes: with seven in the scale, a
    // text of eight is refused and nothing changes.
    if (scale.numbers.size() != scaleIndexes.size()) {
        refuse(tr("Error!\nPasted scale data:\n[ %1 ]\n has a different number of scale notes: %2 vs %3 !")
                   .arg(text)
                   .arg(scale.numbers.size())
                   .arg(scaleIndexes.size()));
        return;
    }
    takeScale(indexesOf(scale.numbers), withoutNameBreakers(scale.name));
}

// clear() deletes the items and with them the selection, and in multi-selection mode
// setCurrentRow(0) then selects the first row. A caller that wants another selection must note the
// rows beforehand and restore them.
void ScaleDialog::populateTree()
{
    ui->listWidgetScale->clear();
    for (int i = 0; i < scaleIndexes.size(); ++i)
        ui->listWidgetScale->addItem(QStringLiteral("%1  %2").arg(i + 1).arg(westernName(scaleIndexes[i])));
    ui->listWidgetScale->setCurrentRow(0);
    ui->lineEditScaleText->setText(scaleWord + scaleTextFromIndexes());
}

// Indexes below the lowest named one are named by floor division: -47 is "B-1".
QString ScaleDialog::westernName(int index)
{
    static const char *const classes[] = {"C", "Db/C#", "D", "Eb/D#", "E", "F", "Gb/F#", "G", "Ab/G#", "A", "Bb/A#", "B"};
    const qint64 v = qint64(index) - lowestNamedIndex;
    // Rounds down below zero too: for index -59, v is -13, -((13 + 11) / 12) gives octave -2, and
    // -13 + 24 picks class 11, so "B-2". Plain division would give -1 and a class of -1, outside
    // the array.
    const qint64 octave = v >= 0 ? v / 12 : -((-v + 11) / 12);
    return QLatin1String(classes[v - octave * 12]) + QString::number(octave);
}

QString ScaleDialog::scaleTextFromIndexes() const
{
    QStringList numbers;
    for (const int index : scaleIndexes)
        numbers.append(QString::number(index));
    return QLatin1Char('{') + numbers.join(QLatin1Char(',')) + QStringLiteral("}'") + ui->lineEditScaleName->text()
        + QLatin1Char('\'');
}

void ScaleDialog::scaleNoteIndexShift(int interval)
{
    // Row numbers are saved instead of items, because populateTree() deletes the items.
    QList<int> rows;
    for (const QListWidgetItem *item : ui->listWidgetScale->selectedItems())
        rows.append(ui->listWidgetScale->row(item));
    if (rows.isEmpty())
        return;
    for (const int row : rows)
        scaleIndexes[row] += interval;
    populateTree();
    // Undoes the selection populateTree() has just made; the loop selects the first row again if
    // it was among the saved ones.
    ui->listWidgetScale->item(0)->setSelected(false);
    for (const int row : rows)
        ui->listWidgetScale->setCurrentRow(row, QItemSelectionModel::Select);
}

// Leaves the display alone; callers follow with populateTree().
void ScaleDialog::transpose(int steps)
{
    for (int &index : scaleIndexes)
        index += steps;
}

void ScaleDialog::apply()
{
    const QString text = scaleTextFromIndexes();
    // OK right after Apply signals nothing a second time, since the text is compared with the last
    // one sent, or with the opening one.
    if (text == currentScaleText)
        return;
    currentScaleText = text;
    emit sigScaleUpdated(text);
}

void ScaleDialog::templateChange(QString scale)
{
    // A template passes the same checks as a paste, so one with another number of notes is refused
    // and the indexes stay.
    pasteScaleText(scale);
    populateTree();
}

void ScaleDialog::on_pushButtonUp_clicked()
{
    scaleNoteIndexShift(1);
}

void ScaleDialog::on_pushButtonUp4th_clicked()
{
    // Shifts are in semitones: a fourth is 5, an octave 12.
    scaleNoteIndexShift(5);
}

void ScaleDialog::on_pushButtonUpOctave_clicked()
{
    scaleNoteIndexShift(12);
}

void ScaleDialog::on_pushButtonDown_clicked()
{
    scaleNoteIndexShift(-1);
}

void ScaleDialog::on_pushButtonDown4th_clicked()
{
    scaleNoteIndexShift(-5);
}

void ScaleDialog::on_pushButtonDownOctave_clicked()
{
    scaleNoteIndexShift(-12);
}

void ScaleDialog::on_pushButtonRevert_clicked()
{
    // Goes back to the opening text even after an Apply; the receiver learns of it at the next
    // apply().
    setupFromScaleText(openingScaleText);
}

void ScaleDialog::on_pushButtonApply_clicked()
{
    apply();
}

void ScaleDialog::on_pushButtonOK_clicked()
{
    apply();
    writeSettings();
    accept();
}

void ScaleDialog::on_pushButtonCancel_clicked()
{
    // Changes already sent by Apply are not taken back here.
    reject();
}

void ScaleDialog::on_pushButtonMore_toggled(bool checked)
{
    ui->groupBoxMore->setVisible(checked);
    ui->groupBoxBasic->setMinimumWidth(450);
    setFixedWidth(checked ? wideWidth : basicWidth);
}

void ScaleDialog::on_pushButtonCopyPreviousScale_clicked()
{
    if (prevScaleText.isEmpty()) {
        Prompter::instance()->message(nullptr, Prompter::Icon::NoIcon, QString(), tr("There is no previous scale."));
        return;
    }
    setupFromScaleText(scaleWord + prevScaleText);
}

void ScaleDialog::on_pushButtonCopyScale_clicked()
{
    QApplication::clipboard()->setText(ui->lineEditScaleText->text());
}

void ScaleDialog::on_pushButtonPasteScale_clicked()
{
    pasteScaleText(QApplication::clipboard()->text());
}

void ScaleDialog::on_pushButtonTranspose_clicked()
{
    // Row 7, "-5/Perfect Fourth", gives 7 - 12 = -5 steps. The value is pushed even when it is 0,
    // so one Undo answers one click.
    const int steps = ui->comboBoxTranspose->currentIndex() - unisonEntry;
    transpose(steps);
    transposeStack.push(steps);
    ui->pushButtonUndoTranspose->setEnabled(true);
    populateTree();
}

void ScaleDialog::on_pushButtonUndoTranspose_clicked()
{
    if (transposeStack.isEmpty())
        return;
    // The latest transposition goes first: after +5 and then -2, the first click adds 2 and the
    // next takes off 5.
    transpose(-transposeStack.pop());
    populateTree();
    ui->pushButtonUndoTranspose->setEnabled(!transposeStack.isEmpty());
}

void ScaleDialog::on_lineEditScaleName_textChanged(const QString &)
{
    // The text line contains the name, so a new name needs a rebuild; this also resets the list
    // selection to the first row.
    populateTree();
}

// A template dialog lives while it is open only.
void ScaleDialog::on_pushButtonSetFromTemplate_clicked()
{
    DialogScaleTemplate templates(int(scaleIndexes.size()), this);
    templates.retranslateUi();
    connect(&templates, &DialogScaleTemplate::sigTemplateUpdated, this, &ScaleDialog::templateChange);
    // Blocks until the dialog closes; templates signalled meanwhile go straight to
    // templateChange(), so the connection has to be made first.
    Prompter::instance()->dialog(&templates);
}

void ScaleDialog::on_pushButtonSetFromScaleFile_clicked()
{
    const QString path = Prompter::instance()->openFileName(this, tr("Kolvarine: Import MusicXML file for scale"),
                                                            QString(), tr("MusicXml files (*.xml *.musicxml)"));
    if (path.isEmpty())
        return;
    // Never shown and never modified, so its autosave writes nothing; freed on every path.
    Score scaleFile(QString(), 0, true);
    if (!scaleFile.readMusicXmlFile(path)) {
        Prompter::instance()->message(this, Prompter::Icon::Information, tr("Kolvarine"),
                                      tr("Scale file cannot be opened!"));
        return;
    }
    scaleFile.parseScoreXml(false, false);
    if (scaleFile.parts.isEmpty()) {
        Prompter::instance()->message(this, Prompter::Icon::Information, tr("Kolvarine"),
                                      tr("Scale file cannot be opened!"));
        return;
    }
    scaleFile.setNoteScales();
    scaleFile.setNoteNames();
    QStringList names;
    // A part name may run over several lines, and its first line is what the list shows: "Flute"
    // for "Flute\nSolo".
    for (const Part *part : std::as_const(scaleFile.parts))
        names.append(part->partName.section(QLatin1Char('\n'), 0, 0));
    bool chosen = false;
    const QString name = Prompter::instance()->item(this, tr("Input Scale From File"),
                                                    tr("File Path: %1\nSelect scale name:").arg(path), names, &chosen);
    if (!chosen)
        return;
    // indexOf() finds the first match, so of two parts listed alike the upper one is read; max()
    // turns a -1 into part 0.
    const QList<int> indexes = indexesBeforeFirstRest(scaleFile, std::max(0, int(names.indexOf(name))));
    if (indexes.size() != scaleIndexes.size()) {
        Prompter::instance()->message(this, Prompter::Icon::Information, tr("Kolvarine"),
                                      tr("Number of scale notes are not the same! (%1 vs %2) \n")
                                          .arg(scaleIndexes.size())
                                          .arg(indexes.size()));
        return;
    }
    // The count is unchanged here, so the number label needs no update. Setting a different name
    // afterwards redraws once more and brings it into the text line.
    scaleIndexes = indexes;
    populateTree();
    ui->lineEditScaleName->setText(withoutNameBreakers(name));
}
