/*
 * Tests the part model on its own: its starting values, the spanners and glyph tables it holds,
 * the note font it loads and the copy it hands out. A test usually builds a bare Score and puts a
 * Part on it, and those that need settings have the score fill them in with setPartDefault. Style
 * and font name must be in place before setSvgRenderer, which picks the font from both. The bulk
 * test goes the whole way instead, from generated score text through parsing to generateScore. A
 * function ending in _data supplies the rows that Qt Test feeds to its namesake.
 */
#include "testsupport.h"

#include "model/part.h"
#include "scene/longrep.h"
#include "scene/slurs.h"
#include "scene/syllabics.h"
#include "scene/wavyline.h"
#include "score.h"

#include <QSvgRenderer>
#include <QTest>

class TestPart : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void lyricFontFollowsMusicXmlDefaults();
    void constructionMakesSpanners();
    void fontFallback_data();
    void fontFallback();
    void manyPartsShareFontAndMessage();
    void glyphTables_data();
    void glyphTables();
    void glyphTablesReplacedPerStyle();
    void dupPartValues();
    void styleWords();
};

void TestPart::defaults()
{
    // The score is declared before the part, so the part, which was built with a pointer to it, is
    // destroyed first.
    Score score(QString(), 0, false);
    Part part(&score);
    // Name and staff count are given values a fresh part does not have (a new part has one staff),
    // so the checks at the end fail if setPartDefault writes to either.
    part.partName = QStringLiteral("Shakuhachi");
    part.nStaves = 2;
    score.setPartDefault(&part);
    QCOMPARE(part.notationstyle, TozanTrad);
    QCOMPARE(part.instKey, 0);
    QCOMPARE(part.noteFontName, QStringLiteral("Tozan_Brush"));
    QCOMPARE(part.noteFontSize, 5.0);
    // Gathered into one list, from the longest note to the 32nd, so that a failure reports the
    // index of the first width that differs.
    const QList<double> widths = {part.noteWidth1, part.noteWidth2, part.noteWidth4,
                                  part.noteWidth8, part.noteWidth16, part.noteWidth32};
    QCOMPARE(widths, QList<double>({1.0, 1.0, 0.92, 0.85, 0.75, 0.4}));
    QCOMPARE(part.noteInterval, 1.2);
    QCOMPARE(part.partWidthScale, 1.0);
    QVERIFY(part.alignInTime && part.partOutput && part.noteOutput && part.lyricsOutput);
    QVERIFY(part.staffNoteOctaveInst && part.staffNoteBreathMark && !part.staffNoteRestNote);
    QCOMPARE(part.staffNoteLyricStart, 1);
    QCOMPARE(part.lyricsFont.pointSize(), 18);
    // The expected family goes through a QFont as well, so both sides are what QFont reports
    // rather than a raw string.
    QCOMPARE(part.lyricsFont.family(), QFont(score.defaultFontFamily).family());
    // What the defaults do not touch.
    QCOMPARE(part.partName, QStringLiteral("Shakuhachi"));
    QCOMPARE(part.nStaves, 2);
}

void TestPart::lyricFontFollowsMusicXmlDefaults()
{
    Score score(QString(), 0, false);
    // This must be set before setPartDefault, which takes the family from the score. The family
    // need not be installed: QFont::family() returns the name asked for, not the font the system
    // matched to it.
    score.lyricFontFamily = QStringLiteral("Kolvarine Lyric Test Family");
    Part part(&score);
    score.setPartDefault(&part);
    QCOMPARE(part.lyricsFont.family(), QStringLiteral("Kolvarine Lyric Test Family"));
    QCOMPARE(part.lyricsFont.pointSize(), 18);
}

void TestPart::constructionMakesSpanners()
{
    Score score(QString(), 0, false);
    Part part(&score);
    QCOMPARE(part.longReps.size(), 32);
    QCOMPARE(part.beams.size(), 32);
    QCOMPARE(part.slurs.size(), 32);
    QCOMPARE(part.syllabics.size(), 32);
    // The slot number is also the voice number of the slur in it, so the order of the list
    // matters, not just its length.
    for (int slot = 0; slot < 32; ++slot) {
        QCOMPARE(part.slurs[slot]->voice, slot);
        QCOMPARE(part.syllabics[slot]->part, &part);
    }
    QCOMPARE(part.waveLine->parent(), &part);
    QCOMPARE(part.nStaves, 1);
    // The glyph tables and the renderer start empty; setNoteFontOffset and setSvgRenderer fill
    // them later.
    QVERIFY(part.noteFontHorFrameSize.isEmpty() && part.renderer.isNull());
}

