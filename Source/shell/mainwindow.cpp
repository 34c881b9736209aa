/*
 * Builds the main window and runs its start and end. The constructor puts up the widgets, timers,
 * menus and dialogs first, then the texts, then the stored settings, and leaves the recovery step
 * for last, so that each step finds what it works on. The dialogs do no work on a score here:
 * their signals lead to slots of the window. Closing runs through `closeEvent` and `exitProg`,
 * which clear the tabs one by one and can be stopped by the user's answer. The destructor frees
 * what has no Qt parent.
 */
#include "shell/mainwindow.h"

#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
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

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLockFile>
#include <QNetworkAccessManager>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent),
      programVersion(QStringLiteral(KOLVARINE_VERSION)),
      buildDate(QStringLiteral("2025/12/1")),
      msPluginVersion(QStringLiteral("V2"))
{
    setAcceptDrops(true);
    // Neither translator has a parent, so the destructor deletes both.
    translator = new QTranslator;
    qtTranslator = new QTranslator;
    ui = new Ui_MainWindow;
    ui->setupUi(this);

    setWindowIcon(QIcon(QStringLiteral(":/KolvarineMacIcon.icns")));
    setWindowTitle(tr("Kolvarine - Welcome!"));

    palleteFrame = new QFrame;
    tabWidget = new QTabWidget;
    tabWidget->setTabsClosable(true);
    connect(tabWidget, &QTabWidget::tabCloseRequested, this, &MainWindow::closeTab);

    splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(palleteFrame);
    splitter->addWidget(tabWidget);
    setCentralWidget(splitter);
    // The pane follows the checked state the form gives its menu entry, which exists only after
    // `setupUi`.
    if (!ui->actionPalleteNew->isChecked())
        palleteFrame->hide();

    setupPallete();

    createStatusBar();
    msgTimer = new QTimer(this);
    connect(msgTimer, &QTimer::timeout, this, &MainWindow::myMsgLabelClear);
    refreshTimer = new QTimer(this);
    // Each start gives one call of `refreshOnTimer`; starting it again while it runs begins the
    // wait anew, so a burst of starts ends in a single call.
    refreshTimer->setSingleShot(true);
    connect(refreshTimer, &QTimer::timeout, this, &MainWindow::refreshOnTimer);

    createActions();
    updateRecentFileActions();

    // Owned by the window through its parent, which is why the destructor frees the part and style
    // copies but not this one.
    pageCopy = new Page;
    pageCopy->setParent(this);

    dialogController = new DialogController(this);
    connect(dialogController, &DialogController::sigUpdateDialogs, this, &MainWindow::updateDialogs);
    pageDialog = new PageDialog(this);
    connect(pageDialog, &PageDialog::sigPageApply, this, &MainWindow::pageApply);
    partDialog = new PartDialog(this);
    connect(partDialog, &PartDialog::sigPartApply, this, &MainWindow::partApply);
    dialogStyle = new DialogStyle(this);
    connect(dialogStyle, &DialogStyle::sigStyleApply, this, &MainWindow::styleApply);
    dialogPasteSettings = new DialogPasteSettings(this);
    connect(dialogPasteSettings, &DialogPasteSettings::sigPasteSettingsAll, this, &MainWindow::pasteSettingsAll);
    connect(dialogPasteSettings, &DialogPasteSettings::sigPasteSettingsParts, this, &MainWindow::pasteSettingsParts);
    connect(dialogPasteSettings, &DialogPasteSettings::sigPasteSettingsMeasurePage, this,
            &MainWindow::pasteSettingsMeasurePage);
    connect(dialogPasteSettings, &DialogPasteSettings::sigPasteSettingsStyle, this, &MainWindow::pasteSettingsStyle);
    dialogMSPlugin = new DialogMSPlugin(this);
    connect(dialogMSPlugin, &DialogMSPlugin::sigMSPluginOK, this, &MainWindow::msplugin);
    dialogLog = new DialogLog(this);
    connect(dialogLog, &DialogLog::sigClearLog, this, &MainWindow::clearLog);
    dialogConvertNoteName = new DialogConvertNoteName(this);
    connect(dialogConvertNoteName, &DialogConvertNoteName::sigConvertNoteName, this, &MainWindow::convertNoteName);
    dialogDeleteLyrics = new DialogDeleteLyrics(this);
    connect(dialogDeleteLyrics, &DialogDeleteLyrics::sigDeleteLyrics, this, &MainWindow::deleteLyrics);
    dialogMoveLyricsSN = new DialogMoveLyricsSN(this);
    connect(dialogMoveLyricsSN, &DialogMoveLyricsSN::sigMoveLyricsSN, this, &MainWindow::moveLyricsSN);
    // The lyric commands of the Tools menu.
    connect(ui->actionConvertLyricsToPitches, &QAction::triggered, this, &MainWindow::convertLyricsToPithes);
    connect(ui->actionDeleteLyrics, &QAction::triggered, this, &MainWindow::deleteLyricsDiag);
    connect(ui->actionMoveLyricsSN, &QAction::triggered, this, &MainWindow::moveLyricsSNDiag);
    connect(ui->actionOutputNoteNamesToLyrics, &QAction::triggered, this, &MainWindow::outputNoteNamesToLyrics);
    makeDialogImportExport();

    // Connected only now, so that no tab change reaches `tabChanged` before the actions and
    // dialogs exist.
    connect(tabWidget, &QTabWidget::currentChanged, this, &MainWindow::tabChanged);
    actionEnableCheck();

    // Only this translator is installed here. The texts are set after it, once all menus and
    // dialogs are there to receive them.
    QCoreApplication::installTranslator(translator);
    retranslateUiAll();
    ui->actionUndo->setEnabled(false);
    ui->actionRedo->setEnabled(false);

    networkManager = new QNetworkAccessManager(this);
    connect(networkManager, &QNetworkAccessManager::finished, this, &MainWindow::replyFinished);

    readSettings();
    doDownload();
    palleteTree->setStyleSheet(
        QStringLiteral("QTreeView::item:hover {    background: tomato;   border: 1px solid #bfcde4; }"));
    openAutoSavedFile();
}

