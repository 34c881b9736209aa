#include "edit/notecommands.h"
#include "edit/directivecommands.h"
#include "edit/offsetcommands.h"
#include "edit/stepstack.h"
#include "editfixture.h"
#include "scene/itemref.h"
#include "sweepsupport.h"

#include <QGraphicsItem>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

// The view's moves and context menu on the shown score.
#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

#include <functional>
#include <memory>

// Every suite file that the reader takes, in both writing directions, edited by a fixed run of
// the score view's commands and of undo steps pushed directly, on the first items of each
// kind, with a clean refresh midway: undoing every step gives back the model and the scene it
// started from, redoing every step the edited ones.
class TestEditSweep : public QObject
{
    Q_OBJECT
private slots:
    void editUndoRedo_data();
    void editUndoRedo();
    // The shown view: a drag, arrow keys and an align on the first symbol of each kind, and
    // the context menu opened on each.
    void viewMovesUndoRedo_data();
    void viewMovesUndoRedo();
    // Directive commands: the palette's texts, a long repeat and a transposition, all undone.
    void directivesUndone_data();
    void directivesUndone();
    void noteNamesAndLyricsUndoRedo_data();
    void noteNamesAndLyricsUndoRedo();
};

using namespace sweep;

namespace {

// Selects the first item of each kind that the scene has, and nothing else.
void selectFirst(Score &score, std::initializer_list<GraphicsItemType> kinds)
{
    score.scene->clearSelection();
    for (const GraphicsItemType kind : kinds) {
        if (QGraphicsItem *item = edit::selectableItems(score, kind).value(0))
            item->setSelected(true);
    }
}

// The first break marker of any kind.
void selectFirstBreak(Score &score)
{
    score.scene->clearSelection();
    for (const GraphicsItemType kind : {ItemLineBreak, ItemPageBreak, ItemWhitePageBreak}) {
        if (QGraphicsItem *item = edit::selectableItems(score, kind).value(0)) {
            item->setSelected(true);
            return;
        }
    }
}

// Pushes a step on the symbol that the first item of the kind shows, when the scene has one.
template<typename Command, typename... Values>
void pushOnFirst(Score &score, GraphicsItemType kind, const QString &text, Values... values)
{
    const QGraphicsItem *item = edit::selectableItems(score, kind).value(0);
    if (!item)
        return;
    auto *command = new Command(&score, symbolRefOf(item), values...);
    command->setText(text);
    score.undoStack->push(command);
}

// A step of the run.
struct Operation
{
    const char *name;
    std::function<void(Score &)> run;
};

// The editing run, in this order; each is followed by a regeneration. A lyric and a directive
// are removed before the model is rebuilt from its own document (joined rests, a clean
// refresh), which must carry them so that undo brings them back.
QList<Operation> operations()
{
    const QPointF ratio(0.5, -0.75);
    return {
        {"DirectionMove", [ratio](Score &s) { pushOnFirst<DirectionMove>(s, ItemDirection, "DirectionMove", ratio); }},
        {"NotationMove", [ratio](Score &s) { pushOnFirst<NotationMove>(s, ItemNotation, "NotationMove", ratio); }},
        {"LyricMove", [ratio](Score &s) { pushOnFirst<LyricMove>(s, ItemLyric, "LyricMove", ratio); }},
        {"CreditMove", [ratio](Score &s) { pushOnFirst<CreditMove>(s, ItemCredit, "CreditMove", ratio); }},
        {"insertLineBreak",
         [](Score &s) {
             selectFirst(s, {ItemMeasure});
             s.insertLineBreak();
         }},
        {"changeBreakFitting",
         [](Score &s) {
             selectFirstBreak(s);
             s.changeBreakFitting();
         }},
        {"scaleSelectedItems",
         [](Score &s) {
             selectFirst(s, {ItemMeasure, ItemNotation, ItemDirection});
             s.scaleSelectedItems(true, false);
         }},
        {"DeleteLyric", [](Score &s) { pushOnFirst<DeleteLyric>(s, ItemLyric, "DeleteLyric"); }},
        {"DirectiveDelete", [](Score &s) { pushOnFirst<DirectiveDelete>(s, ItemDirective, "delete directive"); }},
        {"multiMeasureRests on", [](Score &s) { s.multiMeasureRests(); }},
        {"resetScaleCommand",
         [](Score &s) {
             selectFirst(s, {ItemNotation, ItemDirection});
             s.resetScaleCommand();
         }},
        {"resetMoveCommand",
         [](Score &s) {
             selectFirst(s, {ItemDirection, ItemNotation, ItemCredit, ItemFingering, ItemDirective, ItemHarmonic,
                             ItemUpBow, ItemStopped, ItemOctaveInstruction, ItemEnding});
             s.resetMoveCommand();
         }},
        {"changeVisibilityCommand",
         [](Score &s) {
             selectFirst(s, {ItemNotation, ItemDirection});
             s.changeVisibilityCommand(VisibilityInvisible);
         }},
        {"multiMeasureRests off", [](Score &s) { s.multiMeasureRests(); }},
        {"cleanRefresh", [](Score &s) { s.cleanRefresh(); }},
        {"setTextRotationCommand",
         [](Score &s) {
             selectFirst(s, {ItemDirection, ItemCredit});
             s.setTextRotationCommand(RotationVertical);
         }},
        {"tieReverseUserCommand",
         [](Score &s) {
             selectFirst(s, {ItemNote});
             s.tieReverseUserCommand();
         }},
        {"slurShiftUpDownCommand",
         [](Score &s) {
             selectFirst(s, {ItemNotation});
             s.slurShiftUpDownCommand(true, true);
         }},
        {"resetAllMoveCommand", [](Score &s) { s.resetAllMoveCommand(ItemLyric); }},
        {"resetSizeMeasures", [](Score &s) { s.resetSizeMeasures(); }},
        {"deleteSelectedSymbol",
         [](Score &s) {
             selectFirst(s, {ItemDirective});
             s.deleteSelectedSymbol();
         }},
        {"deleteSelectedSymbol of a break",
         [](Score &s) {
             selectFirstBreak(s);
             s.deleteSelectedSymbol();
         }},
    };
}

QString difference(const QStringList &actual, const QStringList &expected)
{
    for (int i = 0; i < qMax(actual.size(), expected.size()); ++i) {
        if (actual.value(i) != expected.value(i))
            return QStringLiteral("line %1:\n  actual   %2\n  expected %3").arg(i).arg(actual.value(i), expected.value(i));
    }
    return QString();
}

#define COMPARE_LINES(actual, expected, when)                                                                          \
    do {                                                                                                               \
        const QString found = difference(actual, expected);                                                            \
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral(when) + QStringLiteral(", ") + found));                    \
    } while (false)

