/*
 * Checks two passes over a score: setOctaveInstruction, which leaves marks such as "Otsu" and
 * "Kan" on notes, and setLongRepeatNoteVisibility, which gives the entries of a long repeat their
 * positions and hides or keeps them. Each model-based test builds a small score in a NamingModel,
 * runs a pass, and reads the results back through the note pointers it kept from building. Octave
 * marks depend on note names as well as pitches, so name() has to run before the marking. The beam
 * check that long repeats rely on is also tested alone, on a bare Note.
 */
#include "testsupport.h"

#include "namingmodel.h"

#include <QTest>

namespace {

// One voice of single notes (or rests, "r") in one measure, named, then marked.
QList<Note *> markedVoice(NamingModel &model, NotationStyle style, const QStringList &pitches,
                          const QStringList &userNames = {})
{
    model.addPart(style);
    QList<Note *> notes;
    for (int i = 0; i < pitches.size(); ++i) {
        Note *note = model.add(0, 0, 0, pitches[i]);
        // value() returns an empty string past the end of the list, so a shorter or omitted
        // userNames leaves the remaining notes without a user name.
        note->noteNameUser = userNames.value(i);
        notes.append(note);
    }
    // Marking reads the names: a D5 named "I" is marked "Otsu" where an unnamed one gets "Kan".
    // Marking first would judge the notes without their names.
    model.name();
    model.score->setOctaveInstruction();
    return notes;
}

QStringList marks(const QList<Note *> &notes)
{
    QStringList result;
    for (const Note *note : notes)
        result.append(note->octaveInstruction);
    return result;
}

} // namespace

// Qt Test runs the private slots and takes the rows for a test from the slot of the same name
// ending in _data. Each test makes its own model or note, so no state passes from one row or test
// to the next.
class TestOctaveMarks : public QObject
{
    Q_OBJECT

private slots:
    void registerChanges_data();
    void registerChanges();
    void restsRestartAVoice();
    void chordsCompareByPosition();
    void namesSetAfterNaming();
    void doubleQuote();
    void otherStylesHaveNoMarks();
    void beamTest_data();
    void beamTest();
    void longRepeats_data();
    void longRepeats();
    void longRepeatAcrossMeasures();
};

