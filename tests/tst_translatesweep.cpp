// Every file of the public MusicXML test suite translated in every notation style and both
// writing directions: no crash or hang, and every item index a note keeps lies in its voice's
// list or is -1.

#include "glyphwalker.h"
#include "model/harmonic.h"
#include "model/stopped.h"
#include "model/upbow.h"

// After the records it walks.
#include "sweepsupport.h"

#include <QTest>

// Qt Test calls the data slot first and then runs the test slot once for each row it added, so a
// failure in one file still leaves the other files to run.
class TstTranslateSweep : public QObject
{
    Q_OBJECT
private slots:
    void translateEveryFile_data();
    void translateEveryFile();
};

void TstTranslateSweep::translateEveryFile_data()
{
    QTest::addColumn<QString>("path");
    const QStringList paths = sweep::suiteFiles();
    // QSKIP returns from here, so a checkout without the suite is reported as skipped rather than
    // failed.
    if (paths.isEmpty())
        QSKIP("The MusicXML test suite is not beside the clone.");
    for (const QString &path : paths)
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
}

void TstTranslateSweep::translateEveryFile()
{
    QFETCH(QString, path);
    ScriptedPrompter prompter;
    auto score = sweep::readFile(path);
    // A file the reader turns down ends its own row as skipped; a null score must not reach the
    // dereferences below.
    if (!score)
        QSKIP("The reader refuses this file.");
    for (bool horizontal : {true, false}) {
        for (int style = 0; style < NotationStyleCount; ++style) {
            // One score object serves both directions and all styles, so from the second pass on
            // the translation starts from notes that an earlier pass has already worked on.
            setUpFixture(*score, horizontal, style);
            translateAll(*score);
            for (const Measure *measure : std::as_const(score->measures)) {
                for (int p = 0; p < score->numParts; ++p) {
                    for (int v = 0; v < MaxVoices; ++v) {
                        const Voice *voice = measure->voice(p, v);
                        if (!voice)
                            continue;
                        // Taken after translateAll, so the bound is the list as this pass left it.
                        const int length = int(voice->alignItems.size());
                        for (int n = 0; n < voice->notes.size(); ++n) {
                            const Note *note = voice->notes[n];
                            const QString where = QStringLiteral("style %1 measure %2 note %3: %4 %5 %6 %7 of %8")
                                                      .arg(style).arg(score->measures.indexOf(measure)).arg(n)
                                                      .arg(note->topNoteItem).arg(note->mainNoteItem)
                                                      .arg(note->firstNoteItem).arg(note->lastNoteItem)
                                                      .arg(length);
                            // With 5 items the accepted values are -1 to 4; with an empty list
                            // only -1 passes.
                            for (int index : {note->topNoteItem, note->mainNoteItem,
                                              note->firstNoteItem, note->lastNoteItem})
                                QVERIFY2(index >= -1 && index < length, qPrintable(where));
                        }
                    }
                }
            }
        }
    }
}

QTEST_MAIN(TstTranslateSweep)
#include "tst_translatesweep.moc"
