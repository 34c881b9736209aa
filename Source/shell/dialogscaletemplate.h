#ifndef DIALOGSCALETEMPLATE_H
#define DIALOGSCALETEMPLATE_H

#include <QDialog>

class Ui_DialogScaleTemplate;

// Ready-made tunings for a number of scale notes; OK hands the chosen one back as a whole
// scale directive text.
class DialogScaleTemplate : public QDialog
{
    Q_OBJECT
public:
    DialogScaleTemplate(int scaleNotes, QWidget *parent = nullptr);
    ~DialogScaleTemplate() override;

    void retranslateUi();

signals:
    void sigTemplateUpdated(QString text);

public slots:
    void on_pushButtonCancel_clicked();
    void on_pushButtonOK_clicked();
    void on_spinBox_valueChanged(int scaleNotes);

private:
    Ui_DialogScaleTemplate *ui;
};

#endif
