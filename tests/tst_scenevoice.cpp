// The voice pass of the scene build: note items, multi-measure rest numbers and the beam lines
// of every notation style, checked on the items it puts into the scene, in both writing
// directions.

#include "layout/aligner.h"
#include "layout/alignitem.h"
#include "layout/layouter.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "model/voice.h"
#include "scene/glyphitem.h"
#include "scene/itemtags.h"
#include "scene/mytextitem.h"
#include "scene/scene.h"
#include "score.h"
#include "testsupport.h"

#include <QGraphicsLineItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QPen>
#include <QTest>

#include <functional>
#include <memory>

namespace {

constexpr double eps = 1e-6;

// A line of the scene in page millimetres along and across time, start before end.
struct Segment
{
    double along1;
    double across1;
    double along2;
    double across2;

    bool straight() const { return qAbs(across1 - across2) < eps; }
};

void useStyle(Part *part, NotationStyle style)
{
    part->notationstyle = style;
    part->noteFontName = Part::noteFontNames(Part::noteFontFolder(style)).value(0);
}

// Builds the scene of a score read from a fixture: names, align items, the measures laid one
// after the other along time with 20 mm per part across, and the scene pass. `beforeScene` may
// change the model between the align items and the scene pass.
void regenerate(Score &score, const std::function<void(Score &)> &beforeScene = {})
{
    const bool horizontal = score.page->flow().horizontal();
    score.maxNoteFontSize = 0.0;
    for (Part *part : std::as_const(score.parts)) {
        part->setSvgRenderer();
        score.maxNoteFontSize = std::max(score.maxNoteFontSize, part->noteFontSize);
    }
    score.setNoteScales();
    score.setNoteNames();
    score.setOctaveInstruction();
    score.setLongRepeatNoteVisibility();
    constexpr double partWidth = 20.0;
    for (Measure *measure : std::as_const(score.measures)) {
        for (int p = 0; p < score.numParts; ++p) {
            measure->meParts[p]->partWidth = partWidth;
            measure->meParts[p]->partOrigin = horizontal ? p * partWidth : -(p + 1) * partWidth;
        }
        measure->layouter->setUpLayouter();
    }
    score.measuresGen = score.measures;
    score.generateAligners();
    double at = 10.0;
    for (Measure *measure : std::as_const(score.measures)) {
        measure->aligner->alignPartsMerge(measure);
        const double width = measure->aligner->getMaxWidth();
        measure->measureRect = horizontal ? QRectF(at, 10, width, 100) : QRectF(100, at, 100, width);
        measure->aligner->scaleWidth(width);
        at += width;
    }
    if (beforeScene)
        beforeScene(score);
    score.generateGraphicsItems();
}

// Reads a fixture, gives its parts their styles (the last one for the remaining parts) and
// builds its scene.
std::unique_ptr<Score> buildScore(const QString &fixture, bool horizontal,
                                  const QList<NotationStyle> &styles,
                                  const std::function<void(Score &)> &beforeScene = {})
{
    auto score = std::make_unique<Score>(QString(), 0, false);
    score->fileText = readTextFile(testDataPath(fixture));
    score->parseScoreXml(false, false);
    score->page->scoreHorizontalQ = horizontal;
    for (int p = 0; p < score->numParts; ++p)
        useStyle(score->parts[p], styles.value(p, styles.last()));
    regenerate(*score, beforeScene);
    return score;
}

// The beam lines of the scene: lines drawn with the beam pen of a part of this font size.
QList<Segment> beamLines(const Score &score, double fontSize = 5.0)
{
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    const double width = score.style->beamLineWidth * fontSize * 0.2;
    QList<Segment> result;
    for (QGraphicsItem *item : score.scene->items()) {
        const auto *line = qgraphicsitem_cast<QGraphicsLineItem *>(item);
        if (!line || qAbs(line->pen().widthF() - width) > eps)
            continue;
        QPointF a = (line->line().p1() + line->pos()) / k;
        QPointF b = (line->line().p2() + line->pos()) / k;
        if (flow.along(a) > flow.along(b))
            std::swap(a, b);
        result.append({flow.along(a), flow.across(a), flow.along(b), flow.across(b)});
    }
    return result;
}

// The beam lines that lie within measure `m` along time.
QList<Segment> linesIn(const Score &score, int m, double fontSize = 5.0)
{
    const Flow flow = score.page->flow();
    const QRectF rect = score.measures[m]->measureRect;
    QList<Segment> result;
    for (const Segment &s : beamLines(score, fontSize)) {
        if (s.along1 >= flow.start(rect) - eps && s.along2 <= flow.end(rect) + eps)
            result.append(s);
    }
    return result;
}

bool hasLine(const QList<Segment> &lines, double from, double to, double across)
{
    return std::any_of(lines.begin(), lines.end(), [&](const Segment &s) {
        return s.straight() && qAbs(s.along1 - from) < eps && qAbs(s.along2 - to) < eps
            && qAbs(s.across1 - across) < eps;
    });
}

int countStraight(const QList<Segment> &lines, bool straight)
{
    return int(std::count_if(lines.begin(), lines.end(),
                             [straight](const Segment &s) { return s.straight() == straight; }));
}

// Positions of a note's first glyph along time, mm.
double noteStart(const Score &score, int m, int n, int voice = 0, int part = 0)
{
    const Measure *measure = score.measures[m];
    const Note *note = measure->voice(part, voice)->notes[n];
    return measure->getFinalLocation(part, voice, note->topNoteItem);
}

double noteEnd(const Score &score, int m, int n, int extra = 0, int voice = 0, int part = 0)
{
    const Measure *measure = score.measures[m];
    const Note *note = measure->voice(part, voice)->notes[n];
    return measure->getFinalEndLocation(part, voice, note->topNoteItem + extra);
}

double noteCentre(const Score &score, int m, int n)
{
    const Measure *measure = score.measures[m];
    const Note *note = measure->voice(0, 0)->notes[n];
    return measure->getFinalCenterLocation(0, 0, note->topNoteItem);
}

QList<QGraphicsItem *> noteItemsOf(const Score &score, int measureIndex, int part)
{
    QList<QGraphicsItem *> result;
    for (QGraphicsItem *item : score.scene->items()) {
        if (itemTag(item, KeyItemType).toInt() == ItemNote && itemTag(item, KeyItemType).isValid()
            && itemTag(item, KeyMeasure).toInt() == measureIndex && itemTag(item, KeyPart).toInt() == part)
            result.append(item);
    }
    return result;
}

// The Kinko dot glyphs of measure `m` in order along time: their names and across positions.
QList<QPair<QString, double>> kinkoDotsIn(const Score &score, int m)
{
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    const QRectF rect = score.measures[m]->measureRect;
    QList<QPair<double, QPair<QString, double>>> found;
    for (QGraphicsItem *item : score.scene->items()) {
        const auto *svg = dynamic_cast<FontGlyphItem *>(item);
        if (!svg || !svg->elementId().startsWith(QLatin1String("Dot"))
            || svg->elementId() == QLatin1String("Dot"))
            continue;
        const double along = flow.along(svg->pos()) / k;
        if (along >= flow.start(rect) && along < flow.end(rect))
            found.append({along, {svg->elementId(), flow.across(svg->pos()) / k}});
    }
    std::sort(found.begin(), found.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<QPair<QString, double>> result;
    for (const auto &f : std::as_const(found))
        result.append(f.second);
    return result;
}

int textCount(const Score &score, const QString &text)
{
    int count = 0;
    for (QGraphicsItem *item : score.scene->items()) {
        const auto *textItem = dynamic_cast<MyTextItem *>(item);
        count += textItem && textItem->text == text;
    }
    return count;
}

// Every measure its own line.
void lineEveryMeasure(Score &score)
{
    for (Measure *measure : std::as_const(score.measures))
        measure->lineBreak = true;
}

void addDirections()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

} // namespace

class TstSceneVoice : public QObject
{
    Q_OBJECT

private slots:
    void glyphScale_data() { addDirections(); }
    void glyphScale();
    void beatSpacer_data();
    void beatSpacer();
    void levelBeams_data() { addDirections(); }
    void levelBeams();
    void graceEndMark_data();
    void graceEndMark();
    void tozanTrad_data() { addDirections(); }
    void tozanTrad();
    void tozanChordSide_data() { addDirections(); }
    void tozanChordSide();
    void shamisenBeams_data() { addDirections(); }
    void shamisenBeams();
    void kinkoBundles_data() { addDirections(); }
    void kinkoBundles();
    void kinkoNewBuild_data() { addDirections(); }
    void kinkoNewBuild();
    void kinkoVoiceWithoutPrevious_data() { addDirections(); }
    void kinkoVoiceWithoutPrevious();
    void kinkoTremoloEndsBundle_data() { addDirections(); }
    void kinkoTremoloEndsBundle();
    void kinkoDots_data() { addDirections(); }
    void kinkoDots();
    void hiddenWholeRest_data() { addDirections(); }
    void hiddenWholeRest();
    void joinedGroupLocation_data();
    void joinedGroupLocation();
    void staffBeamEndWithoutStart_data() { addDirections(); }
    void staffBeamEndWithoutStart();
    void simile_data() { addDirections(); }
    void simile();
    void partNames_data();
    void partNames();
    void noPartNameWithoutVoice_data() { addDirections(); }
    void noPartNameWithoutVoice();
    void throughRegeneration_data() { addDirections(); }
    void throughRegeneration();
    void joinedRunThroughRegeneration_data() { addDirections(); }
    void joinedRunThroughRegeneration();
    void multiMeasureRestNumber_data() { addDirections(); }
    void multiMeasureRestNumber();
};

void TstSceneVoice::glyphScale()
{
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    const auto score = buildScore(QStringLiteral("beams.xml"), horizontal, {KinkoSimple});
    const Measure *measure = score->measures[0];
    const Note *eighth = measure->voice(0, 0)->notes[0];
    const QGraphicsItem *glyph = measure->getItem(0, 0, eighth->topNoteItem);
    QVERIFY(glyph && glyph->scene() == score->scene);
    // 5 mm note-font size × 0.095; the eighth is drawn thinner along time only.
    const double along = 0.475 * score->noteThinnerRatioPart(0, 8);
    QVERIFY(score->noteThinnerRatioPart(0, 8) < 1.0);
    const QTransform t = glyph->transform();
    QCOMPARE(horizontal ? t.m11() : t.m22(), along);
    QCOMPARE(horizontal ? t.m22() : t.m11(), 0.475);
    QCOMPARE(itemTag(glyph, KeyNote).toInt(), 0);
    QVERIFY(glyph->flags() & QGraphicsItem::ItemIsSelectable);
}

void TstSceneVoice::beatSpacer_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("spacers");
    for (const bool horizontal : {true, false}) {
        const char *direction = horizontal ? "horizontal" : "vertical";
        QTest::addRow("KinkoSimple %s", direction) << horizontal << int(KinkoSimple) << 1;
        QTest::addRow("KinkoTrad %s", direction) << horizontal << int(KinkoTrad) << 0;
    }
}

