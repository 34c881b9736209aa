/*
 * Checks the maps that give, for each semitone key, the ordered names under which a koto, sangen,
 * Yamada or bunka player can reach it. Except for Yamada, a map is built from a comma-separated
 * list of open-string keys. The koto maps come from the score held by a NamingModel, the others
 * from static calls on Score. Data slots feed keys, tunings and expected names to the test slots,
 * which mostly compare complete lists, so the order of names counts as much as their presence.
 * Where warnings matter, a ScriptedPrompter lives around the call and its asked list is read
 * afterwards.
 */
#include "testsupport.h"

#include "namingmodel.h"

#include <QTest>

namespace {

// Open-string keys, string 1 first. They are not in pitch order: string 1 shares key 4 with string
// 5, and the lowest is string 2 at -3.
const QString defaultKoto = QStringLiteral("4,-3,-1,0,4,5,9,11,12,16,17,21,23");
const QStringList kotoTechniques = {"Sukui", "Osu+", "Osu++", "Osu+++", "Hanasu", "X", "Prev"};
// The three BarOsu names are what sets this list apart from the plain koto one. Lists are compared
// element by element, so their place before Hanasu matters.
const QStringList seihaTechniques = {"Sukui", "Osu+", "Osu++", "Osu+++", "BarOsu+", "BarOsu++",
                                     "BarOsu+++", "Hanasu", "X", "Prev"};
const QStringList sangenTechniques = {"Hajiki", "Sukui", "SuriAge", "SuriSage", "SuriSageAge", "Prev"};

// The string names of a koto key: its candidates before the technique names.
QStringList stringNames(const QStringList &candidates)
{
    // Works because both koto technique lists start with Sukui. Without that element indexOf gives
    // -1 and mid returns the whole list. It does not suit sangen lists, where Hajiki comes before
    // Sukui.
    return candidates.mid(0, candidates.indexOf(QStringLiteral("Sukui")));
}

bool endsWithList(const QStringList &list, const QStringList &tail)
{
    // The size test comes first so that mid never gets a negative start.
    return list.size() >= tail.size() && list.mid(list.size() - tail.size()) == tail;
}

// Expands each name into three neighbours, so "2-1", "1-5" becomes 2-1, 2-1-Hajiki, 2-1-Sukui and
// then the same three for 1-5.
QStringList played(const QStringList &names)
{
    QStringList result;
    for (const QString &name : names)
        result << name << name + "-Hajiki" << name + "-Sukui";
    return result;
}

} // namespace

class TestTunings : public QObject
{
    Q_OBJECT

private slots:
    void defaultKotoKeys_data();
    void defaultKotoKeys();
    void defaultKotoTechniques();
    void seihaOnlyThirteenStringsWhite();
    void sameIndexHigherStringFirst();
    void kotoStringNamesByCount_data();
    void kotoStringNamesByCount();
    void koto25ScaleNames_data();
    void koto25ScaleNames();
    void koto25WrongNameWarns();
    void unusableTuningsGiveEmptyMaps_data();
    void unusableTuningsGiveEmptyMaps();
    void hostileTuningStaysBounded();
    void sangenDefault_data();
    void sangenDefault();
    void sangenEdgeTunings();
    void yamada();
    void shamisenBunka_data();
    void shamisenBunka();
};

// Key 0 is Bb3. A string reaches its open key and the three semitones above it, one plus sign per
// semitone, and higher-numbered strings are listed first. Key 7 is therefore string 6 (5 + 2),
// then strings 5 and 1 (both 4 + 3).
void TestTunings::defaultKotoKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("ikuta");
    QTest::addColumn<QStringList>("seiha");
    QTest::newRow("-3 G3") << -3 << QStringList {"2"} << QStringList {"2"};
    QTest::newRow("-1 A3") << -1 << QStringList {"3", "2++"} << QStringList {"3", "2++"};
    QTest::newRow("0 Bb3") << 0 << QStringList {"4", "3+", "2+++"} << QStringList {"4", "3+", "2+++"};
    QTest::newRow("4 D4") << 4 << QStringList {"5", "1"} << QStringList {"5", "1"};
    QTest::newRow("7 F4") << 7 << QStringList {"6++", "5+++", "1+++"} << QStringList {"6++", "5+++", "1+++"};
    QTest::newRow("17 Eb5") << 17 << QStringList {"To", "10+"} << QStringList {"To", "10+"};
    // Key 23 is string 13 open and string 12 pressed from 21. Seiha puts KinWhite straight after
    // Kin, before the lower string.
    QTest::newRow("23 A5") << 23 << QStringList {"Kin", "I++"} << QStringList {"Kin", "KinWhite", "I++"};
    QTest::newRow("24 Bb5") << 24 << QStringList {"Kin+", "I+++"} << QStringList {"Kin+", "KinWhite+", "I+++"};
    QTest::newRow("26 C6") << 26 << QStringList {"Kin+++"} << QStringList {"Kin+++", "KinWhite+++"};
}

