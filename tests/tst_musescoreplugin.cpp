// The MuseScore plug-ins' dialog and their generation, run as the user runs them: the Tools
// menu entry, the dialog's buttons clicked while it is open.

#include "shell/dialogmsplugin.h"
#include "shell/mainwindow.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResource>
#include <QTest>

namespace {

// Compared whole with the text of the message box, so every space and line break in it counts.
const QString success = "Plugin files successfully generated.\nPlease activate following two plugins (if not yet "
                        "activated) \non MuseScore (using Plugin Manager)!\n\nImport MusicXML from Kolvarine\nExport "
                        "MusiXML to Kolvarine";
// The order matters twice: generated[n] is written from resources[n], and the names stand in the
// alphabetical order in which a sorted folder listing returns them.
const QStringList generated = {"ExportMusicXMLtoKolvarine.qml", "ImportMusicXMLfromKolvarine.qml"};
const QStringList resources = {":/musescoreplugin/ExportMusicXMLtoKolvarine_MS3.qml",
                               ":/musescoreplugin/ImportMusicXMLfromKolvarine_MS3.qml"};

// Opens the dialog from the menu; `act` clicks in it while it is open.
void runDialog(MainWindow &window, ScriptedPrompter &prompter, const std::function<void(DialogMSPlugin *)> &act)
{
    // The handler holds `act` by reference, which is good only until runDialog returns; that is
    // why it is cleared again after the trigger.
    prompter.onDialog = [&act](QDialog *dialog) {
        act(qobject_cast<DialogMSPlugin *>(dialog));
        // Closes the dialog once `act` is done, so no call leaves one open for the next.
        dialog->reject();
    };
    window.findChild<QAction *>(QStringLiteral("actionGenerateMuseScorePlugins"))->trigger();
    prompter.onDialog = nullptr;
}

// Looks the button up by object name under the common base class, so one helper serves push and
// radio buttons alike. The name must exist in the form: findChild gives null for an unknown one,
// and the click would have no target.
void click(DialogMSPlugin *dialog, const char *button)
{
    QTest::mouseClick(dialog->findChild<QAbstractButton *>(QLatin1String(button)), Qt::LeftButton);
}

// Puts the text straight into the line edit in place of typing it key by key; whatever stood there
// before is replaced.
void setFolder(DialogMSPlugin *dialog, const QString &folder)
{
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEditMSPluginFolder"))->setText(folder);
}

// A home folder of its own for one case; the previous one comes back at the end of the scope.
class HomeFolder
{
public:
    // `kept` takes the old HOME in the initializer list, before the body replaces it. The tests
    // create this object ahead of their MainWindow, so the window is both built and destroyed
    // while the new home is in force.
    explicit HomeFolder(const QString &name) : kept(qgetenv("HOME"))
    {
        path = QString::fromLocal8Bit(kept) + QStringLiteral("/homes/") + name;
        // Clears what an earlier run left under the same name, since the cases depend on which
        // folders exist and which do not.
        QDir(path).removeRecursively();
        QDir().mkpath(path);
        qputenv("HOME", path.toLocal8Bit());
    }
    // Runs also when a failed QCOMPARE or QVERIFY returns early from a test, so the next case does
    // not inherit this home.
    ~HomeFolder() { qputenv("HOME", kept); }
    QString path;

private:
    QByteArray kept;
};

} // namespace

class TestMuseScorePlugin : public QObject
{
    Q_OBJECT
private slots:
    void formTexts();
    void textsFollowTheLanguage_data();
    void textsFollowTheLanguage();
    void resourcesStoredAsWritten();
    void defaultFolder_data();
    void defaultFolder();
    void folderChooser();
    void generation_data();
    void generation();
    void missingFolder();
    void importFileBlocked();
};

