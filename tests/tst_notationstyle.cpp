/*
 * Checks the table of traits that NotationStyles::traits() gives for a style code. One test ties
 * each style to its family and to the flags that follow from the family, one looks at codes
 * outside the range, and one spells out the drawing traits of each style in full. Styles, families
 * and kinds pass through the test tables as plain ints. A change to the traits of a style
 * therefore has to be made in the rows here as well.
 */
#include "model/notationstyle.h"
#include "model/part.h"

#include <QTest>

class TestNotationStyle : public QObject
{
    Q_OBJECT
private slots:
    void families_data();
    void families();
    void codeOutsideTheStyles_data();
    void codeOutsideTheStyles();
    void drawingTraits_data();
    void drawingTraits();
};

void TestNotationStyle::families_data()
{
    // An int, as traits() takes any code, also one that is no style.
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("family");
    QTest::newRow("Kinko simple") << int(KinkoSimple) << int(FamilyKinko);
    QTest::newRow("Kinko traditional") << int(KinkoTrad) << int(FamilyKinko);
    QTest::newRow("Tozan simple") << int(TozanSimple) << int(FamilyTozan);
    QTest::newRow("Tozan traditional") << int(TozanTrad) << int(FamilyTozan);
    QTest::newRow("shinobue") << int(Fue) << int(FamilyFlute);
    QTest::newRow("koto Ikuta") << int(KotoIkuta) << int(FamilyKoto);
    QTest::newRow("koto Seiha") << int(KotoSeiha) << int(FamilyKoto);
    QTest::newRow("sangen Ikuta") << int(SangenIkuta) << int(FamilySangen);
    QTest::newRow("sangen Yamada") << int(SangenYamada) << int(FamilySangen);
    QTest::newRow("shamisen Bunka") << int(ShamisenBunka) << int(FamilyShamisen);
    QTest::newRow("do-re-mi") << int(Doremi) << int(FamilyDoremi);
    QTest::newRow("percussion") << int(Percussion) << int(FamilyPercussion);
    QTest::newRow("staff") << int(StaffNotation) << int(FamilyStaff);
    QTest::newRow("traverso") << int(Traverso) << int(FamilyTraverso);
}

void TestNotationStyle::families()
{
    QFETCH(int, style);
    QFETCH(int, family);
    const StyleTraits &traits = NotationStyles::traits(style);
    QCOMPARE(int(traits.family), family);
    // Only the shakuhachi is given register signs, and no other family takes a scale of the
    // koto or the sangen.
    QCOMPARE(traits.octaveMarks, family == FamilyKinko || family == FamilyTozan);
    QCOMPARE(traits.kotoScales, family == FamilyKoto);
    // The shamisen shares the scales of the sangen but not its techniques, so the Bunka row
    // expects true here and false on the next check.
    QCOMPARE(traits.sangenScales, family == FamilySangen || family == FamilyShamisen);
    QCOMPARE(traits.sangenTechniques, family == FamilySangen);
}

void TestNotationStyle::codeOutsideTheStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::newRow("negative") << -1;
    // The count is the first code after the valid ones, where a bounds check that is off by one
    // would show.
    QTest::newRow("one past the last") << int(NotationStyleCount);
    QTest::newRow("large") << 99;
}

void TestNotationStyle::codeOutsideTheStyles()
{
    QFETCH(int, style);
    // The lookup returns a reference for these codes too, so there has to be an entry to fall back
    // on.
    const StyleTraits &traits = NotationStyles::traits(style);
    QCOMPARE(traits.family, FamilyUnknown);
    QVERIFY(Part::notationStyleText(style).isEmpty());
    // Its fonts are looked for where those of the Kinko simple notation are.
    QCOMPARE(Part::noteFontFolder(style), Part::noteFontFolder(KinkoSimple));
    QVERIFY(!traits.octaveMarks && !traits.kotoScales && !traits.sangenScales);
}

