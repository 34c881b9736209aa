/*
 * Feeds hand-written XML to Score::parseMeasureNote and checks the Note that comes out: plain
 * fields, voice and staff limits, beams, lyrics, notations and the text of fingerings. init()
 * makes a new Score before a test or a table row, so what logText holds comes from that run alone.
 * read() wraps the fragment in a note element, replaces the fixture's Note and returns the new
 * one. Table tests take their rows from the slot of the same name ending in _data. The last test
 * does without read(): it lays out, saves and reads back whole scores.
 */
#include "model/directive.h"
#include "model/fingering.h"
#include "model/lyrics.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/stopped.h"
#include "score.h"
#include "testsupport.h"

#include "scene/scene.h"

#include <QGraphicsPathItem>
#include <QTest>

#include <algorithm>

// The note and notations readers, one note element at a time.
class TestReadNotes : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // Qt Test pairs a test with its table by name, so a slot and its _data slot must be renamed
    // together.
    void noteFields_data();
    void noteFields();
    void voiceAndStaffLimits_data();
    void voiceAndStaffLimits();
    void beamLevels();
    void lyrics();
    void elidedLyrics_data();
    void elidedLyrics();

    void slurOrder_data();
    void slurOrder();
    void slurAndTupletNumbersOutOfRange();
    void wavyLineStartAndStop();
    void breathMark();
    void fingeringPieces();
    void fingeringOffsetSuffix();
    void longRepeat();
    void tremoloAndTechnical();
    void scaleExtension();
    void notationsAddUp();
    void ignoredNotations();
    void unnumberedSpannersAreTheFirst();

private:
    // Reads `inner` as the children of a note element into a fresh note.
    Note *read(const QString &inner);

    // Owned by the fixture: made in init(), deleted in cleanup().
    Score *score = nullptr;
    // The note of the latest read(), owned here; a pointer got from an earlier read() is dead once
    // the next one runs.
    Note *note = nullptr;
    // A member, so that the parsed tree outlives read(): tests still look at elements stored in
    // lyrics and directives after it has returned.
    QDomDocument document;
};

// Runs again before each row of a table test, which lets voiceAndStaffLimits() ask simply whether
// the log is empty.
void TestReadNotes::init()
{
    score = new Score(QStringLiteral(KOLVARINE_VERSION), 0, false);
}

// Qt Test runs this after a failed test too, where QCOMPARE has returned early, so the deletes
// belong here and not at the end of a test. The pointers go back to null because read() deletes
// note first: a stale pointer would be deleted twice.
void TestReadNotes::cleanup()
{
    delete note;
    note = nullptr;
    delete score;
    score = nullptr;
}

// The caller must not delete the result. A test that reads twice has to finish its checks on the
// first note before the second call.
Note *TestReadNotes::read(const QString &inner)
{
    delete note;
    note = new Note;
    // Bad XML gives a warning but does not stop the read, so the message stands in the output next
    // to whatever comparison fails because of it.
    if (!document.setContent(QStringLiteral("<note>") + inner + QStringLiteral("</note>")))
        qWarning("fixture is no XML: %s", qPrintable(inner));
    score->parseMeasureNote(note, document.documentElement());
    return note;
}

