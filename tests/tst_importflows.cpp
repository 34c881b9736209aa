/*
 * Drives the MusicXML import/export dialog and the main window's import flows without a user. In
 * the flow tests a ScriptedPrompter, created before the window, supplies prepared answers to
 * questions and modal dialogs and records what was asked for later comparison. The tests share
 * state on disk: an environment file, an exchange file and fixture copies below the home folder,
 * plus the dialog's saved settings. init() resets all of these but the fixture copies, so the test
 * functions do not depend on their order. Dialog tests compare emitted signals; flow tests inspect
 * the resulting tabs, score and prompts.
 */
#include "testsupport.h"

#include "edit/stepstack.h"
#include "model/directive.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "score.h"
#include "shell/dialogimportexport.h"
#include "shell/mainwindow.h"
#include "shell/partdialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QTest>

namespace {

// Joins with a plain slash, so the argument must be relative and start without one. Subfolders
// named in it are not created here; copyFixture() and the tests that write their own files do that
// themselves.
QString home(const QString &relative)
{
    return QDir::homePath() + QLatin1Char('/') + relative;
}

// The imitate flows leave the active score's settings here. The tests therefore use the mere
// existence of this file as a sign of which kind of import ran last: present after an imitate,
// gone after a new import.
QString envPath()
{
    return home(QStringLiteral("KolvarineEnv.xml"));
}

// Puts a fresh copy of the three-part fixture at the given place below the home folder and returns
// its full path. The copied name matters, because the tab title and the window title are later
// compared with it.
QString copyFixture(const QString &relative)
{
    const QString target = home(relative);
    // QFile::copy() does not create folders, so a target such as "flows/piece.musicxml" needs its
    // parent made first.
    QDir().mkpath(QFileInfo(target).absolutePath());
    // QFile::copy() refuses to overwrite. Without the removal a file left by an earlier test would
    // stay in place and be imported instead of the fixture.
    QFile::remove(target);
    QFile::copy(testDataPath(QStringLiteral("import-three-parts.musicxml")), target);
    return target;
}

// Finds a widget by object name at any depth below the parent. The result is null when no object
// has both that name and type T, and most callers use it unchecked, so renaming a widget in the
// dialog means changing the names here as well.
template<typename T>
T *child(QObject *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

// The score the imports imitate: its settings apart from the defaults, its parts not output.
Score *openSource(MainWindow &window)
{
    // The import goes through the same window that the test uses afterwards, so it occupies the
    // first tab and is the current score when an imitate flow starts. Tests that count tabs
    // include it.
    window.importXmlFile2(false, copyFixture(QStringLiteral("source/source.musicxml")));
    Score *source = window.curScore();
    source->page->measuresPerLine = 3;
    for (Part *part : std::as_const(source->parts))
        part->partOutput = false;
    // Only the first part gets the unusual font size. Together with the 3 measures per line it is
    // the mark by which flavours() and imitateThenNewTakesDefaults() recognise borrowed settings;
    // a default import shows 5.0 here.
    source->parts[0]->noteFontSize = 7.5;
    return source;
}

// Reduces the record to the questions that offer a list of items, in the order they were asked,
// each as "title|text". File questions and message boxes have other kinds and drop out, so a
// comparison with an empty list proves that no scale or tuning was asked for.
QStringList itemQuestions(const ScriptedPrompter &prompter)
{
    QStringList questions;
    for (const ScriptedPrompter::Asked &entry : prompter.asked) {
        if (entry.kind == QLatin1String("item"))
            questions.append(entry.title + QLatin1Char('|') + entry.text);
    }
    return questions;
}

// Takes the texts in list order, so a comparison also checks how many directives the note has. An
// empty list means that nothing was added to it.
QStringList directiveTexts(const Note *note)
{
    QStringList texts;
    for (const Directive *directive : note->directives)
        texts.append(directive->text);
    return texts;
}

// The ten parameterless signals by which the dialog can announce a choice. choices() watches all
// of them, and the index here is also the index of the spy, so a signal added to the dialog has to
// be listed for its stray emissions to be noticed.
const char *const signalNames[] = {
    "sigImportNew",           "sigImportNewMuseScore",        "sigImportImitate",
    "sigImportImitateMuseScore", "sigImportUpdatePure",       "sigImportUpdateFromMuseScore",
    "sigExportMusicXMLFileClean", "sigExportToMuseScoreClean", "sigExportMusicXMLWithLyrics",
    "sigExportMusicXMLWithLyricsToMS",
};

} // namespace

// QTest calls init() before each test function and again before each data row. A slot whose name
// ends in "_data" fills the table for the slot of the same name without the suffix, and the two
// must agree on column names and types, since QFETCH looks columns up by name.
class TestImportFlows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void form();
    void choices_data();
    void choices();
    void closeKeepsGeometry();
    void menuRunsChosenFlow();
    void flavours_data();
    void flavours();
    void baseNameAndUnknownCreator();
    void imitateThenNewTakesDefaults();
    void newFromMuseScoreWithoutExchangeFile();
    void unwritableEnvironmentStopsImitate();
    void scaleQuestionsPassOverEmptyVoice();
};

