/*
 * Runs the score's undo commands through a table of cases and a set of single tests. The table's
 * rows hold functions instead of values, because a target can be looked up and a command built
 * only once commands() has read its scores. There, one score takes the command through its undo
 * stack and a twin takes the same change by hand; text digests of both models are compared after
 * the push and after repeated undo and redo. The single tests check fields directly, mix steps
 * with changes made outside the stack, rebuild the model between steps, or go through the score's
 * own entry points. A command refers to its target by position, a SymbolRef, which is what lets a
 * step outlive the records it was made for.
 */
#include "edit/directivecommands.h"
#include "edit/measurecommands.h"
#include "edit/notecommands.h"
#include "edit/offsetcommands.h"
#include "edit/settingscommands.h"
#include "edit/stepstack.h"
#include "edit/symbolcommands.h"
#include "editfixture.h"
#include "io/scoreread.h"
#include "model/part.h"
#include "model/style.h"

#include <QDomDocument>
#include <QTest>

#include <functional>
#include <memory>

// Every undo command on a score read from a fixture, without a view: the push changes just
// the fields its class is described to change, undo gives back the model as it was, redo the
// changed model again; a target that no longer resolves makes both steps do nothing.
namespace {

using Pick = std::function<SymbolRef(const Score &)>;
using Make = std::function<QUndoCommand *(Score *, const SymbolRef &)>;
using Change = std::function<void(Score *, const SymbolRef &)>;

// One command on one target. `described` makes by hand, on a twin of the score, the change the
// command's redo is described to make (none: the command changes nothing); `prepare` sets
// both twins in the state the case starts from; `appended` counts the directives that the
// constructor appends to its note.
struct Case
{
    // Called twice when the case has a prepare function, since the preparation may create the very
    // symbol that the case is about.
    Pick target;
    // Returns a new command on each call. The undo stack takes it over on push and deletes it.
    Make make;
    // Its presence is an expectation too: commands() requires the digest to change just when this
    // is set, so a function that writes the values already there makes the row fail.
    Change described;
    Change prepare;
    // The digest does not show a directive that a constructor has appended before the push, so
    // commands() counts the lists to see it.
    int appended = 0;
};

} // namespace

// addColumn and QFETCH carry the value in a QVariant, which needs the type declared. The macro has
// to stand at global scope and after the complete struct, which is why the unnamed namespace is
// closed and opened again around it.
Q_DECLARE_METATYPE(Case)
Q_DECLARE_METATYPE(QList<Make>)

class TestUndoCommands : public QObject
{
    Q_OBJECT
private slots:
    void commands_data();
    void commands();
    void undoOfFirstMoveUnmoves();
    void redoOfResetUnmovesWhateverCameBetween();
    void resetTextFontKeepsTheFont();
    void breakDeleteGivesBackTheKind_data();
    void breakDeleteGivesBackTheKind();
    void breakFittingTwiceGivesBackTheKind_data();
    void breakFittingTwiceGivesBackTheKind();
    void resetMeasureScaleWithoutMeasures();
    void noteNameUndoGivesBackTheUserName();
    void directiveReplaceKeepsTypeAndTrimmedText();
    void addDirectiveToNoteIsOneStep();
    void updatePartGivesBackTheOldParts();
    void targetsGoneAfterShorterRead();
    void stepsAcrossOwnRebuild_data();
    void stepsAcrossOwnRebuild();
    void deleteTakesOnlyWhatItCan_data();
    void deleteTakesOnlyWhatItCan();
};

