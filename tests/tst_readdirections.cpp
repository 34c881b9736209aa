/*
 * Feeds single direction elements to Score::parseMeasureDirection and compares the Direction
 * records they leave in a voice. Fixture builds a one-measure, one-part score by hand, so no whole
 * document has to be read; its read() parses the XML and calls the reader, and described() turns
 * the records of voice 0 into strings that the data rows can list. The rows fix the kind, text,
 * reference, slot, line and staff of each record, and separate tests cover adjustments, values out
 * of range and calls without a valid place. The tests compare enum values as plain integers, so a
 * change in the order of those enums breaks the expected strings.
 */
#include "model/direction.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/voice.h"
#include "score.h"

#include <QTest>

namespace {

// One record as "kind|text|reference|slot|line type|line end|staff".
QString describe(const Direction *d)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(int(d->directionType))
        .arg(d->text)
        .arg(d->refNoteNo)
        .arg(d->number)
        .arg(int(d->lineType))
        .arg(int(d->lineEnd))
        .arg(d->staff);
}

// A score with one measure of one part to read directions into.
struct Fixture
{
    Score score {QStringLiteral("5.0.0"), 0, false};
    // Set in the constructor body, since the measure needs the score that is declared above it.
    Measure *measure;
    // Keeps the direction parsed last, so a test can hand the same element to the reader again
    // with other arguments.
    QDomDocument document;

    Fixture()
    {
        // The reader looks the part up in the measure, so one MePart must be there before any
        // read; it is the only valid part index, 0.
        measure = new Measure(&score);
        measure->meParts.append(new MePart);
        score.measures.append(measure);
        score.numMeasures = 1;
    }

    // The default reference 3 is the third field of most expected records; a record with -1 or -2
    // there did not take the reference handed in.
    bool read(const QString &direction, int voice = 0, int refNoteNo = 3)
    {
        document.setContent(QStringLiteral("<direction>%1</direction>").arg(direction));
        return score.parseMeasureDirection(measure, 0, voice, refNoteNo, document.documentElement());
    }

    QList<Direction *> records(int voice = 0) const
    {
        // A voice slot may be null; that counts as no records, so a test can ask for an empty list
        // without checking first.
        const Voice *slot = measure->voice(0, voice);
        return slot ? slot->directions : QList<Direction *>();
    }

    QStringList described() const
    {
        QStringList result;
        for (const Direction *d : records())
            result.append(describe(d));
        return result;
    }
};

QString type(const QString &content)
{
    return QStringLiteral("<direction-type>%1</direction-type>").arg(content);
}

QString metronome(const QString &children)
{
    return type(QStringLiteral("<metronome parentheses=\"no\">%1</metronome>").arg(children));
}

} // namespace

class TestReadDirections : public QObject
{
    Q_OBJECT
private slots:
    void records_data();
    void records();
    void adjustments();
    void staffAppliesOnlyToOwnRecords();
    void outOfRangeValuesAreLogged_data();
    void outOfRangeValuesAreLogged();
    void directionWithoutPlace();
};

