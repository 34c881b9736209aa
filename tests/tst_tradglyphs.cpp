/*
 * Runs traditional-notation fixtures through the note translators and symbol generators and
 * compares the resulting align items and scene items with expected lists. Most tests follow one
 * path: a fixture is read, set up for a style and direction, and translated voice by voice, which
 * fills each measure's align-item list and each note's indices into it. Tests of drawn symbols
 * then give those items known positions, call one generator and look at glyph, tags and position.
 * The order matters, because positions are set on items that translation creates, and generators
 * reach them through the note's indices. The last test uses the full score build instead.
 */
#include "glyphwalker.h"

#include "model/directive.h"
#include "model/fingering.h"
#include "model/harmonic.h"
#include "model/notation.h"
#include "model/stopped.h"
#include "model/upbow.h"
#include "scene/glyphitem.h"
#include "scene/glyphs/notetranslation.h"
#include "scene/itemtags.h"
#include "scene/scene.h"

#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QSvgRenderer>
#include <QTest>

namespace {

// Translates every voice straight through the translator of the part's style, as the
// dispatcher would between the glyphs before and after each note, without beat spacers.
void translateDirect(Score &score)
{
    // Makes the function repeatable on one score: tests change a note, a style or a flag and
    // translate again, and item counts afterwards must be those of a single pass.
    clearTranslation(score);
    for (int p = 0; p < score.numParts; ++p) {
        const int style = score.parts[p]->notationstyle;
        for (int v = 0; v < MaxVoices; ++v) {
            // Lives outside the measure loop on purpose. Each translator call takes the names so
            // far and returns the updated list, so a repeated note is still recognised after a
            // barline; repeatedNotes expects "Prev" as the first item of measure 1.
            QStringList names;
            for (Measure *measure : std::as_const(score.measures)) {
                Voice *slot = measure->voice(p, v);
                // An absent or unused voice is passed over without touching names, so the repeat
                // state of the measures before it stays in force.
                if (!slot || !slot->used)
                    continue;
                // Counted in the measure's divisions and restarted at every barline, which is why
                // the expected lists begin at @0 in each measure.
                int time = 0;
                for (int i = 0; i < slot->notes.size(); ++i) {
                    Note *note = slot->notes[i];
                    // A further chord note sounds together with the note before it, so it gets no
                    // start index of its own and must not advance the time.
                    if (note->chord)
                        continue;
                    // The note's first item will be the next one appended, hence the current list
                    // length. A drawn tremolo partner already has its index from the start note:
                    // timeFrameTremoloAndLog expects 1 for the partner while the start note's
                    // items reach to 2, so writing the length here would lose it.
                    if (!isDrawnTremoloPartner(slot, i))
                        note->topNoteItem = note->firstNoteItem =
                            measure->getAlignItemsLength(p, v);
                    // Styles other than the two named ones share the time-frame translator, which
                    // takes the note's position in the voice rather than the note itself.
                    if (style == KinkoTrad)
                        names = score.addNoteTranslateKinkoTrad(measure, p, v, note, time, names);
                    else if (style == TozanTrad)
                        names = score.addNoteTranslateTozanTrad(measure, p, v, note, time, names);
                    else
                        names = score.addNoteTranslateTimeFrame(measure, p, v, i, time, names);
                    time += note->duration;
                }
            }
        }
    }
}

// Hands the caller a score that is translated but not yet given test positions; tests that check
// where symbols land call placeAt next. The style must be set before translateDirect, which
// chooses the translator from it. A test that alters notes before translation does these steps by
// hand.
std::unique_ptr<Score> translated(const QString &fixture, int style, bool horizontal)
{
    auto score = readFixture(fixture);
    setUpFixture(*score, horizontal, style);
    translateDirect(*score);
    return score;
}

// One voice's items in a measure as "name@time"; the notes' own name glyphs read "N".
QStringList itemsAt(const Score &score, int measure, int from = 0, int to = -1)
{
    // Both the plain name and its "_V" form are collected, so one expected list serves horizontal
    // and vertical writing. Names outside this set, such as "Prev" or the rest and extension
    // glyphs, stay as they are.
    QStringList noteNames;
    for (const Note *note : score.measures[measure]->voice(0, 0)->notes)
        noteNames << note->noteName << note->noteName + QStringLiteral("_V");
    const QList<AlignItem *> &items = walkedItems(score, measure);
    QStringList out;
    // The upper bound is inclusive and a negative one means up to the end, while a negative start
    // is raised to 0. A note whose two indices are -1 would therefore list the whole measure
    // rather than nothing.
    for (int i = std::max(from, 0); i < items.size() && (to < 0 || i <= to); ++i) {
        const AlignItem *item = items[i];
        const QString name = noteNames.contains(item->name) ? QStringLiteral("N") : item->name;
        out << name + QLatin1Char('@') + QString::number(item->timeIndex);
    }
    return out;
}

// Cuts one note's share out of the measure's list, from its first item to its last, both included.
// It depends on the indices that translation stored in the note.
QStringList noteItems(const Score &score, int measure, int index)
{
    const Note *note = walkedNote(score, measure, index);
    return itemsAt(score, measure, note->topNoteItem, note->lastNoteItem);
}

// Places every align item of voice 0 at a known point, as the scene placement would.
void placeAt(Score &score, double step)
{
    // Both coordinates grow with the index, so an item taken by a wrong index shows up on either
    // axis: with step 6, item 0 lies at (10, 20) and item 2 at (22, 21). The index restarts in
    // each measure, so items of different measures share points.
    for (Measure *measure : std::as_const(score.measures)) {
        QList<AlignItem *> *items = measure->alignItems(0, 0);
        for (int i = 0; items && i < items->size(); ++i)
            (*items)[i]->finalPos = QPointF(10.0 + step * i, 20.0 + 0.5 * i);
    }
}

// The index is used unchecked, so pass only one that translation has stored in a note, and call
// placeAt first.
QPointF finalPosOf(const Score &score, int measure, int item)
{
    return walkedItems(score, measure)[item]->finalPos;
}

// The tolerance is absolute, per coordinate, because the expected points are computed in a
// different order from the drawn ones and may differ in the last bits, also near zero.
bool nearlyEqual(const QPointF &a, const QPointF &b)
{
    return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and calls a slot ending in
// "_data" before the test of the same name to fill its table. A new test therefore has to be
// declared here, and a table only takes effect under the matching name.
class TstTradGlyphs : public QObject
{
    Q_OBJECT

private slots:
    void timeFrameRests_data();
    void timeFrameRests();
    void timeFrameRestSelection();
    void timeFrameExtensions_data();
    void timeFrameExtensions();
    void timeFrameTremoloAndLog();
    void kinkoRests();
    void kinkoTieStop();
    void tozanRests_data();
    void tozanRests();
    void tozanNotes_data();
    void tozanNotes();
    void hostileDotsAndRests();
    void directiveSymbols_data();
    void directiveSymbols();
    void directiveMovedKeepsOffset();
    void markersLeftOutOfExport();
    void notationStacking_data();
    void notationStacking();
    void technicalMarks();
    void fingerings();
    void fingeringTrails();
    void symbolsSkipUnplacedNotes();
    void kinkoDotsWithoutDivisions();
    void repeatedNotes();
    void kinkoDotRuns_data();
    void kinkoDotRuns();
    void throughTheDriver_data();
    void throughTheDriver();
};

// Expected rest glyphs per measure of the fixture. A longer rest becomes a run of marks spread
// evenly over its duration, so the times after "@" follow from the duration and the number of
// marks.
void TstTradGlyphs::timeFrameRests_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("measure");
    QTest::addColumn<QStringList>("items");
    const QStringList q3 {"QuarterRest@0", "QuarterRest@2", "QuarterRest@4"};
    // Each case is entered once per direction, and the direction goes into the row's name to keep
    // the two apart in the output.
    for (const bool horizontal : {true, false}) {
        const char *dir = horizontal ? "horizontal" : "vertical";
        const auto row = [&](const char *name, int m, const QStringList &items) {
            QTest::addRow("%s %s", name, dir) << horizontal << m << items;
        };
        row("3/4 measure rest", 0, q3);
        row("6/8 measure rest", 1,
            {"8thRest@0", "8thRest@1", "8thRest@2", "8thRest@3", "8thRest@4", "8thRest@5"});
        row("2/2 measure rest", 2,
            {"QuarterRest@0", "QuarterRest@2", "QuarterRest@4", "QuarterRest@6"});
        // A meter that gives neither quarter nor eighth marks falls back to a single whole rest,
        // the one glyph in this table with a separate vertical form.
        row("3/16 measure rest", 3, {horizontal ? "WholeRest@0" : "WholeRest_V@0"});
        // The last quarter starts at 3, between the beats at 2 and 4, so it is split into two
        // eighth marks at 3 and 4.
        row("quarter, eighth, off-beat quarter", 4,
            {"QuarterRest@0", "8thRest@2", "8thRest@3", "8thRest@4"});
        // With two divisions to a quarter, the dotted quarter is a quarter mark at 0 and an eighth
        // at 2. The dotted half from 3 to 9 gives three quarter marks, and these are not split
        // although they start off the beat.
        row("dotted quarter, dotted half", 5,
            {"QuarterRest@0", "8thRest@2", "QuarterRest@3", "QuarterRest@5", "QuarterRest@7"});
        // The double-dotted half lasts 14 divisions and is shown by two marks, 14 / 2 = 7 apart.
        // The 128th adds no item at all.
        row("double-dotted half, 16th, 128th", 6,
            {"QuarterRest@0", "QuarterRest@7", "16thRest@14"});
        // In this meter the quarter keeps its single mark at 1 instead of being split as in 3/4.
        row("off-beat quarter in 3/8", 7, {"8thRest@0", "QuarterRest@1"});
        // Four marks stand for either whole: 24 divisions put them 6 apart, from 0 to 18, and 28
        // divisions put them 7 apart, from 24 to 45.
        row("dotted and double-dotted whole", 8,
            {"QuarterRest@0", "QuarterRest@6", "QuarterRest@12", "QuarterRest@18",
             "QuarterRest@24", "QuarterRest@31", "QuarterRest@38", "QuarterRest@45"});
        row("dotted half, dotted eighth, 32nd, 64th", 9,
            {"QuarterRest@0", "QuarterRest@4", "QuarterRest@8", "8thRest@12", "16thRest@14",
             "32ndRest@15", "64thRest@16"});
    }
}

// Both styles go through the time-frame translator, so one table serves them. A rest must also
// leave its note's noteGlyph empty, unlike the Tozan rests further down.
void TstTradGlyphs::timeFrameRests()
{
    QFETCH(bool, horizontal);
    QFETCH(int, measure);
    QFETCH(QStringList, items);
    for (const int style : {KotoIkuta, SangenIkuta}) {
        auto score = translated(QStringLiteral("trad-rests.xml"), style, horizontal);
        QCOMPARE(itemsAt(*score, measure), items);
        for (const Note *note : score->measures[measure]->voice(0, 0)->notes)
            QVERIFY(note->noteGlyph.isEmpty());
    }
}

void TstTradGlyphs::timeFrameRestSelection()
{
    auto score = translated(QStringLiteral("trad-rests.xml"), KotoIkuta, true);
    // A run stands for its rest through its first glyph only.
    const QList<AlignItem *> &run = walkedItems(*score, 0);
    QVERIFY(run[0]->item->flags() & QGraphicsItem::ItemIsSelectable);
    QCOMPARE(itemTag(run[0]->item, KeyItemType).toInt(), int(ItemNote));
    QCOMPARE(itemTag(run[0]->item, KeyMeasure).toInt(), 0);
    QVERIFY(!(run[1]->item->flags() & QGraphicsItem::ItemIsSelectable));
    // Asks whether the tag exists, since toInt() on a missing tag also yields 0 and could not be
    // told from a real zero.
    QVERIFY(!itemTag(run[2]->item, KeyItemType).isValid());
    // Both eighth marks of an off-beat quarter lead back to it.
    const QList<AlignItem *> &split = walkedItems(*score, 4);
    // Items 2 and 3 are the two halves of the note with index 2: the quarter and the eighth before
    // it take one item each.
    for (int i : {2, 3}) {
        QVERIFY(split[i]->item->flags() & QGraphicsItem::ItemIsSelectable);
        QCOMPARE(itemTag(split[i]->item, KeyNote).toInt(), 2);
        QCOMPARE(itemTag(split[i]->item, KeyMeasure).toInt(), 4);
    }
    // The marks of a half rest scale by the half's width, the eighths of a split quarter by
    // the eighth's.
    const double unit = score->parts[0]->noteFontSize * score->page->glyphScale;
    QCOMPARE(walkedItems(*score, 6)[1]->item->transform().m11(),
             unit * score->noteThinnerRatioPart(0, 2));
    QCOMPARE(split[2]->item->transform().m11(), unit * score->noteThinnerRatioPart(0, 8));
    // A 128th rest draws nothing and owns no glyph.
    const Note *shortest = walkedNote(*score, 6, 2);
    // translateDirect had set this index to the list length before the call, so the translator has
    // to put it back to -1. Otherwise it would point at an item that was never created for this
    // note.
    QCOMPARE(shortest->topNoteItem, -1);
    QCOMPARE(shortest->mainNoteItem, -1);
}

// Expected items of single notes: the name first, then marks for the beats it is held. The marks
// fall on the beats of the measure and not at fixed distances from the note, and a remainder of
// half a beat gets an eighth mark.
void TstTradGlyphs::timeFrameExtensions_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("measure");
    QTest::addColumn<int>("note");
    QTest::addColumn<QStringList>("items");
    for (const bool horizontal : {true, false}) {
        const char *dir = horizontal ? "horizontal" : "vertical";
        const auto row = [&](const char *name, int m, int n, const QStringList &items) {
            QTest::addRow("%s %s", name, dir) << horizontal << m << n << items;
        };
        row("whole", 0, 0,
            {"N@0", "QuarterExtension@4", "QuarterExtension@8", "QuarterExtension@12"});
        row("dotted whole", 1, 0,
            {"N@0", "QuarterExtension@4", "QuarterExtension@8", "QuarterExtension@12",
             "QuarterExtension@16", "QuarterExtension@20"});
        // With four divisions to a quarter the note lasts from 2 to 10. The first beat after its
        // start is 4, the next is 8, and from 8 only two divisions remain, so the second mark is
        // an eighth.
        row("half half a beat late", 2, 1, {"N@2", "QuarterExtension@4", "8thExtension@8"});
        row("quarter half a beat late, dv 4", 2, 2, {"N@10", "8thExtension@12"});
        // Fourteen divisions: the name covers 0 to 4, quarter marks follow at 4 and 8, and the
        // last half beat from 12 to 14 gets the eighth.
        row("double-dotted half", 3, 0,
            {"N@0", "QuarterExtension@4", "QuarterExtension@8", "8thExtension@12"});
        row("quarter half a beat late, dv 2", 4, 1, {"N@1", "8thExtension@2"});
        // This value has no marks defined for the meter, so the name stands alone. The log message
        // checked in timeFrameTremoloAndLog names measure 5 as well.
        row("double-dotted half in 6/8", 5, 0, {"N@0"});
        // Without divisions there is no beat length to step by, and the note must still come out
        // with its name.
        row("divisions 0", 7, 0, {"N@0"});
        row("half, divisions 1", 8, 0, {"N@0", "QuarterExtension@1"});
        row("quarter, divisions 1", 8, 1, {"N@2"});
        // One division per quarter leaves no whole number for half a beat, so the eighth mark is
        // expected at the note's own time.
        row("dotted quarter, divisions 1", 8, 2, {"N@3", "8thExtension@3"});
    }
}

