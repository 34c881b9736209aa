/*
 * Opens, shows, copies and removes scores, which live in tabs as the score of a ScoreWindow. A
 * file passes checkFileVersion(), gets a new current tab from makeScore(), and is then read,
 * parsed and laid out by openAsScore(); if that fails, the new tab is dropped again. windowList
 * holds the pages that count as open, and curScore() answers only for a page in it. Switching tabs
 * brings the title, the menu states and the dialogs in line with the score now shown.
 */
#include "shell/mainwindow.h"

#include "io/scorefile.h"
#include "io/scorefilecheck.h"
#include "io/scoreread.h"
#include "model/page.h"
#include "score.h"
#include "shell/dialoglog.h"
#include "shell/partdialog.h"
#include "model/prompter.h"
#include "shell/scorewindow.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QUndoStack>

namespace {

// Decides which dropped files are imported: "song.xml" and "song.musicxml" pass, while "song.mxl"
// does not and opens nothing.
bool isMusicXmlName(const QString &path)
{
    return path.endsWith(QLatin1String(".xml")) || path.endsWith(QLatin1String(".musicxml"));
}

} // namespace

// A file (a score file that passed the version check, or an import) can still fail to read or
// parse: the user hears why, and the caller drops the new score rather than leave it empty.
bool MainWindow::openAsScore(Score *score, const QString &path, const ScoreOpening &opening, QString *software)
{
    if (!(opening.musicXml ? score->readMusicXmlFile(path) : score->readFile(path)))
        return false;
    // Imitation applies to imports alone; a score file is parsed without it whatever the caller
    // set.
    const QString writer = score->parseScoreXml(opening.musicXml && opening.imitate, false);
    if (score->readFailed()) {
        Prompter::warning(this, readRefusalText(path, score->readError));
        return false;
    }
    // The caller may pass null if it has no use for the name, and the string is left untouched
    // when the parse fails.
    if (software)
        *software = writer;
    if (opening.forcePartOutput)
        score->checkPartOutput(true);
    // The callback runs between parse and layout: it reads page settings that the parse has filled
    // in, and sets the splitter before the score is laid out. An import leaves it empty, so its
    // caller has to lay out the score.
    if (opening.showThenLayOut) {
        opening.showThenLayOut(score);
        score->generateScore();
        score->zoomReset();
    }
    return true;
}

// The tab's own page decides, so a tab whose page waits for deletion never answers for
// another score.
Score *MainWindow::curScore()
{
    auto *window = qobject_cast<ScoreWindow *>(tabWidget->currentWidget());
    return window && windowList.contains(window) ? window->score : nullptr;
}

Score *MainWindow::scoreOfTab(int index) const
{
    // An index out of range gives a null widget and so a null score.
    auto *window = qobject_cast<ScoreWindow *>(tabWidget->widget(index));
    return window && windowList.contains(window) ? window->score : nullptr;
}

// Gives -1 for a score without a tab, as after removeTab().
int MainWindow::tabOfScore(const Score *score) const
{
    for (ScoreWindow *window : windowList) {
        if (window->score == score)
            return tabWidget->indexOf(window);
    }
    return -1;
}

Score *MainWindow::newScoreWindow(Score *score)
{
    auto *window = new ScoreWindow(score);
    tabWidget->addTab(window, tr("new File"));
    // When other tabs are open, the new page becomes current only in the next line. Being in
    // windowList by then, it is found by curScore() during the switch.
    windowList.append(window);
    tabWidget->setCurrentWidget(window);
    score->zoomReset();
    actionEnableCheck();
    connect(score, &Score::sigCanUndo, this, &MainWindow::canUndo);
    connect(score, &Score::sigCanRedo, this, &MainWindow::canRedo);
    connect(score, &Score::sigDropFile, this, &MainWindow::dropOpenFile);
    connect(score, &Score::sigRefreshLog, this, &MainWindow::refreshLog);
    connect(score, &Score::sigLogAppended, this, [this, score](const QString &text) {
        // A score in a background tab may log too. Its text must not mix with the log on show;
        // updateDialogs() loads that score's whole log when its tab comes to the front.
        if (score != curScore())
            return;
        refreshLogTitle();
        dialogLog->appendLogText(text);
    });
    window->displayNavigator(ui->actionNavigator->isChecked());
    return curScore();
}

Score *MainWindow::makeScore()
{
    return newScoreWindow(new Score(programVersion, windowCounter++, true));
}

// The tab leaves at once; its page, the score's view and scene go when control returns to
// the event loop, since a signal of theirs may be what runs this.
void MainWindow::removeTab(int index)
{
    auto *window = qobject_cast<ScoreWindow *>(tabWidget->widget(index));
    if (!window)
        return;
    // Leaving the list comes first: removing the tab can change the current page, and curScore()
    // must no longer answer for the score that is going.
    windowList.removeOne(window);
    // The score lives on until the event loop deletes the page, so its timer could still fire in
    // between.
    window->score->autoSaveTimerStop();
    tabWidget->removeTab(index);
    window->deleteLater();
    actionEnableCheck();
}