// A row checks one field of one fragment, so a fragment with several things to check, like the
// lone rest, is repeated under several names.
void TestReadNotes::noteFields_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");

    // Shared start of the rows about notes with a pitch. It has no type element, so a type found
    // by such a row comes from the row's own text.
    const QString pitched = QStringLiteral("<pitch><step>A</step><octave>4</octave></pitch><duration>2</duration>");
    QTest::newRow("rest only: rest") << "<rest/><duration>4</duration>" << "rest" << 1;
    // Without a type element the field is 0, which is also what a breve gives below: 0 alone does
    // not tell the two apart.
    QTest::newRow("rest only: type") << "<rest/><duration>4</duration>" << "type" << 0;
    // Voices count from 1 and staves from 0, hence 1 here and 0 in the next row for a note that
    // names neither.
    QTest::newRow("rest only: voice") << "<rest/><duration>4</duration>" << "voice" << 1;
    QTest::newRow("rest only: staff") << "<rest/><duration>4</duration>" << "staff" << 0;
    // The type is held as the divisor of a whole note: eighth gives 8, 128th gives 128.
    QTest::newRow("rest then type") << "<rest/><type>eighth</type>" << "type" << 8;
    QTest::newRow("breve") << pitched + "<type>breve</type>" << "type" << 0;
    QTest::newRow("128th") << pitched + "<type>128th</type>" << "type" << 128;
    // A word the reader does not know leaves the value read before it: quarter sets 4 and 1024th
    // does not change it.
    QTest::newRow("unknown type") << pitched + "<type>quarter</type><type>1024th</type>" << "type" << 4;
    QTest::newRow("two dots") << pitched + "<dot/><dot/>" << "dots" << 2;
    // Start is 1 and stop is 2; a note with both holds 3, in whichever order the two elements
    // come.
    QTest::newRow("tie start") << pitched + "<tie type=\"start\"/>" << "tie" << 1;
    QTest::newRow("tie stop") << pitched + "<tie type=\"stop\"/>" << "tie" << 2;
    QTest::newRow("tie stop start") << pitched + "<tie type=\"stop\"/><tie type=\"start\"/>" << "tie" << 3;
    // No tie starts and stops on one note: a stop after the start ends the tie before the note.
    QTest::newRow("tie start stop") << pitched + "<tie type=\"start\"/><tie type=\"stop\"/>" << "tie" << 3;
    QTest::newRow("tie start stop, tied stop start")
        << pitched + "<tie type=\"start\"/><tie type=\"stop\"/><notations><tied type=\"stop\"/><tied type=\"start\"/></notations>"
        << "tie" << 3;
    // An alter element that is there but empty counts as no alteration.
    QTest::newRow("empty alter") << "<pitch><step>A</step><alter></alter><octave>4</octave></pitch>" << "alter" << 0;
    QTest::newRow("alter -1") << "<pitch><step>B</step><alter>-1</alter><octave>4</octave></pitch>" << "alter" << -1;
    QTest::newRow("octave") << pitched << "octave" << 4;
    QTest::newRow("duration") << pitched << "duration" << 2;
    // A negative length is raised to 0, so it does not reach the note as -5.
    QTest::newRow("negative duration") << "<duration>-5</duration>" << "duration" << 0;
    QTest::newRow("accidental") << pitched + "<accidental>flat-flat</accidental>" << "accidental" << 5;
    // An unknown accidental gives 0, the same as none, where a known one such as flat-flat has a
    // code of its own, 5.
    QTest::newRow("unknown accidental") << pitched + "<accidental>slash-quarter-sharp</accidental>" << "accidental" << 0;
    QTest::newRow("stem down") << pitched + "<stem>down</stem>" << "stem" << 2;
    QTest::newRow("stem none") << pitched + "<stem>none</stem>" << "stem" << 0;
    QTest::newRow("grace slash") << "<grace slash=\"yes\"/>" + pitched << "graceSlash" << 1;
    QTest::newRow("chord") << "<chord/>" + pitched << "chord" << 1;
    QTest::newRow("time modification") << pitched + "<time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes></time-modification>" << "actual" << 3;
    QTest::newRow("tie reverse") << pitched + "<vorne-tie-reverse/>" << "tieReverse" << 1;
}

// Looks the named field up in a table built from the note, so that one body serves rows about
// unlike members.
void TestReadNotes::noteFields()
{
    QFETCH(QString, xml);
    QFETCH(QString, field);
    QFETCH(int, value);
    const Note *n = read(xml);
    // Flags turn into 0 or 1 here. Two entries combine members: graceSlash needs the note to be a
    // grace note as well, and actual is -1 without a time modification, so that a leftover
    // actualNote can't pass for one that was read.
    const QHash<QString, int> fields = {
        {"rest", n->rest},          {"type", n->type},
        {"voice", n->voice},        {"staff", n->staff},
        {"dots", n->dots},          {"tie", n->tie},
        {"alter", n->alter},        {"octave", n->octave},
        {"duration", n->duration},  {"accidental", n->accidental},
        {"stem", n->stemType},      {"graceSlash", n->grace && n->graceSlash},
        {"chord", n->chord},        {"actual", n->timeModification ? n->actualNote : -1},
        {"tieReverse", n->tieReverse},
    };
    // QHash::value() gives 0 for a missing key, so without this check a mistyped field name would
    // pass in the rows that expect 0.
    QVERIFY(fields.contains(field));
    QCOMPARE(fields.value(field), value);
}

