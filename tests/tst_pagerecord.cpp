#include "pagerecord.h"
#include "testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QTest>

#include <algorithm>
#include <numeric>

// The page record (tests/data/page-record.txt) keeps for the fixtures, the public suite and the
// real scores the pages each takes and the depth of each of its lines, in staff, Tozan and Kinko
// notation, both writing directions: no change of layout may make a file take more paper than
// the record holds. A change that takes less updates the record in the same commit; the lines
// `kolvarine-pagerecord` prints for the files are the record's lines.
class TstPageRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void onlyTheTestFontsAreSeen();
    void noFileTakesMorePaper_data();
    void noFileTakesMorePaper();
    void everyFixtureRecorded();

private:
    QHash<QString, pagerecord::Entry> record;
    QStringList files;
};

namespace {

// A line may come out deeper than the record holds by this much (mm) before it counts: the
// depths are kept to a tenth of a millimetre, and fonts may round a little differently.
constexpr double depthTolerance = 0.3;

// Where the record's file `name` is read from: the fixtures, the suite or the real scores.
QString recordedFilePath(const QString &name)
{
    for (const QString &folder : {QFileInfo(testDataPath(name)).absolutePath(), corpusPath(), realScoresPath()}) {
        if (!folder.isEmpty() && QFileInfo::exists(QDir(folder).filePath(name)))
            return QDir(folder).filePath(name);
    }
    return {};
}

double total(const QList<double> &depths)
{
    return std::accumulate(depths.cbegin(), depths.cend(), 0.0);
}

} // namespace

void TstPageRecord::initTestCase()
{
    const QString text = readTextFile(testDataPath(QStringLiteral("page-record.txt")));
    QVERIFY(!text.isEmpty());
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const pagerecord::Entry entry = pagerecord::Entry::parse(line);
        if (entry.file.isEmpty())
            continue;
        if (!files.contains(entry.file))
            files.append(entry.file);
        record.insert(entry.key(), entry);
    }
    QVERIFY(!record.isEmpty());
}

// Lines of lyrics and words break by the widths of the fonts their families resolve to, so the
// record holds only where every family a score names resolves as on the machine it was measured
// on: the test home's font configuration (tests/fonts.conf) shows the README's fonts alone.
void TstPageRecord::onlyTheTestFontsAreSeen()
{
    static const QStringList installed {QStringLiteral("DejaVu "), QStringLiteral("BIZ UD"),
                                        QStringLiteral("Noto Sans CJK "), QStringLiteral("Noto Sans Mono CJK "),
                                        QStringLiteral("Noto Serif CJK ")};
    static const QStringList generic {QStringLiteral("Serif"), QStringLiteral("Sans Serif"),
                                      QStringLiteral("Monospace")};
    QStringList others;
    for (const QString &family : QFontDatabase::families()) {
        const bool known = generic.contains(family)
            || std::any_of(installed.cbegin(), installed.cend(),
                           [&family](const QString &prefix) { return family.startsWith(prefix); });
        if (!known)
            others.append(family);
    }
    QVERIFY2(others.isEmpty(), qPrintable(QStringLiteral("fonts the README does not install: ") + others.join(QStringLiteral(", "))));
}

void TstPageRecord::noFileTakesMorePaper_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : std::as_const(files))
        QTest::newRow(qPrintable(name)) << name;
}

void TstPageRecord::noFileTakesMorePaper()
{
    QFETCH(QString, name);
    const QString path = recordedFilePath(name);
    if (path.isEmpty())
        QSKIP("The file is not beside the clone.");
    const QList<pagerecord::Entry> measured = pagerecord::measure(path);
    QCOMPARE(measured.size(), pagerecord::cases().size());
    QStringList faults;
    for (const pagerecord::Entry &entry : measured) {
        const pagerecord::Entry kept = record.value(entry.key());
        if (kept.file.isEmpty()) {
            faults.append(QStringLiteral("%1: not in the record").arg(entry.caseName));
            continue;
        }
        // Fewer pages than the record holds: the change that took less updates the record.
        if (entry.pages != kept.pages)
            faults.append(QStringLiteral("%1: %2 pages, the record holds %3").arg(entry.caseName).arg(entry.pages).arg(kept.pages));
        if (entry.depths.size() != kept.depths.size()) {
            if (total(entry.depths) > total(kept.depths) + depthTolerance * entry.depths.size())
                faults.append(QStringLiteral("%1: %2 lines %3 mm deep in all, the record holds %4 lines %5 mm")
                                  .arg(entry.caseName).arg(entry.depths.size()).arg(total(entry.depths))
                                  .arg(kept.depths.size()).arg(total(kept.depths)));
            continue;
        }
        for (int i = 0; i < entry.depths.size(); ++i) {
            if (entry.depths[i] > kept.depths[i] + depthTolerance)
                faults.append(QStringLiteral("%1: line %2 is %3 mm deep, the record holds %4 mm")
                                  .arg(entry.caseName).arg(i + 1).arg(entry.depths[i]).arg(kept.depths[i]));
        }
    }
    if (!faults.isEmpty())
        QFAIL(qPrintable(QStringLiteral("\n%1\nnow: %2").arg(faults.join(QLatin1Char('\n')),
                                                          [&] {
                                                              QStringList lines;
                                                              for (const pagerecord::Entry &entry : measured)
                                                                  lines.append(entry.line());
                                                              return lines.join(QLatin1Char('\n'));
                                                          }())));
}

// A score fixture left out of the record would take any paper unseen.
void TstPageRecord::everyFixtureRecorded()
{
    const QDir fixtures = QFileInfo(testDataPath(QStringLiteral("page-record.txt"))).absoluteDir();
    QStringList missing;
    for (const QString &name : fixtures.entryList({QStringLiteral("*.xml"), QStringLiteral("*.musicxml"), QStringLiteral("*.mxl")}, QDir::Files)) {
        if (!files.contains(name))
            missing.append(name);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not in the record: ") + missing.join(QStringLiteral(", "))));
}

QTEST_MAIN(TstPageRecord)
#include "tst_pagerecord.moc"
