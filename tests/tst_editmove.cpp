// Moving symbols in the shown score view: dragging with the mouse, the arrow keys and the
// align commands. Each records the new places as one undo step; built again, a moved symbol
// stands where the user put it.

#include "edit/offsetcommands.h"
#include "edit/stepregeneration.h"
#include "editsteps.h"
#include "model/direction.h"
#include "model/part.h"
#include "scene/wedge.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace edit;

namespace {

const double ppm = 4.72381;
// A hundredth of a millimetre, in scene units.
const double tolerance = 0.01 * ppm;

// The item of a fresh scene that shows the same symbol, or null.
QGraphicsItem *itemShowing(const View &view, const SymbolRef &ref)
{
    for (QGraphicsItem *item : selectableItems(*view, ref.type)) {
        if (symbolRefOf(item) == ref)
            return item;
    }
    return nullptr;
}

// Runs what the view queued: a regeneration after a spanning symbol moved waits for a
// handle's own.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

bool near(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y()) < tolerance;
}

void sendMouse(const View &view, QEvent::Type type, const QPoint &at, Qt::MouseButton button,
               Qt::MouseButtons held)
{
    QWidget *viewport = view->viewport();
    QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// A viewport point where the item is the top selectable item; none when it is hidden.
std::optional<QPoint> grabPoint(const View &view, QGraphicsItem *item)
{
    view->ensureVisible(item, 10, 10);
    settle();
    const QRectF bounds = item->sceneBoundingRect();
    for (double f : {0.5, 0.25, 0.75, 0.1, 0.9}) {
        for (double g : {0.5, 0.25, 0.75}) {
            const QPoint at = view->mapFromScene(bounds.left() + f * bounds.width(), bounds.top() + g * bounds.height());
            const QList<QGraphicsItem *> under = view->items(at);
            const auto top = std::find_if(under.begin(), under.end(), [](const QGraphicsItem *candidate) {
                return candidate->flags() & QGraphicsItem::ItemIsSelectable;
            });
            if (top != under.end() && *top == item)
                return at;
        }
    }
    return {};
}

// Presses the left button on the item, moves the mouse by `by` pixels (scene units, the
// view being unscaled) and releases it there.
bool dragBy(const View &view, QGraphicsItem *item, const QPoint &by)
{
    const std::optional<QPoint> from = grabPoint(view, item);
    if (!from)
        return false;
    sendMouse(view, QEvent::MouseButtonPress, *from, Qt::LeftButton, Qt::LeftButton);
    sendMouse(view, QEvent::MouseMove, *from + by / 2, Qt::NoButton, Qt::LeftButton);
    sendMouse(view, QEvent::MouseMove, *from + by, Qt::NoButton, Qt::LeftButton);
    sendMouse(view, QEvent::MouseButtonRelease, *from + by, Qt::LeftButton, Qt::NoButton);
    return true;
}

// The texts of the commands inside the last step.
QStringList stepTexts(const Score &score)
{
    QStringList texts;
    const QUndoCommand *step = score.undoStack->command(score.undoStack->index() - 1);
    for (int i = 0; step && i < step->childCount(); ++i)
        texts.append(step->child(i)->text());
    return texts;
}

// Checks the last step, "move selected items": undone it gives back `before`, redone the
// state it left.
void checkUndoRedo(View &view, const Snapshot &before)
{
    const QStringList model = modelLines(*view);
    const QStringList scene = sceneLines(*view);
    QCOMPARE(view->undoStack->undoText(), QStringLiteral("move selected items"));
    view->undo();
    QCOMPARE(modelLines(*view), before.model);
    QCOMPARE(sceneLines(*view), before.scene);
    view->redo();
    QCOMPARE(modelLines(*view), model);
    QCOMPARE(sceneLines(*view), scene);
}

QPointF directionRatio(const Score &score, const SymbolRef &ref)
{
    const Direction *direction = score.directionAt(ref);
    return {direction->offsetFontRatioX, direction->offsetFontRatioY};
}

// Every item of the scene, tagged or not (a hairpin's lines are not): its kind, where it
// stands and what it covers, and whether it shows, in a fixed order.
QStringList everyItem(const Score &score)
{
    QStringList lines;
    const QList<QGraphicsItem *> items = score.scene->items();
    for (const QGraphicsItem *item : items) {
        const QRectF r = item->sceneBoundingRect();
        lines.append(QStringLiteral("%1 %2 %3 %4 %5 %6")
                         .arg(item->type())
                         .arg(r.x(), 0, 'f', 2)
                         .arg(r.y(), 0, 'f', 2)
                         .arg(r.width(), 0, 'f', 2)
                         .arg(r.height(), 0, 'f', 2)
                         .arg(int(item->isVisible())));
    }
    lines.sort();
    return lines;
}

// The shown dynamic of measure `index`; null where none is.
QGraphicsItem *dynamicIn(const View &view, int index)
{
    for (QGraphicsItem *item : view.itemsOfKind(ItemDirection)) {
        const SymbolRef ref = symbolRefOf(item);
        if (ref.measure == index && view->directionAt(ref)->directionType == DirectionDynamics)
            return item;
    }
    return nullptr;
}

const Pick dolce {ItemDirection, 0};
// The words under no hairpin, which a step places again alone: a hairpin keeps clear of the
// words drawn before it, so words it runs over move with a whole build.
const Pick ritardando {ItemDirection, 2};

// The nth shown item of the pick's kind that the user can drag (directive glyphs among a
// note's own glyphs can be selected only).
QGraphicsItem *movable(const View &view, const Pick &pick)
{
    QList<QGraphicsItem *> items = view.itemsOfKind(pick.kind);
    items.erase(std::remove_if(items.begin(), items.end(),
                               [](const QGraphicsItem *item) { return !(item->flags() & QGraphicsItem::ItemIsMovable); }),
                items.end());
    return items.value(pick.nth);
}

// Every kind that a drag or a key records, with its command's text.
void kindRows()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<Pick>("pick");
    QTest::addColumn<QString>("text");
    const struct
    {
        const char *text;
        Pick pick;
    } kinds[] = {
        {"CreditMove", {ItemCredit, 0}},
        {"NotationMove", {ItemNotation, 0}},
        {"DirectionMove", dolce},
        {"DirectiveMove", {ItemDirective, 0}},
        {"OctaveInstMove", {ItemOctaveInstruction, 0}},
        {"LyricMove", {ItemLyric, 0}},
        {"FingeringMove", {ItemFingering, 0}},
        {"EndingMove", {ItemEnding, 0}},
        {"HarmonicMove", {ItemHarmonic, 0}},
        {"StoppedMove", {ItemStopped, 0}},
        {"UpBowMove", {ItemUpBow, 0}},
    };
    for (const bool horizontal : {true, false}) {
        for (const auto &kind : kinds)
            QTest::addRow("%s, %s", kind.text, horizontal ? "horizontal" : "vertical")
                << horizontal << kind.pick << QString::fromLatin1(kind.text);
    }
}

} // namespace

