#include "layout/markrules.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/style.h"
#include "model/voice.h"
#include "scene/scene.h"
#include "score.h"
#include "collisions.h"
#include "sweepsupport.h"
#include "testsupport.h"

#include <QGraphicsItem>
#include <QTest>

// The line's placement sets every word, dynamic, hairpin, octave line and bracket line a page
// draws, and the scene draws each where it was set: a mark drawn with no place recorded by the
// measure that draws it would stand wherever the scene first put it, on notes or on other marks.
// Marks that a joined multi-measure rest takes in from its later measures are drawn by the
// rest's measure, and placed there too. Nothing moves a mark after it is placed, so the bounds
// the page keeps (the frame's air, the lines bounding each line of measures) are the placement's.
class TstDrawnAsPlaced : public QObject
{
    Q_OBJECT

private slots:
    void everyMarkPlaced_data();
    void everyMarkPlaced();
    void marksKeepTheFrameAir_data();
    void marksKeepTheFrameAir();
    void wordsStandAtTheirNotes_data();
    void wordsStandAtTheirNotes();
};

namespace {

// The kinds of mark the line's placement sets beside the notes.
bool placedKind(DirectionType type)
{
    return type == DirectionWords || type == DirectionDynamics || MarkRules::lineStop(type) != DirectionNone;
}

bool drawn(const Score &score, const Direction &direction)
{
    return direction.item && direction.item->scene() == score.scene && direction.item->isVisible();
}

// Each drawn, unmoved mark of the placed kinds that the measure drawing it holds no place for,
// named by measure (counted from 1), part and kind.
QStringList unplaced(const Score &score)
{
    QStringList found;
    for (const Measure *measure : score.measuresGen) {
        for (int p = 0; p < measure->meParts.size(); ++p) {
            for (int v = 0; v < MaxVoices; ++v) {
                const Voice *voice = measure->voice(p, v);
                for (const Direction *direction : voice ? voice->directions + voice->borrowedDirections : QList<Direction *>()) {
                    if (placedKind(direction->directionType) && !direction->edited && drawn(score, *direction)
                        && !measure->placedMarks.contains(direction))
                        found.append(QStringLiteral("m%1 p%2 kind %3").arg(measure->carriedIndex + 1).arg(p).arg(int(direction->directionType)));
                }
            }
        }
    }
    return found;
}

// The air (mm) a placed mark's letters keep at the least from the page's frame and from the
// lines that bound its line of measures: half the frame's, as this test's own measure of letters
// written down the page puts them up to a fifth of a millimetre from where the build measures them.
constexpr double frameAir = 0.5 * MarkRules::edgeAir;

using namespace collisions;

// Each unmoved mark read as text whose letters come nearer the page's frame, or a line bounding
// its line of measures, than the frame's air, named by kind, part and measure.
QStringList offTheFrameAir(const Score &score)
{
    const double k = score.page->pixelPerMillimeter;
    const double air = frameAir * k;
    const Flow flow = score.page->flow();
    const QList<QRectF> frames = pageFrames(score);
    const QList<QRectF> lines = stageLines(score);
    QStringList found;
    for (const Mark &mark : textMarks(score)) {
        const Direction *direction = mark.kind == ItemDirection ? score.directionAt(symbolRefOf(mark.item)) : nullptr;
        const Measure *measure = score.measures.value(mark.measure);
        if (!direction || direction->edited || !measure)
            continue;
        const bool framed = std::any_of(frames.cbegin(), frames.cend(), [&](const QRectF &frame) {
            return frame.adjusted(air, air, -air, -air).contains(mark.box);
        });
        const auto [low, high] = lineOfMeasuresSpan(score, lines, *measure);
        const double near = std::min(flow.across(mark.box.topLeft()), flow.across(mark.box.bottomRight()));
        const double far = std::max(flow.across(mark.box.topLeft()), flow.across(mark.box.bottomRight()));
        if (!framed || near < low + air || far > high - air)
            found.append(markName(mark) + QStringLiteral(" \"%1\" at %2–%3 mm across, %4–%5 along")
                                               .arg(direction->text)
                                               .arg(near / k, 0, 'f', 2)
                                               .arg(far / k, 0, 'f', 2)
                                               .arg(flow.start(mark.box) / k, 0, 'f', 2)
                                               .arg(flow.end(mark.box) / k, 0, 'f', 2));
    }
    return found;
}

// Each unmoved word at a note that its line's placement left at its place along, but set
// elsewhere along than where the build draws that note: the placement would have set it clear
// of notes and marks where they are not drawn.
QStringList offTheirNotes(const Score &score, int &examined)
{
    const Flow flow = score.page->flow();
    QStringList found;
    for (const Measure *measure : score.measuresGen) {
        for (int p = 0; p < measure->meParts.size() && measure->multiMeasureRestsJS < 2; ++p) {
            for (int v = 0; v < MaxVoices; ++v) {
                const Voice *voice = measure->voice(p, v);
                for (const Direction *direction : voice ? voice->directions : QList<Direction *>()) {
                    const Note *note = voice->notes.value(direction->refNoteNo);
                    const auto placed = measure->placedMarks.constFind(direction);
                    if (direction->directionType != DirectionWords || direction->edited || !note || !drawn(score, *direction)
                        || placed == measure->placedMarks.cend() || std::abs(placed->along) > 1e-6)
                        continue;
                    ++examined;
                    const double at = flow.along(measure->getItemFinalPosFrame(p, v, note->topNoteItem));
                    const double set = flow.start(measure->measureRect) + placed->from;
                    if (std::abs(set - at) > 0.05)
                        found.append(QStringLiteral("\"%1\" m%2 p%3 set at %4 mm, its note at %5 mm")
                                         .arg(direction->text)
                                         .arg(measure->carriedIndex + 1)
                                         .arg(p)
                                         .arg(set, 0, 'f', 2)
                                         .arg(at, 0, 'f', 2));
                }
            }
        }
    }
    return found;
}

} // namespace