void TstTradGlyphs::timeFrameExtensions()
{
    QFETCH(bool, horizontal);
    QFETCH(int, measure);
    QFETCH(int, note);
    QFETCH(QStringList, items);
    auto score = translated(QStringLiteral("trad-notes.xml"), KotoIkuta, horizontal);
    QCOMPARE(noteItems(*score, measure, note), items);
    const Note *n = walkedNote(*score, measure, note);
    // The main item is the last one the note owns, so it is the final extension mark where there
    // are any and the name itself otherwise.
    QCOMPARE(n->mainNoteItem, n->lastNoteItem);
}

void TstTradGlyphs::timeFrameTremoloAndLog()
{
    auto score = translated(QStringLiteral("trad-notes.xml"), SangenIkuta, true);
    const Note *start = walkedNote(*score, 6, 0);
    const Note *partner = walkedNote(*score, 6, 1);
    // The pair shares the span of a whole: one mark at the half.
    QCOMPARE(itemsAt(*score, 6), QStringList({"N@0", "N@0", "QuarterExtension@8"}));
    // Both names of the pair carry time 0, so the second needs this alignment to stand behind the
    // first instead of in the same place.
    QCOMPARE(walkedItems(*score, 6)[1]->frameAlign, AlignAfterPrevious);
    // The start note's glyph string holds both names and the kind, joined by colons, since the
    // pair is drawn as one unit.
    QCOMPARE(start->noteGlyph,
             start->noteName + QLatin1Char(':') + partner->noteName + QStringLiteral(":Tremolo"));
    QCOMPARE(partner->topNoteItem, 1);
    QCOMPARE(partner->mainNoteItem, 1);
    // The start note's range runs over the partner's item to the shared mark, so the two notes'
    // ranges overlap.
    QCOMPARE(start->lastNoteItem, 2);
    QVERIFY(score->logText.contains(
        QStringLiteral("addNoteExtensionsTimeFrame Error not processed note type (Measure: 5)")));
    // Counts the function name to show that just one note in the fixture is left unhandled. This
    // has to stay before the second translation below, which meets the same note again.
    QCOMPARE(score->logText.count(QStringLiteral("addNoteExtensionsTimeFrame")), 1);
    // A note that ends a tie gets no marks of its own here.
    score->style->eraseExtension = true;
    // The flag is read during translation, so changing it takes effect only after another pass.
    // Without it the same note carries an eighth mark at 2, as the extension table shows.
    translateDirect(*score);
    QCOMPARE(noteItems(*score, 4, 1), QStringList({"N@1"}));
}

