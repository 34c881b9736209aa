// Every suite file exported to MuseScore with note names in a traditional notation, and read
// back by real MuseScore 3 ("mscore3 -o"): MuseScore takes each export, and the files whose
// part or measure count it changes are listed.

#include "model/part.h"
#include "musescore.h"
#include "sweepsupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// Part and measure counts of a MusicXML file, as "parts P, measures M".
QString counts(const QString &path)
{
    QFile file(path);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(file.readAll()))
        return QStringLiteral("unreadable");
    const QDomNodeList parts = document.elementsByTagName(QStringLiteral("part"));
    const int measures = parts.isEmpty() ? 0 : parts.item(0).toElement().elementsByTagName(QStringLiteral("measure")).count();
    return QStringLiteral("parts %1, measures %2").arg(parts.count()).arg(measures);
}

// The file as the note-name export to MuseScore writes it; false when the reader refuses it.
bool exportWithNames(const QString &path, const QString &target)
{
    const std::unique_ptr<Score> score = sweep::readFile(path);
    if (!score)
        return false;
    for (Part *part : std::as_const(score->parts)) {
        part->notationstyle = TozanTrad;
        part->staffNoteOutput = true;
    }
    score->generateScore();
    return score->exportMusicXMLFile(target, ExportNoteNameLyrics);
}

QString backPath(const QString &path)
{
    return path + QStringLiteral(".back.musicxml");
}

// Converts exports[first...] with one MuseScore conversion job; the index of the first file
// it wrote no file for (the end when it wrote them all).
int convertFrom(const QStringList &exports, int first, const QString &folder)
{
    QJsonArray job;
    for (int n = first; n < exports.size(); ++n)
        job.append(QJsonObject {{"in", exports[n]}, {"out", backPath(exports[n])}});
    const QString jobPath = folder + QStringLiteral("/job.json");
    QFile file(jobPath);
    if (!file.open(QIODevice::WriteOnly))
        return first;
    file.write(QJsonDocument(job).toJson());
    file.close();
    // A minute for each batch of 30 files, as for one file alone.
    musescore::run({QStringLiteral("-j"), jobPath}, folder, 60 * (1 + int(job.size()) / 30));
    int n = first;
    while (n < exports.size() && QFile::exists(backPath(exports[n])))
        ++n;
    return n;
}

} // namespace

class TestMuseScoreSweep : public QObject
{
    Q_OBJECT
private slots:
    void suiteReadBack();
};

void TestMuseScoreSweep::suiteReadBack()
{
    if (musescore::program().isEmpty()) {
        if (musescore::required())
            QFAIL("mscore3 is required (KOLVARINE_REQUIRE_MUSESCORE=1) but not found");
        QSKIP("mscore3 (Debian's musescore3) is not installed");
    }
    const QStringList files = sweep::suiteFiles();
    if (files.isEmpty())
        QSKIP("The MusicXML test suite is not beside the clone");

    const QString folder = QDir::homePath() + QStringLiteral("/musescore-sweep");
    QDir().mkpath(folder);
    QStringList exports;
    for (const QString &path : files) {
        const QString target = folder + QLatin1Char('/') + QFileInfo(path).completeBaseName() + QStringLiteral(".musicxml");
        if (exportWithNames(path, target))
            exports.append(target);
    }
    QVERIFY(exports.size() > files.size() / 2);

    // One MuseScore converts them all (its start-up is most of a conversion's time); after a
    // crash the file it stopped at is read alone and the job goes on after it.
    QStringList alone;
    for (int first = 0; first < exports.size();) {
        const int done = convertFrom(exports, first, folder);
        if (done < exports.size())
            alone.append(exports[done]);
        first = done + 1;
    }

    QStringList faults;
    QStringList museScoreFaults;
    QStringList changed;
    for (const QString &path : std::as_const(exports)) {
        const QString name = QFileInfo(path).completeBaseName();
        int code = 0;
        if (alone.contains(path))
            code = musescore::run({QStringLiteral("-o"), backPath(path), path}, folder);
        const QString ours = counts(path);
        const QString theirs = code == 0 ? counts(backPath(path)) : QStringLiteral("exit %1").arg(code);
        if (ours == theirs)
            continue;
        if (code == 0 && !theirs.startsWith(QLatin1String("unreadable"))) {
            changed.append(QStringLiteral("%1: %2 -> %3").arg(name, ours, theirs));
            continue;
        }
        // A fault of MuseScore's own shows on the suite's file as well.
        const QString original = corpusPath() + QLatin1Char('/') + name + QStringLiteral(".xml");
        const QString originalBack = folder + QStringLiteral("/original-") + name + QStringLiteral(".musicxml");
        const int originalCode = musescore::run({QStringLiteral("-o"), originalBack, original}, folder);
        const QString theirsOfOriginal = originalCode == 0 ? counts(originalBack) : QStringLiteral("exit %1").arg(originalCode);
        (theirsOfOriginal == theirs ? museScoreFaults : faults).append(QStringLiteral("%1: %2").arg(name, theirs));
    }
    qInfo().noquote() << "MuseScore read back" << exports.size() << "exports;" << changed.size()
                      << "with other counts:\n" << changed.join(QLatin1Char('\n'))
                      << "\nMuseScore's own faults, shown on the suite's files too:\n" << museScoreFaults.join(QLatin1Char('\n'));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestMuseScoreSweep)
#include "tst_musescoresweep.moc"
