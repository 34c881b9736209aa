#include "edit/measurecommands.h"
#include "edit/offsetcommands.h"
#include "edit/stepregeneration.h"
#include "edit/stepstack.h"
#include "layout/relayout.h"
#include "editfixture.h"
#include "generate.h"
#include "scene/itemref.h"
#include "scene/itemtags.h"
#include "scene/movableitem.h"
#include "scene/scenebuilder.h"
#include "sweepsupport.h"

#include <QGraphicsItem>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

// Every suite file in both writing directions, as read and in a traditional notation, with a
// directive put on its first note: a hand move and a reset of the first drawn direction of
// each type and of the first symbol of each other kind, each undone and redone through the
// score's stack, leave the scene that a full regeneration of the same model builds, item for
// item; the kinds that are placed again alone are, and words, dynamics and octave marks draw
// again their line's pages, each without a full regeneration. Steps that
// change only measure widths or breaks, laid out again over the notes as they were, leave that
// scene too, pushed, undone and redone. In a score of many pages, such a step draws again only
// the pages it changed and keeps the others' items; so does every dragged dynamic of a score
// of many parts, and its undo.
class TestIncrementalSweep : public QObject
{
    Q_OBJECT
private slots:
    void movesEqualFullBuild_data();
    void movesEqualFullBuild();
    void layoutStepsEqualFullBuild_data();
    void layoutStepsEqualFullBuild();
    void pageStepsEqualFullBuild_data();
    void pageStepsEqualFullBuild();
    void draggedDynamicsRedrawTheirPages_data();
    void draggedDynamicsRedrawTheirPages();
};

using namespace sweep;

