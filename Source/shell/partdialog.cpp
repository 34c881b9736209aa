/*
 * Edits the settings of a score's parts one at a time, on copies that reach the bound parts when
 * the user presses Apply or OK. setPartDialog binds the part list, fills partsD with one copy per
 * part and selects row 0; until then there is nothing to edit. A row change runs setPartUi, which
 * loads the copy into the widgets, and the widgets' change signals write back into that same copy
 * and raise modified. Loading and user edits share this path, so the order in which widgets are
 * filled matters. handBack checks the copies, writes them into the bound parts and emits
 * sigPartApply.
 */
#include "shell/partdialog.h"

#include "model/notationstyle.h"
#include "model/part.h"
#include "model/prompter.h"
#include "ui_partdialog.h"

#include <QCloseEvent>
#include <QDir>

#include <iterator>
#include <variant>
#include <vector>

namespace {

// A part setting shown by one input: a check box, a double spin box, or for an integer the
// start-lyric spin box or the instrument-key combo.
struct Input
{
    // Object name looked up with findChild; it must match the form, because the result is used
    // without a check.
    const char *widget;
    // The alternative held picks the widget type: bool a QCheckBox, double a QDoubleSpinBox. An
    // int is ambiguous, so connectInputs and showValues try a cast to QSpinBox and leave the
    // instrument-key combo to code of its own.
    std::variant<bool Part::*, int Part::*, double Part::*> member;
};

// The inputs after the names, style and font, in the order a part is shown: the enabling rules
// run as each input changes, and where two touch one input the later decides.
const Input inputs[] = {
    {"doubleSpinBoxFontSize", &Part::noteFontSize},
    {"doubleSpinBoxPartWidthScale", &Part::partWidthScale},
    {"doubleSpinBoxPartShift", &Part::partShift},
    {"checkBoxBoundaryLeftBottom", &Part::boundaryLeftBottom},
    {"checkBoxBoundaryRightTop", &Part::boundaryRightTop},
    {"checkBoxTimeTicks", &Part::timeTicks},
    {"checkBoxTimeTicks16th", &Part::timeTicks16th},
    {"checkBoxPartOutput", &Part::partOutput},
    {"checkBoxPartWholeRestLine", &Part::partWholeRestLine},
    {"checkBoxNoteOutput", &Part::noteOutput},
    {"checkBoxLyricsOutput", &Part::lyricsOutput},
    {"checkBoxWholeRestOutput", &Part::wholeRestOutput},
    {"checkBoxSlurOutput", &Part::slurOutput},
    {"checkBoxStaffNoteOutput", &Part::staffNoteOutput},
    {"checkBoxStaffNoteTieStopOutput", &Part::staffNoteTieStopOutput},
    {"checkBoxStaffNoteBeams", &Part::staffNoteBeams},
    {"checkBoxStaffNoteReverseOrder", &Part::staffNoteReverseOrder},
    {"spinBoxStaffNoteStartLyric", &Part::staffNoteLyricStart},
    {"comboBoxInstrumentKey", &Part::instKey},
    {"checkBoxStaffNoteOctaveInst", &Part::staffNoteOctaveInst},
    {"checkBoxStaffNoteBreathMark", &Part::staffNoteBreathMark},
    {"checkBoxStaffNoteTremoloLine", &Part::staffNoteTremoloLine},
    {"checkBoxStaffNoteExtensionBarDot", &Part::staffNoteExtensionBarDot},
    {"checkBoxStaffNoteRestNote", &Part::staffNoteRestNote},
    {"checkBoxAlignInTime", &Part::alignInTime},
    {"doubleSpinBoxNoteInterval", &Part::noteInterval},
    {"doubleSpinBoxNoteWidth1", &Part::noteWidth1},
    {"doubleSpinBoxNoteWidth2", &Part::noteWidth2},
    {"doubleSpinBoxNoteWidth4", &Part::noteWidth4},
    {"doubleSpinBoxNoteWidth8", &Part::noteWidth8},
    {"doubleSpinBoxNoteWidth16", &Part::noteWidth16},
    {"doubleSpinBoxNoteWidth32", &Part::noteWidth32},
};

// The inputs of the note names written as lyrics.
const std::vector<const char *> staffNoteInputs = {
    "spinBoxStaffNoteStartLyric",       "checkBoxStaffNoteTieStopOutput", "checkBoxStaffNoteBeams",
    "checkBoxStaffNoteReverseOrder",    "checkBoxStaffNoteOctaveInst",    "checkBoxStaffNoteBreathMark",
    "checkBoxStaffNoteTremoloLine",     "checkBoxStaffNoteExtensionBarDot", "checkBoxStaffNoteRestNote"};

// Takes the first list by value, so the append changes a copy and a shared list such as
// staffNoteInputs stays as it is.
std::vector<const char *> operator+(std::vector<const char *> first, const std::vector<const char *> &second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A check box whose state enables or disables other inputs.
struct EnablingRule
{
    // The rule runs on this box's toggled signal, which Qt emits only when the state really
    // changes.
    const char *checkBox;
    std::vector<const char *> inputs;
};

// Built at start-up from staffNoteInputs, which must therefore stay defined above it in the same
// source. A rule only greys inputs out; their values remain in the part. Turning off
// checkBoxPartOutput disables 5 + 9 + 5 = 19 inputs. checkBoxSlurOutput and
// checkBoxWholeRestOutput also hang on checkBoxNoteOutput, which the inputs table sets after
// checkBoxPartOutput.
const EnablingRule enablingRules[] = {
    {"checkBoxPartOutput",
     std::vector<const char *> {"checkBoxPartWholeRestLine", "checkBoxNoteOutput", "checkBoxLyricsOutput",
                                "checkBoxSlurOutput", "checkBoxStaffNoteOutput"}
         + staffNoteInputs
         + std::vector<const char *> {"checkBoxWholeRestOutput", "checkBoxBoundaryRightTop",
                                      "checkBoxBoundaryLeftBottom", "checkBoxTimeTicks", "checkBoxTimeTicks16th"}},
    {"checkBoxNoteOutput", {"checkBoxSlurOutput", "checkBoxWholeRestOutput"}},
    {"checkBoxTimeTicks", {"checkBoxTimeTicks16th"}},
    {"checkBoxStaffNoteOutput", staffNoteInputs},
};

// What a staff-notation part has no use for: its spacing follows the staff.
const char *const spacingInputs[] = {"doubleSpinBoxNoteInterval", "doubleSpinBoxNoteWidth1", "doubleSpinBoxNoteWidth2",
                                     "doubleSpinBoxNoteWidth4",   "doubleSpinBoxNoteWidth8", "doubleSpinBoxNoteWidth16",
                                     "doubleSpinBoxNoteWidth32",  "pushButtonSetToAllParts"};

// Indexed by notation style, and the combo box gets its rows in the same order, so an entry's
// position must equal its enum value. The macro only marks the text for translation; tr() does the
// lookup when the text is shown.
const char *const styleTexts[NotationStyleCount] = {
    QT_TRANSLATE_NOOP("PartDialog", "Shakuhachi_Kinko_Simple"),
    QT_TRANSLATE_NOOP("PartDialog", "Shakuhachi_Kinko"),
    QT_TRANSLATE_NOOP("PartDialog", "Shakuhachi_Tozan_Simple"),
    QT_TRANSLATE_NOOP("PartDialog", "Shakuhachi_Tozan"),
    QT_TRANSLATE_NOOP("PartDialog", "Shinobue"),
    QT_TRANSLATE_NOOP("PartDialog", "Koto_Ikuta"),
    QT_TRANSLATE_NOOP("PartDialog", "Koto_Seiha"),
    QT_TRANSLATE_NOOP("PartDialog", "Sangen_Ikuta"),
    QT_TRANSLATE_NOOP("PartDialog", "Sangen_Yamada"),
    QT_TRANSLATE_NOOP("PartDialog", "Shamisen_Bunka"),
    QT_TRANSLATE_NOOP("PartDialog", "Doremi"),
    QT_TRANSLATE_NOOP("PartDialog", "Percussion"),
    QT_TRANSLATE_NOOP("PartDialog", "Staff_Notation"),
    QT_TRANSLATE_NOOP("PartDialog", "Flauto Traverso"),
};

// Row r stands for the instrument key r - 12; its label begins with the negated key.
constexpr int keyRows = 25;
// Added to a row to get its key and subtracted from a key to get its row. Row 9 gives 9 - 12 = -3,
// labelled "+3"; key 0 sits at row 12.
constexpr int keyOfRow0 = -12;
const char *const keyTexts[keyRows] = {
    QT_TRANSLATE_NOOP("PartDialog", "+12"),
    QT_TRANSLATE_NOOP("PartDialog", "+11"),
    QT_TRANSLATE_NOOP("PartDialog", "+10"),
    QT_TRANSLATE_NOOP("PartDialog", "+9"),
    QT_TRANSLATE_NOOP("PartDialog", "+8"),
    QT_TRANSLATE_NOOP("PartDialog", "+7"),
    QT_TRANSLATE_NOOP("PartDialog", "+6"),
    QT_TRANSLATE_NOOP("PartDialog", "+5 | G  1.3 Shaku"),
    QT_TRANSLATE_NOOP("PartDialog", "+4 | F# 1.4 Shaku | E 12 Hon"),
    QT_TRANSLATE_NOOP("PartDialog", "+3 | F  1.5 Shaku | Eb 11 Pon"),
    QT_TRANSLATE_NOOP("PartDialog", "+2 | E  1.6 Shaku | D 10 Pon"),
    QT_TRANSLATE_NOOP("PartDialog", "+1 | Eb 1.7 Shaku | Db 9 Hon"),
    QT_TRANSLATE_NOOP("PartDialog", " 0 | D  1.8 Shaku | C  8 Hon"),
    QT_TRANSLATE_NOOP("PartDialog", "-1 | Db 1.9 Shaku | B  7 Hon"),
    QT_TRANSLATE_NOOP("PartDialog", "-2 | C  2.0 Shaku | Bb 6 Pon"),
    QT_TRANSLATE_NOOP("PartDialog", "-3 | B  2.1 Shaku | A  5 Hon"),
    QT_TRANSLATE_NOOP("PartDialog", "-4 | Bb 2.2 Shaku | Ab 4 Hon"),
    QT_TRANSLATE_NOOP("PartDialog", "-5 | A  2.4 Shaku | G 3 Bon"),
    QT_TRANSLATE_NOOP("PartDialog", "-6 | Ab 2.5 Shaku | Gb 2 Hon"),
    QT_TRANSLATE_NOOP("PartDialog", "-7 | G  2.7 Shaku | F 1 Pon"),
    QT_TRANSLATE_NOOP("PartDialog", "-8 | Gb 2.9 Shaku"),
    QT_TRANSLATE_NOOP("PartDialog", "-9 | F  3.2 Shaku"),
    QT_TRANSLATE_NOOP("PartDialog", "-10"),
    QT_TRANSLATE_NOOP("PartDialog", "-11"),
    QT_TRANSLATE_NOOP("PartDialog", "-12"),
};

// Form object names paired with their source texts, which retranslateUi passes on under the
// context "PartDialog". The source text is also the key of its translation, so rewording one here
// loses the translation until the catalogue follows.
const FormText partFormTexts[] = {
    {"labelMessage", QT_TRANSLATE_NOOP("PartDialog", "Select a part from Part List and set a Notation Style and etc. ")},
    {"labelPartList", QT_TRANSLATE_NOOP("PartDialog", "Part List")},
    {"groupBoxPartName", QT_TRANSLATE_NOOP("PartDialog", "Part Name")},
    {"labelPartName", QT_TRANSLATE_NOOP("PartDialog", "Part Name")},
    {"labelPartAbbreviation", QT_TRANSLATE_NOOP("PartDialog", "Part Abbeviation")},
    {"groupBoxTypeFont", QT_TRANSLATE_NOOP("PartDialog", "Style, Font, and Key")},
    {"labelNotationStyle", QT_TRANSLATE_NOOP("PartDialog", "Notation Style")},
    {"labelFontName", QT_TRANSLATE_NOOP("PartDialog", "Font Name")},
    {"labelFontSize", QT_TRANSLATE_NOOP("PartDialog", "Font Size")},
    {"labelPartWidth", QT_TRANSLATE_NOOP("PartDialog", "Part Width")},
    {"labelPartShift", QT_TRANSLATE_NOOP("PartDialog", "Part Shift")},
    {"labelInstrumentKey", QT_TRANSLATE_NOOP("PartDialog", "Key of Instrument")},
    {"pushButtonSetToAllPartsStyle", QT_TRANSLATE_NOOP("PartDialog", "Set to All Parts")},
    {"groupBoxSizeValues", QT_TRANSLATE_NOOP("PartDialog", "Alignment and Note Sizes")},
    {"groupBoxAlignInTime", QT_TRANSLATE_NOOP("PartDialog", "Align Parts in Time")},
    {"checkBoxAlignInTime", QT_TRANSLATE_NOOP("PartDialog", "Align")},
    {"groupBoxNoteWidths", QT_TRANSLATE_NOOP("PartDialog", "Note Durations and Note Widths")},
    {"labelNoteDuration", QT_TRANSLATE_NOOP("PartDialog", "Note Duration")},
    {"labelNoteWidth", QT_TRANSLATE_NOOP("PartDialog", "Note Width")},
    {"labelNoteWhole", QT_TRANSLATE_NOOP("PartDialog", "Whole and Longer")},
    {"labelNoteHalf", QT_TRANSLATE_NOOP("PartDialog", "Half")},
    {"labelNoteQuarter", QT_TRANSLATE_NOOP("PartDialog", "Quarter")},
    {"labelNoteEighth", QT_TRANSLATE_NOOP("PartDialog", "Eigth")},
    {"labelNote16th", QT_TRANSLATE_NOOP("PartDialog", "16th")},
    {"labelNote32th", QT_TRANSLATE_NOOP("PartDialog", "32th and Shorter")},
    {"groupBoxNoteInterval", QT_TRANSLATE_NOOP("PartDialog", "Note Intervals")},
    {"labelNoteInterval", QT_TRANSLATE_NOOP("PartDialog", "Ratio to Note Width")},
    {"pushButtonSetToAllParts", QT_TRANSLATE_NOOP("PartDialog", "Set to All Parts")},
    {"groupBoxOutputControl", QT_TRANSLATE_NOOP("PartDialog", "Output Control")},
    {"checkBoxPartOutput", QT_TRANSLATE_NOOP("PartDialog", "Part")},
    {"checkBoxPartWholeRestLine", QT_TRANSLATE_NOOP("PartDialog", "Whole Rest Line")},
    {"checkBoxNoteOutput", QT_TRANSLATE_NOOP("PartDialog", "Notes")},
    {"checkBoxSlurOutput", QT_TRANSLATE_NOOP("PartDialog", "Slurs")},
    {"checkBoxWholeRestOutput", QT_TRANSLATE_NOOP("PartDialog", "Whole Rests")},
    {"checkBoxLyricsOutput", QT_TRANSLATE_NOOP("PartDialog", "Lyrics")},
    {"checkBoxStaffNoteOutput", QT_TRANSLATE_NOOP("PartDialog", "Note Names to Lyrics")},
    {"checkBoxStaffNoteRestNote", QT_TRANSLATE_NOOP("PartDialog", "Rest Note")},
    {"checkBoxStaffNoteOctaveInst", QT_TRANSLATE_NOOP("PartDialog", "Kan/Otsu (Shakuhachi)")},
    {"checkBoxStaffNoteBreathMark", QT_TRANSLATE_NOOP("PartDialog", "Breath Mark")},
    {"checkBoxStaffNoteTremoloLine", QT_TRANSLATE_NOOP("PartDialog", "Tremolo Line")},
    {"checkBoxStaffNoteExtensionBarDot", QT_TRANSLATE_NOOP("PartDialog", "Extension Bar/Dot")},
    {"checkBoxStaffNoteTieStopOutput", QT_TRANSLATE_NOOP("PartDialog", "Tie Stop Note")},
    {"checkBoxStaffNoteBeams", QT_TRANSLATE_NOOP("PartDialog", "Beams")},
    {"checkBoxStaffNoteReverseOrder", QT_TRANSLATE_NOOP("PartDialog", "Reverse Order (Chord Notes)")},
    {"labelStaffLyricNo", QT_TRANSLATE_NOOP("PartDialog", "Start Lyric Number")},
    {"groupBoxLylics", QT_TRANSLATE_NOOP("PartDialog", "Lyrics")},
    {"pushButtonLyricFont", QT_TRANSLATE_NOOP("PartDialog", "Font Property")},
    {"groupBoxLines", QT_TRANSLATE_NOOP("PartDialog", "Draw Part Boundary Lines and Hands")},
    {"checkBoxBoundaryRightTop", QT_TRANSLATE_NOOP("PartDialog", "Right (or Top)")},
    {"checkBoxBoundaryLeftBottom", QT_TRANSLATE_NOOP("PartDialog", "Left (or Bottom)")},
    {"checkBoxTimeTicks", QT_TRANSLATE_NOOP("PartDialog", "Long and Short Hands")},
    {"checkBoxTimeTicks16th", QT_TRANSLATE_NOOP("PartDialog", "Very Short Hands (16th)")},
    {"pushButtonSetDefaultValues", QT_TRANSLATE_NOOP("PartDialog", "Set Default Values")},
    {"pushButtonApply", QT_TRANSLATE_NOOP("PartDialog", "Apply")},
    {"pushButtonCancel", QT_TRANSLATE_NOOP("PartDialog", "Cancel")},
    {"pushButtonMore", QT_TRANSLATE_NOOP("PartDialog", "More")},
};

// The styles whose notes stand in time frames show the frames' edges and ticks.
bool drawsTimeFrames(int style)
{
    return NotationStyles::traits(style).noteGlyphs == NotesInTimeFrames;
}

// The settings a part's file element keeps, names included.
void copySettings(Part *to, const Part *from)
{
    // Serves both directions: bound part to working copy in setPartDialog, and working copy to
    // bound part in copyBackParts. The names are assigned apart from storeSettings.
    to->storeSettings(from);
    to->partName = from->partName;
    to->partabbre = from->partabbre;
}

// A template because callers pass both vectors and the plain array spacingInputs. A name that
// matches no child widget would dereference null.
template<typename Names>
void enableInputs(const QWidget *dialog, const Names &names, bool enabled)
{
    for (const char *name : names)
        dialog->findChild<QWidget *>(QLatin1String(name))->setEnabled(enabled);
}

} // namespace

// Fills the combo boxes before any storing handler exists. No part is bound yet, so shown()
// returns null until setPartDialog has run.
PartDialog::PartDialog(QWidget *parent) : GeometryDialog(parent, QStringLiteral("Kolvarine_Part")), ui(new Ui_PartDialog)
{
    ui->setupUi(this);
    // Starts collapsed. The dialog is not visible yet, so this sets the widths and skips fitTexts.
    on_pushButtonMore_toggled(false);
    readSettings();
    // Until the first binding the font list names the style folders.
    ui->comboBoxFontName->addItems(
        QDir(QStringLiteral(":/notefonts")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    // Row and item data are both the style number. showValues relies on the row, the handlers on
    // the data.
    for (int style = 0; style < NotationStyleCount; ++style)
        ui->comboBoxNotationStyle->addItem(tr(styleTexts[style]), style);
    // The item data is the negated key, matching the sign in the label: row 0 carries 12. The
    // part's instKey is computed from the row instead, which gives -12 there, so the two must not
    // be mixed up.
    for (int row = 0; row < keyRows; ++row)
        ui->comboBoxInstrumentKey->addItem(tr(keyTexts[row]), -(row + keyOfRow0));
    ui->comboBoxFontName->setCurrentIndex(0);
    // Selects row 12, which is key 0.
    ui->comboBoxInstrumentKey->setCurrentIndex(-keyOfRow0);
    ui->checkBoxLyricsOutput->setChecked(false);
    ui->checkBoxWholeRestOutput->setChecked(false);
    // Connected last, so that nothing set up above reaches a part.
    connectInputs();
}

// Frees the working copies, which the dialog owns. The list behind parts and the default part
// belong to the caller and are left alone. Deleting ui frees only the struct of pointers; the
// widgets are children of the dialog and go with it.
PartDialog::~PartDialog()
{
    qDeleteAll(partsD);
    delete ui;
}

// The working copy of the selected row. QList::value returns null for an index outside the list,
// so row -1 with nothing selected gives null, and callers test for it. The pointer is valid until
// the next setPartDialog, which deletes the copies.
Part *PartDialog::shown() const
{
    return partsD.value(ui->listWidgetPart->currentRow());
}

void PartDialog::connectInputs()
{
    connect(ui->listWidgetPart, &QListWidget::currentRowChanged, this, &PartDialog::setPartUi);
    // Every input writes the part shown; while none is shown it writes nothing.
    const auto store = [this](auto member) {
        // Builds a slot for one member, holding the member pointer by value; the generic argument
        // lets it serve QString, bool, int and double signals. For instance checkBoxTimeTicks
        // toggled on sets shown()->timeTicks to true. Filling the widgets from code fires the same
        // slots, so modified also rises when a part is merely shown.
        return [this, member](const auto &value) {
            if (Part *part = shown()) {
                part->*member = value;
                modified = true;
            }
        };
    };
    connect(ui->lineEditPartName, &QLineEdit::textChanged, this, store(&Part::partName));
    // Keeps the list entry in step with the name being typed; the part itself is written by the
    // connection above.
    connect(ui->lineEditPartName, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (QListWidgetItem *item = ui->listWidgetPart->currentItem())
            item->setText(text);
    });
    connect(ui->lineEditPartAbbreviation, &QLineEdit::textChanged, this, store(&Part::partabbre));
    connect(ui->comboBoxNotationStyle, &QComboBox::currentIndexChanged, this,
            [this] { showNotationStyle(ui->comboBoxNotationStyle->currentData().toInt()); });
    // Fires as well when showNotationStyle empties and refills the list, so the part's font name
    // changes along with it.
    connect(ui->comboBoxFontName, &QComboBox::currentTextChanged, this, store(&Part::noteFontName));
    for (const Input &input : inputs) {
        // For comboBoxInstrumentKey none of the three branches matches, since it is no QSpinBox;
        // its connection follows the loop.
        QObject *widget = findChild<QObject *>(QLatin1String(input.widget));
        if (const auto *flag = std::get_if<bool Part::*>(&input.member))
            connect(qobject_cast<QCheckBox *>(widget), &QCheckBox::toggled, this, store(*flag));
        else if (const auto *number = std::get_if<double Part::*>(&input.member))
            connect(qobject_cast<QDoubleSpinBox *>(widget), &QDoubleSpinBox::valueChanged, this, store(*number));
        else if (auto *spin = qobject_cast<QSpinBox *>(widget))
            connect(spin, &QSpinBox::valueChanged, this, store(std::get<int Part::*>(input.member)));
    }
    // No row (an empty list) stores nothing rather than a key below the range.
    connect(ui->comboBoxInstrumentKey, &QComboBox::currentIndexChanged, this, [this](int row) {
        Part *part = shown();
        if (part && row >= 0) {
            // Turns the row into a key: row 14 stores 14 - 12 = 2, the entry labelled "-2".
            part->instKey = row + keyOfRow0;
            modified = true;
        }
    });
    for (const EnablingRule &rule : enablingRules) {
        // Capturing the rule by reference is sound because enablingRules has static lifetime.
        connect(findChild<QCheckBox *>(QLatin1String(rule.checkBox)), &QCheckBox::toggled, this,
                [this, &rule](bool on) { enableInputs(this, rule.inputs, on); });
    }
    // The More button and the style group's Set to All Parts button are not connected here: their
    // slots are named in Qt's on_object_signal pattern, which setupUi connects by name. A second
    // connection here would run them twice per click.
    connect(ui->pushButtonLyricFont, &QPushButton::clicked, this, &PartDialog::updateLyricsFont);
    connect(ui->pushButtonSetToAllParts, &QPushButton::clicked, this, &PartDialog::setSpacingToAllParts);
    connect(ui->pushButtonSetDefaultValues, &QPushButton::clicked, this, &PartDialog::setDefaultValues);
    connect(ui->pushButtonApply, &QPushButton::clicked, this, &PartDialog::apply);
    connect(ui->pushButtonOK, &QPushButton::clicked, this, &PartDialog::ok);
    // Closing discards nothing in partsD; the copies stay until the next setPartDialog replaces
    // them, and the bound parts are not touched.
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &PartDialog::close);
}

// Binds the dialog to a part list and replaces the working copies. The caller keeps ownership of
// the list and of the defaults, and both must outlive their use here. A null or empty list leaves
// the previous binding in place.
void PartDialog::setPartDialog(QList<Part *> *edited, Part *defaults)
{
    if (!edited || edited->isEmpty())
        return;
    parts = edited;
    defaultPart = defaults;
    // Cleared before the copies are deleted, so that the current row is -1 and shown() cannot
    // return a deleted part during the rebuild.
    ui->listWidgetPart->clear();
    qDeleteAll(partsD);
    partsD.clear();
    for (const Part *part : std::as_const(*parts)) {
        auto *copy = new Part(nullptr);
        copySettings(copy, part);
        // Appended before the list row is added, so a row that can be selected already has its
        // copy. List row i, partsD[i] and parts->at(i) belong together.
        partsD.append(copy);
        ui->listWidgetPart->addItem(part->partName);
    }
    ui->listWidgetPart->setCurrentRow(0);
    // Must come last: selecting row 0 loads the widgets, and their signals have just raised the
    // flag.
    modified = false;
}

// Loads the copy at this row into the widgets. The list's current row has already moved when this
// runs, so shown() is this same part and the handlers write into it. Row -1, as after clearing the
// list, finds no part and leaves the widgets alone.
void PartDialog::setPartUi(int row)
{
    Part *part = partsD.value(row);
    if (!part)
        return;
    ui->lineEditPartName->setText(part->partName);
    ui->lineEditPartAbbreviation->setText(part->partabbre);
    // Showing the style fills in its font and line settings; the part keeps its own.
    Part stored(nullptr);
    // A snapshot is needed because the handlers overwrite the part while it is being read. With a
    // time-frame style and timeTicks off, showing the style can switch the part's timeTicks on;
    // the snapshot still holds off, and showValues puts it back.
    stored.storeSettings(part);
    showValues(stored);
}

// Puts the settings of `from` into the widgets, whose signals carry them into the part shown.
// `from` must not be that part itself, since showNotationStyle overwrites its font name and line
// flags before they are read here. Names and the lyric font are not covered.
void PartDialog::showValues(const Part &from)
{
    // Setting the row a combo box already has emits no signal, so for an unchanged style the font
    // list and line boxes are reset by a direct call.
    if (ui->comboBoxNotationStyle->currentIndex() != from.notationstyle)
        ui->comboBoxNotationStyle->setCurrentIndex(from.notationstyle);
    else
        showNotationStyle(from.notationstyle);
    // Has to follow the style, which refills the font list and leaves its first entry selected.
    selectFont(from.noteFontName);
    // Runs after the style, so the stored line flags replace the ones the style switched on or
    // off.
    for (const Input &input : inputs) {
        QObject *widget = findChild<QObject *>(QLatin1String(input.widget));
        if (const auto *flag = std::get_if<bool Part::*>(&input.member)) {
            qobject_cast<QCheckBox *>(widget)->setChecked(from.**flag);
        } else if (const auto *number = std::get_if<double Part::*>(&input.member)) {
            // A value outside the box's range or precision is adjusted by the box, and if that
            // changes what it shows, the adjusted value is stored in the part.
            qobject_cast<QDoubleSpinBox *>(widget)->setValue(from.**number);
        } else if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
            spin->setValue(from.*std::get<int Part::*>(input.member));
        } else {
            // A key beyond the rows shows at the nearest row and takes that row's key.
            const int row = qBound(0, from.instKey - keyOfRow0, keyRows - 1);
            // Key 15 gives row 27, held to 24, and the part then takes key 12. The part is written
            // directly as well, because a combo box already at that row emits nothing and the part
            // would keep 15.
            ui->comboBoxInstrumentKey->setCurrentIndex(row);
            if (Part *part = shown())
                part->instKey = row + keyOfRow0;
        }
    }
}

