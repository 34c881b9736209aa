#include "shell/mainwindow.h"

#include "score.h"
#include "shell/dialogconvertnotename.h"
#include "shell/dialogdeletelyrics.h"
#include "shell/dialogmovelyricssn.h"
#include "model/prompter.h"
#include "edit/stepstack.h"
#include "edit/telluser.h"
#include "ui_mainwindow.h"

#include <QAction>

// The lyric commands of the Tools menu: note names and pitches from lyrics, deletion and
// placement of lyrics, each through its dialog, and a copy of the score whose lyrics carry the
// note names. With no score open nothing happens.
namespace {

// The lyric numbers that the move dialog's "all" stands for.
constexpr int lastListedLyric = 5;
constexpr int allListedLyrics = 6;

// The parts a dialog entry names: every part for the entry past the last part, else that one.
QList<int> chosenParts(const Score *score, int entry)
{
    QList<int> parts;
    if (entry == score->numParts) {
        for (int part = 0; part < score->numParts; ++part)
            parts.append(part);
    } else if (entry >= 0 && entry < score->numParts) {
        parts.append(entry);
    }
    return parts;
}

// Tells the user that the dialog's command, named by its menu entry, took no step: each part
// it ran over had no lyric it would change.
void tellIfUnchanged(Score &score, int indexBefore, const QAction &entry)
{
    if (score.undoStack->index() != indexBefore)
        return;
    QString name = entry.text();
    if (name.endsWith(QLatin1String("...")))
        name.chop(3);
    tellUser(score, MainWindow::tr("%1 changed nothing: the chosen lyrics are already as it would leave them.")
                        .arg(name));
}

} // namespace

void MainWindow::convertLyricsToPithes()
{
    if (Score *score = curScore()) {
        dialogConvertNoteName->setDialog(score->numParts);
        Prompter::instance()->dialog(dialogConvertNoteName);
    }
}

void MainWindow::convertNoteName()
{
    Score *score = curScore();
    if (!score)
        return;
    const int lyric = dialogConvertNoteName->getLyricNumber();
    // "All Parts" stands for the entry past the last part; a score without parts has none.
    const QList<int> parts = chosenParts(
        score, dialogConvertNoteName->getAllParts() ? score->numParts : dialogConvertNoteName->getPartNumber());
    const int before = int(score->undoStack->index());
    for (int part : parts)
        score->convLyricsToPitches(part, lyric);
    if (dialogConvertNoteName->getDeleteLyrics()) {
        for (int part : parts)
            score->deleteLyrics2(part, lyric);
        score->generateScore();
    }
    tellIfUnchanged(*score, before, *ui->actionConvertLyricsToPitches);
}

void MainWindow::deleteLyricsDiag()
{
    if (Score *score = curScore()) {
        dialogDeleteLyrics->setDialog(score->numParts);
        Prompter::instance()->dialog(dialogDeleteLyrics);
    }
}

void MainWindow::deleteLyrics()
{
    Score *score = curScore();
    if (!score)
        return;
    const int lyric = dialogDeleteLyrics->getLyricNumber();
    const int before = int(score->undoStack->index());
    for (int part : chosenParts(score, dialogDeleteLyrics->getPartNumber()))
        score->deleteLyrics2(part, lyric);
    score->generateScore();
    tellIfUnchanged(*score, before, *ui->actionDeleteLyrics);
}

void MainWindow::moveLyricsSNDiag()
{
    if (Score *score = curScore()) {
        dialogMoveLyricsSN->setDialog(score->numParts);
        Prompter::instance()->dialog(dialogMoveLyricsSN);
    }
}

void MainWindow::moveLyricsSN()
{
    Score *score = curScore();
    if (!score)
        return;
    const int chosen = dialogMoveLyricsSN->getLyricNumber();
    const int first = chosen == allListedLyrics ? 1 : chosen;
    const int last = chosen == allListedLyrics ? lastListedLyric : chosen;
    const LyricSide side = dialogMoveLyricsSN->getLyricSide();
    const int before = int(score->undoStack->index());
    for (int part : chosenParts(score, dialogMoveLyricsSN->getPartNumber())) {
        for (int lyric = first; lyric <= last; ++lyric)
            score->moveLyrics2(part, lyric, side);
    }
    score->generateScore();
    tellIfUnchanged(*score, before, *ui->actionMoveLyricsSN);
}

// The copy's own lyrics take the note names by the parts' output settings; the source stays
// as it was.
void MainWindow::outputNoteNamesToLyrics()
{
    if (!curScore() || !confirmOutputSettings())
        return;
    Score *copy = duplicate2(QStringLiteral("_lyric"));
    if (!copy || !rereadCopy(copy, copy->updateSaveXml(ExportNoteNameToOwnLyrics)))
        return;
    resetSplitterOrientation();
    copy->generateScore();
    copy->zoomReset();
    updateDialogs();
}