namespace {

// Every item of the scene, tagged or not: its kind, the indices it carries, where it stands
// and what it covers, its stacking value, visibility, opacity and editing flags.
QStringList sceneItems(const Score &score)
{
    QStringList lines;
    const QList<QGraphicsItem *> items = score.scene->items();
    for (const QGraphicsItem *item : items) {
        QStringList line {QString::number(item->type())};
        for (int key = KeyItemType; key <= KeyFingering; ++key)
            line << itemTag(item, ItemDataKey(key)).toString();
        const QRectF bounds = item->sceneBoundingRect();
        for (const double value : {item->scenePos().x(), item->scenePos().y(), bounds.x(), bounds.y(),
                                   bounds.width(), bounds.height(), item->zValue(), item->opacity()})
            line << QString::number(value, 'f', 3);
        line << QString::number(int(item->isVisible())) << QString::number(int(item->flags()))
             << QString::number(int(item->isSelected()));
        lines.append(line.join(QLatin1Char(' ')));
    }
    lines.sort();
    return lines;
}

// The scene as the last step left it against a full regeneration of the same model.
void compareWithFullBuild(Score &score, const QString &step)
{
    const QStringList patched = sceneItems(score);
    score.generateScore();
    const QStringList full = sceneItems(score);
    if (patched == full)
        return;
    QStringList onlyPatched;
    QStringList onlyFull;
    std::set_difference(patched.cbegin(), patched.cend(), full.cbegin(), full.cend(), std::back_inserter(onlyPatched));
    std::set_difference(full.cbegin(), full.cend(), patched.cbegin(), patched.cend(), std::back_inserter(onlyFull));
    QFAIL(qPrintable(QStringLiteral("%1: %2 items differ; first patched '%3', first full '%4'")
                         .arg(step)
                         .arg(onlyPatched.size() + onlyFull.size())
                         .arg(onlyPatched.value(0), onlyFull.value(0))));
}

// The directions drawn as one item: dynamics, words and the navigation signs.
bool singleItemType(DirectionType type)
{
    const bool navigation = (type >= DirectionCoda && type <= DirectionSegno)
        || (type >= DirectionDC && type <= DirectionDSalFine);
    return type == DirectionDynamics || type == DirectionWords || navigation;
}

// The kinds of hand-moved symbol besides directions, each moved on its first item.
const GraphicsItemType noteSymbolKinds[] = {ItemCredit,  ItemFingering, ItemUpBow,
                                            ItemStopped, ItemHarmonic,  ItemDirective,
                                            ItemOctaveInstruction};

// The symbols moved: the first drawn direction of each type, then the first movable symbol of
// each other kind.
QList<SymbolRef> movedSymbols(const Score &score)
{
    QList<SymbolRef> refs;
    QSet<int> types;
    for (const QGraphicsItem *item : edit::selectableItems(score, ItemDirection)) {
        const SymbolRef ref = symbolRefOf(item);
        const Direction *direction = score.directionAt(ref);
        if (direction && !types.contains(direction->directionType)) {
            types.insert(direction->directionType);
            refs.append(ref);
        }
    }
    for (const GraphicsItemType kind : noteSymbolKinds) {
        const QList<QGraphicsItem *> items = edit::selectableItems(score, kind);
        const auto movable = std::find_if(items.cbegin(), items.cend(), [](const QGraphicsItem *item) {
            return item->flags() & QGraphicsItem::ItemIsMovable;
        });
        if (movable != items.cend())
            refs.append(symbolRefOf(*movable));
    }
    return refs;
}

template<typename Move, typename Reset>
QUndoCommand *moveOrReset(Score &score, const SymbolRef &ref, bool reset)
{
    if (reset)
        return new Reset(&score, ref);
    return new Move(&score, ref, QPointF(0.75, -1.25));
}

QUndoCommand *moveOf(Score &score, const SymbolRef &ref, bool reset)
{
    switch (ref.type) {
    case ItemCredit: return moveOrReset<CreditMove, CreditMoveReset>(score, ref, reset);
    case ItemFingering: return moveOrReset<FingeringMove, FingeringMoveReset>(score, ref, reset);
    case ItemUpBow: return moveOrReset<UpBowMove, UpBowMoveReset>(score, ref, reset);
    case ItemStopped: return moveOrReset<StoppedMove, StoppedMoveReset>(score, ref, reset);
    case ItemHarmonic: return moveOrReset<HarmonicMove, HarmonicMoveReset>(score, ref, reset);
    case ItemDirective: return moveOrReset<DirectiveMove, DirectiveMoveReset>(score, ref, reset);
    case ItemOctaveInstruction: return moveOrReset<OctaveInstMove, OctaveInstMoveReset>(score, ref, reset);
    default: return moveOrReset<DirectionMove, DirectionMoveReset>(score, ref, reset);
    }
}

// Whether a part from `first` to `last` has a direction of one of `types` in measure `index`.
bool holdsDirection(const Score &score, int index, int first, int last, std::initializer_list<DirectionType> types)
{
    const Measure *measure = score.measures.value(index);
    for (int p = first; measure && p <= last; ++p) {
        for (int v = 0; v < MaxVoices; ++v) {
            const Voice *slot = measure->voice(p, v);
            for (const Direction *direction : slot ? slot->directions : QList<Direction *>()) {
                if (std::find(types.begin(), types.end(), direction->directionType) != types.end())
                    return true;
            }
        }
    }
    return false;
}

// Whether a tempo mark of the part of the octave mark `ref` names, in its measure or in the
// one before it on its line, keeps clear of it: an edit leaves tempo marks where they stand.
bool tempoMarkNearOctaveMark(const Score &score, const SymbolRef &ref)
{
    const int before = SceneBuilder::nextOnLine(score, ref.measure - 1) == ref.measure ? ref.measure - 1 : ref.measure;
    return holdsDirection(score, ref.measure, ref.part, ref.part, {DirectionMetronome})
        || holdsDirection(score, before, ref.part, ref.part, {DirectionMetronome});
}

// How a step on `ref` is expected to bring the scene up to date, in a score whose next build
// has no re-read to do: the whole score for fingerings of a note that has one in a group with
// its trail, for octave marks a tempo mark keeps clear of and for directions other than single
// items or in a score with joined rest runs; the pages of its line for words, dynamics and
// octave marks, which other marks keep clear of; its own items for every other symbol.
StepRedraw expectedRedraw(const Score &score, const SymbolRef &ref)
{
    // Joined rest runs ask the next build for a re-read of the document.
    if (score.reparseNeeded)
        return StepRedraw::Whole;
    if (ref.type == ItemFingering) {
        const QList<Fingering *> &fingerings = score.noteAt(ref)->fingerings;
        const bool grouped = std::any_of(fingerings.cbegin(), fingerings.cend(), [](const Fingering *fingering) {
            return dynamic_cast<const MovableItem *>(fingering->item) != nullptr;
        });
        return grouped ? StepRedraw::Whole : StepRedraw::Symbols;
    }
    if (ref.type == ItemOctaveInstruction)
        return tempoMarkNearOctaveMark(score, ref) ? StepRedraw::Whole : StepRedraw::Pages;
    if (ref.type != ItemDirection)
        return StepRedraw::Symbols;
    const bool joined = std::any_of(score.measures.cbegin(), score.measures.cend(),
                                    [](const Measure *measure) { return measure->multiMeasureRestsJS >= 2; });
    const DirectionType type = score.directionAt(ref)->directionType;
    if (joined || !singleItemType(type))
        return StepRedraw::Whole;
    return type == DirectionWords ? StepRedraw::Pages : StepRedraw::Symbols;
}

// The last step undone, as the score's undo does, and how its regeneration went.
StepRedraw undoStep(Score &score)
{
    score.undoStack->undo();
    return regenerateAfterStep(score, *score.undoStack->command(score.undoStack->index()));
}

// Puts a directive on the first note, so that the suite's files carry one to move.
void addDirective(Score &score)
{
    if (const QGraphicsItem *note = edit::selectableItems(score, ItemNote).value(0)) {
        score.addDirectiveToNote(symbolRefOf(note), QStringLiteral(".Scoop"));
        score.generateScore();
    }
    score.undoStack->clear();
}

// The score of the current row, in its writing direction and notation, built once; null where
// the reader does not take the file.
std::unique_ptr<Score> readRow()
{
    QFETCH(QString, path);
    QFETCH(bool, horizontal);
    QFETCH(bool, traditional);
    std::unique_ptr<Score> score = readFile(path);
    if (!score)
        return score;
    score->page->scoreHorizontalQ = horizontal;
    if (traditional) {
        for (Part *part : std::as_const(score->parts))
            part->notationstyle = TozanTrad;
    }
    score->generateScore();
    return score;
}

SymbolRef measureRef(int measure)
{
    SymbolRef ref;
    ref.type = ItemMeasure;
    ref.measure = measure;
    return ref;
}

// The layout steps tried on a score of `measures` measures: its first measure wider, a line
// break in its middle and that break's other fitting, a page break there, and every measure
// back at its own width.
QList<std::pair<QString, std::function<QUndoCommand *(Score &)>>> layoutSteps(int measures)
{
    const SymbolRef first = measureRef(0);
    const SymbolRef middle = measureRef(measures / 2);
    return {
        {QStringLiteral("wider first measure"), [first](Score &s) { return new ScaleMeasure(&s, first, 1.1); }},
        {QStringLiteral("line break"), [middle](Score &s) { return new InsertLineBreak(&s, middle); }},
        {QStringLiteral("other fitting"), [middle](Score &s) { return new ChangeBreakFitting(&s, middle); }},
        {QStringLiteral("page break"), [middle](Score &s) { return new InsertPageBreak(&s, middle); }},
        {QStringLiteral("widths reset"), [](Score &s) { return new ResetMeasureScale(&s); }},
    };
}

// Selects every measure frame, as a user's selection may hold frames of any page.
void selectEveryFrame(const Score &score)
{
    for (const Measure *measure : score.measures) {
        if (measure->measureItem && (measure->measureItem->flags() & QGraphicsItem::ItemIsSelectable))
            measure->measureItem->setSelected(true);
    }
}

// Every file of the sweep's turn in both writing directions, in staff notation and in Tozan
// notation; false without the suite.
bool addFileRows(int turn)
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("traditional");
    const QStringList paths = sweepFiles(turn);
    for (const QString &path : paths) {
        const QString name = QFileInfo(path).fileName();
        for (const bool traditional : {false, true}) {
            const QString style = traditional ? QStringLiteral(" Tozan") : QString();
            QTest::newRow(qPrintable(name + style + QStringLiteral(" horizontal"))) << path << true << traditional;
            QTest::newRow(qPrintable(name + style + QStringLiteral(" vertical"))) << path << false << traditional;
        }
    }
    return !paths.isEmpty();
}

} // namespace

