// The text commands of the score view: a font for credits and for direction texts, its
// removal, and the orientation of credits and directions; each one undo step.

#include "editsteps.h"
#include "model/credit.h"
#include "model/direction.h"
#include "model/style.h"

#include <QTest>

#include <optional>

using namespace edit;

namespace {

// The symbols of the fixture that the cases click.
const Pick titleCredit {ItemCredit, 0};
// The index picks the item of that kind, and the rows rely on it matching the model: titleCredit
// is checked against credits[0] and this one against credits[1].
const Pick composerCredit {ItemCredit, 1};
const Pick dolce {ItemDirection, 0};
const Pick rit {ItemDirection, 2};
// Selected along with the texts in some rows but absent from their expected changes, so a command
// that touched notations too would fail there.
const Pick accent {ItemNotation, 0};

// The three fonts differ in family and size (17, 9 and 13 points), so a comparison tells which of
// them a command read or applied.
const QFont chosenFont(QStringLiteral("Serif"), 17);
const QFont ownFont(QStringLiteral("Monospace"), 9);
const QFont otherOwnFont(QStringLiteral("Sans"), 13);

// Answers the font dialog with a font, or cancels it; keeps what the dialog was given.
class FontPrompter : public ScriptedPrompter
{
public:
    // An empty optional plays the user cancelling the dialog.
    explicit FontPrompter(std::optional<QFont> chosen) : answer(std::move(chosen)) {}

    // The request is recorded before the answer is looked at, so a cancelled dialog counts too. On
    // cancel ok is false and the initial font comes back, hence the caller has to look at ok and
    // not at the returned font.
    QFont font(QWidget *parent, const QString &title, const QFont &initial, bool *ok) override
    {
        parents.append(parent);
        titles.append(title);
        starts.append(initial);
        *ok = answer.has_value();
        return answer.value_or(initial);
    }

    // The three lists grow together, one entry a call, so the size of any of them is the number of
    // dialogs asked for.
    QList<QWidget *> parents;
    QStringList titles;
    QList<QFont> starts;

private:
    std::optional<QFont> answer;
};

using Command = std::function<void(Score &)>;
// The font the dialog is to start with, read from the score with its selection made.
using StartFont = std::function<QFont(const Score &)>;

// One row of textCommands: the model is prepared, the picks are selected, the command runs, and
// the result is compared with the change made by hand. The rows fill the fields by position, so a
// reordered field means reordering each row.
struct TextCase
{
    // The order counts: prepare and byHand receive the symbol references in this order and address
    // them by position.
    QList<Pick> picks;
    // Null when the row starts from the fixture as it was read.
    ModelChange prepare;
    Command command;
    // Empty for a command that asks no font.
    StartFont start;
    // Makes the expected change directly on the model, without the command. A picked symbol it
    // leaves alone is one the command must leave alone.
    ModelChange byHand;
    QString text;
};

// Font and flag are set together because they are separate state: Default Font clears a
// direction's flag and leaves its font stored.
void giveFont(Credit *credit, const QFont &font)
{
    credit->font = font;
    credit->ownFont = true;
}

void giveFont(Direction *direction, const QFont &font)
{
    direction->font = font;
    direction->ownFont = true;
}

// The font of the selected credit of the lowest index, which the font dialog starts from
// whatever order the credits were selected in.
QFont firstSelectedCreditFont(const Score &score)
{
    // A default reference has a negative type, which stands for "no credit found yet" below.
    SymbolRef first;
    const QList<QGraphicsItem *> items = score.scene->selectedItems();
    for (const QGraphicsItem *item : items) {
        const SymbolRef ref = symbolRefOf(item);
        // With the composer (index 1) met first and the title (index 0) second, 0 < 1 replaces the
        // composer. Selected directions and notations fail the type test.
        if (ref.type == ItemCredit && (first.type < 0 || ref.index < first.index))
            first = ref;
    }
    return first.type < 0 ? QFont() : score.creditAt(first)->font;
}

// The start expected of Set Font when the selected directions have no font of their own.
QFont styleTextFont(const Score &score)
{
    return score.style->textFont;
}

void addRows(const char *name, const TextCase &textCase)
{
    QTest::addRow("%s, horizontal", name) << true << textCase;
    QTest::addRow("%s, vertical", name) << false << textCase;
}

} // namespace

