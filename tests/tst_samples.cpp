/*
 * Runs the bundled sample scores through the program and checks what users would see. Two tests
 * work through a real main window: one compares the sample menu and the file dialog with one fixed
 * list of names, the other opens each menu entry and inspects the resulting tab, log, credits and
 * glyphs. The other two build scores without a window, to compare credits with a written listing
 * and to measure rhythm lines against measure frames. Each test builds its own objects, so the
 * name list is all they share.
 */
#include "scene/itemtags.h"
#include "testsupport.h"

#include "layout/flow.h"
#include "model/credit.h"
#include "model/measure.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "scene/glyphitem.h"
#include "scene/itemref.h"
#include "scene/scene.h"
#include "score.h"
#include "shell/dialogviewfile.h"
#include "shell/fileview.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QSet>
#include <QTabWidget>
#include <QTest>

namespace {

// Order matters as well as content, because the menu and the dialog are compared with this list as
// whole lists. Sakura_ names stand before SakuraGawa, which a plain character-code sort would
// reverse, 'G' being lower than '_'.
const QStringList sampleNames = {
    "Half_Tone_Scale", "Half_Tone_Scale_Doremi_Katakana", "HaruNoUmi_Full_Koto_Kinko_Simple",
    "HaruNoUmi_Full_Koto_Kinko_Simple_Outline", "HaruNoUmi_Full_Koto_Seiha_Kinko", "HaruNoUmi_Full_Koto_Tozan_Simple",
    "HaruNoUmi_Full_Koto_Tozan_Simple_Outline", "HaruNoUmi_Kinko", "HaruNoUmi_Kinko_Trad", "HaruNoUmi_Koto_Kinko_Simple",
    "HaruNoUmi_Koto_SN_Note_Names", "HaruNoUmi_Koto_Tozan_Simple", "HaruNoUmi_Tozan", "HaruNoUmi_Tozan_FeltPen",
    "LastRoseOfSummer_Doremi", "LastRoseOfSummer_Fue_Kanji", "LastRoseOfSummer_Fue_Numeric",
    "LastRoseOfSummer_Fue_SN_Lyrics", "LastRoseOfSummer_SN_Fue", "LastRoseOfSummer_Tozan_Chorus",
    "NokiNoShizuku_TitlePage_NonFitBreak", "Rokudan_Kinko_Trad", "Sakura_Sangen_Ikuta", "Sakura_Sangen_Yamada",
    "Sakura_Shamisen_Bunka", "SakuraGawa_KinkoTrad",
};

// The views still belong to the dialog, so the returned pointers must not outlive it.
QList<FileView *> thumbnails(DialogViewFile &dialog)
{
    return dialog.scrollArea->widget()->findChildren<FileView *>();
}

} // namespace

class TestSamples : public QObject
{
    Q_OBJECT
private slots:
    void samplesListed();
    void samplesOpenCleanly();
    void sourcesStated();
    // Qt Test pairs the _data slot with the test of the same name and runs that test once per row;
    // the slot is not a test itself.
    void bunkaRhythmLinesInsideFrames_data();
    void bunkaRhythmLinesInsideFrames();
};

void TestSamples::samplesListed()
{
    // Declared before the window, so it is in place while the window is built and outlives it.
    ScriptedPrompter prompter;
    MainWindow window;
    QStringList menu;
    for (QAction *entry : window.findChild<QMenu *>(QStringLiteral("menuOpenSampleFile"))->actions())
        menu.append(entry->text());
    QCOMPARE(menu, sampleNames);
    DialogViewFile dialog(false, &window);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Kolvarine: Sample Files"));
    QStringList shown;
    for (FileView *view : thumbnails(dialog))
        shown.append(view->labelFilePath->text());
    QCOMPARE(shown, sampleNames);
    for (FileView *view : thumbnails(dialog))
        QVERIFY2(!view->pixmap.isNull(), qPrintable(view->filePath));
    QVERIFY(prompter.asked.isEmpty());
}