void TestImportFlows::init()
{
    // The environment path can hold a file after an imitate flow or a folder after
    // unwritableEnvironmentStopsImitate(). QFile::remove() does not delete folders and rmdir()
    // does not delete files, so both are called and the one that does not apply fails quietly.
    // rmdir() needs the folder to be empty.
    QFile::remove(envPath());
    QDir().rmdir(envPath());
    // newFromMuseScoreWithoutExchangeFile() depends on this file being absent, while other tests
    // put a copy of the fixture there.
    QFile::remove(home(QStringLiteral("musescore_exported.musicxml")));
    // Drops a geometry stored by an earlier dialog, which would otherwise change the size checked
    // in form() and make the "contains geometry" check in choices() fail.
    QSettings(QStringLiteral("ziveriziriz"), QStringLiteral("Kolvarine_ImportExport")).clear();
}

// Pins the look and the starting state of the dialog: its size, the exact captions, the
// preselected options and which group box holds which button.
void TestImportFlows::form()
{
    DialogImportExport dialog;
    dialog.retranslateUi();
    QCOMPARE(dialog.size(), QSize(480, 280));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Kolvarine: Import/Export MusicXML"));
    // Captions are compared letter by letter with what the dialog shows, spelling included, so a
    // change of wording in the dialog has to be repeated here.
    const QList<QPair<const char *, const char *>> texts = {
        {"groupBoxImportMusicXML", "Import MusicXML"},
        {"groupBoxImportSource", "Source"},
        {"radioButtonImportFile", "File"},
        {"radioButtonImportMS", "MuseScore"},
        {"groupBoxImportOptions", "Options"},
        {"radioButtonImportNew", "New (with defaut settings)"},
        {"radioButtonImportImitate", "Imitate (with active score's settings)"},
        {"radioButtonImportUpdate", "Update (replacing active score)"},
        {"pushButtonImport", "Import"},
        {"groupBoxExportMusicXML", "Export MusicXML"},
        {"groupBoxExportTarget", "Target"},
        {"radioButtonExportFile", "File"},
        {"radioButtonExportMS", "MuseScore"},
        {"groupBoxExportOptions", "Options"},
        {"checkBoxStaffNote", "With Note Names in Lyrics"},
        {"pushButtonExport", "Export"},
        {"pushButtonClose", "Close"},
    };
    for (const auto &[name, text] : texts) {
        QObject *widget = child<QObject>(&dialog, name);
        // Stops with the widget's name as the message. The check has to come before the casts,
        // because the comparison below dereferences the result.
        QVERIFY2(widget, name);
        const auto *group = qobject_cast<QGroupBox *>(widget);
        const auto *button = qobject_cast<QAbstractButton *>(widget);
        // A group box keeps its caption in title() and a button in text(). A widget that is
        // neither would leave both casts null, so the table may list only these two kinds.
        QCOMPARE(group ? group->title() : button->text(), QLatin1String(text));
    }
    QVERIFY(child<QRadioButton>(&dialog, "radioButtonImportFile")->isChecked());
    QVERIFY(child<QRadioButton>(&dialog, "radioButtonImportNew")->isChecked());
    QVERIFY(child<QRadioButton>(&dialog, "radioButtonExportFile")->isChecked());
    QVERIFY(!child<QCheckBox>(&dialog, "checkBoxStaffNote")->isChecked());
    QCOMPARE(child<QPushButton>(&dialog, "pushButtonImport")->font().pointSize(), 14);
    QCOMPARE(child<QPushButton>(&dialog, "pushButtonExport")->font().pointSize(), 14);
    QVERIFY(child<QGroupBox>(&dialog, "groupBoxImportMusicXML")->isAncestorOf(child<QWidget>(&dialog, "pushButtonImport")));
    QVERIFY(child<QGroupBox>(&dialog, "groupBoxExportMusicXML")->isAncestorOf(child<QWidget>(&dialog, "checkBoxStaffNote")));
}