// A voice keeps the number in the file, while a staff is stored one lower. The last column tells
// whether the reader must write to the log.
void TestReadNotes::voiceAndStaffLimits_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<int>("voice");
    QTest::addColumn<int>("staff");
    QTest::addColumn<bool>("logged");

    QTest::newRow("voice 32") << "<voice>32</voice>" << 32 << 0 << false;
    // Kept as read: the measure reader skips such a note with a log line.
    QTest::newRow("voice 33") << "<voice>33</voice>" << 33 << 0 << false;
    // Too low a voice is raised to 1 and logged, unlike 33 above, which goes through in silence.
    QTest::newRow("voice 0") << "<voice>0</voice>" << 1 << 0 << true;
    // A voice named by a word gets a number of its own, from the last slot down.
    QTest::newRow("voice name") << "<voice>one</voice>" << 32 << 0 << true;
    // An empty voice is not treated as a name: it gets voice 1 and not a slot from the end.
    QTest::newRow("voice empty") << "<voice></voice>" << 1 << 0 << true;
    // Staff 8 is index 7, the last one. Staff 9 is pulled back to the same index, so just the log
    // tells the two rows apart; 0 and -3 go up to index 0 in the same way.
    QTest::newRow("staff 8") << "<staff>8</staff>" << 1 << 7 << false;
    QTest::newRow("staff 9") << "<staff>9</staff>" << 1 << 7 << true;
    QTest::newRow("staff 0") << "<staff>0</staff>" << 1 << 0 << true;
    QTest::newRow("staff -3") << "<staff>-3</staff>" << 1 << 0 << true;
}

void TestReadNotes::voiceAndStaffLimits()
{
    QFETCH(QString, xml);
    QFETCH(int, voice);
    QFETCH(int, staff);
    QFETCH(bool, logged);
    // Set up before the read; asked must still be empty afterwards, since a value out of range is
    // a matter for the log and not for a question.
    ScriptedPrompter prompter;
    const Note *n = read(xml);
    QCOMPARE(n->voice, voice);
    QCOMPARE(n->staff, staff);
    QCOMPARE(!score->logText.isEmpty(), logged);
    QVERIFY(prompter.asked.isEmpty());
}

// Level n is stored at index n - 1, and a beam without a number is level 1. Level 0 with its end
// must not overwrite the begin at index 0, and the unknown word at level 4 leaves BeamNone there.
void TestReadNotes::beamLevels()
{
    const Note *n = read(QStringLiteral(
        "<beam>begin</beam><beam number=\"2\">forward hook</beam>"
        "<beam number=\"3\">backward hook</beam><beam number=\"0\">end</beam>"
        "<beam number=\"6\">begin</beam><beam number=\"4\">sideways</beam><beam number=\"5\">continue</beam>"));
    // Level 5, the fifth beam of a 128th note, is the last level held.
    QCOMPARE(n->beams, (std::array<int, MaxBeamLevels>{BeamBegin, BeamForwardHook, BeamBackwardHook, BeamNone,
                                                       BeamContinue}));
    // Two lines are expected, though three of the seven beams are not stored: those numbered 0 and
    // 6 and the one saying sideways.
    QCOMPARE(score->logText.count(QLatin1Char('\n')), 2);
}

