/*
 * Edits a page's layout settings through a form whose widgets are tied to members of Page by name
 * tables. setPageDialog hands in the page and its defaults, and load copies values into the
 * widgets. From then on each widget the user changes is noted in a set, and apply writes only the
 * noted ones back before it signals the receiver. The loading flag keeps the program's own changes
 * out of that set. The remaining handlers enable or disable widgets to suit the current choices.
 */
#include "shell/pagedialog.h"

#include "model/page.h"
#include "ui_pagedialog.h"

#include <cmath>
#include <iterator>

namespace {


// Ties a widget, by its object name in the form, to the Page member it edits. load and apply look
// the widget up with findChild and use the result without a null test, so a name here must match
// the form exactly and the widget must be of the type the loop asks for.
template<typename T>
struct Binding
{
    const char *widget;
    // A pointer to member: combined with a page, as in page->*member, it reads or writes that
    // field, which lets one loop serve all rows of a table.
    T Page::*member;
};

// A pair of exclusive radio buttons: the first shows the value true, the second false.
struct RadioPair
{
    // Stands for the whole pair in the set of changed widgets; the other button is never noted
    // there.
    const char *trueButton;
    const char *falseButton;
    bool Page::*member;
};

// A row added here is loaded and applied with no further code. The two boxes of the custom paper
// size are missing because they share one member, paperCustom, and are handled by hand.
const Binding<double> doubleBoxes[] = {
    {"doubleSpinBoxGridOutlineWidth", &Page::gridOutlineWidth},
    {"doubleSpinBoxLineWidthPad", &Page::lineWidthPad},
    {"doubleSpinBoxLineWidthScale", &Page::lineWidthScale},
    {"doubleSpinBoxMeasureScale", &Page::measureScale},
    {"doubleSpinBoxHeaderAreaWidth", &Page::headerAreaWidth},
    {"doubleSpinBoxHeaderBottomPad", &Page::headerBottomPad},
    {"doubleSpinBoxHeaderAreaLineWidth", &Page::headerAreaRectangleLineWidth},
    {"doubleSpinBoxHeaderAreaSize", &Page::headerAreaSize},
    {"doubleSpinBoxMarginTop", &Page::marginTop},
    {"doubleSpinBoxMarginLeft", &Page::marginLeft},
    {"doubleSpinBoxMarginRight", &Page::marginRight},
    {"doubleSpinBoxMarginBottom", &Page::marginBottom},
};

// Set Default Values loads these without consulting keptByDefaults, so a name from this table
// would have no effect in that set.
const Binding<int> integerBoxes[] = {
    {"spinBoxMeasurePerLine", &Page::measuresPerLine},
    {"spinBoxStartPageNumber", &Page::startPageNumber},
};

// The names follow the form's own spelling, FirtPart included; correcting one here alone would
// make its lookup fail.
const Binding<bool> checkBoxes[] = {
    {"checkBoxDisplayPartFullName", &Page::displayPartFullName},
    {"checkBoxOnly1stStage", &Page::displayPartAbbrName1st},
    {"checkBoxDisplayPartAbbrName", &Page::displayPartAbbrName},
    {"checkBoxDisplayMeasureNumber", &Page::displayMeasureNumber},
    {"checkBoxDisplayTimeSignature", &Page::measureDisplayTimeSignature},
    {"checkBoxDisplayTimeSignatureFirtPart", &Page::measureDisplayTimeSignatureFirstPart},
    {"checkBoxDisplayMeasureBarLine", &Page::measureDisplayBarline},
    {"checkBoxBarLineSNMode", &Page::barlineStaffNotationMode},
    {"checkBoxGridOutline", &Page::gridOutline},
    {"checkBoxPageFit", &Page::pageFit},
    {"checkBoxStageBracket", &Page::stageBracket},
    {"checkBoxMeasureEqualLength", &Page::measureEqualLength},
    {"checkBoxMeasureTimeProportional", &Page::measureTimeProportional},
    {"checkBoxLastLineFit", &Page::lastLineFit},
    {"checkBoxFirstPageTop", &Page::titleFirstPageTop},
    {"checkBoxDrawHeaderAreaRect", &Page::drawHeaderAreaRectangle},
    {"checkBoxFirstStageTop", &Page::titleFirstStageTop},
    {"checkBoxInsertCoverPage", &Page::insertCoverPage},
    {"checkBoxDisplayPageNumber", &Page::displayPageNumber},
};

// The order of the two names carries the meaning: with pageRollQ true, radioButtonPageOutSingle is
// checked, and with false radioButtonPageOutMulti.
const RadioPair radioPairs[] = {
    {"radioButtonScoreHorizontal", "radioButtonScoreVertical", &Page::scoreHorizontalQ},
    {"radioButtonLyricsRotate", "radioButtonLyricsVerticalWriting", &Page::rotateLyrics},
    {"radioButtonGrid", "radioButtonBand", &Page::drawStageLine},
    {"radioButtonAutoNewLine", "radioButtonMesPerLineFixed", &Page::autoNewLine},
    {"radioButtonPageHorizontal", "radioButtonPageVertical", &Page::pageLandscapeQ},
    {"radioButtonPageOutSingle", "radioButtonPageOutMulti", &Page::pageRollQ},
};

// What Set Default Values leaves as the widgets show it.
const QSet<QString> keptByDefaults = {
    QStringLiteral("comboBoxPaperSize"), QStringLiteral("lineEditPageText"), QStringLiteral("checkBoxGridOutline"),
    QStringLiteral("doubleSpinBoxGridOutlineWidth"), QStringLiteral("checkBoxBarLineSNMode")};

// The rows whose pages are printed two to a sheet, always portrait.
bool twoPageSheet(int row)
{
    // Rows count from 0: the six standard sizes take 0 to 5, Custom is 6, and the three paired
    // kinds are 7 to 9.
    return row >= 7 && row <= 9;
}

// QT_TRANSLATE_NOOP only marks a text for the translation tools and leaves it in English; the
// lookup happens when retranslateUi runs. A visible text added to the form needs a row here to
// follow a change of language.
const FormText pageFormTexts[] = {
    {"groupBoxMeasureDirection", QT_TRANSLATE_NOOP("PageDialog", "Measure Direction")},
    {"radioButtonScoreHorizontal", QT_TRANSLATE_NOOP("PageDialog", "Horizontal")},
    {"radioButtonScoreVertical", QT_TRANSLATE_NOOP("PageDialog", "Vertical")},
    {"groupBoxLyricsVertical", QT_TRANSLATE_NOOP("PageDialog", "Lyrics for Vertical")},
    {"radioButtonLyricsRotate", QT_TRANSLATE_NOOP("PageDialog", "Rotate 90º (English,..)")},
    {"radioButtonLyricsVerticalWriting", QT_TRANSLATE_NOOP("PageDialog", "Vertical Writing (Japanese,..)")},
    {"groupBoxPartNames", QT_TRANSLATE_NOOP("PageDialog", "Part Names")},
    {"checkBoxDisplayPartFullName", QT_TRANSLATE_NOOP("PageDialog", "Display Part Name")},
    {"checkBoxOnly1stStage", QT_TRANSLATE_NOOP("PageDialog", "Diplay only 1st Stage")},
    {"checkBoxDisplayPartAbbrName", QT_TRANSLATE_NOOP("PageDialog", "Display Part Abbreviation Name")},
    {"groupBoxDisplayMeasure", QT_TRANSLATE_NOOP("PageDialog", "Display Measure Number/Bar Line/Time Signature")},
    {"checkBoxDisplayMeasureNumber", QT_TRANSLATE_NOOP("PageDialog", "Measure Number")},
    {"checkBoxDisplayTimeSignature", QT_TRANSLATE_NOOP("PageDialog", "Time Signature")},
    {"checkBoxDisplayTimeSignatureFirtPart", QT_TRANSLATE_NOOP("PageDialog", "First Part Only")},
    {"checkBoxDisplayMeasureBarLine", QT_TRANSLATE_NOOP("PageDialog", "Bar Line")},
    {"checkBoxBarLineSNMode", QT_TRANSLATE_NOOP("PageDialog", "Staff Notation Mode")},
    {"groupBoxMeasureStyle", QT_TRANSLATE_NOOP("PageDialog", "Measure Style and Width")},
    {"radioButtonGrid", QT_TRANSLATE_NOOP("PageDialog", "Grid")},
    {"checkBoxGridOutline", QT_TRANSLATE_NOOP("PageDialog", "Outline")},
    {"labelGridOutlineWidth", QT_TRANSLATE_NOOP("PageDialog", "Outline Width(%)")},
    {"radioButtonBand", QT_TRANSLATE_NOOP("PageDialog", "Banded")},
    {"labelLineWidthPad", QT_TRANSLATE_NOOP("PageDialog", "Space between Stages (mm)")},
    {"labelLineWidthScale", QT_TRANSLATE_NOOP("PageDialog", "Part Width (rate)")},
    {"checkBoxPageFit", QT_TRANSLATE_NOOP("PageDialog", "Expand Last Page")},
    {"groupBoxStageBracket", QT_TRANSLATE_NOOP("PageDialog", "Stage Bracket")},
    {"checkBoxStageBracket", QT_TRANSLATE_NOOP("PageDialog", "Display Stage Bracket (if multi parts)")},
    {"groupBoxMeasuresPerStage", QT_TRANSLATE_NOOP("PageDialog", "Number of Measures per Stage")},
    {"radioButtonMesPerLineFixed", QT_TRANSLATE_NOOP("PageDialog", "Fixed Number per Stage")},
    {"checkBoxMeasureEqualLength", QT_TRANSLATE_NOOP("PageDialog", "Equal Lengths")},
    {"radioButtonAutoNewLine", QT_TRANSLATE_NOOP("PageDialog", "Automatic")},
    {"checkBoxMeasureTimeProportional", QT_TRANSLATE_NOOP("PageDialog", "Time Proportional")},
    {"labelMeasureScale", QT_TRANSLATE_NOOP("PageDialog", "Measure Scale")},
    {"checkBoxLastLineFit", QT_TRANSLATE_NOOP("PageDialog", "Expand Last Stage")},
    {"groupBoxSheet", QT_TRANSLATE_NOOP("PageDialog", "Sheet")},
    {"labelPaperSize", QT_TRANSLATE_NOOP("PageDialog", "Size")},
    {"labelCustomSize", QT_TRANSLATE_NOOP("PageDialog", "Custom Size")},
    {"labelPageDirection", QT_TRANSLATE_NOOP("PageDialog", "Direction")},
    {"radioButtonPageVertical", QT_TRANSLATE_NOOP("PageDialog", "Portrait")},
    {"radioButtonPageHorizontal", QT_TRANSLATE_NOOP("PageDialog", "Landscape")},
    {"groupBoxHeaderArea", QT_TRANSLATE_NOOP("PageDialog", "Header Area")},
    {"checkBoxFirstPageTop", QT_TRANSLATE_NOOP("PageDialog", "First Page Top")},
    {"labelHeaderAreaWidth", QT_TRANSLATE_NOOP("PageDialog", "Header Area Width (mm)")},
    {"labelHeaderBottomPad", QT_TRANSLATE_NOOP("PageDialog", "Bottom Pad (mm)")},
    {"checkBoxDrawHeaderAreaRect", QT_TRANSLATE_NOOP("PageDialog", "Draw Header Area Outline")},
    {"labelHeaderAreaLineWidth", QT_TRANSLATE_NOOP("PageDialog", "Line Width of Outline (mm)")},
    {"checkBoxFirstStageTop", QT_TRANSLATE_NOOP("PageDialog", "First Stage Top")},
    {"labelHeaderAreaSize", QT_TRANSLATE_NOOP("PageDialog", "Header Area Size (mm)")},
    {"checkBoxInsertCoverPage", QT_TRANSLATE_NOOP("PageDialog", "Insert Cover Page")},
    {"groupBoxPageMargins", QT_TRANSLATE_NOOP("PageDialog", "Page Margins (mm)")},
    {"labelMarginTop", QT_TRANSLATE_NOOP("PageDialog", "Top")},
    {"labelMarginLeft", QT_TRANSLATE_NOOP("PageDialog", "Left")},
    {"labelMarginRight", QT_TRANSLATE_NOOP("PageDialog", "Right")},
    {"labelMarginBottom", QT_TRANSLATE_NOOP("PageDialog", "Bottom")},
    {"groupBoxPageNumber", QT_TRANSLATE_NOOP("PageDialog", "Page Number")},
    {"labelPageText", QT_TRANSLATE_NOOP("PageDialog", "Page Text")},
    {"checkBoxDisplayPageNumber", QT_TRANSLATE_NOOP("PageDialog", "Display Page Numbers")},
    {"labelStartPageNumber", QT_TRANSLATE_NOOP("PageDialog", "Start Number")},
    {"groupBoxMultipage", QT_TRANSLATE_NOOP("PageDialog", "Multipage Output Format")},
    {"radioButtonPageOutMulti", QT_TRANSLATE_NOOP("PageDialog", "Separate")},
    {"radioButtonPageOutSingle", QT_TRANSLATE_NOOP("PageDialog", "Combined")},
    {"pushButtonSetDefaultValues", QT_TRANSLATE_NOOP("PageDialog", "Set Default Values")},
    {"pushButtonApply", QT_TRANSLATE_NOOP("PageDialog", "Apply")},
    {"pushButtonCancel", QT_TRANSLATE_NOOP("PageDialog", "Cancel")},
};

// Paper kinds from row 6 on are translated; the standard sizes before them are not.
const char *const translatedPaperKinds[] = {
    QT_TRANSLATE_NOOP("PageDialog", "Custom"),
    QT_TRANSLATE_NOOP("PageDialog", "A3 Landscape (A4 Portrait x 2)"),
    QT_TRANSLATE_NOOP("PageDialog", "B4 Landscape (B5 Portrait x 2)"),
    QT_TRANSLATE_NOOP("PageDialog", "JIS B4 Landscape (JIS B5 Portrait x 2)"),
};
// Equals the number of standard sizes the constructor adds first. Another size among them would
// move this value and the range in twoPageSheet, and also the meaning of the row numbers kept in
// Page::paperSize.
constexpr int firstTranslatedPaperKind = 6;

} // namespace