void TestOctaveMarks::registerChanges_data()
{
    // Column names and types must match the QFETCH calls in registerChanges(). The style travels
    // as an int and is cast back to NotationStyle there.
    QTest::addColumn<int>("style");
    QTest::addColumn<QStringList>("pitches");
    QTest::addColumn<QStringList>("userNames");
    QTest::addColumn<QStringList>("marks");
    // Keys count semitones with A4 at 11, so these are 4, 9, 16, 21 and 9. A mark appears at the
    // start and where the register changes: 9 after 4 and 21 after 16 stay empty, and the drop
    // from 21 to 9 brings "Otsu" back.
    QTest::newRow("Kinko run") << int(KinkoSimple) << QStringList {"D4", "G4", "D5", "G5", "G4"} << QStringList()
                               << QStringList {"Otsu", "", "Kan", "", "Otsu"};
    QTest::newRow("first RoMeri at 15") << int(KinkoTrad) << QStringList {"Db5"} << QStringList {"RoMeri"}
                                        << QStringList {"Kan"};
    // The name outweighs the pitch: key 16 named "I" counts as low, while the Db5 one semitone
    // below it, named "RoMeri", counts as high.
    QTest::newRow("first I at 16") << int(KinkoTrad) << QStringList {"D5"} << QStringList {"I"}
                                   << QStringList {"Otsu"};
    QTest::newRow("first Hi at 16, Tozan") << int(TozanTrad) << QStringList {"D5"} << QStringList {"Hi"}
                                           << QStringList {"Otsu"};
    QTest::newRow("RoMeri after kan") << int(KinkoSimple) << QStringList {"D5", "Db5"}
                                      << QStringList {"", "RoMeri"} << QStringList {"Kan", ""};
    // Keys 12 and 16 both lie in the middle range, so the second note stays unmarked, although a
    // D5 that opens a voice in this style gets "Kan".
    QTest::newRow("within 12 to 19") << int(TozanSimple) << QStringList {"Bb4", "D5"} << QStringList()
                                     << QStringList {"Otsu", ""};
    // F4 is key 7 and repeats "Otsu" after C5 at 14. The next row moves up one semitone to Gb4,
    // key 8, where the repeat is no longer given, so the two rows together fix the limit.
    QTest::newRow("low after 12 to 15") << int(TozanSimple) << QStringList {"C5", "F4"} << QStringList()
                                        << QStringList {"Otsu", "Otsu"};
    QTest::newRow("key 8 after 12 to 15") << int(TozanSimple) << QStringList {"C5", "Gb4"} << QStringList()
                                          << QStringList {"Otsu", ""};
    QTest::newRow("high after 16 to 19") << int(TozanSimple) << QStringList {"D5", "Bb5"} << QStringList()
                                         << QStringList {"Kan", "Kan"};
    // Key 28 lies above the marked range and stays empty without a name, as the row for 2 to 27
    // shows. Named "HiGo" it is marked after key 16 but not after key 21.
    QTest::newRow("HiGo at 28 after 16") << int(KinkoSimple) << QStringList {"D5", "D6"}
                                         << QStringList {"", "HiGo"} << QStringList {"Kan", "Kan"};
    QTest::newRow("HiGo at 28 after 21") << int(KinkoSimple) << QStringList {"G5", "D6"}
                                         << QStringList {"", "HiGo"} << QStringList {"Kan", ""};
    QTest::newRow("I at 16 after 21") << int(KinkoSimple) << QStringList {"G5", "D5"} << QStringList {"", "I"}
                                      << QStringList {"Kan", "Otsu"};
    QTest::newRow("I at 16 after 11") << int(KinkoSimple) << QStringList {"A4", "D5"} << QStringList {"", "I"}
                                      << QStringList {"Otsu", ""};
    // The keys are 1, 28 and 38, the first two lying just outside either end of the range.
    QTest::newRow("outside 2 to 27") << int(KinkoSimple) << QStringList {"B3", "D6", "C7"} << QStringList()
                                     << QStringList {"", "", ""};
    QTest::newRow("Tozan Ri unmarked") << int(TozanTrad) << QStringList {"Db5"} << QStringList {"Ri"}
                                       << QStringList {""};
    QTest::newRow("Kinko Ra marked") << int(KinkoTrad) << QStringList {"Eb5"} << QStringList {"Ra"}
                                     << QStringList {"Kan"};
    // C6 is key 26, still inside 2 to 27, so the empty mark comes from the name that name() gives
    // it and not from the range.
    QTest::newRow("Kinko Hi unmarked") << int(KinkoTrad) << QStringList {"C6"} << QStringList()
                                       << QStringList {""};
}

void TestOctaveMarks::registerChanges()
{
    QFETCH(int, style);
    QFETCH(QStringList, pitches);
    QFETCH(QStringList, userNames);
    QFETCH(QStringList, marks);
    NamingModel model;
    const QList<Note *> notes = markedVoice(model, NotationStyle(style), pitches, userNames);
    // Confirms that the user names reached noteName, since a row would otherwise test marks for a
    // different name. An empty userNames list skips the loop.
    for (int i = 0; i < userNames.size(); ++i) {
        if (!userNames[i].isEmpty())
            QCOMPARE(notes[i]->noteName, userNames[i]);
    }
    // The local variable fetched above hides the helper function of the same name, hence the
    // leading ::.
    QCOMPARE(::marks(notes), marks);
}

void TestOctaveMarks::restsRestartAVoice()
{
    // Seven and eight rests sit on either side of the limit. After seven, G4 is still compared
    // with D4 and needs no mark; after eight it is marked like the first note of a voice.
    for (int rests : {7, 8}) {
        QStringList pitches {"D4"};
        for (int i = 0; i < rests; ++i)
            pitches << "r";
        pitches << "G4";
        NamingModel model;
        const QList<Note *> notes = markedVoice(model, KinkoSimple, pitches);
        QCOMPARE(notes.last()->octaveInstruction, rests == 8 ? QStringLiteral("Otsu") : QString());
    }
}