namespace {

// Each call builds a model of its own, so two calls give twins in which the same SymbolRef names
// the same record. Tests can therefore change one and compare it with the other.
std::unique_ptr<Score> readFixture()
{
    auto score = std::make_unique<Score>(QString(), 0, false);
    score->readFile(testDataPath(QStringLiteral("edit-symbols.xml")));
    score->parseScoreXml(false, false);
    // A regeneration gives every note the name it shows.
    score->generateScore();
    // Tests that count steps, or undo until nothing is left, rely on an empty history here.
    score->undoStack->clear();
    return score;
}

// The first line where two digests part, empty when they agree.
QString difference(const QStringList &actual, const QStringList &expected)
{
    // value() gives an empty string past the end of a list, so the shorter digest needs no check
    // of its own: the first further line with text in the longer one is reported as the
    // difference.
    for (int i = 0; i < qMax(actual.size(), expected.size()); ++i) {
        if (actual.value(i) != expected.value(i))
            return QStringLiteral("line %1:\n  actual   %2\n  expected %3").arg(i).arg(actual.value(i), expected.value(i));
    }
    return QString();
}

// A macro and not a function, because QVERIFY2 returns from the function it is written in, and a
// failed comparison has to end the test itself. The do-while makes it one statement, so that it
// can follow an if without braces. An argument must not use the name found, which the macro
// declares.
#define COMPARE_LINES(actual, expected)                                                                                \
    do {                                                                                                               \
        const QString found = difference(actual, expected);                                                            \
        QVERIFY2(found.isEmpty(), qPrintable(found));                                                                  \
    } while (false)

// Every symbol of a kind that the model holds, in measure, part, voice and note order.
QList<SymbolRef> refsOf(const Score &score, GraphicsItemType type)
{
    QList<SymbolRef> refs;
    // Credits belong to the score and not to a measure, so only the index is filled. The fields
    // are kind, measure, part, voice, note and index, with -1 for a level that does not apply.
    if (type == ItemCredit) {
        for (int i = 0; i < score.credits.size(); ++i)
            refs.append({type, -1, -1, -1, -1, i});
        return refs;
    }
    for (int m = 0; m < score.measures.size(); ++m) {
        const Measure *measure = score.measures[m];
        // Every measure is listed for both kinds, with or without an ending, so the first ending
        // of a score that has measures is that of measure 0.
        if (type == ItemMeasure || type == ItemEnding) {
            refs.append({type, m, -1, -1, -1, -1});
            continue;
        }
        for (int p = 0; p < measure->meParts.size(); ++p) {
            for (int v = 0; v < measure->meParts[p]->voices.size(); ++v) {
                const Voice *voice = measure->meParts[p]->voices[v];
                // A part's list of voices may hold null entries. They are skipped but still
                // counted, so v stays the index that the reference needs.
                if (!voice)
                    continue;
                // Directions hang on the voice and not on a note, hence the -1 for the note.
                if (type == ItemDirection) {
                    for (int i = 0; i < voice->directions.size(); ++i)
                        refs.append({type, m, p, v, -1, i});
                    continue;
                }
                for (int n = 0; n < voice->notes.size(); ++n) {
                    const Note *note = voice->notes[n];
                    // Stays 0 for kinds without a list on the note; the loop below then adds
                    // nothing and only the test for whole can add a reference.
                    qsizetype count = 0;
                    switch (type) {
                    case ItemNotation:
                        count = note->notations.size();
                        break;
                    case ItemDirective:
                        count = note->directives.size();
                        break;
                    case ItemLyric:
                        count = note->lyrics.size();
                        break;
                    case ItemFingering:
                        count = note->fingerings.size();
                        break;
                    default:
                        break;
                    }
                    for (int i = 0; i < count; ++i)
                        refs.append({type, m, p, v, n, i});
                    // These kinds occur at most once per note and so carry no index. A note and
                    // its octave instruction are there for each note, while an up-bow, stopped or
                    // harmonic mark is listed only if the note has its object.
                    const bool whole = type == ItemNote || type == ItemOctaveInstruction
                                    || (type == ItemUpBow && note->upBowObj)
                                    || (type == ItemStopped && note->stoppedObj)
                                    || (type == ItemHarmonic && note->harmonicObj);
                    if (whole)
                        refs.append({type, m, p, v, n, -1});
                }
            }
        }
    }
    return refs;
}

Pick first(GraphicsItemType type)
{
    // The search runs when the returned function is called, on the score passed to it. If the
    // score has no symbol of the kind, value(0) gives a default SymbolRef.
    return [type](const Score &score) { return refsOf(score, type).value(0); };
}

// The first symbol of a kind that `accept` takes.
Pick firstWhere(GraphicsItemType type, std::function<bool(const Score &, const SymbolRef &)> accept)
{
    // type and accept are copied into the function, because it is called long after firstWhere()
    // has returned, when Qt Test runs the row.
    return [type, accept](const Score &score) {
        for (const SymbolRef &ref : refsOf(score, type)) {
            if (accept(score, ref))
                return ref;
        }
        return SymbolRef();
    };
}

// For targets known by their position in the fixture, and for positions chosen because nothing is
// there. The score is not looked at.
Pick fixed(const SymbolRef &ref)
{
    return [ref](const Score &) { return ref; };
}

// For commands on the whole score, such as those of the page, the style or all measure scales,
// which take no reference.
Pick none()
{
    return [](const Score &) { return SymbolRef(); };
}

// The whole text has to match, dot and quotes included, and the first match in note order wins. A
// directive marked deleted is not passed over.
Pick directiveOf(const QString &text)
{
    return firstWhere(ItemDirective, [text](const Score &score, const SymbolRef &ref) {
        return score.directiveAt(ref)->text == text;
    });
}

Pick tiedNote()
{
    // The tied note of the fixture is found by its pitch, an A in octave 4. Another such note
    // placed earlier in the fixture would become the target instead.
    return firstWhere(ItemNote, [](const Score &score, const SymbolRef &ref) {
        return score.noteAt(ref)->step == QLatin1String("A") && score.noteAt(ref)->octave == 4;
    });
}

// Fills the type and trimmed text from the text with the score's own functions, so that the three
// agree. The object has no owner yet: callers hand it straight to a command or to a note's list.
Directive *makeDirective(const QString &text)
{
    auto *directive = new Directive;
    directive->text = text;
    directive->type = Score::directiveType(text);
    directive->trimmedText = Score::directiveTrimmedText(text);
    return directive;
}

// Appends a directive to the note by hand, as the reader gives it: counted and applied.
void appendCounted(Note *note, const QString &text)
{
    // Only the list grows here. What a directive does to its note, such as setting pizz or hiding
    // it, is left to the caller, which sets the field next to this call.
    Directive *directive = makeDirective(text);
    note->directives.append(directive);
}

int directiveCount(const Score &score)
{
    int count = 0;
    // Adds up the list sizes note by note, so entries marked deleted count as well.
    for (const SymbolRef &ref : refsOf(score, ItemNote))
        count += int(score.noteAt(ref)->directives.size());
    return count;
}

// An offset set back to its default place: (0, 0), not set.
void unmove(OffsetRatio *record)
{
    // Clearing edited matters as much as the zeros: an offset of (0, 0) with edited set is a
    // symbol pinned there by the user, which is another state of the model.
    record->offsetRatioX = 0.0;
    record->offsetRatioY = 0.0;
    record->edited = false;
}

// Direction and Lyrics keep their offset under other field names than OffsetRatio. The template
// holds the shared body, and the two overloads of unmove() below lead to it.
template<typename Record>
void unmoveFontRatio(Record *record)
{
    record->offsetFontRatioX = 0.0;
    record->offsetFontRatioY = 0.0;
    record->edited = false;
}

// offsetCases() calls unmove() on whatever record type it was given, and the compiler picks the
// overload by the pointer. Without this one and the next, the two types could not be reset through
// the fields they use.
void unmove(Direction *record)
{
    unmoveFontRatio(record);
}

void unmove(Lyrics *record)
{
    unmoveFontRatio(record);
}

void addCase(const QString &name, const Case &command)
{
    QTest::newRow(qPrintable(name)) << command;
}

// A move, a move of a moved symbol, a reset of a moved and of an unmoved one, for one of the
// ten offset families.
template<typename Move, typename Reset, typename Record>
void offsetCases(const QString &family, GraphicsItemType type, Record *(Score::*at)(const SymbolRef &) const)
{
    // A starting place unlike both the default and the target of the move, so that an undo which
    // merely went back to the default would be noticed.
    const Change moved = [at](Score *score, const SymbolRef &ref) { (score->*at)(ref)->setOffsetRatio(-0.25, 2); };
    const Make move = [](Score *score, const SymbolRef &ref) { return new Move(score, ref, QPointF(0.5, -1)); };
    // The same numbers as the move command gets, written with the record's own setter. Two values
    // of different size and sign make a swap of x and y visible.
    const Change movedAgain = [at](Score *score, const SymbolRef &ref) { (score->*at)(ref)->setOffsetRatio(0.5, -1); };
    const Make reset = [](Score *score, const SymbolRef &ref) { return new Reset(score, ref); };
    const Change unmoved = [at](Score *score, const SymbolRef &ref) { unmove((score->*at)(ref)); };
    addCase(family + QStringLiteral("Move"), {first(type), move, movedAgain, nullptr});
    addCase(family + QStringLiteral("Move of a moved symbol"), {first(type), move, movedAgain, moved});
    // A move to (0, 0) still counts as a change: setOffsetRatio() marks the symbol as edited, and
    // the row expects the digest to differ from that of the unmoved symbol.
    addCase(family + QStringLiteral("Move to (0, 0) pins the symbol"),
            {first(type), [](Score *score, const SymbolRef &ref) { return new Move(score, ref, QPointF()); },
             [at](Score *score, const SymbolRef &ref) { (score->*at)(ref)->setOffsetRatio(0, 0); }, nullptr});
    addCase(family + QStringLiteral("MoveReset"), {first(type), reset, unmoved, moved});
    // No described change: resetting a symbol that was never moved must leave the digest as it
    // was, through undo and redo as well.
    addCase(family + QStringLiteral("MoveReset of an unmoved symbol"), {first(type), reset, nullptr, nullptr});
}

// A command on a setting of the record that `at` resolves: `set` writes the new value by hand.
template<typename Record>
Change onRecord(Record *(Score::*at)(const SymbolRef &) const, std::function<void(Record *)> set)
{
    // The record is looked up anew on each call, so one function can serve both twins. There is no
    // check for null, so it suits only references that resolve; the rows with a missing target
    // pass nullptr instead.
    return [at, set](Score *score, const SymbolRef &ref) { set((score->*at)(ref)); };
}

Change setBreak(BreakKind kind)
{
    // Serves as the described result in some rows and as the preparation in others, since both
    // come down to writing userBreakType.
    return onRecord<Measure>(&Score::measureAt, [kind](Measure *measure) { measure->userBreakType = kind; });
}

Page *changedPage(const Page *page)
{
    // Works on a copy, so the score's page stays as it is. Called once on each twin, it gives
    // equal results because both pages start from the same values. The caller owns the copy.
    Page *copy = page->dupPageValues();
    // changeFields() goes by the class's own lists of fields, so a field that is added to a list
    // is covered here without an edit. The members set by hand below are those of other types, and
    // the margins.
    changeFields(copy, Page::doubleFields());
    changeFields(copy, Page::boolFields());
    changeFields(copy, Page::intFields());
    copy->paperCustom = QSizeF(123, 234);
    copy->pageText = QStringLiteral("Page text");
    // Each margin grows by a different amount, so a command that mixed up two sides would not
    // match the twin.
    copy->marginTop += 1;
    copy->marginLeft += 2;
    copy->marginBottom += 3;
    copy->marginRight += 4;
    return copy;
}

Style *changedStyle(const Style *style)
{
    // Same method as changedPage(): the listed fields are changed as a group, the two fonts by
    // hand. The caller owns this copy too.
    Style *copy = style->dupStyleValues();
    changeFields(copy, Style::doubleFields());
    changeFields(copy, Style::boolFields());
    changeFields(copy, Style::intFields());
    copy->setTextFont(QFont(QStringLiteral("DejaVu Serif"), 17));
    copy->userDefaultFont = QFont(QStringLiteral("DejaVu Sans"), 9);
    return copy;
}

template<typename Command>
Make onMeasure()
{
    // For commands whose constructor takes nothing but the score and the reference, which spares a
    // lambda per row.
    return [](Score *score, const SymbolRef &ref) { return new Command(score, ref); };
}

void breakCases()
{
    // Measure 0 of the fixture has no break, measure 1 a line break and measure 2 a nonfit page
    // break. The rows depend on this: their expected changes start from these kinds.
    const Pick plain = fixed({ItemMeasure, 0, -1, -1, -1, -1});
    const Pick lineBreak = fixed({ItemLineBreak, 1, -1, -1, -1, -1});
    const Pick nonFitPageBreak = fixed({ItemPageBreak, 2, -1, -1, -1, -1});
    addCase("InsertLineBreak", {plain, onMeasure<InsertLineBreak>(), setBreak(BreakLine), nullptr});
    addCase("InsertPageBreak over a nonfit page break",
            {nonFitPageBreak, onMeasure<InsertPageBreak>(), setBreak(BreakPage), nullptr});
    // Inserting where a break already stands replaces its kind, because a measure holds a single
    // userBreakType. Undo then has to bring back the line break and not just remove the new one.
    addCase("InsertWhitePageBreak over a line break",
            {lineBreak, onMeasure<InsertWhitePageBreak>(), setBreak(BreakWhitePage), nullptr});
    addCase("DeleteLineBreak", {lineBreak, onMeasure<DeleteLineBreak>(), setBreak(BreakNone), nullptr});
    addCase("DeletePageBreak of a nonfit page break",
            {nonFitPageBreak, onMeasure<DeletePageBreak>(), setBreak(BreakNone), nullptr});
    // The fixture's measure 0 has no break to delete, so the preparation gives it one on both
    // twins.
    addCase("DeleteWhitePageBreak",
            {plain, onMeasure<DeleteWhitePageBreak>(), setBreak(BreakNone), setBreak(BreakWhitePage)});
    addCase("ChangeBreakFitting of a line break",
            {lineBreak, onMeasure<ChangeBreakFitting>(), setBreak(BreakLineNonFit), nullptr});
    addCase("ChangeBreakFitting of a nonfit page break",
            {nonFitPageBreak, onMeasure<ChangeBreakFitting>(), setBreak(BreakPage), nullptr});
    // Without a break there is no fitting to switch, so the command must leave BreakNone alone.
    addCase("ChangeBreakFitting without a break", {plain, onMeasure<ChangeBreakFitting>(), nullptr, nullptr});
}

void symbolCases()
{
    const QFont font(QStringLiteral("DejaVu Serif"), 15);
    // Used twice: as the result that SetTextFont must reach, and as the state from which
    // ResetTextFont starts.
    const Change ownFont = onRecord<Direction>(&Score::directionAt, [font](Direction *direction) {
        direction->font = font;
        direction->ownFont = true;
    });
    addCase("SetTextFont", {first(ItemDirection),
                            [font](Score *score, const SymbolRef &ref) { return new SetTextFont(score, ref, font); },
                            ownFont, nullptr});
    // Only the flag is cleared by hand. The font itself stays on the direction, and
    // resetTextFontKeepsTheFont() checks that directly.
    addCase("ResetTextFont",
            {first(ItemDirection), [](Score *score, const SymbolRef &ref) { return new ResetTextFont(score, ref); },
             onRecord<Direction>(&Score::directionAt, [](Direction *direction) { direction->ownFont = false; }), ownFont});
    addCase("CreditFontChange",
            {first(ItemCredit), [font](Score *score, const SymbolRef &ref) { return new CreditFontChange(score, ref, font); },
             onRecord<Credit>(&Score::creditAt, [font](Credit *credit) {
                 credit->font = font;
                 credit->ownFont = true;
             }),
             nullptr});
    addCase("SetTextRotation",
            {first(ItemDirection),
             [](Score *score, const SymbolRef &ref) { return new SetTextRotation(score, ref, RotationVertical); },
             onRecord<Direction>(&Score::directionAt, [](Direction *direction) { direction->rotation = RotationVertical; }),
             nullptr});
    addCase("SetCreditRotation",
            {first(ItemCredit),
             [](Score *score, const SymbolRef &ref) { return new SetCreditRotation(score, ref, RotationVerticalWriting); },
             onRecord<Credit>(&Score::creditAt, [](Credit *credit) { credit->rotation = RotationVerticalWriting; }),
             nullptr});
    addCase("ChangeVisibilityNotation",
            {first(ItemNotation),
             [](Score *score, const SymbolRef &ref) {
                 return new ChangeVisibilityNotation(score, ref, VisibilityInvisible);
             },
             onRecord<Notation>(&Score::notationAt, [](Notation *notation) { notation->visibility = VisibilityInvisible; }),
             nullptr});
    // The row expects a change, so the first direction of the fixture must start with a visibility
    // other than VisibilityVisible.
    addCase("ChangeVisibilityDirection",
            {first(ItemDirection),
             [](Score *score, const SymbolRef &ref) { return new ChangeVisibilityDirection(score, ref, VisibilityVisible); },
             onRecord<Direction>(&Score::directionAt, [](Direction *direction) { direction->visibility = VisibilityVisible; }),
             nullptr});
    addCase("ScaleNotation",
            {first(ItemNotation), [](Score *score, const SymbolRef &ref) { return new ScaleNotation(score, ref, 1.5); },
             onRecord<Notation>(&Score::notationAt, [](Notation *notation) { notation->scale = 1.5; }), nullptr});
    addCase("ScaleDirection",
            {first(ItemDirection), [](Score *score, const SymbolRef &ref) { return new ScaleDirection(score, ref, 0.75); },
             onRecord<Direction>(&Score::directionAt, [](Direction *direction) { direction->scale = 0.75; }), nullptr});
    // The two ends get unlike values, 0.5 and -0.25, so writing one of them to the wrong end would
    // show.
    addCase("SlurShiftChange",
            {first(ItemNotation), [](Score *score, const SymbolRef &ref) { return new SlurShiftChange(score, ref, 0.5, -0.25); },
             onRecord<Notation>(&Score::notationAt,
                                [](Notation *notation) {
                                    notation->slurShiftY1 = 0.5;
                                    notation->slurShiftY2 = -0.25;
                                }),
             nullptr});
}

void measureCases()
{
    const Pick second = fixed({ItemMeasure, 1, -1, -1, -1, -1});
    addCase("ScaleMeasure", {second, [](Score *score, const SymbolRef &ref) { return new ScaleMeasure(score, ref, 1.4); },
                             onRecord<Measure>(&Score::measureAt, [](Measure *measure) { measure->userScale = 1.4; }),
                             nullptr});
    // Gives the fixture's four measures 0.5, 0.75, 1.0 and 1.25. As they differ, an undo has to
    // put back each measure's own scale; a single remembered value would not do.
    const Change scaled = [](Score *score, const SymbolRef &) {
        for (int m = 0; m < score->measures.size(); ++m)
            score->measures[m]->userScale = 0.5 + 0.25 * m;
    };
    const Change unscaled = [](Score *score, const SymbolRef &) {
        for (Measure *measure : std::as_const(score->measures))
            measure->userScale = 1.0;
    };
    // Takes no reference, since it resets all measures in one step.
    const Make resetScales = [](Score *score, const SymbolRef &) { return new ResetMeasureScale(score); };
    addCase("ResetMeasureScale", {none(), resetScales, unscaled, scaled});
    addCase("ResetMeasureScale of unscaled measures", {none(), resetScales, nullptr, nullptr});
    // The offset is kept on the measure, so the reference to an ending is resolved with
    // measureAt().
    addCase("EndingMove",
            {first(ItemEnding),
             [](Score *score, const SymbolRef &ref) { return new EndingMove(score, ref, QPointF(0.5, 0.25)); },
             onRecord<Measure>(&Score::measureAt, [](Measure *measure) { measure->endingOffset = QPointF(0.5, 0.25); }),
             nullptr});
    addCase("EndingMoveReset",
            {first(ItemEnding), [](Score *score, const SymbolRef &ref) { return new EndingMoveReset(score, ref); },
             onRecord<Measure>(&Score::measureAt, [](Measure *measure) { measure->endingOffset = QPointF(); }),
             onRecord<Measure>(&Score::measureAt, [](Measure *measure) { measure->endingOffset = QPointF(-1, 2); })});
}

void noteCases()
{
    // The command gets no value to set: it turns the flag over. That is why there is a row for
    // either starting state.
    const Make tieReverse = [](Score *score, const SymbolRef &ref) { return new TieReverseUserCommand(score, ref); };
    const auto tie = [](bool on) {
        return onRecord<Note>(&Score::noteAt, [on](Note *note) { note->tieReverse = on; });
    };
    addCase("TieReverseUserCommand", {tiedNote(), tieReverse, tie(true), nullptr});
    addCase("TieReverseUserCommand on a reversed tie", {tiedNote(), tieReverse, tie(false), tie(true)});
    const auto shift = [](double major, double sub) {
        return onRecord<Note>(&Score::noteAt, [major, sub](Note *note) {
            note->noteShiftMajor = major;
            note->noteShiftSub = sub;
        });
    };
    const Make resetShift = [](Score *score, const SymbolRef &ref) { return new ResetNoteShift(score, ref); };
    // Both parts of the shift start away from 0, so the reset has to clear the two of them and
    // undo has to restore the two of them.
    addCase("ResetNoteShift", {first(ItemNote), resetShift, shift(0, 0), shift(0.5, -1)});
    addCase("ResetNoteShift of an unshifted note", {first(ItemNote), resetShift, nullptr, nullptr});
    // The user's name and the displayed noteName are separate fields. Only the former is written
    // here, as the rename is expected to do.
    const auto userName = [](const QString &name) {
        return onRecord<Note>(&Score::noteAt, [name](Note *note) { note->noteNameUser = name; });
    };
    const Make rename = [](Score *score, const SymbolRef &ref) { return new NoteNameChange(score, ref, QStringLiteral("Ri")); };
    addCase("NoteNameChange", {first(ItemNote), rename, userName(QStringLiteral("Ri")), nullptr});
    // Starts from a name the user had already chosen, so undo must return to Tsu and not to an
    // empty name.
    addCase("NoteNameChange of a user name", {first(ItemNote), rename, userName(QStringLiteral("Ri")), userName(QStringLiteral("Tsu"))});
    // Step, alter and octave change together in one command, so that a single undo restores the
    // complete pitch.
    addCase("ReplaceNotePitch",
            {first(ItemNote),
             [](Score *score, const SymbolRef &ref) {
                 return new ReplaceNotePitch(score, ref, QStringLiteral("C"), 1, 5);
             },
             onRecord<Note>(&Score::noteAt,
                            [](Note *note) {
                                note->step = QStringLiteral("C");
                                note->alter = 1;
                                note->octave = 5;
                            }),
             nullptr});
    // The lyric is marked deleted and stays in its list. The indices of the lyrics after it do not
    // move, and neither do the references that other steps hold.
    addCase("DeleteLyric",
            {first(ItemLyric), [](Score *score, const SymbolRef &ref) { return new DeleteLyric(score, ref); },
             onRecord<Lyrics>(&Score::lyricAt, [](Lyrics *lyric) { lyric->deleted = true; }), nullptr});
}

// Adds `text` to the first note, in the state `prepare` gives it; `flag` sets by hand what the
// directive sets on its note.
void directiveAddCase(const QString &name, const QString &text, std::function<void(Note *)> flag, Change prepare)
{
    // The trailing 1 is the directive that the constructor appends. makeDirective() runs inside
    // the function so that each command gets an object of its own, separate from the one the twin
    // receives.
    addCase(name,
            {first(ItemNote),
             [text](Score *score, const SymbolRef &ref) { return new DirectiveAdd(score, ref, makeDirective(text)); },
             onRecord<Note>(&Score::noteAt,
                            [text, flag](Note *note) {
                                appendCounted(note, text);
                                flag(note);
                            }),
             prepare, 1});
}

void directiveCases()
{
    // Wraps a change of a note, so that the small functions below can serve both as a described
    // effect and as a preparation.
    const auto onNote = [](std::function<void(Note *)> set) { return onRecord<Note>(&Score::noteAt, set); };
    const auto hidden = [](Note *note) { note->visible = false; };
    const auto pizz = [](Note *note) { note->pizz = true; };
    const auto noPrev = [](Note *note) { note->noPrev = true; };
    const auto otsu = [](Note *note) { note->otsuDoubleQuote = true; };
    directiveAddCase("DirectiveAdd .invisible", ".invisible", hidden, nullptr);
    // The note is hidden before the directive is added. Undo must then leave it hidden: a command
    // that simply switched the flag back on undo would make it visible and differ from the digest
    // taken before. The second rows for .pizz, .noPrev and .otsuDoubleQuote check the same for
    // their flags.
    directiveAddCase("DirectiveAdd .invisible to a hidden note", ".invisible", hidden, onNote(hidden));
    directiveAddCase("DirectiveAdd .pizz", ".pizz", pizz, nullptr);
    directiveAddCase("DirectiveAdd .pizz to a pizz note", ".pizz", pizz, onNote(pizz));
    directiveAddCase("DirectiveAdd .noPrev", ".noPrev", noPrev, nullptr);
    directiveAddCase("DirectiveAdd .noPrev to a noPrev note", ".noPrev", noPrev, onNote(noPrev));
    directiveAddCase("DirectiveAdd .otsuDoubleQuote", ".otsuDoubleQuote", otsu, nullptr);
    directiveAddCase("DirectiveAdd .otsuDoubleQuote to a double-quote note", ".otsuDoubleQuote", otsu, onNote(otsu));
    // Quoted text sets no field of the note when it is added, so the directive in the list is the
    // whole change.
    directiveAddCase("DirectiveAdd free text", "'Ro'", [](Note *) {}, nullptr);

    const Make remove = [](Score *score, const SymbolRef &ref) { return new DirectiveDelete(score, ref); };
    // A delete has two effects: the directive is marked deleted, though it keeps its place in the
    // list, and the field it had set on the note goes back.
    const auto removed = [](std::function<void(Note *)> unset) {
        return [unset](Score *score, const SymbolRef &ref) {
            score->directiveAt(ref)->deleted = true;
            unset(score->noteAt(ref));
        };
    };
    addCase("DirectiveDelete .noPrev",
            {directiveOf(".noPrev"), remove, removed([](Note *note) { note->noPrev = false; }), nullptr});
    // This directive has no field on the note to take back, so only its mark changes.
    addCase("DirectiveDelete .(", {directiveOf(".("), remove, removed([](Note *) {}), nullptr});
    // Finds the note itself and ignores its reference argument. On the first lookup the quoted
    // directive does not exist yet, so that argument names nothing; commands() looks the target up
    // again after this has run.
    const Change withName = [](Score *score, const SymbolRef &) {
        Note *note = score->noteAt(refsOf(*score, ItemNote).value(0));
        appendCounted(note, QStringLiteral("'Ro'"));
        note->noteNameUser = QStringLiteral("Ro");
    };
    // Deleting quoted text also clears the user's note name, although DirectiveAdd does not set
    // one. The preparation therefore sets both the directive and the name.
    addCase("DirectiveDelete free text",
            {directiveOf("'Ro'"), remove, removed([](Note *note) { note->noteNameUser.clear(); }), withName});
    const Change withInvisible = [](Score *score, const SymbolRef &) {
        Note *note = score->noteAt(refsOf(*score, ItemNote).value(0));
        appendCounted(note, QStringLiteral(".invisible"));
        note->visible = false;
    };
    // Deleting the directive shows the note again; undo has to hide it once more along with
    // bringing the directive back.
    addCase("DirectiveDelete .invisible",
            {directiveOf(".invisible"), remove, removed([](Note *note) { note->visible = true; }), withInvisible});

    // A note that repeats 2 times in the third kind before a long repeat is added or removed.
    const auto repeating = [](Note *note) {
        note->longRepeat = 2;
        note->longRepeatType = 3;
    };
    // The note already repeats 2 times in kind 3. The command must replace both numbers with 4 and
    // 2, and undo must return to 2 and 3 and not to a note without a repeat.
    addCase("DirectiveAddLongRepeat",
            {first(ItemNote),
             [](Score *score, const SymbolRef &ref) {
                 return new DirectiveAddLongRepeat(score, ref, 4, makeDirective(QStringLiteral(".longRepeat{4}")));
             },
             onNote([](Note *note) {
                 appendCounted(note, QStringLiteral(".longRepeat{4}"));
                 note->longRepeat = 4;
                 note->longRepeatType = 2;
             }),
             onNote(repeating), 1});
    const Change withLongRepeat = [](Score *score, const SymbolRef &) {
        Note *note = score->noteAt(refsOf(*score, ItemNote).value(0));
        appendCounted(note, QStringLiteral(".longStepUp{3}"));
        note->longRepeat = 3;
        note->longRepeatType = 1;
    };
    addCase("DirectiveDeleteLongRepeat",
            {directiveOf(".longStepUp{3}"),
             [](Score *score, const SymbolRef &ref) { return new DirectiveDeleteLongRepeat(score, ref); },
             [](Score *score, const SymbolRef &ref) {
                 score->directiveAt(ref)->deleted = true;
                 // The state without a repeat is a count of 0 together with a kind of 9; the two
                 // are written as a pair.
                 score->noteAt(ref)->longRepeat = 0;
                 score->noteAt(ref)->longRepeatType = 9;
             },
             withLongRepeat});
    // Only the text is set on the twin. The type and trimmed text that go with it are checked in
    // directiveReplaceKeepsTypeAndTrimmedText().
    addCase("DirectiveReplace",
            {directiveOf(".("),
             [](Score *score, const SymbolRef &ref) { return new DirectiveReplace(score, ref, QStringLiteral(".gray(")); },
             onRecord<Directive>(&Score::directiveAt, [](Directive *directive) { directive->text = QStringLiteral(".gray("); }),
             nullptr});
}

void settingsCases()
{
    addCase("UpdatePage", {none(),
                           [](Score *score, const SymbolRef &) {
                               // The edited page is destroyed as soon as this function returns,
                               // before the command is pushed. The command must therefore keep its
                               // own copy of the values and not the pointer.
                               const std::unique_ptr<Page> edited(changedPage(score->page));
                               return new UpdatePage(score, edited.get());
                           },
                           [](Score *score, const SymbolRef &) {
                               // The edit is made again from the twin's own page and stored
                               // through storePageValues().
                               const std::unique_ptr<Page> edited(changedPage(score->page));
                               score->page->storePageValues(edited.get());
                           },
                           nullptr});
    addCase("UpdateStyle", {none(),
                            [](Score *score, const SymbolRef &) {
                                const std::unique_ptr<Style> edited(changedStyle(score->style));
                                return new UpdateStyle(score, edited.get());
                            },
                            [](Score *score, const SymbolRef &) {
                                const std::unique_ptr<Style> edited(changedStyle(score->style));
                                score->style->storeStyleValues(edited.get());
                            },
                            nullptr});
    // Turns the setting over, like the tie command, so the two rows start from off and from on.
    const Make rests = [](Score *score, const SymbolRef &) { return new MultiMeasureRests(score); };
    const auto restsOn = [](bool on) {
        return [on](Score *score, const SymbolRef &) { score->style->multiMeasureRestsOn = on; };
    };
    addCase("MultiMeasureRests on", {none(), rests, restsOn(true), nullptr});
    addCase("MultiMeasureRests off", {none(), rests, restsOn(false), restsOn(true)});
}

// Targets that name nothing: past the measures, notes or lists, or no record at all.
void unresolvedCases()
{
    // The fixture has measures 0 to 3, so 4 is the first index past the end. The other references
    // fail at a deeper level each: the note, the list on the note, and the part.
    const SymbolRef pastMeasures {ItemMeasure, 4, -1, -1, -1, -1};
    const SymbolRef pastNotes {ItemNote, 0, 0, 0, 9, -1};
    const SymbolRef pastList {ItemNotation, 0, 0, 0, 0, 9};
    const SymbolRef noPart {ItemDirection, 0, 5, 0, -1, 0};
    // With no described change, these rows require the constructor, the push, and each undo and
    // redo to leave the digest untouched.
    addCase("gone: ScaleMeasure",
            {fixed(pastMeasures), [](Score *score, const SymbolRef &ref) { return new ScaleMeasure(score, ref, 2); }, nullptr,
             nullptr});
    addCase("gone: InsertLineBreak",
            {fixed(pastMeasures), [](Score *score, const SymbolRef &ref) { return new InsertLineBreak(score, ref); },
             nullptr, nullptr});
    addCase("gone: ChangeBreakFitting",
            {fixed(pastMeasures), [](Score *score, const SymbolRef &ref) { return new ChangeBreakFitting(score, ref); },
             nullptr, nullptr});
    addCase("gone: EndingMove",
            {fixed(pastMeasures),
             [](Score *score, const SymbolRef &ref) { return new EndingMove(score, ref, QPointF(1, 1)); }, nullptr,
             nullptr});
    addCase("gone: TieReverseUserCommand",
            {fixed(pastNotes), [](Score *score, const SymbolRef &ref) { return new TieReverseUserCommand(score, ref); },
             nullptr, nullptr});
    addCase("gone: OctaveInstMove",
            {fixed(pastNotes),
             [](Score *score, const SymbolRef &ref) { return new OctaveInstMove(score, ref, QPointF(1, 1)); }, nullptr,
             nullptr});
    // The note exists here and only the mark on it is missing, so finding the note is not enough:
    // the command has to check for the mark's own record as well.
    addCase("gone: UpBowMove on a note without one",
            {fixed({ItemUpBow, 0, 0, 0, 0, -1}),
             [](Score *score, const SymbolRef &ref) { return new UpBowMove(score, ref, QPointF(1, 1)); }, nullptr,
             nullptr});
    addCase("gone: NotationMove",
            {fixed(pastList),
             [](Score *score, const SymbolRef &ref) { return new NotationMove(score, ref, QPointF(1, 1)); }, nullptr,
             nullptr});
    addCase("gone: DirectionMoveReset of a missing part",
            {fixed(noPart), [](Score *score, const SymbolRef &ref) { return new DirectionMoveReset(score, ref); },
             nullptr, nullptr});
    addCase("gone: CreditFontChange",
            {fixed({ItemCredit, -1, -1, -1, -1, 7}),
             [](Score *score, const SymbolRef &ref) { return new CreditFontChange(score, ref, QFont()); }, nullptr,
             nullptr});
    addCase("gone: DirectiveDelete",
            {fixed({ItemDirective, 0, 0, 0, 0, 9}),
             [](Score *score, const SymbolRef &ref) { return new DirectiveDelete(score, ref); }, nullptr, nullptr});
    addCase("gone: DirectiveReplace",
            {fixed({ItemDirective, 0, 0, 0, 0, 9}),
             [](Score *score, const SymbolRef &ref) { return new DirectiveReplace(score, ref, QStringLiteral(".pizz")); },
             nullptr, nullptr});
    // appended keeps its default of 0, so the total number of directives must not grow either. The
    // constructor may not add the directive to some other note.
    addCase("gone: DirectiveAdd to a missing note",
            {fixed(pastNotes),
             [](Score *score, const SymbolRef &ref) { return new DirectiveAdd(score, ref, makeDirective(".pizz")); },
             nullptr, nullptr});
    addCase("gone: DeleteLyric",
            {fixed({ItemLyric, 0, 0, 0, 3, 0}), [](Score *score, const SymbolRef &ref) { return new DeleteLyric(score, ref); },
             nullptr, nullptr});
}

// The shorter document: the fixture with its last two measures left out of every part.
QString twoMeasureText(const QString &text)
{
    QDomDocument document;
    document.setContent(text);
    // The tag name must match as a whole, so the score-part entries of a MusicXML part list are
    // not touched.
    const QDomNodeList parts = document.elementsByTagName(QStringLiteral("part"));
    for (int p = 0; p < parts.count(); ++p) {
        QDomElement part = parts.item(p).toElement();
        // The last measure is looked up again for each removal, so the second pass takes the one
        // that was next to last: four measures leave two.
        for (int dropped = 0; dropped < 2; ++dropped)
            part.removeChild(part.lastChildElement(QStringLiteral("measure")));
    }
    return document.toString();
}

} // namespace