void TestSamples::samplesOpenCleanly()
{
    ScriptedPrompter prompter;
    MainWindow window;
    for (QAction *entry : window.findChild<QMenu *>(QStringLiteral("menuOpenSampleFile"))->actions()) {
        entry->trigger();
        // Checked after every entry, so the message names the sample that raised the question.
        QVERIFY2(prompter.asked.isEmpty(), qPrintable(entry->text() + QLatin1Char(' ') + prompter.askedTexts().join(' ')));
        QCOMPARE(window.tabWidget->tabText(window.tabWidget->currentIndex()), entry->text());
        // The completion line must be the last thing logged; any message after it fails the
        // sample.
        QVERIFY2(window.curScore()->logText.endsWith(QStringLiteral("openSampleFile completed--------------\n")),
                 qPrintable(window.curScore()->logText));
        QVERIFY(!window.curScore()->credits.isEmpty());
        // Every note lies within its instrument's reach: no glyph shows the sign of a name
        // the font lacks.
        for (const QGraphicsItem *item : window.curScore()->scene->items()) {
            if (const auto *glyph = dynamic_cast<const FontGlyphItem *>(item))
                QVERIFY2(glyph->elementId() != QLatin1String("Undefined"), qPrintable(entry->text()));
        }
    }
    // One tab per sample, 26 in all: opening a further sample must neither replace an earlier tab
    // nor leave an extra one.
    QCOMPARE(window.tabWidget->count(), sampleNames.size());
}

// Each sample names its source in a credit, and the list beside the folder names the same.
void TestSamples::sourcesStated()
{
    const QString listing = readTextFile(testDataPath(QStringLiteral("../../SAMPLES.md")));
    for (const QString &name : sampleNames) {
        Score score(QString(), 0, false);
        QVERIFY(score.readFile(QStringLiteral(":/samples/") + name + QStringLiteral(".vtcx")));
        score.parseScoreXml(false, false);
        QVERIFY(!score.readFailed());
        QStringList texts;
        for (const Credit *credit : score.credits)
            texts.append(credit->text);
        // value(0) yields an empty string when a filter finds nothing, so with one matching phrase
        // the sum is that credit alone. With neither, it is empty and the next check fails.
        const QString source = texts.filter(QStringLiteral("written out for Kolvarine")).value(0)
                               + texts.filter(QStringLiteral("of our own")).value(0);
        QVERIFY2(!source.isEmpty(), qPrintable(name + QLatin1Char(' ') + texts.join('|')));
        // The closing bar keeps a name from matching a longer one: "| Half_Tone_Scale | " does not
        // occur in the row of Half_Tone_Scale_Doremi_Katakana.
        const QString row = QStringLiteral("| %1 | ").arg(name);
        QVERIFY2(listing.contains(row), qPrintable(name));
        // Takes the text after the name cell, then cuts it at the first line break, so a source
        // stated in another sample's row does not count.
        QVERIFY2(listing.section(row, 1).section(QLatin1Char('\n'), 0, 0).contains(source), qPrintable(name));
    }
}


void TestSamples::bunkaRhythmLinesInsideFrames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("horizontal");
    const QString sample = QStringLiteral(":/samples/Sakura_Shamisen_Bunka.vtcx");
    // Short notes on every string, the lowest one too, over several systems.
    const QString strings = testDataPath(QStringLiteral("bunka-strings.musicxml"));
    QTest::newRow("sample, horizontal") << sample << true;
    QTest::newRow("sample, vertical") << sample << false;
    QTest::newRow("three strings, horizontal") << strings << true;
    QTest::newRow("three strings, vertical") << strings << false;
}

