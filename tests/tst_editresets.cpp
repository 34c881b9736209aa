// The reset, tie, slur and visibility commands of the score view, each pushed as undo steps.

#include "edit/offsetcommands.h"
#include "editsteps.h"
#include "model/lyrics.h"
#include "model/notation.h"

#include <QTest>

using namespace edit;

namespace {

// The symbols of the fixtures that the cases click, by kind and place among the shown items.
const Pick titleCredit {ItemCredit, 0};
// The same pick also serves resetAllPositions(), which opens "edit-slurs.xml"; there it means
// direction 0 of that score. A pick is only a kind and a place, so it depends on the score it is
// resolved in.
const Pick dolce {ItemDirection, 0};
const Pick firstLyric {ItemLyric, 0};
// Used with "edit-slurs.xml", in the lyrics row of resetAllPositions_data().
const Pick secondLyric {ItemLyric, 1};
const Pick kinkoNote {ItemNote, 0};
const Pick staffChordNote {ItemNote, 4};
const Pick staffTiedNote {ItemNote, 7};
const Pick upBow {ItemUpBow, 0};
const Pick stopped {ItemStopped, 0};
// In "edit-symbols.xml", whose slurs are not read (they carry no number).
const Pick accent {ItemNotation, 0};
// In "edit-slurs.xml".
const Pick firstSlur {ItemNotation, 0};
// The place counts all notations together, so slurs (0 and 3) and articulations (1 and 5) share
// one numbering. A notation added early in the score would shift the picks after it.
const Pick slurredAccent {ItemNotation, 1};
const Pick secondSlur {ItemNotation, 3};
const Pick staccato {ItemNotation, 5};

// Both coordinates differ from zero, so a reset that forgot one axis would still show. Credits and
// endings are moved by five times this, (1.5, -1.0).
const QPointF moved(0.3, -0.2);

// Moves the symbol as a drag would.
void pushMove(Score &score, const SymbolRef &ref)
{
    // Each kind has its own move command, chosen by the type of the reference. Kinds without one,
    // such as a note, a measure or a line break, return before the push, so a mixed list of picks
    // can be passed whole.
    QUndoCommand *command = nullptr;
    switch (ref.type) {
    case ItemCredit:
        command = new CreditMove(&score, ref, moved * 5.0);
        break;
    case ItemNotation:
        command = new NotationMove(&score, ref, moved);
        break;
    case ItemDirection:
        command = new DirectionMove(&score, ref, moved);
        break;
    case ItemDirective:
        command = new DirectiveMove(&score, ref, moved);
        break;
    case ItemOctaveInstruction:
        command = new OctaveInstMove(&score, ref, moved);
        break;
    case ItemLyric:
        command = new LyricMove(&score, ref, moved);
        break;
    case ItemFingering:
        command = new FingeringMove(&score, ref, moved);
        break;
    case ItemEnding:
        command = new EndingMove(&score, ref, moved * 5.0);
        break;
    case ItemHarmonic:
        command = new HarmonicMove(&score, ref, moved);
        break;
    case ItemStopped:
        command = new StoppedMove(&score, ref, moved);
        break;
    case ItemUpBow:
        command = new UpBowMove(&score, ref, moved);
        break;
    default:
        return;
    }
    // Pushing runs the command's redo() at once and hands its ownership to the stack, so the score
    // is already changed on return and nothing here deletes the command.
    score.undoStack->push(command);
}

// Puts a symbol's offset back to never moved.
void unmove(OffsetRatio &record)
{
    // The parameter is a reference to the offset part only. A note or a notation passed here keeps
    // its other fields, such as tieReverse or slurShiftY1, because the assignment replaces no more
    // than the OffsetRatio.
    record = OffsetRatio();
}

// A direction or a lyric, whose pair is kept in note-font ratios.
template<typename Record>
void unmoveText(Record &record)
{
    // The flag and the pair are cleared together: a zero pair with the flag still set would not
    // equal a symbol that was never moved.
    record.edited = false;
    record.offsetFontRatioX = record.offsetFontRatioY = 0.0;
}

// What "Reset Position" does to each symbol, made by hand.
void resetByHand(Score &score, const QList<SymbolRef> &refs)
{
    // Writes straight to the model, past the undo stack, to give the result that the real command
    // is compared with. Kinds that have nothing to reset fall to the default and stay as they are,
    // matching pushMove().
    for (const SymbolRef &ref : refs) {
        switch (ref.type) {
        case ItemCredit:
            unmove(*score.creditAt(ref));
            break;
        case ItemNotation:
            unmove(*score.notationAt(ref));
            break;
        case ItemDirection:
            unmoveText(*score.directionAt(ref));
            break;
        case ItemDirective:
            unmove(*score.directiveAt(ref));
            break;
        case ItemOctaveInstruction:
            unmove(*score.noteAt(ref));
            break;
        case ItemLyric:
            unmoveText(*score.lyricAt(ref));
            break;
        case ItemFingering:
            unmove(*score.fingeringAt(ref));
            break;
        case ItemEnding:
            // An ending has no flag: it goes to (0, 0), wherever it was read.
            score.measureAt(ref)->endingOffset = QPointF();
            break;
        case ItemHarmonic:
            unmove(*score.harmonicAt(ref));
            break;
        case ItemStopped:
            unmove(*score.stoppedAt(ref));
            break;
        case ItemUpBow:
            unmove(*score.upBowAt(ref));
            break;
        default:
            break;
        }
    }
}

// Pushes the moves one by one in list order. Its signature is the one prepare() takes, so the
// tests pass it by name.
void moveAll(Score &score, const QList<SymbolRef> &refs)
{
    for (const SymbolRef &ref : refs)
        pushMove(score, ref);
}

// The texts of the commands inside the last step.
QStringList stepTexts(const Score &score)
{
    // index() is the number of steps now done, so index() - 1 is the latest done one, not one that
    // was undone. On an empty stack this asks for command(-1), which is null, and the loop
    // condition then leaves the list empty.
    QStringList texts;
    const QUndoCommand *step = score.undoStack->command(score.undoStack->index() - 1);
    for (int i = 0; step && i < step->childCount(); ++i)
        texts.append(step->child(i)->text());
    return texts;
}

// Adds the row twice, once for each writing direction. The direction is streamed first, so
// "horizontal" must be the first column a _data function adds, and the callback streams the rest
// in column order. "CreditMoveReset" gives "CreditMoveReset, horizontal" and "CreditMoveReset,
// vertical".
void addRows(const char *name, const std::function<void(QTestData &)> &columns)
{
    columns(QTest::addRow("%s, horizontal", name) << true);
    columns(QTest::addRow("%s, vertical", name) << false);
}

// One row for each writing direction, and nothing else to vary.
void bothDirections()
{
    // Adds the column as well as the rows, so a _data function that calls this needs nothing more.
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

using Command = std::function<void(Score &)>;

} // namespace

// Lets a test table hold a Command in a column and QFETCH read it back. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace, and before the first use of the type
// in addColumn().
Q_DECLARE_METATYPE(Command)

class TestEditResets : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: it runs the one ending in _data first to fill the table, then
    // calls the test once for each row.
    void resetPosition_data();
    void resetPosition();
    void resetAllPositions_data();
    void resetAllPositions();
    void tieReverse_data();
    void tieReverse();
    void tieReverseTwice_data();
    void tieReverseTwice();
    void slurShift_data();
    void slurShift();
    void slurShiftTwice_data();
    void slurShiftTwice();
    void slurShiftOfTwoSlurs_data();
    void slurShiftOfTwoSlurs();
    void visibility_data();
    void visibility();
};