void TestReadDirections::records_data()
{
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QStringList>("expected");

    // The staff after the marks moves the last record alone: staff 2 gives index 1 to "sub.", and
    // the three marks before it stay at 0.
    QTest::newRow("dynamics with staff")
        << type("<dynamics><f/><p/><pppp/><other-dynamics>sub.</other-dynamics></dynamics>") + "<staff>2</staff>"
        << QStringList {"0|f|3|0|0|0|0", "0|p|3|0|0|0|0", "0|pppp|3|0|0|0|0", "0|sub.|3|0|0|0|1"};
    QTest::newRow("dynamics without glyphs, in order")
        << type("<dynamics><pppp/><other-dynamics>sub.</other-dynamics></dynamics>")
        << QStringList {"0|pppp|3|0|0|0|0", "0|sub.|3|0|0|0|0"};
    QTest::newRow("dynamics of every other mark")
        << type("<dynamics><ppppp/><pppppp/><ffff/><fffff/><ffffff/><n/><pf/><sfzp/></dynamics>")
        << QStringList {"0|ppppp|3|0|0|0|0", "0|pppppp|3|0|0|0|0", "0|ffff|3|0|0|0|0", "0|fffff|3|0|0|0|0",
                        "0|ffffff|3|0|0|0|0", "0|n|3|0|0|0|0", "0|pf|3|0|0|0|0", "0|sfzp|3|0|0|0|0"};
    QTest::newRow("other dynamics text as written")
        << type("<dynamics><other-dynamics> poco  f </other-dynamics></dynamics>")
        << QStringList {"0| poco  f |3|0|0|0|0"};
    // A blank text, an empty element and a tag that is no dynamics mark each leave no record, yet
    // the read still counts as successful.
    QTest::newRow("dynamics blank text and strangers")
        << type("<dynamics><other-dynamics> </other-dynamics><other-dynamics/><words>x</words></dynamics>")
        << QStringList();
    // A staff inside direction-type is read as well as one after it: staff 3 becomes index 2.
    QTest::newRow("dynamics inner staff")
        << "<direction-type><dynamics><sfz/></dynamics><staff>3</staff></direction-type>"
        << QStringList {"0|sfz|3|0|0|0|2"};
    // The final tilde is cut from the words and becomes the text of the line that follows. Dashes
    // use the slots from 5 up, so number 1 is slot 5, and without a line-type attribute they get
    // line type 2.
    QTest::newRow("words tilde then dashes")
        << type("<words>cresc.~</words>") + type("<dashes type=\"start\" number=\"1\"/>")
        << QStringList {"1|cresc.|3|0|0|0|0", "17|~|3|5|2|0|0"};
    // A caret is handed on in the same way, here to a line that stops. Brackets use the slots from
    // 0, so number 2 is slot 1.
    QTest::newRow("words caret then bracket")
        << type("<words>accel.^</words><bracket type=\"stop\" number=\"2\" line-end=\"down\" line-type=\"dotted\"/>")
        << QStringList {"1|accel.|3|0|0|0|0", "18|^|3|1|3|2|0"};
    // Words that match a navigation text get a kind of their own and the reference -2 in place of
    // the one handed in.
    QTest::newRow("navigation") << type("<words>D.S. al Coda</words>") << QStringList {"15|D.S. al Coda|-2|0|0|0|0"};
    QTest::newRow("all navigation texts")
        << type("<words>To Coda</words><words>D.C.</words><words>D.S.</words><words>Fine</words>"
                "<words>D.C. al Fine</words><words>D.C. al Coda</words><words>D.S. al Fine</words>")
        << QStringList {"7|To Coda|-2|0|0|0|0",       "10|D.C.|-2|0|0|0|0",        "11|D.S.|-2|0|0|0|0",
                        "12|Fine|-2|0|0|0|0",         "13|D.C. al Fine|-2|0|0|0|0", "14|D.C. al Coda|-2|0|0|0|0",
                        "16|D.S. al Fine|-2|0|0|0|0"};
    // The match is exact: a leading blank leaves the text as ordinary words, with kind 1 and the
    // reference 3.
    QTest::newRow("navigation with blank") << type("<words> Fine</words>") << QStringList {"1| Fine|3|0|0|0|0"};
    // The tilde is cut before the text is matched, so "Fine~" is still recognised and the bracket
    // still gets its mark.
    QTest::newRow("navigation with tilde") << type("<words>Fine~</words><bracket type=\"start\"/>")
                                           << QStringList {"12|Fine|-2|0|0|0|0", "17|~|3|0|0|0|0"};
    // Words that consist of the mark alone leave a record with an empty text; it is not dropped.
    QTest::newRow("only tilde") << type("<words>~</words>") << QStringList {"1||3|0|0|0|0"};
    // The offset suffix counts at the very end only. Here the tilde ends the text, so the braces
    // stay in it once the tilde is cut; in the next row the suffix goes first and the tilde after
    // it.
    QTest::newRow("suffix before tilde") << type("<words>cresc.{1,2}~</words><bracket type=\"start\"/>")
                                         << QStringList {"1|cresc.{1,2}|3|0|0|0|0", "17|~|3|0|0|0|0"};
    QTest::newRow("suffix after tilde") << type("<words>cresc.~{1,2}</words><bracket type=\"start\"/>")
                                        << QStringList {"1|cresc.|3|0|0|0|0", "17|~|3|0|0|0|0"};
    // QDomElement::text() would also collect the text of the child and give "dolce1.5", so the
    // reader has to take the element's own text nodes.
    QTest::newRow("words keep their own text")
        << type("<words>dolce<vorne-scale>1.5</vorne-scale></words>") << QStringList {"1|dolce|3|0|0|0|0"};

    // Each beat unit is written as a letter: Q for quarter, H for half and, in the adjustments
    // test, E for eighth.
    QTest::newRow("metronome quarter 120") << metronome("<beat-unit>quarter</beat-unit><per-minute>120</per-minute>")
                                           << QStringList {"9|Q = 120|3|0|0|0|0"};
    // A dot belongs to the unit before it, so its position among the children decides which side
    // of the equation gets the point; the rows below try both sides.
    QTest::newRow("metronome dotted")
        << metronome("<beat-unit>quarter</beat-unit><beat-unit-dot/><per-minute>60</per-minute>")
        << QStringList {"9|Q. = 60|3|0|0|0|0"};
    QTest::newRow("metronome equation") << metronome("<beat-unit>quarter</beat-unit><beat-unit>half</beat-unit>")
                                        << QStringList {"9|Q = H|3|0|0|0|0"};
    QTest::newRow("metronome equation dotted second")
        << metronome("<beat-unit>quarter</beat-unit><beat-unit>half</beat-unit><beat-unit-dot/>")
        << QStringList {"9|Q = H.|3|0|0|0|0"};
    QTest::newRow("metronome equation dotted first")
        << metronome("<beat-unit>quarter</beat-unit><beat-unit-dot/><beat-unit>half</beat-unit>")
        << QStringList {"9|Q. = H|3|0|0|0|0"};
    // A single unit with no tempo lands on the right of the sign, and the left side stays empty.
    QTest::newRow("metronome lone unit") << metronome("<beat-unit>quarter</beat-unit>")
                                         << QStringList {"9| = Q|3|0|0|0|0"};
    // A whole note has no letter here, so only the number is left.
    QTest::newRow("metronome whole") << metronome("<beat-unit>whole</beat-unit><per-minute>60</per-minute>")
                                     << QStringList {"9| = 60|3|0|0|0|0"};
    QTest::newRow("metronome empty") << metronome("<metronome-note/>") << QStringList {"9||3|0|0|0|0"};

    QTest::newRow("rehearsal") << type("<rehearsal>A</rehearsal>") << QStringList {"2|A|-1|0|0|0|0"};
    // Number 2 is slot 1 and a missing number is slot 0, so the start and the stop of one wedge
    // meet in the same slot. A wedge of type "continue" makes no record.
    QTest::newRow("wedges") << type("<wedge type=\"crescendo\" number=\"2\"/>") + type("<wedge type=\"stop\" number=\"2\"/>")
                                   + type("<wedge type=\"diminuendo\"/>") + type("<wedge type=\"continue\"/>")
                            << QStringList {"3|crescendo|3|1|0|0|0", "5|stop|3|1|0|0|0", "4|diminuendo|3|0|0|0|0"};
    // Unlike the other kinds tried here, a wedge ignores the staff: its index stays 0 although
    // staff 2 is given.
    QTest::newRow("wedge reads no staff") << type("<wedge type=\"crescendo\"/><staff>2</staff>")
                                          << QStringList {"3|crescendo|3|0|0|0|0"};
    // A missing type still makes a record, of kind -1, and the line end is read all the same.
    QTest::newRow("bracket without type") << type("<bracket number=\"1\" line-end=\"up\"/>")
                                          << QStringList {"-1||3|0|0|1|0"};
    // Dashes without a number are the first dashes, not the first bracket.
    QTest::newRow("dashes without number") << type("<dashes type=\"start\" line-type=\"solid\"/>")
                                           << QStringList {"17||3|5|1|0|0"};
    // The size is not kept in any of the compared fields. Number 3 is slot 2 for the start and its
    // stop alike, and an unknown type gives kind -1 as it does for a bracket.
    QTest::newRow("octave shifts")
        << type("<octave-shift type=\"down\" size=\"15\" number=\"3\"/><octave-shift type=\"up\"/>"
                "<octave-shift type=\"stop\" number=\"3\"/><octave-shift type=\"sideways\"/>")
        << QStringList {"19|nothing|3|2|0|0|0", "20|nothing|3|0|0|0|0", "21|nothing|3|2|0|0|0",
                        "-1|nothing|3|0|0|0|0"};
    // Both signs get the reference -1, and the pedal makes no record.
    QTest::newRow("coda and segno") << type("<coda/><segno/><pedal type=\"start\"/>")
                                    << QStringList {"6|nothing|-1|0|0|0|0", "8|nothing|-1|0|0|0|0"};
    // The highest staff allowed, index 7; the row with staff 9 further down is the first value
    // past it.
    QTest::newRow("staff 8") << type("<rehearsal>B</rehearsal>") + "<staff>8</staff>"
                             << QStringList {"2|B|-1|0|0|0|7"};
}

