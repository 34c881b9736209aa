// Slurs whose ends the file hangs on a chord's later notes, on notes of another voice or staff,
// on grace notes, or on a note that ends one slur and starts the next of its number in either
// order: each drawn from the chord or note at its start to the one at its stop, in staff and
// traditional notation and both writing directions, as the scene holds it after a whole
// regeneration of a fixture, and again after a save or an export.

#include "model/measure.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/itemtags.h"
#include "scene/scene.h"
#include "score.h"
#include "testsupport.h"

#include <QGraphicsPathItem>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A note by its measure, voice slot and place in the voice, written "m.v.n".
struct NoteRef
{
    int measure = -1;
    int voice = -1;
    int note = -1;

    static NoteRef parse(const QString &text)
    {
        const QStringList parts = text.split(QLatin1Char('.'));
        return {parts.value(0).toInt(), parts.value(1).toInt(), parts.value(2).toInt()};
    }
    QString text() const { return QStringLiteral("%1.%2.%3").arg(measure).arg(voice).arg(note); }
};

Note *noteOf(const Score &score, const NoteRef &ref)
{
    return score.measures[ref.measure]->voice(0, ref.voice)->notes[ref.note];
}

// The chord a note belongs to starts at its first note.
NoteRef chordOf(const Score &score, NoteRef ref)
{
    const QList<Note *> &notes = score.measures[ref.measure]->voice(0, ref.voice)->notes;
    while (ref.note > 0 && notes[ref.note]->chord)
        --ref.note;
    return ref;
}

// The along extent (mm) of a note's first glyph.
QPair<double, double> glyphAlong(const Score &score, const NoteRef &ref)
{
    const Measure *measure = score.measures[ref.measure];
    const int item = noteOf(score, ref)->topNoteItem;
    return {measure->getFinalLocation(0, ref.voice, item), measure->getFinalEndLocation(0, ref.voice, item)};
}

// The across place (mm) of a note's first glyph.
double headAcross(const Score &score, const NoteRef &ref)
{
    const int item = noteOf(score, ref)->topNoteItem;
    return score.page->flow().across(score.measures[ref.measure]->getItemFinalPosFrame(0, ref.voice, item));
}

// The slur start notation a note holds for `notation`, if that is one.
bool isSlurStart(const Note *note, const Notation *notation)
{
    return notation && std::find(note->slurStartNotation.cbegin(), note->slurStartNotation.cend(), notation)
        != note->slurStartNotation.cend();
}

// The drawn slurs by the note that holds their start: the piece the user takes hold of.
QMap<QString, QGraphicsPathItem *> drawnStarts(const Score &score)
{
    QMap<QString, QGraphicsPathItem *> found;
    for (QGraphicsItem *item : score.scene->items()) {
        auto *path = qgraphicsitem_cast<QGraphicsPathItem *>(item);
        if (!path || itemTag(path, KeyItemType).toInt() != ItemNotation)
            continue;
        int m = -1, p = -1, v = -1, n = -1, k = -1;
        Score::getItemDataNotation(path, &m, &p, &v, &n, &k);
        const Note *note = score.measures.value(m)->voice(p, v)->notes.value(n);
        if (note && isSlurStart(note, note->notations.value(k)))
            found.insert(NoteRef {m, v, n}.text(), path);
    }
    return found;
}

// Every slur of `slurs` ("start-stop") is drawn once, tagged as the notation that starts it,
// from the chord or note that holds its start to the one that holds its stop.
void verifySlursDrawn(const Score &score, const QStringList &slurs, bool staff)
{
    const QMap<QString, QGraphicsPathItem *> drawn = drawnStarts(score);
    QStringList starts;
    for (const QString &slur : slurs)
        starts.append(slur.section(QLatin1Char('-'), 0, 0));
    starts.sort();
    QCOMPARE(drawn.keys(), starts);

    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    for (const QString &slur : slurs) {
        const NoteRef start = NoteRef::parse(slur.section(QLatin1Char('-'), 0, 0));
        const NoteRef stop = NoteRef::parse(slur.section(QLatin1Char('-'), 1, 1));
        const QGraphicsPathItem *piece = drawn.value(start.text());
        const std::array<Notation *, MaxSlurs> &held = noteOf(score, start)->slurStartNotation;
        QVERIFY2(piece && std::any_of(held.cbegin(), held.cend(), [piece](const Notation *n) { return n && n->item == piece; }),
                 qPrintable(slur));
        // One system: the piece reaches from the start's chord to the stop's, within a glyph's
        // length of each.
        const double from = flow.along(piece->scenePos()) / k;
        const double to = flow.along(piece->mapToScene(piece->path().elementAt(3))) / k;
        const auto [startLow, startHigh] = glyphAlong(score, chordOf(score, start));
        const auto [stopLow, stopHigh] = glyphAlong(score, chordOf(score, stop));
        const double reach = score.parts[0]->noteFontSize;
        QVERIFY2(from > startLow - reach && from < startHigh + reach && to > stopLow - reach && to < stopHigh + reach,
                 qPrintable(QStringLiteral("%1: %2–%3 for %4–%5 to %6–%7")
                                .arg(slur).arg(from).arg(to).arg(startLow).arg(startHigh).arg(stopLow).arg(stopHigh)));
        // A staff slur bends to the stop's head, on whichever staff it stands.
        if (staff) {
            const double end = flow.across(piece->mapToScene(piece->path().elementAt(3))) / k;
            const double head = headAcross(score, chordOf(score, stop));
            QVERIFY2(qAbs(end - head) < 2 * reach, qPrintable(QStringLiteral("%1: ends at %2, head at %3").arg(slur).arg(end).arg(head)));
        }
    }
}