// Kinko writes one and the same rest glyph for each rest, whatever its value. The off-beat quarter
// is therefore not split, a long rest makes no run, and even the 128th at 15 gets an item, in
// contrast to the time-frame styles.
void TstTradGlyphs::kinkoRests()
{
    for (const bool horizontal : {true, false}) {
        auto score = translated(QStringLiteral("trad-rests.xml"), KinkoTrad, horizontal);
        QCOMPARE(itemsAt(*score, 4), QStringList({"QuarterRest@0", "QuarterRest@2", "QuarterRest@3"}));
        QCOMPARE(itemsAt(*score, 6),
                 QStringList({"QuarterRest@0", "QuarterRest@14", "QuarterRest@15"}));
        QCOMPARE(itemsAt(*score, 0), QStringList({"QuarterRest@0"}));
        // Only the frame and the width follow the rest's value.
        const double unit = score->parts[0]->noteFontSize * score->page->glyphScale;
        const QTransform half = walkedItems(*score, 9)[0]->item->transform();
        const QTransform eighth = walkedItems(*score, 9)[1]->item->transform();
        // The scale along time is m11 in horizontal writing and m22 in vertical writing, so the
        // width ratio has to be looked for on the matching axis.
        QCOMPARE(horizontal ? half.m11() : half.m22(), unit * score->noteThinnerRatioPart(0, 2));
        QCOMPARE(horizontal ? eighth.m11() : eighth.m22(),
                 unit * score->noteThinnerRatioPart(0, 8));
        QVERIFY(walkedItems(*score, 9)[1]->item->flags() & QGraphicsItem::ItemIsSelectable);
        // With one item to a rest, the item index equals the note index here.
        QCOMPARE(walkedNote(*score, 9, 1)->mainNoteItem, 1);
        QCOMPARE(walkedNote(*score, 9, 1)->noteGlyph, QString());
    }
}

void TstTradGlyphs::kinkoTieStop()
{
    auto score = translated(QStringLiteral("trad-notes.xml"), KinkoTrad, true);
    const Note *stop = walkedNote(*score, 3, 2);
    // The marker is appended to the glyph string of the note that ends the tie; the note before it
    // must not carry it.
    QVERIFY(stop->noteGlyph.endsWith(QStringLiteral(":TieStop")));
    QVERIFY(!walkedNote(*score, 3, 1)->noteGlyph.contains(QStringLiteral("TieStop")));
    // Kinko notes carry no length glyphs: the time dots show it.
    QCOMPARE(itemsAt(*score, 1), QStringList({"N@0"}));
    const Note *start = walkedNote(*score, 6, 0);
    QVERIFY(start->noteGlyph.startsWith(start->noteName + QLatin1Char(':')));
    // Looks for the parts separately, because only the leading name and the presence of the
    // tremolo marker matter here, not what stands between them.
    QVERIFY(start->noteGlyph.contains(QStringLiteral(":Tremolo")));
}

