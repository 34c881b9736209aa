/*
 * Checks how a score's notes get their names in the supported notation styles. Most tests build a
 * small NamingModel in memory, put parts, notes and text directives into it, call name() and then
 * read the results off the Note objects. A name depends on a key, which is the note's chromatic
 * index plus the instrument key plus the transpositions met so far, and in the tuned koto and
 * sangen styles also on the scale in force. Directives and techniques act on later notes, so the
 * order in which notes are added is part of each case.
 */
#include "testsupport.h"

#include "namingmodel.h"

#include <QTest>

#include <climits>

namespace {

// The values are the note keys of strings 1 to 13, on the scale where C4 is 2. The fourth value,
// 2, therefore opens string 4 on C4, and the sixth, 5, opens string 6 on Eb4. The tests cut off
// the leading ".scale" with mid(6) to get the stored scale name.
const QString kumoi = QStringLiteral(".scale{4,-3,-2,2,4,5,7,10,11,14,16,17,19}'Koto13(Kumoi)'");
// Three strings only: 4, 11 and 16 are D4, A4 and D5. The directive word has 12 characters, hence
// the mid(12) in sangenScales().
const QString sangenNiagari = QStringLiteral(".scaleSangen{4,11,16}'Sangen_Niagari'");

} // namespace

// Qt Test runs each private slot as a test and feeds a slot from the one of the same name ending
// in _data. There are no members, so each test owns its model and none depends on another having
// run.
class TestNoteNamingRun : public QObject
{
    Q_OBJECT

private slots:
    void namesByStyle_data();
    void namesByStyle();
    void transpositionSpreads();
    void transpositionSums();
    void kotoScaleDirective();
    void scaleDirectiveOnWrongStyle();
    void sangenScales();
    void sangenTechniques_data();
    void sangenTechniques();
    void upBowOnKoto();
    void stoppedChordBaseMakesChordPizzicato_data();
    void stoppedChordBaseMakesChordPizzicato();
    void userNameOnlyWhileCandidate();
    void kotoStartMapBySchool();
    void userNameIgnoredInStaffNotation();
    void restsKeepTheirName();
    void queriesWithoutMap();
    void checkPartOutput();
    void hostileValuesStayBounded();
    void mapsOfTheLastRunOnly();
};