void TestTunings::defaultKotoKeys()
{
    QFETCH(int, key);
    QFETCH(QStringList, ikuta);
    QFETCH(QStringList, seiha);
    NamingModel model;
    const NoteNameMap ikutaMap = model.score->kotoNoteNameMap(defaultKoto, "Koto13(Hira_D)", false);
    const NoteNameMap seihaMap = model.score->kotoNoteNameMap(defaultKoto, "Koto13(Hira_D)", true);
    QCOMPARE(ikutaMap.value(key), ikuta + kotoTechniques);
    QCOMPARE(seihaMap.value(key), seiha + seihaTechniques);
}

void TestTunings::defaultKotoTechniques()
{
    NamingModel model;
    const NoteNameMap map = model.score->kotoNoteNameMap(defaultKoto, "Koto13(Hira_D)", false);
    // The range runs from string 2 open at -3 to string 13 pressed from 23 to 26. Thirty entries
    // over that range mean that no key between is missing.
    QCOMPARE(map.firstKey(), -3);
    QCOMPARE(map.lastKey(), 26);
    QCOMPARE(map.size(), 30);
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        QVERIFY2(endsWithList(it.value(), kotoTechniques), qPrintable(QString::number(it.key())));
}

void TestTunings::seihaOnlyThirteenStringsWhite()
{
    NamingModel model;
    const NoteNameMap thirteen = model.score->kotoNoteNameMap(defaultKoto, QString(), true);
    for (auto it = thirteen.cbegin(); it != thirteen.cend(); ++it) {
        // Joined first, because contains on the list itself would match whole elements only and
        // miss names such as KinWhite+.
        const bool white = it.value().join(' ').contains("White");
        // String 13 is open at 23 and reaches 26 with three presses; no other key may offer the
        // white variant.
        QCOMPARE(white, it.key() >= 23 && it.key() <= 26);
    }
    // Seventeen strings at 0, 2 and so on up to 32. Key 35 is then within reach of string 17 alone
    // (32 + 3), while 33 is also string 16 pressed from 30.
    QStringList seventeen;
    for (int string = 0; string < 17; ++string)
        seventeen << QString::number(string * 2);
    const NoteNameMap map = model.score->kotoNoteNameMap(seventeen.join(','), QString(), true);
    QCOMPARE(map.value(35), QStringList {"17+++"} + seihaTechniques);
    QVERIFY(!map.value(33).join(' ').contains("White"));
}

void TestTunings::sameIndexHigherStringFirst()
{
    NamingModel model;
    // String 13 is tuned to 10, well below string 12 at 22, yet it is still named first: position
    // in the tuning decides the order here, not pitch.
    const NoteNameMap map = model.score->kotoNoteNameMap("0,2,4,6,8,10,12,14,16,18,20,22,10", QString(), false);
    // Strings 13 and 6 are both open at 10, string 5 reaches it pressed two semitones.
    QCOMPARE(stringNames(map.value(10)), (QStringList {"Kin", "6", "5++"}));
}

