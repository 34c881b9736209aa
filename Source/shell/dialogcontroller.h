#ifndef DIALOGCONTROLLER_H
#define DIALOGCONTROLLER_H

#include <QDialog>
#include <QPointer>

class Score;
class Ui_DialogController;

// The layout controller: step buttons, switches and a slider that change page, style and part
// values of the bound score in place, outside undo, each step followed by a regeneration.
// Made once by the main window and hidden, not destroyed, when closed. Only `clicked` and the
// slider's release start a step, so showing a score through `setScore` starts none.
class DialogController : public QDialog
{
    Q_OBJECT
public:
    explicit DialogController(QWidget *parent = nullptr);
    ~DialogController() override;

    void retranslateUi();
    // Binds the controller to `score` and shows its values and which steps apply.
    void setScore(Score *score);
    void setUniformitySliderMinMax(int minimum, int maximum);
    void setUniformitySlider(int position);

signals:
    void sigUpdateDialogs();

public slots:
    void on_radioButtonScoreHorizontal_clicked(bool checked);
    void on_radioButtonScoreVertical_clicked(bool checked);
    void on_radioButtonGrid_clicked(bool checked);
    void on_radioButtonBanded_clicked(bool checked);
    void on_radioButtonFixedNumber_clicked(bool checked);
    void on_radioButtonAutomatic_clicked(bool checked);
    void on_checkBoxEqualLength_clicked(bool checked);
    void on_checkBoxTimeProportional_clicked(bool checked);
    void on_pushButtonPartWidthPlus_clicked();
    void on_pushButtonPartWidthMinus_clicked();
    void on_pushButtonSpaceBtStagesWider_clicked();
    void on_pushButtonSpaceBtStagesNarrower_clicked();
    void on_pushButtonMeasuresPerStageMinus_clicked();
    void on_pushButtonMeasuresPerStagePlus_clicked();
    void on_pushButtonGapVoiceWider_clicked();
    void on_pushButtonGapVoiceNarrower_clicked();
    void on_pushButtonGapChordNoteWider_clicked();
    void on_pushButtonGapChordNoteNarrower_clicked();
    void on_pushButtonMaxChordWidthWider_clicked();
    void on_pushButtonMaxChordWidthNarrower_clicked();
    void on_pushButtonMeasureLengthLonger_clicked();
    void on_pushButtonMeasureLengthShorter_clicked();
    void on_pushButtonUniformSize_clicked();
    void on_sliderUniformity_sliderReleased();
    void on_pushButtonUniformTime_clicked();
    void on_pushButtonNoteFontSizePlus_clicked();
    void on_pushButtonNoteFontSizeMinus_clicked();
    void on_pushButtonNotePosOffsetPlus_clicked();
    void on_pushButtonNotePosOffsetMinus_clicked();
    void on_checkBoxLastPage_clicked(bool checked);
    void on_checkBoxLastStage_clicked(bool checked);
    void on_pushButtonHeaderWidthWider_clicked();
    void on_pushButtonHeaderWidthNarrower_clicked();
    void on_pushButtonClose_clicked();

private:
    // Runs one step on the bound score and has the open dialogs shown anew; nothing when the
    // score has gone.
    void step(void (Score::*operation)(bool), bool argument);
    // Moves the slider by `change` within its range and sets the ratio of the new position.
    void stepUniformity(int change);
    void enableByMeasuresMode();
    void enableByMeasureStyle();

    Ui_DialogController *ui;
    // A closed tab deletes its score while the controller may stay bound to it.
    QPointer<Score> score;
};

#endif
