/*
 * Checks the version check made when the main window starts, the About box that shows its outcome,
 * and the handbook page opened for each language. The version file is a local one reached by a
 * file: address, so no server is needed. startAndWait sets that address, builds a window and waits
 * for the reply, while the prompter records the dialogs and captures the message. The date of the
 * last check lives in QSettings and decides whether a box opens again, so init empties the
 * settings before each test.
 */
#include "testsupport.h"

#include "shell/dialogabout.h"
#include "shell/mainwindow.h"
#include "shell/webaddresses.h"

#include <QAction>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTranslator>
#include <QTest>

namespace {

// Opened anew on each call, so a test reads what the window has stored meanwhile. QSettings cannot
// be copied; returning it by value relies on the guaranteed elision of C++17.
QSettings dateStore()
{
    return QSettings(QStringLiteral("harrowvale"), QStringLiteral("Kolvarine_Main"));
}

// The default text form of QDate, such as "Mon Jan 1 2024"; the stored date is compared with it as
// a string.
QString today()
{
    return QDate::currentDate().toString();
}

// A version file of our own, named by a file: address.
QUrl versionFile(const QByteArray &content)
{
    const QString path = QDir::homePath() + QStringLiteral("/KolvarineVersion.xml");
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(content);
    return QUrl::fromLocalFile(path);
}

// Builds a main window whose start-up check asks `address`, and waits for the answer.
void startAndWait(const QUrl &address, ScriptedPrompter &prompter, QString *message)
{
    // Must come before the window is built, because the check starts with the window.
    WebAddresses::setVersionFile(address);
    // Runs in place of the user: it notes the About text and closes the dialog. If no About box
    // opens, the message keeps its former value.
    prompter.onDialog = [message](QDialog *dialog) {
        if (auto *about = qobject_cast<DialogAbout *>(dialog))
            *message = about->labelMessage->text();
        dialog->reject();
    };
    MainWindow window;
    // The reply is delivered by the event loop, which wait() runs, so a spy attached after the
    // window was built still sees it.
    QSignalSpy answered(window.networkManager, &QNetworkAccessManager::finished);
    QVERIFY(answered.wait(5000));
    // Back to no address, so windows built by later tests send no request.
    WebAddresses::setVersionFile(QUrl());
}

// Counts over the prompter's whole life, so the number adds up when one prompter serves several
// starts.
int aboutBoxes(const ScriptedPrompter &prompter)
{
    int count = 0;
    for (const auto &entry : prompter.dialogs)
        count += entry.kind == QLatin1String("dialog") && entry.text == QLatin1String("DialogAbout");
    return count;
}

} // namespace

// Records the pages handed to the desktop instead of opening a browser.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Has to be a slot, since QDesktopServices calls it by its name.
    void open(const QUrl &url) { opened.append(url); }
};

class TestVersionCheck : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each data row. A date left by an earlier row
    // would keep the box from opening in the next.
    void init();
    void answers_data();
    void answers();
    void newerVersionOncePerDay();
    void failedRequestTouchesNothing();
    void noAddressNoRequest();
    void aboutFromMenu();
    void aboutFollowsLanguage();
    void handbookByLanguage_data();
    void handbookByLanguage();
};

void TestVersionCheck::init()
{
    dateStore().clear();
    QSettings(QStringLiteral("ziveriziriz"), QStringLiteral("Kolvarine_Main")).clear();
}