// One pair of rows for each of the eleven kinds, then two mixed selections, which makes 26 rows.
// The mixed ones show that several symbols share one step and that symbols without an offset
// command add nothing to it.
void TestEditResets::resetPosition_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QList<Pick>>("picks");
    QTest::addColumn<QStringList>("texts");

    const struct
    {
        // Serves twice: as the row's name and as the text expected of the single command inside
        // the step.
        const char *name;
        Pick pick;
    } kinds[] = {
        {"CreditMoveReset", titleCredit},
        {"NotationMoveReset", accent},
        {"DirectionMoveReset", dolce},
        {"DirectiveMoveReset", {ItemDirective, 0}},
        {"OctaveInstMoveReset", {ItemOctaveInstruction, 0}},
        {"LyricMoveReset", firstLyric},
        {"FingeringMoveReset", {ItemFingering, 0}},
        {"EndingMoveReset", {ItemEnding, 0}},
        {"HarmonicMoveReset", {ItemHarmonic, 0}},
        {"StoppedMoveReset", stopped},
        {"UpBowMoveReset", upBow},
    };
    for (const auto &kind : kinds) {
        // Capturing kind by reference is sound because addRows() calls the lambda before it
        // returns and does not keep it.
        addRows(kind.name, [&kind](QTestData &row) {
            row << QList<Pick> {kind.pick} << QStringList {QLatin1String(kind.name)};
        });
    }
    addRows("up-bow, stopped and credit", [](QTestData &row) {
        row << QList<Pick> {upBow, stopped, titleCredit}
            << QStringList {QStringLiteral("UpBowMoveReset"), QStringLiteral("StoppedMoveReset"),
                            QStringLiteral("CreditMoveReset")};
    });
    // Four symbols are selected but one text is expected: the note, the measure and the break mark
    // must not add a command or stop the credit from being reset.
    addRows("credit, note, measure and break mark", [](QTestData &row) {
        row << QList<Pick> {titleCredit, kinkoNote, {ItemMeasure, 3}, {ItemLineBreak, 0}}
            << QStringList {QStringLiteral("CreditMoveReset")};
    });
}