void TestUndoCommands::commands_data()
{
    QTest::addColumn<Case>("command");
    // Ten families with five rows each. The move and reset classes are named, while the record
    // type follows from the accessor passed as the last argument.
    offsetCases<DirectionMove, DirectionMoveReset>("Direction", ItemDirection, &Score::directionAt);
    offsetCases<FingeringMove, FingeringMoveReset>("Fingering", ItemFingering, &Score::fingeringAt);
    offsetCases<UpBowMove, UpBowMoveReset>("UpBow", ItemUpBow, &Score::upBowAt);
    offsetCases<StoppedMove, StoppedMoveReset>("Stopped", ItemStopped, &Score::stoppedAt);
    offsetCases<HarmonicMove, HarmonicMoveReset>("Harmonic", ItemHarmonic, &Score::harmonicAt);
    offsetCases<DirectiveMove, DirectiveMoveReset>("Directive", ItemDirective, &Score::directiveAt);
    offsetCases<CreditMove, CreditMoveReset>("Credit", ItemCredit, &Score::creditAt);
    offsetCases<NotationMove, NotationMoveReset>("Notation", ItemNotation, &Score::notationAt);
    // The offset of the octave instruction is kept on the note itself, hence noteAt() as its
    // accessor.
    offsetCases<OctaveInstMove, OctaveInstMoveReset>("OctaveInst", ItemOctaveInstruction, &Score::noteAt);
    offsetCases<LyricMove, LyricMoveReset>("Lyric", ItemLyric, &Score::lyricAt);
    symbolCases();
    measureCases();
    breakCases();
    noteCases();
    directiveCases();
    settingsCases();
    unresolvedCases();
}