void TestPart::fontFallback_data()
{
    // A row asks for fontName in the given style and expects loaded to be the name the part ends
    // up with; missing tells whether the call reports a lost font.
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("fontName");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<bool>("missing");

    QTest::newRow("present font") << int(TozanTrad) << "Tozan_Brush" << "Tozan_Brush" << false;
    QTest::newRow("font of another style") << int(KotoIkuta) << "Tozan_Brush" << "Koto_Brush" << true;
    // The file named here does exist, one folder over. It must still count as missing: a font name
    // has to be one of the style's own fonts and is not followed as a path.
    QTest::newRow("path out of the folder")
        << int(KotoIkuta) << "../Shakuhachi_Tozan/Tozan_Brush" << "Koto_Brush" << true;
    QTest::newRow("empty name") << int(Doremi) << "" << "Doremi_Alphabetic" << true;
}

// A font the style lacks falls back to the style's first, and the name asked for comes back
// for the caller to tell; the part itself asks nothing.
void TestPart::fontFallback()
{
    QFETCH(int, style);
    QFETCH(QString, fontName);
    QFETCH(QString, loaded);
    QFETCH(bool, missing);

    // The prompter is passed to nobody, yet it collects in asked the messages raised while it
    // lives.
    ScriptedPrompter prompter;
    Score score(QString(), 0, false);
    Part part(&score);
    score.setPartDefault(&part);
    // Style and font name are written after setPartDefault, which sets both itself and would
    // overwrite them.
    part.notationstyle = NotationStyle(style);
    part.noteFontName = fontName;
    // An empty optional means the font was found. Otherwise it carries the name asked for, while
    // noteFontName has already been changed to the fallback.
    const std::optional<QString> lost = part.setSvgRenderer();
    QCOMPARE(part.noteFontName, loaded);
    QVERIFY(part.renderer && part.renderer->isValid());
    QCOMPARE(lost.has_value(), missing);
    if (missing)
        QCOMPARE(*lost, fontName);

    // The fallback name is kept, so the font is not missing again for this part.
    QVERIFY(!part.setSvgRenderer().has_value());
    // Reporting a lost font is left to the caller, so two direct calls raise no message.
    QVERIFY(prompter.asked.isEmpty());
}

// A thousand parts that name a font their style lacks: one renderer for the style's first font,
// shared by all of them, and one message that names the font as the score file did.
void TestPart::manyPartsShareFontAndMessage()
{
    ScriptedPrompter prompter;
    Score score(QStringLiteral(KOLVARINE_VERSION), 0, false);
    score.setXml(QStringLiteral("many.vtcx"),
                 generatedScore(1000, 1,
                                QStringLiteral("<notation-style>TozanTrad</notation-style>"
                                               "<note-font-name>Lost_Font</note-font-name>")));
    score.parseScoreXml(false, false);
    QVERIFY(!score.readFailed());
    QCOMPARE(score.parts.size(), 1000);
    QVERIFY(score.generateScore());
    // A thousand parts miss the same font, and still there is a single message, not one for each
    // part.
    QCOMPARE(prompter.asked.size(), 1);
    QCOMPARE(prompter.asked.first().title, QStringLiteral("Kolvarine"));
    QVERIFY2(prompter.asked.first().text.contains(QLatin1String("\"Lost_Font\"")), qPrintable(prompter.asked.first().text));
    // The user sees the name as written in the file, without the resource path the font was looked
    // up under.
    QVERIFY(!prompter.asked.first().text.contains(QLatin1String(":/")));
    // The raw pointers are compared, so this proves one shared renderer and not merely equal ones.
    for (const Part *part : std::as_const(score.parts))
        QCOMPARE(part->renderer.data(), score.parts.first()->renderer.data());

    // The fallback is kept: the next regeneration asks nothing.
    QVERIFY(score.generateScore());
    // The list was not cleared after the first run, so a count still at 1 means no new message.
    QCOMPARE(prompter.asked.size(), 1);
}