class TestEditMove : public QObject
{
    Q_OBJECT

private slots:
    void drag_data();
    void drag();
    void dragDirectionRatio_data();
    void dragDirectionRatio();
    void dragClearedDirection_data();
    void dragClearedDirection();
    void dragSpanning_data();
    void dragSpanning();
    void dragDynamicNearHairpin_data();
    void dragDynamicNearHairpin();
    void dragTextDynamic_data();
    void dragTextDynamic();
    void guideLineWhileHeld_data();
    void guideLineWhileHeld();
    void exportShowsNoEditingAid();
    void dragAfterRedraw();
    void movedDirectionThenLayoutStep_data();
    void movedDirectionThenLayoutStep();
    void dragSeveral();
    void keyMove_data();
    void keyMove();
    void keyMoveStaffChord_data();
    void keyMoveStaffChord();
    void keyMoveMeasureOnly();
    void alignLyricInPlace();
    void align_data();
    void align();
};

void TestEditMove::drag_data()
{
    kindRows();
}

void TestEditMove::drag()
{
    QFETCH(bool, horizontal);
    QFETCH(Pick, pick);
    QFETCH(QString, text);
    View view(QStringLiteral("edit-symbols.xml"), horizontal);
    QVERIFY(view.exposed);
    QGraphicsItem *item = movable(view, pick);
    QVERIFY(item);
    const SymbolRef ref = symbolRefOf(item);
    const Snapshot before = snapshot(*view);
    QVERIFY(view.click(item));
    const QPoint by = (QPointF(3.0, -2.0) * ppm).toPoint();
    const QPointF dropped = item->scenePos() + by;
    QVERIFY(dragBy(view, item, by));
    settle();

    QCOMPARE(view->undoStack->count(), 1);
    QCOMPARE(stepTexts(*view), QStringList {text});
    view->generateScore();
    const QGraphicsItem *again = itemShowing(view, ref);
    QVERIFY(again);
    QVERIFY2(near(again->scenePos(), dropped),
             qPrintable(QStringLiteral("at %1,%2, dropped at %3,%4")
                            .arg(again->scenePos().x())
                            .arg(again->scenePos().y())
                            .arg(dropped.x())
                            .arg(dropped.y())));
    checkUndoRedo(view, before);
}

