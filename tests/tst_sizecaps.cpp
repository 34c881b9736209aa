#include "generate.h"
#include "testsupport.h"

#include "io/scoreread.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/scene.h"
#include "score.h"
#include "shell/mainwindow.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QGraphicsItem>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

using ScoreText = std::function<QString()>;
Q_DECLARE_METATYPE(ScoreText)
using WindowCommand = std::function<void(MainWindow &, ScriptedPrompter &)>;
Q_DECLARE_METATYPE(WindowCommand)

// The size check that a file passes before it is read: every limit it sets holds for what the
// program itself writes, and a file past one is refused with a message that says which, while
// what is open stays.
class TestSizeCaps : public QObject
{
    Q_OBJECT

private slots:
    void ownSaveAtCapOpens_data();
    void ownSaveAtCapOpens();
    void pastCapRefused_data();
    void pastCapRefused();
    void importsWeighedAsTheyAre_data();
    void importsWeighedAsTheyAre();
    void programCopiesOpenAgain_data();
    void programCopiesOpenAgain();
    void costlyShapesRefused_data();
    void costlyShapesRefused();
};

namespace {

// A font dialog that the user answers with a font of their choice.
class FontPrompter : public ScriptedPrompter
{
public:
    QFont font(QWidget *, const QString &, const QFont &, bool *ok) override
    {
        *ok = true;
        return QFont(QStringLiteral("Serif"), 17);
    }
};

const QString attributes = QStringLiteral(
    "<attributes><divisions>4</divisions><time><beats>4</beats><beat-type>4</beat-type></time></attributes>");
const QString wholeNote =
    QStringLiteral("<note><pitch><step>D</step><octave>4</octave></pitch><duration>16</duration><type>whole</type></note>");

QString partListOf(int parts, const QString &settings)
{
    QString list;
    for (int p = 1; p <= parts; ++p)
        list += QStringLiteral("<score-part id=\"P%1\"><part-name>Part %1</part-name>%2</score-part>").arg(p).arg(settings);
    return QStringLiteral("<part-list>%1</part-list>").arg(list);
}

// A MusicXML score: `head` before the part list, then `parts` parts of `measures` measures,
// each measure holding `body` (the first with the divisions and time before it); each part
// of the list holds `settings`.
QString scoreText(const QString &head, int parts, int measures, const QString &body, const QString &settings = {})
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n")
        + head + partListOf(parts, settings) + QLatin1Char('\n');
    for (int p = 1; p <= parts; ++p) {
        text += QStringLiteral("<part id=\"P%1\">").arg(p);
        for (int m = 1; m <= measures; ++m)
            text += QStringLiteral("<measure number=\"%1\">%2%3</measure>\n").arg(m).arg(m == 1 ? attributes : QString(), body);
        text += QStringLiteral("</part>\n");
    }
    return text + QStringLiteral("</score-partwise>\n");
}

// Parts of `measures` measures each, the part of the list and the measures of the n-th part
// holding the n-th of `bodies`; the first measure with the divisions and time before it.
QString partsText(const QStringList &bodies, int measures)
{
    QString list;
    QString parts;
    for (int p = 1; p <= bodies.size(); ++p) {
        list += QStringLiteral("<score-part id=\"P%1\"><part-name>Part %1</part-name></score-part>").arg(p);
        parts += QStringLiteral("<part id=\"P%1\">").arg(p);
        for (int m = 1; m <= measures; ++m)
            parts += QStringLiteral("<measure number=\"%1\">%2%3</measure>\n")
                         .arg(m)
                         .arg(m == 1 ? attributes : QString(), bodies[p - 1]);
        parts += QStringLiteral("</part>\n");
    }
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n<part-list>")
        + list + QStringLiteral("</part-list>\n") + parts + QStringLiteral("</score-partwise>\n");
}

