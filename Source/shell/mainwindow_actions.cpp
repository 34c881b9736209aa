/*
 * Fills the main window's menus, connects their actions to slots, and keeps their words and
 * enabled state up to date. Three constant tables name the form's actions and menus through member
 * pointers, which are resolved against ui, so the form has to be set up before any of these
 * methods runs. createActions wires up clicks, while the hover slots at the end hand a marked
 * English text to showHint, which translates it into msgLabel and starts msgTimer. A language
 * change goes through retranslateUiAll, which renames the menus first and the status bar note
 * last, because that note may quote menu words.
 */
#include "shell/mainwindow.h"

#include "score.h"
#include "shell/dialogcontroller.h"
#include "shell/dialogconvertnotename.h"
#include "shell/dialogdeletelyrics.h"
#include "shell/dialogimportexport.h"
#include "shell/dialoglog.h"
#include "shell/dialogmovelyricssn.h"
#include "shell/dialogmsplugin.h"
#include "shell/dialogpastesettings.h"
#include "shell/dialogstyle.h"
#include "shell/pagedialog.h"
#include "shell/partdialog.h"
#include "shell/scorewindow.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

namespace {

// Pairs an action with its English text. A pointer to member needs no window, so the table can be
// constant data; retranslateUi joins it to the real form with ui->*entry.action.
struct ActionText
{
    QAction *Ui_MainWindow::*action;
    // The untranslated source text, which is also the lookup key. QT_TRANSLATE_NOOP only marks it
    // for the translation tools; tr() does the lookup later, so each language change starts from
    // English and not from the words shown before.
    const char *text;
};

// The entries whose text follows the language; the others keep the form's English text.
const ActionText actionTexts[] = {
    {&Ui_MainWindow::actionOpen, QT_TRANSLATE_NOOP("MainWindow", "Open...")},
    {&Ui_MainWindow::actionSave, QT_TRANSLATE_NOOP("MainWindow", "Save")},
    {&Ui_MainWindow::actionSaveAs, QT_TRANSLATE_NOOP("MainWindow", "Save As...")},
    {&Ui_MainWindow::actionClose, QT_TRANSLATE_NOOP("MainWindow", "Close")},
    {&Ui_MainWindow::actionExit, QT_TRANSLATE_NOOP("MainWindow", "Exit")},
    {&Ui_MainWindow::actionSetPart, QT_TRANSLATE_NOOP("MainWindow", "Part...")},
    {&Ui_MainWindow::actionPageMeasure, QT_TRANSLATE_NOOP("MainWindow", "Measure and Page...")},
    {&Ui_MainWindow::actionStretch, QT_TRANSLATE_NOOP("MainWindow", "Scale up")},
    {&Ui_MainWindow::actionShorten, QT_TRANSLATE_NOOP("MainWindow", "Scale down")},
    {&Ui_MainWindow::actionMesSizeReset, QT_TRANSLATE_NOOP("MainWindow", "Reset All Measure Sizes")},
    {&Ui_MainWindow::actionZoomIn, QT_TRANSLATE_NOOP("MainWindow", "Zoom In")},
    {&Ui_MainWindow::actionZoomOut, QT_TRANSLATE_NOOP("MainWindow", "Zoom Out")},
    {&Ui_MainWindow::actionZoomReset, QT_TRANSLATE_NOOP("MainWindow", "Reset Zoom")},
    {&Ui_MainWindow::actionLineBreak, QT_TRANSLATE_NOOP("MainWindow", "Insert Stage Break")},
    {&Ui_MainWindow::actionPageBreak, QT_TRANSLATE_NOOP("MainWindow", "Insert Page Break")},
    {&Ui_MainWindow::actionOnlineHelp, QT_TRANSLATE_NOOP("MainWindow", "Online Handbook")},
    {&Ui_MainWindow::actionNavigator, QT_TRANSLATE_NOOP("MainWindow", "Navigator")},
    {&Ui_MainWindow::actionClearRecentFiles, QT_TRANSLATE_NOOP("MainWindow", "Clear Recent File List")},
    {&Ui_MainWindow::actionDelete, QT_TRANSLATE_NOOP("MainWindow", "Delete")},
    {&Ui_MainWindow::actionUndo, QT_TRANSLATE_NOOP("MainWindow", "Undo")},
    {&Ui_MainWindow::actionRedo, QT_TRANSLATE_NOOP("MainWindow", "Redo")},
    {&Ui_MainWindow::actionStyle, QT_TRANSLATE_NOOP("MainWindow", "Style...")},
    {&Ui_MainWindow::actionExportPdf, QT_TRANSLATE_NOOP("MainWindow", "Export PDF...")},
    {&Ui_MainWindow::actionExportSvg, QT_TRANSLATE_NOOP("MainWindow", "Export SVG...")},
    {&Ui_MainWindow::actionProperty, QT_TRANSLATE_NOOP("MainWindow", "File Property")},
    {&Ui_MainWindow::actionWhitePageBreak, QT_TRANSLATE_NOOP("MainWindow", "Insert White Page")},
    {&Ui_MainWindow::actionPalleteNew, QT_TRANSLATE_NOOP("MainWindow", "Pallete")},
    {&Ui_MainWindow::actionAbout, QT_TRANSLATE_NOOP("MainWindow", "About Kolvarine")},
    {&Ui_MainWindow::actionGenerateMuseScorePlugins, QT_TRANSLATE_NOOP("MainWindow", "Generate MuseScore 3 Plugins...")},
    {&Ui_MainWindow::actionDuplicate, QT_TRANSLATE_NOOP("MainWindow", "Duplicate")},
    {&Ui_MainWindow::actionCloseOtherScores, QT_TRANSLATE_NOOP("MainWindow", "Close Scores on Left Tabs")},
    {&Ui_MainWindow::actionLayoutController, QT_TRANSLATE_NOOP("MainWindow", "Layout Controller...")},
    {&Ui_MainWindow::actionSaveAsOriginal, QT_TRANSLATE_NOOP("MainWindow", "Save As Original File Name (without '_udate..' or '_copy..')")},
    {&Ui_MainWindow::actionRefresh, QT_TRANSLATE_NOOP("MainWindow", "Refresh")},
    {&Ui_MainWindow::actionImportExport, QT_TRANSLATE_NOOP("MainWindow", "Import/Export MusicXML...")},
    {&Ui_MainWindow::actionConvertLyricsToPitches, QT_TRANSLATE_NOOP("MainWindow", "Change Note Names and Pitches From Lyrics (Koto and Sangen)...")},
    {&Ui_MainWindow::actionDeleteLyrics, QT_TRANSLATE_NOOP("MainWindow", "Delete Lyrics...")},
    {&Ui_MainWindow::actionRefreshClean, QT_TRANSLATE_NOOP("MainWindow", "Refresh Clean")},
    {&Ui_MainWindow::actionGoToMeasure, QT_TRANSLATE_NOOP("MainWindow", "Goto Measure")},
    {&Ui_MainWindow::actionStretchLittle, QT_TRANSLATE_NOOP("MainWindow", "Scale up a little")},
    {&Ui_MainWindow::actionShortenLittle, QT_TRANSLATE_NOOP("MainWindow", "Scale down a little")},
    {&Ui_MainWindow::actionOutputNoteNamesToLyrics, QT_TRANSLATE_NOOP("MainWindow", "Output Note Names To Lyrics...")},
    {&Ui_MainWindow::actionInsertSNPart, QT_TRANSLATE_NOOP("MainWindow", "Duplicate Part as Staff Notation ...")},
    {&Ui_MainWindow::actionArticulationPositionReset, QT_TRANSLATE_NOOP("MainWindow", "Reset All Articulation Positions")},
    {&Ui_MainWindow::actionMoveLyricsSN, QT_TRANSLATE_NOOP("MainWindow", "Move Lyrics (Staff Notation)...")},
    {&Ui_MainWindow::actionLyricPositionReset, QT_TRANSLATE_NOOP("MainWindow", "Reset All Lyrics Positions")},
    {&Ui_MainWindow::actionViewSamples, QT_TRANSLATE_NOOP("MainWindow", "View Samples...")},
    {&Ui_MainWindow::actionViewRecent, QT_TRANSLATE_NOOP("MainWindow", "View Recent...")},
    {&Ui_MainWindow::actionCopySettings, QT_TRANSLATE_NOOP("MainWindow", "Copy Settings")},
    {&Ui_MainWindow::actionRunCommandFile, QT_TRANSLATE_NOOP("MainWindow", "Run Command File...")},
    {&Ui_MainWindow::actionOpenLog, QT_TRANSLATE_NOOP("MainWindow", "Open Log Dialog")},
    {&Ui_MainWindow::actionPasteSettings, QT_TRANSLATE_NOOP("MainWindow", "Paste Settings...")},
    {&Ui_MainWindow::actionMultimeasureRests, QT_TRANSLATE_NOOP("MainWindow", "Multimeasure Rests")},
};

// The same pairing for menus, kept apart from ActionText because a QMenu takes its words through
// setTitle and not setText.
struct MenuTitle
{
    QMenu *Ui_MainWindow::*menu;
    // Marked with the context "MainWindow", which has to match the class whose tr() looks the
    // title up; under another context the lookup would miss and the English text would stay.
    const char *title;
};

// The title of menuTools also appears inside the command file note, which showCommandFileNote
// builds from the menu's current title.
const MenuTitle menuTitles[] = {
    {&Ui_MainWindow::menuFile, QT_TRANSLATE_NOOP("MainWindow", "File")},
    {&Ui_MainWindow::menuEdit, QT_TRANSLATE_NOOP("MainWindow", "Edit")},
    {&Ui_MainWindow::menuSettings, QT_TRANSLATE_NOOP("MainWindow", "Settings")},
    {&Ui_MainWindow::menuLayout, QT_TRANSLATE_NOOP("MainWindow", "Layout")},
    {&Ui_MainWindow::menuDisplay, QT_TRANSLATE_NOOP("MainWindow", "Display")},
    {&Ui_MainWindow::menuHelp, QT_TRANSLATE_NOOP("MainWindow", "Help")},
    {&Ui_MainWindow::menuLanguage, QT_TRANSLATE_NOOP("MainWindow", "Language")},
    {&Ui_MainWindow::menuOpenRecentFile, QT_TRANSLATE_NOOP("MainWindow", "Open Recent")},
    {&Ui_MainWindow::menuOpenSampleFile, QT_TRANSLATE_NOOP("MainWindow", "Open Sample")},
    {&Ui_MainWindow::menuTools, QT_TRANSLATE_NOOP("MainWindow", "Tools")},
};

// The actions enabled only while a score is open.
QAction *Ui_MainWindow::*const scoreActions[] = {
    &Ui_MainWindow::actionExportPdf, &Ui_MainWindow::actionExportSvg, &Ui_MainWindow::actionClose,
    &Ui_MainWindow::actionCloseOtherScores, &Ui_MainWindow::actionSave, &Ui_MainWindow::actionSaveAs,
    &Ui_MainWindow::actionSaveAsOriginal, &Ui_MainWindow::actionDuplicate, &Ui_MainWindow::actionProperty,
    &Ui_MainWindow::actionLayoutController, &Ui_MainWindow::actionSetPart, &Ui_MainWindow::actionPageMeasure,
    &Ui_MainWindow::actionStyle, &Ui_MainWindow::actionCopySettings, &Ui_MainWindow::actionPasteSettings,
    &Ui_MainWindow::actionOutlineNoteFonts, &Ui_MainWindow::actionOpenCurrentfolder,
    &Ui_MainWindow::actionConvertLyricsToPitches, &Ui_MainWindow::actionDeleteLyrics,
    &Ui_MainWindow::actionOutputNoteNamesToLyrics, &Ui_MainWindow::actionInsertSNPart,
    &Ui_MainWindow::actionOpenLog,
};

} // namespace