void TestEditMove::dragDirectionRatio_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QPointF>("change");
    // Two millimetres towards growing x at note-font size 5: along time on a horizontal page,
    // across it (against its direction) on a vertical one.
    QTest::newRow("horizontal") << true << QPointF(0.4, 0.0);
    QTest::newRow("vertical") << false << QPointF(0.0, -0.4);
}

void TestEditMove::dragDirectionRatio()
{
    QFETCH(bool, horizontal);
    QFETCH(QPointF, change);
    View view(QStringLiteral("edit-symbols.xml"), horizontal);
    QVERIFY(view.exposed);
    // Moved once already, so that no default place of unmoved words enters the pair.
    prepare(view, refsOf(view, {dolce}), [](Score &score, const QList<SymbolRef> &refs) {
        score.directionAt(refs[0])->edited = true;
    });
    QGraphicsItem *item = view.itemsOfKind(dolce.kind).value(dolce.nth);
    const SymbolRef ref = symbolRefOf(item);
    QCOMPARE(view->parts[ref.part]->noteFontSize, 5.0);
    const QPointF was = directionRatio(*view, ref);
    QVERIFY(view.click(item));
    // The view is unscaled: 2 mm are whole pixels only approximately, so the step is measured.
    const QPoint by(qRound(2.0 * ppm), 0);
    QVERIFY(dragBy(view, item, by));
    const QPointF expected = was + change * (by.x() / (2.0 * ppm));
    const QPointF now = directionRatio(*view, ref);
    QVERIFY(std::abs(now.x() - expected.x()) < 1e-9 && std::abs(now.y() - expected.y()) < 1e-9);
}

void TestEditMove::dragClearedDirection_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

// Words drawn moved off their part's notes are dragged from where they were drawn: dropped,
// they stay there at every regeneration.
void TestEditMove::dragClearedDirection()
{
    QFETCH(bool, horizontal);
    View view(QStringLiteral("directions-crowded.xml"), horizontal);
    QVERIFY(view.exposed);
    QGraphicsItem *item = nullptr;
    for (QGraphicsItem *candidate : view.itemsOfKind(ItemDirection)) {
        const Direction *direction = view->directionAt(symbolRefOf(candidate));
        if (direction->directionType == DirectionWords && !direction->clearance.isNull())
            item = candidate;
    }
    QVERIFY(item);
    const SymbolRef ref = symbolRefOf(item);
    QVERIFY(view.click(item));
    const QPoint by = (QPointF(3.0, -2.0) * ppm).toPoint();
    const QPointF dropped = item->scenePos() + by;
    QVERIFY(dragBy(view, item, by));
    settle();
    view->generateScore();
    const QGraphicsItem *again = itemShowing(view, ref);
    QVERIFY(again);
    QVERIFY(view->directionAt(ref)->edited);
    QVERIFY(near(again->scenePos(), dropped));
}

void TestEditMove::dragSpanning_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    for (const bool horizontal : {true, false}) {
        const char *direction = horizontal ? "horizontal" : "vertical";
        QTest::addRow("slur, %s", direction) << horizontal << QStringLiteral("edit-slurs.xml") << int(ItemNotation)
                                             << QStringLiteral("NotationMove Refresh");
    }
    // On a vertical page the fixture's wedge grip lies under other symbols.
    QTest::addRow("wedge, horizontal") << true << QStringLiteral("edit-symbols.xml") << int(ItemDirection)
                                       << QStringLiteral("DirectionMove Refresh");
}