void TestVersionCheck::answers_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<QString>("shown");
    // No box means no message, so the expected text is empty and goes unchecked.
    QTest::newRow("same version") << QByteArray("<kolvarine-version>5.0.8</kolvarine-version>") << 0 << "";
    QTest::newRow("newer version") << QByteArray("<?xml version=\"1.0\"?><kolvarine-version>5.1.0</kolvarine-version>")
                                   << 1 << "Latest Version 5.1.0 of Kolvarine is now available!";
    QTest::newRow("not xml") << QByteArray("Not found") << 1 << "<h3>Kolvarine Version 5.0.8  (Built on 2025/12/1 )<hr>";
    QTest::newRow("other root") << QByteArray("<version>5.1</version>") << 1
                                << "<h3>Kolvarine Version 5.0.8  (Built on 2025/12/1 )<hr>";
    // Markup or long texts in the file are no version: the plain message, never the markup.
    QTest::newRow("markup") << QByteArray("<kolvarine-version>&lt;a href='x'&gt;9&lt;/a&gt;</kolvarine-version>") << 1
                            << "<h3>Kolvarine Version 5.0.8  (Built on 2025/12/1 )<hr>";
    // The text has 21 characters, which is already too long to be taken for a version.
    QTest::newRow("too long") << QByteArray("<kolvarine-version>123456789012345678901</kolvarine-version>") << 1
                              << "<h3>Kolvarine Version 5.0.8  (Built on 2025/12/1 )<hr>";
    QTest::newRow("space") << QByteArray("<kolvarine-version>5.1 beta</kolvarine-version>") << 1
                           << "<h3>Kolvarine Version 5.0.8  (Built on 2025/12/1 )<hr>";
}

void TestVersionCheck::answers()
{
    QFETCH(QByteArray, content);
    QFETCH(int, boxes);
    QFETCH(QString, shown);
    ScriptedPrompter prompter;
    QString message;
    startAndWait(versionFile(content), prompter, &message);
    QCOMPARE(aboutBoxes(prompter), boxes);
    if (boxes)
        QVERIFY2(message.startsWith(shown) || message.contains(shown), qPrintable(message));
    // The markup row decodes to a real anchor element; it must not reach the label, which displays
    // rich text.
    QVERIFY(!message.contains(QLatin1String("href='x'")));
    // The date is stored after each answer, also when the version is the same or the file is
    // unusable.
    QCOMPARE(dateStore().value(QStringLiteral("lastrundate")).toString(), today());
}

void TestVersionCheck::newerVersionOncePerDay()
{
    ScriptedPrompter prompter;
    QString message;
    const QUrl address = versionFile("<kolvarine-version>6.0</kolvarine-version>");
    startAndWait(address, prompter, &message);
    // The first start stored today's date, so this one must stay silent and the count remains 1.
    startAndWait(address, prompter, &message);
    QCOMPARE(aboutBoxes(prompter), 1);
    QCOMPARE(dateStore().value(QStringLiteral("lastrundate")).toString(), today());
    // Another day's date opens it again.
    dateStore().setValue(QStringLiteral("lastrundate"), QDate::currentDate().addDays(-1).toString());
    startAndWait(address, prompter, &message);
    // Three starts, two boxes: the first start and the one after the date was set back.
    QCOMPARE(aboutBoxes(prompter), 2);
}

void TestVersionCheck::failedRequestTouchesNothing()
{
    ScriptedPrompter prompter;
    QString message;
    // An old date, so that a usable answer would both open the box and replace the date.
    dateStore().setValue(QStringLiteral("lastrundate"), QStringLiteral("Mon Jan 1 2024"));
    // A missing local file still ends in the finished signal, with an error, so the wait returns.
    startAndWait(QUrl::fromLocalFile(QDir::homePath() + QStringLiteral("/missing/KolvarineVersion.xml")), prompter,
                 &message);
    QCOMPARE(aboutBoxes(prompter), 0);
    QCOMPARE(dateStore().value(QStringLiteral("lastrundate")).toString(), QStringLiteral("Mon Jan 1 2024"));
}

void TestVersionCheck::noAddressNoRequest()
{
    ScriptedPrompter prompter;
    MainWindow window;
    QSignalSpy answered(window.networkManager, &QNetworkAccessManager::finished);
    // Gives a request, had one been sent, the chance to show itself before the checks.
    QCoreApplication::processEvents();
    QVERIFY(answered.isEmpty());
    QVERIFY(window.latestVersion.isEmpty());
    QVERIFY(!dateStore().contains(QStringLiteral("lastrundate")));
}