// Reads `text` as the file `name` and draws it in `style` and a writing direction.
void readAndDraw(Score &score, const QString &name, const QString &text, int style, bool horizontal)
{
    score.setXml(name, text);
    score.parseScoreXml(false, false);
    QVERIFY2(!score.readFailed(), qPrintable(score.readError));
    score.parts[0]->notationstyle = NotationStyle(style);
    score.page->scoreHorizontalQ = horizontal;
    QVERIFY(score.generateScore());
}

// How a score is written and read back.
enum class Written { SavedAndReopened, ExportedAndOpened, AfterItsExport };

// The slur fixtures, each with its slurs by the notes that hold their start and stop.
const QList<QPair<const char *, QStringList>> &slurFixtures()
{
    static const QList<QPair<const char *, QStringList>> fixtures = {
        {"slurs-chords.xml", {"0.0.1-0.0.2", "0.0.3-0.0.5", "1.0.1-1.0.3", "1.0.2-1.0.4"}},
        {"slurs-voices.xml", {"0.0.0-0.0.1", "0.1.0-0.1.2", "1.0.0-1.0.3", "2.1.0-2.0.1", "3.0.0-3.1.1"}},
        {"slurs-staves.xml", {"0.0.2-0.4.3", "1.4.0-1.0.1"}},
        {"slurs-grace.xml", {"0.0.0-0.0.3", "1.0.0-2.0.0", "3.0.0-3.0.4", "4.0.3-4.0.4", "5.1.0-5.0.0"}},
        {"slurs-order.xml",
         {"0.0.0-0.0.1", "0.0.1-0.0.3", "0.0.3-1.0.0", "1.0.0-1.0.1", "1.0.1-1.0.3", "2.0.0-2.0.2", "2.0.2-2.0.4",
          "3.0.0-3.0.1", "3.0.1-3.0.2", "3.0.2-3.0.3"}},
    };
    return fixtures;
}

} // namespace

class TestSlurEnds : public QObject
{
    Q_OBJECT
private slots:
    void everySlurDrawn_data();
    void everySlurDrawn();
    void slursKeptWhenWritten_data();
    void slursKeptWhenWritten();

private:
    ScriptedPrompter prompter;
};

void TestSlurEnds::everySlurDrawn_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    // "start-stop": the notes that hold a slur's start and stop notations.
    QTest::addColumn<QStringList>("slurs");
    for (const auto &[fixture, slurs] : slurFixtures()) {
        for (const bool h : {true, false}) {
            for (const NotationStyle style : {StaffNotation, TozanTrad})
                QTest::addRow("%s, %s, %s", fixture, h ? "horizontal" : "vertical",
                              style == StaffNotation ? "staff" : "Tozan")
                    << QString::fromLatin1(fixture) << h << int(style) << slurs;
        }
    }
}

// Every slur of the fixture is drawn from its start to its stop.
void TestSlurEnds::everySlurDrawn()
{
    QFETCH(QString, fixture);
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    QFETCH(QStringList, slurs);
    Score score(QStringLiteral(KOLVARINE_VERSION), 0, false);
    readAndDraw(score, fixture, readTextFile(testDataPath(fixture)), style, horizontal);
    if (QTest::currentTestFailed())
        return;
    verifySlursDrawn(score, slurs, style == StaffNotation);
}

void TestSlurEnds::slursKeptWhenWritten_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("written");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    QTest::addColumn<QStringList>("slurs");
    const QList<QPair<Written, const char *>> ways = {
        {Written::SavedAndReopened, "saved and reopened"},
        {Written::ExportedAndOpened, "exported and opened"},
        {Written::AfterItsExport, "after its export"},
    };
    for (const auto &[fixture, slurs] : slurFixtures()) {
        for (const auto &[written, name] : ways) {
            for (const bool h : {true, false}) {
                for (const NotationStyle style : {StaffNotation, TozanTrad})
                    QTest::addRow("%s, %s, %s, %s", fixture, name, h ? "horizontal" : "vertical",
                                  style == StaffNotation ? "staff" : "Tozan")
                        << QString::fromLatin1(fixture) << int(written) << h << int(style) << slurs;
            }
        }
    }
}

// A save or a clean export writes every note's notations as the file had them, slurs in their
// order, and the score read back, or kept after the export, draws every slur again.
void TestSlurEnds::slursKeptWhenWritten()
{
    QFETCH(QString, fixture);
    QFETCH(int, written);
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    QFETCH(QStringList, slurs);
    const QString original = readTextFile(testDataPath(fixture));
    Score score(QStringLiteral(KOLVARINE_VERSION), 0, false);
    readAndDraw(score, fixture, original, style, horizontal);
    if (QTest::currentTestFailed())
        return;

    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString exported = folder.filePath(QStringLiteral("exported.musicxml"));
    QString text;
    if (Written(written) == Written::SavedAndReopened) {
        text = score.updateSaveXml(ExportOwn);
    } else {
        QVERIFY(score.exportMusicXMLFile(exported, ExportClean));
        text = readTextFile(exported);
    }
    const QStringList notations = {QStringLiteral("notations")};
    QCOMPARE(noteElementsOf(text, notations), noteElementsOf(original, notations));

    if (Written(written) == Written::AfterItsExport) {
        QVERIFY(score.generateScore());
        verifySlursDrawn(score, slurs, style == StaffNotation);
        return;
    }
    Score back(QStringLiteral(KOLVARINE_VERSION), 0, false);
    readAndDraw(back, QStringLiteral("written.musicxml"), text, style, horizontal);
    if (QTest::currentTestFailed())
        return;
    verifySlursDrawn(back, slurs, style == StaffNotation);
}

QTEST_MAIN(TestSlurEnds)
#include "tst_slurends.moc"