void TestReadDirections::records()
{
    QFETCH(QString, direction);
    QFETCH(QStringList, expected);
    Fixture fixture;
    // The read must return true even in the rows that expect no records: true means the place was
    // valid, not that something was added.
    QVERIFY(fixture.read(direction));
    QCOMPARE(fixture.described(), expected);
}

void TestReadDirections::adjustments()
{
    Fixture fixture;
    // One direction makes eight records, and the checks below address them by position. Adding or
    // removing a direction-type here shifts all the indexes after it.
    fixture.read(type("<words>rit.{1.5,-2}</words>") + type("<words>rit.{1.5,-2}<vorne-offset x=\"3\" y=\"4\"/>"
                                                            "<vorne-scale scale=\"\">1.5</vorne-scale>"
                                                            "<vorne-font font=\"Serif,15,-1,5,50,0,0,0,0,0\"/>"
                                                            "<vorne-rotation rotation=\"vertical\"/>"
                                                            "<vorne-visibility visibility=\"invisible\"/></words>")
                 + type("<dynamics><mf><vorne-offset/></mf></dynamics>")
                 + type("<coda><vorne-scale scale=\"2\">1.5</vorne-scale><vorne-rotation rotation=\"upside\"/></coda>")
                 + type("<wedge type=\"stop\"><vorne-offset x=\"1\" y=\"1\"/></wedge>")
                 + type("<metronome><vorne-offset x=\"0.5\" y=\"0.25\"/><beat-unit>eighth</beat-unit>"
                        "<per-minute>90</per-minute></metronome>")
                 + type("<words>cresc.~{1,2}</words>") + type("<words>cresc.{1,2}~</words>"));
    // Copied once so that the indexes below refer to one list; the size check comes first, since
    // indexing past the end of a QList is undefined.
    const QList<Direction *> records = fixture.records();
    QCOMPARE(records.size(), 8);

    // The suffix {1.5,-2} is cut from the text and its numbers become the offset.
    QCOMPARE(records[0]->text, QStringLiteral("rit."));
    QVERIFY(records[0]->edited);
    QCOMPARE(records[0]->offsetFontRatioX, 1.5);
    QCOMPARE(records[0]->offsetFontRatioY, -2.0);

    const Direction *adjusted = records[1];
    // The offset element wins over the suffix in the same words: 3 and 4, not 1.5 and -2.
    QCOMPARE(adjusted->offsetFontRatioX, 3.0);
    QCOMPARE(adjusted->offsetFontRatioY, 4.0);
    // The scale attribute is empty, so the number comes from the element's text; in the coda below
    // a filled attribute, 2, wins over the text 1.5.
    QCOMPARE(adjusted->scale, 1.5);
    QVERIFY(adjusted->ownFont);
    QCOMPARE(adjusted->font.pointSize(), 15);
    QCOMPARE(int(adjusted->rotation), int(RotationVertical));
    QCOMPARE(int(adjusted->visibility), int(VisibilityInvisible));

    // An offset element without attributes still pins the mark.
    QVERIFY(records[2]->edited);
    QCOMPARE(records[2]->offsetFontRatioX, 0.0);

    QCOMPARE(records[3]->scale, 2.0);
    // An unknown rotation name falls back to the default.
    QCOMPARE(int(records[3]->rotation), int(RotationDefault));

    // A wedge stop reads its adjustments as every direction does.
    QVERIFY(records[4]->edited);
    QCOMPARE(records[4]->offsetFontRatioX, 1.0);

    // The adjustment element stands before the beat unit and must not disturb the text built from
    // the children after it.
    QCOMPARE(records[5]->text, QStringLiteral("E = 90"));
    QCOMPARE(records[5]->offsetFontRatioY, 0.25);

    // The offset suffix is looked for before the final mark is cut, and only at the very end.
    QVERIFY(records[6]->edited);
    QCOMPARE(records[6]->offsetFontRatioX, 1.0);
    QCOMPARE(records[6]->offsetFontRatioY, 2.0);
    // In "cresc.{1,2}~" the braces are followed by the tilde, so no offset is read and the record
    // is not marked as edited.
    QVERIFY(!records[7]->edited);
}