void TestNoteNamingRun::namesByStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("pitch");
    QTest::addColumn<int>("voiceSlot");
    QTest::addColumn<int>("instKey");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");

    QTest::newRow("Kinko D4") << int(KinkoSimple) << "D4" << 0 << 0 << 4 << "Ro";
    QTest::newRow("Kinko below the map") << int(KinkoTrad) << "C2" << 0 << 0 << 4 << "Undefined";
    // C4 has index 2, so with an instrument key of 2 it lands on key 4, the key of D4, and takes
    // the same name "Ro" as the first row.
    QTest::newRow("Kinko with key 2") << int(KinkoTrad) << "C4" << 0 << 2 << 4 << "Ro";
    QTest::newRow("Tozan C5") << int(TozanTrad) << "C5" << 0 << 0 << 4 << "Ha";
    QTest::newRow("Fue Db4") << int(Fue) << "Db4" << 0 << 0 << 4 << "#1";
    QTest::newRow("Koto Ikuta D4") << int(KotoIkuta) << "D4" << 0 << 0 << 4 << "5";
    QTest::newRow("Koto Seiha A5") << int(KotoSeiha) << "A5" << 0 << 0 << 4 << "Kin";
    // C#6 lies four semitones above the A5 that the row before names "Kin".
    QTest::newRow("Koto above the tuning") << int(KotoIkuta) << "C#6" << 0 << 0 << 4 << "Undefined";
    QTest::newRow("Sangen Ikuta G4") << int(SangenIkuta) << "G4" << 0 << 0 << 4 << "2-1";
    QTest::newRow("Sangen Yamada C5") << int(SangenYamada) << "C5" << 0 << 0 << 4 << "1.";
    QTest::newRow("Sangen Yamada B6") << int(SangenYamada) << "B6" << 0 << 0 << 4 << "7:";
    QTest::newRow("Bunka G4") << int(ShamisenBunka) << "G4" << 0 << 0 << 4 << "2-0";
    // F#4 and Gb4 share one key; the written spelling decides between the sharp and the flat name.
    QTest::newRow("Doremi F#4") << int(Doremi) << "F#4" << 0 << 0 << 4 << "#Fa4";
    QTest::newRow("Doremi Gb4") << int(Doremi) << "Gb4" << 0 << 0 << 4 << "bSo4";
    QTest::newRow("Doremi G3") << int(Doremi) << "G3" << 0 << 0 << 4 << "So3";
    // Spellings that no do-re-mi font draws take the default of their pitch.
    QTest::newRow("Doremi E#4") << int(Doremi) << "E#4" << 0 << 0 << 4 << "Fa4";
    QTest::newRow("Doremi Fb4") << int(Doremi) << "Fb4" << 0 << 0 << 4 << "Mi4";
    QTest::newRow("Doremi B#3") << int(Doremi) << "B#3" << 0 << 0 << 4 << "Do4";
    // The octave in the name follows the sounding pitch, not the written one: Cb4 becomes Si3, as
    // B#3 above becomes Do4.
    QTest::newRow("Doremi Cb4") << int(Doremi) << "Cb4" << 0 << 0 << 4 << "Si3";
    QTest::newRow("Doremi Ebb4") << int(Doremi) << "Ebb4" << 0 << 0 << 4 << "Re4";
    QTest::newRow("Doremi F##4") << int(Doremi) << "F##4" << 0 << 0 << 4 << "So4";
    QTest::newRow("Doremi step H") << int(Doremi) << "H4" << 0 << 0 << 4 << "Do4";
    QTest::newRow("Doremi transposed") << int(Doremi) << "F#4" << 0 << 2 << 4 << "#So4";
    QTest::newRow("Doremi outside the map") << int(Doremi) << "C0" << 0 << 0 << 4 << "Undefined";
    QTest::newRow("Percussion voice 1") << int(Percussion) << "C4" << 0 << 0 << 4 << "QuarterBeatV1";
    QTest::newRow("Percussion voice 2") << int(Percussion) << "C4" << 1 << 0 << 4 << "QuarterBeatV2";
    // The voice slot counts from 0 and wraps after four: slot 4 gives V1 again and slot 7 gives
    // V4.
    QTest::newRow("Percussion voice 5") << int(Percussion) << "C4" << 4 << 0 << 4 << "QuarterBeatV1";
    QTest::newRow("Percussion voice 8") << int(Percussion) << "C4" << 7 << 0 << 4 << "QuarterBeatV4";
    QTest::newRow("Traverso D4") << int(Traverso) << "D4" << 0 << 0 << 4 << "1";
    QTest::newRow("Traverso D5") << int(Traverso) << "D5" << 0 << 0 << 4 << "1Dot";
    // The dot changes at D, not at C: D4 upward has none, D5 to Db6 has one, and D6 starts the
    // second.
    QTest::newRow("Traverso Db6, last with one dot") << int(Traverso) << "Db6" << 0 << 0 << 4 << "7Dot";
    QTest::newRow("Traverso D6") << int(Traverso) << "D6" << 0 << 0 << 4 << "1Dot2";
    QTest::newRow("Traverso C#4") << int(Traverso) << "C#4" << 0 << 0 << 4 << "Undefined";
    QTest::newRow("Traverso F4") << int(Traverso) << "F4" << 0 << 0 << 4 << "#2";
    // F4 and Gbb4 sound the same, yet spelling picks "#2" for one and "b3" for the other.
    QTest::newRow("Traverso Gbb4") << int(Traverso) << "Gbb4" << 0 << 0 << 4 << "b3";
    QTest::newRow("Traverso A6") << int(Traverso) << "A6" << 0 << 0 << 4 << "Undefined";
    // The name stays that of D4, although noteNameKey still takes in the 5, as the last check of
    // namesByStyle() demands of every row.
    QTest::newRow("Traverso ignores the key") << int(Traverso) << "D4" << 0 << 5 << 4 << "1";
    // Staff notation ignores the pitch and goes by the type: 0 is a breve and shares the whole
    // note's name, and an eighth shares the quarter's.
    QTest::newRow("Staff breve") << int(StaffNotation) << "C4" << 0 << 0 << 0 << "WholeNote";
    QTest::newRow("Staff half") << int(StaffNotation) << "C4" << 0 << 0 << 2 << "HalfNote";
    QTest::newRow("Staff eighth") << int(StaffNotation) << "C4" << 0 << 0 << 8 << "QuarterNote";
    // A style number with no enumerator must still end in a name, not in a lookup that fails.
    QTest::newRow("style outside the range") << 99 << "C4" << 0 << 0 << 4 << "Undefined";
}

