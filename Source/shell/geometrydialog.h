#ifndef GEOMETRYDIALOG_H
#define GEOMETRYDIALOG_H

#include "shell/formtext.h"

#include <QDialog>
#include <QString>

#include <cstddef>

// A settings dialog that keeps its geometry under its own settings application name: restored
// when it is set up, saved whenever it closes (Escape, Cancel, OK and the window's close control
// all end in `reject`).
class QTabWidget;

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
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Lets the dialog grow to its texts in the language in force: at its first opening it
    // shows its scrolled contents whole where the screen has room, so that no text is cut at
    // the side; a width that the form fixes grows with them at every opening; and the dialog
    // is no larger than the screen it opens on.
    void fitTexts();
    // Puts each page of `tabs` in a scroll area of its own, so that pages higher than a small
    // screen scroll instead of making the dialog higher than the screen.
    static void scrollPages(QTabWidget *tabs);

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
    bool shownBefore = false;
    // Whether the window manager's frame was seen and kept on the screen since the last show.
    bool framePlaced = false;
};

#endif