void TstSceneVoice::beatSpacer()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    QFETCH(int, spacers);
    ScriptedPrompter prompter;
    const auto score = buildScore(QStringLiteral("beams.xml"), horizontal, {NotationStyle(style)});
    const Voice *voice = score->measures[0]->voice(0, 0);
    // In 4/4 with 4 divisions only the half note at time 8 starts on a beat after the first.
    int found = 0;
    for (const AlignItem *item : voice->alignItems)
        found += item->name == QLatin1String("Spacer");
    QCOMPARE(found, spacers);
    const Note *half = voice->notes[4];
    QCOMPARE(half->firstNoteItem, half->topNoteItem - spacers);
    if (spacers)
        QCOMPARE(voice->alignItems[half->topNoteItem - 1]->name, QStringLiteral("Spacer"));
}

void TstSceneVoice::levelBeams()
{
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    const auto score = buildScore(QStringLiteral("beams.xml"), horizontal, {KinkoSimple});
    const QList<Segment> lines = linesIn(*score, 0);
    const Measure *measure = score->measures[0];
    const Note *dotted = measure->voice(0, 0)->notes[1];
    QCOMPARE(measure->voice(0, 0)->alignItems[dotted->topNoteItem + 1]->name, QStringLiteral("Dot"));

    // The pair's beam runs from the first glyph's start to the end of the dot after the second.
    QCOMPARE(countStraight(lines, true), 4);
    const double endAfterDot = noteEnd(*score, 0, 1, 1);
    QVERIFY(endAfterDot > noteEnd(*score, 0, 1) + eps);
    const auto pair = std::find_if(lines.begin(), lines.end(), [&](const Segment &s) {
        return qAbs(s.along1 - noteStart(*score, 0, 0)) < eps;
    });
    QVERIFY(pair != lines.end());
    QCOMPARE(pair->along2, endAfterDot);
    const double location = pair->across1;

    // A lone sixteenth gets two flag lines over its glyph, one interval apart; a lone eighth one.
    const double interval = score->style->beamLineSpacing * 5.0 * 0.2;
    QVERIFY(hasLine(lines, noteStart(*score, 0, 2), noteEnd(*score, 0, 2), location));
    QVERIFY(hasLine(lines, noteStart(*score, 0, 2), noteEnd(*score, 0, 2), location + interval));
    QVERIFY(hasLine(lines, noteStart(*score, 0, 3), noteEnd(*score, 0, 3), location));
    // The beam lies beside the note column, off the part centre.
    QVERIFY(qAbs(location - measure->partCenter(0)) > 1.0);
}