void MainWindow::setTitleFromScore(Score *score)
{
    // A score that has no file of its own yet, such as an import, shows the path of its MusicXML
    // file.
    const QString path = score->getFilePath().isEmpty() ? score->getXmlFilePath() : score->getFilePath();
    setWindowTitle(tr("Kolvarine - ") + path);
}

void MainWindow::setCurrentTabText(const QString &text)
{
    tabWidget->setTabText(tabWidget->currentIndex(), text);
}

void MainWindow::tabChanged(int index)
{
    // The note in the status bar spoke of the score shown before.
    statusBar()->clearMessage();
    if (Score *score = curScore()) {
        setTitleFromScore(score);
        // The undo and redo actions are shared by the tabs, so their state is taken over from the
        // score that comes to the front.
        ui->actionUndo->setEnabled(score->canUndoFlag);
        ui->actionRedo->setEnabled(score->canRedoFlag);
        ui->actionOutlineNoteFonts->setChecked(score->outlineView);
        displayNavigator();
        score->appendLog(QStringLiteral("tabChanged completed------------\n"));
    }
    // The tab widget reports -1 when its last tab is gone.
    if (index == -1)
        setWindowTitle(tr("Kolvarine - No file is open."));
    updateDialogs();
}

void MainWindow::resetSplitterOrientation()
{
    auto *window = qobject_cast<ScoreWindow *>(tabWidget->currentWidget());
    Score *score = curScore();
    if (!window || !score)
        return;
    // Both flags are needed: a horizontal score without the page roll still gets its panes one
    // above the other.
    const bool sideBySide = score->page->scoreHorizontalQ && score->page->pageRollQ;
    window->splitter->setOrientation(sideBySide ? Qt::Horizontal : Qt::Vertical);
}

void MainWindow::openFile()
{
    openFile2(Prompter::instance()->openFileName(this, tr("Kolvarine: Open Kolvarine file"), QString(),
                                                 tr("Kolvarine files (*.vtcx)")));
    updateDialogs();
}

void MainWindow::openFile2(const QString &path)
{
    if (path.isEmpty())
        return;
    if (checkFileVersion(path)) {
        ScoreOpening opening;
        // Capturing the path by reference is sound because openAsScore() calls this before it
        // returns and does not outlive the path.
        opening.showThenLayOut = [this, &path](Score *score) {
            setTitleFromScore(score);
            // An autosave such as "song_autosave.vtcx" can be opened but stays out of the recent
            // files.
            if (!path.endsWith(QLatin1String("_autosave.vtcx")))
                addRecentFile(path);
            setCurrentTabText(QFileInfo(path).baseName());
            resetSplitterOrientation();
        };
        if (!openAsScore(makeScore(), path, opening))
            closeFileForced();
    }
    updateDialogs();
}

// True means that nothing speaks against trying to read the file, not that it holds a valid score.
// Refusals are reported to the user here, so callers just stop.
bool MainWindow::checkFileVersion(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Passing both values in one arg() call keeps a "%2" inside the path from being taken for
        // a placeholder.
        Prompter::warning(this, tr("Can't read file (%1)!:\n%2.").arg(path, file.errorString()));
        return false;
    }
    // The version check reads the whole file: a file far too large is refused before.
    const QString tooLarge = scoreSizeRefusal(&file, ScoreTextOrigin::OwnFile);
    if (!tooLarge.isEmpty()) {
        Prompter::warning(this, readRefusalText(path, tooLarge));
        return false;
    }
    switch (checkScoreFileText(QString::fromUtf8(file.readAll()))) {
    case ScoreFileCheck::TooOld:
        Prompter::warning(this, tr("Sorry, this file was too old. Please import the MusicXML file."));
        return false;
    case ScoreFileCheck::NotScore:
        // An empty, cut or foreign file goes on to the read, which refuses it and says why, as
        // an import does: refused here, it would open nothing and say nothing.
    case ScoreFileCheck::Accepted:
        break;
    }
    return true;
}

void MainWindow::addRecentFile(const QString &path)
{
    // Removing before adding keeps a path from being listed twice: with a, b, c in the list,
    // opening c gives c, a, b.
    recentFiles.removeAll(path);
    recentFiles.prepend(path);
    updateRecentFileActions();
    writeSettings();
}

void MainWindow::updateRecentFileActions()
{
    // Files that no longer exist leave the list itself, not just the menu.
    recentFiles.erase(std::remove_if(recentFiles.begin(), recentFiles.end(),
                                     [](const QString &path) { return !QFile::exists(path); }),
                      recentFiles.end());
    for (int i = 0; i < maxRecentFiles; ++i) {
        QAction *action = recentFileActions[i];
        if (i < recentFiles.size()) {
            // The first entry becomes "&1 song.vtcx", with the digit as its shortcut key. The name
            // is filled in last, so a percent sign in it is not replaced.
            action->setText(tr("&%1 %2").arg(i + 1).arg(strippedName(recentFiles[i])));
            // The menu text has only the file name; openRecentFile() takes the full path from
            // here.
            action->setData(recentFiles[i]);
            action->setVisible(true);
        } else {
            action->setVisible(false);
        }
    }
}

