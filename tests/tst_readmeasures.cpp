/*
 * Feeds MusicXML text, from fixture files or built in place, through a score and compares the
 * measures, parts, voices and notes that come out with expected values. A test fills the score
 * through readFile or readText, both of which end in parseScoreXml, and then looks at the measures
 * directly or through the note helper. The score is shared state: it is made before a test or data
 * row and deleted after it, and some tests read a second text into the same score. Indices are
 * zero-based throughout, so voice 1 is slot 0 and voice 5 is slot 4, while the XML counts from 1.
 */
#include "model/direction.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "score.h"
#include "testsupport.h"

#include <QTest>

#include <utility>

// The measure reader and its post-pass, over whole documents.
class TestReadMeasures : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void fixtureShape();
    void chordsAndTimes();
    void carriedAttributes();
    // Qt Test pairs a slot with the slot of the same name ending in _data and runs it once for
    // each row made there. Renaming one without the other leaves the test without its rows.
    void timeSignature_data();
    void timeSignature();
    void multipleRests_data();
    void multipleRests();
    void attributesStayWithTheirPart();
    void barlinesAndEndings_data();
    void barlinesAndEndings();
    void octaveShiftRanges();
    void clefChanges();
    void clefAfterLastNote_data();
    void clefAfterLastNote();
    void staves();
    void wholeRests();

    void beamsThroughRests_data();
    void beamsThroughRests();
    void beamsClosedInTheirMeasure_data();
    void beamsClosedInTheirMeasure();
    void forwards();
    void partCursor_data();
    void partCursor();
    void measureRepeats_data();
    void measureRepeats();
    void badIndices();
    void namedVoicesStayApart();
    void quarterTones();
    void voicesMadeWhereUsed_data();
    void voicesMadeWhereUsed();

private:
    bool readFile(const QString &name);
    bool readText(const QString &text);
    // One part, one measure of the given contents.
    static QString onePart(const QString &body);
    // The arguments are zero-based: note(1, 0, 4, 0) is the first note of voice 5 in the first
    // part's second measure.
    Note *note(int measure, int part, int voice, int index) const;

    // Owned here: made in init and deleted in cleanup. Pointers to measures, parts or notes that a
    // test holds belong to this score and must not be used after it is deleted.
    Score *score = nullptr;
};

// Qt Test calls this before each test function and each data row, so a row starts without what an
// earlier one read. clefAfterLastNote also calls it by hand, after cleanup, to get a second score
// within one row.
void TestReadMeasures::init()
{
    score = new Score(QStringLiteral(KOLVARINE_VERSION), 0, false);
}

void TestReadMeasures::cleanup()
{
    delete score;
    // With the pointer at null, another cleanup without an init between them deletes nothing.
    score = nullptr;
}

bool TestReadMeasures::readFile(const QString &name)
{
    return readText(readTextFile(testDataPath(name)));
}

// Success means only that readError stayed empty. Input that the reader repairs or skips still
// counts as read and is reported in logText, which the tests search separately.
bool TestReadMeasures::readText(const QString &text)
{
    // The text must be in place before the parse, which takes no document of its own as an
    // argument.
    score->fileText = text;
    score->parseScoreXml(false, false);
    return score->readError.isEmpty();
}

// The body goes in as raw XML, so it must be well formed by itself. Two tests edit the result by
// text replacement: measureRepeats looks for the empty measure that an empty body leaves, and
// namedVoicesStayApart for the single closing measure tag. A change to this wording has to be made
// there too.
QString TestReadMeasures::onePart(const QString &body)
{
    return QStringLiteral("<score-partwise><part-list><score-part id=\"P1\"><part-name>A</part-name>"
                          "</score-part></part-list><part id=\"P1\"><measure number=\"1\">")
        + body + QStringLiteral("</measure></part></score-partwise>");
}

// Gives null for a voice that was not made and for an index past the voice's last note. Loops that
// count the index up until null rely on this; callers that dereference the result at once need the
// note to exist.
Note *TestReadMeasures::note(int measure, int part, int voice, int index) const
{
    // Only the voice and the note index may be missing: at() requires the measure itself to exist.
    const Voice *slot = score->measures.at(measure)->voice(part, voice);
    return slot ? slot->notes.value(index) : nullptr;
}

void TestReadMeasures::fixtureShape()
{
    QVERIFY(readFile(QStringLiteral("read-measures.xml")));
    QCOMPARE(score->parts.size(), 2);
    QCOMPARE(score->measures.size(), 4);
    // The second part has no fourth measure: it reads as empty.
    QVERIFY(score->measures[3]->mparts[1].isNull());
    for (const Voice *voice : score->measures[3]->meParts[1]->voices)
        QVERIFY(!voice);
    // A part without any voice counts as having rests only, just as one that writes its rests.
    QVERIFY(score->measures[3]->meParts[1]->restOnlyPart);
}

void TestReadMeasures::chordsAndTimes()
{
    QVERIFY(readFile(QStringLiteral("read-measures.xml")));
    const QList<Note *> &notes = score->measures[0]->meParts[0]->voices[0]->notes;
    QCOMPARE(notes.size(), 6);
    QList<int> times, nth, counts;
    // The three lists run in parallel, one entry for each note, so an index means the same note in
    // all of them.
    for (const Note *n : notes) {
        times << n->time;
        nth << n->nthChord;
        counts << n->numChordNotes;
    }
    // The three notes at time 2 are one chord: its members share a start and move the time on
    // once, by 3, to the last note at 5. With divisions 2 an eighth is 1, so the full 6/8 measure
    // lasts 6.
    QCOMPARE(times, (QList<int>{0, 1, 2, 2, 2, 5}));
    // The chord's first note has number 0, as a note on its own has; the count of chord notes,
    // compared next, is what tells them apart, and it is the same on each member.
    QCOMPARE(nth, (QList<int>{0, 0, 0, 1, 2, 0}));
    QCOMPARE(counts, (QList<int>{1, 1, 3, 3, 3, 1}));
    QCOMPARE(score->measures[0]->measureDuration, 6);
    // A backup of the whole measure takes the cursor back to its start; a forward delays the next voice.
    QCOMPARE(note(0, 0, 1, 0)->time, 2);
    QVERIFY(!score->measures[0]->partMeasureRepeat[0]);
    // An eighth note and an eighth rest in one beat of 6/8 become one beam.
    QCOMPARE(notes[0]->beams[0], BeamUnbeamed);
    QCOMPARE(notes[1]->beams[0], BeamUnbeamed);
    QCOMPARE(notes[0]->beamsConnected[0], BeamBegin);
    QCOMPARE(notes[1]->beamsConnected[0], BeamEnd);
    QCOMPARE(notes[5]->beamsConnected[0], BeamUnbeamed);
}