// Two expectations per measure: the align items, and the glyph string of each note. A dotted rest
// can have several items but still one string, so the two lists differ in length. In these rows
// whole and half rests change their name in vertical writing, shorter ones do not.
void TstTradGlyphs::tozanRests_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("measure");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("words");
    for (const bool horizontal : {true, false}) {
        const char *dir = horizontal ? "horizontal" : "vertical";
        const QString v = horizontal ? QString() : QStringLiteral("_V");
        const auto row = [&](const char *name, int m, const QStringList &items,
                             const QStringList &words) {
            QTest::addRow("%s %s", name, dir) << horizontal << m << items << words;
        };
        row("3/4 measure rest", 0, {"Spacer@0", "RestWhole" + v + "@0"}, {"WholeRestTozan" + v});
        row("quarter, eighth, off-beat quarter", 4,
            {"QuarterRest@0", "Rest8th@2", "QuarterRest@3"},
            {"QuarterRestTozan", "8thRestTozan", "QuarterRestTozan"});
        // The dotted quarter is a quarter at 0 and an eighth at 2. The dotted half starts at 3,
        // and its dot follows after four divisions as a quarter rest at 7.
        row("dotted quarter, dotted half", 5,
            {"QuarterRest@0", "Rest8th@2", "RestHalf" + v + "@3", "QuarterRest@7"},
            {"QuarterRestTozan", "HalfRestTozan" + v});
        // The 128th gets an item at 15 but an empty glyph string, so an empty entry here does not
        // mean that nothing was placed.
        row("double-dotted half, 16th, 128th", 6,
            {"RestHalf" + v + "@0", "Rest16th@14", "Rest128th@15"},
            {"HalfRestTozan" + v, "16thRestTozan", ""});
        // Dots are written out as the next shorter rests. The first rest is 16 + 8 = 24 divisions,
        // with glyphs at 0 and 16; the second is 16 + 8 + 4 = 28, with glyphs at 24, 40 and 48.
        row("dotted and double-dotted whole", 8,
            {"RestWhole" + v + "@0", "RestHalf" + v + "@16", "RestWhole" + v + "@24",
             "RestHalf" + v + "@40", "QuarterRest@48"},
            {"WholeRestTozan" + v, "WholeRestTozan" + v});
        // Item names and glyph strings are spelled differently for the same rest, as with
        // "Rest32nd" and "32thRestTozan". Both are compared literally, so neither may be adapted
        // to the other.
        row("dotted half, dotted eighth, 32nd, 64th", 9,
            {"RestHalf" + v + "@0", "QuarterRest@8", "Rest8th@12", "Rest16th@14", "Rest32nd@15",
             "Rest64th@16"},
            {"HalfRestTozan" + v, "8thRestTozan", "32thRestTozan", "64thRestTozan"});
    }
}

void TstTradGlyphs::tozanRests()
{
    QFETCH(bool, horizontal);
    QFETCH(int, measure);
    QFETCH(QStringList, items);
    QFETCH(QStringList, words);
    auto score = translated(QStringLiteral("trad-rests.xml"), TozanTrad, horizontal);
    QCOMPARE(itemsAt(*score, measure), items);
    QStringList written;
    for (const Note *note : score->measures[measure]->voice(0, 0)->notes)
        written << note->noteGlyph;
    QCOMPARE(written, words);
    // A whole-measure rest's own glyph comes after its spacer.
    if (measure == 0)
        QCOMPARE(walkedNote(*score, 0, 0)->topNoteItem, 1);
}

// Dots of Tozan notes are bars with time index -1, which sets them apart from items that mark a
// time. Grace notes take up no time, so neighbouring names can share one index.
void TstTradGlyphs::tozanNotes_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("measure");
    QTest::addColumn<QStringList>("items");
    for (const bool horizontal : {true, false}) {
        const char *dir = horizontal ? "horizontal" : "vertical";
        const QString bar = horizontal ? QStringLiteral("BarQuarter") : QStringLiteral("BarQuarter_V");
        const auto row = [&](const char *name, int m, const QStringList &items) {
            QTest::addRow("%s %s", name, dir) << horizontal << m << items;
        };
        row("dotted notes and grace notes", 9,
            {"N@0", bar + "@-1", "N@12", "Spacer@16", bar + "@-1", bar + "@-1", "N@16", "N@16",
             "Spacer@16", "N@16"});
        row("a grace after its note and a triplet", 10,
            {"N@0", "Spacer@4", "N@4", "Spacer@4", "N@4", "N@7", "Spacer@15"});
        // An undotted whole is lengthened by one combined bar at the note's own time 0, not by a
        // dot bar at -1.
        row("whole without dots", 11,
            {"N@0", (horizontal ? QStringLiteral("Bar3Quarter") : QStringLiteral("Bar3Quarter_V"))
                 + QStringLiteral("@0")});
    }
}

void TstTradGlyphs::tozanNotes()
{
    QFETCH(bool, horizontal);
    QFETCH(int, measure);
    QFETCH(QStringList, items);
    auto score = translated(QStringLiteral("trad-notes.xml"), TozanTrad, horizontal);
    QCOMPARE(itemsAt(*score, measure), items);
    if (measure == 9) {
        // The number in the suffix is the count of dots: one for the dotted half, two for the note
        // after it.
        QVERIFY(walkedNote(*score, 9, 0)->noteGlyph.endsWith(QStringLiteral(":Dot1")));
        QVERIFY(walkedNote(*score, 9, 1)->noteGlyph.endsWith(QStringLiteral(":Dot2")));
        // The first dot bar of a dotted half takes the frame of a quarter, of a quarter an
        // eighth's, each further bar the next shorter value.
        const QList<AlignItem *> &items9 = walkedItems(*score, 9);
        const double unit = score->parts[0]->noteFontSize * score->page->glyphScale;
        const auto along = [&](int i) {
            const QTransform t = items9[i]->item->transform();
            return horizontal ? t.m11() : t.m22();
        };
        // Item 1 is the only bar of the first note, a dotted half, and is framed as a quarter.
        // Items 4 and 5 belong to the second note and step down from an eighth to a 16th.
        QCOMPARE(along(1), unit * score->noteThinnerRatioPart(0, 4));
        QCOMPARE(along(4), unit * score->noteThinnerRatioPart(0, 8));
        QCOMPARE(along(5), unit * score->noteThinnerRatioPart(0, 16));
    }
    if (measure == 11)
        QVERIFY(!walkedNote(*score, 11, 0)->noteGlyph.contains(QStringLiteral(":Dot")));
}

// Feeds extreme numbers to the translators and checks that item counts stay bounded. The values
// must be in place before translation, so the score is set up here without translated().
void TstTradGlyphs::hostileDotsAndRests()
{
    auto score = readFixture(QStringLiteral("trad-notes.xml"));
    setUpFixture(*score, true, TozanTrad);
    Note *note = walkedNote(*score, 11, 0);
    note->dots = 100000;
    note->type = 8;
    // Both translators have to get through the same note. The loop ends in KotoIkuta, which is why
    // the style is set back to Tozan before the items are counted.
    for (const int style : {TozanTrad, KotoIkuta}) {
        useNotationStyle(score->parts[0], style);
        score->parts[0]->setSvgRenderer();
        translateDirect(*score);
    }
    useNotationStyle(score->parts[0], TozanTrad);
    score->parts[0]->setSvgRenderer();
    translateDirect(*score);
    // One name plus 128 dot bars. The score has been translated three times by now, so the figure
    // also shows that passes do not add up.
    QCOMPARE(walkedItems(*score, 11).size(), 1 + 128);
    QVERIFY(score->logText.contains(QStringLiteral("cut to 128")));

    // A measure rest with a hostile beat count, a whole with a hostile duration.
    auto rests = readFixture(QStringLiteral("trad-rests.xml"));
    setUpFixture(*rests, true, KotoIkuta);
    // One mark per beat would mean about a thousand million items; the run has to stop at 128.
    rests->measures[0]->beats = 1 << 30;
    walkedNote(*rests, 10, 0)->duration = std::numeric_limits<int>::max();
    translateDirect(*rests);
    QCOMPARE(walkedItems(*rests, 0).size(), 128);
    // The number of marks follows the value of the rest, four for a whole, however long the stored
    // duration is.
    QCOMPARE(walkedItems(*rests, 10).size(), 4);
}

