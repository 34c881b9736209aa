#include "shell/mainwindow.h"

#include "score.h"
#include "shell/partdialog.h"
#include "model/prompter.h"

#include <QApplication>

void MainWindow::deleteSelectedSymbol()
{
    if (Score *score = curScore()) {
        score->deleteSelectedSymbol();
        score->appendLog(QStringLiteral("deleteSelectedSymbol completed------------\n"));
    }
}

// The MusicXML exports: the current score written clean or with its note names as lyrics,
// to a chosen file or to the file that MuseScore reads. Only a written file is logged.
namespace {

QString askMusicXmlName(QWidget *parent, const QString &caption)
{
    // Both endings are MusicXML to the program's own import.
    return Prompter::saveFileNameEndingIn(parent, caption, QString(), MainWindow::tr("Music XML files (*.musicxml)"),
                                          {QStringLiteral("musicxml"), QStringLiteral("xml")});
}

} // namespace

// The note names go out as the parts' output settings say: the part dialog shows them, and
// the user confirms that they are as wanted.
bool MainWindow::confirmOutputSettings()
{
    setPart();
    partDialog->setMoreButton(true);
    partDialog->show();
    partDialog->raise();
    QApplication::beep();
    const QString text = tr("This command will use Part dialog's output settings.\nPress Ok to continue.");
    const auto answer = Prompter::instance()->question(this, Prompter::Icon::Question, tr("Kolvarine"), text,
                                                       QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton);
    return answer == QMessageBox::Ok;
}

void MainWindow::finishMusicXmlExport(Score *score, bool written, const char *line)
{
    if (written)
        score->appendLog(QLatin1String(line));
    refresh();
}

void MainWindow::exportMusicXMLFileClean()
{
    Score *score = curScore();
    if (!score)
        return;
    const QString path = askMusicXmlName(this, tr("Kolvarine: Export pure MusicXML file"));
    if (path.isEmpty())
        return;
    finishMusicXmlExport(score, score->exportMusicXMLFile(path, ExportClean),
                         "exportMusicXMLFileClean completed--------------\n");
}

void MainWindow::exportMusicXMLWithLyrics()
{
    Score *score = curScore();
    if (!score || !confirmOutputSettings())
        return;
    const QString path = askMusicXmlName(this, tr("Kolvarine: Export MusicXML With Lyrics"));
    if (path.isEmpty())
        return;
    finishMusicXmlExport(score, score->exportMusicXMLFile(path, ExportNoteNameLyrics),
                         "exportMusicXMLWithLyrics completed--------------\n");
}

void MainWindow::exportToMuseScoreClean()
{
    if (Score *score = curScore())
        finishMusicXmlExport(score, score->exportToMuseScore(ExportClean),
                             "exportToMuseScoreClean completed--------------\n");
}

void MainWindow::exportMusicXMLWithLyricsToMS()
{
    Score *score = curScore();
    if (!score || !confirmOutputSettings())
        return;
    finishMusicXmlExport(score, score->exportToMuseScore(ExportNoteNameLyrics),
                         "exportMusicXMLWithLyricsToMS completed--------------\n");
}
