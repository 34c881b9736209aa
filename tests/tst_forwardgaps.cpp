// A voice that enters after a silent gap (a forward before its first note) is drawn with all
// its notes and marks, after the gap, in both writing directions, in staff notation and a
// traditional notation; a measure of one forward is silence, drawn with the words the file gives
// it, and a measure the file's measure-repeat style marks shows the repeat sign.

#include "collisions.h"
#include "layout/flow.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/part.h"
#include "scene/glyphitem.h"
#include "scene/itemtags.h"
#include "scene/mytextitem.h"
#include "scene/scene.h"
#include "score.h"
#include "sweepsupport.h"
#include "testsupport.h"

#include <QDir>
#include <QGraphicsPathItem>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

bool drawn(const QGraphicsItem *item)
{
    return item->isVisible() && !item->sceneBoundingRect().isEmpty();
}

// The drawn items of each note of a measure's part and first voice, by the note's index: the
// earliest place along time of any of them, in page millimetres.
QMap<int, double> noteStarts(const Score &score, int measure)
{
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    QMap<int, double> starts;
    for (const QGraphicsItem *item : score.scene->items()) {
        if (!drawn(item) || !itemTag(item, KeyItemType).isValid() || itemTag(item, KeyItemType).toInt() != ItemNote
            || itemTag(item, KeyMeasure).toInt() != measure || itemTag(item, KeyPart).toInt() != 0
            || itemTag(item, KeyVoice).toInt() != 0)
            continue;
        const int note = itemTag(item, KeyNote).toInt();
        const double along = flow.start(item->sceneBoundingRect()) / k;
        starts[note] = starts.contains(note) ? qMin(starts[note], along) : along;
    }
    return starts;
}

// The measure-repeat signs drawn in the scene.
int similes(const Score &score)
{
    int count = 0;
    for (const QGraphicsItem *item : score.scene->items()) {
        const auto *glyph = dynamic_cast<const FontGlyphItem *>(item);
        count += glyph && drawn(item) && glyph->elementId() == QLatin1String("Simile");
    }
    return count;
}