// Needed for TextCase to travel through a test data column. It has to stand at global scope, after
// the complete type and before the first addColumn or QFETCH that names it.
Q_DECLARE_METATYPE(TextCase)

class TestEditTexts : public QObject
{
    Q_OBJECT

private slots:
    void textCommands_data();
    void textCommands();
    void cancelledFontDialog_data();
    void cancelledFontDialog();
    void defaultFontKeepsTheFont_data();
    void defaultFontKeepsTheFont();
};

void TestEditTexts::textCommands_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<TextCase>("textCase");

    // The credits get different fonts first, so the expected start (9 points, from credits[0])
    // shows which one the dialog was opened with. Both must end with the chosen font.
    addRows("Font Property on two credits",
            {{titleCredit, composerCredit},
             [](Score &score, const QList<SymbolRef> &) {
                 giveFont(score.credits[0], ownFont);
                 giveFont(score.credits[1], otherOwnFont);
             },
             &Score::fontChangeCommand,
             firstSelectedCreditFont,
             [](Score &score, const QList<SymbolRef> &) {
                 giveFont(score.credits[0], chosenFont);
                 giveFont(score.credits[1], chosenFont);
             },
             "credit change"});
    // The direction is selected too but must keep its font; the dialog starts from credits[1], the
    // lowest credit selected.
    addRows("Font Property on a credit and a direction",
            {{composerCredit, dolce},
             nullptr,
             &Score::fontChangeCommand,
             firstSelectedCreditFont,
             [](Score &score, const QList<SymbolRef> &) { giveFont(score.credits[1], chosenFont); },
             "credit change"});
    // The notation sits between the directions as refs[1], so the expected change skips from
    // refs[0] to refs[2].
    addRows("Set Font on two directions and a notation",
            {{dolce, accent, rit},
             nullptr,
             &Score::setTextFontCommand,
             styleTextFont,
             [](Score &score, const QList<SymbolRef> &refs) {
                 giveFont(score.directionAt(refs[0]), chosenFont);
                 giveFont(score.directionAt(refs[2]), chosenFont);
             },
             "setTextFont"});
    // Here the dialog must start from the direction's own font instead of the style's.
    addRows("Set Font on a direction with a font of its own",
            {{rit},
             [](Score &score, const QList<SymbolRef> &refs) { giveFont(score.directionAt(refs[0]), ownFont); },
             &Score::setTextFontCommand,
             [](const Score &) { return ownFont; },
             [](Score &score, const QList<SymbolRef> &refs) { giveFont(score.directionAt(refs[0]), chosenFont); },
             "setTextFont"});
    // Both texts have their own font beforehand, yet just the direction is expected to lose the
    // flag; the credit stays as prepared.
    addRows("Default Font on a direction and a credit",
            {{dolce, titleCredit},
             [](Score &score, const QList<SymbolRef> &refs) {
                 giveFont(score.directionAt(refs[0]), ownFont);
                 giveFont(score.credits[0], ownFont);
             },
             &Score::resetTextFontCommand,
             nullptr,
             [](Score &score, const QList<SymbolRef> &refs) { score.directionAt(refs[0])->ownFont = false; },
             "resetTextFont"});

    // A credit and a direction turned apart beforehand, so that every orientation changes one.
    const ModelChange turned = [](Score &score, const QList<SymbolRef> &refs) {
        score.credits[0]->rotation = RotationVertical;
        score.directionAt(refs[1])->rotation = RotationHorizontal;
    };
    // The rotation is captured by value because the returned function is stored in the row and
    // runs long after this call has ended.
    const auto rotated = [](Rotation rotation) {
        return [rotation](Score &score, const QList<SymbolRef> &refs) {
            score.credits[0]->rotation = rotation;
            score.directionAt(refs[1])->rotation = rotation;
        };
    };
    // The direction must stay second: turned and rotated reach it as refs[1], and the credit as
    // credits[0].
    const QList<Pick> texts {titleCredit, dolce, accent};
    addRows("Horizontal", {texts, turned, &Score::setTextHorizontalCommand, nullptr, rotated(RotationHorizontal),
                           "resetTextRotation"});
    addRows("Vertical", {texts, turned, &Score::setTextVerticalCommand, nullptr, rotated(RotationVertical),
                         "resetTextRotation"});
    addRows("Vertical Writing", {texts, turned, &Score::setTextVerticalWritingCommand, nullptr,
                                 rotated(RotationVerticalWriting), "resetTextRotation"});
    addRows("Default", {texts, turned, &Score::setTextDefaultDirectionCommand, nullptr, rotated(RotationDefault),
                        "resetTextRotation"});
}

