/*
 * Checks how note spellings, pitch indexes and per-instrument note names relate in Score, using
 * static calls where no state is needed and a NamingModel where the answer depends on style or
 * parts. The functions ending in _data supply rows to their namesakes, and the remaining tests
 * build their input inline. One pitch index runs through it all: C4 is 2, a semitone adds 1 and an
 * octave adds 12, and the name maps use such indexes as keys. Name lists are compared in order, so
 * reordering them fails a test just as a missing name does.
 */
#include "testsupport.h"

#include "model/style.h"
#include "namingmodel.h"

#include <QTest>

#include <climits>

// Qt Test finds the private slots by name and runs a test once per row of its _data slot, so the
// two names must stay paired.
class TestNoteNaming : public QObject
{
    Q_OBJECT

private slots:
    void chromaticIndex_data();
    void chromaticIndex();
    void inverse_data();
    void inverse();
    void inverseRoundTrip();
    void hostileOctaveStaysBounded();
    void nameMapAppend();
    void scaleIndexBounds_data();
    void scaleIndexBounds();
    void shakuhachiMaps_data();
    void shakuhachiMaps();
    void kinkoDefaultU();
    void shinobueByFont_data();
    void shinobueByFont();
    void doremiMap();
    void percussionMap();
    void eachCallOwnsItsMap();
};

// The expected indexes fit 12 * (octave - 4) + semitones above C + alter + 2. For D double flat 5
// that is 12 + 2 - 2 + 2 = 14.
void TestNoteNaming::chromaticIndex_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("alter");
    QTest::addColumn<int>("octave");
    QTest::addColumn<int>("index");
    QTest::newRow("C4") << "C" << 0 << 4 << 2;
    QTest::newRow("A4") << "A" << 0 << 4 << 11;
    QTest::newRow("Bb3") << "B" << -1 << 3 << 0;
    // The octave belongs to the letter, not to the sounding pitch: -12 + 11 + 1 + 2 = 2, the same
    // index as C4.
    QTest::newRow("B#3 is C4") << "B" << 1 << 3 << 2;
    QTest::newRow("C0") << "C" << 0 << 0 << -46;
    QTest::newRow("Fx4") << "F" << 2 << 4 << 9;
    QTest::newRow("Dbb5") << "D" << -2 << 5 << 14;
    QTest::newRow("lower-case c counts as C") << "c" << 0 << 4 << 2;
    QTest::newRow("H counts as C") << "H" << 0 << 4 << 2;
    QTest::newRow("empty step counts as C") << "" << 0 << 4 << 2;
}

void TestNoteNaming::chromaticIndex()
{
    QFETCH(QString, step);
    QFETCH(int, alter);
    QFETCH(int, octave);
    QFETCH(int, index);
    QCOMPARE(Score::chromaticIndex(step, alter, octave), index);
}

void TestNoteNaming::inverse_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("alter");
    QTest::addColumn<int>("octave");
    // Below C4 the octave has to be rounded down. Index 0 lies 2 under C4, which is octave 3 with
    // 10 semitones left, hence B flat; rounding towards zero would give octave 4.
    QTest::newRow("0") << 0 << "B" << -1 << 3;
    QTest::newRow("1") << 1 << "B" << 0 << 3;
    QTest::newRow("2") << 2 << "C" << 0 << 4;
    // The inverse spells every black key as the flat of the note above: index 8 is G flat 4.
    QTest::newRow("8") << 8 << "G" << -1 << 4;
    QTest::newRow("3") << 3 << "D" << -1 << 4;
    QTest::newRow("11") << 11 << "A" << 0 << 4;
    QTest::newRow("-46") << -46 << "C" << 0 << 0;
}

void TestNoteNaming::inverse()
{
    QFETCH(int, index);
    QFETCH(QString, step);
    QFETCH(int, alter);
    QFETCH(int, octave);
    // 99 is no expected alteration or octave, so an output that is never written shows up as a
    // mismatch.
    int gotAlter = 99;
    int gotOctave = 99;
    QCOMPARE(Score::convPitchToStepAlterOctave(index, &gotAlter, &gotOctave), step);
    QCOMPARE(gotAlter, alter);
    QCOMPARE(gotOctave, octave);
}

// Only index to spelling and back is exact. The other direction is not, since B sharp 3 and C4
// share index 2 and the inverse returns C4.
void TestNoteNaming::inverseRoundTrip()
{
    for (int index = -60; index <= 120; ++index) {
        int alter = 0;
        int octave = 0;
        const QString step = Score::convPitchToStepAlterOctave(index, &alter, &octave);
        // Needed besides the round trip, which a sharp spelling would also pass. The index is the
        // message because a loop has no row name to identify the failing step.
        QVERIFY2(alter == 0 || alter == -1, qPrintable(QString::number(index)));
        QCOMPARE(Score::chromaticIndex(step, alter, octave), index);
    }
}

