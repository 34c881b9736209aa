/*
 * Runs the score's break, scale, delete and note-shift commands on fixture scores and compares
 * text digests of the model and the scene. In the main table a row gives a preparation, the items
 * to pick, the command, and the step and digest lines expected from it. The order matters: the
 * preparation redraws the score, so items are picked and the first digests taken after it, and the
 * command runs last. Further tests cover joined rests, empty selections, chords and steps whose
 * measure does not exist.
 */
#include "edit/measurecommands.h"
#include "editfixture.h"
#include "model/direction.h"
#include "model/notation.h"
#include "scene/itemtags.h"
#include "scene/scene.h"
#include "testsupport.h"

#include <QTest>

#include <functional>

// The measure commands of the score view, started from a selection made by mouse clicks: what
// each changes in the model, the undo step it leaves, and undo and redo giving back exactly
// the model and scene before and after, in both writing directions.
class TestEditMeasures : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs a slot once for each row its _data partner adds, and every row here builds its
    // own view, so no row sees another's edits.
    void commandSteps_data();
    void commandSteps();
    void deleteBreakAndDirectivesInOneStep_data();
    void deleteBreakAndDirectivesInOneStep();
    void deletedNonfitBreakComesBackAsItself();
    void changeFittingTwice();
    void emptySelections_data();
    void emptySelections();
    void measureAfterJoinedRests_data();
    void measureAfterJoinedRests();
    void autoNewlineOffKeepsComputedBreaks();
    void resetNoteShiftOfLaterChordMember();
    void unresolvedTargetsDoNothing();

private:
    // As a member it exists before the first slot runs and until the last has ended, so every view
    // is built and edited during its lifetime.
    ScriptedPrompter prompter;
};

namespace {

using Action = std::function<void(Score &)>;

// The commands by the name the tables use.
Action commandNamed(const QString &name)
{
    // The first flag of scaleSelectedItems picks larger or smaller, the second the small step: the
    // factors the rows expect are 1.1 and 1.01, or 1/1.1 and 1/1.01 for smaller.
    static const QHash<QString, Action> commands = {
        {QStringLiteral("insertLineBreak"), [](Score &score) { score.insertLineBreak(); }},
        {QStringLiteral("insertPageBreak"), [](Score &score) { score.insertPageBreak(); }},
        {QStringLiteral("insertWhitePageBreak"), [](Score &score) { score.insertWhitePageBreak(); }},
        {QStringLiteral("changeBreakFitting"), [](Score &score) { score.changeBreakFitting(); }},
        {QStringLiteral("deleteSelectedSymbol"), [](Score &score) { score.deleteSelectedSymbol(); }},
        {QStringLiteral("larger"), [](Score &score) { score.scaleSelectedItems(true, false); }},
        {QStringLiteral("largerLittle"), [](Score &score) { score.scaleSelectedItems(true, true); }},
        {QStringLiteral("smaller"), [](Score &score) { score.scaleSelectedItems(false, false); }},
        {QStringLiteral("smallerLittle"), [](Score &score) { score.scaleSelectedItems(false, true); }},
        {QStringLiteral("resetScaleCommand"), [](Score &score) { score.resetScaleCommand(); }},
        {QStringLiteral("resetSizeMeasures"), [](Score &score) { score.resetSizeMeasures(); }},
        {QStringLiteral("resetNoteShiftCommand"), [](Score &score) { score.resetNoteShiftCommand(); }},
    };
    // A name not in the table gives an empty function, and calling that throws
    // std::bad_function_call, so a misspelt command cannot pass for one that changes nothing.
    return commands.value(name);
}

// Hand adjustments made on the model before a command that resets them.
void prepare(Score &score, const QString &name)
{
    // The values are written straight into the model and not through the undo stack, so the stack
    // still holds no step when the command under test runs.
    if (name == QLatin1String("scaled")) {
        // Two measures are scaled, so a reset of the selected measure 0 can be told from a reset
        // of all: the first must leave the 0.8 of measure 3 alone.
        score.measures[0]->userScale = 1.5;
        score.measures[3]->userScale = 0.8;
        score.measures[0]->meParts[0]->voices[0]->notes[2]->notations[0]->scale = 2.0;
        score.measures[0]->meParts[0]->voices[0]->directions[0]->scale = 2.0;
    } else if (name == QLatin1String("shifted")) {
        // The staff part's chord (notes 0 to 2) and the note after it.
        const QList<Note *> &notes = score.measures[0]->meParts[1]->voices[0]->notes;
        // The major shifts become 0.5, 1.5, 2.5 and 3.5, all different, so a test can tell which
        // notes a reset reached and which kept their own value.
        for (int n = 0; n < 4; ++n) {
            notes[n]->noteShiftMajor = 0.5 + n;
            notes[n]->noteShiftSub = -0.25;
        }
    }
    // Draws the adjusted model, so that the scene agrees with it before digests are taken. An
    // empty or unknown name changes no value but is drawn again too.
    score.generateScore();
}

// The items of "kind:index" words, the index counting in the fixture's items of that kind.
QList<QGraphicsItem *> picked(const edit::View &view, const QString &picks)
{
    QList<QGraphicsItem *> items;
    // Skipping empty parts makes an empty string pick nothing. Without it the split would give one
    // empty word, which has no index after a colon to read.
    const QStringList words = picks.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &word : words) {
        const QStringList pair = word.split(QLatin1Char(':'));
        // "0:3" is the fourth item of kind 0. An index past the end gives a null pointer in the
        // list, as value() does not assert.
        items.append(view.itemsOfKind(pair[0].toInt()).value(pair[1].toInt()));
    }
    return items;
}