// The measures (from 0) where a measure-repeat sign stands, one entry a sign.
QList<int> simileMeasures(const Score &score)
{
    const double k = score.page->pixelPerMillimeter;
    QList<int> found;
    for (const QGraphicsItem *item : score.scene->items()) {
        const auto *glyph = dynamic_cast<const FontGlyphItem *>(item);
        if (!glyph || !drawn(item) || glyph->elementId() != QLatin1String("Simile"))
            continue;
        const QPointF centre = item->sceneBoundingRect().center() / k;
        for (int m = 0; m < score.measures.size(); ++m) {
            const Measure *measure = score.measures[m];
            if (measure->drawn(measure->measureRect).contains(centre))
                found.append(m);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The slur pieces of a measure: path items tagged as the notation they draw.
int slurPieces(const Score &score, int measure)
{
    int count = 0;
    for (const QGraphicsItem *item : score.scene->items()) {
        count += item->type() == QGraphicsPathItem::Type && drawn(item)
            && itemTag(item, KeyItemType).toInt() == ItemNotation && itemTag(item, KeyMeasure).toInt() == measure;
    }
    return count;
}

// Where along time (page mm) the drawn words `text` of measure `measure` start and end; -1 for
// none.
std::pair<double, double> wordsSpan(const Score &score, int measure, const QString &text)
{
    for (const QGraphicsItem *item : score.scene->items()) {
        const auto *words = dynamic_cast<const MyTextItem *>(item);
        if (words && drawn(item) && words->text == text && itemTag(item, KeyItemType).toInt() == ItemDirection
            && itemTag(item, KeyMeasure).toInt() == measure) {
            const QRectF box = item->sceneBoundingRect();
            const double k = score.page->pixelPerMillimeter;
            return std::pair(score.page->flow().start(box) / k, score.page->flow().end(box) / k);
        }
    }
    return {-1.0, -1.0};
}

void addStyles()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    for (const bool horizontal : {true, false}) {
        const char *direction = horizontal ? "horizontal" : "vertical";
        QTest::addRow("staff notation, %s", direction) << horizontal << int(StaffNotation);
        QTest::addRow("Tozan, %s", direction) << horizontal << int(TozanTrad);
    }
}

} // namespace

class TestForwardGaps : public QObject
{
    Q_OBJECT
private slots:
    void voiceAfterGap_data();
    void voiceAfterGap();
    void repeatsAndGaps_data();
    void repeatsAndGaps();
    void loneForward_data();
    void loneForward();
    void wordsOverSilence_data();
    void wordsOverSilence();
    void publicForwards_data();
    void publicForwards();
};

void TestForwardGaps::voiceAfterGap_data()
{
    addStyles();
}

// One 4/4 measure: a forward of a quarter, then six eighths with a slur over the first three.
// Every note is drawn, after the gap.
void TestForwardGaps::voiceAfterGap()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    ScriptedPrompter prompter;
    const QString text = readTextFile(testDataPath(QStringLiteral("leading-forward.xml")));
    const auto gap = sweep::builtInStyleFont(text, horizontal, NotationStyle(style));
    QVERIFY(gap);
    QCOMPARE(similes(*gap), 0);
    QCOMPARE(slurPieces(*gap, 0), 1);
    const QMap<int, double> starts = noteStarts(*gap, 0);
    QCOMPARE(starts.keys(), (QList<int>{0, 1, 2, 3, 4, 5}));

    // The same measure with a hidden quarter rest in place of the gap shows where the
    // measure's time starts: the first note stands at least an eighth's room after it, and
    // the others follow in their order.
    QString restText = text;
    restText.replace(QStringLiteral("<forward><duration>2</duration></forward>"),
                     QStringLiteral("<note print-object=\"no\"><rest/><duration>2</duration><voice>1</voice>"
                                    "<type>quarter</type></note>"));
    const auto rest = sweep::builtInStyleFont(restText, horizontal, NotationStyle(style));
    QVERIFY(rest);
    const double timeStart = noteStarts(*rest, 0).value(0, -1.0);
    QVERIFY(timeStart > 0.0);
    QVERIFY2(starts[0] - timeStart >= starts[1] - starts[0],
             qPrintable(QStringLiteral("time starts at %1, the notes at %2 and %3").arg(timeStart).arg(starts[0]).arg(starts[1])));
    for (int n = 1; n < 6; ++n)
        QVERIFY(starts[n] > starts[n - 1]);

    // The save keeps the gap as the file had it; reopened, the score is drawn the same and
    // saved to the same bytes.
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("first.vtcx"));
    const QString second = folder.filePath(QStringLiteral("second.vtcx"));
    QVERIFY(gap->saveAs(first));
    const QString saved = readTextFile(first);
    QVERIFY(saved.contains(QStringLiteral("<forward>")));
    const auto reopened = sweep::builtInStyleFont(saved, horizontal, NotationStyle(style));
    QVERIFY(reopened);
    QCOMPARE(noteStarts(*reopened, 0), starts);
    QCOMPARE(slurPieces(*reopened, 0), 1);
    QVERIFY(reopened->saveAs(second));
    QCOMPARE(withoutSaveTime(readTextFile(second)), withoutSaveTime(saved));
}

void TestForwardGaps::repeatsAndGaps_data()
{
    addStyles();
}

// A measure the file marks with the measure-repeat style shows the repeat sign and no note, one
// whose first voice is only a forward is silence; a voice entering after a forward between
// them is drawn whole.
void TestForwardGaps::repeatsAndGaps()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    ScriptedPrompter prompter;
    const auto score =
        sweep::builtInStyleFont(readTextFile(testDataPath(QStringLiteral("measure-repeats.xml"))), horizontal, NotationStyle(style));
    QVERIFY(score);
    QCOMPARE(simileMeasures(*score), QList<int>{1});
    QCOMPARE(noteStarts(*score, 0).size(), 4);
    QVERIFY(noteStarts(*score, 1).isEmpty());
    QCOMPARE(noteStarts(*score, 2).size(), 6);
    QCOMPARE(slurPieces(*score, 2), 1);
    QVERIFY(noteStarts(*score, 3).isEmpty());
}

