// Commands that find their targets as they would leave them take no undo step, leave the score
// unmodified and say so; a score undone back to its opened state closes without a question.
// The lyric dialogs of no change are tried with their dialogs, among the lyric commands.

#include "editsteps.h"
#include "model/part.h"
#include "shell/mainwindow.h"

#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace edit;

namespace {

// In "edit-symbols.xml".
const Pick accent {ItemNotation, 0};
const Pick dolce {ItemDirection, 0};
const Pick staffNote {ItemNote, 4};
const Pick firstMeasure {ItemMeasure, 0};

// A command of the score, run on the selection of a row's picks.
ModelChange run(void (Score::*command)())
{
    return [command](Score &score, const QList<SymbolRef> &) { (score.*command)(); };
}

// The score's parts applied back to it unchanged, as the part dialog's Apply sends them.
void applyPartsAsTheyAre(Score &score, const QList<SymbolRef> &)
{
    QList<Part *> *copies = score.dupValueParts(&score.parts);
    score.partChanged(copies);
    qDeleteAll(*copies);
    delete copies;
}

} // namespace

class TestUnchangedSteps : public QObject
{
    Q_OBJECT

private slots:
    void commandOfNoChange_data();
    void commandOfNoChange();
    void undoneToOpenedClosesWithoutQuestion();
};

void TestUnchangedSteps::commandOfNoChange_data()
{
    QTest::addColumn<QList<Pick>>("picks");
    QTest::addColumn<ModelChange>("setup");
    QTest::addColumn<ModelChange>("command");

    QTest::newRow("default visibility of marks at default")
        << QList<Pick> {accent, dolce} << ModelChange() << run(&Score::setDefaultVisibilityCommand);
    QTest::newRow("reset note shift of a note never shifted")
        << QList<Pick> {staffNote} << ModelChange() << run(&Score::resetNoteShiftCommand);
    QTest::newRow("reset scale of a measure never scaled")
        << QList<Pick> {firstMeasure} << ModelChange() << run(&Score::resetScaleCommand);
    QTest::newRow("reset position of marks never moved")
        << QList<Pick> {accent, dolce} << ModelChange() << run(&Score::resetMoveCommand);
    QTest::newRow("default direction of a mark written so")
        << QList<Pick> {dolce} << ModelChange() << run(&Score::setTextDefaultDirectionCommand);
    QTest::newRow("second align") << QList<Pick> {accent, dolce} << run(&Score::alignItemsHorizontallyCommand)
                                  << run(&Score::alignItemsHorizontallyCommand);
    QTest::newRow("second stage break") << QList<Pick> {firstMeasure} << run(&Score::insertLineBreak)
                                        << run(&Score::insertLineBreak);
    QTest::newRow("scale of an articulation")
        << QList<Pick> {accent} << ModelChange()
        << ModelChange([](Score &score, const QList<SymbolRef> &) { score.scaleSelectedItems(true, false); });
    QTest::newRow("part settings applied unchanged") << QList<Pick>() << ModelChange() << ModelChange(applyPartsAsTheyAre);
}

void TestUnchangedSteps::commandOfNoChange()
{
    QFETCH(QList<Pick>, picks);
    QFETCH(ModelChange, setup);
    QFETCH(ModelChange, command);
    View view(QStringLiteral("edit-symbols.xml"), true);
    QVERIFY(view.exposed);
    const QList<SymbolRef> refs = refsOf(view, picks);
    if (setup) {
        QVERIFY(view.select(itemsOf(view, picks)));
        setup(*view, refs);
        QCOMPARE(view->undoStack->count(), 1);
        view->undoStack->clear();
        view->setScoreModified(false);
    }
    if (!picks.isEmpty())
        QVERIFY(view.select(itemsOf(view, picks)));
    const Snapshot before = snapshot(*view);
    const qsizetype logged = view->logText.size();

    command(*view, refs);
    QCOMPARE(int(view->undoStack->count()), before.steps);
    QVERIFY(view->undoStack->isClean());
    QVERIFY(!view->modified);
    QCOMPARE(modelLines(*view), before.model);
    QVERIFY2(view->logText.mid(logged).contains(QLatin1String("changed nothing")), qPrintable(view->logText.mid(logged)));
}

// The clean state of the history is the opened file's: a change undone leaves nothing to save.
void TestUnchangedSteps::undoneToOpenedClosesWithoutQuestion()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("marks.vtcx"));
    {
        View view(QStringLiteral("edit-symbols.xml"), true);
        QVERIFY(view->saveAs(path));
    }
    ScriptedPrompter prompter;
    prompter.buttons = {QMessageBox::No};
    MainWindow window;
    window.openFile2(path);
    Score *score = window.curScore();
    QVERIFY(score);
    QGraphicsItem *mark = selectableItems(*score, ItemNotation).value(0);
    QVERIFY(mark);
    mark->setSelected(true);
    score->setInvisibleCommand();
    QCOMPARE(score->undoStack->count(), 1);
    score->undo();
    QVERIFY(score->undoStack->isClean());
    QVERIFY(!score->modified);
    window.closeTab(0);
    QCOMPARE(window.tabWidget->count(), 0);
    QCOMPARE(prompter.askedTexts(), QStringList());
}

QTEST_MAIN(TestUnchangedSteps)
#include "tst_unchangedsteps.moc"