// The paper kinds are filled in before anything is connected, because the first item added to an
// empty combo box already changes its current index. The on_..._toggled handlers have no connect
// call here: their names follow the pattern by which Qt connects slots to a form's widgets, so
// renaming a handler or its widget breaks the link without a compile error.
PageDialog::PageDialog(QWidget *parent) : GeometryDialog(parent, QStringLiteral("Kolvarine_Page")), ui(new Ui_PageDialog)
{
    ui->setupUi(this);
    scrollPages(ui->tabWidget);
    // count() is read before the item goes in, so the item's data equals its row: 0 for A3, 5 for
    // JIS B5.
    for (const char *kind : {"A3", "A4", "B4", "B5", "JIS B4", "JIS B5"})
        ui->comboBoxPaperSize->addItem(QLatin1String(kind), ui->comboBoxPaperSize->count());
    for (const char *kind : translatedPaperKinds)
        ui->comboBoxPaperSize->addItem(QLatin1String(kind), ui->comboBoxPaperSize->count());
    readSettings();
    connect(ui->pushButtonSetDefaultValues, &QPushButton::clicked, this, &PageDialog::setDefaultValues);
    connect(ui->pushButtonApply, &QPushButton::clicked, this, &PageDialog::apply);
    connect(ui->pushButtonOK, &QPushButton::clicked, this, &PageDialog::ok);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &PageDialog::close);
    connect(ui->checkBoxDisplayPartAbbrName, &QCheckBox::stateChanged, this,
            &PageDialog::setDisplayOnly1stStageState);
    connect(ui->radioButtonGrid, &QRadioButton::toggled, this, &PageDialog::drawStageLineChanged);
    connect(ui->comboBoxPaperSize, &QComboBox::currentIndexChanged, this, &PageDialog::setLandScape);
    trackChanges();
}