void TstSceneVoice::graceEndMark_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("marks");
    for (const bool horizontal : {true, false}) {
        const char *direction = horizontal ? "horizontal" : "vertical";
        QTest::addRow("KotoSeiha %s", direction) << horizontal << int(KotoSeiha) << 1;
        QTest::addRow("Fue %s", direction) << horizontal << int(Fue) << 0;
    }
}

void TstSceneVoice::graceEndMark()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    QFETCH(int, marks);
    ScriptedPrompter prompter;
    const auto score = buildScore(QStringLiteral("beams.xml"), horizontal, {NotationStyle(style)});
    const QList<Segment> lines = linesIn(*score, 1);
    QCOMPARE(countStraight(lines, false), marks);
    // The grace beam runs from the first grace glyph to the end of the second.
    const auto grace = std::find_if(lines.begin(), lines.end(), [&](const Segment &s) {
        return s.straight() && qAbs(s.along1 - noteStart(*score, 1, 0)) < eps;
    });
    QVERIFY(grace != lines.end());
    QCOMPARE(grace->along2, noteEnd(*score, 1, 1));
    if (marks) {
        // The mark crosses the middle of the span, stepping towards smaller coordinates.
        const auto mark = std::find_if(lines.begin(), lines.end(),
                                       [](const Segment &s) { return !s.straight(); });
        const double interval = score->style->beamLineSpacing;
        QCOMPARE((mark->along1 + mark->along2) / 2, (grace->along1 + grace->along2) / 2);
        QCOMPARE(qAbs(mark->along2 - mark->along1), 3 * interval);
        QVERIFY(qAbs((mark->across1 + mark->across2) / 2 - (grace->across1 - 0.5 * interval)) < eps);
    }
}

