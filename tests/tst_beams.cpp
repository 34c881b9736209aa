// The beam lines of one voice slot: where each form lies across the time axis, in both writing
// directions, on the line items it adds to the scene.

#include "collisions.h"
#include "layout/layouter.h"
#include "model/style.h"
#include "modelbuilder.h"
#include "scene/beams.h"
#include "scene/glyphitem.h"
#include "scene/itemtags.h"
#include "testsupport.h"

#include <QGraphicsLineItem>
#include <QGraphicsPolygonItem>
#include <QPen>
#include <QTest>

namespace {

// Reads fixture `file` into `score`, every part in `style`, in the writing direction, and builds
// it; whether the build succeeded.
bool buildFixture(Score &score, const QString &file, NotationStyle style, bool horizontal)
{
    score.fileText = readTextFile(testDataPath(file));
    score.parseScoreXml(false, false);
    for (Part *part : std::as_const(score.parts))
        part->notationstyle = style;
    score.page->scoreHorizontalQ = horizontal;
    return score.generateScore();
}

// The across positions (mm) of the scene's lines, sorted, for lines along time only.
QList<double> acrossOfLines(const Score &score)
{
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    QList<double> result;
    for (QGraphicsItem *item : score.scene->items()) {
        const auto *line = qgraphicsitem_cast<QGraphicsLineItem *>(item);
        if (line && qAbs(flow.across(line->line().p1()) - flow.across(line->line().p2())) < 1e-9)
            result.append(flow.across(line->line().p1()) / k);
    }
    std::sort(result.begin(), result.end());
    return result;
}

// Every segment of the scene in millimetres, as (along, across) start and end points, sorted.
QList<QLineF> segments(const Score &score)
{
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    QList<QLineF> result;
    for (QGraphicsItem *item : score.scene->items()) {
        if (const auto *line = qgraphicsitem_cast<QGraphicsLineItem *>(item)) {
            const QPointF p1 = line->line().p1() / k;
            const QPointF p2 = line->line().p2() / k;
            result.append(QLineF(flow.along(p1), flow.across(p1), flow.along(p2), flow.across(p2)));
        }
    }
    std::sort(result.begin(), result.end(), [](const QLineF &a, const QLineF &b) {
        return std::make_tuple(a.y1(), a.x1(), a.y2(), a.x2()) < std::make_tuple(b.y1(), b.x1(), b.y2(), b.x2());
    });
    return result;
}

bool sameLines(const QList<QLineF> &a, const QList<QLineF> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        const QLineF &x = a[i];
        const QLineF &y = b[i];
        if (qAbs(x.x1() - y.x1()) > 1e-9 || qAbs(x.y1() - y.y1()) > 1e-9 || qAbs(x.x2() - y.x2()) > 1e-9
            || qAbs(x.y2() - y.y2()) > 1e-9)
            return false;
    }
    return true;
}

QString describe(const QList<QLineF> &list)
{
    QStringList text;
    for (const QLineF &l : list)
        text << QStringLiteral("(%1, %2)–(%3, %4)").arg(l.x1()).arg(l.y1()).arg(l.x2()).arg(l.y2());
    return text.join(QStringLiteral("; "));
}

// A voice's beams on a part of note-font size 5, levels 1 mm apart (0.2 × 5 × 1.0), level 0 at 30.
std::unique_ptr<Score> beamScore(bool horizontal, Beams **beams)
{
    auto score = newScore(horizontal);
    Part *part = addPart(score.get());
    part->noteFontSize = 5.0;
    *beams = part->beams[0];
    (*beams)->setScoreDirection(horizontal);
    (*beams)->setInterval(1.0, 0);
    (*beams)->setLineWidth(1.5, 0);
    (*beams)->setLocation(30.0);
    return score;
}

} // namespace

Q_DECLARE_METATYPE(QList<QLineF>)

