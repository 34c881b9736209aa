#ifndef DIALOGDELETELYRICS_H
#define DIALOGDELETELYRICS_H

#include <QDialog>

class Ui_DialogDeleteLyrics;

// Chooses the lyrics to delete: one part or all, one lyric number or all. Ok reports the choice.
// Made once by the main window and hidden, not destroyed, when closed.
class DialogDeleteLyrics : public QDialog
{
    Q_OBJECT
public:
    explicit DialogDeleteLyrics(QWidget *parent = nullptr);
    ~DialogDeleteLyrics() override;

    // Lists the parts "1" to `numParts` and "all", which becomes current; the lyric number stays.
    void setDialog(int numParts);
    // The index of the chosen entry; the number of parts for "all".
    int getPartNumber() const;
    // The lyric number; 0 for every lyric.
    int getLyricNumber() const;
    void retranslateUi();

signals:
    void sigDeleteLyrics();

private slots:
    void on_buttonBox_accepted();

private:
    Ui_DialogDeleteLyrics *ui;
};

#endif
