#include "collisions.h"
#include "io/xmltext.h"
#include "layout/markrules.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/part.h"
#include "scene/itemref.h"
#include "scene/itemtags.h"
#include "scene/lineitem.h"
#include "scene/mytextitem.h"
#include "scene/scene.h"
#include "score.h"
#include "testsupport.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGraphicsItemGroup>
#include <QGraphicsRectItem>
#include <QMap>
#include <QTest>

#include <limits>

// Where words, dynamics and tempo marks land on whole pages of hand-made scores, measured on
// the drawn items against the page's own lines: inside the page area's frame, at their own
// measure, clear of bar lines, of each other and of the other parts' lyrics.
class TstMarkPlaces : public QObject
{
    Q_OBJECT

private slots:
    void marksInsideFrame_data();
    void marksInsideFrame();
    void marksClearOfTimeDots_data();
    void marksClearOfTimeDots();
    void tempoAtItsMeasure_data();
    void tempoAtItsMeasure();
    void marksApart_data();
    void marksApart();
    void longMarkAcrossBarLineSeen_data();
    void longMarkAcrossBarLineSeen();
    void marksInsideTheirLine_data();
    void marksInsideTheirLine();
    void longWordsClearOfBarLines_data();
    void longWordsClearOfBarLines();
    void stackedWordsOnTheirSides_data();
    void stackedWordsOnTheirSides();
    void dynamicsClearOfStyledBarLines_data();
    void dynamicsClearOfStyledBarLines();
    void wordsContinuationInItsMeasure_data();
    void wordsContinuationInItsMeasure();
    void wordsPastTheirMeasureWhole_data();
    void wordsPastTheirMeasureWhole();

private:
    ScriptedPrompter prompter;
};

