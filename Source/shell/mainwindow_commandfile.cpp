#include "shell/mainwindow.h"

#include "edit/stepstack.h"
#include "edit/telluser.h"
#include "score.h"
#include "model/prompter.h"
#include "ui_mainwindow.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

// Command files: lines of two words separated by one blank, run from the Tools menu, that
// import MusicXML files as new scores, write the current score as PDF and end the program.
namespace {

// While a command file runs nobody may be at the screen: a note that only informs (such as the
// one on a file written by a program this one is not tested with) goes to the log of the
// current score and to the run's summary instead of a box that would wait for a click. Every
// other question and warning still goes to the prompter in use: a warning ends the run, and
// "-Exit" may still offer the user's own changed scores for saving.
class CommandFilePrompter : public Prompter
{
public:
    // The prompter in use before the run answers for it, the real dialogs when none was
    // installed; the one installed before comes back after.
    explicit CommandFilePrompter(MainWindow *mainWindow)
        : window(mainWindow), outer(Prompter::instance()), previous(Prompter::install(this))
    {
    }
    ~CommandFilePrompter() override { Prompter::install(previous); }
    CommandFilePrompter(const CommandFilePrompter &) = delete;
    CommandFilePrompter &operator=(const CommandFilePrompter &) = delete;

    QStringList notes;

    void message(QWidget *parent, Icon icon, const QString &title, const QString &text) override
    {
        if (icon != Icon::Information) {
            outer->message(parent, icon, title, text);
            return;
        }
        notes.append(text);
        if (Score *score = window->curScore())
            score->appendLog(text + QLatin1Char('\n'));
    }
    QMessageBox::StandardButton question(QWidget *parent, Icon icon, const QString &title, const QString &text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton) override
    {
        return outer->question(parent, icon, title, text, buttons, defaultButton);
    }
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override
    {
        return outer->openFileName(parent, caption, dir, filter);
    }
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override
    {
        return outer->saveFileName(parent, caption, dir, filter);
    }
    QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir) override
    {
        return outer->existingDirectory(parent, caption, dir);
    }
    QString text(QWidget *parent, const QString &title, const QString &label, const QString &initial,
                 bool *ok) override
    {
        return outer->text(parent, title, label, initial, ok);
    }
    QFont font(QWidget *parent, const QString &title, const QFont &initial, bool *ok) override
    {
        return outer->font(parent, title, initial, ok);
    }
    QColor color(QWidget *parent, const QString &title, const QColor &initial) override
    {
        return outer->color(parent, title, initial);
    }
    int dialog(QDialog *dialog) override { return outer->dialog(dialog); }
    QAction *menu(QMenu *menu, const QPoint &globalPos) override { return outer->menu(menu, globalPos); }
    QString item(QWidget *parent, const QString &title, const QString &label, const QStringList &items,
                 bool *ok) override
    {
        return outer->item(parent, title, label, items, ok);
    }
    int chooser(QDialog *dialog) override { return outer->chooser(dialog); }
    int integer(QWidget *parent, const QString &title, const QString &label, int initial, int minimum,
                int maximum, bool *ok) override
    {
        return outer->integer(parent, title, label, initial, minimum, maximum, ok);
    }

private:
    MainWindow *window;
    Prompter *outer;
    Prompter *previous;
};

// One run's state: the scores it imported, so that "-Exit" marks only those unmodified, and
// never a score the user edited before the run.
class CommandFileRun
{
public:
    explicit CommandFileRun(MainWindow *mainWindow) : window(mainWindow) {}

    // Runs the lines in order until the last one, "-Exit", or a line that cannot be taken.
    void run(const QStringList &lines)
    {
        for (int n = 0; n < lines.size(); ++n) {
            if (!runLine(lines[n], n + 1))
                return;
        }
    }

private:
    MainWindow *window;
    QList<QPointer<Score>> imported;

    // False ends the run.
    bool runLine(QString line, int number)
    {
        // A file written with CRLF line ends means the same commands.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.first() == QLatin1String("-Exit")) {
            exit();
            return false;
        }
        // An empty line ends the run quietly, as the end of the file does.
        if (line.isEmpty())
            return false;
        if (words.size() != 2)
            return refuse(line, number);
        const QStringList parts = words[1].split(QLatin1Char(':'));
        if (words[0] == QLatin1String("-Import"))
            return parts.size() == 2 ? importFile(parts) : refuse(line, number);
        if (words[0] == QLatin1String("-Export"))
            return parts.size() == 2 ? exportFile(parts, line, number) : refuse(line, number);
        return true;
    }

    bool refuse(const QString &line, int number)
    {
        Prompter::warning(window, MainWindow::tr("Command file line %1 can't be run:\n%2").arg(number).arg(line));
        return false;
    }

    // A file that cannot be imported ends the run, so that no later line writes the score
    // before it under the new name.
    bool importFile(const QStringList &parts)
    {
        if (parts[0] != QLatin1String("new") || parts[1].isEmpty())
            return true;
        if (!window->importXmlFile2(false, parts[1]))
            return false;
        Score *score = window->curScore();
        imported.append(score);
        score->generateScore();
        score->zoomReset();
        return true;
    }

    bool exportFile(const QStringList &parts, const QString &line, int number)
    {
        if (parts[0] != QLatin1String("pdf"))
            return true;
        // Only a PDF name, so that a slip in the file never overwrites a file of another kind.
        if (!parts[1].endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            return refuse(line, number);
        Score *score = window->curScore();
        return !score || score->exportPdfFile(parts[1]);
    }

    void exit()
    {
        for (Score *score : std::as_const(imported)) {
            if (score) {
                score->undoStack->setClean();
                score->setScoreModified(false);
            }
        }
        window->exitProg();
    }
};

} // namespace

void MainWindow::runCommandFile()
{
    const QString path = Prompter::instance()->openFileName(this, tr("Kolvarine: Run Command file"), QString(),
                                                            tr("Kolvarine command files (*.txt)"));
    if (!path.isEmpty())
        runCommandFile2(path);
}

void MainWindow::runCommandFile2(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Prompter::warning(this, tr("Can't read file (%1)!:\n%2.").arg(QFileInfo(path).fileName(), file.errorString()));
        return;
    }
    const QString name = QFileInfo(path).fileName();
    QStringList notes;
    {
        CommandFilePrompter prompter(this);
        CommandFileRun(this).run(QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')));
        notes = prompter.notes;
    }
    if (notes.isEmpty())
        return;
    // The summary outlives the run: in the log of the score left current, and on the standard
    // error of a program that "-Exit" has closed. The status bar, one line, first sends the
    // user to the log, then gives the count and the first note.
    const int count = int(notes.size());
    const QString summary = tr("Command file %1 ran with %n notes:", nullptr, count).arg(name);
    qInfo().noquote() << summary << notes.join(QLatin1Char('\n'));
    if (Score *score = curScore())
        score->appendLog(summary + QLatin1Char('\n') + notes.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    commandFileNote = {name, count, notes.first(), QString()};
    showCommandFileNote();
}

// The note names the log's entry as the menus call it now. The first note is quoted as the
// log holds it.
void MainWindow::showCommandFileNote()
{
    const CommandFileNote &note = commandFileNote;
    const QString logEntry = ui->menuTools->title() + QStringLiteral(" > ") + ui->actionOpenLog->text();
    showStatusNote(*statusBar(),
                   tr("See the log (%1) for the %n notes of command file %2. The first: %3", nullptr, note.count)
                       .arg(logEntry, note.file, note.first),
                   0);
    commandFileNote.shown = statusBar()->currentMessage();
}