// Attributes that a measure doesn't write are taken over from the measure before, so each measure
// can be asked for its own signature, divisions and key.
void TestReadMeasures::carriedAttributes()
{
    QVERIFY(readFile(QStringLiteral("read-measures.xml")));
    QList<int> beats, beatTypes, divisions, fifths;
    for (const Measure *m : std::as_const(score->measures)) {
        beats << m->beats;
        beatTypes << m->beat_type;
        divisions << m->divisions;
        fifths << m->fifths;
    }
    // 6/8 from the first measure on: neither number may fall back to a default.
    QCOMPARE(beats, (QList<int>{6, 6, 6, 6}));
    QCOMPARE(beatTypes, (QList<int>{8, 8, 8, 8}));
    QCOMPARE(divisions, (QList<int>{2, 2, 2, 2}));
    // The key changes in the last measure only; the earlier ones must not be touched by it.
    QCOMPARE(fifths, (QList<int>{0, 0, 0, -2}));
    // The flag tells a signature written in this measure from one carried into it: both measures
    // read 6/8, but only the first one gives it.
    QVERIFY(score->measures[0]->timeGiven);
    QVERIFY(!score->measures[1]->timeGiven);
    QCOMPARE(score->measures[0]->userBreakType, BreakLine);
    QCOMPARE(score->measures[0]->userScale, 0.8);
}

// The values of a row are streamed in the order the columns were added, and with exactly their
// types; a mismatch fails at run time, not in the compiler.
void TestReadMeasures::timeSignature_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("beats");
    QTest::addColumn<int>("beatType");
    QTest::newRow("simple") << "<beats>3</beats><beat-type>8</beat-type>" << 3 << 8;
    // Of a composite signature the last pair stays, as with any repeated element.
    QTest::newRow("composite") << "<beats>3</beats><beat-type>8</beat-type><beats>2</beats><beat-type>4</beat-type>"
                               << 2 << 4;
    // A time element without any numbers leaves 4/4 in force.
    QTest::newRow("senza misura") << "<senza-misura/>" << 4 << 4;
    // The text 3+2 is not a single number, so the beats read as 0 instead of 5, while the beat
    // type beside it is still read as 8. Code that divides by the beats has to expect this 0.
    QTest::newRow("sum of beats") << "<beats>3+2</beats><beat-type>8</beat-type>" << 0 << 8;
}

void TestReadMeasures::timeSignature()
{
    QFETCH(QString, time);
    QFETCH(int, beats);
    QFETCH(int, beatType);
    QVERIFY(readText(onePart(QStringLiteral("<attributes><time>") + time + QStringLiteral("</time></attributes>"))));
    const Measure *m = score->measures[0];
    // Holds for each row, also where the element has no numbers or a sum: the flag follows the
    // presence of the time element, not the success of reading its contents.
    QVERIFY(m->timeGiven);
    QCOMPARE(m->beats, beats);
    QCOMPARE(m->beat_type, beatType);
}

void TestReadMeasures::multipleRests_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<int>("rests");
    QTest::newRow("multiple rest") << "<measure-style><multiple-rest>3</multiple-rest></measure-style>" << 3;
    // The second measure-style takes back what the first one set: 3 is read, then a style with
    // slashes alone leaves 0.
    QTest::newRow("slashes only") << "<measure-style><multiple-rest>3</multiple-rest></measure-style>"
                                     "<measure-style><slash type=\"start\"/></measure-style>" << 0;
    QTest::newRow("no measure style") << "<divisions>1</divisions>" << 0;
}

void TestReadMeasures::multipleRests()
{
    QFETCH(QString, attributes);
    QFETCH(int, rests);
    QVERIFY(readText(onePart(QStringLiteral("<attributes>") + attributes
                             + QStringLiteral("</attributes><note><rest/><duration>4</duration></note>"))));
    // The body has just one measure although the row asks for 3 rests: the count is kept as a
    // number on the measure and not unfolded into further measures.
    QCOMPARE(score->measures[0]->multiMeasureRests, rests);
}

void TestReadMeasures::attributesStayWithTheirPart()
{
    // The clef after the first part's last note in measure 3 holds from measure 4 on in
    // that part; it never becomes the second part's clef.
    QVERIFY(readFile(QStringLiteral("read-measures.xml")));
    const MePart *second = score->measures[2]->meParts[1];
    // The second part has a clef here without having written one in this measure, so the values
    // below are carried from its own earlier clefs.
    QVERIFY(!second->clefGiven[0]);
    QCOMPARE(second->clef[0].sign, QStringLiteral("G"));
    QCOMPARE(second->clef[1].sign, QStringLiteral("F"));
    // The two notes stand on either side of the change: the third note of measure 3 still reads F,
    // and the first note of measure 4 reads G.
    QCOMPARE(note(2, 0, 0, 2)->clef.sign, QStringLiteral("F"));
    QCOMPARE(note(3, 0, 0, 0)->clef.sign, QStringLiteral("G"));
    QCOMPARE(score->measures[3]->meParts[0]->clef[0].sign, QStringLiteral("G"));
}

// The same fixture gives two different ending offsets, depending on the writing direction of the
// page.
void TestReadMeasures::barlinesAndEndings_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QPointF>("offset");
    QTest::newRow("vertical writing") << false << QPointF(0.1, 0.2);
    QTest::newRow("horizontal writing") << true << QPointF(0.2, -0.8);
}

void TestReadMeasures::barlinesAndEndings()
{
    QFETCH(bool, horizontal);
    QFETCH(QPointF, offset);
    // Has to be set before the read, because the offset stored on the measure is settled by the
    // time the read returns.
    score->page->scoreHorizontalQ = horizontal;
    QVERIFY(readFile(QStringLiteral("read-measures.xml")));
    const Measure *m = score->measures[0];
    // The ending covers a list, "1, 2", which is no single number: the number stays 0 and the text
    // keeps what was written. A lone "3", as in the second half of this test, is read as the
    // number 3.
    QCOMPARE(m->endingNumber, 0);
    QCOMPARE(m->endingNumberText, QStringLiteral("1, 2"));
    QCOMPARE(m->endingType, 4);
    QCOMPARE(m->endingOffset, offset);
    QVERIFY(m->leftBarLine && m->rightBarLine);
    QCOMPARE(m->rightBarlineStyle, BarLightHeavy);
    QCOMPARE(m->rightRepeat, 2);
    QCOMPARE(m->leftRepeat, 0);
    QVERIFY(!score->measures[1]->rightBarLine);

    // The third barline names no location. The checks below expect dotted on the left and regular
    // on the right, so its heavy-light style must replace neither of them.
    const QString ending = QStringLiteral(
        "<barline location=\"left\"><ending number=\"3\" type=\"start\"><vorne-offset x=\"1\" y=\"-2\"/></ending>"
        "<repeat direction=\"forward\"/><bar-style>dotted</bar-style></barline>"
        "<barline location=\"right\"><ending number=\"3\" type=\"discontinue\"/><bar-style>regular</bar-style></barline>"
        "<barline><bar-style>heavy-light</bar-style></barline>");
    QVERIFY(readText(onePart(ending)));
    // Looked up again because the second read fills the score anew; the pointer from the first
    // read is not used past this point.
    m = score->measures[0];
    QCOMPARE(m->endingNumber, 3);
    // A start on the left barline and a discontinue on the right one are combined in one value for
    // the measure, here 5.
    QCOMPARE(m->endingType, 5);
    // An offset given by the vorne-offset element is kept as written: (1, -2) is expected in both
    // writing directions, unlike the fixture's offset above.
    QCOMPARE(m->endingOffset, QPointF(1, -2));
    QCOMPARE(m->leftRepeat, 1);
    QCOMPARE(m->leftBarlineStyle, BarDotted);
    QCOMPARE(m->rightBarlineStyle, BarRegular);
}