void TestIncrementalSweep::layoutStepsEqualFullBuild()
{
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = readRow();
    if (!score)
        QSKIP("The reader does not take this file.");
    if (score->measures.isEmpty())
        QSKIP("The file has no measures.");
    const auto steps = layoutSteps(int(score->measures.size()));
    // Steps one after the other lay out over what the layouts of the steps before left.
    for (const auto &[name, make] : steps) {
        QUndoCommand *step = make(*score);
        score->undoStack->push(step);
        regenerateAfterStep(*score, *step);
    }
    compareWithFullBuild(*score, QStringLiteral("every step pushed"));
    const auto walk = [&](void (Score::*move)()) {
        for (qsizetype i = 0; i < steps.size(); ++i)
            (score.get()->*move)();
    };
    walk(&Score::undo);
    walk(&Score::redo);
    compareWithFullBuild(*score, QStringLiteral("every step undone and redone"));
    if (QTest::currentTestFailed())
        return;
    walk(&Score::undo);
    for (const auto &[name, make] : steps) {
        QUndoCommand *step = make(*score);
        score->undoStack->push(step);
        regenerateAfterStep(*score, *step);
        compareWithFullBuild(*score, name + QStringLiteral(" pushed"));
        if (QTest::currentTestFailed())
            return;
        score->undo();
        compareWithFullBuild(*score, name + QStringLiteral(" undone"));
        if (QTest::currentTestFailed())
            return;
        score->redo();
        compareWithFullBuild(*score, name + QStringLiteral(" redone"));
        if (QTest::currentTestFailed())
            return;
    }
    // A build for paper leaves out only what it draws.
    score->cleanOutput = true;
    relayoutScore(*score);
    compareWithFullBuild(*score, QStringLiteral("paper"));
    QVERIFY(prompter.asked.isEmpty());
}

