/*
 * Saves scores and closes their tabs, asking first where changes could be lost. Save runs through
 * saveScoreFile, which names a new file, rewrites the score's own or hands over to Save As, and
 * both Save As commands end in saveScoreTo. okToContinue for the current tab and closeTab for a
 * given one share those paths. saveScoreFile returns nothing, so both look at isChanged afterwards
 * to learn whether it worked. Autosaving pauses around questions and saves and resumes when the
 * score stays open.
 */
#include "shell/mainwindow.h"

#include "edit/stepstack.h"
#include "io/scorefile.h"
#include "score.h"
#include "model/prompter.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>

namespace {

// Either sign is enough: commands since the last clean point of the undo stack, or the modified
// flag for changes outside it. A save therefore has to reset both before a score counts as
// unchanged.
bool isChanged(const Score *score)
{
    return !score->undoStack->isClean() || score->modified;
}

// Goes through the installed Prompter, so a command file's run can stand in for the real dialogs.
// Yes is the default button.
QMessageBox::StandardButton askYesNoCancel(QWidget *parent, const QString &text)
{
    return Prompter::instance()->question(parent, Prompter::Icon::Warning, MainWindow::tr("Kolvarine"), text,
                                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                          QMessageBox::Yes);
}

// Callers take an empty result as a cancelled dialog and leave the score as it was.
QString askSaveName(QWidget *parent, const QString &start)
{
    // File > Open lists only names that end so.
    return Prompter::saveFileNameEndingIn(parent, MainWindow::tr("Kolvarine: Save file"), start,
                                          MainWindow::tr("Kolvarine files (*.vtcx)"), {QStringLiteral("vtcx")});
}

// Where Save As starts: the user's file, as a score file. A score recovered from its autosave
// copy starts at the file the copy stands for, not in the autosave folder.
QString saveStart(const Score *score)
{
    const QString path = userFilePath(*score);
    if (path.isEmpty() || path.endsWith(QLatin1String(".vtcx"), Qt::CaseInsensitive))
        return path;
    const QFileInfo info(path);
    // completeBaseName drops only the last suffix: "a.b.xml" becomes "a.b.vtcx" in the same
    // folder.
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".vtcx"));
}

QString updatedQuestion(const Score *score)
{
    return MainWindow::tr("Score:\n %1 \nis updated. Do you want to save?").arg(userFilePath(*score));
}

} // namespace

void MainWindow::saveFile()
{
    Score *score = curScore();
    if (!score)
        return;
    score->autoSaveTimerStop();
    saveScoreFile(score);
    updateRecentFileActions();
    // Restarted whether or not the save succeeded, since the score stays open either way.
    score->autoSaveTimerStart();
}

// The copy goes only with a save that wrote the score: until then it may be all there is.
void MainWindow::saveScoreFile(Score *score)
{
    const QString name = score->getFilePath();
    // Resources built into the program can't be written, and an autosave copy isn't the user's own
    // file, so both need a name from the user.
    if (name.startsWith(QLatin1String(":/")) || name.endsWith(QLatin1String("_autosave.vtcx"))) {
        saveScoreAs(score);
        return;
    }
    if (name.isEmpty()) {
        const QString answer = askSaveName(this, QString());
        if (answer.isEmpty() || !score->saveAs(answer))
            return;
        score->setScoreModified(false);
        addRecentFile(answer);
        // The title follows the score on display, while the tab text below goes to the score just
        // saved; the two may differ.
        setTitleFromScore(curScore());
        tabWidget->setTabText(tabOfScore(score), QFileInfo(answer).baseName());
    } else {
        // A copy's first save goes under a name that may hold another score's file.
        if (!score->fileIsOwn && QFile::exists(name)
            && askYesNoCancel(this, tr("File: '%1' already exists. Do you want to replace?").arg(name))
                != QMessageBox::Yes)
            return;
        if (!score->writeFile())
            return;
        addRecentFile(name);
    }
    score->deleteAutoSavedFile();
    score->undoStack->setClean();
    score->appendLog(QStringLiteral("saveScoreFile completed--------------\n"));
}

void MainWindow::saveAs()
{
    if (Score *score = curScore())
        saveScoreAs(score);
}

void MainWindow::saveScoreAs(Score *score)
{
    const QString answer = askSaveName(this, saveStart(score));
    if (!answer.isEmpty())
        saveScoreTo(score, answer);
}

void MainWindow::saveScoreTo(Score *score, const QString &answer)
{
    score->autoSaveTimerStop();
    // On failure or refusal nothing is marked as saved and the autosave copy stays.
    if (score->saveAs(answer)) {
        score->deleteAutoSavedFile();
        addRecentFile(answer);
        setTitleFromScore(curScore());
        tabWidget->setTabText(tabOfScore(score), QFileInfo(answer).baseName());
        score->undoStack->setClean();
        score->setScoreModified(false);
        score->appendLog(QStringLiteral("saveAs completed-------------\n"));
    }
    updateRecentFileActions();
    score->autoSaveTimerStart();
}