// A slur or a wedge is drawn whole only by a regeneration, which follows the drag and keeps
// the symbol selected.
void TestEditMove::dragSpanning()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, fixture);
    QFETCH(int, kind);
    QFETCH(QString, text);
    View view(fixture, horizontal);
    QVERIFY(view.exposed);
    QGraphicsItem *item = nullptr;
    for (QGraphicsItem *candidate : view.itemsOfKind(kind)) {
        const SymbolRef ref = symbolRefOf(candidate);
        const bool spanning = kind == ItemNotation
            ? view->notationAt(ref)->notationType == Slur
            : view->directionAt(ref)->directionType == DirectionWedgeCrescendo
                || view->directionAt(ref)->directionType == DirectionWedgeDiminuendo;
        if (spanning && (candidate->flags() & QGraphicsItem::ItemIsMovable) && view.click(candidate)) {
            item = candidate;
            break;
        }
    }
    QVERIFY(item);
    const SymbolRef ref = symbolRefOf(item);
    const Snapshot before = snapshot(*view);
    QVERIFY(dragBy(view, item, QPoint(6, 4)));
    QCOMPARE(stepTexts(*view), QStringList {text});
    settle();
    QCOMPARE(selectedSymbolRefs(*view->scene, GraphicsItemType(kind)), QList<SymbolRef> {ref});
    checkUndoRedo(view, before);
}

void TestEditMove::dragTextDynamic_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

// A dynamic drawn as its text (a pppp) is dragged as a glyph is: dropped, it stands there after a
// save and reopening.
void TestEditMove::dragTextDynamic()
{
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    View view(QStringLiteral("dynamics-text.xml"), horizontal);
    QVERIFY(view.exposed);
    QGraphicsItem *item = dynamicIn(view, 0);
    QVERIFY(item);
    const SymbolRef ref = symbolRefOf(item);
    QCOMPARE(view->directionAt(ref)->text, QStringLiteral("pppp"));
    QVERIFY(view.click(item));
    const QPoint by = (QPointF(3.0, -2.0) * ppm).toPoint();
    const QPointF dropped = item->scenePos() + by;
    QVERIFY(dragBy(view, item, by));
    settle();
    QCOMPARE(stepTexts(*view), QStringList {QStringLiteral("DirectionMove")});
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("dragged.vtcx"));
    QVERIFY(view->saveAs(path));
    Score again(QString(), 0, false);
    QVERIFY(again.readFile(path));
    again.parseScoreXml(false, false);
    again.page->scoreHorizontalQ = horizontal;
    again.generateScore();
    const Direction *reread = again.directionAt(ref);
    QVERIFY(reread && reread->item && reread->edited);
    QVERIFY2(near(reread->item->scenePos(), dropped),
             qPrintable(QStringLiteral("at %1,%2, dropped at %3,%4")
                            .arg(reread->item->scenePos().x())
                            .arg(reread->item->scenePos().y())
                            .arg(dropped.x())
                            .arg(dropped.y())));
}

void TestEditMove::dragDynamicNearHairpin_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("measure");
    QTest::addColumn<int>("piece");
    QTest::addColumn<bool>("fromEnd");
    QTest::addColumn<double>("along");
    for (const bool horizontal : {true, false}) {
        const char *flow = horizontal ? "horizontal" : "vertical";
        // The first line's crescendo opens after the piano and ends short of the forte: a
        // dynamic dragged onto it, a little into it from its start or end, moves it.
        QTest::addRow("dynamic it starts at, %s", flow) << horizontal << 0 << 0 << false << 3.0;
        QTest::addRow("dynamic it ends at, %s", flow) << horizontal << 1 << 0 << true << -4.0;
        // The diminuendo at the end of the first line stops at the second line's first note,
        // where it draws nothing: the fortissimo there dragged onto the first line cuts it.
        QTest::addRow("dynamic it ends at on the next line, %s", flow) << horizontal << 3 << 1 << true << -4.0;
        // On the third line, where no hairpin is, the mezzo forte moves nothing else.
        QTest::addRow("dynamic lines away, %s", flow) << horizontal << 8 << -1 << false << -3.0;
    }
}