// Expected glyph and default offset of each directive. Offsets are multiples of the note font
// size, the first along time and the second across it, and they differ between the directions. An
// empty glyph means that nothing may be drawn.
void TstTradGlyphs::directiveSymbols_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("note");
    QTest::addColumn<int>("directive");
    QTest::addColumn<QString>("glyph");
    QTest::addColumn<QPointF>("offset");
    for (const bool horizontal : {true, false}) {
        const char *dir = horizontal ? "horizontal" : "vertical";
        const QString v = horizontal ? QString() : QStringLiteral("_V");
        QTest::addRow("Scoop %s", dir) << horizontal << 0 << 0 << "Scoop" + v
                                       << (horizontal ? QPointF(-0.6, 0.5) : QPointF(-0.6, 0));
        QTest::addRow("holeNo_3 %s", dir) << horizontal << 1 << 0 << "holeNo_3" + v
                                          << (horizontal ? QPointF(-0.5, -0.5) : QPointF(-0.3, 0.8));
        // Differs from the row above only in the case of its first letter, which is enough for it
        // to yield no symbol.
        QTest::addRow("HoleNo_3 %s", dir) << horizontal << 2 << 0 << QString() << QPointF();
        QTest::addRow("Kan_Paren %s", dir) << horizontal << 3 << 0 << "Kan_Paren"
                                           << (horizontal ? QPointF(0.6, -0.5) : QPointF(0, -1.0));
        // The second directive of note 3, beside the parenthesis at index 0, so this row also
        // checks that the directive index reaches the item's tag.
        QTest::addRow("noPrev marker %s", dir) << horizontal << 3 << 1 << "NoPrev"
                                               << (horizontal ? QPointF(0, -0.5) : QPointF(0, 0.5));
    }
}

void TstTradGlyphs::directiveSymbols()
{
    QFETCH(bool, horizontal);
    QFETCH(int, note);
    QFETCH(int, directive);
    QFETCH(QString, glyph);
    QFETCH(QPointF, offset);
    auto score = translated(QStringLiteral("trad-symbols.xml"), KotoIkuta, horizontal);
    placeAt(*score, 6.0);
    Note *n = walkedNote(*score, 0, note);
    Directive *d = n->directives.value(directive);
    // value() gives null for an index outside the list, so a fixture that lacks the directive
    // fails here instead of crashing below.
    QVERIFY(d);
    const int before = int(score->scene->items().size());
    score->genDirectiveAddedSymbol(0, 0, 0, note, n, directive, d);
    if (glyph.isEmpty()) {
        QVERIFY(!d->item);
        QCOMPARE(int(score->scene->items().size()), before);
        return;
    }
    auto *item = dynamic_cast<FontGlyphItem *>(d->item);
    QVERIFY(item);
    QCOMPARE(item->scene(), score->scene);
    QCOMPARE(item->elementId(), glyph);
    QCOMPARE(item->zValue(), 10.0);
    QVERIFY(item->flags() & QGraphicsItem::ItemIsMovable);
    QCOMPARE(itemTag(item, KeyItemType).toInt(), int(ItemDirective));
    QCOMPARE(itemTag(item, KeyNote).toInt(), note);
    QCOMPARE(itemTag(item, KeyDirective).toInt(), directive);
    // The default is written back without pinning it.
    QVERIFY(!d->edited);
    QCOMPARE(QPointF(d->offsetRatioX, d->offsetRatioY), offset);
    const QPointF r = finalPosOf(*score, 0, n->topNoteItem);
    const double f = score->parts[0]->noteFontSize;
    // In vertical writing time runs down the page, so the first ratio moves y, and the second
    // moves x with its sign reversed. For holeNo_3 the ratios (-0.3, 0.8) shift the symbol by -0.8
    // f in x and -0.3 f in y.
    const QPointF expected = horizontal
        ? QPointF(r.x() + f * offset.x(), r.y() + f * offset.y())
        : QPointF(r.x() - f * offset.y(), r.y() + f * offset.x());
    // Layout positions are in millimetres and scene positions in pixels, hence the factor on the
    // whole point.
    QVERIFY(nearlyEqual(item->pos(), expected * score->page->pixelPerMillimeter));
    // The parenthesis shrinks along time only.
    if (glyph == QLatin1String("Kan_Paren")) {
        const QTransform t = item->transform();
        const double along = horizontal ? t.m11() : t.m22();
        const double across = horizontal ? t.m22() : t.m11();
        QCOMPARE(along, across * score->style->octaveInstructionScale);
    }
}

// An offset that was set by hand wins over the default: the symbol must stand at 1.5 and -2.0 font
// sizes from the note, not at the -0.6 and 0.5 that the table above gives for this directive, and
// it must still count as edited afterwards.
void TstTradGlyphs::directiveMovedKeepsOffset()
{
    auto score = translated(QStringLiteral("trad-symbols.xml"), KotoIkuta, true);
    placeAt(*score, 6.0);
    Note *n = walkedNote(*score, 0, 0);
    Directive *d = n->directives[0];
    d->setOffsetRatio(1.5, -2.0);
    score->genDirectiveAddedSymbol(0, 0, 0, 0, n, 0, d);
    QCOMPARE(QPointF(d->offsetRatioX, d->offsetRatioY), QPointF(1.5, -2.0));
    QVERIFY(d->edited);
    const QPointF r = finalPosOf(*score, 0, n->topNoteItem);
    const double f = score->parts[0]->noteFontSize;
    QVERIFY(nearlyEqual(d->item->pos(),
                        QPointF(r.x() + 1.5 * f, r.y() - 2.0 * f) * score->page->pixelPerMillimeter));
}

// The marker for suppressing the repeat sign helps while editing and is not part of the music, so
// clean output creates no item for it. The parenthesis on the same note is music and is still
// drawn.
void TstTradGlyphs::markersLeftOutOfExport()
{
    auto score = translated(QStringLiteral("trad-symbols.xml"), KotoIkuta, true);
    placeAt(*score, 6.0);
    score->cleanOutput = true;
    Note *n = walkedNote(*score, 0, 3);
    score->genDirectiveAddedSymbol(0, 0, 0, 3, n, 1, n->directives[1]);
    QVERIFY(!n->directives[1]->item);
    score->genDirectiveAddedSymbol(0, 0, 0, 3, n, 0, n->directives[0]);
    QVERIFY(n->directives[0]->item);
}

void TstTradGlyphs::notationStacking_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

