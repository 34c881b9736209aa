#include "shell/mainwindow.h"

#include "io/xmlsave.h"
#include "model/part.h"
#include "score.h"
#include "shell/partdialog.h"
#include "model/prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

Score *MainWindow::importIntoNewTab(const QString &path, bool imitate, bool forcePartOutput, QString *software)
{
    Score *score = makeScore();
    ScoreOpening opening;
    opening.musicXml = true;
    opening.imitate = imitate;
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
    // An environment file that cannot be written stops the import: an older one would be
    // applied in its place.
    if (imitate && !kolvarineEnvWritten())
        return false;
    if (!imitate)
        removeKolvarineEnv();
    QString software;
    if (!importIntoNewTab(path, imitate, true, &software))
        return false;
    warnUntestedCreator(software);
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

void MainWindow::writeKolvarineEnv()
{
    kolvarineEnvWritten();
}

// Without a score the file stays as it is. The file is replaced whole or not at all.
bool MainWindow::kolvarineEnvWritten()
{
    Score *score = curScore();
    if (!score)
        return true;
    const QString path = kolvarineEnvPath();
    QString error;
    if (writeFileWhole(path, score->writeKolvarineEnv().toUtf8(), &error))
        return true;
    Prompter::warning(this, tr("Can't write file (%1)!:\n%2.").arg(path, error));
    return false;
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