class TstBeams : public QObject
{
    Q_OBJECT

private slots:
    void kinkoBundle_data();
    void kinkoBundle();
    void stopWithoutBegin_data();
    void stopWithoutBegin();
    void levelsAndPen_data();
    void levelsAndPen();
    void levelBeams_data();
    void levelBeams();
    void graceSlash_data();
    void graceSlash();
    void tozanForms_data();
    void tozanForms();
    void kinkoOverBarline_data();
    void kinkoOverBarline();
    void kinkoLinesBesideKana_data();
    void kinkoLinesBesideKana();
    void levelsFromNoteValues_data();
    void levelsFromNoteValues();
    void kinkoLinesInTheirRow_data();
    void kinkoLinesInTheirRow();
    void tozanGroupPastItsChords_data();
    void tozanGroupPastItsChords();
    void linesPastEveryNote_data();
    void linesPastEveryNote();
};

void TstBeams::kinkoBundle_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QList<double>>("offsets");
    for (const bool horizontal : {true, false}) {
        const char *direction = horizontal ? "horizontal" : "vertical";
        QTest::addRow("one %s", direction) << horizontal << 1 << QList<double> {-0.25};
        QTest::addRow("two %s", direction) << horizontal << 2 << QList<double> {-0.25, 0.75};
        QTest::addRow("three %s", direction) << horizontal << 3 << QList<double> {-1.25, -0.25, 0.75};
        QTest::addRow("four %s", direction) << horizontal << 4
                                           << QList<double> {-1.25, -0.25, 0.75, 1.75};
    }
}

void TstBeams::kinkoBundle()
{
    QFETCH(bool, horizontal);
    QFETCH(int, lines);
    QFETCH(QList<double>, offsets);
    auto score = newScore(horizontal);
    addPart(score.get());
    Beams beams(score.get());
    beams.setScoreDirection(horizontal);
    beams.setInterval(1.0, 0);
    beams.setReverseDirection(true);
    beams.setLocation(30.0);
    beams.beamBeginKinkoTrad(lines, 10.0);
    beams.beamStopKinkoTrad(false, 20.0);
    QCOMPARE(beams.GetNumLines(), lines);
    // Centred on the location one interval (1 mm) apart, whatever the reverse flag says.
    const QList<double> across = acrossOfLines(*score);
    QCOMPARE(across.size(), lines);
    for (int i = 0; i < lines; ++i)
        QVERIFY(qAbs(across[i] - (30.0 + offsets[i])) < 1e-9);
    beams.beamStopKinkoTrad(true, 25.0);
    QCOMPARE(beams.GetNumLines(), 0);
}

void TstBeams::stopWithoutBegin_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

void TstBeams::stopWithoutBegin()
{
    QFETCH(bool, horizontal);
    auto score = newScore(horizontal);
    addPart(score.get());
    Beams beams(score.get());
    beams.setScoreDirection(horizontal);
    // A level never begun has no start: its stop draws nothing, nor does a Tozan grace stop.
    beams.beamStop(1, 20.0, true);
    beams.beamStopTozanGrace(20.0);
    QVERIFY(score->scene->items().isEmpty());
    // A stop closes its level: a second stop has no start to draw from.
    beams.beamBegin(1, 10.0);
    beams.beamStop(1, 20.0, false);
    beams.beamStop(1, 30.0, false);
    QCOMPARE(score->scene->items().size(), 1);
    QVERIFY(!beams.isOpen(1));
    // A start of an earlier build is gone after the reset every build begins with.
    beams.beamBegin(0, 10.0);
    beams.beamBeginTozanGrace(10.0);
    beams.reset();
    beams.beamStop(0, 20.0, true);
    beams.beamStopTozanGrace(20.0);
    QCOMPARE(score->scene->items().size(), 1);
}

void TstBeams::levelsAndPen_data()
{
    stopWithoutBegin_data();
}