// Checks that two marks on one note are pushed outwards one after the other, each by the size of
// its glyph, and then that moved and invisible marks survive another generation.
void TstTradGlyphs::notationStacking()
{
    QFETCH(bool, horizontal);
    auto score = translated(QStringLiteral("trad-symbols.xml"), KotoIkuta, horizontal);
    placeAt(*score, 6.0);
    Note *n = walkedNote(*score, 1, 0);
    QCOMPARE(n->notations.size(), 2);
    const double f = score->parts[0]->noteFontSize;
    score->genNotationItems(1, 0, 0, 0, n, f);
    auto *accent = dynamic_cast<FontGlyphItem *>(n->notations[0]->item);
    auto *staccato = dynamic_cast<FontGlyphItem *>(n->notations[1]->item);
    QVERIFY(accent && staccato);
    // Outside staff notation both keep their upright glyph in vertical writing.
    QCOMPARE(accent->elementId(), QStringLiteral("Accent"));
    QCOMPARE(staccato->elementId(), QStringLiteral("Staccato"));
    QCOMPARE(itemTag(accent, KeyNotation).toInt(), 0);
    QCOMPARE(itemTag(staccato, KeyNotation).toInt(), 1);
    QVERIFY(!n->notations[0]->edited);
    const double k = score->page->pixelPerMillimeter;
    // Size of a glyph in millimetres after scaling. In vertical writing the glyphs stay upright,
    // so it is their width that extends away from the note, and the width is what the stacking
    // uses there.
    const auto extent = [&](FontGlyphItem *item, bool along) {
        const QRectF box = item->boundingRect();
        const QTransform t = item->transform();
        return along ? box.width() * t.m11() / k : box.height() * t.m22() / k;
    };
    const double y1 = n->notations[0]->offsetRatioY;
    const double y2 = n->notations[1]->offsetRatioY;
    if (horizontal) {
        const double hs1 = extent(accent, false);
        const double hs2 = extent(staccato, false);
        // Offsets in font sizes, negative being away from the note. With f = 5 and heights 2 and
        // 1, the accent gets -2 / 5 = -0.4 and the staccato -3 / 5 - 0.1 = -0.7, the 0.1 being a
        // gap between them.
        QVERIFY(qFuzzyCompare(y1, -hs1 / f));
        QVERIFY(qFuzzyCompare(y2, -(hs1 + hs2) / f - 0.1));
    } else {
        const double wa1 = extent(accent, true);
        const double wa2 = extent(staccato, true);
        // Vertical writing uses widths and other gaps. With f = 5 and widths 2 and 1, the accent
        // gets -(0.4 + 0.05) = -0.45 and the staccato -0.45 - 1.5 * 0.2 = -0.75.
        QVERIFY(qFuzzyCompare(y1, -(wa1 / f + 0.05)));
        QVERIFY(qFuzzyCompare(y2, -(wa1 / f + 0.05) - 1.5 * wa2 / f));
    }
    // The second stands further from the note than the first.
    const QPointF r = finalPosOf(*score, 1, n->topNoteItem);
    const double along = score->measures[1]->getFinalLocation(0, 0, n->topNoteItem);
    // In vertical writing a notation's second ratio is added to x, whereas a directive's is
    // subtracted, so negative values mean left here and right there.
    const QPointF expected = horizontal ? QPointF(along + f * n->notations[1]->offsetRatioX, r.y() + f * y2)
                                        : QPointF(r.x() + f * y2, along + f * n->notations[1]->offsetRatioX);
    QVERIFY(nearlyEqual(staccato->pos(), expected * k));
    // A slur yields no item; a moved notation keeps its offset.
    Note *slurred = walkedNote(*score, 1, 2);
    const int before = int(score->scene->items().size());
    score->genNotationItems(1, 0, 0, 2, slurred, f);
    QCOMPARE(int(score->scene->items().size()), before);
    // Sets the offset by hand and generates again; the stacking calculation must not overwrite it.
    n->notations[0]->setOffsetRatio(0.25, -3.0);
    score->genNotationItems(1, 0, 0, 0, n, f);
    QCOMPARE(QPointF(n->notations[0]->offsetRatioX, n->notations[0]->offsetRatioY),
             QPointF(0.25, -3.0));
    // Invisible: half opacity on screen, hidden on exported pages.
    n->notations[1]->visibility = VisibilityInvisible;
    score->genNotationItems(1, 0, 0, 0, n, f);
    QCOMPARE(n->notations[1]->item->opacity(), 0.5);
    score->cleanOutput = true;
    // The item is still created and just not shown, unlike the directive marker, which gets no
    // item at all in clean output. The flag is set only after the opacity check, since it changes
    // the outcome.
    score->genNotationItems(1, 0, 0, 0, n, f);
    QVERIFY(!n->notations[1]->item->isVisible());
}

// Which technical marks appear depends on the notation style: harmonics are drawn in KotoSeiha,
// while up-bow and stopped marks wait for staff notation. The same notes are generated under both
// to show the difference.
void TstTradGlyphs::technicalMarks()
{
    for (const bool horizontal : {true, false}) {
        auto score = translated(QStringLiteral("trad-symbols.xml"), KotoSeiha, horizontal);
        placeAt(*score, 6.0);
        Note *n = walkedNote(*score, 1, 1);
        QVERIFY(n->upBow && n->harmonicObj);
        const int before = int(score->scene->items().size());
        QCOMPARE(score->genTechnicalItems(1, 0, 0, 1, n, score->parts[0]->noteFontSize), false);
        // Outside staff notation only the harmonic is drawn.
        QVERIFY(!n->upBowObj->item);
        // One more item for the whole note: the harmonic. The up-bow is present in the model but
        // must not reach the scene.
        QCOMPARE(int(score->scene->items().size()), before + 1);
        auto *harmonic = dynamic_cast<FontGlyphItem *>(n->harmonicObj->item);
        QVERIFY(harmonic);
        QCOMPARE(harmonic->elementId(), QStringLiteral("Harmonic_8"));
        QCOMPARE(itemTag(harmonic, KeyItemType).toInt(), int(ItemHarmonic));
        QCOMPARE(harmonic->zValue(), 10.0);
        Note *stopped = walkedNote(*score, 1, 3);
        score->genTechnicalItems(1, 0, 0, 3, stopped, score->parts[0]->noteFontSize);
        QVERIFY(!stopped->stoppedObj->item);
        QCOMPARE(int(score->scene->items().size()), before + 1);

        // In staff notation the up-bow and the stopped mark stand above the staff.
        score->parts[0]->notationstyle = StaffNotation;
        const double f = score->parts[0]->noteFontSize;
        score->genTechnicalItems(1, 0, 0, 1, n, f);
        score->genTechnicalItems(1, 0, 0, 3, stopped, f);
        auto *upBow = dynamic_cast<FontGlyphItem *>(n->upBowObj->item);
        auto *stop = dynamic_cast<FontGlyphItem *>(stopped->stoppedObj->item);
        QVERIFY(upBow && stop);
        QCOMPARE(upBow->elementId(), horizontal ? QStringLiteral("UpBow") : QStringLiteral("UpBow_V"));
        QCOMPARE(itemTag(upBow, KeyItemType).toInt(), int(ItemUpBow));
        QCOMPARE(itemTag(stop, KeyItemType).toInt(), int(ItemStopped));
        QVERIFY(!n->upBowObj->edited);
        Measure *m = score->measures[1];
        const double g = m->getFinalLocation(0, 0, n->topNoteItem);
        const double sc = m->staffCenter(n->staff, 0);
        // One font size from the staff's centre, on the side that counts as above: smaller y in
        // horizontal writing, larger x in vertical. With f = 5 and the centre at 50 that is 45 or
        // 55, and 0.5 further along time than the note.
        const QPointF expected = horizontal ? QPointF(g + 0.1 * f, sc - f) : QPointF(sc + f, g + 0.1 * f);
        QVERIFY(nearlyEqual(upBow->pos(), expected * score->page->pixelPerMillimeter));
    }
}