// The traits that decide how a style's notes, beams and note-name lyrics are drawn, one row a
// style: each must give what the code asked of the style's name before it asked the table.
void TestNotationStyle::drawingTraits_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("noteGlyphs");
    QTest::addColumn<int>("beams");
    QTest::addColumn<int>("beamLyrics");
    // Ten flags, in the order of the struct: beat spacer, chord repeat mark, fingering charts,
    // vertical kara glyphs, tremolo grace shifted, beams follow joined codes, beam at the
    // group's location, tuplets clear beams, note-name lyrics, rest-name lyrics.
    QTest::addColumn<QString>("flags");
    // Read from the left, X is on and o is off: this row has a beat spacer, no chord repeat mark,
    // no fingering charts, vertical kara glyphs, no shifted tremolo grace, and the last five flags
    // on.
    QTest::newRow("Kinko simple") << int(KinkoSimple) << int(NotesByTimeValue) << int(BeamsLevel) << int(BeamLyricsLevel) << QStringLiteral("XooXoXXXXX");
    QTest::newRow("Kinko traditional") << int(KinkoTrad) << int(NotesKinkoTrad) << int(BeamsKinkoTrad) << int(BeamLyricsNone) << QStringLiteral("oXooXoooXX");
    QTest::newRow("Tozan simple") << int(TozanSimple) << int(NotesByTimeValue) << int(BeamsLevel) << int(BeamLyricsLevel) << QStringLiteral("XooooXXoXX");
    QTest::newRow("Tozan traditional") << int(TozanTrad) << int(NotesTozanTrad) << int(BeamsTozanTrad) << int(BeamLyricsTozanTrad) << QStringLiteral("XooXXoXXXX");
    // The third flag, fingering charts, is on for the shinobue and the traverso alone; the two
    // rows agree in all other traits as well.
    QTest::newRow("shinobue") << int(Fue) << int(NotesByTimeValue) << int(BeamsLevel) << int(BeamLyricsLevel) << QStringLiteral("XoXooXXoXX");
    // Koto Ikuta and sangen Ikuta expect the same drawing traits throughout and differ only in
    // what families() checks.
    QTest::newRow("koto Ikuta") << int(KotoIkuta) << int(NotesInTimeFrames) << int(BeamsNone) << int(BeamLyricsNone) << QStringLiteral("oXooooooXo");
    QTest::newRow("koto Seiha") << int(KotoSeiha) << int(NotesByTimeValue) << int(BeamsLevel) << int(BeamLyricsLevel) << QStringLiteral("XooooXXXXX");
    QTest::newRow("sangen Ikuta") << int(SangenIkuta) << int(NotesInTimeFrames) << int(BeamsNone) << int(BeamLyricsNone) << QStringLiteral("oXooooooXo");
    // The one style with both of the first two flags on, beat spacer and chord repeat mark.
    QTest::newRow("sangen Yamada") << int(SangenYamada) << int(NotesByTimeValue) << int(BeamsLevel) << int(BeamLyricsNone) << QStringLiteral("XXoooXXoXo");
    QTest::newRow("shamisen Bunka") << int(ShamisenBunka) << int(NotesByTimeValue) << int(BeamsShamisen) << int(BeamLyricsNone) << QStringLiteral("XoooooooXo");
    // Beam lyrics are set by level although both lyric flags at the end are off; the column and
    // the flags are independent of each other.
    QTest::newRow("do-re-mi") << int(Doremi) << int(NotesByTimeValue) << int(BeamsLevel) << int(BeamLyricsLevel) << QStringLiteral("XooooXXXoo");
    QTest::newRow("percussion") << int(Percussion) << int(NotesByTimeValue) << int(BeamsLevel) << int(BeamLyricsNone) << QStringLiteral("XooooXXXXo");
    // Staff notation has its own kinds of notes and beams and none of the ten flags.
    QTest::newRow("staff") << int(StaffNotation) << int(NotesOnStaff) << int(BeamsStaff) << int(BeamLyricsNone) << QStringLiteral("oooooooooo");
    QTest::newRow("traverso") << int(Traverso) << int(NotesByTimeValue) << int(BeamsLevel) << int(BeamLyricsLevel) << QStringLiteral("XoXooXXoXX");
    // The fallback entry draws no notes but still has level beams, the beat spacer and note-name
    // lyrics.
    QTest::newRow("outside the styles") << -1 << int(NotesUndrawn) << int(BeamsLevel) << int(BeamLyricsNone) << QStringLiteral("XoooooooXo");
}

void TestNotationStyle::drawingTraits()
{
    QFETCH(int, style);
    QFETCH(int, noteGlyphs);
    QFETCH(int, beams);
    QFETCH(int, beamLyrics);
    QFETCH(QString, flags);
    const StyleTraits &traits = NotationStyles::traits(style);
    QCOMPARE(int(traits.noteGlyphs), noteGlyphs);
    QCOMPARE(int(traits.beams), beams);
    QCOMPARE(int(traits.beamLyrics), beamLyrics);
    // The order must match the letters of the flags column. A new flag goes into the same place in
    // this array, in the rows and in the comment above that column.
    const bool actual[] = {traits.beatSpacer, traits.chordRepeatMark, traits.fingeringCharts,
                           traits.verticalKaraGlyphs, traits.tremoloGraceShifted,
                           traits.beamsFollowJoinedCodes, traits.beamAtGroupLocation,
                           traits.tupletClearsBeams, traits.noteNameLyrics, traits.restNameLyrics};
    // Catches a row with too few or too many letters before the contents are compared.
    QCOMPARE(int(std::size(actual)), int(flags.size()));
    // The flags are turned into the same letters as in the rows, so a failure shows all ten at
    // once and the position of the wrong one can be read off.
    QString shown;
    for (const bool flag : actual)
        shown += flag ? QLatin1Char('X') : QLatin1Char('o');
    QCOMPARE(shown, flags);
}

QTEST_MAIN(TestNotationStyle)
#include "tst_notationstyle.moc"