void TestUndoCommands::commands()
{
    QFETCH(Case, command);
    // The two scores share no records. Only the first one gets the command; the second shows what
    // the result should look like.
    const std::unique_ptr<Score> score = readFixture();
    const std::unique_ptr<Score> expected = readFixture();
    SymbolRef ref = command.target(*score);
    if (command.prepare) {
        command.prepare(score.get(), ref);
        command.prepare(expected.get(), ref);
        // A target that the preparation makes is found only now.
        ref = command.target(*score);
    }
    // Taken after the preparation, so undo is measured against the prepared state and not against
    // the fixture as read.
    const QStringList before = edit::modelLines(*score);
    const int directives = directiveCount(*score);

    // The constructor changes nothing but the note's directive list.
    QUndoCommand *made = command.make(score.get(), ref);
    COMPARE_LINES(edit::modelLines(*score), before);
    QCOMPARE(directiveCount(*score), directives + command.appended);

    // push() runs redo() once at once, and from here on the stack owns the command.
    score->undoStack->push(made);
    const QStringList changed = edit::modelLines(*score);
    if (command.described)
        command.described(expected.get(), ref);
    COMPARE_LINES(changed, edit::modelLines(*expected));
    // Guards against rows that prove nothing: a described change must be visible in the digest,
    // and a row without one must show no difference.
    QCOMPARE(changed != before, bool(command.described));

    // A second round finds commands that read the old value again on redo or overwrite it on undo,
    // which one round could miss.
    for (int round = 0; round < 2; ++round) {
        score->undoStack->undo();
        COMPARE_LINES(edit::modelLines(*score), before);
        score->undoStack->redo();
        COMPARE_LINES(edit::modelLines(*score), changed);
    }
}

