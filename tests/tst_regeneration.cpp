/*
 * Builds scores, has them drawn by generateScore() or one of its steps, and compares model and
 * scene with what a build from a clean state would give. Most cases put a small model together
 * with newScore(), addPart() and addMeasure(), then plant stale or unusual state in it before the
 * build. Others read score files, since they need the parser to run again or a saved file to
 * compare with. The last case goes through the undo stack as an edit does, and sets the edited
 * page against the page of the reopened file.
 */
#include "edit/notecommands.h"
#include "edit/stepregeneration.h"
#include "editfixture.h"
#include "model/direction.h"
#include "model/lyrics.h"
#include "model/notation.h"
#include "model/style.h"
#include "modelbuilder.h"
#include "scene/beams.h"
#include "scene/brackets.h"
#include "scene/longrep.h"
#include "scene/octshift.h"
#include "scene/slurs.h"
#include "scene/syllabics.h"
#include "scene/tie.h"
#include "scene/wavyline.h"
#include "scene/itemref.h"
#include "scene/wedge.h"
#include "sweepsupport.h"
#include "testsupport.h"

#include <QGraphicsRectItem>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

// The regeneration driver around the scene build: what it carries from measure to measure,
// what it hides, and when it reads the model again.
class TestRegeneration : public QObject
{
    Q_OBJECT
private slots:
    void carriedNamesDropped_data();
    void carriedNamesDropped();
    void longRepeatHidesAllButRepeatAndBreath_data();
    void longRepeatHidesAllButRepeatAndBreath();
    void largestNoteFontSize();
    void reReadFollowsJoinedRun();
    void everyBuildStartsWithEmptySpanners();
    void noteFontParsedOnlyWhenItChanges();
    void deletedLyricsGiveBackTheirRoom_data();
    void deletedLyricsGiveBackTheirRoom();

private:
    // One prompter serves the test functions of this class, so its record grows across them; a
    // test must compare with a count taken earlier and not with zero.
    ScriptedPrompter prompter;
};

void TestRegeneration::carriedNamesDropped_data()
{
    QTest::addColumn<int>("setting");
    QTest::newRow("voice without notes") << 0;
    QTest::newRow("part repeats the previous measure") << 1;
    QTest::newRow("file rest count 2") << 2;
}

void TestRegeneration::carriedNamesDropped()
{
    QFETCH(int, setting);
    auto score = newScore();
    addPart(score.get());
    Measure *measure = addMeasure(score.get());
    // Setting 0 leaves the voice empty. The others give it a chord that would be translated, so an
    // empty result there comes from the repeat flag or the rest count. The call below passes "Ro"
    // as the names carried from the previous measure, and it must return none to carry on.
    if (setting > 0)
        appendChord(voiceOf(measure, 0, 0), 1);
    if (setting == 1)
        measure->partMeasureRepeat[0] = true;
    if (setting == 2)
        measure->multiMeasureRests = 2;
    // The next chord is not compared with the one before the skipped or empty measure.
    QCOMPARE(score->populateAligner(measure, 0, 0, {QStringLiteral("Ro")}), QStringList());
    const QList<AlignItem *> *items = measure->alignItems(0, 0);
    // Both a missing list and an empty one mean that nothing was placed for the voice.
    QVERIFY(!items || items->isEmpty());
}

void TestRegeneration::longRepeatHidesAllButRepeatAndBreath_data()
{
    QTest::addColumn<bool>("output");
    QTest::newRow("part drawn") << true;
    QTest::newRow("part not drawn") << false;
}