void TstSceneVoice::tozanTrad()
{
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    const auto score = buildScore(QStringLiteral("beams.xml"), horizontal, {TozanTrad});
    const double interval = score->style->beamLineSpacing;

    // Measure 1: the beamed pair, two flag lines of the sixteenth, one of the eighth and its
    // mark; the half note gets nothing.
    const QList<Segment> first = linesIn(*score, 0);
    QCOMPARE(countStraight(first, true), 4);
    QCOMPARE(countStraight(first, false), 1);
    const auto mark = std::find_if(first.begin(), first.end(),
                                   [](const Segment &s) { return !s.straight(); });
    const double start = noteStart(*score, 0, 3);
    QCOMPARE(mark->along1, start + (noteEnd(*score, 0, 3) - start) * 0.4);
    QCOMPARE(mark->along2 - mark->along1, 1.5 * interval);
    QCOMPARE(mark->across2 - mark->across1, 1.5 * interval);
    QVERIFY(hasLine(first, start, noteEnd(*score, 0, 3), mark->across1));
    QVERIFY(hasLine(first, noteStart(*score, 0, 0), noteEnd(*score, 0, 1, 1), mark->across1));

    // Measure 2: the grace run gets two lines and a slash; each quarter one line.
    const QList<Segment> second = linesIn(*score, 1);
    QCOMPARE(countStraight(second, false), 1);
    const double graceStart = noteStart(*score, 1, 0);
    const double graceEnd = noteEnd(*score, 1, 1);
    // Two lines one interval apart (the file's own beam of the grace notes lies on the first).
    QList<double> graceAcross;
    for (const Segment &s : second) {
        if (s.straight() && qAbs(s.along1 - graceStart) < eps && qAbs(s.along2 - graceEnd) < eps
            && !graceAcross.contains(s.across1))
            graceAcross.append(s.across1);
    }
    QCOMPARE(graceAcross.size(), 2);
    QCOMPARE(qAbs(graceAcross[0] - graceAcross[1]), interval);
    for (int n = 2; n <= 4; ++n)
        QVERIFY(hasLine(second, noteStart(*score, 1, n), noteEnd(*score, 1, n), mark->across1));
}