// A dynamic dragged in a part with hairpins, the page drawn again, then the drag undone and
// redone: the scene is the one a full build draws, and the step draws again only the dynamic
// with the hairpins that start or end beside it.
void TestEditMove::dragDynamicNearHairpin()
{
    QFETCH(bool, horizontal);
    QFETCH(int, measure);
    QFETCH(int, piece);
    QFETCH(bool, fromEnd);
    QFETCH(double, along);
    const bool alone = piece < 0;
    // A hairpin whose last piece the build leaves out is not set there by its line's placement:
    // it is drawn again with its page.
    const bool lastPieceLeftOut = fromEnd && piece > 0;
    View view(QStringLiteral("hairpin-dynamics.xml"), horizontal);
    QVERIFY(view.exposed);
    const QList<Measure *> &measures = view->measures;
    QCOMPARE(measures[2]->lineNumber, measures[0]->lineNumber);
    QCOMPARE(measures[3]->lineNumber, measures[0]->lineNumber + 1);
    QCOMPARE(measures[8]->lineNumber, measures[0]->lineNumber + 2);
    const auto hairpins = [&view] {
        QList<QRectF> outlines;
        for (const Wedge::DrawnPiece &drawn : std::as_const(view->parts[0]->wedge->drawnPieces))
            outlines.append(drawn.outline);
        return outlines;
    };
    const QList<QRectF> unmoved = hairpins();
    QCOMPARE(unmoved.size(), 2);
    QGraphicsItem *item = dynamicIn(view, measure);
    QVERIFY(item);
    QVERIFY(view.click(item));
    const Flow flow = view->page->flow();
    QPointF by = flow.point(along * ppm, 0.0);
    if (!alone) {
        const QRectF target = unmoved[piece];
        const QPointF to = flow.point((fromEnd ? flow.end(target) : flow.start(target)) + along * ppm,
                                      flow.across(target.center()));
        by = to - item->sceneBoundingRect().center();
    }
    QVERIFY(dragBy(view, item, by.toPoint()));
    settle();
    QCOMPARE(stepTexts(*view), QStringList {QStringLiteral("DirectionMove")});
    view->generateScore();
    QCOMPARE(hairpins() != unmoved, !alone);
    for (const bool undo : {true, false}) {
        QUndoStack &stack = *view->undoStack;
        if (undo)
            stack.undo();
        else
            stack.redo();
        QCOMPARE(regenerateAfterStep(*view, *stack.command(undo ? stack.index() : stack.index() - 1)),
                 lastPieceLeftOut ? StepRedraw::Pages : StepRedraw::Symbols);
        const QStringList stepped = everyItem(*view);
        view->generateScore();
        QCOMPARE(everyItem(*view), stepped);
    }
}

void TestEditMove::guideLineWhileHeld_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("kind");
    for (const bool horizontal : {true, false}) {
        const char *direction = horizontal ? "horizontal" : "vertical";
        QTest::addRow("notation, %s", direction) << horizontal << int(ItemNotation);
        QTest::addRow("direction, %s", direction) << horizontal << int(ItemDirection);
    }
}

// The guide line shows while the button holds a symbol and goes with the release, whether the
// symbol moved or not; a deselection and a new build take it away as well.
void TestEditMove::guideLineWhileHeld()
{
    QFETCH(bool, horizontal);
    QFETCH(int, kind);
    View view(QStringLiteral("edit-symbols.xml"), horizontal);
    QVERIFY(view.exposed);
    QVERIFY(!view->scene->guideLineOn);
    const std::optional<QPoint> at = grabPoint(view, view.first(kind));
    QVERIFY(at);
    const auto press = [&] {
        sendMouse(view, QEvent::MouseButtonPress, *at, Qt::LeftButton, Qt::LeftButton);
        return view->scene->guideLineOn;
    };
    const auto release = [&] { sendMouse(view, QEvent::MouseButtonRelease, *at, Qt::LeftButton, Qt::NoButton); };

    QVERIFY(press());
    release();
    QVERIFY(!view->scene->guideLineOn);
    QCOMPARE(view->undoStack->count(), 0);

    QVERIFY(press());
    view->scene->clearSelection();
    QVERIFY(!view->scene->guideLineOn);
    release();

    QVERIFY(press());
    view->generateScore();
    QVERIFY(!view->scene->guideLineOn);
    release();
    QCOMPARE(view->undoStack->count(), 0);
}