namespace {

std::unique_ptr<Score> built(const QString &name, bool horizontal, int style)
{
    QFile file(testDataPath(name));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    auto score = std::make_unique<Score>(QStringLiteral("5.0.8"), 0, false);
    score->fileText = xmlTextFromBytes(file.readAll());
    score->parseScoreXml(false, false);
    if (score->readFailed())
        return nullptr;
    for (Part *part : score->parts) {
        part->notationstyle = NotationStyle(style);
        part->lyricsOutput = true;
    }
    score->page->scoreHorizontalQ = horizontal;
    score->creditDate = QDate(2026, 3, 4);
    if (!score->generateScore())
        return nullptr;
    return score;
}

// The score of the test's current row: its file, every part in its notation style, in its
// writing direction.
std::unique_ptr<Score> builtRow()
{
    QFETCH(QString, file);
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    return built(file, horizontal, style);
}

// A drawn word, dynamic or tempo mark, by the box of its ink.
struct Mark
{
    QString text;
    int measure = 0;
    int part = 0;
    QRectF box;
    // The side of its notes words are set on: 1 above them (towards the first part's edge), -1
    // below them; 0 for another mark. It is the side the file sets, but down the page, where
    // words after a measure's last note are set to the notes' left whichever side the file
    // gives them.
    int side = 0;
};

// The box of a tempo or rehearsal mark's glyphs: the group of pieces its grip stands on.
QRectF groupGlyphs(const Score &score, const QGraphicsItem &grip)
{
    for (QGraphicsItem *item : score.scene->items(grip.sceneBoundingRect())) {
        if (qgraphicsitem_cast<QGraphicsItemGroup *>(item) && item->pos() == grip.pos())
            return item->sceneBoundingRect();
    }
    return grip.sceneBoundingRect();
}

// The side of its notes words are set on (1 towards the first part's edge), by the corner the
// build sets them by: their first line's, however far the lines after it hang back.
int wordsSide(const Score &score, const Direction &direction)
{
    const Flow flow = score.page->flow();
    const double across = flow.acrossSign() * MarkRules::restingRatio(direction, *score.style, flow).y();
    if (across == 0.0)
        return direction.side == SideBelow ? -1 : 1;
    // Towards the first part's edge is towards smaller coordinates where the flow counts up.
    return (across < 0.0) == (flow.acrossSign() > 0.0) ? 1 : -1;
}

QList<Mark> drawnMarks(const Score &score)
{
    QList<Mark> found;
    for (const QGraphicsItem *item : score.scene->items()) {
        if (itemTag(item, KeyItemType).toInt() != ItemDirection || !itemTag(item, KeyDirection).isValid()
            || !item->isVisible())
            continue;
        const Direction *direction = score.directionAt(symbolRefOf(item));
        if (!direction || direction->item != item)
            continue;
        const DirectionType type = direction->directionType;
        QRectF box;
        if (type == DirectionMetronome || type == DirectionRehearsal) {
            box = groupGlyphs(score, *item);
        } else if (const auto *text = dynamic_cast<const MyTextItem *>(item)) {
            // Letters stand lower than a text item's box by the font's descent.
            box = item->mapRectToScene(item->boundingRect().translated(0, QFontMetricsF(text->font).descent()));
        } else if (type == DirectionDynamics) {
            box = item->sceneBoundingRect();
        } else if (type != DirectionWords) {
            continue;
        }
        const QString kind = type == DirectionMetronome ? QStringLiteral("tempo ")
            : type == DirectionRehearsal                ? QStringLiteral("rehearsal ")
                                                        : QString();
        found.append({kind + direction->text, itemTag(item, KeyMeasure).toInt(), itemTag(item, KeyPart).toInt(), box,
                      type == DirectionWords ? wordsSide(score, *direction) : 0});
    }
    std::sort(found.begin(), found.end(), [](const Mark &a, const Mark &b) {
        return std::tie(a.measure, a.part, a.text) < std::tie(b.measure, b.part, b.text);
    });
    return found;
}

// The inside of each page area's frame as drawn: its rectangle less half its pen.
QList<QRectF> pageFrames(const Score &score)
{
    QList<QRectF> frames;
    for (const QGraphicsItem *item : score.scene->items()) {
        const auto *frame = qgraphicsitem_cast<const QGraphicsRectItem *>(item);
        if (!frame || !item->isVisible() || item->zValue() != ZGrid || frame->brush().style() != Qt::NoBrush)
            continue;
        const double half = 0.5 * frame->pen().widthF();
        frames.append(item->mapRectToScene(frame->rect()).adjusted(half, half, -half, -half));
    }
    return frames;
}

QRectF measureBox(const Score &score, int index)
{
    const Measure *measure = score.measures.value(index);
    const double k = score.page->pixelPerMillimeter;
    const QRectF frame = measure->drawn(measure->measureRect);
    return QRectF(frame.topLeft() * k, frame.size() * k);
}

// The bar lines drawn: lines across time, as their pen covers them.
QList<QRectF> barLines(const Score &score)
{
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    QList<QRectF> found;
    for (const QGraphicsItem *item : score.scene->items()) {
        const auto *line = dynamic_cast<const LineItem *>(item);
        if (!line || !item->isVisible() || item->zValue() != ZGrid || line->pen().style() == Qt::NoPen)
            continue;
        const QRectF box = item->sceneBoundingRect();
        if (flow.along(box.size()) < 0.8 * k && flow.across(box.size()) > 2.0 * k)
            found.append(box);
    }
    return found;
}

// Whether a bar line crosses `box`: a mark longer than the room between two bar lines has a
// place past its row, never across one.
bool crossedBarLine(const Flow &flow, const QList<QRectF> &bars, const QRectF &box)
{
    return std::any_of(bars.cbegin(), bars.cend(), [&](const QRectF &bar) {
        return flow.across(bar.bottomRight()) > flow.across(box.topLeft()) && flow.across(bar.topLeft()) < flow.across(box.bottomRight())
            && flow.start(bar) < flow.end(box) && flow.end(bar) > flow.start(box);
    });
}

// The span across of a box, smaller coordinate first.
std::pair<double, double> spanAcross(const Flow &flow, const QRectF &box)
{
    return {std::min(flow.across(box.topLeft()), flow.across(box.bottomRight())),
            std::max(flow.across(box.topLeft()), flow.across(box.bottomRight()))};
}

// Whether a bar line runs through `box` deeper than `air` each way.
bool barLineThrough(const Flow &flow, const QList<QRectF> &bars, const QRectF &box, double air)
{
    const auto [low, high] = spanAcross(flow, box);
    return std::any_of(bars.cbegin(), bars.cend(), [&, low = low, high = high](const QRectF &bar) {
        const double along = flow.along(bar.center());
        const auto [from, to] = spanAcross(flow, bar);
        return along > flow.start(box) + air && along < flow.end(box) - air && std::min(high, to) - std::max(low, from) > air;
    });
}

// Whether two boxes share more than `slack` scene units on both axes.
bool overlapping(const QRectF &a, const QRectF &b, double slack)
{
    const QRectF common = a.intersected(b);
    return common.width() > slack && common.height() > slack;
}

// The boxes of part `part`'s shown notes, by their measure.
QMap<int, QRectF> notesByMeasure(const Score &score, int part)
{
    QMap<int, QRectF> notes;
    for (const QGraphicsItem *item : score.scene->items()) {
        if (itemTag(item, KeyItemType).toInt() == ItemNote && itemTag(item, KeyPart).toInt() == part && item->isVisible())
            notes[itemTag(item, KeyMeasure).toInt()] |= item->sceneBoundingRect();
    }
    return notes;
}

QString named(const Mark &mark)
{
    return QStringLiteral("%1 (measure %2, part %3)").arg(mark.text).arg(mark.measure).arg(mark.part);
}

void addRows(const QList<std::tuple<const char *, NotationStyle, bool>> &rows)
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    for (const auto &[file, style, horizontal] : rows) {
        const char *styleName = style == StaffNotation ? "staff" : style == TozanTrad ? "Tozan" : "Kinko";
        QTest::addRow("%s %s %s", file, styleName, horizontal ? "horizontal" : "vertical")
            << QString::fromLatin1(file) << int(style) << horizontal;
    }
}