void TestOctaveMarks::chordsCompareByPosition()
{
    NamingModel model;
    model.addPart(KinkoSimple);
    Note *single = model.add(0, 0, 0, "D4");
    // The notes of a chord are not compared with one another: G5 straight after D5 would stay
    // empty, as in the Kinko run, but here both follow the single D4 and get "Kan".
    const QList<Note *> first = model.addChord(0, 0, 0, {"D5", "G5"});
    const QList<Note *> second = model.addChord(0, 0, 0, {"D4", "D5"});
    const QList<Note *> larger = model.addChord(0, 0, 0, {"D4", "G4", "D5"});
    model.name();
    model.score->setOctaveInstruction();
    QCOMPARE(single->octaveInstruction, QStringLiteral("Otsu"));
    // Every note of a chord after a single note is compared with that note.
    QCOMPARE(marks(first), (QStringList {"Kan", "Kan"}));
    // Then note by note with the previous chord: D4 after D5, D5 after G5.
    QCOMPARE(marks(second), (QStringList {"Otsu", ""}));
    // A larger chord compares every note with the previous chord's last note (D5).
    QCOMPARE(marks(larger), (QStringList {"Otsu", "Otsu", ""}));
}

void TestOctaveMarks::namesSetAfterNaming()
{
    NamingModel model;
    model.addPart(TozanTrad);
    Note *hara = model.add(0, 0, 0, "C5");
    Note *repeat = model.add(0, 0, 0, "D4");
    Note *prev = model.add(0, 0, 0, "D5");
    model.name();
    // These names are set after name() so that naming cannot replace them before the marking reads
    // them.
    repeat->noteName = QStringLiteral("Repeat");
    hara->noteName = QStringLiteral("Hara");
    prev->noteName = QStringLiteral("Prev");
    // A text that is none of the marks expected here: if it survives, the note was skipped,
    // neither marked nor cleared.
    prev->octaveInstruction = QStringLiteral("Untouched");
    model.score->setOctaveInstruction();
    // A low note after C5 would get "Otsu", as F4 does in the table, so the empty mark comes from
    // the name "Repeat".
    QCOMPARE(repeat->octaveInstruction, QString());
    // "Hara" is no unmarked name of the Tozan styles.
    QCOMPARE(hara->octaveInstruction, QStringLiteral("Otsu"));
    QCOMPARE(prev->octaveInstruction, QStringLiteral("Untouched"));
}

void TestOctaveMarks::doubleQuote()
{
    {
        NamingModel model;
        const QList<Note *> notes = markedVoice(model, KinkoSimple, {"D4", "G4", "D5"});
        QCOMPARE(marks(notes), (QStringList {"Otsu", "", "Kan"}));
        notes[1]->otsuDoubleQuote = true;
        // Marking again on the same score recomputes the earlier marks. The flagged G4 now carries
        // the double quote, and the "Kan" that follows it turns white.
        model.score->setOctaveInstruction();
        QCOMPARE(marks(notes), (QStringList {"Otsu", "DoubleQuote", "KanWhite"}));
    }
    {
        // The double quote starts at key 12 (B flat 4); key 11 (A4) keeps the plain mark.
        NamingModel model;
        // The note after the flagged one decides. The first G4 is followed by key 12 and gets the
        // double quote, the second by key 11 and stays empty. Bb4 has no mark of its own, so
        // nothing there turns white.
        const QList<Note *> notes = markedVoice(model, KinkoSimple, {"D4", "G4", "Bb4", "G4", "A4"});
        notes[1]->otsuDoubleQuote = true;
        notes[3]->otsuDoubleQuote = true;
        model.score->setOctaveInstruction();
        QCOMPARE(marks(notes), (QStringList {"Otsu", "DoubleQuote", "", "", ""}));
    }
    {
        // The flagged note is the part's first chord: nothing changes.
        NamingModel model;
        model.addPart(KinkoSimple);
        Note *flagged = model.add(0, 0, 0, "G4");
        flagged->otsuDoubleQuote = true;
        Note *high = model.add(0, 0, 0, "D5");
        model.name();
        model.score->setOctaveInstruction();
        QCOMPARE(flagged->octaveInstruction, QStringLiteral("Otsu"));
        QCOMPARE(high->octaveInstruction, QStringLiteral("Kan"));
    }
    {
        // The previous chord of a voice's first note is the last chord of the voice before.
        NamingModel model;
        model.addPart(TozanSimple);
        model.add(0, 0, 0, "D4");
        Note *flagged = model.add(0, 0, 0, "G4");
        flagged->otsuDoubleQuote = true;
        Note *next = model.add(0, 0, 1, "D5");
        model.name();
        model.score->setOctaveInstruction();
        QCOMPARE(flagged->octaveInstruction, QStringLiteral("DoubleQuote"));
        // The new voice starts with a sign of its own, which turns white.
        QCOMPARE(next->octaveInstruction, QStringLiteral("KanWhite"));
    }
}

