#include "collisions.h"
#include "model/harmonic.h"
#include "model/stopped.h"
#include "model/upbow.h"
#include "scene/pagerender.h"
#include "scene/scene.h"
#include "model/prompter.h"
#include "sweepsupport.h"
#include "testsupport.h"

#include <QTest>

using collisions::Fault;

// Every suite file regenerated in the traditional notations whose translators and per-note
// symbols the other sweeps do not reach, in both writing directions and twice over (a second
// build starts from the first one's model): never a crash or a hang, always a page, and on each
// build's pages what a reader sees and the music checks find the faults the table of open
// faults lists for the file, direction and notation, as many of each kind, and no other.
class TstTradSweep : public QObject
{
    Q_OBJECT

private slots:
    void regenerateInTraditionalStyles_data();
    void regenerateInTraditionalStyles();
    void cleanupTestCase();

private:
    // The faults found of each kind over every build.
    QMap<QString, int> faultsFound;
};

namespace {

// The checks of what a reader sees, of the music on the page and of the rows' depth.
const QList<collisions::Check> &pageChecks()
{
    static const QList<collisions::Check> checks =
        collisions::musicChecks() + collisions::readerChecks().mid(0, 2) + QList<collisions::Check> {collisions::roomCheck()};
    return checks;
}

const char *styleName(NotationStyle style)
{
    return style == KinkoTrad ? "Kinko" : style == KotoIkuta ? "Koto Ikuta" : style == SangenIkuta ? "Sangen Ikuta" : "Koto Seiha";
}

// The faults the page checks still find on the suite's files, by file, direction and notation,
// and how many of each kind. None is open.
const QList<collisions::OpenFault> &openFaults()
{
    static const QList<collisions::OpenFault> faults {};
    return faults;
}

} // namespace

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
    // The faults past the table's, of every direction, notation and build.
    QStringList beyond;
    for (const bool horizontal : {true, false}) {
        for (const NotationStyle style : {KinkoTrad, KotoIkuta, SangenIkuta, KotoSeiha}) {
            std::unique_ptr<Score> score = sweep::readFile(path);
            if (!score)
                QSKIP("The reader refuses this file.");
            for (Part *part : std::as_const(score->parts))
                part->notationstyle = style;
            score->page->scoreHorizontalQ = horizontal;
            const QString row = QStringLiteral("%1 %2 %3").arg(QFileInfo(path).fileName(),
                                                               QLatin1String(horizontal ? "horizontal" : "vertical"),
                                                               QLatin1String(styleName(style)));
            for (int build = 0; build < 2; ++build) {
                QVERIFY(score->generateScore());
                QVERIFY(pageCount(*score) >= 1);
                QVERIFY(score->scene->sceneRect().isValid());
                const collisions::Faults found = collisions::runChecks(*score, pageChecks());
                for (const collisions::Fault kind : std::as_const(found.kinds))
                    ++faultsFound[collisions::faultName(kind)];
                for (const QString &line : collisions::beyondOpenFaults(openFaults(), row, found))
                    beyond.append(QStringLiteral("build %1: ").arg(build + 1) + line);
            }
        }
    }
    for (const QString &line : std::as_const(beyond))
        qInfo().noquote() << line;
    QVERIFY2(beyond.isEmpty(), qPrintable(beyond.join(QLatin1String("; "))));
}

void TstTradSweep::cleanupTestCase()
{
    for (auto it = faultsFound.cbegin(); it != faultsFound.cend(); ++it)
        qInfo().noquote() << it.value() << "faults" << it.key();
}

QTEST_MAIN(TstTradSweep)
#include "tst_tradsweep.moc"