void TestForwardGaps::loneForward_data()
{
    addStyles();
}

// A measure of one forward is silence, drawn empty; the measure-repeat style puts the sign
// where it runs, over a measure rest and over the repeated notes written out alike.
void TestForwardGaps::loneForward()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    ScriptedPrompter prompter;
    const auto score =
        sweep::builtInStyleFont(readTextFile(testDataPath(QStringLiteral("lone-forward.xml"))), horizontal, NotationStyle(style));
    QVERIFY(score);
    QCOMPARE(simileMeasures(*score), (QList<int>{2, 3}));
    QCOMPARE(noteStarts(*score, 0).size(), 4);
    for (int m = 1; m <= 3; ++m)
        QVERIFY2(noteStarts(*score, m).isEmpty(), qPrintable(QStringLiteral("measure %1").arg(m + 1)));
    QCOMPARE(noteStarts(*score, 4).size(), 2);
}

void TestForwardGaps::wordsOverSilence_data()
{
    addStyles();
}

// Words the file gives a measure of one forward before it are drawn at its start, as a file's
// "Tacet" is read, and those after it at its end; the sung measures after it keep their
// lyrics, the words keep off them, and the row keeps no room for the words past lyrics they do
// not stand beside. Saved and reopened, they stand where they stood.
void TestForwardGaps::wordsOverSilence()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    ScriptedPrompter prompter;
    const auto score = sweep::builtInStyleFont(readTextFile(testDataPath(QStringLiteral("words-over-silence.xml"))),
                                               horizontal, NotationStyle(style));
    QVERIFY(score);
    const Flow flow = score->page->flow();
    const Measure *silent = score->measures[0];
    const Measure *sung = score->measures[1];
    const double start = flow.start(silent->drawn(silent->measureRect));
    const double next = flow.start(sung->drawn(sung->measureRect));
    const auto [at, end] = wordsSpan(*score, 0, QStringLiteral("Tacet"));
    QVERIFY2(at >= start - 0.5 && end <= next,
             qPrintable(QStringLiteral("the words stand at %1–%2 mm, the measure at %3–%4 mm").arg(at).arg(end).arg(start).arg(next)));
    // The words after the forward stand at the measure's end, after those before it.
    const auto [later, laterEnd] = wordsSpan(*score, 0, QStringLiteral("attacca"));
    QVERIFY2(later > at && laterEnd > next - score->parts[0]->noteFontSize,
             qPrintable(QStringLiteral("the later words stand at %1–%2 mm").arg(later).arg(laterEnd)));
    const collisions::Faults faults = collisions::runChecks(*score, {collisions::roomCheck()}) + collisions::findOverlaps(*score)
        + collisions::findMarksTouchingLyrics(*score) + collisions::runChecks(*score, collisions::readerChecks());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));

    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("silence.vtcx"));
    QVERIFY(score->saveAs(saved));
    const auto reopened = sweep::builtInStyleFont(readTextFile(saved), horizontal, NotationStyle(style));
    QVERIFY(reopened);
    QCOMPARE(wordsSpan(*reopened, 0, QStringLiteral("Tacet")).first, at);
}

void TestForwardGaps::publicForwards_data()
{
    addStyles();
}

// The public suite's forwards: a quarter on the second beat and a 16th on the fourth, both
// drawn, the second after the first.
void TestForwardGaps::publicForwards()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    const QString folder = corpusPath();
    if (folder.isEmpty())
        QSKIP("the public MusicXML test suite is not beside the clone");
    ScriptedPrompter prompter;
    const auto score = sweep::builtInStyleFont(readTextFile(QDir(folder).filePath(QStringLiteral("03f-Rhythm-Forward.xml"))),
                               horizontal, NotationStyle(style));
    QVERIFY(score);
    QCOMPARE(similes(*score), 0);
    const QMap<int, double> starts = noteStarts(*score, 0);
    QCOMPARE(starts.keys(), (QList<int>{0, 1}));
    QVERIFY(starts[1] > starts[0]);
    QCOMPARE(noteStarts(*score, 1).size(), 1);
}

QTEST_MAIN(TestForwardGaps)
#include "tst_forwardgaps.moc"
