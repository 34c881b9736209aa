/*
 * Turns clicks in the layout controller into layout operations on the bound score. Most slots hand
 * step() a Score member function and a flag; it runs the function and then emits sigUpdateDialogs.
 * Uniformity takes its own path: buttons and slider give the score a position from 0 to 100, and
 * uniformityPosition finds the position that belongs to the style's ratio. setScore binds the
 * score and fills the controls from its page and style; while none is bound, the layout slots do
 * nothing.
 */
#include "shell/dialogcontroller.h"

#include "model/page.h"
#include "model/style.h"
#include "score.h"
#include "shell/formtext.h"
#include "ui_dialogcontroller.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// A slider position is a percentage of the way from the style's smallest tick ratio to its
// largest.
constexpr int sliderMinimum = 0;
constexpr int sliderMaximum = 100;
// How far a Uniform button moves the slider.
constexpr int uniformStep = 5;

// The slider position of the style's time-tick ratio, at the nearer end when the ratio lies
// outside the slider's ends. The small addition keeps a ratio set from a position at that
// position: 0.02 + 0.23 * v / 100 read back may fall a hair short of v and truncate to v - 1.
int uniformityPosition(const Style &style)
{
    // With ends of 0.02 and 0.25, a ratio of 0.135 gives 100 * 0.115 / 0.23 = 50.
    const double position = 100.0 * (style.timeTickRatio - style.timeTickRatioMin)
        / (style.timeTickRatioMax - style.timeTickRatioMin);
    // Written as a negation so that a NaN, for which every comparison is false, also ends at the
    // minimum. It would arise as 0 / 0 if both ends and the ratio were equal.
    if (!(position > sliderMinimum))
        return sliderMinimum;
    // The upper end is tested before the cast, so a position too large for an int is never
    // converted.
    return position >= sliderMaximum ? sliderMaximum : int(position + 1e-9);
}

// The measures-per-stage buttons keep their form texts "- 1" and "+ 1" in every language.
const FormText controllerFormTexts[] = {
    {"groupBoxDirection", QT_TRANSLATE_NOOP("DialogController", "Measure Direction")},
    {"radioButtonScoreHorizontal", QT_TRANSLATE_NOOP("DialogController", "Horizontal")},
    {"radioButtonScoreVertical", QT_TRANSLATE_NOOP("DialogController", "Vertical")},
    {"groupBoxMeasureStyle", QT_TRANSLATE_NOOP("DialogController", "Measure Style")},
    {"radioButtonGrid", QT_TRANSLATE_NOOP("DialogController", "Grid")},
    {"radioButtonBanded", QT_TRANSLATE_NOOP("DialogController", "Banded")},
    {"groupBoxMeasureLayout", QT_TRANSLATE_NOOP("DialogController", "Measures Layout")},
    {"radioButtonFixedNumber", QT_TRANSLATE_NOOP("DialogController", "Fixed Number / Stage")},
    {"checkBoxEqualLength", QT_TRANSLATE_NOOP("DialogController", "Equal Length")},
    {"radioButtonAutomatic", QT_TRANSLATE_NOOP("DialogController", "Automatic")},
    {"checkBoxTimeProportional", QT_TRANSLATE_NOOP("DialogController", "Time Proportional")},
    {"groupBoxPartWidth", QT_TRANSLATE_NOOP("DialogController", "Part Width")},
    {"pushButtonPartWidthPlus", QT_TRANSLATE_NOOP("DialogController", "Wider")},
    {"pushButtonPartWidthMinus", QT_TRANSLATE_NOOP("DialogController", "Narrower")},
    {"groupBoxSpaceBtStages", QT_TRANSLATE_NOOP("DialogController", "Space Between Stages")},
    {"pushButtonSpaceBtStagesWider", QT_TRANSLATE_NOOP("DialogController", "Wider")},
    {"pushButtonSpaceBtStagesNarrower", QT_TRANSLATE_NOOP("DialogController", "Narrower")},
    {"groupBoxMeasuresPerStage", QT_TRANSLATE_NOOP("DialogController", "Measures Per Stage")},
    {"groupBoxGapVoice", QT_TRANSLATE_NOOP("DialogController", "Gap between Voices")},
    {"pushButtonGapVoiceWider", QT_TRANSLATE_NOOP("DialogController", "Wider")},
    {"pushButtonGapVoiceNarrower", QT_TRANSLATE_NOOP("DialogController", "Narrower")},
    {"groupBoxGapChordNote", QT_TRANSLATE_NOOP("DialogController", "Gap between Chord Notes")},
    {"pushButtonGapChordNoteWider", QT_TRANSLATE_NOOP("DialogController", "Wider")},
    {"pushButtonGapChordNoteNarrower", QT_TRANSLATE_NOOP("DialogController", "Narrower")},
    {"groupBoxMaxChordWidth", QT_TRANSLATE_NOOP("DialogController", "Max Chord Width")},
    {"pushButtonMaxChordWidthWider", QT_TRANSLATE_NOOP("DialogController", "Wider")},
    {"pushButtonMaxChordWidthNarrower", QT_TRANSLATE_NOOP("DialogController", "Narrower")},
    {"groupBoxMeasureLength", QT_TRANSLATE_NOOP("DialogController", "Measure Length")},
    {"pushButtonMeasureLengthLonger", QT_TRANSLATE_NOOP("DialogController", "Longer")},
    {"pushButtonMeasureLengthShorter", QT_TRANSLATE_NOOP("DialogController", "Shorter")},
    {"groupBoxUniformity", QT_TRANSLATE_NOOP("DialogController", "Uniformity in Note Size vs Time Length")},
    {"pushButtonUniformSize", QT_TRANSLATE_NOOP("DialogController", "More Uniform in Size")},
    {"pushButtonUniformTime", QT_TRANSLATE_NOOP("DialogController", "More Uniform in Time")},
    {"groupBoxNoteFontSize", QT_TRANSLATE_NOOP("DialogController", "Note Font Size")},
    {"pushButtonNoteFontSizePlus", QT_TRANSLATE_NOOP("DialogController", "Larger")},
    {"pushButtonNoteFontSizeMinus", QT_TRANSLATE_NOOP("DialogController", "Smaller")},
    {"groupBoxNotePosOffset", QT_TRANSLATE_NOOP("DialogController", "Note Position Offset")},
    {"pushButtonNotePosOffsetPlus", QT_TRANSLATE_NOOP("DialogController", "Larger")},
    {"pushButtonNotePosOffsetMinus", QT_TRANSLATE_NOOP("DialogController", "Smaller")},
    {"groupBoxFitting", QT_TRANSLATE_NOOP("DialogController", "Fitting")},
    {"checkBoxLastPage", QT_TRANSLATE_NOOP("DialogController", "Last Page")},
    {"checkBoxLastStage", QT_TRANSLATE_NOOP("DialogController", "Last Stage")},
    {"groupBoxHeaderWidth", QT_TRANSLATE_NOOP("DialogController", "Header Area Width")},
    {"pushButtonHeaderWidthWider", QT_TRANSLATE_NOOP("DialogController", "Wider")},
    {"pushButtonHeaderWidthNarrower", QT_TRANSLATE_NOOP("DialogController", "Narrower")},
    {"pushButtonClose", QT_TRANSLATE_NOOP("DialogController", "Close")},
};

} // namespace