// Undoing every step gives back the model and scene the run started from; redoing every step
// gives back the ones it ended with, the score's present digests.
void checkUndoAllRedoAll(Score &score, const QStringList &startModel, const QStringList &startScene)
{
    const QStringList endModel = edit::modelLines(score);
    const QStringList endScene = edit::sceneLines(score);
    while (score.undoStack->canUndo())
        score.undo();
    COMPARE_LINES(edit::modelLines(score), startModel, "all undone");
    COMPARE_LINES(edit::sceneLines(score), startScene, "all undone, scene");
    while (score.undoStack->canRedo())
        score.redo();
    COMPARE_LINES(edit::modelLines(score), endModel, "all redone");
    COMPARE_LINES(edit::sceneLines(score), endScene, "all redone, scene");
}

// Every file of the sweep's turn in both writing directions; false without the suite.
bool addFileRows(int turn)
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("horizontal");
    const QStringList paths = sweepFiles(turn);
    for (const QString &path : paths) {
        const QString name = QFileInfo(path).fileName();
        QTest::newRow(qPrintable(name + QStringLiteral(" horizontal"))) << path << true;
        QTest::newRow(qPrintable(name + QStringLiteral(" vertical"))) << path << false;
    }
    return !paths.isEmpty();
}

} // namespace

void TestEditSweep::editUndoRedo_data()
{
    if (!addFileRows(0))
        QSKIP("The MusicXML test suite is not beside the clone.");
}

void TestEditSweep::editUndoRedo()
{
    QFETCH(QString, path);
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = readFile(path);
    if (!score)
        QSKIP("The reader does not take this file.");
    score->page->scoreHorizontalQ = horizontal;
    score->generateScore();
    score->undoStack->clear();
    const QStringList startModel = edit::modelLines(*score);
    const QStringList startScene = edit::sceneLines(*score);

    for (const Operation &operation : operations()) {
        operation.run(*score);
        score->generateScore();
    }
    checkUndoAllRedoAll(*score, startModel, startScene);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(prompter.asked.isEmpty());
}

