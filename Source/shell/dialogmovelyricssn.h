#ifndef DIALOGMOVELYRICSSN_H
#define DIALOGMOVELYRICSSN_H

#include <QDialog>

// Moves lyrics between staff-notation parts.
// Made once by the main window and hidden, not destroyed, when closed.
class DialogMoveLyricsSN : public QDialog
{
    Q_OBJECT
public:
    explicit DialogMoveLyricsSN(QWidget *parent = nullptr);

    void retranslateUi();
signals:
    void sigMoveLyricsSN();
};

#endif