void TestNoteNamingRun::namesByStyle()
{
    QFETCH(int, style);
    QFETCH(QString, pitch);
    QFETCH(int, voiceSlot);
    QFETCH(int, instKey);
    QFETCH(int, type);
    QFETCH(QString, name);
    NamingModel model;
    model.addPart(NotationStyle(style), instKey);
    Note *note = model.add(0, 0, voiceSlot, pitch);
    note->type = type;
    model.name();
    QCOMPARE(note->noteName, name);
    // Holds for every row, because no row has a directive: the key is worked out even where the
    // style names the note without it or finds no name.
    QCOMPARE(note->noteNameKey, note->chromaticIndex + instKey);
}

// A directive takes effect from its own note onward, in the order measure, then voice, then note,
// and stays in force over the following measures and in the other voices.
void TestNoteNamingRun::transpositionSpreads()
{
    NamingModel model;
    model.addPart(Doremi, 1);
    // Measures 1 to 4, voices 1 to 3, one C4 each; the directive sits on voice 2 in measure 3.
    Note *notes[4][3];
    for (int m = 0; m < 4; ++m)
        for (int v = 0; v < 3; ++v)
            notes[m][v] = model.add(m, 0, v, "C4");
    // Appended behind the directive's note in the same voice and measure, so it shows that the
    // shift also reaches later notes there.
    Note *later = model.add(2, 0, 1, "C4");
    NamingModel::addDirective(notes[2][1], ".transpose{2}");
    model.name();

    for (int m = 0; m < 4; ++m) {
        for (int v = 0; v < 3; ++v) {
            // Voice 1 of measure 3 comes before the directive's voice and keeps the instrument key
            // alone: transpose 1, key 2 + 1 = 3. From voice 2 on, transpose is 1 + 2 = 3 and the
            // key 2 + 3 = 5.
            const bool after = m > 2 || (m == 2 && v >= 1);
            QCOMPARE(notes[m][v]->transpose, after ? 3 : 1);
            QCOMPARE(notes[m][v]->noteNameKey, after ? 5 : 3);
        }
    }
    QCOMPARE(later->noteNameKey, 5);
    QCOMPARE(notes[3][0]->noteName, QStringLiteral("#Re4"));
}

// Directives add up, on one note as well as from note to note. The first note gets 2 + 2 + 2 = 6,
// since the directive added with true does not count. The second carries the 4 over and takes off
// 1, giving 5.
void TestNoteNamingRun::transpositionSums()
{
    NamingModel model;
    model.addPart(KinkoSimple);
    Note *first = model.add(0, 0, 0, "C4");
    NamingModel::addDirective(first, ".transpose{2}");
    NamingModel::addDirective(first, ".transpose{2}");
    NamingModel::addDirective(first, ".transpose{5}", true);
    Note *second = model.add(0, 0, 0, "C4");
    NamingModel::addDirective(second, ".transpose{-1}");
    // A second part starts afresh.
    model.addPart(KinkoSimple);
    Note *other = model.add(0, 1, 0, "C4");
    model.name();
    QCOMPARE(first->noteNameKey, 6);
    QCOMPARE(second->noteNameKey, 5);
    QCOMPARE(other->noteNameKey, 2);
}

// A scale directive changes the tuning from its note on, for later voices of the measure too.
// Where a note has two, the first one counts and the second leaves no entry in scaleNames; the one
// added with true is passed over as well.
void TestNoteNamingRun::kotoScaleDirective()
{
    NamingModel model;
    Part *part = model.addPart(KotoIkuta);
    Note *before = model.add(0, 0, 0, "C4");
    Note *scaled = model.add(1, 0, 0, "C4");
    NamingModel::addDirective(scaled, kumoi);
    NamingModel::addDirective(scaled, ".scale{0,1,2,3,4,5,6,7,8,9,10,11,12}'Other'");
    Note *after = model.add(1, 0, 1, "Eb4");
    NamingModel::addDirective(after, ".scale{0}'Deleted'", true);
    model.name();

    QCOMPARE(part->scaleNames, QStringList {kumoi.mid(6)});
    // -1 means that no directive has been met yet and the default tuning applies; from 0 on,
    // scaleNo is the position in the part's scaleNames.
    QCOMPARE(before->scaleNo, -1);
    QCOMPARE(scaled->scaleNo, 0);
    QCOMPARE(after->scaleNo, 0);
    QCOMPARE(before->noteName, QStringLiteral("4++"));
    // Kumoi: string 4 open at C4.
    QCOMPARE(scaled->noteName, QStringLiteral("4"));
    QCOMPARE(after->noteName, QStringLiteral("6"));
    // Notes under one scale share one map object, so these checks compare pointers, not contents.
    QVERIFY(before->noteNameMap != scaled->noteNameMap);
    QCOMPARE(scaled->noteNameMap, after->noteNameMap);
}

