/*
 * Drives a real MainWindow through its language entries and checks the texts of actions, menus,
 * dialogs and tabs, along with what lands in the stored settings. The window takes its language
 * from the store when it is built, so a test that needs a stored value writes it before creating
 * the window; init() empties the store ahead of each run. Expected texts are looked up in the
 * translation files instead of being spelled out here. Two tests build no window and read those
 * files as XML to check the entries themselves.
 */
#include "testsupport.h"

#include "score.h"
#include "shell/mainwindow.h"
#include "shell/notenamedialog.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDomDocument>
#include <QLibraryInfo>
#include <QPushButton>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QTabWidget>
#include <QTranslator>
#include <QTest>

namespace {

// Each call opens the store anew under the same two names, so it sees what the window wrote
// through its own settings object. A QSettings can't be copied; returning it works because the
// object is built directly in the caller.
QSettings mainStore()
{
    return QSettings(QStringLiteral("ziveriziriz"), QStringLiteral("Kolvarine_Main"));
}

// The name is the action's object name, not its visible text, so the lookup still works after the
// language has changed. An unknown name gives null, and the callers use the result at once.
QAction *act(MainWindow &window, const char *name)
{
    return window.findChild<QAction *>(QLatin1String(name));
}

QString languagesFolder()
{
    return testDataPath(QStringLiteral("../../languages"));
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data fills the rows
// for the slot of the same name without that ending, and init() runs before every row, not once
// per slot.
class TestLanguages : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void settingsOnEmptyStore();
    void storedLanguage_data();
    void storedLanguage();
    void switchTakesTextsFromTranslation_data();
    void switchTakesTextsFromTranslation();
    void everyEntryTranslated_data();
    void everyEntryTranslated();
    void wordsNotCopied_data();
    void wordsNotCopied();
    void recentFileWritesWholeStore();
    void qtTextsFollowTheLanguage_data();
    void qtTextsFollowTheLanguage();
    void everyTabSpeaksTheLanguage_data();
    void everyTabSpeaksTheLanguage();
};

// Without this, a language written by one row would be picked up by the window of the next.
void TestLanguages::init()
{
    mainStore().clear();
}

void TestLanguages::settingsOnEmptyStore()
{
    {
        // The window has a block to itself so that it is closed and destroyed before the store is
        // read below.
        MainWindow window;
        window.show();
        QVERIFY(act(window, "actionEnglish")->isChecked());
        QVERIFY(!act(window, "actionJapanese")->isChecked());
        QVERIFY(act(window, "actionNavigator")->isChecked());
        QVERIFY(window.recentFiles.isEmpty());
        QCOMPARE(window.msPluginVersion, QStringLiteral("V2"));
        QVERIFY(window.close());
    }
    QSettings store = mainStore();
    QStringList keys = store.allKeys();
    // The expected list is written in sorted order, so the keys are sorted to compare as a set.
    keys.sort();
    QCOMPARE(keys, (QStringList{"applicationpath", "geometry", "language", "musescoreversion", "navigator",
                                "programversion", "recentFiles"}));
    QCOMPARE(store.value(QStringLiteral("language")).toInt(), 0);
    QCOMPARE(store.value(QStringLiteral("navigator")).toBool(), true);
    QCOMPARE(store.value(QStringLiteral("programversion")).toString(), QStringLiteral(KOLVARINE_VERSION));
    QCOMPARE(store.value(QStringLiteral("musescoreversion")).toString(), QStringLiteral("V2"));
}

// The stored number goes in before the window is built, "checked" names the single entry that must
// then be ticked, and "written" is the number the window saves back. A stored 7, for example,
// ticks English and is saved as 0.
void TestLanguages::storedLanguage_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<int>("written");
    QTest::newRow("English") << 0 << "actionEnglish" << 0;
    QTest::newRow("Japanese") << 2 << "actionJapanese" << 2;
    QTest::newRow("Chinese") << 3 << "actionChinese" << 3;
    // Values this program never writes fall back to English, also when written back.
    QTest::newRow("one") << 1 << "actionEnglish" << 0;
    QTest::newRow("seven") << 7 << "actionEnglish" << 0;
    QTest::newRow("negative") << -2 << "actionEnglish" << 0;
}

void TestLanguages::storedLanguage()
{
    QFETCH(int, stored);
    QFETCH(QString, checked);
    QFETCH(int, written);
    mainStore().setValue(QStringLiteral("language"), stored);
    MainWindow window;
    const QStringList entries = {"actionEnglish", "actionJapanese", "actionChinese"};
    // Going through all three entries proves that exactly one is ticked: the comparison expects
    // true for the named entry and false for the other two.
    for (const QString &name : entries)
        QCOMPARE(window.findChild<QAction *>(name)->isChecked(), name == checked);
    const bool english = checked == QLatin1String("actionEnglish");
    // Both sides are booleans: the English text must be there for English and must be gone for the
    // other languages, so one line serves all rows.
    QCOMPARE(act(window, "actionOpen")->text() == QLatin1String("Open..."), english);
    // Saves directly, without closing the window, to show that a number such as 1 or -2 is
    // replaced by 0 in the store.
    window.writeSettings();
    QCOMPARE(mainStore().value(QStringLiteral("language")).toInt(), written);
}

