#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include <QList>
#include <QMainWindow>
#include <QNetworkReply>
#include <QStringList>

// Settings copy and paste
#include "shell/copiedsettings.h"

#include <functional>
#include <memory>

class DialogController;
class DialogConvertNoteName;
class DialogDeleteLyrics;
class DialogImportExport;
class DialogLog;
class DialogMSPlugin;
class DialogMoveLyricsSN;
class DialogPasteSettings;
class DialogStyle;
class Page;
class PageDialog;
class Part;
class PartDialog;
class QAction;
class QFrame;
class QLabel;
class QLockFile;
class QNetworkAccessManager;
class QSplitter;
class QStandardItem;
class QStandardItemModel;
class QTabWidget;
class QTimer;
class QTranslator;
class QTreeView;
class Score;
class ScoreWindow;
class Style;
class Ui_MainWindow;

// The program's one main window: the tabs of the open scores, the menus and their commands,
// the start-up sequence and the shut-down.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The two command-line forms "-I file" (import) and "-U file" (merge into a copy); any
    // other command line does nothing.
    void handleCommandLine(const QStringList &arguments);

    void makeDialogImportExport();

    // --- Documents and tabs (mainwindow_documents.cpp)
    Score *curScore();
    Score *scoreOfTab(int index) const;
    int tabOfScore(const Score *score) const;
    Score *newScoreWindow(Score *score);
    // A new score with the program version and the next score number, in a new tab.
    Score *makeScore();
    void removeTab(int index);
    void setTitleFromScore(Score *score);
    void setCurrentTabText(const QString &text);
    void resetSplitterOrientation();
    void openFile2(const QString &path);
    // What a file is opened as, and what follows a read that gave a score.
    struct ScoreOpening
    {
        // A MusicXML import; else a score file.
        bool musicXml = false;
        // The import takes the settings of the environment file (an imitating import).
        bool imitate = false;
        // The first part of an import writes note names when no part does.
        bool forcePartOutput = false;
        // Shows the parsed score (tab, title, recent files); the score is then laid out and
        // fitted to its view. Null: the caller lays it out later, or never (a score that only
        // serves a comparison).
        std::function<void(Score *)> showThenLayOut;
    };
    // The one way a file becomes a score: read into `score`, parsed, its part output checked,
    // shown and laid out as `opening` asks. False when the file cannot be read (the read says
    // why) or holds no score (the reader's reason is shown), and the caller then drops the
    // score. `software`, when given, names the program that wrote the file.
    bool openAsScore(Score *score, const QString &path, const ScoreOpening &opening,
                     QString *software = nullptr);
    bool checkFileVersion(const QString &path);
    void addRecentFile(const QString &path);
    void updateRecentFileActions();
    static QString strippedName(const QString &path);
    // Opens the current score's copy in a new tab named with `extention`; null, with the tab
    // gone and the user told why, when its read fails.
    Score *duplicate2(const QString &extention);
    // Reads `copy` anew from `text`, which the program made from it; false, with the copy's tab
    // gone and the user told why, when the read fails: no tab shows one model and saves another.
    bool rereadCopy(Score *copy, const QString &text);

    // --- Import (mainwindow_import.cpp)
    // A new tab holding the MusicXML file at `path`, read and parsed with the settings of the
    // environment file when `imitate`, else with the defaults (its part output checked when
    // `forcePartOutput`); null, with the tab closed again and the reason shown, when it cannot
    // be read. `software` names the writing program.
    Score *importIntoNewTab(const QString &path, bool imitate, bool forcePartOutput, QString *software);
    bool importXmlFile2(bool imitate, const QString &path);
    // --- Update imports (mainwindow_update.cpp)
    // The command-line merge: a copy of the current score takes the credits and measures that
    // differ in the MusicXML file at `path`.
    void importUpdateFile(const QString &path, bool dropFingerings);
    // Opens a MusicXML file as the new score of an update; false, and no tab, when it cannot be read.
    bool importXmlFile3(const QString &path);
    // The current score's settings and adjustments carried into a new score made from `path`.
    void importUpdateFrom(const QString &path);
    // --- end of update imports
    void removeKolvarineEnv();
    // Writes the current score's settings into the environment file for the next import.
    void writeKolvarineEnv();
    void setPart2();
    // Bind the page and style dialogs to fresh copies of the current score's settings.
    void setPage2();
    void setStyle2();
    void addScaleDirectivesToNewScore();
    // --- Import flows (mainwindow_importflows.cpp)
    // The information box for a MusicXML file that a program other than MuseScore wrote.
    void warnUntestedCreator(const QString &software);
    // The part dialog on a new import; closed by its OK button, the scale questions follow.
    void askPartsThenScales();
    // Writes the current score's environment file; false, after the warning, when it cannot.
    bool kolvarineEnvWritten();

    // --- Saving and closing (mainwindow_close.cpp)
    void saveScoreFile(Score *score);
    void saveScoreAs(Score *score);
    void saveScoreTo(Score *score, const QString &path);
    bool okToContinue();
    bool askIfSaveImportedFile(Score *score);

    // --- Settings (mainwindow_settings.cpp)
    void readSettings();
    void writeSettings();

    // --- Actions (mainwindow_actions.cpp)
    void createStatusBar();
    void createActions();
    void retranslateUi();
    void retranslateUiAll();
    void showHint(const char *hint);
    // The summary of the last command file run that left notes, by its parts, and the line the
    // status bar showed for it: a language switch says it again while the bar still shows it.
    struct CommandFileNote
    {
        QString file;
        int count = 0;
        QString first;
        QString shown;
    };
    CommandFileNote commandFileNote;
    void showCommandFileNote();
    // Says the status bar's note in the language now in force: the command file's summary
    // again; any other note, a text a score gave in the language it had, goes.
    void retranslateStatusNote();

    QString programVersion;
    QString buildDate;
    QString latestVersion;
    QString msPluginVersion;
    QStringList recentFiles;
    int windowCounter = 0;

    Ui_MainWindow *ui;
    QTranslator *translator;
    // Qt's own texts in the chosen language; installed only while that language has them.
    QTranslator *qtTranslator;
    QFrame *palleteFrame;
    QTreeView *palleteTree;
    // --- Directive palette (mainwindow_pallete.cpp)
    QStandardItemModel *palleteModel;
    QList<QStandardItem *> palleteGroupItems;
    QList<QStandardItem *> palleteRowItems;
    // Builds the palette's tree in its pane; its labels come from retranslatePallete.
    void setupPallete();
    void retranslatePallete();
    // The palette pane's width: the design's 160, or what its group headings need in the
    // language in force.
    int palleteWidth() const;
    // Gives the palette pane that width, and the tab area the rest.
    void placePallete();
    // Applies the clicked row's directive to the current score's selected notes.
    void palleteClicked(const QModelIndex &index);
    // --- end of directive palette
    QTabWidget *tabWidget;
    QSplitter *splitter;
    QList<ScoreWindow *> windowList;
    QLabel *msgLabel;
    QTimer *msgTimer;
    QTimer *refreshTimer;
    Page *pageCopy;
    QList<Part *> partCopies;
    Style *styleCopy = nullptr;
    QNetworkAccessManager *networkManager;

    static constexpr int maxRecentFiles = 15;
    QAction *recentFileActions[maxRecentFiles];
    QList<QAction *> sampleActions;

    DialogController *dialogController;
    PageDialog *pageDialog;
    PartDialog *partDialog;
    DialogStyle *dialogStyle;
    DialogPasteSettings *dialogPasteSettings;
    DialogMSPlugin *dialogMSPlugin;
    DialogLog *dialogLog;
    DialogConvertNoteName *dialogConvertNoteName;
    DialogDeleteLyrics *dialogDeleteLyrics;
    DialogMoveLyricsSN *dialogMoveLyricsSN;
    DialogImportExport *dialogImportExport;
    // --- Settings copy and paste (mainwindow_pastesettings.cpp)
    CopiedSettings copiedSettings;

