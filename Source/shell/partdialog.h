#ifndef PARTDIALOG_H
#define PARTDIALOG_H

#include "shell/geometrydialog.h"

#include <QList>

class Part;
class Ui_PartDialog;

// The settings of every part of the current score. It edits working copies of the caller's
// list of parts; Apply and OK write them back into that list and signal the main window, which
// hands the list to the score as one undoable step. Run modally it ends with 1 after an Apply,
// 2 after OK. Made once by the main window and hidden, not destroyed, when closed.
class PartDialog : public GeometryDialog
{
    Q_OBJECT
public:
    explicit PartDialog(QWidget *parent = nullptr);
    ~PartDialog() override;

    // Binds the dialog to `parts` (not owned) and the score's default part, and shows the first
    // part; an empty list leaves the dialog as it was.
    void setPartDialog(QList<Part *> *parts, Part *defaults);
    void setMoreButton(bool on);
    // Whether some part is output; warns when none is.
    bool checkPartOutput();
    void copyBackParts();
    void retranslateUi();

signals:
    void sigPartApply();

public slots:
    void setPartUi(int row);
    void setDefaultValues();
    void apply();
    void ok();
    void updateLyricsFont();
    void on_pushButtonMore_toggled(bool checked);
    void on_comboBoxNotationStyle_currentIndexChanged(int index);
    void on_pushButtonSetToAllPartsStyle_clicked();
    void on_checkBoxLyricsOutput_toggled(bool checked);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The working copy of the part shown; null before the first binding.
    Part *shown() const;
    void connectInputs();
    // Shows `from`'s values in the inputs after the names, in an order where the enabling rule
    // that runs last is the one that decides.
    void showValues(const Part &from);
    void showNotationStyle(int style);
    void selectFont(const QString &name);
    void setSpacingToAllParts();
    // Writes the working copies back and signals when some part is output; false when none is.
    bool handBack();

    Ui_PartDialog *ui;
    QList<Part *> *parts = nullptr;
    QList<Part *> partsD;
    Part *defaultPart = nullptr;
    bool modified = false;
};

#endif