// Each row names the buttons switched on beforehand, the button clicked and the one signal
// expected. Source and option combine independently: File with Imitate gives sigImportImitate,
// MuseScore with Imitate gives sigImportImitateMuseScore. For the export, target and note name box
// combine in the same way into four signals.
void TestImportFlows::choices_data()
{
    QTest::addColumn<bool>("scoreOpen");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QString>("signal");
    const QStringList file{"radioButtonImportFile"};
    const QStringList ms{"radioButtonImportMS"};
    QTest::newRow("file new") << true << "pushButtonImport" << file + QStringList{"radioButtonImportNew"} << "sigImportNew";
    QTest::newRow("file imitate") << true << "pushButtonImport" << file + QStringList{"radioButtonImportImitate"}
                                  << "sigImportImitate";
    QTest::newRow("file update") << true << "pushButtonImport" << file + QStringList{"radioButtonImportUpdate"}
                                 << "sigImportUpdatePure";
    QTest::newRow("musescore new") << true << "pushButtonImport" << ms + QStringList{"radioButtonImportNew"}
                                   << "sigImportNewMuseScore";
    QTest::newRow("musescore imitate") << true << "pushButtonImport" << ms + QStringList{"radioButtonImportImitate"}
                                       << "sigImportImitateMuseScore";
    QTest::newRow("musescore update") << true << "pushButtonImport" << ms + QStringList{"radioButtonImportUpdate"}
                                      << "sigImportUpdateFromMuseScore";
    // Without a score the option chosen before gives way to New.
    QTest::newRow("no score, imitate chosen before") << false << "pushButtonImport"
                                                     << file + QStringList{"radioButtonImportImitate"} << "sigImportNew";
    // The source survives the loss of the score while the option does not: MuseScore stays chosen,
    // Update falls back to New, and the signal is therefore sigImportNewMuseScore.
    QTest::newRow("no score, musescore") << false << "pushButtonImport" << ms + QStringList{"radioButtonImportUpdate"}
                                         << "sigImportNewMuseScore";
    QTest::newRow("export file") << true << "pushButtonExport" << QStringList{"radioButtonExportFile"}
                                 << "sigExportMusicXMLFileClean";
    QTest::newRow("export musescore") << true << "pushButtonExport" << QStringList{"radioButtonExportMS"}
                                      << "sigExportToMuseScoreClean";
    QTest::newRow("export file with names") << true << "pushButtonExport"
                                            << QStringList{"radioButtonExportFile", "checkBoxStaffNote"}
                                            << "sigExportMusicXMLWithLyrics";
    QTest::newRow("export musescore with names") << true << "pushButtonExport"
                                                 << QStringList{"radioButtonExportMS", "checkBoxStaffNote"}
                                                 << "sigExportMusicXMLWithLyricsToMS";
}