void TestUndoCommands::undoOfFirstMoveUnmoves()
{
    const std::unique_ptr<Score> score = readFixture();
    const SymbolRef ref = first(ItemNotation)(*score);
    const Notation *notation = score->notationAt(ref);
    // The test is about a first move, so the fixture's notation must not be edited yet.
    QVERIFY(!notation->edited);
    // An unmoved symbol may hold the default place the last regeneration gave it.
    const QPointF ratio(notation->offsetRatioX, notation->offsetRatioY);
    score->undoStack->push(new NotationMove(score.get(), ref, QPointF(1, -2)));
    QVERIFY(notation->edited);
    score->undoStack->undo();
    QVERIFY(!notation->edited);
    // Clearing the flag alone would not do: the numbers held before the move have to return too,
    // even if they are not zero.
    QCOMPARE(QPointF(notation->offsetRatioX, notation->offsetRatioY), ratio);
}

void TestUndoCommands::redoOfResetUnmovesWhateverCameBetween()
{
    const std::unique_ptr<Score> score = readFixture();
    const SymbolRef ref = first(ItemCredit)(*score);
    Credit *credit = score->creditAt(ref);
    // Traced through: (2, 3) is reset to (0, 0), undo brings back (2, 3), the credit is then set
    // to (5, 7) outside the stack, and redo must again give (0, 0). A redo that only swapped
    // values with undo would fail here.
    credit->setOffsetRatio(2, 3);
    score->undoStack->push(new CreditMoveReset(score.get(), ref));
    score->undoStack->undo();
    QVERIFY(credit->edited);
    QCOMPARE(credit->offsetRatioX, 2.0);
    credit->setOffsetRatio(5, 7);
    score->undoStack->redo();
    QVERIFY(!credit->edited);
    QCOMPARE(credit->offsetRatioX, 0.0);
    QCOMPARE(credit->offsetRatioY, 0.0);
}