// `count` notes of `duration` and `type`, in voice 1 of `staff` (named past the first); with
// `extra` after each note's type; `chord` notes sounding with each.
QString pitchedNotes(int count, int duration, const char *type, const QString &extra = {}, int staff = 1, int chord = 0)
{
    const QString pitch = QStringLiteral("<pitch><step>D</step><octave>4</octave></pitch>");
    QString notes;
    for (int k = 0; k < count; ++k) {
        for (int c = 0; c <= chord; ++c)
            notes += QStringLiteral("<note>%1%2<duration>%3</duration><voice>1</voice><type>%4</type>%5%6</note>")
                         .arg(c > 0 ? QStringLiteral("<chord/>") : QString(), pitch)
                         .arg(duration)
                         .arg(QLatin1String(type),
                              staff > 1 ? QStringLiteral("<staff>%1</staff>").arg(staff) : QString(), extra);
    }
    return notes;
}

QString directions(const QString &mark, int count)
{
    QString text;
    for (int k = 0; k < count; ++k)
        text += QStringLiteral("<direction placement=\"above\"><direction-type>%1</direction-type></direction>")
                    .arg(mark.contains(QLatin1String("%1")) ? mark.arg(k) : mark);
    return text;
}

// Four quarter notes, each with a slur end, an articulation, an ornament, a fermata, a
// fingering, a bowing mark and a lyric.
QString markedNotes()
{
    QString notes;
    for (int k = 0; k < 4; ++k)
        notes += QStringLiteral("<note><pitch><step>D</step><octave>4</octave></pitch><duration>4</duration><type>quarter</type>"
                                "<notations><slur type=\"%1\"/><articulations><staccato/></articulations><ornaments><mordent/>"
                                "</ornaments><fermata/><technical><fingering>%2</fingering><up-bow/></technical></notations>"
                                "<lyric><syllabic>single</syllabic><text>la</text></lyric></note>")
                     .arg(QLatin1String(k % 2 == 0 ? "start" : "stop"))
                     .arg(k + 1);
    return notes;
}

QString creditsHead(int count)
{
    QString head;
    for (int c = 0; c < count; ++c)
        head += QStringLiteral("<credit page=\"1\"><credit-words>Credit %1</credit-words></credit>\n").arg(c);
    return head;
}

// Elements nested until the document is `depth` deep, under the root.
QString nestedHead(int depth)
{
    return QStringLiteral("<defaults>") + QStringLiteral("<nest>").repeated(depth - 2) + QStringLiteral("</nest>").repeated(depth - 2)
        + QStringLiteral("</defaults>\n");
}

// Texts the score keeps but never draws (fields of its identification), `characters` long in
// all, in pieces of `piece`.
QString fieldsHead(qint64 characters, int piece)
{
    QString fields;
    for (int n = 0; characters > 0; ++n, characters -= piece)
        fields += QStringLiteral("<miscellaneous-field name=\"f%1\">%2</miscellaneous-field>\n")
                      .arg(n)
                      .arg(QString(int(std::min<qint64>(characters, piece)), QLatin1Char('x')));
    return QStringLiteral("<identification><miscellaneous>%1</miscellaneous></identification>\n").arg(fields);
}

// Why the size check refuses `text` of `origin`; empty where it does not.
QString refusalOf(const QString &text, ScoreTextOrigin origin = ScoreTextOrigin::Import)
{
    QByteArray bytes = text.toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return scoreSizeRefusal(&buffer, origin);
}

// The largest score of `measures` measures holding `marks`, in a part holding `settings`, and
// undrawn text that the size check takes: its opening cost at the limit, found to the character.
QString scoreAtCost(const QString &marks, int measures = 1, const QString &settings = {})
{
    const auto score = [&](qint64 characters) { return scoreText(fieldsHead(characters, 100000), 1, measures, marks, settings); };
    // Each character of a text past its 32nd weighs the same: the taken and the refused amount
    // of text lie either side of the limit.
    qint64 taken = 0;
    qint64 refused = 40000000;
    while (refused - taken > 1) {
        const qint64 middle = (taken + refused) / 2;
        (refusalOf(score(middle)).isEmpty() ? taken : refused) = middle;
    }
    return score(taken);
}