// Gives the part shown the selected style and resets what depends on it: the line boxes and the
// font list. The part is reached mostly through the widgets' signals, so anyone wanting to keep
// its previous font or lines must restore them afterwards, as showValues does.
void PartDialog::showNotationStyle(int style)
{
    if (Part *part = shown())
        part->notationstyle = NotationStyle(ui->comboBoxNotationStyle->currentData().toInt());
    const bool frames = drawsTimeFrames(style);
    // These boxes store their state in the part when they change; checkBoxTimeTicks also enables
    // or disables checkBoxTimeTicks16th through its rule.
    ui->checkBoxBoundaryRightTop->setChecked(frames);
    ui->checkBoxBoundaryLeftBottom->setChecked(frames);
    ui->checkBoxTimeTicks->setChecked(frames);
    ui->checkBoxTimeTicks16th->setChecked(false);
    // Emptying the list stores an empty font name in the part, and the refill then selects and
    // stores the style's first font.
    ui->comboBoxFontName->clear();
    ui->comboBoxFontName->addItems(Part::noteFontNames(Part::noteFontFolder(style)));
    modified = true;
}

void PartDialog::selectFont(const QString &name)
{
    // A name missing from the list gives -1, and the first font chosen by the refill then stays,
    // in the box and in the part.
    const int row = ui->comboBoxFontName->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row >= 0)
        ui->comboBoxFontName->setCurrentIndex(row);
}