// The notes of the Bunka shamisen and their rhythm lines, those that hang past the outer
// string's lane too, lie inside their own measure's frame, the lines clear of its edges: the
// part's row holds them.
void TestSamples::bunkaRhythmLinesInsideFrames()
{
    QFETCH(QString, path);
    QFETCH(bool, horizontal);
    Score score(QString(), 0, false);
    score.fileText = readTextFile(path);
    score.parseScoreXml(false, false);
    // The style and its matching font replace whatever the file set, so this must come after
    // parsing and before generateScore().
    for (Part *part : std::as_const(score.parts)) {
        part->notationstyle = ShamisenBunka;
        part->noteFontName = Part::noteFontNames(Part::noteFontFolder(ShamisenBunka)).value(0);
    }
    score.page->scoreHorizontalQ = horizontal;
    QVERIFY(score.generateScore());
    const Flow flow(horizontal);
    const double k = score.page->pixelPerMillimeter;
    // Scales the measure's rectangle from millimetres to scene pixels: with k = 4, a frame at (10,
    // 20) sized 50 by 15 becomes (40, 80) sized 200 by 60.
    const auto frameOf = [&](const QGraphicsItem *note) {
        const QRectF &r = score.measures.value(itemTag(note, KeyMeasure).toInt())->measureRect;
        return QRectF(r.topLeft() * k, r.size() * k);
    };
    QList<const QGraphicsItem *> notes;
    QList<const QGraphicsLineItem *> lines;
    QSet<int> strings;
    for (const QGraphicsItem *item : score.scene->items()) {
        // The measure tag must be valid, since toInt() on an invalid one gives 0 and frameOf()
        // would silently use the first measure.
        if (itemTag(item, KeyItemType).toInt() == ItemNote && itemTag(item, KeyMeasure).isValid()) {
            notes.append(item);
            const Note *note = score.noteAt(symbolRefOf(item));
            if (note)
                strings.insert(Score::stringNumber(note->noteName));
        }
        // Rhythm lines are recognised by their pen width, equal to the style's beam width, and by
        // running straight along the writing direction, both ends having the same across.
        const auto *line = dynamic_cast<const QGraphicsLineItem *>(item);
        if (line && line->pen().widthF() == score.style->beamLineWidth
            && flow.across(line->line().p1()) == flow.across(line->line().p2()))
            lines.append(line);
    }
    // Without this, empty lists would let the loops below pass with nothing checked.
    QVERIFY(!notes.isEmpty() && !lines.isEmpty());
    if (path.endsWith(QLatin1String(".musicxml")))
        QCOMPARE(strings.size(), 3);
    for (const QGraphicsItem *note : std::as_const(notes)) {
        const QRectF box = note->sceneBoundingRect();
        QVERIFY2(frameOf(note).contains(box), qPrintable(QStringLiteral("note at %1, %2 mm")
                                                             .arg(box.center().x() / k).arg(box.center().y() / k)));
    }
    // A line belongs to the note it runs under: the nearest across of those it spans in time
    // on the side the lines hang from (below in horizontal, left in vertical writing), so that
    // a note of the next system, close over the frame's edge, is never taken for its owner.
    const double clearance = 0.25 * k;
    for (const QGraphicsLineItem *line : std::as_const(lines)) {
        const QRectF ink = line->sceneBoundingRect();
        const double across = flow.across(ink.center());
        const QGraphicsItem *owner = nullptr;
        for (const QGraphicsItem *note : std::as_const(notes)) {
            // With a line at across 100 and notes at 60, 90 and 104 within its span, 104 is
            // rejected as past the line, and 90 wins at a distance of 10 against 40.
            const double along = flow.along(note->sceneBoundingRect().center());
            if (along < flow.start(ink) || along > flow.end(ink)
                || flow.across(note->sceneBoundingRect().center()) > across)
                continue;
            if (!owner || std::abs(flow.across(note->sceneBoundingRect().center()) - across)
                    < std::abs(flow.across(owner->sceneBoundingRect().center()) - across))
                owner = note;
        }
        QVERIFY(owner);
        const QRectF frame = frameOf(owner);
        // Taking min and max of both corners and both edges makes the test independent of which
        // has the smaller across. With k = 4 the clearance is 1 pixel, so in a frame from 40 to
        // 100 the ink must lie strictly between 41 and 99.
        const bool clear = std::min(flow.across(ink.topLeft()), flow.across(ink.bottomRight()))
                > std::min(flow.firstPartEdge(frame), flow.lastPartEdge(frame)) + clearance
            && std::max(flow.across(ink.topLeft()), flow.across(ink.bottomRight()))
                < std::max(flow.firstPartEdge(frame), flow.lastPartEdge(frame)) - clearance;
        QVERIFY2(clear, qPrintable(QStringLiteral("line at %1, %2 mm").arg(ink.center().x() / k).arg(ink.center().y() / k)));
    }
}

// The moc include below is needed because the Q_OBJECT class is defined in a source file, not a
// header.
QTEST_MAIN(TestSamples)
#include "tst_samples.moc"
