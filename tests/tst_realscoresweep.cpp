#include "collisions.h"
#include "model/page.h"
#include "model/part.h"
#include "sweepsupport.h"
#include "testsupport.h"

#include <QTest>

using collisions::Fault;

// Every real score beside the suite, whole pieces of many pages as players print them, drawn
// in staff notation, Tozan and Kinko, both writing directions, with every page check and the
// check of the rows' depth: a case
// finds the faults its table of open faults lists, as many of each kind, and no other. The
// whole sweep costs some 25 s of processor time.
class TstRealScoreSweep : public QObject
{
    Q_OBJECT

private slots:
    void staffPages_data();
    void staffPages();
    void tozanPages_data();
    void tozanPages();
    void kinkoPages_data();
    void kinkoPages();
    void cleanupTestCase();

private:
    void pagesIn(NotationStyle style);

    // The faults found of each kind, and the items each check examined, by notation.
    QMap<QString, int> faultsFound;
    QMap<QString, int> examined;
};

namespace {

// A row per real score and writing direction.
void addRows(NotationStyle style)
{
    const QStringList files = sweep::realScoreFiles();
    if (files.isEmpty())
        QSKIP("The real scores are not there.");
    sweep::addCaseRows(files, style);
}

// The faults the page checks still find on the real scores, by case and kind, and how many: a
// fault found more or fewer times, or of another kind, fails its case. One is left, and cannot
// be mended by placing the mark: in the piano piece's sixth measure the words "etwas gedehnt",
// above the lower staff, run from the first note of a slur to past its last, while the slur
// climbs from below the lower staff to the upper staff's lowest note. Every level between the
// staves is crossed by the slur somewhere along the words, and the one past its end holds that
// note and its ledger line; the words would have to leave their note or their side.
const QList<collisions::OpenFault> &openFaults()
{
    static const QList<collisions::OpenFault> faults {
        {"schoenberg_opus19_movement2 horizontal staff", Fault::MarkOverLine, 1},
        {"schoenberg_opus19_movement2 vertical staff", Fault::MarkOverLine, 1},
    };
    return faults;
}

} // namespace

void TstRealScoreSweep::pagesIn(NotationStyle style)
{
    QFETCH(QString, path);
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = sweep::generated(path, horizontal, style);
    QVERIFY2(score, "the file does not read");
    QMap<QString, int> seen;
    const collisions::Faults found = collisions::runChecks(*score, collisions::pageAndRoomChecks(), &seen);
    const QString name = QLatin1String(sweep::caseStyleName(style));
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        examined[name + QStringLiteral(": ") + it.key()] += it.value();
    for (const Fault kind : std::as_const(found.kinds))
        ++faultsFound[name + QStringLiteral(": ") + collisions::faultName(kind)];
    const QStringList beyond = collisions::beyondOpenFaultsOfRow(openFaults(), found);
    QVERIFY2(beyond.isEmpty(), qPrintable(beyond.join(QLatin1String("; "))));
}

void TstRealScoreSweep::staffPages_data()
{
    addRows(StaffNotation);
}

void TstRealScoreSweep::staffPages()
{
    pagesIn(StaffNotation);
}

void TstRealScoreSweep::tozanPages_data()
{
    addRows(TozanTrad);
}

void TstRealScoreSweep::tozanPages()
{
    pagesIn(TozanTrad);
}

void TstRealScoreSweep::kinkoPages_data()
{
    addRows(KinkoTrad);
}

void TstRealScoreSweep::kinkoPages()
{
    pagesIn(KinkoTrad);
}

void TstRealScoreSweep::cleanupTestCase()
{
    for (auto it = faultsFound.cbegin(); it != faultsFound.cend(); ++it)
        qInfo().noquote() << it.value() << "faults" << it.key();
    for (auto it = examined.cbegin(); it != examined.cend(); ++it)
        qInfo().noquote() << it.value() << "examined" << it.key();
}

QTEST_MAIN(TstRealScoreSweep)
#include "tst_realscoresweep.moc"
