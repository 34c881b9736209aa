#ifndef DIALOGCONVERTNOTENAME_H
#define DIALOGCONVERTNOTENAME_H

#include <QDialog>

class Ui_DialogConvertNoteName;

// Sets note names and pitches of one part or of all parts from the lyrics of a number, and may
// delete those lyrics. Every Apply reports the choice; the dialog stays open.
// Made once by the main window and hidden, not destroyed, when closed.
class DialogConvertNoteName : public QDialog
{
    Q_OBJECT
public:
    explicit DialogConvertNoteName(QWidget *parent = nullptr);
    ~DialogConvertNoteName() override;

    // Lists the parts "1" to `numParts`, the first current; the other choices stay as they were.
    void setDialog(int numParts);
    // The index of the chosen part; -1 while the list is empty.
    int getPartNumber() const;
    // The lyric number; 0 for every lyric.
    int getLyricNumber() const;
    bool getDeleteLyrics() const;
    bool getAllParts() const;
    void retranslateUi();

signals:
    void sigConvertNoteName();

private slots:
    void on_checkBoxAllParts_toggled(bool checked);
    void on_pushButtonApply_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonClose_clicked();

private:
    Ui_DialogConvertNoteName *ui;
};

#endif