void TestUndoCommands::resetTextFontKeepsTheFont()
{
    const std::unique_ptr<Score> score = readFixture();
    const SymbolRef ref = first(ItemDirection)(*score);
    Direction *direction = score->directionAt(ref);
    const QFont font(QStringLiteral("DejaVu Serif"), 21);
    direction->font = font;
    direction->ownFont = true;
    score->undoStack->push(new ResetTextFont(score.get(), ref));
    // The reset takes away the flag and not the font, so the direction keeps a font that it no
    // longer uses as its own.
    QCOMPARE(direction->font, font);
    QVERIFY(!direction->ownFont);
    score->undoStack->undo();
    QCOMPARE(direction->font, font);
    QVERIFY(direction->ownFont);
}

void TestUndoCommands::breakDeleteGivesBackTheKind_data()
{
    QTest::addColumn<int>("kind");
    // Kinds 1 to 3 are the plain breaks and 4 to 6 their nonfit forms, so the loop covers every
    // kind but BreakNone.
    for (int kind = BreakLine; kind <= BreakWhitePageNonFit; ++kind)
        QTest::newRow(qPrintable(QString::number(kind))) << kind;
}

// The marker of a nonfit break shows its plain kind, and its delete is the plain kind's.
void TestUndoCommands::breakDeleteGivesBackTheKind()
{
    QFETCH(int, kind);
    const std::unique_ptr<Score> score = readFixture();
    const SymbolRef ref {ItemLineBreak, 0, -1, -1, -1, -1};
    Measure *measure = score->measureAt(ref);
    measure->userBreakType = BreakKind(kind);
    // A nonfit kind lies 3 above its plain one: 5 becomes 2, which selects the delete command for
    // page breaks.
    const int marker = nonFitBreak(BreakKind(kind)) ? kind - 3 : kind;
    // The branches of a conditional expression need a common type, and the three command classes
    // are unrelated to each other, hence the casts to their base.
    QUndoCommand *remove = marker == BreakLine   ? static_cast<QUndoCommand *>(new DeleteLineBreak(score.get(), ref))
                         : marker == BreakPage   ? static_cast<QUndoCommand *>(new DeletePageBreak(score.get(), ref))
                                                 : new DeleteWhitePageBreak(score.get(), ref);
    score->undoStack->push(remove);
    QCOMPARE(int(measure->userBreakType), int(BreakNone));
    score->undoStack->undo();
    // Undo must restore the kind that was there, such as 5, although the command was chosen for
    // its plain form 2.
    QCOMPARE(int(measure->userBreakType), kind);
}

