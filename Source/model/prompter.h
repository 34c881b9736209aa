#ifndef PROMPTER_H
#define PROMPTER_H

#include <QColor>
#include <QFont>
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QAction;
class QDialog;
class QMenu;
class QPoint;
class QWidget;

// The one place where the program asks the user something modally. It draws no window
// itself, so every layer may ask through it. The program installs the real dialogs
// (QtPrompter, in the shell); tests install a scripted answerer, so nothing ever blocks
// headless and every question asked can be checked.
class Prompter
{
public:
    enum class Icon { NoIcon, Information, Warning, Critical, Question };

    virtual ~Prompter();

    // A message box with one OK button; returns when the user has closed it.
    virtual void message(QWidget *parent, Icon icon, const QString &title, const QString &text) = 0;
    // A question with the given buttons; returns the button chosen.
    virtual QMessageBox::StandardButton question(QWidget *parent, Icon icon, const QString &title,
                                                 const QString &text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton) = 0;
    // File choosers return the empty text on cancel.
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    virtual QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir) = 0;
    virtual QString text(QWidget *parent, const QString &title, const QString &label,
                         const QString &initial, bool *ok) = 0;
    virtual QFont font(QWidget *parent, const QString &title, const QFont &initial, bool *ok) = 0;
    virtual QColor color(QWidget *parent, const QString &title, const QColor &initial) = 0;
    // Runs a dialog of the program's own modally; returns its result code.
    virtual int dialog(QDialog *dialog);
    // Context menus: runs a popup menu at a global point; the entry chosen, null for none.
    virtual QAction *menu(QMenu *menu, const QPoint &globalPos);

    // Item choice: one of `items`, the first preselected, not editable; a prompter that offers
    // no choices answers as cancelled.
    virtual QString item(QWidget *parent, const QString &title, const QString &label, const QStringList &items,
                         bool *ok);

    // Note-name chooser: runs a chooser of the program's own modally, whose answer arrives
    // through its signals while it is open; returns its result code.
    virtual int chooser(QDialog *dialog);

    // Whole-number input: from `minimum` to `maximum` in steps of 1, `initial` shown first; a
    // prompter that asks nothing answers as cancelled.
    virtual int integer(QWidget *parent, const QString &title, const QString &label, int initial, int minimum,
                        int maximum, bool *ok);

    // The prompter in use; the real dialogs until another one is installed.
    static Prompter *instance();
    // Installs `prompter` (not owned) and returns the one it replaces; null restores the real dialogs.
    static Prompter *install(Prompter *prompter);

    // Shorthands for the common warning box titled with the product name.
    static void warning(QWidget *parent, const QString &text);
    // A save-file chooser whose answer ends in one of `endings` (extensions without the dot,
    // in any letter case): a name chosen without one gets the first. The chooser asked about
    // the name it saw, so a completed name that is already a file is asked about here. The
    // empty text for a cancel or a refused replacement.
    static QString saveFileNameEndingIn(QWidget *parent, const QString &caption, const QString &dir,
                                        const QString &filter, const QStringList &endings);
};

// `name` with ".<first ending>" added unless it ends in one of `endings` in any letter case.
QString withEnding(const QString &name, const QStringList &endings);

#endif