void TestReadMeasures::octaveShiftRanges()
{
    QVERIFY(readFile(QStringLiteral("read-measures.xml")));
    QList<int> shifts;
    // The three measures are read as one run of notes, since the shift crosses bar lines: it
    // starts on the second note of measure 2 and stops on the second note of measure 4.
    for (int m = 1; m < 4; ++m) {
        for (const Note *n : score->measures[m]->meParts[0]->voices[0]->notes)
            shifts << n->octaveShiftIndex;
    }
    // A shift down gives -7 and the shift up further below gives 7. The note with the stop mark is
    // still shifted; the change back to 0 comes with the note after it.
    QCOMPARE(shifts, (QList<int>{0, -7, -7, -7, -7, -7, -7, -7, 0}));
    QCOMPARE(note(1, 0, 0, 1)->octaveShiftMark, OctaveShiftDownStart);
    QCOMPARE(note(3, 0, 0, 1)->octaveShiftMark, OctaveShiftStop);

    // A start and a stop on one note shift only what starts within that note.
    const QString shifted = QStringLiteral(
        "<attributes><divisions>1</divisions></attributes>"
        "<note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note>"
        "<direction><direction-type><octave-shift type=\"up\"/></direction-type></direction>"
        "<note><pitch><step>D</step><octave>4</octave></pitch><duration>2</duration><type>half</type></note>"
        "<direction><direction-type><octave-shift type=\"stop\"/></direction-type></direction>"
        "<backup><duration>3</duration></backup>"
        "<note><pitch><step>E</step><octave>4</octave></pitch><duration>2</duration><voice>2</voice><type>half</type></note>"
        "<note><pitch><step>F</step><octave>4</octave></pitch><duration>1</duration><voice>2</voice><type>quarter</type></note>"
        "<backup><duration>3</duration></backup>"
        "<note><pitch><step>G</step><octave>4</octave></pitch><duration>3</duration><voice>5</voice><type>half</type><dot/></note>");
    QVERIFY(readText(onePart(shifted)));
    // The stop direction stands after D and marks the note it follows, not the next one. As the
    // start stands right before D, one note gets both, which needs a mark of its own.
    QCOMPARE(note(0, 0, 0, 1)->octaveShiftMark, OctaveShiftUpStartStop);
    QCOMPARE(note(0, 0, 0, 0)->octaveShiftIndex, 0);
    QCOMPARE(note(0, 0, 0, 1)->octaveShiftIndex, 7);
    // The shift covers D, from time 1 to 3. E starts at 0 and sounds on into that range, but the
    // start decides, so it stays unshifted; F starts at 2 and takes the 7, though the direction
    // was written among voice 1's notes.
    QCOMPARE(note(0, 0, 1, 0)->octaveShiftIndex, 0);
    QCOMPARE(note(0, 0, 1, 1)->octaveShiftIndex, 7);
    // Voice 5 belongs to the second staff's group of voices.
    QCOMPARE(note(0, 0, 4, 0)->octaveShiftIndex, 0);

    // A stop before a voice's first note and a start after its last have no note to mark.
    const QString stray = QStringLiteral(
        "<direction><direction-type><octave-shift type=\"stop\"/></direction-type></direction>"
        "<note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note>"
        "<note><pitch><step>D</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note>"
        "<direction><direction-type><octave-shift type=\"down\"/></direction-type></direction>");
    QVERIFY(readText(onePart(stray)));
    QCOMPARE(note(0, 0, 0, 0)->octaveShiftMark, OctaveShiftNone);
    QCOMPARE(note(0, 0, 0, 1)->octaveShiftMark, OctaveShiftNone);
    // A start that finds no note after it must not reach back to the note before it.
    QCOMPARE(note(0, 0, 0, 1)->octaveShiftIndex, 0);
}

void TestReadMeasures::clefChanges()
{
    QVERIFY(readFile(QStringLiteral("read-measures.xml")));
    QStringList signs;
    for (const Note *n : score->measures[0]->meParts[0]->voices[0]->notes)
        signs << n->clef.sign;
    // The change comes in front of the sixth note, and the chord members before it keep the G of
    // their chord.
    QCOMPARE(signs, (QStringList{"G", "G", "G", "G", "G", "F"}));
    QVERIFY(note(0, 0, 0, 5)->clefChange);
    // This note of the second voice starts at time 2, before the clef changes at time 5. It is
    // read after the change in the file, so the clef has to be found by time and not by order of
    // reading.
    QCOMPARE(note(0, 0, 1, 0)->clef.sign, QStringLiteral("G"));
    QVERIFY(score->measures[0]->meParts[0]->clefGiven[0]);
    // The change carries into the next measures until another clef.
    QCOMPARE(note(1, 0, 0, 0)->clef.sign, QStringLiteral("F"));
    // The clef of a measure is the one at its start; the F that the first measure ended with
    // becomes the starting clef here without being written again.
    QCOMPARE(score->measures[1]->meParts[0]->clef[0].sign, QStringLiteral("F"));

    // More clef changes in one measure than a fixed table would hold.
    QString body = QStringLiteral("<attributes><divisions>1</divisions><clef><sign>G</sign></clef></attributes>");
    // Seven changes for eight notes: the first note takes the G of the opening attributes, and
    // note i takes changes[i - 1], down to TAB for the last one. The loop bound below must stay
    // one more than this list's length.
    const QStringList changes = {"F", "C", "G", "F", "C", "percussion", "TAB"};
    for (int i = 0; i < 8; ++i) {
        if (i > 0)
            body += QStringLiteral("<attributes><clef><sign>%1</sign></clef></attributes>").arg(changes[i - 1]);
        body += QStringLiteral("<note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note>");
    }
    // The lookups below read the new measures, and signs is emptied first because it still holds
    // the fixture's clefs.
    QVERIFY(readText(onePart(body)));
    signs.clear();
    for (const Note *n : score->measures[0]->meParts[0]->voices[0]->notes)
        signs << n->clef.sign;
    QCOMPARE(signs, QStringList{"G"} + changes);
}