void TestVersionCheck::aboutFromMenu()
{
    ScriptedPrompter prompter;
    QStringList messages;
    prompter.onDialog = [&messages](QDialog *dialog) {
        auto *about = qobject_cast<DialogAbout *>(dialog);
        QVERIFY(about);
        messages.append(about->labelMessage->text());
        QCOMPARE(about->windowTitle(), QStringLiteral("About Kolvarine"));
        about->pushButtonOK->click();
    };
    MainWindow window;
    // Three boxes in turn: with no latest version known, with one equal to the program's own, and
    // with foreign markup. The first goes through the menu action, the others call about()
    // directly.
    window.findChild<QAction *>(QStringLiteral("actionAbout"))->trigger();
    window.latestVersion = window.programVersion;
    window.about();
    // A version from outside is shown as text.
    window.latestVersion = QStringLiteral("<b>x</b>");
    window.about();
    // Checked first because the lines below index the list; a handler that returned early would
    // leave it short.
    QCOMPARE(messages.size(), 3);
    QVERIFY(messages[0].startsWith(QStringLiteral("<h3>Kolvarine Version 5.0.8  (Built on 2025/12/1 )<hr>Please refer to <a href=")));
    QVERIFY(messages[0].endsWith(QStringLiteral(">Kolvarine Handbook</a> for detail.<br><br>")));
    QVERIFY(messages[1].contains(QStringLiteral("(Latest Version)")));
    QVERIFY(messages[2].contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt;")));
    QVERIFY(!messages[2].contains(QStringLiteral("<b>x")));
    for (const QString &message : messages)
        QVERIFY(message.contains(QStringLiteral("https://kolvarine.invalid/")));
}

void TestVersionCheck::aboutFollowsLanguage()
{
    QTranslator japanese;
    // This translator is not installed; it serves to look up the expected texts, while the window
    // does its own switching.
    QVERIFY(japanese.load(QStringLiteral(":/languages/kolvarine_ja")));
    const QString heading = japanese.translate("DialogAbout", "<h3>Kolvarine Version %1  (Built on %2 )<hr>Please refer to ")
                                .arg(QStringLiteral("5.0.8"), QStringLiteral("2025/12/1"));
    // translate() returns an empty string when the entry is missing, and startsWith would accept
    // an empty heading for any message.
    QVERIFY(!heading.isEmpty());
    ScriptedPrompter prompter;
    QStringList titles;
    QStringList messages;
    prompter.onDialog = [&](QDialog *dialog) {
        titles.append(dialog->windowTitle());
        messages.append(qobject_cast<DialogAbout *>(dialog)->labelMessage->text());
        dialog->reject();
    };
    MainWindow window;
    window.findChild<QAction *>(QStringLiteral("actionJapanese"))->trigger();
    window.about();
    // Switching back in the same window shows that the About text follows the current language and
    // does not keep the first one.
    window.findChild<QAction *>(QStringLiteral("actionEnglish"))->trigger();
    window.about();
    // The outer parentheses keep the preprocessor from splitting the braced list at its comma.
    QCOMPARE(titles, (QStringList{japanese.translate("DialogAbout", "About Kolvarine"), "About Kolvarine"}));
    QVERIFY(messages[0].startsWith(heading));
    QVERIFY(messages[1].startsWith(QStringLiteral("<h3>Kolvarine Version 5.0.8")));
}

void TestVersionCheck::handbookByLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("page");
    QTest::newRow("Japanese") << "actionJapanese" << "https://kolvarine.invalid/handbook/ja/";
    QTest::newRow("English") << "actionEnglish" << "https://kolvarine.invalid/handbook/en/";
    // The Chinese interface opens the English handbook.
    QTest::newRow("Chinese") << "actionChinese" << "https://kolvarine.invalid/handbook/en/";
}

void TestVersionCheck::handbookByLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, page);
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    ScriptedPrompter prompter;
    MainWindow window;
    window.findChild<QAction *>(language)->trigger();
    window.findChild<QAction *>(QStringLiteral("actionOnlineHelp"))->trigger();
    // The handler points to a local object, so it is removed before that object goes, and ahead of
    // the comparison, which may leave the function early.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // The whole list is compared, so the page must have been opened exactly once.
    QCOMPARE(recorder.opened, QList<QUrl>{QUrl(page)});
}

QTEST_MAIN(TestVersionCheck)
#include "tst_versioncheck.moc"
