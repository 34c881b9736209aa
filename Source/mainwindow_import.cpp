/*
 * Loads a MusicXML file into a new score in two steps, reading and then parsing, and closes that
 * score again if either fails. Unless settings are to be imitated, the environment file in the
 * home directory is removed before the score is made. Success is reported only after parsing.
 */
#include "mainwindow.h"

#include "partdialog.h"
#include "prompter.h"
#include "score.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool MainWindow::importXmlFile2(bool imitate, const QString &path)
{
    if (path.isEmpty())
        return false;
    // Without imitation the new score starts from the defaults; with it, the environment
    // file that the current score wrote gives it that score's settings.
    if (!imitate)
        removeKolvarineEnv();
    Score *score = makeScore();
    if (!score->readMusicXmlFile(path)) {
        closeFileForced();
        return false;
    }
    setCurrentTabText(QFileInfo(path).baseName());
    setTitleFromScore(score);
    const QString software = score->parseScoreXml(true, false);
    // Parsing reports failure through the score's state, not its return value, which names the
    // creating software.
    if (score->readFailed()) {
        Prompter::warning(this, score->readError);
        closeFileForced();
        return false;
    }
    score->checkPartOutput(true);
    // A case-sensitive prefix test, so an empty name also brings the message; the import still
    // succeeds.
    if (!software.startsWith(QLatin1String("MuseScore")))
        Prompter::instance()->message(this, Prompter::Icon::Information, tr("Kolvarine"),
                                      tr("Imported MusicXML file was created by [%1] which is not tested by "
                                         "Kolvarine. Please remake the musicxml file using MuseScore!")
                                          .arg(software));
    return true;
}

void MainWindow::removeKolvarineEnv()
{
    QFile::remove(QDir::homePath() + QStringLiteral("/KolvarineEnv.xml"));
}

void MainWindow::setPart2() {}

void MainWindow::addScaleDirectivesToNewScore() {}