// Runs each file three times: as read, and after being written and read again in each of two
// modes. The mode is held as an int so that -1 can stand for no writing at all, which works as
// long as no mode has a negative value.
void TestReadMeasures::clefAfterLastNote_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("saved");
    for (const char *file : {"clefs/end-change-two-staves.xml", "clefs/end-change-one-part.xml"}) {
        QTest::addRow("%s as read", file) << file << -1;
        QTest::addRow("%s saved", file) << file << int(ExportOwn);
        QTest::addRow("%s exported", file) << file << int(ExportClean);
    }
}

// A staff's clef that changes after its last note of a measure holds from the next measure on,
// kept where it stands, and through a save or an export and a read again; no other staff takes it.
void TestReadMeasures::clefAfterLastNote()
{
    QFETCH(QString, file);
    QFETCH(int, saved);
    QVERIFY(readFile(file));
    if (saved >= 0) {
        // The text must be taken before cleanup deletes the score it comes from. The second read
        // goes into a new score, so a clef lost in writing can't be hidden by what the first one
        // still held.
        const QString text = score->updateSaveXml(ExportMusicXMLMode(saved));
        cleanup();
        init();
        QVERIFY(readText(text));
    }
    // The score is reached through this at the time of the call, so the lambda would follow a
    // replaced score. It stops at the first index without a note and gives an empty list for a
    // voice that was not made.
    const auto signs = [this](int m, int slot) {
        QStringList found;
        for (int i = 0; note(m, 0, slot, i); ++i)
            found << note(m, 0, slot, i)->clef.sign;
        return found;
    };
    // Two changes lie in the first measure: to F in front of the third note, and back to G after
    // the last one. The second has no note to sit on and shows up only in endClef.
    QCOMPARE(signs(0, 0), (QStringList{"G", "G", "F", "F"}));
    QVERIFY(note(0, 0, 0, 2)->clefChange);
    const MePart *first = score->measures[0]->meParts[0];
    // The starting clef stays G through both changes; only endClef says what the next measure
    // begins with.
    QCOMPARE(first->clef[0].sign, QStringLiteral("G"));
    // Set just for a clef that changes after the staff's last note. The value is checked for
    // presence first, because the next line reads through it.
    QVERIFY(first->endClef[0].has_value());
    QCOMPARE(first->endClef[0]->sign, QStringLiteral("G"));
    for (int m = 1; m < 3; ++m) {
        const MePart *later = score->measures[m]->meParts[0];
        QCOMPARE(later->clef[0].sign, QStringLiteral("G"));
        // The later measures carry the G over: it is neither marked as written there nor kept as
        // an ending clef a second time.
        QVERIFY(!later->clefGiven[0]);
        QVERIFY(!later->endClef[0]);
        // These measures hold either four notes or one, and a fourth note tells which. The
        // expected list repeats G that many times, so a measure of two or three notes would fail
        // here.
        QCOMPARE(signs(m, 0), QStringList(note(m, 0, 0, 3) ? 4 : 1, QStringLiteral("G")));
    }
    // Only the file with two staves has a second staff to check. Its notes stand in voice 5, slot
    // 4, one in each measure, and must stay in F while the first staff changes.
    if (score->parts[0]->nStaves == 2) {
        QVERIFY(!first->endClef[1]);
        for (int m = 0; m < 3; ++m)
            QCOMPARE(signs(m, 4), QStringList{"F"});
    }
}

void TestReadMeasures::staves()
{
    QVERIFY(readFile(QStringLiteral("read-measures.xml")));
    QCOMPARE(score->parts[1]->nStaves, 2);
    const MePart *m1 = score->measures[0]->meParts[1];
    QVERIFY(m1->clefGiven[0] && m1->clefGiven[1]);
    QCOMPARE(m1->clef[1].sign, QStringLiteral("F"));
    // A clef for a staff that can't exist is noted in the log and left out; the read as a whole
    // still succeeds.
    QVERIFY(score->logText.contains(QStringLiteral("clef number 9")));
    const MePart *m2 = score->measures[1]->meParts[1];
    // The first index is the staff and the second the voice slot: voice 1 stands on the first
    // staff, voice 5 on the second and not on the first.
    QVERIFY(m2->staffVoices[0][0]);
    QVERIFY(m2->staffVoices[1][4]);
    QVERIFY(!m2->staffVoices[0][4]);
    QCOMPARE(note(1, 1, 4, 0)->clef.sign, QStringLiteral("F"));
    QCOMPARE(note(1, 1, 0, 0)->dots, 1);
}

void TestReadMeasures::wholeRests()
{
    QVERIFY(readFile(QStringLiteral("read-measures.xml")));
    const MePart *rest = score->measures[0]->meParts[1];
    QVERIFY(rest->wholeMeasureRest[0]);
    QVERIFY(rest->restOnlyPart);
    QVERIFY(!score->measures[0]->meParts[0]->restOnlyPart);
    QVERIFY(!score->measures[1]->meParts[1]->restOnlyPart);

    // The two properties differ here. The rest of 4 quarters fills a 4/4 measure and counts as a
    // whole-measure rest although it has no measure attribute, but the note in voice 2 keeps the
    // part from being rests only.
    QVERIFY(readText(onePart(QStringLiteral(
        "<attributes><divisions>1</divisions></attributes>"
        "<note><rest/><duration>4</duration></note><backup><duration>4</duration></backup>"
        "<note><pitch><step>C</step><octave>4</octave></pitch><duration>4</duration><voice>2</voice><type>whole</type></note>"))));
    QVERIFY(score->measures[0]->meParts[0]->wholeMeasureRest[0]);
    QVERIFY(!score->measures[0]->meParts[0]->restOnlyPart);
}