int directionCount(const Score &score)
{
    int count = 0;
    for (const Measure *measure : score.measures) {
        for (const MePart *mePart : measure->meParts) {
            for (const Voice *voice : mePart->voices)
                count += voice ? int(voice->directions.size()) : 0;
        }
    }
    return count;
}

int lyricCount(const Score &score)
{
    int count = 0;
    for (const Measure *measure : score.measures) {
        for (const MePart *mePart : measure->meParts) {
            for (const Voice *voice : mePart->voices) {
                for (const Note *note : voice ? voice->notes : QList<Note *>())
                    count += int(note->lyrics.size());
            }
        }
    }
    return count;
}

// What a reopened score must hold again.
QList<qsizetype> extentOf(const Score &score)
{
    return {score.measures.size(), score.parts.size(), score.credits.size(), directionCount(score)};
}

void selectEverything(Score &score)
{
    for (QGraphicsItem *item : score.scene->items()) {
        if (item->flags() & QGraphicsItem::ItemIsSelectable)
            item->setSelected(true);
    }
}

// Every adjustment the program offers, each made by its command to every symbol the page shows:
// moved along and across the line (a staff note shifted), made larger, given a font, turned, hidden, a slur's ends raised
// and lowered, a tie turned over and a line broken after each measure.
void adjustEverything(Score &score)
{
    const QList<std::function<void(Score &)>> commands = {
        [](Score &s) { s.moveItemsCommand(Score::MoveRight); },
        [](Score &s) { s.moveItemsCommand(Score::MoveDown); },
        [](Score &s) { s.scaleSelectedItems(true, false); },
        [](Score &s) { s.setTextFontCommand(); },
        [](Score &s) { s.fontChangeCommand(); },
        [](Score &s) { s.setTextRotationCommand(RotationVertical); },
        [](Score &s) { s.changeVisibilityCommand(VisibilityInvisible); },
        [](Score &s) { s.slurShiftUpDownCommand(true, true); },
        [](Score &s) { s.slurShiftUpDownCommand(false, false); },
        [](Score &s) { s.tieReverseUserCommand(); },
        [](Score &s) { s.insertLineBreak(); },
    };
    for (const auto &command : commands) {
        score.generateScore();
        selectEverything(score);
        command(score);
        // A moved symbol may queue its redrawing.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    score.generateScore();
}

// The saved score with the measures of each part repeated until the part has `measures`: the
// save of a longer score made the same way.
QString lengthened(const QString &saved, int measures)
{
    QDomDocument document;
    document.setContent(saved);
    for (QDomElement part = document.documentElement().firstChildElement(QStringLiteral("part")); !part.isNull();
         part = part.nextSiblingElement(QStringLiteral("part"))) {
        const QDomElement model = part.lastChildElement(QStringLiteral("measure"));
        for (int m = part.elementsByTagName(QStringLiteral("measure")).size(); m < measures; ++m) {
            QDomElement copy = model.cloneNode(true).toElement();
            copy.setAttribute(QStringLiteral("number"), m + 1);
            part.appendChild(copy);
        }
    }
    return document.toString(-1);
}

} // namespace