void TestRegeneration::longRepeatHidesAllButRepeatAndBreath()
{
    QFETCH(bool, output);
    auto score = newScore();
    // Visibility follows this flag too: in a part that is not drawn, the repeat hides nothing.
    addPart(score.get())->partOutput = output;
    Measure *measure = addMeasure(score.get());
    Voice *voice = voiceOf(measure, 0, 0);
    appendChord(voice, 1);
    appendChord(voice, 1);
    const QStringList names {"Ro", "Prev", "Breath_V", "BreathMark", "Tsu", "Re"};
    QList<QGraphicsRectItem *> glyphs;
    for (const QString &name : names) {
        // The items stand in the list in the order of the names, so the index ranges given to the
        // notes below refer to positions in that list.
        AlignItem *item = appendItem(voice->alignItems, AlignTime, 0, 1);
        item->name = name;
        glyphs.append(new QGraphicsRectItem);
        item->item = glyphs.last();
        // The scene takes over the glyph and deletes it with itself; the align item merely points
        // to it.
        score->scene->addItem(glyphs.last());
    }
    // The first note, inside the repeat, owns items 0 to 4; the second, outside, item 5.
    Note *inside = voice->notes[0];
    inside->inLongRepeat = true;
    inside->topNoteItem = 0;
    inside->firstNoteItem = 0;
    inside->lastNoteItem = 4;
    Note *outside = voice->notes[1];
    outside->topNoteItem = 5;
    outside->firstNoteItem = 5;
    outside->lastNoteItem = 5;
    // A note that was not translated keeps indices outside the list: nothing happens.
    appendChord(voice, 1);
    // The list has six items, 0 to 5, so the range 40 to 41 must be skipped before it is used as
    // an index. The flag is set, so the repeat alone would not keep this note from being handled.
    voice->notes[2]->inLongRepeat = true;
    voice->notes[2]->topNoteItem = 0;
    voice->notes[2]->firstNoteItem = 40;
    voice->notes[2]->lastNoteItem = 41;

    score->setItemVisibility();
    QList<bool> visible;
    for (const QGraphicsRectItem *glyph : glyphs)
        visible.append(glyph->isVisible());
    // Of items 0 to 4 inside the repeat, Ro and Tsu are hidden, while Prev, Breath_V and
    // BreathMark stay. Re, item 5, belongs to the note outside and stays too.
    const QList<bool> expected = output ? QList<bool> {false, true, true, true, false, true}
                                        : QList<bool> {true, true, true, true, true, true};
    QCOMPARE(visible, expected);
}

void TestRegeneration::largestNoteFontSize()
{
    auto score = newScore();
    // A value left from before: the build must start the maximum at zero again, or a score without
    // parts would keep 3.
    score->maxNoteFontSize = 3;
    score->generateScore();
    QCOMPARE(score->maxNoteFontSize, 0.0);
    // The largest size stands in the middle, so taking the first or the last part's size would
    // fail.
    addPart(score.get())->noteFontSize = 4.5;
    addPart(score.get())->noteFontSize = 6.25;
    addPart(score.get())->noteFontSize = 5;
    score->generateScore();
    QCOMPARE(score->maxNoteFontSize, 6.25);
}

void TestRegeneration::reReadFollowsJoinedRun()
{
    Score score(QStringLiteral("5.0.8"), 0, false);
    const QString path = testDataPath(QStringLiteral("scene-run.xml"));
    score.setXml(path, readTextFile(path));
    score.parseScoreXml(false, false);
    score.generateScore();
    QVERIFY(score.reparseNeeded);
    // The file has ten measures and the build lays out seven, as the joined run takes the place of
    // several. The joining changes the model, so reparseNeeded is left set for the next build.
    QCOMPARE(score.measuresGen.size(), 7);
    // The next build starts from a model read again (new objects), and joins the run again.
    const QPointer<Measure> before = score.measures.first();
    score.generateScore();
    // A QPointer turns null when its object is destroyed, so this proves that the old measures are
    // gone; a new object at the same address could not deceive it.
    QVERIFY(before.isNull());
    QVERIFY(score.reparseNeeded);
    // Ten again, not seven: the model was read afresh before the run was joined a second time.
    QCOMPARE(score.measures.size(), 10);
    QCOMPARE(score.measuresGen.size(), 7);
}

