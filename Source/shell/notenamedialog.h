#ifndef NOTENAMEDIALOG_H
#define NOTENAMEDIALOG_H

#include <QDialog>
#include <QList>
#include <QString>

class QCloseEvent;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The chooser of a note's name among its candidates. It keeps no note: the score applies the
// chosen name to the notes selected in its scene, through `noteNameChanged`, which arrives
// while the dialog is still open.
class NoteNameDialog : public QDialog
{
    Q_OBJECT
public:
    explicit NoteNameDialog(QWidget *parent = nullptr);

    // Lists the names in order, row `current` the current one.
    void setNames(const QList<QString> &names, int current);
    void retranslateUi();

    QListWidget *listWidgetNames;
    QLabel *labelSelectNoteName;
    QPushButton *pushButtonOK;
    QPushButton *pushButtonCancel;

signals:
    void noteNameChanged(QString name);

public slots:
    void readSettings();
    void writeSettings();
    void ok();
    void on_listWidgetNames_itemDoubleClicked(QListWidgetItem *item);
    void on_pushButtonOK_clicked();
    // Esc closes as the window's close button does, so that the geometry is kept.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildForm();
};

#endif