void TestIncrementalSweep::movesEqualFullBuild_data()
{
    if (!addFileRows(0))
        QSKIP("The MusicXML test suite is not beside the clone.");
}

void TestIncrementalSweep::layoutStepsEqualFullBuild_data()
{
    if (!addFileRows(1))
        QSKIP("The MusicXML test suite is not beside the clone.");
}

void TestIncrementalSweep::movesEqualFullBuild()
{
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = readRow();
    if (!score)
        QSKIP("The reader does not take this file.");
    addDirective(*score);
    for (const SymbolRef &ref : movedSymbols(*score)) {
        const StepRedraw expected = expectedRedraw(*score, ref);
        for (const bool reset : {false, true}) {
            const QString step = QStringLiteral("%1 %2 of %3/%4/%5/%6")
                                     .arg(reset ? QStringLiteral("reset") : QStringLiteral("move"))
                                     .arg(ref.type)
                                     .arg(ref.measure)
                                     .arg(ref.part)
                                     .arg(ref.voice)
                                     .arg(ref.index);
            score->undoStack->push(moveOf(*score, ref, reset));
            score->generateScore();
            // The moved item selected, as a drag leaves it.
            for (QGraphicsItem *item : edit::selectableItems(*score, ref.type)) {
                if (symbolRefOf(item) == ref)
                    item->setSelected(true);
            }
            QVERIFY2(undoStep(*score) == expected, qPrintable(step));
            compareWithFullBuild(*score, step + QStringLiteral(" undone"));
            if (QTest::currentTestFailed())
                return;
            score->redo();
            compareWithFullBuild(*score, step + QStringLiteral(" redone"));
            if (QTest::currentTestFailed())
                return;
        }
    }
    QVERIFY(prompter.asked.isEmpty());
}

void TestIncrementalSweep::pageStepsEqualFullBuild_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("staff");
    QTest::addColumn<bool>("hiddenNotes");
    QTest::addColumn<bool>("grid");
    for (const bool horizontal : {true, false}) {
        for (const bool staff : {false, true}) {
            const QString name = QStringLiteral("%1 %2").arg(horizontal ? QStringLiteral("horizontal") : QStringLiteral("vertical"),
                                                             staff ? QStringLiteral("staff") : QStringLiteral("traditional"));
            QTest::newRow(qPrintable(name)) << horizontal << staff << false << false;
        }
    }
    // A part whose notes are not drawn keeps its glyphs out of the scene, laid out all the same.
    QTest::newRow("horizontal, a part's notes hidden") << true << false << true << false;
    // The grid's strokes run over every measure of every page.
    QTest::newRow("vertical, grid outline") << false << false << false << true;
}

