#include "model/harmonic.h"
#include "model/stopped.h"
#include "model/upbow.h"
#include "scene/pagerender.h"
#include "scene/scene.h"
#include "model/prompter.h"
#include "sweepsupport.h"
#include "testsupport.h"

#include <QTest>

// Every suite file regenerated in the traditional notations whose translators and per-note
// symbols the other sweeps do not reach, in both writing directions and twice over (a second
// build starts from the first one's model): never a crash or a hang, always a page.
class TstTradSweep : public QObject
{
    Q_OBJECT

private slots:
    void regenerateInTraditionalStyles_data();
    void regenerateInTraditionalStyles();
};

void TstTradSweep::regenerateInTraditionalStyles_data()
{
    QTest::addColumn<QString>("path");
    const QStringList files = sweep::suiteFiles();
    if (files.isEmpty())
        QSKIP("The MusicXML suite is not there.");
    for (const QString &path : files)
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
}

void TstTradSweep::regenerateInTraditionalStyles()
{
    QFETCH(QString, path);
    ScriptedPrompter prompter;
    for (const bool horizontal : {true, false}) {
        for (const NotationStyle style : {KinkoTrad, KotoIkuta, SangenIkuta, KotoSeiha}) {
            std::unique_ptr<Score> score = sweep::readFile(path);
            if (!score)
                QSKIP("The reader refuses this file.");
            for (Part *part : std::as_const(score->parts))
                part->notationstyle = style;
            score->page->scoreHorizontalQ = horizontal;
            for (int build = 0; build < 2; ++build) {
                QVERIFY(score->generateScore());
                QVERIFY(pageCount(*score) >= 1);
                QVERIFY(score->scene->sceneRect().isValid());
            }
        }
    }
}

QTEST_MAIN(TstTradSweep)
#include "tst_tradsweep.moc"