void TstBeams::levelsAndPen()
{
    QFETCH(bool, horizontal);
    auto score = newScore(horizontal);
    Part *part = addPart(score.get());
    part->noteFontSize = 4.0;
    Beams beams(score.get());
    beams.setScoreDirection(horizontal);
    beams.setInterval(0.5, 0);
    beams.setLineWidth(2.0, 0);
    beams.setLocation(50.0);
    beams.draw(0, 10.0, 20.0);
    beams.draw(2, 10.0, 20.0);
    beams.setReverseDirection(true);
    beams.draw(2, 10.0, 20.0);
    // Levels step by value × size × 0.2, up or down by the reverse flag.
    QCOMPARE(acrossOfLines(*score), (QList<double> {49.2, 50.0, 50.8}));
    const auto *line = qgraphicsitem_cast<QGraphicsLineItem *>(score->scene->items().first());
    QCOMPARE(line->pen().widthF(), 2.0 * 4.0 * 0.2);
    QCOMPARE(line->pen().capStyle(), Qt::FlatCap);
}

void TstBeams::levelBeams_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QList<QLineF>>("expected");
    for (const bool h : {true, false}) {
        const char *d = h ? "horizontal" : "vertical";
        // Two beamed eighths: one line from the first glyph's start to the second's end.
        QTest::addRow("%s: eighth pair", d) << h << false << "eighths" << QList<QLineF> {{10, 30, 24, 30}};
        // Sixteenths: a second level one interval further, or nearer in KotoSeiha.
        QTest::addRow("%s: sixteenths", d) << h << false << "sixteenths"
                                          << QList<QLineF> {{10, 30, 24, 30}, {10, 31, 24, 31}};
        QTest::addRow("%s: sixteenths reversed", d) << h << true << "sixteenths"
                                                   << QList<QLineF> {{10, 29, 24, 29}, {10, 30, 24, 30}};
        // A hook is begun and stopped on its own note: a line over that note's glyph.
        QTest::addRow("%s: hook", d) << h << false << "hook" << QList<QLineF> {{10, 30, 24, 30}, {20, 31, 24, 31}};
    }
}

void TstBeams::levelBeams()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, reverse);
    QFETCH(QString, form);
    QFETCH(QList<QLineF>, expected);
    Beams *beams = nullptr;
    auto score = beamScore(horizontal, &beams);
    beams->setReverseDirection(reverse);
    const int levels = form == QLatin1String("eighths") ? 1 : 2;
    for (int level = 0; level < levels; ++level) {
        if (form == QLatin1String("hook") && level == 1) {
            beams->beamBegin(1, 20.0);
            beams->beamStop(1, 24.0, false);
            continue;
        }
        beams->beamBegin(level, 10.0);
    }
    for (int level = 0; level < levels; ++level) {
        if (form != QLatin1String("hook") || level == 0)
            beams->beamStop(level, 24.0, false);
    }
    const QList<QLineF> found = segments(*score);
    QVERIFY2(sameLines(found, expected), qPrintable(describe(found)));
}

void TstBeams::graceSlash_data()
{
    stopWithoutBegin_data();
}

void TstBeams::graceSlash()
{
    QFETCH(bool, horizontal);
    Beams *beams = nullptr;
    auto score = beamScore(horizontal, &beams);
    // KotoSeiha grace notes: the level-0 beam carries a slash at its middle, half an interval
    // toward the smaller coordinates, 1.5 intervals each way.
    beams->setReverseDirection(true);
    beams->beamBegin(0, 10.0);
    beams->beamStop(0, 20.0, true);
    const QList<QLineF> found = segments(*score);
    const QList<QLineF> expected = {{13.5, 28.0, 16.5, 31.0}, {10, 30, 20, 30}};
    QVERIFY2(sameLines(found, expected), qPrintable(describe(found)));
}

void TstBeams::tozanForms_data()
{
    stopWithoutBegin_data();
}