// Paper never shows an editing aid: a page exported with a symbol selected and its guide line
// up is the page exported from a view where nothing was ever selected.
void TestEditMove::exportShowsNoEditingAid()
{
    View untouched(QStringLiteral("edit-symbols.xml"), true);
    View edited(QStringLiteral("edit-symbols.xml"), true);
    QVERIFY(edited.exposed);
    QVERIFY(edited.click(edited.first(ItemDirection)));
    QVERIFY(edited.click(edited.first(ItemNotation), true));
    const QRectF page = edited->scene->sceneRect();
    edited->scene->setGuideLine(QLineF(page.topLeft(), page.bottomRight()));
    const QTemporaryDir folder;
    QVERIFY(untouched->exportSvgFile(folder.filePath(QStringLiteral("untouched.svg"))));
    QVERIFY(edited->exportSvgFile(folder.filePath(QStringLiteral("edited.svg"))));
    const QByteArray clean = fileBytes(folder.filePath(QStringLiteral("untouched_p001.svg")));
    QVERIFY(!clean.isEmpty());
    QCOMPARE(fileBytes(folder.filePath(QStringLiteral("edited_p001.svg"))), clean);
}

// The watcher reaches an item when a press does: a direction drawn again with its page by an
// undo, and one whose measure frame was pressed first, are followed like the first one.
void TestEditMove::dragAfterRedraw()
{
    View view(QStringLiteral("edit-symbols.xml"), true);
    QVERIFY(view.exposed);
    const SymbolRef ref = symbolRefOf(movable(view, ritardando));
    QCOMPARE(view->directionAt(ref)->text, QStringLiteral("rit."));
    const QPoint by = (QPointF(3.0, -2.0) * ppm).toPoint();
    QVERIFY(dragBy(view, movable(view, ritardando), by));
    settle();
    QCOMPARE(view->undoStack->count(), 1);
    QUndoStack &stack = *view->undoStack;
    stack.undo();
    QCOMPARE(regenerateAfterStep(*view, *stack.command(stack.index())), StepRedraw::Pages);
    QVERIFY(view.click(view.first(ItemMeasure)));
    QVERIFY(!view->scene->guideLineOn);
    QGraphicsItem *redrawn = itemShowing(view, ref);
    QVERIFY(redrawn);
    QVERIFY(view.click(redrawn));
    QVERIFY(dragBy(view, redrawn, by));
    settle();
    QCOMPARE(view->undoStack->count(), 1);
    QCOMPARE(stepTexts(*view), QStringList {QStringLiteral("DirectionMove")});
}

void TestEditMove::movedDirectionThenLayoutStep_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("lineBreak");
    QTest::addColumn<bool>("redone");
    for (const bool horizontal : {true, false}) {
        const char *flow = horizontal ? "horizontal" : "vertical";
        for (const bool redone : {false, true}) {
            const char *move = redone ? "move undone and redone" : "dragged";
            QTest::addRow("%s, wider measure, %s", move, flow) << horizontal << false << redone;
            QTest::addRow("%s, line break, %s", move, flow) << horizontal << true << redone;
        }
    }
}

// Words dragged keep their item; the move undone and redone draws them again alone. A width
// or break step on their page after that lays the page out again: the words stand there once,
// where a full build puts them moved.
void TestEditMove::movedDirectionThenLayoutStep()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, lineBreak);
    QFETCH(bool, redone);
    View view(QStringLiteral("edit-symbols.xml"), horizontal);
    QVERIFY(view.exposed);
    QGraphicsItem *item = movable(view, dolce);
    QVERIFY(item);
    const SymbolRef ref = symbolRefOf(item);
    QVERIFY(view.click(item));
    QVERIFY(dragBy(view, item, (QPointF(3.0, -2.0) * ppm).toPoint()));
    settle();
    QCOMPARE(stepTexts(*view), QStringList {QStringLiteral("DirectionMove")});
    if (redone) {
        view->undo();
        view->redo();
    }
    QVERIFY(view.select({view.first(ItemMeasure)}));
    if (lineBreak)
        view->insertLineBreak();
    else
        view->scaleSelectedItems(true, false);
    QCOMPARE(view->undoStack->count(), 2);

    const auto drawn = [&view, &ref] {
        QList<QPointF> places;
        for (const QGraphicsItem *candidate : selectableItems(*view, ItemDirection)) {
            if (symbolRefOf(candidate) == ref)
                places.append(candidate->scenePos());
        }
        return places;
    };
    const QList<QPointF> stepped = drawn();
    QCOMPARE(stepped.size(), 1);
    const QStringList scene = sceneLines(*view);
    view->generateScore();
    QCOMPARE(drawn(), stepped);
    QCOMPARE(sceneLines(*view), scene);
}

