// The MusicXML suite in staff notation. Every note shorter than a whole gets a stem, from the
// file or chosen, drawn on its own or by its beam. And a look-at tool rather than a check:
// with KOLVARINE_STAFF_PAGES naming a folder, writes the SVG pages of every file, all parts in
// staff notation, in both writing directions, for a person to look at.

#include "io/xmltext.h"
#include "layout/alignitem.h"
#include "model/measure.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/pagerender.h"
#include "score.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>

#include <array>
#include <cmath>
#include <limits>

namespace {

QFileInfoList suiteFiles()
{
    const QString folder = corpusPath();
    return folder.isEmpty() ? QFileInfoList()
                            : QDir(folder).entryInfoList({"*.xml", "*.musicxml"}, QDir::Files, QDir::Name);
}

bool readInStaffNotation(Score &score, const QFileInfo &info, bool horizontal)
{
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    score.setXml(info.absoluteFilePath(), xmlTextFromBytes(file.readAll()));
    score.parseScoreXml(false, false);
    if (score.readFailed())
        return false;
    for (Part *part : std::as_const(score.parts))
        part->notationstyle = StaffNotation;
    score.page->scoreHorizontalQ = horizontal;
    return true;
}

// A note that engraving gives a stem: a head shorter than a whole, the first of its chord,
// whose file does not forbid the stem.
bool wantsStem(const Note *note)
{
    return !note->rest && note->type >= 2 && note->nthChord == 0
        && !(note->stemStated && note->stemType == StemNone);
}

bool beamed(const Note *note)
{
    return note->beams[0] != BeamNone && note->beams[0] != BeamUnbeamed;
}

// The notes of a voice that lie in a beamed group its file begins and ends, grace notes and
// others apart.
QSet<const Note *> closedGroups(const QList<Note *> &notes)
{
    QSet<const Note *> closed;
    std::array<QList<const Note *>, 2> open;
    for (const Note *note : notes) {
        if (note->nthChord != 0 || !beamed(note))
            continue;
        QList<const Note *> &group = open[note->grace ? 1 : 0];
        if (note->beams[0] == BeamBegin)
            group.clear();
        group.append(note);
        if (note->beams[0] == BeamEnd && group.first()->beams[0] == BeamBegin) {
            for (const Note *member : std::as_const(group))
                closed.insert(member);
            group.clear();
        }
    }
    return closed;
}

} // namespace

class TstStaffPages : public QObject
{
    Q_OBJECT

private slots:
    void everyShortNoteHasAStem_data();
    void everyShortNoteHasAStem();
    void cleanupTestCase();
    void writePages();

private:
    int notesSeen = 0;
    int notesStemmed = 0;
    int notesInOpenBeams = 0;
};

void TstStaffPages::everyShortNoteHasAStem_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("horizontal");
    const QFileInfoList files = suiteFiles();
    if (files.isEmpty())
        QSKIP("The MusicXML test suite is not beside the clone.");
    for (const QFileInfo &info : files) {
        for (const bool h : {true, false})
            QTest::addRow("%s, %s", qPrintable(info.fileName()), h ? "horizontal" : "vertical")
                << info.absoluteFilePath() << h;
    }
}

// A stem drawn on its own is an item of the note; the beam fitter writes where the stems of
// its notes end, so a beamed note still holding the unset mark got no stem.
void TstStaffPages::everyShortNoteHasAStem()
{
    QFETCH(QString, path);
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    Score score(QString(), 0, false);
    if (!readInStaffNotation(score, QFileInfo(path), horizontal))
        QSKIP("The reader refuses this file.");
    const double unset = std::numeric_limits<double>::quiet_NaN();
    for (Measure *measure : std::as_const(score.measures)) {
        for (int p = 0; p < score.numParts; ++p) {
            for (int v = 0; v < MaxVoices; ++v) {
                if (const Voice *voice = measure->voice(p, v)) {
                    for (Note *note : voice->notes)
                        note->stemEndLoc = unset;
                }
            }
        }
    }
    QVERIFY(score.generateScore());
    QStringList missing;
    for (int m = 0; m < score.measures.size(); ++m) {
        Measure *measure = score.measures[m];
        for (int p = 0; p < score.numParts; ++p) {
            for (int v = 0; v < MaxVoices; ++v) {
                const Voice *voice = measure->voice(p, v);
                if (!voice)
                    continue;
                const QSet<const Note *> closed = closedGroups(voice->notes);
                for (const Note *note : voice->notes) {
                    // Notes not drawn and beams the file leaves open are not counted.
                    if (!wantsStem(note) || !measure->alignItemExists(p, v, note->topNoteItem))
                        continue;
                    if (beamed(note) && !closed.contains(note)) {
                        ++notesInOpenBeams;
                        continue;
                    }
                    bool stemmed = false;
                    if (beamed(note)) {
                        stemmed = !std::isnan(note->stemEndLoc);
                    } else {
                        for (int i = std::max(0, note->firstNoteItem);
                             i <= note->lastNoteItem && i < voice->alignItems.size(); ++i)
                            stemmed = stemmed || voice->alignItems[i]->name.contains(QLatin1String("Stem"));
                    }
                    ++notesSeen;
                    notesStemmed += stemmed;
                    if (!stemmed)
                        missing.append(QStringLiteral("measure %1 part %2 voice %3 %4%5").arg(m + 1).arg(p).arg(v + 1).arg(note->step).arg(note->octave));
                }
            }
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("; "))));
}

void TstStaffPages::cleanupTestCase()
{
    if (notesSeen > 0)
        qInfo("%d of %d notes shorter than a whole have a stem or a beam; %d more lie in beams the file never closes",
              notesStemmed, notesSeen, notesInOpenBeams);
}

void TstStaffPages::writePages()
{
    const QString out = qEnvironmentVariable("KOLVARINE_STAFF_PAGES");
    if (out.isEmpty())
        QSKIP("Set KOLVARINE_STAFF_PAGES to a folder to write the pages.");
    const QFileInfoList files = suiteFiles();
    if (files.isEmpty())
        QSKIP("The MusicXML test suite is not beside the clone.");
    ScriptedPrompter prompter;
    for (const QFileInfo &info : files) {
        for (const bool horizontal : {true, false}) {
            Score score(QString(), 0, false);
            if (!readInStaffNotation(score, info, horizontal))
                break;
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
