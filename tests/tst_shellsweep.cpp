#include "testsupport.h"

#include "score.h"
#include "shell/mainwindow.h"

#include <QDir>
#include <QTabWidget>
#include <QtTest>

// Every file of the public MusicXML test suite goes the whole road of a document: imported
// into a tab, saved under a name of its own, opened again from that file, both tabs closed.
// Never a crash, hang or exit.
class TestShellSweep : public QObject
{
    Q_OBJECT
private slots:
    void importSaveReopen_data();
    void importSaveReopen();
};

void TestShellSweep::importSaveReopen_data()
{
    QTest::addColumn<QString>("path");
    const QString corpus = corpusPath();
    if (corpus.isEmpty())
        QSKIP("The MusicXML test suite is not beside the clone.");
    const QStringList names = QDir(corpus).entryList({QStringLiteral("*.xml"), QStringLiteral("*.musicxml")},
                                                     QDir::Files, QDir::Name);
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << QDir(corpus).filePath(name);
}

void TestShellSweep::importSaveReopen()
{
    QFETCH(QString, path);
    ScriptedPrompter prompter;
    MainWindow window;
    // Files of this version pass the version check, whatever version the build carries.
    window.programVersion = QStringLiteral("5.0.8");
    if (!window.importXmlFile2(false, path)) {
        // A refused file says why and leaves no tab.
        QVERIFY(!prompter.asked.isEmpty());
        QCOMPARE(window.tabWidget->count(), 0);
        return;
    }
    window.curScore()->generateScore();
    QCOMPARE(window.tabWidget->count(), 1);

    const QString saved = QDir::homePath() + QStringLiteral("/sweep/") + QFileInfo(path).baseName() + QStringLiteral(".vtcx");
    QDir().mkpath(QFileInfo(saved).absolutePath());
    prompter.fileNames = {saved};
    window.saveAs();
    QCOMPARE(window.curScore()->getFilePath(), saved);
    QVERIFY(!window.curScore()->modified);

    QVERIFY(window.checkFileVersion(saved));
    window.openFile2(saved);
    QCOMPARE(window.tabWidget->count(), 2);
    QCOMPARE(window.curScore()->getFilePath(), saved);
    while (window.tabWidget->count() > 0)
        window.closeFileForced();
    QVERIFY(window.windowList.isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QFile::remove(saved);
}

QTEST_MAIN(TestShellSweep)
#include "tst_shellsweep.moc"