// Frees only the structure of pointers; the widgets are children of the dialog and are deleted
// with it.
PageDialog::~PageDialog()
{
    delete ui;
}

// Gathers the boxes by type and not from the tables, so the custom size boxes are covered too.
// Radio buttons, the page text and the paper size are connected one by one.
void PageDialog::trackChanges()
{
    for (auto *box : findChildren<QDoubleSpinBox *>())
        connect(box, &QDoubleSpinBox::valueChanged, this, [this, box] { markChanged(box); });
    for (auto *box : findChildren<QSpinBox *>())
        connect(box, &QSpinBox::valueChanged, this, [this, box] { markChanged(box); });
    for (auto *box : findChildren<QCheckBox *>())
        connect(box, &QCheckBox::toggled, this, [this, box] { markChanged(box); });
    // One button per pair is enough: the two exclude each other, so choosing the second also
    // toggles the first.
    for (const RadioPair &pair : radioPairs) {
        auto *first = findChild<QRadioButton *>(QLatin1String(pair.trueButton));
        connect(first, &QRadioButton::toggled, this, [this, first] { markChanged(first); });
    }
    connect(ui->lineEditPageText, &QLineEdit::textChanged, this, [this] { markChanged(ui->lineEditPageText); });
    connect(ui->comboBoxPaperSize, &QComboBox::currentIndexChanged, this,
            [this] { markChanged(ui->comboBoxPaperSize); });
}

