#include "collisions.h"
#include "layout/markrules.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/voice.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "sweepsupport.h"
#include "testsupport.h"

#include <QFontMetrics>
#include <QTest>

// A row is as deep as what is drawn in it: marks over a part take room on their side only, and
// past the notes beside them rather than past the line's deepest, a
// tempo mark every part writes takes the room of one, words that a stretched line's measures
// hold take no level past the next measure's marks, a hairpin the room its lines open to, Kinko
// bundles room on their side only, words each staff of a piano repeats are drawn once, and
// words of two lines take the room of two, in both writing directions and in staff, Tozan and
// Kinko notation.
class TstRowDepth : public QObject
{
    Q_OBJECT

private slots:
    void marksTakeTheRoomTheyDraw_data();
    void marksTakeTheRoomTheyDraw();
    void pianoWordsDrawnOnce_data();
    void pianoWordsDrawnOnce();
    void wordsOfTwoLinesInsideTheirRow_data();
    void wordsOfTwoLinesInsideTheirRow();
    void lineDeeperThanThePageFitsIt_data();
    void lineDeeperThanThePageFitsIt();
    void rowsEndPastTheirMarks_data();
    void rowsEndPastTheirMarks();
    void levelBeamsInsideTheirRow_data();
    void levelBeamsInsideTheirRow();
    void fixtureRowsEndPastTheirMarks_data();
    void fixtureRowsEndPastTheirMarks();
};

namespace {

// A score of `parts` parts of `measures` measures of four quarter notes, each measure of each
// part led by what `marks` gives it (MusicXML directions).
QString scoreWith(int parts, int measures, const std::function<QString(int part, int measure)> &marks)
{
    QString list;
    QString body;
    for (int p = 0; p < parts; ++p) {
        list += QStringLiteral("<score-part id=\"P%1\"><part-name>Part %1</part-name></score-part>").arg(p + 1);
        body += QStringLiteral("<part id=\"P%1\">").arg(p + 1);
        for (int m = 0; m < measures; ++m) {
            body += QStringLiteral("<measure number=\"%1\">").arg(m + 1);
            if (m == 0)
                body += QStringLiteral("<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type>"
                                       "</time><clef><sign>G</sign><line>2</line></clef></attributes>");
            body += marks(p, m);
            body += QStringLiteral("<note><pitch><step>B</step><octave>4</octave></pitch><duration>1</duration>"
                                   "<type>quarter</type></note>")
                        .repeated(4);
            body += QStringLiteral("</measure>");
        }
        body += QStringLiteral("</part>");
    }
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><score-partwise version=\"3.1\">"
                          "<part-list>%1</part-list>%2</score-partwise>")
        .arg(list, body);
}

QString words(const QString &text, const char *placement = "above")
{
    return QStringLiteral("<direction placement=\"%1\"><direction-type><words>%2</words></direction-type></direction>")
        .arg(QLatin1String(placement), text);
}

QString hairpin(const char *type)
{
    return QStringLiteral("<direction placement=\"below\"><direction-type><wedge type=\"%1\"/></direction-type></direction>")
        .arg(QLatin1String(type));
}

// One part of two staves, as a piano writes them, each staff of each measure led by `marks`.
QString pianoWith(int measures, const std::function<QString(int staff, int measure)> &marks)
{
    QString body;
    for (int m = 0; m < measures; ++m) {
        body += QStringLiteral("<measure number=\"%1\">").arg(m + 1);
        if (m == 0)
            body += QStringLiteral("<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type>"
                                   "</time><staves>2</staves><clef number=\"1\"><sign>G</sign><line>2</line></clef>"
                                   "<clef number=\"2\"><sign>F</sign><line>4</line></clef></attributes>");
        for (int staff = 1; staff <= 2; ++staff) {
            if (staff == 2)
                body += QStringLiteral("<backup><duration>4</duration></backup>");
            body += marks(staff, m);
            body += QStringLiteral("<note><pitch><step>%1</step><octave>%2</octave></pitch><duration>1</duration>"
                                   "<voice>%3</voice><type>quarter</type><staff>%3</staff></note>")
                        .arg(staff == 1 ? QStringLiteral("B") : QStringLiteral("D"))
                        .arg(staff == 1 ? 4 : 3)
                        .arg(staff)
                        .repeated(4);
        }
        body += QStringLiteral("</measure>");
    }
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><score-partwise version=\"3.1\">"
                          "<part-list><score-part id=\"P1\"><part-name>Piano</part-name></score-part></part-list>"
                          "<part id=\"P1\">%1</part></score-partwise>")
        .arg(body);
}

QString metronome()
{
    return QStringLiteral("<direction placement=\"above\"><direction-type><metronome><beat-unit>quarter</beat-unit>"
                          "<per-minute>72</per-minute></metronome></direction-type></direction>");
}

std::unique_ptr<Score> built(const QString &text, bool horizontal, NotationStyle style)
{
    return sweep::builtText(text, horizontal, style);
}

// The depth across (mm) of the score's first line.
double firstLineDepth(const QString &text, bool horizontal, NotationStyle style)
{
    ScriptedPrompter prompter;
    const auto score = built(text, horizontal, style);
    return score ? score->lineSizes.value(0) : -1.0;
}

// How deep a line of the style's text font is drawn, with the air between two marks (mm).
double textLevel(const Score &score)
{
    return MarkRules::textLineDepth(score.style->textFont) / score.page->pixelPerMillimeter + MarkRules::markAir;
}

void addWays()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
}

} // namespace