void TestLanguages::switchTakesTextsFromTranslation_data()
{
    addLanguageRows();
}

void TestLanguages::switchTakesTextsFromTranslation()
{
    QFETCH(QString, entry);
    QFETCH(QString, file);
    const ExpectedTexts translated(file);
    QVERIFY(translated.loaded);
    MainWindow window;
    window.findChild<QAction *>(entry)->trigger();
    QCOMPARE(act(window, "actionOpen")->text(), translated("MainWindow", "Open..."));
    // If the file held the English text as its own translation, the comparison above would pass
    // without any switch; this rules that out.
    QVERIFY(act(window, "actionOpen")->text() != QLatin1String("Open..."));
    QCOMPARE(window.findChild<QMenu *>(QStringLiteral("menuFile"))->title(), translated("MainWindow", "File"));
    QCOMPARE(act(window, "actionViewSamples")->text(), translated("MainWindow", "View Samples..."));
    QCOMPARE(act(window, "actionRunCommandFile")->text(), translated("MainWindow", "Run Command File..."));
    QCOMPARE(act(window, "actionOpenLog")->text(), translated("MainWindow", "Open Log Dialog"));
    // Switching again to the same language keeps it; English removes it.
    window.findChild<QAction *>(entry)->trigger();
    QVERIFY(window.findChild<QAction *>(entry)->isChecked());
    QCOMPARE(act(window, "actionOpen")->text(), translated("MainWindow", "Open..."));
    act(window, "actionEnglish")->trigger();
    QCOMPARE(act(window, "actionOpen")->text(), QStringLiteral("Open..."));
    QVERIFY(!window.findChild<QAction *>(entry)->isChecked());
}

void TestLanguages::everyEntryTranslated_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("language");
    QTest::newRow("Japanese") << "kolvarine_ja.ts" << "ja_JP";
    QTest::newRow("Chinese") << "kolvarine_zh.ts" << "zh_CN";
}

// Every text of the program has its translation: none left unfinished, none empty, and the
// placeholders of each text kept.
void TestLanguages::everyEntryTranslated()
{
    QFETCH(QString, file);
    QFETCH(QString, language);
    QDomDocument document;
    // The .ts file is plain XML, so the entries are checked at their source and not through a
    // compiled translation.
    QVERIFY(document.setContent(readTextFile(languagesFolder() + QLatin1Char('/') + file)));
    const QDomElement root = document.documentElement();
    QCOMPARE(root.attribute(QStringLiteral("language")), language);
    int entries = 0;
    const QDomNodeList messages = root.elementsByTagName(QStringLiteral("message"));
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    for (int i = 0; i < messages.size(); ++i) {
        const QDomElement message = messages.at(i).toElement();
        const QString source = message.firstChildElement(QStringLiteral("source")).text();
        const QDomElement translation = message.firstChildElement(QStringLiteral("translation"));
        // Entries marked this way belong to texts the program no longer has. They are neither
        // checked nor counted.
        if (translation.attribute(QStringLiteral("type")) == QLatin1String("vanished")
            || translation.attribute(QStringLiteral("type")) == QLatin1String("obsolete"))
            continue;
        // Once the two retired types are skipped, a remaining type attribute means the entry is
        // unfinished. The source text is given as the failure message, to find the entry by.
        QVERIFY2(!translation.hasAttribute(QStringLiteral("type")), qPrintable(source));
        QVERIFY2(!translation.text().isEmpty(), qPrintable(source));
        QStringList wanted;
        for (auto it = placeholder.globalMatch(source); it.hasNext();)
            wanted.append(it.next().captured());
        // A source "%1 of %2" asks for "%1" and "%2" anywhere in the translation, as another
        // language may need them in a different order.
        for (const QString &mark : wanted)
            QVERIFY2(translation.text().contains(mark), qPrintable(source + QStringLiteral(" lacks ") + mark));
        ++entries;
    }
    // A file with no messages would pass the loop without a single check, so a minimum number of
    // live entries is required.
    QVERIFY(entries > 200);
}

// Shares the rows of everyEntryTranslated; the language column goes unused here.
void TestLanguages::wordsNotCopied_data()
{
    everyEntryTranslated_data();
}

// A text of words comes out in the language, not as the English copied over: only the names
// of programs and of a scale stay as they are written.
void TestLanguages::wordsNotCopied()
{
    QFETCH(QString, file);
    QDomDocument document;
    QVERIFY(document.setContent(readTextFile(languagesFolder() + QLatin1Char('/') + file)));
    // Matched against the whole source text, which is why "Kolvarine - " with its trailing blank
    // needs an entry of its own.
    const QStringList names = {"Kolvarine", "Kolvarine - ", "MuseScore", "Doremi C"};
    static const QRegularExpression word(QStringLiteral("[a-z]"));
    QStringList copied;
    const QDomNodeList messages = document.documentElement().elementsByTagName(QStringLiteral("message"));
    for (int i = 0; i < messages.size(); ++i) {
        const QDomElement message = messages.at(i).toElement();
        const QString source = message.firstChildElement(QStringLiteral("source")).text();
        const QDomElement translation = message.firstChildElement(QStringLiteral("translation"));
        // A source without a lower-case letter, such as "+ 1", has no word to translate and may
        // stay the same. Entries with any type attribute are passed over too; unfinished ones are
        // already caught by everyEntryTranslated.
        if (translation.hasAttribute(QStringLiteral("type")) || names.contains(source) || !source.contains(word))
            continue;
        if (translation.text() == source)
            copied.append(source);
    }
    // The copied texts are gathered first so that one failure lists them all.
    QVERIFY2(copied.isEmpty(), qPrintable(copied.join(QStringLiteral(", "))));
}