// The lyrics keep the order of the file, not that of their numbers: number 2 stands first here and
// is found at index 0.
void TestReadNotes::lyrics()
{
    const Note *n = read(QStringLiteral(
        "<lyric number=\"2\"><syllabic>begin</syllabic><text>ka{0.5,-1}</text></lyric>"
        "<lyric><syllabic>single</syllabic><text>ra{1,2}</text><vorne-offset x=\"3\" y=\"4\"/></lyric>"
        "<lyric number=\"1\"><syllabic>end</syllabic></lyric>"));
    QCOMPARE(n->lyrics.size(), 3);
    // An offset in braces at the end of the text is cut off and stored as numbers: ka{0.5,-1}
    // becomes the text ka with the offsets 0.5 and -1.
    QCOMPARE(n->lyrics[0]->text, QStringLiteral("ka"));
    QCOMPARE(n->lyrics[0]->number, 2);
    // The codes seen in this test are 0 for single, 1 for begin and 3 for end.
    QCOMPARE(n->lyrics[0]->syllabic, 1);
    QVERIFY(n->lyrics[0]->edited);
    QCOMPARE(n->lyrics[0]->offsetFontRatioX, 0.5);
    QCOMPARE(n->lyrics[0]->offsetFontRatioY, -1.0);
    QCOMPARE(n->lyrics[1]->text, QStringLiteral("ra"));
    // A lyric without a number keeps 0, unlike a slur or beam, which then counts as the first.
    QCOMPARE(n->lyrics[1]->number, 0);
    QCOMPARE(n->lyrics[1]->syllabic, 0);
    // With both forms of offset present the element wins: 3 and 4 replace the 1 and 2 from the
    // braces, which are still cut from the text.
    QCOMPARE(n->lyrics[1]->offsetFontRatioX, 3.0);
    QCOMPARE(n->lyrics[1]->offsetFontRatioY, 4.0);
    QCOMPARE(n->lyrics[1]->element.tagName(), QStringLiteral("lyric"));
    QCOMPARE(n->lyrics[2]->text, QString());
    QCOMPARE(n->lyrics[2]->syllabic, 3);
    // Neither form of offset is given here, so the lyric does not count as edited.
    QVERIFY(!n->lyrics[2]->edited);
}

// The text column is the joined result; the syllabic column is the code of the last syllable, or 0
// if none is given.
void TestReadNotes::elidedLyrics_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("syllabic");
    QTest::newRow("joined by the elision's text")
        << "<syllabic>single</syllabic><text>6</text><elision>~</elision><syllabic>single</syllabic><text>5</text>"
        << "6~5" << 0;
    QTest::newRow("an empty elision is an undertie")
        << "<syllabic>begin</syllabic><text>se</text><elision/><syllabic>end</syllabic><text>a</text>"
        << QStringLiteral(u"se\u203Fa") << 3;
    // Each elision joins with its own text, so three syllables and two slashes give 6/4/2.
    QTest::newRow("no syllabic")
        << "<text>6</text><elision>/</elision><text>4</text><elision>/</elision><text>2</text>" << "6/4/2" << 0;
    // The first syllable ends the word before; the last one's code is kept, a single too.
    QTest::newRow("an empty first syllable needs no join")
        << "<syllabic>end</syllabic><text/><elision>_</elision><syllabic>single</syllabic><text>got</text>"
        << "got" << 0;
    QTest::newRow("the last syllable goes on")
        << "<syllabic>end</syllabic><text>ry</text><elision>_</elision><syllabic>begin</syllabic><text>a</text>"
        << "ry_a" << 1;
    // The braces are cut from the last syllable as they are from a plain lyric, and do not end up
    // in the joined text.
    QTest::newRow("an old offset after the last syllable")
        << "<text>o</text><elision>_</elision><text>a{1,2}</text>" << "o_a" << 0;
}

// Every syllable of a lyric is read, joined as the file's elisions join them.
void TestReadNotes::elidedLyrics()
{
    QFETCH(QString, xml);
    QFETCH(QString, text);
    QFETCH(int, syllabic);
    const Note *n = read(QStringLiteral("<lyric number=\"1\">") + xml + QStringLiteral("</lyric>"));
    // However many syllables it has, one lyric element makes one record.
    QCOMPARE(n->lyrics.size(), 1);
    QCOMPARE(n->lyrics[0]->text, text);
    QCOMPARE(n->lyrics[0]->syllabic, syllabic);
}

// State 3 is a stop and a start on the same note, 0 is neither. Placement is 0 for none given, 1
// for above and 2 for below.
void TestReadNotes::slurOrder_data()
{
    QTest::addColumn<QString>("slurs");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("placement");
    QTest::newRow("stop then start")
        << "<slur number=\"2\" type=\"stop\"/><slur number=\"2\" type=\"start\" placement=\"below\"/>" << 3 << 2;
    // A stop ends the slur before the note whichever comes first: the start is kept.
    QTest::newRow("start then stop")
        << "<slur number=\"2\" type=\"start\" placement=\"above\"/><slur number=\"2\" type=\"stop\"/>" << 3 << 1;
    // The placement of a stop is that of the slur it ends, not of the one the note starts.
    QTest::newRow("stop below then start")
        << "<slur number=\"2\" type=\"stop\" placement=\"below\"/><slur number=\"2\" type=\"start\"/>" << 3 << 0;
    QTest::newRow("start then stop below")
        << "<slur number=\"2\" type=\"start\"/><slur number=\"2\" type=\"stop\" placement=\"below\"/>" << 3 << 0;
    // A continue neither starts nor ends a slur here, yet its placement is taken.
    QTest::newRow("continue places only") << "<slur number=\"2\" type=\"continue\" placement=\"above\"/>" << 0 << 1;
}