QList<std::tuple<const char *, NotationStyle, bool>> everyWay(const char *file)
{
    return {{file, StaffNotation, true}, {file, StaffNotation, false}, {file, TozanTrad, true}, {file, TozanTrad, false}};
}

} // namespace

void TstMarkPlaces::marksInsideFrame_data()
{
    addRows(everyWay("marks-frame.xml") + everyWay("marks-pickup.xml") + everyWay("marks-two-parts.xml"));
}

// Every mark stands wholly inside the frame of the page its measure is drawn on: long words at
// a line's end, words below the last part at the page's foot, tempo texts over the first line.
void TstMarkPlaces::marksInsideFrame()
{
    const auto score = builtRow();
    QVERIFY(score);
    const QList<QRectF> frames = pageFrames(*score);
    QCOMPARE(frames.size(), score->page->nPages);
    QStringList outside;
    const QList<Mark> marks = drawnMarks(*score);
    QVERIFY(marks.size() >= 3);
    for (const Mark &mark : marks) {
        const QPointF at = measureBox(*score, mark.measure).center();
        const auto frame = std::find_if(frames.cbegin(), frames.cend(), [&](const QRectF &f) { return f.contains(at); });
        QVERIFY(frame != frames.cend());
        if (!frame->contains(mark.box))
            outside.append(named(mark));
    }
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral("; "))));
}

void TstMarkPlaces::marksClearOfTimeDots_data()
{
    addRows({{"kinko-dots-marks.xml", KinkoTrad, true}, {"kinko-dots-marks.xml", KinkoTrad, false}});
}

// The Kinko time dots are drawn for their notes: no word or dynamic lies on one, and each
// stands inside the frame of its line, whose lines bound the outer parts' rows.
void TstMarkPlaces::marksClearOfTimeDots()
{
    const auto score = builtRow();
    QVERIFY(score);
    QList<std::pair<int, QRectF>> dots;
    for (const QGraphicsItem *item : score->scene->items()) {
        const auto *glyph = dynamic_cast<const FontGlyphItem *>(item);
        if (glyph && glyph->elementId().startsWith(QLatin1String("Dot")))
            dots.append({itemTag(item, KeyMeasure).toInt(), item->sceneBoundingRect()});
    }
    QVERIFY(dots.size() >= 20);
    QStringList over;
    const QList<Mark> marks = drawnMarks(*score);
    QCOMPARE(marks.size(), 8);
    for (const Mark &mark : marks) {
        if (std::any_of(dots.cbegin(), dots.cend(), [&](const auto &dot) { return mark.box.intersects(dot.second); }))
            over.append(named(mark));
    }
    QVERIFY2(over.isEmpty(), qPrintable(over.join(QStringLiteral("; "))));
    int outside = 0;
    for (const auto &[measure, dot] : dots)
        outside += measureBox(*score, measure).contains(dot) ? 0 : 1;
    QCOMPARE(outside, 0);
}