void TestSizeCaps::ownSaveAtCapOpens_data()
{
    // `text` is the score as imported, at a limit of the size check; where opening one that
    // long takes half a minute and more, the score is shorter and its save is lengthened to
    // `measures` for the size check alone.
    QTest::addColumn<ScoreText>("text");
    QTest::addColumn<int>("measures");
    const auto row = [](const char *name, ScoreText text, int measures = 0) {
        QTest::newRow(name) << std::move(text) << measures;
    };
    row("200 words in a measure", [] { return scoreText({}, 1, 1, directions(QStringLiteral("<words>w%1</words>"), 200) + wholeNote); });
    row("200 dynamics in a measure", [] { return scoreText({}, 1, 1, directions(QStringLiteral("<dynamics><mf/></dynamics>"), 200) + wholeNote); });
    row("200 tempo marks in a measure", [] {
        return scoreText({}, 1, 1, directions(QStringLiteral("<metronome><beat-unit>quarter</beat-unit><per-minute>6%1</per-minute></metronome>"), 200) + wholeNote);
    });
    row("200 rehearsal marks in a measure", [] { return scoreText({}, 1, 1, directions(QStringLiteral("<rehearsal>R%1</rehearsal>"), 200) + wholeNote); });
    row("nested 256 deep", [] { return scoreText(nestedHead(256), 1, 1, directions(QStringLiteral("<words>w%1</words>"), 4) + wholeNote); });
    row("1000 credits", [] { return scoreText(creditsHead(1000), 1, 1, wholeNote); });
    row("1000 parts", [] { return scoreText({}, 1000, 1, directions(QStringLiteral("<words>w%1</words>"), 1) + wholeNote); });
    row("a word of 100 000 characters", [] {
        return scoreText({}, 1, 1, directions(QStringLiteral("<words>") + QString(99999, QLatin1Char('w')) + QStringLiteral("%1</words>"), 1) + wholeNote);
    });
    row("opening cost", [] { return scoreAtCost(directions(QStringLiteral("<words>w%1</words>"), 4) + wholeNote); });
    row("opening cost, notes, their marks and lyrics and the measure adjusted", [] {
        const QString staff = QStringLiteral("<vorne-part><notation-style>%1</notation-style><note-font-name>%2"
                                             "</note-font-name></vorne-part>")
                                  .arg(Part::notationStyleText(StaffNotation),
                                       Part::noteFontNames(Part::noteFontFolder(StaffNotation)).value(0));
        return scoreAtCost(markedNotes(), 8, staff);
    });
    // Measures and notes at their limits within the opening cost: rests.
    row("48 000 measures", [] { return scoreText({}, 1, 8, QStringLiteral("<note><rest/><duration>16</duration></note>")); }, 48000);
    const QString rests = QStringLiteral("<attributes><divisions>8</divisions><time><beats>15</beats><beat-type>16</beat-type>"
                                         "</time></attributes>")
        + QStringLiteral("<note><rest/><duration>1</duration></note>").repeated(30);
    row("120 000 notes", [rests] { return scoreText({}, 1, 8, rests); }, 4000);
}

// The program's own save of a score at a limit, with every adjustment the program offers made
// to every symbol, opens again, and so does its autosave copy: the size check never weighs the
// program's own settings and adjustments.
void TestSizeCaps::ownSaveAtCapOpens()
{
    QFETCH(ScoreText, text);
    QFETCH(int, measures);
    FontPrompter prompter;
    QTemporaryDir folder;
    const QString imported = folder.filePath(QStringLiteral("imported.musicxml"));
    {
        QFile file(imported);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text().toUtf8());
    }
    Score score(QStringLiteral(KOLVARINE_VERSION), 0, false);
    QVERIFY2(score.readMusicXmlFile(imported), qPrintable(prompter.askedTexts().join(QLatin1Char('\n'))));
    score.parseScoreXml(false, false);
    QVERIFY2(!score.readFailed(), qPrintable(score.readError));
    const int ownBefore = int(score.updateSaveXml(ExportOwn).count(QLatin1String("<vorne-")));
    adjustEverything(score);
    const QString savedPath = folder.filePath(QStringLiteral("saved.vtcx"));
    QVERIFY(score.saveAs(savedPath));
    const QString saved = readTextFile(savedPath);
    // The adjustments were made and written.
    QVERIFY2(saved.count(QLatin1String("<vorne-")) > ownBefore, qPrintable(QString::number(ownBefore)));

    if (measures > 0) {
        // The size check alone: opening the lengthened save is what the limit allows.
        const QString longer = lengthened(saved, measures);
        QVERIFY2(refusalOf(longer, ScoreTextOrigin::OwnFile).isEmpty(), qPrintable(refusalOf(longer, ScoreTextOrigin::OwnFile)));
        QVERIFY(!refusalOf(lengthened(saved, measures + 1), ScoreTextOrigin::OwnFile).isEmpty());
        return;
    }

    Score reopened(QStringLiteral(KOLVARINE_VERSION), 0, false);
    QVERIFY2(reopened.readFile(savedPath), qPrintable(prompter.askedTexts().join(QLatin1Char('\n'))));
    reopened.parseScoreXml(false, false);
    QVERIFY2(!reopened.readFailed(), qPrintable(reopened.readError));
    QCOMPARE(extentOf(reopened), extentOf(score));

    score.setScoreModified(true);
    score.autoSave();
    QVERIFY(!score.autoSaveWrittenPath.isEmpty());
    Score recovered(QStringLiteral(KOLVARINE_VERSION), 0, false);
    QVERIFY2(recovered.readFile(score.autoSaveWrittenPath), qPrintable(prompter.askedTexts().join(QLatin1Char('\n'))));
    recovered.parseScoreXml(false, false);
    QVERIFY2(!recovered.readFailed(), qPrintable(recovered.readError));
    QCOMPARE(extentOf(recovered), extentOf(score));
    score.deleteAutoSavedFile();
    QVERIFY2(prompter.askedTexts().isEmpty(), qPrintable(prompter.askedTexts().join(QLatin1Char('\n'))));
}

