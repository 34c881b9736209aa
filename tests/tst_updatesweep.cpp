/*
 * Runs the update, the comparison and the note name export over the files of the MusicXML test
 * suite instead of hand-made scores. The first two read a file, adjust the score, export it with
 * ExportClean and read that text into a second score; one then merges the adjusted score into it
 * and compares digests, the other expects the comparison to find nothing. The third exports the
 * suite in one go and checks the results against the schema. Without the suite the tests are
 * skipped, and files the reader refuses are left out.
 */
#include "layout/layouter.h"
#include "modeldigest.h"
#include "sweepsupport.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Every suite file that the reader takes, with the sweep's hand adjustments: updated by its own
// clean export it keeps them all; compared with its own clean export nothing differs; and its
// export with the note names as lyrics stays valid wherever the file is.
class TestUpdateSweep : public QObject
{
    Q_OBJECT
private slots:
    void selfUpdate_data();
    void selfUpdate();
    void selfComparison_data();
    void selfComparison();
    void noteNameExportValidates();
};

using namespace sweep;

namespace {

// Shared by both _data slots. QSKIP returns from this helper only, which is enough because its
// callers do nothing after the call.
void suiteRows()
{
    QTest::addColumn<QString>("path");
    const QStringList paths = suiteFiles();
    if (paths.isEmpty())
        QSKIP("The MusicXML test suite is not beside the clone.");
    for (const QString &path : paths)
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
}

// A clean export writes the fingerings read from one element into one element again, which
// carries one offset: the first of them's, which the reader then gives them all.
void joinFingeringOffsets(Score *score)
{
    for (Measure *measure : std::as_const(score->measures)) {
        for (MePart *mePart : std::as_const(measure->meParts)) {
            for (Voice *voice : std::as_const(mePart->voices)) {
                // A part may have gaps in its voices, so null entries are passed over.
                if (!voice)
                    continue;
                for (Note *note : std::as_const(voice->notes)) {
                    for (Fingering *fingering : std::as_const(note->fingerings)) {
                        // The search always finds something, at the latest the fingering itself,
                        // so the result can be dereferenced. With offsets 4, 7 and 9 on one
                        // element, all three end up as 4. The cast limits the assignment to the
                        // OffsetRatio base and leaves the rest of the fingering alone.
                        const auto first = std::find_if(note->fingerings.cbegin(), note->fingerings.cend(),
                                                        [&](const Fingering *other) {
                                                            return other->element == fingering->element;
                                                        });
                        *static_cast<OffsetRatio *>(fingering) = **first;
                    }
                }
            }
        }
    }
}

// Returns the exported text, or an empty string when the export fails, which the callers check
// first. The text is read back at once, so the file is not needed afterwards.
QString cleanExport(Score *score, const QTemporaryDir &folder, const QString &path)
{
    const QString target = folder.filePath(QFileInfo(path).fileName());
    return score->exportMusicXMLFile(target, ExportClean) ? readTextFile(target) : QString();
}

// Deleted directives stay in their note's list with a flag, so the size of the list would be too
// high.
int liveDirectives(const Score &score)
{
    int count = 0;
    for (const Measure *measure : score.measures) {
        for (const MePart *mePart : measure->meParts) {
            for (const Voice *voice : mePart->voices) {
                if (!voice)
                    continue;
                for (const Note *note : voice->notes)
                    count += int(std::count_if(note->directives.cbegin(), note->directives.cend(),
                                               [](const Directive *directive) { return !directive->deleted; }));
            }
        }
    }
    return count;
}

// Counts the directives as the document holds them: fingering elements whose text starts with a
// dot or an apostrophe. Texts ".a", "'b" and "1" would give 2. In the own form this has to equal
// liveDirectives.
int directiveElements(const Score &score)
{
    int count = 0;
    const QDomNodeList fingerings = score.domDocument.elementsByTagName(QStringLiteral("fingering"));
    for (int i = 0; i < fingerings.count(); ++i) {
        const QString text = fingerings.item(i).toElement().text();
        count += text.startsWith(QLatin1Char('.')) || text.startsWith(QLatin1Char('\''));
    }
    return count;
}

} // namespace

void TestUpdateSweep::selfUpdate_data()
{
    suiteRows();
}

void TestUpdateSweep::selfUpdate()
{
    QFETCH(QString, path);
    ScriptedPrompter prompter;
    std::unique_ptr<Score> old = readFile(path);
    // Skips this row alone; the other files still run.
    if (!old)
        QSKIP("The reader does not take this file.");
    adjust(old.get());
    QTemporaryDir folder;
    const QString exported = cleanExport(old.get(), folder, path);
    QVERIFY(!exported.isEmpty());

    auto fresh = std::make_unique<Score>(version, 1, false);
    // The second score is read from text, not from a path. The text must be set before parsing,
    // and the parse must have succeeded before the old score is merged in.
    fresh->fileText = exported;
    fresh->parseScoreXml(false, false);
    QVERIFY(!fresh->readFailed());
    fresh->updateImportedMusicXML(old.get());
    // The export (a save with a re-read) and the merge's regeneration settle the same model.
    old->generateScore();
    // Applied to the expected side only, because the fresh score was read from the export and
    // already has the joined offsets.
    joinFingeringOffsets(old.get());
    const QStringList expected = modelDigest(*old);
    const QStringList actual = modelDigest(*fresh);
    // Equal lengths make the loop below valid for both lists; comparing entry by entry makes a
    // failure show the first one that differs.
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i)
        QCOMPARE(actual[i], expected[i]);
}