// Ignores the signals that load causes. A widget that was changed and then set back to its old
// value stays noted, which only means that the same value is written again.
void PageDialog::markChanged(const QObject *widget)
{
    if (!loading)
        changed.insert(widget);
}

// Keeps the pointers and copies nothing, so both pages have to outlive their use here. The noted
// changes are cleared, or edits meant for the former page would be written into the new one.
void PageDialog::setPageDialog(Page *edited, Page *defaults)
{
    page = edited;
    defaultPage = defaults;
    changed.clear();
    load(page, false);
    // Called directly because the check box signals only when its mark really changes, and loading
    // an equal value leaves it silent.
    setDisplayOnly1stStageState();
}

// Fills the widgets in one of two ways. For a page being opened, all are loaded and none is noted
// as changed. For the defaults, those named in keptByDefaults are passed over and the rest are
// noted, so that the next apply writes them although the user touched none of them.
void PageDialog::load(const Page *from, bool asDefaults)
{
    loading = true;
    // Decides whether a widget takes part; the exceptions count only for a load of the defaults.
    const auto loads = [asDefaults](const QObject *widget) {
        return !asDefaults || !keptByDefaults.contains(widget->objectName());
    };
    // Inserts into the set directly, since markChanged does nothing while loading is true.
    const auto loaded = [this, asDefaults](const QObject *widget) {
        if (asDefaults)
            changed.insert(widget);
    };
    // Needs no note of a change: the paper size is among the kept widgets, so this branch runs
    // only when a page is opened.
    if (loads(ui->comboBoxPaperSize))
        ui->comboBoxPaperSize->setCurrentIndex(from->paperSize);
    ui->doubleSpinBoxSheetCustomX->setValue(from->paperCustom.width());
    ui->doubleSpinBoxSheetCustomY->setValue(from->paperCustom.height());
    loaded(ui->doubleSpinBoxSheetCustomX);
    loaded(ui->doubleSpinBoxSheetCustomY);
    if (loads(ui->lineEditPageText)) {
        ui->lineEditPageText->setText(from->pageText);
        loaded(ui->lineEditPageText);
    }
    for (const auto &binding : doubleBoxes) {
        auto *box = findChild<QDoubleSpinBox *>(QLatin1String(binding.widget));
        if (loads(box)) {
            box->setValue(from->*binding.member);
            loaded(box);
        }
    }
    for (const auto &binding : integerBoxes) {
        auto *box = findChild<QSpinBox *>(QLatin1String(binding.widget));
        box->setValue(from->*binding.member);
        loaded(box);
    }
    for (const auto &binding : checkBoxes) {
        auto *box = findChild<QCheckBox *>(QLatin1String(binding.widget));
        if (loads(box)) {
            box->setChecked(from->*binding.member);
            loaded(box);
        }
    }
    // Checking one button unchecks its partner. The note always goes to the first button,
    // whichever was checked, because apply looks for that one.
    for (const RadioPair &pair : radioPairs) {
        auto *first = findChild<QRadioButton *>(QLatin1String(pair.trueButton));
        (from->*pair.member ? first : findChild<QRadioButton *>(QLatin1String(pair.falseButton)))->setChecked(true);
        loaded(first);
    }
    loading = false;
    // Set explicitly, because the radio buttons emit nothing if the loaded choice is the one
    // already shown.
    applyMeasuresPerStageRule(ui->radioButtonMesPerLineFixed->isChecked());
}