void TstBeams::tozanForms()
{
    QFETCH(bool, horizontal);
    Beams *beams = nullptr;
    auto score = beamScore(horizontal, &beams);
    // A grace run: two lines at the location and one interval further, with a slash across
    // their middle; the reverse flag plays no part.
    beams->setReverseDirection(true);
    beams->beamBeginTozanGrace(10.0);
    beams->beamStopTozanGrace(20.0);
    QVERIFY2(sameLines(segments(*score), (QList<QLineF> {{13.5, 29.0, 16.5, 32.0}, {10, 30, 20, 30}, {10, 31, 20, 31}})),
             qPrintable(describe(segments(*score))));
    // A second grace stop without a new run draws nothing.
    beams->beamStopTozanGrace(25.0);
    QCOMPARE(segments(*score).size(), 3);
    // An unbeamed eighth: a stroke from 40 % of its glyph, 1.5 intervals toward larger
    // coordinates on both axes.
    score->scene->clear();
    beams->drawTozan8thMark(10.0 + 0.4 * 5.0, 1.0);
    QVERIFY2(sameLines(segments(*score), (QList<QLineF> {{12, 30, 13.5, 31.5}})), qPrintable(describe(segments(*score))));
}

void TstBeams::kinkoOverBarline_data()
{
    stopWithoutBegin_data();
}

void TstBeams::kinkoOverBarline()
{
    QFETCH(bool, horizontal);
    Beams *beams = nullptr;
    auto score = beamScore(horizontal, &beams);
    // Eighths from 10, sixteenths from 16; the bundle runs to the barline at 40 and on from the
    // next measure's start at 50 with the same count.
    beams->beamBeginKinkoTrad(1, 10.0);
    beams->beamStopKinkoTrad(true, 16.0);
    beams->beamBeginKinkoTrad(2, 16.0);
    beams->beamStopKinkoTrad(false, 40.0);
    QCOMPARE(beams->GetNumLines(), 2);
    beams->beamBeginKinkoTrad(beams->GetNumLines(), 50.0);
    beams->beamStopKinkoTrad(true, 56.0);
    QCOMPARE(beams->GetNumLines(), 0);
    const QList<QLineF> expected = {{10, 29.75, 16, 29.75}, {16, 29.75, 40, 29.75}, {50, 29.75, 56, 29.75},
                                    {16, 30.75, 40, 30.75}, {50, 30.75, 56, 30.75}};
    QVERIFY2(sameLines(segments(*score), expected), qPrintable(describe(segments(*score))));
}

void TstBeams::kinkoLinesBesideKana_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<bool>("horizontal");
    for (const QString &font : Part::noteFontNames(Part::noteFontFolder(KinkoTrad))) {
        QTest::newRow(qPrintable(font + QStringLiteral(", horizontal"))) << font << true;
        QTest::newRow(qPrintable(font + QStringLiteral(", vertical"))) << font << false;
    }
}