// Sets which inputs the chosen style can use. It does not run when a part of the same style is
// shown next, and need not, as the family is unchanged.
void PartDialog::on_comboBoxNotationStyle_currentIndexChanged(int)
{
    const StyleFamily family = NotationStyles::traits(ui->comboBoxNotationStyle->currentData().toInt()).family;
    const bool staff = family == FamilyStaff;
    enableInputs(this, spacingInputs, !staff);
    if (staff) {
        // Unchecking goes through the toggled signals, so the part loses its boundary lines too,
        // not just the display.
        ui->checkBoxBoundaryRightTop->setChecked(false);
        ui->checkBoxBoundaryLeftBottom->setChecked(false);
    }
    ui->comboBoxInstrumentKey->setEnabled(!staff && family != FamilyTraverso);
}

// Enables or disables checkBoxStaffNoteOutput and the nine inputs under it. Their values are not
// changed.
void PartDialog::on_checkBoxLyricsOutput_toggled(bool checked)
{
    enableInputs(this, std::vector<const char *> {"checkBoxStaffNoteOutput"} + staffNoteInputs, checked);
}

// Loads the defaults through the widgets into the working copy; the bound part sees them at Apply
// or OK. The part's names and lyric font stay. Without defaults or a selected part nothing
// happens.
void PartDialog::setDefaultValues()
{
    if (defaultPart && shown())
        showValues(*defaultPart);
}