void TestSizeCaps::pastCapRefused_data()
{
    QTest::addColumn<ScoreText>("text");
    QTest::addColumn<QString>("message");
    const auto row = [](const char *name, ScoreText text, const char *message) {
        QTest::newRow(name) << std::move(text) << QString::fromUtf8(message);
    };
    row("201 words and their adjustments in measure 3 of part 2",
        [] {
            const QString words = directions(QStringLiteral("<words>w%1<vorne-scale scale=\"2\"/></words>"), 201);
            QString text = scoreText({}, 2, 3, wholeNote);
            text.insert(text.lastIndexOf(QLatin1String("<note>")), words);
            return text;
        },
        "Measure 3 of part 2 has more than 200 directions");
    row("201 dynamics marks in one direction",
        [] { return scoreText({}, 1, 1, directions(QStringLiteral("<dynamics>") + QStringLiteral("<mf/>").repeated(201) + QStringLiteral("</dynamics>%1"), 1) + wholeNote); },
        "Measure 1 of part 1 has more than 200 directions");
    row("1001 credits", [] { return scoreText(creditsHead(1001), 1, 1, wholeNote); }, "more than 1000 credits");
    row("1001 parts", [] { return scoreText({}, 1001, 1, wholeNote); }, "more than 1000 parts");
    row("a word of 100 001 characters",
        [] { return scoreText({}, 1, 2, directions(QStringLiteral("<words>") + QString(100000, QLatin1Char('w')) + QStringLiteral("%1</words>"), 1) + wholeNote); },
        "a text of more than 100000 characters in <words> of measure 1 of part 1");
    row("an attribute of 100 001 characters in measure 3 of part 2",
        [] {
            QString text = scoreText({}, 2, 3, wholeNote);
            text.insert(text.lastIndexOf(QLatin1String("<note>")),
                        QStringLiteral("<note color=\"%1\"><rest/><duration>16</duration></note>").arg(QString(100001, QLatin1Char('c'))));
            return text;
        },
        "a text of more than 100000 characters in <note> of measure 3 of part 2");
    row("a credit of 100 001 characters",
        [] { return scoreText(QStringLiteral("<credit page=\"1\"><credit-words>%1</credit-words></credit>").arg(QString(100001, QLatin1Char('c'))), 1, 1, wholeNote); },
        "a text of more than 100000 characters in <credit-words>");
    row("101 lyrics on a note",
        [] {
            QString verses;
            for (int n = 1; n <= 101; ++n)
                verses += QStringLiteral("<lyric number=\"%1\"><text>la</text></lyric>").arg(n);
            return scoreText({}, 1, 2, pitchedNotes(1, 16, "whole", verses));
        },
        "A note in measure 1 of part 1 has more than 100 lyrics");
    row("101 lines of lyrics in a part",
        [] {
            QString text = scoreText({}, 2, 1, wholeNote);
            QString named;
            for (int n = 1; n <= 101; ++n)
                named += QStringLiteral("<note><rest/><duration>16</duration><lyric name=\"v%1\"><text>la</text></lyric></note>").arg(n);
            text.insert(text.lastIndexOf(QLatin1String("<note>")), named);
            return text;
        },
        "Part 2 has more than 100 lines of lyrics");
    row("texts past the opening cost", [] { return scoreText(fieldsHead(19500000, 100000), 1, 1, wholeNote); },
        "more than about 2 GB of memory");
    // The attributes of an element take a table of the document's, and each takes time to file.
    row("elements of one attribute past the opening cost",
        [] { return scoreText({}, 1, 1, QStringLiteral("<x a=\"1\"/>").repeated(800000) + wholeNote); },
        "more than about 2 GB of memory");
    row("elements of 48 attributes past the opening cost", [] {
        QString element = QStringLiteral("<x");
        for (int a = 0; a < 48; ++a)
            element += QStringLiteral(" a%1=\"%1\"").arg(a);
        return scoreText({}, 1, 1, (element + QStringLiteral("/>")).repeated(96000) + wholeNote);
    }, "more than about 2 GB of memory");
    // Adjustments a mark never paid for cost what any element costs.
    row("the program's own elements past the opening cost",
        [] { return scoreText({}, 1, 1, QStringLiteral("<vorne-scale scale=\"2\"/>").repeated(950001) + wholeNote); },
        "more than about 2 GB of memory");
}