// The expected numbers are the first-level states in beamsConnected, one for each note or rest. A
// joined pair reads 1 and 3, and a pair left apart reads 6 and 6.
void TestReadMeasures::beamsThroughRests_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("divisions");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QList<int>>("connected");

    const auto n = [](int duration, const char *type, const char *beam = nullptr) {
        return QStringLiteral("<note><pitch><step>C</step><octave>5</octave></pitch><duration>%1</duration>"
                              "<type>%2</type>%3</note>")
            .arg(duration)
            .arg(QLatin1String(type))
            .arg(beam ? QStringLiteral("<beam number=\"1\">%1</beam>").arg(QLatin1String(beam)) : QString());
    };
    const auto r = [](int duration, const char *type) {
        return QStringLiteral("<note><rest/><duration>%1</duration><type>%2</type></note>")
            .arg(duration)
            .arg(QLatin1String(type));
    };
    // With divisions 2 the beat is 2 long: the note at 0 and the rest at 1 share the first beat
    // and are joined. The next two rows have the same notes under 5/8 and 2/2, where nothing is
    // joined.
    QTest::newRow("3/4") << "3/4" << 2 << n(1, "eighth") + r(1, "eighth") << QList<int>{1, 3};
    QTest::newRow("5/8") << "5/8" << 2 << n(1, "eighth") + r(1, "eighth") << QList<int>{6, 6};
    QTest::newRow("2/2") << "2/2" << 2 << n(1, "eighth") + r(1, "eighth") << QList<int>{6, 6};
    // In 6/8 the beat is three eighths: half of divisions 4 is 2, times 3 gives 6. The note at 0
    // and the rest at 2 both lie within it.
    QTest::newRow("6/8, unit 6") << "6/8" << 4 << n(2, "eighth") + r(2, "eighth") << QList<int>{1, 3};
    // With divisions 3 the half is rounded down first: the unit is 3, and time 3 starts a beat.
    QTest::newRow("6/8, unit 3") << "6/8" << 3 << n(3, "eighth") + r(1, "eighth") << QList<int>{6, 6};
    // Joining needs a rest: two notes the file leaves unbeamed stay so, even within one beat.
    QTest::newRow("two notes") << "3/4" << 2 << n(1, "eighth") + n(1, "eighth") << QList<int>{6, 6};
    // The rest takes over the start of the file's beam: it reads 1, and the note that began the
    // beam moves to 2, the middle of the group. The whole group, 1 + 1 + 2, fills one beat of 4.
    QTest::newRow("rest starts a beam") << "2/4" << 4 << r(1, "16th") + n(1, "16th", "begin") + n(2, "eighth", "end")
                                        << QList<int>{1, 2, 3};
    // A quarter rest can't carry a beam and has no state at all, so the eighth after it stays
    // alone.
    QTest::newRow("quarter rest") << "3/4" << 2 << r(2, "quarter") + n(1, "eighth") << QList<int>{0, 6};
    // Divisions of 0 give a beat without length. The read must come through it, and the pair is
    // left apart.
    QTest::newRow("divisions 0") << "3/4" << 0 << n(1, "eighth") + r(1, "eighth") << QList<int>{6, 6};
    // Half of the divisions times 3 is 3000000000, more than a 32-bit int holds, so the beat has
    // to be computed in a wider type. The notes at 0 and 1 then lie in the first beat and are
    // joined.
    QTest::newRow("divisions huge") << "6/8" << 2000000000 << n(1, "eighth") + r(1, "eighth") << QList<int>{1, 3};
}

void TestReadMeasures::beamsThroughRests()
{
    QFETCH(QString, time);
    QFETCH(int, divisions);
    QFETCH(QString, notes);
    QFETCH(QList<int>, connected);
    const QStringList signature = time.split(QLatin1Char('/'));
    QVERIFY(readText(onePart(QStringLiteral("<attributes><divisions>%1</divisions><time><beats>%2</beats>"
                                            "<beat-type>%3</beat-type></time></attributes>")
                                 .arg(divisions)
                                 .arg(signature[0], signature[1])
                             + notes)));
    QList<int> states;
    for (const Note *n : score->measures[0]->meParts[0]->voices[0]->notes)
        states << n->beamsConnected[0];
    QCOMPARE(states, connected);
}

void TestReadMeasures::beamsClosedInTheirMeasure_data()
{
    QTest::addColumn<QString>("notes");
    // Each note's first and second beam levels as drawn.
    QTest::addColumn<QList<int>>("levels");
    // An eighth, or a 16th where a second level is given, with its beams as the file writes them.
    const auto n = [](const char *first, const char *second = nullptr) {
        QString beams = first ? QStringLiteral("<beam number=\"1\">%1</beam>").arg(QLatin1String(first)) : QString();
        if (second)
            beams += QStringLiteral("<beam number=\"2\">%1</beam>").arg(QLatin1String(second));
        return QStringLiteral("<note><pitch><step>C</step><octave>5</octave></pitch><duration>1</duration>"
                              "<type>%1</type>%2</note>")
            .arg(second ? QStringLiteral("16th") : QStringLiteral("eighth"), beams);
    };
    // Plain ints, since the levels column is a list of int and the rows would be hard to read with
    // the full names.
    const int none = BeamNone;
    const int begin = BeamBegin;
    const int more = BeamContinue;
    const int end = BeamEnd;
    const int lone = BeamUnbeamed;
    // Two values for each note, first level before second. This group is complete in its measure
    // and comes through unchanged.
    QTest::newRow("whole group") << n("begin") + n("continue") + n("end") << QList<int>{begin, none, more, none, end, none};
    // The measure opens in the middle of a beam, so its first continue has to become a begin. The
    // last note has no beam in the file and reads as unbeamed.
    QTest::newRow("continued over the bar line")
        << n("continue") + n("end") + n(nullptr) << QList<int>{begin, none, end, none, lone, none};
    // The group is still open at the end of the measure, so its last continue becomes the end.
    QTest::newRow("run on over the bar line") << n(nullptr) + n("begin") + n("continue")
                                              << QList<int>{lone, none, begin, none, end, none};
    // Open on both sides: the first continue becomes the begin, the last one the end, and only the
    // middle one stays.
    QTest::newRow("through the measure")
        << n("continue") + n("continue") + n("continue") << QList<int>{begin, none, more, none, end, none};
    // A group of one note can't be drawn as a beam, so it becomes an unbeamed note. The next two
    // rows do the same for a begin with nothing after it and for two ends in a row, each a group
    // of its own.
    QTest::newRow("lone end") << n("end") + n(nullptr) << QList<int>{lone, none, lone, none};
    QTest::newRow("lone begin") << n(nullptr) + n("begin") << QList<int>{lone, none, lone, none};
    QTest::newRow("two ends") << n("end") + n("end") << QList<int>{lone, none, lone, none};
    // A new begin closes the group still open before it: the continue in second place becomes an
    // end, and the third note starts a second group.
    QTest::newRow("begun again before the end")
        << n("begin") + n("continue") + n("begin") + n("end") << QList<int>{begin, none, end, none, begin, none, end, none};
    // The second level is closed by the same rule as the first, on its own.
    QTest::newRow("second level over the bar line")
        << n("continue", "continue") + n("end", "end") << QList<int>{begin, begin, end, end};
    // On the second level a single note becomes a hook instead of an unbeamed note. The continue,
    // which came from before the measure, turns into a backward hook, and the begin without a
    // partner into a forward hook.
    QTest::newRow("second level hooks") << n("continue", "continue") + n("continue") + n("end", "begin")
                                        << QList<int>{begin, int(BeamBackwardHook), more, none, end, int(BeamForwardHook)};
}