// A generated score of many pages, with wedges that run across measures: a width or break
// step anywhere leaves the scene of a full build, pushed, undone and redone, one step after
// the other; the pages before the one a step changes keep their items, and none of them stays
// selected, as after a full build.
void TestIncrementalSweep::pageStepsEqualFullBuild()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, staff);
    QFETCH(bool, hiddenNotes);
    QFETCH(bool, grid);
    ScriptedPrompter prompter;
    Score score(version, 0, false);
    score.fileText = generateBenchScore(72);
    score.parseScoreXml(false, false);
    QVERIFY(!score.readFailed());
    score.page->scoreHorizontalQ = horizontal;
    if (staff) {
        for (Part *part : std::as_const(score.parts))
            part->notationstyle = StaffNotation;
    }
    score.parts[1]->noteOutput = !hiddenNotes;
    score.page->gridOutline = grid;
    score.generateScore();
    QVERIFY(score.scene->pageStarts.size() >= 4);

    // A wedge starts in every twelfth measure from the sixth and stops two measures on: the
    // page breaks fall inside one.
    const QList<std::pair<QString, std::function<QUndoCommand *(Score &)>>> steps = {
        {QStringLiteral("wider first measure"), [](Score &s) { return new ScaleMeasure(&s, measureRef(0), 1.1); }},
        // The rest of the first line shrinks: the next step draws the first page again over
        // their shrunk glyphs.
        {QStringLiteral("much wider second measure"), [](Score &s) { return new ScaleMeasure(&s, measureRef(1), 8.0); }},
        {QStringLiteral("wider measure on the second line"), [](Score &s) { return new ScaleMeasure(&s, measureRef(5), 1.2); }},
        {QStringLiteral("narrower late measure"), [](Score &s) { return new ScaleMeasure(&s, measureRef(50), 0.8); }},
        {QStringLiteral("page break in a wedge"), [](Score &s) { return new InsertPageBreak(&s, measureRef(29)); }},
        {QStringLiteral("line break"), [](Score &s) { return new InsertLineBreak(&s, measureRef(40)); }},
        {QStringLiteral("page break's fitting"), [](Score &s) { return new ChangeBreakFitting(&s, measureRef(29)); }},
        {QStringLiteral("wider last measure"), [](Score &s) { return new ScaleMeasure(&s, measureRef(71), 1.3); }},
        {QStringLiteral("widths reset"), [](Score &s) { return new ResetMeasureScale(&s); }},
    };
    // One after the other, each over the pages the steps before drew again.
    for (const auto &[name, make] : steps) {
        QUndoCommand *step = make(score);
        score.undoStack->push(step);
        regenerateAfterStep(score, *step);
    }
    compareWithFullBuild(score, QStringLiteral("every step pushed"));
    for (qsizetype i = 0; i < steps.size(); ++i)
        score.undo();
    compareWithFullBuild(score, QStringLiteral("every step undone"));
    if (QTest::currentTestFailed())
        return;
    for (const auto &[name, make] : steps) {
        const QGraphicsItem *firstFrame = score.measures.first()->measureItem;
        selectEveryFrame(score);
        QUndoCommand *step = make(score);
        score.undoStack->push(step);
        regenerateAfterStep(score, *step);
        // A change on a later page leaves the first page's items; the grid is drawn whole.
        if (name == QLatin1String("narrower late measure") && !grid)
            QCOMPARE(score.measures.first()->measureItem, firstFrame);
        compareWithFullBuild(score, name + QStringLiteral(" pushed"));
        if (QTest::currentTestFailed())
            return;
        selectEveryFrame(score);
        score.undo();
        compareWithFullBuild(score, name + QStringLiteral(" undone"));
        if (QTest::currentTestFailed())
            return;
        selectEveryFrame(score);
        score.redo();
        compareWithFullBuild(score, name + QStringLiteral(" redone"));
        if (QTest::currentTestFailed())
            return;
    }
    }

QTEST_MAIN(TestIncrementalSweep)
#include "tst_incrementalsweep.moc"

void TestIncrementalSweep::draggedDynamicsRedrawTheirPages_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("staff");
    QTest::addColumn<int>("parts");
    for (const bool horizontal : {true, false}) {
        for (const bool staff : {false, true}) {
            const QString name = QStringLiteral("%1 %2").arg(horizontal ? QStringLiteral("horizontal") : QStringLiteral("vertical"),
                                                             staff ? QStringLiteral("staff") : QStringLiteral("traditional"));
            QTest::newRow(qPrintable(name)) << horizontal << staff << 8;
        }
    }
    // Lines deeper than their pages, drawn smaller: a hairpin drawn again beside a dynamic
    // stands where the build draws it before the page is drawn smaller.
    QTest::newRow("horizontal traditional, lines drawn smaller") << true << false << 22;
}