// Reads the dialog without opening it: it is already a child of the window once the window is
// built.
void TestMuseScorePlugin::formTexts()
{
    MainWindow window;
    auto *dialog = window.findChild<DialogMSPlugin *>();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Generate MuseScore 3 Plugins"));
    // A group box keeps its caption in the "title" property, while labels and buttons use "text".
    // Reading through the property system lets one lambda cover them all; a name missing from the
    // form would give a null widget here.
    const auto text = [dialog](const char *name) {
        QObject *widget = dialog->findChild<QObject *>(QLatin1String(name));
        return widget->property(qobject_cast<QGroupBox *>(widget) ? "title" : "text").toString();
    };
    QCOMPARE(text("labelNote"), QStringLiteral("Caution!: Plugin for MuseScore 4 is not supported."));
    QCOMPARE(text("groupBoxMSVersion"), QStringLiteral("Select the MuseScore Version (2 or 3)"));
    QCOMPARE(text("radioButtonMS2"), QStringLiteral("MuseScore 2"));
    QCOMPARE(text("radioButtonMS3"), QStringLiteral("MuseScore 3"));
    QCOMPARE(text("pushButtonTry"), QStringLiteral("Try Generating Plugins"));
    QCOMPARE(text("labelMSPlugin"),
             QStringLiteral("If unsuccesful (the plugin folder is not found), check the plugin folder on MuseScore\nby "
                            "'Preferences' command > 'General' tab > 'Folders' > 'Plugin'.\nand change the folder to "
                            "point to the correct one, then retry."));
    QCOMPARE(text("pushButtonFolderChange"), QStringLiteral("Change Folder"));
    QCOMPARE(text("pushButtonClose"), QStringLiteral("Close"));
    // Version 2 is still shown but can't be chosen, which leaves "V3" as the version the dialog
    // reports.
    auto *two = dialog->findChild<QRadioButton *>(QStringLiteral("radioButtonMS2"));
    QVERIFY(!two->isEnabled() && !two->isChecked());
    QVERIFY(dialog->findChild<QRadioButton *>(QStringLiteral("radioButtonMS3"))->isChecked());
    QCOMPARE(dialog->museScoreVersion(), QStringLiteral("V3"));
}

void TestMuseScorePlugin::textsFollowTheLanguage_data()
{
    addLanguageRows();
}

// Each row names a language's menu entry and its translation file. The entry is triggered after
// the window is built, so the dialog that exists by then has to change its texts in place.
void TestMuseScorePlugin::textsFollowTheLanguage()
{
    QFETCH(QString, entry);
    QFETCH(QString, file);
    const ExpectedTexts translated(file);
    // Stops here if the translation file could not be loaded, because the comparisons below take
    // their expected texts from it.
    QVERIFY(translated.loaded);
    MainWindow window;
    window.findChild<QAction *>(entry)->trigger();
    auto *dialog = window.findChild<DialogMSPlugin *>();
    QCOMPARE(dialog->windowTitle(), translated("DialogMSPlugin", "Generate MuseScore 3 Plugins"));
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonTry"))->text(),
             translated("DialogMSPlugin", "Try Generating Plugins"));
    // The radio buttons keep the form's texts in every language.
    QCOMPARE(dialog->findChild<QRadioButton *>(QStringLiteral("radioButtonMS3"))->text(), QStringLiteral("MuseScore 3"));
}

// The plug-ins are kept as the text they are written out as.
void TestMuseScorePlugin::resourcesStoredAsWritten()
{
    for (const QString &name : resources) {
        const QResource resource(name);
        QVERIFY2(resource.isValid(), qPrintable(name));
        QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
        const QString text = QString::fromUtf8(fileBytes(name));
        // Exactly one placeholder, and the next check pins it to the VT_Path line. generation()
        // builds its expected files by replacing every occurrence, so a second one elsewhere would
        // be changed as well.
        QCOMPARE(text.count(QStringLiteral("YourHomeDirectory")), 1);
        QVERIFY(text.contains(QStringLiteral("var VT_Path = \"YourHomeDirectory\";")));
        QVERIFY(text.contains(QStringLiteral("import MuseScore 3.0")));
        QVERIFY(text.contains(QStringLiteral("requiresScore: false")));
    }
}

// The rows fix the order of preference: the Japanese folder wins even when "Plugins" exists too,
// then "Plugins", and "Plugin" is shown when neither is there, whether or not it exists itself.
void TestMuseScorePlugin::defaultFolder_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Japanese folder") << QStringList {"プラグイン", "Plugins"} << "プラグイン";
    QTest::newRow("English folder") << QStringList {"Plugins"} << "Plugins";
    QTest::newRow("neither") << QStringList() << "Plugin";
    QTest::newRow("the singular exists") << QStringList {"Plugin"} << "Plugin";
}