void TstDrawnAsPlaced::everyMarkPlaced_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("searchRuns");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    // A hairpin the file joins into a rest; hairpins in rests the style joins, one running in
    // from before the rest; words, dynamics and hairpins of two parts in a joined rest.
    const QList<std::pair<const char *, bool>> files {
        {"layout-rests.xml", false}, {"wedges-in-rests.xml", true}, {"marks-in-joined-rest.xml", false}};
    for (const auto &[file, searchRuns] : files) {
        for (const NotationStyle style : {StaffNotation, TozanTrad, KinkoTrad}) {
            for (const bool horizontal : {true, false})
                QTest::addRow("%s %s %s", file, horizontal ? "horizontal" : "vertical", sweep::caseStyleName(style))
                    << QString::fromLatin1(file) << searchRuns << horizontal << int(style);
        }
    }
}

void TstDrawnAsPlaced::everyMarkPlaced()
{
    QFETCH(QString, file);
    QFETCH(bool, searchRuns);
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = sweep::builtText(readTextFile(testDataPath(file)), horizontal, NotationStyle(style),
                                                          [searchRuns](Score &built) { built.style->multiMeasureRestsOn = searchRuns; });
    QVERIFY2(score, "the file does not build");
    QVERIFY(score->measuresGen.size() < score->measures.size());
    const QStringList missing = unplaced(*score);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String("; "))));
}

namespace {

// A row for each of `files` in staff notation, Tozan and Kinko, both directions.
void addStyledRows(std::initializer_list<const char *> files)
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    for (const char *file : files) {
        for (const NotationStyle style : {StaffNotation, TozanTrad, KinkoTrad}) {
            for (const bool horizontal : {true, false})
                QTest::addRow("%s %s %s", file, horizontal ? "horizontal" : "vertical", sweep::caseStyleName(style))
                    << QString::fromLatin1(file) << horizontal << int(style);
        }
    }
}

// The score of the current row of `addStyledRows`.
std::unique_ptr<Score> builtRow()
{
    QFETCH(QString, file);
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    return sweep::builtText(readTextFile(testDataPath(file)), horizontal, NotationStyle(style));
}

} // namespace

void TstDrawnAsPlaced::marksKeepTheFrameAir_data()
{
    // Words and dynamics under a line's last row and over its first, at the frame's ends along,
    // words at a silent measure's start and end.
    addStyledRows({"marks-frame.xml", "marks-sides.xml", "marks-words-run-on.xml", "words-over-silence.xml",
                   "marks-word-at-bar.xml", "directions.xml"});
}

void TstDrawnAsPlaced::marksKeepTheFrameAir()
{
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = builtRow();
    QVERIFY2(score, "the file does not build");
    QVERIFY(!collisions::textMarks(*score).isEmpty());
    const QStringList near = offTheFrameAir(*score);
    QVERIFY2(near.isEmpty(), qPrintable(near.join(QLatin1String("; "))));
}

void TstDrawnAsPlaced::wordsStandAtTheirNotes_data()
{
    // Words at notes of every length, at a line's start after its clef and signatures, stacked
    // at one note, and over slurs and beams.
    addStyledRows({"marks-frame.xml", "marks-sides.xml", "marks-words-run-on.xml", "marks-stacked-words.xml",
                   "words-slurs-beams.xml", "directions.xml"});
}

void TstDrawnAsPlaced::wordsStandAtTheirNotes()
{
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = builtRow();
    QVERIFY2(score, "the file does not build");
    int examined = 0;
    const QStringList off = offTheirNotes(*score, examined);
    QVERIFY(examined > 0);
    QVERIFY2(off.isEmpty(), qPrintable(off.join(QLatin1String("; "))));
}

QTEST_MAIN(TstDrawnAsPlaced)
#include "tst_drawnasplaced.moc"