void TestReadDirections::staffAppliesOnlyToOwnRecords()
{
    Fixture fixture;
    // Leaves an earlier record in the same voice, which a reader that applied the staff to the
    // last record of the voice would move to staff 2.
    fixture.read(type("<dynamics><p/></dynamics>"));
    // A direction that makes no record has nothing for its staff to apply to.
    QVERIFY(fixture.read(type("<pedal type=\"start\"/>") + "<staff>2</staff>"));
    QCOMPARE(fixture.described(), QStringList {"0|p|3|0|0|0|0"});
    // The staff without a record is passed over silently; it is not reported as a bad value.
    QVERIFY(fixture.score.logText.isEmpty());
}

// Two rules apply. A staff out of range is dropped and the record keeps index 0, while a line
// number is clamped to 1 to 5: wedge number 9 becomes slot 4, and 0 becomes slot 0.
void TestReadDirections::outOfRangeValuesAreLogged_data()
{
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("staff above 8") << type("<words>x</words>") + "<staff>9</staff>" << QStringList {"1|x|3|0|0|0|0"};
    QTest::newRow("staff 0") << type("<words>x</words>") + "<staff>0</staff>" << QStringList {"1|x|3|0|0|0|0"};
    QTest::newRow("inner staff above 8") << "<direction-type><words>x</words><staff>12</staff></direction-type>"
                                         << QStringList {"1|x|3|0|0|0|0"};
    QTest::newRow("wedge number 9") << type("<wedge type=\"crescendo\" number=\"9\"/>")
                                    << QStringList {"3|crescendo|3|4|0|0|0"};
    QTest::newRow("wedge number 0") << type("<wedge type=\"stop\" number=\"0\"/>") << QStringList {"5|stop|3|0|0|0|0"};
    // Text that is no number is logged like a number out of range and gives the first slot.
    QTest::newRow("wedge number not a number") << type("<wedge type=\"stop\" number=\"two\"/>")
                                               << QStringList {"5|stop|3|0|0|0|0"};
    // Clamped to 5 first and then moved to the dashes' slots: 5 + 5 - 1 = 9.
    QTest::newRow("dashes number 6") << type("<dashes type=\"stop\" number=\"6\"/>") << QStringList {"18||3|9|2|0|0"};
    QTest::newRow("bracket number -3") << type("<bracket type=\"start\" number=\"-3\"/>")
                                       << QStringList {"17||3|0|0|0|0"};
    QTest::newRow("octave shift number 70") << type("<octave-shift type=\"up\" number=\"70\"/>")
                                            << QStringList {"20|nothing|3|4|0|0|0"};
}