// Meant to run once for a window: a second call would append the sample entries again and double
// the connections, so that one click ran its slot twice.
void MainWindow::createActions()
{
    // The loop variable is a reference to the pointer, so the new actions land in
    // recentFileActions itself. Their number is fixed by that member and does not depend on how
    // many files are known.
    for (QAction *&action : recentFileActions) {
        action = new QAction(this);
        // The entry has neither text nor file yet, so it stays out of the menu until it is given
        // one.
        action->setVisible(false);
        // All the entries share one slot, and triggered carries only a checked flag, so which
        // entry was picked has to be found out from the action.
        connect(action, &QAction::triggered, this, &MainWindow::openRecentFile);
        ui->menuOpenRecentFile->addAction(action);
    }
    // A path that starts with ":/" lies in Qt's resources, built into the program. If the folder
    // held nothing, the list would be empty and the menu would simply get no entries.
    const QString samples = QStringLiteral(":/samples");
    const QFileInfoList entries = QDir(samples).entryInfoList();
    for (const QFileInfo &entry : entries) {
        // baseName stops at the first dot: a resource "koto.vtcx" gives the menu text "koto" and,
        // in the next step, the data ":/samples/koto.vtcx". A sample's name should therefore have
        // no other dot in it, or the rebuilt path would not match the resource.
        auto *action = new QAction(entry.baseName(), this);
        // The full path travels with the action, so the shared slot need not rebuild it from the
        // text. Its ":/" start is also what saveScoreFile looks for when it sends a score to Save
        // As instead of writing it in place.
        action->setData(samples + QLatin1Char('/') + entry.baseName() + QStringLiteral(".vtcx"));
        sampleActions.append(action);
        ui->menuOpenSampleFile->addAction(action);
        connect(action, &QAction::triggered, this, &MainWindow::openSampleFile);
    }

    // The slot's type is left open so that slots with different parameter lists fit, as long as
    // triggered's checked flag can serve them. triggered comes from a user's choice or a trigger()
    // call, not from a setChecked() in code.
    const auto on = [this](QAction *action, auto slot) { connect(action, &QAction::triggered, this, slot); };
    on(ui->actionOpen, &MainWindow::openFile);
    on(ui->actionImportExport, &MainWindow::importExport);
    on(ui->actionSave, &MainWindow::saveFile);
    on(ui->actionSaveAs, &MainWindow::saveAs);
    on(ui->actionSaveAsOriginal, &MainWindow::saveAsOriginal);
    on(ui->actionDuplicate, &MainWindow::duplicate);
    on(ui->actionProperty, &MainWindow::scoreProperty);
    on(ui->actionClearRecentFiles, &MainWindow::clearRecentFiles);
    on(ui->actionClose, &MainWindow::closeFile);
    // Despite the action's name this closes just the tabs to the left of the current one; see
    // closeOtherFiles.
    on(ui->actionCloseOtherScores, &MainWindow::closeOtherFiles);
    // The "-Exit" line of a command file ends in the same exitProg, so a change there affects
    // unattended runs too.
    on(ui->actionExit, &MainWindow::exitProg);
    on(ui->actionSetPart, &MainWindow::setPart);
    on(ui->actionPageMeasure, &MainWindow::setPage);
    on(ui->actionStyle, &MainWindow::setStyle);
    on(ui->actionUndo, &MainWindow::undo);
    on(ui->actionRedo, &MainWindow::redo);
    on(ui->actionLayoutController, &MainWindow::layoutController);
    on(ui->actionNavigator, &MainWindow::displayNavigator);
    on(ui->actionPalleteNew, &MainWindow::displayPallete);
    on(ui->actionRefresh, &MainWindow::refresh);
    on(ui->actionZoomIn, &MainWindow::zoomIn);
    on(ui->actionZoomOut, &MainWindow::zoomOut);
    on(ui->actionZoomReset, &MainWindow::zoomReset);
    on(ui->actionOpenLog, &MainWindow::openLog);
    on(ui->actionJapanese, &MainWindow::langJapanese);
    on(ui->actionEnglish, &MainWindow::langEnglish);
    on(ui->actionChinese, &MainWindow::langChinese);
    on(ui->actionOutlineNoteFonts, &MainWindow::outlineNoteFonts);
    on(ui->actionDelete, &MainWindow::deleteSelectedSymbol);
    on(ui->actionOnlineHelp, &MainWindow::help);
    on(ui->actionAbout, &MainWindow::about);
    on(ui->actionViewRecent, &MainWindow::viewRecent);
    on(ui->actionViewSamples, &MainWindow::viewSamples);
    on(ui->actionListUndoCommands2, &MainWindow::listUndoCommands);
    on(ui->actionOutputScoreInfo2, &MainWindow::outputScoreInfo);
    // Uses toggled and not the helper above: the slot gets the new state, and it also runs when
    // code changes the check mark with setChecked().
    connect(ui->actionDebugSwitch2, &QAction::toggled, this, &MainWindow::setDebugSwitch);
    on(ui->actionExportSvg, &MainWindow::exportSvgFile);
    on(ui->actionExportPdf, &MainWindow::exportPdfFile);
    // Score commands of the menus and the settings copy; the "on_" slots connect by their names.
    on(ui->actionStretch, &MainWindow::longerItems);
    on(ui->actionStretchLittle, &MainWindow::longerItemsByLittle);
    on(ui->actionShorten, &MainWindow::shorterItems);
    on(ui->actionShortenLittle, &MainWindow::shorterItemsByLittle);
    on(ui->actionMesSizeReset, &MainWindow::resetSizeMeasure);
    on(ui->actionLineBreak, &MainWindow::insertLineBreak);
    on(ui->actionPageBreak, &MainWindow::insertPageBreak);
    on(ui->actionWhitePageBreak, &MainWindow::insertWhitePageBreak);
    on(ui->actionCopySettings, &MainWindow::copySettings);
    on(ui->actionPasteSettings, &MainWindow::pasteSettings);
    on(ui->actionRunCommandFile, &MainWindow::runCommandFile);
    on(ui->actionGenerateMuseScorePlugins, &MainWindow::generateMuseScorePlugin);
}

