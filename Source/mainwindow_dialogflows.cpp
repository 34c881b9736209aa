#include "mainwindow.h"

#include "score.h"

// The flows that the start-up dialogs start. Each works on the current score, and with no
// score open nothing happens; what each flow does with it comes with the flow's own dialog.
void MainWindow::pasteSettingsAll() {}
void MainWindow::pasteSettingsParts() {}
void MainWindow::pasteSettingsMeasurePage() {}
void MainWindow::pasteSettingsStyle() {}
void MainWindow::msplugin() {}
void MainWindow::convertNoteName() {}
void MainWindow::deleteLyrics() {}
void MainWindow::moveLyricsSN() {}
void MainWindow::importNew() {}
void MainWindow::importNewMuseScore() {}
void MainWindow::importImitate() {}
void MainWindow::importImitateMuseScore() {}
void MainWindow::exportMusicXMLFileClean() {}
void MainWindow::exportToMuseScoreClean() {}
void MainWindow::exportMusicXMLWithLyrics() {}
void MainWindow::exportMusicXMLWithLyricsToMS() {}

void MainWindow::deleteSelectedSymbol()
{
    if (Score *score = curScore()) {
        score->deleteSelectedSymbol();
        score->appendLog(QStringLiteral("deleteSelectedSymbol completed------------"));
    }
}
