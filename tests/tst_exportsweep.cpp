#include "model/harmonic.h"
#include "model/stopped.h"
#include "model/upbow.h"

#include "scene/pagerender.h"
#include "sweepsupport.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <QtTest>

// Every file of the public MusicXML suite laid out and exported as SVG pages and as a PDF
// document, in one writing direction or the other by turns: every file is written whole and
// reads back, and the score is laid out for the screen again. Never a crash, hang or exit.
class TestExportSweep : public QObject
{
    Q_OBJECT
private slots:
    void exportEveryFile_data();
    void exportEveryFile();

private:
    ScriptedPrompter quiet;
};

void TestExportSweep::exportEveryFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("horizontal");
    const QStringList files = sweep::suiteFiles();
    if (files.isEmpty())
        QSKIP("The MusicXML test suite is not beside the clone.");
    for (int n = 0; n < files.size(); ++n)
        QTest::newRow(qPrintable(QFileInfo(files[n]).fileName())) << files[n] << (n % 2 == 0);
}

void TestExportSweep::exportEveryFile()
{
    QFETCH(QString, path);
    QFETCH(bool, horizontal);
    const std::unique_ptr<Score> score = sweep::readFile(path);
    if (!score)
        return;
    score->page->scoreHorizontalQ = horizontal;
    score->generateScore();

    QTemporaryDir folder(QDir::homePath() + QStringLiteral("/sweep-XXXXXX"));
    const QString svg = folder.filePath(QStringLiteral("out.svg"));
    const QStringList names = exportSvgFileNames(*score, svg);
    QVERIFY(score->exportSvgFile(svg));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), names.size());
    for (const QString &name : names) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QDomDocument document;
        QVERIFY2(document.setContent(&file), qPrintable(name));
        QCOMPARE(document.documentElement().tagName(), QStringLiteral("svg"));
    }

    const QString pdf = folder.filePath(QStringLiteral("out.pdf"));
    QVERIFY(score->exportPdfFile(pdf));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
    QVERIFY(score->page->drawBackgroundEnabled);
    QVERIFY(!score->cleanOutput);
}

QTEST_MAIN(TestExportSweep)
#include "tst_exportsweep.moc"
