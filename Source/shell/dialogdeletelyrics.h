#ifndef DIALOGDELETELYRICS_H
#define DIALOGDELETELYRICS_H

#include <QDialog>

// Chooses the lyrics to delete.
// Made once by the main window and hidden, not destroyed, when closed.
class DialogDeleteLyrics : public QDialog
{
    Q_OBJECT
public:
    explicit DialogDeleteLyrics(QWidget *parent = nullptr);

    void retranslateUi();
signals:
    void sigDeleteLyrics();
};

#endif
