#include "sweepsupport.h"
#include "io/xmltext.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "model/voice.h"
#include "scene/directionline.h"
#include "scene/itemtags.h"
#include "scene/movableitem.h"
#include "scene/pagerender.h"
#include "scene/scene.h"
#include "scene/wedge.h"
#include "score.h"
#include "testsupport.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QTemporaryDir>
#include <QTest>

// Directions, wedges, bracket lines, octave shifts, endings and barlines drawn by whole
// regenerations of our fixtures and of the suite's direction, spanner and repeat files, in both
// writing directions, twice over.
class TestDirectionDriver : public QObject
{
    Q_OBJECT
private slots:
    void fixtureItems_data();
    void fixtureItems();
    void outOfRangeNumbers_data();
    void outOfRangeNumbers();
    void unmatchedSpanners_data();
    void unmatchedSpanners();
    void wedgesInJoinedRests_data();
    void wedgesInJoinedRests();
    void exportedTexts_data();
    void exportedTexts();
    void marksOnTheirSide_data();
    void marksOnTheirSide();
    void suiteFiles_data();
    void suiteFiles();

private:
    ScriptedPrompter prompter;
};

namespace {

std::unique_ptr<Score> regenerated(const QString &path, bool horizontal, int times = 2)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    auto score = std::make_unique<Score>(QStringLiteral("5.0.8"), 0, false);
    score->fileText = xmlTextFromBytes(file.readAll());
    score->parseScoreXml(false, false);
    if (score->readFailed())
        return nullptr;
    score->page->scoreHorizontalQ = horizontal;
    score->creditDate = QDate(2026, 3, 4);
    for (int i = 0; i < times; ++i)
        score->generateScore();
    return score;
}

// The scene items standing for a direction or an ending, each checked to lead back to the
// record that keeps it.
struct Registered
{
    QList<const Direction *> directions;
    int endings = 0;
    int spannerHandles = 0; // handles and paths of wedges, bracket lines and octave shifts
};

Registered registered(const Score &score)
{
    Registered found;
    for (QGraphicsItem *item : score.scene->items()) {
        const int kind = itemTag(item, KeyItemType).toInt();
        if (kind == ItemDirection && itemTag(item, KeyDirection).isValid()) {
            const SymbolRef ref {ItemDirection,
                                 itemTag(item, KeyMeasure).toInt(),
                                 itemTag(item, KeyPart).toInt(),
                                 itemTag(item, KeyVoice).toInt(),
                                 -1,
                                 itemTag(item, KeyDirection).toInt()};
            const Direction *direction = score.directionAt(ref);
            if (!direction || direction->item != item)
                return {};
            found.directions.append(direction);
            if (isDirectionSpanner(direction->directionType))
                ++found.spannerHandles;
        } else if (kind == ItemEnding && dynamic_cast<MovableItem *>(item)) {
            const Measure *measure = score.measures.value(itemTag(item, KeyMeasure).toInt());
            if (!measure || measure->endingItem != item)
                return {};
            ++found.endings;
        }
    }
    return found;
}

void bothDirections()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

QStringList svgTexts(const QStringList &paths)
{
    QStringList texts;
    for (const QString &path : paths) {
        QFile file(path);
        QDomDocument document;
        if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
            return {};
        const QDomNodeList nodes = document.elementsByTagName(QStringLiteral("text"));
        for (int i = 0; i < nodes.size(); ++i)
            texts.append(nodes.at(i).toElement().text().simplified());
    }
    return texts;
}

} // namespace

void TestDirectionDriver::fixtureItems_data()
{
    bothDirections();
}

void TestDirectionDriver::fixtureItems()
{
    QFETCH(bool, horizontal);
    auto score = regenerated(testDataPath(QStringLiteral("directions.xml")), horizontal);
    QVERIFY(score);
    const Registered found = registered(*score);
    // Words, dynamics, rehearsal, tempo, the wedge, bracket, octave shift and dashes, "D.C.
    // al Fine" and the coda; one ending.
    QCOMPARE(found.directions.size(), 10);
    QCOMPARE(found.spannerHandles, 4);
    QCOMPARE(found.endings, 1);
    QVERIFY(score->measures[2]->endingItem);
    QList<int> kinds;
    for (const Direction *direction : found.directions)
        kinds.append(direction->directionType);
    std::sort(kinds.begin(), kinds.end());
    // The closing words are read as the navigation mark they name.
    QCOMPARE(kinds, (QList<int> {DirectionDynamics, DirectionWords, DirectionRehearsal,
                                 DirectionWedgeCrescendo, DirectionCoda, DirectionMetronome,
                                 DirectionDCalFine, DirectionBracketStart, DirectionBracketStart,
                                 DirectionOctaveShiftDown}));
    // Nothing stays open for the next build.
    for (const Measure *start : score->parts[0]->wedge->startMeasure)
        QVERIFY(!start);
    // The ending's numbers stay on the paper and off the header.
    const double k = score->page->pixelPerMillimeter;
    const QRectF paper(QPointF(), score->page->pageSize * k);
    const QRectF header(score->page->headerAreaRect.topLeft() * k, score->page->headerAreaRect.size() * k);
    int numbers = 0;
    for (const QGraphicsItem *item : score->scene->items()) {
        const auto *text = dynamic_cast<const QGraphicsTextItem *>(item);
        if (!text || !text->toPlainText().startsWith(QLatin1String("1.")))
            continue;
        ++numbers;
        const QRectF box = item->sceneBoundingRect();
        QVERIFY(paper.contains(box));
        QVERIFY(!box.intersects(header));
    }
    QCOMPARE(numbers, 1);
}