void TestReadNotes::slurOrder()
{
    QFETCH(QString, slurs);
    QFETCH(int, state);
    QFETCH(int, placement);
    const Note *n = read(QStringLiteral("<notations>") + slurs + QStringLiteral("</notations>"));
    // Slur number 2 is index 1; the check of index 0 further down shows that nothing slipped into
    // the neighbouring slot.
    QCOMPARE(n->slur[1], state);
    QCOMPARE(n->slurPlacement[1], placement);
    QCOMPARE(n->slur[0], SpanNone);
    // A start and a stop make one record each, a continue makes none. The rows have no state
    // besides 0 and 3, so 2 covers the rest.
    const int records = state == 0 ? 0 : 2;
    QCOMPARE(n->notations.size(), records);
    if (records) {
        // The start and stop pointers refer to entries of the notations list itself, not to
        // separate objects.
        QVERIFY(n->notations.contains(n->slurStartNotation[1]));
        QVERIFY(n->notations.contains(n->slurStopNotation[1]));
        QCOMPARE(n->slurStartNotation[1]->notationType, Slur);
    }
}

// Slurs numbered 0, 6 and x and tuplets numbered 4 and -2147483648 give the five log lines. The
// lowest int is there because taking 1 from it for an index would overflow: the range has to be
// checked on the number before the subtraction.
void TestReadNotes::slurAndTupletNumbersOutOfRange()
{
    const Note *n = read(QStringLiteral(
        "<notations><slur number=\"0\" type=\"start\"/><slur number=\"6\" type=\"start\"/>"
        "<slur type=\"start\"/><slur number=\"x\" type=\"stop\"/>"
        "<tuplet number=\"4\" type=\"start\"/><tuplet number=\"-2147483648\" type=\"start\"/>"
        "<tuplet type=\"start\" bracket=\"yes\"><tuplet-actual><tuplet-number>5</tuplet-number></tuplet-actual></tuplet>"
        "</notations>"));
    // A slur without a number is the first.
    QCOMPARE(n->slur, (std::array<int, MaxSlurs>{SpanStart}));
    // The unnumbered slur makes the single record; tuplets are kept in arrays on the note and add
    // none.
    QCOMPARE(n->notations.size(), 1);
    QCOMPARE(n->tuplet, (std::array<int, MaxTuplets>{1, 0, 0}));
    QCOMPARE(n->tupletBracket[0], true);
    QCOMPARE(n->tupletActual[0], 5);
    // The four slurs and two tuplets numbered out of range are logged.
    QCOMPARE(score->logText.count(QLatin1Char('\n')), 5);
}

// Start and stop on one note merge into one state, as with slurs, and the later continue does not
// disturb it.
void TestReadNotes::wavyLineStartAndStop()
{
    const Note *n = read(QStringLiteral(
        "<notations><ornaments><wavy-line type=\"start\"/><wavy-line type=\"stop\"/>"
        "<wavy-line type=\"continue\"/></ornaments></notations>"));
    QCOMPARE(n->waveLine, SpanStopAndStart);
    QCOMPARE(n->notations.size(), 3);
    // The pointer is to the record of the stop, the second of the three. The continue still gets a
    // record, but one whose type stays unset.
    QCOMPARE(n->waveLineNotation, n->notations[1]);
    QCOMPARE(n->notations[1]->notationType, WavyLineStop);
    QCOMPARE(n->notations[2]->notationType, NotationUnset);
}

// A breath mark sets a flag and adds no record, so four articulations leave three notations. On a
// grace note the flag stays off.
void TestReadNotes::breathMark()
{
    const QString marks = QStringLiteral("<notations><articulations><breath-mark/><staccato/><accent/>"
                                         "<soft-accent/></articulations></notations>");
    const Note *n = read(QStringLiteral("<grace/>") + marks);
    QVERIFY(!n->breath);
    n = read(marks);
    QVERIFY(n->breath);
    QCOMPARE(n->notations.size(), 3);
    QCOMPARE(n->notations[0]->notationType, Staccato);
    QCOMPARE(n->notations[1]->notationType, Accent);
    QCOMPARE(n->notations[2]->notationType, SoftAccent);
}