// Sets up the dialog with a score, makes the row's choices, then hands it the state under test and
// clicks. This order imitates a dialog that is reused after the last score was closed.
void TestImportFlows::choices()
{
    QFETCH(bool, scoreOpen);
    QFETCH(QString, button);
    QFETCH(QStringList, checked);
    QFETCH(QString, signal);
    Score score(QStringLiteral(KOLVARINE_VERSION), 0, false);
    DialogImportExport dialog;
    // The choices are made while a score is set, so Imitate and Update are available at this point
    // even in the rows that end without one.
    dialog.setDialogImportExport(&score);
    for (const QString &name : checked)
        child<QAbstractButton>(&dialog, qPrintable(name))->setChecked(true);
    // The second call is the one under test. With a null score it has to disable Imitate, Update
    // and the export group, and move a checked Imitate or Update to New.
    dialog.setDialogImportExport(scoreOpen ? &score : nullptr);

    QCOMPARE(child<QWidget>(&dialog, "radioButtonImportImitate")->isEnabled(), scoreOpen);
    QCOMPARE(child<QWidget>(&dialog, "radioButtonImportUpdate")->isEnabled(), scoreOpen);
    QCOMPARE(child<QWidget>(&dialog, "groupBoxExportMusicXML")->isEnabled(), scoreOpen);
    QVERIFY(child<QWidget>(&dialog, "radioButtonImportNew")->isEnabled());

    // QSignalSpy can be neither copied nor moved, so the vector holds pointers. The spies must
    // exist before the click, as they count only what is emitted after their construction.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const char *name : signalNames) {
        // The leading "2" is the code that Qt's SIGNAL() macro puts before a signature. For
        // "sigImportNew" the result is "2sigImportNew()", the form that the string-based
        // QSignalSpy constructor expects.
        const QByteArray signature = QByteArray("2") + name + "()";
        spies.push_back(std::make_unique<QSignalSpy>(&dialog, signature.constData()));
    }
    dialog.show();
    QTest::mouseClick(child<QPushButton>(&dialog, qPrintable(button)), Qt::LeftButton);
    // Choosing a flow also has to hide the dialog, not just emit the signal.
    QVERIFY(!dialog.isVisible());
    QStringList emitted;
    for (std::size_t i = 0; i < spies.size(); ++i) {
        // Adds the name once per emission. A signal sent twice, or a second signal beside the
        // expected one, makes the list longer than one entry and fails the comparison.
        for (int n = 0; n < spies[i]->count(); ++n)
            emitted.append(QLatin1String(signalNames[i]));
    }
    QCOMPARE(emitted, QStringList{signal});
    // Only Close keeps the geometry.
    QVERIFY(!QSettings(QStringLiteral("ziveriziriz"), QStringLiteral("Kolvarine_ImportExport")).contains("geometry"));
}

void TestImportFlows::closeKeepsGeometry()
{
    for (const bool byButton : {true, false}) {
        // QTest runs init() once for the whole function, not per loop pass. Without this call the
        // geometry stored by the Close button would still be there in the second pass and would
        // hide a missing save in close().
        init();
        DialogImportExport dialog;
        dialog.show();
        dialog.move(40, 30);
        if (byButton)
            QTest::mouseClick(child<QPushButton>(&dialog, "pushButtonClose"), Qt::LeftButton);
        else
            dialog.close();
        QVERIFY(!dialog.isVisible());
        const QSettings settings(QStringLiteral("ziveriziriz"), QStringLiteral("Kolvarine_ImportExport"));
        QVERIFY(!settings.value(QStringLiteral("geometry")).toByteArray().isEmpty());
        // A new dialog, built after the save, is expected to come up in the size of the closed
        // one.
        DialogImportExport again;
        QCOMPARE(again.size(), dialog.size());
    }
}

// The menu entry runs the dialog modally through the prompt seam; the flow chosen starts as the
// dialog hides.
void TestImportFlows::menuRunsChosenFlow()
{
    ScriptedPrompter prompter;
    MainWindow window;
    // Runs while importExport() is still waiting for its dialog. A failing QCOMPARE or QVERIFY in
    // here returns from the lambda alone; the failure is recorded, but the test function goes on
    // with its own checks.
    prompter.onDialog = [&window](QDialog *shown) {
        auto *dialog = window.findChild<DialogImportExport *>();
        QCOMPARE(shown, dialog);
        QVERIFY(!child<QWidget>(dialog, "radioButtonImportImitate")->isEnabled());
        QTest::mouseClick(child<QPushButton>(dialog, "pushButtonImport"), Qt::LeftButton);
    };
    window.importExport();
    QCOMPARE(prompter.dialogs.size(), 1);
    // One question of kind "open" shows that the click on Import reached the file flow with New.
    // No file name was scripted, so the flow ends after that question and leaves no tab behind.
    QCOMPARE(prompter.asked.size(), 1);
    QCOMPARE(prompter.asked[0].kind, QStringLiteral("open"));
    QCOMPARE(prompter.asked[0].title, QStringLiteral("Kolvarine: Import MusicXML file"));
    QCOMPARE(window.tabWidget->count(), 0);
}