// The texts of the commands inside the newest step, sorted.
QStringList stepTexts(const QUndoStack &stack)
{
    QStringList texts;
    // On an empty stack the index is -1, for which QUndoStack::command returns null, and the list
    // stays empty. A step without child commands gives an empty list as well.
    const QUndoCommand *step = stack.command(stack.count() - 1);
    for (int i = 0; step && i < step->childCount(); ++i)
        texts.append(step->child(i)->text());
    // Sorting frees the rows from the order in which a command visits the selected items, so the
    // expected texts must be written in sorted order too.
    texts.sort();
    return texts;
}

} // namespace

void TestEditMeasures::commandSteps_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("prepared");
    QTest::addColumn<QString>("picks");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("macro");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("changed");

    // The digest line of a chord member with its shifts back at zero. %1 takes the pitch, and %2
    // is 0 for the chord's first note and 1 for the later ones.
    const QString chordLine = QStringLiteral("  1/0 %1 0 4 0 0 %2 - 0 0 0 marks - - -");
    for (const bool horizontal : {true, false}) {
        const char *flow = horizontal ? "horizontal" : "vertical";
        // Adds a row under a name that carries the direction and fills the first column, so what
        // is streamed after it starts at the prepared column.
        auto row = [&](const char *name) -> QTestData & { return QTest::addRow("%s %s", name, flow) << horizontal; };

        // Kinds: 0 measure frame, 1 line-break marker, 2 page-break marker, 4 notation,
        // 5 directive, 6 direction, 9 note.
        row("line break at two frames, the note passed over")
            << QString() << QStringLiteral("9:0 0:0 0:3") << QStringLiteral("insertLineBreak")
            << QStringLiteral("InsertLineBreak") << QStringList {"InsertLineBreak", "InsertLineBreak"}
            << QStringList {"measure 0 1 1 ending 0.1,0.2", "measure 3 1 1"};
        // A measure's digest line gives its index, its scale and the number of its break kind, so
        // "measure 0 1 2" is measure 0 at scale 1 with a page break. The ending values belong to
        // the fixture and must come through unchanged. Step texts are compared exactly, including
        // the lower-case start of this macro's name.
        row("page break") << QString() << QStringLiteral("0:0") << QStringLiteral("insertPageBreak")
                          << QStringLiteral("insertPageBreak") << QStringList {"InsertPageBreak"}
                          << QStringList {"measure 0 1 2 ending 0.1,0.2"};
        row("white page break") << QString() << QStringLiteral("0:3") << QStringLiteral("insertWhitePageBreak")
                                << QStringLiteral("InsertWhitePageBreak") << QStringList {"InsertWhitePageBreak"}
                                << QStringList {"measure 3 1 3"};
        // A measure holds one break: the new line break replaces the page break that stood there
        // instead of joining it.
        row("line break over a nonfit page break")
            << QString() << QStringLiteral("0:2") << QStringLiteral("insertLineBreak")
            << QStringLiteral("InsertLineBreak") << QStringList {"InsertLineBreak"} << QStringList {"measure 2 1 1"};
        // The command switches each break to its counterpart: the line break of measure 1 becomes
        // kind 4, its nonfit form, and the nonfit page break of measure 2 becomes the plain kind
        // 2. Both changes share one step.
        row("fitting of a line and a nonfit page break")
            << QString() << QStringLiteral("1:0 2:0") << QStringLiteral("changeBreakFitting")
            << QStringLiteral("Change Break Fitting") << QStringList {"ChangeBreakFitting", "ChangeBreakFitting"}
            << QStringList {"measure 1 1 4", "measure 2 1 2"};
        // Removing the .noPrev directive shows in two digest lines, the note's own and a flags
        // line. The third changed line is the measure that loses its break.
        row("delete a page-break marker and a .noPrev directive")
            << QString() << QStringLiteral("2:0 5:2") << QStringLiteral("deleteSelectedSymbol")
            << QStringLiteral("Delete Directives") << QStringList {"DeletePageBreak", "delete directive"}
            << QStringList {"  0/0 A 0 5 0 0 0 - 0 0 0 marks - - -", "measure 2 1 0", "flags 1/0/0/1 '' 1000 0:0"};
        // The macro keeps its general name although the break is all that goes, and the selected
        // notation adds neither a child command nor a changed line.
        row("delete a line-break marker and a notation passed over")
            << QString() << QStringLiteral("1:0 4:0") << QStringLiteral("deleteSelectedSymbol")
            << QStringLiteral("Delete Directives") << QStringList {"DeleteLineBreak"} << QStringList {"measure 1 1 0"};
        // An articulation is drawn at one size: a scale would change only the file.
        row("larger: a measure, an articulation passed over and a direction")
            << QString() << QStringLiteral("0:1 4:0 6:0") << QStringLiteral("larger")
            << QStringLiteral("measure scale change") << QStringList {"ScaleDirection", "ScaleMeasure"}
            << QStringList {"  0/0 dir 1 dolce - - 0 1.1 0", "measure 1 1.1 1"};
        row("larger by a little") << QString() << QStringLiteral("0:0") << QStringLiteral("largerLittle")
                                  << QStringLiteral("measure scale change") << QStringList {"ScaleMeasure"}
                                  << QStringList {"measure 0 1.01 0 ending 0.1,0.2"};
        // The factor is the exact inverse of the larger step, 1/1.1, and not 0.9. It is written
        // with the digest's own number format so that the strings match.
        row("smaller") << QString() << QStringLiteral("0:3") << QStringLiteral("smaller")
                       << QStringLiteral("measure scale change") << QStringList {"ScaleMeasure"}
                       << QStringList {QStringLiteral("measure 3 %1 0").arg(digest::num(1.0 / 1.1))};
        row("smaller by a little: an articulation passed over and a direction")
            << QString() << QStringLiteral("4:1 6:2") << QStringLiteral("smallerLittle")
            << QStringLiteral("measure scale change") << QStringList {"ScaleDirection"}
            << QStringList {QStringLiteral("  0/0 dir 1 rit. - - 0 %1 0").arg(digest::num(1.0 / 1.01))};
        // The prepared scales are 1.5 on the measure and 2.0 on the notation and the direction.
        // Only the first two return to 1: the direction is selected too, but no changed line is
        // expected for it.
        row("reset scale: a measure and a notation, the direction kept")
            << QStringLiteral("scaled") << QStringLiteral("0:0 4:0 6:0") << QStringLiteral("resetScaleCommand")
            << QStringLiteral("resetScaleCommand") << QStringList {"Scale", "ScaleNotation"}
            << QStringList {"measure 0 1 0 ending 0.1,0.2",
                            "  0/0 D 0 5 0 0 0 - 0 0 0 n3:-:0:1:0:0 d.):- l1:c:- marks - - -"};
        // This reset needs no selection and takes back both prepared measures, 1.5 and 0.8. Its
        // step has no child commands, hence the empty list of texts, and the scales of the
        // notation and the direction stay as they are.
        row("reset the size of every measure") << QStringLiteral("scaled") << QString()
                                               << QStringLiteral("resetSizeMeasures") << QStringLiteral("ResetMeasureScale")
                                               << QStringList() << QStringList {"measure 0 1 0 ending 0.1,0.2", "measure 3 1 0"};
        // Item 4 is the chord's first note, and the reset spreads to the whole chord, with one
        // child command for each of its three notes. The prepared shift of the note after the
        // chord must stay, so no line is listed for it.
        row("reset the note shift of a chord's first note")
            << QStringLiteral("shifted") << QStringLiteral("9:4") << QStringLiteral("resetNoteShiftCommand")
            << QStringLiteral("ResetNoteShift") << QStringList {"ResetNoteShift", "ResetNoteShift", "ResetNoteShift"}
            << QStringList {chordLine.arg(QStringLiteral("C"), QStringLiteral("0")),
                            chordLine.arg(QStringLiteral("E"), QStringLiteral("1")),
                            chordLine.arg(QStringLiteral("G"), QStringLiteral("1"))};
    }
}