void TestEditTexts::textCommands()
{
    QFETCH(bool, horizontal);
    QFETCH(TextCase, textCase);
    View view(QStringLiteral("edit-symbols.xml"), horizontal);
    QVERIFY(view.exposed);
    const QList<SymbolRef> refs = refsOf(view, textCase.picks);
    // Preparing comes before the snapshot, so the state to compare with already holds the fonts
    // and rotations set by hand.
    prepare(view, refs, textCase.prepare);
    const Snapshot before = snapshot(*view);
    QVERIFY(view.select(itemsOf(view, textCase.picks)));
    FontPrompter prompter(chosenFont);
    // Read after the selection, which the start functions may look at, and before the command,
    // which changes the fonts they read: in the first row credits[0] goes from 9 to 17 points.
    const QList<QFont> starts = textCase.start ? QList<QFont> {textCase.start(*view)} : QList<QFont>();

    textCase.command(*view);

    // Comparing whole lists also fixes the number of dialogs: one for a font command, none for the
    // others.
    QCOMPARE(prompter.starts, starts);
    // A list of default strings, so each dialog is expected to be asked for with an empty title.
    QCOMPARE(prompter.titles, QStringList(QList<QString>(starts.size())));
    QCOMPARE(prompter.parents, QList<QWidget *>(starts.size(), &*view));
    checkStep(view, before, textCase.text);
    // A failed check inside a helper leaves just the helper, so the test has to stop here by
    // itself.
    if (QTest::currentTestFailed())
        return;
    checkChangedAs(view, refs, textCase.byHand);
}

void TestEditTexts::cancelledFontDialog_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<Pick>("pick");
    QTest::addColumn<Command>("command");
    for (const bool horizontal : {true, false}) {
        const char *direction = horizontal ? "horizontal" : "vertical";
        // The explicit Command gives the value the type of its column; Qt Test does not convert a
        // bare member pointer.
        QTest::addRow("Font Property, %s", direction)
            << horizontal << titleCredit << Command(&Score::fontChangeCommand);
        QTest::addRow("Set Font, %s", direction) << horizontal << dolce << Command(&Score::setTextFontCommand);
    }
}

void TestEditTexts::cancelledFontDialog()
{
    QFETCH(bool, horizontal);
    QFETCH(Pick, pick);
    QFETCH(Command, command);
    View view(QStringLiteral("edit-symbols.xml"), horizontal);
    QVERIFY(view.exposed);
    const Snapshot before = snapshot(*view);
    QVERIFY(view.select(itemsOf(view, {pick})));
    FontPrompter prompter(std::nullopt);

    command(*view);

    // Proves that the dialog was reached, so the unchanged state below comes from the cancel and
    // not from a command that did nothing.
    QCOMPARE(prompter.starts.size(), 1);
    // A cancel must not leave even an empty step to undo.
    QCOMPARE(view->undoStack->count(), 0);
    QCOMPARE(modelLines(*view), before.model);
    QCOMPARE(sceneLines(*view), before.scene);
}

void TestEditTexts::defaultFontKeepsTheFont_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

// The direction goes back to the style's font but keeps its own stored, for a later Set Font.
void TestEditTexts::defaultFontKeepsTheFont()
{
    QFETCH(bool, horizontal);
    View view(QStringLiteral("edit-symbols.xml"), horizontal);
    QVERIFY(view.exposed);
    const SymbolRef ref = refsOf(view, {rit}).first();
    // Without a font of its own beforehand, the cleared flag and the kept font checked below would
    // show nothing.
    prepare(view, {ref}, [](Score &score, const QList<SymbolRef> &refs) {
        giveFont(score.directionAt(refs[0]), ownFont);
    });
    QVERIFY(view.select(itemsOf(view, {rit})));

    view->resetTextFontCommand();

    const Direction *direction = view->directionAt(ref);
    QVERIFY(!direction->ownFont);
    QCOMPARE(direction->font, ownFont);
    view->undo();
    // The direction is looked up again through its reference, so the check after the undo does not
    // rest on the pointer taken before it.
    QVERIFY(view->directionAt(ref)->ownFont);
    QCOMPARE(view->directionAt(ref)->font, ownFont);
}

QTEST_MAIN(TestEditTexts)
#include "tst_edittexts.moc"