// Sets every text in the two tables anew from its English source. An entry without a translation
// shows the English text, and an action absent from the table is left as it is. Only words change
// here, never the enabled state.
void MainWindow::retranslateUi()
{
    // The pointer to member is applied to ui first, which yields this window's QMenu; the
    // parentheses are needed because -> binds tighter than ->*.
    for (const MenuTitle &entry : menuTitles)
        (ui->*entry.menu)->setTitle(tr(entry.title));
    for (const ActionText &entry : actionTexts)
        (ui->*entry.action)->setText(tr(entry.text));
    // The pallete is not covered by the tables and brings its own texts up to date.
    retranslatePallete();
}

// To be called after the new language's translator is in place, since tr() answers from the
// translators installed at that moment. Each dialog is used without a null check, so all of them
// must have been created before.
void MainWindow::retranslateUiAll()
{
    // Comes before the status note below, which reads the title of menuTools and the text of
    // actionOpenLog; in the other order the note would quote the old language.
    retranslateUi();
    dialogController->retranslateUi();
    pageDialog->retranslateUi();
    partDialog->retranslateUi();
    dialogStyle->retranslateUi();
    dialogPasteSettings->retranslateUi();
    dialogMSPlugin->retranslateUi();
    dialogImportExport->retranslateUi();
    dialogConvertNoteName->retranslateUi();
    dialogDeleteLyrics->retranslateUi();
    dialogMoveLyricsSN->retranslateUi();
    // The log's title names the score shown, in the language's words.
    dialogLog->retranslateUi();
    // With no score open there is no log to show again, and the dialog keeps just its own new
    // words.
    if (Score *score = curScore())
        refreshLog(score->logText);
    // Every open score, not only the one shown: a tab chosen later shows its menus and
    // chooser in the language chosen now.
    for (ScoreWindow *window : std::as_const(windowList))
        window->score->retranslateUi();
    // Last, because it may quote the menu words set at the start of this method.
    retranslateStatusNote();
}