void TestEditMeasures::commandSteps()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, prepared);
    QFETCH(QString, picks);
    QFETCH(QString, command);
    QFETCH(QString, macro);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, changed);

    edit::View view(QStringLiteral("edit-symbols.xml"), horizontal);
    QVERIFY(view.exposed);
    prepare(*view, prepared);
    // Taken after the preparation, so the comparison shows what the command changed and not what
    // was set up for it.
    const QStringList modelBefore = edit::modelLines(*view);
    const QStringList sceneBefore = edit::sceneLines(*view);
    QVERIFY(view.select(picked(view, picks)));
    // The step draws the score again, wholly or the pages it changed.
    const int builds = view->scene->builds;

    // The command works on whatever is selected at this moment, so nothing may redraw the score
    // between the selection and this call.
    commandNamed(command)(*view);
    const QStringList modelAfter = edit::modelLines(*view);
    const QStringList sceneAfter = edit::sceneLines(*view);
    // The list must match in full: a change anywhere else in the model would add a line and fail
    // the row.
    QCOMPARE(edit::changedLines(modelBefore, modelAfter), changed);
    QVERIFY(view->scene->builds > builds);
    // A count of 1 shows that the whole selection was handled in a single step and that neither
    // preparing nor selecting left a step of its own.
    QCOMPARE(view->undoStack->count(), 1);
    QCOMPARE(view->undoStack->undoText(), macro);
    QCOMPARE(stepTexts(*view->undoStack), texts);

    // Undo is checked against the scene as well as the model, since a model put back without a
    // redraw would leave the old marks on the page.
    view->undo();
    QCOMPARE(edit::modelLines(*view), modelBefore);
    QCOMPARE(edit::sceneLines(*view), sceneBefore);
    view->redo();
    QCOMPARE(edit::modelLines(*view), modelAfter);
    QCOMPARE(edit::sceneLines(*view), sceneAfter);
}

