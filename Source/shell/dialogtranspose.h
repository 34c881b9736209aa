#ifndef DIALOGTRANSPOSE_H
#define DIALOGTRANSPOSE_H

#include "score.h"

#include <QDialog>

class Ui_DialogTranspose;

// Asks for the half steps of a note's transpose directive. Every Apply, and an OK after a
// change, reports the value; the directive is held by its indices, so that each report of one
// opening names the same directive although the score is regenerated between them.
class DialogTranspose : public QDialog
{
    Q_OBJECT
public:
    explicit DialogTranspose(QWidget *parent = nullptr);
    ~DialogTranspose() override;

    void setDirective(const SymbolRef &directive) { directiveRef = directive; }
    SymbolRef getDirective() const { return directiveRef; }
    // Shows the value (held within the spin box's range); showing it is no change.
    void setupTransposeDialog(int steps);
    void retranslateUi();

signals:
    void sigTransposeUpdated(int steps);

public slots:
    // Esc closes without a close event: the geometry is saved here too.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void readSettings();
    void writeSettings();
    void on_pushButtonApply_clicked();
    void on_pushButtonCancel_clicked();
    void on_spinBoxTransposeSteps_valueChanged(int steps);
    void on_pushButtonOk_clicked();

private:
    Ui_DialogTranspose *ui;
    SymbolRef directiveRef;
    bool changed = false;
};

#endif