void TestRegeneration::everyBuildStartsWithEmptySpanners()
{
    auto score = newScore();
    Part *part = addPart(score.get());
    Measure *measure = addMeasure(score.get());
    // What a previous build left open.
    Direction opened[3];
    opened[0].number = 2;
    Note note;
    Notation notation;
    // The spanners are opened in places far from the first, such as slurs[31] at level 4 or
    // beams[5] at level 2. A reset that covers just the first voice or level would leave them
    // open.
    part->tie->tieBegin(nullptr, &note, 0, StemNone, QPointF(), QPointF());
    part->brackets->bracketBegin2(measure, 0, &opened[0], 1);
    part->octShift->octShiftStart(measure, 0, &opened[1], 1);
    part->wedge->wedgeBegin(measure, 0, &opened[2], 1, true);
    part->slurs[31]->slurBegin(measure, &note, &notation, 4, 0.0);
    part->beams[5]->beamBegin(2, 10.0);
    Lyrics lyric(QStringLiteral("la"));
    // Lyric numbers count from 1 and the places from 0: number 16 is looked up as place 15 below.
    lyric.number = 16;
    part->syllabics[7]->syllabicBegin(measure, &lyric);
    part->longReps[3]->longRepBegin(measure, &note, 0, 0, LongRepeat1);
    part->waveLine->waveLineBegin(measure, &note, &notation, 0);
    // The only measure has no notes, so this build opens nothing itself, and whatever is open
    // afterwards was left from before. Pointers such as startDirection and startNotation must be
    // dropped too, since the objects they point to may not outlive the build.
    score->generateScore();
    QVERIFY(!part->tie->isOpen(0));
    // Works on plain arrays and containers alike, and holds when each pointer in them is null.
    const auto none = [](const auto &cells) {
        return std::all_of(std::begin(cells), std::end(cells), [](const auto *v) { return !v; });
    };
    QVERIFY(none(part->brackets->startMeasure) && none(part->brackets->startDirection));
    QVERIFY(none(part->octShift->startMeasure) && none(part->octShift->startDirection));
    QVERIFY(none(part->wedge->startMeasure));
    QVERIFY(!part->slurs[31]->isOpen(4));
    QVERIFY(!part->beams[5]->isOpen(2));
    QVERIFY(!part->syllabics[7]->isOpen(15));
    QVERIFY(!part->longReps[3]->open && !part->longReps[3]->startMeasure);
    QVERIFY(!part->waveLine->startMeasure && !part->waveLine->startNotation);
}

void TestRegeneration::noteFontParsedOnlyWhenItChanges()
{
    auto score = newScore();
    Part *part = addPart(score.get());
    part->notationstyle = KotoIkuta;
    addMeasure(score.get());
    score->generateScore();
    // The renderer's address is the evidence: the same object after a second build means that the
    // font was not parsed again.
    const QSvgRenderer *first = part->renderer.data();
    QVERIFY(first && first->isValid());
    // Taken after the first build, which may already have reported a missing font.
    const int asked = int(prompter.asked.size());
    score->generateScore();
    QCOMPARE(part->renderer.data(), first);
    // A missing font is reported once, not at every build.
    QCOMPARE(int(prompter.asked.size()), asked);

    // Another font of the same style, then another style: loaded afresh.
    const QStringList fonts = Part::noteFontNames(Part::noteFontFolder(KotoIkuta));
    QVERIFY(fonts.size() >= 2);
    // Takes the last font, or the first if the part already uses the last, so the name surely
    // changes. That needs two fonts, hence the check above.
    part->noteFontName = fonts.last() == part->noteFontName ? fonts.first() : fonts.last();
    score->generateScore();
    QVERIFY(part->renderer.data() != first);
    const QSvgRenderer *second = part->renderer.data();
    // Just the style is changed here and no font is chosen for it, yet the part must end up with a
    // valid renderer.
    part->notationstyle = SangenIkuta;
    score->generateScore();
    QVERIFY(part->renderer.data() != second);
    QVERIFY(part->renderer->isValid());
}

void TestRegeneration::deletedLyricsGiveBackTheirRoom_data()
{
    QTest::addColumn<QString>("path");
    // The index of the first lyric to delete, in the order in which the scene lists them.
    QTest::addColumn<int>("first");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    // Lines numbered or named in words lose the lyric that first names them.
    const std::pair<QString, int> files[] {{testDataPath(QStringLiteral("lyrics-deleted-verse.xml")), 6},
                                           {testDataPath(QStringLiteral("lyrics-voices.xml")), 6},
                                           {testDataPath(QStringLiteral("lied-verses.xml")), 6},
                                           {testDataPath(QStringLiteral("lyrics-word-verses.xml")), 0},
                                           {testDataPath(QStringLiteral("lyrics-named-lines.xml")), 0},
                                           {corpusPath() + QStringLiteral("/61b-MultipleLyrics.xml"), 6},
                                           {corpusPath() + QStringLiteral("/43f-MultiStaff-Lyrics.xml"), 6},
                                           {corpusPath() + QStringLiteral("/42a-MultiVoice-TwoVoicesOnStaff-Lyrics.xml"), 6}};
    for (const auto &[path, first] : files) {
        // Each file is run in each writing direction and notation. The style travels as an int and
        // is cast back in the test.
        for (const sweep::SceneCase &sceneCase : sweep::sceneCases())
            QTest::addRow("%s %s %d", qPrintable(QFileInfo(path).fileName()), sceneCase.horizontal ? "horizontal" : "vertical",
                          int(sceneCase.style))
                << path << first << sceneCase.horizontal << int(sceneCase.style);
    }
}