void TestMuseScorePlugin::defaultFolder()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, shown);
    // The row's tag goes into the folder name, so folders made for one row can't be found by
    // another.
    HomeFolder home(QStringLiteral("default-%1").arg(QTest::currentDataTag()));
    const QString folder = home.path + QStringLiteral("/Documents/MuseScore3/");
    for (const QString &name : existing)
        QDir().mkpath(folder + name);

    ScriptedPrompter prompter;
    MainWindow window;
    QString seen;
    // The path is copied out while the dialog is open, and compared only after it has closed.
    runDialog(window, prompter, [&seen](DialogMSPlugin *dialog) { seen = dialog->pluginPath(); });
    QCOMPARE(seen, folder + shown);
    QCOMPARE(prompter.dialogs.size(), 1);
    QCOMPARE(prompter.dialogs.first().title, QStringLiteral("Generate MuseScore 3 Plugins"));
    // A folder typed by hand lasts until the dialog opens again.
    runDialog(window, prompter, [](DialogMSPlugin *dialog) { setFolder(dialog, QStringLiteral("/typed")); });
    // The third opening must show the default again, not the "/typed" set in the second.
    runDialog(window, prompter, [&seen](DialogMSPlugin *dialog) { seen = dialog->pluginPath(); });
    QCOMPARE(seen, folder + shown);
}

void TestMuseScorePlugin::folderChooser()
{
    ScriptedPrompter prompter;
    MainWindow window;
    QStringList seen;
    // Answers for the two choosers in order: first an empty name, which is what Qt returns for a
    // cancelled chooser, then a real choice. The first must leave "/start" in place, the second
    // replaces it.
    prompter.fileNames = {QString(), QStringLiteral("/chosen/folder")};
    runDialog(window, prompter, [&seen](DialogMSPlugin *dialog) {
        setFolder(dialog, QStringLiteral("/start"));
        click(dialog, "pushButtonFolderChange");
        seen.append(dialog->pluginPath());
        click(dialog, "pushButtonFolderChange");
        seen.append(dialog->pluginPath());
    });
    QCOMPARE(seen, QStringList({"/start", "/chosen/folder"}));
    QCOMPARE(prompter.asked.size(), 2);
    QCOMPARE(prompter.asked[0].kind, QStringLiteral("directory"));
    QCOMPARE(prompter.asked[0].title, QStringLiteral("Open Directory"));
    // The chooser starts from the folder in the line edit at that moment, here the one set by
    // hand.
    QCOMPARE(prompter.asked[0].dir, QStringLiteral("/start"));
}

// Try, twice: the subfolder made, both files written with the home folder for the placeholder,
// the same files the second time, a success box each time, the version kept as "V3".
void TestMuseScorePlugin::generation_data()
{
    // `written` is the end of the path as it must stand inside a quoted QML string: quotes and
    // backslashes get a backslash before them, and a slash closes the path. So back\slash becomes
    // back\\slash/ in the file.
    QTest::addColumn<QString>("homeName");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain home") << "plain" << "plain/";
    QTest::newRow("home with a quote") << "say \"hi\"" << "say \\\"hi\\\"/";
    QTest::newRow("home with a backslash") << "back\\slash" << "back\\\\slash/";
}