// The Kinko lines of eighths to 128ths, grace notes and bundles carried over a barline run
// beside the kana on the far side of the voice's block: clear of every note glyph, their
// first line within half a font size of the block, and inside the measure frame.
void TstBeams::kinkoLinesBesideKana()
{
    QFETCH(QString, font);
    QFETCH(bool, horizontal);
    Score score(QString(), 0, false);
    score.fileText = readTextFile(testDataPath(QStringLiteral("kinko-lines.musicxml")));
    score.parseScoreXml(false, false);
    Part *part = score.parts.value(0);
    QVERIFY(part);
    part->notationstyle = KinkoTrad;
    part->noteFontName = font;
    score.page->scoreHorizontalQ = horizontal;
    // Rows narrower than the bundles of short notes: the part's row has to grow to hold them.
    score.page->lineWidthScale = 1.5;
    QVERIFY(score.generateScore());
    const Flow flow(horizontal);
    const double k = score.page->pixelPerMillimeter;
    const double fs = part->noteFontSize;
    const double pen = score.style->beamLineWidth * fs * 0.2;

    // The kana, their time dots and octave marks, which the style sets on the far side, where
    // a bundle that starts at their note runs.
    QList<QRectF> kana;
    int octaveMarks = 0;
    for (const QGraphicsItem *item : score.scene->items()) {
        if (qgraphicsitem_cast<const FontGlyphItem *>(item) && item->isVisible()) {
            kana.append(item->sceneBoundingRect());
            octaveMarks += itemTag(item, KeyItemType).toInt() == ItemOctaveInstruction;
        }
    }
    QVERIFY(octaveMarks >= 2);
    // Each bundle by its stretch in time: the across places of its lines.
    QMap<QPair<double, double>, QList<double>> bundles;
    for (const QGraphicsItem *item : score.scene->items()) {
        const auto *line = qgraphicsitem_cast<const QGraphicsLineItem *>(item);
        if (!line || line->pen().widthF() != pen || flow.across(line->line().p1()) != flow.across(line->line().p2()))
            continue;
        const QRectF ink = line->sceneBoundingRect();
        const QString where = QStringLiteral("line at %1, %2 mm").arg(ink.center().x() / k).arg(ink.center().y() / k);
        for (const QRectF &glyph : std::as_const(kana))
            QVERIFY2(!ink.intersects(glyph), qPrintable(where));
        bundles[{flow.along(line->line().p1()) / k, flow.along(line->line().p2()) / k}].append(flow.across(ink.center()) / k);
    }
    QVERIFY(bundles.size() > 5);
    for (auto bundle = bundles.cbegin(); bundle != bundles.cend(); ++bundle) {
        const double along = 0.5 * (bundle.key().first + bundle.key().second);
        const double first = *std::min_element(bundle.value().cbegin(), bundle.value().cend());
        const double last = *std::max_element(bundle.value().cbegin(), bundle.value().cend());
        const auto holds = [&](const Measure *m) {
            const QRectF &r = m->measureRect;
            return along >= flow.start(r) && along <= flow.end(r)
                && first >= std::min(flow.firstPartEdge(r), flow.lastPartEdge(r))
                && first <= std::max(flow.firstPartEdge(r), flow.lastPartEdge(r));
        };
        const auto found = std::find_if(score.measures.cbegin(), score.measures.cend(), holds);
        QVERIFY(found != score.measures.cend());
        const Measure *measure = *found;
        const QRectF &frame = measure->measureRect;
        const double edge = measure->partCenter(0) + measure->layouter->voiceBeamLocation(0, 0, true);
        const QString where = QStringLiteral("bundle at %1 mm along, %2 mm across").arg(along).arg(first);
        QVERIFY2(first > edge && first <= edge + 0.5 * fs, qPrintable(where));
        QVERIFY2(last + 0.5 * pen / k < std::max(flow.firstPartEdge(frame), flow.lastPartEdge(frame)), qPrintable(where));
    }
}

void TstBeams::levelsFromNoteValues_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    for (const NotationStyle style : {StaffNotation, TozanTrad, KotoSeiha}) {
        for (const bool horizontal : {true, false})
            QTest::addRow("%d %s", int(style), horizontal ? "horizontal" : "vertical") << int(style) << horizontal;
    }
}

