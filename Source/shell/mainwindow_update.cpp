/*
 * Brings a changed version of a piece into an open score, in two ways. One imports a MusicXML file
 * into a new tab, merges the old score into it and names the result after the old file with
 * _update added. The other duplicates the current score and carries over what a comparison with a
 * second score file finds. Both make a new tab the current one on the way, so each keeps its own
 * pointer to the score it started from. Once that tab exists, a refusal takes it away again.
 */
#include "shell/mainwindow.h"

#include "io/scorefile.h"
#include "io/scoreread.h"
#include "io/xmlsave.h"
#include "score.h"
#include "model/prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>

#include <memory>

namespace {

void inform(QWidget *parent, const QString &text)
{
    Prompter::instance()->message(parent, Prompter::Icon::Information, MainWindow::tr("Kolvarine"), text);
}

// Only Yes counts as consent: No, Cancel and a question closed without an answer all give false.
bool confirmed(QWidget *parent, const QString &text)
{
    return Prompter::instance()->question(parent, Prompter::Icon::Information, MainWindow::tr("Kolvarine"), text,
                                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                          QMessageBox::NoButton)
        == QMessageBox::Yes;
}

} // namespace

bool MainWindow::importXmlFile3(const QString &path)
{
    // The new score starts from the defaults; the old score's settings come with the merge.
    removeKolvarineEnv();
    QString software;
    if (!importIntoNewTab(path, false, false, &software))
        return false;
    warnUntestedCreator(software);
    return true;
}

void MainWindow::importUpdateFile2()
{
    const QString path = Prompter::instance()->openFileName(this, tr("Kolvarine: Import MusicXML file"), QString(),
                                                            tr("MusicXml files (*.xml *.musicxml)"));
    if (path.isEmpty())
        return;
    importUpdateFrom(path);
}

void MainWindow::importUpdateFromMuseScore2()
{
    if (!curScore()) {
        inform(this, tr("No score is open!"));
        return;
    }
    importUpdateFileFromMuseScore2();
    updateDialogs();
}

// Reads a fixed file name in the user's home folder, so no file dialog appears.
void MainWindow::importUpdateFileFromMuseScore2()
{
    importUpdateFrom(QDir::homePath() + QStringLiteral("/musescore_exported.musicxml"));
}

// The old score has to be fetched before the import, because the import changes which score is
// current. The counts of parts and measures are compared before the merge, as the merge pairs both
// by number; a refused question closes the new tab.
void MainWindow::importUpdateFrom(const QString &path)
{
    Score *old = curScore();
    if (!old || !importXmlFile3(path))
        return;
    // The same call as above now gives the imported score, since its tab has become the current
    // one.
    Score *fresh = curScore();
    if (old->numParts != fresh->numParts
        && !confirmed(this, tr("Number of parts are different! (%1 vs %2) \nParts with the same part number should "
                               "correspond each other.\nDo you really want to import?")
                                .arg(old->numParts)
                                .arg(fresh->numParts))) {
        closeFileForced();
        return;
    }
    if (old->numMeasures != fresh->numMeasures
        && !confirmed(this, tr("Number of measures are different! (%1 vs %2) \nMeasures with the same measure "
                               "number should correspond each other.\nDo you really want to import?")
                                .arg(old->numMeasures)
                                .arg(fresh->numMeasures))) {
        closeFileForced();
        return;
    }
    // A score that was never saved has no path, so the imported file's path stands in. For
    // example, /music/song.vtcx leads to /music/song_update.vtcx.
    const QFileInfo source(old->getFilePath().isEmpty() ? fresh->getXmlFilePath() : old->getFilePath());
    const QString name = source.baseName() + QStringLiteral("_update");
    const QString updatePath = source.path() + QLatin1Char('/') + name + QStringLiteral(".vtcx");
    setCurrentTabText(name);
    setWindowTitle(tr("Kolvarine - ") + updatePath);
    if (!fresh->updateImportedMusicXML(old)) {
        Prompter::warning(this, copyRefusalText(fresh->readError));
        closeFileForced();
        return;
    }
    // The path is set only after the merge has succeeded.
    fresh->filePath = updatePath;
    fresh->zoomReset();
    updateDialogs();
}

void MainWindow::importUpdateFile(const QString &path, bool dropFingerings)
{
    if (!curScore()) {
        inform(this, tr("No score is open!"));
        return;
    }
    Score *copy = duplicate2(QStringLiteral("_update"));
    if (!copy)
        return;
    // The file's score only serves the comparison and is never shown.
    auto update = std::make_unique<Score>(programVersion, windowCounter++, false);
    int count = 0;
    if (QFile::exists(path)) {
        // Nothing is merged from a file that is no score: the copy goes again.
        if (!openAsScore(update.get(), path, ScoreOpening())) {
            removeTab(tabOfScore(copy));
            return;
        }
        // Both scores write out their XML in the same form first, so that the comparison works on
        // their present state.
        update->updateSaveXml(ExportOwn);
        copy->updateSaveXml(ExportOwn);
        count = copy->compareUpdateScore3(update.get(), dropFingerings);
        // What the update added must leave a copy that opens again.
        const QString tooLarge = scoreTextSizeRefusal(xmlSaveText(copy->domDocument), ScoreTextOrigin::Program);
        if (!tooLarge.isEmpty()) {
            Prompter::warning(this, copyRefusalText(tooLarge));
            removeTab(tabOfScore(copy));
            return;
        }
        copy->setScoreModified(true);
        // The copy's document was changed beneath its model, so the model is built from it again,
        // measures created before they are parsed, and only then drawn.
        copy->parseFirtChildren();
        copy->createMeasures();
        copy->parseMeasures();
        resetSplitterOrientation();
        copy->generateScore();
        copy->zoomReset();
        updateDialogs();
    }
    // A comparison that returns -1 drops the copy without the closing message.
    if (count == -1) {
        removeTab(tabOfScore(copy));
        return;
    }
    inform(this, tr("%1 elements (measures and/or title texts) were updated.").arg(count));
}