void TstMarkPlaces::tempoAtItsMeasure_data()
{
    addRows(everyWay("marks-pickup.xml") + everyWay("marks-frame.xml"));
}

// A tempo mark starts inside its own measure, the pickup's and measure 1's of tight notes
// among them.
void TstMarkPlaces::tempoAtItsMeasure()
{
    const auto score = builtRow();
    QVERIFY(score);
    const Flow flow = score->page->flow();
    QStringList away;
    int seen = 0;
    for (const Mark &mark : drawnMarks(*score)) {
        if (!mark.text.startsWith(QLatin1String("tempo")) && mark.text != QLatin1String("Andante"))
            continue;
        ++seen;
        const QRectF measure = measureBox(*score, mark.measure);
        const double start = flow.start(mark.box);
        if (start < flow.start(measure) || start >= flow.end(measure))
            away.append(named(mark));
    }
    QVERIFY(seen > 0);
    QVERIFY2(away.isEmpty(), qPrintable(away.join(QStringLiteral("; "))));
}

void TstMarkPlaces::marksApart_data()
{
    addRows(everyWay("marks-two-parts.xml") + everyWay("marks-frame.xml") + everyWay("marks-pickup.xml")
            + everyWay("marks-sizes.xml") + everyWay("marks-stacked-words.xml") + QList<std::tuple<const char *, NotationStyle, bool>> {{"marks-frame.xml", KinkoTrad, false},
                                                                   {"marks-two-parts.xml", KinkoTrad, false}});
}

