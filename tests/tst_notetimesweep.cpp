// Every note of the public suite and the real scores starts where the file's own count puts it:
// one cursor per part and measure, moved on by each note that is not a chord member or a grace
// note, back by a backup and on by a forward; a chord member starts with the note before it. And
// every note stands in the clef its staff last changed to by its time.

#include "sweepsupport.h"

#include <QTest>

#include <algorithm>
#include <array>

namespace {

int durationOf(const QDomElement &element)
{
    return element.firstChildElement(QStringLiteral("duration")).text().trimmed().toInt();
}

// A note or clef of one part's measure, in file order, with its onset in the part's divisions as
// the file counts it and its staff from 0.
struct Event
{
    QDomElement element;
    int time;
    int staff;
};

int staffOf(const QDomElement &element)
{
    const QDomElement staff = element.firstChildElement(QStringLiteral("staff"));
    return staff.isNull() ? 0 : staff.text().trimmed().toInt() - 1;
}

QList<Event> fileEvents(const QDomElement &partMeasure)
{
    QList<Event> events;
    int cursor = 0;
    int previousOnset = 0;
    bool noteSeen = false;
    for (QDomElement child = partMeasure.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("backup")) {
            cursor = std::max(0, cursor - durationOf(child));
        } else if (tag == QLatin1String("forward")) {
            cursor += durationOf(child);
        } else if (tag == QLatin1String("attributes")) {
            for (QDomElement clef = child.firstChildElement(QStringLiteral("clef")); !clef.isNull();
                 clef = clef.nextSiblingElement(QStringLiteral("clef")))
                events.append({clef, cursor, clef.attribute(QStringLiteral("number"), QStringLiteral("1")).toInt() - 1});
        } else if (tag == QLatin1String("note")) {
            const bool chord = !child.firstChildElement(QStringLiteral("chord")).isNull() && noteSeen;
            noteSeen = true;
            const int onset = chord ? previousOnset : cursor;
            events.append({child, onset, staffOf(child)});
            if (chord)
                continue;
            previousOnset = onset;
            if (child.firstChildElement(QStringLiteral("grace")).isNull())
                cursor += durationOf(child);
        }
    }
    return events;
}

// The notes the model holds for one part's measure, with the element each was read from.
QList<const Note *> modelNotes(const MePart *mePart)
{
    QList<const Note *> notes;
    for (const Voice *voice : mePart->voices) {
        if (voice)
            notes += QList<const Note *>(voice->notes.cbegin(), voice->notes.cend());
    }
    return notes;
}

const Note *noteOf(const QList<const Note *> &notes, const QDomElement &element)
{
    const auto it = std::find_if(notes.cbegin(), notes.cend(), [&](const Note *note) { return note->element == element; });
    return it == notes.cend() ? nullptr : *it;
}

// The notes of a score whose time differs from the file's count, one line each.
QStringList misplacedNotes(const Score &score)
{
    QStringList found;
    for (int m = 0; m < score.measures.size(); ++m) {
        const Measure *measure = score.measures[m];
        for (int p = 0; p < measure->meParts.size(); ++p) {
            const QList<const Note *> notes = modelNotes(measure->meParts[p]);
            int read = 0;
            for (const Event &event : fileEvents(measure->mparts.value(p))) {
                const Note *note = event.element.tagName() == QLatin1String("note") ? noteOf(notes, event.element) : nullptr;
                read += note != nullptr;
                if (note && note->time != event.time)
                    found.append(QStringLiteral("measure %1 part %2 voice %3: %4, the file %5")
                                     .arg(m + 1)
                                     .arg(p + 1)
                                     .arg(note->voice)
                                     .arg(note->time)
                                     .arg(event.time));
            }
            if (read != notes.size())
                found.append(QStringLiteral("measure %1 part %2: %3 notes not in the file").arg(m + 1).arg(p + 1).arg(notes.size() - read));
        }
    }
    return found;
}

QString clefName(const QDomElement &clef)
{
    const int line = clef.firstChildElement(QStringLiteral("line")).text().trimmed().toInt();
    const int octaves = clef.firstChildElement(QStringLiteral("clef-octave-change")).text().trimmed().toInt();
    return QStringLiteral("%1%2%3").arg(clef.firstChildElement(QStringLiteral("sign")).text().trimmed()).arg(line >= 1 && line <= 5 ? line : 0).arg(octaves);
}

QString clefName(const Clef &clef)
{
    return QStringLiteral("%1%2%3").arg(clef.sign).arg(clef.line).arg(clef.octaveChange);
}

// The notes of a score in another clef than the file's last on their staff at their time, one
// line each: a clef holds on its staff from its time in its measure, over every note there at or
// after it, to the next clef of the staff.
QStringList misclefNotes(const Score &score)
{
    QStringList found;
    const int parts = score.measures.isEmpty() ? 0 : int(score.measures.first()->meParts.size());
    for (int p = 0; p < parts; ++p) {
        std::array<QString, MaxStaves> current;
        current.fill(clefName(Clef()));
        for (int m = 0; m < score.measures.size(); ++m) {
            const Measure *measure = score.measures[m];
            QList<Event> events = fileEvents(measure->mparts.value(p));
            const auto clef = [](const Event &event) { return event.element.tagName() == QLatin1String("clef"); };
            std::stable_sort(events.begin(), events.end(), [&](const Event &a, const Event &b) {
                return a.time < b.time || (a.time == b.time && clef(a) && !clef(b));
            });
            const QList<const Note *> notes = modelNotes(measure->meParts[p]);
            for (const Event &event : std::as_const(events)) {
                if (event.staff < 0 || event.staff >= MaxStaves)
                    continue;
                if (event.element.tagName() == QLatin1String("clef")) {
                    current[event.staff] = clefName(event.element);
                    continue;
                }
                const Note *note = noteOf(notes, event.element);
                if (note && clefName(note->clef) != current[event.staff])
                    found.append(QStringLiteral("measure %1 part %2 staff %3: %4, the file %5")
                                     .arg(m + 1)
                                     .arg(p + 1)
                                     .arg(event.staff + 1)
                                     .arg(clefName(note->clef), current[event.staff]));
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
    void timesAsTheFileCounts_data() { addFiles(); }
    void timesAsTheFileCounts();
    void clefsAsTheFileGives_data() { addFiles(); }
    void clefsAsTheFileGives();

private:
    static void addFiles();
};

void TestNoteTimeSweep::addFiles()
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

void TestNoteTimeSweep::clefsAsTheFileGives()
{
    QFETCH(QString, path);
    const std::unique_ptr<Score> score = sweep::readFile(path);
    if (!score)
        QSKIP("the reader refuses this file");
    const QStringList misplaced = misclefNotes(*score);
    QVERIFY2(misplaced.isEmpty(), qPrintable(QStringLiteral("%1 notes, first: %2")
                                                 .arg(misplaced.size())
                                                 .arg(misplaced.value(0))));
}

QTEST_MAIN(TestNoteTimeSweep)
#include "tst_notetimesweep.moc"