// The store is emptied behind the window's back. Adding a recent file must then write every
// setting from the window's own state, so language 3 comes back together with the other six keys,
// not the file list alone.
void TestLanguages::recentFileWritesWholeStore()
{
    mainStore().setValue(QStringLiteral("language"), 3);
    MainWindow window;
    mainStore().clear();
    window.addRecentFile(testDataPath(QStringLiteral("shell-song.vtcx")));
    QSettings store = mainStore();
    QCOMPARE(store.value(QStringLiteral("language")).toInt(), 3);
    QCOMPARE(store.allKeys().size(), 7);
}

// The standard buttons and file dialogs are Qt's own texts: they come from Qt's translations,
// where the machine has them.
void TestLanguages::qtTextsFollowTheLanguage_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("qtFile");
    QTest::newRow("Japanese") << "actionJapanese" << "qtbase_ja";
    QTest::newRow("Chinese") << "actionChinese" << "qtbase_zh_CN";
}

void TestLanguages::qtTextsFollowTheLanguage()
{
    QFETCH(QString, entry);
    QFETCH(QString, qtFile);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QTranslator expected;
    // Loaded straight from Qt's folder, apart from the window, to have an independent text to
    // compare with.
    if (!expected.load(qtFile, folder))
        QSKIP("Qt's translations are not installed on this machine");
    const QString cancel = expected.translate("QPlatformTheme", "Cancel");
    QVERIFY(!cancel.isEmpty() && cancel != QLatin1String("Cancel"));
    // Builds a new button box on each call, because the button takes its text from the translators
    // installed at that moment.
    const auto cancelText = [] {
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        return box.button(QDialogButtonBox::Cancel)->text();
    };

    MainWindow window;
    window.findChild<QAction *>(entry)->trigger();
    QCOMPARE(cancelText(), cancel);
    // Our own texts come with them, and English takes both away.
    QVERIFY(act(window, "actionOpen")->text() != QLatin1String("Open..."));
    act(window, "actionEnglish")->trigger();
    QCOMPARE(cancelText(), QStringLiteral("Cancel"));
}

void TestLanguages::everyTabSpeaksTheLanguage_data()
{
    addLanguageRows();
}

// The language chosen with several scores open reaches every tab, the ones behind as well as
// the one shown: each score's context menu and note-name chooser speak it, and English
// takes it back from all of them.
void TestLanguages::everyTabSpeaksTheLanguage()
{
    QFETCH(QString, entry);
    QFETCH(QString, file);
    const ExpectedTexts translated(file);
    QVERIFY(translated.loaded);
    MainWindow window;
    const QString song = testDataPath(QStringLiteral("shell-song.vtcx"));
    // The same file opened three times gives three tabs, each with its own score, menu and dialog.
    for (int i = 0; i < 3; ++i)
        window.openFile2(song);
    QCOMPARE(window.tabWidget->count(), 3);
    // With the middle tab shown there is a hidden one on either side of it.
    window.tabWidget->setCurrentIndex(1);
    const auto texts = [&window](int tab) {
        const Score *score = window.scoreOfTab(tab);
        return QStringList {score->changeNoteNameAction->text(), score->deleteAction->text(),
                            score->noteNameDialog->windowTitle(),
                            score->noteNameDialog->findChild<QLabel *>(QStringLiteral("labelSelectNoteName"))->text()};
    };
    const QStringList english = {"Change Note Name", "Delete", "Kolvarine: Change Note Name", "Select Note Name"};
    const QStringList expected = {translated("Score", "Change Note Name"), translated("Score", "Delete"),
                                  translated("NoteNameDialog", "Kolvarine: Change Note Name"),
                                  translated("NoteNameDialog", "Select Note Name")};
    // Each of the four texts must differ from its English one, or the comparison after the switch
    // could pass on a tab that was never translated.
    for (int i = 0; i < english.size(); ++i)
        QVERIFY2(expected[i] != english[i], qPrintable(english[i]));
    window.findChild<QAction *>(entry)->trigger();
    for (int tab = 0; tab < 3; ++tab)
        QCOMPARE(texts(tab), expected);
    act(window, "actionEnglish")->trigger();
    for (int tab = 0; tab < 3; ++tab)
        QCOMPARE(texts(tab), english);
}

// The tests create widgets, so the main function made here has to set up a full application
// object. The moc file is included below because the Q_OBJECT class is defined in this source
// file.
QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
