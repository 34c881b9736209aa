/*
 * Runs the MusicXML suite through reading, adjusting, saving and clean export, and compares what
 * comes out with what went in. initTestCase exports each adjusted score once, and the structure
 * and schema checks both work on those exports. The round trip reads each file anew and compares
 * model digests and canonical XML, while the remaining checks make their own exports or saves. The
 * program has a second mode, chosen in main, that only saves the suite into a folder, so that the
 * saves of two processes can be compared. When the suite is absent, the tests skip.
 */
#include "io/partwalk.h"
#include "io/xmlcounting.h"
#include "io/xmltext.h"
#include "modeldigest.h"
#include "sweepsupport.h"
#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Every suite file that the reader takes is given a fixed pattern of hand adjustments, saved,
// and read back into the same model; its clean export holds no extension element and is
// valid MusicXML wherever the file itself is.
class TestWriteSweep : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void exportStructure();
    void exportValidates();
    void exportKeepsWhatWasWritten();
    void savesAreSameBytesInTwoRuns();

private:
    // Removes its folder when destroyed. It belongs to the test object so that the exports made in
    // initTestCase last until the final test.
    QTemporaryDir exportDir;
    // Suite file → its clean export, for every file that the reader took.
    QList<QPair<QString, QString>> exports;
};

using namespace sweep;