void TstRowDepth::marksTakeTheRoomTheyDraw_data()
{
    addWays();
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("marked");
    // How many text levels the marks may add to the line at the most.
    QTest::addColumn<double>("levels");
    const auto none = [](int, int) { return QString(); };
    // Words over the first of two parts: room over it, none mirrored under it.
    const QString wordsOverFirst = scoreWith(2, 2, [](int p, int m) { return p == 0 && m == 0 ? words(QStringLiteral("dolce")) : QString(); });
    // The same tempo mark in each of four parts, as files for part extraction write it: drawn
    // once over the line, it takes the room of one.
    const QString tempoEveryPart = scoreWith(4, 2, [](int, int m) { return m == 0 ? metronome() : QString(); });
    // Short words over each of four short measures: a stretched line holds them each in its
    // measure, so no measure stacks its words past the last one's.
    const QString wordsEveryMeasure = scoreWith(1, 4, [](int, int m) { return words(m % 2 ? QStringLiteral("dim.") : QStringLiteral("cresc.")); });
    // A crescendo under the first of two parts: as deep as its lines open, under the notes.
    const QString hairpinUnderFirst = scoreWith(2, 2, [](int p, int m) {
        return p == 0 && m == 0 ? hairpin("crescendo") : p == 0 && m == 1 ? hairpin("stop") : QString();
    });
    // Eighth notes under words, which Kinko notation binds with lines on the other side of its
    // glyphs across the page and on the words' side down it: the words stand as near as over
    // quarter notes, or just past the lines.
    const auto dolce = [](int, int m) { return m == 0 ? words(QStringLiteral("dolce")) : QString(); };
    const QString eighths = QString(scoreWith(1, 2, dolce))
                                .replace(QLatin1String("<divisions>1</divisions>"), QLatin1String("<divisions>2</divisions>"))
                                .replace(QLatin1String("<duration>1</duration><type>quarter</type>"),
                                         QLatin1String("<duration>1</duration><type>eighth</type>"));
    // Words under the second of two measures, the first of which reaches deeper with low
    // notes: the words stand past the notes beside them, within the room the low notes keep.
    const auto lowFirstMeasure = [](QString text) {
        for (int n = 0; n < 4; ++n)
            text.replace(text.indexOf(QLatin1String("<step>B</step><octave>4</octave>")), 32, QLatin1String("<step>A</step><octave>2</octave>"));
        return text;
    };
    const QString lowBeside = lowFirstMeasure(scoreWith(1, 2, none));
    const QString wordsBesideLow = lowFirstMeasure(scoreWith(1, 2, [](int, int m) { return m == 1 ? words(QStringLiteral("dim."), "below") : QString(); }));
    const struct {
        const char *name;
        QString plain;
        QString marked;
        double levels;
        // Staff notation alone draws low notes deeper than the style's room.
        bool staffOnly = false;
    } cases[] = {
        {"words over one part", scoreWith(2, 2, none), wordsOverFirst, 1.5},
        {"tempo mark in every part", scoreWith(4, 2, none), tempoEveryPart, 1.5},
        {"words over every measure", scoreWith(1, 4, none), wordsEveryMeasure, 1.5},
        {"hairpin under one part", scoreWith(2, 2, none), hairpinUnderFirst, 0.25},
        {"eighth notes under words", scoreWith(1, 2, dolce), eighths, 0.45},
        {"words beside deeper notes", lowBeside, wordsBesideLow, 0.5, true},
    };
    for (const auto &row : cases) {
        for (const bool horizontal : {true, false}) {
            for (const NotationStyle style : {StaffNotation, TozanTrad, KinkoTrad}) {
                if (row.staffOnly && style != StaffNotation)
                    continue;
                QTest::addRow("%s, %s %d", row.name, horizontal ? "horizontal" : "vertical", int(style))
                    << horizontal << int(style) << row.plain << row.marked << row.levels;
            }
        }
    }
}

void TstRowDepth::marksTakeTheRoomTheyDraw()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    QFETCH(QString, plain);
    QFETCH(QString, marked);
    QFETCH(double, levels);
    ScriptedPrompter prompter;
    const auto reference = built(plain, horizontal, NotationStyle(style));
    QVERIFY(reference);
    const double level = textLevel(*reference);
    const double bare = firstLineDepth(plain, horizontal, NotationStyle(style));
    const double withMarks = firstLineDepth(marked, horizontal, NotationStyle(style));
    QVERIFY(bare > 0.0);
    QVERIFY2(withMarks <= bare + levels * level,
             qPrintable(QStringLiteral("the line grew from %1 to %2 mm for marks of %3 mm a level")
                            .arg(bare).arg(withMarks).arg(level)));
}

void TstRowDepth::pianoWordsDrawnOnce_data()
{
    addWays();
    for (const bool horizontal : {true, false}) {
        for (const NotationStyle style : {TozanTrad, KinkoTrad, StaffNotation})
            QTest::addRow("%s %d", horizontal ? "horizontal" : "vertical", int(style)) << horizontal << int(style);
    }
}

// Words the file gives each staff of a piano, as files do, are drawn once, inside the part's
// row: on one staff two copies would stand one over the other or be pushed out of the row, and
// on two staves the lower one's copy, longer than its measure, would stand between the staves
// across the bar lines that join them.
void TstRowDepth::pianoWordsDrawnOnce()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    const QString text = pianoWith(2, [](int, int m) { return m == 0 ? words(QStringLiteral("Adagio ma non troppo")) : QString(); });
    ScriptedPrompter prompter;
    const auto score = built(text, horizontal, NotationStyle(style));
    QVERIFY(score);
    int drawn = 0;
    for (const Measure *measure : std::as_const(score->measures)) {
        for (int v = 0; v < MaxVoices; ++v) {
            const Voice *voice = measure->voice(0, v);
            for (const Direction *direction : voice ? voice->directions : QList<Direction *>()) {
                const QGraphicsItem *item = direction->item;
                drawn += direction->directionType == DirectionWords && item && item->scene() == score->scene && item->isVisible();
            }
        }
    }
    QCOMPARE(drawn, 1);
    const collisions::Faults faults = collisions::runChecks(*score, collisions::readerChecks());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TstRowDepth::wordsOfTwoLinesInsideTheirRow_data()
{
    addWays();
    for (const bool horizontal : {true, false}) {
        for (const NotationStyle style : {StaffNotation, TozanTrad})
            QTest::addRow("%s %d", horizontal ? "horizontal" : "vertical", int(style)) << horizontal << int(style);
    }
}

// Words of two lines over the first of two parts ("Buzz" over "Roll") are drawn inside the line
// of measures and clear of the notes: the row makes room for both lines.
void TstRowDepth::wordsOfTwoLinesInsideTheirRow()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    const QString text = scoreWith(2, 2, [](int p, int m) {
        return p == 0 && m == 0 ? words(QStringLiteral("Buzz\nRoll")) : QString();
    });
    ScriptedPrompter prompter;
    const auto score = built(text, horizontal, NotationStyle(style));
    QVERIFY(score);
    const double oneLine = firstLineDepth(scoreWith(2, 2, [](int p, int m) {
        return p == 0 && m == 0 ? words(QStringLiteral("Buzz")) : QString();
    }), horizontal, NotationStyle(style));
    const double lineHeight = QFontMetrics(score->style->textFont).height() / score->page->pixelPerMillimeter;
    QVERIFY2(score->lineSizes.value(0) >= oneLine + 0.9 * lineHeight,
             qPrintable(QStringLiteral("two lines of words take %1 mm, one %2 mm").arg(score->lineSizes.value(0)).arg(oneLine)));
    const collisions::Faults faults = collisions::findMarksOutsideFrame(*score) + collisions::findMarksOverOwnPart(*score)
        + collisions::findOverlaps(*score);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TstRowDepth::lineDeeperThanThePageFitsIt_data()
{
    addWays();
    for (const bool horizontal : {true, false}) {
        for (const NotationStyle style : {StaffNotation, TozanTrad})
            QTest::addRow("%s %d", horizontal ? "horizontal" : "vertical", int(style)) << horizontal << int(style);
    }
}