// The symbols are moved first; the reset puts each back at (0, 0), unmoved.
void TestEditResets::resetPosition()
{
    QFETCH(bool, horizontal);
    QFETCH(QList<Pick>, picks);
    QFETCH(QStringList, texts);
    View view(QStringLiteral("edit-symbols.xml"), horizontal);
    QVERIFY(view.exposed);
    const QList<SymbolRef> refs = refsOf(view, picks);
    prepare(view, refs, moveAll);
    // Taken after the moves, so the step is measured from the moved state and undoing it has to
    // bring the moved offsets back, not the places first read.
    const Snapshot before = snapshot(*view);
    QVERIFY(view.select(itemsOf(view, picks)));
    // Gives the scene a guide line beforehand, so that the check after the command shows the reset
    // turning it off.
    view->scene->setGuideLine(QLineF(0, 0, 10, 10));

    view->resetMoveCommand();

    QVERIFY(!view->scene->guideLineOn);
    QCOMPARE(view->undoStack->undoText(), QStringLiteral("resetMoveCommand"));
    QStringList pushed = stepTexts(*view);
    // The scene gives its selection in an order of its own.
    pushed.sort();
    // Both lists are sorted, so only the set of commands counts. The expected up-bow, stopped,
    // credit becomes CreditMoveReset, StoppedMoveReset, UpBowMoveReset.
    texts.sort();
    QCOMPARE(pushed, texts);
    checkStep(view, before, QStringLiteral("resetMoveCommand"));
    // A failed check inside a helper returns from the helper only, so the test has to ask for
    // itself before it goes on.
    if (QTest::currentTestFailed())
        return;
    checkChangedAs(view, refs, resetByHand);
}

// Here "moved" lists the symbols to move first, "kind" is what the command is asked to reset, and
// "byHand" is the change the model should then show. An empty "texts" means that no step is
// expected.
void TestEditResets::resetAllPositions_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<Pick>>("moved");
    QTest::addColumn<ModelChange>("byHand");
    QTest::addColumn<QStringList>("texts");

    // Slurs and the fermata, never moved, keep their places.
    addRows("articulations", [](QTestData &row) {
        // All three picks are moved, the slur first. The change by hand works on refs.mid(1), the
        // accent and the staccato, so two commands are expected and the slur keeps what its move
        // gave it.
        row << int(ItemNotation) << QList<Pick> {firstSlur, slurredAccent, staccato}
            << ModelChange([](Score &score, const QList<SymbolRef> &refs) {
                   resetByHand(score, refs.mid(1));
               })
            << QStringList(2, QStringLiteral("NotationMoveReset"));
    });
    // Only the lyric moved by hand is reset: the others have no offset to lose.
    addRows("lyrics", [](QTestData &row) {
        row << int(ItemLyric) << QList<Pick> {secondLyric}
            << ModelChange(resetByHand)
            << QStringList(1, QStringLiteral("LyricMoveReset"));
    });
    // A direction is moved as well, yet no step is expected when this kind is reset as a whole.
    // The empty ModelChange is not called, since the test returns early on empty texts.
    addRows("directions", [](QTestData &row) {
        row << int(ItemDirection) << QList<Pick> {dolce} << ModelChange() << QStringList();
    });
}