MainWindow::~MainWindow()
{
    // `partCopies` and `styleCopy` have no owner but the window; a `styleCopy` never set is null,
    // which delete accepts.
    qDeleteAll(partCopies);
    delete styleCopy;
    // Frees only the struct of pointers: the widgets and actions it names are children of the
    // window and go with the base class.
    delete ui;
    QCoreApplication::removeTranslator(translator);
    delete translator;
    // Does nothing when this translator is not installed at the moment, so no check is needed
    // before it.
    QCoreApplication::removeTranslator(qtTranslator);
    delete qtTranslator;
}

void MainWindow::makeDialogImportExport()
{
    dialogImportExport = new DialogImportExport(this);
    // Signal and slot pairs, none with arguments. A further flow of the dialog needs only a row
    // here, as the loop connects them all.
    const QList<QPair<void (DialogImportExport::*)(), void (MainWindow::*)()>> flows = {
        {&DialogImportExport::sigImportNew, &MainWindow::importNew},
        {&DialogImportExport::sigImportNewMuseScore, &MainWindow::importNewMuseScore},
        {&DialogImportExport::sigImportImitate, &MainWindow::importImitate},
        {&DialogImportExport::sigImportImitateMuseScore, &MainWindow::importImitateMuseScore},
        {&DialogImportExport::sigImportUpdatePure, &MainWindow::importUpdateFile2},
        {&DialogImportExport::sigImportUpdateFromMuseScore, &MainWindow::importUpdateFromMuseScore2},
        {&DialogImportExport::sigExportMusicXMLFileClean, &MainWindow::exportMusicXMLFileClean},
        {&DialogImportExport::sigExportToMuseScoreClean, &MainWindow::exportToMuseScoreClean},
        {&DialogImportExport::sigExportMusicXMLWithLyrics, &MainWindow::exportMusicXMLWithLyrics},
        {&DialogImportExport::sigExportMusicXMLWithLyricsToMS, &MainWindow::exportMusicXMLWithLyricsToMS},
    };
    for (const auto &flow : flows)
        connect(dialogImportExport, flow.first, this, flow.second);
}

void MainWindow::handleCommandLine(const QStringList &arguments)
{
    // The program's own name counts as the first argument: "kolvarine -I song.xml" gives three,
    // with the option at 1 and the path at 2.
    if (arguments.size() != 3)
        return;
    const QString &option = arguments.at(1);
    const QString &path = arguments.at(2);
    // The comparison minds upper and lower case: "song.musicxml" passes, "song.XML" is ignored
    // without a message.
    const bool musicXml = path.endsWith(QLatin1String(".xml")) || path.endsWith(QLatin1String(".musicxml"));
    if (!QFile::exists(path) || !musicXml)
        return;
    if (option == QLatin1String("-I")) {
        // The new score is laid out and its zoom reset only after a successful import; after a
        // failure the current score, if there is one, stays untouched.
        if (importXmlFile2(false, path)) {
            curScore()->generateScore();
            curScore()->zoomReset();
        }
    } else if (option == QLatin1String("-U")) {
        importUpdateFile(path, false);
    }
}

void MainWindow::createStatusBar()
{
    msgLabel = new QLabel;
    statusBar()->addWidget(msgLabel, 0);
    // The whole of a cut note is the tooltip only while the note shows.
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString &message) {
        if (message.isEmpty())
            statusBar()->setToolTip(QString());
    });
}

// No entry of the menus has a status tip: the empty tip an entry sends as the pointer passes
// over it would only erase the note the status bar shows, which stays until the next note or
// another score is shown.
bool MainWindow::event(QEvent *event)
{
    // Returning true marks the event as handled, so the base class never clears the bar. A tip
    // with text still passes on.
    if (event->type() == QEvent::StatusTip && static_cast<QStatusTipEvent *>(event)->tip().isEmpty())
        return true;
    return QMainWindow::event(event);
}

void MainWindow::resizeEvent(QResizeEvent *)
{
    placePallete();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Saved before the tabs are asked about, so the settings are kept even when the user then
    // refuses to close.
    writeSettings();
    if (exitProg())
        event->accept();
    else
        event->ignore();
}

bool MainWindow::exitProg()
{
    while (tabWidget->count() > 0) {
        const int last = tabWidget->count() - 1;
        // `okToContinue` takes no score, so the tab in question is made current first, which also
        // shows the user what is being asked about.
        tabWidget->setCurrentIndex(last);
        // Tabs already passed stay closed: with three open and a refusal at the second asked,
        // index 2 is gone while 1 and 0 remain.
        if (!okToContinue())
            return false;
        // The loop ends only because this lowers the tab count; going from the last tab down
        // leaves the other indexes unchanged.
        removeTab(last);
    }
    // When `exitProg` did not come from `closeEvent`, this closes the main window too, and its
    // `closeEvent` calls `exitProg` again; that pass finds no tabs and returns true.
    QApplication::closeAllWindows();
    return true;
}