// A first part whose words stack deeper than the page (a second verse written as words at one
// note, as some files do) makes its line deeper than the page across: the line is drawn smaller
// to fit by what each of its rows holds, so that no part is drawn over the next, and each of
// the fifty words stands clear of the others.
void TstRowDepth::lineDeeperThanThePageFitsIt()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    const QString text = scoreWith(4, 2, [](int p, int m) {
        QString stack;
        for (int i = 0; p == 0 && m == 0 && i < 50; ++i)
            stack += words(QStringLiteral("verse %1").arg(i + 1), "below");
        return stack;
    });
    ScriptedPrompter prompter;
    const auto score = built(text, horizontal, NotationStyle(style));
    QVERIFY(score);
    const collisions::Faults faults = collisions::runChecks(*score, collisions::readerChecks())
        + collisions::findOverlaps(*score) + collisions::findMarksOverOwnPart(*score);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TstRowDepth::rowsEndPastTheirMarks_data()
{
    addWays();
    QTest::addColumn<QString>("text");
    const auto dynamic = [](const char *mark) {
        return QStringLiteral("<direction placement=\"below\"><direction-type><dynamics><%1/></dynamics>"
                              "</direction-type></direction>")
            .arg(QLatin1String(mark));
    };
    // A dynamic under each measure of the upper of two parts.
    const QString dynamicsBetween = scoreWith(2, 4, [&](int p, int m) { return p == 0 ? dynamic(m % 2 ? "p" : "f") : QString(); });
    // Words over each measure of the lower of two parts.
    const QString wordsBetween = scoreWith(2, 4, [](int p, int) { return p == 1 ? words(QStringLiteral("dolce")) : QString(); });
    // A low note with a trill under it and a dynamic past the trill: the dynamic stacks on
    // the trill where it is drawn.
    QString trillThenDynamic = scoreWith(2, 2, [&](int p, int m) { return p == 0 && m == 0 ? dynamic("f") : QString(); });
    trillThenDynamic.replace(trillThenDynamic.indexOf(QLatin1String("<step>B</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type>")),
                             82,
                             QLatin1String("<step>D</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type>"
                                           "<notations><ornaments><trill-mark placement=\"below\"/></ornaments></notations>"));
    // A trill under a measure's first note and a dynamic under its last: the dynamic stands
    // past its own note, not past the trill three beats before it.
    const QString plain = QStringLiteral("<note><pitch><step>B</step><octave>4</octave></pitch><duration>1</duration>"
                                         "<type>quarter</type></note>");
    const QString trilled = QStringLiteral("<note><pitch><step>D</step><octave>4</octave></pitch><duration>1</duration>"
                                           "<type>quarter</type><notations><ornaments><trill-mark placement=\"below\"/>"
                                           "</ornaments></notations></note>");
    QString trillThenLaterDynamic = scoreWith(2, 2, [](int, int) { return QString(); });
    trillThenLaterDynamic.replace(trillThenLaterDynamic.indexOf(plain), 4 * plain.size(),
                                  trilled + plain + plain + dynamic("f") + plain);
    // Two parts of wide chords of 32nd notes: the rhythm lines between the parts keep the rows'
    // air from the next part, and the room of a line more only from the frame past the line.
    QString chord;
    for (const char *step : {"G", "B", "D", "G", "B"}) {
        chord += QStringLiteral("<note>%1<pitch><step>%2</step><octave>%3</octave></pitch><duration>1</duration>"
                                "<type>32nd</type></note>")
                     .arg(chord.isEmpty() ? QString() : QStringLiteral("<chord/>"), QLatin1String(step))
                     .arg(chord.count(QLatin1String("<note>")) < 2 ? 4 : 5);
    }
    QString chordsBetween = scoreWith(2, 2, [](int, int) { return QString(); });
    chordsBetween.replace(QLatin1String("<divisions>1</divisions>"), QLatin1String("<divisions>8</divisions>"));
    chordsBetween.replace(plain, chord.repeated(8));
    // The same chords in beamed eighths: the rhythm lines are one line each, without the
    // slash of an eighth no beam joins.
    QString eighthChord = chord;
    eighthChord.replace(QLatin1String("<type>32nd</type>"), QLatin1String("<type>eighth</type>"));
    eighthChord.replace(QLatin1String("<duration>1</duration>"), QLatin1String("<duration>4</duration>"));
    const QString beam = QStringLiteral("<type>eighth</type><beam number=\"1\">%1</beam>");
    QString eighthsBetween = scoreWith(2, 2, [](int, int) { return QString(); });
    eighthsBetween.replace(QLatin1String("<divisions>1</divisions>"), QLatin1String("<divisions>8</divisions>"));
    eighthsBetween.replace(plain, (QString(eighthChord).replace(QLatin1String("<type>eighth</type>"), beam.arg(QLatin1String("begin")))
                                   + QString(eighthChord).replace(QLatin1String("<type>eighth</type>"), beam.arg(QLatin1String("end"))))
                                      .repeated(4));
    // A hairpin under a measure's last beat, whose first note, low, has a trill under it: the
    // hairpin clears the notes under it, not the trill three beats before it; so does one a
    // file sets after the measure's last note.
    const auto wedge = [](const char *type) {
        return QStringLiteral("<direction placement=\"below\"><direction-type><wedge type=\"%1\"/></direction-type>"
                              "</direction>")
            .arg(QLatin1String(type));
    };
    const QString lowTrilled = QString(trilled).replace(QLatin1String("<step>D</step><octave>4</octave>"),
                                                        QLatin1String("<step>G</step><octave>3</octave>"));
    QString trillThenLaterHairpin = scoreWith(2, 2, [](int, int) { return QString(); });
    trillThenLaterHairpin.replace(trillThenLaterHairpin.indexOf(plain), 4 * plain.size(),
                                  lowTrilled + plain + plain + wedge("crescendo") + plain + wedge("stop"));
    QString trillThenEndHairpin = scoreWith(2, 2, [](int, int) { return QString(); });
    trillThenEndHairpin.replace(trillThenEndHairpin.indexOf(plain), 4 * plain.size(),
                                lowTrilled + plain + plain + plain + wedge("diminuendo"));
    // A hairpin over a measure's first beat, stopped at its second, whose last note, low, has a
    // trill under it: the hairpin clears the notes under it, not the trill beats after its stop.
    QString hairpinThenLaterTrill = scoreWith(2, 2, [](int, int) { return QString(); });
    hairpinThenLaterTrill.replace(hairpinThenLaterTrill.indexOf(plain), 4 * plain.size(),
                                  wedge("crescendo") + plain + wedge("stop") + plain + plain + lowTrilled);
    const QString second = QStringLiteral("<measure number=\"2\">");
    trillThenEndHairpin.insert(trillThenEndHairpin.indexOf(second) + second.size(), wedge("stop"));
    // A dynamic under a measure's first note and a hairpin from it: the hairpin starts after
    // the dynamic, in line with it, not stacked past it.
    QString dynamicOpensHairpin = scoreWith(2, 2, [](int, int) { return QString(); });
    dynamicOpensHairpin.replace(dynamicOpensHairpin.indexOf(plain), 4 * plain.size(),
                                dynamic("p") + wedge("crescendo") + plain + plain + plain + plain + wedge("stop"));
    // A dynamic under a note with a staccato under it: the dynamic is as long along time as its
    // glyph is drawn, which down the page is shorter than it is deep, and stands clear of the
    // dot where it ends short of it.
    QString dynamicBesideStaccato = scoreWith(2, 2, [](int, int) { return QString(); });
    dynamicBesideStaccato.replace(dynamicBesideStaccato.indexOf(plain), plain.size(),
                                  dynamic("pp") + QString(plain).replace(QLatin1String("</note>"),
                                                                         QLatin1String("<notations><articulations><staccato placement=\"below\"/>"
                                                                                       "</articulations></notations></note>")));
    // Words under a measure without lyrics, on a line whose other measures are sung: the
    // words stand under their own notes, and the row keeps no room for them past the lyrics.
    QString wordsBesideLyrics = scoreWith(2, 3, [](int p, int m) { return p == 0 && m == 0 ? words(QStringLiteral("dolce"), "below") : QString(); });
    const int sung = wordsBesideLyrics.indexOf(QLatin1String("<measure number=\"2\">"));
    wordsBesideLyrics.replace(wordsBesideLyrics.indexOf(plain, sung), 4 * plain.size(),
                              QString(plain).replace(QLatin1String("</note>"), QLatin1String("<lyric><syllabic>single</syllabic>"
                                                                                             "<text>la</text></lyric></note>"))
                                  .repeated(4));
    // Words under a measure's last beat, whose first note alone is sung: they stand by their
    // notes, the syllable three beats before them.
    QString wordsAfterSyllable = scoreWith(2, 2, [](int, int) { return QString(); });
    const QString syllable = QString(plain).replace(QLatin1String("</note>"), QLatin1String("<lyric><syllabic>single</syllabic>"
                                                                                            "<text>la</text></lyric></note>"));
    wordsAfterSyllable.replace(wordsAfterSyllable.indexOf(plain), 4 * plain.size(),
                               syllable + plain + plain + words(QStringLiteral("dolce"), "below") + plain);
    // A dynamic under a measure's first note and a low note, with its stem, the beat after it:
    // the dynamic clears the notes it stands beside, not those a beat on.
    QString dynamicBesideLowNote = scoreWith(2, 2, [](int, int) { return QString(); });
    const QString low = QString(plain).replace(QLatin1String("<step>B</step><octave>4</octave>"),
                                               QLatin1String("<step>A</step><octave>3</octave>"));
    dynamicBesideLowNote.replace(dynamicBesideLowNote.indexOf(plain), 4 * plain.size(), dynamic("p") + plain + low + plain + plain);
    // The same words over notes a file gives stems, which only staff notation draws: the other
    // styles keep no room for them.
    QString wordsOverStems = wordsBetween;
    wordsOverStems.replace(QLatin1String("<type>quarter</type></note>"), QLatin1String("<type>quarter</type><stem>up</stem></note>"));
    // Words over a note and a dynamic after them over the same note: the build sets the words
    // and stacks the dynamic past them, as deep as the two, not past the words' depth again.
    const QString wordsThenDynamic = scoreWith(2, 2, [](int p, int m) {
        return p == 1 && m == 0 ? words(QStringLiteral("Ziemlich langsam"))
                + QStringLiteral("<direction placement=\"above\"><direction-type><dynamics><p/></dynamics></direction-type></direction>")
                                : QString();
    });
    // A dynamic under the upper staff's chords of a piano: a Tozan row draws the lower staff's
    // notes past its centre, where the build sets the dynamic between them and the chords.
    QString dynamicBetweenStaves = pianoWith(2, [&](int staff, int m) { return staff == 1 && m == 0 ? dynamic("p") : QString(); });
    const QString upper = QStringLiteral("<note><pitch><step>B</step><octave>4</octave></pitch><duration>1</duration>"
                                         "<voice>1</voice><type>quarter</type><staff>1</staff></note>");
    dynamicBetweenStaves.replace(upper, QString(upper).replace(QLatin1String("<step>B</step>"), QLatin1String("<step>G</step>"))
                                            + QString(upper).replace(QLatin1String("<note>"), QLatin1String("<note><chord/>")));
    // A dynamic under the last of a beamed group whose first note, too low for the
    // instrument, takes an octave mark under it: the dynamic clears only what stands beside
    // it, not the mark three notes before it.
    QString dynamicAfterOctaveMark = scoreWith(2, 8, [](int, int) { return QString(); });
    dynamicAfterOctaveMark.replace(QLatin1String("<divisions>1</divisions>"), QLatin1String("<divisions>2</divisions>"));
    dynamicAfterOctaveMark.replace(QLatin1String("<duration>1</duration>"), QLatin1String("<duration>2</duration>"));
    const auto eighth = [](const char *step, int octave, const char *beam) {
        return QStringLiteral("<note><pitch><step>%1</step><octave>%2</octave></pitch><duration>1</duration>"
                              "<type>eighth</type><beam number=\"1\">%3</beam></note>")
            .arg(QLatin1String(step)).arg(octave).arg(QLatin1String(beam));
    };
    const QString quarter = QString(plain).replace(QLatin1String("<duration>1</duration>"), QLatin1String("<duration>2</duration>"));
    dynamicAfterOctaveMark.replace(dynamicAfterOctaveMark.indexOf(quarter), 4 * quarter.size(),
                                   eighth("C", 4, "begin") + eighth("B", 4, "continue") + eighth("B", 4, "continue") + dynamic("p")
                                       + eighth("B", 4, "end") + QString(quarter).replace(QLatin1String("<duration>2</duration><type>quarter</type>"),
                                                                                       QLatin1String("<duration>4</duration><type>half</type>")));
    // A dynamic over notes whose stems turn up, towards it, and over high notes whose stems
    // turn down, away from it: the stems stand on the high notes' side in either writing
    // direction, and the dynamic clears the stems turned up, and the notes turned down.
    const auto dynamicOverStems = [&](const char *step, int octave, const char *stem) {
        QString text = scoreWith(2, 2, [&](int p, int) {
            return p == 1 ? QString(dynamic("p")).replace(QLatin1String("below"), QLatin1String("above")) : QString();
        });
        return text.replace(plain, QString(plain).replace(QLatin1String("<step>B</step><octave>4</octave>"),
                                                          QStringLiteral("<step>%1</step><octave>%2</octave>").arg(QLatin1String(step)).arg(octave))
                                       .replace(QLatin1String("</note>"), QStringLiteral("<stem>%1</stem></note>").arg(QLatin1String(stem))));
    };
    // Two voices of the lower part, the words of both at the measure's first note: the build
    // sets them one past the other, and the row holds them all. (Over the upper voice's stems
    // the row fitting keeps a millimetre more than staff notation draws there, an open fault
    // of its own: the traditional rows, which draw no stems, show this one alone.)
    QString wordsOfTwoVoices = scoreWith(2, 2, [](int, int) { return QString(); });
    const QString voiced = QString(plain).replace(QLatin1String("<type>"), QLatin1String("<voice>%1</voice><type>"));
    wordsOfTwoVoices.replace(wordsOfTwoVoices.indexOf(plain, wordsOfTwoVoices.indexOf(QLatin1String("<part id=\"P2\">"))), 4 * plain.size(),
                             words(QStringLiteral("Langsam (")) + words(QStringLiteral(")")) + voiced.arg(1).repeated(4)
                                 + QStringLiteral("<backup><duration>4</duration></backup>") + words(QStringLiteral("äusserst kurz"))
                                 + QString(voiced.arg(2)).replace(QLatin1String("<step>B</step><octave>4</octave>"),
                                                                  QLatin1String("<step>E</step><octave>4</octave>"))
                                       .repeated(4));
    // A silent first measure under which a file writes credit lines as words, and syllables
    // under the next measure's notes: the long line that runs on over the syllables stands
    // past them, with the line set after it, and the lines set before it stay by the staff.
    QString creditsOverSilence = scoreWith(2, 3, [](int, int) { return QString(); });
    creditsOverSilence.replace(creditsOverSilence.indexOf(plain), 4 * plain.size(),
                               words(QStringLiteral("EDITION"), "below") + words(QStringLiteral("No 19"), "below")
                                   + words(QStringLiteral("© EDITION OF MADRIGALS 2003"), "below")
                                   + words(QStringLiteral("MADRIGALS"), "below")
                                   + QStringLiteral("<forward><duration>4</duration></forward>"));
    const int sungFrom = creditsOverSilence.indexOf(QLatin1String("<measure number=\"2\">"));
    creditsOverSilence.replace(creditsOverSilence.indexOf(plain, sungFrom), 4 * plain.size(), syllable.repeated(4));
    // Words and a dynamic at a measure's first quarter notes, eighths after them: a Kinko
    // bundle's lines run beside the eighths alone, and the marks stand by the quarters.
    QString marksBeforeEighths = scoreWith(2, 2, [](int, int) { return QString(); });
    marksBeforeEighths.replace(QLatin1String("<divisions>1</divisions>"), QLatin1String("<divisions>2</divisions>"));
    const QString twoQuarters = QString(plain).replace(QLatin1String("<duration>1</duration>"), QLatin1String("<duration>2</duration>")).repeated(2);
    const QString beamedEighths = QStringLiteral("<note><pitch><step>B</step><octave>4</octave></pitch><duration>1</duration>"
                                                 "<type>eighth</type><beam number=\"1\">%1</beam></note>");
    const QString fourEighths = beamedEighths.arg(QLatin1String("begin")) + beamedEighths.arg(QLatin1String("continue")).repeated(2)
        + beamedEighths.arg(QLatin1String("end"));
    marksBeforeEighths.replace(QString(plain).repeated(4), twoQuarters + fourEighths);
    const int eighthsPart = marksBeforeEighths.indexOf(QLatin1String("<part id=\"P2\">"));
    marksBeforeEighths.insert(marksBeforeEighths.indexOf(twoQuarters, eighthsPart),
                              words(QStringLiteral("Langsam")) + dynamic("p"));
    // Words after a measure's last note, its notes' staccatos under them: the build sets the
    // words back from the closing bar line, on the side their resting place says (down the
    // page the dynamics' side), past the notes beside them there and no others.
    const QString dotted = QString(plain).replace(QLatin1String("</note>"),
                                                  QLatin1String("<notations><articulations><staccato placement=\"below\"/>"
                                                                "</articulations></notations></note>"));
    QString wordsAtMeasureEnd = scoreWith(2, 3, [](int, int) { return QString(); });
    wordsAtMeasureEnd.replace(wordsAtMeasureEnd.indexOf(plain, wordsAtMeasureEnd.indexOf(second)), 4 * plain.size(),
                              dotted.repeated(4) + words(QStringLiteral("Menuetto da Capo")));
    // Words at a piano's upper note with an ornament over it, chords on the lower staff: a
    // traditional row draws the staves' notes in columns off its centre, and the words stand
    // in the room between the columns, clear of the ornament beside its own note.
    QString wordsBetweenColumns = pianoWith(2, [](int, int) { return QString(); });
    const QString upperNote = QStringLiteral("<note><pitch><step>B</step><octave>4</octave></pitch><duration>1</duration>"
                                             "<voice>1</voice><type>quarter</type><staff>1</staff></note>");
    const QString lowerNote = QStringLiteral("<note><pitch><step>D</step><octave>3</octave></pitch><duration>1</duration>"
                                             "<voice>2</voice><type>quarter</type><staff>2</staff></note>");
    const QString lowerChord = lowerNote
        + QStringLiteral("<note><chord/><pitch><step>F</step><octave>3</octave></pitch><duration>1</duration>"
                         "<voice>2</voice><type>quarter</type><staff>2</staff></note>");
    wordsBetweenColumns.replace(wordsBetweenColumns.indexOf(upperNote, wordsBetweenColumns.indexOf(upperNote) + 1), upperNote.size(),
                                words(QStringLiteral("#"))
                                    + QString(upperNote).replace(QLatin1String("</note>"),
                                                                 QLatin1String("<notations><ornaments><inverted-mordent placement=\"above\"/>"
                                                                               "</ornaments></notations></note>")));
    wordsBetweenColumns.replace(wordsBetweenColumns.indexOf(lowerNote.repeated(4)), 4 * lowerNote.size(), lowerChord.repeated(4));
    // Words at a measure's last note in the lower part, running a little past its bar line
    // into rests, the next measure's high notes after them: the words stand past what they
    // run over, not past the notes they end short of.
    QString wordsIntoRests = scoreWith(2, 3, [](int, int) { return QString(); });
    const QString rest = QStringLiteral("<note><rest/><duration>1</duration><type>quarter</type></note>");
    const QString highNote = QString(plain).replace(QLatin1String("<step>B</step><octave>4</octave>"),
                                                    QLatin1String("<step>C</step><octave>6</octave>"));
    const int lowerPart = wordsIntoRests.indexOf(QLatin1String("<part id=\"P2\">"));
    wordsIntoRests.replace(wordsIntoRests.indexOf(plain, lowerPart), 4 * plain.size(),
                           plain.repeated(3) + words(QStringLiteral("poco ritardando")) + plain);
    wordsIntoRests.replace(wordsIntoRests.indexOf(plain, wordsIntoRests.indexOf(second, lowerPart)), 4 * plain.size(),
                           rest.repeated(2) + highNote.repeated(2));
    // Words at a measure's first note in the lower part, a high note a few beats on: where the
    // line spreads the measure's notes apart, past its pads, the words end short of the high
    // note and stand by the first; where they reach its stem's air, they stand past the note.
    const auto wordsBeforeHighNote = [&](const QString &text, int beat) {
        QString score = scoreWith(2, 3, [](int, int) { return QString(); });
        QList<QString> notes(4, plain);
        notes[0].prepend(words(text));
        notes[beat] = highNote;
        score.replace(score.indexOf(plain, score.indexOf(QLatin1String("<part id=\"P2\">"))), 4 * plain.size(), notes.join(QString()));
        return score;
    };
    // Words under the upper part's first note, a low note with its stem turned up after them:
    // the words' letters, a drop past their box, clear the stem's air, and the row keeps no
    // room for them past the low note.
    QString wordsOverStem = scoreWith(2, 3, [](int, int) { return QString(); });
    wordsOverStem.replace(wordsOverStem.indexOf(plain), 2 * plain.size(),
                          words(QStringLiteral("dolce"), "below") + plain
                              + QString(plain).replace(QLatin1String("<step>B</step><octave>4</octave>"),
                                                       QLatin1String("<step>C</step><octave>4</octave>")));
    // A dynamic under the upper part's first note, four sixteenths from it: a Kinko bundle
    // runs from the middle of the first sixteenth's glyph, clear of the dynamic before it.
    QString dynamicBeforeBundle = scoreWith(2, 3, [](int, int) { return QString(); });
    dynamicBeforeBundle.replace(QLatin1String("<divisions>1</divisions>"), QLatin1String("<divisions>4</divisions>"));
    dynamicBeforeBundle.replace(QLatin1String("<duration>1</duration>"), QLatin1String("<duration>4</duration>"));
    const auto sixteenth = [](const char *step, const char *beam) {
        return QStringLiteral("<note><pitch><step>%1</step><octave>5</octave></pitch><duration>1</duration>"
                              "<type>16th</type><beam number=\"1\">%2</beam></note>")
            .arg(QLatin1String(step), QLatin1String(beam));
    };
    const QString beatNote = QString(plain).replace(QLatin1String("<duration>1</duration>"), QLatin1String("<duration>4</duration>"));
    dynamicBeforeBundle.replace(dynamicBeforeBundle.indexOf(beatNote), beatNote.size(),
                                dynamic("p") + sixteenth("C", "begin") + sixteenth("D", "continue") + sixteenth("E", "continue")
                                    + sixteenth("D", "end"));
    // A dynamic the file gives the lower staff of a piano under a low melody, set over that
    // staff after the measure's last note: the build sets it between the staves, by the staff
    // the file names, and neither the piano's row nor the melody's keeps room for it over the
    // upper staff.
    QString dynamicAtEndOfLowerStaff = pianoWith(2, [](int, int) { return QString(); });
    dynamicAtEndOfLowerStaff.insert(dynamicAtEndOfLowerStaff.indexOf(QLatin1String("</measure>")),
                                    QLatin1String("<direction placement=\"above\"><direction-type><dynamics><pp/></dynamics>"
                                                  "</direction-type><staff>2</staff></direction>"));
    const QString melody = scoreWith(1, 2, [](int, int) { return QString(); })
                               .replace(QLatin1String("<step>B</step><octave>4</octave>"), QLatin1String("<step>A</step><octave>3</octave>"));
    const auto between = [](const QString &text, const QString &from, const QString &to) {
        const int start = int(text.indexOf(from));
        return text.mid(start, text.indexOf(to, start) + to.size() - start);
    };
    dynamicAtEndOfLowerStaff.replace(QLatin1String("<score-part id=\"P1\"><part-name>Piano"),
                                     QLatin1String("<score-part id=\"M\"><part-name>Melody</part-name></score-part>"
                                                   "<score-part id=\"P1\"><part-name>Piano"));
    dynamicAtEndOfLowerStaff.replace(QLatin1String("<part id=\"P1\">"),
                                     QString(between(melody, QStringLiteral("<part id=\"P1\">"), QStringLiteral("</part>")))
                                             .replace(QLatin1String("\"P1\""), QLatin1String("\"M\""))
                                         + QLatin1String("<part id=\"P1\">"));
    // Each measure's notes under a slur, a "p" at the second note under the upper part's and
    // over the lower part's: the slur bows out past the notes on the side of one of them (a
    // staff's over the notes, a traditional row's under them down the page, over them across
    // it), and a mark beside it stands off the slur, not off the notes: the neighbour keeps no
    // more room from it than the slur leaves.
    const auto slurred = [&plain](const char *type) {
        return QString(plain).replace(QLatin1String("</note>"),
                                      QStringLiteral("<notations><slur type=\"%1\" number=\"1\"/></notations></note>")
                                          .arg(QLatin1String(type)));
    };
    const auto slurredWith = [&](const QString &mark) { return slurred("start") + mark + plain + plain + slurred("stop"); };
    const QString dynamicBelow = dynamic("p");
    const QString dynamicAbove = QString(dynamicBelow).replace(QLatin1String("below"), QLatin1String("above"));
    QString marksBesideSlurs = scoreWith(2, 2, [](int, int) { return QString(); });
    const qsizetype slurredLower = marksBesideSlurs.indexOf(QLatin1String("<part id=\"P2\">"));
    marksBesideSlurs = marksBesideSlurs.left(slurredLower).replace(plain.repeated(4), slurredWith(dynamicBelow))
        + marksBesideSlurs.mid(slurredLower).replace(plain.repeated(4), slurredWith(dynamicAbove));
    // Words under the upper part with dashes that run on from them to the next measure: the
    // build draws the dashes on the words' level, and the row keeps no room past the words.
    const QString wordsWithDashes = scoreWith(2, 2, [](int p, int m) {
        const QString dashes = QStringLiteral("<direction-type><dashes type=\"%1\" number=\"1\"/></direction-type>");
        return p > 0 ? QString()
            : m == 0 ? QStringLiteral("<direction placement=\"below\"><direction-type><words>cresc.</words></direction-type>%1</direction>")
                           .arg(dashes.arg(QLatin1String("start")))
                     : QStringLiteral("<direction placement=\"below\">%1</direction>").arg(dashes.arg(QLatin1String("stop")));
    });
    // Words after the last note of a measure that changes key, running a little past its bar
    // line, high notes with their stems turned down after them: the words run on from the
    // bar line, not from past the key change's room, and end short of the next measure's
    // first note; the row keeps no room for them past it.
    QString wordsAfterKeyChange = scoreWith(2, 4, [](int, int m) {
        return m == 0 ? QStringLiteral("<attributes><key><fifths>-1</fifths></key></attributes>")
            : m == 1  ? QStringLiteral("<attributes><key><cancel>-1</cancel><fifths>0</fifths></key></attributes>")
                      : QString();
    });
    const QString highC = QString(plain).replace(QLatin1String("<step>B</step><octave>4</octave>"),
                                                 QLatin1String("<step>C</step><octave>5</octave>"));
    const QString highCSharp = QString(highC).replace(QLatin1String("<step>C</step>"), QLatin1String("<step>C</step><alter>1</alter>"))
                                   .replace(QLatin1String("</note>"), QLatin1String("<accidental>sharp</accidental></note>"));
    const int secondMeasure = int(wordsAfterKeyChange.indexOf(second));
    wordsAfterKeyChange.replace(wordsAfterKeyChange.indexOf(plain, secondMeasure), 4 * plain.size(),
                                rest + highC.repeated(3) + words(QStringLiteral("Coda")));
    wordsAfterKeyChange.replace(wordsAfterKeyChange.indexOf(plain, wordsAfterKeyChange.indexOf(QLatin1String("<measure number=\"3\">"))),
                                4 * plain.size(), highCSharp + highC.repeated(3));
    // Words of two lines over the first part's opening beat, a measure of one note set above
    // the row's middle, the words longer than the measure at its natural length, on a line that
    // gives each measure an equal share and so holds them: they end short of the bar line, and
    // the row keeps no room for them past the bar lines that run up to its notes.
    QString wordsInStretchedMeasure = scoreWith(2, 4, [](int p, int m) {
        return p == 0 && m == 0 ? words(QStringLiteral("Nicht schnell&#10;und leise")) : QString();
    });
    const QString sharpNote = QString(plain).replace(QLatin1String("<step>B</step><octave>4</octave>"),
                                                     QLatin1String("<step>C</step><alter>1</alter><octave>5</octave>"));
    for (const char *part : {"<part id=\"P1\">", "<part id=\"P2\">"}) {
        const qsizetype opening = wordsInStretchedMeasure.indexOf(plain.repeated(4), wordsInStretchedMeasure.indexOf(QLatin1String(part)));
        wordsInStretchedMeasure.replace(opening, 4 * plain.size(), sharpNote);
    }
    // A bracket under the upper part from the second measure, closed in the third with a hook
    // away from the notes, and one over the lower part hooked towards its notes at its opening:
    // each row keeps room for the line and its hooks, as deep as they are drawn, and for its
    // clear spacer only where that reaches towards the notes, not for a line of text.
    const QString hookedBrackets = scoreWith(2, 4, [](int p, int m) {
        const QString bracket = QStringLiteral("<direction placement=\"%1\"><direction-type><bracket type=\"%2\" number=\"1\" "
                                               "line-end=\"%3\" line-type=\"solid\"/></direction-type></direction>");
        const char *placement = p == 0 ? "below" : "above";
        if (m == 1)
            return bracket.arg(QLatin1String(placement), QLatin1String("start"), QLatin1String(p == 0 ? "none" : "down"));
        return m == 2 ? bracket.arg(QLatin1String(placement), QLatin1String("stop"), QLatin1String(p == 0 ? "down" : "none")) : QString();
    });
    // Words over the lower part's opening measure, whose first beat is two beamed eighths,
    // stems up: the row keeps room for the stems as far as their beam ends them, fitted to
    // the heads and sloping with them, and, where the line spreads the measure, for the beam
    // of the high eighths of its last beat only where the words still stand over it.
    const auto eighthsUp = [](const char *first, int firstOctave, const char *second, int secondOctave) {
        const QString eighth = QStringLiteral("<note><pitch><step>%1</step><octave>%2</octave></pitch><duration>1</duration>"
                                              "<type>eighth</type><stem>up</stem><beam number=\"1\">%3</beam></note>");
        return eighth.arg(QLatin1String(first)).arg(firstOctave).arg(QLatin1String("begin"))
            + eighth.arg(QLatin1String(second)).arg(secondOctave).arg(QLatin1String("end"));
    };
    const auto wordsOverEighths = [&](const QString &text, const QString &notes) {
        QString score = scoreWith(2, 4, [&](int p, int m) { return p == 1 && m == 0 ? words(text) : QString(); });
        score.replace(QLatin1String("<divisions>1</divisions>"), QLatin1String("<divisions>2</divisions>"));
        score.replace(QLatin1String("<duration>1</duration>"), QLatin1String("<duration>2</duration>"));
        score.replace(score.indexOf(quarter, score.indexOf(QLatin1String("<part id=\"P2\">"))), 4 * quarter.size(), notes);
        return score;
    };
    const QString wordsOverSlopingBeam = wordsOverEighths(QStringLiteral("dolce"), eighthsUp("E", 4, "F", 4) + eighthsUp("G", 4, "A", 5)
                                                              + quarter.repeated(2));
    const QString wordsBeforeHighBeam = wordsOverEighths(QStringLiteral("con fuoco e molto"), eighthsUp("E", 4, "F", 4)
                                                             + quarter.repeated(2) + eighthsUp("A", 5, "B", 5));
    const struct {
        const char *name;
        QString text;
        bool withoutStaves = false;
    } cases[] = {
        {"dynamics between parts", dynamicsBetween},
        {"words between parts", wordsBetween},
        {"words over stemmed notes", wordsOverStems, true},
        {"dynamic past a trill", trillThenDynamic},
        {"dynamic beats after a trill", trillThenLaterDynamic},
        {"rhythm lines between parts", chordsBetween},
        {"beamed eighths between parts", eighthsBetween},
        {"hairpin beats after a trill", trillThenLaterHairpin},
        {"hairpin at a measure's end after a trill", trillThenEndHairpin},
        {"hairpin stopped beats before a trill", hairpinThenLaterTrill},
        {"dynamic opening a hairpin", dynamicOpensHairpin},
        {"dynamic beside a staccato", dynamicBesideStaccato},
        {"dynamic beside a low note", dynamicBesideLowNote},
        {"words beside a measure without lyrics", wordsBesideLyrics},
        {"words beats after a syllable", wordsAfterSyllable},
        {"dynamic over words", wordsThenDynamic},
        {"dynamic between a piano's staves", dynamicBetweenStaves},
        {"dynamic a group after an octave mark", dynamicAfterOctaveMark},
        {"dynamic over stems turned up", dynamicOverStems("G", 4, "up")},
        {"dynamic over stems turned down", dynamicOverStems("B", 5, "down")},
        {"words of two voices at one note", wordsOfTwoVoices, true},
        {"credit lines over a silent measure", creditsOverSilence},
        {"marks before a Kinko bundle", marksBeforeEighths},
        {"words at a measure's end", wordsAtMeasureEnd},
        {"words between a piano's columns", wordsBetweenColumns},
        {"words running on into rests", wordsIntoRests},
        {"words ending short of a high note", wordsBeforeHighNote(QStringLiteral("sotto voce"), 2)},
        {"words ending by a high note's stem", wordsBeforeHighNote(QStringLiteral("mezza voce"), 3)},
        {"words under the notes by a low note's stem", wordsOverStem},
        {"dynamic before a Kinko bundle", dynamicBeforeBundle},
        {"dynamic at a measure's end by a piano's lower staff", dynamicAtEndOfLowerStaff},
        {"words at a measure's end after a change of key", wordsAfterKeyChange},
        {"marks beside slurs", marksBesideSlurs},
        {"words with dashes", wordsWithDashes},
        {"words longer than their measure's notes on a line that holds them", wordsInStretchedMeasure},
        {"brackets hooked at one end", hookedBrackets},
        {"words over a beam sloping up", wordsOverSlopingBeam},
        {"words that a spread line moves off a high beam", wordsBeforeHighBeam},
    };
    for (const auto &row : cases) {
        for (const bool horizontal : {true, false}) {
            for (const NotationStyle style : {StaffNotation, TozanTrad, KinkoTrad}) {
                if (row.withoutStaves && style == StaffNotation)
                    continue;
                QTest::addRow("%s, %s %d", row.name, horizontal ? "horizontal" : "vertical", int(style))
                    << horizontal << int(style) << row.text;
            }
        }
    }
}

