#include "edit/offsetcommands.h"
#include "edit/stepregeneration.h"
#include "edit/stepstack.h"
#include "generate.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/itemtags.h"
#include "scene/scene.h"
#include "score.h"
#include "sweepsupport.h"
#include "testsupport.h"

#include <QGraphicsPathItem>
#include <QTest>

// The scene holds each page's items apart from the other pages', and stacks them as one list of
// the score's items stacks: by their stacking value, then in the order the build added them,
// whatever page they stand on. A page drawn again stands where it stood among them, and its
// items are found where they are drawn.
class TestScenePages : public QObject
{
    Q_OBJECT
private slots:
    void itemsStackByValueAcrossPages_data();
    void itemsStackByValueAcrossPages();
    void pageDrawnAgainStandsInPlace_data();
    void pageDrawnAgainStandsInPlace();

private:
    ScriptedPrompter prompter;
};

namespace {

void addCases()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("staff");
    QTest::newRow("traditional, horizontal") << true << false;
    QTest::newRow("traditional, vertical") << false << false;
    QTest::newRow("staff, horizontal") << true << true;
    QTest::newRow("staff, vertical") << false << true;
}

// A score read from `xml`, in the writing direction and notation of the case, built.
std::unique_ptr<Score> builtScore(const QString &xml, bool horizontal, bool staff)
{
    auto score = std::make_unique<Score>(sweep::version, 0, false);
    score->fileText = xml;
    score->parseScoreXml(false, false);
    if (score->readFailed())
        return nullptr;
    score->page->scoreHorizontalQ = horizontal;
    if (staff) {
        for (Part *part : std::as_const(score->parts))
            part->notationstyle = StaffNotation;
    }
    score->generateScore();
    return score;
}

// Every item of the scene in stacking order, from the bottom: its kind, its tags, where it
// stands and what it covers, its stacking value, whether it is shown and whether it is drawn
// as a part of another item.
QStringList stackingOrder(const Score &score)
{
    QStringList lines;
    for (const QGraphicsItem *item : score.scene->items(Qt::AscendingOrder)) {
        QStringList line {QString::number(item->type())};
        for (int key = KeyItemType; key <= KeyFingering; ++key)
            line << itemTag(item, ItemDataKey(key)).toString();
        const QRectF bounds = item->sceneBoundingRect();
        for (const double value : {item->scenePos().x(), item->scenePos().y(), bounds.x(), bounds.y(),
                                   bounds.width(), bounds.height(), item->zValue()})
            line << QString::number(value, 'f', 3);
        line << QString::number(int(item->isVisible())) << QString::number(int(Scene::parentOf(item) != nullptr));
        lines.append(line.join(QLatin1Char(' ')));
    }
    return lines;
}

// The first drawn dynamic on a page between the first and the last.
SymbolRef dynamicOnMiddlePage(const Score &score)
{
    const int last = int(score.scene->pageStarts.size()) - 1;
    for (int m = 0; m < score.numMeasures; ++m) {
        const int sheet = score.scene->sheetHolding(m);
        for (int p = 0; sheet > 0 && sheet < last && p < score.numParts; ++p) {
            const Voice *voice = score.measures[m]->voice(p, 0);
            for (int k = 0; voice && k < voice->directions.size(); ++k) {
                if (voice->directions[k]->directionType == DirectionDynamics && voice->directions[k]->item)
                    return {ItemDirection, m, p, 0, -1, k};
            }
        }
    }
    return {};
}

// The first item that stands where it is drawn and is not found there by the scene's question
// about the items at that point; null when every one is.
const QGraphicsItem *itemNotFoundWhereDrawn(const Score &score)
{
    for (const QGraphicsItem *item : score.scene->items()) {
        const QRectF bounds = item->sceneBoundingRect();
        if (!item->isVisible() || (bounds.width() <= 0.0 && bounds.height() <= 0.0))
            continue;
        if (!score.scene->items(bounds.center(), Qt::IntersectsItemBoundingRect).contains(item))
            return item;
    }
    return nullptr;
}

} // namespace

void TestScenePages::itemsStackByValueAcrossPages_data()
{
    addCases();
}

// A score of slurs on every note over several pages, the slurs given their stacking value after
// the build added them: from the bottom up, every item that stands by itself stacks at a value
// no lower than the one before it, on whatever page, the credits among them.
void TestScenePages::itemsStackByValueAcrossPages()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, staff);
    const auto score = builtScore(generateMarkedScore(40, false), horizontal, staff);
    QVERIFY(score);
    QVERIFY(score->scene->pageStarts.size() >= 2);
    int slurs = 0;
    double below = -1e9;
    for (const QGraphicsItem *item : score->scene->items(Qt::AscendingOrder)) {
        slurs += qgraphicsitem_cast<const QGraphicsPathItem *>(item) && itemTag(item, KeyItemType).toInt() == ItemNotation;
        if (Scene::parentOf(item))
            continue;
        QVERIFY2(item->zValue() >= below, qPrintable(QStringLiteral("an item of kind %1 and value %2 over one of value %3")
                                                         .arg(item->type())
                                                         .arg(item->zValue())
                                                         .arg(below)));
        below = item->zValue();
    }
    QVERIFY(slurs > 40);
}

void TestScenePages::pageDrawnAgainStandsInPlace_data()
{
    addCases();
}

// A dynamic on a page between the first and the last dragged, then one a crescendo starts at,
// each drag undone: each time the dynamic is drawn again on its page, alone or with the
// hairpin beside it, and the scene's items stack in the order a whole build stacks them, every
// one of them found at the point it is drawn at.
void TestScenePages::pageDrawnAgainStandsInPlace()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, staff);
    const auto score = builtScore(generateHairpinScore(32, 12), horizontal, staff);
    QVERIFY(score);
    QVERIFY(score->scene->pageStarts.size() >= 3);
    const SymbolRef middle = dynamicOnMiddlePage(*score);
    QVERIFY(middle.measure >= 0);
    // The first part's first dynamic, where its crescendo starts.
    const SymbolRef besideHairpin {ItemDirection, 0, 0, 0, -1, 0};
    QCOMPARE(score->directionAt(besideHairpin)->directionType, DirectionDynamics);
    QUndoStack &stack = *score->undoStack;
    for (const SymbolRef &dragged : {middle, besideHairpin}) {
        for (const bool undo : {false, true}) {
            if (undo)
                stack.undo();
            else
                stack.push(new DirectionMove(score.get(), dragged, QPointF(1.5, 2.0)));
            const QString step = undo ? QStringLiteral("undo") : QStringLiteral("drag");
            QVERIFY2(regenerateAfterStep(*score, *stack.command(undo ? stack.index() : stack.index() - 1))
                         == StepRedraw::Symbols,
                     qPrintable(step));
            const QGraphicsItem *lost = itemNotFoundWhereDrawn(*score);
            QVERIFY2(!lost, qPrintable(step + QStringLiteral(": an item of kind %1 is not found where it is drawn")
                                                  .arg(lost ? lost->type() : 0)));
            const QStringList drawnAgain = stackingOrder(*score);
            score->generateScore();
            const QStringList whole = stackingOrder(*score);
            QCOMPARE(drawnAgain.size(), whole.size());
            for (qsizetype i = 0; i < whole.size(); ++i)
                QVERIFY2(drawnAgain[i] == whole[i], qPrintable(QStringLiteral("%1: at %2 '%3', a whole build '%4'")
                                                                    .arg(step)
                                                                    .arg(i)
                                                                    .arg(drawnAgain[i], whole[i])));
        }
    }
}

QTEST_MAIN(TestScenePages)
#include "tst_scenepages.moc"