// Deals with whatever message is on the status bar when the language changes: none is left alone,
// the command file note is built again in the new language, and anything else is removed.
void MainWindow::retranslateStatusNote()
{
    QStatusBar *bar = statusBar();
    const QString current = bar->currentMessage();
    // This check also guards the comparison below: before any command file note was shown,
    // commandFileNote.shown is empty and would equal an empty bar, so a note without file or count
    // would appear.
    if (current.isEmpty())
        return;
    // showCommandFileNote stores the text exactly as the bar returned it, so equality means that
    // note is still on display and no other message has replaced it.
    if (current == commandFileNote.shown) {
        // The note can be rebuilt because its file name, count and first entry are stored apart
        // from the finished sentence. The call also renews commandFileNote.shown, so the next
        // language change recognises the note again.
        showCommandFileNote();
        return;
    }
    // For any other message only the finished sentence is at hand, with no source text to
    // translate, so it goes rather than stay in the old language.
    bar->clearMessage();
    // clearMessage does not touch the tool tip, which would otherwise keep the old words.
    bar->setToolTip(QString());
}

// Works from windowList alone, so it has to run after each change to that list. Actions outside
// scoreActions, such as Undo or the zoom commands, are not touched here, and a slot like saveFile
// still checks for a missing score itself.
void MainWindow::actionEnableCheck()
{
    const bool open = !windowList.isEmpty();
    for (QAction *Ui_MainWindow::*action : scoreActions)
        (ui->*action)->setEnabled(open);
}