void TestEditMove::dragSeveral()
{
    View view(QStringLiteral("edit-symbols.xml"), true);
    QVERIFY(view.exposed);
    QGraphicsItem *lyric = view.first(ItemLyric);
    QGraphicsItem *direction = view.first(ItemDirection);
    QVERIFY(view.select({lyric, direction}));
    // Frames and notes go along in the selection and are passed over.
    view.first(ItemNote)->setSelected(true);
    view.first(ItemMeasure)->setSelected(true);
    const Snapshot before = snapshot(*view);
    QVERIFY(dragBy(view, direction, QPoint(5, 7)));
    settle();
    QCOMPARE(view->undoStack->count(), 1);
    QStringList texts = stepTexts(*view);
    texts.sort();
    QCOMPARE(texts, (QStringList {QStringLiteral("DirectionMove"), QStringLiteral("LyricMove")}));
    checkUndoRedo(view, before);
}

void TestEditMove::keyMove_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<Pick>("pick");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<QPointF>("step");
    const struct
    {
        const char *name;
        int key;
        QPointF step;
    } keys[] = {
        {"right", Qt::Key_Right, {1, 0}},
        {"left", Qt::Key_Left, {-1, 0}},
        {"up", Qt::Key_Up, {0, -1}},
        {"down", Qt::Key_Down, {0, 1}},
    };
    const struct
    {
        const char *text;
        Pick pick;
    } kinds[] = {
        {"CreditMove", {ItemCredit, 0}},    {"NotationMove", {ItemNotation, 0}}, {"DirectionMove", dolce},
        {"DirectiveMove", {ItemDirective, 0}}, {"OctaveInstMove", {ItemOctaveInstruction, 0}},
        {"LyricMove", {ItemLyric, 0}},      {"FingeringMove", {ItemFingering, 0}},
        {"EndingMove", {ItemEnding, 0}},    {"HarmonicMove", {ItemHarmonic, 0}},
        {"StoppedMove", {ItemStopped, 0}},  {"UpBowMove", {ItemUpBow, 0}},
    };
    for (const bool horizontal : {true, false}) {
        for (const auto &kind : kinds) {
            for (const auto &key : keys)
                QTest::addRow("%s %s, %s", kind.text, key.name, horizontal ? "horizontal" : "vertical")
                    << horizontal << kind.pick << QString::fromLatin1(kind.text) << key.key << key.step;
        }
    }
}

void TestEditMove::keyMove()
{
    QFETCH(bool, horizontal);
    QFETCH(Pick, pick);
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(QPointF, step);
    View view(QStringLiteral("edit-symbols.xml"), horizontal);
    QVERIFY(view.exposed);
    QGraphicsItem *item = movable(view, pick);
    QVERIFY(view.click(item));
    const SymbolRef ref = symbolRefOf(item);
    const Snapshot before = snapshot(*view);
    const QPointF moved = item->scenePos() + step;
    const QTransform view0 = view->transform();
    QTest::keyClick(view.operator->(), Qt::Key(key));
    settle();

    QCOMPARE(view->transform(), view0);
    QCOMPARE(view->undoStack->count(), 1);
    QCOMPARE(stepTexts(*view), QStringList {text});
    QVERIFY(!view->undoStack->isClean());
    view->generateScore();
    const QGraphicsItem *again = itemShowing(view, ref);
    QVERIFY(again);
    QVERIFY(near(again->scenePos(), moved));
    checkUndoRedo(view, before);
}

void TestEditMove::keyMoveStaffChord_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("key");
    QTest::addColumn<QPointF>("shift");
    // In sizes of 0.075 note-font sizes: along time on `major`, across on a rest's `sub`.
    QTest::newRow("right, horizontal") << true << int(Qt::Key_Right) << QPointF(1, 0);
    QTest::newRow("up, horizontal") << true << int(Qt::Key_Up) << QPointF(0, -0.5);
    QTest::newRow("down, vertical") << false << int(Qt::Key_Down) << QPointF(1, 0);
    QTest::newRow("left, vertical") << false << int(Qt::Key_Left) << QPointF(0, -0.5);
}

