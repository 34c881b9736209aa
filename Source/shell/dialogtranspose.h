#ifndef DIALOGTRANSPOSE_H
#define DIALOGTRANSPOSE_H

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QSpinBox;

// Asks for the half steps of a note's transpose directive.
class DialogTranspose : public QDialog
{
    Q_OBJECT
public:
    explicit DialogTranspose(QWidget *parent = nullptr);

    void setSteps(int steps);
    void retranslateUi();

signals:
    void sigTransposeUpdated(int steps);

protected:
    void done(int result) override;

private:
    QLabel *label;
    QSpinBox *steps;
    QDialogButtonBox *buttons;
};

#endif
