#ifndef NOTENAMEDIALOG_H
#define NOTENAMEDIALOG_H

#include <QDialog>
#include <QStringList>

class QDialogButtonBox;
class QListWidget;

// Offers the candidate note names of a note and reports the one the user confirms.
class NoteNameDialog : public QDialog
{
    Q_OBJECT
public:
    explicit NoteNameDialog(QWidget *parent = nullptr);

    void setNoteNames(const QStringList &names, const QString &current);
    void retranslateUi();

signals:
    void noteNameChanged(QString name);

protected:
    void done(int result) override;

private:
    QListWidget *list;
    QDialogButtonBox *buttons;
};

#endif