// A melody whose beams state their first level alone: its sixteenths and thirty-seconds get the
// levels of their values, shared with the neighbours that reach them, hooks where none does, and
// a second level that the file breaks stays broken. Staff notation draws each level's piece as a
// polygon; the traditional styles draw lines, a level on a line across of its own.
void TstBeams::levelsFromNoteValues()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    Score score(QString(), 0, false);
    score.fileText = readTextFile(testDataPath(QStringLiteral("beams-level-one.xml")));
    score.parseScoreXml(false, false);
    QVERIFY(score.parts.size() == 1);
    score.parts[0]->notationstyle = NotationStyle(style);
    score.page->scoreHorizontalQ = horizontal;
    QVERIFY(score.generateScore());
    const Flow flow(horizontal);
    const double k = score.page->pixelPerMillimeter;
    const auto measureOf = [&](const QRectF &box) {
        for (int m = 0; m < score.measures.size(); ++m) {
            const QRectF &frame = score.measures[m]->measureRect;
            if (QRectF(frame.topLeft() * k, frame.size() * k).contains(box.center()))
                return m;
        }
        return -1;
    };
    // Per measure: the beam pieces, and the levels (staff notation: the most pieces over one
    // place along time; the traditional styles: the lines' places across).
    QMap<int, QList<QPair<double, double>>> pieces;
    QMap<int, QSet<qint64>> across;
    for (const QGraphicsItem *item : score.scene->items()) {
        const QRectF box = item->sceneBoundingRect();
        if (style == StaffNotation && qgraphicsitem_cast<const QGraphicsPolygonItem *>(item)) {
            pieces[measureOf(box)].append({flow.start(box), flow.end(box)});
        } else if (style != StaffNotation && qgraphicsitem_cast<const QGraphicsLineItem *>(item)
                   && itemTag(item, KeyPart).isValid() && !itemTag(item, KeyItemType).isValid()) {
            const auto *line = static_cast<const QGraphicsLineItem *>(item);
            if (qAbs(flow.across(line->line().p1()) - flow.across(line->line().p2())) < 1e-6)
                across[itemTag(item, KeyMeasure).toInt()].insert(qRound64(flow.across(box.center()) * 10));
        }
    }
    // 16 16 8 | 16 8 16; 8. 16 | four 16ths; 16 8. | 8 16 16; eight 32nds | a quarter; four
    // 16ths whose second level breaks in the middle | a quarter.
    const QList<int> levels {2, 2, 2, 3, 2};
    const QList<int> staffPieces {5, 4, 4, 3, 3};
    for (int m = 0; m < levels.size(); ++m) {
        if (style != StaffNotation) {
            QCOMPARE(across.value(m).size(), levels[m]);
            continue;
        }
        const QList<QPair<double, double>> &drawn = pieces[m];
        int deepest = 0;
        for (const auto &piece : drawn) {
            const double at = 0.5 * (piece.first + piece.second);
            deepest = std::max<int>(deepest, std::count_if(drawn.begin(), drawn.end(), [at](const auto &p) {
                                        return p.first <= at && at <= p.second;
                                    }));
        }
        QVERIFY2(drawn.size() == staffPieces[m] && deepest == levels[m],
                 qPrintable(QStringLiteral("measure %1: %2 pieces, %3 levels").arg(m + 1).arg(drawn.size()).arg(deepest)));
    }
}

void TstBeams::kinkoLinesInTheirRow_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("horizontal");
    for (const char *fixture : {"kinko-voice-returns.xml", "kinko-lines.musicxml"}) {
        for (const bool horizontal : {true, false})
            QTest::addRow("%s %s", fixture, horizontal ? "horizontal" : "vertical") << QString::fromLatin1(fixture) << horizontal;
    }
}

// Every Kinko line drawn for a note lies within the row of its part in its own measure, also where
// a voice comes back after measures without it: the bundle it left open measures before ended
// there and runs neither over the measures between nor over other parts or pages.
void TstBeams::kinkoLinesInTheirRow()
{
    QFETCH(QString, fixture);
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    Score score(QString(), 0, false);
    QVERIFY(buildFixture(score, fixture, KinkoTrad, horizontal));
    const double k = score.page->pixelPerMillimeter;
    int lines = 0;
    for (const QGraphicsItem *item : score.scene->items()) {
        const auto *line = qgraphicsitem_cast<const QGraphicsLineItem *>(item);
        if (!line || !itemTag(item, KeyPart).isValid() || itemTag(item, KeyItemType).isValid())
            continue;
        const int m = itemTag(item, KeyMeasure).toInt();
        const int p = itemTag(item, KeyPart).toInt();
        const Measure *measure = score.measures.value(m);
        QVERIFY(measure);
        const QRectF row = collisions::partRow(score, *measure, p).adjusted(-0.01 * k, -0.01 * k, 0.01 * k, 0.01 * k);
        const QPointF from = line->mapToScene(line->line().p1());
        const QPointF to = line->mapToScene(line->line().p2());
        QVERIFY2(row.contains(from) && row.contains(to),
                 qPrintable(QStringLiteral("line of part %1 in measure %2 from (%3, %4) to (%5, %6) mm")
                                .arg(p + 1).arg(m + 1).arg(from.x() / k).arg(from.y() / k).arg(to.x() / k).arg(to.y() / k)));
        ++lines;
    }
    QVERIFY(lines >= 6);
}