// No two marks print over each other, no bar line crosses one that its measure could hold, and
// none stands over another part's lyrics.
void TstMarkPlaces::marksApart()
{
    const auto score = builtRow();
    QVERIFY(score);
    const double slack = 0.2 * score->page->pixelPerMillimeter;
    const Flow flow = score->page->flow();
    const QList<Mark> marks = drawnMarks(*score);
    const QList<QRectF> bars = barLines(*score);
    QVERIFY(bars.size() > 8);
    // Every page of these scores holds marks: a check that stops seeing them stops here.
    QVERIFY2(marks.size() >= score->page->nPages, qPrintable(QStringLiteral("%1 marks").arg(marks.size())));
    QStringList faults;
    for (int i = 0; i < marks.size(); ++i) {
        for (int j = i + 1; j < marks.size(); ++j) {
            if (overlapping(marks[i].box, marks[j].box, slack))
                faults.append(named(marks[i]) + QStringLiteral(" over ") + named(marks[j]));
        }
        if (crossedBarLine(flow, bars, marks[i].box))
            faults.append(named(marks[i]) + QStringLiteral(" crossed by a bar line"));
    }
    for (const QGraphicsItem *item : score->scene->items()) {
        if (itemTag(item, KeyItemType).toInt() != ItemLyric || !item->isVisible())
            continue;
        const int part = itemTag(item, KeyPart).toInt();
        for (const Mark &mark : marks) {
            if (mark.part != part && overlapping(mark.box, item->sceneBoundingRect(), slack))
                faults.append(named(mark) + QStringLiteral(" over a lyric of part %1").arg(part));
        }
    }
    faults.removeDuplicates();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TstMarkPlaces::longMarkAcrossBarLineSeen_data()
{
    addRows(everyWay("marks-two-parts.xml"));
}

// Words run on longer than the room between two bar lines, over a bar line: the check of
// marks apart sees the bar line through them, as it sees it through words that would fit.
void TstMarkPlaces::longMarkAcrossBarLineSeen()
{
    const auto score = builtRow();
    QVERIFY(score);
    const Flow flow = score->page->flow();
    const QList<QRectF> bars = barLines(*score);
    QVERIFY(bars.size() > 8);
    MyTextItem *words = nullptr;
    for (QGraphicsItem *item : score->scene->items()) {
        const Direction *direction = itemTag(item, KeyItemType).toInt() == ItemDirection ? score->directionAt(symbolRefOf(item)) : nullptr;
        const Measure *measure = score->measures.value(itemTag(item, KeyMeasure).toInt());
        // Words of a measure with another after it on its line, so that a bar line stands on
        // either side of the one they are set over.
        if (direction && direction->directionType == DirectionWords && dynamic_cast<MyTextItem *>(item) && measure
            && !measure->lineBreak && !measure->pageBreak && measure != score->measuresGen.last())
            words = dynamic_cast<MyTextItem *>(item);
    }
    QVERIFY(words);
    words->text = QString(words->text + QLatin1Char(' ')).repeated(8).trimmed();
    // Its middle onto the middle of the bar line that ends its measure.
    const QRectF measure = measureBox(*score, itemTag(words, KeyMeasure).toInt());
    const auto off = [&](const QRectF &bar) {
        return qAbs(flow.along(bar.center()) - flow.end(measure)) + qAbs(flow.across(bar.center()) - flow.across(measure.center()));
    };
    const QRectF bar = *std::min_element(bars.cbegin(), bars.cend(), [&](const QRectF &a, const QRectF &b) { return off(a) < off(b); });
    words->setPos(words->pos() + bar.center() - words->sceneBoundingRect().center());
    const QRectF box = words->sceneBoundingRect();
    QVERIFY2(flow.along(box.size()) > flow.along(measure.size()), "the words fit their measure");
    QVERIFY(crossedBarLine(flow, bars, box));
}

void TstMarkPlaces::marksInsideTheirLine_data()
{
    addRows(everyWay("marks-sizes.xml") + everyWay("marks-stacked-words.xml") + everyWay("marks-words-run-on.xml")
            + QList<std::tuple<const char *, NotationStyle, bool>> {{"marks-stacked-words.xml", KinkoTrad, true},
                                                                   {"marks-stacked-words.xml", KinkoTrad, false},
                                                                   {"marks-words-run-on.xml", KinkoTrad, true},
                                                                   {"marks-words-run-on.xml", KinkoTrad, false}});
}

namespace {

// A line drawn along time across the whole page area, bounding a line of measures: where it
// stands across, half its pen, and its span along time, in scene units.
struct StageLine
{
    double across;
    double halfPen;
    double start;
    double end;
};

QList<StageLine> stageLines(const Score &score)
{
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    const double areaAlong = flow.along(score.page->pageArea.size()) * k;
    QList<StageLine> found;
    for (const QGraphicsItem *item : score.scene->items()) {
        const auto *line = qgraphicsitem_cast<const QGraphicsLineItem *>(item);
        if (!line || !item->isVisible() || item->zValue() != ZGrid)
            continue;
        const QLineF drawn(item->mapToScene(line->line().p1()), item->mapToScene(line->line().p2()));
        if (qAbs(flow.across(drawn.p1()) - flow.across(drawn.p2())) < 0.01
            && qAbs(flow.along(drawn.p2()) - flow.along(drawn.p1())) > 0.9 * areaAlong)
            found.append({flow.across(drawn.p1()), 0.5 * line->pen().widthF(),
                          std::min(flow.along(drawn.p1()), flow.along(drawn.p2())),
                          std::max(flow.along(drawn.p1()), flow.along(drawn.p2()))});
    }
    return found;
}

} // namespace

// Words set larger than the style's text font, above and below, a stack of a dynamic and large
// words under low notes, a rehearsal mark and a tempo mark, words at a measure's last note
// running on past its bar line on either side of either part: each stands inside the line of
// measures that holds its measure, between the two lines that bound it across, and none
// reaches into the next line or past the last.
void TstMarkPlaces::marksInsideTheirLine()
{
    const auto score = builtRow();
    QVERIFY(score);
    const Flow flow = score->page->flow();
    const QList<StageLine> lines = stageLines(*score);
    QVERIFY(lines.size() >= 4);
    const QList<Mark> marks = drawnMarks(*score);
    QVERIFY(marks.size() >= 10);
    QStringList outside;
    for (const Mark &mark : marks) {
        // The bounding lines of its page nearest the middle of the mark's measure on either side.
        const QPointF middle = measureBox(*score, mark.measure).center();
        double low = -std::numeric_limits<double>::infinity();
        double high = std::numeric_limits<double>::infinity();
        for (const StageLine &line : lines) {
            if (flow.along(middle) < line.start || flow.along(middle) > line.end)
                continue;
            if (line.across <= flow.across(middle))
                low = std::max(low, line.across + line.halfPen);
            else
                high = std::min(high, line.across - line.halfPen);
        }
        const double markLow = std::min(flow.across(mark.box.topLeft()), flow.across(mark.box.bottomRight()));
        const double markHigh = std::max(flow.across(mark.box.topLeft()), flow.across(mark.box.bottomRight()));
        const double past = std::max(low - markLow, markHigh - high);
        if (past > 0.0)
            outside.append(named(mark) + QStringLiteral(" by %1 mm").arg(past / score->page->pixelPerMillimeter, 0, 'f', 2));
    }
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral("; "))));
}