// A file may run a beam on over a bar line: each group is closed within its measure, so that
// its notes are drawn with their stems and beam (or as unbeamed notes with their flags), never
// as bare heads.
void TestReadMeasures::beamsClosedInTheirMeasure()
{
    QFETCH(QString, notes);
    QFETCH(QList<int>, levels);
    QVERIFY(readText(onePart(QStringLiteral("<attributes><divisions>2</divisions><time><beats>4</beats>"
                                            "<beat-type>4</beat-type></time></attributes>")
                             + notes)));
    QList<int> read;
    // Checks beams, the file's own levels after closing, and not beamsConnected, where joins with
    // rests are kept.
    for (const Note *note : score->measures[0]->meParts[0]->voices[0]->notes)
        read << note->beams[0] << note->beams[1];
    QCOMPARE(read, levels);
}

void TestReadMeasures::forwards()
{
    const QString body = QStringLiteral(
        "<attributes><divisions>2</divisions></attributes>"
        "<forward><duration>1</duration></forward><forward><duration>2</duration></forward>"
        "<note><pitch><step>C</step><octave>4</octave></pitch><duration>2</duration><type>quarter</type></note>"
        "<forward><duration>1</duration></forward>"
        "<note><chord/><pitch><step>E</step><octave>4</octave></pitch><duration>2</duration><type>quarter</type></note>"
        "<note><pitch><step>G</step><octave>4</octave></pitch><duration>2</duration><type>quarter</type></note>"
        "<forward><duration>5</duration></forward><backup><duration>8</duration></backup>"
        "<note><pitch><step>D</step><octave>4</octave></pitch><duration>2</duration><voice>2</voice><type>quarter</type></note>");
    QVERIFY(readText(onePart(body)));
    // The forwards before the first note are a silent gap of the voice, not a measure repeat.
    QVERIFY(!score->measures[0]->partMeasureRepeat[0]);
    // The two forwards add up: 1 + 2 puts C at 3.
    QCOMPARE(note(0, 0, 0, 0)->time, 3);
    // A chord member sounds with the note before it, whatever forward stands between them.
    QCOMPARE(note(0, 0, 0, 1)->time, 3);
    // C ends at 5 and the forward of 1 moves the cursor to 6. The chord member E starts back at 3
    // without moving the cursor, so G stands at 6 and ends at 8.
    QCOMPARE(note(0, 0, 0, 2)->time, 6);
    // The measure lasts to the end of its last note, 8. The closing forward of 5 takes the cursor
    // to 13 but adds no length; the backup of 8 then counts from 13 and gives the 5 checked below.
    QCOMPARE(score->measures[0]->measureDuration, 8);
    // A backup goes back from where the last forward left the cursor, past the measure's end.
    QCOMPARE(note(0, 0, 1, 0)->time, 5);
}

// The part has one cursor that notes, backups and forwards of all voices move together, and a
// voice has none of its own. The rows give the expected start times of the notes in voice 1 and
// voice 2.
void TestReadMeasures::partCursor_data()
{
    // The extra element goes in front of the pitch, where MusicXML has grace and chord.
    const auto note = [](const char *step, int duration, int voice, const char *extra = "") {
        return QStringLiteral("<note>%4<pitch><step>%1</step><octave>4</octave></pitch><duration>%2</duration>"
                              "<voice>%3</voice></note>")
            .arg(QLatin1String(step))
            .arg(duration)
            .arg(voice)
            .arg(QLatin1String(extra));
    };
    const auto backup = [](int duration) {
        return QStringLiteral("<backup><duration>%1</duration></backup>").arg(duration);
    };
    QTest::addColumn<QString>("body");
    QTest::addColumn<QList<int>>("first");
    QTest::addColumn<QList<int>>("second");
    // Divisions 2: a quarter is 2.
    QTest::newRow("backup of part of the measure")
        << note("C", 2, 1) + note("D", 4, 1) + backup(4) + note("E", 2, 2) + note("F", 2, 2)
        << QList<int>{0, 2} << QList<int>{2, 4};
    // C is at 0 and D at 2, ending at 4. The first backup goes to 2 for E, G follows at 4 in voice
    // 1 and ends at 6, and the second backup goes to 4 for A.
    QTest::newRow("voice written beat by beat between the other's notes")
        << note("C", 2, 1) + note("D", 2, 1) + backup(2) + note("E", 2, 2) + note("G", 2, 1) + backup(2)
            + note("A", 2, 2)
        << QList<int>{0, 2, 4} << QList<int>{2, 4};
    // After the backup E runs from 0 to 4 in voice 2, so D lands at 4 and not at 2, where voice 1
    // had stopped. Voice 1 has a gap from 2 to 4.
    QTest::newRow("voice leaves its own time to the other")
        << note("C", 2, 1) + backup(2) + note("E", 4, 2) + note("D", 2, 1) << QList<int>{0, 4} << QList<int>{0};
    // A dotted eighth (3) with an eighth (2) in one chord: the chord lasts as its first note.
    QTest::newRow("chord with a shorter later note")
        << note("C", 3, 1) + note("E", 2, 1, "<chord/>") + note("D", 1, 1) + note("F", 4, 1)
        << QList<int>{0, 0, 3, 4} << QList<int>{};
    // A grace note shares the start of the note after it: C and D are both at 0, and the grace
    // chord of E and G is at 2 together with F. The chord adds no time either.
    QTest::newRow("grace notes take no time")
        << note("C", 0, 1, "<grace/>") + note("D", 2, 1) + note("E", 0, 1, "<grace/>")
            + note("G", 0, 1, "<grace/><chord/>") + note("F", 2, 1)
        << QList<int>{0, 0, 2, 2, 2} << QList<int>{};
}

void TestReadMeasures::partCursor()
{
    QFETCH(QString, body);
    QFETCH(QList<int>, first);
    QFETCH(QList<int>, second);
    QVERIFY(readText(onePart(QStringLiteral("<attributes><divisions>2</divisions></attributes>") + body)));
    // A voice that no note uses gives an empty list, because note() returns null at once. That is
    // how rows with an empty second list check that no second voice appeared.
    for (const auto &[slot, expected] : {std::pair(0, first), std::pair(1, second)}) {
        QList<int> times;
        for (int i = 0; note(0, 0, slot, i); ++i)
            times << note(0, 0, slot, i)->time;
        QCOMPARE(times, expected);
    }
}

