#ifndef DIALOGOPENAUTOSAVE_H
#define DIALOGOPENAUTOSAVE_H

#include <QDialog>

class QDialogButtonBox;
class QLabel;

// Asks at start-up whether the autosave copies left by an earlier run are to be reopened.
class DialogOpenAutoSave : public QDialog
{
    Q_OBJECT
public:
    // The result when the Cancel button itself was pressed: only that answer deletes the
    // copies; Esc or closing the window (Rejected) keeps them for the next start.
    enum { DeleteCopies = 2 };

    explicit DialogOpenAutoSave(QWidget *parent = nullptr);

    void retranslateUi();

    QLabel *label;
    QDialogButtonBox *buttonBox;

private:
    void fitText();
};

#endif