void TestNoteNaming::hostileOctaveStaysBounded()
{
    // Octaves and alterations from a hostile file must not overflow the index arithmetic.
    const int high = Score::chromaticIndex(QStringLiteral("B"), INT_MAX, INT_MAX);
    const int low = Score::chromaticIndex(QStringLiteral("C"), INT_MIN, INT_MIN);
    // The result must stay large and keep the sign of its input; wrapped arithmetic could land
    // anywhere.
    QVERIFY(high > 100000);
    QVERIFY(low < -100000);
    int alter = 0;
    int octave = 0;
    // At the ends of the int range only a non-empty step is required; the alteration and octave
    // are left unchecked.
    QVERIFY(!Score::convPitchToStepAlterOctave(INT_MIN, &alter, &octave).isEmpty());
    QVERIFY(!Score::convPitchToStepAlterOctave(INT_MAX, &alter, &octave).isEmpty());
}

// Appending creates a missing key, then adds at the end of its list and keeps duplicates, so the
// second A stays as a third entry.
void TestNoteNaming::nameMapAppend()
{
    NoteNameMap map;
    Score::nameMapAppend(&map, 5, QStringLiteral("A"));
    QCOMPARE(map.value(5), QStringList {QStringLiteral("A")});
    Score::nameMapAppend(&map, 5, QStringLiteral("B"));
    Score::nameMapAppend(&map, 5, QStringLiteral("A"));
    // The extra parentheses keep the commas inside the braces from splitting the macro arguments.
    QCOMPARE(map.value(5), (QStringList {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")}));
    QCOMPARE(map.size(), 1);
}

void TestNoteNaming::scaleIndexBounds_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    // An empty list gives a minimum above the maximum, so callers have to expect an inverted range
    // here.
    QTest::newRow("empty") << QStringList() << 1000 << -1000;
    QTest::newRow("text counts as 0") << QStringList {"4", "x", "-3"} << -3 << 4;
    QTest::newRow("only text") << QStringList {"x"} << 0 << 0;
    // The list is unsorted and starts with 4, so neither bound can be read off its first entry.
    QTest::newRow("default koto") << QString("4,-3,-1,0,4,5,9,11,12,16,17,21,23").split(',') << -3 << 23;
}

void TestNoteNaming::scaleIndexBounds()
{
    QFETCH(QStringList, list);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QCOMPARE(Score::minScaleIndex(list), minimum);
    QCOMPARE(Score::maxScaleIndex(list), maximum);
}

void TestNoteNaming::shakuhachiMaps_data()
{
    QTest::addColumn<bool>("kinko");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("Kinko -3") << true << -3 << QStringList {"Re-Low"};
    QTest::newRow("Kinko 4") << true << 4 << QStringList {"Ro", "Nayashi", "RoMaru"};
    QTest::newRow("Kinko 10") << true << 10 << QStringList {"ChiMeri", "U", "Ru"};
    QTest::newRow("Kinko 14") << true << 14 << QStringList {"Ri", "Hi", "Ha", "Hara", "Koro", "Nayashi"};
    QTest::newRow("Kinko 16") << true << 16 << QStringList {"Ro", "I", "HiGo", "Koro", "Nayashi"};
    QTest::newRow("Kinko 22") << true << 22 << QStringList {"ChiMeri", "U-", "Ru"};
    QTest::newRow("Kinko 38") << true << 38 << QStringList {"HiDaiKan"};
    QTest::newRow("Tozan 0") << false << 0 << QStringList {"HaDaiMeri-Low"};
    QTest::newRow("Tozan 14") << false << 14 << QStringList {"Ha", "Ra", "Koro", "HiDaiMeri"};
    QTest::newRow("Tozan 16") << false << 16 << QStringList {"Ro", "Hi", "Rin", "Fu", "Koro"};
    QTest::newRow("Tozan 24") << false << 24 << QStringList {"HaMeri", "I", "I2", "KaraMeri", "ChiKari"};
    QTest::newRow("Tozan 28") << false << 28 << QStringList {"Pi", "Hi"};
    QTest::newRow("Tozan 38") << false << 38 << QStringList {"HaDaiKan"};
}

void TestNoteNaming::shakuhachiMaps()
{
    QFETCH(bool, kinko);
    QFETCH(int, key);
    QFETCH(QStringList, names);
    NamingModel model;
    const NoteNameMap map = kinko ? model.score->getNoteNameMapKinko() : Score::getNoteNameMapTozan();
    // Keys -3 to 38 are 42 integers, so this size together with the two end keys proves there are
    // no gaps.
    QCOMPARE(map.size(), 42);
    QCOMPARE(map.firstKey(), -3);
    QCOMPARE(map.lastKey(), 38);
    QCOMPARE(map.value(key), names);
}

void TestNoteNaming::kinkoDefaultU()
{
    NamingModel model;
    // The style is set before the map is requested. The switch moves U to the front of key 10,
    // where the Kinko 10 row, with an untouched style, has ChiMeri first.
    model.score->style->kinkoDefaultU = true;
    const NoteNameMap map = model.score->getNoteNameMapKinko();
    QCOMPARE(map.value(10), (QStringList {"U", "ChiMeri", "Ru"}));
    // The switch touches that one key only.
    QCOMPARE(map.value(22), (QStringList {"ChiMeri", "U-", "Ru"}));
    QCOMPARE(map.size(), 42);
}

void TestNoteNaming::shinobueByFont_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("numeric 3") << "Shinobue_Numeric" << 3 << QStringList {"#1", "b2"};
    QTest::newRow("numeric 0") << "Shinobue_Numeric" << 0 << QStringList {"Dotb7", "Dot#6"};
    QTest::newRow("numeric 26") << "Shinobue_Numeric" << 26 << QStringList {"1Dot2", "1-Dot2", "8"};
    QTest::newRow("Fukuhara 3") << "Shinobue_Fukuhara" << 3 << QStringList {"b2", "#1"};
    // The Fukuhara font does more than reorder: key 0 also gains a third name, Dot0.
    QTest::newRow("Fukuhara 0") << "Shinobue_Fukuhara" << 0 << QStringList {"Dotb7", "Dot#6", "Dot0"};
    QTest::newRow("Fukuhara 26") << "Shinobue_Fukuhara" << 26 << QStringList {"8", "1Dot2", "1-Dot2"};
    QTest::newRow("Fukuhara 5 same") << "Shinobue_Fukuhara" << 5 << QStringList {"b3", "#2"};
    // The font name is matched with case, so this spelling gets the common order, #1 before b2.
    QTest::newRow("letter case differs") << "shinobue_fukuhara" << 3 << QStringList {"#1", "b2"};
}

void TestNoteNaming::shinobueByFont()
{
    QFETCH(QString, font);
    QFETCH(int, key);
    QFETCH(QStringList, names);
    NamingModel model;
    // The added part is the one read back as index 0. In the Fukuhara rows the last check also
    // shows that an unknown index does not borrow that part's order.
    model.addPart(Fue)->noteFontName = font;
    const NoteNameMap map = model.score->getNoteNameMapFue(0);
    QCOMPARE(map.size(), 41);
    QCOMPARE(map.firstKey(), -3);
    QCOMPARE(map.lastKey(), 37);
    QCOMPARE(map.value(key), names);
    // A part index that names no part takes the common order rather than failing.
    QCOMPARE(model.score->getNoteNameMapFue(7).value(3), (QStringList {"#1", "b2"}));
}

void TestNoteNaming::doremiMap()
{
    const NoteNameMap map = Score::getNoteNameMapDoremi();
    // Seven octaves of 12 keys, from C1 at 12 * (1 - 4) + 2 = -34 to B7 at 36 + 11 + 2 = 49.
    QCOMPARE(map.size(), 84);
    QCOMPARE(map.firstKey(), -34);
    QCOMPARE(map.lastKey(), 49);
    QCOMPARE(map.value(-34), QStringList {"Do1"});
    QCOMPARE(map.value(2), QStringList {"Do4"});
    // Black keys carry both spellings, sharp first, unlike the inverse conversion, which gives
    // only the flat.
    QCOMPARE(map.value(3), (QStringList {"#Do4", "bRe4"}));
    QCOMPARE(map.value(7), QStringList {"Fa4"});
    QCOMPARE(map.value(8), (QStringList {"#Fa4", "bSo4"}));
    QCOMPARE(map.value(12), (QStringList {"#La4", "bSi4"}));
    QCOMPARE(map.value(49), QStringList {"Si7"});
    QVERIFY(!map.contains(-35));
    QVERIFY(!map.contains(50));
}

void TestNoteNaming::percussionMap()
{
    const NoteNameMap map = Score::getNoteNameMapPercussion();
    // 100 is the number of integers from -50 to 49, the two end keys checked below.
    QCOMPARE(map.size(), 100);
    QCOMPARE(map.value(-50), QStringList {"QuarterBeat"});
    QCOMPARE(map.value(49), QStringList {"QuarterBeat"});
    QVERIFY(!map.contains(-51));
    QVERIFY(!map.contains(50));
}

// The second call must still return two names for key 4; Extra would appear as a third if the
// calls shared one map.
void TestNoteNaming::eachCallOwnsItsMap()
{
    NoteNameMap first = Score::getNoteNameMapTozan();
    Score::nameMapAppend(&first, 4, QStringLiteral("Extra"));
    QCOMPARE(Score::getNoteNameMapTozan().value(4), (QStringList {"Ro", "Nayashi"}));
}

// The moc include has to follow the class, because Q_OBJECT is used in a source file and its
// generated code needs the full definition.
QTEST_MAIN(TestNoteNaming)
#include "tst_notenaming.moc"
