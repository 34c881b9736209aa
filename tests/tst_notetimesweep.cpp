// Every note of the public suite and the real scores starts where the file's own count puts it:
// one cursor per part and measure, moved on by each note that is not a chord member or a grace
// note, back by a backup and on by a forward; a chord member starts with the note before it.

#include "sweepsupport.h"

#include <QTest>

#include <utility>

namespace {

int durationOf(const QDomElement &element)
{
    return element.firstChildElement(QStringLiteral("duration")).text().trimmed().toInt();
}

// The onset of each note element of one part's measure, in the part's divisions, as the file
// counts them.
QList<std::pair<QDomElement, int>> fileOnsets(const QDomElement &partMeasure)
{
    QList<std::pair<QDomElement, int>> onsets;
    int cursor = 0;
    int previousOnset = 0;
    for (QDomElement child = partMeasure.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("backup")) {
            cursor = std::max(0, cursor - durationOf(child));
        } else if (tag == QLatin1String("forward")) {
            cursor += durationOf(child);
        } else if (tag == QLatin1String("note")) {
            const bool chord = !child.firstChildElement(QStringLiteral("chord")).isNull() && !onsets.isEmpty();
            const int onset = chord ? previousOnset : cursor;
            onsets.append({child, onset});
            if (chord)
                continue;
            previousOnset = onset;
            if (child.firstChildElement(QStringLiteral("grace")).isNull())
                cursor += durationOf(child);
        }
    }
    return onsets;
}

// The notes of a score whose time differs from the file's count, one line each.
QStringList misplacedNotes(const Score &score)
{
    QStringList found;
    for (int m = 0; m < score.measures.size(); ++m) {
        const Measure *measure = score.measures[m];
        for (int p = 0; p < measure->meParts.size(); ++p) {
            const QList<std::pair<QDomElement, int>> onsets = fileOnsets(measure->mparts.value(p));
            for (const Voice *voice : measure->meParts[p]->voices) {
                for (int i = 0; voice && i < voice->notes.size(); ++i) {
                    const Note *note = voice->notes[i];
                    const auto it = std::find_if(onsets.cbegin(), onsets.cend(),
                                                 [note](const auto &entry) { return entry.first == note->element; });
                    if (it == onsets.cend() || it->second != note->time)
                        found.append(QStringLiteral("measure %1 part %2 voice %3 note %4: %5, the file %6")
                                         .arg(m + 1)
                                         .arg(p + 1)
                                         .arg(note->voice)
                                         .arg(i)
                                         .arg(note->time)
                                         .arg(it == onsets.cend() ? -1 : it->second));
                }
            }
        }
    }
    return found;
}

} // namespace

class TestNoteTimeSweep : public QObject
{
    Q_OBJECT
private slots:
    void timesAsTheFileCounts_data();
    void timesAsTheFileCounts();
};

void TestNoteTimeSweep::timesAsTheFileCounts_data()
{
    QTest::addColumn<QString>("path");
    const QStringList paths = sweep::suiteFiles() + sweep::realScoreFiles();
    QVERIFY(!paths.isEmpty());
    for (const QString &path : paths)
        QTest::addRow("%s", qPrintable(QFileInfo(path).completeBaseName())) << path;
}

void TestNoteTimeSweep::timesAsTheFileCounts()
{
    QFETCH(QString, path);
    const std::unique_ptr<Score> score = sweep::readFile(path);
    if (!score)
        QSKIP("the reader refuses this file");
    const QStringList misplaced = misplacedNotes(*score);
    QVERIFY2(misplaced.isEmpty(), qPrintable(QStringLiteral("%1 notes, first: %2")
                                                 .arg(misplaced.size())
                                                 .arg(misplaced.value(0))));
}

QTEST_MAIN(TestNoteTimeSweep)
#include "tst_notetimesweep.moc"
