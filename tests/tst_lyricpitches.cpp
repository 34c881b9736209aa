/*
 * Checks how note names typed as lyrics turn into pitches, one table row per rule. A compact token
 * string is expanded by fixture() into MusicXML, readText() loads it into a Score without a
 * window, and convLyricsToPitches() is run on it. The result is compared as pitch and name per
 * note and as the directives left on the notes. Each row then goes through saving and rereading,
 * and through undo and redo, against snapshots of the model and, for undo, also of the scene.
 */
#include "editfixture.h"
#include "model/directive.h"
#include "model/lyrics.h"

#include <QTemporaryDir>
#include <QTest>

// Note names typed as lyrics become the notes' pitches and names, one undo step per part:
// the shakuhachi, koto and Ikuta sangen names, the grace and chord syntax, the history of the
// voice, and the parts of other styles left as they are.
class TestLyricPitches : public QObject
{
    Q_OBJECT
private slots:
    void convert_data();
    void convert();
    void partOutsideTheParts();
};

namespace {

// A one-part score of `style` from tokens: "D4", "Bb4", "R" (rest), with "g" for a grace note
// or "c" for a chord member after the pitch, then ":" and the lyric lines separated by "|"
// (numbered from 1, an empty line left out); "||" ends a measure.
QString fixture(const QString &style, int instrumentKey, const QString &notes)
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"4.0\">"
                                  "<part-list><score-part id=\"P1\"><part-name>Part</part-name><vorne-part>"
                                  "<notation-style>%1</notation-style><instrument-key>%2</instrument-key>"
                                  "</vorne-part></score-part></part-list><part id=\"P1\"><measure number=\"1\">"
                                  "<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type>"
                                  "</time></attributes>")
                       .arg(style)
                       .arg(instrumentKey);
    // Tokens are separated by spaces, so a lyric cannot contain one. "D4g D4:tu,re<ro" gives a
    // grace note and then a note with the lyric "tu,re<ro".
    int measure = 1;
    const QStringList tokens = notes.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &token : tokens) {
        if (token == QLatin1String("||")) {
            text += QStringLiteral("</measure><measure number=\"%1\">").arg(++measure);
            continue;
        }
        const int colon = int(token.indexOf(QLatin1Char(':')));
        QString head = colon < 0 ? token : token.left(colon);
        const QStringList lines = colon < 0 ? QStringList() : token.mid(colon + 1).split(QLatin1Char('|'));
        // The markers are lower case and stand last, after the octave, so they cannot be mistaken
        // for a step such as C. They are cut off before the pitch is read.
        const bool grace = head.endsWith(QLatin1Char('g'));
        const bool chord = head.endsWith(QLatin1Char('c'));
        if (grace || chord)
            head.chop(1);
        text += QStringLiteral("<note>");
        if (grace)
            text += QStringLiteral("<grace/>");
        if (chord)
            text += QStringLiteral("<chord/>");
        if (head == QLatin1String("R")) {
            text += QStringLiteral("<rest/>");
        } else {
            // What lies between the first and last character is the accidental: "Bb4" leaves "b"
            // and "D4" leaves nothing. Only the flat is recognized.
            const QString alter = head.mid(1, head.size() - 2) == QLatin1String("b") ? QStringLiteral("<alter>-1</alter>")
                                                                                   : QString();
            text += QStringLiteral("<pitch><step>%1</step>%2<octave>%3</octave></pitch>")
                        .arg(head.left(1), alter, head.right(1));
        }
        // A grace note takes no time in MusicXML, so it gets no duration.
        if (!grace)
            text += QStringLiteral("<duration>1</duration>");
        text += QStringLiteral("<voice>1</voice><type>quarter</type>");
        for (int i = 0; i < lines.size(); ++i) {
            // The number follows the position, so an empty first line still leaves the second as
            // lyric 2. Escaping is needed because "<" and ">" are part of the grace syntax.
            if (!lines[i].isEmpty())
                text += QStringLiteral("<lyric number=\"%1\"><syllabic>single</syllabic><text>%2</text></lyric>")
                            .arg(i + 1)
                            .arg(lines[i].toHtmlEscaped());
        }
        text += QStringLiteral("</note>");
    }
    return text + QStringLiteral("</measure></part></score-partwise>\n");
}