void TestUndoCommands::breakFittingTwiceGivesBackTheKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("changed");
    // Indexed by kind: 1 and 4, 2 and 5, 3 and 6 change into each other, and 0 stays 0. Applying
    // the table twice gives the kind back.
    const int other[] = {0, 4, 5, 6, 1, 2, 3};
    for (int kind = BreakNone; kind <= BreakWhitePageNonFit; ++kind)
        QTest::newRow(qPrintable(QString::number(kind))) << kind << other[kind];
}

void TestUndoCommands::breakFittingTwiceGivesBackTheKind()
{
    QFETCH(int, kind);
    QFETCH(int, changed);
    const std::unique_ptr<Score> score = readFixture();
    const SymbolRef ref {ItemLineBreak, 3, -1, -1, -1, -1};
    Measure *measure = score->measureAt(ref);
    measure->userBreakType = BreakKind(kind);
    // Kind 2 runs 2, 5, 2 over the two pushes and back through 5 to 2 over the two undos. Each
    // step therefore has to work from the state it finds when it runs.
    score->undoStack->push(new ChangeBreakFitting(score.get(), ref));
    QCOMPARE(int(measure->userBreakType), changed);
    score->undoStack->push(new ChangeBreakFitting(score.get(), ref));
    QCOMPARE(int(measure->userBreakType), kind);
    score->undoStack->undo();
    QCOMPARE(int(measure->userBreakType), changed);
    score->undoStack->undo();
    QCOMPARE(int(measure->userBreakType), kind);
}

void TestUndoCommands::resetMeasureScaleWithoutMeasures()
{
    // Never given a document, so the model has no measures and the command has nothing to loop
    // over or to remember.
    Score score(QString(), 0, false);
    QVERIFY(score.measures.isEmpty());
    const QStringList before = edit::modelLines(score);
    auto *reset = new ResetMeasureScale(&score);
    QVERIFY(reset->keptValue().isEmpty());
    score.undoStack->push(reset);
    COMPARE_LINES(edit::modelLines(score), before);
    score.undoStack->undo();
    COMPARE_LINES(edit::modelLines(score), before);
}

// Undo gives back the name the user had chosen, not the one the note showed.
void TestUndoCommands::noteNameUndoGivesBackTheUserName()
{
    const std::unique_ptr<Score> score = readFixture();
    const SymbolRef ref = first(ItemNote)(*score);
    Note *note = score->noteAt(ref);
    // The regeneration in readFixture() has filled the displayed name, while the user's name is
    // still empty. The two must differ here, or the test could not tell which of them undo
    // restores.
    QVERIFY(!note->noteName.isEmpty());
    QVERIFY(note->noteNameUser.isEmpty());
    score->undoStack->push(new NoteNameChange(score.get(), ref, QStringLiteral("Ri")));
    QCOMPARE(note->noteNameUser, QStringLiteral("Ri"));
    score->undoStack->undo();
    QCOMPARE(note->noteNameUser, QString());
    score->undoStack->redo();
    QCOMPARE(note->noteNameUser, QStringLiteral("Ri"));
}

void TestUndoCommands::directiveReplaceKeepsTypeAndTrimmedText()
{
    const std::unique_ptr<Score> score = readFixture();
    const SymbolRef ref = directiveOf(".noPrev")(*score);
    const Directive *directive = score->directiveAt(ref);
    const QString text = QStringLiteral(".scale{'Hira'}");
    score->undoStack->push(new DirectiveReplace(score.get(), ref, text));
    QCOMPARE(directive->text, text);
    // The type and trimmed text follow the new text on redo and return with the old one on undo.
    // Had undo restored the text alone, the directive would read .noPrev but still have the type
    // of a scale.
    QCOMPARE(directive->type, Score::directiveType(text));
    QCOMPARE(directive->trimmedText, Score::directiveTrimmedText(text));
    score->undoStack->undo();
    QCOMPARE(directive->text, QStringLiteral(".noPrev"));
    QCOMPARE(directive->type, int(DirectiveNoPrev));
    QCOMPARE(directive->trimmedText, QStringLiteral("noPrev"));
}

void TestUndoCommands::addDirectiveToNoteIsOneStep()
{
    const std::unique_ptr<Score> score = readFixture();
    const SymbolRef note = refsOf(*score, ItemNote).value(0);
    Note *owner = score->noteAt(note);
    QCOMPARE(Score::directiveTypeIndex(owner, DirectiveScale), -1);
    appendCounted(owner, QStringLiteral(".scale{'Hira'}"));
    // Puts a deleted scale directive before the new one. The search must pass over it, both now
    // and after the undo below.
    owner->directives.last()->deleted = true;
    QCOMPARE(Score::directiveTypeIndex(owner, DirectiveScale), -1);

    const Directive *added = score->addDirectiveToNote(note, QStringLiteral(".scale{'Kumoi'}"));
    QVERIFY(added);
    QCOMPARE(score->undoStack->count(), 1);
    QCOMPARE(score->undoStack->text(0), QStringLiteral("addDirective.scale{'Kumoi'}"));
    // The new directive is the last in the list, behind the deleted one, and its index is counted
    // with that one included.
    QCOMPARE(Score::directiveTypeIndex(owner, DirectiveScale), int(owner->directives.size()) - 1);
    score->undoStack->undo();
    QCOMPARE(Score::directiveTypeIndex(owner, DirectiveScale), -1);

    // Measure 999 does not exist, so the call must return null and leave the count of steps alone.
    QVERIFY(!score->addDirectiveToNote(SymbolRef {ItemNote, 999, 0, 0, 0, -1}, QStringLiteral(".pizz")));
    QCOMPARE(score->undoStack->count(), 1);
}

void TestUndoCommands::updatePartGivesBackTheOldParts()
{
    const std::unique_ptr<Score> score = readFixture();
    const QStringList before = edit::modelLines(*score);
    QList<Part *> edited;
    for (const Part *part : std::as_const(score->parts)) {
        Part *copy = part->dupPartValues();
        copy->partName += QStringLiteral(" edited");
        copy->noteFontSize += 1;
        edited.append(copy);
    }
    // The command receives the address of a local list whose parts belong to this test, so it has
    // to copy them to be able to redo later.
    score->undoStack->push(new UpdatePart(score.get(), &edited));
    const QStringList changed = edit::modelLines(*score);
    QVERIFY(changed != before);
    score->undoStack->undo();
    COMPARE_LINES(edit::modelLines(*score), before);
    score->undoStack->redo();
    COMPARE_LINES(edit::modelLines(*score), changed);
    // The score's parts are copies: the caller's own stay with the caller.
    for (const Part *part : std::as_const(edited))
        QVERIFY(!score->parts.contains(const_cast<Part *>(part)));
    QCOMPARE(score->parts.size(), edited.size());
    for (int p = 0; p < edited.size(); ++p) {
        QCOMPARE(score->parts[p]->partName, edited[p]->partName);
        QCOMPARE(score->parts[p]->noteFontSize, edited[p]->noteFontSize);
    }
    // These parts are freed while the score is still alive, which is sound only because none of
    // them became the score's own, as checked above.
    qDeleteAll(edited);
}