void TestImportFlows::flavours_data()
{
    QTest::addColumn<QString>("flavour");
    // Result code with which the part dialog ends: 2 for OK, 0 for a closed window, -1 where no
    // part dialog is expected at all.
    QTest::addColumn<int>("partDialogResult");
    QTest::addColumn<bool>("imitated");
    // Expected state of the modified flag right after the import. Imitating from MuseScore is the
    // one row that expects an unmodified score.
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("logLine");
    QTest::newRow("new file, OK") << "importNew" << 2 << false << true << "importNew completed-------------";
    QTest::newRow("new file, window closed") << "importNew" << 0 << false << true << "importNew completed-------------";
    QTest::newRow("imitate file") << "importImitate" << -1 << true << true << "importDup completed-------------";
    QTest::newRow("new musescore, OK") << "importNewMuseScore" << 2 << false << true
                                       << "importNewMuseScore completed-------------";
    QTest::newRow("new musescore, window closed") << "importNewMuseScore" << 0 << false << true
                                                  << "importNewMuseScore completed-------------";
    QTest::newRow("imitate musescore") << "importImitateMuseScore" << -1 << true << false
                                       << "importDupMuseScore completed-------------";
}

// Runs one import flow by name beside an already open source score, then checks the new tab, the
// settings it took, the log and every question and dialog on the way.
void TestImportFlows::flavours()
{
    QFETCH(QString, flavour);
    QFETCH(int, partDialogResult);
    QFETCH(bool, imitated);
    QFETCH(bool, modified);
    QFETCH(QString, logLine);
    ScriptedPrompter prompter;
    MainWindow window;
    const Score *source = openSource(window);
    const bool museScore = flavour.endsWith(QLatin1String("MuseScore"));
    // The MuseScore flows read a fixed file in the home folder, so the fixture goes there under
    // that name. The file flows take whatever path the prompter returns.
    const QString path = copyFixture(museScore ? QStringLiteral("musescore_exported.musicxml")
                                               : QStringLiteral("flows/piece.musicxml"));
    // Set in all rows, though the MuseScore flows have no use for it because they ask for no file.
    prompter.fileNames = {path};
    // The part dialog: the user makes the first part a koto and the second a sangen.
    prompter.onDialog = [&window](QDialog *dialog) {
        if (dialog != window.partDialog) {
            dialog->reject();
            return;
        }
        window.curScore()->parts[0]->notationstyle = KotoIkuta;
        window.curScore()->parts[1]->notationstyle = SangenIkuta;
        dialog->done(QTest::currentDataTag() == QByteArray("new file, OK")
                             || QTest::currentDataTag() == QByteArray("new musescore, OK")
                         ? 2
                         : QDialog::Rejected);
    };
    // The koto question cancelled, the sangen one answered.
    prompter.texts = {QString(), QStringLiteral("Sangen 2Agari")};
    // The flow is called by its name from the data row, which works only for methods known to the
    // meta-object system. invokeMethod() returns false for an unknown name, so a misspelt flavour
    // fails here.
    QVERIFY(QMetaObject::invokeMethod(&window, qPrintable(flavour)));

    // The source score keeps its tab and the import opens a second one; an import that replaced
    // the active score would leave one.
    QCOMPARE(window.tabWidget->count(), 2);
    Score *score = window.curScore();
    QVERIFY(score != source);
    QCOMPARE(window.tabWidget->tabText(window.tabWidget->currentIndex()), QFileInfo(path).baseName());
    QCOMPARE(window.windowTitle(), QStringLiteral("Kolvarine - ") + path);
    // The environment file is written by the imitate flows and must be absent after a new import.
    QCOMPARE(QFile::exists(envPath()), imitated);
    QCOMPARE(score->parts[0]->noteFontSize, imitated ? 7.5 : 5.0);
    QCOMPARE(score->page->measuresPerLine, imitated ? 3 : score->defaultPage->measuresPerLine);
    if (imitated) {
        // No part of the imitated score writes note names: the first one is switched on.
        QVERIFY(score->parts[0]->partOutput);
        QVERIFY(!score->parts[1]->partOutput);
    }
    QCOMPARE(score->modified, modified);
    QVERIFY(score->logText.endsWith(logLine + QLatin1Char('\n')));
    // An imported score has no file path of its own yet, as it was not saved in the program's
    // format; the path it came from is kept separately.
    QCOMPARE(score->getFilePath(), QString());
    QCOMPARE(score->getXmlFilePath(), path);

    // The part dialog after a new import only; its OK brings the scale questions.
    QCOMPARE(prompter.dialogs.size() > 0, partDialogResult >= 0);
    const bool asked = partDialogResult == 2;
    QCOMPARE(itemQuestions(prompter),
             asked ? QStringList({"Koto Scale|Select the numer of strings of Koto for Part: 1",
                                  "Sangen/Shamisen Tuning|Select a tuning method for Part 2"})
                   : QStringList());
    QCOMPARE(directiveTexts(score->noteAt({ItemNote, 0, 0, 0, 0, -1})), QStringList());
    // The second answer, "Sangen 2Agari", becomes a directive on the first note of the second
    // part. The cancelled koto question leaves the first part's note without one, and the single
    // accepted scale makes one undo step.
    QCOMPARE(directiveTexts(score->noteAt({ItemNote, 0, 1, 0, 0, -1})),
             asked ? QStringList({".scaleSangen{4,11,16}'Sangen_2Agari'"}) : QStringList());
    QCOMPARE(score->undoStack->count(), asked ? 1 : 0);
    // The scale dialog opened on the added scale.
    QCOMPARE(prompter.dialogs.size(), asked ? 2 : (partDialogResult >= 0 ? 1 : 0));
    // Files that MuseScore wrote raise no box.
    QCOMPARE(prompter.askedTexts().filter(QStringLiteral("created by")), QStringList());
}