// Lists the notes in measure order. Rests, grace notes and chord members have entries of their
// own, so the expected lists count them too.
QList<Note *> notesOf(const Score &score)
{
    QList<Note *> notes;
    for (const Measure *measure : score.measures)
        notes += measure->meParts[0]->voices[0]->notes;
    return notes;
}

// Per note: its pitch index and the name it shows after the regeneration, or the name the user
// gave it where that is no candidate of its pitch; "R" for a rest.
QStringList outcome(const Score &score)
{
    // The index rises by one per semitone: an unconverted D4 reads 4, and the Ro an octave higher
    // reads 16.
    QStringList found;
    for (const Note *note : notesOf(score)) {
        const QString name = note->noteNameUser.isEmpty() ? note->noteName : note->noteNameUser;
        found.append(note->rest ? QStringLiteral("R")
                                : QStringLiteral("%1:%2")
                                      .arg(Score::chromaticIndex(note->step, note->alter, note->octave))
                                      .arg(name));
    }
    return found;
}

// Gives each directive as the index of its note and its text, skipping those marked deleted, which
// remain in the note's list.
QStringList liveDirectives(const Score &score)
{
    QStringList texts;
    const QList<Note *> notes = notesOf(score);
    for (int i = 0; i < notes.size(); ++i) {
        for (const Directive *directive : notes[i]->directives) {
            if (!directive->deleted)
                texts.append(QStringLiteral("%1:%2").arg(i).arg(directive->text));
        }
    }
    return texts;
}

// Returns null if the file cannot be written, which callers check first. The file is closed before
// it is read back, and the stack is cleared last so that a test counts its steps from zero.
std::unique_ptr<Score> readText(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return nullptr;
    file.write(text.toUtf8());
    file.close();
    auto score = std::make_unique<Score>(QString(), 0, false);
    score->readFile(path);
    score->parseScoreXml(false, false);
    score->generateScore();
    score->undoStack->clear();
    return score;
}

} // namespace