// Koto parts take only ".scale" and sangen parts only ".scaleSangen". The wrong kind leaves no
// scale name behind, and the notes keep the names of the default tuning.
void TestNoteNamingRun::scaleDirectiveOnWrongStyle()
{
    NamingModel model;
    Part *koto = model.addPart(KotoSeiha);
    Part *sangen = model.addPart(SangenIkuta);
    Note *kotoNote = model.add(0, 0, 0, "D4");
    NamingModel::addDirective(kotoNote, sangenNiagari);
    Note *sangenNote = model.add(0, 1, 0, "A4");
    NamingModel::addDirective(sangenNote, kumoi);
    model.name();
    QVERIFY(koto->scaleNames.isEmpty());
    QVERIFY(sangen->scaleNames.isEmpty());
    QCOMPARE(kotoNote->scaleNo, -1);
    QCOMPARE(kotoNote->noteName, QStringLiteral("5"));
    QCOMPARE(sangenNote->noteName, QStringLiteral("2-3"));
}

void TestNoteNamingRun::sangenScales()
{
    NamingModel model;
    Part *ikuta = model.addPart(SangenIkuta);
    Part *yamada = model.addPart(SangenYamada);
    Part *bunka = model.addPart(ShamisenBunka);
    for (int p = 0; p < 3; ++p)
        NamingModel::addDirective(model.add(0, p, 0, "C4"), sangenNiagari);
    // Added after the directive notes, one in each part, so that they are named under the new
    // tuning. In the default tuning A4 would be "2-3" on the Ikuta sangen, as the test before
    // shows.
    Note *ikutaNote = model.add(0, 0, 0, "A4");
    Note *yamadaNote = model.add(0, 1, 0, "A4");
    Note *bunkaNote = model.add(0, 2, 0, "A4");
    model.name();
    for (const Part *part : {ikuta, yamada, bunka})
        QCOMPARE(part->scaleNames, QStringList {sangenNiagari.mid(12)});
    // Niagari: string 2 raised to A4.
    QCOMPARE(ikutaNote->noteName, QStringLiteral("2-1"));
    QCOMPARE(bunkaNote->noteName, QStringLiteral("2-0"));
    // Yamada names degrees, whatever the tuning.
    QCOMPARE(yamadaNote->noteName, QStringLiteral("6"));
    QCOMPARE(yamadaNote->scaleNo, 0);
}