// A file past a limit is refused with the limit's message, through the prompt, and the score
// that was open stays open as it was.
void TestSizeCaps::pastCapRefused()
{
    QFETCH(ScoreText, text);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("past.musicxml"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text().toUtf8());
    }
    ScriptedPrompter prompter;
    MainWindow window;
    QVERIFY(window.importXmlFile2(false, testDataPath(QStringLiteral("one-part.xml"))));
    QCOMPARE(window.tabWidget->count(), 1);
    Score *open = window.curScore();
    const QString before = open->updateSaveXml(ExportOwn);
    prompter.asked.clear();

    QVERIFY(!window.importXmlFile2(false, path));
    QCOMPARE(prompter.askedTexts().size(), 1);
    QVERIFY2(prompter.askedTexts().first().contains(message), qPrintable(prompter.askedTexts().first()));
    // Nothing of a refused file is read.
    QVERIFY2(!prompter.askedTexts().first().contains(QLatin1String("are read")), qPrintable(prompter.askedTexts().first()));
    QCOMPARE(window.tabWidget->count(), 1);
    QCOMPARE(window.curScore(), open);
    QCOMPARE(withoutSaveTime(open->updateSaveXml(ExportOwn)), withoutSaveTime(before));
}

void TestSizeCaps::importsWeighedAsTheyAre_data()
{
    QTest::addColumn<ScoreText>("text");
    // An orchestral part's measure: a dynamics mark and four quarters under a slur, with a
    // staccato on every other.
    QString quarters;
    for (int k = 0; k < 4; ++k)
        quarters += pitchedNotes(1, 4, "quarter",
                                 QStringLiteral("<notations>%1%2</notations>")
                                     .arg(k == 0 ? QStringLiteral("<slur type=\"start\" number=\"1\"/>")
                                          : k == 3 ? QStringLiteral("<slur type=\"stop\" number=\"1\"/>")
                                                   : QString(),
                                          k % 2 == 0 ? QStringLiteral("<articulations><staccato/></articulations>") : QString()));
    const QString orchestral = directions(QStringLiteral("<dynamics><mf/></dynamics>"), 1) + quarters;
    QTest::newRow("22 parts of 900 measures") << ScoreText([orchestral] { return partsText(QStringList(22, orchestral), 900); });
    // A song: a syllable on each of four quarters; the piano's right hand in chords of three,
    // its left in half notes.
    const QString voice = pitchedNotes(4, 4, "quarter", QStringLiteral("<lyric number=\"1\"><syllabic>single</syllabic>"
                                                                        "<text>la</text></lyric>"));
    const QString piano = QStringLiteral("<attributes><staves>2</staves></attributes>") + pitchedNotes(4, 4, "quarter", {}, 1, 2)
        + QStringLiteral("<backup><duration>16</duration></backup>") + pitchedNotes(2, 8, "half", {}, 2, 1);
    QTest::newRow("a song of 4 000 measures") << ScoreText([voice, piano] { return partsText({voice, piano}, 4000); });
}