// Starting a running timer begins its interval again, so each hint gets its full 3000 ms: with
// hints at 0 s and 2 s, the timer fires at 5 s and not at 3 s.
void MainWindow::myMsgTimerStart()
{
    msgTimer->start(3000);
}

// Empties the hint label only; a message set on the status bar, such as the command file note, is
// separate and stays.
void MainWindow::myMsgLabelClear()
{
    msgLabel->setText(QString());
}

// Expects a literal marked with QT_TR_NOOP, because the translation tools cannot see through the
// variable given to tr(). The lookup happens at each hover, so hints follow the language without a
// place in retranslateUi.
void MainWindow::showHint(const char *hint)
{
    msgLabel->setText(tr(hint));
    myMsgTimerStart();
}

// Qt connects this slot and those below by name: "on_", the action's object name in the form, then
// the signal "hovered". Renaming an action means renaming its slot as well, since the compiler
// does not notice a mismatch and the hint would just stop appearing.
void MainWindow::on_actionOpen_hovered()
{
    // The English sentence is the translation key as well as the fallback, so any edit to it, even
    // to its punctuation, needs the same edit in the translation files.
    showHint(QT_TR_NOOP("Open Kolvarine file(*.vtcx)."));
}

void MainWindow::on_actionImportExport_hovered()
{
    showHint(QT_TR_NOOP("Open Import/Export MusicXML Dialog."));
}