void TestReadDirections::outOfRangeValuesAreLogged()
{
    QFETCH(QString, direction);
    QFETCH(QStringList, expected);
    Fixture fixture;
    QVERIFY(fixture.read(direction));
    QCOMPARE(fixture.described(), expected);
    // Each message ends in one line break, so counting the breaks counts the messages.
    QCOMPARE(fixture.score.logText.count(QLatin1Char('\n')), 1);
}

void TestReadDirections::directionWithoutPlace()
{
    Fixture fixture;
    // Voices run from 0 to 31, so 32 and -1 are the nearest values outside on either side.
    QVERIFY(!fixture.read(type("<words>x</words>"), 32));
    QVERIFY(!fixture.read(type("<words>x</words>"), -1));
    // The fixture has part 0 only. The element is the one that the read above parsed.
    QVERIFY(!fixture.score.parseMeasureDirection(fixture.measure, 1, 0, 0, fixture.document.documentElement()));
    // A null measure must be refused before anything is looked up in it.
    QVERIFY(!fixture.score.parseMeasureDirection(nullptr, 0, 0, 0, fixture.document.documentElement()));
    // One message for each of the four refused calls.
    QCOMPARE(fixture.score.logText.count(QLatin1Char('\n')), 4);
    // A refused voice must not fall back to voice 0.
    QVERIFY(fixture.records().isEmpty());

    // The highest voice slot works, and a negative reference is stored as it is handed in.
    QVERIFY(fixture.read(type("<words>x</words>"), 31, -2));
    QCOMPARE(describe(fixture.records(31).first()), QStringLiteral("1|x|-2|0|0|0|0"));
}

QTEST_MAIN(TestReadDirections)
#include "tst_readdirections.moc"