void TestEditMeasures::deleteBreakAndDirectivesInOneStep_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

// A page-break marker, a ".noPrev" and a long-repeat directive: one step, one undo.
void TestEditMeasures::deleteBreakAndDirectivesInOneStep()
{
    QFETCH(bool, horizontal);
    edit::View view(QStringLiteral("edit-longrepeat.xml"), horizontal);
    QVERIFY(view.exposed);
    const QList<QGraphicsItem *> directives = view.itemsOfKind(ItemDirective);
    QCOMPARE(directives.size(), 2);
    // The pointer is read again after the deletion, so this test relies on the command changing
    // the note in place and not replacing it.
    const Note *repeating = view->measures[0]->meParts[0]->voices[0]->notes[0];
    QCOMPARE(repeating->longRepeat, 2);
    const QStringList modelBefore = edit::modelLines(*view);
    const QStringList sceneBefore = edit::sceneLines(*view);
    // The directives are selected in the reverse of their listed order, and the result must not
    // depend on that.
    QVERIFY(view.select({view.first(ItemPageBreak), directives[1], directives[0]}));

    view->deleteSelectedSymbol();
    QCOMPARE(view->undoStack->count(), 1);
    QCOMPARE(view->undoStack->undoText(), QStringLiteral("Delete Directives"));
    // The long-repeat directive is deleted by a command with a text of its own, and the note's
    // longRepeat count goes from 2 to 0 with it. The .noPrev directive takes the note's noPrev
    // flag along in the same way.
    QCOMPARE(stepTexts(*view->undoStack),
             (QStringList {"DeletePageBreak", "delete directive", "delete directive long repeat"}));
    QCOMPARE(view->measures[1]->userBreakType, BreakNone);
    QCOMPARE(repeating->longRepeat, 0);
    QVERIFY(!view->measures[1]->meParts[0]->voices[0]->notes[1]->noPrev);
    QVERIFY(view.itemsOfKind(ItemDirective).isEmpty());
    const QStringList modelAfter = edit::modelLines(*view);
    const QStringList sceneAfter = edit::sceneLines(*view);

    view->undo();
    QCOMPARE(edit::modelLines(*view), modelBefore);
    QCOMPARE(edit::sceneLines(*view), sceneBefore);
    view->redo();
    QCOMPARE(edit::modelLines(*view), modelAfter);
    QCOMPARE(edit::sceneLines(*view), sceneAfter);
}