void TstSceneVoice::tozanChordSide()
{
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    const auto score = buildScore(QStringLiteral("joined-beams.xml"), horizontal, {TozanTrad});
    Measure *measure = score->measures[0];
    // The lone eighth chord's flag line lies beside its first note in horizontal writing and
    // beside its last in vertical writing, one note size and the offset further.
    const int chordIndex = horizontal ? 0 : 2;
    const double across = measure->partCenter(0)
        + measure->layouter->voiceNoteLocation(0, 0, 3, chordIndex, false) + 5.0
        + score->style->beamLineOffset;
    QVERIFY(hasLine(linesIn(*score, 0), noteStart(*score, 0, 1), noteEnd(*score, 0, 1), across));
}

void TstSceneVoice::shamisenBeams()
{
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    const auto score = buildScore(QStringLiteral("beams.xml"), horizontal, {ShamisenBunka});
    const QList<Segment> lines = linesIn(*score, 0);
    // One line per flag of each short note over its own glyph, dots or not; none for the half.
    QCOMPARE(lines.size(), 5);
    QList<double> sixteenth;
    for (const Segment &s : lines) {
        if (qAbs(s.along1 - noteStart(*score, 0, 2)) < eps && qAbs(s.along2 - noteEnd(*score, 0, 2)) < eps)
            sixteenth.append(s.across1);
    }
    QCOMPARE(sixteenth.size(), 2);
    QCOMPARE(qAbs(sixteenth[0] - sixteenth[1]), score->style->beamLineSpacing);
    // The dotted eighth's line covers its glyph, not its dot.
    QVERIFY(std::any_of(lines.begin(), lines.end(), [&](const Segment &s) {
        return qAbs(s.along1 - noteStart(*score, 0, 1)) < eps
            && qAbs(s.along2 - noteEnd(*score, 0, 1)) < eps;
    }));
}

void TstSceneVoice::kinkoBundles()
{
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    const auto score = buildScore(QStringLiteral("beams.xml"), horizontal, {KinkoTrad});
    const Flow flow = score->page->flow();
    const QList<Segment> second = linesIn(*score, 1);
    const QList<Segment> third = linesIn(*score, 2);

    // The eighths at the end of measure 2 run to its frame's end and on from measure 3's start.
    const double barline = flow.end(score->measures[1]->measureRect);
    QCOMPARE(barline, flow.start(score->measures[2]->measureRect));
    const auto out = std::find_if(second.begin(), second.end(), [&](const Segment &s) {
        return qAbs(s.along1 - noteCentre(*score, 1, 5)) < eps && qAbs(s.along2 - barline) < eps;
    });
    QVERIFY(out != second.end());
    QVERIFY(hasLine(third, barline, noteCentre(*score, 2, 2), out->across1));
    QVERIFY(hasLine(third, noteCentre(*score, 2, 3), flow.end(score->measures[2]->measureRect),
                    out->across1));
    QCOMPARE(third.size(), 2);

    // The grace notes take two lines up to the quarter that follows them.
    int graceLines = 0;
    for (const Segment &s : second)
        graceLines += qAbs(s.along1 - noteCentre(*score, 1, 0)) < eps
            && qAbs(s.along2 - noteCentre(*score, 1, 2)) < eps;
    QCOMPARE(graceLines, 2);

    // A dotted eighth takes no line: the first bundle ends at its centre.
    const QList<Segment> first = linesIn(*score, 0);
    QVERIFY(hasLine(first, noteCentre(*score, 0, 0), noteCentre(*score, 0, 1), out->across1));

}

void TstSceneVoice::kinkoNewBuild()
{
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    // The score ends inside a run of eighths; a new build still starts the first measure
    // without a running bundle.
    const auto score = buildScore(QStringLiteral("kinko-restart.xml"), horizontal, {KinkoTrad});
    for (int build = 0; build < 2; ++build) {
        const QList<Segment> lines = linesIn(*score, 0);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().along1, noteCentre(*score, 0, 1));
        QCOMPARE(lines.first().along2, noteCentre(*score, 0, 3));
        regenerate(*score);
    }
}