// The text of a fingering is split at its slashes: 3/.noPrev/'Ro' gives the fingering 3, a
// directive from the piece with the dot and free text from the quoted piece. The offset element
// inside belongs to the whole text, so the three pieces get the same 1.5 and -2.
void TestReadNotes::fingeringPieces()
{
    const Note *n = read(QStringLiteral(
        "<notations><technical><fingering>3/.noPrev/'Ro'<vorne-offset x=\"1.5\" y=\"-2\"/>"
        "</fingering></technical></notations>"));
    QCOMPARE(n->fingerings.size(), 1);
    QCOMPARE(n->fingerings[0]->text, QStringLiteral("3"));
    QCOMPARE(n->directives.size(), 2);
    QCOMPARE(n->directives[0]->type, int(DirectiveNoPrev));
    QCOMPARE(n->directives[0]->text, QStringLiteral(".noPrev"));
    QCOMPARE(n->directives[1]->type, int(DirectiveFreeText));
    QCOMPARE(n->directives[1]->trimmedText, QStringLiteral("Ro"));
    // Besides being listed, a directive takes effect on the note: this one sets a flag, the free
    // text sets the user's note name.
    QVERIFY(n->noPrev);
    QCOMPARE(n->noteNameUser, QStringLiteral("Ro"));
    QCOMPARE(n->directives[0]->element.tagName(), QStringLiteral("fingering"));
    // The casts bring fingerings and directives to their shared base, since the braced list needs
    // one element type.
    for (const OffsetRatio *mark : {static_cast<const OffsetRatio *>(n->fingerings[0]),
                                    static_cast<const OffsetRatio *>(n->directives[0]),
                                    static_cast<const OffsetRatio *>(n->directives[1])}) {
        QVERIFY(mark->edited);
        QCOMPARE(mark->offsetRatioX, 1.5);
        QCOMPARE(mark->offsetRatioY, -2.0);
    }

    n = read(QStringLiteral("<notations><technical><fingering></fingering>"
                            "<fingering>1//.pizz/.invisible/.otsuDoubleQuote</fingering></technical></notations>"));
    // Empty pieces count: the empty element gives one entry, and 1//.pizz gives 1 and the empty
    // piece between the slashes, which makes three.
    QCOMPARE(n->fingerings.size(), 3);
    QCOMPARE(n->fingerings[0]->text, QString());
    QCOMPARE(n->fingerings[2]->text, QString());
    QVERIFY(n->pizz);
    QVERIFY(!n->visible);
    QVERIFY(n->otsuDoubleQuote);
}

// Braces are cut from both pieces, but their numbers are stored for the directive alone: the
// fingering 2 keeps its clean text and is not marked as edited.
void TestReadNotes::fingeringOffsetSuffix()
{
    const Note *n = read(QStringLiteral(
        "<notations><technical><fingering>.su{0.5,1}/2{0.5,1}</fingering></technical></notations>"));
    QCOMPARE(n->directives.size(), 1);
    QCOMPARE(n->directives[0]->text, QStringLiteral(".su"));
    QVERIFY(n->directives[0]->edited);
    QCOMPARE(n->directives[0]->offsetRatioX, 0.5);
    QCOMPARE(n->fingerings.size(), 1);
    QCOMPARE(n->fingerings[0]->text, QStringLiteral("2"));
    QVERIFY(!n->fingerings[0]->edited);
}

// Behind these names the braces hold a count and not an offset. The name sets the type:
// .longRepeat{4} gives count 4 with type 2, .longStepDown{3} gives count 3 with type 10.
void TestReadNotes::longRepeat()
{
    const Note *n = read(QStringLiteral(
        "<notations><technical><fingering>.longRepeat{4}</fingering></technical></notations>"));
    QCOMPARE(n->longRepeat, 4);
    QCOMPARE(n->longRepeatType, 2);
    n = read(QStringLiteral(
        "<notations><technical><fingering>.longStepDown{3}</fingering></technical></notations>"));
    QCOMPARE(n->longRepeat, 3);
    QCOMPARE(n->longRepeatType, 10);
}