void TestEditMeasures::deletedNonfitBreakComesBackAsItself()
{
    // The fixture's nonfit kind is the point here: an undo that put back a plain page break would
    // also show a marker, so the kind itself is compared.
    edit::View view(QStringLiteral("edit-symbols.xml"), true);
    QCOMPARE(view->measures[2]->userBreakType, BreakPageNonFit);
    QVERIFY(view.select({view.first(ItemPageBreak)}));
    view->deleteSelectedSymbol();
    QCOMPARE(view->measures[2]->userBreakType, BreakNone);
    view->undo();
    QCOMPARE(view->measures[2]->userBreakType, BreakPageNonFit);
    // The marker must also be drawn again, and at the measure it was deleted from.
    QCOMPARE(itemTag(view.first(ItemPageBreak), KeyMeasure).toInt(), 2);
}

void TestEditMeasures::changeFittingTwice()
{
    edit::View view(QStringLiteral("edit-symbols.xml"), false);
    for (const BreakKind expected : {BreakLineNonFit, BreakLine}) {
        // The marker shows the plain kind whatever the fitting.
        QVERIFY(view.select({view.first(ItemLineBreak)}));
        // Each round leaves a step and redraws the score, which is why the marker is looked up and
        // selected anew every time. The kind goes from line to nonfit line and back.
        view->changeBreakFitting();
        QCOMPARE(view->measures[1]->userBreakType, expected);
    }
    // The two changes stay separate steps and do not cancel out, so the first undo gives the
    // nonfit kind and the second the fixture's plain one.
    QCOMPARE(view->undoStack->count(), 2);
    view->undo();
    QCOMPARE(view->measures[1]->userBreakType, BreakLineNonFit);
    view->undo();
    QCOMPARE(view->measures[1]->userBreakType, BreakLine);
}

