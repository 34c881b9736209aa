// The beam lines of one voice slot: where each form lies across the time axis, in both writing
// directions, on the line items it adds to the scene.

#include "beams.h"
#include "modelbuilder.h"

#include <QGraphicsLineItem>
#include <QPen>
#include <QTest>

namespace {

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

} // namespace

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
    // A stop keeps its start: a second stop draws from it again.
    beams.beamBegin(1, 10.0);
    beams.beamStop(1, 20.0, false);
    beams.beamStop(1, 30.0, false);
    QCOMPARE(score->scene->items().size(), 2);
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

QTEST_MAIN(TstBeams)
#include "tst_beams.moc"
