#include "layout/markrules.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/style.h"
#include "model/voice.h"
#include "scene/scene.h"
#include "score.h"
#include "sweepsupport.h"
#include "testsupport.h"

#include <QGraphicsItem>
#include <QTest>

// The line's placement sets every word, dynamic, hairpin, octave line and bracket line a page
// draws, and the scene draws each where it was set: a mark drawn with no place recorded by the
// measure that draws it would stand wherever the scene first put it, on notes or on other marks.
// Marks that a joined multi-measure rest takes in from its later measures are drawn by the
// rest's measure, and placed there too.
class TstDrawnAsPlaced : public QObject
{
    Q_OBJECT

private slots:
    void everyMarkPlaced_data();
    void everyMarkPlaced();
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

QTEST_MAIN(TstDrawnAsPlaced)
#include "tst_drawnasplaced.moc"