void TestPart::glyphTables_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("horFrames");
    // An invalid QVariant says that the glyph must have no entry in the table, which a plain
    // number could not express. For dotHorY a valid one also gives the value; the last column is
    // read for presence only.
    QTest::addColumn<QVariant>("dotHorY");
    QTest::addColumn<QVariant>("quarterBarHorX");

    QTest::newRow("TozanTrad") << int(TozanTrad) << 11 << QVariant() << QVariant(0.0);
    QTest::newRow("KinkoTrad") << int(KinkoTrad) << 8 << QVariant() << QVariant();
    QTest::newRow("Fue") << int(Fue) << 8 << QVariant(0.5) << QVariant();
    QTest::newRow("Traverso") << int(Traverso) << 8 << QVariant(0.5) << QVariant();
    QTest::newRow("StaffNotation") << int(StaffNotation) << 8 << QVariant() << QVariant();
}

void TestPart::glyphTables()
{
    QFETCH(int, style);
    QFETCH(int, horFrames);
    QFETCH(QVariant, dotHorY);
    QFETCH(QVariant, quarterBarHorX);

    Score score(QString(), 0, false);
    Part part(&score);
    part.setNoteFontOffset(NotationStyle(style));
    QCOMPARE(part.noteFontHorFrameSize.size(), horFrames);
    // value() gives 0 for a key that is not there, so an expected value other than zero proves the
    // entry exists as well.
    QCOMPARE(part.noteFontHorFrameSize.value(QStringLiteral("RepeatWhole")), 4.0);
    QCOMPARE(part.noteFontVerFrameSize.value(QStringLiteral("Suru")), 0.6);
    // Here the expected value is 0.0, which a missing entry would also give, hence the fallback of
    // -1.
    QCOMPARE(part.noteFontHorOffsetX.value(QStringLiteral("Dot"), -1), 0.0);
    QCOMPARE(part.noteFontVerOffsetY.value(QStringLiteral("Dot"), -1), 0.0);
    QCOMPARE(part.noteFontHorOffsetY.value(QStringLiteral("Glissando")), -0.1);
    QCOMPARE(part.noteFontVerOffsetX.value(QStringLiteral("Glissando_V")), -0.5);
    QCOMPARE(part.noteFontVerOffsetX.value(QStringLiteral("TremoloQuarter_V")), 0.5);
    QVERIFY(!part.noteFontHorOffsetX.contains(QStringLiteral("Breath")));
    QCOMPARE(part.noteFontHorOffsetY.contains(QStringLiteral("Dot")), dotHorY.isValid());
    if (dotHorY.isValid())
        QCOMPARE(part.noteFontHorOffsetY.value(QStringLiteral("Dot")), dotHorY.toDouble());
    QCOMPARE(part.noteFontHorOffsetX.contains(QStringLiteral("QuarterBar")), quarterBarHorX.isValid());
}

void TestPart::glyphTablesReplacedPerStyle()
{
    Score score(QString(), 0, false);
    Part part(&score);
    // The tables must be built anew on each call. TozanTrad has 11 frame sizes, so merging instead
    // of replacing would leave at least 11 at the end where KotoSeiha has 8.
    part.setNoteFontOffset(TozanTrad);
    part.setNoteFontOffset(Fue);
    QVERIFY(!part.noteFontHorFrameSize.contains(QStringLiteral("RestWhole")));
    QVERIFY(part.noteFontHorOffsetY.contains(QStringLiteral("WholeRest")));
    part.setNoteFontOffset(KotoSeiha);
    QVERIFY(!part.noteFontHorOffsetY.contains(QStringLiteral("WholeRest")));
    QCOMPARE(part.noteFontHorFrameSize.size(), 8);
}