// A rebuild from a shorter document leaves the steps naming records that are gone: they do
// nothing, and touch no record that took another's place.
void TestUndoCommands::targetsGoneAfterShorterRead()
{
    const std::unique_ptr<Score> score = readFixture();
    const SymbolRef third {ItemMeasure, 2, -1, -1, -1, -1};
    const SymbolRef rit = refsOf(*score, ItemDirection).constLast();
    QCOMPARE(score->directionAt(rit)->text, QStringLiteral("rit."));
    // Measure 3 is the fixture's last, and so among the two that the shorter document drops. The
    // voice is taken from the direction's reference.
    const SymbolRef lastNote {ItemNote, 3, 0, rit.voice, 0, -1};
    QVERIFY(score->noteAt(lastNote));
    // One step done and one taken back, each on a record of the last two measures.
    score->undoStack->push(new ScaleMeasure(score.get(), third, 2));
    score->undoStack->push(new DirectionMove(score.get(), rit, QPointF(1, 1)));
    score->undoStack->push(new DirectiveAdd(score.get(), lastNote, makeDirective(QStringLiteral(".pizz"))));
    // Leaves two steps done and one undone, so that both a redo and some undos are tried on the
    // shorter score.
    score->undoStack->undo();

    score->setXml(QString(), twoMeasureText(readTextFile(testDataPath(QStringLiteral("edit-symbols.xml")))));
    score->parseScoreXml(false, false);
    QVERIFY(!score->readFailed());
    QCOMPARE(score->measures.size(), 2);
    const QStringList reread = edit::modelLines(*score);
    // Redoes the added directive, whose note is gone. The digest must equal the one taken right
    // after the reading, and so it must after each undo in the loop below.
    score->undoStack->redo();
    COMPARE_LINES(edit::modelLines(*score), reread);
    while (score->undoStack->canUndo()) {
        score->undoStack->undo();
        COMPARE_LINES(edit::modelLines(*score), reread);
    }
    // A regeneration after these steps must still get through the model that they have left.
    score->generateScore();
}

void TestUndoCommands::stepsAcrossOwnRebuild_data()
{
    QTest::addColumn<QList<Make>>("steps");
    QTest::addColumn<bool>("rebuildUndone");
    // The steps look up their targets in the score they are given and ignore the reference, which
    // stepsAcrossOwnRebuild() passes empty.
    const Make move = [](Score *score, const SymbolRef &) {
        return new LyricMove(score, first(ItemLyric)(*score), QPointF(1, 2));
    };
    const Make lineBreak = [](Score *score, const SymbolRef &) {
        return new InsertLineBreak(score, {ItemMeasure, 0, -1, -1, -1, -1});
    };
    const Make scale = [](Score *score, const SymbolRef &) {
        return new ScaleDirection(score, first(ItemDirection)(*score), 1.5);
    };
    const Make pizz = [](Score *score, const SymbolRef &) {
        return new DirectiveAdd(score, first(ItemNote)(*score), makeDirective(QStringLiteral(".pizz")));
    };
    QTest::newRow("done") << QList<Make>{move, lineBreak, scale, pizz} << false;
    QTest::newRow("undone") << QList<Make>{move, lineBreak, scale} << true;
}

// A clean refresh, or the regeneration after joined rests, rebuilds the model from the
// score's own document between two steps: the steps still name the same records.
void TestUndoCommands::stepsAcrossOwnRebuild()
{
    QFETCH(QList<Make>, steps);
    QFETCH(bool, rebuildUndone);
    const std::unique_ptr<Score> score = readFixture();
    const QStringList before = edit::modelLines(*score);
    for (const Make &step : steps)
        score->undoStack->push(step(score.get(), SymbolRef()));
    const QStringList changed = edit::modelLines(*score);
    QVERIFY(changed != before);
    // Saves the model in the score's own format and reads it back. The records are new objects
    // afterwards, so a step that had kept a pointer would miss them; its position still finds the
    // right one.
    const auto rebuild = [&score] {
        score->fileText = score->updateSaveXml(ExportOwn);
        rereadOwnDocument(*score);
    };
    const auto undoAll = [&score] {
        while (score->undoStack->canUndo())
            score->undoStack->undo();
    };
    const auto redoAll = [&score] {
        while (score->undoStack->canRedo())
            score->undoStack->redo();
    };
    // The two branches place the rebuild at opposite ends of the history: here all steps are
    // undone when the document is written, below all are done and their changes are part of it.
    if (rebuildUndone) {
        undoAll();
        rebuild();
        redoAll();
        COMPARE_LINES(edit::modelLines(*score), changed);
        undoAll();
        COMPARE_LINES(edit::modelLines(*score), before);
    } else {
        rebuild();
        COMPARE_LINES(edit::modelLines(*score), changed);
        undoAll();
        COMPARE_LINES(edit::modelLines(*score), before);
        redoAll();
        COMPARE_LINES(edit::modelLines(*score), changed);
    }
}

void TestUndoCommands::deleteTakesOnlyWhatItCan_data()
{
    QTest::addColumn<QList<int>>("kinds");
    // steps is the number of undo steps expected, and told the text that the log must begin with,
    // empty when nothing is to be said.
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("told");
    const QString toLyricCommand = QStringLiteral("Use Tools > Delete Lyrics... to delete lyrics");
    const QString nothing = QStringLiteral("Nothing deleted: Delete removes only stage and page breaks");
    QTest::newRow("a lyric") << QList<int> {ItemLyric} << 0 << toLyricCommand;
    QTest::newRow("a note") << QList<int> {ItemNote} << 0 << nothing;
    // With a note and a lyric selected, the hint about the lyric command takes the place of the
    // general message.
    QTest::newRow("a note and a lyric") << QList<int> {ItemNote, ItemLyric} << 0 << toLyricCommand;
    QTest::newRow("nothing selected") << QList<int> {} << 0 << nothing;
    QTest::newRow("a line break") << QList<int> {ItemLineBreak} << 1 << QString();
    // The break goes in one step, and the lyric left is still sent to its command.
    QTest::newRow("a line break and a lyric") << QList<int> {ItemLineBreak, ItemLyric} << 1 << toLyricCommand;
}

// Delete (the key, Edit > Delete, the context menu) takes breaks and directives. A selection
// without any leaves no undo step that changes nothing, and the log and status bar say what
// Delete left and which command deletes a lyric.
void TestUndoCommands::deleteTakesOnlyWhatItCan()
{
    QFETCH(QList<int>, kinds);
    QFETCH(int, steps);
    QFETCH(QString, told);
    edit::View view(QStringLiteral("edit-symbols.xml"), true);
    QVERIFY(view.exposed);
    QList<QGraphicsItem *> items;
    for (const int kind : std::as_const(kinds))
        items.append(view.first(kind));
    // A kind that the fixture does not show would give a null item, so this ends the test before
    // the selection is made.
    QVERIFY(!items.contains(nullptr));
    QVERIFY(view.select(items));
    const QStringList model = edit::modelLines(*view);
    // Remembers the length of the log, so that only what the delete itself writes is looked at.
    const qsizetype logged = view->logText.size();
    view->deleteSelectedSymbol();
    QCOMPARE(view->undoStack->count(), steps);
    if (steps == 0)
        COMPARE_LINES(edit::modelLines(*view), model);
    const QString log = view->logText.mid(logged);
    // Needed beside the next check, because any text starts with an empty string: a delete that
    // succeeds completely must write nothing at all.
    QCOMPARE(log.isEmpty(), told.isEmpty());
    QVERIFY2(log.startsWith(told), qPrintable(log));
}

QTEST_MAIN(TestUndoCommands)
#include "tst_undocommands.moc"