void TestReadMeasures::namedVoicesStayApart()
{
    // Two voices named by words, each with its own timeline after a backup; the names keep
    // their numbers in the next measure.
    const QString element = QStringLiteral("<note><pitch><step>%1</step><octave>4</octave></pitch>"
                                        "<duration>4</duration><voice>%2</voice><type>whole</type></note>");
    const QString measure = QStringLiteral("<attributes><divisions>1</divisions></attributes>") + element.arg("C", "upper")
        + QStringLiteral("<backup><duration>4</duration></backup>") + element.arg("A", "lower");
    // The first measure's body has no closing measure tag of its own, so the replacement finds
    // exactly one place and puts the second measure behind it.
    const QString text = onePart(measure).replace(
        QStringLiteral("</measure>"),
        QStringLiteral("</measure><measure number=\"2\">") + element.arg("D", "upper") + QStringLiteral("</measure>"));
    QVERIFY(readText(text));
    // Names are given numbers from the top down: "upper" comes first and gets voice 32, slot 31,
    // then "lower" gets voice 31, slot 30. This keeps them away from the low numbers that files
    // normally use.
    QCOMPARE(note(0, 0, 31, 0)->step, QStringLiteral("C"));
    QCOMPARE(note(0, 0, 30, 0)->step, QStringLiteral("A"));
    // The backup of 4 takes the cursor to the start again, so the second named voice starts at 0.
    QCOMPARE(note(0, 0, 30, 0)->time, 0);
    // The name must find the same slot again in the next measure and not be given a new number.
    QCOMPARE(note(1, 0, 31, 0)->step, QStringLiteral("D"));
    QVERIFY(score->logText.contains(QStringLiteral("voice \"upper\" is read as voice 32")));
}

// Each entry of bodies is one measure, and repeats has one value for each measure. With divisions
// 2 a full 4/4 measure is 8: the whole note lasts 8, and a call of eighths adds 2.
void TestReadMeasures::measureRepeats_data()
{
    QTest::addColumn<QStringList>("bodies");
    QTest::addColumn<QList<bool>>("repeats");
    const QString eighths = QStringLiteral(
        "<note><pitch><step>C</step><octave>5</octave></pitch><duration>1</duration><voice>%1</voice><type>eighth</type></note>"
        "<note><pitch><step>D</step><octave>5</octave></pitch><duration>1</duration><voice>%1</voice><type>eighth</type></note>");
    const QString whole = QStringLiteral(
        "<note><pitch><step>E</step><octave>5</octave></pitch><duration>8</duration><voice>1</voice><type>whole</type></note>");
    const QString forward = QStringLiteral("<forward><duration>%1</duration></forward>");
    const QString voiceForward = QStringLiteral("<forward><duration>%1</duration><voice>%2</voice></forward>");
    const QString backup = QStringLiteral("<backup><duration>8</duration></backup>");
    const QString style = QStringLiteral("<attributes><measure-style><measure-repeat type=\"%1\">1</measure-repeat>"
                                         "</measure-style></attributes>");
    // The forward of 2 and three pairs of eighths fill the 8. The row holds the leading gap
    // against being taken for a repeat.
    QTest::newRow("a gap before the first voice's notes")
        << QStringList{forward.arg(2) + eighths.arg(1) + eighths.arg(1) + eighths.arg(1)} << QList<bool>{false};
    QTest::newRow("a gap of the first voice named") << QStringList{voiceForward.arg(6).arg(1) + eighths.arg(1)}
                                                  << QList<bool>{false};
    QTest::newRow("a gap of the second voice before its notes")
        << QStringList{voiceForward.arg(2).arg(2) + eighths.arg(2) + eighths.arg(2) + eighths.arg(2)}
        << QList<bool>{false};
    // The second measure is nothing but a forward of its full length, and still counts as silence.
    QTest::newRow("a forward for the whole first voice") << QStringList{whole, forward.arg(8)}
                                                       << QList<bool>{false, false};
    QTest::newRow("a forward for the first voice, a second voice under it")
        << QStringList{whole, forward.arg(8) + backup + eighths.arg(2)} << QList<bool>{false, false};
    // The mark lasts over measures that don't mention it: it starts in the second, holds in the
    // empty third, and the measure with the stop is already outside.
    QTest::newRow("the file's measure-repeat style to its stop")
        << QStringList{whole, style.arg(QStringLiteral("start")), QString(), style.arg(QStringLiteral("stop")) + whole}
        << QList<bool>{false, true, true, false};
    // Notes written under the style don't cancel it; the mark alone decides.
    QTest::newRow("the file's measure-repeat style over written notes")
        << QStringList{whole, style.arg(QStringLiteral("start")) + whole} << QList<bool>{false, true};
    QTest::newRow("the file's measure-repeat style over a measure rest")
        << QStringList{whole, style.arg(QStringLiteral("start")) + QStringLiteral("<note><rest measure=\"yes\"/><duration>8</duration><voice>1</voice></note>")}
        << QList<bool>{false, true};
}

// A measure repeat is a measure the file's measure-repeat style marks, whatever it holds; a
// forward is silence, before a voice's notes or for the whole measure.
void TestReadMeasures::measureRepeats()
{
    QFETCH(QStringList, bodies);
    QFETCH(QList<bool>, repeats);
    QString measures;
    for (int m = 0; m < bodies.size(); ++m) {
        // Only the first measure writes divisions; the others rely on them being carried over.
        const QString attributes = m == 0 ? QStringLiteral("<attributes><divisions>2</divisions></attributes>") : QString();
        measures += QStringLiteral("<measure number=\"%1\">").arg(m + 1) + attributes + bodies[m]
            + QStringLiteral("</measure>");
    }
    // An empty body leaves exactly this measure element, which is swapped for the whole run. If
    // onePart wrote it differently, nothing would be replaced and the text would have a single
    // empty measure.
    const QString text = onePart(QString()).replace(QStringLiteral("<measure number=\"1\"></measure>"), measures);
    QVERIFY(readText(text));
    QList<bool> found;
    for (const Measure *measure : std::as_const(score->measures))
        found << measure->partMeasureRepeat.value(0);
    QCOMPARE(found, repeats);
}

