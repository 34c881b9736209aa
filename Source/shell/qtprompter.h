/*
 * Gives the prompter's questions their on-screen form by overriding them with Qt's modal dialogs.
 * Prompter::instance() holds the object for normal use, and callers reach it through the base
 * class. The class adds no fields of its own, so one object can serve any number of callers.
 */
#ifndef QTPROMPTER_H
#define QTPROMPTER_H

#include "model/prompter.h"

// The real dialogs: Qt's message boxes, file, font and colour choosers and input dialogs.
class QtPrompter : public Prompter
{
public:
    void message(QWidget *parent, Icon icon, const QString &title, const QString &text) override;
    // Returns the button clicked; defaultButton is the one Enter triggers, so pass the harmless
    // choice there.
    QMessageBox::StandardButton question(QWidget *parent, Icon icon, const QString &title,
                                         const QString &text, QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    // Empty when cancelled; a name typed without a suffix gets the first extension found in
    // filter.
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir) override;
    QString text(QWidget *parent, const QString &title, const QString &label, const QString &initial,
                 bool *ok) override;
    QFont font(QWidget *parent, const QString &title, const QFont &initial, bool *ok) override;
    QColor color(QWidget *parent, const QString &title, const QColor &initial) override;

    // Item choice
    QString item(QWidget *parent, const QString &title, const QString &label, const QStringList &items,
                 bool *ok) override;

    // Whole-number input
    int integer(QWidget *parent, const QString &title, const QString &label, int initial, int minimum, int maximum,
                bool *ok) override;
};

#endif