DialogController::DialogController(QWidget *parent) : QDialog(parent), ui(new Ui_DialogController)
{
    // setupUi also connects the slots below by their names, on_<object>_<signal>. Renaming a
    // widget in the form or a slot here without the other cuts the connection.
    ui->setupUi(this);
}

DialogController::~DialogController()
{
    // Only the form object needs deleting; its widgets are children of the dialog and go with it.
    delete ui;
}

void DialogController::retranslateUi()
{
    setWindowTitle(tr("Kolvarine: Layout Controller"));
    for (const FormText &text : controllerFormTexts) {
        // A name without a widget gives null, and qobject_cast passes null on, so such a row is
        // skipped. Group boxes have a title, while push buttons, radio buttons and check boxes
        // share the text of QAbstractButton.
        QObject *object = findChild<QObject *>(QLatin1String(text.object));
        // The context must be the same as in the table's QT_TRANSLATE_NOOP entries; otherwise no
        // translation is found and the English text is shown.
        const QString translated = QCoreApplication::translate("DialogController", text.text);
        if (auto *group = qobject_cast<QGroupBox *>(object))
            group->setTitle(translated);
        else if (auto *button = qobject_cast<QAbstractButton *>(object))
            button->setText(translated);
    }
}

void DialogController::setScore(Score *target)
{
    // Null is allowed and unbinds the dialog; the controls then keep showing what they showed
    // last.
    score = target;
    if (!score)
        return;
    // Filling the controls does not run the slots: setChecked emits no clicked signal, and
    // setValue no sliderReleased. The score is therefore not changed by being shown.
    const Page &page = *score->page;
    (page.scoreHorizontalQ ? ui->radioButtonScoreHorizontal : ui->radioButtonScoreVertical)->setChecked(true);
    (page.drawStageLine ? ui->radioButtonGrid : ui->radioButtonBanded)->setChecked(true);
    (page.autoNewLine ? ui->radioButtonAutomatic : ui->radioButtonFixedNumber)->setChecked(true);
    ui->checkBoxLastStage->setChecked(page.lastLineFit);
    ui->checkBoxLastPage->setChecked(page.pageFit);
    ui->checkBoxEqualLength->setChecked(page.measureEqualLength);
    ui->checkBoxTimeProportional->setChecked(page.measureTimeProportional);
    // The range comes before the position, because a slider clamps a new value to the range it has
    // at that moment.
    setUniformitySliderMinMax(sliderMinimum, sliderMaximum);
    setUniformitySlider(uniformityPosition(*score->style));
    enableByMeasuresMode();
    enableByMeasureStyle();
}