void TstSceneVoice::kinkoVoiceWithoutPrevious()
{
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    // Voice slot 1 was not used in measure 1, whose slot 0 holds no note either: no line runs
    // into the measure; the eighths start their own bundle at the first one's centre.
    const auto score = buildScore(QStringLiteral("kinko-voices.xml"), horizontal, {KinkoTrad});
    const Measure *measure = score->measures[1];
    QVERIFY(!score->measures[0]->voice(0, 0) && measure->voice(0, 1)->used);
    const QList<Segment> lines = linesIn(*score, 1);
    QCOMPARE(lines.size(), 1);
    const Note *first = measure->voice(0, 1)->notes[0];
    const Note *quarter = measure->voice(0, 1)->notes[2];
    QCOMPARE(lines.first().along1, measure->getFinalCenterLocation(0, 1, first->topNoteItem));
    QCOMPARE(lines.first().along2, measure->getFinalCenterLocation(0, 1, quarter->topNoteItem));
}

void TstSceneVoice::kinkoTremoloEndsBundle()
{
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    // Measure 1 ends on an eighth with a tremolo, which ends its bundle at its centre: no line
    // runs on into measure 2, whose quarters take none.
    const auto score = buildScore(QStringLiteral("kinko-tremolo-end.xml"), horizontal, {KinkoTrad});
    QVERIFY(!linesIn(*score, 0).isEmpty());
    QVERIFY(linesIn(*score, 1).isEmpty());
}

void TstSceneVoice::kinkoDots()
{
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    const auto score = buildScore(QStringLiteral("kinko-dots.xml"), horizontal, {KinkoTrad});
    const auto quarters = kinkoDotsIn(*score, 0);
    QCOMPARE(quarters.size(), 4);
    for (const auto &dot : quarters) {
        QCOMPARE(dot.first, QStringLiteral("DotWhite"));
        QCOMPARE(dot.second, quarters.first().second);
    }
    // The quarter starting off the clock takes the other side and leaves the clock short, so
    // the eighth after it first draws the connecting circle.
    const auto mixed = kinkoDotsIn(*score, 1);
    QStringList names;
    for (const auto &dot : mixed)
        names.append(dot.first);
    QCOMPARE(names, QStringList({"DotWhite", "DotBlack", "DotWhite", "DotCircle", "DotBlack",
                                 "DotWhite"}));
    // Dots of notes starting on a quarter point stand on the right-hand side, the others on the
    // left; the circle takes the side of the clock it closes.
    const double right = mixed[0].second;
    const double left = mixed[2].second;
    QVERIFY(qAbs(right - left) > 0.5);
    for (int i : {1, 3, 5})
        QCOMPARE(mixed[i].second, right);
    QCOMPARE(mixed[4].second, left);
    // In horizontal writing the right-hand side of the column lies above the notes.
    if (horizontal)
        QVERIFY(right < left);
}

void TstSceneVoice::hiddenWholeRest()
{
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    const auto score = buildScore(QStringLiteral("kinko-dots.xml"), horizontal, {KinkoTrad},
                                  [](Score &s) { s.parts[0]->wholeRestOutput = false; });
    QVERIFY(score->measures[2]->meParts[0]->wholeMeasureRest[0]);
    // The rest's glyphs are placed but hidden, and it gets no dots.
    const QList<QGraphicsItem *> rest = noteItemsOf(*score, 2, 0);
    QVERIFY(!rest.isEmpty());
    for (const QGraphicsItem *item : rest)
        QVERIFY(!item->isVisible());
    QVERIFY(kinkoDotsIn(*score, 2).isEmpty());
    QVERIFY(!kinkoDotsIn(*score, 1).isEmpty());
}

void TstSceneVoice::joinedGroupLocation_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    for (const bool horizontal : {true, false}) {
        const char *direction = horizontal ? "horizontal" : "vertical";
        QTest::addRow("TozanSimple %s", direction) << horizontal << int(TozanSimple);
        QTest::addRow("SangenYamada %s", direction) << horizontal << int(SangenYamada);
    }
}

void TstSceneVoice::joinedGroupLocation()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    ScriptedPrompter prompter;
    const auto score = buildScore(QStringLiteral("joined-beams.xml"), horizontal,
                                  {NotationStyle(style)});
    Measure *measure = score->measures[0];
    const Note *rest = measure->voice(0, 0)->notes[0];
    QCOMPARE(rest->beams[0], 6);
    QCOMPARE(rest->beamsConnected[0], 1);
    // The group that starts at the rest lies beside the chord it is joined to.
    const int chordIndex = horizontal ? 0 : 2;
    const double chordEdge = measure->layouter->voiceNoteLocation(0, 0, 3, chordIndex, true);
    QVERIFY(chordEdge > measure->layouter->voiceNoteLocation(0, 0, 1, 0, true) + eps);
    QCOMPARE(score->getMaxBeamLocation(measure, 0, 0, 0), chordEdge);
    const double across = measure->partCenter(0) + chordEdge + score->style->beamLineOffset;
    QVERIFY(hasLine(linesIn(*score, 0), noteStart(*score, 0, 0), noteEnd(*score, 0, 1), across));
}