namespace {

// The faults the checks still find on a case of marks between two parts, by kind and how many.
// None is open.
const QList<collisions::OpenFault> &openMarkFaults()
{
    static const QList<collisions::OpenFault> faults {};
    return faults;
}

} // namespace

// Marks between two parts, and a dynamic stacked past an ornament: each row ends as far past
// its marks as past its notes, and keeps no room for nothing on either side; what the table of
// open faults lists is found as often, and nothing else.
void TstRowDepth::rowsEndPastTheirMarks()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    QFETCH(QString, text);
    ScriptedPrompter prompter;
    const auto score = built(text, horizontal, NotationStyle(style));
    QVERIFY(score);
    // The room check by its floor: one that examined no row is told.
    const collisions::Faults faults = collisions::runChecks(*score, {collisions::roomCheck()}) + collisions::findOverlaps(*score)
        + collisions::findMarksOverOwnPart(*score) + collisions::runChecks(*score, collisions::readerChecks());
    const QStringList beyond = collisions::beyondOpenFaultsOfRow(openMarkFaults(), faults);
    QVERIFY2(beyond.isEmpty(), qPrintable(beyond.join(QStringLiteral("; "))));
}

void TstRowDepth::levelBeamsInsideTheirRow_data()
{
    addWays();
    for (const bool horizontal : {true, false}) {
        for (const NotationStyle style : {KotoSeiha, KinkoSimple, TozanSimple, Doremi})
            QTest::addRow("%s %d", horizontal ? "horizontal" : "vertical", int(style)) << horizontal << int(style);
    }
}