void TstMarkPlaces::longWordsClearOfBarLines_data()
{
    addRows({{"marks-long-words.xml", TozanTrad, true}, {"marks-long-words.xml", TozanTrad, false},
             {"marks-long-words.xml", KinkoTrad, true}, {"marks-long-words.xml", KinkoTrad, false}});
}

// Words longer than the first measure of a traditional line, over its first row, start in
// their measure and no bar line runs through them, while the row's bar lines still run
// through its notes.
void TstMarkPlaces::longWordsClearOfBarLines()
{
    const auto score = builtRow();
    QVERIFY(score);
    const Flow flow = score->page->flow();
    const double air = 0.25 * score->page->pixelPerMillimeter;
    const QList<QRectF> bars = barLines(*score);
    const QMap<int, QRectF> notes = notesByMeasure(*score, 0);
    int words = 0;
    QStringList faults;
    for (const Mark &mark : drawnMarks(*score)) {
        const QRectF measure = measureBox(*score, mark.measure);
        if (mark.part != 0 || flow.along(mark.box.size()) <= flow.along(measure.size()))
            continue;
        ++words;
        if (flow.start(mark.box) < flow.start(measure) || flow.start(mark.box) >= flow.end(measure))
            faults.append(named(mark) + QStringLiteral(" away from its measure"));
        if (barLineThrough(flow, bars, mark.box, air))
            faults.append(named(mark) + QStringLiteral(" crossed by a bar line"));
        // The bar lines of the measure still run through the notes of the row.
        // A lambda may not take structured bindings in C++17, so the notes' span is a pair.
        const auto noteSpan = spanAcross(flow, notes.value(mark.measure));
        const bool through = std::any_of(bars.cbegin(), bars.cend(), [&](const QRectF &bar) {
            const double along = flow.along(bar.center());
            const auto [from, to] = spanAcross(flow, bar);
            return along > flow.start(measure) - air && along < flow.end(measure) + air && from <= noteSpan.first
                && to >= noteSpan.second;
        });
        if (!through)
            faults.append(named(mark) + QStringLiteral(": its measure's bar line leaves the row's notes"));
    }
    QCOMPARE(words, 2);
    faults.removeDuplicates();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TstMarkPlaces::stackedWordsOnTheirSides_data()
{
    const QList<std::tuple<const char *, NotationStyle, bool>> kinko {{"marks-stacked-words.xml", KinkoTrad, true},
                                                                     {"marks-stacked-words.xml", KinkoTrad, false},
                                                                     {"marks-notations.xml", KinkoTrad, true},
                                                                     {"marks-notations.xml", KinkoTrad, false},
                                                                     {"marks-word-at-bar.xml", KinkoTrad, true},
                                                                     {"marks-word-at-bar.xml", KinkoTrad, false}};
    addRows(everyWay("marks-stacked-words.xml") + everyWay("marks-notations.xml") + everyWay("marks-word-at-bar.xml")
            + everyWay("marks-words-of-lines.xml") + kinko);
}

// Words above and below one part's short measures, longer than their measures, two at one rest
// and several after the last note; words above and below notes that carry fermatas and
// articulations on the same side; words below the last eighth note of a measure, a little too
// long for it, in the first part as in the next; words of several lines at a note and after a
// measure's last note, deeper than the room between where they are set and the staff's
// middle: each stands wholly on the side of its notes the file sets it on, stacked past the
// words the measure before runs on with and past the notes' marks, and no bar line runs
// through it.
void TstMarkPlaces::stackedWordsOnTheirSides()
{
    const auto score = builtRow();
    QVERIFY(score);
    const Flow flow = score->page->flow();
    const double k = score->page->pixelPerMillimeter;
    const double air = 0.25 * k;
    const QList<QRectF> bars = barLines(*score);
    QVERIFY(bars.size() >= 5);
    const QList<Mark> marks = drawnMarks(*score);
    QFETCH(QString, file);
    static const QMap<QString, int> counts {
        {QStringLiteral("marks-stacked-words.xml"), 11}, {QStringLiteral("marks-notations.xml"), 7}, {QStringLiteral("marks-word-at-bar.xml"), 9},
        {QStringLiteral("marks-words-of-lines.xml"), 3}};
    QCOMPARE(marks.size(), counts.value(file));
    QStringList faults;
    for (const Mark &mark : marks) {
        const auto [low, high] = spanAcross(flow, mark.box);
        // Towards the first part's edge is towards smaller coordinates where the flow counts up.
        const double centre = score->measures[mark.measure]->staffCenter(0, mark.part) * k;
        const double towardFirst = flow.acrossSign() > 0 ? centre - high : low - centre;
        const double towardLast = flow.acrossSign() > 0 ? low - centre : centre - high;
        if ((mark.side > 0 ? towardFirst : towardLast) <= 0.0)
            faults.append(named(mark) + QStringLiteral(" on the other side of its notes"));
        if (barLineThrough(flow, bars, mark.box, air))
            faults.append(named(mark) + QStringLiteral(" crossed by a bar line"));
    }
    faults.removeDuplicates();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TstMarkPlaces::dynamicsClearOfStyledBarLines_data()
{
    addRows(everyWay("marks-styled-bars.xml")
            + QList<std::tuple<const char *, NotationStyle, bool>> {{"marks-styled-bars.xml", KinkoTrad, true},
                                                                    {"marks-styled-bars.xml", KinkoTrad, false}});
}

// Dynamics at the start and end of measures that repeats and double bar lines open and close
// stand clear of every stroke of those bar lines, the inner thin one as well as the outer.
void TstMarkPlaces::dynamicsClearOfStyledBarLines()
{
    const auto score = builtRow();
    QVERIFY(score);
    const Flow flow = score->page->flow();
    const double air = 0.25 * score->page->pixelPerMillimeter;
    const QList<QRectF> bars = barLines(*score);
    QStringList crossed;
    int marks = 0;
    for (const Mark &mark : drawnMarks(*score)) {
        ++marks;
        if (barLineThrough(flow, bars, mark.box, air))
            crossed.append(named(mark));
    }
    QCOMPARE(marks, 7);
    QVERIFY2(crossed.isEmpty(), qPrintable(QStringLiteral("crossed by a bar line: ") + crossed.join(QStringLiteral("; "))));
}

void TstMarkPlaces::wordsContinuationInItsMeasure_data()
{
    addRows(everyWay("marks-words-continuation.xml")
            + QList<std::tuple<const char *, NotationStyle, bool>> {{"marks-words-continuation.xml", KinkoTrad, true},
                                                                    {"marks-words-continuation.xml", KinkoTrad, false}});
}

// Words followed by a run of dashes far longer than the line, in a measure inside the line and
// in its last one, over a second part whose bar lines run through its texts' band: each stands
// inside its own measure, from its note on, with its words and as much of the run as the
// measure holds, and no bar line crosses it.
void TstMarkPlaces::wordsContinuationInItsMeasure()
{
    const auto score = builtRow();
    QVERIFY(score);
    const Flow flow = score->page->flow();
    const double air = 0.25 * score->page->pixelPerMillimeter;
    const QList<QRectF> bars = barLines(*score);
    QStringList faults;
    int runs = 0;
    for (const Mark &mark : drawnMarks(*score)) {
        const Direction *direction = score->directionAt({ItemDirection, mark.measure, mark.part, 0, -1, 0});
        const auto *text = direction ? dynamic_cast<const MyTextItem *>(direction->item) : nullptr;
        if (mark.part != 1 || !text)
            continue;
        ++runs;
        const QString word = mark.text.section(QLatin1Char(' '), 0, 0);
        const QRectF measure = measureBox(*score, mark.measure);
        if (!text->text.startsWith(word) || text->text.size() <= word.size() + 2)
            faults.append(named(mark) + QStringLiteral(" drawn as '%1'").arg(text->text));
        if (flow.start(mark.box) < flow.start(measure) || flow.end(mark.box) > flow.end(measure))
            faults.append(named(mark) + QStringLiteral(" out of its measure"));
        if (barLineThrough(flow, bars, mark.box, air))
            faults.append(named(mark) + QStringLiteral(" crossed by a bar line"));
    }
    QCOMPARE(runs, 2);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TstMarkPlaces::wordsPastTheirMeasureWhole_data()
{
    const char *file = "marks-words-past-measure.xml";
    addRows(everyWay(file) + QList<std::tuple<const char *, NotationStyle, bool>> {{file, KinkoTrad, true}, {file, KinkoTrad, false}});
}

// Words longer than their measure in a row between two others, at a note and at the measure's
// end, in the middle of a line and at its end, over the row and under its first staff, where no
// place in the measure holds them: they are drawn whole, no bar line runs through them, they
// cover no note or mark, and the bar lines still run through the row's notes.
void TstMarkPlaces::wordsPastTheirMeasureWhole()
{
    const auto score = builtRow();
    QVERIFY(score);
    const Flow flow = score->page->flow();
    const double air = 0.25 * score->page->pixelPerMillimeter;
    const QList<QRectF> bars = barLines(*score);
    const QMap<int, QRectF> notes = notesByMeasure(*score, 1);
    int words = 0;
    QStringList faults;
    for (const Mark &mark : drawnMarks(*score)) {
        const QRectF measure = measureBox(*score, mark.measure);
        if (mark.part != 1 || flow.along(mark.box.size()) <= flow.along(measure.size()))
            continue;
        ++words;
        if (flow.end(mark.box) <= flow.start(measure) || flow.start(mark.box) >= flow.end(measure))
            faults.append(named(mark) + QStringLiteral(" away from its measure"));
        // The closing bar line still runs through the row's notes.
        // A lambda may not take structured bindings in C++17, so the notes' span is a pair.
        const auto noteSpan = spanAcross(flow, notes.value(mark.measure));
        const bool through = std::any_of(bars.cbegin(), bars.cend(), [&](const QRectF &bar) {
            const double along = flow.along(bar.center());
            const auto [from, to] = spanAcross(flow, bar);
            return along > flow.end(measure) - air && along < flow.end(measure) + air
                && std::min(to, noteSpan.second) - std::max(from, noteSpan.first) > air;
        });
        if (!through)
            faults.append(named(mark) + QStringLiteral(": its measure's closing bar line leaves the row's notes"));
    }
    QCOMPARE(words, 4);
    // Each drawn whole, as the file writes it.
    for (const QGraphicsItem *item : score->scene->items()) {
        const auto *text = dynamic_cast<const MyTextItem *>(item);
        if (text && itemTag(item, KeyItemType).toInt() == ItemDirection && text->text != QStringLiteral("Menuetto da Capo al Fine e Coda"))
            faults.append(text->text + QStringLiteral(" drawn cut"));
    }
    const collisions::Faults seen = collisions::findBarLinesThroughMarks(*score) + collisions::findMarksOverMarks(*score)
        + collisions::findMarksOverOwnPart(*score) + collisions::findOverlaps(*score);
    faults += seen;
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(TstMarkPlaces)
#include "tst_markplaces.moc"
