/*
 * Puts real scores through the naming steps and checks what must hold for any music, not
 * particular names. Each file is one data row, and one Score object goes through all the styles in
 * turn, so whatever one style leaves on the notes is there when the next begins. Files without
 * parts are skipped, as is the whole test if the suite's folder is absent.
 */
#include "testsupport.h"

#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/part.h"
#include "model/voice.h"
#include "score.h"

#include <QDir>
#include <QTest>

// Runs the whole naming run (scales, names, octave marks, long repeats) on every file of the
// public MusicXML test suite that the reader accepts, in every notation style.
class TestNoteNamingSweep : public QObject
{
    Q_OBJECT

private slots:
    void everyFileEveryStyle_data();
    void everyFileEveryStyle();
};

void TestNoteNamingSweep::everyFileEveryStyle_data()
{
    QTest::addColumn<QString>("path");
    const QString folder = corpusPath();
    if (folder.isEmpty() || !QDir(folder).exists())
        QSKIP("The MusicXML test suite is not beside the clone.");
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.xml"), QStringLiteral("*.musicxml")},
                                                           QDir::Files, QDir::Name);
    for (const QFileInfo &file : files)
        QTest::newRow(qPrintable(file.fileName())) << file.absoluteFilePath();
}

void TestNoteNamingSweep::everyFileEveryStyle()
{
    QFETCH(QString, path);
    ScriptedPrompter prompter;
    Score score(QString(), 0, false);
    score.setXml(path, readTextFile(path));
    score.parseScoreXml(false, false);
    if (score.parts.isEmpty())
        QSKIP("The reader yields no parts for this file.");

    for (int style = 0; style < NotationStyleCount; ++style) {
        // as_const keeps the loop from detaching Qt's implicitly shared list.
        for (Part *part : std::as_const(score.parts))
            part->notationstyle = NotationStyle(style);
        // Twice, so that the second run replaces the maps the first one left on the notes.
        for (int run = 0; run < 2; ++run) {
            score.setNoteScales();
            score.setNoteNames();
            score.setOctaveInstruction();
            score.setLongRepeatNoteVisibility();
        }
        for (const Measure *measure : std::as_const(score.measures)) {
            // Bounded by both lists, as a measure may hold fewer parts than the score.
            for (int p = 0; p < score.parts.size() && p < measure->meParts.size(); ++p) {
                for (const Voice *voice : measure->meParts[p]->voices) {
                    if (!voice)
                        continue;
                    for (const Note *note : voice->notes) {
                        if (note->rest)
                            continue;
                        // A pitch outside a style's range still passes, since "Undefined" is not
                        // empty; only Traverso may leave a name blank.
                        QVERIFY2(!note->noteName.isEmpty() || style == Traverso,
                                 qPrintable(Part::notationStyleText(style)));
                        // Works in both directions: these two styles must end without a map, even
                        // after a style that set one, and the others must have one.
                        QCOMPARE(note->noteNameMap == nullptr, style == StaffNotation || style == Traverso);
                    }
                }
            }
        }
    }
}

QTEST_MAIN(TestNoteNamingSweep)
#include "tst_notenamingsweep.moc"
