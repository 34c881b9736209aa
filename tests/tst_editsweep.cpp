#include "edit/notecommands.h"
#include "edit/directivecommands.h"
#include "edit/offsetcommands.h"
#include "editfixture.h"
#include "scene/itemref.h"
#include "sweepsupport.h"

#include <QGraphicsItem>
#include <QUndoStack>
#include <QtTest>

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

// One file in this many: the run regenerates the score some fifty times per file and direction.
constexpr int sampleEvery = 1;

} // namespace

void TestEditSweep::editUndoRedo_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("horizontal");
    const QStringList paths = suiteFiles();
    if (paths.isEmpty())
        QSKIP("The MusicXML test suite is not beside the clone.");
    for (int i = 0; i < paths.size(); i += sampleEvery) {
        const QString name = QFileInfo(paths[i]).fileName();
        QTest::newRow(qPrintable(name + QStringLiteral(" horizontal"))) << paths[i] << true;
        QTest::newRow(qPrintable(name + QStringLiteral(" vertical"))) << paths[i] << false;
    }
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
    const QStringList endModel = edit::modelLines(*score);
    const QStringList endScene = edit::sceneLines(*score);

    while (score->undoStack->canUndo())
        score->undo();
    COMPARE_LINES(edit::modelLines(*score), startModel, "all undone");
    COMPARE_LINES(edit::sceneLines(*score), startScene, "all undone, scene");
    while (score->undoStack->canRedo())
        score->redo();
    COMPARE_LINES(edit::modelLines(*score), endModel, "all redone");
    COMPARE_LINES(edit::sceneLines(*score), endScene, "all redone, scene");
    QVERIFY(prompter.asked.isEmpty());
}

void TestEditSweep::noteNamesAndLyricsUndoRedo_data()
{
    editUndoRedo_data();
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
    const QStringList endModel = edit::modelLines(*score);
    const QStringList endScene = edit::sceneLines(*score);

    while (score->undoStack->canUndo())
        score->undo();
    COMPARE_LINES(edit::modelLines(*score), startModel, "all undone");
    COMPARE_LINES(edit::sceneLines(*score), startScene, "all undone, scene");
    while (score->undoStack->canRedo())
        score->redo();
    COMPARE_LINES(edit::modelLines(*score), endModel, "all redone");
    COMPARE_LINES(edit::sceneLines(*score), endScene, "all redone, scene");
}

QTEST_MAIN(TestEditSweep)
#include "tst_editsweep.moc"
