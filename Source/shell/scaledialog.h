#ifndef SCALEDIALOG_H
#define SCALEDIALOG_H

#include "score.h"

#include "shell/geometrydialog.h"

#include <QList>
#include <QStack>
#include <QString>

class Ui_ScaleDialog;

// Edits the notes and the name of one scale directive. The directive is held by its indices and
// found again by the score at each Apply, so a rebuild of the model in between does no harm.
// A scale text is "{" indexes "}'" name "'"; the dialog shows and copies it behind ".scale".
class ScaleDialog : public GeometryDialog
{
    Q_OBJECT
public:
    explicit ScaleDialog(QWidget *parent = nullptr);
    ~ScaleDialog() override;

    void setupScaleDialog(const SymbolRef &scaleDirective, const QString &previousScale, const QString &scaleText);
    void setMessage(const QString &text);
    SymbolRef directive() const { return directiveRef; }
    void retranslateUi();

    void setupFromScaleText(const QString &text);
    void pasteScaleText(const QString &text);
    void populateTree();
    static QString westernName(int index);
    QString scaleTextFromIndexes() const;
    void transpose(int steps);
    void apply();

signals:
    void sigScaleUpdated(QString text);

public slots:
    void scaleNoteIndexShift(int interval);
    void templateChange(QString scale);
    void on_pushButtonUp_clicked();
    void on_pushButtonUp4th_clicked();
    void on_pushButtonUpOctave_clicked();
    void on_pushButtonDown_clicked();
    void on_pushButtonDown4th_clicked();
    void on_pushButtonDownOctave_clicked();
    void on_pushButtonRevert_clicked();
    void on_pushButtonApply_clicked();
    void on_pushButtonOK_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonMore_toggled(bool checked);
    void on_pushButtonCopyPreviousScale_clicked();
    void on_pushButtonCopyScale_clicked();
    void on_pushButtonPasteScale_clicked();
    void on_pushButtonTranspose_clicked();
    void on_pushButtonUndoTranspose_clicked();
    void on_lineEditScaleName_textChanged(const QString &name);
    void on_pushButtonSetFromTemplate_clicked();
    void on_pushButtonSetFromScaleFile_clicked();

private:
    void takeScale(const QList<int> &indexes, const QString &name);

    Ui_ScaleDialog *ui;
    QString message;
    SymbolRef directiveRef;
    QString prevScaleText;
    QString openingScaleText;
    QString currentScaleText;
    QList<int> scaleIndexes;
    QStack<int> transposeStack;
};

#endif