void PartDialog::updateLyricsFont()
{
    // No input in the table holds the lyric font, so it is written straight into the working copy;
    // a cancelled choice leaves it as it was.
    Part *part = shown();
    if (!part)
        return;
    bool chosen = false;
    const QFont font = Prompter::instance()->font(this, QString(), part->lyricsFont, &chosen);
    if (chosen)
        part->lyricsFont = font;
    modified = true;
}

// The style group's settings of the part shown, with the style's line settings, go to every
// part; the inputs keep showing what they showed.
void PartDialog::on_pushButtonSetToAllPartsStyle_clicked()
{
    const Part *from = shown();
    if (!from)
        return;
    const bool lines = drawsTimeFrames(from->notationstyle);
    // `from` is itself one of these copies. Most assignments leave it unchanged, but its four line
    // flags are replaced by the style's.
    for (Part *part : std::as_const(partsD)) {
        part->notationstyle = from->notationstyle;
        part->boundaryLeftBottom = lines;
        part->boundaryRightTop = lines;
        part->timeTicks = lines;
        part->timeTicks16th = lines;
        part->noteFontName = from->noteFontName;
        part->noteFontSize = from->noteFontSize;
        part->partWidthScale = from->partWidthScale;
        part->partShift = from->partShift;
        part->instKey = from->instKey;
    }
    modified = true;
}