void TestEditMove::keyMoveStaffChord()
{
    QFETCH(bool, horizontal);
    QFETCH(int, key);
    QFETCH(QPointF, shift);
    View view(QStringLiteral("edit-symbols.xml"), horizontal);
    QVERIFY(view.exposed);
    // The staff part's notes: a chord's first note and a rest.
    QList<QGraphicsItem *> picked;
    for (QGraphicsItem *item : view.itemsOfKind(ItemNote)) {
        const Note *note = view->noteAt(symbolRefOf(item));
        const SymbolRef ref = symbolRefOf(item);
        if (view->parts[ref.part]->notationstyle == StaffNotation && ((note->numChordNotes > 1 && !note->chord) || note->rest))
            picked.append(item);
    }
    QCOMPARE(picked.size(), 2);
    QVERIFY(view.select(picked));
    QList<SymbolRef> refs;
    for (QGraphicsItem *item : picked)
        refs.append(symbolRefOf(item));
    const Snapshot before = snapshot(*view);
    QTest::keyClick(view.operator->(), Qt::Key(key));

    const double s = 0.075 * view->parts[refs[0].part]->noteFontSize;
    int shifted = 0;
    for (const SymbolRef &ref : refs) {
        const Note *first = view->noteAt(ref);
        for (int i = 0; i < std::max(1, first->numChordNotes); ++i) {
            SymbolRef member = ref;
            member.note += i;
            const Note *note = view->noteAt(member);
            const QPointF expected(shift.x() * s, note->rest ? shift.y() * s : 0.0);
            QCOMPARE(QPointF(note->noteShiftMajor, note->noteShiftSub), expected);
            // A note the key leaves where it was takes no command.
            shifted += !expected.isNull();
        }
    }
    QCOMPARE(stepTexts(*view), QStringList(shifted, QStringLiteral("NoteShiftChange")));
    // Moved notes stay selected in the new scene.
    const QList<SymbolRef> selected = selectedSymbolRefs(*view->scene, ItemNote);
    QCOMPARE(selected.size(), refs.size());
    for (const SymbolRef &ref : refs)
        QVERIFY(selected.contains(ref));
    checkUndoRedo(view, before);
}

void TestEditMove::keyMoveMeasureOnly()
{
    View view(QStringLiteral("edit-symbols.xml"), true);
    QVERIFY(view.exposed);
    view.first(ItemMeasure)->setSelected(true);
    const QTransform view0 = view->transform();
    QTest::keyClick(view.operator->(), Qt::Key_Up);
    QCOMPARE(view->transform(), view0);
    // Nothing moved, so no step.
    QCOMPARE(view->undoStack->count(), 0);
    QVERIFY(!view->modified);
}

// A lyric alone, already on the line it would be aligned to, gets no move: no step.
void TestEditMove::alignLyricInPlace()
{
    View view(QStringLiteral("edit-symbols.xml"), true);
    QVERIFY(view.exposed);
    QVERIFY(view.select({view.first(ItemLyric)}));
    const QStringList model = modelLines(*view);
    view->alignItemsHorizontallyCommand();
    QCOMPARE(view->undoStack->count(), 0);
    QCOMPARE(modelLines(*view), model);
}

void TestEditMove::align_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("alongRow");
    for (const bool horizontal : {true, false}) {
        QTest::addRow("horizontally, %s", horizontal ? "horizontal" : "vertical") << horizontal << true;
        QTest::addRow("vertically, %s", horizontal ? "horizontal" : "vertical") << horizontal << false;
    }
}

void TestEditMove::align()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, alongRow);
    View view(QStringLiteral("edit-symbols.xml"), horizontal);
    QVERIFY(view.exposed);
    const QList<QGraphicsItem *> items {view.first(ItemNotation), view.first(ItemFingering), view.first(ItemCredit)};
    QVERIFY(view.select(items));
    // The measure, first in the selection's order whatever order the items were selected in,
    // sets no line: the notation, the first of the others, sets it.
    view.first(ItemMeasure)->setSelected(true);
    QList<SymbolRef> refs;
    for (const QGraphicsItem *item : items)
        refs.append(symbolRefOf(item));
    const QPointF first = items.first()->scenePos();
    const Snapshot before = snapshot(*view);
    if (alongRow)
        view->alignItemsHorizontallyCommand();
    else
        view->alignItemsVerticallyCommand();

    QCOMPARE(stepTexts(*view).size(), 3);
    for (const SymbolRef &ref : refs) {
        const QPointF at = itemShowing(view, ref)->scenePos();
        const double off = alongRow ? at.y() - first.y() : at.x() - first.x();
        QVERIFY2(std::abs(off) < tolerance, qPrintable(QString::number(off)));
    }
    checkUndoRedo(view, before);
}

QTEST_MAIN(TestEditMove)
#include "tst_editmove.moc"