void TstSceneVoice::staffBeamEndWithoutStart()
{
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    const auto score = buildScore(QStringLiteral("joined-beams.xml"), horizontal, {StaffNotation});
    int beams = 0;
    for (QGraphicsItem *item : score->scene->items())
        beams += qgraphicsitem_cast<QGraphicsPolygonItem *>(item) != nullptr;
    // Only the whole pair of measure 2 is beamed; the lone end is an eighth of its own, drawn
    // with its stem (and flag) as any unbeamed eighth, not left a bare head.
    QCOMPARE(beams, 1);
    const Note *begin = score->measures[1]->voice(0, 0)->notes[1];
    QVERIFY(begin->stemEndLoc != 0.0);
    const Note *loneEnd = score->measures[1]->voice(0, 0)->notes[0];
    QCOMPARE(loneEnd->beams[0], int(BeamUnbeamed));
    QVERIFY(loneEnd->stemEndLoc != 0.0);
}

void TstSceneVoice::simile()
{
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    const auto score = buildScore(QStringLiteral("simile.xml"), horizontal, {KotoSeiha, KinkoSimple});
    QVERIFY(!score->measures[1]->partMeasureRepeat[1]);
    QVERIFY(score->measures[2]->partMeasureRepeat[1]);
    QVERIFY(score->measures[1]->voice(1, 1)->used);
    // The part repeating its measure shows no notes and no beams there; the other part does.
    QVERIFY(noteItemsOf(*score, 2, 1).isEmpty());
    QVERIFY(!noteItemsOf(*score, 2, 0).isEmpty());
    QVERIFY(!noteItemsOf(*score, 0, 1).isEmpty());
    QCOMPARE(linesIn(*score, 0).size(), 1);
    QVERIFY(linesIn(*score, 2).isEmpty());
    // A forward for the first voice over a second voice's notes is no repeat: the second voice
    // is drawn, beam and all, as the same notes of the first voice are in the first measure.
    const QList<QGraphicsItem *> second = noteItemsOf(*score, 1, 1);
    QCOMPARE(second.size(), noteItemsOf(*score, 0, 1).size());
    for (const QGraphicsItem *item : second)
        QCOMPARE(itemTag(item, KeyVoice).toInt(), 1);
    QCOMPARE(linesIn(*score, 1).size(), 1);
}

void TstSceneVoice::partNames_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("fullName");
    QTest::addColumn<bool>("abbreviationFirstOnly");
    QTest::addColumn<int>("full");
    QTest::addColumn<int>("abbreviated");
    for (const bool horizontal : {true, false}) {
        const char *direction = horizontal ? "horizontal" : "vertical";
        QTest::addRow("full, first only %s", direction) << horizontal << true << true << 1 << 0;
        QTest::addRow("first only %s", direction) << horizontal << false << true << 0 << 1;
        QTest::addRow("every line %s", direction) << horizontal << false << false << 0 << 3;
        QTest::addRow("full, every line %s", direction) << horizontal << true << false << 1 << 2;
    }
}

void TstSceneVoice::partNames()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, fullName);
    QFETCH(bool, abbreviationFirstOnly);
    QFETCH(int, full);
    QFETCH(int, abbreviated);
    ScriptedPrompter prompter;
    const auto score = buildScore(QStringLiteral("beams.xml"), horizontal, {KinkoSimple},
                                  [&](Score &s) {
                                      s.parts[0]->partabbre = QStringLiteral("Sh");
                                      s.page->displayPartFullName = fullName;
                                      s.page->displayPartAbbrName = true;
                                      s.page->displayPartAbbrName1st = abbreviationFirstOnly;
                                      lineEveryMeasure(s);
                                  });
    QCOMPARE(textCount(*score, QStringLiteral("Shakuhachi")), full);
    QCOMPARE(textCount(*score, QStringLiteral("Sh")), abbreviated);
}