// A technique stands alone, as "Hajiki" or "Sukui", only when the note repeats the pitch of the
// last sounding note and neither of the two belongs to a chord. Otherwise it is added behind the
// position name. Each row needs one mark per entry, rests included, but one name per note, so a
// chord takes several.
void TestNoteNamingRun::sangenTechniques_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QStringList>("pitches");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<QStringList>("names");
    // Marks per entry: p pizzicato, s stopped, u up-bow, - none.
    QTest::newRow("repeat single") << int(SangenIkuta) << QStringList {"G4", "G4"} << "-p"
                                   << QStringList {"2-1", "Hajiki"};
    QTest::newRow("first note") << int(SangenIkuta) << QStringList {"G4"} << "p" << QStringList {"2-1-Hajiki"};
    QTest::newRow("after another pitch") << int(SangenIkuta) << QStringList {"A4", "G4"} << "-s"
                                         << QStringList {"2-3", "2-1-Hajiki"};
    // The rest does not break the repeat: the second G4 is still compared with the first. The rest
    // itself expects an empty name, as it is never given one.
    QTest::newRow("across a rest") << int(SangenYamada) << QStringList {"G4", "r", "G4"} << "--p"
                                   << QStringList {"5", "", "Hajiki"};
    QTest::newRow("up-bow repeat") << int(SangenYamada) << QStringList {"G4", "G4"} << "-u"
                                   << QStringList {"5", "Sukui"};
    QTest::newRow("both marks") << int(SangenIkuta) << QStringList {"A4", "G4"} << "-b"
                                << QStringList {"2-3", "2-1-Hajiki-Sukui"};
    QTest::newRow("Bunka takes neither") << int(ShamisenBunka) << QStringList {"G4", "G4"} << "-b"
                                         << QStringList {"2-0", "2-0"};
    // A chord entry joins its pitches with "+"; the plain technique is for single notes only.
    QTest::newRow("chord after its base single") << int(SangenIkuta) << QStringList {"G4", "G4+B4"} << "-p"
                                                 << QStringList {"2-1", "2-1-Hajiki", "2-4#-Hajiki"};
    // B4 does repeat the note just before it, but that note belongs to a chord, so the position is
    // written out.
    QTest::newRow("single after a chord member") << int(SangenIkuta) << QStringList {"G4+B4", "B4"} << "-u"
                                                 << QStringList {"2-1", "2-4#", "2-4#-Sukui"};
}

void TestNoteNamingRun::sangenTechniques()
{
    QFETCH(int, style);
    QFETCH(QStringList, pitches);
    QFETCH(QString, marks);
    QFETCH(QStringList, names);
    NamingModel model;
    model.addPart(NotationStyle(style));
    QList<Note *> notes;
    // Each entry goes into a measure of its own, so every repeat here is also one across a
    // barline.
    for (int i = 0; i < pitches.size(); ++i) {
        const QStringList chord = pitches[i].split(QLatin1Char('+'));
        const QList<Note *> entry = chord.size() > 1 ? model.addChord(i, 0, 0, chord)
                                                     : QList<Note *> {model.add(i, 0, 0, pitches[i])};
        const QChar mark = marks.at(i);
        for (Note *note : entry) {
            // The letter b, used in the data for both marks, sets pizzicato and up-bow together.
            note->pizz = mark == 'p' || mark == 'b';
            note->stopped = mark == 's';
            note->upBow = mark == 'u' || mark == 'b';
        }
        notes.append(entry);
    }
    // A failed QCOMPARE leaves the function, so the last loop cannot read past the end of names.
    QCOMPARE(notes.size(), names.size());
    model.name();
    for (int i = 0; i < notes.size(); ++i)
        QCOMPARE(notes[i]->noteName, names[i]);
}

// On the koto an up-bow replaces the name even on the very first note, where a sangen would keep
// the position in front. Pizzicato on a chord's base adds nothing to its name.
void TestNoteNamingRun::upBowOnKoto()
{
    NamingModel model;
    model.addPart(KotoIkuta);
    Note *note = model.add(0, 0, 0, "D4");
    note->upBow = true;
    QList<Note *> chord = model.addChord(0, 0, 0, {"G4", "A4"});
    chord[0]->pizz = true;
    chord[0]->stopped = false;
    model.name();
    QCOMPARE(note->noteName, QStringLiteral("Sukui"));
    QCOMPARE(chord[0]->noteName, QStringLiteral("7"));
}

void TestNoteNamingRun::stoppedChordBaseMakesChordPizzicato_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("spreads");
    QTest::newRow("sangen") << int(SangenIkuta) << true;
    QTest::newRow("koto") << int(KotoIkuta) << true;
    QTest::newRow("staff notation") << int(StaffNotation) << false;
}