namespace {

// The measure frames and every item of the scene of a score, lyrics named without their place
// in their note's list, which a save that leaves deleted lyrics out changes.
QStringList pageLines(const Score &score)
{
    QStringList lines;
    for (const Measure *measure : score.measuresGen) {
        const QRectF &r = measure->measureRect;
        // Two decimals are enough to show a shift on the page and keep tiny rounding differences
        // out of the comparison.
        lines.append(QStringLiteral("frame %1 %2 %3 %4").arg(r.x(), 0, 'f', 2).arg(r.y(), 0, 'f', 2).arg(r.width(), 0, 'f', 2).arg(r.height(), 0, 'f', 2));
    }
    for (const QString &line : edit::sceneLines(score)) {
        QStringList fields = line.split(QLatin1Char(' '));
        // The fields of a line are indexed by the item keys, so this blanks the lyric's position
        // in its note and leaves the rest to be compared.
        fields[KeyLyric] = QStringLiteral("-");
        lines.append(fields.join(QLatin1Char(' ')));
    }
    // The items that carry no symbol: staff lines, stems, beams, hyphens and held lines.
    for (const QGraphicsItem *item : score.scene->items()) {
        // Items with a type tag carry a symbol and are left to the lines above; hidden ones do not
        // show on the page.
        if (itemTag(item, KeyItemType).isValid() || !item->isVisible())
            continue;
        const QRectF box = item->sceneBoundingRect();
        lines.append(QStringLiteral("item %1 %2 %3 %4 %5").arg(item->type()).arg(box.x(), 0, 'f', 2).arg(box.y(), 0, 'f', 2).arg(box.width(), 0, 'f', 2).arg(box.height(), 0, 'f', 2));
    }
    // The scene's order of items depends on how and when they were added, which differs between an
    // edited page and a freshly built one.
    lines.sort();
    return lines;
}

} // namespace

// Every seventh lyric of scores with lyrics in several parts, voices and verses deleted one by
// one, from the given one on, each step drawn as the editor draws it: the page is the one the
// saved file opens to.
void TestRegeneration::deletedLyricsGiveBackTheirRoom()
{
    QFETCH(QString, path);
    QFETCH(int, first);
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    const sweep::SceneCase sceneCase {horizontal, NotationStyle(style)};
    Score score(QString(), 0, false);
    QVERIFY(sweep::readForCase(score, path, readTextFile(path), sceneCase));
    QVERIFY(score.generateScore());
    // References are collected before the first deletion, because each redraw may replace the
    // scene's items. They stay usable as the steps go on, since a deleted lyric keeps its place in
    // the note's list until a save leaves it out.
    QList<SymbolRef> lyrics;
    for (const QGraphicsItem *item : edit::selectableItems(score, ItemLyric))
        lyrics.append(symbolRefOf(item));
    QVERIFY(lyrics.size() > first);
    // With first at 6 and 20 lyrics, those at 6 and 13 are deleted. The check above makes sure
    // that at least one is.
    for (int i = first; i < lyrics.size(); i += 7) {
        // Pushing a command on a QUndoStack also carries it out, and the stack owns it from then
        // on.
        score.undoStack->push(new DeleteLyric(&score, lyrics[i]));
        // index() is the place of the next command to redo, so the one just carried out is at
        // index() - 1.
        regenerateAfterStep(score, *score.undoStack->command(score.undoStack->index() - 1));
    }
    const QStringList edited = pageLines(score);

    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString saved = folder.filePath(QStringLiteral("deleted.vtcx"));
    QVERIFY(score.saveAs(saved));
    Score reopened(QString(), 0, false);
    // The same direction and notation as for the edited score, since either would change the
    // layout and hide what is compared.
    QVERIFY(sweep::readForCase(reopened, saved, readTextFile(saved), sceneCase));
    QVERIFY(reopened.generateScore());
    const QStringList opened = pageLines(reopened);
    // Comparing the differing lines with an empty list lets a failure show the items that moved.
    QCOMPARE(edit::changedLines(opened, edited), QStringList());
}

QTEST_MAIN(TestRegeneration)
#include "tst_regeneration.moc"