// Marks that have members of their own on the note, as opposed to the generic notations list,
// which must stay empty in the first part. The up-bow is given twice to show that a repeat does no
// harm.
void TestReadNotes::tremoloAndTechnical()
{
    const Note *n = read(QStringLiteral(
        "<notations><ornaments><tremolo type=\"stop\">3</tremolo></ornaments>"
        "<technical><stopped><vorne-offset x=\"2\" y=\"1\"/></stopped><harmonic/><up-bow/><up-bow/></technical>"
        "<arpeggiate/><glissando type=\"stop\"/><glissando type=\"start\"/><slide type=\"start\"/>"
        "</notations>"));
    QVERIFY(n->notations.isEmpty());
    QCOMPARE(n->tremoloType, TremoloStop);
    QCOMPARE(n->tremoloUnit, 3);
    QVERIFY(n->stopped);
    // Set although the fixture has no .pizz directive.
    QVERIFY(n->pizz);
    QVERIFY(n->stoppedObj && n->stoppedObj->edited);
    QCOMPARE(n->stoppedObj->offsetRatioX, 2.0);
    QVERIFY(n->harmonicObj);
    QVERIFY(n->upBow && n->upBowObj);
    QVERIFY(n->arpeggio);
    // Index 0 belongs to glissando, here with a stop and a start, and index 1 to slide, so the two
    // do not mix.
    QCOMPARE(n->gliss, (std::array<int, 2>{SpanStopAndStart, SpanStart}));

    n = read(QStringLiteral("<notations><ornaments><tremolo type=\"single\">2</tremolo>"
                            "<tremolo>4</tremolo></ornaments></notations>"));
    // Unlike the tremolo stop above, a single tremolo is listed. The second one adds no second
    // record, but its stroke count replaces the first, 4 for 2.
    QCOMPARE(n->notations.size(), 1);
    QCOMPARE(n->notations[0]->notationType, Tremolo);
    QCOMPARE(n->tremoloType, TremoloSingle);
    QCOMPARE(n->tremoloUnit, 4);
}

// The extension elements sit inside the notation they change. A scale comes from the attribute, or
// from the element's text if the attribute is empty: 1.5 for the tremolo, but 2 for the wavy line,
// where the text also says 1.5.
void TestReadNotes::scaleExtension()
{
    const Note *n = read(QStringLiteral(
        "<notations><ornaments>"
        "<tremolo type=\"single\">1<vorne-scale scale=\"\">1.5</vorne-scale><vorne-visibility visibility=\"invisible\"/></tremolo>"
        "<wavy-line type=\"start\"><vorne-scale scale=\"2\">1.5</vorne-scale></wavy-line>"
        "</ornaments><fermata type=\"inverted\"><vorne-visibility visibility=\"visible\"/></fermata>"
        "<slur number=\"1\" type=\"start\"><vorne-slur-control y1=\"0.25\" y2=\"-1\"/></slur></notations>"));
    QCOMPARE(n->notations.size(), 4);
    QCOMPARE(n->notations[0]->scale, 1.5);
    QCOMPARE(n->notations[0]->visibility, VisibilityInvisible);
    // The scale's text is no part of the stroke count.
    QCOMPARE(n->tremoloUnit, 1);
    QCOMPARE(n->notations[1]->scale, 2.0);
    QVERIFY(n->notations[2]->inverted);
    QCOMPARE(n->notations[2]->visibility, VisibilityVisible);
    // The two shifts of the slur are taken with their sign, so a negative one is kept.
    QCOMPARE(n->notations[3]->slurShiftY1, 0.25);
    QCOMPARE(n->notations[3]->slurShiftY2, -1.0);
}

// A note may have several notations elements: the second adds to the lists and flags of the first
// and clears nothing.
void TestReadNotes::notationsAddUp()
{
    const Note *n = read(QStringLiteral(
        "<notations><fermata/><technical><fingering>.noPrev</fingering></technical></notations>"
        "<notations><articulations><tenuto/></articulations>"
        "<technical><fingering>.pizz</fingering></technical></notations>"));
    QCOMPARE(n->notations.size(), 2);
    QCOMPARE(n->notations[0]->notationType, Fermata);
    QCOMPARE(n->notations[1]->notationType, Tenuto);
    QCOMPARE(n->directives.size(), 2);
    QVERIFY(n->noPrev);
    QVERIFY(n->pizz);
}