void TestTunings::kotoStringNamesByCount_data()
{
    QTest::addColumn<QString>("scaleName");
    QTest::addColumn<QStringList>("names");
    const auto numbers = [](int last) {
        QStringList list;
        for (int n = 1; n <= last; ++n)
            list << QString::number(n);
        return list;
    };
    QTest::newRow("13") << "Koto13(Hira_D)" << numbers(10) + QStringList {"To", "I", "Kin"};
    QTest::newRow("17") << "" << numbers(17);
    QTest::newRow("21") << "" << QStringList {"Rei", "Ichi", "Ni", "San", "Shi", "Go", "Roku", "Nana"}
                                       + numbers(10) + QStringList {"To", "I", "Kin"};
    // The two sets of 25 differ at both ends: Koto25 has three Otsu and two Kan strings,
    // Koto25_Low four and one. From string 4 to string 24 the names are thus shifted by one.
    QTest::newRow("25 Koto25") << "Koto25"
                               << QStringList {"Otsu1", "Otsu2", "Otsu3", "Ichi", "Ni", "San", "Shi", "Go",
                                               "Roku", "Nana"}
                                      + numbers(10) + QStringList {"To", "I", "Kin", "Kan1", "Kan2"};
    QTest::newRow("25 Koto25_Low") << "Koto25_Low"
                                   << QStringList {"Otsu1", "Otsu2", "Otsu3", "Otsu4", "Ichi", "Ni", "San",
                                                   "Shi", "Go", "Roku", "Nana"}
                                          + numbers(10) + QStringList {"To", "I", "Kin", "Kan1"};
}

void TestTunings::kotoStringNamesByCount()
{
    QFETCH(QString, scaleName);
    QFETCH(QStringList, names);
    // Strings four semitones apart: each key holds one string, open or pressed.
    QStringList tuning;
    for (int string = 0; string < names.size(); ++string)
        tuning << QString::number(string * 4);
    ScriptedPrompter prompter;
    NamingModel model;
    for (const bool seiha : {false, true}) {
        const NoteNameMap map = model.score->kotoNoteNameMap(tuning.join(','), scaleName, seiha);
        // Four keys per string with no overlap and no hole, so 13 strings give 52 entries.
        QCOMPARE(map.size(), int(names.size()) * 4);
        for (int string = 0; string < names.size(); ++string) {
            for (int up = 0; up < 4; ++up) {
                // QString(up, '+') is empty for 0, which leaves the bare name for the open string.
                // Index 12 is string 13, the one string that gets a second name, and only in seiha
                // with thirteen strings.
                const QStringList expected = seiha && names.size() == 13 && string == 12
                    ? QStringList {names[string] + QString(up, '+'), "KinWhite" + QString(up, '+')}
                    : QStringList {names[string] + QString(up, '+')};
                QCOMPARE(stringNames(map.value(string * 4 + up)), expected);
                QVERIFY(endsWithList(map.value(string * 4 + up), seiha ? seihaTechniques : kotoTechniques));
            }
        }
    }
    // Covers both seiha passes: none of these counts and scale names may raise a prompt.
    QVERIFY(prompter.asked.isEmpty());
}

void TestTunings::koto25ScaleNames_data()
{
    QTest::addColumn<QString>("scaleName");
    QTest::addColumn<QString>("string1");
    QTest::addColumn<QString>("string4");
    QTest::addColumn<QString>("string11");
    QTest::addColumn<QString>("string25");
    QTest::newRow("Koto25") << "Koto25" << "Otsu1" << "Ichi" << "1" << "Kan2";
    QTest::newRow("Koto25_Low") << "Koto25_Low" << "Otsu1" << "Otsu4" << "Nana" << "Kan1";
}

void TestTunings::koto25ScaleNames()
{
    QFETCH(QString, scaleName);
    QFETCH(QString, string1);
    QFETCH(QString, string4);
    QFETCH(QString, string11);
    QFETCH(QString, string25);
    // Strings four semitones apart, so that every open string is alone at its key.
    QStringList tuning;
    for (int string = 0; string < 25; ++string)
        tuning << QString::number(string * 4);
    ScriptedPrompter prompter;
    NamingModel model;
    const NoteNameMap map = model.score->kotoNoteNameMap(tuning.join(','), scaleName, false);
    QVERIFY(prompter.asked.isEmpty());
    QCOMPARE(map.value(0).first(), string1);
    // String n is open at (n - 1) * 4, so string 4 is at 12, string 11 at 40 and string 25 at 96.
    QCOMPARE(map.value(12).first(), string4);
    QCOMPARE(map.value(40).first(), string11);
    QCOMPARE(map.value(96).first(), string25);
    // 99 is the highest key of the map, string 25 pressed three semitones.
    QCOMPARE(map.value(99).first(), string25 + "+++");
}