void TestDirectionDriver::outOfRangeNumbers_data()
{
    bothDirections();
}

void TestDirectionDriver::outOfRangeNumbers()
{
    QFETCH(bool, horizontal);
    auto score = regenerated(testDataPath(QStringLiteral("spanners-out-of-range.xml")), horizontal);
    QVERIFY(score);
    // The reader keeps the numbers in range (and says so); both lines are drawn.
    QVERIFY(score->logText.contains(QStringLiteral("\"7\"")));
    QVERIFY(score->logText.contains(QStringLiteral("\"0\"")));
    QCOMPARE(registered(*score).spannerHandles, 2);
    // A number beyond the slots that reaches the drawing anyway touches no slot.
    Direction *stray = score->measures[0]->voice(0, 0)->directions.first();
    stray->number = Wedge::SlotCount;
    score->generateScore();
    QCOMPARE(registered(*score).spannerHandles, 1);
    QVERIFY(score->logText.contains(QStringLiteral("wedge numbered 6")));
}

void TestDirectionDriver::unmatchedSpanners_data()
{
    bothDirections();
}

void TestDirectionDriver::unmatchedSpanners()
{
    QFETCH(bool, horizontal);
    auto score = regenerated(testDataPath(QStringLiteral("spanners-unmatched.xml")), horizontal, 1);
    QVERIFY(score);
    for (int build = 0; build < 2; ++build) {
        // Stops without starts, a stop before its start and a start left open by one build
        // and stopped early in the next draw nothing.
        const Registered found = registered(*score);
        QCOMPARE(found.spannerHandles, 0);
        for (const QGraphicsItem *item : score->scene->items()) {
            const auto *group = dynamic_cast<const QGraphicsItemGroup *>(item);
            QVERIFY(!group || itemTag(item, KeyItemType).isNull());
        }
        // The ending stop without a start closes an ending on its own measure.
        QCOMPARE(found.endings, 1);
        QVERIFY(score->measures[4]->endingItem);
        score->generateScore();
    }
}

void TestDirectionDriver::wedgesInJoinedRests_data()
{
    bothDirections();
}

void TestDirectionDriver::wedgesInJoinedRests()
{
    QFETCH(bool, horizontal);
    auto score = regenerated(testDataPath(QStringLiteral("wedges-in-rests.xml")), horizontal, 0);
    QVERIFY(score);
    score->style->multiMeasureRestsOn = true;
    for (int build = 0; build < 2; ++build) {
        score->generateScore();
        QCOMPARE(score->measuresGen.size(), 3);
        // Both wedges are drawn at the run's first measure; each handle leads back to the start
        // where it lives: one before the run, one inside it.
        const Registered found = registered(*score);
        QCOMPARE(found.spannerHandles, 2);
        QList<int> homes;
        for (QGraphicsItem *item : score->scene->items()) {
            if (itemTag(item, KeyItemType).toInt() == ItemDirection && dynamic_cast<MovableItem *>(item))
                homes.append(itemTag(item, KeyMeasure).toInt());
        }
        std::sort(homes.begin(), homes.end());
        QCOMPARE(homes, (QList<int> {0, 2}));
        // The wedge inside the run starts and ends on the run's frame. Each stands on the
        // part's line, moved by its start's offset and by what it keeps clear of the notes and
        // their marks, which its start records.
        const Measure *run = score->measures[1];
        const Flow flow = score->page->flow();
        const double k = score->page->pixelPerMillimeter;
        int inRun = 0;
        for (QGraphicsItem *item : score->scene->items()) {
            const auto *group = dynamic_cast<QGraphicsItemGroup *>(item);
            if (!group || Scene::parentOf(group) || group->childItems().size() != 2
                || !dynamic_cast<QGraphicsLineItem *>(group->childItems().first()))
                continue;
            const double along = flow.along(group->pos() / k);
            const bool inside = along >= flow.start(run->measureRect) && along <= flow.end(run->measureRect);
            inRun += inside;
            const Direction *start = score->measures[inside ? 2 : 0]->voice(0, 0)->directions[0];
            const double offset = score->parts[0]->noteFontSize * (start->offsetFontRatioY + start->clearance.y());
            QVERIFY(qAbs(flow.across(group->pos() / k) - run->staffCenter(0, 0) - flow.acrossSign() * offset) < 1e-6);
        }
        QCOMPARE(inRun, 1);
    }
}