void TestOctaveMarks::otherStylesHaveNoMarks()
{
    NamingModel model;
    model.addPart(KotoIkuta);
    Note *plain = model.add(0, 0, 0, "D4");
    Note *prev = model.add(0, 0, 0, "D4");
    prev->noteNameUser = QStringLiteral("Prev");
    model.name();
    // Both marks are preset so that the outcomes differ visibly: the pass clears the ordinary note
    // in this style but leaves the one named "Prev" alone.
    plain->octaveInstruction = QStringLiteral("Kan");
    prev->octaveInstruction = QStringLiteral("Kan");
    model.score->setOctaveInstruction();
    QCOMPARE(prev->noteName, QStringLiteral("Prev"));
    QCOMPARE(plain->octaveInstruction, QString());
    QCOMPARE(prev->octaveInstruction, QStringLiteral("Kan"));
}

void TestOctaveMarks::beamTest_data()
{
    QTest::addColumn<QList<int>>("beams");
    QTest::addColumn<bool>("beamedBefore");
    QTest::addColumn<bool>("beamedAfter");
    QTest::newRow("none") << QList<int> {0, 0, 0, 0, 0} << false << false;
    QTest::newRow("begin") << QList<int> {1, 0, 0, 0, 0} << false << true;
    QTest::newRow("continue") << QList<int> {2, 0, 0, 0, 0} << true << true;
    QTest::newRow("end") << QList<int> {3, 0, 0, 0, 0} << true << false;
    // Levels are combined: the end on the first level gives the beam before, the begin on the
    // second gives the beam after.
    QTest::newRow("end, second level begins") << QList<int> {3, 1, 0, 0, 0} << true << true;
    // A 2 on the first level would mean beamed on both sides, so two false results show that the 2
    // behind the 6 has no effect.
    QTest::newRow("flag codes count as none") << QList<int> {6, 2, 0, 0, 0} << false << false;
    // The 3 behind the hook would set beamedBefore if it were read. In the next row the 3 on the
    // fifth level does count, as no hook comes before it.
    QTest::newRow("hook stops the scan") << QList<int> {1, 4, 3, 0, 0} << false << true;
    QTest::newRow("all five levels") << QList<int> {1, 1, 1, 1, 3} << true << true;
}

void TestOctaveMarks::beamTest()
{
    QFETCH(QList<int>, beams);
    QFETCH(bool, beamedBefore);
    QFETCH(bool, beamedAfter);
    Note note;
    // A row must give at least MaxBeamLevels values, because indexing a QList past its end is not
    // allowed.
    for (int level = 0; level < MaxBeamLevels; ++level)
        note.beams[level] = beams[level];
    // With true the check asks about a beam to the entry before, with false about one to the entry
    // after. It needs no score, just the note's beam codes.
    QCOMPARE(Score::checkNoteLongRepeat(&note, true), beamedBefore);
    QCOMPARE(Score::checkNoteLongRepeat(&note, false), beamedAfter);
}

