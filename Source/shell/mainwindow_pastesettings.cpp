#include "shell/mainwindow.h"

#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "score.h"
#include "shell/copiedsettings.h"
#include "shell/dialogpastesettings.h"
#include "model/prompter.h"

#include <algorithm>
#include <memory>
#include <vector>

// Settings copy and paste: one snapshot for the whole program, pasted into whatever score is
// current when a button of the paste dialog is pressed. Every paste goes through the settings
// pushes, so it can be undone.

void MainWindow::copySettings()
{
    if (Score *score = curScore())
        copiedSettings.take(*score);
}

void MainWindow::pasteSettings()
{
    if (copiedSettings.isEmpty()) {
        Prompter::instance()->message(this, Prompter::Icon::Warning, tr("Kolvarine: Paste Settings"),
                                      tr("No Settings copied yet!"));
        return;
    }
    dialogPasteSettings->setScorePath(copiedSettings.sourcePath);
    dialogPasteSettings->show();
    dialogPasteSettings->raise();
}

void MainWindow::pasteSettingsAll()
{
    pasteSettingsParts();
    pasteSettingsMeasurePage();
    pasteSettingsStyle();
}

// Parts are matched by position; the parts beyond the snapshot's stay as they are. A part keeps
// its own staff count, which its music gives and no setting.
void MainWindow::pasteSettingsParts()
{
    Score *score = curScore();
    if (!score || copiedSettings.isEmpty())
        return;
    QList<Part *> edited = score->parts;
    const int n = std::min(int(copiedSettings.parts.size()), int(edited.size()));
    std::vector<std::unique_ptr<Part>> pasted;
    for (int i = 0; i < n; ++i) {
        pasted.emplace_back(copiedSettings.parts[i]->dupPartValues());
        pasted.back()->nStaves = edited[i]->nStaves;
        edited[i] = pasted.back().get();
    }
    score->partChanged(&edited);
    score->generateScore();
}

void MainWindow::pasteSettingsMeasurePage()
{
    Score *score = curScore();
    if (!score || copiedSettings.isEmpty())
        return;
    score->pageApply(copiedSettings.page.get());
    score->generateScore();
}

void MainWindow::pasteSettingsStyle()
{
    Score *score = curScore();
    if (!score || copiedSettings.isEmpty())
        return;
    score->styleApply(copiedSettings.style.get());
    score->generateScore();
}