// Writes only the widgets noted as changed. A spin box rounds to its decimals and keeps to its
// range, so writing an untouched one could alter the page: with two decimals, 0.125 could not come
// back unchanged. The notes are not cleared here, so a second Apply writes the same widgets again.
void PageDialog::apply()
{
    if (!page)
        return;
    const auto write = [this](const QObject *widget) { return changed.contains(widget); };
    if (write(ui->comboBoxPaperSize))
        page->paperSize = ui->comboBoxPaperSize->currentIndex();
    // The custom size is kept in whole millimetres.
    if (write(ui->doubleSpinBoxSheetCustomX))
        page->paperCustom.setWidth(std::trunc(ui->doubleSpinBoxSheetCustomX->value()));
    // Truncation drops the fraction and does not round: 297.8 is stored as 297.
    if (write(ui->doubleSpinBoxSheetCustomY))
        page->paperCustom.setHeight(std::trunc(ui->doubleSpinBoxSheetCustomY->value()));
    if (write(ui->lineEditPageText))
        page->pageText = ui->lineEditPageText->text();
    for (const auto &binding : doubleBoxes) {
        if (auto *box = findChild<QDoubleSpinBox *>(QLatin1String(binding.widget)); write(box))
            page->*binding.member = box->value();
    }
    for (const auto &binding : integerBoxes) {
        if (auto *box = findChild<QSpinBox *>(QLatin1String(binding.widget)); write(box))
            page->*binding.member = box->value();
    }
    for (const auto &binding : checkBoxes) {
        if (auto *box = findChild<QCheckBox *>(QLatin1String(binding.widget)); write(box))
            page->*binding.member = box->isChecked();
    }
    // The first button's state is the member's value, also when the user clicked the second one,
    // which leaves the first unchecked and stores false.
    for (const RadioPair &pair : radioPairs) {
        if (auto *first = findChild<QRadioButton *>(QLatin1String(pair.trueButton)); write(first))
            page->*pair.member = first->isChecked();
    }
    // These two calls come after all members are written, and the signal comes last, so a receiver
    // finds the page complete.
    page->setPageSize();
    page->setScoreRect();
    emit sigPageApply();
}