void TestDirectionDriver::exportedTexts_data()
{
    bothDirections();
}

void TestDirectionDriver::exportedTexts()
{
    QFETCH(bool, horizontal);
    auto score = regenerated(testDataPath(QStringLiteral("directions.xml")), horizontal, 1);
    QVERIFY(score);
    QTemporaryDir dir;
    const QStringList texts = svgTexts(renderPagesToSvg(*score, dir.path(), QStringLiteral("directions")));
    // Down the page the ending's numbers stand one a line.
    const QStringList expected = horizontal ? QStringList {"dolce", "1., 2.", "A"} : QStringList {"dolce", "1.", "2.", "A"};
    for (const QString &text : expected)
        QVERIFY2(texts.contains(text), qPrintable(text + QStringLiteral(" in ") + texts.join(QLatin1Char('|'))));
}

void TestDirectionDriver::marksOnTheirSide_data()
{
    sweep::addDirectionAndStyleRows();
}

// A sung part whose file puts dynamics above it and words below it: each mark stands on the
// side its file names, those without a side where their kind stands (dynamics below, words
// above), "above" meaning towards the part before it (up, or to the right down the page).
void TestDirectionDriver::marksOnTheirSide()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    QFile file(testDataPath(QStringLiteral("marks-sides.xml")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    Score score(QStringLiteral("5.0.8"), 0, false);
    score.fileText = xmlTextFromBytes(file.readAll());
    score.parseScoreXml(false, false);
    QVERIFY(!score.readFailed());
    score.parts[0]->notationstyle = NotationStyle(style);
    score.parts[0]->lyricsOutput = true;
    score.page->scoreHorizontalQ = horizontal;
    QVERIFY(score.generateScore());
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    QStringList above;
    QStringList below;
    for (int m = 0; m < score.measures.size(); ++m) {
        const double centre = score.measures[m]->staffCenter(0, 0) * k;
        for (const Direction *direction : score.measures[m]->voice(0, 0)->directions) {
            QVERIFY(direction->item);
            const double across = flow.across(direction->item->sceneBoundingRect().center());
            (flow.acrossSign() * (across - centre) < 0 ? above : below).append(direction->text);
        }
    }
    QCOMPARE(above, (QStringList {"p", "pp", "a tempo"}));
    QCOMPARE(below, (QStringList {"espressivo", "mf", "rit."}));
}

void TestDirectionDriver::suiteFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("spanners");
    QTest::addColumn<bool>("endings");
    const QString folder = corpusPath();
    if (folder.isEmpty())
        QSKIP("The MusicXML suite is not beside the clone.");
    const QList<std::tuple<const char *, bool, bool>> files = {
        {"31a-Directions.xml", true, false},
        {"31c-MetronomeMarks.xml", false, false},
        {"33a-Spanners.xml", true, false},
        {"33da-Spanners-OctaveShifts-before.xml", true, false},
        {"33db-Spanners-OctaveShifts-after.xml", true, false},
        {"45a-SimpleRepeat.xml", false, false},
        {"45b-RepeatWithAlternatives.xml", false, true},
        {"45c-SimpleRepeat-Nested.xml", false, false},
        {"45d-Repeats-MultipleEndings.xml", false, true},
        {"45e-Repeats-Combination.xml", false, true},
        {"45f-Repeats-InvalidEndings.xml", false, true},
        {"45g-Repeats-NotEnded.xml", false, false},
        {"45h-Repeats-Partial.xml", false, false},
        {"45i-Repeats-Nested.xml", false, true},
        {"45j-SimpleRepeat-Start.xml", false, false},
        {"46a-Barlines.xml", false, false},
    };
    for (const auto &[name, spanners, endings] : files) {
        for (const bool horizontal : {true, false})
            QTest::addRow("%s %s", name, horizontal ? "H" : "V")
                << QDir(folder).filePath(QLatin1String(name)) << horizontal << spanners << endings;
    }
}

void TestDirectionDriver::suiteFiles()
{
    QFETCH(QString, path);
    QFETCH(bool, horizontal);
    QFETCH(bool, spanners);
    QFETCH(bool, endings);
    auto score = regenerated(path, horizontal);
    QVERIFY(score);
    const Registered found = registered(*score);
    QVERIFY(!found.directions.isEmpty() || !spanners);
    QCOMPARE(found.spannerHandles > 0, spanners);
    QCOMPARE(found.endings > 0, endings);
    // Every drawn tempo, rehearsal and navigation mark has its grip or glyph in the scene.
    for (const Direction *direction : found.directions)
        QVERIFY(direction->item->scene() == score->scene);
}

QTEST_MAIN(TestDirectionDriver)
#include "tst_directiondriver.moc"
