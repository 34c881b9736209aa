/*
 * Routes message boxes, file choosers, input dialogs and menus through one replaceable object.
 * Callers ask Prompter::instance(), which hands back the installed prompter or else a QtPrompter
 * that opens Qt's own dialogs. The static helpers warning() and saveFileNameEndingIn() go through
 * instance() as well, so a replacement answers them too. A cancelled question comes back as an
 * empty string, a false ok flag, an invalid colour or a null action, depending on its return type.
 */
#include "shell/qtprompter.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QMenu>
#include <QRegularExpression>

namespace {

// Null stands for the real dialogs. The pointer is not owned: nothing here deletes it, so whoever
// installs a prompter must keep it alive until it is replaced.
Prompter *installedPrompter = nullptr;

QMessageBox::Icon boxIcon(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::Information: return QMessageBox::Information;
    case Prompter::Icon::Warning: return QMessageBox::Warning;
    case Prompter::Icon::Critical: return QMessageBox::Critical;
    case Prompter::Icon::Question: return QMessageBox::Question;
    case Prompter::Icon::NoIcon: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

Prompter::~Prompter() = default;

Prompter *Prompter::instance()
{
    static QtPrompter realDialogs;
    return installedPrompter ? installedPrompter : &realDialogs;
}

// Returns the pointer it replaces so that a caller can put it back afterwards; that is null when
// the real dialogs were in use, and installing null brings them back.
Prompter *Prompter::install(Prompter *prompter)
{
    Prompter *previous = installedPrompter;
    installedPrompter = prompter;
    return previous;
}

void Prompter::warning(QWidget *parent, const QString &text)
{
    instance()->message(parent, Icon::Warning, QCoreApplication::translate("Score", "Kolvarine"), text);
}

// Compares without regard to case and adds the first ending when none fits: with "xml" and
// "musicxml", "song.XML" stays, "song" becomes "song.xml" and "song.txt" becomes "song.txt.xml".
// The list needs at least one entry to supply that ending.
QString withEnding(const QString &name, const QStringList &endings)
{
    for (const QString &ending : endings) {
        if (name.endsWith(QLatin1Char('.') + ending, Qt::CaseInsensitive))
            return name;
    }
    return name + QLatin1Char('.') + endings.value(0);
}

QString Prompter::saveFileNameEndingIn(QWidget *parent, const QString &caption, const QString &dir,
                                       const QString &filter, const QStringList &endings)
{
    const QString chosen = instance()->saveFileName(parent, caption, dir, filter);
    if (chosen.isEmpty())
        return chosen;
    const QString name = withEnding(chosen, endings);
    // The chooser has already asked about the name it returned, so a second question is due just
    // when the added ending leads to a different file that exists. An answer other than Yes
    // returns an empty name, the same as a cancelled chooser.
    if (name != chosen && QFileInfo::exists(name)
        && instance()->question(parent, Icon::Warning, QCoreApplication::translate("MainWindow", "Kolvarine"),
                                QCoreApplication::translate("MainWindow",
                                                            "File: '%1' already exists. Do you want to replace?")
                                    .arg(name),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes)
        return QString();
    return name;
}

void QtPrompter::message(QWidget *parent, Icon icon, const QString &title, const QString &text)
{
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::Ok, parent);
    // Texts carry clipboard contents and paths: shown as written, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QMessageBox::StandardButton QtPrompter::question(QWidget *parent, Icon icon, const QString &title,
                                                 const QString &text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(boxIcon(icon), title, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString QtPrompter::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString QtPrompter::saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter)
{
    // The chooser completes a bare name itself, so that its own replace question is about
    // the file that will be written.
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    static const QRegularExpression firstPattern(QStringLiteral("\\*\\.(\\w+)"));
    // Takes the first extension in the filter: "MusicXml files (*.xml *.musicxml)" gives "xml".
    // Without a match the capture is empty and no suffix is added.
    dialog.setDefaultSuffix(firstPattern.match(filter).captured(1));
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

QString QtPrompter::existingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

QString QtPrompter::text(QWidget *parent, const QString &title, const QString &label,
                         const QString &initial, bool *ok)
{
    return QInputDialog::getText(parent, title, label, QLineEdit::Normal, initial, ok);
}

QFont QtPrompter::font(QWidget *parent, const QString &title, const QFont &initial, bool *ok)
{
    // On cancel Qt returns the initial font and sets ok to false, so the flag is what tells a
    // choice from a refusal.
    return QFontDialog::getFont(ok, initial, parent, title);
}

QColor QtPrompter::color(QWidget *parent, const QString &title, const QColor &initial)
{
    return QColorDialog::getColor(initial, parent, title);
}

// For prompters that do not override it: reports a cancel without showing anything. The flag is
// written directly, so ok must point to a bool.
QString Prompter::item(QWidget *, const QString &, const QString &, const QStringList &, bool *ok)
{
    *ok = false;
    return QString();
}

QString QtPrompter::item(QWidget *parent, const QString &title, const QString &label, const QStringList &items,
                         bool *ok)
{
    return QInputDialog::getItem(parent, title, label, items, 0, false, ok);
}

int Prompter::integer(QWidget *, const QString &, const QString &, int initial, int, int, bool *ok)
{
    *ok = false;
    return initial;
}

int QtPrompter::integer(QWidget *parent, const QString &title, const QString &label, int initial, int minimum,
                        int maximum, bool *ok)
{
    return QInputDialog::getInt(parent, title, label, initial, minimum, maximum, 1, ok);
}

int Prompter::dialog(QDialog *dialog)
{
    return dialog->exec();
}

QAction *Prompter::menu(QMenu *menu, const QPoint &globalPos)
{
    // Null when the menu is closed without a choice.
    return menu->exec(globalPos);
}

int Prompter::chooser(QDialog *dialog)
{
    return dialog->exec();
}