QString MainWindow::strippedName(const QString &path)
{
    return QFileInfo(path).fileName();
}

void MainWindow::openRecentFile()
{
    auto *action = qobject_cast<QAction *>(sender());
    // This has to be a copy, since addRecentFile() gives the menu actions new data while the file
    // is being opened. Without a sending action the path is empty and nothing is opened.
    const QString path = action ? action->data().toString() : QString();
    if (!path.isEmpty() && checkFileVersion(path)) {
        Score *score = makeScore();
        ScoreOpening opening;
        opening.showThenLayOut = [this, &path](Score *opened) {
            setCurrentTabText(QFileInfo(path).baseName());
            addRecentFile(path);
            // Later relative paths start from the folder of this file.
            QDir::setCurrent(QFileInfo(path).absolutePath());
            setTitleFromScore(opened);
            resetSplitterOrientation();
        };
        if (openAsScore(score, path, opening))
            score->appendLog(QStringLiteral("openRecentFile completed--------------\n"));
        else
            closeFileForced();
    }
    updateDialogs();
}

void MainWindow::clearRecentFiles()
{
    QApplication::beep();
    const auto answer = Prompter::instance()->question(
        this, Prompter::Icon::Question, tr("Kolvarine"), tr("Do you really want to clear recent file list ?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    recentFiles.clear();
    updateRecentFileActions();
}

void MainWindow::openSampleFile()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    openFile2(action->data().toString());
    if (Score *score = curScore())
        score->appendLog(QStringLiteral("openSampleFile completed--------------\n"));
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    for (const QUrl &url : urls) {
        // Addresses that are not local files are passed over; several dropped files are opened one
        // after another.
        if (url.isLocalFile())
            dropOpenFile(url.toLocalFile());
    }
    event->acceptProposedAction();
}

void MainWindow::dropOpenFile(QString filePath)
{
    if (filePath.endsWith(QLatin1String(".vtcx"))) {
        openFile2(filePath);
    } else if (isMusicXmlName(filePath)) {
        // Asked before the import, which puts a new score in the current tab and would make the
        // answer always true. With a score already open, the import imitates its settings; without
        // one, the user is asked about parts and scales afterwards.
        const bool scoreOpen = curScore() != nullptr;
        if (importXmlFile2(scoreOpen, filePath)) {
            setPart2();
            curScore()->generateScore();
            curScore()->zoomReset();
            if (!scoreOpen) {
                askPartsThenScales();
                curScore()->setScoreModified(true);
            }
        }
    }
    updateDialogs();
    if (Score *score = curScore())
        score->appendLog(QStringLiteral("dropOpenFile completed-------------\n"));
}

void MainWindow::duplicate()
{
    if (Score *copy = duplicate2(QStringLiteral("_copy")))
        copy->appendLog(QStringLiteral("duplicate completed--------------\n"));
    updateDialogs();
}

Score *MainWindow::duplicate2(const QString &extention)
{
    Score *source = curScore();
    if (!source)
        return nullptr;
    // The copy is made through the score's own file text, so unsaved changes are included and the
    // source file is not read.
    const QString text = source->updateSaveXml(ExportOwn);
    const QString sourcePath = source->getFilePath().isEmpty() ? source->getXmlFilePath() : source->getFilePath();
    Score *copy = makeScore();
    const QFileInfo sourceInfo(sourcePath);
    // baseName() stops at the first dot: "/music/song.v2.vtcx" with "_copy" becomes
    // "/music/song_copy.vtcx". Nothing is written to that path here.
    const QString name = sourceInfo.baseName() + extention;
    setCurrentTabText(name);
    const QString path = sourceInfo.path() + QLatin1Char('/') + name + QStringLiteral(".vtcx");
    setWindowTitle(tr("Kolvarine - ") + path);
    // Set before rereadCopy(), which passes the copy's path on with the text.
    copy->filePath = path;
    // On failure the copy's tab is already removed and its page awaits deletion, so the pointer is
    // not handed out.
    if (!rereadCopy(copy, text))
        return nullptr;
    resetSplitterOrientation();
    copy->generateScore();
    copy->zoomReset();
    updateDialogs();
    return copy;
}

bool MainWindow::rereadCopy(Score *copy, const QString &text)
{
    copy->setXml(copy->getFilePath(), text, ScoreTextOrigin::Program);
    copy->parseScoreXml(false, false);
    if (!copy->readFailed())
        return true;
    Prompter::warning(this, copyRefusalText(copy->readError));
    // The tab is looked up by score, and only after the error text has been read from it.
    removeTab(tabOfScore(copy));
    return false;
}

void MainWindow::scoreProperty()
{
    if (Score *score = curScore())
        score->scoreProperty();
}

void MainWindow::on_actionSwitchOffAutoSaveMode_triggered()
{
    if (Score *score = curScore())
        score->setAutoSaveMode(false);
}