void MainWindow::saveAsOriginal()
{
    Score *score = curScore();
    if (!score)
        return;
    const QFileInfo info(score->getFilePath());
    const QString base = info.baseName();
    const QList<qsizetype> marks = {base.indexOf(QLatin1String("_update")), base.indexOf(QLatin1String("_copy"))};
    qsizetype cut = -1;
    // Takes the earliest mark, so stacked suffixes go together: "song_update2_copy1" has marks at
    // 4 and 12, is cut at 4 and becomes "song" plus ".vtcx".
    for (qsizetype mark : marks) {
        if (mark >= 0 && (cut < 0 || mark < cut))
            cut = mark;
    }
    if (cut < 0) {
        Prompter::warning(this, tr("File name: (%1) does not have '_update...' nor '_copy' suffix!").arg(base));
        return;
    }
    // The folder and everything of the file name from its first dot on stay.
    const QString rest = info.fileName().mid(base.size());
    const QString path = info.path() + QLatin1Char('/') + base.left(cut) + rest;
    if (QFile::exists(path)
        && askYesNoCancel(this, tr("File: '%1' already exists. Do you want to replace?").arg(path)) != QMessageBox::Yes)
        return;
    saveScoreTo(score, path);
}

void MainWindow::closeFile()
{
    if (curScore() && okToContinue())
        removeTab(tabWidget->currentIndex());
}

// True means that the caller may remove the tab; this method never removes it itself. Changes
// given up with No take the autosave copy with them.
bool MainWindow::okToContinue()
{
    Score *score = curScore();
    if (!score)
        return true;
    if (score->getFilePath().isEmpty() && isChanged(score))
        return askIfSaveImportedFile(score);
    if (isChanged(score)) {
        QApplication::beep();
        score->autoSaveTimerStop();
        const auto answer = askYesNoCancel(this, updatedQuestion(score));
        if (answer == QMessageBox::Cancel) {
            score->autoSaveTimerStart();
            return false;
        }
        if (answer == QMessageBox::Yes) {
            saveScoreFile(score);
            // A score whose save failed stays open with its changes.
            if (isChanged(score)) {
                score->autoSaveTimerStart();
                return false;
            }
            updateRecentFileActions();
            score->appendLog(QStringLiteral("saveFile completed--------------\n"));
            return true;
        }
    }
    score->deleteAutoSavedFile();
    updateRecentFileActions();
    return true;
}

// For a score that has no file of its own yet, so the question names the MusicXML file. True means
// saved or given up, and the caller then closes the tab.
bool MainWindow::askIfSaveImportedFile(Score *score)
{
    QApplication::beep();
    score->autoSaveTimerStop();
    const auto answer = askYesNoCancel(
        this, tr("Score:\n %1 \nis not saved yet. Do you want to save?").arg(score->getXmlFilePath()));
    if (answer == QMessageBox::No) {
        score->deleteAutoSavedFile();
        updateRecentFileActions();
        return true;
    }
    // Cancel yields an empty path too, so it ends like a dismissed file dialog or a failed save:
    // autosaving resumes and the score stays open.
    const QString path = answer == QMessageBox::Yes ? askSaveName(this, QString()) : QString();
    if (path.isEmpty() || !score->saveAs(path)) {
        score->autoSaveTimerStart();
        return false;
    }
    score->deleteAutoSavedFile();
    score->setScoreModified(false);
    score->appendLog(QStringLiteral("saveAs completed--------------\n"));
    addRecentFile(path);
    setTitleFromScore(curScore());
    score->undoStack->setClean();
    return true;
}

// The index may belong to a tab that isn't shown, so the score comes from scoreOfTab and not from
// curScore.
void MainWindow::closeTab(int index)
{
    Score *score = scoreOfTab(index);
    if (!score)
        return;
    if (score->getFilePath().isEmpty()) {
        if (askIfSaveImportedFile(score))
            removeTab(index);
        return;
    }
    // An unchanged score's copy holds nothing that its file lacks; left behind, it would be
    // offered for recovery at the next start.
    if (!isChanged(score)) {
        score->autoSaveTimerStop();
        score->deleteAutoSavedFile();
        updateRecentFileActions();
        removeTab(index);
        return;
    }
    QApplication::beep();
    score->autoSaveTimerStop();
    const auto answer = askYesNoCancel(this, updatedQuestion(score));
    if (answer == QMessageBox::Cancel) {
        score->autoSaveTimerStart();
        return;
    }
    if (answer == QMessageBox::Yes) {
        saveScoreFile(score);
        // Still changed means that the save failed or was cancelled on the way, so the tab stays.
        if (isChanged(score)) {
            score->autoSaveTimerStart();
            return;
        }
    } else {
        score->deleteAutoSavedFile();
    }
    updateRecentFileActions();
    removeTab(index);
}

void MainWindow::closeOtherFiles()
{
    const int current = tabWidget->currentIndex();
    // Covers both -1, when no tab is open, and 0, when nothing lies to the left.
    if (current < 1)
        return;
    const auto answer = askYesNoCancel(this, tr("Do you want to close all scores on the left hand side tabs without saving?"));
    if (answer == QMessageBox::Cancel)
        return;
    // From right to left, so the tabs still to come keep their indices.
    for (int tab = current - 1; tab >= 0; --tab) {
        // okToContinue and curScore work on the current tab, so each one is brought to the front
        // first.
        tabWidget->setCurrentIndex(tab);
        // The question reads "without saving", so Yes discards every score on the left. No asks
        // for each changed one, and a score whose question is cancelled stays open while the loop
        // goes on.
        if (answer == QMessageBox::Yes) {
            curScore()->deleteAutoSavedFile();
            removeTab(tab);
        } else if (okToContinue()) {
            removeTab(tab);
        }
    }
}

// Asks nothing and leaves the autosave copy alone; the check covers the index -1 of an empty tab
// widget.
void MainWindow::closeFileForced()
{
    if (tabWidget->currentIndex() >= 0)
        removeTab(tabWidget->currentIndex());
}