void TestLyricPitches::convert_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("instrumentKey");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<int>("lyricNo");
    QTest::addColumn<int>("runs");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("directives");
    QTest::addColumn<int>("deletedLine");
    // The defaults are ordered by how often rows need them, not by column, so the values must be
    // streamed in the order of the addColumn calls. `expected` is split at spaces, one entry per
    // note.
    const auto row = [](const char *name, const char *style, const char *notes, const char *expected,
                        const QStringList &directives = {}, int lyricNo = 1, int runs = 1, int key = 0,
                        int deletedLine = 0) {
        QTest::newRow(name) << QString::fromLatin1(style) << key << QString::fromLatin1(notes) << lyricNo << runs
                            << QString::fromLatin1(expected).split(QLatin1Char(' ')) << directives << deletedLine;
    };
    // Shakuhachi: the register follows the pitch before unless the name forces it.
    row("ro after 12", "KinkoSimple", "D4:riM D4:ro", "12:RiMeri 16:Ro");
    row("ro after 11", "KinkoSimple", "D4:oti D4:ro", "11:Ti 4:Ro");
    row("ro after a rest", "KinkoSimple", "R:x D4:ro", "R 4:Ro");
    row("ro first in the voice", "KinkoSimple", "D4:ro", "16:Ro");
    row("kro and oro", "KinkoSimple", "D4:oti D4:kro D4:oro", "11:Ti 16:Ro 4:Ro");
    row("u3", "KinkoSimple", "D4:u3", "24:USan", {"0:'USan'"});
    row("hi5C", "KinkoSimple", "D4:hi5C", "27:HiGoChuMeri", {"0:'HiGoChuMeri'"});
    row("iM low and high", "KinkoSimple", "D4:oiM D4:kiM", "15:IMeri 27:IMeri");
    row("ta takes the candidate's spelling", "KinkoSimple", "D4:ta", "29:Ta", {"0:'Ta'"});
    row("Tozan ri", "TozanSimple", "D4:ri", "4:Ro");
    row("Tozan pi", "TozanSimple", "D4:pi", "28:Pi");
    row("measures carry the history", "KinkoSimple", "D4:oti || D4:ro", "11:Ti 4:Ro");
    // Grace and chord syntax, with the positions that do not fit passed over.
    row("graces before", "KinkoSimple", "D4g D4g D4:tu,re<ro", "19:Tu 21:Re 16:Ro");
    row("grace before the voice", "KinkoSimple", "D4g D4:tu,re<ro", "21:Re 16:Ro");
    // Names before "<" are matched backwards from the main note: "re" lands on the grace note, and
    // "tu" would fall on an ordinary note, so it is dropped and that note stays at 4.
    row("no grace there", "KinkoSimple", "D4 D4g D4:tu,re<ro", "4:Ro 21:Re 16:Ro");
    row("chord", "KinkoSimple", "D4:ro/tu D4c", "16:Ro 19:Tu");
    row("no chord member", "KinkoSimple", "D4:ro/tu D4", "16:Ro 4:Ro");
    row("grace after", "KinkoSimple", "D4:ro>tu D4g", "16:Ro 19:Tu");
    row("no grace after", "KinkoSimple", "D4:ro>tu D4", "16:Ro 4:Ro");
    row("star repeats", "KinkoSimple", "D4:oro D4:*", "4:Ro 4:Ro");
    row("star first", "KinkoSimple", "D4:*", "4:Ro");
    row("lyric 0 takes both lines", "KinkoSimple", "D4:ro|tu", "19:Tu", {}, 0);
    row("one line", "KinkoSimple", "D4:ro|otu", "16:Ro", {}, 1);
    row("the other line", "KinkoSimple", "D4:ro|otu", "7:Tu", {}, 2);
    // A line taken away by Delete Lyrics names no pitch, whichever lines are converted.
    row("lyric 0 passes a deleted line over", "KinkoSimple", "D4:ro|tu", "16:Ro", {}, 0, 1, 0, 2);
    row("a deleted line converts nothing", "KinkoSimple", "D4:ro|otu", "4:Ro", {}, 2, 1, 0, 2);
    // Ikuta sangen.
    row("sangen 5", "SangenIkuta", "D4:5", "21:3-5");
    row("sangen .2h", "SangenIkuta", "D4:.2h", "5:1-2-Hajiki", {"0:'1-2-Hajiki'"});
    // The second run must not add the directives again, so each is expected once.
    row("sangen u5s twice", "SangenIkuta", "D4:u5s", "21:3-5-Sukui", {"0:.sangen_SuriAge", "0:'3-5-Sukui'"}, 1, 2);
    // The slide is relative to the pitch before it, 21 down to 20. After a rest or at the start
    // there is nothing to slide from, and the note keeps its 4.
    row("sangen d after a pitch", "SangenIkuta", "D4:5 D4:d", "21:3-5 20:SuriSage", {"1:'SuriSage'"});
    row("sangen d after a rest", "SangenIkuta", "R:x D4:d", "R 4:1-1");
    row("sangen d first", "SangenIkuta", "D4:d", "4:1-1");
    row("sangen h first", "SangenIkuta", "D4:h", "4:1-1");
    // Koto.
    row("koto t+", "KotoIkuta", "D4:t+", "18:To+");
    row("koto h", "KotoIkuta", "D4:5 D4:t D4:h", "4:5 17:To 4:Hanasu", {"2:'Hanasu'"});
    row("koto o++", "KotoIkuta", "D4:5 D4:o++", "4:5 6:Osu++", {"1:'Osu++'"});
    row("koto o+ first", "KotoIkuta", "D4:o+", "4:5");
    row("koto o+ after a rest", "KotoIkuta", "R:x D4:o+", "R 4:5");
    // The instrument key 2 lowers string 5 from 4 to 2. "zz" is no name, so that D4 keeps its
    // pitch 4, which on this tuning shows as 6+.
    row("transposed koto", "KotoIkuta", "D4:5 D4:zz", "2:5 4:6+", {}, 1, 1, 2);
    // Other styles are left as they are.
    row("Fue", "Fue", "D4:ro D4:5", "4:2 4:2");
}