void TestMuseScorePlugin::generation()
{
    QFETCH(QString, homeName);
    QFETCH(QString, written);
    HomeFolder home(homeName);
    const QString plugins = home.path + QStringLiteral("/Documents/MuseScore3/Plugins");
    QDir().mkpath(plugins);

    ScriptedPrompter prompter;
    MainWindow window;
    // Starts from another version, so the "V3" checked below can only have been set during this
    // test.
    window.msPluginVersion = QStringLiteral("V2");
    // Holds the bytes after the first Try; the second click writes over the files, and the loop
    // below compares the two results.
    QList<QByteArray> first;
    runDialog(window, prompter, [&](DialogMSPlugin *dialog) {
        click(dialog, "pushButtonTry");
        for (const QString &name : generated)
            first.append(fileBytes(plugins + QStringLiteral("/Kolvarine/") + name));
        click(dialog, "pushButtonTry");
    });
    QCOMPARE(prompter.askedTexts(), QStringList({success, success}));
    QCOMPARE(prompter.asked.first().title, QStringLiteral("Generate MuseScore Plugin Files"));
    QCOMPARE(window.msPluginVersion, QStringLiteral("V3"));
    // The part of HOME before the case's own name: for "plain" the last five characters go,
    // leaving the path up to and including "homes/". Only the name carries the characters under
    // test, so `written` can be appended in its escaped form.
    const QString prefix = QString::fromLocal8Bit(qgetenv("HOME")).chopped(homeName.size());
    // A comparison of the whole listing, so an extra file in the subfolder fails as much as a
    // missing one.
    QCOMPARE(QDir(plugins + QStringLiteral("/Kolvarine")).entryList(QDir::Files, QDir::Name), generated);
    for (int n = 0; n < 2; ++n) {
        const QByteArray bytes = fileBytes(plugins + QStringLiteral("/Kolvarine/") + generated[n]);
        QCOMPARE(bytes, first[n]);
        const QString expected = QString::fromUtf8(fileBytes(resources[n]))
                                     .replace(QStringLiteral("YourHomeDirectory"), prefix + written);
        QCOMPARE(QString::fromUtf8(bytes), expected);
    }
}

// Try on a folder that does not exist must give one warning naming that folder, and create
// nothing.
void TestMuseScorePlugin::missingFolder()
{
    HomeFolder home(QStringLiteral("missing"));
    ScriptedPrompter prompter;
    MainWindow window;
    const QString folder = home.path + QStringLiteral("/no/such");
    runDialog(window, prompter, [&folder](DialogMSPlugin *dialog) {
        setFolder(dialog, folder);
        click(dialog, "pushButtonTry");
    });
    QCOMPARE(prompter.asked.size(), 1);
    QCOMPARE(prompter.asked.first().title, QStringLiteral("Setup MuseScore plugins"));
    QCOMPARE(prompter.asked.first().text,
             QStringLiteral("Plugin folder %1 does not exist.\n\nIf MuseScore has not been installed yet, install it "
                            "and retry.\n\nIf installed already, check MuseScore's plugin folder path (name)\nby "
                            "'Preferences' > 'General' > 'Folder' > 'Plugin Folder' on MuseScore.")
                 .arg(folder));
    // Checks the topmost missing folder rather than the full path, so a partly created path would
    // be noticed too.
    QVERIFY(!QFileInfo::exists(home.path + QStringLiteral("/no")));
}

// A folder in the import file's place: the export file is written, the singular warning shown,
// and the version stays as it was.
void TestMuseScorePlugin::importFileBlocked()
{
    HomeFolder home(QStringLiteral("blocked"));
    const QString target = home.path + QStringLiteral("/Documents/MuseScore3/Plugins/Kolvarine/");
    // A directory under the import file's name can't be opened for writing as a file. mkpath also
    // makes the Kolvarine folder above it, so the export file has a place to go.
    QDir().mkpath(target + generated[1]);
    ScriptedPrompter prompter;
    MainWindow window;
    window.msPluginVersion = QStringLiteral("V2");
    runDialog(window, prompter, [](DialogMSPlugin *dialog) { click(dialog, "pushButtonTry"); });
    QCOMPARE(prompter.asked.size(), 1);
    QCOMPARE(prompter.asked.first().title, QStringLiteral("Setup MuseScore plugin"));
    // Only the start of the message is compared; what follows the file name is left open.
    QVERIFY(prompter.asked.first().text.startsWith(QStringLiteral("Can't write file (%1)!:\n").arg(target + generated[1])));
    QVERIFY(fileBytes(target + generated[0]).contains("musescore_exported.musicxml"));
    // One file written out of two does not count as success, so the version set before the dialog
    // is still there.
    QCOMPARE(window.msPluginVersion, QStringLiteral("V2"));
}

// Supplies main() with an application object, which the widgets need. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMuseScorePlugin)
#include "tst_musescoreplugin.moc"