// Without a page, apply returns early and sends no signal, but the dialog still closes.
void PageDialog::ok()
{
    apply();
    close();
}

// Changes the widgets only. The page keeps its values until Apply or OK, so Cancel still drops the
// defaults.
void PageDialog::setDefaultValues()
{
    if (defaultPage)
        load(defaultPage, true);
}

// A paired kind forces portrait and locks both direction buttons. If landscape was chosen,
// checking portrait toggles radioButtonPageHorizontal, the button its pair is tracked by, so apply
// stores the new direction along with the paper size. Going back to another kind unlocks the
// buttons but leaves portrait checked.
void PageDialog::setLandScape()
{
    const bool pair = twoPageSheet(ui->comboBoxPaperSize->currentIndex());
    ui->radioButtonPageVertical->setEnabled(!pair);
    ui->radioButtonPageHorizontal->setEnabled(!pair);
    if (pair)
        ui->radioButtonPageVertical->setChecked(true);
}

// The outline settings are open for the grid style and the space between stages for the banded
// style, never both.
void PageDialog::drawStageLineChanged(bool grid)
{
    ui->checkBoxGridOutline->setEnabled(grid);
    ui->doubleSpinBoxGridOutlineWidth->setEnabled(grid);
    ui->doubleSpinBoxLineWidthPad->setEnabled(!grid);
}

