#include "shell/mainwindow.h"

#include "model/note.h"
#include "model/notationstyle.h"
#include "model/part.h"
#include "score.h"
#include "shell/dialogimportexport.h"
#include "shell/myqstandarditem.h"
#include "shell/partdialog.h"
#include "model/prompter.h"

#include <QDir>
#include <QStandardItem>

// The imports that the Import/Export dialog starts: New takes the default settings and asks
// for the parts' settings and scales, Imitate takes the active score's settings through the
// environment file; each from a chosen file or from the file that MuseScore exported.

namespace {

QString museScoreExchangePath()
{
    return QDir::homePath() + QStringLiteral("/musescore_exported.musicxml");
}

QString askMusicXmlFile(QWidget *parent)
{
    return Prompter::instance()->openFileName(parent, MainWindow::tr("Kolvarine: Import MusicXML file"), QString(),
                                              MainWindow::tr("MusicXml files (*.xml *.musicxml)"));
}

// The first `count` palette rows whose directive starts with `word`, in palette order.
QList<QStandardItem *> scaleEntries(const QList<QStandardItem *> &rows, const QString &word, int count)
{
    QList<QStandardItem *> entries;
    for (QStandardItem *row : rows) {
        if (entries.size() < count && row->data(directiveTextRole).toString().startsWith(word))
            entries.append(row);
    }
    return entries;
}

// The first note or rest of voice slot 0 of the part in the first measure; an empty
// reference when that voice holds none.
SymbolRef firstNoteOf(const Score &score, int part)
{
    const SymbolRef ref{ItemNote, 0, part, 0, 0, -1};
    return score.noteAt(ref) ? ref : SymbolRef();
}

} // namespace

void MainWindow::warnUntestedCreator(const QString &software)
{
    if (!software.startsWith(QLatin1String("MuseScore")))
        Prompter::instance()->message(this, Prompter::Icon::Information, tr("Kolvarine"),
                                      tr("Imported MusicXML file was created by [%1] which is not tested by "
                                         "Kolvarine. Please remake the musicxml file using MuseScore!")
                                          .arg(software));
}

void MainWindow::askPartsThenScales()
{
    if (Prompter::instance()->dialog(partDialog) == 2)
        addScaleDirectivesToNewScore();
}

void MainWindow::importNew()
{
    const QString path = askMusicXmlFile(this);
    if (path.isEmpty())
        return;
    removeKolvarineEnv();
    QString software;
    Score *score = importIntoNewTab(path, false, false, &software);
    if (!score)
        return;
    score->appendLog(QStringLiteral("importNew completed-------------\n"));
    // The flag alone: a new import has nothing to autosave yet.
    score->modified = true;
    setPart2();
    score->generateScore();
    score->zoomReset();
    askPartsThenScales();
    warnUntestedCreator(software);
}

void MainWindow::importImitate()
{
    const QString path = askMusicXmlFile(this);
    // An environment file left by an older import would otherwise give the settings.
    if (path.isEmpty() || !kolvarineEnvWritten())
        return;
    QString software;
    Score *score = importIntoNewTab(path, true, true, &software);
    if (!score)
        return;
    score->generateScore();
    score->zoomReset();
    updateDialogs();
    score->appendLog(QStringLiteral("importDup completed-------------\n"));
    score->modified = true;
    warnUntestedCreator(software);
}

void MainWindow::importNewMuseScore()
{
    if (!importXmlFile2(false, museScoreExchangePath()))
        return;
    Score *score = curScore();
    score->appendLog(QStringLiteral("importNewMuseScore completed-------------\n"));
    setPart2();
    score->generateScore();
    score->zoomReset();
    askPartsThenScales();
    score->modified = true;
}

void MainWindow::importImitateMuseScore()
{
    if (!importXmlFile2(true, museScoreExchangePath()))
        return;
    Score *score = curScore();
    score->appendLog(QStringLiteral("importDupMuseScore completed-------------\n"));
    updateDialogs();
    score->generateScore();
    zoomReset();
}

// Koto and sangen parts are asked for their strings or tuning, in part order; the chosen
// palette scale goes onto the part's first note and opens in the scale dialog. A cancelled
// question, or a part whose first measure has no note in voice slot 0, is passed over.
void MainWindow::addScaleDirectivesToNewScore()
{
    Score *score = curScore();
    if (!score)
        return;
    const QList<QStandardItem *> koto = scaleEntries(palleteRowItems, QStringLiteral(".scale{"), 4);
    const QList<QStandardItem *> sangen = scaleEntries(palleteRowItems, QStringLiteral(".scaleSangen{"), 3);
    for (int i = 0; i < score->numParts && i < score->parts.size(); ++i) {
        const StyleTraits &traits = NotationStyles::traits(score->parts[i]->notationstyle);
        if (!traits.kotoScales && !traits.sangenScales)
            continue;
        const SymbolRef note = firstNoteOf(*score, i);
        if (note.note < 0)
            continue;
        const QList<QStandardItem *> &entries = traits.kotoScales ? koto : sangen;
        QStringList texts;
        for (const QStandardItem *entry : entries)
            texts.append(entry->text());
        bool ok = false;
        const QString chosen = traits.kotoScales
            ? Prompter::instance()->item(this, tr("Koto Scale"),
                                         tr("Select the numer of strings of Koto for Part: %1").arg(i + 1), texts, &ok)
            : Prompter::instance()->item(this, tr("Sangen/Shamisen Tuning"),
                                         tr("Select a tuning method for Part %1").arg(i + 1), texts, &ok);
        const int index = int(texts.indexOf(chosen));
        if (!ok || index < 0)
            continue;
        const int directives = int(score->noteAt(note)->directives.size());
        score->addDirectiveToNote(note, entries.at(index)->data(directiveTextRole).toString());
        refresh();
        // The scale just added: the note's own directives stay before it.
        score->noteScaleEditCommand(score->noteAt(note), i, directives);
    }
}
