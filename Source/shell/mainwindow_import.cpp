#include "shell/mainwindow.h"

#include "model/part.h"
#include "score.h"
#include "shell/partdialog.h"
#include "shell/prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

Score *MainWindow::importIntoNewTab(const QString &path, bool forcePartOutput, QString *software)
{
    Score *score = makeScore();
    ScoreOpening opening;
    opening.musicXml = true;
    opening.forcePartOutput = forcePartOutput;
    if (!openAsScore(score, path, opening, software)) {
        closeFileForced();
        return nullptr;
    }
    setCurrentTabText(QFileInfo(path).baseName());
    setTitleFromScore(score);
    return score;
}

bool MainWindow::importXmlFile2(bool imitate, const QString &path)
{
    if (path.isEmpty())
        return false;
    // Without imitation the new score starts from the defaults; with it, the environment
    // file that the current score wrote gives it that score's settings.
    if (imitate)
        writeKolvarineEnv();
    else
        removeKolvarineEnv();
    QString software;
    if (!importIntoNewTab(path, true, &software))
        return false;
    if (!software.startsWith(QLatin1String("MuseScore")))
        Prompter::instance()->message(this, Prompter::Icon::Information, tr("Kolvarine"),
                                      tr("Imported MusicXML file was created by [%1] which is not tested by "
                                         "Kolvarine. Please remake the musicxml file using MuseScore!")
                                          .arg(software));
    return true;
}

namespace {

QString kolvarineEnvPath()
{
    return QDir::homePath() + QStringLiteral("/KolvarineEnv.xml");
}

} // namespace

void MainWindow::removeKolvarineEnv()
{
    QFile::remove(kolvarineEnvPath());
}

// Without a score the file stays as it is; a file that cannot be written is reported and
// the import goes on with the defaults or an older file.
void MainWindow::writeKolvarineEnv()
{
    Score *score = curScore();
    if (!score)
        return;
    const QByteArray text = score->writeKolvarineEnv().toUtf8();
    QSaveFile file(kolvarineEnvPath());
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit())
        return;
    Prompter::warning(this, tr("Can't write file (%1)!:\n%2.").arg(file.fileName(), file.errorString()));
}

// The part dialog edits copies; the score's parts change only when the dialog applies them.
void MainWindow::setPart2()
{
    qDeleteAll(partCopies);
    partCopies.clear();
    if (Score *score = curScore()) {
        for (const Part *part : std::as_const(score->parts))
            partCopies.append(part->dupPartValues());
        partDialog->setPartDialog(&partCopies, score->defaultPart);
    }
}

void MainWindow::addScaleDirectivesToNewScore() {}
