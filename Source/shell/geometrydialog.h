#ifndef GEOMETRYDIALOG_H
#define GEOMETRYDIALOG_H

#include "shell/formtext.h"

#include <QDialog>
#include <QString>

#include <cstddef>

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

protected:
    // Sets each text, translated in `context`, as a group box's title or a button's or a label's
    // text.
    template<std::size_t N>
    void setFormTexts(const char *context, const FormText (&texts)[N])
    {
        setFormTexts(context, texts, N);
    }

private:
    void setFormTexts(const char *context, const FormText *texts, std::size_t count);

    const QString settingsApplication;
};

#endif