// Scores of real sizes open as they are: what the program would write if every symbol were
// adjusted is not charged to a file that holds none of it.
void TestSizeCaps::importsWeighedAsTheyAre()
{
    QFETCH(ScoreText, text);
    const QString refusal = refusalOf(text());
    QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
}

// A score of one part and `measures` measures, each holding a text the reader keeps but never
// draws (an unknown element's) of `characters` characters: a part that costs much to hold and
// little to lay out, which the copy of a part doubles.
QString paddedPart(int measures, int characters)
{
    return scoreText({}, 1, measures,
                     QStringLiteral("<pad>%1</pad>").arg(QString(characters, QLatin1Char('x'))) + wholeNote);
}

// The largest score `score(n)` that an import may be, `n` found between `taken` and `refused`.
int largestTaken(const std::function<QString(int)> &score, int taken, int refused)
{
    while (refused - taken > 1) {
        const int middle = (taken + refused) / 2;
        (refusalOf(score(middle)).isEmpty() ? taken : refused) = middle;
    }
    return taken;
}

// A part padded to `share` of the largest import that the size check takes.
QString paddedToShare(double share)
{
    const auto score = [](int measures) { return paddedPart(measures, 99000); };
    return score(int(share * largestTaken(score, 1, 400)));
}

void TestSizeCaps::programCopiesOpenAgain_data()
{
    QTest::addColumn<ScoreText>("text");
    QTest::addColumn<WindowCommand>("command");
    // How often the command is given (each time to the score it made last), and how many
    // times of those it makes a copy; the others it makes none and says why.
    QTest::addColumn<int>("repeats");
    QTest::addColumn<int>("copies");
    const WindowCommand duplicateFirst = [](MainWindow &window, ScriptedPrompter &prompter) {
        prompter.texts = {QStringLiteral("1")};
        window.on_actionInsertSNPart_triggered();
    };
    QTest::newRow("a part of a thousand duplicated")
        << ScoreText([] { return scoreText({}, 1000, 1, wholeNote); }) << duplicateFirst << 1 << 1;
    QTest::newRow("a part at 45 % of the largest import duplicated three times")
        << ScoreText([] { return paddedToShare(0.45); }) << duplicateFirst << 3 << 1;
    QTest::newRow("a part at the largest import duplicated")
        << ScoreText([] { return paddedToShare(1.0); }) << duplicateFirst << 1 << 0;
    QTest::newRow("note names as lyrics of a score at the opening cost")
        << ScoreText([] { return scoreAtCost(pitchedNotes(4, 4, "quarter"), 8); })
        << WindowCommand([](MainWindow &window, ScriptedPrompter &prompter) {
               prompter.buttons = {QMessageBox::Ok};
               window.outputNoteNamesToLyrics();
           })
        << 1 << 1;
    QTest::newRow("an update of a score at the largest import merged")
        << ScoreText([] { return paddedToShare(1.0); })
        << WindowCommand([](MainWindow &window, ScriptedPrompter &prompter) {
               prompter.buttons = {QMessageBox::Yes, QMessageBox::Yes};
               window.importUpdateFile(QDir::homePath() + QStringLiteral("/imported.musicxml"), false);
           })
        << 1 << 1;
}