// The alignment group's settings of the part shown go to every part.
void PartDialog::setSpacingToAllParts()
{
    const Part *from = shown();
    if (!from)
        return;
    // Staff-notation parts in the list receive the values too; the button is disabled only while
    // such a part is the one shown.
    for (Part *part : std::as_const(partsD)) {
        part->alignInTime = from->alignInTime;
        part->noteInterval = from->noteInterval;
        part->noteWidth1 = from->noteWidth1;
        part->noteWidth2 = from->noteWidth2;
        part->noteWidth4 = from->noteWidth4;
        part->noteWidth8 = from->noteWidth8;
        part->noteWidth16 = from->noteWidth16;
        part->noteWidth32 = from->noteWidth32;
    }
    modified = true;
}

bool PartDialog::checkPartOutput()
{
    // Takes the shorter list in case the bound one has changed length: with 3 copies and 2 parts,
    // the first 2 are checked. Unbound, the bound is 0, so the check warns and fails.
    const int bound = parts ? int(std::min(parts->size(), partsD.size())) : 0;
    for (int i = 0; i < bound; ++i) {
        if (partsD[i]->partOutput)
            return true;
    }
    Prompter::warning(this, tr("At least one part must be output!"));
    return false;
}

// Writes the copies into the existing Part objects, so pointers to them held elsewhere stay valid.
// Pairing is by index, which requires that the bound list has kept its order since setPartDialog.
void PartDialog::copyBackParts()
{
    const int bound = parts ? int(std::min(parts->size(), partsD.size())) : 0;
    for (int i = 0; i < bound; ++i)
        copySettings(parts->at(i), partsD[i]);
}