void TstSceneVoice::noPartNameWithoutVoice()
{
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    // Part 2's third measure holds no note in any voice: no name stands at that line's start.
    const auto score = buildScore(QStringLiteral("simile.xml"), horizontal, {KotoSeiha, KinkoSimple},
                                  [](Score &s) {
                                      s.parts[0]->partabbre = QStringLiteral("Ko");
                                      s.parts[1]->partabbre = QStringLiteral("Sh");
                                      s.page->displayPartAbbrName = true;
                                      s.page->displayPartAbbrName1st = false;
                                      lineEveryMeasure(s);
                                  });
    QCOMPARE(textCount(*score, QStringLiteral("Ko")), 3);
    QCOMPARE(textCount(*score, QStringLiteral("Sh")), 2);
}

void TstSceneVoice::throughRegeneration()
{
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    Score score(QString(), 0, false);
    score.fileText = readTextFile(testDataPath(QStringLiteral("beams.xml")));
    score.parseScoreXml(false, false);
    score.page->scoreHorizontalQ = horizontal;
    useStyle(score.parts[0], KinkoSimple);
    score.generateScore();
    // Measure 1: pair, two flags, one flag; measure 2: grace pair, eighth pair; measure 3: two
    // pairs.
    QCOMPARE(beamLines(score).size(), 8);
    QCOMPARE(noteItemsOf(score, 0, 0).size(), 5);
    QVERIFY(prompter.asked.isEmpty());
}

void TstSceneVoice::joinedRunThroughRegeneration()
{
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    Score score(QString(), 0, false);
    score.fileText = readTextFile(testDataPath(QStringLiteral("scene-run.xml")));
    score.parseScoreXml(false, false);
    score.page->scoreHorizontalQ = horizontal;
    // The file counts a rest of 4 measures at measure 3.
    score.style->multiMeasureRestsOn = false;
    score.measures[2]->multiMeasureRests = 4;
    score.generateScore();
    // File measures 3 to 6 stand as one rest of 4 measures: its count once per part, and no
    // note items of the run's measures.
    QCOMPARE(score.measures[2]->multiMeasureRestsJS, 4);
    QCOMPARE(textCount(score, QStringLiteral("4")), 2);
    for (int m = 2; m < 6; ++m) {
        QVERIFY(noteItemsOf(score, m, 0).isEmpty());
        QVERIFY(noteItemsOf(score, m, 1).isEmpty());
    }
    QVERIFY(!noteItemsOf(score, 6, 0).isEmpty());
}

void TstSceneVoice::multiMeasureRestNumber()
{
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    const auto score = buildScore(QStringLiteral("beams.xml"), horizontal, {KinkoSimple},
                                  [](Score &s) { s.measures[0]->multiMeasureRestsJS = 3; });
    const Flow flow = score->page->flow();
    const double k = score->page->pixelPerMillimeter;
    const Measure *measure = score->measures[0];
    QList<const MyTextItem *> numbers;
    const QGraphicsRectItem *bar = nullptr;
    for (QGraphicsItem *item : score->scene->items()) {
        if (const auto *text = dynamic_cast<MyTextItem *>(item); text && text->text == QLatin1String("3"))
            numbers.append(text);
        const auto *rect = qgraphicsitem_cast<QGraphicsRectItem *>(item);
        if (rect && rect->brush() == QBrush(Qt::black, Qt::SolidPattern))
            bar = rect;
    }
    QCOMPARE(numbers.size(), 1);
    QVERIFY(numbers.first()->font.bold());
    QVERIFY(bar);
    // The bar spans the frame less 0.7 and 0.8 note sizes, 0.125 note sizes thick, on the centre.
    const QRectF rect = bar->mapRectToScene(bar->rect());
    const double fs = 5.0;
    QCOMPARE(flow.along(rect.size()) / k, flow.end(measure->measureRect) - 0.8 * fs
                                                   - flow.start(measure->measureRect) - 0.7 * fs);
    QVERIFY(qAbs(flow.across(rect.size()) / k - 0.125 * fs) < eps);
    QVERIFY(qAbs(flow.across(rect.center()) / k - measure->partCenter(0)) < eps);
    // The count stands in the middle of the bar along time.
    const QRectF textRect = numbers.first()->sceneBoundingRect();
    if (horizontal)
        QVERIFY(qAbs(textRect.center().x() - rect.center().x()) < 1.0);
    QVERIFY(noteItemsOf(*score, 0, 0).isEmpty());
    QVERIFY(linesIn(*score, 0).isEmpty());
}

QTEST_MAIN(TstSceneVoice)
#include "tst_scenevoice.moc"