void DialogController::enableByMeasuresMode()
{
    // The score is used without a test here and in enableByMeasureStyle, so both may only be
    // called while one is bound.
    const Page &page = *score->page;
    const bool automatic = page.autoNewLine;
    ui->pushButtonMeasuresPerStagePlus->setEnabled(!automatic);
    // One measure per stage is the least, so the minus button is switched off there as well as in
    // automatic layout.
    ui->pushButtonMeasuresPerStageMinus->setEnabled(!automatic && page.measuresPerLine != 1);
    ui->pushButtonMeasureLengthLonger->setEnabled(automatic);
    ui->pushButtonMeasureLengthShorter->setEnabled(automatic);
    ui->checkBoxEqualLength->setEnabled(!automatic);
    ui->checkBoxTimeProportional->setEnabled(automatic);
}

// A grid has no space between its stages to step.
void DialogController::enableByMeasureStyle()
{
    const Page &page = *score->page;
    ui->pushButtonSpaceBtStagesWider->setEnabled(!page.drawStageLine);
    // The narrower button also needs some space left to take away, so it is off when the pad is
    // exactly zero.
    ui->pushButtonSpaceBtStagesNarrower->setEnabled(!page.drawStageLine && page.lineWidthPad != 0.0);
}

void DialogController::setUniformitySliderMinMax(int minimum, int maximum)
{
    ui->sliderUniformity->setRange(minimum, maximum);
}

void DialogController::setUniformitySlider(int position)
{
    ui->sliderUniformity->setValue(position);
}

// Common path of the slots that pass a plain flag. What the flag means is up to the operation: a
// choice, the state of a check box, or the direction of a step.
void DialogController::step(void (Score::*operation)(bool), bool argument)
{
    Score *bound = score;
    if (!bound)
        return;
    (bound->*operation)(argument);
    // Sent after the operation, so that whoever refreshes on it reads the changed settings. With
    // no score bound it is not sent at all.
    emit sigUpdateDialogs();
}

// The buttons start from where the slider stands, not from the ratio.
void DialogController::stepUniformity(int change)
{
    if (!score)
        return;
    // The clamp keeps a step inside the slider: from 98 a step of 5 up gives 100, and from 3 a
    // step down gives 0.
    const int position = std::clamp(ui->sliderUniformity->value() + change, sliderMinimum, sliderMaximum);
    score->controllUniformitySetValue(position);
    // The slider has to follow, since the next press starts from its value: pressing twice from 50
    // leads to 55 and then 60.
    setUniformitySlider(position);
    emit sigUpdateDialogs();
}

void DialogController::on_radioButtonScoreHorizontal_clicked(bool)
{
    // Both direction buttons drive the same operation with a fixed flag, where true stands for
    // horizontal.
    step(&Score::controllMeasureDirection, true);
}

void DialogController::on_radioButtonScoreVertical_clicked(bool)
{
    step(&Score::controllMeasureDirection, false);
}

void DialogController::on_radioButtonGrid_clicked(bool checked)
{
    step(&Score::controllMeasureStyle, checked);
}

void DialogController::on_radioButtonBanded_clicked(bool checked)
{
    // The operation takes true for the grid, so the state of this button is turned round: choosing
    // Banded passes false.
    step(&Score::controllMeasureStyle, !checked);
}

void DialogController::on_radioButtonFixedNumber_clicked(bool checked)
{
    // The flag asks for automatic layout, of which a fixed number per stage is the opposite, hence
    // the negation.
    step(&Score::controllMeasureAutomatic, !checked);
}

void DialogController::on_radioButtonAutomatic_clicked(bool checked)
{
    step(&Score::controllMeasureAutomatic, checked);
}

void DialogController::on_checkBoxEqualLength_clicked(bool checked)
{
    // clicked carries the state the box has after the click, so the score takes over what the box
    // now shows. The other check boxes work the same way.
    step(&Score::controllMeasureEqualLength, checked);
}

void DialogController::on_checkBoxTimeProportional_clicked(bool checked)
{
    step(&Score::controllMeasureTimeProportional, checked);
}

