#include "collisions.h"
#include "sweepsupport.h"
#include "testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using collisions::Fault;

// The room each row of a line keeps on either side beyond what is drawn in it, the style's own
// room and the page's stretch, over the suite and the score fixtures in staff notation and
// Tozan, both writing directions: a case finds the rows its table of open faults lists, as many,
// and no other. The real scores and the traditional styles run the same check in their sweeps.
class TstRoomSweep : public QObject
{
    Q_OBJECT

private slots:
    void roomsHoldWhatIsDrawn_data();
    void roomsHoldWhatIsDrawn();
};

namespace {

// Rows the row fitting still keeps deeper than what is drawn in them, by case. None is open.
const QList<collisions::OpenFault> &openFaults()
{
    static const QList<collisions::OpenFault> faults {};
    return faults;
}

// The suite's files, one in N under the sanitizers, and every score fixture.
QStringList roomFiles()
{
    QStringList files = sweep::sweepFiles(2);
    const QDir fixtures = QFileInfo(testDataPath(QStringLiteral("page-record.txt"))).absoluteDir();
    for (const QFileInfo &file : fixtures.entryInfoList({QStringLiteral("*.xml"), QStringLiteral("*.musicxml")}, QDir::Files, QDir::Name))
        files.append(file.absoluteFilePath());
    return files;
}

} // namespace

void TstRoomSweep::roomsHoldWhatIsDrawn_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    for (const QString &path : roomFiles()) {
        for (const bool horizontal : {true, false}) {
            for (const NotationStyle style : {StaffNotation, TozanTrad})
                QTest::addRow("%s %s %s", qPrintable(QFileInfo(path).fileName()), horizontal ? "horizontal" : "vertical",
                              style == StaffNotation ? "staff" : "Tozan")
                    << path << horizontal << int(style);
        }
    }
}

void TstRoomSweep::roomsHoldWhatIsDrawn()
{
    QFETCH(QString, path);
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = sweep::generated(path, horizontal, NotationStyle(style));
    if (!score)
        QSKIP("The file is refused, as it should be.");
    const collisions::Faults found = collisions::runChecks(*score, {collisions::roomCheck()});
    const QStringList beyond = collisions::beyondOpenFaultsOfRow(openFaults(), found);
    QVERIFY2(beyond.isEmpty(), qPrintable(beyond.join(QLatin1String("; "))));
}

QTEST_MAIN(TstRoomSweep)
#include "tst_roomsweep.moc"