// With nothing to act on, no command takes a step or lays the score out again.
void TestEditMeasures::emptySelections_data()
{
    QTest::addColumn<QString>("picks");
    QTest::addColumn<QString>("command");

    // The first four rows select an item of a kind the command does not act on, a note or a
    // measure frame. The last two select nothing at all.
    QTest::newRow("line break, a note only") << QStringLiteral("9:0") << QStringLiteral("insertLineBreak");
    QTest::newRow("fitting, a frame only") << QStringLiteral("0:0") << QStringLiteral("changeBreakFitting");
    QTest::newRow("delete, a note only") << QStringLiteral("9:0") << QStringLiteral("deleteSelectedSymbol");
    QTest::newRow("scale, a note only") << QStringLiteral("9:0") << QStringLiteral("larger");
    QTest::newRow("note shift, nothing") << QString() << QStringLiteral("resetNoteShiftCommand");
    QTest::newRow("reset scale, nothing") << QString() << QStringLiteral("resetScaleCommand");
}

void TestEditMeasures::emptySelections()
{
    QFETCH(QString, picks);
    QFETCH(QString, command);

    edit::View view(QStringLiteral("edit-symbols.xml"), true);
    QVERIFY(view.select(picked(view, picks)));
    const QStringList modelBefore = edit::modelLines(*view);
    // A QPointer turns null once its object is destroyed, so the last check fails if the command
    // caused the scene's watcher to be thrown away.
    const QPointer<QGraphicsObject> watcher = view->scene->watcher;

    commandNamed(command)(*view);
    QCOMPARE(edit::modelLines(*view), modelBefore);
    QCOMPARE(view->undoStack->count(), 0);
    QVERIFY(!watcher.isNull());
}

void TestEditMeasures::measureAfterJoinedRests_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("changed");
    for (const bool horizontal : {true, false}) {
        const char *flow = horizontal ? "horizontal" : "vertical";
        QTest::addRow("line break, %s", flow) << horizontal << QStringLiteral("insertLineBreak")
                                              << QStringList {"measure 6 1 1"};
        // Index 6 is the same in both directions and for all three commands, as the joined run
        // comes before the measure they act on.
        QTest::addRow("page break, %s", flow) << horizontal << QStringLiteral("insertPageBreak")
                                              << QStringList {"measure 6 1 2"};
        QTest::addRow("larger, %s", flow) << horizontal << QStringLiteral("larger")
                                          << QStringList {"measure 6 1.1 0"};
    }
}

// With the rests of measures 3 to 6 joined into one frame, the frame after it is the fourth
// shown: a break or a scale put on it lands on measure 7 (index 6), not inside the run.
void TestEditMeasures::measureAfterJoinedRests()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, command);
    QFETCH(QStringList, changed);

    edit::View view(QStringLiteral("edit-rests.xml"), horizontal);
    QVERIFY(view.exposed);
    view->multiMeasureRests();
    // Drops whatever joining the rests left on the stack without undoing it, so the rests stay
    // joined and the single undo below concerns the command alone.
    view->undoStack->clear();
    // The first measure of the run carries its length: index 2 stands for the four measures 2 to
    // 5.
    QCOMPARE(view->measures[2]->multiMeasureRestsJS, 4);
    const QList<QGraphicsItem *> frames = view.itemsOfKind(ItemMeasure);
    QCOMPARE(frames.size(), 5);
    // The tag counts the frames as shown and not the measures of the model. The frames are 0, 1,
    // the joined run 2 to 5, and then measure 6, so the command has to turn shown frame 3 into
    // model index 6.
    QCOMPARE(itemTag(frames[3], KeyMeasure).toInt(), 3);
    const QStringList modelBefore = edit::modelLines(*view);
    QVERIFY(view.select({frames[3]}));

    commandNamed(command)(*view);
    const QStringList modelAfter = edit::modelLines(*view);
    QCOMPARE(edit::changedLines(modelBefore, modelAfter), changed);
    view->undo();
    QCOMPARE(edit::modelLines(*view), modelBefore);
    view->redo();
    QCOMPARE(edit::modelLines(*view), modelAfter);
}