void TestEditResets::resetAllPositions()
{
    QFETCH(bool, horizontal);
    QFETCH(int, kind);
    // This local hides the offset of the same name at the top of the file. pushMove() still uses
    // that offset.
    QFETCH(QList<Pick>, moved);
    QFETCH(ModelChange, byHand);
    QFETCH(QStringList, texts);
    View view(QStringLiteral("edit-slurs.xml"), horizontal);
    QVERIFY(view.exposed);
    const QList<SymbolRef> refs = refsOf(view, moved);
    prepare(view, refs, moveAll);
    const Snapshot before = snapshot(*view);

    // Nothing is selected first, unlike in resetPosition(): the command takes its symbols by kind.
    // The kind travels through the table as an int and is cast back here.
    view->resetAllMoveCommand(GraphicsItemType(kind));

    // Nothing to reset takes no step.
    if (texts.isEmpty()) {
        QCOMPARE(view->undoStack->count(), before.steps);
        QCOMPARE(modelLines(*view), before.model);
        return;
    }
    // No sort is needed, because the texts within one row are all the same.
    QCOMPARE(stepTexts(*view), texts);
    checkStep(view, before, QStringLiteral("resetMoveCommand"));
    if (QTest::currentTestFailed())
        return;
    // An empty byHand stands for a step that leaves the model as it was. The two rows that get
    // this far both supply one.
    if (byHand)
        checkChangedAs(view, refs, byHand);
    else
        QCOMPARE(modelLines(*view), before.model);
}

// "reversed" tells whether the key should take effect. The last row expects false, and the test
// then requires both the step count and the model to be unchanged.
void TestEditResets::tieReverse_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<Pick>("note");
    QTest::addColumn<bool>("reversed");

    addRows("a tied staff note", [](QTestData &row) { row << staffTiedNote << true; });
    addRows("a chord's staff note", [](QTestData &row) { row << staffChordNote << true; });
    addRows("a note of another notation", [](QTestData &row) { row << kinkoNote << false; });
}

// Key X on a note: staff notes change their tie; other notes take no step.
void TestEditResets::tieReverse()
{
    QFETCH(bool, horizontal);
    QFETCH(Pick, note);
    QFETCH(bool, reversed);
    View view(QStringLiteral("edit-symbols.xml"), horizontal);
    QVERIFY(view.exposed);
    const QList<SymbolRef> refs = refsOf(view, {note});
    const Snapshot before = snapshot(*view);
    QVERIFY(view.select(itemsOf(view, {note})));

    view->tieReverseUserCommand();

    if (!reversed) {
        QCOMPARE(view->undoStack->count(), before.steps);
        QCOMPARE(modelLines(*view), before.model);
        return;
    }
    QCOMPARE(stepTexts(*view), QStringList(1, QStringLiteral("TieReverseUserCommand")));
    checkStep(view, before, QStringLiteral("tieReverseUser"));
    if (QTest::currentTestFailed())
        return;
    // Sets the flag to true instead of flipping it, which matches the command only while the
    // picked notes start with tieReverse false in the score.
    checkChangedAs(view, refs, [](Score &score, const QList<SymbolRef> &notes) {
        score.noteAt(notes[0])->tieReverse = true;
    });
}

void TestEditResets::tieReverseTwice_data()
{
    bothDirections();
}

// The command flips the flag, so it goes from false to true and back to false. The second press is
// still a step of its own and does not take the first one off the stack.
void TestEditResets::tieReverseTwice()
{
    QFETCH(bool, horizontal);
    View view(QStringLiteral("edit-symbols.xml"), horizontal);
    QVERIFY(view.exposed);
    const SymbolRef ref = refsOf(view, {staffTiedNote}).first();
    const Snapshot unchanged = snapshot(*view);
    QVERIFY(view.select(itemsOf(view, {staffTiedNote})));
    view->tieReverseUserCommand();
    QVERIFY(view->noteAt(ref)->tieReverse);
    const Snapshot reversed = snapshot(*view);
    QVERIFY(view.select(itemsOf(view, {staffTiedNote})));

    view->tieReverseUserCommand();

    QCOMPARE(modelLines(*view), unchanged.model);
    QCOMPARE(sceneLines(*view), unchanged.scene);
    // Compared with the snapshot taken between the two presses, so that only the second step is
    // judged.
    checkStep(view, reversed, QStringLiteral("tieReverseUser"));
    view->undo();
    view->undo();
    QCOMPARE(modelLines(*view), unchanged.model);
    // Index 0 after two undos shows that the two presses left no more than two steps.
    QCOMPARE(view->undoStack->index(), 0);
}