namespace {

// The kinds of symbol that a drag, the keys and the align record.
const GraphicsItemType movedKinds[] = {ItemCredit, ItemNotation,  ItemDirection, ItemDirective,
                                       ItemOctaveInstruction, ItemLyric, ItemEnding, ItemFingering,
                                       ItemHarmonic, ItemUpBow, ItemStopped};

// The first shown item of the kind that the user can drag; null when none.
QGraphicsItem *firstMovable(const Score &score, GraphicsItemType kind)
{
    for (QGraphicsItem *item : edit::selectableItems(score, kind)) {
        if (item->isVisible() && (item->flags() & QGraphicsItem::ItemIsMovable))
            return item;
    }
    return nullptr;
}

void sendMouse(Score &score, QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QWidget *viewport = score.viewport();
    QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// Drags the item by (3, -2) mm with the left button from a point where it is on top; an item
// covered everywhere is passed over.
void dragFirst(Score &score, GraphicsItemType kind)
{
    QGraphicsItem *item = firstMovable(score, kind);
    if (!item)
        return;
    score.ensureVisible(item, 10, 10);
    const QPointF centre = item->sceneBoundingRect().center();
    const QPoint from = score.mapFromScene(centre);
    const QList<QGraphicsItem *> under = score.items(from);
    const auto top = std::find_if(under.begin(), under.end(), [](const QGraphicsItem *candidate) {
        return candidate->flags() & QGraphicsItem::ItemIsSelectable;
    });
    if (top == under.end() || *top != item)
        return;
    const QPoint by = (QPointF(3.0, -2.0) * score.page->pixelPerMillimeter).toPoint();
    score.scene->clearSelection();
    sendMouse(score, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    sendMouse(score, QEvent::MouseMove, from + by, Qt::NoButton, Qt::LeftButton);
    sendMouse(score, QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton);
    // A moved slur or grip is drawn again from the event loop.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Records the menus it is asked to show and chooses no entry.
class MenuCounter : public ScriptedPrompter
{
public:
    int shown = 0;
    QAction *menu(QMenu *, const QPoint &) override
    {
        ++shown;
        return nullptr;
    }
};

void openMenu(Score &score)
{
    QWidget *viewport = score.viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(viewport, &event);
}

} // namespace

void TestEditSweep::viewMovesUndoRedo_data()
{
    if (!addFileRows(1))
        QSKIP("The MusicXML test suite is not beside the clone.");
}

void TestEditSweep::viewMovesUndoRedo()
{
    QFETCH(QString, path);
    QFETCH(bool, horizontal);
    MenuCounter prompter;
    const std::unique_ptr<Score> score = readFile(path);
    if (!score)
        QSKIP("The reader does not take this file.");
    score->page->scoreHorizontalQ = horizontal;
    score->generateScore();
    score->resize(900, 700);
    score->show();
    QVERIFY(QTest::qWaitForWindowExposed(score.get()));
    score->setupMatrix(1.0);
    score->undoStack->clear();
    const QStringList startModel = edit::modelLines(*score);
    const QStringList startScene = edit::sceneLines(*score);

    for (const GraphicsItemType kind : movedKinds) {
        dragFirst(*score, kind);
        score->generateScore();
    }
    for (const GraphicsItemType kind : movedKinds) {
        selectFirst(*score, {kind});
        QTest::keyClick(score.get(), Qt::Key_Right);
        QTest::keyClick(score.get(), Qt::Key_Down);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        score->generateScore();
    }
    selectFirst(*score, {ItemNote});
    QTest::keyClick(score.get(), Qt::Key_Up);
    score->scene->clearSelection();
    for (const GraphicsItemType kind : movedKinds) {
        if (QGraphicsItem *item = firstMovable(*score, kind))
            item->setSelected(true);
    }
    score->alignItemsHorizontallyCommand();
    const int steps = score->undoStack->count();
    int kindsShown = 0;
    for (const GraphicsItemType kind : {ItemMeasure, ItemLineBreak, ItemNote, ItemCredit, ItemNotation,
                                        ItemDirection, ItemDirective, ItemOctaveInstruction, ItemLyric,
                                        ItemEnding, ItemFingering, ItemHarmonic, ItemUpBow, ItemStopped}) {
        selectFirst(*score, {kind});
        kindsShown += score->scene->selectedItems().isEmpty() ? 0 : 1;
        openMenu(*score);
    }
    QCOMPARE(prompter.shown, kindsShown);
    QCOMPARE(score->undoStack->count(), steps);
    score->generateScore();
    checkUndoAllRedoAll(*score, startModel, startScene);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(prompter.asked.isEmpty());
}

namespace {

// The first note item of each part.
QList<QGraphicsItem *> firstNotes(const Score &score)
{
    QList<QGraphicsItem *> found;
    QSet<int> parts;
    for (QGraphicsItem *item : edit::selectableItems(score, ItemNote)) {
        const int part = symbolRefOf(item).part;
        if (!parts.contains(part) && item->isVisible()) {
            parts.insert(part);
            found.append(item);
        }
    }
    return found;
}

void selectItems(Score &score, const QList<QGraphicsItem *> &items)
{
    score.scene->clearSelection();
    for (QGraphicsItem *item : items)
        item->setSelected(true);
}

// One directive of each group of the palette.
const char *const paletteTexts[] = {
    ".(", ".Scoop", ".~", ".koto_Kesu", ".sangen_SuriAge", ".bunka_Fing1", ".pizz", ".transpose{0}",
    ".scale{4,-3,-1,0,4,5,9,11,12,16,17,21,23}'Koto13(Hira_D)'", ".noPrev",
};

} // namespace

void TestEditSweep::directivesUndone_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("horizontal");
    const QStringList paths = sweepFiles(2);
    if (paths.isEmpty())
        QSKIP("The MusicXML test suite is not beside the clone.");
    // The writing directions take turns: each file is regenerated some thirty times.
    for (int i = 0; i < paths.size(); ++i)
        QTest::newRow(qPrintable(QFileInfo(paths[i]).fileName())) << paths[i] << (i % 2 == 0);
}

void TestEditSweep::directivesUndone()
{
    QFETCH(QString, path);
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    // Each transposition is set to three half steps down and applied.
    prompter.onDialog = [](QDialog *dialog) {
        dialog->findChild<QSpinBox *>()->setValue(-3);
        dialog->findChild<QPushButton *>(QStringLiteral("pushButtonApply"))->click();
    };
    const std::unique_ptr<Score> score = readFile(path);
    if (!score)
        QSKIP("The reader does not take this file.");
    score->page->scoreHorizontalQ = horizontal;
    score->generateScore();
    score->undoStack->clear();
    const QStringList startModel = edit::modelLines(*score);
    if (firstNotes(*score).isEmpty())
        QSKIP("The file shows no note.");

    for (const char *text : paletteTexts) {
        selectItems(*score, firstNotes(*score));
        score->addDirectives(QLatin1String(text));
    }
    // A run of two: the first note of the first part and the next one of its voice.
    QGraphicsItem *first = firstNotes(*score).first();
    const SymbolRef start = symbolRefOf(first);
    QList<QGraphicsItem *> run{first};
    for (QGraphicsItem *item : edit::selectableItems(*score, ItemNote)) {
        const SymbolRef ref = symbolRefOf(item);
        if (ref.measure == start.measure && ref.part == start.part && ref.voice == start.voice
            && ref.note > start.note && item->isVisible()) {
            run.append(item);
            break;
        }
    }
    selectItems(*score, run);
    QVERIFY(score->addDirective1(QStringLiteral(".longRepeat{1}")) >= 0);
    QVERIFY(score->undoStack->count() > 0);

    while (score->undoStack->canUndo())
        score->undo();
    COMPARE_LINES(edit::modelLines(*score), startModel, "all undone");
}

void TestEditSweep::noteNamesAndLyricsUndoRedo_data()
{
    if (!addFileRows(2))
        QSKIP("The MusicXML test suite is not beside the clone.");
}

// The note-name chooser's choice on the first note that offers two names, then per part the
// names typed as lyrics converted, lyrics placed and deleted, for lines 0 and 1: undoing every
// step gives back the model and scene it started from, redoing every step the edited ones.
void TestEditSweep::noteNamesAndLyricsUndoRedo()
{
    QFETCH(QString, path);
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = readFile(path);
    if (!score)
        QSKIP("The reader does not take this file.");
    score->page->scoreHorizontalQ = horizontal;
    score->generateScore();
    score->undoStack->clear();
    const QStringList startModel = edit::modelLines(*score);
    const QStringList startScene = edit::sceneLines(*score);

    const QList<QGraphicsItem *> notes = edit::selectableItems(*score, ItemNote);
    for (QGraphicsItem *item : notes) {
        const QStringList names = Score::validNoteNames(score->noteAt(symbolRefOf(item)));
        if (names.size() >= 2) {
            score->scene->clearSelection();
            item->setSelected(true);
            score->noteNameChangeApply(names[1]);
            break;
        }
    }
    for (int p = 0; p < score->parts.size(); ++p) {
        for (int line : {0, 1}) {
            score->convLyricsToPitches(p, line);
            score->moveLyrics2(p, line, LyricSide((p + line) % 3));
            score->generateScore();
        }
        score->deleteLyrics2(p, 1);
        score->generateScore();
        score->deleteLyrics2(p, 0);
        score->generateScore();
    }
    checkUndoAllRedoAll(*score, startModel, startScene);
}

QTEST_MAIN(TestEditSweep)
#include "tst_editsweep.moc"