// Numbers outside their range must neither stop the read nor raise a question to the user. Each
// one is brought into range, ignored or skipped together with its note, and leaves a line in the
// log.
void TestReadMeasures::badIndices()
{
    ScriptedPrompter prompter;
    // The clef number is the smallest 32-bit int, so subtracting 1 to make an index would overflow
    // unless the range is checked first.
    const QString body = QStringLiteral(
        "<attributes><divisions>1</divisions><staves>12</staves>"
        "<clef number=\"-2147483648\"><sign>F</sign></clef></attributes>"
        "<direction><direction-type><words>early</words></direction-type></direction>"
        "<backup><duration>0</duration></backup>"
        "<note><chord/><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note>"
        "<note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration><voice>40</voice><type>quarter</type></note>"
        "<note><pitch><step>D</step><octave>4</octave></pitch><duration>1</duration><voice>0</voice><staff>11</staff><type>quarter</type></note>"
        "<note><pitch><step>E</step><octave>4</octave></pitch><duration>1</duration><voice>32</voice><type>quarter</type><beam number=\"8\">begin</beam></note>");
    QVERIFY(readText(onePart(body)));
    // The reader settles all of these by itself; the log is the only place that tells of them.
    QVERIFY(prompter.asked.isEmpty());
    const QList<Note *> &first = score->measures[0]->meParts[0]->voices[0]->notes;
    // Two of the four notes end up here: the chord member, which names no voice, and the note of
    // voice "0", which falls to voice 1. Those of voices 40 and 32 don't.
    QCOMPARE(first.size(), 2);
    // A chord member with no note before it has nothing to join, so it becomes an ordinary first
    // note.
    QVERIFY(!first[0]->chord);
    QCOMPARE(first[0]->nthChord, 0);
    // The skipped note of voice 40 still took its beat.
    QCOMPARE(first[1]->time, 2);
    // Staff 11 is brought down to the last staff, index 7, and the voice is entered under that
    // staff below. The 12 staves asked for likewise become 8.
    QCOMPARE(first[1]->staff, 7);
    QVERIFY(score->measures[0]->meParts[0]->staffVoices[7][0]);
    // The beam of level 8 is dropped and must not end up on the first level.
    QCOMPARE(note(0, 0, 31, 0)->beams[0], BeamNone);
    QCOMPARE(score->parts[0]->nStaves, 8);
    // A direction before any note belongs to the end of voice 1.
    const QList<Direction *> &directions = score->measures[0]->meParts[0]->voices[0]->directions;
    QCOMPARE(directions.size(), 1);
    QCOMPARE(directions[0]->refNoteNo, RefMeasureEnd);
    // Each entry is a piece of one expected log line; as the message of QVERIFY2 it names the one
    // that is missing.
    for (const char *logged : {"staves", "clef number -2147483648", "chord member", "voice 40", "voice \"0\"",
                               "staff \"11\"", "beam level 8"})
        QVERIFY2(score->logText.contains(QLatin1String(logged)), logged);
}

// Covers alterations by half a semitone, where the written value is kept beside a whole number of
// semitones that the rest of the program can use.
void TestReadMeasures::quarterTones()
{
    QString body = QStringLiteral("<attributes><divisions>1</divisions></attributes>");
    for (const char *alter : {"0.5", "-0.5", "-1.5", "1", "1.0"})
        body += QStringLiteral("<note><pitch><step>F</step><alter>%1</alter><octave>4</octave></pitch>"
                               "<duration>1</duration><voice>1</voice><type>quarter</type></note>")
                    .arg(QLatin1String(alter));
    QVERIFY(readText(onePart(body)));
    const QList<Note *> &notes = score->measures[0]->meParts[0]->voices[0]->notes;
    QCOMPARE(notes.size(), 5);
    QList<double> written;
    QList<int> semitones;
    for (const Note *n : notes) {
        written << n->writtenAlter;
        semitones << n->alter;
    }
    QCOMPARE(written, (QList<double>{0.5, -0.5, -1.5, 1.0, 1.0}));
    // Half-way values go away from the natural.
    QCOMPARE(semitones, (QList<int>{1, -1, -2, 1, 1}));
    // Three of the notes have quarter tones, but the log speaks of them once.
    QCOMPARE(score->logText.count(QStringLiteral("quarter-tone")), 1);

    // The style is changed after the read, so scales and names have to be worked out again before
    // they are compared.
    score->parts[0]->notationstyle = Doremi;
    score->setNoteScales();
    score->setNoteNames();
    QStringList names;
    for (const Note *n : notes)
        names << n->noteName;
    // The names follow the rounded semitones: F with -1 sounds as Mi, and F with -2 as the key
    // below it, written #Re. F with 0.5 and F with 1 can't be told apart here.
    QCOMPARE(names, (QStringList{"#Fa4", "Mi4", "#Re4", "#Fa4", "#Fa4"}));

    // Whole semitones alone are no quarter tones.
    QVERIFY(readText(onePart(QStringLiteral("<note><pitch><step>F</step><alter>-1</alter><octave>4</octave>"
                                            "</pitch><duration>1</duration></note>"))));
    // The log still holds the line from the first read, so a count of 1 means that this read added
    // none.
    QCOMPARE(score->logText.count(QStringLiteral("quarter-tone")), 1);
}


void TestReadMeasures::voicesMadeWhereUsed_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QList<int>>("expected");
    const QString quarter = QStringLiteral(
        "<note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration><voice>%1</voice>"
        "<type>quarter</type></note>");
    const QString words = QStringLiteral(
        "<direction><direction-type><words>dolce</words></direction-type><voice>%1</voice></direction>");
    const QString backup = QStringLiteral("<backup><duration>1</duration></backup>");
    const QString divisions = QStringLiteral("<attributes><divisions>1</divisions></attributes>");
    QTest::newRow("no note") << divisions << QList<int> {};
    QTest::newRow("voice 1") << divisions + quarter.arg(1) << QList<int> {0};
    QTest::newRow("voice 5 only") << divisions + quarter.arg(5) << QList<int> {4};
    // The file names voice 32 before voice 2, but the expected slots are in ascending order, as
    // the test collects them by walking the slots.
    QTest::newRow("voices 2 and 32") << divisions + quarter.arg(32) + backup + quarter.arg(2)
                                     << QList<int> {1, 31};
    // Voice 32 in slot 31 is the last one with a place; a note of voice 33 is skipped without a
    // voice being made for it.
    QTest::newRow("beyond the slots") << divisions + quarter.arg(33) << QList<int> {};
    // A direction stands in the voice of the note it comes before.
    QTest::newRow("direction before voice 5") << divisions + words.arg(3) + quarter.arg(5) << QList<int> {4};
}

void TestReadMeasures::voicesMadeWhereUsed()
{
    QFETCH(QString, body);
    QFETCH(QList<int>, expected);
    QVERIFY(readText(onePart(body)));
    const MePart *contents = score->measures.at(0)->meParts.at(0);
    // The list has its full length whatever the file uses; an unused voice is a null entry, so
    // code that walks the list must check each one.
    QCOMPARE(contents->voices.size(), MaxVoices);
    QList<int> made;
    for (int v = 0; v < MaxVoices; ++v) {
        if (contents->voice(v))
            made.append(v);
    }
    QCOMPARE(made, expected);
    // A slot without a voice reads as unused everywhere; the slots with notes are used.
    for (int v : std::as_const(made))
        QCOMPARE(contents->voice(v)->used, !contents->voice(v)->notes.isEmpty());
    // An index one past the last slot gives null instead of reaching outside the list.
    QVERIFY(!score->measures.at(0)->voice(0, MaxVoices));
}

// The class with Q_OBJECT is defined in a source file and not in a header, so the moc output has
// to be included after it; without that line its meta-object is missing and the program doesn't
// link.
QTEST_MAIN(TestReadMeasures)
#include "tst_readmeasures.moc"