void DialogController::on_pushButtonPartWidthPlus_clicked()
{
    // In the paired buttons true means more and false less, whether that is wider, longer, larger
    // or a higher count.
    step(&Score::controllPartWidth, true);
}

void DialogController::on_pushButtonPartWidthMinus_clicked()
{
    step(&Score::controllPartWidth, false);
}

void DialogController::on_pushButtonSpaceBtStagesWider_clicked()
{
    step(&Score::controllSpaceBtStages, true);
}

void DialogController::on_pushButtonSpaceBtStagesNarrower_clicked()
{
    step(&Score::controllSpaceBtStages, false);
}

void DialogController::on_pushButtonMeasuresPerStageMinus_clicked()
{
    // enableByMeasuresMode switches this button off at one measure per stage, so the count is not
    // stepped down from there.
    step(&Score::controllNumMeasuresPerStage, false);
}

void DialogController::on_pushButtonMeasuresPerStagePlus_clicked()
{
    step(&Score::controllNumMeasuresPerStage, true);
}

void DialogController::on_pushButtonGapVoiceWider_clicked()
{
    step(&Score::controllGapVoice, true);
}

void DialogController::on_pushButtonGapVoiceNarrower_clicked()
{
    step(&Score::controllGapVoice, false);
}

void DialogController::on_pushButtonGapChordNoteWider_clicked()
{
    step(&Score::controllGapChordNote, true);
}

void DialogController::on_pushButtonGapChordNoteNarrower_clicked()
{
    step(&Score::controllGapChordNote, false);
}

void DialogController::on_pushButtonMaxChordWidthWider_clicked()
{
    step(&Score::controllMaxChordWidth, true);
}

void DialogController::on_pushButtonMaxChordWidthNarrower_clicked()
{
    step(&Score::controllMaxChordWidth, false);
}

void DialogController::on_pushButtonMeasureLengthLonger_clicked()
{
    // Both length buttons can be clicked only in automatic layout; enableByMeasuresMode switches
    // them off for a fixed number per stage.
    step(&Score::controllMeasureLength, true);
}

void DialogController::on_pushButtonMeasureLengthShorter_clicked()
{
    step(&Score::controllMeasureLength, false);
}

void DialogController::on_pushButtonUniformSize_clicked()
{
    // Uniform size lies at the low end of the slider and uniform time at the high end, so this
    // button counts down: 50 becomes 45.
    stepUniformity(-uniformStep);
}

// Without tracking the slider takes the released position as its value only after this signal:
// the position is read instead. A release where the slider was shown changes nothing, so a
// click on the handle does not move the ratio to the position's own. The other dialogs are
// refreshed so that an open style dialog does not hold the old ratio.
void DialogController::on_sliderUniformity_sliderReleased()
{
    if (!score)
        return;
    const int position = ui->sliderUniformity->sliderPosition();
    // A ratio that falls at 40.6 is shown at 40. Letting go of the handle at 40 returns here and
    // leaves the ratio at 40.6.
    if (position == uniformityPosition(*score->style))
        return;
    // Unlike stepUniformity this does not set the slider, which already stands where the user
    // released it.
    score->controllUniformitySetValue(position);
    emit sigUpdateDialogs();
}

void DialogController::on_pushButtonUniformTime_clicked()
{
    stepUniformity(uniformStep);
}

void DialogController::on_pushButtonNoteFontSizePlus_clicked()
{
    step(&Score::controllNoteFontSize, true);
}

void DialogController::on_pushButtonNoteFontSizeMinus_clicked()
{
    step(&Score::controllNoteFontSize, false);
}

void DialogController::on_pushButtonNotePosOffsetPlus_clicked()
{
    step(&Score::controllNotePositionOffset, true);
}

void DialogController::on_pushButtonNotePosOffsetMinus_clicked()
{
    step(&Score::controllNotePositionOffset, false);
}

void DialogController::on_checkBoxLastPage_clicked(bool checked)
{
    // The two fitting boxes correspond to pageFit and lastLineFit, from which setScore fills them.
    step(&Score::controllFittingLastPage, checked);
}

void DialogController::on_checkBoxLastStage_clicked(bool checked)
{
    step(&Score::controllFittingLastStage, checked);
}

void DialogController::on_pushButtonHeaderWidthWider_clicked()
{
    step(&Score::controllHeaderWidth, true);
}

void DialogController::on_pushButtonHeaderWidthNarrower_clicked()
{
    step(&Score::controllHeaderWidth, false);
}

void DialogController::on_pushButtonClose_clicked()
{
    // Hiding keeps the dialog, its bound score and the state of its controls for the next time it
    // is shown.
    hide();
}