public slots:
    bool exitProg();

    void tabChanged(int index);
    void openFile();
    void openRecentFile();
    void clearRecentFiles();
    void openSampleFile();
    void dropOpenFile(QString filePath);
    void duplicate();
    void scoreProperty();
    void on_actionSwitchOffAutoSaveMode_triggered();

    void saveFile();
    void saveAs();
    void saveAsOriginal();
    void closeFile();
    void closeTab(int index);
    void closeOtherFiles();
    void closeFileForced();
    void importUpdateFile2();
    void importUpdateFromMuseScore2();
    void importUpdateFileFromMuseScore2();

    void actionEnableCheck();
    void myMsgTimerStart();
    void myMsgLabelClear();

    // The neighbours' commands on the current score.
    void updateDialogs();
    void refreshOnTimer();
    void canUndo(bool flag);
    void canRedo(bool flag);
    void refreshLog(QString log);
    void refreshLogTitle();
    void displayNavigator();
    void displayPallete();
    void undo();
    void redo();
    void refresh();
    void zoomIn();
    void zoomOut();
    void zoomReset();
    void outlineNoteFonts();
    void setPart();
    void setPage();
    void setStyle();
    void layoutController();
    void openLog();
    void clearLog();
    void pageApply();
    void partApply();
    void styleApply();
    void importExport();
    void langJapanese();
    void langEnglish();
    void langChinese();
    void replyFinished(QNetworkReply *reply);
    void deleteSelectedSymbol();

    // The flows of the start-up dialogs (mainwindow_dialogflows.cpp).
    void pasteSettingsAll();
    void pasteSettingsParts();
    void pasteSettingsMeasurePage();
    void pasteSettingsStyle();
    // Settings copy and paste (mainwindow_pastesettings.cpp)
    void copySettings();
    void pasteSettings();
    void msplugin();
    void convertNoteName();
    void deleteLyrics();
    void moveLyricsSN();
    void importNew();
    void importNewMuseScore();
    void importImitate();
    void importImitateMuseScore();
    void exportMusicXMLFileClean();
    void exportToMuseScoreClean();
    void exportMusicXMLWithLyrics();
    void exportMusicXMLWithLyricsToMS();

    // The lyric commands of the Tools menu, with their dialogs (mainwindow_lyrics.cpp).
    void convertLyricsToPithes();
    void deleteLyricsDiag();
    void moveLyricsSNDiag();
    void outputNoteNamesToLyrics();

    // SVG and PDF export of the current score's pages (mainwindow_export.cpp).
    void exportSvgFile();
    void exportPdfFile();

    // Command files (mainwindow_commandfile.cpp): asks for the file, then runs it.
    void runCommandFile();
    void runCommandFile2(const QString &path);
    // MuseScore plug-ins (mainwindow_msplugin.cpp): the dialog; its Try button generates.
    void generateMuseScorePlugin();