// Covers a fingering with a glyph made for the style, one that uses the common glyph, and ones
// that have no glyph and must be left without an item.
void TstTradGlyphs::fingerings()
{
    for (const bool horizontal : {true, false}) {
        auto score = translated(QStringLiteral("trad-symbols.xml"), KotoSeiha, horizontal);
        placeAt(*score, 6.0);
        const double f = score->parts[0]->noteFontSize;
        Note *n = walkedNote(*score, 2, 3);
        score->genFingeringItems(2, 0, 0, 3, n, f);
        auto *three = dynamic_cast<FontGlyphItem *>(n->fingerings[0]->item);
        QVERIFY(three);
        QCOMPARE(three->elementId(), QStringLiteral("Fingering3_Seiha"));
        QCOMPARE(itemTag(three, KeyItemType).toInt(), int(ItemFingering));
        QCOMPARE(itemTag(three, KeyFingering).toInt(), 0);
        QVERIFY(!n->fingerings[1]->item);
        QVERIFY(!n->fingerings[0]->edited);
        // The horizontal default comes from the score's style settings, the vertical one is a
        // fixed pair. As with directives, it is written back without marking the fingering as
        // edited.
        const QPointF def = horizontal ? QPointF(score->style->fingeringOffsetL,
                                                 score->style->fingeringOffsetW)
                                       : QPointF(-0.2, 0.9);
        QCOMPARE(QPointF(n->fingerings[0]->offsetRatioX, n->fingerings[0]->offsetRatioY), def);
        Note *one = walkedNote(*score, 3, 1);
        score->genFingeringItems(3, 0, 0, 1, one, f);
        auto *glyph = dynamic_cast<FontGlyphItem *>(one->fingerings[0]->item);
        QVERIFY(glyph);
        QCOMPARE(glyph->elementId(), QStringLiteral("Fingering1"));
        Note *unknown = walkedNote(*score, 3, 2);
        score->genFingeringItems(3, 0, 0, 2, unknown, f);
        QVERIFY(!unknown->fingerings[0]->item);
    }
}

void TstTradGlyphs::fingeringTrails()
{
    auto score = translated(QStringLiteral("trad-symbols.xml"), KinkoSimple, true);
    placeAt(*score, 6.0);
    const double f = score->parts[0]->noteFontSize;
    const double k = score->page->pixelPerMillimeter;
    Note *two = walkedNote(*score, 2, 0);
    score->genFingeringItems(2, 0, 0, 0, two, f);
    // Glyph and trail under one movable handle.
    QGraphicsItem *handle = two->fingerings[0]->item;
    QVERIFY(handle);
    QVERIFY(!dynamic_cast<FontGlyphItem *>(handle));
    QCOMPARE(itemTag(handle, KeyItemType).toInt(), int(ItemFingering));
    QCOMPARE(QPointF(two->fingerings[0]->offsetRatioX, two->fingerings[0]->offsetRatioY),
             QPointF(0.2, 1.05));
    // Finds the parts by walking the groups in the scene and keeping the first line and first
    // glyph. That is unambiguous only because a single fingering has been generated so far, so no
    // other may be generated above this point.
    QGraphicsLineItem *line = nullptr;
    FontGlyphItem *glyph = nullptr;
    for (QGraphicsItem *item : score->scene->items()) {
        if (auto *group = dynamic_cast<QGraphicsItemGroup *>(item)) {
            for (QGraphicsItem *child : group->childItems()) {
                if (!line)
                    line = dynamic_cast<QGraphicsLineItem *>(child);
                if (!glyph)
                    glyph = dynamic_cast<FontGlyphItem *>(child);
            }
        }
    }
    QVERIFY(line && glyph);
    QCOMPARE(glyph->elementId(), QStringLiteral("Fingering2"));
    QCOMPARE(glyph->zValue(), 20.0);
    // The trail is measured against the scaled size of the "Fingering5" glyph, not of the
    // "Fingering2" that is drawn, so trails start alike whichever finger is shown.
    const QSizeF ref = score->commonRenderer->boundsOnElement(QStringLiteral("Fingering5")).size()
        * (score->style->fingeringSize * f * score->page->glyphScale);
    const Note *far = walkedNote(*score, 2, 2);
    const QPointF p1 = finalPosOf(*score, 2, two->topNoteItem);
    const QPointF p2 = finalPosOf(*score, 2, far->topNoteItem);
    const double m = walkedItems(*score, 2)[far->topNoteItem]->itemSizeMain;
    QVERIFY(nearlyEqual(line->line().p1(), QPointF(1.2 * ref.width(), 0.5 * ref.height())));
    // The end is the distance between the two notes plus 0.2 f and 0.7 of the far note's item
    // size, turned into pixels. If their items are two apart, placeAt puts them 12 apart and the
    // line ends at (12 + 0.2 f + 0.7 m) * k. Equal y at both ends keeps it level.
    QVERIFY(nearlyEqual(line->line().p2(),
                        QPointF((p2.x() - p1.x() + 0.2 * f + 0.7 * m) * k, 0.5 * ref.height())));

    // A first note's "--" is only a line from the measure's left edge, itself movable.
    Note *first = walkedNote(*score, 3, 0);
    score->genFingeringItems(3, 0, 0, 0, first, f);
    auto *trail = dynamic_cast<QGraphicsLineItem *>(first->fingerings[0]->item);
    QVERIFY(trail);
    QVERIFY(trail->flags() & QGraphicsItem::ItemIsMovable);
    QCOMPARE(trail->pos().x(),
             (score->measures[3]->measureRect.left() + f * first->fingerings[0]->offsetRatioX) * k);
}

// A note whose item index is -1 or beyond the end of the list has no position to draw at. Each
// generator must then return without adding to the scene or leaving an item on the symbol. No
// positions are set, and the font size is arbitrary, because nothing should be drawn.
void TstTradGlyphs::symbolsSkipUnplacedNotes()
{
    auto score = translated(QStringLiteral("trad-symbols.xml"), KotoIkuta, true);
    Note *n = walkedNote(*score, 1, 0);
    n->topNoteItem = 99;
    const int before = int(score->scene->items().size());
    score->genNotationItems(1, 0, 0, 0, n, 5.0);
    score->genTechnicalItems(1, 0, 0, 0, n, 5.0);
    Note *d = walkedNote(*score, 0, 0);
    d->topNoteItem = -1;
    score->genDirectiveAddedSymbol(0, 0, 0, 0, d, 0, d->directives[0]);
    Note *fing = walkedNote(*score, 2, 0);
    fing->topNoteItem = 42;
    score->genFingeringItems(2, 0, 0, 0, fing, 5.0);
    QCOMPARE(int(score->scene->items().size()), before);
    QVERIFY(!n->notations[0]->item);
    QVERIFY(!d->directives[0]->item);
    QVERIFY(!fing->fingerings[0]->item);
}

void TstTradGlyphs::kinkoDotsWithoutDivisions()
{
    auto score = translated(QStringLiteral("trad-notes.xml"), KinkoTrad, true);
    placeAt(*score, 6.0);
    const int before = int(score->scene->items().size());
    // Measure 7 is the one without divisions. With no beat length there is no spacing for dots, so
    // none may be added.
    score->generateKinkoTradDots(score->measures[7], 0, 0);
    QCOMPARE(int(score->scene->items().size()), before);
    // A hostile duration draws at most 128 dots and says so.
    walkedNote(*score, 0, 0)->duration = std::numeric_limits<int>::max();
    // The dots are worked out from the durations at this call, so the change made after
    // translation counts. The previous call added nothing, so the total is 128 more than at the
    // start.
    score->generateKinkoTradDots(score->measures[0], 0, 0);
    QCOMPARE(int(score->scene->items().size()), before + 128);
    QVERIFY(score->logText.contains(QStringLiteral("Time dots cut to 128")));
}