void TestLyricPitches::convert()
{
    QFETCH(QString, style);
    QFETCH(int, instrumentKey);
    QFETCH(QString, notes);
    QFETCH(int, lyricNo);
    QFETCH(int, runs);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, directives);
    QFETCH(int, deletedLine);
    ScriptedPrompter prompter;
    QTemporaryDir dir;
    const std::unique_ptr<Score> score = readText(dir.filePath(QStringLiteral("names.xml")),
                                                  fixture(style, instrumentKey, notes));
    QVERIFY(score);
    // Prepares the deleted line before the snapshots are taken and clears the stack, so that
    // neither the counts nor the undo below reach this deletion.
    if (deletedLine > 0) {
        score->deleteLyrics2(0, deletedLine);
        score->generateScore();
        score->undoStack->clear();
    }
    const QStringList startModel = edit::modelLines(*score);
    const QStringList startScene = edit::sceneLines(*score);

    // Each run that changes the model is one step; one that changes nothing takes none.
    int changingRuns = 0;
    for (int run = 0; run < runs; ++run) {
        const QStringList before = edit::modelLines(*score);
        score->convLyricsToPitches(0, lyricNo);
        // Adds 1 when the model differs after the run, so the expected number of steps is measured
        // and needs no table column.
        changingRuns += edit::modelLines(*score) != before;
    }

    QCOMPARE(score->undoStack->count(), changingRuns);
    if (changingRuns > 0)
        QCOMPARE(score->undoStack->text(0), QStringLiteral("convLyricsToPitches"));
    QCOMPARE(outcome(*score), expected);
    QCOMPARE(liveDirectives(*score), directives);
    const QStringList endModel = edit::modelLines(*score);

    // The pitches are saved and read back.
    const QString saved = dir.filePath(QStringLiteral("saved.vtcx"));
    QVERIFY(score->saveAs(saved));
    Score reread(QString(), 1, false);
    reread.readFile(saved);
    reread.parseScoreXml(false, false);
    reread.generateScore();
    const QList<Note *> rereadNotes = notesOf(reread);
    const QList<Note *> convertedNotes = notesOf(*score);
    // The sizes must agree before the loop, which indexes both lists together. Pitches are
    // compared by index, so a different spelling of the same pitch passes.
    QCOMPARE(rereadNotes.size(), convertedNotes.size());
    for (int i = 0; i < rereadNotes.size(); ++i) {
        const Note *a = rereadNotes[i];
        const Note *b = convertedNotes[i];
        QCOMPARE(Score::chromaticIndex(a->step, a->alter, a->octave), Score::chromaticIndex(b->step, b->alter, b->octave));
    }

    // Counts runs and not steps. In a row where a run changed nothing, an undo finds no step to
    // take back, and the model must still equal the start.
    for (int run = 0; run < runs; ++run)
        score->undo();
    QCOMPARE(edit::modelLines(*score), startModel);
    QCOMPARE(edit::sceneLines(*score), startScene);
    for (int run = 0; run < runs; ++run)
        score->redo();
    QCOMPARE(edit::modelLines(*score), endModel);
}

// The lyric dialogs may pass a part that is not there: nothing is changed and nothing pushed.
void TestLyricPitches::partOutsideTheParts()
{
    ScriptedPrompter prompter;
    QTemporaryDir dir;
    const std::unique_ptr<Score> score =
        readText(dir.filePath(QStringLiteral("names.xml")), fixture(QStringLiteral("KinkoSimple"), 0, QStringLiteral("D4:ro")));
    QVERIFY(score);
    const QStringList startModel = edit::modelLines(*score);
    // The value -1 is what the convert dialog gives when it lists no part, and 1 is just past the
    // single part of this score.
    for (int part : {-1, 1}) {
        score->convLyricsToPitches(part, 1);
        score->deleteLyrics2(part, 1);
        score->moveLyrics2(part, 1, LyricAbove);
    }
    QCOMPARE(score->undoStack->count(), 0);
    QCOMPARE(edit::modelLines(*score), startModel);
}

QTEST_MAIN(TestLyricPitches)
#include "tst_lyricpitches.moc"
