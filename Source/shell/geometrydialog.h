#ifndef GEOMETRYDIALOG_H
#define GEOMETRYDIALOG_H

#include <QDialog>
#include <QString>

// A settings dialog that keeps its geometry under its own settings application name: restored
// when it is set up, saved whenever it closes (Escape, Cancel, OK and the window's close control
// all end in `reject`).
class GeometryDialog : public QDialog
{
    Q_OBJECT
public:
    GeometryDialog(QWidget *parent, const QString &application);

public slots:
    void readSettings();
    void writeSettings();
    void reject() override;

private:
    const QString settingsApplication;
};

#endif