void TestPart::dupPartValues()
{
    ScriptedPrompter prompter;
    Score score(QString(), 0, false);
    Part part(&score);
    score.setPartDefault(&part);
    // Every setting away from its default, so that one the copy skips shows.
    changeFields(&part, Part::boolFields());
    changeFields(&part, Part::doubleFields());
    // The font, text and integer settings are changed by hand, since changeFields runs only over
    // the bool and double lists.
    part.lyricsFont.setPointSize(23);
    part.partName = QStringLiteral("Koto I");
    part.partabbre = QStringLiteral("K1");
    part.notationstyle = KotoSeiha;
    part.noteFontName = QStringLiteral("Koto_Brush");
    part.notationStyleName = QStringLiteral("KotoSeiha");
    part.scaleNames = {QStringLiteral("Hira")};
    part.instKey = -3;
    // Written after changeFields, so these hold known values that the checks on the copy can name.
    part.noteWidth16 = 0.5;
    part.staffNoteRestNote = true;
    part.staffNoteLyricStart = 3;
    part.nStaves = 2;
    // Loaded last, when style and font name are final, so that the copy has a renderer to share.
    part.setSvgRenderer();

    // The copy has no parent to delete it, so the caller owns it.
    std::unique_ptr<Part> copy(part.dupPartValues());
    // An empty list means no difference; on failure the list shows which settings the copy missed.
    QCOMPARE(differingFields(copy.get(), &part, Part::textFields()), QStringList());
    QCOMPARE(differingFields(copy.get(), &part, Part::boolFields()), QStringList());
    QCOMPARE(differingFields(copy.get(), &part, Part::intFields()), QStringList());
    QCOMPARE(differingFields(copy.get(), &part, Part::doubleFields()), QStringList());
    // This checks the test itself: if a bool still had its default, a copy that skipped it would
    // go unnoticed.
    QCOMPARE(differingFields(&part, score.defaultPart, Part::boolFields()).size(), Part::boolFields().size());
    QCOMPARE(copy->lyricsFont, part.lyricsFont);
    QCOMPARE(copy->score, &score);
    QVERIFY(copy->parent() == nullptr);
    QCOMPARE(copy->partName, QStringLiteral("Koto I"));
    QCOMPARE(copy->partabbre, QStringLiteral("K1"));
    QCOMPARE(copy->notationstyle, KotoSeiha);
    QCOMPARE(copy->instKey, -3);
    QCOMPARE(copy->noteWidth16, 0.5);
    QVERIFY(copy->staffNoteRestNote);
    QCOMPARE(copy->staffNoteLyricStart, 3);
    QCOMPARE(copy->nStaves, 2);
    QCOMPARE(copy->renderer.data(), part.renderer.data());
    // These are not carried over: the part has both set above, and the copy starts without them.
    QVERIFY(copy->notationStyleName.isEmpty());
    QVERIFY(copy->scaleNames.isEmpty());
    QVERIFY(copy->noteFontHorFrameSize.isEmpty() && copy->noteFontVerOffsetY.isEmpty());
    QCOMPARE(copy->slurs.size(), 32);
    // The renderer is shared, but the spanners are the copy's own objects.
    QVERIFY(copy->slurs[0] != part.slurs[0]);
}

void TestPart::styleWords()
{
    // The style values run from 0 without gaps, so counting up reaches each of them and its word
    // must lead back to the same number.
    for (int style = 0; style < NotationStyleCount; ++style)
        QCOMPARE(Part::notationStyleFromText(Part::notationStyleText(style)), style);
    // Matching is case sensitive, and an unknown word gives -1.
    QCOMPARE(Part::notationStyleFromText(QStringLiteral("tozantrad")), -1);
    QCOMPARE(Part::noteFontFolder(KotoIkuta), QStringLiteral(":/notefonts/Koto_Ikuta/"));
    // Every style folder holds a font, so the fallback always finds one.
    for (int style = 0; style < NotationStyleCount; ++style)
        QVERIFY2(!Part::noteFontNames(Part::noteFontFolder(style)).isEmpty(),
                 qPrintable(Part::noteFontFolder(style)));
}

// The test class lives in a .cpp file, so its moc output has to be included here for the Q_OBJECT
// code to be built.
QTEST_MAIN(TestPart)
#include "tst_part.moc"