void TestTunings::koto25WrongNameWarns()
{
    QStringList tuning;
    for (int string = 0; string < 25; ++string)
        tuning << QString::number(string);
    ScriptedPrompter prompter;
    NamingModel model;
    // The tuning has a valid 25 strings and the name differs from Koto25 only in its capital, so
    // the match must be case-sensitive.
    QVERIFY(model.score->kotoNoteNameMap(tuning.join(','), "koto25", false).isEmpty());
    // QCOMPARE returns on a mismatch, which keeps asked[0] below from being read when nothing was
    // asked.
    QCOMPARE(prompter.asked.size(), 1);
    QCOMPARE(prompter.asked[0].title, QStringLiteral("Kolvarine"));
    // The comparison is exact, including the two spaces after "or".
    QCOMPARE(prompter.asked[0].text, QStringLiteral("Scale Name must be \"Koto25\" or  \"Koto25_Low\"."));
}

void TestTunings::unusableTuningsGiveEmptyMaps_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("tuning");
    QTest::newRow("koto of twelve") << "koto" << "1,2,3,4,5,6,7,8,9,10,11,12";
    QTest::newRow("koto empty text") << "koto" << "";
    QTest::newRow("sangen of two") << "sangen" << "4,9";
    QTest::newRow("sangen of four") << "sangen" << "4,9,16,20";
    QTest::newRow("bunka of two") << "bunka" << "4,9";
    QTest::newRow("bunka empty") << "bunka" << "";
}

void TestTunings::unusableTuningsGiveEmptyMaps()
{
    QFETCH(QString, kind);
    QFETCH(QString, tuning);
    ScriptedPrompter prompter;
    NamingModel model;
    NoteNameMap map;
    // The scale name passed here is a valid one, so an empty map can only be due to the tuning.
    if (kind == "koto")
        map = model.score->kotoNoteNameMap(tuning, "Koto25", false);
    else if (kind == "sangen")
        map = Score::sangenNoteNameMap(tuning);
    else
        map = Score::ShamisenBunkaNoteNameMap(tuning);
    QVERIFY(map.isEmpty());
    // A tuning with the wrong number of strings is refused silently, unlike a wrong scale name.
    QVERIFY(prompter.asked.isEmpty());
}

void TestTunings::hostileTuningStaysBounded()
{
    // Open strings far apart from a hostile file must not make the technique loop run over
    // billions of keys, nor overflow the keys.
    const NoteNameMap sangen = Score::sangenNoteNameMap("-2147483647,0,2147483647");
    QVERIFY(sangen.size() < 5000);
    NamingModel model;
    const NoteNameMap koto = model.score->kotoNoteNameMap("2147483647,,x,0,0,0,0,0,0,0,0,0,-2147483648",
                                                           QString(), false);
    // Strings 2 to 12 all sit at 0 and share keys 0 to 3, so the map stays small although eleven
    // strings meet there.
    QVERIFY(koto.size() < 20);
    // Empty and text pieces are strings tuned to 0.
    QCOMPARE(stringNames(koto.value(0)).first(), QStringLiteral("I"));
    // String 2 is the empty second piece. It has to be kept, since dropping it would leave fewer
    // than thirteen strings.
    QVERIFY(stringNames(koto.value(0)).contains("2"));
}

// Names are string number, then position. Positions do not count semitones evenly: on string 1,
// open at 4, key 8 is 4# and key 9 is 5. Strings 1 and 2 end before string 3, so string 1 is gone
// at 27 and only string 3 is left at 32.
void TestTunings::sangenDefault_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("4") << 4 << played({"1-1"});
    QTest::newRow("8") << 8 << played({"1-4#"});
    QTest::newRow("9") << 9 << played({"2-1", "1-5"});
    QTest::newRow("16") << 16 << played({"3-1", "2-7", "1-11"});
    QTest::newRow("26") << 26 << played({"3-9", "2-15", "1-19"});
    QTest::newRow("27") << 27 << played({"3-10", "2-16"});
    QTest::newRow("32") << 32 << played({"3-14#"});
    QTest::newRow("50") << 50 << played({"3-29"});
}

void TestTunings::sangenDefault()
{
    QFETCH(int, key);
    QFETCH(QStringList, names);
    const NoteNameMap map = Score::sangenNoteNameMap("4,9,16");
    QCOMPARE(map.firstKey(), 4);
    // String 3 reaches 34 semitones above its open key 16, where the position is 29.
    QCOMPARE(map.lastKey(), 50);
    QCOMPARE(map.value(key), names + sangenTechniques);
}