// The beams of a voice set past its chords, or past a second voice, stand inside their row and
// clear of the syllables under them: the row keeps room for them, and no more, in every style
// that beams its notes by level, those that step their levels back towards the notes too.
void TstRowDepth::levelBeamsInsideTheirRow()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    ScriptedPrompter prompter;
    const QString path = testDataPath(QStringLiteral("beams-voices-chords.xml"));
    const auto score = sweep::generated(path, horizontal, NotationStyle(style));
    QVERIFY(score);
    // The room check by its floor: one that examined no row is told.
    const collisions::Faults faults = collisions::findOverlaps(*score) + collisions::runChecks(*score, {collisions::roomCheck()});
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TstRowDepth::fixtureRowsEndPastTheirMarks_data()
{
    addWays();
    QTest::addColumn<QString>("fixture");
    const struct {
        const char *fixture;
        QList<NotationStyle> styles;
    } fixtures[] = {
        {"kinko-bundles-dynamics.xml", {KinkoTrad}},
        {"kinko-dynamics-before-sixteenths.xml", {KinkoTrad}},
        {"kinko-carried-bundle.xml", {KinkoTrad}},
        {"kinko-dots-spread-dynamics.xml", {KinkoTrad}},
        {"tempo-octave.xml", {StaffNotation, TozanTrad, KinkoTrad}},
        {"dynamics-apart-from-articulations.xml", {StaffNotation, TozanTrad, KinkoTrad}},
        {"words-at-measure-end.xml", {StaffNotation, TozanTrad, KinkoTrad}},
        {"wedge-words.xml", {StaffNotation, TozanTrad, KinkoTrad}},
        {"octave-high.xml", {StaffNotation, TozanTrad, KinkoTrad}},
        {"lyrics-whole-line.xml", {StaffNotation, TozanTrad, KinkoTrad}},
        {"unnumbered-spanners.xml", {StaffNotation, TozanTrad, KinkoTrad}},
        {"words-dashes.xml", {StaffNotation}},
        {"words-running-on-levels.xml", {StaffNotation, TozanTrad, KinkoTrad}},
        {"dynamics-past-one-verse.xml", {StaffNotation, TozanTrad, KinkoTrad}},
    };
    for (const auto &[fixture, styles] : fixtures) {
        for (const bool horizontal : {true, false}) {
            for (const NotationStyle style : styles)
                QTest::addRow("%s, %s %d", fixture, horizontal ? "horizontal" : "vertical", int(style))
                    << horizontal << int(style) << QString::fromLatin1(fixture);
        }
    }
}