void TestUpdateSweep::selfComparison_data()
{
    suiteRows();
}

void TestUpdateSweep::selfComparison()
{
    QFETCH(QString, path);
    ScriptedPrompter prompter;
    std::unique_ptr<Score> recent = readFile(path);
    if (!recent)
        QSKIP("The reader does not take this file.");
    adjust(recent.get());
    QTemporaryDir folder;
    const QString exported = cleanExport(recent.get(), folder, path);
    QVERIFY(!exported.isEmpty());

    // As the command line's merge does: both scores written back in their own form first.
    auto update = std::make_unique<Score>(version, 1, false);
    update->fileText = exported;
    update->parseScoreXml(false, false);
    QVERIFY(!update->readFailed());
    update->updateSaveXml(ExportOwn);
    recent->updateSaveXml(ExportOwn);
    // Counted before the comparison, so the same number can show afterwards that the comparison
    // neither dropped nor doubled a directive element.
    const int directives = liveDirectives(*recent);
    QCOMPARE(directiveElements(*recent), directives);
    // The log already holds text from reading and saving. Remembering its length lets the check
    // below look at the comparison's lines alone.
    const int logStart = recent->logText.size();
    QCOMPARE(recent->compareUpdateScore3(update.get(), false), 0);
    QVERIFY2(!recent->logText.mid(logStart).contains(QLatin1String("is different")),
             qPrintable(recent->logText.mid(logStart)));
    QCOMPARE(directiveElements(*recent), directives);
    QVERIFY(prompter.asked.isEmpty());
}

void TestUpdateSweep::noteNameExportValidates()
{
    const QStringList paths = suiteFiles();
    if (paths.isEmpty())
        QSKIP("The MusicXML test suite is not beside the clone.");
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
        QSKIP("xmllint (libxml2-utils) is not installed.");
    if (!QFileInfo::exists(schemaFolder() + QStringLiteral("/musicxml.xsd")))
        QSKIP("The MusicXML schema is not beside the clone.");
    ScriptedPrompter prompter;
    QTemporaryDir folder;
    QStringList sources;
    QStringList targets;
    // One test covers the whole suite, not one row per file, so the validator gets the files as
    // two lists.
    for (const QString &path : paths) {
        std::unique_ptr<Score> score = readFile(path);
        if (!score)
            continue;
        // Every style of the maps, note names and beams on; the glyph strings set here.
        const NotationStyle styles[] = {KinkoSimple, TozanTrad, Fue, KotoSeiha, ShamisenBunka, Doremi};
        // The styles go round by part number: with six of them, the seventh part gets the first
        // again. Tie stops are put out for odd part indexes only, so both settings occur in scores
        // with several parts.
        for (int p = 0; p < score->parts.size(); ++p) {
            Part *part = score->parts[p];
            part->notationstyle = styles[p % std::size(styles)];
            part->staffNoteOutput = true;
            part->staffNoteBeams = true;
            part->staffNoteTieStopOutput = p % 2 == 1;
        }
        for (Measure *measure : std::as_const(score->measures)) {
            measure->layouter->setUpLayouter();
            for (MePart *mePart : std::as_const(measure->meParts)) {
                for (Voice *voice : std::as_const(mePart->voices)) {
                    if (!voice)
                        continue;
                    // Grace notes get a plain syllable, the others a string of several sections
                    // joined by colons, so both shapes pass through the export.
                    for (Note *note : std::as_const(voice->notes))
                        note->noteGlyph = note->grace ? QStringLiteral("Re") : QStringLiteral("1-Ro:Kan:Dot1");
                }
            }
        }
        const QString target = folder.filePath(QFileInfo(path).fileName());
        QVERIFY2(score->exportMusicXMLFile(target, ExportNoteNameLyrics), qPrintable(path));
        // Source and target are appended together, so the same index names a file and its export
        // in the loop below.
        sources.append(path);
        targets.append(target);
    }
    const QSet<QString> validSources = validFiles(sources);
    // If no source validated, the condition in the loop would never hold and the test would pass
    // without checking anything.
    QVERIFY(!validSources.isEmpty());
    const QSet<QString> validTargets = validFiles(targets);
    int lyrics = 0;
    for (int i = 0; i < sources.size(); ++i) {
        // A file that is itself invalid says nothing about the export, so only valid sources
        // oblige their targets to be valid.
        if (validSources.contains(sources[i]))
            QVERIFY2(validTargets.contains(targets[i]), qPrintable(sources[i]));
        lyrics += readTextFile(targets[i]).count(QLatin1String("<syllabic>single</syllabic>"));
    }
    // Valid exports without a single lyric would prove nothing about the note names.
    QVERIFY(lyrics > 0);
}

QTEST_MAIN(TestUpdateSweep)
#include "tst_updatesweep.moc"