namespace {

// The document as text that does not depend on attribute order, without the save's time.
void canonical(const QDomNode &node, QString *out)
{
    // The order in which QDomNamedNodeMap hands out attributes is not fixed, so they are sorted
    // before they are written.
    if (node.isElement()) {
        const QDomElement element = node.toElement();
        QStringList attributes;
        const QDomNamedNodeMap map = element.attributes();
        for (int i = 0; i < map.count(); ++i)
            attributes.append(map.item(i).nodeName() + QLatin1Char('=') + map.item(i).nodeValue());
        attributes.sort();
        *out += QLatin1Char('<') + element.tagName() + QLatin1Char(' ') + attributes.join(QLatin1Char(' '))
              + QLatin1Char('>');
        // The element's tag is kept and its text left out. A save that lacks the element
        // altogether still differs from one that has it.
        if (element.tagName() == QLatin1String("last-update-date-time"))
            return;
    } else if (node.isCharacterData()) {
        *out += node.nodeValue();
    }
    // Each node is closed by a mark after its children. Without it, a child and a following
    // sibling would give the same text.
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        canonical(child, out);
    *out += QStringLiteral("</>");
}

// Starts at the root element, so the XML declaration and the document type take no part in the
// comparison.
QString canonicalText(const QString &text)
{
    QDomDocument document;
    document.setContent(text);
    QString out;
    canonical(document.documentElement(), &out);
    return out;
}

// MusicXML's order of a note's children, by rank; children not listed are not checked.
int noteChildRank(const QString &tag)
{
    static const QStringList order = {
        "grace", "cue", "chord", "pitch", "unpitched", "rest", "duration", "tie", "instrument", "footnote",
        "level", "voice", "type", "dot", "accidental", "time-modification", "stem", "notehead",
        "notehead-text", "staff", "beam", "notations", "lyric", "play", "listen",
    };
    // An unlisted tag gives -1, which the caller passes over.
    return order.indexOf(tag);
}

// Returns a description of the first fault found, or an empty string when there is none.
QString noteOrderFault(const QDomDocument &document)
{
    const QDomNodeList notes = document.elementsByTagName(QStringLiteral("note"));
    for (int i = 0; i < notes.count(); ++i) {
        int rank = -1;
        for (QDomElement child = notes.item(i).firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            const int next = noteChildRank(child.tagName());
            // Equal ranks pass, since a note may hold several dots or beams. A voice (rank 11)
            // after a type (rank 12) is reported.
            if (next >= 0 && next < rank)
                return QStringLiteral("note %1: %2 out of order").arg(i).arg(child.tagName());
            // Keeps the highest rank so far, so an unlisted child with -1 does not lower the bar
            // for those after it.
            rank = qMax(rank, next);
        }
        const QDomNodeList pitches = notes.item(i).toElement().elementsByTagName(QStringLiteral("pitch"));
        for (int p = 0; p < pitches.count(); ++p) {
            const QDomElement pitch = pitches.item(p).toElement();
            QStringList names;
            for (QDomElement child = pitch.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
                names.append(child.tagName());
            // alter is optional, so it is taken out first. What is left must be exactly one step
            // followed by one octave, and the place of alter itself is not checked.
            names.removeAll(QStringLiteral("alter"));
            if (names != QStringList({"step", "octave"}))
                return QStringLiteral("note %1: pitch holds %2").arg(i).arg(names.join(QLatin1Char(',')));
        }
    }
    return QString();
}

// The notation records that the writers' counting rule finds in a note element.
int countedNotations(const QDomElement &note)
{
    int count = 0;
    // A note may hold more than one notations element, and all of them count towards the same
    // total.
    for (QDomElement notations = note.firstChildElement(QStringLiteral("notations")); !notations.isNull();
         notations = notations.nextSiblingElement(QStringLiteral("notations"))) {
        for (QDomElement child = notations.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            const QString tag = child.tagName();
            // Each test adds 0 or 1. A fermata always counts, a slur only if XmlCount accepts it,
            // and the marks inside articulations and ornaments are counted one by one below. Any
            // other notation adds nothing.
            count += tag == QLatin1String("fermata") || (tag == QLatin1String("slur") && XmlCount::isCountedSlur(child));
            for (QDomElement mark = child.firstChildElement(); !mark.isNull(); mark = mark.nextSiblingElement()) {
                if (tag == QLatin1String("articulations"))
                    count += XmlCount::isArticulation(mark.tagName());
                else if (tag == QLatin1String("ornaments"))
                    count += XmlCount::isCountedOrnament(mark);
            }
        }
    }
    return count;
}

// Reader and writers agree on every note's voice slot and on its counted notations.
QString countingFault(const Score &score)
{
    for (int m = 0; m < score.measures.size(); ++m) {
        const Measure *measure = score.measures[m];
        for (int p = 0; p < measure->meParts.size(); ++p) {
            for (int v = 0; v < MaxVoices; ++v) {
                const Voice *voice = measure->voice(p, v);
                // A part need not use all voice slots, and an unused one is null.
                if (!voice)
                    continue;
                for (const Note *note : voice->notes) {
                    // The slot is worked out again from the note's XML element and must be the one
                    // under which the reader filed the note. The writers find notes by this rule,
                    // so a disagreement would put changes on the wrong note.
                    if (noteVoiceSlot(score, p, note->element) != v)
                        return QStringLiteral("measure %1 part %2: a note of slot %3").arg(m).arg(p).arg(v);
                    if (countedNotations(note->element) != note->notations.size())
                        return QStringLiteral("measure %1 part %2: notations of a note of slot %3").arg(m).arg(p).arg(v);
                }
            }
        }
    }
    return QString();
}

// The option under which this binary only saves every suite file into a folder: the check
// of saves in two runs of the program starts it a second time so.
constexpr char saveOption[] = "--save-suite-to";

// Saves each suite file that the reader takes, adjusted, as a score file in `folder`.
bool saveSuite(const QString &folder)
{
    // Has to exist before the first file is read, as it records the questions asked along the way.
    // One question is enough to make the whole run count as failed.
    ScriptedPrompter prompter;
    for (const QString &path : suiteFiles()) {
        std::unique_ptr<Score> score = readFile(path);
        if (!score)
            continue;
        adjust(score.get());
        // completeBaseName drops only the last suffix, so dots within a file name stay and the
        // saved name still tells its source.
        if (!score->saveAs(QDir(folder).filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".vtcx"))))
            return false;
    }
    return prompter.asked.isEmpty();
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A saved score file without its save time, which two saves may well differ in.
QByteArray savedWithoutTime(const QString &path)
{
    return withoutSaveTime(QString::fromUtf8(readBytes(path))).toUtf8();
}

} // namespace