void TstBeams::tozanGroupPastItsChords_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

// A beamed group of sixteenths led by a chord whose second note stands past the others, and one
// ending on it: each group's two lines run straight along it past the chord, through none of
// its notes, and the layout keeps the row as deep as that.
void TstBeams::tozanGroupPastItsChords()
{
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    Score score(QString(), 0, false);
    QVERIFY(buildFixture(score, QStringLiteral("tozan-group-chord.xml"), TozanTrad, horizontal));
    const collisions::Faults through = collisions::findRhythmLinesThroughNotes(score);
    QVERIFY2(through.examined >= 4, qPrintable(QStringLiteral("%1 lines").arg(through.examined)));
    QVERIFY2(through.isEmpty(), qPrintable(through.join(QLatin1String("; "))));
    const collisions::Faults room = collisions::runChecks(score, {collisions::roomCheck()}) + collisions::findOverlaps(score);
    QVERIFY2(room.isEmpty(), qPrintable(room.join(QLatin1String("; "))));
}

// A Koto part's unbeamed notes from a half down to a 128th, which draws five levels: all of one
// name, whose small mark hangs towards the lines.
const char *const shortValues = R"(<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.1">
  <part-list><score-part id="P1"><part-name>Koto</part-name></score-part></part-list>
  <part id="P1">
    <measure number="1">
      <attributes><divisions>32</divisions><time><beats>4</beats><beat-type>4</beat-type></time></attributes>
      <note><pitch><step>C</step><octave>5</octave></pitch><duration>64</duration><type>half</type></note>
      <note><pitch><step>C</step><octave>5</octave></pitch><duration>32</duration><type>quarter</type></note>
      <note><pitch><step>C</step><octave>5</octave></pitch><duration>16</duration><type>eighth</type></note>
      <note><pitch><step>C</step><octave>5</octave></pitch><duration>8</duration><type>16th</type></note>
      <note><pitch><step>C</step><octave>5</octave></pitch><duration>4</duration><type>32nd</type></note>
      <note><pitch><step>C</step><octave>5</octave></pitch><duration>2</duration><type>64th</type></note>
      <note><pitch><step>C</step><octave>5</octave></pitch><duration>1</duration><type>128th</type></note>
      <note><pitch><step>C</step><octave>5</octave></pitch><duration>1</duration><type>128th</type></note>
    </measure>
  </part>
</score-partwise>)";

void TstBeams::linesPastEveryNote_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    const QString chords = readTextFile(testDataPath(QStringLiteral("beams-voices-chords.xml")));
    for (const bool horizontal : {true, false}) {
        const char *direction = horizontal ? "horizontal" : "vertical";
        // Chords of five shrunk to their voice's width beside a half note set at full size.
        QTest::addRow("Kinko, shrunk chords and a note, %s", direction) << chords << int(KinkoTrad) << horizontal;
        // A 128th's five levels stepped back towards the notes.
        QTest::addRow("Koto Seiha, a 128th, %s", direction) << QString::fromUtf8(shortValues) << int(KotoSeiha) << horizontal;
    }
}

// The rhythm lines of a voice stand past all of its notes as they are drawn: past a note that
// keeps its full size beside chords shrunk to the voice's width, and, in a style that steps its
// levels back towards the notes, with its deepest level still short of them.
void TstBeams::linesPastEveryNote()
{
    QFETCH(QString, text);
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    Score score(QString(), 0, false);
    score.fileText = text;
    score.parseScoreXml(false, false);
    for (Part *part : std::as_const(score.parts))
        part->notationstyle = NotationStyle(style);
    score.page->scoreHorizontalQ = horizontal;
    QVERIFY(score.generateScore());
    const collisions::Faults through = collisions::findRhythmLinesThroughNotes(score);
    QVERIFY2(through.examined >= 3, qPrintable(QStringLiteral("%1 lines").arg(through.examined)));
    QVERIFY2(through.isEmpty(), qPrintable(through.join(QLatin1String("; "))));
}

QTEST_MAIN(TstBeams)
#include "tst_beams.moc"