void TstTradGlyphs::repeatedNotes()
{
    // Equal notes in a row are drawn as the repeat mark, carried across the barline, except
    // where ".noPrev" asks for the name.
    for (const int style : {KotoIkuta, SangenIkuta, KinkoTrad}) {
        for (const bool horizontal : {true, false}) {
            auto score = translated(QStringLiteral("trad-symbols.xml"), style, horizontal);
            QStringList names;
            // Reads just the first item of each note and cuts off the time. value(0) returns an
            // empty string where an item is missing, so the comparison below fails instead of the
            // access.
            for (int n = 0; n < 4; ++n)
                names << itemsAt(*score, 0, walkedNote(*score, 0, n)->topNoteItem,
                                 walkedNote(*score, 0, n)->topNoteItem)
                             .value(0)
                             .section(QLatin1Char('@'), 0, 0);
            // The first three notes are equal, so two repeat marks follow the name. The fourth
            // carries the directive that asks for its name.
            QCOMPARE(names, QStringList({"N", "Prev", "Prev", "N"}));
            QCOMPARE(walkedItems(*score, 1)[0]->name, QStringLiteral("Prev"));
            // A rest in between: the note after it is written out.
            auto rests = translated(QStringLiteral("trad-notes.xml"), style, horizontal);
            QVERIFY(walkedItems(*rests, 2)[1]->name != QLatin1String("Prev"));
        }
    }
}

// Each row lists the dots a measure should get, in drawing order, and for each dot whether it lies
// on the right side of the voice. Both lists must have the same length, since they are read by a
// common index.
void TstTradGlyphs::kinkoDotRuns_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("measure");
    QTest::addColumn<QStringList>("dots");
    QTest::addColumn<QList<bool>>("right");
    for (const bool horizontal : {true, false}) {
        const char *dir = horizontal ? "horizontal" : "vertical";
        QTest::addRow("overrun %s", dir) << horizontal << 0
                                         << QStringList({"DotBlack", "DotTri"})
                                         << QList<bool>({true, false});
        QTest::addRow("triplet %s", dir) << horizontal << 1 << QStringList({"DotWhite"})
                                         << QList<bool>({true});
        QTest::addRow("tremolo pair %s", dir) << horizontal << 2
                                              << QStringList({"DotWhite", "DotWhite"})
                                              << QList<bool>({true, true});
    }
}

void TstTradGlyphs::kinkoDotRuns()
{
    QFETCH(bool, horizontal);
    QFETCH(int, measure);
    QFETCH(QStringList, dots);
    QFETCH(QList<bool>, right);
    auto score = translated(QStringLiteral("kinko-dots-runs.xml"), KinkoTrad, horizontal);
    placeAt(*score, 6.0);
    Measure *m = score->measures[measure];
    score->generateKinkoTradDots(m, 0, 0);
    QStringList names;
    QList<double> across;
    const Flow flow = score->page->flow();
    // Ascending order returns items of equal depth in the order they were added, which makes the
    // names comparable with the row as they stand.
    for (QGraphicsItem *item : score->scene->items(Qt::AscendingOrder)) {
        if (auto *svg = dynamic_cast<FontGlyphItem *>(item)) {
            names << svg->elementId();
            // Takes the coordinate that runs across time for the page's direction and turns it
            // back into millimetres, so one check serves both directions.
            across << flow.across(svg->pos()) / score->page->pixelPerMillimeter;
            // Drawn for a note of the voice: what keeps clear of the note keeps clear of them.
            QCOMPARE(itemTag(item, KeyItemType).toInt(), int(ItemNote));
            QCOMPARE(itemTag(item, KeyMeasure).toInt(), measure);
            QVERIFY(m->voice(0, 0)->notes.value(itemTag(item, KeyNote).toInt()));
        }
    }
    QCOMPARE(names, dots);
    // Each side lies at its own edge of the voice's block across the part.
    const double f = score->parts[0]->noteFontSize;
    for (int i = 0; i < right.size(); ++i) {
        // The right side is the "false" edge in horizontal writing and the "true" edge in
        // vertical, and the left side the reverse. The "false" edge goes with -0.3 f and the
        // "true" edge with 0.1 f, in both directions: with f = 5 that is -1.5 or 0.5 from the
        // edge.
        const bool side = horizontal ? !right[i] : right[i];
        const double c = right[i] == horizontal ? -0.3 : 0.1;
        const double expected = m->partCenter(0) + m->layouter->voiceBeamLocation(0, 0, side) + c * f;
        QVERIFY(std::abs(across[i] - expected) < 1e-6);
    }
    // A measure standing for a multi-measure rest gets none.
    score->scene->clear();
    // clear() deletes the dots drawn so far, so an empty scene afterwards speaks for the second
    // call alone.
    m->multiMeasureRestsJS = 2;
    score->generateKinkoTradDots(m, 0, 0);
    QVERIFY(score->scene->items().isEmpty());
}

void TstTradGlyphs::throughTheDriver_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    for (const bool horizontal : {true, false}) {
        const char *dir = horizontal ? "horizontal" : "vertical";
        // The cast matches the declared column type; a value streamed as the enum would not fit an
        // int column.
        QTest::addRow("KotoSeiha %s", dir) << horizontal << int(KotoSeiha);
        QTest::addRow("KotoIkuta %s", dir) << horizontal << int(KotoIkuta);
    }
}

// Builds the score through generateScore, so that translation, placement and symbol generators run
// together, and checks that the symbols tested singly above turn up. Direction and style are set
// before the build, since it draws according to them.
void TstTradGlyphs::throughTheDriver()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    auto score = readFixture(QStringLiteral("trad-symbols.xml"));
    score->page->scoreHorizontalQ = horizontal;
    for (Part *part : std::as_const(score->parts))
        useNotationStyle(part, style);
    // The symbols of each kind the build drew, by their glyph or item class.
    const auto symbols = [&] {
        QMap<int, QStringList> byKind;
        for (QGraphicsItem *item : score->scene->items()) {
            const int kind = itemTag(item, KeyItemType).toInt();
            // Validity is tested besides the kind, because an untagged item also reads as kind 0.
            // Notes and measures are left out so that only symbols are compared.
            if (!itemTag(item, KeyItemType).isValid() || kind == ItemNote || kind == ItemMeasure)
                continue;
            const auto *svg = dynamic_cast<const FontGlyphItem *>(item);
            byKind[kind] << (svg ? svg->elementId() : QStringLiteral("line or handle"));
        }
        for (QStringList &names : byKind)
            names.sort();
        return byKind;
    };
    score->generateScore();
    const QMap<int, QStringList> first = symbols();
    const QString v = horizontal ? QString() : QStringLiteral("_V");
    QCOMPARE(first.value(ItemDirective),
             QStringList({"Kan_Paren", "NoPrev", "Scoop" + v, "holeNo_3" + v}));
    QCOMPARE(first.value(ItemNotation), QStringList({"Accent", "Staccato"}));
    QCOMPARE(first.value(ItemFingering).size(), 4);
    QCOMPARE(first.value(ItemHarmonic),
             QStringList({style == KotoSeiha ? "Harmonic_8" : "Harmonic"}));
    QVERIFY(!first.contains(ItemUpBow) && !first.contains(ItemStopped));
    // Building again must replace the symbols and not add to them, so the second collection has to
    // equal the first.
    score->generateScore();
    QCOMPARE(symbols(), first);
}

// The class is declared in a source file, so the moc output has to be included after it. The macro
// supplies the application object that a test with graphics items needs.
QTEST_MAIN(TstTradGlyphs)
#include "tst_tradglyphs.moc"