void TestEditMeasures::autoNewlineOffKeepsComputedBreaks()
{
    edit::View view(QStringLiteral("edit-symbols.xml"), true);
    QVERIFY(!view->page->autoNewLine);
    // Reads the flags anew at each call, so the same function serves for the lists before and
    // after the command.
    const auto breaks = [&] {
        QList<QPair<bool, bool>> flags;
        for (const Measure *measure : std::as_const(view->measures))
            flags.append({measure->lineBreak, measure->pageBreak});
        return flags;
    };
    const QList<QPair<bool, bool>> before = breaks();
    // Makes sure the fixture has at least one line break that is not a page break. With no break
    // at all the comparison at the end would prove nothing.
    QVERIFY(before.contains(qMakePair(true, false)));
    QVERIFY(view.select({view.first(ItemMeasure)}));
    // A scale of 1.01 is enough to have the score laid out again, and with automatic new lines off
    // that layout must leave every line and page break where it was.
    view->scaleSelectedItems(true, true);
    QCOMPARE(view->measures[0]->userScale, 1.01);
    QCOMPARE(breaks(), before);
}

// Every member of a chord carries the chord's count: a later member resets itself and the
// members after it, never the note that follows the chord.
void TestEditMeasures::resetNoteShiftOfLaterChordMember()
{
    edit::View view(QStringLiteral("edit-symbols.xml"), true);
    prepare(*view, QStringLiteral("shifted"));
    const QList<QGraphicsItem *> notes = view.itemsOfKind(ItemNote);
    QVERIFY(view.select({notes[5]}));
    // Confirms that item 5 is the chord's second note, so the reset starts inside the chord.
    QCOMPARE(itemTag(notes[5], KeyNote).toInt(), 1);
    const QList<Note *> &voice = view->measures[0]->meParts[1]->voices[0]->notes;
    QCOMPARE(voice[1]->numChordNotes, 3);
    view->resetNoteShiftCommand();
    const QList<double> shifts = {voice[0]->noteShiftMajor, voice[1]->noteShiftMajor, voice[2]->noteShiftMajor,
                                  voice[3]->noteShiftMajor};
    // The shifts were 0.5, 1.5, 2.5 and 3.5. Clearing the chord's count of 3 from note 1 onwards
    // would reach note 3 and lose its 3.5, so the reset has to stop at the end of the chord, which
    // is note 2.
    QCOMPARE(shifts, (QList<double> {0.5, 0.0, 0.0, 3.5}));
}

// A step whose measure no longer exists changes nothing, done or undone.
void TestEditMeasures::unresolvedTargetsDoNothing()
{
    edit::View view(QStringLiteral("edit-symbols.xml"), true);
    const QStringList modelBefore = edit::modelLines(*view);
    SymbolRef gone;
    // One past the last index, the nearest value that names no measure.
    gone.measure = int(view->measures.size());
    // QUndoStack::push runs the command's redo at once and takes ownership of it, so each command
    // has already been carried out once before the comparison below.
    view->undoStack->push(new InsertLineBreak(&*view, gone));
    view->undoStack->push(new DeletePageBreak(&*view, gone));
    view->undoStack->push(new ChangeBreakFitting(&*view, gone));
    view->undoStack->push(new ScaleMeasure(&*view, gone, 2.0));
    QCOMPARE(edit::modelLines(*view), modelBefore);
    // Four undos for the four pushed commands, and then four redos, so each command is also tried
    // in both directions from the stack.
    for (int i = 0; i < 4; ++i)
        view->undo();
    QCOMPARE(edit::modelLines(*view), modelBefore);
    for (int i = 0; i < 4; ++i)
        view->redo();
    QCOMPARE(edit::modelLines(*view), modelBefore);
}

// The class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// here, after the declaration.
QTEST_MAIN(TestEditMeasures)
#include "tst_editmeasures.moc"