// The tie state comes from the tie element and not from tied, and dynamics inside a note are
// passed over. Neither is worth a log line.
void TestReadNotes::ignoredNotations()
{
    const Note *n = read(QStringLiteral(
        "<notations><tied type=\"start\"/><dynamics><f/></dynamics></notations>"));
    QVERIFY(n->notations.isEmpty());
    QVERIFY(n->directives.isEmpty());
    QCOMPARE(n->tie, SpanNone);
    QVERIFY(score->logText.isEmpty());
}

namespace {

// What the scene of a laid-out score holds: each item's type and place, in one order.
QStringList sceneSummary(const QString &text)
{
    // A score of its own, so that the two texts compared share no state with each other or with
    // the fixture's score.
    Score score(QStringLiteral(KOLVARINE_VERSION), 0, false);
    score.setXml(QString(), text);
    score.parseScoreXml(false, false);
    score.generateScore();
    QStringList items;
    for (const QGraphicsItem *item : score.scene->items()) {
        const QRectF box = item->sceneBoundingRect();
        items.append(QStringLiteral("%1 %2,%3 %4x%5")
                         .arg(item->type())
                         .arg(qRound(box.x()))
                         .arg(qRound(box.y()))
                         .arg(qRound(box.width()))
                         .arg(qRound(box.height())));
    }
    // Sorting takes the scene's own item order out of the comparison. Equal lines are kept, so an
    // item drawn twice still shows up as a difference.
    items.sort();
    return items;
}

int pathItems(const QStringList &summary)
{
    // The space after the type number is part of the prefix; without it, type 2 would also match
    // types such as 20.
    return int(std::count_if(summary.cbegin(), summary.cend(), [](const QString &item) {
        return item.startsWith(QString::number(QGraphicsPathItem::Type) + QLatin1Char(' '));
    }));
}

} // namespace

// MusicXML numbers a slur, wedge, bracket line, tuplet or beam 1 where the file leaves the
// number out: such a score draws as the one that numbers them 1, and saves without numbers.
void TestReadNotes::unnumberedSpannersAreTheFirst()
{
    const QString text = readTextFile(testDataPath(QStringLiteral("unnumbered-spanners.xml")));
    QDomDocument numbered;
    QVERIFY(numbered.setContent(text));
    const QStringList tags = {"slur", "wedge", "dashes", "tuplet", "beam"};
    for (const QString &tag : tags) {
        const QDomNodeList elements = numbered.elementsByTagName(tag);
        // Guards the test itself: a tag absent from the fixture would pass without having been
        // tried.
        QVERIFY(!elements.isEmpty());
        for (int i = 0; i < elements.size(); ++i)
            elements.at(i).toElement().setAttribute(QStringLiteral("number"), QStringLiteral("1"));
    }
    // The path check matters because two empty scenes would compare equal as well.
    const QStringList drawn = sceneSummary(text);
    QVERIFY(pathItems(drawn) > 0);
    QCOMPARE(drawn, sceneSummary(numbered.toString()));

    // Saving needs the parsed score but no layout. A missing number is ordinary input, so the log
    // must stay empty.
    Score score(QStringLiteral(KOLVARINE_VERSION), 0, false);
    score.setXml(QString(), text);
    score.parseScoreXml(false, false);
    QVERIFY(score.logText.isEmpty());
    const QString saved = score.updateSaveXml(ExportOwn);
    // Counts every attribute whose name ends in number, those of measures included; equal totals
    // show that saving did not write in the numbers the file left out.
    QCOMPARE(saved.count(QStringLiteral("number=")), text.count(QStringLiteral("number=")));
    // Reads the saved text back and saves it again: the second save must match the first, apart
    // from the save time, which can differ between any two saves.
    Score again(QStringLiteral(KOLVARINE_VERSION), 0, false);
    again.setXml(QString(), saved);
    again.parseScoreXml(false, false);
    QCOMPARE(withoutSaveTime(again.updateSaveXml(ExportOwn)), withoutSaveTime(saved));
}

// Provides main() with the application object that fonts and the scene depend on. The moc file has
// to be included below because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestReadNotes)
#include "tst_readnotes.moc"