// Qt Test calls this once before the other tests, and a failure here keeps them from running. With
// no suite files the list of exports stays empty, which the tests that use it take as their sign
// to skip.
void TestWriteSweep::initTestCase()
{
    QVERIFY(exportDir.isValid());
    ScriptedPrompter prompter;
    for (const QString &path : suiteFiles()) {
        std::unique_ptr<Score> score = readFile(path);
        // A file the reader refuses is no failure. It gets no entry in exports and so is not
        // checked later.
        if (!score)
            continue;
        adjust(score.get());
        const QString target = exportDir.filePath(QFileInfo(path).fileName());
        QVERIFY2(score->exportMusicXMLFile(target, ExportClean), qPrintable(path));
        exports.append({path, target});
    }
    QVERIFY(prompter.asked.isEmpty());
}

void TestWriteSweep::roundTrip_data()
{
    QTest::addColumn<QString>("path");
    const QStringList paths = suiteFiles();
    // A skip in the data function skips the whole test, not a single row.
    if (paths.isEmpty())
        QSKIP("The MusicXML test suite is not beside the clone.");
    for (const QString &path : paths)
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
}

void TestWriteSweep::roundTrip()
{
    QFETCH(QString, path);
    ScriptedPrompter prompter;
    std::unique_ptr<Score> score = readFile(path);
    if (!score)
        QSKIP("The reader does not take this file.");
    // Checked on the score as it was read, before adjust changes the model.
    const QString fault = countingFault(*score);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    adjust(score.get());
    // The digest is taken after the adjustments and before the save, so it is the state that the
    // saved text must bring back.
    const QStringList expected = modelDigest(*score);
    const QString saved = score->updateSaveXml(ExportOwn);

    // The second score is filled from the text in memory. fileText has to be set before the parse.
    auto reread = std::make_unique<Score>(version, 0, false);
    reread->fileText = saved;
    reread->parseScoreXml(false, false);
    QVERIFY(!reread->readFailed());
    const QStringList actual = modelDigest(*reread);
    // The sizes are compared first, so the loop can index both lists, and a difference is then
    // reported for the one line that differs.
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i)
        QCOMPARE(actual[i], expected[i]);

    // Saving again, the same model or the one read back, changes nothing but the time.
    const QString canonicalSaved = canonicalText(saved);
    // Saving must not alter the model or the document it writes from, or the second save would
    // differ from the first. The line below asks the same of the score that was read back.
    QCOMPARE(canonicalText(score->updateSaveXml(ExportOwn)), canonicalSaved);
    QCOMPARE(canonicalText(reread->updateSaveXml(ExportOwn)), canonicalSaved);
    QVERIFY(prompter.asked.isEmpty());
}

void TestWriteSweep::exportStructure()
{
    if (exports.isEmpty())
        QSKIP("The MusicXML test suite is not beside the clone.");
    for (const auto &[source, target] : std::as_const(exports)) {
        const QString text = readTextFile(target);
        // Looks for the opening of an extension element in the raw text, before anything is
        // parsed.
        QVERIFY2(!text.contains(QLatin1String("<vorne-")), qPrintable(source));
        QDomDocument document;
        QVERIFY2(document.setContent(text), qPrintable(source));
        const QString fault = noteOrderFault(document);
        QVERIFY2(fault.isEmpty(), qPrintable(source + QStringLiteral(": ") + fault));
    }
}

void TestWriteSweep::exportValidates()
{
    if (exports.isEmpty())
        QSKIP("The MusicXML test suite is not beside the clone.");
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
        QSKIP("xmllint (libxml2-utils) is not installed.");
    if (!QFileInfo::exists(schemaFolder() + QStringLiteral("/musicxml.xsd")))
        QSKIP("The MusicXML schema is not beside the clone.");
    // The two lists run in parallel: targets[i] is the export of sources[i].
    QStringList sources;
    QStringList targets;
    for (const auto &[source, target] : std::as_const(exports)) {
        sources.append(source);
        targets.append(target);
    }
    const QSet<QString> validSources = validFiles(sources);
    // If no source were valid, the loop below would check nothing and still pass.
    QVERIFY(!validSources.isEmpty());
    const QSet<QString> validTargets = validFiles(targets);
    for (int i = 0; i < sources.size(); ++i) {
        // An export is held to the schema only where its source meets it, since some faults may
        // come from the file itself.
        if (validSources.contains(sources[i]))
            QVERIFY2(validTargets.contains(targets[i]), qPrintable(sources[i]));
    }
}

