#ifndef PAGEDIALOG_H
#define PAGEDIALOG_H

#include "shell/geometrydialog.h"

#include <QSet>

class Page;
class Ui_PageDialog;

// The page and measure settings of the current score, kept modeless beside the main window.
// It edits the main window's working copy of the page; Apply writes the widgets into it and
// signals the main window, which hands it to the score. Made once by the main window and
// hidden, not destroyed, when closed.
class PageDialog : public GeometryDialog
{
    Q_OBJECT
public:
    explicit PageDialog(QWidget *parent = nullptr);
    ~PageDialog() override;

    // Binds the dialog to the page it edits and the score's default page, and shows `page`.
    void setPageDialog(Page *edited, Page *defaults);
    void retranslateUi();

signals:
    void sigPageApply();

public slots:
    void apply();
    void ok();
    void setDefaultValues();
    void setLandScape();
    void drawStageLineChanged(bool grid);
    void setDisplayOnly1stStageState();
    void on_radioButtonMesPerLineFixed_toggled(bool checked);
    void on_radioButtonAutoNewLine_toggled(bool checked);
    void on_checkBoxDisplayTimeSignature_toggled(bool checked);
    void on_checkBoxDisplayMeasureBarLine_toggled(bool checked);
    void on_checkBoxFirstPageTop_toggled(bool checked);
    void on_checkBoxFirstStageTop_toggled(bool checked);

private:
    // Shows `from` in the widgets; with `asDefaults` the widgets the defaults leave alone keep
    // what they show, and every widget loaded counts as changed.
    void load(const Page *from, bool asDefaults);
    void applyMeasuresPerStageRule(bool fixed);
    void trackChanges();
    void markChanged(const QObject *widget);

    Ui_PageDialog *ui;
    Page *page = nullptr;
    Page *defaultPage = nullptr;
    // The widgets the user changed or Set Default Values loaded since the last binding: only
    // these are written back, so a stored value a box cannot show is not clamped into the score.
    QSet<const QObject *> changed;
    bool loading = false;
};

#endif