// A stopped base note passes the technique on to its chord members, which become both stopped and
// pizzicato. The sangen and the koto do this; staff notation leaves the members as they were.
void TestNoteNamingRun::stoppedChordBaseMakesChordPizzicato()
{
    QFETCH(int, style);
    QFETCH(bool, spreads);
    NamingModel model;
    model.addPart(NotationStyle(style));
    const QList<Note *> chord = model.addChord(0, 0, 0, {"G4", "D5", "G5"});
    Note *next = model.add(0, 0, 0, "A4");
    chord[0]->stopped = true;
    // A chord count beyond the voice's list only reaches the entries that exist.
    next->numChordNotes = 1;
    model.name();
    QCOMPARE(chord[1]->stopped, spreads);
    QCOMPARE(chord[2]->pizz, spreads);
    QVERIFY(!next->stopped);
    // Only the sangen row shows the spread in a name; for the other styles the flags alone are
    // checked.
    if (style == SangenIkuta)
        QCOMPARE(chord[1]->noteName, QStringLiteral("3-1-Hajiki"));

    NamingModel overlong;
    overlong.addPart(NotationStyle(style));
    Note *alone = overlong.add(0, 0, 0, "G4");
    alone->stopped = true;
    // The count claims 1000 members where one note follows. The spread goes by the count, so it
    // does reach the follower, and it must stop at the end of the voice's list.
    alone->numChordNotes = 1000;
    Note *follower = overlong.add(0, 0, 0, "A4");
    overlong.name();
    QCOMPARE(follower->stopped, spreads);
}

// A chosen name is used only if it is among the candidates for the note's current key, compared
// with case. A choice that does not fit is passed over but kept in noteNameUser.
void TestNoteNamingRun::userNameOnlyWhileCandidate()
{
    NamingModel model;
    model.addPart(KinkoSimple);
    Note *chosen = model.add(0, 0, 0, "D4");
    chosen->noteNameUser = QStringLiteral("RoMaru");
    Note *notCandidate = model.add(0, 0, 0, "D4");
    notCandidate->noteNameUser = QStringLiteral("Chi");
    Note *wrongCase = model.add(0, 0, 0, "D4");
    wrongCase->noteNameUser = QStringLiteral("romaru");
    model.name();
    QCOMPARE(chosen->noteName, QStringLiteral("RoMaru"));
    QCOMPARE(notCandidate->noteName, QStringLiteral("Ro"));
    QCOMPARE(notCandidate->noteNameUser, QStringLiteral("Chi"));
    QCOMPARE(wrongCase->noteName, QStringLiteral("Ro"));

    // A transposition moves the note's key; the choice waits until it is a candidate again.
    NamingModel::addDirective(chosen, ".transpose{5}");
    model.name();
    QCOMPARE(chosen->noteName, QStringLiteral("Re"));
    QCOMPARE(chosen->noteNameUser, QStringLiteral("RoMaru"));
}

void TestNoteNamingRun::kotoStartMapBySchool()
{
    // Before any scale directive the default tuning holds; only Seiha writes its highest string
    // also in white and presses with the bar.
    NamingModel model;
    model.addPart(KotoSeiha);
    model.addPart(KotoIkuta);
    Note *seiha = model.add(0, 0, 0, "A5");
    seiha->noteNameUser = QStringLiteral("KinWhite");
    Note *ikuta = model.add(0, 1, 0, "A5");
    ikuta->noteNameUser = QStringLiteral("KinWhite");
    model.name();
    QCOMPARE(seiha->noteName, QStringLiteral("KinWhite"));
    QCOMPARE(ikuta->noteName, QStringLiteral("Kin"));
    const QStringList seihaNames = Score::validNoteNames(seiha);
    const QStringList ikutaNames = Score::validNoteNames(ikuta);
    for (const char *name : {"KinWhite", "BarOsu+", "BarOsu++", "BarOsu+++"}) {
        // The name is passed as the message, so a failure tells which of the four it was.
        QVERIFY2(seihaNames.contains(QLatin1String(name)), name);
        QVERIFY2(!ikutaNames.contains(QLatin1String(name)), name);
    }
    QVERIFY(ikutaNames.contains(QStringLiteral("Osu+")));
}

// The symbol comes from the note's own state, here the grace flag, whatever name the user chose.
void TestNoteNamingRun::userNameIgnoredInStaffNotation()
{
    NamingModel model;
    model.addPart(StaffNotation);
    Note *note = model.add(0, 0, 0, "D4");
    note->grace = true;
    note->noteNameUser = QStringLiteral("Ro");
    model.name();
    QCOMPARE(note->noteName, QStringLiteral("GraceNote"));
}

void TestNoteNamingRun::restsKeepTheirName()
{
    NamingModel model;
    model.addPart(TozanTrad);
    Note *rest = model.add(0, 0, 0, "r");
    rest->noteName = QStringLiteral("Kept");
    model.name();
    QCOMPARE(rest->noteName, QStringLiteral("Kept"));
}