// Each row ends where its outermost note, line or mark is drawn, and keeps no room past them
// for nothing, with nothing drawn over anything:
// - Kinko parts of sixteenths and eighths, high notes with their octave marks beside the kana
//   and a dynamic under each measure of the last part, past the bundles of lines;
// - dynamics by a Kinko half note before sixteenths, which stand by the half note, beside none
//   of the lines that join the sixteenths;
// - a dynamic by a Kinko quarter note later in a measure whose first note the bundle of the
//   measure before runs on to, which stands by its note, not past the lines it is beside none of;
// - tempo marks over a part, two in a measure: down the page the mark stands at its row's edge,
//   the row as deep as its glyphs stand across, not a line of text;
// - a dynamic at the first of eight beamed eighths whose last three carry articulations on
//   its side: it stands past its own note, not past articulations a beat and more away;
// - a dynamic under a whole note, words after it and a dynamic at the next measure's first
//   note: staff notation sets the words by the bar line and runs them past it only by what that
//   room lacks, short of the dynamic, and a traditional row draws them back inside their
//   measure; the dynamic stands under its note, not past the words; the words, by no note,
//   stand no farther out than the whole note's dynamic is set past what its note draws;
// - words and hairpins over whole notes, which have no stem whatever side the file turns it
//   to: the marks stand by the notes' heads;
// - an octave line over high notes: the row keeps room for the line as deep as it is drawn,
//   its 8 and its hook, not for a line of text;
// - two verses under a measure longer than its line, whose syllables are set smaller: the row
//   keeps room for the last verse as large as it is set;
// - dashes of their own over the notes, a hairpin under them: the row keeps room for the
//   dashes as deep as their line, not for a line of text;
// - words over notes spread apart by their line, a flat before a later note: the flat stands
//   just before its note, where the aligner sets it, not after the note before, and the words
//   ending short of it keep no room past it;
// - words under three measures of one line, each running on into the next, the last measure's
//   two at its end: words that start after the words of the first measure end stand under
//   those of the second, not past them, and the row keeps room for the levels drawn;
// - two verses under a measure, one under the next, whose dynamics stand past the one verse
//   beside them: the row keeps no room for a second verse there.
namespace {

// The faults the fixtures' rows still show, by row and kind, and how many. None is open.
const QList<collisions::OpenFault> &fixtureOpenFaults()
{
    static const QList<collisions::OpenFault> faults {};
    return faults;
}

} // namespace

void TstRowDepth::fixtureRowsEndPastTheirMarks()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    QFETCH(QString, fixture);
    ScriptedPrompter prompter;
    const auto score = sweep::generated(testDataPath(fixture), horizontal, NotationStyle(style));
    QVERIFY(score);
    // The room check by its floor: one that examined no row is told.
    const collisions::Faults faults = collisions::runChecks(*score, {collisions::roomCheck()}) + collisions::findOverlaps(*score)
        + collisions::findMarksOverOwnPart(*score) + collisions::runChecks(*score, collisions::everyPageCheck());
    const QStringList beyond = collisions::beyondOpenFaultsOfRow(fixtureOpenFaults(), faults);
    QVERIFY2(beyond.isEmpty(), qPrintable(beyond.join(QStringLiteral("; "))));
}

QTEST_MAIN(TstRowDepth)
#include "tst_rowdepth.moc"
