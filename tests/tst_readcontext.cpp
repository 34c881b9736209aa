/*
 * Reads small generated scores through Score::parseScoreXml and checks the state that belongs to a
 * single read: the place a log line names and the numbers given to voices that have names.
 * twoByTwo builds the text and puts the content under test in the second measure of the second
 * part, so a place that is stuck at the start or taken from a wrong counter shows in the log. The
 * text goes into fileText, parseScoreXml runs, and the tests then look at logText and at the
 * model.
 */
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/voice.h"
#include "score.h"

#include <QTest>

// The working state of a read: the place its log lines name, and voice names numbered anew
// by every read.
class TestReadContext : public QObject
{
    Q_OBJECT
private slots:
    void logLinesNameTheirPlace_data();
    void logLinesNameTheirPlace();
    void everyReadNumbersNamedVoicesAnew();
};

namespace {

// Two parts of two measures; `late` stands in measure 2 of part 2, every other measure holds
// one plain note.
QString twoByTwo(const QString &late)
{
    const QString plain = QStringLiteral(
        "<note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration>"
        "<type>quarter</type></note>");
    // The three-argument arg() fills all places in one pass, so a percent sign inside the inserted
    // XML is not taken for another place.
    const auto part = [&](const QString &id, const QString &second) {
        return QStringLiteral("<part id=\"%1\"><measure number=\"1\"><attributes><divisions>1"
                              "</divisions></attributes>%2</measure><measure number=\"2\">%3"
                              "</measure></part>")
            .arg(id, plain, second);
    };
    return QStringLiteral("<score-partwise><part-list>"
                          "<score-part id=\"P1\"><part-name>A</part-name></score-part>"
                          "<score-part id=\"P2\"><part-name>B</part-name></score-part>"
                          "</part-list>")
        + part(QStringLiteral("P1"), plain) + part(QStringLiteral("P2"), late)
        + QStringLiteral("</score-partwise>");
}

QString namedVoice(const QString &name)
{
    return QStringLiteral("<note><pitch><step>D</step><octave>4</octave></pitch><duration>1</duration>"
                          "<voice>%1</voice><type>quarter</type></note>")
        .arg(name);
}

} // namespace

void TestReadContext::logLinesNameTheirPlace_data()
{
    QTest::addColumn<QString>("late");
    QTest::addColumn<QString>("line");
    // A note's staff is clamped to the nearest end of the range: 9 becomes 8.
    QTest::newRow("note staff") << QStringLiteral(
        "<note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration>"
        "<staff>9</staff></note>")
                                << QStringLiteral("Measure 2, part 2: staff \"9\" is outside 1 to 8; staff 8 is used.");
    // Slur numbers are not clamped: 7 drops the slur.
    QTest::newRow("slur number") << QStringLiteral(
        "<note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration>"
        "<notations><slur number=\"7\" type=\"start\"/></notations></note>")
                                 << QStringLiteral("Measure 2, part 2: slur number 7 is outside 1 to 5; the slur is ignored.");
    // A direction with a staff out of range stays on staff 1 and is not moved to the nearest one,
    // unlike a note.
    QTest::newRow("direction staff") << QStringLiteral(
        "<direction><direction-type><words>x</words></direction-type><staff>0</staff></direction>"
        "<note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration></note>")
                                     << QStringLiteral("Measure 2, part 2: staff number \"0\" is outside 1 to 8; "
                                                       "the direction stays on staff 1.");
    QTest::newRow("staves") << QStringLiteral("<attributes><staves>0</staves></attributes>")
                            << QStringLiteral("Measure 2, part 2: 0 staves are outside 1 to 8; 1 are used.");
}

void TestReadContext::logLinesNameTheirPlace()
{
    QFETCH(QString, late);
    QFETCH(QString, line);
    Score score(QStringLiteral("1.0.0"), 0, false);
    score.fileText = twoByTwo(late);
    score.parseScoreXml(false, false);
    QVERIFY(score.readError.isEmpty());
    // The line break is part of the searched text, so a message that goes on after the expected
    // words fails.
    QVERIFY2(score.logText.contains(line + QLatin1Char('\n')), qPrintable(score.logText));
    // Exactly one line names a place: the plain notes log none, and the bad value is reported
    // once.
    QCOMPARE(score.logText.count(QStringLiteral("Measure ")), 1);
}

void TestReadContext::everyReadNumbersNamedVoicesAnew()
{
    Score score(QStringLiteral("1.0.0"), 0, false);
    for (int read = 0; read < 2; ++read) {
        // A read takes its text into the document: each read is handed the text anew.
        score.fileText = twoByTwo(namedVoice(QStringLiteral("upper")) + namedVoice(QStringLiteral("lower")));
        // The line left by the first read could otherwise satisfy the check in the second round.
        score.logText.clear();
        score.parseScoreXml(false, false);
        const MePart *late = score.measures[1]->meParts[1];
        // Named voices take slots from the top down in order of appearance: "upper" gets slot 31
        // and "lower" slot 30, which the log, counting from 1, calls voice 31. Numbering carried
        // over from the first read would fill other slots in the second.
        QCOMPARE(late->voices[31]->notes.size(), 1);
        QCOMPARE(late->voices[30]->notes.size(), 1);
        QVERIFY(score.logText.contains(QStringLiteral("Part 2: voice \"lower\" is read as voice 31.")));
    }
}

QTEST_MAIN(TestReadContext)
#include "tst_readcontext.moc"