void TestEditResets::slurShift_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("up");
    // Not a point but a pair of changes: x is added to slurShiftY1 and y to slurShiftY2. Up adds 5
    // and Down takes 5 away, so Alt and Down is (0, -5).
    QTest::addColumn<QPointF>("shift");

    // As the keys give them: Control moves the first control point, Alt the second.
    addRows("Control and Up", [](QTestData &row) { row << true << true << QPointF(5.0, 0.0); });
    addRows("Control and Down", [](QTestData &row) { row << true << false << QPointF(-5.0, 0.0); });
    addRows("Alt and Up", [](QTestData &row) { row << false << true << QPointF(0.0, 5.0); });
    addRows("Alt and Down", [](QTestData &row) { row << false << false << QPointF(0.0, -5.0); });
}

void TestEditResets::slurShift()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, first);
    QFETCH(bool, up);
    QFETCH(QPointF, shift);
    View view(QStringLiteral("edit-slurs.xml"), horizontal);
    QVERIFY(view.exposed);
    const QList<SymbolRef> refs = refsOf(view, {firstSlur});
    const Snapshot before = snapshot(*view);
    QVERIFY(view.select(itemsOf(view, {firstSlur})));

    view->slurShiftUpDownCommand(first, up);

    checkStep(view, before, QStringLiteral("SlurShiftChange"));
    if (QTest::currentTestFailed())
        return;
    // Adds to what the slur already has, as the command does, and leaves the other control point
    // alone because its part of the pair is 0.
    checkChangedAs(view, refs, [shift](Score &score, const QList<SymbolRef> &slurs) {
        Notation *slur = score.notationAt(slurs[0]);
        slur->slurShiftY1 += shift.x();
        slur->slurShiftY2 += shift.y();
    });
}

void TestEditResets::slurShiftTwice_data()
{
    bothDirections();
}

// Control and Up twice: the first control point 10 higher, in two steps.
void TestEditResets::slurShiftTwice()
{
    QFETCH(bool, horizontal);
    View view(QStringLiteral("edit-slurs.xml"), horizontal);
    QVERIFY(view.exposed);
    const SymbolRef ref = refsOf(view, {firstSlur}).first();
    const Snapshot unshifted = snapshot(*view);
    QVERIFY(view.select(itemsOf(view, {firstSlur})));
    view->slurShiftUpDownCommand(true, true);
    const Snapshot once = snapshot(*view);
    QVERIFY(view.select(itemsOf(view, {firstSlur})));

    view->slurShiftUpDownCommand(true, true);

    // The slur starts with no shift, so 0 + 5 + 5 gives 10, while the second control point stays
    // at 0.
    QCOMPARE(view->notationAt(ref)->slurShiftY1, 10.0);
    QCOMPARE(view->notationAt(ref)->slurShiftY2, 0.0);
    checkStep(view, once, QStringLiteral("SlurShiftChange"));
    view->undo();
    // After one undo a step of the same name is still on top, so the two presses were not merged
    // into one.
    QCOMPARE(view->undoStack->undoText(), QStringLiteral("SlurShiftChange"));
    view->undo();
    QCOMPARE(modelLines(*view), unshifted.model);
    QCOMPARE(sceneLines(*view), unshifted.scene);
}

void TestEditResets::slurShiftOfTwoSlurs_data()
{
    bothDirections();
}