namespace {

// Every drawn dynamic of the score.
QList<SymbolRef> drawnDynamics(const Score &score)
{
    QList<SymbolRef> refs;
    for (const QGraphicsItem *item : edit::selectableItems(score, ItemDirection)) {
        const SymbolRef ref = symbolRefOf(item);
        if (score.directionAt(ref)->directionType == DirectionDynamics)
            refs.append(ref);
    }
    return refs;
}

// A score of `parts` parts and twelve measures in four lines or more: a hairpin from a dynamic
// at every fourth measure's start to one a measure or two on, in every part; a dynamic and
// words in the measure after those; a diminuendo across two measures of one part; tempo marks
// at the start and in the tenth measure, and a segno in the sixth.
QString dragScore(int parts)
{
    static const char *const steps[] = {"D4", "F4", "G4", "A4", "C5", "D5", "G5", "A5"};
    const auto note = [](int i) {
        const QString pitch = QLatin1String(steps[i % 8]);
        return QStringLiteral("<note><pitch><step>%1</step><octave>%2</octave></pitch><duration>1</duration>"
                              "<voice>1</voice><type>quarter</type></note>")
            .arg(pitch.left(1), pitch.mid(1));
    };
    const auto below = [](const QString &type) {
        return QStringLiteral("<direction placement=\"below\"><direction-type>%1</direction-type></direction>").arg(type);
    };
    const auto dynamic = [&below](const char *mark) { return below(QStringLiteral("<dynamics><%1/></dynamics>").arg(QLatin1String(mark))); };
    const auto wedge = [&below](const char *type) { return below(QStringLiteral("<wedge type=\"%1\"/>").arg(QLatin1String(type))); };
    const auto above = [](const QString &type) {
        return QStringLiteral("<direction placement=\"above\"><direction-type>%1</direction-type></direction>").arg(type);
    };
    const auto tempo = [&above](int perMinute) {
        return above(QStringLiteral("<metronome><beat-unit>quarter</beat-unit><per-minute>%1</per-minute></metronome>").arg(perMinute));
    };
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><score-partwise version=\"4.0\"><part-list>");
    for (int p = 1; p <= parts; ++p)
        xml += QStringLiteral("<score-part id=\"P%1\"><part-name>Part %1</part-name></score-part>").arg(p);
    xml += QStringLiteral("</part-list>");
    for (int p = 0; p < parts; ++p) {
        xml += QStringLiteral("<part id=\"P%1\">").arg(p + 1);
        for (int m = 0; m < 12; ++m) {
            QString body;
            if (m == 0)
                body += QStringLiteral("<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
                                       "<clef><sign>G</sign><line>2</line></clef></attributes>")
                    + (p == 0 ? tempo(60) : QString());
            if (m == 5 && p == 0)
                body += above(QStringLiteral("<segno/>"));
            if (m == 9 && p == 1)
                body += tempo(72);
            if (m % 4 == 0)
                body += dynamic("p") + wedge("crescendo");
            if (m % 4 == 1 && p % 2 == 0)
                body += wedge("stop") + dynamic("f");
            if (m % 4 == 2 && p % 2 == 1)
                body += wedge("stop") + dynamic("mf");
            body += note(m + p) + note(m + p + 1);
            if (m % 4 == 3)
                body += dynamic("pp") + below(QStringLiteral("<words>dolce</words>"));
            if (p == 3 && m == 6)
                body += wedge("diminuendo");
            if (p == 3 && m == 7)
                body += wedge("stop");
            body += note(m + p + 2) + note(m + p + 3);
            xml += QStringLiteral("<measure number=\"%1\">%2</measure>").arg(m + 1).arg(body);
        }
        xml += QStringLiteral("</part>");
    }
    return xml + QStringLiteral("</score-partwise>");
}

// The drawn segno of the score; none where it has none.
SymbolRef segnoOf(const Score &score)
{
    for (const QGraphicsItem *item : edit::selectableItems(score, ItemDirection)) {
        const SymbolRef ref = symbolRefOf(item);
        if (score.directionAt(ref)->directionType == DirectionSegno)
            return ref;
    }
    return {};
}

// The frame item of every measure, which a page drawn again replaces.
QList<const QGraphicsItem *> measureFrames(const Score &score)
{
    QList<const QGraphicsItem *> frames;
    for (const Measure *measure : score.measures)
        frames.append(measure->measureItem);
    return frames;
}