// Like the other hint slots it never asks for the current score, so it also works while no score
// is open.
void MainWindow::on_actionExportPdf_hovered()
{
    showHint(QT_TR_NOOP("Export active score to PDF file."));
}

void MainWindow::on_actionExportSvg_hovered()
{
    showHint(QT_TR_NOOP("Export active score to SVG file."));
}

void MainWindow::on_actionSave_hovered()
{
    showHint(QT_TR_NOOP("Save active score to Kolvarine file(*.vtcx)."));
}

void MainWindow::on_actionSaveAs_hovered()
{
    showHint(QT_TR_NOOP("Save active score to Kolvarine file(*.vtcx) with new file name."));
}

void MainWindow::on_actionSaveAsOriginal_hovered()
{
    showHint(QT_TR_NOOP("Save As Original File Name (without '_udate..' or '_copy..')."));
}

void MainWindow::on_actionDuplicate_hovered()
{
    showHint(QT_TR_NOOP("Create copy of active score."));
}

void MainWindow::on_actionProperty_hovered()
{
    showHint(QT_TR_NOOP("Show file properties of active score."));
}

void MainWindow::on_actionClearRecentFiles_hovered()
{
    showHint(QT_TR_NOOP("Clear list of recently opened files."));
}

void MainWindow::on_actionClose_hovered()
{
    showHint(QT_TR_NOOP("Close active score."));
}