// Copyright lines, fingerings with their placement and attributes, and lyric fonts of every
// file come back in its clean export as they were read.
void TestWriteSweep::exportKeepsWhatWasWritten()
{
    const QStringList paths = suiteFiles();
    if (paths.isEmpty())
        QSKIP("The MusicXML test suite is not beside the clone.");
    ScriptedPrompter prompter;
    int fingerings = 0;
    for (const QString &path : paths) {
        std::unique_ptr<Score> score = readFile(path);
        if (!score)
            continue;
        // These exports are made without adjustments. The prefix keeps them from overwriting the
        // adjusted ones from initTestCase in the same folder.
        const QString target = exportDir.filePath(QStringLiteral("kept-") + QFileInfo(path).fileName());
        QVERIFY2(score->exportMusicXMLFile(target, ExportClean), qPrintable(path));
        QDomDocument read;
        QDomDocument written;
        QVERIFY(read.setContent(xmlTextFromBytes(readBytes(path))));
        QVERIFY(written.setContent(xmlTextFromBytes(readBytes(target))));
        // Both documents go through the same extraction, so the lists differ only when the export
        // lost, added, changed or moved something.
        for (const char *tag : {"rights", "fingering", "lyric-font"}) {
            const QStringList expected = writtenElements(read, QLatin1String(tag));
            QVERIFY2(writtenElements(written, QLatin1String(tag)) == expected,
                     qPrintable(QStringLiteral("%1: %2").arg(path, QLatin1String(tag))));
        }
        fingerings += writtenElements(read, QStringLiteral("fingering")).size();
    }
    // Makes sure that the suite held fingerings at all, as empty lists would also compare equal.
    QVERIFY(fingerings > 0);
    QVERIFY(prompter.asked.isEmpty());
}

// The same model saved in this run and in a second run of the program gives the same bytes.
void TestWriteSweep::savesAreSameBytesInTwoRuns()
{
    const QStringList paths = suiteFiles();
    if (paths.isEmpty())
        QSKIP("The MusicXML test suite is not beside the clone.");
    QTemporaryDir here;
    QTemporaryDir there;
    QVERIFY(saveSuite(here.path()));
    // Qt seeds its hashes anew for each process by default. Output that follows the order of a
    // QHash can look stable within one run and differ only in the next, so the second save needs
    // its own process.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(saveOption), there.path()});
    // -1 waits without a time limit, as the child goes through the whole suite.
    QVERIFY(child.waitForFinished(-1));
    QCOMPARE(child.exitCode(), 0);
    const QStringList saved = QDir(here.path()).entryList(QDir::Files, QDir::Name);
    QVERIFY(!saved.isEmpty());
    // The names must agree before the contents are compared, so that each name is present in both
    // folders.
    QCOMPARE(QDir(there.path()).entryList(QDir::Files, QDir::Name), saved);
    for (const QString &name : saved)
        QVERIFY2(savedWithoutTime(here.filePath(name)) == savedWithoutTime(there.filePath(name)), qPrintable(name));
}

int main(int argc, char *argv[])
{
    // The application and its attribute are set up before the option is looked at, so the child
    // saves under the same settings as the test run.
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // The exit code is the child's only report: 0 when every save worked and no question was
    // asked, 1 otherwise. Any other arguments go on to Qt Test.
    if (argc == 3 && qstrcmp(argv[1], saveOption) == 0)
        return saveSuite(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    TestWriteSweep test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_writesweep.moc"