// The step pushed and regenerated as a redo regenerates it: where the scene comes from a
// build, and the frames of the measures of the pages before the one that holds measure
// `measure` stand as they did, and some other measure's too.
void regeneratePushed(Score &score, QUndoCommand *step, int measure, const QString &name)
{
    const QList<const QGraphicsItem *> frames = measureFrames(score);
    const int sheet = score.scene->sheetHolding(measure);
    score.undoStack->push(step);
    const StepRedraw redraw = regenerateAfterStep(score, *step);
    QVERIFY2(redraw == StepRedraw::Symbols || redraw == StepRedraw::Pages, qPrintable(name));
    const QList<const QGraphicsItem *> now = measureFrames(score);
    int kept = 0;
    for (int m = 0; m < score.numMeasures; ++m) {
        kept += now[m] == frames[m];
        if (score.scene->sheetHolding(m) < sheet)
            QVERIFY2(now[m] == frames[m], qPrintable(name));
    }
    QVERIFY2(kept > 0, qPrintable(name));
}

} // namespace

// A score of many parts, where hairpins start and stop at dynamics and run across measures
// and lines, with words beside the dynamics and tempo marks: every dynamic dragged, its drag
// and its undo each draw again at most the page of its line and those after it, never the
// whole score, and leave the scene a full build draws: one dynamic after the other from one
// full build, every drag in a row, with a segno placed again alone among them, and every undo
// in a row.
void TestIncrementalSweep::draggedDynamicsRedrawTheirPages()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, staff);
    QFETCH(int, parts);
    // Parts turned to staff notation are drawn in its first note font, which the score tells.
    ScriptedPrompter prompter;
    const auto score = std::make_unique<Score>(version, 0, false);
    score->fileText = dragScore(parts);
    score->parseScoreXml(false, false);
    QVERIFY(!score->readFailed());
    score->page->scoreHorizontalQ = horizontal;
    if (staff) {
        for (Part *part : std::as_const(score->parts))
            part->notationstyle = StaffNotation;
    }
    score->generateScore();
    QVERIFY(score->scene->pageStarts.size() >= 3);
    const bool smaller = std::any_of(score->measures.cbegin(), score->measures.cend(),
                                     [](const Measure *measure) { return measure->lineScale < 1.0; });
    QVERIFY(smaller || parts <= 8);
    const QList<SymbolRef> dynamics = drawnDynamics(*score);
    QVERIFY(dynamics.size() >= 60);
    const auto name = [](const SymbolRef &ref, const char *what) {
        return QStringLiteral("%1 of %2/%3").arg(QLatin1String(what)).arg(ref.measure).arg(ref.part);
    };
    // Under the sanitizers, where each full build to compare with costs seconds, one dynamic in
    // KOLVARINE_SWEEP_FILES, as the sweeps take one file in that many.
    const int every = std::max(1, qEnvironmentVariableIntValue("KOLVARINE_SWEEP_FILES"));
    for (qsizetype d = 0; d < dynamics.size(); d += every) {
        const SymbolRef &ref = dynamics[d];
        regeneratePushed(*score, new DirectionMove(score.get(), ref, QPointF(0.75, -1.25)), ref.measure, name(ref, "drag"));
        compareWithFullBuild(*score, name(ref, "drag"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(undoStep(*score) != StepRedraw::Whole);
        compareWithFullBuild(*score, name(ref, "undo"));
        if (QTest::currentTestFailed())
            return;
    }
    // The segno, placed again alone, between the dynamics: the page that holds it draws it
    // again with the others.
    const SymbolRef segno = segnoOf(*score);
    QVERIFY(segno.type == ItemDirection);
    qsizetype steps = 0;
    for (const SymbolRef &ref : dynamics) {
        if (steps % 8 == 0) {
            score->undoStack->push(new DirectionMove(score.get(), segno, QPointF(0.25 * double(steps % 3), -0.5)));
            QCOMPARE(regenerateAfterStep(*score, *score->undoStack->command(score->undoStack->index() - 1)),
                     StepRedraw::Symbols);
            ++steps;
        }
        regeneratePushed(*score, new DirectionMove(score.get(), ref, QPointF(-0.5, 1.0)), ref.measure, name(ref, "drag in a row"));
        if (QTest::currentTestFailed())
            return;
        ++steps;
    }
    compareWithFullBuild(*score, QStringLiteral("every drag"));
    for (qsizetype i = 0; i < steps; ++i)
        QVERIFY(undoStep(*score) != StepRedraw::Whole);
    compareWithFullBuild(*score, QStringLiteral("every undo"));
}
