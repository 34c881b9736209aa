#ifndef DIALOGCONVERTNOTENAME_H
#define DIALOGCONVERTNOTENAME_H

#include <QDialog>

// Sets note names and pitches of a part from its lyrics.
// Made once by the main window and hidden, not destroyed, when closed.
class DialogConvertNoteName : public QDialog
{
    Q_OBJECT
public:
    explicit DialogConvertNoteName(QWidget *parent = nullptr);

    void retranslateUi();
signals:
    void sigConvertNoteName();
};

#endif