void TestOctaveMarks::longRepeats_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QList<int>>("longRepeat");
    QTest::addColumn<QList<int>>("firstBeam");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QList<bool>>("hidden");
    // A longRepeat of 3 at index 1 covers indexes 1 to 3. In the expected positions 1 is the first
    // entry of a run, 2 its last, 3 a run of a single entry, and 0 an entry inside or outside a
    // run.
    const QList<int> run3 {0, 3, 0, 0, 0};
    const QList<int> plain {0, 0, 0, 0, 0};
    const QList<int> continued {0, 2, 0, 0, 0};
    QTest::newRow("Doremi run of 3") << int(Doremi) << run3 << plain << QList<int> {0, 1, 0, 2, 0}
                                     << QList<bool> {false, true, true, true, false};
    // The run's first entry is beamed to the entry before it, so in this style the whole run stays
    // visible. Its positions are set all the same; the KotoIkuta row hides the run despite the
    // same beam.
    QTest::newRow("Doremi run beamed before") << int(Doremi) << run3 << continued << QList<int> {0, 1, 0, 2, 0}
                                              << QList<bool> {false, false, false, false, false};
    QTest::newRow("KotoIkuta run beamed before") << int(KotoIkuta) << run3 << continued
                                                 << QList<int> {0, 1, 0, 2, 0}
                                                 << QList<bool> {false, true, true, true, false};
    QTest::newRow("single entry") << int(StaffNotation) << QList<int> {0, 1, 0, 0, 0} << plain
                                  << QList<int> {0, 3, 0, 0, 0} << QList<bool> {false, true, false, false, false};
    QTest::newRow("single entry beamed") << int(TozanTrad) << QList<int> {0, 1, 0, 0, 0} << continued
                                         << QList<int> {0, 3, 0, 0, 0}
                                         << QList<bool> {false, false, false, false, false};
    QTest::newRow("single entry beamed, KinkoTrad") << int(KinkoTrad) << QList<int> {0, 1, 0, 0, 0} << continued
                                                    << QList<int> {0, 3, 0, 0, 0}
                                                    << QList<bool> {false, true, false, false, false};
    // A length of 9 at index 2 runs past the voice, which has three entries left. They are hidden,
    // and no entry gets position 2 because the run's end is never reached.
    QTest::newRow("longer than the voice") << int(Percussion) << QList<int> {0, 0, 9, 0, 0} << plain
                                           << QList<int> {0, 0, 1, 0, 0}
                                           << QList<bool> {false, false, true, true, true};
    // The run of 3 from index 0 would end at index 2, but a new run of 2 starts there. That entry
    // becomes a first entry (1), not a last one (2), and the end moves to index 3.
    QTest::newRow("restarted inside a run") << int(Fue) << QList<int> {3, 0, 2, 0, 0} << plain
                                            << QList<int> {1, 0, 1, 2, 0}
                                            << QList<bool> {true, true, true, true, false};
}

void TestOctaveMarks::longRepeats()
{
    QFETCH(int, style);
    QFETCH(QList<int>, longRepeat);
    QFETCH(QList<int>, firstBeam);
    QFETCH(QList<int>, positions);
    QFETCH(QList<bool>, hidden);
    NamingModel model;
    model.addPart(NotationStyle(style));
    QList<Note *> notes;
    for (int i = 0; i < longRepeat.size(); ++i) {
        Note *note = model.add(0, 0, 0, "C4");
        note->longRepeat = longRepeat[i];
        note->beams[0] = firstBeam[i];
        notes.append(note);
    }
    model.name();
    model.score->setLongRepeatNoteVisibility();
    for (int i = 0; i < notes.size(); ++i) {
        QCOMPARE(notes[i]->longRepeatPosition, positions[i]);
        QCOMPARE(notes[i]->inLongRepeat, hidden[i]);
    }
}

void TestOctaveMarks::longRepeatAcrossMeasures()
{
    NamingModel model;
    model.addPart(TozanSimple);
    // The run of 3 takes two entries from the first measure and one from the second, so counting
    // has to carry on over the barline within the same voice.
    Note *first = model.add(0, 0, 2, "C4");
    first->longRepeat = 3;
    Note *second = model.add(0, 0, 2, "C4");
    Note *third = model.add(1, 0, 2, "C4");
    // The run's last entry beamed to the entry after it keeps the run visible.
    third->beams[0] = BeamBegin;
    // This note shares the measure with the run's last entry but belongs to another voice, so it
    // must neither count towards the run nor be hidden with it.
    Note *otherVoice = model.add(1, 0, 0, "C4");
    model.score->setLongRepeatNoteVisibility();
    QCOMPARE(first->longRepeatPosition, 1);
    QCOMPARE(third->longRepeatPosition, 2);
    // The first entry records that a beam crossing the run's edge kept it visible, even though the
    // beam here is at the far end.
    QVERIFY(first->longRepeatEdge);
    QVERIFY(!first->inLongRepeat && !second->inLongRepeat && !third->inLongRepeat);
    QVERIFY(!otherVoice->inLongRepeat);

    // Without the beam, a second pass over the same score must undo the first result: the edge
    // flag is cleared and the three entries are hidden.
    third->beams[0] = BeamNone;
    model.score->setLongRepeatNoteVisibility();
    QVERIFY(!first->longRepeatEdge);
    QVERIFY(first->inLongRepeat && second->inLongRepeat && third->inLongRepeat);
    QCOMPARE(otherVoice->longRepeatPosition, 0);
}

// The Q_OBJECT class is defined in this source file, so its moc file has to be included here too;
// without it the class's meta-object would be undefined at link time.
QTEST_MAIN(TestOctaveMarks)
#include "tst_octavemarks.moc"