void TestTunings::sangenEdgeTunings()
{
    // String 1 ends at 26 and string 2 starts at 30. Keys 27 to 29 have no string, yet they must
    // still be in the map with the techniques alone.
    const NoteNameMap gap = Score::sangenNoteNameMap("4,30,31");
    for (int key = 27; key <= 29; ++key)
        QCOMPARE(gap.value(key), sangenTechniques);
    QCOMPARE(gap.value(27).first(), QStringLiteral("Hajiki"));

    // With the highest string first, the keys below string 1 (open at 16) carry played names but
    // no techniques, hence the exact lists for 4 and 15.
    const NoteNameMap reversed = Score::sangenNoteNameMap("16,9,4");
    QCOMPARE(reversed.firstKey(), 4);
    QCOMPARE(reversed.value(4), played({"3-1"}));
    QCOMPARE(reversed.value(15), played({"3-10", "2-6"}));
    QVERIFY(endsWithList(reversed.value(16), sangenTechniques));
    // 38 is string 3's top, 4 + 34; the techniques stop there as well.
    QVERIFY(endsWithList(reversed.value(38), sangenTechniques));
    QVERIFY(!reversed.value(39).contains("Hajiki"));
}

void TestTunings::yamada()
{
    const NoteNameMap map = Score::sangenYamadaNoteNameMap();
    // There is no SuriSageAge in this notation, so sangenTechniques cannot be reused.
    const QStringList techniques = {"Hajiki", "Sukui", "SuriAge", "SuriSage", "Prev"};
    // 41 entries from -3 to 37 leave no gap.
    QCOMPARE(map.size(), 41);
    QCOMPARE(map.firstKey(), -3);
    QCOMPARE(map.lastKey(), 37);
    QCOMPARE(map.value(-3), played({".5"}) + techniques);
    QCOMPARE(map.value(1), played({".7"}) + techniques);
    // Keys 2, 14 and 26 are an octave apart and share the digit 1: bare, then with a trailing dot,
    // then with a colon. A leading dot marks the octave below.
    QCOMPARE(map.value(2), played({"1"}) + techniques);
    QCOMPARE(map.value(12), played({"7b"}) + techniques);
    QCOMPARE(map.value(14), played({"1."}) + techniques);
    QCOMPARE(map.value(26), played({"1:"}) + techniques);
    QCOMPARE(map.value(37), played({"7:"}) + techniques);
}

// Bunka positions count from 0 for the open string, where the sangen map starts at 1: key 9 on
// string 1 is 1-4 here and 1-5 there. The signs # and b stand alone at 4 and 11 semitones above
// the open string.
void TestTunings::shamisenBunka_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("4") << 4 << QStringList {"1-0"};
    QTest::newRow("8") << 8 << QStringList {"1-#"};
    QTest::newRow("9") << 9 << QStringList {"2-0", "1-4"};
    QTest::newRow("15") << 15 << QStringList {"2-5", "1-b"};
    QTest::newRow("16") << 16 << QStringList {"3-0", "2-6", "1-10"};
    QTest::newRow("20") << 20 << QStringList {"3-#", "2-b", "1-1#"};
    QTest::newRow("26") << 26 << QStringList {"3-9", "2-14", "1-19"};
    // String 1 ends at 26 (4 + 22), so only strings 3 and 2 remain.
    QTest::newRow("27") << 27 << QStringList {"3-b", "2-15"};
    QTest::newRow("38") << 38 << QStringList {"3-19"};
}

void TestTunings::shamisenBunka()
{
    QFETCH(int, key);
    QFETCH(QStringList, names);
    const NoteNameMap map = Score::ShamisenBunkaNoteNameMap("4,9,16");
    QCOMPARE(map.firstKey(), 4);
    // String 3 also spans 22 semitones, 16 to 38, unlike the 34 it has in the sangen map.
    QCOMPARE(map.lastKey(), 38);
    // The whole list is compared, so this map must add neither techniques nor the -Hajiki and
    // -Sukui variants.
    QCOMPARE(map.value(key), names);
}

QTEST_MAIN(TestTunings)
#include "tst_tunings.moc"