// Two slurs and an accent: one step a slur; the accent is passed over.
void TestEditResets::slurShiftOfTwoSlurs()
{
    QFETCH(bool, horizontal);
    View view(QStringLiteral("edit-slurs.xml"), horizontal);
    QVERIFY(view.exposed);
    const QList<Pick> picks {firstSlur, slurredAccent, secondSlur};
    const QList<SymbolRef> refs = refsOf(view, picks);
    const Snapshot before = snapshot(*view);
    QVERIFY(view.select(itemsOf(view, picks)));

    view->slurShiftUpDownCommand(true, false);

    const Snapshot after = snapshot(*view);
    // No moves were prepared here, so the stack held nothing before the command and 2 is the whole
    // count. Unlike a position reset, which gathers its symbols into one step, this needs one undo
    // for each slur.
    QCOMPARE(after.steps, 2);
    QCOMPARE(view->undoStack->text(0), QStringLiteral("SlurShiftChange"));
    QCOMPARE(view->undoStack->text(1), QStringLiteral("SlurShiftChange"));
    view->undo();
    view->undo();
    QCOMPARE(modelLines(*view), before.model);
    QCOMPARE(sceneLines(*view), before.scene);
    view->redo();
    view->redo();
    QCOMPARE(modelLines(*view), after.model);
    QCOMPARE(sceneLines(*view), after.scene);
    view->undo();
    view->undo();
    // Both steps are undone by now, so the same change made by hand must give the model the
    // command gave. refs[1] is the accent and is left out. These writes bypass the undo stack, so
    // they come last.
    view->notationAt(refs[0])->slurShiftY1 -= 5.0;
    view->notationAt(refs[2])->slurShiftY1 -= 5.0;
    QCOMPARE(modelLines(*view), after.model);
}

void TestEditResets::visibility_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<Command>("command");
    QTest::addColumn<int>("visibility");

    addRows("Default", [](QTestData &row) {
        // A pointer to a member function of Score fits a Command, because std::function calls it
        // on the Score it is given. The expected value travels as an int and is cast back to
        // ItemVisibility in the test.
        row << Command(&Score::setDefaultVisibilityCommand) << int(VisibilityDefault);
    });
    addRows("Visible", [](QTestData &row) { row << Command(&Score::setVisibleCommand) << int(VisibilityVisible); });
    addRows("Invisible", [](QTestData &row) {
        row << Command(&Score::setInvisibleCommand) << int(VisibilityInvisible);
    });
}

// A notation, a direction and a lyric: the two that have a visibility get it in one step.
void TestEditResets::visibility()
{
    QFETCH(bool, horizontal);
    QFETCH(Command, command);
    QFETCH(int, visibility);
    View view(QStringLiteral("edit-symbols.xml"), horizontal);
    QVERIFY(view.exposed);
    const QList<Pick> picks {accent, dolce, firstLyric};
    const QList<SymbolRef> refs = refsOf(view, picks);
    // Set apart beforehand, so that every choice changes one of them.
    prepare(view, refs, [](Score &score, const QList<SymbolRef> &symbols) {
        // With the notation invisible and the direction visible, Default changes both, Visible
        // only the notation, and Invisible only the direction.
        score.notationAt(symbols[0])->visibility = VisibilityInvisible;
        score.directionAt(symbols[1])->visibility = VisibilityVisible;
    });
    const Snapshot before = snapshot(*view);
    QVERIFY(view.select(itemsOf(view, picks)));

    command(*view);

    // Only a symbol whose visibility the choice changes takes a command.
    QStringList changed;
    // The direction starts visible and the notation invisible, so each is left out for the choice
    // it already has. The names are appended in alphabetical order, so only the list read from the
    // step has to be sorted.
    if (visibility != VisibilityVisible)
        changed << QStringLiteral("ChangeVisibilityDirection");
    if (visibility != VisibilityInvisible)
        changed << QStringLiteral("ChangeVisibilityNotation");
    QStringList texts = stepTexts(*view);
    texts.sort();
    QCOMPARE(texts, changed);
    // The step carries this one text whichever kinds it holds, even when only the direction
    // changes.
    checkStep(view, before, QStringLiteral("change notation visibility"));
    if (QTest::currentTestFailed())
        return;
    // Setting both is harmless where one already has the value. The lyric, symbols[2], is not
    // touched, so any change the command made to it would show as a difference.
    checkChangedAs(view, refs, [visibility](Score &score, const QList<SymbolRef> &symbols) {
        score.notationAt(symbols[0])->visibility = ItemVisibility(visibility);
        score.directionAt(symbols[1])->visibility = ItemVisibility(visibility);
    });
}

// Supplies main(), with an application object for the scene. The class is declared in a .cpp file,
// so its moc output has to be included here, after the class.
QTEST_MAIN(TestEditResets)
#include "tst_editresets.moc"