// Imports a file whose name has two dots and whose text no longer says which program wrote it.
void TestImportFlows::baseNameAndUnknownCreator()
{
    ScriptedPrompter prompter;
    MainWindow window;
    QString text = readTextFile(testDataPath(QStringLiteral("import-three-parts.musicxml")));
    // In this pattern the dot does not match a line break, so the element is removed only if it
    // stands on a single line in the fixture.
    text.remove(QRegularExpression(QStringLiteral("<identification>.*</identification>")));
    const QString path = home(QStringLiteral("named/song.v2.musicxml"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();
    prompter.fileNames = {path};
    window.importNew();
    // baseName() stops at the first dot: "song.v2.musicxml" gives "song" and not "song.v2".
    QCOMPARE(window.tabWidget->tabText(0), QStringLiteral("song"));
    QCOMPARE(prompter.askedTexts().filter(QStringLiteral("created by")),
             QStringList({"Imported MusicXML file was created by [Unknow] which is not tested by Kolvarine. Please "
                          "remake the musicxml file using MuseScore!"}));
}

// An imitate import leaves its environment file behind, and the new import that follows must not
// pick up those settings.
void TestImportFlows::imitateThenNewTakesDefaults()
{
    ScriptedPrompter prompter;
    MainWindow window;
    openSource(window);
    const QString path = copyFixture(QStringLiteral("flows/piece.musicxml"));
    // Two names for two imports: the first answers importImitate(), the second importNew().
    prompter.fileNames = {path, path};
    window.importImitate();
    QCOMPARE(window.curScore()->parts[0]->noteFontSize, 7.5);
    QVERIFY(QFile::exists(envPath()));
    window.importNew();
    QCOMPARE(window.tabWidget->count(), 3);
    // The file is gone again after the new import, which is why the font size is back at 5.0 and
    // the page values equal the default page.
    QVERIFY(!QFile::exists(envPath()));
    const Score *fresh = window.curScore();
    QCOMPARE(fresh->parts[0]->noteFontSize, 5.0);
    QVERIFY(!fresh->page->pageValuesDifferFrom(fresh->defaultPage));
}

// The exchange file was never written: the reader says so, and no tab is left.
void TestImportFlows::newFromMuseScoreWithoutExchangeFile()
{
    ScriptedPrompter prompter;
    MainWindow window;
    window.importNewMuseScore();
    QCOMPARE(window.tabWidget->count(), 0);
    QCOMPARE(prompter.asked.size(), 1);
    QVERIFY(prompter.asked[0].text.startsWith(QStringLiteral("Can't read file (")));
    QVERIFY(prompter.dialogs.isEmpty());

    // The second half repeats the case with a score open, so that the imitate flow has something
    // to imitate. The prompts are cleared after openSource() so that the count covers this flow
    // alone.
    openSource(window);
    prompter.asked.clear();
    window.importImitateMuseScore();
    QCOMPARE(window.tabWidget->count(), 1);
    QCOMPARE(prompter.asked.size(), 1);
    QVERIFY(prompter.asked[0].text.startsWith(QStringLiteral("Can't read file (")));
}

// A folder stands where the environment file goes: the warning, and no import with
// settings that are not the active score's.
void TestImportFlows::unwritableEnvironmentStopsImitate()
{
    ScriptedPrompter prompter;
    MainWindow window;
    openSource(window);
    // mkpath() creates the environment path itself as a folder, so opening it as a file for
    // writing fails. The following init() removes the folder.
    QVERIFY(QDir().mkpath(envPath()));
    prompter.fileNames = {copyFixture(QStringLiteral("flows/piece.musicxml"))};
    window.importImitate();
    QCOMPARE(window.tabWidget->count(), 1);
    // The file is asked for first and the environment is written afterwards, so the warning is the
    // second entry. The MuseScore flow below asks for no file, so there the warning is the first
    // and only one.
    QCOMPARE(prompter.asked.size(), 2);
    QCOMPARE(prompter.asked[0].kind, QStringLiteral("open"));
    QVERIFY(prompter.asked[1].text.startsWith(QStringLiteral("Can't write file (")));

    prompter.asked.clear();
    // The exchange file is put in place so that a stop can come only from the environment file and
    // not from a missing import.
    copyFixture(QStringLiteral("musescore_exported.musicxml"));
    window.importImitateMuseScore();
    QCOMPARE(window.tabWidget->count(), 1);
    QCOMPARE(prompter.asked.size(), 1);
    QVERIFY(prompter.asked[0].text.startsWith(QStringLiteral("Can't write file (")));
}

// A koto part without a note where the scale would go is not asked about.
void TestImportFlows::scaleQuestionsPassOverEmptyVoice()
{
    ScriptedPrompter prompter;
    MainWindow window;
    QString text = readTextFile(testDataPath(QStringLiteral("import-three-parts.musicxml")));
    // The koto's first measure alone loses its note.
    const QString first = QStringLiteral("<note><pitch><step>E</step><octave>4</octave></pitch><duration>4</duration>"
                                         "<type>whole</type></note>");
    // Removing by position takes out one occurrence; remove(first) would strip the same note from
    // later places as well. The search string has to match the fixture exactly.
    text.remove(text.indexOf(first), first.size());
    const QString path = home(QStringLiteral("empty/first.musicxml"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();
    QVERIFY(window.importXmlFile2(false, path));
    Score *score = window.curScore();
    // Styles are set directly, without the part dialog, and cover a koto with no first note, a
    // shamisen and a koto with notes.
    score->parts[0]->notationstyle = KotoSeiha;
    score->parts[1]->notationstyle = ShamisenBunka;
    score->parts[2]->notationstyle = KotoIkuta;
    // Answers are used up in the order of the questions: the null string cancels the tuning for
    // Part 2, and "Koto 20 Strings" goes to Part 3. A question for the empty first part would take
    // the first answer and shift the rest.
    prompter.texts = {QString(), QStringLiteral("Koto 20 Strings")};
    window.addScaleDirectivesToNewScore();
    QCOMPARE(itemQuestions(prompter), QStringList({"Sangen/Shamisen Tuning|Select a tuning method for Part 2",
                                                   "Koto Scale|Select the numer of strings of Koto for Part: 3"}));
    QCOMPARE(directiveTexts(score->noteAt({ItemNote, 0, 2, 0, 0, -1})),
             QStringList({".scale{2,4,6,7,9,11,13,14,16,18,19,21,23,25,26,28,30,31,33,35,37}'Koto20'"}));
}

// The class with Q_OBJECT is declared in this source file, so the generated moc code has to be
// included after it.
QTEST_MAIN(TestImportFlows)
#include "tst_importflows.moc"