// Traverso names come without a map, so for such a note the candidate list is empty and every new
// name is refused, even the "1" that the note carries. With a map, the candidates depend on the
// key: validNoteNames() takes the note's own, validNoteNames2() the one passed in.
void TestNoteNamingRun::queriesWithoutMap()
{
    NamingModel model;
    model.addPart(Traverso);
    model.addPart(TozanTrad);
    Note *traverso = model.add(0, 0, 0, "D4");
    Note *tozan = model.add(0, 1, 0, "D4");
    model.name();
    QVERIFY(!traverso->noteNameMap);
    QVERIFY(Score::validNoteNames(traverso).isEmpty());
    QVERIFY(!model.score->noteNameValidateNew(traverso, traverso->noteNameKey, QStringLiteral("1")));
    QCOMPARE(Score::validNoteNames(tozan), (QStringList {"Ro", "Nayashi"}));
    QCOMPARE(Score::validNoteNames2(tozan, 28), (QStringList {"Pi", "Hi"}));
    QVERIFY(Score::validNoteNames2(tozan, 39).isEmpty());
    QVERIFY(model.score->noteNameValidateNew(tozan, 4, QStringLiteral("Nayashi")));
    QVERIFY(!model.score->noteNameValidateNew(tozan, 5, QStringLiteral("Nayashi")));
}

// Returns whether at least one part was on before the call. With true it also turns the first part
// on if none was, yet still returns false for that call; with false it changes nothing. A score
// without parts must not be indexed.
void TestNoteNamingRun::checkPartOutput()
{
    NamingModel empty;
    QVERIFY(!empty.score->checkPartOutput(true));

    NamingModel model;
    Part *first = model.addPart(KinkoSimple);
    Part *second = model.addPart(KinkoSimple);
    first->partOutput = false;
    second->partOutput = false;
    QVERIFY(!model.score->checkPartOutput(false));
    QVERIFY(!first->partOutput);
    QVERIFY(!model.score->checkPartOutput(true));
    QVERIFY(first->partOutput);
    first->partOutput = false;
    second->partOutput = true;
    QVERIFY(model.score->checkPartOutput(true));
    QVERIFY(!first->partOutput);
}

// Extreme numbers from a file must neither wrap round to a valid key nor index outside a table.
// The three transpositions alone add up to far more than an int holds, and the last directive's
// number does not fit into one.
void TestNoteNamingRun::hostileValuesStayBounded()
{
    NamingModel model;
    model.addPart(KotoSeiha, INT_MAX);
    Note *note = model.add(0, 0, 0, "C4");
    note->octave = INT_MAX;
    note->alter = INT_MAX;
    for (int i = 0; i < 3; ++i)
        NamingModel::addDirective(note, ".transpose{2147483647}");
    NamingModel::addDirective(note, ".transpose{}");
    NamingModel::addDirective(note, ".transpose{-99999999999999}");
    Note *voiceless = model.add(0, 0, 0, "D4");
    voiceless->voice = INT_MIN;
    model.addPart(Percussion);
    Note *drum = model.add(0, 1, 0, "C4");
    drum->voice = INT_MIN;
    model.name();
    QCOMPARE(note->noteName, QStringLiteral("Undefined"));
    QCOMPARE(voiceless->noteName, QStringLiteral("Undefined"));
    // Only the prefix is checked, because the point is that some valid voice symbol comes out.
    QVERIFY(drum->noteName.startsWith(QLatin1String("QuarterBeatV")));
}

// The score keeps one map for the default tuning and one for the directive's scale. A second run
// replaces them, so the count stays at 2 instead of growing to 4, and the note must point into the
// new set.
void TestNoteNamingRun::mapsOfTheLastRunOnly()
{
    NamingModel model;
    model.addPart(KotoIkuta);
    Note *note = model.add(0, 0, 0, "D4");
    NamingModel::addDirective(note, kumoi);
    model.name();
    QCOMPARE(model.score->noteNameMaps.size(), std::size_t(2));
    model.name();
    QCOMPARE(model.score->noteNameMaps.size(), std::size_t(2));
    QCOMPARE(note->noteNameMap, model.score->noteNameMaps.back().get());
    QCOMPARE(note->noteName, QStringLiteral("5"));
}

QTEST_MAIN(TestNoteNamingRun)
#include "tst_notenamingrun.moc"
