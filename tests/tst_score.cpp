/*
 * Checks the score view from outside, through its public members: what a fresh score holds, when
 * its modified flags and autosave react, how part elements become measures, what an export writes
 * and leaves behind, and which pixels the scene paints. Test functions build their own scores, so
 * the state that outlasts one lies on disk, in the autosave and exchange files under the home
 * directory. Parsing tests either fill the document and part list through loadParts or set
 * fileText and call parseScoreXml, and only then build measures or export. Messages the score
 * would show to a user are collected by a ScriptedPrompter and read back from its asked list.
 */
#include "testsupport.h"

#include "edit/stepstack.h"
#include "io/scorefile.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "scene/scene.h"
#include "score.h"

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <memory>

namespace {

// A score whose document holds the given part elements, as the document reader leaves it.
void loadParts(Score &score, const QString &xml)
{
    // Fills only what createMeasures is tested against: the document, partElements and numParts.
    // Measures already in the score are left alone, so the caller has to run createMeasures
    // afterwards.
    score.domDocument.setContent(xml);
    const QDomElement root = score.domDocument.documentElement();
    score.partElements.clear();
    // The tag name has to match exactly, so a part-list beside the parts is not picked up, and
    // only direct children of the root count.
    for (QDomElement part = root.firstChildElement(QStringLiteral("part")); !part.isNull();
         part = part.nextSiblingElement(QStringLiteral("part")))
        score.partElements.append(part);
    // Derived from the list just built, so the count and the elements cannot disagree.
    score.numParts = score.partElements.size();
}

// Condenses one measure into a string with one entry per part, in part order. A null element,
// where a part has no measure at that position, becomes a dash: "2,-,2" means that the middle of
// three parts has run out.
QString measureNumbers(const Measure *measure)
{
    QStringList numbers;
    for (const QDomElement &element : measure->mparts)
        numbers.append(element.isNull() ? QStringLiteral("-") : element.attribute(QStringLiteral("number")));
    return numbers.join(QLatin1Char(','));
}

// Carries vorne- elements in four places: at the start and end of the root, inside a score-part
// and inside a note. An export that strips only one level of the tree would therefore still leave
// the prefix in its output. The pitch is there to show that ordinary content survives.
const QString scoreWithExtensions = QStringLiteral(
    "<score-partwise version=\"3.1\"><vorne-property><version>1.0</version></vorne-property>"
    "<part-list><score-part id=\"P1\"><part-name>A</part-name><vorne-part><instrument-key>2"
    "</instrument-key></vorne-part></score-part></part-list>"
    "<part id=\"P1\"><measure number=\"1\"><note><pitch><step>C</step><octave>4</octave></pitch>"
    "<duration>1</duration><vorne-note-shift x=\"1\" y=\"0\"/></note></measure></part>"
    "<vorne-page><paper-size>1</paper-size></vorne-page></score-partwise>");

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot named like another plus
// _data is not a test itself but supplies the rows for that other one.
class TestScore : public QObject
{
    Q_OBJECT

private slots:
    void constructorDefaults();
    void commonFontSharedByScores();
    void contextActions();
    void modifiedFlags();
    void autoSaveTimerOnlyWhenAsked();
    void autoSaveWritesOnlyChangedScores();
    void createMeasuresRegular();
    void createMeasuresUneven_data();
    void createMeasuresUneven();
    void exportLeavesNoExtensionElements();
    void failedExportChangesNothing();
    void exportToMuseScoreReportsResult();
    void propertyBox();
    void scenePaintsPages();
};

void TestScore::constructorDefaults()
{
    Score score(QStringLiteral("2.5"), 3, false);
    QCOMPARE(score.programVersion, QStringLiteral("2.5"));
    QCOMPARE(score.scoreNumber, 3);
    QCOMPARE(score.creationVersion, QStringLiteral("2.5"));
    QCOMPARE(score.lastUpdateDateTime, QStringLiteral("Unknown"));
    QVERIFY(score.lastUpdateDate.isEmpty());
    QVERIFY(score.filePath.isEmpty() && score.fileText.isEmpty() && score.musicXmlFilePath.isEmpty());
    QVERIFY(score.savedText.isEmpty() && score.logText.isEmpty());
    QVERIFY(score.wordFontFamily.isEmpty() && score.lyricFontFamily.isEmpty());
    QVERIFY(!score.defaultFontFamily.isEmpty());
    QCOMPARE(score.numParts, 0);
    QCOMPARE(score.numMeasures, 0);
    QVERIFY(score.parts.isEmpty() && score.measures.isEmpty() && score.measuresGen.isEmpty());
    QVERIFY(score.credits.isEmpty() && score.lineSizes.isEmpty());
    QCOMPARE(score.maxNoteFontSize, 0.0);
    QVERIFY(!score.reparseNeeded);
    QVERIFY(score.noCache);
    QVERIFY(!score.outlineView && !score.cleanOutput && !score.directiveNoteMode);
    QVERIFY(!score.modified && !score.modifiedAfterAutoSave);
    QVERIFY(score.autoSaveMode);
    QVERIFY(!score.canUndoFlag && !score.canRedoFlag);
    QVERIFY(score.acceptDrops());

    // Settings objects exist and carry their defaults.
    QCOMPARE(score.page->paperSize, 9);
    // In millimetres; scenePaintsPages works out its expected scene rectangle from the same 182 by
    // 257.
    QCOMPARE(score.page->pageSize, QSizeF(182, 257));
    for (const Page *page : {score.page, score.defaultPage}) {
        QCOMPARE(page->marginTop, 10.0);
        QCOMPARE(page->marginLeft, 8.0);
        QCOMPARE(page->measuresPerLine, 4);
        QVERIFY(page->displayPageNumber && !page->scoreHorizontalQ);
    }
    // Two separate objects with equal values: were they one, editing the score's page would change
    // the defaults as well.
    QVERIFY(score.page != score.defaultPage);
    for (const Style *style : {score.style, score.defaultStyle}) {
        QCOMPARE(style->timeTickRatio, 0.1);
        QCOMPARE(style->gapChordNote, 0.2);
        QCOMPARE(style->staffNoteFontSize, 9);
        QVERIFY(style->tieRightBottom && !style->doubleQuoteOtsu);
    }
    QVERIFY(score.style != score.defaultStyle);
    QCOMPARE(score.style->textFont.pointSize(), 14);
    QCOMPARE(score.style->textFont.family(), QFont(score.defaultFontFamily).family());
    QCOMPARE(score.defaultPart->notationstyle, TozanTrad);
    QCOMPARE(score.defaultPart->noteFontName, QStringLiteral("Tozan_Brush"));
    QCOMPARE(score.defaultPart->lyricsFont.pointSize(), 18);

    // View set-up.
    QCOMPARE(score.scene, qobject_cast<Scene *>(score.QGraphicsView::scene()));
    QCOMPARE(score.scene->page, score.page);
    QCOMPARE(score.dragMode(), QGraphicsView::ScrollHandDrag);
    QCOMPARE(score.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(score.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(score.renderHints().testFlag(QPainter::Antialiasing));
    QVERIFY(score.commonRenderer->isValid());
    // Being a child of the score, the stack is deleted along with it.
    QCOMPARE(score.undoStack->parent(), &score);
}

// The common note font is parsed once: every score draws with the same one, also after the
// score that first used it is gone.
void TestScore::commonFontSharedByScores()
{
    // Held by pointer so that it can be destroyed while the second score is still alive; the
    // renderer pointers have to be compared before that reset.
    auto first = std::make_unique<Score>(QString(), 0, false);
    const Score second(QString(), 1, false);
    QCOMPARE(second.commonRenderer, first->commonRenderer);
    first.reset();
    QVERIFY(second.commonRenderer->isValid());
    QVERIFY(second.commonRenderer->elementExists(QStringLiteral("Undefined")));
}

void TestScore::contextActions()
{
    Score score(QString(), 0, false);
    // Texts after the language is set: some change, the visibility and font ones stay as made.
    const QList<QPair<QAction *, QString>> expected = {
        {score.deleteAction, QStringLiteral("Delete")},
        {score.verticalWritingAction, QStringLiteral("Vertical Writing")},
        {score.defaultDirectionAction, QStringLiteral("Default")},
        {score.alignHorizontallyAction, QStringLiteral("Horizontally")},
        {score.alignVerticallyAction, QStringLiteral("Vertically")},
        {score.setFontAction, QStringLiteral("Set Font")},
        {score.defaultVisibilityAction, QStringLiteral("Default")},
        {score.otsuToDoubleQuoteAction, QStringLiteral("Change Otsu to \"")},
        {score.doubleQuoteToOtsuAction, QStringLiteral("Change \" to Otsu")},
        {score.transposeStepAction, QStringLiteral("Enter Transpose Steps")},
    };
    for (const auto &[action, text] : expected)
        QCOMPARE(action->text(), text);
    // The directive actions exist from construction on, but have no text yet.
    QCOMPARE(score.directiveActions.size(), 5);
    for (const QAction *action : score.directiveActions)
        QVERIFY(action->text().isEmpty());
}

// The two flags go up together but come down separately. Clearing the modified state leaves
// modifiedAfterAutoSave standing, so a change not yet autosaved stays pending.
void TestScore::modifiedFlags()
{
    Score score(QString(), 0, false);
    score.setScoreModified(true);
    QVERIFY(score.modified && score.modifiedAfterAutoSave);
    score.setScoreModified(false);
    QVERIFY(!score.modified);
    QVERIFY(score.modifiedAfterAutoSave);

    QSignalSpy undoSpy(&score, &Score::sigCanUndo);
    // Lowered by hand, because it is still up from the calls above; only then does the last check
    // prove that the push raised it.
    score.modifiedAfterAutoSave = false;
    // The stack takes ownership of the command. A plain QUndoCommand does nothing on redo, so what
    // is seen here comes from the stack's signals alone.
    score.undoStack->push(new QUndoCommand(QStringLiteral("edit")));
    QCOMPARE(undoSpy.count(), 1);
    QVERIFY(score.canUndoFlag);
    QVERIFY(score.modifiedAfterAutoSave);
}

void TestScore::autoSaveTimerOnlyWhenAsked()
{
    Score plain(QString(), 0, false);
    QVERIFY(plain.autoSaveTimer == nullptr);
    // Without a timer this has to be a harmless call; the test passes simply by getting past it.
    plain.autoSaveTimerStart();

    Score saving(QString(), 0, true);
    QVERIFY(saving.autoSaveTimer);
    QVERIFY(saving.autoSaveTimer->isActive());
    // QTimer counts in milliseconds, so this is ten seconds.
    QCOMPARE(saving.autoSaveTimer->interval(), 10000);
    saving.autoSaveTimerStop();
    QVERIFY(!saving.autoSaveTimer->isActive());
}

// An autosave needs both a pending change and the mode switched on; the three rounds try no
// change, then mode off, then both. The target must not exist when the test starts, or the first
// two rounds fail.
void TestScore::autoSaveWritesOnlyChangedScores()
{
    Score score(QString(), 7, false);
    score.filePath = QDir::homePath() + QStringLiteral("/pieces/Rokudan.vtcx");
    score.domDocument.setContent(scoreWithExtensions);
    // Base name of the file plus the score number, here Rokudan and 7; the folder of the original
    // file plays no part in it.
    const QString target = QDir::homePath() + QStringLiteral("/kolvarine_autosave/Rokudan_7_autosave.vtcx");
    QCOMPARE(autoSavePath(score), target);

    score.autoSave();
    QVERIFY(!QFile::exists(target));

    score.setScoreModified(true);
    score.setAutoSaveMode(false);
    score.autoSave();
    QVERIFY(!QFile::exists(target));

    // Raised again so that the last round does not depend on what the switched-off call did to the
    // flag.
    score.setScoreModified(true);
    score.setAutoSaveMode(true);
    score.autoSave();
    QVERIFY(QFile::exists(target));
    QVERIFY(!score.modifiedAfterAutoSave);
    // Unlike an export, an autosave keeps the extension elements.
    QVERIFY(readTextFile(target).contains(QStringLiteral("vorne-page")));

    // A score opened from its own autosave file keeps that name instead of growing it.
    score.filePath = target;
    // Appending the suffix blindly would give Rokudan_7_autosave_7_autosave.vtcx.
    QCOMPARE(autoSavePath(score), target);
}

void TestScore::createMeasuresRegular()
{
    Score score(QString(), 0, false);
    loadParts(score, readTextFile(testDataPath(QStringLiteral("two-parts.xml"))));
    QVERIFY(score.createMeasures());
    QCOMPARE(score.numMeasures, 4);
    QCOMPARE(score.measures.size(), 4);
    for (const Measure *measure : score.measures) {
        QCOMPARE(measure->mparts.size(), 2);
        QCOMPARE(measure->meParts.size(), 2);
        QCOMPARE(measure->partMeasureRepeat, QList<bool>({false, false}));
        QVERIFY(measure->aligner);
        // The order of mparts has to follow the order of the parts in the document, since the
        // index is the only link between an entry and its part.
        QCOMPARE(measure->mparts[0].parentNode().toElement().attribute(QStringLiteral("id")), QStringLiteral("P1"));
        QCOMPARE(measure->mparts[1].parentNode().toElement().attribute(QStringLiteral("id")), QStringLiteral("P2"));
    }
    QCOMPARE(measureNumbers(score.measures[2]), QStringLiteral("3,3"));

    // Reading again rebuilds the skeleton rather than adding to it.
    QVERIFY(score.createMeasures());
    QCOMPARE(score.measures.size(), 4);
}

// The first part sets the number of measures. Shorter parts are filled up with null elements,
// surplus measures of longer ones are dropped, and either case leaves a note in the log.
void TestScore::createMeasuresUneven_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("logged");

    const QString head = QStringLiteral("<score-partwise>");
    QTest::newRow("second part shorter")
        << head + "<part><measure number=\"1\"/><measure number=\"2\"/><measure number=\"3\"/></part>"
                  "<part><measure number=\"1\"/></part></score-partwise>"
        << QStringList{"1,1", "2,-", "3,-"} << true;
    // Measure 3 exists only in the second part, so it vanishes from the result.
    QTest::newRow("second part longer")
        << head + "<part><measure number=\"1\"/><measure number=\"2\"/></part>"
                  "<part><measure number=\"1\"/><measure number=\"2\"/><measure number=\"3\"/></part>"
                  "</score-partwise>"
        << QStringList{"1,1", "2,2"} << true;
    // The stray element must not take up a position. Counted as a measure it would show as an
    // empty number, and measure 2 of the first part would no longer line up with measure 2 of the
    // second.
    QTest::newRow("print element directly in a part")
        << head + "<part><measure number=\"1\"/><print/><measure number=\"2\"/></part>"
                  "<part><measure number=\"1\"/><measure number=\"2\"/></part></score-partwise>"
        << QStringList{"1,1", "2,2"} << true;
    // The gap stays in the middle column; closing it up would assign the third part's measure to
    // the second part.
    QTest::newRow("three parts, middle one short")
        << head + "<part><measure number=\"1\"/><measure number=\"2\"/></part>"
                  "<part><measure number=\"1\"/></part>"
                  "<part><measure number=\"1\"/><measure number=\"2\"/></part></score-partwise>"
        << QStringList{"1,1,1", "2,-,2"} << true;
}

void TestScore::createMeasuresUneven()
{
    QFETCH(QString, xml);
    QFETCH(QStringList, expected);
    QFETCH(bool, logged);

    Score score(QString(), 0, false);
    loadParts(score, xml);
    // Uneven parts are not a failure: the call still reports success and the log carries the
    // notice.
    QVERIFY(score.createMeasures());
    QCOMPARE(score.numMeasures, expected.size());
    QStringList actual;
    for (const Measure *measure : score.measures) {
        actual.append(measureNumbers(measure));
        // Holds for parts that have run out too, so meParts can be indexed by part number in each
        // measure.
        QCOMPARE(measure->meParts.size(), score.numParts);
    }
    QCOMPARE(actual, expected);
    QCOMPARE(!score.logText.isEmpty(), logged);
}

void TestScore::exportLeavesNoExtensionElements()
{
    ScriptedPrompter prompter;
    QTemporaryDir dir;
    Score score(QString(), 0, false);
    score.filePath = dir.filePath(QStringLiteral("own.vtcx"));
    score.fileText = scoreWithExtensions;
    score.parseScoreXml(false, false);
    // This lowers only the modified flag. The check of modifiedAfterAutoSave in the loop also
    // relies on parsing not having raised it.
    score.setScoreModified(false);

    // The second round starts from the document that the first one put back, so a damaged restore
    // would show up there as well.
    for (const ExportMusicXMLMode mode : {ExportClean, ExportNoteNameLyrics}) {
        const QString target = dir.filePath(QStringLiteral("out%1.musicxml").arg(int(mode)));
        QVERIFY(score.exportMusicXMLFile(target, mode));
        const QString written = readTextFile(target);
        QVERIFY(written.contains(QStringLiteral("<score-partwise")));
        QVERIFY(!written.contains(QStringLiteral("vorne-")));
        QVERIFY(written.contains(QStringLiteral("<step>C</step>")));
        // The score gets its own document back, extension elements and path, and is as
        // unchanged as it was.
        QVERIFY(score.domDocument.toString().contains(QStringLiteral("vorne-page")));
        QCOMPARE(score.filePath, dir.filePath(QStringLiteral("own.vtcx")));
        QVERIFY(!score.modified);
        QVERIFY(!score.modifiedAfterAutoSave);
    }
    QVERIFY(prompter.asked.isEmpty());
}

void TestScore::failedExportChangesNothing()
{
    ScriptedPrompter prompter;
    QTemporaryDir dir;
    Score score(QString(), 0, false);
    score.fileText = scoreWithExtensions;
    score.parseScoreXml(false, false);

    // A directory in place of the file, and a folder that does not exist.
    const QString occupied = dir.filePath(QStringLiteral("taken.musicxml"));
    QVERIFY(QDir().mkpath(occupied));
    const QString missingFolder = dir.filePath(QStringLiteral("no/such/folder/out.musicxml"));
    for (const QString &target : {occupied, missingFolder}) {
        // Emptied for each target, so that the count of one below means one message per failed
        // export.
        prompter.asked.clear();
        QVERIFY(!score.exportMusicXMLFile(target, ExportClean));
        QCOMPARE(prompter.asked.size(), 1);
        QCOMPARE(prompter.asked[0].title, QStringLiteral("Kolvarine"));
        QVERIFY(prompter.asked[0].text.startsWith(QStringLiteral("Can't write file (") + target));
        QVERIFY(score.domDocument.toString().contains(QStringLiteral("vorne-page")));
    }
    // The failures must leave the disk as it was: the directory not replaced, the missing folders
    // not created.
    QVERIFY(QFileInfo(occupied).isDir());
    QVERIFY(!QFile::exists(missingFolder));

    // An existing file is replaced as a whole.
    const QString existing = dir.filePath(QStringLiteral("keep.musicxml"));
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("old content");
    file.close();
    QVERIFY(score.exportMusicXMLFile(existing, ExportClean));
    QVERIFY(readTextFile(existing).contains(QStringLiteral("score-partwise")));
}

// Uses a fixed exchange file in the home directory instead of a path chosen by the caller.
void TestScore::exportToMuseScoreReportsResult()
{
    ScriptedPrompter prompter;
    Score score(QString(), 0, false);
    score.fileText = scoreWithExtensions;
    score.parseScoreXml(false, false);
    const QString exchange = QDir::homePath() + QStringLiteral("/kolvarine_exported.musicxml");
    QVERIFY(score.exportToMuseScore(ExportClean));
    QVERIFY(!readTextFile(exchange).contains(QStringLiteral("vorne-")));

    // When the exchange file cannot be written, the caller hears of it.
    QFile::remove(exchange);
    // A directory of the same name blocks the writing. The file from the first export has to go
    // first, as mkpath cannot create a directory where a file exists.
    QVERIFY(QDir().mkpath(exchange));
    QVERIFY(!score.exportToMuseScore(ExportClean));
    QCOMPARE(prompter.asked.size(), 1);
    // Left in place, the directory would make the first export of the next run fail.
    QDir(exchange).removeRecursively();
}

// Compares the whole message, so line breaks count too. The version is the constructor argument,
// and the date is still the default Unknown.
void TestScore::propertyBox()
{
    ScriptedPrompter prompter;
    Score score(QStringLiteral("1.2.3"), 0, false);
    score.filePath = QStringLiteral("/tmp/piece.vtcx");
    score.scoreProperty();
    QCOMPARE(prompter.askedTexts(),
             QStringList{QStringLiteral("File Path: /tmp/piece.vtcx\n\nCreated by Kolvarine Version: "
                                        "1.2.3\n\nLast Updated On: Unknown")});
}

void TestScore::scenePaintsPages()
{
    Score score(QString(), 0, false);
    Page *page = score.page;
    page->clearPages();
    page->addNewPage(false);
    score.scene->mySetSceneRect();
    // With k pixels per millimetre, page 0 spans x from 0 to 182k and page 1 from -182k to 0.
    // Adding 1000 on the left and right and 800 above and below gives the rectangle: the width is
    // 2 * 182k + 2000, the height 257k + 1600.
    const double k = page->pixelPerMillimeter;
    // Two pages in vertical writing: the second lies left of the first, with the margin around.
    QCOMPARE(score.scene->sceneRect(), QRectF(-182 * k - 1000, -800, 2 * 182 * k + 2000, 257 * k + 1600));

    // Maps 200 by 100 mm onto 400 by 200 pixels, 2 pixels per millimetre. Pixel x = 300 is thus
    // 300 / 2 - 100 = 50 mm into page 0, and x = 100 is -50 mm, in the middle region of page 1.
    // Source and target have the same proportions, so nothing is letterboxed.
    const auto render = [&score]() {
        QImage image(400, 200, QImage::Format_ARGB32);
        // A new QImage is uninitialised; starting out transparent also lets the last check
        // recognise pixels that nothing has painted.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // The strip from 100 mm left of the first page to 100 mm into it.
        const double k = score.page->pixelPerMillimeter;
        score.scene->render(&painter, QRectF(0, 0, 400, 200), QRectF(-100 * k, 0, 200 * k, 100 * k));
        return image;
    };
    QImage image = render();
    QCOMPARE(QColor(image.pixel(300, 100)), QColor(Qt::white)); // page 0
    QCOMPARE(QColor(image.pixel(100, 100)), QColor(Qt::white)); // page 1

    // Beyond the last page lies the desk, not paper.
    page->nPages = 1;
    // The scene rectangle is not updated after the page count changes, which does not matter here
    // because render names its source area itself.
    image = render();
    QVERIFY(QColor(image.pixel(100, 100)) != QColor(Qt::white));
    QCOMPARE(QColor(image.pixel(300, 100)), QColor(Qt::white));

    // An export switches the page backgrounds off.
    page->setDrawBackgroundEnabled(false);
    image = render();
    // Compares the raw value, because a QColor made from a pixel value ignores its alpha and could
    // not tell transparent from opaque black.
    QCOMPARE(image.pixel(300, 100), QColor(Qt::transparent).rgba());
}

// Creates the application object before the tests run; widgets such as the score view cannot be
// constructed without one. The moc include after it is needed because a class with Q_OBJECT is
// defined in a source file.
QTEST_MAIN(TestScore)
#include "tst_score.moc"