// The hint describes what closeOtherFiles does: tabs to the right of the current one stay open.
void MainWindow::on_actionCloseOtherScores_hovered()
{
    showHint(QT_TR_NOOP("Close all scores on the left hand side of current active score."));
}

void MainWindow::on_actionExit_hovered()
{
    showHint(QT_TR_NOOP("Stop Kolvarine and Exit."));
}

void MainWindow::on_actionSetPart_hovered()
{
    showHint(QT_TR_NOOP("Open Part dialog for setting part values."));
}

void MainWindow::on_actionPageMeasure_hovered()
{
    showHint(QT_TR_NOOP("Open Measure/Page Dialog."));
}

void MainWindow::on_actionStyle_hovered()
{
    showHint(QT_TR_NOOP("Open Style dialog for setting style values."));
}

void MainWindow::on_actionUndo_hovered()
{
    showHint(QT_TR_NOOP("Undo last operation."));
}

void MainWindow::on_actionRedo_hovered()
{
    showHint(QT_TR_NOOP("Redo undone operation."));
}

void MainWindow::on_actionDelete_hovered()
{
    showHint(QT_TR_NOOP("Delete selected elements."));
}

void MainWindow::on_actionLayoutController_hovered()
{
    showHint(QT_TR_NOOP("Open Layout Controller Panel."));
}

void MainWindow::on_actionStretch_hovered()
{
    showHint(QT_TR_NOOP("Stretch selected measures a little."));
}

void MainWindow::on_actionShorten_hovered()
{
    showHint(QT_TR_NOOP("Shorten selected measures a little."));
}

void MainWindow::on_actionMesSizeReset_hovered()
{
    showHint(QT_TR_NOOP("Reset sizes of all measures to a default value."));
}

void MainWindow::on_actionLineBreak_hovered()
{
    showHint(QT_TR_NOOP("Insert stage break at the end of selected measure."));
}

void MainWindow::on_actionPageBreak_hovered()
{
    showHint(QT_TR_NOOP("Insert page break at the end of selected measure."));
}

void MainWindow::on_actionWhitePageBreak_hovered()
{
    showHint(QT_TR_NOOP("Insert white page after selected measure."));
}

void MainWindow::on_actionNavigator_hovered()
{
    showHint(QT_TR_NOOP("Show Navigator Window."));
}

// The spelling follows the form's object name actionPalleteNew; changing it here alone would break
// the connection by name.
void MainWindow::on_actionPalleteNew_hovered()
{
    showHint(QT_TR_NOOP("Show pallete (which lists note directives)."));
}

void MainWindow::on_actionRefresh_hovered()
{
    showHint(QT_TR_NOOP("Refresh display."));
}

void MainWindow::on_actionRefreshClean_hovered()
{
    showHint(QT_TR_NOOP("Refresh clean score (equivalent to PDF export)."));
}

void MainWindow::on_actionZoomIn_hovered()
{
    showHint(QT_TR_NOOP("Zooming in a little."));
}

void MainWindow::on_actionZoomOut_hovered()
{
    showHint(QT_TR_NOOP("Zoomin out a little."));
}

void MainWindow::on_actionZoomReset_hovered()
{
    showHint(QT_TR_NOOP("Reset zooming rate."));
}

// Follows the action's plural name, while the slot connected for the click is the singular
// generateMuseScorePlugin; only this one depends on the form's naming.
void MainWindow::on_actionGenerateMuseScorePlugins_hovered()
{
    showHint(QT_TR_NOOP("Generate plugin files for MuseScore."));
}

void MainWindow::on_actionConvertLyricsToPitches_hovered()
{
    showHint(QT_TR_NOOP("Generate Note Names and Pithes from data at lyrics (for Koto and Sangen)"));
}

void MainWindow::on_actionDeleteLyrics_hovered()
{
    showHint(QT_TR_NOOP("Delete Lyrics."));
}

void MainWindow::on_actionOutputNoteNamesToLyrics_hovered()
{
    showHint(QT_TR_NOOP("Output Note Names to Lyrics."));
}