// A copy that a command makes of an imported score, or a score the command adds to, is shown as
// it is saved, and its save opens again as it was, with no word of a file too large; or the
// command makes no copy and says why at once, and the score it was given stays.
void TestSizeCaps::programCopiesOpenAgain()
{
    QFETCH(ScoreText, text);
    QFETCH(WindowCommand, command);
    QFETCH(int, repeats);
    QFETCH(int, copies);
    const QString imported = QDir::homePath() + QStringLiteral("/imported.musicxml");
    {
        QFile file(imported);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text().toUtf8());
    }
    QTemporaryDir folder;
    ScriptedPrompter prompter;
    MainWindow window;
    QVERIFY(window.importXmlFile2(false, imported));
    int made = 0;
    for (int step = 0; step < repeats; ++step) {
        const Score *source = window.curScore();
        const int tabs = window.tabWidget->count();
        const QList<qsizetype> sourceExtent = extentOf(*source) << lyricCount(*source);
        prompter.asked.clear();
        command(window, prompter);
        if (window.tabWidget->count() == tabs) {
            QCOMPARE(extentOf(*source) << lyricCount(*source), sourceExtent);
            const QStringList said = prompter.askedTexts().filter(QStringLiteral("too large to open"));
            QVERIFY2(said.size() == 1, qPrintable(prompter.askedTexts().join(QLatin1Char('\n'))));
            continue;
        }
        ++made;
        QCOMPARE(window.tabWidget->count(), tabs + 1);
        Score *copy = window.curScore();
        QVERIFY(copy != source);
        const QList<qsizetype> copyExtent = extentOf(*copy) << lyricCount(*copy);
        prompter.asked.clear();
        const QString saved = folder.filePath(QStringLiteral("copy%1.vtcx").arg(step));
        QVERIFY(copy->saveAs(saved));
        QVERIFY2(prompter.askedTexts().isEmpty(), qPrintable(prompter.askedTexts().join(QLatin1Char('\n'))));
        window.openFile2(saved);
        QCOMPARE(window.tabWidget->count(), tabs + 2);
        const Score *reopened = window.curScore();
        QCOMPARE(extentOf(*reopened) << lyricCount(*reopened), copyExtent);
        // The next command is given to the copy.
        window.tabWidget->setCurrentIndex(tabs);
        QCOMPARE(window.curScore(), copy);
    }
    QCOMPARE(made, copies);
}

void TestSizeCaps::costlyShapesRefused_data()
{
    QTest::addColumn<ScoreText>("text");
    QTest::addColumn<bool>("ownFile");
    const auto piled = [](const char *mark) {
        return ScoreText([mark] { return generatePiledMarksScore(10, 1000000, QString::fromLatin1(mark)); });
    };
    QTest::newRow("a million fingerings in 10 measures") << piled("<technical><fingering>3</fingering></technical>") << false;
    QTest::newRow("a million accents in 10 measures") << piled("<articulations><accent/></articulations>") << false;
    QTest::newRow("a score file of 7 357 measures, every symbol adjusted")
        << ScoreText([] { return generateMarkedScore(7357, true); }) << true;
    QTest::newRow("the benchmark's score of 10 000 measures")
        << ScoreText([] { return generateBenchScore(10000, 3); }) << false;
}

// Shapes whose elements cost far more to lay out and draw than to hold, and a score file full
// of the program's adjustments, are refused where their opening would take more than the
// refusal says.
void TestSizeCaps::costlyShapesRefused()
{
    QFETCH(ScoreText, text);
    QFETCH(bool, ownFile);
    const QString refusal = refusalOf(text(), ownFile ? ScoreTextOrigin::OwnFile : ScoreTextOrigin::Import);
    QVERIFY2(refusal.contains(QLatin1String("The score is too large to open")), qPrintable(refusal));
}

QTEST_MAIN(TestSizeCaps)
#include "tst_sizecaps.moc"