// Common path of Apply and OK. Returns false, after the warning, when no part would be output, and
// true when there was nothing to write.
bool PartDialog::handBack()
{
    if (!checkPartOutput())
        return false;
    if (modified) {
        // The parts are written before the signal, so its receivers already read the new settings.
        copyBackParts();
        emit sigPartApply();
        modified = false;
    }
    return true;
}

// Leaves the dialog open with result 1; OK ends it with 2.
void PartDialog::apply()
{
    if (handBack())
        setResult(1);
}

// The check comes first: a refused OK leaves the dialog open with the edits.
void PartDialog::ok()
{
    if (handBack()) {
        // done() hides the dialog without sending a close event, so closeEvent would not save the
        // settings on this path.
        writeSettings();
        done(2);
    }
}

// Cancel and the window's close control keep the result, so a modal run that applied ends
// with 1.
void PartDialog::closeEvent(QCloseEvent *event)
{
    // QDialog's own closeEvent is not called, because it would reject the dialog and reset the
    // result to 0.
    writeSettings();
    event->accept();
}

void PartDialog::setMoreButton(bool on)
{
    // Goes through the button, whose toggled signal resizes the dialog; setting the state it
    // already has does nothing.
    ui->pushButtonMore->setChecked(on);
}

// Shows or hides the details group and fixes the width to match, 1100 with details and 540
// without. Texts are refitted only while the dialog is visible.
void PartDialog::on_pushButtonMore_toggled(bool checked)
{
    ui->groupBoxDetails->setVisible(checked);
    ui->groupBoxBasic->setMinimumWidth(500);
    ui->listWidgetPart->setFixedWidth(120);
    setFixedWidth(checked ? 1100 : 540);
    if (isVisible())
        fitTexts();
}

// Replaces item texts in place. Refilling the combo boxes instead would move their current rows,
// and the handlers would store that in the part shown.
void PartDialog::retranslateUi()
{
    setWindowTitle(tr("Kolvarine: Part Settings"));
    setFormTexts("PartDialog", partFormTexts);
    for (int style = 0; style < NotationStyleCount; ++style)
        ui->comboBoxNotationStyle->setItemText(style, tr(styleTexts[style]));
    for (int row = 0; row < keyRows; ++row)
        ui->comboBoxInstrumentKey->setItemText(row, tr(keyTexts[row]));
}