// Reads the box itself and not a signal argument, so setPageDialog can call it as well.
void PageDialog::setDisplayOnly1stStageState()
{
    ui->checkBoxOnly1stStage->setEnabled(ui->checkBoxDisplayPartAbbrName->isChecked());
}

// A fixed number per stage opens the count and the equal lengths; automatic breaking opens the
// time proportion and the scale. Disabled widgets keep their values, and apply still writes those
// that were noted as changed.
void PageDialog::applyMeasuresPerStageRule(bool fixed)
{
    ui->spinBoxMeasurePerLine->setEnabled(fixed);
    ui->checkBoxMeasureEqualLength->setEnabled(fixed);
    ui->checkBoxMeasureTimeProportional->setEnabled(!fixed);
    ui->doubleSpinBoxMeasureScale->setEnabled(!fixed);
}

void PageDialog::on_radioButtonMesPerLineFixed_toggled(bool checked)
{
    applyMeasuresPerStageRule(checked);
}

// Both buttons of the pair report a switch, and the negation makes them agree: choosing the fixed
// number gives true from that button and false from this one, which becomes true again.
void PageDialog::on_radioButtonAutoNewLine_toggled(bool checked)
{
    applyMeasuresPerStageRule(!checked);
}

// The first-part option narrows the time signature display, so it is open only while that display
// is on.
void PageDialog::on_checkBoxDisplayTimeSignature_toggled(bool checked)
{
    ui->checkBoxDisplayTimeSignatureFirtPart->setEnabled(checked);
}

void PageDialog::on_checkBoxDisplayMeasureBarLine_toggled(bool checked)
{
    ui->checkBoxBarLineSNMode->setEnabled(checked);
}

// The labels are switched together with their boxes, so the whole group looks inactive when the
// header area is off.
void PageDialog::on_checkBoxFirstPageTop_toggled(bool checked)
{
    const QList<QWidget *> headerArea = {ui->labelHeaderAreaWidth,     ui->doubleSpinBoxHeaderAreaWidth,
                                         ui->labelHeaderBottomPad,     ui->doubleSpinBoxHeaderBottomPad,
                                         ui->checkBoxDrawHeaderAreaRect, ui->labelHeaderAreaLineWidth,
                                         ui->doubleSpinBoxHeaderAreaLineWidth};
    for (QWidget *widget : headerArea)
        widget->setEnabled(checked);
}

void PageDialog::on_checkBoxFirstStageTop_toggled(bool checked)
{
    ui->labelHeaderAreaSize->setEnabled(checked);
    ui->doubleSpinBoxHeaderAreaSize->setEnabled(checked);
}

// Tabs are addressed by position, so reordering them in the form means changing the indexes here.
// The context name passed with the table has to match the one in its QT_TRANSLATE_NOOP rows, or
// the lookup finds no translation.
void PageDialog::retranslateUi()
{
    setWindowTitle(tr("Kolvarine: Measure/Page Settings"));
    ui->tabWidget->setTabText(0, tr("Measure"));
    ui->tabWidget->setTabText(1, tr("Page"));
    setFormTexts("PageDialog", pageFormTexts);
    // Renames the rows in place, which leaves the chosen row and its signals alone: i = 0 is row
    // 6, Custom, and i = 3 is row 9.
    for (int i = 0; i < int(std::size(translatedPaperKinds)); ++i)
        ui->comboBoxPaperSize->setItemText(firstTranslatedPaperKind + i, tr(translatedPaperKinds[i]));
}
