// A look-at tool rather than a check: with KOLVARINE_STAFF_PAGES naming a folder, writes the
// SVG pages of every file of the MusicXML suite, all parts in staff notation, in both writing
// directions, for a person to look at. Without it the test skips.

#include "io/xmltext.h"
#include "model/page.h"
#include "model/part.h"
#include "scene/pagerender.h"
#include "score.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TstStaffPages : public QObject
{
    Q_OBJECT

private slots:
    void writePages();
};

void TstStaffPages::writePages()
{
    const QString out = qEnvironmentVariable("KOLVARINE_STAFF_PAGES");
    if (out.isEmpty())
        QSKIP("Set KOLVARINE_STAFF_PAGES to a folder to write the pages.");
    const QString folder = corpusPath();
    if (folder.isEmpty())
        QSKIP("The MusicXML test suite is not beside the clone.");
    ScriptedPrompter prompter;
    const QFileInfoList files = QDir(folder).entryInfoList({"*.xml", "*.musicxml"}, QDir::Files, QDir::Name);
    for (const QFileInfo &info : files) {
        QFile file(info.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = xmlTextFromBytes(file.readAll());
        for (const bool horizontal : {true, false}) {
            Score score(QString(), 0, false);
            score.setXml(info.absoluteFilePath(), text);
            score.parseScoreXml(false, false);
            if (score.readFailed())
                break;
            for (Part *part : std::as_const(score.parts))
                part->notationstyle = StaffNotation;
            score.page->scoreHorizontalQ = horizontal;
            score.generateScore();
            const QString sub = QDir(out).filePath(horizontal ? QStringLiteral("horizontal")
                                                              : QStringLiteral("vertical"));
            QVERIFY(QDir().mkpath(sub));
            QVERIFY(!renderPagesToSvg(score, sub, info.completeBaseName()).isEmpty());
        }
    }
}

QTEST_MAIN(TstStaffPages)
#include "tst_staffpages.moc"
