#ifndef DIALOGMOVELYRICSSN_H
#define DIALOGMOVELYRICSSN_H

#include "score.h"

#include <QDialog>

class Ui_DialogMoveLyricsSN;

// Chooses lyrics of staff-notation parts to place above, below or close to their notes: one part
// or all, one of the lyric numbers 1 to 5 or all of them. Ok reports the choice.
// Made once by the main window and hidden, not destroyed, when closed.
class DialogMoveLyricsSN : public QDialog
{
    Q_OBJECT
public:
    explicit DialogMoveLyricsSN(QWidget *parent = nullptr);
    ~DialogMoveLyricsSN() override;

    // Starts anew: part "1", lyric "1", close to the notes.
    void setDialog(int numParts);
    // The index of the chosen part entry; the number of parts for "all".
    int getPartNumber() const;
    // The lyric number 1 to 5; 6 for "all".
    int getLyricNumber() const;
    LyricSide getLyricSide() const;
    void retranslateUi();

signals:
    void sigMoveLyricsSN();

private slots:
    void on_buttonBox_accepted();

private:
    Ui_DialogMoveLyricsSN *ui;
};

#endif
