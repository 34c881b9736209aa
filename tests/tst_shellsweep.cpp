#include "testsupport.h"

#include "edit/stepstack.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "scene/scene.h"
#include "score.h"
#include "shell/mainwindow.h"

#include <QDir>
#include <QGraphicsItem>
#include <QTabWidget>
#include <QTest>

// Every file of the public MusicXML test suite goes the whole road of a document: imported
// into a tab, saved under a name of its own, opened again from that file, both tabs closed.
// Never a crash, hang or exit.
class TestShellSweep : public QObject
{
    Q_OBJECT
private slots:
    void importSaveReopen_data();
    void importSaveReopen();
    void pasteDuplicateGotoUndo_data();
    void pasteDuplicateGotoUndo();
    void imitateImport_data();
    void imitateImport();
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

void TestShellSweep::pasteDuplicateGotoUndo_data()
{
    importSaveReopen_data();
}

// Every suite file imported with the settings of a changed score, then the main window's
// commands on it: Paste All, Duplicate Part as Staff Notation, Goto the last measure, Undo and
// Redo. Never a crash, hang or exit.
void TestShellSweep::pasteDuplicateGotoUndo()
{
    QFETCH(QString, path);
    ScriptedPrompter prompter;
    MainWindow window;
    window.programVersion = QStringLiteral("5.0.8");
    const QString settings = QDir::homePath() + QStringLiteral("/sweep/settings.vtcx");
    QDir().mkpath(QFileInfo(settings).absolutePath());
    QFile file(settings);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(generatedScore(3, 2, QStringLiteral("<note-font-size>6</note-font-size>")).toUtf8());
    file.close();
    window.openFile2(settings);
    Score *source = window.curScore();
    QVERIFY(source);
    source->page->measuresPerLine = 3;
    source->style->slurOffset = -0.5;
    window.copySettings();

    if (!window.importXmlFile2(true, path)) {
        QCOMPARE(window.tabWidget->count(), 1);
        return;
    }
    Score *score = window.curScore();
    score->generateScore();
    // The settings arrive by position.
    for (int i = 0; i < std::min(3, score->numParts); ++i)
        QCOMPARE(score->parts[i]->noteFontSize, 6.0);

    // The import took the copied settings; one changed since gives the paste a step to take.
    score->page->measuresPerLine = 4;
    window.pasteSettingsAll();
    QCOMPARE(score->page->measuresPerLine, 3);
    QCOMPARE(score->style->slurOffset, -0.5);
    QCOMPARE(score->undoStack->text(score->undoStack->count() - 1).left(6), QStringLiteral("Update"));

    if (score->numParts > 0) {
        prompter.texts = {QString::number(score->numParts)};
        window.on_actionInsertSNPart_triggered();
        QCOMPARE(window.tabWidget->count(), 3);
        Score *copy = window.curScore();
        QCOMPARE(copy->numParts, score->numParts + 1);
        QCOMPARE(int(copy->parts[score->numParts - 1]->notationstyle), int(StaffNotation));

        prompter.texts = {QStringLiteral("10000")};
        window.on_actionGoToMeasure_triggered();
        if (!copy->measures.isEmpty())
            QCOMPARE(copy->scene->selectedItems().size(), 1);
        window.tabWidget->setCurrentIndex(1);
    }

    const int steps = score->undoStack->index();
    window.undo();
    QCOMPARE(score->undoStack->index(), steps - 1);
    QVERIFY(score->logText.endsWith(QStringLiteral("undo completed--------------\n")));
    window.redo();
    QCOMPARE(score->undoStack->index(), steps);
    QVERIFY(score->logText.endsWith(QStringLiteral("redo completed--------------\n")));
    while (window.tabWidget->count() > 0)
        window.closeFileForced();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestShellSweep::imitateImport_data()
{
    importSaveReopen_data();
}

// Every suite file imported as Imitate from a score whose settings are not the defaults: the
// page and style arrive whole, the part settings by position.
void TestShellSweep::imitateImport()
{
    QFETCH(QString, path);
    ScriptedPrompter prompter;
    MainWindow window;
    window.programVersion = QStringLiteral("5.0.8");
    QVERIFY(window.importXmlFile2(false, testDataPath(QStringLiteral("import-three-parts.musicxml"))));
    Score *source = window.curScore();
    source->page->scoreHorizontalQ = true;
    source->page->measuresPerLine = 3;
    source->style->gapVoice = 0.45;
    const NotationStyle styles[] = {KotoIkuta, StaffNotation, SangenIkuta};
    for (int p = 0; p < source->parts.size(); ++p) {
        source->parts[p]->notationstyle = styles[p];
        source->parts[p]->noteFontSize = 4 + p;
        source->parts[p]->partWidthScale = 1.5;
    }
    prompter.fileNames = {path};
    window.importImitate();
    if (window.tabWidget->count() == 1) {
        // A refused file says why and leaves no tab.
        QVERIFY(!prompter.asked.isEmpty());
        return;
    }
    QCOMPARE(window.tabWidget->count(), 2);
    const Score *imitated = window.curScore();
    QVERIFY(imitated != source);
    QVERIFY(imitated->page->scoreHorizontalQ);
    QCOMPARE(imitated->page->measuresPerLine, 3);
    QCOMPARE(imitated->style->gapVoice, 0.45);
    for (int p = 0; p < qMin(3, int(imitated->parts.size())); ++p) {
        QCOMPARE(imitated->parts[p]->notationstyle, styles[p]);
        QCOMPARE(imitated->parts[p]->noteFontSize, 4.0 + p);
        QCOMPARE(imitated->parts[p]->partWidthScale, 1.5);
    }
    QVERIFY(imitated->modified);
    QVERIFY(imitated->logText.endsWith(QLatin1String("importDup completed-------------\n")));
    while (window.tabWidget->count() > 0)
        window.closeFileForced();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(TestShellSweep)
#include "tst_shellsweep.moc"