public:
    // Steps of the MusicXML export flows (mainwindow_dialogflows.cpp).
    bool confirmOutputSettings();
    void finishMusicXmlExport(Score *score, bool written, const char *line);

public slots:

    // Hints of the menu entries in the status line.
    void on_actionOpen_hovered();
    void on_actionImportExport_hovered();
    void on_actionExportPdf_hovered();
    void on_actionExportSvg_hovered();
    void on_actionSave_hovered();
    void on_actionSaveAs_hovered();
    void on_actionSaveAsOriginal_hovered();
    void on_actionDuplicate_hovered();
    void on_actionProperty_hovered();
    void on_actionClearRecentFiles_hovered();
    void on_actionClose_hovered();
    void on_actionCloseOtherScores_hovered();
    void on_actionExit_hovered();
    void on_actionSetPart_hovered();
    void on_actionPageMeasure_hovered();
    void on_actionStyle_hovered();
    void on_actionUndo_hovered();
    void on_actionRedo_hovered();
    void on_actionDelete_hovered();
    void on_actionLayoutController_hovered();
    void on_actionStretch_hovered();
    void on_actionShorten_hovered();
    void on_actionMesSizeReset_hovered();
    void on_actionLineBreak_hovered();
    void on_actionPageBreak_hovered();
    void on_actionWhitePageBreak_hovered();
    void on_actionNavigator_hovered();
    void on_actionPalleteNew_hovered();
    void on_actionRefresh_hovered();
    void on_actionRefreshClean_hovered();
    void on_actionZoomIn_hovered();
    void on_actionZoomOut_hovered();
    void on_actionZoomReset_hovered();
    void on_actionGenerateMuseScorePlugins_hovered();
    void on_actionConvertLyricsToPitches_hovered();
    void on_actionDeleteLyrics_hovered();
    void on_actionOutputNoteNamesToLyrics_hovered();

    // --- Score commands of the menus (mainwindow_scorecommands.cpp)
    void longerItems();
    void longerItemsByLittle();
    void shorterItems();
    void shorterItemsByLittle();
    void resetSizeMeasure();
    void insertLineBreak();
    void insertPageBreak();
    void insertWhitePageBreak();
    void on_actionRefreshClean_triggered();
    void on_actionClean_Refresh_triggered();
    void on_actionMultimeasureRests_triggered();
    void on_actionArticulationPositionReset_triggered();
    void on_actionLyricPositionReset_triggered();
    // Scrolls to the measure of the number asked for and adds its frame to the selection.
    void on_actionGoToMeasure_triggered();
    // A copy of the score in a new tab, where the chosen part is written in staff notation
    // and followed by a copy of itself as it was.
    void on_actionInsertSNPart_triggered();
    // --- end of score commands of the menus

    // --- Help, log window, viewers and recovery (mainwindow_help.cpp, mainwindow_log.cpp,
    // mainwindow_viewers.cpp, mainwindow_recovery.cpp)
public:
    void doDownload();
    // Held while this window runs, so that another instance never offers (and deletes) the
    // autosave copies that this one is still writing.
    std::unique_ptr<QLockFile> autoSaveLock;
public slots:
    void help();
    void about();
    void setDebugSwitch(bool on);
    void listUndoCommands();
    void outputScoreInfo();
    void viewRecent();
    void viewSamples();
    void clickOpenFile(QString path);
    void openAutoSavedFile();
    // --- end of help, log window, viewers and recovery

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

#endif
